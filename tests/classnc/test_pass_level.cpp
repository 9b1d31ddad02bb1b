// The pass level reader: which values of a pass's Z record it hands back
// for each selector.
#include <gtest/gtest.h>

#include "contour/NcZLevel.h"
#include "test_param_name.h"

namespace {

struct LevelCase {
    const char* name;
    int which;
    double level1, extra, level2;
    int mode;
};

class PassLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PassLevel, WritesTheSelectedValuesOnly)
{
    const LevelCase& c = GetParam();
    NcZLevel levels(150.0, 10.0, 50.0, 2);
    levels.SetDepth(-12.5);
    levels.Update(1.0);  // the current heights move; the first ones stay
    double level1 = -1.0, extra = -1.0, level2 = -1.0;
    int mode = -1;
    levels.GetLevels(&level1, &extra, &level2, &mode, c.which);
    EXPECT_EQ(level1, c.level1);
    EXPECT_EQ(extra, c.extra);
    EXPECT_EQ(level2, c.level2);
    EXPECT_EQ(mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Selectors, PassLevel,
                         ::testing::Values(LevelCase{"None", 0, -1, -1, -1, -1},
                                           LevelCase{"FirstLevel", 1, 150, -1, -1, -1},
                                           LevelCase{"BothLevels", 2, 150, -1, 10, -1},
                                           LevelCase{"All", 3, 150, -12.5, 10, 2},
                                           LevelCase{"BeyondTheSelectors", 4, -1, -1, -1, -1}),
                         testparam::CaseName());

} // namespace
