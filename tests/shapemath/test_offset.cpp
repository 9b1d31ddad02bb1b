// Offset support: moving and shortening single elements, compacting the
// table after deletions, and the chain log files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"
#include "figures.h"
#include "nc_keep.h"
#include "test_text_lines.h"

namespace {

using smtest::arc;
using smtest::circle;
using smtest::line;

// Makes a record whose type is all that matters, with known values in sx, sy and r so a test can
// see whether a call changed them. The 2.5 reappears as R=2.500000 for the text figure in the
// chain log.
ZUKEI ofKind(int type)
{
    ZUKEI z{};
    z.type = type;
    z.sx = 1;
    z.sy = 2;
    z.r = 2.5;
    return z;
}

} // namespace

// A positive d moves to the right of the direction of travel, so the line along +x drops to y =
// -2. For an arc d is added to the signed radius: 5 + 2 = 7 counter-clockwise, -5 + 2 = -3
// clockwise, a smaller circle. An arc survives while the radius keeps its sign and its size is at
// least minR, so -3 passes with minR 3 and fails with 3.5.
TEST(OffsetElement, MoveToTheRightAndSurvival)
{
    struct Case {
        ZUKEI fig;
        double d, minR;
        bool survives;
        // Checked for a deleted arc too: 5 - 6 leaves -1 in the record, and the points are then
        // taken at size 1, (1, 0) and (0, 1).
        double r;
        double sx, sy, ex, ey;  // the points written out
    } cases[] = {
        {line(0, 0, 10, 0), 2, 0.01, true, 0, 0, -2, 10, -2},
        {line(0, 0, 10, 0), -2, 0.01, true, 0, 0, 2, 10, 2},
        // A counter-clockwise arc grows outwards by +d and shrinks by -d.
        {arc(FigureKind::Arc, 0, 0, 5, 0, 90), 2, 0.01, true, 7, 7, 0, 0, 7},
        {arc(FigureKind::Arc, 0, 0, 5, 0, 90), -2, 0.01, true, 3, 3, 0, 0, 3},
        {arc(FigureKind::Arc, 0, 0, 5, 0, 90), -6, 0.01, false, -1, 1, 0, 0, 1},
        {arc(FigureKind::Arc, 0, 0, -5, 90, 0), 2, 3, true, -3, 0, 3, 3, 0},
        {arc(FigureKind::Arc, 0, 0, -5, 90, 0), 2, 3.5, false, -3, 0, 3, 3, 0},
        {arc(FigureKind::Arc, 0, 0, 5, 0, 90), -4.5, 1, false, 0.5, 0.5, 0, 0, 0.5},
        {circle(1, 1, 5), 1, 0.01, true, 6, 7, 1, 7, 1},
    };
    for (const Case& c : cases) {
        ZUKEI z = c.fig;
        // 99 is none of the expected coordinates, so an output left unwritten fails the checks
        // below.
        double sx = 99, sy = 99, ex = 99, ey = 99;
        EXPECT_EQ(gs_OffsetGeoElementDelChk(&z, c.d, c.minR, &sx, &sy, &ex, &ey), c.survives)
            << c.fig.type << " d " << c.d;
        if (z.type != FigureKind::Line) {
            EXPECT_DOUBLE_EQ(z.r, c.r);
        }
        EXPECT_NEAR(sx, c.sx, 1e-9);
        EXPECT_NEAR(sy, c.sy, 1e-9);
        EXPECT_NEAR(ex, c.ex, 1e-9);
        EXPECT_NEAR(ey, c.ey, 1e-9);
        if (z.type == FigureKind::Line) {
            EXPECT_EQ(z.sx, sx);
            EXPECT_EQ(z.sy, sy);
            EXPECT_EQ(z.ex, ex);
            EXPECT_EQ(z.ey, ey);
        }
    }

    // A text has nothing to offset. It counts as surviving, its record stays as it was and the
    // output points are not written.
    ZUKEI text = ofKind(FigureKind::Text);
    double sx = 99, sy = 99, ex = 99, ey = 99;
    EXPECT_TRUE(gs_OffsetGeoElementDelChk(&text, 3, 0.01, &sx, &sy, &ex, &ey));
    EXPECT_EQ(text.sx, 1);
    EXPECT_EQ(text.r, 2.5);
    EXPECT_EQ(sx, 99);
}

// End 1 is the start and end 2 the end. On an arc the length becomes the angle length / |r|, and
// the sign of r gives the direction: clockwise from 90 to 0, end 1 moves to 80 and end 2 to 10.
// The sign of the length is ignored for arcs but counts for lines, where -2 at end 2 stretches 10
// to 12.
TEST(OffsetElement, ShorteningAtOneEnd)
{
    // The length of ten degrees of arc at radius 10: 10 * 10 * pi / 180, about 1.745.
    const double tenDegrees = 10 * std::numbers::pi / 18;
    struct Case {
        ZUKEI fig;
        int end;
        double len;
        ZUKEI expected;
    } cases[] = {
        {arc(FigureKind::Arc, 0, 0, 10, 0, 90), 1, tenDegrees, arc(FigureKind::Arc, 0, 0, 10, 10, 90)},
        {arc(FigureKind::Arc, 0, 0, 10, 0, 90), 1, -tenDegrees, arc(FigureKind::Arc, 0, 0, 10, 10, 90)},
        {arc(FigureKind::Arc, 0, 0, 10, 0, 90), 2, tenDegrees, arc(FigureKind::Arc, 0, 0, 10, 0, 80)},
        {arc(FigureKind::Arc, 0, 0, -10, 90, 0), 2, tenDegrees, arc(FigureKind::Arc, 0, 0, -10, 90, 10)},
        {arc(FigureKind::Arc, 0, 0, -10, 90, 0), 1, tenDegrees, arc(FigureKind::Arc, 0, 0, -10, 80, 0)},
        // Angles are not brought back into range.
        {arc(FigureKind::Arc, 0, 0, 10, 355, 370), 2, tenDegrees, arc(FigureKind::Arc, 0, 0, 10, 355, 360)},
        // An arc of radius 0 stays as it is.
        {arc(FigureKind::Arc, 0, 0, 0, 0, 90), 1, 1, arc(FigureKind::Arc, 0, 0, 0, 0, 90)},
        {line(0, 0, 10, 0), 1, 2, line(2, 0, 10, 0)},
        {line(0, 0, 10, 0), 2, -2, line(0, 0, 12, 0)},
        // Circles and other kinds are left alone.
        {circle(0, 0, 10), 1, 5, circle(0, 0, 10)},
    };
    for (const Case& c : cases) {
        ZUKEI z = c.fig;
        gs_OptmaizCulExpound(&z, c.end, c.len);
        EXPECT_NEAR(z.sa, c.expected.sa, 1e-9) << c.fig.type << " r " << c.fig.r << " end " << c.end;
        EXPECT_NEAR(z.ea, c.expected.ea, 1e-9) << c.fig.type << " r " << c.fig.r << " end " << c.end;
        EXPECT_NEAR(z.sx, c.expected.sx, 1e-9);
        EXPECT_NEAR(z.ex, c.expected.ex, 1e-9);
        EXPECT_EQ(z.r, c.expected.r);
    }

    ZUKEI l = line(0, 0, 10, 0);
    EXPECT_EQ(gs_OptmaizCulExpoundLine(&l, 1, 2), 1);
    EXPECT_EQ(l.sx, 2);
}

// Kept records hold their order, the holes need not: 101, -1, 0, 122 becomes 101, 122, 0, -1,
// where record 4 has changed places with record 2. The result is the count less the holes found
// inside the range.
TEST(OffsetCondens, KeptRecordsCloseUpAndHolesLeaveTheCount)
{
    struct Case {
        const char* name;
        std::vector<ZUKEI> figs;
        // First and last record, counted from 1 and both included. With 2 to 3 the hole in record
        // 1 is out of range, so it stays and is not subtracted: 4 - 1 = 3.
        int st, ed;
        // An arc deleted for its size comes back as type -1, while a hole of type 0 keeps its 0.
        std::vector<int> kinds;  // kinds after the compaction
        int result;
    } cases[] = {
        {"holes move behind", {line(0, 0, 1, 0), ofKind(-1), ofKind(0), arc(FigureKind::Arc, 0, 0, 5, 0, 90)},
         1, 4, {101, 122, 0, -1}, 2},
        // Texts and dimensions in the range stay counted.
        {"dimension kept", {line(0, 0, 1, 0), ofKind(270), ofKind(0), ofKind(386)}, 1, 4,
         {101, 270, 386, 0}, 3},
        // Small arcs are deleted wherever they stand, the last record too.
        {"small arcs", {ofKind(0), arc(FigureKind::Arc, 0, 0, 0.0005, 0, 90), line(0, 0, 1, 0),
                        arc(FigureKind::Arc, 0, 0, -0.0009, 0, 90)},
         1, 4, {101, -1, 0, -1}, 1},
        {"part of the table", {ofKind(0), line(0, 0, 1, 0), ofKind(0), line(0, 0, 2, 0)}, 2, 3,
         {0, 101, 0, 101}, 3},
        {"empty range", {ofKind(0), line(0, 0, 1, 0)}, 2, 1, {0, 101}, 2},
    };
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.figs.size());
        std::vector<ZUKEI> figs(count + 1);
        std::vector<int> disp(count + 1), sel(count + 1), mask(count + 1);
        for (int i = 1; i <= count; ++i) {
            figs[i] = c.figs[i - 1];
            // The layer tags each record with its first position. The three flag arrays get
            // different multiples of it, so a flag from the wrong record or the wrong array is
            // noticed.
            figs[i].layer = i;
            disp[i] = i;
            sel[i] = 10 * i;
            mask[i] = 100 * i;
        }
        EXPECT_EQ(gs_OffsetCondens(figs.data(), disp.data(), sel.data(), mask.data(), count, c.st,
                                   c.ed),
                  c.result)
            << c.name;
        for (int i = 1; i <= count; ++i) {
            EXPECT_EQ(figs[i].type, c.kinds[i - 1]) << c.name << " at " << i;
            // The flags travel with their record.
            const int origin = figs[i].layer;
            EXPECT_EQ(disp[i], origin) << c.name;
            EXPECT_EQ(sel[i], 10 * origin) << c.name;
            EXPECT_EQ(mask[i], 100 * origin) << c.name;
        }
    }
}

// Each figure is measured against the next, so five figures give four pairs. The first line ends
// at (10, 0), where the arc starts: gap 0. The arc ends at (15, 5) and the next line starts at
// (15, 5.5): gap 0.5. The two pairs with the text are not measured, hence the count of 2 at the
// foot.
TEST(OffsetLog, ChainListWithGapsInDetail)
{
    const std::vector<ZUKEI> chain = {
        ZUKEI{},
        line(0, 0, 10, 0),
        arc(FigureKind::Arc, 10, 5, 5, -90, 0),
        line(15, 5.5, 15, 20),
        ofKind(FigureKind::Text),
        line(0, 0, 1, 0),
    };
    gs_OffsetLogFileLsit(chain.data(), 10, 1, 5, 0.01);
    const std::vector<std::string> expected = {
        "接続処理  MASTER  ファイル",
        "",
        "図形対象番号　　開始 =1　　終了 = 5",
        "",
        "",
        "( 1      101  R=0.000000)  GAP= 0.000000",
        "",
        "( 2      122  R=5.000000)  GAP= 0.500000",
        "",
        "0.001以上の未接続が発見されました",
        "  ---第１図形   122    ex=15.000000  ey=5.000000",
        "  ---第２図形   101    sx=15.000000  sy=5.500000",
        "",
        "  ---第１円弧   R5.000000    sa=-90.000000  ea=0.000000",
        "  ---第２線   　       sx=15.000000  sy=5.500000",
        "",
        // Pairs with a figure that has no end points are listed, not
        // measured.
        "( 3      101  R=0.000000)",
        "",
        "( 4      386  R=2.500000)",
        "",
        "処理数        =2",
        "未接続最大値   =0.500000",
        "",
    };
    EXPECT_EQ(readTextLines("0k_004Mastr.log"), expected);
    nckeep::keepText("0k_004Mastr.log");

    // The file is code page 932 with CR LF line ends.
    QFile raw("0k_004Mastr.log");
    // Opened without the Text flag, so CR LF pairs reach the count below untranslated.
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x90\xda\x91\xb1\x8f\x88\x97\x9d")));  // 接続処理
    // Each expected entry, the closing empty one included, is a line with its own line end.
    EXPECT_EQ(bytes.count("\r\n"), static_cast<int>(expected.size()));
}

// A measured pair adds two lines, its entry and a blank, to the eight fixed ones, which makes 10
// for figures 1 to 2. A range of one figure has no pair and leaves the eight.
TEST(OffsetLog, FileByCodeEmptyRangeAndReplacement)
{
    const std::vector<ZUKEI> figs = {ZUKEI{}, line(0, 0, 10, 0), line(10, 0, 20, 0)};
    const std::vector<std::string> empty = {
        "OFFSET MASTER  干渉チェック ファイル",
        "",
        "図形対象番号　　開始 =2　　終了 = 2",
        "",
        "",
        "処理数        =0",
        "未接続最大値   =0.000000",
        "",
    };
    // The longer file is written first, so that appending or a leftover tail would show in the
    // second comparison.
    gs_OffsetLogFileLsit(figs.data(), 14, 1, 2, 0);
    EXPECT_EQ(readTextLines("0k_011Mastr.log").size(), 10u);
    // Code 0 writes the same file, and replaces what was there.
    gs_OffsetLogFileLsit(figs.data(), 0, 2, 2, 0);
    EXPECT_EQ(readTextLines("0k_011Mastr.log"), empty);

    struct Named {
        int code;
        const char* file;
        const char* title;
    } named[] = {
        {1, "0k_014TwinGeo.log", "補正処理　２図形計算ログファイル"},
        {2, "0k_012TripleGeo.log", "補正処理　３図形計算ログファイル　R削除"},
        {3, "0k_015CulErr.log", "補正処理　計算エラーログファイル"},
        {4, "0k_007Optm.log", "続処理　あいまいログファイル"},
        {5, "0k_016Ncbef.log", "ＮＣ出力前ログファイル"},
        {8, "0k_013Cond.log", "削除図形の清掃ログファイル"},
        {11, "0k_005TwinGeo.log", "接続処理　２図形計算ログファイル"},
        {13, "0k_006CulErr.log", "接続処理　計算エラーログファイル"},
        {31, "0k_031.log", "削り残処理1  ファイル"},
        {32, "0k_032.log", "削り残処理2  ファイル"},
        {51, "0k_051.log", "領域処理1  ファイル"},
    };
    for (const Named& n : named) {
        gs_OffsetLogFileLsit(figs.data(), n.code, 1, 1, 0);
        const std::vector<std::string> lines = readTextLines(n.file);
        // front() on an empty vector is undefined, so a missing file has to stop the test here.
        ASSERT_FALSE(lines.empty()) << n.file;
        EXPECT_EQ(lines.front(), n.title) << n.file;
    }
}

// A directory with the log's name makes opening it for writing fail, without depending on the
// user's access rights.
TEST(OffsetLog, UnwritableFileIsReported)
{
    // The test above writes a real file of this name, and mkpath cannot create a directory in its
    // place.
    QFile::remove("0k_032.log");
    ASSERT_TRUE(QDir().mkpath("0k_032.log"));
    const std::vector<ZUKEI> figs = {ZUKEI{}, line(0, 0, 10, 0)};
    platform::RecordingResponder boxes;
    gs_OffsetLogFileLsit(figs.data(), 32, 1, 1, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("0k_032.log"), std::string::npos);
    // If the directory stayed, later writes with code 32 would fail.
    QDir().rmdir("0k_032.log");
}
