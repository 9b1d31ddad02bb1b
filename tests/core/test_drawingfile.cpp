// The native drawing file: the exact layout of the current form, the
// older forms with their text layout, the round trip, broken files and a
// save that fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "test_drawingfile_bytes.h"

namespace {

using filebytes::Bytes;
using filebytes::slurp;
using filebytes::spit;

// The leading space belongs to the text: the box is compared as a whole string, so trimming it
// here would fail the test.
const std::string kMemoryOver = " memory Over";

// Builds one arm of the axis cross that a new drawing starts with. Fields not set here stay zero
// or empty through z{}, which matters because the file bytes are compared with it.
ZUKEI axis(double sx, double sy, double ex, double ey)
{
    ZUKEI z{};
    z.type = FigureKind::Line;
    z.sx = sx;
    z.sy = sy;
    z.ex = ex;
    z.ey = ey;
    z.layer = 5;
    z.ltype = LineType::DashDot;
    z.color = 0xFFFFFF;
    return z;
}

// Derives most values from base so that two fields swapped in the file, or two figures in the
// table, show up as a difference. For an arc with base 2 this gives sx 2.125, sy -2, ex 5 and a
// negative radius of -2; other kinds get base / 7.
ZUKEI figure(int type, double base, const std::string& text = {})
{
    ZUKEI z{};
    z.type = type;
    z.sx = base + 0.125;
    z.sy = -base;
    // A third has no exact binary form, so a value that passed through a shorter number format
    // would come back changed.
    z.sz = base / 3.0;
    z.ex = base * 2.5;
    z.ey = 1e-9 * base;
    z.ez = -0.5;
    z.r = type == FigureKind::Arc ? -base : base / 7.0;
    z.sa = 12.5;
    z.ea = 347.25;
    z.ltype = static_cast<int>(base) % 5;
    z.lwidth = 3;
    z.layer = 100 + static_cast<int>(base);
    z.flag1 = 0x85;
    z.flag2 = 0xDEADBEEF;
    z.flag3 = 0x39;
    z.color = 0x00123456 + static_cast<COLORREF>(base);
    z.str = text;
    return z;
}

// One figure of every kind, Japanese texts and a text long enough for
// the two-byte length prefix among them.
std::vector<ZUKEI> everyKind()
{
    // The last entry gives its kind as a plain number and carries the long text: its 310 ASCII
    // characters alone are more than a one-byte length can express. Its trailing spaces also have
    // to survive the round trip.
    return {
        figure(FigureKind::Line, 1),
        figure(FigureKind::Arc, 2),
        figure(FigureKind::Circle, 3),
        figure(FigureKind::SplineFirst, 4),
        figure(FigureKind::SplinePoint, 5),
        figure(FigureKind::ChainPoint, 6),
        figure(FigureKind::DxfText, 7, "日本語の文字"),
        figure(FigureKind::DxfMText, 8, "{\\fＭＳ 明朝;段落}"),
        figure(FigureKind::ZMove, 9),
        figure(FigureKind::Symbol, 10, "矢印"),
        figure(FigureKind::Dimension, 11, "φ10.5"),
        figure(FigureKind::Text, 12, "センタードリル"),
        figure(1012, 13, std::string(150, 'A') + std::string("穴あけ") + std::string(160, ' ')),
    };
}

// Compares doubles with EXPECT_EQ on purpose: the file holds them in binary, so they must return
// bit for bit. dval is left out because its value after a read depends on the kind of figure. A
// NaN would never compare equal here, so callers pass finite figures.
void expectSameFigure(const ZUKEI& got, const ZUKEI& want)
{
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.sx, want.sx);
    EXPECT_EQ(got.sy, want.sy);
    EXPECT_EQ(got.sz, want.sz);
    EXPECT_EQ(got.ex, want.ex);
    EXPECT_EQ(got.ey, want.ey);
    EXPECT_EQ(got.ez, want.ez);
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.sa, want.sa);
    EXPECT_EQ(got.ea, want.ea);
    EXPECT_EQ(got.ltype, want.ltype);
    EXPECT_EQ(got.lwidth, want.lwidth);
    EXPECT_EQ(got.layer, want.layer);
    EXPECT_EQ(got.flag1, want.flag1);
    EXPECT_EQ(got.flag2, want.flag2);
    EXPECT_EQ(got.flag3, want.flag3);
    EXPECT_EQ(got.color, want.color);
    EXPECT_EQ(got.str, want.str);
}

class DrawingFile : public ::testing::Test {
protected:
    // A value other than zero lets a test tell a dimension's dval, taken from this setting, from
    // the zero that other kinds get.
    void SetUp() override { settings.DimensionStyle.arrow1 = 7; }

    // Figures stand in slots 1 to m_FigureCount, so the count goes up before the slot is written.
    // Slots behind the last figure and the flag tables keep what they held, and the count is
    // reset; a test that wants a larger count must set it after this call.
    void fill(CqelcadDoc& d, const std::vector<ZUKEI>& figs)
    {
        d.m_FigureCount = 0;
        for (const ZUKEI& z : figs) {
            ++d.m_FigureCount;
            d.m_Figures[d.m_FigureCount] = z;
        }
    }

    // doc is built from settings, and members are built in the order they are declared, so
    // settings has to stay above doc.
    SystemData settings;
    CqelcadDoc doc{settings};
    platform::RecordingResponder boxes;
};

TEST_F(DrawingFile, NewDrawingIsWrittenInTheCurrentLayout)
{
    // Nothing has been put into doc, so what is saved is the content its constructor leaves: two
    // axis lines and ten empty information strings.
    doc.WriteDrawingFile("new.qe2");

    Bytes want;
    want.i32(297).u32(2);
    for (int i = 0; i < 10; ++i)
        want.str("");
    want.record(axis(-100, 0, 100, 0)).record(axis(0, -100, 0, 100));
    EXPECT_EQ(slurp("new.qe2"), want.b);
    // The sum is 8 bytes of version and count, one length byte for each of ten empty strings, and
    // two records of 105 bytes: 228 in all. A field added to the record or changed in width shows
    // here even if the Bytes helper changed along with the writer.
    EXPECT_EQ(want.b.size(), 4u + 4u + 10u + 2u * 105u);
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(DrawingFile, RoundTripKeepsEveryKindAndDropsEmptyAndDeletedSlots)
{
    const std::vector<ZUKEI> kinds = everyKind();
    std::vector<ZUKEI> table = kinds;
    ZUKEI empty = figure(FigureKind::Empty, 20);
    ZUKEI deleted = figure(-FigureKind::Line, 21);
    // A slot of kind Empty and one with a negated kind, which marks a deleted figure. The second
    // position counts the first insertion, so they land in slots 4 and 9 of the table.
    table.insert(table.begin() + 3, empty);
    table.insert(table.begin() + 8, deleted);
    fill(doc, table);
    for (int i = 1; i <= 10; ++i)
        doc.m_FileInfo[i] = "情報 " + std::to_string(i);
    // Slot 11 holds the Z move, the ninth kind pushed back by the two inserted slots. Its 99 must
    // come back as 0.
    doc.m_Figures[11].dval = 99.0;

    doc.WriteDrawingFile("all.qe2");
    EXPECT_FALSE(doc.IsModified());

    SystemData otherSettings;
    // The expected dval of a dimension comes from the settings of the document that reads, so this
    // second set needs the same arrow length.
    otherSettings.DimensionStyle.arrow1 = 7;
    CqelcadDoc back(otherSettings);
    // The flags of slot 1 are set to the opposite of what a read should leave, so a read that does
    // not reset them is caught.
    back.m_SelectFlags[1] = 1;
    back.m_MaskFlags[1] = 1;
    back.m_DisplayFlags[1] = 0;
    back.ReadDrawingFile("all.qe2", 0);

    ASSERT_EQ(back.GetFigureCount(), static_cast<int>(kinds.size()));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].type);
        const int slot = static_cast<int>(i) + 1;
        expectSameFigure(back.m_Figures[slot], kinds[i]);
        EXPECT_EQ(back.m_DisplayFlags[slot], 1);
        EXPECT_EQ(back.m_SelectFlags[slot], 0);
        EXPECT_EQ(back.m_MaskFlags[slot], 0);
        // The spare value is not stored; a dimension takes the arrow length.
        EXPECT_EQ(back.m_Figures[slot].dval, kinds[i].type == FigureKind::Dimension ? 7.0 : 0.0);
    }
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(back.m_FileInfo[i], "情報 " + std::to_string(i));
    // A read that replaces the drawing leaves it unmodified, unlike the appending read of the next
    // test.
    EXPECT_FALSE(back.IsModified());
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(DrawingFile, AppendingAddsBehindTheFiguresAndTakesTheFileStrings)
{
    CqelcadDoc ten(settings);
    std::vector<ZUKEI> figs;
    for (int i = 1; i <= 10; ++i)
        figs.push_back(figure(FigureKind::Line, i));
    fill(ten, figs);
    ten.m_FileInfo[1] = "追加のファイル";
    ten.WriteDrawingFile("ten.qe2");

    doc.m_FileInfo[1] = "元の図面";
    doc.ReadDrawingFile("ten.qe2", 1);

    // The two axis lines of the new drawing stay in slots 1 and 2, and the ten figures of the file
    // follow in slots 3 to 12.
    ASSERT_EQ(doc.GetFigureCount(), 12);
    expectSameFigure(doc.m_Figures[1], axis(-100, 0, 100, 0));
    expectSameFigure(doc.m_Figures[2], axis(0, -100, 0, 100));
    for (int i = 0; i < 10; ++i)
        expectSameFigure(doc.m_Figures[3 + i], figs[i]);
    EXPECT_EQ(doc.m_FileInfo[1], "追加のファイル");
    // After an append m_LastFigure holds the count from before it, here 2, which marks where the
    // added figures begin.
    EXPECT_EQ(doc.m_LastFigure, 2);
    EXPECT_TRUE(doc.IsModified());
}

// Files of the older forms: a text in the old layout, a slot of kind 0
// right after it and a line.
TEST_F(DrawingFile, OlderFormsAreReadWithTheirTextsConverted)
{
    ZUKEI oldText{};
    oldText.type = FigureKind::Text;
    oldText.sa = 12.0;   // position x
    oldText.ea = 34.0;   // position y
    oldText.r = 30.0;    // angle
    oldText.lwidth = 5;  // height
    oldText.ltype = 7;
    oldText.layer = 99;
    oldText.color = 0x0A0AFF;
    oldText.str = "旧形式の文字";
    ZUKEI emptySlot{};
    ZUKEI line = figure(FigureKind::Line, 3);

    // The old layout keeps a text's position in sa and ea, its angle in r and its height in
    // lwidth. Conversion moves 12, 34 to sx, sy, then 30 to sa and 5 to r, and clears ea, ltype
    // and lwidth. Layer, colour and the string stay.
    ZUKEI newText = oldText;
    newText.sx = 12.0;
    newText.sy = 34.0;
    newText.sa = 30.0;
    newText.ea = 0.0;
    newText.r = 5.0;
    newText.ltype = 0;
    newText.lwidth = 0;

    // Each row says which parts a form has. The c1=3 in the messages is the count stored in the
    // file, empty slot included, not the two figures that arrive.
    const struct {
        const char* name;
        std::int32_t version;  // 0: no header
        bool withStrings;
        bool withFlags;
        const char* message;
    } forms[] = {
        {"2.41", 241, true, true, nullptr},
        {"2.21", 221, false, true, "旧 バージョン  2.21 ファイル  c1=3"},
        {"2.11", 0, false, false, "旧 バージョン  2.11 ファイル  c1=3"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        Bytes file;
        // The oldest form has no version number, so its first integer is already the count.
        if (f.version)
            file.i32(f.version);
        file.i32(3);
        if (f.withStrings)
            for (int i = 1; i <= 10; ++i)
                file.str("古い情報" + std::to_string(i));
        file.record(oldText, f.withFlags).record(emptySlot, f.withFlags).record(line, f.withFlags);
        spit("old.qe2", file.b);

        CqelcadDoc d(settings);
        // A form without information strings must leave this text alone; one with them must
        // overwrite it.
        d.m_FileInfo[1] = "そのまま";
        boxes.clear();
        d.ReadDrawingFile("old.qe2", 0);

        // The empty slot between text and line is dropped, so the line moves from the third record
        // to slot 2.
        ASSERT_EQ(d.GetFigureCount(), 2);
        // Records of the headerless form carry no flags, and the reader has to fill in zeros for
        // them.
        ZUKEI wantLine = line;
        if (!f.withFlags)
            wantLine.flag1 = wantLine.flag2 = wantLine.flag3 = 0;
        expectSameFigure(d.m_Figures[1], newText);
        expectSameFigure(d.m_Figures[2], wantLine);
        EXPECT_EQ(d.m_FileInfo[1], f.withStrings ? "古い情報1" : "そのまま");
        if (f.message)
            EXPECT_EQ(boxes.texts(), std::vector<std::string>{f.message});
        else
            EXPECT_TRUE(boxes.texts().empty());
    }
}

// The conversion for older forms must not touch a file of the current form. If it did, this text's
// sx would turn from 4.125 into its sa of 12.5.
TEST_F(DrawingFile, CurrentFormKeepsTextsAsTheyAre)
{
    ZUKEI text = figure(FigureKind::Text, 4, "そのまま");
    fill(doc, {text});
    doc.WriteDrawingFile("text.qe2");
    CqelcadDoc back(settings);
    back.ReadDrawingFile("text.qe2", 0);
    ASSERT_EQ(back.GetFigureCount(), 1);
    expectSameFigure(back.m_Figures[1], text);
}

TEST_F(DrawingFile, ReadingStopsAtTheLastSlotWithMemoryOver)
{
    CqelcadDoc ten(settings);
    std::vector<ZUKEI> figs;
    for (int i = 1; i <= 10; ++i)
        figs.push_back(figure(FigureKind::Line, i));
    fill(ten, figs);
    ten.WriteDrawingFile("ten.qe2");

    // The box appears as soon as slot 189989 is filled, even when the file ends exactly there:
    // 189979 + 10 gives it, 189978 + 10 does not. From 189985 four figures still fit, and from
    // 189989 none.
    const struct {
        int before;
        int after;
        bool memoryOver;
    } cases[] = {
        {189978, 189988, false},
        {189979, 189989, true},
        {189985, 189989, true},
        {189989, 189989, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Setting the count is enough to place the append, so the slots before it need no figures.
        doc.m_FigureCount = c.before;
        boxes.clear();
        doc.ReadDrawingFile("ten.qe2", 1);
        EXPECT_EQ(doc.GetFigureCount(), c.after);
        // The last figure taken in is checked against its place in the file: going from 189985 to
        // 189989 it is figs[3], the fourth one.
        if (c.after > c.before)
            expectSameFigure(doc.m_Figures[c.after], figs[c.after - c.before - 1]);
        EXPECT_EQ(boxes.texts(), c.memoryOver ? std::vector<std::string>{kMemoryOver}
                                              : std::vector<std::string>{});
    }
}

// Starts from a filled, unmodified drawing, so a failed read that changes a figure, the first
// information string or the modified flag is noticed.
class BrokenDrawingFile : public DrawingFile {
protected:
    void SetUp() override
    {
        DrawingFile::SetUp();
        doc.m_FileInfo[1] = "元の情報";
        before = everyKind();
        fill(doc, before);
        doc.SetModified(false);
    }

    void expectUnchanged()
    {
        ASSERT_EQ(doc.GetFigureCount(), static_cast<int>(before.size()));
        for (std::size_t i = 0; i < before.size(); ++i)
            expectSameFigure(doc.m_Figures[i + 1], before[i]);
        EXPECT_EQ(doc.m_FileInfo[1], "元の情報");
        EXPECT_FALSE(doc.IsModified());
    }

    // Requires FileError itself; another exception, such as one from a huge allocation, fails the
    // test. The drawing is compared after each attempt, so successive calls can share one
    // document.
    void expectFileError(const std::string& bytes, int append)
    {
        spit("broken.qe2", bytes);
        EXPECT_THROW(doc.ReadDrawingFile("broken.qe2", append), platform::FileError);
        expectUnchanged();
    }

    std::vector<ZUKEI> before;
};

TEST_F(BrokenDrawingFile, EveryCutOfAFileFailsAndLeavesTheTable)
{
    CqelcadDoc source(settings);
    fill(source, {figure(FigureKind::Text, 1, "切れた"), figure(FigureKind::Arc, 2),
                  figure(FigureKind::Line, 3)});
    source.m_FileInfo[5] = "新しい情報";
    source.WriteDrawingFile("whole.qe2");
    const std::string whole = slurp("whole.qe2");

    // This older file is built by hand, with a version and a count but no information strings, so
    // cuts also fall in a form with a different layout.
    Bytes old221;
    old221.i32(221).i32(2).record(figure(FigureKind::Line, 1)).record(figure(FigureKind::Text, 2, "旧"));

    for (const std::string& file : {whole, old221.b}) {
        // Lengths run from 0 to one byte short of the file, since the full length would read
        // normally. The parity of cut picks the mode: even lengths replace the drawing, odd ones
        // append to it.
        for (std::size_t cut = 0; cut < file.size(); ++cut) {
            SCOPED_TRACE(cut);
            expectFileError(file.substr(0, cut), cut % 2);
        }
    }
}

TEST_F(BrokenDrawingFile, GarbageFailsAndLeavesTheTable)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text announcing more than the file holds",
         Bytes().i32(297).u32(1).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0u).b},
        {"count beyond the records", Bytes().i32(297).u32(0xFFFFFFFFu).b},
        {"negative count of form 2.21", Bytes().i32(221).i32(-1).b},
        {"negative count of the headerless form", Bytes().i32(-5).raw(std::string(200, 'x')).b},
        {"plain text", std::string("this is not a drawing at all\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectFileError(c.bytes, 0);
    }
    // A file that cannot be opened is reported with the same exception as a damaged one.
    EXPECT_THROW(doc.ReadDrawingFile("no such file.qe2", 0), platform::FileError);
    expectUnchanged();
}

TEST_F(DrawingFile, ADrawingReplacingANearlyFullTableComesInWholeOrNotAtAll)
{
    // Only a few slots are free behind the drawing, fewer than the file
    // holds figures.
    CqelcadDoc source(settings);
    fill(source, everyKind());
    source.WriteDrawingFile("every.qe2");
    const std::string whole = slurp("every.qe2");
    const std::vector<ZUKEI> kinds = everyKind();
    const std::vector<ZUKEI> old{figure(FigureKind::Line, 91), figure(FigureKind::Arc, 92)};

    for (const int cut : {0, 1}) {
        SCOPED_TRACE(cut);
        fill(doc, old);
        // This must follow fill, which sets the count to 2. It leaves five free slots, while the
        // file holds thirteen figures.
        doc.m_FigureCount = FigureTable::Capacity - 5;
        // Dropping three bytes damages the last record only, so the read fails after twelve good
        // figures, when a reader working in place would have overwritten much.
        spit("read.qe2", cut ? whole.substr(0, whole.size() - 3) : whole);
        if (cut) {
            EXPECT_THROW(doc.ReadDrawingFile("read.qe2", 0), platform::FileError);
            EXPECT_EQ(doc.GetFigureCount(), FigureTable::Capacity - 5);
            for (std::size_t i = 0; i < old.size(); ++i)
                expectSameFigure(doc.m_Figures[i + 1], old[i]);
        } else {
            doc.ReadDrawingFile("read.qe2", 0);
            ASSERT_EQ(doc.GetFigureCount(), static_cast<int>(kinds.size()));
            for (std::size_t i = 0; i < kinds.size(); ++i)
                expectSameFigure(doc.m_Figures[i + 1], kinds[i]);
        }
    }
}

// The tables replaced by reads one after another are freed beside the
// next read; each drawing read comes in whole.
TEST_F(DrawingFile, DrawingsReplacingFullTablesOneAfterAnotherComeInWhole)
{
    CqelcadDoc source(settings);
    fill(source, everyKind());
    source.WriteDrawingFile("every.qe2");
    const std::vector<ZUKEI> kinds = everyKind();
    // The full table of each later round is the one the previous read brought in, so the
    // replacement itself gets replaced.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fill(doc, {figure(FigureKind::Text, 90 + round), figure(FigureKind::Line, 91)});
        doc.m_FigureCount = FigureTable::Capacity - 5;
        doc.ReadDrawingFile("every.qe2", 0);
        ASSERT_EQ(doc.GetFigureCount(), static_cast<int>(kinds.size()));
        for (std::size_t i = 0; i < kinds.size(); ++i)
            expectSameFigure(doc.m_Figures[i + 1], kinds[i]);
    }
}

TEST_F(DrawingFile, EmptyAndDeletedSlotsCloseUpWhileTheFiguresWaitBesideTheTable)
{
    // More figures than the free slots behind the drawing, with empty and
    // deleted slots among them and at the end of the file.
    const std::vector<ZUKEI> kinds = everyKind();
    std::vector<ZUKEI> table = kinds;
    // With the two slots added at the end the file has seventeen records for thirteen figures. The
    // gaps inside must close up and those at the end must not be counted.
    table.insert(table.begin() + 6, figure(FigureKind::Empty, 20));
    table.insert(table.begin() + 9, figure(-FigureKind::Arc, 21));
    table.push_back(figure(-FigureKind::Line, 22));
    table.push_back(figure(FigureKind::Empty, 23));
    CqelcadDoc source(settings);
    fill(source, table);
    source.WriteDrawingFile("gaps.qe2");

    fill(doc, {figure(FigureKind::Line, 91)});
    doc.m_FigureCount = FigureTable::Capacity - 5;
    doc.ReadDrawingFile("gaps.qe2", 0);
    ASSERT_EQ(doc.GetFigureCount(), static_cast<int>(kinds.size()));
    for (std::size_t i = 0; i < kinds.size(); ++i)
        expectSameFigure(doc.m_Figures[i + 1], kinds[i]);
    // The slot behind the last figure must be empty, so the deleted line from the end of the file
    // may not remain there.
    EXPECT_EQ(doc.m_Figures[kinds.size() + 1].type, FigureKind::Empty);
}

// A drawing read in place of a full table comes in a table of its own: a
// file cut short, or memory running out half way through the read, leaves
// every figure, flag and information string of the drawing as it was.
TEST_F(DrawingFile, AFailedReadOverAFullTableLeavesItAsItWas)
{
    // Texts long enough that their memory runs out part way.
    std::vector<ZUKEI> texts;
    // Two hundred texts of 100,000 characters make about 20 MB, far more than the headroom granted
    // further down. Half of that file ends around the hundredth text.
    for (int i = 1; i <= 200; ++i)
        texts.push_back(figure(FigureKind::Text, i, std::string(100000, static_cast<char>('a' + i % 26))));
    CqelcadDoc source(settings);
    fill(source, texts);
    source.WriteDrawingFile("long.qe2");
    const std::string whole = slurp("long.qe2");
    spit("cut.qe2", whole.substr(0, whole.size() / 2));

    constexpr int full = FigureTable::AppendLimit + 1;
    for (int i = 1; i <= full; ++i) {
        // Kind, text and flags repeat with different periods, so neighbouring slots differ and a
        // shifted table is noticed. Slot 35, for example, is a hidden line that is both selected
        // and masked.
        doc.m_Figures[i] = figure(i % 2 ? FigureKind::Line : FigureKind::Dimension, i,
                                  i % 3 ? "" : "寸法 " + std::to_string(i) + std::string(20, '#'));
        doc.m_DisplayFlags[i] = i % 7 != 0;
        doc.m_SelectFlags[i] = i % 2;
        doc.m_MaskFlags[i] = i % 5 == 0;
    }
    doc.m_FigureCount = full;
    doc.m_LastFigure = full - 1;
    doc.m_FileInfo[3] = "満杯の図面";
    // A successful replacing read clears this flag, so it is set here to show that a failed one
    // leaves it.
    doc.SetModified(true);
    // The copies include the unused slot 0, so an index means the same slot in the copy and in the
    // document.
    const std::vector<ZUKEI> figs(doc.m_Figures.begin(), doc.m_Figures.begin() + full + 1);
    const std::vector<int> displayed(doc.m_DisplayFlags.begin(), doc.m_DisplayFlags.begin() + full + 1);
    const std::vector<int> selected(doc.m_SelectFlags.begin(), doc.m_SelectFlags.begin() + full + 1);
    const std::vector<int> masked(doc.m_MaskFlags.begin(), doc.m_MaskFlags.begin() + full + 1);
    // The loop stops at the first slot that differs and reports its number, instead of one failure
    // for each field across a full table.
    auto expectAsItWas = [&] {
        EXPECT_EQ(doc.GetFigureCount(), full);
        EXPECT_EQ(doc.m_LastFigure, full - 1);
        EXPECT_EQ(doc.m_FileInfo[3], "満杯の図面");
        EXPECT_TRUE(doc.IsModified());
        int changed = -1;
        for (int i = 1; i <= full && changed < 0; ++i) {
            const ZUKEI& z = doc.m_Figures[i];
            const ZUKEI& w = figs[static_cast<std::size_t>(i)];
            if (z.type != w.type || z.sx != w.sx || z.sy != w.sy || z.sz != w.sz || z.ex != w.ex ||
                z.ey != w.ey || z.ez != w.ez || z.r != w.r || z.sa != w.sa || z.ea != w.ea ||
                z.ltype != w.ltype || z.lwidth != w.lwidth || z.layer != w.layer ||
                z.flag1 != w.flag1 || z.flag2 != w.flag2 || z.flag3 != w.flag3 ||
                z.color != w.color || z.dval != w.dval || z.str != w.str ||
                doc.m_DisplayFlags[i] != displayed[static_cast<std::size_t>(i)] ||
                doc.m_SelectFlags[i] != selected[static_cast<std::size_t>(i)] ||
                doc.m_MaskFlags[i] != masked[static_cast<std::size_t>(i)])
                changed = i;
        }
        EXPECT_EQ(changed, -1);
        EXPECT_TRUE(boxes.texts().empty());
    };

    EXPECT_THROW(doc.ReadDrawingFile("cut.qe2", 0), platform::FileError);
    expectAsItWas();

    // An address-space limit a few megabytes above what the process holds
    // with the new table lets the read begin and stops it among the texts.
    long pages = 0;
    {
        // The first number in statm is the size of the process's address space in pages, the
        // quantity that RLIMIT_AS limits. It is read after the test data is allocated, so that
        // memory is already counted.
        std::ifstream statm("/proc/self/statm");
        statm >> pages;
    }
    const rlim_t table = sizeof(ZUKEI) * static_cast<rlim_t>(FigureTable::Capacity);
    rlimit saved{};
    getrlimit(RLIMIT_AS, &saved);
    rlimit limited = saved;
    // Adds room for one more figure table plus 4 MB. Without the table's share the read would fail
    // before it began; with much more than 4 MB the texts could all fit.
    limited.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                       table + 4 * 1024 * 1024;
    setrlimit(RLIMIT_AS, &limited);
    bool outOfMemory = false;
    try {
        doc.ReadDrawingFile("long.qe2", 0);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    // The limit is lifted before anything is checked, because the comparisons and gtest's messages
    // need memory too. For the same reason the handler just sets a flag.
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_TRUE(outOfMemory);
    expectAsItWas();
}

// A drawing saved with a figure whose coordinate, radius or angle is no
// finite number comes in without that figure, the rest whole, and one box
// names how many were left out and the first; beside it the same file
// with an ordinary value comes in whole without a box.
TEST_F(DrawingFile, FiguresWithANumberThatIsNotFiniteAreLeftOutAndNamed)
{
    // Pointers to members let one loop put each value into each of the nine number fields, which
    // makes 36 reads.
    double ZUKEI::*const fields[] = {&ZUKEI::sx, &ZUKEI::sy, &ZUKEI::sz, &ZUKEI::ex, &ZUKEI::ey,
                                     &ZUKEI::ez, &ZUKEI::r,  &ZUKEI::sa, &ZUKEI::ea};
    const double values[] = {4.5, HUGE_VAL, -HUGE_VAL, std::nan("")};
    const ZUKEI first = figure(FigureKind::Line, 1);
    const ZUKEI last = figure(FigureKind::Text, 4, "文字");
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        for (double v : values) {
            SCOPED_TRACE(std::to_string(f) + " " + std::to_string(v));
            ZUKEI arc = figure(FigureKind::Arc, 2);
            ZUKEI circle = figure(FigureKind::Circle, 3);
            // The arc and the circle get the same value in the same field, so two neighbouring
            // figures are affected and the count in the box must be 2.
            arc.*fields[f] = v;
            circle.*fields[f] = v;
            Bytes file;
            file.i32(297).u32(4);
            for (int i = 0; i < 10; ++i)
                file.str("");
            file.record(first).record(arc).record(circle).record(last);
            spit("non_finite.qe2", file.b);
            boxes.clear();
            doc.ReadDrawingFile("non_finite.qe2", 0);
            if (std::isfinite(v)) {
                EXPECT_EQ(doc.GetFigureCount(), 4);
                EXPECT_TRUE(boxes.texts().empty());
                continue;
            }
            ASSERT_EQ(doc.GetFigureCount(), 2);
            expectSameFigure(doc.m_Figures[1], first);
            // The text moves up from the fourth record to slot 2, while the box counts positions
            // in the file and so names record 2 as the first left out.
            expectSameFigure(doc.m_Figures[2], last);
            EXPECT_EQ(boxes.texts(),
                      std::vector<std::string>{"non_finite.qe2\n\n読めない数値のある図形を読み込みませんでした：2 個"
                                               "（最初はファイルの 2 番目の図形）"});
        }
    }
}

TEST_F(DrawingFile, FailedSaveLeavesTheOldFile)
{
    // A folder of its own makes the listing at the end meaningful: whatever else is in it came
    // from the saves of this test.
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/keep.qe2";
    doc.WriteDrawingFile(path);
    const std::string old = slurp(path);

    // At 105 bytes a record, 3000 figures need about 315,000 bytes, so the save passes the limit
    // of 100,000 well after it has begun.
    std::vector<ZUKEI> many(3000, figure(FigureKind::Line, 1));
    fill(doc, many);

    // A file-size limit makes the write fail half way, as a full disk does.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error that can become a FileError.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &limited);
    EXPECT_THROW(doc.WriteDrawingFile(path), platform::FileError);
    // The limit holds for the whole process, so it is put back before later tests write their
    // files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(slurp(path), old);
    // Hidden files are listed as well, so a temporary file left by the failed save is found even
    // if its name starts with a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.qe2"});
}

} // namespace
