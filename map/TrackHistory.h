#pragma once
// The track history: a ring of up to 5000 positions recorded by the map
// thread, one per frame while the logger records. The tracks dialog changes
// its length from the user-interface thread, so both sides take the ring's
// short lock.
#include <array>
#include <mutex>

struct TrackHistory {
    static constexpr int kCapacity = 5000;
    std::array<float, kCapacity> trailLat{};
    std::array<float, kCapacity> trailLon{};
    int trailPos = 0;           // index of the newest point; the first goes to 1
    bool trailWrapped = false;  // every entry is valid once set
    int oldLength = 0;          // the length of the last change
    mutable std::mutex mutex;
};

inline constexpr int kEraseTracksCode = 37;  // "Erase Tracks"

// The configured length clamped to the ring (at least 1).
int TrailLength(int configured);

// Stores one point (caller holds the lock).
void RecordTrailPoint(TrackHistory& trail, int length, float lat, float lon);

// The valid entries in index order: all `length` once wrapped, else 1 to
// trailPos. Calls visit(lat, lon); the caller holds the lock.
template <typename Visit>
void ForEachTrailPoint(const TrackHistory& trail, int length, Visit&& visit) {
    const int n = TrailLength(length);
    const int first = trail.trailWrapped ? 0 : 1;
    const int last = trail.trailWrapped ? n - 1 : trail.trailPos;
    for (int i = first; i <= last; ++i) visit(trail.trailLat[i], trail.trailLon[i]);
}

// A change made in the tracks dialog: code 37 empties the ring; otherwise a
// longer ring keeps the wrapped points, a shorter one below trailPos starts
// empty. Takes the lock.
void TrailReset(TrackHistory& trail, int code, int newLength);
