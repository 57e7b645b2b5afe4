#include "map/ProjectPoints.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define VANTORA_PROJECT_SSE2 1
#endif

namespace {

// x in the low half, y in the high, as PixelPoint packs them.
static_assert(std::endian::native == std::endian::little);
uint64_t Word(const platform::Point& p) {
    uint64_t word;
    static_assert(sizeof word == sizeof p);
    std::memcpy(&word, &p, sizeof word);
    return word;
}

// Appends one pixel unless it equals the last one kept: written at the
// end either way, the end moving on only past a new pixel.
struct Merger {
    platform::Point* out;
    PixelPoint* pixels;
    platform::Point* const outStart = out;
    uint64_t last = 0;

    void Add(uint64_t word) {
        std::memcpy(static_cast<void*>(out), &word, sizeof word);
        pixels->xy = word;  // a Point's word is PixelPoint's packing
        // A branch rather than a flag added in: fewer instructions.
        if (word != last) ++out, ++pixels;
        last = word;
    }
    int Count() const { return static_cast<int>(out - outStart); }
    void Restart(platform::Point* start, PixelPoint* startPixels, uint64_t first) {
        out = start, pixels = startPixels, last = first;
    }
};

// Point by point with ProjectFlat: the tail of an outline, or all of one
// the four-at-a-time path cannot take.
void ProjectEach(const MapScale& scale, const MapCentre& centre, const float* lat, const float* lon, int from,
                 int count, Merger& merger, PixelExtent& extent) {
    for (int i = from; i < count; ++i) {
        const platform::Point p = ProjectFlat(scale, centre, lat[i], lon[i]);
        extent.Include(p);
        merger.Add(Word(p));
    }
}

#if defined(VANTORA_PROJECT_SSE2)
// Four points at once: x in double from the single-precision difference, y in
// single precision, as ProjectFlat computes them, before truncation.
struct Four {
    __m128d x01, x23;
    __m128 y;
};

class FourAtOnce {
public:
    // The factors are copied here once: stores of pixels could otherwise
    // alias the scale and centre, and the loop would reload them.
    FourAtOnce(const MapScale& scale, const MapCentre& centre)
        : centreLon_(_mm_set1_ps(centre.lon)), centreLat_(_mm_set1_ps(centre.lat)),
          latScale_(_mm_set1_ps(scale.latScale)), centreY_(_mm_set1_ps(static_cast<float>(centre.y))),
          lonScale_(_mm_set1_pd(scale.lonScale)), centreX_(_mm_set1_pd(centre.x)) {}

    Four Project(const float* lat, const float* lon) const {
        const __m128 dLon = _mm_sub_ps(_mm_loadu_ps(lon), centreLon_);
        const __m128d x01 = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(dLon), lonScale_), centreX_);
        const __m128d x23 = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(dLon, dLon)), lonScale_), centreX_);
        const __m128 dLat = _mm_sub_ps(centreLat_, _mm_loadu_ps(lat));
        const __m128 y = _mm_add_ps(_mm_mul_ps(dLat, latScale_), centreY_);
        return {x01, x23, y};
    }

private:
    __m128 centreLon_, centreLat_, latScale_, centreY_;
    __m128d lonScale_, centreX_;
};

// The smallest and largest values before truncation, and whether any was
// not a number. Truncation keeps order, so the extent of the pixels is that
// of the values truncated; and a value lies strictly within kFarPixel
// exactly when its truncation does, so when these lie within it no pixel
// needed saturation.
struct Bounds {
    __m128d minX = _mm_set1_pd(kFarPixel), maxX = _mm_set1_pd(-kFarPixel);
    __m128 minY = _mm_set1_ps(kFarPixel), maxY = _mm_set1_ps(-kFarPixel);
    // A value not a number, which the minimum and maximum can pass over,
    // makes these sums not numbers for good. (A sum too large to hold
    // would only send the outline the slow way.)
    __m128d sumX = _mm_setzero_pd();
    __m128 sumY = _mm_setzero_ps();

    void Add(const Four& f) {
        minX = _mm_min_pd(_mm_min_pd(minX, f.x01), f.x23);
        maxX = _mm_max_pd(_mm_max_pd(maxX, f.x01), f.x23);
        minY = _mm_min_ps(minY, f.y);
        maxY = _mm_max_ps(maxY, f.y);
        sumX = _mm_add_pd(_mm_add_pd(sumX, f.x01), f.x23);
        sumY = _mm_add_ps(sumY, f.y);
    }

    // False when a value needed saturation or was not a number.
    bool Extent(PixelExtent& e) const {
        const double lowX = _mm_cvtsd_f64(_mm_min_sd(minX, _mm_unpackhi_pd(minX, minX)));
        const double highX = _mm_cvtsd_f64(_mm_max_sd(maxX, _mm_unpackhi_pd(maxX, maxX)));
        const __m128 lowY2 = _mm_min_ps(minY, _mm_movehl_ps(minY, minY));
        const __m128 highY2 = _mm_max_ps(maxY, _mm_movehl_ps(maxY, maxY));
        const float lowY = _mm_cvtss_f32(_mm_min_ss(lowY2, _mm_shuffle_ps(lowY2, lowY2, 1)));
        const float highY = _mm_cvtss_f32(_mm_max_ss(highY2, _mm_shuffle_ps(highY2, highY2, 1)));
        const __m128 notNumber = _mm_or_ps(_mm_castpd_ps(_mm_cmpunord_pd(sumX, sumX)), _mm_cmpunord_ps(sumY, sumY));
        if (_mm_movemask_ps(notNumber) != 0 || !(lowX > -kFarPixel && highX < kFarPixel) ||
            !(lowY > -kFarPixel && highY < kFarPixel)) {
            return false;
        }
        e = {static_cast<int>(lowX), static_cast<int>(highX), static_cast<int>(lowY), static_cast<int>(highY)};
        return true;
    }
};

// Appends the four pixels, truncated.
void AddFour(Merger& merger, const Four& f) {
    const __m128i xs = _mm_unpacklo_epi64(_mm_cvttpd_epi32(f.x01), _mm_cvttpd_epi32(f.x23));
    const __m128i ys = _mm_cvttps_epi32(f.y);
    const __m128i xy01 = _mm_unpacklo_epi32(xs, ys), xy23 = _mm_unpackhi_epi32(xs, ys);
    merger.Add(static_cast<uint64_t>(_mm_cvtsi128_si64(xy01)));
    merger.Add(static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(xy01, xy01))));
    merger.Add(static_cast<uint64_t>(_mm_cvtsi128_si64(xy23)));
    merger.Add(static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(xy23, xy23))));
}

// The groups of four from the start, and their extent; false when one
// needed saturation or held a value not a number: the outline is then
// projected point by point.
bool ProjectFours(const MapScale& scale, const MapCentre& centre, const float* lat, const float* lon, int groups,
                  Merger& merger, PixelExtent& extent) {
    const FourAtOnce project(scale, centre);
    Four four = project.Project(lat, lon);
    // Anything but the first pixel: it is kept.
    const platform::Point first{_mm_cvttsd_si32(four.x01), _mm_cvttss_si32(four.y)};
    merger.last = ~Word(first);
    Bounds bounds;
    for (int g = 0;;) {
        bounds.Add(four);
        AddFour(merger, four);
        if (++g == groups) break;
        four = project.Project(lat + 4 * g, lon + 4 * g);
    }
    return bounds.Extent(extent);
}
#endif

}  // namespace

MergedPixels ProjectMergedOutline(const MapScale& scale, const MapCentre& centre, const float* lat,
                                  const float* lon, int count, platform::Point* out, PixelPoint* pixels) {
    if (count <= 0) return {};
    Merger merger{out, pixels};
#if defined(VANTORA_PROJECT_SSE2)
    const int groups = count / 4;
    PixelExtent fours;
    if (groups > 0 && ProjectFours(scale, centre, lat, lon, groups, merger, fours)) {
        ProjectEach(scale, centre, lat, lon, groups * 4, count, merger, fours);
        return {merger.Count(), fours};
    }
#endif
    const platform::Point first = ProjectFlat(scale, centre, lat[0], lon[0]);
    PixelExtent extent{first.x, first.x, first.y, first.y};
    merger.Restart(out, pixels, ~Word(first));
    ProjectEach(scale, centre, lat, lon, 0, count, merger, extent);
    return {merger.Count(), extent};
}
