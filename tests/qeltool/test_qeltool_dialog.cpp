// The editor dialog driven through its controls: start, load, edit,
// refuse, save, the speed button and the wizard.
#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <tuple>

#include "platform/dialog_responder.h"
#include "platform/messagebox.h"
#include "qeltool/ToolWizard.h"
#include "nc_keep.h"
#include "qeltool_fixture.h"
#include "test_full_disk.h"

namespace {

using platform::MbResult;

// The path "NULL" stands for no file, and the dialog then fills itself with the built-in list.
// That list has 56 lines, so the current line is 57, the first free one.
TEST_F(Qeltool, StartsWithoutFileOnTheBuiltInList)
{
    CqeltoolDlg dlg("NULL");
    EXPECT_EQ(dlg.windowTitle().toStdString(), "qelＣＡＤ　Ｓｅｔ　Ｔｏｏｌｓ");
    EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 56);
    EXPECT_EQ(dlg.currentLine(), 57);
    EXPECT_TRUE(control<QComboBox>(dlg, 1001)->currentText().isEmpty());
    EXPECT_EQ(control<QLineEdit>(dlg, 1017)->text().left(9), "TN  202  ");
    // The coolant shown is the code composed lines carry.
    EXPECT_TRUE(control<QAbstractButton>(dlg, 1014)->isChecked());
    EXPECT_EQ(dlg.coolantCode(), 8);
}

TEST_F(Qeltool, EditsRefusesAndSavesTheFileByteForByte)
{
    writeFile(toolFile, toolLines);
    platform::RecordingResponder boxes;
    CqeltoolDlg dlg(toolFile);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "qelCAD 工具登録  " + toolFile);
    EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 7);
    EXPECT_EQ(dlg.currentLine(), 8) << "a confirmation without a selection adds a line";

    // The drill gets a new speed through its field.
    selectLine(dlg, 3);
    EXPECT_TRUE(dlg.recordMode());
    // The field holds the text as cut from the line, with its leading blanks and two decimals,
    // until a confirmation composes the line anew.
    EXPECT_EQ(dlg.fields().DA, "   8.60");
    type(control<QComboBox>(dlg, 1004), "800");
    click(dlg, 1018);
    EXPECT_TRUE(boxes.texts().empty());
    // Confirming rewrites the whole record, not just the changed speed: 8.60 becomes 8.600 and the
    // PM column gets narrower. A line loaded from disk can therefore change its form without a
    // change of value.
    const std::string edited =
        "TN   9  DA   8.600  SL  90.000  GL  2.600  SE  800  FE  143  QQ  2.000  GD  73  PM  8  ST   2  LV 109  ";
    EXPECT_EQ(dlg.line(3), edited);
    EXPECT_EQ(control<QLineEdit>(dlg, 1017)->text().toStdString(), edited);

    // A tap with a feed below the range is refused after the pitch warning.
    selectLine(dlg, 6);
    type(control<QComboBox>(dlg, 1005), "5");
    click(dlg, 1018);
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_NE(boxes.texts()[0].find("タップ工具のピッチ判定エラー"), std::string::npos);
    EXPECT_EQ(boxes.texts()[1], "切削速度に誤りがあります\t\t  5");
    EXPECT_EQ(dlg.line(6), toolLines[5]);

    // Saving over the file asks to quit; Cancel keeps the editor open.
    boxes.clear();
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is being handled.
    boxes.answer(MbResult::Cancel);
    std::vector<platform::FileDialogRequest> asked;
    // The responder in force before is kept and put back right after the click, so that later file
    // dialogs don't reach a lambda whose captured locals are gone.
    platform::FileDialogResponder previous =
        platform::setFileDialogResponder([&](const platform::FileDialogRequest& r) {
            asked.push_back(r);
            return std::vector<std::string>{toolFile};
        });
    click(dlg, 1);
    platform::setFileDialogResponder(previous);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "工具ファイルの書き込み");
    EXPECT_EQ(asked[0].fileName, toolFile);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"終了しますか？"});
    // The file keeps each line as shown but for the blanks at its end.
    std::vector<std::string> expected = toolLines;
    expected[2] = edited;
    // The edited line ends in two blanks and the loaded records in one, and the saved file has
    // none of them. For a line of blanks alone, find_last_not_of gives npos, npos + 1 wraps to 0
    // and the whole line would be erased.
    for (std::string& line : expected)
        line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_EQ(bytesOf(toolFile), bytesOf(expected));
    nckeep::keepText(toolFile);
    // The pattern and the Hidden flag also catch a leftover whose name merely starts with
    // tools.tl, so a count of 1 means the tool file itself.
    EXPECT_EQ(QDir(QString::fromStdString(work())).entryList({"tools.tl*"}, QDir::Files | QDir::Hidden).size(), 1)
        << "nothing left beside it";
}

TEST_F(Qeltool, SavesEveryLineUpTo500)
{
    std::vector<std::string> lines;
    // Each line carries its own number, so a lost, doubled or swapped line shows in the byte
    // comparison. None ends in a blank, so the saved bytes must equal the input.
    for (int n = 1; n <= 350; ++n)
        lines.push_back("* line " + std::to_string(n));
    writeFile(toolFile, lines);
    CqeltoolDlg dlg(toolFile);
    const std::string copy = work() + "copy.tl";
    platform::FileDialogResponder previous = platform::setFileDialogResponder(
        [&](const platform::FileDialogRequest&) { return std::vector<std::string>{copy}; });
    platform::RecordingResponder boxes;
    // Cancel answers the question about quitting that follows a successful save, so the dialog
    // stays open.
    boxes.answer(MbResult::Cancel);
    click(dlg, 1);
    platform::setFileDialogResponder(previous);
    EXPECT_EQ(bytesOf(copy), bytesOf(lines));
}

TEST_F(Qeltool, SaveOnAFullDiskKeepsTheFileSaysSoAndStaysOpen)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const std::string target = disk.path("tools.tl");
    writeFile(target, toolLines);
    // The file is written and read, and the dialog loaded, while the disk still has room. Only the
    // save meets the full disk.
    const std::string before = bytesOf(target);
    CqeltoolDlg dlg(target);
    platform::FileDialogResponder previous = platform::setFileDialogResponder(
        [&](const platform::FileDialogRequest&) { return std::vector<std::string>{target}; });
    platform::RecordingResponder boxes;
    disk.fill();
    click(dlg, 1);
    // Space is given back before the checks, so that nothing after the save depends on the full
    // disk. The old content must still be there, which means a failed save may not have cut or
    // emptied the target.
    disk.release();
    platform::setFileDialogResponder(previous);
    EXPECT_EQ(bytesOf(target), before) << disk.how();
    // The error is shown and the editor does not offer to quit.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{target + "\n\nファイルの書き込み中にエラーが発生しました。"});
}

TEST_F(Qeltool, LongFileLoadsItsFirst500Lines)
{
    // One line more than the editor holds, so the load has to drop exactly one and say so.
    std::vector<std::string> lines(501, "*");
    writeFile(toolFile, lines);
    platform::RecordingResponder boxes;
    CqeltoolDlg dlg(toolFile);
    EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 500);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{toolFile + "\n\nこのファイルは最初の500行だけを読み込みました"});
    boxes.clear();
    click(dlg, 1018);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"  これ以上登録は出来ません"});
}

// Both boxes carry the same text and differ just in the icon. The built-in list is not used as a
// fallback: the list stays empty, and the path is kept although the title doesn't show it.
TEST_F(Qeltool, MissingFileIsReportedTwiceAndLeavesAnEmptyList)
{
    platform::RecordingResponder boxes;
    const std::string missing = work() + "no such.tl";
    CqeltoolDlg dlg(missing);
    const std::string text = "tool file name error  \n" + missing + "工具ファイルが存在しません";
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, text);
    EXPECT_EQ(boxes.shown()[0].icon, platform::MbIcon::None);
    EXPECT_EQ(boxes.shown()[1].text, text);
    EXPECT_EQ(boxes.shown()[1].icon, platform::MbIcon::Error);
    EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 0);
    EXPECT_EQ(dlg.toolFilePath(), missing);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "qelＣＡＤ　Ｓｅｔ　Ｔｏｏｌｓ");
}

// A tool file with a line longer than the text reader takes is refused
// by that line's number, not as a file name error; the same file with
// that line of an ordinary length loads.
TEST_F(Qeltool, ALineTooLongIsNamedByItsNumber)
{
    // The ordinary length runs first as the control case: it shows that the other two lines load,
    // so the refusal in the second round can come from nothing but the length.
    for (const bool tooLong : {false, true}) {
        SCOPED_TRACE(tooLong);
        // 4 << 20 is 4194304, the limit named in the message, and one more byte crosses it. Each
        // 'A' is one byte in CP932, so characters and bytes count the same. The long line comes
        // second, which is the number the message must give.
        writeFile(toolFile, {toolLines[0], std::string(tooLong ? (4u << 20) + 1 : 80, 'A'), toolLines[1]});
        platform::RecordingResponder boxes;
        CqeltoolDlg dlg(toolFile);
        if (!tooLong) {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 3);
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, toolFile + "\n\nファイルの形式が正しくありません。\n"
                                                    "2 行目が長すぎます（4194304 バイトを超えています）");
        EXPECT_EQ(boxes.shown()[0].icon, platform::MbIcon::Error);
        EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 0);
        EXPECT_EQ(dlg.windowTitle().toStdString(), "qelＣＡＤ　Ｓｅｔ　Ｔｏｏｌｓ");
    }
}

TEST_F(Qeltool, ListEntriesKeepTheirLineNumbersAfterARefill)
{
    std::vector<std::string> lines = toolLines;
    lines.insert(lines.begin() + 1, "");
    writeFile(toolFile, lines);
    platform::RecordingResponder boxes;
    CqeltoolDlg dlg(toolFile);
    EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 8) << "the empty line is shown right after a load";
    selectLine(dlg, 1);
    // The insert puts a new line at 1, so there are nine lines, and the refill leaves out the
    // empty one: eight entries again.
    click(dlg, 1022);  // insert refills without the empty line
    EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 8);
    selectLine(dlg, 5);
    EXPECT_EQ(dlg.currentLine(), 5);
    EXPECT_EQ(dlg.fields().editor, lines[3]);
}

TEST_F(Qeltool, KindChoiceFillsTheKindNumberLevelsAndDiameters)
{
    writeFile(toolFile, toolLines);
    CqeltoolDlg dlg(toolFile);
    QComboBox* kind = control<QComboBox>(dlg, 1000);
    ASSERT_EQ(kind->count(), 13);
    // "ドリル ST2" is the second entry.
    QTest::keyClick(kind, Qt::Key_Down);
    // Key presses make the combo emit activated, as a user's choice does; setCurrentIndex alone
    // would not.
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(dlg.fields().ST, "2");
    EXPECT_TRUE(control<QLineEdit>(dlg, 1006)->isReadOnly());
    EXPECT_EQ(control<QComboBox>(dlg, 1009)->count(), 100);
    // The diameters offered are those of the chosen kind in the loaded file. The tap's 10.00 is
    // left out, so the drill's 8.60 is the one entry.
    ASSERT_EQ(control<QComboBox>(dlg, 1001)->count(), 1);
    EXPECT_EQ(control<QComboBox>(dlg, 1001)->itemText(0), "   8.60");
    EXPECT_TRUE(dlg.recordMode());
    // A multiple of the diameter as the effective length.
    type(control<QComboBox>(dlg, 1001), "10");
    QComboBox* length = control<QComboBox>(dlg, 1002);
    // Starting from index 0, one Down lands on the entry for three times the diameter: 3 x 10 =
    // 30.000. The composed editor line has to follow the field.
    length->setCurrentIndex(0);
    QTest::keyClick(length, Qt::Key_Down);  // "３倍"
    EXPECT_EQ(dlg.fields().SL, "30.000");
    EXPECT_NE(dlg.fields().editor.find("SL  30.000"), std::string::npos);
}

TEST_F(Qeltool, SpeedButtonComputesTheCarbideDrill)
{
    CqeltoolDlg dlg("NULL");
    selectLine(dlg, 14);  // the carbide drill of the built-in list, DA 6.81
    // The results go into the speed and feed controls and the editor line together, padded to four
    // characters, hence the blank before 224. The calculation also ends record mode, so the text
    // typed afterwards stays in the editor line.
    click(dlg, 1023);
    EXPECT_EQ(control<QComboBox>(dlg, 1004)->currentText(), "1496");
    EXPECT_EQ(control<QComboBox>(dlg, 1005)->currentText(), " 224");
    EXPECT_NE(dlg.fields().editor.find("SE 1496  FE  224"), std::string::npos);
    EXPECT_FALSE(dlg.recordMode());
    // Typing in the editor line no longer reaches the fields.
    type(control<QLineEdit>(dlg, 1017), "TN  44");
    EXPECT_NE(dlg.fields().TN, "  44");
}

TEST_F(Qeltool, WizardAddsATool)
{
    writeFile(toolFile, toolLines);
    platform::RecordingResponder boxes;
    CqeltoolDlg dlg(toolFile);
    std::string shownPath;
    int freeNumbers = 0;
    // The timer is set before the click because the click opens the wizard as a modal window and
    // returns only when that has closed. The lambda runs inside the wizard's event loop, and its
    // references stay valid since the test is still waiting in the click.
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CToolWizardSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), " オプション");
        shownPath = sheet->pageA->path->text().toStdString();
        sheet->next();
        sheet->pageB->kind->setCurrentIndex(1);  // the drill
        sheet->next();
        sheet->pageC->diameter->setText("12.5");
        sheet->next();
        sheet->pageD->length->setText("100");
        sheet->pageD->ineffective->setText("3");
        sheet->next();
        // Read once the wizard has moved on to this page, so the list is the one a user would see
        // there.
        freeNumbers = sheet->pageE->freeNumbers->count();
        sheet->pageE->toolNumber->setText("120");
        sheet->next();
        sheet->pageF->cycle->setText("73");
        sheet->pageF->peck->setText("3");
        sheet->next();
        sheet->pageG->speed->setText("500");
        sheet->pageG->feed->setText("100");
        sheet->next();
        sheet->pageH->level->setText("150");
        sheet->next();
        sheet->pageI->buttons[2]->setChecked(true);
        sheet->next();
        sheet->button(QWizard::FinishButton)->click();
    });
    click(dlg, 3);
    EXPECT_EQ(shownPath, toolFile);
    // Tool numbers run from 1 to 500, and the file uses 9 and 87, which leaves 498.
    EXPECT_EQ(freeNumbers, 498);
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_EQ(dlg.line(4),
              "TN 120  DA  12.500  SL 100.000  GL  3.000  SE  500  FE  100  QQ  3.000  GD  73  PM 58  ST   2  LV 150  ");
    EXPECT_EQ(dlg.line(5), "*");
    EXPECT_EQ(dlg.line(6), "[TAPP :]");
    EXPECT_EQ(dlg.currentLine(), 4);
}

// Finishing after paging through without typing gives a tool of zeros,
// which the checks refuse (the level question answered either way, then
// the speed): neither the list nor the editor's fields change.
TEST_F(Qeltool, WizardFinishThatACheckRefusesChangesNothing)
{
    for (MbResult levelAnswer : {MbResult::Ok, MbResult::Cancel}) {
        SCOPED_TRACE(levelAnswer == MbResult::Ok ? "OK" : "Cancel");
        platform::RecordingResponder boxes;
        boxes.answer(levelAnswer);
        CqeltoolDlg dlg("NULL");
        // This has to be a copy, because it is compared with the dialog's live fields after the
        // wizard.
        const ToolFields before = dlg.fields();
        const QString editorLine = control<QLineEdit>(dlg, 1017)->text();
        const QString diameter = control<QComboBox>(dlg, 1001)->currentText();
        const int line = dlg.currentLine();
        const int listed = control<QListWidget>(dlg, 1020)->count();
        std::vector<std::string> lines;
        for (int n = 1; n <= 60; ++n)
            lines.push_back(dlg.line(n));
        const int coolant = dlg.coolantCode();

        QTimer::singleShot(0, [] {
            auto* sheet = qobject_cast<CToolWizardSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            // Nine steps lead from the first to the tenth and last page, where Finish can be
            // pressed. Nothing is typed on the way.
            for (int page = 1; page < 10; ++page)
                sheet->next();
            sheet->button(QWizard::FinishButton)->click();
        });
        click(dlg, 3);

        // ASSERT guards the access to the first text. That box is the level question; whichever
        // answer it gets, the state compared below must be the one from before the wizard.
        ASSERT_FALSE(boxes.texts().empty());
        EXPECT_NE(boxes.texts()[0].find("奨励値範囲外"), std::string::npos) << boxes.texts()[0];
        const ToolFields& after = dlg.fields();
        EXPECT_EQ(after.editor, before.editor);
        EXPECT_EQ(std::tie(after.kind, after.ST, after.TN, after.DA, after.SL, after.GL),
                  std::tie(before.kind, before.ST, before.TN, before.DA, before.SL, before.GL));
        EXPECT_EQ(std::tie(after.SE, after.FE, after.QQ, after.GD, after.LV),
                  std::tie(before.SE, before.FE, before.QQ, before.GD, before.LV));
        EXPECT_EQ(control<QLineEdit>(dlg, 1017)->text(), editorLine);
        EXPECT_EQ(control<QComboBox>(dlg, 1001)->currentText(), diameter);
        EXPECT_EQ(dlg.coolantCode(), coolant);
        EXPECT_EQ(dlg.currentLine(), line);
        EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), listed);
        for (int n = 1; n <= 60; ++n)
            EXPECT_EQ(dlg.line(n), lines[n - 1]) << n;
    }
}

TEST_F(Qeltool, WizardCancelledChangesNothing)
{
    writeFile(toolFile, toolLines);
    CqeltoolDlg dlg(toolFile);
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CToolWizardSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        sheet->next();
        sheet->reject();
    });
    click(dlg, 3);
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(dlg.line(n), toolLines[n - 1]);
    EXPECT_TRUE(dlg.line(8).empty());
}

} // namespace

namespace {

TEST_F(Qeltool, ReadButtonLoadsTheChosenFileAndEscAsksToQuit)
{
    writeFile(toolFile, toolLines);
    platform::RecordingResponder boxes;
    CqeltoolDlg dlg("NULL");
    // The click without a chosen file must leave the dialog usable, since the same button loads
    // the file further down.
    click(dlg, 1012);  // the test's file dialogs cancel
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ファイル選択はキャンセルされました"});
    std::vector<platform::FileDialogRequest> asked;
    platform::FileDialogResponder previous =
        platform::setFileDialogResponder([&](const platform::FileDialogRequest& r) {
            asked.push_back(r);
            return std::vector<std::string>{toolFile};
        });
    click(dlg, 1012);
    platform::setFileDialogResponder(previous);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "qelCAD Tool List Read");
    EXPECT_EQ(asked[0].filter, "qelCAd toolﾃﾞｰﾀ(*.tl)|*.tl|全て(*.*)|*.*||");
    EXPECT_EQ(dlg.toolFilePath(), toolFile);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "qelCAD 工具登録  " + toolFile);
    EXPECT_EQ(dlg.currentLine(), 8);
    EXPECT_EQ(control<QListWidget>(dlg, 1020)->count(), 7);

    boxes.clear();
    boxes.answer(MbResult::Cancel);
    // The dialog has to be shown first: one that was never shown would be invisible whatever
    // Escape did, and the last check could not tell that Cancel kept it open.
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"終了しますか？"});
    EXPECT_TRUE(dlg.isVisible());
}

} // namespace
