// The contour subsystem's frame commands registered into a shell that is no
// main frame: they run from its table and speak to it alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "contour/ContourCommands.h"
#include "contour/ContourNc.h"
#include "contour/HatchCommands.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "core/SystemData.h"
#include "light_shell.h"
#include "shapemath/shapemath.h"

namespace {

// Registers the contour commands into a LightShell, sends them by number and checks what the shell
// recorded: status texts, command codes and input bar calls. The commands read and change the one
// shared SystemData, so each test starts from a fresh one and puts the former contents back
// afterwards.
class CommandsWithoutFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = theSystemData();
        theSystemData() = SystemData();
        RegisterContourNcCommands(shell, [](QWidget*, SystemData&) {});
        RegisterContourCommands(shell);
    }
    void TearDown() override { theSystemData() = m_saved; }

    LightShell shell;

private:
    SystemData m_saved;
};

TEST_F(CommandsWithoutFrame, OutputSwitchAndOriginPickTellTheShell)
{
    // A reference, so the later read sees what the commands changed.
    std::uint16_t& bits = theSystemData().NcSystemData.pickBits;
    // The starting state is read first because the expected texts depend on it. The switch is sent
    // twice: the first message names the opposite state, the second the original one, and the bit
    // ends as it began.
    const bool before = gs_BitChkNo(bits, 4) != 0;
    ASSERT_TRUE(shell.SendCommand(cmd::ToolCentreOutput));
    ASSERT_TRUE(shell.SendCommand(cmd::ToolCentreOutput));
    ASSERT_TRUE(shell.SendCommand(cmd::NcOrigin));
    EXPECT_EQ(gs_BitChkNo(bits, 4) != 0, before);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, before ? "工具中心\t\tで　出力" : "ＮＣ輪郭1：1\tで　出力"},
        {1, before ? "ＮＣ輪郭1：1\tで　出力" : "工具中心\t\tで　出力"},
        {1, "SET CL ORIGIN"},
    };
    EXPECT_EQ(shell.statusTexts, expected);
    EXPECT_EQ(shell.commandCodes, std::vector<int>{mode::NcOrigin});
}

TEST_F(CommandsWithoutFrame, HatchAndZigzagStartInTheShellsInputBar)
{
    theSystemData().HatchSettings.pitch1 = 2.5;
    theSystemData().HatchSettings.zigzagPitch = 4.0;
    ASSERT_TRUE(shell.SendCommand(cmd::StartHatching));
    ASSERT_TRUE(shell.SendCommand(cmd::StartZigzag));
    // The order matters here: codes, bar calls and pitches are each compared as sequences,
    // hatching before zigzag.
    const std::vector<int> codes = {hatchcmd::HatchCode, hatchcmd::ZigzagCode};
    EXPECT_EQ(shell.commandCodes, codes);
    EXPECT_EQ(shell.inputBarCodes, codes);
    // Both take the first field's text before they show their pitch.
    EXPECT_EQ(shell.inputEdits, 2);
    EXPECT_EQ(shell.inputValues, (std::vector<double>{2.5, 4.0}));
    EXPECT_EQ(theSystemData().SelectFilter.DirectionDisplay, 1);
}

} // namespace
