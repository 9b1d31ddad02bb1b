#pragma once
// One machining-class element: a figure record whose kind is its class
// code, whose numeric fields carry position, depth, heights and tool, and
// whose text is the attribute text. For milling features (codes 2001 to
// 2999) the text begins with a block of 22 fixed-width columns (code page
// 932 bytes) followed by the class-menu line; for hole classes it is the
// class-menu line itself.
#include <string>

#include "core/figure_record.h"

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
    void ReadColumns(const std::string& bytes);
};

// Whether the class code is a milling feature, whose text has the block.
constexpr bool IsMillingClass(int classCode) { return classCode >= 2001 && classCode <= 2999; }
