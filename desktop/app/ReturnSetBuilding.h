#pragma once

// How a tax-return window turns the wizard's choice into documents: the settlement way of the
// flags, the new documents and the re-attached ones, their captions and the fields that record
// the way. Plain C++ over the window's documents; the window supplies the seam.

#include "desktop/app/wizard/DocumentList.h"
#include "desktop/app/wizard/NewSetChoice.h"
#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo::calc {
class TZestawVimoCalc;
}
namespace vimo::docwindow {
class IOpenDocuments;
}
namespace vimo::formdoc {
class TFormulData;
}

namespace vimo::app {

// The window a set is built in.
class IReturnSetWindow {
public:
    virtual docwindow::IOpenDocuments& OpenDocuments() = 0;
    // Loads a form project as a document under the alias; null when it cannot be loaded.
    virtual formdoc::TFormulData* LoadProject(std::u16string_view alias,
                                              std::u16string_view fileName, bool add) = 0;
    virtual calc::TZestawVimoCalc* ZestawVimoCalc() = 0;
    // The set calculator, made when the window has none.
    virtual calc::TZestawVimoCalc& EnsureVimoCalc() = 0;
    // The document's sub-field tables and navigation order (DoCreateTabPodpol).
    virtual void CreateTabPodpol(formdoc::TFormulData* document) = 0;
    // The screen follows the new documents (tabs, captions, tree, activation).
    virtual void DocumentsBuilt() {}

protected:
    ~IReturnSetWindow() = default;
};

// The settlement way of the wizard's flags: 1, then 2 (single parent), 3 (jointly),
// 6 (deceased spouse), 4 (separately), 5 (separation), the last flag set winning.
int32_t SettlementWayOfFlags(const TSettlementFlags& flags);
// The flags a recorded way stands for.
TSettlementFlags FlagsOfSettlementWay(int32_t way);
// The value of field "6" of a PIT-36 or PIT-37 for a way; empty for an unknown way.
std::u16string ReturnKindFieldOfWay(int32_t way);

// The caption of a document of the set (jointly for ways 3 and 6, separately for 4 and 5),
// kept also under "ShortUserCaption" in its clipboard.
void SetDocShortCaption(formdoc::TFormulData* data, bool jointly, bool separately);

// The documents of an open set as the wizard is given them, with the flags of the way the
// documents record (the last document's way wins; "001"/"0001" in field "6" tell a joint
// return from one with a deceased spouse).
TSettlementFlags DescribeSet(docwindow::IOpenDocuments& documents, TDocumentList& list);

// The spouse's own return that making a joint set separate needs, as the engine's conversion
// makes it: its alias on the separately page and its form, and the spouse's PIT/O, PIT/D,
// PIT-2/K and ORD-ZU annexes the conversion gives that return. Empty when the set is not joint or
// holds nothing of the spouse's (a value typed in the joint return's spouse column, an annex of the
// spouse holding data, a part of the joint PIT/O that concerns the spouse).
struct TSpouseReturnOfSplit {
    std::u16string alias;
    std::u16string form;
    // Alias and form of each annex of that return.
    std::vector<std::pair<std::u16string, std::u16string>> annexes;
    // The joint return itself holds the spouse's data: its spouse column, or the joint PIT/O.
    bool jointReturnHoldsData = false;
    bool empty() const noexcept { return alias.empty(); }
};
TSpouseReturnOfSplit SpouseReturnOfSplit(IReturnSetWindow& window);

// The documents of a joint set as the wizard's separately page starts from them: those of the
// set, and the spouse's own return with its annexes when the spouse's data need one. False
// (and the list left as it was) when there is no such return.
bool DescribeSetSeparately(IReturnSetWindow& window, TDocumentList& list);

// The documents of a separate set as the wizard's jointly page starts from them: those of the
// set, the taxpayer's own PIT-36 or PIT-37 (or, without one, a new one) of the kind of the
// joint return the engine's conversion makes, and the joint PIT/O and ORD-ZU annexes it gives
// (the taxpayer's ORD-ZU named after the joint return's kind). False (and the list left as it
// was) when the set is not separate or the conversion makes no joint return.
bool DescribeSetJointly(IReturnSetWindow& window, TDocumentList& list);

// True when the wizard's answer is the open set itself: the same documents (alias and form)
// in the window's order, each attached to the same main documents.
bool AnswerKeepsTheSet(docwindow::IOpenDocuments& documents, const TDocumentList& list);

// The documents a modification with this choice removes, in the window's order: those no
// item matches (same alias, same project symbol), and annexes none of whose main documents is
// among their item's.
std::vector<formdoc::TFormulData*> DocumentsLeavingTheSet(docwindow::IOpenDocuments& documents,
                                                          const TDocumentList& list);
// Something the person gave is in the document: a note, or a value of a shown field that the
// calculation did not make (or that is typed over it), a ticked box among them. The way and
// kind of the settlement that the set's building writes do not count.
bool HoldsData(const formdoc::TFormulData& document);
// HoldsData, or the document's engine form holds a value the person gave in a sub-field, which
// the document shows only as its computed total until the sub-field's panel is used.
bool HoldsData(docwindow::IOpenDocuments& documents, formdoc::TFormulData& document);

// A document leaving the set whose data the engine's conversion between the ways carries into
// a document of the choice: going from separate returns to a joint one, the spouse's own
// PIT-36 or PIT-37 into the joint return's spouse column, and the PIT/O of that return into
// the joint PIT/O, when the choice holds the joint return (and a PIT/O of it).
bool ConversionCarries(docwindow::IOpenDocuments& documents, const formdoc::TFormulData& leaving,
                       const TSettlementFlags& from, const TSettlementFlags& to,
                       const TDocumentList& choice);

// Builds (or, with modification, re-attaches) the documents of the list; false when a main
// return's project was missing (what was built so far stays).
bool OtworzFormularze(IReturnSetWindow& window, TDocumentList& list, bool modyfikacja,
                      const TSettlementFlags& flags, const formdoc::TStrings* linkSymbolData);

// Every document's caption again from its recorded way.
void RecoverCaptions(docwindow::IOpenDocuments& documents);

} // namespace vimo::app
