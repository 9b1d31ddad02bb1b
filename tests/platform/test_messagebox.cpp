// Message boxes through the responder, and the standard file-error box.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/file_error.h"
#include "platform/messagebox.h"

using namespace platform;

TEST(MessageBox, DefaultAnswers)
{
    // With no answer given, a box takes its agreeing button: Ok where there is one, otherwise Yes,
    // even when Cancel is offered.
    EXPECT_EQ(defaultAnswer(MbButtons::Ok), MbResult::Ok);
    EXPECT_EQ(defaultAnswer(MbButtons::OkCancel), MbResult::Ok);
    EXPECT_EQ(defaultAnswer(MbButtons::YesNo), MbResult::Yes);
    EXPECT_EQ(defaultAnswer(MbButtons::YesNoCancel), MbResult::Yes);
}

TEST(MessageBox, RecordingResponderRecordsAndAnswersInTurn)
{
    {
        // Takes over message boxes from its construction until its destruction, which is why the
        // test wraps it in a block.
        RecordingResponder rec;
        // Answers are queued and used first in, first out: No goes to the first box, Cancel to the
        // second. The third finds none left and gets the default for its buttons.
        rec.answer(MbResult::No);
        rec.answer(MbResult::Cancel);
        EXPECT_EQ(messageBox("削除\n\n実行しますか？", MbButtons::YesNo, MbIcon::Question), MbResult::No);
        EXPECT_EQ(messageBox("two", MbButtons::YesNoCancel), MbResult::Cancel);
        EXPECT_EQ(messageBox("three", MbButtons::YesNo), MbResult::Yes);  // queue empty
        ASSERT_EQ(rec.shown().size(), 3u);
        EXPECT_EQ(rec.shown()[0].buttons, MbButtons::YesNo);
        EXPECT_EQ(rec.shown()[0].icon, MbIcon::Question);
        EXPECT_EQ(rec.texts(), (std::vector<std::string>{"削除\n\n実行しますか？", "two", "three"}));

        // Nested: the inner one answers, the outer one comes back after.
        {
            // Has its own queue and record, and hands back to rec when its block ends.
            RecordingResponder inner;
            inner.answer(MbResult::No);
            EXPECT_EQ(messageBox("inner", MbButtons::YesNo), MbResult::No);
        }
        // Shows that rec is recording again.
        messageBox("outer again");
        EXPECT_EQ(rec.texts().back(), "outer again");
        rec.clear();
        EXPECT_TRUE(rec.shown().empty());
    }
    // The test main's responder is back in place.
    EXPECT_EQ(messageBox("auto", MbButtons::YesNo), MbResult::Yes);
}

TEST(FileError, KindsReasonsAndTheStandardBox)
{
    const FileError e(FileError::Kind::Missing, "/tmp/図面.qe2", "detail");
    EXPECT_EQ(e.kind(), FileError::Kind::Missing);
    EXPECT_EQ(e.path(), "/tmp/図面.qe2");
    // Only the path is looked for, so the rest of the wording can change freely.
    EXPECT_NE(std::string(e.what()).find("/tmp/図面.qe2"), std::string::npos);

    const FileError::Kind kinds[] = {FileError::Kind::Missing, FileError::Kind::NoAccess,
                                     FileError::Kind::Read,    FileError::Kind::Write,
                                     FileError::Kind::Format,  FileError::Kind::EndOfFile};
    // Gathers the reasons seen so far; each new one must be missing from it, so no two kinds give
    // the user the same words.
    std::vector<std::string> reasons;
    for (FileError::Kind k : kinds) {
        const std::string r = FileError(k, "p").reason();
        EXPECT_FALSE(r.empty());
        EXPECT_EQ(std::find(reasons.begin(), reasons.end(), r), reasons.end()) << r;
        reasons.push_back(r);
    }

    RecordingResponder rec;
    // Goes through messageBox, so the recorder catches it and no window opens.
    reportFileError(e);
    ASSERT_EQ(rec.shown().size(), 1u);
    // The path, a blank line and the reason; the detail given to the constructor is not part of
    // the text.
    EXPECT_EQ(rec.shown()[0].text, "/tmp/図面.qe2\n\n" + e.reason());
    EXPECT_EQ(rec.shown()[0].buttons, MbButtons::Ok);
    EXPECT_EQ(rec.shown()[0].icon, MbIcon::Error);
}

// A box placed beside an area covers none of it and stays on the screen.
struct BesideCase {
    // Also becomes the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Areas are given as x, y, width, height.
    ScreenArea keepClear;
    ScreenArea want;
};

class PlaceBeside : public ::testing::TestWithParam<BesideCase> {};

TEST_P(PlaceBeside, LeavesTheAreaInSight)
{
    const ScreenArea screen{0, 0, 1024, 768};
    const BesideCase& c = GetParam();
    const ScreenArea at = placeBeside(300, 120, c.keepClear, screen);
    // Ties the four fields into tuples, to compare them in one go.
    EXPECT_EQ(std::tie(at.x, at.y, at.width, at.height), std::tie(c.want.x, c.want.y, c.want.width, c.want.height));
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.width <= 1024 && at.y + at.height <= 768);
    const ScreenArea& k = c.keepClear;
    // Areas that only touch don't overlap: in RightOfIt the box starts at 500, just where the area
    // ends (400 + 100).
    const bool overlaps = at.x < k.x + k.width && k.x < at.x + at.width && at.y < k.y + k.height &&
                          k.y < at.y + at.height;
    // Only the case with no room on any side may cover the area. The std::string makes this
    // compare characters, not pointers.
    EXPECT_TRUE(!overlaps || c.name == std::string("NoSideHasRoom"));
}

// Right comes first: x = 400 + 100, and y = 350 - 60 = 290 centres the box on the area. From 900 a
// width of 300 would pass 1024, so it goes left, to 800 - 300 = 500. Centring at 20 - 60 = -40 is
// held to 0. Wide areas put the box below at 400 or above at 500 - 120 = 380, centred at x = 500 -
// 150 = 350. With no room anywhere it takes the top right corner, 1024 - 300 = 724.
INSTANTIATE_TEST_SUITE_P(
    Areas, PlaceBeside,
    ::testing::Values(BesideCase{"RightOfIt", {400, 300, 100, 100}, {500, 290, 300, 120}},
                      BesideCase{"LeftWhereTheRightHasNoRoom", {800, 300, 100, 100}, {500, 290, 300, 120}},
                      BesideCase{"LevelButOnTheScreen", {400, 0, 100, 40}, {500, 0, 300, 120}},
                      BesideCase{"BelowAWideArea", {100, 100, 800, 300}, {350, 400, 300, 120}},
                      BesideCase{"AboveAWideLowArea", {100, 500, 800, 268}, {350, 380, 300, 120}},
                      BesideCase{"NoSideHasRoom", {100, 100, 800, 600}, {724, 0, 300, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBox, ABoxBesideAnAreaTellsTheResponderWhatToLeaveInSight)
{
    RecordingResponder rec;
    // The responder gets the area as given and no place for the box.
    messageBoxBeside("path?", {10, 20, 30, 40}, MbButtons::OkCancel);
    ASSERT_EQ(rec.shown().size(), 1u);
    const ScreenArea& k = rec.shown()[0].keepClear;
    EXPECT_EQ(std::tie(k.x, k.y, k.width, k.height), std::make_tuple(10, 20, 30, 40));
    messageBox("plain");
    // A plain box has nothing to keep clear, and the area of the box before it doesn't carry over.
    EXPECT_TRUE(rec.shown()[1].keepClear.empty());
}
