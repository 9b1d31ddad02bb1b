/*
 * Collects the values of one contour program in a modeless dialog and starts its output. The first
 * show fills the fields from the shared settings; after that, edits of side, diameter, D number,
 * folder and marker go straight into those settings, while name, allowance and pace are taken over
 * by Go. Go checks the number fields, sets the command code, builds the full file name, sends the
 * contour NC command and puts the bare name back. Closing clears the global pointer first and
 * leaves the deletion to the event loop.
 */
#include "contour/ContourNcDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <optional>
#include <utility>

#include "contour/ContourNc.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "filekit/filekit.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

// Cleared by whichever comes first: OnClose, the frame's toggle or the destructor. Code that keeps
// the dialog beyond an event must read it again.
NcConvmain* m_pNcConvmain = nullptr;

namespace {
namespace ncdialog {

const char* const Title = "Profile NC File Create ";
// Suggestions for an editable box; any other diameter can be typed.
const char* const Diameters[] = {"0", "2", "4", "6", "8", "10", "12", "16", "20", "25", "30", "32", "42",
                                 "50", "60"};
// The compensation type of each item of the side box.
const int SideTypes[] = {1, 2, 0, 13};
// Index of "Non" in the side box, whose entry in SideTypes is type 0. The box items and SideTypes
// must keep the same order.
constexpr int NoSideItem = 2;

const char* const NotANumber = "数値を入力してください。";
const char* const NotADNumber = "0 から 65535 までの整数を入力してください。";

// The number a field holds, when all of its text is one.
std::optional<double> numberIn(const QString& text)
{
    const std::string t = text.toStdString();
    if (!platform::isNumberText(t))
        return std::nullopt;
    const double v = platform::parseDouble(t);
    // An infinite or NaN value would pass into the tool radius and from there into the file name
    // and the path, so it counts as no number.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// The D number a field holds: a whole number the setting can hold.
std::optional<std::uint16_t> dNumberIn(const QString& text)
{
    const std::optional<double> v = numberIn(text);
    // 0 and 65535 pass; -1, 65536 and 2.5 do not. The range is tested before the cast below,
    // because converting a double outside the range of the integer type is undefined.
    if (!v || *v < 0.0 || *v > 65535.0 || *v != std::floor(*v))
        return std::nullopt;
    return static_cast<std::uint16_t>(*v);
}

// Says what the field must hold and leaves the user in it.
void refuse(QLineEdit* field, const char* message)
{
    platform::messageBox(message, platform::MbButtons::Ok, platform::MbIcon::Warning);
    // Focus and selection follow the message box, so the next key typed replaces the refused text.
    field->setFocus();
    field->selectAll();
}

} // namespace ncdialog
} // namespace

NcConvmain::NcConvmain(QWidget* parent, SystemData& settings, int commandCode,
                       ContourOptionSheet optionSheet)
    : QDialog(parent), m_Settings(settings), m_OptionSheet(std::move(optionSheet)),
      m_OpeningCode(commandCode)
{
    setModal(false);
    setWindowTitle(QString::fromUtf8(ncdialog::Title));

    m_Name = new QLineEdit(this);
    m_FolderButton = new QPushButton(QStringLiteral(":::"), this);
    m_Marker = new QCheckBox(QStringLiteral("Marker"), this);
    m_Option = new QPushButton(QStringLiteral("Opthion"), this);
    connect(m_Option, &QPushButton::clicked, this,
            [this] { m_OptionSheet(nullptr, m_Settings); });
    m_Pace = new QSlider(Qt::Horizontal, this);
    m_OriginButton = new QPushButton(QStringLiteral("Origin"), this);
    m_Side = new QComboBox(this);
    for (const char* item : {"Left", "Rigth", "Non", "User"})
        m_Side->addItem(QString::fromUtf8(item));
    m_Diameter = new QComboBox(this);
    m_Diameter->setEditable(true);
    for (const char* item : ncdialog::Diameters)
        m_Diameter->addItem(QString::fromUtf8(item));
    m_Allowance = new QLineEdit(this);
    m_DNumber = new QLineEdit(this);
    m_Go = new QPushButton(QStringLiteral("Go"), this);
    m_Close = new QPushButton(QStringLiteral("Close"), this);
    // Push buttons in a QDialog are auto-default, which lets Enter click one of them;
    // keyPressEvent alone would not stop that.
    for (QPushButton* b : {m_FolderButton, m_Option, m_OriginButton, m_Go, m_Close})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    grid->addWidget(m_Name, 0, 1, 1, 2);
    grid->addWidget(m_FolderButton, 0, 3);
    grid->addWidget(m_Marker, 1, 0);
    grid->addWidget(m_Option, 1, 1);
    grid->addWidget(m_OriginButton, 1, 2);
    grid->addWidget(m_Pace, 1, 3);
    grid->addWidget(m_Side, 2, 0);
    grid->addWidget(m_Diameter, 2, 1);
    grid->addWidget(m_Allowance, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("D"), this), 3, 0);
    grid->addWidget(m_DNumber, 3, 1);
    grid->addWidget(m_Go, 3, 2);
    grid->addWidget(m_Close, 3, 3);

    connect(m_FolderButton, &QPushButton::clicked, this, [this] { OnFolder(); });
    connect(m_Marker, &QCheckBox::toggled, this, [this] { OnMarker(); });
    connect(m_OriginButton, &QPushButton::clicked, this, [this] { OnOrigin(); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // FirstPaint can set the box without running OnSideChange.
    connect(m_Side, qOverload<int>(&QComboBox::activated), this, [this](int i) { OnSideChange(i); });
    connect(m_Diameter, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { OnDiameterSelect(i); });
    // Unlike activated, this signal also fires when the program sets the text, which is why
    // FirstPaint blocks it.
    connect(m_Diameter, &QComboBox::editTextChanged, this,
            [this](const QString& t) { OnDiameterEdit(t); });
    connect(m_DNumber, &QLineEdit::textEdited, this, [this] { OnDNumberChange(); });
    connect(m_Go, &QPushButton::clicked, this, [this] { OnGo(); });
    connect(m_Close, &QPushButton::clicked, this, [this] { OnClose(); });
}

NcConvmain::~NcConvmain()
{
    // The frame's toggle may already have stored a newer dialog while this one waited for its
    // deferred deletion; that pointer must survive.
    if (m_pNcConvmain == this)
        m_pNcConvmain = nullptr;
}

void NcConvmain::showEvent(QShowEvent* event)
{
    // The place is set before the base class handles the event and the fields are filled after it.
    // FirstPaint clears the flag, so a later show keeps the position and the entries.
    if (m_FirstPaint)
        PlaceInCorner();
    QDialog::showEvent(event);
    if (m_FirstPaint)
        FirstPaint();
}

void NcConvmain::PlaceInCorner()
{
    QWidget* owner = parentWidget();
    if (owner == nullptr)
        return;
    QWidget* area = owner;
    if (auto* main = qobject_cast<QMainWindow*>(owner); main != nullptr && main->centralWidget() != nullptr)
        area = main->centralWidget();
    // The size must be settled first, since the width enters the corner position below.
    adjustSize();
    // A small margin inside the area, the window frame outside the dialog.
    constexpr int Margin = 8;
    // With an area 1000 wide and a frame 300 wide, x is 1000 - 300 - 8 = 692 within the area, then
    // mapped to the screen.
    const QPoint corner = area->mapToGlobal(QPoint(area->width() - frameGeometry().width() - Margin, Margin));
    move(corner);
}

void NcConvmain::FirstPaint()
{
    SdNcSystemData& nc = m_Settings.NcSystemData;
    FilePathParts parts;
    parts.Split(nc.NcFileName);
    m_Side->setCurrentIndex(ncdialog::NoSideItem);
    // Go stores 0.001 when no real diameter is given; this turns it back to zero, so the box shows
    // 0.000 again.
    if (nc.toolRadius < 0.003)
        nc.toolRadius = 0.0;
    {
        // Filling the box is no edit of the user's.
        const QSignalBlocker quiet(m_Diameter);
        // The setting holds a radius and the box a diameter: 5.0 is shown as 10.000.
        m_Diameter->setEditText(QString::fromStdString(platform::formatC("%4.3f", 2.0 * nc.toolRadius)));
    }
    m_Allowance->setText(QStringLiteral("0"));
    m_DNumber->setText(QString::fromStdString(platform::formatC("%d", nc.toolOffsetNumber)));
    m_Name->setText(QString::fromStdString(parts.GetFileName()));
    m_FolderText = nc.aCode9;
    UpdateTitle();
    m_FirstPaint = false;
    // Matches the "Non" item chosen above, whose signal does not run OnSideChange.
    nc.compensationType = 0;
    m_Pace->setRange(0, 50);
    m_Pace->setTickInterval(10);
    m_Pace->setTickPosition(QSlider::TicksBelow);
    m_Pace->setPageStep(2);
    m_Pace->setSingleStep(5);
    m_Pace->setValue(nc.toolPathPace);
    // Kept for Go, because the current command code may change while the dialog stays open.
    nc.commandMemory = static_cast<std::uint16_t>(m_OpeningCode);
}

void NcConvmain::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(m_Settings.CommandInputs.VersionTitle + "  " +
                                          m_Settings.NcSystemData.aCode9));
}

void NcConvmain::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc would end the dialog; here they do nothing.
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

void NcConvmain::closeEvent(QCloseEvent* event)
{
    // The close box is the Close button.
    event->accept();
    OnClose();
}

void NcConvmain::Send(int id)
{
    if (Shell* shell = TheShell())
        shell->SendCommand(id);
}

void NcConvmain::OnSideChange(int item)
{
    // The bounds keep the index inside SideTypes; item 3, "User", stores 13.
    if (item >= 0 && item < 4)
        m_Settings.NcSystemData.compensationType = static_cast<std::uint16_t>(ncdialog::SideTypes[item]);
}

void NcConvmain::OnDiameterSelect(int item)
{
    OnDiameterEdit(m_Diameter->itemText(item));
}

// Typing "10" stores a radius of 5.0 at once. Small values are not raised here; Go does that.
void NcConvmain::OnDiameterEdit(const QString& text)
{
    // Text that is no number (yet) leaves the tool as it was; Go says so.
    if (const std::optional<double> diameter = ncdialog::numberIn(text))
        m_Settings.NcSystemData.toolRadius = *diameter / 2.0;
}

void NcConvmain::OnDNumberChange()
{
    if (const std::optional<std::uint16_t> d = ncdialog::dNumberIn(m_DNumber->text()))
        m_Settings.NcSystemData.toolOffsetNumber = *d;
}

void NcConvmain::OnFolder()
{
    char buffer[FILEKIT_BUFFER_SIZE] = {};
    const std::string& folder = m_Settings.NcSystemData.aCode9;
    // The string copy adds no terminator. The buffer starts zeroed and its last byte is left out,
    // so the text stays terminated and a longer folder is cut.
    folder.copy(buffer, std::min(folder.size(), sizeof buffer - 1));
    if (es_fn_dir(TheShell() ? TheShell()->Window() : nullptr, buffer) == 0)
        return;
    m_FolderText = buffer;
    std::string stored = buffer;
    // The file name is built by putting the folder directly before the prefix, so without the
    // slash the two would run together.
    if (stored.empty() || stored.back() != '/')
        stored += '/';
    m_Settings.NcSystemData.aCode9 = stored;
    UpdateTitle();
}

void NcConvmain::OnMarker()
{
    m_Settings.CommandInputs.ncMarkerDisplay = m_Marker->isChecked() ? 1 : 0;
}

void PickNcOrigin(SystemData& settings)
{
    settings.OriginSettings.relativeDisplay = 1;
    if (Shell* shell = TheShell()) {
        shell->SendCommand(cmd::NcOrigin);
        shell->SendCommand(cmd::Redraw);
    }
}

void NcConvmain::OnOrigin()
{
    PickNcOrigin(m_Settings);
}

void NcConvmain::MakeFileName(double radius, std::string& name)
{
    const SdNcSystemData& nc = m_Settings.NcSystemData;
    // A separate result string is needed: name is read as the name body while the result is
    // written.
    std::string out;
    BuildNcFileName(nc.aCode1, nc.aCode2, nc.aCode21, nc.aCode9, name, radius, out);
    name = out;
}

void NcConvmain::OnGo()
{
    // A program is written with the tool, allowance and D number shown,
    // or not at all: a field that holds anything but its number is
    // refused before anything is set.
    const std::optional<double> diameter = ncdialog::numberIn(m_Diameter->currentText());
    if (!diameter) {
        ncdialog::refuse(m_Diameter->lineEdit(), ncdialog::NotANumber);
        return;
    }
    const std::optional<double> allowance = ncdialog::numberIn(m_Allowance->text());
    if (!allowance) {
        ncdialog::refuse(m_Allowance, ncdialog::NotANumber);
        return;
    }
    const std::optional<std::uint16_t> dNumber = ncdialog::dNumberIn(m_DNumber->text());
    if (!dNumber) {
        // "abc" gets the plain number message, 70000 or 2.5 the one that states the range.
        ncdialog::refuse(m_DNumber, ncdialog::numberIn(m_DNumber->text()) ? ncdialog::NotADNumber
                                                                           : ncdialog::NotANumber);
        return;
    }
    SdNcSystemData& nc = m_Settings.NcSystemData;
    // OnCreateContourNc chooses between milling and wire cut by this code, so it must be set
    // before the command is sent.
    qelCADCommandFlg = nc.commandMemory;
    // 10 gives 5.0; 0 or a negative diameter gives 0.001. It has to be set before MakeFileName, as
    // the suffix may come from the radius.
    nc.toolRadius = *diameter < 0.002 ? 0.001 : *diameter / 2.0;
    std::string name = m_Name->text().toStdString();
    m_NameBody = name;
    MakeFileName(nc.toolRadius, name);
    nc.NcFileName = name;
    nc.leave = *allowance;
    nc.toolOffsetNumber = *dNumber;
    const int pace = m_Pace->value();
    // The slider runs from 0 to 50; 1 to 4 count as 0.
    nc.toolPathPace = pace < 5 ? 0 : pace;
    Send(cmd::CreateContourNc);
    // The full name was needed just for the command. With the bare name back, the folder and
    // prefix are not taken for part of the name next time. This relies on the command having run
    // when Send returns.
    nc.NcFileName = m_NameBody;
}

void NcConvmain::OnClose()
{
    m_Settings.CommandInputs.toolDisplay = 0;
    // Type 13, the "User" side, does not outlast the dialog; the other types stay set.
    if (m_Settings.NcSystemData.compensationType == 13)
        m_Settings.NcSystemData.compensationType = 0;
    if (m_pNcConvmain == this)
        m_pNcConvmain = nullptr;
    hide();
    // Deferred, because this runs inside a signal or close event of the dialog itself, which must
    // still exist when the call returns.
    deleteLater();
}
