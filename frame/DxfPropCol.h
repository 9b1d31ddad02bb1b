#pragma once
// Options page "色": the fifteen colours of the DXF colour table and the
// colour style of DXF export.
#include <array>

#include "core/DxfPropPage.h"

class QCheckBox;
class CDxfColourSwatch;

class CDxfPropCol : public CDxfPropPage {
    Q_OBJECT
public:
    explicit CDxfPropCol(SystemData& store);
    void OnApply() override;

    // Cell k (1 to 15) was given the focus: the colour dialog, opened on
    // the colour last chosen on this page.
    void OnChooseCell(int k);

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    std::array<COLORREF, 16> m_cells{};  // m_cells[k] is cell k, 1 to 15
    std::array<CDxfColourSwatch*, 16> m_swatches{};
    QCheckBox* m_trueColours = nullptr;
};
