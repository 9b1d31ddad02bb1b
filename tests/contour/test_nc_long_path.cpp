// Long contour paths of lines and arcs of every radius and sweep, with runs
// of short figures, texts between the moves, gaps between chains and
// compensation marked per figure, in every compensation and number format.
// Each program is kept under tests/data/nc_long_path, named by the path and
// the settings that make it, and compared line by line with what the
// writer writes now, so that a change shows what changed; each is judged
// by the control in the same test: rs274 takes it, every arc ends on its
// circle and every cutting move runs along the drawn path (the control
// compensating with a tool of diameter 0), within the grid of the last
// digit and the join tolerance of runs of short figures, or what the
// centre words of the largest arcs keep of their digits. A short arc whose
// end, kept off the part, prints where the tool already is would be read
// as a whole turn: the programs in hundredths meet such arcs, and the
// drawn path holds them too.
//
// After a meant change of these programs, run the tests with
// QEL_REWRITE_PROGRAMS=1 in the environment: they write the kept programs
// from the code as it stands, and the diff of tests/data shows the change.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "program_file.h"
#include "test_full_disk.h"

using nctest::fileBytes;
using nctest::Path;
using nctest::Written;

namespace {

constexpr double Degree = 3.14159265358979323846 / 180.0;
constexpr unsigned Compensated = 1u, RightSide = 2u;

struct Walk {
    double gapChance = 0.0;   // a chain ends after a line and the next starts elsewhere
    double shortChance = 0.1; // a line too short to be written on its own
    double otherChance = 0.0; // a figure of another kind (a text) in between
    // Compensation marked per figure: long marked stretches, a few
    // unmarked lines between them, sides changing on lines.
    bool marked = false;
};

// One long chain of lines and arcs of many radii and sweeps (or several,
// with gaps), which always starts and ends on a line.
Path walk(std::uint64_t seed, int figures, const Walk& how)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto pick = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    Path p;
    double x = 0.0, y = 0.0, heading = 0.0;
    bool lineNext = true;
    unsigned flag = Compensated;
    int stretch = 200, unmarked = 0;
    const auto line = [&](double length) {
        const double nx = x + length * std::cos(heading * Degree);
        const double ny = y + length * std::sin(heading * Degree);
        p.line(x, y, nx, ny, flag);
        x = nx;
        y = ny;
        heading += pick(-50.0, 50.0);
    };
    while (p.last() < figures - 1) {
        if (how.marked) {
            // Marks change on lines only: compensation neither starts
            // nor ends on an arc.
            if (unmarked > 0) {
                --unmarked;
                line(pick(1.0, 20.0));
                if (unmarked == 0)
                    flag = Compensated | (unit(random) < 0.5 ? RightSide : 0u);
                continue;
            }
            if (--stretch == 0) {
                // The side changes (or compensation ends) after a line.
                line(pick(1.0, 20.0));
                stretch = static_cast<int>(pick(50.0, 400.0));
                if (unit(random) < 0.5) {
                    flag = 0;
                    unmarked = static_cast<int>(pick(3.0, 7.0));
                } else {
                    flag ^= RightSide;
                }
                lineNext = true;
            }
        }
        const double roll = unit(random);
        if (lineNext || roll < 0.45) {
            // A chain ends on a line long enough to be written.
            const bool gap = unit(random) < how.gapChance;
            const bool other = !gap && unit(random) < how.otherChance;
            const bool tooShort = !lineNext && !gap && !other && unit(random) < how.shortChance;
            line(tooShort ? pick(0.001, 0.03) : std::exp(pick(std::log(0.05), std::log(60.0))));
            lineNext = gap || other;
            if (gap) {
                x = pick(-300.0, 300.0);
                y = pick(-300.0, 300.0);
                heading = pick(0.0, 360.0);
                lineNext = true;
            } else if (other) {
                ZUKEI text{};
                text.type = FigureKind::Text;
                text.sx = x;
                text.sy = y;
                text.str = "A";
                p.figs.push_back(text);
            }
            continue;
        }
        // An arc leaving (x, y) along the heading, to the left or the right.
        const double radius = std::exp(pick(std::log(0.05), std::log(3000.0)));
        const double sweep = unit(random) < 0.2 ? pick(0.001, 1.0) : pick(1.0, 300.0);
        const bool left = unit(random) < 0.5;
        const double toCentre = heading + (left ? 90.0 : -90.0);
        const double cx = x + radius * std::cos(toCentre * Degree);
        const double cy = y + radius * std::sin(toCentre * Degree);
        const double sa = std::fmod(toCentre + 180.0 + 720.0, 360.0);
        const double ea = std::fmod(sa + (left ? sweep : -sweep) + 720.0, 360.0);
        p.arc(cx, cy, left ? radius : -radius, sa, ea, flag);
        double sx, sy;
        gs_ArcEdgePoint(cx, cy, radius, sa, ea, &sx, &sy, &x, &y);
        heading = ea + (left ? 90.0 : -90.0);
    }
    line(10.0);
    return p;
}

struct Settings {
    int compType = 0;     // 0 tool centre, 1 left, 2 right, 13 marked per figure
    int format = 1;       // number words: 0 as they come, 1 with decimals, 100 or 1000 per mm without a point
    int decimals = 3;
    int arcFormat = 1;    // 0 centre words, 1 radius
    int incremental = 0;
    int passMode = 0;     // 1: the pick bit of the pass mode set
    int levels = 1;       // depth levels, 1.5 apart
};

// Where absolute programs count from.
constexpr double OriginX = 1.2345, OriginY = -6.789;

Written write(Path& path, const Settings& s, const std::string& name)
{
    const std::string file = nctest::workFile(name);
    platform::RecordingResponder boxes;
    NCDATA w;
    SystemData sd = nctest::millingSettings();
    FillNcWriter(w, sd, 0.0, 0.0);
    w.SetCutter(5.0, 1, s.compType);
    w.SetFormat(s.format, s.arcFormat, s.incremental);
    w.m_Decimals = s.decimals;
    // Incremental words lead from the start point, which is at the origin.
    if (s.incremental == 0)
        w.SetOrigin(OriginX, OriginY);
    w.m_ZCount = s.levels;
    w.m_ZPitch = 1.5;
    std::remove(file.c_str());
    Written out;
    out.result = w.MakeNcFile(file, path.table(), 1, path.last(), s.passMode == 1 ? 1 << 5 : 0);
    out.bytes = fileBytes(file);
    out.messages = boxes.texts();
    return out;
}

// The name of the kept program of a path and its settings.
std::string keptName(const std::string& path, const Settings& s)
{
    return "nc_long_path/" + path + ".comp" + std::to_string(s.compType) + ".format" + std::to_string(s.format) +
           "_" + std::to_string(s.decimals) + ".arc" + std::to_string(s.arcFormat) +
           (s.incremental != 0 ? ".incremental" : ".absolute") + ".pass" + std::to_string(s.passMode) + ".levels" +
           std::to_string(s.levels) + ".nc";
}

// The step of the last digit of the settings' words.
double lastStep(const Settings& s)
{
    return s.format == 100 ? 0.01 : s.format == 1000 ? 0.001 : std::pow(10.0, -s.decimals);
}

// The program at file as the control runs it: every cutting move along
// the drawn figures of path within along (by default the step of the last
// digit on each axis, the grid corner the writer may choose away from the
// part, and the join tolerance of a run of short figures), every arc
// ending on its circle within the cut of the last digit.
void expectRunsAlongThePath(const std::string& file, const Path& path, const Settings& s, double along = -1.0)
{
    nckeep::Check check;
    check.material = nckeep::Material::Along;
    check.unit = s.format == 100 ? 0.01 : s.format == 1000 ? 0.001 : 1.0;
    check.along = along >= 0.0 ? along : lastStep(s) * std::sqrt(2.0) + 0.001;
    if (lastStep(s) > 0.001)
        check.arcs = lastStep(s) * std::sqrt(2.0);
    const double dx = s.incremental == 0 ? OriginX : 0.0, dy = s.incremental == 0 ? OriginY : 0.0;
    for (std::size_t i = 1; i < path.figs.size(); ++i) {
        ZUKEI z = path.figs[i];
        if (z.type != FigureKind::Line && z.type != FigureKind::Arc && z.type != FigureKind::Circle)
            continue;
        z.sx -= dx;
        z.sy -= dy;
        if (z.type == FigureKind::Line) {
            z.ex -= dx;
            z.ey -= dy;
        }
        check.outline.push_back(z);
    }
    nckeep::expectRunsOnControl(file, check);
}

} // namespace

// Each program as kept, and as the control runs it.
TEST(NcLongPath, TheProgramsAreTheKeptOnesAndRunAlongThePath)
{
    struct Shape {
        const char* name;
        Walk how;
    };
    const Shape shapes[] = {
        {"one_chain", {.gapChance = 0.0, .shortChance = 0.12}},
        {"a_few_chains", {.gapChance = 0.0008, .shortChance = 0.1, .otherChance = 0.003}},
        {"many_chains", {.gapChance = 0.03, .shortChance = 0.1}},
        {"marked_compensation", {.shortChance = 0.1, .marked = true}},
    };
    // Every compensation and number format on each of the first three
    // paths; compensation marked per figure on the fourth.
    const Settings formats[] = {
        {.compType = 2, .format = 1, .decimals = 3, .arcFormat = 1},
        {.compType = 1, .format = 0, .decimals = 3, .arcFormat = 0, .incremental = 1, .levels = 3},
        {.compType = 0, .format = 100, .decimals = 3, .arcFormat = 1},
        {.compType = 0, .format = 1000, .decimals = 3, .arcFormat = 0, .incremental = 1, .passMode = 1, .levels = 2},
        {.compType = 2, .format = 1, .decimals = 2, .arcFormat = 0, .passMode = 1},
    };
    const Settings marked{.compType = 13, .format = 1, .decimals = 3, .arcFormat = 1, .levels = 2};
    struct Case {
        int shape;
        Settings settings;
    };
    std::vector<Case> cases;
    for (int shape = 0; shape < 3; ++shape)
        for (const Settings& f : formats)
            cases.push_back({shape, f});
    cases.push_back({3, marked});
    std::vector<Path> paths;
    for (std::size_t k = 0; k < std::size(shapes); ++k)
        paths.push_back(walk(38 + k, 12000, shapes[k].how));
    for (const Case& c : cases) {
        Path& path = paths[static_cast<std::size_t>(c.shape)];
        const std::string name = keptName(shapes[c.shape].name, c.settings);
        SCOPED_TRACE(name);
        const Written w = write(path, c.settings, "long.nc");
        ASSERT_EQ(w.result, 1);
        EXPECT_TRUE(w.messages.empty());
        programfile::expectSame(name, w.bytes);
        // The centre words of the largest arcs (radii up to 3000, centres
        // far out) keep fewer decimals where their width runs out: the
        // cut lies up to 0.04 off the drawn arc in thousandths, 0.07 in
        // hundredths.
        expectRunsAlongThePath(nctest::workFile("long.nc"), path, c.settings, lastStep(c.settings) > 0.001 ? 0.07 : 0.04);
    }
    // The one chain at the tool centre goes to the control.
    const Settings centre{.compType = 0, .format = 1, .decimals = 3, .arcFormat = 1};
    ASSERT_EQ(write(paths[0], centre, "long_centre.nc").result, 1);
    nckeep::keep(nctest::workFile("long_centre.nc"), nckeep::Check{});
    expectRunsAlongThePath(nctest::workFile("long_centre.nc"), paths[0], centre, 0.04);
}

// A fault far into a long path is told in its place: a circle of radius 0
// has the shape math's message shown by each of the neighbour tests that
// meet it and the writer goes on; a tiny arc stops the writer with its
// message once, and no program is kept.
TEST(NcLongPath, AFaultFarIntoThePathIsTold)
{
    const Walk one{.gapChance = 0.0, .shortChance = 0.1};
    // At the tool centre: the figure put in breaks the chain, which may
    // then end on an arc.
    const Settings centre{.compType = 0, .format = 1, .decimals = 3, .arcFormat = 1};
    for (double at : {0.1, 0.55, 0.97}) {
        const std::string where = " at " + std::to_string(at);
        Path zero = walk(7, 12000, one);
        ZUKEI circle{};
        gs_SetDxfLine_circle(&circle, 0.0, 0.0, 0.0);
        zero.figs.insert(zero.figs.begin() + static_cast<long>(at * zero.last()), circle);
        const Written z = write(zero, centre, "zero.nc");
        EXPECT_EQ(z.result, 1) << where;
        EXPECT_EQ(z.messages, std::vector<std::string>(3, "gs_ChkChainLine  RAD=0 ")) << where;
        Path tiny = walk(8, 12000, one);
        ZUKEI arc{};
        gs_SetDxfLine_arc(&arc, 0.0, 0.0, 0.001, 0.0, 90.0);
        tiny.figs.insert(tiny.figs.begin() + static_cast<long>(at * tiny.last()), arc);
        const Written t = write(tiny, centre, "tiny.nc");
        EXPECT_EQ(t.result, 0) << where;
        EXPECT_EQ(t.messages, std::vector<std::string>{ncdata::TinyArc}) << where;
        EXPECT_TRUE(t.bytes.empty()) << where;
    }
}

// A disk that fills while a long path goes to the file: the writer says so
// once and keeps the earlier program.
TEST(NcLongPath, AFullDiskMidwayKeepsTheEarlierProgram)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const std::string file = disk.path("long.nc");
    {
        platform::TextFile old(file, platform::TextFile::Mode::Write);
        old.writeLine("OLD");
        old.close();
    }
    Path path = walk(11, 12000, Walk{});
    platform::RecordingResponder boxes;
    NCDATA w;
    SystemData sd = nctest::millingSettings();
    FillNcWriter(w, sd, 0.0, 0.0);
    disk.fill(64 * 1024);
    EXPECT_EQ(w.MakeNcFile(file, path.table(), 1, path.last(), 0), 0) << disk.how();
    disk.release();
    EXPECT_EQ(readTextLines(file), std::vector<std::string>{"OLD"});
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR　!!\n\n" + file + "\n\nＮＣデータは作成されませんでした"});
}

// Long runs of short figures joined into single moves: a slot drawn in
// 13,026 lines of 0.01 mm; a line of 6,000 steps of 0.005 mm that wavers
// across it by up to 0.0006, so that runs end all along it where the move
// would leave a point by the join tolerance; and a gentle wave of 12,000
// steps of 0.005 mm, whose runs end where the points of the run bulge
// out of the tolerance on one side or the other. Each program as kept,
// and as the control runs it.
TEST(NcLongPath, LongRunsOfShortFiguresAreTheKeptProgramsAndRunAlongThem)
{
    Path slot;
    {
        std::vector<std::array<double, 2>> points;
        const auto side = [&](double x0, double y, double x1) {
            for (int k = 0; k < 3371; ++k)
                points.push_back({x0 + (x1 - x0) * k / 3371, y});
        };
        const auto end = [&](double cx, double from) {
            for (int k = 0; k < 3142; ++k) {
                const double a = from + 180.0 * Degree * k / 3142;
                points.push_back({cx + 10.0 * std::cos(a), 10.0 * std::sin(a)});
            }
        };
        side(-16.855, -10.0, 16.855);
        end(16.855, -90.0 * Degree);
        side(16.855, 10.0, -16.855);
        end(-16.855, 90.0 * Degree);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const auto& a = points[k];
            const auto& b = points[(k + 1) % points.size()];
            slot.line(a[0], a[1], b[0], b[1]);
        }
    }
    Path waver;
    {
        std::mt19937_64 random(51);
        std::uniform_real_distribution<double> across(-0.0006, 0.0006);
        double x = 0.0, y = 0.0;
        waver.line(-5.0, 0.0, 0.0, 0.0);
        for (int k = 0; k < 6000; ++k) {
            const double nx = x + 0.005, ny = across(random);
            waver.line(x, y, nx, ny);
            x = nx;
            y = ny;
        }
        waver.line(x, y, x + 5.0, 0.0);
    }
    Path wave;
    {
        double x = 0.0, y = 0.0;
        for (int k = 1; k <= 12000; ++k) {
            const double nx = 0.005 * k, ny = 0.05 * std::sin(nx * 2.0 * 3.14159265358979323846 / 20.0);
            wave.line(x, y, nx, ny);
            x = nx;
            y = ny;
        }
    }
    struct Case {
        const char* path;
        Path* figures;
        Settings settings;
    };
    const Case cases[] = {
        {"slot", &slot, {.compType = 0, .format = 1, .decimals = 3, .arcFormat = 1}},
        {"slot", &slot, {.compType = 0, .format = 1, .decimals = 2, .arcFormat = 0, .incremental = 1}},
        {"waver", &waver, {.compType = 0, .format = 1, .decimals = 3, .arcFormat = 1}},
        {"waver", &waver, {.compType = 0, .format = 1, .decimals = 3, .arcFormat = 0, .incremental = 1}},
        {"waver", &waver, {.compType = 0, .format = 100, .decimals = 3, .arcFormat = 1}},
        {"wave", &wave, {.compType = 0, .format = 1, .decimals = 3, .arcFormat = 1}},
        {"wave", &wave, {.compType = 0, .format = 1, .decimals = 3, .arcFormat = 0, .incremental = 1}},
    };
    for (const Case& c : cases) {
        const std::string name = keptName(c.path, c.settings);
        SCOPED_TRACE(name);
        const Written w = write(*c.figures, c.settings, "runs.nc");
        ASSERT_EQ(w.result, 1);
        programfile::expectSame(name, w.bytes);
        expectRunsAlongThePath(nctest::workFile("runs.nc"), *c.figures, c.settings);
    }
    // The slot at the tool centre goes to the control.
    ASSERT_EQ(write(slot, {.compType = 0, .format = 1, .decimals = 3, .arcFormat = 1}, "runs_slot.nc").result, 1);
    nckeep::keep(nctest::workFile("runs_slot.nc"), nckeep::Check{});
}
