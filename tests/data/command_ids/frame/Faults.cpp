/*
 * Writes command ids as bare numbers in calls, a menu table and a case label, then names one
 * properly.
 */
#include "core/CommandIds.h"

void RegisterFaults(CommandTable& t)
{
    t.add(32776, [] {});
    t.addUpdate(57600, [](CommandState&) {});
    SendCommand(1154);
    const Item menu[] = {{1154, "線-角度"}, {33000, "a new command"}};
    switch (id) {
    case 57601:
        break;
    }
}

constexpr int RedrawCommand = cmd::Redraw;
