#pragma once
// The one-to-one contour of a tool-centre chain: the contour a compensating
// control offsets by the tool radius into that very chain. Where the tool
// touches the drawn outline it is the outline itself; where the tool does
// not reach it (a notch, a step or a trough narrower than the tool, the
// point of an acute corner) it is the tool-centre chain moved back by the
// radius. Where the chain turns into the tool's side at a point from which
// the tool touches two places and the moved-back figures do not meet, the
// contour bends off them on arcs whose offsets the control meets at that
// turn. Values in, values out: the figure table is not touched.
#include <optional>
#include <vector>

#include "figure_record/figure_record.h"

namespace one_to_one {

// How much larger than the tool radius every concave arc of the contour
// is: a control refuses an arc it would have to offset to nothing.
constexpr double kArcMargin = 0.005;

// How much farther than the radius the control's turn between bends of the
// contour may take the tool from the figures on either side: the stock the
// contour may leave there.
constexpr double kBendStock = 8e-4;

struct ToolPathChain {
    // The tool-centre figures, lines and arcs meeting end to start (or one
    // circle), leads left out.
    std::vector<ZUKEI> figures;
    // The last figure ends where the first starts.
    bool closed = false;
    // What the control compensates by.
    double radius = 0.0;
    // 1: the tool runs on the right of the contour (G42), -1 on its left.
    double side = 1.0;
    // The stock this chain may leave at a bend. A pass that a later pass
    // nearer the part follows may leave more: the later pass takes it.
    double stock = kBendStock;
};

// The contour, figure by figure in the chain's direction, each with the
// attributes (flags, colour, marks) of the tool-centre figure it comes
// from; nothing when the chain holds a convex arc tighter than the radius,
// which no offset of a contour gives.
std::optional<std::vector<ZUKEI>> ContourOfToolPath(const ToolPathChain& chain);

} // namespace one_to_one
