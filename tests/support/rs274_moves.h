#pragma once
// Runs an NC program through LinuxCNC's rs274, as the machine check
// (tests/support/nc_check.cpp) does, and gives the moves it reports: the
// tests read G-code through rs274, here. A reader of NC programs (the
// import, the back-plot) is held to what a control makes of a program
// instead of to an expected path written out by hand, and a program the
// tests wrote is judged by the moves the control makes of it (its arcs
// ending on their circles, its path), each test at its own tolerance.
// rs274 starts at (0, 0, 0) in millimetres and reports every move in
// program coordinates, the moves of canned cycles one by one. Programs of
// a control of another kind are mapped as the machine check maps them
// (tests/support/nc_dialect.h); class programs are also read for the
// holes they drill (drilledHoles).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nc_dialect.h"

namespace rs274 {

struct Point {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Move {
    enum class Kind { Traverse, Feed, Arc };
    Kind kind = Kind::Traverse;
    Point from, to;
    // Arcs in the XY plane: the centre and the way round (1
    // anticlockwise, -1 clockwise; more for further whole turns).
    double cx = 0.0, cy = 0.0;
    int turn = 0;

    double planeLength() const { return std::hypot(to.x - from.x, to.y - from.y); }
};

inline bool available()
{
    static const bool found = std::system("command -v rs274 >/dev/null 2>&1") == 0;
    return found;
}

// rs274 reports positions to 0.0001 mm: a point it works out (the centre
// of an arc by R) lies up to this far from the one it reports.
inline constexpr double ReportRounding = 0.00005 * 1.4142135623730951;

// Why a test did not run a program on rs274.
inline constexpr const char* Missing =
    "rs274 (Debian package linuxcnc-uspace) is not installed: the program was not run on a control";

namespace detail {

inline std::vector<double> arguments(const std::string& line, std::size_t open)
{
    std::vector<double> v;
    std::istringstream s(line.substr(open + 1, line.rfind(')') - open - 1));
    std::string part;
    while (std::getline(s, part, ','))
        v.push_back(std::atof(part.c_str()));
    return v;
}

inline std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace detail

// The moves rs274 makes of program, with the tool table tools (rs274's
// format, diameters in inches) and the parameter file parameters (its
// format, lengths in inches; none when empty); false, with its words in
// error, when it refuses the program.
inline bool run(const std::string& program, std::vector<Move>& moves, std::string& error,
                const std::string& tools = "T1 P1 D0 ;\n", const std::string& parameters = "")
{
    namespace fs = std::filesystem;
    static int runs = 0;
    const fs::path work =
        fs::temp_directory_path() / ("rs274." + std::to_string(::getpid()) + "." + std::to_string(++runs));
    fs::create_directories(work);
    std::ofstream(work / "program.ngc") << program;
    // The control reads tool lengths and diameters from its table.
    std::ofstream(work / "tools.tbl") << tools;
    if (!parameters.empty())
        std::ofstream(work / "program.var") << parameters;
    const std::string command = "cd '" + work.string() + "' && HOME='" + work.string() +
                                "' timeout 60 rs274 -g -t tools.tbl" + (parameters.empty() ? "" : " -v program.var") +
                                " program.ngc program.canon </dev/null >program.err 2>&1";
    const int status = std::system(command.c_str());
    const std::string canon = detail::readAll(work / "program.canon");
    error = detail::readAll(work / "program.err");
    fs::remove_all(work);
    if (status != 0)
        return false;

    moves.clear();
    Point at;
    std::istringstream in(canon);
    std::string line;
    while (std::getline(in, line)) {
        const struct {
            const char* name;
            Move::Kind kind;
        } calls[] = {{"STRAIGHT_TRAVERSE(", Move::Kind::Traverse},
                     {"STRAIGHT_FEED(", Move::Kind::Feed},
                     {"ARC_FEED(", Move::Kind::Arc}};
        for (const auto& call : calls) {
            const std::size_t p = line.find(call.name);
            if (p == std::string::npos)
                continue;
            const std::vector<double> v = detail::arguments(line, p + std::string(call.name).size() - 1);
            Move m;
            m.kind = call.kind;
            m.from = at;
            if (call.kind == Move::Kind::Arc && v.size() >= 6) {
                m.to = {v[0], v[1], v[5]};
                m.cx = v[2];
                m.cy = v[3];
                m.turn = static_cast<int>(v[4]);
            } else if (call.kind != Move::Kind::Arc && v.size() >= 3) {
                m.to = {v[0], v[1], v[2]};
            } else {
                break;
            }
            moves.push_back(m);
            at = m.to;
            break;
        }
    }
    return true;
}

// A tool table of diameter 0 for every tool a program names by T, H or D
// (tool 1 always): rs274 refuses a tool it does not know.
inline std::string toolTableFor(const std::string& program)
{
    std::vector<int> numbers{1};
    for (const char letter : {'T', 'H', 'D'})
        for (const int n : ncdialect::toolNumbers(program, letter))
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end())
                numbers.push_back(n);
    std::string table;
    for (const int n : numbers)
        table += "T" + std::to_string(n) + " P" + std::to_string(n) + " D0 ;\n";
    return table;
}

// How a program is handed to rs274, as the machine check hands over a
// kept program: class programs in the dialect of the Fanuc kind of
// control (ncdialect::classDialect), wire-cut programs without the
// machine's own words, number words without a point counting unit
// millimetres.
struct Dialect {
    bool classProgram = false;
    double unit = 1.0;
    bool wireCut = false;
};

// Where the machine stands when a program starts and where its reference
// point (G28) lies, in millimetres. A program that says where it works
// makes the same moves whatever they are.
struct Machine {
    Point start, reference;
};

// What rs274 made of a program: its moves (from where the machine
// starts), or its refusal.
struct Run {
    bool taken = false;
    std::vector<Move> moves;
    // When refused: the interpreter's words and the program as handed over.
    std::string error;
};

inline Run runAsControl(const std::string& program, const Dialect& dialect = {}, const Machine& machine = {})
{
    constexpr double MmPerInch = 25.4;
    const std::string mapped = dialect.classProgram ? ncdialect::classDialect(program, dialect.unit)
                               : dialect.unit != 1.0 ? ncdialect::inUnits(program, dialect.unit)
                                                     : program;
    const Point& s = machine.start;
    const std::string moved = s.x != 0.0 || s.y != 0.0 || s.z != 0.0
                                  ? "G21 G90 G00 X" + std::to_string(s.x) + " Y" + std::to_string(s.y) + " Z" +
                                        std::to_string(s.z) + "\n"
                                  : std::string();
    const std::string handed = moved + ncdialect::prepare(mapped, dialect.wireCut);
    const Point& r = machine.reference;
    const std::string parameters =
        r.x != 0.0 || r.y != 0.0 || r.z != 0.0
            ? "5161 " + std::to_string(r.x / MmPerInch) + "\n5162 " + std::to_string(r.y / MmPerInch) + "\n5163 " +
                  std::to_string(r.z / MmPerInch) + "\n"
            : std::string();
    Run out;
    out.taken = run(handed, out.moves, out.error, toolTableFor(program), parameters);
    if (!out.taken)
        out.error += "\n" + handed;
    else if (!moved.empty() && !out.moves.empty())
        out.moves.erase(out.moves.begin());  // to the start: the machine's, not the program's
    return out;
}

// The arcs among moves that end farther than tolerance off the circle
// their start and centre give, each told by where it runs and how far
// off it ends.
inline std::vector<std::string> arcsOffTheirCircles(const std::vector<Move>& moves, double tolerance = 0.001)
{
    std::vector<std::string> faults;
    for (const Move& m : moves) {
        if (m.kind != Move::Kind::Arc)
            continue;
        const double off = std::abs(std::hypot(m.to.x - m.cx, m.to.y - m.cy) - std::hypot(m.from.x - m.cx, m.from.y - m.cy));
        if (off <= tolerance + 1e-9)
            continue;
        char said[200];
        std::snprintf(said, sizeof said, "the arc from (%.4f, %.4f) about (%.4f, %.4f) to (%.4f, %.4f) ends %.4f mm off its circle",
                      m.from.x, m.from.y, m.cx, m.cy, m.to.x, m.to.y, off);
        faults.push_back(said);
    }
    return faults;
}

// The arcs of a program as rs274 runs it and what is wrong with them:
// the interpreter's refusal, or each arc that ends off its circle.
struct ArcsJudged {
    int arcs = 0;
    std::vector<std::string> faults;
};

inline ArcsJudged judgeArcs(const std::string& program, const Dialect& dialect = {}, const Machine& machine = {},
                            double tolerance = 0.001)
{
    ArcsJudged judged;
    const Run run = runAsControl(program, dialect, machine);
    if (!run.taken) {
        judged.faults.push_back("rs274 refuses the program: " + run.error);
        return judged;
    }
    for (const Move& m : run.moves)
        judged.arcs += m.kind == Move::Kind::Arc ? 1 : 0;
    judged.faults = arcsOffTheirCircles(run.moves, tolerance);
    return judged;
}

// A hole as rs274 drills it: the level its feed starts from (the R
// level) and the lowest level it reaches.
struct DrilledHole {
    double x, y, r, bottom;
};

// The holes rs274 drills when it runs a class program of a control of
// the Fanuc kind (mapped as the machine check maps it: see
// ncdialect::classDialect), with number words without a point counting
// unitPerWord millimetres, on the machine as it stands. The control
// returns to the initial level after each hole (G98, as on power-on). The
// feeds down at one place make one hole, from where the first starts to
// the lowest end. Empty, with the interpreter's words and the mapped
// program in error, when rs274 refuses the program.
inline std::vector<DrilledHole> drilledHoles(const std::string& program, double unitPerWord, std::string& error,
                                             const Machine& machine = {})
{
    const Run ran = runAsControl("G98\n" + program, {true, unitPerWord}, machine);
    error = ran.error;
    const std::vector<Move>& moves = ran.moves;
    std::vector<DrilledHole> holes;
    if (!ran.taken)
        return holes;
    bool open = false;
    for (const Move& m : moves) {
        const bool here = open && m.to.x == holes.back().x && m.to.y == holes.back().y && m.from.x == m.to.x &&
                          m.from.y == m.to.y;
        if (!here)
            open = false;
        if (m.kind != Move::Kind::Feed || m.from.x != m.to.x || m.from.y != m.to.y || m.to.z >= m.from.z)
            continue;
        if (!open)
            holes.push_back({m.to.x, m.to.y, m.from.z, m.to.z});
        holes.back().bottom = std::min(holes.back().bottom, m.to.z);
        open = true;
    }
    return holes;
}

// A piece of a cut in the XY plane.
struct Segment {
    Point a, b;
};

// The cut a class program (mapped as drilledHoles maps it) makes at the
// lowest level its cutting moves reach: those moves in the plane, arcs as
// chords of a degree or less. Empty, with the interpreter's words in
// error, when rs274 refuses the program.
inline std::vector<Segment> lowestCut(const std::string& program, double unitPerWord, std::string& error)
{
    const Run ran = runAsControl(program, {true, unitPerWord});
    error = ran.error;
    const std::vector<Move>& moves = ran.moves;
    std::vector<Segment> cut;
    if (!ran.taken)
        return cut;
    double lowest = 1e300;
    for (const Move& m : moves)
        if (m.kind != Move::Kind::Traverse)
            lowest = std::min(lowest, m.to.z);
    for (const Move& m : moves) {
        if (m.kind == Move::Kind::Traverse || std::abs(m.from.z - lowest) > 1e-6 || std::abs(m.to.z - lowest) > 1e-6)
            continue;
        if (m.kind == Move::Kind::Feed) {
            cut.push_back({m.from, m.to});
            continue;
        }
        const double r = std::hypot(m.from.x - m.cx, m.from.y - m.cy);
        const double a0 = std::atan2(m.from.y - m.cy, m.from.x - m.cx);
        double sweep = std::atan2(m.to.y - m.cy, m.to.x - m.cx) - a0;
        const double turn = 2.0 * 3.14159265358979323846;
        if (m.turn > 0 && sweep <= 0.0)
            sweep += turn;
        if (m.turn < 0 && sweep >= 0.0)
            sweep -= turn;
        sweep += (m.turn > 0 ? turn : -turn) * (std::abs(m.turn) - 1);
        const int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (turn / 360.0))));
        Point at = m.from;
        for (int k = 1; k <= n; ++k) {
            const Point next{m.cx + r * std::cos(a0 + sweep * k / n), m.cy + r * std::sin(a0 + sweep * k / n), lowest};
            cut.push_back({at, next});
            at = next;
        }
    }
    return cut;
}

} // namespace rs274
