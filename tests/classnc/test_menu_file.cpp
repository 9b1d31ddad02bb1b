// The class menu files: each writer's bytes (banner, entries, closing
// comments) against the expected text, the entries of the tool-table
// menus, and the reading rules applied to the written files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "classnc/ToolTypeNames.h"
#include "toolfile/ClassMenuGrammar.h"
#include "classnc_fixture.h"
#include "nc_keep.h"
#include "core/SystemData.h"
#include "platform/cp932.h"
#include "platform/numbers.h"

namespace {

// Reads in binary mode, so the text arrives unaltered and dosBytes() makes the only conversion. A
// file that cannot be opened yields an empty string, and the comparison in the calling test then
// shows the difference.
std::string expected(const std::string& name)
{
    std::ifstream in(std::string(QEL_TEST_DATA) + "/menus/" + name + ".txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class MenuFiles : public ClassNcFiles {
protected:
    // The file's bytes after its eight banner lines; the banner's title
    // line is checked on the way.
    std::string body(const std::string& name, const std::string& title)
    {
        const std::string bytes = slurp(path(name));
        std::size_t at = 0;
        // Moves "at" past one CR LF per round, so that after eight rounds it stands on the first
        // byte of the body.
        for (int line = 0; line < 8; ++line) {
            const std::size_t end = bytes.find("\r\n", at);
            // A file with fewer than eight lines returns a marker text, which makes the caller's
            // comparison fail with a readable reason.
            if (end == std::string::npos)
                return "(no banner)";
            // The fourth line holds the title. It is decoded first because the file is in code
            // page 932 while the titles in this source are not.
            if (line == 3) {
                EXPECT_NE(platform::cp932::decode(bytes.substr(at, end - at)).find(title), std::string::npos)
                    << name;
            }
            at = end + 2;
        }
        EXPECT_EQ(bytes.substr(0, 2), "**") << name;
        return bytes.substr(at);
    }
};

// One row for each writer that needs no tool table. "file" names both the file written and the
// text file with the expected lines.
struct FixedMenu {
    const char* file;
    const char* title;
    // A pointer to a member function, so one test body can call every writer through its row.
    void (ToolTypeNames::*write)(const std::string&);
};

class FixedMenuFile : public MenuFiles, public ::testing::WithParamInterface<FixedMenu> {};

TEST_P(FixedMenuFile, WritesItsLinesByteForByte)
{
    const FixedMenu& m = GetParam();
    ToolTypeNames names;
    (names.*m.write)(path(m.file));
    // The expected text is stored with plain line ends and converted here, so the comparison
    // covers encoding and line ends as well as the words.
    EXPECT_EQ(body(m.file, m.title), dosBytes(expected(m.file)));
    nckeep::keepText(path(m.file));
}

INSTANTIATE_TEST_SUITE_P(
    Menus, FixedMenuFile,
    ::testing::Values(FixedMenu{"partBolt.ini", "BOLT  TOOL DATA FORMAT", &ToolTypeNames::ExportBoltMenuFile},
                      FixedMenu{"partZagri.ini", "Circle  inside DATA FORMAT", &ToolTypeNames::ExportZagriMenuFile},
                      FixedMenu{"partSpst.ini", "SPST  inside DATA FORMAT", &ToolTypeNames::ExportSpstMenuFile},
                      FixedMenu{"partHillGP.ini", "Half　Rect　　匚 DATA FORMAT", &ToolTypeNames::ExportHillGPMenuFile},
                      FixedMenu{"partPoket.ini", "Poket　　□ DATA FORMAT", &ToolTypeNames::ExportPocketMenuFile},
                      FixedMenu{"partUMill.ini", "HalfArc　⊂ DATA FORMAT", &ToolTypeNames::ExportUMillMenuFile},
                      FixedMenu{"partVMill.ini", "Locate　V DATA FORMAT", &ToolTypeNames::ExportVMillMenuFile},
                      FixedMenu{"partKey.ini", "⊂⊃ Shift DATA FORMAT", &ToolTypeNames::ExportKeyMenuFile},
                      FixedMenu{"partPiasArc.ini", "Pias Arc ⊂⊃ DATA FORMAT", &ToolTypeNames::ExportPiasArcMenuFile},
                      FixedMenu{"partMetal.ini", "METAL        DATA FORMAT", &ToolTypeNames::ExportMetalFile},
                      FixedMenu{"partMenu.ini", "Parts Menu List", &ToolTypeNames::ExportClassMenuFile},
                      FixedMenu{"partClas.ini", "ClassNo Name  List", &ToolTypeNames::ExportClassNameFile}),
    [](const auto& info) {
        // Cuts the name at the dot, "partBolt.ini" to "partBolt", because GoogleTest allows only
        // letters, digits and underscores in a parameter name.
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

// A table with two drills of one diameter (numbers 7 and 3, so the order
// is by number), a record 0 of every kind, and one tool of each other kind.
ToolTableArray sampleTable()
{
    // Starts from zeroed records, so every tool number not set below has the kind 0. Record 0 is a
    // drill of diameter 99, which appears in no expected entry: a writer that began at index 0
    // would be caught.
    ToolTableArray t{};
    // The tool number is the array index, so the order of these calls has no effect on the table;
    // tool 7 is set before tool 3 on purpose.
    auto set = [&t](int tn, int st, double da, double sl, int lv) {
        t[static_cast<std::size_t>(tn)].ST = st;
        t[static_cast<std::size_t>(tn)].DA = da;
        t[static_cast<std::size_t>(tn)].SL = sl;
        t[static_cast<std::size_t>(tn)].LV = lv;
    };
    set(0, 2, 99.0, 1.0, 1);
    set(7, 2, 8.6, 100.0, 1);
    set(3, 2, 8.6, 55.5, 1);
    set(20, 2, 12.0, 1250.0, 1);
    set(40, 1, 3.0, 5.1, 1);
    set(50, 5, 6.0, 18.0, 1);
    set(60, 23, 12.0, 5.0, 1);
    set(70, 56, 10.0, 50.0, 521);
    set(71, 51, 6.0, 20.0, 3);
    return t;
}

// One row for each writer that picks its tools from the table. Entries and fixed lines are kept
// apart because only the entries depend on sampleTable().
struct KindMenu {
    const char* file;
    const char* title;
    void (ToolTypeNames::*write)(const std::string&, const ToolTableArray&);
    const char* entries;  // the tool entries of sampleTable()
    const char* fixed;    // expected-text file of the fixed lines, or ""
};

class KindMenuFile : public MenuFiles, public ::testing::WithParamInterface<KindMenu> {};

TEST_P(KindMenuFile, ListsItsKindInToolNumberOrderThenFixedLinesAndClosing)
{
    const KindMenu& m = GetParam();
    ToolTypeNames names;
    (names.*m.write)(path(m.file), sampleTable());
    // The text is put together in file order: the tools found, then the fixed lines if the kind
    // has some, then the closing comments.
    std::string text = m.entries;
    const std::string file = m.file;
    if (*m.fixed)
        text += expected(m.fixed);
    // Three endings exist. The end mill menu has its own closing text, the tap menu goes straight
    // on to the common block, and the others put two bare comment lines before it.
    if (file == "partMill.ini")
        text += expected("mill.closing");
    else
        text += (file == "partTapp.ini" ? "" : "*\n*\n") + expected("blockE");
    EXPECT_EQ(body(m.file, m.title), dosBytes(text));
    nckeep::keepText(path(m.file));
}

// Diameters fill ten columns, as in "8.60" with six blanks, and the drill of length 55.50 comes
// first because it is tool 3. The end mill menu gathers the kinds 56 and 51 and pads the level to
// two characters, so 3 becomes " 3" while 521 keeps its three. Rows without entries prove that
// tools of other kinds are not listed.
INSTANTIATE_TEST_SUITE_P(
    Menus, KindMenuFile,
    ::testing::Values(
        KindMenu{"partDrill.ini", "Drill TOOL DATA FORMAT", &ToolTypeNames::ExportDrillMenuFile,
                 "8.60      DZZ55.50\n8.60      DZZ100.00\n12.00     DZZ1250.00\n", "partDrill.ini.fixed"},
        KindMenu{"partCentr.ini", "CentDrill TOOL DATA FORMAT", &ToolTypeNames::ExportCentrMenuFile,
                 "3.00      DZZ5.10\n", ""},
        KindMenu{"partTapp.ini", "TAPP TOOL DATA FORMAT", &ToolTypeNames::ExportTapMenuFile,
                 "6.00      DZZ18.00\n", "partTapp.ini.fixed"},
        KindMenu{"partReamr.ini", "REAMR TOOL DATA FORMAT", &ToolTypeNames::ExportReamerMenuFile, "",
                 "partReamr.ini.fixed"},
        KindMenu{"partEdge.ini", "Edge TOOL DATA FORMAT", &ToolTypeNames::ExportEdgeMenuFile, "12.0000\n", ""},
        KindMenu{"partMill.ini", "END MiLL TOOL DATA FORMAT", &ToolTypeNames::ExportMillMenuFile,
                 "10.00     SL50.00   ST56  LV521\n6.00      SL20.00   ST51  LV 3\n", ""},
        KindMenu{"partSDrill.ini", "Super DRILL TOOL DATA FORMAT", &ToolTypeNames::ExportSDrillMenuFile, "", ""},
        KindMenu{"partBoring.ini", "Boring TOOL DATA FORMAT", &ToolTypeNames::ExportBoringMenuFile, "", ""},
        KindMenu{"partVrtcl.ini", "VERTICAL TOOL DATA FORMAT", &ToolTypeNames::ExportVerticalMenuFile, "", ""},
        KindMenu{"part2Mill.ini", "2Mill TOOL DATA FORMAT", &ToolTypeNames::Export2MillMenuFile, "", ""}),
    [](const auto& info) {
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

TEST_F(MenuFiles, WrittenFilesReadBackByTheMenuGrammar)
{
    ToolTypeNames names;
    // An empty table leaves only the fixed lines of the tap menu, so the five entries counted
    // below do not depend on any tool.
    names.ExportTapMenuFile(path("partTapp.ini"), ToolTableArray{});
    names.ExportClassMenuFile(path("partMenu.ini"));
    names.ExportMetalFile(path("partMetal.ini"));

    // Comments (the banner, switched-off entries) are skipped.
    const auto taps = ReadMenuEntries(path("partTapp.ini"));
    // An assertion, since entries up to index 4 are used next. The same guard stands before the
    // other two lists.
    ASSERT_EQ(taps.size(), 5u);
    EXPECT_EQ(MenuLeadingValue(taps[0]), 0.0);  // "M6": a letter first
    EXPECT_EQ(MenuKeywordValue(taps[0], "DZZ", 6), 18.0);
    EXPECT_EQ(MenuKeywordValue(taps[0], "UDD", 6), 5.1);  // blanks before the value
    EXPECT_EQ(MenuKeywordValue(taps[4], "P", 6), 2.0);
    EXPECT_EQ(MenuKeywordValue(taps[4], "UDIZ", 6), 10.0);

    const auto classes = ReadMenuEntries(path("partMenu.ini"));
    ASSERT_EQ(classes.size(), 15u);
    // The width counts bytes of code page 932: seven characters of two bytes and five blanks make
    // 19. In UTF-8 the same text would be longer.
    EXPECT_EQ(MenuEntryHead(classes[0], 19), "センタードリル     ");
    EXPECT_EQ(MenuKeywordInt(classes[0], "MN", 7), 1011);
    EXPECT_EQ(MenuKeywordInt(classes[9], "ST", 7), -1);   // the bolt
    EXPECT_EQ(MenuKeywordInt(classes[14], "MN", 7), 2059);
    // The position is a byte offset as well, counted from 0, so the keyword begins right behind
    // the 24 bytes of the name.
    EXPECT_EQ(FindMenuKeyword(classes[10], "MN"), 24u);   // names fill 24 bytes

    const auto metals = ReadMenuEntries(path("partMetal.ini"));
    ASSERT_EQ(metals.size(), 4u);
    EXPECT_EQ(MenuKeywordInt(metals[0], "RPMS", 6), 80);
    EXPECT_EQ(MenuKeywordInt(metals[3], "FEED", 6), 100);
}

} // namespace
