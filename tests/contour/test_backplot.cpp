// The NC back-plot: the projection, the block interpreter with its words,
// units, arcs and drilling cycles, the plot loop with its stop words and
// pacing, and a whole program whose plotted segments follow its moves.
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "contour/NcPlot.h"
#include "contour/Projection3D.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/drawcontext.h"
#include "platform/textfile.h"
#include "rs274_moves.h"

namespace {

// Shortest distance from (x, y) to a line or a counter-clockwise arc.
double distanceToFigure(const ZUKEI& z, double x, double y)
{
    if (z.type == FigureKind::Line) {
        const double dx = z.ex - z.sx, dy = z.ey - z.sy;
        double t = ((x - z.sx) * dx + (y - z.sy) * dy) / (dx * dx + dy * dy);
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(x - (z.sx + t * dx), y - (z.sy + t * dy));
    }
    double a = std::atan2(y - z.sy, x - z.sx) * 180.0 / M_PI;
    while (a < z.sa)
        a += 360.0;
    if (a <= z.ea)
        return std::fabs(std::hypot(x - z.sx, y - z.sy) - std::fabs(z.r));
    double sx, sy, ex, ey;
    gs_GetPosSpEpGeo(&z, &sx, &sy, &ex, &ey);
    return std::min(std::hypot(x - sx, y - sy), std::hypot(x - ex, y - ey));
}

struct Segment {
    double x1, y1, z1, x2, y2, z2;
    COLORREF colour;
    int style;
};

// A projection that records what it draws, in world coordinates.
class RecordingProjection : public Projection3D {
public:
    explicit RecordingProjection(platform::DrawContext* dc, double a1 = 30.0, double a2 = 45.0,
                                 double a3 = 0.0)
        : Projection3D(dc, a1, a2, a3, 0x00FF00, 0xFFFF37, 0x40FF00, 2000, 300)
    {
    }
    std::vector<Segment> segments;
    std::vector<Segment> marks;

protected:
    void DrawLine3D(double x1, double y1, double z1, double x2, double y2, double z2) override
    {
        const platform::Pen pen = m_dc->pen();
        segments.push_back({x1, y1, z1, x2, y2, z2, pen.color, pen.style});
        Projection3D::DrawLine3D(x1, y1, z1, x2, y2, z2);
    }
    void DrawMarkCircle(double x, double y, double z, double r) override
    {
        marks.push_back({x, y, z, r, 0.0, 0.0, 0, 0});
    }
};

class BackPlot : public ::testing::Test {
protected:
    BackPlot() : image(400, 300, QImage::Format_RGB32), dc(image) { image.fill(Qt::black); }

    // Runs the blocks from (0, 0, 0) in absolute mode.
    void run(std::initializer_list<const char*> blocks)
    {
        plot.ExecuteBlock("G90G00X0.Y0.Z0.");
        plot.segments.clear();
        for (const char* b : blocks)
            plot.ExecuteBlock(b);
    }

    QImage image;
    platform::DrawContext dc;
    RecordingProjection plot{&dc};
};

struct ViewCase {
    const char* name;
    double a1, a2, a3;
    double x, y, z;
    double px, py;
};

class Projection : public ::testing::TestWithParam<ViewCase> {};

TEST_P(Projection, GivesTheNamedView)
{
    const ViewCase& c = GetParam();
    QImage image(10, 10, QImage::Format_RGB32);
    platform::DrawContext dc(image);
    Projection3D p(&dc, c.a1, c.a2, c.a3, 0, 0, 0, 2000, 300);
    double px = 0.0, py = 0.0;
    EXPECT_EQ(p.Project(c.x, c.y, c.z, &px, &py), 0);
    EXPECT_NEAR(px, c.px, 1e-9);
    EXPECT_NEAR(py, c.py, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Views, Projection,
    ::testing::Values(ViewCase{"PlanViewZ", 90, 0, 0, 3, 4, 5, 3, 4},
                      ViewCase{"AlongY", 0, 0, 0, 3, 4, 5, 3, 5},
                      ViewCase{"AlongX", 0, 90, 0, 3, 4, 5, 4, 5},
                      ViewCase{"TurnedPlanView", 90, 0, 90, 1, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackPlot, ABlockWithoutAPointIsInThousandths)
{
    run({"G01X1000Y2000F100"});
    EXPECT_DOUBLE_EQ(plot.X, 1.0);
    EXPECT_DOUBLE_EQ(plot.Y, 2.0);
    run({"G01X1000.Y2000"});
    EXPECT_DOUBLE_EQ(plot.X, 1000.0);
    EXPECT_DOUBLE_EQ(plot.Y, 2000.0);
}

TEST_F(BackPlot, IncrementalMovesAddToThePreviousPosition)
{
    run({"G91G01X10.Y5.Z-1.F100", "X10.Y5.Z-1."});
    EXPECT_DOUBLE_EQ(plot.X, 20.0);
    EXPECT_DOUBLE_EQ(plot.Y, 10.0);
    EXPECT_DOUBLE_EQ(plot.Z, -2.0);
}

TEST_F(BackPlot, ClockwiseArcByCentreDrawsTheUpperHalf)
{
    run({"G02X10.Y0I5.J0F100"});
    ASSERT_GT(plot.segments.size(), 10u);
    double highest = -1e9;
    for (const Segment& s : plot.segments) {
        EXPECT_NEAR(std::hypot(s.x2 - 5.0, s.y2), 5.0, 1e-9);
        highest = std::max(highest, s.y2);
    }
    EXPECT_NEAR(highest, 5.0, 0.01);
    // Counter-clockwise from the end point: from (10, 0) over (5, 5) to (0, 0).
    EXPECT_NEAR(plot.segments.front().x1, 10.0, 1e-9);
    EXPECT_NEAR(plot.segments.back().x2, 0.0, 1e-9);
}

TEST_F(BackPlot, CounterClockwiseArcDrawsTheLowerHalf)
{
    run({"G03X10.Y0I5.J0F100"});
    double lowest = 1e9;
    for (const Segment& s : plot.segments)
        lowest = std::min(lowest, s.y2);
    EXPECT_NEAR(lowest, -5.0, 0.01);
}

TEST_F(BackPlot, ArcByRadiusFindsItsCentre)
{
    run({"G03X10.Y0R5.F100"});
    for (const Segment& s : plot.segments)
        EXPECT_NEAR(std::hypot(s.x2 - 5.0, s.y2), 5.0, 1e-6);
}

// An arc block that names neither a centre nor a radius, and one whose
// radius cannot reach both ends, are refused by a control: nothing is
// drawn for them, beside the same blocks with a centre or a radius that
// reaches, which are drawn through both ends.
TEST_F(BackPlot, ArcsAControlRefusesAreNotDrawn)
{
    const struct {
        const char* block;
        bool drawn;
        double x;  // where the tool is afterwards
    } cases[] = {
        {.block = "G3 X60.", .drawn = false, .x = 60.0},
        {.block = "G3 X60. I5.", .drawn = true, .x = 60.0},
        {.block = "G2 X51. Y50. R0.4", .drawn = false, .x = 51.0},
        {.block = "G2 X51. Y50. R0.6", .drawn = true, .x = 51.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        if (rs274::available()) {
            std::vector<rs274::Move> moves;
            std::string refusal;
            EXPECT_EQ(rs274::run(std::string("G21 G90 G17\nG0 X50. Y50. Z0.\nG1 Z-1. F100.\n") + c.block +
                                     "\nM30\n",
                                 moves, refusal),
                      c.drawn)
                << "the control's verdict: " << refusal;
        }
        run({"G01X50.Y50.F100"});
        plot.segments.clear();
        plot.ExecuteBlock(c.block);
        EXPECT_EQ(!plot.segments.empty(), c.drawn);
        EXPECT_DOUBLE_EQ(plot.X, c.x);
        if (c.drawn) {
            const auto reaches = [&](double x, double y) {
                return std::any_of(plot.segments.begin(), plot.segments.end(), [&](const Segment& g) {
                    return std::hypot(g.x1 - x, g.y1 - y) < 1e-6 || std::hypot(g.x2 - x, g.y2 - y) < 1e-6;
                });
            };
            EXPECT_TRUE(reaches(50.0, 50.0));
            EXPECT_TRUE(reaches(c.x, 50.0));
        }
    }
    if (!rs274::available())
        GTEST_SKIP() << "the drawing is checked; the control's verdict is not: rs274 (linuxcnc-uspace) is not installed";
}

TEST_F(BackPlot, AnArcEndingWhereItStartsIsAFullCircle)
{
    run({"G01X10.Y0F100", "G02X10.Y0I-5.J0"});
    double minX = 1e9, maxX = -1e9;
    for (const Segment& s : plot.segments) {
        minX = std::min(minX, s.x2);
        maxX = std::max(maxX, s.x2);
    }
    EXPECT_NEAR(minX, 0.0, 0.1);
    EXPECT_NEAR(maxX, 10.0, 0.1);
}

TEST_F(BackPlot, DrillCycleDrawsTheHoleAtItsPosition)
{
    run({"G81Z-5.R2.F100", "X10.Y10."});
    ASSERT_EQ(plot.marks.size(), 1u);
    EXPECT_DOUBLE_EQ(plot.marks[0].x1, 10.0);
    EXPECT_DOUBLE_EQ(plot.marks[0].z1, 2.0);
    // From below the R level the tool rises to it, runs over there and
    // drills.
    ASSERT_EQ(plot.segments.size(), 4u);
    const Segment& hole = plot.segments.back();
    EXPECT_EQ(hole.colour, 0xFFFF00u);
    EXPECT_DOUBLE_EQ(hole.x1, 10.0);
    EXPECT_DOUBLE_EQ(hole.y1, 10.0);
    EXPECT_DOUBLE_EQ(hole.z1, 2.0);
    EXPECT_DOUBLE_EQ(hole.z2, -5.0);
    EXPECT_DOUBLE_EQ(plot.segments[0].z2, 2.0);
    EXPECT_DOUBLE_EQ(plot.segments[1].z1, 2.0);
    EXPECT_DOUBLE_EQ(plot.segments[1].x2, 10.0);
    // The positioning runs dotted.
    EXPECT_EQ(plot.segments[0].style, 2);
    EXPECT_EQ(plot.segments[1].style, 2);
}

TEST_F(BackPlot, PensFollowMotionAndFeed)
{
    run({"G00X5.", "G01X10.F100", "X20.F500", "X30.F8000"});
    ASSERT_EQ(plot.segments.size(), 4u);
    EXPECT_EQ(plot.segments[0].style, 2);
    EXPECT_EQ(plot.segments[0].colour, 0x00FF00u);
    EXPECT_EQ(plot.segments[1].colour, 0x40FF00u);  // at or below the threshold
    EXPECT_EQ(plot.segments[2].colour, 0xFFFF37u);
    EXPECT_EQ(plot.segments[3].style, 2);           // too fast to be cutting
}

// The axis words of a dwell in its X form, of offset settings and of the
// coordinate systems set here move nothing and leave the position, as the
// import reads them; the same words in a feed block are its move.
TEST_F(BackPlot, AxisWordsOfSettingsAreNoMoves)
{
    const struct {
        const char* block;
        bool moves;
        double x, z;  // where the tool is afterwards
    } cases[] = {
        {.block = "G04 X2.5", .moves = false, .x = 5.0, .z = -1.0},
        {.block = "G4X2.5", .moves = false, .x = 5.0, .z = -1.0},
        {.block = "G10 L2 P2 X50. Y60. Z0.", .moves = false, .x = 5.0, .z = -1.0},
        {.block = "G52 X10.", .moves = false, .x = 5.0, .z = -1.0},
        {.block = "G92 X0 Y0", .moves = false, .x = 5.0, .z = -1.0},
        {.block = "G01 X2.5", .moves = true, .x = 2.5, .z = -1.0},
        {.block = "G01 X2.5 Z0.", .moves = true, .x = 2.5, .z = 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        run({"G01X5.Y5.Z-1.F100"});
        plot.segments.clear();
        plot.ExecuteBlock(c.block);
        const bool moved = std::any_of(plot.segments.begin(), plot.segments.end(), [](const Segment& g) {
            return g.x1 != g.x2 || g.y1 != g.y2 || g.z1 != g.z2;
        });
        EXPECT_EQ(moved, c.moves);
        EXPECT_DOUBLE_EQ(plot.X, c.x);
        EXPECT_DOUBLE_EQ(plot.Y, 5.0);
        EXPECT_DOUBLE_EQ(plot.Z, c.z);
        EXPECT_EQ(plot.MotionCode, 1);
    }
}

TEST_F(BackPlot, SkippedBlocksAndCodesThatAreNoMotion)
{
    run({"G01X5.F100"});
    EXPECT_EQ(plot.ExecuteBlock("G00"), 0);
    EXPECT_EQ(plot.MotionCode, 1);
    EXPECT_EQ(plot.ExecuteBlock("(G00X99.)"), 0);
    EXPECT_DOUBLE_EQ(plot.X, 5.0);
    EXPECT_EQ(plot.ExecuteBlock(""), 0);
    // A plane or unit code names no motion.
    EXPECT_EQ(plot.ExecuteBlock("G17G21"), 1);
    EXPECT_EQ(plot.MotionCode, 1);
    plot.ExecuteBlock("N20G43Z50.T3");
    EXPECT_DOUBLE_EQ(plot.InitialLevel, 50.0);
    EXPECT_EQ(plot.MotionCode, 0);
    EXPECT_EQ(plot.SequenceNumber, 20);
    EXPECT_EQ(plot.ToolNumber, 3);
}

// The plot loop on a program file.
class PlotLoop : public BackPlot {
protected:
    std::string write(const std::string& text)
    {
        const std::string path = "plot.nc";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    int plotFile(const std::string& text, NcPlotPacer& pacer)
    {
        platform::TextFile file(write(text), platform::TextFile::Mode::Read);
        return PlotNcProgram(plot, file, pacer, {});
    }
};

TEST_F(PlotLoop, StopsOnlyAtABlockThatIsExactlyAStopWord)
{
    NcPlotPacer pacer(0);
    EXPECT_EQ(plotFile("G01X1.F100\r\nN10M30\r\nX2.\r\nM30\r\nX3.\r\n", pacer), 4);
    EXPECT_DOUBLE_EQ(plot.X, 2.0);
    for (const char* stop : {"M02", "M00"}) {
        EXPECT_EQ(plotFile(std::string("X1.\r\n") + stop + "\r\nX5.\r\n", pacer), 2) << stop;
    }
    // "%" reads as "C": a tape end line is a block like any other.
    EXPECT_EQ(plotFile("%\r\nX7.\r\n", pacer), 2);
    EXPECT_DOUBLE_EQ(plot.X, 7.0);
}

TEST_F(PlotLoop, ReadsWordsAsAControlDoes)
{
    // Lower-case words, comments behind words (their letters are no
    // words), G20 inches from its block on and G21 back to millimetres.
    NcPlotPacer pacer(0);
    EXPECT_EQ(plotFile("g90 g01 x5. y0 f100 (FEED Y99)\r\nG01 (Z-50.) X10. ; X99.\r\nG20\r\n"
                       "G01 X1. Y1.\r\ng21 x30.\r\nG20 F10.\r\nm30 (end)\r\nX99.\r\n",
                       pacer),
              7);
    EXPECT_DOUBLE_EQ(plot.X, 30.0);
    EXPECT_DOUBLE_EQ(plot.Y, 25.4);
    EXPECT_DOUBLE_EQ(plot.Z, 0.0);
    EXPECT_EQ(plot.Feed, 254);  // ten inches a minute
    std::vector<std::array<double, 4>> moves;
    for (const Segment& g : plot.segments) {
        if (g.x1 != g.x2 || g.y1 != g.y2 || g.z1 != g.z2)
            moves.push_back({g.x1, g.y1, g.x2, g.y2});
    }
    const std::vector<std::array<double, 4>> want = {
        {0, 0, 5, 0}, {5, 0, 10, 0}, {10, 0, 25.4, 25.4}, {25.4, 25.4, 30, 25.4}};
    ASSERT_EQ(moves.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(moves[i][k], want[i][k], 1e-9) << i;
    }

    // An arc and a cycle level in inches.
    plot.Inches = 0;
    plotFile("G20 G00 X0. Y0.\r\nG02 X1. Y0. I0.5 J0.\r\nG43 Z2 H1\r\n", pacer);
    EXPECT_DOUBLE_EQ(plot.X, 25.4);
    EXPECT_DOUBLE_EQ(plot.InitialLevel, 50.8);
}

// A coordinate word that is no finite number stops the plot at its line,
// as a control refuses it there, and draws no move for it; the same block
// with a number beside it is drawn.
TEST_F(PlotLoop, AWordThatIsNoFiniteNumberStopsThePlotAtItsLine)
{
    const struct {
        const char* block;
        bool refused;
    } cases[] = {
        {.block = "G1Xinf", .refused = true},
        {.block = "G1 X-Infinity", .refused = true},
        {.block = "G1Xnan", .refused = true},
        {.block = "G1 X20. Ynan", .refused = true},
        {.block = "G2 X20. Y10. Rinf", .refused = true},
        {.block = "G1X0.", .refused = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        const std::string program = std::string("G01X10.Y10.F100\n") + c.block + "\nG1X20.Y10.\nM30\n";
        if (rs274::available()) {
            std::vector<rs274::Move> moves;
            std::string refusal;
            EXPECT_EQ(rs274::run(program, moves, refusal), !c.refused) << "the control's verdict: " << refusal;
        }
        plot.ExecuteBlock("G90G00X0.Y0.Z0.");
        plot.segments.clear();
        NcPlotPacer pacer(0);
        platform::TextFile file(write(program), platform::TextFile::Mode::Read);
        NcPlotRefusal refusal;
        PlotNcProgram(plot, file, pacer, {}, &refusal);
        EXPECT_EQ(refusal.line, c.refused ? 2u : 0u);
        EXPECT_EQ(refusal.text, c.refused ? c.block : "");
        // Drawn: the first move, and without a refusal the move to X0 and
        // the next one.
        const auto drawn = std::count_if(plot.segments.begin(), plot.segments.end(), [](const Segment& g) {
            return g.x1 != g.x2 || g.y1 != g.y2 || g.z1 != g.z2;
        });
        EXPECT_EQ(drawn, c.refused ? 1 : 3);
        EXPECT_DOUBLE_EQ(plot.X, c.refused ? 10.0 : 20.0);
    }
}

TEST_F(PlotLoop, APlaneOrUnitWordBeforeTheMotionLeavesItRead)
{
    // "G20 G2" is an arc and "G17 G1" a feed, not the rapid before them.
    const struct {
        const char* block;
        int motion;
    } cases[] = {{"G20 G2 X1. Y0. I0.5 J0.", 2}, {"G21 G3 X10. Y0. I5. J0.", 3},
                 {"G21 G2 X10. Y0. I5. J0.", 2}, {"G17 G1 X5.", 1}, {"G18G1X5.", 1}};
    for (const auto& c : cases) {
        NcPlotPacer pacer(0);
        plot.Inches = 0;
        plotFile(std::string("G00 X0. Y0.\r\n") + c.block + "\r\n", pacer);
        EXPECT_EQ(plot.MotionCode, c.motion) << c.block;
    }
}

TEST_F(PlotLoop, TheLeftKeySlowsEverySixteenBlocksUpToNine)
{
    NcPlotPacer pacer(7);
    std::vector<int> shown;
    pacer.show = [&](int level) { shown.push_back(level); };
    pacer.KeyDown(true);
    std::string program;
    for (int i = 0; i < 64; ++i)
        program += "X1.\r\n";
    plotFile(program, pacer);
    EXPECT_EQ(shown, (std::vector<int>{8, 9, 9, 9}));
    // A press latched between polls counts once, even when released again.
    pacer.KeyUp(true);
    pacer.KeyDown(false);
    pacer.KeyUp(false);
    pacer.Poll();
    pacer.Poll();
    EXPECT_EQ(shown.back(), 8);
    EXPECT_EQ(pacer.Level(), 8);
}

TEST(NcPlotInputGuard, SwallowsInputButLatchesTheArrowKeys)
{
    NcPlotPacer pacer(3);
    QLineEdit target;
    {
        NcPlotInputGuard guard(pacer);
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&target, &left);
        QCoreApplication::sendEvent(&target, &letter);
        EXPECT_TRUE(target.text().isEmpty());
    }
    pacer.Poll();
    EXPECT_EQ(pacer.Level(), 4);
    // Without the guard the field takes keys again.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&target, &letter);
    EXPECT_EQ(target.text().toStdString(), "a");
}

// A hand-written milling program of a 40 x 20 rectangle with rounded
// corners: every plotted segment lies on the move it was drawn for, and the
// moves' end points are where the segments end.
TEST_F(PlotLoop, AMillingProgramPlotsItsOwnPath)
{
    const char* program =
        "%\r\nO1000\r\n(CONTOUR)\r\nG90G00X0.Y0.Z50.\r\nG43Z50.H1\r\nG00X5.Y0.\r\n"
        "G01Z-2.F200\r\nG01X35.F400\r\nG03X40.Y5.R5.\r\nG01Y15.\r\nG03X35.Y20.I-5.J0\r\n"
        "G01X5.\r\nG03X0.Y15.R5.\r\nG01Y5.\r\nG03X5.Y0.I5.J0\r\nG00Z50.\r\nM30\r\n";
    struct Move {
        bool arc;
        double x, y, cx, cy;
    };
    const std::vector<Move> cutting = {
        {false, 35, 0, 0, 0},  {true, 40, 5, 35, 5},  {false, 40, 15, 0, 0},
        {true, 35, 20, 35, 15}, {false, 5, 20, 0, 0}, {true, 0, 15, 5, 15},
        {false, 0, 5, 0, 0},   {true, 5, 0, 5, 5},
    };
    NcPlotPacer pacer(0);
    plotFile(program, pacer);
    // Keep the cutting segments at the depth.
    std::vector<Segment> cut;
    for (const Segment& s : plot.segments)
        if (s.z1 == -2.0 && s.z2 == -2.0)
            cut.push_back(s);
    ASSERT_FALSE(cut.empty());
    double px = 5.0, py = 0.0;
    std::size_t i = 0;
    for (const Move& m : cutting) {
        // The segments of this move: they end where the move ends.
        bool ended = false;
        while (i < cut.size() && !ended) {
            const Segment& s = cut[i++];
            if (m.arc) {
                EXPECT_NEAR(std::hypot(s.x1 - m.cx, s.y1 - m.cy), 5.0, 1e-6);
                EXPECT_NEAR(std::hypot(s.x2 - m.cx, s.y2 - m.cy), 5.0, 1e-6);
            } else {
                EXPECT_NEAR(s.x1, px, 1e-9);
                EXPECT_NEAR(s.y1, py, 1e-9);
            }
            ended = std::fabs(s.x2 - m.x) < 1e-3 && std::fabs(s.y2 - m.y) < 1e-3;
        }
        EXPECT_TRUE(ended) << "move to " << m.x << ", " << m.y;
        px = m.x;
        py = m.y;
    }
    EXPECT_EQ(i, cut.size());
    EXPECT_DOUBLE_EQ(plot.Z, 50.0);
}

// A program written by the contour NC output from a path of lines and arcs
// (two depth levels): every cutting segment of the plot lies on the path,
// and the plot passes every end point of the path at each depth.
TEST_F(PlotLoop, AProgramOfTheContourNcOutputPlotsItsPath)
{
    nctest::Path path;
    path.line(0, 0, 40, 0)
        .arc(40, 10, 10, 270, 360)
        .line(50, 10, 50, 30)
        .arc(40, 30, 10, 0, 90)
        .line(40, 40, 0, 40)
        .line(0, 40, 0, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.zCount = 2;
    sd.NcSystemData.zPitch = 2.0;
    const std::string file = nctest::workFile("contour.nc");
    NCDATA writer;
    FillNcWriter(writer, sd, 0.0, 0.0);
    ASSERT_EQ(writer.MakeNcFile(file, path.table(), 1, path.last(), 0), 1);
    nckeep::keep(file, {});

    NcPlotPacer pacer(0);
    platform::TextFile program(file, platform::TextFile::Mode::Read);
    plot.ExecuteBlock("G90G00X0Y0Z200.0");
    plot.segments.clear();
    PlotNcProgram(plot, program, pacer, {});

    const auto onPath = [&](double x, double y) {
        double best = 1e9;
        for (int i = 1; i <= path.last(); ++i)
            best = std::min(best, distanceToFigure(path.figs[i], x, y));
        return best;
    };
    std::map<double, std::vector<const Segment*>> byDepth;
    for (const Segment& seg : plot.segments) {
        // Cutting moves run in a solid pen at one height.
        if (seg.style != 0 || seg.z1 != seg.z2)
            continue;
        EXPECT_LT(onPath(seg.x1, seg.y1), 2e-3) << seg.x1 << ", " << seg.y1;
        EXPECT_LT(onPath(seg.x2, seg.y2), 2e-3) << seg.x2 << ", " << seg.y2;
        byDepth[seg.z1].push_back(&seg);
    }
    ASSERT_EQ(byDepth.size(), 2u);
    for (const auto& [depth, segs] : byDepth) {
        for (int i = 1; i <= path.last(); ++i) {
            double ex, ey, sx, sy;
            gs_GetPosSpEpGeo(&path.figs[i], &sx, &sy, &ex, &ey);
            const bool reached = std::any_of(segs.begin(), segs.end(), [&](const Segment* s) {
                return std::hypot(s->x2 - ex, s->y2 - ey) < 2e-3;
            });
            EXPECT_TRUE(reached) << "figure " << i << " at depth " << depth;
        }
    }
}

// Back-plots held to what a control (LinuxCNC's rs274) makes of the same
// hand-written program: every piece drawn lies on a move of its kind (a
// dotted piece on a rapid, a solid one on a cutting move), and every move
// of the control lies on the pieces drawn. Arcs are drawn as chords
// within 0.1 mm.
class PlotAgainstAControl : public PlotLoop {
protected:
    static constexpr double Exact = 1e-3;
    static constexpr double Chord = 0.1 + 1e-3;

    static double pointSegment(const rs274::Point& p, const rs274::Point& a, const rs274::Point& b)
    {
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const double l2 = dx * dx + dy * dy + dz * dz;
        const double t =
            l2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / l2, 0.0, 1.0) : 0.0;
        return std::sqrt(std::pow(p.x - a.x - t * dx, 2) + std::pow(p.y - a.y - t * dy, 2) +
                         std::pow(p.z - a.z - t * dz, 2));
    }
    static double turnOf(double a) { return std::fmod(std::fmod(a, 2 * M_PI) + 2 * M_PI, 2 * M_PI); }
    // The angle an arc of the XY plane sweeps from its start, signed.
    static double sweepOf(const rs274::Move& m)
    {
        const double a0 = std::atan2(m.from.y - m.cy, m.from.x - m.cx);
        const double a1 = std::atan2(m.to.y - m.cy, m.to.x - m.cx);
        double sweep = m.turn > 0 ? turnOf(a1 - a0) : -turnOf(a0 - a1);
        if (std::fabs(sweep) < 1e-9)
            sweep = m.turn > 0 ? 2 * M_PI : -2 * M_PI;
        return sweep;
    }
    static double distance(const rs274::Point& p, const rs274::Move& m)
    {
        if (m.kind != rs274::Move::Kind::Arc)
            return pointSegment(p, m.from, m.to);
        const double r = std::hypot(m.from.x - m.cx, m.from.y - m.cy);
        const double a0 = std::atan2(m.from.y - m.cy, m.from.x - m.cx);
        const double sweep = sweepOf(m);
        const double a = std::atan2(p.y - m.cy, p.x - m.cx);
        const double along = sweep > 0 ? turnOf(a - a0) : turnOf(a0 - a);
        // A helix climbs evenly along its sweep.
        const double z = m.from.z + (m.to.z - m.from.z) * along / std::fabs(sweep);
        // A whole turn passes its start angle twice: the ends count too.
        const double ends = std::min(pointSegment(p, m.from, m.from), pointSegment(p, m.to, m.to));
        if (along <= std::fabs(sweep))
            return std::min(ends, std::hypot(std::hypot(p.x - m.cx, p.y - m.cy) - r, p.z - z));
        return ends;
    }
    static std::vector<rs274::Point> pointsOf(const rs274::Move& m)
    {
        std::vector<rs274::Point> points;
        if (m.kind != rs274::Move::Kind::Arc) {
            for (int k = 0; k <= 8; ++k)
                points.push_back({m.from.x + (m.to.x - m.from.x) * k / 8, m.from.y + (m.to.y - m.from.y) * k / 8,
                                  m.from.z + (m.to.z - m.from.z) * k / 8});
            return points;
        }
        const double r = std::hypot(m.from.x - m.cx, m.from.y - m.cy);
        const double a0 = std::atan2(m.from.y - m.cy, m.from.x - m.cx);
        const double sweep = sweepOf(m);
        for (int k = 0; k <= 64; ++k)
            points.push_back({m.cx + r * std::cos(a0 + sweep * k / 64), m.cy + r * std::sin(a0 + sweep * k / 64),
                              m.from.z + (m.to.z - m.from.z) * k / 64});
        return points;
    }

    // Plots program from (0, 0, 0), where the control starts, and holds
    // the picture to the control's moves.
    void expectTheControlsPath(const std::string& program)
    {
        if (!rs274::available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
        std::vector<rs274::Move> moves;
        std::string refusal;
        ASSERT_TRUE(rs274::run(program, moves, refusal)) << refusal;
        ASSERT_FALSE(moves.empty());

        plot.ExecuteBlock("G90G00X0.Y0.Z0.");
        plot.segments.clear();
        NcPlotPacer pacer(0);
        plotFile(program, pacer);

        // A wrong picture is told by its first few faults.
        int faults = 0;
        int pieces = 0;
        for (const Segment& g : plot.segments) {
            const rs274::Point a{g.x1, g.y1, g.z1}, b{g.x2, g.y2, g.z2};
            if (pointSegment(a, b, b) == 0.0)
                continue;  // a piece of no length draws nothing
            ++pieces;
            const bool rapid = g.style == 2;
            for (int k = 0; k <= 4; ++k) {
                const rs274::Point p{a.x + (b.x - a.x) * k / 4, a.y + (b.y - a.y) * k / 4, a.z + (b.z - a.z) * k / 4};
                const bool on = std::any_of(moves.begin(), moves.end(), [&](const rs274::Move& m) {
                    const bool same = rapid == (m.kind == rs274::Move::Kind::Traverse);
                    return same && distance(p, m) <= (m.kind == rs274::Move::Kind::Arc ? Chord : Exact);
                });
                if (!on && ++faults > 5)
                    return;
                EXPECT_TRUE(on) << (rapid ? "rapid" : "cutting") << " piece (" << a.x << ", " << a.y << ", "
                                << a.z << ") - (" << b.x << ", " << b.y << ", " << b.z << ") at " << p.x << ", "
                                << p.y << ", " << p.z << " is no move of the control";
            }
        }
        EXPECT_GT(pieces, 0);
        for (const rs274::Move& m : moves) {
            const double tolerance = m.kind == rs274::Move::Kind::Arc ? Chord : Exact;
            for (const rs274::Point& p : pointsOf(m)) {
                const bool drawn = std::any_of(plot.segments.begin(), plot.segments.end(), [&](const Segment& g) {
                    return pointSegment(p, {g.x1, g.y1, g.z1}, {g.x2, g.y2, g.z2}) <= tolerance;
                });
                if (!drawn && ++faults > 5)
                    return;
                EXPECT_TRUE(drawn) << "the control's move to (" << m.to.x << ", " << m.to.y << ", " << m.to.z
                                   << ") is not drawn at " << p.x << ", " << p.y << ", " << p.z;
            }
        }
    }
};

// G0 in one digit after an arc is a rapid, and lower-case blocks are drawn.
TEST_F(PlotAgainstAControl, AProgramInOneDigitAndLowerCaseWords)
{
    expectTheControlsPath("G21 G90 G17\r\ng0 x0 y0 z5.\r\ng1 z-1. f100\r\ng1 x30.\r\nG2 X40. Y10. I0. J10.\r\n"
                          "G0 X60. Y40.\r\ng0 z5.\r\ng0 x70. y40.\r\ng1 z-2. f50\r\ng3 x80. y50. r10.\r\n"
                          "g0 z5.\r\nm30\r\n");
}

// Canned cycles in the form posts write them: the tool length block goes
// to its Z, each cycle block drills to its own Z, the travel runs at the
// R level after G99 and at the level the series started at after G98,
// and G85 and G89 are drawn like the other cycles.
TEST_F(PlotAgainstAControl, CannedCyclesInTheFormPostsWrite)
{
    expectTheControlsPath("%\r\n(POST STYLE DRILLING)\r\nG90 G17 G21 G40 G80\r\nT1 M06\r\n"
                          "G0 G54 X10. Y10. S1000 M3\r\nG43 H1 Z25.\r\n"
                          "G99 G83 X10. Y10. Z-15. R2. Q3. F100.\r\nX30.\r\nG80\r\n"
                          "G98 G85 X50. Y10. Z-10. R2. F80.\r\nX70.\r\nG89 X90. Y10. Z-8. R2. P0.5 F60.\r\n"
                          "G80\r\nG0 Z25.\r\nM30\r\n%\r\n");
}

// A main program that calls a square of the same file, then calls it
// twice more at another place, is drawn through the square each time
// before its M30 ends the plot.
TEST_F(PlotAgainstAControl, SubProgramsOfTheFileRunAsTheControlRunsThem)
{
    expectTheControlsPath("%\r\nO1000 (MAIN)\r\nG21 G90 G17\r\nG0 X10. Y10. Z5.\r\nG1 Z-1. F100.\r\n"
                          "M98 P2000\r\nG0 Z5.\r\nX50. Y10.\r\nG1 Z-1.\r\nM98 P2000 L2\r\nG0 Z5.\r\nM30\r\n"
                          "O2000 (SQUARE)\r\nG91 G1 X10.\r\nY10.\r\nX-10.\r\nY-10.\r\nG90\r\nM99\r\n%\r\n");
}

// Helical arcs, by radius and by centre, either way round, go down or up
// their Z as they turn, beside an arc in one plane.
TEST_F(PlotAgainstAControl, AHelixIsDrawnDownItsZ)
{
    expectTheControlsPath("G21 G90 G17\r\nG0 X0. Y30. Z5.\r\nG1 Z-6. F100.\r\nG03 X-20. Y30. Z-3. R10.\r\n"
                          "G02 X0. Y30. Z-8. I10. J0.\r\nG02 X20. Y30. R10.\r\nG03 X20. Y30. Z-10. I-5. J0.\r\n"
                          "G0 Z5.\r\nM30\r\n");
}

// A dwell, offset settings, a coordinate system set where the tool
// stands and a cycle cancelled in the block of a rapid lie between the
// moves: none of them moves the tool, and the rapid is one.
TEST_F(PlotAgainstAControl, WordsThatAreNoMovesBetweenMoves)
{
    expectTheControlsPath("G21 G90 G17\r\nG0 X22. Y0. Z5.\r\nG1 Z-1. F100.\r\nG04 P2.5\r\n"
                          "G10 L2 P2 X50. Y60. Z0.\r\nG10 L20 P3 X30. Y30.\r\nG1 X30. Y10.\r\nG92 X0. Y0.\r\n"
                          "G1 X40. Y10.\r\nG0 Z5.\r\nG99 G81 X60. Y10. Z-3. R2. F100.\r\nG80 G00 X70. Y40.\r\n"
                          "X80.\r\nM30\r\n");
}

// In incremental mode R counts from where the series starts and Z from the
// R level of the same block.
TEST_F(PlotAgainstAControl, IncrementalCyclesCountZFromTheirRLevel)
{
    expectTheControlsPath("G90 G0 X10. Y10. Z25.\r\nG91 G99 G81 X10. Y0. Z-12. R-20. F100.\r\n"
                          "X10. Z-8.\r\nG98 G81 X10. Y5. Z-15. R-22.\r\nG90 G80\r\nG0 Z30.\r\nM30\r\n");
}

} // namespace
