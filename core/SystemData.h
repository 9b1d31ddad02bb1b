#pragma once
// The settings store of qelcad: every setting of the program as plain
// fields, grouped as the program names its groups. Dialogs, the view, the
// document and the NC writers read and write the fields directly; only
// load() and save() touch the profile. A setting kept in the profile is
// named by its key. Fields without a key start from these defaults at
// every run.
#include <array>
#include <cstdint>
#include <string>

#include "core/ToolRecord.h"
#include "platform/colorref.h"

class QMdiSubWindow;

struct SdCommandInputs {
    // Drawing window remembered by the frame's open-as-new command.
    QMdiSubWindow* activeDrawingWindow = nullptr;
    int spareInt1 = 0;
    int spareInt2 = 0;
    int trimMode = 1;              // 1 "トリム１", 2 "トリム２"
    double edgeValue = 5.0;
    std::string VersionTitle;      // the frame's copy of the version text
    std::string inputText;         // first input field; also the count text
    double inputValue = 0.0;       // second input field
    int inputCount = 1;            // copy count of the offset tool
    int continuousLine = 0;        // "連続線"
    int continuousStarted = 0;     // a chain has been started
    double lastPointX = 0.0;       // end of the last completed line
    double lastPointY = 0.0;
    int toolDisplay = 0;           // "工具表示"
    int connectionDisplay = 0;     // "接続状態判定表示"
    int ncMarkerDisplay = 0;       // "Marker" of the contour NC dialog
    double extendLength = 0.0;
    double divideDistance1 = 0.0;  // gap length (second field)
    double divideDistance2 = 0.0;  // distance from the end ("距離")
    double offsetDistance = 5.0;   // remembered offset distance
    double chamferMemory = 5.0;    // remembered chamfer value
    double cornerRadius = 5.0;
    double chamferSize = 5.0;
    double rectangleValue1 = 0.0;
    int rectangleInt = 0;
    std::uint16_t rectangleWord1 = 0;
    std::uint16_t rectangleKind = 0;   // 0 pin, 1 arc centre, 2 arc long side, 4 oblong
    std::uint16_t rectangleOption = 0; // passed to the corner operation
    double rectangleSize = 5.0;        // relief size
    double rectangleOvershoot = 0.5;   // relief overshoot
    double rectangleValue2 = 0.0;
    std::uint16_t rectangleWord2 = 0;
    std::uint16_t rectangleWord3 = 0;
    double multiTouchShiftX = 0.0;
    double multiTouchShiftY = 0.0;
    std::uint32_t multiTouchBits = 0;  // bit 1 several boxes, bit 2 toggling
    double lineOffsetValue = 0.0;      // line-compensation offset; 0 = none
    int contourNcDisplay = 0;          // 1 while a contour NC command runs
    int bendBaseIndex = 0;             // cleared by the bend command
    int bendCompanion1 = 0;
    int bendCompanion2 = 0;
};

struct SdCurrentAttributes {
    std::uint16_t grLstyle = 0;  // line type code 0..4
    std::uint16_t grLwidth = 0;
    std::uint16_t grLlayer = 0;
    COLORREF grLcolr = 0x00FF00;
    double ZHeight = 0.0;        // height of new figures
    double SecondHeight = 0.0;   // second height of the NC import
};

struct SdDisplayColours {
    COLORREF bkcol = 0x052300;   // view background
    COLORREF selcol = 0xFF00FF;  // selected figures
};

struct SdDimensionStyle {
    COLORREF txcol = 0x888888;   // dimension text colour
    std::uint16_t arrow1 = 5;    // arrow length
    double arrow2 = 10.0;        // arrow angle, degrees
    double arrow3 = 1.5;         // extension-line overshoot
    double arrow4 = 1.0;         // extension-line gap
    std::uint16_t arrow5 = 11;   // dimension text size
    std::uint16_t arrow7 = 2;    // decimals of lengths
    std::uint16_t arrow8 = 3;    // decimals of angles
    std::uint16_t DimensionLayer = 9;
    double DimensionTextAngle = 0.0;
    COLORREF DimensionLineColour = 0x643264;
    std::uint16_t assistFlags = 0;   // dimension-assist check boxes, bit n = box 1090 + n
    std::string upperTolerance;
    std::string lowerTolerance;
    std::string classInputText;
    std::string ToleranceText;       // inline-code form, appended to new texts
};

struct SdTextStyle {
    std::uint16_t wdsie = 5;         // text height
    std::string TextFontFace = "ＭＳ 明朝";
    std::uint16_t TextLayer = 99;
    double TextAngle = 0.0;
    COLORREF TextColour = 0x0A0AFF;
    COLORREF SymbolColour = 0xCD4664;
    std::string CurrentText = "Text";
    int TextAttachment = 7;          // the text parameter
    std::uint16_t optionBits = 1;
    std::uint8_t VerticalWriting = 0;
};

struct SdColourTable {
    // ctb[n] is key "ctbN", n = 1 to 15; ctb[0] is not used.
    std::array<COLORREF, 16> ctb = {0,        0x8080FF, 0xFFFFFF, 0xC08080, 0x8000FF,
                                    0x004080, 0x99FFFF, 0x0080FF, 0xFF0080, 0xC08080,
                                    0x000080, 0xFF0080, 0x808000, 0x408080, 0x0080FF,
                                    0x888888};
    int exportColourMode = 16;       // 0 = true colours
};

struct SdDxfImportFilter {
    int Line = 1;
    int Arc = 1;
    int Circle = 1;
    int PolyLine = 1;
    int SpLine = 1;
    int Dimension = 1;
    int Text = 1;
    int Point = 1;
    int Ninth = 1;
    std::uint32_t mask = 0xFFFFF;    // entity kinds as bits 1..8
};

struct SdSelectFilter {
    int Line = 1;                    // 101
    int Arc = 1;                     // 122
    int Circle = 1;                  // 123
    int PolyLine = 1;                // 111, 112
    int SpLine = 1;                  // 104, 105
    int Arrow = 1;                   // 252 (and dimensions)
    int Text = 1;                    // 151, 153, 386
    int Kind124 = 1;                 // no control on the options page
    int spareSwitch = 0;
    int SelectAgain = 0;             // "Select Again Switch": re-picking deselects
    std::uint16_t measureDisplay = 7; // 0 none, 7 angle/diameter/radius, 8 perimeter, 32 number
    int Layer = 1;                   // attribute switches of select-by-attribute
    int Color = 1;
    int LineStyle = 1;
    int Width = 1;
    std::uint8_t referenceLayerLimit = 0;
    std::uint8_t spareByte1 = 0;
    std::uint8_t spareByte2 = 0;
    int MarkerDisplay = 0;           // "ﾏｰｶｰ"
    int DirectionDisplay = 0;        // "進行方向表示"
};

struct SdNcImportOptions {
    std::uint16_t tn = 1000;         // divisor for numbers without a point; never saved
    std::uint16_t lyr = 99;
    std::uint32_t lyfg = 1;          // "Layer Auto"
    COLORREF nccol = 0x0080FF;
    int plane = 1;                   // 1 XY, 2 XZ, 3 YZ
};

struct SdNcWords {
    std::string aCode24 = "M98P";    // sub-program call
    std::string aCode25 = "M99";     // sub-program end
};

struct SdTolerances {
    double leg1 = 4.0;               // mouse-select tolerance
    double leg2 = 0.01;              // mill-offset tolerance
    double leg3 = 0.01;              // NC-conversion tolerance
};

struct SdHatchSettings {
    std::uint16_t pattern = 0;
    double angle = 0.0;
    double pitch1 = 10.0;
    double pitch2 = 3.0;
    std::uint16_t layer = 199;
    std::string angleText = "10";
    std::uint16_t zigzagKind = 1;
    double zigzagAngle = 0.0;
    double zigzagPitch = 10.0;
    double zigzagValue = 0.0;
    std::uint16_t zigzagLayer = 201;
    std::string zigzagAngleText = "10";
};

struct SdLayoutSettings {
    double angle = 0.0;
    double gap = 3.0;
    double resultX = 0.0;
    double resultY = 0.0;
    double area = 0.0;
    std::uint16_t flags = 0;
};

struct SdMoveSettings {
    int open = 0;                    // the move dialog is active
    int mode = 0;                    // 1 move, 2 rotate, 3 mirror, 4 scale
    int copies = 0;
    int SavedFigureCount = 0;        // count the Esc undo cuts the table back to
    int selectLast = 0;              // the last copies become the selection
    double dx = 0.0;
    double dy = 0.0;
    double angle = 0.0;
    double pointX = 0.0;
    double pointY = 0.0;
    double scale = 0.0;
    double scalePointX = 0.0;
    double scalePointY = 0.0;
};

struct SdShapeUpSettings {
    double tolerance = 0.01;
    double length = 5.0;
    double angle = 20.0;
    double arcRatio = 2.0;
};

struct SdOriginSettings {
    double classOriginX = 0.0;
    double classOriginY = 0.0;
    std::uint8_t relativeDisplay = 1; // relative-coordinate display switch
    double relativeOriginX = 0.0;
    double relativeOriginY = 0.0;
};

struct SdGridSettings {
    double pitchX = 15.0;
    double pitchY = 15.0;
    double arcPitch = 10.0;
    double angle = 0.0;
    int used = 0;                    // "Grid Used"
    double startAngle = 0.0;
    int kind = 0;                    // 0 line grid, 1 arc grid
};

struct SdNcSystemData {
    std::string aCode1 = "O";        // NC file name ("Name")
    std::string aCode2 = ".nc";      // NC file extension
    std::string aCode21;             // addition to the file name ("Add")
    std::string aCode22;             // second addition word
    std::string aCode3 = "A";        // axis address words X, Y, Z, W
    std::string aCode4 = "B";
    std::string aCode5 = "C";
    std::string aCode6 = "D";
    std::uint16_t aCode7 = 1;        // number unit: 1 decimal point, 100, 1000
    std::uint16_t aCode8 = 0;        // 0 absolute, 1 incremental
    std::string aCode9;              // NC output folder; see SystemData()
    std::string aCode10 = "DATA MESSAGE";
    std::string aCode11 = "M03";
    std::string aCode12 = "M05;M30;%";
    std::string aCode13 = "O1000";
    std::string aCode14 = "M20;M80;M82;M84;";
    std::string aCode15 = "M90";
    std::string aCode16 = "M00;M21;";
    std::string aCode17 = "M02;%";
    std::uint16_t aCode18 = 0;       // wire-cut option bits
    std::string NcFileName = "CL.nc";
    int toolPathPace = 10;           // slider of the contour-NC dialog
    std::uint16_t arcFormat = 1;     // 1 R, 0 IJK
    std::uint16_t heightMode = 0;    // 0 absolute, 1 relative heights
    std::uint16_t commandMemory = 544; // 544 contour, 549 wire cut
    std::uint16_t compensationType = 0; // 0 none, 1 left, 2 right, 13 per figure
    std::uint16_t toolOffsetNumber = 1; // D number
    double fuzzyJoinMax = 0.15;
    std::uint16_t offsetBits = 22;
    double leaveTool1 = 30.0;
    double leaveTool2 = 10.0;
    double arcJoinDistance = 10.0;
    std::uint16_t pickBits = 0;      // bit 4 one-to-one output, bit 6 per line
    double originX = 0.0;
    double originY = 0.0;
    std::array<double, 4> spareValues1 = {0.0, 0.0, 0.0, 0.0};
    std::uint16_t heightOutput = 1;
    double bottomZ = 0.0;
    double workHeight = 0.0;
    double moveHeight = 150.0;
    double approachHeight = 10.0;
    std::uint16_t approachInKind = 2;  // 1 line, 2 arc
    double approachInLength = 20.0;
    double approachInAngle = 90.0;
    std::uint16_t approachOutKind = 2;
    double approachOutLength = 20.0;
    double approachOutAngle = 90.0;
    std::uint16_t pickTypeBits = 0;  // bit 1 area type
    double toolRadius = 10.0;
    double leave = 0.0;
    std::uint16_t aroundCount = 1;
    double aroundPitch = 5.0;
    std::uint16_t zCount = 1;
    double zPitch = 1.0;
    std::uint16_t retractMode = 0;   // 0 travel height, 1 absolute, 2 relative, 3 none
    double retractValue = 150.0;
    std::uint16_t contourSwitch = 1;
    std::array<double, 2> spareValues2 = {0.0, 0.0};
    std::uint16_t downKind = 0;      // 0 straight, 1 step, 2 ramp
    std::uint16_t feedOutput = 1;
    std::uint16_t feedIn = 40;
    std::uint16_t feedOut = 110;
    std::uint16_t feedDown = 200;
    std::uint16_t feedCut = 50;
    int carriedValue = 255;          // only the NC system data file carries it
};

struct SdNcDrawSettings {
    double ncViewAngleA = 30.0;
    double ncViewAngleB = 45.0;
    double ncViewAngleC = 0.0;
    std::string PlotFileName;
    COLORREF ncColour1 = 0x00FF00;
    COLORREF ncColour2 = 0xFFFF37;
    COLORREF ncColour3 = 0x40FF00;
    int PlotPacingLevel = 0;         // 0 fastest .. 9
    int secondFeedThreshold = 2000;
    int feedThreshold = 300;
};

struct SdClassSettings {
    int inputWindowOpen = 0;
    double millDiameter = 10.0;
    double angle = 0.0;
    double angle2 = 60.0;
    double reliefAmount = 50.0;
    double sizeX = 30.0;
    double sizeY = 50.0;
    double leave = 0.0;
    double spareValue1 = 0.0;
    double spareValue2 = 0.0;
    double zPick = 40.0;
    double pitch = 1.0;
    int ringCount = 1;
    double topAroundZPick = 3.0;
    double topAroundPitch = 1.0;
    int topAroundCount = 1;
    int feed = 40;
    int cutAreaUp = 0;
    int topAroundUse = 0;
    double topAroundValue = 15.0;
    int upCut = 0;
    int downType = 0;
    int bottomFinish = 1;
    int taper = 0;
    int screwUp = 0;
    double taperRate = 0.1;
    double plateThickness = 40.0;
    double toolLength = 10.0;
    int classNumber = 101;
    int spareInt = 1;
    double elementZ = 0.0;
    double UserBaseHeight = 0.0;     // "Base H" of the class NC output
    std::uint8_t currentClassOnly = 0;
    std::uint8_t moveBetweenClasses = 0;
    int toolKind = 0;
    int toolLevel = 1;
    int classCode = 1012;
    double nominalSize = 8.6;
    double depth = 40.0;
    double placeX = 0.0;
    double placeY = 0.0;
    std::uint32_t NewFigureFlag1 = 0; // copied into every figure AddFigure stores
    std::uint32_t NewFigureFlag2 = 0;
    std::uint32_t NewFigureFlag3 = 0;
    std::uint8_t heightWithPick = 1;
    std::string attributeText;
    COLORREF classColour1 = 0xFFFF00;
    COLORREF classColour2 = 0xFFFF00;
    std::uint8_t coordinateEntry = 0;
    std::uint8_t appendMode = 1;     // 1 SetFigure appends, else it replaces
};

struct SdFilePaths {
    std::string m_ProgramFolder;     // folder of the program, ending with "/"
    std::string fdef1 = "NULL";      // tool file; "NULL" = none
    std::string fdef2 = "NULL";      // machine template; "NULL" = none
};

class SystemData {
public:
    static constexpr int OptionCount = 31;

    SystemData();

    // Reads every keyed setting from the profile; a missing or unreadable
    // one takes its default. Also finds the program folder.
    void load();
    // Writes every keyed setting except "tn" to the profile.
    void save() const;

    SdCommandInputs CommandInputs;
    SdCurrentAttributes CurrentAttributes;
    SdDisplayColours DisplayColours;
    SdDimensionStyle DimensionStyle;
    SdTextStyle TextStyle;
    SdColourTable ColourTable;
    SdDxfImportFilter DxfImportFilter;
    SdSelectFilter SelectFilter;
    SdNcImportOptions NcImportOptions;
    SdNcWords NcWords;
    SdTolerances Tolerances;
    SdHatchSettings HatchSettings;
    SdLayoutSettings LayoutSettings;
    SdMoveSettings MoveSettings;
    SdShapeUpSettings ShapeUpSettings;
    SdOriginSettings OriginSettings;
    SdGridSettings GridSettings;
    SdNcSystemData NcSystemData;
    SdNcDrawSettings NcDrawSettings;
    SdClassSettings ClassSettings;
    // OptionWords[n] is option word n (key "usrN" for n = 1 to 30).
    std::array<std::uint16_t, OptionCount> OptionWords;
    // OptionValues[n] is option value n (key "usrdN" for n = 1 to 18).
    std::array<double, OptionCount> OptionValues;
    SdFilePaths FilePaths;
    ToolTableArray ToolTable{};
};

// The process-wide store that the main frame keeps and documents read
// unless they are given another one.
SystemData& theSystemData();

// Conversions of the profile's ×10000 integers.
namespace sdscale {
double fromStored(int stored);
// Ten thousand times the value, truncated toward zero and saturated to
// the 32-bit range (NaN gives 0).
int toStored(double value);
} // namespace sdscale
