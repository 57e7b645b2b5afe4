#pragma once
// A main screen painted on a plain white back buffer with a fixed target, for
// the tests of what the paint draws and where.
#include <string>

#include "map/ScreenLayout.h"
#include "platform/Canvas.h"
#include "ui/MainScreen.h"

namespace screentest {

struct ScreenFixture {
    platform::Bitmap bitmap{240, 320};
    platform::Canvas canvas{bitmap};
    ScreenInput in;
    PaintHooks hooks;
    ScreenState state;
    ScreenRecord record;
    PaintTarget target;
    PaintTaskState task;

    ScreenFixture() {
        in.simulating = true;  // no GPS status box unless a test asks for it
        in.fixStatus = FixStatus::Fix3d;
        target.valid = true;
        target.distance = target.shownDistance = 12300;
        target.bearing = 10;
        target.altitudeRequired = 500;
        in.altitude = 800;
        hooks.computeTarget = [this] { return target; };
        hooks.taskState = [this] { return task; };
    }

    void Paint() { PaintMainScreen(canvas, in, hooks, state, &record); }

    // The item drawn last with that title (a later one covers an earlier one).
    const DrawnItem* Last(std::string_view title) const {
        const DrawnItem* found = nullptr;
        for (const DrawnItem& item : record) {
            if (title == item.title) found = &item;
        }
        return found;
    }
    const DrawnItem* Value(std::string_view value) const {
        for (const DrawnItem& item : record) {
            if (value == item.value) return &item;
        }
        return nullptr;
    }
};

}  // namespace screentest
