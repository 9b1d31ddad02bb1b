#include "platform/linebatch.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        // In long arithmetic: the ends of a line may lie anywhere in the
        // range of int, and their differences do not.
        const long x0 = l.x0, x1 = l.x1;
        const long y0 = static_cast<long>(l.y0) - top;
        const long y1 = static_cast<long>(l.y1) - top;
        if (l.style == 0 && std::labs(x1 - x0) <= 1 && std::labs(y1 - y0) <= 1 &&
            (x1 != x0 || y1 != y0)) {
            // A solid line to a neighbouring pixel (most lines of a drawing
            // seen small) is its start pixel alone.
            if (x0 >= 0 && x0 < rows.width && y0 >= 0 && y0 < rows.height)
                plot(rows.row(static_cast<int>(y0))[x0], l.rgb, static_cast<RasterMode>(l.mode));
            return;
        }
        writeThinLine(rows, x0, y0, x1, y1, *dashes[l.style], l.phase, l.rgb,
                      static_cast<RasterMode>(l.mode));
        return;
    }
    std::uint64_t bits = static_cast<std::uint32_t>(l.x1) |
                         std::uint64_t{static_cast<std::uint32_t>(l.y1)} << 32;
    // Only the rows of the block that lie on these rows, and of those only
    // the ones with pixels: a dot has two or three.
    const int y0 = l.y0 - top;
    if (y0 < 0)
        bits = y0 <= -8 ? 0 : bits >> (8 * -y0) << (8 * -y0);
    if (rows.height - y0 < 8)
        bits = rows.height <= y0 ? 0 : bits & ((std::uint64_t{1} << (8 * (rows.height - y0))) - 1);
    while (bits != 0) {
        const int row = std::countr_zero(bits) / 8;
        auto rowBits = static_cast<std::uint8_t>(bits >> (8 * row));
        bits &= ~(std::uint64_t{0xFF} << (8 * row));
        std::uint32_t* pixels = rows.row(y0 + row) + l.x0;
        for (; rowBits != 0; rowBits &= rowBits - 1)
            pixels[std::countr_zero(rowBits)] = l.rgb;
    }
}

// The lines of lines[0 .. n) whose band range first[i] .. last[i] holds
// band, as bits (bit i for line i) of each group of 16 lines from group:
// the arrays hold whole groups, bits past n are cleared.
std::uint32_t crossingBits(const std::uint8_t* first, const std::uint8_t* last, std::size_t group,
                           std::size_t n, std::uint8_t band)
{
    std::uint32_t bits = 0;
#if defined(__SSE2__)
    const __m128i b = _mm_set1_epi8(static_cast<char>(band));
    const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + group));
    const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last + group));
    // Unsigned: first <= band where the larger of the two is band, band <=
    // last where the smaller is.
    const __m128i from = _mm_cmpeq_epi8(_mm_max_epu8(f, b), b);
    const __m128i to = _mm_cmpeq_epi8(_mm_min_epu8(l, b), b);
    bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(from, to)));
#else
    for (std::size_t i = 0; i < 16; ++i)
        bits |= static_cast<std::uint32_t>(first[group + i] <= band && band <= last[group + i]) << i;
#endif
    if (n - group < 16)
        bits &= (std::uint32_t{1} << (n - group)) - 1;
    return bits;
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
    // The lines that cross the band picked out 16 at a time from their
    // band ranges alone, in their order.
    const std::size_t n = count;
    const std::uint8_t* first = firstBand.get();
    const std::uint8_t* last = lastBand.get();
    const auto b = static_cast<std::uint8_t>(band);
    const Patterns dashes = patterns();
    for (std::size_t group = 0; group < n; group += 16) {
        for (std::uint32_t set = crossingBits(first, last, group, n, b); set != 0; set &= set - 1)
            writeHeld(rows, lines[group + static_cast<std::size_t>(std::countr_zero(set))], top, dashes);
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
