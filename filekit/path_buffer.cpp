/*
 * Moves paths between std::string and the callers' fixed buffers, and splits off their folder
 * part.
 */
#include "filekit/path_buffer.h"

#include <cstring>

#include "filekit/filekit.h"
#include "platform/file_error.h"

namespace filekit_detail {

namespace {

std::string::size_type lastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

} // namespace

std::string callerText(const char* buffer)
{
    // The length is bounded, so a buffer without a terminator is still read only to its end.
    return std::string(buffer, ::strnlen(buffer, FILEKIT_BUFFER_SIZE));
}

void requireFits(const std::string& path)
{
    // One byte is kept for the terminator: 1023 bytes pass, 1024 raise.
    if (path.size() >= static_cast<std::size_t>(FILEKIT_BUFFER_SIZE))
        throw platform::FileError(platform::FileError::Kind::NoAccess, path,
                                  "path longer than 1023 bytes");
}

void putPath(char* buffer, const std::string& path)
{
    // The check precedes the copy, so a refused path leaves the buffer unchanged.
    requireFits(path);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
}

std::string parentOf(const std::string& path)
{
    const auto at = lastSeparator(path);
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

std::string folderPartOf(const std::string& path)
{
    const auto at = lastSeparator(path);
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

} // namespace filekit_detail
