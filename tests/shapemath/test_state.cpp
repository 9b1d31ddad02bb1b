// The library's mapping state, angle folding and range tests, arc lengths,
// point helpers, single-precision distances and the flag-word texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"

namespace {

// Absolute tolerance for computed coordinates, angles and lengths. Values that should come back
// unchanged are compared exactly instead.
constexpr double Eps = 1e-9;

// Every test starts from the library's initial mapping and leaves it so.
class StateTest : public ::testing::Test {
protected:
    // The mapping lives in the library, not in the fixture, so it outlasts each test. Resetting
    // before and after keeps one test's scale or origin out of the next.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        // This call sets the scale outright, while gs_Setgscale multiplies the current one, so
        // only this one gives a start that does not depend on the test before.
        gs_SetMDIgScale(10.0);
        gs_Setgpram(0, 0);
        gs_SetMarkingFlg(0);
    }
};

// Only the angles and the type matter to the callers. The type is a parameter so that a record of
// another kind can carry the same angles.
ZUKEI arcRecord(int type, double sa, double ea) { return smtest::arc(type, 0, 0, 5.0, sa, ea); }

TEST_F(StateTest, ScaleIsClampedAfterEachChange)
{
    // The factor applies to the current scale: 10 * 1000 = 10000, cut to the upper bound.
    gs_Setgscale(1000.0);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), 3999.0);
    // Back to 10 first, since 3999 * 0.0001 = 0.3999 would not reach the lower bound.
    gs_SetMDIgScale(10.0);
    gs_Setgscale(0.0001);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), 0.01);
    gs_SetMDIgScale(5000.0);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), 3999.0);
    gs_SetMDIgScale(0.0);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), 0.01);
    // The bounds themselves stay.
    gs_SetMDIgScale(0.01);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), 0.01);
    gs_SetMDIgScale(3999.0);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), 3999.0);
    gs_SetMDIgScale(4.0);
    gs_Setgscale(2.5);
    EXPECT_DOUBLE_EQ(gs_Getgscale(), 10.0);
}

TEST_F(StateTest, WorldToPixelTruncatesTowardsZero)
{
    // The call returns the x origin it was given.
    EXPECT_EQ(gs_Setgpram(300, 200), 300);
    int ox = 0;
    int oy = 0;
    gs_Getgpram(&ox, &oy);
    EXPECT_EQ(ox, 300);
    EXPECT_EQ(oy, 200);

    struct Case {
        double world;
        int px;
        int py;
    };
    // At scale 10, 1.23 becomes 12.3 and is cut to 12, giving x = 300 + 12 and y = 200 - 12, as
    // pixel y runs downwards. -0.05 becomes -0.5 and stays on pixel 300, where rounding down would
    // give 299.
    const Case cases[] = {
        {-0.05, 300, 200}, {0.099, 300, 200}, {-0.099, 300, 200},
        {1.23, 312, 188},  {-1.23, 288, 212}, {0.0, 300, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gs_Getmposx(c.world), c.px) << c.world;
        EXPECT_EQ(gs_Getmposy(c.world), c.py) << c.world;
    }
    // The way back divides by the scale: (301 - 300) / 10 = 0.1 and, with y reversed, (200 - 188)
    // / 10 = 1.2.
    EXPECT_DOUBLE_EQ(gs_Absx(301), 0.1);
    EXPECT_DOUBLE_EQ(gs_Absy(200), 0.0);
    EXPECT_DOUBLE_EQ(gs_Absy(188), 1.2);
}

TEST_F(StateTest, FarPointsSaturateInsteadOfOverflowing)
{
    gs_SetMDIgScale(3999.0);
    gs_Setgpram(100, 100);
    // 1e9 * 3999 is far beyond an int. The expected values are those of a distance limited to
    // 2147483647 either way before the origin 100 is added, with the sum limited again at the top.
    // NaN counts as no distance and gives the origin.
    EXPECT_EQ(gs_Getmposx(1e9), 2147483647);
    EXPECT_EQ(gs_Getmposx(-1e9), -2147483647 + 100);
    EXPECT_EQ(gs_Getmposy(1e9), -2147483647 + 100);
    EXPECT_EQ(gs_Getmposx(std::nan("")), 100);
}

TEST_F(StateTest, SetAngFoldsOnce)
{
    // Both -180 and 180 are kept as they are, so the same direction can come back under either
    // name.
    const double cases[][2] = {{-540, -180}, {540, 180},   {-190, 170}, {190, -170},
                               {180, 180},   {-180, -180}, {45, 45}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(gs_SetAng(c[0]), c[1]) << c[0];
}

TEST_F(StateTest, ChkArcAngleTakesThreeSingleSteps)
{
    // The result need not lie within 0 to 360: 730 loses a single turn and stops at 370, and -800
    // gains two and stops at -80. Exactly 360 is not folded to 0.
    const double cases[][2] = {{-10, 350}, {361, 1}, {360, 360}, {730, 370}, {-800, -80}, {0, 0}};
    for (const auto& c : cases) {
        double a = c[0];
        EXPECT_EQ(gs_ChkArcAngle(&a), 1);
        EXPECT_DOUBLE_EQ(a, c[1]) << c[0];
    }
}

TEST_F(StateTest, ChkArcSEAngleFoldsThePair)
{
    // A start above 180 drops by one turn, as 190 does to -170. An end still below the start rises
    // by one, as 10 does to 370. Each pair ends with the end above the start and its
    // counter-clockwise sweep kept: 90 to 10 is 280 degrees, and so is 90 to 370.
    const double cases[][4] = {{190, 10, -170, 10},
                               {350, 10, -10, 10},
                               {270, 90, -90, 90},
                               {10, 90, 10, 90},
                               {90, 10, 90, 370}};
    for (const auto& c : cases) {
        double sa = c[0];
        double ea = c[1];
        EXPECT_EQ(gs_ChkArcSEAngle(&sa, &ea), 1);
        EXPECT_DOUBLE_EQ(sa, c[2]) << c[0] << " " << c[1];
        EXPECT_DOUBLE_EQ(ea, c[3]) << c[0] << " " << c[1];
    }
}

TEST_F(StateTest, ChkArcSeAngleRepairsArcRecordsOnly)
{
    // In the first row both angles drop by a turn, so the sweep of 350 degrees is kept. In the
    // next three only the angle outside 0 to 360 moves, by one turn, and its partner stays.
    const double cases[][4] = {
        {20, 370, -340, 10}, {-10, 355, 350, 355}, {200, -200, 200, 160},
        {0, 720, 0, 360},    {30, 90, 30, 90},
    };
    for (const auto& c : cases) {
        ZUKEI z = arcRecord(FigureKind::Arc, c[0], c[1]);
        EXPECT_EQ(gs_ChkArcSeAngle(&z), 1);
        EXPECT_DOUBLE_EQ(z.sa, c[2]) << c[0] << " " << c[1];
        EXPECT_DOUBLE_EQ(z.ea, c[3]) << c[0] << " " << c[1];
    }
    // The same angles as the first row above, now in a line record: they stay as they are, yet the
    // call still returns 1.
    ZUKEI line = arcRecord(FigureKind::Line, 20, 370);
    EXPECT_EQ(gs_ChkArcSeAngle(&line), 1);
    EXPECT_DOUBLE_EQ(line.sa, 20);
    EXPECT_DOUBLE_EQ(line.ea, 370);
}

TEST_F(StateTest, AngleRangeTestsInclusiveAndStrict)
{
    // One range and angle with the answers of both tests: the inclusive one returns 1 or 0, the
    // strict one a bool.
    struct Case {
        double sa, ea, a;
        int inclusive;
        bool strict;
    };
    // Angles match a whole turn away: -270 is the end 90, so only the inclusive test takes it,
    // while -271 is 89 and both do. The tests differ in more than the ends, as 400, which is 40 a
    // turn on, passes only the inclusive one. A range such as 350 to 10 runs through 0, and 90 to
    // 90 holds just that angle.
    const Case cases[] = {
        {0, 90, 90, 1, false},    {0, 90, 0, 1, false},     {0, 90, 45, 1, true},
        {0, 90, 5, 1, true},      {0, 90, 89, 1, true},     {0, 90, 91, 0, false},
        {0, 90, -270, 1, false},  {0, 90, -360, 1, false},  {0, 90, 400, 1, false},
        {0, 90, -271, 1, true},   {0, 90, -200, 0, false},  {350, 10, 0, 1, true},
        {350, 10, 5, 1, true},    {350, 10, -10, 1, false}, {350, 10, 360, 1, true},
        {350, 10, 180, 0, false}, {0, 360, 180, 1, true},   {0, 360, 0, 1, false},
        {90, 90, 90, 1, false},   {90, 90, -270, 1, false}, {90, 90, 450, 1, false},
        {90, 90, 451, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dm_ChkAngleAngle(c.sa, c.ea, c.a), c.inclusive)
            << c.sa << " " << c.ea << " " << c.a;
        EXPECT_EQ(gs_ArcAngleRengeChk(c.sa, c.ea, c.a), c.strict)
            << c.sa << " " << c.ea << " " << c.a;
    }
}

TEST_F(StateTest, ArcLengthFollowsDirectionAndFullCircles)
{
    // Unlike in the end point calls, the sign of the radius counts here: a negative one runs
    // clockwise. From 0 to 90 degrees radius 10 covers a quarter, 15.708, and radius -10 the other
    // three quarters, 47.124. Likewise -10 from 0 to 360 has nothing left and gives 0, while 360
    // to 0 gives the full circle.
    const double cases[][4] = {
        {10, 0, 90, 15.707963},   {-10, 0, 90, 47.123890}, {10, 270, 90, 31.415927},
        {10, 0, 360, 62.831853},  {10, 90, 0, 47.123890},  {-10, 0, 360, 0.0},
        {-10, 360, 0, 62.831853},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(gs_getArcLength(c[0], c[1], c[2]), c[3], 1e-6)
            << c[0] << " " << c[1] << " " << c[2];
}

TEST_F(StateTest, ChordHalfAngle)
{
    // The expected values fit arccos((R - h) / R) in degrees, with the size of R: for 10 and 0.1
    // that is arccos 0.99 = 8.1096.
    EXPECT_NEAR(gs_geo_GetArcAngle(10, 0.1), 8.1096, 1e-4);
    EXPECT_NEAR(gs_geo_GetArcAngle(-10, 0.1), 8.1096, 1e-4);
    EXPECT_NEAR(gs_geo_GetArcAngle(100, 0.05), 1.8119, 1e-4);
    EXPECT_NEAR(gs_geo_GetArcAngle(10, 10), 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(gs_geo_GetArcAngle(10, 0), 0.0);
    // The limit h = 2R is already NaN, although the arccosine alone would give 180 there. NaN
    // equals nothing, itself included, hence isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(gs_geo_GetArcAngle(10, 20)));
    EXPECT_TRUE(std::isnan(gs_geo_GetArcAngle(10, 25)));
}

TEST_F(StateTest, SignAndSwaps)
{
    // Zero counts as positive, and -0.0 compares equal to zero. There is no tolerance, so even
    // -1e-300 is negative.
    EXPECT_EQ(gs_sgn(0.0), 1.0);
    EXPECT_EQ(gs_sgn(-0.0), 1.0);
    EXPECT_EQ(gs_sgn(-1e-300), -1.0);
    EXPECT_EQ(gs_sgn(3.0), 1.0);

    double a = 1;
    double b = 2;
    EXPECT_EQ(gs_pSwapxy(&a, &b), 0);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // Whole points change places: x goes with x and y with y.
    double x1 = 1, y1 = 2, x2 = 3, y2 = 4;
    EXPECT_EQ(gs_pSwap(&x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 4);
    EXPECT_EQ(x2, 1);
    EXPECT_EQ(y2, 2);
}

TEST_F(StateTest, OffsetGoesRightOfTheDirectionAndSnapsTinyCoordinates)
{
    struct Case {
        double x, y, ang, d, ex, ey;
    };
    // Right of direction 0 is downwards and right of 180 upwards, so (1, 1) moved by 2 becomes (1,
    // 3). The last two rows place the snapping limit between 0.00001 and 0.00003.
    const Case cases[] = {
        {0, 0, 0, 5, 0, -5},  {0, 0, 90, 5, 5, 0},      {0, 0, 0, -5, 0, 5},
        {1, 1, 180, 2, 1, 3}, {0.00001, 0, 0, 0, 0, 0}, {0.00003, 0, 0, 0, 0.00003, 0},
    };
    for (const Case& c : cases) {
        double x = c.x;
        double y = c.y;
        EXPECT_EQ(gs_posOffSet(&x, &y, c.ang, c.d), 0);
        // Snapped coordinates are exactly zero, not merely small.
        EXPECT_NEAR(x, c.ex, Eps) << c.ang << " " << c.d;
        EXPECT_NEAR(y, c.ey, Eps) << c.ang << " " << c.d;
    }
    double x = 0;
    double y = 0;
    gs_posOffSet(&x, &y, 90, 5); // cos 90 leaves a residue near 3e-16
    EXPECT_EQ(y, 0.0);
}

TEST_F(StateTest, DistancesAreSinglePrecision)
{
    // Floats near 1000 are about 0.00006 apart, so the nearest one to the true length is
    // 1000.1234741. The check below for inequality fails if the call starts to return a double.
    const float d = gs_Getlength(0, 0, 1000.1234567, 0.0001);
    EXPECT_FLOAT_EQ(d, 1000.1234741f);
    EXPECT_NE(static_cast<double>(d), 1000.1234567);
    EXPECT_FLOAT_EQ(gs_Getlength(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(gs_GetlengthCP(10, 10, 13, 14), 5.0f);
}

TEST_F(StateTest, AnglesAndPointsFromTheSolver)
{
    EXPECT_NEAR(gs_GetAngle(0, 0, 1, 1), 45.0, Eps);
    EXPECT_NEAR(gs_GetAngle(0, 0, 0, -2), -90.0, Eps);
    // The result is the distance of (5, 3) from the line through the origin at the given angle: 3
    // from the horizontal and 5 from the vertical. It has no sign, so a point below the line also
    // gives 3.
    EXPECT_NEAR(gs_DimLength(0, 0, 0, 5, 3), 3.0, Eps);
    EXPECT_NEAR(gs_DimLength(0, 0, 90, 5, 3), 5.0, Eps);
    EXPECT_NEAR(gs_DimLength(0, 0, 0, 5, -3), 3.0, Eps);

    double x = 0;
    double y = 0;
    // The point lies 5 from the first point towards the second, so each coordinate is 5 * cos 45 =
    // 3.5355. A negative distance goes the other way, as in the next call from (1, 1) back to (1,
    // -1).
    EXPECT_EQ(gs_ExpoundLine(0, 0, 10, 10, 5, &x, &y), 1);
    EXPECT_NEAR(x, 3.5355339, 1e-6);
    EXPECT_NEAR(y, 3.5355339, 1e-6);
    EXPECT_EQ(gs_ExpoundLine(1, 1, 1, 11, -2, &x, &y), 1);
    EXPECT_NEAR(x, 1.0, 1e-9);
    EXPECT_NEAR(y, -1.0, 1e-9);
}

TEST_F(StateTest, EndAndStartPointsByKind)
{
    ZUKEI line = smtest::line(1, 2, 3, 4);
    double sx = -1, sy = -1, ex = -1, ey = -1;
    gs_GetPosSpEpGeo(&line, &sx, &sy, &ex, &ey);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 2);
    EXPECT_EQ(ex, 3);
    EXPECT_EQ(ey, 4);

    // The sign of the radius has no effect on the end points.
    ZUKEI arc = smtest::arc(FigureKind::Arc, 10, 0, -5, 90, 180);
    // Centre (10, 0) and radius 5 give (10, 5) at 90 degrees and (5, 0) at 180.
    gs_GetPosSpEpGeo(&arc, &sx, &sy, &ex, &ey);
    EXPECT_NEAR(sx, 10, 1e-9);
    EXPECT_NEAR(sy, 5, 1e-9);
    EXPECT_NEAR(ex, 5, 1e-9);
    EXPECT_NEAR(ey, 0, 1e-9);

    double x = -1, y = -1;
    EXPECT_EQ(gs_OffsetShowSpoint(&arc, &x, &y), 1);
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);
    EXPECT_EQ(gs_OffsetShowSpoint(&line, &x, &y), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);

    // A text has no end points: the start is (0, 0) and GetPosSpEpGeo
    // writes nothing.
    ZUKEI text{};
    text.type = FigureKind::Text;
    // The record gets a position of its own so that returning it by mistake would differ from the
    // expected (0, 0).
    text.sx = 7;
    text.sy = 8;
    EXPECT_EQ(gs_OffsetShowSpoint(&text, &x, &y), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Back to -1, because the line and arc calls above have overwritten these variables.
    sx = sy = ex = ey = -1;
    gs_GetPosSpEpGeo(&text, &sx, &sy, &ex, &ey);
    EXPECT_EQ(sx, -1);
    EXPECT_EQ(ey, -1);
}

TEST_F(StateTest, FlagStrings)
{
    std::string s;
    // The text has eight characters with the highest bit first, and bits above the eighth are
    // dropped.
    gs_BitToStr(5, &s);
    EXPECT_EQ(s, "00000101");
    gs_BitToStr(0x1FF, &s);
    EXPECT_EQ(s, "11111111");
    gs_BitToStr(0x100, &s);
    EXPECT_EQ(s, "00000000");

    EXPECT_EQ(gs_BitToVal("00000101"), 5);
    // Characters count from the left, so a short text is not right-aligned: the first stands for
    // 128 and the third for 32, together 160.
    EXPECT_EQ(gs_BitToVal("101"), 160);
    EXPECT_EQ(gs_BitToVal("111111111"), 255); // the ninth character is ignored
    EXPECT_EQ(gs_BitToVal("2x1"), 32);        // only "1" counts
    EXPECT_EQ(gs_BitToVal(""), 0);

    EXPECT_TRUE(gs_BitChkNo(1, 1));
    EXPECT_FALSE(gs_BitChkNo(1, 2));
    EXPECT_TRUE(gs_BitChkNo(128, 8));
    EXPECT_TRUE(gs_BitChkNo(128, 9)); // above 8 tests bit 8
    EXPECT_FALSE(gs_BitChkNo(0x100, 8));
    for (int w : {0, 1, 0xFF, -1})
        EXPECT_FALSE(gs_BitChkNo(w, 0)) << w;
    EXPECT_FALSE(gs_BitChkNo(0xFF, -3));

    // Clearing bit 1 of 0x1FF leaves 0x1FE, and dropping bit 9 leaves 0xFE.
    EXPECT_EQ(gs_BitSetNo(0x1FF, 1, 0), 0xFE);
    EXPECT_EQ(gs_BitSetNo(0x100, 1, 1), 1); // bit 9 is lost
    EXPECT_EQ(gs_BitSetNo(0, 8, 1), 128);
    // Any value other than 0 switches the bit on; bit 3 is worth 4.
    EXPECT_EQ(gs_BitSetNo(0, 3, 7), 4);
    EXPECT_EQ(gs_BitSetNo(0xFF, 8, 0), 0x7F);
    // A bit number outside 1..8 changes nothing but still drops bit 9 on.
    EXPECT_EQ(gs_BitSetNo(0x105, 0, 1), 5);
    EXPECT_EQ(gs_BitSetNo(0x105, 9, 0), 5);
}

// The bit calls answer as reading and writing the word's flag string does,
// for every word of 8 bits and more, negative ones too, and any bit number.
TEST_F(StateTest, BitCallsAnswerAsTheFlagString)
{
    const auto checkByString = [](int word, int n) {
        // Returning here keeps the index below inside the text, since n = -3 would give 11. At the
        // other end min holds the index at 0 for any n above 8.
        if (n <= 0)
            return false;
        std::string s;
        gs_BitToStr(word, &s);
        return s[static_cast<std::size_t>(8 - std::min(n, 8))] == '1';
    };
    const auto setByString = [](int word, int n, int on) {
        std::string s;
        gs_BitToStr(word, &s);
        // Even when no character changes, the trip through the text drops the bits above the
        // eighth, just as gs_BitSetNo must.
        if (n >= 1 && n <= 8)
            s[static_cast<std::size_t>(8 - n)] = on != 0 ? '1' : '0';
        return gs_BitToVal(s);
    };
    // This range repeats all 256 low-byte patterns several times, with different higher bits and
    // both signs. The words added after it have bits far above the eighth, including the largest
    // and smallest int.
    std::vector<int> words;
    for (int w = -600; w <= 600; ++w)
        words.push_back(w);
    for (int w : {0x7FFFFFFF, static_cast<int>(0x80000000u), 0x12345678, -0x12345678, 0xFFFF, 0x10000})
        words.push_back(w);
    for (int w : words)
        for (int n = -2; n <= 11; ++n) {
            // ASSERT ends the test at the first mismatch; otherwise one wrong rule could print
            // thousands of failures.
            ASSERT_EQ(gs_BitChkNo(w, n), checkByString(w, n)) << w << " bit " << n;
            for (int on : {0, 1, 7, -1})
                ASSERT_EQ(gs_BitSetNo(w, n, on), setByString(w, n, on)) << w << " bit " << n << " on " << on;
        }
}

TEST_F(StateTest, StrToCharBoundsTheCopy)
{
    char buf[1024];
    gs_StrToChar(buf, "穴 φ10");
    EXPECT_STREQ(buf, "穴 φ10");

    std::string longText(2000, 'a');
    // The fill makes a write to the last byte visible. 1022 characters and the terminator use
    // indexes 0 to 1022, so index 1023 must still hold 'x'.
    std::memset(buf, 'x', sizeof buf);
    gs_StrToChar(buf, longText);
    EXPECT_EQ(std::strlen(buf), 1022u);
    EXPECT_EQ(buf[1023], 'x'); // the 1024th byte is never written

    // A cut that would fall inside a character leaves the character out.
    std::string mixed(1021, 'a');
    // After 1021 letters a single byte is left below the limit of 1022, too little for this
    // multi-byte character, so the copy ends before it.
    mixed += "穴穴";
    gs_StrToChar(buf, mixed);
    EXPECT_EQ(std::string(buf), std::string(1021, 'a'));
}

TEST_F(StateTest, FuncShowsItsNumber)
{
    // It must exist before the call, as it collects the text of the message box that gs_func
    // shows.
    platform::RecordingResponder boxes;
    gs_func(42);
    // ASSERT is needed because the next line reads element 0, which must not happen on an empty
    // list.
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "test   DLL      42");
}

} // namespace
