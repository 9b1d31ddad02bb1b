// Whole class NC programs of a large drawing, in both orders of the
// conversion loop, held to the programs the generator wrote before its
// loops took the elements of each height from a list and its template
// lines were compiled (their FNV-1a hashes and sizes, taken then, and
// taken again when the lines lost their trailing blanks: the programs
// then were those earlier ones with the blanks at the line ends left
// out, byte for byte). The
// drawing mixes five tools at three heights with holes whose kind and
// diameter match a tool while their tool diameter names another, so that
// elements of one tool level are converted at another.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "classnc/ClassElement.h"
#include "classnc_run_fixture.h"
#include "test_byte_hash.h"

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

    void expectProgram(std::uint64_t hash, std::size_t size)
    {
        const int result = run();
        const std::vector<std::string> texts = boxesShown.texts();
        ASSERT_EQ(result, 1) << (texts.empty() ? std::string() : texts.back());
        const std::string nc = program();
        EXPECT_EQ(nc.size(), size);
        EXPECT_EQ(qeltest::byteHash(nc), hash) << std::hex << qeltest::byteHash(nc);
    }
};

TEST_F(LargeClassRun, ToolLevelOrder) { expectProgram(14278745181461809677ull, 188707); }

TEST_F(LargeClassRun, HeightOrder)
{
    words[2] = 4;
    expectProgram(2484639546106288879ull, 189634);
}

TEST_F(LargeClassRun, ToolListThousandthsAndShiftedOrigin)
{
    words[2] = 8;
    values[19] = 1000.0;
    originX = 12.3456;
    originY = -7.0005;
    expectProgram(3844361904439975616ull, 206882);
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
    expectProgram(1067197967176191406ull, 186957);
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
    expectProgram(4297844847640645796ull, 283813);
}

} // namespace
