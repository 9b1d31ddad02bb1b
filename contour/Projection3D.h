#pragma once
// The parallel projection of the NC back-plot and of the view's
// three-dimensional redraw, with the state of a plot: the current and
// previous tool position, the modal words of the program and the levels
// of its drilling cycles. A plot builds one object, feeds it the blocks of
// the program one after another and lets it draw each move projected onto
// the plane (world millimetres, mapped to the window by the view's scale
// and origin).
#include <string>

#include "contour/BlockStateDisplay.h"
#include "figure_record/figure_record.h"
#include "platform/colorref.h"

namespace platform {
class DrawContext;
}

class Projection3D {
public:
    // Angles in degrees: elevation, azimuth and the turn of the picture in
    // its plane. colour1 rapid moves and cycle positioning, colour2 cutting
    // above the feed threshold, colour3 at or below it.
    Projection3D(platform::DrawContext* dc, double angle1, double angle2, double angle3,
                 COLORREF colour1, COLORREF colour2, COLORREF colour3, int secondFeedThreshold,
                 int feedThreshold);
    virtual ~Projection3D() = default;

    // The plane point of (x, y, z). Returns 0.
    int Project(double x, double y, double z, double* px, double* py) const;
    // The axis cross of the given length from the origin: X yellow, Y blue,
    // Z red.
    void DrawAxes(platform::DrawContext* dc, double length);
    // Interprets and draws one block (its words, in upper case and without
    // comments); 1, or 0 for a skipped block (empty, exactly "G00", or a
    // comment line), or NotANumber for a block with a coordinate word that
    // is no finite number ("XINF", "XNAN"), which changes nothing.
    static constexpr int NotANumber = -1;
    int ExecuteBlock(const std::string& block);
    // The block and the modal state as text at the window's top left;
    // held back until they can be seen (see BlockStateDisplay).
    void ShowBlockState(const std::string& raw);
    // Draws the state texts held back: before the window is shown and at
    // the end of a plot.
    void FlushBlockState();
    // Lets the window show what was drawn, then pauses by level (0 none,
    // 9 slowest).
    static void Pace(int level);
    // The arc (counter-clockwise from sa to ea; a negative radius runs from
    // ea to sa) as chords within the tolerance, at height zAtStart where it
    // is at sa and zAtEnd at ea, evenly between them (a helix).
    void DrawArc3D(double cx, double cy, double zAtStart, double zAtEnd, double r, double sa, double ea,
                   double tolerance);
    // A line, arc or circle of the drawing, projected at its height, with
    // a pen of its line type, width and colour. Returns 1.
    int DrawFigure(platform::DrawContext* dc, const ZUKEI& figure);

    // Plot state.
    double X = 0.0, Y = 0.0, Z = 0.0;
    double PrevX = 0.0, PrevY = 0.0, PrevZ = 0.0;
    double InitialLevel = 0.0;
    double RLevel = 5.0;
    double HoleBottom = 0.0;
    int DistanceMode = 0;    // 1 absolute (G90), 2 incremental (G91)
    int SequenceNumber = 110;
    int MotionCode = 0;
    int Feed = 0;
    int ReturnLevel = 1;     // 1 initial level, 0 R level
    int ToolNumber = 0;
    int Inches = 0;          // 1 from a G20 on, 0 again from a G21
    double I = 0.0, J = 0.0, K = 0.0;
    int RGiven = 0;
    double R = 0.0;

protected:
    // One projected straight piece from (x1, y1, z1) to (x2, y2, z2) in the
    // selected pen.
    virtual void DrawLine3D(double x1, double y1, double z1, double x2, double y2, double z2);
    // A small circle of radius r (millimetres) about the plane point of
    // (x, y, z).
    virtual void DrawMarkCircle(double x, double y, double z, double r);

    platform::DrawContext* m_dc;

private:
    void DrawDrillCycle(bool hasPosition);
    // Before drawing on the context between pixels (x1, y1) and (x2, y2)
    // and up to reach pixels beyond: the state texts held there are drawn
    // first.
    void BeforeDrawing(int x1, int y1, int x2, int y2, int reach);

    BlockStateDisplay m_State;

    double m_Angle1, m_Angle2, m_Angle3;
    COLORREF m_Colour1, m_Colour2, m_Colour3;
    int m_SecondFeedThreshold;
    int m_FeedThreshold;
};
