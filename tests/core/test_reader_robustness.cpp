// Broken input for every file reader: each reader gets a small valid file
// and a bounded, seeded set of damaged copies (every cut, flipped bytes,
// huge numbers, negative counts, overlong lines, lone lead bytes). It
// must read or report its error, and a failed read leaves the figures or
// the settings as they were.
#include <gtest/gtest.h>

#include <QComboBox>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "toolfile/ToolTable.h"
#include "frame/AttributeBar.h"
#include "core/DxfReader.h"
#include "core/NcImport.h"
#include "core/NcSystemData.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/archive.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "test_drawingfile_bytes.h"
#include "test_dxf_text.h"
#include "test_shell_fixture.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"

namespace {

struct Variant {
    std::string name;
    std::string bytes;
};

// Every cut of valid, a few hundred seeded byte flips, lone CP932 lead
// bytes put in at seeded places, and the reader's own extra cases.
std::vector<Variant> damaged(const std::string& valid, std::uint32_t seed, std::vector<Variant> extra)
{
    std::vector<Variant> out;
    for (std::size_t n = 0; n < valid.size(); ++n)
        out.push_back({"cut " + std::to_string(n), valid.substr(0, n)});
    std::mt19937 rng(seed);
    for (int k = 0; k < 300; ++k) {
        std::string b = valid;
        const std::size_t at = rng() % b.size();
        b[at] = static_cast<char>(b[at] ^ static_cast<char>(1 + rng() % 255));
        out.push_back({"flip at " + std::to_string(at), b});
    }
    const char leads[] = {'\x81', '\x9F', '\xE0', '\xFC'};
    for (int k = 0; k < 24; ++k) {
        std::string b = valid;
        const std::size_t at = rng() % (b.size() + 1);
        b.insert(at, 1, leads[k % 4]);
        out.push_back({"lead byte at " + std::to_string(at), b});
    }
    out.push_back({"lead byte at the end", valid + '\x81'});
    for (Variant& v : extra)
        out.push_back(std::move(v));
    return out;
}

using filebytes::slurp;
using filebytes::spit;

bool finiteFigure(const ZUKEI& z)
{
    for (double v : {z.sx, z.sy, z.sz, z.ex, z.ey, z.ez, z.r, z.sa, z.ea})
        if (!std::isfinite(v))
            return false;
    return true;
}

bool sameFigure(const ZUKEI& a, const ZUKEI& b)
{
    return a.type == b.type && a.sx == b.sx && a.sy == b.sy && a.sz == b.sz && a.ex == b.ex &&
           a.ey == b.ey && a.ez == b.ez && a.r == b.r && a.sa == b.sa && a.ea == b.ea &&
           a.layer == b.layer && a.ltype == b.ltype && a.color == b.color && a.lwidth == b.lwidth &&
           a.flag1 == b.flag1 && a.flag2 == b.flag2 && a.flag3 == b.flag3 && a.str == b.str;
}

// The used part of a figure table and a margin behind it, to check that a
// failed read left it alone and to put it back after a read that worked.
struct TableShot {
    static constexpr int Margin = 64;
    int count = 0;
    std::vector<ZUKEI> figs;
    std::vector<int> disp, sel, mask;

    void take(const ZUKEI* f, const int* d, const int* s, const int* m, int n)
    {
        count = n;
        figs.assign(f, f + n + Margin);
        disp.assign(d, d + n + Margin);
        sel.assign(s, s + n + Margin);
        mask.assign(m, m + n + Margin);
    }
    // The first slot that differs, or -1.
    int differs(const ZUKEI* f, const int* d, const int* s, const int* m, int n) const
    {
        if (n != count)
            return 0;
        for (int i = 0; i < count + Margin; ++i)
            if (!sameFigure(f[i], figs[i]) || d[i] != disp[i] || s[i] != sel[i] || m[i] != mask[i])
                return i;
        return -1;
    }
    void restore(ZUKEI* f, int* d, int* s, int* m, int n) const
    {
        for (int i = 0; i <= n; ++i) {
            const bool kept = i < count + Margin;
            f[i] = kept ? figs[i] : ZUKEI{};
            d[i] = kept ? disp[i] : 0;
            s[i] = kept ? sel[i] : 0;
            m[i] = kept ? mask[i] : 0;
        }
    }
};

ZUKEI sample(int type, double base, const std::string& text = {})
{
    ZUKEI z{};
    z.type = type;
    z.sx = base;
    z.sy = -base;
    z.ex = base * 2;
    z.ey = base + 1;
    z.r = 5;
    z.sa = 10;
    z.ea = 200;
    z.layer = 7;
    z.color = 0x123456;
    z.str = text;
    return z;
}

void fillDoc(CqelcadDoc& doc)
{
    for (ZUKEI z : {sample(FigureKind::Line, 1), sample(FigureKind::Arc, 2),
                    sample(FigureKind::Text, 3, "寸法テキスト")})
        doc.AddFigure(&z, 1);
}

struct DocShot {
    TableShot table;
    std::array<std::string, 12> info;
    bool modified = false;

    explicit DocShot(CqelcadDoc& doc)
    {
        table.take(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                   doc.m_MaskFlags.data(), doc.m_FigureCount);
        info = doc.m_FileInfo;
        modified = doc.IsModified();
    }
    int differs(CqelcadDoc& doc) const
    {
        if (doc.m_FileInfo != info || doc.IsModified() != modified)
            return 0;
        return table.differs(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                             doc.m_MaskFlags.data(), doc.m_FigureCount);
    }
    void restore(CqelcadDoc& doc) const
    {
        table.restore(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                      doc.m_MaskFlags.data(), doc.m_FigureCount);
        doc.m_FigureCount = table.count;
        doc.m_LastFigure = table.count;
        doc.m_FileInfo = info;
        doc.SetModified(modified);
    }
};

TEST(ReaderRobustness, DrawingFileReadsOrLeavesTheDrawing)
{
    SystemData settings;
    CqelcadDoc source(settings);
    fillDoc(source);
    source.m_FileInfo[1] = "図面名";
    source.WriteDrawingFile("valid.qe2");
    const std::string valid = slurp("valid.qe2");
    ASSERT_GT(valid.size(), 8u);

    auto withCount = [&](std::int32_t form, std::uint32_t count) {
        std::string b = valid;
        filebytes::Bytes head;
        head.i32(form).u32(count);
        b.replace(0, 8, head.b);
        return b;
    };
    // An information string whose 32-bit length runs far past the file.
    std::string longString = valid.substr(0, 8) + std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7) + valid.substr(8);
    std::vector<Variant> extra = {
        {"count 0xFFFFFFFF", withCount(297, 0xFFFFFFFFu)},
        {"count 2^31", withCount(297, 0x80000000u)},
        {"form 221 count -5", withCount(221, static_cast<std::uint32_t>(-5))},
        {"form 221 count max", withCount(221, 0x7FFFFFFFu)},
        {"oldest form negative count", withCount(-7, 0)},
        {"oldest form huge count", withCount(0x7FFFFFF0, 0)},
        {"string length past the end", longString},
        {"overlong tail", valid + std::string(100000, 'x')},
    };

    CqelcadDoc doc(settings);
    fillDoc(doc);
    doc.m_FileInfo[2] = "前の情報";
    const DocShot before(doc);
    platform::RecordingResponder boxes;
    doc.ReadDrawingFile("valid.qe2", 1);
    ASSERT_EQ(doc.GetFigureCount(), before.table.count + source.GetFigureCount());
    EXPECT_TRUE(sameFigure(doc.m_Figures[doc.GetFigureCount()], source.m_Figures[source.GetFigureCount()]));
    before.restore(doc);
    for (const Variant& v : damaged(valid, 297, std::move(extra))) {
        spit("damaged.qe2", v.bytes);
        bool failed = false;
        try {
            doc.ReadDrawingFile("damaged.qe2", 1);
        } catch (const platform::FileError&) {
            failed = true;
        }
        if (failed) {
            ASSERT_EQ(before.differs(doc), -1) << v.name;
        } else {
            ASSERT_GE(doc.GetFigureCount(), before.table.count) << v.name;
            ASSERT_LE(doc.GetFigureCount(), doc.GetFigureCapacity() - 1) << v.name;
            for (int i = 1; i <= before.table.count; ++i)
                ASSERT_TRUE(sameFigure(doc.m_Figures[i], before.table.figs[i])) << v.name;
            for (int i = before.table.count + 1; i <= doc.GetFigureCount(); ++i)
                ASSERT_GE(doc.m_Figures[i].type, 1) << v.name;
            before.restore(doc);
        }
    }
}

// A figure table of the document's size.
struct DxfTable {
    std::vector<ZUKEI> figs = std::vector<ZUKEI>(FigureTable::Capacity);
    std::vector<int> disp = std::vector<int>(FigureTable::Capacity, 0);
    std::vector<int> sel = std::vector<int>(FigureTable::Capacity, 0);
    std::vector<int> mask = std::vector<int>(FigureTable::Capacity, 0);
    int count = 0;

    TableShot shot() const
    {
        TableShot s;
        s.take(figs.data(), disp.data(), sel.data(), mask.data(), count);
        return s;
    }
};

using dxftext::dxf;

TEST(ReaderRobustness, DxfImportReadsOrLeavesTheTable)
{
    const std::string head =
        "0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|0|ENDSEC|"
        "0|SECTION|2|TABLES|0|TABLE|2|LTYPE|70|1|0|LTYPE|2|HIDDEN|70|0|0|ENDTAB|"
        "0|TABLE|2|LAYER|70|1|0|LAYER|2|A|70|0|62|3|6|HIDDEN|0|ENDTAB|"
        "0|TABLE|2|STYLE|70|1|0|STYLE|2|TATE|70|68|0|ENDTAB|0|ENDSEC|"
        "0|SECTION|2|ENTITIES|";
    const std::string body =
        "0|LINE|8|A|10|0|20|0|11|5|21|5|"
        "0|ARC|8|A|10|1|20|1|40|2|50|0|51|90|"
        "0|CIRCLE|10|3|20|3|40|1|62|5|"
        "0|TEXT|10|0|20|0|40|2.5|1|文字|7|TATE|50|30|"
        "0|MTEXT|10|0|20|0|40|2|3|前半|1|後半|"
        "0|LWPOLYLINE|90|3|70|1|10|0|20|0|42|0.5|10|4|20|0|10|4|20|4|"
        "0|POLYLINE|66|1|70|0|0|VERTEX|10|0|20|0|0|VERTEX|10|2|20|1|0|SEQEND|"
        "0|SPLINE|73|3|10|0|20|0|10|1|20|2|10|3|20|0|"
        "0|POLYLINE|66|1|70|64|71|3|72|1|0|VERTEX|70|192|10|0|20|0|30|1|0|VERTEX|70|192|10|1|20|0|"
        "0|VERTEX|70|192|10|0|20|1|0|VERTEX|70|128|71|1|72|2|73|-3|0|SEQEND|"
        "0|POLYLINE|66|1|70|16|71|2|72|2|0|VERTEX|70|64|10|0|20|0|0|VERTEX|70|64|10|1|20|0|"
        "0|VERTEX|70|64|10|0|20|1|0|VERTEX|70|64|10|1|20|1|0|SEQEND|";
    const std::string tail = "0|ENDSEC|0|EOF";
    const std::string valid = platform::cp932::encode(dxf(head + body + tail));
    auto with = [&](const std::string& entity) {
        return platform::cp932::encode(dxf(head + entity + tail));
    };
    std::vector<Variant> extra = {
        {"huge coordinates", with("0|LINE|10|1e400|20|-1e400|11|1e308|21|99999999999999999999999|")},
        {"nan coordinates", with("0|CIRCLE|10|nan|20|inf|40|-inf|")},
        {"huge arc angles", with("0|ARC|10|0|20|0|40|1|50|1e300|51|-1e300|")},
        {"negative table count",
         platform::cp932::encode(dxf("0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|-5|0|LAYER|2|A|0|ENDTAB|"
                                         "0|ENDSEC|0|SECTION|2|ENTITIES|" + body + tail))},
        {"huge table count",
         platform::cp932::encode(dxf("0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|2147483647|0|LAYER|2|A|"
                                         "0|ENDTAB|0|ENDSEC|0|SECTION|2|ENTITIES|" + body + tail))},
        {"negative vertex count", with("0|LWPOLYLINE|90|-1|10|0|20|0|10|1|20|1|")},
        {"huge vertex count", with("0|LWPOLYLINE|90|2147483647|10|0|20|0|")},
        {"group code out of range", with("99999999|x|-5|y|400|z|401|w|0|LINE|10|0|20|0|11|1|21|1|")},
        {"overlong value", with("0|TEXT|10|0|20|0|40|1|1|" + std::string(100000, 'W') + "|")},
        {"overlong code", with(std::string(100000, '7') + "|1|")},
        {"many points", with("0|SPLINE|" + [] {
             std::string p;
             for (int i = 0; i < 1000; ++i)
                 p += "10|" + std::to_string(i) + "|20|1|";
             return p;
         }())},
        {"lone lead byte in names", with("0|TEXT|8|\x81|7|\x9F|10|0|20|0|40|1|1|\xE0|")},
        {"huge mesh counts", with("0|POLYLINE|70|17|71|2147483647|72|2147483647|0|VERTEX|10|0|20|0|"
                                  "0|VERTEX|10|1|20|1|0|SEQEND|")},
        {"negative mesh counts", with("0|POLYLINE|70|49|71|-2147483648|72|-5|0|VERTEX|10|0|20|0|"
                                      "0|VERTEX|10|1|20|1|0|VERTEX|10|2|20|0|0|SEQEND|")},
        {"faces naming no vertex", with("0|POLYLINE|70|64|0|VERTEX|70|192|10|0|20|0|0|VERTEX|70|192|10|1|20|1|"
                                        "0|VERTEX|70|128|71|-2147483648|72|2147483647|73|0|74|2|"
                                        "0|VERTEX|70|128|71|1|72|1|73|1|0|VERTEX|70|128|0|SEQEND|")},
        {"many faces", with("0|POLYLINE|70|64|0|VERTEX|70|192|10|0|20|0|0|VERTEX|70|192|10|1|20|1|"
                            "0|VERTEX|70|192|10|2|20|0|" + [] {
             std::string f;
             for (int i = 0; i < 20000; ++i)
                 f += "0|VERTEX|70|128|71|1|72|2|73|3|";
             return f;
         }() + "0|SEQEND|")},
        {"an embedded object without its entity's end", with("0|MTEXT|10|0|20|0|40|1|1|A|101|Embedded Object|"
                                                             "10|5|20|5|11|1|0|LINE|10|0|20|0|11|1|21|1|")},
    };

    DxfTable t;
    for (ZUKEI z : {sample(FigureKind::Line, 1), sample(FigureKind::Circle, 2)}) {
        t.figs[++t.count] = z;
        t.disp[t.count] = 1;
    }
    const TableShot before = t.shot();
    platform::RecordingResponder boxes;
    auto import = [&](const std::string& bytes, int& count) {
        spit("damaged.dxf", bytes);
        DxfReader reader(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.count);
        reader.SetEntityFilter(0xFF);
        reader.ImportDxfFile("damaged.dxf");
        reader.GetConvertedCount(&count);
    };
    int read = 0;
    import(valid, read);
    ASSERT_GE(read, before.count + 10);  // every entity gave at least one figure
    before.restore(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), read);
    for (const Variant& v : damaged(valid, 15, std::move(extra))) {
        bool failed = false;
        int count = t.count;
        try {
            import(v.bytes, count);
        } catch (const platform::FileError&) {
            failed = true;
        }
        if (failed) {
            ASSERT_EQ(before.differs(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), count), -1)
                << v.name;
        } else {
            ASSERT_GE(count, before.count) << v.name;
            ASSERT_LT(count, FigureTable::Capacity) << v.name;
            for (int i = 1; i <= before.count; ++i)
                ASSERT_TRUE(sameFigure(t.figs[i], before.figs[i])) << v.name;
            for (int i = before.count + 1; i <= count; ++i)
                ASSERT_TRUE(finiteFigure(t.figs[i])) << v.name << " " << i;
            before.restore(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), count);
        }
    }
}

TEST(ReaderRobustness, NcImportReadsEveryBlockAndKeepsTheAttributes)
{
    const std::string valid =
        "%\r\nO0001\r\n(ＣＯＭＭＥＮＴ)\r\nN10 G90 G00 X0. Y0. Z5.\r\nN20 G01 X10. Y0. F100\r\n"
        "N30 G02 X20. Y0. R5.\r\nN40 G03 X10. Y0. I-5. J0.\r\nN50 G91 G01 X-10. Y5.\r\n"
        "N60 G90 G02 X0 Y0 I0 J-5\r\nN70 M98 P100 L2\r\nN80 G00 Z50.\r\nM30\r\n"
        "O100\r\nG91 G01 X5.\r\nG90 M99\r\n%\r\n";
    const std::string program = "N10 G90 G00 X0. Y0.\r\nN20 G01 X1. Y1.\r\n";
    std::vector<Variant> extra = {
        {"huge words", program + "N30 G01 X1e999 Y-1e999\r\nN40 X99999999999999999999 Y1.\r\n"},
        {"huge height", program + "N30 G01 X5. Y5. Z1e999\r\nN40 X6. Y6.\r\nN50 Z-1e999 X7.\r\n"},
        {"huge motion code", program + "N30 G99999999999 X5. Y5.\r\nN40 G-3 X6. Y6.\r\n"},
        {"huge and zero radius", program + "N30 G02 X5. Y5. R0\r\nN40 G03 X9. Y9. R1e308\r\nN50 G02 X0 Y0 R-1e-308\r\n"},
        {"huge centre", program + "N30 G02 X5. Y5. I1e308 J-1e308\r\nN40 G03 X5. Y5. I1e-320 J0\r\n"},
        {"overlong line", program + std::string(200000, 'X') + "\r\n" + std::string(200000, '9') + "\r\n"},
        {"letters without numbers", program + "N G X Y Z I J R\r\nXYZ\r\n"},
        {"infinities and NaNs", program + "N30 G01 XINF Y1.\r\nN40 X5. Ynan\r\nN50 G02 X0 Y0 R-Infinity\r\n"},
        {"arcs a control refuses", program + "N30 G02 X50. Y0. R0.1\r\nN40 G03 X0 Y0\r\nN50 G02 X1. Y1. R0\r\n"},
        {"huge calls", program + "M98 P1e999 L1e999\r\nM98 P-1 L-1e999\r\nM98 L3\r\nM98 P99999999999999999999\r\n"},
        {"a program named twice", program + "M98 P7 L2\r\nM30\r\nO7\r\nG91 X1.\r\nM99\r\nO7\r\nX2.\r\nM99\r\n"},
        {"a program calling itself twice", program + "M98 P8\r\nM30\r\nO8\r\nG91 X1.\r\nM98 P8\r\nM98 P8\r\nM99\r\n"},
        {"returns and calls without programs", program + "M99\r\nM98\r\nO\r\nO1 M98 P1\r\n"},
    };

    SystemData settings;
    settings.NcImportOptions.tn = 1000;
    settings.NcImportOptions.plane = 1;
    CqelcadDoc doc(settings);
    fillDoc(doc);
    ncimport::state().firstImportDone = true;
    auto& ca = settings.CurrentAttributes;
    ca.ZHeight = 0.0;
    ca.grLstyle = 3;
    ca.grLlayer = 44;
    ca.grLwidth = 2;
    ca.grLcolr = 0x00ABCDEF;
    const DocShot before(doc);
    platform::RecordingResponder boxes;
    spit("valid.nc", valid);
    ASSERT_EQ(doc.ImportNcFile("valid.nc"), 1);
    ASSERT_GE(doc.GetFigureCount(), before.table.count + 5);
    before.restore(doc);
    for (const Variant& v : damaged(valid, 10, std::move(extra))) {
        spit("damaged.nc", v.bytes);
        // A number no drawing can hold refuses the file by its line.
        try {
            ASSERT_EQ(doc.ImportNcFile("damaged.nc"), 1) << v.name;
        } catch (const platform::FileError& e) {
            ASSERT_EQ(e.kind(), platform::FileError::Kind::Format) << v.name;
            ASSERT_NE(e.note().find(" 行目に読めない数値があります（"), std::string::npos) << v.name;
        }
        ASSERT_EQ(ca.grLstyle, 3) << v.name;
        ASSERT_EQ(ca.grLlayer, 44) << v.name;
        ASSERT_EQ(ca.grLwidth, 2) << v.name;
        ASSERT_EQ(ca.grLcolr, 0x00ABCDEFu) << v.name;
        ASSERT_TRUE(std::isfinite(ca.ZHeight) && std::isfinite(ca.SecondHeight)) << v.name;
        ASSERT_GE(doc.GetFigureCount(), before.table.count) << v.name;
        for (int i = 1; i <= before.table.count; ++i)
            ASSERT_TRUE(sameFigure(doc.m_Figures[i], before.table.figs[i])) << v.name;
        for (int i = before.table.count + 1; i <= doc.GetFigureCount(); ++i)
            ASSERT_TRUE(finiteFigure(doc.m_Figures[i])) << v.name << " " << i;
        before.restore(doc);
    }
}

// The settings as the NC system data file carries them.
std::string ncSettingsBytes(const SystemData& sd, const std::string& path)
{
    platform::Archive ar(path, platform::Archive::Mode::Replace);
    NcSystemDataFile::FromSettings(sd, qelCADCommandFlg).Write(ar);
    ar.close();
    return slurp(path) + sd.FilePaths.m_ProgramFolder;
}

TEST(ReaderRobustness, NcSystemDataReadsOrLeavesTheSettings)
{
    SystemData source;
    source.NcSystemData.NcFileName = "加工.nc";
    source.NcWords.aCode24 = "G54";
    ncSettingsBytes(source, "valid.qec");
    const std::string valid = slurp("valid.qec");

    std::vector<Variant> extra = {
        {"string length past the end", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7) + valid},
        {"16-bit length past the end", std::string("\xFF\xFD\xFF", 3) + valid.substr(0, 100)},
        {"overlong tail", valid + std::string(100000, '\xFF')},
    };

    SystemData settings;
    settings.NcWords.aCode25 = "前の値";
    settings.FilePaths.m_ProgramFolder = "/program/";
    const SystemData pristine = settings;
    qelCADCommandFlg = mode::WireCutNc;
    CqelcadDoc doc(settings);
    const std::string before = ncSettingsBytes(settings, "before.qec");
    platform::RecordingResponder boxes;
    spit(NcSystemDataFile::FileName, valid);
    doc.OnNcSystemImport();
    ASSERT_EQ(settings.NcSystemData.NcFileName, "加工.nc");
    settings = pristine;
    qelCADCommandFlg = mode::WireCutNc;
    for (const Variant& v : damaged(valid, 221, std::move(extra))) {
        spit(NcSystemDataFile::FileName, v.bytes);
        bool failed = false;
        try {
            doc.OnNcSystemImport();
        } catch (const platform::FileError&) {
            failed = true;
        }
        if (failed) {
            ASSERT_EQ(ncSettingsBytes(settings, "after.qec"), before) << v.name;
            ASSERT_EQ(qelCADCommandFlg, mode::WireCutNc) << v.name;
        } else {
            ASSERT_EQ(settings.FilePaths.m_ProgramFolder, "/program/") << v.name;
            settings = pristine;
            qelCADCommandFlg = mode::WireCutNc;
        }
    }
    qelCADCommandFlg = mode::None;
}

TEST(ReaderRobustness, ToolFileReadsEveryLine)
{
    const std::string line1 =
        "TN1      ST1      DA3.00     TL181.00  SL5.10    GL0.00    SE800     FE80      QQ0.00    "
        "GD81      LV1      PM8     USRT0";
    const std::string valid = "* 工具ファイル\r\n" + line1 + "\r\n" +
                              "TN299    ST2      DA12.5    TL200     SL50      GL2       SE900     "
                              "FE90      QQ2       GD73      LV104    PM9     USRT5\r\n";
    std::vector<Variant> extra = {
        {"tool numbers out of range", "TN-5 ST1 DA1\r\nTN300 ST1 DA1\r\nTN99999999999 ST1\r\nTN0\r\n"},
        {"huge values", "TN5      ST99999999999DA1e999   TL-1e999  SE-99999999FE1e308\r\n"},
        {"keys without values", "TN\r\nTNST\r\nT\r\nTN7 PM\r\nTN8 USRT\r\n"},
        {"overlong line", "TN9 " + std::string(200000, '9') + "\r\n" + std::string(200000, 'T') + "\r\n"},
        {"lead bytes in the window", "TN1\x81\x81\x81\x81 DA\x9F\x9F\r\n"},
    };

    platform::RecordingResponder boxes;
    spit("valid.tl", valid);
    ToolTableArray read{};
    ReadToolFile("valid.tl", read);
    ASSERT_EQ(read[1].DA, 3.0);
    ASSERT_EQ(read[299].USRT, 5);
    for (const Variant& v : damaged(valid, 285, std::move(extra))) {
        spit("damaged.tl", v.bytes);
        ToolTableArray table{};
        boxes.clear();
        ReadToolFile("damaged.tl", table);
        ASSERT_FALSE(boxes.shown().empty()) << v.name;
        ASSERT_EQ(boxes.shown().back().text.rfind("工具データ読込み成功", 0), 0u) << v.name;
        ASSERT_EQ(table[0].ST, 0) << v.name;  // record 0 is never a tool
        ASSERT_EQ(table[0].DA, 0.0) << v.name;
    }
}

class PresetRobustness : public ShellTest {};

TEST_F(PresetRobustness, PresetFileReadsEveryLine)
{
    const std::string valid = platform::cp932::encode(
        "* 注釈\r\n赤い破線 COLR          255 STYL    1\r\n全部 COLR 16711680 STYL 2 LAYR 17 WDTH 2\r\n"
        "部品 LAYR 4\r\n");
    std::vector<Variant> extra = {
        {"huge values", "xx COLR 99999999999999 STYL -99999 LAYR 2147483648 WDTH -1\r\n"},
        {"keys at the end", "abcdefgh COLR\r\nabcdefgh STYL\r\nabcdefgh LAYR\r\nabcdefgh WDTH\r\n"},
        {"overlong line", std::string(200000, 'L') + " LAYR 5\r\n" + std::string(100000, '\x82') + "\r\n"},
        {"lead bytes at the cut", std::string(239, 'a') + "\x81" + " LAYR 6\r\n"},
    };

    auto frame = makeFrame();
    CLineAttriBar* bar = frame->AttributeBar();
    QComboBox* presets = bar->Box(CLineAttriBar::PresetBox);
    platform::RecordingResponder boxes;
    spit(work() + "PartAtt.ini", valid);
    bar->OnPresetSetFocus();
    ASSERT_EQ(presets->count(), 3);
    for (const Variant& v : damaged(valid, 240, std::move(extra))) {
        spit(work() + "PartAtt.ini", v.bytes);
        boxes.clear();
        bar->OnPresetSetFocus();
        ASSERT_TRUE(boxes.shown().empty()) << v.name;
        for (int i = 0; i < presets->count(); ++i) {
            ASSERT_LE(platform::cp932::byteLength(presets->itemText(i).toStdString()), 240u) << v.name;
            bar->OnPresetSelChange(i);
        }
    }
}

} // namespace
