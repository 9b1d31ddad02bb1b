// The class-menu grammar: keyword windows, readable entries and a missing
// file.
#include <gtest/gtest.h>

#include <string>

#include "classnc_fixture.h"
#include "toolfile/ClassMenuGrammar.h"

namespace {

using MenuFiles = ClassNcFiles;

TEST(MenuGrammar, KeywordWindowAndPositionRules)
{
    EXPECT_EQ(MenuLeadingValue("  8.60      DZZ100.00"), 8.6);
    EXPECT_EQ(MenuLeadingValue("ボルト"), 0.0);
    // Only the window after the first occurrence is read.
    EXPECT_EQ(MenuKeywordValue("X UDD 12345678", "UDD", 6), 12345.0);
    EXPECT_EQ(MenuKeywordValue("RML40 RM8", "RM", 7), 0.0);   // "RM" found inside "RML"
    // A keyword that must stand after the first byte.
    EXPECT_EQ(MenuKeywordValue("UDD5.0", "UDD", 6, 1), 0.0);
    EXPECT_EQ(MenuKeywordValue("8 UDD5.0", "UDD", 6, 1), 5.0);
    // Widths count code-page bytes: a full-width character is two.
    EXPECT_EQ(FindMenuKeyword("穴DZZ3", "DZZ"), 2u);
    EXPECT_EQ(MenuEntryHead("ドリル穴", 7), "ドリル");
    EXPECT_TRUE(IsMenuComment("*M14"));
    EXPECT_FALSE(IsMenuComment(""));
}

TEST(MenuGrammar, EntriesWithNumbersBeyondADoubleAreUnreadable)
{
    const struct {
        std::string entry;
        bool readable;
    } cases[] = {
        {"  8.60      DZZ100.00", true},
        {"M10 P1.5 φ8.5 .5", true},
        {"1e9999", false},
        {"12.00   DZZ1e9999", false},
        {"穴 PSX-1e400", false},
        {"RM.5e999", false},
        {std::string(400, '9') + " DZZ5", false},
        {"0." + std::string(400, '0') + "1 DZZ1e-9999", true},
        {"ボルト", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuEntryReadable(c.entry), c.readable) << c.entry.substr(0, 24);
}

TEST_F(MenuFiles, MissingFileReachesTheCaller)
{
    EXPECT_ANY_THROW(ReadMenuEntries(path("none.ini")));
}

} // namespace
