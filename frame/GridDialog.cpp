#include "frame/GridDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/DxfPropPage.h"
#include "platform/numbers.h"

namespace {
namespace griddialog {

constexpr int LineGrid = 0;
constexpr int ArcGrid = 1;
// Below this a pitch counts as unset.
constexpr double Unset = 0.001;
constexpr double DefaultAngularPitch = 30.0;

// Labels of the three edits by grid kind.
const char* const Labels[2][3] = {
    {"PitchX", "PitchY", "Angle"},
    {"Arc Pitch ", "Pitch Angle", "Start Angle"},
};

// The field's number into value as the user types: an empty field reads
// 0, and a text that is not a finite number (yet) leaves value as it was,
// so that no grid point lies at infinity.
void readValue(const QLineEdit* edit, double& value)
{
    if (edit->text().trimmed().isEmpty())
        value = 0.0;
    else
        CDxfPropPage::ReadDouble(edit, value);
}

} // namespace griddialog
} // namespace

CGRID::CGRID(SdGridSettings& grid, QWidget* parent) : QDialog(parent), m_Grid(grid)
{
    setWindowTitle(QStringLiteral("DRID"));
    auto* layout = new QGridLayout(this);
    m_Line = withId(new QRadioButton(QStringLiteral("Line"), this), 1112);
    m_Arc = withId(new QRadioButton(QStringLiteral("Arc"), this), 1113);
    m_Used = withId(new QCheckBox(QStringLiteral("Grid Used"), this), 1114);
    m_EditA = withId(new QLineEdit(this), 1116);
    m_EditB = withId(new QLineEdit(this), 1117);
    m_EditC = withId(new QLineEdit(this), 1118);
    m_LabelA = withId(new QLabel(this), 1217);
    m_LabelB = withId(new QLabel(this), 1218);
    m_LabelC = withId(new QLabel(this), 1219);
    auto* ok = withId(new QPushButton(QStringLiteral("OK"), this), 1);
    ok->setDefault(true);

    layout->addWidget(m_Line, 0, 0);
    layout->addWidget(m_Arc, 0, 1);
    layout->addWidget(m_Used, 1, 0, 1, 2);
    layout->addWidget(m_LabelA, 2, 0);
    layout->addWidget(m_EditA, 2, 1);
    layout->addWidget(m_LabelB, 3, 0);
    layout->addWidget(m_EditB, 3, 1);
    layout->addWidget(m_LabelC, 4, 0);
    layout->addWidget(m_EditC, 4, 1);
    layout->addWidget(ok, 5, 1);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_EditA, &QLineEdit::textChanged, this, [this] { OnChangePitchA(); });
    connect(m_EditB, &QLineEdit::textChanged, this, [this] { OnChangePitchB(); });
    connect(m_EditC, &QLineEdit::textChanged, this, [this] { OnChangeValueC(); });
    connect(m_Used, &QCheckBox::clicked, this, [this] { OnGridUsed(); });
    connect(m_Line, &QRadioButton::clicked, this, [this] { OnKind(griddialog::LineGrid); });
    connect(m_Arc, &QRadioButton::clicked, this, [this] { OnKind(griddialog::ArcGrid); });
}

void CGRID::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_Filling = true;
    OnPaintStep();
    m_Filling = false;
}

void CGRID::WriteValue(QLineEdit* edit, double value)
{
    // After the first fill a text that reads as the value is the user's
    // own (an empty field, "2." on the way to "2.5") and stays.
    if (!m_Filling && platform::parseDouble(edit->text().toStdString()) == value)
        return;
    edit->setText(QString::fromStdString(platform::formatC("%.15g", value)));
}

void CGRID::DoDataExchange(bool toControls)
{
    if (toControls) {
        m_Writing = true;
        WriteValue(m_EditB, m_ValueB);
        WriteValue(m_EditA, m_ValueA);
        m_Used->setChecked(m_GridUsed != 0);
        WriteValue(m_EditC, m_ValueC);
        m_Writing = false;
        return;
    }
    griddialog::readValue(m_EditB, m_ValueB);
    griddialog::readValue(m_EditA, m_ValueA);
    m_GridUsed = m_Used->isChecked() ? 1 : 0;
    griddialog::readValue(m_EditC, m_ValueC);
}

void CGRID::SetLabels(int kind)
{
    const int k = kind == griddialog::ArcGrid ? 1 : 0;
    m_LabelA->setText(QString::fromUtf8(griddialog::Labels[k][0]));
    m_LabelB->setText(QString::fromUtf8(griddialog::Labels[k][1]));
    m_LabelC->setText(QString::fromUtf8(griddialog::Labels[k][2]));
}

void CGRID::OnPaintStep()
{
    m_GridUsed = m_Grid.used;
    if (m_Grid.kind == griddialog::ArcGrid) {
        m_ValueA = m_Grid.arcPitch;
        m_ValueB = m_Grid.angle;
        // Only what is shown changes; the settings keep their value until
        // the user types one.
        if (m_ValueB < griddialog::Unset)
            m_ValueB = griddialog::DefaultAngularPitch;
        m_ValueC = m_Grid.startAngle;
        m_Arc->setChecked(true);
    } else {
        m_ValueA = m_Grid.pitchX;
        m_ValueB = m_Grid.pitchY;
        if (m_ValueB < griddialog::Unset)
            m_ValueB = m_ValueA;
        m_ValueC = m_Grid.angle;
        m_Line->setChecked(true);
    }
    DoDataExchange(true);
    SetLabels(m_Grid.kind);
}

void CGRID::OnChangePitchA()
{
    if (m_Writing)
        return;
    DoDataExchange(false);
    if (m_Grid.kind == griddialog::ArcGrid) {
        m_Grid.arcPitch = m_ValueA;
        return;
    }
    // A line grid stays square unless pitch Y is typed afterwards.
    m_Grid.pitchX = m_ValueA;
    m_Grid.pitchY = m_ValueA;
    m_Writing = true;
    m_EditB->setText(m_EditA->text());
    m_Writing = false;
}

void CGRID::OnChangePitchB()
{
    if (m_Writing)
        return;
    DoDataExchange(false);
    if (m_Grid.kind == griddialog::ArcGrid)
        m_Grid.angle = m_ValueB;
    else
        m_Grid.pitchY = m_ValueB;
}

void CGRID::OnChangeValueC()
{
    if (m_Writing)
        return;
    DoDataExchange(false);
    if (m_Grid.kind == griddialog::ArcGrid)
        m_Grid.startAngle = m_ValueC;
    else
        m_Grid.angle = m_ValueC;
    OnPaintStep();
}

void CGRID::OnGridUsed()
{
    DoDataExchange(false);
    m_Grid.used = m_GridUsed;
    OnPaintStep();
}

void CGRID::OnKind(int kind)
{
    m_Grid.kind = kind;
    SetLabels(kind);
    // The values of the new kind show at once.
    OnPaintStep();
}
