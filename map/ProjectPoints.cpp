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
// count either way, the count moving on only past a new pixel.
struct Merger {
    platform::Point* out;
    PixelPoint* pixels;
    int count = 0;
    uint64_t last = 0;

    void Add(uint64_t word) {
        std::memcpy(static_cast<void*>(out + count), &word, sizeof word);
        pixels[count].xy = word;  // a Point's word is PixelPoint's packing
        count += static_cast<int>(word != last);
        last = word;
    }
};

#if defined(VANTORA_PROJECT_SSE2)
// Four points at once: x in double from the single-precision difference, y in
// single precision, as ProjectFlat computes them. `in` is all ones in the
// lanes whose pixels need no saturation: a value lies strictly within
// kFarPixel exactly when its truncation does, and one not a number or
// beyond the integer truncates to INT_MIN.
struct Four {
    __m128i xy01, xy23;
    bool inRange;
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
        const __m128i xs = _mm_unpacklo_epi64(_mm_cvttpd_epi32(x01), _mm_cvttpd_epi32(x23));
        const __m128i ys = _mm_cvttps_epi32(y);
        const __m128i low = _mm_set1_epi32(-kFarPixel), high = _mm_set1_epi32(kFarPixel);
        const __m128i in = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(xs, low), _mm_cmplt_epi32(xs, high)),
                                         _mm_and_si128(_mm_cmpgt_epi32(ys, low), _mm_cmplt_epi32(ys, high)));
        return {_mm_unpacklo_epi32(xs, ys), _mm_unpackhi_epi32(xs, ys), _mm_movemask_epi8(in) == 0xffff};
    }

private:
    __m128 centreLon_, centreLat_, latScale_, centreY_;
    __m128d lonScale_, centreX_;
};
#endif

}  // namespace

int ProjectMergedPoints(const MapScale& scale, const MapCentre& centre, const float* lat, const float* lon,
                        int count, platform::Point* out, PixelPoint* pixels) {
    if (count <= 0) return 0;
    Merger merger{out, pixels};
    merger.last = ~Word(ProjectFlat(scale, centre, lat[0], lon[0]));
    int i = 0;
#if defined(VANTORA_PROJECT_SSE2)
    const FourAtOnce project(scale, centre);
    for (; i + 4 <= count; i += 4) {
        const Four four = project.Project(lat + i, lon + i);
        if (!four.inRange) {
            for (int k = i; k < i + 4; ++k) merger.Add(Word(ProjectFlat(scale, centre, lat[k], lon[k])));
            continue;
        }
        merger.Add(static_cast<uint64_t>(_mm_cvtsi128_si64(four.xy01)));
        merger.Add(static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(four.xy01, four.xy01))));
        merger.Add(static_cast<uint64_t>(_mm_cvtsi128_si64(four.xy23)));
        merger.Add(static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(four.xy23, four.xy23))));
    }
#endif
    for (; i < count; ++i) merger.Add(Word(ProjectFlat(scale, centre, lat[i], lon[i])));
    return merger.count;
}
