// What a split leaves in the NC folder: a marker name the file system
// would not write as it stands opens no sub program, and a split that
// stops leaves every file of the folder as it was, an earlier split's
// programs included.
#include <gtest/gtest.h>

#include <QDir>

#include <map>
#include <string>
#include <vector>

#include "classnc/SubProgramSplitter.h"
#include "classnc_fixture.h"
#include "platform/messagebox.h"

namespace {

constexpr int Split = 1, EndWord = 8, OneFile = 16;

class SplitKeptFiles : public ClassNcFiles {
protected:
    // Every file of the working folder, hidden ones included, with its
    // bytes.
    std::map<std::string, std::string> folder() const
    {
        std::map<std::string, std::string> files;
        for (const QString& name : QDir(QString::fromStdString(path(""))).entryList(QDir::Files | QDir::Hidden))
            files[name.toStdString()] = slurp(path(name.toStdString()));
        return files;
    }
};

// The marker's name as bytes of the NC file, then a second sub program
// "A": a name with a NUL or another control character, or bytes that do
// not decode, would be written under another name (the main program's,
// the next sub program's) or one nobody can type. Such a line stays an
// ordinary line of the main program; a plain name beside them opens its
// sub program.
TEST_F(SplitKeptFiles, AMarkerNameIsTakenOnlyAsTheFileSystemWritesIt)
{
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string marker;  // the name's bytes after "===SUB OPEN:"
        bool opens;
    } cases[] = {
        {"NulAfterTheMainProgramsName", "CL-00MAIN.nc\0x"s, false},
        {"NulAfterTheNextSubProgramsName", "A\0x"s, false},
        {"NulFirst", "\0A"s, false},
        {"Tab", "B\tx"s, false},
        {"Escape", "B\x1bx"s, false},
        {"Delete", "B\x7fx"s, false},
        {"LoneLeadByte", "B\x81"s, false},
        {"Plain", "B.nc"s, true},
        {"CodePage932", platform::cp932::encode("加工Ｂ.nc"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QString::fromStdString(path(""))).removeRecursively();
        QDir().mkpath(QString::fromStdString(path("")));
        const std::string first = "===SUB OPEN:" + c.marker + "\r\nG81Z-5.0 R5.0 F40\r\n===SUB CLOSE:\r\n";
        const std::string nc = "(HEAD)\r\n" + first + "===SUB OPEN:A\r\nG83Z-9.0 R5.0 Q3.0 F60\r\n" +
                               "===SUB CLOSE:\r\nM30\r\n";
        spit(path("CL.nc"), nc);
        platform::RecordingResponder boxes;
        SubProgramSplitter s(Split | EndWord, "M98P", "M99");
        ASSERT_TRUE(s.SplitMainSubPrograms(path("CL.nc")));
        EXPECT_TRUE(boxes.texts().empty());
        const auto files = folder();
        EXPECT_EQ(files.at("A"), dosBytes("\n(A)\nG83Z-9.0 R5.0 Q3.0 F60\nM99\n"));
        const std::string& main = files.at("CL-00MAIN.nc");
        EXPECT_NE(main.find("M98PA\r\n"), std::string::npos);
        if (c.opens) {
            const std::string name = platform::cp932::decode(c.marker);
            EXPECT_EQ(files.size(), 4u);
            EXPECT_EQ(files.at(name), dosBytes("\n(" + name + ")\nG81Z-5.0 R5.0 F40\nM99\n"));
            EXPECT_EQ(main.find("===SUB OPEN:"), std::string::npos);
        } else {
            EXPECT_EQ(files.size(), 3u);
            EXPECT_EQ(main.substr(0, 8 + first.size()), "(HEAD)\r\n" + first);
        }
    }
}

std::string subPrograms(int count)
{
    std::string lines = "(HEAD)\r\n";
    for (int i = 1; i <= count; ++i)
        lines += "===SUB OPEN:S" + std::to_string(i) + ".nc\r\nG0X" + std::to_string(i) + ".\r\n===SUB CLOSE:\r\n";
    return lines + "M30\r\n";
}

// A first split writes its programs; a second split of the same NC file
// that stops at the full list (or one that succeeds, beside it) finds
// them; the marked program is the caller's and stays either way.
TEST_F(SplitKeptFiles, ASplitThatStopsLeavesAnEarlierSplitsProgramsByteForByte)
{
    const struct {
        const char* name;
        int options;
        int subs;
        bool splits;
    } cases[] = {
        {"FullList", Split | EndWord, 99, false},
        {"FullListOneFile", Split | OneFile, 99, false},
        {"NinetyEight", Split | EndWord, 98, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QString::fromStdString(path(""))).removeRecursively();
        QDir().mkpath(QString::fromStdString(path("")));
        spit(path("CL.nc"), subPrograms(91));
        SubProgramSplitter first(Split | EndWord, "M98P", "M99");
        ASSERT_TRUE(first.SplitMainSubPrograms(path("CL.nc")));
        spit(path("CL.nc"), subPrograms(c.subs));
        const auto before = folder();
        ASSERT_EQ(before.size(), 93u);

        platform::RecordingResponder boxes;
        SubProgramSplitter again(c.options, "M98P", "M99");
        EXPECT_EQ(again.SplitMainSubPrograms(path("CL.nc")), c.splits);
        const auto after = folder();
        if (!c.splits) {
            EXPECT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(after == before);
            continue;
        }
        EXPECT_TRUE(boxes.texts().empty());
        EXPECT_EQ(after.size(), 100u);
        EXPECT_EQ(after.at("S98.nc"), dosBytes("\n(S98.nc)\nG0X98.\nM99\n"));
        EXPECT_NE(after.at("CL-00MAIN.nc"), before.at("CL-00MAIN.nc"));
    }
}

} // namespace
