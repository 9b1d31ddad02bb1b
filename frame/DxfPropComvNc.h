#pragma once
// Options page "NC変換": how NC programs are imported: the plane, the
// layer and colour of the imported figures, and whether an imported
// program opens in a new window.
#include <array>
#include <cstdint>

#include "core/DxfPropPage.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class CDxfColourSwatch;

class CDxfPropComvNc : public CDxfPropPage {
    Q_OBJECT
public:
    explicit CDxfPropComvNc(SystemData& store);
    void OnApply() override;

    // A plane button was clicked: 1 XY, 2 XZ, 3 YZ.
    void OnPlane(int plane);
    // The colour swatch was given the focus: the colour dialog on the
    // current NC colour.
    void OnChooseColour();

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    int m_plane = 1;
    std::uint16_t m_layer = 0;
    int m_layerAuto = 0;
    COLORREF m_colour = 0;

    std::array<QRadioButton*, 3> m_planeButtons{};
    QCheckBox* m_layerAutoBox = nullptr;
    QLineEdit* m_layerEdit = nullptr;
    CDxfColourSwatch* m_swatch = nullptr;
    QCheckBox* m_newWindowBox = nullptr;
};
