/*
 * Gives the program's top-level windows the font from the settings and offers two helpers for
 * choosing fonts with the right bold or italic face. The manager filters the events of the whole
 * application: the first time a window is shown it receives the font, and the first such window
 * also makes the manager read the settings. Update reads them again and goes through all existing
 * top-level windows, so it is the call to make after the settings change. AssignToForm is the one
 * place that decides which windows are left alone.
 */
#include "desktop/app/settings/FormFontManager.h"

#include "desktop/app/settings/SettingsValues.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/widgets/QtText.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPointer>
#include <QWidget>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vimo {

namespace {

// Uses the run-time type because Qt's own metaObject name would give the nearest base class for a
// class without Q_OBJECT. The namespace is cut off, so "vimo::TForm_ApliParams" becomes
// "TForm_ApliParams"; if demangling fails, the raw type name is used.
std::string className(const QObject* object) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : typeid(*object).name();
    const size_t colon = text.rfind("::");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

} // namespace

// Sets the bold and italic flags, then looks for a real face of the family that matches them and
// selects it by name. Bit 1 of style is bold, bit 2 italic.
QFont StyledScreenFont(const QString& name, int pointSize, int32_t style) {
    QFont font = ScreenFont(name);
    font.setPointSize(std::max(1, pointSize));
    const bool bold = style & 1;
    const bool italic = style & 2;
    font.setBold(bold);
    font.setItalic(italic);
    const QString family = font.family();
    const int wanted = bold ? QFont::Bold : QFont::Normal;
    QString face;
    int bestDistance = 0;
    for (const QString& candidate : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, candidate);
        // Oblique faces count as italic, as QFont::italic() counts them.
        const bool slanted =
            QFontDatabase::font(family, candidate, font.pointSize()).style() != QFont::StyleNormal;
        // Medium itself counts as not bold, the same limit QFont::bold() uses.
        if ((weight > QFont::Medium) != bold || slanted != italic)
            continue;
        // The nearest weight; among equals the plainest name ("Book" before "Condensed").
        const int distance = std::abs(weight - wanted);
        // For bold (700), a face of weight 600 has distance 100 and loses to one of 700 with
        // distance 0. The first matching face is taken whatever bestDistance holds.
        if (face.isEmpty() || distance < bestDistance ||
            (distance == bestDistance && candidate.size() < face.size())) {
            face = candidate;
            bestDistance = distance;
        }
    }
    // Without a matching face the flags set above remain, and Qt picks the nearest font itself.
    if (!face.isEmpty())
        font.setStyleName(face);
    return font;
}

// Choosing another family in the dialog can reset the style; this puts the former one back.
// Starting from a bold font (1), a new family that arrives plain (0) is set again as bold. The
// handler keeps the last family and style in its own captures, and the connection ends with the
// dialog.
void KeepStyleAcrossFamilies(QFontDialog& dialog) {
    const auto styleOf = [](const QFont& font) {
        return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0);
    };
    const QFont start = dialog.currentFont();
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog,
                     [&dialog, styleOf, family = start.family(),
                      style = styleOf(start)](const QFont& font) mutable {
                         // A style chosen within the family is the one to keep.
                         if (font.family() == family) {
                             style = styleOf(font);
                             return;
                         }
                         // Recorded before setCurrentFont, which can call this handler again: the
                         // nested call then sees a known family and returns early instead of
                         // looping.
                         family = font.family();
                         if (styleOf(font) != style)
                             dialog.setCurrentFont(
                                 StyledScreenFont(family, font.pointSize(), style));
                     });
}

// Needs the application object to exist; without it no filter is installed and windows get the
// font only through Update.
TFormFontManager::TFormFontManager() {
    if (qApp)
        qApp->installEventFilter(this);
}

TFormFontManager::~TFormFontManager() = default;

void TFormFontManager::Update() {
    using namespace settings;
    Font = ScreenFont(ToQString(ParamText(u"FontName2", kDefaultFormFont)));
    // Qt rejects point sizes of zero or less, so a bad stored value is raised to 1.
    Font.setPointSize(std::max(1, ParamInt(u"FontSize2", 8)));
    const int32_t style = ParamInt(u"FontStyle2");
    Font.setBold(style & 1);
    Font.setItalic(style & 2);
    for (QWidget* w : QApplication::topLevelWidgets())
        AssignToForm(w);
}

// Ignores null and widgets that are not windows. excludeList holds particular windows, and
// excludeClassList holds class names as className gives them, without a namespace. Child widgets
// without a font of their own inherit the one set here.
void TFormFontManager::AssignToForm(QWidget* form) {
    if (!form || !form->isWindow())
        return;
    if (std::find(excludeList.begin(), excludeList.end(), form) != excludeList.end())
        return;
    const std::string name = className(form);
    if (std::find(excludeClassList.begin(), excludeClassList.end(), name) != excludeClassList.end())
        return;
    // Document windows and the tax-return window keep the fonts of their own settings.
    for (QWidget* child : form->findChildren<QWidget*>())
        if (dynamic_cast<docwindow::TFrame_FormulWindow*>(child))
            return;
    form->setFont(Font);
}

// The filter runs before the window handles its own Show event, so a form that measures itself in
// showEvent, as the settings dialog does, already has the new font.
bool TFormFontManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && !w->property("vimoFontAssigned").toBool()) {
            // Set even if AssignToForm then leaves the window alone, so showing it again does no
            // further work; later font changes reach it through Update.
            w->setProperty("vimoFontAssigned", true);
            if (!IsUpdate)
                Update();
            IsUpdate = true;
            AssignToForm(w);
        }
    }
    // The base class returns false, so the event goes on to its widget.
    return QObject::eventFilter(watched, event);
}

// The application owns the manager and deletes it; the QPointer then turns null, and the next call
// makes a new one instead of using a dead object.
TFormFontManager& GetFormFontManager() {
    static QPointer<TFormFontManager> manager;
    if (!manager) {
        manager = new TFormFontManager();
        manager->setParent(qApp);
    }
    return *manager;
}

} // namespace vimo
