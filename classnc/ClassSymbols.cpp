// The symbols of the class elements, the feedback blink and the picking
// of class elements on the drawing. A symbol is never drawn from the
// figure's geometry: holes are circles of their diameter, standard parts
// take their sizes from keywords of the attribute text, milling features
// are outlined from their sizes turned by the element angle.
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "classnc/ClassElement.h"
#include "toolfile/ClassMenuGrammar.h"
#include "platform/cp932.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"

namespace {
namespace classsymbols {

constexpr COLORREF rgb(int r, int g, int b)
{
    // Red ends up in the low byte, green in the next and blue above it, so rgb(255, 155, 180)
    // gives 0x00B49BFF. Nothing masks the parts; each must stay within 0 to 255 or it spills into
    // its neighbour.
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}

constexpr COLORREF GreyPen = rgb(88, 88, 88);
// The nearest pick compares with "less than", so an element exactly 10 mm away is not found.
constexpr double PickLimit = 10.0;  // millimetres, whatever the zoom
constexpr int BlinkPauseMs = 70;

const char* const BoltSizeError =
    "Bolt　UDD/HZA 設定エラー\n\n貫通穴径または頭逃し径の設定データが不足してます\n\n処理を中断します";
const char* const StopperDiameterError = "ERROR !!  m_dis=0 \n";

// Codes without a case of their own, such as the bolt 1131 or the pocket 2052, share the default
// blue.
COLORREF classColour(int code)
{
    switch (code) {
    case 1011: return rgb(5, 4, 255);
    case 1012: return rgb(255, 0, 0);
    case 1014: return rgb(255, 0, 255);
    case 1015: return rgb(0, 255, 0);
    case 1031: return rgb(44, 40, 200);
    case 1032: return rgb(255, 155, 180);
    case 1033: return rgb(55, 120, 125);
    case 1035:
    case 1036: return rgb(125, 55, 10);
    default: return rgb(41, 64, 190);
    }
}

// Selects the symbol pen for the drawer's lifetime.
class SymbolPen {
public:
    // A colourFlag of 0 gives the grey pen whatever the class. selectPen hands back the pen it
    // replaces, which is kept for the destructor.
    SymbolPen(platform::DrawContext* dc, int code, int colourFlag)
        : m_dc(dc), m_old(dc->selectPen({0, 1, colourFlag != 0 ? classColour(code) : GreyPen}))
    {
    }
    // Restoring here covers every way out of a drawing method. The drawing context must outlive
    // this object.
    ~SymbolPen() { m_dc->selectPen(m_old); }
    // A copy would put the old pen back a second time, possibly over a pen selected since.
    SymbolPen(const SymbolPen&) = delete;
    SymbolPen& operator=(const SymbolPen&) = delete;

private:
    platform::DrawContext* m_dc;
    platform::Pen m_old;
};

// A symbol's local frame: its origin and angle.
struct Frame {
    // Points given to the members are offsets from ox, oy before the turn; the angle is in
    // degrees.
    platform::DrawContext* dc;
    double ox, oy, angle;

    // The first point only moves the pen and the others draw to it in turn. The outline stays open
    // unless the caller repeats the first point at the end.
    void polyline(std::initializer_list<std::pair<double, double>> points) const
    {
        int draw = 0;
        for (const auto& [u, v] : points) {
            SymbolMoveOrLine(dc, u, v, ox, oy, angle, draw);
            draw = 1;
        }
    }
    void segment(double u1, double v1, double u2, double v2) const { polyline({{u1, v1}, {u2, v2}}); }
    void arc(double cu, double cv, double r, double start, double end) const
    {
        SymbolArc(dc, cu, cv, r, start, end, ox, oy, angle);
    }
    // A circle about the turned local centre.
    void circle(double cu, double cv, double r) const
    {
        // cu and cv are the method's own copies, so overwriting them with drawing coordinates does
        // not reach the caller. The radius needs no turn.
        SymbolPoint(&cu, &cv, ox, oy, angle);
        gs_circle(dc, cu, cv, r);
    }
};

// The value of the 7 characters after the keyword; 0 when it is missing.
double key7(const std::string& text, const char* key, std::size_t from = 0)
{
    return MenuKeywordValue(text, key, 7, from);
}

// A keyword at the very first character does not count, only one with at least one character
// before it.
bool keyAfterStart(const std::string& text, const char* key)
{
    const std::size_t at = FindMenuKeyword(text, key);
    return at != std::string::npos && at >= 1;
}

} // namespace classsymbols
} // namespace

using namespace classsymbols;

// Takes a local offset in u and v and overwrites both with the drawing position: the offset is
// first added to the origin, then the sum is turned about that origin. Calling it twice on the
// same variables would apply the frame twice.
void SymbolPoint(double* u, double* v, double ox, double oy, double angle)
{
    double x = ox + *u;
    double y = oy + *v;
    gs_cul_Rotation(&x, &y, ox, oy, angle);
    *u = x;
    *v = y;
}

int SymbolMoveOrLine(platform::DrawContext* dc, double u, double v, double ox, double oy, double angle,
                     int draw)
{
    SymbolPoint(&u, &v, ox, oy, angle);
    // The line starts at the pen position the previous call left in the drawing context, so a run
    // of points must begin with draw 0 and have no other pen movement in between.
    if (draw == 0)
        dc->moveTo(gs_Getmposx(u), gs_Getmposy(v));
    else
        dc->lineTo(gs_Getmposx(u), gs_Getmposy(v));
    return 1;
}

int SymbolArc(platform::DrawContext* dc, double cu, double cv, double radius, double start, double end,
              double ox, double oy, double angle)
{
    // The centre moves with the frame, and the angle is added to both ends of the arc. The sums
    // are not brought back below 360: an arc from 270 to 360 in a frame turned by 90 is passed on
    // as 360 to 450.
    SymbolPoint(&cu, &cv, ox, oy, angle);
    gs_arc1(dc, cu, cv, radius, start + angle, end + angle);
    return 1;
}

// Keeps the two diameter fields equal, as some symbols read diameter and the pocket reads MD.
void ClassElement::SetDiameters(double d)
{
    diameter = d;
    MD = d;
}

int ClassElement::DrawSymbol(platform::DrawContext* surface, const ZUKEI* figure, int colourFlag)
{
    // This list has to match the cases of DrawOwnSymbol. A code added only there is never drawn
    // through this method, because other types are passed over silently, with the same return
    // value 0.
    switch (figure->type) {
    case 1011: case 1012: case 1014: case 1015: case 1031: case 1032: case 1033: case 1035:
    case 1036: case 1131: case 1134: case 1135: case 2051: case 2052: case 2053: case 2054:
    case 2055: case 2056: case 2057: case 2059:
        // DrawOwnSymbol works from this element's own fields, not from the figure, so the
        // attributes have to be read first.
        ReadAttr(figure);
        DrawOwnSymbol(surface, colourFlag);
        break;
    default:
        break;
    }
    return 0;
}

// The result tells whether the class code has a symbol, not whether anything was drawn: a drill
// with diameter 0 still returns true.
bool ClassElement::DrawOwnSymbol(platform::DrawContext* surface, int colourFlag)
{
    switch (classCode) {
    case 1011: DrawCentreDrill(surface, colourFlag); return true;
    case 1012: DrawDrill(surface, colourFlag); return true;
    case 1014: DrawReamer(surface, colourFlag); return true;
    case 1015: DrawTap(surface, colourFlag); return true;
    case 1031: DrawBoring(surface, colourFlag); return true;
    case 1032: DrawCarbideDrill(surface, colourFlag); return true;
    case 1033: DrawChamfer(surface, colourFlag); return true;
    case 1035:
    case 1036: DrawMillHole(surface, colourFlag); return true;
    case 1131: DrawBolt(surface, colourFlag); return true;
    case 1134: DrawRetainer(surface, colourFlag); return true;
    case 1135: DrawGuidePost(surface, colourFlag); return true;
    case 2051: DrawCounterbore(surface, colourFlag); return true;
    case 2052: DrawPocket(surface, colourFlag); return true;
    case 2053: DrawKeySlot(surface, colourFlag); return true;
    case 2054: DrawLongHole(surface, colourFlag); return true;
    case 2055: DrawUSlot(surface, colourFlag); return true;
    case 2056: DrawVSlot(surface, colourFlag); return true;
    case 2057: DrawHeelGuide(surface, colourFlag); return true;
    case 2059: DrawPunchStopper(surface, colourFlag); return true;
    default: return false;
    }
}

// Shared by the plain round holes. Nothing is drawn when the element is of another class than the
// caller expects or the diameter is 0.001 or less; otherwise MD is brought into line with the
// diameter as well.
void ClassElement::DrawHoleCircle(platform::DrawContext* surface, int colourFlag, int code)
{
    const double d = diameter;
    if (classCode != code || d <= 0.001)
        return;
    SetDiameters(d);
    const SymbolPen pen(surface, classCode, colourFlag);
    gs_circle(surface, x, y, d / 2.0);
}

void ClassElement::DrawCentreDrill(platform::DrawContext* surface, int colourFlag)
{
    DrawHoleCircle(surface, colourFlag, 1011);
}

void ClassElement::DrawDrill(platform::DrawContext* surface, int colourFlag)
{
    DrawHoleCircle(surface, colourFlag, 1012);
}

void ClassElement::DrawBoring(platform::DrawContext* surface, int colourFlag)
{
    DrawHoleCircle(surface, colourFlag, 1031);
}

void ClassElement::DrawCarbideDrill(platform::DrawContext* surface, int colourFlag)
{
    DrawHoleCircle(surface, colourFlag, 1032);
}

void ClassElement::DrawChamfer(platform::DrawContext* surface, int colourFlag)
{
    DrawHoleCircle(surface, colourFlag, 1033);
}

void ClassElement::DrawMillHole(platform::DrawContext* surface, int colourFlag)
{
    // Both mill hole codes come here, so the element's own code is passed on to satisfy the check
    // in DrawHoleCircle.
    DrawHoleCircle(surface, colourFlag, classCode == 1036 ? 1036 : 1035);
}

void ClassElement::DrawReamer(platform::DrawContext* surface, int colourFlag)
{
    double d = diameter;
    // A reamer entry named by its size ("RM10", "MRM8") gives the diameter.
    if (!text.empty()) {
        SetDiameters(d);
        // The prefix lengths and the number's position are counted in cp932 bytes, hence the
        // encoding before the search.
        const std::string bytes = platform::cp932::encode(text);
        // Only a prefix at the very start counts. "RM10" skips 2 bytes and reads 10, "MRM8" skips
        // 3 and reads 8; with any other text the diameter stays as it was.
        const std::size_t skip = bytes.rfind("RM", 0) == 0 ? 2 : bytes.rfind("MRM", 0) == 0 ? 3 : 0;
        if (skip != 0) {
            d = platform::parseDouble(bytes, skip, 6);
            SetDiameters(d);
        }
    }
    // The check comes after the text is read, so the diameter fields may already have changed when
    // nothing is drawn.
    if (classCode != 1014 || d <= 0.001)
        return;
    const SymbolPen pen(surface, classCode, colourFlag);
    const double r = d / 2.0;
    gs_circle(surface, x, y, r);
    // The cross joins the corners of the square around the circle, so its ends stand out beyond
    // the circle. It ignores the element angle.
    gs_line(surface, x - r, y - r, x + r, y + r);
    gs_line(surface, x - r, y + r, x + r, y - r);
}

void ClassElement::DrawTap(platform::DrawContext* surface, int colourFlag)
{
    double d = diameter;
    SetDiameters(d);
    // Without a text the pitch is 0 and both circles coincide.
    double pitch = 0.0;
    if (!text.empty()) {
        // A thread row gives its size after "M"; a row the set-up writes
        // from the tool table begins with the tap's size.
        d = FindMenuKeyword(text, "M") != std::string::npos ? MenuKeywordValue(text, "M", 6)
                                                            : MenuLeadingValue(text);
        SetDiameters(d);
        // With size 8 and pitch 1.25 the circles below get the radii 4 and 3.375.
        pitch = MenuKeywordValue(text, "P", 6);
    }
    if (classCode != 1015 || d <= 0.001)
        return;
    const SymbolPen pen(surface, classCode, colourFlag);
    gs_circle(surface, x, y, d / 2.0);
    gs_circle(surface, x, y, (d - pitch) / 2.0);
}

// Needs both UDD and HZA in the text; if either is missing or 0, a message appears and nothing is
// drawn. The hexagon has its corners on the UDD circle: seven steps of 60 degrees, the last at 360
// to close it.
void ClassElement::DrawBolt(platform::DrawContext* surface, int colourFlag)
{
    // The search starts at index 1, so a keyword at the first character is passed over.
    const double udd = key7(text, "UDD", 1);
    const double hza = key7(text, "HZA", 1);
    if (udd / 2.0 == 0.0 || hza / 2.0 == 0.0) {
        platform::messageBox(BoltSizeError);
        return;
    }
    const SymbolPen pen(surface, classCode, colourFlag);
    gs_circle(surface, x, y, udd / 2.0);
    gs_circle(surface, x, y, hza / 2.0);
    // The hexagon of the head stands square to the drawing.
    for (int k = 0; k <= 6; ++k)
        SymbolMoveOrLine(surface, udd / 2.0, 0.0, x, y, 60.0 * k, k == 0 ? 0 : 1);
}

// The outline is an arc on the left and a straight-sided body reaching to E on the right, with the
// body's width A halved about the local axis. Sizes missing from the text count as 0 and are not
// reported.
void ClassElement::DrawRetainer(platform::DrawContext* surface, int colourFlag)
{
    const double A = key7(text, "AA"), E = key7(text, "EE"), R = key7(text, "RR"), F = key7(text, "FF");
    // This size has no keyword; it is read by position, from byte offset 5 of the cp932 text.
    const double H = platform::parseDouble(platform::cp932::encode(text), 5, 7);
    const double TM = key7(text, "TPM"), TC = key7(text, "TPC"), TB = key7(text, "TPB");
    const double J = key7(text, "RJ"), G1 = key7(text, "RH"), G2 = key7(text, "RG");
    const SymbolPen pen(surface, classCode, colourFlag);
    const Frame f{surface, x, y, AN};
    // The arcs take degrees, but std::cos and std::sin need radians.
    const double rad = M_PI / 180.0;
    f.arc(0.0, 0.0, R, 108.0, 252.0);
    gs_circle(surface, x, y, H / 2.0);
    // Starts where the arc ends at 252 degrees and finishes where it begins at 108, so both
    // together close the outline. The two angles lie 72 degrees either side of 180, which keeps
    // the shape symmetrical.
    f.polyline({{R * std::cos(252.0 * rad), R * std::sin(252.0 * rad)},
                {E - F, -A / 2.0},
                {E, -A / 2.0},
                {E, A / 2.0},
                {E - F, A / 2.0},
                {R * std::cos(108.0 * rad), R * std::sin(108.0 * rad)}});
    // The centre lies 10 in from both edges, so the arc touches them. The straight lines still run
    // to the sharp corner.
    f.arc(E - 10.0, A / 2.0 - 10.0, 10.0, 0.0, 90.0);
    f.arc(E - 10.0, -(A / 2.0 - 10.0), 10.0, 270.0, 360.0);
    // The same pair of circles is drawn on each side of the axis, the outer one 3 larger in
    // radius.
    for (double side : {1.0, -1.0}) {
        f.circle(TC, side * TB / 2.0, TM / 2.0);
        f.circle(TC, side * TB / 2.0, TM / 2.0 + 3.0);
    }
    f.circle(J, 0.0, 3.0);
    f.circle(G1, -G2, 3.0);
    f.circle(0.0, 0.0, 3.0);
}

void ClassElement::DrawGuidePost(platform::DrawContext* surface, int colourFlag)
{
    const double A = key7(text, "AA"), B = key7(text, "BB"), C = key7(text, "-");
    const double TA = key7(text, "TPA"), TB = key7(text, "TPB"), TM = key7(text, "TAPM");
    const double RD = key7(text, "RM"), RL = key7(text, "RML");
    const SymbolPen pen(surface, classCode, colourFlag);
    const Frame f{surface, x, y, AN};
    const double a = A / 2.0, b = B / 2.0;
    // Begins and ends at the middle of the top edge, so the rectangle closes.
    f.polyline({{0.0, b}, {a, b}, {a, -b}, {-a, -b}, {-a, b}, {0.0, b}});
    f.arc(-(a - 5.0), -(b - 5.0), 5.0, 180.0, 270.0);
    f.arc(-(a - 5.0), b - 5.0, 5.0, 90.0, 180.0);
    f.arc(a - 5.0, -(b - 5.0), 5.0, 270.0, 360.0);
    f.arc(a - 5.0, b - 5.0, 5.0, 0.0, 90.0);
    // With radius b, half of BB, this circle touches the upper and lower edges of the plate.
    f.circle(0.0, 0.0, b);
    f.circle(0.0, 0.0, C / 2.0);
    // The signs place one hole in each quadrant, TA apart along the plate and TB across it.
    for (const auto& [su, sv] : {std::pair{1.0, 1.0}, {-1.0, 1.0}, {-1.0, -1.0}, {1.0, -1.0}})
        f.circle(su * TA / 2.0, sv * TB / 2.0, TM / 2.0);
    f.circle(-RL / 2.0, 0.0, RD / 2.0);
    f.circle(RL / 2.0, 0.0, RD / 2.0);
}

void ClassElement::DrawCounterbore(platform::DrawContext* surface, int colourFlag)
{
    const SymbolPen pen(surface, classCode, colourFlag);
    gs_circle(surface, x, y, diameter / 2.0);
}

void ClassElement::DrawPocket(platform::DrawContext* surface, int colourFlag)
{
    const SymbolPen pen(surface, classCode, colourFlag);
    const Frame f{surface, x, y, AN};
    // With SX 100, SY 60 and MD 20 these are 50, 30 and 10, so the corner arcs below have their
    // centres at 40 and 20 from the middle. The rectangle itself keeps its sharp corners.
    const double a = SX / 2.0, b = SY / 2.0, m = MD / 2.0;
    f.polyline({{0.0, b}, {a, b}, {a, -b}, {-a, -b}, {-a, b}, {0.0, b}});
    f.arc(-(a - m), -(b - m), m, 180.0, 270.0);
    f.arc(-(a - m), b - m, m, 90.0, 180.0);
    f.arc(a - m, b - m, m, 0.0, 90.0);
    f.arc(a - m, -(b - m), m, 270.0, 360.0);
}

// The element's place is the middle of the slot's right side, not its centre: the outline extends
// from 0 back to -SX. With SX 20 and SY 60 the end arcs have radius 10 about (-10, 20) and (-10,
// -20), so they just reach the ends at 30 and -30.
void ClassElement::DrawKeySlot(platform::DrawContext* surface, int colourFlag)
{
    const SymbolPen pen(surface, classCode, colourFlag);
    const Frame f{surface, x, y, AN};
    const double b = SY / 2.0, h = SX / 2.0;
    // The first stroke is a centre mark from the middle to the left side; the rest goes round the
    // rectangle and returns to that side.
    f.polyline({{-h, 0.0}, {-SX, 0.0}, {-SX, b}, {0.0, b}, {0.0, -b}, {-SX, -b}, {-SX, 0.0}});
    f.arc(-h, b - h, h, 0.0, 180.0);
    f.arc(-h, -b + h, h, 180.0, 360.0);
}

void ClassElement::DrawLongHole(platform::DrawContext* surface, int colourFlag)
{
    // The hole runs along its longer size.
    if (SX > SY)
        std::swap(SX, SY);
    // SX is now the width and SY the length, and the exchange stays in the element. A hole of 60
    // by 20 gives h 10 and b 30: the sides run between -20 and 20, and the end arcs bring the
    // length to 60.
    const SymbolPen pen(surface, classCode, colourFlag);
    // The hole is laid out along the local v axis, so the extra 90 degrees turn its length into
    // the direction of the element angle.
    const Frame f{surface, x, y, AN + 90.0};
    const double b = SY / 2.0, h = SX / 2.0;
    f.segment(0.0, 0.0, h, 0.0);
    f.segment(-h, b - h, -h, -b + h);
    f.segment(h, b - h, h, -b + h);
    f.arc(0.0, b - h, h, 0.0, 180.0);
    f.arc(0.0, -b + h, h, 180.0, 360.0);
}

void ClassElement::DrawUSlot(platform::DrawContext* surface, int colourFlag)
{
    const SymbolPen pen(surface, classCode, colourFlag);
    const Frame f{surface, x, y, AN};
    const double r = diameter / 2.0;
    // The half circle closes the slot on the side away from LE.
    f.arc(0.0, 0.0, r, 90.0, 270.0);
    // Runs out along the centre line first, then round the straight part without lifting the pen.
    // The stroke between -r and r marks where the round end begins.
    f.polyline({{0.0, 0.0}, {LE, 0.0}, {LE, -r}, {0.0, -r}, {0.0, r}, {LE, r}, {LE, 0.0}});
}

void ClassElement::DrawVSlot(platform::DrawContext* surface, int colourFlag)
{
    const SymbolPen pen(surface, classCode, colourFlag);
    const Frame f{surface, x, y, AN};
    const double d = diameter;
    // Here d itself is the radius and the half width at the round end, unlike the U slot, which
    // halves the diameter.
    f.arc(0.0, 0.0, d, 90.0, 270.0);
    // The sides run from d at the origin to a fixed 50 at LE, so the width of the far end does not
    // depend on the element's sizes.
    f.polyline({{0.0, 0.0}, {LE, 0.0}, {LE, -50.0}, {0.0, -d}, {0.0, d}, {LE, 50.0}, {LE, 0.0}});
}

void ClassElement::DrawHeelGuide(platform::DrawContext* surface, int colourFlag)
{
    const SymbolPen pen(surface, classCode, colourFlag);
    const Frame f{surface, x, y, AN};
    const double b = SY / 2.0;
    // One open line draws both flanges and the edge joining them. Each flange tapers from 30
    // beyond the guide width at the origin to 10 at SX; with SY 100 the line starts at -80 and
    // ends at 80.
    f.polyline({{0.0, -b - 30.0}, {SX, -b - 10.0}, {SX, -b}, {0.0, -b}, {0.0, b}, {SX, b}, {SX, b + 10.0},
                {0.0, b + 30.0}});
}

void ClassElement::DrawPunchStopper(platform::DrawContext* surface, int colourFlag)
{
    // A diameter of 0 or less brings up a message but does not end the drawing; only the plain
    // circle is left out.
    const double d = diameter;
    if (d <= 0.0)
        platform::messageBox(StopperDiameterError + text);
    if (keyAfterStart(text, "SPLE"))
        LE = key7(text, "SPLE");
    // The clearance must lie strictly between 1 and 5, so 1 and 5 themselves also become 2.
    // Written as a negation, the test catches a value that is not a number too.
    if (!(LE > 1.0 && LE < 5.0))
        LE = 2.0;
    const SymbolPen pen(surface, classCode, colourFlag);
    const Frame f{surface, x, y, AN};
    // With diameter 20 and LE 3 the inner radius is 10 and the outer 13.
    const double r = d / 2.0, R = r + LE;
    if (d > 0.0)
        gs_circle(surface, x, y, r);
    // Three sides of the outline, open on the left, where the outer arc from 90 to 270 degrees
    // joins its two ends.
    f.polyline({{0.0, -R}, {r, -R}, {r, R}, {0.0, R}});
    f.arc(0.0, 0.0, r, 0.0, 360.0);
    f.arc(0.0, 0.0, R, 90.0, 270.0);
}

int ClassElement::Blink(platform::DrawContext* surface, const ZUKEI* figure)
{
    const platform::RasterMode old = surface->setRasterMode(platform::RasterMode::Xor);
    // The count must be even: in Xor mode each second pass cancels the one before, so after four
    // the drawing is as it was.
    for (int i = 0; i < 4; ++i) {
        DrawSymbol(surface, figure, 1);
        platform::pauseMs(BlinkPauseMs);
    }
    // Without this, whatever is drawn next would still be combined by Xor.
    surface->setRasterMode(old);
    return 0;
}

namespace {
namespace classsymbols {

// displayed and masked run parallel to the figure table and share its index. Only a classOnly of
// exactly 1 limits the pick to classNumber; any other value lets all classes through.
bool pickable(const ZUKEI& z, const int* displayed, const int* masked, int i, std::uint8_t classOnly,
              int classNumber)
{
    if (!FigureKind::IsClassElement(z.type) || masked[i] == 1 || displayed[i] == 0)
        return false;
    return classOnly != 1 || z.layer == classNumber;
}

// Changes, selects and blinks every pickable element in the window.
template <typename Change>
int changeInWindow(platform::DrawContext* surface, ZUKEI* figs, const int* displayed, int* selected,
                   const int* masked, int count, int px1, int py1, int px2, int py2, std::uint8_t classOnly,
                   int classNumber, Change change)
{
    // The window arrives in screen pixels, while the elements' places are in drawing coordinates.
    const double x1 = gs_Absx(px1), x2 = gs_Absx(px2);
    const double y1 = gs_Absy(py1), y2 = gs_Absy(py2);
    ClassElement scratch;
    int changed = 0;
    // Elements occupy slots 1 to count; slot 0 is not looked at.
    for (int i = 1; i <= count; ++i) {
        ZUKEI& z = figs[i];
        if (!pickable(z, displayed, masked, i, classOnly, classNumber))
            continue;
        // The element's place is given as both ends of a line, so the line search serves as a test
        // for a single point.
        if (!gs_aria_srchLine(z.sx, z.sy, z.sx, z.sy, x1, y1, x2, y2))
            continue;
        gs_BoolFlgSet(&selected[i], 1);
        // Runs after the class test, so a change of layer cannot affect whether this element is
        // picked, and before the blink, which reads the figure anew.
        change(z);
        ++changed;
        // Each blink takes at least 4 times 70 ms, so the time for a window grows with the number
        // of elements in it.
        scratch.Blink(surface, &z);
    }
    return changed;
}

} // namespace classsymbols
} // namespace

// Returns the slot of the nearest pickable element, or 0 when none is closer than the limit. It
// marks that element as selected but leaves earlier selections alone.
int FindNearestClassElement(ZUKEI* figs, const int* displayed, int* selected, const int* masked, int count,
                            double x, double y, std::uint8_t classOnly, int classNumber)
{
    double best = PickLimit;
    int found = 0;
    for (int i = 1; i <= count; ++i) {
        const ZUKEI& z = figs[i];
        if (!pickable(z, displayed, masked, i, classOnly, classNumber))
            continue;
        const double distance = gs_Getlength(x, y, z.sx, z.sy);
        // At equal distances the element that comes first in the table wins, because a later one
        // has to be strictly nearer.
        if (distance < best) {
            found = i;
            best = distance;
        }
    }
    if (found != 0)
        selected[found] = 1;
    return found;
}

int SelectClassElementsInWindow(platform::DrawContext* surface, ZUKEI* figs, const int* displayed,
                                int* selected, const int* masked, int count, int px1, int py1, int px2,
                                int py2, double height, std::uint8_t classOnly, int classNumber)
{
    // Only the height field ez changes; the return value is the number of elements changed.
    return changeInWindow(surface, figs, displayed, selected, masked, count, px1, py1, px2, py2, classOnly,
                          classNumber, [height](ZUKEI& z) { z.ez = height; });
}

int SelectClassElementsInWindowD(platform::DrawContext* surface, ZUKEI* figs, const int* displayed,
                                 int* selected, const int* masked, int count, int px1, int py1, int px2,
                                 int py2, double, std::uint8_t classOnly, int classNumber)
{
    // classNumber serves both as the filter when classOnly is 1 and as the class the elements are
    // moved to. The height parameter is unused.
    return changeInWindow(surface, figs, displayed, selected, masked, count, px1, py1, px2, py2, classOnly,
                          classNumber, [classNumber](ZUKEI& z) { z.layer = classNumber; });
}

void DrawClassElementSymbol(platform::DrawContext* surface, const ZUKEI& figure, int colourFlag)
{
    // A temporary element takes the attributes, so the figure itself stays unchanged.
    ClassElement scratch;
    scratch.DrawSymbol(surface, &figure, colourFlag);
}
