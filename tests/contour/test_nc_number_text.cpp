// The number text of the words, printed without printf, against the way
// the words were formed before (printf, then the text cut and read back):
// the same bytes for every value, number format and program.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "nc_fixture.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

using nctest::fileBytes;
using nctest::Path;

namespace {

// The printf formatter the words were formed with, kept here as the
// reference; its integer formats count whole steps as the dimension texts do.
void formerCut(std::string& text, int format, int decimals)
{
    if (text.empty())
        return;
    switch (format) {
    case 1: {
        const std::size_t point = text.find('.');
        if (point != std::string::npos && text.size() > point + 1 + decimals)
            text.resize(point + 1 + static_cast<std::size_t>(decimals));
        while (text.size() > 1 && text.back() == '0' && text.compare(text.size() - 2, 2, ".0") != 0)
            text.pop_back();
        break;
    }
    case 0:
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        break;
    case 100:
    case 1000:
        // Whole hundredths or thousandths of the printed decimals, as the
        // dimension texts take them.
        ncw_SetStr(&text, format);
        break;
    default:
        break;
    }
}

std::string formerNumber(double value, int decimals, int format, int cut)
{
    std::string text = platform::formatC(decimals == 6 ? "%-4.6f" : "%-6.5f", value);
    formerCut(text, format, cut);
    return text;
}

class Words : public NCDATA {
public:
    std::string number(double value, int decimals) const
    {
        NcNumberText text;
        WordNumber(value, decimals, text);
        return std::string(text.view());
    }
    void print(double value, int decimals, NcNumberText& text) const { WordNumber(value, decimals, text); }
    using NCDATA::LastDigitStep;
    using NCDATA::PrintedCentreWord;
    using NCDATA::NumberValue;
};

// The writer with the former formatter in place of its own.
class FormerWords : public NCDATA {
protected:
    void WordNumber(double value, int decimals, NcNumberText& number) const override
    {
        const std::string text = formerNumber(value, decimals, m_NumberFormat, m_Decimals);
        number.size = text.copy(number.text, sizeof number.text);
    }
};

// Formats 100 and 1000 print whole steps as an int.
bool fitsTheFormat(double value, int format)
{
    return format != 100 && format != 1000 ? true : std::fabs(value) * format < 2.0e9;
}

void expectFormerText(int format, int cut, const std::vector<double>& values)
{
    Words w;
    w.m_NumberFormat = format;
    w.m_Decimals = cut;
    for (double v : values) {
        if (!fitsTheFormat(v, format))
            continue;
        for (int decimals : {5, 6})
            ASSERT_EQ(w.number(v, decimals), formerNumber(v, decimals, format, cut))
                << "format " << format << ", cut " << cut << ", " << decimals << " decimals, value "
                << std::hexfloat << v;
    }
}

} // namespace

TEST(NcNumberText, EdgeCasesOfEveryFormatAsBefore)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> values = {
        0.0,        -0.0,        0.0004,     -0.0004,    0.0005,    -0.0005,   0.00049999, 0.000005,
        -0.000005,  0.0000049,   1e-7,       -1e-7,      0.29,      0.57,      -0.29,      1.005,
        2.675,      0.1 + 0.2,   1.0 / 128,  -3.0 / 128, 99.9999995, -99.9999995, 999.9999996,
        10.0,       100.0,       1000.0,     0.01,       0.001,     12.345,    -1.5,       4.35,
        123456789.123456, 999999999999.0, 1e12,  -1e12,     1e13,      1e300,     5e-324,
        inf,        -inf,        nan,        -nan,
    };
    for (int format : {0, 1, 100, 1000, 10})
        expectFormerText(format, 3, values);
    for (int cut : {0, 1, 5, 6, 8, -1})
        expectFormerText(1, cut, values);
}

TEST(NcNumberText, MillionRandomValuesAsBefore)
{
    std::mt19937_64 random(38);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> values;
    for (int n = 0; n < 1000000; ++n) {
        const double scale = std::pow(10.0, static_cast<double>(random() % 12) - 4.0);
        double v = unit(random) * scale;
        // A quarter on or next to a step of the last digit, where a cut
        // and a rounding part.
        if (n % 4 == 0)
            v = std::round(v * 1000.0) / 1000.0 + static_cast<double>(static_cast<int>(random() % 3) - 1) * 5e-7;
        values.push_back(v);
    }
    // Each format takes a quarter of the values.
    const int formats[] = {0, 1, 100, 1000};
    for (int f = 0; f < 4; ++f) {
        const std::vector<double> part(values.begin() + f * 250000, values.begin() + (f + 1) * 250000);
        expectFormerText(formats[f], 3, part);
    }
}

namespace {

// Two chains: lines and arcs taking turns round a circle off the origin,
// between a lead-in and a lead-out line, and a zigzag of lines between
// arbitrary points.
Path largeContour()
{
    Path p;
    const int n = 1500;
    const double r = 123.4567, cx = 17.3, cy = -4.9;
    const double step = 360.0 / n;
    const double rad = 3.14159265358979323846 / 180.0;
    p.line(cx + r + 20.0, cy, cx + r, cy);
    for (int k = 0; k < n; ++k) {
        const double a = k * step, b = a + step / 2.0;
        p.line(cx + r * std::cos(a * rad), cy + r * std::sin(a * rad), cx + r * std::cos(b * rad),
               cy + r * std::sin(b * rad));
        p.arc(cx, cy, r, b, a + step);
    }
    p.line(cx + r, cy, cx + r + 20.0, cy);
    std::mt19937_64 random(6);
    std::uniform_real_distribution<double> coordinate(-400.0, 400.0);
    double x = 500.0, y = 500.0;
    for (int k = 0; k < 1500; ++k) {
        const double nx = coordinate(random), ny = coordinate(random);
        p.line(x, y, nx, ny);
        x = nx;
        y = ny;
    }
    return p;
}

} // namespace

TEST(NcNumberText, LargeProgramsAreTheBytesTheyWereBefore)
{
    platform::RecordingResponder boxes;
    Path path = largeContour();
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 2;
    for (int format : {0, 1, 100, 1000}) {
        for (int incremental : {0, 1}) {
            for (int arcFormat : {0, 1}) {
                std::string text[2];
                for (int former : {0, 1}) {
                    Words now;
                    FormerWords before;
                    NCDATA& w = former == 1 ? static_cast<NCDATA&>(before) : now;
                    FillNcWriter(w, sd, 0.0, 0.0);
                    w.SetFormat(format, arcFormat, incremental);
                    w.SetOrigin(12.3456, -7.8915);
                    const std::string file = nctest::workFile("number_text.nc");
                    ASSERT_EQ(w.MakeNcFile(file, path.table(), 1, path.last(), 0), 1)
                        << (boxes.texts().empty() ? "" : boxes.texts().back());
                    text[former] = fileBytes(file);
                }
                ASSERT_GT(text[0].size(), 60000u);
                EXPECT_TRUE(text[0] == text[1])
                    << "format " << format << ", incremental " << incremental << ", arc format " << arcFormat;
            }
        }
    }
}

// A word in hundredths or thousandths stands for the decimals printed
// before the cut: 0.29 mm is 29 hundredths, never 28 through the binary
// product 28.999999999999996.
TEST(NcNumberText, IntegerFormatsCountThePrintedDecimals)
{
    struct Case { int format; double value; const char* word; };
    const Case cases[] = {
        {100, 0.29, "29"},    {100, -0.29, "-29"},  {100, 0.57, "57"},    {100, 1.13, "113"},
        {100, 2.01, "201"},   {100, 9.95, "995"},   {100, 0.005, "0"},    {100, -0.019, "-1"},
        {1000, 2.01, "2010"}, {1000, 1.001, "1001"}, {1000, -4.35, "-4350"}, {1000, 0.0004, "0"},
    };
    Words w;
    for (const Case& c : cases) {
        w.m_NumberFormat = c.format;
        for (int decimals : {5, 6})
            EXPECT_EQ(w.number(c.value, decimals), c.word) << "format " << c.format << ", value " << c.value;
    }
}

// Where the printing tells what a word stands for, it is what reading the
// word back gave before: the value of its first 12 characters and that
// value's count of last-digit steps, bit for bit. A quarter of the values
// sit on or next to a step, where a cut and a rounding part.
TEST(NcNumberText, KnownValuesAndStepsAreThoseOfTheTextReadBack)
{
    std::mt19937_64 random(3811);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto values = [&](int n) {
        std::vector<double> v = {0.0, -0.0, -0.0004, 0.0009999, 99999.9995, -99999.9995, 9999999.9999,
                                 99999999.9995, 1e8, -1e8, 123456789.5};
        for (int k = 0; k < n; ++k) {
            double x = unit(random) * std::pow(10.0, static_cast<double>(random() % 14) - 5.0);
            if (k % 4 == 0)
                x = std::round(x * 1000.0) / 1000.0 + static_cast<double>(static_cast<int>(random() % 3) - 1) * 5e-7;
            v.push_back(x);
        }
        return v;
    };
    struct Setting { int format; int cut; int count; };
    const Setting settings[] = {{1, 3, 1000000}, {0, 3, 200000}, {1, 0, 100000}, {1, 1, 100000},
                                {1, 2, 100000},  {1, 4, 100000}, {1, 5, 100000}, {1, 6, 100000}};
    for (const Setting& setting : settings) {
        Words w;
        w.m_NumberFormat = setting.format;
        w.m_Decimals = setting.cut;
        int known = 0;
        for (double v : values(setting.count)) {
            for (int decimals : {5, 6}) {
                NcNumberText text;
                w.print(v, decimals, text);
                if (!text.known)
                    continue;
                ++known;
                const double read = platform::parseDouble(text.view().substr(0, 12));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(text.value), std::bit_cast<std::uint64_t>(read))
                    << text.view() << " format " << setting.format << ", cut " << setting.cut;
                ASSERT_EQ(text.steps, std::llround(read / w.LastDigitStep(decimals)))
                    << text.view() << " format " << setting.format << ", cut " << setting.cut;
            }
        }
        // Most words of this range are known from their printing.
        EXPECT_GT(known, setting.count / 2) << "format " << setting.format << ", cut " << setting.cut;
    }
}

namespace {

// How the program's text reached the file before: collected as written
// and handed to writeText whenever it grew beyond 64 KB.
class FormerTextOut {
public:
    explicit FormerTextOut(platform::TextFile& file) : m_File(file) {}
    void Write(std::string_view text)
    {
        m_Buffer.append(text);
        if (m_Buffer.size() >= 65536)
            Flush();
    }
    void Flush()
    {
        if (!m_Buffer.empty())
            m_File.writeText(m_Buffer);
        m_Buffer.clear();
    }

private:
    platform::TextFile& m_File;
    std::string m_Buffer;
};

} // namespace

// The file's bytes, through blocks that fill and flush in the middle of
// words and line ends: words, line ends, user texts in Japanese, texts that
// hold their own CR LF or line ends, and empty ones.
TEST(NcTextOut, FileBytesAreThoseTheTextGaveBefore)
{
    const std::string texts[] = {"(ＮＣ　コード　開始)", "M05", "", "%", "O1000\nM20", "G90\r\nG17", "(A)\n(B)\n",
                                 "半角ｶﾅ と 全角", "\n\n"};
    const char letters[] = {'X', 'Y', 'Z', 'I', 'J', 'R'};
    std::mt19937_64 random(12);
    const std::string now = nctest::workFile("text_out_now.nc");
    const std::string before = nctest::workFile("text_out_before.nc");
    {
        platform::TextFile nowFile(now, platform::TextFile::Mode::Replace);
        platform::TextFile beforeFile(before, platform::TextFile::Mode::Replace);
        NcTextOut out(&nowFile);
        FormerTextOut former(beforeFile);
        for (int k = 0; k < 400000; ++k) {
            const auto pick = random() % 16;
            if (pick < 9) {
                NcNumberText number;
                number.size = platform::printFixed(static_cast<double>(random() % 2000000) / 1000.0 - 1000.0, 3,
                                                   number.text);
                const char letter = letters[random() % 6];
                out.WriteWord(' ', letter, number.text, number.size);
                former.Write(std::string(" ") + letter + std::string(number.view()));
            } else if (pick < 11) {
                const char g[NcTextOut::WordRoom] = "01";
                out.WriteWord('G', 0, g, 2);
                former.Write("G01");
            } else if (pick < 14) {
                out.Write("\n");
                former.Write("\n");
            } else {
                const std::string& text = texts[random() % std::size(texts)];
                out.Write(text);
                former.Write(text);
            }
        }
        out.Flush();
        former.Flush();
        nowFile.close();
        beforeFile.close();
    }
    const std::string bytes = fileBytes(now);
    ASSERT_GT(bytes.size(), 2000000u);
    EXPECT_TRUE(bytes == fileBytes(before));
}

// A CR LF stays one also where the block fills between its CR and its LF,
// and a text larger than a block goes whole.
TEST(NcTextOut, CrLfAcrossABlockEndStaysOne)
{
    const std::string path = nctest::workFile("text_out_block.nc");
    const std::string fill(NcTextOut::BlockSize - 1, 'x');
    const std::string large(2 * NcTextOut::BlockSize + 7, 'y');
    {
        platform::TextFile file(path, platform::TextFile::Mode::Replace);
        NcTextOut out(&file);
        out.Write(fill + "\r");
        out.Write("\n");
        out.Write(large);
        out.EndLine();
        out.Flush();
        file.close();
    }
    EXPECT_TRUE(fileBytes(path) == fill + "\r\n" + large + "\r\n");
}

// The G, F, D and N words against the printf formats they were written
// with, over small and large values, negatives and the int range's edges.
TEST(NcNumberText, IntegerWordsAreWhatPrintfWrites)
{
    std::vector<double> values = {0, 1, 9, 10, 99, 100, 999, 1000, 99999999, 100000000, 123456789,
                                  2147483647.0, -1, -99, -100, -2147483648.0, 7.9, -7.9};
    std::mt19937_64 random(17);
    for (int n = 0; n < 20000; ++n)
        values.push_back(static_cast<double>(static_cast<int>(random() >> (32 + random() % 32))) *
                         (n % 5 == 0 ? -1.0 : 1.0));
    NCDATA w;
    for (double v : values) {
        const int i = static_cast<int>(v);
        char want[64];
        for (char letter : {'G', 'F', 'D', 'N'}) {
            // After the reset the modal memory holds these: the word is
            // left out.
            if ((letter == 'G' && v == 1111.0) || (letter == 'F' && v == 9999.0))
                continue;
            NcTextOut out;
            w.OutWord(out, 'G', 0, 0);
            w.OutWord(out, letter, v, 1);
            switch (letter) {
            case 'G': std::snprintf(want, sizeof want, "G%.2d", i); break;
            case 'F': std::snprintf(want, sizeof want, "F%d", i); break;
            case 'D': std::snprintf(want, sizeof want, v < 100 ? "D%.2d" : "D%.3d", i); break;
            default: std::snprintf(want, sizeof want, "\nN%d", i); break;
            }
            ASSERT_EQ(out.Text(), want) << letter << " " << v;
        }
    }
}

// A centre word printed to check it and then written is printed once: what
// is written is always the number of the value in hand, in the format in
// hand, also when values repeat, differ only in the sign of zero, or the
// format changes between them.
TEST(NcNumberText, CentreWordsAreTheNumbersOfTheirValues)
{
    struct Step { double value; int format; int cut; };
    const Step steps[] = {{10.0, 1, 3},    {10.0, 1, 3},   {-10.0, 1, 3}, {0.0, 1, 3},    {-0.0, 1, 3},
                          {-0.0, 1, 3},    {0.0, 1, 3},    {2.34567, 1, 3}, {2.34567, 1, 2}, {2.34567, 0, 2},
                          {2.34567, 100, 2}, {2.34567, 1, 3}, {1e13, 1, 3}, {1e13, 1, 3},   {2.34567, 1, 3}};
    Words w;
    for (const Step& step : steps) {
        w.m_NumberFormat = step.format;
        w.m_Decimals = step.cut;
        const std::string number = w.number(step.value, 5);
        NcNumberText text;
        w.print(step.value, 5, text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(w.PrintedCentreWord(step.value)),
                  std::bit_cast<std::uint64_t>(w.NumberValue(text)))
            << number;
        for (char letter : {'R', 'I'}) {
            NcTextOut out;
            w.OutWord(out, letter, step.value, 1);
            EXPECT_EQ(out.Text(), std::string(" ") + letter + number) << step.format << " " << step.cut;
        }
    }
}
