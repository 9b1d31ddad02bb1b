// The class NC command in the real window: sent through the frame, it
// writes the program of the drawing's class elements and leaves the
// drawing as it was.
#include <QPushButton>

#include "classnc_command_fixture.h"
#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "core/CommandIds.h"
#include "nc_run_boxes.h"
#include "platform/messagebox.h"

namespace {

// Bits 1 and 2 make the run derive extra elements, so this checks that such a run still ends in
// completion with the drawing untouched.
TEST_F(ClassNcCommand, WritesTheProgramAndReportsCompletion)
{
    platform::RecordingResponder boxes;
    settings().OptionWords[1] = 1 | 2;  // centre drills and chamfers are added
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    EXPECT_TRUE(written());
    EXPECT_TRUE(QFile::exists(dir.path() + "/tool.lst"));
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().back(), ncboxes::completed(settings().NcSystemData.NcFileName));
    // The derived centre drills and chamfers must not stay behind as figures, and the run must not
    // mark the drawing as modified.
    EXPECT_EQ(doc->m_FigureCount, 2);
    EXPECT_FALSE(doc->IsModified());
}

// The contour NC dialog leaves only the name body in the settings; the
// class NC program still gets its extension.
TEST_F(ClassNcCommand, AfterTheContourNcDialogTheProgramKeepsItsExtension)
{
    platform::RecordingResponder boxes;
    settings().NcSystemData.NcFileName = "CL.nc";
    settings().NcSystemData.aCode9 = dir.path().toStdString() + "/";
    ASSERT_TRUE(frame->SendCommand(cmd::ContourNcDialog));
    ASSERT_NE(m_pNcConvmain, nullptr);
    m_pNcConvmain->m_Go->click();
    ASSERT_TRUE(frame->SendCommand(cmd::ContourNcDialog));
    // Precondition for the rest: unless the settings hold the bare CL here, the class run below
    // would not show that the extension is put back.
    ASSERT_EQ(settings().NcSystemData.NcFileName, "CL");

    // Drops the boxes of the contour dialog, so the checks below see only those of the class NC
    // run.
    boxes.clear();
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    EXPECT_TRUE(written());
    EXPECT_FALSE(QFile::exists(dir.path() + "/CL"));
    ASSERT_FALSE(boxes.texts().empty());
    // The name is spelled out instead of read from the settings, which held only CL before this
    // run.
    EXPECT_EQ(boxes.texts().back(), ncboxes::completed("CL.nc"));
}

TEST_F(ClassNcCommand, CurrentClassOnlyAsksAndCancelWritesNothing)
{
    settings().ClassSettings.currentClassOnly = 1;
    settings().ClassSettings.classNumber = 202;
    {
        // The inner block ends this responder before the second run, which gets a new one without
        // the Cancel answer.
        platform::RecordingResponder boxes;
        boxes.answer(platform::MbResult::Cancel);
        ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
        // Comparing the whole list also proves that no further box follows the Cancel.
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"NC Create Only Class（202）   OK？"});
        EXPECT_FALSE(written());
    }
    platform::RecordingResponder boxes;
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    ASSERT_TRUE(written());
    QFile f(dir.path() + "/CL.nc");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray program = f.readAll();
    EXPECT_TRUE(program.contains("X10.0"));
    // The leading line feed limits the match to a position line of its own. A tool change block
    // such as "G90 G00 G54 X0.0 Y0.0" has a blank before X0.0 and may stay. The file is opened
    // without text mode, so the CR LF is matched as written.
    EXPECT_FALSE(program.contains("\nX0.0 Y0.0\r\n"));
}

} // namespace

namespace {

TEST_F(ClassNcCommand, SubProgramsAreSplitAndTheMarkedProgramGoes)
{
    platform::RecordingResponder boxes;
    settings().OptionWords[5] = 1;
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    // After a successful split CL.nc is gone, yet the completion box still names it.
    EXPECT_FALSE(written());
    EXPECT_TRUE(QFile::exists(dir.path() + "/O0001.nc"));
    EXPECT_EQ(boxes.texts().back(), ncboxes::completed(settings().NcSystemData.NcFileName));
}

// The added depths run from 10.1 (k = 1) to 19.9 (k = 99), so none repeats and each opens its own
// sub program.
TEST_F(ClassNcCommand, ASplitOfTooManySubProgramsIsNoCompletion)
{
    // Every new depth of the drill opens a sub program: 100 in all.
    for (int k = 1; k <= 99; ++k)
        addHole(101, 20.0 + k, 10.0 + 0.1 * k);
    platform::RecordingResponder boxes;
    settings().OptionWords[5] = 1;
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    EXPECT_TRUE(written());  // the marked program stays
    // An early and a late sub program and the main program stand for the whole set: a refused
    // split must leave no part of it.
    for (const char* name : {"/O0001.nc", "/O0098.nc", "/CL-00MAIN.nc"})
        EXPECT_FALSE(QFile::exists(dir.path() + name)) << name;
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_NE(boxes.texts().back().find("サブプログラムの数が多すぎます"), std::string::npos);
    ncboxes::expectNoCompletion(boxes.texts());
}

} // namespace

namespace {

TEST_F(ClassNcCommand, ThePlotDrawsTheNewProgramFromAboveAndTheOriginReturns)
{
    platform::RecordingResponder boxes;
    // Assigning 128 alone leaves bits 1 and 2 clear, so no centre drills or chamfers are derived
    // here.
    settings().OptionWords[1] = 128;
    int ox = 0, oy = 0;
    // Read before the command, as the reference for the origin check after the plot.
    gs_Getgpram(&ox, &oy);
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    const SdNcDrawSettings& plot = settings().NcDrawSettings;
    EXPECT_EQ(plot.PlotFileName, settings().NcSystemData.NcFileName);
    // The angles 90, 0, 0 are the view from above.
    EXPECT_EQ(plot.ncViewAngleA, 90.0);
    EXPECT_EQ(plot.ncViewAngleB, 0.0);
    EXPECT_EQ(plot.ncViewAngleC, 0.0);
    int nx = 0, ny = 0;
    gs_Getgpram(&nx, &ny);
    EXPECT_EQ(QPoint(nx, ny), QPoint(ox, oy));
    EXPECT_EQ(boxes.texts().back(), ncboxes::completed(settings().NcSystemData.NcFileName));
}

} // namespace
