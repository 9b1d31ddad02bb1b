#pragma once
// The options sheet " オプション": ten pages over the settings store, in
// tab order. Each page copies its settings when it is built or first shown;
// OK and Apply write back every page that has been shown, Cancel writes
// nothing.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "frame/DxfPropArrow.h"
#include "frame/DxfPropBit8.h"
#include "frame/DxfPropCol.h"
#include "frame/DxfPropComv.h"
#include "frame/DxfPropComvNc.h"
#include "frame/DxfPropDef.h"
#include "frame/DxfPropOptmz.h"
#include "frame/DxfPropSel.h"
#include "frame/DxfPropTolr.h"

class QPushButton;
class QTabWidget;

class CDxfPropSheet : public QDialog {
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

    // OK: leaves the current page, applies the shown pages and closes.
    // False when the current page refused to be left; the sheet stays.
    bool OnOK();
    // Apply: the same without closing.
    bool OnApplyNow();
    // Cancel: closes and writes nothing.
    void OnCancel();

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CDxfPropPage* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    int ActiveIndex() const { return m_active; }
    // Makes page index current, as a click on its tab does; false when the
    // current page refused to be left.
    bool SetActivePage(int index);
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* ApplyButton() const { return m_applyButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnTabChanged(int index);
    bool ApplyShownPages();
    void UpdateApplyButton();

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
    std::vector<CDxfPropPage*> m_pages;

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_applyButton = nullptr;
    int m_active = -1;
    bool m_restoringTab = false;
};
