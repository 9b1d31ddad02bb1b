/*
 * Shows one option word as eight check boxes. OnFirstShow unpacks the word into m_bits and the
 * boxes, each click updates its entry in m_bits, and OnApply packs m_bits into the word again. The
 * two derived pages add just a caption, a word index and the labels.
 */
#include "frame/DxfPropBit8.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "shapemath/sm_state.h"

namespace {

// Control ids of the boxes of bits 1 to 8.
constexpr int kBoxIds[8] = {1091, 1092, 1093, 1094, 1095, 1096, 1185, 1186};

} // namespace

CBit8Page::CBit8Page(SystemData& store, const std::string& caption, int word,
                     const std::array<const char*, 8>& labels)
    : CDxfPropPage(store, caption), m_wordIndex(word)
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 8; ++i) {
        auto* box = withId(new QCheckBox(QString::fromUtf8(labels[static_cast<std::size_t>(i)]), this), kBoxIds[i]);
        m_boxes[static_cast<std::size_t>(i)] = box;
        layout->addWidget(box);
        // clicked comes from the user and not from setChecked, so filling the boxes in OnFirstShow
        // does not mark the page as modified.
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
            m_bits[static_cast<std::size_t>(i)] = on ? 1 : 0;
            SetModified();
        });
    }
    layout->addStretch();
}

void CBit8Page::OnFirstShow()
{
    const int word = m_store.OptionWords[static_cast<std::size_t>(m_wordIndex)];
    // Bits count from 1 and the arrays from 0: bit 6 is entry 5, the box with id 1096.
    for (int n = 1; n <= 8; ++n) {
        const bool on = gs_BitChkNo(word, n);
        m_bits[static_cast<std::size_t>(n - 1)] = on ? 1 : 0;
        m_boxes[static_cast<std::size_t>(n - 1)]->setChecked(on);
    }
}

void CBit8Page::OnApply()
{
    // Only bits 1 to 8 are kept.
    int word = 0;
    for (int n = 1; n <= 8; ++n)
        word = gs_BitSetNo(word, n, m_bits[static_cast<std::size_t>(n - 1)]);
    m_store.OptionWords[static_cast<std::size_t>(m_wordIndex)] = static_cast<std::uint16_t>(word);
    SetModified(false);
}

// A label's place in the list fixes its bit, so labels must not be reordered. The reserved ones
// are working boxes too, and their bits are stored like the others.
CBIT8SYSA::CBIT8SYSA(SystemData& store)
    : CBit8Page(store, "システム詳細", 11,
                {"オプション設定ﾃﾞｰﾀは手動で保存する", "十字カーソルを使用する", "-  （予約）",
                 "-  （予約）", "作図はマウス指示２回で行なう", "印刷でA4を使用する",
                 "印刷で横向きを使用する", "印刷でモノクロを使用する"})
{
}

CBIT8SYSB::CBIT8SYSB(SystemData& store)
    : CBit8Page(store, "クラス詳細", 12,
                {"-  （予約）", "-  （予約）", "原点参照時の端点使用を許可する", "-  （予約）",
                 "起動時に工具ファイルを読み込む",
                 "工具データのインポート時にメニューファイルを作成する",
                 "マウス中央ボタンをクラス要素の確定に使用する",
                 "マウスによる座標値入力は図形の参照のみで行なう"})
{
}
