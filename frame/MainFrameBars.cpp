/*
 * Builds the attribute bar and the text bar and keeps their fields in step with the settings
 * store. In one direction the program writes stored values into the fields; in the other,
 * CreateBars connects the editable fields to OnChange handlers that parse the text and store it.
 * One field serves many commands, so most handlers pick the setting to change by the current
 * command code in qelCADCommandFlg. The text field doubles as an entry for hidden commands, which
 * run only for an edit made by the user. CreateBars must have run before a function that touches a
 * field, because the bar pointers are used unchecked.
 */
#include "frame/MainFrame.h"

#include <QComboBox>
#include <QMdiArea>
#include <QPainter>
#include <QToolBar>

#include <cmath>

#include "core/CommandIds.h"
#include "frame/AttributeBar.h"
#include "frame/InputBar.h"
#include "frame/TextBar.h"
#include "platform/colorref.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "core/CommandState.h"
#include "core/CommandModes.h"

namespace {
namespace framebars {

// Command codes whose fields the bars follow.
constexpr int Symbol = mode::Symbol;
constexpr int Dimension = mode::Dimension;
constexpr int Text = mode::Text;
// Compared with dm_type, the kind of dimension, and not with qelCADCommandFlg as the three codes
// above are.
constexpr int RelativeCoordinateDimension = 93;

// Line i is drawn at height CommandHelpY[i], and paintEvent runs over exactly four lines. A new
// line therefore needs a new height and a new loop limit as well.
const char* const CommandHelpText[4] = {
    "SYSTEM COMAND HELP LIST",
    "command=systemclexport    輪郭ＮＣデータパラメータ　エクスポート",
    "command=systemoffsetcl    輪郭ＮＣデータ作成",
    "command=systemviewvalue   作図パラメータ　エクスポート",
};
constexpr int CommandHelpX = 50;
constexpr int CommandHelpY[4] = {100, 150, 180, 210};

// Makes no check of its own: the handlers call finiteNumber on the same text first, so that an
// infinite value never reaches the settings.
double numberOf(const std::string& text)
{
    return platform::parseDouble(text);
}

// Whether the number the text starts with is finite: a field read as it
// is typed takes nothing from "1e999", which reads beyond a double, and
// what it fed keeps the last number read.
bool finiteNumber(const std::string& text)
{
    return std::isfinite(platform::parseDouble(text));
}

// Four lines of help text drawn over the drawing area, on the views'
// background colour, until the user works in the area again.
class CommandHelpOverlay : public QWidget {
public:
    // The colour is copied when the overlay is made, so a later change of the background setting
    // shows only after the help is opened again.
    CommandHelpOverlay(QWidget* parent, COLORREF background)
        : QWidget(parent), m_Background(rgbRed(background), rgbGreen(background), rgbBlue(background))
    {
        // The overlay covers the whole drawing area, so without this it would swallow the clicks
        // and moves meant for the drawing windows below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QFontMetrics fm = p.fontMetrics();
        for (int i = 0; i < 4; ++i) {
            const QString line = QString::fromUtf8(CommandHelpText[i]);
            // The box is measured with the painter's own font, so it fits the line whatever font
            // is in use. Only these boxes are filled, and the drawing stays visible between and
            // beside them.
            const QRect box(CommandHelpX, CommandHelpY[i], fm.horizontalAdvance(line), fm.height());
            p.fillRect(box, m_Background);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop, line);
        }
    }

private:
    QColor m_Background;
};

} // namespace framebars
} // namespace

// The order matters: the bars and their fields must exist before the connections at the end look
// the fields up. Connections are made once here, so a second call would build a second set of
// bars.
void CMainFrame::CreateBars()
{
    m_AttributeBar = new CLineAttriBar(m_Settings, this);
    // Starts a new row, so that the attribute bar stands below the toolbars already in the top
    // area.
    addToolBarBreak(Qt::TopToolBarArea);
    m_AttributeHolder = new QToolBar(QString::fromUtf8("属性"), this);
    // Qt identifies a toolbar by its object name when a window layout is saved and restored, so
    // the name has to stay unique and unchanged.
    m_AttributeHolder->setObjectName(QStringLiteral("103"));
    m_AttributeBar->PlaceInto(m_AttributeHolder);
    addToolBar(Qt::TopToolBarArea, m_AttributeHolder);

    m_TextBar = new CLineTextBar(m_Settings, this);
    m_TextHolder = new QToolBar(QString::fromUtf8("テキストバー"), this);
    m_TextHolder->setObjectName(QStringLiteral("151"));
    m_TextHolder->addWidget(m_TextBar);
    addToolBar(Qt::BottomToolBarArea, m_TextHolder);

    // The signal also tells whether the user made the edit. These handlers drop that argument;
    // only the text field passes it on, because only there does it decide anything.
    connect(m_AttributeBar->LayerEdit(), &CBarEdit::changed, this, [this] { OnChangeLayerEdit(); });
    connect(m_AttributeBar->HeightEdit(), &CBarEdit::changed, this, [this] { OnChangeHeightEdit(); });
    connect(InputField(CInputBar::FieldA), &CBarEdit::changed, this, [this] { OnChangeInputEdit(); });
    connect(InputField(CInputBar::FieldB), &CBarEdit::changed, this, [this] { OnChangeInputValue(); });
    connect(TextBarField(CLineTextBar::TextField), &CBarEdit::changed, this,
            [this](bool byUser) { OnChangeTextString(byUser); });
    connect(TextBarField(CLineTextBar::SizeField), &CBarEdit::changed, this, [this] { OnChangeTextSize(); });
    connect(TextBarField(CLineTextBar::AngleField), &CBarEdit::changed, this, [this] { OnChangeTextAngle(); });
    connect(TextBarField(CLineTextBar::LayerField), &CBarEdit::changed, this, [this] { OnChangeTextLayer(); });
}

CBarEdit* CMainFrame::InputField(int id) const
{
    return m_AttributeBar->InputFields()->Field(id);
}

// The write helper below uses the result unchecked, so id must be that of a field the text bar
// really has.
CBarEdit* CMainFrame::TextBarField(int id) const
{
    return m_TextBar->Field(id);
}

void CMainFrame::WriteInputField(int id, const std::string& text)
{
    InputField(id)->Write(text);
}

void CMainFrame::WriteTextField(int id, const std::string& text)
{
    TextBarField(id)->Write(text);
}

// ---- showing and hiding the bars

void CMainFrame::ShowDrawBars()
{
    m_DrawToolBar->show();
    m_AttributeHolder->show();
    // Layer and height go through the same fields and handlers as typed values, so what the bar
    // shows and what is stored in CurrentAttributes agree after each show.
    m_AttributeBar->LayerEdit()->Write("3");
    m_AttributeBar->HeightEdit()->Write("0");
    // Every show sets layer 3 and height 0, also when the fields already
    // showed these texts.
    OnChangeLayerEdit();
    OnChangeHeightEdit();
    // These are captions in the editable part of the boxes, not entries chosen from their lists.
    m_AttributeBar->Box(CLineAttriBar::PresetBox)->setEditText(QStringLiteral("USER"));
    m_AttributeBar->Box(CLineAttriBar::WidthBox)->setEditText(QStringLiteral("LineWidth"));
    m_AttributeBar->Box(CLineAttriBar::StyleBox)->setEditText(QStringLiteral("LineStyle"));
    WriteInputField(CInputBar::LabelB, "長さ");
    WriteInputField(CInputBar::LabelA, "角度");
}

void CMainFrame::OnToggleDrawBars()
{
    // The draw toolbar alone decides the direction, and both bars then follow it. If only the
    // attribute bar was hidden, the first call hides the draw toolbar too and the second shows
    // both. isHidden is used rather than isVisible because it tells the toolbar's own state even
    // while the main window is not on screen.
    if (!m_DrawToolBar->isHidden()) {
        m_DrawToolBar->hide();
        m_AttributeHolder->hide();
    } else {
        ShowDrawBars();
    }
}

void CMainFrame::OnToggleTextBar()
{
    m_TextHolder->setVisible(m_TextHolder->isHidden());
}

void CMainFrame::ShowTextBar(int on)
{
    // Only the value 1 shows the bar; 0 and every other number hide it.
    m_TextHolder->setVisible(on == 1);
}

void CMainFrame::WriteToleranceFields(const std::string& upper, const std::string& lower)
{
    WriteTextField(CLineTextBar::UpperTolerance, upper);
    WriteTextField(CLineTextBar::LowerTolerance, lower);
}

// ---- input fields

void CMainFrame::UpdateInputBar(int code)
{
    using platform::formatC;
    auto& in = m_Settings.CommandInputs;
    // The labels go back to length and angle first, so a case below has to name only the labels
    // that differ and no label of the former command is left over. A code without a case changes
    // the labels but leaves the texts of both fields alone.
    WriteInputField(CInputBar::LabelB, "長さ");
    WriteInputField(CInputBar::LabelA, "角度");
    const auto setA = [this](const std::string& t) { WriteInputField(CInputBar::FieldA, t); };
    const auto setB = [this](const std::string& t) { WriteInputField(CInputBar::FieldB, t); };
    const auto labelA = [this](const char* t) { WriteInputField(CInputBar::LabelA, t); };
    switch (code) {
    // The cases follow the code passed in, whereas the change handlers of the fields follow
    // qelCADCommandFlg. For a command to read back what it shows here, its case must use the same
    // field for the same setting as OnChangeInputEdit for field A and OnChangeInputValue for field
    // B.
    case 239:
        labelA("shiftX");
        setA(formatC("%4.3f", in.multiTouchShiftX));
        WriteInputField(CInputBar::LabelB, "shiftY");
        setB(formatC("%4.3f", in.multiTouchShiftY));
        break;
    case 241:
        setA("");
        setB(formatC("%4.3f", in.extendLength));
        break;
    // Field A holds the second distance and field B the first, and the two change handlers store
    // them the same way round.
    case 242:
        labelA("距離");
        setA(formatC("%4.3f", in.divideDistance2));
        setB(formatC("%4.3f", in.divideDistance1));
        break;
    case 243:
        labelA("回数");
        setA(formatC("%d", in.inputCount));
        setB(formatC("%4.3f", in.offsetDistance));
        break;
    // Shares the offset distance with 243, but the count starts at 1 each time instead of showing
    // the stored inputCount.
    case 244:
        labelA("回数");
        setA("1");
        setB(formatC("%4.3f", in.offsetDistance));
        break;
    case 246:
    case 383:
        labelA("半径");
        setA(formatC("%4.3f", in.cornerRadius));
        setB("");
        break;
    case 247:
        setB(formatC("%4.3f", in.chamferSize));
        break;
    case 249:
        setA("0");
        setB("");
        // Set directly, so the value is 0 whatever the change handler makes of the blank field B.
        in.inputValue = 0.0;
        break;
    case 288:
        setA(formatC("%3.5f", m_Settings.HatchSettings.angle));
        break;
    case 289:
        setA(formatC("%3.5f", m_Settings.HatchSettings.zigzagAngle));
        // Field B starts from this fixed text, not from the stored zigzagPitch.
        setB("20");
        break;
    case 381:
        setA("");
        setB("");
        break;
    case 382:
        labelA("角度");
        setA("");
        setB(formatC("%4.3f", in.rectangleSize));
        break;
    case 384:
        labelA("半径");
        setA(formatC("%4.3f", m_Settings.NcSystemData.approachInLength));
        WriteInputField(CInputBar::LabelB, "角度");
        setB(formatC("%4.2f", m_Settings.NcSystemData.approachInAngle));
        break;
    default:
        break;
    }
}

// Writes with five decimals, so 12.5 appears as 12.50000. The result is 1 in every case and says
// nothing about success.
int CMainFrame::ShowInputValue(double v)
{
    WriteInputField(CInputBar::FieldB, platform::formatC("%5.5f", v));
    return 1;
}

int CMainFrame::ShowInputCount(int n)
{
    WriteInputField(CInputBar::FieldA, platform::formatC("%d", n));
    return 1;
}

void CMainFrame::ShowRelativeCoords(double x, double y)
{
    // CreateBars connects no handler to this field, so writing it changes the display and no
    // setting.
    WriteInputField(CInputBar::Relative, platform::formatC("Relative   %6.4f    %6.4f", x, y));
}

// Field A is kept as text in inputText for most commands, and some also store the number. The two
// hatch codes 288 and 289 keep only their own text and leave inputText as it was.
void CMainFrame::OnChangeInputEdit()
{
    auto& in = m_Settings.CommandInputs;
    const std::string text = InputField(CInputBar::FieldA)->Text();
    // Leaving here keeps both the old text and the old number, so the two never disagree because
    // of a value that does not fit a double.
    if (!framebars::finiteNumber(text))
        return;
    switch (qelCADCommandFlg) {
    case 239:
        in.inputText = text;
        in.multiTouchShiftX = framebars::numberOf(text);
        break;
    case 242:
        in.inputText = text;
        in.divideDistance2 = framebars::numberOf(text);
        break;
    case 246:
    case 383:
        in.inputText = text;
        in.cornerRadius = framebars::numberOf(text);
        break;
    case 288:
        m_Settings.HatchSettings.angleText = text;
        break;
    case 289:
        m_Settings.HatchSettings.zigzagAngleText = text;
        break;
    default:
        in.inputText = text;
        break;
    }
}

void CMainFrame::OnChangeInputValue()
{
    auto& in = m_Settings.CommandInputs;
    const std::string text = InputField(CInputBar::FieldB)->Text();
    if (!framebars::finiteNumber(text))
        return;
    const double v = text.empty() ? 0.0 : framebars::numberOf(text);
    // Stored for every command, also for those without a case below, so inputValue always follows
    // the last accepted number of field B.
    in.inputValue = v;
    switch (qelCADCommandFlg) {
    case 239: in.multiTouchShiftY = v; break;
    case 241: in.extendLength = v; break;
    case 242: in.divideDistance1 = v; break;
    case 243:
    case 244: in.offsetDistance = v; break;
    case 247:
        // The chamfer tool works with the size; the remembered value and
        // the edge value follow it.
        in.chamferSize = v;
        in.chamferMemory = v;
        in.edgeValue = v;
        break;
    case 288: m_Settings.HatchSettings.pitch1 = v; break;
    case 289: m_Settings.HatchSettings.zigzagPitch = v; break;
    case 382: in.rectangleSize = v; break;
    default: break;
    }
}

void CMainFrame::OnChangeLayerEdit()
{
    // The setting has 16 bits, so larger numbers wrap round: 65537 is stored as layer 1.
    m_Settings.CurrentAttributes.grLlayer =
        static_cast<std::uint16_t>(platform::parseInt(m_AttributeBar->LayerEdit()->Text()));
}

void CMainFrame::OnChangeHeightEdit()
{
    // A number beyond the range of a double leaves the previous height in force.
    const std::string text = m_AttributeBar->HeightEdit()->Text();
    if (framebars::finiteNumber(text))
        m_Settings.CurrentAttributes.ZHeight = framebars::numberOf(text);
}

// ---- text bar

void CMainFrame::SetTextBarText(const std::string& s)
{
    WriteTextField(CLineTextBar::TextField, s);
}

void CMainFrame::OnChangeTextString(bool byUser)
{
    using platform::formatC;
    auto& text = m_Settings.TextStyle;
    const auto& dim = m_Settings.DimensionStyle;
    // Stored before anything else, so the text is current in every mode, also in those that refill
    // no other field.
    text.CurrentText = TextBarField(CLineTextBar::TextField)->Text();
    switch (qelCADCommandFlg) {
    case framebars::Dimension:
        // Size, layer and angle are refilled from the style of the current mode, since dimensions
        // and texts keep separate ones. The handlers of these three fields write no field
        // themselves, so the refill cannot lead back to this function.
        WriteTextField(CLineTextBar::SizeField, formatC("%d", dim.arrow5));
        WriteTextField(CLineTextBar::LayerField, formatC("%d", dim.DimensionLayer));
        WriteTextField(CLineTextBar::AngleField, formatC("%5.3f", dim.DimensionTextAngle));
        break;
    case framebars::Symbol:
    case framebars::Text:
        WriteTextField(CLineTextBar::SizeField, formatC("%d", text.wdsie));
        WriteTextField(CLineTextBar::LayerField, formatC("%d", text.TextLayer));
        WriteTextField(CLineTextBar::AngleField, formatC("%5.3f", text.TextAngle));
        break;
    default:
        break;
    }
    // A text the program puts here (from a drawing or a DXF file) must
    // never run a hidden command.
    if (byUser)
        RunTextBarCommand();
}

// The same field sets the dimension style or the text style, depending on the mode. In other modes
// a typed size is ignored, and OnChangeTextLayer works alike.
void CMainFrame::OnChangeTextSize()
{
    const int n = platform::parseInt(TextBarField(CLineTextBar::SizeField)->Text());
    switch (qelCADCommandFlg) {
    case framebars::Symbol:
    case framebars::Text: m_Settings.TextStyle.wdsie = static_cast<std::uint16_t>(n); break;
    case framebars::Dimension: m_Settings.DimensionStyle.arrow5 = static_cast<std::uint16_t>(n); break;
    default: break;
    }
}

void CMainFrame::OnChangeTextLayer()
{
    const int n = platform::parseInt(TextBarField(CLineTextBar::LayerField)->Text());
    switch (qelCADCommandFlg) {
    case framebars::Symbol:
    case framebars::Text: m_Settings.TextStyle.TextLayer = static_cast<std::uint16_t>(n); break;
    case framebars::Dimension: m_Settings.DimensionStyle.DimensionLayer = static_cast<std::uint16_t>(n); break;
    default: break;
    }
}

void CMainFrame::OnChangeTextAngle()
{
    const std::string t = TextBarField(CLineTextBar::AngleField)->Text();
    switch (qelCADCommandFlg) {
    case framebars::Symbol:
    case framebars::Text:
        // Texts take a whole number here, while the dimension case below keeps the fraction.
        m_Settings.TextStyle.TextAngle = static_cast<double>(platform::parseInt(t));
        break;
    case framebars::Dimension:
        if (!framebars::finiteNumber(t))
            break;
        m_Settings.DimensionStyle.DimensionTextAngle = framebars::numberOf(t);
        // For this dimension type the angle goes to the text style too, there as a whole number.
        if (dm_type == framebars::RelativeCoordinateDimension)
            m_Settings.TextStyle.TextAngle = static_cast<double>(platform::parseInt(t));
        break;
    default:
        break;
    }
}

// The whole text must match exactly, upper and lower case included, so ordinary text that merely
// contains a command stays untouched. OnChangeTextString calls this at each user edit, so a
// command runs as soon as its last character is in the field, without Enter.
void CMainFrame::RunTextBarCommand()
{
    const std::string text = TextBarField(CLineTextBar::TextField)->Text();
    m_Settings.TextStyle.CurrentText = text;
    bool clear = true;
    if (text == "command=systemviewvalue") {
        // This command leaves its text in the field; the three below are cleared after they have
        // run.
        clear = false;
        // Without a drawing window nothing was written, so nothing is
        // reported as written.
        if (SendCommand(cmd::SystemValueDump))
            platform::messageBox("View Class SystemValue  log file out  OK");
    } else if (text == "command=systemoffsetcl") {
        SendCommand(cmd::CreateContourNc);
    } else if (text == "command=systemclexport") {
        SendCommand(cmd::NcSystemExport);
    } else if (text == "command=systemhelp") {
        ShowCommandHelp();
    } else {
        clear = false;
    }
    // This write counts as one by the program, so OnChangeTextString empties CurrentText as well
    // but does not come back here.
    if (clear)
        WriteTextField(CLineTextBar::TextField, "");
}

void CMainFrame::ShowCommandHelp()
{
    // Removes the overlay of an earlier call, so two never lie on top of each other. Deleting null
    // does nothing, and the QPointer becomes null by itself when the widget goes.
    delete m_CommandHelp;
    auto* overlay = new framebars::CommandHelpOverlay(m_MdiArea, m_Settings.DisplayColours.bkcol);
    // Takes the size of the area at this moment; nothing here adjusts the overlay when the area is
    // resized later.
    overlay->setGeometry(m_MdiArea->rect());
    overlay->show();
    overlay->raise();
    m_CommandHelp = overlay;
}

std::vector<std::string> CMainFrame::CommandHelpLines() const
{
    if (!m_CommandHelp || m_CommandHelp->isHidden())
        return {};
    return {std::begin(framebars::CommandHelpText), std::end(framebars::CommandHelpText)};
}

void CMainFrame::BuildToleranceText(int code)
{
    auto& dim = m_Settings.DimensionStyle;
    // With both tolerances empty the former ToleranceText stays as it is. One alone is enough to
    // build a new text, in which the other side is blank.
    if (dim.upperTolerance.empty() && dim.lowerTolerance.empty())
        return;
    // Texts are the only other callers' mode; their height is the text height.
    const double h = code == framebars::Dimension ? dim.arrow5 : m_Settings.TextStyle.wdsie;
    // Builds MTEXT codes: \H sets the height, half that of the main text, and \S stacks upper over
    // lower. In dimension mode with arrow5 at 5 and the tolerances 0.1 and -0.1, the result is
    // {\H2.500;\S 0.1^  -0.1;}.
    dim.ToleranceText = platform::formatC("{\\H%2.3f;\\S %s^  %s;}", h / 2.0, dim.upperTolerance.c_str(),
                                          dim.lowerTolerance.c_str());
}

std::string CMainFrame::GetToleranceText() const
{
    return m_Settings.DimensionStyle.ToleranceText;
}
