#pragma once
// Building archive files byte by byte, as the layouts give them, so the
// readers and writers are checked against the layout and not against each
// other.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "figure_record/figure_record.h"
#include "platform/cp932.h"

namespace filebytes {

struct Bytes {
    std::string b;

    Bytes& raw(const std::string& s)
    {
        b += s;
        return *this;
    }
    template <class T>
    Bytes& little(T v)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            b.push_back(static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& i32(std::int32_t v) { return little(static_cast<std::uint32_t>(v)); }
    Bytes& u32(std::uint32_t v) { return little(v); }
    Bytes& u16(std::uint16_t v) { return little(v); }
    Bytes& u8(std::uint8_t v) { return little(v); }
    Bytes& f64(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return little(bits);
    }
    // The archive string: one length byte below 255, else 0xFF and a
    // 16-bit length below 0xFFFE, else 0xFF 0xFFFF and a 32-bit length;
    // then the code page 932 bytes.
    Bytes& str(const std::string& utf8)
    {
        const std::string cp = platform::cp932::encode(utf8);
        if (cp.size() < 255) {
            u8(static_cast<std::uint8_t>(cp.size()));
        } else if (cp.size() < 0xFFFE) {
            u8(0xFF);
            u16(static_cast<std::uint16_t>(cp.size()));
        } else {
            u8(0xFF);
            u16(0xFFFF);
            u32(static_cast<std::uint32_t>(cp.size()));
        }
        return raw(cp);
    }
    // One figure record: kind, nine doubles, layer, line type, colour,
    // width, the three flag words unless withFlags is false, and the text.
    Bytes& record(const ZUKEI& z, bool withFlags = true)
    {
        i32(z.type);
        for (double v : {z.sx, z.sy, z.sz, z.ex, z.ey, z.ez, z.r, z.sa, z.ea})
            f64(v);
        i32(z.layer);
        i32(z.ltype);
        u32(z.color);
        i32(z.lwidth);
        if (withFlags) {
            u32(z.flag1);
            u32(z.flag2);
            u32(z.flag3);
        }
        return str(z.str);
    }
};

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void spit(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace filebytes
