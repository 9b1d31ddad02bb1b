// The NC program gathered in memory writes the bytes the text file writes
// when it is given the same texts one call each, and a full disk still
// fails the program and keeps the one before.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "classnc/NcFile.h"
#include "classnc_fixture.h"
#include "platform/file_error.h"
#include "platform/textfile.h"
#include "test_full_disk.h"

namespace {

class NcFileTest : public ClassNcFiles {
protected:
    // The bytes of texts written one call each to the text file, and
    // through the NC file.
    std::string direct(const std::vector<std::string>& texts)
    {
        {
            platform::TextFile f(path("direct.nc"), platform::TextFile::Mode::Write);
            for (const std::string& t : texts)
                f.writeText(t);
            f.close();
        }
        return slurp(path("direct.nc"));
    }
    std::string gathered(const std::vector<std::string>& texts)
    {
        {
            platform::TextFile f(path("gathered.nc"), platform::TextFile::Mode::Write);
            NcFile nc(f);
            for (const std::string& t : texts)
                nc.writeText(t);
            nc.flush();
            f.close();
        }
        return slurp(path("gathered.nc"));
    }
};

TEST_F(NcFileTest, LineEndsAndCodePageAsOneCallPerText)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"\n"},
        {"X1.0\n", "Y2.0\n"},
        {"G80", " M09\n"},
        {"A\r\n", "B\r", "\n", "C\r", "\r\n"},  // a CR ends one text, LF starts the next
        {"\n\n", "\r\n\r\n", "\r", "\r"},
        {"(穴あけ D8.0)\n", "X0.0\n", "全角\r", "\n"},
        {"end without a line end"},
        {"X1.0\n", std::string(40000, 'L') + "\n\r\n", "Y2.0\n"},  // more than a block holds
    };
    for (const std::vector<std::string>& texts : cases)
        EXPECT_EQ(gathered(texts), direct(texts)) << ::testing::PrintToString(texts);
}

TEST_F(NcFileTest, ALongRunOfMixedTextsAcrossManyBlocks)
{
    std::mt19937 random(38);
    const std::vector<std::string> pieces = {"X125.0 Y12.5\n", "X250.0 \n", "\n", "G80", " M09\n", "\r",
                                             "\r\n", "(TOOL LEVEL  NO  1)\n", "(センタ D3.0)\n", "",
                                             std::string(300, 'Z') + "\n", "N1   \n"};
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    while (bytes < 400000) {
        texts.push_back(pieces[random() % pieces.size()]);
        bytes += texts.back().size();
    }
    EXPECT_EQ(gathered(texts), direct(texts));
}

TEST_F(NcFileTest, AFullDiskFailsTheProgramAndKeepsTheEarlierOne)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const std::string program = disk.path("CL.nc");
    spit(program, "earlier program\r\n");
    disk.fill(32768);
    EXPECT_THROW(
        {
            platform::TextFile f(program, platform::TextFile::Mode::Replace);
            NcFile nc(f);
            for (int i = 0; i < 20000; ++i)
                nc.writeText("X125.0 Y12.5\n");
            nc.flush();
            f.close();
        },
        platform::FileError)
        << disk.how();
    disk.release();
    EXPECT_EQ(slurp(program), "earlier program\r\n");
}

} // namespace
