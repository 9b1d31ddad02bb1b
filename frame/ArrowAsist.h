#pragma once
// The modeless dimension-assist dialog "寸法補助": six check boxes that
// switch parts of the next dimensions off or change them (arrows inside,
// no first or second extension line, an origin mark for the first arrow,
// no arrows, no dimension line). The switches are the dimension-assist
// flags of the dimension style, bit n for box 1090 + n; the dimension
// tool stores them in each new dimension. Esc, the close box and "閉じる"
// hide the dialog and keep the flags; destroying it clears them.
// Controls carry their dialog control id as object name.
#include <QDialog>

#include <array>
#include <cstdint>

#include "core/SystemData.h"

class QCheckBox;

class CArrowAsist : public QDialog {
    Q_OBJECT
public:
    // Clears the flags; the owner shows the dialog.
    CArrowAsist(SdDimensionStyle& style, QWidget* owner);
    // The final clean-up: the flags are cleared and the global pointer
    // forgets the dialog.
    ~CArrowAsist() override;

    QCheckBox* Box(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Ticks the boxes of the flags that are set; boxes of flags that are
    // off stay as they are.
    void OnPaintStep();
    void OnBoxClicked(int n);

    SdDimensionStyle& m_Style;
    std::array<std::uint8_t, 6> m_Switches{};
    int m_Flags = 0;
    std::array<QCheckBox*, 6> m_Boxes{};
};

// The one dimension-assist dialog, or null.
extern CArrowAsist* m_pArrowAsist;
