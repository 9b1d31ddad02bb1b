// Whether two figures meet, and the chain of neighbouring figures around
// one figure of the table.
#include "shapemath/shapemath.h"

#include "platform/messagebox.h"

namespace sm_chain_detail {

namespace {

// Where a figure of a kind without end points stands in a test: far from
// any drawing, so it meets nothing in practice.
constexpr double kNowhere = 9999.9876;

bool isRound(int type) { return type == FigureKind::Arc || type == FigureKind::Circle; }

} // namespace

ChainEnds chainEnds(const ZUKEI& fig)
{
    ChainEnds e;
    switch (fig.type) {
    case FigureKind::Line:
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
        e.known = true;
        e.sx = fig.sx;
        e.sy = fig.sy;
        e.ex = fig.ex;
        e.ey = fig.ey;
        break;
    case FigureKind::Arc:
    case FigureKind::Circle:
        e.known = true;
        static_cast<sm::EndPoints&>(e) = sm::ArcEdgePoints(fig.sx, fig.sy, fig.r, fig.sa, fig.ea);
        break;
    default:
        e.sx = e.ex = kNowhere;
        e.sy = e.ey = kNowhere;
        break;
    }
    return e;
}

int chainCode(const ZUKEI& a, const ZUKEI& b, double tol)
{
    if (isRound(a.type) && a.r == 0.0)
        platform::messageBox("gs_ChkChainLine  RAD=0 ");
    const ChainEnds pa = chainEnds(a);
    const ChainEnds pb = chainEnds(b);
    if (!pb.known)
        return ChainCode::None;
    return sm::ChainCodeOfEnds(pa, pb, tol);
}

void chainRun(const ZUKEI* figs, const int* disp, const int* mask, int count, int start,
              double tol, int* first, int* last)
{
    *first = start;
    *last = start;
    if (disp != nullptr && disp[start] == 0)
        return;

    // Walks from start one step at a time (+1 or -1) while the neighbour
    // is in the table. A figure of kind 104 is never linked to its
    // neighbour in the walk's direction; a masked neighbour joins the chain
    // and ends the walk.
    auto walk = [&](int step, int* end) {
        for (int i = start; i + step >= 1 && i + step <= count; i += step) {
            const int next = i + step;
            if (disp != nullptr && disp[next] == 0)
                break;
            if (figs[i].type == FigureKind::SplineFirst ||
                chainCode(figs[i], figs[next], tol) == ChainCode::None)
                break;
            *end = next;
            if (mask != nullptr && mask[next] != 0)
                break;
        }
    };
    walk(+1, last);
    walk(-1, first);
}

} // namespace sm_chain_detail

using namespace sm_chain_detail;

SM_API int gs_ChkChainLine(ZUKEI a, ZUKEI b, int* /*unused1*/, int* /*unused2*/, double tol)
{
    return chainCode(a, b, tol);
}

namespace {

int searchAndMark(ZUKEI* figs, int* disp, int* sel, int* mask, int count, int start, int* first,
                  int* last, double tol)
{
    if (start < 1 || start > count)
        return 0;
    chainRun(figs, disp, mask, count, start, tol, first, last);
    // The start figure is marked even when the walk did not begin.
    sel[start] = 1;
    for (int i = *first; i <= *last; ++i)
        sel[i] = 1;
    return 1;
}

} // namespace

SM_API int gs_SrchSelectLinef2(ZUKEI* figs, int* /*disp*/, int* sel, int* mask, int count,
                               int start, int* first, int* last, double tol)
{
    return searchAndMark(figs, nullptr, sel, mask, count, start, first, last, tol);
}

SM_API int gs_SrchSelectLinef(ZUKEI* figs, int* disp, int* sel, int count, int start, int* first,
                              int* last)
{
    return searchAndMark(figs, disp, sel, nullptr, count, start, first, last, 0.01);
}

SM_API int gs_GetSamePointType(double ax1, double ay1, double ax2, double ay2, double bx1,
                               double by1, double bx2, double by2, double* x, double* y)
{
    struct Pair {
        double ax, ay, bx, by;
    };
    const Pair pairs[4] = {{ax1, ay1, bx1, by1},
                           {ax1, ay1, bx2, by2},
                           {ax2, ay2, bx1, by1},
                           {ax2, ay2, bx2, by2}};
    int result = 0;
    for (int k = 0; k < 4; ++k) {
        const Pair& p = pairs[k];
        if (gs_Getlength(p.ax, p.ay, p.bx, p.by) < 0.01) {
            result = k + 1;
            *x = p.ax;
            *y = p.ay;
        }
    }
    return result;
}
