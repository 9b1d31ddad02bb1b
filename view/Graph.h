#pragma once
// Construction helpers of the view: the drawing scale and screen origin of
// shapemath as the views set them, the construction candidates computed
// from picked figures, their markers and their conversion into figure
// records, and the end-point check of the snap.
//
// Every operation is static: the helpers keep no scale or viewport of
// their own; their state is the candidate table below and the context
// that receives the end-point marks.
#include <string>

#include "figure_record/figure_record.h"
#include "shapemath/sm_solver.h"

namespace platform {
class DrawContext;
}

// The program's candidate table: entries 1 to 10 are used, entry 0 always
// stays empty. Kind 0 empty, 1 line (start to end), 2 arc (counter-clockwise
// about the centre from start to end).
constexpr int GraphCandidateCount = 10;
extern CulCandidate m_CulCandidates[GraphCandidateCount + 1];

class GRAPH {
public:
    // Keeps dc as the context of the end-point marks and multiplies the
    // library's scale by 10. Returns 1.
    static int InitGraphScale(platform::DrawContext* dc);
    // Hands dc as the mark context again (a view gaining the focus), without
    // touching the scale.
    static void SetGraphDC(platform::DrawContext* dc);
    // Forgets dc when it is the mark context (a view being destroyed).
    static void ReleaseGraphDC(platform::DrawContext* dc);
    static platform::DrawContext* GraphDC();

    // Sets the library's screen origin.
    static void SetViewportSize(int x, int y);
    // Multiplies the library's scale by factor (kept within its bounds).
    static void ZoomBy(double factor);
    // Sets the library's scale (kept within its bounds).
    static void SetScale(double scale);

    // Fills the candidate table for the construction kind from figures a
    // and b, the points P1 (x1, y1) and P2 (x2, y2) and the typed values.
    // Kind 207 reads its third point from (angle, length). Returns 0, or -1
    // when a solver fails (the table is then empty).
    static int ConstructFromPicks(int kind, ZUKEI a, ZUKEI b, double x1, double y1, double x2,
                                  double y2, double radius, double angle, double length);
    // Normal arcs of the given radius and sweep at the end of the line or
    // arc nearest (px, py): entries 1 to 4. Any other kind shows its box and
    // returns -1 with the table unchanged.
    static int ComputeOffsetEdgePoints(const ZUKEI* fig, double distance, double sweep,
                                       double px, double py);

    // Draws every candidate into dc and highlights the one nearest the
    // pixel (x, y); returns its entry, the last non-empty entry when none
    // is near, 0 for an empty table. The highlight pen stays selected.
    static int DrawCandidateMarkers(platform::DrawContext* dc, int x, int y);
    // Draws the two radii of an arc entry with dc's pen; 0 for entry 0.
    static int DrawCandidateRadii(platform::DrawContext* dc, int entry);
    // A line record from a line entry of length 0.01 or more (1), else the
    // short-line box and 0 with *out unchanged.
    static int MakeLineFromCandidate(ZUKEI* out, int entry);
    // An arc record from an entry of radius 0.005 or more (1), else the
    // radius box and 0 with *out unchanged.
    static int MakeArcFromCandidate(ZUKEI* out, int entry);

    // End-point check of a picked line or arc against the pixel (x, y)
    // within tolerance / (0.3 x scale) millimetres: 1 line start, 2 line
    // end, 3 arc start, 4 arc end, 0 none. Where both ends lie within
    // reach the end is taken. A hit is marked in the mark
    // context (when there is one) and written to (*wx, *wy).
    static int CheckPickedFigure(ZUKEI fig, int x, int y, double tolerance, double* wx,
                                 double* wy);
    // The same check without the mark, for comparing the ends of figures.
    static int FindPickedEnd(const ZUKEI& fig, int x, int y, double tolerance, double* wx,
                             double* wy);

    // ---- checks of the corner tools (view/GraphCandidateChecks.cpp)
    // The number of non-empty entries among 1 to 8.
    static int CountCandidates();
    // Whether arc entry `entry` touches the figure's own extent: 1 its
    // start lies on it, 2 its end, 0 neither (the entry is then emptied),
    // -1 not an arc entry. For a line the touching point goes to (*out1,
    // *out2); for an arc its direction from the figure's centre to both.
    static int CheckCandidateOnFigure(ZUKEI fig, int entry, double* out1, double* out2);
    // Records the direction-display mode (0 off, 2 on). Returns 1.
    static int SetDirectionDisplay(int mode);
    static int DirectionDisplayMode();

    // ---- dimension drawing (view/GraphDimension.cpp), with the pen the
    // caller selected.
    // What the drawings hand back while they draw: the measured value into
    // the text bar (and as the progressive drawing's last value), and the
    // dimension direction angle. A drawing that keeps the value to itself
    // still formats it, so it measures and draws as it would have.
    struct DimensionHandBack {
        bool valueText = true;
        bool angle = true;
    };
    // Sets what the drawings hand back from now on; returns the former
    // setting.
    static DimensionHandBack SetDimensionHandBack(DimensionHandBack handBack);
    static bool MeasureDimensionText(platform::DrawContext* dc, double span,
                                     const std::string& text, int height,
                                     const std::string& face, double scale);
    static int DrawTextLeader(platform::DrawContext* dc, double ax, double ay, double bx,
                              double by, int tx, int ty, int extentX, int extentY, double angle);
    static int DrawLinearDimension(platform::DrawContext* dc, double* x1, double* y1, double* x2,
                                   double* y2, double* tx, double* ty, double angle, int kind,
                                   int flags, double arrowLength, double arrowHalfAngle,
                                   int mode);
    static int DrawSerialDimension(platform::DrawContext* dc, double* x1, double* y1, double* x2,
                                   double* y2, double* tx, double* ty, double angle, int kind,
                                   int mode);
    static int DrawAngleRadiusDimension(platform::DrawContext* dc, double* x1, double* y1,
                                        double* x2, double* y2, double* x3, double* y3, int kind);
    static int DrawArcDimension(platform::DrawContext* dc, double cx, double cy, double sa,
                                double ea, double rx, double ry, double d1, double d2, int flags,
                                int kind);
};

// Sets what the dimension drawings hand back for the lifetime of the
// object, and puts the former setting back at its end.
class ScopedDimensionHandBack {
public:
    explicit ScopedDimensionHandBack(GRAPH::DimensionHandBack handBack)
        : m_Former(GRAPH::SetDimensionHandBack(handBack))
    {
    }
    ~ScopedDimensionHandBack() { GRAPH::SetDimensionHandBack(m_Former); }
    ScopedDimensionHandBack(const ScopedDimensionHandBack&) = delete;
    ScopedDimensionHandBack& operator=(const ScopedDimensionHandBack&) = delete;

private:
    GRAPH::DimensionHandBack m_Former;
};
