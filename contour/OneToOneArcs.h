#pragma once
// Runs of short chords of a one-to-one contour joined into arcs. A control
// offsets a printed chord square to its printed direction, and the last
// digit of a chord a few hundredths long turns that direction by far more
// than its own size: where the offsets of such chords meet at the
// contour's corners, the tool centre strays along the wall and into the
// part. An arc through the chords' ends is offset round its centre, which
// its printed ends keep within their digit. Values in, values out.
#include <vector>

#include "figure_record/figure_record.h"

namespace one_to_one {

// How far an arc may lie from the chords it replaces, and how far of that
// on the part's side.
constexpr double kChordFit = 0.0005;
constexpr double kChordFitOnThePart = 0.0001;

// The contour with every run of two or more short lines (alike in their
// marks) that an arc through their ends holds within kChordFit, and on the
// part's side within kChordFitOnThePart, replaced by that arc; the tool on
// side (1 right, -1 left) of the contour, of the radius: an arc the tool
// runs inside keeps more than the radius and kArcMargin, so that the
// control can offset it.
std::vector<ZUKEI> ArcsOfChords(const std::vector<ZUKEI>& contour, double side, double radius);

} // namespace one_to_one
