#pragma once
// Hatch and zigzag: filling the area bounded by the selected figures with
// parallel lines. A seed line through a picked point at the hatch angle is
// moved sideways by the pitch, sweep after sweep, until it has left the
// area; each sweep's crossings with the boundary, sorted along the line,
// pair up into lines. Hatching makes one or two families of plain lines;
// the zigzag makes one family of alternating direction and then joins
// their ends along the boundary into one path.
//
// The boundary is every selected line (101), arc (122) and circle (123)
// of the figure table (1-based arrays, count figures). New figures are
// appended behind the count (displayed 1, selected 0, masked 0) while the
// table has room; at the table's limit "  これ以上登録は出来ません" is
// shown once and the work stops. Every function returns what it really
// appended, and the caller adds that to the count.
//
// The point buffer is the caller's work area of 100 point pairs (x, y),
// used from index 1.
#include <vector>

#include "figure_record/figure_record.h"
#include "platform/colorref.h"
#include "shapemath/export.h"

namespace platform {
class DrawContext;
}

// The most crossing points gs_HatchCreateZigzag writes into the caller's
// buffer (indices 1 to 99). The generators themselves keep every crossing.
constexpr int HatchBufferPoints = 99;

// Fills the seed: a line (101) from the world point of pixel (px, py),
// 100 long, turned about its start by angle; sz the height; line type,
// width, layer and colour as given. Returns 1.
SM_API int gs_HatchSetAttribute(ZUKEI* seed, int px, int py, double angle, int layer, int ltype,
                                int width, double height, int colour);

// Hatch lines of the pattern: 0-4 one family at angle; 5 and 6 a second
// family at angle + 90; 7 the same with every line of line type 2; 8 and 9
// the first family doubled at pitch2 to the right of the angle; any other
// pattern repeats the first family. Each family runs from the seed out to
// both sides at pitch1 until three sweeps in all have found nothing. The
// seed keeps the attributes of the lines and holds the last sweep's line
// afterwards. points is not used: the crossings of a sweep are kept in a
// list of any length. Returns the number of lines appended.
SM_API int gs_HatchCreateMain(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                              int* mask, int count, double* points, ZUKEI* seed, int pattern,
                              double angle, double pitch1, double pitch2);

// The crossings of the seed's line (taken as infinite) with the selected
// boundary figures, written from index 1 of points: at most 99, in the
// order found. End points of lines and arcs do not count on their figure;
// a corner where the boundary passes from one side of the line to the
// other counts once, one it only touches not at all, and so does a run of
// edges along the line (written as the end found first); a line tangent
// to a circle or arc does not cross it. Each boundary figure is drawn in
// its own colour on the way. Returns how many were written.
SM_API int gs_HatchCreateZigzag(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                                int* mask, int count, ZUKEI* seed, double* points);

// Sorts points 1..n along the direction angle: by y when the angle, folded
// with gs_SetAng, lies within 0.001 degree of 90 or -90, else by x,
// ascending. Points with equal keys are kept once. Returns how many points
// remain.
SM_API int gs_HatchPointSort(double* points, int n, double angle);

// Zigzag lines at angle and pitch: the seed's line is first moved across
// the area to one side and then back across the whole area, and the
// crossings of each sweep become lines whose direction alternates from
// sweep to sweep. points, pattern and the last double are not read.
// (*x, *y) receive the start of the working line after the last sweep.
// Returns the number of lines appended.
SM_API int gs_ZigLineCreateMain(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                                int* mask, int count, double* points, ZUKEI* seed, int pattern,
                                double angle, double pitch, double unused, double* x, double* y);

// Joins the zigzag lines st..ed into one path: the end of each line is
// joined to the start of the next line on the same boundary chain by
// pieces of the boundary, the shorter way round. A long jump asks "Do you
// think it better to connect this?" (OK/Cancel); while lines stay
// unjoined after a pass, "already -- soon -- Is conclusion carried out?"
// (OK ends, Cancel tries again). The pieces are appended behind the table
// (behind ed, or behind count when that is larger). The lines' width is 0
// afterwards. colour is the background, used to wipe the markers. Returns
// the number of pieces appended.
SM_API int gs_ZigLineConectMain(platform::DrawContext* dc, ZUKEI* figs, int* disp, int* sel,
                                int* mask, int count, int st, int ed, double pitch,
                                COLORREF colour);

#if defined(SHAPEMATH_BUILD)
// Inside the library only: the crossing search and sort shared by the
// hatch and zigzag sources.
#include "shapemath/table_append.h"

namespace sm_hatch_detail {

// Where a sweep line passes the boundary. Mostly a point; where the
// boundary runs along the sweep line before passing it, the crossing
// spans that edge from (x, y) to (x2, y2), and a line that starts or ends
// there keeps off the edge: it takes the end of the span on its own side.
struct Crossing {
    Crossing(double px, double py) : x(px), y(py), x2(px), y2(py) {}
    Crossing(double ax, double ay, double bx, double by) : x(ax), y(ay), x2(bx), y2(by) {}
    double x, y;
    double x2, y2;
};

// The crossings of the infinite line through (x1, y1) and (x2, y2) with
// the selected boundary figures, in the order found; each boundary figure
// is drawn in its own colour on dc (when dc is given).
std::vector<Crossing> crossings(platform::DrawContext* dc, const ZUKEI* figs, const int* sel,
                                int count, double x1, double y1, double x2, double y2);
// Sorts along the direction angle, ascending, keeping equal keys once;
// each span is turned to run along the direction too.
void sortAlong(std::vector<Crossing>& points, double angle);

// The angles of an arc as it runs counter-clockwise (a clockwise arc's
// sa and ea exchanged), each folded with gs_ChkArcAngle.
void counterClockwiseAngles(const ZUKEI& arc, double* sa, double* ea);

// Draws a figure in a colour when there is a surface to draw on.
void drawFigure(platform::DrawContext* dc, const ZUKEI& fig, COLORREF colour);

// Appends figures behind base (displayed 1, selected 0, masked 0) while the
// table has room.
class Appender {
public:
    Appender(ZUKEI* figs, int* disp, int* sel, int* mask, int base)
        : m_figs(figs), m_disp(disp), m_sel(sel), m_mask(mask), m_base(base)
    {
    }
    // False, and nothing written, at the table's limit.
    bool append(const ZUKEI& z)
    {
        if (!m_guard.allows(m_base + m_added))
            return false;
        const int at = m_base + ++m_added;
        m_figs[at] = z;
        m_disp[at] = 1;
        m_sel[at] = 0;
        m_mask[at] = 0;
        return true;
    }
    int added() const { return m_added; }
    bool full() const { return m_guard.hitLimit(); }

private:
    ZUKEI* m_figs;
    int* m_disp;
    int* m_sel;
    int* m_mask;
    int m_base;
    int m_added = 0;
    shapemath_internal::AppendGuard m_guard;
};

// The working line of the sweeps.
struct SweepLine {
    double x1, y1, x2, y2;
};
// Moves the line d to the right of the direction angle; false when the
// line did not move (a shift too small for its coordinates).
bool shiftLine(SweepLine& line, double angle, double d);
// One sweep: the seed takes the line; returns the line's crossings in the
// order found (fewer than two: an empty sweep).
std::vector<Crossing> sweepCrossings(platform::DrawContext* dc, const ZUKEI* figs, const int* sel,
                                     int count, ZUKEI* seed, const SweepLine& line);
// Sorts a sweep's crossings along angle (descending when asked) and
// appends each pair (1, 2), (3, 4), ... as the seed's line; an unpaired
// last point is dropped.
void appendPairs(std::vector<Crossing>& points, double angle, bool descending, ZUKEI* seed,
                 Appender& out);

} // namespace sm_hatch_detail
#endif
