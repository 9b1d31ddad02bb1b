#pragma once
// A device context on an image: the shared 1600 x 1200 drawing surface,
// a view's buffer or a window image. It keeps the selected pen, brush,
// font, text colour, raster mode and current position like a device
// context does, so a caller's XOR mode carries through library calls.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/colorref.h"

class QImage;
class QPainter;

namespace platform {

namespace raster {
struct Surface;
}

// Pen styles by number: 0 solid, 1 dashed, 2 dotted, 3 dash-dot,
// 4 dash-dot-dot, 5 null (draws nothing). A non-solid pen wider than one
// pixel draws solid.
struct Pen {
    int style = 0;
    int width = 1;
    COLORREF color = 0;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    bool null = false;  // a hollow brush: shapes are not filled
    COLORREF color = 0xFFFFFF;
    bool operator==(const Brush&) const = default;
};

// A logical font. height < 0: character height in pixels; height > 0:
// cell height (character plus internal leading); 0: a default size.
// escapement in tenths of a degree, counter-clockwise.
struct Font {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string face;  // UTF-8; a face not installed falls back to IPAGothic
    bool operator==(const Font&) const = default;
};

// What pixel() answers for a point outside the image.
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

enum class RasterMode { Copy, Xor, NotXor };
enum class BlockOp { SourceCopy, PatternInvert };
enum class BackgroundMode { Transparent, Opaque };

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

class DrawContext {
public:
    // Draws into image (Format_RGB32), which must outlive the context.
    explicit DrawContext(QImage& image);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // The image, with every pixel drawn (filled first when it had none).
    QImage& image();
    int width() const;
    int height() const;

    // For an image read through this context alone: a picture of one
    // colour may then hold no pixels, the image null, until something
    // draws on it or reads it (image(), a copy from it), which fills new
    // pixels first. A whole fill of pixels shared with another picture
    // leaves it so, and so does taking a picture that holds none.
    void letBlanksGoWithoutPixels();
    // For a picture drawn on after nearly every whole picture it takes
    // (the window, which marks and previews go on): share() and a copy of
    // a whole picture of the same size then copy into the pixels it holds
    // when they are its own, rather than sharing the other's, which the
    // next drawing would copy into fresh memory. A picture of one colour
    // without pixels is still taken as its colour.
    void letWholeCopiesFillOwnPixels();
    // The picture's colour while it holds no pixels.
    std::optional<COLORREF> colourWithoutPixels() const;
    // Makes the picture width x height of the colour: the pixels it has
    // are filled when they are of that size and its own.
    void makeBlank(int width, int height, COLORREF color);
    // Takes other's picture, size included: shares its pixels until
    // either is drawn into (or copies them, see above), or its colour when
    // it holds none.
    void share(const DrawContext& other);

    // From beginBatch to endBatch (a full redraw), thin lines may reach
    // the image later than drawn, band by band, which for many lines is
    // much faster. Anything else that draws on or reads the image,
    // image() included, writes them first, and so does endBatch, so the
    // pixels end as without a batch; meanwhile read or copy the image
    // only through this context. Batches nest: the outermost ends it.
    void beginBatch();
    void endBatch();
    // While a batch is open in copy mode, draws pieces 0 .. pieces - 1 of
    // a picture on a few threads at once: draw(k, dc) draws piece k on a
    // context of its own, whose lines join this context's batch in the
    // order of the pieces, so the pixels end as if drawn one after the
    // other here. Its position ends where the last piece that moved it
    // left it; its pen is the one selected before. A piece may draw only
    // with thin pens and read only what no other thread writes, so its
    // drawing is held back whole: segments, lineTo and arc. Without such
    // a batch the pieces are drawn here in turn.
    void drawPieces(int pieces, const std::function<void(int piece, DrawContext& dc)>& draw);
    // The same for pieces found as the drawing goes: count(first, most)
    // tells how many of the pieces first .. first + most - 1 there are
    // (the pieces after the first one missing are not drawn). It is asked
    // in order, the first time on this thread, later on any thread while
    // the pieces before first are drawn, which it must not touch.
    void drawPieces(const std::function<int(int first, int most)>& count,
                    const std::function<void(int piece, DrawContext& dc)>& draw);

    // Selection returns what was selected before, so callers restore it.
    Pen selectPen(const Pen& pen);
    Pen pen() const;
    Brush selectBrush(const Brush& brush);
    Brush brush() const;
    Font selectFont(const Font& font);
    Font font() const;
    RasterMode setRasterMode(RasterMode mode);
    RasterMode rasterMode() const;
    COLORREF setTextColor(COLORREF color);
    COLORREF textColor() const;
    COLORREF setBkColor(COLORREF color);
    BackgroundMode setBkMode(BackgroundMode mode);
    BackgroundMode bkMode() const;

    // Lines leave out their end pixel, as a device context does.
    Point moveTo(int x, int y);  // returns the previous position
    bool lineTo(int x, int y);
    // Each two neighbouring points as a segment of its own, as moveTo the
    // first and lineTo the second would draw it (the chords of an arc);
    // the position ends at the last point.
    void segments(const Point* points, std::size_t count);
    Point currentPosition() const;

    // Elliptic arc in the box (left, top)-(right, bottom) from the radial
    // through (xs, ys) counter-clockwise (as seen) to the radial through
    // (xe, ye); equal radials draw the whole ellipse.
    bool arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
    // Shapes are outlined with the pen and filled with the brush.
    bool ellipse(int left, int top, int right, int bottom);
    bool rectangle(int left, int top, int right, int bottom);
    bool polygon(const std::vector<Point>& points);
    bool polyline(const std::vector<Point>& points);
    void fillSolidRect(int left, int top, int width, int height, COLORREF color);
    // Block transfer of w x h pixels: SourceCopy copies from src at
    // (sx, sy); PatternInvert combines the destination with the selected
    // brush by exclusive or (src is not read and may be null).
    bool bitBlt(int x, int y, int w, int h, const DrawContext* src, int sx, int sy, BlockOp op);

    // Text in the selected font and text colour; (x, y) is the top-left
    // of the text's cell, turned by the font's escapement. An opaque
    // background fills the cell with the background colour first. Text is
    // painted with a QPainter of its own: keep no other painter open on
    // the image meanwhile.
    bool textOut(int x, int y, const std::string& utf8);
    // Size in pixels of the text in the selected font.
    Point textExtent(const std::string& utf8) const;
    // For a text of printable ASCII characters only, in an unturned font
    // whose printable ASCII characters all have one advance, sit side by
    // side without kerning and keep their ink inside their cells: that
    // advance. The text's cell is then its length times the advance, and
    // textOut draws nothing outside it. 0 for any other text or font.
    int asciiCellAdvance(const std::string& utf8) const;

    // kInvalidColor outside the image.
    COLORREF pixel(int x, int y) const;
    void setPixel(int x, int y, COLORREF color);

private:
    // The line from `from` to `to` with the selected pen, which draws,
    // its dash pattern from phase; returns the phase after it.
    long drawSegment(const raster::Surface& s, Point from, Point to, long phase);

    // A context that holds the lines of a piece for target.
    struct PieceTag {};
    DrawContext(DrawContext& target, PieceTag);

    struct State;
    std::unique_ptr<State> m;
};

// A batch of the context for as long as it lives; none for no context.
class DrawBatch {
public:
    explicit DrawBatch(DrawContext* dc) : m_dc(dc)
    {
        if (m_dc)
            m_dc->beginBatch();
    }
    ~DrawBatch()
    {
        if (m_dc)
            m_dc->endBatch();
    }
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

private:
    DrawContext* m_dc;
};

// Face names used by drawings and settings mapped to installed faces.
std::string substituteFace(const std::string& face);

} // namespace platform
