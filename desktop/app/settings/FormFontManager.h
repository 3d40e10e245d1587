#pragma once

// The font of the program's ordinary windows ("Czcionka pozostałych okien:" on the page
// "Ogólne"): every new window gets it when first shown, and Update gives it to the open ones.
// Document windows (those holding a document-window frame) and print windows keep theirs.

#include "desktop/widgets/ScreenFont.h"

#include <QFont>
#include <QObject>

#include <string>
#include <vector>

class QFontDialog;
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

using widgets::kDefaultFormFont;
using widgets::ScreenFont;

// The screen font of a font name of the settings with its size and style bits (bit 0 bold,
// bit 1 italic), naming the face of the family that has that style ("Book", "Regular",
// "Bold Oblique"). A font dialog preset without a face name looks for the style by a name of
// weights ("Normal", translated with the program's language) that many families do not use, and
// falls back on the family's first face, often a bold or slanted one.
QFont StyledScreenFont(const QString& name, int pointSize, int32_t style);

// A family chosen in the font dialog keeps the style shown before (bold, italic or neither),
// where the dialog on its own would take the new family's first face when the family names
// its faces otherwise ("Book" for "Regular").
void KeepStyleAcrossFamilies(QFontDialog& dialog);

} // namespace vimo
