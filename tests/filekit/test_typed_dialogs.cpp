// The DXF, NC and schedule dialogs: what each shows, what it does with the
// chosen file, and the folder each remembers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "dialog_script.h"
#include "filekit/filekit.h"
#include "test_param_name.h"

namespace {

using filekit_test::DialogScript;
using filekit_test::Scratch;
using platform::FileDialogKind;
using platform::FileError;

using TypedFn = int (*)(int, char*);

// One row per dialog function and mode. The mode numbers are not shared between functions: saving
// is 2 for DXF and NC but 0 for schedules, so a row must carry the number its own function
// expects.
struct TypedCase {
    const char* name;
    TypedFn fn;
    int mode;
    FileDialogKind kind;
    const char* title;
    const char* filter;
    const char* extension;
    const char* fileName;
    bool checksFile;  // open modes prove the file can be read
};

const char* const kDxfFilter = "DXF(*.dxf)|*.dxf|全て(*.*)|*.*||";
const char* const kNcFilter = "NCﾃﾞｰﾀ(*.nc)|*.nc|NCﾃﾞｰﾀ(*.dnc)|*.dnc|全て(*.*)|*.*||";
const char* const kSdlFilter = "Schedule(*.sdl)|*.sdl|全て(*.*)|*.*||";

// Mode 5 stands for a number with no title of its own: the DXF function then shows an open dialog
// with an empty title and still checks the file.
const TypedCase kCases[] = {
    {"dxf_import", es_fn_dxf, 1, FileDialogKind::Open, "import DXF", kDxfFilter, "dxf", "*.dxf", true},
    {"dxf_export", es_fn_dxf, 2, FileDialogKind::Save, "export DXF", kDxfFilter, "dxf", "*.dxf", false},
    {"dxf_other", es_fn_dxf, 5, FileDialogKind::Open, "", kDxfFilter, "dxf", "*.dxf", true},
    {"nc_draw", es_fn_nc, 1, FileDialogKind::Open, "Draw NC", kNcFilter, "nc", "*.nc", true},
    {"nc_export", es_fn_nc, 2, FileDialogKind::Save, "export NC", kNcFilter, "nc", "*.nc", false},
    {"sdl_open", es_fn_sdl, 1, FileDialogKind::Open, "Open Milling  Offset User Process", kSdlFilter,
     "sdl", "*.sdl", true},
    {"sdl_save", es_fn_sdl, 0, FileDialogKind::Save, "Save Milling  Offset User Process", kSdlFilter,
     "sdl", "*.sdl", false},
};

// The script answers the dialogs and records what they were given, and the scratch folder holds
// the files to choose. Each case gets new ones, but the folders remembered by the library live on
// from case to case.
class TypedDialog : public ::testing::TestWithParam<TypedCase> {
protected:
    DialogScript script;
    Scratch scratch;
    char buffer[FILEKIT_BUFFER_SIZE] = {};
};

TEST_P(TypedDialog, ShowsItsDialogReturnsThePathAndStartsNextTimeInItsFolder)
{
    const TypedCase& c = GetParam();
    // The folder carries the case name, for example "w_dxf_import/part.dxf", so a start folder
    // remembered from another case cannot pass for this one.
    const std::string chosen = scratch.make(std::string("w_") + c.name + "/part." + c.extension);
    const std::string folder = scratch.path(std::string("w_") + c.name);

    script.choose(chosen);
    ASSERT_EQ(c.fn(c.mode, buffer), 1);
    EXPECT_EQ(std::string(buffer), chosen);
    const auto& shown = script.last();
    EXPECT_EQ(shown.kind, c.kind);
    EXPECT_EQ(shown.title, c.title);
    EXPECT_EQ(shown.filter, c.filter);
    EXPECT_EQ(shown.defaultExtension, c.extension);
    EXPECT_EQ(shown.fileName, c.fileName);
    // Holds for the save modes too: choosing an existing file only returns its path, and its
    // content stays.
    EXPECT_EQ(Scratch::read(chosen), "data");

    // A cancelled dialog returns 0 but still writes to the buffer: it receives the remembered
    // folder, not the path of the earlier choice. Callers must therefore look at the result before
    // they use the buffer as a file name.
    script.cancel();
    EXPECT_EQ(c.fn(c.mode, buffer), 0);
    EXPECT_EQ(script.last().startFolder, folder);
    EXPECT_EQ(std::string(buffer), folder);
}

TEST_P(TypedDialog, OpenModesRaiseForAMissingFileSaveModesCreateNothing)
{
    const TypedCase& c = GetParam();
    const std::string kept = scratch.make(std::string("kept/a.") + c.extension);
    script.choose(kept);
    // This accepted choice makes "kept" the remembered folder, which gives the failed choice below
    // something that it could wrongly replace.
    ASSERT_EQ(c.fn(c.mode, buffer), 1);

    const std::string missing = scratch.path(std::string("new/b.") + c.extension);
    script.choose(missing);
    if (c.checksFile) {
        // Caught by hand rather than with EXPECT_THROW because the kind and the path inside the
        // error are checked as well.
        try {
            c.fn(c.mode, buffer);
            ADD_FAILURE() << "no file error for " << missing;
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), FileError::Kind::Missing);
            EXPECT_EQ(e.path(), missing);
        }
        // The failed choice changes nothing: the buffer and the next start
        // are still the folder of the earlier file.
        EXPECT_EQ(std::string(buffer), scratch.path("kept"));
        script.cancel();
        c.fn(c.mode, buffer);
        EXPECT_EQ(script.last().startFolder, scratch.path("kept"));
    } else {
        // Neither the file nor its folder "new" has been made, yet a save mode accepts the path
        // and leaves the creating to its caller.
        EXPECT_EQ(c.fn(c.mode, buffer), 1);
        EXPECT_EQ(std::string(buffer), missing);
        EXPECT_FALSE(Scratch::exists(missing));
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TypedDialog, ::testing::ValuesIn(kCases),
                         testparam::CaseName());

TEST(TypedDialogs, EachRemembersItsOwnFolder)
{
    DialogScript script;
    Scratch scratch;
    char buffer[FILEKIT_BUFFER_SIZE];
    script.choose(scratch.make("nc/p.nc"));
    ASSERT_EQ(es_fn_nc(1, buffer), 1);
    script.choose(scratch.make("dxf/p.dxf"));
    ASSERT_EQ(es_fn_dxf(1, buffer), 1);
    // Only a path, no file: schedule mode 0 saves and does not check that the file can be read.
    script.choose(scratch.path("sdl/p.sdl"));
    ASSERT_EQ(es_fn_sdl(0, buffer), 1);

    // The three choices are used up, so these dialogs return 0 and report their folders. DXF and
    // schedules are asked in the opposite mode from before, which shows that opening and saving
    // share one folder per file type.
    EXPECT_EQ(es_fn_nc(1, buffer), 0);
    EXPECT_EQ(std::string(buffer), scratch.path("nc"));
    EXPECT_EQ(es_fn_dxf(2, buffer), 0);
    EXPECT_EQ(std::string(buffer), scratch.path("dxf"));
    EXPECT_EQ(es_fn_sdl(1, buffer), 0);
    EXPECT_EQ(std::string(buffer), scratch.path("sdl"));
}

TEST(TypedDialogs, ScheduleSaveLeavesAnExistingScheduleUntouched)
{
    DialogScript script;
    Scratch scratch;
    char buffer[FILEKIT_BUFFER_SIZE];
    const std::string schedule = scratch.make("old.sdl", "1,2,3\r\n");
    script.choose(schedule);
    ASSERT_EQ(es_fn_sdl(0, buffer), 1);
    EXPECT_EQ(std::string(buffer), schedule);
    EXPECT_EQ(Scratch::read(schedule), "1,2,3\r\n");
}

TEST(TypedDialogs, FolderRemovesTheLastComponentAtEitherSeparator)
{
    DialogScript script;
    char buffer[FILEKIT_BUFFER_SIZE];
    // The cut is made at the last separator of either kind, and the separator goes too.
    // "/tmp/qel/out\cut.nc" therefore gives "/tmp/qel/out", while "/cut.nc" gives an empty text
    // and not "/", the same as a name without a folder.
    const struct {
        const char* chosen;
        const char* folder;
    } cases[] = {
        {"/tmp/qel/out/cut.nc", "/tmp/qel/out"},
        {"/tmp/qel/out\\cut.nc", "/tmp/qel/out"},
        {"/cut.nc", ""},
        {"cut.nc", ""},
    };
    for (const auto& c : cases) {
        script.choose(c.chosen);
        // Mode 2 is used since none of these files exist and an open mode would raise.
        ASSERT_EQ(es_fn_nc(2, buffer), 1) << c.chosen;
        script.cancel();
        es_fn_nc(2, buffer);
        EXPECT_EQ(std::string(buffer), c.folder) << c.chosen;
        EXPECT_EQ(script.last().startFolder, c.folder) << c.chosen;
    }
}

TEST(TypedDialogs, PathsUpTo1023BytesComeBackWholeLongerOnesRaise)
{
    DialogScript script;
    char buffer[FILEKIT_BUFFER_SIZE];
    const std::string folder = "/tmp/" + std::string(900, 'f');
    // The folder has 5 + 900 = 905 bytes, which leaves 1023 - 905 - 1 - 3 = 114 letters between
    // the slash and ".nc".
    const std::string fits = folder + "/" + std::string(1023 - folder.size() - 1 - 3, 'n') + ".nc";
    ASSERT_EQ(fits.size(), 1023u);
    script.choose(fits);
    ASSERT_EQ(es_fn_nc(2, buffer), 1);
    EXPECT_EQ(std::string(buffer), fits);

    // One byte more than fits: 7 + 1014 + 3 = 1024, which leaves no room for the terminator.
    const std::string tooLong = "/tmp/x/" + std::string(1024 - 7 - 3, 'n') + ".nc";
    ASSERT_EQ(tooLong.size(), 1024u);
    script.choose(tooLong);
    EXPECT_THROW(es_fn_nc(2, buffer), FileError);
    script.cancel();
    es_fn_nc(2, buffer);
    // The refused path has not moved the remembered folder, which is still that of the path that
    // fitted.
    EXPECT_EQ(std::string(buffer), folder);
}

// The remembered folders are library state; a fresh copy of the test
// program shows them before any choice: the root for DXF files and
// schedules, the current folder, with "*.nc" as the filter, for NC
// programs.
TEST(TypedDialogsFreshLibrary, StartFoldersBeforeAnyChoice)
{
    // In this style the child process runs the test program anew instead of going on from a fork,
    // so folders remembered by earlier tests are not carried into it. The fast style would inherit
    // them and make the result depend on test order.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DialogScript script;
            char buffer[FILEKIT_BUFFER_SIZE];
            bool right = true;
            const std::string current = std::filesystem::current_path().string();
            for (auto [fn, start] : {std::pair<TypedFn, std::string>{es_fn_dxf, "/"},
                                     {es_fn_nc, current}, {es_fn_sdl, "/"}}) {
                // The junk text proves that the call itself writes the start folder, since a
                // buffer left alone, or still filled by the round before, would otherwise look
                // right. Nothing is scripted, so each dialog returns 0. Failed expectations in the
                // child would not reach the parent, so the results are collected in one flag and
                // passed on as the exit code.
                std::strcpy(buffer, "junk");
                right = right && fn(1, buffer) == 0 && std::string(buffer) == start &&
                        script.last().startFolder == start;
            }
            std::strcpy(buffer, "junk");
            es_fn_nc(1, buffer);
            right = right && script.last().filter.rfind("NCﾃﾞｰﾀ(*.nc)|*.nc|", 0) == 0 &&
                    script.last().title == "Draw NC";
            std::exit(right ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
