#include "map/Projection.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "map/MapRenderer.h"
#include "nav/TrigTables.h"

namespace {

// A turn clockwise on the screen by `angle` degrees (0 to 360) about (cx, cy),
// with the sine and cosine taken once from the degree tables.
class Turn {
public:
    Turn(int angle, int cx, int cy) : c_(Cosines()[360 - angle]), s_(Sines()[360 - angle]), cx_(cx), cy_(cy) {}
    platform::Point Apply(int x, int y) const {
        // A saturated point stays where no layer draws it.
        if (std::abs(x) >= kFarPixel || std::abs(y) >= kFarPixel) return {x, y};
        const double dx = x - cx_;
        const double dy = y - cy_;
        const double tx = dx * c_ + dy * s_;
        const double ty = -dx * s_ + dy * c_;
        // Within reach of the centre the integer conversion truncates as
        // std::trunc does, and nothing can saturate: the common case, and
        // much cheaper than the general one.
        if (nearCentre_ && std::fabs(tx) < kNear && std::fabs(ty) < kNear) {
            return {cx_ + static_cast<int>(tx), cy_ + static_cast<int>(ty)};
        }
        return {ToPixel(cx_ + std::trunc(tx)), ToPixel(cy_ + std::trunc(ty))};
    }

    // Turns points[i] for i < count, two at a time with SSE2 where every
    // coordinate is below kFarPixel, the centre near and both turned
    // values within kNear: the same double operations as Apply, lane by
    // lane. Others go through Apply.
    void ApplyAll(platform::Point* points, size_t count) const;

    // ApplyAll on at least one point whose extent is `before`, answering
    // their extent after the turn.
    PixelExtent ApplyMeasured(platform::Point* points, size_t count, const PixelExtent& before) const;

private:
    // The tables asked for once: every track-up waypoint and trail point
    // is turned on its own.
    static const nav::DegreeTable& Cosines() {
        static const nav::DegreeTable& table = nav::CosTable();
        return table;
    }
    static const nav::DegreeTable& Sines() {
        static const nav::DegreeTable& table = nav::SinTable();
        return table;
    }

    // Points within this of the origin, turned about a near centre, all lie
    // within kNear of it afterwards (|dx| + |dy| < kNear, the sine and
    // cosine being at most 1): none needs the general case.
    static constexpr int kReach = 400'000'000;

    static constexpr double kNear = 1e9;
    double c_, s_;
    int cx_, cy_;
    bool nearCentre_ = std::abs(cx_) < 100'000'000 && std::abs(cy_) < 100'000'000;
};

void Turn::ApplyAll(platform::Point* points, size_t count) const {
    size_t i = 0;
#if defined(__SSE2__)
    if (nearCentre_) {
        const __m128i centre = _mm_set_epi32(cy_, cx_, cy_, cx_);
        const __m128i low = _mm_set1_epi32(-kFarPixel), high = _mm_set1_epi32(kFarPixel);
        const __m128d c = _mm_set1_pd(c_), s = _mm_set1_pd(s_);
        const __m128d near = _mm_set1_pd(kNear), magnitude = _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX));
        for (; i + 2 <= count; i += 2) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points + i));
            const __m128i inRange = _mm_and_si128(_mm_cmpgt_epi32(p, low), _mm_cmplt_epi32(p, high));
            if (_mm_movemask_epi8(inRange) != 0xffff) {
                points[i] = Apply(points[i].x, points[i].y);
                points[i + 1] = Apply(points[i + 1].x, points[i + 1].y);
                continue;
            }
            const __m128i d = _mm_sub_epi32(p, centre);  // dx0 dy0 dx1 dy1, as Apply's int subtraction
            const __m128d dx = _mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(3, 1, 2, 0)));
            const __m128d dy = _mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(2, 0, 3, 1)));
            const __m128d tx = _mm_add_pd(_mm_mul_pd(dx, c), _mm_mul_pd(dy, s));
            const __m128d ty = _mm_add_pd(_mm_mul_pd(_mm_xor_pd(dx, _mm_set1_pd(-0.0)), s), _mm_mul_pd(dy, c));
            const __m128d within = _mm_and_pd(_mm_cmplt_pd(_mm_and_pd(tx, magnitude), near),
                                              _mm_cmplt_pd(_mm_and_pd(ty, magnitude), near));
            if (_mm_movemask_pd(within) != 3) {
                points[i] = Apply(points[i].x, points[i].y);
                points[i + 1] = Apply(points[i + 1].x, points[i + 1].y);
                continue;
            }
            const __m128i turned = _mm_unpacklo_epi32(_mm_cvttpd_epi32(tx), _mm_cvttpd_epi32(ty));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(points + i), _mm_add_epi32(turned, centre));
        }
    }
#endif
    for (; i < count; ++i) points[i] = Apply(points[i].x, points[i].y);
}

PixelExtent Turn::ApplyMeasured(platform::Point* points, size_t count,
                                [[maybe_unused]] const PixelExtent& before) const {
#if defined(__SSE2__)
    const bool reachable = before.minX > -kReach && before.maxX < kReach && before.minY > -kReach &&
                           before.maxY < kReach && std::fabs(c_) <= 1 && std::fabs(s_) <= 1;
    if (nearCentre_ && reachable && count >= 2) {
        // Apply's fast case for every point, two a step; the extent is
        // taken before truncation, which keeps order.
        const __m128i centre = _mm_set_epi32(cy_, cx_, cy_, cx_);
        const __m128d c = _mm_set1_pd(c_), s = _mm_set1_pd(s_);
        __m128d lowX = _mm_set1_pd(kNear), highX = _mm_set1_pd(-kNear), lowY = lowX, highY = highX;
        size_t i = 0;
        for (; i + 2 <= count; i += 2) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points + i));
            const __m128i d = _mm_sub_epi32(p, centre);  // dx0 dy0 dx1 dy1, as Apply's int subtraction
            const __m128d dx = _mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(3, 1, 2, 0)));
            const __m128d dy = _mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(2, 0, 3, 1)));
            const __m128d tx = _mm_add_pd(_mm_mul_pd(dx, c), _mm_mul_pd(dy, s));
            // -dx s + dy c: the product's sign comes out exactly, and adding
            // a negated value is subtracting it.
            const __m128d ty = _mm_sub_pd(_mm_mul_pd(dy, c), _mm_mul_pd(dx, s));
            lowX = _mm_min_pd(lowX, tx), highX = _mm_max_pd(highX, tx);
            lowY = _mm_min_pd(lowY, ty), highY = _mm_max_pd(highY, ty);
            const __m128i turned = _mm_unpacklo_epi32(_mm_cvttpd_epi32(tx), _mm_cvttpd_epi32(ty));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(points + i), _mm_add_epi32(turned, centre));
        }
        const auto low = [](__m128d v) { return static_cast<int>(_mm_cvtsd_f64(_mm_min_sd(v, _mm_unpackhi_pd(v, v)))); };
        const auto high = [](__m128d v) { return static_cast<int>(_mm_cvtsd_f64(_mm_max_sd(v, _mm_unpackhi_pd(v, v)))); };
        PixelExtent e{cx_ + low(lowX), cx_ + high(highX), cy_ + low(lowY), cy_ + high(highY)};
        if (i < count) {
            points[i] = Apply(points[i].x, points[i].y);
            e.Include(points[i]);
        }
        return e;
    }
#endif
    ApplyAll(points, count);
    PixelExtent e{points[0].x, points[0].x, points[0].y, points[0].y};
    for (size_t i = 1; i < count; ++i) e.Include(points[i]);
    return e;
}

}  // namespace

platform::Point Project(const MapScale& scale, const MapCentre& centre, float lat, float lon) {
    const platform::Point p = ProjectFlat(scale, centre, lat, lon);
    if (!centre.trackUp) return p;
    return RotatePoint(p.x, p.y, 360 - centre.heading, centre.x, centre.y);
}

platform::Point Project(const MapRenderer& renderer, float centreLat, float centreLon, int heading, float lat,
                        float lon, bool trackUp, int centreX, int centreY) {
    return Project(renderer.Scale(), MapCentre{centreLat, centreLon, heading, trackUp, centreX, centreY}, lat, lon);
}

platform::Point RotatePoint(int x, int y, int angle, int cx, int cy) {
    if (angle < 0 || angle > 360) return {x, y};
    return Turn(angle, cx, cy).Apply(x, y);
}

void RotatePoints(std::span<platform::Point> points, int angle, int cx, int cy) {
    if (angle <= 0 || angle >= 360) return;
    Turn(angle, cx, cy).ApplyAll(points.data(), points.size());
}

PixelExtent RotatePointsMeasured(std::span<platform::Point> points, const PixelExtent& extent, int angle, int cx,
                                 int cy) {
    if (angle <= 0 || angle >= 360) return extent;
    return Turn(angle, cx, cy).ApplyMeasured(points.data(), points.size(), extent);
}

LatLonDelta InverseDelta(const MapScale& scale, bool trackUp, int heading, int x1, int y1, int x0, int y0,
                         int centreX, int centreY) {
    if (trackUp) {
        const platform::Point a = RotatePoint(x1, y1, heading, centreX, centreY);
        const platform::Point b = RotatePoint(x0, y0, heading, centreX, centreY);
        x1 = a.x, y1 = a.y, x0 = b.x, y0 = b.y;
    }
    LatLonDelta d;
    d.lon = static_cast<float>((x1 - x0) / scale.lonScale);
    d.lat = static_cast<float>(y0 - y1) / scale.latScale;
    return d;
}
