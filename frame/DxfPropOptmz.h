#pragma once
// Options page "最適化": the switches of the offset engine's optimisation
// by the connection state of the figures, and the largest gap that the
// fuzzy connection closes.
#include <array>
#include <cstdint>

#include "core/DxfPropPage.h"

class QCheckBox;
class QLineEdit;

class ProfOPtmz : public CDxfPropPage {
    Q_OBJECT
public:
    explicit ProfOPtmz(SystemData& store);
    void OnApply() override;

    static constexpr double GapMin = 0.01;
    static constexpr double GapMax = 0.302;

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    std::array<int, 7> m_states{};  // bits 1 to 7
    double m_gap = 0.0;
    std::array<QCheckBox*, 7> m_boxes{};
    QLineEdit* m_gapEdit = nullptr;
};
