// The schedule dialog: twenty rows of tool and pass settings, run row by
// row through the contour NC command.
#include "contour/ContourSchedule.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>

#include "contour/ContourNc.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/DxfPropPage.h"
#include "core/PathPart.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "filekit/filekit.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "platform/textfile.h"

// Edits twenty rows of tool and pass settings and turns each active row into one contour NC
// command. An edit goes from its control through Exchange into the dialog's shown values and from
// there into the current row; ShowRow takes the opposite way. OnGo copies row after row into the
// shared NC settings, sends the command for each and then has the process list written. While
// m_Filling is set, text that the dialog puts into its own fields is not taken for an edit.
CNCProfile* m_pNCProfile = nullptr;

namespace {
namespace schedule {

const char* const Title = "Profile Schedule ";
const char* const TitleWithPath = "Profile Schedule   %s";
const char* const RunQuestion = "輪郭スケジュール処理を実行しますか？";
const char* const RunDone = "輪郭スケジュール処理　終了";
const char* const DepthRange = "-999 から 999 までの数値を入力してください";
const char* const FileNotFound = "file Not Found  \n\n";
const char* const ProcessList = "process.txt";
const char* const Rule1 =
    "    ----------  **  ----------  **  ----------  (*.-)  ----------  **  ----------  **  ---------- \n";
const char* const Rule2 =
    "    ----------  **  ----------  **  ----------  (*_*)  ----------  **  ----------  **  ---------- \n";

// Takes two grid columns, the label in the given one and the edit in the next. The parent widget
// owns both.
QLineEdit* field(QWidget* parent, QGridLayout* grid, const char* label, int row, int column)
{
    grid->addWidget(new QLabel(QString::fromUtf8(label), parent), row, column);
    auto* edit = new QLineEdit(parent);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

std::string text(const QLineEdit* e)
{
    return e->text().toStdString();
}

bool blank(const QLineEdit* e)
{
    return e->text().trimmed().isEmpty();
}

// A row value as it is typed: an empty field reads 0, and a text that is
// not a finite number (yet) leaves the value at the last number read.
void readNumber(const QLineEdit* e, double& value)
{
    if (blank(e))
        value = 0.0;
    else
        CDxfPropPage::ReadDouble(e, value);
}

// Part 11 (drive and folder) or 12 (name and extension) of a path.
std::string pathPart(const std::string& path, int part)
{
    char out[FILEKIT_BUFFER_SIZE] = {};
    GetPathPart(path.c_str(), out, part);
    return out;
}

// 0, 1 and 2 are the types the dialog's own buttons set; 13 can only come from the settings. Other
// values read as "Non", like 0.
const char* sideLine(int type)
{
    switch (type) {
    case 1: return "Offset \t  Left\n\n";
    case 2: return "Offset \t  Right\n\n";
    case 13: return "Offset \t  User\n\n";
    default: return "Offset \t  Non\n\n";
    }
}

} // namespace schedule
} // namespace

// Builds and connects the controls; the row fields stay empty until FirstPaint fills them at the
// first show. The global pointer is not set here, although the destructor clears it.
CNCProfile::CNCProfile(QWidget* parent, SystemData& settings, ContourOptionSheet optionSheet)
    : QDialog(parent), m_Settings(settings), m_OptionSheet(std::move(optionSheet))
{
    setModal(false);
    setWindowTitle(QString::fromUtf8(schedule::Title));
    auto* outer = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("File(&F)"));
    connect(file->addAction(QStringLiteral("読み込み")), &QAction::triggered, this, [this] { ReadSchedule(); });
    connect(file->addAction(QStringLiteral("書き込み")), &QAction::triggered, this, [this] { WriteSchedule(); });
    connect(file->addAction(QStringLiteral("リスト表示")), &QAction::triggered, this,
            [this] { ShowProcessList(); });
    outer->setMenuBar(menuBar);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Schedule No."), this), 0, 0);
    m_RowNumber = new QLineEdit(this);
    m_RowNumber->setReadOnly(true);
    grid->addWidget(m_RowNumber, 0, 1);
    m_Next = new QPushButton(QStringLiteral("▼"), this);
    m_Next->setToolTip(QStringLiteral("次項入力"));
    m_Prev = new QPushButton(QStringLiteral("▲"), this);
    m_Prev->setToolTip(QStringLiteral("前項戻り"));
    grid->addWidget(m_Next, 0, 2);
    grid->addWidget(m_Prev, 0, 3);
    m_DiaEdit = schedule::field(this, grid, "Dia", 1, 0);
    m_DNoEdit = schedule::field(this, grid, "D no", 1, 2);
    m_LeaveEdit = schedule::field(this, grid, "Leave", 2, 0);
    m_FeedEdit = schedule::field(this, grid, "Feed", 2, 2);
    m_AroundEdit = schedule::field(this, grid, "Around  Count", 3, 0);
    m_PitchEdit = schedule::field(this, grid, "pitch", 3, 2);
    m_DepthEdit = schedule::field(this, grid, "Depth", 4, 0);
    m_ZCountEdit = schedule::field(this, grid, "Depth  Count", 5, 0);
    m_ZPickEdit = schedule::field(this, grid, "Zpick", 5, 2);
    m_CreateCheck = new QCheckBox(QStringLiteral("Create"), this);
    grid->addWidget(m_CreateCheck, 4, 2);
    m_NumberEdit = schedule::field(this, grid, "Number", 6, 0);
    m_FolderButton = new QPushButton(QStringLiteral(":::"), this);
    m_FolderButton->setToolTip(QStringLiteral("ＮＣデータ書き込みフォルダを指定する"));
    grid->addWidget(m_FolderButton, 6, 2);
    m_CommentEdit = schedule::field(this, grid, "Common", 7, 0);
    m_Left = new QRadioButton(QStringLiteral("Left"), this);
    m_Right = new QRadioButton(QStringLiteral("Right"), this);
    m_Non = new QRadioButton(QStringLiteral("Non"), this);
    grid->addWidget(new QLabel(QStringLiteral("Offset"), this), 8, 0);
    grid->addWidget(m_Left, 8, 1);
    grid->addWidget(m_Right, 8, 2);
    grid->addWidget(m_Non, 8, 3);
    m_Option = new QPushButton(QStringLiteral("Option"), this);
    m_OriginButton = new QPushButton(QStringLiteral("orgin"), this);
    m_Go = new QPushButton(QStringLiteral("Go"), this);
    m_Go->setToolTip(QStringLiteral("ＮＣデータの作成"));
    grid->addWidget(m_Option, 9, 0);
    grid->addWidget(m_OriginButton, 9, 1);
    grid->addWidget(m_Go, 9, 3);
    // A focused push button with autoDefault takes Enter as a click. With it off, Enter gets to
    // keyPressEvent and hides the dialog instead of starting Go.
    for (QPushButton* b : {m_Next, m_Prev, m_FolderButton, m_Option, m_OriginButton, m_Go})
        b->setAutoDefault(false);

    // textChanged also fires for setText. Without the m_Filling test, filling the first field
    // would make Exchange read all the others back while they still hold the previous row.
    for (QLineEdit* e : {m_DiaEdit, m_DNoEdit, m_LeaveEdit, m_FeedEdit, m_AroundEdit, m_PitchEdit,
                         m_ZPickEdit, m_ZCountEdit})
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (!m_Filling)
                OnRowEdit(e);
        });
    // toggled fires for setChecked too, so it needs the same test.
    connect(m_CreateCheck, &QCheckBox::toggled, this, [this] {
        if (!m_Filling)
            OnCreateCheck();
    });
    connect(m_Next, &QPushButton::clicked, this, [this] { OnNextRow(); });
    connect(m_Prev, &QPushButton::clicked, this, [this] { OnPrevRow(); });
    // textEdited fires for typing but not for setText, so this one works without the m_Filling
    // test.
    connect(m_CommentEdit, &QLineEdit::textEdited, this, [this] { OnCommentChange(); });
    // The file number only goes into the dialog's data.
    connect(m_NumberEdit, &QLineEdit::textEdited, this, [this] { Exchange(false); });
    // clicked is not emitted by setChecked, so FirstPaint can set the buttons without writing the
    // type back to the settings.
    connect(m_Left, &QRadioButton::clicked, this, [this] { OnSide(1); });
    connect(m_Right, &QRadioButton::clicked, this, [this] { OnSide(2); });
    connect(m_Non, &QRadioButton::clicked, this, [this] { OnSide(0); });
    connect(m_FolderButton, &QPushButton::clicked, this, [this] { OnFolder(); });
    connect(m_Option, &QPushButton::clicked, this, [this] { m_OptionSheet(nullptr, m_Settings); });
    connect(m_OriginButton, &QPushButton::clicked, this, [this] { PickNcOrigin(m_Settings); });
    connect(m_Go, &QPushButton::clicked, this, [this] { OnGo(); });
    SetScheduleStartValues(m_Rows);
}

CNCProfile::~CNCProfile()
{
    // Another instance may be the registered one; its pointer has to survive this destructor.
    if (m_pNCProfile == this)
        m_pNCProfile = nullptr;
}

void CNCProfile::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows skip the filling, so rows and fields come back as they were when the dialog was
    // hidden.
    if (m_FirstPaint)
        FirstPaint();
}

void CNCProfile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Handled here and not passed on, so QDialog does not go looking for a default button to
        // press.
        event->accept();
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CNCProfile::FirstPaint()
{
    // Replaces whatever was put into m_Rows before the first show.
    SetScheduleStartValues(m_Rows);
    const int type = m_Settings.NcSystemData.compensationType;
    // A type other than 0, 1 or 2 leaves all three buttons unchecked and stays in the settings
    // until one is clicked.
    m_Left->setChecked(type == 1);
    m_Right->setChecked(type == 2);
    m_Non->setChecked(type == 0);
    m_CommentEdit->setText(QString::fromStdString(m_Settings.NcSystemData.aCode10));
    m_FolderText = m_Settings.NcSystemData.aCode9;
    m_FirstPaint = false;
    // The fields show the row that Go will run.
    ShowRow();
}

bool CNCProfile::Exchange(bool toControls)
{
    // The earlier state is put back on every way out, so a call made while the fields are already
    // being filled does not end the guard too soon.
    const bool filling = m_Filling;
    m_Filling = true;
    if (toControls) {
        // %g keeps six significant digits: 12.34567 shows as 12.3457. The row keeps the longer
        // diameter until this field itself is edited, because OnRowEdit stores just the field that
        // changed.
        m_DiaEdit->setText(QString::fromStdString(platform::formatC("%g", m_Dia)));
        m_DepthEdit->setText(QString::fromStdString(platform::formatC("%g", m_Depth)));
        m_LeaveEdit->setText(QString::fromStdString(platform::formatC("%g", m_Leave)));
        m_PitchEdit->setText(QString::fromStdString(platform::formatC("%g", m_Pitch)));
        m_ZPickEdit->setText(QString::fromStdString(platform::formatC("%g", m_ZPick)));
        m_DNoEdit->setText(QString::number(m_DNo));
        m_FeedEdit->setText(QString::number(m_Feed));
        m_AroundEdit->setText(QString::number(m_Around));
        m_ZCountEdit->setText(QString::number(m_ZCount));
        // Only 1 counts as active, here as in OnGo; another number read from a file shows as
        // unchecked.
        m_CreateCheck->setChecked(m_Create == 1);
        m_RowNumber->setText(QString::number(m_CurrentRow));
        m_NumberEdit->setText(QString::fromStdString(m_FileNumber));
        m_Filling = filling;
        return true;
    }
    // Depth is tested before anything is assigned, so a refusal leaves all shown values as they
    // were. The limits -999 and 999 themselves are accepted.
    const double depth = platform::parseDouble(schedule::text(m_DepthEdit));
    if (depth < -999.0 || depth > 999.0) {
        platform::messageBox(schedule::DepthRange, platform::MbButtons::Ok, platform::MbIcon::Warning);
        m_Filling = filling;
        return false;
    }
    m_Depth = depth;
    schedule::readNumber(m_DiaEdit, m_Dia);
    schedule::readNumber(m_LeaveEdit, m_Leave);
    schedule::readNumber(m_PitchEdit, m_Pitch);
    schedule::readNumber(m_ZPickEdit, m_ZPick);
    m_DNo = platform::parseInt(schedule::text(m_DNoEdit));
    m_Feed = platform::parseInt(schedule::text(m_FeedEdit));
    m_Around = platform::parseInt(schedule::text(m_AroundEdit));
    m_ZCount = platform::parseInt(schedule::text(m_ZCountEdit));
    m_Create = m_CreateCheck->isChecked() ? 1 : 0;
    m_FileNumber = schedule::text(m_NumberEdit);
    m_Filling = filling;
    return true;
}

// Copies the current row into the shown values, then fills the controls, then sets the lock that
// goes with the row's active state. The file number belongs to the dialog and not to a row, so it
// is the same on each one.
void CNCProfile::ShowRow()
{
    const ProfileScheduleRow& row = m_Rows[m_CurrentRow];
    m_Dia = row.diameter;
    m_Depth = row.depth;
    m_Leave = row.allowance;
    m_Pitch = row.pitch;
    m_ZPick = row.zPitch;
    m_DNo = row.dNumber;
    m_Feed = row.feed;
    m_Around = row.passes;
    m_ZCount = row.zCount;
    m_Create = row.active;
    Exchange(true);
    UpdateRowLock();
}

// Exchange reads all the fields, but only the one that changed is stored in the row. If Exchange
// refuses the depth, the row keeps its old values.
void CNCProfile::OnRowEdit(QLineEdit* edit)
{
    if (!Exchange(false))
        return;
    ProfileScheduleRow& row = m_Rows[m_CurrentRow];
    if (edit == m_DiaEdit) {
        row.diameter = m_Dia;
    } else if (edit == m_DNoEdit) {
        row.dNumber = m_DNo;
    } else if (edit == m_LeaveEdit) {
        row.allowance = m_Leave;
    } else if (edit == m_FeedEdit) {
        row.feed = m_Feed;
    } else if (edit == m_AroundEdit) {
        // A single pass has no distance to a next one, so the pitch goes to 0. A typed 0 is stored
        // as 1 pass, while the count field keeps the text as typed.
        if (m_Around < 2) {
            m_Pitch = 0.0;
            m_Around = 1;
            // Without the blocker, a changed pitch text would call OnRowEdit again, and its
            // Exchange would read the count field anew: with 0 typed there, m_Around would fall
            // from 1 back to 0 and be stored below.
            const QSignalBlocker quiet(m_PitchEdit);
            m_PitchEdit->setText(QStringLiteral("0"));
            row.pitch = 0.0;
        }
        row.passes = m_Around;
    } else if (edit == m_PitchEdit) {
        row.pitch = m_Pitch;
    } else if (edit == m_ZPickEdit) {
        row.zPitch = m_ZPick;
    } else if (edit == m_ZCountEdit) {
        row.zCount = m_ZCount;
    }
}

void CNCProfile::OnCreateCheck()
{
    if (!Exchange(false))
        return;
    m_Rows[m_CurrentRow].active = m_Create;
    UpdateRowLock();
}

// Locks four fields of an inactive row. The Create box is not among them, so the row can be made
// active again.
void CNCProfile::UpdateRowLock()
{
    const bool editable = m_Rows[m_CurrentRow].active == 1;
    for (QLineEdit* e : {m_DiaEdit, m_DNoEdit, m_LeaveEdit, m_FeedEdit})
        e->setReadOnly(!editable);
}

// Leaves the current row for another one. A refused depth keeps the dialog on the row it shows.
void CNCProfile::MoveToRow(int row)
{
    if (!Exchange(false))
        return;
    // The depth field has no change handler, so its value enters the row here. This comes before
    // the range test, so pressing ▲ on row 1 or ▼ on row 20 stores it as well.
    m_Rows[m_CurrentRow].depth = m_Depth;
    if (row < 1 || row > ScheduleRowCount)
        return;
    m_CurrentRow = row;
    ShowRow();
}

void CNCProfile::OnNextRow()
{
    MoveToRow(m_CurrentRow + 1);
}

void CNCProfile::OnPrevRow()
{
    MoveToRow(m_CurrentRow - 1);
}

void CNCProfile::OnCommentChange()
{
    m_Settings.NcSystemData.aCode10 = schedule::text(m_CommentEdit);
}

void CNCProfile::OnSide(int type)
{
    m_Settings.NcSystemData.compensationType = static_cast<std::uint16_t>(type);
}

void CNCProfile::OnFolder()
{
    char buffer[FILEKIT_BUFFER_SIZE] = {};
    const std::string& folder = m_Settings.NcSystemData.aCode9;
    // string::copy adds no terminator. The buffer starts zeroed and its last byte is left out of
    // the copy, so the text stays terminated even when it is cut.
    folder.copy(buffer, std::min(folder.size(), sizeof buffer - 1));
    if (es_fn_dir(TheShell() ? TheShell()->Window() : nullptr, buffer) == 0)
        return;
    std::string chosen = buffer;
    // BuildNcFileName joins folder and name directly, so the stored folder has to end with a
    // slash.
    if (chosen.empty() || chosen.back() != '/')
        chosen += '/';
    m_FolderText = chosen;
    m_Settings.NcSystemData.aCode9 = chosen;
}

void CNCProfile::Send(int id)
{
    if (Shell* shell = TheShell())
        shell->SendCommand(id);
}

bool CNCProfile::AcceptRowFields()
{
    // Needed because readNumber keeps the last good number when a text is unfinished: the row may
    // then hold something other than what the field shows. The parsed value is thrown away. Only
    // the row on display is tested; the others are taken as stored.
    for (QLineEdit* e : {m_DiaEdit, m_LeaveEdit, m_PitchEdit, m_ZPickEdit}) {
        double v = 0.0;
        if (!schedule::blank(e) && !CDxfPropPage::ExchangeDouble(e, v, false))
            return false;
    }
    // The tool offset number, feed and counts go into 16-bit settings.
    for (QLineEdit* e : {m_DNoEdit, m_FeedEdit, m_AroundEdit, m_ZCountEdit}) {
        std::uint16_t n = 0;
        if (!schedule::blank(e) && !CDxfPropPage::ExchangeU16(e, n, false))
            return false;
    }
    return true;
}

void CNCProfile::OnGo()
{
    // Comes before the question, so a refused field stops the run before any setting is touched.
    if (!AcceptRowFields())
        return;
    SdNcSystemData& nc = m_Settings.NcSystemData;
    if (platform::messageBox(schedule::RunQuestion, platform::MbButtons::OkCancel) == platform::MbResult::Ok) {
        for (int r = 1; r <= ScheduleRowCount; ++r) {
            ProfileScheduleRow& row = m_Rows[r];
            if (row.active != 1)
                continue;
            // File number "20" and row 3 give "2003". With the suffix kind "-DIA" and a diameter
            // of 10, the name becomes "2003-D1000" between prefix and extension.
            const std::string name = m_FileNumber + platform::formatC("%02d", r);
            BuildNcFileName(nc.aCode1, nc.aCode2, nc.aCode21, nc.aCode9, name, row.diameter / 2.0,
                            nc.NcFileName);
            // Kept in the row for the process list, since the next active row overwrites
            // NcFileName.
            row.fileName = schedule::pathPart(nc.NcFileName, 12);
            // A diameter of 0 gives a radius of 0.0001, so the command does not get a zero radius.
            // The file name above was built from the row's own diameter.
            nc.toolRadius = std::fabs(row.diameter) < 0.001 ? 0.0001 : row.diameter / 2.0;
            nc.toolOffsetNumber = static_cast<std::uint16_t>(row.dNumber);
            nc.bottomZ = row.depth;
            nc.leave = row.allowance;
            nc.feedCut = static_cast<std::uint16_t>(row.feed);
            // Fewer than two passes need no pitch. The 0 goes into the row too, so the fields and
            // a saved schedule agree with what was run. Depth steps are treated the same way
            // below.
            if (row.passes < 2)
                row.pitch = 0.0;
            nc.aroundCount = static_cast<std::uint16_t>(row.passes);
            nc.aroundPitch = row.pitch;
            if (row.zCount < 2)
                row.zPitch = 0.0;
            nc.zCount = static_cast<std::uint16_t>(row.zCount);
            nc.zPitch = row.zPitch;
            qelCADCommandFlg = contournc::MillingCode;
            // The command carries nothing but its id, so the row's values have to be in the
            // settings by now. They also have to be used before this returns, because the next
            // active row overwrites them.
            Send(cmd::CreateContourNc);
        }
        // Puts allowance, feed, counts and pitches at fixed values, not at those from before the
        // run. Tool radius, offset number and bottom height stay as the last active row left them.
        nc.leave = 0.0;
        nc.feedCut = 40;
        nc.aroundCount = 1;
        nc.aroundPitch = 0.0;
        nc.zCount = 1;
        nc.zPitch = 0.0;
        if (Shell* shell = TheShell())
            shell->SetStatusText(1, schedule::RunDone);
        try {
            // A failure here is reported, but the commands already sent are not undone.
            WriteProcessList();
        } catch (const platform::FileError& e) {
            platform::reportFileError(e);
        }
    }
    // Has to come after WriteProcessList, which takes its folder from the full path held here. It
    // also runs when the question was cancelled.
    nc.NcFileName = m_FileNumber;
    // The run may have set pitches to 0, so the fields are filled again from the row.
    ShowRow();
}

void CNCProfile::WriteProcessList()
{
    const SdNcSystemData& nc = m_Settings.NcSystemData;
    // OnGo leaves the path of the last program in NcFileName, so the list lands in that program's
    // folder.
    const std::string folder = schedule::pathPart(nc.NcFileName, 11);

    char date[16] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, date stays empty and the list is still written.
    if (::localtime_r(&now, &local))
        std::strftime(date, sizeof date, "%m/%d/%y", &local);
    Shell* shell = TheShell();
    const std::string mainTitle = shell ? shell->Window()->windowTitle().toStdString() : std::string();

    std::string text = "\n  Milling Process LIST\n\n";
    text += schedule::Rule1;
    text += "\n";
    text += nc.aCode10 + "\n\n";
    text += schedule::sideLine(nc.compensationType);
    text += "CADファイル名\t " + mainTitle + "\n\n";
    text += platform::formatC("ORG SHIFT \t X= %4.3f    Y= %4.3f  \n\n", nc.originX, nc.originY);
    // The dialog's own title: it contains the schedule file's path once one has been chosen for
    // reading or writing.
    text += "処理ファイル名\t" + windowTitle().toStdString() + "\n\n";
    text += std::string("作成日\t") + date + "\n\n";
    text += "書込フォルダ \t " + folder + "\n\n";
    text += "\n";
    text += schedule::Rule2;
    text += "\n";
    text += "ファイル名\t工具径\t補正番号\t加工深さ\t残し量\t輪郭回数\tZピック\n\n";
    for (int r = 1; r <= ScheduleRowCount; ++r) {
        const ProfileScheduleRow& row = m_Rows[r];
        if (row.active != 1)
            continue;
        text += platform::formatC("%s \t MILL DIA=%-3.3f \t D=%-3d \t Z=%3.3f \t LEAVE=%3.3f \t AR=%d  \t ZP=%d \n",
                                  row.fileName.c_str(), row.diameter, row.dNumber, row.depth, row.allowance,
                                  row.passes, row.zCount);
    }
    const std::string path = folder + schedule::ProcessList;
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    file.writeText(text);
    file.close();
    // Reached only when the write raised no error, so after a failure the viewer still opens the
    // earlier list. The path is made absolute so that a later change of the current directory does
    // not matter.
    m_ProcessListPath = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

void CNCProfile::ShowProcessList()
{
    // Until this dialog has written a list, one in the current directory is looked for.
    const std::string path = m_ProcessListPath.empty()
                                 ? QDir::current().absoluteFilePath(schedule::ProcessList).toStdString()
                                 : m_ProcessListPath;
    if (!platform::openTextViewer(path))
        platform::messageBox(schedule::FileNotFound + path);
}

void CNCProfile::ReadSchedule()
{
    char path[FILEKIT_BUFFER_SIZE] = {};
    try {
        // 1 asks for a file to read, 0 in WriteSchedule for one to write. A result of 0 ends the
        // action with title and rows unchanged.
        if (es_fn_sdl(1, path) == 0)
            return;
        setWindowTitle(QString::fromStdString(platform::formatC(schedule::TitleWithPath, path)));
        ReadScheduleFile(path, m_Rows);
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
        // ReadScheduleFile changes the rows only when it succeeds, so after an error the fields
        // still match them and need no refresh.
        return;
    }
    // The current row number is kept; its fields now show what the file holds for it.
    ShowRow();
}

void CNCProfile::WriteSchedule()
{
    char path[FILEKIT_BUFFER_SIZE] = {};
    try {
        if (es_fn_sdl(0, path) == 0)
            return;
        setWindowTitle(QString::fromStdString(platform::formatC(schedule::TitleWithPath, path)));
        WriteScheduleFile(path, m_Rows);
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
    }
}
