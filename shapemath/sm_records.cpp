/*
 * Fills, reorders and reports on ZUKEI figure records that the caller owns; a record is changed in
 * place through the pointer passed in. Builders write a kind and its geometry, while layer, width,
 * colour and heights come from one shared set of current attributes, so a new figure normally
 * takes a builder call and an attribute call. Reversal goes through a CULGEO copy, which keeps
 * attributes and text out of it. Table moves are built from gs_DxfSwap, so that a record and its
 * entries in the three parallel flag arrays travel together.
 */
#include "shapemath/sm_records.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "shapemath/state_internal.h"

namespace {

// One set for the whole library: a change applies to records stamped afterwards, and those already
// stamped keep their values.
shapemath_internal::CurrentAttributes g_attributes;

constexpr double kPi = 3.14159265358979323846;

// The most figures gs_GetSelectLine gathers into one block.
constexpr int kSelectLimit = 19999;
// Paired with an end one lower, so a loop from start to end over an empty selection runs zero
// times.
constexpr int kNoneStart = 10000;

// How many warn-once scopes are open, and whether the limit's
// warning has been shown since the outermost one opened (never while none
// is open).
int g_onceScopes = 0;
bool g_shownInScope = false;

void clearFlags(ZUKEI* z)
{
    z->flag1 = 0;
    z->flag2 = 0;
    z->flag3 = 0;
}

// d7 and d8 land in sz and ez, which the attribute setters also write: a later gs_DxfSetAttr or
// gs_DxfGetAttribute replaces them with the current heights.
void placeEight(ZUKEI* z, double d1, double d2, double d3, double d4, double d5, double d6,
                double d7, double d8)
{
    z->sx = d1;
    z->sy = d2;
    z->ex = d3;
    z->ey = d4;
    z->sa = d5;
    z->ea = d6;
    z->sz = d7;
    z->ez = d8;
}

// The geometry part shared by a figure record and a CULGEO: the kind, the
// points, the radius and the angles.
template <class To, class From>
void copyGeometry(To& to, const From& from)
{
    // Assigned field by field, so a destination record keeps its layer, colour, flags and text.
    to.type = from.type;
    to.sx = from.sx;
    to.sy = from.sy;
    to.sz = from.sz;
    to.ex = from.ex;
    to.ey = from.ey;
    to.ez = from.ez;
    to.r = from.r;
    to.sa = from.sa;
    to.ea = from.ea;
}

bool isPointKind(int type)
{
    return type == FigureKind::SplineFirst || type == FigureKind::SplinePoint ||
           type == FigureKind::ChainPoint111 || type == FigureKind::ChainPoint;
}

// The kind part of the property text; coordinates relative to (ox, oy).
std::string kindText(const ZUKEI& z, int n, double ox, double oy)
{
    switch (z.type) {
    case FigureKind::Line:
        // Angle and length are taken from the absolute ends, because moving both by (ox, oy)
        // changes neither. The length is computed in float, so it holds about seven significant
        // digits.
        return platform::formatC(
            "線　　　%d\n\nSP= %f   %f\nEP= %f   %f\n\nAngle   = %f \nLength  = %f \n", n,
            z.sx - ox, z.sy - oy, z.ex - ox, z.ey - oy, gs_GetAngle(z.sx, z.sy, z.ex, z.ey),
            static_cast<double>(gs_Getlength(z.sx, z.sy, z.ex, z.ey)));
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
        return platform::formatC("スプライン　制御点　　　%d\n\nP= %5.5f   %5.5f\n\n ", n, z.sx - ox,
                          z.sy - oy);
    case FigureKind::Arc:
    case FigureKind::Circle: {
        // The end points: the point |r| to the right of the centre, turned
        // about the centre by each angle.
        double spx = z.sx + std::fabs(z.r);
        double spy = z.sy;
        double epx = spx;
        double epy = spy;
        // With centre (10, 0), r 5 and sa 90, the point (15, 0) turns to (10, 5). Starting from
        // |r| gives the right ends for a reversed arc too, whose r is negative.
        gs_cul_Rotation(&spx, &spy, z.sx, z.sy, z.sa);
        gs_cul_Rotation(&epx, &epy, z.sx, z.sy, z.ea);
        const bool arc = z.type == FigureKind::Arc;
        // A circle counts as a full turn whatever its angles say; the absolute value covers a
        // reversed one, so r = -5 still gives 31.41593.
        const double length = arc ? gs_getArcLength(z.r, z.sa, z.ea) : std::fabs(2.0 * kPi * z.r);
        return platform::formatC("%s　　　%d\n\nCP= %5.5f   %5.5f　　　\nR　= %5.5f   \n\nSA= %5.5f   EA= "
                          "%5.5f\n\nLength  = %5.5f\n\nSP= %5.5f   %5.5f\nEP= %5.5f   %5.5f \n",
                          arc ? "円弧" : "円", n, z.sx - ox, z.sy - oy, z.r, z.sa, z.ea, length,
                          spx - ox, spy - oy, epx - ox, epy - oy);
    }
    case FigureKind::DxfText:
    case FigureKind::DxfMText:
    case FigureKind::Text:
        return platform::formatC("DXF文字　　　\n\nAngle= %5.5f\n\n%s\n\n ", z.sa, z.str.c_str());
    default: return {};
    }
}

} // namespace

namespace shapemath_internal {

// Hands out the object itself, not a copy: a write through the reference changes what the next
// attribute call stamps.
CurrentAttributes& currentAttributes() { return g_attributes; }

// The sign of r carries the direction of an arc, so exchanging the angles must go with negating r:
// r 5 from 0 to 90 becomes r -5 from 90 to 0, the same curve run backwards. A second call restores
// the original. Kinds not listed pass unchanged and also give 1.
int gs_CulGeoReverse(CULGEO* g)
{
    switch (g->type) {
    case FigureKind::Line:
    case FigureKind::SplinePoint:
        std::swap(g->sx, g->ex);
        std::swap(g->sy, g->ey);
        break;
    case FigureKind::Arc:
    case FigureKind::Circle:
        std::swap(g->sa, g->ea);
        g->r = -g->r;
        break;
    default: break;
    }
    return 1;
}

} // namespace shapemath_internal

// --- builders --------------------------------------------------------------

SM_API ZUKEI* gs_SetDxfLine_line(ZUKEI* z, double x1, double y1, double x2, double y2)
{
    gs_setdxf_line(z, x1, y1, x2, y2);
    clearFlags(z);
    return z;
}

SM_API ZUKEI* gs_setdxf_line(ZUKEI* z, double x1, double y1, double x2, double y2)
{
    z->type = FigureKind::Line;
    z->sx = x1;
    z->sy = y1;
    z->ex = x2;
    z->ey = y2;
    return z;
}

SM_API ZUKEI* gs_SetDxfLine_arc(ZUKEI* z, double cx, double cy, double r, double sa, double ea)
{
    z->type = FigureKind::Arc;
    z->sx = cx;
    z->sy = cy;
    z->r = r;
    z->sa = sa;
    z->ea = ea;
    clearFlags(z);
    return z;
}

SM_API ZUKEI* gs_SetDxfLine_circle(ZUKEI* z, double cx, double cy, double r)
{
    gs_SetDxfLine_arc(z, cx, cy, r, 0.0, 360.0);
    // Has to follow the arc builder, which sets the kind to Arc.
    z->type = FigureKind::Circle;
    return z;
}

SM_API ZUKEI* gs_SetDxfLine_symb(ZUKEI* z, double d1, double d2, double d3, double d4, double d5,
                                 double d6, double d7, double d8, int /*unused*/)
{
    z->type = FigureKind::Symbol;
    placeEight(z, d1, d2, d3, d4, d5, d6, d7, d8);
    clearFlags(z);
    return z;
}

SM_API ZUKEI* gs_SetDxfLine_dim(ZUKEI* z, double d1, double d2, double d3, double d4, double d5,
                                double d6, double d7, double d8, int /*unused*/)
{
    z->type = FigureKind::Dimension;
    placeEight(z, d1, d2, d3, d4, d5, d6, d7, d8);
    clearFlags(z);
    return z;
}

SM_API ZUKEI* gs_SetDxfLine_txt(ZUKEI* z, double x, double y, double h, int /*unused1*/,
                                int /*unused2*/, double a, double b, int /*unused3*/)
{
    z->type = FigureKind::Text;
    z->sx = x;
    z->sy = y;
    z->ex = x;
    z->ey = y;
    z->r = h;
    z->sa = a;
    z->ea = b;
    clearFlags(z);
    return z;
}

// --- current attributes ----------------------------------------------------

SM_API void gs_DxfSetAttribute(double z1, double z2, int layer, int ltype, int width,
                               COLORREF colour)
{
    g_attributes.z1 = z1;
    g_attributes.z2 = z2;
    g_attributes.layer = layer;
    g_attributes.ltype = ltype;
    g_attributes.lwidth = width;
    g_attributes.color = colour;
}

SM_API void gs_DxfGetAttribute(ZUKEI* z)
{
    z->sz = g_attributes.z1;
    z->ez = g_attributes.z2;
    z->layer = g_attributes.layer;
    z->ltype = g_attributes.ltype;
    z->lwidth = g_attributes.lwidth;
    z->color = g_attributes.color;
    // A record that is being reused may still hold the text of its former figure.
    z->str.clear();
}

SM_API int gs_DxfSetAttr(ZUKEI* z)
{
    // The 0 fills an argument that is not read; the record's own ltype survives, unlike in
    // gs_DxfGetAttribute.
    return gs_DxfSetAttri(z, g_attributes.z1, g_attributes.z2, g_attributes.layer, 0,
                          g_attributes.lwidth, g_attributes.color);
}

SM_API int gs_DxfSetAttri(ZUKEI* z, double z1, double z2, int layer, int /*unused*/, int width,
                          COLORREF colour)
{
    z->sz = z1;
    z->ez = z2;
    z->layer = layer;
    z->lwidth = width;
    z->color = colour;
    return 1;
}

// Heights, flags and text of dst stay, so a figure derived from another needs its sz and ez set
// separately.
SM_API int gs_DxfSetAttri2(ZUKEI* dst, const ZUKEI* src)
{
    dst->layer = src->layer;
    dst->ltype = src->ltype;
    dst->lwidth = src->lwidth;
    dst->color = src->color;
    return 1;
}

SM_API int gs_DxfSetAttribute2(ZUKEI* dst, const ZUKEI* src) { return gs_DxfSetAttri2(dst, src); }

// --- geometry part, direction and order ------------------------------------

SM_API int gs_setCulPSwapToDxf(ZUKEI* dst, CULGEO src)
{
    copyGeometry(*dst, src);
    return 1;
}

SM_API int gs_setCulPSwapFromDxf(CULGEO* dst, ZUKEI src)
{
    *dst = sm::GeometryOf(src);
    return 1;
}

// An export without work: the arc angles it is handed need no change.
SM_API int gs_setArcAngle(int, int, int, int) { return 1; }

SM_API int gs_DirectReverse(ZUKEI* z)
{
    if (isPointKind(z->type))
        return 0;
    // Spline points are excluded above, so only lines, arcs and circles
    // change here.
    CULGEO g{};
    gs_setCulPSwapFromDxf(&g, *z);
    shapemath_internal::gs_CulGeoReverse(&g);
    gs_setCulPSwapToDxf(z, g);
    return 1;
}

SM_API void gs_DirectionArcReverseChk(ZUKEI* z)
{
    // A negative r means the arc runs clockwise from sa to ea. For example r -5 from 90 to 0
    // becomes r 5 from 0 to 90; a second call then finds r positive and does nothing.
    if ((z->type == FigureKind::Arc || z->type == FigureKind::Circle) && z->r < 0.0)
        gs_DirectReverse(z);
}

SM_API int gs_DxfSwap(ZUKEI* a, ZUKEI* b, int* a1, int* b1, int* a2, int* b2, int* a3, int* b3)
{
    if (a != b)
        std::swap(*a, *b);
    // The flags are exchanged even when a and b are the same record, since they come through
    // pointers of their own.
    std::swap(*a1, *b1);
    std::swap(*a2, *b2);
    std::swap(*a3, *b3);
    return 1;
}

// Leaves the flag arrays alone: two table records exchanged this way take over each other's
// displayed, selected and masked state.
SM_API int gs_DxfSwapD(ZUKEI* a, ZUKEI* b)
{
    if (a != b)
        std::swap(*a, *b);
    return 1;
}

SM_API int gs_ZukeiSwap(ZUKEI* figs, int* f1, int* f2, int* f3, int n, int pos)
{
    // Index 0 holds no figure, so nothing is moved below index 1.
    if (pos >= 1) {
        // Carries the last record down by neighbour swaps, which keeps the others in order. With n
        // = 5 and pos = 3 it swaps 6-5, 5-4 and 4-3, so the former 3, 4, 5 end at 4, 5, 6. All
        // four arrays need a valid element n + 1.
        for (int i = n + 1; i > pos; --i)
            gs_DxfSwap(&figs[i], &figs[i - 1], &f1[i], &f1[i - 1], &f2[i], &f2[i - 1], &f3[i],
                       &f3[i - 1]);
    }
    return n + 1;
}

SM_API int gs_GetSelectLine(ZUKEI* figs, int* displayed, int* selected, int* masked, int count,
                            int allowPoints, int* st, int* ed)
{
    // Indices are collected before anything moves, so the scan sees the table in its original
    // order.
    std::vector<int> gathered;
    bool warned = false;
    for (int i = 1; i <= count; ++i) {
        if (selected[i] == 0 || figs[i].type >= FigureKind::GeometryLimit || masked[i] != 0)
            continue;
        if (allowPoints == 0 && isPointKind(figs[i].type))
            continue;
        // Tested after the filters, so figures that are not eligible neither use up the limit nor
        // trigger the warning.
        if (static_cast<int>(gathered.size()) >= kSelectLimit) {
            // Say so once; the rest of the selection stays where it is.
            if (!warned) {
                warned = true;
                if (!g_shownInScope) {
                    platform::messageBox(platform::formatC("Although the number of selections exceeded "
                                                    "maximum(%d), it continues as it is.",
                                                    kSelectLimit + 1));
                    // Remembered only while a scope is open; outside one, the next call that
                    // passes the limit warns again.
                    g_shownInScope = g_onceScopes > 0;
                }
            }
            continue;
        }
        gathered.push_back(i);
    }

    const int k = static_cast<int>(gathered.size());
    if (k == 0) {
        *st = kNoneStart;
        *ed = kNoneStart - 1;
        return 0;
    }
    *st = gathered.front();
    *ed = *st + k - 1;
    // The gathered indices rise, so each one still holds its figure when its
    // turn comes and the block keeps the former order.
    for (int j = 0; j < k; ++j) {
        // With 3, 5 and 6 gathered, 3 stays, 4 swaps with 5, then 5 swaps with 6: the block is
        // 3..5 and the unselected figure from 4 ends at 6. Figures outside the selection can
        // change their order among themselves, so indices noted before the call may no longer fit.
        const int to = *st + j;
        const int from = gathered[static_cast<std::size_t>(j)];
        if (to != from)
            gs_DxfSwap(&figs[to], &figs[from], &displayed[to], &displayed[from], &selected[to],
                       &selected[from], &masked[to], &masked[from]);
    }
    return k;
}

SM_API void gs_SelectLimitWarnOnceOpen() { ++g_onceScopes; }

SM_API void gs_SelectLimitWarnOnceClose()
{
    // Calls must balance, as the reset happens only when the count returns to exactly 0;
    // SelectLimitWarningOnce pairs them through its lifetime.
    if (--g_onceScopes == 0)
        g_shownInScope = false;
}

SM_API bool gs_GeoEditOnlyLineChk(const ZUKEI* z, int level)
{
    const int type = z->type;
    bool admitted = false;
    if (type == FigureKind::Line) {
        admitted = level >= 1 && level <= 5;
    } else {
        // 0 stands for a kind that no level admits, which is where ChainPoint and the kinds not
        // listed end up. A circle has 3, so level 2 refuses it and levels 3 to 5 let it through to
        // the size tests.
        int lowestLevel = 0;
        switch (type) {
        case FigureKind::Arc: lowestLevel = 2; break;
        case FigureKind::Circle: lowestLevel = 3; break;
        case FigureKind::SplineFirst:
        case FigureKind::SplinePoint: lowestLevel = 4; break;
        case FigureKind::ChainPoint111: lowestLevel = 5; break;
        default: break;
        }
        // The absolute value lets reversed arcs pass. Lines skip this test because their builders
        // never set r, which may hold anything.
        admitted =
            lowestLevel != 0 && level >= lowestLevel && level <= 5 && std::fabs(z->r) >= 0.001;
    }
    // The length is worked out only for a figure that passed the kind and level tests.
    return admitted && ncw_NcLength(z) >= 0.001;
}

SM_API void gs_propaty(const ZUKEI* z, int n, double ox, double oy)
{
    if (z->type <= 0)
        return;
    std::string text = kindText(*z, n, ox, oy);
    // Added for every kind, so a figure for which kindText returns nothing still shows its number
    // and attributes.
    text += platform::formatC("\n\n%d\n\nLayer       = %d\nLinetype   = %d\nLine Color = %d\nLineWidth  = "
                       "%d\nHight       = %4.3f",
                       z->type, z->layer, z->ltype, static_cast<int>(z->color), z->lwidth, z->sz);
    text += "\n\n\n";
    const int flags = static_cast<int>(z->flag1);
    // The side bit is read only when compensation is on; without it no offset line appears,
    // whatever the side bit holds.
    if (gs_BitChkNo(flags, FlagBit::Compensation))
        text += gs_BitChkNo(flags, FlagBit::RightSide) ? "右オフセット　フラグ　On\n"
                                                       : "左オフセット　フラグ　On\n";
    if (gs_BitChkNo(flags, FlagBit::EditLocked))
        text += "編集禁止　フラグ　On\n";
    if (gs_BitChkNo(flags, FlagBit::Grouped))
        text += "グループ化　フラグ　On\n";
    platform::messageBox(text);
}
