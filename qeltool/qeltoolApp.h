#pragma once
// The tool-list editor program: the tool file named on the command line
// and the one modal dialog the program lives in.
#include <string>
#include <vector>

class CqeltoolApp {
public:
    // args: the command-line arguments after the program name. The first
    // is the tool file path, taken whole; it is shown, and the dialog
    // loads it at start. Runs the dialog modally and returns false, so the
    // program ends when the dialog closes.
    bool InitInstance(const std::vector<std::string>& args);

    const std::string& toolFileName() const { return m_ToolFileName; }

private:
    std::string m_ToolFileName = "NULL";
};
