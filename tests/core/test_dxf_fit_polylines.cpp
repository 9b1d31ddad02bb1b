// DXF import of fitted R12 POLYLINEs: a spline-fit polyline comes in as
// its fitted vertices without the frame they were fitted to, a curve-fit
// one and a plain one with every vertex. The fixture and the outline of
// each were written by an independent library
// (tests/data/make_dxf_fit_polylines.py).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dxf_reference.h"
#include "platform/messagebox.h"
#include "test_dxf_text.h"

namespace {

struct Vertex {
    double x, y, bulge;
};

struct Outline {
    std::vector<Vertex> vertices;
    bool closed = false;
};

std::string fixture(const char* name)
{
    return std::string(QEL_TEST_DATA) + "/" + name;
}

std::map<std::string, Outline> referenceOutlines()
{
    std::map<std::string, Outline> ref;
    std::ifstream in(fixture("dxf_fit_polylines_ref.txt"));
    std::string layer;
    std::size_t count = 0;
    int closed = 0;
    while (in >> layer >> count >> closed) {
        Outline& o = ref[layer];
        o.closed = closed != 0;
        for (std::size_t i = 0; i < count; ++i) {
            Vertex v{};
            in >> v.x >> v.y >> v.bulge;
            o.vertices.push_back(v);
        }
    }
    return ref;
}

// Where an arc of a segment starts and ends.
void arcEnds(const ZUKEI& z, double* sx, double* sy, double* ex, double* ey)
{
    const double r = std::fabs(z.r);
    *sx = z.sx + r * std::cos(z.sa * M_PI / 180.0);
    *sy = z.sy + r * std::sin(z.sa * M_PI / 180.0);
    *ex = z.sx + r * std::cos(z.ea * M_PI / 180.0);
    *ey = z.sy + r * std::sin(z.ea * M_PI / 180.0);
}

TEST(DxfFitPolylines, OutlinesAreTheFittedVerticesAsTheWritingProgramDrawsThem)
{
    platform::RecordingResponder boxes;
    const std::vector<ZUKEI> figs = dxfref::importedFigures(fixture("dxf_fit_polylines.dxf"));
    EXPECT_TRUE(boxes.texts().empty());
    const auto ref = referenceOutlines();
    ASSERT_EQ(ref.size(), 4u);

    // Layer numbers follow the layer table: "0" 1, "Defpoints" 2, F1 .. F4
    // 3 .. 6. F1 and F2 are spline-fit (open and closed), F3 curve-fit
    // with bulges, F4 plain.
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "F" + std::to_string(n);
        const Outline& outline = ref.at(name);
        std::vector<Vertex> points = outline.vertices;
        if (outline.closed)
            points.push_back(points.front());
        std::vector<const ZUKEI*> segments;
        for (const ZUKEI& z : figs) {
            if (z.layer == n + 2)
                segments.push_back(&z);
        }
        ASSERT_EQ(segments.size(), points.size() - 1) << name;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const ZUKEI& z = *segments[i];
            const Vertex& a = points[i];
            const Vertex& b = points[i + 1];
            double sx = z.sx, sy = z.sy, ex = z.ex, ey = z.ey;
            if (a.bulge == 0.0) {
                ASSERT_EQ(z.type, FigureKind::Line) << name << " " << i;
            } else {
                ASSERT_EQ(z.type, FigureKind::Arc) << name << " " << i;
                // The bulge is the tangent of a quarter of the sweep.
                const double chord = std::hypot(b.x - a.x, b.y - a.y);
                EXPECT_NEAR(z.r, chord * (1 + a.bulge * a.bulge) / (4 * a.bulge), 1e-6) << name << " " << i;
                arcEnds(z, &sx, &sy, &ex, &ey);
            }
            EXPECT_NEAR(sx, a.x, 1e-6) << name << " " << i;
            EXPECT_NEAR(sy, a.y, 1e-6) << name << " " << i;
            EXPECT_NEAR(ex, b.x, 1e-6) << name << " " << i;
            EXPECT_NEAR(ey, b.y, 1e-6) << name << " " << i;
        }
    }
}

// A spline-fit POLYLINE of the given fitted vertices on y = 1 with a
// frame of three points after them.
std::string splineFit(int fitted)
{
    std::string s = "0|POLYLINE|66|1|10|0|20|0|30|0|70|4";
    for (int i = 0; i < fitted; ++i)
        s += "|0|VERTEX|10|" + std::to_string(i) + "|20|1|70|8";
    for (int i = 0; i < 3; ++i)
        s += "|0|VERTEX|10|" + std::to_string(i * 100) + "|20|50|70|16";
    return s + "|0|SEQEND";
}

TEST(DxfFitPolylines, TheFrameCountsNotTowardsThePointLimit)
{
    const struct {
        int fitted;
        std::size_t segments;
        bool message;
    } cases[] = {{DxfReader::DXFBYTEMAX, 298, false}, {DxfReader::DXFBYTEMAX + 3, 298, true}};
    for (const auto& c : cases) {
        platform::RecordingResponder boxes;
        const std::string path = "fit" + std::to_string(c.fitted) + ".dxf";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << dxftext::dxf("0|SECTION|2|ENTITIES|" + splineFit(c.fitted) + "|0|ENDSEC|0|EOF");
        }
        const std::vector<ZUKEI> figs = dxfref::importedFigures(path);
        ASSERT_EQ(figs.size(), c.segments) << c.fitted;
        for (std::size_t i = 0; i < figs.size(); ++i) {
            EXPECT_EQ(figs[i].sx, static_cast<double>(i)) << c.fitted;
            EXPECT_EQ(figs[i].ey, 1.0) << c.fitted;
        }
        const std::vector<std::string> expected =
            c.message ? std::vector<std::string>{"ポリラインエラー処理\n\nポリライン制御点数DXFBYTEMAXを超えました"}
                      : std::vector<std::string>{};
        EXPECT_EQ(boxes.texts(), expected) << c.fitted;
        std::remove(path.c_str());
    }
}

} // namespace
