// The document's figure table: the new drawing, appends by kind, the
// capacity rule, class elements, the Esc cut-back and clearing.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"

namespace {

// Drives a fresh document through its single-figure writers, bulk counters, cut-back and clearing,
// and reads the public table and flag arrays back after each step. Figures are numbered from 1, so
// after an append the count is also the index of the new figure, and the tests use it that way.
// The figure count, the replace target m_LastFigure and the modified mark move separately, so they
// are checked separately. Refusals are seen twice: as a return of 0 with the count unchanged, and
// as a text caught by the recording responder, which gathers texts until it is cleared.
const std::string kFull = "  これ以上登録は出来ません";
// Texts are compared whole, leading blanks included, so a store refused for its data cannot pass
// for one refused for lack of room.
const std::string kDataError = " Data error !!";

// Value initialisation zeroes the numbers and leaves the string empty, so a nonzero field in the
// stored figure comes from the test or from the document.
ZUKEI record(int type)
{
    ZUKEI z{};
    z.type = type;
    return z;
}

// The flags start at 0xFF so that a writer copying them unchanged shows up: a stored element must
// have all three at 0.
ZUKEI classElement(int code, double r)
{
    ZUKEI z = record(code);
    z.r = r;
    z.sx = 12.0;
    z.sy = 34.0;
    z.layer = 101;
    z.flag1 = 0xFF;
    z.flag2 = 0xFF;
    z.flag3 = 0xFF;
    z.str = "DR 8.6";
    return z;
}

class DocumentTable : public ::testing::Test {
protected:
    // Must stay declared before doc, which is constructed from it; members are built in the order
    // of declaration and destroyed in reverse.
    SystemData settings;
    CqelcadDoc doc{settings};
    platform::RecordingResponder boxes;
};

TEST_F(DocumentTable, NewDocumentHoldsTheTwoAxisLines)
{
    EXPECT_EQ(doc.GetFigureCount(), 2);
    EXPECT_EQ(doc.m_LastFigure, 2);
    // The valid indices run to 189999, with slot 0 holding no figure.
    EXPECT_EQ(doc.GetFigureCapacity(), 190000);
    EXPECT_EQ(doc.m_FileVersion, 297);
    EXPECT_FALSE(doc.IsModified());

    const struct {
        int index;
        double sx, sy, ex, ey;
    } axes[] = {{1, -100, 0, 100, 0}, {2, 0, -100, 0, 100}};
    for (const auto& a : axes) {
        SCOPED_TRACE(a.index);
        const ZUKEI& z = doc.m_Figures[a.index];
        EXPECT_EQ(z.type, 101);
        EXPECT_EQ(z.sx, a.sx);
        EXPECT_EQ(z.sy, a.sy);
        EXPECT_EQ(z.ex, a.ex);
        EXPECT_EQ(z.ey, a.ey);
        EXPECT_EQ(z.sz, 0.0);
        EXPECT_EQ(z.ez, 0.0);
        EXPECT_EQ(z.r, 0.0);
        EXPECT_EQ(z.layer, 5);
        EXPECT_EQ(z.ltype, 3);
        EXPECT_EQ(z.lwidth, 0);
        EXPECT_EQ(z.color, 0xFFFFFFu);
        EXPECT_EQ(z.flag1, 0u);
        EXPECT_EQ(z.dval, 0.0);
        EXPECT_TRUE(z.str.empty());
        EXPECT_EQ(doc.m_DisplayFlags[a.index], 1);
        EXPECT_EQ(doc.m_SelectFlags[a.index], 0);
        EXPECT_EQ(doc.m_MaskFlags[a.index], 0);
    }
    // The slot after the last figure has type 0, the mark of an unused slot throughout these
    // tests.
    EXPECT_EQ(doc.m_Figures[3].type, 0);
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(doc.m_FileInfo[i].empty());
}

// How many pages of the flag table are in memory.
std::size_t residentPages(const FlagArray& flags)
{
    // mincore accepts only an address on a page boundary, so the start is rounded down. The page
    // count is rounded up: with pages of 4096 bytes, a table from 4100 to 12300 gives first = 4096
    // and (8204 + 4095) / 4096 = 3 pages.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(flags.data()) / page * page;
    const auto last = reinterpret_cast<std::uintptr_t>(flags.data() + flags.size());
    std::vector<unsigned char> resident((last - first + page - 1) / page);
    // On failure every page counts as resident, so a table of several pages fails the caller's
    // limit instead of passing unmeasured.
    if (::mincore(reinterpret_cast<void*>(first), last - first, resident.data()) != 0)
        return resident.size();
    std::size_t n = 0;
    // Only the lowest bit of each byte tells whether the page is resident; the other bits are
    // reserved.
    for (unsigned char r : resident)
        n += r & 1;
    return n;
}

TEST_F(DocumentTable, ANewDocumentWritesOnlyTheFlagsItSets)
{
    // The axis lines set slots 1 and 2; the rest of the zero flags stays on
    // pages never touched. (Reading a flag maps a page, so this comes first.)
    EXPECT_LE(residentPages(doc.m_SelectFlags), 1u);
    EXPECT_LE(residentPages(doc.m_MaskFlags), 1u);

    // Samples the unused slot 0, both axis lines, the first free slot, one in the middle and the
    // last one. Display flags are 1 from slot 1 on even where no figure exists yet, so only the
    // other two tables can stay untouched.
    for (int i : {0, 1, 2, 3, 5000, 189999}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.m_DisplayFlags[i], i == 0 ? 0 : 1);
        EXPECT_EQ(doc.m_SelectFlags[i], 0);
        EXPECT_EQ(doc.m_MaskFlags[i], 0);
    }
}

TEST_F(DocumentTable, AppendStopsTwelveBelowCapacity)
{
    // Setting the count directly avoids storing that many figures. 190000 - 12 = 189988 is the
    // highest count that still accepts one more, so the table ends at 189989.
    doc.m_FigureCount = 189988;
    ZUKEI line = record(101);
    EXPECT_EQ(doc.AddFigure(&line, 0), 1);
    EXPECT_EQ(doc.GetFigureCount(), 189989);
    EXPECT_EQ(doc.m_Figures[189989].type, 101);
    EXPECT_TRUE(boxes.texts().empty());

    ZUKEI more = record(101);
    EXPECT_EQ(doc.AddFigure(&more, 0), 0);
    EXPECT_EQ(doc.GetFigureCount(), 189989);
    EXPECT_EQ(doc.m_Figures[189990].type, 0);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{kFull});

    boxes.clear();
    // This element passes validation, as another test shows, so the refusal can only come from the
    // full table.
    ZUKEI element = classElement(1012, 4.3);
    EXPECT_EQ(doc.SetFigure(&element), 0);
    EXPECT_EQ(doc.GetFigureCount(), 189989);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{kFull});
}

TEST_F(DocumentTable, LinesArcsAndCirclesTakeTheCurrentAttributes)
{
    auto& ca = settings.CurrentAttributes;
    ca.ZHeight = 2.5;
    ca.grLlayer = 7;
    ca.grLstyle = 2;
    ca.grLwidth = 3;
    ca.grLcolr = 0x123456;
    settings.ClassSettings.NewFigureFlag1 = 1;
    settings.ClassSettings.NewFigureFlag2 = 2;
    settings.ClassSettings.NewFigureFlag3 = 4;

    // Each kind gets values that must be kept (sx, and r even when negative) and values that must
    // be replaced: sz 9.0 gives way to the current height 2.5, and the string is emptied.
    for (int kind : {101, 122, 123}) {
        SCOPED_TRACE(kind);
        ZUKEI z = record(kind);
        z.sx = 1.0;
        z.r = -3.0;
        z.sz = 9.0;
        z.str = "left over";
        ASSERT_EQ(doc.AddFigure(&z, 0), 1);
        const int n = doc.GetFigureCount();
        EXPECT_EQ(doc.m_LastFigure, n);
        const ZUKEI& s = doc.m_Figures[n];
        EXPECT_EQ(s.sx, 1.0);
        EXPECT_EQ(s.r, -3.0);
        EXPECT_EQ(s.sz, 2.5);
        EXPECT_EQ(s.ez, 2.5);
        EXPECT_EQ(s.layer, 7);
        EXPECT_EQ(s.ltype, 2);
        EXPECT_EQ(s.lwidth, 3);
        EXPECT_EQ(s.color, 0x123456u);
        EXPECT_EQ(s.flag1, 1u);
        EXPECT_EQ(s.flag2, 2u);
        EXPECT_EQ(s.flag3, 4u);
        EXPECT_TRUE(s.str.empty());
        EXPECT_EQ(doc.m_DisplayFlags[n], 1);
        EXPECT_EQ(doc.m_SelectFlags[n], 0);
        EXPECT_EQ(doc.m_MaskFlags[n], 0);
        // The caller's record carries the attributes as well.
        EXPECT_EQ(z.layer, 7);
    }
}

TEST_F(DocumentTable, TextsDimensionsAndSymbolsTakeTheTextSettings)
{
    auto& ts = settings.TextStyle;
    auto& ds = settings.DimensionStyle;
    ts.CurrentText = "穴 8.6";
    ts.TextLayer = 44;
    ts.TextColour = 0x0A0AFF;
    ts.TextAngle = 30.0;
    ts.wdsie = 6;
    ds.ToleranceText = "{+0.1}";
    ds.DimensionTextAngle = 15.0;
    ds.arrow5 = 11;
    ds.arrow1 = 5;
    ds.txcol = 0x888888;
    ds.DimensionLayer = 9;

    const struct {
        int kind;
        unsigned char vertical;
        const char* text;
    } texts[] = {{386, 0, "穴 8.6{+0.1}"}, {386, 1, "穴 8.6"}};
    // The tolerance is added to horizontal text only. For this kind the second argument, 99, is
    // not stored: the line type stays the caller's 7.
    for (const auto& c : texts) {
        SCOPED_TRACE(c.vertical);
        ts.VerticalWriting = c.vertical;
        ZUKEI z = record(c.kind);
        z.r = 3.5;
        z.ltype = 7;
        z.lwidth = 68;
        ASSERT_EQ(doc.AddFigure(&z, 99), 1);
        const ZUKEI& s = doc.m_Figures[doc.GetFigureCount()];
        EXPECT_EQ(s.str, c.text);
        EXPECT_EQ(s.layer, 44);
        EXPECT_EQ(s.color, 0x0A0AFFu);
        EXPECT_EQ(s.r, 3.5);
        EXPECT_EQ(s.ltype, 7);
        EXPECT_EQ(s.lwidth, 68);
    }

    ts.VerticalWriting = 1;  // dimensions and symbols always get the tolerance
    // For dimensions and symbols the second argument becomes the line type, here 41 and below 52.
    // The dimension style also fills fields with other uses elsewhere: r takes the text angle,
    // lwidth arrow5 and dval arrow1.
    ZUKEI dim = record(270);
    ASSERT_EQ(doc.AddFigure(&dim, 41), 1);
    const ZUKEI& d = doc.m_Figures[doc.GetFigureCount()];
    EXPECT_EQ(d.r, 15.0);
    EXPECT_EQ(d.lwidth, 11);
    EXPECT_EQ(d.color, 0x888888u);
    EXPECT_EQ(d.layer, 9);
    EXPECT_EQ(d.dval, 5.0);
    EXPECT_EQ(d.str, "穴 8.6{+0.1}");
    EXPECT_EQ(d.ltype, 41);

    // A symbol takes its angle, colour and layer from the text style, not the dimension style: r
    // is 30, not 15, and the layer 44, not 9.
    ZUKEI sym = record(252);
    ASSERT_EQ(doc.AddFigure(&sym, 52), 1);
    const ZUKEI& s = doc.m_Figures[doc.GetFigureCount()];
    EXPECT_EQ(s.r, 30.0);
    EXPECT_EQ(s.lwidth, 6);
    EXPECT_EQ(s.color, 0x0A0AFFu);
    EXPECT_EQ(s.layer, 44);
    EXPECT_EQ(s.str, "穴 8.6{+0.1}");
    EXPECT_EQ(s.ltype, 52);
}

TEST_F(DocumentTable, OtherKindsKeepWhatTheCallerBuiltButTakeTheFlags)
{
    // Height and layer are set to values unlike the caller's, so a writer that applied them to
    // this kind would be caught.
    settings.CurrentAttributes.ZHeight = 7.0;
    settings.CurrentAttributes.grLlayer = 3;
    settings.ClassSettings.NewFigureFlag1 = 8;
    settings.ClassSettings.NewFigureFlag3 = 1;
    ZUKEI p = record(105);
    p.sx = 4.0;
    p.sz = 1.5;
    p.layer = 12;
    p.ltype = 1;
    p.lwidth = 2;
    p.color = 0xABCDEF;
    p.str = "keep";
    p.flag2 = 99;
    ASSERT_EQ(doc.AddFigure(&p, 270), 1);
    const ZUKEI& s = doc.m_Figures[doc.GetFigureCount()];
    EXPECT_EQ(s.sx, 4.0);
    EXPECT_EQ(s.sz, 1.5);
    EXPECT_EQ(s.layer, 12);
    EXPECT_EQ(s.ltype, 1);
    EXPECT_EQ(s.lwidth, 2);
    EXPECT_EQ(s.color, 0xABCDEFu);
    EXPECT_EQ(s.str, "keep");
    EXPECT_EQ(s.flag1, 8u);
    // The caller's 99 is overwritten as well, although this test sets no second flag in the
    // settings.
    EXPECT_EQ(s.flag2, 0u);
    EXPECT_EQ(s.flag3, 1u);
}

TEST_F(DocumentTable, ClassElementsAreValidatedBeforeTheyAreStored)
{
    // The cases bracket the limits on r. Code 1012 is refused at -0.01 but stored at -0.009; 1050
    // is refused with a positive radius and with -0.009; 1051 and 2052 accept clearly negative
    // values.
    const struct {
        int code;
        double r;
        bool stored;
    } cases[] = {
        {1012, -0.01, false}, {1012, -0.5, false},  {1012, -0.009, true},
        {1012, 4.3, true},    {1050, 5.0, false},   {1050, -0.009, false},
        {1051, -0.01, true},  {1051, -100.0, true}, {2052, -3.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " r=" + std::to_string(c.r));
        boxes.clear();
        const int before = doc.GetFigureCount();
        ZUKEI z = classElement(c.code, c.r);
        EXPECT_EQ(doc.SetFigure(&z), c.stored ? 1 : 0);
        EXPECT_EQ(doc.GetFigureCount(), before + (c.stored ? 1 : 0));
        if (c.stored) {
            EXPECT_TRUE(boxes.texts().empty());
            const ZUKEI& s = doc.m_Figures[before + 1];
            EXPECT_EQ(s.type, c.code);
            EXPECT_EQ(s.r, c.r);
            EXPECT_EQ(s.str, "DR 8.6");
            EXPECT_EQ(s.flag1 | s.flag2 | s.flag3, 0u);
        } else {
            EXPECT_EQ(boxes.texts(), std::vector<std::string>{kDataError});
        }
    }
}

// A coordinate, radius or angle that is no finite number is refused by
// both writers of single figures, the table as it was, while an ordinary
// value in its place is stored.
TEST_F(DocumentTable, AFigureWithANumberThatIsNotFiniteIsRefused)
{
    // Pointers to members let one loop put the value into each field in turn, with the rest of the
    // record ordinary, so a refusal is down to that field alone.
    double ZUKEI::*const fields[] = {&ZUKEI::sx, &ZUKEI::sy, &ZUKEI::sz, &ZUKEI::ex, &ZUKEI::ey,
                                     &ZUKEI::ez, &ZUKEI::r,  &ZUKEI::sa, &ZUKEI::ea};
    const double values[] = {2.5, HUGE_VAL, -HUGE_VAL, std::nan("")};
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        for (double v : values) {
            for (bool classWriter : {false, true}) {
                SCOPED_TRACE(std::to_string(f) + " " + std::to_string(v) + (classWriter ? " class" : " text"));
                boxes.clear();
                const int before = doc.GetFigureCount();
                ZUKEI z = classWriter ? classElement(1012, 4.3) : record(FigureKind::Text);
                z.*fields[f] = v;
                const int stored = classWriter ? doc.SetFigure(&z) : doc.AddFigure(&z, 0);
                if (std::isfinite(v)) {
                    EXPECT_EQ(stored, 1);
                    EXPECT_EQ(doc.GetFigureCount(), before + 1);
                    // Exact comparison works because NaN, which equals nothing, goes to the other
                    // branch.
                    EXPECT_EQ(doc.m_Figures[before + 1].*fields[f], v);
                    EXPECT_TRUE(boxes.texts().empty());
                } else {
                    EXPECT_EQ(stored, 0);
                    EXPECT_EQ(doc.GetFigureCount(), before);
                    EXPECT_EQ(boxes.texts(), std::vector<std::string>{kDataError});
                }
            }
        }
    }
}

TEST_F(DocumentTable, SetFigureAppendsOrReplacesTheLastClassElement)
{
    // Append mode: the element goes after the last figure and the replace
    // target stays where it was.
    ZUKEI first = classElement(1012, 4.3);
    ASSERT_EQ(doc.SetFigure(&first), 1);
    EXPECT_EQ(doc.GetFigureCount(), 3);
    EXPECT_EQ(doc.m_LastFigure, 2);

    // Replace mode with the target on an axis line: the axis stays and the
    // element is appended.
    settings.ClassSettings.appendMode = 0;
    // m_LastFigure is still 2, an axis line of type 101, and only a class element may be replaced.
    ZUKEI second = classElement(1015, 6.0);
    ASSERT_EQ(doc.SetFigure(&second), 1);
    EXPECT_EQ(doc.GetFigureCount(), 4);
    EXPECT_EQ(doc.m_Figures[2].type, 101);
    EXPECT_EQ(doc.m_Figures[4].type, 1015);

    // Replace mode with the target on a class element: it is overwritten,
    // even when bulk writers appended figures after it.
    doc.m_Figures[5] = classElement(1031, 10.0);
    // Slot 5 was filled directly, as a bulk writer does. This call raises the count and moves the
    // replace target to it, while AddFigureCount below raises the count alone, leaving the target
    // at 5 with 6 figures.
    doc.AddFigureCountMark(1);
    ASSERT_EQ(doc.m_LastFigure, 5);
    doc.m_Figures[6] = record(101);
    doc.AddFigureCount(1);
    // Set so that the replacement is seen to clear the selection of the slot it overwrites.
    doc.m_SelectFlags[5] = 1;
    ZUKEI third = classElement(1033, 12.0);
    ASSERT_EQ(doc.SetFigure(&third), 1);
    EXPECT_EQ(doc.GetFigureCount(), 6);
    EXPECT_EQ(doc.m_Figures[5].type, 1033);
    EXPECT_EQ(doc.m_Figures[5].r, 12.0);
    EXPECT_EQ(doc.m_SelectFlags[5], 0);
    EXPECT_EQ(doc.m_Figures[6].type, 101);
}

TEST_F(DocumentTable, CancelCutsBackToTheSavedCount)
{
    for (int i = 0; i < 4; ++i) {
        ZUKEI z = record(101);
        ASSERT_EQ(doc.AddFigure(&z, 0), 1);
    }
    ASSERT_EQ(doc.GetFigureCount(), 6);
    doc.m_SelectFlags[5] = 1;
    doc.m_MaskFlags[6] = 1;
    // The appends above marked the document; without this reset the check that an empty cut-back
    // leaves it unmodified would fail.
    doc.SetModified(false);

    // Equal to the count, above it (a count saved in another window) or
    // below zero: nothing above the count comes back, nothing breaks.
    settings.MoveSettings.SavedFigureCount = 6;
    EXPECT_EQ(doc.CancelFiguresToCount(), 1);
    EXPECT_EQ(doc.GetFigureCount(), 6);
    EXPECT_FALSE(doc.IsModified());
    settings.MoveSettings.SavedFigureCount = 50;
    EXPECT_EQ(doc.CancelFiguresToCount(), 1);
    EXPECT_EQ(doc.GetFigureCount(), 6);

    // Slots 5 and 6 are emptied and the selection of 5 is cleared, but the mask flag of 6 and
    // m_LastFigure keep their values, so m_LastFigure may lie above the count afterwards.
    settings.MoveSettings.SavedFigureCount = 4;
    EXPECT_EQ(doc.CancelFiguresToCount(), 1);
    EXPECT_EQ(doc.GetFigureCount(), 4);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_Figures[4].type, 101);
    EXPECT_EQ(doc.m_Figures[5].type, 0);
    EXPECT_EQ(doc.m_Figures[6].type, 0);
    EXPECT_EQ(doc.m_SelectFlags[5], 0);
    EXPECT_EQ(doc.m_MaskFlags[6], 1);
    EXPECT_EQ(doc.m_LastFigure, 6);

    // A negative count acts as 0, which removes the axis lines too.
    settings.MoveSettings.SavedFigureCount = -3;
    EXPECT_EQ(doc.CancelFiguresToCount(), 1);
    EXPECT_EQ(doc.GetFigureCount(), 0);
    EXPECT_EQ(doc.m_Figures[1].type, 0);
}

TEST_F(DocumentTable, ClearingAnEmptyTableClearsEverySlot)
{
    doc.ClearFigures();
    ASSERT_EQ(doc.GetFigureCount(), 0);
    // The slots are dirtied while the count is 0, so a clearing that went only as far as the count
    // would miss them all. Display flags return to 1, not 0.
    for (int i : {1, 2, 5000, 189999}) {
        doc.m_Figures[i].type = -101;
        doc.m_DisplayFlags[i] = 0;
        doc.m_SelectFlags[i] = 1;
        doc.m_MaskFlags[i] = 1;
    }
    doc.m_LastFigure = 7;
    doc.ClearFigures();
    EXPECT_EQ(doc.GetFigureCount(), 0);
    EXPECT_EQ(doc.m_LastFigure, 0);
    for (int i : {1, 2, 5000, 189999}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.m_Figures[i].type, 0);
        EXPECT_EQ(doc.m_DisplayFlags[i], 1);
        EXPECT_EQ(doc.m_SelectFlags[i], 0);
        EXPECT_EQ(doc.m_MaskFlags[i], 0);
    }
}

TEST_F(DocumentTable, EveryChangeMarksTheDocumentModified)
{
    ZUKEI line = record(101);
    ZUKEI element = classElement(1012, 4.3);
    // The changes run in this order on one document, its count going 2, 3, 4, 5, 6, 5, 0. The
    // cut-back needs a figure to remove, since cutting to the present count marks nothing.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"AddFigure", [&] { doc.AddFigure(&line, 0); }},
        {"SetFigure", [&] { doc.SetFigure(&element); }},
        {"AddFigureCount", [&] { doc.AddFigureCount(1); }},
        {"AddFigureCountMark", [&] { doc.AddFigureCountMark(1); }},
        {"CancelFiguresToCount", [&] {
             settings.MoveSettings.SavedFigureCount = doc.GetFigureCount() - 1;
             doc.CancelFiguresToCount();
         }},
        {"ClearFigures", [&] { doc.ClearFigures(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        doc.SetModified(false);
        c.change();
        EXPECT_TRUE(doc.IsModified());
    }

    // A refused store changes nothing.
    doc.SetModified(false);
    // Code 1050 is refused whatever the radius in the validation cases, so this store fails on its
    // data.
    ZUKEI bad = classElement(1050, 1.0);
    doc.SetFigure(&bad);
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
