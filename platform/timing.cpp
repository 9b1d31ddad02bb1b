/*
 * One atomic flag, on at first, decides whether a pause puts the calling thread to sleep; clearing
 * it does not cut short a sleep already begun.
 */
#include "platform/timing.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> g_pausesEnabled{true};
}

void pauseMs(int ms)
{
    if (ms > 0 && g_pausesEnabled.load())
        QThread::msleep(static_cast<unsigned long>(ms));
}

void pumpEvents()
{
    QCoreApplication::processEvents();
}

void setPausesEnabled(bool on)
{
    g_pausesEnabled.store(on);
}

bool pausesEnabled()
{
    return g_pausesEnabled.load();
}

} // namespace platform
