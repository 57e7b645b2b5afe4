// A worker's synchronous sends keep being served while a modal dialog runs
// its nested loop, whether they go to the dialog or to the main window.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/Thread.h"
#include "tests/platform/DialogTestSupport.h"

using namespace platform;

namespace {

using DialogThreadedTest = dialogtest::DialogFixture;

DialogTemplate Box() {
    DialogTemplate t;
    t.rect = {20, 100, 220, 200};
    t.controls = {{1142, ControlKind::Static, "Starting", {0, 0, 198, 40}, kStyleNone}};
    return t;
}

TEST_F(DialogThreadedTest, NestedLoopServesAWorkersSendsToTheDialog) {
    // Both are atomics because the worker thread reads the handle and writes the answer while the
    // user-interface thread runs the dialog.
    std::atomic<WindowHandle> dialog{kNoWindow};
    std::atomic<LResult> answer{0};
    Thread worker;
    auto procedure = [&](WindowHandle d, MessageId message, WParam w, LParam l) -> LResult {
        if (message == kMsgInitDialog) {
            dialog = d;
            // The worker starts only once kMsgInitDialog has stored the handle. Its sends block
            // until the dialog's nested loop on the user-interface thread handles them.
            EXPECT_TRUE(worker.Start([&] {
                static const char* texts[] = {"Block 1", "Block 2", "Done"};
                for (const char* text : texts) {
                    // Each Send returns the dialog procedure's result, so answer ends as 17 only
                    // if every send was actually handled.
                    answer = Send(dialog.load(), kMsgNewData, 0, reinterpret_cast<LParam>(text));
                }
                // wParam 3 becomes EndDialog's result, which RunDialog must return.
                Send(dialog.load(), kMsgTransferState, 3, 0);
            }));
        }
        if (message == kMsgNewData) {
            SetControlText(d, 1142, reinterpret_cast<const char*>(l));
            return 17;
        }
        if (message == kMsgTransferState) EndDialog(d, static_cast<int>(w));
        return 0;
    };
    EXPECT_EQ(RunDialog(Box(), kMainWindow, procedure), 3);
    worker.Join();
    EXPECT_EQ(answer.load(), 17);
}

TEST_F(DialogThreadedTest, WorkRunsOnTheUserInterfaceThreadWhileADialogIsOpen) {
    std::atomic<bool> ranOnUiThread{false};
    Thread worker;
    auto procedure = [&](WindowHandle d, MessageId message, WParam, LParam) -> LResult {
        if (message == kMsgInitDialog) {
            // d is captured by value because the worker runs after this call of the procedure has
            // returned.
            EXPECT_TRUE(worker.Start([&, d] {
                // Blocks the worker until the lambda has run on the user-interface thread inside
                // the open dialog's loop, then returns the lambda's result, 9.
                LResult r = RunOnUiThread([&]() -> LResult {
                    ranOnUiThread = IsUiThread();
                    EndDialog(d, 5);
                    return 9;
                });
                EXPECT_EQ(r, 9);
            }));
        }
        return 0;
    };
    // RunDialog returns 5 only because the lambda called EndDialog, so this shows the work ran
    // while the dialog was open.
    EXPECT_EQ(RunDialog(Box(), kMainWindow, procedure), 5);
    worker.Join();
    EXPECT_TRUE(ranOnUiThread.load());
}

}  // namespace
