#pragma once
// Bend development of a sheet-metal profile drawn as an open chain of
// lines and arcs: a clicked arc becomes a straight line of its length,
// tangent at the end facing the fixed part, and the far side of the chain
// moves and turns so the chain runs straight on. Clicking such a
// developed line folds the bend back. A developed line is a line with
// flag1 bit 2 that keeps the arc's radius and angles, and the arc's
// centre in its two height fields.
#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
}
class DrawingWindow;

class CBendSpread {
public:
    explicit CBendSpread(const ZUKEI& figure) : m_Work(figure) {}
    virtual ~CBendSpread() = default;

    // Checks and prepares the bend: 1 when it can be developed, else 0.
    virtual int Setup(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                      int* masked, int count, int bendIndex);
    // Which end of the bend meets the fixed neighbour (1 start, 2 end, 0
    // none), and the point C the far side is turned about.
    virtual int FindChain(const ZUKEI& bend, const ZUKEI& neighbour, double* cx, double* cy);
    virtual void MarkChain();
    void TranslateChain(ZUKEI* figures, int* displayed, int* selected, int* masked);
    virtual void RotateChain(ZUKEI* figures, int* displayed, int* selected, int* masked);
    // Develops the bend; 1 when done, else 0.
    int DrawChain(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                  int* masked, int count, int bendIndex, int baseIndex);

    int GetDirection() const { return m_Direction; }
    int GetBaseIndex() const { return m_BaseIndex; }
    void SetBaseIndex(int index) { m_BaseIndex = index; }
    int GetBendIndex() const { return m_BendIndex; }
    double GetShiftX() const { return m_ShiftX; }
    double GetShiftY() const { return m_ShiftY; }

protected:
    // The figure kind the bend must have.
    virtual int BendKind() const { return FigureKind::Arc; }
    // Rotates the moving side about C by ang.
    void RotateMovingSide(ZUKEI* figures, double ang);

    ZUKEI m_Work;
    int m_First = 0, m_Last = 0;
    int m_Span = 0;
    double m_BendAngle = 0.0;
    int m_Sign = 1;
    int m_MeetEnd = 0;
    int m_BaseIndex = 0;
    int m_BendIndex = 0;
    int m_Direction = 1;
    double m_Ax = 0.0, m_Ay = 0.0;
    double m_Bx = 0.0, m_By = 0.0;
    double m_Cx = 0.0, m_Cy = 0.0;
    double m_ShiftX = 0.0, m_ShiftY = 0.0;
};

class CBendReverse : public CBendSpread {
public:
    explicit CBendReverse(const ZUKEI& figure) : CBendSpread(figure), m_Clicked(figure) {}

    int Setup(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected, int* masked,
              int count, int bendIndex) override;
    int FindChain(const ZUKEI& bend, const ZUKEI& neighbour, double* cx, double* cy) override;
    void MarkChain() override;
    void RotateChain(ZUKEI* figures, int* displayed, int* selected, int* masked) override;
    // True for a developed line: the arc it carries becomes the restored arc.
    bool CheckDeveloped(const ZUKEI& figure);
    // Folds the bend back; 1 when done, else 0.
    int DrawReverse(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                    int* masked, int count, int bendIndex, int baseIndex);

protected:
    int BendKind() const override { return FigureKind::Line; }

private:
    ZUKEI m_Clicked;
    ZUKEI m_Restored{};
};

// The click of code 291 on figure index. Returns 0.
int OnBendCommand(DrawingWindow& view, int index);
