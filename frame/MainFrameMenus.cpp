#include "frame/MainFrame.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <utility>
#include <vector>

#include "frame/qelcadApp.h"

namespace {
namespace framemenus {

// One menu entry: a command, a separator (id 0), a submenu (id Popup) or
// the place of the recent-file list (id Recent).
struct MenuItem {
    MenuItem() = default;
    MenuItem(int i, const char* t, std::vector<MenuItem> sub = {}) : id(i), text(t), items(std::move(sub)) {}

    int id = 0;
    const char* text = nullptr;
    std::vector<MenuItem> items;
};

constexpr int Popup = -1;
constexpr int Recent = -2;
constexpr int FirstRecentFile = 57616;

const MenuItem Sep{};

MenuItem sub(const char* text, std::vector<MenuItem> items)
{
    return {Popup, text, std::move(items)};
}

const std::vector<MenuItem>& mainMenu()
{
    static const std::vector<MenuItem> menu = {
        sub("ファイル(&F)",
            {
                {57600, "新規作成(&N)"},
                {57601, "開く..."},
                {33222, "結合"},
                {57603, "上書き保存"},
                {33212, "名前を付けて保存(&A)..."},
                Sep,
                {33294, "NCシステムデータエクスポート"},
                {33295, "NCシステムデータインポート"},
                Sep,
                {57607, "印刷..."},
                {33261, "印刷ポジション"},
                {57606, "プリンタの設定(&R)..."},
                Sep,
                {Recent, "最近使ったファイル"},
            }),
        sub("表示(&V)",
            {
                {32773, "全体表示"},
                {32772, "画面中央原点"},
                {32771, "クラス　原点設定"},
                {32777, "前画面戻り"},
                {32776, "REDOW"},
                {32997, "再描画３D"},
                Sep,
                {32774, "マウス　右ボタンを使用　　左→右で拡大　　右→左で縮小"},
                {32775, "マウス　右ボタンを使用　　"},
                Sep,
                {32992, "全体描画"},
                {32995, "移動"},
                {32993, "再描画"},
                {32994, "拡大縮小"},
                {32996, "前画面"},
                Sep,
                {32791, "参照中の図形をマスクする　"},
                {32793, "マスク解除"},
                {32792, "マスクされた図形の描画　"},
                Sep,
                {33021, "ﾏｰｶｰ"},
                {33022, "グリッド設定"},
                Sep,
                {59392, "ツール バー(&T)"},
                {59393, "ステータス バー(&S)"},
                {32923, "テキストバー"},
                {32922, "作図"},
            }),
        sub("図形",
            {
                {32795, "線作成"},
                {32796, "円/円弧作成"},
                {32797, "作図　四角"},
                {33185, "法泉円弧"},
                {33090, "連続ライン"},
                {33091, "開始点"},
                Sep,
                sub("作図",
                    {
                        {33094, "Extend"},
                        {33095, "Divide"},
                        {33098, "Offset"},
                        {33174, "移動補正"},
                        {33092, "Corner R"},
                        {33093, "Edge"},
                        {33096, "Trim 1"},
                        {33097, "Trim 2"},
                        {33099, "CrossLine"},
                        Sep,
                        {33100, "切り取り"},
                        {33101, "隠れ線"},
                        {33102, "分割"},
                    }),
                sub("寸法",
                    {
                        {32799, "寸法線作成"},
                        Sep,
                        {33119, "水平垂直"},
                        {33120, "平行寸法"},
                        {33121, "並列寸法"},
                        {33122, "累進寸法"},
                        {33123, "直径寸法"},
                        {33124, "半径寸法"},
                        {33126, "角度寸法"},
                        {33127, "相対座標"},
                        {33130, "累進整列"},
                        Sep,
                        {33129, "補助設定"},
                        {33266, "公差文字追加"},
                        Sep,
                        {33131, "矢印"},
                        {33132, "バルーン"},
                        {33133, "三角"},
                        {33134, "改定三角"},
                    }),
                sub("文字",
                    {
                        {32798, "文字作成"},
                        {33237, "文字作図"},
                        {33239, "文字変更"},
                        {33240, "サイズ変更"},
                        {33256, "文字色変更"},
                        {33251, "文字角度変更"},
                        {33244, "文字サイズ変更一括"},
                        {33263, "縦書き"},
                    }),
                Sep,
                {33018, "属性変更"},
                {33019, "属性取得"},
                {33020, "高さ変更"},
                {33028, "SpLineToLine"},
                {33017, "参照レイヤ限定"},
                sub("補助機能",
                    {
                        {33038, "編修禁止"},
                        {33039, "解除"},
                        {33040, "グループ化"},
                        {33041, "グループ解除"},
                        Sep,
                        {32980, "工具を左補正する"},
                        {32981, "工具を右補正する"},
                        {32982, "補正を解除する"},
                    }),
                sub("ライン補正",
                    {
                        {33048, "実行"},
                        {33047, "図形接続"},
                        {33229, "両方向にオフセットする"},
                        {33226, "補正オプション"},
                        {33046, "最適化"},
                    }),
                Sep,
                {33204, "展開"},
                {33259, "プロパティ"},
                {33025, "図形数"},
                {33026, "選択図形周長"},
                {33313, "最小最大サイズ"},
                Sep,
                {32778, "属性色　赤　"},
                {32779, "属性色　紫　"},
                {32780, "属性色　黄　"},
                {32781, "属性色　青　"},
                {32782, "属性色　緑　"},
                {32783, "属性色　黄緑"},
                {32784, "属性色　灰　"},
                {32785, "属性色　白　"},
                {32786, "属性色　256色"},
            }),
        sub("図形選択",
            {
                {32787, "属性で図形選択　何れかの図形を参照してください　"},
                {32788, "矩形で図形選択　　"},
                {32789, "ラインで図形選択　何れかの図形を参照してください　"},
                {32790, "選択解除"},
                Sep,
                {33023, "選択図形削除"},
                {33258, "全て削除"},
                {33024, "直前復活"},
                Sep,
                {33068, "線"},
                {33069, "円弧"},
                {33070, "円"},
                {33071, "スプライン"},
                {33072, "寸法線"},
                {33073, "文字"},
                {33076, "再選択は解除する"},
                Sep,
                {32794, "図形移動"},
                sub("移動",
                    {
                        {33055, "移動"},
                        {33056, "回転"},
                        {33057, "ミラー反転"},
                        {33058, "拡大縮小"},
                    }),
            }),
        sub("マルチ　タッチ",
            {
                {33297, "ハンド タッチ移動"},
                Sep,
                {33299, "領域選択"},
                {33305, "複数選択"},
                {33306, "再設定は解除する"},
                {33308, "選択解除"},
                {33307, "実行"},
            }),
        sub("ツール",
            {
                sub("NC輪郭",
                    {
                        {32965, "作成"},
                        {32967, "スケジュール処理"},
                        {32968, "NC原点設定"},
                        Sep,
                        {32971, "指定並べ替え"},
                        {32969, "開始点変更"},
                        {32970, "ライン反転"},
                        {32973, "高さ並べ替え"},
                        {32974, "進行方向表示"},
                        Sep,
                        {33223, "工具中心で作成する"},
                        {32975, "接続状態判定表示"},
                        {32976, "工具表示"},
                        sub("工具リスト",
                            {
                                {33287, "表示"},
                                {33289, "削除"},
                            }),
                    }),
                sub("ハッチング",
                    {
                        {32952, "作成"},
                        {32953, "Option"},
                        {33283, "領域作成"},
                    }),
                sub("NCデータ描画",
                    {
                        {32944, "ファイル選択"},
                        {32945, "実行"},
                        Sep,
                        {32946, "View ISO"},
                        {32947, "View X"},
                        {32948, "View Y"},
                        {32949, "View Z"},
                        Sep,
                        {33272, "Color 1"},
                        {33275, "Color 2"},
                        {33276, "Color 3"},
                    }),
                {32984, "点郡変換"},
                Sep,
                {32925, "システム保存"},
                {33027, "オプション"},
            }),
        sub("クラス",
            {
                {32833, "作成"},
                {32834, "ＮＣデータ変換"},
                Sep,
                {32835, "追加モード"},
                {32836, "キー入力"},
                {32837, "要素取得"},
                {32838, "クラス番号取得"},
                {32839, "高さ取得"},
                {32840, "高さ同時取得"},
                {32841, "クラス別表示"},
                {32842, "新規クラス番号追加"},
                {32843, "検索表示"},
                {32844, "同一円検索"},
                {32845, "高さ変更"},
                {32846, "クラス間移動"},
                Sep,
                {32849, "相対座標原点設定"},
                {32847, "領域削除"},
                {32848, "クラス番号削除"},
                {33230, "工具リスト表示"},
                Sep,
                sub("データ変換",
                    {
                        sub("設定ファイル",
                            {
                                sub("インポート",
                                    {
                                        {32864, "工具ファイル"},
                                        {32865, "マシンファイル"},
                                    }),
                                sub("エクスポート",
                                    {
                                        {32869, "工具ファイル"},
                                        {32870, "工具レベルを使用しない工具ファイル"},
                                        {32871, "マシンファイル"},
                                    }),
                                sub("表示",
                                    {
                                        {32895, "工具ファイル"},
                                        {32896, "マシンファイル"},
                                        Sep,
                                        {32897, "Drill"},
                                        {32898, "SDrill"},
                                        {32899, "Reamer"},
                                        {32900, "Tapp"},
                                        {32901, "EndMill"},
                                        {32902, "Bolt"},
                                        {32903, "２Mill"},
                                        {32904, "Center"},
                                        {32905, "Class"},
                                        {32906, "Menu"},
                                        {32907, "Vertical"},
                                        {32908, "UMill"},
                                        {32909, "SpStop"},
                                        {32910, "PiasArc"},
                                        {32911, "VMill"},
                                        {32912, "Poket"},
                                        {32913, "Key"},
                                        {32914, "Edge"},
                                        {32915, "HillGP"},
                                        {32916, "Attri"},
                                        {32917, "GaidPost"},
                                    }),
                                {32859, "ToolEdit"},
                            }),
                    }),
            }),
        sub("ヘルプ",
            {
                {33268, "ヘルプ"},
                {33270, "チュートリアル"},
                Sep,
                {32860, "Help"},
                {32861, "Mail"},
                Sep,
                {32929, "SetUp Option"},
                {33236, "システム変数出力"},
                Sep,
                {57664, "バージョン情報 qelcad(&A)..."},
            }),
    };
    return menu;
}

// The popup menus of the drawing area, by resource id.
const std::vector<std::pair<int, std::vector<MenuItem>>>& popupMenus()
{
    static const std::vector<std::pair<int, std::vector<MenuItem>>> menus = {
        {156,
         {
             {33119, "水平垂直"},
             {33120, "平行寸法"},
             {33121, "並列寸法"},
             {33122, "累進寸法"},
             {33123, "直径寸法"},
             {33124, "半径寸法"},
             {33126, "角度寸法"},
             {33127, "相対座標"},
             {33129, "補助設定"},
             {33266, "公差文字追加"},
             {33130, "累進整列"},
             Sep,
             {33131, "矢印"},
             {33132, "バルーン"},
             {33133, "三角"},
             {33134, "改定三角"},
             Sep,
             {33135, "線作図"},
             {33136, "円/円弧作図"},
             {33137, "削除"},
         }},
        {157,
         {
             {33157, "線作図"},
             {33158, "円/円弧作図"},
             {33185, "法泉円弧"},
             sub("矩形",
                 {
                     {33163, "ピン"},
                     {33164, "円弧中央"},
                     {33165, "円弧長手"},
                     {33166, "長円"},
                 }),
             {33167, "連続線"},
             {33168, "作図開始点変更"},
             {33169, "寸法線"},
             Sep,
             {33182, "延長縮小"},
             {33175, "分割"},
             {33173, "補正"},
             {33174, "移動補正"},
             {33170, "コーナーR"},
             {33183, "面取り"},
             {33171, "トリム１"},
             {33172, "トリム２"},
             {33184, "円/円弧十時線"},
             Sep,
             {33179, "切り取り"},
             {33180, "分割"},
             {33181, "分割属性変更"},
             Sep,
             {33299, "領域選択"},
             {33305, "複数選択"},
             {33306, "再設定は解除する"},
             {33308, "選択解除"},
             {33307, "実行"},
             Sep,
             {33186, "プロパティ"},
             {33187, "削除"},
         }},
        {158,
         {
             {33191, "Cut　ed"},
             {33192, "Divid　ed"},
             {33193, "Attrib　ed"},
             Sep,
             {33233, "Line"},
             {33234, "Arc"},
         }},
        {159,
         {
             {1154, "線-角度"},
             {33203, "円-径"},
             {33202, "弧-半径"},
             {33201, "周長"},
             {33285, "図形番号"},
             {33200, "無し"},
         }},
        {176,
         {
             {33237, "文字作図"},
             {33239, "文字変更"},
             {33251, "文字角度変更"},
             {33256, "文字色変更"},
             {33240, "サイズ変更"},
             {33242, ""},
             {33244, "文字サイズ変更一括"},
             {33263, "縦書き"},
             Sep,
             {33247, "線"},
             {33248, "円/円弧"},
         }},
    };
    return menus;
}

} // namespace framemenus
} // namespace

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const std::string& text)
{
    auto* action = new QAction(QString::fromStdString(text), menu);
    action->setData(id);
    // Menu choices go through the frame, which reports the failures that
    // a handler leaves.
    connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    menu->addAction(action);
    return action;
}

void CMainFrame::CreateMenus()
{
    using framemenus::MenuItem;
    // Fills menu with items; the recent-file place becomes a marker.
    std::function<void(QMenu*, const std::vector<MenuItem>&)> fill;
    fill = [&](QMenu* menu, const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            if (item.id == framemenus::Popup) {
                QMenu* submenu = menu->addMenu(QString::fromUtf8(item.text));
                fill(submenu, item.items);
            } else if (item.id == framemenus::Recent) {
                // An invisible mark: the list goes before it.
                m_RecentMarker = menu->addSeparator();
                m_RecentMarker->setVisible(false);
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillRecentFileMenu(menu); });
            } else if (item.id == 0) {
                menu->addSeparator();
            } else {
                AddCommand(menu, item.id, item.text);
            }
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuStates(menu); });
    };

    for (const MenuItem& top : framemenus::mainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(top.text));
        fill(menu, top.items);
    }
    for (const auto& [id, items] : framemenus::popupMenus()) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("menu%1").arg(id));
        fill(menu, items);
        m_PopupMenus[id] = menu;
    }
}

void CMainFrame::UpdateMenuStates(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (!action->menu() && !action->isSeparator() && action->data().isValid())
            platform::updateCommandAction(m_Router, action);
    }
}

void CMainFrame::FillRecentFileMenu(QMenu* fileMenu)
{
    for (QAction* action : m_RecentActions)
        delete action;
    m_RecentActions.clear();

    const CqelcadApp* app = theApp();
    const std::vector<std::string> files = app ? app->RecentFiles() : std::vector<std::string>{};
    QMenu holder;
    if (files.empty()) {
        // Not a command: the greyed place of the list.
        auto* placeholder = new QAction(QString::fromUtf8("最近使ったファイル"), &holder);
        placeholder->setEnabled(false);
        holder.addAction(placeholder);
        m_RecentActions.push_back(placeholder);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string text = "&" + std::to_string(i + 1) + " " + files[i];
        m_RecentActions.push_back(AddCommand(&holder, framemenus::FirstRecentFile + static_cast<int>(i), text));
    }
    for (QAction* action : m_RecentActions) {
        action->setParent(fileMenu);
        holder.removeAction(action);
        fileMenu->insertAction(m_RecentMarker, action);
    }
}
