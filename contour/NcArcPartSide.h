#pragma once
// How far a printed arc stands on the part's side of the arc it stands
// for. The centre words of a printed arc lie on the grid of the last digit:
// a centre moved by that digit moves the whole circle, and an arc whose
// ends are kept off the part can still bow into it along its middle.
// Values in, values out.
#include <array>
#include <optional>

namespace ncarcside {

using Point = std::array<double, 2>;

// How far a printed arc may stand on the part's side of the drawn one.
constexpr double kOnThePart = 0.0001;

// The drawn arc (its centre and radius) and where the part lies.
struct DrawnArc {
    Point centre{};
    double radius = 0.0;
    bool anticlockwise = true;
    // The part lies inside the circle (the tool outside it), or outside.
    bool partInside = true;
};

// How far, at most, the arc a control cuts from the printed start s round
// the printed centre q to the printed end e comes onto the part's side of
// the drawn circle (below 0 where it keeps off), with the start's radius
// kept to the end or running to the end's along the way.
double OnThePart(const DrawnArc& drawn, Point s, Point e, Point q);

// Of the printable centres round q (in steps of unit from s, within two
// steps each way) that keep e on the circle within tolerance and keep the
// arc within kOnThePart of the drawn one on the part's side (or within as
// far as a printed end stands there), the one that keeps it closest to the
// drawn arc: its I and J in steps from s. Nothing where none does.
std::optional<std::array<long long, 2>> CentreOffThePart(const DrawnArc& drawn, Point s, Point e, Point q,
                                                         double unit, double tolerance);

} // namespace ncarcside
