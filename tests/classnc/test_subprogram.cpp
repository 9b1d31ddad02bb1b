// The sub-program markers and names of the class NC output.
#include <gtest/gtest.h>

#include <functional>

#include "classnc/ClassNcMaker.h"
#include "classnc/MachineTemplate.h"
#include "classnc/NcFile.h"
#include "classnc_fixture.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"

namespace {

class SubPrograms : public ClassNcFiles {
protected:
    // Runs the callback on a real file and returns what reached the disk, with carriage returns
    // dropped so that expectations can use plain line feeds.
    std::string markers(const std::function<void(NcFile&)>& write)
    {
        {
            platform::TextFile f(path("marked.nc"), platform::TextFile::Mode::Write);
            NcFile nc(f);
            write(nc);
            // Has to come before the close, while the text file can still take what the NC file
            // holds back.
            nc.flush();
            f.close();
        }
        std::string text;
        for (char c : slurp(path("marked.nc")))
            if (c != '\r')
                text += c;
        return text;
    }

    ClassNcMaker maker;
    MachineTemplate machine;
};

TEST_F(SubPrograms, NamesByMode)
{
    std::string name;
    maker.SetSubNameMode(0);
    maker.SplitOutputName("/work/O1000.nc");
    maker.MakeSubName(name, machine);
    EXPECT_EQ(name, "O1001.nc\n");
    // A new output name restarts the numbering: O1000 led to 1001, while CL has no number and
    // leads to 0001.
    maker.SplitOutputName("/work/CL.nc");
    maker.MakeSubName(name, machine);
    EXPECT_EQ(name, "O0001.nc\n");

    maker.SetSubNameMode(2);  // usr5 bit 2
    EXPECT_EQ(maker.m_SubNameMode, 2);
    maker.MakeSubName(name, machine);
    EXPECT_EQ(name, "CL0002.nc\n");
    maker.SplitOutputName("/work/A B.1.nc");  // blank and point of the name
    maker.MakeSubName(name, machine);
    EXPECT_EQ(name, "A0B10002.nc\n");

    // The argument is a set of option bits, not the mode itself: 4 | 2 is 6 and gives mode 3.
    maker.SetSubNameMode(4 | 2);  // bit 3 wins
    EXPECT_EQ(maker.m_SubNameMode, 3);
    maker.SplitOutputName("/work/CL.nc");
    // The count runs on from call to call, so it is cleared to get C01. N01 comes from NSeq 1 and
    // D100 from the diameter 10.0; the second call moves only the count, to C02.
    maker.m_SubCount = 0;
    machine.SetValue(TemplateVar::NSeq, 1);
    machine.SetDiameter(10.0);
    maker.MakeSubName(name, machine);
    EXPECT_EQ(name, "CL-N01C01-D100.nc\n");
    maker.MakeSubName(name, machine);
    EXPECT_EQ(name, "CL-N01C02-D100.nc\n");
    // Template words in the file's name stay plain text.
    maker.SplitOutputName("/work/G91<ZSEQ>%d.nc");
    maker.m_SubCount = 0;
    maker.MakeSubName(name, machine);
    EXPECT_EQ(name, "G91<ZSEQ>%d-N01C01-D100.nc\n");
    // G91 in the file name must not switch the machine to incremental, nor may <ZSEQ> move the
    // sequence value.
    EXPECT_FALSE(machine.IsIncremental());
    EXPECT_EQ(machine.Value(TemplateVar::ZSeq), 1001.0);
}

TEST_F(SubPrograms, MarkersOpenAndClose)
{
    maker.m_SubMarkersOn = true;
    maker.SplitOutputName("/work/CL.nc");
    platform::RecordingResponder boxes;
    EXPECT_EQ(markers([&](NcFile& f) {
                  // The state is set by the caller, as the open call takes it as its argument. The
                  // first close returns it to NoMarker, so the second finds nothing open: it shows
                  // the box and writes no line.
                  maker.m_SubMarkerState = ClassNcMaker::OpenMarker;
                  maker.OutSubMarker(f, machine, maker.m_SubMarkerState);
                  f.writeText("G81X1\n");
                  maker.OutSubMarker(f, machine, ClassNcMaker::CloseMarker);
                  maker.OutSubMarker(f, machine, ClassNcMaker::CloseMarker);  // none open
              }),
              "===SUB OPEN:O0001.nc\nG81X1\n===SUB CLOSE:\n");
    EXPECT_EQ(maker.m_SubMarkerState, ClassNcMaker::NoMarker);
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"開始されてないのに、サブ終了の指示がきました\n問題ありです"});
}

TEST_F(SubPrograms, MarkersOffWriteNothingAndCountNothing)
{
    maker.SplitOutputName("/work/CL.nc");
    platform::RecordingResponder boxes;
    // m_SubMarkersOn is left at its default here. A close without an open would show a box if
    // markers were on, so the empty box list proves the switch is looked at first.
    EXPECT_EQ(markers([&](NcFile& f) {
                  maker.OutSubMarker(f, machine, ClassNcMaker::OpenMarker);
                  maker.OutSubMarker(f, machine, ClassNcMaker::CloseMarker);
              }),
              "");
    EXPECT_EQ(maker.m_SubNumber, 0);
    EXPECT_EQ(maker.m_SubCount, 0);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
