#pragma once

// Help on the current field of a form document: with the form's texts for the field (legal
// basis, additional information) a small menu offers them, together with the form's brochure;
// without them the best matching page of the program's help archive opens.

#include "desktop/formdoc/model/FieldHelpProvider.h"
#include "platform/Interface.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QMenu;
class QWidget;

namespace vimo {
class THtmlLinkTable;
}

namespace vimo::formdoc {

class TFormulField;

// Menu item ids.
inline constexpr int kHelpLegalBasis = 1;
inline constexpr int kHelpAdditional = 2;
inline constexpr int kHelpBrochure = 3;

// What the help of a field is looked up by.
struct FieldHelpFacts {
    std::u16string ProjectSymbol, Symbol, SubSymbol, HelpLink;
    std::u16string HelpFileName, HelpIndexFileName;
    bool HasBrochure() const { return !HelpLink.empty() && !HelpFileName.empty(); }
};
FieldHelpFacts FieldHelpFactsOf(const TFormulField& field);

// One page to try: an archive (or file), a page of it and an anchor.
struct FieldHelpPage {
    std::u16string File, Page, Anchor;
    bool operator==(const FieldHelpPage&) const = default;
};
// The pages of the help archive to try for a field, in order; the form's own brochure last.
std::vector<FieldHelpPage> FieldHelpPages(const FieldHelpFacts& facts, std::u16string_view archive,
                                          const THtmlLinkTable& index);
// The pop-up's items (caption, id) for a field and its provider.
std::vector<std::pair<std::u16string, int>> FieldHelpMenuItems(const FieldHelpFacts& facts,
                                                               IRTabPomocyEx* provider);

class THTMLHelpPopupmenu {
public:
    THTMLHelpPopupmenu(QWidget* window, QWidget* control, TFormulField* field,
                       IRTabPomocyEx* provider);
    ~THTMLHelpPopupmenu();
    THTMLHelpPopupmenu(const THTMLHelpPopupmenu&) = delete;
    THTMLHelpPopupmenu& operator=(const THTMLHelpPopupmenu&) = delete;

    void AddItem(std::u16string_view Tx, int ID);
    // Opens the menu below the control's bottom-left corner (the screen origin without one).
    void Popup(QWidget* ParentControl);
    // What choosing an item does.
    void Choose(int ID);

    QMenu* Menu() const noexcept { return FPopup.get(); }
    TFormulField* Field() const noexcept { return FField; }

private:
    void showText(std::u16string title, const std::u16string& text);

    std::unique_ptr<QMenu> FPopup;
    QWidget* FSenderwindow;
    QWidget* FSenderControl;
    TFormulField* FField;
    ComPtr<IRTabPomocyEx> FRTabPomocyEx;
};

// Shows the field's help; true when a menu or a help window was shown.
bool ShowFieldHelp(QWidget* Window, QWidget* Control, TFormulField* Field, IRTabPomocyEx* Provider);
// The menu last made, kept until the next help request.
THTMLHelpPopupmenu* FieldHelpPopup();
// The program's help archive ("HELPVimo2016NG.HTA" beside the program unless set); setting it
// reads its index again on the next request.
void SetFieldHelpArchive(std::u16string_view fileName);

} // namespace vimo::formdoc
