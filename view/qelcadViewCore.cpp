// The view core: the shared drawing surface, the view's own pictures, the
// initial update and the first paint, the redraws and the draw-all pass.
#include "view/qelcadView.h"

#include <QFocusEvent>
#include <QMetaObject>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "platform/drawcontext.h"
#include "platform/file_error.h"
#include "platform/numbers.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/DXFMTextREV14.h"
#include "view/Graph.h"
#include "view/ViewTools.h"
#include "view/ViewState.h"

platform::DrawContext* m_DrawDC = nullptr;

namespace {
namespace viewcore {

// The view's pictures are read through their contexts alone, so a blank
// one holds no pixels until something is drawn on it.
std::unique_ptr<platform::DrawContext> makePictureContext(QImage& image)
{
    auto dc = std::make_unique<platform::DrawContext>(image);
    dc->letBlanksGoWithoutPixels();
    return dc;
}

ViewPicture& sharedSurface()
{
    static ViewPicture surface;
    return surface;
}

// Stands in for the application's new-window flag when the view is hosted
// without the application object.
std::int16_t pendingWithoutApp = 1;

std::int16_t& newWindowPending()
{
    if (Shell* shell = TheShell())
        if (std::int16_t* pending = shell->NewWindowPending())
            return *pending;
    return pendingWithoutApp;
}

} // namespace viewcore
} // namespace

namespace qelview {

ClickConstruction& clickConstruction()
{
    static ClickConstruction state;
    return state;
}

double typedValue(const SystemData& settings)
{
    return platform::parseDouble(settings.CommandInputs.inputText);
}

const ZUKEI& figureAt(const CqelcadDoc& doc, int i)
{
    static const ZUKEI empty{};
    if (i < 0 || i > doc.m_FigureCount)
        return empty;
    return doc.m_Figures[i];
}

} // namespace qelview

CqelcadView::CqelcadView(CqelcadDoc& doc, QWidget* parent) : QWidget(parent), m_pDocument(&doc)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Until its first draw-all the window keeps the scale it was opened at.
    SavedScale = gs_Getgscale();
    // The window image and the back buffer are made by the initial update.
    RegisterCommands();
    PreCreateWindow();
}

CqelcadView::~CqelcadView()
{
    GRAPH::ReleaseGraphDC(m_BackBuffer.dc.get());
}

DrawingWindow* AsDrawingWindow(QWidget* widget)
{
    return qobject_cast<CqelcadView*>(widget);
}

SystemData& CqelcadView::Settings() const
{
    return m_pDocument->Settings();
}

void CqelcadView::BuildDrawingSurface(ViewPicture& picture)
{
    GRAPH::ReleaseGraphDC(picture.dc.get());
    if (&picture == &viewcore::sharedSurface())
        m_DrawDC = nullptr;
    picture.dc.reset();
    // A picture built before keeps its pixels' memory and is only cleared;
    // a new one takes pixels only when something is drawn on it.
    picture.dc = viewcore::makePictureContext(picture.image);
    const COLORREF background = Settings().DisplayColours.bkcol;
    picture.dc->setBkColor(background);
    picture.dc->makeBlank(DrawSurfaceWidth, DrawSurfaceHeight, background);
}

void CqelcadView::SharePicture(ViewPicture& picture, const platform::DrawContext& blank)
{
    GRAPH::ReleaseGraphDC(picture.dc.get());
    picture.dc.reset();
    picture.image = QImage();
    picture.dc = viewcore::makePictureContext(picture.image);
    picture.dc->share(blank);
    picture.dc->setBkColor(Settings().DisplayColours.bkcol);
}

void CqelcadView::OnInitialUpdate()
{
    SystemData& sd = Settings();
    // The first window builds the shared surface; so does any window that
    // finds none (one opened before a first window ever was).
    const bool buildsSurface = viewcore::newWindowPending() == 1 || m_DrawDC == nullptr;
    if (buildsSurface) {
        BuildDrawingSurface(viewcore::sharedSurface());
        m_DrawDC = viewcore::sharedSurface().dc.get();
        GRAPH::SetViewportSize(0, 0);
        if (Shell* shell = TheShell(); shell && !sd.CommandInputs.VersionTitle.empty())
            shell->Window()->setWindowTitle(QString::fromStdString(sd.CommandInputs.VersionTitle));
        m_strFilePath.clear();
        const auto& ca = sd.CurrentAttributes;
        gs_DxfSetAttribute(ca.ZHeight, ca.ZHeight, ca.grLlayer, ca.grLstyle, ca.grLwidth,
                           ca.grLcolr);
    }
    // The back buffer and the window start as blank pictures. A surface
    // just built is one, and they share its pixels until drawn into, as a
    // new back buffer and the window share theirs.
    if (buildsSurface) {
        SharePicture(m_BackBuffer, *viewcore::sharedSurface().dc);
    } else {
        BuildDrawingSurface(m_BackBuffer);
    }
    SharePicture(m_Window, *m_BackBuffer.dc);
    // Nearly every picture the window is shown is drawn on next (marks,
    // previews, the fit's circle): once it has pixels of its own it keeps
    // them and takes the next picture into them.
    m_Window.dc->letWholeCopiesFillOwnPixels();
    GRAPH::InitGraphScale(m_BackBuffer.dc.get());
    viewcore::newWindowPending() = 1;
    m_RDragFlg = 0;
    Status(1, "New Window OK");
}

void CqelcadView::paintEvent(QPaintEvent*)
{
    if (m_pDocument == nullptr)
        return;
    m_ptViewCentre = QPoint(width() / 2, height() / 2);
    if (m_Window.dc) {
        QPainter painter(this);
        // A picture of one colour holding no pixels shows as they would.
        if (const auto colour = m_Window.dc->colourWithoutPixels())
            painter.fillRect(0, 0, m_Window.dc->width(), m_Window.dc->height(),
                             QColor(rgbRed(*colour), rgbGreen(*colour), rgbBlue(*colour)));
        else
            painter.drawImage(0, 0, m_Window.image);
    }
    if (!m_strFilePath.empty() && parentWidget() != nullptr)
        parentWidget()->setWindowTitle(QString::fromStdString(m_strFilePath));
    UpdateWindowTitle();
    if (viewcore::newWindowPending() == 1) {
        viewcore::newWindowPending() = 0;
        // Fitting draws into the window, which a paint cannot do: it runs
        // right after this first paint.
        QMetaObject::invokeMethod(this, [this] { FinishFirstPaint(); }, Qt::QueuedConnection);
    }
}

void CqelcadView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_bPictureShown || m_bResizePending)
        return;  // the first paint fits the window to its size
    if (!HoldsSharedPicture()) {
        KeepOriginAt(m_ptViewCentre);
        return;
    }
    // Bringing another window forward first resizes the one that goes
    // behind, while it still holds the shared surface and mapping, and only
    // then gives the other the focus. Whether the window is still in front
    // is known once that is done.
    m_bResizePending = true;
    m_ptCentreBeforeResize = m_ptViewCentre;
    QMetaObject::invokeMethod(this, [this] { SettleResize(); }, Qt::QueuedConnection);
}

bool CqelcadView::HoldsSharedPicture() const
{
    return GRAPH::GraphDC() == m_BackBuffer.dc.get() && m_DrawDC != nullptr;
}

void CqelcadView::SettleResize()
{
    m_bResizePending = false;
    if (!HoldsSharedPicture()) {
        // A paint since the resize has taken the new view centre already.
        KeepOriginAt(m_ptCentreBeforeResize);
        return;
    }
    if (ShowsFirstFit()) {
        // A new window given its size after its first paint shows its
        // fit at the size it has now.
        OnViewAll();
        m_ptPreviousCentre = m_ptViewCentre;
        KeepFirstFit();
        return;
    }
    m_FirstFit.untouched = false;
    // Whatever changes the size of the window in front (a bar shown or
    // hidden, the frame resized), the view centre is the centre of the new
    // window and the origin offsets stay: what stood in the middle of the
    // window stays there. The picture is drawn anew, with what the new
    // size uncovers.
    const QPoint centre(width() / 2, height() / 2);
    for (QPoint* c : {&m_ptViewCentre, &SavedCentre, &m_ptPreviousCentre})
        *c = centre;
    const COLORREF background = Settings().DisplayColours.bkcol;
    gs_cls(m_DrawDC, background);
    gs_cls(BackBuffer(), background);
    RedrawAtOrigin();
}

void CqelcadView::KeepOriginAt(QPoint viewCentreBefore)
{
    // A window behind the one in front leaves the shared surface and
    // mapping alone, and keeps its picture: its world origin keeps its
    // pixel, so the picture and the points taken from the mouse stay in
    // step, and the window comes forward again as it went behind.
    m_FirstFit.untouched = false;
    const QPoint centre(width() / 2, height() / 2);
    m_ptOriginOffset = qelview::pixelSum(m_ptOriginOffset, viewCentreBefore - centre);
    m_ptViewCentre = centre;
    for (auto [offset, oldCentre] : {std::pair{&SavedOffset, &SavedCentre},
                                     std::pair{&m_ptPreviousOffset, &m_ptPreviousCentre}}) {
        *offset = qelview::pixelSum(*offset, *oldCentre - centre);
        *oldCentre = centre;
    }
}

void CqelcadView::FinishFirstPaint()
{
    m_bPictureShown = true;
    // This step runs from the event loop, which no exception may reach.
    try {
        GRAPH::ZoomBy(1.0);
        m_ptOriginOffset = QPoint(0, 0);
        OnViewAll();
        // Until a zoom window or pan stores one, the previous screen is
        // this window's centre: going back keeps the origin inside the
        // window.
        m_ptPreviousCentre = m_ptViewCentre;
        OpenPendingPath();
        KeepFirstFit();
    } catch (const std::exception& e) {
        platform::reportFailure(e);
    }
}

void CqelcadView::KeepFirstFit()
{
    m_FirstFit = {true, gs_Getgscale(), m_ptOriginOffset, m_pDocument->m_FigureCount,
                  m_pDocument->IsModified()};
}

bool CqelcadView::ShowsFirstFit() const
{
    return m_FirstFit.untouched && gs_Getgscale() == m_FirstFit.scale &&
           m_ptOriginOffset == m_FirstFit.offset && m_pDocument->m_FigureCount == m_FirstFit.figures &&
           m_pDocument->IsModified() == m_FirstFit.modified && qelCADCommandFlg == 0;
}

void CqelcadView::PutToWindow(platform::DrawContext* src)
{
    gs_put_pV(src, m_Window.dc.get());
    ++m_WindowPicture;
    update();
}

void CqelcadView::ShowWindow()
{
    // Every picture is a whole surface of the same size and format, so
    // sharing the drawing surface's pixels gives the same pictures as
    // copying them. A context detaches its image before it draws, so the
    // back buffer takes memory of its own only once something is drawn
    // into it, and the window once it is first drawn on, after which it
    // copies into its own pixels; a blank surface is shared as its colour,
    // without pixels.
    m_Window.dc->share(*m_DrawDC);
    ++m_WindowPicture;
    m_BackBuffer.dc->share(*m_DrawDC);
    update();
}

void CqelcadView::PauseForFeedback()
{
    // The window shows the marks before the program waits.
    if (platform::pausesEnabled())
        repaint();
    else
        update();
    platform::pauseMs(200);
}

void CqelcadView::Status(int pane, const std::string& text) const
{
    if (Shell* shell = TheShell())
        shell->SetStatusText(pane, text);
}

void CqelcadView::SendViewCommand(int id) const
{
    if (Shell* shell = TheShell())
        shell->RouteCommand(id);
}

// --- redraws ---------------------------------------------------------------

void CqelcadView::Redraw()
{
    RedrawMode(1);
}

void CqelcadView::DrawToolOverlay()
{
    if (const auto& overlay = InstalledViewTools().overlay)
        overlay(*this);
}

void DrawClassSymbol(platform::DrawContext* dc, const ZUKEI& figure, int colour)
{
    if (const auto& symbol = InstalledViewTools().classSymbol)
        symbol(dc, figure, colour);
}

void CqelcadView::RedrawMode(int mode)
{
    gs_cls(m_DrawDC, Settings().DisplayColours.bkcol);
    DrawAllFigures(mode);
    ShowWindow();
    DrawToolOverlay();
}

void CqelcadView::RedrawNoClear()
{
    DrawAllFigures(2);
    ShowWindow();
}

void CqelcadView::RedrawAtOrigin()
{
    const QPoint origin = qelview::pixelSum(m_ptOriginOffset, m_ptViewCentre);
    GRAPH::SetViewportSize(origin.x(), origin.y());
    UpdateVisibleSet();
    DrawAllFigures(1);
    ShowWindow();
    RestoreWindowSelectBand();
    DrawToolOverlay();
}

// --- draw-all pass -----------------------------------------------------------

namespace {

// What a draw-all pass decides for each figure from the settings, read
// once for the pass: nothing a pass draws changes them.
class PassChoices {
public:
    PassChoices(const CqelcadDoc& doc, const SystemData& sd, int mode)
        : m_doc(doc), m_display(doc.m_DisplayFlags.data()), m_select(doc.m_SelectFlags.data()),
          m_mask(doc.m_MaskFlags.data()), m_mode(mode),
          m_classOnly(sd.ClassSettings.currentClassOnly == 1),
          m_classNumber(sd.ClassSettings.classNumber),
          m_directionDisplay(sd.SelectFilter.DirectionDisplay == 1),
          m_markerDisplay(sd.SelectFilter.MarkerDisplay != 0),
          m_printBlack(ImegePrint_flg && gs_BitChkNo(sd.OptionWords[11], 8)),
          m_selectionColour(sd.DisplayColours.selcol)
    {
    }

    // Whether the figure at index passes the display filter.
    bool shown(int index) const
    {
        if (m_mode == 1 && m_display[index] == 0)
            return false;
        if ((m_mode == 2 || m_mode == 6) && m_select[index] == 0)
            return false;
        if (m_mask[index] == 1)
            return false;
        const ZUKEI& z = m_doc.m_Figures[index];
        return !(m_classOnly && FigureKind::IsClassElement(z.type) && z.layer != m_classNumber);
    }
    int selected(int index) const { return m_select[index]; }
    int mark(int selected) const
    {
        if (m_directionDisplay)
            return selected == 1 ? 2 : 0;
        if (m_mode == 6)
            return 2;
        return m_markerDisplay ? 1 : 0;
    }
    COLORREF colour(int selected, const ZUKEI& figure) const
    {
        if (m_printBlack)
            return 0x000000;
        if (selected == 1 && m_mode != 6)
            return m_selectionColour;
        return figure.color;
    }

private:
    const CqelcadDoc& m_doc;
    const int* m_display;
    const int* m_select;
    const int* m_mask;
    int m_mode;
    bool m_classOnly;
    int m_classNumber;
    bool m_directionDisplay;
    bool m_markerDisplay;
    bool m_printBlack;
    COLORREF m_selectionColour;
};

// Keeps the pen of the figure calls selected from one figure to the next:
// finding it selected, they select none of their own. Everything else is
// drawn with the pen selected before, as it always was.
class KeptFigurePen {
public:
    explicit KeptFigurePen(platform::DrawContext* dc) : m_dc(dc) {}
    ~KeptFigurePen() { release(); }
    KeptFigurePen(const KeptFigurePen&) = delete;
    KeptFigurePen& operator=(const KeptFigurePen&) = delete;

    void keep(const platform::Pen& pen)
    {
        if (!m_kept)
            m_before = m_dc->selectPen(pen);
        else if (!(pen == m_pen))
            m_dc->selectPen(pen);
        m_kept = true;
        m_pen = pen;
    }
    // The pen selected before comes back.
    void release()
    {
        if (m_kept)
            m_dc->selectPen(m_before);
        m_kept = false;
    }

private:
    platform::DrawContext* m_dc;
    platform::Pen m_before;
    platform::Pen m_pen;
    bool m_kept = false;
};

// Plain figures are drawn on a few threads at once in pieces of this
// many; a run of them shorter than two pieces is drawn in turn.
constexpr int PieceFigures = 2048;

// Whether the figure draws nothing but thin lines and arcs, which a batch
// holds back whole: a line, arc, circle or chain point of a thin pen
// without a mark, a chain start, a text too small to draw, or any figure
// the pass does not show. Whether a chain point continues a chain is settled here by
// continues(index), in the order of the pass: one that starts a chain
// draws nothing.
template <class Continues>
bool isPlainFigure(const PassChoices& choices, const ZUKEI& z, int index, double scale,
                   Continues continues)
{
    if (!choices.shown(index))
        return true;
    if (choices.mark(choices.selected(index)) != 0)
        return false;
    switch (z.type) {
    case FigureKind::Line:
    case FigureKind::Arc:
    case FigureKind::Circle:
        return z.lwidth <= 1;
    case FigureKind::SplinePoint:
    case FigureKind::ChainPoint:
        return !continues(index) || z.lwidth <= 1;
    case FigureKind::SplineFirst:
        return true;  // drawn by the point after it
    case FigureKind::DxfText:
    case FigureKind::DxfMText:
    case FigureKind::Text:
        return DXFMTextREV14::DrawsNothing(z, scale);
    default:
        return false;
    }
}

// The run of plain figures from first on, as the pass draws them one by
// one, drawn in pieces on the context's threads; figures from first to
// before scanned are known to be plain. The run is looked along wave by
// wave (isPlain(index), in order) while the pieces before are drawn, so
// that its figures are read from memory once rather than twice: the
// chain points among them that still are chain points continue a chain,
// and finding the run reached all their slots, so the pieces only read
// the table. Returns the end of the run, the first figure not plain.
template <class IsPlain>
int drawPlainRun(platform::DrawContext* dc, const CqelcadDoc& doc, const PassChoices& choices,
                 int first, int scanned, IsPlain isPlain)
{
    const int count = doc.m_FigureCount;
    bool ended = false;
    // The end of the run once it is found, read by the pieces drawn
    // meanwhile, which all lie before it.
    std::atomic<int> end{count + 1};
    const auto pieces = [&](int firstPiece, int most) {
        const int from = first + firstPiece * PieceFigures;
        const int want = from + most * PieceFigures;
        while (!ended && scanned < want) {
            if (scanned > count || !isPlain(scanned)) {
                ended = true;
                end.store(scanned, std::memory_order_relaxed);
            } else {
                ++scanned;
            }
        }
        const int known = std::min(scanned, want);
        return known <= from ? 0 : (known - from + PieceFigures - 1) / PieceFigures;
    };
    dc->drawPieces(pieces, [&](int piece, platform::DrawContext& pieceDc) {
        KeptFigurePen figurePen(&pieceDc);
        const int from = first + piece * PieceFigures;
        const int to = std::min(end.load(std::memory_order_relaxed), from + PieceFigures);
        for (int i = from; i < to; ++i) {
            if (!choices.shown(i))
                continue;
            const ZUKEI& z = doc.m_Figures[i];
            const COLORREF colour = choices.colour(choices.selected(i), z);
            switch (z.type) {
            case FigureKind::Line:
            case FigureKind::Arc:
            case FigureKind::Circle:
                figurePen.keep(gs_FigurePen(z, colour));
                gs_OneSelectGeo(&pieceDc, z, colour, 0);
                break;
            case FigureKind::SplinePoint:
            case FigureKind::ChainPoint:
                figurePen.keep(gs_FigurePen(z, colour));
                gs_mSplineGeo(&pieceDc, z, doc.m_Figures[i - 1], colour, 0);
                break;
            default:
                break;  // texts too small to draw
            }
        }
    });
    return end.load(std::memory_order_relaxed);
}

} // namespace

bool CqelcadView::ContinuesChain(int index)
{
    CqelcadDoc& doc = *m_pDocument;
    const int before = doc.m_Figures[index - 1].type;
    if (before == FigureKind::SplineFirst || before == FigureKind::SplinePoint)
        return true;
    doc.m_Figures[index].type = FigureKind::SplineFirst;  // it starts a new chain
    return false;
}

void CqelcadView::MarkChainStarts(int mode)
{
    if (qelCADCommandFlg == 291)
        mode = 6;
    CqelcadDoc& doc = *m_pDocument;
    const PassChoices choices(doc, Settings(), mode);
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        const int type = doc.m_Figures[i].type;
        if ((type == FigureKind::SplinePoint || type == FigureKind::ChainPoint) &&
            choices.shown(i))
            ContinuesChain(i);
    }
}

void CqelcadView::DrawAllFigures(int mode)
{
    if (qelCADCommandFlg == 291)
        mode = 6;
    CqelcadDoc& doc = *m_pDocument;
    SystemData& sd = Settings();
    const int count = doc.m_FigureCount;
    // The dimension drawing changes the text angle as it goes; the setting
    // itself stays as it was.
    const double textAngle = sd.DimensionStyle.DimensionTextAngle;
    // Lines reach the surface band by band, before anything else is
    // drawn on it and when the pass ends.
    const platform::DrawBatch batch(m_DrawDC);
    DXFMTextREV14 renderer;
    KeptFigurePen figurePen(m_DrawDC);
    const PassChoices choices(doc, sd, mode);
    const double scale = gs_Getgscale();
    const auto continues = [this](int index) { return ContinuesChain(index); };
    const auto isPlain = [&](int index) {
        return isPlainFigure(choices, doc.m_Figures[index], index, scale, continues);
    };
    // The figures from i to before plainEnd are plain; a run is looked
    // along only as far as it takes to tell whether it is long enough for
    // pieces.
    int plainEnd = 1;
    for (int i = 1; i <= count; ++i) {
        if (i >= plainEnd) {
            plainEnd = i;
            while (plainEnd <= count && plainEnd - i < 2 * PieceFigures && isPlain(plainEnd))
                ++plainEnd;
        }
        if (plainEnd - i >= 2 * PieceFigures) {
            figurePen.release();
            plainEnd = drawPlainRun(m_DrawDC, doc, choices, i, plainEnd, isPlain);
            i = plainEnd - 1;
            continue;
        }
        if (!choices.shown(i))
            continue;
        ZUKEI& z = doc.m_Figures[i];
        const int selected = choices.selected(i);
        const int mark = choices.mark(selected);
        const COLORREF colour = choices.colour(selected, z);
        switch (z.type) {
        case FigureKind::Line:
        case FigureKind::Arc:
        case FigureKind::Circle:
            figurePen.keep(gs_FigurePen(z, colour));
            gs_OneSelectGeo(m_DrawDC, z, colour, mark);
            break;
        case FigureKind::SplinePoint:
        case FigureKind::ChainPoint:
            if (ContinuesChain(i)) {
                figurePen.keep(gs_FigurePen(z, colour));
                gs_mSplineGeo(m_DrawDC, z, doc.m_Figures[i - 1], colour, mark);
            }
            break;
        case FigureKind::DxfText:
        case FigureKind::DxfMText:
        case FigureKind::Text:
            figurePen.release();
            renderer.Draw(m_DrawDC, z, colour, sd.DisplayColours.bkcol, sd.TextStyle.TextFontFace,
                          scale, 0);
            if (mark != 0)
                gs_mSelectSetMark(m_DrawDC, z.sx, z.sy, colour);
            break;
        case FigureKind::Symbol:
        case FigureKind::Dimension:
            figurePen.release();
            switch (z.ltype) {
            case 11: case 12: case 13: case 14: case 41: case 42:
            case 51: case 81: case 93: case 131: case 411:
                DrawDimensionFigure(i);
                break;
            case 52: case 53: case 54:
                DrawSymbolFigure(i);
                break;
            default:
                break;  // other sub-kinds are kept but not drawn
            }
            break;
        default:
            if (FigureKind::IsClassElement(z.type)) {
                figurePen.release();
                DrawClassSymbol(m_DrawDC, z, 1);
            }
            break;
        }
    }
    sd.DimensionStyle.DimensionTextAngle = textAngle;
    SavedScale = gs_Getgscale();
    SavedOffset = m_ptOriginOffset;
    SavedCentre = m_ptViewCentre;
}

int CqelcadView::UpdateVisibleSet()
{
    CqelcadDoc& doc = *m_pDocument;
    // The point test takes the window's lower left corner first; the top
    // row of pixels is the window's greatest y.
    const double x1 = std::min(gs_Absx(0), gs_Absx(width()));
    const double x2 = std::max(gs_Absx(0), gs_Absx(width()));
    const double y1 = std::min(gs_Absy(0), gs_Absy(height()));
    const double y2 = std::max(gs_Absy(0), gs_Absy(height()));
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        if (doc.m_MaskFlags[i] == 1)
            continue;
        const ZUKEI& z = doc.m_Figures[i];
        bool inside;
        switch (z.type) {
        case FigureKind::Line:
        case FigureKind::SplinePoint:
        case FigureKind::ChainPoint111:
        case FigureKind::ChainPoint:
            inside = gs_aria_srchLine(z.sx, z.sy, z.ex, z.ey, x1, y1, x2, y2);
            break;
        case FigureKind::Arc:
            inside = gs_aria_srchArc(z.sx, z.sy, z.r, z.sa, z.ea, x1, y1, x2, y2);
            break;
        case FigureKind::Circle:
            inside = gs_aria_srchCircle(z.sx, z.sy, std::fabs(z.r), x1, y1, x2, y2);
            break;
        case FigureKind::DxfText:
        case FigureKind::DxfMText:
        case FigureKind::Text:
            inside = gs_aria_Pchk(z.sx, z.sy, x1, y1, x2, y2);
            break;
        case FigureKind::Symbol:
        case FigureKind::Dimension:
            inside = gs_aria_Pchk(z.sa, z.ea, x1, y1, x2, y2);
            break;
        default:
            continue;
        }
        doc.m_DisplayFlags[i] = inside ? 1 : 0;
    }
    return 0;
}

// --- focus -----------------------------------------------------------------

void CqelcadView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    OnSetFocus();
}

void CqelcadView::OnSetFocus()
{
    m_ptOriginOffset = SavedOffset;
    m_ptViewCentre = SavedCentre;
    const QPoint origin = qelview::pixelSum(m_ptOriginOffset, m_ptViewCentre);
    GRAPH::SetViewportSize(origin.x(), origin.y());
    GRAPH::SetScale(SavedScale);
    if (m_DrawDC != nullptr)
        gs_put_pV(m_BackBuffer.dc.get(), m_DrawDC);
    // End-point marks of snaps go into the buffer of the window in front.
    GRAPH::SetGraphDC(m_BackBuffer.dc.get());
}
