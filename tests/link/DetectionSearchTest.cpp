// The port search around the detection: which ports are opened, which
// questions are asked in which order, and what becomes the configured port.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "link/InstrumentLink.h"
#include "link/PortSearch.h"
#include "platform/Prompt.h"

namespace {

// A port that opens but never answers: every read times out, writes are taken in full and line
// controls report not supported, so detection outcomes come only from the fixture's detect
// callback.
class IdleDevice final : public platform::SerialDevice {
public:
    platform::SerialTransfer Read(void*, size_t, int64_t) override { return {0, platform::SerialStatus::TimedOut}; }
    platform::SerialTransfer Write(const void*, size_t size, int64_t) override {
        return {size, platform::SerialStatus::Ok};
    }
    int BytesWaiting() override { return 0; }
    bool Purge() override { return true; }
    bool Drain(int64_t) override { return true; }
    bool SetBaudRate(int) override { return true; }
    platform::LineResult SetLine(platform::ModemLine, bool) override { return platform::LineResult::NotSupported; }
    platform::LineResult SetBreak(bool) override { return platform::LineResult::NotSupported; }
    platform::LineResult SetTransmitStopped(bool) override { return platform::LineResult::NotSupported; }
    bool Gone() const override { return false; }
};

// One prompt as the handler saw it; its style is not kept.
struct Prompt {
    std::string text;
    std::string title;
};

class PortSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records every prompt and answers from the front of answers; once they run out each
        // prompt gets kAnswerOk, so a test lists only the answers that steer the search.
        platform::InstallPromptHandler([this](const std::string& text, const std::string& title, platform::PromptStyle) {
            prompts.push_back({text, title});
            if (answers.empty()) return platform::kAnswerOk;
            int a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    }
    // Removes the handler, so no later test calls into this fixture after it is destroyed.
    void TearDown() override { platform::InstallPromptHandler({}); }

    // Runs one search on a fresh link whose opener logs every name asked for and yields a device
    // only for names in openable; detect logs the port and returns its entry in modes, or 4 for
    // any port not listed.
    PortSearchResult Search(uint32_t mask, const std::string& firstPort = {}) {
        InstrumentLink link([this](const std::string& name) -> std::unique_ptr<platform::SerialDevice> {
            opened.push_back(name);
            if (!openable.count(name)) return nullptr;
            return std::make_unique<IdleDevice>();
        });
        PortSearchRequest request;
        request.portMask = mask;
        request.firstPort = firstPort;
        request.openFailed = [this](const std::string& name) { failedToOpen.push_back(name); };
        request.detect = [this](InstrumentLink& l) {
            detectedOn.push_back(l.portName);
            auto it = modes.find(l.portName);
            return it == modes.end() ? 4 : it->second;
        };
        return SearchAndDetect(link, platform::kMainWindow, request);
    }

    // Set before Search: which names open, the detection mode per port and the prompt answers in
    // order; the vectors below record what happened, in call order.
    std::set<std::string> openable;
    std::map<std::string, int> modes;
    std::vector<int> answers;
    std::vector<Prompt> prompts;
    std::vector<std::string> opened;
    std::vector<std::string> detectedOn;
    std::vector<std::string> failedToOpen;
};

// One set bit gives its 1-based port, so 8 (bit 3) gives 4 and 256 (bit 8) gives 9; zero, several
// bits or a bit past the ninth all give 1.
TEST(PortSearchMask, PortNumberFromASingleBit) {
    EXPECT_EQ(ConfiguredPortNumber(1), 1);
    EXPECT_EQ(ConfiguredPortNumber(8), 4);
    EXPECT_EQ(ConfiguredPortNumber(256), 9);
    EXPECT_EQ(ConfiguredPortNumber(0), 1);
    EXPECT_EQ(ConfiguredPortNumber(3), 1) << "two bits: no single port";
    EXPECT_EQ(ConfiguredPortNumber(1024), 1) << "beyond COM9";
    EXPECT_EQ(ComPortName(4), "COM4:");
}

// Mask 4 selects COM3, and a mode of 0 from detection counts as found, so the search ends without
// asking anything.
TEST_F(PortSearchTest, AReceiverOnTheConfiguredPortNeedsNoQuestion) {
    openable = {"COM3:"};
    modes["COM3:"] = 0;
    PortSearchResult r = Search(4);
    EXPECT_EQ(r.mode, 0);
    EXPECT_FALSE(r.simulating);
    EXPECT_EQ(r.portMask, 4u);
    EXPECT_TRUE(prompts.empty());
}

// COM1 is opened first as configured, then again by the search, whose No skips detection there;
// COM6 fails to open and is passed without a prompt, COM5 detects 4, and COM4 detects 0, so its
// bit, 8, becomes the mask.
TEST_F(PortSearchTest, GpsOnCom4WithCom1ConfiguredIsFoundInTheSearchOrder) {
    openable = {"COM1:", "COM4:", "COM5:"};
    modes["COM4:"] = 0;
    answers = {platform::kAnswerYes, platform::kAnswerNo, platform::kAnswerYes, platform::kAnswerYes};
    PortSearchResult r = Search(1);
    EXPECT_EQ(r.mode, 0);
    EXPECT_FALSE(r.simulating);
    EXPECT_EQ(r.portMask, 8u) << "COM4 becomes the configured port";
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0].text, "No GPS found. Search all comm ports?");
    EXPECT_EQ(prompts[0].title, "Search for GPS?");
    EXPECT_EQ(prompts[1].text, "Found comm 1, look for GPS?");
    EXPECT_EQ(prompts[1].title, "Searching Comm Ports");
    EXPECT_EQ(prompts[2].text, "Found comm 5, look for GPS?");
    EXPECT_EQ(prompts[3].text, "Found comm 4, look for GPS?");
    EXPECT_EQ(opened, (std::vector<std::string>{"COM1:", "COM1:", "COM6:", "COM5:", "COM4:"}));
    EXPECT_EQ(detectedOn, (std::vector<std::string>{"COM1:", "COM5:", "COM4:"}));
}

// 1u << 6 is COM7, and nothing opens: the failure is shown first, answered with OK, then the
// search is declined, leaving kPortNotOpened and the simulator.
TEST_F(PortSearchTest, AConfiguredPortThatDoesNotOpenIsReportedThenSearchDeclined) {
    answers = {platform::kAnswerOk, platform::kAnswerNo};
    PortSearchResult r = Search(1u << 6);
    EXPECT_EQ(r.mode, kPortNotOpened);
    EXPECT_TRUE(r.simulating);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].text, "Unable to open COM 7.");
    EXPECT_EQ(prompts[0].title, "No Comm Port Found");
    EXPECT_EQ(prompts[1].title, "Search for GPS?");
}

// The path given as firstPort replaces the COM name in the message and is what openFailed
// receives.
TEST_F(PortSearchTest, ADeviceGivenByPathIsNamedByItsPathWhenItDoesNotOpen) {
    answers = {platform::kAnswerOk, platform::kAnswerNo};
    PortSearchResult r = Search(1u << 2, "/dev/no-such-tty");
    EXPECT_EQ(r.mode, kPortNotOpened);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].text, "Unable to open /dev/no-such-tty.");
    EXPECT_EQ(prompts[0].title, "No Comm Port Found");
    EXPECT_EQ(failedToOpen, std::vector<std::string>{"/dev/no-such-tty"});
}

// COM1 and COM2 open but detect 4, which counts as not found, so every Yes leads on to the final
// message; the mask stays 1 and ten opens are made.
TEST_F(PortSearchTest, NothingAnywhereEndsInTheSimulator) {
    openable = {"COM1:", "COM2:"};
    answers = {platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerYes};
    PortSearchResult r = Search(1);
    EXPECT_TRUE(r.simulating);
    EXPECT_EQ(r.portMask, 1u);
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back().text, "Unable to find a GPS on Comm ports 1 through 9.");
    EXPECT_EQ(prompts.back().title, "No GPS Found");
    EXPECT_EQ(opened.size(), 10u) << "the configured port, then all nine";
}

}  // namespace
