/*
 * Builds a modeless tool window and publishes it through a global pointer, set once its bar and
 * labels exist and cleared on destruction. Text lines are numbered 1 to 3 for callers and stored
 * at 0 to 2. Closing the window deletes it, so it must be created with new.
 */
#include "frame/ProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CAniProgr* m_pAniProgr = nullptr;

namespace {
namespace progresswindow {

constexpr int StartWidth = 320;
constexpr int StartHeight = 90;

} // namespace progresswindow
} // namespace

CAniProgr::CAniProgr(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(false);
    setWindowTitle(QStringLiteral("Dialog"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* layout = new QVBoxLayout(this);
    // The frame sets the window's size; the lines do not stretch it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    m_Bar = new QProgressBar(this);
    m_Bar->setObjectName(QStringLiteral("1118"));
    m_Bar->setTextVisible(false);
    layout->addWidget(m_Bar);
    const char* const names[3] = {"1235", "1236", "1237"};
    for (int i = 0; i < 3; ++i) {
        m_Lines[i] = new QLabel(QString::fromUtf8("スタティック"), this);
        m_Lines[i]->setObjectName(QString::fromLatin1(names[i]));
        layout->addWidget(m_Lines[i]);
    }

    // A window closed by the desktop is gone like one the frame closed.
    setAttribute(Qt::WA_DeleteOnClose);
    m_pAniProgr = this;
    resize(progresswindow::StartWidth, progresswindow::StartHeight);
}

CAniProgr::~CAniProgr()
{
    // A window built later takes over the pointer; destroying the older one must then leave it
    // alone.
    if (m_pAniProgr == this)
        m_pAniProgr = nullptr;
}

void CAniProgr::SetLine(int line, const QString& text)
{
    if (line >= 1 && line <= 3)
        m_Lines[line - 1]->setText(text);
}

QString CAniProgr::Line(int line) const
{
    // Out of range gives a null string, not a failure.
    return line >= 1 && line <= 3 ? m_Lines[line - 1]->text() : QString();
}
