#pragma once
// The contour commands of the main frame: the NC path tools, hatch,
// zigzag and area, the display switches of the contour tools, the offset
// options and the shape-up, and the NC back-plot with its views and
// colours. Commands of a drawing act on the active drawing window and do
// nothing without one.
class CMainFrame;

// Adds the contour commands to the frame's command table.
void RegisterContourCommands(CMainFrame& frame);

// The back-plot views "View ISO", "View X", "View Y", "View Z" (32946 to
// 32949) and the three path colours (33272, 33275, 33276).
void OnNcViewIso(CMainFrame& frame);
void OnNcViewX(CMainFrame& frame);
void OnNcViewY(CMainFrame& frame);
void OnNcViewZ(CMainFrame& frame);
void OnNcColour1(CMainFrame& frame);
void OnNcColour2(CMainFrame& frame);
void OnNcColour3(CMainFrame& frame);
