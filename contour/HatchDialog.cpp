/*
 * Shows the nine hatch patterns as small drawn pictures and lets the user pick one along with the
 * layer and two pitches. The constructor only builds the controls; the first show event copies the
 * settings into the members and from there into the fields. Typing and clicking change the members
 * alone. OK reads all fields strictly and writes the settings only when every one of them reads,
 * so a refused or closed dialog leaves them untouched.
 */
#include "contour/HatchDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>

#include "core/DxfPropPage.h"
#include "platform/numbers.h"

namespace {
namespace hatchdialog {

// The three tables run in the same order, with pattern number minus 1 as the index: pattern 4 uses
// the fourth entry of each, so its angle is 135.
constexpr int PictureIds[9] = {1092, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101};
constexpr int RadioIds[9] = {1093, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109};
constexpr double Angles[9] = {0.0, 90.0, 45.0, 135.0, 0.0, 30.0, 0.0, 45.0, 135.0};
constexpr int PictureWidth = 88;
constexpr int PictureHeight = 70;

QString idName(int id)
{
    return QString::number(id);
}

// Parallel lines at angle (degrees, counter-clockwise) across the picture,
// pitch pixels apart, shifted by offset.
void family(QPainter& p, double angle, double pitch, double offset)
{
    const double a = angle * 3.14159265358979 / 180.0;
    // dy is negated because y grows downwards in the picture: an angle of 90 gives (0, -1), which
    // points up. (nx, ny) is the direction across the lines.
    const double dx = std::cos(a), dy = -std::sin(a);
    const double nx = -dy, ny = dx;
    const double cx = PictureWidth / 2.0, cy = PictureHeight / 2.0;
    // Half the picture's diagonal is about 56 pixels, so 120 each way covers it at every angle and
    // the painter clips the rest. With offset 3 and pitch 10 the lines lie at -117, -107 and so
    // on, through 3.
    for (double d = -120.0 + offset; d <= 120.0; d += pitch) {
        const double x = cx + nx * d, y = cy + ny * d;
        p.drawLine(QPointF(x - dx * 120, y - dy * 120), QPointF(x + dx * 120, y + dy * 120));
    }
}

// The picture of one pattern.
QPixmap patternPicture(int pattern)
{
    QPixmap pm(PictureWidth, PictureHeight);
    pm.fill(Qt::white);
    QPainter p(&pm);
    QPen pen(Qt::black);
    if (pattern == 7)
        pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    const double angle = Angles[pattern - 1];
    family(p, angle, 10.0, 0.0);
    // Patterns 5 to 7 are cross-hatched: a second family at right angles to the first.
    if (pattern >= 5 && pattern <= 7)
        family(p, angle + 90.0, 10.0, 0.0);
    // Patterns 8 and 9 show double lines, 3 pixels apart and repeated every 10.
    if (pattern == 8 || pattern == 9)
        family(p, angle, 10.0, 3.0);
    // The frame comes last, over the line ends, and the new pen makes it solid for the dashed
    // pattern too. drawRect's outline reaches one pixel beyond the given size, hence the - 1.
    p.setPen(Qt::gray);
    p.drawRect(0, 0, PictureWidth - 1, PictureHeight - 1);
    return pm;
}

QLineEdit* edit(QWidget* parent, int id)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(idName(id));
    return e;
}

} // namespace hatchdialog
} // namespace

// Keeps a reference to the settings, which must outlive the dialog. The radio buttons share this
// dialog as parent, so Qt lets only one be checked at a time.
CHatch::CHatch(SdHatchSettings& settings, QWidget* parent) : QDialog(parent), m_Settings(settings)
{
    using namespace hatchdialog;
    setWindowTitle(QStringLiteral("Hatching Style"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(idName(PictureIds[i]));
        picture->setPixmap(patternPicture(i + 1));
        m_Radios[i] = new QRadioButton(QStringLiteral("Horizon"), this);
        m_Radios[i]->setObjectName(idName(RadioIds[i]));
        // clicked comes from the user only; the setChecked call that shows the stored pattern
        // doesn't set it off.
        connect(m_Radios[i], &QRadioButton::clicked, this, [this, i] { m_Pattern = i + 1; });
        auto* cell = new QVBoxLayout;
        cell->addWidget(picture);
        cell->addWidget(m_Radios[i]);
        grid->addLayout(cell, i / 3, i % 3);
    }
    m_LayerEdit = edit(this, 1110);
    m_Pitch1Edit = edit(this, 1111);
    m_Pitch2Edit = edit(this, 1113);
    QLineEdit* unbound = edit(this, 1112);
    // textEdited is not sent for setText, so filling the fields from the settings doesn't read
    // them back halfway through. An edit here reads all three fields, not just this one.
    connect(m_Pitch2Edit, &QLineEdit::textEdited, this, [this] { TakeFields(false); });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Layer"), this), 0, 0);
    fields->addWidget(m_LayerEdit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Pitch1"), this), 1, 0);
    fields->addWidget(m_Pitch1Edit, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Pitch2"), this), 2, 0);
    fields->addWidget(m_Pitch2Edit, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("-----"), this), 3, 0);
    fields->addWidget(unbound, 3, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(idName(1));
    ok->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(idName(2));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

// A number outside 1 to 9 gives 0.0; pattern 6 gives 30.
double CHatch::PatternAngle(int pattern)
{
    return pattern >= 1 && pattern <= 9 ? hatchdialog::Angles[pattern - 1] : 0.0;
}

// Only the first show loads the settings; showing the same dialog again keeps what was entered.
void CHatch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_Painted)
        OnPaintStep();
}

void CHatch::OnPaintStep()
{
    m_Painted = true;
    m_Pitch1 = m_Settings.pitch1;
    m_Pitch2 = m_Settings.pitch2;
    m_Layer = m_Settings.layer;
    m_Pattern = m_Settings.pattern;
    // The pattern indexes m_Radios below, so a stored value outside 1 to 9 falls back to the first
    // one.
    if (m_Pattern < 1 || m_Pattern > 9)
        m_Pattern = 1;
    m_LayerEdit->setText(QString::number(m_Layer));
    // %g drops trailing zeros: a pitch of 2.50 is shown as 2.5.
    m_Pitch1Edit->setText(QString::fromStdString(platform::formatC("%g", m_Pitch1)));
    m_Pitch2Edit->setText(QString::fromStdString(platform::formatC("%g", m_Pitch2)));
    m_Radios[m_Pattern - 1]->setChecked(true);
}

bool CHatch::TakeFields(bool refuse)
{
    if (!refuse) {
        m_Layer = platform::parseInt(m_LayerEdit->text().toStdString());
        CDxfPropPage::ReadDouble(m_Pitch1Edit, m_Pitch1);
        CDxfPropPage::ReadDouble(m_Pitch2Edit, m_Pitch2);
        return true;
    }
    // Read into locals first, so that a refusal at any field leaves all members as they were. The
    // checks stop at the first field that fails, so the user gets one message at a time.
    std::uint16_t layer = 0;
    double pitch1 = m_Pitch1, pitch2 = m_Pitch2;
    if (!CDxfPropPage::ExchangeU16(m_LayerEdit, layer, false) ||
        !CDxfPropPage::ExchangeDouble(m_Pitch1Edit, pitch1, false) ||
        !CDxfPropPage::ExchangeDouble(m_Pitch2Edit, pitch2, false))
        return false;
    m_Layer = layer;
    m_Pitch1 = pitch1;
    m_Pitch2 = pitch2;
    return true;
}

// A refused field returns before accept, so the dialog stays open for a correction.
void CHatch::OnOK()
{
    if (!TakeFields(true))
        return;
    m_Settings.pitch1 = m_Pitch1;
    m_Settings.pitch2 = m_Pitch2;
    // Nothing is lost in the narrowing: the strict reading above has just taken the layer from a
    // 16-bit value.
    m_Settings.layer = static_cast<std::uint16_t>(m_Layer);
    m_Settings.pattern = static_cast<std::uint16_t>(m_Pattern);
    // Replaces whatever angle was stored before, one typed into the input bar included: pattern 3
    // sets 45.
    m_Settings.angle = PatternAngle(m_Pattern);
    accept();
}
