// Program starts, the desktop's opener, the program folder and names
// looked up without regard to case.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>

#include "platform/paths.h"
#include "platform/process.h"

using namespace platform;

namespace {

// Records launch requests in place of the desktop.
class LaunchRecorder {
public:
    explicit LaunchRecorder(bool result = true)
    {
        // The responder holds a pointer to this recorder, so the recorder must stay at the same
        // address for as long as the responder is installed. Each request is copied into the list
        // before the preset result goes back.
        setLaunchResponder([this, result](const LaunchRequest& r) {
            requests.push_back(r);
            return result;
        });
    }
    // An empty responder replaces the lambda before the list it writes to is destroyed.
    ~LaunchRecorder() { setLaunchResponder({}); }
    std::vector<LaunchRequest> requests;
};

void touch(const QString& path)
{
    // The stream is a temporary, so the file is closed and its single byte written out before the
    // next statement runs.
    std::ofstream(path.toStdString()) << "x";
}

} // namespace

TEST(Process, StartProgramPassesArgumentsAsTheyAre)
{
    {
        // The inner block ends the recording, so the starts below it run without the responder and
        // its fixed true.
        LaunchRecorder rec;
        // The blanks and the semicolon would split this text if a shell read it; it must arrive as
        // one argument.
        EXPECT_TRUE(startProgram("qeltool", {"/data/my tools; rm -rf x.tl"}));
        ASSERT_EQ(rec.requests.size(), 1u);
        EXPECT_EQ(rec.requests[0].kind, LaunchRequest::Kind::Program);
        EXPECT_EQ(rec.requests[0].target, "qeltool");
        EXPECT_EQ(rec.requests[0].args, (std::vector<std::string>{"/data/my tools; rm -rf x.tl"}));
    }
    // A real start, and one of a program that does not exist.
    EXPECT_TRUE(startProgram("/bin/true", {"a b;c"}));
    EXPECT_FALSE(startProgram("/no/such/program", {}));
    EXPECT_FALSE(startProgram("", {}));
}

TEST(Process, TextViewerAndShellOpenGetAbsolutePaths)
{
    touch("millist.log");
    LaunchRecorder rec;
    EXPECT_TRUE(openTextViewer("millist.log"));
    EXPECT_TRUE(openWithShell("partMenu.ini"));
    EXPECT_TRUE(openWithShell("https://example.com/page"));
    EXPECT_TRUE(openWithShell("mailto:someone@example.com"));
    ASSERT_EQ(rec.requests.size(), 4u);
    EXPECT_EQ(rec.requests[0].kind, LaunchRequest::Kind::TextViewer);
    EXPECT_EQ(rec.requests[0].target, QFileInfo("millist.log").absoluteFilePath().toStdString());
    EXPECT_EQ(rec.requests[1].kind, LaunchRequest::Kind::Shell);
    EXPECT_EQ(rec.requests[1].target, QFileInfo("partMenu.ini").absoluteFilePath().toStdString());
    // A web or mail address stays as given, whereas the relative file names above become absolute
    // paths.
    EXPECT_EQ(rec.requests[2].target, "https://example.com/page");
    EXPECT_EQ(rec.requests[3].target, "mailto:someone@example.com");
}

TEST(Process, MissingFilesDoNotOpen)
{
    // With no recorder in place, the false comes from the functions themselves and not from a
    // preset result.
    EXPECT_FALSE(openTextViewer("no-such.log"));
    EXPECT_FALSE(openWithShell("no-such.chm"));
    EXPECT_FALSE(openWithShell(""));
    EXPECT_FALSE(openTextViewer(""));
}

TEST(Paths, ProgramFolders)
{
    const std::string exe = executableFolder();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.back(), '/');
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(exe) + "test_platform"));
    EXPECT_EQ(programFolder(), exe);  // the build folder is writable
    EXPECT_EQ(findProgramBeside("test_platform"), exe + "test_platform");
    EXPECT_EQ(findProgramBeside("no_such_program"), "");
    EXPECT_EQ(findProgramBeside("../bin/test_platform"), "");

    // A folder that cannot be written to gives the user's data folder.
    QTemporaryDir home;
    // The variable applies to the whole process, so it is set just for this one call.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    const std::string data = programFolderFor("/no/such/folder");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(data, (home.path() + "/Tovrin/qelcad/").toStdString());
    // The temporary home starts out empty, so the call itself must have created the folder.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(data)).isDir());
}

TEST(Paths, FindFileNoCase)
{
    QTemporaryDir dir;
    touch(dir.filePath("partMenu.ini"));
    touch(dir.filePath("partVmill.ini"));
    // This name and the next differ only in case, so the test needs a file system that keeps them
    // as two files.
    touch(dir.filePath("Tool.LST"));
    touch(dir.filePath("tool.lst"));
    const std::string folder = dir.path().toStdString();
    EXPECT_EQ(findFileNoCase(folder, "PartMenu.ini"), folder + "/partMenu.ini");
    // A slash already at the end of the folder is not doubled in the result.
    EXPECT_EQ(findFileNoCase(folder + "/", "partVMill.ini"), folder + "/partVmill.ini");
    EXPECT_EQ(findFileNoCase(folder, "tool.lst"), folder + "/tool.lst");  // exact spelling wins
    EXPECT_EQ(findFileNoCase(folder, "Tool.LST"), folder + "/Tool.LST");
    // Neither file has this exact spelling and both match without case; the expected one comes
    // first in byte order, 'T' (0x54) before 't' (0x74).
    EXPECT_EQ(findFileNoCase(folder, "TOOL.lst"), folder + "/Tool.LST");
    EXPECT_EQ(findFileNoCase(folder, "missing.ini"), "");
    EXPECT_EQ(findFileNoCase("/no/such/folder", "x"), "");
}
