// The text renderer on a recording of its drawing calls: a fake measurer
// gives every code page 932 byte half the cell height in width, so the
// expected positions follow from the layout rules alone.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/drawcontext.h"
#include "shapemath/shapemath.h"
#include "view/DXFMTextREV14.h"

namespace {

struct Written {
    int x;
    int y;
    std::string text;
    platform::Font font;
    COLORREF textColour;
    COLORREF backColour;
};

class RecordingCanvas : public MTextCanvas {
public:
    platform::Font selectFont(const platform::Font& font) override
    {
        const platform::Font previous = m_font;
        m_font = font;
        ++selections;
        return previous;
    }
    void setBkColor(COLORREF c) override { m_back = c; }
    void setTextColor(COLORREF c) override { m_text = c; }
    platform::Point textExtent(const std::string& s) override
    {
        const int cell = m_font.height;
        return {static_cast<int>(platform::cp932::byteLength(s)) * (cell / 2), cell};
    }
    void textOut(int x, int y, const std::string& s) override
    {
        written.push_back({x, y, s, m_font, m_text, m_back});
    }
    const platform::Font& font() const { return m_font; }

    std::vector<Written> written;
    int selections = 0;

private:
    platform::Font m_font;  // the context's own font until one is selected
    COLORREF m_text = 0;
    COLORREF m_back = 0;
};

ZUKEI textRecord(const std::string& s, double x, double y, double height, int attachment,
                 double angle = 0.0)
{
    ZUKEI z{};
    z.type = FigureKind::Text;
    z.sx = x;
    z.sy = y;
    z.r = height;
    z.sa = angle;
    z.ltype = attachment;
    z.str = s;
    return z;
}

std::vector<std::string> textsOf(const RecordingCanvas& c)
{
    std::vector<std::string> out;
    for (const Written& w : c.written)
        out.push_back(w.text);
    return out;
}

// The library's mapping: origin (100, 500) and the scale each test gives,
// put back afterwards.
class TextRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scale = gs_Getgscale();
        gs_Getgpram(&m_ox, &m_oy);
        useScale(4.0);
        gs_Setgpram(100, 500);
    }
    void TearDown() override
    {
        gs_SetMDIgScale(m_scale);
        gs_Setgpram(m_ox, m_oy);
    }
    void useScale(double s)
    {
        scale = s;
        gs_SetMDIgScale(s);
    }
    void draw(const ZUKEI& z, int upright = 0)
    {
        renderer.Draw(&canvas, z, 0x0000FF, 0x052300, "IPAGothic", scale, upright);
    }

    double scale = 4.0;
    RecordingCanvas canvas;
    DXFMTextREV14 renderer;

private:
    double m_scale = 1.0;
    int m_ox = 0;
    int m_oy = 0;
};

// "ab" at height 5 and scale 4: a 20-pixel cell, 5 x 5 mm; anchor (10, 10)
// is the pixel (140, 460).
TEST_F(TextRenderer, SingleRunIsPlacedByItsAttachmentPoint)
{
    struct Case {
        int attachment;
        int px, py;     // top-left of the cell
        double ex, ey;  // end of the span
    };
    const Case cases[] = {
        {0, 140, 440, 15.0, 10.0}, {7, 140, 440, 15.0, 10.0}, {1, 140, 460, 15.0, 5.0},
        {2, 130, 460, 12.5, 5.0},  {3, 120, 460, 10.0, 5.0},  {4, 140, 450, 15.0, 7.5},
        {5, 130, 450, 12.5, 7.5},  {6, 120, 450, 10.0, 7.5},  {8, 130, 440, 12.5, 10.0},
        {9, 120, 440, 10.0, 10.0},
        // codes outside 0..9 are placed as 7
        {12, 140, 440, 15.0, 10.0}, {-1, 140, 440, 15.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        r.Draw(&rec, textRecord("ab", 10, 10, 5, c.attachment), 0x0000FF, 0x052300, "IPAGothic",
               4.0, 0);
        ASSERT_EQ(rec.written.size(), 1u);
        EXPECT_EQ(rec.written[0].x, c.px);
        EXPECT_EQ(rec.written[0].y, c.py);
        double sx, sy, ex, ey;
        r.GetTextSpan(&sx, &sy, &ex, &ey);
        EXPECT_EQ(sx, 10.0);
        EXPECT_EQ(sy, 10.0);
        EXPECT_DOUBLE_EQ(ex, c.ex);
        EXPECT_DOUBLE_EQ(ey, c.ey);
    }
}

TEST_F(TextRenderer, RunFontCarriesHeightWidthAngleFaceAndColours)
{
    renderer.Draw(&canvas, textRecord("ab", 0, 0, 5, 7), 0x0000FF, 0x052300, "ＭＳ 明朝", 4.0, 0);
    ASSERT_EQ(canvas.written.size(), 1u);
    const Written& w = canvas.written[0];
    EXPECT_EQ(w.font.height, 20);  // the cell height of dm_getTextFontSize
    EXPECT_EQ(w.font.width, 0);
    EXPECT_EQ(w.font.escapement, 0);
    EXPECT_EQ(w.font.weight, 400);
    EXPECT_EQ(w.font.face, "IPAMincho");
    EXPECT_EQ(w.textColour, 0x0000FFu);
    EXPECT_EQ(w.backColour, 0x052300u);
    // The context gets its own font back.
    EXPECT_EQ(canvas.font(), platform::Font{});
}

TEST_F(TextRenderer, TextWithoutGroupIsOneRunWithItsCodesAsCharacters)
{
    draw(textRecord("a\\H3;b\\S1^2;", 0, 0, 5, 7));
    ASSERT_EQ(canvas.written.size(), 1u);
    EXPECT_EQ(canvas.written[0].text, "a\\H3;b\\S1^2;");
    EXPECT_EQ(canvas.written[0].font.height, 20);
    EXPECT_EQ(renderer.RunCount(), 1);
}

// ab (cell 20, 5 mm wide), cd at height 3 (cell 12, 3 mm), ef (5 mm): 13 mm
// in all. Whatever the attachment, the three cells share one bottom line
// and follow each other; the row sets that line, the column shifts the
// group by none, half or all of its width.
TEST_F(TextRenderer, RunGroupKeepsItsRunsOnOneBottomLine)
{
    struct Case {
        int attachment;
        int x;                 // left of ab
        int yab, ycd, yef;     // tops of the cells
    };
    const Case cases[] = {
        {0, 100, 480, 488, 480}, {7, 100, 480, 488, 480}, {8, 74, 480, 488, 480},
        {9, 48, 480, 488, 480},  {4, 100, 490, 498, 490}, {5, 74, 490, 498, 490},
        {6, 48, 490, 498, 490},  {1, 100, 500, 508, 500}, {2, 74, 500, 508, 500},
        {3, 48, 500, 508, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        r.Draw(&rec, textRecord("ab{\\H3;cd}ef", 0, 0, 5, c.attachment), 0, 0, "IPAGothic", 4.0, 0);
        ASSERT_EQ(r.RunCount(), 3);
        EXPECT_EQ(r.Run(1).text, "ab");
        EXPECT_EQ(r.Run(2).text, "\\H3;cd");
        EXPECT_EQ(r.Run(2).height, 3);
        EXPECT_EQ(r.Run(3).text, "ef");
        ASSERT_EQ(rec.written.size(), 3u);
        EXPECT_EQ(rec.written[0].text, "ab");
        EXPECT_EQ(rec.written[1].text, "cd");
        EXPECT_EQ(rec.written[1].font.height, 12);
        EXPECT_EQ(rec.written[2].text, "ef");
        EXPECT_EQ(rec.written[0].x, c.x);
        EXPECT_EQ(rec.written[1].x, c.x + 20);
        EXPECT_EQ(rec.written[2].x, c.x + 32);
        EXPECT_EQ(rec.written[0].y, c.yab);
        EXPECT_EQ(rec.written[1].y, c.ycd);
        EXPECT_EQ(rec.written[2].y, c.yef);
        EXPECT_EQ(rec.written[0].y + 20, rec.written[1].y + 12);
    }
}

// A height code whose value ends in "x" is a factor of the text's own
// height (5 here), as other programs write it; without the "x" it is the
// height itself. Scale 4: a height of 3 is a 12-pixel cell.
TEST_F(TextRenderer, AHeightCodeInXIsAFactorOfTheTextHeight)
{
    struct Case {
        const char* text;
        int height;
    };
    const Case cases[] = {
        {"ab{\\H3;cd}ef", 3},
        {"ab{\\H0.6x;cd}ef", 3},
        {"ab{\\H2x;cd}ef", 10},
        {"ab{\\H2X;cd}ef", 10},
        {"ab{\\H1.5 x;cd}ef", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        r.Draw(&rec, textRecord(c.text, 0, 0, 5, 7), 0, 0, "IPAGothic", 4.0, 0);
        ASSERT_EQ(r.RunCount(), 3);
        EXPECT_EQ(r.Run(2).height, c.height);
        EXPECT_EQ(textsOf(rec), (std::vector<std::string>{"ab", "cd", "ef"}));
        if (rec.written.size() == 3u) {
            EXPECT_EQ(rec.written[1].font.height, c.height * 4);
        }
    }
}

// Scale 10: the default height 5 gives a 50-pixel cell, the stack's
// height 1 a 10-pixel cell (1 mm high, 0.5 mm per byte).
TEST_F(TextRenderer, StackedToleranceStandsUpperAboveLowerAtOneX)
{
    useScale(10.0);
    draw(textRecord("25{\\H1.5;\\S +0.1^  -0.1;}", 0, 0, 5, 7));
    ASSERT_EQ(canvas.written.size(), 3u);
    const Written& main = canvas.written[0];
    const Written& upper = canvas.written[1];
    const Written& lower = canvas.written[2];
    EXPECT_EQ(main.text, "25");
    EXPECT_EQ(upper.text, " +0.1");
    EXPECT_EQ(lower.text, " -0.1");
    EXPECT_EQ(main.x, 100);
    EXPECT_EQ(main.y, 450);
    EXPECT_EQ(upper.font.height, 10);
    EXPECT_EQ(upper.x, 150);
    EXPECT_EQ(lower.x, 150);
    EXPECT_EQ(upper.y, 480);  // one cell above the lower part
    EXPECT_EQ(lower.y, 490);  // on the bottom line of "25"
    EXPECT_EQ(renderer.Run(2).state, 1);
    double sx, sy, ex, ey;
    renderer.GetTextSpan(&sx, &sy, &ex, &ey);
    EXPECT_DOUBLE_EQ(ex, 7.5);  // after the upper part (a tie)
    EXPECT_DOUBLE_EQ(ey, 0.0);
}

TEST_F(TextRenderer, TextContinuesAfterTheLongerPartOfAStack)
{
    useScale(10.0);
    struct Case {
        const char* text;
        int xAfter;  // left of the run after the stack
    };
    const Case cases[] = {
        {"{\\H1;\\S1^  -0.25;}x", 130},   // lower part longer: 3 mm
        {"{\\H1;\\S -0.25^  1;}x", 130},  // upper part longer: 3 mm
        {"{\\H1;\\S12^  3;}x", 110},      // a tie: after the upper part, 1 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        r.Draw(&rec, textRecord(c.text, 0, 0, 5, 7), 0, 0, "IPAGothic", 10.0, 0);
        ASSERT_EQ(rec.written.size(), 3u);
        EXPECT_EQ(rec.written[2].text, "x");
        EXPECT_EQ(rec.written[2].x, c.xAfter);
    }
}

TEST_F(TextRenderer, GroupWidthCountsTheLongerPartOfAStack)
{
    useScale(10.0);
    // 25 is 50 pixels, the stack 25: bottom right moves the group by 7.5 mm.
    draw(textRecord("25{\\H1.5;\\S +0.1^  -0.1;}", 0, 0, 5, 9));
    ASSERT_EQ(canvas.written.size(), 3u);
    EXPECT_EQ(canvas.written[0].x, 25);
    EXPECT_EQ(canvas.written[1].x, 75);
}

TEST_F(TextRenderer, PlusMinusCodeBecomesBlankAndSign)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{\\U+00B10.05}", " ±0.05"},
        {"{x\\U+00B1}", " ±"},
        {"{\\U+00B10.0512345}", " ±0.05123"},  // seven bytes after the code
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(text);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        r.Draw(&rec, textRecord(text, 0, 0, 5, 7), 0, 0, "IPAGothic", 4.0, 0);
        ASSERT_EQ(rec.written.size(), 1u);
        EXPECT_EQ(rec.written[0].text, shown);
    }
}

TEST_F(TextRenderer, InlineCodesCutTheirRunTexts)
{
    struct Case {
        const char* run;
        bool heightFound;
        int height;
        const char* afterHeight;
    };
    const Case heights[] = {
        {"\\H2.5;ab", true, 2, "ab"},
        {"xy\\H12;ab;c", true, 12, "xyab;c"},  // the text in front stays
        {"\\H7", true, 7, "\\H7"},  // no ";": the text stays
        {"ab", false, 5, "ab"},
    };
    for (const Case& c : heights) {
        SCOPED_TRACE(c.run);
        std::string run = c.run;
        int h = 5;
        EXPECT_EQ(renderer.ParseHeight(run, h), c.heightFound);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(run, c.afterHeight);
    }

    std::string run = "\\S +0.1^  -0.1;";
    std::string upper;
    ASSERT_TRUE(renderer.ParseStacked(run, upper));
    EXPECT_EQ(upper, " +0.1");
    EXPECT_EQ(run, " -0.1");
    // Without "^" the upper part is empty.
    run = "\\S12;";
    ASSERT_TRUE(renderer.ParseStacked(run, upper));
    EXPECT_EQ(upper, "");
    // A double-byte character right after "^" is skipped whole.
    run = "\\S上^下部;";
    ASSERT_TRUE(renderer.ParseStacked(run, upper));
    EXPECT_EQ(upper, "上");
    EXPECT_EQ(run, "部");
}

// In a multi-line DXF text "\\" is one backslash, in a group or not; a
// one-line DXF text and an own text show what they hold. Text in front of
// a height code inside a group is drawn with its group.
TEST_F(TextRenderer, EscapedBackslashesAndTextBeforeAHeightCode)
{
    struct Case {
        int kind;
        const char* text;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {.kind = FigureKind::DxfMText, .text = "C:\\\\work", .written = {"C:\\work"}},
        {.kind = FigureKind::DxfMText, .text = "ab{\\\\x\\H3;cd}", .written = {"ab", "\\xcd"}},
        {.kind = FigureKind::DxfMText, .text = "{xy\\H3;cd}ef", .written = {"xycd", "ef"}},
        {.kind = FigureKind::DxfText, .text = "C:\\\\work", .written = {"C:\\\\work"}},
        {.kind = FigureKind::Text, .text = "C:\\\\work", .written = {"C:\\\\work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        ZUKEI z = textRecord(c.text, 0, 0, 5, 7);
        z.type = c.kind;
        r.Draw(&rec, z, 0, 0, "IPAGothic", 4.0, 0);
        EXPECT_EQ(textsOf(rec), c.written);
    }
}

TEST_F(TextRenderer, ParagraphAlignmentCodeIsRemoved)
{
    std::string t = "\\A1;abc\\A1;";
    EXPECT_TRUE(renderer.ParseAlign(t));
    EXPECT_EQ(t, "abc");
    EXPECT_EQ(renderer.ParagraphAlign(), 1);
    t = "\\A0;x\\A2;y";
    EXPECT_TRUE(renderer.ParseAlign(t));
    EXPECT_EQ(t, "\\A0;xy");
    EXPECT_EQ(renderer.ParagraphAlign(), 2);
    t = "plain";
    EXPECT_FALSE(renderer.ParseAlign(t));
    EXPECT_EQ(t, "plain");
}

TEST_F(TextRenderer, VerticalTextGoesDownOneCellPerCharacter)
{
    for (int style : {4, 68}) {
        SCOPED_TRACE(style);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        ZUKEI z = textRecord("A日本{\\H3;x}", 0, 0, 5, 9);
        z.lwidth = style;
        r.Draw(&rec, z, 0, 0, "IPAGothic", 4.0, 1);
        EXPECT_EQ(textsOf(rec), (std::vector<std::string>{"A", "日", "本", "{", "\\", "H", "3", ";", "x", "}"}));
        EXPECT_EQ(rec.selections, 2);  // one font for the whole text, then the old one
        // Centred on x = 0 (pixel 100), tops 20 pixels apart.
        EXPECT_EQ(rec.written[0].x, 95);
        EXPECT_EQ(rec.written[1].x, 90);
        for (std::size_t i = 0; i < rec.written.size(); ++i)
            EXPECT_EQ(rec.written[i].y, 500 + 20 * static_cast<int>(i));
    }
}

TEST_F(TextRenderer, VerticalTextLongerThanItsOldBufferIsDrawnWhole)
{
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += "日";  // 1200 bytes in code page 932
    ZUKEI z = textRecord(text, 0, 0, 5, 7);
    z.lwidth = 4;
    draw(z);
    ASSERT_EQ(canvas.written.size(), 600u);
    EXPECT_EQ(canvas.written.back().text, "日");
    EXPECT_EQ(canvas.written.back().y, 500 + 20 * 599);
}

TEST_F(TextRenderer, UprightOptionTurnsUpsideDownTexts)
{
    struct Case {
        double angle;
        int upright;
        int escapement;
    };
    const Case cases[] = {
        {135.0, 1, 3150}, {90.0, 1, 900}, {100.0, 1, 2800}, {135.0, 0, 1350},
        {-90.0, 1, -900}, {-91.0, 1, 890},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        r.Draw(&rec, textRecord("ab", 0, 0, 5, 7, c.angle), 0, 0, "IPAGothic", 4.0, c.upright);
        ASSERT_EQ(rec.written.size(), 1u);
        EXPECT_EQ(rec.written[0].font.escapement, c.escapement);
    }
}

TEST_F(TextRenderer, FontTurnsByTenthsAndOffsetsByWholeDegrees)
{
    draw(textRecord("abcdefgh", 10, 10, 5, 7, 12.7));
    ASSERT_EQ(canvas.written.size(), 1u);
    EXPECT_EQ(canvas.written[0].font.escapement, 127);
    // The end of the span is the run's 20 mm turned by 12 degrees.
    const double a = 12.0 * std::acos(-1.0) / 180.0;
    double sx, sy, ex, ey;
    renderer.GetTextSpan(&sx, &sy, &ex, &ey);
    EXPECT_NEAR(ex, 10.0 + 20.0 * std::cos(a), 1e-9);
    EXPECT_NEAR(ey, 10.0 + 20.0 * std::sin(a), 1e-9);
}

TEST_F(TextRenderer, WidthFactorSetsTheCharacterWidth)
{
    const std::pair<double, int> cases[] = {{2.0, 50}, {0.0, 0}, {100.0, 0}, {99.0, 2475}, {-1.0, 0}};
    for (const auto& [factor, width] : cases) {
        SCOPED_TRACE(factor);
        RecordingCanvas rec;
        DXFMTextREV14 r;
        ZUKEI z = textRecord("ab", 0, 0, 5, 7);
        z.ez = factor;
        r.Draw(&rec, z, 0, 0, "IPAGothic", 10.0, 0);
        ASSERT_EQ(rec.written.size(), 1u);
        EXPECT_EQ(rec.written[0].font.width, width);
    }
}

TEST_F(TextRenderer, TooSmallTextsAndRunsAreNotDrawn)
{
    draw(textRecord("ab", 0, 0, 1, 7));  // 4 pixels
    EXPECT_TRUE(canvas.written.empty());
    EXPECT_EQ(canvas.selections, 0);

    // A run too small is skipped and the next one starts where it stood.
    draw(textRecord("ab{\\H1;cd}ef", 0, 0, 5, 7));
    EXPECT_EQ(textsOf(canvas), (std::vector<std::string>{"ab", "ef"}));
    EXPECT_EQ(canvas.written[1].x, 120);
}

TEST_F(TextRenderer, MoreThanTenRunsEndInOneLiteralRun)
{
    draw(textRecord("{a}{b}{c}{d}{e}{f}{g}{h}{i}{j}{k}{l}", 0, 0, 5, 7));
    ASSERT_EQ(renderer.RunCount(), DXFMTextREV14::MaxRuns);
    EXPECT_EQ(renderer.Run(9).text, "i");
    EXPECT_EQ(renderer.Run(10).text, "{j}{k}{l}");
    EXPECT_TRUE(renderer.Run(10).literal);
    ASSERT_EQ(canvas.written.size(), 10u);
    EXPECT_EQ(canvas.written.back().text, "{j}{k}{l}");

    RecordingCanvas exact;
    DXFMTextREV14 r;
    r.Draw(&exact, textRecord("{a}{b}{c}{d}{e}{f}{g}{h}{i}{\\H3;j}", 0, 0, 5, 7), 0, 0, "IPAGothic", 4.0, 0);
    ASSERT_EQ(r.RunCount(), 10);
    EXPECT_FALSE(r.Run(10).literal);
    EXPECT_EQ(exact.written.back().text, "j");
}

TEST_F(TextRenderer, UnclosedBraceEndsTheSplitAsPlainText)
{
    draw(textRecord("ab{\\H3;cd", 0, 0, 5, 7));
    EXPECT_EQ(textsOf(canvas), (std::vector<std::string>{"ab{\\H3;cd"}));

    RecordingCanvas rec;
    DXFMTextREV14 r;
    r.Draw(&rec, textRecord("{x}ab{\\H3;cd", 0, 0, 5, 7), 0, 0, "IPAGothic", 4.0, 0);
    EXPECT_EQ(textsOf(rec), (std::vector<std::string>{"x", "ab", "{\\H3;cd"}));
    EXPECT_EQ(rec.written[2].font.height, 20);
}

TEST_F(TextRenderer, RestAfterAGroupIsCutAtACharacter)
{
    std::string tail = "x";
    for (int i = 0; i < 600; ++i)
        tail += "日";
    draw(textRecord("{a}" + tail, 0, 0, 5, 7));
    ASSERT_EQ(renderer.RunCount(), 2);
    const std::string& kept = renderer.Run(2).text;
    EXPECT_EQ(platform::cp932::byteLength(kept), 1023u);  // x and 511 whole characters
    EXPECT_EQ(kept, tail.substr(0, 1 + 511 * 3));
}

TEST_F(TextRenderer, DimensionTextBecomesATextFigure)
{
    ZUKEI dim{};
    dim.type = FigureKind::Dimension;
    dim.sa = 3.0;
    dim.ea = 4.0;
    dim.r = 30.0;
    dim.lwidth = 7;
    dim.ez = 2.0;
    dim.str = "12.5";
    dim.color = 0x123456;
    const std::pair<int, int> subKinds[] = {{13, 4}, {131, 4}, {12, 0}, {41, 0}};
    for (const auto& [sub, attachment] : subKinds) {
        SCOPED_TRACE(sub);
        dim.ltype = sub;
        ZUKEI t{};
        DXFMTextREV14::ConvertToTextFigure(&t, dim);
        EXPECT_EQ(t.type, FigureKind::Text);
        EXPECT_EQ(t.sx, 3.0);
        EXPECT_EQ(t.sy, 4.0);
        EXPECT_EQ(t.r, 7.0);
        EXPECT_EQ(t.sa, 30.0);
        EXPECT_EQ(t.ez, 0.0);
        EXPECT_EQ(t.ltype, attachment);
        EXPECT_EQ(t.lwidth, 7);
        EXPECT_EQ(t.str, "12.5");
        EXPECT_EQ(t.color, 0x123456u);
    }
}

TEST_F(TextRenderer, SubKindChoosesAReadableAttachment)
{
    struct Case {
        int code;
        double angle;
        int attachment;
        double angleAfter;
    };
    const Case cases[] = {
        {41, 10.0, 7, 10.0},     {411, 0.0, 7, 0.0},       {93, 0.0, 7, 0.0},
        {12, 30.0, 8, 30.0},     {0, 0.0, 8, 0.0},         {13, 45.0, 4, 45.0},
        {13, 90.001, 4, 90.001}, {13, 120.0, 6, 120.0},    {131, 180.0, 6, 180.0},
        {131, -120.0, 6, 60.0},  {13, -180.0, 6, 0.0},     {13, -89.999, 4, -89.999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " at " << c.angle);
        ZUKEI t = textRecord("1", 0, 0, 5, 3, c.angle);
        t.lwidth = 11;
        DXFMTextREV14::SetTextAlignUpright(&t, c.code);
        EXPECT_EQ(t.ltype, c.attachment);
        EXPECT_DOUBLE_EQ(t.sa, c.angleAfter);
        EXPECT_EQ(t.lwidth, 0);
    }
}

TEST_F(TextRenderer, DrawsOnADrawingContext)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::DrawContext dc(image);
    const platform::Font before = dc.font();
    gs_Setgpram(10, 90);
    renderer.Draw(&dc, textRecord("AB", 0, 0, 10, 7), 0x0000FF, 0xFFFFFF, "ＭＳ ゴシック", 4.0, 0);
    EXPECT_EQ(dc.font(), before);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += dc.pixel(x, y) == 0x0000FFu;
    EXPECT_GT(red, 0);
    // The cell stands above the anchor's bottom line, right of its x.
    EXPECT_EQ(dc.pixel(5, 50), 0xFFFFFFu);
}

} // namespace
