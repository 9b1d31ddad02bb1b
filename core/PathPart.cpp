/*
 * Splits a path with FilePathParts and copies the piece, or the joined pair, that the part code
 * selects into the caller's buffer as a terminated string.
 */
#include "core/PathPart.h"

#include <cstring>
#include <string>

#include "core/FilePathParts.h"
#include "platform/file_error.h"

void GetPathPart(const char* path, char* out, int part)
{
    FilePathParts parts;
    parts.Split(path);
    std::string text;
    switch (part) {
    case 1: text = parts.GetDrive(); break;
    case 2: text = parts.GetDirectory(); break;
    case 3: text = parts.GetFileName(); break;
    case 4: text = parts.GetExtension(); break;
    case 11: text = parts.GetDrive() + parts.GetDirectory(); break;
    case 12: text = parts.GetFileName() + parts.GetExtension(); break;
    default: break;
    }
    // The added 1 is the closing zero: with 1024 bytes, a text of 1023 still fits and one of 1024
    // raises.
    if (text.size() + 1 > FilePathParts::BufferSize)
        throw platform::FileError(platform::FileError::Kind::NoAccess, path,
                                  "path part longer than " +
                                      std::to_string(FilePathParts::BufferSize - 1) + " bytes");
    std::memcpy(out, text.c_str(), text.size() + 1);
}
