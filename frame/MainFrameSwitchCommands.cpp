// The switches of the main frame with their check marks (selection
// filters, end-point marker, measure display, text options), the text
// modes, the attribute colours of new figures and the grid and
// dimension-assist dialogs.
#include "frame/MainFrame.h"

#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/DxfPropChooser.h"
#include "core/CommandModes.h"
#include "frame/ArrowAsist.h"
#include "frame/GridDialog.h"
#include "frame/TextBar.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"

namespace {
namespace switchcmd {

constexpr int TextMode = mode::Text;
constexpr std::int16_t BoxBand = 2;
constexpr std::int16_t TextBand = 6;

// The kind switches of selection and the re-selection switch.
struct FilterSwitch {
    int id;
    int SdSelectFilter::*field;
};
const FilterSwitch FilterSwitches[] = {
    {cmd::FilterLine, &SdSelectFilter::Line},
    {cmd::FilterArc, &SdSelectFilter::Arc},
    {cmd::FilterCircle, &SdSelectFilter::Circle},
    {cmd::FilterSpline, &SdSelectFilter::SpLine},
    {cmd::FilterArrow, &SdSelectFilter::Arrow},
    {cmd::FilterText, &SdSelectFilter::Text},
    {cmd::SelectAgain, &SdSelectFilter::SelectAgain},
};

// What the view shows with a picked figure; checkBit 0 carries no mark.
struct MeasureChoice {
    int id;
    std::uint16_t value;
    int checkBit;
};
const MeasureChoice MeasureChoices[] = {
    {cmd::MeasureLineAngle, 7, 1},
    {cmd::MeasureCircleDiameter, 7, 2},
    {cmd::MeasureArcRadius, 7, 3},
    {cmd::MeasurePerimeter, 8, 4},
    {cmd::MeasureFigureNumber, 32, 6},
    {cmd::MeasureNone, 0, 0},
};

// Text option bits: 1 pick a text, 2 take its string, 3 its height, 4 its
// colour, 5 bulk size change, 6 its angle, 7 toggled only here.
struct TextOptionCheck {
    int id;
    int bit;
};
const TextOptionCheck TextOptionChecks[] = {
    {cmd::TextDraw, 1},
    {cmd::TextChange, 2},
    {cmd::TextSizeChange, 3},
    {cmd::TextColourChange, 4},
    {cmd::TextAngleChange, 6},
    {cmd::TextOptionBit7, 7},
    {cmd::TextBulkSizeChange, 5},
};

// A switch that turns its bit on together with bit 5 when it was off,
// and only its own bit off when it was on.
struct TextTakeSwitch {
    int id;
    int bit;
};
const TextTakeSwitch TextTakeSwitches[] = {
    {cmd::TextSizeChange, 3},
    {cmd::TextColourChange, 4},
    {cmd::TextAngleChange, 6},
};
constexpr int BulkSizeBit = 5;
constexpr int ToggledBit = 7;

struct AttributeColour {
    int id;
    COLORREF colour;
};
const AttributeColour AttributeColours[] = {
    {cmd::AttributeRed, 0x0000ff},
    {cmd::AttributePurple, 0xff00ff},
    {cmd::AttributeYellow, 0x00ffff},
    {cmd::AttributeBlue, 0xff0000},
    {cmd::AttributeGreen, 0x006600},
    {cmd::AttributeYellowGreen, 0x00ff00},
    {cmd::AttributeGrey, 0x444444},
    {cmd::AttributeWhite, 0xffffff},
};

bool optionBit(const SdTextStyle& ts, int n)
{
    return gs_BitChkNo(ts.optionBits, n);
}

void setOptionBit(SdTextStyle& ts, int n, bool on)
{
    ts.optionBits = static_cast<std::uint16_t>(gs_BitSetNo(ts.optionBits, n, on ? 1 : 0));
}

} // namespace switchcmd
} // namespace

void CMainFrame::EnterTextMode()
{
    auto& ts = m_Settings.TextStyle;
    qelCADCommandFlg = switchcmd::TextMode;
    m_flgraver = switchcmd::TextBand;
    ts.optionBits = 1;
    ShowTextBar(1);
    SetTextBarText(ts.CurrentText);
    WriteTextField(CLineTextBar::SizeField, platform::formatC("%3d", ts.wdsie));
    m_Settings.CommandInputs.continuousStarted = 0;
}

void CMainFrame::RegisterSwitchCommands()
{
    using namespace switchcmd;
    platform::CommandTable& t = m_Router.frame();
    auto& filter = m_Settings.SelectFilter;
    auto& ts = m_Settings.TextStyle;

    // ---- selection filters, marker and measure display
    for (const FilterSwitch& f : FilterSwitches) {
        t.add(f.id, [&filter, f] { filter.*f.field = filter.*f.field == 1 ? 0 : 1; });
        t.addUpdate(f.id, [&filter, f](platform::CommandState& s) { s.checked = filter.*f.field == 1; });
    }
    t.add(cmd::MarkerDisplay, [this, &filter] {
        filter.MarkerDisplay = filter.MarkerDisplay == 1 ? 0 : 1;
        // End marks and direction marks are not drawn together.
        if (filter.MarkerDisplay == 1)
            filter.DirectionDisplay = 0;
        SendCommand(cmd::Redraw);
    });
    t.addUpdate(cmd::MarkerDisplay, [&filter](platform::CommandState& s) { s.checked = filter.MarkerDisplay == 1; });
    for (const MeasureChoice& m : MeasureChoices) {
        t.add(m.id, [&filter, m] { filter.measureDisplay = m.value; });
        if (m.checkBit != 0)
            t.addUpdate(m.id, [&filter, m](platform::CommandState& s) {
                s.checked = gs_BitChkNo(filter.measureDisplay, m.checkBit);
            });
    }

    // ---- texts
    t.add(cmd::EnterTextMode, [this] { EnterTextMode(); });
    for (int id : {cmd::TextDraw, cmd::TextChange}) {
        t.add(id, [this, &ts] {
            EnterTextMode();
            m_flgraver = BoxBand;
            setOptionBit(ts, 1, false);
            setOptionBit(ts, 2, true);
            setOptionBit(ts, 3, true);
            setOptionBit(ts, 5, false);
            setOptionBit(ts, 6, true);
        });
    }
    for (const TextTakeSwitch& w : TextTakeSwitches) {
        t.add(w.id, [&ts, w] {
            if (!optionBit(ts, w.bit)) {
                setOptionBit(ts, w.bit, true);
                setOptionBit(ts, BulkSizeBit, true);
            } else {
                setOptionBit(ts, w.bit, false);
            }
        });
    }
    t.add(cmd::TextOptionBit7, [&ts] { setOptionBit(ts, ToggledBit, !optionBit(ts, ToggledBit)); });
    t.add(cmd::TextBulkSizeChange, [this, &ts] {
        qelCADCommandFlg = TextMode;
        m_Settings.CommandInputs.continuousStarted = 0;
        if (optionBit(ts, BulkSizeBit)) {
            setOptionBit(ts, BulkSizeBit, false);
            m_flgraver = TextBand;
        } else {
            setOptionBit(ts, BulkSizeBit, true);
            m_flgraver = BoxBand;
        }
    });
    for (const TextOptionCheck& c : TextOptionChecks)
        t.addUpdate(c.id, [&ts, c](platform::CommandState& s) { s.checked = optionBit(ts, c.bit); });
    t.add(cmd::VerticalWriting, [&ts] { ts.VerticalWriting = ts.VerticalWriting == 1 ? 0 : 1; });
    t.addUpdate(cmd::VerticalWriting, [&ts](platform::CommandState& s) { s.checked = ts.VerticalWriting == 1; });

    // ---- colour of new figures
    for (const AttributeColour& c : AttributeColours)
        t.add(c.id, [this, c] { m_Settings.CurrentAttributes.grLcolr = c.colour; });
    t.add(cmd::AttributeColour256, [this] {
        if (const auto chosen = dxfprop::chooseColour(m_Settings.CurrentAttributes.grLcolr, this))
            m_Settings.CurrentAttributes.grLcolr = *chosen;
    });

    // ---- dialogs
    t.add(cmd::GridSettings, [this] { OnGridSettings(); });
    t.add(cmd::DimensionAssist, [this] { OnDimensionAssist(); });
}

void CMainFrame::OnGridSettings()
{
    // The dialog writes every change into the settings at once; how it
    // closed does not matter.
    CGRID dialog(m_Settings.GridSettings, this);
    dialog.exec();
}

void CMainFrame::OnDimensionAssist()
{
    if (m_pArrowAsist && m_pArrowAsist->isVisible())
        return;
    // A hidden dialog goes first, so that only one exists and the new one
    // starts with every switch off.
    delete m_pArrowAsist;
    m_pArrowAsist = new CArrowAsist(m_Settings.DimensionStyle, this);
    m_pArrowAsist->show();
}
