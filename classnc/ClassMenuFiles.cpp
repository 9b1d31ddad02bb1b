// The writers of the class menu files: the size menus built from the tool
// table, the fixed size menus, the class list, the class-name list and the
// material list. Every file starts with the star banner and ends with
// comment lines; entries are one a line.
#include <cstddef>
#include <initializer_list>
#include <string>

#include "classnc/ToolTypeNames.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {
namespace menufiles {

using Lines = std::initializer_list<const char*>;

// The closing block of the size menus the user may edit.
const Lines EditableClosing = {
    "*本ファイルはエクスポートされた初期ファイルです",
    "*ユーザーはこのファイルを編集して独自の仕様を作成することが許されています",
    "*",
    "*修正には十分に注意を払い、編集後の結果は必ず確認してください",
    "* 120文字以内で記述してください",
    "*",
};

// Carries its own two leading star lines, since ExportMillMenuFile writes it directly and not
// through writeKindMenu. Its text forbids changes to the file, where EditableClosing allows them.
const Lines MillClosing = {
    "*", "*",
    "*本ファイルは工具ファイルよりエクスポートされたファイルです",
    "*このファイルおよびファイル内データの修正削除を禁止します",
    "* 120文字以内で記述してください",
    "*",
};

// The leading star keeps this sample among the comment lines, so the entries of the drill menu
// come from the tool table alone.
const Lines DrillSample = {"*42.00     DZZ150.00    UDD17.5    UDIZ13.0   ADD 30.5 ADIZ2.0"};

// The first three rows are real entries that follow those from the tool table, so the reamer menu
// holds both sorts. In each of them UDD is 0.3 below the RM size, as 5.7 for RM6. The starred rows
// are samples only.
const Lines ReamerLines = {
    "RM6     DZZ25     UDD5.7   UDIZ5.0   BRCH",
    "RM8     DZZ25     UDD7.7   UDIZ5.0   BRCH",
    "RM10    DZZ30     UDD9.7   UDIZ5.0   BRCH",
    "*", "*",
    "**２枚刃エンドミル追加　＆　超硬下穴ドリル追加サンプル",
    "*RM8     DZZ25     HZA7.7   HZIZ5.0   ADS6.8   ADIZ10.0    BRCH",
    "*RM10    DZZ30     HZA9.7   HZIZ5.0   ADS8.6   ADIZ10.0    BRCH",
};

// UDD stays within 0.25 of the thread size less the pitch P, the usual rule for a tap's drill: M8
// with P1.25 gives 6.75 and is listed as 6.8. Keep to this when adding a row. Five sizes are live
// entries, M6 to M12 and M16; the starred rows are comment lines.
const Lines TapLines = {
    "M6     P1.0    DZZ18     UDD 5.1        UDIZ4.0",
    "M8     P1.25   DZZ20     UDD 6.8        UDIZ4.0",
    "M10    P1.5    DZZ25     UDD 8.6        UDIZ6.0",
    "M12    P1.75   DZZ30     UDD10.4        UDIZ7.0",
    "*M14    P2.0    DZZ35     UDD12.0        UDIZ8.0",
    "M16    P2.0    DZZ40     UDD14.0        UDIZ10.0",
    "*M18    P2.25   DZZ42     UDD15.8        UDIZ10.0",
    "*M20    P2.5    DZZ45     UDD17.5        UDIZ10.0",
    "*M22    P2.75   DZZ48     UDD19.5        UDIZ11.0",
    "*M24    P3.0    DZZ50     UDD21.0        UDIZ13.0",
    "*M28    P3.25   DZZ50     UDD24.5        UDIZ13.0",
    "*",
    "*M12    P1.5    DZZ22     UDD10.7        UDIZ7.0",
    "*M14    P1.5    DZZ22     UDD12.7        UDIZ8.0",
    "*M16    P1.5    DZZ28     UDD14.5        UDIZ8.0",
    "*M18    P1.5    DZZ28     UDD16.7        UDIZ9.0",
    "*M20    P1.5    DZZ28     UDD18.6        UDIZ10.0",
    "*",
};

// The starred caption near the end names the columns in order: nominal size, head diameter, head
// thickness, through hole, its depth, head clearance and seat depth. The M12 row above it is a
// starred copy that serves as its example: head 18.0, thickness 12.0, hole 13.0, depth 0.0,
// clearance 20.0 and seat 15.0. The live M12 entry is the fourth row, so a change there should be
// made in the copy as well.
const Lines BoltLines = {
    "M6   HDA10.0   HDB 6.0    UDD 6.8    UDIZ0.0    HZA12.0    HZZ 8.0",
    "M8   HDA13.0   HDB 8.0    UDD 8.6    UDIZ0.0    HZA14.0    HZZ10.0",
    "M10  HDA16.0   HDB10.0    UDD11.0    UDIZ0.0    HZA18.0    HZZ12.0",
    "M12  HDA18.0   HDB12.0    UDD13.0    UDIZ0.0    HZA20.0    HZZ15.0",
    "*M16  HDA24.0   HDB16.0    UDD17.5    UDIZ0.0    HZA26.0    HZZ18.0",
    "*M20  HDA30.0   HDB20.0    UDD21.0    UDIZ0.0    HZA32.0    HZZ22.0",
    "*M24  HDA36.0   HDB24.0    UDD26.0    UDIZ0.0    HZA38.0    HZZ28.0",
    "*", "*", "*",
    "*M12  HDA18.0   HDB12.0    UDD13.0    UDIZ0.0    HZA20.0    HZZ15.0",
    "*呼び  頭径      厚さ       通穴       通穴深      頭逃       頭座深",
    "*", "*", "*",
};

// Stands after EditableClosing in the bolt file and tells the user that the rows are a template,
// to be changed to the values of the tools registered in the tool list.
const Lines BoltTail = {
    "*本ファイルはボルト要素を入力することで貫通穴用ドリル、頭逃がしを行う為の雛形です",
    "*工具リストで登録された工具値に変えて使用してください",
    "*",
};

// These entries are bare sizes without keywords, each with a trailing blank. The list brings its
// own closing lines, as do the others passed to writeFixedMenu.
const Lines ZagriLines = {
    "5.7 ", "7.7 ", "9.7 ", "11.7 ", "12 ", "16 ", "18 ", "20 ", "*32 ", "*42 ", "*呼び",
    "*", "*", "*",
    "*本ファイルは円内側形状の雛形です",
    "*使用頻度の多い値に変えて使用してください",
    "*120文字以内で記述してください",
    "*",
};

// The caption row names the pilot drill, the reamer diameter, the relief amount and the relief
// depth. In each size row UDD is RMD less 0.3, as 12.7 for 13.0, and RMD repeats the nominal size,
// so a new size needs all three numbers changed together.
const Lines SpstLines = {
    "8     UDD7.7   UDIZ60.0   BRCH  RMD8.0   RMIZ60.0 SPLE2.0   SPZZ5.3",
    "10    UDD9.7   UDIZ60.0   BRCH  RMD10.0  RMIZ60.0 SPLE2.0   SPZZ5.3",
    "13    UDD12.7  UDIZ60.0   BRCH  RMD13.0  RMIZ60.0 SPLE2.0   SPZZ5.3",
    "*16    UDD15.7  UDIZ60.0   BRCH  RMD16.0  RMIZ60.0 SPLE2.0   SPZZ5.3",
    "*20    UDD19.7  UDIZ60.0   BRCH  RMD20.0  RMIZ60.0 SPLE2.0   SPZZ5.3",
    "*呼び  ドリル下穴      　　リーマ径     　　　　　逃し量      逃深　",
    "*", "*", "*",
    "*本ファイルはパンチ取付け導入部加工と回止め逃がしを行う為の雛形です",
    "*工具リストで登録された工具値に変えて使用してください",
    "*120文字以内で記述してください",
    "*",
};

// The caption for X size, Y size and machining depth, which stand in the rows as PSX, PSY and DZZ.
// Four lists below share it, so a change of wording reaches four files.
const char* const PocketHeading = "*Xｻｲｽﾞ　　Yｻｲｽﾞ　　加工深さ";
// The caption for nominal diameter, length, direction, pilot hole diameter and pilot hole depth,
// shared by the U and V slot lists.
const char* const SlotHeading = "*呼径　長さ　　方向　　下穴径　下穴深　　";

// The same six sizes as PocketLines, but with a depth of 20.0 instead of 10.0 and with only the
// three middle sizes live. The closing text recommends PSX smaller than PSY, and the rows keep to
// it.
const Lines HillGPLines = {
    "*PSX20.0  PSY60.0    DZZ20.0",
    "*PSX30.0  PSY80.0    DZZ20.0",
    "PSX40.0  PSY100.0   DZZ20.0",
    "PSX60.0  PSY150.0   DZZ20.0",
    "PSX80.0  PSY200.0   DZZ20.0",
    "*PSX100.0 PSY220.0   DZZ20.0",
    "*", "*",
    PocketHeading,
    "*", "*", "*",
    "*本ファイルはポケット３面サイズ入力用の雛形です",
    "*使用頻度の多い値に変えて使用してください",
    "*注意点　PSX<PSY niなることを奨励します",
    "*",
    "*120文字以内で記述してください",
    "*",
};

// All six sizes are live here. The closing text asks for PSX smaller than PSY, which a new row
// should follow, as 20.0 by 60.0 does.
const Lines PocketLines = {
    "PSX20.0  PSY60.0    DZZ10.0",
    "PSX30.0  PSY80.0    DZZ10.0",
    "PSX40.0  PSY100.0   DZZ10.0",
    "PSX60.0  PSY150.0   DZZ10.0",
    "PSX80.0  PSY200.0   DZZ10.0",
    "PSX100.0 PSY220.0   DZZ10.0",
    "*", "*",
    PocketHeading,
    "*", "*", "*",
    "*本ファイルはポケット４面サイズ入力用の雛形です",
    "*使用頻度の多い値に変えて使用してください",
    "*注意点　PSX<PSY で設定してください",
    "*",
    "*120文字以内で記述してください",
    "*",
};

// Only 16 and 20 are live. Each row offers length 50 and direction 90, so the rows differ just in
// nominal size and pilot hole.
const Lines UMillLines = {
    "16     LES50   LAN90  UDD14.0 UDIZ2 ",
    "20     LES50   LAN90  UDD17.5 UDIZ2 ",
    "*30     LES50   LAN90  UDD21.0 UDIZ2 ",
    "*32     LES50   LAN90  UDD30.5 UDIZ2",
    "*40     LES50   LAN90  UDD30.5 UDIZ2  ",
    "*", "*",
    SlotHeading,
    "*", "*", "*",
    "*本ファイルは半長円⊂形状サイズ入力用の雛形です",
    "*使用頻度の多い値に変えて使用してください",
    "*",
    "*120文字以内で記述してください",
    "*",
};

// The rows for 10 and 40 carry no pilot hole columns, while the other three give UDD with a UDIZ
// of 0.
const Lines VMillLines = {
    "10     LES50   LAN90",
    "20     LES50   LAN90  UDD17.5 UDIZ0",
    "30     LES50   LAN90  UDD21.0 UDIZ0",
    "32     LES50   LAN90  UDD21.0 UDIZ0",
    "40     LES50   LAN90",
    "*", "*",
    SlotHeading,
    "*", "*", "*",
    "*本ファイルはＶ形状サイズ入力用の雛形です",
    "*使用頻度の多い値に変えて使用してください",
    "*",
    "*120文字以内で記述してください",
    "*",
};

// The closing text requires X smaller than Y, as in 17.0 by 80.0. This is the opposite of
// PiasArcLines, although both lists have the same keywords and caption.
const Lines KeyLines = {
    "PSX17.0  PSY80.0    DZZ10.0",
    "PSX21.0  PSY100.0   DZZ10.0",
    "PSX26.0  PSY130.0   DZZ10.0",
    "*", "*",
    PocketHeading,
    "*", "*", "*",
    "*本ファイルはシフト付長円⊂⊃形状サイズ入力用の雛形です",
    "*使用頻度の多い値に変えて使用してください",
    "*サイズの入力は　X＜Y　になるように設定します",
    "*120文字以内で記述してください",
    "*",
};

// Here Y must be smaller than X, as in 12.0 by 6.0, so rows cannot be carried over from KeyLines
// without swapping the two sizes.
const Lines PiasArcLines = {
    "PSX12.0  PSY 6.0   DZZ20.0",
    "PSX14.0  PSY 8.0   DZZ20.0",
    "PSX15.0  PSY10.0   DZZ20.0",
    "*", "*",
    PocketHeading,
    "*", "*", "*",
    "*本ファイルは長円穴⊂⊃形状サイズ入力用の雛形です",
    "*使用頻度の多い値に変えて使用してください",
    "*サイズの入力は　Y<X　になるように設定します",
    "*120文字以内で記述してください",
    "*",
};

// Each entry is a material name followed by its RPMS and FEED figures; a blank stands in for the
// missing third digit, so that "RPMS 80" lines up with "RPMS100".
const Lines MetalLines = {
    "*",
    "S45C         RPMS 80    FEED 80",
    "SS400        RPMS100    FEED100",
    "SK3          RPMS 90    FEED 90",
    "FC400        RPMS100    FEED100 ",
    "*", "*",
    "*本ファイルは材質による加工条件の設定を行う為の雛形です",
    "*工具リストで登録された工具値に変えて使用してください",
    "*120文字以内で記述してください",
    "*",
};

// Each entry is a name with an MN and an ST number. In the first nine live rows, MN1011 to MN1036,
// the ST numbers are the tool kinds that the size menu exporters below filter by: the tap row has
// ST5 and ExportTapMenuFile passes 5. Change both sides together. The later rows have ST-1 or ST0,
// which no exporter here asks for. The MN numbers from 2051 on lie in the range that
// IsMillingClass accepts.
const Lines ClassMenuLines = {
    "センタードリル          MN1011     ST1",
    "ドリル                  MN1012     ST2",
    "ブローチリーマ          MN1014     ST4",
    "タップ                  MN1015     ST5",
    "*",
    "ボーリング              MN1031     ST21",
    "超硬ドリル              MN1032     ST22",
    "面取り                  MN1033     ST23",
    "Vertical                MN1035     ST25",
    "２枚刃エンドミル        MN1036     ST26",
    "*", "*コンバート編", "*",
    "ボルト                  MN1131     ST-1",
    "*Spool                  MN1132     ST-1",
    "*Spring                 MN1133     ST-1",
    "*リテーナ               MN1134     ST-1",
    "*Gaido Post             MN1135     ST-1",
    "*Buttun Dis             MN1136     ST-1",
    "*", "*フライス加工内側 編(2051-2079)  ", "*     ",
    "円切削      （inside）  MN2051     ST0",
    "四角ポケット（inside）  MN2052     ST0",
    "キー溝                  MN2053     ST0",
    "長穴（円内側）          MN2054     ST0",
    "*Ｕ溝ロケート           MN2055     ST0",
    "*Ｖ溝ロケート           MN2056     ST0",
    "*ヒールガイド           MN2057     ST0",
    "*ピアス穴 丸            MN2058     ST0",
    "ピアス穴 周止付         MN2059     ST0",
    "*", "* フライス加工外側 編(2081-2089)", "*",
    "*円外                   MN2081     ST0",
    "*四角（外側）           MN2082     ST0",
    "*長穴外側               MN2084     ST0",
    "*長穴内側               MN2085     ST0",
    "*", "*",
    "*このファイルおよびファイル内データの修正削除を禁止します",
    "*", "*",
};

// Ten names in two groups of five, parted by a star line, each padded with blanks to 14
// characters. The closing text leaves the wording to the user.
const Lines ClassNameLines = {
    "Up Liner      ", "Up Plate      ", "Up DiHolder   ", "Up Dis        ", "Up Ponch      ",
    "*   ",
    "Low Liner     ", "Low Plate     ", "Low DiHolder  ", "Low Dis       ", "Low Ponch     ",
    "*", "*",
    "*このファイル内の文字修正は自由です",
    "*ユーザーの好む分かりやすい言葉に変更してください",
    "*",
};

// The first n bytes of a formatted field (the fields are ASCII).
std::string cut(const std::string& s, std::size_t n)
{
    // A string shorter than n comes back whole and is not padded; the blanks that fill a field
    // come from the format strings of the callers.
    return s.substr(0, n);
}

// Lines is only a view of an array that lives elsewhere. The lists above last as long as the
// program, and a braced list written in the call lasts until the call returns, so nothing here may
// keep the view. An empty list writes nothing.
void writeLines(platform::TextFile& file, Lines lines)
{
    for (const char* line : lines)
        file.writeLine(line);
}

// The size-menu entry of a drill-like tool: the diameter in 10 bytes, then
// the offered depth, which is the tool's cutting length. A length too wide
// for its 10 bytes is written whole so that the entry keeps its line end.
std::string drillEntry(const ToolRecord& t)
{
    // The format adds six blanks and the cut trims the field to 10 bytes, so the second keyword
    // starts at the same place for each size: a diameter of 6 with a cutting length of 25 gives
    // "6.00      DZZ25.00".
    return cut(platform::formatC("%3.2f      ", t.DA), 10) + platform::formatC("DZZ%3.2f", t.SL);
}

std::string millEntry(const ToolRecord& t)
{
    // Four fields of 10, 10, 6 and 6 bytes make an entry of 32 bytes. DA 10, SL 25, ST 51 and LV 3
    // give "10.00     SL25.00   ST51  LV 3  ". Unlike the drill entry, the length is cut to its
    // field too.
    return cut(platform::formatC("%3.2f      ", t.DA), 10) +
           cut(platform::formatC("SL%3.2f      ", t.SL), 10) +
           cut(platform::formatC("ST%2d      ", t.ST), 6) + cut(platform::formatC("LV%2d      ", t.LV), 6);
}

std::string edgeEntry(const ToolRecord& t)
{
    // Only the diameter is written, with four decimals and no depth: 6 becomes "6.0000".
    return platform::formatC("%4.4f", t.DA);
}

// The entries of the records 1 to 299 that the filter takes, in tool
// number order.
template <typename Take, typename Entry>
void writeTools(platform::TextFile& file, const ToolTableArray& table, Take take, Entry entry)
{
    // The index is the tool number, and record 0 is passed over. Entries are not compared with
    // each other, so two tools of one size give two equal lines.
    for (int tn = 1; tn < ToolTableSize; ++tn) {
        const ToolRecord& t = table[static_cast<std::size_t>(tn)];
        if (take(t))
            file.writeLine(entry(t));
    }
}

// A size menu of one tool kind: the banner, the tools of that kind, the
// fixed lines and the closing block. closingStars: the two "*" lines that
// stand before the closing block (the tap file's fixed lines end with
// their own single "*" instead).
template <typename Entry>
void writeKindMenu(const std::string& path, const char* title, const ToolTableArray& table, int kind,
                   Entry entry, Lines fixed = {}, bool closingStars = true)
{
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    WriteFileHeader(file, title);
    // The match is exact. A kind without tools adds no line here, and the file then holds just the
    // banner, the fixed lines and the closing.
    writeTools(file, table, [kind](const ToolRecord& t) { return t.ST == kind; }, entry);
    writeLines(file, fixed);
    if (closingStars)
        writeLines(file, {"*", "*"});
    writeLines(file, EditableClosing);
    file.close();
}

void writeFixedMenu(const std::string& path, const char* title, Lines lines)
{
    // Adds nothing after the list, neither star lines nor EditableClosing, so a list passed here
    // must end with its own closing lines.
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    WriteFileHeader(file, title);
    writeLines(file, lines);
    file.close();
}

} // namespace menufiles
} // namespace

using namespace menufiles;

void ToolTypeNames::ExportMillMenuFile(const std::string& path, const ToolTableArray& table)
{
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    WriteFileHeader(file, "END MiLL TOOL DATA FORMAT");
    // Takes the tools with ST 51 and above. The kinds of the other size menus end at 26, so no
    // tool appears both here and in one of them; the two-flute mills of kind 26 have their own
    // menu.
    writeTools(file, table, [](const ToolRecord& t) { return t.ST > 50; }, millEntry);
    writeLines(file, MillClosing);
    file.close();
}

void ToolTypeNames::ExportCentrMenuFile(const std::string& path, const ToolTableArray& table)
{
    writeKindMenu(path, "CentDrill TOOL DATA FORMAT", table, 1, drillEntry);
}

void ToolTypeNames::ExportDrillMenuFile(const std::string& path, const ToolTableArray& table)
{
    writeKindMenu(path, "Drill TOOL DATA FORMAT", table, 2, drillEntry, DrillSample);
}

void ToolTypeNames::ExportReamerMenuFile(const std::string& path, const ToolTableArray& table)
{
    writeKindMenu(path, "REAMR TOOL DATA FORMAT", table, 4, drillEntry, ReamerLines);
}

void ToolTypeNames::ExportTapMenuFile(const std::string& path, const ToolTableArray& table)
{
    // false leaves out the extra pair of star lines, because TapLines already ends with one.
    writeKindMenu(path, "TAPP TOOL DATA FORMAT", table, 5, drillEntry, TapLines, false);
}

void ToolTypeNames::ExportSDrillMenuFile(const std::string& path, const ToolTableArray& table)
{
    writeKindMenu(path, "Super DRILL TOOL DATA FORMAT", table, 22, drillEntry);
}

void ToolTypeNames::Export2MillMenuFile(const std::string& path, const ToolTableArray& table)
{
    writeKindMenu(path, "2Mill TOOL DATA FORMAT", table, 26, drillEntry);
}

void ToolTypeNames::ExportBoringMenuFile(const std::string& path, const ToolTableArray& table)
{
    writeKindMenu(path, "Boring TOOL DATA FORMAT", table, 21, drillEntry);
}

void ToolTypeNames::ExportEdgeMenuFile(const std::string& path, const ToolTableArray& table)
{
    // The one kind menu that uses edgeEntry, so its entries offer no DZZ depth.
    writeKindMenu(path, "Edge TOOL DATA FORMAT", table, 23, edgeEntry);
}

void ToolTypeNames::ExportVerticalMenuFile(const std::string& path, const ToolTableArray& table)
{
    writeKindMenu(path, "VERTICAL TOOL DATA FORMAT", table, 25, drillEntry);
}

void ToolTypeNames::ExportBoltMenuFile(const std::string& path)
{
    // Written out step by step because the bolt file has two closing blocks: EditableClosing comes
    // first and BoltTail after it, an order that neither shared writer produces. No tool table is
    // needed, as the sizes are fixed.
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    WriteFileHeader(file, "BOLT  TOOL DATA FORMAT");
    writeLines(file, BoltLines);
    writeLines(file, EditableClosing);
    writeLines(file, BoltTail);
    file.close();
}

void ToolTypeNames::ExportZagriMenuFile(const std::string& path)
{
    writeFixedMenu(path, "Circle  inside DATA FORMAT", ZagriLines);
}

void ToolTypeNames::ExportSpstMenuFile(const std::string& path)
{
    writeFixedMenu(path, "SPST  inside DATA FORMAT", SpstLines);
}

void ToolTypeNames::ExportHillGPMenuFile(const std::string& path)
{
    writeFixedMenu(path, "Half　Rect　　匚 DATA FORMAT", HillGPLines);
}

void ToolTypeNames::ExportPocketMenuFile(const std::string& path)
{
    writeFixedMenu(path, "Poket　　□ DATA FORMAT", PocketLines);
}

void ToolTypeNames::ExportUMillMenuFile(const std::string& path)
{
    writeFixedMenu(path, "HalfArc　⊂ DATA FORMAT", UMillLines);
}

void ToolTypeNames::ExportVMillMenuFile(const std::string& path)
{
    writeFixedMenu(path, "Locate　V DATA FORMAT", VMillLines);
}

void ToolTypeNames::ExportKeyMenuFile(const std::string& path)
{
    writeFixedMenu(path, "⊂⊃ Shift DATA FORMAT", KeyLines);
}

void ToolTypeNames::ExportPiasArcMenuFile(const std::string& path)
{
    writeFixedMenu(path, "Pias Arc ⊂⊃ DATA FORMAT", PiasArcLines);
}

void ToolTypeNames::ExportMetalFile(const std::string& path)
{
    writeFixedMenu(path, "METAL        DATA FORMAT", MetalLines);
}

void ToolTypeNames::ExportClassMenuFile(const std::string& path)
{
    // Goes through the same writer as the editable templates; only the closing text inside the
    // list tells the user not to change this file.
    writeFixedMenu(path, "Parts Menu List", ClassMenuLines);
}

void ToolTypeNames::ExportClassNameFile(const std::string& path)
{
    writeFixedMenu(path, "ClassNo Name  List", ClassNameLines);
}
