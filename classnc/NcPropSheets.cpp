/*
 * Puts the pages together as members of a sheet, all on the same SystemData, and passes them to
 * the base in tab order.
 */
#include "classnc/NcPropSheets.h"

NCProptySheet::NCProptySheet(const std::string& caption, SystemData& store, QWidget* parent,
                             int firstPage)
    : CPropSheetBase(caption, parent), m_template(store), m_clsA(store), m_clsB(store),
      m_clsC(store), m_clsD(store), m_unit(store), m_subf(store)
{
    AddPages({&m_template, &m_clsA, &m_clsB, &m_clsC, &m_clsD, &m_unit, &m_subf}, firstPage);
}

NCProptySheet::~NCProptySheet()
{
    // The pages are destroyed after this body but before the base class, so the base has to give
    // them up now.
    ReleasePages();
}

NCRinPropthSheet::NCRinPropthSheet(const std::string& caption, SystemData& store,
                                   QWidget* parent, int firstPage)
    : CPropSheetBase(caption, parent), m_aprouch(store), m_hight(store), m_downType(store),
      m_pick(store), m_word(store), m_unit(store), m_wireWord(store), m_wcOption(store)
{
    AddPages({&m_aprouch, &m_hight, &m_downType, &m_pick, &m_word, &m_unit, &m_wireWord,
              &m_wcOption},
             firstPage);
}

NCRinPropthSheet::~NCRinPropthSheet()
{
    ReleasePages();
}

void NCRinPropthSheet::run(QWidget* parent, SystemData& store)
{
    // The sheet lives on the stack, as exec returns only after it is closed.
    NCRinPropthSheet sheet(" 輪郭オプション", store, parent, 0);
    sheet.exec();
}
