#include "frame/DialogSizing.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>

DialogSizing::DialogSizing(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool DialogSizing::eventFilter(QObject* watched, QEvent* event)
{
    // The polish comes before the layout first sizes the window, so the
    // window is fixed from its first showing on.
    if (event->type() != QEvent::Polish)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || !dialog->isWindow() || dialog->layout() == nullptr ||
        dialog->layout()->sizeConstraint() != QLayout::SetDefaultConstraint)
        return false;
    // Qt's own classes are named with a leading Q; the program's are not.
    if (dialog->metaObject()->className()[0] == 'Q')
        return false;
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return false;
}
