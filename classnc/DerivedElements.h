#pragma once
// Derived class elements of the class NC output: elements named by
// keywords in the attribute texts, centre drills in front of drills and
// chamfers on drilled holes. Each pass appends copies of class elements
// after the working count, never past slot lastSlot, and returns the new
// working count, or -1 when an append would go past lastSlot (that append
// is not made, and the run ends). A pass looks only at the elements that
// existed when it began. classNo 0 takes every class.
#include <string>

#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
}

// The answer of a pass that found no room in the table.
constexpr int DerivedTableFull = -1;

int AddConvertElements(platform::DrawContext* dc, ZUKEI* figures, int count, int lastSlot,
                       double plateThickness, int classNo);
// Turns the element into the group's element when the text holds key:
// kind, tool kind, diameter from key, depth from the depth keys, limited
// to the plate thickness.
bool ApplyKeywordGroup(ZUKEI* element, const std::string& key, const std::string& absoluteDepthKey,
                       const std::string& relativeDepthKey, double plateThickness);
int AddCenterDrillElements(platform::DrawContext* dc, ZUKEI* figures, int count, int lastSlot,
                           double plateThickness, int classNo, double firstDiameter, double firstDepth,
                           double secondDiameter, double secondDepth, double diameterLimit,
                           bool carbideToo);
// Reads usrd6, usrd7 and usrd8 from the option values.
int AddChamferElements(platform::DrawContext* dc, ZUKEI* figures, int count, int lastSlot,
                       double plateThickness, int classNo, const double* optionValues);
