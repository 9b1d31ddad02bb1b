#pragma once
// How a compensating control enters a one-to-one contour along a line
// approach: it switches on along the approach and puts the tool where the
// approach's offset meets the first move's, beside the contour's start
// rather than on it. This stage decides where the program starts a contour
// and how far a closed one runs on past there. Values in, values out.
#include <optional>
#include <vector>

#include "contour/OffsetTable.h"
#include "contour/OneToOneContour.h"
#include "figure_record/figure_record.h"

namespace one_to_one {

// The contour as the program runs it after the line from the plunge point
// onto its first figure's start: the contour, on a closed chain with the
// run-on over as many figures as it takes to where the control's entry
// put the tool. Where the control would meet the approach's offset with
// the first move's nowhere, or only beyond it with the tool then taken
// back into the part (an arc of a pocket, fine chords), a closed contour
// whose start may move (mayMoveStart) is entered onto the start of the
// first later figure the control meets within it, written from there
// round to it again and run on over what it passed by. Nothing when no
// such entry exists. Where no figure of the contour takes the entry's
// corner (fine chords of a pocket) and the tool leaves along a line to
// leave, the contour is written between an arc tangent to the line from
// the plunge point and to its start, and one from its end tangent to the
// line to leave; nothing when no such arcs fit between the contour and the
// tool. contour is ContourOfToolPath(chain).
std::optional<std::vector<ZUKEI>> EnteredContour(offset_table::Point plunge, const std::vector<ZUKEI>& contour,
                                                 const ToolPathChain& chain, bool mayMoveStart,
                                                 std::optional<offset_table::Point> leave);

} // namespace one_to_one
