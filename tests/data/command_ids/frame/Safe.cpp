// Coordinates, colours, texts, fractions and control ids never count as
// command ids;
// a comment may say 32776 or 57600.
#include "core/CommandIds.h"

void RegisterSafe(CommandTable& t, Page* page)
{
    t.add(cmd::Redraw, [] {});
    SendCommand(cmd::MeasureLineAngle);
    const Point corners[] = {{40000, 60000}, {32767, -32768}};
    const unsigned colour = 0x8000, mask = 0xE100;
    const char* text = "command 32776";
    const char c = '1';
    page->edit(1154 + 2 * group);
    const int angle = 36000;
    const double step = 2.34567, far = 3.3e4;
    /* 57600 in a block comment */
    const int id = cmd::FileNew + 1;
}
