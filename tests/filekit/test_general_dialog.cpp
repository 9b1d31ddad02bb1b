// The general open/save dialog and the folder chooser.
#include <gtest/gtest.h>

#include <QWidget>

#include <cstring>

#include "dialog_script.h"
#include "filekit/filekit.h"

namespace {

using filekit_test::DialogScript;
using filekit_test::Scratch;
using platform::FileDialogKind;
using platform::FileError;

class GeneralDialog : public ::testing::Test {
protected:
    // Keeps extension, name, filter and title fixed, so that the tests vary only the start folder
    // and the direction: open is 1 for opening and 0 for saving. The answer lands in buffer.
    int run(const std::string& folder, int open)
    {
        return es_GetFileNameDlg(folder, "tl", "*.tl", "Tool(*.tl)|*.tl||", "工具ファイル", buffer,
                                 open);
    }
    DialogScript script;
    Scratch scratch;
    char buffer[FILEKIT_BUFFER_SIZE] = {};
};

TEST_F(GeneralDialog, PassesTheCallersDialogAndReturnsTheChosenPath)
{
    // The file has to exist for the opening case, since opening a missing file raises.
    const std::string tool = scratch.make("tools/a.tl");
    for (int open : {1, 0}) {
        script.choose(tool);
        ASSERT_EQ(run(scratch.path("tools"), open), 1);
        EXPECT_EQ(std::string(buffer), tool);
        const auto& shown = script.last();
        EXPECT_EQ(shown.kind, open ? FileDialogKind::Open : FileDialogKind::Save);
        EXPECT_EQ(shown.startFolder, scratch.path("tools"));
        EXPECT_EQ(shown.defaultExtension, "tl");
        EXPECT_EQ(shown.fileName, "*.tl");
        EXPECT_EQ(shown.filter, "Tool(*.tl)|*.tl||");
        EXPECT_EQ(shown.title, "工具ファイル");
    }
}

TEST_F(GeneralDialog, CancelLeavesTheInitialFolderInTheBuffer)
{
    std::strcpy(buffer, "something else");
    script.cancel();
    // Here a cancel does change the buffer: it holds the start folder afterwards. The result 0,
    // not the text, tells the caller that nothing was chosen.
    EXPECT_EQ(run("/home/op/tools", 1), 0);
    EXPECT_EQ(std::string(buffer), "/home/op/tools");
}

TEST_F(GeneralDialog, SaveCreatesAMissingFileAndKeepsAnExistingOne)
{
    // The content serves as proof: a save that opened the file by emptying it would lose these
    // bytes.
    const std::string existing = scratch.make("keep.tl", "T1 10.0\r\n");
    script.choose(existing);
    ASSERT_EQ(run(scratch.path(), 0), 1);
    EXPECT_EQ(Scratch::read(existing), "T1 10.0\r\n");

    const std::string fresh = scratch.path("new.tl");
    script.choose(fresh);
    ASSERT_EQ(run(scratch.path(), 0), 1);
    ASSERT_TRUE(Scratch::exists(fresh));
    // read() gives "<unreadable>" for a file it cannot open, so an empty string means the file is
    // there with no bytes in it.
    EXPECT_EQ(Scratch::read(fresh), "");
}

TEST_F(GeneralDialog, FilesThatCannotBeOpenedOrCreatedRaise)
{
    // Each choice is checked after the dialog has answered. A save into a folder that does not
    // exist counts as Missing, as does opening a file that is not there. A folder chosen in place
    // of a file gives NoAccess in both directions.
    const struct {
        std::string chosen;
        int open;
        FileError::Kind kind;
    } cases[] = {
        {scratch.path("none.tl"), 1, FileError::Kind::Missing},
        {scratch.path("no/such/folder.tl"), 0, FileError::Kind::Missing},
        {scratch.path(), 0, FileError::Kind::NoAccess},  // a folder
        {scratch.path(), 1, FileError::Kind::NoAccess},
    };
    for (const auto& c : cases) {
        script.choose(c.chosen);
        try {
            run(scratch.path(), c.open);
            ADD_FAILURE() << "no file error for " << c.chosen;
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.chosen;
            // The error carries the path exactly as it was chosen.
            EXPECT_EQ(e.path(), c.chosen);
        }
    }
}

TEST_F(GeneralDialog, PathsLongerThan1023BytesRaiseAndCreateNothing)
{
    // A start folder of 1024 bytes is refused before any dialog appears, which the empty request
    // list shows.
    EXPECT_THROW(run(std::string(1024, 'd'), 1), FileError);
    EXPECT_TRUE(script.requests().empty());

    // Here the start folder fits and the dialog is shown; it is the chosen path, longer than 1024
    // bytes with the scratch folder in front, that raises.
    const std::string tooLong = scratch.path(std::string(1024, 'n'));
    script.choose(tooLong);
    EXPECT_THROW(run(scratch.path(), 0), FileError);
}

TEST(FolderChooser, StartsInTheFolderOfTheCallersPath)
{
    DialogScript script;
    // A QWidget can only be built while a QApplication exists, so the test program has to provide
    // one.
    QWidget owner;
    char buffer[FILEKIT_BUFFER_SIZE];
    // The start folder is the given text up to and including its last slash or backslash.
    // "/home/op/nc/CL.nc" gives "/home/op/nc/", a text that already ends in a slash stays whole,
    // and a bare file name gives an empty start folder.
    const struct {
        const char* given;
        const char* start;
    } cases[] = {
        {"/home/op/nc/CL.nc", "/home/op/nc/"},
        {"/home/op/nc/", "/home/op/nc/"},
        {"C:\\nc\\CL.nc", "C:\\nc\\"},
        {"CL.nc", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The buffer is input and output at once, so it has to be filled again for each case; the
        // call before left the chosen folder in it.
        std::strcpy(buffer, c.given);
        script.choose("/home/op/out");
        ASSERT_EQ(es_fn_dir(&owner, buffer), 1) << c.given;
        EXPECT_EQ(std::string(buffer), "/home/op/out");
        const auto& shown = script.last();
        EXPECT_EQ(shown.kind, FileDialogKind::Folder);
        EXPECT_EQ(shown.startFolder, c.start) << c.given;
        EXPECT_EQ(shown.title, "フォルダー名選択");
        EXPECT_EQ(shown.owner, &owner);
    }
}

TEST(FolderChooser, CancelKeepsTheBufferAndLongFoldersRaise)
{
    DialogScript script;
    char buffer[FILEKIT_BUFFER_SIZE];
    std::strcpy(buffer, "/home/op/nc/CL.nc");
    script.cancel();
    EXPECT_EQ(es_fn_dir(nullptr, buffer), 0);
    // Unlike the general dialog, the folder chooser leaves the caller's text alone on a cancel.
    EXPECT_EQ(std::string(buffer), "/home/op/nc/CL.nc");

    // 1 + 1023 = 1024 bytes is one too many. The call raises before it touches the buffer, so the
    // old path is still whole.
    script.choose("/" + std::string(1023, 'd'));
    EXPECT_THROW(es_fn_dir(nullptr, buffer), FileError);
    EXPECT_EQ(std::string(buffer), "/home/op/nc/CL.nc");
}

TEST(DialogFilters, BecomeQtNameFilters)
{
    // Each pair becomes one name with its patterns in brackets, even where the text already shows
    // them. Semicolons turn into spaces and *.* into a plain *. The closing bars may be missing,
    // and an empty filter gives an empty list.
    const struct {
        const char* filter;
        std::vector<std::string> names;
    } cases[] = {
        {"DXF(*.dxf)|*.dxf|全て(*.*)|*.*||", {"DXF(*.dxf) (*.dxf)", "全て(*.*) (*)"}},
        {"qelCAD (*.qe2;*.pj2;*.dxf)|*.qe2;*.pj2;*.dxf|all|*.*||",
         {"qelCAD (*.qe2;*.pj2;*.dxf) (*.qe2 *.pj2 *.dxf)", "all (*)"}},
        {"Tool(*.tl)|*.tl", {"Tool(*.tl) (*.tl)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::fileDialogNameFilters(c.filter), c.names) << c.filter;
}

} // namespace
