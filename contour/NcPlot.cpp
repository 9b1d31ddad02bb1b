/*
 * Plots an NC program as a wire picture and lets the user turn that picture or redraw the drawing
 * through the same projection. A plot opens the chosen file, runs its blocks through a
 * Projection3D and sends the window to the screen between blocks, while an event filter turns the
 * arrow keys into a pacing level. View angles, file name and pacing level live in the view's NC
 * draw settings, so a drag changes the angles the next plot uses. Each drawing command builds a
 * fresh projection from those settings, after any change to the angles.
 */
#include "contour/NcPlot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contour/Projection3D.h"
#include "core/CommandState.h"
#include "core/NcBlockWords.h"
#include "core/NcProgramFlow.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "filekit/filekit.h"
#include "platform/cp932.h"
#include "platform/drawcontext.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "platform/timing.h"
#include "view/DrawingWindow.h"

namespace {
namespace ncplot {

// COLORREF holds blue in the high byte, so this is RGB(55, 255, 255).
constexpr COLORREF PlotPen = 0xFFFF37;
constexpr COLORREF TextColour = 0xFFFFFF;
constexpr double AxisLength = 100.0;
constexpr int PollEvery = 16;
constexpr int SlowestLevel = 9;
const char* const StartBlock = "G90G00X0Y0Z200.0";
const char* const MissingFile = "Non NC File Name  OK?\n\n";
const char* const Redraw3DStatus = " 3D描画　試作中";
// The arguments must come in this order: file name, line number as a size_t, then the shortened
// line text.
const char* const NotANumberStop = "%s\n\n%zu 行目に読めない数値があります（%s）\nこの行で描画を止めました";
// Bytes of a line the box shows.
constexpr std::size_t ShownLineBytes = 60;

// The last point of a turning drag.
QPoint lastTurnPoint;

// Compares the whole block, so M30 beside other words does not stop the plot.
bool isStop(const std::string& block)
{
    return block == "M30" || block == "M02" || block == "M00";
}

// Whether a displayed frame has passed since the last time it said so;
// the first time it always has.
class FrameClock {
public:
    // Without a screen, or with a reported rate of 0, 60 Hz is assumed, which gives a frame of
    // about 16.7 ms.
    FrameClock()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double rate = screen != nullptr ? screen->refreshRate() : 0.0;
        m_FrameMs = 1000.0 / (rate > 0.0 ? rate : 60.0);
    }
    bool due()
    {
        // The clock restarts only when a frame is due; restarting it on each call would keep
        // pushing the next frame away while blocks run quickly.
        if (m_Clock.isValid() && m_Clock.nsecsElapsed() < m_FrameMs * 1e6)
            return false;
        m_Clock.start();
        return true;
    }

private:
    QElapsedTimer m_Clock;
    double m_FrameMs;
};

// Only fills the drawing surface with the background colour; the caller draws on it and then calls
// Refresh.
void clearWindow(DrawingWindow& view)
{
    platform::DrawContext* dc = view.WindowDC();
    dc->fillSolidRect(0, 0, dc->width(), dc->height(), view.Settings().DisplayColours.bkcol);
}

} // namespace ncplot
} // namespace

void NcPlotPacer::KeyDown(bool left)
{
    (left ? m_LeftDown : m_RightDown) = true;
    (left ? m_LeftPressed : m_RightPressed) = true;
}

// The pressed flag stays set on release, so a tap that begins and ends between two polls still
// counts at the next one.
void NcPlotPacer::KeyUp(bool left)
{
    (left ? m_LeftDown : m_RightDown) = false;
}

void NcPlotPacer::Poll()
{
    // Left wins when both keys are active. One poll moves the level by one step at most, and a
    // held key steps again at each poll: from level 7, three polls with left held give 8, 9, 9.
    if (m_LeftDown || m_LeftPressed)
        m_Level = std::min(m_Level + 1, ncplot::SlowestLevel);
    else if (m_RightDown || m_RightPressed)
        m_Level = std::max(m_Level - 1, 0);
    m_LeftPressed = m_RightPressed = false;
    if (show)
        show(m_Level);
}

NcPlotInputGuard::NcPlotInputGuard(NcPlotPacer& pacer) : m_Pacer(pacer)
{
    // A filter on the application object sees the events of every object in its thread, so the
    // guard has to go before normal input can resume.
    QCoreApplication::instance()->installEventFilter(this);
}

NcPlotInputGuard::~NcPlotInputGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool NcPlotInputGuard::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool down = event->type() == QEvent::KeyPress;
        // Auto-repeat is ignored because the held state already covers it; its synthetic releases
        // would otherwise clear the down flag while the key is still held.
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            const bool left = key->key() == Qt::Key_Left;
            down ? m_Pacer.KeyDown(left) : m_Pacer.KeyUp(left);
        }
        return true;
    }
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

int PlotNcProgram(Projection3D& plot, platform::TextFile& file, NcPlotPacer& pacer,
                  const std::function<void()>& shown, NcPlotRefusal* refusal)
{
    // The whole file is read before anything runs, since the flow needs the role of every line to
    // order the sub programs.
    std::vector<std::string> texts;
    std::vector<ncflow::LineRole> roles;
    for (std::string text; file.readLine(text);) {
        roles.push_back(ncflow::RoleOf(ncwords::BlockWords(text)));
        texts.push_back(std::move(text));
    }
    ncflow::ProgramFlow flow(std::move(roles));
    int lines = 0;
    int count = 0;
    ncplot::FrameClock frames;
    for (std::size_t at = 0; flow.Next(at);) {
        const std::string& raw = texts[at];
        // Counts lines run, not lines of the file, so a sub program line counts each time it runs.
        // The count stays at INT_MAX instead of overflowing.
        lines = lines < INT_MAX ? lines + 1 : lines;
        // The words as a control reads them: no comments, either case.
        std::string block = ncwords::BlockWords(raw);
        std::replace_if(
            block.begin(), block.end(), [](char c) { return c == 'D' || c == 'E' || c == '%'; },
            'C');
        const int taken = plot.ExecuteBlock(block);
        plot.ShowBlockState(raw);
        if (taken == Projection3D::NotANumber) {
            // The index counts from 0 and the reported line from 1, which leaves 0 free to mean no
            // refusal.
            if (refusal != nullptr)
                *refusal = {at + 1, raw};
            break;
        }
        // Tested after execution, so the stop line itself is executed, shown and counted.
        if (ncplot::isStop(block))
            break;
        if (++count == ncplot::PollEvery) {
            pacer.Poll();
            count = 0;
        }
        // At level 0 nothing pauses and the screen shows a frame now and
        // then: the window is shown at most once a frame.
        if (pacer.Level() > 0 || frames.due()) {
            plot.FlushBlockState();
            if (shown)
                shown();
            Projection3D::Pace(pacer.Level());
        }
    }
    // At level 0 the last blocks may fall between two frames, so their state is flushed here, also
    // after a stop.
    plot.FlushBlockState();
    return lines;
}

Projection3D MakeNcProjection(platform::DrawContext* dc, const SdNcDrawSettings& s)
{
    return Projection3D(dc, s.ncViewAngleA, s.ncViewAngleB, s.ncViewAngleC, s.ncColour1,
                        s.ncColour2, s.ncColour3, s.secondFeedThreshold, s.feedThreshold);
}

void OnSelectNcPlotFile(DrawingWindow& view)
{
    char path[FILEKIT_BUFFER_SIZE] = {};
    // Any other result keeps the earlier file name; the plot mode is entered either way.
    if (es_fn_nc(1, path) == 1)
        view.Settings().NcDrawSettings.PlotFileName = path;
    qelCADCommandFlg = NcPlotMode;
}

void OnPlotNcFile(DrawingWindow& view)
{
    SdNcDrawSettings& s = view.Settings().NcDrawSettings;
    std::unique_ptr<platform::TextFile> file;
    try {
        file = std::make_unique<platform::TextFile>(s.PlotFileName, platform::TextFile::Mode::Read);
    } catch (const platform::FileError&) {
        // Returns before any pen or colour of the window has been changed, so nothing needs
        // putting back.
        platform::messageBox(ncplot::MissingFile + s.PlotFileName);
        return;
    }
    // The window's pen and text colours, put back however the plot ends (a
    // read error goes on to the frame's file-error box).
    struct WindowColours {
        DrawingWindow& view;
        platform::DrawContext* dc;
        platform::Pen pen;
        COLORREF background, text;
        platform::BackgroundMode mode;
        ~WindowColours()
        {
            dc->selectPen(pen);
            dc->setBkColor(background);
            dc->setTextColor(text);
            dc->setBkMode(mode);
            view.Refresh();
        }
    };
    platform::DrawContext* dc = view.WindowDC();
    // The initialisers run in member order, and each setter hands back the previous value for the
    // destructor to restore. Background and text share a type, so swapping them would still
    // compile but restore the wrong colours.
    const WindowColours colours{view, dc, dc->selectPen(platform::Pen{0, 1, ncplot::PlotPen}),
                                dc->setBkColor(view.Settings().DisplayColours.bkcol),
                                dc->setTextColor(ncplot::TextColour),
                                dc->setBkMode(platform::BackgroundMode::Opaque)};
    Projection3D plot = MakeNcProjection(dc, s);
    plot.DrawAxes(dc, ncplot::AxisLength);
    plot.ExecuteBlock(ncplot::StartBlock);
    NcPlotPacer pacer(s.PlotPacingLevel);
    pacer.show = [&s](int level) {
        if (Shell* shell = TheShell())
            shell->ShowStatusProgress(level);
        else
            s.PlotPacingLevel = level;
    };
    NcPlotRefusal refusal;
    {
        // The inner scope ends the guard before the refusal box opens; otherwise the box would get
        // no keys or clicks.
        NcPlotInputGuard guard(pacer);
        PlotNcProgram(
            plot, *file, pacer,
            [&view] {
                // The window shows the path so far before each pause.
                if (platform::pausesEnabled())
                    view.PaintNow();
                else
                    view.Refresh();
            },
            &refusal);
    }
    // Keeps the final level as the starting level of the next plot.
    s.PlotPacingLevel = pacer.Level();
    if (refusal.line > 0) {
        const std::string shown = platform::cp932::cutBytes(refusal.text, ncplot::ShownLineBytes);
        platform::messageBox(platform::formatC(ncplot::NotANumberStop, s.PlotFileName.c_str(), refusal.line,
                                               (shown + (shown.size() < refusal.text.size() ? "..." : "")).c_str()));
    }
}

void RedrawNcPlotArea(DrawingWindow& view, int x, int y, bool press)
{
    if (press)
        ncplot::lastTurnPoint = QPoint(x, y);
    // A degree per 5 pixels; what is left over stays for the next event,
    // so slow drags turn as far as fast ones.
    const int turnB = (x - ncplot::lastTurnPoint.x()) / 5;
    const int turnA = (y - ncplot::lastTurnPoint.y()) / 5;
    // Advances only by the pixels already turned into degrees. A move of 13 pixels turns 2 degrees
    // and moves the point by 10, leaving 3; division truncates towards zero, so -13 gives -2 and
    // leaves -3.
    ncplot::lastTurnPoint += QPoint(turnB * 5, turnA * 5);
    SdNcDrawSettings& s = view.Settings().NcDrawSettings;
    ncplot::clearWindow(view);
    s.ncViewAngleB += turnB;
    // Window y grows downwards, so dragging down lowers angle A, while dragging right raises angle
    // B.
    s.ncViewAngleA -= turnA;
    Projection3D plot = MakeNcProjection(view.WindowDC(), s);
    plot.DrawAxes(view.WindowDC(), ncplot::AxisLength);
    view.Refresh();
}

void OnRedraw3D(DrawingWindow& view)
{
    qelCADCommandFlg = NcPlotMode;
    ncplot::clearWindow(view);
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen pen = dc->selectPen(platform::Pen{0, 1, ncplot::PlotPen});
    Projection3D plot = MakeNcProjection(dc, view.Settings().NcDrawSettings);
    plot.DrawAxes(dc, ncplot::AxisLength);
    const CqelcadDoc& doc = *view.GetDocument();
    // Figures are numbered from 1 to m_FigureCount inclusive; slot 0 is not drawn.
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        const ZUKEI& z = doc.m_Figures[i];
        // Draws only figures whose display flag is exactly 1 and whose type lies from 1 up to and
        // including ClassElementMin.
        if (doc.m_DisplayFlags[i] == 1 && z.type > 0 && z.type <= FigureKind::ClassElementMin)
            plot.DrawFigure(dc, z);
    }
    // The pen is put back by hand here, so an early return added above would have to restore it
    // too.
    dc->selectPen(pen);
    view.Status(1, ncplot::Redraw3DStatus);
    view.Refresh();
}
