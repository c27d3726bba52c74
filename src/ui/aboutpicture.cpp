/*
 * Computes the image from formulas: the colour at a point is the ball's colour laid over the
 * stand's, both placed on a fixed square of pixels with y growing downwards. Every pixel averages
 * a small grid of such points, which softens the edges of the shapes. Colours stay premultiplied
 * through all mixing, layering and summing, and are turned into straight ARGB only when a finished
 * pixel is stored.
 */
#include "aboutpicture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kSide = 200;
constexpr double kBallX = 100, kBallY = 92, kBallRadius = 36;
constexpr int kSamples = 4;  // per pixel and axis: smooth edges at any stretch

// A colour with premultiplied alpha, components 0 to 1.
struct Paint {
    // The default is fully transparent, which is what the shapes return for a point outside them.
    double r = 0, g = 0, b = 0, a = 0;
};

Paint opaque(double r, double g, double b) {
    return {r / 255, g / 255, b / 255, 1};
}

Paint translucent(double r, double g, double b, double alpha) {
    const double a = alpha / 255;
    return {r / 255 * a, g / 255 * a, b / 255 * a, a};
}

Paint mix(const Paint& from, const Paint& to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// `top` painted over `under`.
Paint over(const Paint& top, const Paint& under) {
    const double rest = 1 - top.a;
    return {top.r + under.r * rest, top.g + under.g * rest, top.b + under.b * rest,
            top.a + under.a * rest};
}

struct Stop {
    double at;
    Paint paint;
};

// Stops must be in ascending order of `at`, and neighbours must differ, as their distance is the
// divisor. Outside the stops the end colours hold.
template <std::size_t N>
Paint gradient(const std::array<Stop, N>& stops, double t) {
    if (t <= stops.front().at) {
        return stops.front().paint;
    }
    for (std::size_t i = 1; i < N; ++i) {
        if (t <= stops[i].at) {
            return mix(stops[i - 1].paint, stops[i].paint,
                       (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
        }
    }
    return stops.back().paint;
}

// The dark stand that the ball rests on: a trapezoid, lighter at its top.
Paint stand(double x, double y) {
    // The top is at 92 + 36 - 6 = 122 and the ball's lowest point at 128, so the two overlap by 6
    // pixels and no gap shows between them.
    const double top = kBallY + kBallRadius - 6, bottom = top + 18;
    if (y < top || y > bottom) {
        return {};
    }
    const double t = (y - top) / (bottom - top);
    const double halfWidth = 20 + 10 * t;
    if (std::abs(x - kBallX) > halfWidth) {
        return {};
    }
    return mix(opaque(110, 60, 30), opaque(60, 30, 10), t);
}

// The ball's glass: red on the left, black on the right, shaded towards the rim, with a
// spot of light at the upper left.
Paint ball(double x, double y) {
    const double distance = std::hypot(x - kBallX, y - kBallY);
    if (distance > kBallRadius) {
        return {};
    }
    // The position runs from 0 at x = 64 to 1 at x = 136, so the turn from red to black between
    // 0.48 and 0.52 takes about 3 pixels around x = 100.
    static const std::array<Stop, 4> halves{{{0.0, opaque(255, 40, 40)},
                                             {0.48, opaque(200, 0, 0)},
                                             {0.52, opaque(40, 40, 40)},
                                             {1.0, opaque(0, 0, 0)}}};
    Paint glass = gradient(halves, (x - (kBallX - kBallRadius)) / (2 * kBallRadius));
    static const std::array<Stop, 2> rim{
        {{0.7, translucent(0, 0, 0, 0)}, {1.0, translucent(0, 0, 0, 110)}}};
    glass = over(gradient(rim, distance / kBallRadius), glass);
    // The spot's centre is about 21.7 pixels from the ball's and its radius is 12.6, so it ends at
    // 34.3, inside the rim at 36.
    const double glintX = kBallX - kBallRadius * 0.4, glintY = kBallY - kBallRadius * 0.45;
    const double glintRadius = kBallRadius * 0.35;
    const double fromGlint = std::hypot(x - glintX, y - glintY) / glintRadius;
    if (fromGlint < 1) {
        glass = over(mix(translucent(255, 255, 255, 230), translucent(255, 255, 255, 0), fromGlint),
                     glass);
    }
    return glass;
}

std::uint32_t straightArgb(const Paint& p) {
    // Clear pixels leave here, since the division by alpha below would fail on zero.
    if (p.a <= 0) {
        return 0;
    }
    const auto channel = [&](double premultiplied) {
        return std::uint32_t(std::lround(std::clamp(premultiplied / p.a, 0.0, 1.0) * 255));
    };
    const auto alpha = std::uint32_t(std::lround(std::clamp(p.a, 0.0, 1.0) * 255));
    return (alpha << 24) | (channel(p.r) << 16) | (channel(p.g) << 8) | channel(p.b);
}

}  // namespace

forms::Image aboutPicture() {
    forms::Image image(kSide, kSide);
    for (int py = 0; py < kSide; ++py) {
        for (int px = 0; px < kSide; ++px) {
            Paint sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = px + (sx + 0.5) / kSamples;
                    const double y = py + (sy + 0.5) / kSamples;
                    // The ball's lower rim sits in front of the stand.
                    const Paint p = over(ball(x, y), stand(x, y));
                    // Premultiplied samples can simply be added: a clear one adds nothing, so a
                    // half-covered red edge gets half the alpha but keeps its full red.
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            constexpr double n = kSamples * kSamples;
            image.at(px, py) = straightArgb({sum.r / n, sum.g / n, sum.b / n, sum.a / n});
        }
    }
    return image;
}
