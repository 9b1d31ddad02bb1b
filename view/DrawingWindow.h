#pragma once
// What the tools (edit, contour, classnc) see of a drawing window: its
// document and settings, its pictures, its redraws, the click dispatcher
// and the Esc step, the points of the last press and move and the origins
// set in it. The view implements it; nothing more of the view is theirs.
#include <QPoint>

#include <string>
#include <vector>

class CqelcadDoc;
class QWidget;
class SystemData;

namespace platform {
class CommandTable;
class DrawContext;
} // namespace platform

// The shared drawing surface; it exists from the first view's initial
// update to the end of the program.
extern platform::DrawContext* m_DrawDC;

// What the last transform of the move dialog did to a window's drawing,
// kept as it ran: Esc takes back exactly that step, whatever the dialog
// shows since or which window the dialog serves next.
struct FigureMoveStep {
    int mode = 0;         // 0 none, 1 move, 2 rotate, 3 mirror, 4 scale
    int copies = 0;       // copies appended behind countBefore
    int countBefore = 0;  // the figure count before the step
    double dx = 0.0;
    double dy = 0.0;
    double angle = 0.0;   // rotation angle, or the mirror line's angle
    double pointX = 0.0;  // rotation centre, or a point on the mirror line
    double pointY = 0.0;
    // The figures selected at Go: Esc moves these back, not what is
    // selected by then.
    std::vector<int> figures;
};

class DrawingWindow {
public:
    virtual CqelcadDoc* GetDocument() const = 0;
    virtual SystemData& Settings() const = 0;
    // Status-bar text (pane 1 coordinates, 2 messages).
    virtual void Status(int pane, const std::string& text) const = 0;
    // The window's commands; the frame routes to them while it is active.
    virtual platform::CommandTable& CommandTable() = 0;

    // The window image (what the window shows) and the window's copy of
    // its last picture.
    virtual platform::DrawContext* WindowDC() const = 0;
    virtual platform::DrawContext* BackBuffer() const = 0;
    // Copies src onto the window image and asks for a paint.
    virtual void PutToWindow(platform::DrawContext* src) = 0;
    // Puts the drawing surface's picture into the window and the back
    // buffer and asks for a paint.
    virtual void ShowWindow() = 0;
    virtual void Redraw() = 0;
    virtual void RedrawMode(int mode) = 0;
    // Sets the displayed flags of the figure kinds that can lie outside
    // the window from a test against the visible area. Returns 0.
    virtual int UpdateVisibleSet() = 0;
    // Asks for a paint of what was drawn into the window image.
    virtual void Refresh() = 0;
    // Paints the window image now.
    virtual void PaintNow() = 0;
    // A window pixel on the screen.
    virtual QPoint ToScreen(QPoint pixel) const = 0;
    // The window as the parent of a dialog.
    virtual QWidget* Widget() = 0;

    // The click dispatcher at a pixel with step 1 or 2.
    virtual int OnCommandClick(int x, int y, int step) = 0;
    // The Esc step: undoes the last step while fx_mUndo is set and resets
    // the step state.
    virtual int UndoCommandStep() = 0;
    // The view's construction by clicks.
    virtual int ConstructFigureByClicks(int step, int pickedIndex, double x, double y) = 0;
    // Deletes the class elements inside the dragged window.
    virtual void DeleteClassElementsInWindow() = 0;

    // The pixels of the last left press and of the last move.
    virtual QPoint PressPoint() const = 0;
    virtual QPoint LastPoint() const = 0;
    // The entry of the candidate chosen by the last move; 0 none.
    virtual int Candidate() const = 0;
    // The class and NC origins set by the origin clicks (world mm).
    virtual double ClassOriginX() const = 0;
    virtual double ClassOriginY() const = 0;
    virtual double NcOriginX() const = 0;
    virtual double NcOriginY() const = 0;
    // Path last opened into or saved from the window; empty in a new one.
    virtual const std::string& FilePath() const = 0;
    // The move dialog's last step in this window.
    virtual FigureMoveStep& LastFigureMove() = 0;

protected:
    ~DrawingWindow() = default;
};

// The drawing window a widget is, or null (no window active, or another
// kind of widget).
DrawingWindow* AsDrawingWindow(QWidget* widget);
