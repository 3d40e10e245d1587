/*
 * Registers the settings pages with the defaults of their settings and holds the functions that
 * applied pages call. RegisterSettingsPages may be called repeatedly, as it stops when it finds
 * its pages in the registry. SettingsEffects gives the one shared object through which pages reach
 * the rest of the program without depending on it.
 */
#include "desktop/app/settings/SettingsPages.h"

#include "base/settings/ApliParams.h"
#include "desktop/app/settings/FormFontManager.h"

namespace vimo {

TZOQLabel::TZOQLabel(const QString& text, QWidget* parent, bool transparent)
    : QLabel(text, parent) {
    // Filled with its own background, so nothing behind it needs painting first.
    setAutoFillBackground(!transparent);
}

TSettingsEffects& SettingsEffects() {
    static TSettingsEffects effects;
    return effects;
}

void RegisterSettingsPages() {
    // One page name stands for the whole set, so it must stay among the names registered below;
    // otherwise each call would add the pages again.
    for (const TParamsFrameClass& c : ParamsFrameClasses())
        if (std::string_view(c.ClassName) == "TFrame_UniversalParams")
            return;
    TApliParams& params = GetApliParams();
    // Defaults are given as text, and only for keys without one, so a default set earlier by other
    // code is kept.
    for (const auto& [key, value] : {std::pair{u"ShowHint", u"1"},
                                     {u"FontName", kDefaultFormFont},
                                     {u"FontSize", u"8"},
                                     {u"FontStyle", u"0"},
                                     {u"FontName2", kDefaultFormFont},
                                     {u"FontSize2", u"8"},
                                     {u"FontStyle2", u"0"},
                                     {u"AALevel", u"1"},
                                     {u"AALevelPrint", u"0"},
                                     {u"AspectRatio", u"100"},
                                     {u"AspectRatioPrinter", u"100"},
                                     {u"ScaleStep", u"15"},
                                     {u"AutoDict", u"1"},
                                     {u"AutoFill", u"1"},
                                     {u"AutoSave", u"1"},
                                     {u"AutoSaveCount", u"3"},
                                     {u"UpperCaseDef", u"1"},
                                     {u"FontDoc", u"0"},
                                     {u"FontNameDoc", u"Arial"},
                                     {u"FontStyleDoc", u"0"}})
        if (!params.GetDefault(key))
            params.SetDefault(key, value);
    // The creator is copied into the stored function, because it must outlive this call. The form
    // is passed on as the plain QWidget that the page constructors take.
    const auto page = [](const char* name, auto create) {
        RegisterParamsFrame({name, [create](TForm_ApliParams* owner) { return create(owner); }});
    };
    // The calls follow the tab order. The name is what the page's ClassName returns, which here
    // differs from the C++ class name.
    page("TFrame_FoldersParams", [](QWidget* o) { return new TFrame_FoldersParamsPage(o); });
    page("TFrame_UniversalParams", [](QWidget* o) { return new TFrame_UniversalParams(o); });
    page("TFrame_GraphParams", [](QWidget* o) { return new TFrame_GraphParams(o); });
    page("TFrame_ScaleParams", [](QWidget* o) { return new TFrame_ScaleParams(o); });
    page("TFrame_DictParams", [](QWidget* o) { return new TFrame_DictParams(o); });
    page("TFrame_InternetParams", [](QWidget* o) { return new TFrame_InternetParams(o); });
    page("TFrame_DocParams", [](QWidget* o) { return new TFrame_DocParams(o); });
}

} // namespace vimo
