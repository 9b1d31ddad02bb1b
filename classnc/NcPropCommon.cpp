/*
 * Ties check boxes to numbered bits of an option word and gives the pages their shared edit
 * fields, list filling and number exchange. A page adds its boxes first, then load sets them from
 * a word, and store puts their states into a word. Changes by the user mark the page as modified;
 * values set by the code do not.
 */
#include "classnc/NcPropCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "toolfile/ClassMenuGrammar.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/sm_state.h"

namespace ncprop {

QCheckBox* BitBoxes::add(int id, const char* label, int bit)
{
    auto* box = withId(new QCheckBox(QString::fromUtf8(label), m_page), id);
    const std::size_t index = m_entries.size();
    m_entries.push_back({box, bit, 0});
    // Holds the index and not a pointer to the entry, since later add calls may move the entries
    // in memory.
    QObject::connect(box, &QCheckBox::clicked, m_page, [this, index] {
        Entry& e = m_entries[index];
        e.state = e.state == 1 ? 0 : 1;
        e.box->setChecked(e.state == 1);
        m_page->SetModified();
    });
    return box;
}

void BitBoxes::load(int word)
{
    for (Entry& e : m_entries) {
        e.state = gs_BitChkNo(word, e.bit) ? 1 : 0;
        e.box->setChecked(e.state == 1);
    }
}

int BitBoxes::store(int word) const
{
    for (const Entry& e : m_entries)
        word = gs_BitSetNo(word, e.bit, e.state);
    return word;
}

// For a bit without a box this gives the first entry's state, so pass only bits that were added,
// and never call it before the first add.
int& BitBoxes::state(int bit)
{
    for (Entry& e : m_entries) {
        if (e.bit == bit)
            return e.state;
    }
    return m_entries.front().state;
}

QCheckBox* BitBoxes::box(int bit) const
{
    for (const Entry& e : m_entries) {
        if (e.bit == bit)
            return e.box;
    }
    return nullptr;
}

QLineEdit* pageEdit(CDxfPropPage* page, int id)
{
    auto* edit = withId(new QLineEdit(page), id);
    QObject::connect(edit, &QLineEdit::textEdited, page, [page] { page->SetModified(); });
    return edit;
}

bool fillFromMenuFile(QComboBox* combo, const std::string& path, const char* missingSuffix,
                      std::size_t maxBytes)
{
    try {
        // Cut by code page 932 bytes, as the file is laid out, never
        // inside a double-byte character.
        const std::vector<std::string> entries = ReadMenuEntries(path, maxBytes);
        // Reached only after the whole file has been read, so a failed read leaves the old items
        // in place.
        combo->clear();
        for (const std::string& entry : entries)
            combo->addItem(QString::fromStdString(entry));
        return true;
    } catch (const platform::FileError& e) {
        const std::string text =
            e.kind() == platform::FileError::Kind::Missing ? path + missingSuffix : path;
        platform::messageBox(text, platform::MbButtons::Ok, platform::MbIcon::Error);
        return false;
    }
}

} // namespace ncprop

bool CNcPropPage::ExchangeShown(QLineEdit* edit, double& value, bool toControls, int decimals)
{
    if (toControls) {
        // decimals matters only in this direction: 80 gives "80.00" with 2 and " 80" with 0,
        // padded to three characters.
        edit->setText(QString::fromStdString(platform::formatC("%3.*f", decimals, value)));
        return true;
    }
    return ExchangeDouble(edit, value, false);
}
