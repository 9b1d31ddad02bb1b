#pragma once
// The one class input window: the pointer names it while it is open and
// becomes null when the window is destroyed.
#include <QPointer>
#include <QWidget>

extern QPointer<QWidget> m_pSubmMenu1;

inline bool ClassInputWindowExists()
{
    return !m_pSubmMenu1.isNull();
}
