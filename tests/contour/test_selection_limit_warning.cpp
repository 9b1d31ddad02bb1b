// Commands that gather the selection more than once (to join it and then
// orient it pass by pass, once for each side, to find a bend's chain and
// orient it) tell the user of the gathering limit once
// per run, and not at all while the whole selection fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "edit/BendDevelop.h"
#include "figure_values.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

const char* const kLimitWarning =
    "Although the number of selections exceeded maximum(20000), it continues as it is.";

using figure::line;

// A bendable chain (line, quarter arc, line) followed by a straight run of
// unit lines, figures in all.
std::vector<ZUKEI> chainOf(int figures)
{
    std::vector<ZUKEI> chain;
    chain.push_back(line(0, 0, 10, 0));
    ZUKEI arc{};
    gs_SetDxfLine_arc(&arc, 10, 5, 5, 270, 360);
    chain.push_back(arc);
    chain.push_back(line(15, 5, 15, 15));
    for (int k = 0; static_cast<int>(chain.size()) < figures; ++k)
        chain.push_back(line(15 + k, 15 + (k % 2), 16 + k, 15 + ((k + 1) % 2)));
    return chain;
}

class GatheringCommand;

struct Command {
    const char* name;
    std::function<void(GatheringCommand&)> run;
};

struct Case {
    Command command;
    int selected;
};

void PrintTo(const Case& r, std::ostream* os) { *os << r.command.name << "/" << r.selected; }

class GatheringCommand : public ViewTest, public ::testing::WithParamInterface<Case> {
public:
    using ViewTest::settings;
    void send(int id) { frame->SendCommand(id); }
    DrawingWindow& window() { return *view; }
    int first = 0; // index of the chain's first figure
};

const Command kCommands[] = {
    {"ConnectFigures", [](GatheringCommand& t) { t.send(cmd::ConnectFigures); }},
    {"LineCompensationBothSides",
     [](GatheringCommand& t) {
         t.settings().NcSystemData.offsetBits = 22 | 64;
         t.settings().CommandInputs.lineOffsetValue = 0.2;
         t.send(cmd::LineCompensation);
     }},
    // On the arc, the second figure of the chain.
    {"Bend", [](GatheringCommand& t) { OnBendCommand(t.window(), t.first + 1); }},
};

} // namespace

TEST_P(GatheringCommand, WarnsOfTheLimitOncePerRun)
{
    const Case& r = GetParam();
    first = doc->m_FigureCount + 1;
    drawSelected(chainOf(r.selected));
    platform::RecordingResponder boxes;
    r.command.run(*this);
    const std::vector<std::string> texts = boxes.texts();
    const auto warnings = std::count(texts.begin(), texts.end(), kLimitWarning);
    EXPECT_EQ(warnings, r.selected > 19999 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(, GatheringCommand,
                         ::testing::Values(Case{kCommands[0], 20000}, Case{kCommands[0], 19999},
                                           Case{kCommands[1], 20000}, Case{kCommands[1], 19999},
                                           Case{kCommands[2], 20000}, Case{kCommands[2], 19999}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.command.name) + "_" +
                                    std::to_string(info.param.selected);
                         });
