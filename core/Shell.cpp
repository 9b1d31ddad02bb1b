/*
 * Holds the program's one shell pointer, which it does not own, and its one registration function;
 * setting either replaces the former.
 */
#include "core/Shell.h"

#include <utility>

namespace {
Shell* g_Shell = nullptr;
ShellCommandRegistration g_Registration;
} // namespace

Shell* TheShell()
{
    return g_Shell;
}

void SetShell(Shell* shell)
{
    g_Shell = shell;
}

void SetShellCommandRegistration(ShellCommandRegistration registration)
{
    g_Registration = std::move(registration);
}

void RunShellCommandRegistration(Shell& shell)
{
    // Calling an empty std::function would throw.
    if (g_Registration)
        g_Registration(shell);
}
