/*
 * Stands in for the main frame by installing itself as the current shell for as long as it lives.
 * Commands registered in its frame table are dispatched by one router, whichever of the two send
 * calls is used. Command codes, status texts and input bar traffic are appended to public lists
 * that a test reads afterwards. The remaining calls do nothing or answer with null, zero, false or
 * an empty text, so code run under it must cope with having no window, view or printer.
 */
#pragma once
// A shell without a window: it keeps the frame's command table and records
// what the tools tell it, so a subsystem's frame commands run and are seen
// without a main frame.
#include <QPoint>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Shell.h"
#include "platform/commandrouter.h"

class LightShell : public Shell {
public:
    LightShell() { SetShell(this); }
    // Clears the current shell only while it is still this one. If a later shell has taken over,
    // destroying the earlier one leaves it in place.
    ~LightShell() override
    {
        if (TheShell() == this)
            SetShell(nullptr);
    }
    // The shell is registered by its address, so a copy would not be the one the tools reach, and
    // its lists would stay empty.
    LightShell(const LightShell&) = delete;
    LightShell& operator=(const LightShell&) = delete;

    // What the tools told the shell, in order.
    std::vector<std::pair<int, std::string>> statusTexts;
    std::vector<int> commandCodes;
    std::vector<int> inputBarCodes;
    std::vector<double> inputValues;
    int inputEdits = 0;
    // Public, so a test can point it at its own folder before running a command.
    std::string programFolder = "/program/";

    bool SendCommand(int id) override { return m_router.send(id); }
    platform::CommandTable& FrameCommands() override { return m_router.frame(); }
    bool RouteCommand(int id) override { return m_router.send(id); }
    void SetCommandCode(int code) override { commandCodes.push_back(code); }

    QWidget* Window() override { return nullptr; }
    QWidget* ActiveView() const override { return nullptr; }
    std::string ProgramFolder() const override { return programFolder; }
    int SaveSettings() override { return 0; }
    void OnFileOpenAsNew() override {}
    void OnFileNewFromView() override {}
    void ActivateNextWindow() override {}
    void SetRightPressPoint(const QPoint&) override {}
    void OnContextMenu(QWidget*, const QPoint&) override {}

    std::string* PendingPath() override { return nullptr; }
    std::int16_t* NewWindowPending() override { return nullptr; }
    void SetProjectListPath(const std::string&) override {}
    QPrinter* Printer() override { return nullptr; }
    const std::vector<std::string>* RecentFiles() const override { return nullptr; }
    void AddToRecentFileList(const std::string&) override {}

    void SetStatusText(int pane, const std::string& text) override { statusTexts.emplace_back(pane, text); }
    void ShowStatusProgress(int) override {}
    void UpdateInputBar(int code) override { inputBarCodes.push_back(code); }
    int ShowInputValue(double v) override
    {
        inputValues.push_back(v);
        return 0;
    }
    int ShowInputCount(int) override { return 0; }
    void ShowRelativeCoords(double, double) override {}
    void OnChangeInputEdit() override { ++inputEdits; }
    void ShowTextBar(int) override {}
    void WriteToleranceFields(const std::string&, const std::string&) override {}
    void SetTextBarText(const std::string&) override {}
    void BuildToleranceText(int) override {}
    std::string TextBarText() const override { return {}; }

    // The progress window stays shut.
    bool OpenProgress() override { return false; }
    void CloseProgress() override {}
    void PlaceProgress(const std::string&) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressValue(int) override {}
    void SetProgressText(int, const std::string&) override {}

private:
    platform::CommandRouter m_router;
};
