/*
 * Turns a chosen list of returns and annexes into the open set of documents, and answers what such
 * a change would drop, carry over or keep. List items name their main returns by index in the same
 * list, so a main has to stand before the annexes bound to it. A settlement way from 1 to 6 steers
 * the work: it is kept in field 65535 of the documents, shown in position 6 of a scale return and
 * handed to the engine as its own kind. OtworzFormularze does the change itself, from locking the
 * engine's forms through loading and binding to the last calculation. The describing functions
 * prepare its list, and the questions about leaving documents and held data change nothing, so
 * they can be asked before it runs.
 */
#include "desktop/app/ReturnSetBuilding.h"

#include "base/program/UiServices.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/ShellSeams.h"
#include "desktop/calc/engine/DocCaption.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/engine/SpouseOfSplit.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/docwindow/data/OpenDocuments.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace vimo::app {
namespace {

using formdoc::TFormulData;

constexpr std::u16string_view kNewSetCaption = u"Nowe zeznanie(a) podatkowe";

// The rate of the tax on capital gains (art. 30b) for 2016. A PIT-38 computes no tax without a
// rate in 30, and a new return whose rate nobody typed would show "nothing to pay" beside the
// gains; so a new PIT-38 starts with the rate of the year, which the person may change.
constexpr std::u16string_view kPIT38RateSymbol = u"30";
constexpr std::u16string_view kPIT38Rate2016 = u"19";

// The "_M" alias counts too, so both returns of a couple start with the rate.
bool isPIT38(std::u16string_view alias) {
    return alias == u"PIT38_11A" || alias == u"PIT38_11A_M";
}

std::u16string numberText(int32_t n) {
    return utf8ToUtf16(std::to_string(n));
}

// The result is a snapshot in list order. dropUnchosen removes documents while walking one, and
// OtworzFormularze keeps one to tell reused documents from new ones.
std::vector<TFormulData*> documentsOf(docwindow::IOpenDocuments& docs) {
    std::vector<TFormulData*> out;
    formdoc::TFormulDataList& list = docs.Documents();
    for (int32_t i = 0; i < list.Count(); ++i) {
        out.push_back(list.FormulData(i));
    }
    return out;
}

// The list item of a document: the same alias and the same project symbol.
int32_t matchingItem(const TDocumentList& list, TFormulData* d) {
    // An alias may stand in the list with another form, so a hit whose project symbol differs
    // sends the search on from the next item instead of ending it.
    for (int32_t at = list.IndexOfAlias(d->AliasSymbol()); at >= 0;
         at = list.IndexOfAlias(d->AliasSymbol(), at + 1)) {
        if (list.GetFileNames(at) == d->ProjectSymbol()) {
            return at;
        }
    }
    return -1;
}

// The ids in MainFormuls are positions in this same list, and one outside it is skipped. Mains are
// compared by alias alone, not by form.
bool mainAliasChosen(const TDocumentList& list, int32_t item, TFormulData* main) {
    const TIntegers& mains = list.GetItems(item).MainFormuls;
    return std::any_of(mains.begin(), mains.end(), [&](int32_t id) {
        return id >= 0 && id < list.Count() && list.GetAliases(id) == main->AliasSymbol();
    });
}

// A copy, because dropUnchosen disconnects the document from these mains while going through them.
std::vector<TFormulData*> mainsOf(TFormulData* d) {
    std::vector<TFormulData*> out;
    for (int32_t i = 0; i < d->MainDataCount(); ++i) {
        out.push_back(d->MainData(i));
    }
    return out;
}

// Ways 3 and 6 file jointly, 4 and 5 separately.
bool jointWay(int32_t way) {
    return way == 3 || way == 6;
}
bool separateWay(int32_t way) {
    return way == 4 || way == 5;
}

// The way in field "65535"; 0 without the field, with it empty or unreadable.
int32_t recordedWay(TFormulData& d) {
    const formdoc::TFormulField* f = d.GetField_(u"65535", u"");
    if (f == nullptr) {
        return 0;
    }
    const std::u16string v = f->ValueText();
    // The length limit keeps the number within what stoi can return. The range is not checked
    // here: "12" comes back as 12, which is neither a joint nor a separate way.
    if (v.empty() || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
        return 0;
    }
    return std::stoi(utf16ToUtf8(v));
}

// Position 6 of a scale return, the group of its boxes itself: a look-up by symbol alone may
// answer one of the boxes, which would take the group's text as a yes/no.
formdoc::TFormulField* settlementKindBoxes(TFormulData& d) {
    if (formdoc::TFormulField* f = d.FieldList.FieldBySymbol(u"6", u"", true, false, false)) {
        return f;
    }
    return d.GetField_(u"6", u"");
}

// Annexes get the way as well as main returns, so whichever document recordedWay is asked about
// later, the answer does not depend on the one picked.
void setWayFields(docwindow::IOpenDocuments& docs, int32_t way) {
    for (TFormulData* d : documentsOf(docs)) {
        d->SetFieldValue(u"65535", u"", formdoc::TextVar(numberText(way)));
    }
}

// Calculates the main documents whose calculators do not rest on the engine. Those backed by it
// are left out here and wait for the set's own calculation at the end of OtworzFormularze.
void calculatePlainMains(docwindow::IOpenDocuments& docs) {
    calc::TFormulCalcManager& manager = docs.CalcManager();
    manager.BeginCalc();
    for (TFormulData* d : documentsOf(docs)) {
        calc::TCustomFormulCalc* fc = manager.FormulCalcByData(d);
        if (d->MainDataCount() == 0 && fc != nullptr && !fc->IsEngineBacked()) {
            fc->CalcAll(nullptr, false, false, false, false);
        }
    }
    manager.EndCalc();
}

// A document leaves the set when no item of the choice matches it, and an annex also when
// none of its main documents is among the main documents of its item.
bool leavesTheSet(const TDocumentList& list, TFormulData* d) {
    const int32_t item = matchingItem(list, d);
    if (item < 0) {
        return true;
    }
    // An item that names no mains keeps its document whatever that document is bound to. Lists
    // made by DescribeSet are of this kind throughout.
    if (list.GetItems(item).MainFormuls.empty()) {
        return false;
    }
    const std::vector<TFormulData*> mains = mainsOf(d);
    // For a document without mains this is true as well, so one matched to an annex item but bound
    // to nothing leaves the set.
    return std::none_of(mains.begin(), mains.end(),
                        [&](TFormulData* m) { return mainAliasChosen(list, item, m); });
}

// The fields the set's building writes itself: the way of the settlement, the kind of a scale
// return, the correction mark of a PIT-28.
bool writtenByTheBuilding(const TFormulData& d, const formdoc::TFormulField& f) {
    // HoldsData passes over these fields; otherwise a freshly built return nobody has typed into
    // would count as holding data. Position 6 and field 1006 are excluded just for the forms
    // named, since elsewhere the same symbols may carry a person's entry.
    const std::u16string& symbol = f.Symbol();
    if (symbol == u"65535" || symbol == u"1005") {
        return true;
    }
    const std::u16string& form = d.ProjectSymbol();
    return (symbol == u"6" && (form == u"PIT36_23" || form == u"PIT37_23")) ||
           (symbol == u"1006" && form == u"P28_19A");
}

// Modification: annexes and main returns that left the choice are disconnected and removed;
// what stays is reused.
void dropUnchosen(docwindow::IOpenDocuments& docs, const TDocumentList& list) {
    calc::TFormulCalcManager& manager = docs.CalcManager();
    const std::vector<TFormulData*> all = documentsOf(docs);
    // Decided before anything is disconnected: the question asked before the change named
    // these, and the disconnections below follow from the same choice.
    const std::vector<TFormulData*> leaving = DocumentsLeavingTheSet(docs, list);
    // A staying annex may lose some of its mains and keep others. One with no matching item is
    // disconnected from all of them.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        TFormulData* d = *it;
        if (d->MainDataCount() == 0) {
            continue;
        }
        const int32_t item = matchingItem(list, d);
        for (TFormulData* main : mainsOf(d)) {
            if (item < 0 || !mainAliasChosen(list, item, main)) {
                manager.UnconnectSubData(d, main);
            }
        }
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->MainDataCount() == 0 && (*it)->SubDataCount() >= 0 &&
            matchingItem(list, *it) < 0) {
            manager.UnconnectMainData(*it);
        }
    }
    // Removal comes last, after the calculators are disconnected, because the loops above still
    // use the pointers of the leaving documents.
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
        docs.RemoveFormul(*it, false);
    }
    docs.RefreshControls();
}

// A text shorter than the start gives a shorter piece, which compares unequal, so no length check
// is needed.
bool startsWith(std::u16string_view text, std::u16string_view start) {
    return text.substr(0, start.size()) == start;
}

bool isSpouseReturn(std::u16string_view alias) {
    return alias == u"PIT36_23_M" || alias == u"PIT37_23_M";
}

// The ORD-ZU of a scale return is named after the return's kind, the spouse's with "_M".
constexpr std::u16string_view kExplanationOfPIT36 = u"ORDZUPIT36";
constexpr std::u16string_view kExplanationOfPIT37 = u"ORDZUPIT37";

// The name follows the kind of return; callers add "_M" for the spouse's.
std::u16string explanationOfReturn(bool pit36) {
    return std::u16string(pit36 ? kExplanationOfPIT36 : kExplanationOfPIT37);
}

bool isTaxpayerReturnExplanation(std::u16string_view alias) {
    return alias == kExplanationOfPIT36 || alias == kExplanationOfPIT37;
}

// Takes either spouse's: "ORDZUPIT36_M" loses its ending and is then compared as "ORDZUPIT36". The
// view is a copy, so the caller's alias is untouched.
bool isReturnExplanation(std::u16string_view alias) {
    if (alias.ends_with(u"_M"))
        alias.remove_suffix(2);
    return isTaxpayerReturnExplanation(alias);
}

// An annex of the joint return that the engine keeps as the spouse's (a PIT/B of the spouse,
// say), holding data.
bool spouseAnnexHoldsData(docwindow::IOpenDocuments& docs) {
    calc::TFormulCalcManager& manager = docs.CalcManager();
    for (TFormulData* d : documentsOf(docs)) {
        if (d->MainDataCount() == 0 || !HoldsData(*d)) {
            continue;
        }
        // Calculators that are not engine-backed give null here and are passed over, since the
        // owner of the annex is known from the engine's side alone.
        auto* fc = dynamic_cast<calc::TPolaFormulVimoCalc*>(manager.FormulCalcByData(d));
        if (fc != nullptr && fc->Kogo() == dti::kdtMal) {
            return true;
        }
    }
    return false;
}

} // namespace

// Says which documents the spouse would get if the joint return were split. The result is empty
// when there is no engine set, no split to make, or nothing of the spouse's to carry.
TSpouseReturnOfSplit SpouseReturnOfSplit(IReturnSetWindow& window) {
    calc::TZestawVimoCalc* set = window.ZestawVimoCalc();
    if (set == nullptr || !set->zestaw) {
        return {};
    }
    const std::optional<calc::TSpouseOfSplit> split = calc::SpouseOfSplit(set->zestaw.get());
    // Any one of three is enough: data in the spouse's column, at least one PIT/O of the spouse,
    // or an annex the engine keeps as the spouse's that holds data.
    if (!split || (!split->columnHoldsData && split->pito == 0 &&
                   !spouseAnnexHoldsData(window.OpenDocuments()))) {
        return {};
    }
    TSpouseReturnOfSplit out;
    out.form = split->pit36 ? u"PIT36_23" : u"PIT37_23";
    out.alias = out.form + u"_M";
    // Narrower than the test above: a spouse's annex that holds data makes the result non-empty
    // but does not set this flag.
    out.jointReturnHoldsData = split->columnHoldsData || split->pito > 0;
    // The PIT/O annexes are numbered from 1, so a count of 2 gives PITO_M_Z1 and PITO_M_Z2. The
    // other kinds below give one document each, however high their count.
    for (int32_t n = 1; n <= split->pito; ++n) {
        out.annexes.emplace_back(u"PITO_M_Z" + numberText(n), u"PITO_22");
    }
    if (split->pitd > 0) {
        out.annexes.emplace_back(u"PITD_M", u"PITD_26");
    }
    if (split->pit2k > 0) {
        out.annexes.emplace_back(u"PIT2K_M", u"PIT2K_8B");
    }
    if (split->ordzu > 0) {
        out.annexes.emplace_back(explanationOfReturn(split->pit36) + u"_M", u"ORZU_2B");
    }
    return out;
}

// On false the list is left untouched. Otherwise the present set is described first, and the
// spouse's documents are appended where their alias is not there yet, without mains.
bool DescribeSetSeparately(IReturnSetWindow& window, TDocumentList& list) {
    const TSpouseReturnOfSplit spouse = SpouseReturnOfSplit(window);
    if (spouse.empty()) {
        return false;
    }
    DescribeSet(window.OpenDocuments(), list);
    if (list.IndexOfAlias(spouse.alias) < 0) {
        list.Add(spouse.alias, spouse.form, TIntegers{});
    }
    for (const auto& [alias, form] : spouse.annexes) {
        if (list.IndexOfAlias(alias) < 0) {
            list.Add(alias, form, TIntegers{});
        }
    }
    return true;
}

// The reverse of DescribeSetSeparately: the present set is described and its list reshaped for a
// joint return. On false the list is left untouched.
bool DescribeSetJointly(IReturnSetWindow& window, TDocumentList& list) {
    calc::TZestawVimoCalc* set = window.ZestawVimoCalc();
    if (set == nullptr || !set->zestaw) {
        return false;
    }
    const std::optional<calc::TJointOfSeparate> joint = calc::JointOfSeparate(set->zestaw.get());
    if (!joint) {
        return false;
    }
    DescribeSet(window.OpenDocuments(), list);
    // The joint return takes the taxpayer's own return's place: the spouse's return (and a
    // PIT-36 of either) decides its kind, not the taxpayer's return alone.
    const std::u16string form = joint->pit36 ? u"PIT36_23" : u"PIT37_23";
    // Position of the joint return, needed below as the main of an added ORD-ZU. The spouse's "_M"
    // items are not renamed, because the aliases are compared whole.
    int32_t placed = -1;
    for (int32_t i = 0; i < list.Count(); ++i) {
        TRDocumentList& item = list.GetItems(i);
        if (item.Alias == u"PIT36_23" || item.Alias == u"PIT37_23") {
            item.Alias = form;
            item.FileName = form;
            if (placed < 0) {
                placed = i;
            }
        }
    }
    // With no return of the taxpayer in the set, the joint one is appended, so from here on placed
    // is a valid index.
    if (placed < 0) {
        placed = list.Add(form, form, TIntegers{});
    }
    // The taxpayer's ORD-ZU follows the return into the joint one of its kind; the spouse's
    // explanations are joined into it, which the conversion makes when only she gave one.
    const std::u16string explanation = explanationOfReturn(joint->pit36);
    // Only the alias changes here, unlike the return above, whose form changes with it.
    for (int32_t i = 0; i < list.Count(); ++i) {
        TRDocumentList& item = list.GetItems(i);
        if (isTaxpayerReturnExplanation(item.Alias)) {
            item.Alias = explanation;
        }
    }
    if (joint->ordzu > 0 && list.IndexOfAlias(explanation) < 0) {
        list.Add(explanation, u"ORZU_2B", TIntegers{placed});
    }
    // Fills the gaps up to the joint count: with a count of 3 and PITO_Z1 already listed, PITO_Z2
    // and PITO_Z3 are added.
    for (int32_t n = 1; n <= joint->pito; ++n) {
        const std::u16string alias = u"PITO_Z" + numberText(n);
        if (list.IndexOfAlias(alias) < 0) {
            list.Add(alias, u"PITO_22", TIntegers{});
        }
    }
    return true;
}

// Tells whether the data of a leaving document live on in the joint return. It is true just for a
// change from a separate way to a joint one, and then depends on the choice having a document to
// receive them.
bool ConversionCarries(docwindow::IOpenDocuments& docs, const TFormulData& leaving,
                       const TSettlementFlags& from, const TSettlementFlags& to,
                       const TDocumentList& choice) {
    if (!separateWay(SettlementWayOfFlags(from)) || !jointWay(SettlementWayOfFlags(to))) {
        return false;
    }
    // The joint return is a PIT-36 when either spouse files one: a joint PIT-37 chosen would
    // be bound to it as another kind and start empty.
    const std::vector<TFormulData*> held = documentsOf(docs);
    const bool pit36 = std::any_of(held.begin(), held.end(), [](TFormulData* d) {
        return d->AliasSymbol() == u"PIT36_23" || d->AliasSymbol() == u"PIT36_23_M";
    });
    const bool jointReturn = choice.IndexOfAlias(pit36 ? u"PIT36_23" : u"PIT37_23") >= 0;
    const std::u16string& alias = leaving.AliasSymbol();
    // The taxpayer's own return of the other kind (a PIT-37 beside the spouse's PIT-36) leaves
    // too: its data go into the joint return's first column.
    if (isSpouseReturn(alias) || alias == u"PIT36_23" || alias == u"PIT37_23") {
        return jointReturn;
    }
    // The ORD-ZU of either spouse's return (the taxpayer's of the other kind) goes into the
    // joint return's.
    if (isReturnExplanation(alias)) {
        return jointReturn && choice.IndexOfAlias(explanationOfReturn(pit36)) >= 0;
    }
    // The number is not compared: any PITO_Z item in the choice will do for a spouse's PIT/O,
    // provided the joint return is chosen too.
    if (startsWith(alias, u"PITO_M_Z")) {
        for (int32_t i = 0; i < choice.Count(); ++i) {
            if (startsWith(choice.GetAliases(i), u"PITO_Z")) {
                return jointReturn;
            }
        }
    }
    return false;
}

// Changes nothing, so it can be asked before the person confirms. dropUnchosen asks it again with
// the same list and removes what it names.
std::vector<TFormulData*> DocumentsLeavingTheSet(docwindow::IOpenDocuments& docs,
                                                 const TDocumentList& list) {
    std::vector<TFormulData*> out;
    for (TFormulData* d : documentsOf(docs)) {
        if (leavesTheSet(list, d)) {
            out.push_back(d);
        }
    }
    return out;
}

// Looks for something a person gave: a note on the document or a field, a typed value, a ticked
// box. Figures the form computes do not count.
bool HoldsData(const TFormulData& document) {
    if (!document.Note().empty()) {
        return true;
    }
    for (int32_t i = 0; i < document.FieldList.Count(); ++i) {
        const formdoc::TFormulField& f = *document.FieldList.FormulField(i);
        // A box of a group stands for a bit of the group's value: ticked, it is given.
        const formdoc::TFormulField* group = f.BitsField();
        const formdoc::TFormulField& owner = group != nullptr ? *group : f;
        if (!f.Note.empty()) {
            return true;
        }
        // The note was tested before this, so a note on a hidden or computed field still counts. A
        // computed field counts as given when its calculation is switched off, for the field or
        // for its group.
        if (f.Hidden || writtenByTheBuilding(document, owner) ||
            (owner.IsResultField() && !owner.NoCalc && !f.NoCalc)) {
            continue;
        }
        const std::u16string value = f.ValueText();
        // An unticked box has a text too, so for boxes a non-empty value proves nothing and just
        // "True" counts.
        if (group != nullptr ? value == u"True" : !value.empty()) {
            return true;
        }
    }
    return false;
}

// Goes further than the overload above: when the document's own fields show nothing, the engine
// form is asked about its sub-fields. Without an engine-backed calculator the first answer stands.
bool HoldsData(docwindow::IOpenDocuments& docs, TFormulData& document) {
    if (HoldsData(document)) {
        return true;
    }
    auto* fc =
        dynamic_cast<calc::TPolaFormulVimoCalc*>(docs.CalcManager().FormulCalcByData(&document));
    return fc != nullptr && calc::FormHoldsData(fc->MainForm(), calc::TGivenWhere::SubFields);
}

// The last flag set in this order wins: Wspolne with WspolneWdow gives 6, Malzonkow with Separacja
// gives 5. Podatnika is not read, because way 1 is what remains when none of the others is set.
int32_t SettlementWayOfFlags(const TSettlementFlags& f) {
    int32_t way = 1;
    for (const auto& [set, w] :
         {std::pair{f.Samotne, 2}, std::pair{f.Wspolne, 3}, std::pair{f.WspolneWdow, 6},
          std::pair{f.Malzonkow, 4}, std::pair{f.Separacja, 5}}) {
        if (set) {
            way = w;
        }
    }
    return way;
}

// The inverse of SettlementWayOfFlags for 1 to 6. Any other number leaves all flags unset, and
// such flags read back as way 1.
TSettlementFlags FlagsOfSettlementWay(int32_t way) {
    TSettlementFlags f;
    switch (way) {
    case 1:
        f.Podatnika = true;
        break;
    case 2:
        f.Samotne = true;
        break;
    case 3:
        f.Wspolne = true;
        break;
    case 4:
        f.Malzonkow = true;
        break;
    case 5:
        f.Separacja = true;
        break;
    case 6:
        f.WspolneWdow = true;
        break;
    default:
        break;
    }
    return f;
}

// Ways 1, 4 and 5 share one value, so position 6 cannot tell them apart and field 65535 has to
// carry the way. An unknown way gives an empty text, which clears the position.
std::u16string ReturnKindFieldOfWay(int32_t way) {
    switch (way) {
    case 1:
    case 4:
    case 5:
        return u"01";
    case 2:
        return u"00001";
    case 3:
        return u"001";
    case 6:
        return u"0001";
    default:
        return {};
    }
}

void SetDocShortCaption(TFormulData* data, bool jointly, bool separately) {
    if (data == nullptr) {
        return;
    }
    const std::u16string caption =
        calc::MakeDocCaption(data->ProjectSymbol(), data->AliasSymbol(),
                             data->GetMainFormsCaptionsTx(), jointly, separately);
    // The caption is stored in two places, on the document and in its clipboard values, so both
    // must be written together.
    data->UserShortCaption = caption;
    data->SetClipboard(u"ShortUserCaption", formdoc::TextVar(caption));
}

// Appends the open documents to the list in their order, without their mains, and returns the way
// they record. The way found so far is carried from document to document and a later one replaces
// it; with none recorded, no flag is set.
TSettlementFlags DescribeSet(docwindow::IOpenDocuments& docs, TDocumentList& list) {
    int32_t way = 0;
    for (TFormulData* d : documentsOf(docs)) {
        list.Add(d->AliasSymbol(), d->ProjectSymbol(), TIntegers{});
        if (const int32_t recorded = recordedWay(*d); recorded != 0) {
            way = recorded;
        }
        // Position 6 only settles which joint way it is: a recorded 3 with "0001" in the box
        // becomes 6. It cannot turn a single or separate way into a joint one.
        if (jointWay(way)) {
            if (formdoc::TFormulField* six = settlementKindBoxes(*d)) {
                if (six->ValueText() == u"001") {
                    way = 3;
                } else if (six->ValueText() == u"0001") {
                    way = 6;
                }
            }
        }
    }
    return FlagsOfSettlementWay(way);
}

// True when the list describes the open set exactly: same documents, same order, same bindings to
// mains. The same documents in another order give false.
bool AnswerKeepsTheSet(docwindow::IOpenDocuments& docs, const TDocumentList& list) {
    const std::vector<TFormulData*> held = documentsOf(docs);
    if (static_cast<int32_t>(held.size()) != list.Count())
        return false;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TFormulData* d = held[static_cast<size_t>(i)];
        const TRDocumentList& item = list.GetItems(i);
        if (d->AliasSymbol() != item.Alias || d->ProjectSymbol() != item.FileName ||
            d->MainDataCount() != static_cast<int32_t>(item.MainFormuls.size()))
            return false;
        // The sizes were found equal above, so an id within the list is also a valid index into
        // held.
        for (const int32_t main : item.MainFormuls)
            if (main < 0 || main >= list.Count() ||
                d->IndexOfMainData(held[static_cast<size_t>(main)]) < 0)
                return false;
    }
    return true;
}

// Returns false when a main return could not be loaded. There is no early exit, because the lock
// on the engine's forms and the busy state opened here are released at the end.
bool OtworzFormularze(IReturnSetWindow& window, TDocumentList& list, bool modyfikacja,
                      const TSettlementFlags& flags, const formdoc::TStrings* linkSymbolData) {
    docwindow::IOpenDocuments& docs = window.OpenDocuments();
    calc::TFormulCalcManager& manager = docs.CalcManager();
    docs.BeginBusy();
    if (calc::TZestawVimoCalc* set = window.ZestawVimoCalc()) {
        set->LockMainForms();
    }
    const int32_t way = SettlementWayOfFlags(flags);
    const bool jointly = jointWay(way);
    const bool separately = separateWay(way);
    const dti::TDataTransfer_RodzajRozliczenia kind = EngineKindOfWay(way);

    if (modyfikacja) {
        dropUnchosen(docs, list);
    } else {
        docs.RemoveFormuls();
    }
    if (calc::TZestawVimoCalc* set = window.ZestawVimoCalc()) {
        // The engine set takes the new kind before its calculators let go of their forms; they are
        // bound again in the closing steps.
        set->TransferZestaw(kind);
        for (calc::TPolaFormulVimoCalc* fc : set->PolaFormul()) {
            fc->ClearMainForm();
        }
    }

    // Taken after the removals, so it holds the reused documents in a modification and nothing in
    // a new set.
    const std::vector<TFormulData*> before = documentsOf(docs);
    const auto existed = [&](TFormulData* d) {
        return std::find(before.begin(), before.end(), d) != before.end();
    };
    bool complete = true;
    bool mainCreatedLast = false;
    std::vector<TFormulData*> createdMains;
    TFormulData* previous = nullptr;
    for (int32_t i = 0; i < list.Count() && complete; ++i) {
        TRDocumentList& item = list.GetItems(i);
        if (!item.MainFormuls.empty()) {
            TFormulData* doc = nullptr;
            for (size_t k = 0; k < item.MainFormuls.size(); ++k) {
                // Finds the document that SetMainDatas recorded in an earlier turn of this loop. A
                // main listed after its annex is still null here, and the annex would stay
                // unconnected to it.
                TFormulData* main = list.MainDataById(item.MainFormuls[k]);
                // The annex is found or loaded once, with its first main; further mains are just
                // connected to the same document.
                if (k == 0) {
                    if (modyfikacja) {
                        doc = docs.Documents().DataBySymbolAlias(item.FileName, item.Alias);
                        if (doc != nullptr) {
                            doc->SetChanged(true);
                        }
                    }
                    if (doc == nullptr) {
                        doc = window.LoadProject(item.Alias, item.FileName + u".ZrDEF", i > 0);
                    }
                    if (doc == nullptr) {
                        uiServices().message(u"UWAGA !",
                                             u"Nie znalazłem formularza: " + item.Alias + u"!",
                                             UiServices::Icon::Error);
                        // Leaves the inner loop alone, so a missing annex is reported and the rest
                        // of the set is still built. A missing main return below stops the
                        // building.
                        break;
                    }
                    manager.CreateFormulCalc(doc, true);
                }
                if (main != nullptr && doc->IndexOfMainData(main) < 0) {
                    manager.ConnectSubDataToMainData(doc, item.Alias, main, false);
                }
            }
            if (doc != nullptr) {
                SetDocShortCaption(doc, jointly, separately);
                previous = doc;
            }
            mainCreatedLast = false;
            continue;
        }
        // A main is reused by alias alone, while an annex above has to match in form as well.
        TFormulData* doc = modyfikacja ? docs.Documents().DataByAlias(item.Alias) : nullptr;
        if (doc != nullptr) {
            doc->SetChanged(true);
        } else {
            doc = window.LoadProject(item.Alias, calc::ModuleFileName(item.FileName) + u".ZrDEF",
                                     docs.Documents().Count() > 0);
        }
        list.SetMainDatas(i, doc);
        if (doc == nullptr) {
            uiServices().message(
                u"UWAGA !", u"Nie znalazłem projektu formularza o symbolu: " + item.Alias + u"!",
                UiServices::Icon::Error);
            complete = false;
            break;
        }
        const std::u16string alias = item.Alias.empty() ? item.FileName : item.Alias;
        doc->SetAliasSymbol(alias);
        calc::TCustomFormulCalc* fc = manager.CreateFormulCalc(doc, true);
        if (fc != nullptr) {
            fc->SetAliasSymbol(alias);
        }
        // Links the documents in building order. The check keeps a modification from adding a link
        // a reused document already has.
        if (previous != nullptr && previous != doc && previous->IndexOfLinkedData(doc) < 0) {
            previous->AddLinkedData(doc);
        }
        SetDocShortCaption(doc, jointly, separately);
        if (alias == u"P28_19A" || alias == u"P28_19A_M") {
            doc->SetFieldValue(u"1006", u"", formdoc::TextVar(u""));
            doc->SetFieldValue(u"1006", u"", formdoc::TextVar(u"N"));
        }
        // A reused PIT-38 is left alone, so a rate the person changed or cleared survives a
        // modification.
        if (isPIT38(alias) && !existed(doc)) {
            formdoc::TFormulField* rate = doc->GetField_(kPIT38RateSymbol, u"");
            if (rate != nullptr && rate->ValueText().empty()) {
                rate->SetValue(formdoc::TextVar(std::u16string(kPIT38Rate2016)));
            }
        }
        // Reused returns are written too, because a modification may have changed the way.
        if (doc->ProjectSymbol() == u"PIT36_23" || doc->ProjectSymbol() == u"PIT37_23") {
            if (formdoc::TFormulField* six = settlementKindBoxes(*doc)) {
                six->SetValue(formdoc::TextVar(ReturnKindFieldOfWay(way)));
            }
        }
        window.EnsureVimoCalc().SetZestaw(kind);
        window.CreateTabPodpol(doc);
        if (!existed(doc)) {
            createdMains.push_back(doc);
        }
        previous = doc;
        mainCreatedLast = true;
    }

    if (complete) {
        window.EnsureVimoCalc().SetZestaw(kind);
        if (modyfikacja) {
            for (TFormulData* d : createdMains) {
                if (calc::TCustomFormulCalc* fc = manager.FormulCalcByData(d)) {
                    fc->ClearLinks();
                }
            }
        }
        // The way has to be in the fields before the first calculation, which may read it.
        setWayFields(docs, way);
        calculatePlainMains(docs);
        bool took = false;
        if (linkSymbolData != nullptr && !linkSymbolData->empty()) {
            for (int32_t c = 0; c < manager.FormulCalcCount(); ++c) {
                // The call stands before the "or", so every calculator gets the strings even after
                // one has taken them.
                took = manager.GetFormulCalc(c)->LinkSymbolsDataLoadFromStrings(*linkSymbolData) ||
                       took;
            }
        }
        // Loaded values may have overwritten the way or changed what the first pass computed, so
        // both steps are repeated.
        if (took || modyfikacja) {
            setWayFields(docs, way);
            calculatePlainMains(docs);
        }
        if (mainCreatedLast) {
            docs.TemplateDocument().Caption = std::u16string(kNewSetCaption);
        }
        // Building alone does not make a new document changed. Reused ones keep the mark set in
        // the loop.
        for (TFormulData* d : documentsOf(docs)) {
            if (!existed(d)) {
                d->SetChanged(false);
            }
        }
        window.DocumentsBuilt();
    }

    // Closing steps, also after a missing main return.
    for (int32_t c = 0; c < manager.FormulCalcCount(); ++c) {
        // Comes before the unlocking and the calculation below, which need the calculators bound
        // to the engine's forms again.
        manager.GetFormulCalc(c)->BindEngineForm();
    }
    if (calc::TZestawVimoCalc* set = window.ZestawVimoCalc()) {
        set->UnlockMainForms();
        manager.BeginCalc();
        // The set is calculated as a whole before the separate calculators, so they work from its
        // finished figures.
        set->CalcAll(docs.CalcAllErrors());
        for (int32_t c = 0; c < manager.FormulCalcCount(); ++c) {
            manager.GetFormulCalc(c)->CalcAll(nullptr, false, false, false, false);
        }
        manager.EndCalc();
    }
    docs.UpdateErrorPanel();
    docs.EndBusy();
    return complete;
}

// Each document is captioned by its own recorded way; one that records none is captioned as
// neither joint nor separate.
void RecoverCaptions(docwindow::IOpenDocuments& docs) {
    for (TFormulData* d : documentsOf(docs)) {
        const int32_t way = recordedWay(*d);
        SetDocShortCaption(d, jointWay(way), separateWay(way));
    }
    docs.UpdateCaptions();
}

} // namespace vimo::app
