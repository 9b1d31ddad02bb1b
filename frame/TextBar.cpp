/*
 * Lays out six edit fields in one row from a table, then wires the two tolerance fields so that
 * each change goes straight into the settings. Those settings are held by reference and must
 * outlive the bar. Fields are found by control id, so the table's order decides just their place
 * on screen.
 */
#include "frame/TextBar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "frame/InputBar.h"
#include "core/SystemData.h"

CLineTextBar::CLineTextBar(SystemData& settings, QWidget* parent)
    : QWidget(parent), m_Settings(settings)
{
    struct FieldLayout {
        int id;
        const char* label;  // nullptr: no label
        int width;
    };
    static const FieldLayout fields[6] = {
        {TextField, "文字", 300},      {SizeField, "サイズ", 50},
        {AngleField, "角度", 80},      {LayerField, "ﾚｲﾔ", 50},
        {UpperTolerance, nullptr, 80}, {LowerTolerance, nullptr, 80},
    };

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(3);
    for (int i = 0; i < 6; ++i) {
        if (fields[i].label)
            layout->addWidget(new QLabel(QString::fromUtf8(fields[i].label), this));
        m_Fields[i] = new CBarEdit(fields[i].id, this, fields[i].width);
        layout->addWidget(m_Fields[i]);
    }
    layout->addStretch(1);

    // The lookup follows the loop because Field reads through the m_Fields pointers, which are
    // unset until then.
    CBarEdit* upper = Field(UpperTolerance);
    CBarEdit* lower = Field(LowerTolerance);
    // The text is read when the signal arrives, not when connecting.
    connect(upper, &CBarEdit::changed, this,
            [this, upper] { m_Settings.DimensionStyle.upperTolerance = upper->Text(); });
    connect(lower, &CBarEdit::changed, this,
            [this, lower] { m_Settings.DimensionStyle.lowerTolerance = lower->Text(); });
}

CBarEdit* CLineTextBar::Field(int id) const
{
    for (CBarEdit* e : m_Fields) {
        if (e->Id() == id)
            return e;
    }
    return nullptr;
}
