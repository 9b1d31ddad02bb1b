// NC program import: every block that moves the tool in a straight line
// (G00, G01) or on a circle (G02, G03) becomes a line or an arc in the
// import plane, on the layer of the block-number counter.
#include "core/NcImport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace ncimport {

void ReaderState::resetModal()
{
    for (int i = 0; i < 3; ++i)
        position[i] = previous[i] = ncPrevious[i] = 0.0;
    mode = DistanceMode::Absolute;
    motion = 0;
    wordCounter = 0;
    tableFull = false;
}

ReaderState& state()
{
    static ReaderState theState;
    return theState;
}

} // namespace ncimport

namespace {
namespace ncread {

constexpr double MinFigureLength = 0.001;
constexpr int WordCounterWrap = 10000;
constexpr int DrawStartWords = 3;

const char* planeName(int plane)
{
    switch (plane) {
    case 2: return "XZ　Plane";
    case 3: return "YZ　Plane";
    default: return "XY　Plane";
    }
}

// A word beyond the range of a double gives a figure that can be neither
// drawn nor saved, and a height that must not reach the attributes.
bool finiteFigure(const ZUKEI& z)
{
    for (double v : {z.sx, z.sy, z.sz, z.ex, z.ey, z.ez, z.r, z.sa, z.ea})
        if (!std::isfinite(v))
            return false;
    return true;
}

bool finiteMove(const ncimport::ReaderState& st)
{
    for (int a = 0; a < 3; ++a)
        if (!std::isfinite(st.position[a]) || !std::isfinite(st.previous[a]))
            return false;
    return true;
}

bool contains(std::string_view line, std::string_view what)
{
    return line.find(what) != std::string_view::npos;
}

// The number right after the first occurrence of letter, read whole;
// false when the letter is absent.
bool wordValue(std::string_view line, char letter, double divisor, double& value)
{
    const std::size_t at = line.find(letter);
    if (at == std::string_view::npos)
        return false;
    value = platform::parseDouble(line.substr(at + 1)) / divisor;
    return true;
}

// The line from the previous point to the current one, or the arc of a
// circular block; false for motion codes that draw nothing.
bool buildFigure(const ncimport::ReaderState& st, bool byRadius, double radiusWord, double i,
                 double j, ZUKEI& fig)
{
    const double px = st.previous[0], py = st.previous[1];
    const double x = st.position[0], y = st.position[1];
    switch (st.motion) {
    case 0:
    case 1:
        gs_SetDxfLine_line(&fig, px, py, x, y);
        return true;
    case 2:
    case 3: {
        const bool clockwise = st.motion == 2;
        double cx, cy, radius;
        if (byRadius) {
            ncw_ChkArcLength(px, py, x, y, clockwise ? -radiusWord : radiusWord, &cx, &cy);
            radius = std::fabs(radiusWord);
        } else {
            cx = px + i;
            cy = py + j;
            radius = std::fabs(gs_Getlength(cx, cy, x, y));
        }
        const double toPrevious = gs_GetAngle(cx, cy, px, py);
        const double toCurrent = gs_GetAngle(cx, cy, x, y);
        double sa = clockwise ? toCurrent : toPrevious;
        double ea = clockwise ? toPrevious : toCurrent;
        // A centre block that ends where it starts is a full circle.
        if (!byRadius && gs_Getlength(px, py, x, y) <= MinFigureLength)
            ea = sa + 360.0;
        gs_SetDxfLine_arc(&fig, cx, cy, radius, sa, ea);
        return true;
    }
    default:
        return false;
    }
}

} // namespace ncread
} // namespace

int CqelcadDoc::ReadNcBlock(const std::string& input)
{
    ncimport::ReaderState& st = ncimport::state();
    if (ncread::contains(input, "("))
        return 0;

    // D, E and % become a letter the reader ignores.
    std::string line = input;
    std::replace_if(line.begin(), line.end(), [](char c) { return c == 'D' || c == 'E' || c == '%'; },
                    'C');
    if (line == "NULL")
        st.resetModal();

    SystemData& sd = m_Settings;
    const int tn = sd.NcImportOptions.tn;
    // A divisor of 0 would turn every coordinate into infinity.
    const double divisor = ncread::contains(line, ".") || tn == 0 ? 1.0 : static_cast<double>(tn);

    if (ncread::contains(line, "G90"))
        st.mode = ncimport::DistanceMode::Absolute;
    if (ncread::contains(line, "G91"))
        st.mode = ncimport::DistanceMode::Incremental;
    if (ncread::contains(line, "N"))
        ++st.blockCounter;

    for (const char* code : {"G01", "G02", "G03", "G00", "G1", "G2", "G3", "G0"}) {
        const std::size_t at = line.find(code);
        if (at != std::string::npos)
            st.motion = platform::parseInt(std::string_view(line).substr(at + 1));
    }

    const bool incremental = st.mode == ncimport::DistanceMode::Incremental;
    double nc[3] = {st.ncPrevious[0], st.ncPrevious[1], st.ncPrevious[2]};
    const char axes[3] = {'X', 'Y', 'Z'};
    for (int a = 0; a < 3; ++a) {
        double v;
        if (!ncread::wordValue(line, axes[a], divisor, v))
            continue;
        nc[a] = incremental ? v + st.ncPrevious[a] : v;
        if (a < 2)
            ++st.wordCounter;
    }
    double i = 0.0, j = 0.0, k = 0.0, radiusWord = 0.0;
    ncread::wordValue(line, 'I', divisor, i);
    ncread::wordValue(line, 'J', divisor, j);
    ncread::wordValue(line, 'K', divisor, k);  // read, not used
    const bool byRadius = (st.motion == 2 || st.motion == 3) &&
                          ncread::wordValue(line, 'R', divisor, radiusWord);

    switch (sd.NcImportOptions.plane) {
    case 2:
        st.position[0] = nc[0];
        st.position[1] = nc[2];
        break;
    case 3:
        st.position[0] = nc[1];
        st.position[1] = nc[2];
        break;
    default:
        st.position[0] = nc[0];
        st.position[1] = nc[1];
        break;
    }
    st.position[2] = nc[2];

    if (st.wordCounter >= ncread::DrawStartWords && ncread::finiteMove(st)) {
        auto& ca = sd.CurrentAttributes;
        ca.ZHeight = st.previous[2];
        ca.SecondHeight = st.position[2];
        ca.grLlayer = static_cast<std::uint16_t>(st.blockCounter);
        ca.grLstyle = static_cast<std::uint16_t>(st.motion == 0 ? LineType::DashDot : LineType::Continuous);

        ZUKEI fig{};
        if (!st.tableFull && ncread::buildFigure(st, byRadius, radiusWord, i, j, fig) &&
            ncread::finiteFigure(fig) && ncw_NcLength(&fig) > ncread::MinFigureLength) {
            if (AddFigure(&fig, 1)) {
                // The figure climbs from the previous height to this
                // block's, and its layer is the whole counter.
                ZUKEI& stored = m_Figures[m_LastFigure];
                stored.ez = st.position[2];
                stored.layer = st.blockCounter;
            } else {
                st.tableFull = true;  // the table-full box is shown once
            }
        }
        if (st.wordCounter > ncread::WordCounterWrap)
            st.wordCounter = ncread::DrawStartWords;
    }

    for (int a = 0; a < 3; ++a) {
        st.previous[a] = st.position[a];
        st.ncPrevious[a] = nc[a];
    }
    return 1;
}

int CqelcadDoc::ImportNcFile(const std::string& path)
{
    SystemData& sd = m_Settings;
    const std::string question = std::string("ＮＣ　file　Convert　Start\n\n") +
                                 ncread::planeName(sd.NcImportOptions.plane) + "\n\nFileName　：" + path;
    if (platform::messageBox(question, platform::MbButtons::YesNo) != platform::MbResult::Yes)
        return 0;

    // The import draws with its own colour, layer and width; the user's
    // attributes come back on every way out, a file error included.
    auto& ca = sd.CurrentAttributes;
    struct AttributeKeeper {
        SdCurrentAttributes& target;
        std::uint16_t style, layer, width;
        COLORREF colour;
        ~AttributeKeeper()
        {
            target.grLstyle = style;
            target.grLlayer = layer;
            target.grLwidth = width;
            target.grLcolr = colour;
        }
    } keeper{ca, ca.grLstyle, ca.grLlayer, ca.grLwidth, ca.grLcolr};
    ca.grLcolr = sd.NcImportOptions.nccol;
    ca.grLlayer = sd.NcImportOptions.lyr;
    ca.grLwidth = 1;

    ReadNcBlock("NULL");
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    std::string line;
    while (file.readLine(line))
        ReadNcBlock(line);

    ncimport::ReaderState& st = ncimport::state();
    if (!st.firstImportDone) {
        const double axes[2][4] = {{0.0, 100.0, 0.0, -100.0}, {100.0, 0.0, -100.0, 0.0}};
        for (const auto& a : axes) {
            if (st.tableFull)
                break;
            ZUKEI axis{};
            gs_SetDxfLine_line(&axis, a[0], a[1], a[2], a[3]);
            if (!AddFigure(&axis, 1))
                st.tableFull = true;
        }
        st.firstImportDone = true;
    }

    platform::messageBox("ＮＣ　file　inport end");
    file.close();
    return 1;
}
