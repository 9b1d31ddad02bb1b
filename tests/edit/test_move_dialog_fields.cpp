// The move dialog's number fields, typed and fired with real events: a
// text that is not a finite number in the field's range is refused with
// the field selected, and no figure moves, neither from "Go" nor from the
// menu, nor back with Esc.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "edit/MoveDialog.h"
#include "move_dialog_fixture.h"
#include "platform/messagebox.h"

namespace {

const char* const NotANumber = "数値を入力してください。";
const char* const BeyondTheRange = "-1e+12 から 1e+12 までの数値を入力してください。";

struct FieldCase {
    const char* name;
    int modeButton;
    int field;         // the field the user types into
    const char* text;
    const char* why;   // the refusal, empty when the transform runs
    double endX;       // where the line's end (20, 0) lands
    double endY;
};

class MoveDialogField : public MoveDialogTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(MoveDialogField, RefusesWhatIsNotAFiniteNumberInRange)
{
    const FieldCase& c = GetParam();
    const int line = addLine(10, 0, 20, 0);
    select({line});
    control<QRadioButton>(c.modeButton)->click();
    typeInto(1058, "0");
    typeInto(1060, "0");
    typeInto(1061, c.modeButton == 1054 ? "0" : "90");
    typeInto(1062, "0");
    const int count = doc->m_FigureCount;
    platform::RecordingResponder boxes;
    typeInto(c.field, c.text);
    clickGo();
    if (*c.why == '\0') {
        EXPECT_TRUE(boxes.texts().empty());
        EXPECT_POINT(fig(line).ex, fig(line).ey, c.endX, c.endY);
        QTest::keyClick(view, Qt::Key_Escape);
        EXPECT_POINT(fig(line).ex, fig(line).ey, 20, 0);
        return;
    }
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.why});
    QLineEdit* edit = control(c.field);
    EXPECT_EQ(edit->selectedText().toStdString(), c.text);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 10, 0);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 20, 0);
    EXPECT_EQ(doc->m_FigureCount, count);
    // The settings the menu's transforms read hold numbers the drawing
    // can take, whatever the field shows.
    const SdMoveSettings& mv = settings().MoveSettings;
    for (double v : {mv.dx, mv.dy, mv.angle, mv.scale, mv.pointX, mv.pointY, mv.scalePointX, mv.scalePointY})
        EXPECT_LE(std::fabs(v), 2e12) << v;

    // The same transform from the menu is refused the same way, and Esc
    // has nothing to take back.
    boxes.clear();
    send(cmd::MoveSelection + (c.modeButton - 1054));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.why});
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_POINT(fig(line).sx, fig(line).sy, 10, 0);
    EXPECT_POINT(fig(line).ex, fig(line).ey, 20, 0);
    EXPECT_TRUE(std::isfinite(fig(line).sx) && std::isfinite(fig(line).ex));
    EXPECT_EQ(doc->m_FigureCount, count);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, MoveDialogField,
    ::testing::Values(FieldCase{"Five", 1054, 1061, "5", "", 25, 0},
                      FieldCase{"Overflow", 1054, 1061, "1e999", NotANumber, 0, 0},
                      FieldCase{"NegativeOverflow", 1054, 1061, "-1e999", NotANumber, 0, 0},
                      FieldCase{"BeyondTheRange", 1054, 1061, "1e308", BeyondTheRange, 0, 0},
                      FieldCase{"FromBeyondTheRange", 1054, 1058, "-1e308", BeyondTheRange, 0, 0},
                      FieldCase{"SecondValue", 1054, 1062, "1e999", NotANumber, 0, 0},
                      FieldCase{"NotANumber", 1054, 1061, "5,0", NotANumber, 0, 0},
                      FieldCase{"RotationPoint", 1055, 1060, "1e999", NotANumber, 0, 0},
                      FieldCase{"Angle", 1055, 1061, "-1e999", NotANumber, 0, 0},
                      FieldCase{"AngleFive", 1055, 1061, "90", "", 0, 20},
                      FieldCase{"ScaleOverflow", 1057, 1061, "1e999", NotANumber, 0, 0},
                      FieldCase{"CopiesOverflow", 1054, 1063, "1e999", "整数を入力してください。", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
