// The contour NC command of the view: the selection is offset to the tool
// path, the path written as a milling or wire-cut program, the program
// shown over the view and the tool path removed again, so the drawing
// looks as before and the result is the NC file.
#include <cmath>

#include "contour/ChainOrder.h"
#include "contour/ContourNc.h"
#include "contour/NcData.h"
#include "contour/NcWireCut.h"
#include "contour/OffsetCommands.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "platform/commandrouter.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"
#include "view/NcTextDisplay.h"
#include "view/DrawingWindow.h"

namespace {
namespace ncommand {

const char* const StartQuestion = "%s \n\nCreation of NC data is Start. st =%d    ed=%d ";
const char* const EndMessage = "Profile NC data Creation end.";
const char* const NothingSelected = "加工する図形が選択されていません\n\nＮＣデータは作成されません";
constexpr int AreaTypeBit = 1;

std::string confirmation(const SystemData& sd, double originX, double originY)
{
    const SdNcSystemData& nc = sd.NcSystemData;
    std::string text = platform::formatC("工具径 = %3.3f \n残し量  = %3.3f\n\n", 2.0 * nc.toolRadius, nc.leave);
    text += platform::formatC("輪郭 回数 = %d    ピッチ  = %3.2f\n", nc.aroundCount, std::fabs(nc.aroundPitch));
    text += platform::formatC("Zﾋﾟｯｸ回数 = %d    ピッチ  = %3.2f\n\n", nc.zCount, nc.zPitch);
    text += platform::formatC("ORG SH   X= %f    Y=%f \n", originX, originY);
    text += gs_BitChkNo(nc.pickTypeBits, AreaTypeBit) ? "領域モード" : "輪郭モード";
    return text;
}

} // namespace ncommand
} // namespace

void RegisterContourNcViewCommands(DrawingWindow& view)
{
    view.CommandTable().add(cmd::CreateContourNc, [&view] { OnCreateContourNc(view); });
}

void OnCreateContourNc(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    SystemData& sd = view.Settings();
    SdNcSystemData& nc = sd.NcSystemData;
    DrawNcStartPoints(view);
    const int c0 = doc.m_FigureCount;
    // The selection is gathered to be put in order and again by the offset.
    const SelectLimitWarningOnce oneWarning;

    // A run needs lines, arcs or circles; asking about anything else would
    // end in no program and no word.
    if (!SelectionHoldsOutline(doc)) {
        platform::messageBox(ncommand::NothingSelected);
        return;
    }

    if (platform::messageBox(ncommand::confirmation(sd, view.NcOriginX(), view.NcOriginY()),
                             platform::MbButtons::OkCancel) != platform::MbResult::Ok)
        return;

    const double d = std::fabs(nc.toolRadius) + nc.leave;
    double& offset = sd.CommandInputs.lineOffsetValue;
    switch (nc.compensationType) {
    case 0: offset = 0.0001; break;
    case 1: offset = -d; break;
    case 2:
    case 13: offset = d; break;
    default: break;
    }

    // Figures that join into one chain are cut as one, whatever order
    // they were drawn in (a corner R is appended after the figures it
    // joins).
    OrderSelectionInChains(doc, sd.Tolerances.leg2);

    // The tool path: records c0 + 1 .. c1. A run whose result must not be
    // used is not written.
    OffsetHost host = OffsetHostFor(view);
    RunLineOffset(host, qelCADCommandFlg);

    const int c1 = doc.m_FigureCount;
    sd.MoveSettings.SavedFigureCount = c0;
    if (!host.failed && c0 < c1 &&
        platform::messageBoxBeside(platform::formatC(ncommand::StartQuestion, nc.NcFileName.c_str(), c0 + 1, c1),
                                   PathOnScreen(host, c0 + 1, c1, std::fabs(nc.toolRadius)),
                                   platform::MbButtons::OkCancel) == platform::MbResult::Ok) {
        const int written = qelCADCommandFlg == contournc::WireCutCode ? WriteWireCutNc(view, c0 + 1, c1)
                                                                        : WriteMillingNc(view, c0 + 1, c1);
        if (written == 1) {
            ShowNcFile(view.WindowDC(), nc.NcFileName, sd.DisplayColours.bkcol, sd.TextStyle.TextFontFace,
                       [&view] { platform::pausesEnabled() ? view.PaintNow() : view.Refresh(); });
            platform::messageBox(ncommand::EndMessage);
        }
    }

    // The tool path goes again as the step undo takes it away.
    fx_mUndo = 1;
    view.UndoCommandStep();
    if (doc.m_FigureCount > c0) {
        doc.CancelFiguresToCount();
        view.Redraw();
    }
    offset = 0.0;
}

int WriteMillingNc(const DrawingWindow& view, int first, int last)
{
    const SystemData& sd = view.Settings();
    NCDATA writer;
    FillNcWriter(writer, sd, view.NcOriginX(), view.NcOriginY());
    writer.SetDrawingPath(view.FilePath());
    return writer.MakeNcFile(sd.NcSystemData.NcFileName, view.GetDocument()->m_Figures.data(), first, last,
                             sd.NcSystemData.pickBits);
}

int WriteWireCutNc(const DrawingWindow& view, int first, int last)
{
    const SystemData& sd = view.Settings();
    NCDATAWC writer;
    FillWireCutWriter(writer, sd, view.NcOriginX(), view.NcOriginY());
    return writer.MakeNcFile(sd.NcSystemData.NcFileName, view.GetDocument()->m_Figures.data(), first, last);
}
