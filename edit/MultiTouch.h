#pragma once
// Multi-touch end moves: boxes dragged over figure ends mark them (bits
// of flag3), and the marked ends all move by one shift from the command
// inputs. A line with one end marked is stretched; a figure with both
// ends marked moves as a whole. The marks stay in the figures between
// boxes and commands; a grey X shows each marked end.
#include <cstdint>

#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
}
class DrawingWindow;

class MTATCH {
public:
    // Mode word bits: several boxes collect marks; a box over a marked end
    // removes its mark.
    static constexpr int SeveralBoxesBit = 1;
    static constexpr int ToggleBit = 2;

    MTATCH(ZUKEI* figures, int* displayed, int* selected, int* masked, int count);

    void SetMode(std::uint32_t word) { m_Mode = word; }
    bool TestMode(int n) const;
    void SetShift(double dx, double dy);
    // The box from two pixel corners, in world millimetres, ordered.
    void SetRegion(int px1, int py1, int px2, int py2);
    // Marks the ends of the figure that lie strictly inside the box.
    void MarkEndsInRegion(ZUKEI& figure);
    // The same on every displayed, unmasked figure.
    void MarkAllInRegion();
    // A grey X at every marked end.
    void DrawMarks(platform::DrawContext* dc);
    // Moves the marked ends of the figure by direction × shift, once.
    void MoveMarkedEnds(ZUKEI& figure);
    // The same on every figure; nothing for a zero shift.
    void MoveAllMarked();
    // Moves every moved figure back by the shift.
    void ResetMarks();
    // Clears the moved and both end marks of every figure.
    void ClearMarks();

private:
    void GetStartPoint(const ZUKEI& figure);
    void GetEndPoint(const ZUKEI& figure);

    ZUKEI* m_Figures;
    int* m_Displayed;
    int* m_Selected;
    int* m_Masked;
    int m_Count;
    double m_X1 = 0.0, m_Y1 = 0.0, m_X2 = 0.0, m_Y2 = 0.0;
    double m_StartX = 0.0, m_StartY = 0.0, m_EndX = 0.0, m_EndY = 0.0;
    double m_Dx = 0.0, m_Dy = 0.0;
    int m_Direction = 1;
    std::uint32_t m_Mode = 0;
};

// The click step of code 239 at the release of a box dragged from the
// press point to (x, y) (pixels).
int MultiTouchPick(DrawingWindow& view, int x, int y);
// One box: marks its ends and moves them at once.
void MultiTouchMoveRegion(DrawingWindow& view, int x, int y);
// Several boxes: adds the box's marks without moving.
void MultiTouchMarkRegion(DrawingWindow& view, int x, int y);
// "実行": moves all marked ends.
void OnMultiTouchExecute(DrawingWindow& view);
// "選択解除": clears all marks.
void OnMultiTouchClear(DrawingWindow& view);
// The Esc undo: moves the moved ends back and clears the marks.
void MultiTouchRedraw(DrawingWindow& view);
