/*
 * Lists a text file over the drawing row by row, padding each line with blanks so it covers the
 * row of the page before, until the file ends or the user declines the next page.
 */
#include "view/NcTextDisplay.h"

#include <algorithm>

#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "platform/timing.h"
#include "shapemath/shapemath.h"

namespace {
namespace nctext {

const char* const PageQuestion = "NCデータの画面表示中";

// The leading characters of a UTF-8 text.
std::string leadingCharacters(const std::string& text, std::size_t count)
{
    std::size_t bytes = 0;
    for (std::size_t n = 0; bytes < text.size() && n < count; ++n) {
        ++bytes;
        // Bytes of the form 10xxxxxx continue a character, so a three-byte kana counts as one and
        // is not cut in half.
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
    }
    return text.substr(0, bytes);
}

} // namespace nctext
} // namespace

void ShowNcFile(platform::DrawContext* dc, const std::string& path, COLORREF background,
                const std::string& font, const std::function<void()>& show)
{
    // With the cap the heights below stay at least 1: 18 / 15 truncates to 1, while a scale of 20
    // would give 0.
    const double scale = std::min(gs_Getgscale(), 15.0);
    const std::string blank(49, ' ');
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    int y = 0;
    std::string line;
    while (file.readLine(line)) {
        line += blank;
        dm_Text(dc, nctext::leadingCharacters(line, 40), 0, y, static_cast<int>(18.0 / scale), 0, 0xFFFFFF,
                background, font, scale, 2);
        y += 20;
        dc->textOut(0, y + 20, blank);
        dc->textOut(0, y + 40, blank);
        if (show)
            show();
        // Rows run from 0 to 600 in steps of 20, so the question comes after 31 lines, when y
        // reaches 620.
        if (y > 600) {
            y = 0;
            if (platform::messageBox(nctext::PageQuestion, platform::MbButtons::OkCancel) !=
                platform::MbResult::Ok)
                break;
        }
        platform::pauseMs(5);
    }
    for (int i = 0; i < 20; ++i) {
        y += 20;
        dm_Text(dc, blank, 0, y, static_cast<int>(20.0 / scale), 0, 0xFFFFFF, background, font, scale, 2);
    }
    file.close();
    if (show)
        show();
}
