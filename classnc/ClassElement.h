#pragma once
// One machining-class element: a figure record whose kind is its class
// code, whose numeric fields carry position, depth, heights and tool, and
// whose text is the attribute text. For milling features (codes 2001 to
// 2999) the text begins with a block of 22 fixed-width columns (code page
// 932 bytes) followed by the class-menu line; for hole classes it is the
// class-menu line itself.
#include <cstdint>
#include <string>

#include "figure_record/figure_record.h"

namespace platform {
class DrawContext;
}

class ClassElement {
public:
    // Bytes of the column block, the longest text kept whole as the tail,
    // and the longest attribute text.
    static constexpr std::size_t BlockBytes = 109;
    static constexpr std::size_t TailLimit = 120;
    static constexpr std::size_t TextLimit = 200;

    ClassElement() = default;
    ClassElement(double height, int classNumber, int toolKind, int classCode, double diameter,
                 double depth, double x, double y, int toolLevel, double MD, double zPick, double PK,
                 int AR, double topAroundZPick, double topAroundPitch, int topAroundCount,
                 int cutAreaUp, int topAroundUse, double topAroundValue, double AN, double angle2,
                 double LE, int UP, int TY, int SRW, int FN, int TP, double taperRate, double LV,
                 int FE, double SX, double SY, double spareValue1, double spareValue2,
                 std::string text);

    // Fills the record from a class element figure; returns 1.
    int ReadAttr(const ZUKEI* figure);
    // Writes the record into a figure, with the attribute text of its
    // class code; returns 1.
    int MakeAttrText(ZUKEI* figure);

    // Symbols. Every symbol is drawn from the record's fields (and, for the
    // standard parts, from keywords of its text) with a solid pen of width
    // 1: the class colour when colourFlag is not 0, grey when it is 0.
    // DrawSymbol reads the figure into this record first, then calls the
    // drawer of its kind; kinds without a drawer draw nothing. Returns 0.
    int DrawSymbol(platform::DrawContext* surface, const ZUKEI* figure, int colourFlag);
    // The drawer of this record's class code; false when it has none.
    bool DrawOwnSymbol(platform::DrawContext* surface, int colourFlag);
    void DrawCentreDrill(platform::DrawContext* surface, int colourFlag);
    void DrawDrill(platform::DrawContext* surface, int colourFlag);
    void DrawReamer(platform::DrawContext* surface, int colourFlag);
    void DrawTap(platform::DrawContext* surface, int colourFlag);
    void DrawBoring(platform::DrawContext* surface, int colourFlag);
    void DrawCarbideDrill(platform::DrawContext* surface, int colourFlag);
    void DrawChamfer(platform::DrawContext* surface, int colourFlag);
    void DrawMillHole(platform::DrawContext* surface, int colourFlag);
    void DrawBolt(platform::DrawContext* surface, int colourFlag);
    void DrawRetainer(platform::DrawContext* surface, int colourFlag);
    void DrawGuidePost(platform::DrawContext* surface, int colourFlag);
    void DrawCounterbore(platform::DrawContext* surface, int colourFlag);
    void DrawPocket(platform::DrawContext* surface, int colourFlag);
    void DrawKeySlot(platform::DrawContext* surface, int colourFlag);
    void DrawLongHole(platform::DrawContext* surface, int colourFlag);
    void DrawUSlot(platform::DrawContext* surface, int colourFlag);
    void DrawVSlot(platform::DrawContext* surface, int colourFlag);
    void DrawHeelGuide(platform::DrawContext* surface, int colourFlag);
    void DrawPunchStopper(platform::DrawContext* surface, int colourFlag);
    // diameter and MD become d.
    void SetDiameters(double d);
    // Shows and hides the figure's symbol twice by exclusive or (4 x 70 ms);
    // the surface ends as it was. Returns 0.
    int Blink(platform::DrawContext* surface, const ZUKEI* figure);

    double GetHeight() const { return height; }
    int GetClassNumber() const { return classNumber; }
    int GetToolKind() const { return toolKind; }
    int GetClassCode() const { return classCode; }
    double GetDiameter() const { return diameter; }
    double GetDepth() const { return depth; }
    double GetX() const { return x; }
    double GetY() const { return y; }
    int GetToolLevel() const { return toolLevel; }
    double GetMD() const { return MD; }
    double GetZPick() const { return zPick; }
    double GetPK() const { return PK; }
    int GetAR() const { return AR; }
    double GetTopAroundZPick() const { return topAroundZPick; }
    double GetTopAroundPitch() const { return topAroundPitch; }
    int GetTopAroundCount() const { return topAroundCount; }
    int GetCutAreaUp() const { return cutAreaUp; }
    int GetTopAroundUse() const { return topAroundUse; }
    double GetTopAroundValue() const { return topAroundValue; }
    double GetAN() const { return AN; }
    double GetAngle2() const { return angle2; }
    double GetLE() const { return LE; }
    int GetUP() const { return UP; }
    int GetTY() const { return TY; }
    int GetSRW() const { return SRW; }
    int GetFN() const { return FN; }
    int GetTP() const { return TP; }
    double GetTaperRate() const { return taperRate; }
    double GetLV() const { return LV; }
    int GetFE() const { return FE; }
    double GetSX() const { return SX; }
    double GetSY() const { return SY; }
    double GetSpareValue1() const { return spareValue1; }
    double GetSpareValue2() const { return spareValue2; }
    std::string GetText() const { return text; }

private:
    // Fields without a default are set by every user before they are read;
    // they start at 0 here.
    double height = 0.0;
    int classNumber = 0;
    int toolKind = 0;
    int classCode = 1012;
    double diameter = 0.0;
    double depth = 0.0;
    double x = 0.0;
    double y = 0.0;
    int toolLevel = 0;
    double MD = 10.0;
    double zPick = 10.0;
    double PK = 0.0;
    int AR = 0;
    double topAroundZPick = 0.0;
    double topAroundPitch = 0.0;
    int topAroundCount = 0;
    int cutAreaUp = 0;
    int topAroundUse = 0;
    double topAroundValue = 0.0;
    double AN = 0.0;
    double angle2 = 0.0;
    double LE = 33.0;
    int UP = 0;
    int TY = 0;
    int SRW = 0;
    int FN = 0;
    int TP = 0;
    double taperRate = 0.0;
    double LV = 0.0;
    int FE = 0;
    double SX = 0.0;
    double SY = 0.0;
    double spareValue1 = 0.0;
    double spareValue2 = 0.0;
    std::string text;

    std::string MakeColumnBlock() const;
    // The world circle of radius d / 2 of the hole classes, drawn when
    // classCode is code and d is above 0.001; diameter and MD become d.
    void DrawHoleCircle(platform::DrawContext* surface, int colourFlag, int code);
    void ReadColumns(const std::string& bytes);
};

// Whether the class code is a milling feature, whose text has the block.
constexpr bool IsMillingClass(int classCode) { return classCode >= 2001 && classCode <= 2999; }

// Symbol frame: the local point (u, v) of a symbol at (ox, oy) turned by
// angle degrees becomes a world point (in place).
void SymbolPoint(double* u, double* v, double ox, double oy, double angle);
// Moves to (draw 0) or draws a line to the screen pixel of the local
// point. Returns 1.
int SymbolMoveOrLine(platform::DrawContext* dc, double u, double v, double ox, double oy,
                     double angle, int draw);
// The arc about the local centre, its angles turned with the symbol.
// Returns 1.
int SymbolArc(platform::DrawContext* dc, double cu, double cv, double radius, double start,
              double end, double ox, double oy, double angle);

// Picking over the figure table (1-based, with its displayed, selected and
// masked flags). Class elements that are masked or not displayed, and with
// classOnly 1 those of other class numbers, are passed over.
//
// The element whose position lies nearest (x, y), closer than 10 mm at any
// zoom; it is selected. 0 when none.
int FindNearestClassElement(ZUKEI* figs, const int* displayed, int* selected, const int* masked,
                            int count, double x, double y, std::uint8_t classOnly, int classNumber);
// Gives every element in the pixel window the height, selects and blinks
// it; returns how many changed.
int SelectClassElementsInWindow(platform::DrawContext* surface, ZUKEI* figs, const int* displayed,
                                int* selected, const int* masked, int count, int px1, int py1,
                                int px2, int py2, double height, std::uint8_t classOnly,
                                int classNumber);
// The same, giving the elements the class number instead (height unused).
int SelectClassElementsInWindowD(platform::DrawContext* surface, ZUKEI* figs, const int* displayed,
                                 int* selected, const int* masked, int count, int px1, int py1,
                                 int px2, int py2, double height, std::uint8_t classOnly,
                                 int classNumber);

// The symbol of a class element figure, drawn through a record of its own
// (colourFlag as for ClassElement::DrawSymbol).
void DrawClassElementSymbol(platform::DrawContext* surface, const ZUKEI& figure, int colourFlag);
