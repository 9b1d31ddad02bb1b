#include "core/DxfReader.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/DxfReaderProgress.h"
#include "core/FigureArray.h"
#include "core/SaturatingInt.h"
#include "platform/codepage.h"
#include "platform/cp932.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {
namespace dxfread {

constexpr const char* Banner = "    qelCAD DXF Converter ver 1.00";
constexpr const char* LayerLimitMessage = "レイヤー数の最大値1024を超えました";
constexpr const char* StyleLimitMessage = "スタイル数の最大値255を超えました";
constexpr const char* PassedOverHead = "次の図形は読み込まれていません\n";
// Bytes of a value the refusal of a number shows.
constexpr std::size_t ShownValueBytes = 60;
// Kinds listed by name in that message; the rest are summed up in one line.
constexpr std::size_t PassedOverListed = 20;

// Group codes the converter keeps the last value of.
constexpr int MaxGroupCode = 400;
// The record marker (a group-code line "0") and the marker of a VERTEX
// that continues the POLYLINE being read.
constexpr int RecordMarker = 299;
constexpr int VertexMarker = 298;
// The group code in front of an entity's embedded object.
constexpr int EmbeddedObjectMarker = 101;
// Figures per chunk of the figures read.
constexpr std::size_t StageChunk = 4096;

constexpr COLORREF DefaultColours[15] = {0x8080FF, 0xFFFFFF, 0xC08080, 0x8000FF, 0x004080,
                                         0x99FFFF, 0x0080FF, 0xFF0080, 0xC08080, 0x000080,
                                         0xFF0080, 0x808000, 0x408080, 0x0080FF, 0x888888};

// A group-code line: blanks anywhere, an optional sign and digits. Sets
// the code (saturated) and whether the text is exactly "0".
bool parseAnyGroupCodeLine(std::string_view line, int* code, bool* marker)
{
    bool negative = false;
    bool sign = false;
    int digits = 0;
    long long value = 0;
    bool onlyZero = true;
    for (char c : line) {
        if (c == ' ')
            continue;
        if ((c == '-' || c == '+') && !sign && digits == 0) {
            sign = true;
            negative = c == '-';
            onlyZero = false;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        if (value < 1000000)
            value = value * 10 + (c - '0');
        ++digits;
    }
    if (digits == 0)
        return false;
    *marker = onlyZero && digits == 1 && value == 0;
    *code = static_cast<int>(negative ? -value : value);
    return true;
}

// The same, with the form nearly every line has taken first: blanks, then
// one to three digits up to the line's end ("  0", " 10", "100").
bool parseGroupCodeLine(std::string_view line, int* code, bool* marker)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    const std::size_t digits = line.size() - i;
    if (digits == 0 || digits > 3)
        return parseAnyGroupCodeLine(line, code, marker);
    int value = 0;
    for (; i < line.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(line[i]) - unsigned{'0'};
        if (digit > 9)
            return parseAnyGroupCodeLine(line, code, marker);
        value = value * 10 + static_cast<int>(digit);
    }
    *marker = digits == 1 && value == 0;
    *code = value;
    return true;
}

// Files of version AC1021 (R2007) and later are UTF-8 whatever code page
// they name.
constexpr int FirstUtf8Version = 1021;
constexpr const char* DefaultCodePage = "CP932";

bool isUtf8Version(const std::string& version)
{
    if (version.size() < 3 || version.compare(0, 2, "AC") != 0)
        return false;
    for (std::size_t i = 2; i < version.size(); ++i) {
        if (version[i] < '0' || version[i] > '9')
            return false;
    }
    return platform::parseInt(std::string_view(version).substr(2)) >= FirstUtf8Version;
}

// The converter's name of the code page a file's $DWGCODEPAGE names
// ("ANSI_1252" is CP1252); code page 932 for ANSI_932 and for any name
// the converter does not know.
std::string codePageOf(std::string_view dwgCodePage)
{
    std::string name;
    for (char c : dwgCodePage) {
        if (c != ' ')
            name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    constexpr std::string_view Prefix = "ANSI_";
    if (name.size() <= Prefix.size() || name.compare(0, Prefix.size(), Prefix) != 0)
        return DefaultCodePage;
    const std::string number = name.substr(Prefix.size());
    for (char c : number) {
        if (c < '0' || c > '9')
            return DefaultCodePage;
    }
    const std::string codePage = "CP" + number;
    return platform::codepage::isKnown(codePage) ? codePage : DefaultCodePage;
}

bool isAscii(std::string_view bytes)
{
    // One pass without a branch per byte: every line of a file goes here.
    unsigned char any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// The group codes whose last value an entity or a table record looks up
// when it ends; the values of the others (handles, subclass markers,
// points, which are taken as they come) are not kept.
constexpr std::array<bool, MaxGroupCode + 1> KeptCodes = [] {
    std::array<bool, MaxGroupCode + 1> kept{};
    for (int code : {1, 2, 6, 7, 8, 40, 50, 51, 62, 70, 71, 72, 73, 210, 220, 230})
        kept[code] = true;
    return kept;
}();

// The group codes an entity takes as they come (ReadEntityValue): its
// points, bulges, the parts of a long MTEXT text, a SPLINE's knots,
// weights and end tangents, and the flags and face numbers of a VERTEX.
// Pairs of other codes (handles, subclass markers) are passed over without
// a call.
constexpr std::array<bool, MaxGroupCode + 1> EntityValueCodes = [] {
    std::array<bool, MaxGroupCode + 1> taken{};
    for (int code : {3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 40, 41, 42, 70, 71, 72, 73, 74})
        taken[code] = true;
    return taken;
}();

} // namespace dxfread
} // namespace

DxfReader::DxfReader(ZUKEI* figures, int* displayed, int* selected, int* masked, int count)
    : m_Figures(figures),
      m_Displayed(displayed),
      m_Selected(selected),
      m_Masked(masked),
      m_StartCount(count),
      m_ConvertedCount(count),
      m_Layers(MaxLayers + 2),
      m_Styles(MaxStyles + 1)
{
    m_Filter.fill(true);
    m_Touched.reserve(64);
}

void DxfReader::SetColorTable(const std::array<COLORREF, 15>& colours)
{
    for (int n = 1; n <= 15; ++n)
        m_ColourTable[n] = colours[n - 1];
    m_ColourTableSet = true;
}

void DxfReader::SetDefaultColorTable()
{
    for (int n = 1; n <= 15; ++n)
        m_ColourTable[n] = dxfread::DefaultColours[n - 1];
}

void DxfReader::SetEntityFilter(int mask)
{
    // Mask 0 is "all off" on the options page: nothing is imported.
    for (int k = 1; k <= 8; ++k)
        m_Filter[k - 1] = mask != 0 && gs_BitChkNo(mask, k);
}

void DxfReader::GetConvertedCount(int* count) const
{
    *count = m_ConvertedCount;
}

void DxfReader::ImportDxfFile(const std::string& path)
{
    ReadDxfFile(path);
    // Told once the progress window has gone, so that the box is seen.
    ReportPassedOver();
}

void DxfReader::ReadDxfFile(const std::string& path)
{
    m_Path = path;
    // The window closes when progress goes, whichever way the import ends.
    DxfProgress progress(path);
    struct Detach {
        DxfReader* reader;
        ~Detach()
        {
            reader->m_File = nullptr;
            reader->m_Progress = nullptr;
        }
    } detach{this};
    m_Progress = &progress;

    progress.SetText(dxfread::Banner, 3);
    if (!m_ColourTableSet)
        SetDefaultColorTable();

    platform::TextFile file(path, platform::TextFile::Mode::Read);
    m_File = &file;
    bool anyPair = false;
    while (ReadDxfPair()) {
        anyPair = true;
        if (m_GroupCode == dxfread::RecordMarker && m_Value == "EOF") {
            if (m_Phase == Phase::Entities)
                FinishPendingEntity();
            m_SawEof = true;
            break;
        }
        switch (m_Phase) {
        case Phase::Header:
            ReadDxfHeaderPair();
            progress.SetText(m_ProgressLine1, 1);
            break;
        case Phase::Entities:
            ReadDxfEntityPair();
            progress.Tick(m_BytesRead);
            // The entity's name changes only at a record or vertex marker.
            if (m_GroupCode == dxfread::RecordMarker || m_GroupCode == dxfread::VertexMarker)
                progress.SetText(m_EntityName, 2);
            break;
        case Phase::Done:
            break;
        }
    }
    progress.Update(m_BytesRead);
    file.close();

    if (!anyPair)
        throw platform::FileError(platform::FileError::Kind::Format, path, "no DXF group codes");
    if (!m_SawEof)
        throw platform::FileError(platform::FileError::Kind::EndOfFile, path,
                                  "the file ends before its EOF record");
    CommitFigures();
}

bool DxfReader::ReadDxfPair()
{
    std::string_view line;
    if (!m_File->readRawLine(line))
        return false;
    m_BytesRead += line.size() + 2;
    ++m_LineNumber;
    // The code line is read before the value is, since reading the value
    // may reuse the code line's bytes. Its bytes are parsed as read: a line
    // that parses is plain ASCII, which reads the same decoded. Only a line
    // of other bytes is decoded and parsed again.
    int code = 0;
    bool marker = false;
    bool isCode = dxfread::parseGroupCodeLine(line, &code, &marker);
    if (!isCode) {
        if (dxfread::isAscii(line)) {
            m_CodeLine.assign(line);
        } else {
            m_CodeLine = DecodeLine(line);
            isCode = dxfread::parseAnyGroupCodeLine(m_CodeLine, &code, &marker);
        }
    }
    if (!m_File->readRawLine(m_Value))
        throw platform::FileError(platform::FileError::Kind::EndOfFile, m_Path,
                                  "a group code without its value");
    m_BytesRead += m_Value.size() + 2;
    ++m_LineNumber;
    // Plain ASCII values are taken where they were read.
    if (!m_File->plainAsciiSoFar() && !dxfread::isAscii(m_Value)) {
        m_ValueLine = DecodeLine(m_Value);
        m_Value = m_ValueLine;
    }
    if (!isCode)
        throw platform::FileError(platform::FileError::Kind::Format, m_Path,
                                  "not a DXF group code: " + m_CodeLine);
    if (marker) {
        code = dxfread::RecordMarker;
        // Inside a POLYLINE only a VERTEX continues it; SEQEND, or any
        // other record of a file that leaves SEQEND out, ends it.
        if (m_Collector == Collector::Polyline && m_Value == "VERTEX")
            code = dxfread::VertexMarker;
    } else if (code > dxfread::MaxGroupCode || code < 0) {
        code = 0;
    }
    m_GroupCode = code;
    return true;
}

std::string DxfReader::DecodeLine(std::string_view bytes) const
{
    if (m_Utf8Version)
        return platform::codepage::decode(bytes, "UTF-8");
    if (m_CodePage == dxfread::DefaultCodePage)
        return platform::cp932::decode(bytes);
    return platform::codepage::decode(bytes, m_CodePage);
}

void DxfReader::RequirePair()
{
    if (!ReadDxfPair())
        throw platform::FileError(platform::FileError::Kind::EndOfFile, m_Path,
                                  "the file ends inside its header");
}

void DxfReader::StoreGroupValue()
{
    const int code = m_GroupCode;
    if (code < 0 || code > dxfread::MaxGroupCode || !dxfread::KeptCodes[code])
        return;
    m_LastText[code].assign(m_Value);
    m_LastLine[code] = m_LineNumber;
    if (!m_IsTouched[code]) {
        m_IsTouched[code] = true;
        m_Touched.push_back(code);
    }
}

int DxfReader::LastInt(int code) const
{
    // Numbers of a DXF are plain decimals; a value beyond the int range
    // saturates.
    return m_LastText[code].empty() ? 0 : saturatingInt(platform::parseDouble(m_LastText[code]));
}

double DxfReader::FiniteNumber(std::string_view text, unsigned long long line)
{
    double value = 0.0;
    if (platform::parseFiniteDouble(text, value))
        return value;
    if (m_BadValueLine == 0) {
        m_BadValueLine = line;
        const std::string shown = platform::cp932::cutBytes(text, dxfread::ShownValueBytes);
        m_BadValueText = shown.size() < text.size() ? shown + "..." : shown;
    }
    return 0.0;
}

void DxfReader::ClearEntityRecord()
{
    m_Work = ZUKEI{};
    m_Work.ea = 360.0;
    m_Work.color = 255;
    m_Work.ltype = 1;
    m_CurLineType = 0;
    m_CurWidth = 0;
    m_CurLayer = 0;
    for (int code : m_Touched) {
        m_LastText[code].clear();
        m_IsTouched[code] = false;
    }
    m_Touched.clear();
}

void DxfReader::ReadDxfHeaderPair()
{
    const std::string_view value = m_Value;
    if (m_GroupCode == 9) {
        if (value == "$ACADVER") {
            RequirePair();
            m_ProgressLine1 = m_Value;
            m_Utf8Version = dxfread::isUtf8Version(m_ProgressLine1);
            return;
        }
        if (value == "$DWGCODEPAGE") {
            RequirePair();
            m_CodePage = dxfread::codePageOf(m_Value);
            return;
        }
        if (value == "$LTSCALE") {
            RequirePair();
            return;
        }
    }
    // Section and table names count only where they name a section or a
    // table: a layer or block called "STYLE" or "ENTITIES" is a name.
    if (m_GroupCode == 2) {
        if (m_RecordName == "TABLE") {
            if (value == "LAYER")
                m_LayerOpen = true;
            else if (value == "LTYPE")
                m_LtypeOpen = true;
            else if (value == "STYLE")
                m_StyleOpen = true;
        } else if (m_RecordName == "SECTION" && value == "ENTITIES") {
            m_Phase = Phase::Entities;
            CloseTables();
            return;
        }
    }
    if (m_LayerOpen || m_LtypeOpen || m_StyleOpen)
        StoreGroupValue();
    if (m_GroupCode != dxfread::RecordMarker)
        return;
    // Each marker inside a table ends the record read since the one
    // before: the first stores the table head, ENDTAB the last record.
    if (m_LayerOpen)
        RegisterLayer(++m_LayerCount);
    if (m_LtypeOpen)
        ++m_LtypeCount;
    if (m_StyleOpen)
        RegisterStyle(++m_StyleCount);
    ClearEntityRecord();
    m_RecordName = value;
    if (value == "ENDSEC" || value == "ENDTAB")
        CloseTables();
}

void DxfReader::CloseTables()
{
    if (m_LtypeOpen)
        m_ProgressLine1 += platform::formatC("   >> LTYPE %d", m_LtypeCount);
    if (m_LayerOpen)
        m_ProgressLine1 += platform::formatC("   >> LAYER %d", m_LayerCount);
    if (m_StyleOpen)
        m_ProgressLine1 += platform::formatC("   >> STYLE %d", m_StyleCount);
    m_LtypeOpen = false;
    m_LayerOpen = false;
    m_StyleOpen = false;
}

void DxfReader::RegisterLayer(int count)
{
    if (count > MaxLayers) {
        m_LayerCount = MaxLayers;
        platform::messageBox(dxfread::LayerLimitMessage);
        return;
    }
    DxfLayerEntry& e = m_Layers[count];
    e.number = count;
    e.name = LastText(2);
    e.lineTypeName = LastText(6);
    e.colourText = LastText(62);
    // The first of equal names is the one found.
    if (count >= 1)
        m_LayerIndex.emplace(e.name, count);
}

void DxfReader::RegisterStyle(int count)
{
    std::string flags = LastText(70);
    if (platform::parseInt(flags) == 4)
        flags = "68";  // vertical text
    if (count > MaxStyles) {
        m_StyleCount = MaxStyles;
        platform::messageBox(dxfread::StyleLimitMessage);
        return;
    }
    DxfStyleEntry& e = m_Styles[count];
    e.name = LastText(2);
    e.flags = flags;
    if (count >= 1)
        m_StyleIndex.emplace(e.name, count);
}

const DxfLayerEntry& DxfReader::FindLayer(const std::string& name) const
{
    static const DxfLayerEntry NoLayer{299, {}, {}, {}};
    const auto it = m_LayerIndex.find(name);
    if (it != m_LayerIndex.end())
        return m_Layers[it->second];
    return m_LayerCount >= 1 ? m_Layers[1] : NoLayer;
}

const DxfStyleEntry* DxfReader::FindStyle(const std::string& name) const
{
    const auto it = m_StyleIndex.find(name);
    // A style that is not in the table is none: the text keeps its angle
    // and is written horizontally.
    return it != m_StyleIndex.end() ? &m_Styles[it->second] : nullptr;
}

void DxfReader::ReadDxfEntityPair()
{
    if (m_GroupCode == dxfread::RecordMarker) {
        ReadEntityMarker();
        return;
    }
    if (m_GroupCode == dxfread::VertexMarker) {
        StartVertex();
        return;
    }
    // What follows an embedded object's marker (an MTEXT's columns with
    // their own points and sizes) is the object's, not the entity's.
    if (m_GroupCode == dxfread::EmbeddedObjectMarker)
        m_InEmbeddedObject = true;
    if (m_InEmbeddedObject)
        return;
    // Group codes lie between 0 and MaxGroupCode here.
    if (dxfread::KeptCodes[m_GroupCode])
        StoreGroupValue();
    if (dxfread::EntityValueCodes[m_GroupCode])
        ReadEntityValue();
}

void DxfReader::NotePassedOver(std::string_view name)
{
    // Records that draw nothing of their own: the end of a block
    // reference's attributes and the windows of a paper space.
    if (name.empty() || name == "SEQEND" || name == "VIEWPORT")
        return;
    const auto it = m_PassedOverIndex.find(name);
    if (it != m_PassedOverIndex.end()) {
        ++m_PassedOver[it->second].second;
        return;
    }
    m_PassedOverIndex.emplace(std::string(name), m_PassedOver.size());
    m_PassedOver.emplace_back(std::string(name), 1);
}

void DxfReader::ReportPassedOver() const
{
    if (m_PassedOver.empty())
        return;
    std::string text = dxfread::PassedOverHead;
    int otherKinds = 0;
    int others = 0;
    for (std::size_t i = 0; i < m_PassedOver.size(); ++i) {
        const auto& [kind, count] = m_PassedOver[i];
        if (i < dxfread::PassedOverListed) {
            text += platform::formatC("\n%s　%d", kind.c_str(), count);
        } else {
            ++otherKinds;
            others += count;
        }
    }
    if (otherKinds > 0)
        text += platform::formatC("\nほか %d 種類　%d", otherKinds, others);
    platform::messageBox(text);
}

void DxfReader::ReadEntityMarker()
{
    FinishPendingEntity();
    m_RecordName = m_Value;
    m_EntityLine = m_LineNumber;
    m_BadValueLine = 0;
    if (m_Value == "ENDSEC") {
        // Only the ENTITIES section holds the drawing; what follows
        // (objects, a second copy of blocks) is passed over.
        m_Phase = Phase::Done;
        return;
    }
    StartEntity(m_Value);
}

void DxfReader::AppendFigure(ZUKEI&& record)
{
    // A value that is no finite number breaks the file where it stands.
    if (m_BadValueLine != 0)
        throw platform::FileError(
            platform::FileError::Kind::Format, m_Path,
            platform::formatC("line %llu holds a value that is not a finite number", m_BadValueLine),
            platform::formatC("%llu 行目に読めない数値があります（%s）", m_BadValueLine, m_BadValueText.c_str()));
    // One worked out of finite values may not be finite either (the radius
    // of a bulge of 1e300): a figure that can be neither drawn nor saved,
    // and the file is broken where the entity stands.
    if (!HasFiniteNumbers(record))
        throw platform::FileError(
            platform::FileError::Kind::Format, m_Path,
            platform::formatC("the entity on line %llu gives a number beyond the range of a double",
                              m_EntityLine),
            platform::formatC("%llu 行目の図形に読めない数値があります（%s）", m_EntityLine, m_EntityName.c_str()));
    const long long index = static_cast<long long>(m_StartCount) + static_cast<long long>(m_StagedCount);
    if (index > FigureTable::AppendLimit) {
        if (!m_TableFullShown) {
            m_TableFullShown = true;
            platform::messageBox(FigureTable::FullMessage);
        }
        return;
    }
    if (m_Staged.empty() || m_Staged.back().size() == dxfread::StageChunk) {
        m_Staged.emplace_back();
        m_Staged.back().reserve(dxfread::StageChunk);
    }
    m_Staged.back().push_back(std::move(record));
    ++m_StagedCount;
}

void DxfReader::CommitFigures()
{
    int index = m_StartCount;
    for (std::vector<ZUKEI>& chunk : m_Staged) {
        for (ZUKEI& z : chunk) {
            ++index;
            m_Figures[index] = std::move(z);
            m_Displayed[index] = 1;
            m_Selected[index] = 0;
            m_Masked[index] = 0;
        }
    }
    m_Staged.clear();
    m_StagedCount = 0;
    m_ConvertedCount = index;
}
