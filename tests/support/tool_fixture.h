#pragma once
// The drawing window of view_fixture.h with the helpers of the dimension,
// symbol and text tests: frame commands, moves with keys held, double
// clicks and a look for a colour on the drawing surface.
#include <QMouseEvent>

#include "view_fixture.h"

class ToolViewTest : public ViewTest {
protected:
    void send(int id) { frame->SendCommand(id); }

    // A move with the given buttons held and keys down.
    void moveWith(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(view->mapToGlobal(p)), Qt::NoButton,
                      buttons, mods);
        QApplication::sendEvent(view, &e);
    }
    void doubleClick(QPoint p)
    {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(p), QPointF(view->mapToGlobal(p)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    // A move far enough from the last press to count.
    void moveTo(QPoint p) { QTest::mouseMove(view, p); }

    // Whether the drawing surface holds the colour within r pixels of p.
    static bool surfaceShows(QPoint p, COLORREF colour, int r = 3)
    {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (m_DrawDC->pixel(p.x() + dx, p.y() + dy) == colour)
                    return true;
        return false;
    }

    // The world point of the pixel of a world point.
    static double px(double wx) { return gs_Absx(gs_Getmposx(wx)); }
    static double py(double wy) { return gs_Absy(gs_Getmposy(wy)); }
};
