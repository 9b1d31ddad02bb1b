/*
 * Builds the pages of a wizard that gathers the values of a new tool and returns them as one
 * ToolWizardValues. The page constructors lay out labels and controls; the texts come later, when
 * QWizard calls initializePage() and this runs the page's fill() against the editor's current
 * fields. Nothing is written back to the editor here: the caller runs the sheet and, once it is
 * accepted, reads values(). The pages keep a plain pointer to the editor, so it must outlive the
 * sheet.
 */
#include "qeltool/ToolWizard.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/numbers.h"
#include "qeltool/qeltoolDlg.h"

namespace {
namespace toolwizard {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace toolwizard
} // namespace

ToolWizardPage::ToolWizardPage(const QString& caption, const QString& text, CqeltoolDlg* editor)
    : m_Editor(editor)
{
    setTitle(caption);
    // The layout installs itself on the page and must exist before addText(), addEdit() or
    // addCombo(), which all reach it through layout().
    new QVBoxLayout(this);
    addText(text);
}

void ToolWizardPage::initializePage()
{
    // QWizard calls this again when the user goes back and then forward to the page, so without
    // the flag fill() would overwrite what was typed.
    if (m_Filled)
        return;
    fill();
    m_Filled = true;
}

void ToolWizardPage::addText(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    layout()->addWidget(label);
}

// Controls stack from top to bottom in the order of the add calls, so a constructor sets the
// page's look by its call order.
QLineEdit* ToolWizardPage::addEdit(int id)
{
    auto* edit = new QLineEdit(this);
    // Ids repeat between pages (ctl1006 is on several), so a lookup by object name has to start at
    // one page, not at the whole sheet.
    edit->setObjectName(QString("ctl%1").arg(id));
    layout()->addWidget(edit);
    return edit;
}

QComboBox* ToolWizardPage::addCombo(int id)
{
    auto* combo = new QComboBox(this);
    combo->setEditable(true);
    combo->setObjectName(QString("ctl%1").arg(id));
    layout()->addWidget(combo);
    return combo;
}

ToolWizardA::ToolWizardA(CqeltoolDlg* editor)
    : ToolWizardPage("qelCAD TOOL Wizard",
                     "ようこそ　工具登録へ\n\nqelCAD　新規工具登録ウィザードを実行します\n\n現在の工具ファイル名は", editor)
{
    addText(QString());
    path = addEdit(1006);
}

void ToolWizardA::fill()
{
    path->setText(toolwizard::q(m_Editor->toolFilePath()));
}

ToolWizardB::ToolWizardB(CqeltoolDlg* editor)
    : ToolWizardPage("qelCAD TOOL Wizard　2", "登録工具の種類を選択します　", editor)
{
    kind = addCombo(1000);
    // An editable combo takes the focus for its inner line edit, so the filter sits on the combo
    // itself.
    kind->installEventFilter(this);
}

void ToolWizardB::fill()
{
    m_Editor->FillKindCombo(kind);
    // A prompt, not a kind: eventFilter() replaces it with the editor's kind when the combo gains
    // focus.
    kind->setEditText("工具種類を選択する");
}

bool ToolWizardB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == kind && event->type() == QEvent::FocusIn)
        kind->setEditText(toolwizard::q(m_Editor->fields().kind));
    // The base filter lets the event through, so the combo still handles its own focus change.
    return ToolWizardPage::eventFilter(watched, event);
}

ToolWizardC::ToolWizardC(CqeltoolDlg* editor)
    : ToolWizardPage("プロパティ ページ3", "工具径を入力します\n\n現在登録されていない値を入力します", editor)
{
    diameter = addEdit(1006);
    addText("登録工具径を表示します");
    addCombo(1000);
}

void ToolWizardC::fill()
{
    diameter->setText(toolwizard::q(m_Editor->fields().DA));
}

ToolWizardD::ToolWizardD(CqeltoolDlg* editor)
    : ToolWizardPage("プロパティ ページ4", "有効刃長を入力します\n\n無効刃長を入力します", editor)
{
    addText("現在の工具種類、径を表示してください");
    length = addEdit(1006);
    ineffective = addEdit(1007);
}

void ToolWizardD::fill()
{
    length->setText(toolwizard::q(m_Editor->fields().SL));
    ineffective->setText(toolwizard::q(m_Editor->fields().GL));
}

ToolWizardE::ToolWizardE(CqeltoolDlg* editor)
    : ToolWizardPage("プロパティ ページ5",
                     "NC情報の入力を行います\n\n\tＴ番号を入力してください\n\n\nT番号の重複は自動チェックされます\n\n\n"
                     "\t現在登録済みT番号の表示",
                     editor)
{
    toolNumber = addEdit(1006);
    freeNumbers = addCombo(1000);
}

void ToolWizardE::fill()
{
    toolNumber->setText(toolwizard::q(m_Editor->fields().TN));
    // The list is requested at the first showing, not in the constructor, and is not refreshed
    // when the user returns to the page.
    m_Editor->FillFreeToolNumbers(freeNumbers);
}

ToolWizardF::ToolWizardF(CqeltoolDlg* editor)
    : ToolWizardPage("プロパティ ページ6",
                     "登録工具のNC情報を入力します\n\n\t固定サイクルGコード\n\nエンドミルの場合は\n工具径補正番号を入力します",
                     editor)
{
    cycle = addEdit(1006);
    addText("固定サイクルを使用する工具の場合は\n１回の切り込み量(Q)の入力を行います");
    peck = addEdit(1007);
}

void ToolWizardF::fill()
{
    cycle->setText(toolwizard::q(m_Editor->fields().GD));
    peck->setText(toolwizard::q(m_Editor->fields().QQ));
}

ToolWizardG::ToolWizardG(CqeltoolDlg* editor)
    : ToolWizardPage("プロパティ ページ7",
                     "登録工具のNC情報を入力します\n\n\n\t    回転数（rpm）\n\n\n\t    切削速度（feed）", editor)
{
    speed = addEdit(1006);
    feed = addEdit(1007);
}

void ToolWizardG::fill()
{
    speed->setText(toolwizard::q(m_Editor->fields().SE));
    feed->setText(toolwizard::q(m_Editor->fields().FE));
}

ToolWizardH::ToolWizardH(CqeltoolDlg* editor)
    : ToolWizardPage("プロパティ ページ8",
                     "加工時の工具優先レベル番号を入力します\n\nクラス要素のNCデータ変換は、\nこの工具レベル番号順で作成されます",
                     editor)
{
    level = addEdit(1006);
    addText("工具レベル番号の設定は重要な項目です\ndefault.tlの工具ファイルを参考にしてください\n"
            "または、ヘルプの工具登録の説明を参照してください");
}

void ToolWizardH::fill()
{
    level->setText(toolwizard::q(m_Editor->fields().LV));
}

ToolWizardI::ToolWizardI(CqeltoolDlg* editor)
    : ToolWizardPage("プロパティ ページ9", "切削油の使用を設定します", editor)
{
    const char* labels[5] = {"通常（M08を使用する）", "エアーﾌﾞﾛｰを使用する", "主軸クーランﾄを使用する", "使用しない",
                             "Mコードで指示する"};
    // coolant() tells the buttons apart by this index, so labels and indices must stay in step.
    // The names run from ctl1014 to ctl1018. Sharing one parent makes the radio buttons exclusive,
    // and none starts checked.
    for (int i = 0; i < 5; ++i) {
        buttons[i] = new QRadioButton(labels[i], this);
        buttons[i]->setObjectName(QString("ctl%1").arg(1014 + i));
        layout()->addWidget(buttons[i]);
    }
    mCode = addEdit(1006);
}

// Codes 8, 58 and 1 are the ids of the editor's own coolant buttons. The last button instead takes
// the number typed in mCode, so 7 typed there returns 7.
int ToolWizardI::coolant() const
{
    if (buttons[0]->isChecked())
        return 8;
    if (buttons[2]->isChecked())
        return 58;
    if (buttons[3]->isChecked())
        return 1;
    if (buttons[4]->isChecked())
        return platform::parseInt(toolwizard::text(mCode));
    return -1;
}

CToolWizardFinish::CToolWizardFinish(CqeltoolDlg* editor)
    : ToolWizardPage("プロパティ ページ",
                     "工具情報の入力は完了しました\n\n\n追加登録する場合は完了を押してください", editor)
{
    auto* label = new QLabel("ここに工具情報を表示します", this);
    label->setObjectName("ctl1022");
    layout()->addWidget(label);
}

// The pages are created without a parent; addPage() then hands each one to the sheet, which
// deletes it.
CToolWizardSheet::CToolWizardSheet(const QString& caption, CqeltoolDlg* editor)
    : pageA(new ToolWizardA(editor)), pageB(new ToolWizardB(editor)), pageC(new ToolWizardC(editor)),
      pageD(new ToolWizardD(editor)), pageE(new ToolWizardE(editor)), pageF(new ToolWizardF(editor)),
      pageG(new ToolWizardG(editor)), pageH(new ToolWizardH(editor)), pageI(new ToolWizardI(editor)),
      pageFinish(new CToolWizardFinish(editor))
{
    setWindowTitle(caption);
    // The list order is the order the user walks through, because addPage() gives rising ids and
    // no page overrides the next one. The casts give the braces one common element type.
    for (QWizardPage* page : {static_cast<QWizardPage*>(pageA), static_cast<QWizardPage*>(pageB),
                              static_cast<QWizardPage*>(pageC), static_cast<QWizardPage*>(pageD),
                              static_cast<QWizardPage*>(pageE), static_cast<QWizardPage*>(pageF),
                              static_cast<QWizardPage*>(pageG), static_cast<QWizardPage*>(pageH),
                              static_cast<QWizardPage*>(pageI), static_cast<QWizardPage*>(pageFinish)})
        addPage(page);
}

// Reads the controls directly. Pages are filled on first showing and Finish comes on the last
// page, so after acceptance all pages have been filled; before that, an unvisited page yields
// empty strings.
ToolWizardValues CToolWizardSheet::values() const
{
    using toolwizard::text;
    ToolWizardValues v;
    v.kind = pageB->kind->currentText().toStdString();
    v.DA = text(pageC->diameter);
    v.SL = text(pageD->length);
    v.GL = text(pageD->ineffective);
    v.TN = text(pageE->toolNumber);
    v.GD = text(pageF->cycle);
    v.QQ = text(pageF->peck);
    v.SE = text(pageG->speed);
    v.FE = text(pageG->feed);
    v.LV = text(pageH->level);
    v.coolant = pageI->coolant();
    return v;
}
