#pragma once
// The points of a run of short figures that the contour writer passes over
// and replaces by one move, and the test whether a move keeps within the
// join tolerance of all of them. A run along a straight side can hold
// thousands of points and is tested once per figure: the points' convex
// hull decides wherever it lies clearly inside or outside the tolerance,
// since the distance from a segment is convex; only a hull right at the
// tolerance, or one that holds the move's own end, has every point
// measured.
#include <array>
#include <cstddef>
#include <map>
#include <vector>

class NcRun {
public:
    using Point = std::array<double, 2>;

    bool empty() const { return m_Points.empty(); }
    std::size_t size() const { return m_Points.size(); }
    void clear();
    void append(const std::vector<Point>& points);
    // Keeps the first count points.
    void truncate(std::size_t count);
    void assign(const std::vector<Point>& points);

    // Whether no point but those equal to e lies farther than tolerance
    // from the segment a-b, nor (side +1: left of it, -1: right of it, 0:
    // either way) on the far side of the segment's line from the side
    // given by more than sideSlack.
    bool Fits(Point a, Point b, Point e, double tolerance, int side = 0, double sideSlack = 0.0) const;

private:
    // One half of the hull, by x: the highest point of each x (upper) or
    // the lowest (lower, kept with y negated).
    struct Half {
        std::map<double, double> points;
        void add(double x, double y);
    };
    bool Measured(Point a, Point b, Point e, double tolerance) const;
    // Whether the point lies beyond the side's slack on the wrong side.
    bool Astray(double x, double y, Point a, Point b) const;

    std::vector<Point> m_Points;
    // The hull of the points before the last, taken in as tests ask.
    mutable Half m_Upper, m_Lower;
    mutable std::size_t m_InHull = 0;
    // A point that is not a number or not finite was met.
    mutable bool m_Unordered = false;
    // The side of the test in hand.
    mutable int m_Side = 0;
    mutable double m_SideSlack = 0.0;
};
