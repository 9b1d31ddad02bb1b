#pragma once
// Pieces shared by the pages of the class NC and contour option sheets:
// check boxes that stand for bits of one option word, numbers shown with
// the page's own print format, and lists filled from class menu files.
#include <cstddef>
#include <string>
#include <vector>

#include "core/DxfPropPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ncprop {

// Check boxes for bits of one option word. A click toggles the box's
// state and marks the page modified; the word is read at the page's first
// display and the states are put back into the word as stored at apply,
// so that bits edited by other pages keep their values.
class BitBoxes {
public:
    explicit BitBoxes(CDxfPropPage* page) : m_page(page) {}
    QCheckBox* add(int id, const char* label, int bit);
    void load(int word);
    int store(int word) const;
    int& state(int bit);
    QCheckBox* box(int bit) const;

private:
    struct Entry {
        QCheckBox* box;
        int bit;
        int state;
    };
    CDxfPropPage* m_page;
    std::vector<Entry> m_entries;
};

// An edit whose text changes mark the page modified.
QLineEdit* pageEdit(CDxfPropPage* page, int id);

// Fills combo with the lines of a class menu file: comment lines ("*"
// first) are skipped, every other line gives an item of its first
// maxBytes code page 932 bytes, empty lines included. A file that cannot be opened
// gives a stop box (path + missingSuffix when the file does not exist,
// the path alone otherwise) and leaves the items as they were. False then.
bool fillFromMenuFile(QComboBox* combo, const std::string& path, const char* missingSuffix,
                      std::size_t maxBytes);

} // namespace ncprop

// A page of the NC option sheets: numbers are shown with the page's own
// print format ("%3.2f" unless told) and read back with the page base's
// number check.
class CNcPropPage : public CDxfPropPage {
    Q_OBJECT
public:
    using CDxfPropPage::CDxfPropPage;

protected:
    static bool ExchangeShown(QLineEdit* edit, double& value, bool toControls, int decimals = 2);
};
