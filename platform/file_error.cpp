/*
 * Builds two separate texts for one failure: an English line for what(), put together once in the
 * constructor, and a Japanese reason looked up from the kind when a box is shown. reportFailure is
 * the general entry: it hands a FileError to reportFileError and shows other exceptions itself.
 */
#include "platform/file_error.h"

#include "platform/messagebox.h"

#include <new>
#include <utility>

namespace platform {

namespace {

std::string whatText(FileError::Kind kind, const std::string& path, const std::string& detail)
{
    std::string text;
    switch (kind) {
    case FileError::Kind::Missing: text = "file not found"; break;
    case FileError::Kind::NoAccess: text = "access denied"; break;
    case FileError::Kind::Read: text = "read error"; break;
    case FileError::Kind::Write: text = "write error"; break;
    case FileError::Kind::Format: text = "bad format"; break;
    case FileError::Kind::EndOfFile: text = "unexpected end of file"; break;
    }
    text += ": " + path;
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}

} // namespace

// The base class is built first, so whatText reads path before std::move hands it over to m_path.
FileError::FileError(Kind kind, std::string path, const std::string& detail, std::string note)
    : std::runtime_error(whatText(kind, path, detail)), m_kind(kind), m_path(std::move(path)),
      m_note(std::move(note))
{
}

FileError FileError::outOfMemory(const std::string& path)
{
    return FileError(Kind::Read, path, "out of memory", "メモリが足りません。");
}

std::string FileError::reason() const
{
    switch (m_kind) {
    case Kind::Missing: return "ファイルが見つかりません。";
    case Kind::NoAccess: return "ファイルにアクセスできません。";
    case Kind::Read: return "ファイルの読み込み中にエラーが発生しました。";
    case Kind::Write: return "ファイルの書き込み中にエラーが発生しました。";
    case Kind::Format: return "ファイルの形式が正しくありません。";
    case Kind::EndOfFile: return "ファイルの終わりを越えて読み込もうとしました。";
    }
    return {};
}

// The box shows the path, an empty line, the reason and then the note if there is one; what()
// stays out of it.
void reportFileError(const FileError& e)
{
    std::string text = e.path().empty() ? std::string("ファイル") : e.path();
    text += "\n\n" + e.reason();
    if (!e.note().empty())
        text += "\n" + e.note();
    messageBox(text, MbButtons::Ok, MbIcon::Error);
}

void reportFailure(const std::exception& e)
{
    if (const auto* file = dynamic_cast<const FileError*>(&e)) {
        reportFileError(*file);
        return;
    }
    // The what() of a bad_alloc is whatever the standard library chose, so running out of memory
    // gets its own sentence; other exceptions show their what() as it is.
    const std::string text = dynamic_cast<const std::bad_alloc*>(&e) != nullptr
                                 ? std::string("メモリが足りないため、処理を中止しました。")
                                 : std::string(e.what());
    messageBox(text, MbButtons::Ok, MbIcon::Error);
}

} // namespace platform
