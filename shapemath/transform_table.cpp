// Move, rotate and mirror of the figure table: in place, or with copies
// appended behind the count while the table has room.
#include "shapemath/shapemath.h"
#include "shapemath/table_append.h"

namespace {

constexpr int SubKindAngleDimension = 81;
constexpr int SubKindFinishMark = 53;

bool isDimOrSymbol(int type)
{
    return type == FigureKind::Symbol || type == FigureKind::Dimension;
}

// How a table transform picks its figures and hands over the selection.
struct PassPlan {
    int passes;             // 0: transform the chosen figures in place
    bool everyFigure;       // choose every figure, not only the selected ones
    bool copiesTakeSelection;  // the last pass's copies become the selection
};

// Runs the passes of a table transform. apply(record, k) transforms a
// record as pass k does (k = 1 for the in-place pass). Pass k appends one
// copy of every chosen figure among 1..n; copies are never copied again.
// At the append limit the copying stops; the selection still passes to
// what the last pass wrote, and stays on the sources when the limit came
// before the last pass. Returns the new count, counting only the copies
// really written.
template <class Apply>
int runPasses(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
              const PassPlan& plan, Apply apply)
{
    auto chosen = [&](int i) { return plan.everyFigure || selected[i] != 0; };

    if (plan.passes <= 0) {
        for (int i = 1; i <= n; ++i) {
            if (chosen(i))
                apply(figs[i], 1);
        }
        return n;
    }

    shapemath_internal::AppendGuard guard;
    int count = n;
    for (int k = 1; k <= plan.passes && !guard.hitLimit(); ++k) {
        const int passStart = count + 1;
        for (int i = 1; i <= n; ++i) {
            if (!chosen(i))
                continue;
            if (!guard.allows(count))
                break;
            ++count;
            ZUKEI& copy = figs[count];
            copy = figs[i];
            copy.flag1 = copy.flag2 = copy.flag3 = 0;
            apply(copy, k);
            displayed[count] = 1;
            selected[count] = 0;
            masked[count] = 0;
        }
        if (k == plan.passes && plan.copiesTakeSelection && count >= passStart) {
            for (int i = 1; i <= n; ++i) {
                if (chosen(i))
                    selected[i] = 0;
            }
            for (int i = passStart; i <= count; ++i)
                selected[i] = 1;
        }
    }
    return count;
}

void translateRecord(ZUKEI& z, double dx, double dy)
{
    z.sx += dx;
    z.sy += dy;
    if (FigureKind::IsClassElement(z.type))
        return;

    const bool dimOrSymbol = isDimOrSymbol(z.type);
    // Angle dimensions and finish marks hold angles and a size in ex/ey.
    const bool angleInEnd =
        dimOrSymbol
        && (z.ltype == SubKindFinishMark
            || (z.type == FigureKind::Dimension && z.ltype == SubKindAngleDimension));
    if (!angleInEnd) {
        z.ex += dx;
        z.ey += dy;
    }
    // sz/ez of dimensions and symbols hold leader lengths or counts, never
    // a point, so they stay.
    if (dimOrSymbol) {
        z.sa += dx;
        z.ea += dy;
    }
}

void turn(double* x, double* y, double cx, double cy, double angle)
{
    gs_cul_Rotation(x, y, cx, cy, angle);
}

void rotateRecord(ZUKEI& z, double cx, double cy, double angle)
{
    switch (z.type) {
    case FigureKind::Line:
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
    case FigureKind::ChainPoint111:
    case FigureKind::ChainPoint:
        turn(&z.sx, &z.sy, cx, cy, angle);
        turn(&z.ex, &z.ey, cx, cy, angle);
        break;
    case FigureKind::Arc:
        turn(&z.sx, &z.sy, cx, cy, angle);
        z.sa += angle;
        z.ea += angle;
        gs_ChkArcAngle(&z.sa);
        gs_ChkArcAngle(&z.ea);
        break;
    case FigureKind::Circle:
        turn(&z.sx, &z.sy, cx, cy, angle);
        break;
    case FigureKind::DxfText:
    case FigureKind::DxfMText:
    case FigureKind::Text:
        z.sa += angle;
        turn(&z.sx, &z.sy, cx, cy, angle);
        turn(&z.ex, &z.ey, cx, cy, angle);
        break;
    case FigureKind::Symbol:
        if (z.ltype == SubKindFinishMark) {
            z.ex += angle;
        } else {
            turn(&z.ex, &z.ey, cx, cy, angle);
            turn(&z.sa, &z.ea, cx, cy, angle);
        }
        turn(&z.sx, &z.sy, cx, cy, angle);
        break;
    case FigureKind::Dimension:
        if (z.ltype == SubKindAngleDimension) {
            z.ex += angle;
            z.ey += angle;
        } else {
            turn(&z.ex, &z.ey, cx, cy, angle);
        }
        z.r += angle;
        turn(&z.sa, &z.ea, cx, cy, angle);
        turn(&z.sx, &z.sy, cx, cy, angle);
        break;
    default:
        // A class element turns its position and its feature angle, so
        // the feature is machined where it now lies.
        if (FigureKind::IsClassElement(z.type)) {
            turn(&z.sx, &z.sy, cx, cy, angle);
            z.sa += angle;
        }
        break;
    }
}

} // namespace

SM_API int gs_MoveTranseDxf(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
                            int copies, double dx, double dy, int mode)
{
    const PassPlan plan{copies, mode != 0 && mode != 1, mode == 1};
    return runPasses(figs, displayed, selected, masked, n, plan,
                     [&](ZUKEI& z, int k) { translateRecord(z, k * dx, k * dy); });
}

SM_API int gs_MoveRotatDxf(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
                           int copies, double cx, double cy, double ang)
{
    const PassPlan plan{copies, false, true};
    return runPasses(figs, displayed, selected, masked, n, plan,
                     [&](ZUKEI& z, int k) { rotateRecord(z, cx, cy, k * ang); });
}

SM_API int gs_MoveMirrorDxf(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
                            int copies, double lx, double ly, double ang, int /*unused*/)
{
    const PassPlan plan{copies != 0 ? 1 : 0, false, copies == 1};
    return runPasses(figs, displayed, selected, masked, n, plan,
                     [&](ZUKEI& z, int) { gs_MoveMirrorDxfGeo(&z, lx, ly, ang); });
}

SM_API int gs_MoveMirrorDxfB(ZUKEI* figs, int* displayed, int* selected, int* masked, int n,
                             int copies, double lx, double ly, double ang, int /*unused*/)
{
    const PassPlan plan{copies != 0 ? 1 : 0, false, copies == 1};
    return runPasses(figs, displayed, selected, masked, n, plan, [&](ZUKEI& z, int) {
        gs_MoveMirrorDxfGeo(&z, lx, ly, ang);
        if (z.type == FigureKind::Text)
            gs_MoveMirrorPoint(lx, ly, ang, z.ex, z.ey, &z.ex, &z.ey);
    });
}
