#pragma once
// Thin lines held back while a DrawContext draws a batch (a full redraw)
// and then written band by band of rows, on a few worker threads while
// the drawing thread goes on: each band stays in its core's cache while
// its lines are written, where lines written as they come scatter their
// pixels over the whole surface. Each band gets its lines in the order
// they came, so every pixel sees the same writes as without the batch.
// Private to the DrawContext sources.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/raster.h"

namespace platform::raster {

// The line as thinLine draws it, each pixel written with rgb in mode.
void writeThinLine(const Surface& s, long x0, long y0, long x1, long y1,
                   const std::vector<int>& pattern, long phase, std::uint32_t rgb,
                   RasterMode mode);

class LineBatch {
public:
    LineBatch();
    ~LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    // The line as writeThinLine draws it on s with dashPattern(style) from
    // phase (>= 0); its ends lie within the range of int.
    void add(const Surface& s, long x0, long y0, long x1, long y1, int style, long phase,
             std::uint32_t rgb, RasterMode mode)
    {
        // Every pixel of the line lies in the box of its ends, the end
        // pixel left out.
        if (std::max(x0, x1) >= 0 && std::min(x0, x1) < s.width && std::max(y0, y1) >= 0 &&
            std::min(y0, y1) < s.height && (x0 != x1 || y0 != y1))
            hold(s, x0, y0, x1, y1, style, phase, rgb, mode);
    }
    // Writes every line held back; they are all on the surface when it
    // returns.
    void flush();

    // Rows per band: a band of a 1600 pixel wide surface fills 400 KB.
    static constexpr int BandRows = 64;
    // Lines held before they are written: 400 KB of them, written while
    // as many again come, so the batch stays small however long the
    // redraw.
    static constexpr std::size_t ChunkLines = 16384;

    // 24 bytes: the fewer bytes a line takes, the fewer cache lines the
    // drawing thread and the workers hand between them.
    struct Line {
        std::int32_t x0, y0, x1, y1;
        std::uint32_t rgb;
        std::uint8_t style;  // of dashPattern, 0 for solid
        std::uint8_t phase;  // within the pattern's period
        std::uint8_t mode;   // a RasterMode
    };

    // The lines of one surface in the order they came, and for each band
    // the lines that cross it, in that order too.
    struct Chunk {
        Surface surface;
        std::vector<Line> lines;
        std::vector<std::vector<std::uint32_t>> bands;
        // The bands that have lines, for the workers.
        std::vector<int> busyBands() const;
        void writeBand(int band) const;
        void clear();
    };

private:
    void hold(const Surface& s, long x0, long y0, long x1, long y1, int style, long phase,
              std::uint32_t rgb, RasterMode mode);
    void changeSurface(const Surface& s);
    void startWriting();
    void waitWritten();
    // Writes the chunk's bands, in parallel when it has enough lines to
    // pay for waking the workers; returns the job to wait for, 0 for none.
    static std::uint64_t write(Chunk& chunk);

    // Solid and the four dashed styles, with the period of each pattern
    // (0 for solid), summed once rather than for every line.
    static constexpr int DashStyles = 5;
    std::array<long, DashStyles> m_periods{};

    Chunk m_chunks[2];
    Chunk* m_current = &m_chunks[0];
    // The job writing the other chunk while this one fills, 0 for none.
    std::uint64_t m_job = 0;
};

} // namespace platform::raster
