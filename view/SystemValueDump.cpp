// The system-value dump: the view's command and input state, the drawing
// scale and the dimension tool's working values, one labelled line each,
// written to "qelcadsystemviewvalue.log" in the program folder and shown
// with the program the desktop opens it with.
#include <string>

#include "core/SystemData.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/ToolWorkValues.h"
#include "view/qelcadView.h"

// The working values of tools that do not exist yet (view/ToolWorkValues.h
// names their owners); each tool takes its own definitions when it comes.
// No step of the program sets sub_FLG, txtstr, fx_mp3c or dm_befoe_save;
// their lines show the initial values.
std::int32_t sub_FLG = 0;
// This is the one definition of a shared variable. A tool that brings its own must remove the one
// here, or the program has two and does not link.
std::string txtstr;
std::uint8_t fx_mp3c = 0;
double dm_befoe_save = 0.0;

namespace {
namespace valuedump {

const char* const FileName = "qelcadsystemviewvalue.log";

// Returns literals, so the pointer stays valid for %s after the call.
const char* flag(bool on)
{
    return on ? "TRUE" : "FALSE";
}

// Builds the complete text in memory from globals and from the view, which it needs for
// gscale_back. Each entry is two appends, a label ending in a tab and a value ending in a newline;
// a new entry needs both, in this order, to keep label and value together.
std::string dumpText(const CqelcadView& view)
{
    std::string text =
        "///////////////////////////////////////////////\n"
        "//                                           //\n"
        "//       View クラス　システム変数郡         //\n"
        "//                                           //\n"
        "///////////////////////////////////////////////\n"
        "///////////////////////////////////////////////\n"
        "///////////////////////////////////////////////\n"
        "\n";
    text += "描画スケール                           \t\t";
    // %f prints six decimals, so a scale of 1.5 appears as 1.500000, and a value nearer to zero
    // than 0.0000005 looks like zero.
    text += platform::formatC("gscale\t           \t=%f\n", gs_Getgscale());
    text += "前戻り　スケール                 \t\t";
    text += platform::formatC("gscale_back\t    \t=%f   \n", view.gscale_back);
    text += "左ボタンが押\tされてる場合         \t\t";
    // Flags become words by two different tests. Those compared with > 0, as here, read TRUE for a
    // value of 2; those compared with == 1, such as pflg, read FALSE for it.
    text += platform::formatC("m_LDragFlg\t  \t=%s\n", flag(m_LDragFlg > 0));
    text += "右ボタンが押されてる場合　      \t\t";
    text += platform::formatC("m_RDragFlg\t   \t=%s\n", flag(m_RDragFlg > 0));
    text += "ラバーフラグ（ラバー種類）      \t\t";
    // Shown as a number because it has more than two states: the symbol tool sets 1, the area
    // delete 2 and the text tool 6. The cast gives %d the int it reads.
    text += platform::formatC("m_flgraver\t   \t=%d\n", static_cast<int>(m_flgraver));
    text += "画面操作用（拡大縮小移動操作など）\t\t";
    text += platform::formatC("crtCommandFlg\t   \t=%d\n", static_cast<int>(crtCommandFlg));
    text += "original purocider sub  予備）     \t\t";
    text += platform::formatC("sub_FLG\t\t  \t=%d\n", sub_FLG);
    text += "処理系　コマンドフラグ）           \t\t";
    text += platform::formatC("qelCADCommandFlg \t=%d\n", qelCADCommandFlg);
    text += "寸法線　コマンドフラグ            \t\t";
    text += platform::formatC("dmFlg\t\t      \t =%d\n", static_cast<int>(dmFlg));
    text += "直前コマンド保持                  \t\t";
    text += platform::formatC("beforeCommandFlg \t=%d\n", beforeCommandFlg);
    text += "マウスによる作図　始点決定       \t\t";
    text += platform::formatC("fx_mStPos\t\t   \t=%s\n", flag(fx_mStPos > 0));
    text += "図形作成時、マウスで選択が必要か\t   \t\t";
    text += platform::formatC("fx_mSelect\t   \t=%s\n", flag(fx_mSelect > 0));
    text += " ポップアップメニューフラグ          \t\t";
    text += platform::formatC("fx_mPopMenu\t     \t=%d\n", static_cast<int>(fx_mPopMenu));
    text += "２ポイントマウスフラグ               \t\t";
    text += platform::formatC("m_2PointMouseCoun  \t=%d\n", static_cast<int>(m_2PointMouseCount));
    text += "図形SELECT操作時の判定距離初期設定    \t\t";
    text += platform::formatC("setSelectLength\t \t=%f\n", setSelectLength);
    text += "ファイル追読み込みフラグ              \t\t";
    text += platform::formatC("flg_FileMarge       \t=%d\n", flg_FileMarge);
    text += "文字列表示用                           \t\t";
    text += platform::formatC("txtstr\t         \t=%s\n", txtstr.c_str());
    // This label contains a newline of its own, so the entry takes two lines of the log, unlike
    // the others.
    text += "３点円作図におけるマウス操作用フラグ   \n２点を取得した場合にはTRUEとなる     \t\t";
    text += platform::formatC("fx_mp3c\t        \t=%s\n", flag(fx_mp3c == 1));
    text += "3点を通過する円作成フラグ          \t\t";
    text += platform::formatC("pflg\t\t      \t=%s\n", flag(pflg == 1));
    text += "寸法の角度を再描画                   \t\t";
    text += platform::formatC("dm_befoe_save\t    \t=%f   \n", dm_befoe_save);
    text += "寸法   参照点1                      \t\t";
    // The dm_ values are shared between tools, so their meaning depends on the tool used last. For
    // the symbol tool this is the point fixed by the click, or for a finish mark the point sliding
    // along the figure.
    text += platform::formatC("dm_px1\t           \t=%f  dm_py1\t=%f  \n", dm_px1, dm_py1);
    text += "寸法   参照点2                      \t\t";
    text += platform::formatC("dm_px2\t          \t=%f  dm_py2\t=%f  \n", dm_px2, dm_py2);
    text += "寸法   文字表示位置                  \t\t";
    text += platform::formatC("dm_px3\t          \t=%f  dm_py3\t=%f  \n", dm_px3, dm_py3);
    text += "直径半径                              \t\t";
    // The balloon keeps a point of its alignment line here, although the label speaks of diameter
    // and radius.
    text += platform::formatC("dm_cx\t          \t=%f  dm_cy\t=%f  \n", dm_cx, dm_cy);
    text += "基点保存用                             \t\t";
    // For a balloon dm_sa is the direction of the alignment line, for a finish mark the rotation
    // of the mark.
    text += platform::formatC("dm_sa\t           \t=%f  dm_ea\t=%f  \n", dm_sa, dm_ea);
    text += "半径保存用                           \t\t";
    text += platform::formatC("dm_srd\t         \t=%f  \n", dm_srd);
    text += "基点保存用                            \t\t";
    text += platform::formatC("dm_beforex1\t   \t=%f  dm_beforey1\t=%f  \n", dm_beforex1, dm_beforey1);
    text += "角度保存用                             \t\t";
    text += platform::formatC("dm_beforeAng\t    \t =%f  \n", dm_beforeAng);
    text += "角度寸法引出し線に使用                \t\t";
    text += platform::formatC("dm_le1\t        \t=%f  dm_le2\t=%f  \n", dm_le1, dm_le2);
    text += "選択番号                             \t\t";
    // aline is a figure number counted from 1; FinishText takes 0 as a new text to be added.
    text += platform::formatC("aline\t           \t=%d  bline\t=%d  cline\t=%d  \n", aline, bline, cline);
    text += "参照点の数                           \t\t";
    // With finish marks this is the number of triangles. It can read 6 between a double click and
    // the preview that wraps it to 1.
    text += platform::formatC("dm_count\t       \t=%d\n", dm_count);
    text += "寸法線の種類を設定                     \t\t";
    text += platform::formatC("dm_type\t         \t=%d\n", dm_type);
    text += "作図の開始を設定するフラグ            \t\t";
    text += platform::formatC("dm_ST\t\t      \t=%s\n", flag(dm_ST > 0));
    text += "寸法 第１点目に参照線が必要な場合     \t\t";
    // For balloons, TRUE means that the click choosing the alignment line is still to come.
    text += platform::formatC("dm_Sel\t\t\t=%s\n", flag(dm_Sel > 0));
    text += "作図に必要な点の数を設定する          \t\t";
    text += platform::formatC("dm_SelCount\t\t=%d\n", dm_SelCount);
    text += "表示位置の再設定（移動                \t\t";
    text += platform::formatC("dm_removeflg\t\t=%d\n", dm_removeflg);
    text += "文字列フラグ                          \t\t";
    text += platform::formatC("txt_type\t     \t=%d\n", txt_type);
    text += "作図に必要な点の数が揃った場合TRUEになるt\t";
    text += platform::formatC("fx_mMoveMous\t \t=%s\n", flag(fx_mMoveMous == 1));
    text += "図形編集後の処理を元に戻すフラグ       \t\t";
    // Picking up a text with Shift sets this; FinishText and an accepted symbol click clear it.
    text += platform::formatC("fx_mUndo\t\t=%s\n", flag(fx_mUndo == 1));
    text += "イメージ印刷のフラグを設定する        \t\t";
    text += platform::formatC("ImegePrint_flg   \t=%s\n", flag(ImegePrint_flg == 1));
    return text;
}

} // namespace valuedump
} // namespace

void CqelcadView::WriteSystemValueLog(const std::string& path) const
{
    // The file is closed before returning because OnSystemValueDump hands the path to another
    // program straight afterwards.
    platform::TextFile file(path, platform::TextFile::Mode::Write);
    file.writeText(valuedump::dumpText(*this));
    file.close();
}

void CqelcadView::OnSystemValueDump()
{
    // A copy, so the fallback below does not alter the stored setting.
    std::string folder = Settings().FilePaths.m_ProgramFolder;
    if (folder.empty())
        folder = platform::programFolder();
    // No separator is inserted, so the folder has to end in one: C:/app/ gives
    // C:/app/qelcadsystemviewvalue.log.
    const std::string path = folder + valuedump::FileName;
    WriteSystemValueLog(path);
    // Whether the desktop could show it is not reported.
    platform::openWithShell(path);
}
