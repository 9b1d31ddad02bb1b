// The dimension and symbol painters on the pixels of the drawing surface:
// every sub-kind draws its lines in the dimension-line or symbol colour,
// selection recolours the lines but not the text, markers, the too-small
// rule, and the triangle row.
#include <cmath>

#include "platform/drawcontext.h"
#include "view_fixture.h"
#include "test_param_name.h"

namespace {

// The colours differ from one another, so counting the pixels of one exact value tells lines,
// text, markers, selection and background apart.
constexpr COLORREF Background = 0x052300;
constexpr COLORREF LineColour = 0x643264;
constexpr COLORREF SymbolColour = 0xCD4664;
constexpr COLORREF SelectColour = 0xFF00FF;
constexpr COLORREF MarkColour = 0x888888;
constexpr COLORREF TextColour = 0x00AAFF;

int countColour(const platform::DrawContext& dc, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x)
            n += dc.pixel(x, y) == colour ? 1 : 0;
    return n;
}

// A test stores a record with put, draws it with paint and then counts pixels or compares images.
// The colours and the scale are fixed here, because the expectations depend on them.
class PainterTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        auto& sd = settings();
        sd.DisplayColours.bkcol = Background;
        sd.DisplayColours.selcol = SelectColour;
        sd.DimensionStyle.DimensionLineColour = LineColour;
        sd.DimensionStyle.txcol = MarkColour;
        sd.TextStyle.SymbolColour = SymbolColour;
        // Markers stay off unless a test asks for them; otherwise their pixels would turn up in
        // the image comparisons.
        sd.SelectFilter.MarkerDisplay = 0;
        GRAPH::SetScale(2.0);
        GRAPH::SetViewportSize(400, 300);
        // Clearing comes after the base set-up, so each test starts from a surface holding the
        // background colour alone.
        gs_cls(m_DrawDC, Background);
    }

    // A record of kind 252 or 270 stored as the last figure, displayed.
    int put(int kind, int sub, double x1, double y1, double x2, double y2, double tx, double ty,
            const std::string& text = "12.5", double sz = 0.0)
    {
        ZUKEI z{};
        if (kind == FigureKind::Dimension)
            gs_SetDxfLine_dim(&z, x1, y1, x2, y2, tx, ty, sz, 0.0, 0);
        else
            gs_SetDxfLine_symb(&z, x1, y1, x2, y2, tx, ty, sz, 0.0, 0);
        // The sub-kind is written after the builder has run, so it replaces whatever the builder
        // left in ltype.
        z.ltype = sub;
        // This is the text height: 11 at scale 2.0 gives 22 pixels, while scale 0.5 gives only
        // 5.5.
        z.lwidth = 11;
        z.color = TextColour;
        z.dval = 5.0;
        z.str = text;
        // The count is raised first and then used as the index, so the record's index equals the
        // new count. The flag arrays run parallel to the figures and must be set at the same
        // index.
        const int i = ++doc->m_FigureCount;
        doc->m_Figures[i] = z;
        doc->m_DisplayFlags[i] = 1;
        doc->m_SelectFlags[i] = 0;
        doc->m_MaskFlags[i] = 0;
        return i;
    }

    // The draw-all pass's dispatch: the balloon and the triangles are
    // symbols, every other sub-kind (the arrow symbol too) a dimension.
    void paint(int i)
    {
        // The choice rests on the sub-kind alone, not on the kind passed to put. Sub-kind 51 is
        // stored as a symbol but goes to DrawDimensionFigure, and its case still expects the
        // symbol colour.
        const int sub = doc->m_Figures[i].ltype;
        if (sub == 52 || sub == 53 || sub == 54)
            view->DrawSymbolFigure(i);
        else
            view->DrawDimensionFigure(i);
    }
};

// The coordinates and sz go to put unchanged; lines is the colour that must appear on the surface.
struct SubKindCase {
    const char* name;
    int kind;
    int sub;
    double x1, y1, x2, y2, tx, ty;
    double sz;
    COLORREF lines;
};

class PaintsEverySubKind : public PainterTest, public ::testing::WithParamInterface<SubKindCase> {};

TEST_P(PaintsEverySubKind, InItsLineColour)
{
    const SubKindCase& c = GetParam();
    doc->ClearFigures();  // the record alone, for the draw-all pass below
    const int i = put(c.kind, c.sub, c.x1, c.y1, c.x2, c.y2, c.tx, c.ty, "12.5", c.sz);
    // This has to be a copy, as a reference would follow any change the painter made and the
    // comparison at the end would prove nothing.
    const ZUKEI before = doc->m_Figures[i];
    paint(i);
    EXPECT_GT(countColour(*m_DrawDC, c.lines), 20) << "sub-kind " << c.sub;
    // The draw-all pass hands the record to that same painter.
    const QImage painted = m_DrawDC->image().copy();
    // The saved image is a deep copy and survives this clearing. Without the clearing, the first
    // drawing would remain, and a draw-all pass that drew nothing would still match.
    gs_cls(m_DrawDC, Background);
    view->DrawAllFigures(1);
    EXPECT_EQ(m_DrawDC->image(), painted) << "sub-kind " << c.sub;
    // The record itself stays as it was.
    const ZUKEI& after = doc->m_Figures[i];
    // The comparison is exact, so even a rounding error from converting the coordinates and back
    // would count as a change.
    EXPECT_EQ(after.sx, before.sx);
    EXPECT_EQ(after.ey, before.ey);
    EXPECT_EQ(after.sa, before.sa);
    EXPECT_EQ(after.ea, before.ea);
}

constexpr int Dim = FigureKind::Dimension;
constexpr int Sym = FigureKind::Symbol;

INSTANTIATE_TEST_SUITE_P(
    Painters, PaintsEverySubKind,
    ::testing::Values(SubKindCase{"Dim11", Dim, 11, 0, 0, 50, 0, 25, 20, 0, LineColour},
                      SubKindCase{"Dim12", Dim, 12, 0, 0, 50, 0, 25, 20, 0, LineColour},
                      SubKindCase{"Dim14", Dim, 14, 0, 0, 50, 0, 25, 20, 0, LineColour},
                      SubKindCase{"Dim411", Dim, 411, 0, 0, 50, 0, 25, 20, 0, LineColour},
                      SubKindCase{"Dim13", Dim, 13, 0, 0, 0, -30, 40, 0, 0, LineColour},
                      SubKindCase{"Dim131", Dim, 131, 0, 0, 40, -10, 40, 10, 0, LineColour},
                      SubKindCase{"Dim41", Dim, 41, 10, 0, -10, 0, 30, 0, 0, LineColour},
                      SubKindCase{"Dim42", Dim, 42, 10, 0, 0, 0, 30, 0, 0, LineColour},
                      SubKindCase{"Dim81", Dim, 81, 0, 0, 0, 60, 30, 10, 0, LineColour},
                      SubKindCase{"Dim93", Dim, 93, 0, 0, 30, 20, 30, 20, 0, LineColour},
                      SubKindCase{"Symbol51", Sym, 51, 0, 0, 30, 20, 30, 20, 0, SymbolColour},
                      SubKindCase{"Symbol52", Sym, 52, 0, 0, 30, 20, 30, 20, 0, SymbolColour},
                      SubKindCase{"Symbol53", Sym, 53, 0, 0, 0, 5, 0, 0, 2, SymbolColour},
                      SubKindCase{"Symbol54", Sym, 54, 0, 0, 20, 20, 20, 20, 0, SymbolColour}),
                         testparam::CaseName());

TEST_F(PainterTest, TheDrawAllPassSkipsSubKindsWithoutAPainter)
{
    doc->ClearFigures();
    // Sub-kind 20 is skipped by the draw-all pass although DrawDimensionFigure, called directly,
    // does draw its text, as the next test shows.
    put(Dim, 115, 0, 0, 50, 0, 25, 20);
    put(Dim, 20, 0, 0, 50, 0, 25, 20);
    put(Sym, 55, 0, 0, 30, 20, 30, 20);
    view->DrawAllFigures(1);
    // Background pixels equal to the whole area mean that neither lines nor text were drawn.
    EXPECT_EQ(countColour(*m_DrawDC, Background), m_DrawDC->width() * m_DrawDC->height());
}

TEST_F(PainterTest, TextOnlySubKindsDrawNoLines)
{
    paint(put(Dim, 20, 0, 0, 50, 0, 25, 20));
    EXPECT_EQ(countColour(*m_DrawDC, LineColour), 0);
    EXPECT_GT(countColour(*m_DrawDC, TextColour), 0);
}

TEST_F(PainterTest, SelectionRecoloursTheLinesButNotTheText)
{
    const int i = put(Dim, 12, 0, 0, 50, 0, 25, 20);
    // The flag is set after put, which resets it to 0.
    doc->m_SelectFlags[i] = 1;
    paint(i);
    EXPECT_EQ(countColour(*m_DrawDC, LineColour), 0);
    EXPECT_GT(countColour(*m_DrawDC, SelectColour), 20);
    EXPECT_GT(countColour(*m_DrawDC, TextColour), 0);
}

TEST_F(PainterTest, MarkerDisplayMarksEveryTextPosition)
{
    settings().SelectFilter.MarkerDisplay = 1;
    const int a = put(Dim, 12, 0, 0, 50, 0, 25, 20);
    const int b = put(Sym, 52, 0, 0, -60, -40, -60, -40);
    paint(a);
    paint(b);
    for (const QPoint p : {at(25, 20), at(-60, -40)}) {
        int marks = 0;
        // The window is 9 by 9 pixels around the text position, and more than 3 of its 81 pixels
        // must have the marker colour.
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                marks += m_DrawDC->pixel(p.x() + dx, p.y() + dy) == MarkColour ? 1 : 0;
        EXPECT_GT(marks, 3) << p.x() << "," << p.y();
    }
}

TEST_F(PainterTest, ATextTooSmallForTheScaleHidesTheWholeRecord)
{
    // Height 11 at scale 0.5 maps to 5.5 pixels, below the smallest font.
    GRAPH::SetScale(0.5);
    // The coordinates are larger than elsewhere so that the lines would still be visible at this
    // scale: 500 maps to 250 pixels. An empty surface therefore comes from the text rule and not
    // from tiny lines.
    paint(put(Dim, 12, 0, 0, 500, 0, 250, 200));
    paint(put(Sym, 52, 0, 0, 300, 200, 300, 200));
    EXPECT_EQ(countColour(*m_DrawDC, Background), m_DrawDC->width() * m_DrawDC->height());
}

TEST_F(PainterTest, TriangleRowDrawsTheWholeNumberOfTrianglesAndKeepsTheToolState)
{
    // 7 and 33.0 are arbitrary marks; the checks at the end find them changed if the painter
    // leaves its own values in this shared state.
    dm_count = 7;
    settings().TextStyle.TextAngle = 33.0;
    // The size 3.9 must give 3 triangles, as in the reference call below; rounding to the nearest
    // number would give 4.
    const int i = put(Sym, 53, 10, 10, 15, 6, 0, 0, "", 3.9);
    doc->m_Figures[i].r = 45.0;
    paint(i);

    QImage expected(m_DrawDC->width(), m_DrawDC->height(), QImage::Format_RGB32);
    platform::DrawContext reference(expected);
    // A QImage created from a size alone has undefined contents, so the reference must be cleared
    // before it can be compared.
    gs_cls(&reference, Background);
    reference.selectPen({0, 1, SymbolColour});
    gs_SymbleMk_W(&reference, 10, 10, 15, 6, 3);
    EXPECT_EQ(m_DrawDC->image(), expected);

    EXPECT_EQ(dm_count, 7);
    EXPECT_EQ(settings().TextStyle.TextAngle, 33.0);
}

TEST_F(PainterTest, ThePenOfTheSurfaceIsPutBack)
{
    // The pen differs from the painters' line colours, so a pen left behind by either one is
    // noticed. One check after both calls is enough: if the second put back a wrong pen left by
    // the first, that would still show.
    const platform::Pen mine{2, 3, 0x123456};
    m_DrawDC->selectPen(mine);
    paint(put(Dim, 41, 10, 0, -10, 0, 30, 0));
    paint(put(Sym, 54, 0, 0, 20, 20, 20, 20));
    EXPECT_EQ(m_DrawDC->pen(), mine);
}

} // namespace
