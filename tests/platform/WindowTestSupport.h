/*
 * Gives window tests a fixture that opens the headless main window in SetUp and closes it in
 * TearDown. Its procedure appends each message's id, wParam and lParam to `received`, then hands
 * the message to `onMessage` if one is set. Tests read that log directly or filter it with Only,
 * and compare entries as Received values.
 */
#pragma once
// A headless main window whose procedure records every message it gets, on
// the test's thread (which becomes the user-interface thread).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/MessageLoop.h"
#include "platform/Window.h"

namespace windowtest {

struct Received {
    platform::MessageId id;
    platform::WParam wParam;
    platform::LParam lParam;
    bool operator==(const Received&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Received& r) {
        // lParam is printed as the x,y pair that PointX and PointY take from it, so a failed
        // comparison shows a point rather than a raw number.
        return out << "{" << r.id << " " << r.wParam << " (" << platform::PointX(r.lParam) << ","
                   << platform::PointY(r.lParam) << ")}";
    }
};

class HeadlessWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { Open({}); }
    void TearDown() override { platform::CloseMainWindow(); }

    void Open(const std::string& scriptPath) {
        platform::WindowOptions options;
        options.display = platform::Display::Headless;
        options.scriptPath = scriptPath;
        // The procedure captures this, so the fixture must outlive the window; TearDown closes the
        // window before the fixture goes away.
        ASSERT_TRUE(platform::OpenMainWindow(options, [this](platform::WindowHandle, platform::MessageId id,
                                                             platform::WParam w, platform::LParam l) {
            received.push_back({id, w, l});
            // With no onMessage set, every message gets 0 as its result.
            return onMessage ? onMessage(id, w, l) : platform::LResult{0};
        }));
    }

    // Messages of the given kinds, in the order they came.
    std::vector<Received> Only(std::initializer_list<platform::MessageId> ids) const {
        std::vector<Received> out;
        // The outer loop runs over received, so results keep arrival order whatever the order of
        // ids; an id listed twice copies each of its messages twice.
        for (const Received& r : received) {
            for (platform::MessageId id : ids) {
                if (r.id == id) out.push_back(r);
            }
        }
        return out;
    }

    std::vector<Received> received;
    std::function<platform::LResult(platform::MessageId, platform::WParam, platform::LParam)> onMessage;
};

}  // namespace windowtest
