/*
 * Fills the tool table from a text tool file, or from a list built into the program when no file
 * can be opened. ReadToolFile empties the table, takes each tool line through a chain of tests and
 * copies a record into the slot of its tool number once it has passed them all. Lines that fail
 * for their number or values are gathered in fault lists and told after the last line. The table
 * is indexed by tool number, record 0 is left alone, and a diameter of 0 marks a free slot.
 */
#include "toolfile/ToolTable.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "toolfile/FaultList.h"
#include "toolfile/ToolFileFormat.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {
namespace tooltable {

// One line of the built-in list; every built-in tool has coolant M08.
struct BuiltInTool {
    // The rows below are initialised by position, so these members must keep the order of the
    // columns. Swapping two of the same type, such as TL and SL, would still compile and put the
    // lengths in the wrong places.
    int TN, ST;
    double DA, TL, SL, GL;
    int SE, FE;
    double QQ;
    int GD, LV;
};

// The list has no column for PM, so LoadDefaultToolTable gives this value to every row. It equals
// the value ReadToolValues sets for a line without "PM".
constexpr int BuiltInCoolant = 8;

// The fourth row, for example, is tool 5 of kind 2 with DA 5.10, TL 200.00, SL 50.00, GL 2.50, SE
// 1200, FE 140, QQ 2.00, GD 73 and LV 104. TN serves as the table index without a check, so a new
// row needs a number from 1 to ToolTableSize - 1. The numbers have gaps, such as 4 and 13.
constexpr BuiltInTool BuiltInTools[] = {
    {1, 1, 3.00, 181.00, 5.10, 0.00, 800, 80, 0.00, 81, 1},
    {2, 1, 4.00, 181.00, 6.10, 0.00, 800, 80, 0.00, 81, 2},
    {3, 1, 5.00, 181.00, 7.10, 0.00, 800, 80, 0.00, 81, 3},
    {5, 2, 5.10, 200.00, 50.00, 2.50, 1200, 140, 2.00, 73, 104},
    {6, 2, 5.70, 200.00, 52.00, 2.00, 1100, 135, 2.00, 73, 106},
    {7, 2, 6.80, 215.60, 60.00, 2.50, 970, 165, 2.00, 73, 107},
    {8, 2, 7.70, 225.60, 70.00, 7.00, 960, 137, 2.00, 73, 108},
    {9, 2, 8.60, 235.60, 90.00, 2.60, 755, 143, 2.00, 73, 109},
    {10, 2, 9.00, 235.60, 90.00, 2.50, 740, 138, 2.00, 73, 110},
    {11, 2, 9.50, 200.00, 90.00, 3.00, 720, 130, 2.00, 73, 111},
    {12, 2, 9.70, 235.60, 90.00, 5.00, 680, 136, 2.00, 73, 112},
    {14, 2, 10.40, 245.60, 90.00, 3.20, 660, 120, 2.00, 73, 114},
    {16, 2, 11.00, 220.00, 90.00, 3.00, 635, 114, 2.00, 73, 116},
    {17, 2, 11.50, 250.00, 100.00, 4.00, 600, 105, 2.00, 73, 117},
    {18, 2, 11.70, 250.60, 110.00, 5.00, 590, 131, 2.00, 73, 118},
    {20, 2, 12.70, 200.00, 100.00, 5.00, 650, 120, 2.00, 73, 120},
    {22, 2, 13.00, 200.00, 100.00, 5.00, 650, 120, 2.00, 73, 122},
    {24, 2, 14.00, 265.60, 125.00, 4.20, 500, 110, 2.00, 73, 124},
    {26, 2, 14.50, 200.00, 100.00, 5.00, 500, 110, 2.00, 73, 126},
    {28, 2, 15.70, 250.00, 140.00, 5.00, 490, 105, 2.00, 73, 128},
    {30, 2, 16.50, 290.00, 140.00, 5.30, 400, 88, 2.00, 73, 130},
    {32, 2, 17.50, 200.00, 140.00, 0.00, 450, 45, 2.00, 73, 132},
    {33, 2, 18.50, 200.00, 140.00, 0.00, 400, 60, 2.00, 73, 133},
    {36, 2, 19.70, 200.00, 140.00, 0.00, 450, 45, 2.00, 73, 136},
    {37, 2, 20.00, 242.00, 140.00, 0.00, 400, 45, 2.00, 73, 137},
    {38, 2, 20.50, 200.00, 140.00, 0.00, 340, 72, 2.00, 73, 138},
    {40, 2, 21.00, 345.00, 140.00, 8.00, 330, 75, 2.00, 73, 140},
    {43, 2, 22.00, 263.00, 150.00, 12.00, 300, 60, 2.00, 73, 143},
    {45, 2, 25.00, 273.00, 140.00, 6.70, 270, 60, 2.00, 73, 144},
    {48, 2, 27.00, 283.00, 150.00, 10.00, 250, 55, 2.00, 73, 148},
    {50, 2, 30.50, 293.00, 160.00, 10.80, 220, 50, 2.00, 73, 150},
    {52, 2, 32.00, 303.00, 150.00, 14.00, 220, 45, 2.50, 73, 152},
    {54, 2, 42.00, 313.00, 150.00, 20.00, 200, 40, 2.50, 73, 154},
    {56, 2, 52.00, 333.00, 200.00, 15.00, 150, 35, 2.50, 73, 156},
    {70, 4, 4.00, 150.00, 50.00, 5.00, 400, 65, 0.00, 86, 301},
    {71, 4, 6.00, 150.00, 50.00, 8.00, 350, 75, 0.00, 86, 302},
    {72, 4, 8.00, 150.00, 55.00, 8.00, 300, 85, 0.00, 86, 303},
    {73, 4, 10.00, 150.00, 80.00, 10.00, 300, 105, 0.00, 86, 304},
    {74, 4, 12.00, 200.00, 80.00, 10.00, 300, 105, 0.00, 86, 305},
    {75, 4, 13.00, 200.00, 80.00, 10.00, 300, 115, 0.00, 86, 306},
    {76, 4, 16.00, 200.00, 80.00, 12.00, 250, 116, 0.00, 86, 307},
    {61, 26, 5.70, 200.00, 50.00, 0.00, 440, 55, 4.50, 73, 201},
    {62, 26, 7.70, 200.00, 50.00, 0.00, 440, 55, 5.50, 73, 202},
    {63, 26, 9.70, 200.00, 50.00, 0.00, 280, 55, 6.50, 73, 203},
    {64, 26, 18.00, 200.00, 50.00, 0.00, 380, 55, 1.50, 73, 204},
    {65, 26, 20.00, 200.00, 50.00, 0.00, 330, 55, 1.50, 73, 205},
    {68, 23, 10.00, 200.00, 10.00, 0.00, 630, 100, 0.00, 81, 271},
    {69, 23, 25.00, 200.00, 12.50, 0.00, 435, 120, 0.00, 81, 272},
    {84, 5, 16.00, 200.00, 33.00, 0.00, 75, 150, 2.00, 84, 404},
    {85, 5, 12.00, 200.00, 32.00, 0.00, 84, 147, 1.75, 84, 405},
    {86, 5, 10.00, 200.00, 28.00, 0.00, 100, 150, 1.50, 84, 406},
    {87, 5, 8.00, 200.00, 20.00, 0.00, 100, 125, 1.25, 84, 407},
    {88, 5, 6.00, 200.00, 20.00, 0.00, 150, 150, 1.00, 84, 408},
    {151, 56, 50.04, 250.00, 166.00, 0.00, 500, 40, 0.00, 51, 521},
    {152, 56, 42.04, 250.00, 166.00, 0.00, 500, 40, 0.00, 52, 522},
    {153, 56, 32.04, 250.00, 120.00, 0.00, 500, 40, 0.00, 53, 523},
    {154, 56, 25.04, 250.00, 110.00, 0.00, 500, 40, 0.00, 54, 524},
    {156, 57, 20.04, 250.00, 66.00, 0.00, 500, 40, 0.00, 56, 551},
    {157, 57, 18.04, 250.00, 66.00, 0.00, 500, 40, 0.00, 57, 552},
    {159, 57, 16.04, 250.00, 66.00, 0.00, 500, 40, 0.00, 59, 553},
    {160, 57, 12.04, 250.00, 66.00, 0.00, 500, 40, 0.00, 60, 554},
    {161, 61, 32.01, 250.00, 189.00, 0.00, 500, 400, 0.00, 61, 601},
    {162, 61, 28.01, 250.00, 189.00, 0.00, 1200, 388, 0.00, 62, 602},
    {163, 61, 25.01, 250.00, 99.00, 0.00, 500, 400, 0.00, 63, 603},
    {164, 61, 22.01, 250.00, 99.00, 0.00, 1300, 422, 0.00, 64, 604},
    {165, 61, 20.01, 250.00, 99.00, 0.00, 500, 400, 0.00, 65, 605},
    {166, 61, 16.01, 250.00, 99.00, 0.00, 500, 400, 0.00, 66, 606},
    {171, 66, 32.00, 250.00, 88.00, 0.00, 500, 40, 0.00, 71, 651},
    {172, 66, 25.00, 250.00, 88.00, 0.00, 500, 40, 0.00, 72, 652},
    {173, 66, 20.00, 250.00, 88.00, 0.00, 500, 40, 0.00, 73, 653},
    {174, 66, 16.00, 250.00, 88.00, 0.00, 500, 40, 0.00, 74, 654},
    {175, 66, 12.00, 250.00, 88.00, 0.00, 500, 40, 0.00, 75, 655},
    {176, 66, 10.00, 250.00, 40.00, 0.00, 500, 40, 0.00, 76, 656},
    {177, 66, 8.00, 250.00, 40.00, 0.00, 500, 40, 0.00, 77, 657},
    {179, 66, 6.00, 250.00, 44.00, 0.00, 500, 40, 0.00, 79, 659},
    {180, 66, 4.00, 250.00, 44.00, 0.00, 500, 40, 0.00, 80, 650},
    {181, 66, 0.01, 250.00, 44.00, 0.00, 500, 40, 0.00, 80, 651},
    {202, 22, 5.11, 200.00, 60.00, 2.50, 1200, 140, 6.60, 73, 12},
    {203, 22, 5.71, 200.00, 60.00, 2.00, 1100, 135, 6.60, 73, 13},
    {204, 22, 6.81, 215.60, 65.00, 2.50, 1100, 165, 6.60, 73, 14},
    {206, 22, 7.71, 225.60, 70.00, 7.00, 1000, 137, 6.60, 73, 15},
    {207, 22, 8.61, 235.60, 70.00, 2.60, 755, 143, 6.60, 73, 17},
    {208, 22, 9.01, 235.60, 70.00, 2.50, 740, 138, 6.60, 73, 18},
    {209, 22, 9.51, 200.00, 70.00, 3.00, 900, 130, 6.60, 73, 19},
    {210, 22, 9.71, 235.60, 70.00, 5.00, 680, 136, 6.60, 73, 20},
    {211, 22, 10.41, 245.60, 75.00, 3.20, 610, 134, 6.60, 73, 21},
    {212, 22, 11.01, 220.00, 85.00, 3.00, 650, 100, 6.60, 73, 22},
    {213, 22, 13.01, 250.00, 85.00, 4.00, 600, 105, 6.60, 73, 23},
    {214, 22, 11.71, 250.60, 80.00, 5.00, 590, 136, 6.60, 73, 24},
    {216, 22, 12.71, 200.00, 85.00, 5.00, 650, 120, 6.60, 73, 26},
    {218, 22, 14.01, 265.60, 90.00, 4.20, 500, 125, 6.60, 73, 28},
    {220, 22, 15.71, 250.00, 90.00, 5.00, 490, 110, 6.60, 73, 30},
    {271, 25, 32.00, 200.00, 150.00, 0.00, 230, 55, 5.00, 73, 901},
    {272, 25, 45.00, 200.00, 150.00, 0.00, 235, 50, 5.00, 73, 902},
    {273, 25, 50.00, 200.00, 150.00, 0.00, 230, 55, 5.50, 73, 903},
    {274, 25, 60.00, 200.00, 150.00, 0.00, 235, 50, 5.00, 73, 904},
    {284, 21, 20.00, 200.00, 150.00, 0.00, 230, 55, 0.50, 76, 924},
    {285, 21, 60.00, 200.00, 150.00, 0.00, 235, 50, 0.00, 76, 925},
};

const char* const MissingFileMessage = "error !!\n\nTool file not found    \n\n";
const char* const DefaultListMessage =
    "工具ファイルが存在しません\n\nデフォルトの工具ファイルを使用します";
// Ends with an open bracket; ReadToolFile appends the numbers and the closing bracket.
// BeyondTableMessage is built the same way.
const char* const DuplicateMessage =
    "工具データの読込中に重複工具登録番号を発見しました、上書きしてこのまま読み込みます\n\n"
    "\t\t重複工具番号（";
const char* const SuccessMessage = "工具データ読込み成功 !!\n\n";
// The 299 in this text is ToolTableSize - 1 written out, so it has to change together with the
// table size.
const char* const BeyondTableMessage =
    "工具番号が 299 を超える工具は登録できないため読み込みませんでした\n\n\t\t工具番号（";
const char* const UnreadableValueMessage =
    "工具データに読めない数値があるため、この行は読み込みませんでした\n\n";
const char* const RefusedLinesMessage = "使えない工具の行は読み込みませんでした : ";
// A path with this text stands for "no file chosen": ReadToolFile then goes to the built-in list
// without the message that a file was not found.
const char* const NoFileName = "NULL";

// A length beyond the range of a double can be neither cut nor written.
bool finiteValues(const ToolRecord& t)
{
    // Covers the floating-point members only, as an int has no infinite value. A value that is not
    // a number fails the test as well.
    return std::isfinite(t.DA) && std::isfinite(t.TL) && std::isfinite(t.SL) && std::isfinite(t.GL) &&
           std::isfinite(t.QQ);
}

// Empties records 1 to 299: kind, diameter and level; the rest stays.
void emptyTable(ToolTableArray& table)
{
    for (int n = 1; n < ToolTableSize; ++n) {
        ToolRecord& t = table[static_cast<std::size_t>(n)];
        t.ST = 0;
        // ReadToolFile takes a DA other than 0 as the sign that a number is already in use, so
        // without this reset the tools of the previous file would be reported as repeated.
        t.DA = 0.0;
        t.LV = 0;
    }
}

} // namespace tooltable
} // namespace

int LoadDefaultToolTable(ToolTableArray& table)
{
    for (const tooltable::BuiltInTool& b : tooltable::BuiltInTools) {
        // Writes only the slots the list names. The others keep what they held, which is why
        // ReadToolFile empties the table before this call.
        ToolRecord& t = table[static_cast<std::size_t>(b.TN)];
        t.ST = b.ST;
        t.DA = b.DA;
        t.TL = b.TL;
        t.SL = b.SL;
        t.GL = b.GL;
        t.SE = b.SE;
        t.FE = b.FE;
        t.QQ = b.QQ;
        t.GD = b.GD;
        t.LV = b.LV;
        t.PM = tooltable::BuiltInCoolant;
    }
    // No step here reports a failure, so the result is 0 each time, and ReadToolFile does not look
    // at it.
    return 0;
}

bool ReadToolFile(const std::string& path, ToolTableArray& table)
{
    using platform::messageBox;
    // NoFileName is compared first, so that FileExists is not asked about a path that names no
    // file. Because FileExists tries to open the path, a file that cannot be opened for reading
    // ends up here too.
    if (path == tooltable::NoFileName || !FileExists(path)) {
        if (path != tooltable::NoFileName)
            messageBox(tooltable::MissingFileMessage + path);
        messageBox(tooltable::DefaultListMessage);
        // The built-in list leaves gaps, so without this step a tool 4 from an earlier file would
        // stay among the built-in tools.
        tooltable::emptyTable(table);
        LoadDefaultToolTable(table);
        // The table is filled and usable at this point; false says that its tools did not come
        // from the file.
        return false;
    }

    // The faults of the file, each kind told in one box after reading.
    FaultList beyondTable(", "), unreadable, refused, repeated(", ");
    // One flag for each tool number, with the same index as the table. FaultList keeps whatever it
    // is given, so the check against naming a number twice has to be made here.
    std::array<bool, ToolTableSize> repeatTold{};
    try {
        // A file that exists but does not open leaves the table as it was.
        platform::TextFile file(path, platform::TextFile::Mode::Read);
        tooltable::emptyTable(table);
        std::string line;
        int lineNumber = 0;
        // The line keeps the bytes of the file, so the key windows count bytes. It is decoded from
        // code page 932 only for the text of a message.
        while (file.readRawLine(line)) {
            // Counted before any line is skipped, so that the number in a message is the line's
            // place in the file, with comments and headers included.
            ++lineNumber;
            if (!IsToolLine(line))
                continue;
            const int tn = ReadToolNumber(line);
            // A number of 0 or below is passed over without a message, unlike one beyond the
            // table's end.
            if (tn <= 0)
                continue;
            // Has to stand before the table is indexed. With 299 as the last slot, tool 300 is
            // named in beyondTable and its values are not read at all.
            if (tn >= ToolTableSize) {
                beyondTable.Add(std::to_string(tn));
                continue;
            }
            // The values go into a separate record first, so a line refused below leaves the slot
            // as it was, including a good record from an earlier line with the same number.
            ToolRecord read;
            ReadToolValues(line, read);
            // Each refusal ends the work on the line, so a line that has both an infinite length
            // and no "GD" is listed once, as unreadable.
            if (!tooltable::finiteValues(read)) {
                unreadable.Add(platform::cp932::decode(line));
                continue;
            }
            const std::string fault = ToolLineFault(line, read);
            if (!fault.empty()) {
                // The line's number, its text and the reason form one entry, so together they
                // count as a single fault towards the number that FaultList names.
                refused.Add(platform::formatC("  %d 行目 : ", lineNumber) + platform::cp932::decode(line) +
                            "\n      " + fault);
                continue;
            }
            ToolRecord& t = table[static_cast<std::size_t>(tn)];
            // Each repeated number is named once, however often it stands.
            if (t.DA != 0.0 && !repeatTold[static_cast<std::size_t>(tn)]) {
                repeatTold[static_cast<std::size_t>(tn)] = true;
                repeated.Add(std::to_string(tn));
            }
            // The whole record is replaced, so the last line for a number wins. If tool 12 stands
            // three times with a DA other than 0, the second line gets it named, the third finds
            // its flag set, and the third line's values remain.
            t = read;
        }
    } catch (const platform::FileError& e) {
        // The records read so far stay.
        platform::reportFileError(e);
        // Leaves before the boxes below, so faults gathered up to the error are not shown. The
        // caller gets the same false as for the built-in list, though here the table holds just
        // the part of the file that was read.
        return false;
    }
    if (!unreadable.Empty())
        messageBox(tooltable::UnreadableValueMessage + unreadable.Text(), platform::MbButtons::Ok,
                   platform::MbIcon::Error);
    if (!repeated.Empty())
        messageBox(tooltable::DuplicateMessage + repeated.Text() + "）", platform::MbButtons::Ok,
                   platform::MbIcon::Error);
    if (!beyondTable.Empty())
        messageBox(tooltable::BeyondTableMessage + beyondTable.Text() + "）", platform::MbButtons::Ok,
                   platform::MbIcon::Warning);
    if (!refused.Empty())
        messageBox(tooltable::RefusedLinesMessage + path + "\n\n" + refused.Text() + "\n",
                   platform::MbButtons::Ok, platform::MbIcon::Warning);
    // Shown even after the fault boxes above: success means that the file was read to its end, not
    // that every line was taken.
    messageBox(tooltable::SuccessMessage + path);
    return true;
}
