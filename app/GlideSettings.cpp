/*
 * Copies the stored polar and arrival settings into the application state and keeps the polar in
 * step with bugs and ballast. Each new polar goes to the background computations through the
 * cycle's collaborators. PrepareGlideInputs runs once per fix: it recomputes the polar only after
 * a change, then picks the wind and the energy speed.
 */
#include "app/GlideSettings.h"

#include "app/AppState.h"
#include "app/Shell.h"
#include "settings/Settings.h"

void ApplyGlideSettings(Shell& shell) { ApplyGlideSettings(shell.app, shell.settings); }

void ApplyGlideSettings(AppState& app, const settings::Settings& s) {
    app.polarSettings = {s.Liters, s.EmptyWeight, s.BestGlide, s.VBestGlide, s.V2};
    (void)RecomputePolar(app);
    app.background.SetArrivalSettings(s.HeightMargin, s.DiffAlt ? nav::DifferentialAlt::On : nav::DifferentialAlt::Off);
}

bool RecomputePolar(AppState& app) {
    app.polar.LoadPolarSettings(app.polarSettings);
    // Recorded even when the computation fails, so PrepareGlideInputs does not see the same bugs
    // and ballast as changed on the next fix.
    app.polarBugs = app.bugs;
    app.polarBallast = app.ballast;
    if (!app.polar.ComputePolar(app.bugs, app.ballast)) return false;
    app.collaborators.background->SetPolar(app.polar);
    return true;
}

GlideInputs CurrentGlideInputs(const AppState& app, const FlightData& fix) {
    GlideInputs in;
    in.altitude = app.altitude;
    in.mcCready = app.mcCready;
    if (app.manualWind.on) {
        in.windSpeed = app.manualWind.speed;
        in.windDirection = app.manualWind.direction;
    } else if (app.instrumentInUse || app.simulating) {
        in.windSpeed = fix.instrument.windSpeed;
        in.windDirection = fix.instrument.windDirection;
    } else {
        const nav::WindEstimate wind = app.wind.Estimate();
        in.windSpeed = wind.speed;
        in.windDirection = wind.direction;
    }
    if (app.settings.TEfinalglide) {
        // The simulator's speed is in knots; the instrument's airspeed and
        // the glide computation are in metres per second.
        in.energySpeed = app.simulating ? app.simSpeed / kKnotsPerMetrePerSecond : fix.instrument.trueAirspeed;
    }
    return in;
}

GlideInputs PrepareGlideInputs(AppState& app, const FlightData& fix) {
    // polarBugs and polarBallast start at -1, so the first fix, with bugs and ballast of 0 or
    // more, always computes the polar.
    if (app.bugs != app.polarBugs || app.ballast != app.polarBallast || app.polar.Settings() != app.polarSettings) {
        (void)RecomputePolar(app);
    }
    return CurrentGlideInputs(app, fix);
}
