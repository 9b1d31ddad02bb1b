// The check of a font's plain ASCII cells against the plain check it was
// made fast from: every character alone and every pair shaped apart, each
// measuring one and two advances, and each character drawn into the middle
// of a 3 x 3 block of cells inking only its own. Both must give the same
// advance, or none, in every installed face at sizes from 5 to 47 pixels,
// plain and bold italic. The plain check lives here only, as the reference.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>

#include "platform/drawcontext.h"
#include "platform/drawcontext_state.h"

using namespace platform;

namespace {

int plainAsciiAdvance(const QFont& font, const QImage& device)
{
    const QFontMetrics fm(font, &device);
    const int advance = fm.horizontalAdvance(QStringLiteral(" "));
    const int height = fm.height();
    bool uniform = advance > 0 && height > 0;
    for (char16_t a = 0x20; uniform && a < 0x7F; ++a) {
        uniform = fm.horizontalAdvance(QString(QChar(a))) == advance;
        for (char16_t b = 0x20; uniform && b < 0x7F; ++b) {
            const QChar pair[2] = {QChar(a), QChar(b)};
            uniform = fm.horizontalAdvance(QString(pair, 2)) == 2 * advance;
        }
    }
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
            const bool inside = y >= height && y < 2 * height;
            for (int x = 0; uniform && x < scratch.width(); ++x)
                uniform = (row[x] & 0xFFFFFF) == 0 || (inside && x >= advance && x < 2 * advance);
        }
    }
    return uniform ? advance : 0;
}

} // namespace

TEST(AsciiCellReference, EveryFaceAndSizeAnswersAsThePlainCheck)
{
    int uniform = 0, shaped = 0;
    for (const char* face : {"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho", "DejaVu Sans Mono", ""})
        for (int height : {5, 7, 9, 12, 13, 14, 18, 20, 24, 33, 47, -9, -24})
            for (const bool boldItalic : {false, true}) {
                Font f;
                f.face = face;
                f.height = height;
                f.weight = boldItalic ? 700 : 400;
                f.italic = boldItalic;
                QImage image(40, 30, QImage::Format_RGB32);
                DrawContext dc(image);
                dc.selectFont(f);
                const int expected = plainAsciiAdvance(makeQtFont(f), image);
                EXPECT_EQ(dc.asciiCellAdvance("A"), expected)
                    << "'" << face << "' " << height << (boldItalic ? " bold italic" : "");
                (expected > 0 ? uniform : shaped) += 1;
            }
    EXPECT_GT(uniform, 0);
    EXPECT_GT(shaped, 0);
}
