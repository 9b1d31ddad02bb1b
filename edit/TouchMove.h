#pragma once
// Touch move of a figure end: press on the end of a line or an arc, drag,
// release where the end shall go. A line keeps its other end; an arc
// keeps its other end and its radius and gets a new centre. The object
// keeps no state between two moves: every release that ends a move
// resets it.
#include "figure_record/figure_record.h"
#include "core/CommandModes.h"

namespace platform {
class DrawContext;
}
class DrawingWindow;

class MEDITTATCH {
public:
    static constexpr int TouchCode = mode::TouchMove;

    MEDITTATCH() { Reset(); }

    // Flag word: bit 1 active, bit 2 first pick done (the one that steers
    // the move), bits 3 and 4 spare.
    bool IsFirstPickDone() const;
    void SetFirstPick(int on) { SetBit(2, on); }

    // The figure table and the drawing surface of the press.
    void SetFigureTable(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                        int* masked, int count);
    // First pick: stores the touched figure and point (a second call
    // before a release drops the pick). Returns 0.
    int SetTouch(int index, double x, double y);
    // After the first pick: the target and the shift from the touch point.
    int SetTarget(int index, double x, double y);
    // Moves the touched end of a line or an arc; other kinds stay.
    int MoveTouchedEnd();
    // 1 after writing the line back (moved or not).
    int MoveLineEnd();
    // 1 when the arc was changed, 0 when it stays.
    int MoveArcEnd();
    int FinishMove() { return MoveTouchedEnd(); }
    int OnStepDown() { return 0; }
    // The target follows the unsnapped pointer (pixels).
    int OnStepMove(platform::DrawContext* dc, int px, int py);
    // Performs the move and resets the object.
    int OnStepUp();
    void Reset();

private:
    void SetBit(int n, int on);

    ZUKEI* m_Figures = nullptr;
    int* m_Displayed = nullptr;
    int* m_Selected = nullptr;
    int* m_Masked = nullptr;
    unsigned m_Flags = 0;
    ZUKEI m_Work{};
    platform::DrawContext* m_DC = nullptr;
    int m_Count = 0;
    int m_TouchIndex = 0;
    int m_TargetIndex = 0;
    int m_Code = TouchCode;
    double m_TouchX = 0.0, m_TouchY = 0.0;
    double m_TargetX = 0.0, m_TargetY = 0.0;
    double m_Dx = 0.0, m_Dy = 0.0;
};

// The view's mouse steps of the touch move (pixels) and its pick step.
void TouchEditMouseDown(DrawingWindow& view, int x, int y);
void TouchEditMouseMove(DrawingWindow& view, int x, int y);
void TouchEditMouseUp(DrawingWindow& view, int x, int y);
int TouchEditPick(DrawingWindow& view, int index, int step, double x, double y);
