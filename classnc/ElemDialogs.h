#pragma once
// The two small dialogs of the class input window. Both write into the
// class settings as soon as a field changes and have no OK or Cancel:
// "option" edits the size, angles and length of shaped elements, "Set
// Class" the class number, the plate thickness and the element height.
#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;
class SystemData;

class ElemMvPosWin : public QDialog {
    Q_OBJECT
public:
    ElemMvPosWin(QWidget* parent, SystemData& store);

    void OnSizeXChange() { OnChange(3); }
    void OnSizeYChange() { OnChange(4); }
    void OnAngleChange() { OnChange(0); }
    void OnAngle2Change() { OnChange(1); }
    void OnLengthChange() { OnChange(2); }

private:
    // All five edits into the members; false when one was refused.
    bool DoDataExchange(bool toControls);
    void OnChange(int field);

    SystemData& m_store;
    // angle, angle 2, length, size X, size Y.
    std::array<double, 5> m_values{};
    std::array<QLineEdit*, 5> m_edits{};  // 1031, 1032, 1033, 1029, 1030
};

class ElemSetClass : public QDialog {
    Q_OBJECT
public:
    ElemSetClass(QWidget* parent, SystemData& store);

    void OnSelectName(int index);
    void OnNumberChange();
    void OnThicknessChange();
    void OnHeightChange();
    void OnNew();
    void ShowClassNumber(int classNumber);

private:
    bool DoDataExchange(bool toControls);
    void FirstExchange();

    SystemData& m_store;
    int m_hundreds = 100;
    std::uint16_t m_number = 0;
    double m_thickness = 0.0;
    std::string m_heightText = "0";
    QComboBox* m_names = nullptr;      // 1034
    QLineEdit* m_numberEdit = nullptr;   // 1035
    QLineEdit* m_thicknessEdit = nullptr;  // 1036
    QLineEdit* m_heightEdit = nullptr;   // 1037
    QRadioButton* m_up = nullptr;      // 1038
    QRadioButton* m_down = nullptr;    // 1039
};
