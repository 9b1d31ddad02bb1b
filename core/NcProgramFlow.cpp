#include "core/NcProgramFlow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/NcBlockWords.h"
#include "platform/numbers.h"

namespace ncflow {
namespace {

constexpr std::size_t NoLine = static_cast<std::size_t>(-1);
// Program numbers and repeat counts beyond this are no program's.
constexpr double LargestNumber = 1e15;

// The number of the first word of the letter, read whole; false when the
// block has none.
bool wordNumber(std::string_view words, char letter, long long& number)
{
    bool found = false;
    ncwords::ForEachWord(words, letter, [&](double v) {
        if (found)
            return;
        found = true;
        number = static_cast<long long>(std::clamp(v, -LargestNumber, LargestNumber));
    });
    return found;
}

bool hasWord(std::string_view words, char letter, double number)
{
    bool found = false;
    ncwords::ForEachWord(words, letter, [&](double v) { found = found || v == number; });
    return found;
}

} // namespace

LineRole RoleOf(std::string_view words)
{
    LineRole role;
    role.empty = words.find_first_not_of("% ") == std::string_view::npos;
    // A program starts at its number, "O" and digits first in the line.
    if (words.size() >= 2 && words[0] == 'O' && words[1] >= '0' && words[1] <= '9' &&
        !ncwords::NeedsEvaluation(words)) {
        role.kind = LineRole::Kind::Header;
        role.number = static_cast<long long>(std::min(platform::parseDouble(words.substr(1)), LargestNumber));
        return role;
    }
    if (hasWord(words, 'M', 98.0)) {
        role.kind = LineRole::Kind::Call;
        // Without P the call names no program the file could hold.
        role.number = -1;
        wordNumber(words, 'P', role.number);
        wordNumber(words, 'L', role.repeats);
        return role;
    }
    if (hasWord(words, 'M', 99.0))
        role.kind = LineRole::Kind::Return;
    return role;
}

ProgramFlow::ProgramFlow(std::vector<LineRole> roles) : m_Roles(std::move(roles)), m_MainHeader(NoLine)
{
    bool blockSeen = false;
    for (std::size_t i = 0; i < m_Roles.size(); ++i) {
        const LineRole& r = m_Roles[i];
        if (r.kind != LineRole::Kind::Header) {
            // Empty lines and tape marks may stand before the main
            // program's number.
            blockSeen = blockSeen || !r.empty;
            continue;
        }
        // The first of equal numbers is the program called.
        m_Headers.emplace(r.number, i);
        if (!blockSeen && m_MainHeader == NoLine)
            m_MainHeader = i;
        blockSeen = true;
    }
}

bool ProgramFlow::Next(std::size_t& line)
{
    if (m_Ended)
        return false;
    std::size_t next = 0;
    if (m_Started) {
        next = Follow(m_Current);
    } else {
        m_Started = true;
    }
    // The main program ends at the end of the file and where another
    // program's text begins; a sub program that runs into either returns.
    while (next != NoLine && (next >= m_Roles.size() ||
                              (m_Roles[next].kind == LineRole::Kind::Header && next != m_MainHeader))) {
        if (m_Stack.empty()) {
            next = NoLine;
            break;
        }
        next = m_Stack.back().back;
        m_Stack.pop_back();
    }
    if (next != NoLine && ++m_Run > m_Roles.size() + MaxExtraBlocks) {
        m_CutShort = true;
        next = NoLine;
    }
    if (next == NoLine) {
        m_Ended = true;
        return false;
    }
    m_Current = next;
    line = next;
    return true;
}

std::size_t ProgramFlow::Follow(std::size_t line)
{
    const LineRole& r = m_Roles[line];
    switch (r.kind) {
    case LineRole::Kind::Call: {
        if (r.repeats < 1)
            return line + 1;
        const auto header = m_Headers.find(r.number);
        if (header == m_Headers.end()) {
            if (m_MissingCalls++ == 0)
                m_FirstMissingCall = line;
            return line + 1;
        }
        if (m_Stack.size() >= MaxDepth) {
            if (m_DeepCalls++ == 0)
                m_FirstDeepCall = line;
            return line + 1;
        }
        m_Stack.push_back({line + 1, header->second + 1, r.repeats - 1});
        return header->second + 1;
    }
    case LineRole::Kind::Return: {
        // M99 in the main program would start it again, for ever.
        if (m_Stack.empty())
            return NoLine;
        Frame& f = m_Stack.back();
        if (f.remaining > 0) {
            --f.remaining;
            return f.start;
        }
        const std::size_t back = f.back;
        m_Stack.pop_back();
        return back;
    }
    case LineRole::Kind::Header:
    case LineRole::Kind::Block:
        break;
    }
    return line + 1;
}

} // namespace ncflow
