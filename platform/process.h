#pragma once
// Starting other programs and opening files with the desktop. Programs
// are started with an argument list, never through a shell, so a file
// name cannot change the command. Tests install a responder that sees the
// request and answers in place of the desktop.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Starts exe with args and does not wait for it; true when it started.
bool startProgram(const std::string& exe, const std::vector<std::string>& args);

// Opens a file (a path) or an address ("https:", "mailto:") with the
// program the desktop associates with it; false when there is nothing to
// open or the desktop reports a failure.
bool openWithShell(const std::string& pathOrUrl);

// Shows a text file in the desktop's text viewer, started with the file's
// absolute path; false when the file does not exist or nothing opens it.
bool openTextViewer(const std::string& path);

// The program this desktop opens files with, which openTextViewer and
// openWithShell start ("xdg-open", from the desktop's xdg-utils).
std::string desktopOpener();

// For the failure messages of the commands that show a file: empty when
// the file is missing (their own text says so); otherwise the file is
// there and what failed is the program that shows it, so the text names
// that program and the file's absolute path.
std::string openFailureReason(const std::string& path);

struct LaunchRequest {
    enum class Kind { Program, Shell, TextViewer };
    Kind kind = Kind::Program;
    std::string target;              // the program, or the path or address opened
    std::vector<std::string> args;   // Program only
};

using LaunchResponder = std::function<bool(const LaunchRequest&)>;

// Installs (or with an empty function removes) the responder; with one
// installed nothing is started and its answer is the result.
void setLaunchResponder(LaunchResponder responder);

} // namespace platform
