/*
 * A modeless dialog whose six check boxes stand for bits 1 to 6 of the style's assistFlags.
 * Showing it loads the bits into the switches and boxes, and each click writes the changed bits
 * back at once, so there is no OK step. The flags are cleared when the dialog is created and again
 * when it is destroyed, but survive hiding.
 */
#include "frame/ArrowAsist.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DxfPropPage.h"
#include "shapemath/shapemath.h"

CArrowAsist* m_pArrowAsist = nullptr;

namespace {
namespace arrowasist {

constexpr int FirstBox = 1091;
constexpr int CloseButton = 1006;

const char* const BoxTexts[6] = {
    "矢印を内側にする", "第１引出し線を無効にする", "第２引出し線を無効にする",
    "第１→印を○印に変更する", "矢印を無効にする", "下線を無効にする",
};

} // namespace arrowasist
} // namespace

CArrowAsist::CArrowAsist(SdDimensionStyle& style, QWidget* owner) : QDialog(owner), m_Style(style)
{
    m_Style.assistFlags = 0;
    setWindowTitle(QString::fromUtf8("寸法補助"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    for (int n = 1; n <= 6; ++n) {
        // Box n carries the id 1091 + n - 1, which Box() turns back into an index: 1093 gives 2,
        // the third box.
        auto* box = withId(new QCheckBox(QString::fromUtf8(arrowasist::BoxTexts[n - 1]), this),
                           arrowasist::FirstBox + n - 1);
        layout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, n] { OnBoxClicked(n); });
        m_Boxes[static_cast<std::size_t>(n - 1)] = box;
    }
    auto* close = withId(new QPushButton(QString::fromUtf8("閉じる"), this), arrowasist::CloseButton);
    layout->addWidget(close);
    // Closing keeps the dialog and its flags, as Esc and the close box do.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

CArrowAsist::~CArrowAsist()
{
    // The global pointer is cleared only if it still names this dialog, so another instance stays
    // reachable.
    if (m_pArrowAsist == this)
        m_pArrowAsist = nullptr;
    m_Style.assistFlags = 0;
}

QCheckBox* CArrowAsist::Box(int id) const
{
    const int n = id - arrowasist::FirstBox;
    return n >= 0 && n < 6 ? m_Boxes[static_cast<std::size_t>(n)] : nullptr;
}

void CArrowAsist::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OnPaintStep();
}

void CArrowAsist::OnPaintStep()
{
    m_Flags = m_Style.assistFlags;
    for (int n = 1; n <= 6; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        m_Switches[i] = gs_BitChkNo(m_Flags, n) ? 1 : 0;
        // setChecked does not emit clicked, so loading the state does not run OnBoxClicked and
        // flip the switch.
        if (m_Switches[i] == 1)
            m_Boxes[i]->setChecked(true);
    }
}

void CArrowAsist::OnBoxClicked(int n)
{
    std::uint8_t& on = m_Switches[static_cast<std::size_t>(n - 1)];
    // The new state comes from the stored switch, not from the box, so OnPaintStep must have
    // loaded the switches first.
    on = on == 1 ? 0 : 1;
    m_Flags = gs_BitSetNo(m_Flags, n, on);
    m_Style.assistFlags = static_cast<std::uint16_t>(m_Flags & 0xFFFF);
}
