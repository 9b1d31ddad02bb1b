#pragma once
// Runs a hand-written NC program through LinuxCNC's rs274, as the machine
// check (tests/support/nc_check.cpp) does, and gives the moves it reports,
// so that a reader of NC programs (the import, the back-plot) can be held
// to what a control makes of the same program instead of to an expected
// path written out by hand. rs274 starts at (0, 0, 0) in millimetres and
// reports every move in program coordinates, the moves of canned cycles
// one by one.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    return std::system("command -v rs274 >/dev/null 2>&1") == 0;
}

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

// The moves rs274 makes of program; false, with its words in error, when
// it refuses the program.
inline bool run(const std::string& program, std::vector<Move>& moves, std::string& error)
{
    namespace fs = std::filesystem;
    static int runs = 0;
    const fs::path work =
        fs::temp_directory_path() / ("rs274." + std::to_string(::getpid()) + "." + std::to_string(++runs));
    fs::create_directories(work);
    std::ofstream(work / "program.ngc") << program;
    // The control reads tool lengths and diameters from its table.
    std::ofstream(work / "tools.tbl") << "T1 P1 D0 ;\n";
    const std::string command = "cd '" + work.string() + "' && HOME='" + work.string() +
                                "' timeout 60 rs274 -g -t tools.tbl program.ngc program.canon"
                                " </dev/null >program.err 2>&1";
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

} // namespace rs274
