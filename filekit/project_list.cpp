/*
 * Turns the chosen paths into CP932 lines and saves them as one list file. The text is built
 * completely in memory before the file is touched, so a path that cannot be converted leaves an
 * older list in place. Failures of the file itself go through cannotWrite, which chooses the error
 * kind.
 */
#include "filekit/project_list.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <iconv.h>

#include "filekit/path_buffer.h"
#include "platform/file_error.h"

namespace filekit_detail {

namespace {

using Kind = platform::FileError::Kind;

// UTF-8 to code page 932; false when a character has no CP932 form.
bool toCp932(const std::string& text, std::string& out)
{
    iconv_t cd = ::iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // Room for the converted text; the unused rest is cut off below. Five ASCII bytes get 14,
    // leave 9 and end as 5.
    out.assign(text.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = ::iconv(cd, &in, &inLeft, &dst, &outLeft);
    ::iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        return false;
    out.resize(out.size() - outLeft);
    return true;
}

[[noreturn]] void cannotWrite(const std::string& listPath, const QSaveFile& file)
{
    // A missing folder is tested first, since it would otherwise show up as a mere open error. A
    // list path without a folder part skips that test.
    const QFileInfo folder(QString::fromStdString(parentOf(listPath)));
    const Kind kind = !parentOf(listPath).empty() && !folder.exists() ? Kind::Missing
                      : file.error() == QFileDevice::OpenError       ? Kind::NoAccess
                                                                      : Kind::Write;
    throw platform::FileError(kind, listPath, file.errorString().toStdString());
}

} // namespace

void writeProjectList(const std::string& listPath, const std::vector<std::string>& paths)
{
    std::string bytes;
    for (const auto& path : paths) {
        std::string line;
        if (!toCp932(path, line))
            throw platform::FileError(Kind::Write, listPath,
                                      "no code page 932 form for the path " + path);
        bytes += line;
        bytes += "\r\n";
    }

    // QSaveFile writes to a temporary file and replaces the target only in commit(); leaving by an
    // exception before that discards the new data.
    QSaveFile file(QString::fromStdString(listPath));
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(listPath, file);
    // commit() does not check the bytes it still has to write out: they
    // are flushed and checked first, so a full disk keeps the older list.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.flush() || file.error() != QFileDevice::NoError || !file.commit())
        cannotWrite(listPath, file);
}

} // namespace filekit_detail
