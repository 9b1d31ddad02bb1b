#include "frame/DxfPropSheet.h"
#include "frame/MainFrame.h"

// The options sheet edits the store in place; whichever button closed it,
// the settings go to the profile unless manual saving is chosen.
void CMainFrame::OnOptions()
{
    const bool saved = CDxfPropSheet::run(nullptr, m_Settings, [this] { SaveSettings(); });
    SetStatusText(1, saved ? "オプション自動保存 " : "");
}
