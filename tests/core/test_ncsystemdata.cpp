// The NC system data file: every field in file order, the round trip,
// and the failures that must leave the settings as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <string>

#include "frame/MainFrame.h"
#include "core/NcSystemData.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "platform/archive.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "test_drawingfile_bytes.h"

namespace {

const std::string kFile = "prmsysclx.qec";

// Gives every field a value of its own and writes it down as the file
// carries it, field by field in file order.
struct Layout {
    filebytes::Bytes b;
    int n = 0;

    void str(std::string& f)
    {
        f = "文字" + std::to_string(++n);
        b.str(f);
    }
    void longStr(std::string& f)
    {
        f = "/長いフォルダ/" + std::string(300, 'p') + std::to_string(++n) + "/";
        b.str(f);
    }
    void u16(std::uint16_t& f)
    {
        f = static_cast<std::uint16_t>(60000 + ++n);
        b.u16(f);
    }
    void i32(int& f)
    {
        f = -100000 - ++n;
        b.i32(f);
    }
    void f64(double& f)
    {
        f = ++n + 0.0625;
        b.f64(f);
    }

    void fill(SystemData& sd, int& commandCode)
    {
        auto& nc = sd.NcSystemData;
        str(sd.NcWords.aCode24);                       // 1
        str(sd.NcWords.aCode25);                       // 2
        for (int i = 0; i <= 30; ++i) {                // 3 to 64
            u16(sd.OptionWords[i]);
            f64(sd.OptionValues[i]);
        }
        str(sd.FilePaths.m_ProgramFolder);             // 65
        str(sd.FilePaths.fdef1);                       // 66
        str(sd.FilePaths.fdef2);                       // 67
        str(nc.NcFileName);                            // 68
        longStr(nc.aCode9);                            // 69
        str(nc.aCode1);                                // 70
        str(nc.aCode2);                                // 71
        str(nc.aCode21);                               // 72
        str(nc.aCode22);                               // 73
        str(nc.aCode3);                                // 74
        str(nc.aCode4);
        str(nc.aCode5);
        str(nc.aCode6);                                // 77
        i32(nc.toolPathPace);                          // 78
        u16(nc.aCode8);                                // 79
        u16(nc.aCode7);                                // 80
        u16(nc.arcFormat);                             // 81
        u16(nc.heightMode);                            // 82
        u16(nc.commandMemory);                         // 83
        u16(nc.compensationType);                      // 84
        u16(nc.toolOffsetNumber);                      // 85
        f64(nc.fuzzyJoinMax);                          // 86
        u16(nc.offsetBits);                            // 87
        f64(nc.leaveTool1);                            // 88
        f64(nc.leaveTool2);                            // 89
        f64(nc.arcJoinDistance);                       // 90
        u16(nc.pickBits);                              // 91
        f64(nc.originX);                               // 92
        f64(nc.originY);                               // 93
        str(nc.aCode10);                               // 94
        str(nc.aCode11);                               // 95
        str(nc.aCode12);                               // 96
        str(nc.aCode13);                               // 97
        str(nc.aCode14);
        str(nc.aCode15);
        str(nc.aCode16);
        str(nc.aCode17);                               // 101
        u16(nc.aCode18);                               // 102
        for (double& v : nc.spareValues1)              // 103 to 106
            f64(v);
        u16(nc.heightOutput);                          // 107
        f64(nc.bottomZ);                               // 108
        f64(nc.workHeight);                            // 109
        f64(nc.moveHeight);                            // 110
        f64(nc.approachHeight);                        // 111
        u16(nc.approachInKind);                        // 112
        f64(nc.approachInLength);                      // 113
        f64(nc.approachInAngle);                       // 114
        u16(nc.approachOutKind);                       // 115
        f64(nc.approachOutLength);                     // 116
        f64(nc.approachOutAngle);                      // 117
        u16(nc.pickTypeBits);                          // 118
        f64(nc.toolRadius);                            // 119
        f64(nc.leave);                                 // 120
        u16(nc.aroundCount);                           // 121
        f64(nc.aroundPitch);                           // 122
        u16(nc.zCount);                                // 123
        f64(nc.zPitch);                                // 124
        u16(nc.retractMode);                           // 125
        f64(nc.retractValue);                          // 126
        u16(nc.contourSwitch);                         // 127
        for (double& v : nc.spareValues2)              // 128, 129
            f64(v);
        u16(nc.downKind);                              // 130
        u16(nc.feedOutput);                            // 131
        u16(nc.feedIn);                                // 132
        u16(nc.feedOut);
        u16(nc.feedDown);
        u16(nc.feedCut);                               // 135
        i32(nc.carriedValue);                          // 136
        i32(commandCode);                              // 137
    }
};

// The settings as the file would carry them, with a fixed program folder
// so that two stores can be compared whatever their folders.
std::string carried(const SystemData& sd, int commandCode)
{
    SystemData copy = sd;
    copy.FilePaths.m_ProgramFolder = "/";
    {
        platform::Archive ar("carried.bin", platform::Archive::Mode::Write);
        NcSystemDataFile::FromSettings(copy, commandCode).Write(ar);
        ar.close();
    }
    return filebytes::slurp("carried.bin");
}

class NcSystemData : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().remove(QString::fromStdString(kFile));
        settings.FilePaths.m_ProgramFolder = "/running/";
        qelCADCommandFlg = mode::None;
        frame.SetStatusText(1, "before");
    }
    void TearDown() override { qelCADCommandFlg = mode::None; }

    std::string pane1() const { return frame.StatusText(1); }

    CMainFrame frame;
    SystemData settings;
    CqelcadDoc doc{settings};
    platform::RecordingResponder boxes;
};

TEST_F(NcSystemData, ExportWritesEveryFieldInFileOrder)
{
    Layout layout;
    int commandCode = 0;
    layout.fill(settings, commandCode);
    qelCADCommandFlg = commandCode;

    doc.OnNcSystemExport();

    EXPECT_EQ(filebytes::slurp(kFile), layout.b.b);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "NCシステムデータエクスポート　　 \n\nprmsysclx.qec");
    EXPECT_EQ(boxes.shown()[0].buttons, platform::MbButtons::OkCancel);
    EXPECT_EQ(pane1(), "NCシステムデータエクスポート  OK");
}

TEST_F(NcSystemData, ImportRestoresEveryFieldButTheProgramFolder)
{
    SystemData source;
    Layout layout;
    int commandCode = 0;
    layout.fill(source, commandCode);
    filebytes::spit(kFile, layout.b.b);

    doc.OnNcSystemImport();

    EXPECT_EQ(carried(settings, qelCADCommandFlg), carried(source, commandCode));
    EXPECT_EQ(qelCADCommandFlg, commandCode);
    EXPECT_EQ(settings.NcSystemData.aCode9, source.NcSystemData.aCode9);  // past the 0xFF prefix
    EXPECT_EQ(settings.FilePaths.m_ProgramFolder, "/running/");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "NCシステムデータインポート　 \n\nprmsysclx.qec");
    EXPECT_EQ(pane1(), "NCシステムデータインポート OK");
}

TEST_F(NcSystemData, ExportThenImportLeavesEverySettingAsItWas)
{
    settings.OptionWords[9] = 0xBEEF;
    settings.OptionValues[25] = 1234.5678;
    settings.NcSystemData.aCode9 = "/data/" + std::string(400, 'n') + "/";
    qelCADCommandFlg = mode::WireCutNc;
    const std::string before = carried(settings, qelCADCommandFlg);

    doc.ExportNcSystemData();
    SystemData other;
    CqelcadDoc otherDoc(other);
    qelCADCommandFlg = mode::None;
    const int stored = platform::Profile::getInt("usr_op", "usr9", -1);
    otherDoc.ImportNcSystemData(kFile);

    EXPECT_EQ(carried(other, qelCADCommandFlg), before);
    EXPECT_EQ(qelCADCommandFlg, mode::WireCutNc);
    // The option words change at once; the registry only at the next save.
    EXPECT_EQ(other.OptionWords[9], 0xBEEF);
    EXPECT_EQ(platform::Profile::getInt("usr_op", "usr9", -1), stored);
}

TEST_F(NcSystemData, ShortFileLeavesTheSettingsUnchanged)
{
    SystemData source;
    Layout layout;
    int commandCode = 0;
    layout.fill(source, commandCode);
    const std::string whole = layout.b.b;
    const std::string before = carried(settings, 0);

    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        filebytes::spit("short.qec", whole.substr(0, cut));
        frame.SetStatusText(1, "before");
        EXPECT_THROW(doc.ImportNcSystemData("short.qec"), platform::FileError);
        EXPECT_EQ(qelCADCommandFlg, mode::None);
        EXPECT_EQ(pane1(), "");
        if (carried(settings, 0) != before)
            FAIL() << "settings changed";
    }
}

TEST_F(NcSystemData, MissingFileIsReportedAndChangesNothing)
{
    const std::string before = carried(settings, 0);
    doc.ImportNcSystemData("no such.qec");
    EXPECT_EQ(boxes.texts().back(), "ERROR!!\n\nFile  not found   -->   no such.qec");
    EXPECT_EQ(pane1(), "");
    EXPECT_EQ(carried(settings, 0), before);
}

TEST_F(NcSystemData, CancelDoesNothingButSaySo)
{
    filebytes::spit("other.qec", carried(SystemData(), 777));
    const std::string before = carried(settings, 0);

    boxes.answer(platform::MbResult::Cancel);
    doc.ExportNcSystemData();
    EXPECT_EQ(pane1(), "CANSEL");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(kFile)));

    frame.SetStatusText(1, "before");
    boxes.answer(platform::MbResult::Cancel);
    doc.ImportNcSystemData("other.qec");
    EXPECT_EQ(pane1(), "CANSEL");
    EXPECT_EQ(qelCADCommandFlg, mode::None);
    EXPECT_EQ(carried(settings, 0), before);
}

TEST_F(NcSystemData, ExportThatCannotWriteIsReported)
{
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(kFile)));
    doc.ExportNcSystemData();
    QDir().rmdir(QString::fromStdString(kFile));
    EXPECT_EQ(boxes.texts().back(), "ERROR!!\n\nNCシステムデータ エクスポートに失敗しました ");
    EXPECT_EQ(pane1(), "");
}

} // namespace
