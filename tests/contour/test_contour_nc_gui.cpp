// The contour NC dialog, the frame's contour NC commands, the contour NC
// command and the schedule, in the real main frame and drawing window.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QLineEdit>
#include <QSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <tuple>

#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "contour/ContourSchedule.h"
#include "contour/NcPlot.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/dialog_responder.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "rs274_check.h"
#include "test_full_disk.h"
#include "view_fixture.h"

namespace {

// One call of BuildNcFileName and the path it must give. The kind picks the suffix: none, a
// diameter, a radius, or a text of its own.
struct NameCase {
    const char* name;
    const char* kind;
    double radius;
    const char* file;
};

class NcFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NcFileNames, FolderPrefixNameSuffixExtension)
{
    const NameCase& c = GetParam();
    std::string out;
    // The suffix holds the size in hundredths with at least three digits. Radius 5.0 gives the
    // diameter 10.00 and so D1000 for "-DIA", but R500 for "-RUD"; radius 0.001 gives 0.2
    // hundredths, written D000. Any other text is taken as the suffix itself, less its point:
    // "-A.B" becomes "-AB".
    BuildNcFileName("O", ".nc", c.kind, "C:/", "1234", c.radius, out);
    EXPECT_EQ(out, c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NcFileNames,
    ::testing::Values(NameCase{"NoSuffix", "", 5.0, "C:/O1234.nc"},
                      NameCase{"Diameter", "-DIA", 5.0, "C:/O1234-D1000.nc"},
                      NameCase{"TinyDiameter", "-DIA", 0.001, "C:/O1234-D000.nc"},
                      NameCase{"Radius", "-RUD", 5.0, "C:/O1234-R500.nc"},
                      NameCase{"OwnText", "-A.B", 5.0, "C:/O1234-AB.nc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NcFileNames, AFolderEndingInABackslashStillNamesTheFolder)
{
    std::string out;
    // The literal ends in a single backslash. It must come out as a slash, because on a POSIX
    // system a backslash is an ordinary character and would become part of the file's name.
    BuildNcFileName("O", ".nc", "", "/tmp/nc\\", "7", 1.0, out);
    EXPECT_EQ(out, "/tmp/nc/O7.nc");
}

// Runs the dialogs through the frame's commands. Both dialogs hang on global pointers, so a test
// may leave one open and TearDown removes it before the window goes; after a test that closed its
// dialog the pointer is null and the delete does nothing.
class ContourNcGui : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The folder must end in a slash, since the tests join it directly to names such as
        // "O2001.nc".
        settings().NcSystemData.aCode9 = QDir::currentPath().toStdString() + "/";
    }
    void TearDown() override
    {
        delete m_pNcConvmain;
        delete m_pNCProfile;
        ViewTest::TearDown();
    }
    void send(int id) { frame->SendCommand(id); }

    // Replaces the contour NC command of the view by a recorder of the NC
    // file name each run is asked for.
    void recordRuns()
    {
        // Name and mode are taken at the moment of the run, not afterwards. Go puts the full path
        // into NcFileName only for the run and then restores the typed body, so a later look at
        // the setting would miss what the command was given.
        view->CommandTable().add(cmd::CreateContourNc, [this] {
            runs.push_back(settings().NcSystemData.NcFileName);
            codes.push_back(qelCADCommandFlg);
        });
    }

    // One entry for each run asked for, in order; it stays empty when Go refuses. It means
    // something only after recordRuns, as otherwise the real command runs and nothing is noted
    // here.
    std::vector<std::string> runs;
    std::vector<int> codes;
    platform::RecordingResponder boxes;
};

TEST_F(ContourNcGui, CreateOpensTheDialogForMillingAndASecondCreateClosesIt)
{
    // A value other than the expected 0, so that the check below shows that opening the dialog
    // resets the side to "Non".
    settings().NcSystemData.compensationType = 2;
    send(cmd::ContourNcDialog);
    ASSERT_NE(m_pNcConvmain, nullptr);
    EXPECT_TRUE(m_pNcConvmain->isVisible());
    EXPECT_EQ(settings().NcSystemData.commandMemory, mode::ContourNc);
    EXPECT_EQ(settings().NcSystemData.compensationType, 0);
    EXPECT_EQ(m_pNcConvmain->m_Side->currentText(), "Non");
    EXPECT_TRUE(m_pNcConvmain->m_Option->isEnabled());
    // The command is a switch: with the dialog open it deletes it and clears the global pointer,
    // while the contour NC mode stays set.
    send(cmd::ContourNcDialog);
    EXPECT_EQ(m_pNcConvmain, nullptr);
    EXPECT_EQ(qelCADCommandFlg, mode::ContourNc);
}

TEST_F(ContourNcGui, WireCutPresetOpensTheDialogForWireCut)
{
    // Starts away from zero so that the 0.0 below must come from the wire-cut preset.
    settings().NcSystemData.toolRadius = 4.0;
    send(cmd::WireCutNc);
    ASSERT_NE(m_pNcConvmain, nullptr);
    EXPECT_EQ(settings().NcSystemData.commandMemory, mode::WireCutNc);
    EXPECT_EQ(settings().NcSystemData.toolRadius, 0.0);
    EXPECT_EQ(settings().NcSystemData.aroundPitch, 1.0);
    EXPECT_EQ(settings().CommandInputs.toolDisplay, 1);
    recordRuns();
    QTest::mouseClick(m_pNcConvmain->m_Go, Qt::LeftButton);
    EXPECT_EQ(codes, std::vector<int>{mode::WireCutNc});
}

TEST_F(ContourNcGui, GoWritesUnderTheFullNameAndKeepsTheNameBody)
{
    settings().NcSystemData.aCode21 = "-DIA";
    send(cmd::ContourNcDialog);
    NcConvmain* d = m_pNcConvmain;
    d->m_Name->setText("1234");
    // A diameter of 0 is not kept as zero: the radius becomes 0.001, which the "-DIA" suffix then
    // rounds down to D000 in the file name.
    d->m_Diameter->setEditText("0");
    // The slider and the setting do not share a scale: position 3 is stored as pace 0.
    d->m_Pace->setValue(3);
    d->m_DNumber->setText("7");
    recordRuns();
    QTest::mouseClick(d->m_Go, Qt::LeftButton);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], settings().NcSystemData.aCode9 + "O1234-D000.nc");
    EXPECT_EQ(settings().NcSystemData.NcFileName, "1234");
    EXPECT_DOUBLE_EQ(settings().NcSystemData.toolRadius, 0.001);
    EXPECT_EQ(settings().NcSystemData.toolPathPace, 0);
    EXPECT_EQ(settings().NcSystemData.toolOffsetNumber, 7);
}

// The tool diameter, allowance and D number typed into the dialog: Go
// writes a program only when each holds its number; anything else is
// refused with the option sheet's message and starts nothing, leaving the
// settings as they were.
struct TypedField {
    const char* name;
    int field;  // 0 diameter, 1 allowance, 2 D number
    const char* text;
    const char* refusal;  // nullptr: taken
};

class ContourNcTyping : public ContourNcGui, public ::testing::WithParamInterface<TypedField> {};

TEST_P(ContourNcTyping, GoTakesOnlyNumbers)
{
    const TypedField& c = GetParam();
    send(cmd::ContourNcDialog);
    NcConvmain* d = m_pNcConvmain;
    ASSERT_NE(d, nullptr);
    d->m_Name->setText("1234");
    d->m_Diameter->lineEdit()->clear();
    // Typed key by key, because setText does not send Qt's textEdited signal and a handler on it
    // would be passed over. The 8 sets the tool radius to 4.0, the value expected wherever the
    // diameter is not the field under test.
    QTest::keyClicks(d->m_Diameter->lineEdit(), "8");
    d->m_Allowance->setText("0.5");
    d->m_DNumber->setText("7");
    QLineEdit* const fields[] = {d->m_Diameter->lineEdit(), d->m_Allowance, d->m_DNumber};
    fields[c.field]->clear();
    QTest::keyClicks(fields[c.field], QString::fromUtf8(c.text));
    // Copied after the typing and before Go, so the comparisons below show what Go itself changed.
    // The diameter typed has already reached the settings by now.
    const SdNcSystemData before = settings().NcSystemData;
    recordRuns();
    QTest::mouseClick(d->m_Go, Qt::LeftButton);
    const SdNcSystemData& nc = settings().NcSystemData;
    if (c.refusal != nullptr) {
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.refusal});
        EXPECT_TRUE(runs.empty());
        // Typing sets the tool at once while the text is a number ("1" of
        // "1O"); text that is none leaves it.
        if (c.field != 0) {
            // Left out for the diameter cases, where the leading "1" of "1O" has already made the
            // radius 0.5 before the letter arrives.
            EXPECT_EQ(nc.toolRadius, 4.0);
        }
        EXPECT_EQ(nc.leave, before.leave);
        EXPECT_EQ(nc.toolOffsetNumber, before.toolOffsetNumber);
        EXPECT_EQ(nc.NcFileName, before.NcFileName);
        return;
    }
    EXPECT_TRUE(boxes.texts().empty());
    ASSERT_EQ(runs.size(), 1u);
    // The field under test holds 5 and the others their first texts: diameter 5 gives radius 2.5
    // against 4.0 from the 8, the allowance is 5.0 against 0.5, and the D number 5 against 7.
    EXPECT_EQ(nc.toolRadius, c.field == 0 ? 2.5 : 4.0);
    EXPECT_EQ(nc.leave, c.field == 1 ? 5.0 : 0.5);
    EXPECT_EQ(nc.toolOffsetNumber, c.field == 2 ? 5 : 7);
}

// The D number has two refusals: text that is no number gets the general message, while a number
// that is a fraction or lies outside 0 to 65535 gets the one with the range. A bare trailing point
// is no fraction, so "5." passes as 5 in all three fields.
INSTANTIATE_TEST_SUITE_P(
    Dialog, ContourNcTyping,
    ::testing::Values(TypedField{"DiameterWithALetterO", 0, "1O", "数値を入力してください。"},
                      TypedField{"DiameterWithADecimalComma", 0, "5,0", "数値を入力してください。"},
                      TypedField{"DiameterFive", 0, "5", nullptr},
                      TypedField{"DiameterFiveAndAPoint", 0, "5.", nullptr},
                      TypedField{"AllowanceWithALetterO", 1, "1O", "数値を入力してください。"},
                      TypedField{"AllowanceWithADecimalComma", 1, "5,0", "数値を入力してください。"},
                      TypedField{"AllowanceFiveAndAPoint", 1, "5.", nullptr},
                      TypedField{"DNumberWithALetterO", 2, "1O", "数値を入力してください。"},
                      TypedField{"DNumberWithAFraction", 2, "5.5", "0 から 65535 までの整数を入力してください。"},
                      TypedField{"DNumberBeyondItsRange", 2, "70000", "0 から 65535 までの整数を入力してください。"},
                      TypedField{"DNumberFiveAndAPoint", 2, "5.", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContourNcGui, EnterAndEscDoNotCloseTheDialog)
{
    send(cmd::ContourNcDialog);
    // By default a Qt dialog closes on Esc, and Enter presses its default button, so the dialog
    // has to hold back both keys. The pointer is tested before the visibility because closing this
    // dialog deletes it.
    QTest::keyClick(m_pNcConvmain, Qt::Key_Escape);
    QTest::keyClick(m_pNcConvmain, Qt::Key_Return);
    ASSERT_NE(m_pNcConvmain, nullptr);
    EXPECT_TRUE(m_pNcConvmain->isVisible());
}

TEST_F(ContourNcGui, CloseEndsTheToolDisplayAndUserCompensation)
{
    send(cmd::ContourNcWithTools);
    EXPECT_EQ(settings().CommandInputs.toolDisplay, 1);
    // Setting the index from code does not send the combo box's activated signal, so the slot is
    // called by hand. Item 3 stores the compensation type 13, which the close button must take
    // back to 0 together with the tool display.
    m_pNcConvmain->m_Side->setCurrentIndex(3);
    m_pNcConvmain->OnSideChange(3);
    EXPECT_EQ(settings().NcSystemData.compensationType, 13);
    QTest::mouseClick(m_pNcConvmain->m_Close, Qt::LeftButton);
    EXPECT_EQ(m_pNcConvmain, nullptr);
    EXPECT_EQ(settings().CommandInputs.toolDisplay, 0);
    EXPECT_EQ(settings().NcSystemData.compensationType, 0);
}

TEST_F(ContourNcGui, OriginButtonArmsTheNcOriginPick)
{
    send(cmd::ContourNcDialog);
    QTest::mouseClick(m_pNcConvmain->m_OriginButton, Qt::LeftButton);
    EXPECT_EQ(qelCADCommandFlg, mode::NcOrigin);
    EXPECT_EQ(status(1), "SET CL ORIGIN");
}

TEST_F(ContourNcGui, OneToOneSwitchesBit4AndItsCheckMark)
{
    // The mark runs against the bit: it shows while the bit of value 8 is clear, which means
    // output of the tool centre. The first command sets the bit and takes the mark away, the
    // second reverses both.
    EXPECT_TRUE(frame->Router().state(cmd::ToolCentreOutput).checked);
    send(cmd::ToolCentreOutput);
    EXPECT_EQ(settings().NcSystemData.pickBits & 8, 8);
    EXPECT_EQ(status(1), "ＮＣ輪郭1：1\tで　出力");
    EXPECT_FALSE(frame->Router().state(cmd::ToolCentreOutput).checked);
    send(cmd::ToolCentreOutput);
    EXPECT_EQ(status(1), "工具中心\t\tで　出力");
}

TEST_F(ContourNcGui, ContourNcCommandAsksFirstAndLeavesTheTableAsItWas)
{
    // The figure table counts from 1, so the index addLine returns is also the number of figures.
    const int count = addLine(0, 0, 10, 0);
    doc->m_SelectFlags[count] = 1;
    settings().NcSystemData.compensationType = 1;
    settings().CommandInputs.lineOffsetValue = 3.0;
    // Queued for the first question only. Cancel must end the command there, with no second box
    // and the line offset still at its marker of 3.0; the second run below goes through and leaves
    // the offset at 0.
    boxes.answer(platform::MbResult::Cancel);
    send(cmd::CreateContourNc);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "工具径 = 20.000 \n残し量  = 0.000\n\n輪郭 回数 = 1    ピッチ  = 5.00\nZﾋﾟｯｸ回数 = 1    ピッチ  = 1.00\n\n"
              "ORG SH   X= 0.000000    Y=0.000000 \n輪郭モード");
    EXPECT_EQ(settings().CommandInputs.lineOffsetValue, 3.0);

    send(cmd::CreateContourNc);
    EXPECT_EQ(doc->m_FigureCount, count);
    EXPECT_EQ(settings().MoveSettings.SavedFigureCount, count);
    EXPECT_EQ(settings().CommandInputs.lineOffsetValue, 0.0);
}

TEST_F(ContourNcGui, ScheduleRunsEveryActiveRowAndListsThem)
{
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    ASSERT_NE(s, nullptr);
    // The fields show row 1 as Go will run it.
    EXPECT_EQ(s->m_DepthEdit->text(), "-10");
    EXPECT_EQ(s->m_DNoEdit->text(), "10");
    // Row 1 is active from the start, so rows 1 and 3 are run. Each program's name is the typed
    // number followed by the row in two digits: 20 and row 3 give O2003.
    s->m_Rows[3].active = 1;
    s->m_Rows[3].diameter = 6.0;
    s->m_Rows[3].passes = 1;
    s->m_Rows[3].pitch = 5.0;
    s->m_Rows[5].active = 2;  // not 1: not run
    s->m_NumberEdit->clear();
    QTest::keyClicks(s->m_NumberEdit, "20");
    recordRuns();
    QTest::mouseClick(s->m_Go, Qt::LeftButton);
    const std::string folder = settings().NcSystemData.aCode9;
    EXPECT_EQ(runs, (std::vector<std::string>{folder + "O2001.nc", folder + "O2003.nc"}));
    // A single pass has no distance to a next one, so the run clears the pitch of 5.0 in the row
    // itself.
    EXPECT_EQ(s->m_Rows[3].pitch, 0.0);
    EXPECT_EQ(settings().NcSystemData.NcFileName, "20");
    EXPECT_EQ(settings().NcSystemData.feedCut, 40);
    EXPECT_EQ(status(1), "輪郭スケジュール処理　終了");

    const auto list = readTextLines(folder + "process.txt");
    nckeep::keepText(folder + "process.txt");
    // The run rows close the list with one line each, here the last two of 26.
    ASSERT_EQ(list.size(), 26u);
    EXPECT_EQ(list[1], "  Milling Process LIST");
    EXPECT_EQ(list[7], "Offset \t  Non");
    EXPECT_EQ(list[list.size() - 2],
              "O2001.nc \t MILL DIA=10.000 \t D=10  \t Z=-10.000 \t LEAVE=1.000 \t AR=1  \t ZP=1");
    EXPECT_EQ(list.back(), "O2003.nc \t MILL DIA=6.000 \t D=1   \t Z=0.000 \t LEAVE=0.000 \t AR=1  \t ZP=0");

    std::vector<platform::LaunchRequest> launched;
    platform::setLaunchResponder([&](const platform::LaunchRequest& r) {
        launched.push_back(r);
        return true;
    });
    s->ShowProcessList();
    // The responder refers to the local vector, so it has to be taken out before the test ends.
    platform::setLaunchResponder({});
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].target, folder + "process.txt");
}

TEST_F(ContourNcGui, ScheduleIsWrittenToAndReadFromSdlFiles)
{
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    // Here the feed of 300 is the seventh member, but in the file it is the fourth line of the
    // row, after diameter, depth and allowance. The closing text is not written at all.
    s->m_Rows[2] = ProfileScheduleRow{8.5, -3.25, 0.5, 2.0, 1.5, 4, 300, 3, 2, 1, ""};
    const std::string path = nctest::workFile("rows.sdl");
    auto previous = platform::setFileDialogResponder(
        [&](const platform::FileDialogRequest&) { return std::vector<std::string>{path}; });
    s->WriteSchedule();
    const auto lines = readTextLines(path);
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines[0], "10.000000");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.begin() + 20),
              (std::vector<std::string>{"8.500000", "-3.250000", "0.500000", "300", "2.000000", "1.500000", "4",
                                        "3", "2", "1"}));
    EXPECT_EQ(s->windowTitle().toStdString(), "Profile Schedule   " + path);

    // Emptied so that the values checked below can only have come from the file.
    s->m_Rows[2] = ProfileScheduleRow{};
    s->ReadSchedule();
    platform::setFileDialogResponder(previous);
    EXPECT_EQ(s->m_Rows[2].diameter, 8.5);
    EXPECT_EQ(s->m_Rows[2].depth, -3.25);
    EXPECT_EQ(s->m_Rows[2].feed, 300);
    EXPECT_EQ(s->m_Rows[2].zCount, 2);
    EXPECT_EQ(s->m_Rows[2].active, 1);
}

TEST_F(ContourNcGui, ScheduleOnAFullDiskKeepsTheEarlierFileAndSaysSo)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    const std::string path = disk.path("rows.sdl");
    {
        platform::TextFile f(path, platform::TextFile::Mode::Write);
        f.writeLine("earlier");
        // Closed before the disk is filled, so that the earlier line is really in the file when
        // the failing write begins.
        f.close();
    }
    auto previous = platform::setFileDialogResponder(
        [&](const platform::FileDialogRequest&) { return std::vector<std::string>{path}; });
    // Hides the fixture's recorder of the same name; the checks below read this one.
    platform::RecordingResponder boxes;
    disk.fill();
    s->WriteSchedule();
    disk.release();
    platform::setFileDialogResponder(previous);
    // The old content must outlive the failure, which rules out emptying the target before the new
    // rows are known to fit.
    EXPECT_EQ(readTextLines(path), std::vector<std::string>{"earlier"}) << disk.how();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, path + "\n\nファイルの書き込み中にエラーが発生しました。");
}

TEST_F(ContourNcGui, ScheduleWithANumberBeyondADoubleIsRefusedWhole)
{
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    const std::string path = nctest::workFile("huge.sdl");
    {
        platform::TextFile f(path, platform::TextFile::Mode::Write);
        // Row 1 is complete and valid, and only the second value of row 2 overflows a double.
        // Nothing may be taken even so: row 1 keeps its diameter of 6.0 and does not get the 12.5.
        for (const char* v : {"12.5", "-4", "0.2", "250", "1.0", "0.5", "3", "1", "1", "1", "8.0", "1e9999"})
            f.writeLine(v);
        f.close();
    }
    s->m_Rows[1].diameter = 6.0;
    auto previous = platform::setFileDialogResponder(
        [&](const platform::FileDialogRequest&) { return std::vector<std::string>{path}; });
    platform::RecordingResponder boxes;
    s->ReadSchedule();
    platform::setFileDialogResponder(previous);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, path + "\n\nファイルの形式が正しくありません。");
    EXPECT_EQ(s->m_Rows[1].diameter, 6.0);
}

TEST(ScheduleFile, AShortFileFillsTheMissingFieldsWithZero)
{
    const std::string path = nctest::workFile("short.sdl");
    {
        platform::TextFile f(path, platform::TextFile::Mode::Write);
        for (const char* v : {"12.5", "-4", "0.2", "250"})
            f.writeLine(v);
        f.close();
    }
    ScheduleRows rows;
    // The rows are filled first, so that a zero where a start value stood shows that the read
    // cleared the field and did not just skip it.
    SetScheduleStartValues(rows);
    ReadScheduleFile(path, rows);
    EXPECT_EQ(rows[1].diameter, 12.5);
    EXPECT_EQ(rows[1].feed, 250);
    EXPECT_EQ(rows[1].dNumber, 0);
    EXPECT_EQ(rows[1].active, 0);
    EXPECT_EQ(rows[20].diameter, 0.0);
}

// A field of the row shown typed beyond a double or as no number: the row
// keeps the last number read, and Go refuses the field, selected, before
// it asks to run; a number beside them runs.
TEST_F(ContourNcGui, ScheduleGoRefusesAFieldThatIsNotAFiniteNumber)
{
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    ASSERT_NE(s, nullptr);
    // The one case that runs comes last. Go checks the other fields as well, so it succeeds only
    // if each refused field has been restored before it.
    const struct {
        QLineEdit* edit;
        const char* text;
        const char* why;  // empty when Go runs
    } cases[] = {
        {s->m_DiaEdit, "1e999", "数値を入力してください。"},
        {s->m_LeaveEdit, "-1e999", "数値を入力してください。"},
        {s->m_PitchEdit, "5,0", "数値を入力してください。"},
        {s->m_FeedEdit, "1e999", "整数を入力してください。"},
        {s->m_DNoEdit, "-1", "0 から 65535 までの整数を入力してください。"},
        {s->m_DiaEdit, "12", ""},
    };
    recordRuns();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString was = c.edit->text();
        // Selected so that the typing replaces the old text. On the way to "1e999" the field
        // passes through 1e99, which still fits a double; only the last digit overflows, so the
        // row may hold a huge number but not infinity.
        c.edit->selectAll();
        QTest::keyClicks(c.edit, c.text);
        boxes.clear();
        runs.clear();
        QTest::mouseClick(s->m_Go, Qt::LeftButton);
        const ProfileScheduleRow& row = s->m_Rows[1];
        for (double v : {row.diameter, row.allowance, row.pitch, row.zPitch})
            EXPECT_TRUE(std::isfinite(v)) << v;
        if (*c.why == '\0') {
            EXPECT_EQ(row.diameter, 12.0);
            EXPECT_EQ(runs.size(), 1u);
            continue;
        }
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.why});
        // The refused text stays in the field and is selected, so that the user's next key
        // replaces it.
        EXPECT_EQ(c.edit->selectedText().toStdString(), c.text);
        EXPECT_TRUE(runs.empty());
        // The field is put right for the next case.
        c.edit->setText(was);
    }
}

TEST_F(ContourNcGui, ScheduleHiddenByEscComesBackWithItsRows)
{
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    s->m_Rows[4].active = 1;
    // Unlike the contour NC dialog, this one gives way to both keys, but it is only hidden. The
    // command then shows the same object again, rows included; given while the dialog is visible,
    // it deletes it.
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return}) {
        QTest::keyClick(s, k);
        EXPECT_FALSE(s->isVisible());
        send(cmd::ContourScheduleDialog);
        ASSERT_EQ(m_pNCProfile, s);
        EXPECT_TRUE(s->isVisible());
    }
    EXPECT_EQ(s->m_Rows[4].active, 1);
    send(cmd::ContourScheduleDialog);
    EXPECT_EQ(m_pNCProfile, nullptr);
}

TEST_F(ContourNcGui, ScheduleOptionOpensTheContourOptionSheet)
{
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    ASSERT_TRUE(s->m_Option->isEnabled());
    QString title;
    // Queued before the click, because the click does not return while the modal sheet is open.
    // The timer fires inside the sheet's own event loop, reads the title and closes the sheet,
    // which lets the click return.
    QTimer::singleShot(0, [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        ASSERT_NE(sheet, nullptr);
        title = sheet->windowTitle();
        sheet->close();
    });
    QTest::mouseClick(s->m_Option, Qt::LeftButton);
    EXPECT_EQ(title.toStdString(), " 輪郭オプション");
}

TEST_F(ContourNcGui, SlowDragsTurnThePlotAsFarAsFastOnes)
{
    // 60 pixels in steps of 3 turn the picture 12 degrees, as one step of
    // 60 does.
    SdNcDrawSettings& plot = settings().NcDrawSettings;
    qelCADCommandFlg = NcPlotMode;
    // Angles move in whole degrees at a fifth of a degree per pixel. A step of 3 pixels is worth
    // 0.6 degrees, so cutting off the fraction at each step would leave the picture still; the
    // remainder has to be carried over the drag.
    for (int step : {60, 3}) {
        const double b = plot.ncViewAngleB, a = plot.ncViewAngleA;
        const QPoint start(200, 200);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start);
        // Both step widths end exactly at (60, -30), the release point, so they differ only in the
        // number of moves: one or twenty. Upward movement raises angle A.
        for (int x = step; x <= 60; x += step)
            QTest::mouseMove(view, start + QPoint(x, -x / 2));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, -30));
        EXPECT_EQ(plot.ncViewAngleB - b, 12.0) << "steps of " << step;
        EXPECT_EQ(plot.ncViewAngleA - a, 6.0) << "steps of " << step;
    }
}

TEST_F(ContourNcGui, RowsMoveWithTheArrowsAndLockInactiveTools)
{
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    s->m_DepthEdit->setText("-7");
    // Moving on must not lose the depth just typed: row 1 holds -7 when the fields show row 2.
    // That row is inactive, so its fields are locked until the check box is set.
    QTest::mouseClick(s->m_Next, Qt::LeftButton);
    EXPECT_EQ(s->m_Rows[1].depth, -7.0);
    EXPECT_EQ(s->m_RowNumber->text(), "2");
    EXPECT_TRUE(s->m_DiaEdit->isReadOnly());
    s->m_CreateCheck->setChecked(true);
    EXPECT_FALSE(s->m_DiaEdit->isReadOnly());
    // No passes at all is not allowed: 0 is stored as 1, and with a single pass the pitch field
    // drops to 0.
    s->m_AroundEdit->setText("0");
    EXPECT_EQ(s->m_Rows[2].passes, 1);
    EXPECT_EQ(s->m_PitchEdit->text(), "0");
    QTest::mouseClick(s->m_Prev, Qt::LeftButton);
    EXPECT_EQ(s->m_RowNumber->text(), "1");
}

} // namespace

namespace {

TEST_F(ContourNcGui, ContourNcCommandWritesTheToolPathAndRemovesItAgain)
{
    // A closed 40 by 20 rectangle drawn counter-clockwise. Type 2 compensates to the right of the
    // travel, which here is outside, hence the G42 and the material inside the outline in the
    // check.
    for (auto [x1, y1, x2, y2] : {std::array{0.0, 0.0, 40.0, 0.0}, std::array{40.0, 0.0, 40.0, 20.0},
                                  std::array{40.0, 20.0, 0.0, 20.0}, std::array{0.0, 20.0, 0.0, 0.0}})
        doc->m_SelectFlags[addLine(x1, y1, x2, y2)] = 1;
    const int count = doc->m_FigureCount;
    // Entry 0 of the table is not a figure, so the copy starts at 1 and its index i matches table
    // entry i + 1 in the comparison below.
    std::vector<ZUKEI> before(doc->m_Figures.begin() + 1, doc->m_Figures.begin() + count + 1);
    SdNcSystemData& nc = settings().NcSystemData;
    nc.compensationType = 2;
    nc.toolRadius = 5.0;
    nc.bottomZ = -5.0;
    nc.NcFileName = nctest::workFile("e2e.nc");
    // A program left by an earlier run would otherwise pass the checks even if this run wrote
    // nothing.
    std::remove(nc.NcFileName.c_str());
    qelCADCommandFlg = mode::ContourNc;

    send(cmd::CreateContourNc);

    std::vector<std::string> texts = boxes.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Profile NC data Creation end.");
    const std::vector<ZUKEI> part(before.end() - 4, before.end());
    nckeep::keep(nc.NcFileName, {part, nckeep::Material::Inside, 5.0});
    const auto program = readTextLines(nc.NcFileName);
    const auto has = [&](const std::string& s) {
        return std::any_of(program.begin(), program.end(),
                           [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(has("G42D01"));
    EXPECT_TRUE(has("G40"));
    EXPECT_TRUE(has("N1"));
    rs274::expectArcsOnTheirCircles(program);

    // The table as before.
    ASSERT_EQ(doc->m_FigureCount, count);
    // The run adds its offset path to this same table, so the count alone is not enough: the drawn
    // figures must also keep their type, end points and direction.
    for (int i = 0; i < count; ++i) {
        const ZUKEI& now = doc->m_Figures[i + 1];
        EXPECT_EQ(now.type, before[i].type);
        EXPECT_EQ(std::tie(now.sx, now.sy, now.ex, now.ey), std::tie(before[i].sx, before[i].sy, before[i].ex, before[i].ey));
    }
    EXPECT_EQ(settings().CommandInputs.lineOffsetValue, 0.0);
}

} // namespace

namespace {

TEST_F(ContourNcGui, ScheduleWritesOneProgramPerActiveRow)
{
    for (auto [x1, y1, x2, y2] : {std::array{0.0, 0.0, 40.0, 0.0}, std::array{40.0, 0.0, 40.0, 20.0},
                                  std::array{40.0, 20.0, 0.0, 20.0}, std::array{0.0, 20.0, 0.0, 0.0}})
        doc->m_SelectFlags[addLine(x1, y1, x2, y2)] = 1;
    const int count = doc->m_FigureCount;
    settings().NcSystemData.compensationType = 2;
    send(cmd::ContourScheduleDialog);
    CNCProfile* s = m_pNCProfile;
    // Copies the active mark too, so row 2 runs with everything as in row 1 except the diameter.
    // The real command is in place here, so programs are written.
    s->m_Rows[2] = s->m_Rows[1];
    s->m_Rows[2].diameter = 6.0;
    s->OnGo();
    const std::string folder = settings().NcSystemData.aCode9;
    const std::vector<ZUKEI> part(doc->m_Figures.begin() + count - 3, doc->m_Figures.begin() + count + 1);
    // Character 4 of the name is the last digit of the row number, which tells the two tools
    // apart.
    for (const char* name : {"O2001.nc", "O2002.nc"}) {
        // Radius and allowance: 5 + 1, then 3 + 1.
        nckeep::keep(folder + name, {part, nckeep::Material::Inside, name[4] == '1' ? 6.0 : 4.0});
        const auto program = readTextLines(folder + name);
        // One step in depth means one plunge to the row's -10; a second such line would mean that
        // the outline was cut twice.
        EXPECT_TRUE(std::count(program.begin(), program.end(), "G01 Z-10.0F200") == 1) << name;
    }
    EXPECT_NE(readTextLines(folder + "O2001.nc")[1], readTextLines(folder + "O2002.nc")[1]);
    EXPECT_EQ(doc->m_FigureCount, count);
    // The same length as for any two rows run, since the list gains one line for each.
    EXPECT_EQ(readTextLines(folder + "process.txt").size(), 26u);
}

} // namespace
