/*
 * Fills the fields of two dialogs from the class settings, then writes the user's edits back to
 * the same settings. The edit handlers run on Qt signals raised by user input, not by setText or
 * setCurrentIndex, so filling the fields from code does not store anything. Apart from OnNew, each
 * handler first pulls its dialog's edits into members with DoDataExchange(false) and gives up when
 * one is refused. ElemSetClass splits the class number into hundreds, taken from the chosen name,
 * and the rest, typed as a number.
 */
#include "classnc/ElemDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "classnc/NcPropCommon.h"
#include "toolfile/ClassMenuNames.h"
#include "core/CommandIds.h"
#include "core/DxfPropPage.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {
namespace elemdialogs {

const char* const ClassLocked = "クラス別チェックマークが設定されています。\nクラスは変更出来ません";
const char* const NumberLocked =
    "クラス別チェックマークが設定されています。\nクラス番号は変更出来ません";
const char* const HeightWithPickOn =
    "高さ同時取得チェックマークがOnになっています\n設定を有効にするのはOffにする必要があります\n\n"
    "チェックマークをOffにしますか？";

QLabel* label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

// Without a shell the command is dropped, so callers read the settings again afterwards instead of
// assuming it took effect.
void send(int command)
{
    if (Shell* shell = TheShell())
        shell->SendCommand(command);
}

} // namespace elemdialogs
} // namespace

using namespace elemdialogs;

// ------------------------------------------------------------- ElemMvPosWin

ElemMvPosWin::ElemMvPosWin(QWidget* parent, SystemData& store) : QDialog(parent), m_store(store)
{
    const SdClassSettings& cls = store.ClassSettings;
    // This order is the index that OnChange, m_edits and kFields share; change it in all of them
    // together.
    m_values = {cls.angle, cls.angle2, cls.reliefAmount, cls.sizeX, cls.sizeY};
    setWindowTitle(QStringLiteral("option"));
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Part Status"), this);
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    struct Field {
        int id;
        const char* text;
        int row;
    };
    // Listed by value index, not by screen position: Size X is index 3 but sits in row 0.
    const Field kFields[5] = {
        {1031, "Angle", 2}, {1032, "Ang 2", 3}, {1033, "Lenghth", 4}, {1029, "Size X", 0},
        {1030, "Size Y", 1},
    };
    for (int i = 0; i < 5; ++i) {
        const Field fd = kFields[i];
        auto* e = withId(new QLineEdit(this), fd.id);
        m_edits[static_cast<std::size_t>(i)] = e;
        grid->addWidget(label(this, fd.text), fd.row, 0);
        grid->addWidget(e, fd.row, 1);
        connect(e, &QLineEdit::textEdited, this, [this, i] { OnChange(i); });
    }
    DoDataExchange(true);
}

// Stops at the first refused edit, so the values after it keep their earlier contents. Index 0,
// the angle, is the one exchanged with a range, -360 to 360.
bool ElemMvPosWin::DoDataExchange(bool toControls)
{
    for (std::size_t i = 0; i < 5; ++i) {
        const bool ok = i == 0 ? CDxfPropPage::ExchangeDoubleRange(m_edits[i], m_values[i],
                                                                   toControls, -360.0, 360.0)
                               : CDxfPropPage::ExchangeDouble(m_edits[i], m_values[i], toControls);
        if (!ok)
            return false;
    }
    return true;
}

// A refused text in any of the five edits blocks the write, even when another field was edited.
// Otherwise just the edited setting is written.
void ElemMvPosWin::OnChange(int field)
{
    if (!DoDataExchange(false))
        return;
    SdClassSettings& cls = m_store.ClassSettings;
    double* const settings[5] = {&cls.angle, &cls.angle2, &cls.reliefAmount, &cls.sizeX,
                                 &cls.sizeY};
    *settings[field] = m_values[static_cast<std::size_t>(field)];
}

// ------------------------------------------------------------- ElemSetClass

ElemSetClass::ElemSetClass(QWidget* parent, SystemData& store)
    : QDialog(parent), m_store(store), m_thickness(store.ClassSettings.plateThickness)
{
    setWindowTitle(QStringLiteral("Set Class"));
    auto* grid = new QGridLayout(this);
    m_names = withId(new QComboBox(this), 1034);
    m_names->setEditable(true);
    // The position in the list gives the hundreds of the class number, so typed text must not
    // become an entry of its own.
    m_names->setInsertPolicy(QComboBox::NoInsert);
    auto* newButton = withId(new QPushButton(QStringLiteral("New"), this), 1006);
    // Push buttons in a QDialog are auto-default, so Enter in an edit could otherwise press New.
    newButton->setAutoDefault(false);
    m_numberEdit = withId(new QLineEdit(this), 1035);
    m_thicknessEdit = withId(new QLineEdit(this), 1036);
    grid->addWidget(label(this, "name"), 0, 0);
    grid->addWidget(m_names, 0, 1, 1, 2);
    grid->addWidget(newButton, 0, 3);
    grid->addWidget(label(this, "No"), 1, 0);
    grid->addWidget(m_numberEdit, 1, 1);
    grid->addWidget(label(this, "Thickness"), 2, 0);
    grid->addWidget(m_thicknessEdit, 2, 1);
    auto* face = new QGroupBox(QStringLiteral("Active Face"), this);
    auto* fg = new QGridLayout(face);
    // What the two faces should select is not settled; they carry no
    // action.
    m_up = withId(new QRadioButton(QString::fromUtf8("↑"), face), 1038);
    m_down = withId(new QRadioButton(QString::fromUtf8("↓"), face), 1039);
    m_heightEdit = withId(new QLineEdit(face), 1037);
    fg->addWidget(m_up, 0, 0);
    fg->addWidget(m_down, 1, 0);
    fg->addWidget(label(face, "Hight"), 0, 1);
    fg->addWidget(m_heightEdit, 1, 1);
    grid->addWidget(face, 1, 2, 2, 2);

    // Puts the thickness in its edit; FirstExchange then replaces the initial number and height
    // with those of the settings.
    DoDataExchange(true);
    FirstExchange();

    connect(m_names, &QComboBox::activated, this, &ElemSetClass::OnSelectName);
    connect(m_numberEdit, &QLineEdit::textEdited, this, &ElemSetClass::OnNumberChange);
    connect(m_thicknessEdit, &QLineEdit::textEdited, this, &ElemSetClass::OnThicknessChange);
    connect(m_heightEdit, &QLineEdit::textEdited, this, &ElemSetClass::OnHeightChange);
    connect(newButton, &QPushButton::clicked, this, &ElemSetClass::OnNew);
}

void ElemSetClass::FirstExchange()
{
    const SdClassSettings& cls = m_store.ClassSettings;
    m_down->setChecked(true);
    const std::string names = FindProgramFile(m_store.FilePaths.m_ProgramFolder, menuname::ClassNames);
    ncprop::fillFromMenuFile(m_names, names, "ファイルがありません", 19);
    // Class 305 gives index 2 and hundreds 300; anything below 200 gives index 0 and hundreds 100.
    // With fewer names than that the name stays blank, but m_hundreds still holds.
    int i = cls.classNumber / 100 - 1;
    if (i < 1)
        i = 0;
    m_hundreds = (i + 1) * 100;
    if (i < m_names->count())
        m_names->setCurrentIndex(i);
    else
        m_names->setEditText(QString());
    ShowClassNumber(cls.classNumber);
    m_heightEdit->setText(QString::fromStdString(platform::formatC("%3.3f", cls.elementZ)));
    m_heightText = m_heightEdit->text().toStdString();
}

bool ElemSetClass::DoDataExchange(bool toControls)
{
    if (!CDxfPropPage::ExchangeU16(m_numberEdit, m_number, toControls))
        return false;
    if (!CDxfPropPage::ExchangeDouble(m_thicknessEdit, m_thickness, toControls))
        return false;
    CDxfPropPage::ExchangeText(m_heightEdit, m_heightText, toControls);
    return true;
}

// Shows the last two characters: 305 appears as "05" and sets m_number to 5. The hundreds are set
// elsewhere, by FirstExchange and OnSelectName.
void ElemSetClass::ShowClassNumber(int classNumber)
{
    std::string text = std::to_string(classNumber);
    if (text.size() > 2)
        text = text.substr(text.size() - 2);
    m_number = static_cast<std::uint16_t>(platform::parseInt(text));
    m_numberEdit->setText(QString::fromStdString(text));
}

// Index 2 with number 5 stores class 305. While currentClassOnly is set, m_hundreds still follows
// the choice but the stored class number stays.
void ElemSetClass::OnSelectName(int index)
{
    if (!DoDataExchange(false) || index < 0)
        return;
    m_hundreds = (index + 1) * 100;
    DoDataExchange(true);
    if (m_store.ClassSettings.currentClassOnly == 0)
        m_store.ClassSettings.classNumber = m_hundreds + m_number;
    else
        platform::messageBox(ClassLocked);
}

void ElemSetClass::OnNumberChange()
{
    if (!DoDataExchange(false))
        return;
    if (m_store.ClassSettings.currentClassOnly == 0)
        m_store.ClassSettings.classNumber = m_number + m_hundreds;
    else
        platform::messageBox(NumberLocked);
}

void ElemSetClass::OnThicknessChange()
{
    if (!DoDataExchange(false))
        return;
    m_store.ClassSettings.plateThickness = m_thickness;
}

void ElemSetClass::OnHeightChange()
{
    if (!DoDataExchange(false))
        return;
    SdClassSettings& cls = m_store.ClassSettings;
    // After OK the flag is tested again below, so the height is stored only if the command really
    // switched it off. Cancel empties the edit and leaves elementZ alone, since the flag is still
    // set.
    if (cls.heightWithPick != 0) {
        if (platform::messageBox(HeightWithPickOn, platform::MbButtons::OkCancel) ==
            platform::MbResult::Ok) {
            send(cmd::HeightWithPick);
        } else {
            m_heightEdit->clear();
            m_heightText.clear();
        }
    }
    // As it is typed: a text that is not a finite number (yet) leaves the
    // height at the last number read.
    if (cls.heightWithPick == 0) {
        // An empty or blank edit counts as height 0, unlike unfinished text.
        if (m_heightEdit->text().trimmed().isEmpty())
            cls.elementZ = 0.0;
        else
            CDxfPropPage::ReadDouble(m_heightEdit, cls.elementZ);
    }
}

// The lock is tested before the command goes out, so a locked class gets no new number. The number
// shown is read back from the settings after the command.
void ElemSetClass::OnNew()
{
    if (m_store.ClassSettings.currentClassOnly != 0) {
        platform::messageBox(NumberLocked);
        return;
    }
    send(cmd::NewClassNumber);
    ShowClassNumber(m_store.ClassSettings.classNumber);
}
