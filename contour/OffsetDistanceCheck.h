#pragma once
// The guard against offsets larger than a contour allows: every point of
// a true offset lies at the offset distance from its contour, so a path
// figure that comes nearer to any figure of the contour would cut into
// the part (an inward offset too large for the contour turns the path
// inside out and makes it cross itself).
#include <vector>

#include "contour/MLineOffset.h"
#include "core/figure_record.h"

// True when no live, marked line or arc of the ranges comes nearer than
// its range's distance (less 0.001) to the contour figures from..to.
bool OffsetKeepsDistance(const ZUKEI* figs, long from, long to,
                         const std::vector<CMLineOffset::MarkedRange>& ranges);
