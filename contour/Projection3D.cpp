#include "contour/Projection3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/NcBlockWords.h"
#include "core/SaturatingInt.h"
#include "platform/drawcontext.h"
#include "platform/numbers.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"

namespace {
namespace projection {

constexpr double Pi = 3.14159265358979323846;
constexpr double Degree = Pi / 180.0;
// Values are read from at most this many characters behind their letter.
constexpr std::size_t WordWidth = 8;
constexpr int FastFeed = 7000;
constexpr COLORREF AxisX = 0x00FFFF;
constexpr COLORREF AxisY = 0xFF0000;
constexpr COLORREF AxisZ = 0x0000FF;
constexpr COLORREF HoleColour = 0xFFFF00;
constexpr int MaxChords = 1001;
// A radius short of half its chord by more than this reaches no end.
constexpr double RadiusShortBy = 0.001;
constexpr int DottedPen = 2;
// The pauses of pacing levels 0 to 9, in milliseconds.
constexpr int PaceMs[10] = {0, 1, 2, 6, 10, 16, 30, 90, 220, 400};

// The drilling and boring cycles the plot draws.
bool isCycle(double code)
{
    return ncwords::IsDrillCycle(code);
}

// A word of the block: found by its first occurrence anywhere.
struct Words {
    const std::string& block;
    double unit;

    std::size_t find(const char* word) const { return block.find(word); }
    // Whether every coordinate word is a number a position can take: an
    // infinity or a NaN written out is none, and a control refuses it.
    bool coordinatesFinite() const
    {
        for (const char* letter : {"X", "Y", "Z", "I", "J", "K", "R"}) {
            const std::size_t at = find(letter);
            double v = 0.0;
            if (at != std::string::npos &&
                !platform::parseFiniteDouble(std::string_view(block).substr(at + 1, WordWidth), v))
                return false;
        }
        return true;
    }
    bool has(const char* word) const { return find(word) != std::string::npos; }
    double number(std::size_t at, std::size_t letters) const
    {
        return platform::parseDouble(block, at + letters, WordWidth) / unit;
    }
    int integer(std::size_t at, std::size_t letters) const
    {
        return platform::parseInt(block, at + letters, WordWidth);
    }
};

} // namespace projection
} // namespace

Projection3D::Projection3D(platform::DrawContext* dc, double angle1, double angle2, double angle3,
                           COLORREF colour1, COLORREF colour2, COLORREF colour3,
                           int secondFeedThreshold, int feedThreshold)
    : m_dc(dc), m_State(dc), m_Angle1(angle1), m_Angle2(angle2), m_Angle3(angle3),
      m_Colour1(colour1), m_Colour2(colour2), m_Colour3(colour3),
      m_SecondFeedThreshold(secondFeedThreshold), m_FeedThreshold(feedThreshold)
{
}

int Projection3D::Project(double x, double y, double z, double* px, double* py) const
{
    using projection::Degree;
    const double b = -(m_Angle2 + 90.0) * Degree;
    const double a = m_Angle1 * Degree;
    const double c = -m_Angle3 * Degree;
    const double yy = -y;
    const double u = std::cos(b) * yy - std::sin(b) * x;
    const double v = std::cos(b) * x + std::sin(b) * yy;
    const double w = std::sin(a) * v + std::cos(a) * z;
    *px = std::cos(c) * u + std::sin(c) * w;
    *py = std::cos(c) * w - std::sin(c) * u;
    return 0;
}

void Projection3D::DrawLine3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    double px1 = 0.0, py1 = 0.0, px2 = 0.0, py2 = 0.0;
    Project(x1, y1, z1, &px1, &py1);
    Project(x2, y2, z2, &px2, &py2);
    // With the marking of line starts a cross of 10 pixels each way.
    BeforeDrawing(gs_Getmposx(px1), gs_Getmposy(py1), gs_Getmposx(px2), gs_Getmposy(py2), 11);
    gs_line(m_dc, px1, py1, px2, py2);
}

void Projection3D::DrawMarkCircle(double x, double y, double z, double r)
{
    double px = 0.0, py = 0.0;
    Project(x, y, z, &px, &py);
    BeforeDrawing(gs_Getmposx(px - r), gs_Getmposy(py - r), gs_Getmposx(px + r),
                  gs_Getmposy(py + r), 2);
    gs_circle(m_dc, px, py, r);
}

void Projection3D::BeforeDrawing(int x1, int y1, int x2, int y2, int reach)
{
    if (m_dc != m_State.context())
        return;
    // Pixels of points far off saturate at the ends of the int range.
    const auto widened = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    m_State.beforeDrawing(widened(std::min(x1, x2) - static_cast<long long>(reach)),
                          widened(std::min(y1, y2) - static_cast<long long>(reach)),
                          widened(std::max(x1, x2) + static_cast<long long>(reach)),
                          widened(std::max(y1, y2) + static_cast<long long>(reach)));
}

void Projection3D::DrawAxes(platform::DrawContext* dc, double length)
{
    platform::DrawContext* const own = m_dc;
    m_dc = dc;
    const platform::Pen old = dc->selectPen(platform::Pen{0, 0, projection::AxisX});
    DrawLine3D(0.0, 0.0, 0.0, length, 0.0, 0.0);
    dc->selectPen(platform::Pen{0, 0, projection::AxisY});
    DrawLine3D(0.0, 0.0, 0.0, 0.0, length, 0.0);
    dc->selectPen(platform::Pen{0, 0, projection::AxisZ});
    DrawLine3D(0.0, 0.0, 0.0, 0.0, 0.0, length);
    dc->selectPen(old);
    m_dc = own;
}

int Projection3D::ExecuteBlock(const std::string& block)
{
    I = J = K = 0.0;
    RGiven = 0;
    if (block.empty() || block == "G00" || block.front() == '(')
        return 0;
    if (!projection::Words{block, 1.0}.coordinatesFinite())
        return NotANumber;
    // G20 and G21 hold from their block on: lengths, feeds and levels of
    // an inch program are read as the millimetres they are.
    switch (ncwords::UnitCode(block)) {
    case 20: Inches = 1; break;
    case 21: Inches = 0; break;
    default: break;
    }
    const double inch = Inches ? ncwords::MmPerInch : 1.0;
    // One decimal point anywhere makes the whole block millimetres (or
    // inches); without one, coordinates are thousandths.
    const projection::Words w{block, (block.find('.') == std::string::npos ? 1000.0 : 1.0) / inch};
    std::size_t at = 0;

    if (w.has("G90"))
        DistanceMode = 1;
    if (w.has("G91"))
        DistanceMode = 2;
    if (block.front() == 'N')
        SequenceNumber = w.integer(0, 1);
    // Each G word is read whole, so G0 to G3 are motions in one or two
    // digits and G04, G17 or G28 are none of them. A cycle code stands
    // over G0 to G3, and G0 to G3 over the cancel ("G80 G00 X40." cancels
    // the cycle and moves at rapid); the tool length word over all of
    // them. Every other G number leaves the motion as it was.
    const bool wasCycle = projection::isCycle(MotionCode);
    int motion = -1, cycle = -1;
    bool cancel = false, toolLength = false, axisData = false;
    ncwords::ForEachGWord(block, [&](double g) {
        if (g == 0.0 || g == 1.0 || g == 2.0 || g == 3.0)
            motion = static_cast<int>(g);
        else if (projection::isCycle(g))
            cycle = static_cast<int>(g);
        cancel = cancel || g == 80.0;
        toolLength = toolLength || g == 43.0;
        axisData = axisData || ncwords::AxisWordsAreData(g);
    });
    if (cancel)
        MotionCode = 80;
    if (motion >= 0)
        MotionCode = motion;
    if (cycle >= 0)
        MotionCode = cycle;
    if (toolLength)
        MotionCode = 43;
    if (w.has("G71") || w.has("G98"))
        ReturnLevel = 1;
    if (w.has("G99"))
        ReturnLevel = 0;
    if ((at = w.find("T")) != std::string::npos)
        ToolNumber = w.integer(at, 1);
    if (w.has("M06") || w.has("M6"))
        MotionCode = 0;
    // The axis words of a dwell, an offset setting or a coordinate system
    // set here are no place the tool goes to, as the import reads them.
    if (axisData)
        return 1;

    const bool incremental = DistanceMode == 2;
    const bool inCycle = projection::isCycle(MotionCode);
    // A series of holes starts where the tool stands: that is the level
    // it returns to after G98.
    if (inCycle && !wasCycle)
        InitialLevel = PrevZ;
    const bool hasX = (at = w.find("X")) != std::string::npos;
    if (hasX)
        X = w.number(at, 1) + (incremental ? PrevX : 0.0);
    const bool hasY = (at = w.find("Y")) != std::string::npos;
    if (hasY)
        Y = w.number(at, 1) + (incremental ? PrevY : 0.0);
    const bool hasI = (at = w.find("I")) != std::string::npos;
    if (hasI)
        I = w.number(at, 1);
    const bool hasJ = (at = w.find("J")) != std::string::npos;
    if (hasJ)
        J = w.number(at, 1);
    if ((at = w.find("K")) != std::string::npos)
        K = w.number(at, 1);
    if ((at = w.find("F")) != std::string::npos)
        Feed = saturatingInt(w.integer(at, 1) * inch);
    if ((at = w.find("R")) != std::string::npos) {
        if (MotionCode == 2 || MotionCode == 3) {
            R = w.number(at, 1);
            RGiven = 1;
        } else if (inCycle) {
            RLevel = w.number(at, 1) + (incremental ? InitialLevel : 0.0);
        }
    }
    // In a cycle Z is the hole's bottom (from the R level of the same
    // block in incremental mode), not a place the tool goes to now.
    if ((at = w.find("Z")) != std::string::npos) {
        const double v = w.number(at, 1);
        if (inCycle)
            HoleBottom = incremental ? RLevel + v : v;
        else
            Z = incremental ? PrevZ + v : v;
    }

    platform::Pen pen{projection::DottedPen, 0, m_Colour1};
    if (Feed <= projection::FastFeed && MotionCode >= 1 && MotionCode <= 4)
        pen = platform::Pen{0, 0, Feed > m_FeedThreshold ? m_Colour2 : m_Colour3};
    const platform::Pen old = m_dc->selectPen(pen);

    switch (MotionCode) {
    case 0:
    case 1:
        DrawLine3D(PrevX, PrevY, PrevZ, X, Y, Z);
        break;
    case 2:
    case 3: {
        // An arc that names neither a centre nor a radius, and one whose
        // radius is short of half its chord (no circle of it meets both
        // ends), are arcs a control refuses: nothing is drawn for them, as
        // the import draws no figure, and the tool stands at the end.
        if (!RGiven && !hasI && !hasJ)
            break;
        if (RGiven && std::hypot(X - PrevX, Y - PrevY) / 2.0 - std::fabs(R) > projection::RadiusShortBy)
            break;
        double cx = PrevX + I;
        double cy = PrevY + J;
        double radius = std::hypot(X - cx, Y - cy);
        if (RGiven) {
            ncw_ChkArcLength(PrevX, PrevY, X, Y, MotionCode == 2 ? -R : R, &cx, &cy);
            radius = std::fabs(R);
        }
        const double toCurrent = gs_GetAngle(cx, cy, X, Y);
        const double toPrevious = gs_GetAngle(cx, cy, PrevX, PrevY);
        const double sa = MotionCode == 2 ? toCurrent : toPrevious;
        double ea = MotionCode == 2 ? toPrevious : toCurrent;
        if (std::fabs(ea - sa) < 1e-5)
            ea = sa + 360.0;
        // A helix climbs or sinks evenly from the previous height to Z;
        // a clockwise arc is drawn from its end back to its start.
        const double zAtStart = MotionCode == 2 ? Z : PrevZ;
        const double zAtEnd = MotionCode == 2 ? PrevZ : Z;
        DrawArc3D(cx, cy, zAtStart, zAtEnd, radius, sa, ea, 0.1);
        break;
    }
    case 43:
        // The tool length block gives the initial level, read as written,
        // and goes there at rapid.
        if ((at = w.find("Z")) != std::string::npos)
            InitialLevel = w.integer(at, 1) * inch;
        DrawLine3D(PrevX, PrevY, PrevZ, X, Y, Z);
        MotionCode = 0;
        break;
    case 73:
    case 76:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
    case 86:
    case 89:
        DrawDrillCycle(hasX || hasY);
        break;
    default:
        break;
    }
    m_dc->selectPen(old);
    PrevX = X;
    PrevY = Y;
    PrevZ = Z;
    return 1;
}

void Projection3D::DrawDrillCycle(bool hasPosition)
{
    // A cycle block without a position only stores the cycle.
    if (!hasPosition)
        return;
    // The tool travels at the level it stands at, the R level at least.
    const double travel = std::max(PrevZ, RLevel);
    if (PrevZ < travel)
        DrawLine3D(PrevX, PrevY, PrevZ, PrevX, PrevY, travel);
    DrawLine3D(PrevX, PrevY, travel, X, Y, travel);
    DrawLine3D(X, Y, travel, X, Y, RLevel);
    DrawMarkCircle(X, Y, RLevel, 1.0);
    const platform::Pen pen = m_dc->selectPen(platform::Pen{0, 0, projection::HoleColour});
    DrawLine3D(X, Y, RLevel, X, Y, HoleBottom);
    m_dc->selectPen(pen);
    // Out of the hole to the R level after G99, to the level the series
    // started at after G98.
    const double back = ReturnLevel == 0 ? RLevel : std::max(InitialLevel, RLevel);
    if (back > travel)
        DrawLine3D(X, Y, travel, X, Y, back);
    PrevZ = Z = back;
}

void Projection3D::DrawArc3D(double cx, double cy, double zAtStart, double zAtEnd, double r, double sa,
                             double ea, double tolerance)
{
    if (tolerance < 0.01)
        tolerance = 0.1;
    if (r < 0.0) {
        std::swap(sa, ea);
        std::swap(zAtStart, zAtEnd);
        r = -r;
    }
    if (sa > ea)
        sa -= 360.0;
    const double step = gs_geo_GetArcAngle(r, tolerance);
    const double sweep = ea - sa;
    const auto zAt = [&](double a) {
        return sweep > 0.0 ? zAtStart + (zAtEnd - zAtStart) * (a - sa) / sweep : zAtEnd;
    };
    const auto pointAt = [&](double a, double* x, double* y) {
        *x = cx + r * std::cos(a * projection::Degree);
        *y = cy + r * std::sin(a * projection::Degree);
    };
    double x0 = 0.0, y0 = 0.0;
    double z0 = zAtStart;
    pointAt(sa, &x0, &y0);
    // A radius within the tolerance has no step: the arc is its one chord.
    if (std::isfinite(step) && step > 0.0) {
        double a = sa + step;
        for (int n = 0; a < ea && n < projection::MaxChords; ++n, a += step) {
            double x1 = 0.0, y1 = 0.0;
            pointAt(a, &x1, &y1);
            const double z1 = zAt(a);
            DrawLine3D(x0, y0, z0, x1, y1, z1);
            x0 = x1;
            y0 = y1;
            z0 = z1;
        }
    }
    double xe = 0.0, ye = 0.0;
    pointAt(ea, &xe, &ye);
    DrawLine3D(x0, y0, z0, xe, ye, zAtEnd);
}

int Projection3D::DrawFigure(platform::DrawContext* dc, const ZUKEI& figure)
{
    platform::DrawContext* const own = m_dc;
    m_dc = dc;
    const platform::Pen old = dc->selectPen(platform::Pen{figure.ltype, figure.lwidth, figure.color});
    switch (figure.type) {
    case FigureKind::Line:
        DrawLine3D(figure.sx, figure.sy, figure.sz, figure.ex, figure.ey, figure.sz);
        break;
    case FigureKind::Arc:
    case FigureKind::Circle:
        DrawArc3D(figure.sx, figure.sy, figure.sz, figure.sz, figure.r, figure.sa, figure.ea, 0.1);
        break;
    default:
        break;
    }
    dc->selectPen(old);
    m_dc = own;
    return 1;
}

void Projection3D::ShowBlockState(const std::string& raw)
{
    using platform::formatC;
    m_State.show(0, 0, raw.substr(0, 40) + std::string(36, ' '));
    m_State.show(0, 40, formatC(" %s G%d        ", DistanceMode == 1 ? "G90" : "G91", MotionCode));
    m_State.show(0, 60, formatC(" N %-5d   T %-3d        ", SequenceNumber, ToolNumber));
    m_State.show(0, 120, formatC(" X %-4.3f      ", X));
    m_State.show(0, 140, formatC(" Y %-4.3f      ", Y));
    m_State.show(0, 160, formatC(" Z %-4.3f      ", Z));
}

void Projection3D::FlushBlockState()
{
    m_State.flush();
}

void Projection3D::Pace(int level)
{
    platform::pumpEvents();
    if (level >= 1 && level <= 9)
        platform::pauseMs(projection::PaceMs[level]);
}
