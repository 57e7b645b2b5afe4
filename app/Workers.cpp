/*
 * Stops, in turn, the simulator (waiting up to 4 s), the instrument port, the map thread and the
 * background threads.
 */
#include "app/Workers.h"

#include "app/Shell.h"
#include "map/MapThread.h"

namespace {
constexpr int64_t kStopWaitMs = 4000;
}  // namespace

void StopWorkers(Shell& shell) {
    (void)shell.simulator.StopAndWait(kStopWaitMs);
    shell.app.instrument.Close();
    StopMapThread(shell.map);
    shell.mapThreadStarted = false;
    shell.app.background.StopBackgroundThreads();
}
