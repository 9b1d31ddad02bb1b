#pragma once
// Attribute, height, spline, lock and group commands of the "図形" menu.
// All but the attribute pick act on the selection and deselect every
// figure they look at.
#include "core/CommandModes.h"

class DrawingWindow;

// Command code of the pending attribute pick.
constexpr int GetAttributePickCode = mode::GetAttribute;

// "属性変更": lines, arcs, circles and further spline points take the
// current attributes.
void OnChangeAttribute(DrawingWindow& view);
// "属性取得": the next click picks the figure whose attributes become
// the current ones.
void OnGetAttribute(DrawingWindow& view);
// The pick of "属性取得" (index 0: nothing picked); the command code
// returns to the one before. Returns 0.
int PickGetAttribute(DrawingWindow& view, int index);
// "高さ変更": lines, arcs and circles take the current height.
void OnChangeHeight(DrawingWindow& view);
// "SpLineToLine": every spline chain of exactly two points becomes a line.
void OnSplineToLine(DrawingWindow& view);
// Lock, unlock, group and ungroup of the displayed selection.
void OnLockSelection(DrawingWindow& view);
void OnUnlockSelection(DrawingWindow& view);
void OnGroupSelection(DrawingWindow& view);
void OnUngroupSelection(DrawingWindow& view);
