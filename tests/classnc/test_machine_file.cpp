// The ".mc" machine file: the built-in template exported byte for byte and
// read back, and the reader's placement rules and damaged files.
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

#include "classnc/MachineTemplate.h"
#include "classnc_fixture.h"
#include "nc_keep.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "test_text_lines.h"

namespace {

using MachineFile = ClassNcFiles;

// Lines of the exported built-in file after the eight banner lines.
std::vector<std::string> exportedBody()
{
    // The caller compares this list as a whole, so the order counts as much as the text. The 31
    // variables take the indexes 1 to 31 when the file is read back, with "<HLVL>" at 28 and
    // "<DNO>" at 31.
    std::vector<std::string> lines = {"[INIT:]"};
    const char* vars[] = {"<XPOS>=0.000000",  "<YPOS>=0.000000",  "<ZPOS>=0.000000",   "<WPOS>=185.000000",
                          "<MPOS>=185.000000", "<TNO>=11.000000",  "<FEED>=40.000000",  "<RPM>=800.000000",
                          "<KOTEI>=73.000000", "<RREF>=5.000000",  "<QQQ>=4.500000",    "<GCODE>=1.000000",
                          "<RUDS>=10.000000",  "<IPOS>=10.000000", "<JPOS>=10.000000",  "<WORLD>=54.000000",
                          "<TOFH>=43.000000",  "<ABS>=90.000000",  "<INC>=91.000000",   "<DIA>=20.000000",
                          "<NXTN>=20.000000",  "<FD3>=500.000000", "<FD2>=400.000000",  "<FD1>=200.000000",
                          "<ZSEQ>=1001.000000", "<MSEQ>=2001.000000", "<NSEQ>=0.000000", "<HLVL>=0.000000",
                          "<TLVL>=19.000000",  "<POMP>=8.000000",  "<DNO>=11.000000"};
    lines.insert(lines.end(), std::begin(vars), std::end(vars));
    lines.insert(lines.end(), {"*", "*", "[FORMAT:]"});
    // The format lines come from a fresh template instead of being spelled out, so this part
    // proves that the export writes what Line() returns, not what the lines say.
    MachineTemplate t;
    for (int i = 1; i <= 60; ++i)
        lines.push_back(t.Line(i));
    for (int i = 101; i <= 108; ++i)
        lines.push_back(t.Line(i));
    lines.insert(lines.end(), {"*", "*", "*", "*本ファイルはマシンファイルよりエクスポートされたファイルです",
                               "*ユーザーはこのファイルを編集して独自の仕様を作成することが許されています", "*",
                               "*修正は十分に注意を払い、編集後の結果は必ず確認してください", "*",
                               "*データ行の削除、行の追加挿入をしてはいけません",
                               "*データの修正削除は基本的には禁止します"});
    return lines;
}

// Closes the file before returning, so a test can hand the path to the reader at once.
void writeLines(const std::string& file, const std::vector<std::string>& lines)
{
    platform::TextFile f(file, platform::TextFile::Mode::Write);
    for (const std::string& l : lines)
        f.writeLine(l);
    f.close();
}

TEST_F(MachineFile, BuiltInTemplateExportsAndReadsBack)
{
    MachineTemplate t;
    t.ExportMachineFile(path("default.mc"));
    const std::vector<std::string> lines = readTextLines(path("default.mc"));
    ASSERT_EQ(lines.size(), 8 + exportedBody().size());
    EXPECT_EQ(lines[3], "*****          MACHINE  TEMPLATE                       *****");
    nckeep::keepText(path("default.mc"));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()), exportedBody());
    // On disk: code page 932 with CR LF.
    const std::string bytes = slurp(path("default.mc"));
    // The comparison by lines cannot show line ends, so the raw bytes are searched. The leading
    // line break in the pattern pins "[INIT:]" to the start of a line.
    EXPECT_NE(bytes.find(dosBytes("\n[INIT:]\n<XPOS>=0.000000\n")), std::string::npos);
    EXPECT_NE(bytes.find(dosBytes("\n*（この行は注釈行です）\n")), std::string::npos);

    platform::RecordingResponder boxes;
    MachineTemplate r;
    r.ReadMachineFile(path("default.mc"));
    // Comparing the whole list also proves that a good file brings up this one message and no
    // other.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"テンプレートファイルを読み込む  " + path("default.mc")});
    const MachineTemplate builtIn;
    // Only 1 to 27 keep the same index on both sides. From 28 on the file order and the built-in
    // order part.
    for (int i = 1; i <= 27; ++i) {
        EXPECT_EQ(r.Token(i), builtIn.Token(i)) << i;
        EXPECT_EQ(r.Value(i), builtIn.Value(i)) << i;
    }
    // The four run values land behind the others, where the built-in
    // entries of the same tokens win; then two comments and the header.
    EXPECT_EQ(r.Token(28), "<HLVL>");
    EXPECT_EQ(r.Token(31), "<DNO>");
    // Indexes 32 and 33 are the two "*" lines and 34 is "[FORMAT:]". Each uses up an index and
    // leaves an empty token with the value 0.
    for (int i = 32; i <= 34; ++i) {
        EXPECT_EQ(r.Token(i), "") << i;
        EXPECT_EQ(r.Value(i), 0.0) << i;
    }
    // The built-in "<HLVL>" entry is still at its own index after the read, so the token now
    // occurs twice in the table, at 28 and 153.
    EXPECT_EQ(r.Token(153), "<HLVL>");
    // The clearances change although the entries up to 27 equal the built-in ones, so reading sets
    // them separately. 185 is what the file gives "<WPOS>" and "<MPOS>", 5 what it gives "<RREF>";
    // an unread template answers 100 and 4.
    EXPECT_EQ(r.GetSafeClearance(), 185.0);
    EXPECT_EQ(r.GetApproachClearance(), 5.0);
    EXPECT_EQ(builtIn.GetSafeClearance(), 100.0);
    EXPECT_EQ(builtIn.GetApproachClearance(), 4.0);
    for (int i = 1; i <= 108; ++i) {
        if (i != 61) {
            EXPECT_EQ(r.Line(i), builtIn.Line(i)) << i;
        }
    }
    EXPECT_EQ(r.Line(61), "[XYPOS:]");  // the run from "[FORMAT:]" reached it
    EXPECT_EQ(r.Line(109), "*");        // the closing comments lie behind 108

    // Exporting after the read still writes the built-in template.
    r.ExportMachineFile(path("again.mc"));
    EXPECT_EQ(slurp(path("again.mc")), bytes);
}

TEST_F(MachineFile, ReaderPlacesLinesByTheirCount)
{
    // Counting starts after each header. "<XPOS>" is 1, the comment 2, "<TNO>" 3, "12 no token" 4,
    // "[INIT:]x" 5, "<Q>" 6 and "[VALUE:]" 7. After "[FORMAT:]" the count begins again at 1,
    // "[XYPOS:]" moves it to 101 and "[ARC2:]" to 107.
    writeLines(path("edited.mc"),
               {"[INIT:]", "<XPOS>=1.5", "* a comment takes an index", "<TNO>", "12 no token",
                "[INIT:]x", "<Q>=3", "[VALUE:]", "<FEED>=99", "**", "<B>=2", "[FORMAT:]",
                "[TOOLCHENGE:]", "N%-4.0<NSEQ>", "[CANCEL:]", "[XYPOS:]", "X%4.3<XPOS>", "[ARC2:]", "A",
                "[WORD:]", "B"});
    platform::RecordingResponder boxes;
    MachineTemplate t;
    t.ReadMachineFile(path("edited.mc"));
    EXPECT_EQ(t.Token(1), "<XPOS>");
    EXPECT_EQ(t.Value(1), 1.5);
    EXPECT_EQ(t.Token(2), "");  // the comment
    EXPECT_EQ(t.Token(3), "");  // no "=": empty token, value from the line start
    EXPECT_EQ(t.Value(3), 0.0);
    // The number is read from the start of a line without "=", so "12 no token" gives 12 while
    // "<TNO>" gives 0.
    EXPECT_EQ(t.Value(4), 12.0);
    EXPECT_EQ(t.Token(5), "");  // a misspelt header is no header
    EXPECT_EQ(t.Token(6), "<Q>");
    EXPECT_EQ(t.Value(6), 3.0);
    EXPECT_EQ(t.Token(7), "");  // "[VALUE:]" itself, then its lines are ignored
    // Entry 8 is still the built-in "<RPM>", so neither "<FEED>=99" nor "<B>=2" was stored after
    // "[VALUE:]".
    EXPECT_EQ(t.Token(8), "<RPM>");
    EXPECT_EQ(t.Value(8), 800.0);
    EXPECT_EQ(t.Line(1), "[TOOLCHENGE:]");
    EXPECT_EQ(t.Line(2), "N%-4.0<NSEQ>");
    EXPECT_EQ(t.Line(3), "[CANCEL:]");
    EXPECT_EQ(t.Line(4), "[XYPOS:]");  // a header inside a run is stored twice
    // The header is stored at 4 by the running count and again at 101, where the count goes on;
    // "X%4.3<XPOS>" is therefore 102 and not 5.
    EXPECT_EQ(t.Line(101), "[XYPOS:]");
    EXPECT_EQ(t.Line(102), "X%4.3<XPOS>");
    EXPECT_EQ(t.Line(103), "[ARC2:]");
    // The same double placing: 103 continues the run from 101, and 107 is the fixed place from
    // which "A" becomes 108.
    EXPECT_EQ(t.Line(107), "[ARC2:]");
    EXPECT_EQ(t.Line(108), "A");
    EXPECT_EQ(t.Line(109), "[WORD:]");
    EXPECT_EQ(t.Line(110), "");  // "[WORD:]" lines are ignored
    EXPECT_EQ(t.Line(5), MachineTemplate().Line(5));  // not reached: built-in
}

TEST_F(MachineFile, LongFormatRunRestartsAtThePositionedHeader)
{
    std::vector<std::string> lines = {"[FORMAT:]"};
    // Seventy lines pass the 60 that the export writes in this run, yet stay below 101, where the
    // positioned header starts.
    for (int i = 1; i <= 70; ++i)
        lines.push_back("L" + std::to_string(i));
    lines.insert(lines.end(), {"[XYPOS:]", "XY"});
    writeLines(path("long.mc"), lines);
    platform::RecordingResponder boxes;
    MachineTemplate t;
    t.ReadMachineFile(path("long.mc"));
    EXPECT_EQ(t.Line(70), "L70");
    EXPECT_EQ(t.Line(101), "[XYPOS:]");
    EXPECT_EQ(t.Line(102), "XY");
    // Only the loading message appears, so a long run that still fits the table draws no warning.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(MachineFile, LinesBeyondTheTablesAreIgnoredWithOneMessage)
{
    std::vector<std::string> lines = {"[INIT:]"};
    // Both sections are longer than the last index checked below, 401, so each of them overruns
    // its table.
    for (int i = 1; i <= 450; ++i)
        lines.push_back("<V" + std::to_string(i) + ">=" + std::to_string(i));
    lines.push_back("[FORMAT:]");
    for (int i = 1; i <= 410; ++i)
        lines.push_back("F" + std::to_string(i));
    writeLines(path("huge.mc"), lines);
    platform::RecordingResponder boxes;
    MachineTemplate t;
    t.ReadMachineFile(path("huge.mc"));
    EXPECT_EQ(t.Token(401), "<V401>");
    EXPECT_EQ(t.Line(401), "F401");
    // The first box is the loading message. One further box covers both overruns, however many
    // lines were dropped.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(boxes.shown()[1].text.find(path("huge.mc")), std::string::npos);
    EXPECT_NE(boxes.shown()[1].text.find("読み込みませんでした"), std::string::npos);
}

TEST_F(MachineFile, ValuesTheirWordsCannotHoldAreRefused)
{
    MachineTemplate().ExportMachineFile(path("default.mc"));
    const std::vector<std::string> exported = readTextLines(path("default.mc"));
    // Each case changes one line of a good export, so that line alone decides the outcome.
    // 2147483647 passes and 2147483648 does not, the limit of a 32-bit integer; "<XPOS>" takes
    // 1e10 but not 1e9999, which exceeds a double.
    const struct {
        const char* line;
        const char* edited;
        bool refused;
    } cases[] = {
        {"<FD3>=500.000000", "<FD3>=1e10", true},
        {"<FD1>=200.000000", "<FD1>=-3e9", true},
        {"<KOTEI>=73.000000", "<KOTEI>=2147483648", true},
        {"<XPOS>=0.000000", "<XPOS>=1e9999", true},
        {"<FD3>=500.000000", "<FD3>=2147483647", false},
        {"<XPOS>=0.000000", "<XPOS>=1e10", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = exported;
        const auto at = std::find(lines.begin(), lines.end(), c.line);
        // Stops before the iterator is written through, should the export no longer contain the
        // line.
        ASSERT_NE(at, lines.end()) << c.line;
        *at = c.edited;
        writeLines(path("edited.mc"), lines);
        platform::RecordingResponder boxes;
        MachineTemplate t;
        // 77 marks the state before the read. The export holds "<FD3>=500.000000" ahead of
        // "<FD1>", so a reader that applied lines before meeting the bad one would leave 500 here.
        t.SetValue(TemplateVar::Fd3, 77.0);
        if (c.refused) {
            EXPECT_THROW(t.ReadMachineFile(path("edited.mc")), platform::FileError) << c.edited;
            EXPECT_EQ(t.GetFeed3(), 77) << c.edited;
        } else {
            t.ReadMachineFile(path("edited.mc"));
            EXPECT_EQ(t.Token(22), "<FD3>");
        }
    }
}

TEST_F(MachineFile, UnreadableFileRaisesAndChangesNothing)
{
    // A directory under a file's name exists but cannot be read as a file, a different failure
    // from the missing path.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("folder.mc"))));
    platform::RecordingResponder boxes;
    MachineTemplate t;
    // Differs from the built-in feed of 40, so a reader that reset the table before failing would
    // be noticed too.
    t.SetValue(TemplateVar::Feed, 77.0);
    for (const std::string& name : {path("folder.mc"), path("missing.mc")}) {
        EXPECT_THROW(t.ReadMachineFile(name), platform::FileError) << name;
        EXPECT_EQ(t.Value(TemplateVar::Feed), 77.0);
        EXPECT_EQ(t.Line(1), "[TOOLCHENGE:]");
    }
}

} // namespace
