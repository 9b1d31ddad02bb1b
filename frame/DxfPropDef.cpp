/*
 * Edits the text style (colour, size and font) and the background and selection colours. The
 * constructor copies the settings into members that serve as the working copy: DoDataExchange
 * moves them to and from the controls, and OnApply writes them to the store. Giving a swatch or
 * the font field the focus runs a chooser dialog, which changes members and controls but not the
 * store.
 */
#include "frame/DxfPropDef.h"

#include <QFormLayout>
#include <QLineEdit>

#include "core/DxfPropChooser.h"

CdxfPropDef::CdxfPropDef(SystemData& store) : CDxfPropPage(store, "文字")
{
    m_textColour = store.TextStyle.TextColour;
    m_size = store.TextStyle.wdsie;
    m_face = store.TextStyle.TextFontFace;
    m_background = store.DisplayColours.bkcol;
    m_selection = store.DisplayColours.selcol;

    auto* form = new QFormLayout(this);
    m_textSwatch = withId(new CDxfColourSwatch(this), 1133);
    m_sizeEdit = withId(new QLineEdit(this), 1137);
    m_fontField = withId(new CDxfFocusField(this), 1140);
    m_backgroundSwatch = withId(new CDxfColourSwatch(this), 1135);
    m_selectionSwatch = withId(new CDxfColourSwatch(this), 1136);
    form->addRow(QString::fromUtf8("文字色"), m_textSwatch);
    form->addRow(QString::fromUtf8("サイズ"), m_sizeEdit);
    form->addRow(QString::fromUtf8("フォント"), m_fontField);
    form->addRow(QString::fromUtf8("背景色"), m_backgroundSwatch);
    form->addRow(QString::fromUtf8("選択色"), m_selectionSwatch);

    connect(m_textSwatch, &CDxfFocusField::focused, this, [this] { OnChooseColour(Swatch::Text); });
    connect(m_backgroundSwatch, &CDxfFocusField::focused, this,
            [this] { OnChooseColour(Swatch::Background); });
    connect(m_selectionSwatch, &CDxfFocusField::focused, this,
            [this] { OnChooseColour(Swatch::Selection); });
    connect(m_fontField, &CDxfFocusField::focused, this, &CdxfPropDef::OnChooseFont);
}

// Returns a reference, so that the assignment in OnChooseColour lands in the page's member.
COLORREF& CdxfPropDef::ColourOf(Swatch which)
{
    switch (which) {
    case Swatch::Background: return m_background;
    case Swatch::Selection: return m_selection;
    default: return m_textColour;
    }
}

CDxfColourSwatch* CdxfPropDef::SwatchOf(Swatch which) const
{
    switch (which) {
    case Swatch::Background: return m_backgroundSwatch;
    case Swatch::Selection: return m_selectionSwatch;
    default: return m_textSwatch;
    }
}

bool CdxfPropDef::DoDataExchange(bool toControls)
{
    if (toControls) {
        m_textSwatch->setColour(m_textColour);
        m_backgroundSwatch->setColour(m_background);
        m_selectionSwatch->setColour(m_selection);
    }
    ExchangeText(m_fontField, m_face, toControls);
    return ExchangeU16(m_sizeEdit, m_size, toControls);
}

void CdxfPropDef::OnChooseColour(Swatch which)
{
    // The focus leaves the swatch before the dialog opens. A gain of focus is what starts the
    // dialog, so a swatch that kept it could start another when the focus came back, and a later
    // click on it would bring no new gain.
    m_sizeEdit->setFocus();
    COLORREF& colour = ColourOf(which);
    const std::optional<COLORREF> chosen = dxfprop::chooseColour(m_lastChosen.value_or(colour), this);
    if (!chosen)
        return;
    colour = *chosen;
    m_lastChosen = *chosen;
    SwatchOf(which)->setColour(colour);
    SetModified();
}

void CdxfPropDef::OnChooseFont()
{
    m_sizeEdit->setFocus();
    // The chooser counts in tenths of a point, so a size of 12 goes in as 120.
    const std::optional<dxfprop::FontChoice> chosen =
        dxfprop::chooseFont({m_face, m_size * 10, m_textColour}, this);
    if (!chosen)
        return;
    m_face = chosen->face;
    // Whole points: 10.5 points give the height 10.
    const int points = chosen->pointTenths / 10;
    // Clamped before the cast to 16 bits, which would otherwise turn 70000 into 4464.
    m_size = static_cast<std::uint16_t>(points < 0 ? 0 : points > 65535 ? 65535 : points);
    m_textColour = chosen->colour;
    // Refreshes the text swatch too, since the font dialog may have changed the text colour.
    DoDataExchange(true);
    SetModified();
}

void CdxfPropDef::OnApply()
{
    // Reads the controls first, so that a size still only in the edit reaches m_size.
    DoDataExchange(false);
    m_store.TextStyle.TextColour = m_textColour;
    m_store.DisplayColours.bkcol = m_background;
    m_store.DisplayColours.selcol = m_selection;
    m_store.TextStyle.wdsie = m_size;
    m_store.TextStyle.TextFontFace = m_face;
}
