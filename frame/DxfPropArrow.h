#pragma once
// Options page "寸法線": the dimension style, arrows and dimension texts.
#include <cstdint>

#include "core/DxfPropPage.h"

class QLineEdit;
class CDxfColourSwatch;

class CDxfArrow : public CDxfPropPage {
    Q_OBJECT
public:
    explicit CDxfArrow(SystemData& store);
    void OnApply() override;

    // The colour swatch was given the focus: the colour dialog.
    void OnChooseColour();

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    std::uint16_t m_arrow1 = 0;  // arrow length
    double m_arrow2 = 0.0;       // arrow angle
    double m_arrow3 = 0.0;       // extension-line overshoot
    double m_arrow4 = 0.0;       // gap
    std::uint16_t m_arrow5 = 0;  // text size
    std::uint16_t m_arrow7 = 0;  // decimals of lengths
    std::uint16_t m_arrow8 = 0;  // decimals of angles
    COLORREF m_colour = 0;       // dimension text colour

    QLineEdit* m_arrow1Edit = nullptr;
    QLineEdit* m_arrow2Edit = nullptr;
    QLineEdit* m_arrow3Edit = nullptr;
    QLineEdit* m_arrow4Edit = nullptr;
    QLineEdit* m_arrow5Edit = nullptr;
    QLineEdit* m_arrow7Edit = nullptr;
    QLineEdit* m_arrow8Edit = nullptr;
    CDxfColourSwatch* m_swatch = nullptr;
};
