// A recorder that cannot write tells the pilot once and keeps trying: a
// Flights folder that refuses new files, and a disk that refuses a record.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RecorderFixture.h"
#include "recorder/IgcRecorder.h"

using namespace recorder;

namespace {

// A valid 3-D fix at 12:00:00 and 350 m; tests add seconds to it so each record can be found in
// the file by its time, such as B120001.
const IgcFix kFix{12 * 3600, 47.5f, 8.25f, 3, 350};

// Read-only even for root, who ignores the mode bits: the immutable
// attribute where the file system has one.
bool SetImmutable(const std::string& folder, bool on) {
    // Returns false if the folder cannot be opened or its flags read or set; callers ignore that
    // and rely on the mode bits as well.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Only the immutable bit changes; every other flag is written back as it was read.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

struct IgcRecorderFailureTest : RecorderFixture {
    std::string flights;
    void MakeReadOnlyFlights() {
        flights = Host("Storage Card/Flights");
        std::filesystem::create_directories(flights);
        // Owner read and execute only: the folder can be listed and entered but not written.
        std::filesystem::permissions(flights, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        (void)SetImmutable(flights, true);
    }
    void MakeWritable() {
        (void)SetImmutable(flights, false);
        std::filesystem::permissions(flights, std::filesystem::perms::owner_all);
    }
    // Probes by creating and removing a file, since root or some file systems may ignore both the
    // mode and the attribute.
    bool Writable() const { return std::ofstream(flights + "/probe").good() && std::filesystem::remove(flights + "/probe"); }
    void TearDown() override {
        // flights is set only by MakeReadOnlyFlights, so tests that never call it skip the
        // restore.
        if (!flights.empty()) MakeWritable();
        RecorderFixture::TearDown();
    }
};

TEST_F(IgcRecorderFailureTest, ReadOnlyFlightsFolderIsToldOnceAndRecordingStartsWhenItIsWritable) {
    MakeReadOnlyFlights();
    // Skipping keeps the test from expecting a failure that this file system would not produce.
    if (Writable()) GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    IgcRecorder recorder;
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Failed);
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Failed);
    // questions holds what the recorder asked the pilot, as title|text; a size of one shows that
    // the second failure stayed silent.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              "IGC file error|Could not create an IGC file in \\Storage Card\\Flights. The flight is not recorded.");
    MakeWritable();
    IgcFix later = kFix;
    later.secondsOfDay += 1;
    EXPECT_EQ(recorder.WriteFix(later), WriteFixResult::Written);
    // The first file is flight 1, so the refused attempts used up no flight number.
    EXPECT_EQ(recorder.FilePath(), "\\Storage Card\\Flights\\9CVVTRA1.IGC");
    const std::string text = Read(recorder.FilePath());
    EXPECT_EQ(text.rfind("AXXXVTX  Corvane VTRA\r\n", 0), 0u);
    EXPECT_NE(text.find("B120001"), std::string::npos);
    EXPECT_EQ(questions.size(), 1u);
}

// The process's file-size limit stands in for a full disk: writes beyond it
// fail with nothing written.
TEST_F(IgcRecorderFailureTest, FailedRecordIsToldOnceAndTheNextRecordIsWritten) {
    MakeCard();
    IgcRecorder recorder;
    ASSERT_EQ(recorder.WriteFix(kFix), WriteFixResult::Written);
    const std::string host = Host("Storage Card/Flights/9CVVTRA1.IGC");
    // The limit is set to the file's present size, so any further byte is beyond it.
    const auto full = static_cast<rlim_t>(std::filesystem::file_size(host));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ by default ends the process; ignoring it makes the oversize write fail with an error
    // instead.
    sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = full;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    IgcFix fix = kFix;
    fix.secondsOfDay += 1;
    const WriteFixResult first = recorder.WriteFix(fix);
    fix.secondsOfDay += 1;
    const WriteFixResult second = recorder.WriteFix(fix);
    // The limit and the signal action are restored before the ASSERT below, which could return
    // early and leave them in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(first, WriteFixResult::Failed);
    EXPECT_EQ(second, WriteFixResult::Failed);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              "IGC file error|Could not write to \\Storage Card\\Flights\\9CVVTRA1.IGC. The flight may not be recorded.");
    fix.secondsOfDay += 1;
    EXPECT_EQ(recorder.WriteFix(fix), WriteFixResult::Written);
    const std::string text = Read(recorder.FilePath());
    // The fix at 12:00:00 was kept and 12:00:01 was refused; 12:00:03 was written once the limit
    // was lifted.
    EXPECT_NE(text.find("B120000"), std::string::npos);
    EXPECT_EQ(text.find("B120001"), std::string::npos);
    EXPECT_NE(text.find("B120003"), std::string::npos);
    // 49 is one 47-character B record plus CR LF, so the refused writes left no partial bytes
    // behind.
    EXPECT_EQ(text.size(), full + 49);
    EXPECT_EQ(questions.size(), 1u);
}

}  // namespace
