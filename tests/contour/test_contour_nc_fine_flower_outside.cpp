// The contour NC command outside a closed flower of 19,998 short lines and
// arcs, whose offset is trimmed at thousands of crossings round its petal
// tips and valleys and leaves copies of a few micrometres, some of them
// arcs behind a line too short to be written. Its program, run on a
// control, must keep the tool's distance from the whole outline.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>

#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "flower_outline.h"
#include "core/CommandIds.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

struct FlowerCase {
    const char* name;
    bool valley;      // the walk starts in a valley, else at a petal tip
    bool sixDecimals; // else the three of the settings' start
};

void PrintTo(const FlowerCase& c, std::ostream* os) { *os << c.name; }

class FineFlowerOutside : public ViewTest, public ::testing::WithParamInterface<FlowerCase> {
protected:
    void TearDown() override
    {
        delete m_pNcConvmain;
        ViewTest::TearDown();
    }
};

TEST_P(FineFlowerOutside, KeepsTheToolRadius)
{
    const FlowerCase& c = GetParam();
    SystemData& sd = settings();
    sd.NcSystemData.aCode9 = QDir::currentPath().toStdString() + "/";
    flower::Shape shape;
    if (c.valley)
        shape.start = std::numbers::pi / shape.petals;
    const std::vector<ZUKEI> outline = flower::outline(19998, shape);
    drawSelected(outline);
    nctest::fineOutlinePass(sd.NcSystemData);
    if (c.sixDecimals)
        sd.NcSystemData.aCode7 = 0;
    frame->SendCommand(cmd::ContourNcDialog);
    NcConvmain* dialog = m_pNcConvmain;
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    dialog->m_Side->setCurrentIndex(1);
    dialog->OnSideChange(dialog->m_Side->currentIndex());
    dialog->m_Diameter->setEditText("6");
    const std::string name = std::string("fine_outside_") + c.name;
    dialog->m_Name->setText(QString::fromStdString(name));
    std::string file = name;
    dialog->MakeFileName(3.0, file);
    std::remove(file.c_str());

    std::string last;
    platform::setMessageResponder([&](const platform::MessageRequest& r) {
        last = r.text;
        return platform::defaultAnswer(r.buttons);
    });
    dialog->m_Go->click();
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    EXPECT_EQ(last, "Profile NC data Creation end.");
    ASSERT_FALSE(nctest::fileBytes(file).empty());
    nckeep::keep(file, {outline, nckeep::Material::Inside, 2.999});
}

INSTANTIATE_TEST_SUITE_P(, FineFlowerOutside,
                         ::testing::Values(FlowerCase{"FromATip", false, false},
                                           FlowerCase{"FromAValley", true, false},
                                           FlowerCase{"FromATipToSixDecimals", false, true},
                                           FlowerCase{"FromAValleyToSixDecimals", true, true}),
                         [](const ::testing::TestParamInfo<FlowerCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
