/*
 * Gives mode names their numbers; Line and StraightLine share 381.
 */
#pragma once
namespace mode {
enum CommandMode : int {
    None = 0,
    Line = 381,
    Rectangle = 382,
    StraightLine = 381,
};
} // namespace mode
