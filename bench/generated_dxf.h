/*
 * Builds a whole DXF text in memory, writes it to one temporary file and shares its path and size
 * through drawing(). The constructor emits a header, a table of 16 layers and an entity section
 * that grows until the text reaches TargetBytes. Two limits steer the loop: the byte target ends
 * it, and the figure budget turns the entities that follow into points. The file is written by the
 * time the constructor returns, and the destructor removes it.
 */
#pragma once
// A generated DXF drawing of more than 50 MB in the style of other
// programs' output (handles, subclass markers, a LAYER table, entities the
// import passes over): lines, arcs, circles, texts and closed polylines,
// written to a temporary file that goes when the object does.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace benchdxf {

constexpr std::size_t TargetBytes = 52u * 1024u * 1024u;
// Figures stay below the table's limit, so the import never stops early.
constexpr int MaxFigures = 180000;

class GeneratedDrawing {
public:
    GeneratedDrawing()
        : m_Path((std::filesystem::temp_directory_path() /
                  ("qel_bench_dxf_" + std::to_string(::getpid()) + ".dxf"))
                     .string())
    {
        std::string text;
        // The loop can pass the target by one entity and the closing lines; the spare MiB takes
        // these, so the string is not reallocated while it grows.
        text.reserve(TargetBytes + (1u << 20));
        add(text, "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n");
        add(text, "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n16\n");
        for (int n = 0; n < 16; ++n) {
            char buf[160];
            // Handles run from 10 to 1F in hex, below the first entity handle 100. Colours run
            // from 1 to 15 and start again: PART-14 gets 15, PART-15 gets 1.
            std::snprintf(buf, sizeof buf,
                          "  0\nLAYER\n  5\n%X\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
                          "  2\nPART-%d\n 70\n0\n 62\n%d\n  6\nCONTINUOUS\n",
                          0x10 + n, n, n % 15 + 1);
            add(text, buf);
        }
        add(text, "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");

        int handle = 0x100;
        // Five entities in turn count 1 + 1 + 1 + 1 + 4 = 8 figures, so 22500 rounds fill the
        // budget of 180000 exactly and the entities from i = 112500 on are points.
        int figures = 0;
        for (int i = 0; text.size() < TargetBytes; ++i) {
            // A grid of 1000 entities a row, 1.5 apart. The integer division picks the row: i =
            // 2500 lands at x = 750, y = 3.
            const double x = (i % 1000) * 1.5;
            const double y = (i / 1000) * 1.5;
            const int layer = i % 16;
            // Past the figure budget only entities the import passes over.
            const int kind = figures + 4 > MaxFigures ? 5 : i % 5;
            // kind indexes this table, so its order must match the switch below; 5, the default
            // case, is POINT.
            static const char* const Names[] = {"LINE", "ARC", "CIRCLE", "TEXT", "LWPOLYLINE", "POINT"};
            char buf[512];
            std::snprintf(buf, sizeof buf, "  0\n%s\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\nPART-%d\n",
                          Names[kind], handle++, layer);
            add(text, buf);
            switch (kind) {
            case 0:
                std::snprintf(buf, sizeof buf,
                              "100\nAcDbLine\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 11\n%.6f\n 21\n%.6f\n 31\n0.0\n",
                              x, y, x + 1.0, y + 0.5);
                figures += 1;
                break;
            case 1:
                std::snprintf(buf, sizeof buf,
                              "100\nAcDbCircle\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 40\n0.75\n100\nAcDbArc\n"
                              " 50\n15.0\n 51\n210.0\n",
                              x, y);
                figures += 1;
                break;
            case 2:
                std::snprintf(buf, sizeof buf,
                              " 62\n3\n100\nAcDbCircle\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 40\n0.5\n", x, y);
                figures += 1;
                break;
            case 3:
                // Four percent signs in the format leave two in the file, where %%c is DXF's code
                // for the diameter sign: i = 3 writes %%c3.
                std::snprintf(buf, sizeof buf,
                              "100\nAcDbText\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 40\n2.5\n  1\n%%%%c%d\n"
                              " 50\n0.0\n100\nAcDbText\n",
                              x, y, i % 100);
                figures += 1;
                break;
            case 4:
                std::snprintf(buf, sizeof buf,
                              "100\nAcDbPolyline\n 90\n3\n 70\n1\n 43\n0.0\n"
                              " 10\n%.6f\n 20\n%.6f\n 10\n%.6f\n 20\n%.6f\n 10\n%.6f\n 20\n%.6f\n",
                              x, y, x + 1.0, y, x + 1.0, y + 1.0);
                figures += 4;
                break;
            default:
                std::snprintf(buf, sizeof buf, "100\nAcDbPoint\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n", x, y);
                break;
            }
            add(text, buf);
        }
        add(text, "  0\nENDSEC\n  0\nEOF\n");

        std::ofstream out(m_Path, std::ios::binary | std::ios::trunc);
        out << text;
        m_Bytes = text.size();
    }
    ~GeneratedDrawing() { std::filesystem::remove(m_Path); }

    const std::string& path() const { return m_Path; }
    std::size_t bytes() const { return m_Bytes; }

private:
    static void add(std::string& text, const std::string& part) { text += part; }

    std::string m_Path;
    std::size_t m_Bytes = 0;
};

inline const GeneratedDrawing& drawing()
{
    // Built on the first call and destroyed at normal program exit, so callers share one file and
    // the generation is paid for once.
    static const GeneratedDrawing d;
    return d;
}

} // namespace benchdxf
