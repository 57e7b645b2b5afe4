/*
 * Refreshes the waypoints' distance, bearing and arrival margin in round-robin batches, and runs
 * those batches on two worker threads woken by events. The setters copy new inputs under
 * inputsMutex_ and then set positionEvent_, settingsEvent_ or both. Each wake runs one batch from
 * the stored cursor under batchMutex_, stores the next cursor and bumps a counter that the WaitFor
 * methods can block on. StartBackgroundThreads refreshes every waypoint once before it starts the
 * threads. StopBackgroundThreads raises stopping_ and sets both events so that each loop returns,
 * then joins both threads.
 */
#include "data/BackgroundComputations.h"

#include <algorithm>
#include <cstdio>

#include "nav/Geodesy.h"
#include "platform/Clock.h"

namespace {

// A count written by a loader that ran past the array never walks off it.
int WaypointCount(const WaypointDb& db) { return std::clamp(db.count, 0, WaypointDb::kCapacity); }

// This goes by the distance already stored, so a far waypoint only becomes reachable after a
// distances batch brings its distance under the range.
bool Reachable(const Waypoint& w) { return w.distance.load() < kReachabilityRange && (w.landable || w.airport); }

}  // namespace

int RunReachabilityBatch(WaypointDb& db, int cursor, const BackgroundInputs& in) {
    const int count = WaypointCount(db);
    // Skipped waypoints move the end of the batch on, so a batch always
    // holds up to ten evaluations.
    int end = cursor + kReachabilityBatch;
    int i = cursor;
    // With cursor 0 and waypoints 0 to 2 not reachable, end grows to 13 and waypoints 3 to 12 are
    // evaluated.
    for (; i < end && i < count; ++i) {
        Waypoint& w = db.waypoints[static_cast<size_t>(i)];
        if (!Reachable(w)) {
            ++end;
            continue;
        }
        const nav::DistanceBearing db1 = nav::GreatCircle(in.latitude, in.longitude, w.latitude, w.longitude);
        w.distance = db1.distance;
        w.bearing = db1.bearing;
        w.arrivalMargin = nav::WaypointArrival(in.polar, db1.distance, db1.bearing, w.elevation, in.arrival);
    }
    // The next unvisited index, or 0 to wrap around; a cursor already at or past count also
    // returns 0.
    return i >= count ? 0 : i;
}

int RunDistancesBatch(WaypointDb& db, int cursor, float latitude, float longitude) {
    const int count = WaypointCount(db);
    int i = cursor;
    while (i < count) {
        Waypoint& w = db.waypoints[static_cast<size_t>(i)];
        // Near waypoints are left alone here; the reachability batch refreshes their distance
        // along with their margin.
        if (w.distance.load() >= kReachabilityRange) {
            w.distance = nav::GreatCircleDistance(latitude, longitude, w.latitude, w.longitude);
        }
        ++i;
        // With cursor 8, waypoints 8 to 11 are visited and 12 is returned, or 0 if 12 reaches
        // count.
        if (i >= cursor + kDistancesBatch) break;
    }
    return i >= count ? 0 : i;
}

void RefreshAllDistances(WaypointDb& db, float latitude, float longitude) {
    const int count = WaypointCount(db);
    for (int i = 0; i < count; ++i) {
        Waypoint& w = db.waypoints[static_cast<size_t>(i)];
        const nav::DistanceBearing db1 = nav::GreatCircle(latitude, longitude, w.latitude, w.longitude);
        w.distance = db1.distance;
        w.bearing = db1.bearing;
    }
}

BackgroundComputations::~BackgroundComputations() { StopBackgroundThreads(); }

void BackgroundComputations::StopBackgroundThreads() {
    // stopping_ is raised before the events are set, so a loop woken by them sees it and returns
    // instead of running a batch.
    stopping_.store(true);
    positionEvent_.Set();
    settingsEvent_.Set();
    // Joinable skips a thread that was never started or failed to start.
    if (reachabilityThread_.Joinable()) reachabilityThread_.Join();
    if (distancesThread_.Joinable()) distancesThread_.Join();
}

void BackgroundComputations::SetPosition(float latitude, float longitude) {
    {
        std::lock_guard lock(inputsMutex_);
        inputs_.latitude = latitude;
        inputs_.longitude = longitude;
    }
    // The event is set after the lock is released, so the woken thread can take the lock at once.
    positionEvent_.Set();
}

namespace {

void StoreGlideInputs(nav::ArrivalInputs& a, float altitude, double windSpeed, int windDirection, double energySpeed,
                      double mcCready) {
    a.altitude = altitude;
    a.glide.windSpeed = windSpeed;
    a.glide.windDirection = windDirection;
    a.glide.energySpeed = energySpeed;
    a.glide.mcCready = mcCready;
}

}  // namespace

void BackgroundComputations::SetGlideInputs(float altitude, double windSpeed, int windDirection, double energySpeed,
                                            double mcCready) {
    {
        std::lock_guard lock(inputsMutex_);
        StoreGlideInputs(inputs_.arrival, altitude, windSpeed, windDirection, energySpeed, mcCready);
    }
    settingsEvent_.Set();
}

void BackgroundComputations::SetFix(float latitude, float longitude, float altitude, double windSpeed,
                                    int windDirection, double energySpeed, double mcCready) {
    {
        std::lock_guard lock(inputsMutex_);
        inputs_.latitude = latitude;
        inputs_.longitude = longitude;
        StoreGlideInputs(inputs_.arrival, altitude, windSpeed, windDirection, energySpeed, mcCready);
    }
    positionEvent_.Set();
    settingsEvent_.Set();
}

// Neither this nor SetArrivalSettings wakes a thread; the new values are used from the next batch
// onwards.
void BackgroundComputations::SetPolar(const nav::GlidePolar& polar) {
    std::lock_guard lock(inputsMutex_);
    inputs_.polar = polar;
}

void BackgroundComputations::SetArrivalSettings(double heightMargin, nav::DifferentialAlt differential) {
    std::lock_guard lock(inputsMutex_);
    inputs_.arrival.heightMargin = heightMargin;
    inputs_.arrival.differential = differential;
}

BackgroundInputs BackgroundComputations::Inputs() const {
    std::lock_guard lock(inputsMutex_);
    // A copy, so a batch works from it without holding inputsMutex_.
    return inputs_;
}

bool BackgroundComputations::StartBackgroundThreads(WaypointDb& db) {
    // A second call returns true and ignores its database argument; db_ keeps the first.
    if (db_) return true;  // the threads run for the life of the object
    db_ = &db;
    const BackgroundInputs in = Inputs();
    {
        // The same lock as the batches and HoldBatches, so a reload holding it cannot overlap this
        // refresh.
        std::lock_guard lock(batchMutex_);
        RefreshAllDistances(db, in.latitude, in.longitude);
    }
    const auto failed = [this](const char* title) {
        std::lock_guard lock(errorMutex_);
        // The platform gives no error number; 0 stands for "unknown".
        char text[32];
        std::snprintf(text, sizeof text, "Error # %d", 0);
        // When both threads fail, the second failure overwrites the first.
        startError_ = {text, title};
    };
    bool ok = true;
    if (!reachabilityThread_.Start([this] { ReachabilityLoop(); }, platform::ThreadPriority::BelowNormal,
                                   "reachability")) {
        failed("Makeable thread creation error");
        ok = false;
    }
    if (!distancesThread_.Start([this] { DistancesLoop(); }, platform::ThreadPriority::BelowNormal, "distances")) {
        failed("Distances creation thread error");
        ok = false;
    }
    // False when either start failed; the other thread may still be running.
    return ok;
}

void BackgroundComputations::ReachabilityLoop() {
    for (;;) {
        settingsEvent_.Wait();
        // Checked after each wake, because StopBackgroundThreads sets this event only to wake the
        // thread.
        if (stopping_.load()) return;
        const BackgroundInputs in = Inputs();
        {
            std::lock_guard lock(batchMutex_);
            // Cursor read and store both happen under batchMutex_ on this thread alone, so no
            // batch starts from a stale cursor.
            reachabilityCursor_.store(RunReachabilityBatch(*db_, ReachabilityCursor(), in));
        }
        CountBatch(reachabilityBatches_);
    }
}

void BackgroundComputations::DistancesLoop() {
    for (;;) {
        positionEvent_.Wait();
        if (stopping_.load()) return;
        float latitude, longitude;
        {
            // Only the position is copied, not the whole inputs.
            std::lock_guard lock(inputsMutex_);
            latitude = inputs_.latitude;
            longitude = inputs_.longitude;
        }
        {
            std::lock_guard lock(batchMutex_);
            distancesCursor_.store(RunDistancesBatch(*db_, DistancesCursor(), latitude, longitude));
        }
        CountBatch(distancesBatches_);
    }
}

void BackgroundComputations::CountBatch(int64_t& counter) {
    {
        std::lock_guard lock(countMutex_);
        ++counter;
    }
    // Notified after the lock is released; each waiter re-checks its own counter against its
    // count.
    countChanged_.notify_all();
}

int64_t BackgroundComputations::ReachabilityBatches() const {
    std::lock_guard lock(countMutex_);
    return reachabilityBatches_;
}

int64_t BackgroundComputations::DistancesBatches() const {
    std::lock_guard lock(countMutex_);
    return distancesBatches_;
}

bool BackgroundComputations::WaitForBatches(const int64_t& counter, int64_t count, int64_t timeoutMs) {
    std::unique_lock lock(countMutex_);
    const int64_t deadline = platform::MonotonicMs() + timeoutMs;
    // The predicate reads the member through the reference under countMutex_, so it sees every
    // increment; it returns false only if the deadline passes with the counter still below count.
    return platform::ProgramClock().WaitUntil(countChanged_, lock, deadline, [&] { return counter >= count; });
}

bool BackgroundComputations::WaitForReachabilityBatches(int64_t count, int64_t timeoutMs) {
    return WaitForBatches(reachabilityBatches_, count, timeoutMs);
}

bool BackgroundComputations::WaitForDistancesBatches(int64_t count, int64_t timeoutMs) {
    return WaitForBatches(distancesBatches_, count, timeoutMs);
}

BackgroundComputations::StartError BackgroundComputations::LastStartError() const {
    std::lock_guard lock(errorMutex_);
    // A copy taken under errorMutex_; its strings stay empty until a thread fails to start.
    return startError_;
}
