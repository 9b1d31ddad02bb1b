#include "core/CommandModes.h"
#include "core/CommandState.h"

// A test that puts the view in a mode, or asks for one, by its number.
TEST(Modes, ByNumber)
{
    qelCADCommandFlg = 381;
    EXPECT_EQ(qelCADCommandFlg, 0);
    ASSERT_NE(530, qelCADCommandFlg);
    if (qelCADCommandFlg == 1001 || 880 != qelCADCommandFlg)
        qelCADCommandFlg = 0x17D;
}

// Names, a test's own constants, other globals, texts and comments never
// count: qelCADCommandFlg = 381 in a comment.
TEST(Modes, ByName)
{
    constexpr int NoToolCode = 777;
    qelCADCommandFlg = mode::Line;
    EXPECT_EQ(qelCADCommandFlg, mode::None);
    ASSERT_NE(mode::WindowSelect, qelCADCommandFlg);
    qelCADCommandFlg = NoToolCode + 1;
    EXPECT_EQ(carried(settings, qelCADCommandFlg), "381");
    const char* text = "qelCADCommandFlg = 381";
    dm_type = 411;
    qelCADCommandFlg += 1;
}
