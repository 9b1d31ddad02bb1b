#pragma once
// The drawing window with the frame's commands, for the editing tools:
// typed inputs through the input bar, snapshots of the figure table and a
// field-by-field comparison of records.
#include <cmath>
#include <vector>

#include "frame/InputBar.h"
#include "tool_fixture.h"

class EditToolTest : public ToolViewTest {
protected:
    void SetUp() override
    {
        ToolViewTest::SetUp();
        // A scale at which the test figures are well apart in pixels.
        // The figures of each test alone, without the axes of a new drawing.
        doc->ClearFigures();
        view->SavedScale = 4.0;
        GRAPH::SetScale(view->SavedScale);
        view->Redraw();
    }

    // A move with no button held, delivered even when the pointer of an
    // earlier test stopped at the same place.
    void hover(QPoint p) { moveWith(p, Qt::NoButton, Qt::NoModifier); }

    void typeA(const std::string& text) { frame->InputField(CInputBar::FieldA)->Write(text); }
    void typeB(const std::string& text) { frame->InputField(CInputBar::FieldB)->Write(text); }

    int addArc(double cx, double cy, double r, double sa, double ea)
    {
        ZUKEI z{};
        gs_SetDxfLine_arc(&z, cx, cy, r, sa, ea);
        doc->AddFigure(&z, 0);
        return doc->m_FigureCount;
    }
    const ZUKEI& fig(int i) const { return doc->m_Figures[i]; }

    // The pixel of the point of circle (cx, cy, r) at angle a.
    static QPoint onCircle(double cx, double cy, double r, double a)
    {
        const double t = a * 3.14159265358979323846 / 180.0;
        return at(cx + r * std::cos(t), cy + r * std::sin(t));
    }

    struct Table {
        int count = 0;
        std::vector<ZUKEI> figures;
    };
    Table snapshot() const
    {
        Table t;
        t.count = doc->m_FigureCount;
        t.figures.assign(doc->m_Figures.begin(), doc->m_Figures.begin() + t.count + 1);
        return t;
    }

    static void expectSameRecord(const ZUKEI& a, const ZUKEI& b, int index)
    {
        SCOPED_TRACE(::testing::Message() << "figure " << index);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.sx, b.sx);
        EXPECT_EQ(a.sy, b.sy);
        EXPECT_EQ(a.sz, b.sz);
        EXPECT_EQ(a.ex, b.ex);
        EXPECT_EQ(a.ey, b.ey);
        EXPECT_EQ(a.ez, b.ez);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.sa, b.sa);
        EXPECT_EQ(a.ea, b.ea);
        EXPECT_EQ(a.ltype, b.ltype);
        EXPECT_EQ(a.lwidth, b.lwidth);
        EXPECT_EQ(a.layer, b.layer);
        EXPECT_EQ(a.flag1, b.flag1);
        EXPECT_EQ(a.flag2, b.flag2);
        EXPECT_EQ(a.flag3, b.flag3);
        EXPECT_EQ(a.dval, b.dval);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.str, b.str);
    }
    // Esc restores the table of the snapshot exactly.
    void expectTable(const Table& t) const
    {
        ASSERT_EQ(doc->m_FigureCount, t.count);
        for (int i = 1; i <= t.count; ++i)
            expectSameRecord(doc->m_Figures[i], t.figures[i], i);
    }

    void expectPoint(double x, double y, double ex, double ey, double tol = 1e-3) const
    {
        EXPECT_NEAR(x, ex, tol);
        EXPECT_NEAR(y, ey, tol);
    }
    static bool cornerMarked(const ZUKEI& z) { return (z.flag3 & 1u) != 0; }
};
