#pragma once
// What the tools (edit, contour, classnc, view) ask of the window shell:
// the status panes, the input and text bars, running a command as a menu
// choice does, the progress window (through ShellReport), the active
// drawing view, the program folder, the window that owns the tools'
// dialogs, and what the view asks of the application object (pending
// path, recent files, printer). The main frame implements it and installs
// itself while it lives; tests that need a shell without a frame install
// a light one. No tool includes the frame itself.
//
// The tools' frame commands reach the frame the same way: each subsystem
// has one registration function in its own folder that adds its commands
// to FrameCommands(); the composition root (app/ for the program, the
// test fixtures for the tests) installs the list of those functions with
// SetShellCommandRegistration, and the frame runs it once, after its own
// commands, when it builds its command table.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ShellReport.h"

class QPoint;
class QPrinter;
class QWidget;
namespace platform {
class CommandTable;
}

class Shell : public ShellReport {
public:
    // ---- commands
    // Runs command id as a menu choice does (the active drawing window's
    // handler first, then the frame's); true when a handler ran to its end.
    virtual bool SendCommand(int id) = 0;
    // The frame's own command table, which the registrations fill.
    virtual platform::CommandTable& FrameCommands() = 0;
    // Runs the handler of id as the router finds it, with no error box
    // and no toolbar refresh; true when one ran.
    virtual bool RouteCommand(int id) = 0;
    // Sets the current command code and shows it as the frame does.
    virtual void SetCommandCode(int code) = 0;

    // ---- windows
    // The top-level window: parent of the tools' dialogs, its title the
    // program's caption.
    virtual QWidget* Window() = 0;
    // The drawing view of the active drawing window (its document comes
    // with it), or null without one.
    virtual QWidget* ActiveView() const = 0;
    // The folder the program's own data files are read from, ending in "/".
    virtual std::string ProgramFolder() const = 0;
    // Writes the settings to the profile as the frame's save does.
    virtual int SaveSettings() = 0;
    // A new drawing window that opens the pending path at its first paint,
    // as "open as new" and "new" from a drawing window do.
    virtual void OnFileOpenAsNew() = 0;
    virtual void OnFileNewFromView() = 0;
    // The next drawing window comes to the front.
    virtual void ActivateNextWindow() = 0;
    // The right button went down at point (client pixels of clicked); at
    // its release the context menu of the current command shows at
    // screenPoint.
    virtual void SetRightPressPoint(const QPoint& point) = 0;
    virtual void OnContextMenu(QWidget* clicked, const QPoint& screenPoint) = 0;

    // ---- the application object; null or nothing while the shell runs
    // without one (tests that build only a frame)
    static constexpr int RecentFileCount = 9;
    // The path the next new drawing window opens, "NULL" for none.
    virtual std::string* PendingPath() = 0;
    // 1 until the first window has been painted and while a new window
    // waits for its first paint.
    virtual std::int16_t* NewWindowPending() = 0;
    virtual void SetProjectListPath(const std::string& path) = 0;
    // The printer the print set-up chose.
    virtual QPrinter* Printer() = 0;
    virtual const std::vector<std::string>* RecentFiles() const = 0;
    virtual void AddToRecentFileList(const std::string& path) = 0;

    // ---- status bar (SetStatusText comes with ShellReport)
    // The pacing bar of the back-plot in pane 1; stores the level.
    virtual void ShowStatusProgress(int level) = 0;

    // ---- the input fields of the attribute bar
    // Relabels and refills the fields for command code.
    virtual void UpdateInputBar(int code) = 0;
    virtual int ShowInputValue(double v) = 0;
    virtual int ShowInputCount(int n) = 0;
    virtual void ShowRelativeCoords(double x, double y) = 0;
    // Takes the first field's text as a user edit of it does.
    virtual void OnChangeInputEdit() = 0;

    // ---- the text bar
    // Shows the text bar (on 1) or hides it.
    virtual void ShowTextBar(int on) = 0;
    // Puts upper and lower into the two tolerance fields as they are shown.
    virtual void WriteToleranceFields(const std::string& upper, const std::string& lower) = 0;
    // Puts s into the text field as the program does: stored, size, layer
    // and angle refilled, no hidden command run.
    virtual void SetTextBarText(const std::string& s) = 0;
    // The tolerance text of dimension command code into the text bar.
    virtual void BuildToleranceText(int code) = 0;
    // What the text field shows now.
    virtual std::string TextBarText() const = 0;
};

// The installed shell, or nullptr.
Shell* TheShell();
void SetShell(Shell* shell);

// The registration of every subsystem's frame commands; the frame runs
// the installed one when it builds its command table.
using ShellCommandRegistration = std::function<void(Shell&)>;
void SetShellCommandRegistration(ShellCommandRegistration registration);
void RunShellCommandRegistration(Shell& shell);
