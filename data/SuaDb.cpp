#include "data/SuaDb.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "data/WaypointDb.h"
#include "nav/Conversions.h"
#include "platform/Prompt.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads at most `maxDigits` digits from `text`; `digits` tells how many.
int64_t ReadDigits(const char* text, int maxDigits, int& digits) {
    int64_t value = 0;
    digits = 0;
    while (digits < maxDigits && IsDigit(text[digits])) value = value * 10 + (text[digits++] - '0');
    return value;
}

int32_t ClampFeet(int64_t feet) { return static_cast<int32_t>(std::min<int64_t>(feet, INT32_MAX)); }

// A flight level of up to 18 digits, in feet, without overflowing.
int32_t FlightLevelFeet(int64_t level) { return ClampFeet(std::min<int64_t>(level, INT32_MAX) * 100); }

}  // namespace

void SuaDb::Clear() {
    areas.Wipe();
    count = 0;
}

void ResetArea(SuaArea& area) {
    // A field added to SuaArea must be reset here too (the size is that of
    // the 64-bit builds).
    static_assert(sizeof(void*) != 8 || sizeof(SuaArea) == 6704, "ResetArea must reset every field of SuaArea");
    std::memset(area.name, 0, sizeof area.name);
    std::memset(area.topsText, 0, sizeof area.topsText);
    std::memset(area.baseText, 0, sizeof area.baseText);
    std::memset(area.classText, 0, sizeof area.classText);
    area.pointCount = 0;
    std::fill(std::begin(area.lat), std::end(area.lat), 0.0f);
    std::fill(std::begin(area.lon), std::end(area.lon), 0.0f);
    std::fill(std::begin(area.box), std::end(area.box), 0.0f);
    area.active = false;
    area.closed = false;
    area.shutOff = false;
    area.shutOffTime = platform::DateTime{};
    for (auto& side : area.pixelBox) side = 0;
    area.pixelCount = 0;
    area.drawn = false;
    area.floor = 0;
    area.floorIsFlightLevel = false;
    area.floorFromReader = false;
    area.silenced = false;
}

namespace {
constexpr size_t kPrepareBatch = 16;  // areas, about 100 KiB
}  // namespace

SuaArea& StartNewArea(SuaDb& sua, int index) {
    const auto i = static_cast<size_t>(index);
    const bool untouched = sua.areas.Untouched(i);
    SuaArea& area = sua.areas[i];
    if (untouched) {
        // Readers fill areas one after the other: their pages are brought
        // in a batch at a time, which costs about half as much as faulting
        // each page in. At most a batch more than is filled becomes resident.
        if (i % kPrepareBatch == 0) sua.areas.Prepare(i, kPrepareBatch);
        area.shutOffTime = platform::DateTime{};  // the one field whose empty state is not zeros
    } else {
        ResetArea(area);
    }
    return area;
}

bool RefuseTooManyPoints() {
    platform::ShowPrompt("SUA has more than 400 points.", "Error, too many points");
    return false;
}

// Base texts seen: "SFC", "GND", "FL65", "95" (a flight level), "2500ALT",
// "600M MSL", "1000AGL" (above ground: counted as the ground, so always shown).
int ParseFloor(SuaArea& area) {
    if (area.floorFromReader) return area.floor;
    const char* text = area.baseText;
    area.floor = 0;
    area.floorIsFlightLevel = false;
    if (IsDigit(text[0])) {
        int k = 0;
        int64_t value = ReadDigits(text, 18, k);
        const char* rest = text + k;
        if ((rest[0] == 'F' && rest[1] == 'L') || k < 3) {
            area.floor = FlightLevelFeet(value);
            area.floorIsFlightLevel = true;
            return area.floor;
        }
        if (rest[0] != '\0' && rest[1] == ' ') rest += 2;  // a unit letter and a space
        bool accepted = rest[0] == '\0' || std::strncmp(rest, "AL", 2) == 0 || std::strncmp(rest, "MS", 2) == 0 ||
                        std::strncmp(rest, "AM", 2) == 0;
        if (!accepted) return area.floor;
        bool metres = rest - text >= 2 && rest[-2] == 'M';
        area.floor = metres ? ClampFeet(static_cast<int64_t>(static_cast<double>(value) * 3.28084)) : ClampFeet(value);
        return area.floor;
    }
    if (text[0] == '\0' || text[1] == '\0') return area.floor;
    int k = 0;
    int64_t value = ReadDigits(text + 2, 18, k);
    if (k == 0) return area.floor;  // the ground
    area.floor = FlightLevelFeet(value);
    area.floorIsFlightLevel = true;
    return area.floor;
}

int IgnoreAboveLimitFeet(double metres, MetresRounding rounding) {
    int whole = rounding == MetresRounding::Truncate ? static_cast<int>(metres) : nav::RoundHalf(metres);
    return nav::RoundHalf(whole * 3.28084);
}

void FilterByFloor(SuaDb& sua, const WaypointDb& waypoints, int limitFeet) {
    for (int i = 0; i < sua.count; ++i) {
        SuaArea& area = sua.areas[i];
        int floor = ParseFloor(area);
        area.active = !(floor > limitFeet || limitFeet == 0);
    }
    ApplyWaypointBoxFilter(sua, waypoints);
}

void ApplyWaypointBoxFilter(SuaDb& sua, const WaypointDb& waypoints) {
    if (waypoints.count <= 0) return;
    const DataExtents& e = waypoints.extents;
    for (int i = 0; i < sua.count; ++i) {
        SuaArea& area = sua.areas[i];
        bool outside = area.box[0] < e.waypointMinLat || area.box[1] > e.waypointMaxLat ||
                       area.box[2] < e.waypointMinLon || area.box[3] > e.waypointMaxLon;
        if (outside) area.active = false;
    }
}

void UpdateClosedFlags(SuaDb& sua) {
    for (int i = 0; i < sua.count; ++i) {
        SuaArea& area = sua.areas[i];
        int last = area.pointCount - 1;
        area.closed = last >= 0 && area.lat[0] == area.lat[last] && area.lon[0] == area.lon[last];
    }
}

namespace {

// The box as the points are taken one after the other: on a tie the earlier
// point stays, and a first point that is not a number stays.
void BoxPointByPoint(const SuaArea& area, float (&box)[4]) {
    float maxLat = area.lat[0], minLat = area.lat[0], maxLon = area.lon[0], minLon = area.lon[0];
    for (int p = 1; p < area.pointCount; ++p) {
        maxLat = std::max(maxLat, area.lat[p]);
        minLat = std::min(minLat, area.lat[p]);
        maxLon = std::max(maxLon, area.lon[p]);
        minLon = std::min(minLon, area.lon[p]);
    }
    box[0] = maxLat;
    box[1] = minLat;
    box[2] = maxLon;
    box[3] = minLon;
}

#if defined(__SSE2__)
float Largest(__m128 v) {
    v = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtss_f32(_mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1))));
}
float Smallest(__m128 v) {
    v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtss_f32(_mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1))));
}
#endif

// The same box, four points at a time. Order matters to the one-by-one box
// only between equal values of different bits (0 and -0) and for values
// that are not numbers; then the points are taken one by one after all.
void BoxOf(const SuaArea& area, float (&box)[4]) {
#if defined(__SSE2__)
    const int n = area.pointCount;
    if (n >= 4) {
        __m128 maxLat = _mm_loadu_ps(area.lat), minLat = maxLat;
        __m128 maxLon = _mm_loadu_ps(area.lon), minLon = maxLon;
        __m128 odd = _mm_or_ps(_mm_cmpunord_ps(maxLat, maxLat), _mm_cmpunord_ps(maxLon, maxLon));
        // The last group overlaps the one before when n is not a multiple of 4.
        for (int p = 4; p < n; p += 4) {
            const int at = p + 4 <= n ? p : n - 4;
            const __m128 lat = _mm_loadu_ps(area.lat + at), lon = _mm_loadu_ps(area.lon + at);
            maxLat = _mm_max_ps(maxLat, lat);
            minLat = _mm_min_ps(minLat, lat);
            maxLon = _mm_max_ps(maxLon, lon);
            minLon = _mm_min_ps(minLon, lon);
            odd = _mm_or_ps(odd, _mm_or_ps(_mm_cmpunord_ps(lat, lat), _mm_cmpunord_ps(lon, lon)));
        }
        box[0] = Largest(maxLat);
        box[1] = Smallest(minLat);
        box[2] = Largest(maxLon);
        box[3] = Smallest(minLon);
        const bool zero = box[0] == 0 || box[1] == 0 || box[2] == 0 || box[3] == 0;
        if (_mm_movemask_ps(odd) == 0 && !zero) return;
    }
#endif
    BoxPointByPoint(area, box);
}

}  // namespace

void UpdateAreaBoxes(SuaDb& sua) {
    for (int i = 0; i < sua.count; ++i) {
        SuaArea& area = sua.areas[i];
        if (area.pointCount > 0) BoxOf(area, area.box);
    }
}
