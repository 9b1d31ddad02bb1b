/*
 * Edits the colour table through m_cells, a copy filled by OnFirstShow and written back by
 * OnApply. Focusing a swatch runs OnChooseCell, which changes one cell of the copy. Slot 0 of the
 * arrays stays unused, so that k is the cell number throughout.
 */
#include "frame/DxfPropCol.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "core/DxfPropChooser.h"

namespace {

// The colour last chosen on this page, kept for the whole run of the
// program: the colour dialog opens on it.
COLORREF g_lastChosen = 0xFFFF00;

} // namespace

CDxfPropCol::CDxfPropCol(SystemData& store) : CDxfPropPage(store, "色")
{
    auto* grid = new QGridLayout(this);
    for (int k = 1; k <= 15; ++k) {
        // Three columns of five cells, each a label and a swatch: k = 7 gives row 1 and column 2,
        // with the swatch in column 3.
        const int row = (k - 1) % 5;
        const int column = (k - 1) / 5 * 2;
        grid->addWidget(new QLabel(QStringLiteral("(%1)").arg(k), this), row, column);
        // Cells 2 to 15 have the ids 1147 to 1160; cell 1 stands apart with 1161.
        auto* swatch = withId(new CDxfColourSwatch(this), k == 1 ? 1161 : 1145 + k);
        m_swatches[static_cast<std::size_t>(k)] = swatch;
        grid->addWidget(swatch, row, column + 1);
        connect(swatch, &CDxfFocusField::focused, this, [this, k] { OnChooseCell(k); });
    }
    m_trueColours = withId(new QCheckBox(QString::fromUtf8("DXF　export Color style is 65000 colors"), this), 1091);
    grid->addWidget(m_trueColours, 5, 0, 1, 6);
}

void CDxfPropCol::OnFirstShow()
{
    for (int k = 1; k <= 15; ++k)
        m_cells[static_cast<std::size_t>(k)] = m_store.ColourTable.ctb[static_cast<std::size_t>(k)];
    m_trueColours->setChecked(m_store.ColourTable.exportColourMode == 0);
}

bool CDxfPropCol::DoDataExchange(bool toControls)
{
    if (toControls) {
        for (int k = 1; k <= 15; ++k)
            m_swatches[static_cast<std::size_t>(k)]->setColour(m_cells[static_cast<std::size_t>(k)]);
    }
    return true;
}

void CDxfPropCol::OnChooseCell(int k)
{
    // Takes the focus off the swatch, so that a later click can give it the focus again and reopen
    // the dialog.
    m_trueColours->setFocus();
    const std::optional<COLORREF> chosen = dxfprop::chooseColour(g_lastChosen, this);
    if (!chosen)
        return;
    m_cells[static_cast<std::size_t>(k)] = *chosen;
    g_lastChosen = *chosen;
    m_swatches[static_cast<std::size_t>(k)]->setColour(*chosen);
    SetModified();
}

void CDxfPropCol::OnApply()
{
    // The mode is stored as 0 or 16; another nonzero value loaded earlier shows as unticked and
    // becomes 16 here.
    m_store.ColourTable.exportColourMode = m_trueColours->isChecked() ? 0 : 16;
    for (int k = 1; k <= 15; ++k)
        m_store.ColourTable.ctb[static_cast<std::size_t>(k)] = m_cells[static_cast<std::size_t>(k)];
}
