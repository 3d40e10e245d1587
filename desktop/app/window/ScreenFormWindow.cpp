/*
 * Provides the on-screen form window: a TForm_FormWindow whose frame is paired with the data
 * object FData and whose file commands are answered here. Loading and saving are mostly forwarded
 * to FData, while opening goes through the frame and adding files ends with a check of the whole
 * window. InstallScreenFormWindow registers a factory, so callers can create the window knowing
 * only IFormWindow.
 */
#include "desktop/app/window/ScreenFormWindow.h"

#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "desktop/app/FormWindow.h"
#include "desktop/app/SetFiles.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/docwindow/data/DataFileMail.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <set>
#include <vector>

namespace vimo::app {

namespace {

const char16_t kDataFilter[] = u"Zeznania PIT za 2016 r.|*.VIMO2016NG";

class TScreenFormWindow final : public TForm_FormWindow,
                                public IFormWindow,
                                private docwindow::IFrameFileCommands {
public:
    // FData works on the frame of the base class, which must exist once the base constructor is
    // done. The frame gets a plain pointer to this object for its commands.
    TScreenFormWindow() : FData(*FormulWindowFrame) { FormulWindowFrame->FileCommands = this; }
    // The pointer is withdrawn before FData and the base are destroyed, so the frame cannot send a
    // command to a half-destroyed window.
    ~TScreenFormWindow() override { FormulWindowFrame->FileCommands = nullptr; }

    docwindow::TFormulWindowData& Data() override { return FData; }
    void Show() override { show(); }
    void SetAutoUpdateActive(bool active) override {
        FormulWindowFrame->SetAutoUpdateActive(active);
    }
    // The qualified name calls the base body directly; an unqualified call would come back to this
    // override without end.
    void LoadFormul(std::u16string_view fileName) override { IFormWindow::LoadFormul(fileName); }

private:
    formdoc::TFormulData* LoadProject(std::u16string_view alias, std::u16string_view fileName,
                                      formdoc::TFormulData* formulData, bool add, bool calculate,
                                      bool userInterface) override {
        return FData.LoadProject(alias, fileName, formulData, add, calculate, userInterface);
    }
    bool LoadData(std::u16string_view fileName, bool add, const formdoc::TStrings* source,
                  bool commaStrings, bool userInterface, bool calculate, bool formatMode) override {
        return FData.LoadData(fileName, add, source, commaStrings, userInterface, calculate,
                              formatMode);
    }
    bool SaveData(formdoc::TStrings* dest, bool withNull, bool sysValues, bool extSymbols,
                  bool noClearModify) override {
        return FData.SaveData(dest, withNull, sysValues, extSymbols, noClearModify);
    }
    // Only the result 2 stops the caller; any other lets it go on.
    bool SaveQuery() override { return FData.SaveQuery() != 2; }
    docwindow::TFormulWindowData* FileData() override { return &FData; }

    // "&Otwórz" replaces the open documents after the save question; the frame opens the file,
    // so it joins the recent files.
    void OpenCommand() override {
        // Lives until the command ends and so spans the question, the file choice and the opening.
        const docwindow::TUnsavedKept unsaved(&FData);
        if (!SaveQuery())
            return;
        const std::vector<std::u16string> files = chooseFiles(false);
        // An empty choice leaves the open documents in place.
        if (!files.empty())
            FormulWindowFrame->OpenDoc(files.front(), true, nullptr, false, true, true, false);
    }
    void AddCommand() override;
    void SaveCommand() override { FData.SaveDataOrTell(); }
    void SaveAsCommand() override { FData.SaveForm(); }
    std::u16string ProposedFileName() override { return FData.DefaultDataFileName; }
    void MailDataCommand() override {
        // The data's own file name is preferred; the frame makes one up only when that is empty.
        const std::u16string proposed = !FData.DefaultDataFileName.empty()
                                            ? FData.DefaultDataFileName
                                            : FormulWindowFrame->MakeFileName();
        if (!docwindow::MailWithDataFile(FData, *FormulWindowFrame, proposed, kApplicationTitle))
            uiServices().message(u"UWAGA!", u"Nie udało się przygotować poczty z plikiem danych.",
                                 UiServices::Icon::Error);
    }

    std::vector<std::u16string> chooseFiles(bool multiple) {
        FileDialogRequest request;
        request.filter = kDataFilter;
        request.defaultExt = u"VIMO2016NG";
        request.multiple = multiple;
        request.initialDir = LastDataFolder();
        return uiServices().openFiles(request);
    }

    docwindow::TFormulWindowData FData;
};

// "Dołącz": the chosen data files join the open set; the documents they bring count as
// changed, and every document of the window is checked again.
void TScreenFormWindow::AddCommand() {
    const std::vector<std::u16string> files = chooseFiles(true);
    if (files.empty())
        return;
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    frame.SetCalcAllErrors(false);
    // Remembers the documents present before loading, by address, so that the new ones can be told
    // apart afterwards.
    std::set<const formdoc::TFormulData*> before;
    for (int32_t i = 0; i < frame.FormulDataList.Count(); ++i)
        before.insert(frame.FormulDataList.FormulData(i));
    // Each file is added without calculation, as calculate is false; TestAll below checks the
    // whole window once instead of after each file.
    for (const std::u16string& file : files)
        FData.LoadData(file, true, nullptr, true, true, false, false);
    // With 2 documents before and 3 brought by the files, the loop passes over the 2 and marks the
    // 3 as changed.
    for (int32_t i = 0; i < frame.FormulDataList.Count(); ++i)
        if (formdoc::TFormulData* d = frame.FormulDataList.FormulData(i); !before.count(d))
            d->SetChanged(true);
    frame.DoChangeFormuls();
    calc::TFormulCalcManager& manager = frame.CalcManager();
    // The state is raised only around TestAll, and the mask below clears this bit without touching
    // the others.
    manager.FormulStates |= calc::fs_CreateFormul;
    // A menu command runs inside the event loop, which no exception may reach: a failed check
    // is told to the user, and the manager's state is cleared either way.
    try {
        manager.TestAll(false);
    } catch (const PolishError& e) {
        // The text of a PolishError is passed on as it is, while what() of other exceptions is
        // converted from UTF-8 first.
        uiServices().message(u"UWAGA!", e.text(), UiServices::Icon::Error);
    } catch (const std::exception& e) {
        uiServices().message(u"UWAGA!", utf8ToUtf16(e.what()), UiServices::Icon::Error);
    }
    manager.FormulStates &= ~calc::fs_CreateFormul;
    frame.MenuUpdate(false);
}

} // namespace

void InstallScreenFormWindow() {
    // Each call makes a new window and hands it over as a plain pointer; nothing here keeps or
    // frees it.
    SetFormWindowClass([]() -> IFormWindow* { return new TScreenFormWindow; });
}

} // namespace vimo::app
