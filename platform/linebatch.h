#pragma once
// Thin lines held back while a DrawContext draws a batch (a full redraw)
// and then written band by band: each band of rows stays in the cache
// while its lines are written, where lines written as they come scatter
// their pixels over the whole surface. Private to the DrawContext sources.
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

    // The line as writeThinLine draws it on s; its ends lie within the
    // range of int, and pattern outlives the batch (one of dashPattern's).
    // Lines held back for another surface are written first.
    void add(const Surface& s, long x0, long y0, long x1, long y1,
             const std::vector<int>& pattern, long phase, std::uint32_t rgb, RasterMode mode);
    // Writes every line held back; they are all on the surface when it
    // returns.
    void flush();

    // Rows per band: a band of a 1600 pixel wide surface fills 400 KB.
    static constexpr int BandRows = 64;

    struct Line {
        const std::vector<int>* pattern;
        long phase;
        std::int32_t x0, y0, x1, y1;
        std::uint32_t rgb;
        std::uint16_t firstBand, lastBand;
        RasterMode mode;
    };

    // The lines of one surface in the order they came, and for each band
    // the lines that cross it, in that order too.
    struct Chunk {
        Surface surface;
        std::vector<Line> lines;
        std::vector<std::uint32_t> bandStart;  // per band, into order
        std::vector<std::uint32_t> order;
        std::vector<std::uint32_t> cursor;  // used while indexing
        void index();
        void writeBand(int band) const;
        void writeAll() const;
        int bands() const;
    };

private:
    void waitWritten();

    Chunk m_chunks[2];
    Chunk* m_current = &m_chunks[0];
    // The chunk being written while the next one fills, and its job.
    Chunk* m_writing = nullptr;
    std::uint64_t m_job = 0;
};

} // namespace platform::raster
