#pragma once

// Qt's own texts in Polish: the standard buttons ("Anuluj", "Tak", "Nie"), the file and folder
// dialogs ("Szukaj w", "Nazwa pliku"), the context menus of edit fields.

class QCoreApplication;

namespace vimo::app {

// Loads Qt's Polish translation ("qtbase_pl", Debian's qt6-translations-l10n) into the
// application, once. False when the translation is not installed: Qt's dialogs then stay in
// English and the program goes on.
bool InstallQtPolishTranslations(QCoreApplication& application);

} // namespace vimo::app
