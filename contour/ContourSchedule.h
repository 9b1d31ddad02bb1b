#pragma once
// The contour schedule: up to twenty contour NC programs of the same
// selected contour in one run, one per active row of tool and pass
// settings. Rows are saved to and read from ".sdl" files; a run ends with
// the process list "process.txt" beside the last program.
#include <QDialog>

#include <array>
#include <string>

#include "contour/ContourNc.h"

class QCheckBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class SystemData;

struct ProfileScheduleRow {
    double diameter = 0.0;
    double depth = 0.0;
    double allowance = 0.0;
    double pitch = 0.0;
    double zPitch = 0.0;
    int dNumber = 1;
    int feed = 10;
    int passes = 1;
    int zCount = 0;
    int active = 0;
    std::string fileName;
};

constexpr int ScheduleRowCount = 20;
// Rows 1 to 20; entry 0 is not used.
using ScheduleRows = std::array<ProfileScheduleRow, ScheduleRowCount + 1>;

// The rows as a schedule starts: row 1 a 10 mm tool 10 deep, the others
// empty and inactive.
void SetScheduleStartValues(ScheduleRows& rows);
// ".sdl": ten lines a row, rows 1 to 20; written beside the file and put in
// its place when complete. Raises platform::FileError.
void WriteScheduleFile(const std::string& path, const ScheduleRows& rows);
// A missing line reads as 0. Raises platform::FileError.
void ReadScheduleFile(const std::string& path, ScheduleRows& rows);

class CNCProfile : public QDialog {
    Q_OBJECT
public:
    // Option shows optionSheet.
    CNCProfile(QWidget* parent, SystemData& settings, ContourOptionSheet optionSheet);
    ~CNCProfile() override;

    void OnGo();
    // Whether the fields of the row shown hold what Go can run: numbers
    // (an empty field reads 0), 0 to 65535 for the offset number, feed and
    // counts. Otherwise the first that does not is refused, selected.
    bool AcceptRowFields();
    void ReadSchedule();
    void WriteSchedule();
    void ShowProcessList();
    void WriteProcessList();
    // A change of a row field: that field goes into the current row.
    void OnRowEdit(QLineEdit* edit);
    void OnCreateCheck();
    void OnNextRow();
    void OnPrevRow();
    void UpdateRowLock();
    void OnCommentChange();
    void OnSide(int type);
    void OnFolder();

    // The dialog's fields to (true) or from (false) the controls; false
    // when a field is refused.
    bool Exchange(bool toControls);
    // Shows the current row in the fields.
    void ShowRow();

    ScheduleRows m_Rows;
    int m_CurrentRow = 1;
    std::string m_FileNumber = "20";
    std::string m_FolderText;
    std::string m_ProcessListPath;
    // Shown values.
    double m_Dia = 10.0, m_Depth = 0.0, m_Leave = 0.0, m_Pitch = 0.0, m_ZPick = 0.0;
    int m_DNo = 1, m_Feed = 110, m_Around = 1, m_ZCount = 0, m_Create = 0;

    // Controls, by their ids.
    QLineEdit* m_DiaEdit = nullptr;      // 1076
    QLineEdit* m_DepthEdit = nullptr;    // 1081
    QLineEdit* m_LeaveEdit = nullptr;    // 1077
    QLineEdit* m_PitchEdit = nullptr;    // 1080
    QLineEdit* m_ZPickEdit = nullptr;    // 1082
    QLineEdit* m_DNoEdit = nullptr;      // 1075
    QLineEdit* m_FeedEdit = nullptr;     // 1078
    QLineEdit* m_AroundEdit = nullptr;   // 1079
    QLineEdit* m_ZCountEdit = nullptr;   // 1083
    QCheckBox* m_CreateCheck = nullptr;  // 1220
    QLineEdit* m_RowNumber = nullptr;    // 1090
    QLineEdit* m_NumberEdit = nullptr;   // 1084
    QLineEdit* m_CommentEdit = nullptr;  // 1085
    QRadioButton* m_Left = nullptr;      // 1086
    QRadioButton* m_Right = nullptr;     // 1087
    QRadioButton* m_Non = nullptr;       // 1088
    QPushButton* m_Next = nullptr;       // 1092
    QPushButton* m_Prev = nullptr;       // 1093
    QPushButton* m_FolderButton = nullptr; // 1089
    QPushButton* m_Option = nullptr;     // 1091
    QPushButton* m_OriginButton = nullptr; // 1094
    QPushButton* m_Go = nullptr;         // 1072

protected:
    void showEvent(QShowEvent* event) override;
    // Enter hides the dialog as Esc and the close box do; its rows stay.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FirstPaint();
    void MoveToRow(int row);
    void Send(int id);

    SystemData& m_Settings;
    ContourOptionSheet m_OptionSheet;
    bool m_FirstPaint = true;
    bool m_Filling = false;
};

// The one schedule dialog, or null.
extern CNCProfile* m_pNCProfile;
