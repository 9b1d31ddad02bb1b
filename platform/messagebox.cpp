#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <utility>

namespace platform {

namespace {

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
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return defaultAnswer(req.buttons);

    QString caption = QString::fromStdString(req.caption);
    if (caption.isEmpty())
        caption = QCoreApplication::applicationName();
    QMessageBox box(qtIcon(req.icon), caption, QString::fromStdString(req.text),
                    qtButtons(req.buttons), QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(req.buttons == MbButtons::Ok || req.buttons == MbButtons::OkCancel
                             ? QMessageBox::Ok
                             : QMessageBox::Yes);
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
    MessageRequest req{text, caption, buttons, icon};
    // Copy the responder: it may replace itself while answering.
    MessageResponder responder = responderSlot();
    if (responder)
        return responder(req);
    return showQtBox(req);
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

RecordingResponder::RecordingResponder()
    : m_previous(responderSlot())
{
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
