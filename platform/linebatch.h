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
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/raster.h"

namespace platform::raster {

// The line as thinLine draws it, each pixel written with rgb in mode.
void writeThinLine(const Surface& s, long x0, long y0, long x1, long y1,
                   const std::vector<int>& pattern, long phase, std::uint32_t rgb,
                   RasterMode mode);

class LineBatch {
public:
    // A batch that keeps its lines rather than writing them, for a piece
    // of a picture drawn on another thread: they are written band by band
    // by writeKeptBand().
    explicit LineBatch(bool keepsLines = false);
    ~LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    // The line as writeThinLine draws it on s with dashPattern(style) from
    // phase (>= 0); its ends lie within the range of int.
    void add(const Surface& s, long x0, long y0, long x1, long y1, int style, long phase,
             std::uint32_t rgb, RasterMode mode)
    {
        if (!crosses(s.width, s.height, x0, y0, x1, y1))
            return;
        useSurface(s);
        put(lineOf(x0, y0, x1, y1, dashStyle(style), phase, rgb, mode), bandRange(s.height, y0, y1));
    }
    // The segments from each point to the next, each as add draws it from
    // phase 0: the pen is looked at once for the whole run.
    template <class Point>
    void addRun(const Surface& s, const Point* points, std::size_t count, int style,
                std::uint32_t rgb, RasterMode mode)
    {
        useSurface(s);
        const int width = s.width;
        const int height = s.height;
        const int dashed = dashStyle(style);
        for (std::size_t i = 1; i < count; ++i) {
            const Point a = points[i - 1];
            const Point b = points[i];
            if (crosses(width, height, a.x, a.y, b.x, b.y))
                put(lineOf(a.x, a.y, b.x, b.y, dashed, 0, rgb, mode), bandRange(height, a.y, b.y));
        }
    }
    // The segments from each point to the next with its ends rounded to
    // pixels, each as add draws it, the dash pattern running on through
    // the corners from phase 0; returns the phase at its end.
    long addChain(const Surface& s, const PointF* points, std::size_t count, int style,
                  std::uint32_t rgb, RasterMode mode)
    {
        if (count == 0)
            return 0;
        useSurface(s);
        const int width = s.width;
        const int height = s.height;
        const int dashed = dashStyle(style);
        long x0 = roundCoordinate(points[0].x);
        long y0 = roundCoordinate(points[0].y);
        long phase = 0;
        for (std::size_t i = 1; i < count; ++i) {
            const long x1 = roundCoordinate(points[i].x);
            const long y1 = roundCoordinate(points[i].y);
            if (crosses(width, height, x0, y0, x1, y1))
                put(lineOf(x0, y0, x1, y1, dashed, phase, rgb, mode), bandRange(height, y0, y1));
            phase += segmentLength(x0, y0, x1, y1);
            x0 = x1;
            y0 = y1;
        }
        return phase;
    }
    // The pixels of bits (bit 8 row + column) in the 8 x 8 block from
    // (left, top), all on the surface, written in rgb in copy mode.
    void addStamp(const Surface& s, long left, long top, std::uint64_t bits, std::uint32_t rgb)
    {
        if (bits == 0)
            return;
        useSurface(s);
        const long firstRow = top + std::countr_zero(bits) / 8;
        const long lastRow = top + (63 - std::countl_zero(bits)) / 8;
        put({static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
             static_cast<std::int32_t>(bits & 0xFFFFFFFFu), static_cast<std::int32_t>(bits >> 32),
             rgb, StampStyle, 0, static_cast<std::uint8_t>(RasterMode::Copy)},
            bandRange(s.height, firstRow, lastRow));
    }
    // Writes every line held back; they are all on the surface when it
    // returns. A batch that keeps its lines writes none.
    void flush();
    // The bands of a surface.
    static int bandCount(const Surface& s)
    {
        return std::min((s.height + BandRows - 1) / BandRows, MaxBands);
    }
    // Of a batch that keeps its lines: the lines kept that cross a band
    // written to it in their order (on any thread, each band on one);
    // clearKept() empties it for the next piece.
    void writeKeptBand(int band) const;
    void clearKept();

    // Rows per band: a band of a 1600 pixel wide surface fills 400 KB.
    static constexpr int BandRows = 64;
    // Lines held before they are written: 400 KB of them, written while
    // as many again come, so the batch stays small however long the
    // redraw.
    static constexpr std::size_t ChunkLines = 16384;
    static_assert(ChunkLines % 16 == 0, "lines are picked out for a band 16 at a time");

    // The style of a stamp: its x1 and y1 hold the low and high halves of
    // its bits.
    static constexpr std::uint8_t StampStyle = 0xFF;

    // 24 bytes: the fewer bytes a line takes, the fewer cache lines the
    // drawing thread and the workers hand between them.
    struct Line {
        std::int32_t x0, y0, x1, y1;
        std::uint32_t rgb;
        std::uint8_t style;  // of dashPattern, 0 for solid
        std::uint8_t phase;  // within the pattern's period
        std::uint8_t mode;   // a RasterMode
    };

    // At most this many bands, so that a band's number fits a byte; the
    // last band of a taller surface takes all the rows below it.
    static constexpr int MaxBands = 256;

    // The lines of one surface in the order they came, with the first and
    // last band each crosses kept apart from it (a byte each): each band's
    // writer picks out its lines from those alone, 16 at a time, so the
    // drawing thread only appends.
    struct Chunk {
        Surface surface;
        std::unique_ptr<Line[]> lines{new Line[ChunkLines]};
        std::unique_ptr<std::uint8_t[]> firstBand{new std::uint8_t[ChunkLines]()};
        std::unique_ptr<std::uint8_t[]> lastBand{new std::uint8_t[ChunkLines]()};
        std::size_t count = 0;
        int bandCount() const { return LineBatch::bandCount(surface); }
        void writeBand(int band) const;
    };

private:
    // Whether a line from (x0, y0) to (x1, y1) has a pixel on a surface of
    // width by height: every pixel lies in the box of its ends, the end
    // pixel left out.
    static bool crosses(int width, int height, long x0, long y0, long x1, long y1)
    {
        return std::max(x0, x1) >= 0 && std::min(x0, x1) < width && std::max(y0, y1) >= 0 &&
               std::min(y0, y1) < height && (x0 != x1 || y0 != y1);
    }
    // The first and the last band a line that crosses the surface touches.
    struct BandRange {
        std::uint8_t first, last;
    };
    static BandRange bandRange(int height, long y0, long y1)
    {
        const auto band = [](long row) {
            return static_cast<std::uint8_t>(std::min(static_cast<unsigned long>(row) / BandRows,
                                                      static_cast<unsigned long>(MaxBands - 1)));
        };
        return {band(std::max(std::min(y0, y1), 0L)),
                band(std::min(std::max(y0, y1), static_cast<long>(height) - 1))};
    }
    // Any style but the four dashed ones draws solid.
    static int dashStyle(int style) { return style >= 1 && style < DashStyles ? style : 0; }
    // The line of a dash style; the pattern repeats, so its phase is kept
    // within the period.
    Line lineOf(long x0, long y0, long x1, long y1, int dashed, long phase, std::uint32_t rgb,
                RasterMode mode) const
    {
        const long period = m_periods[static_cast<std::size_t>(dashed)];
        return {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1), rgb,
                static_cast<std::uint8_t>(dashed),
                static_cast<std::uint8_t>(period == 0 ? 0 : phase % period),
                static_cast<std::uint8_t>(mode)};
    }
    void useSurface(const Surface& s)
    {
        if (m_current->surface.bits != s.bits)
            changeSurface(s);
    }
    void put(const Line& line, BandRange bands)
    {
        Chunk& chunk = *m_current;
        const std::size_t n = chunk.count;
        chunk.lines[n] = line;
        chunk.firstBand[n] = bands.first;
        chunk.lastBand[n] = bands.last;
        chunk.count = n + 1;
        if (n + 1 == ChunkLines)
            startWriting();
    }
    void changeSurface(const Surface& s);
    // A full chunk goes to the workers, or is kept.
    void startWriting();
    void keepFull();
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

    // A batch that keeps its lines fills m_chunks[0] alone and keeps the
    // full ones, in order; their arrays are used again once written.
    bool m_keeps = false;
    std::vector<Chunk> m_kept;
    std::vector<Chunk> m_spare;
};

} // namespace platform::raster
