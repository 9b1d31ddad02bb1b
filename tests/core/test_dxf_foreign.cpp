// DXF import of the forms other programs write, against the reading of an
// independent library (tests/data/make_dxf_foreign_fixtures.py wrote each
// file and its reference): bulges flat and nearly round, polyface and
// polygon meshes, justified TEXTs and an MTEXT with columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dxf_reference.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {

using dxfref::Reference;
using dxfref::reference;

std::vector<ZUKEI> import(const std::string& name)
{
    return dxfref::importedFigures(std::string(QEL_TEST_DATA) + "/" + name);
}

// How far the nearer of the two points a, b lies from p, for both.
double endGap(double ax, double ay, double bx, double by, double px, double py, double qx, double qy)
{
    const double straight = std::max(std::hypot(ax - px, ay - py), std::hypot(bx - qx, by - qy));
    const double crossed = std::max(std::hypot(ax - qx, ay - qy), std::hypot(bx - px, by - py));
    return std::min(straight, crossed);
}

// An arc's ends from its stored centre, radius and angles lie on the
// vertices within half a micrometre; one too flat for that comes in as its
// chord, and is one only where its sagitta is below that.
TEST(DxfForeignFiles, BulgeArcsEndOnTheirVerticesOrAreTheirChord)
{
    platform::RecordingResponder boxes;
    const std::vector<ZUKEI> figs = import("dxf_bulges.dxf");
    const std::vector<Reference> ref = reference("dxf_bulges_ref.txt");
    EXPECT_TRUE(boxes.texts().empty());
    ASSERT_EQ(ref.size(), 12u);
    ASSERT_EQ(figs.size(), ref.size());
    constexpr double EndTolerance = 0.0005;
    for (std::size_t i = 0; i < ref.size(); ++i) {
        const Reference& r = ref[i];
        const ZUKEI& z = figs[i];
        SCOPED_TRACE(std::to_string(i) + " " + r.kind);
        const std::size_t v = r.kind == "ARC" ? 4 : 0;  // the vertices in the reference
        const double x1 = r.values[v], y1 = r.values[v + 1], x2 = r.values[v + 2], y2 = r.values[v + 3];
        if (z.type == FigureKind::Line) {
            EXPECT_LT(endGap(z.sx, z.sy, z.ex, z.ey, x1, y1, x2, y2), 1e-12);
            if (r.kind == "ARC") {
                EXPECT_LT(r.values[3], EndTolerance) << "only an arc flatter than the tolerance is its chord";
            }
            continue;
        }
        ASSERT_EQ(r.kind, "ARC");
        ASSERT_EQ(z.type, FigureKind::Arc);
        // The centre and radius the other library gives the bulge.
        EXPECT_NEAR(z.sx, r.values[0], 1e-6 * r.values[2]);
        EXPECT_NEAR(z.sy, r.values[1], 1e-6 * r.values[2]);
        EXPECT_NEAR(std::fabs(z.r), r.values[2], 1e-6 * r.values[2]);
        double sx = 0, sy = 0, ex = 0, ey = 0;
        gs_ArcEdgePoint(z.sx, z.sy, std::fabs(z.r), z.sa, z.ea, &sx, &sy, &ex, &ey);
        EXPECT_LT(endGap(sx, sy, ex, ey, x1, y1, x2, y2), EndTolerance);
    }
}

struct Edge {
    double a[3], b[3];
};

bool sameEdge(const Edge& e, const ZUKEI& z)
{
    const auto near = [](const double* p, double x, double y, double zz) {
        return std::fabs(p[0] - x) < 1e-9 && std::fabs(p[1] - y) < 1e-9 && std::fabs(p[2] - zz) < 1e-9;
    };
    return (near(e.a, z.sx, z.sy, z.sz) && near(e.b, z.ex, z.ey, z.ez)) ||
           (near(e.b, z.sx, z.sy, z.sz) && near(e.a, z.ex, z.ey, z.ez));
}

// Each mesh comes in as its visible edges, each once, at their heights,
// between the LINEs around it; no face record becomes a point.
TEST(DxfForeignFiles, MeshesComeInAsTheirEdgesEachOnce)
{
    platform::RecordingResponder boxes;
    const std::vector<ZUKEI> figs = import("dxf_meshes.dxf");
    const std::vector<Reference> ref = reference("dxf_meshes_ref.txt");
    EXPECT_TRUE(boxes.texts().empty());
    std::vector<std::vector<Edge>> entities;
    std::vector<std::string> kinds;
    for (const Reference& r : ref) {
        if (r.kind == "ENTITY") {
            entities.emplace_back();
            kinds.push_back(r.text);
            continue;
        }
        const std::vector<double>& p = r.values;
        entities.back().push_back({{p[0], p[1], p[2]}, {p[3], p[4], p[5]}});
    }
    ASSERT_EQ(kinds, (std::vector<std::string>{"LINE", "POLYFACE", "POLYFACE", "POLYMESH", "POLYMESH", "LINE"}));
    std::size_t at = 0;
    for (std::size_t e = 0; e < entities.size(); ++e) {
        SCOPED_TRACE(std::to_string(e) + " " + kinds[e]);
        const std::vector<Edge>& edges = entities[e];
        ASSERT_LE(at + edges.size(), figs.size());
        // The entity's figures are its edges, in any order and direction.
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const ZUKEI& z = figs[at + k];
            EXPECT_EQ(z.type, FigureKind::Line);
            EXPECT_EQ(std::count_if(edges.begin(), edges.end(), [&](const Edge& g) { return sameEdge(g, z); }), 1)
                << "figure " << k << " (" << z.sx << ", " << z.sy << ", " << z.sz << ") - (" << z.ex << ", "
                << z.ey << ", " << z.ez << ") is no edge";
        }
        at += edges.size();
    }
    EXPECT_EQ(at, figs.size());
}

// A TEXT is placed by its alignment point with the corner of that
// alignment, whether group 10 repeats group 11 or is the start of its base
// line; a text aligned at its left stays at group 10.
TEST(DxfForeignFiles, AJustifiedTextIsPlacedByItsAlignmentPoint)
{
    platform::RecordingResponder boxes;
    const std::vector<ZUKEI> figs = import("dxf_justified_text.dxf");
    const std::vector<Reference> ref = reference("dxf_justified_text_ref.txt");
    EXPECT_TRUE(boxes.texts().empty());
    ASSERT_EQ(ref.size(), 14u);
    ASSERT_EQ(figs.size(), ref.size());
    for (std::size_t i = 0; i < ref.size(); ++i) {
        SCOPED_TRACE(i);
        const ZUKEI& z = figs[i];
        ASSERT_EQ(z.type, FigureKind::DxfText);
        EXPECT_DOUBLE_EQ(z.sx, ref[i].values[0]);
        EXPECT_DOUBLE_EQ(z.sy, ref[i].values[1]);
        // 0 is drawn as 7, the bottom left.
        EXPECT_EQ(z.ltype == 0 ? 7 : z.ltype, static_cast<int>(ref[i].values[2]));
    }
}

// An MTEXT with columns comes in with its own point, height and whole
// text; the sizes of its columns are not its points.
TEST(DxfForeignFiles, AnMTextWithColumnsComesInWhole)
{
    platform::RecordingResponder boxes;
    const std::vector<ZUKEI> figs = import("dxf_mtext_columns.dxf");
    const std::vector<Reference> ref = reference("dxf_mtext_columns_ref.txt");
    EXPECT_TRUE(boxes.texts().empty());
    ASSERT_EQ(ref.size(), 2u);
    ASSERT_EQ(figs.size(), ref.size());
    for (std::size_t i = 0; i < ref.size(); ++i) {
        SCOPED_TRACE(i);
        const ZUKEI& z = figs[i];
        ASSERT_EQ(z.type, FigureKind::DxfMText);
        EXPECT_DOUBLE_EQ(z.sx, ref[i].values[0]);
        EXPECT_DOUBLE_EQ(z.sy, ref[i].values[1]);
        EXPECT_DOUBLE_EQ(z.r, ref[i].values[2]);
        EXPECT_DOUBLE_EQ(z.sa, 0.0);
        EXPECT_EQ(z.str, ref[i].text);
    }
}

} // namespace
