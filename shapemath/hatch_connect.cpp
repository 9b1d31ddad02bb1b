// Joining zigzag lines into one path along the boundary they were cut by.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using namespace sm_hatch_detail;

namespace {

// While a line waits to be joined its width field says so.
constexpr int kOpen = 2;
constexpr int kJoined = 0;

constexpr double kOnFigure = 0.001;
constexpr double kChainTolerance = 0.01;

bool isRound(int type) { return type == FigureKind::Arc || type == FigureKind::Circle; }

bool pointOnFigure(const ZUKEI& f, double x, double y)
{
    if (f.type == FigureKind::Line) {
        const double length = gs_Getlength(f.sx, f.sy, f.ex, f.ey);
        return gs_DimLength(f.sx, f.sy, gs_GetAngle(f.sx, f.sy, f.ex, f.ey), x, y) <= kOnFigure &&
               gs_Getlength(f.sx, f.sy, x, y) <= length + kOnFigure &&
               gs_Getlength(f.ex, f.ey, x, y) <= length + kOnFigure;
    }
    if (!isRound(f.type))
        return false;
    if (std::fabs(gs_Getlength(f.sx, f.sy, x, y) - std::fabs(f.r)) > kOnFigure)
        return false;
    if (f.type == FigureKind::Circle)
        return true;
    double sa = 0.0;
    double ea = 0.0;
    counterClockwiseAngles(f, &sa, &ea);
    return dm_ChkAngleAngle(sa, ea, gs_GetAngle(f.sx, f.sy, x, y)) != 0;
}

// The boundary figure under a point and the chain it belongs to; all 0
// when no selected figure lies under the point.
struct Probe {
    int figure = 0;
    int first = 0;
    int last = 0;
};

Probe probe(const ZUKEI* figs, const int* disp, const int* sel, int count, double x, double y)
{
    Probe p;
    for (int i = 1; i <= count; ++i) {
        if (sel[i] == 1 && pointOnFigure(figs[i], x, y)) {
            p.figure = i;
            sm_chain_detail::chainRun(figs, disp, nullptr, count, i, kChainTolerance, &p.first,
                                      &p.last);
            break;
        }
    }
    return p;
}

bool sameChain(const Probe& a, const Probe& b) { return a.first == b.first && a.last == b.last; }

double directionFromCentre(const ZUKEI& f, double x, double y)
{
    double a = gs_GetAngle(f.sx, f.sy, x, y);
    if (a < 0.0)
        a += 360.0;
    return a;
}

void trimStart(ZUKEI& z, double x, double y)
{
    if (z.type == FigureKind::Line) {
        z.sx = x;
        z.sy = y;
        return;
    }
    z.type = FigureKind::Arc;
    z.sa = directionFromCentre(z, x, y);
    gs_ChkArcSeAngle(&z);
}

void trimEnd(ZUKEI& z, double x, double y)
{
    if (z.type == FigureKind::Line) {
        z.ex = x;
        z.ey = y;
        return;
    }
    z.type = FigureKind::Arc;
    z.ea = directionFromCentre(z, x, y);
    gs_ChkArcSeAngle(&z);
}

// A copy of one boundary figure running from P to Q; of an arc or circle
// the shorter arc between the two points.
ZUKEI pieceBetween(const ZUKEI& f, double px, double py, double qx, double qy)
{
    ZUKEI z = f;
    if (z.type == FigureKind::Line) {
        z.sx = px;
        z.sy = py;
        z.ex = qx;
        z.ey = qy;
        return z;
    }
    const double a = directionFromCentre(f, px, py);
    const double b = directionFromCentre(f, qx, qy);
    double sweep = b - a;
    if (sweep < 0.0)
        sweep += 360.0;
    z.type = FigureKind::Arc;
    z.r = sweep <= 180.0 ? std::fabs(f.r) : -std::fabs(f.r);
    z.sa = a;
    z.ea = b;
    gs_ChkArcSeAngle(&z);
    return z;
}

// The pieces from fa to fb along their chain, the way of fewer steps; a
// step over the chain's end counts one extra, and a tie goes backward.
std::vector<ZUKEI> piecesAlongChain(const ZUKEI* figs, const Probe& a, int fb, double px,
                                    double py, double qx, double qy)
{
    const int fa = a.figure;
    const int forwardSteps = fb > fa ? fb - fa : (a.last - fa) + (fb - a.first) + 2;
    const int backwardSteps = fb < fa ? fa - fb : (fa - a.first) + (a.last - fb) + 2;
    const bool forward = forwardSteps < backwardSteps;

    std::vector<ZUKEI> pieces;
    for (int k = fa;;) {
        ZUKEI z = figs[k];
        if (!forward)
            gs_DirectReverse(&z);
        if (k == fa)
            trimStart(z, px, py);
        if (k == fb)
            trimEnd(z, qx, qy);
        pieces.push_back(z);
        if (k == fb)
            break;
        if (forward)
            k = k == a.last ? a.first : k + 1;
        else
            k = k == a.first ? a.last : k - 1;
    }
    return pieces;
}

// A piece that ends where it starts: a line of no length, or an arc of no
// sweep, as a corner of the boundary gives when P or Q lies on it.
bool emptyPiece(const ZUKEI& z)
{
    if (z.type == FigureKind::Line)
        return std::fabs(z.ex - z.sx) < 1e-9 && std::fabs(z.ey - z.sy) < 1e-9;
    return z.type == FigureKind::Arc && std::fabs(z.ea - z.sa) < 1e-9;
}

// Joins the end P of one line to the start Q of another; returns the
// number of pieces appended.
int connect(platform::DrawContext* dc, const ZUKEI* figs, const Probe& a, const Probe& b,
            double px, double py, double qx, double qy, Appender& out)
{
    if (a.figure == 0 || b.figure == 0) {
        platform::messageBox("検索失敗　ｎ1＝0　N2=0");
        return 0;
    }
    std::vector<ZUKEI> pieces;
    if (a.figure == b.figure)
        pieces.push_back(pieceBetween(figs[a.figure], px, py, qx, qy));
    else
        pieces = piecesAlongChain(figs, a, b.figure, px, py, qx, qy);
    // Pieces of no length add nothing to the path; one is kept when the
    // join consists of nothing else.
    if (std::any_of(pieces.begin(), pieces.end(), [](const ZUKEI& z) { return !emptyPiece(z); }))
        std::erase_if(pieces, emptyPiece);

    int added = 0;
    for (const ZUKEI& z : pieces) {
        if (!out.append(z))
            break;
        ++added;
        drawFigure(dc, z, z.color);
        if (z.type == FigureKind::Arc && std::fabs(z.ea - z.sa) > 360.0) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "設定エラー　発見　　円弧で設定角度がおかしいぞ   SA=%f  EA=%f", z.sa,
                          z.ea);
            platform::messageBox(text);
        }
    }
    return added;
}

void markers(platform::DrawContext* dc, double px, double py, double qx, double qy)
{
    const double r = 5.0 / gs_Getgscale();
    gs_circle(dc, px, py, r);
    gs_circle(dc, qx, qy, r);
}

// Whether line i may be joined to line j: a jump longer than the lines'
// spacing is left to the user. The two ends are marked meanwhile and
// wiped with the background colour afterwards.
bool confirmJoin(platform::DrawContext* dc, const ZUKEI& li, const ZUKEI& lj, double pitch,
                 COLORREF background)
{
    const double px = li.ex;
    const double py = li.ey;
    const double qx = lj.sx;
    const double qy = lj.sy;
    if (dc != nullptr)
        markers(dc, px, py, qx, qy);

    double turn = std::fmod(std::fabs(gs_GetAngle(li.sx, li.sy, li.ex, li.ey) -
                                      gs_GetAngle(lj.sx, lj.sy, lj.ex, lj.ey)),
                            360.0);
    if (turn > 180.0)
        turn = 360.0 - turn;
    const double gap = gs_Getlength(px, py, qx, qy);
    const bool doubtful = (turn < 0.001 && gap > pitch) || (turn > 90.0 && gap > 1.5 * pitch);
    const bool ok = !doubtful || platform::messageBox("Do you think it better to connect this?",
                                                      platform::MbButtons::OkCancel) ==
                                     platform::MbResult::Ok;

    if (dc != nullptr) {
        const sm_draw_detail::SelectedPen pen(dc, platform::Pen{1, 2, background});
        markers(dc, px, py, qx, qy);
    }
    return ok;
}

} // namespace

SM_API int gs_ZigLineConectMain(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                                int* mask, int count, int st, int ed, double pitch,
                                COLORREF colour)
{
    st = std::max(st, 1);
    for (int i = st; i < ed; ++i)
        figs[i].lwidth = kOpen;

    // Behind the zigzag lines, and never over a figure behind them.
    Appender out(figs, disp, sel, mask, std::max(count, ed));
    for (;;) {
        int i = st;
        while (i < ed && !out.full()) {
            if (figs[i].lwidth != kOpen) {
                ++i;
                continue;
            }
            const ZUKEI& li = figs[i];
            const Probe a = probe(figs, disp, sel, count, li.ex, li.ey);
            int next = i + 1;
            for (int j = i + 1; j <= ed; ++j) {
                const ZUKEI& lj = figs[j];
                const Probe b = probe(figs, disp, sel, count, lj.sx, lj.sy);
                if (!sameChain(a, b) || !confirmJoin(dc, li, lj, pitch, colour))
                    continue;
                if (connect(dc, figs, a, b, li.ex, li.ey, lj.sx, lj.sy, out) > 0) {
                    figs[i].lwidth = kJoined;
                    next = j;
                }
                break;
            }
            i = next;
        }
        if (out.full())
            break;
        bool allJoined = true;
        for (int k = st; k < ed; ++k)
            allJoined = allJoined && figs[k].lwidth != kOpen;
        if (allJoined ||
            platform::messageBox("already -- soon -- Is conclusion carried out?",
                                 platform::MbButtons::OkCancel) == platform::MbResult::Ok)
            break;
    }
    for (int k = st; k <= ed; ++k)
        figs[k].lwidth = kJoined;
    return out.added();
}
