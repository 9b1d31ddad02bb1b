// Contour programs made as a user makes them (the contour NC command in the
// real drawing window) for parts where the default leads, the 1:1 output
// or the wire-cut preset meet the part's own shape. Every program written
// is kept for the machine check with the drawn part.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "rs274_moves.h"
#include "view_fixture.h"

namespace {

const char* const LeadRefusal =
    "アプローチ／リトラクトが加工形状に食い込みます\n\n"
    "開始点を変えるか、アプローチ／リトラクトの長さを短くしてください\n\n"
    "ＮＣデータは作成されません";

class ContourNcMachine : public ViewTest {
protected:
    void TearDown() override
    {
        delete m_pNcConvmain;
        ViewTest::TearDown();
    }

    // Draws the closed polygon through the points, selected, starting at
    // the first point; the records as drawn.
    std::vector<ZUKEI> drawLoop(std::initializer_list<std::array<double, 2>> points)
    {
        std::vector<std::array<double, 2>> p(points);
        std::vector<ZUKEI> part;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const auto& a = p[k];
            const auto& b = p[(k + 1) % p.size()];
            const int i = addLine(a[0], a[1], b[0], b[1]);
            doc->m_SelectFlags[i] = 1;
            part.push_back(doc->m_Figures[i]);
        }
        return part;
    }

    // Runs the contour NC command; true when it wrote the program.
    bool make(int code = mode::ContourNc)
    {
        SdNcSystemData& nc = settings().NcSystemData;
        nc.NcFileName = nctest::workFile("machine.nc");
        std::remove(nc.NcFileName.c_str());
        qelCADCommandFlg = code;
        frame->SendCommand(cmd::CreateContourNc);
        return std::filesystem::exists(nc.NcFileName);
    }

    // A pocket milled with a 5 mm tool, the tool on the left of the
    // anticlockwise outline.
    void pocketSettings()
    {
        SdNcSystemData& nc = settings().NcSystemData;
        nc.compensationType = 1;
        nc.toolRadius = 2.5;
        nc.bottomZ = -5.0;
    }

    bool refusedLeads() const
    {
        const auto texts = boxes.texts();
        return std::find(texts.begin(), texts.end(), LeadRefusal) != texts.end();
    }

    platform::RecordingResponder boxes;
};

// A 100 x 50 pocket started at a corner or 8 from it: the default arc
// leads of 20 run through the walls.
class LeadsIntoTheWall : public ContourNcMachine, public ::testing::WithParamInterface<double> {};

TEST_P(LeadsIntoTheWall, AreRefused)
{
    const double x = GetParam();
    std::vector<ZUKEI> part;
    if (x > 0.0)
        part = drawLoop({{{x, 0}}, {{100, 0}}, {{100, 50}}, {{0, 50}}, {{0, 0}}});
    else
        part = drawLoop({{{0, 0}}, {{100, 0}}, {{100, 50}}, {{0, 50}}});
    pocketSettings();
    // A program written all the same goes to the machine check, which
    // shows where it cuts the walls.
    if (make()) {
        nckeep::keep(settings().NcSystemData.NcFileName, {part, nckeep::Material::Outside, 2.5});
        ADD_FAILURE() << "a program was written";
    }
    EXPECT_TRUE(refusedLeads());
    const auto texts = boxes.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Profile NC data Creation end."), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, LeadsIntoTheWall, ::testing::Values(0.0, 8.0),
                         [](const auto& info) { return info.param == 0.0 ? "AtACorner" : "EightFromACorner"; });

TEST_F(ContourNcMachine, ArcLeadsInsideTheRoomOfThePocketAreWritten)
{
    // The same pocket started in the middle of its long side has room for
    // the leads.
    const auto part = drawLoop({{{50, 0}}, {{100, 0}}, {{100, 50}}, {{0, 50}}, {{0, 0}}});
    pocketSettings();
    ASSERT_TRUE(make());
    EXPECT_FALSE(refusedLeads());
    nckeep::keep(settings().NcSystemData.NcFileName, {part, nckeep::Material::Outside, 2.5});
}

// 1:1 output: the control compensates, so the program holds the drawn
// corners in their order and no arc of the tool radius.
struct OneToOneCase {
    const char* name;
    int compensation;
    nckeep::Material material;
    std::vector<std::array<double, 2>> corners;
};

class OneToOne : public ContourNcMachine, public ::testing::WithParamInterface<OneToOneCase> {};

TEST_P(OneToOne, FollowsTheDrawnContour)
{
    const OneToOneCase& c = GetParam();
    std::vector<ZUKEI> part;
    for (std::size_t k = 0; k < c.corners.size(); ++k) {
        const auto& a = c.corners[k];
        const auto& b = c.corners[(k + 1) % c.corners.size()];
        const int i = addLine(a[0], a[1], b[0], b[1]);
        doc->m_SelectFlags[i] = 1;
        if (c.compensation == 13)
            doc->m_Figures[i].flag1 = 1 | 2;  // compensated, right side
        part.push_back(doc->m_Figures[i]);
    }
    SdNcSystemData& nc = settings().NcSystemData;
    nc.compensationType = static_cast<std::uint16_t>(c.compensation);
    nc.toolRadius = 2.5;
    nc.bottomZ = -5.0;
    nc.pickBits |= 8;
    if (c.compensation == 13) {
        // Per-figure compensation cancels on lines only: line leads.
        nc.approachInKind = nc.approachOutKind = 1;
    }
    ASSERT_TRUE(make());
    nckeep::keep(nc.NcFileName, {part, c.material, 2.5, 5.0});
    if (!rs274::available())
        GTEST_SKIP() << rs274::Missing;
    std::string all;
    for (const auto& l : readTextLines(nc.NcFileName))
        all += l + "\n";
    // The path as the control runs the program: every arc wider than the
    // tool, and the corners passed in their order.
    const rs274::Run run = rs274::runAsControl(all);
    ASSERT_TRUE(run.taken) << run.error;
    std::size_t next = 0;
    for (const rs274::Move& m : run.moves) {
        if (m.kind == rs274::Move::Kind::Arc) {
            EXPECT_GT(std::hypot(m.from.x - m.cx, m.from.y - m.cy), 2.5 + 0.001)
                << "the arc about (" << m.cx << ", " << m.cy << ")\n" << all;
        }
        const auto& want = c.corners[(next + 1) % c.corners.size()];
        if (next < c.corners.size() && std::hypot(m.to.x - want[0], m.to.y - want[1]) < 0.001)
            ++next;
    }
    // Back at the start a straight move may pass it without stopping.
    EXPECT_GE(next, c.corners.size() - 1) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, OneToOne,
    ::testing::Values(OneToOneCase{"Outside", 2, nckeep::Material::Inside, {{0, 0}, {40, 0}, {40, 20}, {0, 20}}},
                      OneToOneCase{"Pocket", 1, nckeep::Material::Outside,
                                   {{50, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}},
                      OneToOneCase{"PerFigure", 13, nckeep::Material::Inside,
                                   {{20, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContourNcMachine, WireCutRetreatThroughThePartIsRefused)
{
    // An L-shaped part cut by wire from the inner corner's leg: the preset's
    // 20 mm retreat arc swings into the other leg.
    const auto part = drawLoop({{{30, 10}}, {{30, 40}}, {{0, 40}}, {{0, 0}}, {{60, 0}}, {{60, 10}}});
    frame->SendCommand(cmd::WireCutNc);
    SdNcSystemData& nc = settings().NcSystemData;
    nc.compensationType = 2;
    nc.toolRadius = 0.1;
    if (make(mode::WireCutNc)) {
        nckeep::Check check{part, nckeep::Material::Inside, 0.1};
        check.wireCut = true;
        nckeep::keep(nc.NcFileName, check);
        ADD_FAILURE() << "a program was written";
    }
    EXPECT_TRUE(refusedLeads());
}

} // namespace
