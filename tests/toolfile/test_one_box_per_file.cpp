// The faults of one menu or tool file come in one box: its first lines
// named, the rest counted, however many lines are bad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classnc_fixture.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "toolfile/ClassMenuGrammar.h"
#include "toolfile/ToolTable.h"

namespace {

using OneBox = ClassNcFiles;

constexpr int ManyLines = 100000;

std::string toolLine(int tn)
{
    return platform::formatC("TN%3d  DA  8.60  TL100.00  SL 90.00  GL 2.60  SE 800  FE 143  QQ 2.00  GD73  ST  2  LV109",
                             tn);
}

TEST_F(OneBox, AMenuFileOfManyUnreadableEntriesGivesOneBox)
{
    const struct {
        const char* name;
        int bad;
        std::string named;  // the entries the box shows
    } cases[] = {
        {"None", 0, ""},
        {"One", 1, "PSX1e999  PSY60.0    DZZ20.0"},
        {"Many", ManyLines,
         [] {
             std::string named;
             for (int i = 0; i < 10; ++i)
                 named += "PSX1e999  PSY60.0    DZZ20.0\n";
             return named + "ほか 99990 件";
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "*pockets\r\nPSX40.0  PSY100.0   DZZ20.0\r\n";
        for (int i = 0; i < c.bad; ++i)
            text += "PSX1e999  PSY60.0    DZZ20.0\r\n";
        spit(path("partPocket.ini"), text + "PSX60.0  PSY150.0   DZZ20.0\r\n");
        platform::RecordingResponder boxes;
        const std::vector<std::string> entries = ReadMenuEntries(path("partPocket.ini"));
        EXPECT_EQ(entries, (std::vector<std::string>{"PSX40.0  PSY100.0   DZZ20.0", "PSX60.0  PSY150.0   DZZ20.0"}));
        if (c.bad == 0) {
            EXPECT_TRUE(boxes.texts().empty());
            continue;
        }
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"メニュー項目に読めない数値があるため、この項目は読み込みませんでした\n\n" +
                                                          c.named + "\n\n" + path("partPocket.ini")});
    }
}

// A tool file of 100,000 lines that cycle through the tools 1 to 299:
// each repeated number is named once in one box, the last line of a
// number wins; beside it the same tools once each give no warning.
TEST_F(OneBox, AToolFileOfManyRepeatedNumbersGivesOneBox)
{
    for (const int count : {299, ManyLines}) {
        SCOPED_TRACE(count);
        std::string text;
        for (int i = 0; i < count; ++i)
            text += toolLine(i % 299 + 1) + "\r\n";
        spit(path("tools.tl"), text);
        ToolTableArray t{};
        platform::RecordingResponder boxes;
        ASSERT_TRUE(ReadToolFile(path("tools.tl"), t));
        EXPECT_EQ(t[299].DA, 8.6);
        const std::vector<std::string> texts = boxes.texts();
        if (count == 299) {
            EXPECT_EQ(texts, std::vector<std::string>{"工具データ読込み成功 !!\n\n" + path("tools.tl")});
            continue;
        }
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], "工具データの読込中に重複工具登録番号を発見しました、上書きしてこのまま読み込みます\n\n"
                            "\t\t重複工具番号（1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ほか 289 件）");
        EXPECT_EQ(texts[1], "工具データ読込み成功 !!\n\n" + path("tools.tl"));
    }
}

// Lines with a number beyond a double, with a tool number beyond the
// table, and lines no tool can serve with: each kind in one box.
TEST_F(OneBox, AToolFileOfManyBadLinesGivesOneBoxForEachFault)
{
    const struct {
        const char* name;
        std::string (*line)(int);
        std::string head;
        std::string firstNamed;
        std::string counted;
    } cases[] = {
        {"BeyondADouble",
         [](int) { return std::string("TN 10  DA1e9999    TL100.00  SL 90.00  GL 2.60  SE 800  FE 143  QQ 2.00  GD73  ST  2  LV109"); },
         "工具データに読めない数値があるため、この行は読み込みませんでした\n\n",
         "TN 10  DA1e9999    TL100.00  SL 90.00  GL 2.60  SE 800  FE 143  QQ 2.00  GD73  ST  2  LV109\n",
         "\nほか 99990 件"},
        {"BeyondTheTable", [](int i) { return toolLine(300 + i % 600); },
         "工具番号が 299 を超える工具は登録できないため読み込みませんでした\n\n\t\t工具番号（", "300, 301, ",
         ", ほか 99990 件）"},
        {"NoToolServes",
         [](int) { return std::string("TN  5  DA  8.60  TL100.00  SL 90.00  GL 2.60  SE 800  FE 143  QQ 2.00  GD73  ST  2  LV 1001"); },
         "使えない工具の行は読み込みませんでした : ", "  2 行目 : ", "\nほか 99990 件\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = toolLine(9) + "\r\n";
        for (int i = 0; i < ManyLines; ++i)
            text += c.line(i) + "\r\n";
        spit(path("tools.tl"), text);
        ToolTableArray t{};
        platform::RecordingResponder boxes;
        ASSERT_TRUE(ReadToolFile(path("tools.tl"), t));
        EXPECT_EQ(t[9].DA, 8.6);
        const std::vector<std::string> texts = boxes.texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].rfind(c.head, 0), 0u) << texts[0].substr(0, 300);
        EXPECT_NE(texts[0].find(c.firstNamed), std::string::npos) << texts[0].substr(0, 300);
        EXPECT_EQ(texts[0].substr(texts[0].size() - c.counted.size()), c.counted);
        EXPECT_LT(texts[0].size(), 4000u);
        EXPECT_EQ(texts[1], "工具データ読込み成功 !!\n\n" + path("tools.tl"));
    }
}

} // namespace
