#pragma once
// The modeless class NC window "CLASS NC MAKE": the NC comment, the NC
// file's name and the base height, the choice of the NC file, the class
// NC option sheet and the start of the class NC output.
#include <QDialog>
#include <QPointer>

#include <optional>
#include <string>

class QLineEdit;
class QPushButton;
class QSpacerItem;
class Shell;
class SystemData;

class NcCnvOption : public QDialog {
    Q_OBJECT
public:
    NcCnvOption(Shell* parent, SystemData& store);
    ~NcCnvOption() override;

    void OnCommentChange();
    void OnNumberChange();
    void OnBaseHeightChange();
    void OnSelectNcFile();
    void OnOption();
    void OnGo();

private:
    void DoDataExchange(bool toControls);
    // The base height the field shows, when all of its text is a number.
    std::optional<double> BaseHeightShown() const;
    // Shows the caption and widens the window until it shows it whole.
    void SetCaption(const std::string& caption);

    Shell* m_shell;
    SystemData& m_store;
    std::string m_Comment;
    std::string m_Number;
    std::string m_BaseHeight;
    QLineEdit* m_commentEdit = nullptr;  // 1040
    QSpacerItem* m_captionRoom = nullptr;  // the width the caption needs
    QLineEdit* m_numberEdit = nullptr;   // 1041
    QLineEdit* m_heightEdit = nullptr;   // 1042
};

// The one class NC window while it exists; null once it is destroyed.
extern QPointer<NcCnvOption> m_pNcCnvOption;

// The frame command that opens and closes the class NC window, and the
// class input window's half of the class-create command.
void RegisterClassDialogFrameCommands(Shell& shell);
// cmd::ClassNcDialog: opens the class NC window, or closes a visible one.
void OnClassNcDialog(Shell& shell);
