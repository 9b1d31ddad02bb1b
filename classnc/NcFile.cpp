#include "classnc/NcFile.h"

#include "platform/cp932.h"
#include "platform/textfile.h"

namespace {
// Text handed to the file in one call.
constexpr std::size_t BlockSize = 1u << 16;
} // namespace

void NcFile::writeText(std::string_view utf8)
{
    // The file turns every "\n" into CR LF except one just after a CR of
    // the same call, and encodes the text. So plain ASCII joins the block,
    // except a "\n" that would then follow a CR of an earlier text; any
    // other text goes to the file as it is.
    if (!platform::cp932::isAscii(utf8)) {
        flush();
        m_file.writeText(utf8);
        return;
    }
    if (!utf8.empty() && utf8.front() == '\n' && !m_pending.empty() && m_pending.back() == '\r')
        flush();
    m_pending.append(utf8);
    if (m_pending.size() >= BlockSize)
        flush();
}

void NcFile::flush()
{
    if (m_pending.empty())
        return;
    m_file.writeText(m_pending);
    m_pending.clear();
}
