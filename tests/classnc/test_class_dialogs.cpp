// The class dialogs in a real main frame: the class NC and contour option
// sheets with their pages, the class NC window, the class input window
// placing by click and from a dropped coordinate file, and the two small
// class setting dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "class_nc_keep.h"
#include "classnc/ClassInputWindow.h"
#include "classnc/ClassPictures.h"
#include "classnc/ElemDialogs.h"
#include "classnc/MillProcess.h"
#include "classnc/NcCnvOption.h"
#include "classnc/NcPropSheets.h"
#include "classnc/SubmMenu1.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "nc_run_boxes.h"
#include "toolfile/ToolTable.h"
#include "contour/ContourNcDialog.h"
#include "platform/cp932.h"
#include "platform/dialog_responder.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/sm_state.h"
#include "view_fixture.h"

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

QImage shot(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of a picture are not paper white.
int inked(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return n;
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A menu file as it lies on disk: code page 932.
void writeMenu(const std::string& path, const std::string& utf8)
{
    writeFile(path, platform::cp932::encode(utf8));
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
    // The set-up command writes every default file into the program
    // folder from the resident tool table, as a user starts.
    void runSetUp()
    {
        boxes.answer(platform::MbResult::Yes);
        ASSERT_TRUE(frame->SendCommand(cmd::SetupOption));
        ASSERT_EQ(boxes.texts().back(), "全ての設定ファイル出力は完了しました");
        boxes.clear();
    }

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

TEST_F(ClassDialogs, EveryItemOfTheMenuFileListsGivesItsValue)
{
    // Nine centre drills and nine chamfer tools in the tool table.
    SystemData& s = settings();
    s.ToolTable = ToolTableArray{};
    for (int i = 1; i <= 9; ++i) {
        s.ToolTable[static_cast<std::size_t>(i)] = ToolRecord{1, 1.0 * i, 0.0, 10.0};
        s.ToolTable[static_cast<std::size_t>(20 + i)] = ToolRecord{23, 10.0 + i, 0.0, 10.0};
    }
    runSetUp();
    NCProptySheet sheet(" オプション", s, nullptr, 1);
    sheet.show();
    EXPECT_TRUE(boxes.texts().empty());
    struct Case {
        int combo;
        int item;
        std::size_t value;
        double expected;
    };
    const Case cases[] = {{1196, 8, 1, 9.0}, {1197, 0, 2, 1.0}, {1204, 8, 6, 19.0}, {1205, 7, 7, 18.0}};
    for (const Case& c : cases) {
        auto* combo = control<QComboBox>(sheet.Page(1), c.combo);
        ASSERT_EQ(combo->count(), 9) << c.combo;
        combo->setCurrentIndex(c.item);
        emit combo->activated(c.item);
    }
    ASSERT_TRUE(sheet.OnOK());
    for (const Case& c : cases)
        EXPECT_EQ(s.OptionValues[c.value], c.expected) << c.combo;
}

TEST_F(ClassDialogs, MaterialListComesFromTheProgramFolder)
{
    // The working folder is not the program folder.
    ASSERT_NE(QDir::currentPath().toStdString() + "/", folder());
    runSetUp();
    SystemData& s = settings();
    NCProptySheet sheet(" オプション", s, nullptr, 3);
    sheet.show();
    control<QCheckBox>(sheet.Page(3), 1093)->click();
    EXPECT_TRUE(boxes.texts().empty());
    auto* material = control<QComboBox>(sheet.Page(3), 1208);
    ASSERT_EQ(material->count(), 4);
    EXPECT_EQ(material->itemText(1).toStdString(), "S45C         RPMS 80    FEED 80");
    emit material->activated(1);
    EXPECT_EQ(control<QLineEdit>(sheet.Page(3), 1211)->text().toStdString(), " 80   ");

    // Without the file the message names its path in the program folder.
    QFile::remove(QString::fromStdString(folder() + "partMetal.ini"));
    control<QCheckBox>(sheet.Page(3), 1093)->click();
    control<QCheckBox>(sheet.Page(3), 1093)->click();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], folder() + "partMetal.ini  ファイルがありません");
    EXPECT_EQ(material->count(), 4);
}

// Lists cut their entries by code page 932 bytes, never inside a
// double-byte character: "穴" counts two bytes.
TEST_F(ClassDialogs, ListsCutEntriesByCodePageBytes)
{
    auto repeat = [](const char* text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    // 20 bytes in 10 characters: the 19-byte cut keeps nine.
    writeMenu(folder() + "partClas.ini", "上型プレート部品名称\n");
    writeMenu(folder() + "partCentr.ini", "3.00" + repeat("穴", 70) + "\n");
    writeMenu(folder() + "partEdge.ini", "*\n");
    writeMenu(folder() + "partMill.ini", "10.00 " + repeat("穴", 20) + "\n");

    ElemSetClass setClass(nullptr, settings());
    EXPECT_EQ(control<QComboBox>(&setClass, 1034)->itemText(0).toStdString(), "上型プレート部品名");

    NCProptySheet sheet(" オプション", settings(), nullptr, 1);
    sheet.show();
    EXPECT_EQ(control<QComboBox>(sheet.Page(1), 1196)->itemText(0).toStdString(), "3.00" + repeat("穴", 63));

    MillProcess mill(nullptr, settings());
    EXPECT_EQ(control<QComboBox>(&mill, 1007)->itemText(0).toStdString(), "10.00 " + repeat("穴", 17));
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

// Each kind of the contour pages has its own picture, shown as it is
// chosen.
TEST_F(ClassDialogs, ContourPagesShowThePictureOfTheChosenKind)
{
    SystemData& s = settings();
    NCRinPropthSheet sheet(" 輪郭オプション", s);
    sheet.show();
    struct Page {
        int page;
        int frame;
        std::vector<int> radios;
    };
    for (const Page& page : {Page{0, 1157, {1147, 1148, 1149}}, Page{2, 1158, {1162, 1163, 1164}}}) {
        ASSERT_TRUE(sheet.SetActivePage(page.page));
        std::vector<QImage> seen;
        for (const int id : page.radios) {
            control<QRadioButton>(sheet.Page(page.page), id)->click();
            const QImage picture = shot(control<PictureFrame>(sheet.Page(page.page), page.frame));
            EXPECT_GT(inked(picture), 200) << id;
            for (const QImage& other : seen)
                EXPECT_NE(picture, other) << id;
            seen.push_back(picture);
        }
    }
    ASSERT_TRUE(sheet.SetActivePage(3));
    auto* type = control<QComboBox>(sheet.Page(3), 1237);
    type->setCurrentIndex(1);
    emit type->activated(1);
    auto* retract = control<QComboBox>(sheet.Page(3), 1236);
    std::vector<QImage> seen;
    for (int mode = 0; mode < 4; ++mode) {
        retract->setCurrentIndex(mode);
        emit retract->activated(mode);
        const QImage picture = shot(control<PictureFrame>(sheet.Page(3), 1238));
        for (const QImage& other : seen)
            EXPECT_NE(picture, other) << mode;
        seen.push_back(picture);
    }
}

// The approach arc meets the contour at its start point, along it.
TEST_F(ClassDialogs, ApproachArcEndsOnTheStartPoint)
{
    NCRinPropthSheet sheet(" 輪郭オプション", settings());
    sheet.show();
    ASSERT_TRUE(sheet.SetActivePage(0));
    for (const int radio : {1148, 1151}) {
        control<QRadioButton>(sheet.Page(0), radio)->click();
        const QImage picture = shot(control<PictureFrame>(sheet.Page(0), radio < 1150 ? 1157 : 1158));
        // Tool-coloured pixels just left of the start point's dot, on the
        // path row: the arc's last stretch.
        int tool = 0;
        for (int y = 42; y <= 45; ++y)
            for (int x = 30; x <= 36; ++x)
                tool += picture.pixel(x, y) == qRgb(48, 96, 192) ? 1 : 0;
        EXPECT_GT(tool, 0) << radio;
    }
}

TEST_F(ClassDialogs, LimitsTooCloseForOneZPassKeepTheSheetOpen)
{
    SystemData& s = settings();
    s.NcSystemData.bottomZ = -3.0;
    NCRinPropthSheet sheet(" 輪郭オプション", s, nullptr, 3);
    sheet.show();
    QWidget* pick = sheet.Page(3);
    control<QCheckBox>(pick, 1091)->click();
    type(control<QLineEdit>(pick, 1174), "0.05");
    type(control<QLineEdit>(pick, 1175), "0");
    type(control<QLineEdit>(pick, 1173), "1");
    EXPECT_FALSE(sheet.OnOK());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"輪郭ピック量,Ｚピック量および回数は正数で入力してください"});
    EXPECT_EQ(sheet.ActiveIndex(), 3);
    EXPECT_EQ(s.NcSystemData.zCount, 1);
    EXPECT_EQ(s.NcSystemData.zPitch, 1.0);
    EXPECT_EQ(s.NcSystemData.bottomZ, -3.0);

    // Limits far enough apart then apply.
    type(control<QLineEdit>(pick, 1174), "2");
    ASSERT_TRUE(sheet.OnOK());
    EXPECT_EQ(s.NcSystemData.zCount, 2);
    EXPECT_EQ(s.NcSystemData.bottomZ, 0.0);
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
    NcConvmain dialog(frame.get(), s, mode::ContourNc, NCRinPropthSheet::run);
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
    frame->SendCommand(cmd::ClassNcDialog);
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
    frame->SendCommand(cmd::ClassNcDialog);
    EXPECT_TRUE(m_pNcCnvOption.isNull());
}

// The caption is the version and the folder the program goes to: the
// window is wide enough to show it whole, with the title bar's icon and
// buttons beside it, also after a file of a longer folder is chosen.
TEST_F(ClassDialogs, ClassNcWindowShowsItsWholeCaption)
{
    SystemData& s = settings();
    s.CommandInputs.VersionTitle = "qelCAD  Ver1.00.00A  ";
    s.NcSystemData.aCode9 = folder();
    s.NcSystemData.NcFileName = folder() + "O1000.nc";
    frame->SendCommand(cmd::ClassNcDialog);
    ASSERT_FALSE(m_pNcCnvOption.isNull());
    NcCnvOption* window = m_pNcCnvOption.data();
    const auto fitsCaption = [window] {
        QFont bold = window->font();
        bold.setBold(true);
        const int titleBar = 3 * window->fontMetrics().height();
        return window->width() >= QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + titleBar;
    };
    EXPECT_EQ(window->windowTitle().toStdString(), "qelCAD  Ver1.00.00A    " + folder());
    EXPECT_TRUE(fitsCaption()) << window->width();

    const std::string deeper = folder() + "programs for the second press/";
    QDir().mkpath(QString::fromStdString(deeper));
    platform::setFileDialogResponder(
        [&deeper](const platform::FileDialogRequest&) { return std::vector<std::string>{deeper + "part7.nc"}; });
    control<QPushButton>(window, 1043)->click();
    EXPECT_EQ(window->windowTitle().toStdString(), " " + deeper);
    EXPECT_TRUE(fitsCaption()) << window->width();
    EXPECT_LE(window->width(), window->screen()->availableGeometry().width());
}

TEST_F(ClassDialogs, ClassNcWindowGoRunsTheClassNcProgram)
{
    SystemData& s = settings();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder()));
    s.NcSystemData.NcFileName = folder() + "CL.nc";
    s.FilePaths.fdef2 = "NULL";
    LoadDefaultToolTable(s.ToolTable);
    doc->ClearFigures();
    ZUKEI z{};
    z.type = 1012;
    z.r = z.ey = 5.1;
    z.ltype = 2;
    z.sz = 10.0;
    z.layer = 101;
    doc->m_FigureCount = 1;
    doc->m_Figures[1] = z;

    frame->SendCommand(cmd::ClassNcDialog);
    ASSERT_FALSE(m_pNcCnvOption.isNull());
    type(control<QLineEdit>(m_pNcCnvOption.data(), 1041), "O1234");
    type(control<QLineEdit>(m_pNcCnvOption.data(), 1040), "PLATE A");
    control<QPushButton>(m_pNcCnvOption.data(), 1008)->click();
    QDir::setCurrent(previous);

    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().front(), "Class NC Convert OK? ");
    EXPECT_EQ(boxes.texts().back(), ncboxes::completed(folder() + "O1234.nc"));
    std::ifstream in(folder() + "O1234.nc", std::ios::binary);
    std::ostringstream program;
    program << in.rdbuf();
    EXPECT_NE(program.str().find("PLATE A"), std::string::npos);
    KeepClassPrograms(folder(), 1.0);
}

// What is typed into a number of the class NC window and of its option
// pages: only numbers are taken. The base height, anything else, is
// refused at Go before the question, so nothing starts; a centre-drill
// depth on its page keeps the sheet open.
struct TypedNumber {
    const char* name;
    const char* text;
    bool taken;
};

class ClassNcTyping : public ClassDialogs, public ::testing::WithParamInterface<TypedNumber> {};

TEST_P(ClassNcTyping, BaseHeightAtGo)
{
    const TypedNumber& c = GetParam();
    SystemData& s = settings();
    s.ClassSettings.UserBaseHeight = 2.0;
    frame->SendCommand(cmd::ClassNcDialog);
    ASSERT_FALSE(m_pNcCnvOption.isNull());
    type(control<QLineEdit>(m_pNcCnvOption.data(), 1042), QString::fromUtf8(c.text));
    boxes.answer(platform::MbResult::Cancel);
    control<QPushButton>(m_pNcCnvOption.data(), 1008)->click();
    if (!c.taken) {
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"数値を入力してください。"});
        return;
    }
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Class NC Convert OK? "});
    EXPECT_EQ(s.ClassSettings.UserBaseHeight, 5.0);
}

TEST_P(ClassNcTyping, CentreDrillDepthOnItsPage)
{
    const TypedNumber& c = GetParam();
    SystemData& s = settings();
    const double depth = s.OptionValues[16];
    runSetUp();
    NCProptySheet sheet(" オプション", s, nullptr, 1);
    sheet.show();
    ASSERT_TRUE(boxes.texts().empty());
    type(control<QLineEdit>(sheet.Page(1), 1199), QString::fromUtf8(c.text));
    EXPECT_EQ(sheet.OnOK(), c.taken);
    if (!c.taken) {
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"数値を入力してください。"});
        EXPECT_EQ(s.OptionValues[16], depth);
        return;
    }
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_EQ(s.OptionValues[16], 5.0);
}

INSTANTIATE_TEST_SUITE_P(Class, ClassNcTyping,
                         ::testing::Values(TypedNumber{"LetterO", "1O", false},
                                           TypedNumber{"DecimalComma", "5,0", false},
                                           TypedNumber{"Five", "5", true},
                                           TypedNumber{"FiveAndAPoint", "5.", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ class input window

class ClassInput : public ClassDialogs {
protected:
    void SetUp() override
    {
        ClassDialogs::SetUp();
        // Two drills in the tool table; the set-up writes the class list
        // and the size menus from it.
        ToolTableArray& tools = settings().ToolTable;
        tools = ToolTableArray{};
        tools[9] = ToolRecord{2, 8.6, 0.0, 150.0};
        tools[10] = ToolRecord{2, 10.0, 0.0, 30.0};
        runSetUp();
        SdClassSettings& cls = settings().ClassSettings;
        cls.classCode = 1012;
        cls.nominalSize = 8.6;
        cls.plateThickness = 40.0;
        frame->SendCommand(cmd::ClassCreateMenu);
        window = qobject_cast<CSubmMenu1*>(m_pSubmMenu1.data());
        ASSERT_NE(window, nullptr);
    }
    CSubmMenu1* window = nullptr;
};

// On a new machine nothing has written the class menus yet: クラス > 作成
// says which file it looked for and which command writes it, and once
// that command has run the window offers the classes.
TEST_F(ClassDialogs, ClassInputWindowWithoutClassMenusNamesTheFileAndTheSetUp)
{
    frame->SendCommand(cmd::ClassCreateMenu);
    ASSERT_FALSE(m_pSubmMenu1.isNull());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"クラスメニューファイルが存在しません\n\n" + folder() +
                                                      "partMenu.ini\n\nクラスメニューは ヘルプ > SetUp Option "
                                                      "で作成してください"});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, platform::MbIcon::Error);
    EXPECT_EQ(control<QComboBox>(m_pSubmMenu1.data(), 1001)->count(), 0);
    frame->SendCommand(cmd::ClassCreateMenu);
    ASSERT_TRUE(m_pSubmMenu1.isNull());

    boxes.clear();
    runSetUp();
    frame->SendCommand(cmd::ClassCreateMenu);
    ASSERT_FALSE(m_pSubmMenu1.isNull());
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_GT(control<QComboBox>(m_pSubmMenu1.data(), 1001)->count(), 0);
}

TEST_F(ClassInput, OpensOnTheClassListAndTakesSizeAndDepth)
{
    SdClassSettings& cls = settings().ClassSettings;
    EXPECT_EQ(cls.inputWindowOpen, 1);
    EXPECT_EQ(window->ClassCode(), 1012);
    EXPECT_EQ(cls.toolKind, 2);
    auto* classList = control<QComboBox>(window, 1001);
    EXPECT_EQ(classList->currentText().toStdString(), "ドリル             ");
    auto* size = control<QComboBox>(window, 1213);
    ASSERT_EQ(size->count(), 2);
    // DZZ150 on a 40 plate gives the plate thickness.
    size->setCurrentIndex(0);
    emit size->activated(0);
    EXPECT_EQ(cls.attributeText, "8.60      DZZ150.00");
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
    frame->SendCommand(cmd::ClassCreateMenu);
    EXPECT_TRUE(m_pSubmMenu1.isNull());
    EXPECT_EQ(cls.inputWindowOpen, 0);
}

TEST_F(ClassInput, SizeEntryWithANumberBeyondADoubleIsLeftOutByName)
{
    const std::string menu = folder() + "partDrill.ini";
    writeFile(menu, "* drills\n8.60    DZZ150.00\n12.00   DZZ1e9999\n10.00\n");
    boxes.clear();
    auto* classList = control<QComboBox>(window, 1001);
    classList->setCurrentIndex(1);  // the drill
    emit classList->activated(1);
    auto* size = control<QComboBox>(window, 1213);
    ASSERT_EQ(size->count(), 2);
    EXPECT_EQ(size->itemText(1).toStdString(), "10.00");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"メニュー項目に読めない数値があるため、この項目は読み込みませんでした\n\n"
                                                      "12.00   DZZ1e9999\n\n" + menu});
}

// A size typed into the window is read as a menu entry is: a number
// beyond the range of a double is refused by name, a readable one taken.
TEST_F(ClassInput, ATypedSizeBeyondADoubleIsRefusedAsAMenuEntryIs)
{
    SdClassSettings& cls = settings().ClassSettings;
    auto* classList = control<QComboBox>(window, 1001);
    classList->setCurrentIndex(11);  // the pocket
    emit classList->activated(11);
    auto* size = control<QComboBox>(window, 1213);
    boxes.clear();
    type(size->lineEdit(), "PSX25.0  PSY70.0");
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_EQ(cls.sizeX, 25.0);
    EXPECT_EQ(cls.sizeY, 70.0);
    EXPECT_EQ(cls.attributeText, "PSX25.0  PSY70.0");

    size->lineEdit()->setText("PSX1e99  PSY70.0");
    size->lineEdit()->setCursorPosition(7);
    boxes.clear();
    QTest::keyClick(size->lineEdit(), Qt::Key_9);  // PSX1e999
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"メニュー項目に読めない数値があるため、この項目は読み込みませんでした\n\n"
                                                      "PSX1e999  PSY70.0"});
    EXPECT_EQ(cls.sizeX, 25.0);
    EXPECT_EQ(cls.sizeY, 70.0);
    EXPECT_EQ(cls.attributeText, "PSX25.0  PSY70.0");
}

TEST_F(ClassInput, ShowsTheClassesTheSetUpWrote)
{
    EXPECT_TRUE(boxes.texts().empty());
    auto* classList = control<QComboBox>(window, 1001);
    ASSERT_EQ(classList->count(), 15);
    EXPECT_EQ(classList->itemText(0).toStdString(), "センタードリル          MN1011     ST1");
    EXPECT_EQ(classList->itemText(14).toStdString(), "ピアス穴 周止付         MN2059     ST0");
    // A milling class fills its size list from the pocket menu.
    classList->setCurrentIndex(11);
    emit classList->activated(11);
    EXPECT_EQ(settings().ClassSettings.classCode, 2052);
    auto* size = control<QComboBox>(window, 1213);
    ASSERT_EQ(size->count(), 6);
    EXPECT_EQ(size->itemText(0).toStdString(), "PSX20.0  PSY60.0    DZZ10.0");

    // The class names the set-up wrote are offered by "Class".
    bool seen = false;
    onModal([&seen](QWidget* modal) {
        auto* names = control<QComboBox>(modal, 1034);
        ASSERT_NE(names, nullptr);
        ASSERT_EQ(names->count(), 10);
        EXPECT_EQ(names->itemText(0).toStdString(), "Up Liner");
        EXPECT_EQ(names->itemText(9).toStdString(), "Low Ponch");
        seen = true;
        modal->close();
    });
    control<QPushButton>(window, 1008)->click();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.texts().empty());
}

// A new class fills the size list but chooses none of it: the field must
// not show an entry that the next element would not get.
TEST_F(ClassInput, ChoosingAClassShowsNoSizeEntryAsChosen)
{
    SdClassSettings& cls = settings().ClassSettings;
    auto* classList = control<QComboBox>(window, 1001);
    auto* size = control<QComboBox>(window, 1213);
    size->setCurrentIndex(1);
    emit size->activated(1);
    const std::string drill = cls.attributeText;
    ASSERT_EQ(drill, "10.00     DZZ30.00");
    classList->setCurrentIndex(11);  // the pocket
    emit classList->activated(11);
    ASSERT_EQ(size->count(), 6);
    EXPECT_EQ(cls.attributeText, drill);
    EXPECT_EQ(size->currentIndex(), -1);
    EXPECT_EQ(size->currentText().toStdString(), "");
    // Choosing an entry takes it and shows it.
    size->setCurrentIndex(0);
    emit size->activated(0);
    EXPECT_EQ(cls.attributeText, "PSX20.0  PSY60.0    DZZ10.0");
    EXPECT_EQ(size->currentText().toStdString(), "PSX20.0  PSY60.0    DZZ10.0");
}

TEST_F(ClassInput, ShowsThePictureOfTheChosenClass)
{
    auto* classList = control<QComboBox>(window, 1001);
    auto* frame1000 = control<PictureFrame>(window, 1000);
    const QImage drill = shot(frame1000);
    EXPECT_GT(inked(drill), 2000);
    classList->setCurrentIndex(11);  // the pocket
    emit classList->activated(11);
    EXPECT_NE(shot(frame1000), drill);
    EXPECT_EQ(frame1000->size(), QSize(110, 135));
}

// Every place of the picture strip draws a picture of its own.
TEST(ClassPictures, EachClassHasItsOwnPicture)
{
    const int places[] = {0, 105, 210, 315, 420, 525, 630, 735, 840, 945, 1050, 1155, 1260, 1470, 1580, 1685};
    std::vector<QImage> seen;
    for (const int x : places) {
        QImage image(104, 130, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        DrawClassPicture(p, x);
        p.end();
        EXPECT_GT(inked(image), 2000) << x;
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << x;
        seen.push_back(image);
    }
}

// The X and Y fields show the place point as the click writes it
// ("%5.4f"); a point a metre out must be readable whole.
TEST_F(ClassInput, PlacePointFieldsShowTheWholeValue)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const int id : {1004, 1005}) {
        auto* edit = control<QLineEdit>(window, id);
        const QString text = QString::fromStdString(platform::formatC("%5.4f", -1234.5678));
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(text) + 10) << id;
    }
}

TEST_F(ClassInput, ClickPlacesAnElementAndShowsThePoint)
{
    SdClassSettings& cls = settings().ClassSettings;
    settings().OriginSettings.classOriginX = 5.0;
    qelCADCommandFlg = mode::ClassCreation;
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

// Key entry of the place point: a typed number moves it; a text that
// reads beyond a double as it is typed leaves it at the last number read,
// never at infinity.
TEST_F(ClassInput, ATypedPlacePointBeyondADoubleStaysAtTheLastNumberRead)
{
    SdClassSettings& cls = settings().ClassSettings;
    // "キー入力" makes the fields editable.
    cls.coordinateEntry = 0;
    frame->SendCommand(cmd::KeyInput);
    ASSERT_EQ(cls.coordinateEntry, 1);
    settings().OriginSettings.classOriginX = 5.0;
    settings().OriginSettings.classOriginY = 0.0;
    const struct {
        int field;
        const char* text;
        double SdClassSettings::*place;
        double placed;
    } cases[] = {
        {1004, "12.5", &SdClassSettings::placeX, 17.5},
        {1004, "1e999", &SdClassSettings::placeX, 1e99 + 5.0},
        {1005, "-1e999", &SdClassSettings::placeY, -1e99},
        {1005, "inf", &SdClassSettings::placeY, -1e99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* edit = control<QLineEdit>(window, c.field);
        edit->clear();
        QTest::keyClicks(edit, c.text);
        EXPECT_EQ(cls.*c.place, c.placed);
    }
}

// The place point of a click shows whole in labelled X and Y fields, and
// the window takes the size of its content.
TEST_F(ClassInput, PlacePointShowsWholeInLabelledFields)
{
    qelCADCommandFlg = mode::ClassCreation;
    settings().OriginSettings.classOriginX = -12000.0;
    settings().OriginSettings.classOriginY = 12000.0;
    leftClick(at(30, 40));
    QApplication::processEvents();
    for (auto [id, name] : {std::pair{1004, "X"}, std::pair{1005, "Y"}}) {
        auto* edit = control<QLineEdit>(window, id);
        ASSERT_GE(edit->text().size(), 10) << edit->text().toStdString();
        // The text area is the field less its frame and margins, 4 pixels
        // on each side.
        EXPECT_GE(edit->width() - 8, edit->fontMetrics().horizontalAdvance(edit->text()))
            << edit->text().toStdString();
        bool labelled = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            labelled = labelled || (label->buddy() == edit && label->text() == name && label->isVisible());
        EXPECT_TRUE(labelled) << name;
    }
    EXPECT_EQ(window->size(), window->sizeHint());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isVisible() && w->parentWidget() == window) {
            EXPECT_TRUE(window->rect().contains(w->geometry())) << w->objectName().toStdString();
        }
    }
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
    runSetUp();
    SdClassSettings& cls = settings().ClassSettings;
    cls.classNumber = 1034;
    ElemSetClass dialog(nullptr, settings());
    auto* name = control<QComboBox>(&dialog, 1034);
    EXPECT_EQ(name->currentIndex(), 9);
    EXPECT_EQ(name->currentText().toStdString(), "Low Ponch");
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

// What is typed into a list's field is what is taken: the field does not
// complete the text from the list behind the user's back.
TEST_F(ClassDialogs, TypedTextInTheMillAndClassListsIsTakenAsShown)
{
    writeFile(folder() + "partMill.ini", "* mills\n20.04     SL66.00   ST57  LV551 \n");
    SdClassSettings& cls = settings().ClassSettings;
    {
        MillProcess dialog(nullptr, settings());
        dialog.show();
        auto* tool = control<QComboBox>(&dialog, 1007);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        tool->lineEdit()->setFocus();
        type(tool->lineEdit(), "2");
        EXPECT_EQ(tool->currentText().toStdString(), "2");
        control<QPushButton>(&dialog, 1028)->click();
        EXPECT_EQ(cls.millDiameter, 2.0);
    }
    writeMenu(folder() + "partMenu.ini", "ドリル                  MN1012     ST2\n");
    writeFile(folder() + "partDrill.ini", "8.60      DZZ150.00\n");
    cls.classCode = 1012;
    frame->SendCommand(cmd::ClassCreateMenu);
    auto* window = qobject_cast<CSubmMenu1*>(m_pSubmMenu1.data());
    ASSERT_NE(window, nullptr);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* size = control<QComboBox>(window, 1213);
    ASSERT_EQ(size->count(), 1);
    size->lineEdit()->setFocus();
    type(size->lineEdit(), "8");
    EXPECT_EQ(size->currentText().toStdString(), "8");
    EXPECT_EQ(cls.attributeText, "8");
    // "1" is not "1/2D" or "1D" of the depth list.
    auto* depth = control<QComboBox>(window, 1003);
    depth->lineEdit()->setFocus();
    type(depth->lineEdit(), "1");
    EXPECT_EQ(depth->currentText().toStdString(), "1");
    EXPECT_EQ(cls.depth, 1.0);
}

TEST_F(ClassDialogs, MillWindowDoneTakesTheTopPasses)
{
    SdClassSettings& cls = settings().ClassSettings;
    MillProcess dialog(nullptr, settings());
    control<QCheckBox>(&dialog, 1013)->click();
    type(control<QLineEdit>(&dialog, 1018), "7.5");
    type(control<QLineEdit>(&dialog, 1019), "2");
    type(control<QLineEdit>(&dialog, 1020), "3");
    type(control<QComboBox>(&dialog, 1026)->lineEdit(), "5.0");
    control<QPushButton>(&dialog, 1028)->click();
    EXPECT_EQ(boxes.texts().back(), "全てのデータが更新されます");
    EXPECT_EQ(cls.topAroundUse, 1);
    EXPECT_EQ(cls.topAroundValue, 7.5);
    EXPECT_EQ(cls.topAroundPitch, 2.0);
    EXPECT_EQ(cls.topAroundCount, 3);
    EXPECT_EQ(cls.topAroundZPick, 5.0);

    // A count that does not read is refused and nothing is written.
    type(control<QLineEdit>(&dialog, 1018), "9");
    type(control<QLineEdit>(&dialog, 1020), "x");
    boxes.clear();
    control<QPushButton>(&dialog, 1028)->click();
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0], "全てのデータが更新されます");
    EXPECT_EQ(cls.topAroundValue, 7.5);
    EXPECT_EQ(cls.topAroundCount, 3);
}

// The mill window's number fields typed beyond a double: the mill
// diameter and pass depth keep the last number read, and Done refuses a
// Z pick that is not a finite number, selected, and writes nothing; a
// number beside them is written.
TEST_F(ClassDialogs, MillWindowKeepsNoValueBeyondADouble)
{
    SdClassSettings& cls = settings().ClassSettings;
    cls.millDiameter = 4.0;
    cls.zPick = 1.0;
    cls.topAroundZPick = 1.0;
    const struct {
        int combo;
        const char* text;
        bool refused;
    } cases[] = {
        {1027, "1e999", true},
        {1026, "-1e999", true},
        {1027, "2.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MillProcess dialog(nullptr, settings());
        control<QCheckBox>(&dialog, 1013)->click();
        type(control<QComboBox>(&dialog, 1007)->lineEdit(), "1e999");
        QLineEdit* edit = control<QComboBox>(&dialog, c.combo)->lineEdit();
        type(edit, c.text);
        boxes.clear();
        QTest::mouseClick(control<QPushButton>(&dialog, 1028), Qt::LeftButton);
        if (!c.refused) {
            EXPECT_EQ(boxes.texts(), std::vector<std::string>{"全てのデータが更新されます"});
            EXPECT_EQ(cls.zPick, 2.5);
            EXPECT_EQ(cls.millDiameter, 1e99);
            continue;
        }
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"数値を入力してください。"});
        EXPECT_EQ(edit->selectedText().toStdString(), c.text);
        EXPECT_EQ(cls.zPick, 1.0);
        EXPECT_EQ(cls.topAroundZPick, 1.0);
        EXPECT_EQ(cls.millDiameter, 4.0);
    }

    // The height of the set-class window, typed: the last number read.
    ElemSetClass setClass(nullptr, settings());
    cls.heightWithPick = 0;
    type(control<QLineEdit>(&setClass, 1037), "1e999");
    EXPECT_EQ(cls.elementZ, 1e99);
    type(control<QLineEdit>(&setClass, 1037), "-2");
    EXPECT_EQ(cls.elementZ, -2.0);
}

// The picture drag of the mill window, in the picture frame's pixels:
// the plate top lies at y 56 and its 40 mm span 53 pixels.
class MillDrag : public ClassDialogs {
protected:
    void SetUp() override
    {
        ClassDialogs::SetUp();
        SdClassSettings& cls = settings().ClassSettings;
        cls.plateThickness = 40.0;
        cls.millDiameter = 10.0;
        cls.toolLength = 20.0;
        writeFile(folder() + "partMill.ini", "* no mills\n");
        dialog = std::make_unique<MillProcess>(nullptr, settings());
        dialog->show();
        picture = control<PictureFrame>(dialog.get(), 1044);
    }
    void press(Qt::MouseButton button, QPoint at) { QTest::mousePress(picture, button, Qt::NoModifier, at); }
    void release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(picture, button, Qt::NoModifier, at); }
    void move(QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent e(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(picture, &e);
    }
    std::string zPick() { return control<QComboBox>(dialog.get(), 1027)->currentText().toStdString(); }
    std::string pitch() { return control<QLineEdit>(dialog.get(), 1021)->text().toStdString(); }

    std::unique_ptr<MillProcess> dialog;
    PictureFrame* picture = nullptr;
};

TEST_F(MillDrag, LeftButtonSetsTheZPassDepthWithinTheToolLength)
{
    press(Qt::LeftButton, {30, 58});
    move({30, 58}, Qt::LeftButton);  // from wherever the last drag ended
    move({30, 70}, Qt::LeftButton);
    // 14 pixels below the top: 10.6 mm, counted up to 11.
    EXPECT_EQ(zPick(), "11.00");
    const QColor tool = shot(picture).pixel(30 - 11 + 11, 70 - 42 + 38);
    move({30, 100}, Qt::LeftButton);
    // 33.2 mm is deeper than the 20 mm tool: the marker stops at 83.
    EXPECT_EQ(zPick(), "20.00");
    const QImage atLimit = shot(picture);
    EXPECT_EQ(QColor(atLimit.pixel(30, 83 - 42 + 38)), tool);
    EXPECT_NE(QColor(atLimit.pixel(30, 100 - 42 + 38 - 5)), tool);
    // Moving up takes a tenth of the pixels.
    move({30, 60}, Qt::LeftButton);
    EXPECT_EQ(zPick(), "0.40");
    release(Qt::LeftButton, {30, 60});
    // On the shelf the pass depth is half the mill.
    settings().ClassSettings.toolLength = 50.0;
    MillProcess longer(nullptr, settings());
    longer.show();
    auto* shelf = control<PictureFrame>(&longer, 1044);
    QTest::mousePress(shelf, Qt::LeftButton, Qt::NoModifier, {30, 60});
    QMouseEvent down(QEvent::MouseMove, QPoint(60, 70), shelf->mapToGlobal(QPoint(60, 70)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shelf, &down);
    EXPECT_EQ(control<QComboBox>(&longer, 1027)->currentText().toStdString(), "5.00");
    QTest::mouseRelease(shelf, Qt::LeftButton, Qt::NoModifier, {60, 70});

    control<QPushButton>(&longer, 1028)->click();
    EXPECT_EQ(settings().ClassSettings.zPick, 5.0);
}

TEST_F(MillDrag, RightButtonSetsThePitch)
{
    press(Qt::RightButton, {40, 60});
    move({40, 60}, Qt::RightButton);
    move({45, 60}, Qt::RightButton);
    // 26 pixels to the right, limited to three quarters of the mill.
    EXPECT_EQ(pitch(), "7.50");
    move({30, 60}, Qt::RightButton);
    EXPECT_EQ(pitch(), "4.10");
    release(Qt::RightButton, {30, 60});
    // A move without a button changes nothing.
    move({60, 60}, Qt::NoButton);
    EXPECT_EQ(pitch(), "4.10");
    control<QPushButton>(dialog.get(), 1028)->click();
    EXPECT_DOUBLE_EQ(settings().ClassSettings.pitch, 4.1);
}

TEST_F(MillDrag, WithoutAMillEachPressSaysSoOnce)
{
    settings().ClassSettings.millDiameter = 0.0;
    MillProcess none(nullptr, settings());
    none.show();
    boxes.clear();
    auto* frame = control<PictureFrame>(&none, 1044);
    for (int n = 1; n <= 2; ++n) {
        QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, {30, 60});
        for (int y = 60; y < 100; y += 10) {
            QMouseEvent e(QEvent::MouseMove, QPoint(30, y), frame->mapToGlobal(QPoint(30, y)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(frame, &e);
        }
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, {30, 100});
        EXPECT_EQ(boxes.texts(), std::vector<std::string>(static_cast<std::size_t>(n), "工具を選択してください"));
    }
    EXPECT_EQ(settings().ClassSettings.zPick, 40.0);
}

// From the x where the marker is put on the shelf, the picture shows the
// shelf under it, not the open cut.
TEST_F(MillDrag, TheMarkerOnTheShelfStandsOnIt)
{
    settings().ClassSettings.toolLength = 50.0;
    for (const int index : {1, 2}) {
        MillProcess longer(nullptr, settings());
        longer.show();
        if (index == 2)
            control<QCheckBox>(&longer, 1015)->click();
        ASSERT_EQ(longer.PictureIndex(), index);
        auto* shelf = control<PictureFrame>(&longer, 1044);
        for (int x = 50; x <= 90; x += 4) {
            QMouseEvent e(QEvent::MouseMove, QPoint(x, 70), shelf->mapToGlobal(QPoint(x, 70)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(shelf, &e);
            const QImage image = shot(shelf);
            // The marker's tip on row 88, material just below it.
            EXPECT_NE(image.pixel(x, 88), qRgb(255, 255, 255)) << index << " " << x;
            EXPECT_NE(image.pixel(x, 91), qRgb(255, 255, 255)) << index << " " << x;
        }
    }
}

// On screen the box of a press without a mill takes the button's release,
// so the picture never sees it. Choosing a mill afterwards and moving
// over the picture with no button held must drag nothing.
TEST_F(MillDrag, APressThatSaidChooseAMillStartsNoDrag)
{
    writeFile(folder() + "partMill.ini", "* mills\n12.00     SL66.00   ST57  LV554 \n");
    settings().ClassSettings.millDiameter = 0.0;
    MillProcess none(nullptr, settings());
    none.show();
    auto* frame = control<PictureFrame>(&none, 1044);
    auto* zPickCombo = control<QComboBox>(&none, 1027);
    auto* pitchEdit = control<QLineEdit>(&none, 1021);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        boxes.clear();
        QTest::mousePress(frame, button, Qt::NoModifier, {30, 60});
        ASSERT_EQ(boxes.texts(), std::vector<std::string>{"工具を選択してください"});
        auto* tool = control<QComboBox>(&none, 1007);
        tool->setCurrentIndex(0);
        emit tool->activated(0);
        const std::string zBefore = zPickCombo->currentText().toStdString();
        const std::string pitchBefore = pitchEdit->text().toStdString();
        for (int y = 60; y <= 100; y += 20) {
            QMouseEvent e(QEvent::MouseMove, QPoint(30 + y / 4, y), frame->mapToGlobal(QPoint(30 + y / 4, y)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(frame, &e);
        }
        EXPECT_EQ(zPickCombo->currentText().toStdString(), zBefore) << button;
        EXPECT_EQ(pitchEdit->text().toStdString(), pitchBefore) << button;
        // Back to no mill for the other button.
        type(tool->lineEdit(), "0");
    }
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
