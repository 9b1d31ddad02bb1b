#pragma once
// Splits a class NC program with sub-program markers into a main program,
// in which each sub program is replaced by its call line, and one file per
// sub program; on request it then combines them into one "-ALL" file and
// deletes the separate files. It only reads and writes text files, and it
// writes and deletes only files whose names it made itself: the main
// program beside the NC file and sub programs named by the markers, which
// must be plain file names in the NC file's folder; it writes through no
// link and replaces no existing file but the sub programs a split wrote.
// Every program is written to a temporary file beside its target first,
// and the temporaries take their targets' places only once the whole
// split has succeeded: a split that stops leaves the folder as it was.
#include <array>
#include <string>
#include <unordered_set>

namespace platform {
class TextFile;
}

class SubProgramSplitter {
public:
    // Entries of the list of written files: the main program twice and up
    // to 98 sub programs.
    static constexpr int FileListSize = 100;

    // options: the sub-program option word (bit 4 end word at the end of
    // each sub program, bit 5 one combined file); callWord may hold
    // "<SBFN>" where the sub program's name goes.
    SubProgramSplitter(int options, std::string callWord, std::string returnWord);

    // The whole split of the marked NC file. False when it stopped, after
    // a message, and the caller keeps the marked file: when a sub program
    // name stands twice or names another file of the split, or a file it
    // would write is a link or an existing file it did not write, or when
    // the list of files was full. File errors reach the caller. Either way
    // every file of the folder but the temporaries is as it was, and the
    // temporaries are removed.
    bool SplitMainSubPrograms(const std::string& ncPath);

    // Writes one sub program from the source's next line to its closing
    // marker (or the end of the source), into a temporary beside path.
    void WriteSubProgram(platform::TextFile& source, const std::string& path, const std::string& title);
    void SetMainName(const std::string& path);
    // False when the list is full; the name is then not kept. Otherwise
    // it is kept with the name of its temporary.
    bool AddFileName(const std::string& path);
    // The name and extension of the path.
    void MakeShortName(const std::string& path, std::string& out) const;
    const std::string& GetCallList() const { return m_CallList; }
    // The main program and the sub programs, in that order, in one file,
    // read from their temporaries.
    void MakeCombinedProgram();
    void AppendProgram(platform::TextFile& out, const std::string& path, const std::string& shortName);

    int GetFileCount() const { return m_FileCount; }
    const std::string& GetFileName(int i) const { return m_FileNames[static_cast<std::size_t>(i)]; }
    // The temporary the program of GetFileName(i) is written to.
    const std::string& GetTemporaryName(int i) const { return m_TemporaryNames[static_cast<std::size_t>(i)]; }

private:
    // The call line of a sub program: the call word with its placeholder
    // (or a literal "%s") replaced by the name, or followed by it.
    std::string CallLine(const std::string& shortName) const;
    // Whether every file the split would write may be written: no two
    // markers name the same sub program, none names another file the
    // split writes (the main program, the combined file), none is a link,
    // and every existing sub program file is one that a split wrote.
    // Otherwise a message names the first refused marker or file. Keeps
    // the names of the split's files, which no temporary may take.
    bool MayWriteAll(const std::string& ncPath, const std::string& folder, const std::string& mainPath,
                     const std::string& ncShort, const std::string& mainShort);
    // A name beside path that no file has and none of the split's files
    // will take.
    std::string TemporaryName(const std::string& path) const;
    // Puts every temporary in its target's place.
    void PutInPlace();
    // Removes the temporaries that are still there.
    void RemoveTemporaries() noexcept;
    // The sub program's name when the line opens one, else empty.
    std::string OpenedName(const std::string& line, const std::string& ncShort) const;

    std::string m_CallWord;
    std::string m_ReturnWord;
    int m_Options = 0;
    int m_OneFile = 0;
    int m_FileCount = 0;
    std::array<std::string, FileListSize> m_FileNames;
    std::array<std::string, FileListSize> m_TemporaryNames;
    // The split's own names, compared without case.
    std::unordered_set<std::string> m_OwnNames;
    std::string m_CallList;
};
