#pragma once
// A clean start for the application-shell tests: an empty profile, an
// empty working folder, a recorder of every program start and shell open,
// and the real main frame built on them.
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QToolBar>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Composition.h"
#include "frame/InputBar.h"
#include "frame/MainFrame.h"
#include "platform/file_error.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/textfile.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousProfile = std::filesystem::path(platform::Profile::filePath()).parent_path().string();
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(m_profile.isValid());
        ASSERT_TRUE(m_work.isValid());
        platform::Profile::setFolder(m_profile.path().toStdString());
        QDir::setCurrent(m_work.path());
        InstallShellCommands();
        platform::setLaunchResponder([this](const platform::LaunchRequest& r) {
            launches.push_back(r);
            return launchAnswer;
        });
    }

    void TearDown() override
    {
        platform::setLaunchResponder({});
        QDir::setCurrent(m_previousFolder);
        platform::Profile::setFolder(m_previousProfile);
    }

    // The working folder, ending with "/".
    std::string work() const { return m_work.path().toStdString() + "/"; }

    // Writes a text file (CP932 on disk) with the lines given.
    static void writeFile(const std::string& path, const std::vector<std::string>& lines)
    {
        platform::TextFile f(path, platform::TextFile::Mode::Write);
        for (const std::string& line : lines)
            f.writeLine(line);
        f.close();
    }

    std::unique_ptr<CMainFrame> makeFrame()
    {
        auto frame = std::make_unique<CMainFrame>();
        // Program-folder files of the tests live in the working folder.
        frame->Settings().FilePaths.m_ProgramFolder = work();
        return frame;
    }

    std::vector<platform::LaunchRequest> launches;
    bool launchAnswer = true;

private:
    QTemporaryDir m_profile;
    QTemporaryDir m_work;
    std::string m_previousProfile;
    QString m_previousFolder;
};
