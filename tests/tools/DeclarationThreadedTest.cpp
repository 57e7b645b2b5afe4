// Task declarations to an emulated GPS-NAV and CAI-302 on a pseudo-terminal,
// from the questions on the user-interface thread (here the test's) through
// the listener's read-back and its messages.
#include <gtest/gtest.h>

#include <cstring>

#include "link/InstrumentLink.h"
#include "logger/DeclareTask.h"
#include "platform/Event.h"
#include "tests/tools/EmulatorFixture.h"

namespace {

using emulator::DeviceKind;

class DeclarationOnEmulator : public EmulatorFixture {
protected:
    // Installed after the fixture's own handler, so each logged prompt gets a real answer:
    // messages with Ok style get Ok, and every question gets yes unless a test sets answerNo.
    // Every prompt is still logged as "text / title" for the title checks below.
    void SetUp() override {
        EmulatorFixture::SetUp();
        platform::InstallPromptHandler([this](const std::string& text, const std::string& title,
                                              platform::PromptStyle style) {
            prompts.Add(text + " / " + title);
            if (style == platform::PromptStyle::Ok) return platform::kAnswerOk;
            return answerNo.load() ? platform::kAnswerNo : platform::kAnswerYes;
        });
    }
    // The listener is switched off and awaited before the link is destroyed, and both happen
    // before the fixture stops the emulator. Otherwise the link's thread could still be using the
    // pty when it goes away.
    void TearDown() override {
        if (link) {
            link->Listen(false);
            link->WaitStopped(20000);
            link.reset();
        }
        EmulatorFixture::TearDown();
    }

    // The emulator sends sentences once a second, so a listener has something to read. The link's
    // mode and equipment follow the device kind. The link's logger waypoint count is copied from
    // the emulator's, so both sides agree on where free waypoint numbers start. A failing ASSERT
    // here only returns from this helper, not from the test that called it.
    void StartLink(emulator::DeviceOptions options, bool listen = true) {
        options.rateHz = 1;
        device = std::make_unique<emulator::Emulator>(options);
        ASSERT_TRUE(device->Start());
        link = std::make_unique<InstrumentLink>();
        link->SetTaskTransfer(&transfer);
        const bool cai = options.kind == DeviceKind::Cai302;
        link->state.mode = cai ? LinkMode::Cai302 : LinkMode::GpsNav;
        link->state.equipment = cai ? EquipmentType::Cai302 : EquipmentType::GpsNav;
        link->loggerWaypointCount = options.waypoints;
        ASSERT_EQ(link->Init(platform::kNoWindow, device->PortPath()), 0);
        if (listen) {
            ASSERT_TRUE(link->Listen(true));
        }
    }

    // Every panel text the declaration shows is collected in panels. With a listener running,
    // Queued means the rest of the declaration continues off this thread, so tests wait for the
    // verdict prompt afterwards.
    DeclareOutcome Declare(const std::vector<DeclarationPoint>& points, bool simulating = false) {
        DeclareContext context{*link, transfer, simulating, [this](const std::string& text) { panels.push_back(text); }};
        return DeclareTask(context, points);
    }

    // Waits (real time, at most 60 s) until `done` holds.
    template <typename Done>
    bool WaitFor(Done done) {
        // Each nap is 10 * kScale = 100 ms of program time, which is 10 ms of real time under the
        // ten-times clock; 6000 naps make the 60 s.
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            // Nothing ever sets this fresh event, so Wait simply times out and acts as a sleep.
            platform::AutoResetEvent nap;
            nap.Wait(static_cast<int64_t>(10 * kScale));
        }
        return false;
    }
    // Passes once at least `count` prompts carry this title, for example two error messages in a
    // row.
    bool WaitForTitle(const std::string& title, int count = 1) {
        return WaitFor([&] { return TitleCount(title) >= count; });
    }
    // The end of a declaration: verified or not.
    bool WaitForVerdict() {
        // Waits for either of the two titles that end a declaration, the success one or the error
        // one.
        return WaitFor([&] { return TitleCount("Task Declared") + TitleCount("Task Declaration Error") > 0; });
    }
    int TitleCount(const std::string& title) {
        int n = 0;
        // The " / " before the title keeps "Declaration Error" from matching a "... / Task
        // Declaration Error" line, because there the text before "Declaration" is "Task ", not " /
        // ".
        for (const std::string& p : prompts.Copy()) n += p.size() >= title.size() && p.ends_with(" / " + title);
        return n;
    }
    std::vector<std::string> Prompts() { return prompts.Copy(); }
    // Counts the lines the emulator received that start with `prefix`; rfind at position 0 is a
    // starts-with test.
    int Received(const std::string& prefix) {
        int n = 0;
        // Memory() gives a copy of the emulator's state, so a count reflects only what had arrived
        // at the moment of the call.
        for (const std::string& r : device->Memory().received) n += r.rfind(prefix, 0) == 0;
        return n;
    }

    // The same transfer object is handed to the link in StartLink and to every DeclareContext, so
    // both work on one declaration.
    DeclarationTransfer transfer;
    std::unique_ptr<InstrumentLink> link;
    std::vector<std::string> panels;
    // Read inside the prompt handler and set by the test between declarations.
    std::atomic<bool> answerNo{false};
};

// Points around a field, one of them west and south to cover the hemispheres.
std::vector<DeclarationPoint> Task(int k, int firstIndex = 100) {
    // Point i sits at 46 + 0.1234·i N, 7 + 0.0717·i E. For example, i = 1 gives 46.1234 N, 7.0717
    // E. Its name is "TURN i+1", its waypoint number 500 + i and its index firstIndex + i.
    std::vector<DeclarationPoint> points;
    for (int i = 0; i < k; ++i) {
        DeclarationPoint p;
        std::snprintf(p.waypoint.name, sizeof p.waypoint.name, "TURN %d", i + 1);
        std::strcpy(p.waypoint.comment, "task point");
        // Only the fourth point, which exists when k is at least 4, is moved south and west, to
        // -33.4567, -70.9876.
        p.waypoint.latitude = i == 3 ? -33.4567f : 46.0f + 0.1234f * static_cast<float>(i);
        p.waypoint.longitude = i == 3 ? -70.9876f : 7.0f + 0.0717f * static_cast<float>(i);
        p.waypoint.elevation = 1500 + 10 * i;
        p.waypoint.number = 500 + i;
        p.waypoint.turnpoint = true;
        p.index = firstIndex + i;
        points.push_back(p);
    }
    return points;
}

// The default of 12 logger waypoints is the count the GPS-NAV expectations below count from.
emulator::DeviceOptions Options(DeviceKind kind, int waypoints = 12) {
    emulator::DeviceOptions o;
    o.kind = kind;
    o.waypoints = waypoints;
    return o;
}

// The legend only labels failure output; kind and points drive the case.
struct DeclareCase {
    const char* legend;
    DeviceKind kind;
    int points;
};

class Declarations : public DeclarationOnEmulator, public ::testing::WithParamInterface<DeclareCase> {};

TEST_P(Declarations, AreVerifiedByReadBack) {
    const DeclareCase& c = GetParam();
    // With the default options the logger holds 12 waypoints, and the points' indexes start at
    // 100.
    StartLink(Options(c.kind));
    const std::vector<DeclarationPoint> points = Task(c.points);
    ASSERT_EQ(Declare(points), DeclareOutcome::Queued);
    ASSERT_TRUE(WaitForVerdict()) << c.legend;
    const bool cai = c.kind == DeviceKind::Cai302;
    const std::string verified = cai ? "CAI-302 Task declaration verified / Task Declared"
                                     : "GPS-NAV Task declaration verified / Task Declared";
    // A GPS-NAV asks a second question, about overwriting its points, because the task's
    // turnpoints are not yet in the logger. A CAI-302 asks only the first.
    const std::vector<std::string> questions =
        cai ? std::vector<std::string>{"Send Task Declaration to CAI-302? / Declare Task?"}
            : std::vector<std::string>{"Send Task Declaration to GPS-NAV? / Declare Task?",
                                       "Send turnpoints?\n- GPS points will be overwritten.\n- GPS Display and L/S-NAV "
                                       "will not navigate on task. / Points not in GPS"};
    std::vector<std::string> expected = questions;
    expected.push_back(verified);
    EXPECT_EQ(Prompts(), expected) << c.legend;
    EXPECT_EQ(panels, std::vector<std::string>{"Declaring Task"});
    EXPECT_TRUE(link->state.taskInLogger.load());
    const emulator::DeviceMemory m = device->Memory();
    EXPECT_TRUE(m.declared);
    // The number the logger recorded for the declaration is 255 on a CAI-302 and 0 on a GPS-NAV.
    EXPECT_EQ(m.declaredNumber, cai ? 255 : 0);
    if (cai) {
        // A CAI-302 keeps all the sent points, up to ten, and receives no waypoint lines.
        EXPECT_EQ(m.caiPointCount, c.points);
        EXPECT_EQ(Received("C,"), 0);
    } else {
        // Written behind the 12 logger waypoints, the first on the last of them.
        EXPECT_EQ(Received("C,"), c.points);
        // Point i is listed as waypoint number 12 + i. With ten points only the first nine fit the
        // table, which is why the loop stops at nine.
        for (int i = 0; i < std::min(c.points, 9); ++i) EXPECT_EQ(m.taskTable[0][static_cast<size_t>(i)], 12 + i);
        // Table entries past the last point stay 0.
        for (int i = c.points; i < 9; ++i) EXPECT_EQ(m.taskTable[0][static_cast<size_t>(i)], 0);
        // Slot 11 is waypoint number 12. The stored name is padded to twelve characters: "TURN 1"
        // followed by six spaces.
        EXPECT_EQ(m.waypoints[11].name, "TURN 1      ");
        EXPECT_EQ(link->loggerWaypoints[11].id, 500) << "the link's table holds what was written";
    }
    // The listener took up the sentences again.
    const long before = device->BytesSent();
    EXPECT_TRUE(link->Listening());
    for (int i = 0; i < 300 && device->BytesSent() < before + 100; ++i) platform::AutoResetEvent().Wait(100);
    EXPECT_GT(device->BytesSent(), before + 100);
}

// The point counts 1, 2, 9 and 10 cover the edges. Ten is the largest accepted, and on a GPS-NAV
// the tenth point goes unlisted.
INSTANTIATE_TEST_SUITE_P(BothLoggers, Declarations,
                         ::testing::Values(DeclareCase{"GPS-NAV, 1 point", DeviceKind::GpsNav, 1},
                                           DeclareCase{"GPS-NAV, 2 points", DeviceKind::GpsNav, 2},
                                           DeclareCase{"GPS-NAV, 9 points", DeviceKind::GpsNav, 9},
                                           DeclareCase{"GPS-NAV, 10 points: the first nine listed", DeviceKind::GpsNav,
                                                       10},
                                           DeclareCase{"CAI-302, 1 point", DeviceKind::Cai302, 1},
                                           DeclareCase{"CAI-302, 2 points", DeviceKind::Cai302, 2},
                                           DeclareCase{"CAI-302, 9 points", DeviceKind::Cai302, 9},
                                           DeclareCase{"CAI-302, 10 points", DeviceKind::Cai302, 10}));

TEST_F(DeclarationOnEmulator, WithoutAListenerTheDeclarationRunsAtOnce) {
    // Without Listen the link has no thread to queue onto, so the whole declaration, verdict
    // included, finishes inside DeclareTask.
    StartLink(Options(DeviceKind::GpsNav), false);
    ASSERT_EQ(Declare(Task(3)), DeclareOutcome::Queued);
    EXPECT_EQ(TitleCount("Task Declared"), 1) << "done before DeclareTask returned";
    EXPECT_FALSE(link->Listening());
}

TEST_F(DeclarationOnEmulator, RefusalsComeBeforeAnyQuestion) {
    StartLink(Options(DeviceKind::GpsNav), false);
    // Eleven points are over the ten maximum. The second call is refused because it runs while
    // simulating.
    EXPECT_EQ(Declare(Task(11)), DeclareOutcome::Refused);
    EXPECT_EQ(Declare(Task(3), true), DeclareOutcome::Refused);
    // Both refusals are messages rather than questions, and nothing at all reaches the logger.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Task maximum is ten turnpoints. / Declaration Error.",
                                                   "Can't send task declaration while simulating. / Simulating"}));
    EXPECT_TRUE(device->Memory().received.empty());
}

TEST_F(DeclarationOnEmulator, GpsNavRefusalsAfterTheQuestions) {
    StartLink(Options(DeviceKind::GpsNav), false);
    // A no to the first question cancels the declaration and logs one prompt.
    answerNo = true;
    EXPECT_EQ(Declare(Task(3)), DeclareOutcome::Cancelled);
    answerNo = false;
    // With no known logger waypoints, the pilot answers yes to both questions and the declaration
    // is then refused, adding three prompts.
    link->loggerWaypointCount = 0;
    EXPECT_EQ(Declare(Task(3)), DeclareOutcome::Refused);
    // Resetting taskInLogger makes the third attempt ask about turnpoints again, so it also adds
    // three prompts. The refusal then comes from the NMEA-only mode, giving 1 + 3 + 3 = 7 prompts
    // in all.
    link->state.mode = LinkMode::NmeaOnly;
    link->state.taskInLogger = false;
    EXPECT_EQ(Declare(Task(3)), DeclareOutcome::Refused);
    std::vector<std::string> seen = Prompts();
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], "Send Task Declaration to GPS-NAV? / Declare Task?");
    EXPECT_EQ(seen[3], "GPS turnpoints are unknown.  Quit and re-start Vantora, select Use GPS Waypoints Only or Use "
                       "Both. / Declaration Error");
    EXPECT_EQ(seen[6], "Can't send task turnpoints to GPS-NAV version less than 6.0 / Declaration Error");
    EXPECT_TRUE(link->state.taskInLogger.load()) << "set once the pilot agreed to send turnpoints";
    EXPECT_EQ(Received("C,"), 0);
}

TEST_F(DeclarationOnEmulator, TurnpointsBehind245LoggerWaypointsAreNumbered242To249) {
    // With 245 logger waypoints, the eight turnpoints do not start at number 245, as the
    // 12-waypoint rule would have them. They take 242 to 249, overwriting logger waypoints 242 to
    // 245.
    StartLink(Options(DeviceKind::GpsNav, 245));
    ASSERT_EQ(Declare(Task(8)), DeclareOutcome::Queued);
    ASSERT_TRUE(WaitForTitle("Task Declared"));
    const emulator::DeviceMemory m = device->Memory();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(m.waypoints[static_cast<size_t>(241 + i)].name, "TURN " + std::to_string(i + 1) + "      ");
        EXPECT_EQ(m.taskTable[0][static_cast<size_t>(i)], 242 + i);
    }
    // Slot 249, which is waypoint number 250, stays unused, so the task ends at number 249.
    EXPECT_FALSE(m.waypoints[249].used);
    EXPECT_EQ(Received("C,"), 8);
}

TEST_F(DeclarationOnEmulator, APointAlreadyInTheLoggerIsDeclaredByItsNumber) {
    StartLink(Options(DeviceKind::GpsNav, 20));
    // With the task already in the logger, the points are declared by index, and no question about
    // sending turnpoints is asked.
    link->state.taskInLogger = true;
    // Logger waypoints 3, 7 and 5, at the positions the logger holds them.
    std::vector<DeclarationPoint> points = Task(3, 0);
    // Indexes 2, 6 and 4 are zero-based, so the logger lists them as waypoints 3, 7 and 5.
    const int indexes[] = {2, 6, 4};
    for (size_t i = 0; i < 3; ++i) {
        points[i].index = indexes[i];
        points[i].waypoint.latitude = 47.5f + 0.05f * static_cast<float>(indexes[i]);
        points[i].waypoint.longitude = 8.25f + 0.04f * static_cast<float>(indexes[i]);
    }
    ASSERT_EQ(Declare(points), DeclareOutcome::Queued);
    ASSERT_TRUE(WaitForTitle("Task Declared"));
    // The two prompts are the first question and the "Task Declared" message.
    EXPECT_EQ(Prompts().size(), 2u) << "no question about turnpoints";
    EXPECT_EQ(Received("C,"), 0);
    const emulator::DeviceMemory m = device->Memory();
    EXPECT_EQ(m.taskTable[0][0], 3);
    EXPECT_EQ(m.taskTable[0][1], 7);
    EXPECT_EQ(m.taskTable[0][2], 5);
}

// tenThousandths is how far, in ten-thousandths of a minute, the emulator moves the shifted point
// before reading it back. The verified field says whether the declaration should still pass.
struct ShiftCase {
    const char* legend;
    DeviceKind kind;
    int tenThousandths;
    bool verified;
};

class ShiftedReadBack : public DeclarationOnEmulator, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftedReadBack, PassesOnlyWithinTheCheck) {
    const ShiftCase& c = GetParam();
    emulator::DeviceOptions options = Options(c.kind);
    // Point 1 is the second point of Task(3).
    options.faults.shiftedPoint = 1;
    options.faults.shiftTenThousandths = c.tenThousandths;
    StartLink(options);
    ASSERT_EQ(Declare(Task(3)), DeclareOutcome::Queued);
    ASSERT_TRUE(WaitForVerdict()) << c.legend;
    EXPECT_EQ(TitleCount("Task Declared"), c.verified ? 1 : 0) << c.legend;
}

// A hundredth of a minute off still passes on a GPS-NAV, and two hundredths fail. A CAI-302 fails
// at the smallest shift.
INSTANTIATE_TEST_SUITE_P(
    Tolerance, ShiftedReadBack,
    ::testing::Values(ShiftCase{"GPS-NAV, a hundredth of a minute (0.000167 deg) off", DeviceKind::GpsNav, 100, true},
                      ShiftCase{"GPS-NAV, two hundredths (0.00033 deg) off", DeviceKind::GpsNav, 200, false},
                      ShiftCase{"CAI-302, one ten-thousandth of a minute off", DeviceKind::Cai302, 1, false}));

TEST_F(DeclarationOnEmulator, Cai302CoordinateFailuresShowFourBoxesPerPoint) {
    emulator::DeviceOptions options = Options(DeviceKind::Cai302);
    options.faults.shiftedPoint = 1;
    // The read-back moves point 1's longitude by one minute.
    options.faults.shiftTenThousandths = 10000;  // a whole minute of longitude
    StartLink(options);
    ASSERT_EQ(Declare(Task(3)), DeclareOutcome::Queued);
    ASSERT_TRUE(WaitForTitle("Task Declaration Error"));
    // Point 1 at 46.1234 N, 7.0717 E: 46 deg 7.4040 min, 7 deg 4.3020 min as the lines carry them.
    const std::vector<std::string> expected = {
        "Send Task Declaration to CAI-302? / Declare Task?",
        "46, 7 4040 / Coordinate Failed 1",
        "1, 46, 7  4040 / Coordinate Failed 2",
        "7, 5 3020 / Coordinate Failed 3",
        "1, 7, 4  3020 / Coordinate Failed 4",
        "CAI-302 Declaration failed coordinate check, Re-edit task / Task Declaration Error",
    };
    EXPECT_EQ(Prompts(), expected);
}

TEST_F(DeclarationOnEmulator, ALoggerFallingSilentGivesEveryFailureAndListensAgain) {
    StartLink(Options(DeviceKind::GpsNav));
    // Because the task is taken as already in the logger, there is only the first question, and
    // the silence hits the task list, the declare line and the read-back.
    link->state.taskInLogger = true;
    std::vector<DeclarationPoint> points = Task(2, 0);
    emulator::Faults silent;
    silent.silent = true;
    device->SetFaults(silent);
    ASSERT_EQ(Declare(points), DeclareOutcome::Queued);
    // The last two messages both carry the error title; the test waits for both before comparing.
    ASSERT_TRUE(WaitForTitle("Task Declaration Error", 2));
    const std::vector<std::string> expected = {
        "Send Task Declaration to GPS-NAV? / Declare Task?",
        "Task Not Sent to GPS-NAV, Re-Edit Task / Task Error",
        "Task Not Sent to GPS-NAV, Re-Edit Task / Task Error",
        "Declare task failed, Re-edit task / Task Declaration Error",
        "GPS-NAV Declaration failed coordinate check, Re-edit task / Task Declaration Error",
    };
    EXPECT_EQ(Prompts(), expected);
    EXPECT_TRUE(link->Listening());
    // Once the faults are cleared, the emulator may send for up to 600 waits of 100 ms of program
    // time.
    device->SetFaults({});
    const long before = device->BytesSent();
    for (int i = 0; i < 600 && device->BytesSent() < before + 100; ++i) platform::AutoResetEvent().Wait(100);
    EXPECT_GT(device->BytesSent(), before + 100) << "the listener woke the logger again";
}

// silentLines and refusedLines are line prefixes the emulator ignores or refuses. shortDeclaration
// makes the emulator's reply to the declaration read-back short. The after field lists the
// messages expected once the questions are done.
struct LineFaultCase {
    const char* legend;
    DeviceKind kind;
    const char* silentLines;
    const char* refusedLines;
    bool shortDeclaration;
    std::vector<std::string> after;  // the prompts after the questions
};

class LineFaults : public DeclarationOnEmulator, public ::testing::WithParamInterface<LineFaultCase> {};

TEST_P(LineFaults, EndInTheirMessages) {
    const LineFaultCase& c = GetParam();
    emulator::DeviceOptions options = Options(c.kind);
    options.faults.silentLines = c.silentLines;
    options.faults.refusedLines = c.refusedLines;
    options.faults.shortDeclaration = c.shortDeclaration;
    StartLink(options);
    (void)Declare(Task(3));
    // A GPS-NAV asks two questions here, because with default options the turnpoints are not in
    // the logger; a CAI-302 asks one.
    const size_t questions = c.kind == DeviceKind::GpsNav ? 2 : 1;
    // The test waits until every expected message is logged, then compares only what follows the
    // questions.
    ASSERT_TRUE(WaitFor([&] { return Prompts().size() >= questions + c.after.size(); })) << c.legend;
    std::vector<std::string> seen = Prompts();
    ASSERT_GE(seen.size(), questions);
    EXPECT_EQ(std::vector<std::string>(seen.begin() + static_cast<long>(questions), seen.end()), c.after) << c.legend;
    EXPECT_TRUE(link->Listening()) << c.legend;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LineFaults,
    ::testing::Values(
        LineFaultCase{"GPS-NAV refusing waypoint lines", DeviceKind::GpsNav, "", "C,", false,
                      {"Failed to send task turnpoints to GPS. / Declaration Error"}},
        LineFaultCase{"CAI-302 ignoring task-point lines", DeviceKind::Cai302, "D,12", "", false,
                      {"Failed to send task turnpoints to GPS. / Declaration Error"}},
        LineFaultCase{"GPS-NAV ignoring the task list",
                      DeviceKind::GpsNav,
                      "T,",
                      "",
                      false,
                      {"Task Not Sent to GPS-NAV, Re-Edit Task / Task Error",
                       "Task Not Sent to GPS-NAV, Re-Edit Task / Task Error",
                       "GPS-NAV Declaration failed coordinate check, Re-edit task / Task Declaration Error"}},
        LineFaultCase{"CAI-302 with a short declaration reply", DeviceKind::Cai302, "", "", true,
                      {"CAI-302 Declaration failed coordinate check, Re-edit task / Task Declaration Error"}},
        LineFaultCase{"GPS-NAV refusing the declare line",
                      DeviceKind::GpsNav,
                      "",
                      "D,0",
                      false,
                      {"Declare task failed, Re-edit task / Task Declaration Error",
                       "GPS-NAV Declaration failed coordinate check, Re-edit task / Task Declaration Error"}}));

}  // namespace
