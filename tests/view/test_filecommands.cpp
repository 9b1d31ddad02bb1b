// The view's file commands in a real main frame: open by kind, combine,
// save, the unsaved-changes question, project lists, dropped files, the
// recent-file entries and the pending path of new windows.
#include "core/CommandIds.h"
#include "view_fixture.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/resource.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "frame/InputBar.h"
#include "core/NcImport.h"
#include "core/NcSystemData.h"
#include "core/CommandModes.h"
#include "frame/ProgressWindow.h"
#include "frame/TextBar.h"
#include "frame/qelcadApp.h"
#include "platform/archive.h"
#include "platform/dialog_responder.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "test_full_disk.h"
#include "test_param_name.h"

namespace {

// The same end points serve to write a drawing file and, through lines(), to build the figures
// expected after reading it, so the two cannot drift apart.
struct Segment {
    double x1, y1, x2, y2;
};

// The figures of a drawing that the tests compare.
struct Shape {
    // The defaulted comparison is exact, without a tolerance. The type takes part too, so a figure
    // deleted by negating its type differs from the live one.
    int type;
    double sx, sy, ex, ey;
    bool operator==(const Shape&) const = default;
};

// The question put before Open replaces a drawing. It is compared in full, so a change of its
// wording must be made here as well.
const char* const ClearQuestion =
    "図形が存在しています\nこのままファイルを開くと現在のデータは失われます\n\n上書して読み込みますか？";

// Message boxes and file dialogs are answered from queues: a box records its text in boxes and
// takes the next of answers, a dialog records its request in dialogs and takes the next of chosen.
// An empty queue means the box's default answer or a cancelled dialog. Files for new windows
// travel through the application's pending path and are opened at the window's first paint, so
// tests call settle() before looking at them.
class FileCommandTest : public ViewTest {
protected:
    // The application object and both responders are in place before the base class sets up the
    // frame. Boxes from that phase are cleared at the end, so a test finds only its own.
    void SetUp() override
    {
        app = std::make_unique<CqelcadApp>();
        // The word NULL, not an empty string, stands for no pending path; tests expect it back
        // once a path has been used.
        app->m_strPendingPath = "NULL";
        // This state belongs to the whole process, so it is set for each test instead of depending
        // on which tests ran before.
        ncimport::state().firstImportDone = true;
        platform::setMessageResponder([this](const platform::MessageRequest& r) {
            boxes.push_back(r.text);
            // A box waits in an event loop of its own, in which windows
            // opened meanwhile paint.
            for (int i = 0; i < 4; ++i)
                QApplication::processEvents();
            if (answers.empty())
                return platform::defaultAnswer(r.buttons);
            // The answer is taken after the events have run. A box raised by a window painting in
            // the meantime therefore takes its answer first, although its text stands later in
            // boxes.
            const platform::MbResult next = answers.front();
            answers.pop_front();
            return next;
        });
        previousDialogs = platform::setFileDialogResponder([this](const platform::FileDialogRequest& r) {
            dialogs.push_back(r);
            // An empty list is what a cancelled dialog returns.
            if (chosen.empty())
                return std::vector<std::string>{};
            std::vector<std::string> next = chosen.front();
            chosen.pop_front();
            return next;
        });
        ASSERT_TRUE(folder.isValid());
        ViewTest::SetUp();
        view->RegisterFileCommands();
        // A fixed title lets the save test compare the start of the frame's caption.
        settings().CommandInputs.VersionTitle = "qelCAD  Ver1.00.00A  ";
        boxes.clear();
    }

    void TearDown() override
    {
        // A closed window goes at the next turn of the event loop, as in
        // the running program, before its frame does.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The frame goes before the application object, and the responders stay until both are
        // gone, so a box or dialog raised while closing is still answered. They refer to this
        // fixture and must be replaced before it is destroyed.
        ViewTest::TearDown();
        app.reset();
        platform::setFileDialogResponder(previousDialogs);
        platform::setMessageResponder(
            [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    }

    std::string path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }

    // A native drawing of the segments (and nothing else).
    std::string writeDrawing(const std::string& name, const std::vector<Segment>& segments)
    {
        // A document of its own writes the file, so preparing input leaves the drawing under test
        // as it is. It shares the test's settings.
        CqelcadDoc d(settings());
        d.ClearFigures();
        for (const Segment& s : segments) {
            // Zeroed first, so no field of the record holds leftover memory when it is written to
            // the file.
            ZUKEI z{};
            gs_SetDxfLine_line(&z, s.x1, s.y1, s.x2, s.y2);
            d.AddFigure(&z, 0);
        }
        d.WriteDrawingFile(path(name));
        return path(name);
    }

    std::string writeText(const std::string& name, const std::vector<std::string>& lines)
    {
        platform::TextFile f(path(name), platform::TextFile::Mode::Write);
        for (const std::string& l : lines)
            f.writeLine(l);
        // Closed before the name is returned, so that the text has reached the file when a command
        // reads it.
        f.close();
        return path(name);
    }

    // A DXF file of n lines, line i from (10 i, 5) to (10 i + 5, 5).
    std::string writeDxf(const std::string& name, int n)
    {
        // DXF comes in pairs of lines, a group code and its value: 0 starts an entity, 8 names the
        // layer, 10 and 20 give the start point, 11 and 21 the end. With n = 7 the last line runs
        // from (70, 5) to (75, 5).
        std::vector<std::string> lines = {"  0", "SECTION", "  2", "ENTITIES"};
        for (int i = 1; i <= n; ++i) {
            for (const std::string& l :
                 {std::string("  0"), std::string("LINE"), std::string("  8"), std::string("0"),
                  std::string(" 10"), std::to_string(10 * i), std::string(" 20"), std::string("5"),
                  std::string(" 11"), std::to_string(10 * i + 5), std::string(" 21"), std::string("5")})
                lines.push_back(l);
        }
        for (const char* l : {"  0", "ENDSEC", "  0", "EOF"})
            lines.push_back(l);
        return writeText(name, lines);
    }

    // An NC program of two moves: (10, 10) to (20, 10) to (20, 20).
    std::string writeNcl(const std::string& name)
    {
        // G00 only positions, so two figures result. A block names just the axis that changes; the
        // other keeps its value, as Y does in the second line.
        return writeText(name, {"G00 X10. Y10.", "G01 X20.", "G01 Y20.", "M30"});
    }

    // Figures are numbered from 1 up to and including the count; slot 0 is not part of the
    // drawing.
    static std::vector<Shape> shapes(const CqelcadDoc& d)
    {
        std::vector<Shape> out;
        for (int i = 1; i <= d.m_FigureCount; ++i) {
            const ZUKEI& z = d.m_Figures[i];
            out.push_back({z.type, z.sx, z.sy, z.ex, z.ey});
        }
        return out;
    }
    // dx and dy are the shift that opening applies, which brings the start of the last figure to
    // the origin.
    static std::vector<Shape> lines(const std::vector<Segment>& segments, double dx = 0, double dy = 0)
    {
        std::vector<Shape> out;
        for (const Segment& s : segments)
            out.push_back({FigureKind::Line, s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy});
        return out;
    }

    // Looks for a box with exactly this text, at whatever position it appeared.
    bool shown(const std::string& text) const
    {
        return std::find(boxes.begin(), boxes.end(), text) != boxes.end();
    }
    // The reason is taken from FileError itself, so expectations follow its wording and depend
    // only on the kind.
    static std::string errorBox(const std::string& file, platform::FileError::Kind kind)
    {
        return file + "\n\n" + platform::FileError(kind, file).reason();
    }

    CqelcadView* viewOf(CChildFrame* c) const { return qobject_cast<CqelcadView*>(c->View()); }
    // The windows opened after the test's own one.
    std::vector<CChildFrame*> newWindows() const
    {
        // Keeps the frame's own order, which the tests compare with the order in which the files
        // were opened.
        std::vector<CChildFrame*> out;
        for (CChildFrame* c : frame->ChildFrames())
            if (c != child)
                out.push_back(c);
        return out;
    }
    // Waits until every new window has painted and opened its path.
    void settle()
    {
        // Gives queued work one turn first, so that windows about to be created are in the list
        // taken next.
        QTest::qWait(0);
        // SavedCentre leaves (0, 0) once the window has painted. The list is taken once, so a
        // window opened during these waits is not waited for. A failed ASSERT ends only this
        // function, and the calling test goes on.
        for (CChildFrame* c : newWindows())
            ASSERT_TRUE(QTest::qWaitFor([&] { return viewOf(c)->SavedCentre != QPoint(0, 0); }, 3000));
        QApplication::processEvents();
    }

    // The state a load leaves behind: no drawing command, direction marks and relative display
    // off, nothing selected. With crtCommandFlg at 102 a right drag zooms a window.
    void expectIdleView()
    {
        EXPECT_EQ(qelCADCommandFlg, mode::None);
        EXPECT_EQ(crtCommandFlg, 102);
        EXPECT_EQ(m_flgraver, 2);
        EXPECT_EQ(settings().SelectFilter.DirectionDisplay, 0);
        EXPECT_EQ(settings().OriginSettings.relativeDisplay, 0);
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            EXPECT_EQ(doc->m_SelectFlags[i], 0) << i;
    }

    // Held by pointer so that TearDown can destroy it at a chosen moment, after the frame.
    std::unique_ptr<CqelcadApp> app;
    QTemporaryDir folder;
    std::vector<std::string> boxes;
    std::deque<platform::MbResult> answers;
    std::vector<platform::FileDialogRequest> dialogs;
    std::deque<std::vector<std::string>> chosen;
    // The responder found at SetUp, put back by TearDown.
    platform::FileDialogResponder previousDialogs;
};

// ---- Open and Combine --------------------------------------------------

struct RefusedOpen {
    const char* name;
    platform::MbResult answer;
    // The question comes before the dialog, so No must keep the dialog from opening at all.
    bool dialogShown;
};

class OpenRefused : public FileCommandTest, public ::testing::WithParamInterface<RefusedOpen> {};

// A new window starts with two axis lines. In the second case Yes is answered but no file is
// queued, so the dialog is cancelled; the drawing may be cleared only after a file has been
// chosen, and must still be there.
TEST_P(OpenRefused, LeavesTheNewWindowsAxisLines)
{
    const std::vector<Shape> before = shapes(*doc);
    ASSERT_EQ(doc->m_FigureCount, 2);
    answers.push_back(GetParam().answer);
    frame->SendCommand(cmd::FileOpen);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), ClearQuestion);
    EXPECT_EQ(dialogs.size(), GetParam().dialogShown ? 1u : 0u);
    EXPECT_EQ(shapes(*doc), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, OpenRefused,
                         ::testing::Values(RefusedOpen{"NoToTheQuestion", platform::MbResult::No, false},
                                           RefusedOpen{"DialogCancelled", platform::MbResult::Yes, true}),
                         testparam::CaseName());

// No answer is queued, so the question's default lets the open proceed. The last line starts at
// (50, 20), hence everything moves by (-50, -20): the first line, (0, 0) to (100, 0), ends up from
// (-50, -20) to (50, -20). The axis lines and the line added here are gone.
TEST_F(FileCommandTest, OpenReplacesTheDrawingAndMovesItsLastStartToTheOrigin)
{
    const std::vector<Segment> file = {{0, 0, 100, 0}, {100, 0, 100, 40}, {50, 20, 80, 60}};
    const std::string qe2 = writeDrawing("plate.qe2", file);
    addLine(-500, -500, -400, -400);
    // Selected beforehand, so that expectIdleView can show that loading clears the flags.
    doc->m_SelectFlags[1] = 1;
    view->m_strFilePath = path("before.qe2");
    chosen.push_back({qe2});
    frame->SendCommand(cmd::FileOpen);

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, platform::FileDialogKind::OpenMany);
    // The dialog starts from the file the window held before.
    EXPECT_EQ(dialogs[0].fileName, path("before.qe2"));
    EXPECT_EQ(shapes(*doc), lines(file, -50, -20));
    // The shift stays in the move settings together with the figure count it applied to; copies at
    // 0 makes it a move and not a copy.
    EXPECT_EQ(settings().MoveSettings.dx, -50.0);
    EXPECT_EQ(settings().MoveSettings.dy, -20.0);
    EXPECT_EQ(settings().MoveSettings.copies, 0);
    EXPECT_EQ(settings().MoveSettings.SavedFigureCount, doc->m_FigureCount);
    EXPECT_EQ(view->m_strFilePath, qe2);
    EXPECT_EQ(child->windowTitle().toStdString(), qe2);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(status(2), "クリア & 読込");
    expectIdleView();
}

// The file's last line starts at (50, 20), so the ten lines already there move by (-50, -20) too.
// They keep their places in the table, and the file's figures follow them.
TEST_F(FileCommandTest, CombineAppendsWithoutAskingAndMovesTheWholeDrawing)
{
    doc->ClearFigures();
    std::vector<Segment> own;
    for (int i = 0; i < 10; ++i)
        own.push_back({0.0, 10.0 * i, 30.0, 10.0 * i});
    for (const Segment& s : own)
        addLine(s.x1, s.y1, s.x2, s.y2);
    // Cleared after the adds, so that the mark checked below can come only from the combine.
    doc->SetModified(false);
    const std::vector<Segment> file = {{0, 0, 5, 5}, {50, 20, 60, 20}};
    chosen.push_back({writeDrawing("part.qe2", file)});
    frame->SendCommand(cmd::FileCombine);

    EXPECT_FALSE(shown(ClearQuestion));
    // The flag is on only for the duration of the read; left on, the next open would combine as
    // well.
    EXPECT_EQ(flg_FileMarge, 0);
    std::vector<Shape> expected = lines(own, -50, -20);
    for (const Shape& s : lines(file, -50, -20))
        expected.push_back(s);
    EXPECT_EQ(shapes(*doc), expected);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(status(2), "追加読込");
}

struct DxfCase {
    const char* name;
    bool openCommand;  // through Open (the drawing is replaced), else opened as a new window does
    // Seven lines come from the file. Opened as a new window does, they follow the two axis lines,
    // which makes 9; through Open the axis lines are replaced and 7 remain.
    int count;
};

class DxfOpen : public FileCommandTest, public ::testing::WithParamInterface<DxfCase> {};

TEST_P(DxfOpen, CountsWhatTheConverterAppended)
{
    const std::string dxf = writeDxf("part.dxf", 7);
    if (GetParam().openCommand) {
        chosen.push_back({dxf});
        frame->SendCommand(cmd::FileOpen);
    } else {
        view->OpenFileByType(dxf.c_str(), 1);
    }
    EXPECT_TRUE(shown(platform::formatC(
        "qelCAD DXF CONVERTER ver 1.00  \n\n REV13 対応　ファイル検証開始  \n\n%s", dxf.c_str())));
    // Checked with ASSERT because the next comparison takes the last figure. The shift of (-70,
    // -5) turns its end from (75, 5) into (5, 0).
    ASSERT_EQ(doc->m_FigureCount, GetParam().count);
    // The last line starts at (70, 5), which comes to the origin.
    EXPECT_EQ(shapes(*doc).back(), (Shape{FigureKind::Line, 0, 0, 5, 0}));
    EXPECT_EQ(view->m_strFilePath, dxf);
    // A converted DXF counts as unsaved, unlike a native file, since no native file of it exists
    // yet.
    EXPECT_TRUE(doc->IsModified());
    expectIdleView();
}

INSTANTIATE_TEST_SUITE_P(Ways, DxfOpen,
                         ::testing::Values(DxfCase{"AtAFirstPaintBehindTheAxisLines", false, 9},
                                           DxfCase{"ByOpenInPlaceOfTheDrawing", true, 7}),
                         testparam::CaseName());

// The added line is figure 3, behind the two axis lines. The first answer accepts the clear
// question, the second cancels the converter. The figures and the path must stay, yet the
// selection and the line command are reset as after a completed load.
TEST_F(FileCommandTest, CancelledDxfLeavesTheDrawingWhereItIsAndResetsTheView)
{
    addLine(30, 40, 90, 40);
    doc->m_SelectFlags[3] = 1;
    qelCADCommandFlg = mode::Line;
    const std::vector<Shape> before = shapes(*doc);
    const std::string dxf = writeDxf("part.dxf", 3);
    answers = {platform::MbResult::Yes, platform::MbResult::Cancel};
    chosen.push_back({dxf});
    frame->SendCommand(cmd::FileOpen);

    EXPECT_TRUE(shown("DXFファイル検証はキャンセルされました"));
    EXPECT_EQ(shapes(*doc), before);
    EXPECT_TRUE(view->m_strFilePath.empty());
    expectIdleView();
}

// The extension decides the route: .ncl turns the moves into figures, while .nc adds none and only
// sets up the plot mode with the file's name. Neither becomes the window's path.
TEST_F(FileCommandTest, NcProgramsImportWithoutShiftOrSwitchToThePlot)
{
    const std::vector<Shape> axes = shapes(*doc);
    // A marker value: had the import shifted the drawing as a native open does, this would have
    // been overwritten.
    settings().MoveSettings.dx = 7.0;
    view->OpenFileByType(writeNcl("cut.ncl").c_str(), 1);
    std::vector<Shape> expected = axes;
    // The new figures keep the program's own coordinates, although the last one starts at (20,
    // 10).
    expected.push_back({FigureKind::Line, 10, 10, 20, 10});
    expected.push_back({FigureKind::Line, 20, 10, 20, 20});
    EXPECT_EQ(shapes(*doc), expected);
    EXPECT_EQ(settings().MoveSettings.dx, 7.0);
    EXPECT_TRUE(view->m_strFilePath.empty());
    expectIdleView();

    const double scale = gs_Getgscale();
    const std::string nc = writeNcl("plot.nc");
    view->OpenFileByType(nc.c_str(), 1);
    EXPECT_TRUE(shown(platform::formatC("ＮＣデータ描画モード\n\nNCデータを読み込みます\n\n%s", nc.c_str())));
    EXPECT_EQ(shapes(*doc), expected);
    EXPECT_EQ(settings().NcDrawSettings.PlotFileName, nc);
    EXPECT_EQ(qelCADCommandFlg, mode::NcPlot);
    EXPECT_EQ(status(1), "F.8　で描画実行実行");
    EXPECT_EQ(gs_Getgscale(), scale);
}

// Open has already been allowed to replace the drawing when the import asks its own question.
// Declining there must still leave the figures as they were, including the added line.
TEST_F(FileCommandTest, DeclinedNcImportThroughOpenGivesTheDrawingBack)
{
    addLine(30, 40, 90, 40);
    const std::vector<Shape> before = shapes(*doc);
    // Yes to the clear question, No to the import's own question.
    answers = {platform::MbResult::Yes, platform::MbResult::No};
    chosen.push_back({writeNcl("cut.ncl")});
    frame->SendCommand(cmd::FileOpen);
    EXPECT_EQ(shapes(*doc), before);
}

// None of these files exists, so the refusal rests on the name alone. The match is case-sensitive,
// as part.Nc shows, and a .qec is not accepted by this route although a drop takes it. Comparing
// the whole list also requires that exactly one box appears.
TEST_F(FileCommandTest, KindsWithoutAReaderShowTheErrorWithTheFullPath)
{
    const std::vector<Shape> before = shapes(*doc);
    for (const char* name : {"run.sdl", "mill.mc", "prmsysclx.qec", "part.Nc", "noextension"}) {
        const std::string p = path(name);
        boxes.clear();
        view->OpenFileByType(p.c_str(), 1);
        EXPECT_EQ(boxes, std::vector<std::string>{"Error 対象外ファイル指定   " + p + " "}) << name;
        EXPECT_EQ(shapes(*doc), before) << name;
    }
}

TEST_F(FileCommandTest, AToolFileIsReadIntoTheToolTableOnlyAfterYes)
{
    const std::string tl = writeText("shop.tl", {"TN 9 ST 1 DA 3.25 SE 800 GD 81"});
    for (platform::MbResult answer : {platform::MbResult::No, platform::MbResult::Yes}) {
        // Reset in each round, so 1.0 after No means the table was left alone and 3.25 after Yes
        // was read from the file.
        settings().ToolTable[9].DA = 1.0;
        answers.push_back(answer);
        boxes.clear();
        view->OpenFileByType(tl.c_str(), 1);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.front(), "ＮＣ工具ファイルのドロップ\n\n" + tl);
        EXPECT_EQ(settings().ToolTable[9].DA, answer == platform::MbResult::Yes ? 3.25 : 1.0);
    }
}

// Selection, modified mark and path are given values of their own first, because a failed open has
// to leave them as they were along with the figures.
TEST_F(FileCommandTest, BrokenFilesShowTheErrorBoxAndLoseNothing)
{
    addLine(30, 40, 90, 40);
    doc->m_SelectFlags[3] = 1;
    doc->SetModified(true);
    view->m_strFilePath = path("kept.qe2");
    const std::vector<Shape> before = shapes(*doc);

    // A native file cut inside its first record, a file that is no DXF, a
    // DXF cut short after its first line, an NC program with a number no
    // drawing can hold after its first moves and a file that is not there.
    const std::string whole = writeDrawing("whole.qe2", {{0, 0, 10, 0}, {10, 0, 10, 10}});
    std::filesystem::copy_file(whole, path("cut.qe2"));
    std::filesystem::resize_file(path("cut.qe2"), std::filesystem::file_size(whole) - 20);
    writeText("list.dxf", {"Bolt M8 x 20", "Washer 8"});
    writeText("cut.dxf", {"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", " 10", "1", " 20", "2", " 11",
                          "3", " 21", "4", "  0", "LINE", " 10", "5"});
    writeText("huge.ncl", {"G00 X0. Y0.", "G01 X10.", "Y10.", "X" + std::string(400, '9') + " Y20."});
    struct Broken {
        std::string file;
        platform::FileError::Kind kind;
        std::string note;
    };
    const std::vector<Broken> cases = {
        {path("cut.qe2"), platform::FileError::Kind::EndOfFile, ""},
        {path("list.dxf"), platform::FileError::Kind::Format, ""},
        {path("cut.dxf"), platform::FileError::Kind::EndOfFile, ""},
        {path("huge.ncl"), platform::FileError::Kind::Format,
         "\n4 行目に読めない数値があります（X" + std::string(59, '9') + "...）"},
        {path("gone.qe2"), platform::FileError::Kind::Missing, ""},
        {path("gone.pj2"), platform::FileError::Kind::Missing, ""}};
    // One document goes through the cases in turn, so anything a failed read left behind would
    // also upset the rounds after it. The clear question gets its default answer each time.
    for (const Broken& c : cases) {
        boxes.clear();
        chosen.push_back({c.file});
        frame->SendCommand(cmd::FileOpen);
        EXPECT_TRUE(shown(errorBox(c.file, c.kind) + c.note)) << c.file;
        EXPECT_EQ(shapes(*doc), before) << c.file;
        EXPECT_EQ(doc->m_SelectFlags[3], 1) << c.file;
        EXPECT_TRUE(doc->IsModified()) << c.file;
        EXPECT_EQ(view->m_strFilePath, path("kept.qe2")) << c.file;
        EXPECT_EQ(m_pAniProgr, nullptr) << c.file;  // no progress window left open
    }
}

// ---- Save, Save As and closing -----------------------------------------

TEST_F(FileCommandTest, SaveProposesTheNativeNameAndTheTitleFollowsTheFile)
{
    // The drawing comes from a DXF file, so the save dialog has a foreign extension to exchange:
    // part.dxf is proposed as part.qe2.
    view->OpenFileByType(writeDxf("part.dxf", 2).c_str(), 1);
    const std::vector<Shape> drawing = shapes(*doc);
    const std::string saved = path("saved.qe2");
    chosen.push_back({saved});
    frame->SendCommand(cmd::FileSave);

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(dialogs[0].fileName, path("part.qe2"));
    // Read back into a fresh document, so the comparison covers what reached the file and not what
    // the window holds.
    CqelcadDoc reread(settings());
    reread.ReadDrawingFile(saved, 0);
    EXPECT_EQ(shapes(reread), drawing);
    EXPECT_EQ(view->m_strFilePath, saved);
    EXPECT_FALSE(doc->IsModified());
    // The frame adds the caption of the maximised window behind its own.
    EXPECT_EQ(frame->windowTitle().toStdString().rfind("qelCAD  Ver1.00.00A    　 ", 0), 0u)
        << frame->windowTitle().toStdString();
    // A successful save puts the file at the head of the recent list; the ASSERT guards the call
    // of front().
    ASSERT_FALSE(app->RecentFiles().empty());
    EXPECT_EQ(app->RecentFiles().front(), saved);
    // The window's title may change later than the save itself, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return child->windowTitle().toStdString() == saved; }, 3000));

    // Save As asks for the name every time, exactly like Save.
    chosen.push_back({});
    frame->SendCommand(cmd::FileSaveAs);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(dialogs[1].fileName, saved);
}

struct DxfSaveCase {
    const char* name;
    platform::MbResult answer;
    // Whether the export file exists afterwards; No must leave none behind.
    bool written;
};

class SaveToDxf : public FileCommandTest, public ::testing::WithParamInterface<DxfSaveCase> {};

// A .dxf name turns the save into an export that asks first. With either answer the window goes on
// belonging to own.qe2, and the recent list stays empty.
TEST_P(SaveToDxf, ExportsOnYesAndKeepsPathTitleAndRecentFiles)
{
    view->m_strFilePath = path("own.qe2");
    const std::string dxf = path("out.dxf");
    answers.push_back(GetParam().answer);
    chosen.push_back({dxf});
    frame->SendCommand(cmd::FileSave);
    EXPECT_TRUE(shown(platform::formatC("現在表示されている図形をDXFエクスポートします\n\n%s", dxf.c_str())));
    EXPECT_EQ(std::filesystem::exists(dxf), GetParam().written);
    EXPECT_EQ(view->m_strFilePath, path("own.qe2"));
    EXPECT_TRUE(app->RecentFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveToDxf,
                         ::testing::Values(DxfSaveCase{"Yes", platform::MbResult::Yes, true},
                                           DxfSaveCase{"No", platform::MbResult::No, false}),
                         testparam::CaseName());

// The folder in the chosen name does not exist, so the write fails. The last box starts with the
// failing path, and the drawing must still count as unsaved under its former name.
TEST_F(FileCommandTest, AFailedSaveKeepsTheMarkAndThePath)
{
    addLine(30, 40, 90, 40);
    view->m_strFilePath = path("own.qe2");
    const std::string nowhere = path("missing-folder/out.qe2");
    chosen.push_back({nowhere});
    frame->SendCommand(cmd::FileSave);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().rfind(nowhere, 0), 0u) << boxes.back();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->m_strFilePath, path("own.qe2"));
}

// The target already holds a file. A save that runs out of space must not have truncated or half
// overwritten it, so the earlier bytes are compared after the failure.
TEST_F(FileCommandTest, ASaveOnAFullDiskKeepsTheFileTheMarkAndThePath)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const std::string target = disk.path("plate.qe2");
    {
        // The block closes the stream, which puts the old content on the disk before the space is
        // used up.
        std::ofstream old(target, std::ios::binary);
        old << "earlier drawing";
    }
    addLine(30, 40, 90, 40);
    view->m_strFilePath = path("own.qe2");
    chosen.push_back({target});
    disk.fill();
    frame->SendCommand(cmd::FileSave);
    // The space is given back before anything is checked, so that a failed ASSERT cannot leave the
    // disk full.
    disk.release();
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier drawing") << disk.how();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), target + "\n\nファイルの書き込み中にエラーが発生しました。");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->m_strFilePath, path("own.qe2"));
    EXPECT_TRUE(app->RecentFiles().empty());
}

struct CloseCase {
    const char* name;
    platform::MbResult answer;
    bool choose;   // the save dialog gets a name
    // Yes closes the window only if the save goes through; cancelling the save dialog keeps it
    // open just as Cancel does. No closes it without a file.
    bool closed;
    bool written;
};

class CloseModified : public FileCommandTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseModified, AsksWhetherToSave)
{
    const CloseCase& c = GetParam();
    addLine(30, 40, 90, 40);
    const std::string target = path("closing.qe2");
    answers.push_back(c.answer);
    if (c.choose)
        chosen.push_back({target});
    // Closing can destroy the window; a QPointer then becomes null where a plain pointer would
    // dangle.
    QPointer<CChildFrame> window = child;
    EXPECT_EQ(window->close(), c.closed);
    EXPECT_EQ(boxes.front(), "変更を保存しますか?");
    EXPECT_EQ(std::filesystem::exists(target), c.written);
    // The document is looked at only while its window is still open, since it may be gone with a
    // closed one.
    if (!c.closed) {
        EXPECT_TRUE(doc->IsModified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseModified,
    ::testing::Values(CloseCase{"YesAndSaved", platform::MbResult::Yes, true, true, true},
                      CloseCase{"YesButSaveCancelled", platform::MbResult::Yes, false, false, false},
                      CloseCase{"No", platform::MbResult::No, false, true, false},
                      CloseCase{"Cancel", platform::MbResult::Cancel, false, false, false}),
    testparam::CaseName());

// Moving the figures to the origin while loading must not count as a change, or each opened file
// would bring up the save question on closing.
TEST_F(FileCommandTest, AnOpenedDrawingClosesWithoutAQuestion)
{
    chosen.push_back({writeDrawing("plate.qe2", {{0, 0, 10, 0}})});
    frame->SendCommand(cmd::FileOpen);
    ASSERT_FALSE(doc->IsModified());
    boxes.clear();
    EXPECT_TRUE(child->close());
    EXPECT_TRUE(boxes.empty());
}

// ---- new windows: project lists, drops, recent files --------------------

TEST_F(FileCommandTest, ProjectListOpensEachLineInANewWindow)
{
    // The three drawings differ in content; the second holds two lines, so its figure count alone
    // tells it from the others.
    const std::vector<std::string> files = {writeDrawing("a.qe2", {{1, 2, 3, 4}}),
                                            writeDrawing("b.qe2", {{5, 6, 7, 8}, {9, 9, 9, 20}}),
                                            writeDrawing("c.qe2", {{0, 0, 1, 1}})};
    const std::string list = writeText("job.pj2", files);
    view->OpenFileByType(list.c_str(), 1);
    settle();

    // The path of each listed file is announced in a box of its own.
    for (const std::string& f : files)
        EXPECT_TRUE(shown(f)) << f;
    EXPECT_EQ(app->m_ProjectListPath, list);
    const std::vector<CChildFrame*> windows = newWindows();
    // Three windows are required before the loop indexes into files, and they must stand in the
    // order of the list.
    ASSERT_EQ(windows.size(), 3u);
    for (std::size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(viewOf(windows[i])->m_strFilePath, files[i]) << i;
    EXPECT_EQ(windows[1]->GetDocument().m_FigureCount, 2);
    // The window of the list keeps its axis lines, moved by the last one:
    // the vertical axis starts at (0, -100).
    EXPECT_EQ(shapes(*doc), (std::vector<Shape>{{FigureKind::Line, -100, 100, 100, 100},
                                                {FigureKind::Line, 0, 0, 0, 200}}));
    // The pending path is handed over one file at a time and must be back at none after the last,
    // or the next new window would open it again.
    EXPECT_EQ(app->m_strPendingPath, "NULL");
}

// Several files chosen together may include the list of an earlier
// choice, so a list can name itself: it would open itself again in new
// windows without end. A list names drawings, never other lists.
TEST_F(FileCommandTest, AListNamedInAProjectListIsRefused)
{
    const std::string a = writeDrawing("a.qe2", {{1, 2, 3, 4}});
    const std::string list = path("qelProjFile.pj2");
    // The list holds a drawing first and then itself, so the refusal comes after one window has
    // been opened properly.
    writeText("qelProjFile.pj2", {a, list});
    // The list's windows are made while it is read; were it opened again,
    // a second window would be among them.
    view->OpenFileByType(list.c_str(), 1);
    // Waits for the path to arrive in the new window, which shows that the drawing was really read
    // and not just that a window exists.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !newWindows().empty() && viewOf(newWindows()[0])->m_strFilePath == a; }, 3000));

    const std::vector<CChildFrame*> windows = newWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(viewOf(windows[0])->m_strFilePath, a);
    // The list's own name is turned down with the same message as an unsupported kind of file.
    EXPECT_TRUE(shown("Error 対象外ファイル指定   " + list + " "));
    EXPECT_EQ(app->m_strPendingPath, "NULL");
}

// Each box counts the file against the number dropped, 1 of 2 and then 2 of 2. The window that
// received the drop keeps its two axis lines.
TEST_F(FileCommandTest, DroppedDrawingsOpenInNumberedNewWindows)
{
    const std::string a = writeDrawing("a.qe2", {{1, 2, 3, 4}});
    const std::string b = writeDrawing("b.qe2", {{5, 6, 7, 8}});
    view->OnDropFiles({a, b});
    settle();

    // Other boxes may follow, so only the first two are fixed.
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "ファイル番号　 1　/ 2     " + a);
    EXPECT_EQ(boxes[1], "ファイル番号　 2　/ 2     " + b);
    const std::vector<CChildFrame*> windows = newWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(viewOf(windows[0])->m_strFilePath, a);
    EXPECT_EQ(viewOf(windows[1])->m_strFilePath, b);
    // A native file replaces the new window's axis lines.
    EXPECT_EQ(windows[0]->GetDocument().m_FigureCount, 1);
    EXPECT_EQ(doc->m_FigureCount, 2);
}

struct NcDropCase {
    const char* name;
    // Stands for the lowest bit of option word 13, which sends dropped NC programs to a new
    // window.
    bool newWindowBit;
};

class NcDrop : public FileCommandTest, public ::testing::WithParamInterface<NcDropCase> {};

TEST_P(NcDrop, GoesIntoTheWindowUnderTheDropUnlessSetOtherwise)
{
    // OR keeps the other bits of the word as they are.
    if (GetParam().newWindowBit)
        settings().OptionWords[13] |= 1;
    view->OnDropFiles({writeNcl("cut.ncl")});
    settle();
    const std::vector<CChildFrame*> windows = newWindows();
    ASSERT_EQ(windows.size(), GetParam().newWindowBit ? 1u : 0u);
    CqelcadDoc& target = GetParam().newWindowBit ? windows[0]->GetDocument() : *doc;
    // Two axis lines and two imported moves make 4 in whichever window receives them: an NC import
    // adds to the figures there and does not shift them.
    EXPECT_EQ(target.m_FigureCount, 4);
    EXPECT_EQ(shapes(target).back(), (Shape{FigureKind::Line, 20, 10, 20, 20}));
}

INSTANTIATE_TEST_SUITE_P(Settings, NcDrop,
                         ::testing::Values(NcDropCase{"IntoThisWindow", false},
                                           NcDropCase{"IntoANewWindow", true}),
                         testparam::CaseName());

TEST_F(FileCommandTest, DroppedNcSystemDataReplaceTheNcSettingsInPlace)
{
    // A copy, so changing the word below leaves the live settings alone until the drop brings the
    // value in.
    SystemData other = settings();
    other.NcWords.aCode24 = "M198P";
    const std::string qec = path("carried.qec");
    {
        platform::Archive ar(qec, platform::Archive::Mode::Replace);
        NcSystemDataFile::FromSettings(other, 0).Write(ar);
        // The archive is complete only once closed, and the drop reads the same file.
        ar.close();
    }
    const std::vector<Shape> before = shapes(*doc);
    // Unlike a drawing, NC system data belong to the settings of the window under the drop, so no
    // new window opens and the figures stay.
    view->OnDropFiles({qec});
    settle();
    EXPECT_EQ(settings().NcWords.aCode24, "M198P");
    EXPECT_TRUE(newWindows().empty());
    EXPECT_EQ(shapes(*doc), before);
}

// The NC system data commands of the file menu and the text bar's hidden
// export reach the drawing's document.
TEST_F(FileCommandTest, NcSystemDataCommandsReachTheDocument)
{
    // The commands use a fixed file name in the current directory, so this is switched to the test
    // folder for the duration and set back at the end.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const std::string qec = path("prmsysclx.qec");
    settings().NcWords.aCode24 = "M198P";
    frame->SendCommand(cmd::NcSystemExport);
    EXPECT_TRUE(std::filesystem::exists(qec));

    // A different value in between proves that the import brought the exported one back.
    settings().NcWords.aCode24 = "M98P";
    frame->SendCommand(cmd::NcSystemImport);
    EXPECT_EQ(settings().NcWords.aCode24, "M198P");

    // Removed first, so the file's presence afterwards can come only from the text bar.
    std::filesystem::remove(qec);
    CBarEdit* text = frame->TextBarField(CLineTextBar::TextField);
    // No Enter is sent: the field acts as soon as the typed text is complete.
    QTest::keyClicks(text, "command=systemclexport");
    EXPECT_TRUE(std::filesystem::exists(qec));
    QDir::setCurrent(previous);
}

// The event carries a local file and a web address. Only the first counts, as the box shows with 1
// of 1. The local file does not exist, which does not matter, since the count is shown before it
// is read.
TEST_F(FileCommandTest, ADropEventHandsOverItsLocalFiles)
{
    const std::string qec = path("missing.qec");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(qec)), QUrl("https://example.org/x.qe2")});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(view->acceptDrops());
    view->dropEvent(&drop);
    EXPECT_TRUE(drop.isAccepted());
    // Gives work queued by the drop a turn before the boxes are read.
    QTest::qWait(0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "ファイル番号　 1　/ 1     " + qec);
}

TEST_F(FileCommandTest, RecentEntryOpensTheNthShownFileInANewWindow)
{
    const std::string a = writeDrawing("a.qe2", {{1, 2, 3, 4}});
    const std::string b = writeDrawing("b.qe2", {{5, 6, 7, 8}});
    const std::string c = writeDrawing("c.qe2", {{0, 0, 1, 1}, {1, 1, 2, 2}});
    // The menu shows c, b, a; the active window already holds b.
    for (const std::string& f : {a, b, c})
        app->AddToRecentFileList(f);
    // The second entry names the file this window already holds; it must be opened in a new window
    // all the same.
    view->m_strFilePath = b;
    for (int entry : {2, 4, 3}) {  // entry 4 lies beyond the list: nothing
        // Entries count from 1 while FirstRecentFile is the id of entry 1, so entry 2 is sent as
        // FirstRecentFile + 1.
        frame->SendCommand(cmd::FirstRecentFile - 1 + entry);
        settle();
    }
    const std::vector<CChildFrame*> windows = newWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(viewOf(windows[0])->m_strFilePath, b);
    EXPECT_EQ(viewOf(windows[1])->m_strFilePath, a);
}

// The path is used up even though the open fails, otherwise each later window would report the
// same error. The new window stays with its two axis lines and without a name.
TEST_F(FileCommandTest, APendingPathThatCannotBeOpenedLeavesTheNewWindowEmpty)
{
    const std::string gone = path("gone.qe2");
    app->m_strPendingPath = gone;
    frame->OnFileNewFromView();
    settle();
    const std::vector<CChildFrame*> windows = newWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(app->m_strPendingPath, "NULL");
    EXPECT_TRUE(shown(errorBox(gone, platform::FileError::Kind::Missing)));
    EXPECT_EQ(windows[0]->GetDocument().m_FigureCount, 2);
    EXPECT_TRUE(viewOf(windows[0])->m_strFilePath.empty());
}

// Lets this process take at most `more` bytes of address space beyond
// what it holds now, as a machine short of memory does.
void limitAddressSpace(std::size_t more)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t kb = 0;
    // Reads the first word of each line and skips the rest until VmSize, which gives the current
    // address space in kilobytes.
    while (status >> key && key != "VmSize:")
        status.ignore(1 << 10, '\n');
    status >> kb;
    // Only the soft limit is lowered. The hard one stays unlimited, because an ordinary process
    // could not raise it again in liftAddressSpaceLimit.
    const rlimit limit{static_cast<rlim_t>(kb * 1024 + more), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

// Called before the results are compared, so that the checks themselves have memory to work with.
void liftAddressSpaceLimit()
{
    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &none);
}

// A DXF file whose text value is one line of `length` bytes.
void writeEndlessDxf(const std::string& file, std::size_t length)
{
    std::ofstream out(file, std::ios::binary);
    out << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nTEXT\r\n  1\r\n";
    const std::string chunk(1 << 20, 'A');
    // Written in pieces of one MiB, the last one shortened to fit: 3.5 MiB takes three full pieces
    // and a half. The writer thus does not hold the long line in memory.
    for (std::size_t n = 0; n < length; n += chunk.size())
        out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), length - n)));
    out << "\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// A file of one long line opened by a new window at its first paint (as
// a dropped file is) on a machine short of memory: a line far longer than
// its format allows is refused by its number, a read that runs out of
// memory ends with the file-error box; either way the new window stays
// empty, and the program and the drawing of the other window go on. Run
// in child processes, whose address space is bounded.
TEST_F(FileCommandTest, AFileOfOneEndlessLineEndsWithTheFileErrorWhenMemoryIsShort)
{
    // The first line, 48 MiB, passes the 4 MiB length limit while there is still memory, so the
    // format error comes first. The second, 3.5 MiB, is within that limit but does not fit the 4
    // MiB left to the process along with the rest of the work, so the read itself fails.
    const struct {
        std::size_t line, memory;
        platform::FileError::Kind kind;
        const char* note;
    } cases[] = {
        {48u << 20, 32u << 20, platform::FileError::Kind::Format, "8 行目が長すぎます（4194304 バイトを超えています）"},
        {(7u << 20) / 2, 4u << 20, platform::FileError::Kind::Read, "メモリが足りません。"},
    };
    // In this style the child starts the test program afresh and runs the test up to the death
    // statement, instead of continuing from a bare fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& c : cases) {
        // The child reports through its exit code, 0 when the box, the single new window and both
        // drawings are right. The memory limit is set after the window has been created but before
        // settle() lets it paint, so it falls on the reading of the file.
        EXPECT_EXIT(
            {
                addLine(1, 2, 3, 4);
                const std::vector<Shape> before = shapes(*doc);
                const std::string dxf = path("endless.dxf");
                writeEndlessDxf(dxf, c.line);
                app->m_strPendingPath = dxf;
                frame->OnFileNewFromView();
                limitAddressSpace(c.memory);
                settle();
                liftAddressSpaceLimit();
                const std::vector<CChildFrame*> windows = newWindows();
                const bool right = shown(errorBox(dxf, c.kind) + "\n" + c.note) && windows.size() == 1 &&
                                   windows[0]->GetDocument().m_FigureCount == 2 && shapes(*doc) == before;
                std::exit(right ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.note;
    }
}

} // namespace
