/*
 * Edits the NC import options, mostly through copies taken in the constructor. Plane and colour
 * copies change as the user chooses, the layer values pass through DoDataExchange, and the
 * new-window box has no copy: OnFirstShow sets it from an option word and OnApply reads it
 * directly.
 */
#include "frame/DxfPropComvNc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/DxfPropChooser.h"
#include "shapemath/sm_state.h"

CDxfPropComvNc::CDxfPropComvNc(SystemData& store) : CDxfPropPage(store, "NC変換")
{
    const SdNcImportOptions& nc = store.NcImportOptions;
    m_plane = nc.plane;
    m_layer = nc.lyr;
    // Reduced to 0 or 1, so another nonzero flag is written back as 1.
    m_layerAuto = nc.lyfg != 0 ? 1 : 0;
    m_colour = nc.nccol;

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromUtf8(" NC Data  INPORT GEOMETRIC "), this);
    auto* grid = new QGridLayout(group);
    static const char* const kPlanes[] = {"XY Plane", "XZ Plane", "YZ Plane"};
    for (int i = 0; i < 3; ++i) {
        auto* button = withId(new QRadioButton(QString::fromUtf8(kPlanes[i]), group), 1126 + i);
        m_planeButtons[static_cast<std::size_t>(i)] = button;
        grid->addWidget(button, i, 0);
        connect(button, &QRadioButton::clicked, this, [this, i] { OnPlane(i + 1); });
    }
    m_layerAutoBox = withId(new QCheckBox(QStringLiteral("Layer Auto"), group), 1129);
    m_layerEdit = withId(new QLineEdit(group), 1130);
    m_swatch = withId(new CDxfColourSwatch(group), 1131);
    grid->addWidget(m_layerAutoBox, 0, 1);
    grid->addWidget(m_layerEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color"), group), 2, 1);
    grid->addWidget(m_swatch, 2, 2);
    layout->addWidget(group);
    m_newWindowBox = withId(
        new QCheckBox(QString::fromUtf8("NCLファイルのインポート時、常に新しいWindowで作成する"), this), 1132);
    layout->addWidget(m_newWindowBox);
    layout->addStretch();
    connect(m_swatch, &CDxfFocusField::focused, this, &CDxfPropComvNc::OnChooseColour);
}

void CDxfPropComvNc::OnFirstShow()
{
    m_newWindowBox->setChecked(gs_BitChkNo(m_store.OptionWords[13], 1));
    // Planes count from 1, buttons from 0: plane 2 ticks the XZ button. With a number outside 1 to
    // 3 no button is ticked, and m_plane keeps that number until the user picks one.
    if (m_plane >= 1 && m_plane <= 3)
        m_planeButtons[static_cast<std::size_t>(m_plane - 1)]->setChecked(true);
}

bool CDxfPropComvNc::DoDataExchange(bool toControls)
{
    if (toControls)
        m_swatch->setColour(m_colour);
    // Exchanged ahead of the layer number, so the box is handled even when the number's exchange
    // returns false.
    ExchangeCheck(m_layerAutoBox, m_layerAuto, toControls);
    return ExchangeU16(m_layerEdit, m_layer, toControls);
}

void CDxfPropComvNc::OnPlane(int plane)
{
    m_plane = plane;
    SetModified();
}

void CDxfPropComvNc::OnChooseColour()
{
    // The swatch must lose the focus first, as gaining it is what opens the dialog.
    m_layerEdit->setFocus();
    ChooseSwatchColour(m_colour, m_swatch);
}

void CDxfPropComvNc::OnApply()
{
    std::uint16_t& word = m_store.OptionWords[13];
    // Starts from the present word and sets or clears bit 1 alone, leaving the other options in
    // the word as they are.
    word = static_cast<std::uint16_t>(gs_BitSetNo(word, 1, m_newWindowBox->isChecked() ? 1 : 0));
    SdNcImportOptions& nc = m_store.NcImportOptions;
    nc.plane = m_plane;
    nc.lyr = m_layer;
    nc.lyfg = static_cast<std::uint32_t>(m_layerAuto);
    nc.nccol = m_colour;
    SetModified(false);
}
