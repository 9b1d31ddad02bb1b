// One-to-one contour programs on outlines a shop meets, made as a user
// makes them (the part drawn, the contour NC dialog filled in, Go pressed
// in the real main frame) and run at once on the control: rs274 offsets
// the written contour by D = the tool radius, and the tool centre it
// makes must keep off the drawn part (0.001) and pass every point of it
// the tool can reach within 0.0015. Notches, steps and troughs narrower
// than the tool, starts on arcs, an acute point, fine chords and a
// finishing allowance, in plain, per-figure and multi-pass output.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "contour/ContourNc.h"
#include "contour/ContourNcDialog.h"
#include "contour/OneToOneArcs.h"
#include "contour/OneToOneContour.h"
#include "core/CommandIds.h"
#include "figure_values.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

const char* const LeadRefusal =
    "アプローチ／リトラクトが加工形状に食い込みます\n\n"
    "開始点を変えるか、アプローチ／リトラクトの長さを短くしてください\n\n"
    "ＮＣデータは作成されません";

using Figures = std::vector<ZUKEI>;

using figure::line;
using figure::arc;

// The lines through the points in turn.
void polyline(Figures& f, const std::vector<std::array<double, 2>>& p)
{
    for (std::size_t k = 0; k + 1 < p.size(); ++k)
        f.push_back(line(p[k][0], p[k][1], p[k + 1][0], p[k + 1][1]));
}

// Every outline runs anticlockwise round its inside, from the start named.

// A plate 100 x 60 with a round notch of radius 3 in the middle of its top
// edge, from the middle of its bottom edge.
Figures NotchPlate()
{
    Figures f;
    polyline(f, {{50, 0}, {100, 0}, {100, 60}, {53, 60}});
    f.push_back(arc(50, 60, 3, 180, 360));
    polyline(f, {{47, 60}, {0, 60}, {0, 0}, {50, 0}});
    return f;
}

// A box 40 x 20 whose corner (40, 20) is a staircase of twenty steps of
// 0.5 x 0.5 from (40, 10) to (30, 20).
Figures Staircase()
{
    Figures f;
    std::vector<std::array<double, 2>> p{{20, 0}, {40, 0}, {40, 10}};
    for (int k = 0; k < 20; ++k) {
        p.push_back({40 - 0.5 * k, 10.5 + 0.5 * k});
        p.push_back({39.5 - 0.5 * k, 10.5 + 0.5 * k});
    }
    p.insert(p.end(), {{0, 20}, {0, 0}, {20, 0}});
    polyline(f, p);
    return f;
}

// A rectangle 100 x 50 with corners of R 8, from the start of the corner
// arc at (100, 0) or from its middle.
Figures RoundedRectangle(bool fromTheMiddle)
{
    Figures f;
    f.push_back(arc(92, 8, 8, fromTheMiddle ? 315 : 270, 360));
    f.push_back(line(100, 8, 100, 42));
    f.push_back(arc(92, 42, 8, 0, 90));
    f.push_back(line(92, 50, 8, 50));
    f.push_back(arc(8, 42, 8, 90, 180));
    f.push_back(line(0, 42, 0, 8));
    f.push_back(arc(8, 8, 8, 180, 270));
    f.push_back(line(8, 0, 92, 0));
    if (fromTheMiddle)
        f.push_back(arc(92, 8, 8, 270, 315));
    return f;
}
Figures RoundedRectangleFromItsArc() { return RoundedRectangle(false); }
Figures RoundedRectangleFromTheMiddleOfItsArc() { return RoundedRectangle(true); }

// A slot 40 between the centres of its ends of radius r, from the start of
// its right end.
Figures Slot(double r)
{
    return {arc(40, 0, r, 270, 90), line(40, r, 0, r), arc(0, 0, r, 90, 270), line(0, -r, 40, -r)};
}
Figures SlotR10() { return Slot(10); }
Figures SlotR6() { return Slot(6); }

// A slot of ends R 6, 40 between their centres, turned 30 degrees about
// the centre of its left end, from the start of its right end; its ends
// drawn as arcs or, as an imported polyline has them, in chords of one
// degree.
Figures TurnedSlot(bool chords)
{
    constexpr double turn = 30.0, r = 6.0;
    const double t = turn * std::numbers::pi / 180.0;
    const auto at = [t](double x, double y) {
        return std::array<double, 2>{x * std::cos(t) - y * std::sin(t), x * std::sin(t) + y * std::cos(t)};
    };
    const auto end = [&](Figures& f, double cx, double from) {
        const auto c = at(cx, 0);
        if (!chords) {
            f.push_back(arc(c[0], c[1], r, turn + from, turn + from + 180.0));
            return;
        }
        std::vector<std::array<double, 2>> p;
        for (int k = 0; k <= 180; ++k) {
            const double a = (turn + from + k) * std::numbers::pi / 180.0;
            p.push_back({c[0] + r * std::cos(a), c[1] + r * std::sin(a)});
        }
        polyline(f, p);
    };
    Figures f;
    end(f, 40, -90);
    polyline(f, {at(40, r), at(0, r)});
    end(f, 0, 90);
    polyline(f, {at(0, -r), at(40, -r)});
    return f;
}
Figures TurnedSlotR6() { return TurnedSlot(false); }
Figures TurnedSlotR6InChords() { return TurnedSlot(true); }

// A circle of radius 30 drawn as two half arcs.
Figures HalfArcCircle() { return {arc(50, 25, 30, 0, 180), arc(50, 25, 30, 180, 360)}; }

// A triangle on an upright base of 20 whose point, on the x axis, has the
// angle, from an eighth of the way along its lower side.
Figures Triangle(double degrees)
{
    const double h = 10.0 / std::tan(degrees * std::numbers::pi / 360.0);
    Figures f;
    polyline(f, {{h / 8, -8.75}, {h, 0}, {0, 10}, {0, -10}, {h / 8, -8.75}});
    return f;
}
Figures TriangleOf5Degrees() { return Triangle(5); }
Figures TriangleOf20Degrees() { return Triangle(20); }

// An ellipse 40 x 20 of 2,000 chords, from the end of its long axis.
Figures Ellipse()
{
    Figures f;
    constexpr int n = 2000;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * std::numbers::pi * k / n, b = 2.0 * std::numbers::pi * (k + 1) / n;
        f.push_back(line(20 * std::cos(a), 10 * std::sin(a), 20 * std::cos(b), 10 * std::sin(b)));
    }
    return f;
}

// A plate 100 x 50 whose top edge is a wave of amplitude 1 and wavelength 10
// drawn in 2,000 chords, its troughs of radius 2.53, from the middle of its
// bottom edge.
Figures WavePlate()
{
    Figures f;
    std::vector<std::array<double, 2>> p{{50, 0}, {100, 0}};
    constexpr int n = 2000;
    for (int k = 0; k <= n; ++k) {
        const double x = 100.0 - 100.0 * k / n;
        p.push_back({x, 50.0 + std::sin(2.0 * std::numbers::pi * x / 10.0)});
    }
    p.insert(p.end(), {{0, 0}, {50, 0}});
    polyline(f, p);
    return f;
}

// The wave plate turned by 17 degrees about the origin and moved, so that
// no end of its figures prints as it is.
Figures TurnedWavePlate()
{
    const double a = 17.0 * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    Figures f = WavePlate();
    for (ZUKEI& z : f)
        gs_SetDxfLine_line(&z, z.sx * c - z.sy * s + 3.21, z.sx * s + z.sy * c - 7.77, z.ex * c - z.ey * s + 3.21,
                           z.ex * s + z.ey * c - 7.77);
    return f;
}

// A rectangle 100 x 50 from the middle of its bottom edge.
Figures Rectangle()
{
    Figures f;
    polyline(f, {{50, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}, {50, 0}});
    return f;
}

// The same outline run the other way round, so that its inside lies on
// the right.
Figures reversed(Figures f)
{
    std::reverse(f.begin(), f.end());
    for (ZUKEI& z : f)
        if (z.type == FigureKind::Line)
            gs_SetDxfLine_line(&z, z.ex, z.ey, z.sx, z.sy);
    return f;
}

enum class Cut { Outline, Pocket };
// PerFigure: every figure compensated on its right (a pocket is drawn the
// other way round for it); Passes: two passes at a pitch of 3.
enum class Output { Plain, PerFigure, Passes };
enum class Leads { Lines, Arcs };

struct OneToOneCase {
    const char* name;
    Figures (*shape)();
    Cut cut = Cut::Outline;
    Output output = Output::Plain;
    const char* diameter = "10";
    Leads leads = Leads::Lines;
    double leadLength = 5.0;
    double allowance = 0.0;
    bool incremental = false;
    // The same outline written at the tool centre, beside the 1:1 program.
    bool toolCentre = false;
    // The message of a run that must be refused.
    const char* refusal = nullptr;
    // The contour as printed, the control's path with D = 0, also keeps
    // within the fit of the part and its tighter bound on the part's side.
    bool asPrinted = false;
};

class OneToOneContours : public ViewTest, public ::testing::WithParamInterface<OneToOneCase> {
protected:
    void TearDown() override
    {
        delete m_pNcConvmain;
        ViewTest::TearDown();
    }

    // Draws and selects the outline, opens the dialog, fills it in and
    // presses Go; true when the program was written.
    bool go(const OneToOneCase& c)
    {
        const bool perFigure = c.output == Output::PerFigure;
        const Figures shape = perFigure && c.cut == Cut::Pocket ? reversed(c.shape()) : c.shape();
        for (const ZUKEI& z : shape) {
            ZUKEI copy = z;
            doc->AddFigure(&copy, 0);
            doc->m_SelectFlags[doc->m_FigureCount] = 1;
            part.push_back(z);
        }
        SdNcSystemData& nc = settings().NcSystemData;
        nc.aCode9 = QDir::currentPath().toStdString() + "/";
        frame->SendCommand(cmd::ContourNcDialog);
        NcConvmain* d = m_pNcConvmain;
        const int item = perFigure ? 3 : c.cut == Cut::Pocket ? 0 : 1;
        d->m_Side->setCurrentIndex(item);
        d->OnSideChange(item);
        if (perFigure)
            for (int i = 1; i <= doc->m_FigureCount; ++i)
                if (doc->m_SelectFlags[i] == 1)
                    doc->m_Figures[i].flag1 |= 1 | 2;
        if (((nc.pickBits & 8) == 0) != c.toolCentre)
            frame->SendCommand(cmd::ToolCentreOutput);
        d->m_Diameter->setEditText(QString::fromUtf8(c.diameter));
        d->m_Allowance->setText(QString::number(c.allowance));
        d->m_Name->setText("onetoone");
        nc.bottomZ = -5.0;
        nc.aCode8 = c.incremental ? 1 : 0;
        const bool arcs = c.leads == Leads::Arcs;
        nc.approachInKind = nc.approachOutKind = arcs ? 2 : 1;
        nc.approachInLength = nc.approachOutLength = c.leadLength;
        nc.approachInAngle = nc.approachOutAngle = 90.0;
        if (c.output == Output::Passes) {
            nc.aroundCount = 2;
            nc.aroundPitch = 3.0;
        }
        file = nc.aCode9 + "Oonetoone.nc";
        std::remove(file.c_str());
        QTest::mouseClick(d->m_Go, Qt::LeftButton);
        return std::filesystem::exists(file);
    }

    bool shown(const char* text) const
    {
        const auto texts = boxes.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    Figures part;
    std::string file;
    platform::RecordingResponder boxes;
};

// The control's tool centre keeps the tool radius and the allowance from
// the part and passes every point it can reach; or the run is refused with
// its message and nothing is written.
TEST_P(OneToOneContours, AreCutOnTheControlAsDrawn)
{
    const OneToOneCase& c = GetParam();
    const bool written = go(c);
    const double radius = std::atof(c.diameter) / 2.0;
    nckeep::Check check{part, c.cut == Cut::Pocket ? nckeep::Material::Outside : nckeep::Material::Inside,
                        radius + c.allowance, c.toolCentre ? 0.0 : 2.0 * radius};
    check.reach = 0.0015;
    if (written)
        nckeep::keep(file, check);
    if (c.refusal != nullptr) {
        EXPECT_FALSE(written);
        EXPECT_TRUE(shown(c.refusal));
        return;
    }
    ASSERT_TRUE(written) << (boxes.texts().empty() ? "" : boxes.texts().back());
    EXPECT_TRUE(shown("Profile NC data Creation end."));
    nckeep::expectRunsOnControl(file, check);
    if (c.asPrinted) {
        nckeep::Check printed = check;
        printed.clearance = c.allowance;
        printed.compensationDiameter = 0.0;
        printed.inside = 0.0001;
        nckeep::expectRunsOnControl(file, printed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OneToOneContours,
    ::testing::Values(
        // The ordinary case beside them.
        OneToOneCase{.name = "Rectangle", .shape = Rectangle},
        OneToOneCase{.name = "RectanglePocket", .shape = Rectangle, .cut = Cut::Pocket},
        // A notch the tool does not enter.
        OneToOneCase{.name = "NotchPlate", .shape = NotchPlate},
        OneToOneCase{.name = "NotchPlatePerFigure", .shape = NotchPlate, .output = Output::PerFigure},
        OneToOneCase{.name = "NotchPlatePasses", .shape = NotchPlate, .output = Output::Passes},
        OneToOneCase{.name = "NotchPlateAtTheToolCentre", .shape = NotchPlate, .toolCentre = true},
        // Steps smaller than the tool, into and out of the part.
        OneToOneCase{.name = "StaircasePocket", .shape = Staircase, .cut = Cut::Pocket},
        OneToOneCase{.name = "StaircasePocketPerFigure", .shape = Staircase, .cut = Cut::Pocket,
                     .output = Output::PerFigure},
        OneToOneCase{.name = "StaircasePocketPasses", .shape = Staircase, .cut = Cut::Pocket,
                     .output = Output::Passes},
        OneToOneCase{.name = "StaircaseOutline", .shape = Staircase},
        OneToOneCase{.name = "StaircaseOutlinePerFigure", .shape = Staircase, .output = Output::PerFigure},
        OneToOneCase{.name = "StaircaseOutlinePasses", .shape = Staircase, .output = Output::Passes},
        // Starts on an arc.
        OneToOneCase{.name = "RoundedRectangleFromItsArc", .shape = RoundedRectangleFromItsArc},
        OneToOneCase{.name = "RoundedRectangleFromItsArcPerFigure", .shape = RoundedRectangleFromItsArc,
                     .output = Output::PerFigure},
        OneToOneCase{.name = "RoundedRectangleFromItsArcPasses", .shape = RoundedRectangleFromItsArc,
                     .output = Output::Passes},
        OneToOneCase{.name = "RoundedRectangleFromItsArcIncremental", .shape = RoundedRectangleFromItsArc,
                     .incremental = true},
        OneToOneCase{.name = "RoundedRectangleFromTheMiddleOfItsArc", .shape = RoundedRectangleFromTheMiddleOfItsArc},
        // A pocket started on its corner arc: entering along the line lead
        // onto the arc, the control would meet the lead's offset with the
        // arc's nowhere.
        OneToOneCase{.name = "RoundedPocketFromItsArc", .shape = RoundedRectangleFromItsArc, .cut = Cut::Pocket},
        OneToOneCase{.name = "RoundedPocketFromItsArcPerFigure", .shape = RoundedRectangleFromItsArc,
                     .cut = Cut::Pocket, .output = Output::PerFigure},
        OneToOneCase{.name = "RoundedPocketFromTheMiddleOfItsArc", .shape = RoundedRectangleFromTheMiddleOfItsArc,
                     .cut = Cut::Pocket},
        OneToOneCase{.name = "SlotR10FromItsEnd", .shape = SlotR10},
        OneToOneCase{.name = "SlotR6FromItsEnd", .shape = SlotR6},
        OneToOneCase{.name = "SlotR10PocketFromItsEnd", .shape = SlotR10, .cut = Cut::Pocket},
        OneToOneCase{.name = "SlotR6PocketFromItsEnd", .shape = SlotR6, .cut = Cut::Pocket, .diameter = "6"},
        // A slot turned off the axes, so that no end or centre of it lies
        // on the last digit: the contour as printed (run with D = 0) keeps
        // off the part as well as the tool's path does.
        OneToOneCase{.name = "TurnedSlotR6", .shape = TurnedSlotR6, .asPrinted = true},
        OneToOneCase{.name = "TurnedSlotR6InChords", .shape = TurnedSlotR6InChords, .asPrinted = true},
        OneToOneCase{.name = "TurnedSlotR6Pocket", .shape = TurnedSlotR6, .cut = Cut::Pocket, .diameter = "6",
                     .asPrinted = true},
        OneToOneCase{.name = "TurnedSlotR6PocketInChords", .shape = TurnedSlotR6InChords, .cut = Cut::Pocket,
                     .diameter = "6", .asPrinted = true},
        OneToOneCase{.name = "TurnedSlotR6PocketPerFigure", .shape = TurnedSlotR6, .cut = Cut::Pocket,
                     .output = Output::PerFigure, .diameter = "6", .asPrinted = true},
        OneToOneCase{.name = "HalfArcCircle", .shape = HalfArcCircle},
        OneToOneCase{.name = "HalfArcCircleIncremental", .shape = HalfArcCircle, .incremental = true},
        OneToOneCase{.name = "HalfArcCirclePocket", .shape = HalfArcCircle, .cut = Cut::Pocket},
        // Arc leads: one of the tool radius cannot be offset by the control;
        // one a little longer can.
        OneToOneCase{.name = "ArcLeadsOfTheRadius", .shape = Rectangle, .leads = Leads::Arcs, .refusal = LeadRefusal},
        OneToOneCase{.name = "ArcLeadsOfTheRadiusPasses", .shape = Rectangle, .output = Output::Passes,
                     .leads = Leads::Arcs, .refusal = LeadRefusal},
        OneToOneCase{.name = "ArcLeadsLongerThanTheRadius", .shape = Rectangle, .leads = Leads::Arcs,
                     .leadLength = 5.2},
        // An acute point of a pocket, beside a wider one.
        OneToOneCase{.name = "TrianglePocketOf5Degrees", .shape = TriangleOf5Degrees, .cut = Cut::Pocket},
        OneToOneCase{.name = "TrianglePocketOf5DegreesPerFigure", .shape = TriangleOf5Degrees, .cut = Cut::Pocket,
                     .output = Output::PerFigure},
        OneToOneCase{.name = "TrianglePocketOf20Degrees", .shape = TriangleOf20Degrees, .cut = Cut::Pocket},
        // Fine chords: an ellipse, as a pocket and as an outline. Its chords
        // are written as the arcs they keep to, which the control offsets
        // without the strays of printed chord directions; no figure takes
        // the corner of the line lead at the start, so the pocket is entered
        // onto a later arc and runs on over the start.
        OneToOneCase{.name = "EllipsePocket", .shape = Ellipse, .cut = Cut::Pocket, .diameter = "6"},
        // Per figure the lead is made where the chords' offsets part, off
        // the corner they meet at, and judged there; one that reaches the
        // far wall is refused.
        OneToOneCase{.name = "EllipsePocketPerFigure", .shape = Ellipse, .cut = Cut::Pocket,
                     .output = Output::PerFigure, .diameter = "6"},
        OneToOneCase{.name = "EllipsePocketPerFigureLeadToTheFarWall", .shape = Ellipse, .cut = Cut::Pocket,
                     .output = Output::PerFigure, .diameter = "6", .leadLength = 36.0, .refusal = LeadRefusal},
        OneToOneCase{.name = "EllipsePocketPasses", .shape = Ellipse, .cut = Cut::Pocket, .output = Output::Passes,
                     .diameter = "6"},
        OneToOneCase{.name = "EllipsePocketWithLeadsOf4", .shape = Ellipse, .cut = Cut::Pocket, .diameter = "6",
                     .leadLength = 4.0},
        OneToOneCase{.name = "EllipseOutline", .shape = Ellipse, .diameter = "6"},
        // A wave of fine chords, the tool fitting its troughs: the chords
        // at the troughs are written as arcs drawn in onto them, not as
        // chords whose printed directions the control offsets astray.
        OneToOneCase{.name = "WavePlateOf4", .shape = WavePlate, .diameter = "4"},
        OneToOneCase{.name = "WavePocketOf4", .shape = WavePlate, .cut = Cut::Pocket, .diameter = "4"},
        // Troughs narrower than the tool: the contour bends across them so
        // that the control meets the offsets at the tool centre's turn, by
        // the plate's corner too, in every kind of output.
        OneToOneCase{.name = "WavePlateOf10", .shape = WavePlate},
        OneToOneCase{.name = "WavePlateOf10PerFigure", .shape = WavePlate, .output = Output::PerFigure},
        OneToOneCase{.name = "WavePlateOf10Passes", .shape = WavePlate, .output = Output::Passes},
        OneToOneCase{.name = "WavePocketOf10", .shape = WavePlate, .cut = Cut::Pocket},
        OneToOneCase{.name = "WavePocketOf10Passes", .shape = WavePlate, .cut = Cut::Pocket, .output = Output::Passes},
        OneToOneCase{.name = "WavePocketOf9", .shape = WavePlate, .cut = Cut::Pocket, .diameter = "9"},
        OneToOneCase{.name = "TurnedWavePlateOf10", .shape = TurnedWavePlate},
        OneToOneCase{.name = "TurnedWavePlateOf10Incremental", .shape = TurnedWavePlate, .incremental = true},
        OneToOneCase{.name = "TurnedWavePocketOf8", .shape = TurnedWavePlate, .cut = Cut::Pocket, .diameter = "8"},
        OneToOneCase{.name = "TurnedWavePocketOf8Passes", .shape = TurnedWavePlate, .cut = Cut::Pocket,
                     .output = Output::Passes, .diameter = "8"},
        OneToOneCase{.name = "TurnedWavePlateOf10Passes", .shape = TurnedWavePlate, .output = Output::Passes},
        OneToOneCase{.name = "TurnedWavePlateOf10PerFigure", .shape = TurnedWavePlate, .output = Output::PerFigure},
        // A finishing allowance stays in the written contour.
        OneToOneCase{.name = "RectangleWithAllowance", .shape = Rectangle, .allowance = 0.3},
        OneToOneCase{.name = "RectanglePocketWithAllowance", .shape = Rectangle, .cut = Cut::Pocket,
                     .allowance = 0.3},
        OneToOneCase{.name = "RectangleWithAllowancePerFigure", .shape = Rectangle, .output = Output::PerFigure,
                     .allowance = 0.3},
        OneToOneCase{.name = "RectangleWithAllowancePasses", .shape = Rectangle, .output = Output::Passes,
                     .allowance = 0.3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The stage itself, values in and out: the tool-centre chain of a notch
// narrower than the tool gives the drawn edges and two bends whose offsets
// the control meets in a corner at the tool centre's turn; a chain the
// offset of no contour gives is refused.
namespace {

struct Circle {
    double x, y, r;
};

// The start and end of an arc figure.
std::array<double, 2> arcPoint(const ZUKEI& a, double degrees)
{
    const double t = degrees * std::numbers::pi / 180.0;
    return {a.sx + std::fabs(a.r) * std::cos(t), a.sy + std::fabs(a.r) * std::sin(t)};
}

TEST(OneToOneContour, BendsAcrossANotchSoThatTheControlMeetsTheirOffsetsAtTheTurn)
{
    // The tool centre along the top edge of a plate, cut on the right with
    // a radius of 5, over a notch of radius 3 centred at (50, 60): it
    // rounds both edges of the notch and meets itself at (50, 64).
    one_to_one::ToolPathChain chain;
    chain.radius = 5.0;
    chain.side = 1.0;
    chain.figures = {line(100, 65, 53, 65), arc(53, 60, 5, 90, 126.869897645844),
                     arc(47, 60, 5, 53.130102354156, 90), line(47, 65, 0, 65)};
    const auto contour = one_to_one::ContourOfToolPath(chain);
    ASSERT_TRUE(contour.has_value());
    ASSERT_EQ(contour->size(), 4u);
    const ZUKEI& a = (*contour)[0];
    const ZUKEI& bendA = (*contour)[1];
    const ZUKEI& bendB = (*contour)[2];
    const ZUKEI& b = (*contour)[3];
    EXPECT_EQ(a.type, FigureKind::Line);
    EXPECT_NEAR(a.sx, 100.0, 1e-9);
    EXPECT_NEAR(a.sy, 60.0, 1e-9);
    EXPECT_NEAR(a.ex, 53.0, 1e-9);
    EXPECT_NEAR(a.ey, 60.0, 1e-9);
    EXPECT_EQ(b.type, FigureKind::Line);
    EXPECT_NEAR(b.sx, 47.0, 1e-9);
    EXPECT_NEAR(b.sy, 60.0, 1e-9);
    EXPECT_NEAR(b.ex, 0.0, 1e-9);
    EXPECT_NEAR(b.ey, 60.0, 1e-9);
    ASSERT_EQ(bendA.type, FigureKind::Arc);
    ASSERT_EQ(bendB.type, FigureKind::Arc);
    // The bends go off the notch's corners, meet below the turn, and bend
    // away from the tool (anticlockwise, the tool on their right).
    const auto startA = arcPoint(bendA, bendA.sa), meetA = arcPoint(bendA, bendA.ea);
    const auto meetB = arcPoint(bendB, bendB.sa), endB = arcPoint(bendB, bendB.ea);
    EXPECT_NEAR(startA[0], 53.0, 1e-9);
    EXPECT_NEAR(startA[1], 60.0, 1e-9);
    EXPECT_NEAR(endB[0], 47.0, 1e-9);
    EXPECT_NEAR(endB[1], 60.0, 1e-9);
    EXPECT_NEAR(meetA[0], meetB[0], 1e-9);
    EXPECT_NEAR(meetA[1], meetB[1], 1e-9);
    EXPECT_NEAR(meetA[0], 50.0, 1e-9);
    EXPECT_LT(meetA[1], 60.0);
    EXPECT_GT(bendA.r, 0.0);
    EXPECT_GT(bendB.r, 0.0);
    // Offset by the radius, they meet within a micron of the turn, at an
    // angle the last printed digit cannot move far.
    const Circle ca{bendA.sx, bendA.sy, bendA.r + 5.0}, cb{bendB.sx, bendB.sy, bendB.r + 5.0};
    const double d = std::hypot(cb.x - ca.x, cb.y - ca.y);
    const double along = (d * d + ca.r * ca.r - cb.r * cb.r) / (2.0 * d);
    const double h = std::sqrt(ca.r * ca.r - along * along);
    const double ux = (cb.x - ca.x) / d, uy = (cb.y - ca.y) / d;
    const std::array<double, 2> up{ca.x + ux * along - uy * h, ca.y + uy * along + ux * h},
        down{ca.x + ux * along + uy * h, ca.y + uy * along - ux * h};
    const auto& met = up[1] > down[1] ? up : down;
    EXPECT_LT(std::hypot(met[0] - 50.0, met[1] - 64.0), 0.001);
    const double sine = std::fabs(((met[0] - ca.x) * (met[1] - cb.y) - (met[1] - ca.y) * (met[0] - cb.x)) /
                                  (ca.r * cb.r));
    EXPECT_GT(sine, 0.5);
}

TEST(OneToOneContour, RefusesAToolCentreArcTighterThanTheRadius)
{
    // A corner of the radius moves back onto the drawn corner; one of 4
    // would have to come from a contour turned inside out.
    for (const double r : {5.0, 4.0}) {
        one_to_one::ToolPathChain chain;
        chain.radius = 5.0;
        chain.side = 1.0;
        chain.figures = {line(0, -5, 100, -5), arc(100, r - 5.0, r, 270, 360), line(100 + r, r - 5.0, 100 + r, 50)};
        const auto contour = one_to_one::ContourOfToolPath(chain);
        EXPECT_EQ(contour.has_value(), r == 5.0) << r;
        if (contour) {
            ASSERT_EQ(contour->size(), 2u);
            EXPECT_NEAR((*contour)[0].ex, 100.0, 1e-9);
            EXPECT_NEAR((*contour)[0].ey, 0.0, 1e-9);
            EXPECT_NEAR((*contour)[1].sx, 100.0, 1e-9);
            EXPECT_NEAR((*contour)[1].sy, 0.0, 1e-9);
        }
    }
}

// Runs of short chords become the arcs they keep to, where the arc stays
// within the fit of them and, on the part's side, within its tighter bound,
// and where the control can offset it; other runs stay lines.
TEST(OneToOneArcs, JoinChordsIntoTheArcsTheyKeepTo)
{
    struct Case {
        const char* name;
        double radius;     // of the circle the chords lie on
        double chord;      // length of each chord
        double side;       // the tool's side: 1 right (outside), -1 left (inside)
        double toolRadius;
        bool joined;
    };
    const Case cases[] = {
        {.name = "fine chords, tool inside", .radius = 10, .chord = 0.05, .side = -1, .toolRadius = 5, .joined = true},
        // The circle through their ends would bulge into the part by more
        // than its bound: the arc is drawn in onto the chords.
        {.name = "chords bulging on the part", .radius = 10, .chord = 0.1, .side = -1, .toolRadius = 5, .joined = true},
        {.name = "the same, tool outside", .radius = 10, .chord = 0.1, .side = 1, .toolRadius = 5, .joined = true},
        {.name = "chords too coarse for the fit", .radius = 10, .chord = 0.3, .side = -1, .toolRadius = 5,
         .joined = false},
        {.name = "tighter than the tool inside", .radius = 3, .chord = 0.02, .side = -1, .toolRadius = 5, .joined = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Anticlockwise over 120 degrees from (r, 0).
        const double step = 2.0 * std::asin(c.chord / (2.0 * c.radius));
        const int n = static_cast<int>(120.0 * std::numbers::pi / 180.0 / step);
        Figures f;
        for (int k = 0; k < n; ++k)
            f.push_back(line(c.radius * std::cos(k * step), c.radius * std::sin(k * step),
                             c.radius * std::cos((k + 1) * step), c.radius * std::sin((k + 1) * step)));
        const Figures out = one_to_one::ArcsOfChords(f, c.side, c.toolRadius);
        if (!c.joined) {
            EXPECT_EQ(out.size(), f.size());
            continue;
        }
        ASSERT_LT(out.size(), 4u);
        // With the tool inside, the arc keeps off the part: it touches the
        // middles of the chords and passes inside their ends.
        const double sagitta = c.radius - std::sqrt(c.radius * c.radius - c.chord * c.chord / 4.0);
        const double expected = c.side < 0.0 ? c.radius - sagitta : c.radius;
        double along = 0.0;
        for (const ZUKEI& a : out) {
            ASSERT_EQ(a.type, FigureKind::Arc);
            EXPECT_NEAR(a.r, expected, 1e-9);
            EXPECT_NEAR(a.sx, 0.0, 1e-6);
            EXPECT_NEAR(a.sy, 0.0, 1e-6);
            EXPECT_NEAR(std::remainder(a.sa - along, 360.0), 0.0, 1e-6);
            along = a.ea;
        }
        EXPECT_NEAR(std::remainder(along - n * step * 180.0 / std::numbers::pi, 360.0), 0.0, 1e-6);
    }
    // A staircase of steps smaller than a tool keeps its steps.
    const Figures stairs = Staircase();
    EXPECT_EQ(one_to_one::ArcsOfChords(stairs, -1.0, 5.0).size(), stairs.size());
}

} // namespace
