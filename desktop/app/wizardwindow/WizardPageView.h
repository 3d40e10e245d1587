#pragma once

// The widgets of one choice page of the new-set wizard, made from the page's layout and its
// model: the top panel of returns with their description labels and help buttons, the
// collapsible sections of annexes grouped under the returns they belong to, the hint panel
// with the steps, and on the spouses-separately page one tab per spouse. The wizard's window
// owns the page and hands the user's presses to the choice model.

#include "desktop/app/wizard/WizardPageModel.h"
#include "desktop/app/wizardwindow/WizardPageLayouts.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QIcon;
class QObject;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace vimo {
class THTMLBank;
class TZOQHTLabel;
namespace widgets {
class TRollOut;
}
} // namespace vimo

namespace vimo::app {

class TWizardPageView {
public:
    struct THandlers {
        std::function<void(const std::string& button)> Click;
        std::function<void(const std::string& field, int value)> CountChanged;
        std::function<void(const std::string& combo, int index)> ComboChanged;
        std::function<void(bool ticked)> BoxToggled;
        // The help button of a button (its form's help, or the ZAP-3 text).
        std::function<void(const std::string& button)> Help;
        // "OK" of the separately page's information tab.
        std::function<void()> InformationOK;
    };

    // Builds the page into host (which gets a layout of its own).
    TWizardPageView(QWidget* host, const TWizardPageModel& model, THandlers handlers);
    ~TWizardPageView();
    TWizardPageView(const TWizardPageView&) = delete;
    TWizardPageView& operator=(const TWizardPageView&) = delete;

    // Shows the model's state: buttons, counts, boxes, labels, hints and section marks.
    void Render(const TWizardPageModel& model);
    // After a press of a button that now counts as chosen: its count field takes the focus.
    void FocusCountOf(const std::string& button, const TWizardPageModel& model);

    std::map<std::string, QToolButton*> Buttons;
    std::map<std::string, QToolButton*> HelpButtons;
    std::map<std::string, QSpinBox*> Counts;
    std::map<std::string, QComboBox*> Combos;
    std::vector<widgets::TRollOut*> RollOuts;
    QCheckBox* Box = nullptr;
    QTabWidget* SpouseTabs = nullptr; // PageControl2 of the separately page
    // The explanatory texts that the information labels open in the help window.
    std::unique_ptr<THTMLBank> HintBank;

private:
    struct TLabelLink {
        QWidget* Label;
        std::string Button;
        bool ByChoice; // enabled while the button counts as chosen, not while it is enabled
        bool Never;    // never disabled
    };

    // One person's page: the taxpayer's, or a spouse's on the separately page.
    void buildTaxpayerLike(QWidget* host, const std::string& suffix);
    void buildJointly(QWidget* host);
    void buildSeparately(QWidget* host);
    QWidget* buildReturns(QWidget* parent, std::u16string_view heading,
                          std::span<const TPageReturn> returns, const std::string& suffix);
    void buildSections(QWidget* content, std::span<const TPageSection> sections,
                       const std::string& suffix, QWidget* infoPanel, bool clearHint,
                       const QString& hint);
    QWidget* buildInfoPanel(QWidget* parent, const std::string& suffix, bool husband);
    QToolButton* addHelp(QWidget* parent, const std::string& name);
    QToolButton* addButton(QWidget* parent, const std::string& name, std::u16string_view caption);
    QWidget* addCount(QWidget* parent, const std::string& button, std::u16string_view countLabel);
    QWidget* addCombo(QWidget* parent, const std::string& button);
    TZOQHTLabel* addLabel(QWidget* parent, const QString& name, std::u16string_view html);
    std::string countFieldOf(const std::string& button) const;
    std::string comboOf(const std::string& button) const;
    bool has(const std::string& button) const;
    QString disabledHint(const std::string& button, const TWizardPageModel& model) const;
    void openHint(const std::u16string& link);

    QWidget* FHost = nullptr;
    const TWizardPageModel& FModel;
    THandlers FHandlers;
    std::vector<TLabelLink> FLabels;
    // A count field's labels follow the field.
    std::vector<std::pair<QWidget*, std::string>> FCountLabels;
    std::map<widgets::TRollOut*, std::vector<std::string>> FRollOutButtons;
    std::unique_ptr<std::vector<QIcon>> FImages;
    // Grows the font of the step, note and information labels under the mouse (owned by the
    // page's host widget).
    QObject* FHover = nullptr;
};

// The caption of a page button ("PIT 37", "PIT / O"), and the one that names its person on the
// spouses' pages ("PIT 36 męża", "PIT / B małżonka").
std::u16string WizardButtonCaption(std::string_view name);
std::u16string WizardButtonPersonCaption(std::string_view name);

} // namespace vimo::app
