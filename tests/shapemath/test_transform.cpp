// Move, rotate and mirror of the figure table with and without copies,
// the append limit of the copies, and the extents of a drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"

namespace {

// Tolerance for results computed in double through sines and cosines. A field that a transform
// must leave alone is mostly compared with EXPECT_EQ instead, so that even the smallest change
// shows.
constexpr double Eps = 1e-9;
// Mirroring measures the distance from the axis in single precision.
constexpr double MirrorEps = 1e-5;

using smtest::arc;
using smtest::circle;
using smtest::line;

// A record whose every field holds a distinct value, so a test sees
// exactly which fields a transform changed.
ZUKEI record(int type, int subKind)
{
    // The tests rely on the numbering: sx, sy, sz, ex, ey, ez hold 1 to 6, and sa and ea hold 8
    // and 9. ltype is then overwritten, because the transforms treat records of one type
    // differently by it.
    ZUKEI z = smtest::numberedRecord(type);
    z.ltype = subKind;
    z.str = "穴 φ10";
    return z;
}

// A figure table with the transforms run on it.
struct Table : smtest::Table {
    using smtest::Table::Table;

    // Returns the figure count after the transform: unchanged with copies at 0, otherwise raised
    // by one figure for each copy written. Mode 0 leaves the selection on the sources, mode 1
    // hands it to the last pass, and mode 2 ignores it.
    int translate(int copies, double dx, double dy, int mode)
    {
        return gs_MoveTranseDxf(figs.data(), disp.data(), sel.data(), mask.data(), n, copies, dx,
                                dy, mode);
    }
    // The angle is in degrees, anticlockwise about (cx, cy): 90 about (10, 0) takes (20, 0) to
    // (10, 10). The parameter list must stay the same as mirror's, since the append limit test
    // calls both through one member pointer.
    int rotate(int copies, double cx, double cy, double ang)
    {
        return gs_MoveRotatDxf(figs.data(), disp.data(), sel.data(), mask.data(), n, copies, cx,
                               cy, ang);
    }
    // The axis runs through (lx, ly) at ang degrees from the x direction, so 0 negates y about ly
    // and 90 negates x about lx.
    int mirror(int copies, double lx, double ly, double ang)
    {
        return gs_MoveMirrorDxf(figs.data(), disp.data(), sel.data(), mask.data(), n, copies, lx,
                                ly, ang, 0);
    }
    int mirrorB(int copies, double lx, double ly, double ang)
    {
        return gs_MoveMirrorDxfB(figs.data(), disp.data(), sel.data(), mask.data(), n, copies, lx,
                                 ly, ang, 0);
    }
};

void expectPoint(double x, double y, double ex, double ey, double eps, const char* what)
{
    EXPECT_NEAR(x, ex, eps) << what;
    EXPECT_NEAR(y, ey, eps) << what;
}

// ---------------------------------------------------------------- move

TEST(Transform, MoveInPlaceShiftsTheSelectionOnce)
{
    Table t;
    t.add(line(0, 0, 10, 0), true);
    t.add(line(5, 5, 6, 6), false);
    // Figures are counted from 1, so this is the first line added. Its heights are made non-zero
    // so that a move touching them would be noticed.
    t.figs[1].sz = 2.5;
    t.figs[1].ez = 3.5;

    EXPECT_EQ(t.translate(0, 3, 4, 0), 2);
    expectPoint(t.figs[1].sx, t.figs[1].sy, 3, 4, Eps, "start");
    expectPoint(t.figs[1].ex, t.figs[1].ey, 13, 4, Eps, "end");
    EXPECT_EQ(t.figs[1].sz, 2.5);
    EXPECT_EQ(t.figs[1].ez, 3.5);
    expectPoint(t.figs[2].sx, t.figs[2].sy, 5, 5, Eps, "unselected");
    EXPECT_EQ(t.sel[1], 1);

    // Mode 2 moves every figure, selected or not.
    EXPECT_EQ(t.translate(0, -3, -4, 2), 2);
    // The second move starts from the result of the first: figure 1 returns from (3, 4) to the
    // origin, while figure 2 leaves (5, 5) for the first time and reaches (2, 1).
    expectPoint(t.figs[1].sx, t.figs[1].sy, 0, 0, Eps, "selected, mode 2");
    expectPoint(t.figs[2].sx, t.figs[2].sy, 2, 1, Eps, "unselected, mode 2");
}

TEST(Transform, MoveCopiesHandTheSelectionToTheLastPass)
{
    Table t;
    for (int i = 0; i < 5; ++i) {
        t.add(line(i, 0, i, 10), true);
        // The flags are set on the sources so that the zeros expected in the copies prove a reset
        // and not just an empty source. After add, t.n is the index of the new figure.
        t.figs[t.n].flag1 = 0x0F;
        t.figs[t.n].flag2 = 2;
        t.figs[t.n].flag3 = 0x38;
    }
    t.add(line(50, 50, 60, 60), false);
    t.figs[3].str = "keep";
    // Slot 9 receives the first pass's copy of figure 3, so the mask check in the loop fails if a
    // copy does not clear the flag left in its slot.
    t.mask[9] = 1;  // a stale flag behind the count

    // Six figures plus two passes of five selected ones give 16. The assertion ends the test on
    // failure, because the loop reads the table up to that index.
    ASSERT_EQ(t.translate(2, 100, 10, 1), 16);
    for (int k = 1; k <= 2; ++k) {
        for (int j = 0; j < 5; ++j) {
            // Copies follow the old figures pass by pass, in source order. For k = 2 and j = 3 the
            // index is 6 + 5 + 3 + 1 = 15. The unselected figure 6 is not copied and takes no
            // slot.
            const int i = 6 + (k - 1) * 5 + j + 1;
            const ZUKEI& c = t.figs[i];
            // Pass k lies k full steps from the source. For k = 2 and j = 3 the line x = 3 from y
            // 0 to 10 becomes x = 203 from y 20 to 30.
            expectPoint(c.sx, c.sy, j + 100.0 * k, 10.0 * k, Eps, "copy start");
            expectPoint(c.ex, c.ey, j + 100.0 * k, 10.0 + 10.0 * k, Eps, "copy end");
            EXPECT_EQ(c.flag1, 0u);
            EXPECT_EQ(c.flag2, 0u);
            EXPECT_EQ(c.flag3, 0u);
            EXPECT_EQ(t.disp[i], 1);
            EXPECT_EQ(t.mask[i], 0);
            EXPECT_EQ(t.sel[i], k == 2 ? 1 : 0) << i;
        }
    }
    // Slot 9 is the first-pass copy of figure 3, so the string travels with the record although
    // the flags are reset.
    EXPECT_EQ(t.figs[6 + 3].str, "keep");
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(t.sel[i], 0) << i;
    // The sources stay where they were.
    expectPoint(t.figs[1].sx, t.figs[1].sy, 0, 0, Eps, "source");

    // Mode 0 leaves the selection on the sources.
    Table u;
    u.add(line(0, 0, 1, 0), true);
    ASSERT_EQ(u.translate(3, 1, 0, 0), 4);
    EXPECT_EQ(u.sel[1], 1);
    EXPECT_EQ(u.sel[2] + u.sel[3] + u.sel[4], 0);
    expectPoint(u.figs[4].sx, u.figs[4].sy, 3, 0, Eps, "third copy");
}

TEST(Transform, MoveShiftsOnlyThePointFieldsOfEachKind)
{
    // s: (sx, sy); e: (ex, ey); a: (sa, ea). sz, ez and r never move.
    struct Case {
        const char* what;
        int type, subKind;
        // Whether a pair moves depends on what the kind keeps in it. An angle dimension holds two
        // angles in ex and ey, and the finish triangles an angle in ex, so shifting those would
        // turn the figure instead of moving it.
        bool e, a;
    } cases[] = {
        {"line", FigureKind::Line, 0, true, false},
        {"own text", FigureKind::Text, 7, true, false},
        {"linear dimension", FigureKind::Dimension, 11, true, true},
        {"relative-coordinate dimension", FigureKind::Dimension, 93, true, true},
        {"angle dimension", FigureKind::Dimension, 81, false, true},
        {"arrow symbol", FigureKind::Symbol, 51, true, true},
        {"finish triangles", FigureKind::Symbol, 53, false, true},
        {"class element", 1001, 0, false, false},
    };
    for (const Case& c : cases) {
        Table t;
        // Added unselected on purpose: the move below runs in mode 2, which does not look at the
        // selection.
        t.add(record(c.type, c.subKind), false);
        t.translate(0, 10, 20, 2);
        const ZUKEI& z = t.figs[1];
        // Built anew with the same arguments, this equals the record before the move. The offsets
        // are whole numbers, so the sums are exact and need no tolerance.
        const ZUKEI o = record(c.type, c.subKind);
        EXPECT_EQ(z.sx, o.sx + 10) << c.what;
        EXPECT_EQ(z.sy, o.sy + 20) << c.what;
        EXPECT_EQ(z.ex, o.ex + (c.e ? 10 : 0)) << c.what;
        EXPECT_EQ(z.ey, o.ey + (c.e ? 20 : 0)) << c.what;
        EXPECT_EQ(z.sa, o.sa + (c.a ? 10 : 0)) << c.what;
        EXPECT_EQ(z.ea, o.ea + (c.a ? 20 : 0)) << c.what;
        EXPECT_EQ(z.sz, o.sz) << c.what;
        EXPECT_EQ(z.ez, o.ez) << c.what;
        EXPECT_EQ(z.r, o.r) << c.what;
        EXPECT_EQ(z.str, o.str) << c.what;
    }
}

// -------------------------------------------------------------- rotate

TEST(Transform, RotateByNinetyAboutAPoint)
{
    Table t;
    t.add(line(20, 0, 30, 0), true);
    t.add(arc(FigureKind::Arc, 20, 0, 5, 350, 20), true);
    t.add(circle(20, 0, 5), true);
    ZUKEI text = record(FigureKind::Text, 7);
    text.sx = text.ex = 20;
    text.sy = text.ey = 0;
    text.sa = 30;
    t.add(text, true);
    ZUKEI dim = record(FigureKind::Dimension, 11);
    // The pair sa, ea is the position of the dimension text here, not two angles. Relative to the
    // centre (10, 0) it is (15, 5), which a quarter turn makes (-5, 15), hence the expected point
    // (5, 15).
    dim.sx = 20, dim.sy = 0, dim.ex = 30, dim.ey = 0, dim.sa = 25, dim.ea = 5, dim.r = 0;
    t.add(dim, true);
    ZUKEI angleDim = record(FigureKind::Dimension, 81);
    // Here ex and ey are angles in degrees, so they grow by 90 to 100 and 140 and are not turned
    // as a point. The text angle in r goes from 5 to 95.
    angleDim.sx = 20, angleDim.sy = 0, angleDim.ex = 10, angleDim.ey = 50, angleDim.r = 5;
    t.add(angleDim, true);
    ZUKEI finish = record(FigureKind::Symbol, 53);
    finish.sx = 20, finish.sy = 0, finish.ex = 30;
    t.add(finish, true);
    ZUKEI hole = record(1001, 0);
    hole.sx = 20, hole.sy = 0, hole.sa = 15;
    t.add(hole, true);
    // Selected like the others but without a position to turn: its sx must still be 1 afterwards.
    t.add(record(FigureKind::ZMove, 0), true);
    t.add(line(20, 0, 30, 0), false);

    ASSERT_EQ(t.rotate(0, 10, 0, 90), 10);
    const auto& f = t.figs;
    expectPoint(f[1].sx, f[1].sy, 10, 10, Eps, "line start");
    expectPoint(f[1].ex, f[1].ey, 10, 20, Eps, "line end");
    expectPoint(f[2].sx, f[2].sy, 10, 10, Eps, "arc centre");
    // Arc angles are brought back into one turn: 350 + 90 = 440 becomes 80. The end goes from 20
    // to 110, so the sweep stays 30 degrees across the wrap.
    EXPECT_NEAR(f[2].sa, 80, Eps);
    EXPECT_NEAR(f[2].ea, 110, Eps);
    expectPoint(f[3].sx, f[3].sy, 10, 10, Eps, "circle centre");
    // A full circle keeps 0 and 360 exactly. Adding the rotation and wrapping would make both ends
    // 90 and leave no sweep.
    EXPECT_EQ(f[3].sa, 0);
    EXPECT_EQ(f[3].ea, 360);
    EXPECT_NEAR(f[4].sa, 120, Eps);
    expectPoint(f[4].sx, f[4].sy, 10, 10, Eps, "text");
    expectPoint(f[4].ex, f[4].ey, 10, 10, Eps, "text copy point");
    expectPoint(f[5].sx, f[5].sy, 10, 10, Eps, "dimension point 1");
    expectPoint(f[5].ex, f[5].ey, 10, 20, Eps, "dimension point 2");
    expectPoint(f[5].sa, f[5].ea, 5, 15, Eps, "dimension text");
    EXPECT_NEAR(f[5].r, 90, Eps);
    EXPECT_EQ(f[5].sz, 3);
    EXPECT_EQ(f[5].ez, 6);
    expectPoint(f[6].sx, f[6].sy, 10, 10, Eps, "angle dimension vertex");
    EXPECT_NEAR(f[6].ex, 100, Eps);
    EXPECT_NEAR(f[6].ey, 140, Eps);
    EXPECT_NEAR(f[6].r, 95, Eps);
    expectPoint(f[7].sx, f[7].sy, 10, 10, Eps, "finish mark");
    EXPECT_NEAR(f[7].ex, 120, Eps);
    // Only ex carries an angle in this symbol, so ey keeps its numbered value 5.
    EXPECT_EQ(f[7].ey, 5);
    // A class element turns its position and its feature angle.
    expectPoint(f[8].sx, f[8].sy, 10, 10, Eps, "class element");
    EXPECT_NEAR(f[8].sa, 105, Eps);
    EXPECT_EQ(f[8].ex, 4);
    EXPECT_EQ(f[8].str, "穴 φ10");
    EXPECT_EQ(f[9].sx, 1);
    expectPoint(f[10].sx, f[10].sy, 20, 0, Eps, "unselected");
    EXPECT_EQ(t.sel[1], 1);
}

TEST(Transform, RotateCopiesTurnEachPassFurther)
{
    Table t;
    t.add(line(10, 0, 20, 0), true);
    t.add(record(1001, 0), true);
    ASSERT_EQ(t.rotate(3, 0, 0, 30), 8);
    for (int k = 1; k <= 3; ++k) {
        // Each pass appends the line first and the class element second, so pass 2 fills slots 5
        // and 6.
        const ZUKEI& c = t.figs[2 * k + 1];
        const double a = 30.0 * k * std::numbers::pi / 180.0;
        expectPoint(c.sx, c.sy, 10 * std::cos(a), 10 * std::sin(a), Eps, "copy start");
        expectPoint(c.ex, c.ey, 20 * std::cos(a), 20 * std::sin(a), Eps, "copy end");
        // The class element's copy lies apart from its source.
        EXPECT_NEAR(t.figs[2 * k + 2].sa, 8 + 30.0 * k, Eps);
        // Rotation has no mode argument; with several copies the selection leaves the sources and
        // ends on the last pass, here slots 7 and 8.
        EXPECT_EQ(t.sel[2 * k + 1], k == 3 ? 1 : 0);
        EXPECT_EQ(t.sel[2 * k + 2], k == 3 ? 1 : 0);
    }
    EXPECT_EQ(t.sel[1], 0);
    EXPECT_EQ(t.sel[2], 0);
    expectPoint(t.figs[1].sx, t.figs[1].sy, 10, 0, Eps, "source");
}

// -------------------------------------------------------------- mirror

TEST(Transform, MirrorRecordsByKind)
{
    // Mirroring reverses the direction of travel, so the ends trade places to keep the arc
    // anticlockwise. In the x axis 10 becomes 350 and 100 becomes 260, giving 260 to 350 with the
    // same 90 degree sweep.
    ZUKEI a = arc(FigureKind::Arc, 0, 5, 10, 10, 100);
    gs_MoveMirrorDxfGeo(&a, 0, 0, 0);
    expectPoint(a.sx, a.sy, 0, -5, MirrorEps, "arc centre");
    EXPECT_NEAR(a.sa, 260, 1e-4);
    EXPECT_NEAR(a.ea, 350, 1e-4);
    EXPECT_EQ(a.r, 10);

    // An axis at 45 degrees through the origin swaps x and y, so a line along the x axis lands on
    // the y axis.
    ZUKEI l = line(1, 0, 2, 0);
    gs_MoveMirrorDxfGeo(&l, 0, 0, 45);
    expectPoint(l.sx, l.sy, 0, 1, MirrorEps, "line start");
    expectPoint(l.ex, l.ey, 0, 2, MirrorEps, "line end");

    // The negative radius checks that the sign survives mirroring; the size alone would not show a
    // lost sign.
    ZUKEI c = circle(3, 4, -5);
    gs_MoveMirrorDxfGeo(&c, 0, 0, 0);
    expectPoint(c.sx, c.sy, 3, -4, MirrorEps, "circle");
    EXPECT_EQ(c.r, -5);
    EXPECT_EQ(c.ea, 360);

    ZUKEI text = record(FigureKind::Text, 7);
    text.sx = text.ex = 3;
    text.sy = text.ey = 4;
    text.sa = 30;
    gs_MoveMirrorDxfGeo(&text, 0, 0, 0);
    // The text angle is twice the axis angle less the old one, 0 - 30 = -30, and is not wrapped to
    // 330 as an arc's angle would be.
    EXPECT_NEAR(text.sa, -30, Eps);
    expectPoint(text.sx, text.sy, 3, -4, MirrorEps, "text");
    expectPoint(text.ex, text.ey, 3, 4, Eps, "text second point kept");

    ZUKEI dim = record(FigureKind::Dimension, 12);
    dim.r = 30;
    gs_MoveMirrorDxfGeo(&dim, 0, 0, 0);
    expectPoint(dim.sx, dim.sy, 1, -2, MirrorEps, "dimension point 1");
    expectPoint(dim.ex, dim.ey, 4, -5, MirrorEps, "dimension point 2");
    expectPoint(dim.sa, dim.ea, 8, -9, MirrorEps, "dimension text");
    EXPECT_NEAR(dim.r, -30, Eps);
    EXPECT_EQ(dim.sz, 3);

    ZUKEI angleDim = record(FigureKind::Dimension, 81);
    angleDim.ex = 10;
    angleDim.ey = 50;
    gs_MoveMirrorDxfGeo(&angleDim, 0, 0, 0);
    // The two angles are negated and exchanged, 10 and 50 becoming -50 and -10, so the first is
    // still the smaller one.
    EXPECT_NEAR(angleDim.ex, -50, Eps);
    EXPECT_NEAR(angleDim.ey, -10, Eps);

    ZUKEI finish = record(FigureKind::Symbol, 53);
    finish.ex = 30;
    gs_MoveMirrorDxfGeo(&finish, 0, 0, 0);
    // This mark's angle becomes 180 - 30 = 150 in a horizontal axis, unlike a text's, which
    // becomes -30.
    EXPECT_NEAR(finish.ex, 150, Eps);
    EXPECT_EQ(finish.ey, 5);
    expectPoint(finish.sx, finish.sy, 1, -2, MirrorEps, "finish mark");

    ZUKEI hole = record(1001, 0);
    hole.sa = 15;
    gs_MoveMirrorDxfGeo(&hole, 0, 0, 90);
    expectPoint(hole.sx, hole.sy, -1, 2, MirrorEps, "class element");
    // The feature angle follows twice the axis angle less the old one: 180 - 15 = 165. ex is no
    // coordinate in this record and stays.
    EXPECT_NEAR(hole.sa, 165, Eps);
    EXPECT_EQ(hole.ex, 4);
    EXPECT_EQ(hole.str, "穴 φ10");
}

TEST(Transform, MirrorOfAPoint)
{
    struct Case {
        // An axis given by a point and an angle, the point to mirror, and the expected image. The
        // rows cover both sides of the axis and a point on it, which must come back unchanged. In
        // the upright axis x = 5, (8, 3) lies 3 to the right and lands 3 to the left at (2, 3).
        double lx, ly, ang, px, py, qx, qy;
    } cases[] = {
        {0, 0, 0, 3, 4, 3, -4},       {0, 0, 0, 3, -4, 3, 4},     {0, 0, 0, 7, 0, 7, 0},
        {1, 1, 45, 2, 0, 0, 2},       {1, 1, 45, 0, 2, 2, 0},     {5, 0, 90, 8, 3, 2, 3},
        {0, 0, 180, 1, 2, 1, -2},
    };
    for (const Case& c : cases) {
        double qx = 0, qy = 0;
        EXPECT_EQ(gs_MoveMirrorPoint(c.lx, c.ly, c.ang, c.px, c.py, &qx, &qy), 1);
        EXPECT_NEAR(qx, c.qx, MirrorEps) << c.px << "," << c.py << " in " << c.ang;
        EXPECT_NEAR(qy, c.qy, MirrorEps) << c.px << "," << c.py << " in " << c.ang;
    }
}

TEST(Transform, MirrorCopiesMakeOnePass)
{
    Table t;
    t.add(line(1, 1, 2, 2), true);
    t.add(circle(5, 5, 1), true);
    t.add(line(9, 9, 9, 8), false);

    // Any number of copies makes one mirrored copy each and selects none.
    ASSERT_EQ(t.mirror(3, 0, 0, 0), 5);
    expectPoint(t.figs[4].sx, t.figs[4].sy, 1, -1, MirrorEps, "line copy");
    expectPoint(t.figs[5].sx, t.figs[5].sy, 5, -5, MirrorEps, "circle copy");
    EXPECT_EQ(t.sel[1] + t.sel[2], 2);
    EXPECT_EQ(t.sel[4] + t.sel[5], 0);

    // Exactly one copy hands the selection to the copies.
    t.n = 3;
    // The call before left figures 1 and 2 selected, so they are copied again. With the count back
    // at 3 the new copies overwrite slots 4 and 5.
    ASSERT_EQ(t.mirror(1, 0, 0, 90), 5);
    EXPECT_EQ(t.sel[1] + t.sel[2], 0);
    EXPECT_EQ(t.sel[4] + t.sel[5], 2);
    expectPoint(t.figs[4].sx, t.figs[4].sy, -1, 1, MirrorEps, "line copy in y axis");

    // Without copies the selection itself is mirrored.
    t.n = 3;
    // The single copy took the selection off the sources, so figure 1 has to be selected again.
    // Slots 4 and 5 are still marked but lie behind the count.
    t.sel[1] = 1;
    ASSERT_EQ(t.mirror(0, 0, 0, 0), 3);
    expectPoint(t.figs[1].sx, t.figs[1].sy, 1, -1, MirrorEps, "in place");
}

TEST(Transform, MirrorBAlsoMirrorsTheSecondPointOfOwnTexts)
{
    Table t;
    ZUKEI text = record(FigureKind::Text, 7);
    text.sx = text.ex = 3;
    text.sy = text.ey = 4;
    t.add(text, true);
    ZUKEI dxfText = text;
    // Both records agree in every field but the type, so the different outcome for the second
    // point can only come from the type.
    dxfText.type = FigureKind::DxfText;
    t.add(dxfText, true);
    ASSERT_EQ(t.mirrorB(0, 0, 0, 0), 2);
    expectPoint(t.figs[1].sx, t.figs[1].sy, 3, -4, MirrorEps, "own text");
    expectPoint(t.figs[1].ex, t.figs[1].ey, 3, -4, MirrorEps, "own text second point");
    expectPoint(t.figs[2].ex, t.figs[2].ey, 3, 4, Eps, "DXF text second point");
    EXPECT_NEAR(t.figs[2].sa, -8, Eps);
}

// -------------------------------------------------------- append limit

TEST(Transform, CopiesStopAtTheAppendLimit)
{
    // The full capacity is needed because the checks below read up to index 189990. The three
    // sources differ in y, which tells their copies apart.
    Table t(FigureTable::Capacity);
    t.add(line(0, 0, 1, 0), true);
    t.add(line(0, 1, 1, 1), true);
    t.add(line(0, 2, 1, 2), true);

    struct Case {
        const char* what;
        int n, copies;
        // Rotation and mirroring share this signature. The move takes a mode as its last argument
        // and is therefore run separately after the loop.
        int (Table::*run)(int, double, double, double);
        int expected;
    } cases[] = {
        // Two passes of three: the second pass writes one copy.
        {"rotate", 189985, 2, &Table::rotate, 189989},
        {"mirror", 189987, 1, &Table::mirror, 189989},
        {"rotate with no room", 189989, 1, &Table::rotate, 189989},
    };
    for (const Case& c : cases) {
        // The previous case left copies near the limit. Clearing their types makes sure that a
        // Line found there was written by this case.
        for (int i = 4; i < FigureTable::Capacity; ++i)
            t.figs[i].type = 0;
        // Earlier cases handed the selection to their copies, so it is rebuilt on the three
        // sources each time.
        t.sel.assign(FigureTable::Capacity, 0);
        t.sel[1] = t.sel[2] = t.sel[3] = 1;
        t.n = c.n;
        // Created per case so that it holds the messages of one call only: running into the limit
        // is reported once, not once for each copy dropped.
        platform::RecordingResponder responder;
        EXPECT_EQ((t.*c.run)(c.copies, 0, 0, 90), c.expected) << c.what;
        ASSERT_EQ(responder.texts().size(), 1u) << c.what;
        EXPECT_EQ(responder.texts()[0], FigureTable::FullMessage);
        // Index 189989 is the last slot a copy may take. From 189985 the first rotation pass fills
        // 189986 to 189988 and the second only this one; from 189989 nothing is written.
        EXPECT_EQ(t.figs[189989].type, c.n < 189989 ? FigureKind::Line : 0) << c.what;
        EXPECT_EQ(t.figs[189990].type, 0) << c.what;
    }
    // The last pass wrote a copy, so the selection went to it.
    EXPECT_EQ(t.sel[1], 1);  // "rotate with no room" kept it

    t.sel.assign(FigureTable::Capacity, 0);
    t.sel[1] = t.sel[2] = t.sel[3] = 1;
    for (int i = 4; i < FigureTable::Capacity; ++i)
        t.figs[i].type = 0;
    t.n = 189985;
    platform::RecordingResponder responder;
    ASSERT_EQ(t.translate(2, 1, 0, 1), 189989);
    EXPECT_EQ(responder.texts().size(), 1u);
    EXPECT_EQ(t.sel[1] + t.sel[2] + t.sel[3], 0);
    // The last pass counts as the selected one even when cut short: its single copy is selected,
    // and the three complete copies of the first pass are not.
    EXPECT_EQ(t.sel[189989], 1);
    EXPECT_EQ(t.sel[189986] + t.sel[189987] + t.sel[189988], 0);
    expectPoint(t.figs[189989].sx, t.figs[189989].sy, 2, 0, Eps, "second-pass copy");
}

TEST(Transform, CopiesWithinTheLimitShowNoMessage)
{
    Table t;
    t.add(line(0, 0, 1, 0), true);
    platform::RecordingResponder responder;
    EXPECT_EQ(t.translate(5, 1, 1, 1), 6);
    EXPECT_TRUE(responder.texts().empty());
}

// -------------------------------------------------------------- extents

TEST(Transform, ExtentsNeverShowLessThanTheMinimumBox)
{
    Table t;
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    // An empty table also succeeds and gives the minimum box, overwriting the zeros set above.
    EXPECT_EQ(gs_DxfMaxMin(t.figs.data(), t.mask.data(), 0, &minx, &miny, &maxx, &maxy), 1);
    EXPECT_EQ(minx, -299);
    EXPECT_EQ(miny, -299);
    EXPECT_EQ(maxx, 299);
    EXPECT_EQ(maxy, 299);

    t.add(line(-100, -50, 200, 250), false);
    gs_DxfMaxMin(t.figs.data(), t.mask.data(), t.n, &minx, &miny, &maxx, &maxy);
    EXPECT_EQ(minx, -299);
    EXPECT_EQ(maxy, 299);

    Table s;
    // The start point lies beyond the minimum box on two sides only. Each side widens by itself,
    // so the maxima become 700 and 800 while the minima stay at -299.
    ZUKEI point = line(700, 800, 0, 0);
    point.type = FigureKind::SplinePoint;
    s.add(point, false);
    gs_DxfMaxMin(s.figs.data(), s.mask.data(), s.n, &minx, &miny, &maxx, &maxy);
    EXPECT_EQ(minx, -299);
    EXPECT_EQ(miny, -299);
    EXPECT_EQ(maxx, 700);
    EXPECT_EQ(maxy, 800);
}

TEST(Transform, ExtentsOfAMixedDrawing)
{
    Table t;
    t.add(line(0, 0, 500, 10), false);                            // max x 500
    t.add(arc(FigureKind::Arc, 0, 0, 400, 80, 100), false);       // ends at y 393.9
    t.add(circle(0, -400, 50), false);                            // its 0° point only
    t.add(arc(FigureKind::Arc, 0, 0, 20000, 0, 90), false);       // too large: ignored
    ZUKEI text = record(FigureKind::Text, 7);
    text.sx = -600;
    text.sy = 5;
    t.add(text, false);                                           // min x -600
    ZUKEI first = line(0, 900, 0, 900);
    first.type = FigureKind::SplineFirst;
    t.add(first, false);                                          // not looked at
    ZUKEI dim = record(FigureKind::Dimension, 11);
    dim.sa = 0;
    dim.ea = -900;
    t.add(dim, false);                                            // not looked at
    ZUKEI hole = record(1001, 0);
    hole.sx = -2000;
    t.add(hole, false);                                           // not looked at
    ZUKEI deleted = line(-5000, 0, 0, 0);
    deleted.type = -FigureKind::Line;
    t.add(deleted, false);                                        // not looked at
    t.add(line(0, 0, 3000, 3000), false);
    // Set after the line is added, because only then does t.n name it. Unmasked, it would push
    // both maxima to 3000.
    t.mask[t.n] = 1;                                            // skipped

    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    gs_DxfMaxMin(t.figs.data(), t.mask.data(), t.n, &minx, &miny, &maxx, &maxy);
    EXPECT_EQ(minx, -600);
    // The circle enters by its 0° point (50, -400) alone; its lowest point would have given -450.
    EXPECT_NEAR(miny, -400, Eps);
    EXPECT_EQ(maxx, 500);
    // Only the arc's ends count. Its top at 90 degrees would reach 400, but the ends at 80 and 100
    // degrees give 400 sin 80° = 393.9.
    EXPECT_NEAR(maxy, 400 * std::sin(80 * std::numbers::pi / 180), 1e-6);
}

} // namespace
