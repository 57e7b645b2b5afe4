/*
 * Gives each recorder test its own temporary data root, a manual clock and a prompt handler. The
 * handler stores every question as "title|text" and returns the current value of answer. All three
 * are installed in SetUp and removed in TearDown.
 */
#pragma once
// A fresh data root in a temporary folder, the device clock at a fixed UTC
// time and a scripted answer to the recorder's question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

struct RecorderFixture : ::testing::Test {
    platform::ManualClock clock{platform::EpochMsFromDateTime({2009, 12, 31, 12, 0, 0, 0, 0})};
    std::string root;
    int answer = platform::kAnswerYes;
    std::vector<std::string> questions;

    void SetUp() override {
        // mkdtemp replaces the six X's in place with a unique suffix, so pattern then holds the
        // path of the folder it created.
        char pattern[] = "/tmp/vantora-recorder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
        platform::InstallClock(&clock);
        platform::InstallPromptHandler([this](const std::string& text, const std::string& title, platform::PromptStyle) {
            questions.push_back(title + "|" + text);
            return answer;
        });
    }
    // Handler and clock are uninstalled before the folder is removed, and the error_code form of
    // remove_all keeps a failed removal from throwing.
    void TearDown() override {
        platform::InstallPromptHandler({});
        platform::InstallClock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Maps a device-relative path onto the real temporary folder, for setting up files without the
    // platform layer.
    std::string Host(const std::string& relative) const { return root + "/" + relative; }
    void MakeCard() const { std::filesystem::create_directories(Host("Storage Card")); }
    std::string Read(const std::string& devicePath) const {
        // A missing file reads as "<missing>", so it can never match an expected empty text.
        return platform::ReadWholeFile(devicePath).value_or("<missing>");
    }
};
