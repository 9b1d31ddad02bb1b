#pragma once
// "Hatching Style": the hatch pattern (nine pictures with a radio button
// each), the two pitches and the layer of the hatch lines. OK stores them
// and sets the hatch angle of the pattern; "Close" stores nothing.
// Controls carry their dialog control id as object name.
#include <QDialog>

#include "core/SystemData.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class CHatch : public QDialog {
    Q_OBJECT
public:
    explicit CHatch(SdHatchSettings& settings, QWidget* parent = nullptr);

    // The hatch angle that OK sets for pattern 1 to 9.
    static double PatternAngle(int pattern);

    int m_Pattern = 1;
    double m_Pitch1 = 0.0;
    double m_Pitch2 = 0.0;
    int m_Layer = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnPaintStep();
    // The fields into the members. With refuse a field that does not read
    // is refused (its message, the field selected) and false is returned;
    // without, as the user types, it leaves its member as it was.
    bool TakeFields(bool refuse);
    void OnOK();

    SdHatchSettings& m_Settings;
    bool m_Painted = false;
    QRadioButton* m_Radios[9] = {};
    QLineEdit* m_LayerEdit = nullptr;
    QLineEdit* m_Pitch1Edit = nullptr;
    QLineEdit* m_Pitch2Edit = nullptr;
};
