// Where a contour program starts and ends, made as a user makes it: the
// part drawn, the contour NC dialog filled in and Go pressed in the real
// main frame. Starts at the corners of a pocket or an outline, leads that
// run along the path, starts where the tool has no room, tools too large
// for the pocket, outlines holding figures of no length, and runs with
// nothing to cut. Every program written goes to the machine check with
// the drawn part.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "core/CommandIds.h"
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
const char* const ToolDoesNotFit =
    "開始点に工具が入りません\n\n"
    "別の開始点を選んでください\n\n"
    "ＮＣデータは作成されません";
const char* const TooLarge = "オフセット量が輪郭に対して大きすぎます\n\nツールパスは作成されませんでした";

using Points = std::vector<std::array<double, 2>>;

// How much farther than the tool radius a cut may pass from the outline
// where the tool can reach it.
constexpr double WholeCut = 0.0015;

// UserRight: per-figure compensation, every figure marked compensated on
// its right.
enum class Side { Left, Right, UserRight };
// ApproachLine: a line approach and no retreat.
enum class Leads { Default, Lines, Arcs, ApproachLine, None };

struct Choice {
    bool wire = false;
    Side side = Side::Left;
    const char* diameter = "10";
    Leads leads = Leads::Default;
    double leadAngle = 90.0;
    bool oneToOne = false;
    double leadLength = 5.0;
    // Passes round the outline, the outermost pitch × (passes - 1) beyond
    // the tool radius.
    int passes = 1;
    double pitch = 0.0;
};

class ContourNcGo : public ViewTest {
protected:
    void TearDown() override
    {
        delete m_pNcConvmain;
        ViewTest::TearDown();
    }

    // The closed polygon through the points, selected, starting at the
    // first point.
    void drawLoop(const Points& p)
    {
        for (std::size_t k = 0; k < p.size(); ++k) {
            const auto& a = p[k];
            const auto& b = p[(k + 1) % p.size()];
            select(addLine(a[0], a[1], b[0], b[1]));
        }
    }
    void addArc(double cx, double cy, double r, double sa, double ea)
    {
        ZUKEI z{};
        gs_SetDxfLine_arc(&z, cx, cy, r, sa, ea);
        doc->AddFigure(&z, 0);
        select(doc->m_FigureCount);
    }
    void select(int i)
    {
        doc->m_SelectFlags[i] = 1;
        part.push_back(doc->m_Figures[i]);
    }

    // Opens the dialog (the wire-cut preset for wire), fills it in and
    // presses Go; true when the program was written.
    bool go(const Choice& r)
    {
        SdNcSystemData& nc = settings().NcSystemData;
        nc.aCode9 = QDir::currentPath().toStdString() + "/";
        frame->SendCommand(r.wire ? cmd::WireCutNc : cmd::ContourNcDialog);
        NcConvmain* d = m_pNcConvmain;
        const int item = r.side == Side::Left ? 0 : r.side == Side::Right ? 1 : 3;
        d->m_Side->setCurrentIndex(item);
        d->OnSideChange(item);
        if (r.side == Side::UserRight)
            for (int i = 1; i <= doc->m_FigureCount; ++i)
                if (doc->m_SelectFlags[i] == 1)
                    doc->m_Figures[i].flag1 |= 1 | 2;
        if (r.oneToOne != ((nc.pickBits & 8) != 0))
            frame->SendCommand(cmd::ToolCentreOutput);
        d->m_Diameter->setEditText(QString::fromUtf8(r.wire ? "0.4" : r.diameter));
        d->m_Name->setText("starts");
        nc.bottomZ = -5.0;
        if (r.leads != Leads::Default) {
            const bool arcs = r.leads == Leads::Arcs;
            nc.approachInKind = r.leads == Leads::None ? 0 : arcs ? 2 : 1;
            nc.approachOutKind = r.leads == Leads::Lines ? 1 : arcs ? 2 : 0;
            nc.approachInLength = nc.approachOutLength = r.leadLength;
            nc.approachInAngle = nc.approachOutAngle = arcs ? 90.0 : r.leadAngle;
        }
        if (r.passes != 1) {
            nc.aroundCount = static_cast<std::uint16_t>(r.passes);
            nc.aroundPitch = r.pitch;
        }
        file = nc.aCode9 + "Ostarts.nc";
        std::remove(file.c_str());
        QTest::mouseClick(d->m_Go, Qt::LeftButton);
        return std::filesystem::exists(file);
    }

    // Keeps the written program for the machine check: material beside
    // the path on the side away from the tool and, with wholeCut, none
    // left that the tool could reach.
    void keep(const Choice& r, nckeep::Material material, bool wholeCut = false)
    {
        const double radius = r.wire ? 0.2 : std::atof(r.diameter) / 2.0;
        nckeep::Check check{part, material, radius, r.oneToOne ? 2.0 * radius : 0.0};
        check.wireCut = r.wire;
        if (wholeCut)
            check.reach = WholeCut;
        nckeep::keep(file, check);
    }

    // Every G40 of the program either comes with a feed move on a line or
    // follows the rise to the rapid height: a G40 at depth with no move of
    // its own makes the control cancel with a move sideways at depth.
    bool cancelsOffTheDepth() const
    {
        const auto program = readTextLines(file);
        const std::string rise = "G00 Z150.0";
        for (std::size_t k = 0; k < program.size(); ++k) {
            const std::string& l = program[k];
            if (l.find("G40") == std::string::npos)
                continue;
            const bool onALine = l.find("G01") != std::string::npos &&
                                 (l.find('X') != std::string::npos || l.find('Y') != std::string::npos);
            const bool risen = k > 0 && program[k - 1] == rise;
            if (!onALine && !risen)
                return false;
        }
        return true;
    }

    // How many blocks switch the compensation on.
    int compensationStarts() const
    {
        const auto program = readTextLines(file);
        return static_cast<int>(std::count_if(program.begin(), program.end(), [](const std::string& l) {
            return l.find("G41") != std::string::npos || l.find("G42") != std::string::npos;
        }));
    }

    bool shown(const char* text) const
    {
        const auto texts = boxes.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::vector<ZUKEI> part;
    std::string file;
    platform::RecordingResponder boxes;
};

const Points Rectangle{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
const Points RectangleMidEdge{{50, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
const Points Triangle{{0, 0}, {100, 0}, {30, 60}};
const Points TriangleFromItsSide{{40, 0}, {100, 0}, {30, 60}, {0, 0}};
// A U outline started on the top of its right leg.
const Points UOutline{{125, 60}, {100, 60}, {100, 20}, {50, 20}, {50, 60}, {0, 60}, {0, 0}, {150, 0}, {150, 60}};

// The rectangle tool at 45 degrees: the same rectangle turned about its
// first corner.
Points turned(const Points& p, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    Points out;
    for (const auto& q : p)
        out.push_back({q[0] * std::cos(a) - q[1] * std::sin(a), q[0] * std::sin(a) + q[1] * std::cos(a)});
    return out;
}

struct CornerCase {
    const char* name;
    Points outline;
    Choice run;
};

class CornerStarts : public ContourNcGo, public ::testing::WithParamInterface<CornerCase> {};

// Leads of 5 at 90 degrees from a corner run along the trimmed path, the
// tool radius from both walls; leads at 100 degrees lean away from both.
TEST_P(CornerStarts, AreWrittenAndCutNothingButThePath)
{
    const CornerCase& c = GetParam();
    drawLoop(c.outline);
    ASSERT_TRUE(go(c.run)) << (boxes.texts().empty() ? "" : boxes.texts().back());
    keep(c.run, c.run.side == Side::Left ? nckeep::Material::Outside : nckeep::Material::Inside, true);
    EXPECT_FALSE(shown(LeadRefusal));
    EXPECT_TRUE(cancelsOffTheDepth()) << file;
    // Each pass of a 1:1 program is a compensated chain of its own.
    if (c.run.oneToOne && c.run.passes > 1) {
        EXPECT_EQ(compensationStarts(), c.run.passes) << file;
    }
    EXPECT_TRUE(shown("Profile NC data Creation end."));
}

INSTANTIATE_TEST_SUITE_P(
    Rectangle, CornerStarts,
    ::testing::Values(CornerCase{.name = "PocketMilled", .outline = Rectangle,
                                 .run = {.side = Side::Left, .leads = Leads::Lines}},
                      CornerCase{.name = "OutlineMilled", .outline = Rectangle,
                                 .run = {.side = Side::Right, .leads = Leads::Lines}},
                      CornerCase{.name = "PocketWireCut", .outline = Rectangle,
                                 .run = {.wire = true, .side = Side::Left, .diameter = "", .leads = Leads::Lines}},
                      CornerCase{.name = "OutlineWireCut", .outline = Rectangle,
                                 .run = {.wire = true, .side = Side::Right, .diameter = "", .leads = Leads::Lines}},
                      CornerCase{.name = "PocketTurned45", .outline = turned(Rectangle, 45),
                                 .run = {.side = Side::Left, .leads = Leads::Lines}},
                      CornerCase{.name = "PocketWireCutTurned45", .outline = turned(Rectangle, 45),
                                 .run = {.wire = true, .side = Side::Left, .diameter = "", .leads = Leads::Lines}},
                      CornerCase{.name = "PocketLeadsAt100", .outline = Rectangle,
                                 .run = {.side = Side::Left, .leads = Leads::Lines, .leadAngle = 100.0}},
                      CornerCase{.name = "OutlineOneToOne", .outline = Rectangle,
                                 .run = {.side = Side::Right, .leads = Leads::Lines, .oneToOne = true}},
                      CornerCase{.name = "PocketOneToOne", .outline = Rectangle,
                                 .run = {.side = Side::Left, .leads = Leads::Lines, .oneToOne = true}},
                      CornerCase{.name = "PocketOneToOneWithoutRetreat", .outline = Rectangle,
                                 .run = {.side = Side::Left, .leads = Leads::ApproachLine, .oneToOne = true}},
                      CornerCase{.name = "OutlineOneToOneWithoutRetreat", .outline = Rectangle,
                                 .run = {.side = Side::Right, .leads = Leads::ApproachLine, .oneToOne = true}},
                      CornerCase{.name = "OutlinePerFigureOneToOne", .outline = Rectangle,
                                 .run = {.side = Side::UserRight, .leads = Leads::Lines, .oneToOne = true}},
                      CornerCase{.name = "OutlinePerFigure", .outline = Rectangle,
                                 .run = {.side = Side::UserRight, .leads = Leads::Lines}}),
    [](const auto& info) { return std::string(info.param.name); });

// 1:1 output started along a side: the control switches on along the
// approach and cancels on the retreat, or once the tool is up where there
// is no retreat; arc leads a little longer than the tool radius are offset
// by it.
INSTANTIATE_TEST_SUITE_P(
    OneToOne, CornerStarts,
    ::testing::Values(
        CornerCase{.name = "RectangleMidEdge", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::Lines, .oneToOne = true}},
        CornerCase{.name = "RectangleMidEdgeWithoutRetreat", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::ApproachLine, .oneToOne = true}},
        CornerCase{.name = "PocketMidEdgeWithoutRetreat", .outline = RectangleMidEdge,
                   .run = {.side = Side::Left, .leads = Leads::ApproachLine, .oneToOne = true}},
        CornerCase{.name = "UOutline", .outline = UOutline,
                   .run = {.side = Side::Right, .leads = Leads::Lines, .oneToOne = true}},
        CornerCase{.name = "UOutlineWithoutRetreat", .outline = UOutline,
                   .run = {.side = Side::Right, .leads = Leads::ApproachLine, .oneToOne = true}},
        CornerCase{.name = "ArcLeadsLongerThanTheRadius", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::Arcs, .oneToOne = true, .leadLength = 5.2}},
        CornerCase{.name = "DefaultArcLeads", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::Default, .oneToOne = true}},
        // A triangle with a corner of 40.6 degrees: the pocket's copies are
        // trimmed 13.5 from its drawn corner, and joined there again.
        CornerCase{.name = "TriangleOutlineFromACorner", .outline = Triangle,
                   .run = {.side = Side::Right, .leads = Leads::Lines, .oneToOne = true}},
        CornerCase{.name = "TrianglePocket", .outline = TriangleFromItsSide,
                   .run = {.side = Side::Left, .leads = Leads::Arcs, .oneToOne = true, .leadLength = 5.2}},
        CornerCase{.name = "PerFigureMidEdgeWithoutRetreat", .outline = RectangleMidEdge,
                   .run = {.side = Side::UserRight, .leads = Leads::ApproachLine, .oneToOne = true}},
        CornerCase{.name = "PerFigureMidEdge", .outline = RectangleMidEdge,
                   .run = {.side = Side::UserRight, .leads = Leads::Lines, .oneToOne = true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two passes round a pocket from its corner, each at its own distance.
const Points LargePocket{{0, 0}, {300, 0}, {300, 200}, {0, 200}};

INSTANTIATE_TEST_SUITE_P(
    Passes, CornerStarts,
    ::testing::Values(
        CornerCase{.name = "PocketCornerAt8And5", .outline = Rectangle,
                   .run = {.side = Side::Left, .leads = Leads::Lines, .passes = 2, .pitch = 3.0}},
        CornerCase{.name = "PocketCornerAt6And5", .outline = Rectangle,
                   .run = {.side = Side::Left, .leads = Leads::Lines, .passes = 2, .pitch = 1.0}},
        CornerCase{.name = "LargePocketCornerAt8And5", .outline = LargePocket,
                   .run = {.side = Side::Left, .leads = Leads::Lines, .passes = 2, .pitch = 3.0}},
        CornerCase{.name = "PocketMidEdgeAt8And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::Left, .leads = Leads::Lines, .passes = 2, .pitch = 3.0}}),
    [](const auto& info) { return std::string(info.param.name); });

// 1:1 output of several passes: each pass is a chain of its own that the
// control switches on along its approach and cancels off the part, however
// near the next pass starts (at a pitch of 3 or less one pass's retreat
// ends a few millimetres from the next one's approach). Beside them the
// same passes at a pitch of 10.
INSTANTIATE_TEST_SUITE_P(
    OneToOnePasses, CornerStarts,
    ::testing::Values(
        CornerCase{.name = "OutlineMidEdgeAt7And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::Lines, .oneToOne = true, .passes = 2, .pitch = 2.0}},
        CornerCase{.name = "OutlineMidEdgeAt9And7And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::Lines, .oneToOne = true, .passes = 3, .pitch = 2.0}},
        CornerCase{.name = "OutlineMidEdgeAt15And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::Lines, .oneToOne = true, .passes = 2, .pitch = 10.0}},
        CornerCase{.name = "OutlineMidEdgeWithoutRetreatAt7And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::ApproachLine, .oneToOne = true, .passes = 2,
                           .pitch = 2.0}},
        CornerCase{.name = "OutlineArcLeadsAt7And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::Right, .leads = Leads::Arcs, .oneToOne = true, .leadLength = 5.2,
                           .passes = 2, .pitch = 2.0}},
        CornerCase{.name = "PerFigureAt7And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::UserRight, .leads = Leads::Lines, .oneToOne = true, .passes = 2,
                           .pitch = 2.0}},
        CornerCase{.name = "UOutlineAt7And5", .outline = UOutline,
                   .run = {.side = Side::Right, .leads = Leads::Lines, .oneToOne = true, .passes = 2, .pitch = 2.0}},
        CornerCase{.name = "PocketMidEdgeAt8And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::Left, .leads = Leads::Lines, .oneToOne = true, .passes = 2, .pitch = 3.0}},
        CornerCase{.name = "PocketMidEdgeAt15And5", .outline = RectangleMidEdge,
                   .run = {.side = Side::Left, .leads = Leads::Lines, .oneToOne = true, .passes = 2, .pitch = 10.0}},
        CornerCase{.name = "PocketCornerAt8And5", .outline = Rectangle,
                   .run = {.side = Side::Left, .leads = Leads::Lines, .oneToOne = true, .passes = 2, .pitch = 3.0}},
        CornerCase{.name = "PocketCornerAt7And6And5", .outline = Rectangle,
                   .run = {.side = Side::Left, .leads = Leads::Lines, .oneToOne = true, .passes = 3, .pitch = 1.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContourNcGo, WirePocketFromACornerLeadsAlongThePath)
{
    // The wire's leads of 5 start and end 0.2 from both walls.
    drawLoop(Rectangle);
    const Choice run{true, Side::Left, "", Leads::Lines};
    ASSERT_TRUE(go(run));
    keep(run, nckeep::Material::Outside);
    const auto program = readTextLines(file);
    for (const char* block : {"G00 X0.2 Y5.2", "G41G01 Y0.2", "G40G01 X5.2"})
        EXPECT_NE(std::find(program.begin(), program.end(), block), program.end()) << block;
}

struct RefusedCase {
    const char* name;
    Points outline;
    Choice run;
    const char* message;
};

class RefusedStarts : public ContourNcGo, public ::testing::WithParamInterface<RefusedCase> {};

// Starts whose leads really cross a wall, and starts where the tool has no
// room at all: no program, one message, no question about the path.
TEST_P(RefusedStarts, SayWhyAndWriteNothing)
{
    const RefusedCase& c = GetParam();
    drawLoop(c.outline);
    if (go(c.run)) {
        keep(c.run, c.run.side == Side::Left ? nckeep::Material::Outside : nckeep::Material::Inside);
        ADD_FAILURE() << "a program was written";
    }
    EXPECT_TRUE(shown(c.message));
    for (const char* other : {LeadRefusal, ToolDoesNotFit, TooLarge})
        EXPECT_TRUE(other == c.message || !shown(other)) << other;
    EXPECT_FALSE(shown("Graphics was drawing performed correctly?"));
}

// A pocket with a slot 6 wide, started at the slot's far end, and an
// outline with a notch 6 wide, started in the notch: a 10 mm tool has no
// place there.
const Points Keyhole{{50, 70}, {47, 70}, {47, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 50}, {53, 50}, {53, 70}};
const Points Notch{{50, 40}, {47, 40}, {47, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 50}, {53, 50}, {53, 40}};
// An L outline started at its inside corner.
const Points InsideCorner{{30, 10}, {30, 40}, {0, 40}, {0, 0}, {60, 0}, {60, 10}};

INSTANTIATE_TEST_SUITE_P(
    Starts, RefusedStarts,
    ::testing::Values(
        RefusedCase{"PocketCornerArcLeads", Rectangle, {false, Side::Left, "10", Leads::Default}, LeadRefusal},
        RefusedCase{"OutlineInsideCornerArcLeads", InsideCorner, {false, Side::Right, "10", Leads::Default},
                    LeadRefusal},
        RefusedCase{"PocketCornerLeadsAt45", Rectangle, {false, Side::Left, "10", Leads::Lines, 45.0}, LeadRefusal},
        RefusedCase{"PocketInASlotNarrowerThanTheTool", Keyhole, {false, Side::Left, "10", Leads::Default},
                    ToolDoesNotFit},
        RefusedCase{"OutlineInANotchNarrowerThanTheTool", Notch, {false, Side::Right, "10", Leads::Default},
                    ToolDoesNotFit},
        // 1:1 leads the control cannot offset: shorter than the tool radius,
        // or none to switch on along.
        RefusedCase{"OneToOneArcLeadsShorterThanTheRadius", RectangleMidEdge,
                    {false, Side::Right, "10", Leads::Arcs, 90.0, true, 4.0}, LeadRefusal},
        RefusedCase{"OneToOneLineLeadsShorterThanTheRadius", RectangleMidEdge,
                    {false, Side::Right, "10", Leads::Lines, 90.0, true, 4.0}, LeadRefusal},
        RefusedCase{"OneToOneCornerLineLeadsShorterThanTheRadius", Rectangle,
                    {false, Side::Right, "10", Leads::Lines, 90.0, true, 4.0}, LeadRefusal},
        RefusedCase{"OneToOneWithoutLeads", RectangleMidEdge, {false, Side::Right, "10", Leads::None, 90.0, true},
                    LeadRefusal},
        RefusedCase{"ToolTooLargeWithLeads", Rectangle, {false, Side::Left, "60", Leads::Default}, TooLarge},
        // The outer pass, 26 from the walls of a pocket 50 wide, has no room.
        RefusedCase{"OuterPassTooLargeFromACorner", Rectangle,
                    {false, Side::Left, "10", Leads::Lines, 90.0, false, 5.0, 2, 21.0}, TooLarge},
        RefusedCase{"ToolTooLargeWithoutLeads", Rectangle, {false, Side::Left, "60", Leads::None}, TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContourNcGo, StartsBesideTheNarrowPlacesAreWritten)
{
    // The same slot and notch started on a long side.
    for (const Points& p : {Points{{20, 0}, {100, 0}, {100, 50}, {53, 50}, {53, 70}, {47, 70}, {47, 50}, {0, 50}, {0, 0}},
                            Points{{20, 0}, {100, 0}, {100, 50}, {53, 50}, {53, 40}, {47, 40}, {47, 50}, {0, 50}, {0, 0}}}) {
        part.clear();
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            doc->m_SelectFlags[i] = 0;
        drawLoop(p);
        const Choice run{false, p[4][1] == 70 ? Side::Left : Side::Right, "10", Leads::Lines};
        ASSERT_TRUE(go(run));
        keep(run, run.side == Side::Left ? nckeep::Material::Outside : nckeep::Material::Inside);
        delete m_pNcConvmain;
    }
}

// An obround drawn as a rounded rectangle 80 x 40 with corners of R 20:
// its upright sides are lines of length 0 between the half circles.
class Obround : public ContourNcGo, public ::testing::WithParamInterface<bool> {};

TEST_P(Obround, IsCutWhetherOrNotItHoldsSidesOfNoLength)
{
    const bool zeroSides = GetParam();
    addLine(20, 0, 60, 0);
    select(doc->m_FigureCount);
    addArc(60, 20, 20, 270, 360);
    if (zeroSides)
        select(addLine(80, 20, 80, 20));
    addArc(60, 20, 20, 0, 90);
    select(addLine(60, 40, 20, 40));
    addArc(20, 20, 20, 90, 180);
    if (zeroSides)
        select(addLine(0, 20, 0, 20));
    addArc(20, 20, 20, 180, 270);
    const Choice run{false, Side::Left, "10", Leads::Lines};
    ASSERT_TRUE(go(run)) << (boxes.texts().empty() ? "" : boxes.texts().front());
    keep(run, nckeep::Material::Outside);
    EXPECT_FALSE(shown(TooLarge));
}

INSTANTIATE_TEST_SUITE_P(Sides, Obround, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithSidesOfLengthZero" : "WithoutThem"; });

// Runs with nothing to cut say so before any question about a path.
const char* const NothingSelected = "加工する図形が選択されていません\n\nＮＣデータは作成されません";

TEST_F(ContourNcGo, NothingSelectedIsSaidBeforeAnyQuestion)
{
    addLine(0, 0, 100, 0);
    ASSERT_FALSE(go(Choice{}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{NothingSelected});
}

TEST_F(ContourNcGo, ASelectionOfFiguresWithoutLengthIsNothingToCut)
{
    select(addLine(10, 10, 10, 10));
    addArc(0, 0, 5, 30, 30.00001);
    ASSERT_FALSE(go(Choice{}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{NothingSelected});
}

TEST_F(ContourNcGo, APathThatVanishesIsSaidBeforeThePathQuestion)
{
    // An open arc of radius 3 cut on its inside by a 10 mm tool: its copy
    // vanishes and nothing is left to write.
    addArc(50, 50, 3, 0, 90);
    ASSERT_FALSE(go(Choice{false, Side::Left, "10", Leads::Lines}));
    const auto texts = boxes.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("工具径 = 10.000", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "選択された図形からツールパスが作成されませんでした\n\nＮＣデータは作成されません");
}

// A circle cut with compensation switches it on and off on lines only:
// without leads it is refused with the arc-start message, with line leads
// it is written, in 1:1 output and at the tool centre.
struct CircleCase {
    const char* name;
    Leads leads;
    bool oneToOne;
};

class CompensatedCircle : public ContourNcGo, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CompensatedCircle, StartsAndEndsOnALine)
{
    const CircleCase& c = GetParam();
    select(addCircle(50, 25, 30));
    const Choice run{false, Side::Right, "10", c.leads, 90.0, c.oneToOne};
    const bool written = go(run);
    if (written)
        keep(run, nckeep::Material::Inside, true);
    if (c.leads == Leads::None) {
        EXPECT_FALSE(written);
        EXPECT_TRUE(shown("ERROR !! （中断）\n\n　ラインの開始で円弧要素による補正入りが出来ない"));
        return;
    }
    ASSERT_TRUE(written);
    for (const std::string& l : readTextLines(file)) {
        const bool switches = l.find("G42") != std::string::npos || l.find("G40") != std::string::npos;
        EXPECT_TRUE(!switches || l.find("G01") != std::string::npos) << l;
    }
}

INSTANTIATE_TEST_SUITE_P(Leads, CompensatedCircle,
                         ::testing::Values(CircleCase{"OneToOneWithoutLeads", Leads::None, true},
                                           CircleCase{"WithoutLeads", Leads::None, false},
                                           CircleCase{"OneToOneLineLeads", Leads::Lines, true},
                                           CircleCase{"LineLeads", Leads::Lines, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog and the questions about the path leave the part in sight: a
// hole in the middle of the window, cut outside with the default leads.
TEST_F(ContourNcGo, TheQuestionsStandBesideThePath)
{
    const QPoint middle = view->rect().center();
    // Whole millimetres: the words print the path exactly.
    const double cx = std::round(worldX(middle)), cy = std::round(worldY(middle));
    select(addCircle(cx, cy, 10));
    ASSERT_TRUE(go(Choice{false, Side::Right, "10", Leads::Default}));
    keep(Choice{false, Side::Right, "10", Leads::Default}, nckeep::Material::Inside);

    const QPoint centre = view->mapToGlobal(middle);
    EXPECT_FALSE(m_pNcConvmain->frameGeometry().contains(centre));
    int asked = 0;
    for (const platform::MessageRequest& r : boxes.shown()) {
        if (r.text != "Graphics was drawing performed correctly?" &&
            r.text.find("Creation of NC data is Start.") == std::string::npos)
            continue;
        ++asked;
        // The hole and the tool path round it (radius 15, tool 5 beside).
        const platform::ScreenArea& k = r.keepClear;
        ASSERT_FALSE(k.empty()) << r.text;
        for (const QPoint& p : {centre, view->mapToGlobal(at(cx + 20, cy)), view->mapToGlobal(at(cx, cy - 20))})
            EXPECT_TRUE(p.x() >= k.x && p.x() < k.x + k.width && p.y() >= k.y && p.y() < k.y + k.height)
                << r.text << " " << p.x() << "," << p.y();
    }
    EXPECT_EQ(asked, 2);
}

// How far inside the nominal offset of a capsule (centres (0, 0) and
// (length, 0), radius r) the tool centre comes as the control runs the
// program: each cutting move sampled.
double deepestInside(const std::vector<rs274::Move>& moves, double length, double r, double offset)
{
    const auto capsule = [&](double x, double y) {
        const double t = std::clamp(x, 0.0, length);
        return std::hypot(x - t, y) - r;
    };
    double deepest = 0.0;
    for (const rs274::Move& m : moves) {
        if (m.kind == rs274::Move::Kind::Traverse || (m.from.x == m.to.x && m.from.y == m.to.y))
            continue;
        const bool arc = m.kind == rs274::Move::Kind::Arc;
        double a0 = 0.0, sweep = 0.0, radius = 0.0;
        if (arc) {
            radius = std::hypot(m.from.x - m.cx, m.from.y - m.cy);
            a0 = std::atan2(m.from.y - m.cy, m.from.x - m.cx);
            const double a1 = std::atan2(m.to.y - m.cy, m.to.x - m.cx);
            sweep = m.turn > 0 ? std::fmod(a1 - a0 + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi)
                               : -std::fmod(a0 - a1 + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
        }
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            const double px = arc ? m.cx + radius * std::cos(a0 + t * sweep) : m.from.x + t * (m.to.x - m.from.x);
            const double py = arc ? m.cy + radius * std::sin(a0 + t * sweep) : m.from.y + t * (m.to.y - m.from.y);
            deepest = std::max(deepest, offset - capsule(px, py));
        }
    }
    return deepest;
}

// A slot drawn in chords of 0.01 mm, cut outside with a 6 mm tool, in
// absolute and incremental words: the runs of chords joined into one move
// are judged as the words print them, so the join adds nothing to the cut
// of the last digit (below 0.001 in each axis).
class FineChordSlot : public ContourNcGo, public ::testing::WithParamInterface<bool> {};

TEST_P(FineChordSlot, IsCutWithinTheCutOfTheLastDigit)
{
    settings().NcSystemData.aCode8 = GetParam() ? 1 : 0;
    constexpr double Length = 33.71, Radius = 10.0, Step = 0.01;
    const int sides = static_cast<int>(std::lround(Length / Step));
    const int chords = static_cast<int>(std::lround(std::numbers::pi * Radius / Step));
    for (int k = 0; k < sides; ++k)
        select(addLine(k * Length / sides, -Radius, (k + 1) * Length / sides, -Radius));
    for (int k = 0; k < chords; ++k) {
        const double a = -std::numbers::pi / 2.0 + k * std::numbers::pi / chords;
        const double b = a + std::numbers::pi / chords;
        select(addLine(Length + Radius * std::cos(a), Radius * std::sin(a), Length + Radius * std::cos(b),
                       Radius * std::sin(b)));
    }
    for (int k = 0; k < sides; ++k)
        select(addLine(Length - k * Length / sides, Radius, Length - (k + 1) * Length / sides, Radius));
    for (int k = 0; k < chords; ++k) {
        const double a = std::numbers::pi / 2.0 + k * std::numbers::pi / chords;
        const double b = a + std::numbers::pi / chords;
        select(addLine(Radius * std::cos(a), Radius * std::sin(a), Radius * std::cos(b), Radius * std::sin(b)));
    }
    ASSERT_GT(doc->m_FigureCount, 13000);
    ASSERT_TRUE(go(Choice{false, Side::Right, "6", Leads::Lines}));
    // On the control; the distance is measured here, as the check's 0.001
    // would count the cut of the last digit, which the number format keeps.
    nckeep::keep(file, {part, nckeep::Material::None, 3.0});
    if (!rs274::available())
        GTEST_SKIP() << rs274::Missing;
    std::string program;
    for (const std::string& l : readTextLines(file))
        program += l + "\n";
    const rs274::Run run = rs274::runAsControl(program);
    ASSERT_TRUE(run.taken) << run.error;
    EXPECT_LT(deepestInside(run.moves, Length, Radius, 3.0), std::sqrt(2.0) * 0.001);
}

INSTANTIATE_TEST_SUITE_P(Words, FineChordSlot, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Incremental" : "Absolute"; });

// A pocket whose floor side is a wave 2 high and 40 long drawn in lines of
// the step: the short offset copies and their corner arcs are joined into
// moves by the writer, which stay as near to the offset as the copies.
class InnerWave : public ContourNcGo, public ::testing::WithParamInterface<double> {
protected:
    // Draws the pocket in lines of the step, cuts it on its left (or, by
    // per-figure compensation, drawn the other way round on its right) and
    // runs the program on the control at once: within 0.0015 of the
    // offset, and on the part's side by no more than what a chord of the
    // joined moves takes off the copies' curve.
    void cutAndKeep(Side side = Side::Left)
    {
        const double step = GetParam();
        Points p{{50, 50}, {0, 50}};
        const int n = static_cast<int>(std::lround(100.0 / step));
        for (int k = 0; k < n; ++k) {
            const double x = 100.0 * k / n;
            p.push_back({x, 2.0 * std::sin(2.0 * std::numbers::pi * x / 40.0)});
        }
        p.push_back({100, 0});
        p.push_back({100, 50});
        if (side == Side::UserRight)
            std::reverse(p.begin() + 1, p.end());
        drawLoop(p);
        const Choice run{false, side, "10", Leads::Lines};
        ASSERT_TRUE(go(run));
        nckeep::Check check{part, nckeep::Material::Outside, 5.0};
        check.reach = WholeCut;
        check.inside = 0.0002;
        nckeep::keep(file, check);
        nckeep::expectRunsOnControl(file, check);
    }
};

TEST_P(InnerWave, IsCutWithinTheOffset)
{
    cutAndKeep();
}

// In incremental words each increment leads between ends printed off the
// part as absolute words print them: the cut of the last digit neither
// adds up nor takes the tool into the part.
TEST_P(InnerWave, IsCutWithinTheOffsetInIncrementalWords)
{
    settings().NcSystemData.aCode8 = 1;
    cutAndKeep();
    for (const std::string& text : boxes.texts())
        EXPECT_EQ(text.find("インクリ"), std::string::npos) << text;
}

// Per-figure compensation keeps off the part by each figure's own side.
TEST_P(InnerWave, IsCutWithinTheOffsetByPerFigureCompensation)
{
    cutAndKeep(Side::UserRight);
}

INSTANTIATE_TEST_SUITE_P(Steps, InnerWave, ::testing::Values(0.5, 0.01),
                         [](const auto& info) { return info.param > 0.1 ? "CoarseLines" : "FineLines"; });

} // namespace
