// The milling program beyond the golden layouts: chains and levels,
// compensation mends, the failures that keep the previous program, and
// the milling list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "toolfile/ToolFileFormat.h"
#include "filekit/filekit.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "rs274_moves.h"
#include "test_comma_locale.h"
#include "test_full_disk.h"

using nctest::Path;

namespace {

// Each test builds a Path, adjusts a SystemData, calls write(), and then checks the program
// through lines(), as text, or visited(), as the moves a control makes of it. These share the
// member file, so a test that writes elsewhere must change it before keepPrevious() and write().
// The message boxes recorded in boxes belong to the whole test, not to one write.
class NcProgram : public ::testing::Test {
protected:
    // Both files go before every test. Otherwise a list left by an earlier test would spoil the
    // checks that a refused program adds no millist.log, and lines() could read an earlier program
    // where nothing was written.
    void SetUp() override
    {
        std::remove("millist.log");
        file = nctest::workFile("prog.nc");
        std::remove(file.c_str());
    }

    // Figures count from 1, and a negative last stands for the path's last figure, so write(p, sd)
    // takes the whole path and write(p, sd, 2, 2) its second figure alone. The tests pass 1 << 5
    // in pickBits to have the levels cut chain by chain. Each call uses a new writer, so nothing
    // carries over from one write to the next.
    int write(Path& p, SystemData& sd, int first = 1, int last = -1, int pickBits = 0)
    {
        NCDATA w;
        FillNcWriter(w, sd, 0.0, 0.0);
        const int written = w.MakeNcFile(file, p.table(), first, last < 0 ? p.last() : last, pickBits);
        // After a refusal the file holds the earlier text or nothing at all, so only a written
        // program is kept.
        if (written == 1)
            nckeep::keep(file, {});
        return written;
    }

    // The points the tool passes in the plane as the control runs the
    // program, in their order: the end of every move in the plane, from a
    // machine standing far from the work, so that the first point is the
    // first the program goes to. Empty, with a failure, when the control
    // refuses the program.
    std::vector<std::array<double, 2>> visited()
    {
        std::vector<std::array<double, 2>> points;
        std::string program;
        for (const std::string& l : lines())
            program += l + "\n";
        const rs274::Run run = rs274::runAsControl(program, {}, {{-1000.0, -1000.0, 0.0}, {}});
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do. A refused program therefore goes on to the loop below.
        EXPECT_TRUE(run.taken) << run.error;
        // A move in Z alone leaves X and Y as they were and is passed over. An arc is taken
        // whatever its ends, since a full circle ends where it starts and would otherwise be lost.
        for (const rs274::Move& m : run.moves)
            if (m.kind == rs274::Move::Kind::Arc || m.from.x != m.to.x || m.from.y != m.to.y)
                points.push_back({m.to.x, m.to.y});
        return points;
    }

    // How far the figures' points lie from the path the program cuts.
    double farthestFromPath(const Path& p)
    {
        // Every figure's end point is measured against every stretch between two visited points.
        // Arcs in the program count as their chords, so the result is meant for paths of lines.
        // With fewer than two visited points there is no stretch, nearest stays at 1e9, and a
        // refused program cannot pass for an exact one.
        const auto path = visited();
        double worst = 0.0;
        for (std::size_t k = 1; k < p.figs.size(); ++k) {
            const ZUKEI& z = p.figs[k];
            double nearest = 1e9;
            for (std::size_t i = 1; i < path.size(); ++i) {
                const double ax = path[i - 1][0], ay = path[i - 1][1];
                const double dx = path[i][0] - ax, dy = path[i][1] - ay;
                const double l2 = dx * dx + dy * dy;
                // The foot of the perpendicular is held within the stretch. From (0, 0) to (10,
                // 0), the point (12, 1) gives 120 / 100 = 1.2, cut to 1, so its distance is taken
                // from the end (10, 0): about 2.236. A stretch of no length would divide by zero
                // and takes t = 0, its own point.
                const double t = l2 > 0 ? std::clamp(((z.ex - ax) * dx + (z.ey - ay) * dy) / l2, 0.0, 1.0) : 0.0;
                nearest = std::min(nearest, std::hypot(z.ex - (ax + t * dx), z.ey - (ay + t * dy)));
            }
            worst = std::max(worst, nearest);
        }
        return worst;
    }

    // The file is read anew on each call. A test that needs iterators must hold one result in a
    // variable, since begin() and end() of two calls belong to different vectors.
    std::vector<std::string> lines() { return readTextLines(file); }

    static std::string dump(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const auto& l : lines)
            all += l + "\n";
        return all;
    }

    // Whole lines are compared: "G40" does not count "G40G01 X20.0", and a line that begins with a
    // space must be given with it.
    static long count(const std::vector<std::string>& lines, const std::string& s)
    {
        return std::count(lines.begin(), lines.end(), s);
    }

    // The single line OLD plays the earlier program. Call this before the write that is to fail;
    // if lines() still gives OLD afterwards, the failure left the file alone.
    void keepPrevious()
    {
        platform::TextFile old(file, platform::TextFile::Mode::Write);
        old.writeLine("OLD");
        old.close();
    }

    std::string file;
    platform::RecordingResponder boxes;
};

// The gap from X10 to X20 makes two chains of one line each. Each must cancel its own
// compensation, hence two G40 in the program.
TEST_F(NcProgram, CompensatedChainOfOneFigureIsCancelledAfterIt)
{
    Path p;
    p.line(0, 0, 10, 0).line(20, 0, 30, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 1;
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    const auto first = std::find(l.begin(), l.end(), "G41D01G01 X10.0F50");
    ASSERT_NE(first, l.end());
    // Cancelled once the tool has left the depth: at depth the control
    // would move it sideways to cancel.
    EXPECT_EQ(*(first + 1), "G00 Z150.0");
    EXPECT_EQ(*(first + 2), "G40");
    EXPECT_EQ(count(l, "G40"), 2);
}

// Runs of figures too short to be written join the next move only while
// that move passes within 0.001 of every point of the run.
struct RunCase {
    // Also becomes the test's name, so it must be unique and hold letters and digits only.
    const char* name;
    Path path;
    // Cut moves at most; 0 for no limit.
    std::size_t moves;
};

Path fineCircle()
{
    // 1,256 chords of 0.0175 round a circle of radius 3.5.
    Path p;
    // The end angle of one chord and the start angle of the next come from the same expression, so
    // neighbouring chords meet in exactly the same point. Only the closing point, at the full
    // turn, differs from the first by rounding.
    const int n = 1256;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * 3.141592653589793 * k / n, b = 2.0 * 3.141592653589793 * (k + 1) / n;
        p.line(3.5 * std::cos(a), 3.5 * std::sin(a), 3.5 * std::cos(b), 3.5 * std::sin(b));
    }
    return p;
}

Path notch()
{
    // A half-round notch of radius 0.3 in chords of 0.015 between two lines.
    Path p;
    p.line(0, 0, 10, 0);
    // The angle runs from 180 degrees down to 0 and the sine is negated, so the notch leaves (10,
    // 0), reaches its bottom at (10.3, -0.3) and comes back to (10.6, 0). Both ends lie on the
    // line Y0: a join straight across would look right at the ends and miss the bottom by 0.3.
    const int n = 63;
    for (int k = 0; k < n; ++k) {
        const double a = 3.141592653589793 * (1.0 - static_cast<double>(k) / n);
        const double b = 3.141592653589793 * (1.0 - static_cast<double>(k + 1) / n);
        p.line(10.3 + 0.3 * std::cos(a), -0.3 * std::sin(a), 10.3 + 0.3 * std::cos(b), -0.3 * std::sin(b));
    }
    p.line(10.6, 0, 20, 0);
    return p;
}

Path straightRun()
{
    // A straight stretch drawn in 200 pieces of 0.01 joins into one move.
    Path p;
    p.line(0, 0, 5, 0);
    // The limit of 4 given for this path is compared with visited(), which also counts the move to
    // the start: (0, 0), (5, 0), (7, 0) and (7, 5). Pieces written one by one would go far beyond
    // it.
    for (int k = 0; k < 200; ++k)
        p.line(5 + 0.01 * k, 0, 5 + 0.01 * (k + 1), 0);
    p.line(7, 0, 7, 5);
    return p;
}

class ShortRuns : public NcProgram, public ::testing::WithParamInterface<RunCase> {};

// Cutting a word to three decimals shifts a point by less than 0.001 on each axis, so by less than
// 0.00142 along the slant; the 0.0015 allowed for it covers that. The program is written before
// the test may skip, so the writer is exercised even where no control can run the result.
TEST_P(ShortRuns, KeepThePathWithinATolerance)
{
    // A copy, because the parameter is const and write() takes a Path it may change.
    RunCase c = GetParam();
    SystemData sd = nctest::millingSettings();
    ASSERT_EQ(write(c.path, sd), 1);
    if (!rs274::available())
        GTEST_SKIP() << rs274::Missing;
    // 0.001 of the join and what cutting the words to three decimals adds.
    EXPECT_LE(farthestFromPath(c.path), 0.001 + 0.0015) << dump(lines());
    if (c.moves != 0) {
        EXPECT_LE(visited().size(), c.moves) << dump(lines());
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, ShortRuns,
                         ::testing::Values(RunCase{"FineCircle", fineCircle(), 0}, RunCase{"Notch", notch(), 0},
                                           RunCase{"StraightRun", straightRun(), 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NcProgram, IncrementalArcsAndLinesCloseWhereTheyStarted)
{
    // Lines and arcs taking turns round an off-grid circle: every word is
    // cut, none of it adds up, with R words and with I and J.
    for (int arcFormat : {1, 0}) {
        Path p;
        const double cx = 0.7777, cy = 0.3333, r = 13.3337;
        const int n = 60;
        // Each step of 6 degrees is a chord over the first 3 and an arc over the other 3, so k = 0
        // gives a line from 0 to 3 degrees and an arc from 3 to 6. The 60 steps close the circle.
        const double step = 360.0 / n, rad = 3.141592653589793 / 180.0;
        for (int k = 0; k < n; ++k) {
            const double a = k * step, b = a + step / 2.0;
            p.line(cx + r * std::cos(a * rad), cy + r * std::sin(a * rad), cx + r * std::cos(b * rad),
                   cy + r * std::sin(b * rad));
            p.arc(cx, cy, r, b, a + step);
        }
        SystemData sd = nctest::millingSettings();
        sd.NcSystemData.aCode8 = 1;
        sd.NcSystemData.arcFormat = static_cast<std::uint16_t>(arcFormat);
        // The messages of the first arc format must not be held against the second.
        boxes.clear();
        ASSERT_EQ(write(p, sd), 1);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
        // Skipping here would leave the test before the second arc format is written, so the skip
        // waits until after the loop.
        if (!rs274::available())
            continue;
        // The increments of the cut add up to the start again: the control
        // ends where it started.
        std::string program;
        for (const std::string& l : lines())
            program += l + "\n";
        const rs274::Run run = rs274::runAsControl(program);
        ASSERT_TRUE(run.taken) << run.error;
        ASSERT_FALSE(run.moves.empty());
        EXPECT_NEAR(run.moves.back().to.x, 0.0, 1e-9) << program;
        EXPECT_NEAR(run.moves.back().to.y, 0.0, 1e-9) << program;
    }
    if (!rs274::available())
        GTEST_SKIP() << rs274::Missing;
}

TEST_F(NcProgram, ASideChangePassesThroughG40OnALine)
{
    // Per-figure compensation with the user's own uncompensated lines: left
    // along the first line, right along the second; the figures between
    // carry the marks the offset run gives them.
    const unsigned left = 1 | 64, leftCut = 1, right = 1 | 2 | 64, rightCut = 1 | 2;
    Path p;
    p.line(0, -10, 0, 0, left).line(0, 0, 20, 0, leftCut).line(20, 0, 30, 10, right)
        .line(30, 10, 50, 10, rightCut).line(50, 10, 50, 20, right);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 13;
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    const auto g41 = std::find_if(l.begin(), l.end(), [](const std::string& b) { return b.find("G41") != std::string::npos; });
    const auto g42 = std::find_if(l.begin(), l.end(), [](const std::string& b) { return b.find("G42") != std::string::npos; });
    ASSERT_NE(g41, l.end()) << dump(l);
    ASSERT_NE(g42, l.end()) << dump(l);
    // The search stops at the G42, so the cancel at the end of the program cannot pass for the one
    // between the sides. Not found therefore means g42, not l.end().
    const auto g40 = std::find_if(g41, g42, [](const std::string& b) { return b.find("G40") != std::string::npos; });
    ASSERT_NE(g40, g42) << dump(l);
    // The side changes along the line from (20, 0) to (30, 10). Compensation is cancelled on the
    // way to its middle, (25, 5), and the other side is taken up on the way to its end. Only the
    // start of each block is compared, which leaves the words after it free.
    EXPECT_EQ(g40->rfind("G40G01 X25.0 Y5.0", 0), 0u) << dump(l);
    EXPECT_EQ(g42->rfind("G42D01G01 X30.0 Y10.0", 0), 0u) << dump(l);
}

// The same path as in the test before, except that an arc about (20, 10) joins (20, 0) to (30, 10)
// in place of the line. The refusal thus comes from the shape of the figure that changes sides,
// not from the marks or the end points.
TEST_F(NcProgram, ASideChangeOnAnArcIsRefused)
{
    const unsigned left = 1 | 64, leftCut = 1, right = 1 | 2 | 64, rightCut = 1 | 2;
    Path p;
    p.line(0, -10, 0, 0, left).line(0, 0, 20, 0, leftCut).arc(20, 10, 10, 270, 0, right)
        .line(30, 10, 50, 10, rightCut).line(50, 10, 50, 20, right);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 13;
    keepPrevious();
    EXPECT_EQ(write(p, sd), 0);
    EXPECT_EQ(lines(), std::vector<std::string>{"OLD"});
}

TEST_F(NcProgram, ChainByChainWritesEveryLevelOfAChainBeforeTheNext)
{
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10).line(50, 0, 60, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.zCount = 2;
    sd.NcSystemData.zPitch = 2.0;
    ASSERT_EQ(write(p, sd, 1, -1, 1 << 5), 1);
    std::vector<std::string> starts;
    const auto l = lines();
    // The bound keeps l[i + 4] inside the program when an N block stands near its end.
    for (std::size_t i = 0; i + 5 < l.size(); ++i)
        if (l[i].rfind("N", 0) == 0)
            starts.push_back(l[i] + l[i + 2] + l[i + 4]);
    // The first level lies one pitch of 2.0 above the final -5.0. N4 has no Y word because the cut
    // before it ended at (60, 0), so only X changes on the way back; N2 comes from (10, 10) and
    // needs both.
    EXPECT_EQ(starts, (std::vector<std::string>{"N1 X0.0 Y0.0G01 Z-3.0F200", "N2 X0.0 Y0.0G01 Z-5.0F200",
                                                 "N3 X50.0 Y0.0G01 Z-3.0F200", "N4 X50.0G01 Z-5.0F200"}));
}

// The single chain of the next test rises to Z150.0 twice; the second chain here adds the third
// rise.
TEST_F(NcProgram, NoRiseStillRisesAtEveryChainLevelByLevel)
{
    Path p;
    p.line(0, 0, 10, 0).line(50, 0, 60, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.retractMode = 3;
    ASSERT_EQ(write(p, sd), 1);
    EXPECT_EQ(count(lines(), "G00 Z150.0"), 3);
}

TEST_F(NcProgram, NoRiseChainByChainFeedsToDeeperLevels)
{
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.retractMode = 3;
    sd.NcSystemData.zCount = 2;
    ASSERT_EQ(write(p, sd, 1, -1, 1 << 5), 1);
    const auto l = lines();
    const auto n2 = std::find(l.begin(), l.end(), "N2");
    ASSERT_NE(n2, l.end());
    // Fed back to the start at the level just cut: no rise.
    EXPECT_EQ(*(n2 + 1), " X0.0 Y0.0") << dump(l);
    // Neither this line nor the one before has a G word, so both run under the G01 still in force
    // from the cut.
    EXPECT_EQ(*(n2 + 2), " Z-5.0F200");
    EXPECT_EQ(count(l, "G00 Z150.0"), 2);
}

TEST_F(NcProgram, RelativeHeightsFollowEachFigure)
{
    Path p;
    p.line(0, 0, 10, 0);
    // Slot 0 of figs is not a figure, so this is the line just added; its own height sets the
    // depth of the cut.
    p.figs[1].sz = -5.0;
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.heightMode = 1;
    sd.NcSystemData.approachHeight = 200.0;  // outside 0.001..99: 3.0
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    EXPECT_EQ(count(l, " Z-1.0"), 1);  // -5 + pitch 1 + 3
    EXPECT_EQ(count(l, "G01 Z-5.0F200"), 1);
}

// The three lines touch end to end, but only the second is asked for. Were its neighbours counted
// into the chain, it would be neither first nor last, and would not have the compensation both
// switched on and cancelled around it.
TEST_F(NcProgram, FiguresOutsideTheRangeDoNotJoinItsChains)
{
    Path p;
    p.line(-10, 0, 0, 0).line(0, 0, 10, 0).line(10, 0, 20, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 2;
    ASSERT_EQ(write(p, sd, 2, 2), 1);
    const auto l = lines();
    EXPECT_EQ(count(l, "N1"), 1);
    EXPECT_EQ(count(l, "G42D01G01 X10.0F50"), 1);
    EXPECT_EQ(count(l, "G40"), 1);
}

// A line of 0.01 is too short to be written on its own. The block number and the feed to depth
// belong to the start of the chain, so they must appear once even though its first figure gives no
// move.
TEST_F(NcProgram, ShortFirstFigureStillGetsTheChainStart)
{
    Path p;
    p.line(0, 0, 0.01, 0).line(0.01, 0, 10, 0);
    SystemData sd = nctest::millingSettings();
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    EXPECT_EQ(count(l, "N1"), 1);
    EXPECT_EQ(count(l, "G01 Z-5.0F200"), 1);
}

TEST_F(NcProgram, UserCompensationSwitchesOnAtTheLeadAndOffAfterIt)
{
    const unsigned right = 0x3;
    // Bit 1 marks a figure as compensated and bit 2 puts it on the right. The lead has the side
    // without the mark, so G42 comes with the move to its end, X0.0; the last line has no mark and
    // brings G40 with the move to X20.0.
    Path p;
    // The lead carries the side of the compensation it switches on.
    p.line(-10, 0, 0, 0, 0x2).line(0, 0, 10, 0, right).line(10, 0, 10, 10, right).line(10, 10, 20, 10);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 13;
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    EXPECT_EQ(count(l, "G42D01G01 X0.0F50"), 1) << dump(l);
    EXPECT_EQ(count(l, "G40G01 X20.0"), 1);
}

// The name selects the branch that builds the faulty path or settings, so a new case needs a
// branch of its own in the test below. The message need only be part of the text shown.
struct Refusal {
    const char* name;
    const char* message;
};

class NcRefusal : public NcProgram, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NcRefusal, KeepsThePreviousProgramAndAddsNoListRow)
{
    const std::string which = GetParam().name;
    Path p;
    SystemData sd = nctest::millingSettings();
    // In the cases with an arc it starts where the line before it ends, so the arc belongs to the
    // chain: the centre (10, 5) with radius 5 at 270 degrees gives (10, 0). Without that contact
    // the arc would start a chain of its own and test something else.
    if (which == "TinyArc") {
        p.line(0, 0, 10, 0).arc(10, 0.001, 0.001, 270, 90);
    } else if (which == "NegativeDepthCount") {
        p.line(0, 0, 10, 0);
        sd.NcSystemData.zCount = static_cast<std::uint16_t>(-1);
    } else if (which == "ArcAtCompensatedEnd") {
        p.line(0, 0, 10, 0).arc(10, 5, 5, 270, 90);
        sd.NcSystemData.compensationType = 1;
    } else if (which == "UncompensatedBetweenCompensated") {
        p.line(0, 0, 10, 0, 3).line(10, 0, 20, 0).line(20, 0, 30, 0, 3);
        sd.NcSystemData.compensationType = 13;
    } else if (which == "CancelOnArc") {
        p.line(0, 0, 10, 0, 3).line(10, 0, 20, 0, 3).arc(20, 5, 5, 270, 0);
        sd.NcSystemData.compensationType = 13;
    }
    keepPrevious();
    NCDATA w;
    FillNcWriter(w, sd, 0, 0);
    // The field in the settings is unsigned and turns -1 into 65535. The negative count is
    // therefore put into the writer itself, after it has been filled and before the program is
    // made.
    if (which == "NegativeDepthCount")
        w.m_ZCount = -1;
    EXPECT_EQ(w.MakeNcFile(file, p.table(), 1, p.last(), 0), 0);
    EXPECT_EQ(lines(), std::vector<std::string>{"OLD"});
    EXPECT_EQ(FileExists("millist.log"), 0);
    ASSERT_FALSE(boxes.shown().empty());
    // The last message is the one checked, so others may come before the reason for the refusal.
    EXPECT_NE(boxes.shown().back().text.find(GetParam().message), std::string::npos)
        << boxes.shown().back().text;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, NcRefusal,
    ::testing::Values(Refusal{"TinyArc", "微小円弧が存在するので"},
                      Refusal{"NegativeDepthCount", "Z　Pickに関する設定不良です"},
                      Refusal{"ArcAtCompensatedEnd", "ラインの終了で円弧要素による補正キャンセルが出来ない"},
                      Refusal{"UncompensatedBetweenCompensated", "User指定　補正キャンセル図形エラー"},
                      Refusal{"CancelOnArc", "円/円弧図形で補正キャンセルを実行しようとしています"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NcProgram, MissingFolderIsABadPath)
{
    Path p;
    p.line(0, 0, 10, 0);
    SystemData sd = nctest::millingSettings();
    NCDATA w;
    FillNcWriter(w, sd, 0, 0);
    const std::string bad = nctest::workFile("no/such/folder/x.nc");
    EXPECT_EQ(w.MakeNcFile(bad, p.table(), 1, 1, 0), 0);
    // One message only, and a different one from that of the full disk: it calls the path bad and
    // asks for the folder again.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "ERROR　パス不良!!\t書込フォルダを再指定してください\n\n" + bad +
                                         "\n\nＮＣデータは作成されませんでした");
}

TEST_F(NcProgram, AFullDiskKeepsThePreviousProgramAndSaysSo)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    file = disk.path("prog.nc");
    keepPrevious();
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10).line(10, 10, 0, 10).line(0, 10, 0, 0);
    SystemData sd = nctest::millingSettings();
    // The disk is filled only after OLD is on it; done earlier, there might be no room for the
    // program that has to survive.
    disk.fill();
    EXPECT_EQ(write(p, sd), 0) << disk.how();
    disk.release();
    EXPECT_EQ(lines(), std::vector<std::string>{"OLD"});
    EXPECT_EQ(FileExists("millist.log"), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "ERROR　!!\n\n" + file + "\n\nＮＣデータは作成されませんでした");
}

TEST_F(NcProgram, MillingListHasOneHeadAndOneRowPerProgram)
{
    Path p;
    p.line(0, 0, 10, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 13;
    NCDATA w;
    FillNcWriter(w, sd, 1.5, 2.0);
    w.SetDrawingPath("");
    ASSERT_EQ(w.MakeNcFile(file, p.table(), 1, 1, 0), 1);
    // A second writer, so the single head cannot be owed to something the first object remembers.
    // Both write the same program name, which gives two equal rows.
    NCDATA again;
    FillNcWriter(again, sd, 1.5, 2.0);
    ASSERT_EQ(again.MakeNcFile(file, p.table(), 1, 1, 0), 1);
    nckeep::keep(file, {});

    char date[FILEKIT_BUFFER_SIZE] = {};
    ed_GetTodayDateString(date);
    std::string today = date;
    // Trailing blanks are cut from the date before it is compared. If there were nothing but
    // blanks, npos + 1 wraps to 0 and the whole text is erased.
    today.erase(today.find_last_not_of(' ') + 1);
    const std::string folder = QDir::currentPath().toStdString() + "/";
    const std::string row = "prog.nc\t\t 10.000\t0.000\tUSER\t-5.000\t1 \t5.00\t1 \t1.00\t輪郭";
    EXPECT_EQ(readTextLines("millist.log"),
              (std::vector<std::string>{"qelCAD  輪郭ＮＣデータ工具リスト", "",
                                        "\t開始点\tX 1.500  Y 2.000  Z 150.000\t\t\t\t\t作成者", "",
                                        "\tqe2", "",
                                        "\tDIR\t" + folder + "\t\t\t\tABS\t作成日\t" + today, "", "", "",
                                        "ファイル名\t\t工具径\t残量\t補正\t深さ\t輪郭\tピッチ\tZﾋﾟｯｸ\tピッチ\tMODE",
                                        row, "", row, ""}));
    nckeep::keepText("millist.log");
}

TEST_F(NcProgram, NumbersIgnoreADecimalCommaLocale)
{
    Path p;
    p.line(0, 0, 10.5, 0);
    SystemData sd = nctest::millingSettings();
    int result = 0;
    {
        // The comma locale lasts for this block only, so the checks below run under the usual one.
        // The result is declared outside to outlive it. A number written by the locale would give
        // X10,5 and fail the count.
        CommaLocale comma;
        if (!comma.active())
            GTEST_SKIP() << "no locale with a decimal comma can be made here";
        result = write(p, sd);
    }
    ASSERT_EQ(result, 1);
    EXPECT_EQ(count(lines(), " X10.5F50"), 1);
    EXPECT_EQ(count(lines(), "(CUTTER  R = 5.000  L = 0.00)"), 1);
}

} // namespace
