#pragma once

// Short HTML texts inside forms: a label showing one section of an HTML bank with links to
// other sections and a back history, the shared help window of a bank, and the explanatory
// label whose web and mail links open in the system's programs.

#include "desktop/widgets/ZOQForm.h"

#include <QLabel>
#include <QTextBrowser>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

class THTMLBank;

// A visited section and the vertical scroll position it was left at.
struct THistoryRec {
    std::u16string SectionName;
    int32_t VertPos = 0;
};
using THistoryList = std::vector<THistoryRec>;

class THtmlLabel : public QTextBrowser {
public:
    explicit THtmlLabel(QWidget* parent = nullptr);
    ~THtmlLabel() override;

    const std::u16string& Caption() const noexcept { return FCaption; }
    void SetCaption(std::u16string_view text);
    THTMLBank* HTMLBank() const noexcept { return FHTMLBank; }
    void SetHTMLBank(THTMLBank* bank);
    const std::u16string& SectionName() const noexcept { return FSectionName; }
    void SetSectionName(std::u16string_view name);
    int32_t HistoryListIndex() const noexcept { return FHistoryListIndex; }
    const THistoryList& History() const noexcept { return HistoryList; }

    void UpdateCaption();
    void AddToHistory(std::u16string_view ASectionName);
    void GoBack();
    // The label's own links ("#:section", "help:section", "back"); true when handled.
    bool LinkClick(const std::u16string& link);

private:
    std::u16string FCaption;
    std::u16string FSectionName;
    THTMLBank* FHTMLBank = nullptr;
    THistoryList HistoryList;
    int32_t FHistoryListIndex = -1;
};

// The one help window of the banks' labels ("Pomoc ..."), made on first use and kept.
class TForm_HTMLWindow : public widgets::TZOQForm {
public:
    explicit TForm_HTMLWindow(QWidget* owner = nullptr);
    ~TForm_HTMLWindow() override;

    THTMLBank* HTMLBank() const { return HTMLView->HTMLBank(); }
    void SetHTMLBank(THTMLBank* bank) { HTMLView->SetHTMLBank(bank); }
    const std::u16string& SectionName() const { return HTMLView->SectionName(); }
    void SetSectionName(std::u16string_view name) { HTMLView->SetSectionName(name); }

    QWidget* TopPanel = nullptr;
    THtmlLabel* HTMLView = nullptr;
};

// The window, made when there is none (nullptr: none made yet when create is false).
TForm_HTMLWindow* HTMLWindow(bool create = true);

// A rich-text label: a hand cursor over links; http, https and mail links open in the
// system's programs, and every link is reported through OnHyperLinkClick.
class TZOQHTLabel : public QLabel {
public:
    explicit TZOQHTLabel(QWidget* parent = nullptr);

    void LinkClick(const QString& target);
    bool IsHyperLink() const noexcept { return FIsHyperLink; }

    std::function<void(const std::u16string& LinkName)> OnHyperLinkClick;
    // Opens a web or mail link (the desktop's services unless replaced).
    std::function<bool(const QUrl&)> OpenUrl;

private:
    bool FIsHyperLink = false;
};

} // namespace vimo
