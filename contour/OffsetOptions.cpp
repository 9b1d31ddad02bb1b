/*
 * Runs two dialogs and the command behind the second. The offset options dialog is modal: it
 * unpacks a 16-bit option word into one mark per control when first shown, lets the click handlers
 * keep those marks, and packs them back into the shared settings only on an accepted OK. The
 * shape-up dialog is modeless: its run button stores four values in the system settings and sends
 * a command. OnShapeUp then takes its values from the settings, not from the dialog, so they must
 * be stored before the command goes out.
 */
#include "contour/OffsetOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/DxfPropPage.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

// A closing dialog deletes itself, so this pointer is cleared in closeEvent, in the destructor and
// in ToggleShapeUpDialog to keep it from dangling.
CShapeUpLine* m_pShapeUpLine = nullptr;

namespace {
namespace offsetoptions {

// These are bit numbers as gs_BitSetNo and gs_BitChkNo take them, not masks: CentreBit is 3, which
// does not mean LeaveBit and UncutBit together.
constexpr int LeaveBit = 1;
constexpr int UncutBit = 2;
constexpr int CentreBit = 3;
constexpr int JoinBit = 5;
constexpr int ByToolBit = 8;
constexpr int ShapeUpCode = mode::ShapeUp;
const char* const SignsDiffer = "ERROR !!\n\n第１工具と第２工具の符号を揃えてください";
const char* const Updated = "データは更新されました";
const char* const NothingSelected = "Non Select Line";

QString idName(int id)
{
    return QString::number(id);
}

template <class W>
W* named(W* w, int id)
{
    w->setObjectName(idName(id));
    return w;
}

QString number(double v)
{
    return QString::fromStdString(platform::formatC("%g", v));
}

// Returns the changed word and leaves the argument alone, so a caller has to assign the result.
std::uint16_t withBit(std::uint16_t bits, int n, bool on)
{
    return static_cast<std::uint16_t>(gs_BitSetNo(bits, n, on ? 1 : 0));
}

} // namespace offsetoptions
} // namespace

// Keeps a reference to nc, which must outlive the dialog. The three values are copied here for the
// edit fields; the marks and checked states wait for the first show.
OffsetLeaveProp::OffsetLeaveProp(SdNcSystemData& nc, QWidget* parent)
    : QDialog(parent), m_Bits(nc.offsetBits), m_Tool1(nc.leaveTool1), m_Tool2(nc.leaveTool2),
      m_JoinDistance(nc.arcJoinDistance), m_Nc(nc)
{
    using namespace offsetoptions;
    setWindowTitle(QStringLiteral("補正オプション"));
    m_Normal = named(new QRadioButton(QStringLiteral("通常の補正ラインを作成する"), this), 1232);
    m_Leave = named(new QRadioButton(QStringLiteral("削残ラインを作成する"), this), 1233);
    m_Tool = named(new QRadioButton(QStringLiteral("工具指定で削残ラインを作成する"), this), 1234);
    m_UncutBox = named(new QCheckBox(QStringLiteral("削り残部のみ作成する"), this), 1092);
    m_CentreBox = named(new QCheckBox(QStringLiteral("中心ラインを削除する"), this), 1093);
    m_JoinBox = named(
        new QCheckBox(QStringLiteral("隣接円弧の接続を行う　　　　　　　　距離"), this), 1094);
    m_Tool1Edit = named(new QLineEdit(number(m_Tool1), this), 1225);
    m_Tool2Edit = named(new QLineEdit(number(m_Tool2), this), 1226);
    m_DistanceEdit = named(new QLineEdit(number(m_JoinDistance), this), 1227);
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), 1);

    // The handlers hang on clicked, which Qt sends for user clicks but not for setChecked.
    // OnFirstPaint and the Set functions can therefore set the buttons without starting these
    // handlers and flipping a mark twice.
    connect(m_Normal, &QRadioButton::clicked, this, [this] { SetNormalState(); });
    connect(m_Leave, &QRadioButton::clicked, this, [this] { OnLeaveLines(); });
    connect(m_Tool, &QRadioButton::clicked, this, [this] { SetToolState(); });
    // The mark is toggled rather than read from the box, so both have to start out equal;
    // OnFirstPaint sees to that.
    connect(m_UncutBox, &QCheckBox::clicked, this, [this] { m_UncutOnly = m_UncutOnly ? 0 : 1; });
    connect(m_CentreBox, &QCheckBox::clicked, this,
            [this] { m_DeleteCentre = m_DeleteCentre ? 0 : 1; });
    connect(m_JoinBox, &QCheckBox::clicked, this, [this] { OnJoinArcs(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_Normal, m_Leave, m_Tool, m_UncutBox,
                                                      m_CentreBox})
        layout->addWidget(w);
    auto* values = new QGridLayout;
    values->addWidget(m_JoinBox, 0, 0);
    values->addWidget(m_DistanceEdit, 0, 1);
    values->addWidget(new QLabel(QStringLiteral("第１工具"), this), 1, 0);
    values->addWidget(m_Tool1Edit, 1, 1);
    values->addWidget(new QLabel(QStringLiteral("第２工具"), this), 2, 0);
    values->addWidget(m_Tool2Edit, 2, 1);
    layout->addLayout(values);
    layout->addWidget(ok);
}

// Loads the marks on the first show only; showing the dialog again keeps what the user has chosen.
void OffsetLeaveProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_FirstPaint)
        OnFirstPaint();
}

void OffsetLeaveProp::OnFirstPaint()
{
    using namespace offsetoptions;
    m_Bits = m_Nc.offsetBits;
    // Starts from the normal state so that the branches below need only set what differs. If the
    // word holds both ByToolBit and LeaveBit, by-tool wins.
    SetNormalState();
    if (gs_BitChkNo(m_Bits, ByToolBit)) {
        m_Tool->setChecked(true);
        SetToolState();
    } else if (gs_BitChkNo(m_Bits, LeaveBit)) {
        m_Leave->setChecked(true);
        m_LeaveLines = 1;
    } else {
        m_Normal->setChecked(true);
    }
    m_UncutOnly = gs_BitChkNo(m_Bits, UncutBit) ? 1 : 0;
    m_DeleteCentre = gs_BitChkNo(m_Bits, CentreBit) ? 1 : 0;
    // Must follow the state calls above, which force the join mark: with ByToolBit set and JoinBit
    // clear, SetToolState turns joining on and this line turns it off again, leaving the tool
    // fields editable and the distance locked.
    m_JoinArcs = gs_BitChkNo(m_Bits, JoinBit) ? 1 : 0;
    m_UncutBox->setChecked(m_UncutOnly != 0);
    m_CentreBox->setChecked(m_DeleteCentre != 0);
    m_JoinBox->setChecked(m_JoinArcs != 0);
    m_DistanceEdit->setReadOnly(m_JoinArcs == 0);
    m_FirstPaint = 0;
}

void OffsetLeaveProp::SetNormalState()
{
    m_LeaveLines = 0;
    m_ByTool = 0;
    // Read-only fields keep their text, and OnOK still parses all three in every mode.
    for (QLineEdit* e : {m_Tool1Edit, m_Tool2Edit, m_DistanceEdit})
        e->setReadOnly(true);
    m_JoinArcs = 0;
    m_JoinBox->setChecked(false);
}

void OffsetLeaveProp::SetToolState()
{
    // Leave lines by tool replace plain leave lines: with both bits the
    // leave-line run keeps the second tool's whole contour.
    m_LeaveLines = 0;
    m_ByTool = 1;
    for (QLineEdit* e : {m_Tool1Edit, m_Tool2Edit, m_DistanceEdit})
        e->setReadOnly(false);
    // Joining starts switched on in this mode, but the user can still clear the box; OnJoinArcs
    // then locks the distance and leaves the tool fields open.
    m_JoinArcs = 1;
    m_JoinBox->setChecked(true);
}

void OffsetLeaveProp::OnLeaveLines()
{
    // Resets first, because SetNormalState clears the leave mark that is set next.
    SetNormalState();
    m_LeaveLines = 1;
}

void OffsetLeaveProp::OnJoinArcs()
{
    m_JoinArcs = m_JoinArcs ? 0 : 1;
    m_DistanceEdit->setReadOnly(m_JoinArcs == 0);
}

void OffsetLeaveProp::OnOK()
{
    using namespace offsetoptions;
    // Parses into locals, so a failure in a later field leaves the members as they were and the
    // dialog open.
    double tool1 = m_Tool1, tool2 = m_Tool2, distance = m_JoinDistance;
    if (!CDxfPropPage::ExchangeDouble(m_Tool1Edit, tool1, false) ||
        !CDxfPropPage::ExchangeDouble(m_Tool2Edit, tool2, false) ||
        !CDxfPropPage::ExchangeDouble(m_DistanceEdit, distance, false))
        return;
    m_Tool1 = tool1;
    m_Tool2 = tool2;
    m_JoinDistance = distance;
    // Zero counts as positive here: 0 and 3 pass, while 0 and -3 or 5 and -3 bring the message.
    // Nothing has reached m_Nc yet, and the dialog stays open.
    if ((m_Tool1 < 0.0) != (m_Tool2 < 0.0)) {
        platform::messageBox(SignsDiffer);
        return;
    }
    // Starts from the stored word so that bits other than the five options survive. The state
    // functions never leave the by-tool and leave marks set together, so at most one of those two
    // bits is written as on.
    std::uint16_t bits = m_Nc.offsetBits;
    bits = withBit(bits, UncutBit, m_UncutOnly != 0);
    bits = withBit(bits, CentreBit, m_DeleteCentre != 0);
    bits = withBit(bits, JoinBit, m_JoinArcs != 0);
    bits = withBit(bits, ByToolBit, m_ByTool != 0);
    bits = withBit(bits, LeaveBit, m_LeaveLines != 0);
    m_Bits = bits;
    m_Nc.offsetBits = bits;
    m_Nc.leaveTool1 = m_Tool1;
    m_Nc.leaveTool2 = m_Tool2;
    m_Nc.arcJoinDistance = m_JoinDistance;
    accept();
}

// The parent is dereferenced at once and must not be null. The fields show the settings as they
// are at construction.
CShapeUpLine::CShapeUpLine(Shell* parent) : QDialog(parent->Window()), m_Shell(parent)
{
    using namespace offsetoptions;
    const SdShapeUpSettings& s = theSystemData().ShapeUpSettings;
    m_Angle = s.angle;
    m_Length = s.length;
    m_Tolerance = s.tolerance;
    m_ArcRatio = s.arcRatio;
    setWindowTitle(QStringLiteral("Shape Up Line"));
    // Qt deletes the dialog once it is closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ToleranceEdit = named(new QLineEdit(number(m_Tolerance), this), 1068);
    m_AngleEdit = named(new QLineEdit(number(m_Angle), this), 1069);
    m_LengthEdit = named(new QLineEdit(number(m_Length), this), 1070);
    m_RatioEdit = named(new QLineEdit(number(m_ArcRatio), this), 1071);
    auto* run = named(new QPushButton(QStringLiteral("About"), this), 1067);
    auto* close = named(new QPushButton(QStringLiteral("Close"), this), 1066);
    // The button captioned About is the one that starts the shape-up.
    connect(run, &QPushButton::clicked, this, [this] { OnRun(); });
    // "Close" has no command of its own.
    (void)close;

    auto* layout = new QGridLayout(this);
    const char* const labels[] = {"tolr", "Angle", "Length", "Arc Ratio"};
    QLineEdit* const edits[] = {m_ToleranceEdit, m_AngleEdit, m_LengthEdit, m_RatioEdit};
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        layout->addWidget(edits[i], i, 1);
    }
    layout->addWidget(run, 4, 0);
    layout->addWidget(close, 4, 1);
}

CShapeUpLine::~CShapeUpLine()
{
    // Compares with this because deletion after a close is deferred: a newer dialog may already be
    // held in the pointer and must stay there.
    if (m_pShapeUpLine == this)
        m_pShapeUpLine = nullptr;
}

void CShapeUpLine::OnRun()
{
    double tolerance = m_Tolerance, angle = m_Angle, length = m_Length, ratio = m_ArcRatio;
    if (!CDxfPropPage::ExchangeDouble(m_ToleranceEdit, tolerance, false) ||
        !CDxfPropPage::ExchangeDouble(m_AngleEdit, angle, false) ||
        !CDxfPropPage::ExchangeDouble(m_LengthEdit, length, false) ||
        !CDxfPropPage::ExchangeDouble(m_RatioEdit, ratio, false))
        return;
    m_Tolerance = tolerance;
    m_Angle = angle;
    m_Length = length;
    m_ArcRatio = ratio;
    SdShapeUpSettings& s = theSystemData().ShapeUpSettings;
    s.tolerance = m_Tolerance;
    s.angle = m_Angle;
    s.length = m_Length;
    s.arcRatio = m_ArcRatio;
    // The command carries only its id, so the settings have to be complete by now.
    m_Shell->SendCommand(cmd::ShapeUp);
}

// QDialog itself would press the default button on Enter and reject on Esc; swallowing these keys
// keeps the modeless window open while values are typed.
void CShapeUpLine::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CShapeUpLine::closeEvent(QCloseEvent* event)
{
    // The close box destroys the window (and with it the dialog).
    event->accept();
    if (m_pShapeUpLine == this)
        m_pShapeUpLine = nullptr;
    QDialog::closeEvent(event);
}

void ToggleShapeUpDialog(Shell& shell)
{
    if (m_pShapeUpLine != nullptr && m_pShapeUpLine->isVisible()) {
        // Clears the pointer before closing, so the dialog counts as gone even while its deletion
        // is pending.
        CShapeUpLine* dialog = m_pShapeUpLine;
        m_pShapeUpLine = nullptr;
        dialog->close();
        return;
    }
    // Reached with no dialog or a hidden one. Deleting null does nothing; a hidden dialog is
    // replaced by a new one that reads the current settings.
    delete m_pShapeUpLine;
    m_pShapeUpLine = new CShapeUpLine(&shell);
    m_pShapeUpLine->show();
}

void OnOffsetOptions(Shell& shell)
{
    OffsetLeaveProp dialog(theSystemData().NcSystemData, shell.Window());
    // OnOK has written the settings before exec returns Accepted; any other way out leaves them
    // untouched.
    if (dialog.exec() == QDialog::Accepted)
        shell.SetStatusText(1, offsetoptions::Updated);
}

void OnShapeUp(DrawingWindow& view)
{
    using namespace offsetoptions;
    CqelcadDoc& doc = *view.GetDocument();
    SystemData& sd = view.Settings();
    int st = 0;
    int ed = 0;
    const int gathered =
        gs_GetSelectLine(doc.m_Figures.data(), doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                         doc.m_MaskFlags.data(), doc.m_FigureCount, 1, &st, &ed);
    // Fewer than two gathered figures end the command before the undo state or the document is
    // changed.
    if (gathered < 2) {
        platform::messageBox(NothingSelected);
        return;
    }
    qelCADCommandFlg = ShapeUpCode;
    // Saved before the run, as AddFigureCount changes the count below.
    sd.MoveSettings.SavedFigureCount = doc.m_FigureCount;
    fx_mUndo = 1;
    const SdShapeUpSettings& s = sd.ShapeUpSettings;
    // Length comes before angle here, unlike in the dialog's rows; all four values are doubles, so
    // the compiler would not notice a swap.
    const int count = gs_ShapeUpMain(view.WindowDC(), doc.m_Figures.data(),
                                     doc.m_DisplayFlags.data(), doc.m_SelectFlags.data(),
                                     doc.m_FigureCount, st, ed, s.tolerance, s.length, s.angle,
                                     s.arcRatio);
    // The run returns the new total, while AddFigureCount takes the difference: 120 figures before
    // and 126 returned add 6.
    doc.AddFigureCount(count - doc.m_FigureCount);
    doc.SetModified(true);
    view.Redraw();
}
