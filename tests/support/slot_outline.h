#pragma once
// A slot drawn in fine chords: straight sides of 33.71 in 3,371 lines and
// ends of radius 10 in 3,142 lines each, anticlockwise round the origin
// from the start of its lower side, neighbours meeting in the same points.
#include <cmath>
#include <numbers>
#include <vector>

#include "figure_record/figure_record.h"

namespace slot {

inline std::vector<ZUKEI> outline()
{
    constexpr int kSide = 3371, kEnd = 3142;
    constexpr double kLength = 33.71, kR = 10.0;
    std::vector<ZUKEI> out;
    auto line = [&](double x1, double y1, double x2, double y2) {
        ZUKEI z{};
        z.type = FigureKind::Line;
        z.sx = x1;
        z.sy = y1;
        z.ex = x2;
        z.ey = y2;
        out.push_back(z);
    };
    auto side = [&](double x0, double y, double x1) {
        for (int k = 0; k < kSide; ++k)
            line(x0 + (x1 - x0) * k / kSide, y, x0 + (x1 - x0) * (k + 1) / kSide, y);
    };
    auto end = [&](double cx, double from) {
        for (int k = 0; k < kEnd; ++k) {
            const double a0 = from + std::numbers::pi * k / kEnd;
            const double a1 = from + std::numbers::pi * (k + 1) / kEnd;
            line(cx + kR * std::cos(a0), kR * std::sin(a0), cx + kR * std::cos(a1),
                 kR * std::sin(a1));
        }
    };
    side(-kLength / 2, -kR, kLength / 2);
    end(kLength / 2, -std::numbers::pi / 2);
    side(kLength / 2, kR, -kLength / 2);
    end(-kLength / 2, std::numbers::pi / 2);
    for (size_t k = 0; k < out.size(); ++k) {
        const ZUKEI& next = out[(k + 1) % out.size()];
        out[k].ex = next.sx;
        out[k].ey = next.sy;
    }
    return out;
}

} // namespace slot
