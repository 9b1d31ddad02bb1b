#pragma once
// The one class input window: the pointer names it while it is open and
// becomes null when the window is destroyed.
#include <QPointer>
#include <QWidget>
#include "core/CommandModes.h"

extern QPointer<QWidget> m_pSubmMenu1;

inline bool ClassInputWindowExists()
{
    return !m_pSubmMenu1.isNull();
}

// The command a click goes to while the input window is open, however the
// window was opened: a class command keeps its clicks (the picks, the
// search, the window commands), any other command gives way to class
// placing.
inline int ClassWindowClickCommand(int current)
{
    constexpr int ClassPlacing = mode::ClassCreation, LastClassCommand = 1299;
    return current >= ClassPlacing && current <= LastClassCommand ? current : ClassPlacing;
}
