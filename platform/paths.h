#pragma once
// Where the program's files are: the program folder, programs beside the
// running one, and names looked up without regard to letter case.
#include <string>

namespace platform {

// The folder of the running program file, ending with "/".
std::string executableFolder();

// The folder of the program's data files (class menus, default tool and
// machine files, presets), ending with "/": the executable's folder, or
// when that is not writable the user's data folder
// ("~/.local/share/Tovrin/qelcad/"), created when first asked for.
std::string programFolder();
// The same decision for a program in folder.
std::string programFolderFor(const std::string& folder);

// The full path of the program name beside the running one; empty when
// there is no such executable file.
std::string findProgramBeside(const std::string& name);

// The full path of the file name in folder, its letter case disregarded;
// the exact spelling wins over other matches. Empty when none matches.
std::string findFileNoCase(const std::string& folder, const std::string& name);

} // namespace platform
