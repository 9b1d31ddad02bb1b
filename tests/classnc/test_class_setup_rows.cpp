// Every row the set-up command writes into the size menus of the hole
// classes, placed through the class input window and run through the
// class NC command: each finds its tool. (The tap menu begins with the
// rows of the tool table, which give the tap's size first and no "M".)
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include "class_nc_keep.h"
#include "classnc/ClassInputWindow.h"
#include "classnc/SubmMenu1.h"
#include "core/CommandIds.h"
#include "nc_run_boxes.h"
#include "toolfile/ToolTable.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

class SetUpRows : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_saved = settings();
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        settings().FilePaths.m_ProgramFolder = m_dir.path().toStdString() + "/";
        settings().FilePaths.fdef2 = "NULL";
        settings().NcSystemData.NcFileName = (m_dir.path() + "/CL.nc").toStdString();
        LoadDefaultToolTable(settings().ToolTable);
        doc->ClearFigures();
    }
    void TearDown() override
    {
        delete m_pSubmMenu1.data();
        settings() = m_saved;
        QDir::setCurrent(m_previous);
        ViewTest::TearDown();
    }
    static QComboBox* combo(QWidget* window, int id) { return window->findChild<QComboBox*>(QString::number(id)); }

    platform::RecordingResponder boxes;
    QTemporaryDir m_dir;

private:
    SystemData m_saved;
    QString m_previous;
};

TEST_F(SetUpRows, EveryRowOfEveryHoleMenuFindsItsTool)
{
    boxes.answer(platform::MbResult::Yes);
    ASSERT_TRUE(frame->SendCommand(cmd::SetupOption));
    ASSERT_EQ(boxes.texts().back(), "全ての設定ファイル出力は完了しました");
    boxes.answer(platform::MbResult::Ok);
    SdClassSettings& cls = settings().ClassSettings;
    cls.plateThickness = 40.0;
    ASSERT_TRUE(frame->SendCommand(cmd::ClassCreateMenu));
    auto* window = qobject_cast<CSubmMenu1*>(m_pSubmMenu1.data());
    ASSERT_NE(window, nullptr);
    QComboBox* classes = combo(window, 1001);
    QComboBox* sizes = combo(window, 1213);
    ASSERT_NE(classes, nullptr);
    ASSERT_NE(sizes, nullptr);

    std::vector<std::string> placed;
    int n = 0;
    for (int c = 0; c < classes->count(); ++c) {
        classes->setCurrentIndex(c);
        emit classes->activated(c);
        // The milling classes take their tool from the mill window, the
        // converted ones (bolts, ST-1) from the rows of their conversion.
        if (cls.classCode >= 2000 || cls.toolKind < 0)
            continue;
        for (int r = 0; r < sizes->count(); ++r) {
            sizes->setCurrentIndex(r);
            emit sizes->activated(r);
            const int before = doc->m_FigureCount;
            const QPoint p = at(10.0 + 12.0 * (n % 15), 10.0 + 12.0 * (n / 15));
            ++n;
            leftClick(p);
            QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, p);
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, p);
            EXPECT_EQ(doc->m_FigureCount, before + 1) << classes->itemText(c).toStdString() << " / "
                                                      << sizes->itemText(r).toStdString();
            placed.push_back(classes->itemText(c).toStdString() + " / " + sizes->itemText(r).toStdString());
        }
    }
    ASSERT_FALSE(placed.empty());

    boxes.clear();
    boxes.answer(platform::MbResult::Cancel);
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    for (const std::string& t : boxes.texts())
        EXPECT_EQ(t.find("検出に失敗"), std::string::npos) << t;
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().back(), ncboxes::completed(settings().NcSystemData.NcFileName));
    KeepClassPrograms(m_dir.path().toStdString(), 1.0);
    std::string list;
    for (const std::string& p : placed)
        list += p + "\n";
    if (HasFailure())
        ADD_FAILURE() << list;
}

} // namespace
