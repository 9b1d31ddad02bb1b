// The settings store: defaults of an empty profile, the round trip
// through the profile, the ×10000 scaling with its truncation and
// saturation, the load clamps and values the profile cannot give.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "core/SystemData.h"
#include "platform/profile.h"

namespace {

using platform::Profile;

// Each test gets an empty profile of its own.
class SettingsStore : public ::testing::Test {
protected:
    // gtest runs TearDown even when an ASSERT stops SetUp, so the old folder is stored before
    // anything here can fail. The profile is switched last, when the temporary folder is known to
    // exist.
    void SetUp() override
    {
        // Profile reports the path of its file while setFolder takes a folder, so the file name is
        // cut off here.
        m_previous = std::filesystem::path(Profile::filePath()).parent_path().string();
        m_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_folder->isValid());
        Profile::setFolder(m_folder->path().toStdString());
    }
    // The profile goes back to its old folder first. The temporary folder is deleted later, when
    // the fixture and its m_folder are destroyed.
    void TearDown() override { Profile::setFolder(m_previous); }

    // Each call builds a new object and reads the profile again. A value that a test only set in
    // its own SystemData therefore cannot pass for one that was stored.
    static SystemData loaded()
    {
        SystemData sd;
        sd.load();
        return sd;
    }

private:
    std::string m_previous;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// No key has been written, so load() has to supply each value itself. The comparisons are exact,
// also for the doubles.
TEST_F(SettingsStore, EmptyProfileGivesTheDefaults)
{
    const SystemData sd = loaded();
    EXPECT_EQ(sd.DimensionStyle.arrow2, 10.0);
    EXPECT_EQ(sd.DimensionStyle.arrow3, 1.5);
    EXPECT_EQ(sd.DimensionStyle.arrow4, 1.0);
    EXPECT_EQ(sd.DimensionStyle.arrow1, 5);
    EXPECT_EQ(sd.DimensionStyle.arrow5, 11);
    EXPECT_EQ(sd.DimensionStyle.arrow7, 2);
    EXPECT_EQ(sd.DimensionStyle.arrow8, 3);
    EXPECT_EQ(sd.DimensionStyle.txcol, 0x888888u);
    EXPECT_EQ(sd.TextStyle.wdsie, 5);
    EXPECT_EQ(sd.Tolerances.leg1, 4.0);
    EXPECT_EQ(sd.Tolerances.leg2, 0.01);
    EXPECT_EQ(sd.Tolerances.leg3, 0.01);
    EXPECT_EQ(sd.CurrentAttributes.grLcolr, 0x00FF00u);
    EXPECT_EQ(sd.CurrentAttributes.grLlayer, 0);
    EXPECT_EQ(sd.DisplayColours.bkcol, 0x052300u);
    EXPECT_EQ(sd.DisplayColours.selcol, 0xFF00FFu);
    EXPECT_EQ(sd.ColourTable.ctb[1], 0x8080FFu);
    EXPECT_EQ(sd.ColourTable.ctb[9], 0xC08080u);
    EXPECT_EQ(sd.ColourTable.ctb[15], 0x888888u);
    EXPECT_EQ(sd.NcImportOptions.tn, 1000);
    EXPECT_EQ(sd.NcImportOptions.lyr, 99);
    EXPECT_EQ(sd.NcImportOptions.lyfg, 1u);
    EXPECT_EQ(sd.NcImportOptions.nccol, 0x0080FFu);
    EXPECT_EQ(sd.NcSystemData.aCode1, "O");
    EXPECT_EQ(sd.NcSystemData.aCode12, "M05;M30;%");
    EXPECT_EQ(sd.NcSystemData.aCode14, "M20;M80;M82;M84;");
    EXPECT_EQ(sd.NcSystemData.aCode7, 1);
    EXPECT_EQ(sd.NcWords.aCode24, "M98P");
    EXPECT_EQ(sd.NcWords.aCode25, "M99");
    EXPECT_EQ(sd.FilePaths.fdef1, "NULL");
    EXPECT_EQ(sd.FilePaths.fdef2, "NULL");
    // The NC output folder defaults to the folder the program started in.
    EXPECT_EQ(sd.NcSystemData.aCode9, std::filesystem::current_path().string() + "/");
    // This is an ASSERT because back() on an empty string in the next check would be undefined
    // behaviour.
    ASSERT_FALSE(sd.FilePaths.m_ProgramFolder.empty());
    EXPECT_EQ(sd.FilePaths.m_ProgramFolder.back(), '/');

    // The position in the table is the number in the key: words[2] = 89 belongs to "usr2". If
    // OptionCount grows, the missing entries are expected to be 0; if it shrinks below the list,
    // the table no longer compiles.
    const int words[SystemData::OptionCount] = {1, 1, 89, 24, 2, 0, 67, 0, 0, 0, 0, 1, 32, 0, 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int n = 0; n < SystemData::OptionCount; ++n)
        EXPECT_EQ(sd.OptionWords[n], words[n]) << "usr" << n;
    const double values[20] = {0.0,  3.0,   3.0, 6.0,   90.0,  90.0, 25.0, 25.0, 16.5, 50.0,
                               130.0, 6.0, 100.0, 100.0, 3.0,  2.0,  4.0,  5.0,  4.0,  1.0};
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(sd.OptionValues[n], values[n]) << "usrd" << n;
}

// Wherever the test of the empty profile names a default, the value set here differs from it. A
// key that is dropped on saving or on loading then comes back as the default and fails the test.
TEST_F(SettingsStore, SavedSettingsComeBackAfterARestart)
{
    SystemData sd;
    sd.CurrentAttributes.grLstyle = 4;
    sd.CurrentAttributes.grLlayer = 3;
    sd.CurrentAttributes.grLcolr = 0xFEDCBA;
    sd.ColourTable.ctb[9] = 0x123456;
    sd.DisplayColours.bkcol = 0x000000;
    sd.NcImportOptions.lyr = 17;
    sd.NcImportOptions.nccol = 0x00FFFF;
    // The Japanese folder and tool text also check that non-ASCII characters survive the way into
    // the profile and back.
    sd.NcSystemData.aCode9 = "/home/作業/nc/";
    sd.NcSystemData.aCode10 = "センタードリル";
    sd.NcSystemData.aCode7 = 1000;
    sd.NcSystemData.aCode18 = 0x3F;
    sd.NcWords.aCode24 = "M98 P";
    sd.FilePaths.fdef1 = "/tools/default.tl";
    sd.OptionWords[9] = 0xA5;
    // 65535 has the same sixteen bits as -1. A signed store would read back as -1 below, which is
    // also the fallback given to getInt, so both mistakes fail the same check.
    sd.OptionWords[30] = 65535;
    sd.OptionValues[5] = 0.1234;
    // Four decimals are the finest step the scaling keeps. The product with 10000 must end at
    // 123456; a result just below it, cut off without care, would be stored as 123455.
    sd.OptionValues[18] = 12.3456;
    sd.Tolerances.leg1 = 3.5;
    sd.DimensionStyle.arrow1 = 7;
    sd.DimensionStyle.arrow2 = 12.5;
    sd.DimensionStyle.txcol = 0x0000FF;
    sd.TextStyle.wdsie = 8;
    sd.save();

    // Option words are stored as 0..65535, never as signed 16-bit values.
    EXPECT_EQ(Profile::getInt("usr_op", "usr30", -1), 65535);
    EXPECT_EQ(Profile::getInt("usr_oq", "usrd18", -1), 123456);
    EXPECT_EQ(Profile::getInt("usr_qel", "arrow2", -1), 125000);

    const SystemData back = loaded();
    EXPECT_EQ(back.CurrentAttributes.grLstyle, 4);
    EXPECT_EQ(back.CurrentAttributes.grLlayer, 3);
    EXPECT_EQ(back.CurrentAttributes.grLcolr, 0xFEDCBAu);
    EXPECT_EQ(back.ColourTable.ctb[9], 0x123456u);
    // ctb[8] was not set above, so it shows that a change of ctb[9] leaves the neighbouring entry
    // alone.
    EXPECT_EQ(back.ColourTable.ctb[8], 0xFF0080u);
    EXPECT_EQ(back.DisplayColours.bkcol, 0u);
    EXPECT_EQ(back.NcImportOptions.lyr, 17);
    EXPECT_EQ(back.NcImportOptions.nccol, 0x00FFFFu);
    EXPECT_EQ(back.NcSystemData.aCode9, "/home/作業/nc/");
    EXPECT_EQ(back.NcSystemData.aCode10, "センタードリル");
    EXPECT_EQ(back.NcSystemData.aCode7, 1000);
    EXPECT_EQ(back.NcSystemData.aCode18, 0x3F);
    EXPECT_EQ(back.NcWords.aCode24, "M98 P");
    EXPECT_EQ(back.FilePaths.fdef1, "/tools/default.tl");
    EXPECT_EQ(back.OptionWords[9], 0xA5);
    EXPECT_EQ(back.OptionWords[30], 65535);
    EXPECT_EQ(back.OptionValues[5], 0.1234);
    EXPECT_EQ(back.OptionValues[18], 12.3456);
    EXPECT_EQ(back.Tolerances.leg1, 3.5);
    EXPECT_EQ(back.DimensionStyle.arrow1, 7);
    EXPECT_EQ(back.DimensionStyle.arrow2, 12.5);
    EXPECT_EQ(back.DimensionStyle.txcol, 0x0000FFu);
    EXPECT_EQ(back.TextStyle.wdsie, 8);

    // A second save of what was loaded stores the same integers: four
    // decimals do not drift from save to save.
    back.save();
    EXPECT_EQ(Profile::getInt("usr_oq", "usrd18", -1), 123456);
    EXPECT_EQ(Profile::getInt("usr_oq", "usrd5", -1), 1234);
}

// This checks the two conversions directly, without a profile, so it needs no fixture.
TEST(SettingsScale, TruncatesTowardZeroAndSaturates)
{
    // The limits follow from the int range: 214748.3647 is INT_MAX / 10000 and still fits,
    // 214748.3648 would give 2147483648 and stops at INT_MAX, while -214748.3648 is exactly
    // INT_MIN. Converting an infinity, a NaN or any other double outside the range to int is
    // undefined behaviour in C++, so those rows need a result that does not come from a plain
    // cast.
    const struct {
        double value;
        int stored;
    } cases[] = {
        {4.0, 40000},
        {0.01, 100},
        {12.3456, 123456},
        {0.123459, 1234},      // the fifth decimal is lost
        {-1.23456, -12345},    // toward zero
        {214748.3647, INT_MAX},
        {214748.3648, INT_MAX},
        {1e12, INT_MAX},
        {-214748.3648, INT_MIN},
        {-1e12, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        // The trace adds the input value to a failure message, since all rows share one EXPECT
        // line.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(sdscale::toStored(c.value), c.stored);
    }
    // The comparison is exact. 123456 divided by 10000 rounds to the same double as the literal
    // 12.3456, whereas multiplying by 0.0001 could miss it in the last bit.
    EXPECT_EQ(sdscale::fromStored(123456), 12.3456);
    EXPECT_EQ(sdscale::fromStored(1), 0.0001);
}

// The same limits have to hold on the way through save(): 300000.0 scales to 3000000000, which is
// above INT_MAX (2147483647).
TEST_F(SettingsStore, HugeValuesSaveSaturated)
{
    SystemData sd;
    sd.OptionValues[1] = 300000.0;
    sd.OptionValues[2] = -300000.0;
    sd.Tolerances.leg3 = std::nan("");
    sd.save();
    EXPECT_EQ(Profile::getInt("usr_oq", "usrd1", 0), INT_MAX);
    EXPECT_EQ(Profile::getInt("usr_oq", "usrd2", 0), INT_MIN);
    // The fallback is -1 here because 0 is the expected value; with a fallback of 0 a missing key
    // would pass unnoticed.
    EXPECT_EQ(Profile::getInt("usr_qel", "leg3", -1), 0);
}

// The integers are written straight into the profile, because save() could hardly be brought to
// produce each of these edge values from an object. Rows share one profile, but each row writes
// its key before loading and looks only at the field of that key.
TEST_F(SettingsStore, LoadingClampsTooSmallValues)
{
    using Get = double (*)(const SystemData&);
    // Lambdas without a capture convert to plain function pointers, so the table below can name
    // the field to read in each row.
    const Get leg1 = [](const SystemData& s) { return s.Tolerances.leg1; };
    const Get leg2 = [](const SystemData& s) { return s.Tolerances.leg2; };
    const Get leg3 = [](const SystemData& s) { return s.Tolerances.leg3; };
    const Get arrow2 = [](const SystemData& s) { return s.DimensionStyle.arrow2; };
    const Get arrow3 = [](const SystemData& s) { return s.DimensionStyle.arrow3; };
    const Get arrow4 = [](const SystemData& s) { return s.DimensionStyle.arrow4; };
    // The rows sit on both sides of each limit. A leg value is accepted from 1 (0.0001) and
    // replaced at 0 or below; arrow2 is accepted at 100 (0.01) and replaced at 99. The replacement
    // need not be the default of a missing key: a stored 0 turns leg1 into 5.0, while an empty
    // profile gives 4.0.
    const struct {
        const char* key;
        int stored;
        Get get;
        double expected;
    } cases[] = {
        {"leg1", 0, leg1, 5.0},       {"leg1", 1, leg1, 0.0001},    {"leg1", -40, leg1, 5.0},
        {"leg2", 0, leg2, 0.01},      {"leg2", 1, leg2, 0.0001},    {"leg3", 0, leg3, 0.01},
        {"arrow2", 99, arrow2, 10.0}, {"arrow2", 100, arrow2, 0.01}, {"arrow3", 99, arrow3, 1.5},
        {"arrow4", 50, arrow4, 1.0},  {"arrow4", 30000, arrow4, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        Profile::writeInt("usr_qel", c.key, c.stored);
        EXPECT_EQ(c.get(loaded()), c.expected);
    }
}

TEST_F(SettingsStore, UnusableStoredValuesAreHandled)
{
    // Unreadable text in a number key gives the default.
    Profile::writeString("usr_qel", "leg1", "abc");
    // The fallback for unreadable text is the default of that key, here 89 and not 0. The empty
    // text written to "ctb3" below counts as unreadable too.
    Profile::writeString("usr_op", "usr2", "xyz");
    Profile::writeString("usr_colo", "ctb3", "");
    // 16-bit fields keep the low 16 bits.
    Profile::writeInt("usr_op", "usr9", 70000);
    // The low sixteen bits of -1 are all set, so the field is expected to hold 65535 and not a
    // negative number.
    Profile::writeInt("usr_qel", "arrow5", -1);
    // Fuzzy connection (bit 5 of usr6) is off at every start, and only
    // the low eight bits of usr6 remain.
    Profile::writeInt("usr_op", "usr6", 0xFFFF);
    // "tn" is read but never written back.
    Profile::writeInt("covnc", "tn", 250);

    SystemData sd = loaded();
    EXPECT_EQ(sd.Tolerances.leg1, 4.0);
    EXPECT_EQ(sd.OptionWords[2], 89);
    EXPECT_EQ(sd.ColourTable.ctb[3], 0xC08080u);
    // 70000 - 65536 = 4464 is what remains; the value wraps and is not limited to 65535.
    EXPECT_EQ(sd.OptionWords[9], 70000 & 0xFFFF);
    EXPECT_EQ(sd.DimensionStyle.arrow5, 0xFFFF);
    // 0xFFFF first loses its upper byte, which leaves 0xFF, and then the bit with the value 0x10,
    // which leaves 0xEF. It is the fifth bit when counting starts at one.
    EXPECT_EQ(sd.OptionWords[6], 0xEF);
    EXPECT_EQ(sd.NcImportOptions.tn, 250);

    // The 7 lives only in memory. After the save the profile must still hold 250, which the next
    // start will read again.
    sd.NcImportOptions.tn = 7;
    sd.save();
    EXPECT_EQ(Profile::getInt("covnc", "tn", -1), 250);
    EXPECT_EQ(loaded().OptionWords[6], 0xEF);
}

// The object is only constructed and load() is not called, so these values have to be in place
// after construction. The suite has a name of its own because gtest does not allow TEST and TEST_F
// in one suite.
TEST(SettingsStoreFields, KeylessFieldsStartFromTheirDefaults)
{
    const SystemData sd;
    EXPECT_EQ(sd.ClassSettings.classNumber, 101);
    EXPECT_EQ(sd.ClassSettings.currentClassOnly, 0);
    EXPECT_EQ(sd.ClassSettings.appendMode, 1);
    EXPECT_EQ(sd.ClassSettings.classCode, 1012);
    EXPECT_EQ(sd.ClassSettings.nominalSize, 8.6);
    EXPECT_EQ(sd.DimensionStyle.DimensionLayer, 9);
    EXPECT_EQ(sd.DimensionStyle.DimensionLineColour, 0x643264u);
    EXPECT_EQ(sd.TextStyle.TextFontFace, "ＭＳ 明朝");
    EXPECT_EQ(sd.TextStyle.TextLayer, 99);
    EXPECT_EQ(sd.TextStyle.TextColour, 0x0A0AFFu);
    EXPECT_EQ(sd.TextStyle.CurrentText, "Text");
    EXPECT_EQ(sd.TextStyle.TextAttachment, 7);
    EXPECT_EQ(sd.MoveSettings.SavedFigureCount, 0);
    EXPECT_EQ(sd.GridSettings.pitchX, 15.0);
    EXPECT_EQ(sd.GridSettings.arcPitch, 10.0);
    EXPECT_EQ(sd.NcSystemData.NcFileName, "CL.nc");
    EXPECT_EQ(sd.NcSystemData.offsetBits, 22);
    EXPECT_EQ(sd.NcSystemData.moveHeight, 150.0);
    EXPECT_EQ(sd.NcSystemData.approachHeight, 10.0);
    EXPECT_EQ(sd.NcDrawSettings.ncColour2, 0xFFFF37u);
    EXPECT_EQ(sd.DxfImportFilter.mask, 0xFFFFFu);
    EXPECT_EQ(sd.SelectFilter.measureDisplay, 7);
    for (const ToolRecord& t : sd.ToolTable)
        EXPECT_EQ(t.ST, 0);
}

} // namespace
