#pragma once
// Cut, hidden line and divide at intersections: a picked line, arc or
// circle is broken where it meets the other figures on the screen, and
// the piece that holds the pick is dropped (cut), restyled (hidden line),
// or kept with all the others (divide). One object serves one click.
#include <cstdint>

#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
}

class CDivEdit {
public:
    explicit CDivEdit(const ZUKEI& target);
    virtual ~CDivEdit() = default;

    // Appends the pieces after count; the number appended.
    virtual int ApplyEdit(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                          int* masked, int count, ZUKEI* target);

    // Fills the split list, locates the pick between two split points,
    // marks them and builds the pieces. Returns 0.
    int CollectSplits(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                      int* masked, int px, int py, int count, double points[][2], ZUKEI* target);
    // The intersections with the displayed, unmasked lines, arcs and
    // circles, stored at 1..n (at most MaxIntersections); returns n.
    int CollectIntersections(platform::DrawContext* dc, ZUKEI* figures, int* displayed,
                             int* selected, int* masked, int count, double points[][2],
                             ZUKEI* target);
    // 1 when the full lines or circles of a and b meet.
    int IntersectFigures(const ZUKEI* a, const ZUKEI* b, double* x1, double* y1, double* x2,
                         double* y2);
    bool IsPointOnFigure(const ZUKEI* fig, double x, double y);
    bool LocatePick(ZUKEI* target, double points[][2], int n, int px, int py, int* low, int* high);
    bool LocatePickOnLine(ZUKEI* target, double points[][2], int n, double px, double py, int* low,
                          int* high);
    bool LocatePickOnArc(ZUKEI* target, double points[][2], int n, double px, double py, int* low,
                         int* high);
    // Foot of (px, py) on the target line.
    void ProjectPick(const ZUKEI* target, double px, double py, double* fx, double* fy);
    // Clips arc to the range between a1 and a2 that holds p; its length
    // (999.0 when none) goes to length.
    bool ClipArcToPick(ZUKEI* arc, double a1, double a2, double p, double* length);
    void BuildPieces();
    // Moves a piece's start (which 1) or end (2) to the point.
    void SetPieceEnd(ZUKEI* piece, double x, double y, int which);
    int GetSplitCase() const { return m_SplitCase; }
    void SetPointCount(std::uint16_t n) { m_PointCount = n; }
    void SetLowIndex(std::uint16_t i) { m_LowIndex = i; }
    void SetHighIndex(std::uint16_t i) { m_HighIndex = i; }
    void SetSplitPoints(double lx, double ly, double hx, double hy);
    // The click found intersections but no pair of them brackets the pick.
    bool PickNotLocated() const { return m_NotLocated; }

    // The point list holds the two ends besides the intersections.
    static constexpr int MaxIntersections = 98;

    double m_LowPoint[2] = {0.0, 0.0};
    double m_HighPoint[2] = {0.0, 0.0};
    ZUKEI m_Pieces[3];
    std::uint16_t m_PointCount = 0;
    std::uint16_t m_LowIndex = 0;
    std::uint16_t m_HighIndex = 0;
    // 1 the pick's piece starts the figure, 2 it ends it, 3 it lies
    // between two others, 4 the figure was a circle: the pick's piece and
    // the one other piece, which runs over the circle's 0 degrees.
    int m_SplitCase = 0;
    bool m_FromCircle = false;

protected:
    // Appends the pieces of order after count, the piece `restyled` (-1
    // none) with the line style and colour; the target is deleted. 0 when
    // nothing can be done or the pieces do not fit.
    int AppendPieces(ZUKEI* figures, int* displayed, int* selected, int* masked, int count,
                     ZUKEI* target, const int* order, int n, int restyled,
                     std::uint16_t lineStyle, COLORREF colour);
    bool m_NotLocated = false;
};

class GeoCut final : public CDivEdit {
public:
    using CDivEdit::CDivEdit;
    int ApplyEdit(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                  int* masked, int count, ZUKEI* target) override;
};

class GeoDivide final : public CDivEdit {
public:
    using CDivEdit::CDivEdit;
    int ApplyEdit(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                  int* masked, int count, ZUKEI* target) override;
};

class GeoHidden final : public CDivEdit {
public:
    using CDivEdit::CDivEdit;
    int SetHiddenAttribute(platform::DrawContext* dc, ZUKEI* figures, int* displayed,
                           int* selected, int* masked, int count, ZUKEI* target,
                           unsigned short lineStyle, unsigned long colour);
};

class DrawingWindow;
// The click steps of codes 286, 285 and 287. Each returns 0.
int CutAtPick(DrawingWindow& view, int index, int px, int py);
int HideAtPick(DrawingWindow& view, int index, int px, int py);
int DivideAtPick(DrawingWindow& view, int index, int px, int py);
