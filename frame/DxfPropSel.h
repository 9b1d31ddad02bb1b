#pragma once
// Options page "参照": the pick filters by figure kind, the switches of
// select-by-attribute and the re-select switch.
#include <array>

#include "core/DxfPropPage.h"

class QCheckBox;

class CDxfPropSel : public CDxfPropPage {
    Q_OBJECT
public:
    explicit CDxfPropSel(SystemData& store);
    void OnApply() override;

protected:
    bool DoDataExchange(bool toControls) override;

private:
    // Line, Arc, Circle, PolyLine, SpLine, Arrow, Text.
    std::array<int, 7> m_kinds{};
    // Layer, Color, LineStyle, Width.
    std::array<int, 4> m_attributes{};
    int m_selectAgain = 0;
    // The tolerances go back unchanged; the tolerance page, applied after
    // this one, writes the edited values.
    double m_leg1 = 0.0;
    double m_leg2 = 0.0;

    // "All　On" and "All　Oｆｆ" check or clear all seven.
    std::array<QCheckBox*, 7> m_kindBoxes{};
    std::array<QCheckBox*, 4> m_attributeBoxes{};
    QCheckBox* m_selectAgainBox = nullptr;
};
