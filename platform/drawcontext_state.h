#pragma once
// What a DrawContext holds: the selected objects, modes and position, the
// Qt font built for the selected font, and the span buffers reused by each
// shape. Private to the DrawContext sources.
#include <QFont>
#include <QImage>

#include <optional>

#include "platform/drawcontext.h"
#include "platform/linebatch.h"
#include "platform/raster.h"

namespace platform {

// The Qt font for a logical font.
QFont makeQtFont(const Font& font);

struct DrawContext::State {
    explicit State(QImage& img) : image(img) {}

    QImage& image;
    // A context whose image is read through it alone may leave a picture
    // of one colour without pixels (image null): blank holds its size and
    // colour, and a 1 x 1 image carrying the resolution and format the
    // pixels take when something draws on or reads them.
    bool blanksWithoutPixels = false;
    // A whole picture taken goes into the pixels this one holds, when they
    // are its own and take pixels alike, rather than sharing the other's.
    bool wholeCopiesFillOwnPixels = false;
    struct Blank {
        QSize size;
        std::uint32_t rgb = 0;
        QImage likeness;
    };
    std::optional<Blank> blank;
    // The pixels of a blank, filled, in the image.
    void fillBlankPixels();
    // Copies the pixels of from, of the same size and format, into the
    // pixels this picture holds as its own.
    void copyPixels(const QImage& from);
    // The picture's size, with or without pixels.
    QSize size() const { return blank ? blank->size : image.size(); }
    // The image text is measured on: one of the same resolution.
    const QImage& metricsDevice() const { return blank ? blank->likeness : image; }
    // Whether the pictures take pixels alike: size, format and resolution.
    bool takesPixelsLike(const State& other) const;
    // Makes this picture the one of from: shares its pixels, or its blank.
    void takePicture(const State& from);

    Pen pen;
    Brush brush;
    Font font;
    // The Qt font of the selected font, built when text first needs it:
    // a context that draws no text opens no font file.
    const QFont& qtFont()
    {
        if (!qfontBuilt) {
            qfont = makeQtFont(font);
            qfontBuilt = true;
        }
        return qfont;
    }
    QFont qfont;
    bool qfontBuilt = false;
    // The cell advance of plain ASCII text in the Qt font (0: none), -1 until
    // looked up for the selected font.
    int asciiCellAdvance = -1;
    RasterMode mode = RasterMode::Copy;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    BackgroundMode bkMode = BackgroundMode::Opaque;
    Point position;
    long dashPhase = 0;  // pixels of the styled pen drawn since the last moveTo
    raster::SpanSet outline;
    raster::SpanSet fill;
    std::vector<raster::PointF> points;  // of the last arc or ellipse

    // The pixels as last resolved: looked up again only when the image's
    // bits move (a shared image detached), not for every segment.
    raster::Surface pixels;
    // What the selected pen resolves to, set by selectPen.
    const std::vector<int>* dashes = &raster::dashPattern(0);
    std::uint32_t penRgb = raster::toRgb(0);

    // Thin lines held back while a batch is open (batchDepth > 0).
    std::unique_ptr<raster::LineBatch> lines;
    int batchDepth = 0;

    // A piece's context draws on another thread into a batch that keeps
    // its lines, on the pixels its target resolved: it never touches the
    // image. moved tells whether the piece set the position.
    bool piece = false;
    bool moved = false;
    // The contexts the pieces of this one are drawn on, kept for the next.
    std::vector<std::unique_ptr<DrawContext>> pieces;

    // The pixels to write, with every line held back written; bits()
    // detaches a shared image first, so this context writes its own copy.
    const raster::Surface& surface();
    // The pixels as they are, for lines that go into the batch.
    const raster::Surface& resolve();
    // Whether the selected pen's lines go into the batch. Wide lines are
    // written at once: held back row by row they would cost more than
    // they save.
    bool batchesPen() const { return batchDepth > 0 && pen.width <= 1; }
    // The pixels the selected pen's lines go to: as they are when the lines
    // join the batch, with the held lines written first otherwise.
    const raster::Surface& penSurface() { return batchesPen() ? resolve() : surface(); }
    void writeHeldLines()
    {
        if (lines)
            lines->flush();
    }
    // The pen's part of an arc or point chain: draw(out, surface) adds its
    // pixels to out, which writes them once each or, for a thin pen in
    // copy mode while a batch is open, holds them back in the batch.
    template <class Draw>
    void penOutline(Draw draw);
};

} // namespace platform
