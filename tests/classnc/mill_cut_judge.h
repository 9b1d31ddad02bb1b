#pragma once
// Judges a milling element by what LinuxCNC's rs274 makes of its program:
// the tool centre of every move below the element's top stays a tool
// radius inside the drawn wall (less 0.002 mm), and the cut reaches the
// wall and the floor: every point of the floor lies within a tool radius
// (and 0.002 mm) of a tool-centre point at the floor's depth.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rs274_moves.h"

namespace millcut {

struct Pt {
    double x = 0.0, y = 0.0;
};

// A drawn element, convex: how far a point lies inside its wall
// (negative outside), the points of its wall with the way into the
// element, and its bounds.
struct Region {
    std::function<double(Pt)> inside;
    std::vector<std::pair<Pt, Pt>> wall;  // point, unit normal into the element
    // Whether a round tool of the radius inside the element can touch the
    // point at all (not where the corner of a rectangle is).
    std::function<bool(Pt, double)> reachable = [](Pt, double) { return true; };
    // Whether the point is the element's floor (not past an open end).
    std::function<bool(Pt)> floor = [](Pt) { return true; };
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
};

inline Pt turned(Pt p, Pt about, double degrees)
{
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    const double dx = p.x - about.x, dy = p.y - about.y;
    return {about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

inline double toSegment(Pt p, Pt a, Pt b)
{
    const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
    const double t = l2 > 0.0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

// A slot of half width w round the axis from a to b (a circle where a
// and b meet). open: the end at b runs out of the part, with no wall.
inline Region slot(Pt a, Pt b, double w, bool open = false)
{
    Region r;
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = len > 0.0 ? (b.x - a.x) / len : 1.0, uy = len > 0.0 ? (b.y - a.y) / len : 0.0;
    r.inside = [=](Pt p) {
        if (open && (p.x - b.x) * ux + (p.y - b.y) * uy > 0.0)
            return w - std::abs(-(p.x - b.x) * uy + (p.y - b.y) * ux);
        return w - toSegment(p, a, b);
    };
    if (open)
        r.floor = [=](Pt p) { return (p.x - b.x) * ux + (p.y - b.y) * uy <= 0.0; };
    constexpr double Step = 0.02;
    const int sides = static_cast<int>(len / Step) + 1;
    for (int i = 0; i <= sides; ++i) {
        const double t = len * i / sides;
        const Pt m{a.x + ux * t, a.y + uy * t};
        r.wall.push_back({{m.x - uy * w, m.y + ux * w}, {uy, -ux}});
        r.wall.push_back({{m.x + uy * w, m.y - ux * w}, {-uy, ux}});
    }
    const int round = static_cast<int>(M_PI * w / Step) + 1;
    const double back = std::atan2(uy, ux) + M_PI / 2.0;
    for (int i = 0; i <= round; ++i) {
        for (int end = open ? 1 : 2, e = 0; e < end; ++e) {
            const Pt c = e == 0 ? a : b;
            const double t = back + (e == 0 ? 0.0 : M_PI) + M_PI * i / round;
            r.wall.push_back({{c.x + w * std::cos(t), c.y + w * std::sin(t)}, {-std::cos(t), -std::sin(t)}});
        }
    }
    r.minX = std::min(a.x, b.x) - w;
    r.maxX = std::max(a.x, b.x) + w;
    r.minY = std::min(a.y, b.y) - w;
    r.maxY = std::max(a.y, b.y) + w;
    return r;
}

// A rectangle of half sizes hx, hy about c, turned by degrees.
inline Region rectangle(Pt c, double hx, double hy, double degrees)
{
    Region r;
    r.inside = [=](Pt p) {
        const Pt q = turned(p, c, -degrees);
        return std::min(hx - std::abs(q.x - c.x), hy - std::abs(q.y - c.y));
    };
    constexpr double Step = 0.02;
    auto side = [&](Pt from, Pt to, Pt normal) {
        const int n = static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / Step) + 1;
        for (int i = 0; i <= n; ++i) {
            const Pt p{from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n};
            const Pt m = turned(normal, {0, 0}, degrees);
            r.wall.push_back({turned(p, c, degrees), m});
        }
    };
    side({c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {0, 1});
    side({c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {-1, 0});
    side({c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}, {0, -1});
    side({c.x - hx, c.y + hy}, {c.x - hx, c.y - hy}, {1, 0});
    r.reachable = [=](Pt p, double radius) {
        const Pt q = turned(p, c, -degrees);
        const double dx = std::max(0.0, std::abs(q.x - c.x) - (hx - radius));
        const double dy = std::max(0.0, std::abs(q.y - c.y) - (hy - radius));
        return std::hypot(dx, dy) <= radius + 1e-6;
    };
    const double reach = std::hypot(hx, hy);
    r.minX = c.x - reach;
    r.maxX = c.x + reach;
    r.minY = c.y - reach;
    r.maxY = c.y + reach;
    return r;
}

// The tool-centre path of the cutting moves as short pieces, with the
// depth of each.
struct Piece {
    Pt a, b;
    double z = 0.0;  // the lower end
};

// The class program as rs274 takes it: comments of code page 932 bytes
// made plain, and cutter compensation left out (a class program's rings
// are the tool-centre path; the D register holds no radius).
inline std::string forTheControl(const std::string& program)
{
    std::string out = "G21 G17 G40 G90 G98\n";
    std::istringstream in(program);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string block;
        int depth = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            depth += c == '(' ? 1 : 0;
            if (depth > 0) {
                depth -= c == ')' ? 1 : 0;
                continue;
            }
            if ((c == 'G' && line.compare(i, 3, "G41") == 0) || (c == 'G' && line.compare(i, 3, "G42") == 0) ||
                (c == 'G' && line.compare(i, 3, "G40") == 0)) {
                i += 2;
                continue;
            }
            if (c == 'D') {
                while (i + 1 < line.size() && (std::isdigit(static_cast<unsigned char>(line[i + 1])) || line[i + 1] == ' '))
                    ++i;
                continue;
            }
            block += c;
        }
        out += block + "\n";
    }
    return out;
}

struct Judgement {
    bool ran = false;
    std::string error;
    double deepest = 0.0;       // the lowest tool-centre Z of a cut
    double pastWall = -1e9;     // how far the tool's edge came past the wall at most
    int wallUncut = 0;          // points of the wall no cut at the floor's level reached
    int floorUncut = 0;         // points of the floor the cut at the floor's depth left
    std::string firstUncut;
};

// band: how far from the wall the floor may stay as the pass before left
// it (the bottom finishing pass keeps its allowance off the wall);
// wallDepth: the depth down to which the wall must be cut.
inline Judgement judge(const std::string& program, const Region& region, double toolRadius, double floorDepth,
                       double wallDepth, double band)
{
    Judgement j;
    std::vector<rs274::Move> moves;
    const std::string mapped = forTheControl(program);
    if (!rs274::run(mapped, moves, j.error)) {
        j.error += "\n" + mapped;
        return j;
    }
    j.ran = true;
    std::vector<Piece> pieces;
    for (const rs274::Move& m : moves) {
        if (std::max(m.from.z, m.to.z) >= -1e-9 && std::min(m.from.z, m.to.z) >= -1e-9)
            continue;  // above the element's top
        if (m.kind == rs274::Move::Kind::Arc) {
            const double r = std::hypot(m.from.x - m.cx, m.from.y - m.cy);
            const double a0 = std::atan2(m.from.y - m.cy, m.from.x - m.cx);
            double sweep = std::atan2(m.to.y - m.cy, m.to.x - m.cx) - a0;
            if (m.turn > 0) {
                while (sweep <= 1e-12)
                    sweep += 2.0 * M_PI;
                sweep += 2.0 * M_PI * (m.turn - 1);
            } else {
                while (sweep >= -1e-12)
                    sweep -= 2.0 * M_PI;
                sweep -= 2.0 * M_PI * (-m.turn - 1);
            }
            const double step = r > 1e-4 ? 2.0 * std::acos(std::max(-1.0, 1.0 - 1e-4 / r)) : M_PI / 8.0;
            const int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / std::max(step, 1e-3))));
            Pt last{m.from.x, m.from.y};
            for (int k = 1; k <= n; ++k) {
                const double t = a0 + sweep * k / n;
                const double z = m.from.z + (m.to.z - m.from.z) * k / n;
                const Pt p{m.cx + r * std::cos(t), m.cy + r * std::sin(t)};
                pieces.push_back({last, p, z});
                last = p;
            }
        } else {
            pieces.push_back({{m.from.x, m.from.y}, {m.to.x, m.to.y}, std::min(m.from.z, m.to.z)});
        }
    }
    // Past the wall: the elements are convex, so a straight piece comes
    // nearest the wall at one of its ends.
    for (const Piece& p : pieces) {
        j.deepest = std::min(j.deepest, p.z);
        j.pastWall = std::max({j.pastWall, toolRadius - region.inside(p.a), toolRadius - region.inside(p.b)});
    }
    // Reached: the pieces at a depth by squares of the tool's size.
    auto reachedAt = [&](double depth) {
        // A point within reach of a piece lies at most one square from it.
        const double cell = std::max(toolRadius + 0.01, 0.5);
        auto key = [cell](double x, double y) {
            return std::make_pair(static_cast<long>(std::floor(x / cell)), static_cast<long>(std::floor(y / cell)));
        };
        auto grid = std::make_shared<std::map<std::pair<long, long>, std::vector<const Piece*>>>();
        for (const Piece& p : pieces) {
            if (p.z > -depth + 1e-4)
                continue;
            const auto lo = key(std::min(p.a.x, p.b.x), std::min(p.a.y, p.b.y));
            const auto hi = key(std::max(p.a.x, p.b.x), std::max(p.a.y, p.b.y));
            for (long gx = lo.first; gx <= hi.first; ++gx)
                for (long gy = lo.second; gy <= hi.second; ++gy)
                    (*grid)[{gx, gy}].push_back(&p);
        }
        return [grid, key, toolRadius](Pt q) {
            const auto at = key(q.x, q.y);
            for (long dx = -1; dx <= 1; ++dx) {
                for (long dy = -1; dy <= 1; ++dy) {
                    const auto found = grid->find({at.first + dx, at.second + dy});
                    if (found == grid->end())
                        continue;
                    for (const Piece* p : found->second)
                        if (toSegment(q, p->a, p->b) <= toolRadius + 0.002)
                            return true;
                }
            }
            return false;
        };
    };
    const auto atWall = reachedAt(wallDepth);
    for (const auto& [p, n] : region.wall) {
        // Only where the tool fits against the wall (not in a corner).
        const Pt centre{p.x + n.x * toolRadius, p.y + n.y * toolRadius};
        if (region.inside(centre) < toolRadius - 1e-6)
            continue;
        if (!atWall(p)) {
            if (j.wallUncut++ == 0)
                j.firstUncut = "wall " + std::to_string(p.x) + " " + std::to_string(p.y);
        }
    }
    const auto atFloor = reachedAt(floorDepth);
    const double step = std::max(0.05, std::max(region.maxX - region.minX, region.maxY - region.minY) / 300.0);
    for (double x = region.minX; x <= region.maxX; x += step) {
        for (double y = region.minY; y <= region.maxY; y += step) {
            const double in = region.inside({x, y});
            if (in < band || in < 0.0 || !region.floor({x, y}) || !region.reachable({x, y}, toolRadius))
                continue;
            if (!atFloor({x, y})) {
                if (j.floorUncut++ == 0)
                    j.firstUncut += " floor " + std::to_string(x) + " " + std::to_string(y);
            }
        }
    }
    return j;
}

} // namespace millcut
