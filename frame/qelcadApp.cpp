#include "frame/qelcadApp.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <fstream>

#include "core/CommandIds.h"
#include "frame/ChildFrame.h"
#include "core/FilePathParts.h"
#include "frame/MainFrame.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/profile.h"
#include "platform/textfile.h"

namespace {
namespace qelcadapp {

CqelcadApp* current = nullptr;

const char* const VersionText = "qelCAD  Ver1.00.00A  ";
const char* const AboutText = "2D CAD/CAM for machine shops";
const char* const TitleTail = "   2D CAD/CAM for machine shops    ";
const char* const BuildNumber = " 00001";
const char* const ProjectListName = "qelProjFile.pj2";
const char* const RecentSection = "Recent File List";
const char* const PrintSetupTitle = "プリンタの設定";

// Whether the file opens for reading; the reason when it does not.
bool canOpen(const std::string& path, platform::FileError::Kind& why)
{
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (file.is_open())
        return true;
    why = errno == EACCES ? platform::FileError::Kind::NoAccess : platform::FileError::Kind::Missing;
    return false;
}

} // namespace qelcadapp
} // namespace

CqelcadApp* theApp()
{
    return qelcadapp::current;
}

CqelcadApp::CqelcadApp()
{
    // The texts of the program are Japanese; numbers, in files and on the
    // screen, always take the C form.
    std::setlocale(LC_NUMERIC, "C");
    qelcadapp::current = this;
}

CqelcadApp::~CqelcadApp()
{
    m_pMainWnd.reset();
    if (qelcadapp::current == this)
        qelcadapp::current = nullptr;
}

bool CqelcadApp::InitInstance(const std::vector<std::string>& args)
{
    m_VersionText = qelcadapp::VersionText;
    m_AboutText = qelcadapp::AboutText;
    ProcessCommandLineFiles(args);
    LoadRecentFileList();

    m_pMainWnd = std::make_unique<CMainFrame>();
    CMainFrame& frame = *m_pMainWnd;
    frame.Settings().CommandInputs.VersionTitle = m_VersionText;
    RegisterCommands();

    // No argument gives one empty drawing window; the first argument is
    // opened as a document of its own, whose first paint opens the
    // pending path.
    if (args.empty()) {
        frame.CreateDocumentWindow();
    } else if (!OpenDocumentFile(args.front())) {
        m_pMainWnd.reset();
        return false;
    }

    // A maximised state needs a window manager; without one the frame
    // would open at its size hint. Filling the screen first gives the same
    // picture either way.
    if (const QScreen* screen = frame.screen())
        frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    frame.setWindowTitle(QString::fromStdString(m_VersionText + qelcadapp::TitleTail));
    return true;
}

void CqelcadApp::ExitInstance()
{
    for (std::size_t i = 0; i < m_RecentFiles.size(); ++i)
        platform::Profile::writeString(qelcadapp::RecentSection, "File" + std::to_string(i + 1),
                                       m_RecentFiles[i]);
    platform::Profile::flush();
}

void CqelcadApp::ProcessCommandLineFiles(const std::vector<std::string>& args)
{
    m_strPendingPath = "NULL";
    if (args.empty())
        return;
    char drive[FilePathParts::BufferSize];
    char folder[FilePathParts::BufferSize];
    char name[FilePathParts::BufferSize];
    char extension[FilePathParts::BufferSize];
    try {
        SplitPath(args.front(), drive, folder, name, extension);
        if (args.size() == 1) {
            m_strPendingPath = args.front();
            return;
        }
        const std::string list = std::string(drive) + folder + qelcadapp::ProjectListName;
        platform::TextFile file(list, platform::TextFile::Mode::Replace);
        // Each line is a path as given, blanks at its end included: the
        // list is read back line by line as the names of the files.
        for (const std::string& path : args)
            file.writeRaw(platform::cp932::encode(path) + "\r\n");
        file.close();
        m_strPendingPath = list;
    } catch (const platform::FileError& e) {
        // A list that cannot be written must not end the start-up: the
        // first file is opened on its own.
        platform::reportFileError(e);
        m_strPendingPath = args.front();
    }
}

bool CqelcadApp::OpenDocumentFile(const std::string& path)
{
    platform::FileError::Kind why{};
    if (!qelcadapp::canOpen(path, why)) {
        platform::reportFileError(platform::FileError(why, path));
        return false;
    }
    if (!m_pMainWnd)
        return false;
    m_pMainWnd->CreateDocumentWindow(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
    AddToRecentFileList(path);
    return true;
}

void CqelcadApp::RegisterCommands()
{
    platform::CommandTable& t = m_pMainWnd->Router().frame();
    t.add(cmd::AppAbout, [this] { OnAppAbout(); });
    t.add(cmd::FilePrintSetup, [this] { OnFilePrintSetup(); });
    // Without a drawing window every entry, the first one too, opens its
    // file in a new window, as from a drawing window.
    for (int n = 1; n <= RecentFileCount; ++n)
        t.add(cmd::FirstRecentFile + n - 1, [this, n] { OnOpenRecentFile(n); });
}

void CqelcadApp::OnAppAbout()
{
    CAboutDlg dialog(m_VersionText, m_AboutText, m_pMainWnd.get());
    dialog.exec();
}

QPrinter& CqelcadApp::Printer()
{
    if (!m_Printer)
        m_Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_Printer;
}

void CqelcadApp::OnFilePrintSetup()
{
    QPrinter& printer = Printer();
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(&printer, m_pMainWnd.get());
        dialog.exec();
        return;
    }
    // The toolkit's page set-up serves the system's printers only. The
    // PDF printer, which prints where no printer is installed or after a
    // print to a file, is set up in the print dialog: its printer list and
    // its properties (paper, orientation, margins, the file) cover it, and
    // what is chosen there stays with the printer for the next print.
    QPrintDialog dialog(&printer, m_pMainWnd.get());
    dialog.setWindowTitle(qelcadapp::PrintSetupTitle);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // It prints nothing here: its button only takes the settings.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText("OK");
    dialog.exec();
}

void CqelcadApp::OnOpenRecentFile(int n)
{
    if (n < 1 || n > static_cast<int>(m_RecentFiles.size()) || !m_pMainWnd)
        return;
    m_strPendingPath = m_RecentFiles[static_cast<std::size_t>(n - 1)];
    m_pMainWnd->OpenNewWindow();
}

void CqelcadApp::LoadRecentFileList()
{
    m_RecentFiles.clear();
    for (int n = 1; n <= RecentFileCount; ++n) {
        const std::string path =
            platform::Profile::getString(qelcadapp::RecentSection, "File" + std::to_string(n), "");
        if (!path.empty())
            m_RecentFiles.push_back(path);
    }
}

void CqelcadApp::AddToRecentFileList(const std::string& path)
{
    const std::string full = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    m_RecentFiles.erase(std::remove(m_RecentFiles.begin(), m_RecentFiles.end(), full), m_RecentFiles.end());
    m_RecentFiles.insert(m_RecentFiles.begin(), full);
    if (m_RecentFiles.size() > static_cast<std::size_t>(RecentFileCount))
        m_RecentFiles.resize(RecentFileCount);
}

CAboutDlg::CAboutDlg(const std::string& versionText, const std::string& aboutText, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("バージョン情報 "));
    auto* picture = new QLabel(this);
    picture->setPixmap(ApplicationIcon().pixmap(32, 32));
    m_Version = new QLineEdit(QString::fromStdString(versionText + " - " + qelcadapp::BuildNumber), this);
    m_Version->setObjectName(QStringLiteral("1212"));
    m_About = new QLineEdit(QString::fromStdString(aboutText), this);
    m_About->setObjectName(QStringLiteral("1213"));
    for (QLineEdit* e : {m_Version, m_About}) {
        e->setReadOnly(true);
        e->setFrame(false);
        e->setMinimumWidth(280);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_Version);
    texts->addWidget(m_About);
    auto* row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addLayout(texts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

QString CAboutDlg::VersionLine() const
{
    return m_Version->text();
}

QString CAboutDlg::AboutLine() const
{
    return m_About->text();
}
