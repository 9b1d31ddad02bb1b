#pragma once
// The application object of qelcad: start-up, the command line with its
// project list, the pending path that the next new drawing window opens,
// the recent-file list, and the about box.
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The path helpers the command line and the recent files are read with.
#include "core/FilePathParts.h"
#include "core/Shell.h"

class CMainFrame;
class QLineEdit;
class QPrinter;

class CqelcadApp {
public:
    static constexpr int RecentFileCount = Shell::RecentFileCount;

    // Numbers are read and written in the C conventions from here on,
    // whatever the user's locale; texts stay Japanese.
    CqelcadApp();
    ~CqelcadApp();
    CqelcadApp(const CqelcadApp&) = delete;
    CqelcadApp& operator=(const CqelcadApp&) = delete;

    // The start-up with the command line after the program name; false
    // ends the program.
    bool InitInstance(const std::vector<std::string>& args);
    // Writes the recent-file list, the only thing saved at exit.
    void ExitInstance();

    // Turns the command line into the pending path; several files become
    // the project list "qelProjFile.pj2" beside the first one.
    void ProcessCommandLineFiles(const std::vector<std::string>& args);

    // Opens a new drawing window for an existing file, as the command
    // line's first file; false (after the file-error box) when the file
    // cannot be opened.
    bool OpenDocumentFile(const std::string& path);

    void OnAppAbout();
    void OnFilePrintSetup();
    // Recent-file entry n (1 to 9) opened in a new window.
    void OnOpenRecentFile(int n);

    void AddToRecentFileList(const std::string& path);
    const std::vector<std::string>& RecentFiles() const { return m_RecentFiles; }
    // The printer the print set-up chose.
    QPrinter& Printer();

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

    // The path the next new drawing window opens at its first paint;
    // "NULL" when there is none.
    std::string m_strPendingPath;
    // 1 until the first window has been painted and while a window opened
    // by the framework waits for its first paint.
    std::int16_t m_nNewWindowPending = 1;
    std::string m_VersionText;
    std::string m_AboutText;
    // The last project list read.
    std::string m_ProjectListPath;

private:
    void LoadRecentFileList();
    void RegisterCommands();

    std::unique_ptr<CMainFrame> m_pMainWnd;
    std::vector<std::string> m_RecentFiles;
    std::unique_ptr<QPrinter> m_Printer;
};

// The running application object, or null.
CqelcadApp* theApp();

// The about box: the version line and the about text.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(const std::string& versionText, const std::string& aboutText, QWidget* parent);

    // Control 1212 and 1213.
    QString VersionLine() const;
    QString AboutLine() const;

private:
    QLineEdit* m_Version;
    QLineEdit* m_About;
};
