#pragma once

// The font of the program's ordinary windows ("Czcionka pozostałych okien:" on the page
// "Ogólne"): every new window gets it when first shown, and Update gives it to the open ones.
// Document windows (those holding a document-window frame) and print windows keep theirs.

#include <QFont>
#include <QObject>

#include <string>
#include <vector>

class QWidget;

namespace vimo {

class TFormFontManager : public QObject {
public:
    TFormFontManager();
    ~TFormFontManager() override;

    // Reads the font from the settings and gives it to every open window.
    void Update();
    void AssignToForm(QWidget* form);

    QFont Font;
    std::vector<QWidget*> excludeList;
    // Class names of windows left alone (the print window's).
    std::vector<std::string> excludeClassList{"TForm_FormulPrint"};
    bool IsUpdate = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The manager of the process, made on first use (owned by the application object).
TFormFontManager& GetFormFontManager();

// The font the settings propose for the program's windows: a face the set-up installs
// (fonts-liberation), not a Windows face that Linux lacks.
inline constexpr const char16_t* kDefaultFormFont = u"Liberation Sans";

// What a font name of the settings is shown with: "MS Sans Serif", the default of settings saved
// by older versions, is shown with the default face.
QFont ScreenFont(const QString& name);

} // namespace vimo
