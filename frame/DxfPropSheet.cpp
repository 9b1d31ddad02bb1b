#include "frame/DxfPropSheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shapemath/sm_state.h"

CDxfPropSheet::CDxfPropSheet(const std::string& caption, SystemData& store, QWidget* parent,
                             int firstPage)
    : QDialog(parent), m_sel(store), m_tolr(store), m_col(store), m_arrow(store), m_def(store),
      m_comvNc(store), m_comv(store), m_optmz(store), m_bitsA(store), m_bitsB(store),
      m_pages{&m_sel, &m_tolr, &m_col, &m_arrow, &m_def, &m_comvNc, &m_comv, &m_optmz, &m_bitsA, &m_bitsB}
{
    setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // All ten tabs show at once: the sheet is as wide as its tab row.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    for (CDxfPropPage* page : m_pages) {
        m_tabs->addTab(page, QString::fromStdString(page->Caption()));
        connect(page, &CDxfPropPage::modifiedChanged, this, &CDxfPropSheet::UpdateApplyButton);
    }
    if (firstPage < 0 || firstPage >= PageCount())
        firstPage = 0;
    m_tabs->setCurrentIndex(firstPage);
    layout->addWidget(m_tabs);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_applyButton = buttons->button(QDialogButtonBox::Apply);
    m_applyButton->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &CDxfPropSheet::OnCancel);
    connect(m_applyButton, &QPushButton::clicked, this, [this] { OnApplyNow(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, &CDxfPropSheet::OnTabChanged);
}

CDxfPropSheet::~CDxfPropSheet()
{
    // The pages are members: take them out of the tabs before they go.
    disconnect(m_tabs, nullptr, this, nullptr);
    for (CDxfPropPage* page : m_pages)
        page->setParent(nullptr);
}

bool CDxfPropSheet::run(QWidget* parent, SystemData& store, const std::function<void()>& save)
{
    {
        CDxfPropSheet sheet(" オプション", store, parent, 0);
        sheet.exec();
    }
    if (gs_BitChkNo(store.OptionWords[11], 1))
        return false;
    if (save)
        save();
    return true;
}

void CDxfPropSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_active < 0) {
        m_active = m_tabs->currentIndex();
        Page(m_active)->SetActive();
    }
}

void CDxfPropSheet::OnTabChanged(int index)
{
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

bool CDxfPropSheet::SetActivePage(int index)
{
    if (index < 0 || index >= PageCount())
        return false;
    m_tabs->setCurrentIndex(index);
    return m_active == index;
}

bool CDxfPropSheet::ApplyShownPages()
{
    if (m_active >= 0 && !Page(m_active)->KillActive())
        return false;
    for (CDxfPropPage* page : m_pages) {
        if (page->WasShown())
            page->OnApply();
    }
    for (CDxfPropPage* page : m_pages)
        page->SetModified(false);
    return true;
}

bool CDxfPropSheet::OnOK()
{
    if (!ApplyShownPages())
        return false;
    accept();
    return true;
}

bool CDxfPropSheet::OnApplyNow()
{
    return ApplyShownPages();
}

void CDxfPropSheet::OnCancel()
{
    reject();
}

void CDxfPropSheet::UpdateApplyButton()
{
    bool any = false;
    for (CDxfPropPage* page : m_pages)
        any = any || page->IsModified();
    m_applyButton->setEnabled(any);
}
