// The drawing dialog and the project list it writes for several drawings.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "dialog_script.h"
#include "filekit/filekit.h"
#include "test_full_disk.h"

namespace {

using filekit_test::DialogScript;
using filekit_test::Scratch;
using platform::FileDialogKind;
using platform::FileError;

// Pairs of shown text and patterns, parted by a bar and closed by two. The tests compare the whole
// string, so a changed filter in the dialog needs the same change here.
const char* const kOpenFilter =
    "qelCAD (*.qe2;*.pj2;*.dxf)|*.qe2;*.pj2;*.dxf|"
    "inportFile (*.nc;*.ncl;*ncp)|*.nc;*.ncl;*.ncp|all|*.*||";
const char* const kSaveFilter = "qelCAD (*.qe2)|*.qe2|DXF (*.dxf)|*.dxf|all|*.*||";

class DrawingDialog : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no queued choice or recorded request
    // carries over to the next one.
    DialogScript script;
    Scratch scratch;
    char buffer[FILEKIT_BUFFER_SIZE] = {};
};

TEST_F(DrawingDialog, ModesPickTheirDialog)
{
    // Modes 1 and 3 ask for the same dialog, which lets the user pick several files; mode 2 asks
    // for the save dialog.
    const struct {
        int mode;
        FileDialogKind kind;
        const char* filter;
    } cases[] = {
        {1, FileDialogKind::OpenMany, kOpenFilter},
        {3, FileDialogKind::OpenMany, kOpenFilter},
        {2, FileDialogKind::Save, kSaveFilter},
    };
    for (const auto& c : cases) {
        // The buffer works both ways: its text goes in as the suggested file name, and after a
        // cancel it must still be there, with 0 returned.
        std::strcpy(buffer, "base.qe2");
        script.cancel();
        EXPECT_EQ(es_fn_qel(c.mode, buffer), 0);
        EXPECT_EQ(std::string(buffer), "base.qe2");
        const auto& shown = script.last();
        EXPECT_EQ(shown.kind, c.kind) << c.mode;
        EXPECT_EQ(shown.filter, c.filter) << c.mode;
        EXPECT_EQ(shown.defaultExtension, "qe2");
        EXPECT_EQ(shown.fileName, "base.qe2");
        EXPECT_EQ(shown.title, "");
        EXPECT_EQ(shown.startFolder, "");
    }
}

TEST_F(DrawingDialog, OtherModesShowNoDialogAndAnswerWithTheCallersText)
{
    for (int mode : {0, 4, -1}) {
        std::strcpy(buffer, "/w/plate.qe2");
        // A nonzero result without a dialog means that the caller's own text stands as the answer.
        EXPECT_NE(es_fn_qel(mode, buffer), 0);
        EXPECT_EQ(std::string(buffer), "/w/plate.qe2");
    }
    EXPECT_TRUE(script.requests().empty());
}

TEST_F(DrawingDialog, OneFileComesBackAsItIsWithoutAList)
{
    const std::string drawing = scratch.make("w/plate.qe2");
    script.choose(drawing);
    ASSERT_NE(es_fn_qel(1, buffer), 0);
    EXPECT_EQ(std::string(buffer), drawing);
    // A list is written only for two or more files; a single choice comes back as its own path.
    EXPECT_FALSE(Scratch::exists(scratch.path("w/qelProjFile.pj2")));
}

TEST_F(DrawingDialog, SeveralFilesBecomeAProjectListInTheirFolder)
{
    const std::string a = scratch.make("w/a.qe2");
    const std::string b = scratch.make("w/部品B.dxf");
    const std::string c = scratch.make("w/c.qe2");
    const std::string list = scratch.path("w/qelProjFile.pj2");
    // The older text must vanish completely, not be added to.
    scratch.make("w/qelProjFile.pj2", "an older list that is replaced\r\n");

    script.choose({a, b, c});
    ASSERT_NE(es_fn_qel(3, buffer), 0);
    // The caller receives the path of the list, not of any drawing, and has to read the drawings
    // from it.
    EXPECT_EQ(std::string(buffer), list);
    // Code page 932 on disk, one line per file in the order chosen.
    const std::string b932 = scratch.path("w/") + "\x95\x94\x95\x69" "B.dxf";
    // The expected name is split into two literals because a B straight after \x69 would be read
    // as one more hex digit.
    EXPECT_EQ(Scratch::read(list), a + "\r\n" + b932 + "\r\n" + c + "\r\n");

    // Two lines after three: if the file were not cut to its new length, the third line would
    // still be there. Mode 1 writes the list just as mode 3 does.
    script.choose({a, b});
    ASSERT_NE(es_fn_qel(1, buffer), 0);
    EXPECT_EQ(Scratch::read(list), a + "\r\n" + b932 + "\r\n");
}

TEST_F(DrawingDialog, AListThatCannotBeWrittenRaisesAndLeavesTheBuffer)
{
    // In the first case the folder does not exist, so the list cannot be created. In the second
    // the folder is there and only the name's encoding fails, which counts as a write error.
    const struct {
        std::vector<std::string> chosen;
        FileError::Kind kind;
    } cases[] = {
        {{scratch.path("gone/a.qe2"), scratch.path("gone/b.qe2")}, FileError::Kind::Missing},
        // No code page 932 form: the reader could never open that line.
        {{scratch.make("w/a.qe2"), scratch.make("w/\xF0\x9F\x98\x80.qe2")}, FileError::Kind::Write},
    };
    for (const auto& c : cases) {
        std::strcpy(buffer, "start.qe2");
        script.choose(c.chosen);
        try {
            es_fn_qel(1, buffer);
            ADD_FAILURE() << "no file error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            // The error names the list, not the drawing that caused it.
            EXPECT_EQ(e.path().substr(e.path().rfind('/') + 1), "qelProjFile.pj2");
        }
        EXPECT_EQ(std::string(buffer), "start.qe2");
    }
    // The folder w exists because of the second case, so this shows that the failed conversion
    // left no partial list behind.
    EXPECT_FALSE(Scratch::exists(scratch.path("w/qelProjFile.pj2")));
}

TEST_F(DrawingDialog, AListOnAFullDiskRaisesAndKeepsTheOlderList)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const std::string list = disk.path("qelProjFile.pj2");
    // The temporary stream closes at the end of this statement, so the older list is written out
    // before the disk is filled.
    std::ofstream(list, std::ios::binary) << "an older list\r\n";
    disk.fill();
    // The drawings are never created; only their names are needed for the list.
    script.choose({disk.path("a.qe2"), disk.path("b.qe2")});
    std::strcpy(buffer, "start.qe2");
    try {
        es_fn_qel(1, buffer);
        ADD_FAILURE() << "no file error on a " << disk.how();
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::Write);
    }
    disk.release();
    // The older list must survive whole, so a failed write may not have emptied it first.
    EXPECT_EQ(Scratch::read(list), "an older list\r\n");
    EXPECT_EQ(std::string(buffer), "start.qe2");
}

TEST_F(DrawingDialog, LongPathsRaiseInsteadOfBeingCut)
{
    // 3 + 1021 = 1024 bytes, one more than the longest path of 1023.
    script.choose("/w/" + std::string(1021, 'n'));
    EXPECT_THROW(es_fn_qel(1, buffer), FileError);

    // Long names fit in the list, but the list's own path must fit.
    const std::string folder = scratch.path(std::string(200, 'f') + "/" + std::string(200, 'g') +
                                            "/" + std::string(200, 'h') + "/" +
                                            std::string(200, 'i') + "/" + std::string(200, 'j'));
    // Five names of 200 and four slashes make 1004 bytes. The slash before them and
    // "/qelProjFile.pj2" add 17, so with the scratch folder in front the list's path passes 1023.
    // Each name alone stays short enough for the file system. make() puts the scratch folder in
    // front itself, hence the substr.
    script.choose({scratch.make(folder.substr(scratch.path().size() + 1) + "/a.qe2"),
                   folder + "/b.qe2"});
    EXPECT_THROW(es_fn_qel(1, buffer), FileError);
    EXPECT_FALSE(Scratch::exists(folder + "/qelProjFile.pj2"));
}

} // namespace
