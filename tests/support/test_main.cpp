// Entry point of every test program: a headless application, a private
// settings folder and a private working folder, and message boxes that
// answer by themselves so no test can hang on a dialog.
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>

#include "platform/dialog_responder.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/timing.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QTemporaryDir settings;
    QTemporaryDir work;
    platform::Profile::setFolder(settings.path().toStdString());
    // Qt keeps its own settings (a file dialog's history) there too.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QDir::setCurrent(work.path());
    platform::setPausesEnabled(false);
    platform::setMessageResponder([](const platform::MessageRequest& req) {
        return platform::defaultAnswer(req.buttons);
    });

    // File dialogs are cancelled unless a test answers them itself.
    platform::setFileDialogResponder(
        [](const platform::FileDialogRequest&) { return std::vector<std::string>{}; });

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
