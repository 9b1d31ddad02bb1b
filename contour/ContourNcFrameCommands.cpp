// The main frame's contour NC commands: the contour NC dialog (for milling
// or, after the wire-cut preset, for wire cut), the schedule dialog, the
// NC origin pick and the switch between 1:1 and tool-centre output.
#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "contour/ContourSchedule.h"
#include "core/CommandState.h"
#include "frame/MainFrame.h"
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

void toggleContourDialog(CMainFrame& frame)
{
    SystemData& sd = frame.Settings();
    frame.SetCommandCode(contournc::MillingCode);
    sd.NcSystemData.pickTypeBits =
        static_cast<std::uint16_t>(gs_BitSetNo(sd.NcSystemData.pickTypeBits, AreaTypeBit, 0));
    if (m_pNcConvmain != nullptr && m_pNcConvmain->isVisible()) {
        NcConvmain* dialog = m_pNcConvmain;
        m_pNcConvmain = nullptr;
        dialog->hide();
        dialog->deleteLater();
        return;
    }
    delete m_pNcConvmain;
    const int code = openingForWireCut ? contournc::WireCutCode : contournc::MillingCode;
    m_pNcConvmain = new NcConvmain(&frame, sd, code);
    m_pNcConvmain->show();
}

void wireCutPreset(CMainFrame& frame)
{
    SystemData& sd = frame.Settings();
    SdNcSystemData& nc = sd.NcSystemData;
    frame.SetCommandCode(contournc::WireCutCode);
    nc.approachInKind = gs_BitChkNo(nc.aCode18, WireLeadArcBit) ? 1 : 0;
    nc.toolRadius = 0.0;
    nc.leave = 0.0;
    nc.aroundCount = 1;
    nc.aroundPitch = 1.0;
    sd.CommandInputs.toolDisplay = 1;
    openingForWireCut = true;
    frame.SendCommand(contournc::DialogCommand);
    openingForWireCut = false;
}

void toggleSchedule(CMainFrame& frame)
{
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
    m_pNCProfile = new CNCProfile(&frame, frame.Settings());
    m_pNCProfile->show();
}

void toggleOneToOne(CMainFrame& frame)
{
    std::uint16_t& bits = frame.Settings().NcSystemData.pickBits;
    const bool set = !gs_BitChkNo(bits, OneToOneBit);
    bits = static_cast<std::uint16_t>(gs_BitSetNo(bits, OneToOneBit, set ? 1 : 0));
    frame.SetStatusText(1, set ? OneToOneStatus : ToolCentreStatus);
}

} // namespace ncframe
} // namespace

void RegisterContourNcCommands(CMainFrame& frame)
{
    platform::CommandTable& t = frame.Router().frame();
    CMainFrame* f = &frame;
    t.add(contournc::DialogCommand, [f] { ncframe::toggleContourDialog(*f); });
    t.add(contournc::ToolbarCommand, [f] {
        f->SendCommand(contournc::DialogCommand);
        f->Settings().CommandInputs.toolDisplay = 1;
    });
    t.add(contournc::WireCutCommand, [f] { ncframe::wireCutPreset(*f); });
    t.add(contournc::ScheduleCommand, [f] { ncframe::toggleSchedule(*f); });
    t.add(contournc::OriginCommand, [f] {
        f->SetCommandCode(contournc::OriginPickCode);
        f->SetStatusText(1, ncframe::OriginStatus);
    });
    t.add(contournc::OneToOneCommand, [f] { ncframe::toggleOneToOne(*f); });
    t.addUpdate(contournc::OneToOneCommand, [f](platform::CommandState& s) {
        s.checked = !gs_BitChkNo(f->Settings().NcSystemData.pickBits, ncframe::OneToOneBit);
    });
}
