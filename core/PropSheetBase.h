#pragma once
// A tabbed sheet of option pages over the settings store. The derived
// sheet owns its pages as members and hands them over in tab order; each
// page copies its settings when it is built or first shown. OK and Apply
// write back every page that has been shown, Cancel writes nothing.
#include <QDialog>

#include <string>
#include <vector>

#include "core/DxfPropPage.h"

class QPushButton;
class QTabWidget;

class CPropSheetBase : public QDialog {
    Q_OBJECT
public:
    ~CPropSheetBase() override;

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
    CPropSheetBase(const std::string& caption, QWidget* parent);
    // Puts the pages into the tabs, in this order, and selects firstPage
    // (the first one when out of range). Called once by the derived
    // constructor, after its page members exist.
    void AddPages(std::vector<CDxfPropPage*> pages, int firstPage);
    // Takes the pages out of the tabs while they still exist. The pages
    // are members of the derived sheet, destroyed before this base: its
    // destructor calls this first, or the tabs would report a page change
    // to pages already gone.
    void ReleasePages();
    void showEvent(QShowEvent* event) override;

private:
    void OnTabChanged(int index);
    bool ApplyShownPages();
    void UpdateApplyButton();

    std::vector<CDxfPropPage*> m_pages;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_applyButton = nullptr;
    int m_active = -1;
    bool m_restoringTab = false;
};
