#pragma once
// The DXF import converter: one object per imported file. It reads the
// header variables $ACADVER and $DWGCODEPAGE (which say how its texts are
// written), the LAYER, LTYPE (counted) and STYLE tables
// and the LINE, ARC, CIRCLE, TEXT, MTEXT, POLYLINE (with VERTEX and
// SEQEND; a mesh as the lines of its edges), LWPOLYLINE and SPLINE
// entities of the ENTITIES section, and turns them into figure records
// behind the document's figure count.
//
// The figures are collected first and appended only when the whole file
// has been read: a file that is not DXF or is cut short raises FileError
// and leaves the figure table as it was.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/DxfSpline.h"
#include "figure_record/figure_record.h"
#include "platform/colorref.h"
#include "platform/numbers.h"

class DxfProgress;

namespace platform {
class TextFile;
}

struct DxfLayerEntry {
    int number = 0;
    std::string name;          // group 2
    std::string lineTypeName;  // group 6
    std::string colourText;    // group 62
};

struct DxfStyleEntry {
    std::string name;   // group 2
    std::string flags;  // group 70; a vertical style reads "68"
};

class DxfReader {
public:
    // Points one LWPOLYLINE or POLYLINE keeps, and one chain of spline
    // points holds.
    static constexpr int DXFBYTEMAX = 299;
    static constexpr int MaxLayers = 1024;
    static constexpr int MaxStyles = 255;

    // The document's figure table (1-based, as large as the table's
    // capacity) with its displayed, selected and masked flags, and the
    // figure count the import appends behind.
    DxfReader(ZUKEI* figures, int* displayed, int* selected, int* masked, int count);
    DxfReader(const DxfReader&) = delete;
    DxfReader& operator=(const DxfReader&) = delete;

    // The colours of DXF colour numbers 1 to 15 (the settings ctb1..ctb15).
    void SetColorTable(const std::array<COLORREF, 15>& colours);
    // Bit k (k = 1..8, bit 1 the least significant) switches on: line,
    // arc, circle, polyline, spline, dimension, text, point. Mask 0
    // switches every kind off.
    void SetEntityFilter(int mask);
    // How near the points stored for a SPLINE keep to its curve, mm.
    static constexpr double SplineTolerance = 0.001;
    // Steps the SPLINEs of one file may take to be evaluated together
    // (about a second); a file of ordinary curves that fills the figure
    // table takes a small share of it.
    static constexpr long long SplineWorkPerFile = 200'000'000;

    // Reads and converts the file. Raises FileError when the file cannot
    // be read, is not DXF (Format), gives a figure a value that is no
    // finite number ("inf", "nan", "1e309"; Format, its line named in the
    // note) or ends before its EOF record (EndOfFile); nothing is appended
    // then. After a file that held entities the converter does not read,
    // one message lists each such kind with its count.
    void ImportDxfFile(const std::string& path);
    // The figure count after the import: the starting count plus the
    // figures appended.
    void GetConvertedCount(int* count) const;

private:
    enum class Phase { Header, Entities, Done };
    enum class Collector { None, Simple, Spline, LwPolyline, Polyline };
    enum FilterSwitch { FLine, FArc, FCircle, FPolyline, FSpline, FDimension, FText, FPoint };

    // The points of the entity being read.
    struct PointList {
        std::vector<double> x, y, z, bulge;
        int limit = 0;            // points kept; further ones are dropped
        bool lastKept = false;    // the point being read is in the list
        bool overflowShown = false;
        int size() const { return static_cast<int>(x.size()); }
        void reset(int maxPoints);
        void start(double px);
        // Drops the points from first on; the point being read goes too.
        void cutTo(int first);
    };

    // Values of a LINE, ARC, CIRCLE, TEXT or MTEXT taken at its end.
    struct SimpleValues {
        std::string text;
        std::string style;
        double height = 0.0;    // 40
        double angle = 0.0;     // 50
        double endAngle = 0.0;  // 51
        int flags = 0;          // 70
        int attach71 = 0;
        int horizontal72 = 0;
        int vertical73 = 0;
        double extrusion[3] = {0.0, 0.0, 0.0};
    };

    // reader and sections (DxfReader.cpp)
    void SetDefaultColorTable();
    void ReadDxfFile(const std::string& path);
    bool ReadDxfPair();
    std::string DecodeLine(std::string_view bytes) const;
    void RequirePair();
    void StoreGroupValue();
    void ClearEntityRecord();
    void ReadDxfHeaderPair();
    void CloseTables();
    void RegisterLayer(int count);
    void RegisterStyle(int count);
    const DxfLayerEntry& FindLayer(const std::string& name) const;
    const DxfStyleEntry* FindStyle(const std::string& name) const;
    void ReadDxfEntityPair();
    void ReadEntityMarker();
    void NotePassedOver(std::string_view name);
    void ReportPassedOver() const;
    void AppendFigure(ZUKEI&& record);
    void CommitFigures();
    // The last value of a group code since the last record marker, as
    // text, as a number (0 when it is none) and truncated to an int; only
    // the codes entities and table records look up are kept.
    const std::string& LastText(int code) const { return m_LastText[code]; }
    double LastNumber(int code)
    {
        // Most looked-up codes are absent from most records.
        return m_LastText[code].empty() ? 0.0 : FiniteNumber(m_LastText[code], m_LastLine[code]);
    }
    int LastInt(int code) const;
    // The number of the value text read on line. One that is no finite
    // number reads 0 and is kept as the entity's first bad value, which
    // refuses the file when the entity gives a figure (a kind switched off
    // gives none, and costs nothing).
    double FiniteNumber(std::string_view text, unsigned long long line);

    // entities (DxfReaderEntities.cpp)
    void FinishPendingEntity();
    void StartEntity(std::string_view name);
    void StartVertex();
    void EndVertex();
    void ReadEntityValue();
    void AddPointValue(int code);
    void FinishEntity();
    void ResolveLayerAttributes();
    COLORREF SetColourFromValue(const std::string& text) const;
    void RegisterEntity();
    void RegisterLine();
    void RegisterArc(bool circle);
    void RegisterText();
    void RegisterMText();
    void RegisterPolyline();
    // meshes (DxfReaderMesh.cpp)
    bool IsMesh() const;
    void AddFaceEdges();
    void RegisterMesh();
    void RegisterPointChain();
    void RegisterSpline();
    void AddSplineValue(int code);
    bool HasBulges() const;
    void FinishRecord(ZUKEI& record) const;
    void MirrorForExtrusion(ZUKEI& record) const;

    // the figure table
    ZUKEI* m_Figures;
    int* m_Displayed;
    int* m_Selected;
    int* m_Masked;
    int m_StartCount;
    int m_ConvertedCount;
    // The figures read so far, in chunks that stay where they are once
    // filled, so that a large drawing is never moved while it is read.
    std::vector<std::vector<ZUKEI>> m_Staged;
    std::size_t m_StagedCount = 0;
    bool m_TableFullShown = false;

    // settings
    std::array<COLORREF, 16> m_ColourTable{};  // entries 1..15
    bool m_ColourTableSet = false;
    std::array<bool, 8> m_Filter{};

    // the file and the current pair
    platform::TextFile* m_File = nullptr;
    DxfProgress* m_Progress = nullptr;
    std::string m_Path;
    unsigned long long m_BytesRead = 0;
    unsigned long long m_LineNumber = 0;  // lines read so far
    unsigned long long m_EntityLine = 0;  // the line naming the entity being read
    unsigned long long m_BadValueLine = 0;  // its first value that is no finite number, or 0
    std::string m_BadValueText;
    std::string m_CodeLine;      // a code line that is no group code
    std::string m_ValueLine;     // a value line that had to be decoded
    // The value of the current pair: in the file's block, or m_ValueLine.
    std::string_view m_Value;
    int m_GroupCode = 0;
    std::string m_RecordName;    // value of the last record marker
    bool m_SawEof = false;
    // How the texts of the file are written: UTF-8 from version AC1021
    // on, else the code page of $DWGCODEPAGE (932 when it names none).
    bool m_Utf8Version = false;
    std::string m_CodePage = "CP932";

    // last values of the kept group codes of 0..400
    std::array<std::string, 401> m_LastText;
    std::array<unsigned long long, 401> m_LastLine{};  // the line of each
    std::array<bool, 401> m_IsTouched{};
    std::vector<int> m_Touched;  // codes to clear at the next record

    // sections and tables
    Phase m_Phase = Phase::Header;
    bool m_LayerOpen = false;
    bool m_LtypeOpen = false;
    bool m_StyleOpen = false;
    int m_LayerCount = -1;
    int m_LtypeCount = -1;
    int m_StyleCount = -1;
    std::vector<DxfLayerEntry> m_Layers;
    std::unordered_map<std::string, int> m_LayerIndex;
    std::vector<DxfStyleEntry> m_Styles;
    std::unordered_map<std::string, int> m_StyleIndex;
    std::string m_ProgressLine1;
    std::string m_EntityName;
    // The kinds of entity passed over, in the order first met, with their
    // counts, and each kind's place in that list.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::vector<std::pair<std::string, int>> m_PassedOver;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_PassedOverIndex;

    // the entity being read
    ZUKEI m_Work{};
    int m_EntityKind = 0;
    Collector m_Collector = Collector::None;
    PointList m_Points;
    dxfspline::SplineDefinition m_Spline;
    dxfspline::EvaluationLimits m_SplineLimits{SplineWorkPerFile, 0, {}, 0};
    SimpleValues m_Simple;
    std::string m_MTextChunks;   // group 3 parts of a long MTEXT text
    bool m_InEmbeddedObject = false;  // the rest of the entity is its embedded object
    bool m_SeenVertex = false;   // a POLYLINE has reached its first VERTEX
    int m_PolylineFlags = 0;     // group 70 of the POLYLINE record itself
    int m_VertexFlags = 0;       // group 70 of the VERTEX being read
    int m_VertexFirstPoint = 0;  // its point's place in the point list
    bool m_VertexOverflow = false;  // its point found the list full
    // A mesh: the vertex counts of a polygon mesh (groups 71 and 72 of the
    // POLYLINE record), the vertex numbers of the face record being read
    // (71 to 74) and the edges of a polyface mesh's faces as pairs of
    // places in the point list.
    int m_MeshM = 0;
    int m_MeshN = 0;
    std::array<int, 4> m_FaceVertices{};
    std::vector<std::pair<int, int>> m_FaceEdges;

    // current attributes of the entity
    int m_CurLineType = 0;
    int m_CurWidth = 0;
    int m_CurLayer = 0;
    COLORREF m_CurColour = 0;

};
