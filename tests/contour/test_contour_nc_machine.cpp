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
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "view/view_fixture.h"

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
    bool make(int code = contournc::MillingCode)
    {
        SdNcSystemData& nc = settings().NcSystemData;
        nc.NcFileName = nctest::workFile("machine.nc");
        std::remove(nc.NcFileName.c_str());
        qelCADCommandFlg = code;
        frame->SendCommand(contournc::CreateCommand);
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

TEST_F(ContourNcMachine, ArcLeadsIntoThePocketWallAreRefused)
{
    // A 100 x 50 pocket started at a corner: the default arc leads of 20
    // run through the walls.
    const auto part = drawLoop({{{0, 0}}, {{100, 0}}, {{100, 50}}, {{0, 50}}});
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

TEST_F(ContourNcMachine, OneToOneOutputFollowsTheDrawnContour)
{
    // 1:1 output: the control compensates, so the program holds the drawn
    // corners and no arc of the tool radius.
    const auto part = drawLoop({{{0, 0}}, {{40, 0}}, {{40, 20}}, {{0, 20}}});
    SdNcSystemData& nc = settings().NcSystemData;
    nc.compensationType = 2;
    nc.toolRadius = 5.0;
    nc.bottomZ = -5.0;
    nc.pickBits |= 8;
    ASSERT_TRUE(make());
    const auto program = readTextLines(nc.NcFileName);
    std::string all;
    for (const auto& l : program)
        all += l + "\n";
    int motion = 0;
    for (const auto& l : program) {
        if (l.find("G02") != std::string::npos || l.find("G03") != std::string::npos)
            motion = 2;
        else if (l.find("G0") != std::string::npos)
            motion = 0;
        double r;
        if (motion == 2 && nctest::wordValue(l, 'R', &r)) {
            EXPECT_GT(std::fabs(r), 5.0 + 0.001) << l << "\n" << all;
        }
    }
    // The drawn corners, one after the other.
    const auto at = [&](const std::string& s, std::size_t from) { return all.find(s, from); };
    const std::size_t c1 = at("G01 X40.0\n", 0), c2 = at(" Y20.0\n", c1), c3 = at(" X0.0\n", c2),
                      c4 = at(" Y0.0\n", c3);
    EXPECT_NE(c4, std::string::npos) << all;
    nckeep::keep(nc.NcFileName, {part, nckeep::Material::Inside, 5.0, 10.0});
}

TEST_F(ContourNcMachine, WireCutRetreatThroughThePartIsRefused)
{
    // An L-shaped part cut by wire from the inner corner's leg: the preset's
    // 20 mm retreat arc swings into the other leg.
    const auto part = drawLoop({{{30, 10}}, {{30, 40}}, {{0, 40}}, {{0, 0}}, {{60, 0}}, {{60, 10}}});
    frame->SendCommand(contournc::WireCutCommand);
    SdNcSystemData& nc = settings().NcSystemData;
    nc.compensationType = 2;
    nc.toolRadius = 0.1;
    if (make(contournc::WireCutCode)) {
        nckeep::Check check{part, nckeep::Material::Inside, 0.1};
        check.wireCut = true;
        nckeep::keep(nc.NcFileName, check);
        ADD_FAILURE() << "a program was written";
    }
    EXPECT_TRUE(refusedLeads());
}

} // namespace
