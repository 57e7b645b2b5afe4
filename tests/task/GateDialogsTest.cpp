// The start-gate dialogs driven by script: steps, limits, wrapping radials
// and the "Menu" answer.
#include <gtest/gtest.h>

#include <string>

#include "task/GateDialogs.h"
#include "tests/platform/DialogTestSupport.h"

using namespace platform;
using namespace task::gate_ids;

namespace {

// Each button press is a script line queued before the call that opens the dialog. The dialog then
// takes the lines in order, so presses must come before OK.
class GateDialogs : public dialogtest::DialogFixture {
protected:
    static std::string Click(int id) { return "click " + std::to_string(id); }
    static void Press(int id, int times) {
        for (int i = 0; i < times; ++i) QueueScriptLine(Click(id));
    }
};

TEST_F(GateDialogs, StepsStopAtTheirLimits) {
    struct Case {
        const char* legend;
        int start, button, presses, expected;
        // run opens the dialog on the value by reference and returns 0 on OK. The altitude cases
        // wrap EditGateAltitude in capture-free lambdas, which convert to this function pointer.
        int (*run)(int&);
    } cases[] = {
        {"US gate up to 30 miles", 28, kUp, 4, 30, task::EditUsGateRadius},
        {"US gate down to 1 mile", 2, kDown, 4, 1, task::EditUsGateRadius},
        {"line up by 1000 to 30000 m", 28500, kUp, 3, 30000, task::EditGateLength},
        {"line down to 0", 1500, kDown, 3, 0, task::EditGateLength},
        {"feet: small up stops at 15000", 14999, kUp, 3, 15000, [](int& f) { return task::EditGateAltitude(f, false); }},
        {"feet: large up to 18000", 17850, kLargeUp, 3, 18000, [](int& f) { return task::EditGateAltitude(f, false); }},
        {"metres: 164 ft steps, within 15000", 14800, kLargeUp, 3, 15000, [](int& f) { return task::EditGateAltitude(f, true); }},
        {"metres: 3 ft steps down to 0", 5, kDown, 3, 0, [](int& f) { return task::EditGateAltitude(f, true); }},
    };
    // Each case queues its presses and then OK, so the value returned is the one left after
    // clamping. For example, 28 miles with four Up presses stops at 30, and 28500 m with three
    // steps of 1000 stops at 30000, not 31500.
    for (const Case& c : cases) {
        int value = c.start;
        Press(c.button, c.presses);
        QueueScriptLine(Click(kOk));
        EXPECT_EQ(c.run(value), 0) << c.legend;
        EXPECT_EQ(value, c.expected) << c.legend;
    }
    // Menu ends the dialog with kGateMenu instead of 0.
    int radius = 5;
    QueueScriptLine(Click(kMenu));
    EXPECT_EQ(task::EditUsGateRadius(radius), task::kGateMenu);
}

TEST_F(GateDialogs, ArcGateStepsByUnitAndWrapsRadials) {
    int radius = 195, r1 = 355, r2 = 0;
    Press(kUp, 2);
    // Radial 1 at 355 steps up and wraps to 0; radial 2 at 0 steps down and wraps to 355.
    Press(kRadial1Up, 1);
    Press(kRadial2Down, 1);
    // peek is queued after the presses and before OK, so it reads the turnpoint label while the
    // dialog is still open. Registering the command after queuing works because nothing runs until
    // EditArcGate is called.
    QueueScriptLine("peek");
    QueueScriptLine(Click(kOk));
    std::string label;
    RegisterScriptCommand("peek", [&](const std::vector<std::string>&) {
        label = ControlText(TopDialog(), kTurnpoint);
        return std::string();
    });
    EXPECT_EQ(task::EditArcGate(radius, r1, r2, true, "12 COROWA"), 0);
    EXPECT_EQ(radius, 200);
    EXPECT_EQ(r1, 0);
    EXPECT_EQ(r2, 355);
    EXPECT_EQ(label, "12 COROWA");
    radius = 29;
    Press(kUp, 2);
    QueueScriptLine(Click(kOk));
    // The second call passes false for the unit flag and a blank label; two Up presses from 29
    // stop at 30.
    task::EditArcGate(radius, r1, r2, false, "  ");
    EXPECT_EQ(radius, 30);
}

}  // namespace
