// Today's date as text and the file-name clean-up.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "filekit/date_text.h"
#include "filekit/filekit.h"
#include "platform/messagebox.h"

namespace {

// Goes through the same dateText call that the fixed dates below check, so a comparison with it
// tests only which day is used.
std::string todayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return filekit_detail::dateText(&local);
}

TEST(DateText, MonthDayYearEachWithItsUnitAndABlank)
{
    std::tm march5 {};
    // std::tm counts years from 1900 and months from 0: tm_year 111 gives "2011年" and tm_mon 2
    // gives "3月".
    march5.tm_year = 2011 - 1900;
    march5.tm_mon = 2;
    march5.tm_mday = 5;
    EXPECT_EQ(filekit_detail::dateText(&march5), "3月 5日 2011年 ");

    std::tm lastDay {};
    lastDay.tm_year = 1999 - 1900;
    lastDay.tm_mon = 11;
    lastDay.tm_mday = 31;
    EXPECT_EQ(filekit_detail::dateText(&lastDay), "12月 31日 1999年 ");

    // A null date is accepted, and each of the three numbers becomes -1.
    EXPECT_EQ(filekit_detail::dateText(nullptr), "-1月 -1日 -1年 ");
}

TEST(DateText, TodayGoesIntoTheCallersBuffer)
{
    platform::RecordingResponder boxes;
    char buffer[255];
    std::memset(buffer, 'x', sizeof buffer);
    // The date is taken on both sides of the call because midnight may pass in between; the buffer
    // must then hold one of the two.
    const std::string before = todayText();
    ed_GetTodayDateString(buffer);
    const std::string after = todayText();
    const std::string got(buffer);
    EXPECT_TRUE(got == before || got == after) << got;
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(DateText, NoBufferGivesTheCopyFailureMessage)
{
    platform::RecordingResponder boxes;
    ed_GetTodayDateString(nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"文字列の複写に失敗しました"});
}

TEST(FileNameCleanUp, NamesComeBackUnchanged)
{
    // The last name has 1 + 1022 = 1023 bytes, so with its terminator it fills the buffer exactly.
    const std::string names[] = {
        "",
        "/home/op/部品/plate.qe2",
        "C:\\qel\\data\\CL.nc",
        "name with  blanks;and|marks*?.dxf",
        "/" + std::string(1022, 'n'),
    };
    for (const auto& name : names) {
        char buffer[FILEKIT_BUFFER_SIZE];
        std::memset(buffer, 'z', sizeof buffer);
        std::memcpy(buffer, name.c_str(), name.size() + 1);
        ed_FNameDBQurtaitClear(buffer);
        EXPECT_EQ(std::string(buffer), name);
        // The 'z' fill shows whether the call writes past the name. Only the 1023-byte name puts
        // its own '\0' in the last byte; after a shorter one the 'z' must still be there.
        EXPECT_EQ(buffer[sizeof buffer - 1], name.size() == 1023 ? '\0' : 'z');
    }
}

} // namespace
