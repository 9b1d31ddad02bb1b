#pragma once
// The attribute bar: the line style, width, layer, Z height and named
// preset that every new figure receives, and on its right half the
// command input fields. The presets come from "PartAtt.ini" in the
// program folder, which the user maintains.
#include <QWidget>

#include <string>

class QComboBox;
class QToolBar;
class CBarEdit;
class CInputBar;
class SystemData;

class CLineAttriBar : public QWidget {
    Q_OBJECT
public:
    // Control ids.
    enum : int {
        StyleBox = 1119,
        WidthBox = 1120,
        PresetBox = 1121,
        LayerField = 1122,
        HeightField = 1123
    };

    CLineAttriBar(SystemData& settings, QWidget* parent);

    QComboBox* Box(int id) const;
    CBarEdit* LayerEdit() const { return m_Layer; }
    CBarEdit* HeightEdit() const { return m_Height; }
    CInputBar* InputFields() const { return m_Input; }

    // Moves the controls, the input fields one by one among them, into the
    // tool bar as its items and hides the emptied bar: a window too narrow
    // for all of them folds the last ones behind the tool bar's extension
    // button instead of growing wider than the screen.
    void PlaceInto(QToolBar* bar);

    // Rereads the preset list from the file, each time the preset box
    // gets the focus.
    void OnPresetSetFocus();
    // Applies the preset chosen at index.
    void OnPresetSelChange(int index);
    void OnStyleSelChange(int index);
    void OnWidthSelChange(int index);

    // Applies one preset line to the current attributes.
    void ApplyPreset(const std::string& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SystemData& m_Settings;
    QComboBox* m_Style;
    QComboBox* m_Width;
    CBarEdit* m_Layer;
    CBarEdit* m_Height;
    QComboBox* m_Preset;
    CInputBar* m_Input;
};
