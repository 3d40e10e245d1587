/*
 * Fetches a pre-filled return as XML, turns it into a data text with the importer library and
 * loads that into the window, or into a new one if the window holds documents. The steps form a
 * chain in which any failure ends the command before a document is touched. The library and its
 * function are checked first, so the user is not led through the fetch when the result could not
 * be converted.
 */
#include "desktop/app/imports/PFRImport.h"

#include "base/program/UiServices.h"
#include "desktop/app/imports/ImportCommand.h"
#include "desktop/imports/prefilled/ImportPFR.h"
#include "desktop/imports/prefilled/XMLRozliczenie.h"
#include "desktop/imports/selection/ImportSelectionForm.h"
#include "platform/DynamicLibrary.h"
#include "platform/TextCodec.h"

namespace vimo::app {

namespace {

const char16_t kLoadCaption[] = u"Wczytanie PFR";

} // namespace

void RunPFRImport(IImportTarget& window, bool pit37, void* parentWindow,
                  const std::vector<std::string>& importerFolders) {
    using imports::TImportSelectionForm;
    const std::string path = TImportSelectionForm::FindNewImportModulePath(importerFolders);
    if (path.empty()) {
        uiServices().message(kLoadCaption,
                             u"Nie znalazłem modułu importu " +
                                 utf8ToUtf16(TImportSelectionForm::kModuleFileName),
                             UiServices::Icon::Error);
        return;
    }
    // The library is loaded for this command only and released whatever happens.
    DynamicLibrary library;
    if (!library.tryLoad(path)) {
        uiServices().message(
            kLoadCaption, u"Błąd załadowania modułu importu: " + utf8ToUtf16(library.lastError()),
            UiServices::Icon::Error);
        return;
    }
    // The function pointer is valid only while the library stays loaded, so it must not be kept
    // beyond this command.
    const auto transfer = library.find<importer::TTransferZestawNewToVimoZOQString>(
        "TransferZestawNewToVimoZOQString");
    if (!transfer) {
        uiServices().message(kLoadCaption,
                             u"W module importu " + utf8ToUtf16(path) +
                                 u" brak metody: TransferZestawNewToVimoZOQString.",
                             UiServices::Icon::Error);
        return;
    }
    std::u16string xml;
    try {
        if (!imports::TImportPFR::OpenFormAndReadXML(
                parentWindow, 2016, pit37 ? imports::pfr_PIT37 : imports::pfr_PIT38, xml))
            return;
    } catch (...) {
        // The fetch has said what went wrong.
        return;
    }
    if (xml.empty())
        return;
    imports::TXMLRozliczenie reader(xml);
    // A reference to what the reader holds, so the reader has to outlive each use of set,
    // including the caption at the end.
    const auto& set = reader.DataTramsferSet();
    if (!set) {
        uiServices().message(u"Odczyt PFR", u"Wystąpił błąd podczas odczytu zeznania.",
                             UiServices::Icon::Error);
        return;
    }
    // Declared after the library and therefore destroyed before it, so the text is released while
    // the module is still loaded.
    BstrHolder text;
    if (!transfer(set.get(), 0, text.put()))
        return;
    TImportLines documents, linkData;
    SplitExtData(std::u16string(text.view()), documents, linkData);
    if (documents.empty())
        return;
    // Ends as the window that received the documents, or null if neither way of loading worked;
    // captions are then left alone.
    IImportTarget* target = &window;
    if (window.HasDocuments())
        target = window.OpenInNewWindow(documents);
    else if (!window.LoadDataText(documents))
        target = nullptr;
    // Only a joint return of spouses gets the joint caption; the separate one is not used here.
    if (target)
        target->SetCaptions(set->GetRodzajRozliczenia() == dti::rrMalzonkowRazem, false);
}

} // namespace vimo::app
