#pragma once
// The project list written when several drawings are chosen at once: a
// text file in code page 932 with one path per line, CR LF line ends.
#include <string>
#include <vector>

namespace filekit_detail {

inline constexpr const char* kProjectListName = "qelProjFile.pj2";

// Writes the list, replacing an existing one only once the new one is
// complete. Raises platform::FileError when it cannot be written or when a
// path has a character that code page 932 cannot hold (the reader could
// not find that file again).
void writeProjectList(const std::string& listPath, const std::vector<std::string>& paths);

} // namespace filekit_detail
