/*
 * Passes read positions and status texts on to the shell's progress display, opened by the
 * constructor and closed by the destructor; unless the opening succeeded, the other calls do
 * nothing.
 */
#include "core/DxfReaderProgress.h"

#include <filesystem>
#include <system_error>

#include "core/ShellReport.h"

DxfProgress::DxfProgress(const std::string& path)
{
    ShellReport* report = TheShellReport();
    if (!report)
        return;
    m_Open = report->OpenProgress();
    if (!m_Open)
        return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    // The window stays open here: texts still show and the destructor still closes it, only the
    // bar stays unset.
    if (ec || size < 1)
        return;
    m_Hundredth = size / 100;
    report->SetProgressRange(0, 100);
    report->PlaceProgress(path);
}

DxfProgress::~DxfProgress()
{
    if (m_Open) {
        if (ShellReport* report = TheShellReport())
            report->CloseProgress();
    }
}

void DxfProgress::SetText(const std::string& text, int line)
{
    ShellReport* report = TheShellReport();
    // The range test must come before the index into m_Shown, whose entries start empty, so an
    // empty first text is not sent.
    if (!m_Open || !report || line < 1 || line > 3 || m_Shown[line - 1] == text)
        return;
    m_Shown[line - 1] = text;
    report->SetProgressText(line, text);
}

void DxfProgress::Update(unsigned long long position)
{
    // A file under 100 bytes, or one whose size is unknown, leaves the
    // bar where it is.
    ShellReport* report = TheShellReport();
    if (!m_Open || !report || m_Hundredth == 0)
        return;
    // Of 1000 bytes, position 500 gives 500 / 10 - 1 = 49. The signed cast lets position 0 give
    // -1, clamped to 0; 199 bytes have a hundredth of 1, so their end gives 198, clamped to 100.
    const long long value = static_cast<long long>(position / m_Hundredth) - 1;
    report->SetProgressValue(static_cast<int>(value < 0 ? 0 : (value > 100 ? 100 : value)));
}
