#include "classnc/ClassPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <initializer_list>
#include <utility>

namespace {
namespace pictures {

const QColor Paper(255, 255, 255);
const QColor Plate(200, 200, 200);
const QColor Hatch(120, 120, 120);
const QColor Outline(0, 0, 0);
const QColor Tool(48, 96, 192);
const QColor Centre(200, 0, 0);
const QColor Path(0, 128, 0);

QPolygon poly(std::initializer_list<QPoint> points)
{
    return QPolygon(QList<QPoint>(points));
}

// A section of material: grey, hatched at 45 degrees, outlined.
void material(QPainter& p, const QRect& r)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Plate);
    p.drawRect(r);
    p.setClipRect(r);
    p.setPen(QPen(Hatch, 1));
    for (int x = r.left() - r.height(); x < r.right(); x += 6)
        p.drawLine(x, r.bottom(), x + r.height(), r.top());
    p.restore();
    p.setPen(QPen(Outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// Where the material is cut away: paper, outlined.
void cut(QPainter& p, const QPolygon& shape)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(Paper);
    p.drawPolygon(shape);
}

void cut(QPainter& p, const QRect& r)
{
    cut(p, QPolygon(r));
}

void cutPath(QPainter& p, const QPainterPath& path)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(Paper);
    p.drawPath(path);
}

void centreLine(QPainter& p, int x, int y1, int y2)
{
    p.setPen(QPen(Centre, 1, Qt::DashDotLine));
    p.drawLine(x, y1, x, y2);
}

// ------------------------------------------------------- class pictures

// Plan view above, section below.
const QRect PlanPlate(8, 6, 88, 48);
constexpr int CX = 52;       // centre of the feature
constexpr int PlanCY = 30;
constexpr int Top = 80;      // plate top in the section
constexpr int Bottom = 120;  // plate underside in the section
const QRect SectionPlate(4, Top, 96, Bottom - Top);

void planPlate(QPainter& p)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(Plate);
    p.drawRect(PlanPlate);
}

void planCircles(QPainter& p, std::initializer_list<int> radii)
{
    for (const int r : radii)
        cutPath(p, [r] {
            QPainterPath path;
            path.addEllipse(QPoint(CX, PlanCY), r, r);
            return path;
        }());
}

void planRounded(QPainter& p, const QRect& r)
{
    QPainterPath path;
    const qreal radius = r.height() / 2.0;
    path.addRoundedRect(r, radius, radius);
    cutPath(p, path);
}

// A hole profile in the section, symmetric about CX: pairs of (half
// width, depth below the top) from the top down.
QPolygon holeProfile(std::initializer_list<std::pair<int, int>> steps)
{
    QPolygon right;
    QPolygon left;
    for (const auto& [half, depth] : steps) {
        right << QPoint(CX + half, Top + depth);
        left.prepend(QPoint(CX - half, Top + depth));
    }
    return left + right;
}

void drawTool(QPainter& p, const QRect& body)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(Tool);
    p.drawRect(body);
}

void drawHoleClass(QPainter& p, int pictureX)
{
    switch (pictureX) {
    case 0:  // bolt: head seat and through hole
        planCircles(p, {14, 7});
        cut(p, holeProfile({{14, 0}, {14, 14}, {7, 14}, {7, 40}}));
        drawTool(p, QRect(CX - 11, Top - 2, 22, 10));
        drawTool(p, QRect(CX - 5, Top + 8, 10, 30));
        break;
    case 105:  // drill: blind hole with its point
        planCircles(p, {8});
        cut(p, holeProfile({{8, 0}, {8, 26}, {0, 32}}));
        break;
    case 210:  // reamer: through hole with a lead chamfer
        planCircles(p, {9, 7});
        cut(p, holeProfile({{9, 0}, {7, 2}, {7, 40}}));
        p.setPen(QPen(Hatch, 1, Qt::DotLine));
        p.drawLine(CX - 5, Top + 4, CX - 5, Bottom - 2);
        p.drawLine(CX + 5, Top + 4, CX + 5, Bottom - 2);
        break;
    case 315: {  // tap: threaded blind hole
        planCircles(p, {8, 6});
        QPolygon right;
        for (int d = 0; d <= 28; d += 4)
            right << QPoint(CX + (d % 8 == 0 ? 8 : 6), Top + d);
        right << QPoint(CX, Top + 33);
        QPolygon shape;
        for (const QPoint& q : right)
            shape.prepend(QPoint(2 * CX - q.x(), q.y()));
        cut(p, shape + right);
        break;
    }
    case 420:  // guide post: stepped bore
        planCircles(p, {17, 11});
        cut(p, holeProfile({{17, 0}, {17, 10}, {11, 10}, {11, 40}}));
        drawTool(p, QRect(CX - 10, Top - 14, 20, 50));
        break;
    case 525:  // retainer: bore and two tapped holes beside it
        planCircles(p, {10});
        for (const int x : {22, 82}) {
            QPainterPath path;
            path.addEllipse(QPoint(x, PlanCY), 4, 4);
            cutPath(p, path);
            cut(p, QRect(x - 4, Top, 8, 16));
        }
        cut(p, holeProfile({{10, 0}, {10, 40}}));
        break;
    case 630:  // punch stopper: through hole and its relief
        planCircles(p, {8});
        cut(p, poly({{CX, PlanCY - 3}, {CX + 20, PlanCY - 3}, {CX + 20, PlanCY + 3}, {CX, PlanCY + 3}}));
        cut(p, poly({{CX - 8, Top}, {CX + 20, Top}, {CX + 20, Top + 8}, {CX + 8, Top + 8},
                     {CX + 8, Bottom}, {CX - 8, Bottom}}));
        break;
    case 1580:  // centre drill: short point
        planCircles(p, {6, 2});
        cut(p, holeProfile({{6, 0}, {2, 4}, {2, 8}, {0, 10}}));
        drawTool(p, QRect(CX - 2, Top - 26, 4, 16));
        p.setBrush(Tool);
        p.drawPolygon(poly({{CX - 6, Top - 10}, {CX + 6, Top - 10}, {CX, Top - 2}}));
        break;
    default:  // any other hole: drilled through
        planCircles(p, {8});
        cut(p, holeProfile({{8, 0}, {8, 40}}));
        break;
    }
}

// Milling classes: the shape in the plan view, its pocket in the section.
void drawMillClass(QPainter& p, int pictureX)
{
    const int right = PlanPlate.right() + 4;  // past the plate edge: open shapes
    int left = 0;
    int width = 0;
    switch (pictureX) {
    case 735:  // key slot: obround with its shift
        planRounded(p, QRect(24, 20, 56, 20));
        p.setPen(QPen(Centre, 1, Qt::DashLine));
        p.drawLine(24, PlanCY, 80, PlanCY);
        left = 24, width = 56;
        break;
    case 840:  // V locate: notch from the edge
        cut(p, poly({{right, 12}, {60, PlanCY}, {right, 48}}));
        left = 60, width = right - 60;
        break;
    case 945: {  // U locate: half circle from the edge
        QPainterPath path;
        path.moveTo(right, 20);
        path.lineTo(60, 20);
        path.arcTo(QRectF(50, 20, 20, 20), 90, 180);
        path.lineTo(right, 40);
        path.closeSubpath();
        cutPath(p, path);
        left = 50, width = right - 50;
        break;
    }
    case 1050:  // heel guide: three sides from the edge
        cut(p, poly({{right, 14}, {56, 14}, {56, 46}, {right, 46}}));
        left = 56, width = right - 56;
        break;
    case 1155:  // circle inside
        planCircles(p, {16});
        left = CX - 16, width = 32;
        break;
    case 1260:  // rectangular pocket
        cut(p, QRect(30, 12, 44, 36));
        left = 30, width = 44;
        break;
    default:  // long hole
        planRounded(p, QRect(28, 22, 48, 16));
        left = 28, width = 48;
        break;
    }
    cut(p, QRect(left, Top, width, 16));
    // The mill in the pocket.
    drawTool(p, QRect(left + 2, Top - 18, 10, 32));
}

bool isMillPicture(int pictureX)
{
    for (const int x : {735, 840, 945, 1050, 1155, 1260, 1685})
        if (x == pictureX)
            return true;
    return false;
}

// --------------------------------------------------------- contour pages

constexpr int Small = 80;

// A contour seen from above: the wall along the bottom of the picture,
// the tool path along it.
void contourWall(QPainter& p)
{
    material(p, QRect(6, 52, Small - 12, 20));
    p.setPen(QPen(Path, 2));
    p.drawLine(10, 46, Small - 10, 46);
}

// The Z levels seen from the side: the work top and the cutting depth.
void sideLevels(QPainter& p)
{
    material(p, QRect(6, 30, Small - 12, 42));
    p.setPen(QPen(Centre, 1, Qt::DashLine));
    p.drawLine(6, 10, Small - 6, 10);
}

} // namespace pictures
} // namespace

using namespace pictures;

void DrawClassPicture(QPainter& p, int pictureX)
{
    p.fillRect(QRect(0, 0, 104, 130), Paper);
    planPlate(p);
    material(p, SectionPlate);
    if (isMillPicture(pictureX))
        drawMillClass(p, pictureX);
    else
        drawHoleClass(p, pictureX);
    centreLine(p, CX, 2, 58);
    centreLine(p, CX, Top - 30, Bottom + 6);
}

void DrawApproachPicture(QPainter& p, int kind)
{
    p.fillRect(QRect(0, 0, Small, Small), Paper);
    contourWall(p);
    p.setPen(QPen(Tool, 2));
    p.setBrush(Qt::NoBrush);
    if (kind == 1) {
        p.drawLine(40, 46, 40, 12);
    } else if (kind == 2) {
        // A quarter circle that ends on the start point along the path.
        p.drawArc(QRect(16, -2, 48, 48), 180 * 16, 90 * 16);
    }
    // The start point of the contour.
    p.setBrush(Tool);
    p.drawEllipse(QPoint(40, 46), 3, 3);
}

void DrawDownPicture(QPainter& p, int kind)
{
    p.fillRect(QRect(0, 0, Small, Small), Paper);
    sideLevels(p);
    p.setPen(QPen(Tool, 2));
    const int depth = 62;
    switch (kind) {
    case 1:  // step: down a little, along, down again
        p.drawPolyline(poly({{12, 10}, {12, 40}, {30, 40}, {30, 52}, {48, 52}, {48, depth}, {68, depth}}));
        break;
    case 2:  // ramp: along and down at once
        p.drawPolyline(poly({{12, 10}, {12, 30}, {60, depth}, {68, depth}}));
        break;
    default:  // straight down, then along
        p.drawPolyline(poly({{12, 10}, {12, depth}, {68, depth}}));
        break;
    }
}

void DrawRetractPicture(QPainter& p, int mode)
{
    constexpr int W = 63;
    p.fillRect(QRect(0, 0, W, 60), Paper);
    material(p, QRect(0, 34, W, 24));
    cut(p, QRect(6, 34, 14, 16));
    cut(p, QRect(42, 34, 14, 16));
    // Travel height and, for modes 1 and 2, the height retracted to.
    p.setPen(QPen(Centre, 1, Qt::DashLine));
    p.drawLine(0, 4, W, 4);
    const int lift = mode == 0 ? 4 : mode == 1 ? 16 : mode == 2 ? 26 : 46;
    if (mode == 1 || mode == 2)
        p.drawLine(0, lift, W, lift);
    p.setPen(QPen(Tool, 2));
    p.drawPolyline(poly({{13, 46}, {13, lift}, {49, lift}, {49, 46}}));
}

void DrawMillProcessPicture(QPainter& p, int index)
{
    constexpr int W = 143;
    const int bottom = MillTopY + MillPlateHeight;
    p.fillRect(QRect(0, 0, W, 138), Paper);
    material(p, QRect(0, MillTopY, W - 1, MillPlateHeight));
    // The cutting area on the left: through the plate, or raised to the
    // shelf level.
    const int floor = index == 2 || index == 3 ? MillShelfY : bottom;
    cut(p, QRect(4, MillTopY, MillShelfX - 4, floor - MillTopY));
    // The shelf on the right that the tool sits on, from where the drag
    // puts it there.
    cut(p, QRect(MillShelfX, MillTopY, 52, MillShelfY - MillTopY));
    if (index == 3) {
        // The top passes: a wider, shallow ring above.
        cut(p, QRect(4, MillTopY, 128, 10));
        p.setPen(QPen(Path, 1, Qt::DashLine));
        p.drawLine(4, MillTopY + 5, 132, MillTopY + 5);
    }
    if (index == 2) {
        p.setPen(QPen(Path, 2));
        p.drawLine(33, bottom - 4, 33, floor + 4);
        p.drawPolyline(poly({{29, floor + 8}, {33, floor + 4}, {37, floor + 8}}));
    }
    // The levels: the plate top and the underside.
    p.setPen(QPen(Centre, 1, Qt::DashLine));
    p.drawLine(0, MillTopY, W, MillTopY);
    p.drawLine(0, bottom, W, bottom);
}

void DrawMillMarker(QPainter& p, int x, int y)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(Tool.lighter(130));
    p.drawRect(x + 7, y, 8, 18);  // shank
    p.setBrush(Tool);
    p.drawRect(x, y + 18, 22, 24);  // flutes, the tip on row 42
    p.setPen(QPen(Paper, 1));
    for (int k = 0; k < 3; ++k)
        p.drawLine(x + 2, y + 24 + 6 * k, x + 20, y + 20 + 6 * k);
}

PictureFrame::PictureFrame(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
}

void PictureFrame::SetDrawer(std::function<void(QPainter&)> drawer)
{
    m_drawer = std::move(drawer);
    update();
}

void PictureFrame::paintEvent(QPaintEvent* event)
{
    if (m_drawer) {
        QPainter p(this);
        p.setClipRect(contentsRect());
        m_drawer(p);
    }
    QFrame::paintEvent(event);
}
