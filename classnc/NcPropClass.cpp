/*
 * Each page works on its own copy of the settings. OnFirstShow fills the copy from the store,
 * DoDataExchange moves the numbers between the copy and the edit fields, and OnApply writes the
 * copy back and clears the modified mark. The store is not changed before OnApply, which takes the
 * numbers from the copy and not from the fields, so DoDataExchange(false) has to run first. The
 * pages share no storage: they use OptionWords 1 to 4 in turn, and OptionValues 1 to 8 with 16 and
 * 17, then 9, 10 to 15, and 18.
 */
#include "classnc/NcPropClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "toolfile/ClassMenuNames.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {

QLabel* label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

// The combo is editable so that it can show a stored value that is not in its list. NoInsert keeps
// text typed there from becoming a list item.
QComboBox* dropDown(QWidget* parent, int id)
{
    auto* combo = withId(new QComboBox(parent), id);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// The leading number of a list item; 0 when the text begins with none.
double leadingValue(const QString& text)
{
    return platform::parseDouble(text.toStdString());
}

// Changes only the text: setEditText raises no activated signal, so the value behind it keeps its
// full precision. A stored 2.126 shows as "2.13" and is still saved as 2.126 unless an item is
// chosen.
void showValue(QComboBox* combo, double value)
{
    combo->setEditText(QString::fromStdString(platform::formatC("%3.2f", value)));
}

} // namespace

// ---------------------------------------------------------------- CBIT8CLSA

CBIT8CLSA::CBIT8CLSA(SystemData& store) : CNcPropPage(store, "センタードリル"), m_bits(this)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_bits.add(1194, "センタードリル加工データを出力する", 1), 0, 0, 1, 5);
    grid->addWidget(label(this, "第１径"), 1, 0);
    grid->addWidget(label(this, "第２径"), 1, 4);
    m_centre1 = dropDown(this, 1196);
    m_limit = ncprop::pageEdit(this, 1198);
    m_centre2 = dropDown(this, 1197);
    grid->addWidget(m_centre1, 2, 0);
    grid->addWidget(label(this, "＜"), 2, 1);
    grid->addWidget(m_limit, 2, 2);
    grid->addWidget(label(this, "＜"), 2, 3);
    grid->addWidget(m_centre2, 2, 4);
    m_depth1 = ncprop::pageEdit(this, 1199);
    m_depth2 = ncprop::pageEdit(this, 1200);
    grid->addWidget(m_depth1, 3, 0);
    grid->addWidget(label(this, "深さ"), 3, 2);
    grid->addWidget(m_depth2, 3, 4);

    grid->addWidget(m_bits.add(1195, "面取り加工データを出力する", 2), 4, 0, 1, 5);
    m_chamfer1 = dropDown(this, 1204);
    m_chamferLimit = ncprop::pageEdit(this, 1203);
    m_chamfer2 = dropDown(this, 1205);
    grid->addWidget(m_chamfer1, 5, 0);
    grid->addWidget(label(this, "＜"), 5, 1);
    grid->addWidget(m_chamferLimit, 5, 2);
    grid->addWidget(label(this, "＜"), 5, 3);
    grid->addWidget(m_chamfer2, 5, 4);
    m_angle1 = ncprop::pageEdit(this, 1201);
    m_angle2 = ncprop::pageEdit(this, 1202);
    grid->addWidget(m_angle1, 6, 0);
    grid->addWidget(label(this, "角度"), 6, 2);
    grid->addWidget(m_angle2, 6, 4);

    // activated comes only from a choice by the user, so filling the lists and showing the stored
    // values in OnFirstShow does not mark the page as modified.
    connect(m_centre1, &QComboBox::activated, this, &CBIT8CLSA::OnSelectCentre1);
    connect(m_centre2, &QComboBox::activated, this, &CBIT8CLSA::OnSelectCentre2);
    connect(m_chamfer1, &QComboBox::activated, this, &CBIT8CLSA::OnSelectChamfer1);
    connect(m_chamfer2, &QComboBox::activated, this, &CBIT8CLSA::OnSelectChamfer2);
}

// When the file cannot be read, the user gets a message, the combo keeps the items it had and the
// result is false.
bool CBIT8CLSA::FillComboFromMenuFile(QComboBox* combo, const std::string& path)
{
    return ncprop::fillFromMenuFile(combo, path, "ファイルがありません", 130);
}

void CBIT8CLSA::OnFirstShow()
{
    // Maps positions in m_values to slots in OptionValues: m_values[7] is slot 8, but m_values[8]
    // is slot 16. OnApply has the same table and the two must stay equal, or values would be saved
    // into other slots than they came from.
    static const int kValues[10] = {1, 2, 3, 4, 5, 6, 7, 8, 16, 17};
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = m_store.OptionValues[static_cast<std::size_t>(kValues[i])];
    m_bits.load(m_store.OptionWords[1]);
    const std::string& folder = m_store.FilePaths.m_ProgramFolder;
    const std::string centre = FindProgramFile(folder, menuname::Centre);
    const std::string edge = FindProgramFile(folder, menuname::Edge);
    FillComboFromMenuFile(m_centre1, centre);
    FillComboFromMenuFile(m_centre2, centre);
    FillComboFromMenuFile(m_chamfer1, edge);
    FillComboFromMenuFile(m_chamfer2, edge);
    // The stored values are shown after the lists are filled, because clearing a combo and adding
    // its first item replaces the text in its edit field.
    showValue(m_centre1, m_values[0]);
    showValue(m_centre2, m_values[1]);
    showValue(m_chamfer1, m_values[5]);
    showValue(m_chamfer2, m_values[6]);
}

// The chain stops at the first field that fails: the fields before it have already been taken
// over, and those after it keep their old values.
bool CBIT8CLSA::DoDataExchange(bool toControls)
{
    // The combos are not exchanged: only a choice from their lists counts.
    return ExchangeShown(m_limit, m_values[2], toControls) &&
           ExchangeShown(m_depth1, m_values[8], toControls) &&
           ExchangeShown(m_depth2, m_values[9], toControls) &&
           ExchangeShown(m_angle1, m_values[3], toControls) &&
           ExchangeShown(m_angle2, m_values[4], toControls) &&
           ExchangeShown(m_chamferLimit, m_values[7], toControls);
}

// Works only as part of a slot call, since sender() names the combo that raised the signal; called
// directly it finds no combo and does nothing. value is the element of m_values that belongs to
// that combo, as the OnSelect methods in the header pair them.
void CBIT8CLSA::OnSelectValue(int index, double& value)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo || index < 0 || index >= combo->count())
        return;
    value = leadingValue(combo->itemText(index));
    SetModified();
}

void CBIT8CLSA::OnApply()
{
    static const int kValues[10] = {1, 2, 3, 4, 5, 6, 7, 8, 16, 17};
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_store.OptionValues[static_cast<std::size_t>(kValues[i])] = m_values[i];
    // Starts from the word now in the store, so that bits without a box on this page are carried
    // over.
    m_store.OptionWords[1] = static_cast<std::uint16_t>(m_bits.store(m_store.OptionWords[1]));
    SetModified(false);
}

// ---------------------------------------------------------------- CBIT8CLSB

CBIT8CLSB::CBIT8CLSB(SystemData& store) : CNcPropPage(store, "変換"), m_bits(this)
{
    static const char* const kLabels[7] = {
        "コンバートによる追加要素を作成する",       "有効刃長のチェックを行う",
        "高さ別にデータを作成する",                 "工具リストをデータに添付する",
        "固定サイクル行の前に空白行を追加する",     "ライナーを使用し貫通チェックを行う",
        "固定サイクルのキャンセルにG８０を追加する",
    };
    auto* grid = new QGridLayout(this);
    // The position in kLabels fixes the bit, the control id and the row: the third label is bit 3,
    // id 1188, row 2. Moving a label would therefore change the meaning of a saved bit.
    for (int n = 1; n <= 7; ++n)
        grid->addWidget(m_bits.add(1185 + n, kLabels[n - 1], n), n - 1, 0, 1, 2);
    grid->addWidget(label(this, "使用するライナーの高さ"), 7, 0);
    m_linerEdit = ncprop::pageEdit(this, 1193);
    grid->addWidget(m_linerEdit, 7, 1);
}

void CBIT8CLSB::OnFirstShow()
{
    m_bits.load(m_store.OptionWords[2]);
    m_linerHeight = m_store.OptionValues[9];
}

bool CBIT8CLSB::DoDataExchange(bool toControls)
{
    return ExchangeShown(m_linerEdit, m_linerHeight, toControls);
}

void CBIT8CLSB::OnApply()
{
    m_store.OptionValues[9] = m_linerHeight;
    m_store.OptionWords[2] = static_cast<std::uint16_t>(m_bits.store(m_store.OptionWords[2]));
    SetModified(false);
}

// ---------------------------------------------------------------- CBIT8CLSC

CBIT8CLSC::CBIT8CLSC(SystemData& store) : CNcPropPage(store, "Zスタイル"), m_bits(this)
{
    // Edit i has the id 1209 + i and belongs to m_values[i] and OptionValues[10 + i]. Positions 2
    // and 3 are the speed and feed percentages, which the material code addresses by these
    // numbers.
    auto* grid = new QGridLayout(this);
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i] = ncprop::pageEdit(this, 1209 + static_cast<int>(i));
    grid->addWidget(m_bits.add(1091, "工具安全移動高さを指示する", 1), 0, 0, 1, 3);
    grid->addWidget(m_edits[0], 0, 3);
    grid->addWidget(m_bits.add(1092, "ワーク直前高さ（隙量）を指示する", 2), 1, 0, 1, 3);
    grid->addWidget(m_edits[1], 1, 3);
    QCheckBox* material = m_bits.add(1093, "材質による条件の変更を行う", 3);
    grid->addWidget(material, 2, 0, 1, 4);
    m_material = dropDown(this, 1208);
    static const char* const kBuiltIn[] = {
        "SS400     RPMS100   FEED100", "S45C      RPMS90     FEED90", "SK3       RPMS80     FEED80",
        "FC4000   RPMS100    FEED100", "FCD       RPMS80     FEED80", "SKD       RPMS75     FEED75",
        "ALM",
    };
    // These items serve until FillMaterialList has read the material file, and stay if that fails.
    // OnSelectMaterial looks for the words RPMS and FEED in them; "ALM" has neither, so choosing
    // it leaves both percentages as they are.
    for (const char* item : kBuiltIn)
        m_material->addItem(QString::fromUtf8(item));
    m_material->model()->sort(0);
    grid->addWidget(m_material, 3, 0);
    grid->addWidget(label(this, "回転数"), 3, 1);
    grid->addWidget(m_edits[2], 3, 2);
    grid->addWidget(label(this, "%"), 3, 3);
    grid->addWidget(label(this, "速度"), 4, 1);
    grid->addWidget(m_edits[3], 4, 2);
    grid->addWidget(label(this, "%"), 4, 3);
    grid->addWidget(m_bits.add(1094, "加工深さは工具先端で出力する", 4), 5, 0, 1, 4);
    grid->addWidget(m_bits.add(1095, "通穴加工時に貫通量を加算する", 5), 6, 0, 1, 4);
    grid->addWidget(label(this, "ドリル貫通量"), 7, 0);
    grid->addWidget(m_edits[4], 7, 1);
    grid->addWidget(label(this, "ミル貫通量"), 7, 2);
    grid->addWidget(m_edits[5], 7, 3);

    // The box's own toggle is replaced by the material handling.
    material->disconnect(this);
    // This has to follow the disconnect, which removes all connections from the box to this page
    // and would take this one too.
    connect(material, &QCheckBox::clicked, this, &CBIT8CLSC::OnMaterialClicked);
    connect(m_material, &QComboBox::activated, this, &CBIT8CLSC::OnSelectMaterial);
}

void CBIT8CLSC::OnFirstShow()
{
    m_bits.load(m_store.OptionWords[3]);
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = m_store.OptionValues[10 + i];
}

bool CBIT8CLSC::DoDataExchange(bool toControls)
{
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        // The two percentages are shown as whole numbers, the lengths with two decimals.
        const int decimals = i == 2 || i == 3 ? 0 : 2;
        if (!ExchangeShown(m_edits[i], m_values[i], toControls, decimals))
            return false;
    }
    return true;
}

void CBIT8CLSC::FillMaterialList()
{
    // The material list lies in the program folder, where the set-up
    // writes it, whatever the current folder is.
    const std::string path = FindProgramFile(m_store.FilePaths.m_ProgramFolder, menuname::Metal);
    // Sorted only after a successful read; otherwise the earlier list is still there, already in
    // order.
    if (ncprop::fillFromMenuFile(m_material, path, "  ファイルがありません", 130))
        m_material->model()->sort(0);
}

// Keeps the bit's state and the box in step and opens the two percentage fields for typing only
// while the bit is on. Switching on also reads the material list again; if that fails, the bit
// stays on. Switching off keeps the percentages.
void CBIT8CLSC::OnMaterialClicked()
{
    int& state = m_bits.state(3);
    if (state == 1) {
        state = 0;
        m_edits[2]->setReadOnly(true);
        m_edits[3]->setReadOnly(true);
    } else {
        state = 1;
        m_edits[2]->setReadOnly(false);
        m_edits[3]->setReadOnly(false);
        FillMaterialList();
    }
    // The box has already toggled itself when clicked arrives, so it is set from the state, which
    // is what gets saved. setChecked raises no clicked signal, so this does not call itself again.
    m_bits.box(3)->setChecked(state == 1);
    SetModified();
}

void CBIT8CLSC::OnSelectMaterial(int index)
{
    if (index < 0)
        return;
    const std::string text = m_material->itemText(index).toStdString();
    auto take = [&text](const char* word, QLineEdit* edit) {
        const std::size_t at = text.find(word);
        if (at == std::string::npos)
            return;
        // Both words have four letters, so at + 4 is where the number starts and never lies beyond
        // the end of the text. For "SS400     RPMS100   FEED100", RPMS is found at 10 and the six
        // characters from 14 are "100   ", which gives 100.
        const std::string six = text.substr(at + 4, 6);
        const int n = platform::parseInt(six);
        // Takes 51 to 200, the same limits as OnApply; with any other number the field stays as it
        // was.
        if (n > 50 && n < 201)
            edit->setText(QString::fromStdString(six));
    };
    take("RPMS", m_edits[2]);
    take("FEED", m_edits[3]);
    // Needed here because setText does not raise textEdited, the signal through which the fields
    // mark the page.
    SetModified();
}

// Both percentages are checked before anything is written, whether bit 3 is on or not. 50 and 201
// are refused, 51 and 200 pass. Each field out of range gets its own message, and then nothing is
// stored and the page stays marked as modified.
void CBIT8CLSC::OnApply()
{
    struct Range {
        QLineEdit* edit;
        const char* message;
    };
    const Range kRanges[2] = {
        {m_edits[2], "加工条件回転数\n\n設定値　範囲外　（50＜data＜201）  \n\n "},
        {m_edits[3], "加工条件切削速度\n\n設定値　範囲外　（50＜data＜201）  \n\n "},
    };
    bool inRange = true;
    for (const Range& r : kRanges) {
        const std::string text = r.edit->text().toStdString();
        const int n = platform::parseInt(text);
        if (n <= 50 || n >= 201) {
            platform::messageBox(r.message + text);
            inRange = false;
        }
    }
    if (!inRange)
        return;
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_store.OptionValues[10 + i] = m_values[i];
    m_store.OptionWords[3] = static_cast<std::uint16_t>(m_bits.store(m_store.OptionWords[3]));
    SetModified(false);
}

// ---------------------------------------------------------------- CBIT8CLSD

CBIT8CLSD::CBIT8CLSD(SystemData& store) : CNcPropPage(store, "詳細"), m_bits(this)
{
    static const char* const kLabels[8] = {
        "深穴ドリル加工でG83に自動更新する", "工具検索エラーメッセージをデータ内に添付する",
        "板厚と貫通の判定を強化する",        "SDRILLでセンターもみを行う",
        "-  (予約)", "-  (予約)", "-  (予約)",
        "輪郭1対1でNC出力する",
    };
    auto* grid = new QGridLayout(this);
    // As on the conversion page, the position of a label fixes its bit: label n is bit n with id
    // 1198 + n. The reserved labels hold the places of bits 5 to 7, so that the last one remains
    // bit 8.
    for (int n = 1; n <= 8; ++n)
        grid->addWidget(m_bits.add(1198 + n, kLabels[n - 1], n), n - 1, 0);
    m_ratioEdit = ncprop::pageEdit(this, 1207);
    // Stands in the row of bit 1, the deep-hole switch, whose ratio it holds.
    grid->addWidget(m_ratioEdit, 0, 1);
    grid->addWidget(label(this, "倍"), 0, 2);
}

void CBIT8CLSD::OnFirstShow()
{
    m_bits.load(m_store.OptionWords[4]);
    m_ratio = m_store.OptionValues[18];
}

bool CBIT8CLSD::DoDataExchange(bool toControls)
{
    return ExchangeShown(m_ratioEdit, m_ratio, toControls);
}

void CBIT8CLSD::OnApply()
{
    m_store.OptionValues[18] = m_ratio;
    m_store.OptionWords[4] = static_cast<std::uint16_t>(m_bits.store(m_store.OptionWords[4]));
    SetModified(false);
}
