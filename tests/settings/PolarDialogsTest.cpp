// The "Polar" and "Polar2" pages driven headless by script lines, as a pilot's
// touches would: steps and limits of the Up/Dwn buttons, the page flows,
// what is stored back, the refusal of a polar without a best glide, and a
// reviewed screenshot of each page (VANTORA_REBASELINE=1 writes new ones).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings/PolarDialogs.h"
#include "platform/Bitmap.h"
#include "platform/Prompt.h"
#include "tests/platform/DialogTestSupport.h"

using namespace platform;
using namespace settings::polar_ids;

namespace {

class PolarDialogs : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        InstallPromptHandler([this](const std::string& text, const std::string& title, PromptStyle) {
            prompts.push_back(title + ": " + text);
            return kAnswerOk;
        });
        // "peek ID" notes what the top dialog's control shows.
        RegisterScriptCommand("peek", [this](const std::vector<std::string>& args) {
            shown.push_back(ControlText(TopDialog(), std::stoi(args.at(0))));
            return std::string();
        });
    }
    void TearDown() override {
        InstallPromptHandler({});
        DialogFixture::TearDown();
    }

    std::vector<std::string> prompts;
    std::vector<std::string> shown;
};

// A script line on a control: C("click", kNext).
std::string C(const char* verb, int id) { return std::string(verb) + " " + std::to_string(id); }

nav::PolarSettings Settings(double capacity, double empty, double ld, double vbgKph, double v2Kph) {
    return {capacity, empty, ld, vbgKph / 3.6, v2Kph / 3.6};
}

TEST_F(PolarDialogs, UpAndDwnStepWithinTheirRanges) {
    struct Case {
        nav::PolarSettings start;
        int button, presses;
        nav::PolarSettings expected;
        const char* legend;
    } cases[] = {
        {Settings(390, 375, 40, 100, 175), kBallastUp, 3, Settings(400, 375, 40, 100, 175), "ballast +5 up to 400"},
        {Settings(10, 375, 40, 100, 175), kBallastDown, 3, Settings(0, 375, 40, 100, 175), "ballast -5 down to 0"},
        {Settings(0, 740, 40, 100, 175), kEmptyWeightUp, 3, Settings(0, 750, 40, 100, 175), "weight +5 up to 750"},
        {Settings(0, 60, 40, 100, 175), kEmptyWeightDown, 3, Settings(0, 50, 40, 100, 175), "weight -5 down to 50"},
        {Settings(0, 375, 63, 100, 175), kBestLdUp, 3, Settings(0, 375, 65, 100, 175), "L/D +1 up to 65"},
        {Settings(0, 375, 9, 40, 52), kBestLdDown, 3, Settings(0, 375, 8, 40, 52), "L/D -1 down to 8"},
        {Settings(0, 375, 40, 148, 175), kBestGlideSpeedUp, 3, Settings(0, 375, 40, 150, 175), "Vbg up to 150"},
        {Settings(0, 375, 40, 32, 175), kBestGlideSpeedDown, 3, Settings(0, 375, 40, 30, 175), "Vbg down to 30"},
        {Settings(0, 375, 40, 100, 248), kV2Up, 3, Settings(0, 375, 40, 100, 250), "V2 up to 250"},
        {Settings(0, 375, 9, 60, 52), kV2Down, 3, Settings(0, 375, 9, 60, 50), "V2 down to 50"},
    };
    for (const Case& c : cases) {
        const bool secondPage = c.button >= kBestGlideSpeed;
        nav::PolarSettings s = c.start;
        if (secondPage) QueueScriptLine(C("click", kNext));
        for (int i = 0; i < c.presses; ++i) QueueScriptLine(C("click", c.button));
        // Each value's Up and Dwn follow its box: ids edit + 1 and edit + 2.
        const int edit = c.button - ((c.button - kBallast) % 3);
        QueueScriptLine(C("peek", edit));
        QueueScriptLine(C("click", secondPage ? kOk : kMenu));
        EXPECT_EQ(settings::EditPolar(s), secondPage ? 0 : settings::kPolarMenuRequest) << c.legend;
        EXPECT_DOUBLE_EQ(s.ballastCapacity, c.expected.ballastCapacity) << c.legend;
        EXPECT_DOUBLE_EQ(s.emptyWeight, c.expected.emptyWeight) << c.legend;
        EXPECT_DOUBLE_EQ(s.bestLd, c.expected.bestLd) << c.legend;
        EXPECT_DOUBLE_EQ(s.bestGlideSpeed, c.expected.bestGlideSpeed) << c.legend;
        EXPECT_DOUBLE_EQ(s.v2Speed, c.expected.v2Speed) << c.legend;
        EXPECT_EQ(DialogCount(), 0) << c.legend;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"400", "0", "750", "50", "65", "8", "150", "30", "250", "50"}));
    EXPECT_TRUE(prompts.empty());
}

TEST_F(PolarDialogs, SpeedsAreShownRoundedInKphAndStoredBackInMetresPerSecond) {
    nav::PolarSettings s{0, 375, 40, 27.78, 150.516 / 3.6};
    Queue({C("peek", kBallast), C("peek", kEmptyWeight), C("peek", kBestLd), C("click", kNext),
           C("peek", kBestGlideSpeed), C("peek", kV2), C("click", kOk)});
    EXPECT_EQ(settings::EditPolar(s), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "375", "40", "100", "151"}));
    EXPECT_DOUBLE_EQ(s.bestGlideSpeed, 100 / 3.6);
    EXPECT_DOUBLE_EQ(s.v2Speed, 151 / 3.6);
}

TEST_F(PolarDialogs, NextAndOkTakeTypedValuesUnclampedAndPrevAndMenuKeepStepsOnly) {
    // Typed: 500 litres (beyond the Up limit) on the first page, V2 260 kph
    // on the second; both are read by the button that leaves the page.
    nav::PolarSettings s = Settings(0, 375, 40, 100, 175);
    Queue({"tap 40 70", "type 500", C("click", kNext), "tap 40 140", "key Backspace", "key Backspace", "key Backspace",
           "type 260", C("click", kOk)});
    EXPECT_EQ(settings::EditPolar(s), 0);
    EXPECT_DOUBLE_EQ(s.ballastCapacity, 500);
    EXPECT_DOUBLE_EQ(s.v2Speed, 260 / 3.6);

    // Next, a step on the second page, Prev, a step on the first, Menu: the
    // steps are stored, a number typed before Prev is not read.
    s = Settings(0, 375, 40, 100, 175);
    Queue({C("click", kNext), C("click", kBestGlideSpeedUp), "tap 40 140", "type 9", C("click", kPrev),
           C("peek", kBallast), C("click", kBestLdUp), C("click", kMenu)});
    EXPECT_EQ(settings::EditPolar(s), settings::kPolarMenuRequest);
    EXPECT_DOUBLE_EQ(s.bestGlideSpeed, 101 / 3.6);
    EXPECT_DOUBLE_EQ(s.v2Speed, 175 / 3.6);
    EXPECT_DOUBLE_EQ(s.bestLd, 41);
    EXPECT_EQ(shown, std::vector<std::string>{"0"}) << "the first page opens again with its values";
    EXPECT_TRUE(prompts.empty());
}

TEST_F(PolarDialogs, BestGlideSpeedEqualToV2IsRefusedAndTheOldPolarKept) {
    // 120 and 120 kph: "OK" shows the refusal and the page stays open; the
    // pilot moves V2 and "OK" closes.
    nav::PolarSettings s = Settings(0, 375, 40, 119, 121);
    Queue({C("click", kNext), C("click", kBestGlideSpeedUp), C("click", kV2Down), C("click", kOk),
           C("peek", kBestGlideSpeed), C("click", kV2Up), C("click", kOk)});
    EXPECT_EQ(settings::EditPolar(s), 0);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], std::string(settings::kPolarRefusedTitle) + ": " + settings::kPolarSameSpeedsText);
    EXPECT_EQ(shown, std::vector<std::string>{"120"});
    EXPECT_DOUBLE_EQ(s.bestGlideSpeed, 120 / 3.6);
    EXPECT_DOUBLE_EQ(s.v2Speed, 121 / 3.6);

    // Left equal through "Prev" and "Menu": nothing of the dialog is stored,
    // so the settings still give the polar they gave before.
    prompts.clear();
    const nav::PolarSettings before = Settings(100, 375, 40, 119, 121);
    s = before;
    Queue({C("click", kNext), C("click", kBestGlideSpeedUp), C("click", kV2Down), C("click", kPrev),
           C("click", kEmptyWeightUp), C("click", kMenu)});
    EXPECT_EQ(settings::EditPolar(s), settings::kPolarMenuRequest);
    EXPECT_TRUE(prompts.empty());
    EXPECT_DOUBLE_EQ(s.bestGlideSpeed, before.bestGlideSpeed);
    EXPECT_DOUBLE_EQ(s.v2Speed, before.v2Speed);
    EXPECT_DOUBLE_EQ(s.emptyWeight, before.emptyWeight);
    EXPECT_TRUE(settings::UsablePolar(s));

    // L/D 24 with V2 175 kph (48.6 m/s, above twice the L/D): the parabola
    // through both points opens upwards. Back at 25 it is taken.
    prompts.clear();
    s = Settings(0, 375, 25, 100, 175);
    Queue({C("click", kBestLdDown), C("click", kNext), C("click", kOk), C("click", kPrev), C("click", kBestLdUp),
           C("click", kNext), C("click", kOk)});
    EXPECT_EQ(settings::EditPolar(s), 0);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], std::string(settings::kPolarRefusedTitle) + ": " + settings::kPolarUnusableText);
    EXPECT_DOUBLE_EQ(s.bestLd, 25);
}

TEST_F(PolarDialogs, PagesMatchTheirReviewedScreenshots) {
    nav::PolarSettings s = Settings(100, 375, 40, 100, 175);
    Queue({"screenshot " + dialogtest::ActualShotPath("dialog-polar"), C("click", kNext),
           "screenshot " + dialogtest::ActualShotPath("dialog-polar2"), C("click", kOk)});
    EXPECT_EQ(settings::EditPolar(s), 0);
    dialogtest::ExpectMatchesGolden("dialog-polar");
    dialogtest::ExpectMatchesGolden("dialog-polar2");
}

}  // namespace
