// Synchronous sends from worker threads against the user-interface thread's
// main loop, nested (modal) loops and waits for workers; run under
// ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/MessageLoop.h"
#include "platform/Thread.h"
#include "platform/Window.h"

namespace {

using namespace platform;

constexpr int kSendsPerWorker = 300;

struct Sent {
    WParam worker;
    LParam sequence;
};

class ThreadedLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.display = Display::Headless;
        ASSERT_TRUE(OpenMainWindow(options, [this](WindowHandle, MessageId id, WParam w, LParam l) {
            return procedure ? procedure(id, w, l) : LResult{0};
        }));
    }
    void TearDown() override { CloseMainWindow(); }

    std::function<LResult(MessageId, WParam, LParam)> procedure;
};

// Worker 1's first message opens a "dialog" whose nested loop runs until
// worker 2 has finished; worker 1 stays blocked in that send meanwhile, and
// worker 2's sends must be answered from inside the nested loop.
TEST_F(ThreadedLoopTest, TwoWorkersSendWhileADialogRunsItsOwnLoop) {
    std::vector<Sent> handled;  // user-interface thread only
    int nestedSeen = 0;
    bool dialogOpen = false;
    std::atomic<bool> worker2Done{false};
    std::atomic<int> wrongAnswers{0};
    auto work = [&](WParam worker) {
        for (int i = 0; i < kSendsPerWorker; ++i) {
            LResult r = Send(kMainWindow, kMsgNewData, worker, i);
            if (r != static_cast<LResult>(worker * 100000 + i * 2)) ++wrongAnswers;
        }
    };
    Thread worker1, worker2, finisher;
    procedure = [&](MessageId id, WParam w, LParam l) -> LResult {
        if (id == kMsgUser + 9) PostQuit(0);
        if (id != kMsgNewData) return 0;
        handled.push_back({w, l});
        if (dialogOpen && w == 2) ++nestedSeen;
        if (w == 1 && l == 0) {
            // Worker 2 starts once the dialog is open, so its sends land in
            // the nested loop.
            dialogOpen = true;
            EXPECT_TRUE(worker2.Start([&] {
                work(2);
                worker2Done = true;
                Post(kMainWindow, kMsgNewData, 0, 0);  // wakes the nested loop to see the flag
            }));
            RunNestedLoop([&] { return !worker2Done.load(); });
            dialogOpen = false;
        }
        return static_cast<LResult>(w * 100000 + l * 2);
    };

    ASSERT_TRUE(worker1.Start([&] { work(1); }));
    ASSERT_TRUE(finisher.Start([&] {
        worker1.Join();
        Post(kMainWindow, kMsgUser + 9);
    }));
    EXPECT_EQ(RunMessageLoop(), 0);
    finisher.Join();
    worker2.Join();

    EXPECT_EQ(wrongAnswers.load(), 0);
    EXPECT_EQ(nestedSeen, kSendsPerWorker) << "every send of worker 2 came while the dialog was open";
    LParam next[3] = {0, 0, 0};
    for (const Sent& s : handled) {
        if (s.worker == 0) continue;
        EXPECT_EQ(s.sequence, next[s.worker]) << "worker " << s.worker << " out of order";
        next[s.worker] = s.sequence + 1;
    }
    EXPECT_EQ(next[1], kSendsPerWorker);
    EXPECT_EQ(next[2], kSendsPerWorker);
}

// Stopping a worker that is itself blocked in a send: the wait serves sends,
// so the worker gets its answer, ends and sets its event.
TEST_F(ThreadedLoopTest, WaitingForAWorkerServesItsSends) {
    std::atomic<int> answered{0};
    procedure = [](MessageId id, WParam, LParam) -> LResult { return id == kMsgMapReady ? 42 : 0; };
    AutoResetEvent ended;
    Thread worker;
    ASSERT_TRUE(worker.Start([&] {
        for (int i = 0; i < 20; ++i) answered += Send(kMainWindow, kMsgMapReady) == 42;
        ended.Set();
    }));
    EXPECT_TRUE(WaitWhilePumping(ended, AutoResetEvent::kInfinite));
    EXPECT_EQ(answered.load(), 20);
    worker.Join();

    AutoResetEvent never;
    EXPECT_FALSE(WaitWhilePumping(never, 20)) << "the time-out still ends the wait";
}

TEST_F(ThreadedLoopTest, ClosingReleasesEveryWaitingSender) {
    std::atomic<int> returned{0};
    std::vector<Thread> workers(3);
    for (Thread& t : workers) {
        ASSERT_TRUE(t.Start([&] {
            LResult r = Send(kMainWindow, kMsgNewData);  // nobody pumps: waits until the close
            returned += 1 + static_cast<int>(r);
        }));
    }
    // No pumping here: the senders block until the window closes (one that
    // comes late finds it closed and gets 0 at once, the same answer).
    SleepMs(20);
    CloseMainWindow();
    for (Thread& t : workers) t.Join();
    EXPECT_EQ(returned.load(), 3) << "each sender got 0";
    EXPECT_EQ(Send(kMainWindow, kMsgNewData), 0) << "no window: sends answer at once";
}

TEST_F(ThreadedLoopTest, PostsAndInvalidationsFromWorkersWakeTheLoop) {
    int paints = 0;
    procedure = [&](MessageId id, WParam, LParam) -> LResult {
        if (id == kMsgPaint) ++paints;
        if (id == kMsgTransferProgress) PostQuit(5);
        return 0;
    };
    PumpMessages();
    paints = 0;
    Thread worker;
    ASSERT_TRUE(worker.Start([] {
        Invalidate();
        SleepMs(20);
        Post(kMainWindow, kMsgTransferProgress);
    }));
    EXPECT_EQ(RunMessageLoop(), 5);
    worker.Join();
    EXPECT_EQ(paints, 1);
}

}  // namespace
