#pragma once
// The conversion pages of the class NC option sheet: centre drilling and
// chamfering additions (usr1), conversion switches (usr2), Z levels,
// material percentages and penetration amounts (usr3) and the remaining
// details (usr4), with the option values they go with.
#include <array>
#include <string>

#include "classnc/NcPropCommon.h"

class QComboBox;

// "センタードリル": usr1 bits 1 and 2, centre-drill and chamfer values.
class CBIT8CLSA : public CNcPropPage {
    Q_OBJECT
public:
    explicit CBIT8CLSA(SystemData& store);
    void OnApply() override;

    // Fills combo from the class menu file at path.
    static bool FillComboFromMenuFile(QComboBox* combo, const std::string& path);

    void OnSelectCentre1(int index) { OnSelectValue(index, m_values[0]); }
    void OnSelectCentre2(int index) { OnSelectValue(index, m_values[1]); }
    void OnSelectChamfer1(int index) { OnSelectValue(index, m_values[5]); }
    void OnSelectChamfer2(int index) { OnSelectValue(index, m_values[6]); }

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    void OnSelectValue(int index, double& value);

    ncprop::BitBoxes m_bits;
    // usrd1, 2, 3, 4, 5, 6, 7, 8, 16, 17 in this order.
    std::array<double, 10> m_values{};
    QComboBox* m_centre1 = nullptr;   // 1196
    QComboBox* m_centre2 = nullptr;   // 1197
    QComboBox* m_chamfer1 = nullptr;  // 1204
    QComboBox* m_chamfer2 = nullptr;  // 1205
    QLineEdit* m_limit = nullptr;        // 1198 usrd3
    QLineEdit* m_depth1 = nullptr;       // 1199 usrd16
    QLineEdit* m_depth2 = nullptr;       // 1200 usrd17
    QLineEdit* m_angle1 = nullptr;       // 1201 usrd4
    QLineEdit* m_angle2 = nullptr;       // 1202 usrd5
    QLineEdit* m_chamferLimit = nullptr; // 1203 usrd8
};

// "変換": usr2 bits 1 to 7 and the liner height.
class CBIT8CLSB : public CNcPropPage {
    Q_OBJECT
public:
    explicit CBIT8CLSB(SystemData& store);
    void OnApply() override;

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    ncprop::BitBoxes m_bits;
    double m_linerHeight = 0.0;
    QLineEdit* m_linerEdit = nullptr;  // 1193
};

// "Zスタイル": usr3 bits 1 to 5, clearances, material percentages and
// penetration amounts.
class CBIT8CLSC : public CNcPropPage {
    Q_OBJECT
public:
    explicit CBIT8CLSC(SystemData& store);
    void OnApply() override;

    void FillMaterialList();
    void OnMaterialClicked();
    void OnSelectMaterial(int index);

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    ncprop::BitBoxes m_bits;
    std::array<double, 6> m_values{};  // usrd10 to usrd15
    std::array<QLineEdit*, 6> m_edits{};  // 1209 to 1214
    QComboBox* m_material = nullptr;    // 1208
};

// "詳細": usr4 bits 1 to 8 and the deep-hole ratio.
class CBIT8CLSD : public CNcPropPage {
    Q_OBJECT
public:
    explicit CBIT8CLSD(SystemData& store);
    void OnApply() override;

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    ncprop::BitBoxes m_bits;
    double m_ratio = 0.0;
    QLineEdit* m_ratioEdit = nullptr;  // 1207
};
