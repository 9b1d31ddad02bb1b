#include "core/DxfSpline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace dxfspline {
namespace {

// A SPLINE that names no degree is taken as the usual cubic; fit points
// always give a cubic.
constexpr int DefaultDegree = 3;
constexpr int FitDegree = 3;
// The highest degree evaluated; a file's higher degree is lowered, and
// its knots then no longer fit, so uniform ones are used.
constexpr int MaxDegree = 25;
// Rounds of halving every piece not yet near enough; beyond them a piece
// is shorter than any coordinate can tell apart.
constexpr int MaxDepth = 40;
// Pieces one knot span may be cut into, besides a share for the whole
// curve: a curve of numbers too large to be told apart is no longer
// halved past them.
constexpr long long PiecesPerSpan = 4096;
constexpr long long PiecesPerCurve = 4096;
// Steps between two calls of the progress report (some milliseconds).
constexpr long long ProgressSteps = 1LL << 22;
// Control points of all the pieces of one curve held at once (32 bytes
// each).
constexpr long long MaxHeldControlPoints = 1LL << 20;
// Half-width of the band of the fit-point equations: each row reaches
// the control points of one cubic span.
constexpr int Band = FitDegree + 1;

Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point operator*(double f, const Point& a) { return {f * a.x, f * a.y, f * a.z}; }

double length(const Point& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

double crossLength(const Point& a, const Point& b)
{
    return length({a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}

double distanceToSegment(const Point& p, const Point& a, const Point& b)
{
    const Point ab = b - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    double f = 0.0;
    if (len2 > 0.0) {
        const Point ap = p - a;
        f = std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2, 0.0, 1.0);
    }
    return length(p - (a + f * ab));
}

// A B-spline of degree p with knots u and control points in homogeneous
// form (each point times its weight, and the weight).
struct Nurbs {
    int p = 0;
    std::vector<double> u;
    std::vector<std::array<double, 4>> h;

    int count() const { return static_cast<int>(h.size()); }

    // The point at t within knot span k (u[k] <= t <= u[k + 1]), by de
    // Boor's recursion.
    Point at(double t, int k) const
    {
        std::array<std::array<double, 4>, MaxDegree + 1> d;
        for (int j = 0; j <= p; ++j)
            d[j] = h[j + k - p];
        for (int r = 1; r <= p; ++r) {
            for (int j = p; j >= r; --j) {
                const int i = j + k - p;
                const double a = (t - u[i]) / (u[i + p - r + 1] - u[i]);
                for (int c = 0; c < 4; ++c)
                    d[j][c] = (1.0 - a) * d[j - 1][c] + a * d[j][c];
            }
        }
        const std::array<double, 4>& e = d[p];
        return {e[0] / e[3], e[1] / e[3], e[2] / e[3]};
    }

    // The control points of span k as one Bezier piece (homogeneous), the
    // values of the curve's polar form at u[k] and u[k + 1]: point i takes
    // u[k] p - i times and u[k + 1] i times.
    void bezier(int k, std::array<double, 4>* out) const
    {
        std::array<std::array<double, 4>, MaxDegree + 1> d;
        for (int i = 0; i <= p; ++i) {
            for (int j = 0; j <= p; ++j)
                d[j] = h[j + k - p];
            for (int r = 1; r <= p; ++r) {
                const double t = r <= p - i ? u[k] : u[k + 1];
                for (int j = p; j >= r; --j) {
                    const int m = j + k - p;
                    const double a = (t - u[m]) / (u[m + p - r + 1] - u[m]);
                    for (int c = 0; c < 4; ++c)
                        d[j][c] = (1.0 - a) * d[j - 1][c] + a * d[j][c];
                }
            }
            out[i] = d[p];
        }
    }

    // Blends of two control points that bezier takes for one span.
    long long bezierWork() const { return static_cast<long long>(p + 1) * p * (p + 1) / 2; }
};

bool usableKnots(const std::vector<double>& u, int p, int n)
{
    if (static_cast<int>(u.size()) != n + p + 1)
        return false;
    for (std::size_t i = 0; i < u.size(); ++i) {
        if (!std::isfinite(u[i]) || (i > 0 && u[i] < u[i - 1]))
            return false;
    }
    return u[p] < u[n];
}

bool usableWeights(const std::vector<double>& w, std::size_t n)
{
    if (w.size() != n)
        return false;
    return std::all_of(w.begin(), w.end(), [](double v) { return std::isfinite(v) && v > 0.0; });
}

Nurbs fromControlPoints(const SplineDefinition& s)
{
    std::vector<Point> points = s.control;
    const bool weighted = usableWeights(s.weights, points.size());
    std::vector<double> weights = weighted ? s.weights : std::vector<double>(points.size(), 1.0);
    const int n = static_cast<int>(points.size());
    Nurbs c;
    c.p = std::min({s.degree > 0 ? s.degree : DefaultDegree, n - 1, MaxDegree});
    if (usableKnots(s.knots, c.p, n)) {
        c.u = s.knots;
    } else if (s.closed) {
        // A closed curve whose knots do not fit: the uniform periodic
        // B-spline of its control points, wrapped round to the first.
        for (int i = 0; i < c.p; ++i) {
            points.push_back(points[i]);
            weights.push_back(weights[i]);
        }
        for (int i = 0; i < static_cast<int>(points.size()) + c.p + 1; ++i)
            c.u.push_back(i);
    } else {
        // The uniform B-spline from the first control point to the last.
        c.u.assign(c.p + 1, 0.0);
        for (int i = 1; i < n - c.p; ++i)
            c.u.push_back(i);
        c.u.insert(c.u.end(), c.p + 1, static_cast<double>(n - c.p));
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double w = weights[i];
        c.h.push_back({points[i].x * w, points[i].y * w, points[i].z * w, w});
    }
    return c;
}

// The non-zero cubic basis functions at t in span k (columns k - 3 .. k).
std::array<double, FitDegree + 1> basis(const std::vector<double>& u, int k, double t)
{
    constexpr int p = FitDegree;
    std::array<double, p + 1> nb{};
    std::array<double, p + 1> left{}, right{};
    nb[0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = t - u[k + 1 - j];
        right[j] = u[k + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double tmp = nb[r] / (right[r + 1] + left[j - r]);
            nb[r] = saved + right[r + 1] * tmp;
            saved = left[j - r] * tmp;
        }
        nb[j] = saved;
    }
    return nb;
}

// The span k of the knots u (count control points) with u[k] <= t < u[k+1];
// the last span for the curve's end.
int findSpan(const std::vector<double>& u, int p, int count, double t)
{
    if (t >= u[count])
        return count - 1;
    int lo = p, hi = count;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (t < u[mid] ? hi : lo) = mid;
    }
    return lo;
}

// The end tangents estimated from five points about each end, scaled by
// the length of the fit polygon.
void estimateEndTangents(const std::vector<Point>& q, Point& start, Point& end)
{
    const int m = static_cast<int>(q.size());
    // Differences d(i) = q[i] - q[i-1] for 1 <= i < m, carried on
    // straight by two beyond each end.
    const auto d = [&](int i) -> Point {
        const auto inner = [&](int j) { return q[j] - q[j - 1]; };
        const Point d0 = 2.0 * inner(1) - inner(2);
        const Point dm = 2.0 * inner(m - 1) - inner(m - 2);
        if (i == -1)
            return 2.0 * d0 - inner(1);
        if (i == 0)
            return d0;
        if (i == m)
            return dm;
        if (i == m + 1)
            return 2.0 * dm - inner(m - 1);
        return inner(i);
    };
    const auto tangent = [&](int k) {
        const double v1 = crossLength(d(k - 1), d(k));
        const double v2 = crossLength(d(k + 1), d(k + 2));
        const double a = v1 + v2 > 0.0 ? v1 / (v1 + v2) : 0.5;
        return (1.0 - a) * d(k) + a * d(k + 1);
    };
    start = tangent(0);
    end = tangent(m - 1);
}

// Solves the banded system a x = b in place (rows of width 2 Band + 1
// about the diagonal) without row exchanges, which the interpolation
// equations do not need; false for a singular system.
bool solveBanded(std::vector<double>& a, std::vector<Point>& b)
{
    const int n = static_cast<int>(b.size());
    constexpr int W = 2 * Band + 1;
    const auto at = [&](int r, int c) -> double& { return a[r * W + (c - r + Band)]; };
    for (int c = 0; c < n; ++c) {
        const double pivot = at(c, c);
        if (!(std::fabs(pivot) > 1e-14))
            return false;
        for (int r = c + 1; r <= std::min(n - 1, c + Band); ++r) {
            const double f = at(r, c) / pivot;
            if (f == 0.0)
                continue;
            for (int j = c; j <= std::min(n - 1, c + Band); ++j)
                at(r, j) -= f * at(c, j);
            b[r] = b[r] - f * b[c];
        }
    }
    for (int c = n - 1; c >= 0; --c) {
        Point s = b[c];
        for (int j = c + 1; j <= std::min(n - 1, c + Band); ++j)
            s = s - at(c, j) * b[j];
        b[c] = (1.0 / at(c, c)) * s;
    }
    return true;
}

// The cubic through the fit points q (no two in a row equal), with the
// end derivatives: control points by global interpolation over chord
// length parameters. False when the equations have no solution.
bool fromFitPoints(const SplineDefinition& s, const std::vector<Point>& q, Nurbs& c)
{
    const int n = static_cast<int>(q.size()) - 1;
    std::vector<double> t(q.size(), 0.0);
    for (int i = 1; i <= n; ++i)
        t[i] = t[i - 1] + length(q[i] - q[i - 1]);
    const double total = t[n];
    for (double& v : t)
        v /= total;
    t[n] = 1.0;

    Point d0, dn;
    const bool given = s.hasStartTangent && s.hasEndTangent && length(s.startTangent) > 0.0 &&
                       length(s.endTangent) > 0.0;
    if (given) {
        d0 = s.startTangent;
        dn = s.endTangent;
    } else if (q.size() < 3) {
        return false;  // no points to estimate the tangents from
    } else {
        estimateEndTangents(q, d0, dn);
    }
    if (!(length(d0) > 0.0) || !(length(dn) > 0.0))
        return false;
    d0 = (total / length(d0)) * d0;
    dn = (total / length(dn)) * dn;

    constexpr int p = FitDegree;
    const int count = n + 3;
    c.p = p;
    c.u.assign(p + 1, 0.0);
    for (int i = 1; i < n; ++i)
        c.u.push_back(t[i]);
    c.u.insert(c.u.end(), p + 1, 1.0);

    constexpr int W = 2 * Band + 1;
    std::vector<double> a(static_cast<std::size_t>(count) * W, 0.0);
    std::vector<Point> b(count);
    const auto set = [&](int r, int col, double v) { a[r * W + (col - r + Band)] = v; };
    const auto fitRow = [&](int r, int k) {
        const int span = findSpan(c.u, p, count, t[k]);
        const auto nb = basis(c.u, span, t[k]);
        for (int j = 0; j <= p; ++j) {
            if (nb[j] != 0.0)
                set(r, span - p + j, nb[j]);
        }
        b[r] = q[k];
    };
    fitRow(0, 0);
    set(1, 0, -1.0);
    set(1, 1, 1.0);
    b[1] = (c.u[p + 1] / p) * d0;
    for (int k = 1; k < n; ++k)
        fitRow(k + 1, k);
    set(count - 2, count - 2, -1.0);
    set(count - 2, count - 1, 1.0);
    b[count - 2] = ((1.0 - c.u[count - 1]) / p) * dn;
    fitRow(count - 1, n);
    if (!solveBanded(a, b))
        return false;
    for (const Point& cp : b) {
        if (!std::isfinite(cp.x) || !std::isfinite(cp.y) || !std::isfinite(cp.z))
            return false;
        c.h.push_back({cp.x, cp.y, cp.z, 1.0});
    }
    return true;
}

using HPoint = std::array<double, 4>;

Point project(const HPoint& h) { return {h[0] / h[3], h[1] / h[3], h[2] / h[3]}; }

// Cuts the curve into straight pieces. Each knot span is a Bezier piece;
// a piece whose control points all lie within the tolerance of the chord
// between its ends is near enough, since the curve lies in the hull of
// its control points (the weights are positive) and so within the
// tolerance of the chord, and the chord within it of the curve. The others
// are halved, all of them in one round, so that a curve whose pieces are
// never near enough is cut evenly along its length until its budget ends.
class Flattener {
public:
    Flattener(const Nurbs& curve, double tolerance, EvaluationLimits& limits, std::vector<Point>& out)
        : m_Curve(curve), m_Width(curve.p + 1), m_Tolerance(tolerance), m_Limits(limits), m_Out(out)
    {
    }

    void run()
    {
        const Nurbs& c = m_Curve;
        const int n = c.count();
        long long spans = 0;
        for (int k = c.p; k < n; ++k)
            spans += c.u[k] < c.u[k + 1] ? 1 : 0;
        if (spans == 0 || m_Limits.maxPoints == 0)
            return;
        const long long held = MaxHeldControlPoints / m_Width;
        const long long limit = std::min(PiecesPerSpan * spans + PiecesPerCurve, held);

        std::vector<Piece> pieces;
        std::vector<HPoint> pool;
        bool first = true;
        for (int k = c.p; k < n; ++k) {
            if (!(c.u[k] < c.u[k + 1]))
                continue;
            if (static_cast<long long>(pieces.size()) >= limit || !spend(c.bezierWork() + m_Width)) {
                // No budget left for the span's piece: its chord.
                if (first)
                    m_Out.push_back(c.at(c.u[k], k));
                pieces.push_back({true, c.at(c.u[k + 1], k), 0});
                first = false;
                continue;
            }
            const std::size_t at = pool.size();
            pool.resize(at + m_Width);
            c.bezier(k, &pool[at]);
            if (first)
                m_Out.push_back(project(pool[at]));
            first = false;
            pieces.push_back(makePiece(pool, at));
        }

        std::vector<Piece> next;
        std::vector<HPoint> nextPool;
        const long long halveWork = static_cast<long long>(m_Width) * (m_Width - 1) / 2 + 2 * m_Width;
        for (int depth = 0; depth < MaxDepth; ++depth) {
            long long open = 0;
            for (const Piece& piece : pieces)
                open += piece.nearEnough ? 0 : 1;
            // Once the pieces are more than the caller can store, the
            // curve does not fit whole whatever comes: it is cut no finer.
            if (open == 0 || static_cast<long long>(pieces.size()) + open > limit ||
                pieces.size() >= m_Limits.maxPoints || !spend(open * halveWork))
                break;
            next.clear();
            nextPool.clear();
            for (const Piece& piece : pieces) {
                if (piece.nearEnough) {
                    next.push_back(piece);
                    continue;
                }
                const std::size_t left = nextPool.size();
                nextPool.resize(left + 2 * m_Width);
                halve(&pool[piece.control], &nextPool[left], &nextPool[left + m_Width]);
                next.push_back(makePiece(nextPool, left));
                next.push_back(makePiece(nextPool, left + m_Width));
            }
            pieces.swap(next);
            pool.swap(nextPool);
        }
        for (const Piece& piece : pieces) {
            if (m_Out.size() >= m_Limits.maxPoints)
                break;
            const Point& last = m_Out.back();
            const Point& pb = piece.end;
            if (pb.x != last.x || pb.y != last.y || pb.z != last.z)
                m_Out.push_back(pb);
        }
    }

private:
    struct Piece {
        bool nearEnough;
        Point end;
        std::size_t control;  // its first control point in the pool
    };

    Piece makePiece(const std::vector<HPoint>& pool, std::size_t at) const
    {
        const Point pa = project(pool[at]);
        const Point pb = project(pool[at + m_Width - 1]);
        bool nearEnough = true;
        for (int i = 1; i + 1 < m_Width && nearEnough; ++i)
            nearEnough = !(distanceToSegment(project(pool[at + i]), pa, pb) > m_Tolerance);
        return {nearEnough, pb, at};
    }

    // The two halves of the Bezier piece b, by de Casteljau's steps.
    void halve(const HPoint* b, HPoint* left, HPoint* right) const
    {
        const int w = m_Width;
        std::array<HPoint, MaxDegree + 1> d;
        std::copy(b, b + w, d.begin());
        left[0] = d[0];
        right[w - 1] = d[w - 1];
        for (int r = 1; r < w; ++r) {
            for (int j = 0; j < w - r; ++j) {
                for (int c = 0; c < 4; ++c)
                    d[j][c] = 0.5 * (d[j][c] + d[j + 1][c]);
            }
            left[r] = d[0];
            right[w - 1 - r] = d[w - 1 - r];
        }
    }

    bool spend(long long work)
    {
        if (m_Limits.work < work)
            return false;
        m_Limits.work -= work;
        m_Limits.sinceProgress += work;
        if (m_Limits.sinceProgress >= ProgressSteps) {
            m_Limits.sinceProgress = 0;
            if (m_Limits.progress)
                m_Limits.progress();
        }
        return true;
    }

    const Nurbs& m_Curve;
    const int m_Width;  // control points of a piece
    double m_Tolerance;
    EvaluationLimits& m_Limits;
    std::vector<Point>& m_Out;
};

} // namespace

std::vector<Point> CurvePoints(const SplineDefinition& spline, double tolerance, EvaluationLimits& limits)
{
    std::vector<Point> out;
    Nurbs curve;
    if (!spline.control.empty()) {
        if (spline.control.size() == 1)
            return spline.control;
        curve = fromControlPoints(spline);
    } else {
        std::vector<Point> q;
        for (const Point& p : spline.fit) {
            if (q.empty() || length(p - q.back()) > 0.0)
                q.push_back(p);
        }
        const bool tangents = spline.hasStartTangent && spline.hasEndTangent;
        // Two fit points without both end tangents are a straight line; so
        // are fit points whose curve cannot be solved for.
        if (q.size() < 2 || (q.size() == 2 && !tangents) || !fromFitPoints(spline, q, curve))
            return q;
    }
    Flattener(curve, tolerance, limits, out).run();
    return out;
}

} // namespace dxfspline
