#pragma once
// The offset options "補正オプション" (what the line compensation builds:
// the compensation line, leave lines, or leave lines for two tools, with
// three detail options) and the shape-up of short segments into lines and
// arcs with its modeless dialog "Shape Up Line". Controls carry their
// dialog control id as object name.
#include <QDialog>

#include <cstdint>

#include "core/SystemData.h"

class Shell;
class DrawingWindow;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class OffsetLeaveProp : public QDialog {
    Q_OBJECT
public:
    explicit OffsetLeaveProp(SdNcSystemData& nc, QWidget* parent = nullptr);

    // Option marks and radio marks.
    std::uint8_t m_UncutOnly = 0;
    std::uint8_t m_DeleteCentre = 0;
    std::uint8_t m_JoinArcs = 0;
    std::uint8_t m_LeaveLines = 0;
    std::uint8_t m_ByTool = 0;
    std::uint16_t m_Bits = 0;
    int m_FirstPaint = 1;
    double m_Tool1 = 0.0;
    double m_Tool2 = 0.0;
    double m_JoinDistance = 0.0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnFirstPaint();
    void SetNormalState();
    void SetToolState();
    void OnLeaveLines();
    void OnJoinArcs();
    void OnOK();

    SdNcSystemData& m_Nc;
    QRadioButton* m_Normal = nullptr;
    QRadioButton* m_Leave = nullptr;
    QRadioButton* m_Tool = nullptr;
    QCheckBox* m_UncutBox = nullptr;
    QCheckBox* m_CentreBox = nullptr;
    QCheckBox* m_JoinBox = nullptr;
    QLineEdit* m_Tool1Edit = nullptr;
    QLineEdit* m_Tool2Edit = nullptr;
    QLineEdit* m_DistanceEdit = nullptr;
};

class CShapeUpLine : public QDialog {
    Q_OBJECT
public:
    // Takes the four tolerances and shows itself; parent is the shell.
    explicit CShapeUpLine(Shell* parent);
    ~CShapeUpLine() override;

    double m_Angle = 0.0;
    double m_Length = 0.0;
    double m_Tolerance = 0.0;
    double m_ArcRatio = 0.0;

    // Button 1067: stores the typed tolerances and runs the shape-up.
    void OnRun();

protected:
    // Enter and Esc do not close the dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Shell* m_Shell;
    QLineEdit* m_ToleranceEdit = nullptr;
    QLineEdit* m_AngleEdit = nullptr;
    QLineEdit* m_LengthEdit = nullptr;
    QLineEdit* m_RatioEdit = nullptr;
};

// The open shape-up dialog, or null.
extern CShapeUpLine* m_pShapeUpLine;

// cmd::ToggleShapeUpDialog: opens the shape-up dialog, or closes a visible one.
void ToggleShapeUpDialog(Shell& shell);
// cmd::OffsetOptions: the offset options, modal; "データは更新されました" after OK.
void OnOffsetOptions(Shell& shell);
// cmd::ShapeUp: the selected run of segments shaped up into lines and arcs.
void OnShapeUp(DrawingWindow& view);
