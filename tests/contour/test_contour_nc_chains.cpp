// Contour NC of outlines whose figures stand in the table in another order
// than they join: a rectangle with a corner R appended after it, run
// from the contour NC dialog.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

#include "contour/ChainOrder.h"
#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "core/CommandIds.h"
#include "edit_fixture.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "rs274_check.h"

namespace {

class ContourChains : public EditToolTest {
protected:
    void SetUp() override
    {
        EditToolTest::SetUp();
        settings().NcSystemData.aCode9 = QDir::currentPath().toStdString() + "/";
    }
    void TearDown() override
    {
        delete m_pNcConvmain;
        EditToolTest::TearDown();
    }

    // The rectangle (0, 0) - (100, 50) drawn counter-clockwise from the
    // middle of its lower side, where the leads have room inside and out.
    void rectangle()
    {
        addLine(50, 0, 100, 0);
        addLine(100, 0, 100, 50);
        addLine(100, 50, 0, 50);
        addLine(0, 50, 0, 0);
        addLine(0, 0, 50, 0);
    }
    // Rounds a corner with the corner R tool: press on one side, release
    // on the other, choose the rounding inside the corner.
    void roundCorner(QPoint onFirst, QPoint onSecond, QPoint inside)
    {
        send(cmd::CornerR);
        typeA("8");
        leftDrag(onFirst, onSecond);
        hover(inside);
        rightClick(inside);
    }
    // Selects every figure and writes the program from the dialog with
    // the given side and a tool of 5 mm; the program's lines.
    std::vector<std::string> runFromDialog(const char* side)
    {
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            doc->m_SelectFlags[i] = 1;
        send(cmd::ContourNcDialog);
        NcConvmain* d = m_pNcConvmain;
        EXPECT_NE(d, nullptr);
        if (d == nullptr)
            return {};
        d->m_Name->setText("chains");
        d->m_Diameter->setEditText("5");
        const int item = d->m_Side->findText(QString::fromUtf8(side));
        d->m_Side->setCurrentIndex(item);
        emit d->m_Side->activated(item);
        const std::string path = settings().NcSystemData.aCode9 + "Ochains.nc";
        std::remove(path.c_str());
        d->m_Go->click();
        // The machine check runs the program on a control and keeps the
        // tool centre off the part: Left runs inside the counter-clockwise
        // outline (a pocket), Rigth outside it, Non on it.
        nckeep::Check check{std::vector<ZUKEI>(doc->m_Figures.begin() + 1,
                                               doc->m_Figures.begin() + doc->m_FigureCount + 1),
                            nckeep::Material::None, 0.0};
        if (std::string(side) != "Non") {
            check.material = std::string(side) == "Left" ? nckeep::Material::Outside : nckeep::Material::Inside;
            check.clearance = 2.5;
        }
        if (QFile::exists(QString::fromStdString(path)))
            nckeep::keep(path, check);
        return readTextLines(path);
    }
    static int countOf(const std::vector<std::string>& program, const std::string& word)
    {
        return static_cast<int>(std::count_if(program.begin(), program.end(), [&](const std::string& l) {
            return l.find(word) != std::string::npos;
        }));
    }

    platform::RecordingResponder boxes;
};

struct CornerCase {
    const char* name;
    // Press and release points on the two sides, and a point inside.
    double x1, y1, x2, y2, ix, iy;
};

class RoundedCorner : public ContourChains, public ::testing::WithParamInterface<CornerCase> {};

// Whichever corner is rounded, the closed outline is one chain: as many
// plunges, compensation entries and retracts as the plain rectangle's,
// and the rounding on the tool path (R 8 on the outline; 5.5 on the tool
// path inside it, 10.5 outside, on the side the plain outline has it).
TEST_P(RoundedCorner, IsCutAsOneChainLikeThePlainOutline)
{
    const CornerCase& c = GetParam();
    for (auto [side, arc] : {std::pair{"Left", "R5.5"}, std::pair{"Rigth", "R10.5"}, std::pair{"Non", "R8.0"}}) {
        SCOPED_TRACE(side);
        doc->ClearFigures();
        view->Redraw();
        rectangle();
        const std::vector<std::string> plain = runFromDialog(side);
        ASSERT_FALSE(plain.empty());
        delete m_pNcConvmain;

        doc->ClearFigures();
        view->Redraw();
        rectangle();
        roundCorner(at(c.x1, c.y1), at(c.x2, c.y2), at(c.ix, c.iy));
        ASSERT_EQ(doc->m_FigureCount, 6);
        ASSERT_EQ(doc->m_Figures[6].type, FigureKind::Arc);
        boxes.clear();
        const std::vector<std::string> rounded = runFromDialog(side);
        delete m_pNcConvmain;
        for (const std::string& text : boxes.texts())
            EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
        ASSERT_FALSE(rounded.empty());
        // One plunge, one compensation entry and exit, one retract.
        for (const char* word : {"G41", "G42", "G40", "G00", "Z10.0", "Z150.0"})
            EXPECT_EQ(countOf(rounded, word), countOf(plain, word)) << word;
        EXPECT_EQ(countOf(rounded, arc), 1) << arc;
        rs274::expectArcsOnTheirCircles(rounded);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, RoundedCorner,
                         ::testing::Values(CornerCase{"LowerRight", 75, 0, 100, 25, 96, 4},
                                           CornerCase{"UpperRight", 100, 25, 75, 50, 96, 46},
                                           CornerCase{"LowerLeft", 0, 25, 25, 0, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Segment {
    double x1, y1, x2, y2;
};

struct OrderCase {
    const char* name;
    std::vector<Segment> table;     // the selected lines in table order
    std::vector<Segment> expected;  // as the run takes them
};

class ChainOrder : public ContourChains, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ChainOrder, JoiningFiguresFollowOneAnother)
{
    const OrderCase& c = GetParam();
    for (const Segment& s : c.table)
        doc->m_SelectFlags[addLine(s.x1, s.y1, s.x2, s.y2)] = 1;
    // An unselected figure keeps its place.
    const int other = addLine(500, 500, 510, 500);
    OrderSelectionInChains(*doc, settings().Tolerances.leg2);
    ASSERT_EQ(doc->m_FigureCount, static_cast<int>(c.expected.size()) + 1);
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
        const ZUKEI& z = doc->m_Figures[k + 1];
        const Segment& e = c.expected[k];
        EXPECT_EQ(std::tie(z.sx, z.sy, z.ex, z.ey), std::tie(e.x1, e.y1, e.x2, e.y2)) << k + 1;
        EXPECT_EQ(doc->m_SelectFlags[k + 1], 1);
    }
    EXPECT_EQ(doc->m_Figures[other].sx, 500.0);
    EXPECT_EQ(doc->m_SelectFlags[other], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ChainOrder,
    ::testing::Values(
        // Chains come in the order of their first figures.
        OrderCase{"InterleavedChains",
                  {{0, 0, 10, 0}, {100, 0, 110, 0}, {10, 0, 10, 10}, {110, 0, 120, 0}, {10, 10, 0, 0}},
                  {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 0}, {100, 0, 110, 0}, {110, 0, 120, 0}}},
        // An open chain starts at its free start and keeps its direction.
        OrderCase{"OpenChainDrawnFromItsEnd",
                  {{20, 0, 30, 0}, {0, 0, 10, 0}, {10, 0, 20, 0}},
                  {{0, 0, 10, 0}, {10, 0, 20, 0}, {20, 0, 30, 0}}},
        // A figure drawn the other way round is turned to run on.
        OrderCase{"ReversedFigure",
                  {{0, 0, 10, 0}, {20, 0, 10, 0}, {20, 0, 30, 0}},
                  {{0, 0, 10, 0}, {10, 0, 20, 0}, {20, 0, 30, 0}}},
        // A closed chain starts with its first figure, in its direction.
        OrderCase{"ClosedChainKeepsItsStart",
                  {{10, 0, 10, 10}, {0, 10, 0, 0}, {0, 0, 10, 0}, {10, 10, 0, 10}},
                  {{10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {0, 0, 10, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
