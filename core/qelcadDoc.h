#pragma once
// The document: one drawing as a fixed table of figure records with its
// displayed, selected and masked flags. Indices run from 1 to the count;
// slot 0 holds no figure. The flag arrays are allocated once, so pointers
// into them stay valid for the document's lifetime. The record table is
// too, except that a drawing read in place of another one comes in a table
// of its own, which then replaces the records: pointers into them hold
// until the next such read, so each command takes them afresh.
#include <array>
#include <string>
#include <vector>

#include "core/FigureArray.h"
#include "core/SystemData.h"
#include "figure_record/figure_record.h"

namespace platform {
class TextFile;
}

class CqelcadDoc {
public:
    // The document reads its attributes and modes from the given store.
    explicit CqelcadDoc(SystemData& settings = theSystemData());
    CqelcadDoc(const CqelcadDoc&) = delete;
    CqelcadDoc& operator=(const CqelcadDoc&) = delete;

    SystemData& Settings() const { return m_Settings; }

    int GetFigureCapacity() const { return m_FigureMax; }
    int GetFigureCount() const { return m_FigureCount; }

    // Empties the table: the used slots, or every slot when none is used.
    void ClearFigures();
    // Completes the record with the current attributes by its kind and
    // appends it. Returns 1 when stored, 0 when the table is full or the
    // record holds a number that is not finite (" Data error !!").
    int AddFigure(ZUKEI* figure, int subKind);
    // Stores a class element: appended, or in replace mode written over
    // the class element stored last. Returns 1 when stored, else 0 (a
    // number that is not finite is a data error).
    int SetFigure(ZUKEI* figure);
    // Drops the figures above the saved figure count (Esc undo). Always 1.
    int CancelFiguresToCount();
    // Counts figures that a bulk writer put behind the count.
    void AddFigureCount(int n);
    // As AddFigureCount; the last of them becomes the replace target.
    void AddFigureCountMark(int n);

    // The native drawing file (".qe2"). Writing always produces the current
    // form and replaces the file only once it is completely written;
    // reading takes every form and, with append 0, stores from slot 1, else
    // after the last figure. Both raise platform::FileError; a read that
    // fails leaves the table and the information strings as they were.
    void WriteDrawingFile(const std::string& path);
    void ReadDrawingFile(const std::string& path, int append);

    // NC program import: asks, then appends the program's moves as lines
    // and arcs in the import plane; its end box says how many moves were
    // read, how many of them found the table full, which lines were
    // passed over and which arc blocks no control runs. 1 after an
    // import, 0 when declined. A line with a number beyond NcWordLimit or
    // one that is no finite number ("X1e999", "XINF", "XNAN") raises
    // platform::FileError naming it.
    int ImportNcFile(const std::string& path);
    // One block of an NC program ("NULL" resets the reader). 1 when the
    // line was taken as a block, 0 for a line of comments or blanks,
    // NcBlockPassedOver for one the reader cannot read (parameters,
    // expressions, program-flow O-words, an arc in the G18 or G19 plane),
    // NcBlockRefused for one with a number no drawing can hold (beyond
    // NcWordLimit millimetres, or no finite number), which the import
    // refuses the file for; NcArcWithoutCentre and NcArcRadiusTooShort
    // for an arc block that names neither centre nor radius, or whose
    // radius does not reach both ends: no figure, and the reader goes on
    // from its end point.
    int ReadNcBlock(const std::string& line);
    static constexpr int NcBlockPassedOver = -1;
    static constexpr int NcBlockRefused = -2;
    static constexpr int NcArcWithoutCentre = -3;
    static constexpr int NcArcRadiusTooShort = -4;
    // Beyond a million kilometres a double no longer holds the thousandth
    // of a millimetre that the reader works to; no program means that.
    static constexpr double NcWordLimit = 1e12;

    // The NC system data file "prmsysclx.qec" in the current folder.
    void ExportNcSystemData();
    void ImportNcSystemData(const std::string& path);
    // The export and import commands; the import reads "prmsysclx.qec".
    void OnNcSystemExport();
    void OnNcSystemImport();

    // Writes the displayed lines, arcs, circles and texts as a DXF file
    // (written beside, then put in place). Returns 1; file errors raise
    // FileError and leave an existing file as it was.
    int ExportDxfFile(const std::string& path);

    bool IsModified() const { return m_Modified; }
    void SetModified(bool modified) { m_Modified = modified; }

    FigureArray m_Figures;
    // Frees the tables reads replace; declared after m_Figures, so that it
    // goes first and waits for its last one.
    FigureTableReleaser m_ReplacedTables;
    FlagArray m_DisplayFlags;
    FlagArray m_SelectFlags;
    FlagArray m_MaskFlags;
    int m_FigureCount = 0;
    int m_LastFigure = 0;
    int m_FigureMax = FigureTable::Capacity;

    std::array<ZUKEI, 5> m_WorkFigures{};
    double m_PointWork[100][2] = {};
    std::array<std::string, 12> m_FileInfo;
    int m_FileVersion = 297;

private:
    // Whether one more figure may be stored; shows the table-full box if not.
    bool RoomForOneMore() const;
    void StoreAt(int index, const ZUKEI& figure);
    void StoreAt(int index, ZUKEI&& figure);
    // Marks the figure already in the slot as a stored one.
    void StoreAt(int index);
    // Writes the point chain that starts at figure first as one DXF
    // polyline; returns the index of its last point.
    int ExportPointChain(platform::TextFile& file, int first, int mode) const;

    SystemData& m_Settings;
    bool m_Modified = false;
};
