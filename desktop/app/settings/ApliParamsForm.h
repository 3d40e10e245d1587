#pragma once

// The program-properties dialog "Właściwości programu": a tab per registered settings page;
// the pages read their settings when made and write and apply them when the dialog asks.

#include "desktop/widgets/ZOQForm.h"

#include <memory>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;
class QTabWidget;

namespace vimo {

namespace widgets {
class TFormStorage;
}
class TForm_ApliParams;

// A settings page: made with the dialog as owner, it adds its own tab and reads its settings;
// OnUse writes them into the settings store, puts them into effect and returns whether the
// page was changed. A page that cannot apply throws.
class TParamsFrame : public QWidget {
public:
    explicit TParamsFrame(QWidget* owner) : QWidget(owner) {}
    virtual bool OnUse() = 0;
    // The class name the registry and the start page know the page by.
    virtual const char* ClassName() const = 0;

protected:
    // Adds the page's tab when the owner is the settings dialog (called by each page's
    // constructor).
    void AddToDialog(QWidget* owner, std::u16string_view caption);
};

// A registered page class.
struct TParamsFrameClass {
    const char* ClassName;
    std::function<TParamsFrame*(TForm_ApliParams* owner)> Create;
};

// Appends a page class; registration order is tab order (a class registered twice gets two
// tabs).
void RegisterParamsFrame(TParamsFrameClass frameClass);
const std::vector<TParamsFrameClass>& ParamsFrameClasses();
// Forgets every registered class (tests).
void ClearParamsFrames();

using TApliParamsEvent = std::function<void(QObject* Sender)>;

class TForm_ApliParams : public widgets::TZOQForm {
public:
    explicit TForm_ApliParams(QWidget* owner = nullptr);
    ~TForm_ApliParams() override;

    void AddPage(TParamsFrame* frame, std::u16string_view caption);
    // The tab of the first page of exactly that class becomes active.
    void SetStartFrame(std::string_view className);
    // Every page applies in tab order, then the store is saved and OnUse told; an error of a
    // page or of saving is shown ("UWAGA!"), stops there and gives false.
    bool Apply();

    const std::vector<TParamsFrame*>& FrameList() const noexcept { return FFrameList; }

    QTabWidget* PageControl = nullptr;
    QWidget* p_bottom = nullptr;
    QPushButton* b_OK = nullptr;
    QPushButton* b_Use = nullptr;
    QPushButton* b_Cancel = nullptr;
    TApliParamsEvent OnUse;
    // Saves the settings store (the program's store unless replaced).
    std::function<void()> SaveStore;

protected:
    // Shown, and with every new font, the dialog grows to what its pages ask for (a larger font
    // makes them ask for more), within the work area.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void okClick();
    void growToContents();
    std::vector<TParamsFrame*> FFrameList;
    // The window's place, under the program's settings key, subkey "ParamsForm".
    std::unique_ptr<widgets::TFormStorage> FormStorage1;
};

// The dialog while it exists.
TForm_ApliParams* ApliParamsForm();
// Shows the dialog modally on the start page (a class name, empty for the remembered tab);
// true when it was closed with OK. The dialog is gone afterwards.
bool ShowApliParams(std::string_view StartFrame, TApliParamsEvent OnUse);
// Shows the dialog without a modal loop (the document window's menu command).
TForm_ApliParams* ShowApliParamsModeless(TApliParamsEvent OnUse);

} // namespace vimo
