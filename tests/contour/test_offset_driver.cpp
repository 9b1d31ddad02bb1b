// The offset driver on a document: line compensation in one and both
// directions, the guard against offsets too large for the contour, the
// display question, the back-offset pass and the leave lines.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

#include "contour/ContourNc.h"
#include "contour/OffsetDriver.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "flower_outline.h"
#include "nc_keep.h"
#include "offset_fixture.h"
#include "platform/messagebox.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"

using namespace offset_test;

namespace {

// Runs the offset driver on a document without a window and checks the figures, message boxes,
// status and settings it leaves behind. A test draws its outline with the fixture's helpers, puts
// the offset into sd, calls an entry point with host, and reads the records appended after the
// outline. A fresh document already counts 2 figures, so a four-sided outline occupies records 3
// to 6 and its path starts at 7. Paths are mostly judged by their distance from the outline and by
// whether they form a closed chain.
const char* const kQuestion = "Graphics was drawing performed correctly?";

class OffsetDriverTest : public ::testing::Test {
protected:
    OffsetDriverTest() : doc(sd), host{doc, sd, nullptr, {}, {}, {}, {}, {}, false}
    {
        // Does the undo for real and counts it, so a test can tell a removal made through the host
        // from a result that was never appended.
        host.undoStep = [this] {
            ++undos;
            doc.CancelFiguresToCount();
        };
        // Only pane 1 is kept; text sent to another pane would otherwise overwrite the message the
        // tests compare.
        host.status = [this](int pane, const std::string& text) {
            if (pane == 1)
                status = text;
        };
        // The command flag is a global that outlives a test, so it is set afresh here; tests of
        // the NC modes overwrite it before their run.
        qelCADCommandFlg = mode::LineCompensation;
    }

    // Appends a figure as displayed, selected and unmasked. The count doubles as the index of the
    // last record, so it is raised before the slot is filled.
    int add(const ZUKEI& z)
    {
        const int i = ++doc.m_FigureCount;
        doc.m_Figures[i] = z;
        doc.m_DisplayFlags[i] = 1;
        doc.m_SelectFlags[i] = 1;
        doc.m_MaskFlags[i] = 0;
        return i;
    }
    void line(double x1, double y1, double x2, double y2)
    {
        ZUKEI z{};
        z.type = FigureKind::Line;
        z.sx = x1;
        z.sy = y1;
        z.ex = x2;
        z.ey = y2;
        add(z);
    }
    // An arc keeps its centre in sx and sy, and its angles are in degrees; ex and ey stay 0.
    void arc(double cx, double cy, double r, double sa, double ea)
    {
        ZUKEI z{};
        z.type = FigureKind::Arc;
        z.sx = cx;
        z.sy = cy;
        z.r = r;
        z.sa = sa;
        z.ea = ea;
        add(z);
    }
    // Drawn anticlockwise from the origin, so the outside lies to the right of each side: a
    // positive offset goes outward, a negative one inward.
    void rectangle(double w, double h)
    {
        line(0, 0, w, 0);
        line(w, 0, w, h);
        line(w, h, 0, h);
        line(0, h, 0, 0);
    }
    // Copies the records from..to, both ends included, and passes over those whose type is not
    // positive. The result can therefore be shorter than the range, and its positions need not
    // match record numbers.
    std::vector<ZUKEI> figures(int from, int to) const
    {
        std::vector<ZUKEI> out;
        for (int i = from; i <= to; ++i)
            if (doc.m_Figures[i].type > 0)
                out.push_back(doc.m_Figures[i]);
        return out;
    }
    // The records of the document as a test table, for the distance check.
    Table table(int to) const
    {
        // One entry more than the count, because records are numbered from 1 and keep their
        // numbers in the table.
        Table t(to + 1);
        for (int i = 1; i <= to; ++i)
            t.figs[i] = doc.m_Figures[i];
        t.count = to;
        return t;
    }
    void expectAtDistance(int from, int to, const std::vector<ZUKEI>& source, double d) const
    {
        offset_test::expectAtDistance(table(to), from, to, source, d);
    }

    // sd, doc and host must stay in this order: members are constructed as declared, doc is built
    // from sd, and host from both.
    SystemData sd;
    CqelcadDoc doc;
    OffsetHost host;
    platform::RecordingResponder boxes;
    int undos = 0;
    std::string status;
};

// Compares whole texts, so a question put twice counts 2 and a longer message containing it counts
// 0.
int countOf(const std::vector<std::string>& texts, const std::string& text)
{
    int n = 0;
    for (const auto& t : texts)
        n += t == text ? 1 : 0;
    return n;
}

} // namespace

TEST_F(OffsetDriverTest, LineCompensationOutwardLeavesAClosedPathWithoutMarks)
{
    rectangle(100, 50);
    // A line type other than 0 on the outline lets the check below show that the path does not
    // inherit it.
    for (int i = 3; i <= 6; ++i)
        doc.m_Figures[i].ltype = 2;
    const auto source = figures(3, 6);
    sd.CommandInputs.lineOffsetValue = 5.0;
    OnLineCompensation(host);

    const auto path = figures(7, doc.m_FigureCount);
    // Four shifted sides plus an arc round each of the four corners.
    ASSERT_EQ(path.size(), 8u);
    expectChained(path, true);
    expectAtDistance(7, doc.m_FigureCount, source, 5.0);
    for (const ZUKEI& z : path)
        EXPECT_EQ(z.ltype, 0);
    EXPECT_EQ(status, "Ok  Line Offset　　　　　　");
    // The count from before the run: cancelling goes back to record 6 and so drops the path alone.
    EXPECT_EQ(sd.MoveSettings.SavedFigureCount, 6);
    EXPECT_EQ(fx_mUndo, 1);
    EXPECT_EQ(countOf(boxes.texts(), kQuestion), 1);
    EXPECT_FALSE(host.failed);
}

TEST_F(OffsetDriverTest, LineCompensationInwardGivesTheSmallerRectangle)
{
    rectangle(100, 50);
    const auto source = figures(3, 6);
    sd.CommandInputs.lineOffsetValue = -5.0;
    OnLineCompensation(host);
    const auto path = figures(7, doc.m_FigureCount);
    // Inward, neighbouring sides meet at their intersection and no corner arcs are needed. The
    // sides shrink by the offset at both ends: 100 - 2 * 5 = 90 and 50 - 2 * 5 = 40.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_NEAR(lengthOf(path[0]), 90.0, 1e-9);
    EXPECT_NEAR(lengthOf(path[1]), 40.0, 1e-9);
    expectChained(path, true);
    expectAtDistance(7, doc.m_FigureCount, source, 5.0);
}

struct TooLarge {
    const char* name;
    int shape;  // 0 rectangle, 1 slot
    double d;
};

class OffsetTooLarge : public OffsetDriverTest, public ::testing::WithParamInterface<TooLarge> {};

TEST_P(OffsetTooLarge, InwardOffsetBeyondTheContourGivesAMessageAndNoPath)
{
    if (GetParam().shape == 0) {
        rectangle(100, 50);
    } else {
        // A slot 20 high, drawn anticlockwise: two straight sides joined by half circles of radius
        // 10.
        line(0, 0, 100, 0);
        arc(100, 10, 10, -90, 90);
        line(100, 20, 0, 20);
        arc(0, 10, 10, 90, 270);
    }
    sd.CommandInputs.lineOffsetValue = GetParam().d;
    OnLineCompensation(host);
    // No remnant of the attempted path may stay in the table, and since there is nothing to look
    // at, the display question is not asked either.
    EXPECT_EQ(doc.m_FigureCount, 6);
    EXPECT_TRUE(host.failed);
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts()[0],
              "オフセット量が輪郭に対して大きすぎます\n\nツールパスは作成されませんでした");
    EXPECT_EQ(countOf(boxes.texts(), kQuestion), 0);
}

// The rectangle is 50 high, so an inward offset has room only below 25: 26 is just past that and
// 30 well past. The slot closes up at its radius of 10, which 12 exceeds.
INSTANTIATE_TEST_SUITE_P(, OffsetTooLarge,
                         ::testing::Values(TooLarge{"RectangleBy30", 0, -30.0},
                                           TooLarge{"RectangleBy26", 0, -26.0},
                                           TooLarge{"SlotBy12", 1, -12.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffsetDriverTest, BothDirectionsGiveTwoSetsThatOneUndoRemoves)
{
    rectangle(100, 50);
    // The added 64 makes a single call produce the outer and the inner set.
    sd.NcSystemData.offsetBits = 22 | 64;
    sd.CommandInputs.lineOffsetValue = 3.0;
    OnLineCompensation(host);
    const auto all = figures(7, doc.m_FigureCount);
    EXPECT_EQ(all.size(), 12u);  // eight outside, four inside
    // The second direction needs the opposite sign, so the user's input has to read 3 again
    // afterwards.
    EXPECT_EQ(sd.CommandInputs.lineOffsetValue, 3.0);
    // The saved count must date from before the first set. Had it been taken between the two, it
    // would be 6 + 8 = 14, and one cancel would leave the outer path behind.
    EXPECT_EQ(sd.MoveSettings.SavedFigureCount, 6);
    doc.CancelFiguresToCount();
    EXPECT_EQ(doc.m_FigureCount, 6);
}

TEST_F(OffsetDriverTest, CancelInTheDisplayQuestionRemovesTheResult)
{
    rectangle(100, 50);
    sd.CommandInputs.lineOffsetValue = 5.0;
    // Queued ahead of the run, because the question is asked and answered inside RunLineOffset.
    boxes.answer(platform::MbResult::Cancel);
    RunLineOffset(host, mode::LineCompensation);
    // The driver takes the result back through the host's undoStep, once, and not by editing the
    // document itself.
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(doc.m_FigureCount, 6);
}

TEST_F(OffsetDriverTest, ZeroOffsetMakesNothingButStillAsks)
{
    rectangle(100, 50);
    sd.CommandInputs.lineOffsetValue = 0.0;
    RunLineOffset(host, mode::LineCompensation);
    EXPECT_EQ(doc.m_FigureCount, 6);
    // Nothing was appended, but the question still comes once, so a caller can't take it as a sign
    // that a path exists.
    EXPECT_EQ(countOf(boxes.texts(), kQuestion), 1);
}

TEST_F(OffsetDriverTest, PickBitsAskTwiceAndTheWireRunHasNoBackPass)
{
    rectangle(100, 50);
    sd.NcSystemData.compensationType = 2;
    sd.NcSystemData.toolRadius = 5.0;
    sd.NcSystemData.pickBits = 8;  // one-to-one output
    // With both approaches off, the records after the outline hold just the path, which lets the
    // distance check below cover the whole range.
    sd.NcSystemData.approachInKind = 0;
    sd.NcSystemData.approachOutKind = 0;
    sd.CommandInputs.lineOffsetValue = 5.0;
    // The mode is given twice, as the global flag and as the argument, and the two have to agree.
    qelCADCommandFlg = mode::WireCutNc;
    RunLineOffset(host, mode::WireCutNc);
    EXPECT_EQ(countOf(boxes.texts(), kQuestion), 2);
    // The tool-centre path stays: nothing was moved back.
    const auto source = figures(3, 6);
    expectAtDistance(7, doc.m_FigureCount, source, 5.0);
}

TEST_F(OffsetDriverTest, OneToOneOutputMovesThePathBackOntoTheContour)
{
    rectangle(100, 50);
    sd.NcSystemData.compensationType = 2;
    sd.NcSystemData.toolRadius = 5.0;
    sd.NcSystemData.pickBits = 8;
    sd.NcSystemData.approachInKind = 1;
    sd.NcSystemData.approachOutKind = 1;
    // The tool centre begins at (0, -5), one radius below the first corner. An approach of length
    // 5 at 90 degrees reaches 5 further down, which gives the plunge point (0, -10) expected
    // below.
    sd.NcSystemData.approachInLength = sd.NcSystemData.approachOutLength = 5.0;
    sd.NcSystemData.approachInAngle = sd.NcSystemData.approachOutAngle = 90.0;
    sd.CommandInputs.lineOffsetValue = 5.0;
    qelCADCommandFlg = mode::ContourNc;
    RunLineOffset(host, mode::ContourNc);
    // From the plunge point below the first corner onto the corner, round
    // the contour and on along the first side as far as the control's
    // entry left the tool, then back to where the tool centre left it.
    const auto path = figures(7, doc.m_FigureCount);
    // One entry move, four sides, the 5 long stretch repeated on the first side, and one move
    // away.
    ASSERT_EQ(path.size(), 7u);
    const auto source = figures(3, 6);
    EXPECT_LT(dist(startPoint(path[0]), {0, -10}), 1e-9);
    EXPECT_LT(dist(endPoint(path[0]), {0, 0}), 1e-9);
    // The first and last moves are left out, since they run between the contour and the plunge
    // point.
    for (size_t k = 1; k + 1 < path.size(); ++k)
        for (const P& p : samples(path[k]))
            EXPECT_LT(distanceTo(p, source), 1e-6) << k;
    EXPECT_LT(dist(endPoint(path[5]), {5, 0}), 1e-9);
    EXPECT_LT(dist(endPoint(path[6]), {0, -10}), 1e-9);
}

TEST_F(OffsetDriverTest, OneToOneOutputWithoutAnApproachIsRefused)
{
    // The control switches its compensation on along the approach: on the
    // contour itself it has no room to.
    rectangle(100, 50);
    sd.NcSystemData.compensationType = 2;
    sd.NcSystemData.toolRadius = 5.0;
    sd.NcSystemData.pickBits = 8;
    // Only the entry is missing here; the retract stays on, so the refusal comes from the approach
    // alone.
    sd.NcSystemData.approachInKind = 0;
    sd.NcSystemData.approachOutKind = 1;
    sd.CommandInputs.lineOffsetValue = 5.0;
    qelCADCommandFlg = mode::ContourNc;
    RunLineOffset(host, mode::ContourNc);
    EXPECT_TRUE(host.failed);
    EXPECT_EQ(doc.m_FigureCount, 6);
    EXPECT_EQ(countOf(boxes.texts(), "アプローチ／リトラクトが加工形状に食い込みます\n\n"
                                     "開始点を変えるか、アプローチ／リトラクトの長さを短くしてください\n\n"
                                     "ＮＣデータは作成されません"),
              1);
    EXPECT_EQ(countOf(boxes.texts(), kQuestion), 0);
}

TEST_F(OffsetDriverTest, LeaveLinesOfTwoToolDiametersFollowTheContourInEveryCorner)
{
    rectangle(100, 50);
    const auto source = figures(3, 6);
    sd.NcSystemData.offsetBits = 22 | 128;  // bit 5 adjacent arcs, bit 8 given tools
    // Tool sizes are diameters: 30 and 10 give the radii 15 and 5 that the arcs are checked for.
    sd.NcSystemData.leaveTool1 = 30.0;
    sd.NcSystemData.leaveTool2 = 10.0;
    sd.CommandInputs.lineOffsetValue = 1.0;
    OnLineCompensation(host);

    // The first tool leaves its four corner arcs of radius 15.
    int arcs15 = 0;
    int leave = 0;
    for (int i = 7; i <= doc.m_FigureCount; ++i) {
        const ZUKEI& z = doc.m_Figures[i];
        // The absolute value is taken because the sign of r carries the arc's direction.
        if (z.type == FigureKind::Arc && std::fabs(std::fabs(z.r) - 15.0) < 1e-9)
            ++arcs15;
        // Leave lines are told from the first tool's figures by being selected; an arc of radius
        // 15 among them would fail the radius check below.
        if (z.type > 0 && doc.m_SelectFlags[i] == 1) {
            ++leave;
            EXPECT_EQ(z.color, makeRgb(0, 255, 255));
            // Stretches of the contour and the second tool's corner arcs.
            if (z.type == FigureKind::Line) {
                for (const P& p : samples(z))
                    EXPECT_LT(distanceTo(p, source), 1e-6);
                // In a square corner a tool touches the sides one radius from the corner. The
                // first stops at 15 and the second at 5, so 15 - 5 = 10 of each side is left
                // between them.
                EXPECT_NEAR(lengthOf(z), 10.0, 1e-6);
            } else {
                EXPECT_NEAR(std::fabs(z.r), 5.0, 1e-9);
            }
        }
    }
    EXPECT_EQ(arcs15, 4);
    // Each corner: 10 along one side, the second tool's arc, 10 along the other.
    EXPECT_EQ(leave, 12);
    // The outline loses its selection, so that a following command works on the leave lines only.
    for (int i = 3; i <= 6; ++i)
        EXPECT_EQ(doc.m_SelectFlags[i], 0);
    EXPECT_EQ(status, "Ok  Line Offset　　　　　　");
    // The run works with offsets of its own, yet the bits and the offset entered by the user must
    // read as before.
    EXPECT_EQ(sd.NcSystemData.offsetBits, 22 | 128);
    EXPECT_EQ(sd.CommandInputs.lineOffsetValue, 1.0);
    EXPECT_EQ(sd.MoveSettings.SavedFigureCount, 6);
}

TEST_F(OffsetDriverTest, LeaveLinesRefuseASecondToolAsLargeAsTheFirst)
{
    rectangle(100, 50);
    // A second tool of the same diameter reaches no further into a corner, so there is nothing to
    // draw: the call returns 0 and adds no record.
    EXPECT_EQ(CreateLeaveLines(host, 10.0, 10.0), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "削残ラインの作成");
    EXPECT_EQ(doc.m_FigureCount, 6);
}

TEST_F(OffsetDriverTest, LeaveLinesWithoutAdjacentArcsKeepOnlyTheCornerArcs)
{
    rectangle(100, 50);
    // 6 is 22 without the 16 that stands for adjacent arcs.
    sd.NcSystemData.offsetBits = 6 | 128;  // bit 5 clear
    EXPECT_EQ(CreateLeaveLines(host, 30.0, 10.0), 1);
    int live = 0;
    // Deleted figures may keep their slot with a type of 0, so live records are counted instead of
    // comparing the figure count. One arc per corner makes 4.
    for (int i = 7; i <= doc.m_FigureCount; ++i)
        live += doc.m_Figures[i].type > 0 ? 1 : 0;
    EXPECT_EQ(live, 4);
}

TEST_F(OffsetDriverTest, OptimiseCommandLogsAndStopsWhenSwitchedOff)
{
    rectangle(10, 10);
    sd.OptionWords[6] = 0;
    OnOptimizeFigures(host);
    EXPECT_TRUE(QFile::exists("0k_004Mastr.log"));
    nckeep::keepText("0k_004Mastr.log");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "図形最適化オプション設定が無効なので実行されませんでした");
}

TEST_F(OffsetDriverTest, OptimiseCommandBridgesAGapOfOffsetFigures)
{
    line(0, 0, 10, 0);
    // A gap of 0.3 follows the first line. Both lines are cut back by 0.18 and a new one spans
    // 9.82 to 10.48, which is 0.3 + 2 * 0.18 = 0.66 long.
    line(10.3, 0, 20, 0);
    doc.m_Figures[3].ltype = doc.m_Figures[4].ltype = 1;
    sd.OptionWords[6] = 2;
    OnOptimizeFigures(host);
    // The bridge takes record 4, between its neighbours, and the second line moves on to record 5.
    EXPECT_EQ(doc.m_FigureCount, 5);
    EXPECT_NEAR(doc.m_Figures[3].ex, 10 - 0.18, 1e-6);
    EXPECT_NEAR(lengthOf(doc.m_Figures[4]), 0.66, 1e-6);
    EXPECT_NEAR(doc.m_Figures[5].sx, 10.3 + 0.18, 1e-6);
}

struct ShapeCase {
    const char* name;
    int shape;  // 0 star, 1 polygon with bulging sides
    double d;
};

class OffsetShapes : public OffsetDriverTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // Ten corners 36 degrees apart, alternately at radius 50 and 20, so sharp outer corners and
    // hollow ones both occur; the whole star is turned by 0.3 radians.
    void star()
    {
        std::vector<P> pts;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 == 0 ? 50.0 : 20.0;
            const double a = k * std::numbers::pi / 5.0 + 0.3;
            pts.push_back({r * std::cos(a), r * std::sin(a)});
        }
        for (size_t k = 0; k < pts.size(); ++k) {
            const P& p = pts[k];
            // The remainder leads the last corner back to the first, which closes the outline.
            const P& q = pts[(k + 1) % pts.size()];
            line(p.x, p.y, q.x, q.y);
        }
    }
    // Twelve sides, each half a line and half an arc bowing outwards.
    void bulges()
    {
        const int n = 12;
        for (int k = 0; k < n; ++k) {
            const double a0 = 2 * std::numbers::pi * k / n, a1 = 2 * std::numbers::pi * (k + 1) / n;
            const P v0{50 * std::cos(a0), 50 * std::sin(a0)}, v1{50 * std::cos(a1), 50 * std::sin(a1)};
            const P m{(v0.x + v1.x) / 2, (v0.y + v1.y) / 2};
            line(v0.x, v0.y, m.x, m.y);
            // c is the arc's chord, s its height over the chord and rho the radius that follows
            // from both. With c = 6, s = 1 and rho = (9 + 1) / 2 = 5.
            const double c = dist(m, v1), s = c / 6.0, rho = (c * c / 4 + s * s) / (2 * s);
            const P h{(m.x + v1.x) / 2, (m.y + v1.y) / 2};
            // The unit normal left of the chord. The polygon runs anticlockwise, so left is
            // inside; a centre rho - s inward makes the anticlockwise arc bow outwards.
            const P nl{-(v1.y - m.y) / c, (v1.x - m.x) / c};
            const P ctr{h.x + nl.x * (rho - s), h.y + nl.y * (rho - s)};
            // Angles come from atan2 and are not brought into one turn, so the end can be below
            // the start: on the side facing 165 degrees the arc runs from about 128 to -158.
            const double sa = std::atan2(m.y - ctr.y, m.x - ctr.x) * 180 / std::numbers::pi;
            const double ea = std::atan2(v1.y - ctr.y, v1.x - ctr.x) * 180 / std::numbers::pi;
            arc(ctr.x, ctr.y, rho, sa, ea);
        }
    }
};

TEST_P(OffsetShapes, ClosedResultAtTheDistanceEverywhere)
{
    if (GetParam().shape == 0)
        star();
    else
        bulges();
    // The outlines differ in length, 10 figures for the star and 24 for the other, so the path's
    // first record is worked out from the count.
    const int last = doc.m_FigureCount;
    const auto source = figures(3, last);
    sd.CommandInputs.lineOffsetValue = GetParam().d;
    OnLineCompensation(host);
    ASSERT_FALSE(host.failed);
    const auto path = figures(last + 1, doc.m_FigureCount);
    ASSERT_FALSE(path.empty());
    expectChained(path, true);
    expectAtDistance(last + 1, doc.m_FigureCount, source, GetParam().d);
}

INSTANTIATE_TEST_SUITE_P(, OffsetShapes,
                         ::testing::Values(ShapeCase{"StarOutward", 0, 2.0},
                                           ShapeCase{"StarInward", 0, -2.0},
                                           ShapeCase{"BulgesOutward", 1, 1.5},
                                           ShapeCase{"BulgesInward", 1, -1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffsetDriverTest, AFullTableStopsTheRunOnceAndLeavesNoPath)
{
    // Four sides bring the count to two below the limit, while the path round a rectangle needs 8
    // records: the table fills up in the middle of the run.
    doc.m_FigureCount = FigureTable::AppendLimit - 6;
    rectangle(100, 50);
    const int c0 = doc.m_FigureCount;
    sd.CommandInputs.lineOffsetValue = 5.0;
    RunLineOffset(host, mode::LineCompensation);
    EXPECT_TRUE(host.failed);
    // The figures that still fitted are taken out again, so no partial path is left.
    EXPECT_EQ(doc.m_FigureCount, c0);
    // Several figures find no room, but the user is told once.
    EXPECT_EQ(countOf(boxes.texts(), "  これ以上登録は出来ません"), 1);
    EXPECT_EQ(countOf(boxes.texts(), kQuestion), 0);
}

namespace {

// The nearest distance from p to the outline, looking only at figures
// whose extent comes within reach (farther ones count as reach).
double nearestWithin(P p, const std::vector<ZUKEI>& outline, const std::vector<double>& boxes,
                     double reach)
{
    // Starting from reach means that a point with nothing near it returns reach itself, never a
    // larger value.
    double best = reach;
    for (size_t k = 0; k < outline.size(); ++k) {
        // Four values per figure, in the order left, bottom, right, top, as extents() writes them;
        // the two functions have to agree on it.
        const double* b = &boxes[4 * k];
        // The box is widened by the best distance so far. A figure whose box lies beyond that
        // can't be nearer, and the test grows stricter as best shrinks.
        if (p.x < b[0] - best || p.x > b[2] + best || p.y < b[1] - best || p.y > b[3] + best)
            continue;
        best = std::min(best, distanceTo(p, outline[k]));
    }
    return best;
}

// Extents of the outline's figures, an arc taken from points along it.
std::vector<double> extents(const std::vector<ZUKEI>& outline)
{
    std::vector<double> out;
    for (const ZUKEI& z : outline) {
        double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
        for (const P& p : samples(z, 64)) {
            x1 = std::min(x1, p.x);
            y1 = std::min(y1, p.y);
            x2 = std::max(x2, p.x);
            y2 = std::max(y2, p.y);
        }
        // The chords between the points lie within their sagitta of the arc.
        const double slack = z.type == FigureKind::Arc ? lengthOf(z) * lengthOf(z) / 4096.0 : 0.0;
        out.insert(out.end(), {x1 - slack, y1 - slack, x2 + slack, y2 + slack});
    }
    return out;
}

struct KinkedOutline {
    const char* name;
    int shape;  // 0: a circle of radius 25 drawn as a 360-gon, else a flower of that many figures
    int type;   // 1 left (inside), 2 right (outside)
};

class KinkedOutlines : public OffsetDriverTest,
                       public ::testing::WithParamInterface<KinkedOutline> {};

// A tool path around an outline drawn in fine chords and short arcs, which
// turns by a fraction of a degree at each corner: every point of it keeps
// the tool distance from the outline (within 0.001), and it runs round as
// one closed chain.
TEST_P(KinkedOutlines, ToolPathKeepsTheToolDistance)
{
    const KinkedOutline& c = GetParam();
    std::vector<ZUKEI> outline;
    if (c.shape == 0) {
        for (int k = 0; k < 360; ++k) {
            // The remainder makes the last chord end at angle 0 and not at a rounded full turn, so
            // its end equals the first start exactly and the outline closes without a gap.
            const double a0 = k * std::numbers::pi / 180.0, a1 = (k + 1) % 360 * std::numbers::pi / 180.0;
            ZUKEI z{};
            z.type = FigureKind::Line;
            z.sx = 25.0 * std::cos(a0);
            z.sy = 25.0 * std::sin(a0);
            z.ex = 25.0 * std::cos(a1);
            z.ey = 25.0 * std::sin(a1);
            outline.push_back(z);
        }
    } else {
        outline = flower::outline(c.shape);
    }
    for (const ZUKEI& z : outline)
        add(z);
    const int last = doc.m_FigureCount;
    const double d = 3.0;
    sd.NcSystemData.compensationType = c.type;
    sd.NcSystemData.toolRadius = d;
    sd.NcSystemData.approachInKind = 0;
    sd.NcSystemData.approachOutKind = 0;
    // The sign has to match the compensation type: left of an anticlockwise outline is inside and
    // takes -3, right is outside and takes +3.
    sd.CommandInputs.lineOffsetValue = c.type == 1 ? -d : d;
    qelCADCommandFlg = mode::ContourNc;
    RunLineOffset(host, mode::ContourNc);

    ASSERT_FALSE(host.failed) << (boxes.texts().empty() ? "" : boxes.texts().front());
    const auto path = figures(last + 1, doc.m_FigureCount);
    ASSERT_FALSE(path.empty());
    expectChained(path, true, 0.01);
    // Computed once for the outline, since the search below runs for each sample point over up to
    // thousands of figures.
    const std::vector<double> bounds = extents(outline);
    double nearest = 1e300, farthest = 0.0;
    for (const ZUKEI& z : path)
        for (const P& p : samples(z, 8)) {
            // The reach of 6 lies well above the allowed 3.001, so a point that strays too far
            // still shows up in farthest.
            const double at = nearestWithin(p, outline, bounds, 2.0 * d);
            nearest = std::min(nearest, at);
            farthest = std::max(farthest, at);
        }
    // The two bounds catch different errors: the lower one a path that cuts into the outline, the
    // upper one a path that leaves material standing.
    EXPECT_GT(nearest, d - 0.001);
    EXPECT_LT(farthest, d + 0.001);
}

INSTANTIATE_TEST_SUITE_P(, KinkedOutlines,
                         ::testing::Values(KinkedOutline{"PolygonInside", 0, 1},
                                           KinkedOutline{"PolygonOutside", 0, 2},
                                           KinkedOutline{"FlowerInside", 1000, 1},
                                           KinkedOutline{"FlowerOutside", 1000, 2},
                                           KinkedOutline{"FineFlowerInside", 5000, 1},
                                           KinkedOutline{"FineFlowerOutside", 5000, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Separate {
    const char* name;
    int shape;  // 0: two parallel lines 8 apart, 1: an open L with legs 10 and 3
    double d;
};

class SeparateFigures : public OffsetDriverTest, public ::testing::WithParamInterface<Separate> {};

// Figures that bound no part (no closed outline) are offset as they are:
// each line gets its copy, however near the copy comes to the other line.
TEST_P(SeparateFigures, LineCompensationAppendsACopyOfEach)
{
    if (GetParam().shape == 0) {
        line(0, 0, 50, 0);
        // The second line's copy runs at y = 3, only 3 from the first line though the offset is 5;
        // in a closed outline that would count as too near.
        line(0, 8, 50, 8);
    } else {
        // The copies run at y = 5 and x = 5. Joining them at (5, 5) would put that point about
        // 5.39 from the short leg, which ends at (10, 3), and fail the check.
        line(0, 0, 10, 0);
        line(10, 0, 10, 3);
    }
    const auto source = figures(3, 4);
    sd.CommandInputs.lineOffsetValue = GetParam().d;
    OnLineCompensation(host);
    EXPECT_FALSE(host.failed);
    const auto copies = figures(5, doc.m_FigureCount);
    ASSERT_EQ(copies.size(), 2u);
    // Copy k is held against source k alone, so the copies must also come in the order of their
    // originals.
    for (size_t k = 0; k < 2; ++k)
        for (const P& p : samples(copies[k]))
            EXPECT_NEAR(distanceTo(p, source[k]), std::fabs(GetParam().d), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, SeparateFigures,
                         ::testing::Values(Separate{"ParallelLines", 0, 5.0},
                                           Separate{"OpenL", 1, -5.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path around one outline that passes another outline nearer than the
// offset, between the points where a sampling check would look, cuts into
// it: the run is refused.
TEST_F(OffsetDriverTest, APathPassingAnotherOutlineTooNearIsRefused)
{
    rectangle(100, 50);
    // A clockwise square below the rectangle, its top 8 below the
    // rectangle's bottom, so that the rectangle's outer path passes it at 3
    // and its own inner path stays clear of the rectangle's.
    line(30, -8, 45, -8);
    line(45, -8, 45, -23);
    line(45, -23, 30, -23);
    line(30, -23, 30, -8);
    // Clockwise, the square has its inside on the right, so the same positive offset shrinks it
    // from 15 to 15 - 2 * 5 = 5 and its own path is possible. Only the rectangle's path, at y =
    // -5, comes too near.
    sd.CommandInputs.lineOffsetValue = 5.0;
    OnLineCompensation(host);
    EXPECT_TRUE(host.failed);
    // The 2 initial records and the eight drawn lines; the square's path, possible by itself, is
    // not kept either.
    EXPECT_EQ(doc.m_FigureCount, 10);
    EXPECT_EQ(countOf(boxes.texts(),
                      "オフセット量が輪郭に対して大きすぎます\n\nツールパスは作成されませんでした"),
              1);
}

} // namespace
