/*
 * Builds the controls of the contour NC pages and carries their values between widgets, page
 * members and the store's NcSystemData. Click handlers change a member, bring dependent controls
 * in line and mark the page modified, but leave the store alone. Typed numbers reach the members
 * through DoDataExchange(false), which has to succeed before OnApply writes them out. Pictures are
 * painted from the members, so a handler sets the member first and then asks for a repaint.
 */
#include "classnc/NcPropContour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "classnc/ClassPictures.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/sm_dimtext.h"
#include "shapemath/sm_state.h"

namespace {

QRadioButton* radio(QWidget* parent, int id, const char* text)
{
    return withId(new QRadioButton(QString::fromUtf8(text), parent), id);
}

QLabel* label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

// The frame that holds the picture of the chosen kind, drawn by draw
// when the frame is painted.
PictureFrame* pictureFrame(QWidget* parent, int id, std::function<void(QPainter&)> draw)
{
    auto* frame = withId(new PictureFrame(parent), id);
    frame->setFixedSize(82, 82);
    frame->SetDrawer([draw](QPainter& p) {
        p.translate(1, 1);
        draw(p);
    });
    return frame;
}

// A limit as the page shows it: four decimals, trailing zeros trimmed.
QString limitText(double value)
{
    std::string text = platform::formatC("%3.4f", value);
    ncw_SetStr(&text, 1);
    return QString::fromStdString(text);
}

} // namespace

// ------------------------------------------------------------- CProfAprouch

CProfAprouch::CProfAprouch(SystemData& store) : CNcPropPage(store, "Aprorch")
{
    // The page works on these copies until OnApply. m_values and m_edits share one order, which
    // the exchange relies on: 0 and 1 for the way in, 2 and 3 for the way out.
    const SdNcSystemData& nc = store.NcSystemData;
    m_inKind = nc.approachInKind;
    m_outKind = nc.approachOutKind;
    m_values = {nc.approachInLength, nc.approachInAngle, nc.approachOutLength, nc.approachOutAngle};

    auto* layout = new QVBoxLayout(this);
    const char* const kGroups[2] = {"In Type", "Out Type"};
    for (int g = 0; g < 2; ++g) {
        auto* group = new QGroupBox(QString::fromUtf8(kGroups[g]), this);
        auto* grid = new QGridLayout(group);
        // Group 0 gets ids 1147 to 1149, group 1 gets 1150 to 1152. Qt makes radio buttons
        // exclusive among siblings only, so with a group box each as parent the in and out choices
        // stay independent.
        const int base = 1147 + 3 * g;
        m_radios[3 * g] = radio(group, base, "Line");
        m_radios[3 * g + 1] = radio(group, base + 1, "Arc");
        m_radios[3 * g + 2] = radio(group, base + 2, "NON");
        for (int r = 0; r < 3; ++r)
            grid->addWidget(m_radios[3 * g + r], r, 0);
        // The drawer holds a pointer to the member, so each repaint shows the current choice. The
        // pointer is captured by value because kind ends with the loop pass.
        const int* kind = g == 0 ? &m_inKind : &m_outKind;
        m_frames[static_cast<std::size_t>(g)] =
            pictureFrame(group, 1157 + g, [kind](QPainter& p) { DrawApproachPicture(p, *kind); });
        grid->addWidget(m_frames[static_cast<std::size_t>(g)], 0, 1, 3, 1);
        m_edits[2 * g] = ncprop::pageEdit(this, 1153 + 2 * g);
        m_edits[2 * g + 1] = ncprop::pageEdit(this, 1154 + 2 * g);
        grid->addWidget(label(group, "Length"), 0, 2);
        grid->addWidget(m_edits[2 * g], 0, 3);
        grid->addWidget(label(group, "Angle"), 1, 2);
        grid->addWidget(m_edits[2 * g + 1], 1, 3);
        layout->addWidget(group);
    }
    // Only clicked is connected. setChecked does not emit it, so ShowKinds can set the buttons
    // without coming back into these slots.
    connect(m_radios[0], &QRadioButton::clicked, this, &CProfAprouch::OnInLine);
    connect(m_radios[1], &QRadioButton::clicked, this, &CProfAprouch::OnInArc);
    connect(m_radios[2], &QRadioButton::clicked, this, &CProfAprouch::OnInNone);
    connect(m_radios[3], &QRadioButton::clicked, this, &CProfAprouch::OnOutLine);
    connect(m_radios[4], &QRadioButton::clicked, this, &CProfAprouch::OnOutArc);
    connect(m_radios[5], &QRadioButton::clicked, this, &CProfAprouch::OnOutNone);
}

void CProfAprouch::ShowKinds()
{
    // Kind values and button positions differ: 1 is button 0, 2 is button 1, and 0 or an unknown
    // value falls to button 2. An out kind of 2 thus checks m_radios[4].
    auto index = [](int kind) { return kind == 1 ? 0 : kind == 2 ? 1 : 2; };
    m_radios[static_cast<std::size_t>(index(m_inKind))]->setChecked(true);
    m_radios[static_cast<std::size_t>(3 + index(m_outKind))]->setChecked(true);
    for (PictureFrame* frame : m_frames)
        frame->update();
}

void CProfAprouch::SetIn(int kind)
{
    m_inKind = kind;
    SetModified();
    ShowKinds();
}

void CProfAprouch::SetOut(int kind)
{
    m_outKind = kind;
    SetModified();
    ShowKinds();
}

// The kinds are shown but not read back, since the click slots keep them current. When reading,
// the first refused edit ends the loop; edits before it have already changed m_values.
bool CProfAprouch::DoDataExchange(bool toControls)
{
    if (toControls)
        ShowKinds();
    for (std::size_t i = 0; i < 4; ++i) {
        if (!ExchangeDouble(m_edits[i], m_values[i], toControls))
            return false;
    }
    return true;
}

// Writes the members without looking at the edits, so DoDataExchange(false) has to come first or
// the last typed numbers are missed.
void CProfAprouch::OnApply()
{
    SdNcSystemData& nc = m_store.NcSystemData;
    nc.approachInKind = static_cast<std::uint16_t>(m_inKind);
    nc.approachOutKind = static_cast<std::uint16_t>(m_outKind);
    nc.approachInLength = m_values[0];
    nc.approachInAngle = m_values[1];
    nc.approachOutLength = m_values[2];
    nc.approachOutAngle = m_values[3];
    SetModified(false);
}

// ---------------------------------------------------------------- ProfHight

ProfHight::ProfHight(SystemData& store) : CNcPropPage(store, "Feed & Hight")
{
    const SdNcSystemData& nc = store.NcSystemData;
    m_mode = nc.heightMode;
    m_heightOutput = nc.heightOutput;
    m_feedOutput = nc.feedOutput;
    m_feeds = {nc.feedIn, nc.feedOut, nc.feedDown, nc.feedCut};
    m_moveHeight = nc.moveHeight;
    m_workHeight = nc.workHeight;
    m_bottomZ = nc.bottomZ;

    auto* layout = new QVBoxLayout(this);
    auto* hight = new QGroupBox(QStringLiteral("Hight"), this);
    layout->addWidget(hight);
    auto* hg = new QGridLayout(hight);
    m_heightBox = withId(new QCheckBox(QStringLiteral("Output"), this), 1168);
    m_absolute = radio(this, 1159, "Absolute");
    m_relative = radio(this, 1160, "Relative");
    hg->addWidget(m_heightBox, 0, 0);
    hg->addWidget(m_absolute, 0, 1);
    hg->addWidget(m_relative, 0, 2);
    for (std::size_t i = 0; i < 3; ++i)
        m_heights[i] = ncprop::pageEdit(this, 1161 + static_cast<int>(i));
    m_workLabel = withId(label(this, "Work"), 1221);
    m_zLabel = withId(label(this, "Z"), 1222);
    hg->addWidget(label(this, "MoveZ"), 1, 0);
    hg->addWidget(m_heights[0], 1, 1);
    hg->addWidget(m_workLabel, 2, 0);
    hg->addWidget(m_heights[1], 2, 1);
    hg->addWidget(m_zLabel, 3, 0);
    hg->addWidget(m_heights[2], 3, 1);

    auto* feed = new QGroupBox(QStringLiteral("Feed"), this);
    layout->addWidget(feed);
    auto* fg = new QGridLayout(feed);
    m_feedBox = withId(new QCheckBox(QStringLiteral("Output"), this), 1169);
    fg->addWidget(m_feedBox, 0, 0);
    const char* const kFeeds[4] = {"In", "Out", "Down", "Cutting"};
    for (std::size_t i = 0; i < 4; ++i) {
        m_feedEdits[i] = ncprop::pageEdit(this, 1164 + static_cast<int>(i));
        fg->addWidget(label(this, kFeeds[i]), static_cast<int>(i) + 1, 0);
        fg->addWidget(m_feedEdits[i], static_cast<int>(i) + 1, 1);
    }
    connect(m_heightBox, &QCheckBox::clicked, this, &ProfHight::OnHeightOutputClicked);
    connect(m_feedBox, &QCheckBox::clicked, this, &ProfHight::OnFeedOutputClicked);
    connect(m_absolute, &QRadioButton::clicked, this, &ProfHight::OnAbsolute);
    connect(m_relative, &QRadioButton::clicked, this, &ProfHight::OnRelative);
}

// A mode other than 1 shows as absolute. Checking the button in code emits no clicked, so the
// preset texts of OnAbsolute and OnRelative do not replace the stored heights.
void ProfHight::OnFirstShow()
{
    (m_mode == 1 ? m_relative : m_absolute)->setChecked(true);
    // The exchange to the controls fills this edit only when it is empty, so the short form stays.
    // If the exchange runs first, this line replaces its text, and the result is the same.
    m_heights[2]->setText(limitText(m_store.NcSystemData.bottomZ));
}

// Feeds go the same way in both directions, but the cutting Z is filled from m_bottomZ only into
// an empty edit. Reading stops at the first refused number, with earlier members already changed.
bool ProfHight::DoDataExchange(bool toControls)
{
    ExchangeCheck(m_heightBox, m_heightOutput, toControls);
    ExchangeCheck(m_feedBox, m_feedOutput, toControls);
    for (std::size_t i = 0; i < 4; ++i) {
        if (!ExchangeU16(m_feedEdits[i], m_feeds[i], toControls))
            return false;
    }
    if (toControls) {
        // The cutting Z keeps the short form of its first display.
        const QString z = m_heights[2]->text();
        ExchangeDouble(m_heights[0], m_moveHeight, true);
        ExchangeDouble(m_heights[1], m_workHeight, true);
        if (z.isEmpty())
            ExchangeDouble(m_heights[2], m_bottomZ, true);
        return true;
    }
    return ExchangeDouble(m_heights[0], m_moveHeight, false) &&
           ExchangeDouble(m_heights[1], m_workHeight, false) &&
           ExchangeDouble(m_heights[2], m_bottomZ, false);
}

// Unticking locks the height edits against typing. Their numbers stay and OnApply still stores
// them; heightOutput alone carries the switch. OnFeedOutputClicked treats the feeds alike.
void ProfHight::OnHeightOutputClicked()
{
    const bool off = !m_heightBox->isChecked();
    m_heightOutput = off ? 0 : 1;
    for (QLineEdit* e : m_heights)
        e->setReadOnly(off);
    SetModified();
}

void ProfHight::OnFeedOutputClicked()
{
    const bool off = !m_feedBox->isChecked();
    m_feedOutput = off ? 0 : 1;
    for (QLineEdit* e : m_feedEdits)
        e->setReadOnly(off);
    SetModified();
}

// The second edit changes its meaning with the mode, so a gap left over from relative mode is
// replaced by 0. Only the text changes here; m_workHeight follows at the next
// DoDataExchange(false).
void ProfHight::OnAbsolute()
{
    m_mode = 0;
    m_workLabel->setText(QStringLiteral("Work"));
    m_zLabel->setText(QStringLiteral("Z"));
    m_heights[1]->setText(QStringLiteral("0"));
    m_heights[2]->setReadOnly(false);
    SetModified();
}

// The second edit becomes the gap and starts at 20. The locked cutting Z still holds its number,
// which is read and stored in bottomZ as before.
void ProfHight::OnRelative()
{
    m_mode = 1;
    m_workLabel->setText(QStringLiteral("Gap"));
    m_zLabel->setText(QStringLiteral("Auto"));
    m_heights[1]->setText(QStringLiteral("20"));
    m_heights[2]->setReadOnly(true);
    SetModified();
}

// The mode decides where the second edit goes. A 5 in absolute mode gives workHeight 5 and
// approachHeight 15; a 20 in relative mode gives approachHeight 20 and leaves workHeight in the
// store unchanged.
void ProfHight::OnApply()
{
    SdNcSystemData& nc = m_store.NcSystemData;
    nc.heightMode = static_cast<std::uint16_t>(m_mode);
    nc.heightOutput = static_cast<std::uint16_t>(m_heightOutput);
    nc.feedOutput = static_cast<std::uint16_t>(m_feedOutput);
    nc.feedIn = m_feeds[0];
    nc.feedOut = m_feeds[1];
    nc.feedDown = m_feeds[2];
    nc.feedCut = m_feeds[3];
    nc.moveHeight = m_moveHeight;
    nc.bottomZ = m_bottomZ;
    // The second edit is the work top in absolute mode, the gap above it
    // in relative mode.
    if (m_mode == 0) {
        nc.workHeight = m_workHeight;
        nc.approachHeight = m_workHeight + 10.0;
    } else {
        nc.approachHeight = m_workHeight;
    }
    SetModified(false);
}

// ------------------------------------------------------------- ProfDownType

ProfDownType::ProfDownType(SystemData& store)
    : CNcPropPage(store, "Down Type"), m_kind(store.NcSystemData.downKind)
{
    auto* layout = new QHBoxLayout(this);
    m_frame = pictureFrame(this, 1158, [this](QPainter& p) { DrawDownPicture(p, m_kind); });
    layout->addWidget(m_frame);
    auto* group = new QGroupBox(QStringLiteral("Type"), this);
    auto* g = new QVBoxLayout(group);
    const char* const kTexts[3] = {"straight", "step", "ranpping"};
    for (int k = 0; k < 3; ++k) {
        m_radios[static_cast<std::size_t>(k)] = radio(group, 1162 + k, kTexts[k]);
        g->addWidget(m_radios[static_cast<std::size_t>(k)]);
        // k is captured by value so that each button keeps its own number. That number is stored
        // as downKind, so the order of kTexts must not change.
        connect(m_radios[static_cast<std::size_t>(k)], &QRadioButton::clicked, this, [this, k] {
            m_kind = k;
            m_frame->update();
            SetModified();
        });
    }
    layout->addWidget(group);
}

bool ProfDownType::DoDataExchange(bool toControls)
{
    // Keeps a stored kind outside 0 to 2 from indexing past m_radios. No button is checked then,
    // and OnApply hands the same number back unless one is clicked.
    if (toControls && m_kind >= 0 && m_kind < 3)
        m_radios[static_cast<std::size_t>(m_kind)]->setChecked(true);
    return true;
}

void ProfDownType::OnApply()
{
    m_store.NcSystemData.downKind = static_cast<std::uint16_t>(m_kind);
    SetModified(false);
}

// ----------------------------------------------------------------- ProfPick

namespace {
// Positions in the combo boxes: the first two in m_type, NoRetract as the fourth item of
// m_retract. The positions are also what is stored, so the items must be added in this order.
constexpr int ContourType = 0;
constexpr int AreaType = 1;
constexpr int NoRetract = 3;
} // namespace

ProfPick::ProfPick(SystemData& store) : CNcPropPage(store, "Pitch")
{
    const SdNcSystemData& nc = store.NcSystemData;
    m_aroundCount = nc.aroundCount;
    m_aroundPitch = nc.aroundPitch;
    m_zCount = nc.zCount;
    m_zPitch = nc.zPitch;
    m_retractMode = nc.retractMode;
    m_retractValue = nc.retractValue;
    m_typeIndex = gs_BitChkNo(nc.pickTypeBits, 1) ? 1 : 0;
    m_perLine = gs_BitChkNo(nc.pickBits, 6) ? 1 : 0;
    // The lower limit starts at the stored bottomZ and the upper one at 0, so a bottomZ of -12
    // shows the limits 0 and -12. They have no effect on the store while the limits box is off.
    m_lower = nc.bottomZ;

    auto* layout = new QVBoxLayout(this);
    auto* contour = new QGroupBox(QString::fromUtf8("輪郭"), this);
    auto* cg = new QGridLayout(contour);
    m_type = withId(new QComboBox(this), 1237);
    m_type->addItems({QString::fromUtf8("輪郭タイプ"), QString::fromUtf8("領域タイプ")});
    m_aroundCountEdit = ncprop::pageEdit(this, 1170);
    m_aroundPitchEdit = ncprop::pageEdit(this, 1172);
    cg->addWidget(m_type, 0, 0, 1, 2);
    cg->addWidget(label(this, "Around"), 1, 0);
    cg->addWidget(m_aroundCountEdit, 1, 1);
    cg->addWidget(label(this, "Pitch"), 2, 0);
    cg->addWidget(m_aroundPitchEdit, 2, 1);
    layout->addWidget(contour);

    auto* zpick = new QGroupBox(QStringLiteral("Z PICK"), this);
    auto* zg = new QGridLayout(zpick);
    m_zCountEdit = ncprop::pageEdit(this, 1171);
    m_zPitchEdit = ncprop::pageEdit(this, 1173);
    m_limitsBox = withId(new QCheckBox(QString::fromUtf8("上下限で指定する"), this), 1091);
    m_upperEdit = ncprop::pageEdit(this, 1174);
    m_lowerEdit = ncprop::pageEdit(this, 1175);
    zg->addWidget(label(this, "Z Count"), 0, 0);
    zg->addWidget(m_zCountEdit, 0, 1);
    zg->addWidget(label(this, "Z Pick"), 1, 0);
    zg->addWidget(m_zPitchEdit, 1, 1);
    zg->addWidget(m_limitsBox, 0, 2, 1, 2);
    zg->addWidget(label(this, "上値"), 1, 2);
    zg->addWidget(m_upperEdit, 1, 3);
    zg->addWidget(label(this, "下値"), 2, 2);
    zg->addWidget(m_lowerEdit, 2, 3);
    layout->addWidget(zpick);

    auto* style = new QGroupBox(QString::fromUtf8("Z PICK　Style　＆　Air　CUT　Style"), this);
    auto* sg = new QGridLayout(style);
    m_perLineBox = withId(new QCheckBox(QString::fromUtf8("ライン毎に出力する"), this), 1092);
    m_retract = withId(new QComboBox(this), 1236);
    for (const char* item : {"常に移動高さで回避する", "移動高さを絶対値で回避する",
                             "移動高さを相対値で回避する", "回避しない"})
        m_retract->addItem(QString::fromUtf8(item));
    m_retractEdit = ncprop::pageEdit(this, 1176);
    sg->addWidget(m_perLineBox, 0, 0);
    sg->addWidget(m_retract, 1, 0);
    sg->addWidget(m_retractEdit, 1, 1);
    m_picture = withId(new PictureFrame(this), 1238);
    m_picture->setFixedSize(73, 70);
    m_picture->SetDrawer([this](QPainter& p) {
        p.translate(5, 5);
        DrawRetractPicture(p, m_retractMode);
    });
    sg->addWidget(m_picture, 0, 2, 2, 1);
    layout->addWidget(style);

    connect(m_limitsBox, &QCheckBox::clicked, this, &ProfPick::OnLimitsClicked);
    connect(m_perLineBox, &QCheckBox::clicked, this, &ProfPick::OnPerLineClicked);
    // activated comes only from a choice by the user. setCurrentIndex does not emit it, so
    // ShowState raises no message box and changes no setting.
    connect(m_retract, &QComboBox::activated, this, &ProfPick::OnSelectRetract);
    connect(m_type, &QComboBox::activated, this, &ProfPick::OnSelectType);
}

void ProfPick::ShowState()
{
    m_upperEdit->setText(limitText(m_upper));
    m_lowerEdit->setText(limitText(m_lower));
    m_upperEdit->setReadOnly(m_limitsMode == 0);
    m_lowerEdit->setReadOnly(m_limitsMode == 0);
    // The number is open for typing in modes 1 and 2 only. OnSelectRetract and OnSelectType repeat
    // this test and have to change with it.
    m_retractEdit->setReadOnly(m_retractMode == 0 || m_retractMode == NoRetract);
    m_type->setCurrentIndex(m_typeIndex);
    m_retract->setCurrentIndex(m_retractMode);
    m_limitsBox->setChecked(m_limitsMode == 1);
    m_perLineBox->setChecked(m_perLine == 1);
}

// Combo and check boxes are not read back, because their slots keep the members current. The
// limits are read even while locked, and a refused number anywhere ends the chain with false.
bool ProfPick::DoDataExchange(bool toControls)
{
    if (toControls) {
        ExchangeU16(m_aroundCountEdit, m_aroundCount, true);
        ExchangeU16(m_zCountEdit, m_zCount, true);
        ExchangeDouble(m_aroundPitchEdit, m_aroundPitch, true);
        ExchangeDouble(m_zPitchEdit, m_zPitch, true);
        ExchangeDouble(m_retractEdit, m_retractValue, true);
        ShowState();
        return true;
    }
    return ExchangeU16(m_aroundCountEdit, m_aroundCount, false) &&
           ExchangeU16(m_zCountEdit, m_zCount, false) &&
           ExchangeDouble(m_aroundPitchEdit, m_aroundPitch, false) &&
           ExchangeDouble(m_zPitchEdit, m_zPitch, false) &&
           ExchangeDouble(m_upperEdit, m_upper, false) &&
           ExchangeDouble(m_lowerEdit, m_lower, false) &&
           ExchangeDouble(m_retractEdit, m_retractValue, false);
}

// Only locks or unlocks the limit edits. Pass count and pitch are worked out in OnApply, so the Z
// edits do not react to typed limits before that.
void ProfPick::OnLimitsClicked()
{
    m_limitsMode = m_limitsMode == 1 ? 0 : 1;
    m_upperEdit->setReadOnly(m_limitsMode == 0);
    m_lowerEdit->setReadOnly(m_limitsMode == 0);
    SetModified();
}

void ProfPick::OnPerLineClicked()
{
    m_perLine = m_perLine == 1 ? 0 : 1;
    SetModified();
}

// Contour with NoRetract only gets a message here: the mode stays chosen and CanApply refuses it
// later. Area with NoRetract needs output per line, so the tick is set for the user.
void ProfPick::OnSelectRetract(int index)
{
    m_retractMode = index;
    if (m_typeIndex == ContourType && m_retractMode == NoRetract) {
        platform::messageBox("輪郭タイプで「回避しない」の設定は出来ません\n\n再選択してください");
    } else if (m_typeIndex == AreaType && m_retractMode == NoRetract && m_perLine == 0) {
        platform::messageBox("領域タイプで「回避しない」の場合、ライン毎にチェックを入れます");
        m_perLine = 1;
    }
    m_retractEdit->setReadOnly(m_retractMode == 0 || m_retractMode == NoRetract);
    m_perLineBox->setChecked(m_perLine == 1);
    m_picture->update();
    SetModified();
}

// Brings the dependent choices into a state that passes the type rules of CanApply. Contour drops
// to retract mode 0, which clears a NoRetract left from the area type; area sets the per-line tick
// and keeps the retract mode.
void ProfPick::OnSelectType(int index)
{
    m_typeIndex = index;
    if (m_typeIndex == ContourType) {
        m_retractMode = 0;
        m_perLine = 0;
    } else {
        m_perLine = 1;
    }
    m_retract->setCurrentIndex(m_retractMode);
    m_retractEdit->setReadOnly(m_retractMode == 0 || m_retractMode == NoRetract);
    m_perLineBox->setChecked(m_perLine == 1);
    m_picture->update();
    SetModified();
}

namespace {
// The Z passes between limits d apart at pitch p: as many as fit, one
// more when the rest is over 0.1.
int zPassCount(double d, double p)
{
    // The cast drops the fraction. d = 10 and p = 3 give 3 passes covering 9, which is below 9.9,
    // so a fourth is added; d = 9.0625 stays at 3. p must not be 0, and CanApply turns away
    // pitches below 0.001 first.
    int n = static_cast<int>(d / p);
    if (n * p < d - 0.1)
        ++n;
    return n;
}
constexpr const char* PositiveNumbers = "輪郭ピック量,Ｚピック量および回数は正数で入力してください";
} // namespace

// Replaces the typed pitch by an even one: 10 apart at 3.5 becomes 3 passes of 3.333. The pitch
// can also grow, as 10.0625 at 2 stays at 5 passes of 2.012. Crossed limits give a message and
// leave count and pitch as typed.
void ProfPick::ComputeZPasses()
{
    if (m_lower > m_upper) {
        platform::messageBox("ERROR　!!　　上限＜下限の値");
        return;
    }
    const double d = m_upper - m_lower;
    const int n = zPassCount(d, m_zPitch);
    // No pass is refused before the apply comes here (CanApply).
    if (n < 1)
        return;
    m_zCount = static_cast<std::uint16_t>(n);
    // Rounding down keeps the passes together within the limits: 3 times 3.333 is 9.999, while
    // 3.334 would reach 10.002. n is at least 1 by now, so the division is defined.
    m_zPitch = std::floor(d / n * 1000.0) / 1000.0;
}

// Tests the members, so the edits have to be read first. The per-line tick can be removed after
// the retract mode was chosen, which is why the pair is tested again here.
bool ProfPick::CanApply()
{
    if (m_typeIndex == AreaType && m_retractMode == NoRetract && m_perLine == 0) {
        platform::messageBox("領域タイプ+ライン毎チェック無し+回避しない＝移動高さの出力がされません");
        return false;
    }
    if (m_typeIndex == ContourType && m_retractMode == NoRetract) {
        platform::messageBox(
            "ZPICKタイプの設定エラー\n\n輪郭タイプで「回避しない」の設定は出来ません\n\n再選択してください");
        return false;
    }
    // Catches zero and negative pitches too. It has to stand before the limits test, where
    // zPassCount divides by m_zPitch.
    if (m_zPitch < 0.001 || m_aroundPitch < 0.001) {
        platform::messageBox(PositiveNumbers);
        return false;
    }
    // Limits 0.1 or less apart give no Z pass, and a pitch of d / 0: the
    // page is refused as a count that is not positive.
    if (m_limitsMode == 1 && m_lower <= m_upper && zPassCount(m_upper - m_lower, m_zPitch) < 1) {
        platform::messageBox(PositiveNumbers);
        return false;
    }
    return true;
}

void ProfPick::OnApply()
{
    SdNcSystemData& nc = m_store.NcSystemData;
    // Has to run before the writes below, as it replaces m_zCount and m_zPitch. ProfHight writes
    // bottomZ as well, so when both pages apply, the later one decides its value.
    if (m_limitsMode == 1) {
        nc.bottomZ = m_lower;
        ComputeZPasses();
    }
    nc.aroundCount = m_aroundCount;
    nc.aroundPitch = m_aroundPitch;
    nc.zCount = m_zCount;
    nc.zPitch = m_zPitch;
    nc.retractMode = static_cast<std::uint16_t>(m_retractMode);
    nc.retractValue = m_retractValue;
    nc.pickTypeBits = static_cast<std::uint16_t>(gs_BitSetNo(nc.pickTypeBits, 1, m_typeIndex));
    nc.pickBits = static_cast<std::uint16_t>(gs_BitSetNo(nc.pickBits, 6, m_perLine));
    // The limits count for one apply. After it the computed count and pitch are ordinary settings,
    // stored again without a new calculation.
    m_limitsMode = 0;
    SetModified(false);
}
