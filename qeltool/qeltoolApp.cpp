/*
 * Announces the tool file name if one was given, then runs the editor dialog with it; without one
 * the dialog gets "NULL" and loads no file.
 */
#include "qeltool/qeltoolApp.h"

#include "platform/messagebox.h"
#include "qeltool/qeltoolDlg.h"

bool CqeltoolApp::InitInstance(const std::vector<std::string>& args)
{
    if (!args.empty() && !args.front().empty()) {
        m_ToolFileName = args.front();
        platform::messageBox("  工具ファイル名 　" + m_ToolFileName, platform::MbButtons::Ok,
                             platform::MbIcon::Information, "File Name");
    }
    CqeltoolDlg dialog(m_ToolFileName);
    dialog.exec();
    return false;
}
