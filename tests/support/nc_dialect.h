#pragma once
// How an NC program is handed to LinuxCNC's rs274: the mapping of what a
// control of another kind reads its own way, shared by the machine check
// (tests/support/nc_check.cpp) and the tests that read what rs274 makes
// of a program (tests/support/rs274_moves.h).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace ncdialect {

// A word of a block: its letter and number text, or (letter 0) any other
// text, comments included, kept as it stands.
struct BlockPiece {
    char letter = 0;
    std::string text;
};

inline std::vector<BlockPiece> piecesOfBlock(const std::string& line)
{
    std::vector<BlockPiece> pieces;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '(') {
            const std::size_t close = line.find(')', i);
            const std::size_t end = close == std::string::npos ? line.size() : close + 1;
            pieces.push_back({0, line.substr(i, end - i)});
            i = end;
            continue;
        }
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
        std::size_t j = i + 1;
        while (j < line.size() && line[j] == ' ')
            ++j;
        const std::size_t from = j;
        if (j < line.size() && (line[j] == '-' || line[j] == '+'))
            ++j;
        while (j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || line[j] == '.'))
            ++j;
        if (std::isalpha(static_cast<unsigned char>(c)) && j > from) {
            pieces.push_back({c, line.substr(from, j - from)});
            i = j;
        } else {
            pieces.push_back({0, line.substr(i, 1)});
            ++i;
        }
    }
    return pieces;
}

// What a class NC program needs mapped before rs274 runs it, and why:
//   - number words without a point count the control's least increment
//     (0.001 or 0.01 mm in number modes 1000 and 100): they are written in
//     millimetres;
//   - a canned-cycle block with L0 only stores the cycle on a control of
//     the Fanuc kind (moving to a position it names without drilling),
//     and the next block with a position runs it, reading R and Z in that
//     block's distance mode; rs274 takes L as a repeat count and refuses
//     L0, so the cycle's G, R, Z, Q and P words go into that next block
//     (unless a G80 or a G00 to G03 cancels the cycle first), and a
//     position the L0 block names is reached by G80 G00;
//   - a P (dwell) on a cycle without a dwell, or a Q (peck) on a cycle
//     without pecks, is ignored there; rs274 refuses it, so it goes;
//   - G76 is the fine boring cycle there (bore, stop, shift by Q, rapid
//     out) but threading on rs274: it is read as G86 (bore, stop, rapid
//     out) without the shift;
//   - G41 or G42 with its D again on the side already on starts the next
//     ring of a milling feature: such controls take it as going on, rs274
//     refuses it, so the repeated word goes (a change of side without G40
//     stays and is refused);
//   - sub program calls (M98 P with a file) are replaced by the sub
//     program before the program is kept (tests/classnc), as rs274 calls
//     none by file name;
//   - the marker lines of the sub program split ("===SUB OPEN:",
//     "===SUB CLOSE:") are the splitter's, not the control's: they go.
inline std::string classDialect(const std::string& text, double unit)
{
    std::string out;
    std::istringstream in(text);
    std::string line;
    int compensation = 40;
    bool cycle = false;
    std::string stored;  // the words of a cycle stored with L0
    while (std::getline(in, line)) {
        if (line.rfind("===SUB ", 0) == 0)
            continue;
        std::vector<BlockPiece> pieces = piecesOfBlock(line);
        for (BlockPiece& p : pieces)
            if (p.letter == 'G' && std::atof(p.text.c_str()) == 76.0)
                p.text = "86";
        bool dwellCycle = false, peckCycle = false, l0 = false, position = false;
        int side = 0;
        for (const BlockPiece& p : pieces) {
            position = position || p.letter == 'X' || p.letter == 'Y';
            if (p.letter == 'G') {
                const double g = std::atof(p.text.c_str());
                if (g == 40.0)
                    compensation = 40;
                else if (g == 41.0 || g == 42.0)
                    side = static_cast<int>(g);
                else if (g == 80.0 || (g >= 0.0 && g <= 3.0)) {
                    cycle = false;
                    stored.clear();
                } else if (g == 73.0 || g == 83.0)
                    cycle = peckCycle = true;
                else if (g == 81.0 || g == 84.0 || g == 85.0)
                    cycle = true;
                else if (g == 76.0 || g == 82.0 || g == 86.0 || g == 88.0 || g == 89.0 || g == 4.0) {
                    cycle = g != 4.0;
                    dwellCycle = true;
                }
            }
            if (p.letter == 'L' && std::atof(p.text.c_str()) == 0.0)
                l0 = true;
        }
        const bool repeated = side != 0 && side == compensation;
        if (side != 0)
            compensation = side;
        std::string block, cycleWords;
        for (const BlockPiece& p : pieces) {
            if (p.letter == 0) {
                block += p.text;
                continue;
            }
            const double g = p.letter == 'G' ? std::atof(p.text.c_str()) : 0.0;
            const bool cycleWord = std::string("RZQP").find(p.letter) != std::string::npos ||
                                   (p.letter == 'G' && (g == 73.0 || (g >= 81.0 && g <= 89.0)));
            if ((p.letter == 'L' && l0) || (p.letter == 'P' && cycle && !dwellCycle) ||
                (p.letter == 'Q' && cycle && !peckCycle))
                continue;
            if (repeated && (p.letter == 'D' || (p.letter == 'G' && std::atof(p.text.c_str()) == side)))
                continue;
            std::string number = p.text;
            if (unit != 1.0 && std::string("XYZIJKRQ").find(p.letter) != std::string::npos &&
                number.find('.') == std::string::npos) {
                char scaled[64];
                std::snprintf(scaled, sizeof scaled, "%.4f", std::atof(number.c_str()) * unit);
                number = scaled;
            }
            (l0 && cycleWord ? cycleWords : block) += p.letter + number;
        }
        if (l0) {
            stored = cycleWords;
            if (position)
                block = "G80G00" + block;
        } else if (position && !stored.empty()) {
            block += stored;
            stored.clear();
        }
        out += block + "\n";
    }
    return out;
}

// A program whose number words without a point count the unit (0.001
// or 0.01 mm) with every length word in millimetres, as rs274 reads them.
inline std::string inUnits(const std::string& text, double unit)
{
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string block;
        for (const BlockPiece& p : piecesOfBlock(line)) {
            if (p.letter == 0) {
                block += p.text;
                continue;
            }
            std::string number = p.text;
            if (std::string("XYZIJKRQ").find(p.letter) != std::string::npos && number.find('.') == std::string::npos) {
                char scaled[64];
                std::snprintf(scaled, sizeof scaled, "%.4f", std::atof(number.c_str()) * unit);
                number = scaled;
            }
            block += p.letter + number;
        }
        out += block + "\n";
    }
    return out;
}

// The program as the interpreter gets it: the control's defaults first,
// the machine's own words (wire-cut M codes, program number, tape marks)
// and non-ASCII comment bytes left out.
inline std::string prepare(const std::string& text, bool wireCut)
{
    std::string out = "G21 G17 G40 G90\n";
    // A wire-cut control sets its cutting speed itself: programs may carry
    // no F word at all.
    if (wireCut)
        out += "F100\n";
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (char& ch : line)
            if (static_cast<unsigned char>(ch) >= 0x80)
                ch = '?';
        if (line == "%" || (!line.empty() && (line[0] == 'O' || line[0] == 'o')))
            continue;
        if (wireCut && !line.empty() && (line[0] == 'M' || line[0] == 'm')) {
            const int m = std::atoi(line.c_str() + 1);
            if (m != 2 && m != 30)
                continue;
        }
        out += line + "\n";
    }
    return out;
}

// The numbers that follow the letter (blanks allowed between).
inline std::vector<int> toolNumbers(const std::string& text, char letter)
{
    std::vector<int> numbers;
    for (std::size_t p = text.find(letter); p != std::string::npos; p = text.find(letter, p + 1)) {
        std::size_t q = p + 1;
        while (q < text.size() && text[q] == ' ' && letter != 'D')
            ++q;
        if (q < text.size() && std::isdigit(static_cast<unsigned char>(text[q]))) {
            const int n = std::atoi(text.c_str() + q);
            if (n > 0 && std::find(numbers.begin(), numbers.end(), n) == numbers.end())
                numbers.push_back(n);
        }
    }
    return numbers;
}

inline std::vector<int> dNumbers(const std::string& text) { return toolNumbers(text, 'D'); }

} // namespace ncdialect
