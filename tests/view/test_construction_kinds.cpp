// Every construction from picked figures, driven through the real view:
// a drag from the first pick to the second, a move to choose a candidate
// and the right button to commit it.
#include <cmath>
#include <functional>
#include <string>

#include "platform/messagebox.h"
#include "view_fixture.h"
#include "core/CommandModes.h"

namespace {

struct Pt {
    double x, y;
};

double dist(Pt a, Pt b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance of p from the infinite line through a and b.
double lineDistance(Pt p, Pt a, Pt b)
{
    // The cross product is the area of the parallelogram on a-b and a-p, and dividing by the base
    // length leaves its height. For p (160,150) and a line from (160,170) to (260,170) that is
    // 2000 / 100 = 20. The points a and b must differ, or the divisor is zero.
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

// The rows of Cases fill these fields by position, so a field added or moved here has to be
// matched in each row.
struct ConstructionCase {
    const char* name;
    int code;           // mode::Line or mode::Circle (circles and arcs)
    const char* text;   // the input bar's first field (angle or radius)
    double length;      // the second field
    std::function<void(class ConstructionKinds&)> figures;
    Pt press, release;  // the drag
    Pt choose;          // the pointer that chooses the candidate
    // Checks the committed figure; press and release are the world points
    // of the drag's pixels.
    std::function<void(const ZUKEI&, Pt press, Pt release)> check;
};

// GoogleTest finds this overload by argument lookup and prints the case's name on a failure
// instead of the bytes of the struct.
void PrintTo(const ConstructionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The using declarations make the two helpers public here, because the lambdas in Cases are not
// members and could not call them otherwise.
class ConstructionKinds : public ViewTest, public ::testing::WithParamInterface<ConstructionCase> {
public:
    using ViewTest::addCircle;
    using ViewTest::addLine;
};

TEST_P(ConstructionKinds, CommitsTheChosenCandidate)
{
    const ConstructionCase& c = GetParam();
    c.figures(*this);
    view->Redraw();
    qelCADCommandFlg = c.code;
    settings().CommandInputs.inputText = c.text;
    settings().CommandInputs.inputValue = c.length;
    // Read after the case has added its own figures, so that the difference below counts only what
    // the drag and the right button store.
    const int before = doc->m_FigureCount;
    // A QPoint holds whole pixels, so the world point under a can differ slightly from c.press.
    // The check therefore gets the pixels converted back to world coordinates, which lets it
    // compare to 1e-6.
    const QPoint a = at(c.press.x, c.press.y);
    const QPoint b = at(c.release.x, c.release.y);
    leftDrag(a, b);
    // The drag alone must store nothing: it only leaves candidates to choose from, and the figure
    // count stays as it was until the right click.
    ASSERT_EQ(fx_mSelect, 1) << status();
    EXPECT_EQ(doc->m_FigureCount, before);

    QTest::mouseMove(view, at(c.choose.x, c.choose.y));
    ASSERT_NE(view->m_nCandidate, 0);
    rightClick(at(c.choose.x, c.choose.y));
    // This has to stop the test on failure, as last() would otherwise hand the check a figure that
    // was there before.
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    c.check(last(), Pt{worldX(a), worldY(a)}, Pt{worldX(b), worldY(b)});
}

// The order of the ends matters: a line with the right position but swapped start and end fails.
void expectLine(const ZUKEI& z, Pt s, Pt e, double tol = 1e-6)
{
    ASSERT_EQ(z.type, FigureKind::Line);
    EXPECT_NEAR(z.sx, s.x, tol);
    EXPECT_NEAR(z.sy, s.y, tol);
    EXPECT_NEAR(z.ex, e.x, tol);
    EXPECT_NEAR(z.ey, e.y, tol);
}

// An arc of radius r whose centre lies at the distances from the points.
void expectArc(const ZUKEI& z, double r)
{
    ASSERT_EQ(z.type, FigureKind::Arc);
    // The sign of the stored radius is ignored. The centre is in sx and sy, and each case checks
    // it for itself.
    EXPECT_NEAR(std::fabs(z.r), r, 1e-6);
}

// Used for the distance between the centres of two touching circles, which is the sum of the radii
// when they touch from outside and the difference when one lies within the other. Radii 30 and 20
// give 50 or 10.
bool either(double v, double a, double b)
{
    return std::fabs(v - a) < 1e-6 || std::fabs(v - b) < 1e-6;
}

const ConstructionCase Cases[] = {
    {"PerpendicularToALine", mode::Line, "", 0.0,
     [](ConstructionKinds& t) { t.addLine(150, 120, 300, 120); },
     {200, 180}, {240, 120}, {200, 150},
     [](const ZUKEI& z, Pt p, Pt) { expectLine(z, p, {p.x, 120.0}); }},
    {"TangentToTwoCircles", mode::Line, "", 0.0,
     [](ConstructionKinds& t) {
         t.addCircle(160, 150, 20);
         t.addCircle(260, 150, 20);
     },
     {160, 170}, {260, 170}, {210, 171},
     [](const ZUKEI& z, Pt, Pt) {
         ASSERT_EQ(z.type, FigureKind::Line);
         const Pt s{z.sx, z.sy}, e{z.ex, z.ey};
         EXPECT_NEAR(lineDistance({160, 150}, s, e), 20.0, 1e-6);
         EXPECT_NEAR(lineDistance({260, 150}, s, e), 20.0, 1e-6);
         // The distances above hold for the lower outer tangent at y = 130 and for the two crossed
         // tangents as well; only the height of both ends singles out this one.
         EXPECT_NEAR(z.sy, 170.0, 1e-6);  // the upper outer tangent
         EXPECT_NEAR(z.ey, 170.0, 1e-6);
     }},
    {"AtAnAngleToALine", mode::Line, "45", 0.0,
     [](ConstructionKinds& t) { t.addLine(260, 100, 260, 230); },
     {180, 130}, {260, 170}, {220, 170},
     [](const ZUKEI& z, Pt p, Pt) { expectLine(z, p, {260.0, p.y + (260.0 - p.x)}); }},
    {"AtAnAngleToACircle", mode::Line, "0", 0.0,
     [](ConstructionKinds& t) { t.addCircle(260, 150, 30); },
     {150, 150}, {240, 150 + std::sqrt(500.0)}, {200, 150},
     [](const ZUKEI& z, Pt p, Pt) {
         // Of the two crossings, the one nearer the release.
         const double dy = p.y - 150.0;
         // With the press at y = 150 dy is 0 and the end is at x = 230; the other crossing would
         // be at 290. The root allows for a press that the pixel grid moved slightly off that
         // height.
         expectLine(z, p, {260.0 - std::sqrt(900.0 - dy * dy), p.y});
     }},
    {"AtAnAngleWithALength", mode::Line, "30", 50.0, [](ConstructionKinds&) {},
     {150, 120}, {200, 200}, {170, 130},
     [](const ZUKEI& z, Pt p, Pt) {
         // The end follows from the angle and the length alone, about 43.3 across and 25 up from
         // the press; the release at (200,200) has no part in it.
         expectLine(z, p, {p.x + 50.0 * std::cos(M_PI / 6), p.y + 50.0 * std::sin(M_PI / 6)});
     }},
    {"AtAnAngleTangentToACircle", mode::Line, "0", 60.0,
     [](ConstructionKinds& t) { t.addCircle(180, 150, 20); },
     {180, 170}, {250, 200}, {210, 171},
     [](const ZUKEI& z, Pt, Pt) { expectLine(z, {180, 170}, {240, 170}); }},
    {"BisectorOfTwoLines", mode::Line, "", 0.0,
     [](ConstructionKinds& t) {
         t.addLine(150, 100, 250, 100);
         t.addLine(150, 100, 150, 200);
     },
     {200, 100}, {150, 160}, {200, 150},
     [](const ZUKEI& z, Pt, Pt) {
         // The two lines meet at a right angle in (150,100), so the bisector rises at 45 degrees.
         // It is expected to be 100 long, like both lines, and ends near (220.7,170.7).
         const double k = 100.0 / std::sqrt(2.0);
         expectLine(z, {150, 100}, {150 + k, 100 + k});
     }},
    {"FilletOfTwoLines", mode::Circle, "20", 0.0,
     [](ConstructionKinds& t) {
         // The lines stop short of each other and would only meet at (300,100) when extended, so
         // the fillet has to work from the extended lines.
         t.addLine(150, 100, 280, 100);
         t.addLine(300, 120, 300, 230);
     },
     {200, 100}, {300, 180}, {281, 119},
     [](const ZUKEI& z, Pt, Pt) {
         expectArc(z, 20.0);
         // Touching a line means that the centre is one radius away from it. These two checks
         // accept any of the four corners' centres, with x at 280 or 320 and y at 80 or 120.
         EXPECT_NEAR(std::fabs(z.sy - 100.0), 20.0, 1e-6);
         EXPECT_NEAR(std::fabs(z.sx - 300.0), 20.0, 1e-6);
     }},
    {"FilletOfALineAndACircle", mode::Circle, "20", 0.0,
     [](ConstructionKinds& t) {
         t.addLine(150, 100, 300, 100);
         t.addCircle(230, 160, 30);
     },
     {180, 100}, {230, 190}, {201, 119},
     [](const ZUKEI& z, Pt, Pt) {
         expectArc(z, 20.0);
         EXPECT_NEAR(std::fabs(z.sy - 100.0), 20.0, 1e-6);
         // The centre near the chosen point is (200,120), which is 30 across and 40 down from the
         // circle's centre and so 50 away, the sum of the radii 30 and 20.
         EXPECT_TRUE(either(dist({z.sx, z.sy}, {230, 160}), 50.0, 10.0));
     }},
    {"FilletOfTwoCircles", mode::Circle, "30", 0.0,
     [](ConstructionKinds& t) {
         t.addCircle(170, 150, 20);
         t.addCircle(260, 150, 20);
     },
     {170, 170}, {260, 170}, {215, 185},
     [](const ZUKEI& z, Pt, Pt) {
         expectArc(z, 30.0);
         EXPECT_TRUE(either(dist({z.sx, z.sy}, {170, 150}), 50.0, 10.0));
         EXPECT_TRUE(either(dist({z.sx, z.sy}, {260, 150}), 50.0, 10.0));
     }},
    {"ThroughAPointTangentToACircle", mode::Circle, "20", 0.0,
     [](ConstructionKinds& t) { t.addCircle(240, 150, 30); },
     {180, 120}, {240, 180}, {195, 135},
     [](const ZUKEI& z, Pt p, Pt) {
         expectArc(z, 20.0);
         // Measured from the converted press and not from (180,120), since the arc passes through
         // the point that was really clicked.
         EXPECT_NEAR(dist({z.sx, z.sy}, p), 20.0, 1e-6);
         EXPECT_TRUE(either(dist({z.sx, z.sy}, {240, 150}), 50.0, 10.0));
     }},
    {"ThroughAPointTangentToALine", mode::Circle, "20", 0.0,
     [](ConstructionKinds& t) { t.addLine(150, 100, 300, 100); },
     {200, 130}, {240, 100}, {200, 118},
     [](const ZUKEI& z, Pt p, Pt) {
         expectArc(z, 20.0);
         EXPECT_NEAR(dist({z.sx, z.sy}, p), 20.0, 1e-6);
         EXPECT_NEAR(std::fabs(z.sy - 100.0), 20.0, 1e-6);
     }},
};

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ConstructionKinds, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

class ThreePointCircle : public ViewTest {};

TEST_F(ThreePointCircle, SecondDragGivesTheArcThroughAllThreePoints)
{
    qelCADCommandFlg = mode::Circle;
    // No radius is given here, so the circle has to come from the points alone. The first drag
    // supplies two of them and leaves pflg at 1, and the release of the second drag supplies the
    // third.
    settings().CommandInputs.inputText.clear();
    const int before = doc->m_FigureCount;
    const QPoint a = at(150, 150), b = at(210, 150), c = at(180, 190);
    leftDrag(a, b);
    EXPECT_EQ(pflg, 1);
    leftDrag(at(200, 120), c);
    ASSERT_EQ(fx_mSelect, 1);
    QTest::mouseMove(view, at(180, 160));
    rightClick(at(180, 160));
    ASSERT_EQ(doc->m_FigureCount, before + 1);
    const ZUKEI& z = last();
    ASSERT_EQ(z.type, FigureKind::Arc);
    // Equal distances from the centre prove that the arc's circle holds all three points. For the
    // nominal points the centre is (180,158.75) and the radius 31.25; the start of the second drag
    // is not among them.
    for (QPoint p : {a, b, c})
        EXPECT_NEAR(std::hypot(worldX(p) - z.sx, worldY(p) - z.sy), std::fabs(z.r), 1e-6);
}

} // namespace
