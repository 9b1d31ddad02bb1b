// The record line the editor composes and reads back, and the drill speeds.
#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "qeltool/ToolLineText.h"
#include "qeltool/ToolSpeed.h"
#include "test_param_name.h"

namespace {

// PM is not among the fields; its number goes to ComposeRecordLine apart.
ToolFields drill()
{
    ToolFields f;
    f.TN = "9";
    f.DA = "8.6";
    f.SL = "90";
    f.GL = "2.6";
    f.SE = "755";
    f.FE = "143";
    f.QQ = "2";
    f.GD = "73";
    f.ST = "2";
    f.LV = "109";
    return f;
}

TEST(ToolLine, ComposedRecordHasItsKeysInTheReaderWindows)
{
    EXPECT_EQ(ComposeRecordLine(drill(), 8),
              "TN   9  DA   8.600  SL  90.000  GL  2.600  SE  755  FE  143  QQ  2.000  GD  73  PM  8  ST   2  LV 109  ");
    // Wider values use up their padding, so the keys behind them keep their columns: 8.6 is
    // written as three spaces and 8.600, 12.5 as two spaces and 12.500.
    ToolFields wide = drill();
    wide.DA = "12.5";
    wide.SL = "100";
    wide.GL = "12.25";
    EXPECT_EQ(ComposeRecordLine(wide, 58),
              "TN   9  DA  12.500  SL 100.000  GL 12.250  SE  755  FE  143  QQ  2.000  GD  73  PM 58  ST   2  LV 109  ");
}

TEST(ToolLine, ParsedBackTheDiameterLosesItsThirdDecimal)
{
    ToolFields f;
    f.kind = "kept";
    int coolant = 0;
    // The reader takes seven characters behind DA, three spaces and 8.60, so the last 0 stays
    // behind. GL is composed one character narrower and keeps its three decimals.
    ParseRecordLine(ComposeRecordLine(drill(), 1), f, coolant);
    EXPECT_EQ(f.DA, "   8.60");
    EXPECT_EQ(f.GL, "  2.600");
    EXPECT_EQ(f.QQ, "  2.000");
    EXPECT_EQ(f.TN, "   9 ");
    EXPECT_EQ(f.LV, " 109 ");
    EXPECT_EQ(coolant, 1);
    EXPECT_EQ(f.kind, "kept");
}

TEST(ToolLine, KeysOtherThanTheToolNumberCountOnlyAfterTheFirstCharacter)
{
    ToolFields f;
    f.ST = "old";
    int coolant = 8;
    // ST stands at position 0 and is passed over, while TN is found at 6. No PM occurs, so coolant
    // keeps its 8.
    ParseRecordLine("ST 5  TN  12", f, coolant);
    EXPECT_EQ(f.ST, "old");
    EXPECT_EQ(f.TN, "  12");
    EXPECT_EQ(coolant, 8);
    ParseRecordLine("TN  12  ST  5", f, coolant);
    EXPECT_EQ(f.ST, "  5");
}

struct SpeedCase {
    const char* name;
    int kind;
    double diameter;
    const char* speed;
    const char* feed;
};

class DrillSpeeds : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(DrillSpeeds, GiveTheTruncatedSpeedAndFeed)
{
    const SpeedCase& c = GetParam();
    const SpeedResult r = c.kind == 2 ? DrillSpeed(c.diameter) : CarbideDrillSpeed(c.diameter, 0.15, 32);
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(platform::formatC("%4d", static_cast<int>(r.speed)), c.speed);
    EXPECT_EQ(platform::formatC("%4d", static_cast<int>(r.feed)), c.feed);
}

// The speeds match 1000 times the cutting speed over 3.14 times the diameter, truncated: 22000 /
// (3.14 * 5) is 1401.27, where a full pi would give 1400. The carbide feed is 0.15 * 1496.49, so
// 224.
INSTANTIATE_TEST_SUITE_P(Examples, DrillSpeeds,
                         ::testing::Values(SpeedCase{"Drill5", 2, 5, "1401", " 112"},
                                           SpeedCase{"Drill10", 2, 10, " 700", " 126"},
                                           SpeedCase{"Drill12", 2, 12, " 583", " 128"},
                                           SpeedCase{"CarbideDrill6_81", 22, 6.81, "1496", " 224"}),
                         testparam::CaseName());

TEST(DrillSpeedsRefused, WithoutADiameterOrCuttingDataNothingIsComputed)
{
    const SpeedResult drill = DrillSpeed(0);
    EXPECT_FALSE(drill.computed);
    EXPECT_EQ(drill.message, "      径 =0.000000\n１刃切込 =0.040000\n    周速 =22.000000\n");
    // A zero second argument is refused as a zero diameter is, and the message still lists the
    // usable values beside it.
    const SpeedResult carbide = CarbideDrillSpeed(6.81, 0, 32);
    EXPECT_FALSE(carbide.computed);
    EXPECT_EQ(carbide.message, "      径 =6.810000\n１刃切込 =0.000000\n    周速 =32.000000\n");
}

} // namespace
