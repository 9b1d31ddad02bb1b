// The contour NC command outside a closed flower of 19,998 short lines and
// arcs, whose offset is trimmed at thousands of crossings round its petal
// tips and valleys and leaves copies of a few micrometres, some of them
// arcs behind a line too short to be written. Its program, run on a
// control, must keep the tool's distance from the whole outline.
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>

#include "contour/ContourNc.h"
#include "contour_dialog_test.h"
#include "flower_outline.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"

namespace {

struct FlowerCase {
    const char* name;
    bool valley;      // the walk starts in a valley, else at a petal tip
    bool sixDecimals; // else the three of the settings' start
};

void PrintTo(const FlowerCase& c, std::ostream* os) { *os << c.name; }

class FineFlowerOutside : public ContourDialogTest<FlowerCase> {};

TEST_P(FineFlowerOutside, KeepsTheToolRadius)
{
    const FlowerCase& c = GetParam();
    SystemData& sd = settings();
    sd.NcSystemData.aCode9 = QDir::currentPath().toStdString() + "/";
    flower::Shape shape;
    if (c.valley)
        shape.start = std::numbers::pi / shape.petals;
    const std::vector<ZUKEI> outline = flower::outline(19998, shape);
    drawSelected(outline);
    nctest::fineOutlinePass(sd.NcSystemData);
    if (c.sixDecimals)
        sd.NcSystemData.aCode7 = 0;
    std::string last;
    const std::string file =
        goFromDialog(2, std::string("fine_outside_") + c.name, [&](const platform::MessageRequest& r) {
            last = r.text;
            return platform::defaultAnswer(r.buttons);
        });
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(last, "Profile NC data Creation end.");
    ASSERT_FALSE(nctest::fileBytes(file).empty());
    nckeep::keep(file, {outline, nckeep::Material::Inside, 2.999});
}

INSTANTIATE_TEST_SUITE_P(, FineFlowerOutside,
                         ::testing::Values(FlowerCase{"FromATip", false, false},
                                           FlowerCase{"FromAValley", true, false},
                                           FlowerCase{"FromATipToSixDecimals", false, true},
                                           FlowerCase{"FromAValleyToSixDecimals", true, true}),
                         [](const ::testing::TestParamInfo<FlowerCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
