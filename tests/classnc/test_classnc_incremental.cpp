// A class job written incrementally through the class NC command: the
// template's positioning line after the tool change in G91, so that every
// move of the program is an increment. The program is run on rs274 as a
// control of the Fanuc kind runs it, from two places of the machine, and
// every hole must be found at its place and depth; where the
// template does not say where the machine is at the start or after a
// reference return, the run is refused, naming the template line.
#include <QDir>

#include <algorithm>
#include <cmath>
#include <functional>

#include "classnc/ClassElement.h"
#include "classnc/MillFeature.h"
#include "classnc_command_fixture.h"
#include "core/CommandIds.h"
#include "platform/messagebox.h"
#include "nc_run_boxes.h"
#include "rs274_moves.h"

namespace {

using Lines = std::vector<std::string>;

const char* const AbsolutePosition = "G90 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS>";
const char* const IncrementalPosition = "G91 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS>";

// The positioning line in G91, as the user edits it.
void incremental(Lines& l) { l[indexOf(l, AbsolutePosition)] = IncrementalPosition; }

// Besides, every axis goes to the reference point at each tool change,
// and the template says where that point lies in the work's coordinates.
void incrementalFromTheReferencePoint(Lines& l)
{
    incremental(l);
    l[indexOf(l, "G91G28Z0T%-3.0<TNO>")] = "G91G28X0Y0Z0T%-3.0<TNO>";
    l[indexOf(l, "M06")] = "M06 G92X-120.Y-90.Z350.";
}

class IncrementalJob : public ClassNcCommand {
protected:
    void SetUp() override
    {
        ClassNcCommand::SetUp();
        doc->ClearFigures();
        // Centre drills, two drills, a reamer and a tap at two heights
        // on a 200 x 150 plate, and a key slot and a pocket.
        struct Kind {
            int code;
            double diameter, depth;
        };
        const Kind kinds[] = {{1011, 3.0, 4.0}, {1012, 5.1, 12.0}, {1012, 8.6, 30.0}, {1014, 8.0, 15.0},
                              {1015, 10.0, 20.0}};
        for (int i = 0; i < 15; ++i) {
            const Kind& k = kinds[i % 5];
            expected.push_back({15.0 + (i % 5) * 40.0 + 0.0004 * i, 20.0 + (i / 5) * 50.0 - 0.0003 * i,
                                (i % 2 == 0 ? 0.0 : -5.0), k.depth, k.code, k.diameter});
        }
        for (const Element& e : expected) {
            ZUKEI z{};
            z.type = e.code;
            z.r = z.ey = e.diameter;
            z.ltype = e.code - 1010;
            z.sz = e.depth;
            z.sx = e.x;
            z.sy = e.y;
            z.ez = e.height;
            z.layer = 101;
            add(z);
        }
        addMill(MillCode::KeySlot, 60.0, 120.0, 20.0, 40.0);
        addMill(MillCode::Pocket, 150.0, 125.0, 30.0, 40.0);
    }

    void add(const ZUKEI& z)
    {
        ++doc->m_FigureCount;
        doc->m_Figures[static_cast<std::size_t>(doc->m_FigureCount)] = z;
    }

    // By the 12.04 mill of the built-in table (tool 160).
    void addMill(int code, double x, double y, double sx, double sy)
    {
        ClassElement e(0.0, 101, 57, code, 0.0, 4.0, x, y, 0, 12.04, 2.0, 1.5, 2, 0.0, 0.0, 0, 0, 0, 0.0, 0.0, 0.0,
                       50.0, 0, 0, 0, 0, 0, 0.0, 0.0, 100, sx, sy, 0.0, 0.0, "MILL");
        ZUKEI z{};
        e.MakeAttrText(&z);
        add(z);
        mills.push_back({x, y, sx, sy});
    }

    // Runs the command with the number mode and the split.
    void run(int numberMode, bool split)
    {
        settings().OptionValues[19] = numberMode;
        settings().OptionWords[5] = split ? 1 : 0;
        platform::RecordingResponder boxes;
        EXPECT_TRUE(frame->SendCommand(cmd::CreateClassNc));
        texts = boxes.texts();
    }

    // The holes rs274 drills running what the command wrote, as a control
    // of the Fanuc kind runs it (the main program with its sub programs in
    // place), on a machine that starts at the work's zero with its
    // reference point there, and on one that starts and has its reference
    // point elsewhere: a program that says where it works drills the same
    // holes on both.
    struct Drilled {
        std::vector<rs274::DrilledHole> holes, elsewhere;
        std::string error;
    };
    Drilled drilled(int numberMode, bool split) const
    {
        const double unit = numberMode == 1000 ? 0.001 : numberMode == 100 ? 0.01 : 1.0;
        const std::string name = split ? "CL-00MAIN.nc" : "CL.nc";
        Drilled d;
        for (const auto& [file, text] : ProgramsAsRun(dir.path().toStdString())) {
            if (file != name)
                continue;
            d.holes = rs274::drilledHoles(text, unit, d.error);
            d.elsewhere = rs274::drilledHoles(text, unit, d.error, {{37.5, -81.25, 412.0}, {-250.0, 175.5, 520.0}});
        }
        return d;
    }

    struct Element {
        double x, y, height, depth;
        int code;
        double diameter;
    };
    std::vector<Element> expected;
    // The milled features: centre and size.
    struct Area {
        double x, y, sx, sy;
    };
    std::vector<Area> mills;
    std::vector<std::string> texts;
};

struct JobCase {
    const char* name;
    int mode;
    bool split;
};

class IncrementalJobRun : public IncrementalJob, public ::testing::WithParamInterface<JobCase> {};

// The holes of both runs of the machine alike: the program says where it
// works.
void expectTheSameHoles(const std::vector<rs274::DrilledHole>& holes,
                        const std::vector<rs274::DrilledHole>& elsewhere)
{
    ASSERT_EQ(holes.size(), elsewhere.size());
    for (std::size_t i = 0; i < holes.size(); ++i)
        EXPECT_TRUE(std::abs(holes[i].x - elsewhere[i].x) <= 1e-3 && std::abs(holes[i].y - elsewhere[i].y) <= 1e-3 &&
                    std::abs(holes[i].bottom - elsewhere[i].bottom) <= 1e-3)
            << i << ": " << holes[i].x << " " << holes[i].y << " " << holes[i].bottom << " or " << elsewhere[i].x
            << " " << elsewhere[i].y << " " << elsewhere[i].bottom;
}

TEST_P(IncrementalJobRun, EveryHoleIsWhereItIsDrawn)
{
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    // The same job from the template as exported, every move absolute.
    useTemplate([](Lines&) {});
    run(GetParam().mode, false);
    const std::vector<rs274::DrilledHole> reference = drilled(GetParam().mode, false).holes;
    ASSERT_FALSE(reference.empty()) << program();

    useTemplate(incrementalFromTheReferencePoint);
    run(GetParam().mode, GetParam().split);
    const Drilled read = drilled(GetParam().mode, GetParam().split);
    ASSERT_FALSE(texts.empty());
    ASSERT_EQ(texts.back(), ncboxes::completed(settings().NcSystemData.NcFileName));
    expectTheSameHoles(read.holes, read.elsewhere);
    // Each element's hole at its place and depth, within 0.001 or the
    // step of the number mode's words (hundredths in mode 100): the
    // bottom is the height less the depth (the base height is 0).
    const double near = GetParam().mode == 100 ? 0.01 : 0.001 + 1e-9;
    for (const Element& e : expected) {
        const auto found = std::find_if(read.holes.begin(), read.holes.end(), [&](const rs274::DrilledHole& h) {
            return std::abs(h.x - e.x) <= near && std::abs(h.y - e.y) <= near &&
                   std::abs(h.bottom - (e.height - e.depth)) <= 0.001;
        });
        EXPECT_NE(found, read.holes.end()) << e.x << " " << e.y;
    }
    // And the holes the absolute program drills, no other: each at a
    // drawn place, with the bottom the absolute program gives it there.
    EXPECT_EQ(read.holes.size(), reference.size());
    for (const rs274::DrilledHole& h : read.holes) {
        const auto drawn = std::find_if(expected.begin(), expected.end(), [&](const Element& e) {
            return std::abs(h.x - e.x) <= near && std::abs(h.y - e.y) <= near;
        });
        // A milled feature's plunge, within its outline, is no hole.
        const bool plunge = std::any_of(mills.begin(), mills.end(), [&](const Area& a) {
            return std::abs(h.x - a.x) <= a.sx / 2.0 + near && std::abs(h.y - a.y) <= a.sy / 2.0 + near;
        });
        if (plunge)
            continue;
        const auto same = std::find_if(reference.begin(), reference.end(), [&](const rs274::DrilledHole& r) {
            return std::abs(h.x - r.x) <= 2 * near && std::abs(h.y - r.y) <= 2 * near &&
                   std::abs(h.bottom - r.bottom) <= 0.001;
        });
        EXPECT_TRUE(drawn != expected.end() && same != reference.end()) << h.x << " " << h.y << " " << h.bottom;
    }
    if (HasFailure()) {
        ADD_FAILURE() << read.error;
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files)) {
            QFile file(dir.path() + "/" + f);
            file.open(QIODevice::ReadOnly);
            ADD_FAILURE() << f.toStdString() << "\n" << file.readAll().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, IncrementalJobRun,
                         ::testing::Values(JobCase{"Mode0", 0, false}, JobCase{"Mode100", 100, false},
                                           JobCase{"Mode1000", 1000, false}, JobCase{"Mode0Split", 0, true},
                                           JobCase{"Mode100Split", 100, true},
                                           JobCase{"Mode1000Split", 1000, true}),
                         [](const ::testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

// The tool change puts the machine at X0 Y0 with its absolute block, and
// the position line counts every hole from there in G91: each cycle and
// each tool change makes the next position be written again, and the
// return of Z alone at the tool change leaves X and Y where they were.
TEST_F(IncrementalJob, PositionsInG91AfterTheToolChangesAbsoluteBlock)
{
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    useTemplate([](Lines&) {});
    run(1, false);
    const std::vector<rs274::DrilledHole> reference = drilled(1, false).holes;
    useTemplate([](Lines& l) { l[indexOf(l, "X%4.3<XPOS> Y%4.3<YPOS>")] = "G91 X%4.3<XPOS> Y%4.3<YPOS>"; });
    run(1, false);
    const Drilled read = drilled(1, false);
    ASSERT_FALSE(texts.empty());
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n----\n";
    ASSERT_EQ(texts.back(), ncboxes::completed(settings().NcSystemData.NcFileName)) << all;
    expectTheSameHoles(read.holes, read.elsewhere);
    EXPECT_NE(program().find("G91 X"), std::string::npos);
    // Every hole at its drawn place, and the places of the absolute
    // program, no other.
    for (const Element& e : expected) {
        const auto found = std::find_if(read.holes.begin(), read.holes.end(), [&](const rs274::DrilledHole& h) {
            return std::abs(h.x - e.x) <= 0.001 + 1e-9 && std::abs(h.y - e.y) <= 0.001 + 1e-9;
        });
        EXPECT_NE(found, read.holes.end()) << e.x << " " << e.y << "\n" << program();
    }
    ASSERT_EQ(read.holes.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
        EXPECT_TRUE(std::abs(read.holes[i].x - reference[i].x) <= 0.002 &&
                    std::abs(read.holes[i].y - reference[i].y) <= 0.002)
            << i;
}

// Each drawn hole as rs274 drills the program: at its place, to its depth,
// from the R level the approach clearance gives it (5 above its height).
template <class Elements>
void expectEveryHoleDrilled(const Elements& expected, const std::string& program)
{
    std::string error;
    const std::vector<rs274::DrilledHole> holes = rs274::drilledHoles(program, 1.0, error);
    ASSERT_FALSE(holes.empty()) << error;
    for (const auto& e : expected) {
        const auto found = std::find_if(holes.begin(), holes.end(), [&](const rs274::DrilledHole& h) {
            return std::abs(h.x - e.x) <= 0.001 + 1e-9 && std::abs(h.y - e.y) <= 0.001 + 1e-9 &&
                   std::abs(h.bottom - (e.height - e.depth)) <= 0.001 && std::abs(h.r - (e.height + 5.0)) <= 0.001;
        });
        EXPECT_NE(found, holes.end()) << e.x << " " << e.y << " to " << e.height - e.depth << "\n" << program;
    }
}

// The holes of the job without its milling features, as the control
// runs the program: each drawn hole is drilled at its place to its depth,
// from the R level the approach clearance gives it (5 above its height,
// as the exported template's <RREF> line raises it). The exported
// template writes every word absolute; the edited ones position the holes
// in another mode than the tool change's block leaves, so the cycle the
// positions run must count R and Z in their mode.
TEST_F(IncrementalJob, EveryHoleIsDrilledToItsDepthFromItsRLevel)
{
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    doc->m_FigureCount -= 2;  // the key slot and the pocket
    const std::function<void(Lines&)> templates[] = {
        [](Lines&) {},
        [](Lines& l) { l[indexOf(l, "X%4.3<XPOS> Y%4.3<YPOS>")] = "G91 X%4.3<XPOS> Y%4.3<YPOS>"; },
        // And the other way round: the tool change counts in G91 from the
        // reference point, the positions are absolute.
        [](Lines& l) {
            incrementalFromTheReferencePoint(l);
            l[indexOf(l, "X%4.3<XPOS> Y%4.3<YPOS>")] = "G90 X%4.3<XPOS> Y%4.3<YPOS>";
        },
    };
    for (std::size_t t = 0; t < std::size(templates); ++t) {
        SCOPED_TRACE(t);
        useTemplate(templates[t]);
        run(1, false);
        ASSERT_FALSE(texts.empty());
        ASSERT_EQ(texts.back(), ncboxes::completed(settings().NcSystemData.NcFileName));
        expectEveryHoleDrilled(expected, program());
    }
}

// A drill cycle line that writes the hole position itself is written in
// the mode the tool change block leaves, while the position lines after
// it may count the later holes in another: then one line cannot be right
// for both, and the run is refused by the section's name before anything
// is written. Where both count alike the program is written, and drills.
struct CyclePosition {
    const char* name;
    const char* cycle;     // the drill cycle line
    const char* position;  // the position line
    bool refused;
};

const CyclePosition CyclePositions[] = {
    {"AtTheHoleInG90ThenG91", "G%2.0<KOTEI>X%4.3<XPOS> Y%4.3<YPOS> Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> F%-4.0<FEED>L0",
     "G91 X%4.3<XPOS> Y%4.3<YPOS>", true},
    {"AtTheHoleInG91ThenG90",
     "G91 G%2.0<KOTEI>X%4.3<XPOS> Y%4.3<YPOS> Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> F%-4.0<FEED>L0",
     "G90 X%4.3<XPOS> Y%4.3<YPOS>", true},
    {"AtTheHoleInG90ThenG90", "G%2.0<KOTEI>X%4.3<XPOS> Y%4.3<YPOS> Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> F%-4.0<FEED>L0",
     "G90 X%4.3<XPOS> Y%4.3<YPOS>", false},
    {"WithoutThePositionInG90ThenG91", "G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> F%-4.0<FEED>L0",
     "G91 X%4.3<XPOS> Y%4.3<YPOS>", false},
};

class CyclePositionRun : public IncrementalJob, public ::testing::WithParamInterface<CyclePosition> {};

TEST_P(CyclePositionRun, IsRefusedWhereTheModesDiffer)
{
    doc->m_FigureCount -= 2;  // the key slot and the pocket
    useTemplate([](Lines& l) {
        l[indexOf(l, "G%2.0<KOTEI>Z%3.2<ZPOS> R%3.2<RREF> Q%2.2<QQQ> P30 F%-4.0<FEED>L0")] = GetParam().cycle;
        l[indexOf(l, "X%4.3<XPOS> Y%4.3<YPOS>")] = GetParam().position;
    });
    run(1, false);
    const std::string refusal = ncboxes::templateRefusal(texts);
    if (GetParam().refused) {
        EXPECT_FALSE(written());
        EXPECT_FALSE(QFile::exists(dir.path() + "/tool.lst"));
        EXPECT_NE(refusal.find(std::string("「[DRILL:]」の節に、穴の位置を「") + GetParam().position +
                               "」と違うモード（G90/G91）で書く行があります"),
                  std::string::npos)
            << refusal;
        EXPECT_EQ(refusal.find("[CENTER:]"), std::string::npos) << refusal;
        ncboxes::expectRefused(texts, refusal);
        return;
    }
    EXPECT_EQ(refusal, "");
    ASSERT_FALSE(texts.empty());
    ASSERT_EQ(texts.back(), ncboxes::completed(settings().NcSystemData.NcFileName));
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    expectEveryHoleDrilled(expected, program());
}

INSTANTIATE_TEST_SUITE_P(Templates, CyclePositionRun, ::testing::ValuesIn(CyclePositions),
                         [](const ::testing::TestParamInfo<CyclePosition>& info) {
                             return std::string(info.param.name);
                         });

// Where the template does not say where the machine is, the run counts
// no increment: it is refused, naming the template line, and writes
// nothing.
struct UnknownStart {
    const char* name;
    std::function<void(Lines&)> edit;
    const char* named;
};

const UnknownStart UnknownStarts[] = {
    // At the program start: the first tool's positioning line.
    {"AtTheStart", incremental, "edited.mc の 48 行目「G91 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS>」 : Y"},
    // The start is given, but the reference return before the tool
    // change leaves Z where the program does not know it.
    {"AfterTheReferenceReturn",
     [](Lines& l) {
         incremental(l);
         l[indexOf(l, "N%-4.0<NSEQ>")] = "N%-4.0<NSEQ> G92X0Y0Z300.";
     },
     "edited.mc の 49 行目「G43Z%4.2<WPOS> H%2.0<TNO> S%-4.0<RPM>」 : Z"},
};

class UnknownStartRun : public IncrementalJob, public ::testing::WithParamInterface<UnknownStart> {};

TEST_P(UnknownStartRun, IsRefusedNamingTheTemplateLine)
{
    useTemplate(GetParam().edit);
    for (const bool split : {false, true}) {
        run(1, split);
        EXPECT_FALSE(written());
        EXPECT_FALSE(QFile::exists(dir.path() + "/tool.lst"));
        EXPECT_FALSE(QFile::exists(dir.path() + "/CL-00MAIN.nc"));
        ncboxes::expectNoCompletion(texts);
        const std::string refusal =
            ncboxes::lastBeginning(texts, "インクリメンタルの移動を数える元の位置が分からない行があります");
        EXPECT_NE(refusal.find(GetParam().named), std::string::npos) << refusal;
        EXPECT_NE(texts.back().find("ＮＣデータとツールリストは作成していません"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, UnknownStartRun, ::testing::ValuesIn(UnknownStarts),
                         [](const ::testing::TestParamInfo<UnknownStart>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
