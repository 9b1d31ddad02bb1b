/*
 * Loads Qt's Japanese texts from its translations folder and hands them to the running
 * application, which owns the translator.
 */
#include "platform/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool loadQtTranslation()
{
    static bool loaded = false;
    if (loaded)
        return true;
    QCoreApplication* app = QCoreApplication::instance();
    // Failing here leaves loaded false, so a call made later can still succeed.
    if (app == nullptr)
        return false;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    loaded = true;
    return true;
}

} // namespace platform
