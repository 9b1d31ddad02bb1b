// The main frame's status bar, its settings store and save, the tool table
// at start, the progress window and the frame commands that open files or
// start programs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

#include "core/CommandIds.h"
#include "frame/ChildFrame.h"
#include "frame/ProgressWindow.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "test_shell_fixture.h"

namespace {

using Frame = ShellTest;

TEST_F(Frame, StatusPanesKeepTabsAndShowBlanks)
{
    auto frame = makeFrame();
    // Panes are counted from 1, while the object name of the first one is "101".
    EXPECT_EQ(frame->StatusPane(1)->objectName().toStdString(), "101");
    EXPECT_EQ(frame->StatusPane(1)->width(), 350);
    EXPECT_EQ(frame->StatusPane(1)->text().toStdString(), "Mouse Pos");

    frame->SetStatusText(1, "ＮＣ輪郭1：1\tで　出力");
    frame->SetStatusText(2, "工具中心\t\tで　出力");
    // 3 and 0 lie outside the panes used here. They are written after panes 1 and 2, so the checks
    // below would notice if either call had landed in one of them.
    frame->SetStatusText(3, "nowhere");
    frame->SetStatusText(0, "nowhere");
    EXPECT_EQ(frame->StatusText(1), "ＮＣ輪郭1：1\tで　出力");
    // The frame keeps the text as it was given, and only the label shows blanks. Each tab becomes
    // one blank: the two tabs in pane 2 give two blanks and are not drawn together.
    EXPECT_EQ(frame->StatusPane(1)->text().toStdString(), "ＮＣ輪郭1：1 で　出力");
    EXPECT_EQ(frame->StatusText(2), "工具中心\t\tで　出力");
    EXPECT_EQ(frame->StatusPane(2)->text().toStdString(), "工具中心  で　出力");

    frame->SetStatusText(2, "");
    EXPECT_TRUE(frame->StatusPane(2)->text().isEmpty());
}

TEST_F(Frame, AStatusTextOfSeveralLinesKeepsTheBarsHeight)
{
    auto frame = makeFrame();
    frame->resize(900, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // Taken after the window is exposed, when the layout has given the bar its real height; every
    // later text is held against this value.
    const int height = frame->statusBar()->height();
    for (int pane : {1, 2}) {
        frame->SetStatusText(pane, "\n\n単純線");
        // Lets a pending layout run. Without it the height could be read before a taller label had
        // any effect.
        QApplication::processEvents();
        EXPECT_EQ(frame->StatusText(pane), "\n\n単純線");
        // A line break is shown like a tab, as one blank each, so the two leading breaks give two
        // blanks and the label stays on one line.
        EXPECT_EQ(frame->StatusPane(pane)->text().toStdString(), "  単純線");
        EXPECT_EQ(frame->statusBar()->height(), height) << pane;
    }
}

TEST_F(Frame, CtrlF4ClosesTheDrawingWindowInFront)
{
    auto frame = makeFrame();
    frame->show();
    frame->activateWindow();
    // Shortcuts work in the active window only, so the key presses below have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    CChildFrame* first = frame->CreateDocumentWindow();
    CChildFrame* second = frame->CreateDocumentWindow();
    ASSERT_EQ(frame->ActiveChild(), second);
    second->GetDocument().SetModified(true);
    // The keys are sent to the view, as they would be while drawing, so the shortcut must also
    // work with the focus inside the drawing window.
    second->View()->setFocus();

    // The frame binds the key itself, whatever the desktop's key scheme
    // gives the window's own Close (Ctrl+W on most Linux desktops).
    const QKeySequence key(Qt::CTRL | Qt::Key_F4);
    // Counts every action below the frame that holds the key. With two of them in the same scope
    // Qt reports the shortcut as ambiguous and triggers neither, so exactly one is required.
    int bound = 0;
    for (const QAction* action : frame->findChildren<QAction*>())
        bound += action->shortcuts().contains(key) ? 1 : 0;
    EXPECT_EQ(bound, 1);
    auto* own = frame->findChild<QAction*>(QStringLiteral("closeDrawingWindow"));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->shortcuts().contains(key));

    // A changed drawing asks first; Cancel keeps it.
    platform::RecordingResponder boxes;
    // The answer has to be lined up before the key press, because the question is asked and
    // answered while keyClick is still running.
    boxes.answer(platform::MbResult::Cancel);
    QTest::keyClick(second->View(), Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(boxes.texts(), std::vector<std::string>{"変更を保存しますか?"});
    EXPECT_EQ(frame->ChildFrames().size(), 2u);

    boxes.answer(platform::MbResult::No);
    QTest::keyClick(second->View(), Qt::Key_F4, Qt::ControlModifier);
    // A closed window may be removed by a deferred delete. This carries such deletes out now, so
    // the count below does not hang on an event loop that never runs in the test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame->ChildFrames().size(), 1u);
    EXPECT_EQ(frame->ChildFrames()[0], first);
}

TEST_F(Frame, PacingBarForTheBackPlotLevels)
{
    auto frame = makeFrame();
    // The bar takes two places for each level below 10: level 9 gives 2 arrows, level 5 gives 10
    // and level 2 gives 16. At level 0 the arrows stay at 16 and four blanks fill the rest of the
    // 20 places.
    const struct {
        int level;
        const char* text;
    } cases[] = {
        {9, ">>  9       "},
        {5, ">>>>>>>>>>  5       "},
        {2, ">>>>>>>>>>>>>>>>  2       "},
        {0, ">>>>>>>>>>>>>>>>      0       "},
    };
    for (const auto& c : cases) {
        frame->ShowStatusProgress(c.level);
        EXPECT_EQ(frame->StatusText(1), c.text) << c.level;
        // Showing the level also stores it in the settings, so the call is more than a display.
        EXPECT_EQ(frame->Settings().NcDrawSettings.PlotPacingLevel, c.level);
    }
    // The code set through the frame lands in a variable outside it, which is why it is reset at
    // the end.
    frame->SetCommandCode(mode::ContourNc);
    EXPECT_EQ(qelCADCommandFlg, mode::ContourNc);
    qelCADCommandFlg = mode::None;
}

TEST_F(Frame, SystemSaveAsksWhenSavingIsManual)
{
    auto frame = makeFrame();
    // A recognisable colour that is not in the store yet, so the store shows whether a save took
    // place.
    frame->Settings().ColourTable.ctb[9] = 0x123456;
    {
        platform::RecordingResponder boxes;
        boxes.answer(platform::MbResult::No);
        frame->SendCommand(cmd::SystemSave);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "システムデータの保存が行われます\n\n実行しますか？");
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MbButtons::YesNo);
        EXPECT_EQ(frame->StatusText(1), "手動保存設定");
        // -1 is the fallback passed to getInt. Getting it back means that the key was not written
        // after the answer No.
        EXPECT_EQ(platform::Profile::getInt("usr_colo", "ctb9", -1), -1);
    }
    {
        // A new responder starts with an empty record, so messages of the block before are not
        // counted again.
        platform::RecordingResponder boxes;
        boxes.answer(platform::MbResult::Yes);
        frame->SendCommand(cmd::SystemSave);
        EXPECT_EQ(frame->StatusText(1), "System　Data　Save　Ok");
        EXPECT_EQ(platform::Profile::getInt("usr_colo", "ctb9", -1), 0x123456);
        EXPECT_EQ(m_pAniProgr, nullptr);  // the animation closed its window
    }
    {
        // With automatic saving nothing is asked.
        frame->Settings().OptionWords[11] = 0;
        // Differs from the colour saved above; otherwise the old entry in the store would satisfy
        // the last check without any save.
        frame->Settings().ColourTable.ctb[9] = 0x654321;
        platform::RecordingResponder boxes;
        // Called directly instead of through the command; 1 is the result of a save that was
        // carried out.
        EXPECT_EQ(frame->SaveSettings(), 1);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(platform::Profile::getInt("usr_colo", "ctb9", -1), 0x654321);
    }
}

TEST_F(Frame, StoreIsLoadedAndTheDrawBarsSetLayerAndHeight)
{
    // The store has to be filled before makeFrame(), since the frame reads it while it is being
    // made.
    platform::Profile::writeInt("usr_colo", "grLlayer", 7);
    platform::Profile::writeInt("usr_colo", "grLcolr", 0x0000FF);
    theSystemData().CommandInputs.cornerRadius = 99.0;  // left by someone else
    auto frame = makeFrame();
    // The frame hands out the program-wide settings, not a copy. Values left there by earlier code
    // are therefore still present when a frame starts, and the 99.0 above must give way to 5.0.
    EXPECT_EQ(&frame->Settings(), &theSystemData());
    EXPECT_EQ(frame->Settings().CurrentAttributes.grLcolr, 0x0000FFu);
    EXPECT_EQ(frame->Settings().CommandInputs.cornerRadius, 5.0);
    // Showing the drawing bars at start sets layer 3 and height 0.
    EXPECT_EQ(frame->Settings().CurrentAttributes.grLlayer, 3);
    // Checked together with the layer: the 7 from the store has been read but is replaced by 3 as
    // the bars come up, while the stored colour stays.
    EXPECT_EQ(frame->Settings().CurrentAttributes.ZHeight, 0.0);
}

TEST_F(Frame, ToolTableFilledAtStart)
{
    {
        // The inner block ends this frame before the second one is made with other settings.
        auto frame = makeFrame();
        const ToolTableArray& t = frame->Settings().ToolTable;
        EXPECT_EQ(t[1].ST, 1);
        EXPECT_EQ(t[1].DA, 3.0);
        EXPECT_EQ(t[285].DA, 60.0);
        // The table is indexed by tool number and has gaps: entry 4 is unused after the start,
        // while 1 and 285 are filled.
        EXPECT_EQ(t[4].ST, 0);
    }
    // With "read the tool file at start" the file's tools replace them.
    writeFile(work() + "shop.tl", {"TN 12 DA  9.50 ST  2 LV  3 SE 700 GD 73"});
    // 32 | 16 gives 48. Like the file path, it must be in the store before the frame starts,
    // because the tool file is read during the start.
    platform::Profile::writeInt("usr_op", "usr12", 32 | 16);
    platform::Profile::writeString("c_qel", "fdef1", work() + "shop.tl");
    // Set up before the frame, as the message about the loaded file appears while makeFrame() is
    // still running.
    platform::RecordingResponder boxes;
    auto frame = makeFrame();
    const ToolTableArray& t = frame->Settings().ToolTable;
    EXPECT_EQ(t[12].DA, 9.5);
    EXPECT_EQ(t[12].LV, 3);
    // Tool 1 came from the built-in table and is not in the file. Its 0 shows that the table is
    // emptied before loading, not merged with the file.
    EXPECT_EQ(t[1].ST, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "工具データ読込み成功 !!\n\n" + work() + "shop.tl");
}

TEST_F(Frame, ProgressWindowOpensClosesAndKeepsItsCorner)
{
    auto frame = makeFrame();
    // Nothing to close or fill yet.
    frame->CloseProgressWindow();
    // With no window open these calls do nothing; in particular, they do not create one.
    frame->SetProgressText1("a");
    frame->PlaceProgressWindow();
    EXPECT_EQ(m_pAniProgr, nullptr);

    frame->OpenProgressWindow();
    ASSERT_NE(m_pAniProgr, nullptr);
    EXPECT_TRUE(m_pAniProgr->isVisible());
    EXPECT_EQ(m_pAniProgr->size(), QSize(320, 90));
    // Until a text is set, a line shows the text it was built with.
    EXPECT_EQ(m_pAniProgr->Line(2).toStdString(), "スタティック");
    frame->SetProgressText1("DXF");
    frame->SetProgressText2("LINE");
    frame->SetProgressText3("12");
    EXPECT_EQ(m_pAniProgr->Line(1).toStdString(), "DXF");
    EXPECT_EQ(m_pAniProgr->Line(3).toStdString(), "12");

    m_pAniProgr->move(200, 100);
    // The position is read back instead of assuming (200, 100), because the window system may
    // place the window elsewhere.
    const QPoint corner = m_pAniProgr->pos();
    frame->PlaceProgressWindow();
    // Placing the window changes its height from 90 to 160 and leaves its upper left corner where
    // the user moved it.
    EXPECT_EQ(m_pAniProgr->size(), QSize(320, 160));
    EXPECT_EQ(m_pAniProgr->pos(), corner);

    // A second open while it shows closes it.
    frame->OpenProgressWindow();
    EXPECT_EQ(m_pAniProgr, nullptr);

    // The animation has removed its window by the time the call returns. The next open therefore
    // starts from none and does not act as the closing second open.
    frame->ShowSaveAnimation();
    EXPECT_EQ(m_pAniProgr, nullptr);
    frame->OpenProgressWindow();
    frame->CloseProgressWindow();
    EXPECT_EQ(m_pAniProgr, nullptr);
}

TEST_F(Frame, HelpTriesTheHelpFilesInOrder)
{
    // The third case has two files: the first is tried, fails to open, and the next one is taken.
    // The fourth finds the name in capitals, so the search does not depend on case.
    const struct {
        std::vector<const char*> present;
        std::vector<const char*> failing;  // present, but the desktop cannot open them
        const char* opened;                // nullptr: the message
    } cases[] = {
        {{}, {}, nullptr},
        {{"qelCAD_Help0B.chm"}, {}, "qelCAD_Help0B.chm"},
        {{"qelHelp.chm", "qelCAD_Help0A.chm"}, {"qelHelp.chm"}, "qelCAD_Help0A.chm"},
        {{"QELHELP.CHM"}, {}, "QELHELP.CHM"},
    };
    std::vector<std::string> failing;
    // Records each request and refuses those whose target is in the list. The list is captured by
    // reference, so each case can change it without setting the responder again.
    platform::setLaunchResponder([&](const platform::LaunchRequest& r) {
        launches.push_back(r);
        return std::find(failing.begin(), failing.end(), r.target) == failing.end();
    });
    for (const auto& c : cases) {
        // Clears the work folder so that a help file from the case before cannot be found.
        for (const auto& e : std::filesystem::directory_iterator(work()))
            std::filesystem::remove(e.path());
        for (const char* name : c.present)
            writeFile(work() + name, {"help"});
        auto frame = makeFrame();
        failing.clear();
        for (const char* name : c.failing)
            failing.push_back(work() + name);
        // Cleared after the frame is made, so only launches caused by the help command are looked
        // at.
        launches.clear();
        platform::RecordingResponder boxes;
        frame->SendCommand(cmd::Help);
        if (c.opened) {
            ASSERT_FALSE(launches.empty());
            EXPECT_EQ(launches.back().kind, platform::LaunchRequest::Kind::Shell);
            // The last request is the one that counts: in the third case the refused qelHelp.chm
            // stands before it.
            EXPECT_EQ(launches.back().target, work() + c.opened);
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            EXPECT_TRUE(launches.empty());
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, "help がみつかりません\n\nホームページよりダウンロードしてください");
        }
    }
    // The responder refers to a local variable of this test and must be gone before that variable
    // is.
    platform::setLaunchResponder({});
    platform::RecordingResponder boxes;
    auto frame = makeFrame();
    frame->SendCommand(cmd::Tutorial);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "チュートリアル がみつかりません\n\nホームページよりダウンロードしてください");
}

TEST_F(Frame, WebPageAndMail)
{
    auto frame = makeFrame();
    frame->SendCommand(cmd::MakerWebPage);
    ASSERT_EQ(launches.size(), 1u);
    // rfind with start position 0 can match only at the very beginning, so this reads as "starts
    // with".
    EXPECT_EQ(launches[0].target.rfind("https://", 0), 0u);

    // From here on launches are answered as failed, which separates the two commands: the page
    // stays silent and the mail reports it.
    launchAnswer = false;
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::MakerWebPage);  // a failed page says nothing
    EXPECT_TRUE(boxes.shown().empty());
    frame->SendCommand(cmd::MakerMail);
    EXPECT_EQ(launches.back().target.rfind("mailto:", 0), 0u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "メール起動に失敗しました");
}

TEST_F(Frame, TextViewerCommandsPassThePathAsOneArgument)
{
    auto frame = makeFrame();
    // The blanks and the semicolon are there on purpose. The name must arrive below as one
    // unchanged target, not split or read as a command line.
    frame->Settings().FilePaths.fdef2 = work() + "my machine; rm -rf x.mc";
    frame->SendCommand(cmd::ShowToolFile);  // the tool file is "NULL": the default file
    frame->SendCommand(cmd::ShowMachineFile);
    frame->SendCommand(cmd::ShowContourToolList);
    frame->SendCommand(cmd::ShowClassToolList);
    ASSERT_EQ(launches.size(), 4u);
    for (const auto& l : launches)
        EXPECT_EQ(l.kind, platform::LaunchRequest::Kind::TextViewer);
    EXPECT_EQ(launches[0].target, work() + "default.tl");
    EXPECT_EQ(launches[1].target, work() + "my machine; rm -rf x.mc");
    EXPECT_EQ(launches[2].target, work() + "millist.log");
    EXPECT_EQ(launches[3].target, work() + "tool.lst");

    launchAnswer = false;
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::ShowContourToolList);
    frame->SendCommand(cmd::ShowToolFile);
    // The two messages differ in form: the contour list is named by file name after a full-width
    // blank, the tool file by its full path.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "file Not Found  \n\n　millist.log");
    EXPECT_EQ(boxes.shown()[1].text, "file Not Found  \n\n" + work() + "default.tl");
}

// A file that is there but that no program could show: the message says
// which program could not be started, and for which file. A missing file
// keeps the command's own text.
TEST_F(Frame, DisplayCommandsNameTheProgramThatCouldNotShowTheFile)
{
    auto frame = makeFrame();
    // The files must exist, as the additional lines about the program appear only for a file that
    // is there.
    for (const char* name : {"default.tl", "default.mc", "tool.lst", "millist.log", "partDrill.ini"})
        writeFile(work() + name, {"T1"});
    launchAnswer = false;
    platform::RecordingResponder boxes;
    for (const int id : {cmd::ShowToolFile, cmd::ShowMachineFile, cmd::ShowClassToolList, cmd::ShowContourToolList, cmd::ShowMenuDrill})
        frame->SendCommand(id);
    // The part shared by all five messages. It ends with the work folder, so each expected text
    // only adds its file name, such as "default.tl", to complete the path.
    const std::string why = "\n\n表示するプログラムを起動できませんでした\nxdg-open " + work();
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                                 "file Not Found  \n\n" + work() + "default.tl" + why + "default.tl",
                                 "file Not Found  \n\n" + work() + "default.mc" + why + "default.mc",
                                 "file Not Found  \n\ntool.lst" + why + "tool.lst",
                                 "file Not Found  \n\n　millist.log" + why + "millist.log",
                                 "file Not Found  ドリル" + why + "partDrill.ini",
                             }));
}

TEST_F(Frame, ToolEditorStartsWithTheToolFile)
{
    auto frame = makeFrame();
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::ToolEdit);
    // Whether the editor lies beside the test program depends on the build, so both outcomes are
    // checked. In either one the unset tool file is passed on as the word "NULL".
    const std::string editor = platform::findProgramBeside("qeltool");
    if (editor.empty()) {
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text,
                  "file Not Found   工具編集アプりケーション\n\n" + platform::executableFolder() + "qeltool NULL");
    } else {
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].target, editor);
        EXPECT_EQ(launches[0].args, std::vector<std::string>{"NULL"});
    }
}

TEST_F(Frame, ContourToolListDeletedOnlyAfterYes)
{
    auto frame = makeFrame();
    writeFile(work() + "millist.log", {"T1"});
    platform::RecordingResponder boxes;
    // Only the first question gets an answer of its own. The later ones fall back to the
    // responder's standard reply, which lets the deletion go ahead.
    boxes.answer(platform::MbResult::No);
    frame->SendCommand(cmd::DeleteContourToolList);
    EXPECT_TRUE(std::filesystem::exists(work() + "millist.log"));
    frame->SendCommand(cmd::DeleteContourToolList);
    EXPECT_FALSE(std::filesystem::exists(work() + "millist.log"));
    frame->SendCommand(cmd::DeleteContourToolList);  // already gone: nothing more is said
    // Three commands give three questions: it is asked even when the list is already gone.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, "輪郭工具リストの削除\n\n実行しますか？"));
}

TEST_F(Frame, ClassMenuFilesOpenWithoutRegardToCase)
{
    // The name on disk has a capital M that the command's own name lacks. The launch below must
    // carry the name as it is on disk, or a file system that respects case would not find it.
    writeFile(work() + "partVMill.ini", {"* menu"});
    auto frame = makeFrame();
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::ShowMenuVSlot);  // "partVmill.ini"
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].target, work() + "partVMill.ini");

    launchAnswer = false;
    frame->SendCommand(cmd::ShowMenuDrill);
    // No drill file was written, so the message is the command's own text alone, without the lines
    // about a program that could not be started.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"file Not Found  ドリル"});
}

TEST_F(Frame, FileErrorsOfAHandlerAreReportedAndTheProgramGoesOn)
{
    auto frame = makeFrame();
    // Adds a handler under an id of the test's own. Its exception must be caught inside
    // SendCommand(); if it came through, the test would end here.
    frame->Router().frame().add(40000, [] {
        throw platform::FileError(platform::FileError::Kind::Read, "/w/broken.qe2");
    });
    platform::RecordingResponder boxes;
    EXPECT_FALSE(frame->SendCommand(40000));  // failed: reported, not done
    ASSERT_EQ(boxes.shown().size(), 1u);
    // Only the path is looked for, so the wording of the message may change as long as it names
    // the file.
    EXPECT_NE(boxes.shown()[0].text.find("/w/broken.qe2"), std::string::npos);
    EXPECT_FALSE(frame->SendCommand(40001));  // no handler: nothing happens
    frame->SendCommand(cmd::FilePrint);                // printing needs a drawing window
    // Still the one box from the failed handler: neither the unknown id nor printing without a
    // drawing has added another.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(Frame, ClosingAChangedDrawingAsks)
{
    auto frame = makeFrame();
    bool writes = false;
    // Stand-in for the drawing window's save: it clears the mark when it
    // writes.
    frame->Router().frame().add(cmd::FileSave, [&] {
        // Reads the flag at the moment of the call, so each case below decides whether its save
        // succeeds.
        if (writes)
            frame->ActiveChild()->GetDocument().SetModified(false);
    });
    // The second and third rows give the same answer and differ only in whether the save clears
    // the mark. Yes is thus not enough to close: the drawing must be unmodified after the save.
    const struct {
        platform::MbResult answer;
        bool writes;
        bool closes;
    } cases[] = {
        {platform::MbResult::Cancel, true, false},
        {platform::MbResult::Yes, false, false},  // the save failed: the window stays
        {platform::MbResult::Yes, true, true},
        {platform::MbResult::No, false, true},
    };
    for (const auto& c : cases) {
        CChildFrame* child = frame->CreateDocumentWindow();
        child->GetDocument().SetModified(true);
        writes = c.writes;
        // Made anew for each case, so the count of one question applies to this window alone.
        platform::RecordingResponder boxes;
        boxes.answer(c.answer);
        EXPECT_EQ(child->close(), c.closes);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "変更を保存しますか?");
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MbButtons::YesNoCancel);
        // A window that refused to close would still be there, changed, when the frame is closed
        // below, and would bring a question of its own.
        if (!c.closes)
            delete child;
    }

    // An unchanged drawing closes without a word; the program stays while
    // a changed one is kept.
    platform::RecordingResponder boxes;
    CChildFrame* plain = frame->CreateDocumentWindow();
    EXPECT_TRUE(plain->close());
    CChildFrame* kept = frame->CreateDocumentWindow();
    kept->GetDocument().SetModified(true);
    boxes.answer(platform::MbResult::Cancel);
    // Closing the frame puts the question for the changed drawing, and Cancel there stops the
    // whole program from closing. The single box also proves that the unchanged window closed
    // without one.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(boxes.shown().size(), 1u);
}

} // namespace
