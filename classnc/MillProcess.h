#pragma once
// The modal dialog "Mill status": the milling values of the class
// settings that the next placed milling element receives. The members are
// copies; "Done" writes them into the class settings, closing the window
// discards what was not written.
#include <QDialog>
#include <QPoint>

#include <cstdint>
#include <string>

class PictureFrame;
class QCheckBox;
class QPainter;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SystemData;

class MillProcess : public QDialog {
    Q_OBJECT
public:
    MillProcess(QWidget* parent, SystemData& store);

    void OnSelectTool(int index);
    void OnEditTool();
    void OnPitchChange();
    void OnCountChange();
    void OnLeaveChange();
    void OnFeedChange();
    void OnSelectZPick(int index);
    void OnEditZPick();
    void OnUpCut() { m_upCut = 1; }
    void OnDownCut() { m_upCut = 0; }
    void OnVertical() { m_downType = 0; }
    void OnStep() { m_downType = 1; }
    void OnZigZag();
    void OnFinishClicked();
    void OnTaperClicked();
    void OnTaperRateChange();
    void OnScrewUpClicked();
    void OnCutAreaUpClicked();
    void OnTopAroundUseClicked();
    void OnDone();

    // The picture drag, in the picture frame's own pixels: a press of the
    // left button drags the Z pass depth, of the right button the pitch.
    void OnLButtonDown();
    void OnRButtonDown();
    void OnButtonUp();
    void OnMouseMove(QPoint at);

    static bool FillToolCombo(QComboBox* combo, const std::string& path);
    void SetTopAroundEditable(int on);
    int PictureIndex() const { return m_pictureIndex; }

private:
    // A mill line: the diameter at its start, the kind after "ST", the
    // level after "LV" and the length after "SL"; a missing word leaves
    // its value.
    void ReadMillLine(const std::string& line);
    bool DoDataExchange(bool toControls);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DrawProcessPicture(QPainter& p) const;
    // A press in the picture: without a mill there is nothing to drag, and
    // the user is told so once.
    bool MillChosen() const;
    // Edits 1018 to 1020 and combo 1026 into the top-pass members, after
    // the check that the Z pick combo 1027 shows a number; false when a
    // field was refused.
    bool ReadTopAround();
    void FirstShow();

    SystemData& m_store;
    double m_millDiameter;
    int m_toolKind;
    int m_toolLevel;
    double m_toolLength;
    int m_topAroundUse;
    double m_topAroundValue;
    double m_topAroundPitch;
    int m_topAroundCount;
    double m_topAroundZPick;
    double m_pitch;
    std::uint16_t m_ringCount;
    double m_zPick;
    int m_upCut;
    double m_leave;
    std::uint16_t m_feed;
    int m_downType;
    int m_taper;
    double m_taperRate;
    int m_cutAreaUp;
    int m_screwUp;
    int m_bottomFinish;
    int m_pictureIndex = 1;
    int m_dragMode = 0;  // 0 none, 1 right button, 2 left button
    bool m_markerShown = false;
    QPoint m_marker;  // the pointer the marker was last drawn for

    PictureFrame* m_picture = nullptr;  // 1044
    QComboBox* m_tool = nullptr;       // 1007
    QComboBox* m_topZPick = nullptr;   // 1026
    QComboBox* m_zPickCombo = nullptr; // 1027
    QLineEdit* m_topValueEdit = nullptr;  // 1018
    QLineEdit* m_topPitchEdit = nullptr;  // 1019
    QLineEdit* m_topCountEdit = nullptr;  // 1020
    QLineEdit* m_pitchEdit = nullptr;  // 1021
    QLineEdit* m_countEdit = nullptr;  // 1022
    QLineEdit* m_leaveEdit = nullptr;  // 1023
    QLineEdit* m_feedEdit = nullptr;   // 1024
    QLineEdit* m_taperEdit = nullptr;  // 1025
    QRadioButton* m_upCutRadio = nullptr;    // 1008
    QRadioButton* m_downCutRadio = nullptr;  // 1009
    QRadioButton* m_vertical = nullptr;  // 1002
    QRadioButton* m_stepRadio = nullptr; // 1011
    QRadioButton* m_zigZag = nullptr;    // 1012
    QCheckBox* m_topUse = nullptr;     // 1013
    QCheckBox* m_taperBox = nullptr;   // 1014
    QCheckBox* m_cutAreaBox = nullptr; // 1015
    QCheckBox* m_screwBox = nullptr;   // 1016
    QCheckBox* m_finishBox = nullptr;  // 1017
};
