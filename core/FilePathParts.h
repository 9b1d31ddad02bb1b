#pragma once
// Splits one file path into drive, folder, name and extension and builds
// the native drawing name of the path (same folder and name, ".qe2").
// Both "/" and "\" separate folders; folders are given back with "/".
// There are no drive letters here, so the drive is always empty. No part
// of a path is ever cut.
#include <cstddef>
#include <cstdint>
#include <string>

class FilePathParts {
public:
    // The size of the caller buffers that the path functions fill.
    static constexpr std::size_t BufferSize = 1024;

    FilePathParts() = default;

    void Split(const std::string& path);

    // Drive + folder + name + ".qe2".
    std::string MakeNativeName() const;
    // The same into a caller buffer of destSize bytes; a name that does
    // not fit with its terminator raises platform::FileError and leaves
    // the buffer untouched.
    void MakeNativeName(char* dest, std::size_t destSize = BufferSize) const;

    const std::string& GetDrive() const { return m_Drive; }
    const std::string& GetDirectory() const { return m_Directory; }
    const std::string& GetFileName() const { return m_FileName; }
    const std::string& GetExtension() const { return m_Extension; }
    const std::string& GetPath() const { return m_Path; }

    // Removes the file; reports nothing, also when it is missing.
    static void DeleteFile(const std::string& path);

private:
    std::string m_Drive;
    std::string m_Directory;  // with its leading and trailing separators
    std::string m_FileName;   // without extension
    std::string m_Extension;  // with its leading point
    std::string m_Path;       // the whole path as given
};

// Size of the file in bytes without opening it; 0 when its status cannot
// be read.
std::uint64_t GetFileLength(const std::string& path);

// The kind of a file by its extension (exact case: ".qe2" or ".QE2"):
// 1 drawing, 2 project list, 11 DXF, 31 NC to plot, 32 NC coordinates,
// 33 NC to import, 41 tool file, 51 machine template, 61 schedule,
// 111 NC system data, 0 anything else.
int GetFileKind(const std::string& path);

// Splits path into drive (always empty here), folder, name and extension,
// each into a caller buffer of 1024 bytes. A part that does not fit
// raises platform::FileError. Returns 0.
int SplitPath(const std::string& path, char* drive, char* folder, char* name, char* extension);
