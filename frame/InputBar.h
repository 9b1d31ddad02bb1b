#pragma once
// The edit fields of the control bars and the command input fields that
// sit on the right half of the attribute bar: two labelled number fields
// whose labels and contents follow the current command, and a read-only
// field for the relative coordinates of the last click.
#include <QLineEdit>
#include <QWidget>

#include <string>

// One edit field of a bar, known by its control id. A text the program
// writes sends the same change notice as typing; writing the text the
// field already shows is no change.
class CBarEdit : public QLineEdit {
    Q_OBJECT
public:
    CBarEdit(int id, QWidget* parent, int width, bool readOnly = false);

    int Id() const { return m_Id; }
    // Writes the text as the program does.
    void Write(const std::string& utf8);
    std::string Text() const;

signals:
    // The text changed; byUser is false while the program writes it.
    void changed(bool byUser);

private:
    int m_Id;
    int m_Writing = 0;
};

class CInputBar : public QWidget {
    Q_OBJECT
public:
    // Control ids of the input fields.
    enum : int {
        LabelA = 1127,
        FieldA = 1124,
        LabelB = 1129,
        FieldB = 1125,
        Relative = 1126
    };

    explicit CInputBar(QWidget* parent);

    // The field of a control id above, or null.
    CBarEdit* Field(int id) const;

private:
    CBarEdit* m_LabelA;
    CBarEdit* m_FieldA;
    CBarEdit* m_LabelB;
    CBarEdit* m_FieldB;
    CBarEdit* m_Relative;
};
