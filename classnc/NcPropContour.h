/*
 * Declares pages that each edit a private copy of some NC settings. A constructor copies the
 * values out of SystemData, slots and DoDataExchange change the copy, and OnApply writes it back.
 * Reading the edits, then CanApply where a page has it, then OnApply is the order the pages depend
 * on. The numbers beside the widget members are control ids; they repeat between pages (1158 and
 * 1162 for example), so an id identifies a control only within its page.
 */
#pragma once
// The contour NC pages of the contour option sheet: approach and retreat
// figures ("Aprorch"), heights and feeds ("Feed & Hight"), the way down
// ("Down Type") and the passes with their retract rules ("Pitch").
#include <array>
#include <string>

#include "classnc/NcPropCommon.h"

class PictureFrame;
class QComboBox;
class QLabel;
class QRadioButton;

class CProfAprouch : public CNcPropPage {
    Q_OBJECT
public:
    explicit CProfAprouch(SystemData& store);
    void OnApply() override;

    // The slots translate buttons into stored kinds: 1 for line, 2 for arc, 0 for none. ShowKinds
    // holds the reverse mapping and must agree with them.
    void OnInLine() { SetIn(1); }
    void OnInArc() { SetIn(2); }
    void OnInNone() { SetIn(0); }
    void OnOutLine() { SetOut(1); }
    void OnOutArc() { SetOut(2); }
    void OnOutNone() { SetOut(0); }

protected:
    bool DoDataExchange(bool toControls) override;

private:
    void SetIn(int kind);
    void SetOut(int kind);
    void ShowKinds();

    int m_inKind = 0;
    int m_outKind = 0;
    std::array<double, 4> m_values{};    // in length, in angle, out length, out angle
    std::array<QLineEdit*, 4> m_edits{};  // 1153 to 1156
    std::array<QRadioButton*, 6> m_radios{};  // 1147 to 1152
    std::array<PictureFrame*, 2> m_frames{};  // 1157, 1158
};

// m_mode is 0 for absolute and 1 for relative, and it decides whether m_workHeight is a work top
// or a gap.
class ProfHight : public CNcPropPage {
    Q_OBJECT
public:
    explicit ProfHight(SystemData& store);
    void OnApply() override;

    void OnHeightOutputClicked();
    void OnFeedOutputClicked();
    void OnAbsolute();
    void OnRelative();

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    int m_mode = 0;
    int m_heightOutput = 0;
    int m_feedOutput = 0;
    std::array<std::uint16_t, 4> m_feeds{};  // in, out, down, cutting
    double m_moveHeight = 0.0;
    double m_workHeight = 0.0;
    double m_bottomZ = 0.0;
    QCheckBox* m_heightBox = nullptr;  // 1168
    QCheckBox* m_feedBox = nullptr;    // 1169
    QRadioButton* m_absolute = nullptr;  // 1159
    QRadioButton* m_relative = nullptr;  // 1160
    std::array<QLineEdit*, 3> m_heights{};  // 1161 to 1163
    std::array<QLineEdit*, 4> m_feedEdits{};  // 1164 to 1167
    QLabel* m_workLabel = nullptr;  // 1221
    QLabel* m_zLabel = nullptr;     // 1222
};

class ProfDownType : public CNcPropPage {
    Q_OBJECT
public:
    explicit ProfDownType(SystemData& store);
    void OnApply() override;

protected:
    bool DoDataExchange(bool toControls) override;

private:
    // Also the index into m_radios, where a stored value above 2 has no button.
    int m_kind = 0;
    std::array<QRadioButton*, 3> m_radios{};  // 1162 to 1164
    PictureFrame* m_frame = nullptr;          // 1158
};

// The only page here with its own CanApply, because its type, retract mode and per-line tick
// restrict each other.
class ProfPick : public CNcPropPage {
    Q_OBJECT
public:
    explicit ProfPick(SystemData& store);
    bool CanApply() override;
    void OnApply() override;

    void OnLimitsClicked();
    void OnPerLineClicked();
    void OnSelectRetract(int index);
    void OnSelectType(int index);
    // The Z pass count and pitch from the two limits.
    void ComputeZPasses();

protected:
    bool DoDataExchange(bool toControls) override;

private:
    void ShowState();

    std::uint16_t m_aroundCount = 1;
    double m_aroundPitch = 0.0;
    std::uint16_t m_zCount = 1;
    double m_zPitch = 0.0;
    int m_retractMode = 0;
    double m_retractValue = 0.0;
    int m_typeIndex = 0;
    int m_perLine = 0;
    // 1 while the passes are to be computed from m_upper and m_lower. It is not stored, and
    // OnApply sets it back to 0.
    int m_limitsMode = 0;
    double m_upper = 0.0;
    // Starts at bottomZ and is written back there only in limits mode.
    double m_lower = 0.0;
    QLineEdit* m_aroundCountEdit = nullptr;  // 1170
    QLineEdit* m_zCountEdit = nullptr;       // 1171
    QLineEdit* m_aroundPitchEdit = nullptr;  // 1172
    QLineEdit* m_zPitchEdit = nullptr;       // 1173
    QLineEdit* m_upperEdit = nullptr;        // 1174
    QLineEdit* m_lowerEdit = nullptr;        // 1175
    QLineEdit* m_retractEdit = nullptr;      // 1176
    QComboBox* m_type = nullptr;             // 1237
    QComboBox* m_retract = nullptr;          // 1236
    QCheckBox* m_limitsBox = nullptr;        // 1091
    QCheckBox* m_perLineBox = nullptr;       // 1092
    PictureFrame* m_picture = nullptr;       // 1238
};
