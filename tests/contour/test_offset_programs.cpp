// Contour NC programs of closed outlines made as a user makes them: the
// contour NC command on the selected outline, with the settings' leads.
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "contour/ContourNc.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "flower_outline.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "rs274_check.h"
#include "view_fixture.h"

namespace {

const char* const kEnd = "Profile NC data Creation end.";

class OutlinePrograms : public ViewTest {
protected:
    void select(int i)
    {
        doc->m_SelectFlags[i] = 1;
        drawn.push_back(doc->m_Figures[i]);
    }
    // A circle of radius r drawn as a regular polygon of n sides.
    void polygon(double r, int n)
    {
        for (int k = 0; k < n; ++k) {
            const double a0 = 2.0 * std::numbers::pi * k / n;
            const double a1 = 2.0 * std::numbers::pi * ((k + 1) % n) / n;
            select(addLine(r * std::cos(a0), r * std::sin(a0), r * std::cos(a1), r * std::sin(a1)));
        }
    }
    void figures(const std::vector<ZUKEI>& outline)
    {
        for (ZUKEI z : outline) {
            doc->AddFigure(&z, 0);
            select(doc->m_FigureCount);
        }
    }
    // Runs the contour NC command for milling; the program's lines. A
    // written program is kept for the machine check with the drawn part.
    std::vector<std::string> run(int type, double toolRadius, const char* name)
    {
        SdNcSystemData& nc = settings().NcSystemData;
        nc.compensationType = type;
        nc.toolRadius = toolRadius;
        nc.bottomZ = -5.0;
        // Six decimals: words cut to three lie up to 0.0014 from the path,
        // more than the machine check's 0.001 allows.
        nc.aCode7 = 0;
        nc.NcFileName = nctest::workFile(name);
        std::remove(nc.NcFileName.c_str());
        qelCADCommandFlg = mode::ContourNc;
        frame->SendCommand(cmd::CreateContourNc);
        if (!QFile::exists(QString::fromStdString(nc.NcFileName)))
            return {};
        nckeep::keep(nc.NcFileName, {drawn, type == 1 ? nckeep::Material::Outside
                                                      : nckeep::Material::Inside,
                                     toolRadius});
        return readTextLines(nc.NcFileName);
    }
    bool ended() const
    {
        const auto texts = boxes.texts();
        return std::find(texts.begin(), texts.end(), kEnd) != texts.end();
    }
    bool refusedAsTooLarge() const
    {
        const auto texts = boxes.texts();
        return std::find(texts.begin(), texts.end(),
                         "オフセット量が輪郭に対して大きすぎます\n\nツールパスは作成されませんでした") !=
               texts.end();
    }

    platform::RecordingResponder boxes;
    std::vector<ZUKEI> drawn;
};

struct Outline {
    const char* name;
    int shape;  // 0: 360-gon of radius 25, 1: flower of 1,000 figures, 2: of 5,000
    int type;   // 1 left (inside), 2 right (outside)
};

class OutlineProgram : public OutlinePrograms, public ::testing::WithParamInterface<Outline> {};

// Outlines drawn in fine chords and short arcs, which turn by a fraction
// of a degree at every corner, give a program with a 6 mm tool.
TEST_P(OutlineProgram, KinkedOutlinesGiveAProgram)
{
    const Outline& o = GetParam();
    // Short line leads, which fit inside a petal as well.
    SdNcSystemData& nc = settings().NcSystemData;
    nc.approachInKind = nc.approachOutKind = 1;
    nc.approachInLength = nc.approachOutLength = 1.0;
    // A path inside starts in a valley, outside at a tip: where the lead
    // has room on the tool's side.
    flower::Shape shape;
    if (o.type == 1)
        shape.start = std::numbers::pi / shape.petals;
    if (o.shape == 0)
        polygon(25.0, 360);
    else
        figures(flower::outline(o.shape == 1 ? 1000 : 5000, shape));
    const auto program = run(o.type, 3.0, (std::string(o.name) + ".nc").c_str());
    EXPECT_TRUE(ended()) << (boxes.texts().empty() ? "" : boxes.texts().front());
    EXPECT_FALSE(program.empty());
    rs274::expectArcsOnTheirCircles(program);
}

INSTANTIATE_TEST_SUITE_P(, OutlineProgram,
                         ::testing::Values(Outline{"PolygonOutside", 0, 2},
                                           Outline{"FlowerInside", 1, 1},
                                           Outline{"FineFlowerOutside", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A circle alone is a closed chain of its own. Compensated without leads
// it would switch the compensation on and off in its one arc block, which
// a control refuses: the run stops with the arc-start message. With line
// leads the compensation goes on and off on them.
TEST_F(OutlinePrograms, ACompensatedCircleAloneStartsAndEndsOnALine)
{
    SdNcSystemData& nc = settings().NcSystemData;
    select(addCircle(0.0, 0.0, 40.0));
    for (int kind : {0, 1}) {
        nc.approachInKind = nc.approachOutKind = static_cast<std::uint16_t>(kind);
        nc.approachInLength = nc.approachOutLength = 5.0;
        nc.approachInAngle = nc.approachOutAngle = 90.0;
        for (int type : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "leads " << kind << ", type " << type);
            boxes.clear();
            const auto program = run(type, 5.0, "circle.nc");
            if (kind == 0) {
                EXPECT_TRUE(program.empty());
                EXPECT_EQ(boxes.texts().back(),
                          "ERROR !! （中断）\n\n　ラインの開始で円弧要素による補正入りが出来ない");
                continue;
            }
            EXPECT_TRUE(ended()) << (boxes.texts().empty() ? "" : boxes.texts().front());
            const auto with = [&](const char* word) {
                return std::find_if(program.begin(), program.end(),
                                    [&](const std::string& l) { return l.find(word) != std::string::npos; });
            };
            ASSERT_NE(with(type == 1 ? "G41" : "G42"), program.end());
            EXPECT_NE(with(type == 1 ? "G41" : "G42")->find("G01"), std::string::npos);
            ASSERT_NE(with("G40"), program.end());
            EXPECT_NE(with("G40")->find("G01"), std::string::npos);
            EXPECT_NE(with("G03"), program.end());
        }
    }
}

// A round pocket smaller than the tool has no tool path: the run is
// refused, and no program is written.
TEST_F(OutlinePrograms, APocketSmallerThanTheToolIsRefused)
{
    select(addCircle(0.0, 0.0, 25.0));
    const auto program = run(1, 26.0, "pocket.nc");
    EXPECT_TRUE(refusedAsTooLarge());
    EXPECT_FALSE(ended());
    EXPECT_TRUE(program.empty());
}

} // namespace
