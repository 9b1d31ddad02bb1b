#include "classnc/NcFile.h"

#include <cstring>

#include "platform/cp932.h"
#include "platform/textfile.h"

namespace {
// Text handed to the file in one call.
constexpr std::size_t BlockSize = 1u << 16;
} // namespace

void NcFile::writeText(std::string_view utf8)
{
    // Text that is not plain ASCII goes to the file, which encodes it.
    if (!platform::cp932::isAscii(utf8)) {
        flush();
        m_file.writeText(utf8);
        return;
    }
    // Each "\n" as the file writes it: CR LF, except after a CR of the
    // same text.
    const char* from = utf8.data();
    const char* const end = from + utf8.size();
    while (from != end) {
        const auto* found = static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
        if (found == nullptr) {
            m_pending.append(from, end);
            break;
        }
        m_pending.append(from, found);
        if (found == utf8.data() || found[-1] != '\r')
            m_pending += '\r';
        m_pending += '\n';
        from = found + 1;
    }
    if (m_pending.size() >= BlockSize)
        flush();
}

void NcFile::flush()
{
    if (m_pending.empty())
        return;
    m_file.writeRaw(m_pending);
    m_pending.clear();
}
