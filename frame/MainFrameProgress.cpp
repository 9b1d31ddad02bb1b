/*
 * Drives the frame's progress window: opens and closes it, sets its title, three text lines and
 * bar, and plays a short animation while options are saved. These methods share m_pAniProgr, and
 * those that write to the window do nothing while it is null, so progress can be reported with no
 * window open. Opening is a toggle: a call made while the window is visible closes it instead.
 */
#include "frame/MainFrame.h"

#include <QProgressBar>

#include "frame/ProgressWindow.h"
#include "platform/timing.h"

namespace {
namespace frameprogress {

constexpr int PlacedWidth = 320;
constexpr int PlacedHeight = 160;
constexpr int AnimationPauseMs = 5;

// Closes the progress window when the animation ends, however it ends.
class CloseOnExit {
public:
    explicit CloseOnExit(CMainFrame& frame) : m_Frame(frame) {}
    ~CloseOnExit() { m_Frame.CloseProgressWindow(); }
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

private:
    CMainFrame& m_Frame;
};

} // namespace frameprogress
} // namespace

void CMainFrame::OpenProgressWindow()
{
    if (m_pAniProgr && m_pAniProgr->isVisible()) {
        delete m_pAniProgr;
        return;
    }
    auto* window = new CAniProgr(this);
    window->show();
}

void CMainFrame::CloseProgressWindow()
{
    delete m_pAniProgr;
}

void CMainFrame::PlaceProgressWindow()
{
    if (m_pAniProgr)
        m_pAniProgr->resize(frameprogress::PlacedWidth, frameprogress::PlacedHeight);
}

void CMainFrame::SetProgressText1(const std::string& text)
{
    if (m_pAniProgr)
        m_pAniProgr->SetLine(1, QString::fromStdString(text));
}

void CMainFrame::SetProgressText2(const std::string& text)
{
    if (m_pAniProgr)
        m_pAniProgr->SetLine(2, QString::fromStdString(text));
}

void CMainFrame::SetProgressText3(const std::string& text)
{
    if (m_pAniProgr)
        m_pAniProgr->SetLine(3, QString::fromStdString(text));
}

bool CMainFrame::OpenProgress()
{
    OpenProgressWindow();
    // False after a call that found the window visible, since that call deleted it; the result
    // means closed, not failed to open.
    return m_pAniProgr != nullptr;
}

void CMainFrame::CloseProgress()
{
    if (m_pAniProgr)
        CloseProgressWindow();
}

void CMainFrame::PlaceProgress(const std::string& title)
{
    if (!m_pAniProgr)
        return;
    m_pAniProgr->setWindowTitle(QString::fromStdString(title));
    PlaceProgressWindow();
}

void CMainFrame::SetProgressRange(int low, int high)
{
    if (m_pAniProgr)
        m_pAniProgr->Bar()->setRange(low, high);
}

void CMainFrame::SetProgressValue(int value)
{
    if (!m_pAniProgr)
        return;
    m_pAniProgr->Bar()->setValue(value);
    // Paints at once instead of waiting for the event loop, so the bar moves while the caller is
    // still busy.
    m_pAniProgr->repaint();
}

void CMainFrame::SetProgressText(int line, const std::string& text)
{
    switch (line) {
    case 1: SetProgressText1(text); break;
    case 2: SetProgressText2(text); break;
    case 3: SetProgressText3(text); break;
    default: break;
    }
}

void CMainFrame::ShowSaveAnimation()
{
    OpenProgressWindow();
    // Stands before the null test, so the early return passes through it too; deleting a null
    // pointer does nothing.
    frameprogress::CloseOnExit closer(*this);
    // A window left open elsewhere makes the open a close: then there is
    // nothing to animate.
    CAniProgr* window = m_pAniProgr;
    if (!window)
        return;
    QProgressBar* bar = window->Bar();
    bar->setRange(0, 100);
    window->setWindowTitle(QString::fromUtf8("オプション設定ﾃﾞｰﾀの保存"));
    // Positions 0 to 100 make 101 passes of 5 ms, which hold the caller for about half a second.
    for (int pos = 0; pos <= 100; ++pos) {
        bar->setValue(pos);
        // Nothing else runs during the animation, so the window is
        // painted here, before each pause.
        window->repaint();
        platform::pauseMs(frameprogress::AnimationPauseMs);
    }
}
