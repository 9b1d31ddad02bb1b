// DXF export of the document: the file frame, which figures are written,
// the colour modes, replacing a file, and a drawing that comes back from
// its own export.
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/DxfReader.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"

namespace {

using Lines = std::vector<std::string>;

// The file's lines, each checked to end in CR LF.
Lines readLines(const std::string& path)
{
    // Binary mode matters here: a text stream may turn CR LF into LF on some platforms, and the
    // check for the line ends would then fail on a correct file.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Lines lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        // The search starts at the last cut, so every pass takes one line; an empty file never
        // enters the loop and gives no lines. A tail without CR LF records a failure and is
        // dropped, while the lines before it are still returned.
        const std::size_t end = bytes.find("\r\n", from);
        EXPECT_NE(end, std::string::npos) << "line without CR LF at byte " << from;
        if (end == std::string::npos)
            break;
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// The lines after "ENTITIES" and its "  0".
Lines entityLines(const Lines& lines)
{
    const auto it = std::find(lines.begin(), lines.end(), "ENTITIES");
    EXPECT_NE(it, lines.end());
    // Both the section name and the "  0" after it must be there before they are read or skipped.
    // When "ENTITIES" is missing or is the last line, the result is empty and the failure stays on
    // record.
    if (it == lines.end() || lines.end() - it < 2)
        return {};
    EXPECT_EQ(*(it + 1), "  0");
    return Lines(it + 2, lines.end());
}

// Entity names: the line after each "  0" of the ENTITIES section.
Lines entityNames(const Lines& lines)
{
    const Lines body = entityLines(lines);
    Lines names;
    if (body.empty())
        return names;
    // entityLines has already cut off the "  0" before the first entity, so its name is taken
    // without looking for one. A section without entities would therefore give "ENDSEC" as its
    // only name.
    names.push_back(body.front());
    // The bound i + 1 keeps the look-ahead inside the body. The match is on the whole string "  0"
    // with its two blanks, so a coordinate such as "0.0000000000000000" is not taken for the start
    // of an entity.
    for (std::size_t i = 1; i + 1 < body.size(); ++i) {
        if (body[i] == "  0" && body[i + 1] != "EOF" && body[i + 1] != "ENDSEC")
            names.push_back(body[i + 1]);
    }
    return names;
}

// Appends a figure straight into the document's arrays. The count is raised first because figures
// are numbered from 1: in an emptied document the first one lands in slot 1. The figure and its
// three flags share one index and must be set together; nothing here checks for a full array.
void put(CqelcadDoc& doc, const ZUKEI& z, int displayed = 1, int selected = 0, int masked = 0)
{
    const int i = ++doc.m_FigureCount;
    doc.m_Figures[i] = z;
    doc.m_DisplayFlags[i] = displayed;
    doc.m_SelectFlags[i] = selected;
    doc.m_MaskFlags[i] = masked;
}

// Builds a figure whose fields mean different things by type. A line uses (sx, sy) and (ex, ey);
// an arc or circle has its centre in (sx, sy), its radius in r and its angles in degrees in sa and
// ea; a text has its height in r and its angle in sa. For a DxfText, ltype carries the attachment,
// not a line type. Fields not set here stay zero or empty.
ZUKEI figure(int type, double sx, double sy, double ex, double ey, double r = 0, double sa = 0,
             double ea = 0, int layer = 0, int ltype = 0)
{
    ZUKEI z{};
    z.type = type;
    z.sx = sx;
    z.sy = sy;
    z.ex = ex;
    z.ey = ey;
    z.r = r;
    z.sa = sa;
    z.ea = ea;
    z.layer = layer;
    z.ltype = ltype;
    z.color = 0x00FF00;
    return z;
}

// The document is built from the settings, so settings has to be declared before it. The responder
// collects the texts of the message boxes, which the tests compare. Exports use relative paths and
// land in the working directory.
class DxfExport : public ::testing::Test {
protected:
    SystemData settings;
    CqelcadDoc doc{settings};
    platform::RecordingResponder boxes;
};

TEST_F(DxfExport, TheAxisLinesOfANewDrawing)
{
    ASSERT_EQ(doc.ExportDxfFile("axes.dxf"), 1);
    const Lines lines = readLines("axes.dxf");
    // Stops the test before the fixed ranges below would run past the end of a file that is too
    // short.
    ASSERT_GT(lines.size(), 26u);
    // A header names the version and the code page of the texts.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 22),
              (Lines{"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  9",
                     "$DWGCODEPAGE", "  3", "ANSI_932", "  0", "ENDSEC",
                     "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "DIMSTYLE"}));
    const Lines frame = {"ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0"};
    // The frame is searched for instead of being expected at a fixed line, so what stands inside
    // the DIMSTYLE table may change without breaking this test.
    EXPECT_NE(std::search(lines.begin(), lines.end(), frame.begin(), frame.end()), lines.end());

    // A new document already holds two figures on layer 5, a horizontal and a vertical line from
    // -100 to 100 through the origin. Each entity is a run of code and value pairs, and the "  0"
    // that ends one run introduces the next entity or the end of the section.
    const Lines expected = {
        "LINE", "  8", "LAY-5", " 62", "7", "  6", "DASHEDOT",
        " 10", "-100.0000000000000000", " 20", "0.0000000000000000", " 30", "0.0000000000000000",
        " 11", "100.0000000000000000", " 21", "0.0000000000000000", " 31", "0.0000000000000000", "  0",
        "LINE", "  8", "LAY-5", " 62", "7", "  6", "DASHEDOT",
        " 10", "0.0000000000000000", " 20", "-100.0000000000000000", " 30", "0.0000000000000000",
        " 11", "0.0000000000000000", " 21", "100.0000000000000000", " 31", "0.0000000000000000", "  0",
        "ENDSEC", "  0", "EOF"};
    EXPECT_EQ(entityLines(lines), expected);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"DXF export end"});
}

TEST_F(DxfExport, WritesTheDisplayedLinesArcsCirclesAndTexts)
{
    // Removes the two axis lines of a new document, which would otherwise appear as two more LINE
    // names.
    doc.ClearFigures();
    ZUKEI text = figure(FigureKind::Text, 10, 20, 10, 20, 5, 0);
    text.str = "T";
    ZUKEI deleted = figure(FigureKind::Line, 0, 0, 1, 1);
    // A deleted figure keeps its data and is marked by the negative of its type, so it must be
    // skipped although it is displayed.
    deleted.type = -FigureKind::Line;
    put(doc, figure(FigureKind::Line, 0, 0, 1, 1));
    put(doc, figure(FigureKind::Line, 0, 0, 2, 2), 0);        // hidden
    put(doc, figure(FigureKind::Line, 0, 0, 3, 3), 1, 1);     // selected
    put(doc, figure(FigureKind::Line, 0, 0, 4, 4), 1, 0, 1);  // masked
    put(doc, figure(FigureKind::SplineFirst, 0, 0, 0, 0));
    put(doc, figure(FigureKind::SplinePoint, 1, 1, 1, 1));
    put(doc, figure(FigureKind::Symbol, 0, 0, 0, 0));
    put(doc, figure(FigureKind::Dimension, 0, 0, 5, 0));
    put(doc, deleted);
    put(doc, figure(FigureKind::ClassFirst, 0, 0, 0, 0, 5));
    put(doc, text);
    put(doc, figure(FigureKind::DxfText, 0, 0, 0, 0, 1));
    put(doc, figure(FigureKind::DxfMText, 0, 0, 0, 0, 1));
    put(doc, figure(FigureKind::Arc, 0, 0, 0, 0, 2, 0, 90));
    put(doc, figure(FigureKind::Circle, 0, 0, 0, 0, 2, 0, 360));
    put(doc, figure(FigureKind::Arc, 0, 0, 0, 0, 2, 0, 90), 0);  // hidden

    ASSERT_EQ(doc.ExportDxfFile("kinds.dxf"), 1);
    const Lines lines = readLines("kinds.dxf");
    // Being selected or masked does not keep a figure out, being hidden does: of the first four
    // lines, three are written. The chain start and its point become one POLYLINE with two VERTEX
    // records and a SEQEND. Symbol, dimension, deleted and ClassFirst figures leave nothing, and
    // the three kinds of text all become TEXT. The order is that of the document.
    EXPECT_EQ(entityNames(lines), (Lines{"LINE", "LINE", "LINE", "POLYLINE", "VERTEX", "VERTEX", "SEQEND", "TEXT",
                                         "TEXT", "TEXT", "ARC", "CIRCLE"}));

    // The drawn text at (10, 20), height 5, angle 0.
    const Lines body = entityLines(lines);
    const auto at = std::find(body.begin(), body.end(), "TEXT");
    ASSERT_NE(at, body.end());
    // The first seven lines of the entity are its name and the pairs for layer, colour and line
    // type, so the point starts at offset 7. The twelve lines up to offset 19 are six pairs.
    EXPECT_EQ(Lines(at + 7, at + 19),
              (Lines{" 10", "10.0000000000000000", " 20", "20.0000000000000000", " 30",
                     "0.0000000000000000", " 40", "5.0000000000000000", "  1", "T", " 50",
                     "0.0000000000000000"}));
}

TEST_F(DxfExport, TrueColoursAreAnnouncedBeforeTheFileIsWritten)
{
    // Mode 0 writes the colour as a hexadecimal number in place of the index, such as the 7 seen
    // in the axis test.
    settings.ColourTable.exportColourMode = 0;
    // Starts as true so that the test also fails when the message never comes, not only when it
    // comes too late.
    bool fileExistedAtWarning = true;
    platform::setMessageResponder([&](const platform::MessageRequest& req) {
        if (req.text == "~カラーテーブルは　63000色対応（16進数表記）")
            fileExistedAtWarning = std::filesystem::exists("true.dxf");
        return platform::defaultAnswer(req.buttons);
    });
    ASSERT_EQ(doc.ExportDxfFile("true.dxf"), 1);
    // The responder above refers to a local variable of this test, so it has to be replaced before
    // the test ends; a later message would otherwise write to a variable that is gone.
    platform::setMessageResponder(
        [](const platform::MessageRequest& req) { return platform::defaultAnswer(req.buttons); });
    EXPECT_FALSE(fileExistedAtWarning);

    const Lines body = entityLines(readLines("true.dxf"));
    int colours = 0;
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        if (body[i] == " 62") {
            EXPECT_EQ(body[i + 1], "0xffffff");
            ++colours;
        }
    }
    // One colour for each of the two axis lines. Without this count the loop would pass on a file
    // with no colours at all.
    EXPECT_EQ(colours, 2);
}

TEST_F(DxfExport, ReplacesAFileOnlyOnceItIsWritten)
{
    QDir().mkpath("out");
    {
        // The inner block closes the stream, so the old content is on disk before the export
        // starts.
        std::ofstream old("out/part.dxf", std::ios::binary);
        old << "old drawing";
    }
    ASSERT_EQ(doc.ExportDxfFile("out/part.dxf"), 1);
    EXPECT_EQ(readLines("out/part.dxf").front(), "  0");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"), std::filesystem::directory_iterator()), 1);

    // Forgets the end message of the export that succeeded, so the check below sees only what the
    // failing one shows.
    boxes.clear();
    EXPECT_THROW(doc.ExportDxfFile("missing_folder/part.dxf"), platform::FileError);
    EXPECT_TRUE(boxes.texts().empty());  // never "DXF export end"
    EXPECT_FALSE(std::filesystem::exists("missing_folder"));
}

TEST_F(DxfExport, ADrawingComesBackFromItsOwnExport)
{
    doc.ClearFigures();
    // Filled in the same order as the document, because the comparison at the end pairs figures by
    // position.
    std::vector<ZUKEI> expected;
    // Six lines on layers 0, 4, 8, 12, 16 and 20 with line types 0, 4, 3, 2, 1 and 0. The offset
    // 1.25 is exact in binary, so it cannot add a rounding error of its own.
    for (int layer = 0; layer <= 20; layer += 4) {
        const ZUKEI line = figure(FigureKind::Line, layer, 0, layer + 1.25, 10, 0, 0, 0, layer, layer % 5);
        put(doc, line);
        expected.push_back(line);
    }
    for (int ltype = 0; ltype <= 4; ++ltype) {
        const ZUKEI line = figure(FigureKind::Line, 0, ltype, 5, ltype, 0, 0, 0, 15, ltype);
        put(doc, line);
        expected.push_back(line);
    }
    put(doc, figure(FigureKind::Arc, 1, 2, 0, 0, 3, 10, 200, 2, 1));
    expected.push_back(figure(FigureKind::Arc, 1, 2, 0, 0, 3, 10, 200, 2, 1));
    // A clockwise arc comes back counter-clockwise over the same points.
    put(doc, figure(FigureKind::Arc, 5, 5, 0, 0, -4, 90, -30, 7, 3));
    // The negative radius marks the arc as clockwise, from 90 down to -30. Turned round, it starts
    // at -30, which is 330, and ends at 90: the same 120 degrees with the radius 4.
    expected.push_back(figure(FigureKind::Arc, 5, 5, 0, 0, 4, 330, 90, 7, 3));
    put(doc, figure(FigureKind::Circle, -1, -2, 0, 0, 2.5, 0, 360, 30, 2));
    expected.push_back(figure(FigureKind::Circle, -1, -2, 0, 0, 2.5, 0, 360, 30, 2));
    ZUKEI text = figure(FigureKind::Text, 10, 20, 10, 20, 2.5, 30, 0, 9, 7);
    text.str = "穴φ10";
    put(doc, text);
    // A Text is exported as TEXT and the import makes a DxfText of it, so the type differs from
    // the one put in. Height, angle, layer and attachment 7 are kept.
    ZUKEI textBack = figure(FigureKind::DxfText, 10, 20, 0, 0, 2.5, 30, 360, 9, 7);
    textBack.str = text.str;
    expected.push_back(textBack);

    ASSERT_EQ(doc.ExportDxfFile("round.dxf"), 1);

    CqelcadDoc back{settings};
    // The new document is not empty, so its count is kept as the place after which the imported
    // figures begin.
    const int start = back.GetFigureCount();
    // The reader fills the document's arrays directly and does not raise the document's count. Its
    // converted count includes the figures that were there before, so AddFigureCount gets only the
    // difference.
    DxfReader reader(back.m_Figures.data(), back.m_DisplayFlags.data(), back.m_SelectFlags.data(),
                     back.m_MaskFlags.data(), start);
    reader.SetEntityFilter(0xFF);
    reader.ImportDxfFile("round.dxf");
    int end = 0;
    reader.GetConvertedCount(&end);
    back.AddFigureCount(end - start);
    ASSERT_EQ(back.GetFigureCount(), start + static_cast<int>(expected.size()));

    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ZUKEI& e = expected[i];
        // Figures are numbered from 1, so the first imported one is at start + 1.
        const ZUKEI& z = back.m_Figures[start + 1 + static_cast<int>(i)];
        EXPECT_EQ(z.type, e.type);
        EXPECT_DOUBLE_EQ(z.sx, e.sx);
        EXPECT_DOUBLE_EQ(z.sy, e.sy);
        // The end point is compared for lines only; for the other kinds radius or height and the
        // start angle matter, and the end angle only for arcs.
        if (e.type == FigureKind::Line) {
            EXPECT_DOUBLE_EQ(z.ex, e.ex);
            EXPECT_DOUBLE_EQ(z.ey, e.ey);
        } else {
            EXPECT_DOUBLE_EQ(z.r, e.r);
            EXPECT_DOUBLE_EQ(z.sa, e.sa);
        }
        if (e.type == FigureKind::Arc) {
            EXPECT_DOUBLE_EQ(z.ea, e.ea);
        }
        EXPECT_EQ(z.layer, e.layer);
        EXPECT_EQ(z.ltype, e.ltype);
        EXPECT_EQ(z.str, e.str);
        EXPECT_EQ(back.m_DisplayFlags[start + 1 + static_cast<int>(i)], 1);
    }
}

// What an independent library (python3-ezdxf, reading as it reads files of
// other programs) prints for each entity of a DXF file, in file order, by
// the lines of a loop body over the entities "e"; false, saying why, where
// it is missing.
bool runAnotherLibrary(const std::string& path, const std::string& loopBody, std::vector<std::string>& found,
                       std::string& why)
{
    // Tried on its own first, so that a missing library can be told from a file it cannot read:
    // callers look for "not installed" in the reason to skip the test instead of failing it.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) {
        why = "python3-ezdxf is not installed";
        return false;
    }
    // The loop body is put directly after the "for" line, so the caller's lines must be indented
    // by at least four blanks and end in a line break.
    const std::string script =
        "import sys\n"
        "from ezdxf import recover\n"
        "doc, auditor = recover.readfile(sys.argv[1])\n"
        "for e in doc.modelspace():\n" +
        loopBody;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python opens it.
    std::ofstream("read_back.py") << script;
    const std::string out = path + ".read";
    // Error output goes into the same file as the results, so after a failure that file holds the
    // Python traceback, which becomes the reason.
    if (std::system(("/usr/bin/python3 read_back.py '" + path + "' >'" + out + "' 2>&1").c_str()) != 0) {
        std::ifstream in(out);
        why = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return false;
    }
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
        found.push_back(line);
    return true;
}

// "TEXT <text>" and "POLYLINE x y x y ..." a line.
bool readBackByAnotherLibrary(const std::string& path, std::vector<std::string>& found, std::string& why)
{
    return runAnotherLibrary(path,
                             "    if e.dxftype() == 'TEXT':\n"
                             // The library leaves the halves of a surrogate pair apart.
                             "        print('TEXT ' + e.dxf.text.encode('utf-16', 'surrogatepass').decode('utf-16'))\n"
                             "    elif e.dxftype() == 'POLYLINE':\n"
                             "        print('POLYLINE ' + ' '.join('%g %g' % (p.x, p.y) for p in e.points()))\n",
                             found, why);
}

// Characters code page 932 lacks go out as the escapes other programs
// read, and point chains as polylines through their shown points, beside
// a text the code page holds and a line; the file comes back whole both
// to another library and to the import.
TEST_F(DxfExport, OtherCharactersAndPointChainsReachOtherPrograms)
{
    doc.ClearFigures();
    const std::vector<std::string> texts = {"Ø25 H7", "∅8", "µm", "穴φ10", "R😀"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ZUKEI text = figure(FigureKind::Text, 10, 10.0 * static_cast<double>(i), 0, 0, 2.5, 0);
        text.str = texts[i];
        put(doc, text);
    }
    put(doc, figure(FigureKind::SplineFirst, 0, 0, 0, 0));
    put(doc, figure(FigureKind::SplinePoint, 10, 0, 10, 0));
    // The hidden point must drop out without splitting the chain: (10, 0) is then joined directly
    // to (10, 5).
    put(doc, figure(FigureKind::SplinePoint, 99, 99, 99, 99), 0);  // hidden
    put(doc, figure(FigureKind::SplinePoint, 10, 5, 10, 5));
    put(doc, figure(FigureKind::SplinePoint, 3.5, 7.25, 3.5, 7.25));
    put(doc, figure(FigureKind::Line, 0, 0, 1, 1));
    ASSERT_EQ(doc.ExportDxfFile("foreign.dxf"), 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"DXF export end"});
    const Lines body = entityLines(readLines("foreign.dxf"));
    EXPECT_EQ(std::count(body.begin(), body.end(), "?"), 0);
    // The escape takes exactly four hexadecimal digits. Ø is 00D8, and the "25" after it is
    // already the text again.
    EXPECT_NE(std::find(body.begin(), body.end(), "\\U+00D825 H7"), body.end());
    // A character above FFFF goes out as its two UTF-16 halves: 1F600 less 10000 is F600, which
    // splits into D83D and DE00.
    EXPECT_NE(std::find(body.begin(), body.end(), "R\\U+D83D\\U+DE00"), body.end());

    // The import reads the escapes (the diameter sign as the drawing's φ)
    // and the chain as its lines.
    CqelcadDoc back{settings};
    const int start = back.GetFigureCount();
    DxfReader reader(back.m_Figures.data(), back.m_DisplayFlags.data(), back.m_SelectFlags.data(),
                     back.m_MaskFlags.data(), start);
    reader.SetEntityFilter(0xFF);
    reader.ImportDxfFile("foreign.dxf");
    int end = 0;
    reader.GetConvertedCount(&end);
    // Five texts, three lines for the four shown points of the chain, and the single line.
    ASSERT_EQ(end - start, 9);
    const std::vector<std::string> comeBack = {"Ø25 H7", "φ8", "µm", "穴φ10", "R😀"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back.m_Figures[start + 1 + i].str, comeBack[static_cast<std::size_t>(i)]);
    const double chain[4][2] = {{0, 0}, {10, 0}, {10, 5}, {3.5, 7.25}};
    for (int i = 0; i < 3; ++i) {
        // The texts take start + 1 to start + 5, so the chain begins at start + 6. Each of its
        // lines starts where the one before it ends.
        const ZUKEI& z = back.m_Figures[start + 6 + i];
        EXPECT_EQ(z.type, FigureKind::Line);
        EXPECT_DOUBLE_EQ(z.sx, chain[i][0]);
        EXPECT_DOUBLE_EQ(z.sy, chain[i][1]);
        EXPECT_DOUBLE_EQ(z.ex, chain[i + 1][0]);
        EXPECT_DOUBLE_EQ(z.ey, chain[i + 1][1]);
    }

    std::vector<std::string> found;
    std::string why;
    // The checks of the export and the import have run by now, so a missing library skips only the
    // rest, while any other trouble fails the test with the library's own message.
    if (!readBackByAnotherLibrary("foreign.dxf", found, why)) {
        if (why.find("not installed") != std::string::npos)
            GTEST_SKIP() << "the read-back by another library: " << why;
        FAIL() << why;
    }
    // The single LINE is absent because the script prints only TEXT and POLYLINE. The sign ∅
    // arrives unchanged here; turning it into φ is done by the import, not by the export.
    EXPECT_EQ(found, (std::vector<std::string>{"TEXT Ø25 H7", "TEXT ∅8", "TEXT µm", "TEXT 穴φ10", "TEXT R😀",
                                               "POLYLINE 0 0 10 0 10 5 3.5 7.25"}));
}

// Texts stand with the corner of their attachment at their point: the
// export writes that alignment and point, so that the import and another
// library place each text where the drawing shows it, beside the text at
// the left of its base line, which needs neither.
TEST_F(DxfExport, AlignedTextsKeepTheirCornerAtTheirPoint)
{
    struct Case {
        int attachment;
        const char* placement;  // as another library reads it
    };
    // Attachments count row by row from the top left: 1 to 3 top, 4 to 6 middle, 7 to 9 bottom.
    // The bottom row is read back as LEFT, CENTER and RIGHT, without a vertical part in the name.
    const Case cases[] = {
        {.attachment = 7, .placement = "LEFT 10 5"},
        {.attachment = 1, .placement = "TOP_LEFT 10 5"},
        {.attachment = 2, .placement = "TOP_CENTER 10 5"},
        {.attachment = 3, .placement = "TOP_RIGHT 10 5"},
        {.attachment = 4, .placement = "MIDDLE_LEFT 10 5"},
        {.attachment = 5, .placement = "MIDDLE_CENTER 10 5"},
        {.attachment = 6, .placement = "MIDDLE_RIGHT 10 5"},
        {.attachment = 8, .placement = "CENTER 10 5"},
        {.attachment = 9, .placement = "RIGHT 10 5"},
    };
    doc.ClearFigures();
    for (const Case& c : cases) {
        ZUKEI text = figure(FigureKind::DxfText, 10, 5, 0, 0, 2.5, 0, 0, 0, c.attachment);
        text.str = "穴φ10";
        put(doc, text);
    }
    ASSERT_EQ(doc.ExportDxfFile("aligned.dxf"), 1);

    CqelcadDoc back{settings};
    const int start = back.GetFigureCount();
    DxfReader reader(back.m_Figures.data(), back.m_DisplayFlags.data(), back.m_SelectFlags.data(),
                     back.m_MaskFlags.data(), start);
    reader.SetEntityFilter(0xFF);
    reader.ImportDxfFile("aligned.dxf");
    int end = 0;
    reader.GetConvertedCount(&end);
    // One text for each case, in the order of the table, which lets the loop compare by position.
    ASSERT_EQ(end - start, static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].attachment);
        const ZUKEI& z = back.m_Figures[start + 1 + static_cast<int>(i)];
        EXPECT_EQ(z.ltype, cases[i].attachment);
        EXPECT_DOUBLE_EQ(z.sx, 10.0);
        EXPECT_DOUBLE_EQ(z.sy, 5.0);
    }

    std::vector<std::string> found;
    std::string why;
    // Prints the alignment and its point in the form of the placement strings above, so the lines
    // can be compared as they are.
    if (!runAnotherLibrary("aligned.dxf",
                           "    if e.dxftype() == 'TEXT':\n"
                           "        align, p, q = e.get_placement()\n"
                           "        print('%s %g %g' % (align.name, p.x, p.y))\n",
                           found, why)) {
        if (why.find("not installed") != std::string::npos)
            GTEST_SKIP() << "the read-back by another library: " << why;
        FAIL() << why;
    }
    std::vector<std::string> expected;
    for (const Case& c : cases)
        expected.push_back(c.placement);
    EXPECT_EQ(found, expected);
}

} // namespace
