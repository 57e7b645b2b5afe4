/*
 * Runs OnNewData on an AppState whose five collaborator roles all point at one recording
 * Collaborators object, then checks the AppState fields and what each role was handed. Before a
 * cycle, the fixture helpers write flight data into the link through EditFlightData. Instrument
 * writes fresh instrument values under a given link mode, and Fix writes a fix at one fixed
 * position. Tests that need settings other than the fixture's build their own AppState and
 * Collaborators per case, so no value carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AppState.h"
#include "app/GlideSettings.h"
#include "app/NewDataCycle.h"
#include "settings/Settings.h"

namespace {

// Records what the cycle hands on.
class Collaborators final : public BackgroundSink,
                            public MapFrameSink,
                            public FixRecorder,
                            public CycleWaypoints,
                            public CycleWindow {
public:
    // Each call is kept so the tests can count the positions handed on and read them back.
    void SetPosition(float latitude, float longitude) override { positions.push_back({latitude, longitude}); }
    void SetGlideInputs(const GlideInputs& in) override { glideInputs.push_back(in); }
    void SetPolar(const nav::GlidePolar& polar) override { polars.push_back(polar); }
    // Only the latitude is offset: with panLatitude 0.5, a fix at 48.5 comes back as a map centre
    // at 49.0.
    MapPosition PannedCentre(float latitude, float longitude) override {
        return {latitude + panLatitude, longitude};
    }
    void PlaceGlider(float latitude, float longitude) override { glider = {latitude, longitude}; }
    void RequestMapFrame(const MapFrameRequest& r) override { frames.push_back(r); }
    void RecordFix(const RecorderFix& f) override { fixes.push_back(f); }
    // Answers 100, the count the destination test gives loggerWaypointCount for a match and
    // changes to 99 for a mismatch.
    int WaypointCount() const override { return waypoints; }
    float HomeElevationFeet() const override { return 1000; }
    // These counters tell the tests how often each call was made.
    void SwitchOffGlideToFinish() override { ++glideToFinishOff; }
    void InvalidateWindow() override { ++invalidations; }
    void KeepAwake() override { ++keyEvents; }

    struct Position {
        float latitude, longitude;
    };
    std::vector<Position> positions;
    float panLatitude = 0;  // what the map answers as its pan offset
    std::vector<GlideInputs> glideInputs;
    std::vector<nav::GlidePolar> polars;
    Position glider{0, 0};
    std::vector<MapFrameRequest> frames;
    std::vector<RecorderFix> fixes;
    int waypoints = 100;
    int glideToFinishOff = 0;
    int invalidations = 0;
    int keyEvents = 0;
};

class NewDataCycleTest : public ::testing::Test {
protected:
    // Initialising is cleared so the cycle does its work, and all five roles are the one recorder.
    NewDataCycleTest() {
        app.initialising = false;
        app.collaborators = {&seen, &seen, &seen, &seen, &seen};
    }

    // Instrument values as a Cambridge reply leaves them, fresh.
    void Instrument(LinkMode mode, uint8_t mc, uint8_t ballast, uint8_t bugs) {
        app.link.mode.store(mode);
        // Marks the values as fresh, so the cycle takes them from the instrument.
        app.link.valuesCurrent.store(true);
        EditFlightData(app.link, [&](FlightData& d) {
            d.instrument.mcCready = mc;
            d.instrument.ballast = ballast;
            d.instrument.bugs = bugs;
            // 1850 leaves an altitude of 850 m, as the instrument's altitude is metres plus 1000.
            d.instrument.instrumentAltitude = 1850;
        });
    }

    // Destination is 255 unless given; the position and the 123.8 degree track are the same for
    // every fix.
    void Fix(FixStatus status, int destination = 255) {
        EditFlightData(app.link, [&](FlightData& d) {
            d.fixStatus = status;
            d.destinationNumber = destination;
            d.latitude = 48.5f;
            d.longitude = 7.25f;
            d.track = 123.8f;
        });
    }

    AppState app;
    Collaborators seen;
};

}  // namespace

TEST_F(NewDataCycleTest, IgnoredWhileInitialising) {
    app.initialising = true;
    Instrument(LinkMode::GpsNav, 20, 5, 90);
    Fix(FixStatus::Fix);
    OnNewData(app);
    EXPECT_EQ(app.mcCready, 0);
    EXPECT_EQ(app.latitude, 0);
    EXPECT_EQ(app.keepAliveCount, 0);
    EXPECT_TRUE(seen.frames.empty());
}

TEST_F(NewDataCycleTest, McCreadyFromTheInstrumentAfterTheHoldOff) {
    Instrument(LinkMode::GpsNav, 20, 0, 0);
    // Three cycles of hold-off: the counter falls to 0, and only the fourth cycle takes the
    // instrument's value.
    app.instrumentHoldMc = 3;
    for (int i = 0; i < 3; ++i) {
        OnNewData(app);
        EXPECT_EQ(app.mcCready, 0) << "cycle " << i + 1;
    }
    EXPECT_EQ(app.instrumentHoldMc, 0);
    OnNewData(app);
    // The raw 20 divided by 10 and by 1.943846 gives about 1.03.
    EXPECT_DOUBLE_EQ(app.mcCready, 20 / 10.0 / 1.943846);
    EXPECT_NEAR(app.mcCready, 1.03, 0.005);
    EXPECT_TRUE(app.instrumentInUse);
    EXPECT_EQ(app.altitude, 850.0f) << "instrument altitude is metres + 1000";

    // A separate state with "Exchange MacCready" off keeps 0 even with fresh values.
    AppState off;
    off.initialising = false;
    off.settings.exchangeMacCready = false;
    off.link.valuesCurrent.store(true);
    EditFlightData(off.link, [](FlightData& d) { d.instrument.mcCready = 20; });
    OnNewData(off);
    EXPECT_EQ(off.mcCready, 0) << "\"Exchange MacCready\" off";
}

TEST_F(NewDataCycleTest, BallastAndBugsByMode) {
    struct Case {
        LinkMode mode;
        uint8_t ballast, bugs;
        double expectedBallast, expectedBugs;
        const char* legend;
    } cases[] = {
        {LinkMode::Cai302, 45, 90, 0.45, 0, "CAI-302: hundredths, bugs not taken"},
        {LinkMode::GpsNav, 5, 90, 0.5, 90, "GPS-NAV: tenths, bugs taken"},
    };
    for (const Case& c : cases) {
        // A new state per case, so neither mode sees the other's values.
        AppState a;
        a.initialising = false;
        a.link.mode.store(c.mode);
        a.link.valuesCurrent.store(true);
        EditFlightData(a.link, [&](FlightData& d) {
            d.instrument.ballast = c.ballast;
            d.instrument.bugs = c.bugs;
        });
        OnNewData(a);
        EXPECT_DOUBLE_EQ(a.ballast, c.expectedBallast) << c.legend;
        EXPECT_DOUBLE_EQ(a.bugs, c.expectedBugs) << c.legend;
    }
}

TEST_F(NewDataCycleTest, Cai302WithWRepliesCountsAsInstrumentEvenWhenStale) {
    // In the CAI-302 mode, wReplySeen alone makes the instrument count as in use without
    // valuesCurrent; in the GPS-NAV mode it does not.
    app.link.mode.store(LinkMode::Cai302);
    app.link.wReplySeen.store(true);
    OnNewData(app);
    EXPECT_TRUE(app.instrumentInUse);
    app.link.mode.store(LinkMode::GpsNav);
    OnNewData(app);
    EXPECT_FALSE(app.instrumentInUse);
}

TEST_F(NewDataCycleTest, AltitudeSourceByEquipmentCorrectedForQnh) {
    EditFlightData(app.link, [](FlightData& d) {
        d.gpsAltitude = 612.7;
        d.pressureAltitude = 1500;
    });
    // At standard pressure, the generic GPS takes the GPS altitude truncated (612.7 to 612) and
    // the Volkslogger takes the pressure altitude of 1500.
    app.kollsman = 1013.25;
    SetEquipmentType(app, EquipmentType::GenericGps);
    OnNewData(app);
    EXPECT_NEAR(app.altitude, 612, 1.0) << "GPGGA, truncated to whole metres";
    EXPECT_FALSE(app.instrumentInUse);
    SetEquipmentType(app, EquipmentType::Volkslogger);
    OnNewData(app);
    EXPECT_NEAR(app.altitude, 1500, 1.0) << "barometric";
    // Ten hectopascals above standard raise the altitude by about 83 m.
    app.kollsman = 1023.25;
    OnNewData(app);
    EXPECT_NEAR(app.altitude, 1500 + 10 * 8.3, 8) << "each hectopascal above standard adds about 8 m";
}

// Fourteen cycles send nothing. The fifteenth sends one key event only while the receiver talks
// (fix, no fix or 3D fix, not no data or connecting) and not while simulating. The counter is 0
// again afterwards in every case.
TEST_F(NewDataCycleTest, KeepAliveEveryFifteenthMessageWhileTheReceiverTalks) {
    struct Case {
        FixStatus status;
        bool simulating;
        int keyEvents;
    } cases[] = {
        {FixStatus::Fix, false, 1},  {FixStatus::NoFix, false, 1}, {FixStatus::Fix3d, false, 1},
        {FixStatus::NoData, false, 0}, {FixStatus::Connecting, false, 0}, {FixStatus::Fix, true, 0},
    };
    for (const Case& c : cases) {
        Collaborators s;
        AppState a;
        a.initialising = false;
        a.simulating = c.simulating;
        a.collaborators = {&s, &s, &s, &s, &s};
        EditFlightData(a.link, [&](FlightData& d) { d.fixStatus = c.status; });
        for (int i = 0; i < 14; ++i) OnNewData(a);
        EXPECT_EQ(s.keyEvents, 0);
        OnNewData(a);
        EXPECT_EQ(s.keyEvents, c.keyEvents) << static_cast<int>(c.status) << (c.simulating ? " simulating" : "");
        EXPECT_EQ(a.keepAliveCount, 0);
    }
}

TEST_F(NewDataCycleTest, SimulatorTrackWrapsAndSetsAltitudeAndAirspeed) {
    app.simulating = true;
    // 359 plus 3 wraps to 2; then 2 less 5 wraps to 357.
    app.simTrack = 359;
    app.simTurnRate = 3;
    OnNewData(app);
    EXPECT_EQ(app.simTrack, 2);
    app.simTurnRate = -5;
    OnNewData(app);
    EXPECT_EQ(app.simTrack, 357);
    // Simulating sets enableLevel 3, an altitude of 6000 feet in metres and a true airspeed of 150
    // in the flight data.
    EXPECT_EQ(app.enableLevel, 3);
    EXPECT_FLOAT_EQ(app.altitude, 6000 / 3.28084f);
    EXPECT_EQ(ReadFlightData(app.link).instrument.trueAirspeed, 150.0f);
    EXPECT_EQ(seen.invalidations, 0) << "the simulator repaints on its own";
}

TEST_F(NewDataCycleTest, FollowsTheInstrumentsDestinationAfterTheHold) {
    // Following needs enableLevel 3, a fix, and the instrument's waypoint count equal to ours
    // (100).
    app.enableLevel = 3;
    app.instrument.loggerWaypointCount = 100;
    app.currentTaskPoint = 4;
    app.fixStatus = FixStatus::Fix;

    Fix(FixStatus::Fix, 0);
    OnNewData(app);
    EXPECT_EQ(app.currentTaskPoint, 4) << "destination 0 is never followed";

    // The pilot picked waypoint 5 (number 6); the instrument still says 9.
    app.link.destinationHold.store(3);
    Fix(FixStatus::Fix, 9);
    for (int i = 0; i < 3; ++i) {
        OnNewData(app);
        EXPECT_EQ(app.currentTaskPoint, 4) << "held, cycle " << i + 1;
    }
    OnNewData(app);
    EXPECT_EQ(app.currentTaskPoint, 8);
    EXPECT_EQ(app.previousTaskPoint, 4);
    EXPECT_EQ(seen.glideToFinishOff, 1);

    // 101 is above the count of 100.
    Fix(FixStatus::Fix, 101);
    OnNewData(app);
    EXPECT_EQ(app.currentTaskPoint, 8) << "a number beyond the database is no waypoint of ours";

    // With 99 against our 100 the lists differ, so even the valid number 3 is not followed.
    app.instrument.loggerWaypointCount = 99;
    Fix(FixStatus::Fix, 3);
    OnNewData(app);
    EXPECT_EQ(app.currentTaskPoint, 8) << "the instrument holds another waypoint list";
}

TEST_F(NewDataCycleTest, HandsTheFixOn) {
    Fix(FixStatus::Fix3d);
    EditFlightData(app.link, [](FlightData& d) {
        // The last three fields give the time of day: 10*3600 + 20*60 + 30 = 37230 seconds.
        d.utc = UtcStamp{26, 12, 13, 10, 20, 30};
        d.pressureAltitude = 900;
        d.loggerRecording = true;
    });
    // The PDA recorder is on, so the fix is handed to RecordFix.
    app.pdaRecorderOn = true;
    seen.panLatitude = 0.5f;  // the map is panned half a degree north
    OnNewData(app);
    EXPECT_EQ(app.latitude, 48.5f);
    // The track is truncated: 123.8 gives 123.
    EXPECT_EQ(app.trackDegrees, 123);
    EXPECT_TRUE(app.loggerRecording);
    EXPECT_EQ(app.fixStatus, FixStatus::Fix3d);
    // The background gets the fix as it is; the map frame and the glider get the panned centre at
    // 49.0.
    ASSERT_EQ(seen.positions.size(), 1u);
    EXPECT_EQ(seen.positions[0].longitude, 7.25f);
    ASSERT_EQ(seen.frames.size(), 1u);
    EXPECT_EQ(seen.frames[0].mapLatitude, 49.0f);
    EXPECT_EQ(seen.glider.latitude, 49.0f);
    ASSERT_EQ(seen.fixes.size(), 1u);
    EXPECT_EQ(seen.fixes[0].secondsOfDay, 10 * 3600 + 20 * 60 + 30);
    EXPECT_EQ(seen.fixes[0].altitude, 900);
    // One repaint request for this cycle, which is not simulated.
    EXPECT_EQ(seen.invalidations, 1);

    // Simulating with NoData still records the fix as a fix.
    app.simulating = true;
    Fix(FixStatus::NoData);
    OnNewData(app);
    EXPECT_EQ(seen.fixes.back().fixStatus, FixStatus::Fix) << "simulated fixes are recorded as fixes";
}

TEST_F(NewDataCycleTest, GlideInputsFollowTheWindInForceAndTotalEnergy) {
    enum class Source { Gps, Instrument, Simulator };
    struct Case {
        Source source;
        bool manualWind, totalEnergy;
        double windSpeed;
        int windDirection;
        double energySpeed;
        const char* legend;
    } cases[] = {
        {Source::Gps, false, true, 0, 0, 31.5, "GPS: the estimated wind (none yet); the airspeed last read"},
        {Source::Instrument, false, true, 4.5, 250, 31.5, "the instrument's wind and true airspeed"},
        {Source::Instrument, false, false, 4.5, 250, 0, "\"Total Energy FG\" off"},
        {Source::Instrument, true, true, 7, 40, 31.5, "the manual wind wins"},
        {Source::Simulator, false, true, 4.5, 250, 150 / kKnotsPerMetrePerSecond, "simulator: its 150 knots in m/s"},
    };
    // Each case has its own state and recorder. The mcCready of 1.5 stays as set because exchange
    // is off. The manual wind of 7 at 40 is switched on only where the case asks. The instrument
    // values are fresh only in the instrument cases.
    for (const Case& c : cases) {
        Collaborators s;
        AppState a;
        a.initialising = false;
        a.collaborators = {&s, &s, &s, &s, &s};
        a.mcCready = 1.5;
        a.settings.exchangeMacCready = false;
        a.settings.TEfinalglide = c.totalEnergy;
        a.manualWind = {7, 40, c.manualWind};
        a.simulating = c.source == Source::Simulator;
        a.link.valuesCurrent.store(c.source == Source::Instrument);
        EditFlightData(a.link, [](FlightData& d) {
            d.instrument.windSpeed = 4.5f;
            d.instrument.windDirection = 250;
            d.instrument.trueAirspeed = 31.5f;
            d.instrument.instrumentAltitude = 2200;
        });
        OnNewData(a);
        ASSERT_EQ(s.glideInputs.size(), 1u) << c.legend;
        const GlideInputs& in = s.glideInputs[0];
        // In the instrument cases the altitude comes from 2200, that is 1200 m; the inputs carry
        // whatever altitude the state now holds.
        EXPECT_FLOAT_EQ(in.altitude, a.altitude) << c.legend;
        EXPECT_DOUBLE_EQ(in.windSpeed, c.windSpeed) << c.legend;
        EXPECT_EQ(in.windDirection, c.windDirection) << c.legend;
        // With TEfinalglide off the energy speed is 0; the simulator gives its 150 knots divided
        // by kKnotsPerMetrePerSecond.
        EXPECT_DOUBLE_EQ(in.energySpeed, c.energySpeed) << c.legend;
        EXPECT_DOUBLE_EQ(in.mcCready, 1.5) << c.legend;
    }
}

TEST_F(NewDataCycleTest, StoredPolarSettingsReachThePolarAndBallastOrBugsRecomputeIt) {
    settings::Settings stored;
    stored.Liters = 100;
    stored.EmptyWeight = 375;
    stored.BestGlide = 45;
    stored.VBestGlide = 25;
    stored.V2 = 50;
    stored.HeightMargin = 200;
    stored.DiffAlt = false;
    // Applying the stored settings fills the background's arrival inputs and hands over the first
    // polar at once.
    ApplyGlideSettings(app, stored);
    EXPECT_EQ(app.background.Inputs().arrival.heightMargin, 200);
    EXPECT_EQ(app.background.Inputs().arrival.differential, nav::DifferentialAlt::Off);
    ASSERT_EQ(seen.polars.size(), 1u);

    // The same five stored values go through a fresh polar, so the expectation is the polar
    // computation itself.
    const auto expected = [](double bugs, double ballast) {
        nav::GlidePolar p;
        p.LoadPolarSettings({100, 375, 45, 25, 50});
        return *p.ComputePolar(bugs, ballast);
    };
    EXPECT_DOUBLE_EQ(seen.polars[0].LoadedBestGlideSpeed(), expected(0, 0)) << "bugs 0 at start count as 70";

    // A GPS-NAV reports 5 tenths of ballast and 90 % bugs: one recomputation.
    Instrument(LinkMode::GpsNav, 0, 5, 90);
    OnNewData(app);
    OnNewData(app);
    ASSERT_EQ(seen.polars.size(), 2u);
    EXPECT_DOUBLE_EQ(seen.polars[1].LoadedBestGlideSpeed(), expected(90, 0.5));
    // Bugs of 90 scale the best glide: 45 * 0.9 = 40.5.
    EXPECT_DOUBLE_EQ(seen.polars[1].EffectiveLd(), 45 * 0.9);

    // The ballast page empties the tanks (the instrument holds off).
    app.ballast = 0;
    // The hold-off of 3 keeps the instrument's 0.5 out, so the new ballast of 0 recomputes the
    // polar with bugs still at 90.
    app.instrumentHoldBallast = 3;
    OnNewData(app);
    ASSERT_EQ(seen.polars.size(), 3u);
    EXPECT_DOUBLE_EQ(seen.polars[2].LoadedBestGlideSpeed(), expected(90, 0));

    // The polar dialog changed the settings held by the application.
    app.polarSettings.bestLd = 50;
    // A changed polarSettings field alone starts a recomputation: 50 * 0.9 = 45.
    OnNewData(app);
    ASSERT_EQ(seen.polars.size(), 4u);
    EXPECT_DOUBLE_EQ(seen.polars[3].EffectiveLd(), 50 * 0.9);
}

TEST_F(NewDataCycleTest, BestGlideSpeedEqualToV2KeepsTheLastValidPolar) {
    settings::Settings stored;
    ApplyGlideSettings(app, stored);
    ASSERT_EQ(seen.polars.size(), 1u);
    // The coefficient before the stored settings are changed below.
    const double a = app.polar.A();

    // A best-glide speed equal to V2 (120 km/h in m/s) leaves ComputePolar without a polar, so
    // none is handed on and A stays as it was.
    stored.VBestGlide = stored.V2 = 120 / 3.6;
    ApplyGlideSettings(app, stored);
    Instrument(LinkMode::GpsNav, 0, 5, 90);
    OnNewData(app);
    EXPECT_EQ(seen.polars.size(), 1u) << "no polar to hand over";
    EXPECT_EQ(app.polar.A(), a);
    EXPECT_GT(app.polar.LoadedBestGlideSpeed(), 0);
    // The glide inputs are still handed on, with the earlier polar kept.
    ASSERT_EQ(seen.glideInputs.size(), 1u) << "the cycle goes on with the last valid polar";
}
