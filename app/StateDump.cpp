/*
 * Renders the start-up and fix values as one JSON object for the script's dump, under the name
 * "state". Application fields are read directly, and the link's mode, listening and simulator
 * flags through load(). The link's own flight position is given beside the application's latitude
 * and longitude.
 */
#include "app/StateDump.h"

#include <cstdio>

#include "app/Shell.h"
#include "platform/Script.h"

std::string StateJson(Shell& shell) {
    const AppState& app = shell.app;
    const InstrumentLink& link = app.instrument;
    // The buffer holds the fourteen fields; snprintf cuts the text rather than overflowing.
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"initialising\":%s,\"simulating\":%s,\"fixStatus\":%d,\"latitude\":%.6f,\"longitude\":%.6f,"
                  "\"trackDegrees\":%d,\"altitude\":%.1f,\"mcCready\":%.3f,\"mode\":%d,\"listening\":%s,"
                  "\"enableLevel\":%d,\"simulatorRunning\":%s,\"flightLatitude\":%.6f,\"flightLongitude\":%.6f}",
                  app.initialising ? "true" : "false", app.simulating ? "true" : "false",
                  static_cast<int>(app.fixStatus), static_cast<double>(app.latitude),
                  static_cast<double>(app.longitude), app.trackDegrees, static_cast<double>(app.altitude),
                  app.mcCready, static_cast<int>(link.state.mode.load()), link.listening.load() ? "true" : "false",
                  app.enableLevel, link.simulatorRunning.load() ? "true" : "false",
                  static_cast<double>(link.Flight().latitude), static_cast<double>(link.Flight().longitude));
    return text;
}

void RegisterStateDump(Shell& shell) {
    // The shell is captured by reference, so each dump reads the current values.
    platform::RegisterDumpSection("state", [&shell] { return StateJson(shell); });
}
