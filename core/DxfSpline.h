#pragma once
// The curve of a DXF SPLINE: a B-spline of its degree, knots, control
// points and weights, or, where the entity gives only fit points, the cubic
// through them with the end tangents the file gives (or estimated ones).
// The import stores points on that curve, not its control points, which
// do not lie on it.
#include <cstddef>
#include <functional>
#include <vector>

namespace dxfspline {

struct Point {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct SplineDefinition {
    int degree = 0;               // group 71; 0 when the file gives none
    bool closed = false;          // bit 1 of group 70
    std::vector<double> knots;    // groups 40, in order
    std::vector<double> weights;  // groups 41, one per control point
    std::vector<Point> control;   // groups 10, 20, 30
    std::vector<Point> fit;       // groups 11, 21, 31
    bool hasStartTangent = false;
    bool hasEndTangent = false;
    Point startTangent;           // groups 12, 22, 32
    Point endTangent;             // groups 13, 23, 33
};

// What evaluating curves may take: the budget of the curves of one file
// together, in steps (each the blend of two control points, the unit of
// the work a curve costs whatever its degree), and the points the caller
// can still store.
struct EvaluationLimits {
    long long work = 0;         // steps left; each curve spends from it
    std::size_t maxPoints = 0;  // points at most for one curve
    // Called every few million steps, so that a long evaluation keeps the
    // caller's progress report going.
    std::function<void()> progress;
    long long sinceProgress = 0;  // steps since the last call
};

// Points along the curve from its start to its end such that the straight
// pieces between them stay within tolerance (millimetres) of it, however
// few they are. Where the budget of the file or of the curve (some
// thousand pieces a knot span, far more than the curves of a drawing take;
// a curve of numbers too large to tell such pieces apart never gets near
// enough) ends, the curve is not cut finer: its pieces run
// on to its end as they are, and a curve whose budget is spent before it
// begins gives the chords of its knot spans. No more than maxPoints points
// are given: a curve that needs more is cut no finer once its pieces are
// that many, and its first maxPoints points are given. A
// definition the file gives inconsistently is read as near as it allows:
// knots that do not fit the control points give uniform ones, weights that
// do not fit give equal ones, a degree beyond the control points is
// lowered. No control and no fit points give no points.
std::vector<Point> CurvePoints(const SplineDefinition& spline, double tolerance, EvaluationLimits& limits);

} // namespace dxfspline
