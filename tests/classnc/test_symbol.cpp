// The class symbols in pixels: each class code's drawer puts its class
// colour where its outline lies, with the text rules of the reamer, tap,
// bolt, retainer, guide post and punch stopper; grey for colour flag 0;
// the blink leaves the surface as it was; and the picking of elements.
#include <gtest/gtest.h>

#include <QImage>

#include "classnc/ClassElement.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {

// Red sits in the lowest byte, green in the next and blue above it, so rgb(255, 0, 0) is 0x0000FF
// and black is 0. That is why count(0) gives the number of pixels left black.
constexpr COLORREF rgb(int r, int g, int b)
{
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}

// A class element at (0, 0) built as the place command builds it.
ZUKEI element(int code, double d, double md, double sx, double sy, double le, const std::string& text,
              double an = 0.0)
{
    // The constructor takes its values by position, so an argument added or moved here shifts the
    // rest, and the compiler accepts that as long as the types convert.
    ClassElement e(0.0, 101, 51, code, d, 10.0, 0.0, 0.0, 1, md, 1.0, 1.0, 1, 0.0, 0.0, 0, 0, 0, 0.0, an, 0.0,
                   le, 0, 0, 0, 0, 0, 0.0, 0.0, 40, sx, sy, 0.0, 0.0, text);
    // Zeroed first, so that a field MakeAttrText does not set reads as 0 and not as an
    // indeterminate value.
    ZUKEI z{};
    e.MakeAttrText(&z);
    return z;
}

// Scale and origin are set through free functions and outlive a test, so SetUp keeps the old ones
// and TearDown puts them back; otherwise later tests in the same process would start with the
// values set here.
class Symbols : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scale = gs_Getgscale();
        gs_Getgpram(&m_ox, &m_oy);
        gs_SetMDIgScale(4.0);
        gs_Setgpram(400, 300);
        m_image = QImage(800, 600, QImage::Format_RGB32);
        m_image.fill(Qt::black);
        // The context draws into m_image itself, so it is made once the image has its size, and a
        // test may read or refill the image directly.
        m_dc = std::make_unique<platform::DrawContext>(m_image);
    }
    void TearDown() override
    {
        gs_SetMDIgScale(m_scale);
        gs_Setgpram(m_ox, m_oy);
    }
    // Whether the colour lies within one pixel of the world point.
    bool colourNear(double wx, double wy, COLORREF colour) const
    {
        // The outline and the converted point can round to neighbouring pixels, hence the square
        // of three by three. An expected miss is strict in turn: none of the nine pixels may have
        // the colour, so an off point must keep clear of the outline by more than one pixel.
        const int px = gs_Getmposx(wx), py = gs_Getmposy(wy);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (m_dc->pixel(px + dx, py + dy) == colour)
                    return true;
        return false;
    }
    int count(COLORREF colour) const
    {
        int n = 0;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                n += m_dc->pixel(x, y) == colour;
        return n;
    }

    QImage m_image;
    // Declared after m_image and so destroyed before it, while the image it draws into still
    // exists.
    std::unique_ptr<platform::DrawContext> m_dc;

private:
    double m_scale = 1.0;
    int m_ox = 0, m_oy = 0;
};

// Both points are world coordinates relative to the element at (0, 0). The test allows no colour
// in the image other than black and this one.
struct SymbolCase {
    const char* name;
    int code;
    double d, md, sx, sy, le;
    const char* text;
    COLORREF colour;
    double onX, onY;    // a point on the symbol
    double offX, offY;  // a point the symbol leaves out
};

const COLORREF Part = rgb(41, 64, 190);
// The case passes 0 for each size, so the outline can only come from this text: colour is expected
// at (0, 6), half of HZA12.0.
const char* const Bolt = "M6   HDA10.0   HDB 6.0    UDD 6.8    UDIZ0.0    HZA12.0    HZZ 8.0";
const char* const Retainer =
    "RT   20.0   AA40.0  EE30.0  RR20.0  FF10.0  TPM6.0   TPC20.0  TPB20.0  RJ10.0  RH5.0   RG5.0";
const char* const GuidePost = "GP   AA60.0   BB40.0   -20.0  TPA40.0  TPB30.0  TAPM8.0  RM10.0  RML30.0";

class EachSymbol : public Symbols, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(EachSymbol, IsDrawnInItsClassColour)
{
    const SymbolCase& c = GetParam();
    const ZUKEI z = element(c.code, c.d, c.md, c.sx, c.sy, c.le, c.text);
    // In place before the drawing, so that a message box raised by a drawer is recorded and can be
    // checked afterwards.
    platform::RecordingResponder boxes;
    // The drawers store values in the element they are called on, so a scratch element takes them
    // while z stays as built.
    ClassElement scratch;
    EXPECT_EQ(scratch.DrawSymbol(m_dc.get(), &z, 1), 0);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(colourNear(c.onX, c.onY, c.colour)) << c.name;
    EXPECT_FALSE(colourNear(c.offX, c.offY, c.colour)) << c.name;
    // Only the class colour is drawn.
    EXPECT_EQ(count(c.colour) + count(0), m_image.width() * m_image.height());
}

// The numbers after the code are d, md, sx, sy and le; the last four are the point on the outline
// and the point off it. A centre drill with d = 10 has radius 5, so (5, 0) is coloured and (3, 0)
// is not. The tap has d = 20 but M6 in its text: (3, 0) is coloured, and (10, 0), where d would
// put the circle, is not. The names become test names, so they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Class, EachSymbol,
    ::testing::Values(
        SymbolCase{"CentreDrill", 1011, 10, 0, 0, 0, 0, "", rgb(5, 4, 255), 5, 0, 3, 0},
        SymbolCase{"Drill", 1012, 10, 0, 0, 0, 0, "", rgb(255, 0, 0), 0, 5, 3, 0},
        // The reamer's text names its size: 10, whatever the field says.
        SymbolCase{"ReamerByText", 1014, 4, 0, 0, 0, 0, "RM10    DZZ30     UDD9.7   UDIZ5.0   BRCH",
                   rgb(255, 0, 255), 5, 0, 2, 0},
        SymbolCase{"ReamerDiagonal", 1014, 4, 0, 0, 0, 0, "", rgb(255, 0, 255), 1, 1, 1, 0},
        SymbolCase{"TapOuter", 1015, 20, 0, 0, 0, 0, "M6     P1.0    DZZ18     UDD 5.1        UDIZ4.0",
                   rgb(0, 255, 0), 3, 0, 10, 0},
        SymbolCase{"TapInner", 1015, 20, 0, 0, 0, 0, "M6     P1.0    DZZ18     UDD 5.1        UDIZ4.0",
                   rgb(0, 255, 0), -2.5, 0, -1.5, 0},
        SymbolCase{"Boring", 1031, 10, 0, 0, 0, 0, "", rgb(44, 40, 200), 5, 0, 3, 0},
        SymbolCase{"CarbideDrill", 1032, 10, 0, 0, 0, 0, "", rgb(255, 155, 180), 5, 0, 3, 0},
        SymbolCase{"Chamfer", 1033, 10, 0, 0, 0, 0, "", rgb(55, 120, 125), 5, 0, 3, 0},
        SymbolCase{"Vertical", 1035, 10, 0, 0, 0, 0, "", rgb(125, 55, 10), 5, 0, 3, 0},
        SymbolCase{"TwoFlute", 1036, 10, 0, 0, 0, 0, "", rgb(125, 55, 10), 5, 0, 3, 0},
        SymbolCase{"Bolt", 1131, 0, 0, 0, 0, 0, Bolt, Part, 0, 6, 0, 4.5},
        SymbolCase{"Retainer", 1134, 0, 0, 0, 0, 0, Retainer, Part, 0, -10, 0, -7},
        SymbolCase{"GuidePost", 1135, 0, 0, 0, 0, 0, GuidePost, Part, 0, -10, 0, -7},
        SymbolCase{"Counterbore", 2051, 20, 10, 0, 0, 0, "", Part, 10, 0, 7, 0},
        SymbolCase{"Pocket", 2052, 0, 10, 40, 20, 0, "", Part, 0, 10, 0, 5},
        SymbolCase{"KeySlot", 2053, 0, 10, 10, 40, 0, "", Part, 0, 10, 3, 10},
        // Long hole 50 by 20 is drawn as 20 by 50, turned a quarter.
        SymbolCase{"LongHole", 2054, 0, 10, 50, 20, 0, "", Part, 0, -10, 0, -5},
        SymbolCase{"USlot", 2055, 10, 10, 0, 0, 30, "", Part, 15, 5, 15, 2},
        SymbolCase{"VSlot", 2056, 10, 10, 0, 0, 30, "", Part, -10, 0, -7, 0},
        SymbolCase{"HeelGuide", 2057, 0, 10, 20, 40, 0, "", Part, 0, 10, 10, 10},
        // Relief 2 from "SPLE": R = 5 + 2.
        SymbolCase{"PunchStopper", 2059, 10, 10, 0, 0, 50, "8     UDD7.7   SPLE2.0   SPZZ5.3", Part, -7, 0,
                   -6, 0},
        // No keyword and 50 from the columns: R = 5 + 2 again.
        SymbolCase{"PunchStopperDefault", 2059, 10, 10, 0, 0, 50, "", Part, 2.5, 7, 2.5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Symbols, ColourFlagZeroDrawsGreyAndCodesWithoutDrawerDrawNothing)
{
    ClassElement scratch;
    const ZUKEI drill = element(1012, 10, 0, 0, 0, 0, "");
    scratch.DrawSymbol(m_dc.get(), &drill, 0);
    EXPECT_TRUE(colourNear(5, 0, rgb(88, 88, 88)));
    // Wiped so that the grey drill does not count in the check for an untouched image at the end.
    m_image.fill(Qt::black);
    // The sizes are all 10, so an empty image here comes from the code and not from a zero size.
    for (int code : {1013, 1132, 2058, 2082}) {
        const ZUKEI z = element(code, 10, 10, 10, 10, 10, "");
        scratch.DrawSymbol(m_dc.get(), &z, 1);
    }
    // A hole of diameter 0 draws nothing either, and says nothing.
    platform::RecordingResponder boxes;
    const ZUKEI none = element(1011, 0, 0, 0, 0, 0, "");
    scratch.DrawSymbol(m_dc.get(), &none, 1);
    EXPECT_EQ(count(0), m_image.width() * m_image.height());
    EXPECT_TRUE(boxes.shown().empty());
}

// One scratch element serves all three symbols, and each check follows its own drawing. The tap's
// 6 comes from M6, as md was passed as 0; the long hole's 50 by 20 is stored turned as 20 by 50;
// the stopper's length of 50 is replaced by the relief of 2.
TEST_F(Symbols, DrawersLeaveTheirValuesInTheRecord)
{
    ClassElement scratch;
    const ZUKEI tap = element(1015, 20, 0, 0, 0, 0, "M6     P1.0    DZZ18     UDD 5.1        UDIZ4.0");
    scratch.DrawSymbol(m_dc.get(), &tap, 1);
    EXPECT_EQ(scratch.GetMD(), 6.0);
    const ZUKEI hole = element(2054, 0, 10, 50, 20, 0, "");
    scratch.DrawSymbol(m_dc.get(), &hole, 1);
    EXPECT_EQ(scratch.GetSX(), 20.0);
    EXPECT_EQ(scratch.GetSY(), 50.0);
    const ZUKEI stop = element(2059, 10, 10, 0, 0, 50, "");
    scratch.DrawSymbol(m_dc.get(), &stop, 1);
    EXPECT_EQ(scratch.GetLE(), 2.0);
}

TEST_F(Symbols, BadBoltAndStopperSayWhy)
{
    ClassElement scratch;
    platform::RecordingResponder boxes;
    const ZUKEI bolt = element(1131, 0, 0, 0, 0, 0, "UDD6.8  M6");  // the key at the start does not count
    scratch.DrawSymbol(m_dc.get(), &bolt, 1);
    // Checked before the stopper is drawn, because that one does leave pixels behind.
    EXPECT_EQ(count(0), m_image.width() * m_image.height());
    const ZUKEI stop = element(2059, 0, 10, 0, 0, 3, "x");
    scratch.DrawSymbol(m_dc.get(), &stop, 1);
    // ASSERT and not EXPECT: with fewer than two texts the indexing below would run past the end.
    ASSERT_EQ(boxes.texts().size(), 2u);
    // rfind with position 0 finds the text only at the very start, so this checks the beginning of
    // the message and leaves the rest of it open.
    EXPECT_EQ(boxes.texts()[0].rfind("Bolt　UDD/HZA 設定エラー", 0), 0u);
    EXPECT_EQ(boxes.texts()[1].rfind("ERROR !!  m_dis=0 \n", 0), 0u);
    EXPECT_EQ(boxes.texts()[1].back(), 'x');
    EXPECT_GT(count(Part), 0);  // the stopper is still drawn
}

TEST_F(Symbols, BlinkEndsWithTheSurfaceAsItWas)
{
    // A colour other than black tells a restored surface from one that was merely cleared.
    m_image.fill(QColor(10, 20, 30));
    const QImage before = m_image.copy();
    ClassElement scratch;
    const ZUKEI z = element(2052, 0, 10, 40, 20, 0, "");
    scratch.Blink(m_dc.get(), &z);
    EXPECT_EQ(m_image, before);
    // A mode left behind would change how the next drawing through this context combines with the
    // surface.
    EXPECT_EQ(m_dc->rasterMode(), platform::RasterMode::Copy);
}

// A table of class elements with its flags, as the document keeps it.
struct Table {
    // Element 0 is a placeholder in all four vectors, so real elements count from 1 and the index
    // 0 can mean that nothing was found.
    std::vector<ZUKEI> figs{1};
    std::vector<int> displayed{0}, selected{0}, masked{0};
    // Grows the four vectors together, since one index must be valid in each of them, and returns
    // the index of the new element.
    int add(double x, double y, int layer, int type = 1012)
    {
        ZUKEI z{};
        z.type = type;
        z.sx = x;
        z.sy = y;
        z.r = 5.0;
        z.layer = layer;
        figs.push_back(z);
        displayed.push_back(1);
        selected.push_back(0);
        masked.push_back(0);
        return static_cast<int>(figs.size()) - 1;
    }
    int count() const { return static_cast<int>(figs.size()) - 1; }
    // The data pointers are fetched anew for each call, as add() may have moved the vectors.
    int nearest(double x, double y, int classOnly = 0, int number = 0)
    {
        return FindNearestClassElement(figs.data(), displayed.data(), selected.data(), masked.data(), count(), x,
                                       y, static_cast<std::uint8_t>(classOnly), number);
    }
};

TEST(ClassPicking, NearestWithinTenMillimetresAndByTheClassFilter)
{
    Table t;
    t.add(100, 0, 101, 101);     // a line is no class element
    const int a = t.add(0, 0, 101);
    const int b = t.add(10, 0, 102);
    // Finding an element also sets its selected flag, which the next line checks; the flag does
    // not keep it from being found again below.
    EXPECT_EQ(t.nearest(-9.99, 0), a);
    EXPECT_EQ(t.selected[static_cast<std::size_t>(a)], 1);
    EXPECT_EQ(t.nearest(5.0, 0), a);  // a tie: the earlier one
    EXPECT_EQ(t.nearest(5.0, 0, 1, 102), b);
    // With b masked only a is left, and its distance of exactly 10 no longer counts: the limit
    // itself is outside.
    t.masked[static_cast<std::size_t>(b)] = 1;
    EXPECT_EQ(t.nearest(10.0, 0), 0);  // a lies exactly 10 away
}

TEST_F(Symbols, WindowChangesHeightOrClassNumberOfTheElementsInside)
{
    Table t;
    const int in1 = t.add(0, 0, 101);
    const int in2 = t.add(5, 5, 102);
    const int out = t.add(50, 50, 101);
    // Pixels of the world window (-10, -10) to (10, 10).
    const int px1 = gs_Getmposx(-10), py1 = gs_Getmposy(-10), px2 = gs_Getmposx(10), py2 = gs_Getmposy(10);
    // The flag 1 with 101 limits the change to that class number: in2 lies inside the window too,
    // but has 102 and keeps its height of 0.
    EXPECT_EQ(SelectClassElementsInWindow(m_dc.get(), t.figs.data(), t.displayed.data(), t.selected.data(),
                                          t.masked.data(), t.count(), px1, py1, px2, py2, 12.5, 1, 101),
              1);
    EXPECT_EQ(t.figs[static_cast<std::size_t>(in1)].ez, 12.5);
    EXPECT_EQ(t.figs[static_cast<std::size_t>(in2)].ez, 0.0);
    // Here the flag is 0 and the last number is the new class number, so both elements inside are
    // changed. It has to follow the call above, which still needs in1 to have 101.
    EXPECT_EQ(SelectClassElementsInWindowD(m_dc.get(), t.figs.data(), t.displayed.data(), t.selected.data(),
                                           t.masked.data(), t.count(), px1, py1, px2, py2, 0.0, 0, 103),
              2);
    EXPECT_EQ(t.figs[static_cast<std::size_t>(in2)].layer, 103);
    EXPECT_EQ(t.figs[static_cast<std::size_t>(out)].layer, 101);
    EXPECT_EQ(t.selected[static_cast<std::size_t>(out)], 0);
    // An empty window changes nothing.
    EXPECT_EQ(SelectClassElementsInWindow(m_dc.get(), t.figs.data(), t.displayed.data(), t.selected.data(),
                                          t.masked.data(), t.count(), 0, 0, 5, 5, 1.0, 0, 0),
              0);
}

} // namespace
