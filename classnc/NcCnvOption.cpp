#include "classnc/NcCnvOption.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>
#include <cmath>

#include "classnc/NcPropSheets.h"
#include "core/CommandIds.h"
#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "filekit/filekit.h"
#include "platform/commandrouter.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/sm_state.h"

QPointer<NcCnvOption> m_pNcCnvOption;

namespace {

struct PathParts {
    std::string drive, folder, name, extension;
};

PathParts split(const std::string& path)
{
    char drive[1024];
    char folder[1024];
    char name[1024];
    char ext[1024];
    SplitPath(path, drive, folder, name, ext);
    return {drive, folder, name, ext};
}

QLineEdit* edit(QWidget* parent, int id, bool right)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    if (right)
        e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton* button(QWidget* parent, int id, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}

} // namespace

NcCnvOption::NcCnvOption(Shell* parent, SystemData& store)
    : QDialog(parent ? parent->Window() : nullptr), m_shell(parent), m_store(store)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_Comment = store.NcSystemData.aCode10;
    m_Number = split(store.NcSystemData.NcFileName).name;
    m_BaseHeight = platform::formatC("%3.3f", store.ClassSettings.UserBaseHeight);

    // 178 by 87 dialog units, or as wide as the caption needs.
    resize(267, 141);
    auto* grid = new QGridLayout(this);
    m_commentEdit = edit(this, 1040, false);
    m_numberEdit = edit(this, 1041, true);
    m_heightEdit = edit(this, 1042, true);
    grid->addWidget(new QLabel(QStringLiteral("Coment"), this), 0, 0);
    grid->addWidget(m_commentEdit, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("No"), this), 1, 0);
    grid->addWidget(m_numberEdit, 1, 1);
    QPushButton* choose = button(this, 1043, "：：：");
    grid->addWidget(choose, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Base H"), this), 2, 0);
    grid->addWidget(m_heightEdit, 2, 1);
    QPushButton* option = button(this, 1007, "Option");
    QPushButton* go = button(this, 1008, "Go");
    grid->addWidget(option, 3, 1);
    grid->addWidget(go, 3, 2);
    m_captionRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addItem(m_captionRoom, 4, 0, 1, 3);

    DoDataExchange(true);
    SetCaption(store.CommandInputs.VersionTitle + "  " + store.NcSystemData.aCode9);

    connect(m_commentEdit, &QLineEdit::textEdited, this, &NcCnvOption::OnCommentChange);
    connect(m_numberEdit, &QLineEdit::textEdited, this, &NcCnvOption::OnNumberChange);
    connect(m_heightEdit, &QLineEdit::textEdited, this, &NcCnvOption::OnBaseHeightChange);
    connect(choose, &QPushButton::clicked, this, &NcCnvOption::OnSelectNcFile);
    connect(option, &QPushButton::clicked, this, &NcCnvOption::OnOption);
    connect(go, &QPushButton::clicked, this, &NcCnvOption::OnGo);
}

NcCnvOption::~NcCnvOption() = default;

void NcCnvOption::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
    // The caption says where the program goes, so the window is made wide
    // enough for all of it (up to the screen's width): its text in the
    // bold face of title bars, with a quarter more for the window
    // manager's own title font, and the icon and three buttons of the
    // title bar, each about a line high, with their gaps.
    constexpr int TitleBarLines = 6;
    QFont bold = font();
    bold.setBold(true);
    int wanted = QFontMetrics(bold).horizontalAdvance(windowTitle()) * 5 / 4 +
                 TitleBarLines * fontMetrics().height();
    if (const QScreen* s = screen())
        wanted = std::min(wanted, s->availableGeometry().width());
    // The window takes the size of its content: a row of room under the
    // buttons, as wide as the caption needs, widens it and never narrows
    // it again.
    const QMargins margins = layout()->contentsMargins();
    const int room = wanted - margins.left() - margins.right();
    if (room > m_captionRoom->sizeHint().width()) {
        m_captionRoom->changeSize(room, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout()->invalidate();
        layout()->activate();
    }
}

void NcCnvOption::DoDataExchange(bool toControls)
{
    if (toControls) {
        m_commentEdit->setText(QString::fromStdString(m_Comment));
        m_numberEdit->setText(QString::fromStdString(m_Number));
        m_heightEdit->setText(QString::fromStdString(m_BaseHeight));
    } else {
        m_Comment = m_commentEdit->text().toStdString();
        m_Number = m_numberEdit->text().toStdString();
        m_BaseHeight = m_heightEdit->text().toStdString();
    }
}

void NcCnvOption::OnCommentChange()
{
    DoDataExchange(false);
    m_store.NcSystemData.aCode10 = m_Comment;
}

void NcCnvOption::OnNumberChange()
{
    DoDataExchange(false);
    const PathParts p = split(m_store.NcSystemData.NcFileName);
    m_store.NcSystemData.NcFileName = p.drive + p.folder + m_Number + p.extension;
}

void NcCnvOption::OnBaseHeightChange()
{
    DoDataExchange(false);
    // Text that is no number (yet) leaves the height as it was; Go says so.
    if (const std::optional<double> height = BaseHeightShown())
        m_store.ClassSettings.UserBaseHeight = *height;
}

std::optional<double> NcCnvOption::BaseHeightShown() const
{
    const std::string text = m_heightEdit->text().toStdString();
    if (!platform::isNumberText(text))
        return std::nullopt;
    const double height = platform::parseDouble(text);
    if (!std::isfinite(height))
        return std::nullopt;
    return height;
}

void NcCnvOption::OnSelectNcFile()
{
    SdNcSystemData& nc = m_store.NcSystemData;
    const std::string pattern = nc.aCode1 + "*" + nc.aCode2;
    const std::string filter = "ﾃﾞｰﾀ(" + pattern + ")|*" + pattern +
                               "|NCﾃﾞｰﾀ(*.nc)|*.nc|NCﾃﾞｰﾀ(*.dnc)|*.dnc|全て(*.*)|*.*||";
    SetCaption(" " + nc.aCode9);
    char result[FILEKIT_BUFFER_SIZE] = {};
    if (es_GetFileNameDlg(nc.aCode9, nc.aCode2, pattern, filter, "Create NC data Name ", result,
                          0) != 1)
        return;
    const std::string path = result;
    const PathParts p = split(path);
    m_numberEdit->setText(QString::fromStdString(p.name));
    m_Number = p.name;
    nc.NcFileName = path;
    nc.aCode9 = p.drive + p.folder;
    SetCaption(" " + nc.aCode9);
}

void NcCnvOption::OnOption()
{
    {
        NCProptySheet sheet(" オプション", m_store, nullptr, 0);
        sheet.exec();
    }
    // Whatever closed the sheet, its settings are kept unless the user
    // saves them by hand.
    if (gs_BitChkNo(m_store.OptionWords[11], 1))
        return;
    if (m_shell) {
        m_shell->SaveSettings();
        m_shell->SetStatusText(1, "オプション自動保存");
    }
}

void NcCnvOption::OnGo()
{
    // The program is written from the base height shown, or not at all.
    if (!BaseHeightShown()) {
        platform::messageBox("数値を入力してください。", platform::MbButtons::Ok, platform::MbIcon::Warning);
        m_heightEdit->setFocus();
        m_heightEdit->selectAll();
        return;
    }
    if (platform::messageBox("Class NC Convert OK? ", platform::MbButtons::OkCancel) !=
        platform::MbResult::Ok)
        return;
    if (m_shell)
        m_shell->SendCommand(cmd::CreateClassNc);
}

void OnClassNcDialog(Shell& shell)
{
    if (m_pNcCnvOption && m_pNcCnvOption->isVisible()) {
        delete m_pNcCnvOption.data();
        return;
    }
    m_pNcCnvOption = new NcCnvOption(&shell, theSystemData());
    m_pNcCnvOption->show();
}

void RegisterClassDialogFrameCommands(Shell& shell)
{
    Shell* f = &shell;
    shell.FrameCommands().add(cmd::ClassNcDialog, [f] { OnClassNcDialog(*f); });
}
