/*
 * Holds one unowned, process-wide report pointer that starts out null.
 */
#include "core/ShellReport.h"

namespace {
ShellReport* g_ShellReport = nullptr;
} // namespace

ShellReport* TheShellReport()
{
    return g_ShellReport;
}

void SetShellReport(ShellReport* report)
{
    g_ShellReport = report;
}
