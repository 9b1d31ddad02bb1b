// Shape-up of chains of short segments into lines and arcs.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "shapemath/table_append.h"

namespace {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

// Results of the two checks that steer the walk.
namespace Check {
constexpr int Extend = -1;    // the points still fit: take one more
constexpr int Close = -2;     // the run ends with the work record
constexpr int Corner = 1;     // the work record stands as it is
constexpr int TryArc = 0;     // not straight: try an arc
constexpr int NoArc = 99;     // the half-chords are too unequal
} // namespace Check

double foldedTurn(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

float distance(const Pt& a, const Pt& b) { return gs_Getlength(a.x, a.y, b.x, b.y); }

class ShapeUp {
public:
    ShapeUp(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel, int count, int st, int ed,
            double tolerance, double lengthLimit, double angleLimit, double arcRatio)
        : m_dc(dc), m_figs(figs), m_disp(disp), m_sel(sel), m_count(count), m_st(st), m_ed(ed),
          m_tol(tolerance), m_length(lengthLimit), m_angle(angleLimit), m_ratio(arcRatio)
    {
    }

    int run()
    {
        int i = m_st;
        while (i <= m_ed && !m_guard.hitLimit()) {
            // A run never starts at the first point of a spline.
            if (m_figs[i].type == FigureKind::SplineFirst)
                ++i;
            else
                i = convertRun(i);
        }
        return m_count;
    }

private:
    // The walk's points end at the first figure that is not selected (or
    // past ed): its place is taken by the end point of the figure before.
    bool isEnd(int j) const { return j > m_ed || m_sel[j] == 0; }

    Pt startOf(int j) const
    {
        const ZUKEI& f = m_figs[j];
        Pt p{f.sx, f.sy};
        gs_getGeoCheinPoint(f, &p.x, &p.y, 1);
        return p;
    }

    Pt endOf(int j) const
    {
        const ZUKEI& f = m_figs[j];
        Pt p{f.ex, f.ey};
        gs_getGeoCheinPoint(f, &p.x, &p.y, 0);
        return p;
    }

    Pt pointAt(int j) const { return isEnd(j) ? endOf(j - 1) : startOf(j); }

    // The work record: a copy of the run's first figure, without geometry.
    ZUKEI workRecord(int i) const
    {
        ZUKEI w = m_figs[i];
        w.type = -1;
        w.ltype = LineType::Continuous;
        w.lwidth = 2;
        w.color = makeRgb(255, 255, 255);
        return w;
    }

    static void setLine(ZUKEI& w, const Pt& a, const Pt& b)
    {
        w.type = FigureKind::Line;
        w.sx = a.x;
        w.sy = a.y;
        w.ex = b.x;
        w.ey = b.y;
    }

    void append(ZUKEI& w)
    {
        if (!m_guard.allows(m_count))
            return;
        ++m_count;
        w.flag1 = w.flag2 = w.flag3 = 0;
        m_figs[m_count] = w;
        m_disp[m_count] = 1;
        m_sel[m_count] = 0;
        if (m_dc != nullptr)
            gs_OneSelectGeo(m_dc, w, makeRgb(0, 255, 255), 0);
    }

    int lineCheck(const Pt& p1, const Pt& p2, const Pt& p3, const Pt& p4, int state,
                  ZUKEI& w) const
    {
        const double le3 = gs_DimLength(p1.x, p1.y, gs_GetAngle(p1.x, p1.y, p3.x, p3.y), p2.x, p2.y);
        if (state == Check::Extend) {
            if (le3 <= m_tol)
                return Check::Extend;
            // The run ends at the last point that fitted.
            setLine(w, p1, p4);
            return Check::Close;
        }
        if (le3 < m_tol)
            return Check::Extend;
        const double turn = foldedTurn(gs_GetAngle(p1.x, p1.y, p2.x, p2.y),
                                       gs_GetAngle(p2.x, p2.y, p3.x, p3.y));
        if (turn > m_angle || distance(p1, p2) > m_length) {
            setLine(w, p1, p2);
            return Check::Corner;
        }
        return Check::TryArc;
    }

    int arcCheck(const Pt& p1, const Pt& p2, const Pt& p3, const Pt& p4, int state,
                 ZUKEI& w) const
    {
        const double ratio = distance(p1, p2) / distance(p2, p3);
        if (!(ratio >= 1.0 / m_ratio && ratio <= m_ratio))
            return Check::NoArc;
        double cx = 0.0;
        double cy = 0.0;
        double r = 0.0;
        if (gs_cul_p3c(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, &cx, &cy, &r) != 0) {
            setLine(w, p1, p3);
            return Check::Corner;
        }
        // Counter-clockwise, the shorter way between P1 and P3.
        const double a1 = gs_GetAngle(cx, cy, p1.x, p1.y);
        const double a3 = gs_GetAngle(cx, cy, p3.x, p3.y);
        double sweep = a3 - a1;
        if (sweep < 0.0)
            sweep += 360.0;
        const auto setArc = [&]() {
            w.type = FigureKind::Arc;
            w.sx = cx;
            w.sy = cy;
            w.r = r;
            w.sa = sweep <= 180.0 ? a1 : a3;
            w.ea = sweep <= 180.0 ? a3 : a1;
        };
        if (state == Check::Close) {
            setArc();
            return Check::Close;
        }
        if (std::fabs(gs_Getlength(cx, cy, p4.x, p4.y) - r) > m_tol) {
            setArc();
            return state == Check::TryArc ? Check::Corner : Check::Close;
        }
        return Check::Extend;
    }

    // Converts one run from figure i; returns the figure the next run
    // starts at.
    int convertRun(int i)
    {
        ZUKEI w = workRecord(i);
        const Pt p1 = startOf(i);
        if (isEnd(i + 1)) {
            // One figure left: it stays a line from its start to its end.
            setLine(w, p1, endOf(i));
            append(w);
            return i + 1;
        }

        bool arcMode = false;
        int state = Check::TryArc;
        int h = 1;
        int k = 2;
        int m = 3;
        for (;;) {
            const bool atEnd = isEnd(i + k);
            const Pt p2 = pointAt(i + h);
            const Pt p3 = pointAt(i + k);
            if (!arcMode) {
                const Pt p4 = state == Check::Extend ? pointAt(i + m) : Pt{};
                const int result = lineCheck(p1, p2, p3, p4, state, w);
                if (result == Check::Extend) {
                    if (atEnd) {
                        // The contour ends on a straight run: it becomes a
                        // line up to the end point of the last figure.
                        setLine(w, p1, p3);
                        append(w);
                        return i + k;
                    }
                    ++k;
                    m = k - 1;
                    h = k / 2;
                    state = Check::Extend;
                    continue;
                }
                if (result == Check::Close) {
                    append(w);
                    return i + m;
                }
                if (result == Check::Corner) {
                    append(w);
                    return i + 1;
                }
                arcMode = true;
                state = Check::TryArc;
                h = 1;
                k = 2;
                m = 3;
                continue;
            }

            // At the end of the selection the arc is closed at P3.
            const int arcState = atEnd ? Check::Close : state;
            const Pt p4 = arcState == Check::Close ? Pt{} : pointAt(i + m);
            const int result = arcCheck(p1, p2, p3, p4, arcState, w);
            if (result == Check::Extend) {
                ++k;
                ++m;
                h = k / 2;
                state = Check::Extend;
                if (k >= m_ed - m_st - 2 || k > (m_ed - m_st) / 2)
                    state = Check::Close;
                continue;
            }
            if (result == Check::NoArc)
                return i + 1;
            append(w);
            return i + k;
        }
    }

    platform::DrawContext* m_dc;
    ZUKEI* m_figs;
    int* m_disp;
    int* m_sel;
    int m_count;
    int m_st;
    int m_ed;
    double m_tol;
    double m_length;
    double m_angle;
    double m_ratio;
    shapemath_internal::AppendGuard m_guard;
};

} // namespace

SM_API int gs_ShapeUpMain(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel, int count,
                          int st, int ed, double tolerance, double lengthLimit, double angleLimit,
                          double arcRatio)
{
    char text[80];
    std::snprintf(text, sizeof text, "Shape Up Start st=%d  ed=%d", st, ed);
    platform::messageBox(text);
    st = std::max(st, 1);
    ed = std::min(ed, count);
    ShapeUp shapeUp(dc, figs, disp, sel, count, st, ed, tolerance, lengthLimit, angleLimit,
                    arcRatio);
    return shapeUp.run();
}
