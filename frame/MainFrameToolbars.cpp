/*
 * Builds the frame's three toolbars and draws their icons, and the application icon, in code.
 * Tables of command ids and tips describe the bars; CreateToolBars walks each table, has
 * commandIcon paint a picture for the id and connects the button to SendCommand with that same id.
 * The id is thus the one link between table, picture and command. The created actions are also
 * collected in m_ToolbarActions, each carrying its id as data.
 */
#include "frame/MainFrame.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>

#include <vector>

#include "core/CommandIds.h"

namespace {
namespace toolbars {

// One button; id 0 is a separator.
struct Button {
    // Serves as the command sent on a click and as the key that picks the picture in drawButton.
    int id;
    // UTF-8 text that becomes the action's text. Separators leave it null, as they are skipped
    // before it is read.
    const char* tip;
};

// Entries appear on the bar in this order. An id added to a table also needs a case in drawButton,
// or its button gets an empty, transparent icon.
const std::vector<Button> FileButtons = {
    {cmd::FileNew, "新規作成"},
    {cmd::FileOpen, "開く"},
    {cmd::FileSave, "上書き保存"},
    {0, nullptr},
    {cmd::EditCut, "切り取り"},
    {cmd::EditCopy, "コピー"},
    {cmd::EditPaste, "貼り付け"},
    {0, nullptr},
    {cmd::FilePrint, "印刷"},
    {cmd::AppAbout, "バージョン情報"},
    {0, nullptr},
    {cmd::ClassOrigin, "クラス　原点設定"},
    {cmd::ScreenCentre, "画面中央原点"},
    {0, nullptr},
    {cmd::ViewAll, "全体表示"},
    {cmd::ZoomWindowMode, "部分拡大"},
    {cmd::PanMode, "画面移動　"},
    {cmd::Redraw, "REDOW"},
    {cmd::PreviousScreen, "前画面戻り"},
};

// The eight fixed colours have no case of their own in drawButton; its default branch paints them
// as filled squares.
const std::vector<Button> DrawButtons = {
    {cmd::AttributeRed, "RED"},
    {cmd::AttributePurple, "PURPLE"},
    {cmd::AttributeYellow, "YELLOW"},
    {cmd::AttributeBlue, "BLUE"},
    {cmd::AttributeGreen, "GREEN"},
    {cmd::AttributeYellowGreen, "BonBon"},
    {cmd::AttributeGrey, "GRAY"},
    {cmd::AttributeWhite, "WHITE"},
    {cmd::AttributeColour256, "Color256"},
    {0, nullptr},
    {cmd::SelectByAttribute, "属性選択"},
    {cmd::SelectByWindow, "範囲選択"},
    {cmd::SelectByLine, "ライン選択"},
    {cmd::Deselect, "選択解除"},
    {cmd::Mask, "参照中の図形をマスクする　"},
    {cmd::MaskSwap, "マスクされた図形の描画　"},
    {cmd::Unmask, "マスク解除"},
    {cmd::OpenMoveDialog, "図形移動"},
    {0, nullptr},
    {cmd::DrawLine, "線作図"},
    {cmd::DrawCircle, "円/円弧作図"},
    {cmd::DrawRectangle, "四角作図"},
    {cmd::EnterTextMode, "文字作成"},
    {cmd::DimensionMode, "寸法"},
    {cmd::DeleteSelectedOrLast, "入力直後の図形を削除する"},
    {0, nullptr},
    {cmd::ContourNcWithTools, "輪郭ＮＣデータ作成"},
    {cmd::WireCutNc, "CL WC"},
    {0, nullptr},
    {cmd::HeightSortButton, "高さ並替え"},
    {cmd::PathOrderButton, "マウス並替え"},
    {cmd::ConnectFiguresButton, "連結"},
    {cmd::StartZigzag, "ジグザグ作成"},
    {cmd::ToggleShapeUpDialog, "Shape Up"},
};

const std::vector<Button> ClassButtons = {
    {cmd::ClassCreate, "クラス作成"},
    {cmd::ClassDraw, "作図"},
    {0, nullptr},
    {cmd::ClassNcDialog, "クラスNC作成"},
    {cmd::UserOptions, "オプション"},
};

// The coordinates in drawButton are written for a 16 by 16 square and do not scale, so a change
// here alone would leave the pictures cropped or in one corner.
constexpr int IconSize = 16;

// Red sits in the low byte, the reverse of the usual RRGGBB order: 0x00FFFF gives red 255, green
// 255, blue 0, which is yellow.
QColor colourOf(unsigned bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The attribute colours of the colour buttons (0x00BBGGRR).
unsigned buttonColour(int id)
{
    // Indexed by the distance from AttributeRed, so the ids must run without gaps in the order
    // red, purple, yellow, blue, green, yellow-green, grey, white. The values repeat those that
    // the colour commands set in frame/MainFrameSwitchCommands.cpp; change both together, or a
    // button shows another colour than the one it selects.
    static const unsigned colours[] = {0x0000FF, 0xFF00FF, 0x00FFFF, 0xFF0000,
                                       0x006600, 0x00FF00, 0x444444, 0xFFFFFF};
    // The id must lie between AttributeRed and AttributeWhite; drawButton tests this before it
    // calls.
    return colours[id - cmd::AttributeRed];
}

// Leaves the painter's font and pen changed, so a case that goes on drawing sets its own pen, as
// SelectByAttribute does for its dashed frame.
void drawLetters(QPainter& p, const QString& text, const QColor& colour = Qt::black)
{
    QFont f = p.font();
    // Two letters have to share the 16 pixels of width, so they get the smaller size.
    f.setPixelSize(text.size() > 1 ? 8 : 13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRect(0, 0, IconSize, IconSize), Qt::AlignCenter, text);
}

void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    // The direction at unit length; the lower limit of 1.0 keeps an arrow of zero length from
    // dividing by zero.
    const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    const QPointF n(-d.y(), d.x());
    // The barbs run from the tip to points 3 back and 2 to either side. From (14, 8) to (2, 8), d
    // is (-1, 0) and the barbs end at (5, 6) and (5, 10).
    p.drawLine(to, to - 3 * d + 2 * n);
    p.drawLine(to, to - 3 * d - 2 * n);
}

// A small picture for each button, drawn here so the program carries no
// picture files.
void drawButton(QPainter& p, int id)
{
    // The painter arrives without a brush, so shapes stay hollow until a case sets one. Pen and
    // brush then last for the rest of that case, which makes the order of calls matter. Nothing is
    // reset at the end, because commandIcon uses a fresh painter for each icon.
    const QPen ink(Qt::black, 1);
    const QPen blue(QColor(0, 70, 200), 1.5);
    const QPen dashed(Qt::black, 1, Qt::DashLine);
    p.setPen(ink);
    switch (id) {
    case cmd::FileNew:  // new: a page
        p.drawPolygon(QPolygonF({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}));
        p.drawLine(10, 1, 10, 4);
        p.drawLine(10, 4, 13, 4);
        break;
    case cmd::FileOpen:  // open: a folder
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF({{1, 4}, {6, 4}, {7, 6}, {14, 6}, {14, 14}, {1, 14}}));
        break;
    case cmd::FileSave:  // save: a disk
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(2, 2, 12, 12);
        // The white parts must follow the blue body, which would otherwise cover them.
        p.setBrush(Qt::white);
        p.drawRect(5, 2, 6, 4);
        p.drawRect(4, 9, 8, 5);
        break;
    case cmd::EditCut:  // cut: scissors
        p.drawEllipse(QPointF(5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11, 12), 2.5, 2.5);
        p.drawLine(6, 10, 11, 2);
        p.drawLine(10, 10, 5, 2);
        break;
    case cmd::EditCopy:  // copy: two pages
        p.drawRect(2, 2, 8, 9);
        // The white fill hides the corner of the first page that lies under the second.
        p.setBrush(Qt::white);
        p.drawRect(6, 5, 8, 9);
        break;
    case cmd::EditPaste:  // paste: a board with a page
        p.setBrush(QColor(200, 150, 90));
        p.drawRect(2, 3, 10, 12);
        p.setBrush(Qt::white);
        p.drawRect(7, 7, 7, 8);
        p.drawRect(5, 1, 4, 3);
        break;
    case cmd::FilePrint:  // print: a printer
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
        break;
    case cmd::AppAbout:
        drawLetters(p, QStringLiteral("?"), QColor(0, 70, 200));
        break;
    case cmd::ClassOrigin:  // class origin: a target
        p.setPen(blue);
        p.drawEllipse(QPointF(8, 8), 4, 4);
        p.drawLine(8, 1, 8, 15);
        p.drawLine(1, 8, 15, 8);
        break;
    case cmd::ScreenCentre:  // screen-centre origin
        p.drawRect(1, 2, 14, 12);
        p.setPen(blue);
        p.drawLine(8, 5, 8, 11);
        p.drawLine(5, 8, 11, 8);
        break;
    case cmd::ViewAll:  // fit all
        p.drawRect(4, 4, 8, 8);
        arrow(p, {6, 6}, {1, 1});
        arrow(p, {10, 10}, {15, 15});
        break;
    case cmd::ZoomWindowMode:  // zoom window: a lens
        p.drawEllipse(QPointF(6, 6), 4.5, 4.5);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(9, 9, 14, 14);
        break;
    case cmd::PanMode:  // pan: four arrows
        arrow(p, {8, 8}, {8, 1});
        arrow(p, {8, 8}, {8, 15});
        arrow(p, {8, 8}, {1, 8});
        arrow(p, {8, 8}, {15, 8});
        break;
    case cmd::Redraw: {  // redraw: a turning arrow
        p.setPen(blue);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock:
        // this one starts at 30 degrees and spans 280, leaving a gap of 80 at the right for the
        // arrow head.
        p.drawArc(QRectF(2, 2, 12, 12), 30 * 16, 280 * 16);
        arrow(p, {13, 6}, {14, 2});
        break;
    }
    case cmd::PreviousScreen:  // previous view
        p.setPen(blue);
        arrow(p, {14, 8}, {2, 8});
        break;
    case cmd::AttributeColour256: {  // all colours
        // Red, green, blue and yellow in the byte order colourOf takes. The remainder of i picks
        // the column and the quotient the row, so i = 2 lands at (2, 8), lower left.
        const unsigned c[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
        for (int i = 0; i < 4; ++i)
            p.fillRect(2 + (i % 2) * 6, 2 + (i / 2) * 6, 6, 6, colourOf(c[i]));
        // Drawn last, since the fills would cover part of the frame.
        p.drawRect(2, 2, 12, 12);
        break;
    }
    case cmd::SelectByAttribute:
        drawLetters(p, QStringLiteral("A"));
        p.setPen(dashed);
        p.drawRect(1, 1, 13, 13);
        break;
    case cmd::SelectByWindow:  // window select
        p.setPen(dashed);
        p.drawRect(2, 3, 12, 10);
        break;
    case cmd::SelectByLine:  // select by line
        p.setPen(blue);
        p.drawLine(1, 13, 14, 3);
        p.setPen(dashed);
        p.drawLine(1, 3, 14, 13);
        break;
    case cmd::Deselect:  // deselect
        p.setPen(dashed);
        p.drawRect(2, 3, 12, 10);
        p.setPen(QPen(Qt::red, 1.5));
        p.drawLine(4, 5, 12, 11);
        p.drawLine(12, 5, 4, 11);
        break;
    case cmd::Mask:  // mask
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(2, 3, 12, 10);
        break;
    case cmd::MaskSwap:  // show the masked figures
        p.drawRect(2, 3, 12, 10);
        p.fillRect(3, 4, 5, 9, QColor(120, 120, 120));
        break;
    case cmd::Unmask:  // unmask
        p.drawRect(2, 3, 12, 10);
        break;
    case cmd::OpenMoveDialog:  // move figures
        p.setPen(blue);
        arrow(p, {2, 14}, {14, 2});
        break;
    case cmd::DrawLine:  // line
        p.setPen(blue);
        p.drawLine(2, 13, 14, 3);
        break;
    case cmd::DrawCircle:  // circle and arc
        p.setPen(blue);
        p.drawEllipse(QPointF(8, 8), 6, 6);
        break;
    case cmd::DrawRectangle:  // rectangle
        p.setPen(blue);
        p.drawRect(2, 4, 12, 8);
        break;
    case cmd::EnterTextMode:
        drawLetters(p, QStringLiteral("A"), QColor(0, 70, 200));
        break;
    case cmd::DimensionMode:  // dimension
        p.drawLine(1, 3, 1, 13);
        p.drawLine(15, 3, 15, 13);
        arrow(p, {8, 9}, {2, 9});
        arrow(p, {8, 9}, {14, 9});
        break;
    case cmd::DeleteSelectedOrLast:  // delete
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    case cmd::ContourNcWithTools:
        drawLetters(p, QStringLiteral("NC"), QColor(0, 120, 0));
        break;
    case cmd::WireCutNc:
        drawLetters(p, QStringLiteral("WC"), QColor(0, 120, 0));
        break;
    case cmd::HeightSortButton:
        drawLetters(p, QStringLiteral("Z"));
        break;
    case cmd::PathOrderButton:
        drawLetters(p, QStringLiteral("12"));
        break;
    case cmd::ConnectFiguresButton:  // connect
        p.setPen(blue);
        p.drawEllipse(QRectF(1, 5, 8, 6));
        p.drawEllipse(QRectF(7, 5, 8, 6));
        break;
    case cmd::StartZigzag:  // zigzag
        p.setPen(blue);
        p.drawPolyline(QPolygonF({{1, 13}, {4, 3}, {7, 13}, {10, 3}, {13, 13}, {15, 6}}));
        break;
    case cmd::ToggleShapeUpDialog: {  // shape-up: points become an arc
        p.setPen(blue);
        // Only the top of the ellipse is drawn, from 30 to 150 degrees, so that it arches over the
        // points at x = 3, 6, 9 and 12.
        p.drawArc(QRectF(2, 4, 12, 16), 30 * 16, 120 * 16);
        for (int x = 3; x <= 13; x += 3)
            p.drawPoint(x, 13);
        break;
    }
    case cmd::ClassCreate:  // class element: a hole
        p.setPen(QPen(QColor(200, 120, 0), 1.5));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.drawLine(8, 1, 8, 15);
        p.drawLine(1, 8, 15, 8);
        break;
    case cmd::ClassDraw:  // drawing: a pencil
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF({{2, 14}, {3, 10}, {11, 2}, {14, 5}, {6, 13}}));
        break;
    case cmd::ClassNcDialog:
        drawLetters(p, QStringLiteral("NC"), QColor(200, 120, 0));
        break;
    case cmd::UserOptions:
        drawLetters(p, QStringLiteral("op"));
        break;
    default:
        if (id >= cmd::AttributeRed && id <= cmd::AttributeWhite) {
            p.setBrush(colourOf(buttonColour(id)));
            p.drawRect(2, 2, 12, 12);
        }
        break;
    }
}

QIcon commandIcon(int id)
{
    QPixmap pixmap(IconSize, IconSize);
    // A new pixmap has undefined content and must be filled before painting; transparent lets the
    // toolbar's background show through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawButton(p, id);
    return QIcon(pixmap);
}

} // namespace toolbars
} // namespace

// Uses its own 32 by 32 coordinates and shares nothing with the toolbar pictures.
QIcon ApplicationIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 35, 5));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
    // A part outline and the tool path around it.
    p.setPen(QPen(QColor(0, 255, 0), 2));
    // Without this the rounded path below would be filled with the plate's colour and paint over
    // the square drawn before it.
    p.setBrush(Qt::NoBrush);
    p.drawRect(9, 9, 14, 14);
    p.setPen(QPen(QColor(255, 255, 55), 1.5, Qt::DashLine));
    p.drawRoundedRect(QRectF(5, 5, 22, 22), 4, 4);
    return QIcon(pixmap);
}

// Meant to run once per frame: another call would add a second set of bars and append their
// actions to m_ToolbarActions as well.
void CMainFrame::CreateToolBars()
{
    const auto make = [this](const char* name, const char* title, const std::vector<toolbars::Button>& buttons,
                             Qt::ToolBarArea area) {
        auto* bar = new QToolBar(QString::fromUtf8(title), this);
        // Qt's saveState and restoreState recognise a toolbar by its object name, so the names
        // must differ and stay the same between runs for a saved layout to fit.
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(toolbars::IconSize, toolbars::IconSize));
        for (const toolbars::Button& b : buttons) {
            // Separators add nothing to m_ToolbarActions, so positions there differ from those in
            // the table: EditCut is entry 4 of the file table but action 3 in the list, counting
            // from 0.
            if (b.id == 0) {
                bar->addSeparator();
                continue;
            }
            // The bar is the action's parent and deletes it along with itself.
            auto* action = new QAction(toolbars::commandIcon(b.id), QString::fromUtf8(b.tip), bar);
            // Lets code that walks m_ToolbarActions tell which command an action belongs to.
            action->setData(b.id);
            const int id = b.id;
            // The id is captured by value, because the lambda runs long after this loop has ended.
            connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
            bar->addAction(action);
            m_ToolbarActions.push_back(action);
        }
        addToolBar(area, bar);
        return bar;
    };
    m_FileToolBar = make("128", "ファイル", toolbars::FileButtons, Qt::TopToolBarArea);
    // Added to the top area after the file bar, so it follows that bar in the default layout.
    m_DrawToolBar = make("152", "作図", toolbars::DrawButtons, Qt::TopToolBarArea);
    m_ClassToolBar = make("154", "クラス", toolbars::ClassButtons, Qt::LeftToolBarArea);
}
