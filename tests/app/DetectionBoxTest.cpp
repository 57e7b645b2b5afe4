// The detection box ("LEVELDIALOG") on the headless window and the manual
// clock, with a port where nothing is said: its texts, when its OK button
// works, how long it stays, the mode it leaves in the link, and a reviewed
// screenshot (tests/golden/dialog-detection.png; VANTORA_REBASELINE=1 writes
// it anew, a mismatch leaves dialog-detection.actual.png in the temporary
// folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Detection.h"
#include "link/InstrumentLink.h"
#include "platform/Bitmap.h"
#include "platform/Dialog.h"
#include "platform/Script.h"
#include "tests/platform/DialogTestSupport.h"

using namespace platform;

namespace {

// Opens, takes every write and never answers: no logger, no sentences.
class SilentDevice : public SerialDevice {
public:
    SerialTransfer Read(void*, size_t, int64_t) override { return {0, SerialStatus::TimedOut}; }
    SerialTransfer Write(const void*, size_t size, int64_t) override { return {size, SerialStatus::Ok}; }
    int BytesWaiting() override { return 0; }
    bool Purge() override { return true; }
    bool Drain(int64_t) override { return true; }
    bool SetBaudRate(int) override { return true; }
    LineResult SetLine(ModemLine, bool) override { return LineResult::NotSupported; }
    LineResult SetBreak(bool) override { return LineResult::NotSupported; }
    LineResult SetTransmitStopped(bool) override { return LineResult::NotSupported; }
    bool Gone() const override { return false; }
};

// Never answers the logger's exchanges; during the long reads that listen
// for sentences (5 s and more) it hands out the next of `chunks` bytes.
class TrickleDevice final : public SilentDevice {
public:
    explicit TrickleDevice(std::vector<size_t> chunks) : chunks_(std::move(chunks)) {}
    SerialTransfer Read(void* buffer, size_t max, int64_t timeoutMs) override {
        if (timeoutMs < 5000 || next_ >= chunks_.size()) return {0, SerialStatus::TimedOut};
        size_t n = std::min(max, chunks_[next_++]);
        std::memset(buffer, '$', n);
        ++longReads;
        return {n, n == max ? SerialStatus::Ok : SerialStatus::TimedOut};
    }

    int longReads = 0;

private:
    std::vector<size_t> chunks_;
    size_t next_ = 0;
};

struct Look {
    std::string status;
    bool okEnabled = false;
    int dialogs = 0;
};

class DetectionBoxTest : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        RegisterDetectionTemplate();
        ASSERT_EQ(link.Init(kMainWindow, "COM1:"), 0);
        link.state.mode = LinkMode::Cai302;  // so the test sees Detect store its own
        // `look` records the box as it is at that point of the script.
        RegisterScriptCommand("look", [this](const std::vector<std::string>&) {
            WindowHandle box = TopDialog();
            looks.push_back({ControlText(box, kDetectStatusId), IsControlEnabled(box, kDetectOkId), DialogCount()});
            return std::string();
        });
    }
    void TearDown() override {
        RegisterScriptCommand("look", nullptr);
        DialogFixture::TearDown();
    }

    InstrumentLink link{[](const std::string&) { return std::make_unique<SilentDevice>(); }};
    std::vector<Look> looks;
};

TEST_F(DetectionBoxTest, SilentPortEndsInNoDataAndTheBoxClosesFourSecondsLater) {
    // The detection starts 50 ms after the box opens; "No NMEA data ..."
    // stays 2 s, and the box closes 2 s after that.
    Queue({"look", "click 1", "advance 0.05", "look", "advance 3.9", "look", "advance 0.1", "look"});
    EXPECT_EQ(Detect(link, kMainWindow), static_cast<int>(LinkMode::NoData));
    EXPECT_EQ(link.state.mode.load(), LinkMode::NoData);
    EXPECT_EQ(DialogCount(), 0);
    ASSERT_EQ(looks.size(), 3u) << "the last look comes after the box closed";
    EXPECT_EQ(looks[0].status, "Looking For GPS...");
    EXPECT_FALSE(looks[0].okEnabled) << "OK stays off while detecting";
    EXPECT_EQ(looks[1].status, "No NMEA data ...");
    EXPECT_TRUE(looks[1].okEnabled);
    EXPECT_EQ(looks[2].dialogs, 1) << "still up at 3.9 s";
}

TEST_F(DetectionBoxTest, OkClosesTheBoxAtOnceOnceTheDetectionEnded) {
    Queue({"advance 0.05", "click 1"});
    int64_t opened = MonotonicMs();
    EXPECT_EQ(Detect(link, kMainWindow), static_cast<int>(LinkMode::NoData));
    EXPECT_EQ(MonotonicMs() - opened, 50) << "no wait after OK";
    EXPECT_EQ(link.state.mode.load(), LinkMode::NoData);
}

TEST_F(DetectionBoxTest, SentencesNeedTwentyBytesWithinThreeReads) {
    struct Case {
        const char* legend;
        std::vector<size_t> chunks;
        int mode;
        int reads;
        const char* text;
    };
    const Case cases[] = {
        {"one full read", {50}, 0, 1, "NMEA GPS Found, Initializing"},
        {"twenty over three reads", {7, 7, 6}, 0, 3, "NMEA GPS Found, Initializing"},
        {"nineteen over three reads", {7, 7, 5, 50}, 4, 3, "No NMEA data ..."},
        {"silence", {}, 4, 0, "No NMEA data ..."},
    };
    for (const Case& c : cases) {
        TrickleDevice* device = nullptr;
        InstrumentLink trickle{[&](const std::string&) {
            auto made = std::make_unique<TrickleDevice>(c.chunks);
            device = made.get();
            return made;
        }};
        ASSERT_EQ(trickle.Init(kMainWindow, "COM1:"), 0);
        std::vector<std::string> texts;
        if (c.mode == 0) Queue({"advance 1"});  // the pause before "NMEA GPS Found"
        DetectOutcome outcome = DetectOnPort(trickle, [&](std::string_view t) { texts.emplace_back(t); });
        EXPECT_EQ(outcome.mode, c.mode) << c.legend;
        EXPECT_EQ(device->longReads, c.reads) << c.legend;
        EXPECT_EQ(texts, std::vector<std::string>{c.text}) << c.legend;
        EXPECT_EQ(trickle.port.Timeouts().readConstant, 100) << "the link's own read time-out again";
    }
}

TEST_F(DetectionBoxTest, LooksLikeTheReviewedGolden) {
    Queue({"advance 0.05", "screenshot " + dialogtest::ActualShotPath("dialog-detection"), "click 1"});
    (void)Detect(link, kMainWindow);
    dialogtest::ExpectMatchesGolden("dialog-detection");
}

}  // namespace
