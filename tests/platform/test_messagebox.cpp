// Message boxes through the responder, and the standard file-error box.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_error.h"
#include "platform/messagebox.h"

using namespace platform;

TEST(MessageBox, DefaultAnswers)
{
    EXPECT_EQ(defaultAnswer(MbButtons::Ok), MbResult::Ok);
    EXPECT_EQ(defaultAnswer(MbButtons::OkCancel), MbResult::Ok);
    EXPECT_EQ(defaultAnswer(MbButtons::YesNo), MbResult::Yes);
    EXPECT_EQ(defaultAnswer(MbButtons::YesNoCancel), MbResult::Yes);
}

TEST(MessageBox, RecordingResponderRecordsAndAnswersInTurn)
{
    {
        RecordingResponder rec;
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
            RecordingResponder inner;
            inner.answer(MbResult::No);
            EXPECT_EQ(messageBox("inner", MbButtons::YesNo), MbResult::No);
        }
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
    EXPECT_NE(std::string(e.what()).find("/tmp/図面.qe2"), std::string::npos);

    const FileError::Kind kinds[] = {FileError::Kind::Missing, FileError::Kind::NoAccess,
                                     FileError::Kind::Read,    FileError::Kind::Write,
                                     FileError::Kind::Format,  FileError::Kind::EndOfFile};
    std::vector<std::string> reasons;
    for (FileError::Kind k : kinds) {
        const std::string r = FileError(k, "p").reason();
        EXPECT_FALSE(r.empty());
        EXPECT_EQ(std::find(reasons.begin(), reasons.end(), r), reasons.end()) << r;
        reasons.push_back(r);
    }

    RecordingResponder rec;
    reportFileError(e);
    ASSERT_EQ(rec.shown().size(), 1u);
    EXPECT_EQ(rec.shown()[0].text, "/tmp/図面.qe2\n\n" + e.reason());
    EXPECT_EQ(rec.shown()[0].buttons, MbButtons::Ok);
    EXPECT_EQ(rec.shown()[0].icon, MbIcon::Error);
}
