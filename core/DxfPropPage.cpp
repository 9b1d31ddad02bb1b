/*
 * Carries settings between the members of an options page and its controls, in a direction chosen
 * by toControls. SetActive fills the controls and KillActive reads them back, both through the
 * page's own DoDataExchange, which can be built from the Exchange functions here. An exchange that
 * refuses its field returns false and leaves the member as it was.
 */
#include "core/DxfPropPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <optional>

#include "core/DxfPropChooser.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {

// Returns false in every case, so that an exchange can show the message and fail in one return
// statement. The text is selected so that typing replaces it.
bool refuse(QLineEdit* edit, const std::string& message)
{
    platform::messageBox(message, platform::MbButtons::Ok, platform::MbIcon::Warning);
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace

CDxfPropPage::CDxfPropPage(SystemData& store, const std::string& caption)
    : m_store(store), m_caption(caption)
{
}

void CDxfPropPage::SetActive()
{
    // The flag is never cleared, so OnFirstShow runs once and later visits keep the members as
    // edited. It must run before the exchange, which shows what it loaded.
    if (!m_shown) {
        m_shown = true;
        OnFirstShow();
    }
    DoDataExchange(true);
}

bool CDxfPropPage::KillActive()
{
    return DoDataExchange(false);
}

void CDxfPropPage::SetModified(bool modified)
{
    // The signal goes out even when the flag does not change.
    m_modified = modified;
    emit modifiedChanged();
}

bool CDxfPropPage::ExchangeU16(QLineEdit* edit, std::uint16_t& value, bool toControls)
{
    if (toControls) {
        edit->setText(QString::number(value));
        return true;
    }
    const std::string text = edit->text().toStdString();
    if (!platform::isIntegerText(text))
        return refuse(edit, "整数を入力してください。");
    // The setting holds 0 to 65535; a value it cannot hold is refused
    // rather than stored wrapped round.
    const int v = platform::parseInt(text);
    if (v < 0 || v > 65535)
        return refuse(edit, "0 から 65535 までの整数を入力してください。");
    value = static_cast<std::uint16_t>(v);
    return true;
}

bool CDxfPropPage::ExchangeDouble(QLineEdit* edit, double& value, bool toControls)
{
    if (toControls) {
        // Fifteen digits show 0.1 as 0.1, where seventeen would show 0.10000000000000001.
        edit->setText(QString::fromStdString(platform::formatC("%.15g", value)));
        return true;
    }
    const std::string text = edit->text().toStdString();
    const double v = platform::isNumberText(text) ? platform::parseDouble(text) : 0.0;
    // The text is tested again because the 0.0 put in for an unreadable text is itself finite and
    // would pass as a number.
    if (!platform::isNumberText(text) || !std::isfinite(v))
        return refuse(edit, "数値を入力してください。");
    value = v;
    return true;
}

bool CDxfPropPage::ReadDouble(const QLineEdit* edit, double& value)
{
    const std::string text = edit->text().toStdString();
    if (!platform::isNumberText(text))
        return false;
    const double v = platform::parseDouble(text);
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool CDxfPropPage::ExchangeDoubleRange(QLineEdit* edit, double& value, bool toControls,
                                       double min, double max)
{
    // Works on a copy, so a number that reads but lies outside the range never reaches value. Both
    // limits are allowed: with 1 to 10, 10 passes and 10.5 is refused.
    double v = value;
    if (!ExchangeDouble(edit, v, toControls))
        return false;
    if (!toControls && (v < min || v > max))
        return refuse(edit, platform::formatC("%g から %g までの数値を入力してください。", min, max));
    value = v;
    return true;
}

void CDxfPropPage::ExchangeCheck(QCheckBox* box, int& value, bool toControls)
{
    // Any value but 0 checks the box, but reading back gives only 0 or 1, so a 4 returns as 1.
    if (toControls)
        box->setChecked(value != 0);
    else
        value = box->isChecked() ? 1 : 0;
}

void CDxfPropPage::ConnectAllOnOff(QPushButton* allOn, QPushButton* allOff,
                                   std::span<QCheckBox* const> boxes)
{
    // The lambdas copy the span, not the pointers it views, so the array behind it must live as
    // long as the buttons can be clicked.
    connect(allOn, &QPushButton::clicked, this, [this, boxes] { SetAllChecked(boxes, true); });
    connect(allOff, &QPushButton::clicked, this, [this, boxes] { SetAllChecked(boxes, false); });
}

void CDxfPropPage::SetAllChecked(std::span<QCheckBox* const> boxes, bool on)
{
    for (QCheckBox* box : boxes)
        box->setChecked(on);
    SetModified();
}

void CDxfPropPage::ChooseSwatchColour(COLORREF& colour, CDxfColourSwatch* swatch)
{
    const std::optional<COLORREF> chosen = dxfprop::chooseColour(colour, this);
    if (!chosen)
        return;
    colour = *chosen;
    swatch->setColour(colour);
    SetModified();
}

void CDxfPropPage::ExchangeText(QLineEdit* edit, std::string& value, bool toControls)
{
    if (toControls)
        edit->setText(QString::fromStdString(value));
    else
        value = edit->text().toStdString();
}
