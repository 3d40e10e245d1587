/*
 * Shows help on a form field. When the provider has a legal basis or additional information,
 * ShowFieldHelp opens a pop-up menu and the chosen item comes back through Choose; otherwise it
 * tries the pages listed by FieldHelpPages until one opens. The brochure item calls ShowFieldHelp
 * again without a provider, which leads to the pages and not to another menu. The help archive and
 * the last pop-up are kept in statics shared by all calls.
 */
#include "desktop/formdoc/view/FieldHelpPopup.h"

#include "base/html/HtmlSources.h"
#include "base/resources/HTAFile.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/Folders.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <filesystem>
#include <optional>

namespace vimo::formdoc {

namespace {

constexpr char16_t kArchiveName[] = u"HELPVimo2016NG.HTA";

// The help archive, its index of pages and the page-name table "helpindex.txt", read once.
struct HelpArchive {
    std::u16string File;
    tHTAFile Archive;
    THtmlLinkTable Index;
    // Means that reading was tried, not that it worked: after a failure nothing is read again
    // until SetFieldHelpArchive clears it.
    bool Loaded = false;
};

std::optional<std::u16string>& archiveOverride() {
    static std::optional<std::u16string> name;
    return name;
}

HelpArchive& helpArchive() {
    static HelpArchive state;
    if (state.Loaded)
        return state;
    state.Loaded = true;
    state.Archive.Clear();
    state.Index = THtmlLinkTable();
    std::error_code ec;
    const std::u16string beside = utf8ToUtf16(GetProgramDir()) + kArchiveName;
    state.File = archiveOverride() ? *archiveOverride() : beside;
    try {
        // With the error code passed in, a path that cannot be examined counts as missing and does
        // not throw.
        if (std::filesystem::is_regular_file(utf16ToUtf8(state.File), ec)) {
            state.Archive.LoadFromFile(state.File);
        } else {
            std::string bytes;
            // The built-in resource replaces only the default file; a name set by
            // SetFieldHelpArchive that is not found leaves the archive empty.
            if (archiveOverride() || !LoadResourceToStream(kArchiveName, bytes))
                return state;
            // File must name the source really used, since ShowFieldHelp compares it with each
            // page's file and passes it on to the help window.
            state.File = kArchiveName;
            state.Archive.LoadFromStream(&bytes);
        }
        std::string index;
        state.Archive.CopyToStream(&index, u"helpindex.txt");
        state.Index.LoadFromText(cp1250ToUtf16(index));
    } catch (...) {
        // An exception from the index also ends here, so the archive is emptied as a whole and the
        // caller carries on without it.
        state.Archive.Clear();
    }
    return state;
}

// Compares without regard to case, Polish letters included. An index line counts up to its "=";
// without one, find returns npos and the whole line is the name.
bool archiveHolds(const tHTAFile& archive, std::u16string_view page) {
    const std::u16string wanted = toUpperPl(page);
    for (const std::u16string& line : archive.index())
        if (toUpperPl(std::u16string_view(line).substr(0, line.find(u'='))) == wanted)
            return true;
    return false;
}

// The pop-up last made. It must go before the application object does, never at exit.
THTMLHelpPopupmenu*& heldPopup() {
    static THTMLHelpPopupmenu* popup = nullptr;
    return popup;
}

// Takes ownership of the new pop-up and deletes the one before it. The clean-up is connected once,
// and the flag is set only when an application object exists, so an earlier call leaves the
// connecting to a later one.
void holdPopup(THTMLHelpPopupmenu* popup) {
    static bool watching = false;
    if (!watching && qApp) {
        watching = true;
        QObject::connect(qApp, &QObject::destroyed, [] {
            delete heldPopup();
            heldPopup() = nullptr;
        });
    }
    delete heldPopup();
    heldPopup() = popup;
}

// A field may name itself as its main field. The loops that climb through MainField stop here and
// would otherwise never end.
bool isOwnMain(const TFormulField* f) {
    return !f->MainField() || f->MainField() == f;
}

bool hasBrochure(const TFormulField* f) {
    return !f->HelpLink().empty() && f->FormulData && !f->FormulData->HelpFileName.empty();
}

} // namespace

// Without a form document its three texts stay empty, so HasBrochure answers false.
FieldHelpFacts FieldHelpFactsOf(const TFormulField& field) {
    FieldHelpFacts facts;
    facts.Symbol = field.Symbol();
    facts.SubSymbol = field.SubSymbol();
    facts.HelpLink = field.HelpLink();
    if (const TFormulData* doc = field.FormulData) {
        facts.ProjectSymbol = doc->ProjectSymbol();
        facts.HelpFileName = doc->HelpFileName;
        facts.HelpIndexFileName = doc->HelpIndexFileName;
    }
    return facts;
}

std::vector<FieldHelpPage> FieldHelpPages(const FieldHelpFacts& facts, std::u16string_view archive,
                                          const THtmlLinkTable& index) {
    const std::u16string file(archive);
    const std::u16string form = index.Map(facts.ProjectSymbol);
    std::vector<FieldHelpPage> pages;
    // From the most specific page to the most general. For form F, link L, symbol S and subsymbol
    // T the names are F_L.htm, F_S.htm, F.htm at L and F.htm at S_T, each mapped through the
    // index; both entries with L drop out when the link is empty.
    if (!facts.HelpLink.empty())
        pages.push_back({file, index.Map(form + u"_" + facts.HelpLink + u".htm"), u""});
    pages.push_back({file, index.Map(form + u"_" + facts.Symbol + u".htm"), u""});
    if (!facts.HelpLink.empty())
        pages.push_back({file, index.Map(form + u".htm"), facts.HelpLink});
    pages.push_back({file, index.Map(form + u".htm"), facts.Symbol + u"_" + facts.SubSymbol});
    if (facts.HasBrochure())
        pages.push_back({facts.HelpFileName, facts.HelpIndexFileName, facts.HelpLink});
    return pages;
}

std::vector<std::pair<std::u16string, int>> FieldHelpMenuItems(const FieldHelpFacts& facts,
                                                               IRTabPomocyEx* provider) {
    std::vector<std::pair<std::u16string, int>> items;
    if (facts.HasBrochure())
        items.emplace_back(u"\"Broszura informacyjna\"", kHelpBrochure);
    if (provider && provider->PomocExExists())
        items.emplace_back(u"Dodatkowe informacje", kHelpAdditional);
    if (provider && provider->PodstawaPrawnaExists())
        items.emplace_back(u"Podstawa prawna", kHelpLegalBasis);
    return items;
}

THTMLHelpPopupmenu::THTMLHelpPopupmenu(QWidget* window, QWidget* control, TFormulField* field,
                                       IRTabPomocyEx* provider)
    : FPopup(std::make_unique<QMenu>()), FSenderwindow(window), FSenderControl(control),
      FField(field), FRTabPomocyEx(provider) {}

THTMLHelpPopupmenu::~THTMLHelpPopupmenu() = default;

void THTMLHelpPopupmenu::AddItem(std::u16string_view Tx, int ID) {
    QAction* item = FPopup->addAction(ToQString(Tx));
    item->setData(ID);
    // The menu is the context object, so the connection ends with it; the captured this owns that
    // menu.
    QObject::connect(item, &QAction::triggered, FPopup.get(), [this, ID] { Choose(ID); });
}

void THTMLHelpPopupmenu::Popup(QWidget* ParentControl) {
    const QPoint at = ParentControl ? ParentControl->mapToGlobal(ParentControl->rect().bottomLeft())
                                    : QPoint(0, 0);
    // QMenu::popup returns at once, so this object has to outlive the call; holdPopup keeps it
    // until the next menu.
    FPopup->popup(at);
}

void THTMLHelpPopupmenu::showText(std::u16string title, const std::u16string& text) {
    if (FField)
        title += u" dla poz. " + FField->ExtSymbol();
    ShowHTMLText(FSenderwindow,
                 u"<head><title>" + title + u"</title></head><html>" + text + u"</html>", u"",
                 false);
}

void THTMLHelpPopupmenu::Choose(int ID) {
    // The ComPtr member keeps the provider usable here, long after ShowFieldHelp has returned.
    // Each case asks again whether its text exists.
    IRTabPomocyEx* provider = FRTabPomocyEx.get();
    switch (ID) {
    case kHelpLegalBasis:
        if (provider && provider->PodstawaPrawnaExists())
            showText(u"Podstawa prawna", provider->PodstawaPrawna());
        break;
    case kHelpAdditional:
        if (provider && provider->PomocExExists())
            showText(u"Dodatkowe informacje", provider->PomocEx());
        break;
    case kHelpBrochure:
        // Climbs to the nearest main field with a brochure. FField itself moves, so Field() then
        // gives the field found, or null if there was none.
        while (FField && !hasBrochure(FField))
            FField = isOwnMain(FField) ? nullptr : FField->MainField();
        // The null provider matters: with a menu to show, holdPopup would delete this object while
        // its own Choose is still running.
        if (FField)
            ShowFieldHelp(FSenderwindow, FSenderControl, FField, nullptr);
        break;
    default:
        break;
    }
}

bool ShowFieldHelp(QWidget* Window, QWidget* Control, TFormulField* Field,
                   IRTabPomocyEx* Provider) {
    if (!Field || !Field->FormulData)
        return false;
    HelpArchive& help = helpArchive();
    const bool legal = Provider && Provider->PodstawaPrawnaExists();
    const bool extra = Provider && Provider->PomocExExists();
    if (legal || extra) {
        // The provider stays alive while the menu is open.
        holdPopup(new THTMLHelpPopupmenu(Window, Control, Field, Provider));
        QWidget* anchor = QApplication::focusWidget();
        // The focused widget is used only if it is Control or lies within it; otherwise the menu
        // opens at the window.
        if (!anchor || !Control || (anchor != Control && !Control->isAncestorOf(anchor)))
            anchor = Window;
        TFormulField* field = Field;
        // When both texts exist, the menu items come from the first field up the chain with a
        // brochure, or from the topmost field. With one text the field itself decides.
        if (legal && extra)
            while (!hasBrochure(field) && !isOwnMain(field))
                field = field->MainField();
        for (const auto& [caption, id] : FieldHelpMenuItems(FieldHelpFactsOf(*field), Provider))
            heldPopup()->AddItem(caption, id);
        heldPopup()->Popup(anchor);
        return true;
    }
    const FieldHelpFacts facts = FieldHelpFactsOf(*Field);
    for (const FieldHelpPage& page : FieldHelpPages(facts, help.File, help.Index)) {
        const bool inArchive = page.File == help.File;
        // Archive pages are checked against the index before a window is opened for them; a
        // brochure lies in another file and goes straight to ShowHTMLForm.
        if (inArchive && (!help.Archive.isLoaded() || !archiveHolds(help.Archive, page.Page)))
            continue;
        if (ShowHTMLForm(Window, page.File, page.Page, u"", false, false, false, page.Anchor))
            return true;
    }
    return false;
}

THTMLHelpPopupmenu* FieldHelpPopup() {
    return heldPopup();
}

void SetFieldHelpArchive(std::u16string_view fileName) {
    archiveOverride() = std::u16string(fileName);
    // Clearing the flag is enough, as the next helpArchive call empties the archive and the index
    // before it reads.
    helpArchive().Loaded = false;
}

} // namespace vimo::formdoc
