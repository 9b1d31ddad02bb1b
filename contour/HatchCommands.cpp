/*
 * Fills the area around a clicked point, bounded by the selected figures, with hatch lines or a
 * zigzag path, and starts the two commands that lead there. Both fills go the same way: select the
 * generator pen, check the input and set the undo point, build a seed figure from the current
 * attributes, and let the shapemath routines append records behind the document's last figure.
 * Those routines return how many records they made, and the document's count is raised here
 * afterwards. The settings are shared with the style dialog and the input bar, so the angle and
 * pitch used are those last stored there.
 */
#include "contour/HatchCommands.h"

#include "contour/ChainOrder.h"
#include "contour/HatchDialog.h"
#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace hatchcommands {

// A COLORREF holds red in its lowest byte: 0x37 is the 55.
constexpr COLORREF GeneratorPen = 0xFFFF37;  // RGB(55, 255, 255)
constexpr double SmallestPitch = 0.1;
const char* const PitchTooSmall = "Pitch value is too small.";
const char* const NothingSelected = "図形が選択されていません";
const char* const NoLines = "クリックした位置を囲む図形がないため、線は作成されませんでした";

// The common start of both: the undo point, the angle from its text and
// the pitch check. False when the pitch is refused.
bool prepare(DrawingWindow& view, const std::string& angleText, double& angle, double pitch)
{
    CqelcadDoc& doc = *view.GetDocument();
    // The count before the fill marks where the appended figures begin. It is set before the
    // checks, so a refused call moves the undo point too.
    view.Settings().MoveSettings.SavedFigureCount = doc.m_FigureCount;
    fx_mUndo = 1;
    // An empty text leaves the stored angle in force, for example the one the style dialog set for
    // its pattern.
    if (!angleText.empty())
        angle = platform::parseDouble(angleText);
    // A pitch of exactly 0.1 is accepted; 0.09, zero and negative values are refused.
    if (pitch < SmallestPitch) {
        platform::messageBox(PitchTooSmall);
        return false;
    }
    // The fill runs inside the selected outline; without one a click
    // would end in nothing and no word.
    if (!SelectionHoldsOutline(doc)) {
        platform::messageBox(NothingSelected);
        return false;
    }
    return true;
}

// The record starts zeroed, so whatever gs_HatchSetAttribute doesn't set is zero. px and py are
// handed on in pixels.
ZUKEI seedAt(DrawingWindow& view, int px, int py, double angle, int layer)
{
    const SdCurrentAttributes& ca = view.Settings().CurrentAttributes;
    ZUKEI seed{};
    gs_HatchSetAttribute(&seed, px, py, angle, layer, ca.grLstyle, ca.grLwidth, ca.ZHeight,
                         static_cast<int>(ca.grLcolr));
    return seed;
}

} // namespace hatchcommands
} // namespace

// Returns 0 only when prepare refuses. A click that yields no lines shows its message and still
// returns 1.
int CreateHatchFromSelection(DrawingWindow& view, int px, int py)
{
    CqelcadDoc& doc = *view.GetDocument();
    SdHatchSettings& h = view.Settings().HatchSettings;
    platform::DrawContext* dc = view.WindowDC();
    // selectPen hands back the pen in use before; it must be selected again on every way out, the
    // refusal included.
    const platform::Pen pen = dc->selectPen(platform::Pen{1, 1, hatchcommands::GeneratorPen});
    if (!hatchcommands::prepare(view, h.angleText, h.angle, h.pitch1)) {
        dc->selectPen(pen);
        return 0;
    }
    ZUKEI seed = hatchcommands::seedAt(view, px, py, h.angle, h.layer);
    const int n = gs_HatchCreateMain(dc, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                     doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                     doc.m_FigureCount, &doc.m_PointWork[0][0], &seed, h.pattern,
                                     h.angle, h.pitch1, h.pitch2);
    // The new records lie beyond the document's count and belong to it only once the count is
    // raised, which must happen before the redraw.
    doc.AddFigureCount(n);
    if (n > 0)
        doc.SetModified(true);
    view.Redraw();
    dc->selectPen(pen);
    if (n <= 0)
        platform::messageBox(hatchcommands::NoLines);
    return 1;
}

// Works in two passes: the first appends the separate lines, the second joins them into a path.
// The result is 0 only on refusal, as for the hatch.
int CreateZigzagFromSelection(DrawingWindow& view, int px, int py)
{
    CqelcadDoc& doc = *view.GetDocument();
    SystemData& sd = view.Settings();
    SdHatchSettings& h = sd.HatchSettings;
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen pen = dc->selectPen(platform::Pen{1, 1, hatchcommands::GeneratorPen});
    if (!hatchcommands::prepare(view, h.zigzagAngleText, h.zigzagAngle, h.zigzagPitch)) {
        dc->selectPen(pen);
        return 0;
    }
    ZUKEI seed = hatchcommands::seedAt(view, px, py, h.zigzagAngle, h.zigzagLayer);
    // Kept because the count moves on before the second pass. With old = 100 and k = 8, the lines
    // to join are 101 to 108.
    const int old = doc.m_FigureCount;
    double outX = 0.0, outY = 0.0;
    const int k = gs_ZigLineCreateMain(dc, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                       doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), old,
                                       &doc.m_PointWork[0][0], &seed, h.zigzagKind, h.zigzagAngle,
                                       h.zigzagPitch, 0.0, &outX, &outY);
    // Must come before the joining, which is given the document's count and appends its m records
    // after it.
    doc.AddFigureCountMark(k);
    view.Redraw();
    if (k > 0) {
        const int m = gs_ZigLineConectMain(dc, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                           doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                           doc.m_FigureCount, old + 1, old + k, h.zigzagPitch,
                                           sd.DisplayColours.bkcol);
        doc.AddFigureCount(m);
        doc.SetModified(true);
    }
    view.Redraw();
    dc->selectPen(pen);
    if (k <= 0)
        platform::messageBox(hatchcommands::NoLines);
    return 1;
}

// The command code is set first, then the input bar is rebuilt for it. takeFirstField has the
// bar's field read at once, as if it had been typed into.
void StartHatching(Shell& shell, bool takeFirstField)
{
    shell.SetCommandCode(hatchcmd::HatchCode);
    shell.UpdateInputBar(hatchcmd::HatchCode);
    if (takeFirstField)
        shell.OnChangeInputEdit();
    shell.ShowInputValue(theSystemData().HatchSettings.pitch1);
}

// The dialog's result is not looked at: after "Close", hatching starts with the settings as they
// were. The field is not read here, so it can't replace the angle that OK has just set.
void OnHatchOption(Shell& shell)
{
    CHatch dialog(theSystemData().HatchSettings, shell.Window());
    dialog.exec();
    StartHatching(shell, false);
}

void StartZigzag(Shell& shell)
{
    SystemData& sd = theSystemData();
    shell.SetCommandCode(hatchcmd::ZigzagCode);
    shell.UpdateInputBar(hatchcmd::ZigzagCode);
    shell.OnChangeInputEdit();
    shell.ShowInputValue(sd.HatchSettings.zigzagPitch);
    sd.SelectFilter.DirectionDisplay = 1;
}
