/*
 * Asks for a colour or a font through Qt's dialogs, unless an installed responder answers first,
 * and implements the fields that go with these choices. A COLORREF is turned into a QColor for the
 * dialog or the painter and back again for the caller. The responders are shared by the whole
 * process, so one that is installed stays in force until it is replaced.
 */
#include "core/DxfPropChooser.h"

#include <QColor>
#include <QColorDialog>
#include <QFocusEvent>
#include <QFont>
#include <QFontDialog>
#include <QPainter>

#include <cmath>
#include <utility>

namespace dxfprop {

namespace {

// A static inside the function is built on first use, so a call made during another file's static
// initialisation still finds it ready.
ColourResponder& colourResponder()
{
    static ColourResponder r;
    return r;
}

FontResponder& fontResponder()
{
    static FontResponder r;
    return r;
}

QColor toQColor(COLORREF c)
{
    // COLORREF keeps red in its lowest byte: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

COLORREF fromQColor(const QColor& c)
{
    return static_cast<COLORREF>(c.red()) | static_cast<COLORREF>(c.green()) << 8 |
           static_cast<COLORREF>(c.blue()) << 16;
}

} // namespace

std::optional<COLORREF> chooseColour(COLORREF initial, QWidget* owner)
{
    if (colourResponder())
        return colourResponder()(initial);
    const QColor chosen = QColorDialog::getColor(toQColor(initial), owner);
    // A cancelled dialog returns an invalid QColor.
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

ColourResponder setColourResponder(ColourResponder responder)
{
    return std::exchange(colourResponder(), std::move(responder));
}

std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* owner)
{
    if (fontResponder())
        return fontResponder()(initial);
    QFont start(QString::fromStdString(initial.face));
    // Qt takes only sizes above zero; otherwise its default size stands.
    if (initial.pointTenths > 0)
        start.setPointSizeF(initial.pointTenths / 10.0);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, owner);
    if (!ok)
        return std::nullopt;
    FontChoice out = initial;
    out.face = chosen.family().toStdString();
    // Rounded rather than cut, so that a product of 104.9999 becomes 105 and not 104.
    out.pointTenths = static_cast<int>(std::lround(chosen.pointSizeF() * 10.0));
    return out;
}

FontResponder setFontResponder(FontResponder responder)
{
    return std::exchange(fontResponder(), std::move(responder));
}

} // namespace dxfprop

CDxfFocusField::CDxfFocusField(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

void CDxfFocusField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Focus that comes back because the window became active again falls to the default, so
    // closing a dialog does not signal a second time.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        emit focused();
        break;
    default:
        break;
    }
}

CDxfColourSwatch::CDxfColourSwatch(QWidget* parent) : CDxfFocusField(parent) {}

void CDxfColourSwatch::setColour(COLORREF colour)
{
    m_colour = colour;
    update();
}

void CDxfColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dxfprop::toQColor(m_colour));
}
