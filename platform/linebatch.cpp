#include "platform/linebatch.h"

#include <bit>
#include <cstring>

#include "platform/workers.h"

namespace platform::raster {

namespace {

// A batch this small (a flush before a text, say) is written by the
// caller line by line, as without a batch: waking the workers, or
// clipping lines to bands, would cost more than it saves.
constexpr std::size_t SmallBatch = 2048;

template <RasterMode Mode>
void writeLine(const Surface& s, long x0, long y0, long x1, long y1,
               const std::vector<int>& pattern, long phase, std::uint32_t rgb)
{
    thinLine(x0, y0, x1, y1, s.width, s.height, pattern, phase,
             [&s, rgb](long x, long y) { plot(s.row(static_cast<int>(y))[x], rgb, Mode); });
}

// The patterns of solid and the four dashed styles, looked up once for a
// chunk.
using Patterns = std::array<const std::vector<int>*, 5>;
Patterns patterns()
{
    return {&dashPattern(0), &dashPattern(1), &dashPattern(2), &dashPattern(3), &dashPattern(4)};
}

// A held line, or stamp, on rows moved up by top.
void writeHeld(const Surface& rows, const LineBatch::Line& l, int top, const Patterns& dashes)
{
    if (l.style != LineBatch::StampStyle) {
        writeThinLine(rows, l.x0, l.y0 - top, l.x1, l.y1 - top, *dashes[l.style], l.phase, l.rgb,
                      static_cast<RasterMode>(l.mode));
        return;
    }
    const std::uint64_t bits = static_cast<std::uint32_t>(l.x1) |
                               std::uint64_t{static_cast<std::uint32_t>(l.y1)} << 32;
    for (int row = 0; row < 8; ++row) {
        const int y = l.y0 - top + row;
        auto rowBits = static_cast<std::uint8_t>(bits >> (8 * row));
        if (rowBits == 0 || y < 0 || y >= rows.height)
            continue;
        std::uint32_t* pixels = rows.row(y);
        for (; rowBits != 0; rowBits &= rowBits - 1)
            pixels[l.x0 + std::countr_zero(rowBits)] = l.rgb;
    }
}

} // namespace

void writeThinLine(const Surface& s, long x0, long y0, long x1, long y1,
                   const std::vector<int>& pattern, long phase, std::uint32_t rgb,
                   RasterMode mode)
{
    switch (mode) {
    case RasterMode::Copy: writeLine<RasterMode::Copy>(s, x0, y0, x1, y1, pattern, phase, rgb); break;
    case RasterMode::Xor: writeLine<RasterMode::Xor>(s, x0, y0, x1, y1, pattern, phase, rgb); break;
    case RasterMode::NotXor: writeLine<RasterMode::NotXor>(s, x0, y0, x1, y1, pattern, phase, rgb); break;
    }
}

void LineBatch::Chunk::writeBand(int band) const
{
    // A line drawn on the band's rows alone, moved up by the band's top,
    // gives the pixels of the whole line that lie in the band: the line
    // does not depend on where it starts, and its clipping is exact.
    const int top = band * BandRows;
    const int height = band + 1 == bandCount() ? surface.height - top : BandRows;
    const Surface rows{surface.row(top), surface.stride, surface.width, height};
    // A byte per line, 1 where it crosses the band, padded with zeros to
    // whole words of 8; then the lines of the set bytes, in their order
    // (the lowest byte of a word read from memory is its first).
    static_assert(std::endian::native == std::endian::little);
    std::array<std::uint8_t, ChunkLines + 8> crossing;
    // Read into locals once: a byte store may alias any member.
    const std::size_t n = count;
    const std::uint8_t* first = firstBand.get();
    const std::uint8_t* last = lastBand.get();
    const auto b = static_cast<std::uint8_t>(band);
    for (std::size_t i = 0; i < n; ++i)
        crossing[i] = static_cast<std::uint8_t>((first[i] <= b) & (b <= last[i]));
    std::fill_n(crossing.begin() + static_cast<std::ptrdiff_t>(n), 8, std::uint8_t{0});
    const Patterns dashes = patterns();
    for (std::size_t word = 0; word < n; word += 8) {
        std::uint64_t set;
        std::memcpy(&set, &crossing[word], sizeof set);
        for (; set != 0; set &= set - 1) {
            const Line& l = lines[word + static_cast<std::size_t>(std::countr_zero(set)) / 8];
            writeHeld(rows, l, top, dashes);
        }
    }
}

LineBatch::LineBatch(bool keepsLines) : m_keeps(keepsLines)
{
    for (int style = 0; style < DashStyles; ++style) {
        for (int run : dashPattern(style))
            m_periods[static_cast<std::size_t>(style)] += run;
    }
}

LineBatch::~LineBatch()
{
    waitWritten();
}

void LineBatch::changeSurface(const Surface& s)
{
    flush();
    for (Chunk& chunk : m_chunks)
        chunk.surface = s;
}

std::uint64_t LineBatch::write(Chunk& chunk)
{
    if (chunk.count <= SmallBatch) {
        const Patterns dashes = patterns();
        for (std::size_t i = 0; i < chunk.count; ++i)
            writeHeld(chunk.surface, chunk.lines[i], 0, dashes);
        return 0;
    }
    return Workers::shared().start(chunk.bandCount(), [&chunk](int band) { chunk.writeBand(band); });
}

void LineBatch::startWriting()
{
    if (m_keeps) {
        keepFull();
        return;
    }
    // Written by the workers while the other chunk fills.
    waitWritten();
    Chunk* chunk = m_current;
    m_job = write(*chunk);
    m_current = chunk == &m_chunks[0] ? &m_chunks[1] : &m_chunks[0];
    m_current->count = 0;
}

void LineBatch::keepFull()
{
    m_kept.push_back(std::move(*m_current));
    if (m_spare.empty()) {
        *m_current = Chunk{};
    } else {
        *m_current = std::move(m_spare.back());
        m_spare.pop_back();
    }
    m_current->surface = m_kept.back().surface;
    m_current->count = 0;
}

void LineBatch::writeKeptBand(int band) const
{
    for (const Chunk& chunk : m_kept)
        chunk.writeBand(band);
    m_current->writeBand(band);
}

void LineBatch::clearKept()
{
    for (Chunk& chunk : m_kept)
        m_spare.push_back(std::move(chunk));
    m_kept.clear();
    m_current->count = 0;
}

void LineBatch::flush()
{
    if (m_keeps)
        return;
    waitWritten();
    Chunk& chunk = *m_current;
    if (chunk.count == 0)
        return;
    if (const std::uint64_t job = write(chunk))
        Workers::shared().wait(job);
    chunk.count = 0;
}

void LineBatch::waitWritten()
{
    if (m_job == 0)
        return;
    Workers::shared().wait(m_job);
    m_job = 0;
}

} // namespace platform::raster
