#include "platform/linebatch.h"

#include <algorithm>
#include <cstdlib>

#include "platform/workers.h"

namespace platform::raster {

namespace {

// Lines per chunk: about 650 KB of them, written while the next chunk
// fills, so the batch stays small however long the redraw.
constexpr std::size_t ChunkLines = 16384;
// A chunk this small (a flush before a text, say) is written by the
// caller: waking the workers would cost more than it saves.
constexpr std::size_t SmallChunk = 2048;

template <RasterMode Mode>
void writeLine(const Surface& s, long x0, long y0, long x1, long y1,
               const std::vector<int>& pattern, long phase, std::uint32_t rgb)
{
    thinLine(x0, y0, x1, y1, s.width, s.height, pattern, phase,
             [&s, rgb](long x, long y) { plot(s.row(static_cast<int>(y))[x], rgb, Mode); });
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

int LineBatch::Chunk::bands() const
{
    return (surface.height + BandRows - 1) / BandRows;
}

void LineBatch::Chunk::index()
{
    const int n = bands();
    bandStart.assign(static_cast<std::size_t>(n) + 1, 0);
    for (const Line& l : lines) {
        for (int b = l.firstBand; b <= l.lastBand; ++b)
            ++bandStart[static_cast<std::size_t>(b) + 1];
    }
    for (int b = 0; b < n; ++b)
        bandStart[static_cast<std::size_t>(b) + 1] += bandStart[static_cast<std::size_t>(b)];
    order.resize(bandStart.back());
    cursor.assign(bandStart.begin(), bandStart.end() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (int b = lines[i].firstBand; b <= lines[i].lastBand; ++b)
            order[cursor[static_cast<std::size_t>(b)]++] = static_cast<std::uint32_t>(i);
    }
}

void LineBatch::Chunk::writeBand(int band) const
{
    // A line drawn on the band's rows alone, moved up by the band's top,
    // gives the pixels of the whole line that lie in the band: the line
    // does not depend on where it starts, and its clipping is exact.
    const int top = band * BandRows;
    const Surface rows{surface.row(top), surface.stride, surface.width,
                       std::min(BandRows, surface.height - top)};
    for (std::uint32_t k = bandStart[static_cast<std::size_t>(band)];
         k < bandStart[static_cast<std::size_t>(band) + 1]; ++k) {
        const Line& l = lines[order[k]];
        writeThinLine(rows, l.x0, l.y0 - top, l.x1, l.y1 - top, *l.pattern, l.phase, l.rgb,
                      l.mode);
    }
}

void LineBatch::Chunk::writeAll() const
{
    for (int b = 0; b < bands(); ++b)
        writeBand(b);
}

LineBatch::LineBatch() = default;

LineBatch::~LineBatch()
{
    waitWritten();
}

void LineBatch::add(const Surface& s, long x0, long y0, long x1, long y1,
                    const std::vector<int>& pattern, long phase, std::uint32_t rgb,
                    RasterMode mode)
{
    // Every pixel of the line lies in the box of its ends.
    if (std::max(x0, x1) < 0 || std::min(x0, x1) >= s.width || std::max(y0, y1) < 0 ||
        std::min(y0, y1) >= s.height || (x0 == x1 && y0 == y1))
        return;
    if (!m_current->lines.empty() && m_current->surface.bits != s.bits)
        flush();
    if (m_current->lines.empty())
        m_current->surface = s;
    const long top = std::max(std::min(y0, y1), 0L);
    const long bottom = std::min(std::max(y0, y1), static_cast<long>(s.height) - 1);
    m_current->lines.push_back({&pattern, phase, static_cast<std::int32_t>(x0),
                                static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1),
                                static_cast<std::int32_t>(y1), rgb,
                                static_cast<std::uint16_t>(top / BandRows),
                                static_cast<std::uint16_t>(bottom / BandRows), mode});
    if (m_current->lines.size() == ChunkLines) {
        // Written by the workers while the other chunk fills.
        waitWritten();
        m_current->index();
        Chunk* chunk = m_current;
        m_job = Workers::shared().start(chunk->bands(), [chunk](int band) { chunk->writeBand(band); });
        m_writing = chunk;
        m_current = chunk == &m_chunks[0] ? &m_chunks[1] : &m_chunks[0];
        m_current->lines.clear();
    }
}

void LineBatch::flush()
{
    waitWritten();
    Chunk& chunk = *m_current;
    if (chunk.lines.empty())
        return;
    chunk.index();
    if (chunk.lines.size() <= SmallChunk) {
        chunk.writeAll();
    } else {
        Workers& workers = Workers::shared();
        workers.wait(workers.start(chunk.bands(), [&chunk](int band) { chunk.writeBand(band); }));
    }
    chunk.lines.clear();
}

void LineBatch::waitWritten()
{
    if (m_writing == nullptr)
        return;
    Workers::shared().wait(m_job);
    m_writing = nullptr;
}

} // namespace platform::raster
