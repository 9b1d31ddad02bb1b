/*
 * Finds the rectangle, turned by a given angle, that encloses the selected figures, and lets the
 * user try several angles for the smallest area. CLayoutBox keeps four support sides, numbered
 * from 1; Compute offers them the extreme points of the figures, intersects neighbouring sides
 * into corners and can append the sides to the figure table. CLayout runs the tries: for each
 * angle it fills the layout settings, sends the command served by OnMinBoundingBox and reads size
 * and area back from the settings. The command must therefore have finished when SendBoxCommand
 * returns.
 */
#include "edit/MinimumBlank.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "core/CommandIds.h"
#include "core/DxfPropPage.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace layout {

constexpr double DegToRad = 3.14159265358979323846 / 180.0;
constexpr double OfferTolerance = 0.001;
constexpr double SweepSlack = 1e-5;
constexpr double MinPitch = 1.0;
constexpr double MaxPitch = 45.0;
constexpr int MinCount = 1;
constexpr int MaxCount = 30;
constexpr double NoArea = 10000000.0;
constexpr std::size_t TextWidth = 30;

// Direction d_k of side k: the side collects the extreme point that way.
double sideDirection(double angle, int k)
{
    return angle + 90.0 * (k - 1);
}

// Whether direction d lies within the counter-clockwise sweep sa..ea.
// A sweep of a full turn (0..360, 30..390) holds every direction; folded
// into one turn it would look empty.
bool withinSweep(double d, double sa, double ea)
{
    if (ea - sa >= 360.0 - SweepSlack)
        return true;
    auto norm = [](double a) {
        a = std::fmod(a, 360.0);
        return a < 0.0 ? a + 360.0 : a;
    };
    // Everything is counted from the start angle: for 350 to 20 degrees the sweep is 20 - 350 +
    // 360 = 30, and a direction of 10 lies 20 into it, so it is inside.
    const double s = norm(sa);
    double sweep = norm(ea) - s;
    if (sweep < 0.0)
        sweep += 360.0;
    double off = norm(d) - s;
    if (off < -SweepSlack)
        off += 360.0;
    return off >= -SweepSlack && off <= sweep + SweepSlack;
}

} // namespace layout
} // namespace

CLayoutBox::CLayoutBox(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                       int* masked, int count, int capacity, double angle, double gap, int flags)
    : m_DC(dc), m_Figures(figures), m_Displayed(displayed), m_Selected(selected), m_Masked(masked),
      m_Count(count), m_Capacity(capacity), m_Angle(angle), m_Gap(gap), m_Flags(flags)
{
}

// Figures are numbered from 1 in all these arrays. Compute asks this in both passes, so the
// starting centre and the extents come from the same figures.
bool CLayoutBox::TakesPart(int i) const
{
    return m_Selected[i] != 0 && m_Masked[i] == 0 && gs_GeoEditOnlyLineChk(&m_Figures[i], 3);
}

void CLayoutBox::Offer(int k, double x, double y)
{
    ZUKEI& side = m_Sides[k];
    const double d = layout::sideDirection(m_Angle, k) * layout::DegToRad;
    // How far out the point lies beyond the anchor in the side's direction.
    const double out = (x - side.sx) * std::cos(d) + (y - side.sy) * std::sin(d);
    // A point level with the anchor or further out gives 0 and is taken. One inside by 0.0004
    // gives 0.0008 and is taken too; one inside by 0.001 gives 0.002 and is refused.
    const double moved = out >= 0.0 ? 0.0 : 2.0 * -out;
    if (moved < layout::OfferTolerance) {
        side.sx = x;
        side.sy = y;
    }
}

void CLayoutBox::OfferAll(double x, double y)
{
    for (int k = 1; k <= 4; ++k)
        Offer(k, x, y);
}

void CLayoutBox::OfferFigure(const ZUKEI& figure)
{
    using layout::sideDirection;
    // A copy, because the reversal below must not reach the figure table.
    ZUKEI z = figure;
    if (z.type == FigureKind::Line) {
        double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
        gs_getGeoEdgePoint2(z, &sx, &sy, &ex, &ey);
        OfferAll(sx, sy);
        OfferAll(ex, ey);
        return;
    }
    if (z.r < 0.0)
        gs_DirectReverse(&z);
    const double r = std::fabs(z.r);
    if (z.type == FigureKind::Arc) {
        // The arc's extreme in direction d counts only if the arc passes through it; otherwise an
        // end is furthest, so both ends are offered below. For an arc from 0 to 90 degrees and box
        // angle 0, sides 1 and 2 find their extremes here, while sides 3 and 4 settle on the ends.
        for (int k = 1; k <= 4; ++k) {
            const double d = sideDirection(m_Angle, k);
            if (layout::withinSweep(d, z.sa, z.ea))
                Offer(k, z.sx + r * std::cos(d * layout::DegToRad),
                      z.sy + r * std::sin(d * layout::DegToRad));
        }
        double x = 0.0, y = 0.0;
        gs_getGeoEdgePoint(z, &x, &y, 1);
        OfferAll(x, y);
        gs_getGeoEdgePoint(z, &x, &y, 2);
        OfferAll(x, y);
        return;
    }
    // Whatever is neither line nor arc is treated as a full circle; of its four extremes each side
    // keeps the one in its own direction.
    for (int j = 1; j <= 4; ++j) {
        const double d = sideDirection(m_Angle, j) * layout::DegToRad;
        OfferAll(z.sx + r * std::cos(d), z.sy + r * std::sin(d));
    }
}

// Returns the number of sides appended, 0 when the flags are 0. A null m_DC skips the drawing
// without affecting the sizes. m_Count is left alone, so the caller has to add the returned number
// to the document's count.
int CLayoutBox::Compute()
{
    // Every anchor starts at the centre of the start points.
    bool any = false;
    double minx = 0.0, miny = 0.0, maxx = 0.0, maxy = 0.0;
    for (int i = 1; i <= m_Count; ++i) {
        if (!TakesPart(i))
            continue;
        double x = 0.0, y = 0.0;
        gs_getGeoEdgePoint(m_Figures[i], &x, &y, 1);
        if (!any) {
            minx = maxx = x;
            miny = maxy = y;
            any = true;
        }
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
    }
    m_StartX = (minx + maxx) / 2.0;
    m_StartY = (miny + maxy) / 2.0;
    for (int k = 1; k <= 4; ++k) {
        ZUKEI& side = m_Sides[k];
        side = ZUKEI{};
        side.type = FigureKind::Line;
        side.ltype = LineType::DashDot;
        side.lwidth = 0;
        // The side runs at right angles to the direction it collects: at box angle 0, side 1 looks
        // along 0 degrees and is itself a vertical line at 90.
        side.sa = m_Angle + 90.0 * k;
        side.sx = m_StartX;
        side.sy = m_StartY;
        // gb takes the values 63, 127, 191 and 255, so with red full the sides pale from red to
        // white.
        const COLORREF gb = static_cast<COLORREF>(64 * k - 1);
        side.color = (gb << 16) | (gb << 8) | 0xFF;
    }
    for (int i = 1; i <= m_Count; ++i)
        if (TakesPart(i))
            OfferFigure(m_Figures[i]);

    if (m_DC) {
        for (int k = 1; k <= 4; ++k)
            gs_circle(m_DC, m_Sides[k].sx, m_Sides[k].sy, k);
    }
    // Corner k joins support lines k - 1 and k, each moved out by the gap.
    double cx[5] = {}, cy[5] = {};
    for (int k = 1; k <= 4; ++k) {
        const ZUKEI& a = m_Sides[k];
        const ZUKEI& b = m_Sides[k == 1 ? 4 : k - 1];
        gs_cul_llp(a.sx, a.sy, a.sa, m_Gap, b.sx, b.sy, b.sa, m_Gap, &cx[k], &cy[k]);
    }
    // The corners must be complete before this loop, because it overwrites sx, sy, the support
    // point of side k that corner k + 1 needs as well.
    for (int k = 1; k <= 4; ++k) {
        ZUKEI& side = m_Sides[k];
        const int next = k == 4 ? 1 : k + 1;
        side.sx = cx[k];
        side.sy = cy[k];
        side.ex = cx[next];
        side.ey = cy[next];
        if (m_DC)
            gs_OneSelectGeo(m_DC, side, side.color, 0);
    }
    // Sides 2 and 4 run along the box angle, sides 1 and 3 across it, so side 2 carries the X size
    // and side 1 the Y size.
    m_XSize = ncw_NcLength(&m_Sides[2]);
    m_YSize = ncw_NcLength(&m_Sides[1]);
    m_Area = m_XSize * m_YSize;

    if (m_DC) {
        const struct {
            int y;
            std::string text;
        } lines[] = {
            {10, platform::formatC("X Size = %4.3fmm        ", m_XSize)},
            {30, platform::formatC("Y Size = %4.3fmm        ", m_YSize)},
            {50, platform::formatC("ARIA   = %4.3fmm        ", m_Area)},
            {130, platform::formatC("ANGLE  = %4.3f          ", m_Angle)},
            {150, platform::formatC("GAP    = %4.3f          ", m_Gap)},
        };
        for (const auto& l : lines)
            m_DC->textOut(0, l.y, l.text.substr(0, layout::TextWidth));
    }

    if (m_Flags == 0)
        return 0;
    int appended = 0;
    for (int k = 1; k <= 4; ++k) {
        // With a count of 10 the first side goes to entry 11. Room is tested again for each side,
        // so if the table fills midway, fewer than four are appended and the return value says so.
        const int at = m_Count + appended;
        // The append limit of the table: room while the count is at most
        // the capacity less the reserve.
        if (at > m_Capacity - FigureTable::Reserve) {
            platform::messageBox(FigureTable::FullMessage);
            break;
        }
        m_Figures[at + 1] = m_Sides[k];
        m_Displayed[at + 1] = 1;
        // Left unselected, the sides do not take part when the box is measured again.
        m_Selected[at + 1] = 0;
        m_Masked[at + 1] = 0;
        ++appended;
    }
    return appended;
}

void OnMinBoundingBox(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    SdLayoutSettings& ls = view.Settings().LayoutSettings;
    // The box works on raw pointers into the document's arrays, so nothing may resize those before
    // Compute has returned.
    CLayoutBox box(view.WindowDC(), doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                   doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount,
                   doc.GetFigureCapacity(), ls.angle, ls.gap, ls.flags);
    const int appended = box.Compute();
    if (appended > 0)
        doc.AddFigureCountMark(appended);
    ls.resultX = box.XSize();
    ls.resultY = box.YSize();
    ls.area = box.Area();
    view.Refresh();
    if (ls.flags & 1)
        view.RedrawMode(1);
}

CLayout::CLayout(SdLayoutSettings& settings, QWidget* parent) : QDialog(parent), m_Settings(settings)
{
    setWindowTitle(QString::fromUtf8("最小最大サイズ"));
    auto* form = new QFormLayout(this);
    m_StartEdit = withId(new QLineEdit(this), 1239);
    m_GapEdit = withId(new QLineEdit(this), 1240);
    m_PitchEdit = withId(new QLineEdit(this), 1241);
    m_CountEdit = withId(new QLineEdit(this), 1242);
    form->addRow(QString::fromUtf8("開始角度"), m_StartEdit);
    form->addRow(QString::fromUtf8("隙間"), m_GapEdit);
    form->addRow(QString::fromUtf8("ピッチ"), m_PitchEdit);
    form->addRow(QString::fromUtf8("回数"), m_CountEdit);
    m_KeepBox = withId(new QCheckBox(QString::fromUtf8("最適ラインを残す"), this), 1091);
    form->addRow(m_KeepBox);
    auto* go = withId(new QPushButton("Go", this), 1006);
    // Without this, Enter in a number field would press the button.
    go->setAutoDefault(false);
    form->addRow(go);
    auto* close = new QPushButton(QString::fromUtf8("閉じる"), this);
    close->setAutoDefault(false);
    form->addRow(close);
    connect(go, &QPushButton::clicked, this, [this] { OnGo(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The clicked signal comes from the user's action and not from setChecked, so the refresh in
    // DoDataExchange does not toggle the choice back.
    connect(m_KeepBox, &QCheckBox::clicked, this, [this] { OnKeepOptimum(); });
    // The range checks run when the user leaves a field, not at every
    // keystroke of a number being typed.
    connect(m_PitchEdit, &QLineEdit::editingFinished, this, [this] { OnChangePitch(); });
    connect(m_CountEdit, &QLineEdit::editingFinished, this, [this] { OnChangeCount(); });
    DoDataExchange(true);
}

void CLayout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing loads the settings; later ones keep the values entered. The flags go
    // to 0 so that the measuring runs append nothing.
    if (!m_FirstPaint)
        return;
    m_StartAngle = m_Settings.angle;
    m_Gap = m_Settings.gap;
    m_KeepOptimum = 0;
    m_Settings.flags = 0;
    DoDataExchange(true);
    m_FirstPaint = 0;
}

void CLayout::DoDataExchange(bool toControls)
{
    auto num = [](double v) { return QString::fromStdString(platform::formatC("%g", v)); };
    if (toControls) {
        m_StartEdit->setText(num(m_StartAngle));
        m_GapEdit->setText(num(m_Gap));
        m_PitchEdit->setText(num(m_Pitch));
        m_CountEdit->setText(QString::number(m_Count));
        m_KeepBox->setChecked(m_KeepOptimum != 0);
        return;
    }
    // A text that is not a finite number leaves its value as it was; Go
    // refuses it.
    auto read = [](const QLineEdit* e, double& value) {
        if (e->text().trimmed().isEmpty())
            value = 0.0;
        else
            CDxfPropPage::ReadDouble(e, value);
    };
    read(m_StartEdit, m_StartAngle);
    read(m_GapEdit, m_Gap);
    read(m_PitchEdit, m_Pitch);
    // A count outside the accepted range is refused and the last one stays.
    const int count = platform::parseInt(m_CountEdit->text().toStdString());
    if (count >= layout::MinCount && count <= layout::MaxCount)
        m_Count = count;
}

void CLayout::OnChangePitch()
{
    DoDataExchange(false);
    if (m_Pitch < layout::MinPitch || m_Pitch > layout::MaxPitch)
        platform::messageBox("ピッチ角度設定範囲\n\n  1 < pitch <45  で入力してください");
}

void CLayout::OnChangeCount()
{
    DoDataExchange(false);
    // The text is parsed again because m_Count keeps the last accepted number: with 40 typed over
    // 5 it still holds 5, and testing that would raise no message.
    const int typed = platform::parseInt(m_CountEdit->text().toStdString());
    if (typed < layout::MinCount || typed > layout::MaxCount)
        platform::messageBox("回数設定範囲\n\n  1 < 回数 <30  で入力してください");
}

void CLayout::OnKeepOptimum()
{
    m_KeepOptimum = m_KeepOptimum ? 0 : 1;
    m_Count = 1;
    DoDataExchange(true);
}

void CLayout::SendBoxCommand()
{
    if (Shell* shell = TheShell())
        shell->SendCommand(cmd::MinBoundingBox);
}

bool CLayout::AcceptFields()
{
    // An empty field passes, as DoDataExchange reads it as 0. The count is not checked here,
    // because one out of range falls back to the last accepted number.
    for (QLineEdit* e : {m_StartEdit, m_GapEdit, m_PitchEdit}) {
        double v = 0.0;
        if (!e->text().trimmed().isEmpty() && !CDxfPropPage::ExchangeDouble(e, v, false))
            return false;
    }
    return true;
}

void CLayout::OnGo()
{
    if (!AcceptFields())
        return;
    DoDataExchange(false);
    m_BestX = m_BestY = m_BestArea = layout::NoArea;
    m_Report = "歩留り　比較情報\n\n";
    // Start 0, pitch 15 and count 4 measure 0, 15, 30 and 45 degrees. A further quarter turn only
    // swaps X and Y and leaves the area the same.
    for (int i = 0; i < m_Count; ++i) {
        m_Settings.angle = m_StartAngle + i * m_Pitch;
        m_Settings.gap = m_Gap;
        SendBoxCommand();
        m_Report += platform::formatC(
            "面積 =%8.2f 角度 = %4.3f    Xサイズ %8.2f   Yサイズ %8.2f     隙間 = %3.2f\n",
            m_Settings.area, m_Settings.angle, m_Settings.resultX, m_Settings.resultY, m_Gap);
        // On equal areas the earlier angle stays.
        if (m_Settings.area < m_BestArea) {
            m_BestArea = m_Settings.area;
            m_BestX = m_Settings.resultX;
            m_BestY = m_Settings.resultY;
            m_BestAngle = m_Settings.angle;
        }
    }
    platform::messageBox(platform::formatC(
        "歩留まり　最適情報\n\n 角度 = %4.3f\nXサイズ %f\nYサイズ %f\n隙間 = %3.2f", m_BestAngle,
        m_BestX, m_BestY, m_Gap));
    if (m_Count > 1)
        platform::messageBox(m_Report);
    if (m_KeepOptimum) {
        m_Count = 1;
        // The loop left the last angle in the settings, so the best one is put back and measured
        // once more, now with flags 1 so that Compute appends the sides.
        m_Settings.angle = m_BestAngle;
        m_Settings.flags = 1;
        SendBoxCommand();
        // Later runs only measure again.
        m_Settings.flags = 0;
    }
}

void OpenLayoutDialog()
{
    Shell* shell = TheShell();
    if (!shell)
        return;
    CLayout dialog(theSystemData().LayoutSettings, shell->Window());
    dialog.exec();
}
