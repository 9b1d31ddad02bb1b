// The tool file: its writer's fixed columns, sections and banner, read
// back byte for byte, and the reader's handling of damaged files.
#include <gtest/gtest.h>

#include <QDir>

#include <ctime>

#include "classnc/ToolTypeNames.h"
#include "toolfile/ToolTable.h"
#include "toolfile/ToolFileFormat.h"
#include "classnc_fixture.h"
#include "nc_keep.h"
#include "core/SystemData.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {

using ToolFile = ClassNcFiles;

// Gives the banner's date line as the writer should print it, in local time with month and day
// padded to two digits (July is 07). An expected text built with it matches a written file only
// when both are made on the same local day.
std::string today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return platform::formatC("*****                        作成　%04d年　%02d月　%02d日  *****\n",
                             local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The banner as the exported files carry it, for the version text of the
// settings store.
std::string banner(const std::string& titleLine)
{
    // Laid out on a frame one blank wider, whose last blank the file
    // does not keep, as no line ends in a blank.
    const std::string frame = "*****                                                  ***** \n";
    const std::string stars = "************************************************************ \n";
    const std::string version = theSystemData().CommandInputs.VersionTitle;
    // An odd length is rounded up to an even one, so the version line may end up one character
    // short. The 21 characters set by WithVersion give n = 22 and a tail of 51 - 22 = 29, so the
    // line has 11 + 21 + 29 = 61 characters, where an even length gives 62. The version may have
    // at most 50 characters, or 51 - n would wrap around.
    std::size_t n = version.size() + version.size() % 2;
    std::string text = stars + frame.substr(0, 11) + version + frame.substr(frame.size() - (51 - n)) + frame +
                       titleLine + frame + today() + frame + stars;
    // Each pass drops one blank and searches again from the start, so a line ending in several
    // blanks loses them all.
    for (std::size_t at = text.find(" \n"); at != std::string::npos; at = text.find(" \n"))
        text.erase(at, 1);
    return text;
}

// Pins the version text in the global settings store, so that the expected bytes can be spelled
// out. The store outlives the test, so the former text is put back afterwards.
class WithVersion : public ToolFile {
protected:
    void SetUp() override
    {
        ToolFile::SetUp();
        // Must be read before the next line overwrites it, as TearDown restores from this copy.
        m_saved = theSystemData().CommandInputs.VersionTitle;
        theSystemData().CommandInputs.VersionTitle = "qelCAD  Ver1.00.00A  ";
    }
    void TearDown() override { theSystemData().CommandInputs.VersionTitle = m_saved; }

private:
    std::string m_saved;
};

// Writes the built-in table with 0 as last argument, which puts each tool's own level in the LV
// column, then checks banner, first sections and section order before the round trip.
TEST_F(WithVersion, BuiltInListIsWrittenInSectionsWithFixedColumns)
{
    ToolTableArray t{};
    ToolTypeNames names;
    LoadDefaultToolTable(t);
    names.WriteToolFile(path("out.tl"), t, 0);
    const std::string bytes = slurp(path("out.tl"));

    const std::string title =
        "*****          TOOL DATA FORMAT                        *****\n";
    // Asserted, not just expected, because the section check below uses the banner's length as its
    // offset. The length is taken after dosBytes, since offsets count bytes of the file.
    ASSERT_EQ(bytes.substr(0, dosBytes(banner(title)).size()), dosBytes(banner(title)));
    // The version line is one character shorter than the frame.
    EXPECT_NE(bytes.find("\r\n*****      qelCAD  Ver1.00.00A                        *****\r\n"),
              std::string::npos);

    // A new heading starts where the kind in ST changes, here from 1 to 2. Number 4 holds no tool
    // and gets no line. Values are right-aligned in their column, so a full one such as TL181.00
    // or LV104 touches its label.
    const std::string head = dosBytes(
        "*\n[CENTR:]\n"
        "TN  1  DA  3.00  TL181.00  SL  5.10  GL 0.00  SE 800  FE  80  QQ 0.00  GD 81  ST  1  LV  1\n"
        "TN  2  DA  4.00  TL181.00  SL  6.10  GL 0.00  SE 800  FE  80  QQ 0.00  GD 81  ST  1  LV  2\n"
        "TN  3  DA  5.00  TL181.00  SL  7.10  GL 0.00  SE 800  FE  80  QQ 0.00  GD 81  ST  1  LV  3\n"
        "*\n[DRILL:]\n"
        "TN  5  DA  5.10  TL200.00  SL 50.00  GL 2.50  SE1200  FE 140  QQ 2.00  GD 73  ST  2  LV104\n");
    EXPECT_EQ(bytes.substr(dosBytes(banner(title)).size(), head.size()), head);
    // Sections follow the tool numbers: 2MILL (61 to 65) before EDGE
    // (68, 69) before REAMR (70 to 76); TAPP keeps its blank.
    const std::size_t mill = bytes.find("[2MILL:]"), edge = bytes.find("[EDGE :]"),
                      reamer = bytes.find("[REAMR:]"), tap = bytes.find("[TAPP :]");
    EXPECT_LT(mill, edge);
    EXPECT_LT(edge, reamer);
    EXPECT_LT(reamer, tap);

    // Read back, the table is the same, and writing it again gives the
    // same bytes.
    ToolTableArray back{};
    platform::RecordingResponder boxes;
    ASSERT_TRUE(ReadToolFile(path("out.tl"), back));
    // Slot 0 is no tool, so numbers start at 1. Exact comparison of the doubles works because two
    // decimals are enough for the built-in values: 5.10 reads back as 5.1.
    for (int n = 1; n < ToolTableSize; ++n) {
        const ToolRecord& a = t[static_cast<std::size_t>(n)];
        const ToolRecord& b = back[static_cast<std::size_t>(n)];
        EXPECT_EQ(a.ST, b.ST) << n;
        EXPECT_EQ(a.DA, b.DA) << n;
        EXPECT_EQ(a.TL, b.TL) << n;
        EXPECT_EQ(a.SL, b.SL) << n;
        EXPECT_EQ(a.GL, b.GL) << n;
        EXPECT_EQ(a.SE, b.SE) << n;
        EXPECT_EQ(a.FE, b.FE) << n;
        EXPECT_EQ(a.QQ, b.QQ) << n;
        EXPECT_EQ(a.GD, b.GD) << n;
        EXPECT_EQ(a.LV, b.LV) << n;
        // The lines have no PM column, so the reader supplies 8 for each tool it finds. Empty
        // slots are left out of this check.
        if (b.ST >= 1) {
            EXPECT_EQ(b.PM, 8) << n;
        }
    }
    names.WriteToolFile(path("again.tl"), back, 0);
    EXPECT_EQ(slurp(path("again.tl")), bytes);
    nckeep::keepText(path("out.tl"));
}

// With 1 as last argument the writer puts the fixed text "LV 2" on the line in place of the tool's
// level. The levels are lost in such a file: tool 5 goes out with 104 and comes back with 2.
TEST_F(WithVersion, WithoutLevelsEveryToolReadsBackAtLevelTwo)
{
    ToolTableArray t{};
    ToolTypeNames names;
    LoadDefaultToolTable(t);
    names.WriteToolFile(path("flat.tl"), t, 1);
    EXPECT_NE(slurp(path("flat.tl")).find("GD 81  ST  1  LV 2\r\n"), std::string::npos);
    ToolTableArray back{};
    platform::RecordingResponder boxes;
    ReadToolFile(path("flat.tl"), back);
    for (int n : {1, 5, 181, 285})
        EXPECT_EQ(back[static_cast<std::size_t>(n)].LV, 2) << n;
}

// A zeroed table has no kinds, so neither heading nor tool line follows the banner. The version is
// whatever the settings store holds, which banner() reads as well. The blank ending the title line
// here is removed by banner().
TEST_F(ToolFile, EmptyTableGivesTheBannerOnly)
{
    ToolTableArray t{};
    ToolTypeNames().WriteToolFile(path("none.tl"), t, 0);
    EXPECT_EQ(slurp(path("none.tl")),
              dosBytes(banner("*****          TOOL DATA FORMAT                        ***** \n")));
}

// Values wider than their column must push the rest of the line to the right instead of being cut,
// and the reader must still find them. SE normally has four places, but 12000 takes five.
TEST_F(ToolFile, WideValuesAndUnnamedKindsAreWrittenInFull)
{
    ToolTableArray t{};
    // The first ten values are ST, DA, TL, SL, GL, SE, FE, QQ, GD and LV. Kind 150 has no name,
    // which gives the heading "[:]".
    t[7] = ToolRecord{150, 1234.5, 200.0, 50.0, 123.25, 12000, 99999, 100.5, 1001, 1000, 0, 8};
    ToolTypeNames names;
    names.WriteToolFile(path("wide.tl"), t, 0);
    const std::string bytes = slurp(path("wide.tl"));
    EXPECT_NE(bytes.find("*\r\n[:]\r\nTN  7  DA1234.50  TL200.00  SL 50.00  GL123.25  SE12000  "
                         "FE99999  QQ100.50  GD1001  ST150  LV1000\r\n"),
              std::string::npos);
    ToolTableArray back{};
    platform::RecordingResponder boxes;
    ReadToolFile(path("wide.tl"), back);
    EXPECT_EQ(back[7].DA, 1234.5);
    EXPECT_EQ(back[7].GL, 123.25);
    EXPECT_EQ(back[7].SE, 12000);
    EXPECT_EQ(back[7].FE, 99999);
    EXPECT_EQ(back[7].QQ, 100.5);
    EXPECT_EQ(back[7].GD, 1001);
    EXPECT_EQ(back[7].ST, 150);
    EXPECT_EQ(back[7].LV, 1000);
}

// The trailing blanks belong to the names, as they show up in headings such as "[TAPP :]".
TEST(ToolKinds, NamesByKind)
{
    ToolTypeNames names;
    EXPECT_EQ(names.KindName(1), "CENTR");
    EXPECT_EQ(names.KindName(3), "* ");
    EXPECT_EQ(names.KindName(5), "TAPP ");
    EXPECT_EQ(names.KindName(23), "EDGE ");
    EXPECT_EQ(names.KindName(51), "FACEM");
    EXPECT_EQ(names.KindName(56), "ARA 1");
    EXPECT_EQ(names.KindName(65), "MID 5");
    EXPECT_EQ(names.KindName(70), "FIN 5");
    // Gaps between named kinds, negative numbers and numbers far past the last kind must all give
    // an empty name.
    for (int unnamed : {0, 6, 24, 50, 71, 100, 101, -1, 5000})
        EXPECT_EQ(names.KindName(unnamed), "") << unnamed;
}

} // namespace
