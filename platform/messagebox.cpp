/*
 * Puts a message to the user and returns the answer, taken from an installed responder or else
 * from a modal Qt box. Both entry points pack their arguments into a MessageRequest and look at
 * the shared responder slot first, so Qt comes in only while that slot is empty.
 * RecordingResponder occupies the slot for its lifetime and then puts back what it found, so
 * nested recorders must end in reverse order. The slot has no lock.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The one slot behind messageBox(), messageBoxBeside() and setMessageResponder(). Being a local
// static it is built on first use, so code running during static initialisation can already
// install a responder.
MessageResponder& responderSlot()
{
    static MessageResponder responder;
    return responder;
}

QMessageBox::StandardButtons qtButtons(MbButtons buttons)
{
    switch (buttons) {
    case MbButtons::Ok: return QMessageBox::Ok;
    case MbButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MbButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MbButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(MbIcon icon)
{
    switch (icon) {
    case MbIcon::None: return QMessageBox::NoIcon;
    case MbIcon::Information: return QMessageBox::Information;
    case MbIcon::Warning: return QMessageBox::Warning;
    case MbIcon::Error: return QMessageBox::Critical;
    case MbIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Closing the box with Escape or the title bar answers Cancel where there
// is one, else No, else Ok - what a user dismissing it means.
MbResult escapeAnswer(MbButtons buttons)
{
    switch (buttons) {
    case MbButtons::Ok: return MbResult::Ok;
    case MbButtons::OkCancel: return MbResult::Cancel;
    case MbButtons::YesNo: return MbResult::No;
    case MbButtons::YesNoCancel: return MbResult::Cancel;
    }
    return MbResult::Ok;
}

MbResult showQtBox(const MessageRequest& req)
{
    // Widgets need a QApplication; with none, or with a plain QCoreApplication, the request counts
    // as confirmed, so YesNo gives Yes.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return defaultAnswer(req.buttons);

    QString caption = QString::fromStdString(req.caption);
    if (caption.isEmpty())
        caption = QCoreApplication::applicationName();
    QMessageBox box(qtIcon(req.icon), caption, QString::fromStdString(req.text),
                    qtButtons(req.buttons), QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // Enter then gives the same result as defaultAnswer().
    box.setDefaultButton(req.buttons == MbButtons::Ok || req.buttons == MbButtons::OkCancel
                             ? QMessageBox::Ok
                             : QMessageBox::Yes);
    if (!req.keepClear.empty()) {
        // A few pixels between the box and what it must leave in sight.
        constexpr int Gap = 8;
        // The gap comes from growing the area on all sides: x 100 and width 200 become 92 and 216,
        // and a box touching the grown area stands 8 pixels off the real one.
        const ScreenArea k{req.keepClear.x - Gap, req.keepClear.y - Gap, req.keepClear.width + 2 * Gap,
                           req.keepClear.height + 2 * Gap};
        const QPoint middle(k.x + k.width / 2, k.y + k.height / 2);
        QScreen* screen = QGuiApplication::screenAt(middle);
        // screenAt() gives null when the middle lies on no screen.
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            // The box has not been shown yet, so its size must be settled before placeBeside() can
            // use it.
            box.adjustSize();
            const QRect room = screen->availableGeometry();
            // The frame the window manager adds stands round the box.
            const int frame = 32;
            const ScreenArea at =
                placeBeside(box.width() + frame, box.height() + frame, k,
                            {room.x(), room.y(), room.width(), room.height()});
            box.move(at.x, at.y);
        }
    }
    const int pressed = box.exec();
    switch (pressed) {
    case QMessageBox::Ok: return MbResult::Ok;
    case QMessageBox::Cancel: return MbResult::Cancel;
    case QMessageBox::Yes: return MbResult::Yes;
    case QMessageBox::No: return MbResult::No;
    default: return escapeAnswer(req.buttons);
    }
}

} // namespace

MbResult messageBox(const std::string& text, MbButtons buttons, MbIcon icon,
                    const std::string& caption)
{
    MessageRequest req{text, caption, buttons, icon, {}};
    // Copy the responder: it may replace itself while answering.
    MessageResponder responder = responderSlot();
    if (responder)
        return responder(req);
    return showQtBox(req);
}

MbResult messageBoxBeside(const std::string& text, const ScreenArea& keepClear, MbButtons buttons,
                          MbIcon icon)
{
    MessageRequest req{text, {}, buttons, icon, keepClear};
    MessageResponder responder = responderSlot();
    if (responder)
        return responder(req);
    return showQtBox(req);
}

ScreenArea placeBeside(int width, int height, const ScreenArea& keepClear, const ScreenArea& screen)
{
    const ScreenArea& k = keepClear;
    const ScreenArea& s = screen;
    // Level with the area, moved back onto the screen where it would leave it.
    const auto along = [](int want, int size, int from, int room) {
        // The lower bound is applied last, so a box larger than the screen keeps its top or left
        // edge in sight. With want 900, size 300, from 0 and room 1080 the result is 780.
        return std::max(from, std::min(want, from + room - size));
    };
    // Centres the box on the area: y 100 and height 50 with a box 200 high give 25, before along()
    // limits it.
    const int levelY = along(k.y + (k.height - height) / 2, height, s.y, s.height);
    const int levelX = along(k.x + (k.width - width) / 2, width, s.x, s.width);
    // Room is measured from the area's far edge and an exact fit counts: an area ending at 1500 on
    // a screen 1920 wide takes a box of up to 420.
    if (s.x + s.width - (k.x + k.width) >= width)
        return {k.x + k.width, levelY, width, height};
    if (k.x - s.x >= width)
        return {k.x - width, levelY, width, height};
    if (s.y + s.height - (k.y + k.height) >= height)
        return {levelX, k.y + k.height, width, height};
    if (k.y - s.y >= height)
        return {levelX, k.y - height, width, height};
    // No side has room: the corner farthest from the area's middle.
    const int mx = k.x + k.width / 2, my = k.y + k.height / 2;
    // An area in the left half sends the box to the right edge, and one in the upper half to the
    // bottom. A middle exactly on the centre line picks left or top. The box may overlap the area
    // here.
    const bool right = mx < s.x + s.width / 2;
    const bool below = my < s.y + s.height / 2;
    return {right ? s.x + s.width - width : s.x, below ? s.y + s.height - height : s.y, width, height};
}

void setMessageResponder(MessageResponder responder)
{
    responderSlot() = std::move(responder);
}

MbResult defaultAnswer(MbButtons buttons)
{
    switch (buttons) {
    case MbButtons::Ok:
    case MbButtons::OkCancel: return MbResult::Ok;
    case MbButtons::YesNo:
    case MbButtons::YesNoCancel: return MbResult::Yes;
    }
    return MbResult::Ok;
}

// The slot is copied in the initialiser list, before the body overwrites it; otherwise the
// recorder would save itself.
RecordingResponder::RecordingResponder()
    : m_previous(responderSlot())
{
    // The lambda holds this, so the recorder must stay at its address while installed. Each
    // request is recorded before the answer is chosen, and queued answers are used in the order
    // they were added.
    setMessageResponder([this](const MessageRequest& req) {
        m_shown.push_back(req);
        if (m_answers.empty())
            return defaultAnswer(req.buttons);
        MbResult next = m_answers.front();
        m_answers.erase(m_answers.begin());
        return next;
    });
}

RecordingResponder::~RecordingResponder()
{
    // Replacing the slot's content also drops the lambda that points to this object, before its
    // members are destroyed.
    setMessageResponder(std::move(m_previous));
}

std::vector<std::string> RecordingResponder::texts() const
{
    std::vector<std::string> out;
    out.reserve(m_shown.size());
    for (const MessageRequest& r : m_shown)
        out.push_back(r.text);
    return out;
}

} // namespace platform
