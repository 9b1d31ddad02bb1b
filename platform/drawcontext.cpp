#include "platform/drawcontext.h"

#include <QColorSpace>
#include <QImage>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/drawcontext_state.h"
#include "platform/workers.h"

namespace platform {

using raster::SpanSet;
using raster::Surface;

namespace {

// New pixels of the size in the format and resolution of like.
QImage pixelsLike(const QImage& like, QSize size)
{
    QImage own(size, like.format());
    own.setDotsPerMeterX(like.dotsPerMeterX());
    own.setDotsPerMeterY(like.dotsPerMeterY());
    own.setDevicePixelRatio(like.devicePixelRatio());
    own.setOffset(like.offset());
    own.setColorSpace(like.colorSpace());
    return own;
}

// Runs rows(from, to) over the rows y0 .. y1 - 1 of an area of the given
// number of pixels. A large area (the clear before a redraw, a whole
// picture copied) is split by rows over the threads that draw, unless a
// piece asks: on one thread it takes as long as drawing thousands of
// figures.
template <class Rows>
void overRows(long y0, long y1, long area, bool piece, Rows rows)
{
    constexpr long LargeArea = 1L << 18;
    constexpr long RowsPerPiece = 64;
    if (piece || area < LargeArea) {
        rows(y0, y1);
        return;
    }
    const auto pieces = static_cast<int>((y1 - y0 + RowsPerPiece - 1) / RowsPerPiece);
    Workers& workers = Workers::shared();
    workers.wait(workers.start(pieces, [&](int piece) {
        const long from = y0 + piece * RowsPerPiece;
        rows(from, std::min(y1, from + RowsPerPiece));
    }));
}

// Fills x0 .. x1 - 1 of the rows y0 .. y1 - 1.
void fillArea(const Surface& s, long x0, long y0, long x1, long y1, std::uint32_t rgb, bool piece)
{
    overRows(y0, y1, (x1 - x0) * (y1 - y0), piece, [&](long from, long to) {
        for (long y = from; y < to; ++y)
            std::fill(s.row(static_cast<int>(y)) + x0, s.row(static_cast<int>(y)) + x1, rgb);
    });
}

} // namespace

const raster::Surface& DrawContext::State::surface()
{
    assert(!piece && "a piece of a picture draws thin lines only");
    writeHeldLines();
    return resolve();
}

const raster::Surface& DrawContext::State::resolve()
{
    if (piece)
        return pixels;
    if (blank)
        fillBlankPixels();
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    if (bits != pixels.bits) {
        pixels.bits = bits;
        pixels.stride = image.bytesPerLine() / 4;
        pixels.width = image.width();
        pixels.height = image.height();
    }
    return pixels;
}

void DrawContext::State::copyPixels(const QImage& from)
{
    const Surface& s = resolve();
    const std::size_t rowBytes = static_cast<std::size_t>(s.width) * 4;
    overRows(0, s.height, static_cast<long>(s.width) * s.height, false, [&](long y0, long y1) {
        for (long y = y0; y < y1; ++y)
            std::memcpy(s.row(static_cast<int>(y)), from.constScanLine(static_cast<int>(y)),
                        rowBytes);
    });
}

void DrawContext::State::fillBlankPixels()
{
    const Blank b = std::move(*blank);
    blank.reset();
    image = pixelsLike(b.likeness, b.size);
    pixels = Surface{};  // new pixels may come where freed ones were, or none
    const Surface& s = resolve();
    fillArea(s, 0, 0, s.width, s.height, b.rgb, false);
}

bool DrawContext::State::takesPixelsLike(const State& other) const
{
    const QImage& a = metricsDevice();
    const QImage& b = other.metricsDevice();
    return size() == other.size() && a.format() == b.format() &&
           a.dotsPerMeterX() == b.dotsPerMeterX() && a.dotsPerMeterY() == b.dotsPerMeterY() &&
           a.devicePixelRatio() == b.devicePixelRatio();
}

void DrawContext::State::takePicture(const State& from)
{
    if (!from.blank) {
        if (wholeCopiesFillOwnPixels && !blank && image.isDetached() && takesPixelsLike(from) &&
            image.bytesPerLine() == from.image.bytesPerLine()) {
            // Sharing would free these pixels now, and the next drawing
            // on this picture would copy the shared ones into fresh memory.
            copyPixels(from.image);
            return;
        }
        blank.reset();
        image = from.image;
        return;
    }
    blank = from.blank;
    if (blanksWithoutPixels)
        image = QImage();
    else
        fillBlankPixels();
}

namespace {

bool isWide(const Pen& pen)
{
    return pen.width > 1;
}

long segmentLength(Point from, Point to)
{
    return raster::segmentLength(from.x, from.y, to.x, to.y);
}

// A shape's pixels written straight to the surface. In copy mode a pixel
// written twice ends as it would once, so the pieces of a shape need no
// span set to merge them first. Clipped as SpanSet::add clips.
class CopyWriter {
public:
    CopyWriter(const Surface& s, std::uint32_t rgb) : m_s(s), m_rgb(rgb) {}
    void add(int y, long x0, long x1)
    {
        if (y < 0 || y >= m_s.height)
            return;
        if (x0 > x1)
            std::swap(x0, x1);
        x0 = std::max(x0, 0L);
        x1 = std::min(x1, static_cast<long>(m_s.width) - 1);
        if (x0 <= x1)
            std::fill(m_s.row(y) + x0, m_s.row(y) + x1 + 1, m_rgb);
    }
    void addPixel(long x, long y)
    {
        if (y >= 0 && y < m_s.height)
            add(static_cast<int>(y), x, x);
    }

private:
    const Surface& m_s;
    std::uint32_t m_rgb;
};

// The pixels of a small outline within an 8 x 8 block from (left, top),
// gathered as bits (bit 8 row + column) to go into the batch as one
// stamp. Pixels off the surface are not gathered.
class StampWriter {
public:
    StampWriter(const Surface& s, long left, long top) : m_s(s), m_left(left), m_top(top) {}
    void add(int y, long x0, long x1)
    {
        if (x0 > x1)
            std::swap(x0, x1);
        for (long x = x0; x <= x1; ++x)
            addPixel(x, y);
    }
    void addPixel(long x, long y)
    {
        if (x < 0 || x >= m_s.width || y < 0 || y >= m_s.height)
            return;
        const long column = x - m_left;
        const long row = y - m_top;
        if (column >= 0 && column < 8 && row >= 0 && row < 8)
            m_bits |= std::uint64_t{1} << (row * 8 + column);
    }
    std::uint64_t bits() const { return m_bits; }

private:
    const Surface& m_s;
    long m_left, m_top;
    std::uint64_t m_bits = 0;
};

// A copy-mode thin outline held back in the batch: its segments as they
// are, its single pixels and spans as one-pixel rows.
class BatchWriter {
public:
    BatchWriter(raster::LineBatch& batch, const Surface& s, const Pen& pen, std::uint32_t rgb)
        : m_batch(batch), m_s(s), m_style(pen.style), m_rgb(rgb)
    {
    }
    // A segment of the pen from phase.
    void line(long x0, long y0, long x1, long y1, long phase)
    {
        m_batch.add(m_s, x0, y0, x1, y1, m_style, phase, m_rgb, RasterMode::Copy);
    }
    void add(int y, long x0, long x1)
    {
        if (x0 > x1)
            std::swap(x0, x1);
        m_batch.add(m_s, x0, y, x1 + 1, y, 0, 0, m_rgb, RasterMode::Copy);
    }
    void addPixel(long x, long y) { m_batch.add(m_s, x, y, x + 1, y, 0, 0, m_rgb, RasterMode::Copy); }
    // A point chain of the pen, its segments as line() adds them; returns
    // the phase at its end.
    long chain(const std::vector<raster::PointF>& pts)
    {
        return m_batch.addChain(m_s, pts.data(), pts.size(), m_style, m_rgb, RasterMode::Copy);
    }

private:
    raster::LineBatch& m_batch;
    const Surface& m_s;
    int m_style;
    std::uint32_t m_rgb;
};

// The pixels of a one-pixel segment added to out.
template <class Out>
void thinSegment(Out& out, long x0, long y0, long x1, long y1, const std::vector<int>& pattern,
                 long phase, int width, int height)
{
    raster::thinLine(x0, y0, x1, y1, width, height, pattern, phase,
                     [&](long x, long y) { out.addPixel(x, y); });
}

void thinSegment(BatchWriter& out, long x0, long y0, long x1, long y1, const std::vector<int>&,
                 long phase, int, int)
{
    out.line(x0, y0, x1, y1, phase);
}

// Draws the pen's part of a shape: draw(out) adds its pixels to out, which
// writes them to the surface once each.
template <class Draw>
void drawOutline(RasterMode mode, std::uint32_t rgb, SpanSet& spans, const Surface& s, Draw draw)
{
    if (mode == RasterMode::Copy) {
        CopyWriter out(s, rgb);
        draw(out);
        return;
    }
    spans.reset(s.width, s.height);
    draw(spans);
    spans.apply(s, rgb, mode);
}

// Adds the pixels of one segment of the selected pen to out. A one-pixel
// line leaves out its end pixel and advances the dash phase; a wide line
// is solid with round ends.
template <class Out>
void segmentSpans(const Pen& pen, double ax, double ay, double bx, double by, long& phase,
                  Out& out, int width, int height)
{
    if (isWide(pen)) {
        // Even widths sit half a pixel up and left, so that a width of 2
        // covers two rows rather than three.
        const double shift = pen.width % 2 == 0 ? 0.5 : 0.0;
        raster::capsule(ax - shift, ay - shift, bx - shift, by - shift, pen.width / 2.0, height,
                        [&](int y, long x0, long x1) { out.add(y, x0, x1); });
        return;
    }
    const long x0 = raster::roundCoordinate(ax);
    const long y0 = raster::roundCoordinate(ay);
    const long x1 = raster::roundCoordinate(bx);
    const long y1 = raster::roundCoordinate(by);
    thinSegment(out, x0, y0, x1, y1, raster::dashPattern(pen.style), phase, width, height);
    phase += raster::segmentLength(x0, y0, x1, y1);
}

// The segments of a point chain with the selected pen, each as lineTo
// draws it, the dash pattern running on through the corners; returns the
// phase at its end.
template <class Out>
long chainSegments(const Pen& pen, const std::vector<raster::PointF>& pts, Out& out, int width,
                   int height)
{
    long phase = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        segmentSpans(pen, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, phase, out, width,
                     height);
    return phase;
}

// Held back in the batch, the chain goes in as one run.
long chainSegments(const Pen&, const std::vector<raster::PointF>& pts, BatchWriter& out, int, int)
{
    return out.chain(pts);
}

// The outline of a point chain with the selected pen, with its end pixel
// where the pattern is on there if withEnd.
template <class Out>
void chainSpans(const Pen& pen, const std::vector<raster::PointF>& pts, bool withEnd, Out& out,
                int width, int height)
{
    const long phase = chainSegments(pen, pts, out, width, height);
    if (withEnd && !isWide(pen) && !pts.empty()) {
        const std::vector<int>& pattern = raster::dashPattern(pen.style);
        if (pattern.empty() || raster::dashOn(pattern, phase))
            out.addPixel(raster::roundCoordinate(pts.back().x),
                         raster::roundCoordinate(pts.back().y));
    }
}

// The chord ends of an ellipse or arc for the pen: a one-pixel pen takes
// only their pixels, which come faster.
void ellipseChords(const Pen& pen, int left, int top, int right, int bottom, Point start,
                   Point end, bool full, std::vector<raster::PointF>& out)
{
    if (isWide(pen))
        raster::ellipsePoints(left, top, right, bottom, start, end, full, out);
    else
        raster::ellipsePixelPoints(left, top, right, bottom, start, end, full, out);
}

std::vector<raster::PointF> toPointsF(const std::vector<Point>& points, bool closed)
{
    std::vector<raster::PointF> pts;
    pts.reserve(points.size() + 1);
    for (const Point& p : points)
        pts.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    if (closed && !points.empty())
        pts.push_back(pts.front());
    return pts;
}

// The small whole circles one thread has drawn: each thread that draws
// pieces of a picture keeps its own, which stays in its core's cache.
raster::SmallArcCache& smallArcCache()
{
    thread_local std::unique_ptr<raster::SmallArcCache> cache;
    if (!cache)
        cache = std::make_unique<raster::SmallArcCache>();
    return *cache;
}

bool penDraws(const Pen& pen)
{
    return pen.style != 5;
}

} // namespace

template <class Draw>
void DrawContext::State::penOutline(Draw draw)
{
    if (mode == RasterMode::Copy && batchesPen()) {
        const Surface& s = resolve();
        BatchWriter out(*lines, s, pen, penRgb);
        draw(out, s);
        return;
    }
    const Surface& s = surface();
    drawOutline(mode, penRgb, outline, s, [&](auto& out) { draw(out, s); });
}

DrawContext::DrawContext(QImage& image) : m(std::make_unique<State>(image))
{
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
}

DrawContext::DrawContext(DrawContext& target, PieceTag)
    : m(std::make_unique<State>(target.m->image))
{
    m->piece = true;
    m->lines = std::make_unique<raster::LineBatch>(true);
    m->batchDepth = 1;
}

DrawContext::~DrawContext()
{
    m->writeHeldLines();
}

QImage& DrawContext::image()
{
    m->writeHeldLines();
    if (m->blank)
        m->fillBlankPixels();
    return m->image;
}
int DrawContext::width() const { return m->size().width(); }
int DrawContext::height() const { return m->size().height(); }

void DrawContext::letBlanksGoWithoutPixels()
{
    m->blanksWithoutPixels = true;
}

void DrawContext::letWholeCopiesFillOwnPixels()
{
    m->wholeCopiesFillOwnPixels = true;
}

std::optional<COLORREF> DrawContext::colourWithoutPixels() const
{
    if (!m->blank)
        return std::nullopt;
    return raster::fromRgb(m->blank->rgb);
}

void DrawContext::makeBlank(int width, int height, COLORREF color)
{
    const QSize size(width, height);
    if (m->size() == size && !m->blank && m->image.isDetached()) {
        fillSolidRect(0, 0, width, height, color);  // the pixels it has
        return;
    }
    m->writeHeldLines();
    m->blank = State::Blank{size, raster::toRgb(color), QImage(1, 1, QImage::Format_RGB32)};
    if (m->blanksWithoutPixels)
        m->image = QImage();
    else
        m->fillBlankPixels();
}

void DrawContext::share(const DrawContext& other)
{
    if (&other == this)
        return;
    m->writeHeldLines();
    other.m->writeHeldLines();
    m->takePicture(*other.m);
}

Pen DrawContext::selectPen(const Pen& pen)
{
    Pen old = m->pen;
    m->pen = pen;
    if (m->pen.width < 1)
        m->pen.width = 1;
    m->dashes = &raster::dashPattern(m->pen.style);
    m->penRgb = raster::toRgb(m->pen.color);
    return old;
}
Pen DrawContext::pen() const { return m->pen; }

Brush DrawContext::selectBrush(const Brush& brush)
{
    Brush old = m->brush;
    m->brush = brush;
    return old;
}
Brush DrawContext::brush() const { return m->brush; }

Font DrawContext::selectFont(const Font& font)
{
    Font old = m->font;
    if (!(font == m->font)) {
        m->font = font;
        m->qfontBuilt = false;
        m->asciiCellAdvance = -1;
    }
    return old;
}
Font DrawContext::font() const { return m->font; }

RasterMode DrawContext::setRasterMode(RasterMode mode)
{
    RasterMode old = m->mode;
    m->mode = mode;
    return old;
}
RasterMode DrawContext::rasterMode() const { return m->mode; }

COLORREF DrawContext::setTextColor(COLORREF color)
{
    COLORREF old = m->textColor;
    m->textColor = color & 0xFFFFFF;
    return old;
}
COLORREF DrawContext::textColor() const { return m->textColor; }

COLORREF DrawContext::setBkColor(COLORREF color)
{
    COLORREF old = m->bkColor;
    m->bkColor = color & 0xFFFFFF;
    return old;
}

BackgroundMode DrawContext::setBkMode(BackgroundMode mode)
{
    BackgroundMode old = m->bkMode;
    m->bkMode = mode;
    return old;
}
BackgroundMode DrawContext::bkMode() const { return m->bkMode; }

void DrawContext::beginBatch()
{
    if (!m->lines)
        m->lines = std::make_unique<raster::LineBatch>();
    ++m->batchDepth;
}

void DrawContext::endBatch()
{
    if (m->batchDepth > 0 && --m->batchDepth == 0)
        m->writeHeldLines();
}

void DrawContext::drawPieces(int pieces, const std::function<void(int, DrawContext&)>& draw)
{
    drawPieces([pieces](int first, int most) { return std::clamp(pieces - first, 0, most); }, draw);
}

void DrawContext::drawPieces(const std::function<int(int first, int most)>& count,
                             const std::function<void(int, DrawContext&)>& draw)
{
    if (m->batchDepth == 0 || m->mode != RasterMode::Copy || m->piece) {
        for (int k = 0; count(k, 1) == 1; ++k)
            draw(k, *this);
        return;
    }
    // What was drawn before reaches the image first; the image is resolved
    // here, once, and not touched on the other threads.
    m->writeHeldLines();
    const Surface& s = m->resolve();
    Workers& workers = Workers::shared();
    // Two pieces for each thread that draws (the waiting one too), so that
    // the threads finish a wave closer together.
    const int perWave = 2 * (workers.threads() + 1);
    const int bands = raster::LineBatch::bandCount(s);
    // Two sets of contexts: while the pieces of one wave are drawn, the
    // lines of the wave before are written, band by band, in the order of
    // the pieces, and the pieces of the next wave are looked for.
    while (static_cast<int>(m->pieces.size()) < 2 * perWave)
        m->pieces.push_back(std::unique_ptr<DrawContext>(new DrawContext(*this, PieceTag{})));
    const auto contextOf = [&](int wave, int k) -> DrawContext& {
        return *m->pieces[static_cast<std::size_t>((wave % 2) * perWave + k)];
    };
    const auto pieceOf = [&](int wave, int k) -> State& { return *contextOf(wave, k).m; };
    int drawn = std::clamp(count(0, perWave), 0, perWave);
    int written = 0;
    for (int wave = 0; drawn > 0 || written > 0; ++wave) {
        for (int k = 0; k < drawn; ++k) {
            State& piece = pieceOf(wave, k);
            piece.pixels = s;
            piece.pen = m->pen;
            piece.dashes = m->dashes;
            piece.penRgb = m->penRgb;
            piece.moved = false;
        }
        // Only after a whole wave can there be more; the look comes first,
        // so that it ends with the pieces rather than after them.
        const int asks = drawn == perWave ? 1 : 0;
        int next = 0;
        const int jobs = asks + drawn + (written > 0 ? bands : 0);
        workers.wait(workers.start(jobs, [&](int job) {
            if (job < asks) {
                next = std::clamp(count((wave + 1) * perWave, perWave), 0, perWave);
                return;
            }
            job -= asks;
            if (job < drawn) {
                draw(wave * perWave + job, contextOf(wave, job));
                return;
            }
            for (int k = 0; k < written; ++k)
                pieceOf(wave - 1, k).lines->writeKeptBand(job - drawn);
        }));
        for (int k = 0; k < written; ++k)
            pieceOf(wave - 1, k).lines->clearKept();
        for (int k = 0; k < drawn; ++k) {
            const State& piece = pieceOf(wave, k);
            if (piece.moved) {
                m->position = piece.position;
                m->dashPhase = piece.dashPhase;
            }
        }
        written = drawn;
        drawn = next;
    }
}

Point DrawContext::moveTo(int x, int y)
{
    Point old = m->position;
    m->position = {x, y};
    m->dashPhase = 0;
    m->moved = true;
    return old;
}

bool DrawContext::lineTo(int x, int y)
{
    m->moved = true;
    // Field by field, as moveTo stores them: one wide load of both would
    // wait for the two stores to reach the cache.
    const Point from{m->position.x, m->position.y};
    m->position.x = x;
    m->position.y = y;
    if (penDraws(m->pen))
        m->dashPhase = drawSegment(m->penSurface(), from, {x, y}, m->dashPhase);
    return true;
}

void DrawContext::segments(const Point* points, std::size_t count)
{
    if (count == 0)
        return;
    // Each segment starts the dash pattern afresh; the phase goes on from
    // the last one.
    long phase = 0;
    if (penDraws(m->pen)) {
        // The pixels stay where they are while the segments are drawn.
        const Surface& s = m->penSurface();
        if (m->batchesPen()) {
            // Thin lines held back: the pen is looked up once for all of
            // them rather than segment by segment.
            m->lines->addRun(s, points, count, m->pen.style, m->penRgb, m->mode);
            if (count > 1)
                phase = segmentLength(points[count - 2], points[count - 1]);
        } else {
            for (std::size_t i = 1; i < count; ++i)
                phase = drawSegment(s, points[i - 1], points[i], 0);
        }
    }
    m->dashPhase = phase;
    m->position.x = points[count - 1].x;
    m->position.y = points[count - 1].y;
    m->moved = true;
}

long DrawContext::drawSegment(const Surface& s, Point from, Point to, long phase)
{
    const int x = to.x;
    const int y = to.y;
    if (isWide(m->pen)) {
        m->penOutline([&](auto& out, const Surface& surface) {
            segmentSpans(m->pen, from.x, from.y, x, y, phase, out, surface.width, surface.height);
        });
        return phase;
    }
    // A thin line touches each pixel once: no span set needed, and in a
    // batch it may wait, since each band gets its lines in their order.
    if (m->batchesPen())
        m->lines->add(s, from.x, from.y, x, y, m->pen.style, phase, m->penRgb, m->mode);
    else
        raster::writeThinLine(s, from.x, from.y, x, y, *m->dashes, phase, m->penRgb, m->mode);
    return phase + segmentLength(from, to);
}

Point DrawContext::currentPosition() const { return m->position; }

bool DrawContext::arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye)
{
    if (!penDraws(m->pen))
        return true;
    // A thin arc within 8 x 8 pixels (the dot of a chain point, a circle
    // drawn small) joins a batch as one stamp of the very pixels its
    // chords give, rather than as a handful of lines of a pixel or two.
    // Its ends round into the box, and its chords stay between them.
    const int boxLeft = std::min(left, right);
    const int boxTop = std::min(top, bottom);
    if (m->mode == RasterMode::Copy && m->batchesPen() && !isWide(m->pen) &&
        std::int64_t{std::max(left, right)} - boxLeft <= 8 && std::int64_t{std::max(top, bottom)} - boxTop <= 8) {
        const Surface& s = m->resolve();
        std::uint64_t bits;
        if (m->dashes->empty()) {
            bits = raster::smallArcPixels(left, top, right, bottom, {xs, ys}, {xe, ye}, s.width,
                                          s.height, &smallArcCache());
        } else {
            ellipseChords(m->pen, left, top, right, bottom, {xs, ys}, {xe, ye}, false, m->points);
            StampWriter out(s, boxLeft, boxTop);
            chainSpans(m->pen, m->points, true, out, s.width, s.height);
            bits = out.bits();
        }
        m->lines->addStamp(s, boxLeft, boxTop, bits, m->penRgb);
        return true;
    }
    ellipseChords(m->pen, left, top, right, bottom, {xs, ys}, {xe, ye}, false, m->points);
    m->penOutline([&](auto& out, const Surface& s) { chainSpans(m->pen, m->points, true, out, s.width, s.height); });
    return true;
}

bool DrawContext::ellipse(int left, int top, int right, int bottom)
{
    const Surface& s = m->surface();
    m->outline.reset(s.width, s.height);
    m->fill.reset(s.width, s.height);
    if (penDraws(m->pen)) {
        ellipseChords(m->pen, left, top, right, bottom, {}, {}, true, m->points);
        chainSpans(m->pen, m->points, false, m->outline, s.width, s.height);
    }
    if (!m->brush.null) {
        raster::fillEllipse(left, top, right, bottom, m->fill, s.height);
        m->fill.subtract(m->outline);
        m->fill.apply(s, raster::toRgb(m->brush.color), m->mode);
    }
    m->outline.apply(s, raster::toRgb(m->pen.color), m->mode);
    m->fill.clear();
    return true;
}

bool DrawContext::rectangle(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right == left || bottom == top)
        return true;
    const Surface& s = m->surface();
    m->outline.reset(s.width, s.height);
    m->fill.reset(s.width, s.height);
    // Right column and bottom row belong to the next box; without a pen
    // the filled area is one pixel smaller still, as a device context has it.
    int fillRight = right - 1;
    int fillBottom = bottom - 1;
    if (penDraws(m->pen)) {
        const std::vector<Point> corners{{left, top}, {right - 1, top}, {right - 1, bottom - 1},
                                         {left, bottom - 1}};
        chainSpans(m->pen, toPointsF(corners, true), true, m->outline, s.width, s.height);
    } else {
        --fillRight;
        --fillBottom;
    }
    if (!m->brush.null) {
        for (long y = std::max(top, 0); y <= std::min(fillBottom, s.height - 1); ++y)
            m->fill.add(static_cast<int>(y), left, fillRight);
        m->fill.subtract(m->outline);
        m->fill.apply(s, raster::toRgb(m->brush.color), m->mode);
    }
    m->outline.apply(s, raster::toRgb(m->pen.color), m->mode);
    m->fill.clear();
    return true;
}

bool DrawContext::polygon(const std::vector<Point>& points)
{
    if (points.size() < 2)
        return false;
    const Surface& s = m->surface();
    m->outline.reset(s.width, s.height);
    m->fill.reset(s.width, s.height);
    if (penDraws(m->pen))
        chainSpans(m->pen, toPointsF(points, true), false, m->outline, s.width, s.height);
    if (!m->brush.null) {
        raster::fillPolygon(points, m->fill, s.height);
        m->fill.subtract(m->outline);
        m->fill.apply(s, raster::toRgb(m->brush.color), m->mode);
    }
    m->outline.apply(s, raster::toRgb(m->pen.color), m->mode);
    m->fill.clear();
    return true;
}

bool DrawContext::polyline(const std::vector<Point>& points)
{
    if (points.size() < 2)
        return false;
    if (!penDraws(m->pen))
        return true;
    const auto pts = toPointsF(points, false);
    m->penOutline([&](auto& out, const Surface& s) { chainSpans(m->pen, pts, false, out, s.width, s.height); });
    return true;
}

void DrawContext::fillSolidRect(int left, int top, int width, int height, COLORREF color)
{
    const QSize size = m->size();
    if (!m->piece && left <= 0 && top <= 0 && static_cast<long>(left) + width >= size.width() &&
        static_cast<long>(top) + height >= size.height() && !size.isEmpty() &&
        (m->blank || !m->image.isDetached())) {
        // Every pixel of a picture without pixels, or of pixels shared with
        // another picture, is filled: it starts on pixels of its own rather
        // than on a copy of the shared ones, which it would overwrite
        // anyway, or has none until something draws on it or reads it.
        m->writeHeldLines();
        if (m->blanksWithoutPixels) {
            if (!m->blank)
                m->blank = State::Blank{size, 0, pixelsLike(m->image, QSize(1, 1))};
            m->blank->rgb = raster::toRgb(color);
            m->image = QImage();
            return;
        }
        m->image = pixelsLike(m->image, size);
    }
    const Surface& s = m->surface();
    const long x0 = std::max(0L, static_cast<long>(left));
    const long y0 = std::max(0L, static_cast<long>(top));
    const long x1 = std::min(static_cast<long>(s.width), static_cast<long>(left) + width);
    const long y1 = std::min(static_cast<long>(s.height), static_cast<long>(top) + height);
    if (x0 < x1 && y0 < y1)
        fillArea(s, x0, y0, x1, y1, raster::toRgb(color), m->piece);
}

bool DrawContext::bitBlt(int x, int y, int w, int h, const DrawContext* src, int sx, int sy,
                         BlockOp op)
{
    if (w < 0 || h < 0)
        return false;
    if (op == BlockOp::SourceCopy && src && src != this && !m->piece && x == 0 && y == 0 &&
        sx == 0 && sy == 0 && w >= width() && h >= height() && !m->size().isEmpty() &&
        m->takesPixelsLike(*src->m)) {
        // A copy of a whole picture of the same size shares the source's
        // pixels until either is drawn into, rather than copying them.
        share(*src);
        return true;
    }
    const Surface& d = m->surface();
    if (op == BlockOp::PatternInvert) {
        if (m->brush.null)
            return true;
        const std::uint32_t rgb = raster::toRgb(m->brush.color);
        const long x0 = std::max(0L, static_cast<long>(x));
        const long y0 = std::max(0L, static_cast<long>(y));
        const long x1 = std::min(static_cast<long>(d.width), static_cast<long>(x) + w);
        const long y1 = std::min(static_cast<long>(d.height), static_cast<long>(y) + h);
        for (long yy = y0; yy < y1; ++yy) {
            std::uint32_t* line = d.row(static_cast<int>(yy));
            for (long xx = x0; xx < x1; ++xx)
                raster::plot(line[xx], rgb, RasterMode::Xor);
        }
        return true;
    }
    if (!src)
        return false;
    src->m->writeHeldLines();
    // Clip against both images; pixels outside the source are left alone.
    long dx0 = x, dy0 = y, sx0 = sx, sy0 = sy, cw = w, ch = h;
    const QSize ssize = src->m->size();
    auto clipStart = [](long& a, long& b, long& len) {
        const long shift = std::max({0L, -a, -b});
        a += shift;
        b += shift;
        len -= shift;
    };
    clipStart(dx0, sx0, cw);
    clipStart(dy0, sy0, ch);
    cw = std::min({cw, static_cast<long>(d.width) - dx0, static_cast<long>(ssize.width()) - sx0});
    ch = std::min({ch, static_cast<long>(d.height) - dy0, static_cast<long>(ssize.height()) - sy0});
    if (cw <= 0 || ch <= 0)
        return true;
    if (src->m->blank) {
        // A copy from a picture of one colour without pixels fills.
        fillArea(d, dx0, dy0, dx0 + cw, dy0 + ch, src->m->blank->rgb, false);
        return true;
    }
    const QImage& simg = src->m->image;
    const std::size_t rowBytes = static_cast<std::size_t>(cw) * 4;
    if (reinterpret_cast<const std::uint32_t*>(simg.constBits()) == d.bits) {
        // Copy within one image: rows in the order that never overwrites a
        // row still to be read, memmove within a row.
        const bool upwards = dy0 > sy0;
        for (long i = 0; i < ch; ++i) {
            const long r = upwards ? ch - 1 - i : i;
            std::memmove(d.row(static_cast<int>(dy0 + r)) + dx0,
                         d.row(static_cast<int>(sy0 + r)) + sx0, rowBytes);
        }
        return true;
    }
    for (long r = 0; r < ch; ++r) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(simg.constScanLine(static_cast<int>(sy0 + r))) + sx0;
        std::memcpy(d.row(static_cast<int>(dy0 + r)) + dx0, from, rowBytes);
    }
    return true;
}

COLORREF DrawContext::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return kInvalidColor;
    if (m->blank)
        return raster::fromRgb(m->blank->rgb);
    m->writeHeldLines();
    const auto* line = reinterpret_cast<const std::uint32_t*>(m->image.constScanLine(y));
    return raster::fromRgb(line[x]);
}

void DrawContext::setPixel(int x, int y, COLORREF color)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    const Surface& s = m->surface();
    s.row(y)[x] = raster::toRgb(color);
}

} // namespace platform
