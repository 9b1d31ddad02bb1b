// The contour NC command run from its dialog on a rectangle drawn from the
// origin of a new drawing: its centre lines lie on two of its sides. The
// rectangle alone gives a program; taken with the centre lines the offset
// cannot be laid, and the command must say why and answer the next Go.
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "core/CommandIds.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

constexpr double Width = 96.187;
constexpr double Height = 58.017;
constexpr const char* Summary = "工具径 = 20.000";
constexpr const char* OpenLinesCross = "選択された開いた図形が閉じた輪郭に交わるか重なる";
constexpr const char* EndMessage = "Profile NC data Creation end.";

class ContourNcOffsetStop : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        settings().NcSystemData.aCode9 = QDir::currentPath().toStdString() + "/";
        // The two dash-dot centre lines a new drawing starts with.
        ASSERT_EQ(doc->m_FigureCount, 2);
        centreLines = {1, 2};
        // In the order and direction the rectangle command draws them.
        for (auto [x1, y1, x2, y2] :
             {std::array{Width, Height, 0.0, Height}, std::array{0.0, Height, 0.0, 0.0},
              std::array{0.0, 0.0, Width, 0.0}, std::array{Width, 0.0, Width, Height}})
            rectangle.push_back(addLine(x1, y1, x2, y2));
    }
    void TearDown() override
    {
        delete m_pNcConvmain;
        ViewTest::TearDown();
    }

    void select(bool withCentreLines)
    {
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            doc->m_SelectFlags[i] = 0;
        for (int i : rectangle)
            doc->m_SelectFlags[i] = 1;
        if (withCentreLines)
            for (int i : centreLines)
                doc->m_SelectFlags[i] = 1;
    }

    // Opens the dialog with a 20 mm tool, D 1 and the right side; gives
    // the program's full name, removed before any Go.
    std::string openDialog(const std::string& name)
    {
        frame->SendCommand(cmd::ContourNcDialog);
        dialog = m_pNcConvmain;
        if (dialog == nullptr) {
            ADD_FAILURE() << "the contour NC dialog did not open";
            return {};
        }
        QApplication::processEvents();
        dialog->m_Side->setCurrentIndex(1);
        dialog->OnSideChange(1);
        dialog->m_Diameter->setEditText("20.000");
        dialog->m_DNumber->setText("1");
        dialog->m_Name->setText(QString::fromStdString(name));
        std::string file = name;
        dialog->MakeFileName(10.0, file);
        std::remove(file.c_str());
        return file;
    }

    // One Go with every question answered Ok; gives the boxes shown.
    std::vector<std::string> go()
    {
        platform::RecordingResponder boxes;
        dialog->m_Go->click();
        QApplication::processEvents();
        return boxes.texts();
    }

    static bool shown(const std::vector<std::string>& texts, const std::string& part)
    {
        for (const std::string& t : texts)
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<int> centreLines;
    std::vector<int> rectangle;
    NcConvmain* dialog = nullptr;
};

TEST_F(ContourNcOffsetStop, RectangleAloneIsWrittenAndRunsOnTheControl)
{
    select(false);
    const int count = doc->m_FigureCount;
    const std::string file = openDialog("4711");
    const std::vector<std::string> texts = go();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), EndMessage);
    EXPECT_EQ(doc->m_FigureCount, count);
    std::vector<ZUKEI> part;
    for (int i : rectangle)
        part.push_back(doc->m_Figures[i]);
    nckeep::expectRunsOnControl(file, {part, nckeep::Material::Inside, 10.0});
}

TEST_F(ContourNcOffsetStop, CentreLinesOnTheOutlineAreRefusedWithAReasonAndGoAnswersAgain)
{
    select(true);
    const int count = doc->m_FigureCount;
    const std::string file = openDialog("4712");
    for (int run = 1; run <= 2; ++run) {
        const std::vector<std::string> texts = go();
        ASSERT_TRUE(shown(texts, Summary)) << "run " << run << " asked nothing";
        // The box after the summary says why nothing is written.
        ASSERT_GE(texts.size(), 2u) << "run " << run << " stopped without a word";
        EXPECT_NE(texts.back().find(OpenLinesCross), std::string::npos) << "run " << run << ": " << texts.back();
        EXPECT_FALSE(shown(texts, EndMessage)) << "run " << run;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(file))) << "run " << run;
        EXPECT_EQ(doc->m_FigureCount, count) << "run " << run;
    }
    // The command is whole again: the rectangle alone is written now.
    select(false);
    const std::vector<std::string> texts = go();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), EndMessage);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
}

} // namespace
