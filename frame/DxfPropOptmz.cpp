/*
 * Edits seven optimisation switches, kept as bits 1 to 7 of option word 6, and one gap length.
 * OnFirstShow loads the bits into m_states and the boxes, the click handlers keep m_states
 * current, and OnApply packs them back; the gap goes through DoDataExchange instead. OnApply has
 * to follow OnFirstShow, because until then m_states holds zeros that would replace the stored
 * switches.
 */
#include "frame/DxfPropOptmz.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "shapemath/sm_state.h"

ProfOPtmz::ProfOPtmz(SystemData& store) : CDxfPropPage(store, "最適化")
{
    m_gap = store.NcSystemData.fuzzyJoinMax;

    struct Box {
        int id;
        const char* label;
    };
    // The position decides the bit: entry i stands for bit i + 1, so 1095 at index 4 is bit 5 and
    // sits in grid row 5.
    static const Box kBoxes[] = {
        {1091, "工具オフセットで最適化を行う"},
        {1092, "図形オフセットで最適化を行う"},
        {1093, "最適化ログファイルを作成する"},
        {1094, "最適化実行時にメッセージを表示する"},
        {1095, "あいまい接続を実行する　　　　　　　　　最大値"},
        {1096, "接続補正を行なった場合線幅でﾕｰｻﾞｰに知らせる"},
        {1185, "微小コーナーＲをキャンセルする"},
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("図形の接続状態判定による最適化オプション"), this), 0, 0, 1, 2);
    for (int i = 0; i < 7; ++i) {
        auto* box = withId(new QCheckBox(QString::fromUtf8(kBoxes[i].label), this), kBoxes[i].id);
        m_boxes[static_cast<std::size_t>(i)] = box;
        grid->addWidget(box, i + 1, 0);
        // setChecked does not send clicked, so filling the boxes in OnFirstShow does not mark the
        // page as modified.
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
            m_states[static_cast<std::size_t>(i)] = on ? 1 : 0;
            SetModified();
        });
    }
    // The gap stands at the end of the line of the fuzzy-connection box.
    m_gapEdit = withId(new QLineEdit(this), 1225);
    grid->addWidget(m_gapEdit, 5, 1);
    connect(m_gapEdit, &QLineEdit::textEdited, this, [this] { SetModified(); });
}

void ProfOPtmz::OnFirstShow()
{
    const int word = m_store.OptionWords[6];
    for (int n = 1; n <= 7; ++n) {
        const bool on = gs_BitChkNo(word, n);
        m_states[static_cast<std::size_t>(n - 1)] = on ? 1 : 0;
        m_boxes[static_cast<std::size_t>(n - 1)]->setChecked(on);
    }
}

bool ProfOPtmz::DoDataExchange(bool toControls)
{
    return ExchangeDoubleRange(m_gapEdit, m_gap, toControls, GapMin, GapMax);
}

void ProfOPtmz::OnApply()
{
    // Starts from the stored word, so that its other bits carry over.
    int word = m_store.OptionWords[6];
    for (int n = 1; n <= 7; ++n)
        word = gs_BitSetNo(word, n, m_states[static_cast<std::size_t>(n - 1)]);
    m_store.OptionWords[6] = static_cast<std::uint16_t>(word);
    m_store.NcSystemData.fuzzyJoinMax = m_gap;
    SetModified(false);
}
