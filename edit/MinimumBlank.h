#pragma once
// The minimum blank search: the selected lines, arcs and circles are
// enclosed in a rectangle turned by an angle, with a gap on every side,
// for a series of angles; the angle with the least area wins. The dialog
// runs the series; for each angle it sends command cmd::MinBoundingBox,
// whose view handler builds the rectangle, draws it and writes its sizes
// back.
#include <QDialog>
#include <string>

#include "core/SystemData.h"
#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
}
class DrawingWindow;
class QCheckBox;
class QLineEdit;

// The rectangle around the selection at one angle.
class CLayoutBox {
public:
    CLayoutBox(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
               int* masked, int count, int capacity, double angle, double gap, int flags);

    // Builds, draws and reports the rectangle; with non-zero flags its
    // four sides are appended behind the count. Returns how many sides
    // were appended.
    int Compute();

    double XSize() const { return m_XSize; }
    double YSize() const { return m_YSize; }
    double Area() const { return m_Area; }
    // Side k (1..4) of the last Compute.
    const ZUKEI& Side(int k) const { return m_Sides[k]; }

private:
    // Offers point (x, y) to side k: its anchor takes the point when it
    // lies at least as far out in the side's direction.
    void Offer(int k, double x, double y);
    void OfferAll(double x, double y);
    void OfferFigure(const ZUKEI& figure);
    bool TakesPart(int i) const;

    platform::DrawContext* m_DC;
    ZUKEI* m_Figures;
    int* m_Displayed;
    int* m_Selected;
    int* m_Masked;
    int m_Count;
    int m_Capacity;
    ZUKEI m_Sides[5] = {};
    double m_Angle;
    double m_Gap;
    int m_Flags;
    double m_XSize = 0.0, m_YSize = 0.0, m_Area = 0.0;
    double m_StartX = 0.0, m_StartY = 0.0;
};

// The view's command cmd::MinBoundingBox: the rectangle of the selection
// at the angle and gap of the layout settings.
void OnMinBoundingBox(DrawingWindow& view);

// The dialog "最小最大サイズ", opened modally by the frame's command
// cmd::OpenLayoutDialog. Controls carry their dialog control id as object
// name.
class CLayout : public QDialog {
    Q_OBJECT
public:
    explicit CLayout(SdLayoutSettings& settings, QWidget* parent = nullptr);

    // Measures the angles of the count from the start angle by the pitch;
    // nothing when AcceptFields refuses.
    void OnGo();
    // Whether the start angle, gap and pitch fields are empty (0) or
    // finite numbers; otherwise the first that is not is refused with the
    // standard message, selected.
    bool AcceptFields();
    void OnKeepOptimum();
    // The checks of the pitch and count fields.
    void OnChangePitch();
    void OnChangeCount();

    double BestAngle() const { return m_BestAngle; }
    double BestArea() const { return m_BestArea; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // toControls: members into the edits; else the edits into the members.
    void DoDataExchange(bool toControls);
    void SendBoxCommand();

    SdLayoutSettings& m_Settings;
    int m_FirstPaint = 1;
    int m_KeepOptimum = 0;
    double m_BestX = 0.0, m_BestY = 0.0, m_BestArea = 0.0;
    double m_BestAngle = 0.0;
    std::string m_Report;
    double m_StartAngle = 0.0;  // 1239
    double m_Gap = 0.0;         // 1240
    double m_Pitch = 5.0;       // 1241
    int m_Count = 1;            // 1242

    QCheckBox* m_KeepBox = nullptr;
    QLineEdit* m_StartEdit = nullptr;
    QLineEdit* m_GapEdit = nullptr;
    QLineEdit* m_PitchEdit = nullptr;
    QLineEdit* m_CountEdit = nullptr;
};

// The frame's command cmd::OpenLayoutDialog.
void OpenLayoutDialog();
