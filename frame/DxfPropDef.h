#pragma once
// Options page "文字": the text colour, height and font, and the
// background and selection colours of the view.
#include <cstdint>
#include <optional>
#include <string>

#include "core/DxfPropPage.h"

class QLineEdit;
class CDxfColourSwatch;
class CDxfFocusField;

class CdxfPropDef : public CDxfPropPage {
    Q_OBJECT
public:
    explicit CdxfPropDef(SystemData& store);
    void OnApply() override;

    enum class Swatch { Text, Background, Selection };
    // A swatch was given the focus: the colour dialog, opened on the colour
    // last chosen on this page (before any choice, the swatch's own).
    void OnChooseColour(Swatch which);
    // The font field was given the focus: the font dialog sets face, size
    // (whole points) and text colour.
    void OnChooseFont();

protected:
    bool DoDataExchange(bool toControls) override;

private:
    COLORREF& ColourOf(Swatch which);
    CDxfColourSwatch* SwatchOf(Swatch which) const;

    COLORREF m_textColour = 0;
    std::uint16_t m_size = 0;
    std::string m_face;
    COLORREF m_background = 0;
    COLORREF m_selection = 0;
    std::optional<COLORREF> m_lastChosen;

    CDxfColourSwatch* m_textSwatch = nullptr;
    QLineEdit* m_sizeEdit = nullptr;
    CDxfFocusField* m_fontField = nullptr;
    CDxfColourSwatch* m_backgroundSwatch = nullptr;
    CDxfColourSwatch* m_selectionSwatch = nullptr;
};
