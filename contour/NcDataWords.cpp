// The word layer of the contour NC writer: words, numbers, comments, user
// blocks, the moves of lines, arcs and circles, compensation words and the
// totals of length and time.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <cstring>

#include "contour/NcArcPartSide.h"
#include "contour/NcData.h"
#include "platform/cp932.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {
namespace ncwords {

// The modal memory's values that no word ever has, so that the next word
// of the kind is written.
constexpr double UnsetAxis = 9999.9876;
constexpr double UnsetG = 1111.0;
constexpr double UnsetF = 9999.0;
// A move to a point closer than this to the last point is left out.
constexpr double LineSkip = 0.03;
constexpr double ArcSkip = 0.01;
// Incremental positions that drift further from their values are reported.
constexpr double AxisTolerance = 0.001;
// A printed arc's ends lie on its circle, and an R word's centre on the
// arc's own, within this.
constexpr double ArcTolerance = 0.001;
// The centre of a printed arc moves at most this far to run the arc through
// the drawn arc's middle.
constexpr double MiddleShift = 0.005;

const char* const IncrementalDrift = "ＮＣ出力 エラー\n\n%f\n%f\n\n %f\n\n%c軸 インクリ　誤差大";
const char* const UserCancelFigure =
    "User指定　補正キャンセル図形エラー\n\n補正を行う２ラインの間に補正無し図形は２図形が必要です\n\n処理は継続しますがＮＣデータは使用しないで下さい";
const char* const ArcCancel =
    "補正キャンセル処理中\n\n円/円弧図形で補正キャンセルを実行しようとしています\n\n処理を終了します";
const char* const ArcAtChainEnd = "ERROR !! （中断）\n\n　ラインの終了で円弧要素による補正キャンセルが出来ない";
const char* const ArcAtChainStart = "ERROR !! （中断）\n\n　ラインの開始で円弧要素による補正入りが出来ない";

// 10^exponent as std::pow gives it: every word asks for its last digit's
// step, and pow is costly beside printing the word.
double tenToThe(int exponent)
{
    constexpr int Reach = 16;
    static const std::array<double, 2 * Reach + 1> powers = [] {
        std::array<double, 2 * Reach + 1> p{};
        for (int k = -Reach; k <= Reach; ++k)
            p[static_cast<std::size_t>(k + Reach)] = std::pow(10.0, k);
        return p;
    }();
    if (exponent < -Reach || exponent > Reach)
        return std::pow(10.0, exponent);
    return powers[static_cast<std::size_t>(exponent + Reach)];
}

// A word of an integer, with at least minDigits digits ("%.<minDigits>d").
// The G, F, D and N words are small numbers: their digits are formed in
// one integer and stored whole.
void writeIntWord(NcTextOut& file, char letter, long long value, int minDigits)
{
    static_assert(std::endian::native == std::endian::little);
    char number[platform::IntRoom];
    std::size_t n;
    if (value >= 0 && value < 100000000 && minDigits >= 1 && minDigits <= 8) {
        n = static_cast<std::size_t>(
            std::max(platform::numbers_detail::digitCount(static_cast<std::uint64_t>(value)), minDigits));
        const std::uint64_t digits =
            (platform::digitBytes(static_cast<std::uint32_t>(value)) + platform::AsciiZeros) >> (8 * (8 - n));
        std::memcpy(number, &digits, 8);
    } else {
        n = platform::printInt(value, minDigits, number);
    }
    file.WriteWord(letter, 0, number, n);
}

// A word of a number text after a blank: " X12.5".
void writeWord(NcTextOut& file, char letter, const NcNumberText& number)
{
    file.WriteWord(' ', letter, number.text, number.size);
}

// value / 10^k for k = 0..6, each by its constant: a division by a
// constant is a multiplication.
std::uint64_t dropDigits(std::uint64_t value, int k)
{
    switch (k) {
    case 0: return value;
    case 1: return value / 10;
    case 2: return value / 100;
    case 3: return value / 1000;
    case 4: return value / 10000;
    case 5: return value / 100000;
    default: return value / 1000000;
    }
}

// The text of cut / 10^kept with a point, at least one whole digit and
// the kept decimals without their last zeros down to least of them.
char* putNumber(std::uint64_t cut, int kept, int least, char* p)
{
    char all[32];
    const auto n = static_cast<std::size_t>(platform::printDigits(cut, kept + 1, all) - all);
    const std::size_t whole = n - static_cast<std::size_t>(kept);
    std::memcpy(p, all, whole);
    p += whole;
    *p++ = '.';
    std::memcpy(p, all + whole, static_cast<std::size_t>(kept));
    p += kept;
    for (int shown = kept; shown > least && p[-1] == '0'; --shown)
        --p;
    return p;
}

// The same for cut below 10^8, where p has room for 18 bytes more: the
// digits are formed in one integer and stored whole, with no branch on
// their number.
constexpr std::uint64_t EightDigits = 100000000;
char* putEightDigitNumber(std::uint32_t cut, int kept, int least, char* p)
{
    static_assert(std::endian::native == std::endian::little);
    const int n = std::max(platform::numbers_detail::digitCount(cut), kept + 1);
    const std::uint64_t digits = platform::digitBytes(cut);
    const std::uint64_t text = digits + platform::AsciiZeros;
    // The whole digits, and the decimals after the point.
    const std::uint64_t lead = text >> (8 * (8 - n));
    std::memcpy(p, &lead, 8);
    p += n - kept;
    *p++ = '.';
    const std::uint64_t decimals = kept == 0 ? 0 : text >> (8 * (8 - kept));
    std::memcpy(p, &decimals, 8);
    // The last digits are the highest bytes: their zeros are whole zero
    // bytes from the top.
    const int zeros = digits == 0 ? 8 : std::countl_zero(digits) / 8;
    return p + kept - std::min(zeros, kept - least);
}

constexpr double TensAsDoubles[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
// The number of a word is read from at most this many characters.
constexpr std::size_t ReadWidth = 12;

} // namespace ncwords
} // namespace

namespace ncdata {
const char* const TinyArc = "微小円弧が存在するので　処理を中止します";
const char* const BadPath =
    "ERROR　パス不良!!\t書込フォルダを再指定してください\n\n%s\n\nＮＣデータは作成されませんでした";
const char* const NotWritten = "ERROR　!!\n\n%s\n\nＮＣデータは作成されませんでした";

bool HasCompensation(const ZUKEI& figure)
{
    return gs_BitChkNo(static_cast<int>(figure.flag1), FlagBit::Compensation);
}

bool IsRightSide(const ZUKEI& figure)
{
    return gs_BitChkNo(static_cast<int>(figure.flag1), FlagBit::RightSide);
}

bool IsCircular(int kind)
{
    return kind == FigureKind::Arc || kind == FigureKind::Circle;
}
} // namespace ncdata

// ---- the text --------------------------------------------------------------

namespace {
// A block and room for the word that fills it.
constexpr std::size_t InitialCapacity = NcTextOut::BlockSize + 4096;
} // namespace

NcTextOut::NcTextOut(platform::TextFile* file)
    : m_File(file), m_Buffer(new char[InitialCapacity]), m_Capacity(InitialCapacity)
{
}

NcTextOut::~NcTextOut() = default;

void NcTextOut::WriteBlocks()
{
    std::size_t sent = 0;
    while (m_Size - sent >= BlockSize) {
        m_File->writeRaw(std::string_view(m_Buffer.get() + sent, BlockSize));
        sent += BlockSize;
    }
    m_SentCr = m_Buffer[sent - 1] == '\r';
    m_Size -= sent;
    std::memmove(m_Buffer.get(), m_Buffer.get() + sent, m_Size);
}

void NcTextOut::MakeRoom(std::size_t n)
{
    const std::size_t capacity = std::max(2 * m_Capacity, m_Size + n);
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::memcpy(grown.get(), m_Buffer.get(), m_Size);
    m_Buffer = std::move(grown);
    m_Capacity = capacity;
}

void NcTextOut::WriteText(std::string_view text)
{
    // User texts may hold any character: on disk they are code page 932.
    std::string encoded;
    if (m_File != nullptr && !platform::cp932::isAscii(text))
        text = encoded = platform::cp932::encode(text);
    for (;;) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        char* p = Room(end);
        std::memcpy(p, text.data(), end);
        m_Size += end;
        Settle();
        if (end == text.size())
            return;
        EndLine();
        text.remove_prefix(end + 1);
    }
}

void NcTextOut::Flush()
{
    if (m_File == nullptr || m_Size == 0)
        return;
    m_File->writeRaw(std::string_view(m_Buffer.get(), m_Size));
    m_SentCr = m_Buffer[m_Size - 1] == '\r';
    m_Size = 0;
}

// ---- construction and set-up -----------------------------------------------

NCDATA::NCDATA() = default;
NCDATA::~NCDATA() = default;

void NCDATA::SetCutter(double radius, int dNumber, int compType)
{
    m_ToolRadius = radius;
    m_DNumber = dNumber;
    m_CompType = compType;
}

void NCDATA::SetFormat(int numberFormat, int arcFormat, int incremental)
{
    m_NumberFormat = numberFormat;
    m_ArcFormat = arcFormat;
    m_Incremental = incremental;
}

void NCDATA::SetMillingWords(const std::string& comment, const std::string& startWords,
                             const std::string& endWords)
{
    m_Comment = comment;
    m_StartWords = startWords;
    m_EndWords = endWords;
}

void NCDATA::SetWireWords(const std::string& startWords, const std::string& lineStartWords,
                          const std::string& lineWords, const std::string& lineEndWords,
                          const std::string& endWords)
{
    m_WireStartWords = startWords;
    m_WireLineStartWords = lineStartWords;
    m_WireLineWords = lineWords;
    m_WireLineEndWords = lineEndWords;
    m_WireEndWords = endWords;
}

void NCDATA::SetHeights(int zOutput, int zMode, double rapid, double approach, double depth)
{
    m_ZOutput = zOutput;
    m_ZMode = zMode;
    m_RapidHeight = rapid;
    m_ApproachHeight = approach;
    m_Depth = depth;
}

void NCDATA::SetAvoidance(int type, double upperHeight)
{
    m_AvoidType = type;
    m_UpperHeight = upperHeight;
}

void NCDATA::SetFeeds(int fOutput, int cutFeed, int plungeFeed)
{
    m_FOutput = fOutput;
    m_CutFeed = cutFeed;
    m_PlungeFeed = plungeFeed;
}

void NCDATA::SetRetreat(bool retreat)
{
    m_Retreat = retreat;
}

void NCDATA::SetPasses(double allowance, int passes, double pitch, int zCount, double zPitch)
{
    m_Allowance = allowance;
    m_Passes = passes;
    m_Pitch = pitch;
    m_ZCount = zCount;
    m_ZPitch = zPitch;
}

void NCDATA::SetOrigin(double x, double y)
{
    m_Origin[0] = x;
    m_Origin[1] = y;
}

void NCDATA::SetStartPoint(double x, double y, double z)
{
    m_StartPoint[0] = m_LastPoint[0] = x;
    m_StartPoint[1] = m_LastPoint[1] = y;
    m_StartPoint[2] = m_LastPoint[2] = z;
}

void NCDATA::SetDrawingPath(const std::string& path)
{
    m_DrawingPath = path;
}

// ---- modal memory, numbers and words ---------------------------------------

void NCDATA::ResetModal()
{
    if (m_Incremental == 0) {
        m_Modal[0] = m_Modal[1] = m_Modal[2] = ncwords::UnsetAxis;
    } else {
        for (int a = 0; a < 3; ++a)
            m_Position[a] = m_Modal[a] = m_LastPoint[a];
    }
    m_Modal[3] = ncwords::UnsetG;
    m_Modal[4] = ncwords::UnsetF;
}

int NCDATA::FormatNumber(std::string& text, int format)
{
    const std::size_t length = text.size();
    text.resize(std::max(length, platform::IntRoom));
    text.resize(FormatNumberText(text.data(), length, format));
    return 0;
}

std::size_t NCDATA::FormatNumberText(char* text, std::size_t length, int format) const
{
    if (length == 0)
        return 0;
    std::size_t n = length;
    switch (format) {
    case 1: {
        const char* point = std::find(text, text + n, '.');
        if (point != text + n) {
            // The decimals are cut, not rounded; the sum wraps as the
            // size arithmetic of a string does.
            const std::size_t at = static_cast<std::size_t>(point - text);
            if (n > at + 1 + m_Decimals)
                n = at + 1 + static_cast<std::size_t>(m_Decimals);
        }
        while (n > 1 && text[n - 1] == '0' && !(text[n - 2] == '.'))
            --n;
        break;
    }
    case 0:
        while (n > 0 && text[n - 1] == '0')
            --n;
        break;
    case 100:
    case 1000: {
        // Whole steps of the printed decimals, by the dimension texts' rule
        // (0.29 is 29 hundredths, never 28 through the binary product).
        std::string whole(text, n);
        ncw_SetStr(&whole, format);
        n = whole.copy(text, whole.size());
        break;
    }
    default:
        break;
    }
    return n;
}

double NCDATA::LastDigitStep(int unformattedDecimals) const
{
    switch (m_NumberFormat) {
    case 1: return ncwords::tenToThe(-m_Decimals);
    case 100: return 0.01;
    case 1000: return 0.001;
    default: return ncwords::tenToThe(-unformattedDecimals);
    }
}

void NCDATA::WordNumber(double value, int decimals, NcNumberText& number) const
{
    number.known = false;
    std::uint64_t digits = 0;
    // Formats 0 and 1 keep the printed digits, cut and without their last
    // zeros: those are printed as they end up, and the value they stand for
    // is the quotient that reading them gives.
    if ((m_NumberFormat == 1 || m_NumberFormat == 0) && m_Decimals >= 0 &&
        platform::fixedDigits(value, decimals, digits)) {
        const int kept = m_NumberFormat == 1 ? std::min(m_Decimals, decimals) : decimals;
        const std::uint64_t cut = ncwords::dropDigits(digits, decimals - kept);
        // Format 1 keeps one decimal at least, format 0 none.
        const int least = m_NumberFormat == 1 ? std::min(kept, 1) : 0;
        char* p = number.text;
        *p = '-';
        p += std::signbit(value) ? 1 : 0;
        if (cut < ncwords::EightDigits)
            p = ncwords::putEightDigitNumber(static_cast<std::uint32_t>(cut), kept, least, p);
        else
            p = ncwords::putNumber(cut, kept, least, p);
        number.size = static_cast<std::size_t>(p - number.text);
        // The steps of the last digit are those of the last kept decimal
        // where no decimal is cut beyond the printed ones. Read back, the
        // word's value divided by the step lies within 4e-16 relative of
        // the count of steps: for the at most 11 digits of a word that is
        // read whole, far less than the half that would round it away.
        if (number.size <= ncwords::ReadWidth && kept == (m_NumberFormat == 1 ? m_Decimals : decimals)) {
            const double read = static_cast<double>(cut) / ncwords::TensAsDoubles[kept];
            const bool negative = std::signbit(value);
            number.value = negative ? -read : read;
            number.steps = negative ? -static_cast<long long>(cut) : static_cast<long long>(cut);
            number.known = true;
        }
        return;
    }
    if (std::isfinite(value)) {
        number.size = platform::printFixed(value, decimals, number.text);
    } else {
        // Only printf's own text of these keeps its width.
        const std::string text = platform::formatC(decimals == 6 ? "%-4.6f" : "%-6.5f", value);
        number.size = text.copy(number.text, sizeof number.text);
    }
    number.size = FormatNumberText(number.text, number.size, m_NumberFormat);
}

double NCDATA::ReadAxisNumber(std::string_view number) const
{
    if (m_NumberFormat == 100 || m_NumberFormat == 1000)
        return platform::parseDouble(number) / m_NumberFormat;
    // As a control reads the word: at most 12 characters of it.
    return platform::parseDouble(number.substr(0, ncwords::ReadWidth));
}

int NCDATA::OutAxisWord(NcTextOut& file, double value, double& modal, double& position, char letter)
{
    // Words are compared as they are printed: in steps of the last digit,
    // never as binary fractions, which put 42.997 - 42.996 below 0.001.
    // Axis words are printed with six decimals before formatting.
    const double unit = LastDigitStep(6);
    const auto steps = [unit](double v) { return std::llround(v / unit); };
    NcNumberText target;
    WordNumber(value, 6, target);
    const double printed = NumberValue(target);
    NcNumberText increment;
    const NcNumberText* number = &target;
    bool suppressed;
    const long long printedSteps = target.known ? target.steps : steps(printed);
    if (m_Incremental == 0) {
        suppressed = modal != ncwords::UnsetAxis && printedSteps == steps(modal);
        position = printed;
    } else {
        // The increment leads from the position printed so far to the
        // value as an absolute word would print it, so increments never
        // drift from the positions.
        const long long step = printedSteps - steps(position);
        if (m_NumberFormat == 100 || m_NumberFormat == 1000)
            increment.size = platform::printInt(step, 1, increment.text);
        else
            WordNumber(static_cast<double>(step) * unit, 6, increment);
        number = &increment;
        suppressed = step == 0;
        position = static_cast<double>(steps(position) + step) * unit;
    }
    if (!suppressed)
        ncwords::writeWord(file, letter, *number);
    if (m_Incremental != 0 && std::fabs(position - value) > ncwords::AxisTolerance) {
        platform::messageBox(platform::formatC(ncwords::IncrementalDrift, position, value,
                                               std::fabs(position - value), letter));
    }
    modal = position;
    return suppressed ? 0 : 1;
}

bool NCDATA::AxisWordSuppressed(double value, double modal, double position) const
{
    const double unit = LastDigitStep(6);
    NcNumberText target;
    WordNumber(value, 6, target);
    const long long printed = target.known ? target.steps : std::llround(NumberValue(target) / unit);
    if (m_Incremental == 0)
        return modal != ncwords::UnsetAxis && printed == std::llround(modal / unit);
    return printed == std::llround(position / unit);
}

int NCDATA::OutWord(NcTextOut& file, char letter, double value, int mode)
{
    if (mode == 0) {
        ResetModal();
        return 1;
    }
    int written = 1;
    switch (letter) {
    case 'G':
        if (value == m_Modal[3]) {
            written = 0;
        } else {
            m_Modal[3] = value;
            ncwords::writeIntWord(file, 'G', static_cast<int>(value), 2);
        }
        break;
    case 'F':
        if (m_FOutput != 0) {
            if (value == m_Modal[4])
                written = 0;
            else
                ncwords::writeIntWord(file, 'F', static_cast<int>(value), 1);
            m_Modal[4] = value;
        }
        break;
    case 'D':
        ncwords::writeIntWord(file, 'D', static_cast<int>(value), value < 100 ? 2 : 3);
        break;
    case 'N':
        file.EndLine();
        ncwords::writeIntWord(file, 'N', static_cast<int>(value), 1);
        break;
    case 'I':
    case 'J':
    case 'R':
        ncwords::writeWord(file, letter, CentreNumber(value));
        break;
    case 'X':
        written = OutAxisWord(file, value - m_Origin[0], m_Modal[0], m_Position[0], 'X');
        break;
    case 'Y':
        written = OutAxisWord(file, value - m_Origin[1], m_Modal[1], m_Position[1], 'Y');
        break;
    case 'Z':
        written = m_ZOutput != 0 ? OutAxisWord(file, value, m_Modal[2], m_Position[2], 'Z') : 0;
        break;
    default:
        break;
    }
    if (mode == 2)
        file.Write("\n");
    return written;
}

void NCDATA::OutComment(NcTextOut& file, const std::string& text)
{
    if (text.empty())
        return;
    std::string out = "(";
    for (char c : text) {
        if (c == ';')
            out += ")\n(";
        else
            out += c;
    }
    out += ")\n";
    file.Write(out);
}

void NCDATA::OutText(NcTextOut& file, const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c == ';')
            c = '\n';
    out += '\n';
    file.Write(out);
}

void NCDATA::OutBlock(NcTextOut& file, const std::string& text)
{
    OutText(file, text);
}

// ---- heights ---------------------------------------------------------------

void NCDATA::OutRapidZ(NcTextOut& file, double z)
{
    if (m_ZOutput == 0)
        return;
    // Right after a G40 of its own the tool has risen to cancel: at that
    // height it has no rapid to make.
    if (m_Modal[3] == 40 && AxisWordSuppressed(z, m_Modal[2], m_Position[2]))
        return;
    OutWord(file, 'G', 0, 1);
    OutWord(file, 'Z', z, 2);
}

void NCDATA::OutZ(NcTextOut& file, double z)
{
    if (m_ZOutput == 0)
        return;
    OutWord(file, 'Z', z, 2);
}

void NCDATA::OutFeedZ(NcTextOut& file, double z, int kind, double feed)
{
    if (m_ZOutput == 0 || kind != 1)
        return;
    OutWord(file, 'G', 1, 1);
    OutWord(file, 'Z', z, 1);
    OutWord(file, 'F', feed, 2);
}

// ---- moves -----------------------------------------------------------------

void NCDATA::OutElement(NcTextOut& file, const CULGEO& geometry, int code, int feed)
{
    switch (geometry.type) {
    case FigureKind::Line: OutLine(file, geometry, code, feed); break;
    case FigureKind::Arc: OutArc(file, geometry, code, feed); break;
    case FigureKind::Circle: OutCircle(file, geometry, code, feed); break;
    default: break;
    }
}

namespace {
namespace ncwords {

// Whether a move to (x, y) is too short to be written.
bool tooClose(const NCDATA& w, double x, double y, double limit)
{
    if (w.m_SingleFigure != 0)
        return false;
    return sm::Length(x, y, w.m_LastPoint[0], w.m_LastPoint[1]) < limit;
}

// The centre a control finds from the chord s..e and the R word r
// (negative beyond half a circle); false where the chord is longer than
// the circle is wide.
bool chordCentre(double sx, double sy, double ex, double ey, double r, bool ccw, double* px, double* py)
{
    const double chord = std::sqrt((sx - ex) * (sx - ex) + (sy - ey) * (sy - ey));
    const double half = chord / 2.0;
    if (chord <= 0.0 || half > std::fabs(r))
        return false;
    const double h = std::sqrt(r * r - half * half);
    const double ux = (ex - sx) / chord, uy = (ey - sy) / chord;
    // The centre of a short arc lies left of the chord when it turns
    // anticlockwise; a negative R takes the other side.
    const double side = (ccw == (r > 0.0)) ? 1.0 : -1.0;
    *px = (sx + ex) / 2.0 - uy * h * side;
    *py = (sy + ey) / 2.0 + ux * h * side;
    return true;
}

// The value of an R, I or J word k steps of unit long: a value a little
// above its step keeps the step when the text is cut, in every number
// format.
double stepValue(long long k, double unit)
{
    return (static_cast<double>(k) + (k < 0 ? -0.01 : 0.01)) * unit;
}

void moveTo(NCDATA& w, double x, double y)
{
    w.m_LastPoint[0] = x;
    w.m_LastPoint[1] = y;
}

// The move to the start of an arc or circle, rapid for code 1 and cut for
// 11. It carries its own motion word: a rapid after the rapid height keeps
// G00 modal and writes nothing more.
void startMove(NCDATA& w, NcTextOut& file, int code, double x, double y)
{
    w.OutWord(file, 'G', code == 1 ? 0 : 1, 1);
    w.OutWord(file, 'X', x, 1);
    w.OutWord(file, 'Y', y, 1);
    file.Write("\n");
    moveTo(w, x, y);
}

} // namespace ncwords
} // namespace

void NCDATA::OutLine(NcTextOut& file, const CULGEO& g, int code, double feed)
{
    const bool toStart = code == 1 || code == 11;
    const double x = toStart ? g.sx : g.ex;
    const double y = toStart ? g.sy : g.ey;
    // Approach moves are never left out: the modal memory already drops
    // the words that repeat, and a chain must not start where the tool
    // happens to be.
    if (!toStart && ncwords::tooClose(*this, x, y, ncwords::LineSkip))
        return;
    switch (code) {
    case 1:
    case 3:
        OutWord(file, 'G', 0, 1);
        break;
    case 2:
    case 11:
        OutWord(file, 'G', 1, 1);
        break;
    default:
        return;
    }
    // A cut ends where the cut of its last digit keeps it off the part.
    const NcRun::Point end = code == 2 && m_EntryOnto != nullptr ? PrintedEntryEnd(x, y, *m_EntryOnto)
                             : code == 2 && PartSide() != 0   ? PrintedEnd(x, y)
                                                              : NcRun::Point{x, y};
    OutWord(file, 'X', end[0], 1);
    OutWord(file, 'Y', end[1], 1);
    if (code == 2)
        OutWord(file, 'F', feed, 1);
    file.Write("\n");
    ncwords::moveTo(*this, end[0], end[1]);
}

void NCDATA::OutArc(NcTextOut& file, const CULGEO& g, int code, double feed)
{
    const ncgeometry::ArcEnds ends = m_ArcEnds.ends(g.sx, g.sy, g.r, g.sa, g.ea);
    const double sx = ends.sx, sy = ends.sy, ex = ends.ex, ey = ends.ey;
    if (code == 1 || code == 11) {
        ncwords::startMove(*this, file, code, sx, sy);
        return;
    }
    if (code != 2 && code != 3)
        return;
    // An arc is always cut, also where a rapid to its end is asked for.
    if (ncwords::tooClose(*this, ex, ey, ncwords::ArcSkip))
        return;
    // An arc shorter than half a turn whose end prints where the tool
    // already is moves it by less than the last digit: written, it would
    // have no end words and be read as a whole turn round its centre.
    const bool shortArc = sm::ArcLength(g.r, g.sa, g.ea) < 3.14159 * std::fabs(g.r);
    const auto printsHere = [this](double x, double y) {
        return AxisWordSuppressed(x - m_Origin[0], m_Modal[0], m_Position[0]) &&
               AxisWordSuppressed(y - m_Origin[1], m_Modal[1], m_Position[1]);
    };
    if (shortArc && printsHere(ex, ey)) {
        ncwords::moveTo(*this, ex, ey);
        return;
    }
    // A move left out as too short leaves the tool short of the arc's
    // start, and seen from the centre that point can lie past the end of
    // a short arc: the control would then go nearly a whole turn round to
    // reach the end. The move left out is cut first, so the arc starts
    // where it is drawn and keeps its own sweep.
    if (shortArc && !printsHere(sx, sy) &&
        ncgeometry::startsPastItsEnd(g, m_Position[0] + m_Origin[0], m_Position[1] + m_Origin[1])) {
        OutWord(file, 'G', 1, 1);
        OutWord(file, 'X', sx, 1);
        OutWord(file, 'Y', sy, 1);
        OutWord(file, 'F', feed, 1);
        file.Write("\n");
        ncwords::moveTo(*this, sx, sy);
        if (printsHere(ex, ey)) {
            ncwords::moveTo(*this, ex, ey);
            return;
        }
    }
    // The centre words are fitted to the ends as printed; the end is
    // printed off the part, along the arc's direction there.
    m_ArcFrom[0] = m_Position[0];
    m_ArcFrom[1] = m_Position[1];
    NcRun::Point end{ex, ey};
    if (PartSide() != 0) {
        const double a = g.ea * std::numbers::pi / 180.0, turn = g.r >= 0.0 ? 1.0 : -1.0;
        end = PrintedEnd(ex, ey, -turn * std::sin(a), turn * std::cos(a));
        // Kept off the part, the end of a short arc can print where the
        // tool already is: the arc, with no end words, would be a whole
        // turn. What the drawing has there is less than the last digit.
        if (shortArc && printsHere(end[0], end[1])) {
            ncwords::moveTo(*this, ex, ey);
            return;
        }
        // Or, on a short arc a digit long, behind its printed start seen
        // from the centre: the control would go nearly a whole turn round.
        // The line between the printed ends is what the drawing has.
        const double fromX = m_Position[0] + m_Origin[0] - g.sx, fromY = m_Position[1] + m_Origin[1] - g.sy;
        const double cross = fromX * (end[1] - g.sy) - fromY * (end[0] - g.sx);
        if (shortArc && turn * cross <= 0.0 && sm::ArcLength(g.r, g.sa, g.ea) < 1.5 * std::fabs(g.r)) {
            OutWord(file, 'G', 1, 1);
            OutWord(file, 'X', end[0], 1);
            OutWord(file, 'Y', end[1], 1);
            OutWord(file, 'F', feed, 1);
            file.Write("\n");
            ncwords::moveTo(*this, end[0], end[1]);
            return;
        }
    }
    OutWord(file, 'G', g.r >= 0.0 ? 3 : 2, 1);
    OutWord(file, 'X', end[0], 1);
    OutWord(file, 'Y', end[1], 1);
    OutArcCentre(file, g);
    OutWord(file, 'F', feed, 1);
    file.Write("\n");
    ncwords::moveTo(*this, end[0], end[1]);
}

void NCDATA::OutCircle(NcTextOut& file, const CULGEO& g, int code, double feed)
{
    const ncgeometry::ArcEnds ends = m_ArcEnds.ends(g.sx, g.sy, g.r, g.sa, g.ea);
    const double sx = ends.sx, sy = ends.sy;
    if (code == 1 || code == 11) {
        ncwords::startMove(*this, file, code, sx, sy);
        return;
    }
    if (code != 2 && code != 3)
        return;
    OutWord(file, 'G', g.r >= 0.0 ? 3 : 2, 1);
    // From the start as printed, the circle closes where the tool is.
    double i, j;
    CentreOffsets(m_Position[0], m_Position[1], m_Position[0], m_Position[1], g.sx - m_Origin[0],
                  g.sy - m_Origin[1], m_Position[0], m_Position[1], &i, &j);
    OutWord(file, 'I', i, 1);
    OutWord(file, 'J', j, 1);
    OutWord(file, 'F', feed, 1);
    file.Write("\n");
    ncwords::moveTo(*this, sx, sy);
}

void NCDATA::OutArcCentre(NcTextOut& file, const CULGEO& g)
{
    if (g.type == FigureKind::Circle)
        return;
    double r = std::fabs(g.r);
    const double halfCircle = 2.0 * 3.14159 * std::fabs(g.r) / 2.0;
    if (sm::ArcLength(g.r, g.sa, g.ea) > halfCircle)
        r = -r;
    // The ends as printed: the arc's from the last position, to the one
    // its X and Y words left.
    const double sx = m_ArcFrom[0], sy = m_ArcFrom[1];
    const double ex = m_Position[0], ey = m_Position[1];
    const double cx = g.sx - m_Origin[0], cy = g.sy - m_Origin[1];
    // Where the part's side of a 1:1 contour is known, the arc the control
    // cuts round the printed centre keeps off it as its printed ends do.
    const int partSide = m_OneToOne ? PartSide() : 0;
    const ncarcside::DrawnArc drawn{
        .centre = {cx, cy}, .radius = std::fabs(g.r), .anticlockwise = g.r >= 0.0,
        .partInside = partSide * (g.r >= 0.0 ? 1 : -1) > 0};
    const auto offThePart = [&](double qx, double qy) {
        return partSide == 0 || ncarcside::OnThePart(drawn, {sx, sy}, {ex, ey}, {qx, qy}) <= ncarcside::kOnThePart;
    };
    if (m_ArcFormat == 1 && RWordHoldsCentre(sx, sy, ex, ey, r, g.r >= 0.0, cx, cy)) {
        double qx = cx, qy = cy;
        ncwords::chordCentre(sx, sy, ex, ey, PrintedCentreWord(r), g.r >= 0.0, &qx, &qy);
        if (offThePart(qx, qy)) {
            OutWord(file, 'R', r, 1);
            return;
        }
    }
    double i, j;
    const double sweep = g.r >= 0.0 ? std::fmod(g.ea - g.sa + 720.0, 360.0)
                                    : -std::fmod(g.sa - g.ea + 720.0, 360.0);
    const double mid = (g.sa + sweep / 2.0) * 3.14159265358979323846 / 180.0;
    CentreOffsets(sx, sy, ex, ey, cx, cy, cx + std::fabs(g.r) * std::cos(mid),
                  cy + std::fabs(g.r) * std::sin(mid), &i, &j);
    if (!offThePart(sx + PrintedCentreWord(i), sy + PrintedCentreWord(j))) {
        const double unit = LastDigitStep(5);
        if (const auto steps = ncarcside::CentreOffThePart(drawn, {sx, sy}, {ex, ey}, {sx + i, sy + j}, unit,
                                                           0.9 * ncwords::ArcTolerance)) {
            i = ncwords::stepValue((*steps)[0], unit);
            j = ncwords::stepValue((*steps)[1], unit);
        }
    }
    OutWord(file, 'I', i, 1);
    OutWord(file, 'J', j, 1);
}

double NCDATA::PrintedCentreWord(double value)
{
    return NumberValue(CentreNumber(value));
}

const NcNumberText& NCDATA::CentreNumber(double value)
{
    // By the bits: -0 prints apart from 0.
    CentreMemo& memo = m_CentreMemo;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (!memo.filled || memo.valueBits != bits || memo.format != m_NumberFormat || memo.decimals != m_Decimals) {
        WordNumber(value, 5, memo.number);
        memo.valueBits = bits;
        memo.format = m_NumberFormat;
        memo.decimals = m_Decimals;
        memo.filled = true;
    }
    return memo.number;
}

namespace {
namespace ncwords {

double distance(double ax, double ay, double bx, double by)
{
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// Whether the chord s..e with radius r (negative beyond half a circle)
// puts the centre within the arc tolerance of (cx, cy).
bool chordHoldsCentre(double sx, double sy, double ex, double ey, double r, bool ccw, double cx,
                      double cy)
{
    double px, py;
    return chordCentre(sx, sy, ex, ey, r, ccw, &px, &py) && distance(px, py, cx, cy) <= ArcTolerance;
}

// Whether the centre shift k of CentreOffsets lies beyond the middle shift
// for certain, told from squared distances without the square roots. The
// margin is many times the rounding of either way of working k out; near
// the limit the square roots decide.
bool certainlyBeyondShift(double sx, double sy, double px, double py, double midX, double midY,
                          double bulge)
{
    const double toMid2 = (midX - px) * (midX - px) + (midY - py) * (midY - py);
    const double toEnd2 = (sx - px) * (sx - px) + (sy - py) * (sy - py);
    const double margin = 1e-14 * (toMid2 + toEnd2);
    return std::fabs(toMid2 - toEnd2) - margin > 2.0 * MiddleShift * std::fabs(bulge) * (1.0 + 1e-12);
}

} // namespace ncwords
} // namespace

bool NCDATA::RWordHoldsCentre(double sx, double sy, double ex, double ey, double r, bool ccw,
                              double cx, double cy)
{
    // The centre a control finds from the printed chord and R: near a half
    // circle, or on a short chord of a large circle, the last digits of the
    // ends move it far. Where the exact R misses already, the printed one
    // is not worth forming.
    return ncwords::chordHoldsCentre(sx, sy, ex, ey, r, ccw, cx, cy) &&
           ncwords::chordHoldsCentre(sx, sy, ex, ey, PrintedCentreWord(r), ccw, cx, cy);
}

void NCDATA::CentreOffsets(double sx, double sy, double ex, double ey, double cx, double cy,
                           double midX, double midY, double* i, double* j) const
{
    // Every point of the perpendicular bisector of the printed ends is the
    // centre of a circle through both; the one nearest the arc's own
    // centre, moved onto the steps of the last printed digit where both
    // ends stay on its circle. A value a little above its step keeps the
    // step when the text is cut.
    // Centre words are printed with five decimals before formatting.
    const double unit = LastDigitStep(5);
    const double mx = (sx + ex) / 2.0, my = (sy + ey) / 2.0;
    const double chord = std::hypot(ex - sx, ey - sy);
    double px = cx, py = cy;
    bool throughMiddle = false;
    if (chord > 0.0) {
        // Along the bisector, whose direction is normal to the chord.
        const double nx = -(ey - sy) / chord, ny = (ex - sx) / chord;
        const double t = (cx - mx) * nx + (cy - my) * ny;
        px = mx + t * nx;
        py = my + t * ny;
        // The circle that also runs through the arc's own middle keeps the
        // whole printed arc on the drawn one, unless the printed ends lie
        // so close that it would bend away: its centre lies k further on.
        const double bulge = (midX - mx) * nx + (midY - my) * ny;
        if (std::fabs(bulge) > 0.0 && !ncwords::certainlyBeyondShift(sx, sy, px, py, midX, midY, bulge)) {
            const double toMid = std::hypot(midX - px, midY - py);
            const double toEnd = std::hypot(sx - px, sy - py);
            const double k = (toMid * toMid - toEnd * toEnd) / (2.0 * bulge);
            if (std::fabs(k) <= ncwords::MiddleShift) {
                px += k * nx;
                py += k * ny;
                throughMiddle = true;
            }
        }
    }
    const auto value = [unit](long long k) { return ncwords::stepValue(k, unit); };
    const long long i0 = std::llround((px - sx) / unit);
    const long long j0 = std::llround((py - sy) / unit);
    // Of the printable centres that keep both ends on the circle, the one
    // whose circle strays least from the middle (or from the centre); of
    // equal ones the first in rows of I, then J, from -2 to +2 steps; of
    // none that holds, the one that comes nearest.
    // value(k) prints as k steps in every number format.
    constexpr int Side = 5, Reach = Side / 2;
    // The candidates' coordinates, shared by a row or a column.
    double qx[Side], qy[Side], offX[Side], offY[Side];
    for (int d = 0; d < Side; ++d) {
        qx[d] = sx + static_cast<double>(i0 + (d - Reach)) * unit;
        qy[d] = sy + static_cast<double>(j0 + (d - Reach)) * unit;
        offX[d] = std::fabs(qx[d] - px);
        offY[d] = std::fabs(qy[d] - py);
    }
    const double strayX = throughMiddle ? midX : px, strayY = throughMiddle ? midY : py;
    const auto evaluate = [&](int a, int b, double& score) {
        const double radius = ncwords::distance(qx[a], qy[b], sx, sy);
        const double mismatch = std::fabs(radius - ncwords::distance(qx[a], qy[b], ex, ey));
        const double toStray = ncwords::distance(qx[a], qy[b], strayX, strayY);
        const double stray = throughMiddle ? std::fabs(toStray - radius) : toStray;
        const bool holds = mismatch <= 0.9 * ncwords::ArcTolerance;
        score = holds ? std::max(mismatch, stray) : mismatch;
        return holds;
    };
    // The centre nearest the exact one first. Away from the middle a
    // candidate strays at least its offset along either axis from the
    // centre: when the nearest holds, the rows and columns that lie further
    // off than it scores cannot win and are not worked out. The margins
    // leave the rounding of the distance no room.
    int aLo = 0, aHi = Side - 1, bLo = 0, bHi = Side - 1;
    double centreScore = 0.0;
    bool centreHolds = false;
    if (!throughMiddle) {
        centreHolds = evaluate(Reach, Reach, centreScore);
        // Strays from a centre that is not a number are not numbers, which
        // the scores pass over: nothing is left out then.
        if (centreHolds && std::isfinite(px) && std::isfinite(py)) {
            const double limit = centreScore * (1.0 + 1e-9);
            const auto beyond = [limit](double off) { return off > limit && off > 1e-150; };
            while (aLo < Reach && beyond(offX[aLo]))
                ++aLo;
            while (aHi > Reach && beyond(offX[aHi]))
                --aHi;
            while (bLo < Reach && beyond(offY[bLo]))
                ++bLo;
            while (bHi > Reach && beyond(offY[bHi]))
                --bHi;
        }
    }
    double bestScore = 0.0;
    bool bestHolds = false, first = true;
    for (int a = aLo; a <= aHi; ++a) {
        for (int b = bLo; b <= bHi; ++b) {
            double score;
            bool holds;
            if (!throughMiddle && a == Reach && b == Reach) {
                score = centreScore;
                holds = centreHolds;
            } else {
                holds = evaluate(a, b, score);
            }
            if (first || (holds && !bestHolds) || (holds == bestHolds && score < bestScore)) {
                bestScore = score;
                bestHolds = holds;
                *i = value(i0 + (a - Reach));
                *j = value(j0 + (b - Reach));
                first = false;
            }
        }
    }
}

double NCDATA::AddLengthTime(const ZUKEI* figure, double feed, int)
{
    const double length = sm::NcLength(*figure);
    // Feeds are millimetres per minute; the program reports seconds.
    const double time = feed > 0.0 ? length / feed * 60.0 : 0.0;
    m_TotalTime += time;
    m_TotalLength += length;
    return time;
}

// ---- compensation ----------------------------------------------------------

void NCDATA::OutCompWords(NcTextOut& file, int side, int dNumber)
{
    if (m_ChainedFromPrev != 0 || m_CompType == 0 || (side != 1 && side != 2))
        return;
    OutWord(file, 'G', side == 1 ? 41 : 42, 1);
    OutWord(file, 'D', dNumber, 1);
    m_ChainCompOn = true;
}

int NCDATA::OutCompStart(NcTextOut& file, const ZUKEI* current, const ZUKEI* next, int dNumber,
                         int state)
{
    if (m_ChainedToNext == 0)
        return state;
    if (!ncdata::HasCompensation(*current) && !ncdata::HasCompensation(*next))
        return state;
    const int side = CompensationSide(*current, *next);
    if (side == state)
        return state;
    m_CompStarted = side;
    m_CompState = side;
    OutWord(file, 'G', side == 2 ? 42 : 41, 1);
    OutWord(file, 'D', dNumber, 1);
    return side;
}

int NCDATA::CompensationSide(const ZUKEI& current, const ZUKEI& next)
{
    // Switched on at an uncompensated move, the side is the one of the
    // figure it leads into: the move's own side mark means nothing.
    const ZUKEI& by = ncdata::HasCompensation(current) ? current : next;
    return ncdata::IsRightSide(by) ? 2 : 1;
}

bool NCDATA::CheckCompCancel(const ZUKEI& previous, const ZUKEI& current, const ZUKEI& next, int,
                             int)
{
    const bool inside = m_ChainedFromPrev == 21 && m_ChainedToNext == 21;
    if (!inside || ncdata::HasCompensation(current))
        return true;
    if (ncdata::HasCompensation(previous) && ncdata::HasCompensation(next)) {
        platform::messageBox(ncwords::UserCancelFigure);
        // The program must not be used: it is not kept.
        Fail();
    }
    return false;
}

int NCDATA::OutCompCancel(NcTextOut& file, const ZUKEI* current, int state)
{
    if (m_CompStarted != 0)
        return state;
    if (state == 0 || ncdata::HasCompensation(*current))
        return state;
    if (ncdata::IsCircular(current->type)) {
        platform::messageBox(ncwords::ArcCancel);
        Fail();
        return state;
    }
    OutWord(file, 'G', 40, 1);
    m_CompState = 0;
    return 0;
}

bool NCDATA::PassThroughCancel(NcTextOut& file, CULGEO& g)
{
    // A control switches sides only from G40, and G40 only on a line.
    if (g.type != FigureKind::Line) {
        platform::messageBox(ncwords::ArcCancel);
        Fail();
        return false;
    }
    const double mx = (g.sx + g.ex) / 2.0, my = (g.sy + g.ey) / 2.0;
    OutWord(file, 'G', 40, 1);
    OutWord(file, 'G', 1, 1);
    OutWord(file, 'X', mx, 1);
    OutWord(file, 'Y', my, 1);
    OutWord(file, 'F', m_CutFeed, 1);
    file.Write("\n");
    m_CompState = 0;
    g.sx = mx;
    g.sy = my;
    // The second half carries the new side: it is never left out.
    m_LastPoint[0] = m_LastPoint[1] = ncwords::UnsetAxis;
    return true;
}

void NCDATA::OutCompSide(NcTextOut& file, int side)
{
    if (side == 1 || side == 2)
        OutWord(file, 'G', side == 1 ? 41 : 42, 1);
}

void NCDATA::OutCompOff(NcTextOut& file)
{
    OutWord(file, 'G', 40, 1);
}

void NCDATA::OutOffsetWord(NcTextOut& file, int kind, int number)
{
    if (kind == 1)
        OutWord(file, 'D', number, 1);
}

bool NCDATA::CheckArcEnds(const ZUKEI* figure)
{
    // Compensation goes on and off on lines only: a control refuses an arc
    // block that starts or cancels it. A circle without leads would do
    // both, starting first.
    if (!ncdata::IsCircular(figure->type) || m_CompType == 0)
        return true;
    if (figure->type == FigureKind::Circle && m_ChainedFromPrev == 0) {
        platform::messageBox(ncwords::ArcAtChainStart);
        return false;
    }
    if (m_ChainedToNext == 0) {
        platform::messageBox(ncwords::ArcAtChainEnd);
        return false;
    }
    if (m_ChainedFromPrev == 0) {
        platform::messageBox(ncwords::ArcAtChainStart);
        return false;
    }
    return true;
}

void NCDATA::CloseChainCompensation(NcTextOut& file)
{
    if (m_ChainedToNext != 0)
        return;
    const bool on = m_CompType == 13 ? m_CompState != 0 : m_ChainCompOn;
    if (!on)
        return;
    // No line of the path carries the cancel: at cutting depth the control
    // would move the tool sideways into the wall, so it rises first (a
    // writer without heights has no depth to leave).
    OutRapidZ(file, m_RapidHeight);
    OutWord(file, 'G', 40, 1);
    file.Write("\n");
    m_CompState = 0;
    m_ChainCompOn = false;
}
