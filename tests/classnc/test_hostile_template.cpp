// Machine templates made to break the reader, run through the class NC
// command: lines of tens of thousands of characters and files of hundreds
// of thousands of lines are read or refused with a message that names the
// line, and a refused file writes no program.
#include <algorithm>

#include "classnc_command_fixture.h"
#include "classnc_fixture.h"
#include "core/CommandIds.h"
#include "nc_run_boxes.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"

namespace {

using Lines = std::vector<std::string>;

// The variable line that stands after the last one of "[INIT:]": an index
// no run reads.
const char* const AfterTheVariables = "*";

std::string letters(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('A' + i % 26);
    return s;
}

struct HostileTemplate {
    const char* name;
    const char* replaced;  // the exported line the case replaces, or null for the whole file
    std::string by;
    const char* refusal;   // what the refusal says after the line's number, or null when the file is read
};

const HostileTemplate HostileTemplates[] = {
    {"AsExported", "<XPOS>=0.000000", "<XPOS>=0.000000", nullptr},
    {"TokenOfSixtyThousandLetters", AfterTheVariables, "<" + letters(60000) + ">=1.0", nullptr},
    {"ValueOfAMillionDigits", "<XPOS>=0.000000", "<XPOS>=" + std::string(1000000, '7'), "数値が長すぎます"},
    {"SixtyThousandLettersWithoutAToken", AfterTheVariables, "<" + letters(60000) + "=1.0",
     "変数の行（<名前>=数値）として読めません"},
    {"HundredThousandCarriageReturns", nullptr, std::string(100000, '\r'),
     "行目でテンプレートファイルの行数の上限（10000）を超えています"},
};

class HostileTemplateRun : public ClassNcCommand, public ::testing::WithParamInterface<HostileTemplate> {};

TEST_P(HostileTemplateRun, IsReadOrRefusedByItsLine)
{
    const HostileTemplate& c = GetParam();
    std::size_t line = 0;
    useTemplate([&](Lines& l) {
        if (c.replaced == nullptr) {
            l = {c.by};
            return;
        }
        const std::size_t from =
            c.replaced == std::string(AfterTheVariables) ? indexOf(l, "<DNO>=11.000000") : 0;
        const std::size_t at = indexOf(Lines(l.begin() + static_cast<long>(from), l.end()), c.replaced) + from;
        l[at] = c.by;
        line = at + 1;
    });
    platform::RecordingResponder boxes;
    ASSERT_TRUE(frame->SendCommand(cmd::CreateClassNc));
    if (c.refusal == nullptr) {
        ASSERT_TRUE(written());
        EXPECT_EQ(boxes.texts().back(), ncboxes::completed(settings().NcSystemData.NcFileName));
        EXPECT_NE(program().find("G81Z"), std::string::npos);
        return;
    }
    EXPECT_FALSE(written());
    std::string refusal;
    for (const std::string& t : boxes.texts())
        if (t.find(c.refusal) != std::string::npos)
            refusal = t;
    ASSERT_FALSE(refusal.empty()) << boxes.texts().back().substr(0, 400);
    EXPECT_NE(refusal.find(settings().FilePaths.fdef2), std::string::npos);
    if (line != 0) {
        // The line is named by its number and its start, not quoted whole.
        EXPECT_NE(refusal.find(std::to_string(line) + " 行目「" + c.by.substr(0, 20)), std::string::npos)
            << refusal;
        EXPECT_LT(refusal.size(), 1000u);
    } else {
        EXPECT_NE(refusal.find("10001 " + std::string(c.refusal)), std::string::npos) << refusal;
    }
    ncboxes::expectNoCompletion(boxes.texts());
}

INSTANTIATE_TEST_SUITE_P(Files, HostileTemplateRun, ::testing::ValuesIn(HostileTemplates),
                         [](const ::testing::TestParamInfo<HostileTemplate>& info) {
                             return std::string(info.param.name);
                         });

class TemplateBounds : public ClassNcFiles {
protected:
    // The exported template followed by the lines given.
    std::string exportedWith(const std::string& name, const std::string& tail)
    {
        const std::string file = path(name);
        MachineTemplate().ExportMachineFile(file);
        spit(file, slurp(file) + tail);
        return file;
    }
};

// A number is read from the first 50 characters after "=": one that fits
// is read, one that runs past them is refused, not taken as another value.
TEST_F(TemplateBounds, AValueIsReadOnlyWhenItEndsInsideItsField)
{
    MachineTemplate().ExportMachineFile(path("default.mc"));
    const Lines exported = readTextLines(path("default.mc"));
    const std::size_t at = indexOf(exported, "<XPOS>=0.000000");
    for (const std::size_t digits : {50u, 51u}) {
        SCOPED_TRACE(digits);
        Lines lines = exported;
        lines[at] = "<XPOS>= " + std::string(digits - 3, '0') + ".5";
        std::string bytes;
        for (const std::string& l : lines)
            bytes += l + "\r\n";
        spit(path("edited.mc"), bytes);
        platform::RecordingResponder boxes;
        MachineTemplate t;
        t.ReadMachineFile(path("edited.mc"));
        if (digits == 50) {
            EXPECT_EQ(t.FileFaults(), Lines{});
            EXPECT_EQ(t.Value(1), 0.5);
        } else {
            ASSERT_EQ(t.FileFaults().size(), 1u);
            EXPECT_EQ(t.FileFaults()[0].rfind(std::to_string(at + 1) + " 行目「<XPOS>=", 0), 0u)
                << t.FileFaults()[0];
            EXPECT_NE(t.FileFaults()[0].find("数値が長すぎます（= の後 50 文字までです）"), std::string::npos);
        }
    }
}

// Some thousands of lines are a template; a file past the line or the
// byte bound is refused at the line that passes it, and the tables stay.
TEST_F(TemplateBounds, FilesPastTheBoundsAreRefusedAtTheLine)
{
    std::string comments;
    for (int i = 0; i < 9000; ++i)
        comments += "*\r\n";
    const std::string big(platform::TextFile::MaxLineBytes, 'A');
    const struct {
        const char* name;
        std::string tail;
        const char* note;  // empty when the file is read
    } cases[] = {
        {"NineThousandComments", "[VALUE:]\r\n" + comments, ""},
        {"ThreeLongLines", "[VALUE:]\r\n" + big + "\r\n" + big + "\r\n" + big + "\r\n", ""},
        {"FiveLongLines", "[VALUE:]\r\n" + big + "\r\n" + big + "\r\n" + big + "\r\n" + big + "\r\n" + big + "\r\n",
         "行目でテンプレートファイルのバイト数の上限（16777216）を超えています"},
        {"CarriageReturns", std::string(100000, '\r'), "行目でテンプレートファイルの行数の上限（10000）を超えています"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = exportedWith("bounds.mc", c.tail);
        platform::RecordingResponder boxes;
        MachineTemplate t;
        t.SetValue(TemplateVar::Feed, 77.0);
        if (*c.note == '\0') {
            t.ReadMachineFile(file);
            EXPECT_EQ(t.Value(TemplateVar::Feed), 40.0);
            EXPECT_EQ(t.FileFaults(), Lines{});
            continue;
        }
        try {
            t.ReadMachineFile(file);
            ADD_FAILURE() << "read";
        } catch (const platform::FileError& e) {
            EXPECT_EQ(e.kind(), platform::FileError::Kind::Format);
            EXPECT_EQ(e.path(), file);
            EXPECT_NE(e.note().find(c.note), std::string::npos) << e.note();
        }
        EXPECT_EQ(t.Value(TemplateVar::Feed), 77.0);
        EXPECT_EQ(t.Line(1), "[TOOLCHENGE:]");
    }
}

} // namespace
