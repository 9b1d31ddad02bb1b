#pragma once
// The modeless move dialog "Move": sets up a translation, rotation,
// mirror or scaling of the selected figures with an optional number of
// copies, and fires it with "Go". It transforms nothing itself: it writes
// the move settings and sends the transform command, which the frame
// routes to the active view. While it is up the command code is 411, in
// which clicks in the drawing hand their points to the dialog. Controls
// carry their dialog control id as object name.
#include <QDialog>

#include "core/SystemData.h"
#include "core/CommandModes.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class MoveDxf;
class DrawingWindow;
struct ConstructionPicks;

// The one move dialog, or null.
extern MoveDxf* m_pMoveDxf;

// The frame's command cmd::OpenMoveDialog: nothing while the dialog is
// shown; otherwise a new dialog, owned by the main frame, is created and
// shown.
void OpenMoveDialog();

// A construction click in the move mode (411): while the dialog is shown
// it takes the clicked segment, or a picked line's start and direction.
void TakeMovePicks(DrawingWindow& window, const ConstructionPicks& picks);

class MoveDxf : public QDialog {
    Q_OBJECT
public:
    // The command code of the picks; the dialog sends the transform
    // commands cmd::MoveSelection to cmd::ScaleSelection.
    static constexpr int PickCode = mode::MoveDialog;

    MoveDxf(SdMoveSettings& settings, QWidget* parent = nullptr);
    ~MoveDxf() override;

    // A point pair picked in the drawing, by the pick target: 0 both into
    // "from" and "to"; 1 the first into "from", then "to" is next; 2 the
    // second into "to". Returns 0.
    int SetPickedPoint(double x1, double y1, double x2, double y2);
    // Fires the transform of the mode, unless AcceptFields refuses.
    void OnGo();
    // Whether every field the mode reads holds a number the transform can
    // take (an empty field reads 0): a point, distance, angle or scale
    // within 1e12, a copy count of 0 to 65535. Otherwise the first field
    // that does not is refused ("数値を入力してください。" or its range),
    // selected, and nothing changes.
    bool AcceptFields();
    // Enter and Esc are swallowed, so neither closes the dialog.
    static bool PreTranslateMessage(int key);

    int PickTarget() const { return m_PickTarget; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnMode(int mode);
    // Reads the four value fields into the move settings; a field that
    // does not read leaves the values it feeds as they were.
    void ReadFields();
    void OnCopyClicked();
    void OnCopyCountChanged();
    void OnReset();
    void SetCopies(int copies);
    void SendToView(int id);

    SdMoveSettings& m_Settings;
    QLineEdit* m_To2 = nullptr;    // 1062
    QLineEdit* m_From2 = nullptr;  // 1060
    QLineEdit* m_To1 = nullptr;    // 1061
    QLineEdit* m_From1 = nullptr;  // 1058
    int m_Copies = 0;              // 1063
    int m_CopyCheck = 0;           // 1064
    int m_PickTarget = 0;
    bool m_LeftDown = false;
    bool m_RightDown = false;
    int m_MoveToSelect = 0;        // 1059

    QRadioButton* m_Modes[4] = {};
    QLabel* m_FromCaption = nullptr;  // 1215
    QLabel* m_ToCaption = nullptr;    // 1216
    QLineEdit* m_CopyEdit = nullptr;
    QCheckBox* m_CopyBox = nullptr;
    QCheckBox* m_MoveToSelectBox = nullptr;
    // Set while the dialog writes the copy count itself.
    bool m_Writing = false;
};
