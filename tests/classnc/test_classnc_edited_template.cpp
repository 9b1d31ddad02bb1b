// A machine template edited by hand, run through the class NC command:
// the blanks, tabs and line ends an editor leaves change nothing of what
// the file says, and a file that lost one of its sections is refused by
// name before anything is written.
#include <algorithm>

#include "classnc_command_fixture.h"
#include "core/CommandIds.h"
#include "nc_run_boxes.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {

using Lines = std::vector<std::string>;

// The user's own words in the tool change and in the position line, and a
// safe height and R level of their own in [INIT:].
void ownEdits(Lines& l)
{
    l[indexOf(l, "M06")] = "M06 (MY EDIT)";
    l[indexOf(l, "X%4.3<XPOS> Y%4.3<YPOS>")] = "X%4.3<XPOS> Y%4.3<YPOS> (MY POS)";
    l[indexOf(l, "<MPOS>=185.000000")] = "<MPOS>=150.000000";
    l[indexOf(l, "<RREF>=5.000000")] = "<RREF>=3.000000";
}

struct EditedTemplate {
    const char* name;
    std::function<void(Lines&)> edit;
    const char* lineEnd;
};

void behind(Lines& l, const char* what)
{
    for (std::string& line : l)
        line += what;
}

const EditedTemplate EditedTemplates[] = {
    {"AsExported", [](Lines&) {}, "\r\n"},
    {"InitHeaderWithABlank", [](Lines& l) { l[indexOf(l, "[INIT:]")] = "[INIT:] "; }, "\r\n"},
    {"FormatHeaderWithABlank", [](Lines& l) { l[indexOf(l, "[FORMAT:]")] = "[FORMAT:] "; }, "\r\n"},
    {"PositionHeaderWithABlank", [](Lines& l) { l[indexOf(l, "[XYPOS:]")] = "[XYPOS:] "; }, "\r\n"},
    {"BlanksBehindEveryLine", [](Lines& l) { behind(l, "  "); }, "\r\n"},
    {"TabBehindEveryLine", [](Lines& l) { behind(l, "\t"); }, "\r\n"},
    {"LineEndsCrOnly", [](Lines&) {}, "\r"},
    {"LineEndsLfOnly", [](Lines&) {}, "\n"},
};

class EditedTemplateRun : public ClassNcCommand, public ::testing::WithParamInterface<EditedTemplate> {};

TEST_P(EditedTemplateRun, KeepsEveryEditOfTheFile)
{
    useTemplate(
        [](Lines& l) {
            ownEdits(l);
            GetParam().edit(l);
        },
        GetParam().lineEnd);
    platform::RecordingResponder boxes;
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    ASSERT_TRUE(written());
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_EQ(boxes.texts().back(), ncboxes::completed(settings().NcSystemData.NcFileName));
    const std::string nc = program();
    EXPECT_NE(nc.find("M06 (MY EDIT)"), std::string::npos) << nc;
    EXPECT_NE(nc.find("X0.0 Y0.0 (MY POS)"), std::string::npos) << nc;
    // The safe height and the R level come from the file's values (150 and
    // 3 above the element's height, less the base height), not from the
    // built-in clearances of 100 and 4.
    const double top = 150.0 - settings().ClassSettings.UserBaseHeight;
    const double r = 3.0 - settings().ClassSettings.UserBaseHeight;
    EXPECT_NE(nc.find(platform::formatC("G43Z%.1f ", top)), std::string::npos) << nc;
    EXPECT_NE(nc.find(platform::formatC(" R%.1f ", r)), std::string::npos) << nc;
}

INSTANTIATE_TEST_SUITE_P(Files, EditedTemplateRun, ::testing::ValuesIn(EditedTemplates),
                         [](const ::testing::TestParamInfo<EditedTemplate>& info) {
                             return std::string(info.param.name);
                         });

// A section header the reader cannot find: the file is refused, naming the
// section (and the line where the fault shows), and nothing is written.
struct LostSection {
    const char* name;
    const char* from;
    const char* to;
    const char* named;
    const char* line;  // the file's line the refusal names first, if any
};

const LostSection LostSections[] = {
    {"Init", "[INIT:]", "[INIT]", "[INIT:]", nullptr},
    // The lines behind it are read as variables: the first of them is
    // the header's own line, 43.
    {"Format", "[FORMAT:]", "[FORMAT;]", "[FORMAT:]", "\n43 行目「[FORMAT;]」"},
    {"Position", "[XYPOS:]", "[XY POS:]", "[XYPOS:]", nullptr},
    {"SecondArc", "[ARC2:]", "(ARC2:)", "[ARC2:]", nullptr},
};

class LostSectionRun : public ClassNcCommand, public ::testing::WithParamInterface<LostSection> {};

TEST_P(LostSectionRun, IsRefusedByName)
{
    useTemplate([](Lines& l) { l[indexOf(l, GetParam().from)] = GetParam().to; });
    platform::RecordingResponder boxes;
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    EXPECT_FALSE(written());
    EXPECT_FALSE(QFile::exists(dir.path() + "/tool.lst"));
    const std::string refusal = ncboxes::templateRefusal(boxes.texts());
    ASSERT_FALSE(refusal.empty());
    EXPECT_NE(refusal.find(std::string("「") + GetParam().named + "」がありません"), std::string::npos) << refusal;
    ncboxes::expectRefused(boxes.texts(), refusal);
    if (GetParam().line != nullptr) {
        EXPECT_NE(refusal.find(GetParam().line), std::string::npos) << refusal;
    }
    // However many lines the lost header spoils, the box lists a few.
    EXPECT_LE(std::count(refusal.begin(), refusal.end(), '\n'), 24) << refusal;
}

INSTANTIATE_TEST_SUITE_P(Files, LostSectionRun, ::testing::ValuesIn(LostSections),
                         [](const ::testing::TestParamInfo<LostSection>& info) {
                             return std::string(info.param.name);
                         });

// A cycle section that writes no cycle, in a job with holes of its class:
// the taps would be positioned and never cut (or cut by the drill cycle
// still in force), so the file is refused naming the section. A job
// without taps runs with it, and the section as exported cuts the taps.
struct IdleSection {
    const char* name;
    std::function<void(Lines&)> edit;
    bool taps;
    bool refused;
};

const char* const TapCycle = "G84Z%3.2<ZPOS> R%3.2<RREF>  P30 F%-4.0<FEED>L0";
const char* const TapComment = "(TAPP D%3.2<DIA> H%4.2<HLVL>)";

void commentOut(Lines& l, const char* line) { l[indexOf(l, line)] = std::string("*") + line; }

const IdleSection IdleSections[] = {
    {"CommentsOnly", [](Lines& l) { commentOut(l, TapCycle); commentOut(l, TapComment); }, true, true},
    {"ToolCommentOnly", [](Lines& l) { commentOut(l, TapCycle); }, true, true},
    {"CommentsOnlyWithoutTaps", [](Lines& l) { commentOut(l, TapCycle); commentOut(l, TapComment); }, false, false},
    {"AsExported", [](Lines&) {}, true, false},
};

class IdleSectionRun : public ClassNcCommand, public ::testing::WithParamInterface<IdleSection> {};

TEST_P(IdleSectionRun, IsRefusedByNameWhereTheJobUsesIt)
{
    if (GetParam().taps) {
        ZUKEI z{};
        z.type = 1015;  // an M10 tap (tool 86)
        z.r = z.ey = 10.0;
        z.ltype = 5;
        z.sz = 15.0;
        z.sx = 30.0;
        z.layer = 101;
        ++doc->m_FigureCount;
        doc->m_Figures[static_cast<std::size_t>(doc->m_FigureCount)] = z;
    }
    useTemplate(GetParam().edit);
    platform::RecordingResponder boxes;
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    const std::string refusal = ncboxes::templateRefusal(boxes.texts());
    if (GetParam().refused) {
        EXPECT_FALSE(written());
        EXPECT_FALSE(QFile::exists(dir.path() + "/tool.lst"));
        EXPECT_NE(refusal.find("「[TAPPING:]」の節に穴加工のサイクルを書く行がありません"), std::string::npos)
            << refusal;
        EXPECT_EQ(refusal.find("[DRILL:]"), std::string::npos) << refusal;
        ncboxes::expectRefused(boxes.texts(), refusal);
        return;
    }
    EXPECT_EQ(refusal, "");
    ASSERT_TRUE(written());
    EXPECT_EQ(boxes.texts().back(), ncboxes::completed(settings().NcSystemData.NcFileName));
    EXPECT_EQ(program().find("G84Z") != std::string::npos, GetParam().taps) << program();
}

INSTANTIATE_TEST_SUITE_P(Files, IdleSectionRun, ::testing::ValuesIn(IdleSections),
                         [](const ::testing::TestParamInfo<IdleSection>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
