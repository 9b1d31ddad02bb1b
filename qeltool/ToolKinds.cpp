/*
 * Answers questions about a kind number from fixed tables: its display name, its level range, the
 * texts of the level message and the header its tools stand under. Names and level limits come
 * from one table of number spans, while the message texts sit in a second table and are joined
 * with the limits on lookup. The header text is built from the shared kind names, so it does not
 * depend on the message table. The tables are constant, and the starting tool list is put together
 * from a third one on each call.
 */
#include "qeltool/ToolKinds.h"

#include "toolfile/ToolKindNames.h"

// The header's extern declaration gives this constant external linkage; a const defined without it
// would be local to this source. When parsed, the line sets ST to 22 and LV to 11, the lowest
// level of that kind. Its TL value is not read, and with no PM key the coolant code stays as it
// was.
const char* const StartEditorLine =
    "TN  202  DA   5.10   TL 200.00   SL 30.00   GL 2.50    SE2100   FE 140   QQ 6.60    GD 73   ST 22   LV  11 ";

namespace {
namespace toolkinds {

// Both ends of the number span are included. The spans must not overlap, because the lookup takes
// the first one that fits.
struct KindSpan {
    int first;
    int last;
    const char* name;
    LevelRange levels;
};

// Kind numbers with a plain name and a level range.
constexpr KindSpan Spans[] = {
    {1, 1, "センタードリル", {1, 10}},
    {2, 2, "ドリル", {101, 200}},
    {4, 4, "ブローチリーマ", {301, 400}},
    {5, 5, "タップ", {401, 500}},
    {6, 6, "", {941, 970}},
    {21, 21, "ボーリング", {921, 940}},
    {22, 22, "超硬ドリル", {11, 100}},
    {23, 23, "面取り", {271, 300}},
    {25, 25, "バーティカル", {901, 920}},
    {26, 26, "２枚刃エンドミル", {201, 270}},
    {50, 54, "粗用エンドミル１", {521, 550}},
    {55, 59, "粗用エンドミル２", {551, 600}},
    {60, 64, "中粗用エンドミル", {601, 650}},
    {65, 69, "仕上用エンドミル", {651, 700}},
};

// Kind 61 falls into the span 60 to 64 and so gets levels 601 to 650. Numbers between spans, such
// as 3 or 70, give null, which callers must test. The pointer refers to the constant table and
// stays valid.
const KindSpan* spanOf(int kind)
{
    for (const KindSpan& s : Spans)
        if (kind >= s.first && kind <= s.last)
            return &s;
    return nullptr;
}

// The range here is only text for the message. The limits that are compared come from the span
// table, so a changed range has to be entered in both.
struct CheckRow {
    int first;
    int last;
    const char* header;
    const char* range;
};

// The texts of the level message, as the check has always printed them.
constexpr CheckRow CheckRows[] = {
    {1, 1, "[CENTER:]", "LV 1～ 10"},
    {2, 2, "[DRILL:]", "　LV101～ 200"},
    {4, 4, "[REAMR:]", " LV301～ 400"},
    {5, 5, "[TAPP :]", "LV401～ 500"},
    {21, 21, "[BORNG:]", " LV921～ 940"},
    {22, 22, "[SPDRL:]", "　LV 11～ 100"},
    {23, 23, "[EDGE :]", "LV271～ 300"},
    {25, 25, "\t[VRTCL:]", "LV901～ 920"},
    {26, 26, "[2MILL:]", "LV201～ 270"},
    {50, 54, "[ARA 1:]", "LV521～ 550"},
    {55, 59, "[ARA 2:]", "LV551～ 600"},
    {60, 64, "[MID 1:]　", "LV601～ 650"},
    {65, 69, "[FIN 1:]", "LV651～ 700 "},
};

// The banner texts start with "*", so the editor treats them as comments and not as tool records.
const char* const Star60 = "************************************************************";
const char* const FrameLine = "*****                                                  *****";

// The header must start with "[" and the record with neither "[" nor "*", since the first
// character alone decides how the editor treats a line.
struct BuiltInKind {
    const char* header;
    const char* record;
};

// The coolant code of the records is 8 (coolant on), the editor's default.
constexpr BuiltInKind BuiltIn[] = {
    {"[CENTR:]", "TN   3  DA   4.00  SL   8.00  GL  0.00  SE  800  FE   80  QQ  4.00  GD  81  PM   8  ST   1  LV   3 "},
    {"[SPDRL:]", "TN 204  DA   6.81  SL  55.00  GL  2.50  SE 1570  FE  165  QQ  6.60  GD  73  PM   8  ST  22  LV  13 "},
    {"[DRILL:]", "TN   9  DA   8.60  SL  90.00  GL  2.60  SE  755  FE  143  QQ  2.00  GD  73  PM   8  ST   2  LV 109 "},
    {"[2MILL:]", "TN  70  DA  20.00  SL  50.00  GL  0.00  SE  330  FE   55  QQ  1.50  GD  73  PM   8  ST  26  LV 224 "},
    {"[EDGE :]", "TN  73  DA  25.00  SL  12.50  GL  0.00  SE  435  FE  120  QQ  0.00  GD  81  PM   8  ST  23  LV 272"},
    {"[REAMR:]", "TN  93  DA  10.00  SL  80.00  GL 10.00  SE  300  FE  105  QQ  0.00  GD  86  PM   8  ST   4  LV 333"},
    {"[TAPP :]", "TN  87  DA  10.00  SL  28.00  GL  0.00  SE  100  FE  150  QQ  1.50  GD  84  PM   8  ST   5  LV 407 "},
    {"[BORNG:]", "TN 285  DA  60.00  SL 150.00  GL  0.00  SE  235  FE   50  QQ  0.00  GD  76  PM   8  ST  21  LV 985"},
    {"[VRTCL:]", "TN 272  DA  50.00  SL 150.00  GL  0.00  SE  235  FE   50  QQ  5.00  GD  73  PM   8  ST  25  LV 902 "},
    {"[ARA 1:]", "TN 153  DA  32.04  SL 120.00  GL  0.00  SE  500  FE   40  QQ  0.00  GD  53  PM   8  ST  56  LV 523"},
    {"[MID 1:]", "TN 165  DA  20.01  SL  99.00  GL  0.00  SE  500  FE  400  QQ  0.00  GD  65  PM   8  ST  61  LV 615 "},
    {"[FIN 1:]", "TN 176  DA  10.00  SL  40.00  GL  0.00  SE  500  FE   40  QQ  0.00  GD  76  PM   8  ST  66  LV 676 "},
};

} // namespace toolkinds
} // namespace

const std::vector<std::string>& KindListEntries()
{
    // Where a kind covers several numbers, the entry offers one of them: ST66 stands for the span
    // 65 to 69 and ST51 for 50 to 54.
    static const std::vector<std::string> entries = {
        "センタードリル       ST1 ", "ドリル               ST2 ", "ブローチリーマ       ST4 ",
        "タップ               ST5 ", "ボーリング           ST21 ", "超硬ドリル           ST22 ",
        "面取り               ST23", "バーティカル         ST25 ", "２枚刃エンドミル     ST26 ",
        "仕上用エンドミル     ST66 ", "中粗用エンドミル     ST61 ", "粗用エンドミル２     ST56 ",
        "粗用エンドミル１     ST51 ",
    };
    return entries;
}

std::string PlainKindName(int kind)
{
    const toolkinds::KindSpan* s = toolkinds::spanOf(kind);
    return s ? s->name : "";
}

LevelRange KindLevelRange(int kind)
{
    // A kind without a span yields 0 to 0, which callers can take as no range.
    const toolkinds::KindSpan* s = toolkinds::spanOf(kind);
    return s ? s->levels : LevelRange{};
}

LevelCheckRow LevelCheckRowOf(int kind)
{
    // Each row's numbers also need a span, or the row would be marked known with a range of 0 to
    // 0. Kind 6 has a span but no row, so it comes back as not known.
    for (const toolkinds::CheckRow& r : toolkinds::CheckRows)
        if (kind >= r.first && kind <= r.last)
            return {r.header, r.range, KindLevelRange(kind), true};
    return {};
}

std::string KindHeaderOf(int kind)
{
    const std::string name = ToolKindName(kind);
    // A kind without a name gives an empty text and not "[:]", and the editor then puts a new tool
    // at the end of the list. A name of DRILL would become "[DRILL:]".
    return name.empty() ? std::string() : "[" + name + ":]";
}

std::vector<std::string> BuiltInToolList()
{
    using namespace toolkinds;
    std::vector<std::string> lines = {
        std::string(Star60) + " ",
        std::string(FrameLine) + " ",
        "*****                qelCAD  初期工具設定                ***** ",
        "*****                  内部フォーマット                  ***** ",
        std::string(FrameLine) + " ",
        std::string(Star60) + " ",
    };
    for (const BuiltInKind& k : BuiltIn) {
        lines.emplace_back("*");
        lines.emplace_back("*");
        lines.emplace_back(k.header);
        lines.emplace_back(k.record);
    }
    lines.emplace_back("*");
    lines.emplace_back("*");
    return lines;
}
