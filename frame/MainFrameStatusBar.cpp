#include "frame/MainFrame.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

#include "platform/numbers.h"
#include "core/CommandState.h"

namespace {
namespace statusbar {

constexpr int PositionPaneWidth = 350;
const char* const PacingBar = ">>>>>>>>>>>>>>>>    ";

// A pane is one line high: line feeds (the construction messages begin
// with two) and tabs, which a label does not align at, show as blanks, so
// a text never changes the bar's height and with it the drawing window's.
QString shown(const std::string& text)
{
    QString s = QString::fromStdString(text);
    for (const char c : {'\t', '\n', '\r'})
        s.replace(QLatin1Char(c), QLatin1Char(' '));
    return s;
}

} // namespace statusbar
} // namespace

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    m_MessagePane = new QLabel(bar);
    m_MessagePane->setObjectName(QStringLiteral("0"));
    m_PositionPane = new QLabel(QStringLiteral("Mouse Pos"), bar);
    m_PositionPane->setObjectName(QStringLiteral("101"));
    m_PositionPane->setFixedWidth(statusbar::PositionPaneWidth);
    m_PositionPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_PaneText[0] = "Mouse Pos";
    bar->addWidget(m_MessagePane, 1);
    bar->addPermanentWidget(m_PositionPane);
}

QLabel* CMainFrame::StatusPane(int pane) const
{
    switch (pane) {
    case 1: return m_PositionPane;
    case 2: return m_MessagePane;
    default: return nullptr;
    }
}

void CMainFrame::SetStatusText(int pane, const std::string& text)
{
    QLabel* label = StatusPane(pane);
    if (!label)
        return;
    m_PaneText[pane - 1] = text;
    label->setText(statusbar::shown(text));
}

std::string CMainFrame::StatusText(int pane) const
{
    return pane == 1 || pane == 2 ? m_PaneText[pane - 1] : std::string();
}

void CMainFrame::ShowStatusProgress(int level)
{
    const std::string bar = statusbar::PacingBar;
    const int count = std::clamp((10 - level) * 2, 0, static_cast<int>(bar.size()));
    SetStatusText(1, platform::formatC("%s  %d       ", bar.substr(0, static_cast<std::size_t>(count)).c_str(), level));
    m_Settings.NcDrawSettings.PlotPacingLevel = level;
}

void CMainFrame::SetCommandCode(int code)
{
    qelCADCommandFlg = code;
}
