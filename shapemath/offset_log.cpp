// The diagnostic log of a chain of offset figures.
#include <string>

#include "platform/file_error.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {

struct LogFile {
    int code;
    const char* name;
    const char* title;
};

constexpr LogFile kLogs[] = {
    {1, "0k_014TwinGeo.log", "補正処理　２図形計算ログファイル"},
    {2, "0k_012TripleGeo.log", "補正処理　３図形計算ログファイル　R削除"},
    {3, "0k_015CulErr.log", "補正処理　計算エラーログファイル"},
    {4, "0k_007Optm.log", "続処理　あいまいログファイル"},
    {5, "0k_016Ncbef.log", "ＮＣ出力前ログファイル"},
    {8, "0k_013Cond.log", "削除図形の清掃ログファイル"},
    {10, "0k_004Mastr.log", "接続処理  MASTER  ファイル"},
    {11, "0k_005TwinGeo.log", "接続処理　２図形計算ログファイル"},
    {13, "0k_006CulErr.log", "接続処理　計算エラーログファイル"},
    {31, "0k_031.log", "削り残処理1  ファイル"},
    {32, "0k_032.log", "削り残処理2  ファイル"},
    {51, "0k_051.log", "領域処理1  ファイル"},
};
constexpr LogFile kOtherLog{0, "0k_011Mastr.log", "OFFSET MASTER  干渉チェック ファイル"};

const LogFile& logFor(int code)
{
    for (const LogFile& log : kLogs) {
        if (log.code == code)
            return log;
    }
    return kOtherLog;
}

// Kinds whose end points the log can take; a pair with any other figure
// is listed without a gap.
bool hasEnds(int type)
{
    switch (type) {
    case FigureKind::Line:
    case FigureKind::SplinePoint:
    case FigureKind::Arc:
    case FigureKind::Circle:
    case FigureKind::Dimension:
        return true;
    default:
        return false;
    }
}

std::string logText(const ZUKEI* figs, const LogFile& log, int st, int ed)
{
    std::string text = log.title;
    text += "\n\n";
    text += platform::formatC("図形対象番号　　開始 =%d　　終了 = %d\n\n\n", st, ed);

    int pairs = 0;
    double largest = 0.0;
    for (int i = st; i < ed; ++i) {
        const ZUKEI& a = figs[i];
        const ZUKEI& b = figs[i + 1];
        if (a.type <= 100 || b.type <= 100 || !hasEnds(a.type) || !hasEnds(b.type)) {
            text += platform::formatC("( %-6d %d  R=%f)  \n\n", i, a.type, a.r);
            continue;
        }
        double ex = 0.0;
        double ey = 0.0;
        double sx = 0.0;
        double sy = 0.0;
        gs_getGeoEdgePoint(a, &ex, &ey, 2);
        gs_getGeoEdgePoint(b, &sx, &sy, 1);
        const double gap = gs_Getlength(ex, ey, sx, sy);
        text += platform::formatC("( %-6d %d  R=%f)  GAP= %f\n\n", i, a.type, a.r, gap);
        ++pairs;
        if (!(gap > 0.001))
            continue;
        text += "0.001以上の未接続が発見されました\n";
        text += platform::formatC("  ---第１図形   %d    ex=%f  ey=%f  \n", a.type, ex, ey);
        text += platform::formatC("  ---第２図形   %d    sx=%f  sy=%f  \n", b.type, sx, sy);
        text += "\n";
        if (a.type == FigureKind::Arc)
            text += platform::formatC("  ---第１円弧   R%f    sa=%f  ea=%f  \n", a.r, a.sa, a.ea);
        if (b.type == FigureKind::Arc) {
            text += platform::formatC("  ---第２円弧   R%f    sa=%f  ea=%f  \n", b.r, b.sa, b.ea);
            text += "\n";
        }
        if (a.type == FigureKind::Line)
            text += platform::formatC("  ---第１線   　       ex=%f  ey=%f  \n", ex, ey);
        if (b.type == FigureKind::Line) {
            text += platform::formatC("  ---第２線   　       sx=%f  sy=%f  \n", sx, sy);
            text += "\n";
        }
        if (gap > largest)
            largest = gap;
    }
    text += platform::formatC("処理数        =%d\n", pairs);
    text += platform::formatC("未接続最大値   =%f\n\n", largest);
    return text;
}

} // namespace

SM_API void gs_OffsetLogFileLsit(const ZUKEI* figs, int code, int st, int ed, double /*unused*/)
{
    const LogFile& log = logFor(code);
    // A log is a diagnostic aid: when it cannot be written the user is
    // told, and the offset work that asked for it goes on.
    try {
        platform::TextFile file(log.name, platform::TextFile::Mode::Write);
        file.writeText(logText(figs, log, st, ed));
        file.close();
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
    }
}
