#pragma once
// The checks a test makes at once, under its own name, on what rs274
// makes of a program it wrote (tests/support/rs274_moves.h). Where rs274
// is missing the test is marked skipped, saying so, after its other
// checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rs274_moves.h"

namespace rs274 {

// rs274 takes the program, and every arc it makes ends on its circle
// within tolerance.
inline void expectArcsOnTheirCircles(const std::string& program, const Dialect& dialect = {},
                                     double tolerance = 0.001)
{
    if (!available())
        GTEST_SKIP() << Missing;
    EXPECT_EQ(judgeArcs(program, dialect, {}, tolerance).faults, std::vector<std::string>{}) << program;
}

// The same for a program given by its lines.
inline void expectArcsOnTheirCircles(const std::vector<std::string>& lines, const Dialect& dialect = {},
                                     double tolerance = 0.001)
{
    std::string program;
    for (const std::string& line : lines)
        program += line + "\n";
    expectArcsOnTheirCircles(program, dialect, tolerance);
}

} // namespace rs274
