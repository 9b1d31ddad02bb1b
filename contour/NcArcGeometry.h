#pragma once
// The arc end points and neighbour tests the contour NC writer asks for
// several times per figure, worked out once per arc instead of at every
// question, on the records in place. The geometry itself is the shape
// math's own (shapemath/sm_figure_math.h), so the answers are its bits.
#include <array>
#include <cstddef>
#include <cstdint>

#include "figure_record/figure_record.h"
#include "shapemath/sm_figure_math.h"

namespace ncgeometry {

// The points at the start and end angle of an arc or circle.
using ArcEnds = sm::EndPoints;

// The ends of the last few arcs asked for, known by the bits of their
// centre, radius and angles (so -0 and 0 are different arcs, as they are
// for the words printed from them).
class ArcEndsMemo {
public:
    const ArcEnds& ends(double cx, double cy, double r, double sa, double ea);

private:
    struct Entry {
        std::array<std::uint64_t, 5> key{};
        ArcEnds ends;
        bool used = false;
    };
    std::array<Entry, 4> m_Entries{};
    std::size_t m_Newest = 0;
};

// How a meets b: a ChainCode, as gs_ChkChainLine (which also shows its
// message for an arc a of radius 0).
int chainCode(const ZUKEI& a, const ZUKEI& b, double tolerance, ArcEndsMemo& arcs);

// Whether arc g, cut from (x, y) instead of its start, would go round the
// other way: seen from its centre, (x, y) lies past the arc's end, nearer
// to it than to the start. From a point short of the start the arc only
// grows by the angle between them.
bool startsPastItsEnd(const CULGEO& g, double x, double y);

} // namespace ncgeometry
