#pragma once
// The colour and font choices of the options pages, and the two fields
// that open them: a read-only field that opens its choice when the user
// moves the focus into it, and the colour swatch built on it. Tests
// install responders that answer in place of the dialogs.
#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>

#include "platform/colorref.h"

class QWidget;

namespace dxfprop {

// The colour chosen, or nothing when the dialog was cancelled.
using ColourResponder = std::function<std::optional<COLORREF>(COLORREF initial)>;
std::optional<COLORREF> chooseColour(COLORREF initial, QWidget* owner);
// Installs (or with an empty function removes) the responder; returns the
// one it replaced.
ColourResponder setColourResponder(ColourResponder responder);

struct FontChoice {
    std::string face;     // UTF-8
    int pointTenths = 0;  // size in tenths of a point
    COLORREF colour = 0;
};
using FontResponder = std::function<std::optional<FontChoice>(const FontChoice& initial)>;
// The font dialog offers face and size; the colour comes back as given.
std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* owner);
FontResponder setFontResponder(FontResponder responder);

} // namespace dxfprop

// A read-only field that reports when the user moves the focus into it
// (mouse, Tab or shortcut); focus the program gives it reports nothing.
class CDxfFocusField : public QLineEdit {
    Q_OBJECT
public:
    explicit CDxfFocusField(QWidget* parent = nullptr);

signals:
    void focused();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A colour swatch: the field filled with its colour.
class CDxfColourSwatch : public CDxfFocusField {
    Q_OBJECT
public:
    explicit CDxfColourSwatch(QWidget* parent = nullptr);
    void setColour(COLORREF colour);
    COLORREF colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_colour = 0;
};
