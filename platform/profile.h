#pragma once
// The program's settings store under "Tovrin" / "qelcad": integers and
// strings by section and key, kept in an INI file. A missing or unreadable
// value gives the default the caller passes.
#include <string>

namespace platform {

class Profile {
public:
    // Redirects the INI file into the given folder (tests); an empty
    // folder returns to the user's standard configuration folder.
    static void setFolder(const std::string& folder);
    // Full path of the INI file in use.
    static std::string filePath();

    static int getInt(const std::string& section, const std::string& key, int def);
    static std::string getString(const std::string& section, const std::string& key,
                                 const std::string& def);
    static bool writeInt(const std::string& section, const std::string& key, int value);
    static bool writeString(const std::string& section, const std::string& key,
                            const std::string& value);
    // Writes everything pending to disk.
    static void flush();
};

} // namespace platform
