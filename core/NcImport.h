#pragma once
// The modal state of the NC block reader (CqelcadDoc::ReadNcBlock). There
// is one set for the whole program: an import resets the modal part, the
// block-number counter and the first-import switch live for the run.

namespace ncimport {

enum class DistanceMode { Absolute = 1, Incremental = 2 };

struct ReaderState {
    // The point of the current block and of the previous one in the
    // drawing's plane (x, y) with the NC Z as height.
    double position[3] = {0.0, 0.0, 0.0};
    double previous[3] = {0.0, 0.0, 0.0};
    // The NC X, Y and Z of the previous block before the plane mapping;
    // incremental words add to them, and absent words keep them.
    double ncPrevious[3] = {0.0, 0.0, 0.0};
    DistanceMode mode = DistanceMode::Absolute;
    int motion = 0;           // last G number read; 0 to 3 draw
    bool inches = false;      // G20 read (lengths in inches) and no G21 since
    int plane = 17;           // G17, G18 or G19: the plane of arcs
    int wordCounter = 0;      // X and Y words since the reset
    // Drilling cycles: the NC Z the series started at, the R level and
    // whether the tool returns to it (G99) or to the start (G98).
    double initialLevel = 0.0;
    double rLevel = 0.0;
    bool returnToR = false;
    int blockCounter = 110;   // blocks holding "N"; the layer of new figures
    bool firstImportDone = false;
    // What one import has done, for its end box: a "NULL" line of the
    // program resets the modal state, never these.
    bool tableFull = false;   // the table refused a figure in this import
    int movesRead = 0;        // figures the import appended
    int movesNotStored = 0;   // moves read after the table was full

    // Back to the start of a program; the counter and switch stay.
    void resetModal();
    // Before an import: nothing appended or refused yet.
    void resetCounts();
};

// The program's one reader state.
ReaderState& state();

} // namespace ncimport
