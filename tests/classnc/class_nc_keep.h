#pragma once
// Keeps the class NC programs a test wrote for the run on a control after
// the tests (tests/support/nc_keep.h, tests/support/nc_check.cpp): each as the control
// runs it, a main program with its sub programs in the place of their
// calls. The bundle of a split into one file ("-ALL") is a file to send,
// not a program to run, and is not kept.
//
// The arcs of those programs are judged at once, as rs274 runs them
// (ClassArcFaults).
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "nc_keep.h"
#include "programs_as_run.h"
#include "rs274_moves.h"

// part: the drawn part the tool path is judged against, if any.
inline void KeepClassProgramText(const std::string& text, double unitPerWord, const nckeep::Check& part = {})
{
    QTemporaryDir scratch;
    const std::string file = scratch.path().toStdString() + "/program.nc";
    std::ofstream(file, std::ios::binary) << text;
    nckeep::Check check = part;
    check.classDialect = true;
    check.unit = unitPerWord;
    nckeep::keep(file, check);
}

inline void KeepClassPrograms(const std::string& folder, double unitPerWord)
{
    for (const auto& [name, text] : ProgramsAsRun(folder))
        if (name.find("-ALL") == std::string::npos)
            KeepClassProgramText(text, unitPerWord);
}

// The machine the arcs are judged on: it starts, and has its reference
// point, away from the work's zero, so that an arc whose start the
// program leaves to where the machine happens to stand misses its circle.
inline rs274::Machine ArcJudgingMachine() { return {{37.5, -81.25, 412.0}, {-250.0, 175.5, 520.0}}; }

// What is wrong with the arcs of a class program as rs274 runs it: its
// refusal, or each arc that ends more than 0.001 mm off its circle.
inline std::vector<std::string> ClassArcFaults(const std::string& text, double unitPerWord)
{
    return rs274::judgeArcs(text, {true, unitPerWord}, ArcJudgingMachine()).faults;
}

// The same for the programs of the folder, each fault beginning with its
// file's name.
inline std::vector<std::string> ClassArcFaultsOfPrograms(const std::string& folder, double unitPerWord)
{
    std::vector<std::string> faults;
    for (const auto& [name, text] : ProgramsAsRun(folder))
        if (name.find("-ALL") == std::string::npos)
            for (const std::string& fault : ClassArcFaults(text, unitPerWord))
                faults.push_back(name + ": " + fault);
    return faults;
}
