// The SUA altitude dialog driven headless by script lines as a pilot's
// touches would: the template chosen by the unit, the values rounded to their
// steps on opening, Up and Dwn within their ranges, and what is stored back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nav/Units.h"
#include "task/SuaWarningDialog.h"
#include "tests/platform/DialogTestSupport.h"

using namespace platform;
using namespace sua_altitude_ids;

namespace {

// The fixture's peek command records the margin and limit text as first shown, so each case can
// check the rounding done on opening.
class SuaAltitudeDialog : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // "peek" notes the top dialog's caption and both values.
        RegisterScriptCommand("peek", [this](const std::vector<std::string>&) {
            const WindowHandle d = TopDialog();
            // Joined as "margin limit", so one string comparison checks both fields.
            shown.push_back(ControlText(d, kMargin) + " " + ControlText(d, kLimit));
            return std::string();
        });
    }
    std::vector<std::string> shown;
};

std::string Click(int id) { return "click " + std::to_string(id); }

TEST_F(SuaAltitudeDialog, StepsAndRangesInFeetAndMetres) {
    const nav::UnitSetting feet = nav::SuaAltitudeUnit("ft"), metres = nav::SuaAltitudeUnit("m");
    struct Case {
        const char* legend;
        nav::UnitSetting unit;
        // Values go in and come back in metres; multiplying by unit.factor turns them into the
        // shown unit for the final checks.
        double margin, limit;  // metres
        std::vector<int> clicks;
        const char* opened;  // the two values as first shown
        double marginAfter, limitAfter;  // shown unit
    } cases[] = {
        {"defaults in feet", feet, 30.48, 3047.9, {}, "100 10000", 100, 10000},
        {"feet rounded to 100 and 500 on opening", feet, 45, 3100, {}, "100 10000", 100, 10000},
        {"feet: margin up three steps, limit one", feet, 30.48, 3047.9, {kMarginUp, kMarginUp, kMarginUp, kLimitUp},
         "100 10000", 400, 10500},
        {"feet: ranges held", feet, 914.4, 15240, {kMarginUp, kLimitUp}, "3000 50000", 3000, 50000},
        {"feet: down to 0", feet, 0, 100, {kMarginDown, kLimitDown}, "0 500", 0, 0},
        {"metres rounded to 50 and 100", metres, 30.48, 3047.9, {}, "50 3000", 50, 3000},
        {"metres: steps of 50 and 100", metres, 100, 3000, {kMarginDown, kLimitUp, kLimitUp}, "100 3000", 50, 3200},
        {"metres: limit held to 10000", metres, 2000, 20000, {kLimitUp}, "1000 10000", 1000, 10000},
    };
    // Trace in feet: 30.48 m is 100 ft, and three margin Up presses give 400, a step of 100. The
    // limit of 10000 plus one Up gives 10500, a step of 500. A 100 m limit (328 ft) opens as 500,
    // the nearest 500, and one Down reaches 0.
    for (const Case& c : cases) {
        shown.clear();
        // peek is queued ahead of every click, so it captures the values as opened rather than
        // after any step.
        QueueScriptLine("peek");
        for (int id : c.clicks) QueueScriptLine(Click(id));
        QueueScriptLine(Click(kOk));
        double margin = c.margin, limit = c.limit;
        EXPECT_EQ(EditSuaAltitudes(margin, limit, c.unit), 0) << c.legend;
        // Only one peek was queued, so a single entry shows it ran while the dialog was open.
        ASSERT_EQ(shown.size(), 1u) << c.legend;
        EXPECT_EQ(shown[0], c.opened) << c.legend;
        EXPECT_NEAR(margin * c.unit.factor, c.marginAfter, 1e-6) << c.legend;
        EXPECT_NEAR(limit * c.unit.factor, c.limitAfter, 1e-6) << c.legend;
    }
}

TEST_F(SuaAltitudeDialog, TitlesAndMenu) {
    std::vector<std::string> captions;
    // DialogsJson describes the open dialogs, so the title and the label text can both be searched
    // in it.
    RegisterScriptCommand("caption", [&captions](const std::vector<std::string>&) {
        captions.push_back(DialogsJson());
        return std::string();
    });
    double margin = 30.48, limit = 3047.9;
    Queue({"caption", Click(kMarginUp), Click(kMenu)});
    EXPECT_EQ(EditSuaAltitudes(margin, limit, nav::SuaAltitudeUnit("ft")), kSuaAltitudesMenuRequest);
    // Menu still stores the edited value: 100 ft plus one 100 ft step is 200 ft, stored as 200 /
    // 3.28084 metres.
    EXPECT_NEAR(margin, 200 / 3.28084, 1e-9) << "Menu keeps the values too";
    Queue({"caption", Click(kOk)});
    // Reopening in metres with the 60.96 m left by the first call shows that the rounding on
    // opening is also stored back on OK.
    EXPECT_EQ(EditSuaAltitudes(margin, limit, nav::SuaAltitudeUnit("m")), 0);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_NE(captions[0].find("Set SUA Altitudes, feet"), std::string::npos) << captions[0];
    EXPECT_NE(captions[0].find("Ignore SUAs above"), std::string::npos);
    EXPECT_NE(captions[1].find("Set SUA Altitudes, meters"), std::string::npos) << captions[1];
    EXPECT_NEAR(margin, 50, 1e-9) << "60.96 m is shown as 50 in steps of 50";
}

}  // namespace
