#pragma once
// Options page "変換要素": which entity kinds DXF import reads.
#include <array>

#include "core/DxfPropPage.h"

class QCheckBox;

class CDxfPropComv : public CDxfPropPage {
    Q_OBJECT
public:
    explicit CDxfPropComv(SystemData& store);
    void OnApply() override;

protected:
    bool DoDataExchange(bool toControls) override;

private:
    // Line, Arc, Circle, PolyLine, SpLine, Dimension, Text, Point.
    std::array<int, 8> m_switches{};
    int m_ninth = 0;
    // "All　On" and "All　Off" check or clear all eight.
    std::array<QCheckBox*, 8> m_boxes{};
};
