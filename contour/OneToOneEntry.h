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
// such entry exists. contour is ContourOfToolPath(chain).
std::optional<std::vector<ZUKEI>> EnteredContour(offset_table::Point plunge, const std::vector<ZUKEI>& contour,
                                                 const ToolPathChain& chain, bool mayMoveStart);

} // namespace one_to_one
