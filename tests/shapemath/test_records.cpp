// Figure record builders, the current attributes, the geometry part,
// direction reversal, the table swaps, the gathering of the selection,
// the edit-eligibility levels and the property box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"

namespace {

using smtest::arc;
using smtest::circle;
using smtest::line;

// Checks the figure-record functions by filling records with known, distinct values, calling one
// function and comparing both the fields it should write and the fields it should leave. The
// current attributes live in the library between calls, so the fixture resets them around its
// tests. Functions that move figures work on four parallel arrays (figure, display, selection,
// mask) indexed from 1, and the tests follow each figure by its sx. Message boxes are caught by a
// RecordingResponder, which has to be alive before the call that shows them. One test starts the
// executable again, because its subject is lost after the first attribute call.
constexpr COLORREF White = 0xFFFFFF;

// Argument order is sz, ez, layer, line type, line width, colour, so the 2 is the layer.
// RecordsInitialState expects the same values from a process that has set nothing.
void resetAttributes() { gs_DxfSetAttribute(0.0, 0.0, 2, 0, 0, White); }

// Every test leaves the current attributes at their initial values.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { resetAttributes(); }
    // GoogleTest runs this even when an ASSERT ends the body early, so a test that changes the
    // attributes needs no clean-up of its own.
    void TearDown() override { resetAttributes(); }
};

// A record whose every field holds a distinct value, so a test sees
// exactly which fields a function changed.
ZUKEI filled(int type)
{
    // The tests count on sx, sy, sz, ex, ey, ez, r, sa, ea holding 1 to 9 in that order, on lwidth
    // 11 and on layer 12. An expected 4 or 7 further down therefore means "ex untouched" or "r
    // untouched".
    ZUKEI z = smtest::numberedRecord(type);
    z.ltype = 10;
    // All three flags are non-zero, so a builder that forgets to clear one of them is noticed.
    z.flag1 = 0x13;
    z.flag2 = 0x14;
    z.flag3 = 0x15;
    z.dval = 16;
    z.color = 0x17;
    z.str = "穴あけ";
    return z;
}

// A figure table of n slots after record 0; record i is a line whose sx
// is i, so a test can see where each figure went.
struct Table : smtest::Table {
    // The extra slot is for record 0, which keeps table indices equal to figure numbers.
    explicit Table(int n) : smtest::Table(n + 1)
    {
        for (int i = 1; i <= n; ++i)
            add(line(i, 0, i, 1));
    }
};

TEST_F(RecordsTest, BuildersStampKindAndGeometry)
{
    // The record is filled afresh before each builder, so values left by one call can't satisfy
    // the checks of the next.
    ZUKEI z = filled(0);
    EXPECT_EQ(gs_SetDxfLine_line(&z, 1.5, 2.5, 3.5, 4.5), &z);
    EXPECT_EQ(z.type, FigureKind::Line);
    EXPECT_EQ(z.sx, 1.5);
    EXPECT_EQ(z.sy, 2.5);
    EXPECT_EQ(z.ex, 3.5);
    EXPECT_EQ(z.ey, 4.5);
    // The OR is zero only when all three flags are zero, so one check covers them all.
    EXPECT_EQ(z.flag1 | z.flag2 | z.flag3, 0u);
    EXPECT_EQ(z.sz, 3); // fields not named keep their values
    EXPECT_EQ(z.layer, 12);
    EXPECT_EQ(z.str, "穴あけ");

    z = filled(0);
    // Differs from gs_SetDxfLine_line in leaving the three flags as they were; callers of the two
    // are not interchangeable.
    EXPECT_EQ(gs_setdxf_line(&z, 1, 1, 2, 2), &z);
    EXPECT_EQ(z.type, FigureKind::Line);
    EXPECT_EQ(z.flag1, 0x13u);
    EXPECT_EQ(z.flag2, 0x14u);
    EXPECT_EQ(z.flag3, 0x15u);

    z = filled(0);
    gs_SetDxfLine_arc(&z, 10, 20, -5, 30, 60);
    EXPECT_EQ(z.type, FigureKind::Arc);
    EXPECT_EQ(z.sx, 10);
    EXPECT_EQ(z.sy, 20);
    // The sign of the radius is stored as given, since it carries the arc's direction.
    EXPECT_EQ(z.r, -5);
    EXPECT_EQ(z.sa, 30);
    EXPECT_EQ(z.ea, 60);
    // An arc has no use for the end point, and the builder leaves the old value 4 there.
    EXPECT_EQ(z.ex, 4);
    EXPECT_EQ(z.flag1 | z.flag2 | z.flag3, 0u);

    z = filled(0);
    gs_SetDxfLine_circle(&z, 10, 20, 5);
    EXPECT_EQ(z.type, FigureKind::Circle);
    EXPECT_EQ(z.r, 5);
    EXPECT_EQ(z.sa, 0);
    // A circle is stored with the full range 0 to 360, not with equal angles, which would look
    // like an empty arc.
    EXPECT_EQ(z.ea, 360);
    EXPECT_EQ(z.flag1 | z.flag2 | z.flag3, 0u);
}

TEST_F(RecordsTest, SymbolDimensionAndTextPlaceTheirValues)
{
    for (int kind : {FigureKind::Symbol, FigureKind::Dimension}) {
        ZUKEI z = filled(0);
        // Both builders take the same arguments, in the order sx, sy, ex, ey, sa, ea, sz, ez. The
        // heights come last, unlike the field order that filled() numbers.
        ZUKEI* back = kind == FigureKind::Symbol
                          ? gs_SetDxfLine_symb(&z, 21, 22, 23, 24, 25, 26, 27, 28, 99)
                          : gs_SetDxfLine_dim(&z, 21, 22, 23, 24, 25, 26, 27, 28, 99);
        EXPECT_EQ(back, &z);
        EXPECT_EQ(z.type, kind);
        EXPECT_EQ(z.sx, 21);
        EXPECT_EQ(z.sy, 22);
        EXPECT_EQ(z.ex, 23);
        EXPECT_EQ(z.ey, 24);
        EXPECT_EQ(z.sa, 25);
        EXPECT_EQ(z.ea, 26);
        EXPECT_EQ(z.sz, 27);
        EXPECT_EQ(z.ez, 28);
        // r and ltype keep their filled values, so the last argument, 99, lands in neither.
        EXPECT_EQ(z.r, 7);
        EXPECT_EQ(z.ltype, 10);
        EXPECT_EQ(z.flag1 | z.flag2 | z.flag3, 0u);
    }

    ZUKEI t = filled(0);
    // The insertion point goes into both start and end, 2.5 into r, and 30 and 45 into sa and ea.
    // The 7 and 8 do not reach ltype or lwidth, which stay 10 and 11.
    EXPECT_EQ(gs_SetDxfLine_txt(&t, 3, 4, 2.5, 7, 8, 30, 45, 9), &t);
    EXPECT_EQ(t.type, FigureKind::Text);
    EXPECT_EQ(t.sx, 3);
    EXPECT_EQ(t.ex, 3);
    EXPECT_EQ(t.sy, 4);
    EXPECT_EQ(t.ey, 4);
    EXPECT_EQ(t.r, 2.5);
    EXPECT_EQ(t.sa, 30);
    EXPECT_EQ(t.ea, 45);
    EXPECT_EQ(t.ltype, 10);
    EXPECT_EQ(t.lwidth, 11);
    EXPECT_EQ(t.flag1 | t.flag2 | t.flag3, 0u);
}

TEST_F(RecordsTest, CurrentAttributesReachNewFigures)
{
    // Each value differs from the initial attributes and from filled(), so a field that was not
    // written can't pass by chance.
    gs_DxfSetAttribute(5.0, 7.0, 3, 1, 2, 0xFF);
    ZUKEI z = filled(FigureKind::Line);
    gs_DxfGetAttribute(&z);
    EXPECT_EQ(z.sz, 5.0);
    EXPECT_EQ(z.ez, 7.0);
    EXPECT_EQ(z.layer, 3);
    EXPECT_EQ(z.ltype, 1);
    EXPECT_EQ(z.lwidth, 2);
    EXPECT_EQ(z.color, 0xFFu);
    // Unlike the setters below, this call also empties the text.
    EXPECT_TRUE(z.str.empty());

    // SetAttr applies all but the line type and keeps the text.
    z = filled(FigureKind::Line);
    EXPECT_EQ(gs_DxfSetAttr(&z), 1);
    EXPECT_EQ(z.sz, 5.0);
    EXPECT_EQ(z.ez, 7.0);
    EXPECT_EQ(z.layer, 3);
    EXPECT_EQ(z.lwidth, 2);
    EXPECT_EQ(z.color, 0xFFu);
    EXPECT_EQ(z.ltype, 10);
    EXPECT_EQ(z.str, "穴あけ");

    z = filled(FigureKind::Line);
    // Uses the values passed in, not the current attributes. The line type argument 3 is not
    // applied: ltype stays 10.
    EXPECT_EQ(gs_DxfSetAttri(&z, 1.25, 2.5, 4, 3, 6, 0x00FF00), 1);
    EXPECT_EQ(z.sz, 1.25);
    EXPECT_EQ(z.ez, 2.5);
    EXPECT_EQ(z.layer, 4);
    EXPECT_EQ(z.lwidth, 6);
    EXPECT_EQ(z.color, 0x00FF00u);
    EXPECT_EQ(z.ltype, 10);

    // Attribute copies under both names: layer, line type, width, colour.
    for (auto copy : {&gs_DxfSetAttri2, &gs_DxfSetAttribute2}) {
        ZUKEI dst = filled(FigureKind::Arc);
        ZUKEI src{};
        src.layer = 31;
        src.ltype = 32;
        src.lwidth = 33;
        src.color = 0x343434;
        // Set so that a copy of the whole record would show: dst.sz has to stay 3, and the empty
        // text of src must not replace that of dst.
        src.sz = 99;
        EXPECT_EQ(copy(&dst, &src), 1);
        EXPECT_EQ(dst.layer, 31);
        EXPECT_EQ(dst.ltype, 32);
        EXPECT_EQ(dst.lwidth, 33);
        EXPECT_EQ(dst.color, 0x343434u);
        EXPECT_EQ(dst.sz, 3);
        EXPECT_EQ(dst.str, "穴あけ");
    }
}

// The library's own starting attributes can only be seen in a process
// that has not set them yet, so this test runs itself once more alone.
TEST(RecordsInitialState, AttributesBeforeAnySetAreLayerTwoAndWhite)
{
    // The variable marks the child run and keeps it from starting a further child. This is a plain
    // TEST because the fixture's SetUp would set the attributes before they could be read.
    if (qEnvironmentVariableIsSet("QEL_FRESH_ATTRIBUTES")) {
        ZUKEI z = filled(FigureKind::Line);
        gs_DxfGetAttribute(&z);
        EXPECT_EQ(z.layer, 2);
        EXPECT_EQ(z.color, White);
        EXPECT_EQ(z.ltype, 0);
        EXPECT_EQ(z.lwidth, 0);
        EXPECT_EQ(z.sz, 0.0);
        EXPECT_EQ(z.ez, 0.0);
        return;
    }
    QProcess child;
    // Starts from the parent's environment, so that the child still finds what the executable
    // needs to run, such as library paths.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QEL_FRESH_ATTRIBUTES", "1");
    child.setProcessEnvironment(env);
    // The filter repeats the suite and test name, so a renaming has to be made here too.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=RecordsInitialState.AttributesBeforeAnySetAreLayerTwoAndWhite"});
    // Exit code and output mean nothing until the child has ended, so a timeout after 60 seconds
    // stops the test here.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // A filter that matches no test could still end with exit code 0; this line proves that one
    // test really ran.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST_F(RecordsTest, GeometryPartCopiesKindAndNineValuesOnly)
{
    ZUKEI src = filled(FigureKind::Arc);
    CULGEO g{};
    EXPECT_EQ(gs_setCulPSwapFromDxf(&g, src), 1);
    EXPECT_EQ(g.type, FigureKind::Arc);
    // Listed in the order in which filled() numbers the fields, so element i must be i + 1.
    const double fromRecord[] = {g.sx, g.sy, g.sz, g.ex, g.ey, g.ez, g.r, g.sa, g.ea};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(fromRecord[i], i + 1.0) << i;

    // The values 41 to 49 lie outside the 1 to 9 already in dst, so a field that is skipped keeps
    // a recognisable old value.
    const CULGEO back{FigureKind::Line, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    ZUKEI dst = filled(FigureKind::Arc);
    EXPECT_EQ(gs_setCulPSwapToDxf(&dst, back), 1);
    EXPECT_EQ(dst.type, FigureKind::Line);
    const double toRecord[] = {dst.sx, dst.sy, dst.sz, dst.ex, dst.ey,
                               dst.ez, dst.r,  dst.sa, dst.ea};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(toRecord[i], 41.0 + i) << i;
    EXPECT_EQ(dst.layer, 12);
    EXPECT_EQ(dst.flag1, 0x13u);
    EXPECT_EQ(dst.dval, 16);
    EXPECT_EQ(dst.color, 0x17u);
    EXPECT_EQ(dst.str, "穴あけ");

    EXPECT_EQ(gs_setArcAngle(1, 2, 3, 4), 1);
}

TEST_F(RecordsTest, DirectReverseByKind)
{
    ZUKEI l = line(1, 2, 3, 4);
    // A line is reversed by exchanging its two end points.
    EXPECT_EQ(gs_DirectReverse(&l), 1);
    EXPECT_EQ(l.sx, 3);
    EXPECT_EQ(l.sy, 4);
    EXPECT_EQ(l.ex, 1);
    EXPECT_EQ(l.ey, 2);

    for (int kind : {FigureKind::Arc, FigureKind::Circle}) {
        ZUKEI a = arc(kind, 5, 6, 7, 10, 80);
        EXPECT_EQ(gs_DirectReverse(&a), 1);
        // An arc needs both changes: the radius changes sign and the angles trade places. Radius 7
        // from 10 to 80 becomes -7 from 80 to 10, the same curve run the other way about the same
        // centre.
        EXPECT_EQ(a.r, -7);
        EXPECT_EQ(a.sa, 80);
        EXPECT_EQ(a.ea, 10);
        EXPECT_EQ(a.sx, 5);
    }

    // Spline and chain points stay as they are and give 0.
    for (int kind : {FigureKind::SplineFirst, FigureKind::SplinePoint, FigureKind::ChainPoint111,
                     FigureKind::ChainPoint}) {
        ZUKEI p = filled(kind);
        EXPECT_EQ(gs_DirectReverse(&p), 0) << kind;
        EXPECT_EQ(p.sx, 1);
        EXPECT_EQ(p.ex, 4);
        EXPECT_EQ(p.r, 7);
    }
    ZUKEI t = filled(FigureKind::Text);
    // Text gives 1 although nothing in it changes, so the result does not tell whether the record
    // was altered.
    EXPECT_EQ(gs_DirectReverse(&t), 1);
    EXPECT_EQ(t.sx, 1);
    EXPECT_EQ(t.ex, 4);
    EXPECT_EQ(t.sa, 8);
    EXPECT_EQ(t.r, 7);
}

TEST_F(RecordsTest, ArcsAreTurnedCounterClockwise)
{
    // A negative radius means clockwise: from 90 down to 0 with r = -5 becomes 0 up to 90 with r =
    // 5.
    ZUKEI cw = arc(FigureKind::Arc, 0, 0, -5, 90, 0);
    gs_DirectionArcReverseChk(&cw);
    EXPECT_EQ(cw.r, 5);
    EXPECT_EQ(cw.sa, 0);
    EXPECT_EQ(cw.ea, 90);

    ZUKEI ccw = circle(0, 0, 5);
    gs_DirectionArcReverseChk(&ccw);
    EXPECT_EQ(ccw.r, 5);
    EXPECT_EQ(ccw.sa, 0);

    ZUKEI l = line(0, 0, 1, 1);
    // The negative radius on a line shows that the kind is tested as well as the sign; otherwise
    // the end points would be exchanged.
    l.r = -1;
    gs_DirectionArcReverseChk(&l);
    EXPECT_EQ(l.sx, 0);
    EXPECT_EQ(l.r, -1);
}

TEST_F(RecordsTest, SwapsExchangeRecordsAndFlags)
{
    ZUKEI a = filled(FigureKind::Line);
    ZUKEI b = line(9, 9, 8, 8);
    b.str = "B";
    int a1 = 1, b1 = 0, a2 = 2, b2 = 3, a3 = 4, b3 = 5;
    EXPECT_EQ(gs_DxfSwap(&a, &b, &a1, &b1, &a2, &b2, &a3, &b3), 1);
    EXPECT_EQ(a.sx, 9);
    EXPECT_EQ(a.str, "B");
    EXPECT_EQ(b.sx, 1);
    EXPECT_EQ(b.str, "穴あけ");
    EXPECT_EQ(a1, 0);
    EXPECT_EQ(b1, 1);
    EXPECT_EQ(a2, 3);
    EXPECT_EQ(b2, 2);
    EXPECT_EQ(a3, 5);
    EXPECT_EQ(b3, 4);

    EXPECT_EQ(gs_DxfSwapD(&a, &b), 1);
    EXPECT_EQ(a.str, "穴あけ");
    EXPECT_EQ(b.str, "B");
    // Swapping a record with itself must not lose its contents, the text included.
    EXPECT_EQ(gs_DxfSwapD(&a, &a), 1);
    EXPECT_EQ(a.str, "穴あけ");
}

TEST_F(RecordsTest, ZukeiSwapMovesTheAppendedRecord)
{
    // Slot 5 is the appended record and slot 6 lies beyond it, to show that the move stops at n +
    // 1.
    Table t(6);
    t.sel[5] = 1; // the record just appended after n = 4
    t.mask[2] = 1;
    EXPECT_EQ(gs_ZukeiSwap(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), 4, 2), 5);
    // The record is inserted, not exchanged: 5 goes to slot 2, and 2, 3 and 4 each move up by one.
    // The result is n + 1 = 5.
    const double order[] = {1, 5, 2, 3, 4, 6};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(t.figs[i].sx, order[i - 1]) << i;
    EXPECT_EQ(t.sel[2], 1);
    EXPECT_EQ(t.sel[5], 0);
    // The mask set on figure 2 is now found in slot 3, because the flag arrays shift together with
    // the figures.
    EXPECT_EQ(t.mask[3], 1);
    EXPECT_EQ(t.mask[2], 0);

    // pos = n + 1 (and an index below 1) moves nothing.
    for (int pos : {5, 0}) {
        Table u(6);
        EXPECT_EQ(gs_ZukeiSwap(u.figs.data(), u.disp.data(), u.sel.data(), u.mask.data(), 4, pos),
                  5);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(u.figs[i].sx, i) << pos << " " << i;
    }
}

TEST_F(RecordsTest, GetSelectLineGathersIntoOneBlock)
{
    // The selection begins above 10000, the st reported for an empty selection, so st has to
    // follow the figures beyond that value as well.
    Table t(15003);
    t.sel[15000] = 1;
    t.sel[15002] = 1;
    t.disp[15001] = 0;
    int st = 0;
    int ed = 0;
    EXPECT_EQ(gs_GetSelectLine(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), 15003, 0,
                               &st, &ed),
              2);
    EXPECT_EQ(st, 15000);
    EXPECT_EQ(ed, 15001);
    EXPECT_EQ(t.figs[15000].sx, 15000);
    EXPECT_EQ(t.figs[15001].sx, 15002);
    // The unselected figure between the two is pushed behind the block instead of being dropped.
    EXPECT_EQ(t.figs[15002].sx, 15001);
    // The flags travel with their figures.
    EXPECT_EQ(t.sel[15001], 1);
    EXPECT_EQ(t.sel[15002], 0);
    EXPECT_EQ(t.disp[15002], 0);
    EXPECT_EQ(t.disp[15001], 1);
}

TEST_F(RecordsTest, GetSelectLineSkipsMaskedNonGeometryAndPoints)
{
    Table t(8);
    for (int i = 2; i <= 8; ++i)
        t.sel[i] = 1;
    t.mask[2] = 1;
    t.figs[3].type = FigureKind::Text;
    t.figs[4].type = FigureKind::SplinePoint;
    t.figs[6].type = FigureKind::ChainPoint;
    int st = 0;
    int ed = 0;
    // Without points: 5, 7 and 8 are gathered into 5..7.
    Table a = t;
    EXPECT_EQ(
        gs_GetSelectLine(a.figs.data(), a.disp.data(), a.sel.data(), a.mask.data(), 8, 0, &st, &ed),
        3);
    EXPECT_EQ(st, 5);
    EXPECT_EQ(ed, 7);
    EXPECT_EQ(a.figs[5].sx, 5);
    EXPECT_EQ(a.figs[6].sx, 7);
    EXPECT_EQ(a.figs[7].sx, 8);
    // The chain point was pushed out of the way: 5, 6, 7, 8 became 5, 7, 8, 6, with the gathered
    // figures in their old order.
    EXPECT_EQ(a.figs[8].sx, 6);
    EXPECT_EQ(a.figs[3].type, FigureKind::Text); // stays selected where it is
    EXPECT_EQ(a.sel[3], 1);
    EXPECT_EQ(a.figs[2].sx, 2);

    // With points: 4 to 8 are gathered and already form the block.
    Table b = t;
    EXPECT_EQ(
        gs_GetSelectLine(b.figs.data(), b.disp.data(), b.sel.data(), b.mask.data(), 8, 1, &st, &ed),
        5);
    EXPECT_EQ(st, 4);
    EXPECT_EQ(ed, 8);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(b.figs[i].sx, i);

    // Nothing selected.
    Table c(5);
    EXPECT_EQ(
        gs_GetSelectLine(c.figs.data(), c.disp.data(), c.sel.data(), c.mask.data(), 5, 1, &st, &ed),
        0);
    // With st = 10000 and ed = 9999 a loop from st to ed runs zero times, and ed - st + 1 still
    // gives the count 0.
    EXPECT_EQ(st, 10000);
    EXPECT_EQ(ed, 9999);
}

TEST_F(RecordsTest, GetSelectLineWarnsOnceAtItsLimit)
{
    constexpr int n = 20002;
    Table t(n);
    for (int i = 1; i <= n; ++i)
        t.sel[i] = 1;
    platform::RecordingResponder boxes;
    int st = 0;
    int ed = 0;
    EXPECT_EQ(
        gs_GetSelectLine(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), n, 0, &st, &ed),
        19999);
    // The block holds 19999 figures, one fewer than the number named in the message; figures 20000
    // to 20002 are left out of it.
    EXPECT_EQ(st, 1);
    EXPECT_EQ(ed, 19999);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0],
              "Although the number of selections exceeded maximum(20000), it continues as it is.");
    EXPECT_EQ(t.sel[20000], 1); // the rest stays selected in place
    EXPECT_EQ(t.figs[20002].sx, 20002);

    // Exactly the limit: everything gathered, nothing said.
    Table u(19999);
    for (int i = 1; i <= 19999; ++i)
        u.sel[i] = 1;
    // Drops the first message, so the counts below start from zero.
    boxes.clear();
    EXPECT_EQ(gs_GetSelectLine(u.figs.data(), u.disp.data(), u.sel.data(), u.mask.data(), 19999, 0,
                               &st, &ed),
              19999);
    EXPECT_TRUE(boxes.texts().empty());

    // Within one warning scope (nested ones included) the limit is told
    // once however often the selection is gathered; the next command is
    // told again.
    auto gather = [&] {
        // The table keeps all its figures selected after a call, so every gathering meets the
        // limit again.
        gs_GetSelectLine(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), n, 0, &st, &ed);
    };
    {
        const SelectLimitWarningOnce command;
        gather();
        {
            // Ending this inner scope must not re-arm the message: the gathering after it still
            // belongs to the outer command and stays silent.
            const SelectLimitWarningOnce inner;
            gather();
        }
        gather();
    }
    EXPECT_EQ(boxes.texts().size(), 1u);
    {
        const SelectLimitWarningOnce next;
        gather();
    }
    gather();
    // One message came from the first command, one from the next, and one from the last call,
    // which runs outside any scope.
    EXPECT_EQ(boxes.texts().size(), 3u);
}

TEST_F(RecordsTest, EditLevelsAdmitMoreKindsInTurn)
{
    struct Case {
        const char* name;
        ZUKEI z;
        const char* levels; // "1" where levels 0 to 6 admit the figure
    };
    // Level 1 admits lines, 2 adds arcs and 3 adds circles, while 0 and 6 admit nothing. Length
    // counts too: 0.0005 is too short at every level and equal angles give an arc no length, but a
    // negative radius does not make a clockwise arc too short.
    const Case cases[] = {
        {"line", line(0, 0, 1, 0), "0111110"},
        {"short line", line(0, 0, 0.0005, 0), "0000000"},
        {"arc", arc(FigureKind::Arc, 0, 0, 5, 0, 90), "0011110"},
        {"clockwise arc", arc(FigureKind::Arc, 0, 0, -5, 0, 90), "0011110"},
        {"tiny arc", arc(FigureKind::Arc, 0, 0, 0.0005, 0, 90), "0000000"},
        {"empty arc", arc(FigureKind::Arc, 0, 0, 5, 10, 10), "0000000"},
        {"circle", circle(0, 0, 5), "0001110"},
        // Spline and chain points pass the kind test but have no NC length.
        {"spline point", filled(FigureKind::SplinePoint), "0000000"},
        {"point 111", filled(FigureKind::ChainPoint111), "0000000"},
        {"text", filled(FigureKind::Text), "0000000"},
    };
    for (const Case& c : cases)
        for (int level = 0; level <= 6; ++level)
            EXPECT_EQ(gs_GeoEditOnlyLineChk(&c.z, level), c.levels[level] == '1')
                << c.name << " level " << level;
}

TEST_F(RecordsTest, PropertyBoxOfALine)
{
    // With the origin (1, 2) passed below, the box shows (10, 10) and (13, 14). The steps 3 and 4
    // give length 5 and angle atan(4/3) = 53.130102.
    ZUKEI z = line(11, 12, 14, 16);
    z.layer = 3;
    z.ltype = 1;
    z.color = 255;
    z.lwidth = 2;
    z.sz = 1.5;
    z.flag1 = 0b1011; // compensation, right side, grouped
    platform::RecordingResponder boxes;
    // The 7 is the number shown in the heading; the last two arguments are subtracted from the
    // coordinates.
    gs_propaty(&z, 7, 1, 2);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0],
              "線　　　7\n\nSP= 10.000000   10.000000\nEP= 13.000000   14.000000\n\n"
              "Angle   = 53.130102 \nLength  = 5.000000 \n"
              "\n\n101\n\nLayer       = 3\nLinetype   = 1\nLine Color = 255\nLineWidth  = 2\n"
              "Hight       = 1.500"
              "\n\n\n"
              "右オフセット　フラグ　On\nグループ化　フラグ　On\n");
}

TEST_F(RecordsTest, PropertyBoxOfArcsTextsAndOthers)
{
    platform::RecordingResponder boxes;
    // A quarter of radius 5 about (10, 0): length 5 * pi / 2 = 7.85398, from (15, 0) to (10, 5).
    ZUKEI a = arc(FigureKind::Arc, 10, 0, 5, 0, 90);
    a.layer = 2;
    a.color = White;
    // The side bit, 0b0010, is clear here while the compensation bit is set, which the box reports
    // as left.
    a.flag1 = 0b0101; // compensation on the left, edit-locked
    gs_propaty(&a, 3, 0, 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0],
              "円弧　　　3\n\nCP= 10.00000   0.00000　　　\nR　= 5.00000   \n\n"
              "SA= 0.00000   EA= 90.00000\n\nLength  = 7.85398\n\n"
              "SP= 15.00000   0.00000\nEP= 10.00000   5.00000 \n"
              "\n\n122\n\nLayer       = 2\nLinetype   = 0\nLine Color = 16777215\nLineWidth  = 0\n"
              "Hight       = 0.000"
              "\n\n\n"
              "左オフセット　フラグ　On\n編集禁止　フラグ　On\n");

    boxes.clear();
    // The length comes from the size of the radius, not its sign: 2 * pi * 2 = 12.56637.
    ZUKEI c = circle(0, 0, -2);
    gs_propaty(&c, 4, 0, 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // text and leaves the rest open.
    EXPECT_EQ(boxes.texts()[0].rfind("円　　　4\n\nCP= 0.00000   0.00000", 0), 0u);
    EXPECT_NE(boxes.texts()[0].find("Length  = 12.56637\n"), std::string::npos);

    boxes.clear();
    ZUKEI t = filled(FigureKind::Text);
    t.flag1 = 0;
    gs_propaty(&t, 5, 0, 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    // The angle shown is sa, which filled() sets to 8.
    EXPECT_EQ(boxes.texts()[0].rfind("DXF文字　　　\n\nAngle= 8.00000\n\n穴あけ\n\n \n\n386\n", 0),
              0u);

    boxes.clear();
    ZUKEI p = filled(FigureKind::SplinePoint);
    p.flag1 = 0;
    // The point (1, 2) less the origin (1, 1) is shown as (0, 1).
    gs_propaty(&p, 6, 1, 1);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0].rfind(
                  "スプライン　制御点　　　6\n\nP= 0.00000   1.00000\n\n \n\n105\n", 0),
              0u);

    // A dimension has no kind part; its flags are shown alone.
    boxes.clear();
    ZUKEI d = filled(FigureKind::Dimension);
    // filled() leaves 0x13 here, which has the compensation bits set; clearing it keeps flag lines
    // out of the text, which is compared whole.
    d.flag1 = 0;
    gs_propaty(&d, 8, 0, 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "\n\n270\n\nLayer       = 12\nLinetype   = 10\nLine Color = 23\n"
                                "LineWidth  = 11\nHight       = 3.000\n\n\n");
}

TEST_F(RecordsTest, PropertyBoxIsSilentForEmptyAndDeletedFigures)
{
    platform::RecordingResponder boxes;
    for (int kind : {0, -FigureKind::Line}) {
        ZUKEI z = line(0, 0, 1, 1);
        // The kind is overwritten after line() has set it; 0 stands for an empty record and a
        // negated kind for a deleted one.
        z.type = kind;
        gs_propaty(&z, 1, 0, 0);
    }
    EXPECT_TRUE(boxes.texts().empty());
}

} // namespace
