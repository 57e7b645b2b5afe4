#pragma once
// A headless main window on a manual clock for dialog tests; script lines
// queued before a modal dialog runs act on it from inside its nested loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/Bitmap.h"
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

// Where a test's "screenshot" line writes the picture compared with the
// golden `name`.
inline std::string ActualShotPath(const std::string& name) { return testing::TempDir() + name + ".actual.png"; }

// The screenshot against the reviewed tests/golden/<name>.png, pixel for
// pixel; VANTORA_REBASELINE=1 writes the golden anew from it.
inline void ExpectMatchesGolden(const std::string& name) {
    const std::string actualPath = ActualShotPath(name);
    const std::string goldenPath = std::string(VANTORA_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    platform::Bitmap actual;
    ASSERT_TRUE(actual.LoadPng(actualPath)) << actualPath;
    if (const char* rebase = std::getenv("VANTORA_REBASELINE"); rebase && *rebase == '1') {
        ASSERT_TRUE(actual.SavePng(goldenPath));
    }
    platform::Bitmap golden;
    ASSERT_TRUE(golden.LoadPng(goldenPath)) << goldenPath;
    EXPECT_EQ(platform::DifferentPixels(actual, golden), 0) << "see " << actualPath;
}

}  // namespace dialogtest
