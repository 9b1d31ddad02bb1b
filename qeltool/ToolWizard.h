#pragma once
// The new-tool wizard: ten pages that walk through the values of a new
// tool, each showing what the editor's fields hold when it is first shown.
#include <QWizard>
#include <QWizardPage>

#include <string>

class CqeltoolDlg;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The values entered in the wizard; coolant -1 keeps the editor's code.
struct ToolWizardValues {
    std::string kind;
    std::string DA, SL, GL, TN, GD, QQ, SE, FE, LV;
    int coolant = -1;
};

// A wizard page: its explanatory texts and controls, filled from the
// editor the first time it is shown, so values typed on it stay when the
// user goes back and forth.
class ToolWizardPage : public QWizardPage {
    Q_OBJECT
public:
    ToolWizardPage(const QString& caption, const QString& text, CqeltoolDlg* editor);
    void initializePage() override;

protected:
    virtual void fill() {}
    QLineEdit* addEdit(int id);
    QComboBox* addCombo(int id);
    void addText(const QString& text);
    CqeltoolDlg* m_Editor;

private:
    bool m_Filled = false;
};

class ToolWizardA : public ToolWizardPage {
public:
    explicit ToolWizardA(CqeltoolDlg* editor);
    void fill() override;
    QLineEdit* path;
};

class ToolWizardB : public ToolWizardPage {
public:
    explicit ToolWizardB(CqeltoolDlg* editor);
    void fill() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QComboBox* kind;
};

class ToolWizardC : public ToolWizardPage {
public:
    explicit ToolWizardC(CqeltoolDlg* editor);
    void fill() override;
    QLineEdit* diameter;
};

class ToolWizardD : public ToolWizardPage {
public:
    explicit ToolWizardD(CqeltoolDlg* editor);
    void fill() override;
    QLineEdit* length;
    QLineEdit* ineffective;
};

class ToolWizardE : public ToolWizardPage {
public:
    explicit ToolWizardE(CqeltoolDlg* editor);
    void fill() override;
    QLineEdit* toolNumber;
    QComboBox* freeNumbers;
};

class ToolWizardF : public ToolWizardPage {
public:
    explicit ToolWizardF(CqeltoolDlg* editor);
    void fill() override;
    QLineEdit* cycle;
    QLineEdit* peck;
};

class ToolWizardG : public ToolWizardPage {
public:
    explicit ToolWizardG(CqeltoolDlg* editor);
    void fill() override;
    QLineEdit* speed;
    QLineEdit* feed;
};

class ToolWizardH : public ToolWizardPage {
public:
    explicit ToolWizardH(CqeltoolDlg* editor);
    void fill() override;
    QLineEdit* level;
};

class ToolWizardI : public ToolWizardPage {
public:
    explicit ToolWizardI(CqeltoolDlg* editor);
    // The coolant code of the chosen button; -1 for none and for air blow,
    // which has no code of its own.
    int coolant() const;
    QRadioButton* buttons[5];
    QLineEdit* mCode;
};

class CToolWizardFinish : public ToolWizardPage {
public:
    explicit CToolWizardFinish(CqeltoolDlg* editor);
};

class CToolWizardSheet : public QWizard {
    Q_OBJECT
public:
    CToolWizardSheet(const QString& caption, CqeltoolDlg* editor);
    ToolWizardValues values() const;

    // The pages, owned by the sheet.
    ToolWizardA* pageA;
    ToolWizardB* pageB;
    ToolWizardC* pageC;
    ToolWizardD* pageD;
    ToolWizardE* pageE;
    ToolWizardF* pageF;
    ToolWizardG* pageG;
    ToolWizardH* pageH;
    ToolWizardI* pageI;
    CToolWizardFinish* pageFinish;
};
