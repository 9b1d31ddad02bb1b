#include "platform/process.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace platform {

namespace {

LaunchResponder& responderSlot()
{
    static LaunchResponder responder;
    return responder;
}

bool answer(const LaunchRequest& request, bool& result)
{
    const LaunchResponder responder = responderSlot();
    if (!responder)
        return false;
    result = responder(request);
    return true;
}

// A file path, or an address with a scheme of two letters or more (so
// that a path is never taken for an address).
QUrl urlOf(const std::string& pathOrUrl)
{
    const QString text = QString::fromStdString(pathOrUrl);
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() >= 2 && !url.isLocalFile())
        return url;
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

} // namespace

bool startProgram(const std::string& exe, const std::vector<std::string>& args)
{
    bool result = false;
    if (answer({LaunchRequest::Kind::Program, exe, args}, result))
        return result;
    if (exe.empty())
        return false;
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(exe), list);
}

bool openWithShell(const std::string& pathOrUrl)
{
    if (pathOrUrl.empty())
        return false;
    const QUrl url = urlOf(pathOrUrl);
    const std::string target = url.isLocalFile() ? url.toLocalFile().toStdString() : pathOrUrl;
    bool result = false;
    if (answer({LaunchRequest::Kind::Shell, target, {}}, result))
        return result;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

bool openTextViewer(const std::string& path)
{
    if (path.empty())
        return false;
    const QFileInfo info(QString::fromStdString(path));
    const std::string absolute = info.absoluteFilePath().toStdString();
    bool result = false;
    if (answer({LaunchRequest::Kind::TextViewer, absolute, {}}, result))
        return result;
    if (!info.isFile())
        return false;
    // The desktop chooses its viewer from the file's content type, which
    // for these plain texts is the text editor.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

std::string desktopOpener()
{
    // Qt hands local files and addresses to the desktop through xdg-open.
    return "xdg-open";
}

std::string openFailureReason(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    if (path.empty() || !info.exists())
        return {};
    return "\n\n表示するプログラムを起動できませんでした\n" + desktopOpener() + " " +
           info.absoluteFilePath().toStdString();
}

void setLaunchResponder(LaunchResponder responder)
{
    responderSlot() = std::move(responder);
}

} // namespace platform
