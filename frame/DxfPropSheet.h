#pragma once
// The options sheet " オプション": ten pages over the settings store, in
// tab order. Each page copies its settings when it is built or first shown;
// OK and Apply write back every page that has been shown, Cancel writes
// nothing.
#include <functional>
#include <string>

#include "core/PropSheetBase.h"
#include "frame/DxfPropArrow.h"
#include "frame/DxfPropBit8.h"
#include "frame/DxfPropCol.h"
#include "frame/DxfPropComv.h"
#include "frame/DxfPropComvNc.h"
#include "frame/DxfPropDef.h"
#include "frame/DxfPropOptmz.h"
#include "frame/DxfPropSel.h"
#include "frame/DxfPropTolr.h"

class CDxfPropSheet : public CPropSheetBase {
    Q_OBJECT
public:
    CDxfPropSheet(const std::string& caption, SystemData& store, QWidget* parent = nullptr,
                  int firstPage = 0);
    ~CDxfPropSheet() override;

    // The options command: shows the sheet modally. After it closes,
    // whichever button closed it, the settings are saved through save
    // unless manual saving (bit 1 of usr11, as the sheet left it) is set.
    // Returns whether they were saved.
    static bool run(QWidget* parent, SystemData& store, const std::function<void()>& save);

private:
    CDxfPropSel m_sel;
    CDxfPropTolr m_tolr;
    CDxfPropCol m_col;
    CDxfArrow m_arrow;
    CdxfPropDef m_def;
    CDxfPropComvNc m_comvNc;
    CDxfPropComv m_comv;
    ProfOPtmz m_optmz;
    CBIT8SYSA m_bitsA;
    CBIT8SYSB m_bitsB;
};
