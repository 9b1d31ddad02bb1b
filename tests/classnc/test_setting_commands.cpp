// The setting-file commands of a drawing window, sent through the real
// main frame: the set-up writes every default file, the tool-file import
// with its menu regeneration, and the exports through the save dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "classnc/MachineTemplate.h"
#include "classnc/ToolTypeNames.h"
#include "core/CommandIds.h"
#include "platform/dialog_responder.h"
#include "platform/messagebox.h"
#include "test_full_disk.h"
#include "view_fixture.h"

namespace {

// Binary mode keeps the carriage returns, so the comparisons below are byte for byte. A file that
// cannot be opened reads as an empty string without a failure, which is why the tests also count
// files or look for a known text.
std::string slurp(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each name needs its own branch in referenceFile() and counts towards the 24 files the set-up
// test expects, so a new default file means a change in all three places.
const char* const SetupFiles[] = {
    "default.tl", "default.mc", "partMill.ini", "partCentr.ini", "partDrill.ini", "partReamr.ini",
    "partTapp.ini", "part2Mill.ini", "partSDrill.ini", "partBoring.ini", "partEdge.ini", "partVrtcl.ini",
    "partZagri.ini", "partPoket.ini", "partKey.ini", "partUMill.ini", "partVMill.ini", "partPiasArc.ini",
    "partHillGP.ini", "partBolt.ini", "partSpst.ini", "partMenu.ini", "partClas.ini", "partMetal.ini",
};

// The commands work on the application settings, so the fixture saves the ones its tests change
// and puts them back afterwards; a test that changes another setting has to add it to both lists.
// The program folder points to a temporary one meanwhile, which keeps the written files away from
// the real default files.
class SettingCommands : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_TRUE(m_folder.isValid() && m_reference.isValid());
        // Taken before the folder is redirected below, or TearDown() would restore the temporary
        // folder, which is deleted with the fixture.
        m_savedFolder = settings().FilePaths.m_ProgramFolder;
        m_savedTable = settings().ToolTable;
        m_savedTool = settings().FilePaths.fdef1;
        m_savedMachine = settings().FilePaths.fdef2;
        m_savedUsr12 = settings().OptionWords[12];
        settings().FilePaths.m_ProgramFolder = folder();
    }
    void TearDown() override
    {
        settings().FilePaths.m_ProgramFolder = m_savedFolder;
        settings().ToolTable = m_savedTable;
        settings().FilePaths.fdef1 = m_savedTool;
        settings().FilePaths.fdef2 = m_savedMachine;
        settings().OptionWords[12] = m_savedUsr12;
        // The responders installed by the export tests capture locals by reference; left in place,
        // one would reach destroyed objects at the next file dialog.
        platform::setFileDialogResponder({});
        ViewTest::TearDown();
    }
    // The trailing slash lets a file name be appended directly, here and in m_ProgramFolder.
    std::string folder() const { return m_folder.path().toStdString() + "/"; }
    std::string reference() const { return m_reference.path().toStdString() + "/"; }
    // Looks at the program folder alone, so the files referenceFile() writes to the other folder
    // do not disturb the counts. Hidden files are left out.
    int fileCount() const { return static_cast<int>(QDir(m_folder.path()).entryList(QDir::Files).size()); }

    // The file as the writer of its kind puts it down for the current
    // tool table (the writers' own bytes are checked elsewhere).
    std::string referenceFile(const std::string& name)
    {
        ToolTypeNames names;
        const std::string out = reference() + name;
        // Read at the time of the call. After an import this is the table the command has just
        // loaded, so the expected menu holds the imported tool.
        const ToolTableArray& t = settings().ToolTable;
        if (name == "default.tl")
            names.WriteToolFile(out, t, 0);
        else if (name == "default.mc")
            MachineTemplate().ExportMachineFile(out);
        else if (name == "partMill.ini") names.ExportMillMenuFile(out, t);
        else if (name == "partCentr.ini") names.ExportCentrMenuFile(out, t);
        else if (name == "partDrill.ini") names.ExportDrillMenuFile(out, t);
        else if (name == "partReamr.ini") names.ExportReamerMenuFile(out, t);
        else if (name == "partTapp.ini") names.ExportTapMenuFile(out, t);
        else if (name == "part2Mill.ini") names.Export2MillMenuFile(out, t);
        else if (name == "partSDrill.ini") names.ExportSDrillMenuFile(out, t);
        else if (name == "partBoring.ini") names.ExportBoringMenuFile(out, t);
        else if (name == "partEdge.ini") names.ExportEdgeMenuFile(out, t);
        else if (name == "partVrtcl.ini") names.ExportVerticalMenuFile(out, t);
        else if (name == "partZagri.ini") names.ExportZagriMenuFile(out);
        else if (name == "partPoket.ini") names.ExportPocketMenuFile(out);
        else if (name == "partKey.ini") names.ExportKeyMenuFile(out);
        else if (name == "partUMill.ini") names.ExportUMillMenuFile(out);
        else if (name == "partVMill.ini") names.ExportVMillMenuFile(out);
        else if (name == "partPiasArc.ini") names.ExportPiasArcMenuFile(out);
        else if (name == "partHillGP.ini") names.ExportHillGPMenuFile(out);
        else if (name == "partBolt.ini") names.ExportBoltMenuFile(out);
        else if (name == "partSpst.ini") names.ExportSpstMenuFile(out);
        else if (name == "partMenu.ini") names.ExportClassMenuFile(out);
        else if (name == "partClas.ini") names.ExportClassNameFile(out);
        else if (name == "partMetal.ini") names.ExportMetalFile(out);
        // A name without a branch has written nothing and comes back empty.
        return slurp(out);
    }

private:
    // Each test gets a new fixture and with it two new empty folders, removed again at its end, so
    // the file counts start from zero.
    QTemporaryDir m_folder, m_reference;
    std::string m_savedFolder, m_savedTool, m_savedMachine;
    ToolTableArray m_savedTable{};
    std::uint16_t m_savedUsr12 = 0;
};

TEST_F(SettingCommands, SetUpWritesEveryDefaultFileAfterOneQuestion)
{
    // The tool table of an imported file, not the built-in list.
    settings().ToolTable = ToolTableArray{};
    settings().ToolTable[4] = ToolRecord{2, 6.8, 200.0, 60.0, 2.5, 970, 165, 2.0, 73, 107, 0, 8};
    settings().ToolTable[9] = ToolRecord{56, 10.0, 120.0, 50.0, 2.0, 800, 100, 0.0, 9, 521, 0, 8};
    // Another machine file set: the set-up still writes the built-in one.
    settings().FilePaths.fdef2 = "/nowhere/other.mc";

    // No answer is queued for the question, and the set-up goes ahead all the same; the next test
    // has to queue a No to stop it.
    platform::RecordingResponder boxes;
    ASSERT_TRUE(frame->SendCommand(cmd::SetupOption));
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{"SET UP コマンド\n\nデフォルトの設定ファイルの作成を実行しますか？",
                                        "全ての設定ファイル出力は完了しました"}));
    // The count rules out extra files, the loop below checks the content of each expected one.
    EXPECT_EQ(fileCount(), 24);
    for (const char* name : SetupFiles)
        EXPECT_EQ(slurp(folder() + name), referenceFile(name)) << name;
    // The 6.8 and 60.0 of the record in slot 4. The loop alone would also pass if the command had
    // put another table in the settings, because the reference is made from the same table.
    EXPECT_NE(slurp(folder() + "partDrill.ini").find("6.80      DZZ60.00\r\n"), std::string::npos);
}

TEST_F(SettingCommands, SetUpAnsweredNoWritesNothing)
{
    platform::RecordingResponder boxes;
    boxes.answer(platform::MbResult::No);
    frame->SendCommand(cmd::SetupOption);
    // The one box is the question itself; the completion message must not follow.
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(fileCount(), 0);
}

TEST_F(SettingCommands, ImportWithoutToolFileSaysSo)
{
    // This text, not an empty string, is what the command is given here as "no tool file set".
    settings().FilePaths.fdef1 = "NULL";
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::ImportToolFile);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Non set tool file name"});
}

TEST_F(SettingCommands, ImportOffersEachSizeMenuAndWritesTheOnesAnsweredYes)
{
    ToolTableArray file{};
    file[3] = ToolRecord{22, 6.0, 150.0, 40.0, 2.0, 1500, 90, 0.0, 81, 22, 0, 8};
    // Written into the counted folder, so this file is one of the two expected at the end.
    ToolTypeNames().WriteToolFile(folder() + "shop.tl", file, 0);
    settings().FilePaths.fdef1 = folder() + "shop.tl";
    settings().OptionWords[12] = 32;  // bit 6: offer the menu files

    platform::RecordingResponder boxes;
    boxes.answer(platform::MbResult::Ok);   // the reader's success
    boxes.answer(platform::MbResult::Ok);   // import finished
    boxes.answer(platform::MbResult::Yes);  // regenerate?
    boxes.answer(platform::MbResult::Yes);  // carbide drills: yes
    // Seven more menu questions follow the carbide drills. With the three boxes before them that
    // makes 11 texts: 0 to 2 are the reader, the completion and the regenerate question, 3 to 10
    // the eight menus.
    for (int i = 0; i < 7; ++i)
        boxes.answer(platform::MbResult::No);
    ASSERT_TRUE(frame->SendCommand(cmd::ImportToolFile));
    const auto texts = boxes.texts();
    // Must stop the test on a mismatch, since the lines below index up to texts[10].
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[1], "工具ファイルのインポートは完了しました");
    EXPECT_EQ(texts[3], "工具ファイルのインポートによるクラスメニューファイルの更新\n\n超硬ドリルメニューの更新ファイルを出力しますか？");
    EXPECT_EQ(texts[10], "工具ファイルのインポートによるクラスメニューファイルの更新\n\nフライス工具メニューの更新ファイルを出力しますか？");
    EXPECT_EQ(settings().ToolTable[3].ST, 22);
    EXPECT_EQ(slurp(folder() + "partSDrill.ini"), referenceFile("partSDrill.ini"));
    EXPECT_EQ(fileCount(), 2);  // the tool file and the one menu
}

TEST_F(SettingCommands, FailedImportEndsAfterTheReadersMessages)
{
    settings().FilePaths.fdef1 = folder() + "missing.tl";
    // With the menu offer switched on, a missing regeneration question can only come from the
    // failed import.
    settings().OptionWords[12] = 32;
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::ImportToolFile);
    // Only the reader's own messages: no completion, no regeneration.
    ASSERT_FALSE(boxes.texts().empty());
    for (const std::string& t : boxes.texts()) {
        EXPECT_EQ(t.find("インポートは完了"), std::string::npos) << t;
        EXPECT_EQ(t.find("更新作成"), std::string::npos) << t;
    }
    EXPECT_EQ(fileCount(), 0);
}

TEST_F(SettingCommands, ExportsWriteToTheChosenFileAndCancelWritesNothing)
{
    std::vector<platform::FileDialogRequest> asked;
    std::string answer = folder() + "out.tl";
    // The answer is captured by reference, so assigning it between commands changes what the next
    // dialog returns. An empty answer becomes an empty list, which stands for cancel.
    platform::setFileDialogResponder([&](const platform::FileDialogRequest& r) {
        asked.push_back(r);
        return answer.empty() ? std::vector<std::string>{} : std::vector<std::string>{answer};
    });
    frame->SendCommand(cmd::ExportToolFileNoLevel);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(asked[0].title, "工具レベルを使用しない工具ファイルのエクスポート");
    EXPECT_EQ(asked[0].fileName, "default.tl");
    // The last argument 1 gives the form without tool levels; referenceFile() passes 0.
    ToolTypeNames().WriteToolFile(reference() + "out.tl", settings().ToolTable, 1);
    EXPECT_EQ(slurp(folder() + "out.tl"), slurp(reference() + "out.tl"));

    answer = folder() + "out.mc";
    frame->SendCommand(cmd::ExportMachineFile);
    EXPECT_EQ(asked.back().title, "Default Machine data Export");
    EXPECT_EQ(slurp(folder() + "out.mc"), referenceFile("default.mc"));

    answer.clear();
    frame->SendCommand(cmd::ExportToolFile);
    EXPECT_EQ(asked.back().title, "工具ファイルのエクスポート");
    // The two files come from the first two exports; the cancelled one adds none.
    EXPECT_EQ(fileCount(), 2);
}

TEST_F(SettingCommands, ExportsOnAFullDiskKeepTheFileAndSaySo)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    struct {
        int command;
        const char* file;
    } exports[] = {{cmd::ExportToolFile, "tool.tl"}, {cmd::ExportToolFileNoLevel, "nolevel.tl"}, {cmd::ExportMachineFile, "machine.mc"}};
    for (const auto& e : exports) {
        const std::string target = disk.path(e.file);
        // The temporary stream closes at the end of this statement, so the old content is on the
        // disk before fill() takes the space.
        std::ofstream(target) << "earlier";
        platform::setFileDialogResponder(
            [&](const platform::FileDialogRequest&) { return std::vector<std::string>{target}; });
        platform::RecordingResponder boxes;
        disk.fill();
        frame->SendCommand(e.command);
        // Space has to be free again before the next round can write its own earlier file.
        disk.release();
        EXPECT_EQ(slurp(target), "earlier") << e.file << " " << disk.how();
        ASSERT_FALSE(boxes.shown().empty()) << e.file;
        // Only the last box is pinned; others may come before it.
        EXPECT_EQ(boxes.shown().back().text, target + "\n\nファイルの書き込み中にエラーが発生しました。");
    }
}

TEST_F(SettingCommands, MachineImportOnlyApologises)
{
    platform::RecordingResponder boxes;
    frame->SendCommand(cmd::ImportMachineFile);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sorry"});
}

} // namespace
