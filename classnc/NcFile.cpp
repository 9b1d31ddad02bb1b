#include "classnc/NcFile.h"

#include "platform/textfile.h"

namespace {
// Bytes handed to the file in one call at most.
constexpr std::size_t BlockSize = 1u << 16;
} // namespace

NcFile::NcFile(platform::TextFile& file) : m_file(file), m_block(BlockSize, '\0') {}

void NcFile::writeText(std::string_view utf8)
{
    // A text with its CR before each LF takes at most twice its bytes.
    const std::size_t n = utf8.size();
    if (2 * n > m_block.size() - m_used) {
        flush();
        if (2 * n > m_block.size()) {
            m_file.writeText(utf8);
            return;
        }
    }
    // Each "\n" as the file writes it: CR LF, except after a CR of the
    // same text.
    char* const start = m_block.data() + m_used;
    char* out = start;
    unsigned char bits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = utf8[i];
        bits |= static_cast<unsigned char>(c);
        if (c == '\n' && (i == 0 || utf8[i - 1] != '\r'))
            *out++ = '\r';
        *out++ = c;
    }
    if (bits >= 0x80) {
        // Not plain ASCII: the file encodes it.
        flush();
        m_file.writeText(utf8);
        return;
    }
    m_used += static_cast<std::size_t>(out - start);
}

void NcFile::flush()
{
    if (m_used == 0)
        return;
    // Through the text writer, which keeps no blank before a line end,
    // also where a line ends only in a later block.
    m_file.writeText(std::string_view(m_block.data(), m_used));
    m_used = 0;
}
