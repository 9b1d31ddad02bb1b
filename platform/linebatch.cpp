#include "platform/linebatch.h"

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

std::vector<int> LineBatch::Chunk::busyBands() const
{
    std::vector<int> busy;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (!bands[b].empty())
            busy.push_back(static_cast<int>(b));
    }
    return busy;
}

void LineBatch::Chunk::writeBand(int band) const
{
    // A line drawn on the band's rows alone, moved up by the band's top,
    // gives the pixels of the whole line that lie in the band: the line
    // does not depend on where it starts, and its clipping is exact.
    const int top = band * BandRows;
    const Surface rows{surface.row(top), surface.stride, surface.width,
                       std::min(BandRows, surface.height - top)};
    for (std::uint32_t i : bands[static_cast<std::size_t>(band)]) {
        const Line& l = lines[i];
        writeThinLine(rows, l.x0, l.y0 - top, l.x1, l.y1 - top, dashPattern(l.style), l.phase,
                      l.rgb, static_cast<RasterMode>(l.mode));
    }
}

void LineBatch::Chunk::clear()
{
    lines.clear();
    for (std::vector<std::uint32_t>& band : bands)
        band.clear();
}

LineBatch::LineBatch()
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

void LineBatch::hold(const Surface& s, long x0, long y0, long x1, long y1, int style, long phase,
                     std::uint32_t rgb, RasterMode mode)
{
    if (m_current->surface.bits != s.bits)
        changeSurface(s);
    // The pattern repeats, so the phase is kept within its period; any
    // style but the four dashed ones draws solid.
    const int dashed = style >= 1 && style < DashStyles ? style : 0;
    const long period = m_periods[static_cast<std::size_t>(dashed)];
    const Line line{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                    static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1), rgb,
                    static_cast<std::uint8_t>(dashed),
                    static_cast<std::uint8_t>(period == 0 ? 0 : phase % period),
                    static_cast<std::uint8_t>(mode)};
    const int first = static_cast<int>(std::max(std::min(y0, y1), 0L) / BandRows);
    const int last = static_cast<int>(std::min(std::max(y0, y1), static_cast<long>(s.height) - 1) / BandRows);
    Chunk& chunk = *m_current;
    const auto index = static_cast<std::uint32_t>(chunk.lines.size());
    chunk.lines.push_back(line);
    for (int b = first; b <= last; ++b)
        chunk.bands[static_cast<std::size_t>(b)].push_back(index);
    if (chunk.lines.size() == ChunkLines)
        startWriting();
}

void LineBatch::changeSurface(const Surface& s)
{
    flush();
    for (Chunk& chunk : m_chunks) {
        chunk.surface = s;
        chunk.bands.resize(static_cast<std::size_t>((s.height + BandRows - 1) / BandRows));
    }
}

std::uint64_t LineBatch::write(Chunk& chunk)
{
    if (chunk.lines.size() <= SmallBatch) {
        for (const Line& l : chunk.lines)
            writeThinLine(chunk.surface, l.x0, l.y0, l.x1, l.y1, dashPattern(l.style), l.phase,
                          l.rgb, static_cast<RasterMode>(l.mode));
        return 0;
    }
    const std::vector<int> busy = chunk.busyBands();
    return Workers::shared().start(static_cast<int>(busy.size()),
                                   [&chunk, busy](int i) { chunk.writeBand(busy[static_cast<std::size_t>(i)]); });
}

void LineBatch::startWriting()
{
    // Written by the workers while the other chunk fills.
    waitWritten();
    Chunk* chunk = m_current;
    m_job = write(*chunk);
    m_current = chunk == &m_chunks[0] ? &m_chunks[1] : &m_chunks[0];
    m_current->clear();
}

void LineBatch::flush()
{
    waitWritten();
    Chunk& chunk = *m_current;
    if (chunk.lines.empty())
        return;
    if (const std::uint64_t job = write(chunk))
        Workers::shared().wait(job);
    chunk.clear();
}

void LineBatch::waitWritten()
{
    if (m_job == 0)
        return;
    Workers::shared().wait(m_job);
    m_job = 0;
}

} // namespace platform::raster
