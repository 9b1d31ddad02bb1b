#pragma once
// The NC back-plot: an NC program read block by block and drawn as a wire
// picture through the projection of the plot settings, paced by the arrow
// keys; the picture turned by dragging with the left button in the plot
// mode; and the view's three-dimensional redraw of the drawing through the
// same projection.
#include <QObject>

#include <cstddef>
#include <functional>
#include <string>
#include "core/CommandModes.h"

class DrawingWindow;
class Projection3D;
struct SdNcDrawSettings;

namespace platform {
class DrawContext;
class TextFile;
}

// The command code of the plot mode.
constexpr int NcPlotMode = mode::NcPlot;

// The pacing of a plot: the level and the arrow keys as the plot polls
// them every 16 blocks.
class NcPlotPacer {
public:
    explicit NcPlotPacer(int level) : m_Level(level) {}
    int Level() const { return m_Level; }
    // A key went down or up (while the plot runs).
    void KeyDown(bool left);
    void KeyUp(bool left);
    // The 16-block poll: left (down or pressed since the last poll) slows
    // the plot by one level up to 9, else right quickens it down to 0.
    // Returns whether the level was polled; show receives the level.
    void Poll();
    // Receives the level after each poll.
    std::function<void(int)> show;

private:
    int m_Level;
    bool m_LeftDown = false, m_RightDown = false;
    bool m_LeftPressed = false, m_RightPressed = false;
};

// While it lives, the user's input reaches nothing but the pacing: every
// mouse, key, wheel and close event is swallowed, and the left and right
// arrow keys go to the pacer. Paint events pass.
class NcPlotInputGuard : public QObject {
public:
    explicit NcPlotInputGuard(NcPlotPacer& pacer);
    ~NcPlotInputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NcPlotPacer& m_Pacer;
};

// A line the plot stopped at because a coordinate word of it is no
// finite number: its number (1 the first line of the file; 0 none) and
// its text.
struct NcPlotRefusal {
    std::size_t line = 0;
    std::string text;
};

// The plot loop over the lines of an open program, after the start block:
// each line ("D", "E" and "%" read as "C") is executed and shown in the
// order the control runs them, through the sub programs of the file
// (core/NcProgramFlow.h); a line that is exactly "M30", "M02" or "M00"
// ends the plot, and so does one with a word that is no finite number, as
// a control stops there (refusal, when given, receives it). shown runs
// before each pause, and at level 0, where nothing pauses, at most once
// per displayed frame. Returns the number of lines run.
int PlotNcProgram(Projection3D& plot, platform::TextFile& file, NcPlotPacer& pacer,
                  const std::function<void()>& shown, NcPlotRefusal* refusal = nullptr);

// The projection of the plot settings on a device context.
Projection3D MakeNcProjection(platform::DrawContext* dc, const SdNcDrawSettings& s);

// View commands: cmd::SelectNcPlotFile chooses the program (and enters the
// plot mode), cmd::PlotNcFile (F8) plots it.
void OnSelectNcPlotFile(DrawingWindow& view);
void OnPlotNcFile(DrawingWindow& view);
// The press and drag of the left button in the plot mode: the picture
// turns by the pixel movement since the last point, and only the axis
// cross is drawn again. The press is the first point.
void RedrawNcPlotArea(DrawingWindow& view, int x, int y, bool press);
// cmd::Redraw3D: the drawing's displayed figures projected onto the window.
void OnRedraw3D(DrawingWindow& view);
