#pragma once
// The class NC programs a run left in a folder, each as the control runs
// it: a "-00MAIN" program with the sub programs it calls in their place.
#include <QDir>
#include <QStringList>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp932.h"

namespace programsasrun {

inline std::string readProgram(const QDir& dir, const QString& name)
{
    std::ifstream file(dir.filePath(name).toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return platform::cp932::decode(bytes.str());
}

// The sub program a line calls ("M98P" and the file's name), if it is a
// file of the folder.
inline QString calledFile(const QDir& dir, std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.rfind("M98P", 0) != 0)
        return {};
    const QString name = QString::fromStdString(line.substr(4)).trimmed();
    return !name.isEmpty() && dir.exists(name) ? name : QString();
}

// A main program with each call replaced by the sub program's lines up to
// its M99, as the control runs them: a sub program of an incremental
// program starts where the main one left the machine.
inline std::string withSubPrograms(const QDir& dir, const std::string& main, QStringList& called)
{
    std::string out;
    std::istringstream in(main);
    std::string line;
    while (std::getline(in, line)) {
        const QString sub = calledFile(dir, line);
        if (sub.isEmpty()) {
            out += line + "\n";
            continue;
        }
        called << sub;
        std::istringstream body(readProgram(dir, sub));
        std::string subLine;
        while (std::getline(body, subLine) && subLine.rfind("M99", 0) != 0)
            out += subLine + "\n";
    }
    return out;
}

} // namespace programsasrun

// The programs of the folder by name: every file whose name ends with
// ".nc" or holds "-00MAIN" or "-ALL" (a program and what a split wrote),
// each as the control runs it: a "-00MAIN" program with the sub programs
// it calls in their place, and those sub programs not on their own.
inline std::vector<std::pair<std::string, std::string>> ProgramsAsRun(const std::string& folder)
{
    using namespace programsasrun;
    const QDir dir(QString::fromStdString(folder));
    std::map<QString, std::string> programs;
    QStringList called;
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (!name.endsWith(".nc") && !name.contains("-00MAIN") && !name.contains("-ALL"))
            continue;
        const std::string text = readProgram(dir, name);
        programs[name] = name.contains("-00MAIN") ? withSubPrograms(dir, text, called) : text;
    }
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, text] : programs) {
        // A sub program is read where its main program calls it.
        if (!called.contains(name))
            out.emplace_back(name.toStdString(), text);
    }
    return out;
}
