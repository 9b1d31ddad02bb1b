#include "platform/fileopen.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/file_error.h"

namespace platform::fileopen {

namespace {

// Why a file could not be opened: the file (or for a new file its
// folder) is missing, or is there but may not be used, or something else.
FileError::Kind openFailure(const QString& path, Access access)
{
    const QFileInfo info(path);
    if (access == Access::Read) {
        if (!info.exists())
            return FileError::Kind::Missing;
        if (!info.isReadable() || info.isDir())
            return FileError::Kind::NoAccess;
        return FileError::Kind::Read;
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return FileError::Kind::Missing;
    if (info.isDir() || (info.exists() && !info.isWritable()) || !folder.isWritable())
        return FileError::Kind::NoAccess;
    return FileError::Kind::Write;
}

} // namespace

std::unique_ptr<QFileDevice> open(const std::string& path, Access access)
{
    const QString qpath = QString::fromStdString(path);
    std::unique_ptr<QFileDevice> file;
    QIODevice::OpenMode mode;
    switch (access) {
    case Access::Read:
        file = std::make_unique<QFile>(qpath);
        mode = QIODevice::ReadOnly;
        break;
    case Access::Write:
        file = std::make_unique<QFile>(qpath);
        mode = QIODevice::WriteOnly | QIODevice::Truncate;
        break;
    case Access::Append:
        file = std::make_unique<QFile>(qpath);
        mode = QIODevice::WriteOnly | QIODevice::Append;
        break;
    case Access::Replace: {
        auto save = std::make_unique<QSaveFile>(qpath);
        // Where no file may be created beside the target, fail rather than
        // fall back to writing the target in place.
        save->setDirectWriteFallback(false);
        file = std::move(save);
        mode = QIODevice::WriteOnly;
        break;
    }
    }
    if (path.empty() || QFileInfo(qpath).isDir() || !file->open(mode)) {
        const FileError::Kind kind = path.empty() ? FileError::Kind::Missing : openFailure(qpath, access);
        throw FileError(kind, path, file->errorString().toStdString());
    }
    return file;
}

void finish(QFileDevice& file, const std::string& path, Access access)
{
    if (access == Access::Replace) {
        auto& save = static_cast<QSaveFile&>(file);
        // commit() writes out what is still buffered without checking it:
        // on a full disk it renames a cut file over the target and answers
        // true. So the buffer goes out first, and any failure of it or of
        // an earlier write drops the new file and keeps the target.
        const bool flushed = save.flush();
        if (!flushed || save.error() != QFileDevice::NoError) {
            const std::string detail = save.errorString().toStdString();
            save.cancelWriting();
            throw FileError(FileError::Kind::Write, path, detail);
        }
        if (!save.commit())
            throw FileError(FileError::Kind::Write, path, save.errorString().toStdString());
        return;
    }
    if (access == Access::Read) {
        file.close();
        return;
    }
    const bool flushed = file.flush();
    const QFileDevice::FileError err = file.error();
    file.close();
    if (!flushed || err != QFileDevice::NoError)
        throw FileError(FileError::Kind::Write, path, file.errorString().toStdString());
}

void abandon(QFileDevice& file, Access access) noexcept
{
    // A replacement file is never closed: its destructor removes the
    // written file unless it was committed.
    if (access == Access::Replace)
        static_cast<QSaveFile&>(file).cancelWriting();
    else
        file.close();
}

} // namespace platform::fileopen
