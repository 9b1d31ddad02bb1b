// The modeless move dialog: its fields, its picks from the drawing and
// "Go".
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "edit/MoveDialog.h"
#include "move_dialog_fixture.h"

namespace {

// Sending the open command again must not build a second dialog or replace the first, so
// m_pMoveDxf has to stay the dialog the fixture holds. Once it is closed, both the pointer and the
// open flag must go back to their empty state.
TEST_F(MoveDialogTest, OpensOnceInTranslateModeAndCloses)
{
    EXPECT_EQ(mv().open, 1);
    EXPECT_EQ(mv().mode, 1);
    EXPECT_TRUE(control<QRadioButton>(1054)->isChecked());
    send(cmd::OpenMoveDialog);  // a second command leaves the shown dialog alone
    EXPECT_EQ(m_pMoveDxf, dlg);
    control<QPushButton>(1214)->click();
    QApplication::processEvents();
    // Qt posts a DeferredDelete event for an object released with deleteLater, and processEvents
    // called outside a running event loop leaves such events queued. Sending them here by type
    // lets the deletion happen before the pointer is compared with null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_pMoveDxf, nullptr);
    EXPECT_EQ(mv().open, 0);
}

// The To fields are typed first, so dx and dy must be worked out again when From changes. With To
// (30, 40) and From (10, 5) the offset is 30 - 10 = 20 and 40 - 5 = 35.
TEST_F(MoveDialogTest, FromEditedAfterToStillGivesToMinusFrom)
{
    type(1061, "30");
    type(1062, "40");
    type(1058, "10");
    type(1060, "5");
    EXPECT_DOUBLE_EQ(mv().dx, 20.0);
    EXPECT_DOUBLE_EQ(mv().dy, 35.0);
    // The From fields have a second use: the same 10 and 5 also land in the rotation point and the
    // scaling point, so a change to how 1058 or 1060 is read reaches the other modes too.
    EXPECT_DOUBLE_EQ(mv().pointX, 10.0);
    EXPECT_DOUBLE_EQ(mv().scalePointY, 5.0);

    const int line = addLine(0, 0, 1, 0);
    select({line});
    control<QPushButton>(1065)->click();
    EXPECT_POINT(fig(line).sx, fig(line).sy, 20, 35);

    control<QPushButton>(1066)->click();  // ReSet empties and reads 0
    EXPECT_TRUE(control(1058)->text().isEmpty());
    EXPECT_DOUBLE_EQ(mv().dx, 0.0);
    EXPECT_DOUBLE_EQ(mv().dy, 0.0);
}

// "Go" without copies, Esc, "Go" again: Esc takes the transform back
// and leaves the dialog's values, so the second "Go" repeats the first.
struct RepeatCase {
    const char* name;
    // Button ids run in step with the modes: 1054 translates, 1055 rotates, 1056 mirrors and 1057
    // scales, matching mode 1 to 4. The mode also decides what the to1 text means: an offset
    // target for a translation, an angle for a rotation or mirror, a factor for a scaling.
    int modeButton;
    const char *from1, *from2, *to1, *to2;
    double endX, endY;  // where the line's end (20, 0) lands
};
class MoveDialogRepeat : public MoveDialogTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(MoveDialogRepeat, EscTakesTheTransformBackAndGoRepeatsIt)
{
    const RepeatCase& c = GetParam();
    const int line = addLine(10, 0, 20, 0);
    select({line});
    control<QRadioButton>(c.modeButton)->click();
    type(1058, c.from1);
    type(1060, c.from2);
    type(1061, c.to1);
    type(1062, c.to2);
    auto* go = control<QPushButton>(1065);
    go->click();
    EXPECT_POINT(fig(line).ex, fig(line).ey, c.endX, c.endY);

    // The key goes to the drawing view, which has the undo, and not to the dialog window.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 10, 0);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 20, 0);

    // Nothing is typed between the two clicks, so the same end point can come only from values the
    // dialog kept through the undo.
    go->click();
    EXPECT_POINT(fig(line).ex, fig(line).ey, c.endX, c.endY);
}

// The move shifts the end (20, 0) by 10 to (30, 0). The rotation reads to1 as 90 degrees about (0,
// 0), which turns the same end to (0, 20); its to2 stays empty because an angle is a single value.
INSTANTIATE_TEST_SUITE_P(
    Go, MoveDialogRepeat,
    ::testing::Values(RepeatCase{"Move", 1054, "0", "0", "10", "0", 30, 0},
                      RepeatCase{"Rotate", 1055, "0", "0", "90", "", 0, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// "Go", then the dialog edited, then Esc: Esc takes back the step that
// ran, whatever the dialog shows now. The figure table after Esc is read
// against the table before "Go" (or after it, for a scaling, which has no
// undo).
struct EditedCase {
    const char* name;
    int modeButton;
    const char *from1, *from2, *to1, *to2, *copies;
    bool moveToSelect;
    // The callback gets the fixture itself, so a case can type, click and choose modes through the
    // same helpers as the test body.
    std::function<void(MoveDialogTest&)> edit;  // what the user changes after "Go"
    int appended;                               // figures "Go" appends
    bool undone;                                // Esc brings back the table before "Go"
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of EditedCase.
// Without it a failing case would be printed as the raw bytes of the struct, std::function
// included.
void PrintTo(const EditedCase& c, std::ostream* os) { *os << c.name; }
class MoveDialogEditedAfterGo : public MoveDialogTest,
                                public ::testing::WithParamInterface<EditedCase> {
protected:
    // What a figure looks like on the drawing: its points, not how its
    // angles happen to be written.
    static std::vector<double> shape(const ZUKEI& z)
    {
        // The type comes first, so a figure that changed its kind fails even if its coordinates
        // agree. A circle ends with these four values, a line has six and an arc eight.
        std::vector<double> v{double(z.type), z.sx, z.sy, z.r};
        if (z.type == FigureKind::Line) {
            v.insert(v.end(), {z.ex, z.ey});
        } else if (z.type == FigureKind::Arc) {
            double sx = 0, sy = 0, ex = 0, ey = 0;
            // Centre, radius and both angles go in and the two end points come out. Comparing
            // points keeps an arc equal to itself when an undo leaves its angles a full turn away
            // from where they began.
            gs_ArcEdgePoint(z.sx, z.sy, z.r, z.sa, z.ea, &sx, &sy, &ex, &ey);
            v.insert(v.end(), {sx, sy, ex, ey});
        }
        return v;
    }
    // Figures are numbered from 1 in m_Figures, while the returned vector starts at 0. Entry i
    // therefore belongs to figure i + 1, which is why the failure messages in expectSame add one.
    std::vector<std::vector<double>> table() const
    {
        std::vector<std::vector<double>> t;
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            t.push_back(shape(doc->m_Figures[i]));
        return t;
    }
    static void expectSame(const std::vector<std::vector<double>>& got,
                           const std::vector<std::vector<double>>& want)
    {
        // The size has to agree before the loop, as want is indexed with the positions of got. A
        // failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].size(), want[i].size()) << "figure " << i + 1;
            for (std::size_t k = 0; k < got[i].size(); ++k)
                // A mirror there and back comes within a few millionths.
                EXPECT_NEAR(got[i][k], want[i][k], 1e-5) << "figure " << i + 1 << ", value " << k;
        }
    }
};

// Each case runs "Go", changes the dialog and presses Esc. An undo that read the dialog's current
// fields instead of what was recorded when the step ran would fail in the cases that edit them.
TEST_P(MoveDialogEditedAfterGo, EscUndoesTheStepThatRan)
{
    const EditedCase& c = GetParam();
    const int first = addLine(10, 0, 20, 5);
    // A braced list is evaluated from left to right, so the line, the arc and the circle get their
    // table places in that order. Three figures are selected, one of each kind that shape() tells
    // apart, so every copy run appends three records.
    select({first, addArc(30, 10, 5, 0, 90), addCircle(-10, 20, 3)});
    control<QRadioButton>(c.modeButton)->click();
    type(1058, c.from1);
    type(1060, c.from2);
    type(1061, c.to1);
    type(1062, c.to2);
    control(1063)->setText(c.copies);
    if (c.moveToSelect)
        control<QCheckBox>(1059)->click();
    // The picture is taken after the fields are filled and the boxes clicked, so any difference
    // seen later comes from "Go" or from what follows it.
    const auto before = table();
    control<QPushButton>(1065)->click();
    ASSERT_EQ(doc->m_FigureCount, int(before.size()) + c.appended);
    const auto afterGo = table();
    // Without this check a "Go" that did nothing would pass, because an Esc that did nothing would
    // then also give the table before. With copies the count check above already proves that
    // something ran.
    if (c.appended == 0 && c.undone) {
        ASSERT_NE(afterGo, before);  // "Go" moved the figures themselves
    }

    c.edit(*this);
    QTest::keyClick(view, Qt::Key_Escape);
    expectSame(table(), c.undone ? before : afterGo);

    // A second Esc has nothing left to take back.
    QTest::keyClick(view, Qt::Key_Escape);
    expectSame(table(), c.undone ? before : afterGo);
}

// Cases without an edit still need a callable here, since calling an empty std::function throws
// std::bad_function_call.
void noEdit(MoveDialogTest&) {}

// The appended count is the three selected figures times the copies: 2 copies give 6 and the
// mirror's single copy gives 3. With 0 copies the figures themselves change and the count stays.
INSTANTIATE_TEST_SUITE_P(
    Go, MoveDialogEditedAfterGo,
    ::testing::Values(
        EditedCase{"MoveUntouched", 1054, "0", "0", "10", "5", "0", false, noEdit, 0, true},
        EditedCase{"MoveThenOffsetTyped", 1054, "0", "0", "10", "5", "0", false,
                   [](MoveDialogTest& t) { t.type(1061, "30"); }, 0, true},
        EditedCase{"MoveToSelectCopiesToIntoFrom", 1054, "0", "0", "10", "5", "0", true, noEdit, 0,
                   true},
        EditedCase{"MoveThenRotateModeChosen", 1054, "0", "0", "10", "5", "0", false,
                   [](MoveDialogTest& t) {
                       // In rotate mode field 1061 is the angle. An undo taken from the dialog
                       // would now turn the figures by 90 degrees, where the step that ran has to
                       // be answered by a shift of (-10, -5).
                       t.control<QRadioButton>(1055)->click();
                       t.type(1061, "90");
                   },
                   0, true},
        EditedCase{"CopiesThenCountSetToZero", 1054, "0", "0", "10", "5", "2", false,
                   [](MoveDialogTest& t) { t.control(1063)->setText("0"); }, 6, true},
        EditedCase{"MoveThenCopiesSet", 1054, "0", "0", "10", "5", "0", false,
                   [](MoveDialogTest& t) { t.control(1063)->setText("3"); }, 0, true},
        EditedCase{"RotateThenAngleTyped", 1055, "5", "5", "90", "", "0", false,
                   [](MoveDialogTest& t) { t.type(1061, "45"); }, 0, true},
        EditedCase{"RotateThenPointTyped", 1055, "5", "5", "90", "", "0", false,
                   [](MoveDialogTest& t) {
                       // The rotation ran about (5, 5). Turning back by 90 degrees about (-40, 7)
                       // would leave the figures far from where they started, so the centre has to
                       // be remembered along with the angle.
                       t.type(1058, "-40");
                       t.type(1060, "7");
                   },
                   0, true},
        EditedCase{"RotateThenTranslateModeChosen", 1055, "5", "5", "90", "", "0", false,
                   [](MoveDialogTest& t) {
                       // Translate mode with 8 in the second To field describes a shift, yet the
                       // step to take back is a turn of 90 degrees about (5, 5).
                       t.control<QRadioButton>(1054)->click();
                       t.type(1062, "8");
                   },
                   0, true},
        EditedCase{"MirrorThenAngleAndPointTyped", 1056, "0", "3", "30", "", "0", false,
                   [](MoveDialogTest& t) {
                       // A mirror is its own inverse only about the same axis. The step used the
                       // line at 30 degrees through (0, 3); the fields now describe the horizontal
                       // through (0, -2), and mirroring there would not bring the figures back.
                       t.type(1061, "0");
                       t.type(1060, "-2");
                   },
                   0, true},
        EditedCase{"MirrorCopyThenCopiesCleared", 1056, "0", "3", "30", "", "1", false,
                   [](MoveDialogTest& t) { t.control(1063)->setText("0"); }, 3, true},
        EditedCase{"ScaleThenTranslateModeChosen", 1057, "0", "0", "2", "", "0", false,
                   [](MoveDialogTest& t) {
                       // A scaling cannot be taken back, and the trap is that Esc might shift the
                       // doubled figures by the offset now shown. They must stay exactly as "Go"
                       // left them.
                       t.control<QRadioButton>(1054)->click();
                       t.type(1061, "10");
                   },
                   0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// "Go", then the selection changed by the user (cleared, and a window
// dragged over another figure), then back to the dialog and Esc: the
// figure that moved goes back; the one selected since stays where it is.
TEST_F(MoveDialogTest, EscAfterTheSelectionChangedMovesBackWhatGoMoved)
{
    const int moved = addLine(10, 0, 20, 0);
    const int other = addLine(10, 30, 20, 30);
    view->Redraw();
    select({moved});
    type(1058, "0");
    type(1060, "0");
    type(1061, "10");
    type(1062, "5");
    control<QPushButton>(1065)->click();
    EXPECT_POINT(fig(moved).sx, fig(moved).sy, 20, 5);

    send(cmd::Deselect);  // 選択解除
    send(cmd::SelectByWindow);  // 矩形で図形選択
    // The window spans x 14 to 16 and y 27 to 33, so it crosses the middle of the other line and
    // holds neither of its ends. The moved line now lies at y 5, well outside it.
    leftDrag(at(14, 27), at(16, 33));
    ASSERT_EQ(doc->m_SelectFlags[moved], 0);
    ASSERT_EQ(doc->m_SelectFlags[other], 1);
    // sendEvent delivers the focus event at once, without needing an active window on the test
    // machine. Entering a field is what puts the command code back to the dialog's, and the check
    // below makes sure of that before Esc is pressed.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(control(1061), &focus);
    ASSERT_EQ(qelCADCommandFlg, mode::MoveDialog);

    QTest::keyClick(view, Qt::Key_Escape);
    // The moved figure is no longer selected, as its flag was checked to be 0, so the undo has to
    // know its figures by its own record and not by the current selection flags.
    EXPECT_POINT(fig(moved).sx, fig(moved).sy, 10, 0);
    EXPECT_POINT(fig(moved).ex, fig(moved).ey, 20, 0);
    EXPECT_POINT(fig(other).sx, fig(other).sy, 10, 30);
    EXPECT_POINT(fig(other).ex, fig(other).ey, 20, 30);
}

struct ScaleCase {
    const char* name;
    const char* text;
    double scale;
};
class MoveDialogScale : public MoveDialogTest, public ::testing::WithParamInterface<ScaleCase> {};

// Choosing scale mode fills the factor with 1.0 and locks the second To field, because a scaling
// takes one value. What is typed afterwards goes through a lower limit before it reaches the
// settings.
TEST_P(MoveDialogScale, ScaleBelowTheSmallestBecomesOne)
{
    control<QRadioButton>(1057)->click();
    EXPECT_EQ(mv().mode, 4);
    EXPECT_EQ(control(1061)->text(), "1.0");
    EXPECT_TRUE(control(1062)->isReadOnly());
    EXPECT_EQ(dlg->PickTarget(), 1);
    type(1061, GetParam().text);
    EXPECT_DOUBLE_EQ(mv().scale, GetParam().scale);
}

// The limit itself is accepted: 0.001 stays 0.001. Zero, a negative number and plain text all give
// the neutral factor 1, so none of them can collapse or flip the figures.
INSTANTIATE_TEST_SUITE_P(Values, MoveDialogScale,
                         ::testing::Values(ScaleCase{"zero", "0", 1.0}, ScaleCase{"negative", "-2", 1.0},
                                           ScaleCase{"text", "abc", 1.0},
                                           ScaleCase{"smallest", "0.001", 0.001},
                                           ScaleCase{"two", "2", 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An ordinary QDialog closes on Esc and presses its default button on Enter. Here both must do
// nothing: the dialog stays up, and the line stays at 0 although an offset of 5 is ready to run.
TEST_F(MoveDialogTest, EnterAndEscNeitherCloseNorFire)
{
    const int line = addLine(0, 0, 1, 0);
    select({line});
    type(1061, "5");
    control(1061)->setFocus();
    QTest::keyClick(control(1061), Qt::Key_Return);
    QTest::keyClick(control(1061), Qt::Key_Escape);
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(m_pMoveDxf, dlg);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 0, 0);
}

// Two copies at an offset of 10 put their starts at x 10 and 20, and the selection passes from the
// original to the second one, so the next "Go" would carry on from there.
TEST_F(MoveDialogTest, GoWithTwoCopiesAndMoveToSelectContinuesFromTheLastCopy)
{
    const int line = addLine(0, 0, 1, 0);
    select({line});
    type(1058, "0");
    type(1060, "0");
    type(1061, "10");
    type(1062, "0");
    control(1063)->setText("2");
    control<QCheckBox>(1059)->click();
    control<QPushButton>(1065)->click();
    ASSERT_EQ(doc->m_FigureCount, line + 2);
    EXPECT_NEAR(fig(line + 2).sx, 20.0, 1e-9);
    EXPECT_EQ(doc->m_SelectFlags[line + 2], 1);
    EXPECT_EQ(doc->m_SelectFlags[line], 0);
    EXPECT_EQ(mv().selectLast, 0);
    // From receives the old To value, 10, and not the position of the last copy, which is 20.
    EXPECT_EQ(control(1058)->text(), "10");
    EXPECT_EQ(dlg->PickTarget(), 2);
}

// The box and the count field show one state: ticking writes 1 into both the setting and the
// field, and clearing the tick brings the setting back to 0.
TEST_F(MoveDialogTest, CopyBoxTogglesOneCopy)
{
    control<QCheckBox>(1064)->click();
    EXPECT_EQ(mv().copies, 1);
    EXPECT_EQ(control(1063)->text(), "1");
    control<QCheckBox>(1064)->click();
    EXPECT_EQ(mv().copies, 0);
}

TEST_F(MoveDialogTest, ADoubleClickAddsACopyAndTheMiddleButtonFires)
{
    const int line = addLine(0, 0, 1, 0);
    select({line});
    type(1061, "7");
    // The point (2, 2) lies in the corner of the dialog itself, so the dialog gets the click and
    // not one of its fields. The whole double click must count as one copy, not as two presses.
    QTest::mouseDClick(dlg, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(control(1063)->text(), "1");
    EXPECT_EQ(mv().copies, 1);
    QTest::mouseClick(dlg, Qt::MiddleButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_EQ(doc->m_FigureCount, line + 1);
    // From was never typed and counts as 0, so To 7 gives dx 7, and the single copy of a line
    // starting at x 0 starts at x 7.
    EXPECT_NEAR(fig(line + 1).sx, 7.0, 1e-9);
}

TEST_F(MoveDialogTest, AClickedSegmentInTheDrawingFillsFromAndTo)
{
    // Points away from every figure, so nothing snaps.
    leftDrag(at(10, 10), at(40, 30));
    // The expected numbers go through at() and back through worldX(), so they are what the clicked
    // position really stands for and not the round 10 and 40. The tolerance leaves room for the
    // digits lost in the field's text.
    EXPECT_NEAR(control(1058)->text().toDouble(), worldX(at(10, 10)), 1e-3);
    EXPECT_NEAR(control(1061)->text().toDouble(), worldX(at(40, 30)), 1e-3);
    EXPECT_NEAR(mv().dx, worldX(at(40, 30)) - worldX(at(10, 10)), 1e-3);
}

} // namespace
