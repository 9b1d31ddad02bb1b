/*
 * Edits the on/off switches of the selection filter: seven figure kinds, four attributes and the
 * re-select switch. The constructor copies them into members, DoDataExchange moves those to and
 * from the check boxes, and OnApply copies them back. Only the array position ties a kind or
 * attribute to its label and box, so the lists here and in OnApply must keep one order.
 */
#include "frame/DxfPropSel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

CDxfPropSel::CDxfPropSel(SystemData& store) : CDxfPropPage(store, "参照")
{
    const SdSelectFilter& f = store.SelectFilter;
    m_kinds = {f.Line, f.Arc, f.Circle, f.PolyLine, f.SpLine, f.Arrow, f.Text};
    m_attributes = {f.Layer, f.Color, f.LineStyle, f.Width};
    m_selectAgain = f.SelectAgain;
    m_leg1 = store.Tolerances.leg1;
    m_leg2 = store.Tolerances.leg2;

    struct Box {
        int id;
        const char* label;
    };
    // The ids do not follow the position: index 3 is PolyLine with id 1143, index 6 is Text with
    // id 1140.
    static const Box kKinds[] = {{1137, "Line"},   {1138, "Arc"},   {1139, "Circle"},
                                 {1143, "PolyLine"}, {1142, "SpLine"}, {1141, "Arrow"},
                                 {1140, "Text"}};
    static const Box kAttributes[] = {
        {1133, "Layer"}, {1134, "Color"}, {1135, "LineStyle"}, {1136, "Width"}};

    auto* grid = new QGridLayout(this);
    for (std::size_t i = 0; i < m_kindBoxes.size(); ++i) {
        m_kindBoxes[i] = withId(new QCheckBox(QString::fromUtf8(kKinds[i].label), this), kKinds[i].id);
        grid->addWidget(m_kindBoxes[i], static_cast<int>(i), 0);
    }
    for (std::size_t i = 0; i < m_attributeBoxes.size(); ++i) {
        m_attributeBoxes[i] =
            withId(new QCheckBox(QString::fromUtf8(kAttributes[i].label), this), kAttributes[i].id);
        grid->addWidget(m_attributeBoxes[i], static_cast<int>(i), 1);
    }
    m_selectAgainBox = withId(new QCheckBox(QStringLiteral("Select Again Switch"), this), 1145);
    grid->addWidget(m_selectAgainBox, 5, 1);
    auto* allOn = withId(new QPushButton(QString::fromUtf8("All　On"), this), 1144);
    auto* allOff = withId(new QPushButton(QString::fromUtf8("All　Oｆｆ"), this), 1008);
    grid->addWidget(allOn, 7, 0);
    grid->addWidget(allOff, 7, 1);
    // Gets the kind boxes alone, so the two buttons leave the attribute and re-select boxes as
    // they are.
    ConnectAllOnOff(allOn, allOff, m_kindBoxes);
}

bool CDxfPropSel::DoDataExchange(bool toControls)
{
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
        ExchangeCheck(m_kindBoxes[i], m_kinds[i], toControls);
    for (std::size_t i = 0; i < m_attributes.size(); ++i)
        ExchangeCheck(m_attributeBoxes[i], m_attributes[i], toControls);
    ExchangeCheck(m_selectAgainBox, m_selectAgain, toControls);
    return true;
}

void CDxfPropSel::OnApply()
{
    // Reads no control itself: the members hold what the last DoDataExchange(false) left, so that
    // call must come first.
    SdSelectFilter& f = m_store.SelectFilter;
    f.Line = m_kinds[0];
    f.Arc = m_kinds[1];
    f.Circle = m_kinds[2];
    f.PolyLine = m_kinds[3];
    f.SpLine = m_kinds[4];
    f.Arrow = m_kinds[5];
    f.Text = m_kinds[6];
    f.Layer = m_attributes[0];
    f.Color = m_attributes[1];
    f.LineStyle = m_attributes[2];
    f.Width = m_attributes[3];
    f.SelectAgain = m_selectAgain;
    // These are the values copied when the page was built, so running this after
    // CDxfPropTolr::OnApply would undo a tolerance edited there.
    m_store.Tolerances.leg1 = m_leg1;
    m_store.Tolerances.leg2 = m_leg2;
}
