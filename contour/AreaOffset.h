#pragma once
// The area offset: nested offset contours inside or outside one selected
// closed contour, as the outline of an area to clear. Each pass offsets
// the contour with the engine, cuts away the small loops the offset forms
// where a corner is tighter than the distance, and marks every place where
// the offset still crosses itself with a small green circle.
#include "contour/MLineOffset.h"

class DrawingWindow;

namespace platform {
class DrawContext;
}

class COffsetAREA : public CMLineOffset {
public:
    // One pass at the signed distance over the figure table of count
    // figures; tolerance is the chain tolerance.
    COffsetAREA(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                int* masked, int count, double distance, double tolerance);
    ~COffsetAREA() override;

    // The pass: the number of figures appended behind the count (offset
    // figures and crossing markers), 0 when refused.
    int AreaOffsetPass();

    // The steps of the pass, over the new figures from..to.
    void TrimNearLoops(long from, long to);
    // The crossings of the new figures with one another; the number found,
    // counting those beyond the store.
    int CollectCrossings(long from, long to);
    // The stored points in their order along the contour.
    void OrderCrossings(long from, long to);
    // One marker circle per stored point behind the offset figures; the
    // number appended.
    int AppendCrossMarkers();

    // The crossing of figures a and b that each would keep shorter than
    // the lengths given (which become the kept lengths); false when none.
    bool IntersectNear(long a, long b, double* la, double* lb, double* x, double* y);
    // The crossings of a and b within their lengths: 0 none, 11 only the
    // first point, 12 only the second, 23 both.
    int IntersectBoth(long a, long b, double* x1, double* y1, double* x2, double* y2);
    // a ends and b starts at (x, y).
    void TrimPairAt(long a, long b, double x, double y);
    // Point number k; beyond 1000 it is dropped.
    void StorePoint(double x, double y, int k);

    int m_AreaFirst = 0;
    int m_AreaLast = 0;
    int m_AreaCount = 0;
    int m_AreaEnd = 0;
    int m_AreaSelected = 0;
    ZUKEI* m_AreaFigures = nullptr;
    int* m_AreaDisplayed = nullptr;
    int* m_AreaSelectedFlags = nullptr;
    int* m_AreaMasked = nullptr;
    double m_AreaTolerance = 0.0;
    double m_AreaDistance = 0.0;
    platform::DrawContext* m_AreaDC = nullptr;
    double m_Points[1001][2] = {};
    int m_PointCount = 0;

private:
    // Whether p is a new end of a and a new start of b that keep them no
    // longer than la and lb; ra and rb receive the kept lengths.
    bool Qualifies(long a, long b, double x, double y, double la, double lb, double* ra,
                   double* rb);
    // The first and last figure of a closed chain as the pass laid it.
    bool IsClosingPair(long first, long last) const;
};

// cmd::CreateArea "領域作成": n passes at n·d, (n - 1)·d, ..., d, with d
// the second field and n the first field's text. Esc removes them.
void OnCreateArea(DrawingWindow& view);
