/*
 * Cuts a path at its last separator and at the last point behind it, then joins the pieces into a
 * drawing name, copies them into fixed buffers or looks up the file's kind. The kind lookup goes
 * through SplitPath, and that through Split, so they share one rule for where a name begins. Every
 * copy into a buffer is preceded by a length check that throws instead of cutting.
 */
#include "core/FilePathParts.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/file_error.h"

namespace {
namespace pathparts {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string withForwardSlashes(std::string s)
{
    for (char& c : s) {
        if (c == '\\')
            c = '/';
    }
    return s;
}

} // namespace pathparts
} // namespace

void FilePathParts::Split(const std::string& path)
{
    m_Path = path;
    m_Drive.clear();

    // The counter stays one ahead of the character it tests, so the unsigned value can run down to
    // 0 without wrapping. Without a separator nameStart stays 0 and the folder is empty.
    std::size_t nameStart = 0;
    for (std::size_t i = path.size(); i > 0; --i) {
        if (pathparts::isSeparator(path[i - 1])) {
            nameStart = i;
            break;
        }
    }
    m_Directory = pathparts::withForwardSlashes(path.substr(0, nameStart));

    const std::string rest = path.substr(nameStart);
    // Searching behind the folder only keeps the point of "jobs.old/part" out of the extension.
    // "a\part.v2.nc" gives "a/", "part.v2" and ".nc".
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos) {
        m_FileName = rest;
        m_Extension.clear();
    } else {
        m_FileName = rest.substr(0, dot);
        m_Extension = rest.substr(dot);
    }
}

std::string FilePathParts::MakeNativeName() const
{
    return m_Drive + m_Directory + m_FileName + ".qe2";
}

void FilePathParts::MakeNativeName(char* dest, std::size_t destSize) const
{
    const std::string name = MakeNativeName();
    // The terminator counts too: 1023 bytes just fit a buffer of 1024.
    if (name.size() + 1 > destSize)
        throw platform::FileError(platform::FileError::Kind::NoAccess, name,
                                  "path longer than " + std::to_string(destSize - 1) + " bytes");
    std::memcpy(dest, name.c_str(), name.size() + 1);
}

void FilePathParts::DeleteFile(const std::string& path)
{
    std::error_code ec;
    // The link itself is looked at, not its target, so a link to a folder is removed while a real
    // folder stays. Without this test remove would also delete an empty folder.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
        return;
    std::filesystem::remove(path, ec);
}

std::uint64_t GetFileLength(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest value of its type, so the error code has to decide.
    return ec ? 0 : static_cast<std::uint64_t>(size);
}

namespace {
namespace filekinds {

struct KindOfExtension {
    const char* lower;
    const char* upper;
    int kind;
};
constexpr KindOfExtension FileKinds[] = {
    {".qe2", ".QE2", 1},  {".pj2", ".PJ2", 2},  {".dxf", ".DXF", 11}, {".nc", ".NC", 31},
    {".ncp", ".NCP", 32}, {".ncl", ".NCL", 33}, {".tl", ".TL", 41},   {".mc", ".MC", 51},
    {".sdl", ".SDL", 61}, {".qec", ".QEC", 111},
};

void putPart(char* buffer, const std::string& part)
{
    if (part.size() >= FilePathParts::BufferSize)
        throw platform::FileError(platform::FileError::Kind::NoAccess, part,
                                  "path part longer than 1023 bytes");
    std::memcpy(buffer, part.c_str(), part.size() + 1);
}

} // namespace filekinds
} // namespace

int GetFileKind(const std::string& path)
{
    char drive[FilePathParts::BufferSize];
    char folder[FilePathParts::BufferSize];
    char name[FilePathParts::BufferSize];
    char extension[FilePathParts::BufferSize];
    // All four parts are copied, so an overlong folder raises here too, although only the
    // extension is compared.
    SplitPath(path, drive, folder, name, extension);
    for (const auto& k : filekinds::FileKinds) {
        if (std::strcmp(extension, k.lower) == 0 || std::strcmp(extension, k.upper) == 0)
            return k.kind;
    }
    return 0;
}

int SplitPath(const std::string& path, char* drive, char* folder, char* name, char* extension)
{
    FilePathParts parts;
    parts.Split(path);
    // The buffers are filled one after another; when a later part does not fit, the earlier ones
    // are already written.
    filekinds::putPart(drive, parts.GetDrive());
    filekinds::putPart(folder, parts.GetDirectory());
    filekinds::putPart(name, parts.GetFileName());
    filekinds::putPart(extension, parts.GetExtension());
    return 0;
}
