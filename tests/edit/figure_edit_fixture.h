#pragma once
// The drawing window of view_fixture.h with the helpers of the figure
// editing tests: frame and view commands through the router, arcs,
// selections and a recording message-box responder.
#include "platform/messagebox.h"
#include "view_fixture.h"

class FigureEditTest : public ViewTest {
protected:
    void send(int id) { frame->SendCommand(id); }

    int addArc(double cx, double cy, double r, double sa, double ea)
    {
        ZUKEI z{};
        gs_SetDxfLine_arc(&z, cx, cy, r, sa, ea);
        doc->AddFigure(&z, 0);
        return doc->m_FigureCount;
    }
    void select(std::initializer_list<int> indices)
    {
        for (int i : indices)
            doc->m_SelectFlags[i] = 1;
    }
    ZUKEI& fig(int i) { return doc->m_Figures[i]; }

    platform::RecordingResponder boxes;
};

// Point and length comparisons of the figure tests.
#define EXPECT_POINT(x, y, ex, ey)      \
    do {                                \
        EXPECT_NEAR((x), (ex), 1e-6);   \
        EXPECT_NEAR((y), (ey), 1e-6);   \
    } while (0)
