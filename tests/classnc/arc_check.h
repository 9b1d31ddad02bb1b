#pragma once
// Every circular move of an NC program as a control reads the printed
// words: the start is where the words before it put the machine, the
// centre is the start plus I and J (0 for a word left out), and the end
// must lie on that circle within 0.001 mm. An arc by R needs a circle of
// radius |R| that reaches from start to end; its centre is the one the
// control takes from the chord. G92 tells the control where the machine
// is; after a reference return (G28, G30) it does not know.
#include <string>
#include <utility>
#include <vector>

struct ArcMove {
    std::string line;
    bool known = true;          // the start is known (not after a reference return)
    bool byRadius = false;
    double sx = 0, sy = 0;      // start
    double ex = 0, ey = 0;      // end
    double cx = 0, cy = 0;      // centre as the control takes it
    double startRadius = 0, endRadius = 0;
};

// unitPerWord: the millimetres of one count of a number word without a
// point (0.001 for number mode 1000, 0.01 for 100, else 1).
std::vector<ArcMove> ReadArcs(const std::string& program, double unitPerWord = 1.0);

struct ArcCheck {
    int arcs = 0;
    std::vector<std::string> faults;  // the lines of the arcs that miss
};

ArcCheck CheckArcs(const std::string& program, double unitPerWord = 1.0);

// Every file of the folder whose name ends with ".nc" or holds "-00MAIN"
// or "-ALL" (a program and what a split wrote), checked as above; each
// fault begins with its file's name. A sub program a "-00MAIN" program
// calls (M98P and its file's name) is read in its place there.
ArcCheck CheckArcsOfPrograms(const std::string& folder, double unitPerWord = 1.0);

// The programs of the folder (as above) by name, each as the control runs
// it: a "-00MAIN" program with the sub programs it calls in their place,
// and those sub programs not on their own.
std::vector<std::pair<std::string, std::string>> ProgramsAsRun(const std::string& folder);
