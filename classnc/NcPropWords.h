#pragma once
// The NC word pages of the option sheets: tool file, machine template and
// plotting switches ("テンプレート"), number format, axis letters and file
// name parts ("Unit"), comment, start and end words ("Coment"), wire-cut
// words ("WIRE") and switches ("WIRE詳細"), and the sub-program options
// ("サブファイル").
#include <array>
#include <string>

#include "classnc/NcPropCommon.h"

class QRadioButton;

// "テンプレート": fdef1, fdef2 and usr1 bits 6 to 8.
class Proftemplate : public CNcPropPage {
    Q_OBJECT
public:
    explicit Proftemplate(SystemData& store);
    void OnApply() override;

    void OnSelectToolFile();
    void OnSelectMachineFile();
    void OnNoToolLevelClicked();

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    // The open dialog over the folder of current; the chosen path or "".
    std::string ChooseFile(const std::string& current, const char* filter, const char* title,
                           const char* extension);

    std::string m_machinePath;
    std::string m_toolPath;
    ncprop::BitBoxes m_bits;
    QLineEdit* m_toolEdit = nullptr;     // 1181
    QLineEdit* m_machineEdit = nullptr;  // 1182
};

// "Unit": aCode1 to aCode8, aCode21, the number unit and the arc format.
class ProfUnit : public CNcPropPage {
    Q_OBJECT
public:
    explicit ProfUnit(SystemData& store);
    void OnApply() override;

protected:
    bool DoDataExchange(bool toControls) override;

private:
    // aCode6, aCode3, aCode4, aCode5, aCode1, aCode2, aCode21.
    std::array<std::string, 7> m_texts;
    std::array<QLineEdit*, 7> m_edits{};
    int m_unit = 1;
    int m_type = 0;
    int m_arc = 1;
    std::array<QRadioButton*, 7> m_radios{};  // 1172 to 1178
};

// Pages of plain words: each edit is one setting, copied when the page is
// built and written back at apply.
class CWordsPage : public CNcPropPage {
    Q_OBJECT
public:
    void OnApply() override;

protected:
    struct Word {
        int id;
        const char* label;
        std::string* setting;
    };
    CWordsPage(SystemData& store, const std::string& caption, const char* group,
               std::initializer_list<Word> words);
    bool DoDataExchange(bool toControls) override;

private:
    struct Field {
        std::string* setting;
        std::string value;
        QLineEdit* edit;
    };
    std::vector<Field> m_fields;
};

// "Coment": aCode10 to aCode12.
class ProfWord : public CWordsPage {
    Q_OBJECT
public:
    explicit ProfWord(SystemData& store);
};

// "WIRE": aCode13 to aCode17.
class ProfWireWord : public CWordsPage {
    Q_OBJECT
public:
    explicit ProfWireWord(SystemData& store);
};

// "WIRE詳細": aCode18 bits 1 to 6.
class ProfWCOption : public CNcPropPage {
    Q_OBJECT
public:
    explicit ProfWCOption(SystemData& store);
    void OnApply() override;

protected:
    bool DoDataExchange(bool) override { return true; }
    void OnFirstShow() override;

private:
    ncprop::BitBoxes m_bits;
};

// "サブファイル": usr5 bits 1 to 5 and the call and end words.
class SubfProp : public CNcPropPage {
    Q_OBJECT
public:
    explicit SubfProp(SystemData& store);
    void OnApply() override;

    void OnNameByNumber();
    void OnNameByFileNumber();
    void OnNameByFileNCD();

protected:
    bool DoDataExchange(bool toControls) override;
    void OnFirstShow() override;

private:
    void ShowNaming();

    int m_OptionWord = 0;
    ncprop::BitBoxes m_bits;  // bits 1, 4 and 5
    int m_byFileNumber = 0;   // bit 2
    int m_byFileNCD = 0;      // bit 3
    std::string m_CallText;
    std::string m_ReturnText;
    QLineEdit* m_callEdit = nullptr;    // 1225
    QLineEdit* m_returnEdit = nullptr;  // 1226
    std::array<QRadioButton*, 3> m_naming{};  // 1232 to 1234
};
