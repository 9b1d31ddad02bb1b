// Whole NC programs of the milling and wire-cut writers, compared line by
// line with programs written by hand from the writers' rules.
#include <gtest/gtest.h>

#include "toolfile/ToolFileFormat.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "rs274_check.h"

using nctest::Path;

namespace {

// Runs the milling and wire-cut writers on small hand-built paths and compares the resulting text
// with complete expected programs. A test builds a path, adjusts the default settings, writes a
// file through a writer and reads it back as lines. The milling expectations are assembled from a
// common header, the moves of that test and a common trailer, while the wire-cut test spells out
// its whole program. The fixture clears the milling list before a test runs and records message
// boxes, so tests can check both side effects.
std::vector<std::string> head(int comp, const char* zcount = "(ZCOUNT    = 1   ZPICK = 1.000  TYPE = 0)")
{
    return {platform::formatC("(L 1/R 2  = %d   )", comp),
            "(CUTTER  R = 5.000  L = 0.00)",
            "(AROUND    = 1   PITCH = 5.000)",
            zcount,
            "(DATA MESSAGE)",
            "M03"};
}

// Length and time are passed as finished text, so both must be worked out by hand. In these tests
// the length counts the cutting moves in the plane without the plunge, and the time is that length
// at F50: 140 mm / 50 mm per minute * 60 = 168.00 sec.
std::vector<std::string> tail(const char* length, const char* time, const char* start = "(START P  X= 0.000  Y=0.000  Z=150.000)")
{
    return {"M05", "M30", "%", "(ORG SH   X= 0.000000    Y=0.000000 )", start, length, time};
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class NcGolden : public ::testing::Test {
protected:
    // The wire-cut test asserts that this file does not exist, so a list left behind by an earlier
    // test or run would make it fail.
    void SetUp() override { std::remove("millist.log"); }

    std::vector<std::string> writeMilling(Path& path, const SystemData& sd, int pickBits = 0)
    {
        NCDATA w;
        FillNcWriter(w, sd, 0.0, 0.0);
        const std::string file = nctest::workFile("golden.nc");
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_EQ(w.MakeNcFile(file, path.table(), 1, path.last(), pickBits), 1);
        nckeep::keep(file, {});
        return readTextLines(file);
    }

    void expectProgram(const std::vector<std::string>& got, const std::vector<std::string>& want,
                       const rs274::Dialect& dialect = {})
    {
        for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
            const std::string g = i < got.size() ? got[i] : "<none>";
            const std::string w = i < want.size() ? want[i] : "<none>";
            EXPECT_EQ(g, w) << "line " << i + 1;
        }
        rs274::expectArcsOnTheirCircles(got, dialect);
    }

    platform::RecordingResponder boxes;
};

TEST_F(NcGolden, RectangleMilledOutsideWithRightCompensation)
{
    Path p;
    // The first and last segments are the lead-in and lead-out: compensation switches on with G42
    // on the way to X0 and off with G40 on the way to Y-10. A coordinate that does not change is
    // left out of the expected line.
    p.line(-10, 0, 0, 0).line(0, 0, 40, 0).line(40, 0, 40, 20).line(40, 20, 0, 20).line(0, 20, 0, 0).line(0, 0, 0, -10);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 2;
    expectProgram(writeMilling(p, sd),
                  join({head(2),
                        {"G90", "", "N1", "G00 Z150.0", " X-10.0 Y0.0", " Z10.0", "G01 Z-5.0F200",
                         "G42D01G01 X0.0F50", " X40.0", " Y20.0", " X0.0", " Y0.0", "G40G01 Y-10.0",
                         "G00 Z150.0"},
                        tail("(Length=140.000 MM)", "(Time=168.00 sec)")}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(NcGolden, ContourWithArcsInRForm)
{
    Path p;
    p.line(0, 0, 10, 0)
        .arc(10, 5, 5, 270, 0)     // quarter, counter-clockwise
        .line(15, 5, 15, 10)
        .arc(20, 10, -5, 180, 90)  // quarter, clockwise
        .line(20, 15, 5, 15)
        .arc(5, 10, 5, 90, 0);     // three quarters: R negative
    SystemData sd = nctest::millingSettings();
    expectProgram(writeMilling(p, sd),
                  join({head(0),
                        {"G90", "", "N1", "G00 Z150.0", " X0.0 Y0.0", " Z10.0", "G01 Z-5.0F200",
                         " X10.0F50", "G03 X15.0 Y5.0 R5.0", "G01 Y10.0", "G02 X20.0 Y15.0 R5.0",
                         "G01 X5.0", "G03 X10.0 Y10.0 R-5.0", "G00 Z150.0"},
                        tail("(Length=69.270 MM)", "(Time=83.12 sec)")}));
}

TEST_F(NcGolden, ContourWithArcsInIJForm)
{
    Path p;
    p.line(10, 0, 10, 10).arc(5, 10, 5, 0, 180).line(0, 10, 0, 0).arc(-5, 0, -5, 0, 270);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.arcFormat = 0;
    expectProgram(writeMilling(p, sd),
                  join({head(0),
                        {"G90", "", "N1", "G00 Z150.0", " X10.0 Y0.0", " Z10.0", "G01 Z-5.0F200",
                         " Y10.0F50", "G03 X0.0 I-5.0 J0.0", "G01 Y0.0", "G02 X-5.0 Y-5.0 I-5.0 J0.0",
                         "G00 Z150.0"},
                        tail("(Length=43.562 MM)", "(Time=52.27 sec)")}));
}

TEST_F(NcGolden, FullCircleWithLeftCompensationCarriesIAndJOnly)
{
    Path p;
    // The circle ends where it starts, at (10,0), so neither X nor Y changes and only the centre
    // offset I-10.0 remains. The length is 10 + 62.832 + 10 = 82.832.
    p.line(0, 0, 10, 0).circle(0, 0, 10).line(10, 0, 0, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 1;
    expectProgram(writeMilling(p, sd),
                  join({head(1),
                        {"G90", "", "N1", "G00 Z150.0", " X0.0 Y0.0", " Z10.0", "G01 Z-5.0F200",
                         "G41D01G01 X10.0F50", "G03 I-10.0 J0.0", "G40G01 X0.0", "G00 Z150.0"},
                        tail("(Length=82.832 MM)", "(Time=99.40 sec)")}));
}

TEST_F(NcGolden, ThreeDepthLevelsHighestFirst)
{
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10);
    SystemData sd = nctest::millingSettings();
    // The bottom is the last level and the others lie above it by the pitch: -6 + 2 * 2 = -2, then
    // -4, then -6. The path of 20 mm is cut three times, hence a length of 60.
    sd.NcSystemData.bottomZ = -6.0;
    sd.NcSystemData.zCount = 3;
    sd.NcSystemData.zPitch = 2.0;
    auto level = [](int n, const char* z) {
        return std::vector<std::string>{"", "N" + std::to_string(n), "G00 Z150.0", " X0.0 Y0.0", " Z10.0",
                                        std::string("G01 Z") + z + "F200", " X10.0F50", " Y10.0"};
    };
    expectProgram(writeMilling(p, sd),
                  join({head(0, "(ZCOUNT    = 3   ZPICK = 2.000  TYPE = 0)"), {"G90"}, level(1, "-2.0"),
                        level(2, "-4.0"), level(3, "-6.0"), {"G00 Z150.0"},
                        tail("(Length=60.000 MM)", "(Time=72.00 sec)")}));
}

TEST_F(NcGolden, IncrementalProgramReturnsToItsStart)
{
    Path p;
    p.line(10, 10, 30, 10).line(30, 10, 30, 20).line(30, 20, 10, 20).line(10, 20, 10, 10);
    SystemData sd = nctest::millingSettings();
    // Selects G91, where words are distances from the previous position: Z goes 150 - 140 = 10,
    // then 10 - 15 = -5, and 155 brings it back to 150. X, Y and Z each sum to zero over the
    // program.
    sd.NcSystemData.aCode8 = 1;
    expectProgram(writeMilling(p, sd),
                  join({head(0),
                        {"G91", "", "N1", "G00", " X10.0 Y10.0", " Z-140.0", "G01 Z-15.0F200",
                         " X20.0F50", " Y10.0", " X-20.0", " Y-10.0", "G00 Z155.0", " X-10.0 Y-10.0"},
                        tail("(Length=60.000 MM)", "(Time=72.00 sec)")}));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
}

TEST_F(NcGolden, WireCutChainFramedByLineWords)
{
    Path p;
    p.line(-5, 0, 0, 0).line(0, 0, 20, 0).line(20, 0, 20, 20).arc(0, 20, 20, 0, 90).line(0, 40, 0, 0).line(0, 0, -5, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 1;
    sd.NcSystemData.aCode18 = 4;  // D words, no F words
    NCDATAWC w;
    FillWireCutWriter(w, sd, 0.0, 0.0);
    const std::string file = nctest::workFile("wire.nc");
    ASSERT_EQ(w.MakeNcFile(file, p.table(), 1, p.last()), 1);
    nckeep::Check wire;
    wire.wireCut = true;
    nckeep::keep(file, wire);
    // Built without head() and tail(), since this program has no cutter, M03 or START P lines. The
    // dialect must be passed here because the default one describes milling.
    expectProgram(readTextLines(file),
                  {"(L 1/R 2  = 1   )", "(DATA MESSAGE)", "O1000", "", "N1", "G00 X-5.0 Y0.0", "M20", "M80",
                   "M82", "M84", "", "G41D01G01 X0.0", " X20.0", " Y20.0", "G03 X0.0 Y40.0 R20.0", "G01 Y0.0",
                   "M00", "M21", "", "G40G01 X-5.0", "M02", "%", "(ORG SH   X= 0.000000    Y=0.000000 )",
                   "(Length=121.416 MM)", "(Time=145.70 sec)"},
                  {.wireCut = true});
    // The wire-cut writer keeps no milling list.
    EXPECT_EQ(FileExists("millist.log"), 0);
}

} // namespace
