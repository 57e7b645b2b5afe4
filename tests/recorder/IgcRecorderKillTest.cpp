// A recording process killed with SIGKILL keeps every line it had written:
// the child reports each finished WriteFix through a pipe, the parent kills it
// in the middle of its work and finds at least that many whole B records.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "IgcFileChecks.h"
#include "RecorderFixture.h"
#include "recorder/IgcRecorder.h"

using namespace recorder;

namespace {

using IgcRecorderKill = RecorderFixture;

TEST_F(IgcRecorderKill, LinesWrittenBeforeTheKillAreAllThere) {
    MakeCard();
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        IgcRecorder recorder;
        for (int i = 0; i < 80000; ++i) {
            IgcFix fix{i % 86400, 47.0f + 1e-5f * static_cast<float>(i), 8.0f, 3, 500 + i % 1000};
            if (recorder.WriteFix(fix) != WriteFixResult::Written) _exit(3);
            char done = 'x';
            if (write(report[1], &done, 1) != 1) _exit(4);
        }
        _exit(0);
    }
    close(report[1]);
    int reported = 0;
    char buffer[64];
    while (reported < 300) {
        ssize_t n = read(report[0], buffer, sizeof buffer);
        ASSERT_GT(n, 0) << "the recording child ended early";
        reported += static_cast<int>(n);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    int bRecords = 0;
    std::string text = Read("\\Storage Card\\Flights\\9CVVTRA1.IGC");
    EXPECT_EQ(IgcFileProblems(text, &bRecords), std::vector<std::string>{});
    EXPECT_GE(bRecords, reported);
    EXPECT_EQ(text.rfind("AXXXVTX  Corvane VTRA\r\n", 0), 0u);
}

}  // namespace
