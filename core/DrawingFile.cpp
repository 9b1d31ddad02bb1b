// The native drawing file: a binary archive of the figure table. The
// current form (297) carries a header with the count and ten information
// strings; forms 241 and 221 and the headerless oldest form are still
// read, their texts converted to the current text layout.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "core/qelcadDoc.h"
#include "platform/archive.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {
namespace drawingfile {

constexpr int CurrentForm = 297;
constexpr int Form241 = 241;
constexpr int Form221 = 221;
constexpr int InfoStrings = 10;
// The reader stops once this slot is filled.
constexpr int LastReadSlot = FigureTable::AppendLimit + 1;  // 189,989
constexpr const char* MemoryOverMessage = " memory Over";
// Figures with a number that is no finite number (written before such
// numbers were refused) are left out; the rest of the drawing comes in.
constexpr const char* NonFiniteMessage = "%s\n\n読めない数値のある図形を読み込みませんでした：%d 個（最初はファイルの %lld 番目の図形）";
// The fixed part of a record and the shortest text prefix.
constexpr std::uint64_t MinRecordBytes = 104 + 1;
constexpr std::uint64_t MinRecordBytes211 = 92 + 1;

enum class Form { Current, Old241, Old221, Old211 };

// The numbers of a record go to the file in the widths of their fields.
static_assert(std::is_same_v<decltype(ZUKEI::type), std::int32_t> &&
              std::is_same_v<decltype(ZUKEI::sx), double> &&
              std::is_same_v<decltype(ZUKEI::layer), std::int32_t> &&
              std::is_same_v<decltype(ZUKEI::ltype), std::int32_t> &&
              std::is_same_v<decltype(ZUKEI::lwidth), std::int32_t> &&
              std::is_same_v<decltype(ZUKEI::color), std::uint32_t> &&
              std::is_same_v<decltype(ZUKEI::flag1), std::uint32_t>);

void writeRecord(platform::Archive& ar, const ZUKEI& z)
{
    ar.writeFields(z.type, z.sx, z.sy, z.sz, z.ex, z.ey, z.ez, z.r, z.sa, z.ea, z.layer, z.ltype, z.color,
                   z.lwidth, z.flag1, z.flag2, z.flag3);
    ar.writeString(z.str);
}

void readRecord(platform::Archive& ar, ZUKEI& z, bool withFlags)
{
    ar.readFields(z.type, z.sx, z.sy, z.sz, z.ex, z.ey, z.ez, z.r, z.sa, z.ea, z.layer, z.ltype, z.color,
                  z.lwidth);
    if (withFlags)
        ar.readFields(z.flag1, z.flag2, z.flag3);
    else
        z.flag1 = z.flag2 = z.flag3 = 0;
    z.str = ar.readString();
    z.dval = 0.0;
}

// Older forms kept a text's position in the angle fields, its angle in
// the radius and its height as a whole number in the width.
void convertOldText(ZUKEI& z)
{
    const double oldSa = z.sa;
    const double oldEa = z.ea;
    const double oldR = z.r;
    const int oldWidth = z.lwidth;
    z.sx = oldSa;
    z.sy = oldEa;
    z.sa = oldR;
    z.ea = 0.0;
    z.r = static_cast<double>(oldWidth);
    z.ltype = 0;
    z.lwidth = 0;
}

} // namespace drawingfile
} // namespace

void CqelcadDoc::WriteDrawingFile(const std::string& path)
{
    // Written beside the target; the old file is replaced only by a
    // complete new one.
    platform::Archive ar(path, platform::Archive::Mode::Replace);
    ar.writeInt32(m_FileVersion);
    ar.writeUInt32(static_cast<std::uint32_t>(std::max(m_FigureCount, 0)));
    for (int i = 1; i <= drawingfile::InfoStrings; ++i)
        ar.writeString(m_FileInfo[i]);
    for (int i = 1; i <= m_FigureCount; ++i)
        drawingfile::writeRecord(ar, m_Figures[i]);
    ar.close();
    m_Modified = false;
}

void CqelcadDoc::ReadDrawingFile(const std::string& path, int append)
{
    using drawingfile::Form;

    platform::Archive ar(path, platform::Archive::Mode::Read);

    const std::int32_t first = ar.readInt32();
    Form form;
    std::int64_t count;
    std::array<std::string, drawingfile::InfoStrings> info;
    if (first == drawingfile::CurrentForm || first == drawingfile::Form241) {
        form = first == drawingfile::CurrentForm ? Form::Current : Form::Old241;
        count = ar.readUInt32();
        for (auto& s : info)
            s = ar.readString();
    } else if (first == drawingfile::Form221) {
        form = Form::Old221;
        count = ar.readInt32();
        if (count < 0)
            throw platform::FileError(platform::FileError::Kind::Format, path);
        platform::messageBox(platform::formatC("旧 バージョン  2.21 ファイル  c1=%d",
                                               static_cast<int>(count)));
    } else {
        // The oldest form has no header: the first number is the count.
        form = Form::Old211;
        count = first;
        if (count < 0)
            throw platform::FileError(platform::FileError::Kind::Format, path);
        platform::messageBox(platform::formatC("旧 バージョン  2.11 ファイル  c1=%d", first));
    }

    // Appended figures are read straight into the free slots behind the
    // drawing, and so is a drawing opened into an empty window. One that
    // replaces a drawing is read into a table of its own, which takes the
    // place of the window's once the whole file has been read. Either way
    // every figure is read into the slot it will hold, and a broken file
    // leaves the drawing as it was.
    const int start = append ? m_FigureCount : 0;
    const int room = std::max(drawingfile::LastReadSlot - start, 0);
    const int firstFree = std::max(m_FigureCount, 0) + 1;
    const int freeSlots = std::max(m_FigureMax - firstFree, 0);
    // The most figures the file can hold, whatever count it gives. The
    // read reaches one slot more than it keeps, by a record that is dropped
    // or cut short, so the free slots behind the drawing must outnumber
    // them.
    const std::uint64_t recordBytes = form == Form::Old211 ? drawingfile::MinRecordBytes211
                                                           : drawingfile::MinRecordBytes;
    const std::uint64_t expected = std::min<std::uint64_t>(
        {static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(room),
         ar.bytesLeft() / recordBytes});
    // The table of its own lies on the heap, where the memory of a table
    // replaced before may still be at hand.
    std::unique_ptr<FigureArray> table;
    if (firstFree != start + 1 || expected >= static_cast<std::uint64_t>(freeSlots))
        table = std::make_unique<FigureArray>(m_Figures.size(), FigureArray::Storage::Heap);
    FigureArray& into = table ? *table : m_Figures;
    int read = 0;
    bool memoryOver = false;
    int nonFinite = 0;
    std::int64_t firstNonFinite = 0;
    try {
        for (std::int64_t n = 0; n < count; ++n) {
            if (read >= room) {
                // Reached only when the table was already full before the read.
                memoryOver = true;
                break;
            }
            ZUKEI& z = into[start + 1 + read];
            drawingfile::readRecord(ar, z, form != Form::Old211);
            if (z.type < 1)
                continue;  // empty and deleted slots close up
            if (!HasFiniteNumbers(z)) {
                if (nonFinite++ == 0)
                    firstNonFinite = n + 1;
                z = ZUKEI{};
                continue;
            }
            if (form != Form::Current && z.type == FigureKind::Text)
                drawingfile::convertOldText(z);
            if (z.type == FigureKind::Dimension)
                z.dval = static_cast<double>(m_Settings.DimensionStyle.arrow1);
            if (++read >= room) {
                memoryOver = true;
                break;
            }
        }
        ar.close();
    } catch (...) {
        // The slots behind the drawing are free again.
        for (int i = firstFree; !table && i < m_FigureMax && i <= firstFree + read; ++i)
            m_Figures[i] = ZUKEI{};
        throw;
    }

    if (form == Form::Current || form == Form::Old241) {
        for (int i = 0; i < drawingfile::InfoStrings; ++i)
            m_FileInfo[i + 1] = std::move(info[i]);
    }
    if (table) {
        // The figures kept stand before the new ones.
        for (int i = 1; i <= start; ++i)
            (*table)[i] = std::move(m_Figures[i]);
        m_Figures.swap(*table);
        m_ReplacedTables.release(std::move(table));
    }
    const int newCount = start + read;
    for (int i = start + 1; i <= newCount; ++i)
        StoreAt(i);
    if (newCount + 1 < m_FigureMax)
        m_Figures[newCount + 1].type = FigureKind::Empty;
    m_FigureCount = newCount;
    // A drawing opened into the window matches its file; one combined
    // into it is a change.
    m_Modified = append != 0;

    if (nonFinite > 0)
        platform::messageBox(platform::formatC(drawingfile::NonFiniteMessage, path.c_str(), nonFinite,
                                               static_cast<long long>(firstNonFinite)));
    if (memoryOver)
        platform::messageBox(drawingfile::MemoryOverMessage);
}
