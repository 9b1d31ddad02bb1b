#pragma once
// The two option-bit pages: eight check boxes for bits 1 to 8 of one
// option word, "システム詳細" for usr11 and "クラス詳細" for usr12.
#include <array>
#include <cstdint>

#include "core/DxfPropPage.h"

class QCheckBox;

class CBit8Page : public CDxfPropPage {
    Q_OBJECT
public:
    void OnApply() override;

protected:
    CBit8Page(SystemData& store, const std::string& caption, int word,
              const std::array<const char*, 8>& labels);
    bool DoDataExchange(bool) override { return true; }
    void OnFirstShow() override;

private:
    int m_wordIndex;
    std::array<int, 8> m_bits{};
    std::array<QCheckBox*, 8> m_boxes{};
};

// usr11: manual saving of the settings, cross cursor, two-click drawing,
// printing on A4, landscape and in monochrome.
class CBIT8SYSA : public CBit8Page {
    Q_OBJECT
public:
    explicit CBIT8SYSA(SystemData& store);
};

// usr12: end points for the origin click, the tool file at start, menu
// files on tool import, the middle button and coordinates by picks only.
class CBIT8SYSB : public CBit8Page {
    Q_OBJECT
public:
    explicit CBIT8SYSB(SystemData& store);
};
