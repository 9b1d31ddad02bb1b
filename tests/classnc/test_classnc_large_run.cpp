// Whole class NC programs of a large drawing, in both orders of the
// conversion loop. The drawing mixes five tools at three heights with
// holes whose kind and diameter match a tool while their tool diameter
// names another, so that elements of one tool level are converted at
// another. Each program is kept under tests/data/class_large_run, named
// after its test, and compared line by line with what the generator
// writes now, so that a change shows what changed; each is judged by the
// control in the same test: rs274 takes it, every arc ends on its circle,
// and it drills every drawn hole at its place to its depth.
//
// After a meant change of these programs, run the tests with
// QEL_REWRITE_PROGRAMS=1 in the environment: they write the kept programs
// from the code as it stands, and the diff of tests/data shows the change.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "classnc/ClassElement.h"
#include "classnc_run_fixture.h"
#include "nc_keep.h"
#include "program_file.h"
#include "rs274_moves.h"

namespace {

class LargeClassRun : public ClassNcRun {
protected:
    void SetUp() override
    {
        ClassNcRun::SetUp();
        struct Kind {
            int code;
            double diameter, depth;
        };
        // Built-in tools 1, 5, 9, 72 and 86.
        const Kind kinds[] = {{1011, 3.0, 4.0}, {1012, 5.1, 12.0}, {1012, 8.6, 30.0}, {1014, 8.0, 15.0},
                              {1015, 10.0, 20.0}};
        const double heights[] = {0.0, -5.0, 2.5};
        for (int i = 1; i <= 6000; ++i) {
            const Kind& k = kinds[i % 5];
            hole(k.code, k.diameter, k.depth + (i % 7 == 0 ? 3.0 : 0.0), (i % 60) * 12.5 + (i % 3) * 0.0004,
                 (i / 60) * 12.5, heights[i % 3]);
            if (i % 5 == 1 && i % 11 == 1)
                figures.back().ey = 8.6;  // a 5.1 drill hole that names the 8.6 drill
        }
    }

    // Runs the generator and holds its program to the kept one named
    // after the test, and to the control: every drawn hole whose height
    // the table of heights keeps (drawn holes for which ok holds) is
    // drilled at its place to its depth, lengthened by no more than the
    // hole's diameter (the tool's length that does not cut).
    void expectProgram(const std::function<bool(const ZUKEI&)>& ok = [](const ZUKEI&) { return true; })
    {
        const int result = run();
        const std::vector<std::string> texts = boxesShown.texts();
        ASSERT_EQ(result, 1) << (texts.empty() ? std::string() : texts.back());
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        programfile::expectSame(std::string("class_large_run/") + info->name() + ".nc", program());

        // The holes of every program the run wrote, by their place to a
        // hundredth.
        std::multimap<std::pair<long, long>, rs274::DrilledHole> at;
        const auto place = [](double x, double y) { return std::pair{std::lround(x * 100.0), std::lround(y * 100.0)}; };
        for (const auto& [name, text] : ProgramsAsRun(path(""))) {
            if (name.find("-ALL") != std::string::npos)
                continue;
            SCOPED_TRACE(name);
            const std::string asRun = path("as_run.nc");
            std::ofstream(asRun, std::ios::binary) << text;
            nckeep::Check check;
            check.classDialect = true;
            check.unit = unitPerWord();
            nckeep::expectRunsOnControl(asRun, check);
            if (IsSkipped())
                return;
            std::string error;
            const std::vector<rs274::DrilledHole> holes = rs274::drilledHoles(text, unitPerWord(), error);
            EXPECT_FALSE(holes.empty()) << error;
            for (const rs274::DrilledHole& h : holes)
                at.insert({place(h.x, h.y), h});
        }
        int missing = 0;
        for (std::size_t i = 1; i < figures.size(); ++i) {
            const ZUKEI& z = figures[i];
            if (z.type < 1011 || z.type > 1015 || !ok(z))
                continue;
            const double x = z.sx - originX, y = z.sy - originY, bottom = z.ez - z.sz;
            const auto [px, py] = place(x, y);
            bool found = false;
            for (long dx = -1; dx <= 1 && !found; ++dx)
                for (long dy = -1; dy <= 1 && !found; ++dy) {
                    const auto [from, to] = at.equal_range({px + dx, py + dy});
                    for (auto h = from; h != to && !found; ++h)
                        found = std::abs(h->second.x - x) <= 0.0005 + 1e-9 &&
                                std::abs(h->second.y - y) <= 0.0005 + 1e-9 && h->second.bottom <= bottom + 0.001 &&
                                h->second.bottom >= bottom - z.r - 0.001;
                }
            if (!found && missing++ < 5)
                ADD_FAILURE() << "hole " << i << " at " << x << " " << y << " to " << bottom << " is not drilled";
        }
        EXPECT_EQ(missing, 0);
    }
};

TEST_F(LargeClassRun, ToolLevelOrder) { expectProgram(); }

TEST_F(LargeClassRun, HeightOrder)
{
    words[2] = 4;
    expectProgram();
}

TEST_F(LargeClassRun, ToolListThousandthsAndShiftedOrigin)
{
    words[2] = 8;
    values[19] = 1000.0;
    originX = 12.3456;
    originY = -7.0005;
    expectProgram();
}

// Heights the table of heights holds in its own ways: below the machined
// range, not a number, and zero with either sign.
TEST_F(LargeClassRun, HeightsOutOfReachNotANumberAndSignedZero)
{
    for (std::size_t i = 1; i < figures.size(); ++i) {
        if (i % 97 == 0)
            figures[i].ez = -600.0;
        else if (i % 89 == 0 && figures[i].ez == 0.0)
            figures[i].ez = -0.0;
    }
    figures[500].ez = std::nan("");
    // The holes below the machined range and the one without a height
    // are not judged: no height says where they should end.
    expectProgram([](const ZUKEI& z) { return z.ez > -600.0; });
}

// Milling features between the holes, sub-program markers and a comment
// head of two lines with parentheses and text beyond ASCII: every kind of
// text the program holds, in a program of many blocks.
TEST_F(LargeClassRun, MillingSubProgramMarkersAndAComment)
{
    for (int i = 0; i < 40; ++i) {
        // Counterbores of 20 by the 12.04 mill (tool 160, kind 57).
        ClassElement e(i % 3 == 0 ? 2.5 : 0.0, 101, 57, 2051, 20.0, 5.0 + i % 4, 30.0 + i * 25.0, 40.0 + (i % 5) * 30.0,
                       0, 12.04, 3.0, 2.0, 2, 0.0, 0.0, 0, 0, 0, 0.0, 0.0, 0.0, 50.0, 0, 0, 0, 0, 0, 0.0, 0.0, 100,
                       100.0, 50.0, 0.0, 0.0, "ZAGURI");
        ZUKEI z{};
        e.MakeAttrText(&z);
        figures.insert(figures.begin() + 1 + i * 150, z);
    }
    words[5] = 1;
    maker.SetComment("工程 A (PLATE);SIDE)B");
    expectProgram();
}

} // namespace
