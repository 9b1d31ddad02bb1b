#pragma once
// The grid settings dialog "DRID": the grid on or off, its kind (line or
// arc grid) and its pitches. Every change goes into the grid settings at
// once, while the user types, so the view's grid and snapping follow
// without a confirmation; OK only closes the dialog. Controls carry their
// dialog control id as object name.
#include <QDialog>

#include "core/SystemData.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CGRID : public QDialog {
    Q_OBJECT
public:
    CGRID(SdGridSettings& grid, QWidget* parent = nullptr);

    // Fills the members from the settings and shows them for the kind:
    // run when the dialog is shown and after the changes that call it.
    void OnPaintStep();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // toControls: members into the edits and the check box; else the
    // controls into the members (empty or partial text reads as 0).
    void DoDataExchange(bool toControls);
    void SetLabels(int kind);
    void OnChangePitchA();
    void OnChangePitchB();
    void OnChangeValueC();
    void OnGridUsed();
    void OnKind(int kind);
    // Writes a value into an edit; after the first fill a text that
    // already reads as that value (a number being typed) stays as it is.
    // Runs no change step.
    void WriteValue(QLineEdit* edit, double value);

    SdGridSettings& m_Grid;
    double m_ValueB = 0.0;  // edit 1117
    double m_ValueA = 0.0;  // edit 1116
    int m_GridUsed = 0;     // check box 1114
    double m_ValueC = 0.0;  // edit 1118
    // Set while the dialog writes its own controls.
    bool m_Writing = false;
    // Set while the dialog fills its controls as it is shown.
    bool m_Filling = false;

    QRadioButton* m_Line = nullptr;
    QRadioButton* m_Arc = nullptr;
    QCheckBox* m_Used = nullptr;
    QLineEdit* m_EditA = nullptr;
    QLineEdit* m_EditB = nullptr;
    QLineEdit* m_EditC = nullptr;
    QLabel* m_LabelA = nullptr;
    QLabel* m_LabelB = nullptr;
    QLabel* m_LabelC = nullptr;
};
