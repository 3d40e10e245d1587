#pragma once

// The open documents of one document window as the loading and saving of form projects and
// data files see them. The Qt frame answers it with its tabs and page views; batch runs and
// tests answer it with a plain list (no widget). Nothing in this interface draws: the hooks
// that refresh the screen have empty defaults, so a window without a screen overrides only
// the document list, the calculator manager and the two choices of a file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::formdoc {
class TFormulData;
class TFormulDataList;
} // namespace vimo::formdoc

namespace vimo::calc {
class TFormulCalcManager;
} // namespace vimo::calc

namespace vimo::docwindow {

using formdoc::TFormulData;

class IOpenDocuments {
public:
    // The template document (never shown): its clipboard holds the set-wide values
    // "DataFileName" (the set's data file) and "DBFormulName".
    virtual TFormulData& TemplateDocument() = 0;
    // Every open document of the window (the window owns them).
    virtual formdoc::TFormulDataList& Documents() = 0;
    // The documents in the order they are saved: those of the tabs in tab order, then the
    // others of the list in list order.
    virtual std::vector<TFormulData*> DocumentsInSaveOrder() = 0;
    // A new empty document put in the list, its handlers copied from the template document and
    // the window's load flags (DataLoadToVimoCalc, DataLoadOnlyNoEmpty, NoShortLockVimoCalc)
    // copied to it; with userInterface it also gets a page view and a tab (CreateNewFormul).
    virtual TFormulData* CreateNewFormul(bool userInterface) = 0;
    // Removes a document (with allKit its whole kit from the top main document) and frees it,
    // its calculator and its page view; false for null or the template (RemoveFormul).
    virtual bool RemoveFormul(TFormulData* document, bool allKit) = 0;
    // Removes every document (RemoveFormuls).
    virtual void RemoveFormuls() = 0;
    // A load that replaces the open documents puts them aside first: out of the window with
    // everything that serves them, so that a refused load gives them back as they were, and
    // they go once the load's documents stay. False: this window removes them instead
    // (RemoveFormuls) and has nothing to give back.
    virtual bool PutDocumentsAside() {
        RemoveFormuls();
        return false;
    }
    virtual void GiveDocumentsBack() {}
    virtual void DropDocumentsAside() {}
    // Asked once a load that replaced the open documents has loaded (and calculated) its own,
    // before those put aside go: why the window refuses them (told in a box, the set put aside
    // given back), empty to keep them.
    virtual std::u16string CheckLoaded() { return {}; }
    // Around every load, kept or refused (nested loads count as one): while it runs, the names
    // the window shows its documents by are not yet those they keep. Its end gives the window
    // its set as it stays - the documents' captions, their tabs and tree - before the load's
    // boxes are shown over it.
    virtual void BeginLoad() {}
    virtual void EndLoad() {}
    // The document of the current tab; null without tabs.
    virtual TFormulData* CurrentDocument() = 0;
    // The window's calculator manager; it owns the calculators of the documents.
    virtual calc::TFormulCalcManager& CalcManager() = 0;

    // The window's "calculate and report all errors" mode (CalcAllErrors).
    virtual bool CalcAllErrors() { return false; }

    // Choices of a file. The default (no screen) chooses nothing.
    // The project of a data-file block was not found: "Wybierz plik z definicją dokumentu o
    // symbolu %s." with fileName preset; true with the chosen name.
    virtual bool ChooseProjectFile(std::u16string_view title, std::u16string& fileName) {
        (void)title;
        (void)fileName;
        return false;
    }
    // The save-as dialog (SaveForm) with fileName preset; true with the chosen name.
    virtual bool ChooseDataFileToSave(std::u16string& fileName) {
        (void)fileName;
        return false;
    }
    // The last file names of the open-data and open-project dialogs (their folders are
    // searched for a project a data file names); empty without dialogs.
    virtual std::u16string OpenDataDialogFileName() { return {}; }
    virtual std::u16string OpenProjectDialogFileName() { return {}; }

    // Tabs. SelectTab selects the tab at index and shows it (TabControlChange).
    virtual int32_t TabCount() { return 0; }
    virtual void SelectTab(int32_t index) { (void)index; }

    // The zoom of the document's page view in percent (-1: fit to width); 0 without a view.
    virtual double ViewScale(TFormulData* document) {
        (void)document;
        return 0;
    }
    virtual void SetViewScale(TFormulData* document, double scale) {
        (void)document;
        (void)scale;
    }

    // Screen refreshes the loaders ask for; nothing without a screen.
    virtual void BeginPageBoxUpdate() {}
    virtual void EndPageBoxUpdate() {}
    virtual void BeginBusy() {}
    virtual void EndBusy() {}
    virtual void UpdateCaptions() {}
    virtual void RefreshControls() {}
    virtual void MenuUpdate() {}
    // The set was written to its data file: what the documents hold now is the saved state.
    virtual void DataSaved() {}
    // Every page view redraws its field values (UpdateFieldsValue).
    virtual void UpdateFieldsValue() {}
    // The error panel: update its errors and show or hide it.
    virtual void UpdateErrorPanel() {}
    // The selected tab's page view takes the focus when it can.
    virtual void FocusCurrentView() {}
    // A document of the program's resources' project, kept from an earlier load and emptied,
    // put in the place of the new document made for a block; null builds it from the project.
    virtual TFormulData* KeptDocument(std::u16string_view project, TFormulData* made) {
        (void)project;
        (void)made;
        return nullptr;
    }
    // The document was built from the program's resources' project.
    virtual void DocumentBuilt(std::u16string_view project, TFormulData* document) {
        (void)project;
        (void)document;
    }

protected:
    ~IOpenDocuments() = default;
};

} // namespace vimo::docwindow
