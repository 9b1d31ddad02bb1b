/*
 * Lets the user set the mill, the passes, the cut mode and the descent on copies of the stored
 * class settings. The constructor takes the copies, builds the controls, has FirstShow fill them
 * and then connects them, after which the handlers carry typed and clicked values into the
 * members. The picture is a second way in: eventFilter turns mouse events on it into drags that
 * set the pitch or the Z pick. The store changes only in OnDone, once ReadTopAround has read the
 * top fields, which have no typing handlers of their own. LastPointer lives outside the dialog and
 * carries over between openings.
 */
#include "classnc/MillProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "classnc/ClassPictures.h"
#include "classnc/NcPropCommon.h"
#include "toolfile/ClassMenuNames.h"
#include "core/DxfPropPage.h"
#include "core/SystemData.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {
namespace mill {

const char* const ZPickItems[] = {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "5.0",
                                  "7.5", "10.0", "15.0", "20.0", "25.0", "30.0", "50.0"};

QComboBox* dropDown(QWidget* parent, int id)
{
    auto* c = withId(new QComboBox(parent), id);
    c->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text to the list; here the list
    // stays as it was filled.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Typed text is read as it is typed; a completion from the list would
    // show another value than the one taken.
    c->setCompleter(nullptr);
    return c;
}

QString f(const char* format, double v)
{
    return QString::fromStdString(platform::formatC(format, v));
}


// The drag in the picture frame's pixels. The pointer acts right of
// ActLeft and between ActTop and ActBottom; the marker's pointer stays
// within MarkerLeft to MarkerRight and below MarkerTop, above the plate's
// underside (plain process) or the shelf (raised cutting area, top
// passes); from MillShelfX on it sits on the shelf. Its top left is
// MarkerDX, MarkerDY from the pointer, so that its tip is just below it.
constexpr int ActLeft = 10, ActTop = -4, ActBottom = 136;
constexpr int MarkerLeft = 27, MarkerRight = 90, MarkerTop = MillTopY - 1;
// Measured from the plate's top edge, so the marker's range follows the picture when MillTopY or
// MillPlateHeight changes.
constexpr int PlainLowest = MillTopY + MillPlateHeight + 2;
constexpr int MarkerDX = -11, MarkerDY = -42;
// The pitch is the pointer's distance left of the last ring's tool.
constexpr int RingX = 71;
// The last pointer position, kept from one opening to the next; the first
// one lies far below the picture.
QPoint LastPointer(-510, 3735);

} // namespace mill
} // namespace

using namespace mill;

// The members are working copies, so leaving the dialog without Done keeps the store as it was.
// Stored values out of range are replaced while copying: a negative pitch opens as 1.0 and a feed
// below 1 as 22, while a pitch or leave of 0 is kept.
MillProcess::MillProcess(QWidget* parent, SystemData& store) : QDialog(parent), m_store(store)
{
    const SdClassSettings& c = store.ClassSettings;
    m_millDiameter = c.millDiameter;
    m_toolKind = c.toolKind;
    m_toolLevel = c.toolLevel;
    m_toolLength = c.toolLength;
    m_topAroundUse = c.topAroundUse;
    m_topAroundValue = c.topAroundValue;
    m_topAroundPitch = c.topAroundPitch;
    m_topAroundCount = c.topAroundCount;
    m_topAroundZPick = c.topAroundZPick;
    m_pitch = c.pitch < 0.0 ? 1.0 : c.pitch;
    // The lower limit is applied before the cast, because a negative count cast to 16 bits would
    // wrap: -1 would become 65535.
    m_ringCount = static_cast<std::uint16_t>(c.ringCount < 1 ? 1 : c.ringCount);
    m_zPick = c.zPick < 1.0 ? 1.0 : c.zPick;
    m_upCut = c.upCut;
    m_leave = c.leave < 0.0 ? 0.0 : c.leave;
    m_feed = static_cast<std::uint16_t>(c.feed < 1 ? 22 : c.feed);
    m_downType = c.downType;
    m_taper = c.taper;
    m_taperRate = c.taperRate < 0.0 ? 0.1 : c.taperRate;
    m_cutAreaUp = c.cutAreaUp;
    m_screwUp = c.screwUp;
    m_bottomFinish = c.bottomFinish;

    setWindowTitle(QStringLiteral("Mill status"));
    auto* grid = new QGridLayout(this);
    m_tool = dropDown(this, 1007);
    grid->addWidget(m_tool, 0, 0, 1, 2);
    m_picture = withId(new PictureFrame(this), 1044);
    m_picture->setFixedSize(145, 140);
    // With tracking on, moves arrive with no button held as well, so the marker follows the
    // pointer before any drag begins.
    m_picture->setMouseTracking(true);
    // The right button drags the pitch, so its press must reach the picture as a mouse event and
    // not open a context menu.
    m_picture->setContextMenuPolicy(Qt::PreventContextMenu);
    m_picture->SetDrawer([this](QPainter& p) { DrawProcessPicture(p); });
    // The frame's mouse events are handled in this dialog's eventFilter, and its painting in
    // DrawProcessPicture through the drawer set above.
    m_picture->installEventFilter(this);
    grid->addWidget(m_picture, 0, 2, 4, 1);

    auto edit = [this](int id) { return withId(new QLineEdit(this), id); };
    auto* top = new QGroupBox(QStringLiteral("Top Around"), this);
    auto* tg = new QGridLayout(top);
    m_topUse = withId(new QCheckBox(QStringLiteral("Use"), this), 1013);
    m_topValueEdit = edit(1018);
    m_topPitchEdit = edit(1019);
    m_topCountEdit = edit(1020);
    m_topZPick = dropDown(this, 1026);
    tg->addWidget(m_topUse, 0, 0);
    tg->addWidget(m_topValueEdit, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("Pich"), this), 1, 0);
    tg->addWidget(m_topPitchEdit, 1, 1);
    tg->addWidget(new QLabel(QStringLiteral("Count"), this), 2, 0);
    tg->addWidget(m_topCountEdit, 2, 1);
    tg->addWidget(new QLabel(QStringLiteral("ZPick"), this), 3, 0);
    tg->addWidget(m_topZPick, 3, 1);
    grid->addWidget(top, 1, 0);

    auto* bottom = new QGroupBox(QStringLiteral("Bottom Around"), this);
    auto* bg = new QGridLayout(bottom);
    m_pitchEdit = edit(1021);
    m_countEdit = edit(1022);
    m_zPickCombo = dropDown(this, 1027);
    bg->addWidget(new QLabel(QStringLiteral("Pich"), this), 0, 0);
    bg->addWidget(m_pitchEdit, 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("Count"), this), 1, 0);
    bg->addWidget(m_countEdit, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("ZPick"), this), 2, 0);
    bg->addWidget(m_zPickCombo, 2, 1);
    grid->addWidget(bottom, 1, 1);
    for (const char* item : ZPickItems) {
        m_topZPick->addItem(QString::fromUtf8(item));
        m_zPickCombo->addItem(QString::fromUtf8(item));
    }

    auto* cut = new QGroupBox(QStringLiteral("Cut Mode"), this);
    auto* cg = new QGridLayout(cut);
    // Radio buttons exclude each other within one parent. The cut mode pair and the three descent
    // buttons therefore need separate group boxes; under a common parent, choosing a descent would
    // clear the cut mode.
    m_upCutRadio = withId(new QRadioButton(QStringLiteral("Up Cut"), cut), 1008);
    m_downCutRadio = withId(new QRadioButton(QStringLiteral("Down Cut"), cut), 1009);
    m_leaveEdit = edit(1023);
    m_feedEdit = edit(1024);
    cg->addWidget(m_upCutRadio, 0, 0);
    cg->addWidget(m_downCutRadio, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("Leav"), this), 1, 0);
    cg->addWidget(m_leaveEdit, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("Feed "), this), 2, 0);
    cg->addWidget(m_feedEdit, 2, 1);
    grid->addWidget(cut, 2, 0);

    auto* down = new QGroupBox(QStringLiteral("Z Pick Type"), this);
    auto* dg = new QVBoxLayout(down);
    m_vertical = withId(new QRadioButton(QStringLiteral("Vertical"), down), 1002);
    m_stepRadio = withId(new QRadioButton(QStringLiteral("Step"), down), 1011);
    m_zigZag = withId(new QRadioButton(QStringLiteral("ZigZag"), down), 1012);
    for (QRadioButton* r : {m_vertical, m_stepRadio, m_zigZag})
        dg->addWidget(r);
    grid->addWidget(down, 2, 1);

    auto* taper = new QGroupBox(QStringLiteral("Tapper"), this);
    auto* tp = new QGridLayout(taper);
    m_taperBox = withId(new QCheckBox(QStringLiteral("On"), this), 1014);
    m_taperEdit = edit(1025);
    tp->addWidget(m_taperBox, 0, 0);
    tp->addWidget(m_taperEdit, 0, 1);
    tp->addWidget(new QLabel(QStringLiteral("/10"), this), 0, 2);
    grid->addWidget(taper, 3, 0);

    m_cutAreaBox = withId(new QCheckBox(QStringLiteral("CuttingAria to Up "), this), 1015);
    m_screwBox = withId(new QCheckBox(QStringLiteral("Screw Up"), this), 1016);
    m_finishBox = withId(new QCheckBox(QStringLiteral("Finish"), this), 1017);
    auto* done = withId(new QPushButton(QStringLiteral("Done"), this), 1028);
    // In a dialog, Enter pressed in a field would trigger an auto-default button, and Done
    // overwrites all the stored settings. It must be pressed on purpose.
    done->setAutoDefault(false);
    grid->addWidget(m_cutAreaBox, 3, 1);
    grid->addWidget(m_screwBox, 4, 0);
    grid->addWidget(m_finishBox, 4, 1);
    grid->addWidget(done, 4, 2);

    // The controls are filled before they are connected. The signals used below, activated,
    // textEdited and clicked, come from user actions only, so later setText, setEditText and
    // setChecked calls do not run the handlers either. Code that changes a control must set the
    // matching member itself.
    FirstShow();

    connect(m_tool, &QComboBox::activated, this, &MillProcess::OnSelectTool);
    connect(m_tool->lineEdit(), &QLineEdit::textEdited, this, &MillProcess::OnEditTool);
    connect(m_pitchEdit, &QLineEdit::textEdited, this, &MillProcess::OnPitchChange);
    connect(m_countEdit, &QLineEdit::textEdited, this, &MillProcess::OnCountChange);
    connect(m_leaveEdit, &QLineEdit::textEdited, this, &MillProcess::OnLeaveChange);
    connect(m_feedEdit, &QLineEdit::textEdited, this, &MillProcess::OnFeedChange);
    connect(m_zPickCombo, &QComboBox::activated, this, &MillProcess::OnSelectZPick);
    connect(m_zPickCombo->lineEdit(), &QLineEdit::textEdited, this, &MillProcess::OnEditZPick);
    connect(m_upCutRadio, &QRadioButton::clicked, this, &MillProcess::OnUpCut);
    connect(m_downCutRadio, &QRadioButton::clicked, this, &MillProcess::OnDownCut);
    connect(m_vertical, &QRadioButton::clicked, this, &MillProcess::OnVertical);
    connect(m_stepRadio, &QRadioButton::clicked, this, &MillProcess::OnStep);
    connect(m_zigZag, &QRadioButton::clicked, this, &MillProcess::OnZigZag);
    connect(m_finishBox, &QCheckBox::clicked, this, &MillProcess::OnFinishClicked);
    connect(m_taperBox, &QCheckBox::clicked, this, &MillProcess::OnTaperClicked);
    connect(m_taperEdit, &QLineEdit::textEdited, this, &MillProcess::OnTaperRateChange);
    connect(m_screwBox, &QCheckBox::clicked, this, &MillProcess::OnScrewUpClicked);
    connect(m_cutAreaBox, &QCheckBox::clicked, this, &MillProcess::OnCutAreaUpClicked);
    connect(m_topUse, &QCheckBox::clicked, this, &MillProcess::OnTopAroundUseClicked);
    connect(done, &QPushButton::clicked, this, &MillProcess::OnDone);
}

void MillProcess::FirstShow()
{
    m_pictureIndex = 1;
    (m_upCut == 1 ? m_upCutRadio : m_downCutRadio)->setChecked(true);
    (m_downType == 1 ? m_stepRadio : m_downType == 2 ? m_zigZag : m_vertical)->setChecked(true);
    m_finishBox->setChecked(m_bottomFinish == 1);
    m_taperBox->setChecked(m_taper == 1);
    m_screwBox->setChecked(m_screwUp == 1);
    // The rate stays visible while the taper is off but cannot be typed over; OnTaperClicked keeps
    // this in step afterwards.
    m_taperEdit->setReadOnly(m_taper == 0);
    m_tool->setEditText(QStringLiteral("tool select"));
    FillToolCombo(m_tool, FindProgramFile(m_store.FilePaths.m_ProgramFolder, menuname::Mill));
    // Set after the list is filled, because adding the first item to a combo box can replace the
    // text shown. Only the diameter appears here; tool kind, level and length stay in the members
    // until a tool text is read.
    m_tool->setEditText(f("%3.2f", m_millDiameter));
    m_cutAreaBox->setChecked(m_cutAreaUp == 1);
    m_topUse->setChecked(m_topAroundUse == 1);
    m_topValueEdit->setText(f("%3.2f", m_topAroundValue));
    m_topPitchEdit->setText(f("%3.2f", m_topAroundPitch));
    m_topCountEdit->setText(QString::number(m_topAroundCount));
    m_topZPick->setEditText(f("%3.2f", m_topAroundZPick));
    SetTopAroundEditable(m_topAroundUse);
    DoDataExchange(true);
}

bool MillProcess::FillToolCombo(QComboBox* combo, const std::string& path)
{
    return ncprop::fillFromMenuFile(combo, path, "ファイルがありません", 40);
}

// Read-only fields keep their text, so ReadTopAround still reads them when the top passes are off.
// The Z pick box of the top passes is not switched here.
void MillProcess::SetTopAroundEditable(int on)
{
    for (QLineEdit* e : {m_topValueEdit, m_topPitchEdit, m_topCountEdit})
        e->setReadOnly(on == 0);
}

// Moves the bottom pass, cut mode and taper values between fields and members. The chain stops at
// the first field that fails, so the members after it keep their last values; the order of the
// calls is the order of reading. The Z pick is only written to its box here, since OnSelectZPick
// and OnEditZPick read it.
bool MillProcess::DoDataExchange(bool toControls)
{
    if (toControls)
        m_zPickCombo->setEditText(f("%3.2f", m_zPick));
    return CDxfPropPage::ExchangeU16(m_countEdit, m_ringCount, toControls) &&
           CDxfPropPage::ExchangeU16(m_feedEdit, m_feed, toControls) &&
           CDxfPropPage::ExchangeDouble(m_pitchEdit, m_pitch, toControls) &&
           CDxfPropPage::ExchangeDouble(m_leaveEdit, m_leave, toControls) &&
           CDxfPropPage::ExchangeDouble(m_taperEdit, m_taperRate, toControls);
}

// Takes the diameter from the start of a tool text and the whole numbers that follow the tags ST,
// LV and SL. A missing tag leaves its member at the last value read, so typing a bare diameter
// keeps the kind, level and length of the tool chosen before.
void MillProcess::ReadMillLine(const std::string& text)
{
    // The padding keeps the reads behind a tag inside the string even when the tag ends the text:
    // with SL as the last two characters, the read at sl + 2 still finds blanks.
    const std::string line = text + std::string(35, ' ');
    // A diameter typed beyond a double leaves the last one read.
    const double diameter = platform::parseDouble(line);
    if (std::isfinite(diameter))
        m_millDiameter = diameter;
    const std::size_t st = line.find("ST");
    const std::size_t lv = line.find("LV");
    const std::size_t sl = line.find("SL");
    if (st != std::string::npos)
        m_toolKind = platform::parseInt(line, st + 2, 3);
    if (lv != std::string::npos)
        m_toolLevel = platform::parseInt(line, lv + 2, 3);
    if (sl != std::string::npos)
        m_toolLength = platform::parseInt(line, sl + 2, 7);
}

void MillProcess::OnSelectTool(int index)
{
    if (index < 0)
        return;
    ReadMillLine(m_tool->itemText(index).toStdString());
}

void MillProcess::OnEditTool()
{
    ReadMillLine(m_tool->currentText().toStdString());
}

// This and the next three handlers read the whole group through DoDataExchange, not just the field
// that was edited.
void MillProcess::OnPitchChange()
{
    DoDataExchange(false);
}

void MillProcess::OnCountChange()
{
    DoDataExchange(false);
}

void MillProcess::OnLeaveChange()
{
    DoDataExchange(false);
}

void MillProcess::OnFeedChange()
{
    DoDataExchange(false);
}

// Choosing from the list sends no textEdited, so OnEditZPick does not run and the item's number is
// taken here.
void MillProcess::OnSelectZPick(int index)
{
    if (index >= 0)
        m_zPick = platform::parseDouble(m_zPickCombo->itemText(index).toStdString());
}

// An emptied box counts as 0, in line with ReadTopAround, which lets an empty Z pick pass.
void MillProcess::OnEditZPick()
{
    // As it is typed: a text that is not a finite number (yet) leaves the
    // last number read; Done refuses it.
    if (m_zPickCombo->currentText().trimmed().isEmpty())
        m_zPick = 0.0;
    else
        CDxfPropPage::ReadDouble(m_zPickCombo->lineEdit(), m_zPick);
}

// The zigzag descent and Screw Up exclude each other. Choosing the zigzag clears Screw Up here,
// and OnScrewUpClicked refuses it while the zigzag is chosen; a change to one side needs the
// other.
void MillProcess::OnZigZag()
{
    m_downType = 2;
    m_screwUp = 0;
    m_screwBox->setChecked(false);
}

void MillProcess::OnFinishClicked()
{
    m_bottomFinish = m_finishBox->isChecked() ? 1 : 0;
}

void MillProcess::OnTaperClicked()
{
    m_taper = m_taperBox->isChecked() ? 1 : 0;
    m_taperEdit->setReadOnly(m_taper == 0);
}

void MillProcess::OnTaperRateChange()
{
    // Only a rate between 0 and 5 with the taper on is taken.
    const double kept = m_taperRate;
    // Read into a local, so that a number outside the range never reaches the member from here.
    // Both limits are excluded: 4.9 is taken, 5.0 leaves the rate as it was.
    double v = kept;
    if (!CDxfPropPage::ExchangeDouble(m_taperEdit, v, false))
        return;
    if (v > 0.0 && v < 5.0 && m_taper == 1)
        m_taperRate = v;
    else
        m_taperRate = kept;
}

void MillProcess::OnScrewUpClicked()
{
    if (!m_screwBox->isChecked()) {
        m_screwUp = 0;
        return;
    }
    if (m_downType == 2) {
        // The click has already ticked the box, so it has to be cleared again. setChecked sends no
        // clicked signal, so this handler is not entered a second time.
        m_screwBox->setChecked(false);
        m_screwUp = 0;
        platform::messageBox("ジグザグ降下指定では設定出来ません");
        return;
    }
    m_screwUp = 1;
}

void MillProcess::OnCutAreaUpClicked()
{
    m_cutAreaUp = m_cutAreaUp == 1 ? 0 : 1;
    // The option clicked last decides the picture. With both options on, this click shows picture
    // 2 and a click on the top passes shows 3; switching one off falls back to the picture of the
    // other if that is on, else to the plain picture 1.
    m_pictureIndex = m_cutAreaUp == 1 ? 2 : m_topAroundUse == 1 ? 3 : 1;
    m_picture->update();
}

void MillProcess::OnTopAroundUseClicked()
{
    m_topAroundUse = m_topAroundUse == 1 ? 0 : 1;
    m_pictureIndex = m_topAroundUse == 1 ? 3 : m_cutAreaUp == 1 ? 2 : 1;
    SetTopAroundEditable(m_topAroundUse);
    m_picture->update();
}

// Reads the top pass fields, which no handler follows while they are typed, and returns false at
// the first one that fails. The count and the top Z pick go through locals and reach their members
// only when everything has been read; the value and the pitch are read straight into theirs.
bool MillProcess::ReadTopAround()
{
    // ExchangeU16 needs a 16-bit variable. A negative count is raised to 0 first, since the cast
    // would turn it into a large positive one.
    std::uint16_t count = static_cast<std::uint16_t>(m_topAroundCount < 0 ? 0 : m_topAroundCount);
    if (!CDxfPropPage::ExchangeDouble(m_topValueEdit, m_topAroundValue, false) ||
        !CDxfPropPage::ExchangeDouble(m_topPitchEdit, m_topAroundPitch, false) ||
        !CDxfPropPage::ExchangeU16(m_topCountEdit, count, false))
        return false;
    double topZPick = 0.0;
    if (!m_topZPick->currentText().trimmed().isEmpty() &&
        !CDxfPropPage::ExchangeDouble(m_topZPick->lineEdit(), topZPick, false))
        return false;
    // This read is only a check and its result is dropped: m_zPick was already set by typing,
    // choosing or dragging. It keeps Done from writing while the box shows a text that is not a
    // number.
    double zPick = 0.0;
    if (!m_zPickCombo->currentText().trimmed().isEmpty() &&
        !CDxfPropPage::ExchangeDouble(m_zPickCombo->lineEdit(), zPick, false))
        return false;
    m_topAroundCount = count;
    m_topAroundZPick = topZPick;
    return true;
}

void MillProcess::OnDone()
{
    // The top passes are shown with the rest, so "all data" includes them;
    // a field that does not read has shown its prompt and nothing is
    // written.
    if (!ReadTopAround())
        return;
    // The box only announces the update and offers no way back; the copy below follows whatever is
    // pressed. The dialog is not closed here.
    platform::messageBox("全てのデータが更新されます");
    SdClassSettings& c = m_store.ClassSettings;
    c.millDiameter = m_millDiameter;
    c.toolKind = m_toolKind;
    c.toolLevel = m_toolLevel;
    c.toolLength = m_toolLength;
    c.topAroundUse = m_topAroundUse;
    c.topAroundValue = m_topAroundValue;
    c.topAroundPitch = m_topAroundPitch;
    c.topAroundCount = m_topAroundCount;
    c.topAroundZPick = m_topAroundZPick;
    c.pitch = m_pitch;
    c.ringCount = m_ringCount;
    c.zPick = m_zPick;
    c.upCut = m_upCut;
    c.leave = m_leave;
    c.feed = m_feed;
    c.downType = m_downType;
    c.taper = m_taper;
    c.taperRate = m_taperRate;
    c.cutAreaUp = m_cutAreaUp;
    c.screwUp = m_screwUp;
    c.bottomFinish = m_bottomFinish;
}

// Without a mill the press only says so. Its box takes the button's
// release, so a drag begun here would go on with no button held.
void MillProcess::OnLButtonDown()
{
    // Drag mode 2 sets the Z pick from the pointer's height, mode 1 the pitch from its sideways
    // position, and 0 only moves the marker.
    m_dragMode = MillChosen() ? 2 : 0;
}

void MillProcess::OnRButtonDown()
{
    m_dragMode = MillChosen() ? 1 : 0;
}

// Releasing either button ends the drag, whichever one began it.
void MillProcess::OnButtonUp()
{
    m_dragMode = 0;
}

bool MillProcess::MillChosen() const
{
    if (m_millDiameter >= 0.0001)
        return true;
    platform::messageBox("工具を選択してください");
    return false;
}

// Places the marker first and then, during a drag, derives the pitch or the Z pick from the
// marker's limited position rather than from the raw pointer.
void MillProcess::OnMouseMove(QPoint at)
{
    // Without a mill nothing is dragged; the press said so.
    if (m_millDiameter < 0.0001)
        return;
    int x = at.x();
    int y = at.y();
    // While a button is held, Qt also sends moves from outside the frame, so coordinates can be
    // negative or beyond its size. Such moves leave the marker and the values unchanged.
    if (x <= ActLeft || y <= ActTop || y >= ActBottom)
        return;
    // Positions between ActLeft and MarkerLeft still act, but as MarkerLeft: x = 15 is taken as
    // 27, and x = 120 as 90.
    x = std::clamp(x, MarkerLeft, MarkerRight);
    y = std::max(y, MarkerTop);
    y = std::min(y, m_pictureIndex == 2 || m_pictureIndex == 3 ? MillShelfY : PlainLowest);
    // This comes after the limits above because it overrides them: from MillShelfX on, the height
    // is the shelf's whatever the pointer's height.
    if (x >= MillShelfX)
        y = MillShelfY;
    // The marker cannot go deeper than the tool is long.
    const double thickness = m_store.ClassSettings.plateThickness;
    // Plate thickness per picture pixel. It is 0 when no thickness is set, so the test below
    // checks the thickness before anything is divided by the scale. With a scale of 2 and a tool
    // length of 15, the lowest marker position is MillTopY + 8: 15 / 2 is 7.5, cut to 7, plus 1.
    const double scale = thickness / MillPlateHeight;
    if (thickness > 0.0 && (y - MillTopY) * scale > m_toolLength)
        y = static_cast<int>(MillTopY + m_toolLength / scale) + 1;
    m_marker = QPoint(x, y);
    m_markerShown = true;
    m_picture->update();

    if (m_dragMode == 1) {
        double pitch = (RingX - x) * 0.1;
        if (x > LastPointer.x())
            pitch = std::min<double>(RingX - x, 0.75 * m_millDiameter);
        m_pitchEdit->setText(f("%2.2f", pitch));
        // setText sends no textEdited, so OnPitchChange does not run; the member is set here and
        // keeps the value before rounding to two decimals.
        m_pitch = pitch;
    } else if (m_dragMode == 2) {
        double depth = (y - MillTopY) * 0.1;
        if (y >= LastPointer.y()) {
            // Pixels become depth through the plate scale, cut to a whole number and raised by 1:
            // 10 pixels at a scale of 2 give 21. On the shelf half the mill diameter is used
            // instead, so a 10.0 mill gives 5.0. The plate thickness then limits either result,
            // and so does the tool length when it is above 0; a plate of 20 turns the 21 into 20.
            depth = static_cast<int>((y - MillTopY) * scale) + 1;
            if (x >= MillShelfX && y == MillShelfY)
                depth = m_millDiameter / 2.0;
            depth = std::min(depth, thickness);
            if (m_toolLength > 0.0)
                depth = std::min(depth, m_toolLength);
        }
        if (depth > 0.0)
            m_zPickCombo->setEditText(f("%2.2f", depth));
        m_zPick = depth;
    }
    // Kept on moves without a button too, so the first move of a drag is compared with the
    // position just before it. What is stored is the limited marker position, not the raw pointer.
    LastPointer = m_marker;
}

// Returning true ends the handling of presses, releases and moves here, so the frame itself does
// not see them. Its other events, painting among them, go on as usual.
bool MillProcess::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_picture)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            OnLButtonDown();
        else if (mouse->button() == Qt::RightButton)
            OnRButtonDown();
        return true;
    }
    case QEvent::MouseButtonRelease:
        OnButtonUp();
        return true;
    case QEvent::MouseMove:
        OnMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void MillProcess::DrawProcessPicture(QPainter& p) const
{
    DrawMillProcessPicture(p, m_pictureIndex);
    // No marker is drawn until the first accepted move has given it a position.
    if (!m_markerShown)
        return;
    const int x = m_marker.x() + MarkerDX;
    const int y = m_marker.y() + MarkerDY;
    // A taper shows a stack of three markers, each a little further out.
    if (m_taper == 1 && m_taperRate != 0.0) {
        // The offsets from (x, y) are (0, -10), (-2, -5) and (-4, 0), so the last marker drawn is
        // the lowest and sits at the height a single marker would have.
        for (int i = 0; i < 3; ++i)
            DrawMillMarker(p, x - 2 * i, y + 5 * (i - 2));
    } else {
        DrawMillMarker(p, x, y);
    }
}
