// The drawing, selection, editing and display commands of the main frame.
// None of them draws: each puts the command state in place (command code,
// rubber-band kind, step flags, a few inputs), relabels the input fields
// and leaves the work to the view's mouse steps and the tools behind them.
#include "frame/MainFrame.h"

#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"
#include "shapemath/shapemath.h"

namespace {
namespace drawcmd {

// Command codes of the drawing, selection and editing modes.
constexpr int LineMode = mode::Line;
constexpr int RectangleMode = mode::Rectangle;
constexpr int CircleMode = mode::Circle;
constexpr int NormalArcMode = mode::NormalArc;
constexpr int WindowSelect = mode::WindowSelect;
constexpr int AttributeSelect = mode::AttributeSelect;
constexpr int LineSelect = mode::LineSelect;
constexpr int MultiTouch = mode::MultiTouch;
constexpr int TouchMove = mode::TouchMove;
constexpr int Extend = mode::Extend;
constexpr int Divide = mode::Divide;
constexpr int Offset = mode::Offset;
constexpr int MoveOffset = mode::MoveCorrection;
constexpr int CornerR = mode::CornerR;
constexpr int Edge = mode::Edge;
constexpr int CrossLine = mode::CrossLine;
constexpr int HiddenLine = mode::HiddenLine;
constexpr int CutAtCross = mode::CutAtCross;
constexpr int DivideAtCross = mode::DivideAtCross;
constexpr int Bend = mode::BendDevelop;
constexpr int Property = mode::Property;

// Rubber-band kinds.
constexpr std::int16_t NoBand = 0;
constexpr std::int16_t LineBand = 1;
constexpr std::int16_t BoxBand = 2;
constexpr std::int16_t CircleBand = 3;

// Screen operations of the right button.
constexpr std::int16_t ZoomWindow = 102;
constexpr std::int16_t Pan = 103;

// The measure display of a picked figure: angle, diameter and radius.
constexpr std::uint16_t MeasureAngleAndRadius = 7;
constexpr double SmallestChamfer = 0.1;
constexpr double DefaultChamfer = 5.0;

const char* const BendPrompt = "板金　曲げ展開 / 展開する円弧を指示する";

struct CodeCommand {
    int id;
    int code;
};

// Modes entered with the line band and the start point dropped.
const CodeCommand EditModes[] = {
    {cmd::Extend, Extend},
    {cmd::DrawPopupExtend, Extend},
    {cmd::Divide, Divide},
    {cmd::DrawPopupDivide, Divide},
    {cmd::Offset, Offset}, {cmd::DrawPopupOffset, Offset}, {cmd::TouchMove, TouchMove},
};

// Modes that only set their code: the cut, divide and hidden-line tools
// work on the crossings of the picked figure.
const CodeCommand CrossModes[] = {
    {cmd::CutAtCross, CutAtCross},
    {cmd::DrawPopupCutAtCross, CutAtCross},
    {cmd::CrossPopupCutAtCross, CutAtCross},
    {cmd::DivideAtCross, DivideAtCross},
    {cmd::DrawPopupDivideAtCross, DivideAtCross},
    {cmd::CrossPopupDivideAtCross, DivideAtCross},
    {cmd::HiddenLine, HiddenLine},
    {cmd::DrawPopupHiddenLine, HiddenLine},
    {cmd::CrossPopupHiddenLine, HiddenLine},
};

struct SelectMode {
    int id;
    int code;
    std::int16_t band;
};
const SelectMode SelectModes[] = {
    {cmd::SelectByWindow, WindowSelect, BoxBand},
    {cmd::SelectByAttribute, AttributeSelect, LineBand},
    {cmd::SelectByLine, LineSelect, LineBand},
};

struct ResendCommand {
    int id;
    int target;
};
// Second entries of the popup menus and the display menu that run
// another command as if it had been chosen.
const ResendCommand Resends[] = {
    {cmd::DimensionPopupLine, cmd::DrawLine},
    {cmd::CrossPopupLine, cmd::DrawLine},
    {cmd::DimensionPopupCircle, cmd::DrawCircle},
    {cmd::CrossPopupCircle, cmd::DrawCircle},
    {cmd::ViewAllAlias, cmd::ViewAll},
    {cmd::PanAlias, cmd::PanMode},
    {cmd::RedrawAlias, cmd::Redraw},
    {cmd::ZoomWindowAlias, cmd::ZoomWindowMode},
    {cmd::PreviousScreenAlias, cmd::PreviousScreen},
};

struct RectangleKind {
    int id;
    std::uint16_t kind;
};
const RectangleKind RectangleKinds[] = {
    {cmd::RectanglePin, 0},
    {cmd::RectangleArcCentre, 1},
    {cmd::RectangleArcLong, 2},
    {cmd::RectangleOblong, 4},
};

// Bits of the multi-touch mode word.
constexpr int SeveralBoxesBit = 1;
constexpr int ReleaseOnResetBit = 2;

} // namespace drawcmd
} // namespace

void CMainFrame::EnterDrawingMode(int code, std::int16_t band)
{
    fx_mStPos = 0;
    m_flgraver = band;
    qelCADCommandFlg = code;
    UpdateInputBar(code);
}

void CMainFrame::RegisterDrawCommands()
{
    using namespace drawcmd;
    platform::CommandTable& t = m_Router.frame();
    auto& in = m_Settings.CommandInputs;

    // ---- drawing and selection modes
    for (int id : {cmd::DrawLine, cmd::DrawPopupLine, cmd::TextPopupLine})
        t.add(id, [this] { EnterDrawingMode(LineMode, LineBand); });
    for (int id : {cmd::DrawRectangle, cmd::TextPopupCircle})
        t.add(id, [this] { EnterDrawingMode(RectangleMode, BoxBand); });
    for (int id : {cmd::DrawCircle, cmd::DrawPopupCircle})
        t.add(id, [this] { EnterDrawingMode(CircleMode, CircleBand); });
    t.add(cmd::NormalArc, [this, &in] {
        qelCADCommandFlg = NormalArcMode;
        m_flgraver = NoBand;
        dm_Sel = 1;
        dm_removeflg = 0;
        fx_mPopMenu = 0;
        in.continuousStarted = 0;
        UpdateInputBar(NormalArcMode);
    });
    for (const SelectMode& m : SelectModes) {
        t.add(m.id, [&in, m] {
            qelCADCommandFlg = m.code;
            beforeCommandFlg = m.code;
            m_flgraver = m.band;
            fx_mStPos = 0;
            in.continuousStarted = 0;
            fx_mPopMenu = 0;
        });
    }
    // The corner kinds of the rectangle; the running command stays.
    for (const RectangleKind& k : RectangleKinds) {
        t.add(k.id, [&in, k] { in.rectangleKind = k.kind; });
        t.addUpdate(k.id, [&in, k](platform::CommandState& s) { s.checked = in.rectangleKind == k.kind; });
    }
    for (int id : {cmd::ContinuousLine, cmd::DrawPopupContinuousLine}) {
        t.add(id, [&in] { in.continuousLine = in.continuousLine == 0 ? 1 : 0; });
        t.addUpdate(id, [&in](platform::CommandState& s) {
            s.checked = in.continuousLine == 1;
            // With the option off no chain can be pending.
            if (!s.checked)
                in.continuousStarted = 0;
        });
    }
    for (int id : {cmd::ContinuousLineStart, cmd::DrawPopupContinuousLineStart}) {
        t.add(id, [&in] {
            if (in.continuousLine == 1)
                in.continuousStarted = 0;
        });
    }

    // ---- editing modes
    for (const CodeCommand& c : EditModes)
        t.add(c.id, [this, c] { EnterDrawingMode(c.code, LineBand); });
    t.add(cmd::MoveOffset, [this, &in] {
        in.inputCount = 1;
        EnterDrawingMode(MoveOffset, LineBand);
    });
    for (int id : {cmd::CornerR, cmd::DrawPopupCornerR}) {
        t.add(id, [this] {
            // The corner R tool builds on the circle construction.
            EnterDrawingMode(CircleMode, CircleBand);
            qelCADCommandFlg = CornerR;
            UpdateInputBar(CornerR);
        });
    }
    for (int id : {cmd::Edge, cmd::DrawPopupEdge}) {
        t.add(id, [this, &in] {
            qelCADCommandFlg = Edge;
            if (in.chamferSize < SmallestChamfer)
                in.chamferSize = DefaultChamfer;
            ShowInputValue(in.chamferSize);
            UpdateInputBar(Edge);
        });
    }
    // The trim commands come from the trim tool (edit/PickEditTools.h).
    for (int id : {cmd::CrossLine, cmd::DrawPopupCrossLine}) {
        t.add(id, [this] {
            qelCADCommandFlg = CrossLine;
            UpdateInputBar(CrossLine);
        });
    }
    for (const CodeCommand& c : CrossModes)
        t.add(c.id, [c] { qelCADCommandFlg = c.code; });

    // Multi-touch: one box, or several boxes gathered one after another.
    t.add(cmd::MultiTouchArea, [this, &in] {
        in.multiTouchBits = 0;
        EnterDrawingMode(MultiTouch, LineBand);
        SendCommand(cmd::MultiTouchClear);
    });
    t.addUpdate(cmd::MultiTouchArea, [&in](platform::CommandState& s) {
        s.checked = !gs_BitChkNo(static_cast<int>(in.multiTouchBits), SeveralBoxesBit);
    });
    t.add(cmd::MultiTouchSeveral, [this, &in] {
        EnterDrawingMode(MultiTouch, LineBand);
        in.multiTouchBits =
            static_cast<std::uint32_t>(gs_BitSetNo(static_cast<int>(in.multiTouchBits), SeveralBoxesBit, 1));
        SendCommand(cmd::MultiTouchClear);
    });
    t.addUpdate(cmd::MultiTouchSeveral, [&in](platform::CommandState& s) {
        s.checked = gs_BitChkNo(static_cast<int>(in.multiTouchBits), SeveralBoxesBit);
    });
    t.add(cmd::MultiTouchReleaseOnReset, [&in] {
        const int word = static_cast<int>(in.multiTouchBits);
        in.multiTouchBits =
            static_cast<std::uint32_t>(gs_BitSetNo(word, ReleaseOnResetBit, gs_BitChkNo(word, ReleaseOnResetBit) ? 0 : 1));
    });
    t.addUpdate(cmd::MultiTouchReleaseOnReset, [&in](platform::CommandState& s) {
        s.checked = gs_BitChkNo(static_cast<int>(in.multiTouchBits), ReleaseOnResetBit);
    });

    for (int id : {cmd::DrawPopupProperty, cmd::Property}) {
        t.add(id, [this] {
            qelCADCommandFlg = Property;
            m_Settings.SelectFilter.measureDisplay = MeasureAngleAndRadius;
        });
    }
    t.add(cmd::BendDevelop, [this, &in] {
        qelCADCommandFlg = Bend;
        in.bendBaseIndex = 0;
        in.bendCompanion1 = 0;
        in.bendCompanion2 = 0;
        SetStatusText(2, BendPrompt);
    });

    // ---- display: the right button zooms a window or pans
    t.add(cmd::ZoomWindowMode, [this] { OnZoomWindowMode(); });
    t.add(cmd::PanMode, [this] { OnPanMode(); });
    for (const ResendCommand& r : Resends)
        t.add(r.id, [this, r] { SendCommand(r.target); });
}

void CMainFrame::OnZoomWindowMode()
{
    crtCommandFlg = drawcmd::ZoomWindow;
    m_flgraver = drawcmd::BoxBand;
}

void CMainFrame::OnPanMode()
{
    crtCommandFlg = drawcmd::Pan;
    m_flgraver = drawcmd::LineBand;
}
