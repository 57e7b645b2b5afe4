#pragma once
// Two low-priority workers keep the waypoints' navigation values fresh
// without slowing the user-interface thread: the reachability thread works
// out the arrival margin of landable waypoints and airports within 200 km,
// the distances thread refreshes the distance of the far ones. Both work in
// small round-robin batches so each wake-up is short.
//
// The inputs (position, glide inputs, polar) are copied whole under a short
// lock at the start of a batch; the results are the waypoints' relaxed
// atomic fields, which the screens and the map read at any time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "data/WaypointDb.h"
#include "nav/FinalGlide.h"
#include "nav/GlidePolar.h"
#include "platform/Event.h"
#include "platform/Thread.h"

// Near waypoints are evaluated for reachability, far ones only have their
// distance refreshed.
inline constexpr float kReachabilityRange = 200000;  // metres
inline constexpr int kReachabilityBatch = 10;        // evaluations per batch
inline constexpr int kDistancesBatch = 4;            // waypoints visited per batch

// Everything one batch works from, copied whole.
struct BackgroundInputs {
    float latitude = 0, longitude = 0;  // degrees
    nav::GlidePolar polar;
    nav::ArrivalInputs arrival;          // altitude, wind, energy speed, McCready, margin
};

// One batch from `cursor`; answers the next cursor (0 after the end).
// Reachability: up to 10 near landable waypoints or airports get their
// distance, bearing and arrival margin; the others are skipped without
// counting. Distances: 4 waypoints are visited, the far ones get a fresh
// distance (their bearing is left alone).
int RunReachabilityBatch(WaypointDb& db, int cursor, const BackgroundInputs& in);
int RunDistancesBatch(WaypointDb& db, int cursor, float latitude, float longitude);
// Distance and bearing of every waypoint from the position.
void RefreshAllDistances(WaypointDb& db, float latitude, float longitude);

class BackgroundComputations {
public:
    BackgroundComputations() = default;
    ~BackgroundComputations();  // stops and joins the threads
    BackgroundComputations(const BackgroundComputations&) = delete;
    BackgroundComputations& operator=(const BackgroundComputations&) = delete;

    // Every new-data cycle, and once at start-up with the home position:
    // stores it and wakes the distances thread.
    void SetPosition(float latitude, float longitude);
    // From the final-glide display each time it is drawn: stores the inputs
    // and wakes the reachability thread.
    void SetGlideInputs(float altitude, double windSpeed, int windDirection, double energySpeed, double mcCready);
    // Both at once, as the new-data cycle hands them over: one lock, both
    // threads woken.
    void SetFix(float latitude, float longitude, float altitude, double windSpeed, int windDirection,
                double energySpeed, double mcCready);
    // The polar the final-glide display computed last, and the arrival
    // settings ("Finish Height", "Differential Alt."); neither wakes a thread.
    void SetPolar(const nav::GlidePolar& polar);
    void SetArrivalSettings(double heightMargin, nav::DifferentialAlt differential);

    // Once, after the data files are loaded: distances and bearings of every
    // waypoint from the stored position, then the two threads at below-normal
    // priority. The database must outlive this object. False when a thread
    // could not be created (its text is kept in StartError, never shown).
    [[nodiscard]] bool StartBackgroundThreads(WaypointDb& db);
    // Ends and joins both threads (program end; the destructor does it too).
    void StopBackgroundThreads();

    // Held while the waypoint database is reloaded, so no batch reads it
    // half-written. The threads keep running.
    [[nodiscard]] std::unique_lock<std::mutex> HoldBatches() { return std::unique_lock(batchMutex_); }

    BackgroundInputs Inputs() const;
    int ReachabilityCursor() const { return reachabilityCursor_.load(std::memory_order_relaxed); }
    int DistancesCursor() const { return distancesCursor_.load(std::memory_order_relaxed); }

    // Batches finished by each thread, and a wait until at least `count` of
    // them have (false when `timeoutMs` of program time passed first).
    int64_t ReachabilityBatches() const;
    int64_t DistancesBatches() const;
    [[nodiscard]] bool WaitForReachabilityBatches(int64_t count, int64_t timeoutMs);
    [[nodiscard]] bool WaitForDistancesBatches(int64_t count, int64_t timeoutMs);

    struct StartError {
        std::string text;   // "Error # %d"
        std::string title;  // which thread
    };
    StartError LastStartError() const;

private:
    void ReachabilityLoop();
    void DistancesLoop();
    void CountBatch(int64_t& counter);
    [[nodiscard]] bool WaitForBatches(const int64_t& counter, int64_t count, int64_t timeoutMs);

    mutable std::mutex inputsMutex_;
    BackgroundInputs inputs_;

    WaypointDb* db_ = nullptr;  // set before the threads start
    std::mutex batchMutex_;
    std::atomic<int> reachabilityCursor_{0};
    std::atomic<int> distancesCursor_{0};

    platform::AutoResetEvent positionEvent_;  // wakes the distances thread
    platform::AutoResetEvent settingsEvent_;  // wakes the reachability thread
    std::atomic<bool> stopping_{false};

    mutable std::mutex countMutex_;
    std::condition_variable countChanged_;
    int64_t reachabilityBatches_ = 0;
    int64_t distancesBatches_ = 0;

    mutable std::mutex errorMutex_;
    StartError startError_;

    platform::Thread reachabilityThread_;
    platform::Thread distancesThread_;
};
