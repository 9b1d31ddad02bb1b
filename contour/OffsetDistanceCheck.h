#pragma once
// The guard against offsets larger than a contour allows: every point of
// a true offset lies at the offset distance from its contour, so a path
// figure that comes nearer to the contour would cut into the part (an
// inward offset too large for the contour turns the path inside out and
// makes it cross itself), and a closed outline whose every copy vanished
// has no path at all. Only closed outlines bound a part: open chains are
// never checked against, and their paths are measured on their own.
#include <vector>

#include "contour/MLineOffset.h"
#include "figure_record/figure_record.h"

// True when every closed outline among the chains keeps a marked path
// figure, and no live, marked line or arc of a closed outline's path comes
// nearer than its distance (less 0.001) to any closed outline's figures.
bool OffsetKeepsDistance(const ZUKEI* figs, const std::vector<CMLineOffset::LaidChain>& chains);

// True when no live, marked line or arc of an open chain's path comes
// nearer than its distance (less 0.001) to any closed outline's figures:
// an open line that crosses or runs along a closed outline puts its path
// into the part.
bool OpenPathsKeepOutlines(const ZUKEI* figs, const std::vector<CMLineOffset::LaidChain>& chains);
