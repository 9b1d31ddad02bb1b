#pragma once
// Tool-path figures and writers for the NC output tests: a figure table
// built from lines, arcs and circles, writers set up from the settings'
// start values, and the program's text split into lines. What a control
// makes of a program is read by rs274 (tests/support/rs274_moves.h).
#include <QDir>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contour/ContourNc.h"
#include "contour/NcData.h"
#include "contour/NcWireCut.h"
#include "core/SystemData.h"
#include "shapemath/shapemath.h"
#include "test_text_lines.h"

namespace nctest {

// A 1-based figure table: slot 0 and the slot after the last figure are
// empty.
struct Path {
    std::vector<ZUKEI> figs = std::vector<ZUKEI>(1);

    Path& line(double x1, double y1, double x2, double y2, unsigned flag1 = 0)
    {
        ZUKEI z{};
        gs_SetDxfLine_line(&z, x1, y1, x2, y2);
        z.flag1 = flag1;
        figs.push_back(z);
        return *this;
    }
    Path& arc(double cx, double cy, double r, double sa, double ea, unsigned flag1 = 0)
    {
        ZUKEI z{};
        gs_SetDxfLine_arc(&z, cx, cy, r, sa, ea);
        z.flag1 = flag1;
        figs.push_back(z);
        return *this;
    }
    Path& circle(double cx, double cy, double r)
    {
        ZUKEI z{};
        gs_SetDxfLine_circle(&z, cx, cy, r);
        figs.push_back(z);
        return *this;
    }
    int last() const { return static_cast<int>(figs.size()) - 1; }
    // The table with its empty slot behind the last figure.
    ZUKEI* table()
    {
        storage = figs;
        storage.push_back(ZUKEI{});
        return storage.data();
    }
    std::vector<ZUKEI> storage;
};

// The bytes of a file as they are on disk (empty when there is none).
inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a writer's run left: its result, the program's bytes and the
// messages it showed.
struct Written {
    int result = -1;
    std::string bytes;
    std::vector<std::string> messages;
};

inline std::string workFile(const std::string& name)
{
    return QDir::currentPath().toStdString() + "/" + name;
}

inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// What the whole contour command runs with on fine outlines: a 6 mm tool,
// no stock left, one pass at full depth, leads of straight 1 mm lines.
inline void fineOutlinePass(SdNcSystemData& nc)
{
    nc.toolRadius = 3.0;
    nc.leave = 0.0;
    nc.aroundCount = 1;
    nc.zCount = 1;
    nc.approachInKind = nc.approachOutKind = 1;
    nc.approachInLength = nc.approachOutLength = 1.0;
}

// The settings' start values with a tool of radius 5 and a depth of -5.
inline SystemData millingSettings()
{
    SystemData sd;
    sd.NcSystemData.toolRadius = 5.0;
    sd.NcSystemData.bottomZ = -5.0;
    return sd;
}

} // namespace nctest
