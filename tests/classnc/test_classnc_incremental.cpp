// A class job written incrementally through the class NC command: the
// template's positioning line after the tool change in G91, so that every
// move of the program is an increment. The program is read as a control
// reads it and every hole must be found at its place and depth; where the
// template does not say where the machine is at the start or after a
// reference return, the run is refused, naming the template line.
#include <QDir>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "classnc/ClassElement.h"
#include "classnc/MillFeature.h"
#include "classnc_command_fixture.h"
#include "platform/messagebox.h"
#include "rs274_moves.h"

namespace {

using Lines = std::vector<std::string>;

std::size_t indexOf(const Lines& lines, const std::string& line)
{
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

const char* const AbsolutePosition = "G90 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS> ";
const char* const IncrementalPosition = "G91 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS> ";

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

// A hole as the control drills it: the bottom of a canned cycle at a
// position.
struct Hole {
    double x, y, bottom;
};

// Reads a program as a control of the Fanuc kind does: G90/G91, number
// words without a point in the mode's unit, G92 sets the position, G28
// sends the axes it names to the reference point (whose place the program
// does not know), canned cycles (L0 stores the cycle without drilling;
// in G91, R counts from the initial level and Z from the R level; the
// tool returns to the initial level), M98 P calls a sub program file of
// the folder. Moves from an unknown position are faults.
class ControlReader {
public:
    ControlReader(std::string folder, double unit) : m_folder(std::move(folder)), m_unit(unit) {}

    void Read(const std::string& file)
    {
        std::ifstream in(m_folder + "/" + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::istringstream lines(text.str());
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            Block(line);
            if (m_return)
                break;
        }
        m_return = false;
    }

    std::vector<Hole> holes;
    std::vector<std::string> faults;

private:
    struct Word {
        char letter;
        double value;
    };

    std::vector<Word> wordsOf(const std::string& line, std::string& call) const
    {
        std::vector<Word> words;
        int depth = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '(' || c == ')') {
                depth += c == '(' ? 1 : -1;
                continue;
            }
            if (depth > 0 || !std::isalpha(static_cast<unsigned char>(c)))
                continue;
            if (c == 'P' && !words.empty() && words.back().letter == 'M' && words.back().value == 98) {
                call = line.substr(i + 1);
                call = call.substr(0, call.find_first_of(" (\t"));
                return words;
            }
            std::size_t j = i + 1;
            while (j < line.size() && line[j] == ' ')
                ++j;
            const std::size_t from = j;
            if (j < line.size() && (line[j] == '-' || line[j] == '+'))
                ++j;
            bool point = false;
            while (j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || line[j] == '.')) {
                point = point || line[j] == '.';
                ++j;
            }
            if (j == from)
                continue;
            double v = std::stod(line.substr(from, j - from));
            if (!point && c != 'G' && c != 'M' && c != 'T' && c != 'H' && c != 'D' && c != 'S' && c != 'N' &&
                c != 'L' && c != 'F' && c != 'P')
                v *= m_unit;
            words.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(c))), v});
            i = j - 1;
        }
        return words;
    }

    void Block(const std::string& line)
    {
        std::string call;
        const std::vector<Word> words = wordsOf(line, call);
        if (!call.empty()) {
            Read(call);
            return;
        }
        bool reference = false, setting = false, cycleStart = false, l0 = false;
        std::map<char, double> w;
        for (const Word& word : words) {
            if (word.letter == 'G') {
                const int g = static_cast<int>(std::lround(word.value));
                if (g == 90)
                    m_inc = false;
                else if (g == 91)
                    m_inc = true;
                else if (g == 28 || g == 30)
                    reference = true;
                else if (g == 92)
                    setting = true;
                else if (g == 80 || (g >= 0 && g <= 3))
                    m_cycle = false;
                else if (g == 73 || g == 76 || (g >= 81 && g <= 89))
                    cycleStart = true;
            } else if (word.letter == 'M' && std::lround(word.value) == 99) {
                m_return = true;
            } else if (word.letter == 'L' && word.value == 0) {
                l0 = true;
            } else {
                w[word.letter] = word.value;
            }
        }
        const bool hasXY = w.count('X') + w.count('Y') > 0;
        if (setting) {
            for (int a = 0; a < 3; ++a)
                if (w.count("XYZ"[a])) {
                    m_pos[a] = w["XYZ"[a]];
                    m_known[a] = true;
                }
            return;
        }
        if (reference) {
            for (int a = 0; a < 3; ++a)
                if (w.count("XYZ"[a]))
                    m_known[a] = false;
            return;
        }
        if (cycleStart) {
            m_cycle = true;
            m_initial = m_pos[2];
            m_initialKnown = m_known[2];
        }
        auto axis = [&](int a) {
            const char letter = "XYZ"[a];
            if (!w.count(letter))
                return;
            if (m_inc && !m_known[a])
                faults.push_back("an increment from an unknown position: " + line);
            m_pos[a] = m_inc ? m_pos[a] + w[letter] : w[letter];
            m_known[a] = true;
        };
        if (m_cycle) {
            // R and Z of the cycle, as levels.
            if (w.count('R'))
                m_r = m_inc ? m_initial + w['R'] : w['R'];
            if (w.count('Z'))
                m_z = m_inc ? m_r + w['Z'] : w['Z'];
            if (w.count('R') || w.count('Z'))
                m_levelsKnown = m_initialKnown;
            axis(0);
            axis(1);
            if (!cycleStart || !l0) {
                if (!hasXY && !cycleStart)
                    return;
                if (!m_known[0] || !m_known[1] || !m_levelsKnown)
                    faults.push_back("a hole from an unknown position: " + line);
                holes.push_back({m_pos[0], m_pos[1], m_z});
            }
            return;
        }
        for (int a = 0; a < 3; ++a)
            axis(a);
    }

    std::string m_folder;
    double m_unit;
    bool m_inc = false, m_cycle = false, m_return = false;
    double m_pos[3] = {0, 0, 0};
    bool m_known[3] = {false, false, false};
    double m_initial = 0, m_r = 0, m_z = 0;
    bool m_initialKnown = false, m_levelsKnown = false;
};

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
    }

    // Runs the command with the number mode and the split, and reads what
    // it wrote.
    ControlReader run(int numberMode, bool split)
    {
        settings().OptionValues[19] = numberMode;
        settings().OptionWords[5] = split ? 1 : 0;
        platform::RecordingResponder boxes;
        EXPECT_TRUE(frame->SendCommand(32858));
        texts = boxes.texts();
        const double unit = numberMode == 1000 ? 0.001 : numberMode == 100 ? 0.01 : 1.0;
        ControlReader reader(dir.path().toStdString(), unit);
        reader.Read(split ? "CL-00MAIN.nc" : "CL.nc");
        return reader;
    }

    struct Element {
        double x, y, height, depth;
        int code;
        double diameter;
    };
    std::vector<Element> expected;
    std::vector<std::string> texts;
};

struct JobCase {
    const char* name;
    int mode;
    bool split;
};

class IncrementalJobRun : public IncrementalJob, public ::testing::WithParamInterface<JobCase> {};

TEST_P(IncrementalJobRun, EveryHoleIsWhereItIsDrawn)
{
    // The same job from the template as exported, every move absolute.
    useTemplate([](Lines&) {});
    const std::vector<Hole> reference = run(GetParam().mode, false).holes;
    ASSERT_FALSE(reference.empty()) << program();

    useTemplate(incrementalFromTheReferencePoint);
    const ControlReader read = run(GetParam().mode, GetParam().split);
    ASSERT_FALSE(texts.empty());
    ASSERT_EQ(texts.back(), "ＮＣデータ作成　　完了　　　\n\n" + settings().NcSystemData.NcFileName);
    EXPECT_EQ(read.faults, std::vector<std::string>{});
    // Each element's hole at its place and depth, within 0.001 or the
    // step of the number mode's words (hundredths in mode 100): the
    // bottom is the height less the depth (the base height is 0).
    const double near = GetParam().mode == 100 ? 0.01 : 0.001 + 1e-9;
    for (const Element& e : expected) {
        const auto found = std::find_if(read.holes.begin(), read.holes.end(), [&](const Hole& h) {
            return std::abs(h.x - e.x) <= near && std::abs(h.y - e.y) <= near &&
                   std::abs(h.bottom - (e.height - e.depth)) <= 0.001;
        });
        EXPECT_NE(found, read.holes.end()) << e.x << " " << e.y;
    }
    // And the holes the absolute program drills, no other: each at a
    // drawn place, with the bottom the absolute program gives it there.
    EXPECT_EQ(read.holes.size(), reference.size());
    for (const Hole& h : read.holes) {
        const auto drawn = std::find_if(expected.begin(), expected.end(), [&](const Element& e) {
            return std::abs(h.x - e.x) <= near && std::abs(h.y - e.y) <= near;
        });
        const auto same = std::find_if(reference.begin(), reference.end(), [&](const Hole& r) {
            return std::abs(h.x - r.x) <= 2 * near && std::abs(h.y - r.y) <= 2 * near &&
                   std::abs(h.bottom - r.bottom) <= 0.001;
        });
        EXPECT_TRUE(drawn != expected.end() && same != reference.end()) << h.x << " " << h.y << " " << h.bottom;
    }
    if (HasFailure()) {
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
    useTemplate([](Lines&) {});
    const std::vector<Hole> reference = run(1, false).holes;
    useTemplate([](Lines& l) { l[indexOf(l, "X%4.3<XPOS> Y%4.3<YPOS>")] = "G91 X%4.3<XPOS> Y%4.3<YPOS>"; });
    const ControlReader read = run(1, false);
    ASSERT_FALSE(texts.empty());
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n----\n";
    ASSERT_EQ(texts.back(), "ＮＣデータ作成　　完了　　　\n\n" + settings().NcSystemData.NcFileName) << all;
    EXPECT_EQ(read.faults, std::vector<std::string>{});
    EXPECT_NE(program().find("G91 X"), std::string::npos);
    // Every hole at its drawn place, and the places of the absolute
    // program, no other.
    for (const Element& e : expected) {
        const auto found = std::find_if(read.holes.begin(), read.holes.end(), [&](const Hole& h) {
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

// A hole as LinuxCNC's rs274 drills it: the level its feed starts from
// (the R level) and the lowest level it reaches.
struct DrilledHole {
    double x, y, r, bottom;
};

// The holes rs274 drills when it runs a class program of holes. What it
// needs mapped: a canned cycle with L0 only stores the cycle on a control
// of the Fanuc kind, and the next block with a position runs it in the
// distance mode of that block; rs274 refuses L0, so the stored words go
// into that next block (unless G80 or G00 to G03 cancels the cycle
// first), where rs274 takes R and Z in its mode as that control does.
// P (dwell) and Q (peck) on cycles that take none go; the
// tool table of rs274 holds no tools of the class list, so T, H and M06
// go (the tool lengths are 0). The control returns to the initial level
// after each hole (G98, as on power-on).
std::vector<DrilledHole> drilledHoles(const std::string& program, std::string& error)
{
    std::string mapped = "G21 G17 G40 G90 G98\n";
    std::string stored;  // the words of a stored cycle
    std::istringstream in(program);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string block, cycle;
        bool l0 = false, hasXY = false, dwell = false, peck = false;
        for (std::size_t i = 0; i < line.size();) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
            if (line[i] == '(') {
                const std::size_t close = std::min(line.find(')', i), line.size() - 1);
                i = close + 1;
                continue;
            }
            std::size_t j = i + 1;
            while (j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || line[j] == '.' ||
                                       line[j] == '-' || line[j] == '+' || line[j] == ' '))
                ++j;
            if (!std::isalpha(static_cast<unsigned char>(c))) {
                i = j;
                continue;
            }
            std::string number = line.substr(i + 1, j - i - 1);
            number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
            const double v = std::atof(number.c_str());
            const std::string word = std::string(1, c) + number;
            i = j;
            if (c == 'G' && (v == 80 || (v >= 0 && v <= 3)))
                stored.clear();
            if (c == 'G' && (v == 73 || (v >= 81 && v <= 89))) {
                dwell = v == 82 || v == 86 || v == 88 || v == 89;
                peck = v == 73 || v == 83;
                cycle += word;
            } else if (c == 'L' && v == 0) {
                l0 = true;
            } else if (c == 'T' || c == 'H' || (c == 'M' && v == 6)) {
            } else if (c == 'Z' || c == 'R' || c == 'F' || c == 'P' || c == 'Q') {
                cycle += word;
            } else {
                hasXY = hasXY || c == 'X' || c == 'Y';
                block += word;
            }
            if (!cycle.empty() && ((c == 'P' && !dwell) || (c == 'Q' && !peck)))
                cycle.resize(cycle.size() - word.size());
        }
        if (l0) {
            // The stored block still moves to a position it names, without
            // drilling.
            stored = cycle;
            mapped += (hasXY ? "G80G00" : "") + block + "\n";
            continue;
        }
        if (hasXY && !stored.empty()) {
            block += stored;
            stored.clear();
        }
        mapped += block + cycle + "\n";
    }
    std::vector<rs274::Move> moves;
    std::vector<DrilledHole> holes;
    if (!rs274::run(mapped, moves, error)) {
        error += "\n" + mapped;
        return holes;
    }
    // The feeds down at one place make one hole: from where the first
    // starts to the lowest end.
    bool open = false;
    for (const rs274::Move& m : moves) {
        const bool here = open && m.to.x == holes.back().x && m.to.y == holes.back().y &&
                          m.from.x == m.to.x && m.from.y == m.to.y;
        if (!here)
            open = false;
        if (m.kind != rs274::Move::Kind::Feed || m.from.x != m.to.x || m.from.y != m.to.y || m.to.z >= m.from.z)
            continue;
        if (!open)
            holes.push_back({m.to.x, m.to.y, m.from.z, m.to.z});
        holes.back().bottom = std::min(holes.back().bottom, m.to.z);
        open = true;
    }
    return holes;
}

// Each drawn hole as rs274 drills the program: at its place, to its depth,
// from the R level the approach clearance gives it (5 above its height).
template <class Elements>
void expectEveryHoleDrilled(const Elements& expected, const std::string& program)
{
    std::string error;
    const std::vector<DrilledHole> holes = drilledHoles(program, error);
    ASSERT_FALSE(holes.empty()) << error;
    for (const auto& e : expected) {
        const auto found = std::find_if(holes.begin(), holes.end(), [&](const DrilledHole& h) {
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
        ASSERT_EQ(texts.back(), "ＮＣデータ作成　　完了　　　\n\n" + settings().NcSystemData.NcFileName);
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
    std::string refusal;
    for (const std::string& t : texts)
        if (t.rfind("テンプレートファイルに使えない行があります", 0) == 0)
            refusal = t;
    if (GetParam().refused) {
        EXPECT_FALSE(written());
        EXPECT_FALSE(QFile::exists(dir.path() + "/tool.lst"));
        EXPECT_NE(refusal.find(std::string("「[DRILL:]」の節に、穴の位置を「") + GetParam().position +
                               "」と違うモード（G90/G91）で書く行があります"),
                  std::string::npos)
            << refusal;
        EXPECT_EQ(refusal.find("[CENTER:]"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("ＮＣデータは作成しません"), std::string::npos) << refusal;
        for (const std::string& t : texts)
            EXPECT_EQ(t.find("完了"), std::string::npos) << t;
        return;
    }
    EXPECT_EQ(refusal, "");
    ASSERT_FALSE(texts.empty());
    ASSERT_EQ(texts.back(), "ＮＣデータ作成　　完了　　　\n\n" + settings().NcSystemData.NcFileName);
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
    {"AtTheStart", incremental, "edited.mc の 48 行目「G91 G00 G%2.0<WORLD> X%4.3<XPOS> Y%4.3<YPOS> 」 : Y"},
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
        std::string refusal;
        for (const std::string& t : texts) {
            EXPECT_EQ(t.find("完了"), std::string::npos) << t;
            if (t.rfind("インクリメンタルの移動を数える元の位置が分からない行があります", 0) == 0)
                refusal = t;
        }
        EXPECT_NE(refusal.find(GetParam().named), std::string::npos) << refusal;
        EXPECT_NE(texts.back().find("ＮＣデータとツールリストは作成していません"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, UnknownStartRun, ::testing::ValuesIn(UnknownStarts),
                         [](const ::testing::TestParamInfo<UnknownStart>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
