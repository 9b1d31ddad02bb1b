// DXF import of SPLINE entities: the points stored lie on the curve as an
// independent library evaluates it (tests/data/make_dxf_import_fixtures.py
// wrote the file and the points), and the straight pieces between them
// keep within the import's tolerance of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/DxfReader.h"
#include "platform/messagebox.h"
#include "test_dxf_text.h"

namespace {

struct Pt {
    double x, y;
};

double segmentDistance(const Pt& p, const Pt& a, const Pt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double f = len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + f * dx), p.y - (a.y + f * dy));
}

// The largest distance from a point of from to the polyline through to.
double farthest(const std::vector<Pt>& from, const std::vector<Pt>& to)
{
    double worst = 0.0;
    for (const Pt& p : from) {
        double best = INFINITY;
        for (std::size_t i = 0; i + 1 < to.size(); ++i)
            best = std::min(best, segmentDistance(p, to[i], to[i + 1]));
        worst = std::max(worst, best);
    }
    return worst;
}

std::string fixture(const char* name)
{
    return std::string(QEL_TEST_DATA) + "/" + name;
}

// The reference points of each layer.
std::map<std::string, std::vector<Pt>> referencePoints()
{
    std::map<std::string, std::vector<Pt>> ref;
    std::ifstream in(fixture("dxf_splines_ref.txt"));
    std::string layer;
    std::size_t count = 0;
    while (in >> layer >> count) {
        std::vector<Pt>& pts = ref[layer];
        for (std::size_t i = 0; i < count; ++i) {
            Pt p{};
            in >> p.x >> p.y;
            pts.push_back(p);
        }
    }
    return ref;
}

struct Import {
    std::vector<ZUKEI> figs = std::vector<ZUKEI>(FigureTable::Capacity);
    std::vector<int> disp = std::vector<int>(FigureTable::Capacity);
    std::vector<int> sel = std::vector<int>(FigureTable::Capacity);
    std::vector<int> mask = std::vector<int>(FigureTable::Capacity);
    int count = 0;

    explicit Import(const std::string& path, int start = 0)
    {
        count = start;
        DxfReader reader(figs.data(), disp.data(), sel.data(), mask.data(), start);
        reader.SetEntityFilter(0xFF);
        reader.ImportDxfFile(path);
        reader.GetConvertedCount(&count);
    }
};

// The chains of spline points stored on the layer after the first
// figures, in order.
std::vector<std::vector<Pt>> chains(const Import& t, int layer, int after = 0)
{
    std::vector<std::vector<Pt>> out;
    for (int i = after + 1; i <= t.count; ++i) {
        const ZUKEI& z = t.figs[i];
        if (z.layer != layer)
            continue;
        if (z.type == FigureKind::SplineFirst)
            out.emplace_back();
        EXPECT_TRUE(z.type == FigureKind::SplineFirst || z.type == FigureKind::SplinePoint);
        if (!out.empty())
            out.back().push_back({z.sx, z.sy});
    }
    return out;
}

TEST(DxfSplines, PointsLieOnTheCurveAsAnotherLibraryEvaluatesIt)
{
    platform::RecordingResponder boxes;
    const Import t(fixture("dxf_splines.dxf"));
    // The long spline has more control points than one chain holds: no
    // over-limit message.
    EXPECT_TRUE(boxes.texts().empty());
    const auto ref = referencePoints();
    ASSERT_EQ(ref.size(), 9u);

    // Layer numbers follow the layer table: "0" 1, "Defpoints" 2, S1 .. S9
    // 3 .. 11.
    double worstOff = 0.0;
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "S" + std::to_string(n);
        const std::vector<Pt>& curve = ref.at(name);
        const auto stored = chains(t, n + 2);
        ASSERT_FALSE(stored.empty()) << name;
        std::vector<Pt> path;
        for (std::size_t c = 0; c < stored.size(); ++c) {
            ASSERT_LE(stored[c].size(), static_cast<std::size_t>(DxfReader::DXFBYTEMAX)) << name;
            ASSERT_GE(stored[c].size(), 2u) << name;
            if (c > 0) {
                // A further chain starts where the one before ended.
                EXPECT_EQ(stored[c].front().x, stored[c - 1].back().x) << name;
                EXPECT_EQ(stored[c].front().y, stored[c - 1].back().y) << name;
            }
            path.insert(path.end(), stored[c].begin() + (c > 0 ? 1 : 0), stored[c].end());
        }
        // The ends are the curve's ends.
        EXPECT_NEAR(path.front().x, curve.front().x, 1e-6) << name;
        EXPECT_NEAR(path.front().y, curve.front().y, 1e-6) << name;
        EXPECT_NEAR(path.back().x, curve.back().x, 1e-6) << name;
        EXPECT_NEAR(path.back().y, curve.back().y, 1e-6) << name;
        // The stored pieces keep within 0.001 mm of every point of the
        // curve, and the stored points lie on it (the reference pieces keep
        // within 0.0001 mm of the curve).
        const double off = farthest(curve, path);
        const double onCurve = farthest(path, curve);
        EXPECT_LE(off, DxfReader::SplineTolerance) << name;
        EXPECT_LE(onCurve, 0.00015) << name;
        worstOff = std::max(worstOff, off);
        if (name == "S8") {
            EXPECT_GE(stored.size(), 2u) << "the long spline continues in a further chain";
        }
        if (name == "S9") {
            // A rational quadratic arc of radius 20 about (0, -60).
            for (const Pt& p : path)
                EXPECT_NEAR(std::hypot(p.x, p.y + 60.0), 20.0, 1e-9);
        }
    }
    std::printf("largest distance of the curve from the stored pieces: %.6f mm\n", worstOff);
}

TEST(DxfSplines, DefinitionsTheFileGivesInconsistently)
{
    using dxftext::dxf;
    const auto import = [](const std::string& entity) {
        const std::string path = "spline_variant.dxf";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << dxf("0|SECTION|2|ENTITIES|" + entity + "|0|ENDSEC|0|EOF");
        }
        Import t(path);
        return std::vector<ZUKEI>(t.figs.begin() + 1, t.figs.begin() + 1 + t.count);
    };
    const struct {
        const char* what;
        std::string entity;
        std::size_t records;  // 0: more than two
    } cases[] = {
        // Two control points and no degree: the line between them.
        {"two control points", "0|SPLINE|10|0|20|0|10|4|20|3", 2},
        // A cubic of three control points and no knots: the quadratic
        // from the first control point to the last.
        {"degree above the points", "0|SPLINE|71|3|10|0|20|0|10|5|20|8|10|10|20|0", 0},
        {"one fit point", "0|SPLINE|71|3|11|2|21|2", 1},
        {"two fit points", "0|SPLINE|71|3|11|0|21|0|11|5|21|0", 2},
        {"no points", "0|SPLINE|71|3", 0},
    };
    for (const auto& c : cases) {
        platform::RecordingResponder boxes;
        const auto figs = import(c.entity);
        EXPECT_TRUE(boxes.texts().empty()) << c.what;
        if (std::string(c.what) == "no points") {
            EXPECT_TRUE(figs.empty());
            continue;
        }
        ASSERT_FALSE(figs.empty()) << c.what;
        if (c.records != 0) {
            EXPECT_EQ(figs.size(), c.records) << c.what;
        } else {
            EXPECT_GT(figs.size(), 2u) << c.what;
        }
        EXPECT_EQ(figs.front().type, FigureKind::SplineFirst) << c.what;
    }
    // The quadratic runs through (5, 4) half way, not through its middle
    // control point.
    const auto quad = import(cases[1].entity);
    double nearest = INFINITY;
    for (const ZUKEI& z : quad)
        nearest = std::min(nearest, std::hypot(z.sx - 5.0, z.sy - 4.0));
    EXPECT_LT(nearest, 0.01);
    double top = 0.0;
    for (const ZUKEI& z : quad)
        top = std::max(top, z.sy);
    EXPECT_NEAR(top, 4.0, 1e-3);
    EXPECT_NEAR(quad.back().sx, 10.0, 1e-12);
}

std::string writeFile(const std::string& name, const std::string& text)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
    return name;
}

TEST(DxfSplines, ASmallCurveIsCutWithinTheToleranceHoweverFewPiecesItTakes)
{
    // Four control points, some 0.2 mm across, whose curve turns back on
    // itself: between points looked at, a chord may stand off the curve.
    platform::RecordingResponder boxes;
    const Import t(fixture("dxf_small_spline.dxf"));
    EXPECT_TRUE(boxes.texts().empty());
    std::vector<Pt> curve;
    std::ifstream in(fixture("dxf_small_spline_ref.txt"));
    for (Pt p{}; in >> p.x >> p.y;)
        curve.push_back(p);
    ASSERT_GT(curve.size(), 10u);
    const auto stored = chains(t, 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_LE(farthest(curve, stored[0]), DxfReader::SplineTolerance);
    EXPECT_LE(farthest(stored[0], curve), 0.00015);
    EXPECT_NEAR(stored[0].front().x, curve.front().x, 1e-9);
    EXPECT_NEAR(stored[0].back().y, curve.back().y, 1e-9);
}

// Splines of degree 25 whose control points lie at +-1e15, where no
// coordinate can tell pieces of 0.001 mm apart, then a LINE. Curve s is on
// layer s (named as the export names it).
std::string hostileSplines(int count)
{
    std::string body = "0|SECTION|2|ENTITIES";
    unsigned seed = 7;
    for (int s = 0; s < count; ++s) {
        body += "|0|SPLINE|8|LAY-" + std::to_string(s + 1) + "|70|8|71|25";
        for (int i = 0; i < 26; ++i) {
            seed = seed * 1103515245u + 12345u;
            const char* x = (seed >> 16) & 1 ? "1e15" : "-1e15";
            const char* y = (seed >> 17) & 1 ? "1e15" : "-1e15";
            body += std::string("|10|") + x + "|20|" + y + "|30|0";
        }
    }
    return dxftext::dxf(body + "|0|LINE|10|1|20|2|11|3|21|4|0|ENDSEC|0|EOF");
}

TEST(DxfSplines, CurvesOfNumbersTooLargeToCutEndWithTheirFileWhole)
{
    platform::RecordingResponder boxes;
    const Import t(writeFile("spline_hostile.dxf", hostileSplines(5)));
    // Nothing fills the table: every curve and the line after them are in.
    EXPECT_TRUE(boxes.texts().empty());
    ASSERT_GE(t.count, 6);
    EXPECT_LT(t.count, FigureTable::AppendLimit / 2);
    const ZUKEI& line = t.figs[t.count];
    EXPECT_EQ(line.type, FigureKind::Line);
    EXPECT_EQ(line.ex, 3.0);
    EXPECT_EQ(line.ey, 4.0);
    for (int s = 1; s <= 5; ++s) {
        const auto stored = chains(t, s);
        ASSERT_FALSE(stored.empty()) << s;
        // The curve runs from its first control point to its last and
        // stays within the hull of its control points.
        EXPECT_EQ(std::fabs(stored.front().front().x), 1e15) << s;
        EXPECT_EQ(std::fabs(stored.back().back().y), 1e15) << s;
        for (const auto& chain : stored) {
            EXPECT_GE(chain.size(), 2u);
            for (const Pt& p : chain) {
                EXPECT_LE(std::fabs(p.x), 1e15 * (1 + 1e-12));
                EXPECT_LE(std::fabs(p.y), 1e15 * (1 + 1e-12));
            }
        }
    }
}

TEST(DxfSplines, AFullTableStopsTheCurvesWithOneMessage)
{
    // Room for 50 figures: the first curve fills it, the second is not
    // evaluated; the message comes once.
    const std::string path = writeFile("spline_full.dxf", [] {
        std::string body = "0|SECTION|2|ENTITIES";
        for (int s = 0; s < 2; ++s) {
            body += "|0|SPLINE|8|LAY-" + std::to_string(s + 1) + "|70|8|71|3";
            for (int i = 0; i < 40; ++i)
                body += "|10|" + std::to_string(i * 10) + "|20|" + std::to_string(i % 2 ? 30 : -30);
        }
        return dxftext::dxf(body + "|0|LINE|10|1|20|2|11|3|21|4|0|ENDSEC|0|EOF");
    }());
    const int start = FigureTable::AppendLimit - 50;
    platform::RecordingResponder boxes;
    const Import t(path, start);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{FigureTable::FullMessage});
    EXPECT_EQ(t.count, FigureTable::AppendLimit + 1);
    EXPECT_EQ(t.figs[start + 1].type, FigureKind::SplineFirst);
    EXPECT_EQ(t.figs[start + 1].sx, 0.0);
    EXPECT_TRUE(chains(t, 2, start).empty());

    // The same file with room for all: both curves and the line.
    platform::RecordingResponder quiet;
    const Import all(path);
    EXPECT_TRUE(quiet.texts().empty());
    EXPECT_EQ(all.figs[all.count].type, FigureKind::Line);
    EXPECT_FALSE(chains(all, 1).empty());
    EXPECT_FALSE(chains(all, 2).empty());
}

} // namespace
