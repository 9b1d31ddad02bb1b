/*
 * Fills and applies the option pages for template files, units and names, NC words, wire options
 * and sub files. The pages hold copies of texts and choices that go to the store in OnApply;
 * option bits are kept in BitBoxes and merged into a word there. CWordsPage does the whole work
 * for pages that are plain lists of texts, and ProfWord and ProfWireWord only give it a table. One
 * action goes past this scheme: a tool file import writes its path to the store at once.
 */
#include "classnc/NcPropWords.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/CommandIds.h"
#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "filekit/filekit.h"
#include "platform/messagebox.h"
#include "shapemath/sm_state.h"

namespace {

QLabel* label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

QRadioButton* radio(QWidget* parent, int id, const char* text)
{
    return withId(new QRadioButton(QString::fromUtf8(text), parent), id);
}

} // namespace

// ------------------------------------------------------------- Proftemplate

Proftemplate::Proftemplate(SystemData& store)
    : CNcPropPage(store, "テンプレート"), m_machinePath(store.FilePaths.fdef2),
      m_toolPath(store.FilePaths.fdef1), m_bits(this)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(this, "Tool"), 0, 0);
    m_toolEdit = ncprop::pageEdit(this, 1181);
    grid->addWidget(m_toolEdit, 0, 1);
    auto* toolButton = withId(new QPushButton(QStringLiteral(":::"), this), 1183);
    grid->addWidget(toolButton, 0, 2);
    grid->addWidget(label(this, "Machine"), 1, 0);
    m_machineEdit = ncprop::pageEdit(this, 1182);
    grid->addWidget(m_machineEdit, 1, 1);
    auto* machineButton = withId(new QPushButton(QStringLiteral(":::"), this), 1184);
    grid->addWidget(machineButton, 1, 2);
    QCheckBox* noLevel = m_bits.add(1185, "工具レベルを使用しない", 7);
    grid->addWidget(noLevel, 2, 0, 1, 3);
    grid->addWidget(m_bits.add(1186, "NCデータの作成後に描画する", 8), 3, 0, 1, 3);
    grid->addWidget(m_bits.add(1096, "描画速度は常に最速を使用する", 6), 4, 0, 1, 3);

    // BitBoxes.add already connects a click that toggles the state, and OnNoToolLevelClicked
    // changes the state itself. With both active the two changes would cancel out. This must come
    // before the connect below, which it would otherwise remove too.
    noLevel->disconnect(this);
    connect(noLevel, &QCheckBox::clicked, this, &Proftemplate::OnNoToolLevelClicked);
    connect(toolButton, &QPushButton::clicked, this, &Proftemplate::OnSelectToolFile);
    connect(machineButton, &QPushButton::clicked, this, &Proftemplate::OnSelectMachineFile);
}

void Proftemplate::OnFirstShow()
{
    // The bits are read at the first display, while the two paths were already copied in the
    // constructor.
    m_bits.load(m_store.OptionWords[1]);
}

bool Proftemplate::DoDataExchange(bool toControls)
{
    ExchangeText(m_toolEdit, m_toolPath, toControls);
    ExchangeText(m_machineEdit, m_machinePath, toControls);
    return true;
}

// Turning the option off is silent. Turning it on lists the related additions that are still set,
// as advice only: none of them is switched off here. The test uses the stored words, so ticks not
// yet applied on a page are not seen.
void Proftemplate::OnNoToolLevelClicked()
{
    int& state = m_bits.state(7);
    if (state == 1) {
        state = 0;
    } else {
        // The stored settings tell which additions would still ask for
        // tools by level.
        std::string lines;
        if (gs_BitChkNo(m_store.OptionWords[1], 1))
            lines += "      センタードリル要素追加\n";
        if (gs_BitChkNo(m_store.OptionWords[1], 2))
            lines += "      面取り要素追加\n";
        if (gs_BitChkNo(m_store.OptionWords[2], 1))
            lines += "      コンバートによる要素追加\n\n";
        if (!lines.empty())
            platform::messageBox(std::string("「工具レベルを使用しない」が設定されました\n") +
                                 "以下の設定をOffにすることをお勧めします\n\n" + lines);
        state = 1;
    }
    // Sets the box from the state, so the two cannot drift apart. setChecked emits no clicked, so
    // this slot is not entered again.
    m_bits.box(7)->setChecked(state == 1);
    SetModified();
}

// Opens the dialog in the folder of the current file; only drive and folder of the split path are
// used. A dialog result other than 1 gives an empty string, which the callers take as no choice
// and leave everything as it was.
std::string Proftemplate::ChooseFile(const std::string& current, const char* filter,
                                     const char* title, const char* extension)
{
    char drive[1024];
    char folder[1024];
    char name[1024];
    char ext[1024];
    SplitPath(current, drive, folder, name, ext);
    char result[FILEKIT_BUFFER_SIZE] = {};
    if (es_GetFileNameDlg(std::string(drive) + folder, extension, "", filter, title, result, 1) != 1)
        return {};
    return result;
}

// The chosen path goes to the page and its edit first. If the user declines the import, it waits
// there for OnApply like other edits.
void Proftemplate::OnSelectToolFile()
{
    const std::string p = ChooseFile(m_toolPath, "TOOLﾃﾞｰﾀ(*.tl)|*.tl|  全て(*.*)|*.*||",
                                     "SELECT  TOOL LIST", "tl");
    if (p.empty())
        return;
    m_toolPath = p;
    m_toolEdit->setText(QString::fromStdString(p));
    SetModified();
    const platform::MbResult answer = platform::messageBox(
        "新しい工具ファイルが設定されました\n\nデータを更新するには工具ファイルをインポートしてください\n\n"
        "ここでインポートをするには　「はい」　を選択してください\n\nメニューファイルの更新も同時に行われます",
        platform::MbButtons::YesNo);
    if (answer != platform::MbResult::Yes)
        return;
    // The store gets the path before the command is sent and without waiting for OnApply. It stays
    // there even if the page is never applied, since this class does not put the old path back.
    m_store.FilePaths.fdef1 = p;
    if (Shell* shell = TheShell())
        shell->SendCommand(cmd::ImportToolFile);
}

// Unlike the tool file, a new machine file changes only the page; fdef2 follows in OnApply.
void Proftemplate::OnSelectMachineFile()
{
    const std::string p = ChooseFile(m_machinePath, "Machine(*.mc)|*.mc|  全て(*.*)|*.*||",
                                     "SELECT  Machine Template File", "mc");
    if (p.empty())
        return;
    m_machinePath = p;
    m_machineEdit->setText(QString::fromStdString(p));
    SetModified();
}

void Proftemplate::OnApply()
{
    m_store.FilePaths.fdef2 = m_machinePath;
    m_store.FilePaths.fdef1 = m_toolPath;
    m_store.OptionWords[1] = static_cast<std::uint16_t>(m_bits.store(m_store.OptionWords[1]));
    SetModified(false);
}

// ----------------------------------------------------------------- ProfUnit

ProfUnit::ProfUnit(SystemData& store) : CNcPropPage(store, "Unit")
{
    const SdNcSystemData& nc = store.NcSystemData;
    // The position in m_texts links three places: this list, kFields and the assignments in
    // OnApply. Position 4 for example is aCode1, edit 1180, \"Name\". A change of order has to be
    // made in all three.
    m_texts = {nc.aCode6, nc.aCode3, nc.aCode4, nc.aCode5, nc.aCode1, nc.aCode2, nc.aCode21};
    m_unit = nc.aCode7;
    m_type = nc.aCode8;
    m_arc = nc.arcFormat;

    auto* grid = new QGridLayout(this);
    struct Choice {
        int id;
        const char* text;
        int* member;
        int value;
    };
    // DoDataExchange picks buttons by their position in this table: 0 and 1 for the type, 2 to 4
    // for the unit, 5 and 6 for the arc. The groups array below runs parallel to it.
    const Choice kChoices[7] = {
        {1172, "ABS", &m_type, 0},   {1173, "INC", &m_type, 1},    {1174, "Point", &m_unit, 1},
        {1175, "×100", &m_unit, 100}, {1176, "×1000", &m_unit, 1000}, {1177, "R", &m_arc, 1},
        {1178, "IJK", &m_arc, 0},
    };
    auto* type = new QGroupBox(QStringLiteral("Type"), this);
    auto* unit = new QGroupBox(QStringLiteral("Unit"), this);
    auto* arc = new QGroupBox(QStringLiteral("Arc Type"), this);
    QGroupBox* groups[7] = {type, type, unit, unit, unit, arc, arc};
    // The layouts must exist before the loop below, which adds each button through
    // groups[i]->layout().
    for (QGroupBox* g : {type, unit, arc})
        new QVBoxLayout(g);
    for (std::size_t i = 0; i < 7; ++i) {
        const Choice c = kChoices[i];
        m_radios[i] = radio(groups[i], c.id, c.text);
        groups[i]->layout()->addWidget(m_radios[i]);
        // c is copied into the slot because the loop variable is gone when a click comes. Its
        // member pointer leads to the page's own field, so one slot body serves all choices.
        connect(m_radios[i], &QRadioButton::clicked, this, [this, c] {
            *c.member = c.value;
            SetModified();
        });
    }
    grid->addWidget(type, 0, 0);
    grid->addWidget(unit, 0, 1);
    grid->addWidget(arc, 0, 2);

    auto* axes = new QGroupBox(QStringLiteral("Axis Address"), this);
    auto* axisGrid = new QGridLayout(axes);
    auto* names = new QGroupBox(QStringLiteral("File Name"), this);
    auto* nameGrid = new QGridLayout(names);
    struct Field {
        int id;
        const char* text;
        QGridLayout* into;
        int row;
    };
    // In the order of m_texts.
    const Field kFields[7] = {
        {1185, "W", axisGrid, 3},   {1182, "X", axisGrid, 0},   {1183, "Y", axisGrid, 1},
        {1184, "Z", axisGrid, 2},   {1180, "Name", nameGrid, 0}, {1181, "Ext", nameGrid, 2},
        {1186, "Add", nameGrid, 1},
    };
    // The row is independent of the position: W comes first in m_texts but is shown in row 3,
    // below X, Y and Z.
    for (std::size_t i = 0; i < 7; ++i) {
        const Field f = kFields[i];
        m_edits[i] = ncprop::pageEdit(this, f.id);
        f.into->addWidget(label(this, f.text), f.row, 0);
        f.into->addWidget(m_edits[i], f.row, 1);
    }
    grid->addWidget(axes, 1, 0, 1, 2);
    grid->addWidget(names, 1, 2);
}

bool ProfUnit::DoDataExchange(bool toControls)
{
    for (std::size_t i = 0; i < 7; ++i)
        ExchangeText(m_edits[i], m_texts[i], toControls);
    if (toControls) {
        // Unknown stored values still check a button: a type other than 1 shows ABS, a unit other
        // than 100 or 1000 shows Point, an arc format other than 0 shows R. This is display only;
        // a unit of 0 is applied as 0 again unless a unit button is clicked.
        m_radios[m_type == 1 ? 1 : 0]->setChecked(true);
        m_radios[m_unit == 1000 ? 4 : m_unit == 100 ? 3 : 2]->setChecked(true);
        m_radios[m_arc == 0 ? 6 : 5]->setChecked(true);
    }
    return true;
}

// The unit is kept in two places, aCode7 and OptionValues[19], and both must be written together
// to stay equal.
void ProfUnit::OnApply()
{
    SdNcSystemData& nc = m_store.NcSystemData;
    nc.aCode6 = m_texts[0];
    nc.aCode3 = m_texts[1];
    nc.aCode4 = m_texts[2];
    nc.aCode5 = m_texts[3];
    nc.aCode1 = m_texts[4];
    nc.aCode2 = m_texts[5];
    nc.aCode21 = m_texts[6];
    nc.aCode7 = static_cast<std::uint16_t>(m_unit);
    m_store.OptionValues[19] = m_unit;
    nc.aCode8 = static_cast<std::uint16_t>(m_type);
    nc.arcFormat = static_cast<std::uint16_t>(m_arc);
    SetModified(false);
}

// --------------------------------------------------------------- word pages

CWordsPage::CWordsPage(SystemData& store, const std::string& caption, const char* group,
                       std::initializer_list<Word> words)
    : CNcPropPage(store, caption)
{
    auto* outer = new QVBoxLayout(this);
    auto* box = new QGroupBox(QString::fromUtf8(group), this);
    outer->addWidget(box);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const Word& w : words) {
        QLineEdit* edit = ncprop::pageEdit(this, w.id);
        grid->addWidget(label(box, w.label), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
        // Each field keeps the address of its setting, a copy of the text and the edit. Typing
        // changes the copy only. The address is used again in OnApply, so the store has to outlive
        // the page.
        m_fields.push_back({w.setting, *w.setting, edit});
    }
}

bool CWordsPage::DoDataExchange(bool toControls)
{
    for (Field& f : m_fields)
        ExchangeText(f.edit, f.value, toControls);
    return true;
}

// Writes back each text of the table, changed or not. The copies date from the constructor, so a
// setting altered elsewhere since then is overwritten.
void CWordsPage::OnApply()
{
    for (const Field& f : m_fields)
        *f.setting = f.value;
    SetModified(false);
}

ProfWord::ProfWord(SystemData& store)
    : CWordsPage(store, "Coment", "NC Word",
                 {{1171, "Coment", &store.NcSystemData.aCode10},
                  {1172, "Start", &store.NcSystemData.aCode11},
                  {1173, "End", &store.NcSystemData.aCode12}})
{
}

ProfWireWord::ProfWireWord(SystemData& store)
    : CWordsPage(store, "WIRE", "WORD NC",
                 {{1211, "START", &store.NcSystemData.aCode13},
                  {1212, "ライン開始", &store.NcSystemData.aCode14},
                  {1213, "", &store.NcSystemData.aCode15},
                  {1214, "ライン終了", &store.NcSystemData.aCode16},
                  {1215, "END", &store.NcSystemData.aCode17}})
{
}

// ------------------------------------------------------------- ProfWCOption

ProfWCOption::ProfWCOption(SystemData& store) : CNcPropPage(store, "WIRE詳細"), m_bits(this)
{
    // The position gives both the bit and the id: label 0 belongs to bit 1 and id 1091, label 5 to
    // bit 6 and id 1096. Reordering the labels would change what stored bits mean.
    static const char* const kLabels[6] = {
        "G40キャンセル時、G00を使用する", "G40キャンセル行前にM00を挿入する",
        "工具径補正番号（D）を挿入する",  "閉じたラインは処理しない",
        "切削速度（F）を挿入する",        "アプローチ図形を追加する",
    };
    auto* layout = new QVBoxLayout(this);
    for (int n = 1; n <= 6; ++n)
        layout->addWidget(m_bits.add(1090 + n, kLabels[n - 1], n));
}

void ProfWCOption::OnFirstShow()
{
    // The page has no DoDataExchange of its own; the box states live in m_bits between this load
    // and the store in OnApply.
    m_bits.load(m_store.NcSystemData.aCode18);
}

void ProfWCOption::OnApply()
{
    m_store.NcSystemData.aCode18 =
        static_cast<std::uint16_t>(m_bits.store(m_store.NcSystemData.aCode18));
    SetModified(false);
}

// ----------------------------------------------------------------- SubfProp

SubfProp::SubfProp(SystemData& store)
    : CNcPropPage(store, "サブファイル"), m_OptionWord(store.OptionWords[5]), m_bits(this),
      m_CallText(store.NcWords.aCode24), m_ReturnText(store.NcWords.aCode25)
{
    // Boxes for bits 1, 4 and 5 go through m_bits. Bits 2 and 3 together hold the one choice of
    // the radio buttons and are handled by the page itself.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_bits.add(1091, "サブファイル形式で作成する", 1), 0, 0);
    m_callEdit = withId(new QLineEdit(this), 1225);
    grid->addWidget(m_callEdit, 0, 1);
    auto* group = new QGroupBox(QString::fromUtf8("　サブ呼び出し形式　"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_naming[0] = radio(group, 1232, "Oに続く0001～9999までの数値を使用する　");
    m_naming[1] = radio(group, 1233, "元ファイル名　+　0001　を使用する");
    m_naming[2] = radio(group, 1234, "元ファイル名　+　N+C+D　を使用する");
    for (QRadioButton* r : m_naming)
        groupLayout->addWidget(r);
    grid->addWidget(group, 1, 0, 1, 2);
    grid->addWidget(m_bits.add(1092, "リターンコードを出力する", 4), 2, 0);
    m_returnEdit = withId(new QLineEdit(this), 1226);
    grid->addWidget(m_returnEdit, 2, 1);
    grid->addWidget(m_bits.add(1093, "１つのファイルで作成する", 5), 3, 0);

    connect(m_naming[0], &QRadioButton::clicked, this, &SubfProp::OnNameByNumber);
    connect(m_naming[1], &QRadioButton::clicked, this, &SubfProp::OnNameByFileNumber);
    connect(m_naming[2], &QRadioButton::clicked, this, &SubfProp::OnNameByFileNCD);
}

// Starts from the word copied in the constructor and splits it: m_bits takes the box states, the
// two naming flags take bits 2 and 3. Both flags at 0 mean naming by number.
void SubfProp::OnFirstShow()
{
    m_bits.load(m_OptionWord);
    m_byFileNumber = gs_BitChkNo(m_OptionWord, 2) ? 1 : 0;
    m_byFileNCD = gs_BitChkNo(m_OptionWord, 3) ? 1 : 0;
    ShowNaming();
}

void SubfProp::ShowNaming()
{
    // Should a stored word have both bits set, bit 3 wins and the third button is shown. The
    // naming slots below never leave both flags set.
    m_naming[m_byFileNCD ? 2 : m_byFileNumber ? 1 : 0]->setChecked(true);
}

bool SubfProp::DoDataExchange(bool toControls)
{
    ExchangeText(m_callEdit, m_CallText, toControls);
    ExchangeText(m_returnEdit, m_ReturnText, toControls);
    return true;
}

void SubfProp::OnNameByNumber()
{
    m_byFileNumber = 0;
    m_byFileNCD = 0;
    SetModified();
}

// Clears the other flag along with setting its own, as OnApply writes both bits and the pair has
// to stay exclusive.
void SubfProp::OnNameByFileNumber()
{
    m_byFileNumber = 1;
    m_byFileNCD = 0;
    SetModified();
}

void SubfProp::OnNameByFileNCD()
{
    m_byFileNCD = 1;
    m_byFileNumber = 0;
    SetModified();
}

void SubfProp::OnApply()
{
    // The page's texts are taken when the sheet applies, whether or not
    // the page is the current one.
    DoDataExchange(false);
    m_store.NcWords.aCode24 = m_CallText;
    m_store.NcWords.aCode25 = m_ReturnText;
    // The word is built in steps: first the boxes, then the naming bits on top. Naming by N+C+D
    // for example clears bit 2 and sets bit 3, whatever the word held before.
    int word = m_bits.store(m_OptionWord);
    word = gs_BitSetNo(word, 2, m_byFileNumber);
    word = gs_BitSetNo(word, 3, m_byFileNCD);
    // The page's copy takes the new word, so a second apply on the open sheet builds on what was
    // just stored.
    m_OptionWord = word;
    m_store.OptionWords[5] = static_cast<std::uint16_t>(m_OptionWord);
    SetModified(false);
}
