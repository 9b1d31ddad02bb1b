#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace platform::raster {

void SpanSet::reset(int width, int height)
{
    clear();
    m_width = width;
    m_height = height;
    if (static_cast<int>(m_rows.size()) < height)
        m_rows.resize(static_cast<std::size_t>(height));
}

void SpanSet::add(int y, long x0, long x1)
{
    if (y < 0 || y >= m_height)
        return;
    if (x0 > x1)
        std::swap(x0, x1);
    x0 = std::max(x0, 0L);
    x1 = std::min(x1, static_cast<long>(m_width) - 1);
    if (x0 > x1)
        return;
    auto& row = m_rows[static_cast<std::size_t>(y)];
    if (row.empty())
        m_touched.push_back(y);
    row.emplace_back(static_cast<int>(x0), static_cast<int>(x1));
    m_normal = false;
}

void SpanSet::normalise()
{
    if (m_normal)
        return;
    for (int y : m_touched) {
        auto& row = m_rows[static_cast<std::size_t>(y)];
        std::sort(row.begin(), row.end());
        std::size_t out = 0;
        for (std::size_t i = 1; i < row.size(); ++i) {
            if (row[i].first <= row[out].second + 1)
                row[out].second = std::max(row[out].second, row[i].second);
            else
                row[++out] = row[i];
        }
        row.resize(out + 1);
    }
    m_normal = true;
}

void SpanSet::subtract(SpanSet& other)
{
    normalise();
    other.normalise();
    for (int y : m_touched) {
        auto& row = m_rows[static_cast<std::size_t>(y)];
        if (static_cast<std::size_t>(y) >= other.m_rows.size())
            continue;
        const auto& cut = other.m_rows[static_cast<std::size_t>(y)];
        if (cut.empty())
            continue;
        std::vector<std::pair<int, int>> kept;
        std::size_t c = 0;
        for (auto span : row) {
            int from = span.first;
            while (c < cut.size() && cut[c].second < from)
                ++c;
            std::size_t k = c;
            while (from <= span.second && k < cut.size() && cut[k].first <= span.second) {
                if (cut[k].first > from)
                    kept.emplace_back(from, cut[k].first - 1);
                from = std::max(from, cut[k].second + 1);
                ++k;
            }
            if (from <= span.second)
                kept.emplace_back(from, span.second);
        }
        row = std::move(kept);
    }
}

void SpanSet::apply(const Surface& s, std::uint32_t rgb, RasterMode mode)
{
    normalise();
    for (int y : m_touched) {
        if (y >= s.height)
            continue;
        std::uint32_t* line = s.row(y);
        for (const auto& span : m_rows[static_cast<std::size_t>(y)]) {
            const int to = std::min(span.second, s.width - 1);
            for (int x = span.first; x <= to; ++x)
                plot(line[x], rgb, mode);
        }
    }
    clear();
}

void SpanSet::clear()
{
    for (int y : m_touched)
        m_rows[static_cast<std::size_t>(y)].clear();
    m_touched.clear();
    m_normal = true;
}

namespace {

// On and off runs in pixels of the styled one-pixel pens.
const std::vector<int> kSolid;
const std::vector<int> kDash{18, 6};
const std::vector<int> kDot{3, 3};
const std::vector<int> kDashDot{9, 6, 3, 6};
const std::vector<int> kDashDotDot{9, 3, 3, 3, 3, 3};

} // namespace

const std::vector<int>& dashPattern(int style)
{
    switch (style) {
    case 1: return kDash;
    case 2: return kDot;
    case 3: return kDashDot;
    case 4: return kDashDotDot;
    default: return kSolid;
    }
}

bool dashOn(const std::vector<int>& pattern, long index)
{
    long period = 0;
    for (int run : pattern)
        period += run;
    long pos = index % period;
    if (pos < 0)
        pos += period;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pos < pattern[i])
            return i % 2 == 0;
        pos -= pattern[i];
    }
    return false;
}

void DashRun::start(long index)
{
    const std::vector<int>& pattern = m_pattern;
    long period = 0;
    for (int run : pattern)
        period += run;
    long pos = index % period;
    if (pos < 0)
        pos += period;
    while (pos >= pattern[m_run]) {
        pos -= pattern[m_run];
        ++m_run;
    }
    m_left = pattern[m_run] - pos;
}

namespace {

struct Ellipse {
    double cx, cy, a, b;
};

Ellipse ellipseOf(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // The box excludes its right column and bottom row.
    const double l = left;
    const double r = std::max(static_cast<double>(right) - 1, l);
    const double t = top;
    const double b = std::max(static_cast<double>(bottom) - 1, t);
    return {(l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2};
}

// Parameter angle of the ellipse point on the ray from the centre through
// p; the ray's angle is taken with y upwards, as seen on the screen.
double parameterOf(const Ellipse& e, Point p)
{
    const double dx = p.x - e.cx;
    const double dy = -(p.y - e.cy);
    const double phi = std::atan2(dy, dx);
    return std::atan2(e.a * std::sin(phi), e.b * std::cos(phi));
}

// The fewest chords of an ellipse or arc.
constexpr long kMinChords = 4;

// Rounds v to its nearest pixel, as std::lround does, unless v lies within
// slack of a half (or is too large to tell), where the rounding error of
// a turned point could take it to the other pixel: then false. Which way
// a fraction rounds is as good as random, so it is added, not branched on.
// clearance: how far v lies from a half.
bool roundClearOfHalf(double v, double slack, long long& pixel, double& clearance)
{
    if (!(std::fabs(v) < 1e15))
        return false;
    const long long whole = static_cast<long long>(v);
    const long long below = whole - (static_cast<double>(whole) > v);  // the floor of v
    const double fraction = v - static_cast<double>(below);
    clearance = std::fabs(fraction - 0.5);
    if (clearance < slack)
        return false;
    pixel = below + (fraction >= 0.5);
    return true;
}

// The chord ends of an ellipse or arc: at the parameter angles
// t(k) = s + sweep k / n, k = 0 .. n, each turned from the one before
// through the step sweep / n.
struct Chords {
    Ellipse e;
    Point start;  // on the radial of s
    double sweep = 0;
    long n = kMinChords;
    double turnCos = 1;
    double turnSin = 0;

    // s, taken from the start radial when first needed.
    double startAngle()
    {
        if (!m_s)
            m_s = parameterOf(e, start);
        return *m_s;
    }
    void setStartAngle(double s) { m_s = s; }
    bool knowsStartAngle() const { return m_s.has_value(); }

    double angle(long k)
    {
        return startAngle() + sweep * static_cast<double>(k) / static_cast<double>(n);
    }
    PointF at(long k)
    {
        const double t = angle(k);
        return {e.cx + e.a * std::cos(t), e.cy - e.b * std::sin(t)};
    }

private:
    std::optional<double> m_s;
};

// The chord count of the last ellipse or arc and the turn of its step:
// the ellipses of a drawing mostly share size and sweep (whole circles),
// and these take an arc cosine, a sine and a cosine.
struct ChordStep {
    double radius = std::numeric_limits<double>::quiet_NaN();
    double sweep = std::numeric_limits<double>::quiet_NaN();
    long n = kMinChords;
    double turnCos = 1;
    double turnSin = 0;

    void update(double r, double s)
    {
        if (r == radius && s == sweep)
            return;
        radius = r;
        sweep = s;
        // Chords stray at most a quarter pixel from the curve.
        long count = 1;
        if (r > 0.25) {
            const double step = 2 * std::acos(1 - 0.25 / r);
            count = static_cast<long>(std::ceil(s / step));
        }
        n = std::clamp(count, kMinChords, 200000L);
        turnCos = std::cos(s / static_cast<double>(n));
        turnSin = std::sin(s / static_cast<double>(n));
    }
};

const ChordStep& chordStep(double radius, double sweep)
{
    // One for each thread that draws the pieces of a picture.
    thread_local ChordStep last;
    last.update(radius, sweep);
    return last;
}

Chords chordsOf(int left, int top, int right, int bottom, Point start, Point end, bool full)
{
    Chords c;
    c.e = ellipseOf(left, top, right, bottom);
    c.start = start;
    const Ellipse& e = c.e;
    if (e.a == 0 && e.b == 0) {
        // A box of one pixel: every end is its centre, whatever its angle.
        c.setStartAngle(0);
        return c;
    }
    const double twoPi = 2 * std::numbers::pi;
    c.sweep = twoPi;
    if (!full && !(start == end)) {  // equal radials: the whole ellipse
        const double phiS = std::atan2(-(start.y - e.cy), start.x - e.cx);
        const double phiE = std::atan2(-(end.y - e.cy), end.x - e.cx);
        if (std::abs(phiS - phiE) > 1e-12) {
            c.sweep = parameterOf(e, end) - c.startAngle();
            while (c.sweep <= 0)
                c.sweep += twoPi;
            while (c.sweep > twoPi)
                c.sweep -= twoPi;
        }
    }
    const ChordStep& step = chordStep(std::max(e.a, e.b), c.sweep);
    c.n = step.n;
    c.turnCos = step.turnCos;
    c.turnSin = step.turnSin;
    return c;
}

// The cosine and sine of the start angle, to turn from. On a circle the
// parameter angle is the start radial's own, so they are its direction,
// and need no angles: they differ from those of the angle only by
// rounding, which the turned ends allow for.
void startTurn(Chords& c, double& cosS, double& sinS)
{
    const double dx = c.start.x - c.e.cx;
    const double dy = -(c.start.y - c.e.cy);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!c.knowsStartAngle() && c.e.a == c.e.b && length > 0) {
        cosS = dx / length;
        sinS = dy / length;
        return;
    }
    const double s = c.startAngle();
    cosS = std::cos(s);
    sinS = std::sin(s);
}

} // namespace

void ellipsePoints(int left, int top, int right, int bottom, Point start, Point end, bool full,
                   std::vector<PointF>& pts)
{
    Chords c = chordsOf(left, top, right, bottom, start, end, full);
    pts.clear();
    pts.reserve(static_cast<std::size_t>(c.n) + 1);
    for (long k = 0; k <= c.n; ++k)
        pts.push_back(c.at(k));
}

namespace {

// The chord ends of c rounded to their nearest pixels, as std::lround
// rounds the points at their angles: put(x, y) for each, in order.
// Returns how close the turned ends came to a half, -1 where one came so
// close that it was computed at its angle.
template <class Put>
double pixelPointsOf(Chords& c, Put put)
{
    double closest = 1;
    const Ellipse& e = c.e;
    // Bound of the rounding gathered since the last end computed at its
    // angle, with a wide margin, in pixels: every turn adds to it.
    const double slackPerTurn = 1e-13 * std::max(e.a, e.b);
    const double slackAtAngle = 1e-9 + 1e-13 * (std::fabs(e.cx) + std::fabs(e.cy)) + slackPerTurn;
    double slack = slackAtAngle;
    // Each end is the last one turned through the step, which saves a sine
    // and cosine per end. A turned end differs from the one at its angle
    // only by rounding, far below a pixel; where even that could round it
    // to another pixel (it lies that close to a half), it is computed at its
    // angle, so every pixel is the one the angle gives.
    double cosT = 1;
    double sinT = 0;
    startTurn(c, cosT, sinT);
    for (long k = 0; k <= c.n; ++k) {
        if (k > 0) {
            const double turned = cosT * c.turnCos - sinT * c.turnSin;
            sinT = cosT * c.turnSin + sinT * c.turnCos;
            cosT = turned;
            slack += slackPerTurn;
        }
        long long x;
        long long y;
        double clearX = 0;
        double clearY = 0;
        if (roundClearOfHalf(e.cx + e.a * cosT, slack, x, clearX) &&
            roundClearOfHalf(e.cy - e.b * sinT, slack, y, clearY)) {
            closest = std::min({closest, clearX, clearY});
        } else {
            closest = -1;
            const double t = c.angle(k);
            cosT = std::cos(t);
            sinT = std::sin(t);
            slack = slackAtAngle;
            const PointF p = c.at(k);
            x = std::lround(p.x);
            y = std::lround(p.y);
        }
        put(x, y);
    }
    return closest;
}

} // namespace

void ellipsePixelPoints(int left, int top, int right, int bottom, Point start, Point end,
                        bool full, std::vector<PointF>& pts)
{
    Chords c = chordsOf(left, top, right, bottom, start, end, full);
    pts.clear();
    pts.reserve(static_cast<std::size_t>(c.n) + 1);
    pixelPointsOf(c, [&pts](long long x, long long y) {
        pts.push_back({static_cast<double>(x), static_cast<double>(y)});
    });
}

namespace {

// The solid pixels of a small arc as bits of its block, and how close its
// turned ends came to a half (see pixelPointsOf).
std::uint64_t computeSmallArc(int left, int top, int right, int bottom, Point start, Point end,
                              int width, int height, double& closest)
{
    const long boxLeft = std::min(left, right);
    const long boxTop = std::min(top, bottom);
    std::uint64_t bits = 0;
    const auto add = [&](long x, long y) {
        const long column = x - boxLeft;
        const long row = y - boxTop;
        if (x >= 0 && x < width && y >= 0 && y < height && column >= 0 && column < 8 &&
            row >= 0 && row < 8)
            bits |= std::uint64_t{1} << (row * 8 + column);
    };
    Chords c = chordsOf(left, top, right, bottom, start, end, false);
    // A chord to a neighbouring pixel draws just its start, one of no
    // length nothing, so with the end pixel every end is drawn, and only
    // the chords that leap further need walking.
    static const std::vector<int> solid;
    bool first = true;
    long px = 0;
    long py = 0;
    closest = pixelPointsOf(c, [&](long long xx, long long yy) {
        const long x = static_cast<long>(xx);
        const long y = static_cast<long>(yy);
        add(x, y);
        if (!first && (std::labs(x - px) > 1 || std::labs(y - py) > 1))
            thinLine(px, py, x, y, width, height, solid, 0, add);
        first = false;
        px = x;
        py = y;
    });
    return bits;
}

} // namespace

std::uint64_t smallArcPixels(int left, int top, int right, int bottom, Point start, Point end,
                             int width, int height, SmallArcCache* cache)
{
    const int boxLeft = std::min(left, right);
    const int boxTop = std::min(top, bottom);
    const int side = std::abs(right - left);
    if (side <= 1 && std::abs(bottom - top) <= 1) {
        // Without its right column and bottom row the box is one pixel,
        // where every chord end lies.
        const bool on = boxLeft >= 0 && boxLeft < width && boxTop >= 0 && boxTop < height;
        return on ? 1 : 0;
    }
    double closest = 0;
    // Whole circles on the surface, the dots of point chains among them,
    // are looked up by size and by the direction of their start radial
    // (see SmallArcCache).
    if (!cache || !(start == end) || side != std::abs(bottom - top) || boxLeft < 0 ||
        boxTop < 0 || boxLeft + side > width || boxTop + side > height ||
        width > SmallArcCache::LargestSurface || height > SmallArcCache::LargestSurface)
        return computeSmallArc(left, top, right, bottom, start, end, width, height, closest);
    const Ellipse e = ellipseOf(left, top, right, bottom);
    // The direction of the start radial, as the chord ends start from it
    // (startTurn): its octant and the tangent of its angle within the
    // octant, which differs from that angle by less than the tangent's
    // own differences.
    const double dx = start.x - e.cx;
    const double dy = -(start.y - e.cy);
    const double across = std::fabs(dx);
    const double up = std::fabs(dy);
    if (across == 0 && up == 0)
        return computeSmallArc(left, top, right, bottom, start, end, width, height, closest);
    const bool steep = up > across;
    const double tangent = steep ? across / up : up / across;
    const auto cell = static_cast<std::uint32_t>(tangent * SmallArcCache::CellsPerOctant);
    static_assert(SmallArcCache::CellsPerOctant < 1 << 20, "a cell fits 20 bits of the key");
    const std::uint32_t key = (static_cast<std::uint32_t>(side) << 24) |
                              (static_cast<std::uint32_t>(dx < 0) << 23) |
                              (static_cast<std::uint32_t>(dy < 0) << 22) |
                              (static_cast<std::uint32_t>(steep) << 21) | cell;
    SmallArcCache::Entry& entry = cache->entries[(key * 2654435761u) >> (32 - SmallArcCache::Bits)];
    if (entry.key == key) {
        if (entry.exact)
            return entry.bits;
        return computeSmallArc(left, top, right, bottom, start, end, width, height, closest);
    }
    const std::uint64_t bits =
        computeSmallArc(left, top, right, bottom, start, end, width, height, closest);
    // Directions in one cell differ by less than 1 / CellsPerOctant in
    // angle, so by less than that as unit vectors, and so do the turned
    // ends on the unit circle: ends farther from a half than that (with a
    // margin), times the radius, round to the same pixels from any start in
    // the cell and any place on a surface no larger than LargestSurface,
    // where the bounds of the rounding are far below 1e-6.
    const double needed = e.a * 1.25 / SmallArcCache::CellsPerOctant + 1e-6;
    entry = {key, closest >= needed, bits};
    return bits;
}

void fillEllipse(int left, int top, int right, int bottom, SpanSet& out, int height)
{
    const Ellipse e = ellipseOf(left, top, right, bottom);
    const double eps = 1e-9;
    const long y0 = static_cast<long>(std::max(0.0, std::ceil(e.cy - e.b - eps)));
    const long y1 = static_cast<long>(std::min(static_cast<double>(height) - 1, std::floor(e.cy + e.b + eps)));
    for (long y = y0; y <= y1; ++y) {
        double half = e.a;
        if (e.b > 0) {
            const double q = (static_cast<double>(y) - e.cy) / e.b;
            half = e.a * std::sqrt(std::max(0.0, 1 - q * q));
        }
        const double from = std::ceil(e.cx - half - eps);
        const double to = std::floor(e.cx + half + eps);
        if (from <= to)
            out.add(static_cast<int>(y), static_cast<long>(std::max(from, -1.0)),
                    static_cast<long>(std::min(to, 1e9)));
    }
}

void fillPolygon(const std::vector<Point>& points, SpanSet& out, int height)
{
    if (points.size() < 3)
        return;
    long top = points[0].y;
    long bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min<long>(top, p.y);
        bottom = std::max<long>(bottom, p.y);
    }
    top = std::max(top, 0L);
    bottom = std::min(bottom, static_cast<long>(height) - 1);
    std::vector<double> xs;
    for (long y = top; y <= bottom; ++y) {
        xs.clear();
        const double fy = static_cast<double>(y);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if (a.y == b.y)
                continue;
            const Point& lo = a.y < b.y ? a : b;
            const Point& hi = a.y < b.y ? b : a;
            if (fy < lo.y || fy >= hi.y)
                continue;
            xs.push_back(lo.x + (fy - lo.y) * static_cast<double>(hi.x - lo.x) / (hi.y - lo.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const double from = std::ceil(xs[i]);
            const double to = std::ceil(xs[i + 1]) - 1;
            if (from <= to)
                out.add(static_cast<int>(y), static_cast<long>(std::max(from, -1.0)),
                        static_cast<long>(std::min(to, 1e9)));
        }
    }
}

} // namespace platform::raster
