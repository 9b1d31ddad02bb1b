/*
 * Converts text between encodings through one iconv descriptor, held as long as its Converter
 * lives. convert() runs until the input is used up or a byte sequence stops it, and
 * decodeReplacing() resumes after each stop until nothing is left. The descriptor carries
 * conversion state between calls, so two threads must not share one Converter.
 */
#include "platform/iconv_converter.h"

#include <cerrno>
#include <stdexcept>

namespace platform::detail {

Converter::Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
{
    if (m_cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
}

Converter::~Converter()
{
    iconv_close(m_cd);
}

int Converter::convert(std::string_view& in, std::string& out)
{
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    while (!in.empty()) {
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
        // Read at once, since the append below may allocate and change errno.
        const int err = errno;
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        in.remove_prefix(in.size() - srcLeft);
        // E2BIG only means the 1024-byte buffer filled up, so the loop goes on with the rest.
        if (rc == static_cast<std::size_t>(-1) && err != E2BIG)
            return err;
    }
    return 0;
}

std::string decodeReplacing(Converter& from, std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    while (from.convert(bytes, out) != 0) {
        // A byte that starts no character here: one replacement mark, and
        // the next byte starts afresh, so a cut character costs one mark.
        if (bytes.empty())
            break;
        out.append("\xEF\xBF\xBD");
        bytes.remove_prefix(1);
    }
    return out;
}

} // namespace platform::detail
