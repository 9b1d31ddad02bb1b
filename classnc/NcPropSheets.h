#pragma once
// The two NC option sheets: the class NC sheet " オプション" opened from the
// class NC window, and the contour sheet " 輪郭オプション" opened from the
// contour NC dialog. Tabs, OK, Apply and Cancel are those of every option
// sheet.
#include <functional>

#include "classnc/NcPropClass.h"
#include "classnc/NcPropContour.h"
#include "classnc/NcPropWords.h"
#include "core/PropSheetBase.h"

class NCProptySheet : public CPropSheetBase {
    Q_OBJECT
public:
    NCProptySheet(const std::string& caption, SystemData& store, QWidget* parent = nullptr,
                  int firstPage = 0);
    ~NCProptySheet() override;

private:
    Proftemplate m_template;
    CBIT8CLSA m_clsA;
    CBIT8CLSB m_clsB;
    CBIT8CLSC m_clsC;
    CBIT8CLSD m_clsD;
    ProfUnit m_unit;
    SubfProp m_subf;
};

class NCRinPropthSheet : public CPropSheetBase {
    Q_OBJECT
public:
    NCRinPropthSheet(const std::string& caption, SystemData& store, QWidget* parent = nullptr,
                     int firstPage = 0);
    ~NCRinPropthSheet() override;

    // The contour NC dialog's Option button: the sheet, shown modally. It
    // saves nothing by itself.
    static void run(QWidget* parent, SystemData& store);

private:
    CProfAprouch m_aprouch;
    ProfHight m_hight;
    ProfDownType m_downType;
    ProfPick m_pick;
    ProfWord m_word;
    ProfUnit m_unit;
    ProfWireWord m_wireWord;
    ProfWCOption m_wcOption;
};
