// Expansion of one format line: every field "%w.p<TOKEN>" (with an
// optional "-" for left alignment) becomes the token's value, formatted by
// our own code; the modal words X, Y, Z, F, M and G are left out when
// their value has not changed. Each line is compiled once into its
// literal pieces and fields; the expansion then works on those pieces and
// turns to the general search of every token only where a cut or an
// erased address letter could reach into a field not yet expanded.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "classnc/MachineTemplate.h"
#include "platform/cp932.h"
#include "platform/numbers.h"

namespace {
namespace expand {

constexpr std::size_t TailLimit = 90;    // bytes kept behind a token
constexpr std::size_t WorkLimit = 120;   // bytes of an expanded line

using FieldFormat = TemplateField;

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The field text in front of position p: the 5 characters when they
// hold "%-", else the 4. Only "%", an optional "-", one digit, ".", one
// digit is a field; anything else leaves the token as text.
bool parseField(std::string_view work, std::size_t p, FieldFormat& f)
{
    const std::size_t five = p >= 5 ? 5 : p;
    const std::string_view in5 = work.substr(p - five, five);
    if (in5.find("%-") != std::string_view::npos) {
        if (in5.size() != 5 || in5[0] != '%' || in5[1] != '-' || !isDigit(in5[2]) || in5[3] != '.' ||
            !isDigit(in5[4]))
            return false;
        f = {true, in5[2] - '0', in5[4] - '0', 5};
        return true;
    }
    if (p < 4)
        return false;
    const std::string_view in4 = work.substr(p - 4, 4);
    if (in4[0] != '%' || !isDigit(in4[1]) || in4[2] != '.' || !isDigit(in4[3]))
        return false;
    f = {false, in4[1] - '0', in4[3] - '0', 4};
    return true;
}

std::string format(double v, const FieldFormat& f)
{
    std::string text;
    AppendNumberField(text, v, f.left, f.width, f.precision);
    return text;
}

// How the value of a token is printed and remembered.
enum class Rule { Plain, XWord, YWord, ZWord, ZLevel, FeedWord, CoolantWord, GWord, Normalised, Diameter, Counter };

Rule ruleOf(const std::string& token)
{
    if (token == "<XPOS>")
        return Rule::XWord;
    if (token == "<YPOS>")
        return Rule::YWord;
    if (token == "<ZPOS>")
        return Rule::ZWord;
    if (token == "<WPOS>" || token == "<MPOS>" || token == "<RREF>")
        return Rule::ZLevel;
    if (token == "<FEED>")
        return Rule::FeedWord;
    if (token == "<POMP>")
        return Rule::CoolantWord;
    if (token == "<GCODE>")
        return Rule::GWord;
    if (token == "<QQQ>" || token == "<RUDS>" || token == "<IPOS>" || token == "<JPOS>")
        return Rule::Normalised;
    if (token == "<DIA>")
        return Rule::Diameter;
    if (token == "<ZSEQ>" || token == "<MSEQ>")
        return Rule::Counter;
    return Rule::Plain;
}

bool contains(const std::string& s, const char* what)
{
    const std::size_t at = s.find(what);
    return at != std::string::npos && at > 0;
}

// The distance mode the words of work (" " and a line) set: G91 or <INC>
// makes it incremental (1), then G90 or <ABS> absolute (0); -1 when the
// line sets none.
int modeWordOf(const std::string& work)
{
    if (work.find("G90") != std::string::npos || work.find("<ABS>") != std::string::npos)
        return 0;
    return contains(work, "G91") || contains(work, "<INC>") ? 1 : -1;
}

// The field of the token where the expansion takes it: at the token's
// first occurrence in the line.
bool fieldOf(const std::string& line, const std::string& token, FieldFormat& f)
{
    const std::string work = " " + line;
    const std::size_t p = work.find(token);
    return !token.empty() && p != std::string::npos && p > 0 && parseField(work, p, f);
}

// Words per millimetre of a number mode.
double wordsPerMm(int mode) { return mode == 100 || mode == 1000 ? mode : 1.0; }

} // namespace expand
} // namespace

double MachineTemplate::WordValue(std::string_view text) const
{
    // A number written with a point gives millimetres in every mode.
    std::size_t end = 0;
    while (end < text.size() && (text[end] == ' ' || text[end] == '-' || text[end] == '+'))
        ++end;
    while (end < text.size() && expand::isDigit(text[end]))
        ++end;
    const bool point = end < text.size() && text[end] == '.';
    return platform::parseDouble(text) / (point ? 1.0 : expand::wordsPerMm(m_NumberMode));
}

namespace {
namespace expand {

// What a control reads from the word of value v in field f, in mm.
double printedValue(const MachineTemplate& t, double v, const FieldFormat& f, int mode)
{
    std::string text = format(v, f);
    NormalizeNumberText(text, mode);
    return t.WordValue(text);
}

} // namespace expand
} // namespace

bool MachineTemplate::LeavesOutXY(int axis, double value) const
{
    const std::size_t a = static_cast<std::size_t>(axis);
    return m_PositionKnown[a] && !m_WriteNextXY[a] && !IsDifferent(value, axis == 0 ? m_LastX : m_LastY);
}

bool IsDifferent(double a, double b)
{
    const double d = a - b;
    return d <= -0.001 || d >= 0.001;
}

void NormalizeNumberText(std::string& text, int mode) { NormalizeNumberTail(text, 0, mode); }

void NormalizeNumberTail(std::string& text, std::size_t from, int mode)
{
    if (text.size() == from)
        return;
    if (mode == 0 || mode == 1) {
        if (text.find('.', from) == std::string::npos)
            return;
        // Mode 1 keeps the zero right after the point.
        const std::size_t keep = mode == 1 ? 2 : 0;
        std::size_t end = text.size();
        while (text[end - 1] == '0' && !(keep != 0 && end - from >= keep && text[end - 2] == '.'))
            --end;
        text.resize(end);
        return;
    }
    if (mode == 100 || mode == 1000) {
        // The text's value scaled; the small bias keeps a decimal such as
        // 0.29 from falling to the integer below its binary form.
        const double scaled = platform::parseDouble(std::string_view(text).substr(from)) * mode;
        const double biased = scaled + (scaled < 0 ? -1e-7 : 1e-7);
        text.resize(from);
        AppendNumberField(text, std::trunc(biased), false, 0, 0);
    }
}

void AppendNumberField(std::string& out, double v, bool left, int width, int precision)
{
    if (!std::isfinite(v)) {
        out += left ? platform::formatC("%-*.*f", width, precision, v) : platform::formatC("%*.*f", width, precision, v);
        return;
    }
    char digits[platform::FixedRoom];
    const std::size_t n = platform::printFixed(v, precision, digits);
    const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > n ? static_cast<std::size_t>(width) - n : 0;
    if (!left)
        out.append(pad, ' ');
    out.append(digits, n);
    if (left)
        out.append(pad, ' ');
}

MachineTemplate::NumberText* MachineTemplate::AppendFieldNumber(std::string& text, double v, const TemplateField& f,
                                                                int normalise)
{
    const std::size_t from = text.size();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Every mode that is not one of the four leaves the text as printed.
    const std::uint32_t mode =
        normalise == 0 ? 1 : normalise == 1 ? 2 : normalise == 100 ? 3 : normalise == 1000 ? 4 : 0;
    const std::uint32_t spec = 1u | (f.left ? 2u : 0u) | static_cast<std::uint32_t>(f.width) << 2 |
                               static_cast<std::uint32_t>(f.precision) << 6 | mode << 10;
    NumberText& slot = m_NumberTexts[((bits ^ spec) * 0x9E3779B97F4A7C15ull) >> (64 - NumberTextBits)];
    if (slot.spec == spec && slot.bits == bits) {
        text.append(slot.text, slot.length);
        return &slot;
    }
    AppendNumberField(text, v, f.left, f.width, f.precision);
    if (normalise >= 0)
        NormalizeNumberTail(text, from, normalise);
    const std::size_t length = text.size() - from;
    if (length > sizeof slot.text)
        return nullptr;
    slot.bits = bits;
    slot.spec = spec;
    slot.length = static_cast<std::uint8_t>(length);
    slot.read = false;
    std::memcpy(slot.text, text.data() + from, length);
    return &slot;
}

bool MachineTemplate::FieldText(int i, const TemplateField& f, bool inc, std::string& text, bool& xSuppressed,
                                bool& ySuppressed)
{
    using expand::Rule;
    TemplateVariable& var = m_Vars[static_cast<std::size_t>(i)];
    const double value = var.value;
    const Rule rule = static_cast<Rule>(m_Rules[static_cast<std::size_t>(i)]);
    double printed = value;
    bool written = true;
    // The Z levels of a canned cycle count in the mode its holes run in.
    const bool isZ = rule == Rule::ZWord || rule == Rule::ZLevel;
    const bool zInc = isZ && m_CycleDistanceMode >= 0 ? m_CycleDistanceMode != 0 : inc;
    int normalise = -1;  // no normalisation
    switch (rule) {
    case Rule::XWord:
    case Rule::YWord: {
        const int axis = rule == Rule::XWord ? 0 : 1;
        double& last = axis == 0 ? m_LastX : m_LastY;
        const bool known = m_PositionKnown[static_cast<std::size_t>(axis)];
        // Where the program does not know the position, no word may be
        // left out, and no increment can be counted.
        written = !LeavesOutXY(axis, value);
        if (inc && !known)
            NoteUnknownPosition(axis);
        if (inc && written) {
            printed = value - last;
            if (!IsDifferent(printed, 0.0))
                printed = 0.0;
        }
        normalise = m_NumberMode;
        break;
    }
    case Rule::ZLevel:
        if (!zInc && m_PositionKnown[2])
            m_LastZ += 1.0;
        [[fallthrough]];
    case Rule::ZWord:
        written = !m_PositionKnown[2] || value != m_LastZ;
        if (zInc && !m_PositionKnown[2])
            NoteUnknownPosition(2);
        if (zInc && IsDifferent(value, m_LastZ))
            printed = value - m_LastZ;
        normalise = m_NumberMode;
        break;
    case Rule::FeedWord:
        written = value != m_LastFeed;
        break;
    case Rule::GWord:
        written = value != m_LastGCode;
        break;
    case Rule::CoolantWord:
        // Every tool change switches the coolant on anew, after the
        // cancel block has switched it off, so it is never left out.
        break;
    case Rule::Normalised:
        normalise = m_NumberMode;
        break;
    case Rule::Diameter:
        normalise = 1;
        break;
    case Rule::Counter:
    case Rule::Plain:
        break;
    }

    if (!written) {
        if (rule == Rule::XWord)
            xSuppressed = true;
        else if (rule == Rule::YWord)
            ySuppressed = true;
        return false;
    }
    const std::size_t from = text.size();
    NumberText* const known = AppendFieldNumber(text, printed, f, normalise);

    switch (rule) {
    case Rule::XWord:
    case Rule::YWord:
    case Rule::ZWord:
    case Rule::ZLevel: {
        double& last = rule == Rule::XWord ? m_LastX : rule == Rule::YWord ? m_LastY : m_LastZ;
        double& sum = rule == Rule::XWord ? m_SumX : rule == Rule::YWord ? m_SumY : m_SumZ;
        last = value;
        double* machineAt = rule == Rule::XWord ? &m_WrittenX : rule == Rule::YWord ? &m_WrittenY : nullptr;
        const bool counted = isZ ? zInc : inc;
        // An absolute Z word needs no reading back.
        double read = 0.0;
        if (counted || machineAt) {
            if (!known) {
                read = WordValue(std::string_view(text).substr(from));
            } else {
                if (!known->read) {
                    known->value = platform::parseDouble(std::string_view(known->text, known->length));
                    known->read = true;
                }
                read = known->value / expand::wordsPerMm(m_NumberMode);
            }
        }
        if (rule == Rule::XWord || rule == Rule::YWord)
            m_WriteNextXY[rule == Rule::XWord ? 0 : 1] = false;
        if (!counted) {
            sum = value;
            if (machineAt)
                *machineAt = read;
            m_PositionKnown[rule == Rule::XWord ? 0 : rule == Rule::YWord ? 1 : 2] = true;
        } else {
            sum += read;
            if (machineAt)
                *machineAt += read;
            if (std::abs(sum - last) > 0.0004)
                last = sum;
        }
        break;
    }
    case Rule::FeedWord:
        m_LastFeed = value;
        break;
    case Rule::CoolantWord:
        // The coolant line ends the feed's modal run: the next feed
        // word is written whatever its value.
        m_LastFeed = NoValue;
        break;
    case Rule::GWord:
        m_LastGCode = value;
        break;
    case Rule::Counter:
        var.value -= 1.0;
        break;
    default:
        break;
    }
    return true;
}

namespace {
namespace expand {

bool isTrailByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the word's address letter begins when it goes with a left-out
// word: the last character of head, with every byte of its UTF-8 form.
std::size_t addressLetter(std::string_view head)
{
    std::size_t last = head.size() - 1;
    while (last > 0 && isTrailByte(head[last]))
        --last;
    return last;
}

} // namespace expand
} // namespace

void MachineTemplate::ExpandVariables(std::string& work, int from, bool inc, bool& xSuppressed, bool& ySuppressed)
{
    std::string text;
    for (int i = from; i >= 1; --i) {
        const std::string& token = m_Vars[static_cast<std::size_t>(i)].token;
        if (token.empty())
            continue;
        const std::size_t p = work.find(token);
        if (p == std::string::npos || p == 0)
            continue;
        expand::FieldFormat f;
        if (!expand::parseField(work, p, f))
            continue;
        std::string head = work.substr(0, p - f.length);
        const std::string tail = platform::cp932::cutBytes(work.substr(p + token.size()), expand::TailLimit);
        text.clear();
        if (!FieldText(i, f, inc, text, xSuppressed, ySuppressed) && !head.empty())
            head.erase(expand::addressLetter(head));
        work = head + text + tail;
        if (!work.empty() && work.front() == ' ')
            work.erase(0, 1);
        work = platform::cp932::cutBytes(work, expand::WorkLimit);
    }
}

// A compiled line: " " and the line cut into literal pieces and fields
// (the field text with its token), and the fields in the order the
// expansion takes them, from the highest variable index down.
struct MachineTemplate::LinePlan {
    struct Piece {
        std::size_t begin, end;  // bytes of the work line " " + line
        int var = 0;             // 0 for a literal
        TemplateField field;
    };
    std::string work;            // " " + line
    std::vector<Piece> pieces;
    std::vector<std::size_t> order;  // indices of field pieces
    bool general = true;         // not compiled: every token is searched
    int mode = -1;               // the distance mode the line sets; -1 none
    bool positionWords = false;  // holds G28, G30 or G92
    // Every field's address letter is the one ASCII byte that ends the
    // literal in front of it, and the line stays within the tail limit
    // however its fields of at most ShortText bytes stand: while the texts
    // are that short, nothing is cut and each letter is where it seems.
    bool roomy = false;
};

void MachineTemplate::ForgetCompiledLines()
{
    m_LastPlan.reset();
    m_Plans.clear();
    m_TokenIndex.clear();
    m_TokenIndexCount = -1;
}

const MachineTemplate::LinePlan& MachineTemplate::PlanOf(std::string_view line)
{
    if (m_TokenIndexCount != m_VarCount) {
        m_LastPlan.reset();
        m_Plans.clear();
        m_TokenIndex.clear();
        m_TokensSound = true;
        m_Rules.assign(TableSize, 0);
        for (int i = 1; i <= m_VarCount; ++i) {
            const std::string& token = m_Vars[static_cast<std::size_t>(i)].token;
            if (token.empty())
                continue;
            m_Rules[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(expand::ruleOf(token));
            const bool bracketed = token.size() >= 3 && token.front() == '<' && token.back() == '>' &&
                                   token.find_first_of("<>", 1) == token.size() - 1;
            if (!bracketed || !m_TokenIndex.emplace(token, i).second)
                m_TokensSound = false;
        }
        m_TokenIndexCount = m_VarCount;
    }
    // Runs of holes expand the same line one after the other.
    if (m_LastPlan && std::string_view(m_LastPlan->work).substr(1) == line)
        return *m_LastPlan;
    if (const auto found = m_Plans.find(line); found != m_Plans.end()) {
        m_LastPlan = found->second;
        return *m_LastPlan;
    }

    auto plan = std::make_shared<LinePlan>();
    plan->work = " ";
    plan->work += line;
    const std::string& work = plan->work;
    plan->mode = expand::modeWordOf(work);
    plan->positionWords = work.find("G28") != std::string::npos || work.find("G30") != std::string::npos ||
                          work.find("G92") != std::string::npos;
    // Compiled when every bracket belongs to a token with its field, each
    // token standing once: numbers written into the line hold no bracket,
    // so no token can then appear or move while the line is expanded.
    bool sound = m_TokensSound;
    std::size_t literal = 0;
    std::vector<int> seen;
    for (std::size_t at = work.find_first_of("<>"); sound && at != std::string::npos;
         at = work.find_first_of("<>", at)) {
        const std::size_t close = work.find('>', at);
        const auto token = close == std::string::npos || work[at] != '<'
                               ? m_TokenIndex.end()
                               : m_TokenIndex.find(work.substr(at, close - at + 1));
        TemplateField f;
        if (token == m_TokenIndex.end() || work.find('<', at + 1) < close ||
            std::find(seen.begin(), seen.end(), token->second) != seen.end() || !expand::parseField(work, at, f) ||
            at - f.length < literal) {
            sound = false;
            break;
        }
        seen.push_back(token->second);
        plan->pieces.push_back({literal, at - f.length, 0, TemplateField{}});
        plan->pieces.push_back({at - f.length, close + 1, token->second, f});
        literal = close + 1;
        at = close + 1;
    }
    if (sound) {
        plan->pieces.push_back({literal, work.size(), 0, TemplateField{}});
        for (std::size_t k = 0; k < plan->pieces.size(); ++k)
            if (plan->pieces[k].var != 0)
                plan->order.push_back(k);
        std::sort(plan->order.begin(), plan->order.end(), [&](std::size_t a, std::size_t b) {
            return plan->pieces[a].var > plan->pieces[b].var;
        });
        plan->general = false;
        bool roomy = true;
        std::size_t longest = work.size();
        for (const std::size_t k : plan->order) {
            const LinePlan::Piece& letter = plan->pieces[k - 1];
            roomy = roomy && letter.end > letter.begin && static_cast<unsigned char>(work[letter.end - 1]) < 0x80;
            const std::size_t spec = plan->pieces[k].end - plan->pieces[k].begin;
            longest += spec < ShortText ? ShortText - spec : 0;
        }
        plan->roomy = roomy && longest <= expand::TailLimit;
    } else {
        plan->pieces.clear();
    }
    m_LastPlan = m_Plans.emplace(std::string(line), std::move(plan)).first->second;
    return *m_LastPlan;
}

void MachineTemplate::ExpandTemplateLine(std::string& line)
{
    ExpandInto(line, m_Line);
    line.swap(m_Line);
}

void MachineTemplate::ExpandInto(std::string_view line, std::string& out)
{
    const LinePlan& plan = PlanOf(line);
    m_CurrentLine = line;
    if (plan.mode >= 0)
        m_Incremental = plan.mode;
    const bool inc = m_Incremental != 0;
    bool xSuppressed = false;
    bool ySuppressed = false;

    if (plan.general) {
        std::string work = plan.work;
        ExpandVariables(work, m_VarCount, inc, xSuppressed, ySuppressed);
        if (inc && xSuppressed && ySuppressed && work.empty())
            work = "X0";
        out.assign(work);
        out += '\n';
        if (plan.positionWords)
            NotePositionWords(out);
        return;
    }

    // The pieces as the expansion leaves them: a literal keeps its bytes
    // of the line less what was erased at either end, a field written
    // holds its text (in m_Texts).
    const std::size_t count = plan.pieces.size();
    m_PieceStates.resize(count);
    PieceState* const pieces = m_PieceStates.data();
    for (std::size_t k = 0; k < count; ++k)
        pieces[k] = {plan.pieces[k].begin, plan.pieces[k].end, false};
    m_Texts.clear();
    // The bytes of a piece: of the line, or once written of m_Texts.
    const char* base[2] = {plan.work.data(), m_Texts.data()};
    auto bytesOf = [&](const PieceState& p) { return base[p.done] + p.begin; };
    std::size_t total = plan.work.size();
    // Where the line goes over to the general expansion: from variable
    // `from` down, after the cut to WorkLimit when `cut`.
    int from = 0;
    bool cut = false;
    bool checked = !plan.roomy;
    for (const std::size_t k : plan.order) {
        const int var = plan.pieces[k].var;
        std::size_t letter = k;
        bool hasLetter = false;
        std::size_t letterAt = 0;
        if (!checked) {
            // The literal in front, unless the leading blanks took it and
            // with it everything in front of the field.
            letter = k - 1;
            hasLetter = pieces[letter].end > pieces[letter].begin;
            letterAt = hasLetter ? pieces[letter].end - pieces[letter].begin - 1 : 0;
        } else {
            // A tail longer than the limit would be cut.
            std::size_t tail = total;
            for (std::size_t j = 0; j <= k; ++j)
                tail -= pieces[j].end - pieces[j].begin;
            // The address letter a left-out word takes must lie in a piece
            // already final, whole with its UTF-8 bytes.
            while (letter > 0 && pieces[letter - 1].begin == pieces[letter - 1].end)
                --letter;
            hasLetter = letter > 0;
            bool letterSafe = true;
            if (hasLetter) {
                --letter;
                const PieceState& l = pieces[letter];
                const char* b = bytesOf(l);
                letterSafe = plan.pieces[letter].var == 0 || l.done;
                letterAt = expand::addressLetter(std::string_view(b, l.end - l.begin));
                if (letterAt == 0 && expand::isTrailByte(b[0]))
                    for (std::size_t j = 0; j < letter; ++j)
                        letterSafe = letterSafe && pieces[j].begin == pieces[j].end;
            }
            if (tail > expand::TailLimit || !letterSafe) {
                from = var;
                break;
            }
        }
        const std::size_t textAt = m_Texts.size();
        const bool written = FieldText(var, plan.pieces[k].field, inc, m_Texts, xSuppressed, ySuppressed);
        // A longer text voids the plan's bound from the next field on.
        checked = checked || m_Texts.size() - textAt > ShortText;
        base[1] = m_Texts.data();
        if (!written && hasLetter) {
            PieceState& l = pieces[letter];
            total -= l.end - (l.begin + letterAt);
            l.end = l.begin + letterAt;
        }
        PieceState& field = pieces[k];
        total = total - (field.end - field.begin) + (m_Texts.size() - textAt);
        field = {textAt, m_Texts.size(), true};
        for (std::size_t j = 0; j < count; ++j) {
            if (pieces[j].begin == pieces[j].end)
                continue;
            if (*bytesOf(pieces[j]) == ' ') {
                ++pieces[j].begin;
                --total;
            }
            break;
        }
        if (total > expand::WorkLimit) {
            from = var - 1;
            cut = true;
            break;
        }
    }
    out.clear();
    for (std::size_t k = 0; k < count; ++k)
        out.append(bytesOf(pieces[k]), pieces[k].end - pieces[k].begin);
    if (from != 0 || cut) {
        if (cut)
            out = platform::cp932::cutBytes(out, expand::WorkLimit);
        if (from > 0)
            ExpandVariables(out, from, inc, xSuppressed, ySuppressed);
    }
    if (inc && xSuppressed && ySuppressed && out.empty())
        out = "X0";
    out += '\n';
    if (plan.positionWords)
        NotePositionWords(out);
}

int MachineTemplate::PositionLineMode() const { return expand::modeWordOf(" " + Line(102)); }

bool MachineTemplate::SectionPositionsInAnotherMode(const TemplateSection& section) const
{
    const int holes = PositionLineMode();
    if (holes < 0)
        return false;
    // The mode in which each line is written: its own, else the one the
    // lines before it leave.
    auto modeAfter = [this](const TemplateSection& s, int mode) {
        for (int i = s.first; i <= s.last; ++i)
            if (const std::string& line = Line(i); !line.empty() && line.find('*') == std::string::npos)
                if (const int m = expand::modeWordOf(" " + line); m >= 0)
                    mode = m;
        return mode;
    };
    // The first cycle of a tool follows the tool change block, or where
    // that sets no mode what stood before it: absolute at the start, the
    // cancel block's mode at a later tool. The later cycles of the tool
    // follow the position lines.
    std::vector<int> entries{holes};
    if (const int toolChange = modeAfter(TemplateSections::ToolChange, -1); toolChange >= 0) {
        entries.push_back(toolChange);
    } else {
        entries.push_back(0);
        if (const int cancel = modeAfter(TemplateSections::Cancel, -1); cancel >= 0)
            entries.push_back(cancel);
    }
    for (int mode : entries) {
        for (int i = section.first; i <= section.last; ++i) {
            const std::string& line = Line(i);
            if (line.empty() || line.find('*') != std::string::npos)
                continue;
            if (const int m = expand::modeWordOf(" " + line); m >= 0)
                mode = m;
            expand::FieldFormat f;
            if (mode != holes && (expand::fieldOf(line, Token(TemplateVar::XPos), f) ||
                                  expand::fieldOf(line, Token(TemplateVar::YPos), f)))
                return true;
        }
    }
    return false;
}

void MachineTemplate::AimArcOffsets(const std::string& line, double cx, double cy)
{
    using expand::FieldFormat;
    FieldFormat fi, fj;
    const bool hasI = expand::fieldOf(line, Token(TemplateVar::IPos), fi);
    const bool hasJ = expand::fieldOf(line, Token(TemplateVar::JPos), fj);
    if (!hasI && !hasJ)
        return;
    const bool inc = m_Incremental != 0;
    // Where the line's X or Y word puts the machine: where it is when the
    // word is left out, else the value as the word prints it.
    auto endOf = [&](int index, double last, double start) {
        FieldFormat f;
        const double value = Value(index);
        if (!expand::fieldOf(line, Token(index), f) || LeavesOutXY(index == TemplateVar::XPos ? 0 : 1, value))
            return start;
        if (!inc)
            return expand::printedValue(*this, value, f, m_NumberMode);
        const double step = IsDifferent(value - last, 0.0) ? value - last : 0.0;
        return start + expand::printedValue(*this, step, f, m_NumberMode);
    };
    const double sx = m_WrittenX, sy = m_WrittenY;
    const double ex = endOf(TemplateVar::XPos, m_LastX, sx);
    const double ey = endOf(TemplateVar::YPos, m_LastY, sy);
    const double i0 = cx - m_OriginX - sx, j0 = cy - m_OriginY - sy;

    // The printed values next to the exact offset; an offset the line does
    // not write is 0 for the control.
    auto candidates = [&](bool has, const FieldFormat& f, double exact) {
        std::vector<double> out;
        if (!has) {
            out.push_back(0.0);
            return out;
        }
        const double perMm = expand::wordsPerMm(m_NumberMode);
        const double grid = std::max(std::pow(10.0, -f.precision), perMm > 1.0 ? 1.0 / perMm : 0.0);
        for (int d = -2; d <= 2; ++d)
            out.push_back(expand::printedValue(*this, exact + d * grid, f, m_NumberMode));
        return out;
    };
    // Of the centres whose circle the end misses by less than a thousandth
    // the nearest to the exact one, since every step off it moves the cut
    // as well; else the one missing least. A miss of a whole thousandth
    // (as a small arc between printed points gives) lies on the control's
    // own limit, where its rounding decides.
    constexpr double CloseEnough = 0.001 - 1e-6;
    double bestI = i0, bestJ = j0, bestMiss = 0.0, bestShift = 0.0;
    bool first = true;
    for (double i : candidates(hasI, fi, i0)) {
        for (double j : candidates(hasJ, fj, j0)) {
            const double miss =
                std::max(CloseEnough, std::abs(std::hypot(ex - sx - i, ey - sy - j) - std::hypot(i, j)));
            const double shift = std::hypot(i - i0, j - j0);
            if (first || miss < bestMiss - 1e-12 || (std::abs(miss - bestMiss) <= 1e-12 && shift < bestShift)) {
                bestI = i;
                bestJ = j;
                bestMiss = miss;
                bestShift = shift;
                first = false;
            }
        }
    }
    if (hasI)
        SetArcI(bestI);
    if (hasJ)
        SetArcJ(bestJ);
}
