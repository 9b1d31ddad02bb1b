#include "core/DxfReaderProgress.h"

#include <QProgressBar>
#include <QString>

#include <filesystem>
#include <system_error>

#include "core/MainFrame.h"
#include "core/ProgressWindow.h"

DxfProgress::DxfProgress(const std::string& path)
{
    CMainFrame* frame = theMainFrame();
    if (!frame)
        return;
    frame->OpenProgressWindow();
    m_Open = m_pAniProgr != nullptr;
    if (!m_Open)
        return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    if (ec || size < 1)
        return;
    m_Hundredth = size / 100;
    m_pAniProgr->Bar()->setRange(0, 100);
    m_pAniProgr->setWindowTitle(QString::fromStdString(path));
    frame->PlaceProgressWindow();
}

DxfProgress::~DxfProgress()
{
    if (m_Open && m_pAniProgr)
        theMainFrame()->CloseProgressWindow();
}

void DxfProgress::SetText(const std::string& text, int line)
{
    if (!m_Open || !m_pAniProgr || line < 1 || line > 3 || m_Shown[line - 1] == text)
        return;
    m_Shown[line - 1] = text;
    CMainFrame* frame = theMainFrame();
    switch (line) {
    case 1: frame->SetProgressText1(text); break;
    case 2: frame->SetProgressText2(text); break;
    default: frame->SetProgressText3(text); break;
    }
}

void DxfProgress::Tick(unsigned long long position)
{
    if (++m_Counter < TickInterval)
        return;
    m_Counter = 0;
    Update(position);
}

void DxfProgress::Update(unsigned long long position)
{
    // A file under 100 bytes, or one whose size is unknown, leaves the
    // bar where it is.
    if (!m_Open || !m_pAniProgr || m_Hundredth == 0)
        return;
    const long long value = static_cast<long long>(position / m_Hundredth) - 1;
    m_pAniProgr->Bar()->setValue(static_cast<int>(value < 0 ? 0 : (value > 100 ? 100 : value)));
    // The import runs to its end without the event loop, so the window is
    // painted here.
    m_pAniProgr->repaint();
}
