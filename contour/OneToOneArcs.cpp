// Runs of short chords joined into arcs (see the header).
#include "contour/OneToOneArcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "contour/OffsetTable.h"
#include "contour/OneToOneContour.h"

namespace one_to_one {

namespace {

using offset_table::Point;
using offset_table::crossOf;
using offset_table::isLine;

// A chord longer than this is a side of the part, not a step of a curve.
constexpr double kShortChord = 1.0;
// A circle wider than this is a straight run: its lines stay.
constexpr double kWidestArc = 10000.0;

bool joinable(const ZUKEI& a, const ZUKEI& b)
{
    return isLine(b) && std::hypot(b.ex - b.sx, b.ey - b.sy) <= kShortChord && a.flag1 == b.flag1 &&
           a.ltype == b.ltype;
}

// The distance from c to the nearest point of the segment a-b.
double nearestOf(Point c, Point a, Point b)
{
    const Point d{b.x - a.x, b.y - a.y};
    const double l2 = d.x * d.x + d.y * d.y;
    const double k = l2 > 0.0 ? std::clamp(((c.x - a.x) * d.x + (c.y - a.y) * d.y) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + k * d.x - c.x, a.y + k * d.y - c.y);
}

// The arc through the points p[i..j] in turn, the tool on side: nothing
// when they do not keep to one circle within the fit, turn one way, or
// sweep half a turn or more.
std::optional<ZUKEI> arcThrough(const std::vector<Point>& p, std::size_t i, std::size_t j, double side,
                                double radius, const ZUKEI& source)
{
    const Point a = p[i], m = p[(i + j) / 2], b = p[j];
    const double turn = crossOf({m.x - a.x, m.y - a.y}, {b.x - m.x, b.y - m.y});
    const double den = 2.0 * crossOf({m.x - a.x, m.y - a.y}, {b.x - a.x, b.y - a.y});
    if (std::fabs(den) < 1e-18)
        return std::nullopt;
    // The centre from the perpendicular bisectors of a-m and a-b.
    const double am = (m.x - a.x) * (m.x - a.x) + (m.y - a.y) * (m.y - a.y);
    const double ab = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    const Point c{a.x + ((b.y - a.y) * am - (m.y - a.y) * ab) / den,
                  a.y + ((m.x - a.x) * ab - (b.x - a.x) * am) / den};
    double r = std::hypot(a.x - c.x, a.y - c.y);
    if (!(r < kWidestArc))
        return std::nullopt;
    // The tool runs inside an arc that turns to its side (side 1: right).
    const double dir = turn > 0.0 ? 1.0 : -1.0;
    const bool toolInside = dir * side < 0.0;
    // The sweep from a to b; under half a turn when b lies on the turning
    // side of the line from a through the centre's far side.
    if (dir * crossOf({a.x - c.x, a.y - c.y}, {b.x - c.x, b.y - c.y}) <= 0.0)
        return std::nullopt;
    // Every chord turns the same way.
    for (std::size_t k = i; k + 1 < j; ++k)
        if (dir * crossOf({p[k + 1].x - p[k].x, p[k + 1].y - p[k].y},
                          {p[k + 2].x - p[k + 1].x, p[k + 2].y - p[k + 1].y}) <= 0.0)
            return std::nullopt;
    // How far each chord's ends and its point nearest the centre lie from
    // the centre. The part lies outside the circle where the tool runs
    // inside: there the circle through the ends bulges past the chords into
    // the part, and is drawn in to touch the nearest of them instead.
    std::vector<double> reach;
    for (std::size_t k = i; k < j; ++k) {
        reach.push_back(std::hypot(p[k + 1].x - c.x, p[k + 1].y - c.y));
        reach.push_back(nearestOf(c, p[k], p[k + 1]));
    }
    if (toolInside) {
        r = std::min(r, *std::min_element(reach.begin(), reach.end()));
        if (r <= radius + kArcMargin)
            return std::nullopt;
    }
    for (const double d : reach) {
        // Every chord keeps to the circle.
        const double onThePart = toolInside ? r - d : d - r;
        if (std::fabs(d - r) > kChordFit || onThePart > kChordFitOnThePart)
            return std::nullopt;
    }
    ZUKEI arc = source;
    arc.type = FigureKind::Arc;
    arc.sx = c.x;
    arc.sy = c.y;
    arc.r = dir * r;
    const auto degrees = [&](Point q) {
        const double d = std::atan2(q.y - c.y, q.x - c.x) * 180.0 / std::numbers::pi;
        return offset_table::angle360(d);
    };
    arc.sa = degrees(a);
    arc.ea = degrees(b);
    arc.ex = arc.ey = 0.0;
    return arc;
}

} // namespace

std::vector<ZUKEI> ArcsOfChords(const std::vector<ZUKEI>& contour, double side, double radius)
{
    std::vector<ZUKEI> out;
    for (std::size_t k = 0; k < contour.size();) {
        // The run of short lines from k.
        std::size_t end = k;
        while (end < contour.size() && joinable(contour[k], contour[end]))
            ++end;
        if (end - k < 2) {
            out.push_back(contour[k]);
            ++k;
            continue;
        }
        std::vector<Point> p{{contour[k].sx, contour[k].sy}};
        for (std::size_t n = k; n < end; ++n)
            p.push_back({contour[n].ex, contour[n].ey});
        // From each point, the longest arc that holds, or the line.
        for (std::size_t i = 0; i + 1 < p.size();) {
            std::optional<ZUKEI> best;
            std::size_t reach = i + 1;
            for (std::size_t j = i + 2; j < p.size(); ++j) {
                std::optional<ZUKEI> arc = arcThrough(p, i, j, side, radius, contour[k + i]);
                if (!arc)
                    break;
                best = arc;
                reach = j;
            }
            out.push_back(best ? *best : contour[k + i]);
            i = reach;
        }
        k = end;
    }
    return out;
}

} // namespace one_to_one
