// Fonts and text of DrawContext.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/drawcontext.h"
#include "platform/drawcontext_state.h"

namespace platform {

namespace {

const char* const kFallbackFace = "IPAGothic";

// Faces named in drawings and settings written on other desktops, and the
// installed face that stands in for each.
struct FaceSubstitute {
    const char* name;
    const char* face;
};
const FaceSubstitute kSubstitutes[] = {
    {"ＭＳ 明朝", "IPAMincho"},
    {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"MS PMincho", "IPAPMincho"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"ＭＳ ＵＩ Gothic", "IPAPGothic"},
    {"MS UI Gothic", "IPAPGothic"},
};

bool installed(const QString& family)
{
    static std::mutex lock;
    static std::map<QString, bool> known;
    std::lock_guard<std::mutex> guard(lock);
    auto it = known.find(family);
    if (it != known.end())
        return it->second;
    const bool has = QFontDatabase::hasFamily(family);
    known.emplace(family, has);
    return has;
}

const int kDefaultCellHeight = 16;

} // namespace

std::string substituteFace(const std::string& face)
{
    if (!face.empty() && installed(QString::fromStdString(face)))
        return face;
    for (const FaceSubstitute& s : kSubstitutes) {
        if (face == s.name && installed(QString::fromLatin1(s.face)))
            return s.face;
    }
    return kFallbackFace;
}

namespace {

QFont buildQtFont(const Font& font)
{
    QFont q(QString::fromStdString(substituteFace(font.face)));
    // Device-context text is not smoothed; pixel tests rely on it.
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    q.setHintingPreference(QFont::PreferFullHinting);
    q.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 100, 900)));
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);

    if (font.height < 0) {
        // Character height: the em size in pixels.
        q.setPixelSize(std::max(1, -font.height));
    } else {
        // Cell height: ascent plus descent. Scale the em size to it, then
        // step down until the cell fits.
        const int cell = font.height == 0 ? kDefaultCellHeight : font.height;
        q.setPixelSize(cell);
        const int measured = QFontMetrics(q).height();
        int size = measured > 0 ? std::max(1, static_cast<int>(std::lround(double(cell) * cell / measured))) : cell;
        q.setPixelSize(size);
        while (size > 1 && QFontMetrics(q).height() > cell)
            q.setPixelSize(--size);
    }

    if (font.width > 0) {
        // A character width asks for that average width: stretch to it.
        const int average = QFontMetrics(q).averageCharWidth();
        if (average > 0)
            q.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * font.width / average)), 1, 4000));
    }
    return q;
}

} // namespace

QFont makeQtFont(const Font& font)
{
    // Text drawing selects a new font for nearly every text; the few fonts
    // of a drawing are measured once.
    static std::mutex lock;
    static std::vector<std::pair<Font, QFont>> recent;
    const std::size_t kKept = 32;
    std::lock_guard<std::mutex> guard(lock);
    for (std::size_t i = 0; i < recent.size(); ++i) {
        if (recent[i].first == font) {
            if (i != 0)
                std::swap(recent[i], recent[0]);
            return recent[0].second;
        }
    }
    QFont q = buildQtFont(font);
    if (recent.size() == kKept)
        recent.pop_back();
    recent.insert(recent.begin(), {font, q});
    return q;
}

namespace {

bool printableAscii(const std::string& utf8)
{
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool onlySpaces(const std::string& utf8)
{
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return c == ' '; });
}

// Every ordered pair of printable ASCII characters once, side by side: a
// walk through all pairs, each character starting the next pair.
QString everyAsciiPair()
{
    constexpr int kCount = 0x7F - 0x20;
    std::vector<int> nextOf(kCount, 0);
    std::vector<int> open{0};
    std::vector<int> walk;
    while (!open.empty()) {
        const int at = open.back();
        if (nextOf[static_cast<std::size_t>(at)] < kCount) {
            open.push_back(nextOf[static_cast<std::size_t>(at)]++);
        } else {
            walk.push_back(at);
            open.pop_back();
        }
    }
    QString text;
    text.reserve(static_cast<qsizetype>(walk.size()));
    for (auto it = walk.rbegin(); it != walk.rend(); ++it)
        text += QChar(static_cast<char16_t>(0x20 + *it));
    return text;
}

// Whether every pair of printable ASCII characters, shaped in one line,
// leaves each glyph in its own cell of the advance and the line as long as
// its cells: a pair that kerned or joined would move a glyph off its cell.
// One line of all pairs is shaped at once, where shaping each pair apart
// takes some nine thousand shapings at every new text size.
bool pairsSitInCells(const QFont& font, const QImage& device, int advance)
{
    static const QString pairs = everyAsciiPair();
    QTextLayout layout(pairs, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return false;
    }
    line.setLineWidth(static_cast<qreal>(advance) * static_cast<qreal>(pairs.size()) * 2.0);
    layout.endLayout();
    std::vector<qreal> starts;
    starts.reserve(static_cast<std::size_t>(pairs.size()));
    for (const QGlyphRun& run : line.glyphRuns())
        for (const QPointF& at : run.positions())
            starts.push_back(at.x());
    if (starts.size() != static_cast<std::size_t>(pairs.size()))
        return false;
    std::sort(starts.begin(), starts.end());
    for (std::size_t k = 0; k < starts.size(); ++k)
        if (starts[k] != static_cast<qreal>(k) * advance)
            return false;
    return line.naturalTextWidth() == static_cast<qreal>(advance) * static_cast<qreal>(pairs.size());
}

// The one advance of the font's printable ASCII characters, checked once
// per font and device resolution: each character alone measures one
// advance as shaped, every pair sits in two cells, and each character drawn as
// textOut draws it inks only pixels of its own cell. 0 when any of that
// fails; texts in such a font are measured by shaping.
int checkedAsciiAdvance(const QFont& font, const QImage& device)
{
    static std::mutex lock;
    static std::map<std::pair<QString, int>, int> known;
    const std::pair<QString, int> key{font.key(), device.logicalDpiY()};
    {
        std::lock_guard<std::mutex> guard(lock);
        if (auto it = known.find(key); it != known.end())
            return it->second;
    }
    const QFontMetrics fm(font, &device);
    const int advance = fm.horizontalAdvance(QStringLiteral(" "));
    const int height = fm.height();
    bool uniform = advance > 0 && height > 0;
    for (char16_t a = 0x20; uniform && a < 0x7F; ++a)
        uniform = fm.horizontalAdvance(QString(QChar(a))) == advance;
    if (uniform)
        uniform = pairsSitInCells(font, device, advance);
    // Each character drawn into the middle cell of a 3 x 3 block of cells.
    QImage scratch(3 * std::max(advance, 1), 3 * std::max(height, 1), QImage::Format_RGB32);
    for (char16_t a = 0x21; uniform && a < 0x7F; ++a) {
        scratch.fill(Qt::black);
        {
            QPainter p(&scratch);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(font);
            p.setPen(Qt::white);
            p.translate(advance, height);
            p.drawText(0, fm.ascent(), QString(QChar(a)));
        }
        for (int y = 0; uniform && y < scratch.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            const bool rowInside = y >= height && y < 2 * height;
            for (int x = 0; x < scratch.width(); ++x) {
                if ((row[x] & 0xFFFFFF) != 0 && !(rowInside && x >= advance && x < 2 * advance)) {
                    uniform = false;
                    break;
                }
            }
        }
    }
    const int result = uniform ? advance : 0;
    std::lock_guard<std::mutex> guard(lock);
    known.emplace(key, result);
    return result;
}

} // namespace

int DrawContext::asciiCellAdvance(const std::string& utf8) const
{
    if (m->font.escapement != 0 || !printableAscii(utf8))
        return 0;
    if (m->asciiCellAdvance < 0)
        m->asciiCellAdvance = checkedAsciiAdvance(m->qtFont(), m->metricsDevice());
    return m->asciiCellAdvance;
}

bool DrawContext::textOut(int x, int y, const std::string& utf8)
{
    if (utf8.empty())
        return true;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    m->surface();  // detach a shared image before painting
    QPainter p(&m->image);
    if (!p.isActive())
        return false;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(m->qtFont());
    const QFontMetrics fm(m->qtFont(), &m->image);
    p.translate(x, y);
    if (m->font.escapement != 0)
        p.rotate(-m->font.escapement / 10.0);
    if (m->bkMode == BackgroundMode::Opaque) {
        // Plain ASCII in a font of one advance is measured without shaping
        // it a second time.
        const int advance = asciiCellAdvance(utf8);
        const int width = advance > 0 ? advance * static_cast<int>(utf8.size())
                                      : fm.horizontalAdvance(text);
        p.fillRect(QRect(0, 0, width, fm.height()), QColor(raster::toRgb(m->bkColor)));
    }
    // Spaces ink no pixel: only a line under or through them does.
    if (m->font.underline || m->font.strikeOut || !onlySpaces(utf8)) {
        p.setPen(QColor(raster::toRgb(m->textColor)));
        p.drawText(0, fm.ascent(), text);
    }
    return true;
}

Point DrawContext::textExtent(const std::string& utf8) const
{
    const QFontMetrics fm(m->qtFont(), &m->metricsDevice());
    // Plain ASCII in a font of one advance is measured as textOut fills
    // its background, without shaping it.
    if (const int advance = asciiCellAdvance(utf8); advance > 0)
        return {advance * static_cast<int>(utf8.size()), fm.height()};
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return {fm.horizontalAdvance(text), fm.height()};
}

} // namespace platform
