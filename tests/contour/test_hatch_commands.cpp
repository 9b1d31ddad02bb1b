// Hatching and the zigzag path from the frame's commands and a release in
// the real window: every pattern of the style dialog, the pitch limit, the
// typed angle, Esc, and a zigzag that is one connected path.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "contour/HatchDialog.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "frame/InputBar.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "view_fixture.h"

namespace {

struct Lines {
    // Angle (degrees, 0 to 180) -> signed distances of the lines from the
    // centre of the square, across their direction.
    std::map<long, std::set<long>> families;
    int dashed = 0;
    int count = 0;
};

class HatchCommands : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        doc->ClearFigures();
        addLine(0, 0, 100, 0);
        addLine(100, 0, 100, 100);
        addLine(100, 100, 0, 100);
        addLine(0, 100, 0, 0);
        for (int i = 1; i <= 4; ++i)
            doc->m_SelectFlags[i] = 1;
        view->Redraw();
    }
    bool send(int id) { return frame->SendCommand(id); }
    // The lines appended since `from`, grouped by direction.
    Lines linesSince(int from) const
    {
        Lines out;
        for (int i = from + 1; i <= doc->m_FigureCount; ++i) {
            const ZUKEI& z = doc->m_Figures[i];
            EXPECT_EQ(z.type, 101);
            double a = std::atan2(z.ey - z.sy, z.ex - z.sx) * 180.0 / M_PI;
            a = std::fmod(a + 360.0, 180.0);
            if (a > 179.5)
                a -= 180.0;
            const double r = a * M_PI / 180.0;
            // Distance of the line from (50, 50) across its direction.
            const double d = -(z.sx - 50.0) * std::sin(r) + (z.sy - 50.0) * std::cos(r);
            out.families[std::lround(a)].insert(std::lround(d * 10.0));
            out.dashed += z.ltype == 2 ? 1 : 0;
            ++out.count;
            EXPECT_EQ(doc->m_SelectFlags[i], 0);
            EXPECT_EQ(doc->m_DisplayFlags[i], 1);
        }
        return out;
    }
    // The figures first..last form one path: each end point is shared by
    // two figures but the path's two ends.
    void expectOnePath(int first, int last) const
    {
        // Walk from one open end along shared end points: every figure is
        // reached exactly once.
        using Point = std::pair<long, long>;
        auto pointKey = [](double x, double y) {
            return Point(std::lround(x * 100), std::lround(y * 100));
        };
        std::multimap<Point, int> at;
        std::vector<std::pair<Point, Point>> figureEnds(last + 1);
        for (int i = first; i <= last; ++i) {
            const ZUKEI& z = doc->m_Figures[i];
            double sx, sy, ex, ey;
            gs_GetPosSpEpGeo(&z, &sx, &sy, &ex, &ey);
            figureEnds[i] = {pointKey(sx, sy), pointKey(ex, ey)};
            at.emplace(figureEnds[i].first, i);
            at.emplace(figureEnds[i].second, i);
        }
        std::vector<Point> open;
        for (auto it = at.begin(); it != at.end(); it = at.upper_bound(it->first)) {
            const auto n = at.count(it->first);
            EXPECT_LE(n, 2u);
            if (n == 1)
                open.push_back(it->first);
        }
        ASSERT_EQ(open.size(), 2u);
        std::set<int> visited;
        Point p = open[0];
        int previous = 0;
        for (;;) {
            int next = 0;
            for (auto [it, end] = at.equal_range(p); it != end; ++it)
                if (it->second != previous)
                    next = it->second;
            if (next == 0 || !visited.insert(next).second)
                break;
            p = figureEnds[next].first == p ? figureEnds[next].second : figureEnds[next].first;
            previous = next;
        }
        EXPECT_EQ(static_cast<int>(visited.size()), last - first + 1);
        EXPECT_EQ(p, open[1]);
    }
    platform::RecordingResponder boxes;
};

TEST_F(HatchCommands, StartSettingsHatchHorizontallyTenApart)
{
    send(cmd::StartHatching);
    EXPECT_EQ(qelCADCommandFlg, mode::Hatch);
    EXPECT_EQ(frame->InputField(CInputBar::LabelA)->Text(), "角度");
    EXPECT_EQ(frame->InputField(CInputBar::FieldB)->Text(), "10.00000");
    const QPoint p = at(50, 55);
    leftClick(p);
    const Lines l = linesSince(4);
    ASSERT_EQ(l.families.size(), 1u);
    ASSERT_EQ(l.families.count(0), 1u);
    // Lines through the release point and every 10 mm from there inside
    // the square.
    std::set<long> expected;
    for (double y = worldY(p); y > 0.0; y -= 10.0)
        expected.insert(std::lround((y - 50.0) * 10.0));
    for (double y = worldY(p) + 10.0; y < 100.0; y += 10.0)
        expected.insert(std::lround((y - 50.0) * 10.0));
    EXPECT_EQ(l.families.at(0), expected);
    EXPECT_EQ(doc->m_Figures[5].layer, 199);
    // Esc removes the hatch again; the command stays.
    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, 4);
    EXPECT_EQ(qelCADCommandFlg, mode::Hatch);
}

struct PatternCase {
    int pattern;
    std::vector<long> angles;
    bool dashed;
    bool doubled;
};

class HatchPatterns : public HatchCommands, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(HatchPatterns, EachPatternMakesItsFamilies)
{
    const PatternCase& c = GetParam();
    SdHatchSettings& h = settings().HatchSettings;
    h.pattern = static_cast<std::uint16_t>(c.pattern);
    h.angle = CHatch::PatternAngle(c.pattern);
    h.pitch1 = 10.0;
    h.pitch2 = 3.0;
    send(cmd::StartHatching);
    leftClick(at(50, 50));
    const Lines l = linesSince(4);
    std::vector<long> angles;
    for (const auto& f : l.families)
        angles.push_back(f.first);
    EXPECT_EQ(angles, c.angles);
    EXPECT_EQ(l.dashed, c.dashed ? l.count : 0);
    // A doubled family has lines 3 mm beside each of the 10 mm ones.
    const std::set<long>& family = l.families.begin()->second;
    const bool doubled = std::any_of(family.begin(), family.end(), [&](long d) {
        return family.count(d + 30) || family.count(d - 30);
    });
    EXPECT_EQ(doubled, c.doubled);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, HatchPatterns,
    ::testing::Values(PatternCase{1, {0}, false, false}, PatternCase{2, {90}, false, false},
                      PatternCase{3, {45}, false, false}, PatternCase{4, {135}, false, false},
                      PatternCase{5, {0, 90}, false, false}, PatternCase{6, {30, 120}, false, false},
                      PatternCase{7, {0, 90}, true, false}, PatternCase{8, {45}, false, true},
                      PatternCase{9, {135}, false, true}),
    [](const auto& info) { return "Pattern" + std::to_string(info.param.pattern); });

TEST_F(HatchCommands, TheTypedAngleWinsAndTheSmallestPitchIsATenth)
{
    send(cmd::StartHatching);
    frame->InputField(CInputBar::FieldA)->Write("30");
    leftClick(at(50, 50));
    Lines l = linesSince(4);
    ASSERT_EQ(l.families.size(), 1u);
    EXPECT_EQ(l.families.begin()->first, 30);
    doc->m_FigureCount = 4;

    frame->InputField(CInputBar::FieldB)->Write("0.09");
    leftClick(at(50, 50));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Pitch value is too small."});
    EXPECT_EQ(doc->m_FigureCount, 4);
    frame->InputField(CInputBar::FieldB)->Write("0.1");
    settings().HatchSettings.pitch1 = 0.1;
    leftClick(at(50, 50));
    EXPECT_GT(doc->m_FigureCount, 4);
    EXPECT_EQ(boxes.texts().size(), 1u);
}

// The style dialog: a pattern and OK set the angle of the pattern; Close
// keeps the settings; either way hatching starts.
TEST_F(HatchCommands, StyleDialogSetsThePatternAndItsAngle)
{
    auto answer = [this](int radioId, int buttonId) {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<CHatch*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle().toStdString(), "Hatching Style");
            if (radioId)
                dialog->findChild<QRadioButton*>(QString::number(radioId))->click();
            dialog->findChild<QPushButton*>(QString::number(buttonId))->click();
        });
        send(cmd::HatchOption);
    };
    answer(1106, 1);
    EXPECT_EQ(settings().HatchSettings.pattern, 6);
    EXPECT_DOUBLE_EQ(settings().HatchSettings.angle, 30.0);
    EXPECT_EQ(qelCADCommandFlg, mode::Hatch);
    qelCADCommandFlg = mode::None;
    answer(1093, 2);
    EXPECT_EQ(settings().HatchSettings.pattern, 6);
    EXPECT_DOUBLE_EQ(settings().HatchSettings.angle, 30.0);
    EXPECT_EQ(qelCADCommandFlg, mode::Hatch);
}

// The zigzag of a square: its lines and the boundary pieces between them
// form one path, each end point shared by two figures but the path's two
// ends.
TEST_F(HatchCommands, ZigzagOfASquareIsOneConnectedPath)
{
    settings().SelectFilter.DirectionDisplay = 0;
    send(cmd::StartZigzag);
    EXPECT_EQ(qelCADCommandFlg, mode::Zigzag);
    EXPECT_EQ(settings().SelectFilter.DirectionDisplay, 1);
    EXPECT_DOUBLE_EQ(settings().HatchSettings.zigzagPitch, 20.0);
    leftClick(at(50, 50));
    const int first = 5;
    const int last = doc->m_FigureCount;
    ASSERT_GT(last - first + 1, 5);
    expectOnePath(first, last);
    key(Qt::Key_Escape);
}

// A release with nothing selected, or outside the selected square, makes
// no line and says why; inside, no word.
struct EmptyFillCase {
    const char* name;
    int command;
    int selected;  // sides of the square left selected
    double x, y;
    const char* message;
};

class EmptyFills : public HatchCommands, public ::testing::WithParamInterface<EmptyFillCase> {};

TEST_P(EmptyFills, SayWhyNothingWasMade)
{
    const EmptyFillCase& c = GetParam();
    for (int i = c.selected + 1; i <= 4; ++i)
        doc->m_SelectFlags[i] = 0;
    send(c.command);
    const int before = doc->m_FigureCount;
    leftClick(at(c.x, c.y));
    if (c.message == nullptr) {
        EXPECT_GT(doc->m_FigureCount, before);
        EXPECT_TRUE(boxes.texts().empty());
        return;
    }
    EXPECT_EQ(doc->m_FigureCount, before);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
}

const char* const NothingSelected = "図形が選択されていません";
const char* const NoLines = "クリックした位置を囲む図形がないため、線は作成されませんでした";

INSTANTIATE_TEST_SUITE_P(
    Fills, EmptyFills,
    ::testing::Values(EmptyFillCase{"HatchWithNothingSelected", cmd::StartHatching, 0, 50, 55, NothingSelected},
                      EmptyFillCase{"ZigzagWithNothingSelected", cmd::StartZigzag, 0, 50, 50, NothingSelected},
                      EmptyFillCase{"HatchOfOneSide", cmd::StartHatching, 1, 50, 55, NoLines},
                      EmptyFillCase{"ZigzagOfOneSide", cmd::StartZigzag, 1, 50, 50, NoLines},
                      EmptyFillCase{"HatchInside", cmd::StartHatching, 4, 50, 55, nullptr},
                      EmptyFillCase{"ZigzagInside", cmd::StartZigzag, 4, 50, 50, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// An L (100 x 30 with 40 x 30 more over its left end) and a rectangle
// with a round island, filled from a release at y 9.381 with the pitch
// that puts a sweep on the edge between the L's arms or on the island's
// top: each sweep keeps its line inside the area, and the zigzag goes on
// to the far side as one path.
TEST_F(HatchCommands, FillsKeepTheSweepsAlongAnInnerEdgeAndOverAnIsland)
{
    struct Case {
        const char* name;
        bool zigzag;
        bool island;
    } cases[] = {{"hatch L", false, false},
                 {"zigzag L", true, false},
                 {"hatch island", false, true},
                 {"zigzag island", true, true}};
    // (y, x from, x to) in tenths of a millimetre.
    using Span = std::array<long, 3>;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->ClearFigures();
        const double l[7][2] = {{0, 0}, {100, 0}, {100, 30}, {40, 30}, {40, 60}, {0, 60}, {0, 0}};
        const double r[5][2] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}};
        for (int k = 0; k < (c.island ? 4 : 6); ++k) {
            const double(*p)[2] = c.island ? r : l;
            addLine(p[k][0], p[k][1], p[k + 1][0], p[k + 1][1]);
        }
        if (c.island)
            addCircle(50, 30, 10);
        for (int i = 1; i <= doc->m_FigureCount; ++i)
            doc->m_SelectFlags[i] = 1;
        const int outline = doc->m_FigureCount;
        view->Redraw();

        const QPoint p = at(19.387, 9.381);
        const double y0 = worldY(p);
        const double onEdge = c.island ? 40.0 : 30.0;
        send(c.zigzag ? cmd::StartZigzag : cmd::StartHatching);
        frame->InputField(CInputBar::FieldA)->Write("0");
        frame->InputField(CInputBar::FieldB)->Write(platform::formatC("%.12g", onEdge - y0));
        leftClick(p);
        const SdHatchSettings& h = settings().HatchSettings;

        const auto tenths = [](double v) { return std::lround(v * 10.0); };
        std::set<Span> expected{{tenths(y0), 0, 1000}};
        if (c.island) {
            expected.insert({400, 0, 1000});
        } else {
            expected.insert({300, 0, 400});
            expected.insert({tenths(30 + onEdge - y0), 0, 400});
        }
        std::set<Span> made;
        for (int i = outline + 1; i <= doc->m_FigureCount; ++i) {
            const ZUKEI& z = doc->m_Figures[i];
            if (z.layer == (c.zigzag ? h.zigzagLayer : h.layer))
                made.insert({tenths(z.sy), tenths(std::min(z.sx, z.ex)), tenths(std::max(z.sx, z.ex))});
        }
        EXPECT_EQ(made, expected);
        if (c.zigzag)
            expectOnePath(outline + 1, doc->m_FigureCount);
        key(Qt::Key_Escape);
    }
}

} // namespace
