// The settings store: INI groups per section, defaults for missing or
// unreadable values, the redirected folder.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>

#include "platform/profile.h"

using namespace platform;

namespace {

// A private settings folder for one test; the test main's folder is put
// back afterwards.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = QFileInfo(QString::fromStdString(Profile::filePath())).absolutePath().toStdString();
        Profile::setFolder(m_dir.path().toStdString());
    }
    void TearDown() override { Profile::setFolder(m_previous); }

    QTemporaryDir m_dir;
    std::string m_previous;
};

} // namespace

TEST_F(ProfileTest, WritesAndReadsBySectionAndKey)
{
    EXPECT_EQ(Profile::filePath(), (m_dir.path() + "/qelcad.ini").toStdString());
    EXPECT_TRUE(Profile::writeInt("Settings", "Grid", 25));
    EXPECT_TRUE(Profile::writeInt("Settings", "Negative", -7));
    EXPECT_TRUE(Profile::writeString("Files", "fdef1", "/home/用户/工具.tl"));
    EXPECT_TRUE(Profile::writeString("Files", "list", "a, b,c"));
    EXPECT_TRUE(Profile::writeString("Files", "empty", ""));
    EXPECT_EQ(Profile::getInt("Settings", "Grid", 0), 25);
    EXPECT_EQ(Profile::getInt("Settings", "Negative", 0), -7);
    EXPECT_EQ(Profile::getString("Files", "fdef1", "NULL"), "/home/用户/工具.tl");
    EXPECT_EQ(Profile::getString("Files", "list", ""), "a, b,c");
    EXPECT_EQ(Profile::getString("Files", "empty", "x"), "");
    // The same key in two sections is two values.
    EXPECT_EQ(Profile::getInt("Files", "Grid", -1), -1);

    // The values are on disk: a fresh start reads them back.
    Profile::setFolder(m_dir.path().toStdString());
    EXPECT_EQ(Profile::getInt("Settings", "Grid", 0), 25);
    EXPECT_EQ(Profile::getString("Files", "list", ""), "a, b,c");
}

TEST_F(ProfileTest, MissingOrUnreadableValuesGiveTheDefault)
{
    {
        std::ofstream ini(m_dir.path().toStdString() + "/qelcad.ini");
        ini << "[Settings]\nGrid=abc\nScale=12\nBig=99999999999\nList=a,b\n";
    }
    Profile::setFolder(m_dir.path().toStdString());
    EXPECT_EQ(Profile::getInt("Settings", "Grid", 5), 5);
    EXPECT_EQ(Profile::getInt("Settings", "Scale", 5), 12);
    EXPECT_EQ(Profile::getInt("Settings", "Big", 5), 5);
    EXPECT_EQ(Profile::getInt("Settings", "Missing", 5), 5);
    EXPECT_EQ(Profile::getString("Settings", "Missing", "dflt"), "dflt");
    EXPECT_EQ(Profile::getString("Nowhere", "Scale", "dflt"), "dflt");
    EXPECT_EQ(Profile::getString("Settings", "Scale", "dflt"), "12");
    EXPECT_EQ(Profile::getString("Settings", "List", "dflt"), "a,b");
}
