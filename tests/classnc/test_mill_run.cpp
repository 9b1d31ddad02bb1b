// Milling elements in a whole class NC run: the run hands each of them to
// the milling output after its tool change.
#include <gtest/gtest.h>

#include "classnc/ClassElement.h"
#include "classnc_run_fixture.h"

namespace {

TEST_F(ClassNcRun, CounterboreIsMilledAfterItsToolChange)
{
    // A counterbore of 20 by the 12.04 mill (tool 160, kind 57), 5 deep in
    // passes of 3.
    ClassElement e(0.0, 101, 57, 2051, 20.0, 5.0, 30.0, 40.0, 0, 12.04, 3.0, 2.0, 2, 0.0, 0.0, 0, 0, 0, 0.0, 0.0,
                   0.0, 50.0, 0, 0, 0, 0, 0, 0.0, 0.0, 100, 100.0, 50.0, 0.0, 0.0, "ZAGURI");
    ZUKEI z{};
    e.MakeAttrText(&z);
    figures.push_back(z);

    ASSERT_EQ(run(), 1);
    const std::string nc = program();
    const std::size_t header = nc.find(dosBytes("\n(ZAGRI D20.00 MD12.04 LV0.00)\n(AR2 PK2.00 TY0 CZ2"));
    ASSERT_NE(header, std::string::npos) << nc;
    EXPECT_NE(nc.rfind("T160", header), std::string::npos);
    // Outer ring of radius 3.98 in each pass, then the retract.
    EXPECT_NE(nc.find(dosBytes("N0001(FIN)Z-5.0F50  \n")), std::string::npos);
    EXPECT_NE(nc.find(dosBytes("G41D")), std::string::npos);
    EXPECT_NE(nc.find(dosBytes("G00Z100.0\n"), header), std::string::npos);
}

} // namespace
