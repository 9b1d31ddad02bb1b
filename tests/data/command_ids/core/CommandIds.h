/*
 * Gives command names their numbers; Redraw and RedrawAgain share 32776.
 */
#pragma once
namespace cmd {
enum CommandId : int {
    FileNew = 57600,
    Redraw = 32776,
    MeasureLineAngle = 1154,
    RedrawAgain = 32776,
};
} // namespace cmd
