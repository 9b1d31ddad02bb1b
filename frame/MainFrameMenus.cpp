/*
 * Builds the menu bar and the drawing area's popup menus from static tables, and keeps their
 * entries current while the program runs. A recursive walk turns each table into Qt menus; a
 * command entry becomes an action that carries its command id, and choosing it sends that id
 * through the frame. No states are set while building: each menu refreshes its own entries from
 * the command router just before it opens. The recent-file list is also rebuilt at that moment, in
 * front of a hidden marker action that the walk left in the file menu. The marker and the list of
 * recent actions are the state shared between building and showing, so the menus must be built
 * before the list can be filled.
 */
#include "frame/MainFrame.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <utility>
#include <vector>

#include "core/CommandIds.h"
#include "frame/qelcadApp.h"

namespace {
namespace framemenus {

// One menu entry: a command, a separator (id 0), a submenu (id Popup) or
// the place of the recent-file list (id Recent).
struct MenuItem {
    // Needed for Sep: the constructor below takes at least an id and a text, and declaring it
    // suppresses the implicit default one.
    MenuItem() = default;
    // Lets the tables write a command as a plain pair such as {id, "text"}; the submenu list then
    // defaults to empty.
    MenuItem(int i, const char* t, std::vector<MenuItem> sub = {}) : id(i), text(t), items(std::move(sub)) {}

    // Picks the branch taken in CreateMenus: 0, Popup and Recent have their own, and whatever else
    // is sent as a command id.
    int id = 0;
    // Points at a string literal, so nothing is owned or freed. The bytes are read as UTF-8 when
    // the menu is built, so this source must be compiled with UTF-8 literals.
    const char* text = nullptr;
    // Read for submenus and for the top entries of the menu bar; in a command entry it stays
    // empty. A vector of the type still being defined is allowed since C++17.
    std::vector<MenuItem> items;
};

// Popup and Recent must differ from each other, from 0 and from the command ids in use, because
// the walk tests for them first and would never send a command with the same number.
constexpr int Popup = -1;
// Meant for a single entry in the tables: the frame keeps one marker, so a second such entry would
// move the list's position to the later menu.
constexpr int Recent = -2;

// Default-built, so its id is 0 and its text null. The tables copy it wherever a dividing line is
// wanted.
const MenuItem Sep{};

// Builds a submenu entry from a title and its entries. Calls nest, so the indentation of the
// tables mirrors the menu tree; the top entries of the menu bar are made the same way.
MenuItem sub(const char* text, std::vector<MenuItem> items)
{
    // The list is taken by value and moved on, so a nested table isn't copied again at this step.
    return {Popup, text, std::move(items)};
}

// Entries appear on screen in table order. Adding a command here gives it an entry and a state
// refresh, but its handler has to be registered with the command router separately.
const std::vector<MenuItem>& mainMenu()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. A braced vector copies its elements, nested lists included, which makes one build
    // worth keeping.
    static const std::vector<MenuItem> menu = {
        sub("ファイル(&F)",
            {
                {cmd::FileNew, "新規作成(&N)"},
                {cmd::FileOpen, "開く..."},
                {cmd::FileCombine, "結合"},
                {cmd::FileSave, "上書き保存"},
                {cmd::FileSaveAs, "名前を付けて保存(&A)..."},
                Sep,
                {cmd::NcSystemExport, "NCシステムデータエクスポート"},
                {cmd::NcSystemImport, "NCシステムデータインポート"},
                Sep,
                {cmd::FilePrint, "印刷..."},
                {cmd::PrintPosition, "印刷ポジション"},
                {cmd::FilePrintSetup, "プリンタの設定(&R)..."},
                Sep,
                {Recent, "最近使ったファイル"},
            }),
        sub("表示(&V)",
            {
                {cmd::ViewAll, "全体表示"},
                {cmd::ScreenCentre, "画面中央原点"},
                {cmd::ClassOrigin, "クラス　原点設定"},
                {cmd::PreviousScreen, "前画面戻り"},
                {cmd::Redraw, "REDOW"},
                {cmd::Redraw3D, "再描画３D"},
                Sep,
                {cmd::ZoomWindowMode, "マウス　右ボタンを使用　　左→右で拡大　　右→左で縮小"},
                {cmd::PanMode, "マウス　右ボタンを使用　　"},
                Sep,
                {cmd::ViewAllAlias, "全体描画"},
                {cmd::PanAlias, "移動"},
                {cmd::RedrawAlias, "再描画"},
                {cmd::ZoomWindowAlias, "拡大縮小"},
                {cmd::PreviousScreenAlias, "前画面"},
                Sep,
                {cmd::Mask, "参照中の図形をマスクする　"},
                {cmd::Unmask, "マスク解除"},
                {cmd::MaskSwap, "マスクされた図形の描画　"},
                Sep,
                {cmd::MarkerDisplay, "ﾏｰｶｰ"},
                {cmd::GridSettings, "グリッド設定"},
                Sep,
                {cmd::ToggleToolBar, "ツール バー(&T)"},
                {cmd::ToggleStatusBar, "ステータス バー(&S)"},
                {cmd::ToggleTextBar, "テキストバー"},
                {cmd::ToggleDrawBars, "作図"},
            }),
        sub("図形",
            {
                {cmd::DrawLine, "線作成"},
                {cmd::DrawCircle, "円/円弧作成"},
                {cmd::DrawRectangle, "作図　四角"},
                {cmd::NormalArc, "法泉円弧"},
                {cmd::ContinuousLine, "連続ライン"},
                {cmd::ContinuousLineStart, "開始点"},
                Sep,
                sub("作図",
                    {
                        {cmd::Extend, "Extend"},
                        {cmd::Divide, "Divide"},
                        {cmd::Offset, "Offset"},
                        {cmd::MoveOffset, "移動補正"},
                        {cmd::CornerR, "Corner R"},
                        {cmd::Edge, "Edge"},
                        {cmd::Trim1, "Trim 1"},
                        {cmd::Trim2, "Trim 2"},
                        {cmd::CrossLine, "CrossLine"},
                        Sep,
                        {cmd::CutAtCross, "切り取り"},
                        {cmd::HiddenLine, "隠れ線"},
                        {cmd::DivideAtCross, "分割"},
                    }),
                sub("寸法",
                    {
                        {cmd::DimensionMode, "寸法線作成"},
                        Sep,
                        {cmd::HorizontalVerticalDimension, "水平垂直"},
                        {cmd::AlignedDimension, "平行寸法"},
                        {cmd::BaselineDimension, "並列寸法"},
                        {cmd::CumulativeDimension, "累進寸法"},
                        {cmd::DiameterDimension, "直径寸法"},
                        {cmd::RadiusDimension, "半径寸法"},
                        {cmd::AngleDimension, "角度寸法"},
                        {cmd::RelativeCoordinateDimension, "相対座標"},
                        {cmd::CumulativeAlign, "累進整列"},
                        Sep,
                        {cmd::DimensionAssist, "補助設定"},
                        {cmd::AppendTolerance, "公差文字追加"},
                        Sep,
                        {cmd::SymbolArrow, "矢印"},
                        {cmd::SymbolBalloon, "バルーン"},
                        {cmd::SymbolTriangle, "三角"},
                        {cmd::SymbolRevisionTriangle, "改定三角"},
                    }),
                sub("文字",
                    {
                        {cmd::EnterTextMode, "文字作成"},
                        {cmd::TextDraw, "文字作図"},
                        {cmd::TextChange, "文字変更"},
                        {cmd::TextSizeChange, "サイズ変更"},
                        {cmd::TextColourChange, "文字色変更"},
                        {cmd::TextAngleChange, "文字角度変更"},
                        {cmd::TextBulkSizeChange, "文字サイズ変更一括"},
                        {cmd::VerticalWriting, "縦書き"},
                    }),
                Sep,
                {cmd::ChangeAttribute, "属性変更"},
                {cmd::GetAttribute, "属性取得"},
                {cmd::ChangeHeight, "高さ変更"},
                {cmd::SplineToLine, "SpLineToLine"},
                {cmd::ReferenceLayerLimit, "参照レイヤ限定"},
                sub("補助機能",
                    {
                        {cmd::LockSelection, "編修禁止"},
                        {cmd::UnlockSelection, "解除"},
                        {cmd::GroupSelection, "グループ化"},
                        {cmd::UngroupSelection, "グループ解除"},
                        Sep,
                        {cmd::CompensateLeft, "工具を左補正する"},
                        {cmd::CompensateRight, "工具を右補正する"},
                        {cmd::CompensateRelease, "補正を解除する"},
                    }),
                sub("ライン補正",
                    {
                        {cmd::LineCompensation, "実行"},
                        {cmd::ConnectFigures, "図形接続"},
                        {cmd::OffsetBothSides, "両方向にオフセットする"},
                        {cmd::OffsetOptions, "補正オプション"},
                        {cmd::OptimizeFigures, "最適化"},
                    }),
                Sep,
                {cmd::BendDevelop, "展開"},
                {cmd::Property, "プロパティ"},
                {cmd::FigureCount, "図形数"},
                {cmd::SelectionPerimeter, "選択図形周長"},
                {cmd::OpenLayoutDialog, "最小最大サイズ"},
                Sep,
                {cmd::AttributeRed, "属性色　赤　"},
                {cmd::AttributePurple, "属性色　紫　"},
                {cmd::AttributeYellow, "属性色　黄　"},
                {cmd::AttributeBlue, "属性色　青　"},
                {cmd::AttributeGreen, "属性色　緑　"},
                {cmd::AttributeYellowGreen, "属性色　黄緑"},
                {cmd::AttributeGrey, "属性色　灰　"},
                {cmd::AttributeWhite, "属性色　白　"},
                {cmd::AttributeColour256, "属性色　256色"},
            }),
        sub("図形選択",
            {
                {cmd::SelectByAttribute, "属性で図形選択　何れかの図形を参照してください　"},
                {cmd::SelectByWindow, "矩形で図形選択　　"},
                {cmd::SelectByLine, "ラインで図形選択　何れかの図形を参照してください　"},
                {cmd::Deselect, "選択解除"},
                Sep,
                {cmd::DeleteSelected, "選択図形削除"},
                {cmd::DeleteAll, "全て削除"},
                {cmd::UndoDelete, "直前復活"},
                Sep,
                {cmd::FilterLine, "線"},
                {cmd::FilterArc, "円弧"},
                {cmd::FilterCircle, "円"},
                {cmd::FilterSpline, "スプライン"},
                {cmd::FilterArrow, "寸法線"},
                {cmd::FilterText, "文字"},
                {cmd::SelectAgain, "再選択は解除する"},
                Sep,
                {cmd::OpenMoveDialog, "図形移動"},
                sub("移動",
                    {
                        {cmd::MoveSelection, "移動"},
                        {cmd::RotateSelection, "回転"},
                        {cmd::MirrorSelection, "ミラー反転"},
                        {cmd::ScaleSelection, "拡大縮小"},
                    }),
            }),
        sub("マルチ　タッチ",
            {
                {cmd::TouchMove, "ハンド タッチ移動"},
                Sep,
                {cmd::MultiTouchArea, "領域選択"},
                {cmd::MultiTouchSeveral, "複数選択"},
                {cmd::MultiTouchReleaseOnReset, "再設定は解除する"},
                {cmd::MultiTouchClear, "選択解除"},
                {cmd::MultiTouchExecute, "実行"},
            }),
        sub("ツール",
            {
                sub("NC輪郭",
                    {
                        {cmd::ContourNcDialog, "作成"},
                        {cmd::ContourScheduleDialog, "スケジュール処理"},
                        {cmd::NcOrigin, "NC原点設定"},
                        Sep,
                        {cmd::PathOrder, "指定並べ替え"},
                        {cmd::StartPointChange, "開始点変更"},
                        {cmd::LineReverse, "ライン反転"},
                        {cmd::HeightSort, "高さ並べ替え"},
                        {cmd::DirectionDisplay, "進行方向表示"},
                        Sep,
                        {cmd::ToolCentreOutput, "工具中心で作成する"},
                        {cmd::ConnectionDisplay, "接続状態判定表示"},
                        {cmd::ToolDisplay, "工具表示"},
                        sub("工具リスト",
                            {
                                {cmd::ShowContourToolList, "表示"},
                                {cmd::DeleteContourToolList, "削除"},
                            }),
                    }),
                sub("ハッチング",
                    {
                        {cmd::StartHatching, "作成"},
                        {cmd::HatchOption, "Option"},
                        {cmd::CreateArea, "領域作成"},
                    }),
                sub("NCデータ描画",
                    {
                        {cmd::SelectNcPlotFile, "ファイル選択"},
                        {cmd::PlotNcFile, "実行"},
                        Sep,
                        {cmd::NcViewIso, "View ISO"},
                        {cmd::NcViewX, "View X"},
                        {cmd::NcViewY, "View Y"},
                        {cmd::NcViewZ, "View Z"},
                        Sep,
                        {cmd::NcColour1, "Color 1"},
                        {cmd::NcColour2, "Color 2"},
                        {cmd::NcColour3, "Color 3"},
                    }),
                {cmd::ShapeUp, "点郡変換"},
                Sep,
                {cmd::SystemSave, "システム保存"},
                {cmd::Options, "オプション"},
            }),
        sub("クラス",
            {
                {cmd::ClassCreateMenu, "作成"},
                {cmd::NcDataConvert, "ＮＣデータ変換"},
                Sep,
                {cmd::AppendMode, "追加モード"},
                {cmd::KeyInput, "キー入力"},
                {cmd::GetElementMode, "要素取得"},
                {cmd::GetClassNumberMode, "クラス番号取得"},
                {cmd::GetHeightMode, "高さ取得"},
                {cmd::HeightWithPick, "高さ同時取得"},
                {cmd::ClassDisplayCurrent, "クラス別表示"},
                {cmd::NewClassNumber, "新規クラス番号追加"},
                {cmd::ClassSearchMode, "検索表示"},
                {cmd::SameCircleMode, "同一円検索"},
                {cmd::ChangeHeightMode, "高さ変更"},
                {cmd::MoveBetweenClassesMode, "クラス間移動"},
                Sep,
                {cmd::RelativeOrigin, "相対座標原点設定"},
                {cmd::AreaDelete, "領域削除"},
                {cmd::DeleteClassNumber, "クラス番号削除"},
                {cmd::ShowClassToolList, "工具リスト表示"},
                Sep,
                sub("データ変換",
                    {
                        sub("設定ファイル",
                            {
                                sub("インポート",
                                    {
                                        {cmd::ImportToolFile, "工具ファイル"},
                                        {cmd::ImportMachineFile, "マシンファイル"},
                                    }),
                                sub("エクスポート",
                                    {
                                        {cmd::ExportToolFile, "工具ファイル"},
                                        {cmd::ExportToolFileNoLevel, "工具レベルを使用しない工具ファイル"},
                                        {cmd::ExportMachineFile, "マシンファイル"},
                                    }),
                                sub("表示",
                                    {
                                        {cmd::ShowToolFile, "工具ファイル"},
                                        {cmd::ShowMachineFile, "マシンファイル"},
                                        Sep,
                                        {cmd::ShowMenuDrill, "Drill"},
                                        {cmd::ShowMenuCarbideDrill, "SDrill"},
                                        {cmd::ShowMenuReamer, "Reamer"},
                                        {cmd::ShowMenuTap, "Tapp"},
                                        {cmd::ShowMenuMill, "EndMill"},
                                        {cmd::ShowMenuBolt, "Bolt"},
                                        {cmd::ShowMenuCircleInside, "２Mill"},
                                        {cmd::ShowMenuCentre, "Center"},
                                        {cmd::ShowMenuClassNames, "Class"},
                                        {cmd::ShowMenuClassList, "Menu"},
                                        {cmd::ShowMenuVertical, "Vertical"},
                                        {cmd::ShowMenuUSlot, "UMill"},
                                        {cmd::ShowMenuPunchStopper, "SpStop"},
                                        {cmd::ShowMenuLongHole, "PiasArc"},
                                        {cmd::ShowMenuVSlot, "VMill"},
                                        {cmd::ShowMenuPocket, "Poket"},
                                        {cmd::ShowMenuKeySlot, "Key"},
                                        {cmd::ShowMenuEdge, "Edge"},
                                        {cmd::ShowMenuHeelGuide, "HillGP"},
                                        {cmd::ShowMenuAttribute, "Attri"},
                                        {cmd::ShowMenuGuidePost, "GaidPost"},
                                    }),
                                {cmd::ToolEdit, "ToolEdit"},
                            }),
                    }),
            }),
        sub("ヘルプ",
            {
                {cmd::Help, "ヘルプ"},
                {cmd::Tutorial, "チュートリアル"},
                Sep,
                {cmd::MakerWebPage, "Help"},
                {cmd::MakerMail, "Mail"},
                Sep,
                {cmd::SetupOption, "SetUp Option"},
                {cmd::SystemValueDump, "システム変数出力"},
                Sep,
                {cmd::AppAbout, "バージョン情報 qelcad(&A)..."},
            }),
    };
    return menu;
}

// The popup menus of the drawing area, by resource id.
const std::vector<std::pair<int, std::vector<MenuItem>>>& popupMenus()
{
    // The number is used twice: as the key in m_PopupMenus and in the object name, so 157 gives
    // "menu157". A command may stand in several menus, as NormalArc does in the menu bar and in
    // 157; each place gets an action of its own, refreshed when its own menu opens.
    static const std::vector<std::pair<int, std::vector<MenuItem>>> menus = {
        {156,
         {
             {cmd::HorizontalVerticalDimension, "水平垂直"},
             {cmd::AlignedDimension, "平行寸法"},
             {cmd::BaselineDimension, "並列寸法"},
             {cmd::CumulativeDimension, "累進寸法"},
             {cmd::DiameterDimension, "直径寸法"},
             {cmd::RadiusDimension, "半径寸法"},
             {cmd::AngleDimension, "角度寸法"},
             {cmd::RelativeCoordinateDimension, "相対座標"},
             {cmd::DimensionAssist, "補助設定"},
             {cmd::AppendTolerance, "公差文字追加"},
             {cmd::CumulativeAlign, "累進整列"},
             Sep,
             {cmd::SymbolArrow, "矢印"},
             {cmd::SymbolBalloon, "バルーン"},
             {cmd::SymbolTriangle, "三角"},
             {cmd::SymbolRevisionTriangle, "改定三角"},
             Sep,
             {cmd::DimensionPopupLine, "線作図"},
             {cmd::DimensionPopupCircle, "円/円弧作図"},
             {cmd::DimensionPopupDelete, "削除"},
         }},
        {157,
         {
             {cmd::DrawPopupLine, "線作図"},
             {cmd::DrawPopupCircle, "円/円弧作図"},
             {cmd::NormalArc, "法泉円弧"},
             sub("矩形",
                 {
                     {cmd::RectanglePin, "ピン"},
                     {cmd::RectangleArcCentre, "円弧中央"},
                     {cmd::RectangleArcLong, "円弧長手"},
                     {cmd::RectangleOblong, "長円"},
                 }),
             {cmd::DrawPopupContinuousLine, "連続線"},
             {cmd::DrawPopupContinuousLineStart, "作図開始点変更"},
             {cmd::DrawPopupDimension, "寸法線"},
             Sep,
             {cmd::DrawPopupExtend, "延長縮小"},
             {cmd::DrawPopupDivide, "分割"},
             {cmd::DrawPopupOffset, "補正"},
             {cmd::MoveOffset, "移動補正"},
             {cmd::DrawPopupCornerR, "コーナーR"},
             {cmd::DrawPopupEdge, "面取り"},
             {cmd::DrawPopupTrim1, "トリム１"},
             {cmd::DrawPopupTrim2, "トリム２"},
             {cmd::DrawPopupCrossLine, "円/円弧十時線"},
             Sep,
             {cmd::DrawPopupCutAtCross, "切り取り"},
             {cmd::DrawPopupDivideAtCross, "分割"},
             {cmd::DrawPopupHiddenLine, "分割属性変更"},
             Sep,
             {cmd::MultiTouchArea, "領域選択"},
             {cmd::MultiTouchSeveral, "複数選択"},
             {cmd::MultiTouchReleaseOnReset, "再設定は解除する"},
             {cmd::MultiTouchClear, "選択解除"},
             {cmd::MultiTouchExecute, "実行"},
             Sep,
             {cmd::DrawPopupProperty, "プロパティ"},
             {cmd::DrawPopupDelete, "削除"},
         }},
        {158,
         {
             {cmd::CrossPopupCutAtCross, "Cut　ed"},
             {cmd::CrossPopupDivideAtCross, "Divid　ed"},
             {cmd::CrossPopupHiddenLine, "Attrib　ed"},
             Sep,
             {cmd::CrossPopupLine, "Line"},
             {cmd::CrossPopupCircle, "Arc"},
         }},
        {159,
         {
             {cmd::MeasureLineAngle, "線-角度"},
             {cmd::MeasureCircleDiameter, "円-径"},
             {cmd::MeasureArcRadius, "弧-半径"},
             {cmd::MeasurePerimeter, "周長"},
             {cmd::MeasureFigureNumber, "図形番号"},
             {cmd::MeasureNone, "無し"},
         }},
        {176,
         {
             {cmd::TextDraw, "文字作図"},
             {cmd::TextChange, "文字変更"},
             {cmd::TextAngleChange, "文字角度変更"},
             {cmd::TextColourChange, "文字色変更"},
             {cmd::TextSizeChange, "サイズ変更"},
             {cmd::TextPopupBlank, ""},
             {cmd::TextBulkSizeChange, "文字サイズ変更一括"},
             {cmd::VerticalWriting, "縦書き"},
             Sep,
             {cmd::TextPopupLine, "線"},
             {cmd::TextPopupCircle, "円/円弧"},
         }},
    };
    return menus;
}

} // namespace framemenus
} // namespace

// Makes a command entry at the end of the given menu and returns it, so that FillRecentFileMenu
// can keep it and move it elsewhere. The text is UTF-8, and an "&" in it marks the shortcut
// letter.
QAction* CMainFrame::AddCommand(QMenu* menu, int id, const std::string& text)
{
    // The menu is made the parent here because adding an action to a menu doesn't pass ownership.
    // The action dies with that menu unless it gets another parent first.
    auto* action = new QAction(QString::fromStdString(text), menu);
    // UpdateMenuStates recognises a command by this value; an action without it is never
    // refreshed.
    action->setData(id);
    // Menu choices go through the frame, which reports the failures that
    // a handler leaves.
    connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    // Appends at the end, whatever is already there. An entry needed at another position has to be
    // moved afterwards.
    menu->addAction(action);
    return action;
}

// Builds the whole set of menus and is meant to run once: a second call would add the top menus to
// the bar again and point the marker and the popup table at the new copies.
void CMainFrame::CreateMenus()
{
    using framemenus::MenuItem;
    // Fills menu with items; the recent-file place becomes a marker.
    std::function<void(QMenu*, const std::vector<MenuItem>&)> fill;
    // Declared as a std::function beforehand so that the lambda can call itself for submenus. It
    // captures by reference and is used only inside this method; the slots connected within it run
    // later, so they copy the menu pointer instead.
    fill = [&](QMenu* menu, const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            // The special ids are tested before the general case, as otherwise -1 or -2 would be
            // sent as a command.
            if (item.id == framemenus::Popup) {
                QMenu* submenu = menu->addMenu(QString::fromUtf8(item.text));
                // The depth is free. The tool file import, for example, is reached by walking クラス,
                // データ変換, 設定ファイル and インポート, with one nested call for each level below the top.
                fill(submenu, item.items);
            } else if (item.id == framemenus::Recent) {
                // An invisible mark: the list goes before it.
                m_RecentMarker = menu->addSeparator();
                // Hidden, so no stray line shows beside the list, yet still a member of the menu
                // and thus usable as an insert position. The text of the Recent entry isn't read
                // here; FillRecentFileMenu has its own for the empty list.
                m_RecentMarker->setVisible(false);
                // Connected before the state refresh at the end of the walk. Qt calls slots in the
                // order of their connection, so the list is rebuilt first and the new entries are
                // then refreshed in the same opening. The other way round, UpdateMenuStates would
                // look at the old entries, which are about to be deleted.
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillRecentFileMenu(menu); });
            } else if (item.id == 0) {
                menu->addSeparator();
            } else {
                // The text becomes a std::string here, which must not be made from a null pointer.
                // Sep, whose text is null, has already been taken by the branch above.
                AddCommand(menu, item.id, item.text);
            }
        }
        // Made once for each menu, after its entries, and also for submenus, since each of those
        // passes through this lambda itself.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuStates(menu); });
    };

    // The top entries bypass the branches above: just their title and list are used, so a plain
    // command placed at this level would show up as an empty menu.
    for (const MenuItem& top : framemenus::mainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(top.text));
        fill(menu, top.items);
    }
    for (const auto& [id, items] : framemenus::popupMenus()) {
        // The frame is the parent and deletes the popups with itself. They aren't attached to the
        // menu bar; they are found again through m_PopupMenus.
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("menu%1").arg(id));
        fill(menu, items);
        m_PopupMenus[id] = menu;
    }
}

// Brings the entries of one menu in line with the router's present state. It doesn't go down into
// submenus, as each of them has its own connection and is refreshed when it opens.
void CMainFrame::UpdateMenuStates(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        // Skips submenu titles, separators (the hidden recent-file marker among them) and actions
        // without a command id. The last test leaves the greyed placeholder of an empty
        // recent-file list alone, so it stays disabled.
        if (!action->menu() && !action->isSeparator() && action->data().isValid())
            platform::updateCommandAction(m_Router, action);
    }
}

// Replaces the recent-file entries each time the file menu opens, so a list changed since the last
// opening is shown correctly. The old actions are deleted, the new ones are made in a temporary
// menu and then moved in front of the marker. CreateMenus must have set the marker before.
void CMainFrame::FillRecentFileMenu(QMenu* fileMenu)
{
    // Deleting a QAction also takes it out of the menus that hold it, so no separate removal is
    // needed.
    for (QAction* action : m_RecentActions)
        delete action;
    // Without this the deleted pointers would remain and be deleted a second time at the next
    // opening.
    m_RecentActions.clear();

    const CqelcadApp* app = theApp();
    // With no application object the list counts as empty and the placeholder below is shown. The
    // names are held in a local vector while the entries are made.
    const std::vector<std::string> files = app ? app->RecentFiles() : std::vector<std::string>{};
    // A staging place: AddCommand appends to the menu it is given, and with the file menu itself
    // the entries would land behind the marker. As a local object it is destroyed on return along
    // with whatever children it still has.
    QMenu holder;
    if (files.empty()) {
        // Not a command: the greyed place of the list.
        auto* placeholder = new QAction(QString::fromUtf8("最近使ったファイル"), &holder);
        // No command id is set on this action, so the refresh that follows in the same opening
        // doesn't touch it.
        placeholder->setEnabled(false);
        holder.addAction(placeholder);
        // Kept with the real entries, so that it is moved by the same loop below and deleted at
        // the next opening, when there may be files to list.
        m_RecentActions.push_back(placeholder);
    }
    // The position in the list is coded into the command id, counted from 0, while the label
    // counts from 1. For the second file i is 1: the label starts with "&2 " and the id is
    // FirstRecentFile + 1. Just the id is sent on a choice, so the order here must match the order
    // by which the command looks up its file.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string text = "&" + std::to_string(i + 1) + " " + files[i];
        m_RecentActions.push_back(AddCommand(&holder, cmd::FirstRecentFile + static_cast<int>(i), text));
    }
    for (QAction* action : m_RecentActions) {
        // Must happen before the method returns: an action still owned by the holder would be
        // deleted with it, leaving a dangling pointer in m_RecentActions.
        action->setParent(fileMenu);
        // Being a child of a menu and being listed in it are separate things in Qt, so changing
        // the parent alone would leave the action in the holder's list.
        holder.removeAction(action);
        // Inserting each entry directly before the same marker keeps the order: after the first
        // file the menu ends with 1, marker, and after the second with 1, 2, marker.
        fileMenu->insertAction(m_RecentMarker, action);
    }
}
