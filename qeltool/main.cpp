// The qeltool program: edits a tool file in its one dialog.
#include <QApplication>
#include <QStringList>

#include <clocale>
#include <string>
#include <vector>

#include "platform/translation.h"
#include "qeltool/qeltoolApp.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt takes the locale from the environment; numbers stay in the C form.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own dialogs and buttons in Japanese, like the program's texts.
    platform::loadQtTranslation();

    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());
    CqeltoolApp qeltool;
    qeltool.InitInstance(args);
    return 0;
}
