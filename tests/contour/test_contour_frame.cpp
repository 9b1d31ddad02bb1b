// The frame's contour commands in a real window: the switches with their
// check marks, the offset options dialog, the shape-up dialog and command,
// and the back-plot (file choice, F8, views, colours, turning by a drag in
// the plot mode) and the three-dimensional redraw.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

#include "contour/OffsetOptions.h"
#include "core/CommandIds.h"
#include "core/DxfPropChooser.h"
#include "core/CommandModes.h"
#include "platform/dialog_responder.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "view_fixture.h"

namespace {

class ContourFrame : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        doc->ClearFigures();
    }
    void TearDown() override
    {
        delete m_pShapeUpLine;
        ViewTest::TearDown();
    }
    bool send(int id) { return frame->SendCommand(id); }
    bool checked(int id) { return frame->Router().state(id).checked; }
    platform::RecordingResponder boxes;
};

TEST_F(ContourFrame, SwitchesCarryTheirCheckMarks)
{
    SystemData& sd = settings();
    for (int id : {cmd::ConnectionDisplay, cmd::ToolDisplay}) {
        int& value = id == cmd::ConnectionDisplay ? sd.CommandInputs.connectionDisplay : sd.CommandInputs.toolDisplay;
        value = 0;
        send(id);
        EXPECT_EQ(value, 1) << id;
        EXPECT_TRUE(checked(id)) << id;
        send(id);
        EXPECT_EQ(value, 0) << id;
        EXPECT_FALSE(checked(id)) << id;
    }
    const std::uint16_t bits = sd.NcSystemData.offsetBits;
    send(cmd::OffsetBothSides);
    EXPECT_EQ(sd.NcSystemData.offsetBits, bits | 0x40);
    EXPECT_EQ(status(), "両方向にオフセット");
    EXPECT_TRUE(checked(cmd::OffsetBothSides));
    send(cmd::OffsetBothSides);
    EXPECT_EQ(sd.NcSystemData.offsetBits, bits);
    EXPECT_EQ(status(), "　片側にオフセット");
}

TEST_F(ContourFrame, ModesOfThePathToolsAndTheRelativeOrigin)
{
    send(cmd::PathOrder);
    EXPECT_EQ(qelCADCommandFlg, mode::PathOrder);
    qelCADCommandFlg = mode::Line;
    settings().OriginSettings.relativeDisplay = 0;
    send(cmd::RelativeOrigin);
    EXPECT_EQ(beforeCommandFlg, mode::Line);
    EXPECT_EQ(qelCADCommandFlg, mode::RelativeOrigin);
    EXPECT_EQ(settings().OriginSettings.relativeDisplay, 1);
    EXPECT_EQ(status(), "SET Relative ORIGIN");
    EXPECT_TRUE(checked(cmd::RelativeOrigin));
    send(cmd::LineReverse);
    EXPECT_EQ(qelCADCommandFlg, mode::LineReverse);
}

// "補正オプション" (33226).
class OffsetOptions : public ContourFrame {
protected:
    // Runs the dialog; act works on it while it is shown.
    void run(const std::function<void(OffsetLeaveProp&)>& act)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<OffsetLeaveProp*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        send(cmd::OffsetOptions);
    }
    template <class W>
    static W* get(QWidget& d, int id)
    {
        return d.findChild<W*>(QString::number(id));
    }
    static void ok(QWidget& d) { get<QPushButton>(d, 1)->click(); }
};

TEST_F(OffsetOptions, OpensWithTheStartValues)
{
    run([](OffsetLeaveProp& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "補正オプション");
        EXPECT_TRUE(get<QRadioButton>(d, 1232)->isChecked());
        EXPECT_TRUE(get<QCheckBox>(d, 1092)->isChecked());
        EXPECT_TRUE(get<QCheckBox>(d, 1093)->isChecked());
        EXPECT_TRUE(get<QCheckBox>(d, 1094)->isChecked());
        EXPECT_FALSE(get<QLineEdit>(d, 1227)->isReadOnly());
        EXPECT_TRUE(get<QLineEdit>(d, 1225)->isReadOnly());
        EXPECT_TRUE(get<QLineEdit>(d, 1226)->isReadOnly());
        EXPECT_EQ(get<QLineEdit>(d, 1225)->text().toStdString(), "30");
        EXPECT_EQ(get<QLineEdit>(d, 1226)->text().toStdString(), "10");
    });
    EXPECT_EQ(settings().NcSystemData.offsetBits, 22);
}

TEST_F(OffsetOptions, RadiosChooseLeaveLinesAndKeepTheBothSidesBit)
{
    SdNcSystemData& nc = settings().NcSystemData;
    nc.offsetBits = 22 | 0x40;
    run([](OffsetLeaveProp& d) {
        get<QRadioButton>(d, 1234)->click();
        EXPECT_FALSE(get<QLineEdit>(d, 1225)->isReadOnly());
        ok(d);
    });
    EXPECT_EQ(nc.offsetBits & 0x81, 0x80);
    EXPECT_TRUE(nc.offsetBits & 0x40);
    EXPECT_EQ(status(), "データは更新されました");
    run([](OffsetLeaveProp& d) {
        EXPECT_TRUE(get<QRadioButton>(d, 1234)->isChecked());
        get<QRadioButton>(d, 1233)->click();
        ok(d);
    });
    EXPECT_EQ(nc.offsetBits & 0x81, 0x01);
    // Choosing leave lines drops the join of arcs.
    EXPECT_EQ(nc.offsetBits & 0x10, 0);
    EXPECT_TRUE(nc.offsetBits & 0x40);
}

TEST_F(OffsetOptions, LeaveLinesByToolReplacePlainLeaveLines)
{
    // Plain leave lines chosen before: the by-tool choice takes their place,
    // or the leave-line run keeps the second tool's whole contour.
    SdNcSystemData& nc = settings().NcSystemData;
    nc.offsetBits = 22 | 1;
    run([](OffsetLeaveProp& d) {
        EXPECT_TRUE(get<QRadioButton>(d, 1233)->isChecked());
        get<QRadioButton>(d, 1234)->click();
        ok(d);
    });
    EXPECT_EQ(nc.offsetBits, 0x96);
}

TEST_F(OffsetOptions, ToolsOfDifferentSignsAreRefused)
{
    SdNcSystemData& nc = settings().NcSystemData;
    run([this](OffsetLeaveProp& d) {
        get<QRadioButton>(d, 1234)->click();
        get<QLineEdit>(d, 1225)->setText("-5");
        get<QLineEdit>(d, 1226)->setText("10");
        ok(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                     "ERROR !!\n\n第１工具と第２工具の符号を揃えてください"});
        get<QLineEdit>(d, 1226)->setText("-10");
        ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_DOUBLE_EQ(nc.leaveTool1, -5.0);
    EXPECT_DOUBLE_EQ(nc.leaveTool2, -10.0);
}

// "Shape Up" (32807) and its run button (32984).
TEST_F(ContourFrame, ShapeUpDialogStoresItsTolerancesAndRuns)
{
    send(cmd::ToggleShapeUpDialog);
    ASSERT_NE(m_pShapeUpLine, nullptr);
    EXPECT_TRUE(m_pShapeUpLine->isVisible());
    EXPECT_EQ(m_pShapeUpLine->windowTitle().toStdString(), "Shape Up Line");
    auto* tolerance = m_pShapeUpLine->findChild<QLineEdit*>("1068");
    EXPECT_EQ(tolerance->text().toStdString(), "0.01");
    tolerance->setText("0.05");

    // One selected figure is not a run.
    addLine(0, 0, 10, 0);
    doc->m_SelectFlags[1] = 1;
    m_pShapeUpLine->findChild<QPushButton*>("1067")->click();
    EXPECT_DOUBLE_EQ(settings().ShapeUpSettings.tolerance, 0.05);
    EXPECT_EQ(boxes.texts().back(), "Non Select Line");
    EXPECT_EQ(doc->m_FigureCount, 1);

    // Twenty short segments on a straight line become one line.
    doc->ClearFigures();
    for (int i = 0; i < 20; ++i) {
        addLine(i * 2.0, 0, i * 2.0 + 2.0, 0);
        doc->m_SelectFlags[i + 1] = 1;
    }
    m_pShapeUpLine->findChild<QPushButton*>("1067")->click();
    EXPECT_EQ(qelCADCommandFlg, mode::ShapeUp);
    ASSERT_GT(doc->m_FigureCount, 20);
    const ZUKEI& made = doc->m_Figures[21];
    EXPECT_EQ(made.type, 101);
    EXPECT_DOUBLE_EQ(made.sx, 0.0);
    EXPECT_DOUBLE_EQ(doc->m_Figures[doc->m_FigureCount].ex, 40.0);
    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, 20);

    // Enter and Esc leave the dialog open; the command closes it.
    QTest::keyClick(m_pShapeUpLine, Qt::Key_Escape);
    EXPECT_TRUE(m_pShapeUpLine->isVisible());
    send(cmd::ToggleShapeUpDialog);
    EXPECT_EQ(m_pShapeUpLine, nullptr);
}

// The back-plot.
class BackPlotCommands : public ContourFrame {
protected:
    std::string program(const std::string& text)
    {
        const std::string path = QDir::currentPath().toStdString() + "/prog.nc";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(BackPlotCommands, FileChoiceEntersThePlotModeEvenWhenCancelled)
{
    const std::string path = program("G01X10.Y10.F100\r\n");
    auto previous = platform::setFileDialogResponder(
        [&](const platform::FileDialogRequest&) { return std::vector<std::string>{path}; });
    send(cmd::SelectNcPlotFile);
    EXPECT_EQ(settings().NcDrawSettings.PlotFileName, path);
    EXPECT_EQ(qelCADCommandFlg, mode::NcPlot);
    platform::setFileDialogResponder(
        [](const platform::FileDialogRequest&) { return std::vector<std::string>{}; });
    qelCADCommandFlg = mode::None;
    send(cmd::SelectNcPlotFile);
    EXPECT_EQ(settings().NcDrawSettings.PlotFileName, path);
    EXPECT_EQ(qelCADCommandFlg, mode::NcPlot);
    platform::setFileDialogResponder(previous);
}

TEST_F(BackPlotCommands, F8PlotsTheProgramOntoTheWindow)
{
    settings().NcDrawSettings.PlotFileName = program(
        "%\r\nG90G00X0.Y0.Z10.\r\nG01Z-1.F100\r\nG01X100.Y0.\r\nG03X100.Y100.R50.\r\nM30\r\nG01X-200.\r\n");
    view->Redraw();
    const QImage before = view->WindowImage().copy();
    key(Qt::Key_F8);
    EXPECT_NE(view->WindowImage(), before);
    EXPECT_TRUE(boxes.texts().empty());
    // A missing program: the message with its path, nothing drawn.
    settings().NcDrawSettings.PlotFileName = "/nonexistent/x.nc";
    view->Redraw();
    const QImage clean = view->WindowImage().copy();
    send(cmd::PlotNcFile);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Non NC File Name  OK?\n\n/nonexistent/x.nc"});
    EXPECT_EQ(view->WindowImage(), clean);
}

// F8 on a program with a word that is no finite number: the plot stops at
// that line and one box names the file and the line, once the plot no
// longer holds the input; the same program with a number there plots to
// its end without a box.
TEST_F(BackPlotCommands, F8NamesTheLineOfAWordThatIsNoFiniteNumber)
{
    const std::string ordinary = program("G90G00X0.Y0.Z10.\r\nG01X10.Y10.F100\r\nG1X0.\r\nG1X20.\r\nM30\r\n");
    settings().NcDrawSettings.PlotFileName = ordinary;
    key(Qt::Key_F8);
    EXPECT_TRUE(boxes.texts().empty());

    const std::string path =
        program("G90G00X0.Y0.Z10.\r\nG01X10.Y10.F100\r\nG1Xinf\r\nG1X20.\r\nM30\r\n");
    settings().NcDrawSettings.PlotFileName = path;
    key(Qt::Key_F8);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{path + "\n\n3 行目に読めない数値があります（G1Xinf）\n"
                                                             "この行で描画を止めました"});
}

// A large program plotted at level 0, where the window is shown only now
// and then, ends in the same picture as plotted at level 1, where it is
// shown after every block: moves all over the window and across the state
// texts, blocks of every length, a comment in Japanese and cycles.
TEST_F(BackPlotCommands, ALargeProgramEndsInThePictureOfAPlotShownEveryBlock)
{
    std::string text = "%\r\nG90G00X0.Y0.Z20.\r\n";
    for (int i = 0; i < 8000; ++i) {
        const double x = (i * 7919 % 1000 - 500) * 3.25;
        const double y = (i * 104729 % 1000 - 500) * 2.5;
        const double z = -(i % 9) * 0.25;
        switch (i % 8) {
        case 0: text += platform::formatC("G01X%.3fY%.3fF%d\r\n", x, y, 100 + i % 900); break;
        case 1: text += platform::formatC("G00X%.1fY%.1fZ%.2f\r\n", x, y, z); break;
        case 2: text += platform::formatC("G02X%.3fY%.3fR%.1f\r\n", x, y, 400.0 + i % 300); break;
        case 3: text += platform::formatC("N%dX%.0f\r\n", i, x); break;
        case 4:
            text += i % 2000 == 4 ? std::string("(穴あけ サイクル)\r\n")
                                  : platform::formatC("N%dG01X%.4fY%.4fF250\r\n", i, -x, -y);
            break;
        case 5: text += platform::formatC("G81Z-5.R2.F100X%.3fY%.3f\r\n", x, y); break;
        case 6: text += "G80\r\n"; break;
        default: text += platform::formatC("G91G01X%.2fY%.2fZ%.1f\r\nG90\r\n", y / 9, x / 7, z); break;
        }
    }
    // The widest block text for a long time, then moves all over the
    // window under narrower ones: their lines cross its cell's end.
    text += "N8000G01X0.Y0.F250(LONGER THAN ANY BEFORE IT)\r\n";
    for (int i = 0; i < 300; ++i)
        text += platform::formatC("X%.1fY%.1f\r\n", (i * 7919 % 1000 - 500) * 3.25,
                                  (i * 104729 % 1000 - 500) * 2.5);
    text += "M30\r\n";
    settings().NcDrawSettings.PlotFileName = program(text);
    const auto plotted = [&](int level) {
        view->Redraw();
        settings().NcDrawSettings.PlotPacingLevel = level;
        key(Qt::Key_F8);
        EXPECT_EQ(settings().NcDrawSettings.PlotPacingLevel, level);
        return view->WindowImage().copy();
    };
    const QImage everyBlock = plotted(1);
    EXPECT_EQ(plotted(0), everyBlock);
    EXPECT_TRUE(boxes.texts().empty());
}

// While the plot runs, a click waiting in the queue reaches nothing, and a
// left-arrow press slows the plot at the next 16-block poll.
TEST_F(BackPlotCommands, InputDuringThePlotIsBlockedButTheArrowKeysPace)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "G01X" + std::to_string(i) + ".F100\r\n";
    settings().NcDrawSettings.PlotFileName = program(text);
    settings().NcDrawSettings.PlotPacingLevel = 0;
    addLine(100, 100, 200, 100);
    view->Redraw();
    send(cmd::LineReverse);  // a click would reverse the line
    const QPoint p = at(150, 100);
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonPress, QPointF(p),
                                                      view->mapToGlobal(QPointF(p)), Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(p),
                                                      view->mapToGlobal(QPointF(p)), Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier));
    key(Qt::Key_F8);
    EXPECT_DOUBLE_EQ(doc->m_Figures[1].sx, 100.0);
    EXPECT_EQ(settings().NcDrawSettings.PlotPacingLevel, 1);
    // Afterwards a click acts again.
    leftClick(p);
    EXPECT_DOUBLE_EQ(doc->m_Figures[1].sx, 200.0);
}

TEST_F(BackPlotCommands, ViewsAndColours)
{
    SdNcDrawSettings& s = settings().NcDrawSettings;
    struct V {
        int id;
        double a1, a2, a3;
    };
    for (const V& v : {V{cmd::NcViewX, 0, 90, 0}, V{cmd::NcViewY, 0, 0, 0}, V{cmd::NcViewZ, 90, 0, 0}, V{cmd::NcViewIso, 30, 45, 0}}) {
        send(v.id);
        EXPECT_DOUBLE_EQ(s.ncViewAngleA, v.a1) << v.id;
        EXPECT_DOUBLE_EQ(s.ncViewAngleB, v.a2) << v.id;
        EXPECT_DOUBLE_EQ(s.ncViewAngleC, v.a3) << v.id;
    }
    std::optional<COLORREF> answer = 0x123456;
    const auto previous = dxfprop::setColourResponder([&](COLORREF) { return answer; });
    send(cmd::NcColour1);
    send(cmd::NcColour3);
    answer.reset();
    send(cmd::NcColour2);
    dxfprop::setColourResponder(previous);
    EXPECT_EQ(s.ncColour1, 0x123456u);
    EXPECT_EQ(s.ncColour2, 0xFFFF37u);
    EXPECT_EQ(s.ncColour3, 0x123456u);
}

// In the plot mode a left drag turns the picture by a fifth of a degree
// per pixel.
TEST_F(BackPlotCommands, DraggingInThePlotModeTurnsThePicture)
{
    SdNcDrawSettings& s = settings().NcDrawSettings;
    send(cmd::NcViewIso);
    send(cmd::Redraw3D);
    EXPECT_EQ(qelCADCommandFlg, mode::NcPlot);
    EXPECT_EQ(status(), " 3D描画　試作中");
    const QPoint a(400, 300);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(view, a + QPoint(52, -23));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, a + QPoint(52, -23));
    EXPECT_DOUBLE_EQ(s.ncViewAngleB, 45.0 + 10.0);
    EXPECT_DOUBLE_EQ(s.ncViewAngleA, 30.0 + 4.0);
}

// The three-dimensional redraw draws the displayed figures through the
// projection; the next redraw is the plan view again.
TEST_F(BackPlotCommands, Redraw3DDrawsTheFiguresProjected)
{
    addLine(-100, 0, 100, 0);
    send(cmd::NcViewZ);  // the plan view
    view->Redraw();
    const QImage plan = view->WindowImage().copy();
    send(cmd::NcViewIso);
    send(cmd::Redraw3D);
    EXPECT_NE(view->WindowImage(), plan);
    view->Redraw();
    EXPECT_EQ(view->WindowImage(), plan);
}

} // namespace
