#pragma once
// Short pauses for visual feedback and a look at the event queue. Tests
// switch the pauses off.
namespace platform {

void pauseMs(int ms);
void pumpEvents();
void setPausesEnabled(bool on);
bool pausesEnabled();

} // namespace platform
