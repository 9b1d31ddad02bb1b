#pragma once
// Keeps the class NC programs a test wrote for the run on a control after
// the tests (tests/support/nc_keep.h, tests/support/nc_check.cpp): each as the control
// runs it, a main program with its sub programs in the place of their
// calls. The bundle of a split into one file ("-ALL") is a file to send,
// not a program to run, and is not kept.
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "arc_check.h"
#include "nc_keep.h"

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
