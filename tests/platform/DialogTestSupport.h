#pragma once
// A headless main window on a manual clock for dialog tests; script lines
// queued before a modal dialog runs act on it from inside its nested loop.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/MessageLoop.h"
#include "platform/Script.h"
#include "platform/Window.h"

namespace dialogtest {

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallClock(&clock);
        platform::WindowOptions options;
        options.display = platform::Display::Headless;
        ASSERT_TRUE(platform::OpenMainWindow(options, [this](platform::WindowHandle, platform::MessageId id,
                                                             platform::WParam, platform::LParam) {
            if (id >= platform::kMsgPenMove && id <= platform::kMsgDoubleClick) ++mainWindowPenMessages;
            return platform::LResult{0};
        }));
        platform::InstallDialogEngine();
    }
    void TearDown() override {
        platform::DestroyAllDialogs();
        platform::CloseMainWindow();
        platform::InstallClock(nullptr);
    }

    static void Queue(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) platform::QueueScriptLine(line);
    }

    // Runs the loop (script lines included) until `done`, for a bounded number of turns.
    static void PumpUntil(const std::function<bool()>& done) {
        int turns = 0;
        platform::RunNestedLoop([&] { return !done() && ++turns < 100; });
    }

    platform::ManualClock clock;
    int mainWindowPenMessages = 0;
};

}  // namespace dialogtest
