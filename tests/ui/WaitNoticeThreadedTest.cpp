// Another thread changes an open wait notice's text by sending it 1025, and
// asks a question through the prompt handler while the UI thread pumps.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Prompt.h"
#include "platform/Thread.h"
#include "tests/platform/DialogTestSupport.h"
#include "ui/MessageKit.h"

using namespace platform;

namespace {

using WaitNoticeThreadedTest = dialogtest::DialogFixture;

TEST_F(WaitNoticeThreadedTest, WorkerChangesTheNoticeTextBySendingIt1025) {
    MessageKit kit;
    InstallMessageKit(kit);
    ASSERT_TRUE(OpenWaitNotice(kit, kMainWindow, "Connecting", "Downloading flight log"));
    std::atomic<bool> sent{false};
    Thread worker;
    WindowHandle notice = kit.waitDialog;
    ASSERT_TRUE(worker.Start([&, notice] {
        static const char text[] = "Block 3 of 9";
        Send(notice, kMsgNewData, 0, reinterpret_cast<LParam>(text));
        sent = true;
    }));
    PumpUntil([&] { return sent.load(); });
    worker.Join();
    EXPECT_EQ(ControlText(kit.waitDialog, kWaitTextId), "Block 3 of 9");
    EXPECT_EQ(ControlText(kit.waitDialog, kWaitTitleId), "Downloading flight log");
    CloseWaitNotice(kit, kMainWindow);
    UninstallMessageKit();
}

TEST_F(WaitNoticeThreadedTest, WorkerQuestionIsAskedOnTheUserInterfaceThread) {
    MessageKit kit;
    InstallMessageKit(kit);
    std::atomic<int> answer{-1};
    // Taps "Yes" once the question is up; until then it looks again.
    RegisterScriptCommand("answer", [](const std::vector<std::string>&) {
        if (DialogCount() == 1) return RunScriptLine("click 1005").error;
        QueueScriptLine("answer");
        return std::string();
    });
    Queue({"answer"});
    Thread worker;
    ASSERT_TRUE(worker.Start([&] { answer = ShowPrompt("Stop the transfer?", "Logger", PromptStyle::YesNo); }));
    // Not bounded by turns: "answer" takes one turn each time it looks.
    RunNestedLoop([&] { return answer.load() == -1; });
    worker.Join();
    EXPECT_EQ(answer.load(), kAnswerYes);
    RegisterScriptCommand("answer", nullptr);
    UninstallMessageKit();
}

}  // namespace
