#pragma once
// The figure record and the constants of the figure table, shared by the
// program and shapemath. The field order is part of the library's
// interface.
#include <cstdint>
#include <string>

#include "platform/colorref.h"

struct ZUKEI {
    std::int32_t type;   // kind code; 0 empty, negative deleted
    double sx, sy, sz;   // start / centre / position; sz height or 3rd point x
    double ex, ey, ez;   // end point; ez end height or 3rd point y
    double r;            // radius (sign = direction), text height, text angle
    double sa, ea;       // angles in degrees; text position of dims and symbols
    std::int32_t ltype;  // line type, text attachment, dimension sub-kind
    std::int32_t lwidth; // line width, text style flags, dimension text height
    std::int32_t layer;  // layer; class number of a class element
    std::uint32_t flag1, flag2, flag3;
    double dval;         // spare value, never stored in a drawing file
    COLORREF color;      // 0x00BBGGRR
    std::string str;     // UTF-8 in memory
};

// Figure kinds.
namespace FigureKind {
constexpr int Empty = 0;
constexpr int Line = 101;
constexpr int SplineFirst = 104;
constexpr int SplinePoint = 105;
constexpr int ChainPoint111 = 111;
constexpr int ChainPoint = 112;
constexpr int Arc = 122;
constexpr int Circle = 123;
constexpr int DxfText = 151;
constexpr int DxfMText = 153;
constexpr int ZMove = 201;
constexpr int Symbol = 252;
constexpr int Dimension = 270;
constexpr int Text = 386;
// Kinds from 1000 on are machining-class elements; the class codes in use
// lie between ClassFirst and ClassLast.
constexpr int ClassElementMin = 1000;
constexpr int ClassFirst = 1001;
constexpr int ClassLast = 2999;
// The one test of what a class element is, for every part of the program.
constexpr bool IsClassElement(int kind) { return kind >= ClassElementMin; }
// Kinds below this count as geometry for the selection and chain functions.
constexpr int GeometryLimit = 141;
} // namespace FigureKind

// Line types of lines, arcs and circles.
namespace LineType {
constexpr int Continuous = 0;
constexpr int Hidden = 1;
constexpr int Dashed = 2;
constexpr int DashDot = 3;
constexpr int Divide = 4;
} // namespace LineType

// Flag bits, numbered from 1 at the least significant bit.
namespace FlagBit {
// flag1
constexpr int Compensation = 1;
constexpr int RightSide = 2;
constexpr int EditLocked = 3;
constexpr int Grouped = 4;
constexpr int Approach = 7;
constexpr int StartFigure = 8;
// flag3
constexpr int CornerR = 1;
constexpr int TouchEndMoved = 4;
constexpr int TouchStartMarked = 5;
constexpr int TouchEndMarked = 6;
} // namespace FlagBit

// The fixed figure table.
namespace FigureTable {
constexpr int Capacity = 190000;
// A figure is appended only while the count is at most Capacity - Reserve.
constexpr int Reserve = 12;
constexpr int AppendLimit = Capacity - Reserve;  // 189,988
constexpr const char* FullMessage = "  これ以上登録は出来ません";
} // namespace FigureTable
