// Menus, popup menus and toolbars of the main frame: their entries in
// order, the command each carries, and the enabled and check marks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "test_shell_fixture.h"

namespace {

using Menus = ShellTest;

// The command ids of a bar or menu in order, 0 for a separator.
std::vector<int> idsOf(const QList<QAction*>& actions)
{
    // Order is kept and nothing is dropped except hidden actions, so comparing this list with the
    // expected one catches a missing, extra or moved entry alike.
    std::vector<int> ids;
    for (QAction* a : actions) {
        if (!a->isVisible())
            continue;
        // The 0 for a separator is put in by hand. An action without data would read as 0 too,
        // because an empty QVariant converts to 0, so expected lists use 0 for separators only.
        ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
    }
    return ids;
}

// Finds a direct submenu by its whole text, and gives nullptr when there is none. The menu passed
// in is used at once, so in a nested call the inner lookup has to succeed first.
QMenu* submenu(QMenu* menu, const char* text)
{
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->text() == QString::fromUtf8(text))
            return a->menu();
    }
    return nullptr;
}

// Same search on the menu bar. The text is compared with its mnemonic mark, so the file menu has
// to be asked for as "ファイル(&F)", not "ファイル".
QMenu* topMenu(CMainFrame& frame, const char* text)
{
    for (QAction* a : frame.menuBar()->actions()) {
        if (a->menu() && a->text() == QString::fromUtf8(text))
            return a->menu();
    }
    return nullptr;
}

// Looks at the menu's own entries only; submenus are skipped and not searched. The first match
// wins. Ask for real command ids: an id of 0 would match a separator that carries no data.
QAction* entry(QMenu* menu, int id)
{
    for (QAction* a : menu->actions()) {
        if (!a->menu() && a->data().toInt() == id)
            return a;
    }
    return nullptr;
}

TEST_F(Menus, ToolbarsCarryTheirButtonsInOrder)
{
    auto frame = makeFrame();
    EXPECT_EQ(idsOf(frame->FileToolBar()->actions()),
              (std::vector<int>{cmd::FileNew, cmd::FileOpen, cmd::FileSave, 0, cmd::EditCut, cmd::EditCopy, cmd::EditPaste, 0, cmd::FilePrint, cmd::AppAbout, 0, cmd::ClassOrigin,
                                cmd::ScreenCentre, 0, cmd::ViewAll, cmd::ZoomWindowMode, cmd::PanMode, cmd::Redraw, cmd::PreviousScreen}));
    EXPECT_EQ(idsOf(frame->DrawToolBar()->actions()),
              (std::vector<int>{cmd::AttributeRed, cmd::AttributePurple, cmd::AttributeYellow, cmd::AttributeBlue, cmd::AttributeGreen, cmd::AttributeYellowGreen, cmd::AttributeGrey, cmd::AttributeWhite, cmd::AttributeColour256, 0,
                                cmd::SelectByAttribute, cmd::SelectByWindow, cmd::SelectByLine, cmd::Deselect, cmd::Mask, cmd::MaskSwap, cmd::Unmask, cmd::OpenMoveDialog, 0,
                                cmd::DrawLine, cmd::DrawCircle, cmd::DrawRectangle, cmd::EnterTextMode, cmd::DimensionMode, cmd::DeleteSelectedOrLast, 0, cmd::ContourNcWithTools, cmd::WireCutNc, 0,
                                cmd::HeightSortButton, cmd::PathOrderButton, cmd::ConnectFiguresButton, cmd::StartZigzag, cmd::ToggleShapeUpDialog}));
    EXPECT_EQ(idsOf(frame->ClassToolBar()->actions()), (std::vector<int>{cmd::ClassCreate, cmd::ClassDraw, 0, cmd::ClassNcDialog, cmd::UserOptions}));
    EXPECT_EQ(frame->toolBarArea(frame->ClassToolBar()), Qt::LeftToolBarArea);
    EXPECT_EQ(frame->toolBarArea(frame->TextBarHolder()), Qt::BottomToolBarArea);

    // Every button has a picture and a tip.
    for (QToolBar* bar : {frame->FileToolBar(), frame->DrawToolBar(), frame->ClassToolBar()}) {
        // Separators are left out here because they have neither picture nor tip to show. The id
        // is streamed so that a failure names the button.
        for (QAction* a : bar->actions()) {
            if (a->isSeparator())
                continue;
            EXPECT_FALSE(a->icon().isNull()) << a->data().toInt();
            EXPECT_FALSE(a->toolTip().isEmpty()) << a->data().toInt();
        }
    }
    // The bars are searched in the order file, draw, class, and the first button with the id gives
    // the tip. An id on no bar gives an empty string, so a lost button fails the comparison below
    // instead of ending the run on a null pointer.
    const auto tip = [&](int id) {
        for (QToolBar* bar : {frame->FileToolBar(), frame->DrawToolBar(), frame->ClassToolBar()})
            for (QAction* a : bar->actions())
                if (a->data().toInt() == id)
                    return a->toolTip().toStdString();
        return std::string();
    };
    EXPECT_EQ(tip(cmd::AttributeRed), "RED");
    EXPECT_EQ(tip(cmd::WireCutNc), "CL WC");
    EXPECT_EQ(tip(cmd::ClassNcDialog), "クラスNC作成");
}

TEST_F(Menus, PopupMenusOfTheDrawingArea)
{
    auto frame = makeFrame();
    // The popups are reached by object name, the word "menu" followed by the number: popup(156)
    // looks for "menu156". These names and the numbers returned by ContextMenuFor must stay in
    // step.
    const auto popup = [&](int id) { return frame->findChild<QMenu*>(QStringLiteral("menu%1").arg(id)); };
    // ASSERT rather than EXPECT, because the next line goes through the pointer.
    ASSERT_TRUE(popup(156));
    EXPECT_EQ(idsOf(popup(156)->actions()),
              (std::vector<int>{cmd::HorizontalVerticalDimension, cmd::AlignedDimension, cmd::BaselineDimension, cmd::CumulativeDimension, cmd::DiameterDimension, cmd::RadiusDimension, cmd::AngleDimension, cmd::RelativeCoordinateDimension, cmd::DimensionAssist, cmd::AppendTolerance, cmd::CumulativeAlign,
                                0, cmd::SymbolArrow, cmd::SymbolBalloon, cmd::SymbolTriangle, cmd::SymbolRevisionTriangle, 0, cmd::DimensionPopupLine, cmd::DimensionPopupCircle, cmd::DimensionPopupDelete}));
    EXPECT_EQ(idsOf(popup(158)->actions()), (std::vector<int>{cmd::CrossPopupCutAtCross, cmd::CrossPopupDivideAtCross, cmd::CrossPopupHiddenLine, 0, cmd::CrossPopupLine, cmd::CrossPopupCircle}));
    EXPECT_EQ(idsOf(popup(159)->actions()), (std::vector<int>{cmd::MeasureLineAngle, cmd::MeasureCircleDiameter, cmd::MeasureArcRadius, cmd::MeasurePerimeter, cmd::MeasureFigureNumber, cmd::MeasureNone}));
    EXPECT_EQ(idsOf(popup(176)->actions()),
              (std::vector<int>{cmd::TextDraw, cmd::TextChange, cmd::TextAngleChange, cmd::TextColourChange, cmd::TextSizeChange, cmd::TextPopupBlank, cmd::TextBulkSizeChange, cmd::VerticalWriting, 0, cmd::TextPopupLine, cmd::TextPopupCircle}));
    QMenu* rectangle = submenu(popup(157), "矩形");
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(idsOf(rectangle->actions()), (std::vector<int>{cmd::RectanglePin, cmd::RectangleArcCentre, cmd::RectangleArcLong, cmd::RectangleOblong}));
    EXPECT_EQ(entry(popup(158), cmd::CrossPopupCutAtCross)->text().toStdString(), "Cut　ed");
    EXPECT_EQ(entry(popup(156), cmd::AppendTolerance)->text().toStdString(), "公差文字追加");
}

TEST_F(Menus, MainMenuPlacesTheFrameCommands)
{
    auto frame = makeFrame();
    std::vector<std::string> tops;
    // Takes all the actions of the bar, with or without a menu, so an additional top entry of
    // either kind breaks the list.
    for (QAction* a : frame->menuBar()->actions())
        tops.push_back(a->text().toStdString());
    EXPECT_EQ(tops, (std::vector<std::string>{"ファイル(&F)", "表示(&V)", "図形", "図形選択", "マルチ　タッチ",
                                              "ツール", "クラス", "ヘルプ"}));

    // Walks three levels down, from クラス to データ変換 to 設定ファイル. Each level must exist for the next
    // lookup, and only the last result is asserted.
    QMenu* settingFiles = submenu(submenu(topMenu(*frame, "クラス"), "データ変換"), "設定ファイル");
    ASSERT_TRUE(settingFiles);
    std::vector<std::string> places;
    // Texts are compared here instead of ids because three of the four places are named as
    // submenus or mixed with them. The raw action list is used, so hidden entries would be counted
    // as well.
    for (QAction* a : settingFiles->actions())
        places.push_back(a->text().toStdString());
    EXPECT_EQ(places, (std::vector<std::string>{"インポート", "エクスポート", "表示", "ToolEdit"}));
    // ToolEdit sits beside the submenus as a plain command; entry() finds it only because it has
    // no menu of its own.
    EXPECT_EQ(entry(settingFiles, cmd::ToolEdit)->text().toStdString(), "ToolEdit");
    EXPECT_EQ(idsOf(submenu(settingFiles, "インポート")->actions()), (std::vector<int>{cmd::ImportToolFile, cmd::ImportMachineFile}));
    EXPECT_EQ(idsOf(submenu(settingFiles, "エクスポート")->actions()), (std::vector<int>{cmd::ExportToolFile, cmd::ExportToolFileNoLevel, cmd::ExportMachineFile}));

    QMenu* toolList = submenu(submenu(topMenu(*frame, "ツール"), "NC輪郭"), "工具リスト");
    ASSERT_TRUE(toolList);
    EXPECT_EQ(idsOf(toolList->actions()), (std::vector<int>{cmd::ShowContourToolList, cmd::DeleteContourToolList}));

    QMenu* help = topMenu(*frame, "ヘルプ");
    EXPECT_EQ(entry(help, cmd::Help)->text().toStdString(), "ヘルプ");
    EXPECT_EQ(entry(help, cmd::Tutorial)->text().toStdString(), "チュートリアル");
    EXPECT_EQ(entry(help, cmd::SetupOption)->text().toStdString(), "SetUp Option");
    EXPECT_EQ(entry(help, cmd::AppAbout)->text().toStdString(), "バージョン情報 qelcad(&A)...");
    EXPECT_EQ(entry(topMenu(*frame, "ツール"), cmd::SystemSave)->text().toStdString(), "システム保存");
    EXPECT_EQ(entry(topMenu(*frame, "ファイル(&F)"), cmd::FileOpen)->text().toStdString(), "開く...");
    EXPECT_EQ(entry(topMenu(*frame, "表示(&V)"), cmd::ToggleTextBar)->text().toStdString(), "テキストバー");
}

TEST_F(Menus, OnlyCommandsWithAHandlerAreEnabled)
{
    auto frame = makeFrame();
    QMenu* file = topMenu(*frame, "ファイル(&F)");
    // Sending the signal by hand runs whatever is connected to the opening of the menu without
    // putting it on the screen. The enabled marks are read only after that.
    emit file->aboutToShow();
    EXPECT_TRUE(entry(file, cmd::FileNew)->isEnabled());
    EXPECT_TRUE(entry(file, cmd::FileOpen)->isEnabled());
    // The save belongs to a drawing window.
    EXPECT_FALSE(entry(file, cmd::FileSave)->isEnabled());
    // Without files the recent-file place is a greyed entry.
    bool placeholder = false;
    // The results are ORed over the whole menu, so one greyed entry with this text is enough,
    // wherever it stands.
    for (QAction* a : file->actions())
        placeholder |= a->text() == QString::fromUtf8("最近使ったファイル") && !a->isEnabled();
    EXPECT_TRUE(placeholder);

    // Buttons of commands that nothing handles claim nothing: without a
    // drawing window, the drawing's own commands.
    const auto button = [&](int id) {
        for (QAction* a : frame->DrawToolBar()->actions())
            if (a->data().toInt() == id)
                return a;
        // The cast gives both return statements the type QAction*. A bare nullptr would have a
        // different type, and the lambda's return type could not be deduced.
        return static_cast<QAction*>(nullptr);
    };
    EXPECT_FALSE(button(cmd::DeleteSelectedOrLast)->isEnabled());
    // The pair shows the difference: with no drawing window open, deleting is greyed while drawing
    // a line stays available.
    EXPECT_TRUE(button(cmd::DrawLine)->isEnabled());
    bool classDraw = false;
    for (QAction* a : frame->ClassToolBar()->actions())
        classDraw |= a->data().toInt() == cmd::ClassDraw && a->isEnabled();
    EXPECT_TRUE(classDraw);  // bound at frame level to nothing
}

TEST_F(Menus, BarTogglesCarryCheckMarks)
{
    auto frame = makeFrame();
    QMenu* view = topMenu(*frame, "表示(&V)");
    emit view->aboutToShow();
    EXPECT_TRUE(entry(view, cmd::ToggleDrawBars)->isChecked());
    EXPECT_TRUE(entry(view, cmd::ToggleTextBar)->isChecked());
    EXPECT_TRUE(entry(view, cmd::ToggleStatusBar)->isChecked());

    // trigger() runs the action as a click would. The signal is then sent again, so that anything
    // refreshing the marks on opening has run before they are read a second time.
    entry(view, cmd::ToggleDrawBars)->trigger();
    entry(view, cmd::ToggleTextBar)->trigger();
    emit view->aboutToShow();
    // One command hides two bars, the drawing bar and the attribute bar. isHidden() is asked
    // because the frame is never shown here: isVisible() would be false for its bars in any case
    // and prove nothing.
    EXPECT_TRUE(frame->DrawToolBar()->isHidden());
    EXPECT_TRUE(frame->AttributeBarHolder()->isHidden());
    EXPECT_TRUE(frame->TextBarHolder()->isHidden());
    EXPECT_FALSE(entry(view, cmd::ToggleDrawBars)->isChecked());
    EXPECT_FALSE(entry(view, cmd::ToggleTextBar)->isChecked());
}

TEST_F(Menus, ContextMenuOnlyForAClickNotADrag)
{
    auto frame = makeFrame();
    frame->show();
    QWidget* area = frame->centralWidget();
    // Stands in for the press of the right button. The release points in the table below are
    // measured from this (100, 100).
    frame->m_RightPressPoint = QPoint(100, 100);
    QMenu* dimensions = frame->findChild<QMenu*>(QStringLiteral("menu156"));

    // The limit holds for each axis by itself: (103, 97) is 3 pixels off both ways, about 4.2 in a
    // straight line, and still counts as a click, while (104, 100) is 4 off on one axis and does
    // not. A popFlag of 1 uses up one menu and is back at 0 afterwards.
    const struct {
        int code;
        QPoint release;
        std::int16_t popFlag;
        bool shown;
        std::int16_t flagAfter;
    } cases[] = {
        {mode::Dimension, {104, 100}, 0, false, 0},  // 4 pixels: a drag
        {mode::Dimension, {103, 97}, 0, true, 0},    // 3 pixels: a click
        {mode::Dimension, {100, 100}, 1, false, 0},  // suppressed once, then cleared
        {mode::None, {100, 100}, 0, false, 0},       // no menu for no command
        {mode::Dimension, {100, 96}, 1, false, 0},   // a drag clears the flag as well
    };
    for (const auto& c : cases) {
        qelCADCommandFlg = c.code;
        fx_mPopMenu = c.popFlag;
        // The handler takes a screen position, so the release point is mapped from the drawing
        // area first.
        frame->OnContextMenu(area, area->mapToGlobal(c.release));
        // This check relies on the call returning while the menu is still open. A handler that
        // waited for the menu to close would hang the loop here.
        EXPECT_EQ(dimensions->isVisible(), c.shown) << c.code << " " << c.release.x() << "," << c.release.y();
        EXPECT_EQ(fx_mPopMenu, c.flagAfter);
        // Closes the menu so that the next case starts from a hidden one.
        dimensions->hide();
    }
    // Both values live outside the frame and would outlast it, so they are put back for the tests
    // that follow.
    qelCADCommandFlg = mode::None;
    fx_mPopMenu = 0;

    // Here 0 means that no menu belongs to the command. The code 245, which is no mode, gets the
    // same answer as a mode without a menu. No frame is needed for the question, as the function
    // is static.
    const struct {
        int code;
        int menu;
    } kinds[] = {
        {mode::Symbol, 156},       {mode::Dimension, 156},    {mode::MultiTouch, 157},
        {mode::MoveCorrection, 157}, {245, 0} /* no mode */, {mode::CrossLine, 157},
        {mode::Line, 157},         {mode::NormalArc, 0},      {mode::GetAttribute, 157},
        {mode::StartPointChange, 0}, {mode::HiddenLine, 158}, {mode::DivideAtCross, 158},
        {mode::Property, 159},     {mode::Text, 176},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(CMainFrame::ContextMenuFor(k.code), k.menu) << k.code;
}

TEST_F(Menus, CrossCursorFollowsTheOption)
{
    auto frame = makeFrame();
    QWidget* viewport = frame->MdiArea()->viewport();
    // The event is sent straight to the viewport, so the result does not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(viewport, &enter);
    // Qt sets this attribute when a widget is given a cursor of its own, so false means that the
    // viewport still inherits one.
    EXPECT_FALSE(viewport->testAttribute(Qt::WA_SetCursor));

    // The bit with value 2 in word 11 switches the cross on; |= leaves the other options in the
    // word alone. The cursor is checked after another Enter event, not straight after the change.
    frame->Settings().OptionWords[11] |= 2;
    QApplication::sendEvent(viewport, &enter);
    EXPECT_EQ(viewport->cursor().shape(), Qt::CrossCursor);
}

} // namespace
