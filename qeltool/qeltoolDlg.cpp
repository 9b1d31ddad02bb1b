/*
 * Builds the tool editor's window and ties its widgets to the text values in m_Fields and the tool
 * lines in m_Lines. A user's entry goes from the widget into m_Fields, after which most handlers
 * call ComposeToolLine(); RefreshControls() carries the fields the other way, and RefillList()
 * redraws the list from m_Lines. The handlers listen to signals that only user input raises, so
 * these refreshes do not call them back. Closing by button, Esc or close box goes through
 * OnQuit(), which asks first.
 */
#include "qeltool/qeltoolDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>

#include "filekit/filekit.h"
#include "platform/dialog_responder.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "qeltool/MenuFileCheck.h"
#include "qeltool/ToolKinds.h"
#include "qeltool/ToolWizard.h"

namespace {
namespace tooldlg {

const char* const Caption = "qelＣＡＤ　Ｓｅｔ　Ｔｏｏｌｓ";
constexpr std::size_t EditorLineBytes = 1024;
// Item data slot holding the row's index in m_Lines. Row numbers can't serve for this, because
// RefillList() leaves out empty lines.
constexpr int LineRole = Qt::UserRole;

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The multiples of the diameter the effective length list offers.
const char* const Multiples[] = {"２倍", "３倍", "４倍", "５倍", "６倍", "７倍", "８倍", "９倍", "１０倍"};

// NoInsert keeps text confirmed with Enter from being added to the list. Index -1 at the end
// undoes the automatic choice of the first item, so the box starts empty.
QComboBox* makeCombo(QWidget* parent, int id, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setObjectName(QString("ctl%1").arg(id));
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

QLineEdit* makeEdit(QWidget* parent, int id, const QString& text = {})
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString("ctl%1").arg(id));
    return edit;
}

QPushButton* makeButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString("ctl%1").arg(id));
    // Push buttons in a dialog are auto-default, so Enter would press whichever has the focus.
    // Turning that off leaves Enter to the save button, which buildControls() makes the default.
    button->setAutoDefault(false);
    return button;
}

// Both ends are included when the step hits them: steps(30, 200, 10) gives 18 items, from 30 to
// 200. The step must be positive or the loop does not advance.
QStringList steps(int from, int to, int step)
{
    QStringList items;
    for (int v = from; v <= to; v += step)
        items << QString::number(v);
    return items;
}

// Text that is already equal is left alone, because setting it again would move the cursor to the
// end while the user is typing in the box.
void setText(QComboBox* combo, const std::string& text)
{
    if (combo->currentText() != q(text))
        combo->setEditText(q(text));
}

void setText(QLineEdit* edit, const std::string& text)
{
    if (edit->text() != q(text))
        edit->setText(q(text));
}

// The sorted lists sort their texts, as the lists always have.
void sortItems(QComboBox* combo)
{
    // Text order is not number order: "100" comes before "20", and "10" before "5.1".
    combo->model()->sort(0);
}

// A drill over a tool list: the program's icon.
QIcon toolIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 35, 5));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
    p.setPen(QPen(QColor(0, 255, 0), 1.5));
    // Four rows, at y = 8, 13, 18 and 23.
    for (int y = 8; y <= 24; y += 5)
        p.drawLine(6, y, 16, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 55));
    p.drawPolygon(QPolygonF({QPointF(21, 5), QPointF(26, 5), QPointF(26, 22), QPointF(23.5, 27), QPointF(21, 22)}));
    return QIcon(pixmap);
}

} // namespace tooldlg
} // namespace

// The order matters: controls exist before they are connected, the kind list is filled before
// RefreshControls() because filling clears its text, and the built-in list is in place before a
// named file is loaded. The free tool numbers come last, after that load.
CqeltoolDlg::CqeltoolDlg(const std::string& toolFileName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tooldlg::Caption);
    setWindowIcon(tooldlg::toolIcon());
    setAcceptDrops(true);
    buildControls();
    connectControls();

    // A bare name, so the first open dialog starts in the working directory.
    m_ToolFilePath = "default.tl";
    m_Coolant->button(8)->setChecked(true);
    // Checking a button from code does not raise idClicked, so OnCoolant() isn't run and the code
    // has to be set by hand.
    m_CoolantCode = 8;
    FillKindCombo(m_Kind);
    m_Fields.editor = StartEditorLine;
    RefreshControls();
    WriteBuiltInList();
    RefillList();
    // "NULL" is the name CqeltoolApp holds when no file was given on the command line.
    if (toolFileName != "NULL")
        LoadToolFile(toolFileName);
    FillFreeToolNumbers(m_ToolNumber);
}

void CqeltoolDlg::buildControls()
{
    using tooldlg::makeCombo;
    using tooldlg::makeEdit;
    using tooldlg::steps;
    // Starting items only: the constructor replaces them through FillKindCombo(), and those of
    // m_ToolNumber through FillFreeToolNumbers().
    m_Kind = makeCombo(this, 1000, {"工具名", "センタードリル", "ドリル", "リーマ"});
    m_Diameter = makeCombo(this, 1001, {"5.1", "6.8", "7.7", "8.6"});
    QStringList lengths;
    for (const char* m : tooldlg::Multiples)
        lengths << m;
    // The multiples come first, then 30 to 200 in tens. OnSelectLength() recognises a multiple by
    // its text, not by its position.
    m_Length = makeCombo(this, 1002, lengths + steps(30, 200, 10));
    m_Ineffective = makeCombo(this, 1003, steps(0, 15, 1));
    m_Speed = makeCombo(this, 1004, steps(100, 500, 100));
    m_Feed = makeCombo(this, 1005, steps(100, 600, 100));
    m_KindNumber = makeEdit(this, 1006);
    m_KindNumber->setReadOnly(true);
    m_ToolNumber = makeCombo(this, 1007, {"11", "22", "33", "44", "55"});
    m_Cycle = makeCombo(this, 1008, {"41", "42", "73", "76", "81", "82", "83", "84", "86", "87"});
    m_Level = makeCombo(this, 1009, {"11", "22", "33", "44", "55"});
    m_Peck = makeEdit(this, 1013);
    m_Editor = makeEdit(this, 1017);
    m_FeedPerRev = makeEdit(this, 1024, "0.15");
    m_CuttingSpeed = makeEdit(this, 1025, "32");
    m_List = new QListWidget(this);
    m_List->setObjectName("ctl1020");
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_List->setFont(fixed);
    m_Editor->setFont(fixed);

    auto* toolInfo = new QGroupBox("　工具情報　", this);
    auto* toolGrid = new QGridLayout(toolInfo);
    toolGrid->addWidget(new QLabel("種類 "), 0, 0);
    toolGrid->addWidget(m_Kind, 0, 1);
    toolGrid->addWidget(m_KindNumber, 0, 2);
    toolGrid->addWidget(new QLabel("　径 "), 1, 0);
    toolGrid->addWidget(m_Diameter, 1, 1);
    toolGrid->addWidget(new QLabel("有効刃長 "), 2, 0);
    toolGrid->addWidget(m_Length, 2, 1);
    toolGrid->addWidget(new QLabel("無効刃長 "), 3, 0);
    toolGrid->addWidget(m_Ineffective, 3, 1);
    toolGrid->addWidget(new QLabel("Ｔ番号"), 4, 0);
    toolGrid->addWidget(m_ToolNumber, 4, 1);

    auto* ncInfo = new QGroupBox("　ＮＣ情報　", this);
    auto* ncGrid = new QGridLayout(ncInfo);
    ncGrid->addWidget(new QLabel("回転数 "), 0, 0);
    ncGrid->addWidget(m_Speed, 0, 1);
    ncGrid->addWidget(new QLabel("切削速度 "), 1, 0);
    ncGrid->addWidget(m_Feed, 1, 1);
    ncGrid->addWidget(new QLabel("GD番号 "), 2, 0);
    ncGrid->addWidget(m_Cycle, 2, 1);
    ncGrid->addWidget(new QLabel("レベル "), 3, 0);
    ncGrid->addWidget(m_Level, 3, 1);
    ncGrid->addWidget(new QLabel("切込量(Q)"), 4, 0);
    ncGrid->addWidget(m_Peck, 4, 1);

    auto* coolant = new QGroupBox("　切削油　", this);
    auto* coolantBox = new QVBoxLayout(coolant);
    m_Coolant = new QButtonGroup(this);
    // The coolant code itself is the button's id in the group, so idClicked delivers the code and
    // button(code) finds the radio button again. The object names count separately, from ctl1014
    // to ctl1016.
    const std::pair<int, const char*> codes[] = {{8, "使用する"}, {1, "使用しない"}, {58, "主軸クーラントを使用する"}};
    int id = 1014;
    for (const auto& [code, label] : codes) {
        auto* radio = new QRadioButton(label, coolant);
        radio->setObjectName(QString("ctl%1").arg(id++));
        m_Coolant->addButton(radio, code);
        coolantBox->addWidget(radio);
    }

    // Made without a parent; adding it to the layouts below gives it an owner and places its
    // labels in the dialog.
    auto* speedBox = new QGridLayout;
    speedBox->addWidget(new QLabel("１回転当(mm)"), 0, 0);
    speedBox->addWidget(m_FeedPerRev, 0, 1);
    speedBox->addWidget(new QLabel("周速度(m/min)"), 1, 0);
    speedBox->addWidget(m_CuttingSpeed, 1, 1);
    speedBox->addWidget(tooldlg::makeButton(this, 1023, "S　計算"), 0, 2, 2, 1);

    auto* fields = new QHBoxLayout;
    fields->addWidget(toolInfo);
    fields->addWidget(ncInfo);
    auto* right = new QVBoxLayout;
    right->addWidget(coolant);
    right->addLayout(speedBox);
    fields->addLayout(right);

    auto* editorRow = new QHBoxLayout;
    editorRow->addWidget(new QLabel("編集エディタ"));
    editorRow->addWidget(m_Editor, 1);

    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(tooldlg::makeButton(this, 1018, "確定"));
    lineButtons->addWidget(tooldlg::makeButton(this, 1019, "削除"));
    lineButtons->addWidget(tooldlg::makeButton(this, 1022, "挿入"));
    auto* insertMode = new QCheckBox("挿入モード", this);
    insertMode->setObjectName("ctl1021");
    lineButtons->addWidget(insertMode);
    lineButtons->addStretch(1);
    lineButtons->addWidget(tooldlg::makeButton(this, 3, "登録ウィザードを使用する"));
    lineButtons->addWidget(tooldlg::makeButton(this, 1012, "読込み"));
    QPushButton* save = tooldlg::makeButton(this, 1, "保存");
    save->setDefault(true);
    lineButtons->addWidget(save);
    lineButtons->addWidget(tooldlg::makeButton(this, 2, "終了"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(editorRow);
    layout->addWidget(m_List, 1);
    layout->addLayout(lineButtons);
    resize(960, 720);
}

// Returns a reference, so callers assign straight into m_Fields. A control that no test matches
// gets the kind field, so a combo added to the loop in connectControls() needs its own test here,
// or its text would overwrite the kind.
std::string& CqeltoolDlg::fieldOf(QObject* control)
{
    if (control == m_Diameter)
        return m_Fields.DA;
    if (control == m_Length)
        return m_Fields.SL;
    if (control == m_Ineffective)
        return m_Fields.GL;
    if (control == m_Speed)
        return m_Fields.SE;
    if (control == m_Feed)
        return m_Fields.FE;
    if (control == m_ToolNumber)
        return m_Fields.TN;
    if (control == m_Cycle)
        return m_Fields.GD;
    if (control == m_Level)
        return m_Fields.LV;
    return m_Fields.kind;
}

void CqeltoolDlg::connectControls()
{
    // Typing sets the field, leaving the box recomposes the line, and a
    // list choice sets the field and recomposes.
    for (QComboBox* combo : {m_Diameter, m_Length, m_Ineffective, m_Speed, m_Feed, m_ToolNumber, m_Cycle, m_Level}) {
        // textEdited is raised by typing but not by setEditText(), so RefreshControls() can fill
        // the box without writing back into the field. The combo is captured by value because the
        // loop variable changes.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, combo](const QString& text) { fieldOf(combo) = text.toStdString(); });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this] { ComposeToolLine(); });
        // A length chosen from the list may be a multiple of the diameter, so OnSelectLength()
        // handles it; typed lengths still use the two connections above.
        if (combo == m_Length)
            continue;
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            fieldOf(combo) = combo->itemText(index).toStdString();
            if (combo == m_Diameter)
                m_RecordMode = true;
            ComposeToolLine();
        });
    }
    connect(m_Length, &QComboBox::activated, this, [this](int index) { OnSelectLength(index); });
    connect(m_Kind, &QComboBox::activated, this, [this](int index) { OnSelectKind(index); });
    connect(m_Kind->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_Fields.kind = text.toStdString(); });
    connect(m_KindNumber, &QLineEdit::textEdited, this, [this](const QString& text) { OnKindNumberEdited(text); });
    // Unlike the combos, which wait until the box is left, this edit recomposes the line at each
    // keystroke.
    connect(m_Peck, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_Fields.QQ = text.toStdString();
        ComposeToolLine();
    });
    connect(m_Peck, &QLineEdit::editingFinished, this, [this] { ComposeToolLine(); });
    connect(m_Editor, &QLineEdit::textEdited, this, [this](const QString& text) { OnEditorEdited(text); });
    connect(m_FeedPerRev, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_Fields.feedPerRev = text.toStdString(); });
    connect(m_CuttingSpeed, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_Fields.cuttingSpeed = text.toStdString(); });
    connect(m_Coolant, &QButtonGroup::idClicked, this, [this](int code) { OnCoolant(code); });
    connect(m_List, &QListWidget::itemSelectionChanged, this, [this] { OnSelectListLine(); });

    // Finds a button by the name makeButton() gave it. The ids here and in buildControls() must
    // agree, since a name that is not found yields null and the button would stay unconnected.
    auto button = [this](int id) { return findChild<QPushButton*>(QString("ctl%1").arg(id)); };
    connect(button(1018), &QPushButton::clicked, this, [this] { OnConfirmLine(); });
    connect(button(1019), &QPushButton::clicked, this, [this] { OnDeleteLine(); });
    connect(button(1022), &QPushButton::clicked, this, [this] { OnInsertLine(); });
    connect(button(1012), &QPushButton::clicked, this, [this] { OnReadToolFile(); });
    connect(button(1), &QPushButton::clicked, this, [this] { OnSaveToolFile(); });
    connect(button(2), &QPushButton::clicked, this, [this] { OnQuit(); });
    connect(button(3), &QPushButton::clicked, this, [this] { OnToolWizard(); });
    connect(button(1023), &QPushButton::clicked, this, [this] { OnCalcSpeed(); });
}

// The whole entry text becomes the kind. If it contains "ST", the number after it becomes the kind
// number and the level list is refilled for it; an entry without "ST" leaves both as they were.
void CqeltoolDlg::OnSelectKind(int index)
{
    const std::string text = m_Kind->itemText(index).toStdString();
    m_Fields.kind = text;
    if (FindKey(text, "ST", 1) != std::string::npos) {
        const int kind = IntAfterKey(text, "ST", 5, 1);
        m_Fields.ST = platform::formatC("%d", kind);
        // The number can be typed over only for kinds 50 to 69: 55 unlocks the box, 22 locks it.
        m_KindNumber->setReadOnly(!(kind >= 50 && kind <= 69));
        FillLevelCombo(kind);
    }
    m_RecordMode = true;
    ComposeToolLine();
    RefreshControls();
    // Runs last, once the fields describe the new kind; it changes the list offered and leaves the
    // shown diameter alone.
    FillKindDiameters();
}

// A multiple is turned into a length from the current diameter, other entries are taken as they
// are. With DA at 6.8, "４倍" matches at n = 2, so 4 * 6.8 is stored as "27.200".
void CqeltoolDlg::OnSelectLength(int index)
{
    std::string text = m_Length->itemText(index).toStdString();
    for (int n = 0; n < 9; ++n) {
        if (text == tooldlg::Multiples[n]) {
            text = platform::formatC("%4.3f", (n + 2) * FieldNumber(m_Fields.DA));
            m_Length->setItemText(index, tooldlg::q(text));
            break;
        }
    }
    m_Fields.SL = text;
    m_RecordMode = true;
    ComposeToolLine();
    RefreshControls();
}

// Reached by typing, thus only while OnSelectKind() has left the box unlocked. RefreshControls()
// finds the box equal to ST and leaves the cursor where it is.
void CqeltoolDlg::OnKindNumberEdited(const QString& text)
{
    m_Fields.ST = text.toStdString();
    ComposeToolLine();
    const std::string name = PlainKindName(FieldInt(m_Fields.ST));
    // A number without a plain name keeps the kind text that was there.
    if (!name.empty())
        m_Fields.kind = name;
    RefreshControls();
    FillKindDiameters();
}

void CqeltoolDlg::OnEditorEdited(const QString& text)
{
    // Without record mode the editor line stands as typed and confirming
    // stores it so.
    m_Fields.editor = CutToBytes(text.toStdString(), tooldlg::EditorLineBytes);
    // In record mode each keystroke is parsed. Choosing a kind, diameter or length from its list
    // turns this mode on.
    if (m_RecordMode)
        ParseToolLine();
}

void CqeltoolDlg::OnCoolant(int code)
{
    // Stored before the line is composed, because ComposeToolLine() takes no argument and has to
    // find the new code in the member.
    m_CoolantCode = code;
    ComposeToolLine();
}

// Fields win over widgets: text that has not yet reached m_Fields is overwritten here, so handlers
// store their input first.
void CqeltoolDlg::RefreshControls()
{
    using tooldlg::setText;
    setText(m_Kind, m_Fields.kind);
    setText(m_Diameter, m_Fields.DA);
    setText(m_Length, m_Fields.SL);
    setText(m_Ineffective, m_Fields.GL);
    setText(m_Speed, m_Fields.SE);
    setText(m_Feed, m_Fields.FE);
    setText(m_KindNumber, m_Fields.ST);
    setText(m_ToolNumber, m_Fields.TN);
    setText(m_Cycle, m_Fields.GD);
    setText(m_Level, m_Fields.LV);
    setText(m_Peck, m_Fields.QQ);
    setText(m_Editor, m_Fields.editor);
    setText(m_FeedPerRev, m_Fields.feedPerRev);
    setText(m_CuttingSpeed, m_Fields.cuttingSpeed);
    // The group knows only codes 8, 1 and 58. For another one, such as an M code typed in the
    // wizard, button() returns null and the checked button stays as it was.
    if (QAbstractButton* radio = m_Coolant->button(m_CoolantCode))
        radio->setChecked(true);
}

void CqeltoolDlg::RefillList()
{
    // Clearing and selecting would otherwise raise itemSelectionChanged and run SelectLine() in
    // the middle of the rebuild.
    const QSignalBlocker block(m_List);
    m_List->clear();
    QListWidgetItem* scrollTo = nullptr;
    QListWidgetItem* current = nullptr;
    for (int n = 0; n <= LastLine; ++n) {
        if (m_Lines[n].empty())
            continue;
        auto* item = new QListWidgetItem(tooldlg::q(m_Lines[n]), m_List);
        item->setData(tooldlg::LineRole, n);
        if (n <= m_CurLine + 3)
            scrollTo = item;
        if (n == m_CurLine)
            current = item;
    }
    // Showing a few lines below the current one first keeps them in view.
    if (scrollTo)
        m_List->scrollToItem(scrollTo);
    m_List->clearSelection();
    // When the current line is empty it has no row, so nothing is selected.
    if (current) {
        m_List->setCurrentItem(current);
        m_List->scrollToItem(current);
    }
}

void CqeltoolDlg::ShowLoadedLines(int count)
{
    const QSignalBlocker block(m_List);
    m_List->clear();
    for (int n = 1; n <= count; ++n) {
        auto* item = new QListWidgetItem(tooldlg::q(m_Lines[n]), m_List);
        item->setData(tooldlg::LineRole, n);
    }
}

void CqeltoolDlg::OnSelectListLine()
{
    const QList<QListWidgetItem*> selected = m_List->selectedItems();
    // The selection can also become empty; the current line is then kept.
    if (selected.isEmpty())
        return;
    SelectLine(selected.front()->data(tooldlg::LineRole).toInt());
}

// Serves both the dialog's own combo and the wizard's. It leaves the edit text empty, so the
// caller sets the text afterwards.
void CqeltoolDlg::FillKindCombo(QComboBox* combo) const
{
    combo->clear();
    for (const std::string& entry : KindListEntries())
        combo->addItem(tooldlg::q(entry));
    combo->setCurrentIndex(-1);
}

// Clearing an editable combo also empties its edit text, so the text is saved first and put back
// last. The blocked signals keep the refill silent for listeners.
void CqeltoolDlg::FillFreeToolNumbers(QComboBox* combo) const
{
    const QString kept = tooldlg::q(CutToBytes(combo->currentText().toStdString(), 1024));
    const QSignalBlocker block(combo);
    combo->clear();
    for (int number : FreeToolNumbers())
        combo->addItem(tooldlg::q(platform::formatC("%-3d", number)));
    tooldlg::sortItems(combo);
    combo->setCurrentIndex(-1);
    combo->setEditText(kept);
}

void CqeltoolDlg::RefillFreeToolNumbers()
{
    FillFreeToolNumbers(m_ToolNumber);
}

void CqeltoolDlg::FillKindDiameters()
{
    // Only the offered list changes: the diameter shown is saved here and restored after the sort,
    // even if the new list does not contain it.
    const QString kept = m_Diameter->currentText();
    const QSignalBlocker block(m_Diameter);
    m_Diameter->clear();
    for (const std::string& d : KindDiameters())
        m_Diameter->addItem(tooldlg::q(d));
    tooldlg::sortItems(m_Diameter);
    m_Diameter->setCurrentIndex(-1);
    m_Diameter->setEditText(kept);
}

void CqeltoolDlg::FillLevelCombo(int kind)
{
    const QSignalBlocker block(m_Level);
    m_Level->clear();
    // A kind outside 0 to 99 is not looked up and takes a default range. The loop adds levels only
    // if the range starts above 0, for example 11 to 13 gives three items.
    const LevelRange range = kind >= 0 && kind < 100 ? KindLevelRange(kind) : LevelRange{};
    for (int level = range.first; range.first > 0 && level <= range.last; ++level)
        m_Level->addItem(QString::number(level));
    tooldlg::sortItems(m_Level);
    m_Level->setCurrentIndex(-1);
    // The text comes from the field rather than from the box, which clear() has just emptied.
    m_Level->setEditText(tooldlg::q(m_Fields.LV));
}

void CqeltoolDlg::ShowLoadedTitle(const std::string& path)
{
    setWindowTitle(tooldlg::q("qelCAD 工具登録  " + path));
}

void CqeltoolDlg::OnReadToolFile()
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Open;
    request.title = "qelCAD Tool List Read";
    request.startFolder = QFileInfo(tooldlg::q(m_ToolFilePath)).absolutePath().toStdString();
    request.filter = "qelCAd toolﾃﾞｰﾀ(*.tl)|*.tl|全て(*.*)|*.*||";
    request.defaultExtension = "tool";
    request.fileName = "*.tl;*.txt";
    request.owner = this;
    const std::vector<std::string> chosen = platform::runFileDialog(request);
    // An empty result means the user cancelled; the tool list stays unchanged.
    if (chosen.empty()) {
        platform::messageBox("ファイル選択はキャンセルされました");
        return;
    }
    // Opens the file just to see whether it can be read. A failure is reported here, before
    // LoadToolFile() is called, so the current list is not touched. The probe goes out of scope
    // before the real load.
    try {
        platform::TextFile probe(chosen.front(), platform::TextFile::Mode::Read);
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
        return;
    }
    LoadToolFile(chosen.front());
}

// The write sits inside the try block, so an error is reported and the dialog stays open with its
// lines. Otherwise the quit question follows, both after a write and after a cancelled file
// dialog.
void CqeltoolDlg::OnSaveToolFile()
{
    char chosen[FILEKIT_BUFFER_SIZE] = {};
    try {
        // A name typed without an extension becomes a ".tl" file.
        if (es_GetFileNameDlg("", "tl", m_ToolFilePath, "qelCAD Tool(*.tl)|*.tl| Tool(*.txt)|*.txt| 全て(*.*)|*.*||",
                              "工具ファイルの書き込み", chosen, 0) == 1)
            WriteToolLines(chosen);
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
        return;
    }
    OnQuit();
}

void CqeltoolDlg::OnQuit()
{
    if (platform::messageBox("終了しますか？", platform::MbButtons::OkCancel) != platform::MbResult::Ok)
        return;
    // Set before done(), so that a close event arriving from then on is accepted without a second
    // question. done() is called directly because reject() leads back to this method.
    m_Quitting = true;
    done(QDialog::Rejected);
}

void CqeltoolDlg::reject()
{
    // Esc and the close box ask like "終了".
    OnQuit();
}

void CqeltoolDlg::closeEvent(QCloseEvent* event)
{
    if (m_Quitting) {
        event->accept();
        return;
    }
    // The event is refused first; if the user then agrees, OnQuit() ends the dialog through
    // done().
    event->ignore();
    OnQuit();
}

void CqeltoolDlg::OnToolWizard()
{
    CToolWizardSheet sheet(" オプション", this);
    // The values are copied out of the page controls while the sheet still exists; a cancelled
    // wizard changes nothing.
    if (sheet.exec() == QDialog::Accepted)
        AddWizardTool(sheet.values());
}

void CqeltoolDlg::AddWizardTool(const ToolWizardValues& v)
{
    // A tool that a check refuses leaves the editor as it was.
    const ToolFields fields = m_Fields;
    const int coolant = m_CoolantCode;
    const bool recordMode = m_RecordMode;
    m_Fields.kind = v.kind;
    // A kind text without "ST" leaves the previous kind number in place.
    if (FindKey(v.kind, "ST", 1) != std::string::npos)
        m_Fields.ST = platform::formatC("%d", IntAfterKey(v.kind, "ST", 5, 1));
    m_Fields.DA = v.DA;
    m_Fields.SL = v.SL;
    m_Fields.GL = v.GL;
    m_Fields.TN = v.TN;
    m_Fields.GD = v.GD;
    m_Fields.QQ = v.QQ;
    m_Fields.SE = v.SE;
    m_Fields.FE = v.FE;
    m_Fields.LV = v.LV;
    // The wizard's -1 means no code was chosen, so the editor's current one stays.
    if (v.coolant >= 0)
        m_CoolantCode = v.coolant;
    RefreshControls();
    if (AddNewTool())
        return;
    // AddNewTool() refused the tool: fields, coolant code and record mode go back, then the
    // controls are redrawn from them.
    m_Fields = fields;
    m_CoolantCode = coolant;
    m_RecordMode = recordMode;
    RefreshControls();
}

// One checker serves all paths, with Setup() called before each check. The try block surrounds the
// loop, so the first file error is reported and the remaining paths are not checked.
void CqeltoolDlg::CheckDroppedFiles(const std::vector<std::string>& paths)
{
    NBUMenuFileChk checker;
    try {
        for (const std::string& path : paths) {
            checker.Setup(m_ToolFilePath, path);
            checker.CheckMenuFile(m_ToolFilePath, path);
        }
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
    }
}

void CqeltoolDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Without this acceptance Qt sends no drop event, so drags that carry no URLs are turned away
    // here.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CqeltoolDlg::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    CheckDroppedFiles(paths);
}

// Arrives only for clicks that the child under the mouse does not handle; the line edits show
// their own editing menu.
void CqeltoolDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction("バージョン情報 qeltool(&A)...", this, [this] { OnAbout(); });
    menu.exec(event->globalPos());
}

void CqeltoolDlg::OnAbout()
{
    QDialog about(this);
    about.setWindowTitle("バージョン情報 qeltool");
    auto* layout = new QGridLayout(&about);
    auto* icon = new QLabel(&about);
    icon->setPixmap(windowIcon().pixmap(32, 32));
    layout->addWidget(icon, 0, 0);
    layout->addWidget(new QLabel("qeltool Version 1.0", &about), 0, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    // The button box only signals the click; this connection is what closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons, 1, 0, 1, 2);
    about.exec();
}
