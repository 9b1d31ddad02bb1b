// The text of a written NC program shown over the drawing window.
#include <gtest/gtest.h>

#include <QDir>

#include <string>

#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "view/NcTextDisplay.h"
#include "view_fixture.h"

namespace {

class NcTextDisplay : public ViewTest {
protected:
    platform::RecordingResponder boxes;
};

TEST_F(NcTextDisplay, WrittenProgramIsShownOverTheView)
{
    // A program as the commands write it, shown page by page.
    const std::string path = QDir::currentPath().toStdString() + "/shown.nc";
    {
        platform::TextFile f(path, platform::TextFile::Mode::Write);
        for (int i = 0; i < 40; ++i)
            f.writeLine("G01 X" + std::to_string(i));
        f.close();
    }
    boxes.answer(platform::MbResult::Cancel);
    ShowNcFile(view->WindowDC(), path, settings().DisplayColours.bkcol, "IPAGothic");
    // 31 lines fill a page; Cancel at the question ends the display.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "NCデータの画面表示中");
}

} // namespace
