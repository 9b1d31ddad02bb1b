/*
 * Edits the dimension style through copies held in the page. The constructor copies the numbers
 * and OnFirstShow the text colour, DoDataExchange moves them between copies and controls, and
 * OnApply writes the copies back to the store. Until then the style in use is unchanged.
 */
#include "frame/DxfPropArrow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/DxfPropChooser.h"

namespace {

QLineEdit* addEdit(QFormLayout* form, QWidget* parent, const char* label, int id)
{
    auto* edit = withId(new QLineEdit(parent), id);
    form->addRow(QString::fromUtf8(label), edit);
    return edit;
}

} // namespace

CDxfArrow::CDxfArrow(SystemData& store) : CDxfPropPage(store, "寸法線")
{
    const SdDimensionStyle& d = store.DimensionStyle;
    m_arrow1 = d.arrow1;
    m_arrow2 = d.arrow2;
    m_arrow3 = d.arrow3;
    m_arrow4 = d.arrow4;
    m_arrow5 = d.arrow5;
    m_arrow7 = d.arrow7;
    m_arrow8 = d.arrow8;

    auto* layout = new QVBoxLayout(this);
    auto* arrows = new QGroupBox(QString::fromUtf8("矢印"), this);
    auto* arrowForm = new QFormLayout(arrows);
    m_arrow1Edit = addEdit(arrowForm, arrows, "矢印長", 1124);
    m_arrow2Edit = addEdit(arrowForm, arrows, "角度", 1126);
    m_arrow3Edit = addEdit(arrowForm, arrows, "引出線延", 1125);
    m_arrow4Edit = addEdit(arrowForm, arrows, "隙長", 1127);
    layout->addWidget(arrows);

    auto* texts = new QGroupBox(QString::fromUtf8("文字"), this);
    auto* textForm = new QFormLayout(texts);
    m_arrow5Edit = addEdit(textForm, texts, "サイズ", 1128);
    m_swatch = withId(new CDxfColourSwatch(texts), 1130);
    textForm->addRow(QString::fromUtf8("色"), m_swatch);
    m_arrow7Edit = addEdit(textForm, texts, "線少数桁", 1129);
    m_arrow8Edit = addEdit(textForm, texts, "角度少数桁", 1131);
    layout->addWidget(texts);
    layout->addStretch();
    connect(m_swatch, &CDxfFocusField::focused, this, &CDxfArrow::OnChooseColour);
}

void CDxfArrow::OnFirstShow()
{
    // Has to run before OnApply, which writes m_colour to the store along with the numbers.
    m_colour = m_store.DimensionStyle.txcol;
}

bool CDxfArrow::DoDataExchange(bool toControls)
{
    if (toControls)
        m_swatch->setColour(m_colour);
    // The chain stops at the first exchange that returns false, so the fields after it are not
    // exchanged and their copies keep the former values. The swatch has no reading direction,
    // because OnChooseColour changes m_colour directly.
    return ExchangeU16(m_arrow1Edit, m_arrow1, toControls) &&
           ExchangeDouble(m_arrow2Edit, m_arrow2, toControls) &&
           ExchangeDouble(m_arrow3Edit, m_arrow3, toControls) &&
           ExchangeDouble(m_arrow4Edit, m_arrow4, toControls) &&
           ExchangeU16(m_arrow5Edit, m_arrow5, toControls) &&
           ExchangeU16(m_arrow7Edit, m_arrow7, toControls) &&
           ExchangeU16(m_arrow8Edit, m_arrow8, toControls);
}

void CDxfArrow::OnChooseColour()
{
    // The focus moves on before the dialog opens. A swatch that kept it could not gain it again at
    // the next click, and gaining the focus is what opens the dialog.
    m_arrow5Edit->setFocus();
    ChooseSwatchColour(m_colour, m_swatch);
}

void CDxfArrow::OnApply()
{
    SdDimensionStyle& d = m_store.DimensionStyle;
    d.arrow1 = m_arrow1;
    d.arrow2 = m_arrow2;
    d.arrow3 = m_arrow3;
    d.arrow4 = m_arrow4;
    d.arrow5 = m_arrow5;
    d.txcol = m_colour;
    d.arrow7 = m_arrow7;
    d.arrow8 = m_arrow8;
    // Fills the fields again from the copies, so that the page shows what was just stored.
    DoDataExchange(true);
}
