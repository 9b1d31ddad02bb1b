// The class dialogs in a real main frame: the class NC and contour option
// sheets with their pages, the class NC window, the class input window
// placing by click and from a dropped coordinate file, and the two small
// class setting dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "classnc/ClassInputWindow.h"
#include "classnc/ElemDialogs.h"
#include "classnc/MillProcess.h"
#include "classnc/NcCnvOption.h"
#include "classnc/NcPropSheets.h"
#include "classnc/SubmMenu1.h"
#include "classnc/ToolTypeNames.h"
#include "contour/ContourNcDialog.h"
#include "platform/dialog_responder.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/sm_state.h"
#include "view/view_fixture.h"

namespace {

template <class W>
W* control(QWidget* parent, int id)
{
    W* w = parent->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

void type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Runs act on the next modal dialog once it is shown.
void onModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class ClassDialogs : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_saved = settings();
        ASSERT_TRUE(m_dir.isValid());
        settings().FilePaths.m_ProgramFolder = folder();
    }
    void TearDown() override
    {
        delete m_pSubmMenu1.data();
        delete m_pNcCnvOption.data();
        settings() = m_saved;
        platform::setFileDialogResponder({});
        ViewTest::TearDown();
    }
    std::string folder() const { return m_dir.path().toStdString() + "/"; }

    platform::RecordingResponder boxes;

private:
    SystemData m_saved;
    QTemporaryDir m_dir;
};

// ------------------------------------------------------------------ sheets

TEST_F(ClassDialogs, ClassSheetShowsDefaultsAndAppliesEachPageOwnBits)
{
    SystemData& s = settings();
    NCProptySheet sheet(" オプション", s);
    sheet.show();
    ASSERT_EQ(sheet.PageCount(), 7);
    EXPECT_EQ(sheet.Tabs()->tabText(0).toStdString(), "テンプレート");
    EXPECT_EQ(sheet.Tabs()->tabText(6).toStdString(), "サブファイル");

    // The template page's box and the centre-drill page's boxes both live
    // in usr1; each page changes only its own bits.
    control<QCheckBox>(sheet.Page(0), 1185)->click();
    EXPECT_EQ(boxes.texts().size(), 1u);  // the advice on additions still on
    ASSERT_TRUE(sheet.SetActivePage(1));
    control<QCheckBox>(sheet.Page(1), 1195)->click();

    ASSERT_TRUE(sheet.SetActivePage(2));
    EXPECT_TRUE(control<QCheckBox>(sheet.Page(2), 1186)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(sheet.Page(2), 1187)->isChecked());
    EXPECT_EQ(control<QLineEdit>(sheet.Page(2), 1193)->text().toStdString(), "50.00");
    control<QCheckBox>(sheet.Page(2), 1187)->click();

    ASSERT_TRUE(sheet.SetActivePage(3));
    EXPECT_EQ(control<QLineEdit>(sheet.Page(3), 1209)->text().toStdString(), "130.00");
    EXPECT_EQ(control<QLineEdit>(sheet.Page(3), 1211)->text().toStdString(), "100");

    ASSERT_TRUE(sheet.SetActivePage(5));
    control<QRadioButton>(sheet.Page(5), 1176)->click();
    ASSERT_TRUE(sheet.SetActivePage(6));
    type(control<QLineEdit>(sheet.Page(6), 1225), "M98P<SBFN>L1");

    ASSERT_TRUE(sheet.OnOK());
    EXPECT_TRUE(gs_BitChkNo(s.OptionWords[1], 7));
    EXPECT_TRUE(gs_BitChkNo(s.OptionWords[1], 2));
    EXPECT_TRUE(gs_BitChkNo(s.OptionWords[1], 1));
    EXPECT_TRUE(gs_BitChkNo(s.OptionWords[2], 2));
    EXPECT_EQ(s.NcSystemData.aCode7, 1000);
    EXPECT_EQ(s.OptionValues[19], 1000.0);
    EXPECT_EQ(s.NcWords.aCode24, "M98P<SBFN>L1");
}

TEST_F(ClassDialogs, ChosenToolFileIsStoredAtOnceOnlyWhenImportIsAnswered)
{
    SystemData& s = settings();
    platform::setFileDialogResponder([this](const platform::FileDialogRequest& r) {
        EXPECT_EQ(r.title, "SELECT  TOOL LIST");
        writeFile(folder() + "new.tl", "");
        return std::vector<std::string>{folder() + "new.tl"};
    });
    {
        NCProptySheet sheet(" オプション", s);
        sheet.show();
        boxes.answer(platform::MbResult::No);
        control<QPushButton>(sheet.Page(0), 1183)->click();
        EXPECT_EQ(control<QLineEdit>(sheet.Page(0), 1181)->text().toStdString(), folder() + "new.tl");
        EXPECT_EQ(s.FilePaths.fdef1, "NULL");
        sheet.OnCancel();
    }
    EXPECT_EQ(s.FilePaths.fdef1, "NULL");
    NCProptySheet sheet(" オプション", s);
    sheet.show();
    boxes.answer(platform::MbResult::Yes);
    control<QPushButton>(sheet.Page(0), 1183)->click();
    EXPECT_EQ(s.FilePaths.fdef1, folder() + "new.tl");
}

TEST_F(ClassDialogs, ZStylePercentagesOutsideTheRangeStoreNothingOfThePage)
{
    SystemData& s = settings();
    NCProptySheet sheet(" オプション", s, nullptr, 3);
    sheet.show();
    type(control<QLineEdit>(sheet.Page(3), 1211), "30");
    type(control<QLineEdit>(sheet.Page(3), 1212), "120");
    type(control<QLineEdit>(sheet.Page(3), 1213), "4");
    ASSERT_TRUE(sheet.OnOK());
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0].rfind("加工条件回転数", 0), 0u);
    EXPECT_EQ(s.OptionValues[12], 100.0);
    EXPECT_EQ(s.OptionValues[14], 3.0);
}

TEST_F(ClassDialogs, MenuFileListsGiveValuesOnlyFromTheirFirstEightItems)
{
    std::string lines = "* centre drills\n";
    for (int i = 1; i <= 9; ++i)
        lines += std::to_string(i) + ".0  CENTER\n";
    writeFile(folder() + "partCentr.ini", lines);
    SystemData& s = settings();
    NCProptySheet sheet(" オプション", s, nullptr, 1);
    sheet.show();
    // The chamfer list is missing: one stop box for each of its combos.
    EXPECT_EQ(boxes.texts().size(), 2u);
    auto* centre = control<QComboBox>(sheet.Page(1), 1196);
    ASSERT_EQ(centre->count(), 9);
    EXPECT_EQ(centre->currentText().toStdString(), "3.00");
    centre->setCurrentIndex(8);
    emit centre->activated(8);
    ASSERT_TRUE(sheet.OnApplyNow());
    EXPECT_EQ(s.OptionValues[1], 3.0);
    centre->setCurrentIndex(4);
    emit centre->activated(4);
    ASSERT_TRUE(sheet.OnOK());
    EXPECT_EQ(s.OptionValues[1], 5.0);
}

TEST_F(ClassDialogs, SubFilePageKeepsItsBitsAndClearsTheHighByte)
{
    SystemData& s = settings();
    s.OptionWords[5] = 0x0100 | 0x01 | 0x04;  // split, names by file + number
    NCProptySheet sheet(" オプション", s, nullptr, 6);
    sheet.show();
    EXPECT_TRUE(control<QCheckBox>(sheet.Page(6), 1091)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(sheet.Page(6), 1234)->isChecked());
    ASSERT_TRUE(sheet.OnOK());
    EXPECT_EQ(s.OptionWords[5], 0x05);
}

TEST_F(ClassDialogs, ContourSheetComputesZPassesFromLimits)
{
    SystemData& s = settings();
    NCRinPropthSheet sheet(" 輪郭オプション", s, nullptr, 3);
    sheet.show();
    ASSERT_EQ(sheet.PageCount(), 8);
    QWidget* pick = sheet.Page(3);
    control<QCheckBox>(pick, 1091)->click();
    type(control<QLineEdit>(pick, 1174), "10");
    type(control<QLineEdit>(pick, 1175), "0");
    type(control<QLineEdit>(pick, 1173), "3");
    s.NcSystemData.pickBits = 8;  // bit 4 belongs to another command
    ASSERT_TRUE(sheet.OnOK());
    EXPECT_EQ(s.NcSystemData.zCount, 4);
    EXPECT_EQ(s.NcSystemData.zPitch, 2.5);
    EXPECT_EQ(s.NcSystemData.bottomZ, 0.0);
    EXPECT_EQ(s.NcSystemData.pickBits, 8);
}

TEST_F(ClassDialogs, ContourTypeWithoutRetractKeepsTheSheetOpen)
{
    SystemData& s = settings();
    NCRinPropthSheet sheet(" 輪郭オプション", s, nullptr, 3);
    sheet.show();
    auto* retract = control<QComboBox>(sheet.Page(3), 1236);
    retract->setCurrentIndex(3);
    emit retract->activated(3);
    EXPECT_EQ(boxes.texts().size(), 1u);
    EXPECT_FALSE(sheet.OnOK());
    EXPECT_EQ(boxes.texts().size(), 2u);
    EXPECT_EQ(sheet.ActiveIndex(), 3);
    EXPECT_EQ(s.NcSystemData.retractMode, 0);
}

TEST_F(ClassDialogs, RelativeHeightStoresTheGapAsApproachHeight)
{
    SystemData& s = settings();
    s.NcSystemData.workHeight = 7.0;
    NCRinPropthSheet sheet(" 輪郭オプション", s, nullptr, 1);
    sheet.show();
    control<QRadioButton>(sheet.Page(1), 1160)->click();
    ASSERT_TRUE(sheet.OnOK());
    EXPECT_EQ(s.NcSystemData.heightMode, 1);
    EXPECT_EQ(s.NcSystemData.approachHeight, 20.0);
    EXPECT_EQ(s.NcSystemData.workHeight, 7.0);
}

TEST_F(ClassDialogs, ContourDialogOptionButtonOpensTheContourSheet)
{
    SystemData& s = settings();
    NcConvmain dialog(frame.get(), s, 544);
    QPushButton* option = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (b->text() == "Opthion")
            option = b;
    }
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(option->isEnabled());
    bool seen = false;
    onModal([&seen](QWidget* modal) {
        auto* sheet = qobject_cast<NCRinPropthSheet*>(modal);
        ASSERT_NE(sheet, nullptr);
        seen = true;
        ASSERT_TRUE(sheet->SetActivePage(2));
        control<QRadioButton>(sheet->Page(2), 1164)->click();
        sheet->OnOK();
    });
    option->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(s.NcSystemData.downKind, 2);
}

// --------------------------------------------------------- class NC window

TEST_F(ClassDialogs, ClassNcWindowEditsTheNcFileAndSavesAfterTheSheet)
{
    SystemData& s = settings();
    s.NcSystemData.NcFileName = folder() + "O1000.nc";
    s.NcSystemData.aCode9 = folder();
    frame->SendCommand(32810);
    ASSERT_FALSE(m_pNcCnvOption.isNull());
    NcCnvOption* window = m_pNcCnvOption.data();
    EXPECT_EQ(control<QLineEdit>(window, 1041)->text().toStdString(), "O1000");
    type(control<QLineEdit>(window, 1041), "O2000");
    EXPECT_EQ(s.NcSystemData.NcFileName, folder() + "O2000.nc");
    type(control<QLineEdit>(window, 1042), "abc");
    EXPECT_EQ(s.ClassSettings.UserBaseHeight, 0.0);
    type(control<QLineEdit>(window, 1042), "12.5");
    EXPECT_EQ(s.ClassSettings.UserBaseHeight, 12.5);

    // The file dialog's choice names the file and its folder.
    platform::setFileDialogResponder([this](const platform::FileDialogRequest&) {
        return std::vector<std::string>{folder() + "part7.dnc"};
    });
    control<QPushButton>(window, 1043)->click();
    EXPECT_EQ(control<QLineEdit>(window, 1041)->text().toStdString(), "part7");
    EXPECT_EQ(s.NcSystemData.NcFileName, folder() + "part7.dnc");
    EXPECT_EQ(window->windowTitle().toStdString(), " " + folder());

    // Cancelling the option sheet still saves unless saving is manual.
    s.OptionWords[11] = 0;
    onModal([](QWidget* modal) {
        auto* sheet = qobject_cast<NCProptySheet*>(modal);
        ASSERT_NE(sheet, nullptr);
        sheet->OnCancel();
    });
    control<QPushButton>(window, 1007)->click();
    EXPECT_EQ(frame->StatusText(1), "オプション自動保存");

    // The same command closes the window.
    frame->SendCommand(32810);
    EXPECT_TRUE(m_pNcCnvOption.isNull());
}

TEST_F(ClassDialogs, ClassNcWindowGoRunsTheClassNcProgram)
{
    SystemData& s = settings();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder()));
    s.NcSystemData.NcFileName = folder() + "CL.nc";
    s.FilePaths.fdef2 = "NULL";
    ToolTypeNames().LoadDefaultToolTable(s.ToolTable);
    doc->ClearFigures();
    ZUKEI z{};
    z.type = 1012;
    z.r = z.ey = 5.1;
    z.ltype = 2;
    z.sz = 10.0;
    z.layer = 101;
    doc->m_FigureCount = 1;
    doc->m_Figures[1] = z;

    frame->SendCommand(32810);
    ASSERT_FALSE(m_pNcCnvOption.isNull());
    type(control<QLineEdit>(m_pNcCnvOption.data(), 1041), "O1234");
    type(control<QLineEdit>(m_pNcCnvOption.data(), 1040), "PLATE A");
    control<QPushButton>(m_pNcCnvOption.data(), 1008)->click();
    QDir::setCurrent(previous);

    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().front(), "Class NC Convert OK? ");
    EXPECT_EQ(boxes.texts().back(), "ＮＣデータ作成　　完了　　　\n\n" + folder() + "O1234.nc");
    std::ifstream in(folder() + "O1234.nc", std::ios::binary);
    std::ostringstream program;
    program << in.rdbuf();
    EXPECT_NE(program.str().find("PLATE A"), std::string::npos);
}

// ------------------------------------------------------ class input window

class ClassInput : public ClassDialogs {
protected:
    void SetUp() override
    {
        ClassDialogs::SetUp();
        writeFile(folder() + "PartMenu.ini",
                  "* class list\n"
                  "DRILL              MN1012   ST2    \n"
                  "POCKET             MN2052   ST0    \n");
        writeFile(folder() + "partDrill.ini", "* drills\n8.60    DZZ150.00\n10.00\n");
        SdClassSettings& cls = settings().ClassSettings;
        cls.classCode = 1012;
        cls.nominalSize = 8.6;
        cls.plateThickness = 40.0;
        frame->SendCommand(32833);
        window = qobject_cast<CSubmMenu1*>(m_pSubmMenu1.data());
        ASSERT_NE(window, nullptr);
    }
    CSubmMenu1* window = nullptr;
};

TEST_F(ClassInput, OpensOnTheClassListAndTakesSizeAndDepth)
{
    SdClassSettings& cls = settings().ClassSettings;
    EXPECT_EQ(cls.inputWindowOpen, 1);
    EXPECT_EQ(window->ClassCode(), 1012);
    EXPECT_EQ(cls.toolKind, 2);
    auto* classList = control<QComboBox>(window, 1001);
    EXPECT_EQ(classList->currentText().toStdString(), "DRILL              ");
    auto* size = control<QComboBox>(window, 1213);
    ASSERT_EQ(size->count(), 2);
    // DZZ150 on a 40 plate gives the plate thickness.
    size->setCurrentIndex(0);
    emit size->activated(0);
    EXPECT_EQ(cls.attributeText, "8.60    DZZ150.00");
    EXPECT_EQ(cls.depth, 40.0);
    auto* depth = control<QComboBox>(window, 1003);
    ASSERT_EQ(depth->count(), 6);
    EXPECT_EQ(depth->currentText().toStdString(), "40.00");
    depth->setCurrentIndex(2);
    emit depth->activated(2);
    EXPECT_EQ(cls.depth, 8.6);
    type(depth->lineEdit(), "0");
    EXPECT_EQ(cls.depth, 40.0);

    // The mill window is for milling classes only.
    control<QPushButton>(window, 1010)->click();
    EXPECT_EQ(boxes.texts().back(), "フライス　工具を使用するメニューを選択してください");

    // The create command closes the open window.
    frame->SendCommand(32833);
    EXPECT_TRUE(m_pSubmMenu1.isNull());
    EXPECT_EQ(cls.inputWindowOpen, 0);
}

TEST_F(ClassInput, SizeEntryWithANumberBeyondADoubleIsLeftOutByName)
{
    const std::string menu = folder() + "partDrill.ini";
    writeFile(menu, "* drills\n8.60    DZZ150.00\n12.00   DZZ1e9999\n10.00\n");
    boxes.clear();
    auto* classList = control<QComboBox>(window, 1001);
    classList->setCurrentIndex(0);
    emit classList->activated(0);
    auto* size = control<QComboBox>(window, 1213);
    ASSERT_EQ(size->count(), 2);
    EXPECT_EQ(size->itemText(1).toStdString(), "10.00");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"メニュー項目に読めない数値があるため、この項目は読み込みませんでした\n\n"
                                                      "12.00   DZZ1e9999\n\n" + menu});
}

TEST_F(ClassInput, ClickPlacesAnElementAndShowsThePoint)
{
    SdClassSettings& cls = settings().ClassSettings;
    settings().OriginSettings.classOriginX = 5.0;
    qelCADCommandFlg = 1001;
    const int before = doc->m_FigureCount;
    leftClick(at(30, 40));
    EXPECT_NEAR(window->XEntry(), worldX(at(30, 40)) - 5.0, 1e-9);
    EXPECT_EQ(control<QLineEdit>(window, 1004)->text().toStdString(),
              platform::formatC("%5.4f", cls.placeX - 5.0));
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, at(0, 0));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(0, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(0, 0));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, at(0, 0));
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_EQ(doc->m_Figures[static_cast<std::size_t>(doc->m_FigureCount)].type, 1012);
}

TEST_F(ClassInput, DroppedCoordinateFilePlacesOneElementPerLine)
{
    SdClassSettings& cls = settings().ClassSettings;
    cls.coordinateEntry = 0;
    cls.elementZ = 3.0;
    writeFile(folder() + "holes.ncp", "(holes)\nX10.0 Y5.0 Z-2.0\nY20.0\n");
    writeFile(folder() + "holes.Ncp", "X1.0 Y1.0\n");
    const int before = doc->m_FigureCount;
    window->OnDropFiles({folder() + "holes.ncp", folder() + "holes.Ncp"});
    ASSERT_EQ(doc->m_FigureCount, before + 2);
    const ZUKEI& first = doc->m_Figures[static_cast<std::size_t>(before + 1)];
    const ZUKEI& second = doc->m_Figures[static_cast<std::size_t>(before + 2)];
    EXPECT_EQ(first.sx, 10.0);
    EXPECT_EQ(first.sy, 5.0);
    EXPECT_EQ(first.ez, -2.0);
    EXPECT_EQ(second.sx, 10.0);
    EXPECT_EQ(second.sy, 20.0);
    // The refused extension is reported; key input and height come back.
    EXPECT_EQ(boxes.texts().back().rfind("ERROR!!", 0), 0u);
    EXPECT_EQ(cls.coordinateEntry, 0);
    EXPECT_EQ(cls.elementZ, 3.0);
}

TEST_F(ClassInput, DroppedCoordinateBeyondADoubleEndsTheFileWithItsError)
{
    SdClassSettings& cls = settings().ClassSettings;
    cls.elementZ = 3.0;
    const std::string file = folder() + "huge.ncp";
    writeFile(file, "X1.0 Y1.0\nX10.0 Y5.0 Z1e9999\nX20.0 Y5.0\n");
    const int before = doc->m_FigureCount;
    window->OnDropFiles({file});
    // The hole before the broken line stays; none is placed at +inf.
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    EXPECT_EQ(doc->m_Figures[static_cast<std::size_t>(before + 1)].sx, 1.0);
    EXPECT_EQ(boxes.texts().back(), file + "\n\nファイルの形式が正しくありません。");
    EXPECT_EQ(cls.elementZ, 3.0);
}

// --------------------------------------------------------- small dialogs

TEST_F(ClassDialogs, SetClassTakesTheNameAndTheNumber)
{
    std::string names = "* classes\n";
    for (int i = 1; i <= 12; ++i)
        names += "CLASS" + std::to_string(i) + "\n";
    writeFile(folder() + "PartClas.ini", names);
    SdClassSettings& cls = settings().ClassSettings;
    cls.classNumber = 1234;
    ElemSetClass dialog(nullptr, settings());
    auto* name = control<QComboBox>(&dialog, 1034);
    EXPECT_EQ(name->currentIndex(), 11);
    EXPECT_EQ(control<QLineEdit>(&dialog, 1035)->text().toStdString(), "34");
    name->setCurrentIndex(1);
    emit name->activated(1);
    EXPECT_EQ(cls.classNumber, 234);
    type(control<QLineEdit>(&dialog, 1035), "7");
    EXPECT_EQ(cls.classNumber, 207);
    type(control<QLineEdit>(&dialog, 1035), "150");
    EXPECT_EQ(cls.classNumber, 350);

    // A typed height asks to switch the pick-height option off first.
    cls.heightWithPick = 1;
    boxes.answer(platform::MbResult::Cancel);
    type(control<QLineEdit>(&dialog, 1037), "5");
    EXPECT_TRUE(control<QLineEdit>(&dialog, 1037)->text().isEmpty());
    EXPECT_EQ(cls.elementZ, 0.0);
}

TEST_F(ClassDialogs, MillWindowTakesTheMillLineAndWritesOnlyOnDone)
{
    writeFile(folder() + "partMill.ini", "* mills\n10.00  ST26 LV1  SL50     \n6.00\n");
    SdClassSettings& cls = settings().ClassSettings;
    cls.feed = 0;
    cls.toolKind = 0;
    {
        // Closing without Done leaves the settings as they were.
        MillProcess dialog(nullptr, settings());
        control<QRadioButton>(&dialog, 1012)->click();
        EXPECT_EQ(cls.downType, 0);
    }
    MillProcess dialog(nullptr, settings());
    EXPECT_EQ(control<QLineEdit>(&dialog, 1024)->text().toStdString(), "22");
    auto* tool = control<QComboBox>(&dialog, 1007);
    ASSERT_EQ(tool->count(), 2);
    tool->setCurrentIndex(0);
    emit tool->activated(0);
    control<QRadioButton>(&dialog, 1012)->click();
    control<QCheckBox>(&dialog, 1016)->click();
    EXPECT_EQ(boxes.texts().back(), "ジグザグ降下指定では設定出来ません");
    EXPECT_FALSE(control<QCheckBox>(&dialog, 1016)->isChecked());
    control<QPushButton>(&dialog, 1028)->click();
    EXPECT_EQ(cls.millDiameter, 10.0);
    EXPECT_EQ(cls.toolKind, 26);
    EXPECT_EQ(cls.toolLength, 50.0);
    EXPECT_EQ(cls.feed, 22);
    EXPECT_EQ(cls.downType, 2);
    EXPECT_EQ(cls.screwUp, 0);
}

TEST_F(ClassDialogs, StatusRefusesAnAngleOutsideTheRange)
{
    SdClassSettings& cls = settings().ClassSettings;
    ElemMvPosWin dialog(nullptr, settings());
    type(control<QLineEdit>(&dialog, 1029), "35");
    EXPECT_EQ(cls.sizeX, 35.0);
    QLineEdit* angle = control<QLineEdit>(&dialog, 1031);
    angle->setText("400");
    emit angle->textEdited(angle->text());
    EXPECT_EQ(cls.angle, 0.0);
    EXPECT_FALSE(boxes.texts().empty());
}

} // namespace
