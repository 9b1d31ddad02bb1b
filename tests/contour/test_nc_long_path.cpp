// Long contour paths of lines and arcs of every radius and sweep, with runs
// of short figures, texts between the moves, gaps between chains and
// compensation marked per figure, in every compensation and number format:
// the programs are held to the ones the writer wrote before its output
// went back to one thread (their FNV-1a hashes and sizes, taken then from
// programs that were compared byte for byte with ones written figure by
// figure). A change of a byte here must be meant, and its hash retaken:
// they were retaken when an arc too short to print its own end stopped
// being written as a whole turn without end words (all moves else alike),
// and when the lines and arcs of absolute programs under compensation 1 or
// 2 came to end on the grid corner of their last digit away from the part,
// with joined runs kept off the part (those programs only), and again when
// the same came to compensation marked per figure by each figure's side
// (the marked compensation program only).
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
#include "test_byte_hash.h"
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
    int compType, format, decimals, arcFormat, incremental, passMode, levels;
};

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
        w.SetOrigin(1.2345, -6.789);
    w.m_ZCount = s.levels;
    w.m_ZPitch = 1.5;
    std::remove(file.c_str());
    Written out;
    out.result = w.MakeNcFile(file, path.table(), 1, path.last(), s.passMode == 1 ? 1 << 5 : 0);
    out.bytes = fileBytes(file);
    out.messages = boxes.texts();
    return out;
}

std::string describe(const Settings& s)
{
    return "compensation " + std::to_string(s.compType) + ", format " + std::to_string(s.format) + "/" +
           std::to_string(s.decimals) + ", arc format " + std::to_string(s.arcFormat) + ", incremental " +
           std::to_string(s.incremental) + ", pass mode " + std::to_string(s.passMode) + ", levels " +
           std::to_string(s.levels);
}

} // namespace

TEST(NcLongPath, TheProgramsAreTheBytesTheyWereBefore)
{
    struct Shape {
        const char* name;
        Walk how;
    };
    const Shape shapes[] = {
        {"one chain", {0.0, 0.12, 0.0, false}},
        {"a few chains", {0.0008, 0.1, 0.003, false}},
        {"many chains", {0.03, 0.1, 0.0, false}},
        {"marked compensation", {0.0, 0.1, 0.0, true}},
    };
    struct Case {
        int shape;
        Settings settings;
        std::uint64_t hash;
        std::size_t size;
    };
    const Case cases[] = {
        {0, {2, 1, 3, 1, 0, 0, 1}, 0xfba671e334948223ull, 374442},
        {0, {1, 0, 3, 0, 1, 0, 3}, 0x87bd8d62af37d801ull, 1243066},
        {0, {0, 100, 3, 1, 0, 0, 1}, 0x23d4582a2af6c65dull, 314451},
        {0, {0, 1000, 3, 0, 1, 1, 2}, 0x2c7b245abc58c006ull, 540978},
        {0, {2, 1, 2, 0, 0, 1, 1}, 0x71b7a43a150f3944ull, 356307},
        {1, {2, 1, 3, 1, 0, 0, 1}, 0x6c20d5de35421641ull, 380320},
        {1, {1, 0, 3, 0, 1, 0, 3}, 0xc787f280705cdd67ull, 1239598},
        {1, {0, 100, 3, 1, 0, 0, 1}, 0x94b8d7d83c513dddull, 321377},
        {1, {0, 1000, 3, 0, 1, 1, 2}, 0x372d76b12641f3b1ull, 546706},
        {1, {2, 1, 2, 0, 0, 1, 1}, 0xe1feec080324d35cull, 363542},
        {2, {2, 1, 3, 1, 0, 0, 1}, 0x32c1f0acde784a6bull, 369083},
        {2, {1, 0, 3, 0, 1, 0, 3}, 0x4a288961ccbccb7eull, 1291249},
        {2, {0, 100, 3, 1, 0, 0, 1}, 0xbb49e91cafa656aaull, 308118},
        {2, {0, 1000, 3, 0, 1, 1, 2}, 0x20a18943789ac58aull, 565490},
        {2, {2, 1, 2, 0, 0, 1, 1}, 0x79a33a1901d9ad28ull, 352285},
        {3, {13, 1, 3, 1, 0, 0, 2}, 0x23cf774fdf5c8ff4ull, 785762},
    };
    std::vector<Path> paths;
    for (std::size_t k = 0; k < std::size(shapes); ++k)
        paths.push_back(walk(38 + k, 12000, shapes[k].how));
    for (const Case& c : cases) {
        const std::string what = std::string(shapes[c.shape].name) + ", " + describe(c.settings);
        const Written w = write(paths[static_cast<std::size_t>(c.shape)], c.settings, "long.nc");
        ASSERT_EQ(w.result, 1) << what;
        EXPECT_TRUE(w.messages.empty()) << what;
        EXPECT_EQ(w.bytes.size(), c.size) << what;
        EXPECT_EQ(qeltest::byteHash(w.bytes), c.hash) << what << ": 0x" << std::hex << qeltest::byteHash(w.bytes);
    }
    // The one chain at the tool centre goes to the control.
    const Settings centre{0, 1, 3, 1, 0, 0, 1};
    ASSERT_EQ(write(paths[0], centre, "long_centre.nc").result, 1);
    nckeep::keep(nctest::workFile("long_centre.nc"), nckeep::Check{});
}

// A fault far into a long path is told in its place: a circle of radius 0
// has the shape math's message shown by each of the neighbour tests that
// meet it and the writer goes on; a tiny arc stops the writer with its
// message once, and no program is kept.
TEST(NcLongPath, AFaultFarIntoThePathIsTold)
{
    const Walk one{0.0, 0.1, 0.0, false};
    // At the tool centre: the figure put in breaks the chain, which may
    // then end on an arc.
    const Settings centre{0, 1, 3, 1, 0, 0, 1};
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
// out of the tolerance on one side or the other. Held to the bytes
// the writer wrote before the join's distances were squared.
TEST(NcLongPath, LongRunsOfShortFiguresAreTheBytesTheyWereBefore)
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
        Path* path;
        Settings settings;
        std::uint64_t hash;
        std::size_t size;
    };
    const Case cases[] = {
        {&slot, {0, 1, 3, 1, 0, 0, 1}, 0xc766bcae3afe9b0bull, 10414},
        {&slot, {0, 1, 2, 0, 1, 0, 1}, 0xa548478b8a9cf214ull, 64790},
        {&waver, {0, 1, 3, 1, 0, 0, 1}, 0x9498c6a1e07b6bc3ull, 10878},
        {&waver, {0, 1, 3, 0, 1, 0, 1}, 0xa577abc4c7a19fc1ull, 367},
        {&waver, {0, 100, 3, 1, 0, 0, 1}, 0xcd849b1618613989ull, 29145},
        {&wave, {0, 1, 3, 1, 0, 0, 1}, 0x874a9a721f4d08deull, 1365},
        {&wave, {0, 1, 3, 0, 1, 0, 1}, 0x67eed70fec3c01ffull, 1792},
    };
    for (const Case& c : cases) {
        const std::string what = describe(c.settings);
        const Written w = write(*c.path, c.settings, "runs.nc");
        ASSERT_EQ(w.result, 1) << what;
        EXPECT_EQ(w.bytes.size(), c.size) << what;
        EXPECT_EQ(qeltest::byteHash(w.bytes), c.hash) << what << ": 0x" << std::hex << qeltest::byteHash(w.bytes);
    }
    // The slot at the tool centre goes to the control.
    ASSERT_EQ(write(slot, {0, 1, 3, 1, 0, 0, 1}, "runs_slot.nc").result, 1);
    nckeep::keep(nctest::workFile("runs_slot.nc"), nckeep::Check{});
}
