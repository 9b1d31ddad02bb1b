// The system-value dump: its header, its forty value lines in order with
// the flags as TRUE or FALSE, a second run replacing the first, and the
// command writing it to the program folder and opening it.
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "nc_keep.h"
#include "test_text_lines.h"
#include "view_fixture.h"

namespace {

// The first two tests call WriteSystemValueLog directly with path(); the other two send the
// SystemValueDump command, which builds its own file name from the program folder setting. That
// setting points into the temporary folder, so nothing is written beside the test program. The
// file is read back as text lines and rows are addressed by their position after the header.
class DumpTest : public ViewTest {
protected:
    // The same file name on each call within a test, which the rerun test needs for its second
    // dump to meet the first.
    std::string path() const { return dir.filePath("dump.log").toStdString(); }
    QTemporaryDir dir;
};

// The header ends with the empty line at index 7, so the first value row is at index 8.
constexpr int HeaderLines = 8;

TEST_F(DumpTest, WritesTheHeaderAndFortyValueLinesInOrder)
{
    // The two drag flags get opposite values, so a row that printed the other one's flag would
    // show up.
    m_LDragFlg = 1;
    m_RDragFlg = 0;
    fx_mMoveMous = 1;
    dm_type = 42;
    aline = 3;
    bline = 4;
    cline = 5;
    view->gscale_back = 2.5;
    view->WriteSystemValueLog(path());

    const std::vector<std::string> lines = readTextLines(path());
    // Row 18's caption holds a line break of its own.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(HeaderLines + 40 + 1));
    EXPECT_EQ(lines[0], "///////////////////////////////////////////////");
    EXPECT_EQ(lines[2], "//       View クラス　システム変数郡         //");
    EXPECT_EQ(lines[6], "///////////////////////////////////////////////");
    EXPECT_EQ(lines[7], "");

    // Each name ends in the tab or blank that follows it in the row. With the tab put in front
    // below, "gscale" cannot match the gscale_back row, nor "dm_Sel" the dm_SelCount row.
    const std::vector<std::string> names = {
        "gscale\t",        "gscale_back\t",  "m_LDragFlg\t",      "m_RDragFlg\t",
        "m_flgraver\t",    "crtCommandFlg\t", "sub_FLG\t",        "qelCADCommandFlg ",
        "dmFlg\t",         "beforeCommandFlg ", "fx_mStPos\t",    "fx_mSelect\t",
        "fx_mPopMenu\t",   "m_2PointMouseCoun ", "setSelectLength\t", "flg_FileMarge ",
        "txtstr\t",        "fx_mp3c\t",       "pflg\t",           "dm_befoe_save\t",
        "dm_px1\t",        "dm_px2\t",        "dm_px3\t",         "dm_cx\t",
        "dm_sa\t",         "dm_srd\t",        "dm_beforex1\t",    "dm_beforeAng\t",
        "dm_le1\t",        "aline\t",         "dm_count\t",       "dm_type\t",
        "dm_ST\t",         "dm_Sel\t",        "dm_SelCount\t",    "dm_removeflg\t",
        "txt_type\t",      "fx_mMoveMous\t",  "fx_mUndo\t",       "ImegePrint_flg ",
    };
    std::vector<std::string> values;
    // Forty-one lines follow the header because one caption spans two. The half without an equals
    // sign is dropped here, which leaves one entry per row and lets values[i] match names[i].
    for (std::size_t i = HeaderLines; i < lines.size(); ++i)
        if (lines[i].find('=') != std::string::npos)
            values.push_back(lines[i]);
    ASSERT_EQ(values.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_NE(values[i].find("\t" + names[i]), std::string::npos) << i << ": " << values[i];

    // The scale is whatever the new view set, so the expected text is formatted from the live
    // value; %f gives six decimals, as in 2.500000 in the next row.
    EXPECT_EQ(values[0], platform::formatC("描画スケール                           \t\tgscale\t           \t=%f",
                                           gs_Getgscale()));
    EXPECT_EQ(values[1], "前戻り　スケール                 \t\tgscale_back\t    \t=2.500000");
    EXPECT_EQ(values[2], "左ボタンが押\tされてる場合         \t\tm_LDragFlg\t  \t=TRUE");
    EXPECT_EQ(values[3], "右ボタンが押されてる場合　      \t\tm_RDragFlg\t   \t=FALSE");
    // One row carries three variables, so aline, bline and cline have no rows of their own for the
    // last two.
    EXPECT_EQ(values[29], "選択番号                             \t\taline\t           \t=3  bline\t=4  cline\t=5");
    EXPECT_EQ(values[31], "寸法線の種類を設定                     \t\tdm_type\t         \t=42");
    EXPECT_EQ(values[37], "作図に必要な点の数が揃った場合TRUEになるt\tfx_mMoveMous\t \t=TRUE");
}

// Both runs write to one path. Had the second appended, the file would hold 98 lines instead of 49
// and two dm_type rows, the first with 11.
TEST_F(DumpTest, ASecondRunLeavesOnlyTheSecondDump)
{
    dm_type = 11;
    view->WriteSystemValueLog(path());
    dm_type = 81;
    view->WriteSystemValueLog(path());
    const std::vector<std::string> lines = readTextLines(path());
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(HeaderLines + 40 + 1));
    int kinds = 0;
    for (const std::string& l : lines)
        if (l.find("dm_type\t") != std::string::npos) {
            ++kinds;
            EXPECT_NE(l.find("=81"), std::string::npos);
        }
    EXPECT_EQ(kinds, 1);
}

TEST_F(DumpTest, TheCommandWritesIntoTheProgramFolderAndOpensTheFile)
{
    view->RegisterDisplayCommands();
    settings().FilePaths.m_ProgramFolder = dir.path().toStdString() + "/";
    std::vector<platform::LaunchRequest> launched;
    // Returning true reports a successful launch, so the command takes its normal course while the
    // request is kept for comparison.
    platform::setLaunchResponder([&](const platform::LaunchRequest& r) {
        launched.push_back(r);
        return true;
    });
    const bool ran = frame->SendCommand(cmd::SystemValueDump);
    // The responder refers to the local vector, so it is removed before the first ASSERT, which
    // could leave the function early.
    platform::setLaunchResponder({});

    ASSERT_TRUE(ran);
    const std::string written = dir.filePath("qelcadsystemviewvalue.log").toStdString();
    EXPECT_EQ(readTextLines(written).size(), static_cast<std::size_t>(HeaderLines + 40 + 1));
    nckeep::keepText(written);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].kind, platform::LaunchRequest::Kind::Shell);
    EXPECT_EQ(launched[0].target, written);
}

// The folder "missing" is not created, so the log cannot be opened for writing. One box must
// appear, and the launch that follows a good dump must not.
TEST_F(DumpTest, AFolderThatCannotTakeTheFileGetsTheFileErrorBoxAndNothingOpens)
{
    view->RegisterDisplayCommands();
    settings().FilePaths.m_ProgramFolder = dir.filePath("missing").toStdString() + "/";
    bool launched = false;
    platform::setLaunchResponder([&](const platform::LaunchRequest&) { return launched = true; });
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::SystemValueDump);
    platform::setLaunchResponder({});
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(launched);
}

} // namespace
