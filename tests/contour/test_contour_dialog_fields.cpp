// The number fields of the offset options, shape-up and hatching style
// dialogs, typed and confirmed with real events: a text that is not a
// finite number is refused with the field selected, the dialog stays and
// the setting the field feeds keeps its value; a number is stored.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "contour/OffsetOptions.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

class ContourDialogFields : public ViewTest {
protected:
    void TearDown() override
    {
        delete m_pShapeUpLine;
        ViewTest::TearDown();
    }
    bool send(int id) { return frame->SendCommand(id); }

    // The user empties the field, types the text and confirms with the
    // button; what the dialog answered is kept.
    void typeAndConfirm(QWidget& dialog, int field, const std::string& text, int button)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QString::number(field));
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
        stayed = dialog.isVisible();
        selected = edit->selectedText().toStdString();
    }

    platform::RecordingResponder boxes;
    bool stayed = false;
    std::string selected;
};

const char* const NotANumber = "数値を入力してください。";

struct FieldCase {
    const char* name;
    int command;  // opens the dialog
    bool modal;
    int field;
    int button;   // OK or the run button
    const char* text;
    const char* why;  // empty when the value is taken
    std::function<double(SystemData&)> stored;
    double taken;     // the stored value when it is taken
};

class ContourDialogField : public ContourDialogFields, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ContourDialogField, RefusesWhatIsNotAFiniteNumber)
{
    const FieldCase& c = GetParam();
    const double before = c.stored(settings());
    if (c.modal) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            typeAndConfirm(*dialog, c.field, c.text, c.button);
            if (dialog->isVisible())
                dialog->close();
        });
        send(c.command);
    } else {
        send(c.command);
        ASSERT_NE(m_pShapeUpLine, nullptr);
        typeAndConfirm(*m_pShapeUpLine, c.field, c.text, c.button);
    }
    if (*c.why == '\0') {
        EXPECT_EQ(c.stored(settings()), c.taken);
        EXPECT_TRUE(c.modal ? !stayed : boxes.texts().empty() || boxes.texts().front() != NotANumber);
        return;
    }
    EXPECT_EQ(boxes.texts().empty() ? "" : boxes.texts().front(), c.why);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(selected, c.text);
    EXPECT_EQ(c.stored(settings()), before);
}

double joinDistance(SystemData& sd) { return sd.NcSystemData.arcJoinDistance; }
double tolerance(SystemData& sd) { return sd.ShapeUpSettings.tolerance; }
double arcRatio(SystemData& sd) { return sd.ShapeUpSettings.arcRatio; }
double pitch1(SystemData& sd) { return sd.HatchSettings.pitch1; }
double hatchLayer(SystemData& sd) { return sd.HatchSettings.layer; }

constexpr int OffsetOptionsCommand = cmd::OffsetOptions, ShapeUpCommand = cmd::ToggleShapeUpDialog,
              HatchStyleCommand = cmd::HatchOption;

INSTANTIATE_TEST_SUITE_P(
    Typed, ContourDialogField,
    ::testing::Values(
        FieldCase{"JoinDistanceFive", OffsetOptionsCommand, true, 1227, 1, "5", "", joinDistance, 5.0},
        FieldCase{"JoinDistanceOverflow", OffsetOptionsCommand, true, 1227, 1, "1e999", NotANumber, joinDistance, 0},
        FieldCase{"JoinDistanceNegativeOverflow", OffsetOptionsCommand, true, 1227, 1, "-1e999", NotANumber,
                  joinDistance, 0},
        FieldCase{"ShapeUpTolerance", ShapeUpCommand, false, 1068, 1067, "0.05", "", tolerance, 0.05},
        FieldCase{"ShapeUpToleranceOverflow", ShapeUpCommand, false, 1068, 1067, "1e999", NotANumber, tolerance, 0},
        FieldCase{"ShapeUpRatioNotANumber", ShapeUpCommand, false, 1071, 1067, "5,0", NotANumber, arcRatio, 0},
        FieldCase{"HatchPitch", HatchStyleCommand, true, 1111, 1, "2.5", "", pitch1, 2.5},
        FieldCase{"HatchPitchOverflow", HatchStyleCommand, true, 1111, 1, "1e999", NotANumber, pitch1, 0},
        FieldCase{"HatchLayerBelowZero", HatchStyleCommand, true, 1110, 1, "-1",
                  "0 から 65535 までの整数を入力してください。", hatchLayer, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
