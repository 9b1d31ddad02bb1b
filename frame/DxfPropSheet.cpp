/*
 * Holds the ten options pages as members of one sheet; run shows it modally and then decides
 * whether to save.
 */
#include "frame/DxfPropSheet.h"

#include "shapemath/sm_state.h"

CDxfPropSheet::CDxfPropSheet(const std::string& caption, SystemData& store, QWidget* parent,
                             int firstPage)
    : CPropSheetBase(caption, parent), m_sel(store), m_tolr(store), m_col(store), m_arrow(store),
      m_def(store), m_comvNc(store), m_comv(store), m_optmz(store), m_bitsA(store), m_bitsB(store)
{
    AddPages({&m_sel, &m_tolr, &m_col, &m_arrow, &m_def, &m_comvNc, &m_comv, &m_optmz, &m_bitsA,
              &m_bitsB},
             firstPage);
}

CDxfPropSheet::~CDxfPropSheet()
{
    // Runs while the page members still exist; they are destroyed after this body, ahead of the
    // base class.
    ReleasePages();
}

bool CDxfPropSheet::run(QWidget* parent, SystemData& store, const std::function<void()>& save)
{
    {
        CDxfPropSheet sheet(" オプション", store, parent, 0);
        sheet.exec();
    }
    if (gs_BitChkNo(store.OptionWords[11], 1))
        return false;
    // An empty save is skipped, and run still returns true.
    if (save)
        save();
    return true;
}
