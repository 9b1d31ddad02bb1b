#include "classnc/SubProgramSplitter.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "core/FilePathParts.h"
#include "core/PathPart.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {
namespace splitter {

const char* const OpenMarker = "===SUB OPEN:";
const char* const CloseMarker = "===SUB CLOSE:";
const char* const NamePlaceholder = "<SBFN>";
// Characters of a marker's name that are taken.
constexpr std::size_t NameLimit = 125;
constexpr int EndWordBit = 4;
constexpr int OneFileBit = 5;

const char* const ListFull =
    "サブプログラムの数が多すぎます（98まで）\n\n分割を中止し、分割したファイルは削除しました";
const char* const RefusedHead = "サブプログラムのファイルに書き込めません\n\n";
const char* const LinkRefused = "\n\nシンボリックリンクには書き込みません。分割を中止しました";
const char* const ForeignRefused = "\n\n分割で作成したファイルではないため上書きしません。分割を中止しました";
const char* const RepeatedRefused = "\n\n同じ名前のサブプログラムが２つあります。分割を中止しました";
const char* const OwnFileRefused = "\n\n分割で作成する別のファイルと同じ名前です。分割を中止しました";

void replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// A name inside an NC comment: its parentheses would end the comment.
std::string commentText(std::string s)
{
    for (char& c : s) {
        if (c == '(')
            c = '[';
        else if (c == ')')
            c = ']';
    }
    return s;
}

// A file name as names are compared: without regard to letter case.
std::string nameKey(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

bool sameName(const std::string& a, const std::string& b) { return nameKey(a) == nameKey(b); }

// Whether the file system writes the name decoded from bytes as it
// stands: a path separator would put the file elsewhere, a NUL would end
// the name early (another file of the split), other control characters
// make names nobody can type, and bytes that do not decode would become
// another name.
bool writtenAsItStands(const std::string& name, const std::string& bytes)
{
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
        // C1 controls, U+0080 to U+009F.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0)
            return false;
    }
    return platform::cp932::encode(name) == bytes;
}

void writeLine(platform::TextFile& file, const std::string& bytes)
{
    file.writeRaw(bytes + "\r\n");
}

// The title line a sub program begins with, after a blank line.
std::string titleLine(const std::string& title)
{
    return "(" + commentText(title) + ")";
}

bool isLink(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

// Whether path is a sub program this split wrote earlier (a blank line,
// then its title), which it may replace.
bool isOwnSubProgram(const std::string& path, const std::string& title)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    std::string first, second;
    return file.readRawLine(first) && first.empty() && file.readRawLine(second) &&
           second == platform::cp932::encode(titleLine(title));
}

// Why the split must not write path, empty when it may: a link may lead
// anywhere outside the folder, and an existing file a marker names that is
// not one of the split's own sub programs (a drawing, a log) is the user's.
std::string refusal(const std::string& path, const std::string* subTitle)
{
    if (isLink(path))
        return RefusedHead + path + LinkRefused;
    std::error_code error;
    if (subTitle != nullptr && std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
        !isOwnSubProgram(path, *subTitle))
        return RefusedHead + path + ForeignRefused;
    return {};
}

} // namespace splitter
} // namespace

using namespace splitter;

SubProgramSplitter::SubProgramSplitter(int options, std::string callWord, std::string returnWord)
    : m_CallWord(std::move(callWord)), m_ReturnWord(std::move(returnWord)), m_Options(options),
      m_OneFile(gs_BitChkNo(options, OneFileBit) ? 1 : 0)
{
}

void SubProgramSplitter::SetMainName(const std::string& path)
{
    m_FileNames[0] = path;
    m_FileCount = 0;
}

bool SubProgramSplitter::AddFileName(const std::string& path)
{
    if (m_FileCount + 1 >= FileListSize)
        return false;
    ++m_FileCount;
    m_FileNames[static_cast<std::size_t>(m_FileCount)] = path;
    m_TemporaryNames[static_cast<std::size_t>(m_FileCount)] = TemporaryName(path);
    return true;
}

void SubProgramSplitter::MakeShortName(const std::string& path, std::string& out) const
{
    char part[FilePathParts::BufferSize];
    GetPathPart(path.c_str(), part, 12);
    out = part;
}

std::string SubProgramSplitter::CallLine(const std::string& shortName) const
{
    std::string line = m_CallWord;
    if (line.find(NamePlaceholder) == std::string::npos && line.find("%s") == std::string::npos)
        return line + shortName;
    replaceAll(line, NamePlaceholder, shortName);
    replaceAll(line, "%s", shortName);
    return line;
}

std::string SubProgramSplitter::OpenedName(const std::string& line, const std::string& ncShort) const
{
    if (line.rfind(OpenMarker, 0) != 0)
        return {};
    const std::string bytes = line.substr(std::string(OpenMarker).size(), NameLimit);
    const std::string name = platform::cp932::decode(bytes);
    if (name.empty() || name == "." || name == ".." || !writtenAsItStands(name, bytes))
        return {};
    if (sameName(name, ncShort))
        return {};
    return name;
}

bool SubProgramSplitter::SplitMainSubPrograms(const std::string& ncPath)
{
    FilePathParts parts;
    parts.Split(ncPath);
    const std::string folder = parts.GetDrive() + parts.GetDirectory();
    const std::string mainPath = folder + parts.GetFileName() + "-00MAIN" + parts.GetExtension();
    std::string ncShort, mainShort;
    MakeShortName(ncPath, ncShort);
    MakeShortName(mainPath, mainShort);

    if (!MayWriteAll(ncPath, folder, mainPath, ncShort, mainShort))
        return false;

    // Whatever ends the split before its files are in place, a full list
    // or a file error, takes the temporaries with it.
    struct Temporaries {
        SubProgramSplitter& splitter;
        ~Temporaries() { splitter.RemoveTemporaries(); }
    } temporaries{*this};

    platform::TextFile source(ncPath, platform::TextFile::Mode::Read);
    SetMainName(mainPath);
    AddFileName(mainPath);
    platform::TextFile main(m_TemporaryNames[1], platform::TextFile::Mode::Write);
    m_CallList.clear();

    std::string line;
    while (source.readRawLine(line)) {
        const std::string name = OpenedName(line, ncShort);
        if (!name.empty()) {
            if (m_FileCount + 1 >= FileListSize) {
                // An unfinished split is no program: its temporaries go,
                // the marked program and the files of the folder stay.
                platform::messageBox(ListFull, platform::MbButtons::Ok, platform::MbIcon::Warning);
                return false;
            }
            std::string shortName;
            MakeShortName(name, shortName);
            line = platform::cp932::encode(CallLine(shortName));
            WriteSubProgram(source, folder + name, name);
            m_CallList += "( CALL SUB NAME LIST --> " + commentText(name) + " )\n";
        }
        writeLine(main, line);
    }
    main.writeText("\n\n");
    main.writeText(m_CallList);
    main.close();
    source.close();

    if (m_OneFile) {
        MakeCombinedProgram();
        // The separate programs are not kept: neither their temporaries
        // nor the files of an earlier split of the same names.
        for (int i = 0; i <= m_FileCount; ++i)
            FilePathParts::DeleteFile(m_FileNames[static_cast<std::size_t>(i)]);
        return true;
    }
    PutInPlace();
    return true;
}

std::string SubProgramSplitter::TemporaryName(const std::string& path) const
{
    const std::filesystem::path target(path);
    for (unsigned n = 0;; ++n) {
        const std::string name = "." + target.filename().string() + "." + std::to_string(n) + ".split";
        std::error_code error;
        if (m_OwnNames.count(nameKey(name)) == 0 &&
            !std::filesystem::exists(std::filesystem::symlink_status(target.parent_path() / name, error)))
            return (target.parent_path() / name).string();
    }
}

void SubProgramSplitter::PutInPlace()
{
    for (int i = 1; i <= m_FileCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        std::error_code error;
        std::filesystem::rename(m_TemporaryNames[at], m_FileNames[at], error);
        if (error)
            throw platform::FileError(platform::FileError::Kind::Write, m_FileNames[at], error.message());
        m_TemporaryNames[at].clear();
    }
}

void SubProgramSplitter::RemoveTemporaries() noexcept
{
    for (int i = 1; i <= m_FileCount; ++i) {
        std::string& temporary = m_TemporaryNames[static_cast<std::size_t>(i)];
        if (!temporary.empty()) {
            std::error_code error;
            std::filesystem::remove(temporary, error);
            temporary.clear();
        }
    }
}

bool SubProgramSplitter::MayWriteAll(const std::string& ncPath, const std::string& folder,
                                     const std::string& mainPath, const std::string& ncShort,
                                     const std::string& mainShort)
{
    std::string why = refusal(mainPath, nullptr);
    if (why.empty() && m_OneFile)
        why = refusal(mainPath + "-ALL", nullptr);
    // The files the split writes besides the sub programs, and the sub
    // programs named so far: a marker naming one of them would have a
    // program overwrite another, or deleted with the separate files. By
    // name, compared without case: whether it is one of the own files.
    std::unordered_map<std::string, bool> written = {{nameKey(mainShort), true}};
    if (m_OneFile)
        written.emplace(nameKey(mainShort + "-ALL"), true);
    platform::TextFile source(ncPath, platform::TextFile::Mode::Read);
    std::string line;
    while (why.empty() && source.readRawLine(line)) {
        const std::string name = OpenedName(line, ncShort);
        if (name.empty())
            continue;
        const auto [at, isNew] = written.emplace(nameKey(name), false);
        if (!isNew)
            why = std::string(RefusedHead) + OpenMarker + name + (at->second ? OwnFileRefused : RepeatedRefused);
        else
            why = refusal(folder + name, &name);
    }
    m_OwnNames.clear();
    for (const auto& [key, own] : written)
        m_OwnNames.insert(key);
    if (why.empty())
        return true;
    platform::messageBox(why, platform::MbButtons::Ok, platform::MbIcon::Warning);
    return false;
}

void SubProgramSplitter::WriteSubProgram(platform::TextFile& source, const std::string& path,
                                         const std::string& title)
{
    AddFileName(path);
    platform::TextFile sub(m_TemporaryNames[static_cast<std::size_t>(m_FileCount)], platform::TextFile::Mode::Write);
    sub.writeText("\n" + titleLine(title) + "\n");
    std::string line;
    while (source.readRawLine(line) && line != CloseMarker)
        writeLine(sub, line);
    if (gs_BitChkNo(m_Options, EndWordBit))
        sub.writeText(m_ReturnWord + "\n");
    sub.close();
}

void SubProgramSplitter::MakeCombinedProgram()
{
    platform::TextFile out(m_FileNames[0] + "-ALL", platform::TextFile::Mode::Replace);
    for (int i = 1; i <= m_FileCount; ++i) {
        std::string shortName;
        MakeShortName(m_FileNames[static_cast<std::size_t>(i)], shortName);
        AppendProgram(out, m_TemporaryNames[static_cast<std::size_t>(i)], shortName);
    }
    out.close();
}

void SubProgramSplitter::AppendProgram(platform::TextFile& out, const std::string& path,
                                       const std::string& shortName)
{
    out.writeText(shortName + "\n");
    platform::TextFile program(path, platform::TextFile::Mode::Read);
    std::string line;
    while (program.readRawLine(line))
        writeLine(out, line);
    out.writeText("\n\n");
}
