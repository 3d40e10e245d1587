/*
 * Finds Qt's Polish texts in one of two folders and installs them in the application, at most once
 * for each application object.
 */
#include "desktop/app/screen/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vimo::app {

bool InstallQtPolishTranslations(QCoreApplication& application) {
    // The named child marks the work as done; it dies with the application, so a new one loads the
    // texts again.
    if (application.findChild<QTranslator*>(QStringLiteral("vimoQtPolish")))
        return true;
    auto* translator = new QTranslator(&application);
    translator->setObjectName(QStringLiteral("vimoQtPolish"));
    // Qt's own folder first, then where Debian installs the translations of Qt 6.
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& folder : folders) {
        if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                             QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    // Nothing was loaded, so no marker may remain and a later call can try again.
    delete translator;
    return false;
}

} // namespace vimo::app
