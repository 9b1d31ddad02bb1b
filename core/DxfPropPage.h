#pragma once
// A page of the options sheet. It keeps copies of its settings as members:
// the page copies them from the store when it is built or first shown,
// data exchange moves them between the members and the controls, and the
// sheet's apply writes them back into the store. Controls carry their
// dialog control id as object name.
#include <QWidget>

#include <cstdint>
#include <span>
#include <string>

#include "core/SystemData.h"
#include "platform/colorref.h"

class CDxfColourSwatch;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CDxfPropPage : public QWidget {
    Q_OBJECT
public:
    CDxfPropPage(SystemData& store, const std::string& caption);

    const std::string& Caption() const { return m_caption; }

    // The sheet shows the page: the first time the page takes what it reads
    // at its first display, then its controls are filled from the members.
    void SetActive();
    // The sheet leaves the page (another tab, OK, Apply): the controls are
    // read into the members. A field that does not read is refused with a
    // message, gets the focus, and the page stays: false.
    bool KillActive();
    // Writes the members into the store. Only pages that were shown are
    // applied.
    virtual void OnApply() = 0;
    // The checks a page makes before it is applied; false (after its
    // message) keeps the sheet open on the page and applies nothing more.
    virtual bool CanApply() { return true; }

    bool WasShown() const { return m_shown; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true);

    // Data exchange of one control, for pages and for the small dialogs
    // that exchange their fields in the same way. The numeric forms refuse
    // a text that is not a number of the field's kind with the standard
    // message.
    static bool ExchangeU16(QLineEdit* edit, std::uint16_t& value, bool toControls);
    static bool ExchangeDouble(QLineEdit* edit, double& value, bool toControls);
    // The field's number without a message, for fields read as they are
    // typed: false, and value unchanged, while the text is not a finite
    // number.
    static bool ReadDouble(const QLineEdit* edit, double& value);
    static bool ExchangeDoubleRange(QLineEdit* edit, double& value, bool toControls, double min,
                                    double max);
    static void ExchangeCheck(QCheckBox* box, int& value, bool toControls);
    static void ExchangeText(QLineEdit* edit, std::string& value, bool toControls);

signals:
    void modifiedChanged();

protected:
    // toControls: members to controls; else controls to members, false
    // when a field was refused.
    virtual bool DoDataExchange(bool toControls) = 0;
    // What the page reads from the store at its first display.
    virtual void OnFirstShow() {}

    // "All On" / "All Off": the buttons check or clear every box of the
    // group and mark the page modified.
    void ConnectAllOnOff(QPushButton* allOn, QPushButton* allOff,
                         std::span<QCheckBox* const> boxes);
    // The colour button of a page with one swatch: the colour dialog starts
    // from colour; a choice goes into colour and the swatch and marks the
    // page modified. Cancelling leaves all as it was.
    void ChooseSwatchColour(COLORREF& colour, CDxfColourSwatch* swatch);

    SystemData& m_store;

private:
    void SetAllChecked(std::span<QCheckBox* const> boxes, bool on);

    std::string m_caption;
    bool m_shown = false;
    bool m_modified = false;
};

// Gives a control its dialog control id as object name; returns it.
template <class W>
W* withId(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}
