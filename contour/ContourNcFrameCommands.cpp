// The main frame's contour NC commands: the contour NC dialog (for milling
// or, after the wire-cut preset, for wire cut), the schedule dialog, the
// NC origin pick and the switch between 1:1 and tool-centre output.
#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "contour/ContourSchedule.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "platform/commandrouter.h"
#include "shapemath/shapemath.h"

namespace {
namespace ncframe {

const char* const OriginStatus = "SET CL ORIGIN";
const char* const OneToOneStatus = "ＮＣ輪郭1：1\tで　出力";
const char* const ToolCentreStatus = "工具中心\t\tで　出力";
constexpr int AreaTypeBit = 1;
constexpr int OneToOneBit = 4;
constexpr int WireLeadArcBit = 6;

// Set while the wire-cut preset opens the dialog.
bool openingForWireCut = false;

void toggleContourDialog(Shell& shell, const ContourOptionSheet& optionSheet)
{
    SystemData& sd = theSystemData();
    // Also runs when the wire-cut preset opens the dialog; Go later restores the wire-cut code
    // from commandMemory.
    shell.SetCommandCode(contournc::MillingCode);
    // Clears the area bit, so the run's confirmation names contour mode.
    sd.NcSystemData.pickTypeBits =
        static_cast<std::uint16_t>(gs_BitSetNo(sd.NcSystemData.pickTypeBits, AreaTypeBit, 0));
    if (m_pNcConvmain != nullptr && m_pNcConvmain->isVisible()) {
        NcConvmain* dialog = m_pNcConvmain;
        // Cleared before the deferred deletion, so that the next command builds a new dialog and
        // does not touch the dying one.
        m_pNcConvmain = nullptr;
        dialog->hide();
        dialog->deleteLater();
        return;
    }
    // A dialog that exists but is hidden is replaced, not shown again, so the new one reads its
    // fields from the current settings. Deleting null does nothing.
    delete m_pNcConvmain;
    const int code = openingForWireCut ? contournc::WireCutCode : contournc::MillingCode;
    m_pNcConvmain = new NcConvmain(shell.Window(), sd, code, optionSheet);
    m_pNcConvmain->show();
}

void wireCutPreset(Shell& shell)
{
    SystemData& sd = theSystemData();
    SdNcSystemData& nc = sd.NcSystemData;
    shell.SetCommandCode(contournc::WireCutCode);
    // The lead-in kind follows bit 6 of aCode18: 1 when it is set, else 0.
    nc.approachInKind = gs_BitChkNo(nc.aCode18, WireLeadArcBit) ? 1 : 0;
    // These values must be set before the dialog opens, because its first show reads the radius;
    // the diameter box then starts at 0.000.
    nc.toolRadius = 0.0;
    nc.leave = 0.0;
    nc.aroundCount = 1;
    nc.aroundPitch = 1.0;
    sd.CommandInputs.toolDisplay = 1;
    // Works as an argument to the command sent next, which has no parameter for it. It is cleared
    // right after, so a later plain opening is for milling; the handler must therefore run before
    // SendCommand returns.
    openingForWireCut = true;
    shell.SendCommand(cmd::ContourNcDialog);
    openingForWireCut = false;
}

void toggleSchedule(Shell& shell, const ContourOptionSheet& optionSheet)
{
    // Three cases: no dialog creates one, a hidden one is shown again, and a visible one is
    // removed together with its rows.
    if (m_pNCProfile != nullptr) {
        // A schedule hidden by Esc or its close box comes back with its rows.
        if (!m_pNCProfile->isVisible()) {
            m_pNCProfile->show();
            return;
        }
        CNCProfile* dialog = m_pNCProfile;
        m_pNCProfile = nullptr;
        dialog->hide();
        dialog->deleteLater();
        return;
    }
    m_pNCProfile = new CNCProfile(shell.Window(), theSystemData(), optionSheet);
    m_pNCProfile->show();
}

void toggleOneToOne(Shell& shell)
{
    std::uint16_t& bits = theSystemData().NcSystemData.pickBits;
    // A set bit means 1:1 output, a clear bit tool-centre output.
    const bool set = !gs_BitChkNo(bits, OneToOneBit);
    bits = static_cast<std::uint16_t>(gs_BitSetNo(bits, OneToOneBit, set ? 1 : 0));
    shell.SetStatusText(1, set ? OneToOneStatus : ToolCentreStatus);
}

} // namespace ncframe
} // namespace

void RegisterContourNcCommands(Shell& shell, ContourOptionSheet optionSheet)
{
    platform::CommandTable& t = shell.FrameCommands();
    Shell* f = &shell;
    // The option sheet is copied into the handler, since the parameter ends with this function
    // while the table keeps the handler.
    t.add(cmd::ContourNcDialog,
          [f, optionSheet] { ncframe::toggleContourDialog(*f, optionSheet); });
    t.add(cmd::ContourNcWithTools, [f] {
        f->SendCommand(cmd::ContourNcDialog);
        theSystemData().CommandInputs.toolDisplay = 1;
    });
    t.add(cmd::WireCutNc, [f] { ncframe::wireCutPreset(*f); });
    t.add(cmd::ContourScheduleDialog, [f, optionSheet] { ncframe::toggleSchedule(*f, optionSheet); });
    // PickNcOrigin sends this same command, so the dialog's Origin button and the frame command
    // start the same pick.
    t.add(cmd::NcOrigin, [f] {
        f->SetCommandCode(contournc::OriginPickCode);
        f->SetStatusText(1, ncframe::OriginStatus);
    });
    t.add(cmd::ToolCentreOutput, [f] { ncframe::toggleOneToOne(*f); });
    t.addUpdate(cmd::ToolCentreOutput, [f](platform::CommandState& s) {
        // The command is named for tool-centre output, so the check mark is the inverse of the
        // bit: clear shows as checked.
        s.checked = !gs_BitChkNo(theSystemData().NcSystemData.pickBits, ncframe::OneToOneBit);
    });
}
