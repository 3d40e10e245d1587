/*
 * Connects the settings pages to the running program. InstallApliParams registers the pages, fills
 * the shared SettingsEffects with the functions that update open documents and switch hints, and
 * gives a document window its menu action for the settings dialog. It can be called for each new
 * window, since the shared parts are set up only while they are absent. DocumentWindowFont needs
 * only the registered defaults and works before any window is installed.
 */
#include "desktop/app/settings/SettingsInstall.h"

#include "base/settings/ApliParams.h"
#include "desktop/app/settings/ApliParamsForm.h"
#include "desktop/app/settings/FormFontManager.h"
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/app/settings/SettingsValues.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/print/qt/WindowFont.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPointer>

namespace vimo {

namespace {

// Documents that follow the default data font or colour take the page's; each is marked
// changed and its window shows the new values.
void updateOpenDocuments(const std::u16string& fontName, int32_t style, int32_t colour) {
    for (QWidget* w : QApplication::allWidgets()) {
        auto* frame = dynamic_cast<docwindow::TFrame_FormulWindow*>(w);
        if (!frame)
            continue;
        bool any = false;
        formdoc::TFormulDataList& docs = frame->Documents();
        for (int32_t i = 0; i < docs.Count(); ++i) {
            formdoc::TFormulData* d = docs.FormulData(i);
            // The two flags have opposite senses: FontDocDefault set means that the document
            // follows the default font, while FontColorDocSelect set means that it has a colour of
            // its own. Documents that already match are passed over and not marked changed.
            const bool font =
                d->FontDocDefault && (d->FontNameDoc != fontName || d->FontStyleDoc != style);
            const bool colourChange = !d->FontColorDocSelect && d->FontColorDoc != colour;
            if (!font && !colourChange)
                continue;
            d->SetChanged(true);
            if (!d->FontColorDocSelect)
                d->FontColorDoc = colour;
            if (d->FontDocDefault) {
                d->FontNameDoc = fontName;
                d->FontStyleDoc = style;
            }
            any = true;
        }
        // The window is refreshed once, after all its documents have been updated.
        if (any)
            frame->UpdateFieldsValue();
    }
}

// Hints ("dymki") of the whole program switched off: tool-tip events go no further.
class HintSwitch : public QObject {
public:
    bool Show = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!Show && event->type() == QEvent::ToolTip)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

void showHints(bool on) {
    // The application owns the filter, and the QPointer becomes null when it is destroyed, so a
    // later call makes a new filter instead of using a dead one.
    static QPointer<HintSwitch> hints;
    if (!qApp)
        return;
    if (!hints) {
        hints = new HintSwitch();
        hints->setParent(qApp);
        qApp->installEventFilter(hints);
    }
    hints->Show = on;
}

} // namespace

void InstallApliParams(docwindow::TFrame_FormulWindow* frame) {
    RegisterSettingsPages();
    GetFormFontManager();
    if (!SettingsEffects().UpdateOpenDocuments)
        SettingsEffects().UpdateOpenDocuments = updateOpenDocuments;
    if (!SettingsEffects().ShowHints) {
        SettingsEffects().ShowHints = showHints;
        // The stored choice must take effect at start, without waiting for the page to be applied.
        // The pages are registered above, so the default for ShowHint is already set.
        showHints(settings::ParamBool(u"ShowHint", true));
    }
    if (!frame)
        return;
    // "Właściwości programu" of the window's menu; settings that were applied reach every
    // document window.
    frame->OnShowApliParams = [](docwindow::TFrame_FormulWindow* window) {
        // The dialog is not modal, so the window may be closed before the settings are applied;
        // the QPointer is then null and the call is skipped.
        QPointer<docwindow::TFrame_FormulWindow> target(window);
        ShowApliParamsModeless([target](QObject*) {
            if (target)
                target->ApliParamsUseAll();
        });
    };
}

QFont DocumentWindowFont(const QFont& base) {
    RegisterSettingsPages();
    return formdoc::WindowFontFromParams(base, GetApliParams());
}

} // namespace vimo
