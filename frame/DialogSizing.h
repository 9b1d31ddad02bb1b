#pragma once
// The program's own dialogs take the size of their content and keep it,
// as dialogs with a fixed frame do: with a fixed size the window manager
// offers neither resizing nor maximising them. Qt's standard dialogs
// (files, printing, colours, fonts, messages, wizards) keep their own
// sizing, and so does a dialog that sets a size rule of its own.
#include <QObject>

class DialogSizing : public QObject {
public:
    // Watches every dialog of the application while it exists.
    explicit DialogSizing(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
