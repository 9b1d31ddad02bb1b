// Printing: one page to a PDF file, the paper options, the picture on
// paper white (black figures with the monochrome option, dimensions in
// their own colours) and the screen colours back after the job; the
// print preview shows the page that prints.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "view_fixture.h"
#include "test_param_name.h"

namespace {

// Drives the print and preview commands on a small drawing and judges the result in three places:
// the view's back buffer, the image object inside the written PDF, and the page as rasterised by
// pdftoppm. A dialog hook stands in for the print dialog; it sets up the printer and returns
// whether to go on. A job runs from OnBeginPrinting, which redraws the buffer for paper and raises
// ImegePrint_flg, to OnEndPrinting, which brings the screen picture back, so tests that call these
// directly must pair them. Placement is measured from a blue frame drawn near the picture's edges.
constexpr COLORREF Screen = 0x052300;
// Red and blue are equal here (100, 50, 100), so this colour scores 0 in the blue test of
// pageMarks and cannot be taken for the window frame.
constexpr COLORREF LineColour = 0x643264;

// The pixel checks rest on this layout: world point (20, 40) lies on the green line, which runs
// from x -100 to 100 at y 40, and (30, 100) lies on bare background. Moving a figure means
// checking both probe points again.
class PrintingTest : public DisplayViewTest {
protected:
    void SetUp() override
    {
        DisplayViewTest::SetUp();
        settings().DisplayColours.bkcol = Screen;
        settings().DimensionStyle.DimensionLineColour = LineColour;
        line = addLine(-100, 40, 100, 40);
        doc->m_Figures[line].color = 0x00FF00;
        ZUKEI dim{};
        gs_SetDxfLine_dim(&dim, -50, -40, 50, -40, 0, -20, 0, 0, 0);
        doc->AddFigure(&dim, 12);
        view->OnRedraw();
    }
    void TearDown() override
    {
        // The hook belongs to the view class, not to one view, and the tests' lambdas hold
        // references to their own locals. Clearing it here keeps a later test from calling into a
        // finished one.
        CqelcadView::SetPrintDialogHook({});
        ViewTest::TearDown();
    }

    // A blue frame 6 pixels inside the edges of the printed picture (the
    // window, as far as the drawing surface reaches): where it lands on
    // paper shows where the picture's edges land.
    void addWindowFrame()
    {
        // Corners are chosen in pixels and turned into world points at the current window size and
        // scale, so a test that resizes the window must do so first. A picture 800 pixels wide
        // gets its vertical sides at pixels 6 and 793.
        const QRect picture = view->PrintedPicture();
        const QPoint a(FrameInset, FrameInset);
        const QPoint b(picture.width() - 1 - FrameInset, picture.height() - 1 - FrameInset);
        const double x1 = worldX(a), y1 = worldY(a), x2 = worldX(b), y2 = worldY(b);
        for (int k : {addLine(x1, y1, x2, y1), addLine(x2, y1, x2, y2), addLine(x2, y2, x1, y2),
                      addLine(x1, y2, x1, y1)})
            doc->m_Figures[k].color = FrameColour;
        view->OnRedraw();
    }

    // The tests use three bits of this word: 6 for A4 paper, 7 for landscape, 8 for monochrome.
    // The other bits must survive, hence a single bit is set or cleared and the word stored back.
    void setOption(int bit, bool on)
    {
        auto& w = settings().OptionWords[11];
        w = static_cast<std::uint16_t>(gs_BitSetNo(w, bit, on ? 1 : 0));
    }
    // Reads the buffer rather than the widget, so the result shows what a job would copy to paper.
    // The world point has to lie inside the window.
    COLORREF back(double wx, double wy) const
    {
        return view->BackBuffer()->pixel(at(wx, wy).x(), at(wx, wy).y());
    }
    // Scans pixel by pixel until the first exact match, for figures such as the dimension whose
    // strokes have no fixed probe point.
    bool bufferHas(COLORREF c) const
    {
        const platform::DrawContext& dc = *view->BackBuffer();
        for (int y = 0; y < view->height(); ++y)
            for (int x = 0; x < view->width(); ++x)
                if (dc.pixel(x, y) == c)
                    return true;
        return false;
    }

    int line = 0;
    static constexpr int FrameInset = 6;
    static constexpr COLORREF FrameColour = 0xFF0000;
};

// Where the window frame lands on a page, in millimetres from the paper's
// top left corner, read from the page as pdftoppm rasterises it.
struct PageMarks {
    // Stays false when rasterising or loading fails and when no blue pixel is seen; in the last
    // case width and height are filled in all the same. Callers must check it before using the
    // sides.
    bool found = false;
    double width = 0, height = 0;               // the paper
    double left = 0, right = 0, top = 0, bottom = 0;  // the frame's sides
};

constexpr int RasterDpi = 200;

PageMarks pageMarks(const QString& pdf)
{
    PageMarks m;
    QProcess raster;
    // With -singlefile pdftoppm adds no page number to the output name, so the picture is found
    // under the given prefix plus ".ppm".
    raster.start("pdftoppm", {"-r", QString::number(RasterDpi), "-singlefile", pdf, pdf + "-page"});
    if (!raster.waitForFinished(60000) || raster.exitStatus() != QProcess::NormalExit ||
        raster.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm (poppler-utils, installed by scripts/setup) could not rasterise " +
                             pdf.toStdString();
        return m;
    }
    const QImage page(pdf + "-page.ppm");
    if (page.isNull())
        return m;
    // Millimetres per raster pixel: 25.4 / 200 = 0.127.
    const double mm = 25.4 / RasterDpi;
    m.width = page.width() * mm;
    m.height = page.height() * mm;
    // The limits start inverted, so the first blue pixel sets all four, and right still being -1
    // after the scan means there was none.
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            // Blue must lead both other channels by more than 60. White, grey and black score 0
            // and green scores below 0, while a frame pixel blended half with white (127, 127,
            // 255) still scores 128 and counts.
            if (qBlue(c) - std::max(qRed(c), qGreen(c)) <= 60)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0)
        return m;
    m.found = true;
    // Half a pixel is added to measure to the pixel's middle: column 100 gives 100.5 * 0.127 =
    // 12.76 mm.
    m.left = (left + 0.5) * mm;
    m.right = (right + 0.5) * mm;
    m.top = (top + 0.5) * mm;
    m.bottom = (bottom + 0.5) * mm;
    return m;
}

struct PlacementCase {
    const char* name;
    bool a4, landscape;
    // This sizes the whole main window; the printed picture is smaller, which is why the test asks
    // the view for its size instead of using this one.
    QSize window;  // the main window; empty: the fixture's
};

class PrintPlacement : public PrintingTest, public ::testing::WithParamInterface<PlacementCase> {};

// The picture keeps the size a 600 dots per inch printer gives it (3.6
// printer dots per pixel, 0.1524 mm) at every resolution, placed at the
// printable area's top left corner, and is made smaller only as far as
// the whole of it needs to land on the paper.
TEST_P(PrintPlacement, TheWholePictureLandsOnThePageAtEveryResolution)
{
    const PlacementCase& c = GetParam();
    if (!c.window.isEmpty()) {
        frame->resize(c.window);
        // Lets the resize reach the drawing view before the picture is measured and the frame
        // drawn to fit it.
        QApplication::processEvents();
    }
    setOption(6, c.a4);
    setOption(7, c.landscape);
    addWindowFrame();

    constexpr double Margin = 10.0;
    const double pictureWidth = view->PrintedPicture().width();
    const double pictureHeight = view->PrintedPicture().height();
    QTemporaryDir dir;
    for (int dpi : {96, 300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        const QString path = dir.filePath(QString("page%1.pdf").arg(dpi));
        // Set anew on each pass because it refers to this pass's resolution and path. The margins
        // are fixed here so that the printable area's corner is known to be 10 mm in from both
        // edges.
        CqelcadView::SetPrintDialogHook([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setResolution(dpi);
            printer.setPageMargins(QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Millimeter);
            printer.setOutputFileName(path);
            return true;
        });
        ASSERT_TRUE(frame->SendCommand(cmd::FilePrint));
        const PageMarks m = pageMarks(path);
        ASSERT_TRUE(m.found) << "the frame is not on the page";
        // Without the A4 option the paper is whatever the printer defaults to, so its size is not
        // checked, only used below.
        if (c.a4) {
            EXPECT_NEAR(m.width, c.landscape ? 297 : 210, 1.0);
            EXPECT_NEAR(m.height, c.landscape ? 210 : 297, 1.0);
        }
        // The smallest of three scales wins: the nominal 3.6 * 25.4 / 600 = 0.1524 mm per pixel,
        // and the ones that just fit the width and the height. On A4 portrait 190 mm are printable
        // across, so a picture wider than about 1246 pixels is shrunk; in landscape the 190 mm
        // limit applies to the height.
        const double perPixel =
            std::min({3.6 * 25.4 / 600, (m.width - 2 * Margin) / pictureWidth,
                      (m.height - 2 * Margin) / pictureHeight});
        // The middle of the frame's pixels.
        const double at = (FrameInset + 0.5) * perPixel;
        // In millimetres: a little over two printer dots at 96 dots per inch (0.26 mm each), the
        // coarsest resolution tried, and nearly five raster pixels.
        constexpr double Tolerance = 0.6;
        EXPECT_NEAR(m.left, Margin + at, Tolerance);
        EXPECT_NEAR(m.top, Margin + at, Tolerance);
        EXPECT_NEAR(m.right, Margin + pictureWidth * perPixel - at, Tolerance);
        EXPECT_NEAR(m.bottom, Margin + pictureHeight * perPixel - at, Tolerance);
        EXPECT_LT(m.right, m.width - Margin + Tolerance);
        EXPECT_LT(m.bottom, m.height - Margin + Tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PrintPlacement,
    ::testing::Values(PlacementCase{"DefaultPaper", false, false, {}},
                      PlacementCase{"A4Portrait", true, false, {}},
                      PlacementCase{"A4Landscape", true, true, {}},
                      PlacementCase{"WideWindowOnA4Portrait", true, false, QSize(1650, 1150)},
                      PlacementCase{"WideWindowOnA4Landscape", true, true, QSize(1650, 1150)}),
    testparam::CaseName());

TEST_F(PrintingTest, PrintsOnePageHoldingTheDrawingToAPdfFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("drawing.pdf");
    CqelcadView::SetPrintDialogHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    ASSERT_TRUE(frame->SendCommand(cmd::FilePrint));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the binary streams in the file cannot upset the
    // text searches.
    const QString pdf = QString::fromLatin1(file.readAll());
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    int pages = 0;
    // The lookahead leaves out the page tree node, whose type is /Pages, and counts page objects
    // alone.
    for (auto it = QRegularExpression("/Type\\s*/Page(?!s)").globalMatch(pdf); it.hasNext(); it.next())
        ++pages;
    EXPECT_EQ(pages, 1);
    // The page carries the view's picture: one image of the client size.
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
    // The image keeps the window's own pixel size; enlarging it to paper size is left to the
    // page's transformation.
    EXPECT_TRUE(pdf.contains(QString("/Width %1").arg(view->width())));
    EXPECT_TRUE(pdf.contains(QString("/Height %1").arg(view->height())));
    // After the job the window is back on the screen background.
    EXPECT_EQ(ImegePrint_flg, 0);
    EXPECT_EQ(back(30, 100), Screen);
}

TEST_F(PrintingTest, CancellingTheDialogPrintsNothing)
{
    bool asked = false;
    // The comma expression notes the call and then yields false, the answer of a cancelled dialog.
    CqelcadView::SetPrintDialogHook([&](QPrinter&) { return asked = true, false; });
    view->OnFilePrint();
    EXPECT_TRUE(asked);
    EXPECT_EQ(ImegePrint_flg, 0);
    EXPECT_EQ(back(30, 100), Screen);
}

// The expected orientation is written out apart from the landscape flag, so the table states the
// outcome instead of the test deriving it.
struct PaperCase {
    const char* name;
    bool a4, landscape;
    QPageLayout::Orientation orientation;
};

class PrintPaper : public PrintingTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintPaper, FollowsTheOptions)
{
    const PaperCase& c = GetParam();
    setOption(6, c.a4);
    setOption(7, c.landscape);
    QPrinter printer;
    // Letter differs from A4, so the check can tell a size that was set by the option from one
    // that was left alone.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    view->OnBeginPrinting(printer);
    view->OnEndPrinting();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), c.a4 ? QPageSize::A4 : QPageSize::Letter);
    EXPECT_EQ(printer.pageLayout().orientation(), c.orientation);
}

INSTANTIATE_TEST_SUITE_P(Options, PrintPaper,
                         ::testing::Values(PaperCase{"Default", false, false, QPageLayout::Portrait},
                                           PaperCase{"A4Portrait", true, false, QPageLayout::Portrait},
                                           PaperCase{"A4Landscape", true, true, QPageLayout::Landscape}),
                         testparam::CaseName());

TEST_F(PrintingTest, MonochromeDrawsFiguresBlackOnWhiteAndKeepsDimensionColours)
{
    setOption(8, true);
    QPrinter printer;
    view->OnBeginPrinting(printer);
    EXPECT_EQ(ImegePrint_flg, 1);
    EXPECT_EQ(back(30, 100), 0xFFFFFFu);
    EXPECT_EQ(back(20, 40), 0x000000u);
    EXPECT_TRUE(bufferHas(LineColour));
    // The white paper must come from the job, not from overwriting the user's background setting,
    // or the screen colour could not return afterwards.
    EXPECT_EQ(settings().DisplayColours.bkcol, Screen);

    // On a device of 600 dots per inch the page is the buffer enlarged 3.6
    // times.
    QImage page(view->width() * 4, view->height() * 4, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(600 / 0.0254));
    page.setDotsPerMeterY(qRound(600 / 0.0254));
    page.fill(Qt::gray);
    {
        // The inner block ends the painter before the page's pixels are read. OnPrepareDC has to
        // come before OnPrint on the same painter.
        QPainter painter(&page);
        view->OnPrepareDC(painter);
        view->OnPrint(painter);
    }
    const QPoint p = at(30, 100);
    // An image has no margins, so window pixel 100 is simply page pixel 360.
    EXPECT_EQ(page.pixel(static_cast<int>(p.x() * 3.6), static_cast<int>(p.y() * 3.6)),
              qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(page.width() - 1, page.height() - 1), QColor(Qt::gray).rgb());

    view->OnEndPrinting();
    EXPECT_EQ(ImegePrint_flg, 0);
    EXPECT_EQ(back(30, 100), Screen);
    EXPECT_EQ(back(20, 40), 0x00FF00u);
}

// The picture a PDF page carries: its one image, decoded.
QImage pageImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    const qsizetype image = pdf.indexOf("/Subtype /Image");
    // The 7 skips the keyword and its newline. If the keyword is missing, indexOf gives -1 and
    // begin becomes 6, which the check for begin < 7 catches.
    const qsizetype begin = pdf.indexOf("stream\n", image) + 7;
    const qsizetype end = pdf.indexOf("\nendstream", begin);
    // A second image after the first is refused too, since the caller could not tell which of them
    // is the drawing.
    if (image < 0 || begin < 7 || end < 0 || pdf.indexOf("/Subtype /Image", end) >= 0)
        return {};
    // The stream must hold an encoded image file that Qt recognises by its content; anything else
    // gives a null image.
    return QImage::fromData(pdf.mid(begin, end - begin));
}

TEST_F(PrintingTest, PreviewShowsThePageThatPrints)
{
    setOption(6, true);
    setOption(7, true);
    addWindowFrame();
    QTemporaryDir dir;
    const QString printed = dir.filePath("printed.pdf");
    const QString previewed = dir.filePath("preview.pdf");
    CqelcadView::SetPrintDialogHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    ASSERT_TRUE(frame->SendCommand(cmd::FilePrint));

    // While the preview is open the job is set up as for printing; its
    // pages are then printed from the preview itself.
    bool shown = false;
    // Queued before the preview command is sent, because that command does not return while the
    // dialog is open. The dialog's own event loop then runs this function.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
                if (!preview || !preview->isVisible())
                    continue;
                shown = true;
                EXPECT_EQ(ImegePrint_flg, 1);
                EXPECT_EQ(back(30, 100), 0xFFFFFFu);
                QPrinter* printer = preview->printer();
                EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
                EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(previewed);
                // Printing has to come before reject(), which closes the dialog and lets the
                // waiting command return.
                preview->findChild<QPrintPreviewWidget*>()->print();
                preview->reject();
                return;
            }
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(frame->SendCommand(cmd::FilePrintPreview));
    // The checks inside the queued function count for nothing if it found no visible preview, so
    // this must hold before the files are compared.
    ASSERT_TRUE(shown);

    const QImage page = pageImage(previewed);
    const QImage reference = pageImage(printed);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(view->width(), view->height()));
    EXPECT_EQ(page, reference);
    // And it lands where the printed one does.
    const PageMarks inPreview = pageMarks(previewed);
    const PageMarks onPaper = pageMarks(printed);
    ASSERT_TRUE(inPreview.found && onPaper.found);
    // Walks the six measurements through member pointers. The 0.2 mm allowed is about one and a
    // half raster pixels.
    for (auto side : {&PageMarks::width, &PageMarks::height, &PageMarks::left, &PageMarks::right,
                      &PageMarks::top, &PageMarks::bottom})
        EXPECT_NEAR(inPreview.*side, onPaper.*side, 0.2);
    EXPECT_LT(onPaper.right, onPaper.width);
    EXPECT_LT(onPaper.bottom, onPaper.height);
    // The picture is in colour on white.
    const QPoint paper = at(30, 100);
    const QPoint figure = at(20, 40);
    // These limits leave room for loss in the PDF's image encoding. Pure green leads red by 255,
    // while black or white would give 0, so the second check fails on a monochrome picture.
    EXPECT_GT(qGray(page.pixel(paper)), 240);
    EXPECT_GT(qGreen(page.pixel(figure)) - qRed(page.pixel(figure)), 60);

    // Closed, the window is back on the screen background.
    EXPECT_EQ(ImegePrint_flg, 0);
    EXPECT_EQ(back(30, 100), Screen);
    EXPECT_EQ(back(20, 40), 0x00FF00u);
}

TEST_F(PrintingTest, PreviewWithoutADrawingWindowDoesNothing)
{
    // Clears the modified mark first so that closing the window has no changes to ask about.
    doc->SetModified(false);
    ASSERT_TRUE(child->close());
    // The window goes away through the event loop, so the test waits up to three seconds until the
    // router has no view left to send commands to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Router().viewTable() == nullptr; }, 3000));
    EXPECT_FALSE(frame->SendCommand(cmd::FilePrintPreview));
    // The frame's print command sends the preview on, which reaches nothing.
    EXPECT_TRUE(frame->SendCommand(cmd::FilePrint));
    EXPECT_EQ(ImegePrint_flg, 0);
}

// Checks the state the command leaves behind and reads no pixels.
TEST_F(PrintingTest, PrintPositionShowsTheFrameOnly)
{
    ASSERT_TRUE(frame->SendCommand(cmd::PrintPosition));
    EXPECT_EQ(m_flgraver, 31);
    EXPECT_EQ(qelCADCommandFlg, mode::PrintPosition);
}

} // namespace
