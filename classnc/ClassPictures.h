#pragma once
// The pictures of the class dialogs, drawn as vector drawings: the class
// picture of the class input window (104 x 130 pixels), the approach,
// down-type and retract pictures of the contour pages (80 x 80, 80 x 80,
// 63 x 60) and the milling process pictures with the mill marker of the
// mill window (143 x 138, marker 23 x 43). Each drawer paints with its
// top left at the painter's origin.
#include <QFrame>

#include <functional>

class QPainter;

// The class picture of a class, by its place in the picture strip of the
// class table (0 bolt, 105 drill, ... 1685 long hole); other places draw
// the plain hole.
void DrawClassPicture(QPainter& p, int pictureX);
// Approach kinds 0 none, 1 line, 2 arc.
void DrawApproachPicture(QPainter& p, int kind);
// Down kinds 0 straight, 1 step, 2 ramp.
void DrawDownPicture(QPainter& p, int kind);
// Retract modes 0 to 3 of the "Pitch" page.
void DrawRetractPicture(QPainter& p, int mode);

// The milling process pictures: a section of the plate, its top at y
// MillTopY and its underside MillPlateHeight below, the cut of the process
// in it. Index 2 shows the cutting area raised to the shelf, 3 the top
// passes as well; any other index the plain process.
constexpr int MillTopY = 56;
constexpr int MillPlateHeight = 53;
// The shelf level on the right of the picture, where the marker sits from
// x MillShelfX on.
constexpr int MillShelfY = 88;
constexpr int MillShelfX = 50;
void DrawMillProcessPicture(QPainter& p, int index);
// The mill marker, 23 x 43 pixels with its top left at (x, y); its tip is
// the bottom row.
void DrawMillMarker(QPainter& p, int x, int y);

// A picture frame of a dialog: a boxed frame whose inside is drawn by the
// drawer it is given, with the drawing's origin at the frame's top left.
class PictureFrame : public QFrame {
public:
    explicit PictureFrame(QWidget* parent);
    void SetDrawer(std::function<void(QPainter&)> drawer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&)> m_drawer;
};
