// The split of a marked class NC program into a main program and sub
// programs, into separate files and into one combined file, and the
// marker lines that must not reach the file system.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <string>
#include <vector>

#include "classnc/SubProgramSplitter.h"
#include "classnc_fixture.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "test_full_disk.h"

namespace {

// Options: bit 1 split, bit 4 end word, bit 5 one combined file.
constexpr int Split = 1, EndWord = 8, OneFile = 16;

class SplitTest : public ClassNcFiles {
protected:
    std::string writeNc(const std::string& lines)
    {
        const std::string nc = path("CL.nc");
        spit(nc, dosBytes(lines));
        return nc;
    }
    bool exists(const std::string& name) const { return QFileInfo::exists(QString::fromStdString(path(name))); }
    std::string file(const std::string& name) const { return slurp(path(name)); }
};

const char* const ThreeSubs =
    "(HEAD)\n"
    "T1M06\n"
    "===SUB OPEN:O0001.nc\n"
    "G81Z-5.0 R5.0 F40\n"
    "X10.Y10.\n"
    "===SUB CLOSE:\n"
    "T2M06\n"
    "===SUB OPEN:O0002.nc\n"
    "G83Z-20.0 R5.0 Q3.0 F60\n"
    "===SUB CLOSE:\n"
    "===SUB OPEN:O0003.nc\n"
    "G84Z-15.0 R5.0 F125\n"
    "===SUB CLOSE:\n"
    "M30\n";

const char* const ThreeSubsMain =
    "(HEAD)\n"
    "T1M06\n"
    "M98PO0001.nc\n"
    "T2M06\n"
    "M98PO0002.nc\n"
    "M98PO0003.nc\n"
    "M30\n"
    "\n\n"
    "( CALL SUB NAME LIST --> O0001.nc )\n"
    "( CALL SUB NAME LIST --> O0002.nc )\n"
    "( CALL SUB NAME LIST --> O0003.nc )\n";

const char* const Sub1 = "\n(O0001.nc)\nG81Z-5.0 R5.0 F40\nX10.Y10.\nM99\n";
const char* const Sub2 = "\n(O0002.nc)\nG83Z-20.0 R5.0 Q3.0 F60\nM99\n";
const char* const Sub3 = "\n(O0003.nc)\nG84Z-15.0 R5.0 F125\nM99\n";

TEST_F(SplitTest, ThreeSubProgramsGoToTheirOwnFiles)
{
    SubProgramSplitter s(Split | EndWord, "M98P", "M99");
    ASSERT_TRUE(s.SplitMainSubPrograms(writeNc(ThreeSubs)));
    EXPECT_EQ(file("CL-00MAIN.nc"), dosBytes(ThreeSubsMain));
    EXPECT_EQ(file("O0001.nc"), dosBytes(Sub1));
    EXPECT_EQ(file("O0002.nc"), dosBytes(Sub2));
    EXPECT_EQ(file("O0003.nc"), dosBytes(Sub3));
    EXPECT_FALSE(exists("CL-00MAIN.nc-ALL"));
    // The list: the main program twice, then the sub programs.
    ASSERT_EQ(s.GetFileCount(), 4);
    EXPECT_EQ(s.GetFileName(0), s.GetFileName(1));
    EXPECT_EQ(s.GetFileName(4), path("O0003.nc"));
}

TEST_F(SplitTest, OneFileCombinesThemAndRemovesTheSeparateFiles)
{
    SubProgramSplitter s(Split | EndWord | OneFile, "M98P", "M99");
    ASSERT_TRUE(s.SplitMainSubPrograms(writeNc(ThreeSubs)));
    const std::string all = std::string("CL-00MAIN.nc\n") + ThreeSubsMain + "\n\n" + "O0001.nc\n" + Sub1 +
                            "\n\n" + "O0002.nc\n" + Sub2 + "\n\n" + "O0003.nc\n" + Sub3 + "\n\n";
    EXPECT_EQ(file("CL-00MAIN.nc-ALL"), dosBytes(all));
    for (const char* gone : {"CL-00MAIN.nc", "O0001.nc", "O0002.nc", "O0003.nc"})
        EXPECT_FALSE(exists(gone)) << gone;
    // The marked file is the caller's to delete.
    EXPECT_TRUE(exists("CL.nc"));
}

struct CallCase {
    const char* name;
    const char* word;
    const char* line;
};

class CallWord : public SplitTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallWord, NeverServesAsAFormat)
{
    SubProgramSplitter s(Split, GetParam().word, "M99");
    ASSERT_TRUE(s.SplitMainSubPrograms(writeNc("===SUB OPEN:O0001.nc\nG0\n===SUB CLOSE:\n")));
    EXPECT_EQ(file("CL-00MAIN.nc").substr(0, dosBytes(GetParam().line).size()), dosBytes(GetParam().line));
    // Without the end-word bit the sub program has no end word.
    EXPECT_EQ(file("O0001.nc"), dosBytes("\n(O0001.nc)\nG0\n"));
}

INSTANTIATE_TEST_SUITE_P(Split, CallWord,
                         ::testing::Values(CallCase{"Plain", "M98P", "M98PO0001.nc\n"},
                                           CallCase{"Placeholder", "M98P<SBFN>L1", "M98PO0001.ncL1\n"},
                                           CallCase{"LiteralFormat", "M98P%sL%d%n", "M98PO0001.ncL%d%n\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitTest, OnlyPlainMarkerNamesOpenASubProgram)
{
    // A comment with " OPEN:", a path, the NC file's own name and an empty
    // name stay ordinary lines; nothing else is created or removed.
    const char* lines =
        "(X OPEN:evil.nc)\n"
        "===SUB OPEN:../evil.nc\n"
        "===SUB OPEN:sub/evil.nc\n"
        "===SUB OPEN:cl.NC\n"
        "===SUB OPEN:\n"
        "M30\n";
    spit(path("keep.nc"), "keep");
    SubProgramSplitter s(Split | OneFile, "M98P", "M99");
    ASSERT_TRUE(s.SplitMainSubPrograms(writeNc(lines)));
    EXPECT_EQ(s.GetFileCount(), 1);
    EXPECT_EQ(file("CL-00MAIN.nc-ALL"), dosBytes(std::string("CL-00MAIN.nc\n") + lines + "\n\n\n\n"));
    EXPECT_FALSE(exists("evil.nc"));
    EXPECT_EQ(file("keep.nc"), "keep");
}

// A sub program named twice would overwrite the first, one named as
// another file of the split would overwrite it or be deleted with the
// separate files: the split is refused naming the marker, before anything
// is written, and the marked program stays.
TEST_F(SplitTest, ANameTwiceOrOfAnotherFileOfTheSplitIsRefused)
{
    const struct {
        const char* name;
        int options;
        const char* first;
        const char* second;
        const char* why;  // empty when the split goes on
    } cases[] = {
        {"Twice", Split | EndWord, "SUBA", "SUBA", "同じ名前のサブプログラムが２つあります。分割を中止しました"},
        {"TwiceInAnotherCase", Split, "SUBA", "suba", "同じ名前のサブプログラムが２つあります。分割を中止しました"},
        {"TheCombinedFile", Split | OneFile, "SUBA", "CL-00MAIN.nc-ALL",
         "分割で作成する別のファイルと同じ名前です。分割を中止しました"},
        {"TheMainProgram", Split, "SUBB", "CL-00MAIN.nc",
         "分割で作成する別のファイルと同じ名前です。分割を中止しました"},
        {"TwoNames", Split | OneFile, "SUBA", "SUBB", ""},
        {"TheCombinedNameWithoutTheOption", Split, "SUBA", "CL-00MAIN.nc-ALL", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QString::fromStdString(path(""))).removeRecursively();
        QDir().mkpath(QString::fromStdString(path("")));
        const std::string lines = std::string("(HEAD)\n===SUB OPEN:") + c.first + "\nG81Z-5.0 R5.0 F40\n" +
                                  "===SUB CLOSE:\n===SUB OPEN:" + c.second + "\nG83Z-9.0 R5.0 Q3.0 F60\n" +
                                  "===SUB CLOSE:\nM30\n";
        platform::RecordingResponder boxes;
        SubProgramSplitter s(c.options, "M98P", "M99");
        const bool split = s.SplitMainSubPrograms(writeNc(lines));
        EXPECT_EQ(file("CL.nc"), dosBytes(lines));
        const QStringList files = QDir(QString::fromStdString(path(""))).entryList(QDir::Files | QDir::Hidden);
        if (*c.why == '\0') {
            EXPECT_TRUE(split);
            EXPECT_TRUE(boxes.texts().empty());
            const std::string all = c.options & OneFile ? file("CL-00MAIN.nc-ALL")
                                                        : file("CL-00MAIN.nc") + file(c.first) + file(c.second);
            EXPECT_NE(all.find("G81Z-5.0"), std::string::npos);
            EXPECT_NE(all.find("G83Z-9.0"), std::string::npos);
            continue;
        }
        EXPECT_FALSE(split);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{std::string("サブプログラムのファイルに書き込めません\n\n") +
                                                          "===SUB OPEN:" + c.second + "\n\n" + c.why});
        EXPECT_EQ(files, QStringList{"CL.nc"});
    }
}

TEST_F(SplitTest, UnclosedSubProgramRunsToTheEnd)
{
    SubProgramSplitter s(Split | EndWord, "M98P", "M99");
    ASSERT_TRUE(s.SplitMainSubPrograms(writeNc("(HEAD)\n===SUB OPEN:O0001.nc\nG0\nM30\n")));
    EXPECT_EQ(file("CL-00MAIN.nc"), dosBytes("(HEAD)\nM98PO0001.nc\n\n\n( CALL SUB NAME LIST --> O0001.nc )\n"));
    EXPECT_EQ(file("O0001.nc"), dosBytes("\n(O0001.nc)\nG0\nM30\nM99\n"));
}

TEST_F(SplitTest, NamesInCommentsLoseTheirParentheses)
{
    SubProgramSplitter s(Split, "M98P", "M99");
    ASSERT_TRUE(s.SplitMainSubPrograms(writeNc("===SUB OPEN:A(1).nc\nG0\n===SUB CLOSE:\n")));
    EXPECT_EQ(file("A(1).nc"), dosBytes("\n(A[1].nc)\nG0\n"));
    EXPECT_NE(file("CL-00MAIN.nc").find("( CALL SUB NAME LIST --> A[1].nc )"), std::string::npos);
}

TEST_F(SplitTest, MoreThanNinetyEightSubProgramsStopTheSplit)
{
    std::string lines;
    for (int i = 1; i <= 99; ++i)
        lines += "===SUB OPEN:S" + std::to_string(i) + ".nc\nG0\n===SUB CLOSE:\n";
    platform::RecordingResponder boxes;
    SubProgramSplitter s(Split | OneFile, "M98P", "M99");
    EXPECT_FALSE(s.SplitMainSubPrograms(writeNc(lines)));
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(s.GetFileCount(), 99);
    // An unfinished split leaves none of its files; the marked program
    // stays.
    for (const char* name : {"S1.nc", "S98.nc", "S99.nc", "CL-00MAIN.nc", "CL-00MAIN.nc-ALL"})
        EXPECT_FALSE(exists(name)) << name;
    EXPECT_TRUE(exists("CL.nc"));
}

// The split writes its own files only: a link in the NC folder, or an
// existing file a marker names that no split wrote, is refused by name
// before anything is written, and the marked program stays. A sub program
// an earlier split wrote is replaced.
TEST_F(SplitTest, WritesThroughNoLinkAndOverNoFileItDidNotWrite)
{
    const std::string outside = path("outside/target.txt");
    QDir().mkpath(QString::fromStdString(path("outside")));
    const struct {
        const char* name;
        const char* file;  // the file in the NC folder the case prepares
        bool link;         // a link to the file outside, else a file of its own
        const char* why;
    } cases[] = {
        {"LinkedSubProgram", "O0002.nc", true, "シンボリックリンクには書き込みません。分割を中止しました"},
        {"LinkedMainProgram", "CL-00MAIN.nc", true, "シンボリックリンクには書き込みません。分割を中止しました"},
        {"LinkedCombinedFile", "CL-00MAIN.nc-ALL", true, "シンボリックリンクには書き込みません。分割を中止しました"},
        {"ForeignFile", "O0003.nc", false, "分割で作成したファイルではないため上書きしません。分割を中止しました"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spit(outside, "outside");
        const std::string target = path(c.file);
        if (c.link)
            std::filesystem::create_symlink(outside, target);
        else
            spit(target, "millist\r\n");
        platform::RecordingResponder boxes;
        SubProgramSplitter s(Split | OneFile, "M98P", "M99");
        EXPECT_FALSE(s.SplitMainSubPrograms(writeNc(ThreeSubs)));
        EXPECT_EQ(boxes.texts(),
                  std::vector<std::string>{"サブプログラムのファイルに書き込めません\n\n" + target + "\n\n" + c.why});
        EXPECT_EQ(slurp(outside), "outside");
        if (!c.link) {
            EXPECT_EQ(file(c.file), "millist\r\n");
        }
        for (const char* name : {"O0001.nc", "CL-00MAIN.nc"})
            EXPECT_TRUE(c.file == std::string(name) || !exists(name)) << name;
        EXPECT_EQ(file("CL.nc"), dosBytes(ThreeSubs));
        std::filesystem::remove(target);
    }

    // A second split replaces the sub programs the first one wrote.
    SubProgramSplitter first(Split | EndWord, "M98P", "M99");
    ASSERT_TRUE(first.SplitMainSubPrograms(writeNc(ThreeSubs)));
    platform::RecordingResponder boxes;
    SubProgramSplitter again(Split, "M98P", "M99");
    ASSERT_TRUE(again.SplitMainSubPrograms(writeNc(ThreeSubs)));
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_EQ(file("O0001.nc"), dosBytes("\n(O0001.nc)\nG81Z-5.0 R5.0 F40\nX10.Y10.\n"));
}

TEST_F(SplitTest, AFullDiskKeepsTheEarlierProgramsWhole)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const std::string nc = disk.path("CL.nc");
    spit(nc, dosBytes(ThreeSubs));
    spit(disk.path("CL-00MAIN.nc"), "earlier main");
    spit(disk.path("O0001.nc"), dosBytes("\n(O0001.nc)\nearlier sub\n"));
    disk.fill();
    SubProgramSplitter s(Split | EndWord, "M98P", "M99");
    EXPECT_THROW(s.SplitMainSubPrograms(nc), platform::FileError) << disk.how();
    disk.release();
    EXPECT_EQ(slurp(disk.path("CL-00MAIN.nc")), "earlier main");
    EXPECT_EQ(slurp(disk.path("O0001.nc")), dosBytes("\n(O0001.nc)\nearlier sub\n"));
    EXPECT_EQ(slurp(nc), dosBytes(ThreeSubs));
    EXPECT_EQ(QDir(QString::fromStdString(disk.path(""))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"CL-00MAIN.nc", "CL.nc", "O0001.nc"}));
}

} // namespace
