/*
 * Gathers a point pair, an angle or a scale from typing or from picks in the drawing, keeps the
 * shared move settings in step and sends the transform command of the chosen mode. Picks enter
 * through TakeMovePicks, are written into the fields as text and reach the settings through the
 * same change signals as typing. The pick target decides which fields the next pick fills; mode,
 * focus, copying and Go all shift it. Reading on each edit skips bad text silently, so Go first
 * has AcceptFields refuse it openly.
 */
#include "edit/MoveDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/DxfPropPage.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"
#include "view/ViewState.h"
#include "view/ViewTools.h"

// Set by OpenMoveDialog and nulled by the destructor. The dialog deletes itself on close, so
// without that reset the next open would use a dangling pointer.
MoveDxf* m_pMoveDxf = nullptr;

namespace {
namespace movedlg {

// One row per mode, in mode order: OnMode reads row mode - 1 and the constructor builds the radio
// buttons from the same rows. pickTarget is the target a mode starts with.
struct ModeEntry {
    int id;
    const char* text;
    const char* fromCaption;
    const char* toCaption;
    bool secondToEditable;
    int pickTarget;
};
const ModeEntry Modes[4] = {
    {1054, "Trans", "from", "to", true, 0},
    {1055, "Rotat", "Rotation Point", "Ang", false, 0},
    {1056, "Mirror", "Line Point", "Ang", false, 0},
    {1057, "Scale", "Point", "Scale", false, 1},
};

// Scales below this, which takes in zero, negatives and an empty field, are replaced by 1.0, so
// the figures keep their size instead of collapsing or flipping. 0.001 itself is kept.
constexpr double SmallestScale = 0.001;
// The largest point, distance, angle or scale a field takes: beyond a
// million kilometres a double no longer holds the thousandth of a
// millimetre the drawing works to, and a move there and back (Esc) or a
// few copies on would leave the figures at another place or at infinity.
constexpr double FieldLimit = 1e12;

bool blank(const QLineEdit* edit)
{
    return edit->text().trimmed().isEmpty();
}

// The field's number: 0 for an empty field, none for text that is not a
// number the move can take.
std::optional<double> fieldValue(const QLineEdit* edit)
{
    if (blank(edit))
        return 0.0;
    const std::string text = edit->text().toStdString();
    if (!platform::isNumberText(text))
        return std::nullopt;
    const double v = platform::parseDouble(text);
    // The negated comparison also refuses NaN, for which a plain "greater than the limit" test
    // would be false.
    if (!(std::fabs(v) <= FieldLimit))
        return std::nullopt;
    return v;
}

// The copy count: 0 for an empty field, none for text that is not one.
std::optional<int> copyCount(const QLineEdit* edit)
{
    if (blank(edit))
        return 0;
    const std::string text = edit->text().toStdString();
    if (!platform::isIntegerText(text))
        return std::nullopt;
    const int n = platform::parseInt(text);
    if (n < 0 || n > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    return n;
}

// Four decimals are kept, and the settings are read back from this text, so a pick at 12.34567 is
// used as 12.3457.
QString pointText(double v)
{
    return QString::fromStdString(platform::formatC("%5.4f", v));
}

} // namespace movedlg
} // namespace

void OpenMoveDialog()
{
    if (m_pMoveDxf && m_pMoveDxf->isVisible())
        return;
    Shell* shell = TheShell();
    if (!shell)
        return;
    // A hidden dialog is replaced. It must be deleted before the new one is built: its destructor
    // sets open to 0, which would otherwise wipe out the 1 written by the new constructor.
    delete m_pMoveDxf;
    m_pMoveDxf = new MoveDxf(theSystemData().MoveSettings, shell->Window());
    m_pMoveDxf->show();
}

MoveDxf::MoveDxf(SdMoveSettings& settings, QWidget* parent) : QDialog(parent), m_Settings(settings)
{
    using namespace movedlg;
    setWindowTitle("Move");
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    for (int m = 0; m < 4; ++m) {
        m_Modes[m] = withId(new QRadioButton(Modes[m].text, this), Modes[m].id);
        grid->addWidget(m_Modes[m], 0, m);
        connect(m_Modes[m], &QRadioButton::clicked, this, [this, m] { OnMode(m + 1); });
    }
    m_FromCaption = withId(new QLabel("from", this), 1215);
    m_ToCaption = withId(new QLabel("to", this), 1216);
    m_From1 = withId(new QLineEdit(this), 1058);
    m_From2 = withId(new QLineEdit(this), 1060);
    m_To1 = withId(new QLineEdit(this), 1061);
    m_To2 = withId(new QLineEdit(this), 1062);
    grid->addWidget(m_FromCaption, 1, 0);
    grid->addWidget(m_From1, 1, 1);
    grid->addWidget(m_From2, 1, 2);
    grid->addWidget(m_ToCaption, 2, 0);
    grid->addWidget(m_To1, 2, 1);
    grid->addWidget(m_To2, 2, 2);
    for (QLineEdit* e : {m_From1, m_From2, m_To1, m_To2}) {
        connect(e, &QLineEdit::textChanged, this, [this] { ReadFields(); });
        e->installEventFilter(this);
    }
    m_CopyEdit = withId(new QLineEdit("0", this), 1063);
    m_CopyEdit->installEventFilter(this);
    connect(m_CopyEdit, &QLineEdit::textChanged, this, [this] { OnCopyCountChanged(); });
    m_MoveToSelectBox = withId(new QCheckBox("Move to Select", this), 1059);
    connect(m_MoveToSelectBox, &QCheckBox::clicked, this, [this] { m_MoveToSelect = m_MoveToSelect ? 0 : 1; });
    m_CopyBox = withId(new QCheckBox("copy", this), 1064);
    connect(m_CopyBox, &QCheckBox::clicked, this, [this] { OnCopyClicked(); });
    auto* go = withId(new QPushButton("Go", this), 1065);
    go->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, [this] { OnGo(); });
    auto* reset = withId(new QPushButton("ReSet", this), 1066);
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, [this] { OnReset(); });
    auto* close = withId(new QPushButton("Close", this), 1214);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    grid->addWidget(m_CopyEdit, 3, 0);
    grid->addWidget(m_CopyBox, 3, 1);
    grid->addWidget(m_MoveToSelectBox, 3, 2);
    grid->addWidget(go, 4, 0);
    grid->addWidget(reset, 4, 1);
    grid->addWidget(close, 4, 2);

    // The first exchange: translate mode, no copies, clicks feed the dialog.
    m_Modes[0]->setChecked(true);
    // setChecked emits no clicked signal, so OnMode does not run and the mode is stored here. With
    // open at 1 a transform command runs instead of opening the dialog.
    m_Settings.open = 1;
    m_Settings.mode = 1;
    m_Settings.copies = 0;
    m_Settings.selectLast = 0;
    qelCADCommandFlg = PickCode;
    m_PickTarget = 0;
    m_MoveToSelect = 0;
}

MoveDxf::~MoveDxf()
{
    if (m_pMoveDxf == this)
        m_pMoveDxf = nullptr;
    m_Settings.open = 0;
    m_Settings.selectLast = 0;
}

// Each changed text runs ReadFields, so the settings are complete after the last setText. In
// translate mode with target 0, a pick from (0, 0) to (10, 5) ends with dx = 10 and dy = 5. Target
// 2 stays in force, so further picks replace the destination alone.
int MoveDxf::SetPickedPoint(double x1, double y1, double x2, double y2)
{
    using movedlg::pointText;
    switch (m_PickTarget) {
    case 0:
        m_From1->setText(pointText(x1));
        m_From2->setText(pointText(y1));
        m_To1->setText(pointText(x2));
        m_To2->setText(pointText(y2));
        break;
    case 1:
        m_From1->setText(pointText(x1));
        m_From2->setText(pointText(y1));
        m_PickTarget = 2;
        qelCADCommandFlg = PickCode;
        break;
    default:
        m_To1->setText(pointText(x2));
        m_To2->setText(pointText(y2));
        break;
    }
    return 0;
}

void MoveDxf::ReadFields()
{
    using movedlg::fieldValue;
    SdMoveSettings& mv = m_Settings;
    // A field that does not read leaves what it feeds as it was: the
    // settings only ever hold numbers a transform can take.
    const std::optional<double> fromX = fieldValue(m_From1);
    const std::optional<double> fromY = fieldValue(m_From2);
    const std::optional<double> toX = fieldValue(m_To1);
    const std::optional<double> toY = fieldValue(m_To2);
    if (fromX)
        mv.pointX = mv.scalePointX = *fromX;
    if (fromY)
        mv.pointY = mv.scalePointY = *fromY;
    // The translation is always "to" minus "from", whichever field the
    // user filled last.
    if (mv.mode == 1) {
        // From 10 to 25 gives 15; unless both fields read, the last good distance stays.
        if (fromX && toX)
            mv.dx = *toX - *fromX;
    } else if (fromX) {
        mv.dx = *fromX;
    }
    if (fromY && toY)
        mv.dy = *toY - *fromY;
    if (!toX)
        return;
    switch (mv.mode) {
    case 2:
    case 3:
        mv.angle = *toX;
        break;
    case 4:
        mv.scale = *toX < movedlg::SmallestScale ? 1.0 : *toX;
        break;
    default:
        break;
    }
}

bool MoveDxf::AcceptFields()
{
    // The second "to" value is read only by a translation.
    std::vector<QLineEdit*> used = {m_From1, m_From2, m_To1};
    if (m_Settings.mode == 1)
        used.push_back(m_To2);
    for (QLineEdit* edit : used) {
        // A scratch value: ReadFields has already stored the numbers while the text changed, so
        // this pass is there for the refusal.
        double v = 0.0;
        if (!movedlg::blank(edit) &&
            !CDxfPropPage::ExchangeDoubleRange(edit, v, false, -movedlg::FieldLimit, movedlg::FieldLimit))
            return false;
    }
    std::uint16_t copies = 0;
    return movedlg::blank(m_CopyEdit) || CDxfPropPage::ExchangeU16(m_CopyEdit, copies, false);
}

void MoveDxf::OnMode(int mode)
{
    const movedlg::ModeEntry& m = movedlg::Modes[mode - 1];
    m_FromCaption->setText(m.fromCaption);
    m_ToCaption->setText(m.toCaption);
    m_To2->setReadOnly(!m.secondToEditable);
    // Must be stored before the fields are read, because ReadFields chooses by the mode what the
    // first "to" value means.
    m_Settings.mode = mode;
    m_PickTarget = m.pickTarget;
    // Otherwise an angle left in the field, say 90, would be taken as a scale of 90.
    if (mode == 4)
        m_To1->setText("1.0");
    ReadFields();
    qelCADCommandFlg = PickCode;
}

void MoveDxf::SetCopies(int copies)
{
    m_Copies = copies;
    m_Settings.copies = copies;
    // setText signals at once; the flag keeps OnCopyCountChanged from parsing the number just
    // written and resetting the pick target.
    m_Writing = true;
    m_CopyEdit->setText(QString::number(copies));
    m_Writing = false;
}

// Ticking means one copy, unticking none. A typed count does not touch the tick: with 3 typed
// while the box is unticked, the next click sets the count to 1.
void MoveDxf::OnCopyClicked()
{
    const bool wasTicked = m_CopyCheck != 0;
    m_CopyCheck = wasTicked ? 0 : 1;
    m_CopyBox->setChecked(!wasTicked);
    SetCopies(wasTicked ? 0 : 1);
    m_PickTarget = 0;
}

void MoveDxf::OnCopyCountChanged()
{
    if (m_Writing)
        return;
    m_PickTarget = 0;
    const std::optional<int> copies = movedlg::copyCount(m_CopyEdit);
    if (!copies)
        return;
    m_Copies = *copies;
    m_Settings.copies = m_Copies;
}

// Clearing a filled field runs ReadFields, where blank counts as 0: points and distances become 0,
// and so does the angle in modes 2 and 3, while in mode 4 the scale becomes 1.0. Mode and copy
// count stay.
void MoveDxf::OnReset()
{
    for (QLineEdit* e : {m_From1, m_From2, m_To1, m_To2})
        e->clear();
    m_PickTarget = 0;
}

void MoveDxf::SendToView(int id)
{
    if (Shell* shell = TheShell())
        shell->SendCommand(id);
}

void MoveDxf::OnGo()
{
    if (!AcceptFields())
        return;
    SdMoveSettings& mv = m_Settings;
    // Holds for this one command: runTransform reads it during the move, and it is cleared below
    // so that a later move does not inherit it.
    if (m_Copies != 0 && m_MoveToSelect)
        mv.selectLast = 1;
    switch (mv.mode) {
    case 1:
        SendToView(cmd::MoveSelection);
        m_To1->setFocus();
        // Set here as well, since a field that already has the focus gets no new FocusIn event for
        // eventFilter to act on.
        m_PickTarget = 2;
        // The next move starts where this one ended.
        if (m_MoveToSelect) {
            // Has to follow the send, because each setText recomputes the distance, which drops to
            // 0 once "from" equals "to". After a move from 0 to 10, "from" reads 10, and typing 25
            // gives a distance of 15.
            m_From2->setText(m_To2->text());
            m_From1->setText(m_To1->text());
        }
        break;
    case 2:
        SendToView(cmd::RotateSelection);
        break;
    case 3:
        SendToView(cmd::MirrorSelection);
        break;
    case 4:
        SendToView(cmd::ScaleSelection);
        break;
    default:
        break;
    }
    mv.selectLast = 0;
    // Without copies the next pick supplies a whole new pair; with copies a translation keeps
    // target 2.
    if (m_Copies == 0)
        m_PickTarget = 0;
}

bool MoveDxf::PreTranslateMessage(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// QDialog itself would reject on Esc and press the default button, Close, on Enter; accepting the
// event here prevents both.
void MoveDxf::keyPressEvent(QKeyEvent* event)
{
    if (PreTranslateMessage(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Entering a first field aims the next pick at it and puts the command code back in case another
// command changed it. The second fields leave the target alone.
bool MoveDxf::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_From1) {
            m_PickTarget = 1;
            qelCADCommandFlg = PickCode;
        } else if (watched == m_To1) {
            m_PickTarget = 2;
            qelCADCommandFlg = PickCode;
        } else if (watched == m_CopyEdit) {
            m_PickTarget = 0;
        }
    } else if (event->type() == QEvent::KeyPress) {
        // The fields pass Enter on to the dialog's default button.
        if (PreTranslateMessage(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Go fires on a left press while the right button is held, not in the opposite order.
void MoveDxf::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_LeftDown = true;
        if (m_RightDown)
            OnGo();
    } else if (event->button() == Qt::RightButton) {
        m_RightDown = true;
    }
    QDialog::mousePressEvent(event);
}

void MoveDxf::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_LeftDown = false;
    else if (event->button() == Qt::RightButton)
        m_RightDown = false;
    else if (event->button() == Qt::MiddleButton)
        OnGo();
    QDialog::mouseReleaseEvent(event);
}

void MoveDxf::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // SetCopies bypasses OnCopyCountChanged, so the pick target is reset separately below.
        SetCopies(m_Copies + 1);
        m_PickTarget = 0;
    }
    QDialog::mouseDoubleClickEvent(event);
}

void TakeMovePicks(DrawingWindow& window, const ConstructionPicks& picks)
{
    if (!m_pMoveDxf || !m_pMoveDxf->isVisible())
        return;
    // When both clicks hit the same line, its start becomes the first point and its angle the
    // first "to" value, which rotation and mirror read as their angle. Index 0 means no figure;
    // all other cases pass the raw points.
    const ZUKEI& picked = qelview::figureAt(*window.GetDocument(), picks.pick1);
    if (picks.pick1 != 0 && picks.pick2 == picks.pick1 && picked.type == FigureKind::Line)
        m_pMoveDxf->SetPickedPoint(picked.sx, picked.sy,
                                   gs_GetAngle(picked.sx, picked.sy, picked.ex, picked.ey), 0.0);
    else
        m_pMoveDxf->SetPickedPoint(picks.p1x, picks.p1y, picks.p2x, picks.p2y);
}
