// A long path is written in parts at once, the later parts ahead on other
// threads. The program must be the one written figure by figure: a writer
// derived from NCDATA writes figure by figure, so it is the reference here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "test_full_disk.h"

using nctest::fileBytes;
using nctest::Path;
using nctest::Written;

namespace {

class InTurn : public NCDATA {};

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

template <class Writer>
Written writeTo(Path& path, const Settings& s, const std::string& file)
{
    platform::RecordingResponder boxes;
    Writer w;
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

template <class Writer>
Written write(Path& path, const Settings& s, const std::string& name)
{
    return writeTo<Writer>(path, s, nctest::workFile(name));
}

void expectSame(Path& path, const Settings& s, const std::string& what, bool written = true)
{
    const Written parts = write<NCDATA>(path, s, "parts.nc");
    const Written inTurn = write<InTurn>(path, s, "in_turn.nc");
    ASSERT_EQ(parts.result, inTurn.result) << what;
    if (written) {
        ASSERT_EQ(parts.result, 1) << what;
        ASSERT_GT(parts.bytes.size(), 100000u) << what;
    }
    EXPECT_TRUE(parts.bytes == inTurn.bytes) << what;
    EXPECT_EQ(parts.messages, inTurn.messages) << what;
}

const Settings AllSettings[] = {
    {2, 1, 3, 1, 0, 0, 1},   {1, 0, 3, 0, 1, 0, 3},  {0, 100, 3, 1, 0, 0, 1},
    {0, 1000, 3, 0, 1, 1, 2}, {2, 1, 2, 0, 0, 1, 1}, {13, 1, 3, 1, 0, 0, 2},
};

std::string describe(const Settings& s)
{
    return "compensation " + std::to_string(s.compType) + ", format " + std::to_string(s.format) + "/" +
           std::to_string(s.decimals) + ", arc format " + std::to_string(s.arcFormat) + ", incremental " +
           std::to_string(s.incremental) + ", pass mode " + std::to_string(s.passMode) + ", levels " +
           std::to_string(s.levels);
}

} // namespace

// One long chain, a few long ones, and many short ones (whose chain
// starts a part cannot foresee), with runs of short figures and figures
// of other kinds between the moves, in every compensation and format.
TEST(NcPathParts, TheProgramIsTheOneWrittenFigureByFigure)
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
    for (std::size_t k = 0; k < std::size(shapes); ++k) {
        Path path = walk(38 + k, 12000, shapes[k].how);
        for (const Settings& s : AllSettings) {
            if ((s.compType == 13) != shapes[k].how.marked)
                continue;
            expectSame(path, s, std::string(shapes[k].name) + ", " + describe(s));
        }
    }
    // The one chain at the tool centre goes to the control.
    Path path = walk(38, 12000, shapes[0].how);
    const Settings centre{0, 1, 3, 1, 0, 0, 1};
    ASSERT_EQ(write<NCDATA>(path, centre, "parts_centre.nc").result, 1);
    nckeep::keep(nctest::workFile("parts_centre.nc"), nckeep::Check{});
}

// Where a part written ahead would show a message, it is written in turn:
// the messages come once each and in order, and a program that fails is
// not kept, however far into the path the fault lies.
TEST(NcPathParts, MessagesComeInTurn)
{
    const Walk one{0.0, 0.1, 0.0, false};
    // At the tool centre: the figure put in breaks the chain, which may
    // then end on an arc.
    const Settings centre{0, 1, 3, 1, 0, 0, 1};
    for (double at : {0.1, 0.55, 0.97}) {
        // A circle of radius 0 in the chain: the test of its neighbours
        // shows the shape math's message, and the writer goes on.
        Path zero = walk(7, 12000, one);
        ZUKEI circle{};
        gs_SetDxfLine_circle(&circle, 0.0, 0.0, 0.0);
        zero.figs.insert(zero.figs.begin() + static_cast<long>(at * zero.last()), circle);
        expectSame(zero, centre, "radius 0 at " + std::to_string(at));
        // A tiny arc stops the writer.
        Path tiny = walk(8, 12000, one);
        ZUKEI arc{};
        gs_SetDxfLine_arc(&arc, 0.0, 0.0, 0.001, 0.0, 90.0);
        tiny.figs.insert(tiny.figs.begin() + static_cast<long>(at * tiny.last()), arc);
        const Written w = write<NCDATA>(tiny, centre, "tiny.nc");
        EXPECT_EQ(w.result, 0);
        EXPECT_EQ(w.messages, std::vector<std::string>{ncdata::TinyArc});
        expectSame(tiny, centre, "tiny arc at " + std::to_string(at), false);
    }
}

// A disk that fills while the parts of a long path go to the file: the
// writer says so once and keeps the earlier program.
TEST(NcPathParts, AFullDiskMidwayKeepsTheEarlierProgram)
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

// Wherever a disk fills, a long path with figures whose tests show their
// messages stops at the same point as figure by figure: the same messages,
// then the file error; or the writer's own stop, when it comes first.
TEST(NcPathParts, AFullDiskStopsTheWriterWhereItStopsFigureByFigure)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const Walk one{0.0, 0.1, 0.0, false};
    const Settings centre{0, 1, 3, 1, 0, 0, 1};
    const auto put = [](Path& path, double at, const ZUKEI& figure) {
        path.figs.insert(path.figs.begin() + static_cast<long>(at * path.last()), figure);
    };
    Path circles = walk(7, 12000, one);
    ZUKEI circle{};
    gs_SetDxfLine_circle(&circle, 0.0, 0.0, 0.0);
    for (double at : {0.13, 0.31, 0.52, 0.74, 0.93})
        put(circles, at, circle);
    Path tiny = walk(7, 12000, one);
    ZUKEI arc{};
    gs_SetDxfLine_arc(&arc, 0.0, 0.0, 0.001, 0.0, 90.0);
    put(tiny, 0.74, arc);
    struct Sweep {
        Path* path;
        std::size_t from, to, step;
    };
    const Sweep sweeps[] = {{&circles, 100000, 560000, 20000}, {&tiny, 240000, 300000, 6000}};
    const std::string file = disk.path("full.nc");
    for (const Sweep& sweep : sweeps) {
        for (std::size_t left = sweep.from; left < sweep.to; left += sweep.step) {
            disk.fill(left);
            const Written parts = writeTo<NCDATA>(*sweep.path, centre, file);
            const Written inTurn = writeTo<InTurn>(*sweep.path, centre, file);
            disk.release();
            EXPECT_EQ(parts.result, inTurn.result) << disk.how() << ", " << left << " bytes left";
            EXPECT_EQ(parts.messages, inTurn.messages) << disk.how() << ", " << left << " bytes left";
        }
    }
}

// A writer that has failed before writes a path on as figure by figure.
TEST(NcPathParts, AWriterThatFailedBeforeWritesThePathInTurn)
{
    Path tiny;
    tiny.arc(0.0, 0.0, 0.001, 0.0, 90.0);
    Path path = walk(38, 12000, Walk{});
    std::string texts[2];
    for (int k = 0; k < 2; ++k) {
        platform::RecordingResponder boxes;
        InTurn inTurn;
        NCDATA parts;
        NCDATA& w = k == 0 ? parts : inTurn;
        SystemData sd = nctest::millingSettings();
        FillNcWriter(w, sd, 0.0, 0.0);
        ASSERT_EQ(w.MakeNcFile(nctest::workFile("failed.nc"), tiny.table(), 1, tiny.last(), 0), 0);
        NcTextOut out;
        w.OutPath(out, path.table(), 1, path.last());
        texts[k] = out.Text();
    }
    EXPECT_GT(texts[1].size(), 100000u);
    EXPECT_TRUE(texts[0] == texts[1]);
}
