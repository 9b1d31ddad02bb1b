// Printing of the view: the picture the window shows, redrawn on a white
// background (figures in black with the monochrome option), printed on one
// page through an isotropic enlargement of the view's buffer. The
// enlargement is the one a printer of 600 dots per inch gets, carried over
// to the resolution of the printer at hand, and never more than lets the
// whole picture land on the page.
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

#include "core/SystemData.h"
#include "core/Shell.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"
#include "view/qelcadView.h"

namespace {
namespace printing {

// usr11: bit 6 paper A4, bit 7 landscape.
constexpr int A4Bit = 6;
constexpr int LandscapeBit = 7;
constexpr COLORREF PaperWhite = 0xFFFFFF;
// Band kind and command code of the print-position frame.
constexpr int PrintFrameBand = 31;
constexpr int PrintPositionMode = mode::PrintPosition;
// The resolution in dots per inch at which the window-to-viewport
// enlargement gives the picture its printed size.
constexpr double EnlargementDpi = 600.0;

CqelcadView::PrintDialogHook& dialogHook()
{
    static CqelcadView::PrintDialogHook hook;
    return hook;
}

// The application's printer, which the print set-up also chooses; a
// view hosted without the application prints with a printer of the job.
QPrinter& jobPrinter(std::unique_ptr<QPrinter>& own)
{
    if (Shell* shell = TheShell())
        if (QPrinter* printer = shell->Printer())
            return *printer;
    own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *own;
}

} // namespace printing
} // namespace

void CqelcadView::SetPrintDialogHook(PrintDialogHook hook)
{
    printing::dialogHook() = std::move(hook);
}

void CqelcadView::OnFilePrint()
{
    std::unique_ptr<QPrinter> own;
    QPrinter& printer = printing::jobPrinter(own);
    if (!OnPreparePrinting(printer))
        return;
    OnBeginPrinting(printer);
    if (!PrintPage(printer))
        platform::messageBox("印刷を開始できませんでした", platform::MbButtons::Ok,
                             platform::MbIcon::Error);
    OnEndPrinting();
}

void CqelcadView::OnFilePrintPreview()
{
    std::unique_ptr<QPrinter> own;
    QPrinter& printer = printing::jobPrinter(own);
    // The job is set up once for the whole preview: paper, the picture on
    // white, the print flag. Each page the preview asks for, also when it
    // prints, is drawn as printing draws it.
    OnBeginPrinting(printer);
    {
        QPrintPreviewDialog dialog(&printer, this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* page) { PrintPage(*page); });
        dialog.exec();
    }
    OnEndPrinting();
}

bool CqelcadView::PrintPage(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    OnPrepareDC(painter);
    OnPrint(painter);
    painter.end();
    return true;
}

bool CqelcadView::OnPreparePrinting(QPrinter& printer)
{
    if (printing::dialogHook())
        return printing::dialogHook()(printer);
    QPrintDialog dialog(&printer, this);
    // The picture always fits one page.
    dialog.setMinMax(1, 1);
    return dialog.exec() == QDialog::Accepted;
}

void CqelcadView::OnBeginPrinting(QPrinter& printer)
{
    SystemData& sd = Settings();
    const int usr11 = sd.OptionWords[11];
    if (gs_BitChkNo(usr11, printing::A4Bit))
        printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(gs_BitChkNo(usr11, printing::LandscapeBit)
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);

    // The buffer is redrawn on paper white; the screen colours come back
    // at the end of the job.
    ImegePrint_flg = 1;
    COLORREF& background = sd.DisplayColours.bkcol;
    const COLORREF screen = background;
    background = printing::PaperWhite;
    OnRedraw();
    background = screen;
}

void CqelcadView::OnPrepareDC(QPainter& painter)
{
    if (!ImegePrint_flg)
        return;
    // Isotropic mapping of the window extent (w / 3, h / 6) onto the
    // viewport extent (1.2 w, 1.2 h): the smaller ratio, 3.6, holds.
    const int windowX = width() / 3;
    const int windowY = height() / 6;
    if (windowX <= 0 || windowY <= 0)
        return;
    const int viewportX = static_cast<int>(width() * 1.2);
    const int viewportY = static_cast<int>(height() * 1.2);
    const double ratio = std::min(static_cast<double>(viewportX) / windowX,
                                  static_cast<double>(viewportY) / windowY);
    // Printer units are dots of the printer's own resolution; the picture
    // keeps its size on paper whatever that is, and a picture wider or
    // taller than the page is made smaller until it fits.
    const QPaintDevice* page = painter.device();
    double scale = ratio * page->logicalDpiX() / printing::EnlargementDpi;
    const QRect picture = PrintedPicture();
    if (!picture.isEmpty() && page->width() > 0 && page->height() > 0)
        scale = std::min({scale, static_cast<double>(page->width()) / picture.width(),
                          static_cast<double>(page->height()) / picture.height()});
    painter.scale(scale, scale);
}

QRect CqelcadView::PrintedPicture() const
{
    const QImage& picture = BackBuffer()->image();
    return QRect(0, 0, std::min(width(), picture.width()), std::min(height(), picture.height()));
}

void CqelcadView::OnPrint(QPainter& painter)
{
    // The page is the view's picture: its buffer over the client area.
    painter.drawImage(QPoint(0, 0), BackBuffer()->image(), PrintedPicture());
}

void CqelcadView::OnEndPrinting()
{
    ImegePrint_flg = 0;
    OnRedraw();
}

void CqelcadView::OnPrintPosition()
{
    m_flgraver = printing::PrintFrameBand;
    qelCADCommandFlg = printing::PrintPositionMode;
}
