#include "shapemath/sm_state.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "shapemath/sm_figure_math.h"
#include "shapemath/state_internal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double clampScale(double s)
{
    if (s > SmScaleMax)
        return SmScaleMax;
    if (s < SmScaleMin)
        return SmScaleMin;
    return s;
}

// A coordinate this close to zero is taken as zero, so that offsets along
// the axes do not leave tiny residues in the records.
double snapToZero(double v) { return std::fabs(v) < 3e-5 ? 0.0 : v; }

constexpr int kFlagBits = 8;

} // namespace

// One mapping serves every window: the program pushes a view's scale and
// origin before that view draws or picks.
namespace shapemath_internal {

int g_marking = 0;
double g_scale = 10.0;
int g_originX = 0;
int g_originY = 0;

} // namespace shapemath_internal

using shapemath_internal::g_marking;
using shapemath_internal::g_originX;
using shapemath_internal::g_originY;
using shapemath_internal::g_scale;

// --- mapping and state -----------------------------------------------------

SM_API void gs_Setgscale(double factor) { g_scale = clampScale(g_scale * factor); }

SM_API void gs_SetMDIgScale(double scale) { g_scale = clampScale(scale); }

SM_API double gs_Getgscale() { return g_scale; }

SM_API int gs_Setgpram(int ox, int oy)
{
    g_originX = ox;
    g_originY = oy;
    return ox;
}

SM_API void gs_Getgpram(int* ox, int* oy)
{
    *ox = g_originX;
    *oy = g_originY;
}

SM_API int gs_Getmposx(double x) { return shapemath_internal::pixelMapping().x(x); }

SM_API int gs_Getmposy(double y) { return shapemath_internal::pixelMapping().y(y); }

// In doubles: an origin near the end of the int range (a drawing far
// larger than the window) would overflow an int difference.
SM_API double gs_Absx(int px) { return (static_cast<double>(px) - g_originX) / g_scale; }

SM_API double gs_Absy(int py) { return (static_cast<double>(g_originY) - py) / g_scale; }

SM_API void gs_SetMarkingFlg(int on) { g_marking = on != 0 ? 1 : 0; }

// --- angles and arcs -------------------------------------------------------

SM_API double gs_SetAng(double a)
{
    if (a < -180.0)
        return a + 360.0;
    if (a > 180.0)
        return a - 360.0;
    return a;
}

SM_API int gs_ChkArcAngle(double* a)
{
    if (*a < 0.0)
        *a += 360.0;
    if (*a > 360.0)
        *a -= 360.0;
    if (*a < -360.0)
        *a += 360.0;
    return 1;
}

SM_API int gs_ChkArcSEAngle(double* sa, double* ea)
{
    if (*sa > 180.0)
        *sa -= 360.0;
    if (*ea > 180.0)
        *ea -= 360.0;
    if (*sa > *ea)
        *ea += 360.0;
    return 1;
}

SM_API int gs_ChkArcSeAngle(ZUKEI* fig)
{
    if (fig->type != FigureKind::Arc)
        return 1;
    double& sa = fig->sa;
    double& ea = fig->ea;
    const double sweep = ea - sa;
    if (sweep > 360.0 || sweep < -360.0) {
        if (ea > 360.0)
            ea -= 360.0;
        if (sa > 360.0)
            sa -= 360.0;
        if (ea > 180.0 && sa < 0.0)
            sa += 360.0;
    }
    if (std::fabs(ea - sa) > 360.0) {
        if (sa >= 0.0)
            ea += 360.0;
        else
            sa += 360.0;
    }
    if (ea > 360.0) {
        ea -= 360.0;
        sa -= 360.0;
    }
    return 1;
}

SM_API int dm_ChkAngleAngle(double sa, double ea, double a)
{
    auto within = [](double lo, double v, double hi) { return lo <= v && v <= hi; };
    if (sa < ea) {
        return (within(sa, a, ea) || within(sa, a - 360.0, ea) ||
                (a < 0.0 && within(sa, a + 360.0, ea)))
                   ? 1
                   : 0;
    }
    // The arc passes 0 degrees.
    const double e = ea + 360.0;
    return ((a > 0.0 && within(sa, a, e)) || within(sa, a + 360.0, e)) ? 1 : 0;
}

SM_API bool gs_ArcAngleRengeChk(double sa, double ea, double a)
{
    if (sa < 0.0)
        sa += 360.0;
    if (ea < 0.0)
        ea += 360.0;
    if (a < 0.0)
        a += 360.0;
    if (ea < sa)
        ea += 360.0;
    if (sa > a && a < ea)
        a += 360.0;
    return sa < a && a < ea;
}

SM_API double gs_getArcLength(double r, double sa, double ea) { return sm::ArcLength(r, sa, ea); }

SM_API double gs_geo_GetArcAngle(double r, double w)
{
    // The chord at distance R - w from the centre cuts the circle at the
    // half-angle acos((R - w) / R); from w = 2R on there is no such chord.
    const double rr = std::fabs(r);
    if (w >= 2.0 * rr)
        return std::numeric_limits<double>::quiet_NaN();
    return std::acos((rr - w) / rr) * 180.0 / kPi;
}

// --- points and distances --------------------------------------------------

SM_API double gs_sgn(double v) { return v < 0.0 ? -1.0 : 1.0; }

SM_API int gs_posOffSet(double* x, double* y, double ang, double d)
{
    const double a = ang * kPi / 180.0;
    *x = snapToZero(*x + d * std::sin(a));
    *y = snapToZero(*y - d * std::cos(a));
    return 0;
}

SM_API int gs_pSwapxy(double* a, double* b)
{
    std::swap(*a, *b);
    return 0;
}

SM_API int gs_pSwap(double* x1, double* y1, double* x2, double* y2)
{
    std::swap(*x1, *x2);
    std::swap(*y1, *y2);
    return 0;
}

SM_API double gs_GetAngle(double x1, double y1, double x2, double y2)
{
    return sm::Direction(x1, y1, x2, y2);
}

SM_API float gs_Getlength(double x1, double y1, double x2, double y2)
{
    return sm::Length(x1, y1, x2, y2);
}

SM_API float gs_GetlengthCP(int x1, int y1, int x2, int y2)
{
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float sum = dx * dx + dy * dy;
    return std::sqrt(sum);
}

SM_API double gs_DimLength(double x, double y, double ang, double px, double py)
{
    double fx = 0.0;
    double fy = 0.0;
    gs_cul_plp(x, y, ang, 0.0, px, py, &fx, &fy);
    double a = 0.0;
    double len = 0.0;
    gs_cul_p2a(px, py, fx, fy, &a, &len);
    return len;
}

SM_API int gs_ExpoundLine(double x1, double y1, double x2, double y2, double d, double* x,
                          double* y)
{
    double a = 0.0;
    double len = 0.0;
    gs_cul_p2a(x1, y1, x2, y2, &a, &len);
    // The line through p1 along p1->p2 meets its perpendicular through p1,
    // moved d along the direction, at p1 + d * (cos a, sin a).
    gs_cul_llp(x1, y1, a, 0.0, x1, y1, a + 90.0, d, x, y);
    return 1;
}

SM_API void gs_GetPosSpEpGeo(const ZUKEI* fig, double* sx, double* sy, double* ex, double* ey)
{
    switch (fig->type) {
    case FigureKind::Line:
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
        *sx = fig->sx;
        *sy = fig->sy;
        *ex = fig->ex;
        *ey = fig->ey;
        break;
    case FigureKind::Arc:
    case FigureKind::Circle:
        gs_ArcEdgePoint(fig->sx, fig->sy, fig->r, fig->sa, fig->ea, sx, sy, ex, ey);
        break;
    default: break;
    }
}

SM_API int gs_OffsetShowSpoint(const ZUKEI* fig, double* x, double* y)
{
    switch (fig->type) {
    case FigureKind::Line:
        *x = fig->sx;
        *y = fig->sy;
        break;
    case FigureKind::Arc:
    case FigureKind::Circle: {
        double ex = 0.0;
        double ey = 0.0;
        gs_ArcEdgePoint(fig->sx, fig->sy, fig->r, fig->sa, fig->ea, x, y, &ex, &ey);
        break;
    }
    default:
        *x = 0.0;
        *y = 0.0;
        break;
    }
    return 1;
}

// --- flag words and texts --------------------------------------------------

SM_API void gs_BitToStr(int word, std::string* out)
{
    std::string s;
    for (int mask = 1 << (kFlagBits - 1); mask != 0; mask >>= 1)
        s += (word & mask) != 0 ? '1' : '0';
    *out = s;
}

SM_API int gs_BitToVal(std::string s)
{
    int value = 0;
    int weight = 1 << (kFlagBits - 1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kFlagBits); ++i, weight >>= 1) {
        if (i < s.size() && s[i] == '1')
            value += weight;
    }
    return value;
}

SM_API bool gs_BitChkNo(int word, int n)
{
    // Asked for every figure of every pass: a shift, not the flag string.
    if (n <= 0)
        return false;
    if (n > kFlagBits)
        n = kFlagBits;
    return ((word >> (n - 1)) & 1) != 0;
}

SM_API int gs_BitSetNo(int word, int n, int on)
{
    // The word as its flag string holds it: its low 8 bits. A bit number
    // outside 1..8 names no bit of that string: they come back unchanged.
    const int low = word & ((1 << kFlagBits) - 1);
    if (n < 1 || n > kFlagBits)
        return low;
    const int bit = 1 << (n - 1);
    return on != 0 ? (low | bit) : (low & ~bit);
}

SM_API void gs_StrToChar(char* dst, std::string src)
{
    constexpr std::size_t kMaxBytes = 1022;
    std::size_t n = src.size();
    if (n > kMaxBytes) {
        n = kMaxBytes;
        // Step back over UTF-8 continuation bytes so no character is cut.
        while (n > 0 && (static_cast<unsigned char>(src[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

SM_API void gs_func(int n)
{
    char text[64];
    std::snprintf(text, sizeof text, "test   DLL      %d", n);
    platform::messageBox(text);
}
