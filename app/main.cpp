// The qelcad program: the application object runs the start-up, the
// event loop runs the program, and at the end only the recent-file list is
// written.
#include <QApplication>
#include <QStringList>

#include <clocale>
#include <string>
#include <vector>

#include "app/Composition.h"
#include "frame/qelcadApp.h"
#include "platform/translation.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt takes the locale from the environment; numbers stay in the C form.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own dialogs and buttons in Japanese, like the program's texts.
    platform::loadQtTranslation();

    // Every drawing window shows its drawing in the drawing view, with the
    // tools' steps, commands, overlay and pictures in it; each subsystem
    // adds its own commands to the frame's table.
    InstallQelcadView(AllViewTools());
    InstallShellCommands();
    CqelcadApp qelcad;
    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());
    if (!qelcad.InitInstance(args))
        return 1;
    const int result = app.exec();
    qelcad.ExitInstance();
    return result;
}
