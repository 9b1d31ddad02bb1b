#pragma once
// Hatching and the zigzag path at a left-button release inside the area
// bounded by the selected figures, and the frame's steps that start them.
#include "core/CommandModes.h"

class Shell;
class DrawingWindow;

namespace hatchcmd {
constexpr int HatchCode = mode::Hatch;
constexpr int ZigzagCode = mode::Zigzag;
} // namespace hatchcmd

// Hatch lines through the release point (pixels); 1 when lines were made,
// 0 when refused. Esc removes what it appended.
int CreateHatchFromSelection(DrawingWindow& view, int px, int py);
// The zigzag through the release point, joined into one path.
int CreateZigzagFromSelection(DrawingWindow& view, int px, int py);

// cmd::StartHatching: hatching with the angle typed into the first field;
// cmd::HatchOption runs the style dialog first; cmd::StartZigzag starts
// the zigzag.
void StartHatching(Shell& shell, bool takeFirstField);
void OnHatchOption(Shell& shell);
void StartZigzag(Shell& shell);
