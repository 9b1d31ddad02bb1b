/*
 * Builds a row of five edits found by control id, and marks each text change as the user's or the
 * program's. Write raises m_Writing around setText, and the handler of textChanged reads it to
 * fill the argument of changed.
 */
#include "frame/InputBar.h"

#include <QHBoxLayout>

CBarEdit::CBarEdit(int id, QWidget* parent, int width, bool readOnly)
    : QLineEdit(parent), m_Id(id)
{
    setObjectName(QString::number(id));
    setFixedWidth(width);
    setReadOnly(readOnly);
    if (readOnly)
        setFocusPolicy(Qt::NoFocus);
    connect(this, &QLineEdit::textChanged, this, [this] { emit changed(m_Writing == 0); });
}

void CBarEdit::Write(const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    if (text == QLineEdit::text())
        return;
    // setText sends textChanged before it returns, so the count is up while listeners run. A count
    // rather than a flag keeps the outer write marked when a listener calls Write on the same
    // field.
    ++m_Writing;
    setText(text);
    --m_Writing;
}

std::string CBarEdit::Text() const
{
    return QLineEdit::text().toStdString();
}

CInputBar::CInputBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_LabelA = new CBarEdit(LabelA, this, 56, true);
    m_FieldA = new CBarEdit(FieldA, this, 90);
    m_LabelB = new CBarEdit(LabelB, this, 56, true);
    m_FieldB = new CBarEdit(FieldB, this, 90);
    m_Relative = new CBarEdit(Relative, this, 260, true);
    for (CBarEdit* e : {m_LabelA, m_FieldA, m_LabelB, m_FieldB, m_Relative})
        layout->addWidget(e);
    m_LabelA->Write("角度");
    m_LabelB->Write("長さ");
}

CBarEdit* CInputBar::Field(int id) const
{
    for (CBarEdit* e : {m_LabelA, m_FieldA, m_LabelB, m_FieldB, m_Relative}) {
        if (e->Id() == id)
            return e;
    }
    return nullptr;
}
