#pragma once
// One line, arc or circle of the figure table while an editing command
// measures it: where a pick lies on it, which end is nearer, which ends of
// two figures meet, and where two points at a distance along it lie. The
// operations fill only the object's own result fields; the command copies
// them into figure records. The constructor alone writes the record: a
// clockwise arc or circle is turned counter-clockwise in place, so every
// editing tool sees arcs one way.
#include "figure_record/figure_record.h"

struct GeoPoint {
    double x = 0.0;
    double y = 0.0;
};

class GeoEdit {
public:
    explicit GeoEdit(ZUKEI* fig);
    GeoEdit(const GeoEdit&) = default;
    GeoEdit& operator=(const GeoEdit&) = default;

    // End-pair code of a and b (11, 12, 21, 22; 0 none), tested in the
    // order 21, 22, 11, 12 with distances below tolerance; the meeting end
    // of a goes to (x, y). The object it is called on plays no part.
    virtual int MatchEnds(GeoEdit a, GeoEdit b, double* x, double* y, double tolerance);
    // For a line a: both result points of this object become the point at
    // pos from a's matching end. 0 for code 0, else 1.
    virtual int ApplyEndMatch(GeoEdit a, GeoEdit b, double pos, int code, double x, double y);
    virtual void SetEditType(int side) { m_Side = side; }
    virtual void SetMode(int mode) { m_Mode = mode; }
    // Arc: the two points gap / 2 of arc either side of the pick direction.
    virtual void ArcPointsAroundPick();
    // Arc: moves the start angle by length towards the pick direction.
    virtual void ShiftArcStart(double length);
    // Line: the two points gap / 2 either side of the pick's foot.
    virtual void LinePointsAroundPick();
    // Line: the point length beyond the start when the pick lies along it.
    virtual void ExtendLineEnd(double length);
    // The two points pos -/+ gap/2 from the start (side 1) or the end (2).
    virtual void LinePointsAt(double pos, double gap, int side);
    virtual void ArcPointsAt(double pos, double gap, int side);
    virtual void CalcLineLengths(const ZUKEI* fig);
    virtual void CalcArcLengths(const ZUKEI* fig);
    virtual bool IsEditableType(const ZUKEI* fig);
    virtual void SetPickPoint(int px, int py);
    virtual void NormalizeArcDirection(ZUKEI* fig);
    // 1 when the pick is nearer the start, 2 nearer the end, 0 on a tie or
    // for a kind that cannot be edited.
    virtual int PickSide(const ZUKEI* fig, int px, int py);
    virtual bool ResultPointsOnFigure();
    virtual bool IsPointOnFigure(double x, double y);

    ZUKEI* m_pFigure = nullptr;
    GeoPoint m_Foot;
    int m_Type = 0;
    GeoPoint m_Start;
    GeoPoint m_End;
    GeoPoint m_Centre;
    double m_Radius = 0.0;
    double m_StartAngle = 0.0;
    double m_EndAngle = 0.0;
    GeoPoint m_Pick;
    double m_Length = 0.0;
    double m_ToStart = 0.0;
    double m_ToEnd = 0.0;
    GeoPoint m_Point1;
    GeoPoint m_Point2;
    double m_Position = 0.0;
    double m_Gap = 0.0;
    int m_Side = 0;
    int m_Mode = 0;

protected:
    // The point of the object's circle at angle a (degrees).
    GeoPoint PointAtAngle(double a) const;
};

// The divide tool's figure: a position and a gap, and the choice of the
// point operation for the figure's kind and the division mode.
class GeoDivision final : public GeoEdit {
public:
    explicit GeoDivision(ZUKEI* fig) : GeoEdit(fig) {}

    void SetDivisionPos(double pos) { m_Position = pos; }
    void SetDivisionLength(double gap) { m_Gap = gap; }
    // Points at the position from the side's end.
    void CalcDivisionPoints();
    // Mode 0 around the pick, 3 around the middle; others nothing.
    void CalcDivisionByMode();
};
