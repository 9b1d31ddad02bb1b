/*
 * Replays NC programs as text and tests whether circular moves end on their own circle. Each line
 * is split into letter-number words, which ReadArcs runs through a small model of the control:
 * motion code, absolute or incremental mode, and an X/Y position with a known flag per axis. That
 * state carries from block to block, so lines must come in running order. For a folder, sub
 * programs are therefore first put in place of their calls.
 */
#include "arc_check.h"

#include <QDir>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/cp932.h"

namespace {

// The extra 1e-9 lets a deviation of 0.001 pass although floating-point subtraction may put it
// slightly above.
constexpr double Tolerance = 0.001 + 1e-9;

// The words of one block outside its comments; a letter without a number
// is no word. hasPoint tells whether the number was written with a point.
struct Word {
    double value = 0;
    bool hasPoint = false;
};

std::multimap<char, Word> wordsOf(const std::string& line)
{
    std::multimap<char, Word> words;
    int depth = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == '(') {
            ++depth;
            ++i;
            continue;
        }
        // A stray closing bracket must not take depth below zero, or the next comment's text would
        // be read as words.
        if (c == ')') {
            depth = depth > 0 ? depth - 1 : 0;
            ++i;
            continue;
        }
        if (depth > 0 || !std::isalpha(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < line.size() && line[j] == ' ')
            ++j;
        const std::size_t numberStart = j;
        if (j < line.size() && (line[j] == '-' || line[j] == '+'))
            ++j;
        std::size_t digits = 0;
        bool point = false;
        while (j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || (line[j] == '.' && !point))) {
            if (line[j] == '.')
                point = true;
            else
                ++digits;
            ++j;
        }
        // Stepping on by one character only lets the next letter still be found: in X-Y5 the X is
        // dropped and Y = 5 is read.
        if (digits == 0) {
            ++i;
            continue;
        }
        Word w;
        w.value = std::stod(line.substr(numberStart, j - numberStart));
        w.hasPoint = point;
        words.emplace(static_cast<char>(std::toupper(static_cast<unsigned char>(c))), w);
        i = j;
    }
    return words;
}

} // namespace

std::vector<ArcMove> ReadArcs(const std::string& program, double unitPerWord)
{
    std::vector<ArcMove> arcs;
    double x = 0, y = 0;
    bool xKnown = false, yKnown = false;
    bool incremental = false;
    int motion = -1;  // 0..3, 99 a canned cycle, -1 none
    std::istringstream in(program);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::multimap<char, Word> words = wordsOf(line);
        bool referenceReturn = false, setPosition = false;
        // G80 is tested before the range 73 to 89 because it lies inside it. Motion codes and
        // G90/G91 last into later blocks, while the two flags hold for this block alone.
        for (auto [it, end] = words.equal_range('G'); it != end; ++it) {
            const int g = static_cast<int>(std::lround(it->second.value));
            if (g >= 0 && g <= 3)
                motion = g;
            else if (g == 80)
                motion = -1;
            else if (g >= 73 && g <= 89)
                motion = 99;
            else if (g == 90)
                incremental = false;
            else if (g == 91)
                incremental = true;
            else if (g == 28 || g == 30)
                referenceReturn = true;
            else if (g == 92)
                setPosition = true;
        }
        // With unitPerWord 0.001, X1500 becomes 1.5 while X1.5 stays 1.5; a missing letter leaves
        // out at its initial 0.
        auto value = [&](char letter, double& out) {
            const auto it = words.find(letter);
            if (it == words.end())
                return false;
            out = it->second.hasPoint ? it->second.value : it->second.value * unitPerWord;
            return true;
        };
        double wx = 0, wy = 0, wi = 0, wj = 0, wr = 0;
        const bool hasX = value('X', wx), hasY = value('Y', wy);
        const bool hasI = value('I', wi), hasJ = value('J', wj), hasR = value('R', wr);
        if (setPosition) {
            // The block tells the control where the machine is.
            if (hasX) {
                x = wx;
                xKnown = true;
            }
            if (hasY) {
                y = wy;
                yKnown = true;
            }
            continue;
        }
        double nx = x, ny = y;
        if (hasX)
            nx = incremental ? x + wx : wx;
        if (hasY)
            ny = incremental ? y + wy : wy;
        if ((motion == 2 || motion == 3) && !referenceReturn && (hasI || hasJ || hasR)) {
            ArcMove a;
            a.line = line;
            // Taken before this block's own words update the flags, since only the arc's start
            // matters here.
            a.known = xKnown && yKnown;
            a.sx = x;
            a.sy = y;
            a.ex = nx;
            a.ey = ny;
            if (hasR && !hasI && !hasJ) {
                a.byRadius = true;
                const double chord = std::hypot(nx - x, ny - y);
                const double r = std::abs(wr);
                // h is the distance from chord to centre: a chord from (0, 0) to (10, 0) with R13
                // gives h = 12, so G03 puts the centre at (5, 12) and G02 at (5, -12). A chord
                // longer than the diameter gives 0 instead of the root of a negative number.
                const double h = r * r - chord * chord / 4 > 0 ? std::sqrt(r * r - chord * chord / 4) : 0.0;
                // The centre lies left of the chord for G03 with a short
                // arc (R > 0), right for G02; a negative R takes the other.
                double side = motion == 3 ? 1.0 : -1.0;
                if (wr < 0)
                    side = -side;
                const double ux = chord > 0 ? (nx - x) / chord : 0, uy = chord > 0 ? (ny - y) / chord : 0;
                a.cx = (x + nx) / 2 - side * uy * h;
                a.cy = (y + ny) / 2 + side * ux * h;
                a.startRadius = r;
                // A radius too short to reach makes the two radii differ: chord 10 with R4.9 gives
                // 4.9 and 5, a fault.
                a.endRadius = chord > 2 * r ? chord / 2 : r;
            } else {
                a.cx = x + wi;
                a.cy = y + wj;
                a.startRadius = std::hypot(wi, wj);
                a.endRadius = std::hypot(nx - a.cx, ny - a.cy);
            }
            arcs.push_back(a);
        }
        // x and y keep their old values here; a later absolute word makes the axis known again.
        if (referenceReturn) {
            // The words are the intermediate point; the machine then goes home.
            if (hasX)
                xKnown = false;
            if (hasY)
                yKnown = false;
            continue;
        }
        // An absolute word settles the axis whatever came before; an incremental one added to an
        // unknown position leaves it unknown.
        if (hasX)
            xKnown = !incremental || xKnown;
        if (hasY)
            yKnown = !incremental || yKnown;
        x = nx;
        y = ny;
    }
    return arcs;
}

ArcCheck CheckArcs(const std::string& program, double unitPerWord)
{
    ArcCheck check;
    for (const ArcMove& a : ReadArcs(program, unitPerWord)) {
        ++check.arcs;
        // An arc from an unknown start is a fault even when its radii agree.
        if (!a.known || std::abs(a.endRadius - a.startRadius) > Tolerance)
            check.faults.push_back(a.line);
    }
    return check;
}

namespace {

std::string readProgram(const QDir& dir, const QString& name)
{
    // Binary mode hands the bytes to the decoder unchanged; carriage returns are removed later,
    // line by line.
    std::ifstream file(dir.filePath(name).toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return platform::cp932::decode(bytes.str());
}

// The sub program a line calls ("M98P" and the file's name), if it is a
// file of the folder.
QString calledFile(const QDir& dir, std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.rfind("M98P", 0) != 0)
        return {};
    const QString name = QString::fromStdString(line.substr(4)).trimmed();
    return !name.isEmpty() && dir.exists(name) ? name : QString();
}

// A main program with each call replaced by the sub program's lines up to
// its M99, as the control runs them: a sub program of an incremental
// program starts where the main one left the machine.
std::string withSubPrograms(const QDir& dir, const std::string& main, QStringList& called)
{
    std::string out;
    std::istringstream in(main);
    std::string line;
    while (std::getline(in, line)) {
        const QString sub = calledFile(dir, line);
        if (sub.isEmpty()) {
            out += line + "\n";
            continue;
        }
        called << sub;
        std::istringstream body(readProgram(dir, sub));
        std::string subLine;
        // The M99 line itself is not copied, and a call inside a sub program is not expanded
        // further.
        while (std::getline(body, subLine) && subLine.rfind("M99", 0) != 0)
            out += subLine + "\n";
    }
    return out;
}

} // namespace

std::vector<std::pair<std::string, std::string>> ProgramsAsRun(const std::string& folder)
{
    const QDir dir(QString::fromStdString(folder));
    std::map<QString, std::string> programs;
    QStringList called;
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (!name.endsWith(".nc") && !name.contains("-00MAIN") && !name.contains("-ALL"))
            continue;
        const std::string text = readProgram(dir, name);
        programs[name] = name.contains("-00MAIN") ? withSubPrograms(dir, text, called) : text;
    }
    // The filter waits until all files are read, because a sub program may be listed before the
    // main program that calls it.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, text] : programs) {
        // A sub program is read where its main program calls it.
        if (!called.contains(name))
            out.emplace_back(name.toStdString(), text);
    }
    return out;
}

ArcCheck CheckArcsOfPrograms(const std::string& folder, double unitPerWord)
{
    ArcCheck all;
    for (const auto& [name, text] : ProgramsAsRun(folder)) {
        const ArcCheck one = CheckArcs(text, unitPerWord);
        all.arcs += one.arcs;
        for (const std::string& fault : one.faults)
            all.faults.push_back(name + ": " + fault);
    }
    return all;
}
