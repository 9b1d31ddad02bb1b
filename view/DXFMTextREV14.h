#pragma once
// The text renderer: every text the view shows (text figures, the texts of
// dimensions and symbols, the text preview) is drawn by one of these,
// built on the caller's stack for one text. It splits the text into runs
// at "{...}" groups, reads the inline codes of multi-line DXF texts in
// them (\H height, \S stacked upper^lower, \U+00B1 plus-minus), places the
// runs by the attachment point, turns them about the anchor and writes
// them; vertical texts are written one character per cell from top to
// bottom instead.
//
// Texts are UTF-8 in memory; wherever the layout counts characters or cuts
// a text it counts code page 932 bytes and never splits a character.
#include <array>
#include <cstddef>
#include <string>

#include "figure_record/figure_record.h"
#include "platform/colorref.h"
#include "platform/drawcontext.h"

// What the renderer needs of a device context: the font, the colours,
// text extents and text output. A DrawContext serves through
// MTextContextCanvas; tests put a recording in its place.
class MTextCanvas {
public:
    virtual ~MTextCanvas() = default;
    // Selects the font and returns the one selected before.
    virtual platform::Font selectFont(const platform::Font& font) = 0;
    virtual void setBkColor(COLORREF color) = 0;
    virtual void setTextColor(COLORREF color) = 0;
    // Width and height in pixels of the text in the selected font.
    virtual platform::Point textExtent(const std::string& utf8) = 0;
    // Writes the text with the top-left corner of its cell at (x, y),
    // turned by the selected font's escapement.
    virtual void textOut(int x, int y, const std::string& utf8) = 0;
};

class MTextContextCanvas final : public MTextCanvas {
public:
    explicit MTextContextCanvas(platform::DrawContext& dc) : m_dc(dc) {}
    platform::Font selectFont(const platform::Font& font) override { return m_dc.selectFont(font); }
    void setBkColor(COLORREF color) override { m_dc.setBkColor(color); }
    void setTextColor(COLORREF color) override { m_dc.setTextColor(color); }
    platform::Point textExtent(const std::string& utf8) override { return m_dc.textExtent(utf8); }
    void textOut(int x, int y, const std::string& utf8) override { m_dc.textOut(x, y, utf8); }

private:
    platform::DrawContext& m_dc;
};

// One run of a laid-out text.
struct TextRun {
    std::string text;
    int height = 0;
    int state = 0;       // 0 plain, 2 while its upper part is drawn, 1 stacked
    bool literal = false; // drawn as it stands, no inline code read
    int cx = 0;          // measured extent in pixels
    int cy = 0;
};

class DXFMTextREV14 {
public:
    struct Vec {
        double x = 0.0;
        double y = 0.0;
    };

    // Runs 1 to MaxRuns of the run table are used; entry 0 holds none.
    static constexpr int MaxRuns = 10;
    // Code page 932 bytes kept of the text that follows a group or a code.
    static constexpr std::size_t RestLimit = 1024;

    DXFMTextREV14() = default;
    virtual ~DXFMTextREV14() = default;
    DXFMTextREV14(const DXFMTextREV14&) = delete;
    DXFMTextREV14& operator=(const DXFMTextREV14&) = delete;

    // Removes the paragraph alignment code "\A0;", "\A1;" or "\A2;" (the
    // last of them found, every occurrence) and keeps its number as the
    // paragraph alignment. True when one was found.
    virtual bool ParseAlign(std::string& text);
    // Fills the run table from the "{...}" groups of text. True when the
    // text had at least one whole group.
    virtual bool SplitRuns(std::string text);
    // A stacked code "\Supper^lower;": the run becomes the lower part and
    // upper receives the upper part. True when the code was found.
    virtual bool ParseStacked(std::string& run, std::string& upper);
    // "\U+00B1" becomes a blank and the plus-minus sign, followed by the
    // seven bytes after the code. True when the code was found.
    virtual bool ParsePlusMinus(std::string& run);
    // "\Hn;" sets height to the whole part of n; the run becomes what
    // follows the first ";". True when the code was found.
    virtual bool ParseHeight(std::string& run, int& height);
    // Lays out and writes a horizontal text at the world point (x, y),
    // turned by angle tenths of a degree.
    virtual void Layout(MTextCanvas* dc, const std::string& text, double x, double y, int height,
                        int angle, COLORREF textColour, COLORREF backColour,
                        const std::string& face, double scale, int attachment);
    // Draws a text record of text layout A (kinds 151, 153, 386). With
    // upright on, a text that would read upside down is turned by 180
    // degrees.
    virtual void Draw(MTextCanvas* dc, ZUKEI text, COLORREF textColour, COLORREF backColour,
                      const std::string& face, double scale, int upright);
    void Draw(platform::DrawContext* dc, ZUKEI text, COLORREF textColour, COLORREF backColour,
              const std::string& face, double scale, int upright);
    // Whether Draw draws nothing of the text at the scale: its height
    // gives a font too small to show.
    static bool DrawsNothing(const ZUKEI& text, double scale);

    // The drawable kind-386 text of a dimension or symbol record (text
    // layout B).
    static void ConvertToTextFigure(ZUKEI* out, ZUKEI source);
    // The attachment point of such a text by the dimension or symbol
    // sub-kind, keeping it readable.
    static void SetTextAlignUpright(ZUKEI* text, int code);

    // The anchor handed to the last layout and the current point after its
    // last run (world units). Meaningful only after a Draw that laid the
    // text out horizontally.
    void GetTextSpan(double* startX, double* startY, double* endX, double* endY) const;

    int RunCount() const { return m_runCount; }
    // Run i of the table, 1 to RunCount().
    const TextRun& Run(int i) const { return m_runs[static_cast<std::size_t>(i)]; }
    int ParagraphAlign() const { return m_paragraphAlign; }

private:
    // The run as it is written: "\\" is one backslash in a multi-line
    // DXF text.
    std::string Shown(const std::string& run) const;
    // Truncation towards zero that saturates at the int range (NaN gives 0).
    static int Truncate(double v);
    void AddRun(const std::string& text, bool literal);
    // Writes one run at the point (x, y) and moves the point on; returns
    // the run's measured extent, (0, 0) when it was too small to draw.
    platform::Point DrawRun(const std::string& text, double& x, double& y, int height, int mode);
    void MeasureRuns();
    int TotalRunWidth() const;
    void AlignRunGroup();
    void FlipUpright();
    void CreateRunFont(int angle, int height);
    void ReleaseRunFont();
    void DrawVertical(const ZUKEI& text, int angle);
    void DrawVerticalChars();
    void DrawChar(const std::string& ch);
    void PlaceChar(int cx, int cy, Vec& shift, Vec& advance) const;
    std::string NextChar();

    MTextCanvas* m_dc = nullptr;
    std::string m_text;
    int m_height = 0;
    int m_charWidth = 0;
    int m_angle = 0;
    std::string m_face;
    double m_scale = 1.0;
    int m_attachment = 7;
    bool m_escapedBackslashes = false;  // the text is a multi-line DXF text
    int m_runAttachment = 7;  // the attachment DrawRun places a plain run by
    int m_paragraphAlign = 0;
    COLORREF m_textColour = 0;
    COLORREF m_backColour = 0;
    Vec m_advance;
    Vec m_start;
    Vec m_end;
    int m_totalWidth = 0;
    std::array<TextRun, MaxRuns + 1> m_runs{};
    int m_runCount = 0;
    int m_upright = 0;
    platform::Font m_previousFont;
    bool m_fontSelected = false;
    Vec m_current;
    int m_charCx = 0;
    int m_charCy = 0;
    int m_charPx = 0;
    int m_charPy = 0;
    // The whole text of a vertical writing and the byte index of its next
    // character.
    std::string m_charBuffer;
    std::size_t m_charIndex = 0;
};
