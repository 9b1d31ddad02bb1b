// Dimension drawing of the construction helpers: linear, progressive,
// ordinate and jogged dimensions, radius, diameter and leader symbols, and
// angle dimensions as arcs. The stored-record painters and the dimension
// and symbol tools' previews draw through these, with the pen the caller
// selected, into the drawing surface or a window image.
#include "view/Graph.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/Shell.h"
#include "core/SystemData.h"
#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"
#include "view/DimensionTool.h"

namespace {
namespace graphdim {

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

// The text extent (pixels) left by the last measured text; the under-text
// prolongation reads it.
platform::Point lastExtent;
// The value the progressive drawing showed last, so the text bar is only
// rewritten when it changes.
double lastShownValue = -1.0e300;
// What the drawings hand back.
GRAPH::DimensionHandBack handBack;

Vec unit(double degrees)
{
    constexpr double DegToRad = 3.14159265358979323846 / 180.0;
    return {std::cos(degrees * DegToRad), std::sin(degrees * DegToRad)};
}

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }

double angleOf(Vec a, Vec b) { return gs_GetAngle(a.x, a.y, b.x, b.y); }
double distance(Vec a, Vec b) { return gs_Getlength(a.x, a.y, b.x, b.y); }

// a moved by d towards b (away from b for d < 0).
Vec movedTowards(Vec a, Vec b, double d)
{
    Vec r;
    gs_ExpoundLine(a.x, a.y, b.x, b.y, d, &r.x, &r.y);
    return r;
}

// The foot of p on the line through q at the angle.
Vec foot(Vec q, double angle, Vec p)
{
    Vec r;
    gs_cul_plp(q.x, q.y, angle, 0.0, p.x, p.y, &r.x, &r.y);
    return r;
}

// The foot of p on the line through q at the angle, and the distance of p
// from that line.
Vec readFoot(Vec q, double angle, Vec p, double* d)
{
    Vec r;
    gs_GetReadPointLine(q.x, q.y, angle, p.x, p.y, angle + 90.0, &r.x, &r.y, d);
    return r;
}

void line(platform::DrawContext* dc, Vec a, Vec b)
{
    gs_line(dc, a.x, a.y, b.x, b.y);
}

void arrow(platform::DrawContext* dc, Vec tip, double along, double length, double half)
{
    gs_SymbleMk_V(dc, tip.x, tip.y, along, length, half);
}

void originMark(platform::DrawContext* dc, Vec at)
{
    gs_SymbleMk_O(dc, at.x, at.y, 0);
}

int pixelX(Vec p) { return gs_Getmposx(p.x); }
int pixelY(Vec p) { return gs_Getmposy(p.y); }

const SdDimensionStyle& style() { return theSystemData().DimensionStyle; }
const std::string& textFace() { return theSystemData().TextStyle.TextFontFace; }

// The text of the main frame's text bar; without a frame, the text the
// program last put there.
std::string textBarText()
{
    if (Shell* shell = TheShell())
        return shell->TextBarText();
    return theSystemData().TextStyle.CurrentText;
}

// Formats the measured length and, unless the value is kept back, puts it
// into the text bar; returns the formatted text.
std::string showLength(double length)
{
    std::string text;
    dm_SetStr(length, 1, style().arrow7, style().arrow8, &text);
    if (handBack.valueText)
        ShowTextBarText(text);
    return text;
}

// The value last shown by the progressive drawings, unless kept back.
void keepShownValue(double value)
{
    if (handBack.valueText)
        lastShownValue = value;
}

void setDimensionAngle(double a)
{
    if (handBack.angle)
        theSystemData().DimensionStyle.DimensionTextAngle = a;
}

// The points as handed in by pointer.
struct Points {
    double *x1, *y1, *x2, *y2, *x3, *y3;
    Vec p1() const { return {*x1, *y1}; }
    Vec p2() const { return {*x2, *y2}; }
    Vec p3() const { return {*x3, *y3}; }
    void setP2(Vec v) const { *x2 = v.x; *y2 = v.y; }
    void setP3(Vec v) const { *x3 = v.x; *y3 = v.y; }
};

// Steps shared by the linear and the progressive drawing: the ends of the
// dimension line, the direction setting of kind 11 and the starts of the
// extension lines.
struct LinearFrame {
    Vec f1, f2, g1, g2;
    double length = 0.0;
};

LinearFrame linearFrame(const Points& p, double angle, int kind, int mode)
{
    LinearFrame f;
    const Vec p1 = p.p1();
    const Vec p2 = p.p2();
    const Vec p3 = p.p3();
    f.f1 = foot(p1, angle + 90.0, p3);
    f.f2 = foot(p2, angle + 90.0, p3);
    if (kind == 11 && mode == 0) {
        const int vertical = dm_DimChk(pixelX(p1), pixelY(p1), pixelX(p2), pixelY(p2), 0, pixelY(p3));
        setDimensionAngle(vertical == 1 ? 90.0 : 0.0);
    }
    const double gap = std::fabs(style().arrow4);
    f.g1 = movedTowards(p1, f.f1, gap);
    f.g2 = movedTowards(p2, f.f2, gap);
    f.length = gs_DimLength(p1.x, p1.y, angle + 90.0, p2.x, p2.y);
    return f;
}

bool isLinearKind(int kind)
{
    return kind == 11 || kind == 12 || kind == 14;
}

// The extension line from g through f, run past the dimension line by the
// overshoot (away from the measured point p).
void extensionLine(platform::DrawContext* dc, Vec g, Vec f, Vec p)
{
    line(dc, g, movedTowards(f, p, -std::fabs(style().arrow3)));
}

// Under-text prolongation, then the dimension line itself.
void dimensionLine(platform::DrawContext* dc, const LinearFrame& f, Vec p3, double angle)
{
    GRAPH::DrawTextLeader(dc, f.f1.x, f.f1.y, f.f2.x, f.f2.y, pixelX(p3), pixelY(p3), lastExtent.x,
                          lastExtent.y, angle);
    line(dc, f.f1, f.f2);
}

void progressive(platform::DrawContext* dc, const Points& p, double angle, int kind, int mode)
{
    const LinearFrame f = linearFrame(p, angle, kind, mode);
    std::string text = textBarText();
    if (f.length != lastShownValue) {
        text = showLength(f.length);
        keepShownValue(f.length);
    }
    const double scale = gs_Getgscale();
    const bool fits = GRAPH::MeasureDimensionText(dc, f.length, text, style().arrow5, textFace(), scale);
    const double turn = fits ? 0.0 : 180.0;
    originMark(dc, f.f1);
    arrow(dc, f.f2, angleOf(f.f2, f.f1) + turn, style().arrow1, style().arrow2);
    extensionLine(dc, f.g1, f.f1, p.p1());
    extensionLine(dc, f.g2, f.f2, p.p2());
    dimensionLine(dc, f, p.p3(), angle);
}

void ordinate(platform::DrawContext* dc, const Points& p, double angle, int mode)
{
    const Vec p1 = p.p1();
    double d = 0.0;
    if (mode == 0) {
        const Vec i = readFoot(p1, angle, p.p3(), &d);
        p.setP2(i);
        p.setP3(i);
    } else if (mode == 1) {
        const Vec i = readFoot(p1, angle, p.p2(), &d);
        p.setP3(i);
        if (d != lastShownValue) {
            showLength(d);
            keepShownValue(d);
        }
    } else if (mode == 2) {
        const Vec t = readFoot(p.p2(), angle, p.p3(), &d);
        p.setP2(t);
        p.setP3(readFoot(p1, angle, t, &d));
    }
    const Vec p3 = p.p3();
    line(dc, movedTowards(p1, p3, std::fabs(style().arrow4)), p3);
}

void jogged(platform::DrawContext* dc, const Points& p, double angle)
{
    const Vec p1 = p.p1();
    double value = 0.0;
    const Vec p3 = readFoot(p.p3(), angle, p.p2(), &value);
    p.setP3(p3);
    const double d = distance(p1, p3);
    const double run = d > 20.0 ? 15.0 : d / 2.0;
    const double slant = d > 20.0 ? 5.0 : d / 4.0;
    const Vec u = unit(angle);
    const Vec a = p1 + std::fabs(style().arrow4) * u;
    const Vec b = foot(p1, angle, p3 - run * u);
    const Vec c = p3 - slant * u;
    line(dc, a, b);
    line(dc, b, c);
    line(dc, c, p3);
    keepShownValue(value);
}

} // namespace graphdim
} // namespace

GRAPH::DimensionHandBack GRAPH::SetDimensionHandBack(DimensionHandBack handBack)
{
    return std::exchange(graphdim::handBack, handBack);
}

bool GRAPH::MeasureDimensionText(platform::DrawContext* dc, double span, const std::string& text,
                                 int height, const std::string& face, double scale)
{
    const int size = dm_getTextFontSize(height, scale);
    if (size == -1)
        return true;
    platform::Font font;
    font.height = size;
    font.weight = 400;
    font.face = face;
    const platform::Font previous = dc->selectFont(font);
    // The dimension texts share one measurer, which tests replace.
    DimTextMeasurer measurer = dm_SetTextMeasurer({});
    dm_SetTextMeasurer(measurer);
    graphdim::lastExtent = measurer ? measurer(*dc, text) : dc->textExtent(text);
    dc->selectFont(previous);
    return span + 0.5 >= graphdim::lastExtent.x / scale;
}

int GRAPH::DrawTextLeader(platform::DrawContext* dc, double ax, double ay, double bx, double by,
                          int tx, int ty, int extentX, int /*extentY*/, double angle)
{
    using namespace graphdim;
    const double scale = gs_Getgscale();
    const Vec a{ax, ay};
    const Vec b{bx, by};
    const Vec t{gs_Absx(tx), gs_Absy(ty)};
    const double h = extentX / scale / 2.0;
    const double ab = distance(a, b);
    const double at = distance(a, t);
    const double bt = distance(b, t);
    if (ab > at && ab > bt)
        return 0;  // the text stands between the ends
    const Vec n = at < bt ? a : b;
    const Vec u = unit(angle);
    const Vec left = t - h * u;
    const Vec right = t + h * u;
    const Vec e = distance(right, n) > distance(left, n) ? right : left;
    gs_line1(dc, pixelX(e), pixelY(e), pixelX(n), pixelY(n));
    return 1;
}

int GRAPH::DrawLinearDimension(platform::DrawContext* dc, double* x1, double* y1, double* x2,
                               double* y2, double* tx, double* ty, double angle, int kind,
                               int flags, double arrowLength, double arrowHalfAngle, int mode)
{
    using namespace graphdim;
    if (arrowLength < 1.0)
        arrowLength = 3.0;
    if (arrowHalfAngle < 2.0)
        arrowHalfAngle = 10.0;
    double turn = gs_BitChkNo(flags, 1) ? 180.0 : 0.0;

    const Points p{x1, y1, x2, y2, tx, ty};
    const LinearFrame f = linearFrame(p, angle, kind, mode);
    if (!isLinearKind(kind))
        return 1;
    const std::string text = showLength(f.length);
    if (f.length < 0.0001)
        return 0;

    if (!MeasureDimensionText(dc, f.length, text, style().arrow5, textFace(), gs_Getgscale()))
        turn += 180.0;

    if (!gs_BitChkNo(flags, 5)) {
        if (gs_BitChkNo(flags, 4))
            originMark(dc, f.f1);
        else
            arrow(dc, f.f1, angleOf(f.f1, f.f2) + turn, arrowLength, arrowHalfAngle);
    }
    if (!gs_BitChkNo(flags, 2))
        extensionLine(dc, f.g1, f.f1, p.p1());
    if (!gs_BitChkNo(flags, 5))
        arrow(dc, f.f2, angleOf(f.f2, f.f1) + turn, arrowLength, arrowHalfAngle);
    if (!gs_BitChkNo(flags, 3))
        extensionLine(dc, f.g2, f.f2, p.p2());
    if (!gs_BitChkNo(flags, 6))
        dimensionLine(dc, f, p.p3(), angle);
    return 1;
}

int GRAPH::DrawSerialDimension(platform::DrawContext* dc, double* x1, double* y1, double* x2,
                               double* y2, double* tx, double* ty, double angle, int kind, int mode)
{
    using namespace graphdim;
    const Points p{x1, y1, x2, y2, tx, ty};
    if (isLinearKind(kind))
        progressive(dc, p, angle, kind, mode);
    else if (kind == 13)
        ordinate(dc, p, angle, mode);
    else if (kind == 131)
        jogged(dc, p, angle);
    return 1;
}

int GRAPH::DrawAngleRadiusDimension(platform::DrawContext* dc, double* x1, double* y1, double* x2,
                                    double* y2, double* x3, double* y3, int kind)
{
    using namespace graphdim;
    const Vec p1{*x1, *y1};
    Vec p2{*x2, *y2};
    Vec p3{*x3, *y3};
    double a = angleOf(p1, p2);
    const auto& st = style();
    switch (kind) {
    case 51:
        if (p1.x > p2.x && p1.x > p3.x && a != 90.0) {
            std::swap(p2, p3);
            a = angleOf(p1, p2);
        }
        line(dc, p3, p2);
        line(dc, p2, p1);
        break;
    case 52:
        if (p1.y > p3.y) {
            p2.y += dm_TextSize_y() / gs_Getgscale() + 1.5;
            a = angleOf(p1, p2);
        }
        line(dc, p1, p2);
        break;
    case 41:
    case 42: {
        if (kind == 41)
            arrow(dc, p2, a + 180.0, st.arrow1, st.arrow2);
        const double value = gs_DimLength(p1.x, p1.y, a + 90.0, p2.x, p2.y);
        MeasureDimensionText(dc, value, textBarText(), st.arrow5, textFace(), gs_Getgscale());
        DrawTextLeader(dc, p1.x, p1.y, p2.x, p2.y, pixelX(p3), pixelY(p3), lastExtent.x,
                       lastExtent.y, a);
        line(dc, p1, p2);
        break;
    }
    default:
        return 1;
    }
    arrow(dc, p1, a, st.arrow1, st.arrow2);
    if (kind == 41 || kind == 42)
        setDimensionAngle(dm_SetTextAngle(a));
    return 1;
}

int GRAPH::DrawArcDimension(platform::DrawContext* dc, double cx, double cy, double sa, double ea,
                            double rx, double ry, double d1, double d2, int flags, int /*kind*/)
{
    using namespace graphdim;
    const auto& st = style();
    const Vec c{cx, cy};
    const double r = distance(c, Vec{rx, ry});
    const Vec s = c + r * unit(sa);
    const Vec e = c + r * unit(ea);
    const double turn = gs_BitChkNo(flags, 1) ? -90.0 : 90.0;

    if (!gs_BitChkNo(flags, 6))
        gs_arc(dc, c.x, c.y, r, s.x, s.y, e.x, e.y);
    if (!gs_BitChkNo(flags, 5)) {
        if (gs_BitChkNo(flags, 4))
            originMark(dc, s);
        else
            arrow(dc, s, sa + turn, st.arrow1, st.arrow2);
        arrow(dc, e, ea - turn, st.arrow1, st.arrow2);
    }
    const double gap = std::fabs(st.arrow4);
    const double overshoot = std::fabs(st.arrow3);
    if (d1 > 0.0 && !gs_BitChkNo(flags, 2)) {
        const Vec q = c + d1 * unit(sa);
        line(dc, movedTowards(q, s, gap), movedTowards(s, c, -overshoot));
    }
    if (d2 > 0.0 && !gs_BitChkNo(flags, 3)) {
        const Vec q = c + d2 * unit(ea);
        line(dc, movedTowards(q, e, gap), movedTowards(e, c, -overshoot));
    }
    return 0;
}
