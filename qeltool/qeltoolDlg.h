#pragma once
// The tool-list editor's dialog: the tool list, the editor line, one field
// per tool value, the speed calculation, and the buttons that confirm,
// delete and insert lines, read and save the tool file, start the new-tool
// wizard and quit. Class menu files dropped on it are checked against the
// current tool file.
#include <QDialog>

#include "qeltool/ToolEditor.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct ToolWizardValues;

class CqeltoolDlg : public QDialog, public ToolEditor {
    Q_OBJECT
public:
    // toolFileName: the file to load at start, "NULL" for none.
    explicit CqeltoolDlg(const std::string& toolFileName, QWidget* parent = nullptr);

    void FillKindCombo(QComboBox* combo) const;
    void FillFreeToolNumbers(QComboBox* combo) const;
    void FillLevelCombo(int kind);

    void OnSelectListLine();
    void OnReadToolFile();
    void OnSaveToolFile();
    void OnQuit();
    void OnToolWizard();
    void OnAbout();
    // Hands each dropped file to the class menu file check, in order.
    void CheckDroppedFiles(const std::vector<std::string>& paths);

    // Takes the values of a finished wizard as a new tool (see OnToolWizard).
    void AddWizardTool(const ToolWizardValues& values);

protected:
    void RefreshControls() override;
    void RefillList() override;
    void ShowLoadedLines(int count) override;
    void RefillFreeToolNumbers() override;
    void FillKindDiameters() override;
    void ShowLoadedTitle(const std::string& path) override;

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildControls();
    void connectControls();
    // The field text a combo or edit stands for.
    std::string& fieldOf(QObject* control);
    void OnSelectKind(int index);
    void OnSelectLength(int index);
    void OnKindNumberEdited(const QString& text);
    void OnEditorEdited(const QString& text);
    void OnCoolant(int code);

    QComboBox* m_Kind = nullptr;
    QComboBox* m_Diameter = nullptr;
    QComboBox* m_Length = nullptr;
    QComboBox* m_Ineffective = nullptr;
    QComboBox* m_Speed = nullptr;
    QComboBox* m_Feed = nullptr;
    QLineEdit* m_KindNumber = nullptr;
    QComboBox* m_ToolNumber = nullptr;
    QComboBox* m_Cycle = nullptr;
    QComboBox* m_Level = nullptr;
    QLineEdit* m_Peck = nullptr;
    QLineEdit* m_Editor = nullptr;
    QLineEdit* m_FeedPerRev = nullptr;
    QLineEdit* m_CuttingSpeed = nullptr;
    QButtonGroup* m_Coolant = nullptr;
    QListWidget* m_List = nullptr;
    bool m_Quitting = false;
};
