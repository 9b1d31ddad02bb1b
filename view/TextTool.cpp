// The text tool (mode 386): a new text follows the pointer while the left
// button drags and is placed where the right button is pressed; dragging
// over a text with Shift picks it up to move it, with Ctrl takes over its
// attributes into the text style.
#include <cmath>

#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DXFMTextREV14.h"
#include "view/AnnotationSteps.h"
#include "view/DimensionTool.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

std::int32_t txt_type = 0;

namespace {
namespace texttool {

constexpr COLORREF PreviewColour = 0x808080;
// The renderer writes vertically for this width code.
constexpr int VerticalWriting = 68;
constexpr int DefaultAttachment = 7;

// Option bit 5: texts are changed in a dragged window instead of being
// dragged themselves.
bool windowOption(const CqelcadView& view)
{
    return gs_BitChkNo(view.Settings().TextStyle.optionBits, 5);
}

bool isText(int kind)
{
    return kind == FigureKind::Text || kind == FigureKind::DxfText || kind == FigureKind::DxfMText;
}

// A new text record at (x, y) in the current text style.
ZUKEI newText(const SdTextStyle& ts, double x, double y, int attachment)
{
    ZUKEI z{};
    gs_SetDxfLine_txt(&z, x, y, static_cast<double>(ts.wdsie), 0, 0, ts.TextAngle, 0.0, 0);
    z.ltype = attachment;
    z.lwidth = ts.VerticalWriting ? VerticalWriting : 0;
    return z;
}

} // namespace texttool
} // namespace

void CqelcadView::TakeTextAttributes(ZUKEI* text, int all)
{
    if (!texttool::isText(text->type))
        return;
    auto& ts = Settings().TextStyle;
    const int bits = ts.optionBits;
    if (all == 1 || gs_BitChkNo(bits, 6))
        ts.TextAngle = text->sa;
    if (all == 1 || gs_BitChkNo(bits, 3))
        ts.wdsie = static_cast<std::uint16_t>(std::trunc(text->r));
    if (all == 1 || gs_BitChkNo(bits, 4))
        ts.TextColour = text->color;
}

int CqelcadView::PreviewText(unsigned flags, int x, int y)
{
    SystemData& sd = Settings();
    auto& ts = sd.TextStyle;
    CqelcadDoc& doc = *m_pDocument;
    ShowWindow();
    if (Shell* shell = TheShell())
        shell->BuildToleranceText(FigureKind::Text);

    int found = 0;
    if (fx_mStPos && gs_BitChkNo(ts.optionBits, 1))
        found = FindNearestText(doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                doc.m_FigureCount, x, y);
    if (found != 0) {
        ZUKEI& z = doc.m_Figures[found];
        if (flags & MouseFlag::Shift) {
            TakeTextAttributes(&z, 1);
            Status(1, "Move　Text");
            aline = found;
            fx_mPopMenu = 1;
            fx_mMoveMous = 1;
            fx_mUndo = 1;
        } else if (flags & MouseFlag::Control) {
            TakeTextAttributes(&z, 0);
            Status(1, "Txt ATTR Get");
            aline = 0;
            fx_mPopMenu = 0;
            fx_mMoveMous = 0;
        }
        ShowTextBarText(z.str);
    } else {
        ZUKEI z = texttool::newText(ts, gs_Absx(x), gs_Absy(y), texttool::DefaultAttachment);
        z.str = ts.CurrentText;
        if (!ts.VerticalWriting)
            z.str += sd.DimensionStyle.ToleranceText;
        Status(1, "Txt New");
        Status(1, platform::formatC("Size= %d", ts.wdsie));
        DXFMTextREV14 renderer;
        renderer.Draw(WindowDC(), z, texttool::PreviewColour, sd.DisplayColours.bkcol,
                      ts.TextFontFace, gs_Getgscale(), 0);
        update();
    }
    m_ptLast = QPoint(x, y);
    if (fx_mMoveMous == 0)
        aline = 0;
    return 1;
}

int CqelcadView::FinishText(int x, int y)
{
    SystemData& sd = Settings();
    const auto& ts = sd.TextStyle;
    CqelcadDoc& doc = *m_pDocument;
    txt_type = 0;
    dm_px1 = dm_py1 = dm_px2 = dm_py2 = 0.0;
    // The text goes where the right button was pressed; a snap of the
    // dispatcher's run below does not move it.
    const double px = gs_Absx(m_ptPress.x());
    const double py = gs_Absy(m_ptPress.y());
    OnCommandClick(x, y, 1);

    int placed = 0;
    if (aline == 0) {
        ZUKEI z = texttool::newText(ts, px, py, ts.TextAttachment);
        if (doc.AddFigure(&z, txt_type) == 1)
            placed = doc.m_FigureCount;
    } else if (aline >= 1 && aline <= doc.m_FigureCount && texttool::isText(doc.m_Figures[aline].type)) {
        ZUKEI& z = doc.m_Figures[aline];
        z.type = FigureKind::Text;
        z.sx = px;
        z.sy = py;
        doc.SetModified(true);
        placed = aline;
    }
    if (placed != 0) {
        Status(1, "txt New OK");
        Status(1, "TxtMoveOK");
        const ZUKEI& z = doc.m_Figures[placed];
        DXFMTextREV14 renderer;
        renderer.Draw(m_DrawDC, z, z.color, sd.DisplayColours.bkcol, ts.TextFontFace,
                      gs_Getgscale(), 0);
    }
    Redraw();
    aline = 0;
    fx_mUndo = 0;
    return 1;
}

void RegisterTextSteps()
{
    ToolSteps steps;
    steps.press = [](DrawingWindow& window, unsigned, int, int) {
        CqelcadView& view = ViewOf(window);
        if (!texttool::windowOption(view)) {
            m_flgraver = 6;
            fx_mSelect = 1;
        }
    };
    steps.release = [](DrawingWindow& window, unsigned, int, int) {
        CqelcadView& view = ViewOf(window);
        if (texttool::windowOption(view)) {
            view.Status(1, platform::formatC("m_2PointMouseCount=%d", m_2PointMouseCount));
            view.ChangeTextAttributesInWindow();
        }
    };
    // The text follows the pointer while the left button drags.
    steps.dragPreview = [](DrawingWindow& window, unsigned flags, int x, int y) {
        CqelcadView& view = ViewOf(window);
        if (m_LDragFlg != 1)
            return;
        fx_mStPos = 1;
        fx_mPopMenu = 1;
        view.PreviewText(flags, x, y);
    };
    steps.finishRight = [](DrawingWindow& window, unsigned, int x, int y) { ViewOf(window).FinishText(x, y); };
    RegisterToolSteps(FigureKind::Text, steps);
}
