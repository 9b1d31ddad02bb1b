/*
 * Builds paths with Qt and hands them out as std::string, folders ending in a slash so that a file
 * name can be appended directly. The running program's folder is the starting point for both the
 * data folder and the search for neighbouring programs. The two lookups give an empty string when
 * nothing fits.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace platform {

namespace {

std::string withSlash(QString folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder.toStdString();
}

} // namespace

std::string executableFolder()
{
    return withSlash(QCoreApplication::applicationDirPath());
}

std::string programFolderFor(const std::string& folder)
{
    const QFileInfo info(QString::fromStdString(folder));
    // A folder that does not exist fails isDir and takes the fallback too.
    if (info.isDir() && info.isWritable())
        return withSlash(info.absoluteFilePath());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Tovrin/qelcad");
    QDir().mkpath(data);
    return withSlash(data);
}

std::string programFolder()
{
    return programFolderFor(executableFolder());
}

std::string findProgramBeside(const std::string& name)
{
    // A slash, as in "../x", could lead out of the program's folder.
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    const QFileInfo info(QString::fromStdString(executableFolder() + name));
    if (info.isFile() && info.isExecutable())
        return info.absoluteFilePath().toStdString();
    return {};
}

std::string findFileNoCase(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return {};
    // Left empty, the folder would become "/" in withSlash, naming the root.
    const QString qfolder = QString::fromStdString(folder.empty() ? std::string(".") : folder);
    const QString qname = QString::fromStdString(name);
    const QDir dir(qfolder);
    const auto joined = [&](const QString& entry) {
        return withSlash(qfolder) + entry.toStdString();
    };
    if (QFileInfo(dir.filePath(qname)).isFile())
        return joined(qname);
    QStringList matches;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(qname, Qt::CaseInsensitive) == 0)
            matches << entry;
    }
    if (matches.isEmpty())
        return {};
    // Code unit order makes the choice repeatable: for "tool.ini", "TOOL.INI" comes before
    // "Tool.ini".
    std::sort(matches.begin(), matches.end());
    return joined(matches.front());
}

} // namespace platform
