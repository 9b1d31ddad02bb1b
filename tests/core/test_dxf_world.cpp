// DXF import against the world geometry of an independent library
// (tests/data/make_dxf_world_fixtures.py wrote the file and the reference):
// MTEXT formatting codes, and entities seen from below (extrusion 0, 0, -1)
// near the origin and at 1e7 beside the same entities seen from above.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxf_reference.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {

using dxfref::Reference;

// The difference of two angles in degrees, taken round the circle.
double angleGap(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(DxfWorldGeometry, EntitiesAndTextsComeInAsAnotherLibraryPlacesThem)
{
    platform::RecordingResponder boxes;
    const std::vector<ZUKEI> figs = dxfref::importedFigures(std::string(QEL_TEST_DATA) + "/dxf_world.dxf");
    const std::vector<Reference> ref = dxfref::reference("dxf_world_ref.txt");
    EXPECT_TRUE(boxes.texts().empty());
    ASSERT_EQ(ref.size(), 19u);
    ASSERT_EQ(figs.size(), ref.size());
    // Points are held to a nanometre of the reference at 1e7 too: nothing
    // is computed through points far from the origin.
    constexpr double Eps = 1e-9;
    for (std::size_t i = 0; i < ref.size(); ++i) {
        const Reference& r = ref[i];
        const ZUKEI& z = figs[i];
        SCOPED_TRACE(std::to_string(i) + " " + r.kind);
        if (r.kind == "LINE") {
            ASSERT_EQ(z.type, FigureKind::Line);
            EXPECT_NEAR(z.sx, r.values[0], Eps);
            EXPECT_NEAR(z.sy, r.values[1], Eps);
            EXPECT_NEAR(z.ex, r.values[2], Eps);
            EXPECT_NEAR(z.ey, r.values[3], Eps);
        } else if (r.kind == "ARC") {
            ASSERT_EQ(z.type, FigureKind::Arc);
            EXPECT_NEAR(z.sx, r.values[0], Eps);
            EXPECT_NEAR(z.sy, r.values[1], Eps);
            EXPECT_NEAR(z.r, r.values[2], Eps);
            EXPECT_LT(angleGap(z.sa, r.values[3]), 1e-9);
            EXPECT_LT(angleGap(z.ea, r.values[4]), 1e-9);
            // The ends, from the centre, radius and angles of each.
            double sx = 0, sy = 0, ex = 0, ey = 0;
            gs_ArcEdgePoint(z.sx, z.sy, z.r, z.sa, z.ea, &sx, &sy, &ex, &ey);
            const double rad = std::acos(-1.0) / 180.0;
            EXPECT_NEAR(sx, r.values[0] + r.values[2] * std::cos(r.values[3] * rad), 1e-8);
            EXPECT_NEAR(sy, r.values[1] + r.values[2] * std::sin(r.values[3] * rad), 1e-8);
            EXPECT_NEAR(ex, r.values[0] + r.values[2] * std::cos(r.values[4] * rad), 1e-8);
            EXPECT_NEAR(ey, r.values[1] + r.values[2] * std::sin(r.values[4] * rad), 1e-8);
        } else if (r.kind == "CIRCLE") {
            ASSERT_EQ(z.type, FigureKind::Circle);
            EXPECT_NEAR(z.sx, r.values[0], Eps);
            EXPECT_NEAR(z.sy, r.values[1], Eps);
            EXPECT_NEAR(z.r, r.values[2], Eps);
        } else {
            ASSERT_EQ(r.kind, "MTEXT");
            ASSERT_EQ(z.type, FigureKind::DxfMText);
            EXPECT_NEAR(z.sx, r.values[0], Eps);
            EXPECT_NEAR(z.sy, r.values[1], Eps);
            EXPECT_LT(angleGap(z.sa, r.values[2]), 1e-9);
            // A text figure is drawn on one line: each line break is a
            // blank, and no code is left in the text.
            std::string oneLine = r.text;
            for (std::size_t at = oneLine.find("\\n"); at != std::string::npos; at = oneLine.find("\\n", at))
                oneLine.replace(at, 2, " ");
            EXPECT_EQ(z.str, oneLine);
            EXPECT_EQ(z.str.find('\\'), std::string::npos);
        }
    }
}

} // namespace
