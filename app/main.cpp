// The qelcad program: the application object runs the start-up, the
// event loop runs the program, and at the end only the recent-file list is
// written.
#include <QApplication>
#include <QStringList>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "classnc/ClassCommands.h"
#include "classnc/ClassElement.h"
#include "classnc/ClassInputWindow.h"
#include "classnc/ClassSteps.h"
#include "contour/ContourCommands.h"
#include "contour/ContourNc.h"
#include "contour/ContourSteps.h"
#include "contour/OffsetCommands.h"
#include "core/Shell.h"
#include "edit/EditSteps.h"
#include "edit/FigureEditCommands.h"
#include "edit/PickEditTools.h"
#include "edit/MoveDialog.h"
#include "edit/RectangleCorners.h"
#include "frame/qelcadApp.h"
#include "platform/translation.h"
#include "view/ViewFactory.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt takes the locale from the environment; numbers stay in the C form.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own dialogs and buttons in Japanese, like the program's texts.
    platform::loadQtTranslation();

    // Every drawing window shows its drawing in the drawing view, with the
    // tools' steps, commands, overlay and pictures in it.
    ViewTools tools;
    tools.steps = [] {
        RegisterEditSteps();
        RegisterContourSteps();
        RegisterClassSteps();
    };
    tools.commands = [](DrawingWindow& window) {
        RegisterClassViewCommands(window);
        RegisterContourNcViewCommands(window);
        RegisterFigureEditViewCommands(window);
    };
    tools.overlay = [](DrawingWindow& window) { DrawNcStartPoints(window); };
    tools.classSymbol = DrawClassElementSymbol;
    tools.classInputWindowShown = ClassInputWindowExists;
    tools.classWindowClickCommand = ClassWindowClickCommand;
    tools.rectangleCornerCount = RectangleCornerFigureCount;
    tools.rectangleCorners = AppendRectangleCorners;
    tools.movePicks = TakeMovePicks;
    InstallQelcadView(std::move(tools));
    // Each subsystem adds its own commands to the frame's table.
    SetShellCommandRegistration([](Shell& shell) {
        RegisterClassFrameCommands(shell);
        RegisterFigureEditFrameCommands(shell);
        RegisterOffsetCommands(shell);
        RegisterContourNcCommands(shell);
        RegisterContourCommands(shell);
        RegisterTrimFrameCommands(shell);
    });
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
