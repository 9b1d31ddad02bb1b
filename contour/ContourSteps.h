#pragma once
// Registers the mouse and Esc steps of the NC path tools (start point
// change, line reverse, ordered sort, circle start point),
// of the contour outputs (hatch, zigzag, area, line compensation, contour
// NC, shape-up, wire-cut NC) and of the NC plot mode in the step table.
void RegisterContourSteps();
