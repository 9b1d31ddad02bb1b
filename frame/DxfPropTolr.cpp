/*
 * Edits three tolerances as numbers: copied from the store on construction, exchanged with the
 * edits, and written back by OnApply.
 */
#include "frame/DxfPropTolr.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The page is the parent of the group and the group that of the edit, so Qt deletes both and the
// returned pointer is only for access.
QLineEdit* groupedEdit(QWidget* page, QVBoxLayout* layout, const char* title, int id)
{
    auto* group = new QGroupBox(QString::fromUtf8(title), page);
    auto* inner = new QVBoxLayout(group);
    auto* edit = withId(new QLineEdit(group), id);
    inner->addWidget(edit);
    layout->addWidget(group);
    return edit;
}

} // namespace

CDxfPropTolr::CDxfPropTolr(SystemData& store) : CDxfPropPage(store, "許容誤差")
{
    m_leg1 = store.Tolerances.leg1;
    m_leg2 = store.Tolerances.leg2;
    m_leg3 = store.Tolerances.leg3;
    auto* layout = new QVBoxLayout(this);
    m_leg1Edit = groupedEdit(this, layout, " Mouse Select Tolerance", 1145);
    m_leg2Edit = groupedEdit(this, layout, "Mill Offset Tolerance", 1146);
    m_leg3Edit = groupedEdit(this, layout, "NC Conversion Tolerance", 1147);
    layout->addStretch();
}

bool CDxfPropTolr::DoDataExchange(bool toControls)
{
    // Stops at the first field whose exchange returns false: if leg1 fails, leg2 and leg3 are not
    // exchanged.
    return ExchangeDouble(m_leg1Edit, m_leg1, toControls) &&
           ExchangeDouble(m_leg2Edit, m_leg2, toControls) &&
           ExchangeDouble(m_leg3Edit, m_leg3, toControls);
}

void CDxfPropTolr::OnApply()
{
    m_store.Tolerances.leg1 = m_leg1;
    m_store.Tolerances.leg2 = m_leg2;
    m_store.Tolerances.leg3 = m_leg3;
    SetModified(false);
}
