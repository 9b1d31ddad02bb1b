// The class menu's commands: the class modes whose clicks place, find and
// change class elements, the switches of the class settings, the next free
// class number, the place command that stores the prepared element, and
// the view angles and colours of the NC plot.
#include <string>

#include <QImage>

#include "classnc/ClassCommands.h"
#include "classnc/ClassElement.h"
#include "classnc/ClassInputWindow.h"
#include "classnc/SubmMenu1.h"
#include "core/CommandIds.h"
#include "core/CommandState.h"
#include "core/DxfPropChooser.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "platform/commandrouter.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

QPointer<QWidget> m_pSubmMenu1;

namespace {
namespace classmodes {

enum Mode : int {
    ClassCreation = mode::ClassCreation,
    Search = mode::ClassSearch,
    GetElement = mode::GetElement, GetClassNumber = mode::GetClassNumber, GetHeight = mode::GetHeight,
    ChangeHeight = mode::ChangeHeight, MoveBetweenClasses = mode::MoveBetweenClasses, SameCircle = mode::SameCircle,
};

constexpr int PlacePauseMs = 200;

const char* const CurrentClassNotice = "現在のクラス番号（%d）を対象とした処理に設定します";
const char* const NoElementOfNumber = "現在のクラス番号と同一要素は存在しません";
const char* const MillToolNeeded =
    "ちょいまち\n\n工具径の選択がちとおかしいかも？\n使用工具を再度選択してくださいな";
const char* const WindowClosed = "閉じてるよ";
const char* const NegativeDepth = "加工深さが負の値です（深さ = %.3f）\n\n要素は配置しません";

void toggle(std::uint8_t& flag)
{
    flag = flag == 1 ? 0 : 1;
}

void setMode(int mode, int band)
{
    qelCADCommandFlg = mode;
    m_flgraver = static_cast<std::int16_t>(band);
}

// The hole classes whose tool is of the hole's size.
bool HoleOfItsOwnTool(int code)
{
    switch (code) {
    case 1011: case 1012: case 1014: case 1015: case 1031: case 1032: case 1033: case 1035: case 1036:
        return true;
    default:
        return false;
    }
}

// The drawer of a hole's symbol settles the diameter of its tool (a
// reamer's or a tap's from its entry, the hole's own otherwise); the
// stored element must carry that one, not the one of the hole placed
// before it, so the symbol is drawn once on a scratch surface first.
// Other symbols are left to the one drawing (a bolt's tells of sizes it
// lacks).
void SettleToolDiameter(ClassElement& e)
{
    if (!HoleOfItsOwnTool(e.GetClassCode()))
        return;
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::DrawContext surface(scratch);
    e.DrawOwnSymbol(&surface, 0);
}

} // namespace classmodes
} // namespace

using namespace classmodes;

void RegisterClassModeFrameCommands(Shell& shell)
{
    platform::CommandTable& t = shell.FrameCommands();
    Shell* f = &shell;
    SdClassSettings& cls = theSystemData().ClassSettings;
    t.add(cmd::ClassCreateMenu, [f] { OnClassCreateMenu(*f); });
    t.add(cmd::ClassCreate, [f] { OnClassCreate(*f); });
    t.add(cmd::NcDataConvert, [f] { OnNcDataConvert(*f); });
    t.add(cmd::AppendMode, [] { OnAppendMode(); });
    t.add(cmd::KeyInput, [] { OnKeyInput(); });
    t.add(cmd::GetElementMode, [] { OnGetElementMode(); });
    t.add(cmd::GetClassNumberMode, [] { OnGetClassNumberMode(); });
    t.add(cmd::GetHeightMode, [] { OnGetHeightMode(); });
    t.add(cmd::HeightWithPick, [] { OnHeightWithPick(); });
    t.add(cmd::ClassDisplayCurrent, [] { OnClassDisplayCurrent(); });
    t.add(cmd::ClassSearchMode, [] { OnClassSearchMode(); });
    t.add(cmd::SameCircleMode, [] { OnSameCircleMode(); });
    t.add(cmd::ChangeHeightMode, [] { OnChangeHeightMode(); });
    t.add(cmd::MoveBetweenClassesMode, [] { OnMoveBetweenClassesMode(); });
    t.add(cmd::ReferenceLayerLimit, [] { OnReferenceLayerLimit(); });
    t.add(cmd::NcViewIso, [] { OnNcViewIso(); });
    t.add(cmd::NcViewX, [] { OnNcViewX(); });
    t.add(cmd::NcViewY, [] { OnNcViewY(); });
    t.add(cmd::NcViewZ, [] { OnNcViewZ(); });
    t.add(cmd::NcColour1, [f] { OnNcColour1(*f); });
    t.add(cmd::NcColour2, [f] { OnNcColour2(*f); });
    t.add(cmd::NcColour3, [f] { OnNcColour3(*f); });

    // The check marks follow the switches.
    auto check = [&t](int id, const std::uint8_t* flag) {
        t.addUpdate(id, [flag](platform::CommandState& s) { s.checked = *flag == 1; });
    };
    check(cmd::AppendMode, &cls.appendMode);
    check(cmd::KeyInput, &cls.coordinateEntry);
    check(cmd::HeightWithPick, &cls.heightWithPick);
    check(cmd::ClassDisplayCurrent, &cls.currentClassOnly);
    check(cmd::MoveBetweenClassesMode, &cls.moveBetweenClasses);
    check(cmd::ReferenceLayerLimit, &theSystemData().SelectFilter.referenceLayerLimit);
}

void RegisterClassModeViewCommands(DrawingWindow& view)
{
    platform::CommandTable& t = view.CommandTable();
    DrawingWindow* v = &view;
    t.add(cmd::NewClassNumber, [v] { OnNewClassNumber(*v); });
    t.add(cmd::PlaceClassElement, [v] { OnPlaceClassElement(*v); });
}

void OnClassCreateMenu(Shell& shell)
{
    ToggleClassInputWindow(shell);
}

void OnClassCreate(Shell& shell)
{
    OnClassCreateMenu(shell);
    qelCADCommandFlg = ClassCreation;
}

void OnNcDataConvert(Shell& shell)
{
    shell.SendCommand(cmd::ClassNcDialog);
}

void OnAppendMode()
{
    toggle(theSystemData().ClassSettings.appendMode);
}

void OnKeyInput()
{
    // The input window, when open, makes its X and Y fields editable from
    // this switch.
    toggle(theSystemData().ClassSettings.coordinateEntry);
    if (auto* window = qobject_cast<CSubmMenu1*>(m_pSubmMenu1.data()))
        window->SetKeyEntry(theSystemData().ClassSettings.coordinateEntry == 1);
}

void OnGetElementMode()
{
    qelCADCommandFlg = GetElement;
}

void OnGetClassNumberMode()
{
    qelCADCommandFlg = GetClassNumber;
}

void OnGetHeightMode()
{
    qelCADCommandFlg = GetHeight;
}

void OnHeightWithPick()
{
    toggle(theSystemData().ClassSettings.heightWithPick);
}

void OnClassDisplayCurrent()
{
    SdClassSettings& cls = theSystemData().ClassSettings;
    if (cls.currentClassOnly == 0) {
        platform::messageBox(platform::formatC(CurrentClassNotice, cls.classNumber));
        cls.currentClassOnly = 1;
    } else {
        cls.currentClassOnly = 0;
    }
}

void OnClassSearchMode()
{
    qelCADCommandFlg = Search;
}

void OnSameCircleMode()
{
    setMode(SameCircle, 2);
}

void OnChangeHeightMode()
{
    setMode(ChangeHeight, 0);
}

void OnMoveBetweenClassesMode()
{
    setMode(MoveBetweenClasses, 0);
    toggle(theSystemData().ClassSettings.moveBetweenClasses);
}

void OnReferenceLayerLimit()
{
    toggle(theSystemData().SelectFilter.referenceLayerLimit);
}

namespace {
namespace classmodes {

void setViewAngles(SdNcDrawSettings& nc, double a, double b, double c)
{
    nc.ncViewAngleA = a;
    nc.ncViewAngleB = b;
    nc.ncViewAngleC = c;
}

void chooseNcColour(QWidget* owner, COLORREF& colour)
{
    if (const std::optional<COLORREF> chosen = dxfprop::chooseColour(colour, owner))
        colour = *chosen;
}

} // namespace classmodes
} // namespace

void OnNcViewIso()
{
    setViewAngles(theSystemData().NcDrawSettings, 30.0, 45.0, 0.0);
}

void OnNcViewX()
{
    setViewAngles(theSystemData().NcDrawSettings, 0.0, 90.0, 0.0);
}

void OnNcViewY()
{
    setViewAngles(theSystemData().NcDrawSettings, 0.0, 0.0, 0.0);
}

void OnNcViewZ()
{
    setViewAngles(theSystemData().NcDrawSettings, 90.0, 0.0, 0.0);
}

void OnNcColour1(Shell& shell)
{
    chooseNcColour(shell.Window(), theSystemData().NcDrawSettings.ncColour1);
}

void OnNcColour2(Shell& shell)
{
    chooseNcColour(shell.Window(), theSystemData().NcDrawSettings.ncColour2);
}

void OnNcColour3(Shell& shell)
{
    chooseNcColour(shell.Window(), theSystemData().NcDrawSettings.ncColour3);
}

int ShowPickedHeight(Shell& shell, double px, double py, int kind, double cx, double cy, double cz, int index)
{
    SdClassSettings& cls = theSystemData().ClassSettings;
    if (!ClassInputWindowExists()) {
        cls.inputWindowOpen = 0;
        platform::messageBox(WindowClosed);
        return 0;
    }
    // A picked arc or circle gives its centre, and with the option its
    // height.
    if (kind == FigureKind::Arc || kind == FigureKind::Circle) {
        px = cx;
        py = cy;
        if (index != 0 && cls.heightWithPick == 1) {
            cls.elementZ = cz;
            shell.SetStatusText(1, platform::formatC("Get Hight %3.2f", cz));
        }
    }
    cls.placeX = px;
    cls.placeY = py;
    // With the flags of a plain click this draws the grey preview only.
    shell.SendCommand(cmd::PlaceClassElement);
    // The input window shows the point relative to the class origin.
    if (auto* window = qobject_cast<CSubmMenu1*>(m_pSubmMenu1.data()))
        window->ShowPlacePoint(px - theSystemData().OriginSettings.classOriginX,
                               py - theSystemData().OriginSettings.classOriginY);
    return 1;
}

void LoadClassAttributes(DrawingWindow& view, const ZUKEI* figure)
{
    if (!FigureKind::IsClassElement(figure->type))
        return;
    ClassElement e;
    e.ReadAttr(figure);
    SdClassSettings& cls = view.Settings().ClassSettings;
    cls.millDiameter = e.GetMD();
    cls.zPick = e.GetZPick();
    cls.angle = e.GetAN();
    cls.angle2 = e.GetAngle2();
    cls.reliefAmount = e.GetLE();
    cls.leave = e.GetLV();
    cls.pitch = e.GetPK();
    cls.sizeX = e.GetSX();
    cls.sizeY = e.GetSY();
    cls.spareValue1 = e.GetSpareValue1();
    cls.spareValue2 = e.GetSpareValue2();
    cls.upCut = e.GetUP();
    cls.downType = e.GetTY();
    cls.bottomFinish = e.GetFN();
    cls.taper = e.GetTP();
    cls.screwUp = e.GetSRW();
    cls.taperRate = e.GetTaperRate();
    cls.feed = e.GetFE();
    cls.ringCount = e.GetAR();
    cls.toolKind = e.GetToolKind();
    cls.toolLevel = e.GetToolLevel();
    cls.classCode = e.GetClassCode();
    cls.nominalSize = e.GetDiameter();
    cls.depth = e.GetDepth();
    cls.attributeText = figure->str;
}

void OnNewClassNumber(DrawingWindow& view)
{
    const CqelcadDoc& doc = *view.GetDocument();
    SdClassSettings& cls = view.Settings().ClassSettings;
    const int start = cls.classNumber;
    int n = start;
    for (bool taken = true; taken;) {
        taken = false;
        for (int i = 1; i <= doc.m_FigureCount && !taken; ++i) {
            const ZUKEI& z = doc.m_Figures[i];
            if (FigureKind::IsClassElement(z.type) && z.layer == n) {
                ++n;
                taken = true;
            }
        }
    }
    if (n == start)
        platform::messageBox(NoElementOfNumber);
    cls.classNumber = n;
}

void OnPlaceClassElement(DrawingWindow& view)
{
    SdClassSettings& c = view.Settings().ClassSettings;
    ClassElement e(c.elementZ, c.classNumber, c.toolKind, c.classCode, c.nominalSize, c.depth, c.placeX,
                   c.placeY, c.toolLevel, c.millDiameter, c.zPick, c.pitch, c.ringCount, c.topAroundZPick,
                   c.topAroundPitch, c.topAroundCount, c.cutAreaUp, c.topAroundUse, c.topAroundValue, c.angle,
                   c.angle2, c.reliefAmount, c.upCut, c.downType, c.screwUp, c.bottomFinish, c.taper,
                   c.taperRate, c.leave, c.feed, c.sizeX, c.sizeY, c.spareValue1, c.spareValue2,
                   c.attributeText);

    // A preview goes to the window only; a stored element is drawn into
    // the drawing surface in its class colour.
    platform::DrawContext* target = view.WindowDC();
    int created = 0;
    bool refused = false;
    if (m_LDragFlg != 0 && m_RDragFlg != 0) {
        if (IsMillingClass(e.GetClassCode()) && e.GetToolKind() < 10) {
            platform::messageBox(MillToolNeeded);
        } else if (e.GetDepth() < 0.0) {
            // A depth below zero would cut above the element's face.
            platform::messageBox(platform::formatC(NegativeDepth, e.GetDepth()), platform::MbButtons::Ok,
                                 platform::MbIcon::Warning);
        } else {
            SettleToolDiameter(e);
            ZUKEI figure{};
            e.MakeAttrText(&figure);
            if (view.GetDocument()->SetFigure(&figure) == 1) {
                created = 1;
                target = m_DrawDC;
                if (c.appendMode == 0)
                    view.Redraw();
            } else {
                // The document said why; the grey preview stays on the
                // window and nothing enters the drawing surface.
                refused = true;
            }
        }
    }

    if (e.DrawOwnSymbol(target, created) && HoleOfItsOwnTool(e.GetClassCode()))
        c.millDiameter = e.GetMD();

    if (m_RDragFlg != 0 && !refused)
        view.PutToWindow(m_DrawDC);
    gs_put_pV(m_DrawDC, view.BackBuffer());
    view.Refresh();
    platform::pauseMs(PlacePauseMs);
    m_RDragFlg = 0;
}
