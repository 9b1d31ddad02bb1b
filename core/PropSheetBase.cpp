/*
 * Runs a tabbed dialog whose pages can refuse to be left or applied. Tab changes pass through
 * OnTabChanged, while OK and Apply share ApplyShownPages, which works in tab order. m_active names
 * the page last activated and stays -1 until the sheet is first shown, which keeps the tab handler
 * idle until then. The derived sheet calls AddPages before showing and ReleasePages before its
 * pages are destroyed.
 */
#include "core/PropSheetBase.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPropSheetBase::CPropSheetBase(const std::string& caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // All tabs show at once: the sheet is as wide as its tab row.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    layout->addWidget(m_tabs);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_applyButton = buttons->button(QDialogButtonBox::Apply);
    m_applyButton->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &CPropSheetBase::OnCancel);
    connect(m_applyButton, &QPushButton::clicked, this, [this] { OnApplyNow(); });
}

void CPropSheetBase::AddPages(std::vector<CDxfPropPage*> pages, int firstPage)
{
    m_pages = std::move(pages);
    for (CDxfPropPage* page : m_pages) {
        m_tabs->addTab(page, QString::fromStdString(page->Caption()));
        connect(page, &CDxfPropPage::modifiedChanged, this, &CPropSheetBase::UpdateApplyButton);
    }
    if (firstPage < 0 || firstPage >= PageCount())
        firstPage = 0;
    m_tabs->setCurrentIndex(firstPage);
    // Connected after the first page is selected, so that this selection does not count as a tab
    // change; showEvent activates the page instead.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropSheetBase::OnTabChanged);
}

CPropSheetBase::~CPropSheetBase() = default;

void CPropSheetBase::ReleasePages()
{
    disconnect(m_tabs, nullptr, this, nullptr);
    for (CDxfPropPage* page : m_pages) {
        disconnect(page, nullptr, this, nullptr);
        // Ends the Qt parent link, since a parent widget deletes its children and these pages are
        // members of the derived sheet.
        page->setParent(nullptr);
    }
    m_pages.clear();
    m_active = -1;
}

void CPropSheetBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A sheet hidden and shown again gets another show event; the test on m_active keeps the page
    // from being activated twice.
    if (m_active < 0 && !m_pages.empty()) {
        m_active = m_tabs->currentIndex();
        Page(m_active)->SetActive();
    }
}

void CPropSheetBase::OnTabChanged(int index)
{
    // Going back to the old tab below emits currentChanged again, at once and inside this call;
    // this return ends that nested call.
    if (m_restoringTab || m_active < 0 || index == m_active)
        return;
    if (!Page(m_active)->KillActive()) {
        // The page keeps the tab until its entry is mended.
        m_restoringTab = true;
        m_tabs->setCurrentIndex(m_active);
        m_restoringTab = false;
        return;
    }
    m_active = index;
    Page(index)->SetActive();
}

bool CPropSheetBase::SetActivePage(int index)
{
    if (index < 0 || index >= PageCount())
        return false;
    m_tabs->setCurrentIndex(index);
    // The tab handler has already run inside setCurrentIndex, so m_active tells whether the old
    // page let go.
    return m_active == index;
}

bool CPropSheetBase::ApplyShownPages()
{
    if (m_active >= 0 && !Page(m_active)->KillActive())
        return false;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        CDxfPropPage* page = m_pages[i];
        if (!page->WasShown())
            continue;
        if (!page->CanApply()) {
            // Brings the refusing page to the front, so the user sees which entry holds up the
            // sheet.
            SetActivePage(static_cast<int>(i));
            return false;
        }
        page->OnApply();
    }
    // Reached only when no page refused; after a refusal this loop leaves the modified marks
    // alone.
    for (CDxfPropPage* page : m_pages)
        page->SetModified(false);
    return true;
}

bool CPropSheetBase::OnOK()
{
    if (!ApplyShownPages())
        return false;
    accept();
    return true;
}

bool CPropSheetBase::OnApplyNow()
{
    return ApplyShownPages();
}

void CPropSheetBase::OnCancel()
{
    reject();
}

void CPropSheetBase::UpdateApplyButton()
{
    bool any = false;
    for (CDxfPropPage* page : m_pages)
        any = any || page->IsModified();
    m_applyButton->setEnabled(any);
}
