#include "map/ProjectPoints.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void ProjectFlatPoints(const MapScale& scale, const MapCentre& centre, const float* lat, const float* lon, int count,
                       platform::Point* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 centreLon = _mm_set1_ps(centre.lon), centreLat = _mm_set1_ps(centre.lat);
    const __m128 latScale = _mm_set1_ps(scale.latScale), centreY = _mm_set1_ps(static_cast<float>(centre.y));
    const __m128d lonScale = _mm_set1_pd(scale.lonScale), centreX = _mm_set1_pd(centre.x);
    // A value v lies strictly within kFarPixel exactly when its truncation
    // does; one not a number or beyond the integer truncates to INT_MIN.
    const __m128i low = _mm_set1_epi32(-kFarPixel), high = _mm_set1_epi32(kFarPixel);
    for (; i + 4 <= count; i += 4) {
        const __m128 dLon = _mm_sub_ps(_mm_loadu_ps(lon + i), centreLon);
        const __m128d x01 = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(dLon), lonScale), centreX);
        const __m128d x23 = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(dLon, dLon)), lonScale), centreX);
        const __m128 dLat = _mm_sub_ps(centreLat, _mm_loadu_ps(lat + i));
        const __m128 y = _mm_add_ps(_mm_mul_ps(dLat, latScale), centreY);
        const __m128i xs = _mm_unpacklo_epi64(_mm_cvttpd_epi32(x01), _mm_cvttpd_epi32(x23));
        const __m128i ys = _mm_cvttps_epi32(y);
        const __m128i in = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(xs, low), _mm_cmplt_epi32(xs, high)),
                                         _mm_and_si128(_mm_cmpgt_epi32(ys, low), _mm_cmplt_epi32(ys, high)));
        if (_mm_movemask_epi8(in) != 0xffff) {
            for (int k = i; k < i + 4; ++k) out[k] = ProjectFlat(scale, centre, lat[k], lon[k]);
            continue;
        }
        static_assert(sizeof(platform::Point) == 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(xs, ys));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 2), _mm_unpackhi_epi32(xs, ys));
    }
#endif
    for (; i < count; ++i) out[i] = ProjectFlat(scale, centre, lat[i], lon[i]);
}
