/*
 * Keeps the current drawing attributes in step with the bar's controls. A style or width choice
 * goes straight into CurrentAttributes as a number taken from its row. Presets take a longer path:
 * when the preset box gains the focus, eventFilter calls OnPresetSetFocus, which refills the list
 * from the file; choosing a row sends its text through OnPresetSelChange to ApplyPreset, which
 * searches it for keywords. A row's text is thus label and data in one. PlaceInto hands the
 * controls to a tool bar, while this object stays on as the receiver of their signals.
 */
#include "frame/AttributeBar.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include <vector>

#include "frame/InputBar.h"
#include "core/SystemData.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {
namespace attributebar {

// The row order is the stored style number, counted from 0: the third row is written to grLstyle
// as 2.
const char* const StyleItems[] = {
    "実線 ─────",
    "破線 ─　─　─　",
    "点線 ・・・・・・・・・・",
    "１鎖  ─ - ─ - ─",
    "２鎖  ── - - ─"};
const char* const WidthItems[] = {
    "細線１　───",
    "細線2　───",
    "太線１　━━━",
    "太線2　━━━"};
// These rows stand until the preset file is first read successfully. None of them holds a keyword,
// so choosing one changes no attribute.
const char* const StartPresetItems[] = {"ユーザー設定", "部品の名前", "その他", "属性設定名の登録"};

const char* const PresetFile = "PartAtt.ini";
const char* const MissingPresetMessage = "クラスメニューファイルが存在しません(PartAtt.ini)";
const char* const PresetPrompt = "menu select";
constexpr std::size_t PresetNameBytes = 240;
// A line this short cannot hold a keyword with a value after its name.
constexpr std::size_t ShortestPreset = 8;

struct Keyword {
    const char* name;
    std::size_t window;  // characters read after the keyword
};
constexpr Keyword Colour = {"COLR", 13};
constexpr Keyword Style = {"STYL", 5};
constexpr Keyword Layer = {"LAYR", 5};
constexpr Keyword Width = {"WDTH", 5};

// The value after the keyword when it stands after the line's first
// character.
bool valueAfter(const std::string& line, const Keyword& key, int& value)
{
    // In "steel COLR255" the keyword is found at 6 and the number is read from position 10, within
    // the 13 characters that COLR allows. The first occurrence decides: a line that begins with
    // the keyword is refused even if the keyword comes again later. On refusal value keeps what it
    // held.
    const std::size_t at = line.find(key.name);
    if (at == std::string::npos || at == 0)
        return false;
    value = platform::parseInt(line, at + std::char_traits<char>::length(key.name), key.window);
    return true;
}

// An editable box can show text that is no row of its list, which the preset prompt needs.
// NoInsert keeps typed text from becoming a row and upsetting the row numbers that the handlers
// store.
QComboBox* makeBox(int id, QWidget* parent, int width)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(width);
    return box;
}

} // namespace attributebar
} // namespace

CLineAttriBar::CLineAttriBar(SystemData& settings, QWidget* parent)
    : QWidget(parent), m_Settings(settings)
{
    using namespace attributebar;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(3);

    m_Style = makeBox(StyleBox, this, 170);
    for (const char* item : StyleItems)
        m_Style->addItem(QString::fromUtf8(item));
    m_Width = makeBox(WidthBox, this, 130);
    for (const char* item : WidthItems)
        m_Width->addItem(QString::fromUtf8(item));
    m_Layer = new CBarEdit(LayerField, this, 40);
    m_Height = new CBarEdit(HeightField, this, 64);
    m_Preset = makeBox(PresetBox, this, 220);
    for (const char* item : StartPresetItems)
        m_Preset->addItem(QString::fromUtf8(item));
    m_Input = new CInputBar(this);

    layout->addWidget(m_Style);
    layout->addWidget(m_Width);
    layout->addWidget(new QLabel(QString::fromUtf8("ﾚｲﾔ"), this));
    layout->addWidget(m_Layer);
    layout->addWidget(new QLabel(QString::fromUtf8("高さ"), this));
    layout->addWidget(m_Height);
    layout->addWidget(m_Preset);
    layout->addSpacing(8);
    layout->addWidget(m_Input);
    layout->addStretch(1);

    // activated is sent for a choice by the user, not for changes made by code, so refilling the
    // preset list in OnPresetSetFocus does not apply a preset.
    connect(m_Style, &QComboBox::activated, this, &CLineAttriBar::OnStyleSelChange);
    connect(m_Width, &QComboBox::activated, this, &CLineAttriBar::OnWidthSelChange);
    connect(m_Preset, &QComboBox::activated, this, &CLineAttriBar::OnPresetSelChange);
    m_Preset->installEventFilter(this);
}

void CLineAttriBar::PlaceInto(QToolBar* bar)
{
    // The widgets are collected before the first one is moved: adding a widget to the tool bar
    // gives it a new parent and takes it out of its old layout, which would upset a loop still
    // counting through that layout. Spacings and stretches have no widget and drop out here.
    const auto widgetsOf = [](QWidget* holder) {
        std::vector<QWidget*> widgets;
        for (int i = 0; i < holder->layout()->count(); ++i)
            if (QWidget* w = holder->layout()->itemAt(i)->widget())
                widgets.push_back(w);
        return widgets;
    };
    for (QWidget* w : widgetsOf(this)) {
        if (w != m_Input) {
            bar->addWidget(w);
            continue;
        }
        // The input bar is one item of this layout, so its own layout is opened to let each input
        // field become a separate tool bar item.
        bar->addSeparator();
        for (QWidget* field : widgetsOf(m_Input))
            bar->addWidget(field);
    }
    hide();
}

// Finds the three combo boxes by control id; the ids of the layer and height fields give null,
// since those are reached through LayerEdit and HeightEdit.
QComboBox* CLineAttriBar::Box(int id) const
{
    switch (id) {
    case StyleBox: return m_Style;
    case WidthBox: return m_Width;
    case PresetBox: return m_Preset;
    default: return nullptr;
    }
}

bool CLineAttriBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Preset && event->type() == QEvent::FocusIn) {
        // Focus that comes back when a message box or the list closes is
        // not the user turning to the box: reloading then would show the
        // same message again and again.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            OnPresetSetFocus();
    }
    // The event is passed on, not swallowed, so the box still takes the focus in the usual way.
    return QWidget::eventFilter(watched, event);
}

void CLineAttriBar::OnStyleSelChange(int index)
{
    if (index >= 0)
        m_Settings.CurrentAttributes.grLstyle = static_cast<std::uint16_t>(index);
}

void CLineAttriBar::OnWidthSelChange(int index)
{
    // Stored widths count from 1 while rows count from 0: the third row, index 2, is stored as 3.
    // An index of -1 means no row and is ignored.
    if (index >= 0)
        m_Settings.CurrentAttributes.grLwidth = static_cast<std::uint16_t>(index + 1);
}

void CLineAttriBar::OnPresetSetFocus()
{
    using namespace attributebar;
    // The prompt is set before the file is looked for, so it also shows when one of the early
    // returns below leaves the old list in place.
    m_Preset->setEditText(QString::fromUtf8(PresetPrompt));

    const std::string path = platform::findFileNoCase(m_Settings.FilePaths.m_ProgramFolder, PresetFile);
    if (path.empty()) {
        platform::messageBox(MissingPresetMessage, platform::MbButtons::Ok, platform::MbIcon::Error);
        return;
    }
    std::vector<std::string> names;
    try {
        platform::TextFile file(path, platform::TextFile::Mode::Read);
        std::string line;
        while (file.readLine(line)) {
            if (!line.empty() && line.front() == '*')
                continue;
            // Lines starting with '*' are skipped, empty ones become empty rows. The cut applies
            // to the data as well as to the label, since ApplyPreset later gets the row's text: a
            // keyword beyond the limit has no effect.
            names.push_back(platform::cp932::cutBytes(line, PresetNameBytes));
        }
    } catch (const platform::FileError& e) {
        // The list keeps the presets it showed.
        if (e.kind() == platform::FileError::Kind::Missing)
            platform::messageBox(MissingPresetMessage, platform::MbButtons::Ok, platform::MbIcon::Error);
        else
            platform::reportFileError(e);
        return;
    }
    // The old rows go only after the whole file was read. Clearing an editable box and adding its
    // first row also change the edit text, so the prompt has to be set again afterwards.
    m_Preset->clear();
    for (const std::string& name : names)
        m_Preset->addItem(QString::fromStdString(name));
    m_Preset->setEditText(QString::fromUtf8(PresetPrompt));
}

void CLineAttriBar::OnPresetSelChange(int index)
{
    if (index < 0 || index >= m_Preset->count())
        return;
    ApplyPreset(m_Preset->itemText(index).toStdString());
}

void CLineAttriBar::ApplyPreset(const std::string& line)
{
    using namespace attributebar;
    if (platform::cp932::byteLength(line) <= ShortestPreset)
        return;
    auto& ca = m_Settings.CurrentAttributes;
    int value = 0;
    // Each keyword is optional and may stand in any order; an attribute whose keyword is absent
    // keeps its present value.
    if (valueAfter(line, Colour, value))
        ca.grLcolr = static_cast<COLORREF>(value);
    if (valueAfter(line, Style, value))
        ca.grLstyle = static_cast<std::uint16_t>(value);
    if (valueAfter(line, Layer, value)) {
        ca.grLlayer = static_cast<std::uint16_t>(value);
        m_Layer->Write(platform::formatC("%d", value));
    }
    // The number is stored as written, without the shift that OnWidthSelChange makes: WDTH3 equals
    // choosing the third row.
    if (valueAfter(line, Width, value))
        ca.grLwidth = static_cast<std::uint16_t>(value);
}
