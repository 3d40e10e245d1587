#include "desktop/app/window/ScreenFormWindow.h"

#include "desktop/app/FormWindow.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/lib/UiServices.h"

namespace vimo::app {

namespace {

const char16_t kDataFilter[] = u"Zeznania PIT za 2016 r.|*.VIMO2016NG";

class TScreenFormWindow final : public TForm_FormWindow,
                                public IFormWindow,
                                private docwindow::IFrameFileCommands {
public:
    TScreenFormWindow() : FData(*FormulWindowFrame) { FormulWindowFrame->FileCommands = this; }
    ~TScreenFormWindow() override { FormulWindowFrame->FileCommands = nullptr; }

    docwindow::TFormulWindowData& Data() override { return FData; }
    void Show() override { show(); }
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
    bool SaveQuery() override { return FData.SaveQuery() != 2; }

    void OpenCommand() override { openFiles(false); }
    void AddCommand() override { openFiles(true); }
    void SaveCommand() override { FData.SaveData(nullptr, false, false, false, false); }
    void SaveAsCommand() override { FData.SaveForm(); }

    // "&Otwórz" replaces the open documents after the save question; "Dołącz" adds to them.
    void openFiles(bool add) {
        if (!add && !SaveQuery())
            return;
        FileDialogRequest request;
        request.filter = kDataFilter;
        request.defaultExt = u"VIMO2016NG";
        request.multiple = add;
        for (const std::u16string& file : uiServices().openFiles(request)) {
            if (add)
                FData.LoadData(file, true, nullptr, true, true, false, false);
            else
                FData.LoadData(file, false, nullptr, false, true, true, false);
        }
    }

    docwindow::TFormulWindowData FData;
};

} // namespace

void InstallScreenFormWindow() {
    SetFormWindowClass([]() -> IFormWindow* { return new TScreenFormWindow; });
}

} // namespace vimo::app
