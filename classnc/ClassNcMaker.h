#pragma once
// The class NC output of the active drawing. This part holds what the
// output keeps for sub programs: the marker lines that tell the splitter
// where each sub program begins and ends, and the sub programs' names.
#include <string>

class MachineTemplate;

namespace platform {
class TextFile;
}

class ClassNcMaker {
public:
    // What the next marker call writes.
    enum MarkerState { NoMarker = 0, OpenMarker = 1, CloseMarker = 2 };

    // Writes the marker of state (when markers are on), then clears the
    // marker state.
    void OutSubMarker(platform::TextFile& file, MachineTemplate& machine, int state);
    // The next sub program's file name, ending with "\n"; marks a sub
    // program open.
    void MakeSubName(std::string& name, const MachineTemplate& machine);
    // Closes the open sub program; without one, shows a message and
    // answers false.
    bool CloseSubProgram();
    // Takes the NC file of the run; its name's first number is the number
    // the sub programs count on from.
    void SplitOutputName(const std::string& ncFile);
    // 3 with usr5 bit 3, else 2 with bit 2, else 1.
    void SetSubNameMode(int usr5);

    // 1 "O" and a number; 2 the NC file's name and a number; 3 the NC
    // file's name with tool sequence, count and tool diameter.
    int m_SubNameMode = 1;
    int m_SubNumber = 0;        // last sub program's number (modes 1, 2)
    int m_SubCount = 0;         // sub programs since the last tool change
    std::string m_NcFileName;   // the run's NC file
    bool m_SubOpen = false;
    int m_SubMarkerState = NoMarker;
    bool m_SubMarkersOn = false;  // usr5 bit 1
};
