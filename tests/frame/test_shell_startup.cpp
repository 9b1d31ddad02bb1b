// Start-up of the application: the command line and its project list, the
// first windows, the title, the file kinds, the recent-file list and the
// about box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include "app/Composition.h"
#include "core/CommandIds.h"
#include "frame/ChildFrame.h"
#include "frame/qelcadApp.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "test_shell_fixture.h"
#include "test_text_lines.h"
#include "view/ViewFactory.h"
#include "view/qelcadView.h"

namespace {

using StartUp = ShellTest;

// Every drawing window holds the two axis lines; the one in front shows
// maximised.
void expectFreshWindows(CMainFrame& frame, std::size_t count)
{
    const std::vector<CChildFrame*> windows = frame.ChildFrames();
    ASSERT_EQ(windows.size(), count);
    ASSERT_NE(frame.ActiveChild(), nullptr);
    EXPECT_TRUE(frame.ActiveChild()->isMaximized());
    for (CChildFrame* w : windows) {
        const CqelcadDoc& doc = w->GetDocument();
        ASSERT_EQ(doc.GetFigureCount(), 2);
        EXPECT_EQ(doc.m_Figures[1].type, FigureKind::Line);
        EXPECT_EQ(doc.m_Figures[2].type, FigureKind::Line);
        EXPECT_EQ(doc.m_Figures[1].sy, 0.0);  // the X axis
        EXPECT_EQ(doc.m_Figures[2].sx, 0.0);  // the Y axis
    }
}

TEST_F(StartUp, CommandLineGivesThePendingPath)
{
    CqelcadApp app;
    EXPECT_EQ(app.m_nNewWindowPending, 1);

    app.ProcessCommandLineFiles({});
    EXPECT_EQ(app.m_strPendingPath, "NULL");

    const std::string dxf = work() + "part.dxf";
    app.ProcessCommandLineFiles({dxf});
    EXPECT_EQ(app.m_strPendingPath, dxf);
    EXPECT_FALSE(std::filesystem::exists(work() + "qelProjFile.pj2"));
}

TEST_F(StartUp, SeveralFilesBecomeAProjectListBesideTheFirst)
{
    std::filesystem::create_directories(work() + "W");
    const std::string first = work() + "W/base.qe2";
    const std::string second = work() + "other/plate.dxf";
    const std::string third = work() + "plate 2.qe2";
    CqelcadApp app;
    app.ProcessCommandLineFiles({first, second, third});

    const std::string list = work() + "W/qelProjFile.pj2";
    EXPECT_EQ(app.m_strPendingPath, list);
    EXPECT_EQ(readTextLines(list), (std::vector<std::string>{first, second, third}));
}

TEST_F(StartUp, AListThatCannotBeWrittenReportsAndGoesOn)
{
    platform::RecordingResponder boxes;
    const std::string first = work() + "missing-folder/a.qe2";
    CqelcadApp app;
    app.ProcessCommandLineFiles({first, work() + "b.qe2"});
    EXPECT_EQ(app.m_strPendingPath, first);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("missing-folder"), std::string::npos);
}

TEST_F(StartUp, NoArgumentOpensOneEmptyWindow)
{
    CqelcadApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame& frame = *app.MainFrame();
    EXPECT_EQ(theMainFrame(), &frame);
    EXPECT_EQ(app.m_strPendingPath, "NULL");
    expectFreshWindows(frame, 1);
    EXPECT_EQ(frame.ChildFrames()[0]->windowTitle().toStdString(), "qelcad1");
    EXPECT_TRUE(frame.isMaximized());
    // The frame adds the name of the drawing in front to its title.
    EXPECT_EQ(frame.windowTitle().toStdString(),
              "qelCAD  Ver1.00.00A     2D CAD/CAM for machine shops     - [qelcad1]");
    EXPECT_EQ(frame.Settings().CommandInputs.VersionTitle, "qelCAD  Ver1.00.00A  ");
}

TEST_F(StartUp, ThreeFilesOpenAWindowPerListedFile)
{
    const std::vector<std::string> files = {work() + "a.qe2", work() + "b.dxf", work() + "c.qe2"};
    for (const std::string& f : files)
        writeFile(f, {"x"});
    CqelcadApp app;
    ASSERT_TRUE(app.InitInstance(files));
    CMainFrame& frame = *app.MainFrame();
    EXPECT_EQ(readTextLines(work() + "qelProjFile.pj2"), files);
    EXPECT_EQ(app.m_strPendingPath, work() + "qelProjFile.pj2");
    expectFreshWindows(frame, 1);
    EXPECT_EQ(frame.ChildFrames()[0]->windowTitle().toStdString(), "a.qe2");

    // What the reader of the list does for each line: a new window that
    // is to open that path.
    for (const std::string& f : files) {
        frame.OnFileOpenAsNew();
        app.m_strPendingPath = f;
        EXPECT_EQ(app.m_nNewWindowPending, 0);
        EXPECT_EQ(frame.Settings().CommandInputs.activeDrawingWindow, frame.ActiveChild());
        EXPECT_TRUE(frame.ActiveChild()->isMaximized());
    }
    expectFreshWindows(frame, 4);
}

// A path is listed as given: a name whose last characters are blanks is
// still that file's name when the list is read back.
TEST_F(StartUp, AListedPathKeepsTheBlanksAtItsEnd)
{
    const std::vector<std::string> files = {work() + "a.qe2", work() + "b .qe2 "};
    for (const std::string& f : files)
        writeFile(f, {"x"});
    CqelcadApp app;
    ASSERT_TRUE(app.InitInstance(files));
    EXPECT_EQ(readTextLines(work() + "qelProjFile.pj2"), files);
}

// The whole way from the command line: the first window opens the list
// at its first paint, and each listed drawing opens in a window of its
// own. Boxes wait in their own event loop, where new windows paint.
TEST_F(StartUp, ThreeDrawingsOnTheCommandLineOpenThreeMaximisedWindows)
{
    const std::vector<std::string> files = {work() + "a.qe2", work() + "b.qe2", work() + "c.qe2"};
    {
        SystemData settings;
        for (const std::string& f : files)
            CqelcadDoc(settings).WriteDrawingFile(f);  // the two axis lines
    }
    // Put back on every way out, a failed assertion included.
    struct Restore {
        ~Restore()
        {
            SetDocumentViewFactory({});
            platform::setMessageResponder(
                [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
        }
    } restore;
    std::vector<std::string> boxes;
    platform::setMessageResponder([&](const platform::MessageRequest& r) {
        boxes.push_back(r.text);
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        return platform::defaultAnswer(r.buttons);
    });
    const auto fileOf = [](CChildFrame* w) {
        const auto* view = qobject_cast<CqelcadView*>(w->View());
        return view ? view->m_strFilePath : std::string("(no drawing view)");
    };
    InstallQelcadView(AllViewTools());  // as the program does before its start-up
    {
        CqelcadApp app;
        ASSERT_TRUE(app.InitInstance(files));
        CMainFrame& frame = *app.MainFrame();
        EXPECT_EQ(readTextLines(work() + "qelProjFile.pj2"), files);
        const auto opened = [&] {
            const std::vector<CChildFrame*> windows = frame.ChildFrames();
            return windows.size() == 4 && fileOf(windows[3]) == files[2];
        };
        EXPECT_TRUE(QTest::qWaitFor(opened, 5000));

        const std::vector<CChildFrame*> windows = frame.ChildFrames();
        ASSERT_EQ(windows.size(), 4u);
        EXPECT_EQ(boxes, files);  // each line of the list is announced
        EXPECT_EQ(app.m_strPendingPath, "NULL");
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i]);
            CChildFrame* w = windows[i + 1];
            EXPECT_EQ(fileOf(w), files[i]);
            EXPECT_EQ(w->windowTitle().toStdString(), files[i]);
            // Whichever window is brought to the front shows maximised.
            w->mdiArea()->setActiveSubWindow(w);
            EXPECT_TRUE(w->isMaximized());
            const CqelcadDoc& doc = w->GetDocument();
            ASSERT_EQ(doc.GetFigureCount(), 2);
            EXPECT_EQ(doc.m_Figures[1].type, FigureKind::Line);
            EXPECT_EQ(doc.m_Figures[2].type, FigureKind::Line);
            EXPECT_FALSE(doc.IsModified());
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StartUp, AFirstFileThatCannotBeOpenedEndsTheStartUp)
{
    platform::RecordingResponder boxes;
    CqelcadApp app;
    EXPECT_FALSE(app.InitInstance({work() + "gone.qe2"}));
    EXPECT_EQ(app.MainFrame(), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, platform::MbIcon::Error);
}

TEST_F(StartUp, FileKindsByExactExtension)
{
    const struct {
        const char* path;
        int kind;
    } cases[] = {
        {"/d/a.qe2", 1},  {"/d/a.QE2", 1},     {"/d/a.pj2", 2},   {"/d/a.PJ2", 2},
        {"/d/a.dxf", 11}, {"/d/a.DXF", 11},    {"/d/a.NC", 31},   {"/d/a.nc", 31},
        {"/d/a.Nc", 0},   {"/d/a.ncp", 32},    {"/d/a.ncl", 33},  {"/d/a.NCL", 33},
        {"/d/a.tl", 41},  {"/d/a.mc", 51},     {"/d/a.sdl", 61},  {"/d/a.qec", 111},
        {"/d/a.QEC", 111}, {"/d/noext", 0},    {"C:\\w\\a.dxf", 11}, {"/d.x/a", 0},
        {"/d/a.txt", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileKind(c.path), c.kind) << c.path;
}

TEST_F(StartUp, SplitPathFillsFourParts)
{
    char drive[1024], folder[1024], name[1024], ext[1024];
    EXPECT_EQ(SplitPath("/work/W/base.qe2", drive, folder, name, ext), 0);
    EXPECT_STREQ(drive, "");
    EXPECT_STREQ(folder, "/work/W/");
    EXPECT_STREQ(name, "base");
    EXPECT_STREQ(ext, ".qe2");

    // A folder longer than the caller's buffer is never cut.
    const std::string longPath = "/" + std::string(1100, 'f') + "/a.qe2";
    EXPECT_THROW(SplitPath(longPath, drive, folder, name, ext), platform::FileError);
}

TEST_F(StartUp, RecentFilesKeepNineNewestFirstAndSurviveARun)
{
    {
        CqelcadApp app;
        for (int i = 1; i <= 10; ++i)
            app.AddToRecentFileList(work() + "f" + std::to_string(i) + ".qe2");
        app.AddToRecentFileList(work() + "f5.qe2");  // again: moves to the front
        ASSERT_EQ(app.RecentFiles().size(), 9u);
        EXPECT_EQ(app.RecentFiles()[0], work() + "f5.qe2");
        EXPECT_EQ(app.RecentFiles()[1], work() + "f10.qe2");
        EXPECT_EQ(app.RecentFiles()[8], work() + "f2.qe2");
        app.ExitInstance();
    }
    EXPECT_EQ(platform::Profile::getString("Recent File List", "File1", ""), work() + "f5.qe2");

    CqelcadApp next;
    ASSERT_TRUE(next.InitInstance({}));
    EXPECT_EQ(next.RecentFiles().size(), 9u);
    EXPECT_EQ(next.RecentFiles()[8], work() + "f2.qe2");

    // Entries 2 and 1 each open their file in a new window, the first
    // entry as well as the others.
    CMainFrame& frame = *next.MainFrame();
    frame.SendCommand(cmd::FirstRecentFile + 1);
    EXPECT_EQ(next.m_strPendingPath, work() + "f10.qe2");
    EXPECT_EQ(frame.ChildFrames().size(), 2u);
    frame.SendCommand(cmd::FirstRecentFile);
    EXPECT_EQ(next.m_strPendingPath, work() + "f5.qe2");
    EXPECT_EQ(frame.ChildFrames().size(), 3u);
}

TEST_F(StartUp, ShutDownWritesTheRecentFilesAndNoSetting)
{
    CqelcadApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.MainFrame()->Settings().ColourTable.ctb[9] = 0x123456;
    app.AddToRecentFileList(work() + "a.qe2");
    EXPECT_TRUE(app.MainFrame()->close());  // an unchanged drawing asks nothing
    app.ExitInstance();
    EXPECT_NE(platform::Profile::getInt("usr_colo", "ctb9", -1), 0x123456);
    EXPECT_EQ(platform::Profile::getString("Recent File List", "File1", ""), work() + "a.qe2");
}

TEST_F(StartUp, AboutBoxShowsVersionAndBuild)
{
    CAboutDlg about("qelCAD  Ver1.00.00A  ", "2D CAD/CAM for machine shops", nullptr);
    EXPECT_EQ(about.windowTitle().toStdString(), "バージョン情報 ");
    EXPECT_EQ(about.VersionLine().toStdString(), "qelCAD  Ver1.00.00A   -  00001");
    EXPECT_EQ(about.AboutLine().toStdString(), "2D CAD/CAM for machine shops");
}

TEST_F(StartUp, NewWindowForAPendingPathClearsTheFirstWindowFlag)
{
    CqelcadApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.m_nNewWindowPending, 1);
    app.m_strPendingPath = work() + "x.qe2";
    app.MainFrame()->OpenNewWindow();
    EXPECT_EQ(app.m_nNewWindowPending, 0);
    expectFreshWindows(*app.MainFrame(), 2);
    EXPECT_EQ(app.MainFrame()->ActiveChild(), app.MainFrame()->ChildFrames().back());

    // "開く..." that no drawing window takes opens a new empty window.
    app.MainFrame()->SendCommand(cmd::FileOpen);
    expectFreshWindows(*app.MainFrame(), 3);
}

} // namespace
