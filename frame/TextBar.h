#pragma once
// The text bar docked at the bottom of the main window: the current text
// string, its size, angle and layer, and the upper and lower tolerance
// texts of dimensions.
#include <QWidget>

class CBarEdit;
class SystemData;

class CLineTextBar : public QWidget {
    Q_OBJECT
public:
    // Control ids.
    enum : int {
        TextField = 1123,
        SizeField = 1124,
        AngleField = 1125,
        LayerField = 1126,
        UpperTolerance = 1127,
        LowerTolerance = 1128
    };

    // The tolerance fields copy their texts into settings themselves;
    // the owner handles the other four.
    CLineTextBar(SystemData& settings, QWidget* parent);

    // The field of a control id above, or null.
    CBarEdit* Field(int id) const;

private:
    SystemData& m_Settings;
    CBarEdit* m_Fields[6];
};
