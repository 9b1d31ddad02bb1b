#pragma once
// The contour NC dialog: NC file name, tool diameter, allowance, D number
// and compensation side of one contour program, the output folder, the NC
// origin and the tool-display pace; Go sends the contour NC command to
// the active drawing. Modeless, one at a time (m_pNcConvmain); Enter and
// Esc do not close it.
#include <QDialog>

#include <string>

#include "contour/ContourNc.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class SystemData;

class NcConvmain : public QDialog {
    Q_OBJECT
public:
    // Opened by the frame's command with the command code the program will
    // be written for (544 milling, 549 wire cut); Opthion shows optionSheet.
    NcConvmain(QWidget* parent, SystemData& settings, int commandCode,
               ContourOptionSheet optionSheet);
    ~NcConvmain() override;

    void OnFolder();
    void OnMarker();
    void OnOrigin();
    void OnSideChange(int item);
    void OnDiameterSelect(int item);
    void OnDiameterEdit(const QString& text);
    void OnDNumberChange();
    void OnGo();
    void OnClose();
    // The full file name of the program for the tool radius; name holds
    // the name body and receives the file name.
    void MakeFileName(double radius, std::string& name);

    // Controls, by their ids.
    QLineEdit* m_Name = nullptr;         // 1046
    QPushButton* m_FolderButton = nullptr; // 1009
    QCheckBox* m_Marker = nullptr;       // 1051
    QPushButton* m_Option = nullptr;     // 1045
    QSlider* m_Pace = nullptr;           // 1052
    QPushButton* m_OriginButton = nullptr; // 1007
    QComboBox* m_Side = nullptr;         // 1047
    QComboBox* m_Diameter = nullptr;     // 1048
    QLineEdit* m_Allowance = nullptr;    // 1049
    QLineEdit* m_DNumber = nullptr;      // 1050
    QPushButton* m_Go = nullptr;         // 1008
    QPushButton* m_Close = nullptr;      // 1

    std::string m_FolderText;
    std::string m_NameBody;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FirstPaint();
    // Puts the dialog in the top right corner of the drawing area, off its
    // middle, where the part usually lies.
    void PlaceInCorner();
    void UpdateTitle();
    void Send(int id);

    SystemData& m_Settings;
    ContourOptionSheet m_OptionSheet;
    int m_OpeningCode;
    bool m_FirstPaint = true;
};

// The one contour NC dialog, or null.
extern NcConvmain* m_pNcConvmain;
