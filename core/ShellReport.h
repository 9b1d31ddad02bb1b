#pragma once
// What the document and the file formats tell the user while they work:
// status-bar texts and the modeless progress window. The main frame
// implements it and installs itself while it lives; without a frame (tests,
// benchmarks, the window closing) reports go nowhere.
#include <string>

class ShellReport {
public:
    virtual ~ShellReport() = default;

    // A text in status-bar pane 1 (coordinates) or 2 (messages).
    virtual void SetStatusText(int pane, const std::string& text) = 0;

    // Opens the progress window; false when none shows (one was already
    // open: the open closes it, as the frame's command does).
    virtual bool OpenProgress() = 0;
    virtual void CloseProgress() = 0;
    // Gives the open window its working size and caption.
    virtual void PlaceProgress(const std::string& title) = 0;
    // Bar range and position; the window is painted at once, because the
    // work runs to its end without the event loop.
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgressValue(int value) = 0;
    // Text line 1, 2 or 3 of the window.
    virtual void SetProgressText(int line, const std::string& text) = 0;
};

// The installed report, or nullptr.
ShellReport* TheShellReport();
void SetShellReport(ShellReport* report);
