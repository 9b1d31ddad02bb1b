#pragma once
// The lead check of a contour tool path: whether the tool on an approach
// or retreat figure keeps its clearance from the drawn contour.
#include "figure_record/figure_record.h"

// Whether every point of the lead (a line or an arc; other kinds pass)
// keeps at least clearance from the lines, arcs and circles among
// figs[first..last]. The lead is followed in steps of 0.5 and, where a
// step's point comes within half a step of the clearance, of 0.001; a
// clearance of 0 or less passes every lead.
bool LeadKeepsClearOf(const ZUKEI* figs, long first, long last, const ZUKEI& lead, double clearance);
