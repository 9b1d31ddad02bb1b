/*
 * Converts between a figure record and the fields of a class element. ReadAttr takes the numeric
 * fields straight from the figure and, for milling codes, cuts the first 109 bytes of its text
 * into columns; MakeAttrText goes the other way and rebuilds those columns in front of the menu
 * line. MakeColumnBlock and ReadColumns hold the same layout twice, one as widths and one as
 * offsets, so they must change together. Limits apply on reading only, so a value can come back
 * different from the one written.
 */
#include "classnc/ClassElement.h"

#include <utility>

#include "platform/cp932.h"
#include "platform/numbers.h"

namespace {
namespace attrtext {

// A double column: written with "%-4.2f" padded and cut to the width.
std::string doubleColumn(double v, std::size_t width)
{
    // There is no separator between columns: 1234.567 becomes "1234.57" and fills a width of 7, so
    // the next column follows at once and only the offsets tell them apart.
    return platform::cp932::padBytes(platform::formatC("%-4.2f", v), width);
}

// The cut drops digits without notice: in a column of width 2, 100 is stored as "10".
std::string intColumn(int v, std::size_t width)
{
    return platform::cp932::padBytes(platform::formatC("%-4d", v), width);
}

// The replacement rules of the reader: a value below the limit (or, for
// the switches, any value but 1) reads as the replacement.
double atLeast(double v, double limit, double replacement) { return v < limit ? replacement : v; }
// A value equal to the limit is kept; only smaller ones are replaced.
int atLeast(int v, int limit, int replacement) { return v < limit ? replacement : v; }
int switchValue(int v) { return v == 1 ? 1 : 0; }

} // namespace attrtext
} // namespace

// Stores the arguments as given, without the reader's limits. Many neighbours share a type, so a
// swapped pair still compiles; note that zPick comes before PK here, while the column block has PK
// first.
ClassElement::ClassElement(double height, int classNumber, int toolKind, int classCode,
                           double diameter, double depth, double x, double y, int toolLevel,
                           double MD, double zPick, double PK, int AR, double topAroundZPick,
                           double topAroundPitch, int topAroundCount, int cutAreaUp,
                           int topAroundUse, double topAroundValue, double AN, double angle2,
                           double LE, int UP, int TY, int SRW, int FN, int TP, double taperRate,
                           double LV, int FE, double SX, double SY, double spareValue1,
                           double spareValue2, std::string text)
    : height(height), classNumber(classNumber), toolKind(toolKind), classCode(classCode),
      diameter(diameter), depth(depth), x(x), y(y), toolLevel(toolLevel), MD(MD), zPick(zPick),
      PK(PK), AR(AR), topAroundZPick(topAroundZPick), topAroundPitch(topAroundPitch),
      topAroundCount(topAroundCount), cutAreaUp(cutAreaUp), topAroundUse(topAroundUse),
      topAroundValue(topAroundValue), AN(AN), angle2(angle2), LE(LE), UP(UP), TY(TY), SRW(SRW),
      FN(FN), TP(TP), taperRate(taperRate), LV(LV), FE(FE), SX(SX), SY(SY),
      spareValue1(spareValue1), spareValue2(spareValue2), text(std::move(text))
{
}

// The widths add up to 109, which must stay equal to BlockBytes, because MakeAttrText uses that
// constant to find the menu line behind an older block.
std::string ClassElement::MakeColumnBlock() const
{
    using attrtext::doubleColumn;
    using attrtext::intColumn;
    std::string block;
    block += doubleColumn(PK, 7);
    block += doubleColumn(zPick, 7);
    block += doubleColumn(SX, 7);
    block += doubleColumn(SY, 7);
    block += intColumn(FE, 5);
    block += intColumn(AR, 5);
    block += doubleColumn(LE, 6);
    block += intColumn(UP, 3);
    block += intColumn(TY, 3);
    block += doubleColumn(LV, 7);
    block += doubleColumn(spareValue1, 7);
    block += doubleColumn(spareValue2, 7);
    block += intColumn(FN, 2);
    block += intColumn(TP, 2);
    block += doubleColumn(taperRate, 5);
    block += intColumn(SRW, 2);
    block += intColumn(cutAreaUp, 2);
    block += intColumn(topAroundUse, 2);
    block += doubleColumn(topAroundZPick, 7);
    block += doubleColumn(topAroundPitch, 7);
    block += intColumn(topAroundCount, 2);
    block += doubleColumn(topAroundValue, 7);
    return block;
}

// Each start offset is the sum of the widths before it, as in MakeColumnBlock: FE starts at 4 x 7
// = 28, and the last column covers bytes 102 to 108.
void ClassElement::ReadColumns(const std::string& bytes)
{
    using attrtext::atLeast;
    using attrtext::switchValue;
    auto d = [&bytes](std::size_t start, std::size_t width) {
        return platform::parseDouble(bytes, start, width);
    };
    auto i = [&bytes](std::size_t start, std::size_t width) {
        return platform::parseInt(bytes, start, width);
    };
    // Two decimals are stored, so a PK of 0.004 is written as "0.00" and reads back as 0.1.
    PK = atLeast(d(0, 7), 0.01, 0.1);
    zPick = atLeast(d(7, 7), 0.01, 0.5);
    SX = atLeast(d(14, 7), 0.01, 100.0);
    SY = atLeast(d(21, 7), 0.01, 50.0);
    // The member default of 0 is below the limit as well: an element saved with FE 0 reads back
    // with 33.
    FE = atLeast(i(28, 5), 1, 33);
    AR = atLeast(i(33, 5), 1, 1);
    LE = atLeast(d(38, 6), 1.0, 50.0);
    UP = switchValue(i(44, 3));
    TY = atLeast(i(47, 3), 0, 0);
    LV = atLeast(d(50, 7), -30.0, 0.0);
    spareValue1 = d(57, 7);
    spareValue2 = d(64, 7);
    FN = switchValue(i(71, 2));
    TP = switchValue(i(73, 2));
    taperRate = atLeast(d(75, 5), 0.0, 0.0);
    SRW = atLeast(i(80, 2), 0, 0);
    // The remaining columns have no replacement rule and keep whatever number was parsed.
    cutAreaUp = i(82, 2);
    topAroundUse = i(84, 2);
    topAroundZPick = d(86, 7);
    topAroundPitch = d(93, 7);
    topAroundCount = i(100, 2);
    topAroundValue = d(102, 7);
}

// For hole classes the column fields keep their earlier values, so a record used again still
// carries those of the last milling element. The figure must not be null.
int ClassElement::ReadAttr(const ZUKEI* figure)
{
    // The figure's own type is tested because classCode is set only further down. The text is
    // encoded first since the offsets count code page 932 bytes.
    if (IsMillingClass(figure->type))
        ReadColumns(platform::cp932::encode(figure->str));
    text = figure->str;
    MD = figure->ey;
    AN = figure->sa;
    angle2 = figure->ea;
    toolLevel = figure->lwidth;
    toolKind = figure->ltype;
    classNumber = figure->layer;
    height = figure->ez;
    classCode = figure->type;
    diameter = figure->r;
    depth = figure->sz;
    x = figure->sx;
    y = figure->sy;
    return 1;
}

// Overwrites the figure's text, type and numeric fields from the record; the record's classCode
// decides the form of the text. The tool diameter filled in for a hole reaches only the figure:
// code 1012 with diameter 0 and MD 10 gives r = 10, while the record's diameter stays 0.
int ClassElement::MakeAttrText(ZUKEI* figure)
{
    using platform::cp932::byteLength;
    if (IsMillingClass(classCode)) {
        // A text longer than a class-menu line still holds an older block:
        // the menu line behind it is the tail.
        const std::string tail =
            byteLength(text) <= TailLimit ? text : platform::cp932::midBytes(text, BlockBytes, byteLength(text));
        // The block takes 109 of the 200 bytes, so at most 91 bytes of the tail survive. The
        // member text changes too, and GetText returns the new block and tail from then on.
        text = platform::cp932::cutBytes(MakeColumnBlock() + tail, TextLimit);
    }
    figure->str = text;
    figure->ey = MD;
    figure->sa = AN;
    figure->ea = angle2;
    figure->lwidth = toolLevel;
    figure->ltype = toolKind;
    figure->layer = classNumber;
    figure->type = classCode;
    figure->r = diameter;
    figure->sz = depth;
    figure->ez = height;
    figure->sx = x;
    figure->sy = y;
    // A hole element without a diameter of its own takes the tool's.
    if (figure->type < 1100 && figure->r < 0.001)
        figure->r = MD;
    return 1;
}
