// Text files: CP932 on disk, CR LF line ends, the safe replacement of an
// existing file and the file errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_error.h"
#include "platform/textfile.h"
#include "file_bytes.h"
#include "test_full_disk.h"

using namespace platform;

namespace {

using platform_test::errorKind;
using platform_test::slurp;
using platform_test::spit;

// Lets writes beyond limit bytes fail with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = m_saved;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

TEST(TextFile, WritesCp932WithCrLf)
{
    {
        TextFile f("out.txt", TextFile::Mode::Write);
        f.writeLine("T1 センタードリル");
        f.writeText("a\nb\r\n");
        f.writeLine("");
        f.close();
    }
    EXPECT_EQ(slurp("out.txt"), "T1 \x83\x5A\x83\x93\x83\x5E\x81\x5B\x83\x68\x83\x8A\x83\x8B\r\na\r\nb\r\n\r\n");

    {
        TextFile f("out.txt", TextFile::Mode::Append);
        f.writeLine("M30");
        f.close();
    }
    const std::string appended = slurp("out.txt");
    EXPECT_EQ(appended.substr(appended.size() - 5), "M30\r\n");
}

TEST(TextFile, WriteTextEndsEveryLineWithCrLfOnce)
{
    const std::string longA(300, 'x'), longB(600, 'y');
    const struct {
        std::string text, bytes;
    } cases[] = {
        {"", ""},
        {"\n", "\r\n"},
        {"\r\n", "\r\n"},
        {"\n\nX0", "\r\n\r\nX0"},
        {"\r", "\r"},
        {"\r\r\n", "\r\r\n"},
        {"G00X1\r\nY2\n", "G00X1\r\nY2\r\n"},
        {"ド\n", "\x83\x68\r\n"},
        {longA + "\n" + longB, longA + "\r\n" + longB},
        {longB + "\n\n", longB + "\r\n\r\n"},
        {std::string(256, '\n'), [] {
             std::string out;
             for (int i = 0; i < 256; ++i)
                 out += "\r\n";
             return out;
         }()},
    };
    for (const auto& c : cases) {
        {
            TextFile f("out.txt", TextFile::Mode::Write);
            f.writeText(c.text);
            f.close();
        }
        EXPECT_EQ(slurp("out.txt"), c.bytes) << c.text.substr(0, 20);
    }
}

// No written line ends in a blank or a tab, whether the line is written
// whole, ends in a later write or is the file's last without a line end;
// blanks inside a line, in front of one and before its continuation stay.
TEST(TextFile, WrittenLinesEndInNoBlank)
{
    enum Kind { Text, Line, Raw };
    struct Write {
        Kind kind;
        std::string text;
    };
    const struct {
        const char* what;
        std::vector<Write> writes;
        std::string bytes;
    } cases[] = {
        {.what = "ordinary lines", .writes = {{Text, "G00 X1\n"}, {Line, "  0"}}, .bytes = "G00 X1\r\n  0\r\n"},
        {.what = "blank before LF", .writes = {{Text, "ORG SHIFT \n"}}, .bytes = "ORG SHIFT\r\n"},
        {.what = "blanks and tabs before CR LF",
         .writes = {{Text, "a \t \r\nb\t\n"}},
         .bytes = "a\r\nb\r\n"},
        {.what = "a line of blanks only", .writes = {{Text, "   \n\t\n"}}, .bytes = "\r\n\r\n"},
        {.what = "writeLine", .writes = {{Line, "(////) "}, {Line, "\t"}}, .bytes = "(////)\r\n\r\n"},
        {.what = "the line ends in the next write",
         .writes = {{Text, "TYPE "}, {Text, "  "}, {Text, "\nX"}},
         .bytes = "TYPE\r\nX"},
        {.what = "the line goes on in the next write",
         .writes = {{Text, "D= "}, {Text, "\t"}, {Text, "10 \n"}},
         .bytes = "D= \t10\r\n"},
        {.what = "writeLine ends the held line", .writes = {{Text, "A "}, {Line, ""}}, .bytes = "A\r\n"},
        {.what = "writeLine goes on on the held line", .writes = {{Text, "A "}, {Line, "B "}}, .bytes = "A B\r\n"},
        {.what = "the last line without a line end", .writes = {{Text, "M30\nX1 \t"}}, .bytes = "M30\r\nX1"},
        {.what = "raw bytes keep theirs", .writes = {{Text, "A "}, {Raw, "B \r\n"}}, .bytes = "A B \r\n"},
        {.what = "code page 932, its full-width blank a character",
         .writes = {{Text, "工具　 \n"}},
         .bytes = "\x8dH\x8b\xef\x81\x40\r\n"},
        {.what = "a long line", .writes = {{Text, std::string(600, 'y') + "  \n"}},
         .bytes = std::string(600, 'y') + "\r\n"},
    };
    for (const auto& c : cases) {
        {
            TextFile f("out.txt", TextFile::Mode::Write);
            for (const Write& w : c.writes) {
                if (w.kind == Text)
                    f.writeText(w.text);
                else if (w.kind == Line)
                    f.writeLine(w.text);
                else
                    f.writeRaw(w.text);
            }
            f.close();
        }
        EXPECT_EQ(slurp("out.txt"), c.bytes) << c.what;
    }
}

TEST(TextFile, ReadsCrLfAndLfAndStripsTrailingCr)
{
    spit("in.txt", "M30\r\nG01 X1\nline\r\r\n\r\n\x83\x68\x83\x8A\nlast");
    TextFile f("in.txt", TextFile::Mode::Read);
    std::string line;
    std::vector<std::string> lines;
    while (f.readLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"M30", "G01 X1", "line\r", "", "ドリ", "last"}));
    EXPECT_FALSE(f.readLine(line));

    spit("raw.txt", "\x83\x68\x83\r\nxyz");
    TextFile r("raw.txt", TextFile::Mode::Read);
    ASSERT_TRUE(r.readRawLine(line));
    EXPECT_EQ(line, "\x83\x68\x83");
    ASSERT_TRUE(r.readRawLine(line));
    EXPECT_EQ(line, "xyz");

    // A line longer than any buffer.
    spit("long.txt", std::string(10000, 'x') + "\r\nend\r\n");
    TextFile l("long.txt", TextFile::Mode::Read);
    ASSERT_TRUE(l.readLine(line));
    EXPECT_EQ(line.size(), 10000u);
    ASSERT_TRUE(l.readLine(line));
    EXPECT_EQ(line, "end");

    spit("empty.txt", "");
    TextFile e("empty.txt", TextFile::Mode::Read);
    EXPECT_FALSE(e.readLine(line));
}

TEST(TextFile, LinesSeenInPlaceMatchCopiedLinesOverBlockEnds)
{
    // The reader takes the file in blocks of 1 MB: one line ends exactly
    // at the first block's end, the next block ends between a CR and its
    // LF, a line spans a whole block, and the last line has no line end.
    constexpr std::size_t Block = 1u << 20;
    std::string text;
    std::vector<std::string> expected;
    const auto add = [&](std::string line, const char* end) {
        text += line;
        text += end;
        expected.push_back(std::move(line));
    };
    add(std::string(Block - 2, 'a'), "\r\n");
    for (int i = 0; i < 1000; ++i)
        add(std::string(static_cast<std::size_t>(i % 37), static_cast<char>('b' + i % 20)), i % 2 ? "\n" : "\r\n");
    add(std::string(2 * Block - 1 - text.size(), 'c'), "\r\n");
    add("", "\n");
    add(std::string(Block + Block / 2, 'd'), "\n");
    add("last", "");
    spit("blocks.txt", text);

    TextFile inPlace("blocks.txt", TextFile::Mode::Read);
    TextFile copied("blocks.txt", TextFile::Mode::Read);
    std::string_view view;
    std::string line;
    for (const std::string& want : expected) {
        ASSERT_TRUE(inPlace.readRawLine(view));
        ASSERT_EQ(view, want);
        ASSERT_TRUE(copied.readRawLine(line));
        ASSERT_EQ(line, want);
    }
    EXPECT_FALSE(inPlace.readRawLine(view));
    EXPECT_TRUE(view.empty());
    EXPECT_FALSE(copied.readRawLine(line));

    // A file closed half way gives none of the lines already read in.
    TextFile closed("blocks.txt", TextFile::Mode::Read);
    ASSERT_TRUE(closed.readRawLine(view));
    ASSERT_TRUE(closed.readRawLine(view));
    closed.close();
    EXPECT_EQ(errorKind([&] { closed.readRawLine(view); }), FileError::Kind::Read);
}

// A line far longer than any line of the system's formats is refused by
// its number before it is joined whole; a line of the longest length
// taken, with or without a CR, reads as it is.
TEST(TextFile, RefusesALineLongerThanAnyFormatAllowsByItsNumber)
{
    constexpr std::size_t Longest = TextFile::MaxLineBytes;
    const std::string longest(Longest, 'q');
    spit("longest.txt", "first\r\n" + longest + "\r\n" + longest + "\nend");
    TextFile ok("longest.txt", TextFile::Mode::Read);
    std::string line;
    std::string_view seen;
    ASSERT_TRUE(ok.readLine(line));
    ASSERT_TRUE(ok.readLine(line));
    EXPECT_EQ(line.size(), Longest);
    ASSERT_TRUE(ok.readRawLine(seen));
    EXPECT_EQ(seen.size(), Longest);
    ASSERT_TRUE(ok.readLine(line));
    EXPECT_EQ(line, "end");
    EXPECT_EQ(ok.lineNumber(), 4u);

    // One byte more is too long, with a CR, with a LF alone or at the end
    // of the file.
    for (const std::string& tooLong : {longest + "q\r\nafter\n", longest + "q\nafter\n", longest + "q",
                                       std::string(3 * Longest, 'z')}) {
        spit("too-long.txt", "one\ntwo\n" + tooLong);
        TextFile f("too-long.txt", TextFile::Mode::Read);
        ASSERT_TRUE(f.readRawLine(line));
        ASSERT_TRUE(f.readRawLine(line));
        try {
            f.readRawLine(line);
            ADD_FAILURE() << "the third line was taken";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), FileError::Kind::Format);
            EXPECT_EQ(e.note(), "3 行目が長すぎます（4194304 バイトを超えています）");
            EXPECT_NE(std::string(e.what()).find("line 3 "), std::string::npos);
        }
    }
}

TEST(TextFile, ReplaceLeavesTheTargetUntilClose)
{
    spit("prog.nc", "old\r\n");
    {
        TextFile f("prog.nc", TextFile::Mode::Replace);
        f.writeLine("new");
        EXPECT_EQ(slurp("prog.nc"), "old\r\n");
        f.close();
    }
    EXPECT_EQ(slurp("prog.nc"), "new\r\n");

    // A writer that stops without closing (an error midway) leaves the old
    // file and no temporary file behind.
    {
        TextFile f("prog.nc", TextFile::Mode::Replace);
        f.writeLine("half");
    }
    EXPECT_EQ(slurp("prog.nc"), "new\r\n");
    EXPECT_EQ(QDir(".").entryList(QDir::Files | QDir::Hidden).filter("prog").size(), 1);

    // A write that fails on the way (the disk full) raises the write error
    // at the latest on close; the previous file stays, no temporary remains.
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(errorKind([] {
                      TextFile f("prog.nc", TextFile::Mode::Replace);
                      for (int i = 0; i < 1000; ++i)
                          f.writeLine("G01 X100.000 Y200.000");
                      f.close();
                  }),
                  FileError::Kind::Write);
    }
    EXPECT_EQ(slurp("prog.nc"), "new\r\n");
    EXPECT_EQ(QDir(".").entryList(QDir::Files | QDir::Hidden).filter("prog").size(), 1);
}

// The bytes a writer hands over stay buffered up to 16 KB: on a disk
// that fills up, the last of them fail only when the file is finished.
struct FullDiskCase {
    const char* name;
    std::size_t bytes;
    std::size_t left;
};

class TextFileOnFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(TextFileOnFullDisk, ReplaceFailsAndKeepsThePreviousFile)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const std::string target = disk.path("prog.nc");
    spit(target, "old\r\n");
    disk.fill(GetParam().left);
    EXPECT_EQ(errorKind([&] {
                  // In lines, as the writers write: the buffer fills and goes
                  // out block by block, the last one when the file is closed.
                  TextFile f(target, TextFile::Mode::Replace);
                  const std::string line = "G01 X100.000 Y200.000\r\n";
                  for (std::size_t n = 0; n < GetParam().bytes; n += line.size())
                      f.writeRaw(line);
                  f.close();
              }),
              FileError::Kind::Write)
        << disk.how();
    disk.release();
    EXPECT_EQ(slurp(target), "old\r\n");
    EXPECT_EQ(QDir(QString::fromStdString(disk.path(""))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"prog.nc"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextFileOnFullDisk,
                         ::testing::Values(FullDiskCase{"SmallFileNoSpace", 100, 0},
                                           FullDiskCase{"LastBlockBeyondTheSpace", 40000, 32768}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFile, FailuresRaiseFileErrors)
{
    EXPECT_EQ(errorKind([] { TextFile f("no-such.txt", TextFile::Mode::Read); }),
              FileError::Kind::Missing);
    EXPECT_EQ(errorKind([] { TextFile f("no-folder/x.txt", TextFile::Mode::Write); }),
              FileError::Kind::Missing);
    EXPECT_EQ(errorKind([] { TextFile f("no-folder/x.txt", TextFile::Mode::Replace); }),
              FileError::Kind::Missing);
    QDir().mkdir("folder");
    EXPECT_EQ(errorKind([] { TextFile f("folder", TextFile::Mode::Read); }),
              FileError::Kind::NoAccess);

    if (::getuid() != 0) {
        spit("locked.txt", "x\r\n");
        QFile::setPermissions("locked.txt", QFileDevice::ReadOwner);
        EXPECT_EQ(errorKind([] { TextFile f("locked.txt", TextFile::Mode::Write); }),
                  FileError::Kind::NoAccess);
        EXPECT_EQ(errorKind([] { TextFile f("locked.txt", TextFile::Mode::Replace); }),
                  FileError::Kind::NoAccess);
        EXPECT_EQ(slurp("locked.txt"), "x\r\n");
        QFile::setPermissions("locked.txt", QFileDevice::WriteOwner);
        EXPECT_EQ(errorKind([] { TextFile f("locked.txt", TextFile::Mode::Read); }),
                  FileError::Kind::NoAccess);
    }

    TextFile w("w.txt", TextFile::Mode::Write);
    std::string line;
    EXPECT_EQ(errorKind([&] { w.readLine(line); }), FileError::Kind::Read);
    TextFile r("w.txt", TextFile::Mode::Read);
    EXPECT_EQ(errorKind([&] { r.writeLine("x"); }), FileError::Kind::Write);
}

TEST(TextFile, WriteFailureInPlaceRaisesTheWriteError)
{
    FileSizeLimit limit(4096);
    EXPECT_EQ(errorKind([] {
                  TextFile f("big.log", TextFile::Mode::Append);
                  for (int i = 0; i < 1000; ++i)
                      f.writeLine("G01 X100.000 Y200.000");
                  f.close();
              }),
              FileError::Kind::Write);
}
