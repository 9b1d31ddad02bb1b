/*
 * Shows a modeless window in which the user chooses a class, a size, a depth and a place point,
 * and keeps the choices in the shared class settings. Choosing a class stores its code and loads
 * that class's size menu; a size then sets the nominal size and the attribute text, from which the
 * depth list and further dimensions follow. Typed coordinates become the place point once the
 * class origin is added. Go and the dropped coordinate files both end in PlaceOne, which sends the
 * placing command, so the settings have to be complete before it. Handlers call each other
 * directly wherever they change a control themselves, because the connected Qt signals report user
 * input alone.
 */
#include "classnc/SubmMenu1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <cmath>
#include <tuple>

#include "classnc/ClassInputWindow.h"
#include "classnc/ClassPictures.h"
#include "classnc/ElemDialogs.h"
#include "classnc/MillProcess.h"
#include "toolfile/ClassMenuGrammar.h"
#include "toolfile/ClassMenuNames.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/DxfPropPage.h"
#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/CommandModes.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {
namespace classinput {

constexpr int ClassCreation = mode::ClassCreation;
// The entry that reaches this count is still kept; LoadPartMenu then shows a message and reads no
// further.
constexpr std::size_t MaxEntries = 100;
// Compared with the length in code page 932 bytes, not in UTF-8 bytes. A longer entry brings a
// warning but is taken all the same.
constexpr std::size_t LongEntryBytes = 120;

// Ties a class code to the menu file with its sizes and to the offset handed to DrawClassPicture.
// Several classes share one offset and so show the same picture.
struct ClassMenu {
    int classCode;
    const char* sizeMenu;
    int pictureX;
};
// The order of the rows is free, since findMenu compares codes and each code stands here once. A
// class without a row can still be chosen, but gets no picture and no size list of its own.
const ClassMenu kClassMenus[] = {
    {1011, menuname::Centre, 1580},
    {1012, menuname::Drill, 105},
    {1014, menuname::Reamer, 210},
    {1015, menuname::Tap, 315},
    {1031, menuname::Boring, 1470},
    {1032, menuname::CarbideDrill, 1470},
    {1033, menuname::Edge, 1470},
    {1035, menuname::Vertical, 1470},
    {1036, menuname::TwoFluteMill, 1470},
    {1131, menuname::Bolt, 0},
    {1132, menuname::Spool, 1470},
    {1133, menuname::Spring, 1470},
    {1134, menuname::Retainer, 525},
    {1135, menuname::GuidePost, 420},
    {1136, menuname::Bush, 1470},
    {2051, menuname::CircleInside, 1155},
    {2052, menuname::Pocket, 1260},
    {2053, menuname::KeySlot, 735},
    {2054, menuname::LongHole, 1685},
    {2055, menuname::USlot, 945},
    {2056, menuname::VSlot, 840},
    {2057, menuname::HeelGuide, 1050},
    {2059, menuname::PunchStopper, 630},
};

// The result points into the constant table, so it stays valid and must not be deleted. It is null
// for an unknown code, which callers have to test.
const ClassMenu* findMenu(int classCode)
{
    for (const ClassMenu& m : kClassMenus) {
        if (m.classCode == classCode)
            return &m;
    }
    return nullptr;
}

// Where word stands in text, when it stands at a position of 1 or more.
std::size_t after(const std::string& text, const char* word)
{
    const std::size_t at = text.find(word);
    // Position 0 counts as absent, even if the word stands again later, because find stops at the
    // first place. In "6.0 DZZ20" the result for "DZZ" is 4; in "DZZ20" it is npos.
    return at == std::string::npos || at == 0 ? std::string::npos : at;
}

// The format must hold exactly one conversion for a double. The width in formats such as "%5.3f"
// is a minimum, so 6 gives "6.000" and larger numbers are not cut.
QString f(const char* format, double value)
{
    return QString::fromStdString(platform::formatC(format, value));
}

} // namespace classinput
} // namespace

using namespace classinput;

// The parent may be null: the window then has no owner, and PlaceOne sends no command. All
// controls must exist before LoadPartMenu runs at the end, since it fills them.
CSubmMenu1::CSubmMenu1(Shell* parent, SystemData& store)
    : QDialog(parent ? parent->Window() : nullptr), m_shell(parent), m_store(store)
{
    setModal(false);
    setWindowTitle(QString::fromUtf8("クラス入力"));
    setAcceptDrops(true);

    auto* grid = new QGridLayout(this);
    // The window takes the size its content needs.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_picture = withId(new PictureFrame(this), 1000);
    m_picture->setFixedSize(110, 135);
    grid->addWidget(m_picture, 0, 0, 5, 1);

    // NoInsert matters most for the class list: if typed text became an item, the item indexes
    // would no longer match m_entries.
    auto combo = [this](int id) {
        auto* c = withId(new QComboBox(this), id);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // Typed text is read as it is typed; a completion from the list
        // would show another value than the one taken.
        c->setCompleter(nullptr);
        return c;
    };
    m_classList = combo(1001);
    m_size = combo(1213);
    m_depth = combo(1003);
    grid->addWidget(m_classList, 0, 1, 1, 4);
    grid->addWidget(m_size, 1, 1, 1, 4);
    grid->addWidget(m_depth, 2, 1, 1, 2);
    m_x = withId(new QLineEdit(this), 1004);
    m_y = withId(new QLineEdit(this), 1005);
    for (auto [edit, name, row] : {std::tuple{m_x, "X", 3}, std::tuple{m_y, "Y", 4}}) {
        // Wide enough for a place point of five digits, four decimals and
        // a sign.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00000.0000")) + 16);
        auto* label = new QLabel(QString::fromLatin1(name), this);
        label->setBuddy(edit);
        auto* field = new QHBoxLayout;
        field->addWidget(label);
        field->addWidget(edit, 1);
        grid->addLayout(field, row, 1);
    }

    auto button = [this](int id, const char* text, const char* tip) {
        auto* b = withId(new QPushButton(QString::fromUtf8(text), this), id);
        // Push buttons in a dialog are auto-default unless this is switched off, and Enter could
        // then click one while the user is typing.
        b->setAutoDefault(false);
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    QPushButton* mrX = button(1223, "MR", "X値を反転値にする");
    QPushButton* mrY = button(1007, "MR", "Y値を反転値にする");
    QPushButton* cls = button(1008, "Class", "板厚およびクラス属性設定");
    QPushButton* status = button(1009, "Status", "形状に関する諸設定");
    QPushButton* mill = button(1010, "Mill", "フライス工具情報及び加工条件設定");
    QPushButton* go = button(1011, "Go", "入力の確定");
    QPushButton* close = button(1, "Close", "閉じる");
    grid->addWidget(mrX, 3, 2);
    grid->addWidget(mrY, 4, 2);
    grid->addWidget(cls, 2, 3);
    grid->addWidget(status, 2, 4);
    grid->addWidget(mill, 3, 3);
    grid->addWidget(go, 3, 4);
    grid->addWidget(close, 4, 4);

    // activated and textEdited are sent for user actions and not for setEditText, setText or
    // setCurrentIndex. The code can therefore fill the controls without starting these handlers,
    // and must call a handler itself when it wants its effect.
    connect(m_classList, &QComboBox::activated, this, [this] { OnSelectClass(); });
    connect(m_size, &QComboBox::activated, this, &CSubmMenu1::OnSelectSize);
    connect(m_size->lineEdit(), &QLineEdit::textEdited, this, &CSubmMenu1::OnSizeEdited);
    connect(m_depth, &QComboBox::activated, this, &CSubmMenu1::OnSelectDepth);
    connect(m_depth->lineEdit(), &QLineEdit::textEdited, this, &CSubmMenu1::OnDepthEdited);
    connect(m_x, &QLineEdit::textEdited, this, &CSubmMenu1::OnXChange);
    connect(m_y, &QLineEdit::textEdited, this, &CSubmMenu1::OnYChange);
    connect(mrX, &QPushButton::clicked, this, &CSubmMenu1::OnMirrorX);
    connect(mrY, &QPushButton::clicked, this, &CSubmMenu1::OnMirrorY);
    connect(go, &QPushButton::clicked, this, &CSubmMenu1::OnGo);
    connect(mill, &QPushButton::clicked, this, &CSubmMenu1::OnMill);
    connect(cls, &QPushButton::clicked, this, &CSubmMenu1::OnClass);
    connect(status, &QPushButton::clicked, this, &CSubmMenu1::OnStatus);
    connect(close, &QPushButton::clicked, this, &CSubmMenu1::OnClose);

    if (m_classListFlag)
        LoadPartMenu();
}

CSubmMenu1::~CSubmMenu1()
{
    // Done in the destructor so that the state is cleared whichever way the window goes: by its
    // button, by the title bar or by the toggle function. The store must outlive the window.
    m_store.ClassSettings.inputWindowOpen = 0;
    qelCADCommandFlg = 0;
}

// Reads the class list into the combo and, line by line, into m_entries, then shows the stored
// settings. The two lists must keep the same length and order, because a combo index is used
// directly as an index into m_entries.
void CSubmMenu1::LoadPartMenu()
{
    m_xEntry = 0.0;
    m_yEntry = 0.0;
    m_classList->setEditText(QStringLiteral("menu select"));
    const std::string path = FindProgramFile(m_store.FilePaths.m_ProgramFolder, menuname::ClassList);
    try {
        platform::TextFile file(path, platform::TextFile::Mode::Read);
        // Reached after the file has been opened, so an open that throws leaves the earlier items
        // and entries in place.
        m_classList->clear();
        m_entries.clear();
        std::string line;
        while (file.readLine(line)) {
            // Lines starting with an asterisk take no entry. An empty line is not skipped and does
            // take one.
            if (!line.empty() && line[0] == '*')
                continue;
            namespace cp = platform::cp932;
            // The size before push_back is the index the entry is about to get, which keeps item
            // and entry in step. The item shows up to 40 bytes of the line, the entry's name up to
            // 19.
            m_classList->insertItem(static_cast<int>(m_entries.size()),
                                    QString::fromStdString(cp::cutBytes(line, 40)));
            Entry e;
            e.name = cp::cutBytes(line, 19);
            // Without the keyword the number is read from the second byte.
            const std::size_t mn = line.find("MN");
            const std::size_t st = line.find("ST");
            // In "DRILL MN1012 ST3" the keyword stands at 6, so the number is read from 8 and
            // gives 1012. The first "MN" and the first "ST" of the line count, even inside the
            // name.
            e.classCode = platform::parseInt(line, mn == std::string::npos ? 1 : mn + 2, 7);
            e.toolKind = platform::parseInt(line, st == std::string::npos ? 1 : st + 2, 7);
            m_entries.push_back(e);
            if (m_entries.size() >= MaxEntries) {
                platform::messageBox("メニュー項目が　多すぎますよ");
                break;
            }
        }
    } catch (const platform::FileError& e) {
        // On a new machine the class menus are not written yet: the
        // message says where they were looked for and what writes them.
        const std::string text =
            e.kind() == platform::FileError::Kind::Missing
                ? "クラスメニューファイルが存在しません\n\n" + path +
                      "\n\nクラスメニューは ヘルプ > SetUp Option で作成してください"
                : "";
        platform::messageBox(text, platform::MbButtons::Ok, platform::MbIcon::Error);
        // Leaves before the controls are refreshed and before the flag is cleared, so the list
        // still counts as not loaded.
        return;
    }
    RefreshControls();
    m_classListFlag = false;
}

// Finds the list item for the stored class code and selects it, then writes the stored size and
// depth into the fields. The fields come last because selecting the class empties the size combo.
void CSubmMenu1::RefreshControls()
{
    SdClassSettings& cls = m_store.ClassSettings;
    const std::string code = std::to_string(cls.classCode);
    QString text = QString::fromStdString(code);
    for (int i = 0; i < m_classList->count(); ++i) {
        const std::string item = m_classList->itemText(i).toStdString();
        // The code is searched as text anywhere after the first character of the item, and the
        // first item that holds it wins. For 1012 an item with "MN1012" matches.
        const std::size_t at = item.find(code);
        if (at == std::string::npos || at == 0)
            continue;
        text = QString::fromStdString(m_entries[static_cast<std::size_t>(i)].name);
        m_classCode = cls.classCode;
        m_classList->setCurrentIndex(i);
        // setCurrentIndex does not send activated, so the picture and the size list have to be
        // loaded by this call.
        OnSelectClass();
        break;
    }
    // Replaces the long item text with the short name, or with the bare code number when no item
    // matched.
    m_classList->setEditText(text);
    // A nominal size of 0 means that the attribute text carries no usable number, so the text
    // itself is shown.
    m_size->setEditText(cls.nominalSize == 0.0 ? QString::fromStdString(cls.attributeText)
                                               : f("%5.3f", cls.nominalSize));
    m_depth->setEditText(f("%5.3f", cls.depth));
    // This locks the fields but does not unlock them when the setting is on; SetKeyEntry does
    // that.
    if (cls.coordinateEntry == 0) {
        m_x->setReadOnly(true);
        m_y->setReadOnly(true);
    }
}

void CSubmMenu1::OnSelectClass()
{
    const int index = m_classList->currentIndex();
    // The index is -1 when nothing is selected. The upper test protects the access to m_entries
    // below.
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    SdClassSettings& cls = m_store.ClassSettings;
    const Entry& e = m_entries[static_cast<std::size_t>(index)];
    // A kind of 0, as the milling classes have, keeps the kind the mill
    // window set.
    if (e.toolKind != 0)
        cls.toolKind = e.toolKind;
    // Stored before the table is searched, so a class without a row is still the current one; the
    // picture and the sizes of the class before it then stay on show.
    cls.classCode = e.classCode;
    m_classCode = e.classCode;
    const ClassMenu* menu = findMenu(e.classCode);
    if (!menu)
        return;
    m_picture->SetDrawer([x = menu->pictureX](QPainter& p) { DrawClassPicture(p, x); });
    const std::string path = FindProgramFile(m_store.FilePaths.m_ProgramFolder, menu->sizeMenu);
    try {
        // The whole file is read before the combo is cleared, so a failed read leaves the old size
        // list usable.
        const std::vector<std::string> entries = ReadMenuEntries(path, 130);
        m_size->clear();
        for (const std::string& entry : entries)
            m_size->addItem(QString::fromStdString(entry));
        // The list offers the entries; none is chosen until the user picks
        // one, so the field shows none (the combo would show the first).
        m_size->setCurrentIndex(-1);
    } catch (const platform::FileError& err) {
        const std::string text =
            err.kind() == platform::FileError::Kind::Missing ? path + "ファイルがありません" : "";
        platform::messageBox(text, platform::MbButtons::Ok, platform::MbIcon::Error);
    }
}

// Takes a picked size entry: its number becomes the nominal size, its text the attribute text, and
// a depth after "DZZ" is proposed in the depth field, limited to the plate thickness.
void CSubmMenu1::OnSelectSize(int index)
{
    ReadDepth();
    if (index < 0)
        return;
    SdClassSettings& cls = m_store.ClassSettings;
    const std::string entry = m_size->itemText(index).toStdString();
    if (platform::cp932::byteLength(entry) > LongEntryBytes)
        platform::messageBox(
            "連動工具情報の文字数が120を超え正常な処理が出来ない可能性があります\n\n" + entry);
    cls.attributeText = entry;
    cls.nominalSize = platform::parseDouble(entry);
    const std::size_t dzz = after(entry, "DZZ");
    if (dzz != std::string::npos) {
        // With "6.0 DZZ20.000" and a plate of 25 the field gets "20.000"; with a plate of 15 it
        // gets "15.000". If nothing follows the keyword, substr gives an empty string and does not
        // throw.
        const std::string six = entry.substr(dzz + 3, 6);
        const double v = platform::parseDouble(six);
        m_depth->setEditText(cls.plateThickness <= v ? f("%4.3f", cls.plateThickness)
                                                     : QString::fromStdString(six));
    } else {
        m_depth->setEditText(f("%3.2f", cls.plateThickness));
    }
    // Setting the field's text starts no handler, so the proposed depth reaches the settings
    // through this call. It must come before RebuildDepthList, which shows the stored depth.
    ReadDepth();
    RebuildDepthList();
}

// Runs at every keystroke, so it has to cope with half-typed numbers.
void CSubmMenu1::OnSizeEdited()
{
    ReadDepth();
    SdClassSettings& cls = m_store.ClassSettings;
    // Typed text is read as a menu file's entry is: one with a number
    // beyond the range of a double is refused, and what was taken stays.
    const std::string typed = m_size->currentText().toStdString();
    if (!TakeMenuEntry(typed, {}))
        return;
    cls.attributeText = typed;
    const double v = platform::parseDouble(cls.attributeText);
    // A value not above 0.001 keeps the last nominal size, while the attribute text already
    // follows what is typed. A picked entry, in contrast, sets the nominal size whatever its
    // number is.
    if (v > 0.001)
        cls.nominalSize = v;
    RebuildDepthList();
}

// Brings the depth into the range from 0.001 to the plate thickness; anything outside becomes the
// full thickness. With a plate of 20, "12.5" gives 12.5, while "25" and "0" both give 20. The
// field's text is left alone.
void CSubmMenu1::ReadDepth()
{
    SdClassSettings& cls = m_store.ClassSettings;
    double depth = platform::parseDouble(m_depth->currentText().toStdString());
    if (depth < 0.001 || depth > cls.plateThickness)
        depth = cls.plateThickness;
    cls.depth = depth;
}

// Draws the further dimensions of some milling classes from the attribute text and then refills
// the depth list. A keyword that is absent leaves its setting at the earlier value.
void CSubmMenu1::RebuildDepthList()
{
    SdClassSettings& cls = m_store.ClassSettings;
    const std::string& text = cls.attributeText;
    const int code = cls.classCode;
    if (code == 2052 || code == 2053 || code == 2054 || code == 2057) {
        const std::size_t psx = text.find("PSX");
        const std::size_t psy = text.find("PSY");
        if (psx != std::string::npos)
            cls.sizeX = platform::parseDouble(text, psx + 3, 7);
        if (psy != std::string::npos)
            cls.sizeY = platform::parseDouble(text, psy + 3, 7);
        // Keeps the smaller dimension in sizeX: PSX30 with PSY10 ends as sizeX 10 and sizeY 30.
        // The swap needs both keywords, each after the first character, so that a new value is not
        // exchanged with an old one.
        if (psx != std::string::npos && psx > 0 && psy != std::string::npos && psy > 0 &&
            cls.sizeX > cls.sizeY)
            std::swap(cls.sizeX, cls.sizeY);
    }
    if (code == 2059) {
        const std::size_t sple = after(text, "SPLE");
        const std::size_t spzz = after(text, "SPZZ");
        if (sple != std::string::npos)
            cls.reliefAmount = platform::parseDouble(text, sple + 4, 7);
        // Overrides the depth that ReadDepth stored earlier, so this has to run after it.
        if (spzz != std::string::npos)
            cls.depth = platform::parseDouble(text, spzz + 4, 7);
    }
    // Has to stay last, because the list shows the depth as settled above.
    FillDepthItems();
}

// The order of the items is bound to the switch in OnSelectDepth: indexes 0 to 4 are the fixed
// choices and index 5 is the current depth, selected so that the field shows it as a number.
void CSubmMenu1::FillDepthItems()
{
    m_depth->clear();
    for (const char* item : {"貫通", "1/2D", "1D", "2D", "3D"})
        m_depth->addItem(QString::fromUtf8(item));
    m_depth->addItem(f("%5.2f", m_store.ClassSettings.depth));
    m_depth->setCurrentIndex(5);
}

void CSubmMenu1::OnSelectDepth(int index)
{
    SdClassSettings& cls = m_store.ClassSettings;
    // The multiples of D use the mill diameter when the size field reads as 0, else the nominal
    // size.
    const double d = platform::parseDouble(m_size->currentText().toStdString()) == 0.0
                         ? cls.millDiameter
                         : cls.nominalSize;
    switch (index) {
    case 0: cls.depth = cls.plateThickness; break;
    case 1: cls.depth = d / 2.0; break;
    case 2: cls.depth = d; break;
    case 3: cls.depth = 2.0 * d; break;
    case 4: cls.depth = 3.0 * d; break;
    default: break;
    }
    // With D 8 and a plate of 20 the choices give 4, 8, 16 and, for 3D, 24 cut to 20. The same
    // limit applies to item 5, which otherwise changes nothing.
    if (cls.depth > cls.plateThickness)
        cls.depth = cls.plateThickness;
    // Puts the resulting number in the field in place of the chosen word, so that a later
    // ReadDepth reads a number.
    FillDepthItems();
}

void CSubmMenu1::OnDepthEdited()
{
    // The list is not refilled here, since that would replace the text under the user's cursor.
    ReadDepth();
}

namespace {

// A place coordinate as it is typed: an empty field reads 0, and a text
// that is not a finite number (yet) leaves the coordinate at the last
// number read, so that no element is placed at infinity.
void readEntry(const QLineEdit* edit, double& value)
{
    if (edit->text().trimmed().isEmpty())
        value = 0.0;
    else
        CDxfPropPage::ReadDouble(edit, value);
}

} // namespace

// The place point is the typed value plus the class origin: 50 typed with an origin of 100 gives
// 150. While coordinate entry is off, the stored point is left untouched.
void CSubmMenu1::OnXChange()
{
    SdClassSettings& cls = m_store.ClassSettings;
    if (cls.coordinateEntry == 0)
        return;
    readEntry(m_x, m_xEntry);
    cls.placeX = m_xEntry + m_store.OriginSettings.classOriginX;
}

void CSubmMenu1::OnYChange()
{
    SdClassSettings& cls = m_store.ClassSettings;
    if (cls.coordinateEntry == 0)
        return;
    readEntry(m_y, m_yEntry);
    cls.placeY = m_yEntry + m_store.OriginSettings.classOriginY;
}

void CSubmMenu1::OnMirrorX()
{
    m_xEntry = -m_xEntry;
    m_x->setText(f("%5.4f", m_xEntry));
    OnXChange();
}

void CSubmMenu1::OnMirrorY()
{
    m_yEntry = -m_yEntry;
    m_y->setText(f("%5.4f", m_yEntry));
    OnYChange();
}

// Shows a point and remembers it for the mirror buttons; it does not write the place point in the
// settings.
void CSubmMenu1::ShowPlacePoint(double x, double y)
{
    m_xEntry = x;
    m_yEntry = y;
    m_x->setText(f("%5.4f", x));
    m_y->setText(f("%5.4f", y));
}

// Changes the fields alone. OnXChange and OnYChange obey the coordinateEntry setting, which has to
// be switched separately.
void CSubmMenu1::SetKeyEntry(bool on)
{
    m_x->setReadOnly(!on);
    m_y->setReadOnly(!on);
}

// The drag flags are set before the command goes out. The class, depth and place settings must
// already hold their final values when this is called.
void CSubmMenu1::PlaceOne()
{
    m_LDragFlg = 1;
    m_RDragFlg = 1;
    if (m_shell)
        m_shell->SendCommand(cmd::PlaceClassElement);
}

void CSubmMenu1::OnGo()
{
    PlaceOne();
}

void CSubmMenu1::OnMill()
{
    // The milling classes of the table start at 2051, so 1012 is refused and 2052 opens the
    // dialog.
    if (m_classCode <= 2000) {
        platform::messageBox("フライス　工具を使用するメニューを選択してください");
        return;
    }
    MillProcess dialog(this, m_store);
    dialog.exec();
}

void CSubmMenu1::OnClass()
{
    ElemSetClass dialog(this, m_store);
    dialog.exec();
}

void CSubmMenu1::OnStatus()
{
    ElemMvPosWin dialog(this, m_store);
    dialog.exec();
}

void CSubmMenu1::OnClose()
{
    m_store.ClassSettings.appendMode = 1;
    qelCADCommandFlg = 0;
    // The call comes from a child button's signal, so deleting at once would destroy the sender
    // while it is still working. deleteLater waits for the event loop.
    deleteLater();
}

void CSubmMenu1::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc do not close the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        // Passed on to QDialog, Esc would hide the window without destroying it, and
        // inputWindowOpen would stay set.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CSubmMenu1::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Accepting the event just hides a dialog; the deletion is what lets the destructor reset the
    // window state. Unlike OnClose, this way leaves appendMode as it is.
    deleteLater();
}

void CSubmMenu1::paintEvent(QPaintEvent* event)
{
    m_picture->setFixedSize(110, 135);
    QDialog::paintEvent(event);
}

void CSubmMenu1::dragEnterEvent(QDragEnterEvent* event)
{
    // Unless the drag is accepted here, Qt sends no drop event for it.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CSubmMenu1::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Addresses that are not local files are left out, so the list may be empty; OnDropFiles
        // then shows its first message and places nothing.
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    event->acceptProposedAction();
    OnDropFiles(paths);
}

// Places one element for each line with an X or a Y in the dropped files, by writing the
// coordinates into the fields and running the same handlers as typed input.
void CSubmMenu1::OnDropFiles(const std::vector<std::string>& paths)
{
    SdClassSettings& cls = m_store.ClassSettings;
    platform::messageBox("ドロップファイル　受付処理テスト");
    const double keptZ = cls.elementZ;
    const std::uint8_t keptEntry = cls.coordinateEntry;
    // OnXChange and OnYChange return early while this is 0, and the place point would not follow
    // the file.
    cls.coordinateEntry = 1;
    const int count = static_cast<int>(paths.size());
    try {
        for (int n = 0; n < count; ++n) {
            const std::string& path = paths[static_cast<std::size_t>(n)];
            platform::messageBox(
                platform::formatC("ファイル番号　 %d　/ %d     %s", n + 1, count, path.c_str()));
            char drive[1024];
            char folder[1024];
            char name[1024];
            char ext[1024];
            SplitPath(path, drive, folder, name, ext);
            const std::string extension = ext;
            // The extension must contain "NCP" or "ncp", so a mixed spelling such as "Ncp" is
            // refused. A refused file is skipped and the next one is still read.
            if (extension.find("NCP") == std::string::npos &&
                extension.find("ncp") == std::string::npos) {
                platform::messageBox(
                    "ERROR!!\n\tＮＣ座標値入力用ドロップファイル名は　ＮＣＰファイルです\n\n\t" + path);
                continue;
            }
            platform::TextFile file(path, platform::TextFile::Mode::Read);
            // These outlive the single line, so a height carries over to later lines. "X10.0
            // Y5.0", "Z-3.0", "X20.0" places at 10, 5 with height 0, nothing for the second line,
            // then 20, 5 with height -3.
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            std::string line;
            // A coordinate beyond the range of a double breaks the file.
            auto coordinate = [&](std::size_t at) {
                const double v = platform::parseDouble(line, at + 1, 7);
                if (!std::isfinite(v))
                    throw platform::FileError(platform::FileError::Kind::Format, path,
                                              "a number beyond the range of a double: " + line);
                return v;
            };
            while (file.readLine(line)) {
                const std::size_t px = line.find('X');
                const std::size_t py = line.find('Y');
                const std::size_t pz = line.find('Z');
                if (pz != std::string::npos)
                    z = coordinate(pz);
                // A line with Z alone sets the height for the lines after it and places nothing.
                if (px == std::string::npos && py == std::string::npos)
                    continue;
                if (px != std::string::npos) {
                    x = coordinate(px);
                    m_x->setText(f("%5.3f", x));
                }
                if (py != std::string::npos) {
                    y = coordinate(py);
                    m_y->setText(f("%5.3f", y));
                }
                // Both handlers read the field texts, so the file's numbers count with the three
                // decimals shown, and a coordinate missing from this line is taken from its field.
                // The class origin is added as for typed values.
                OnXChange();
                OnYChange();
                cls.elementZ = z;
                PlaceOne();
            }
        }
    } catch (const platform::FileError& e) {
        // A file that cannot be read ends the drop; what it placed stays,
        // and the key-input state and height come back as below.
        platform::reportFileError(e);
    }
    // Placed after the catch so that it runs after a file error as well. The X and Y fields and
    // the place point keep the last values read.
    cls.coordinateEntry = keptEntry;
    cls.elementZ = keptZ;
}

// A visible window is closed; a hidden one is replaced by a new one, so that the command always
// ends in a change the user can see.
void ToggleClassInputWindow(Shell& shell)
{
    SdClassSettings& cls = theSystemData().ClassSettings;
    if (ClassInputWindowExists() && m_pSubmMenu1->isVisible()) {
        delete m_pSubmMenu1.data();
        cls.inputWindowOpen = 0;
        return;
    }
    // The old window has to be gone before the settings below are made, because its destructor
    // clears inputWindowOpen and the command flag.
    if (ClassInputWindowExists())
        delete m_pSubmMenu1.data();
    auto* window = new CSubmMenu1(&shell, theSystemData());
    m_pSubmMenu1 = window;
    window->show();
    cls.inputWindowOpen = 1;
    cls.appendMode = 1;
    m_flgraver = 0;
}
