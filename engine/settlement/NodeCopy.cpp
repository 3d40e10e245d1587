/*
 * Moves entered data between form trees and answers what in a tree was entered by the user. The
 * basic step is CopyNodeViaXML, which saves one node into a scratch document and loads it into
 * another; the exchange of person columns is built from several such copies sharing one document.
 * The tests for user data and the merge of sum lists rest on the same rule for a single field,
 * FieldHoldsUserData. Searches and the exchange stop at forms nested below the starting node, so
 * annexes have to be handled one by one by the caller.
 */
#include "engine/settlement/NodeCopy.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/NodeCast.h"
#include "engine/core/PersonNodes.h"
#include "engine/core/SumList.h"

#include <vector>

namespace vimo::settlement {

pugi::xml_document NewCopyDocument() {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    return doc;
}

// A null on either side makes this a no-op, so the result of a failed search can be passed
// straight in.
void CopyNodeViaXML(TFormNode* Source, TFormNode* Target, pugi::xml_document& Doc) {
    if (!Source || !Target)
        return;
    // Only the element of this copy may be in the document: the target reads the first one.
    for (pugi::xml_node n = Doc.first_child(); n;) {
        // The next sibling is fetched first because removing n takes it out of the list. The
        // declaration is kept for the following copies.
        pugi::xml_node next = n.next_sibling();
        if (n.type() != pugi::node_declaration)
            Doc.remove_child(n);
        n = next;
    }
    Source->SaveToNodeConvert(Doc, nullptr, false);
    pugi::xml_node root = Doc.document_element();
    // When the source wrote no element the target is left untouched.
    if (!root)
        return;
    Target->LoadFromNode(root, Source->ID() - Target->ID());
}

namespace {

// A yes/no field counts only when ticked, since "no" cannot be told from an untouched field. A
// result field counts only when locked, because otherwise its value comes from the calculation.
bool FieldHoldsUserData(TPoleFormularza* AField) {
    bool filled;
    if (auto* yesNo = NodeCast<TPFLogiczne>(static_cast<TFormNode*>(AField)))
        filled = yesNo->Value();
    else
        filled = !AField->Empty();
    return filled && (!AField->IsResultField() || AField->CalcLock());
}

} // namespace

bool NodeHasUserData(TFormNode* Node) {
    if (!Node)
        return false;
    if (auto* field = NodeCast<TPoleFormularza>(Node); field && FieldHoldsUserData(field))
        return true;
    for (int32_t i = 0; i < Node->ChildCount(); ++i) {
        TFormNode* child = Node->GetChilds(i);
        // Only children that are fields themselves are entered, so data inside a nested section
        // does not count here; BranchHasUserData does go into sections.
        if (NodeCast<TPoleFormularza>(child) && NodeHasUserData(child))
            return true;
    }
    return false;
}

bool BranchHasUserData(TFormNode* Node) {
    if (!Node)
        return false;
    if (auto* field = NodeCast<TPoleFormularza>(Node); field && FieldHoldsUserData(field))
        return true;
    for (int32_t i = 0; i < Node->ChildCount(); ++i) {
        TFormNode* child = Node->GetChilds(i);
        if (!child->IsFormularz() && BranchHasUserData(child))
            return true;
    }
    return false;
}

namespace {

// The entries of a field as the merge carries them: the user's entries of its sum list, or
// its plain value as one entry without description.
std::vector<TSumatorTextEntry> UserEntries(TPoleFormularza* AField) {
    std::vector<TSumatorTextEntry> entries;
    TSumator& sum = AField->Sumator();
    // An empty field without entries also takes this way and yields an empty list, so no blank
    // entry gets into the merge. Calculated entries are left out.
    if (AField->Empty() || sum.Count() > 0) {
        for (int32_t i = 0; i < sum.Count(); ++i) {
            const TSumatorItem* item = sum.GetItem(i);
            if (!item->Calculated)
                entries.push_back({item->Description, item->Value, false});
        }
    } else {
        entries.push_back({std::u16string(), AField->SavedValueText(), false});
    }
    return entries;
}

} // namespace

// Three cases, with 50 in Target and 100 in Source. Both plain: Target becomes 150. Target has
// user entries and Source is plain: 100 is appended as an entry without description. Source has
// user entries and Target is plain: Target's 50 becomes the first entry and Source's entries
// follow it.
void MergeTaxAdditions(TPoleFormularza* Source, TPoleFormularza* Target) {
    if (!Source || !Target || Source->Empty())
        return;
    if (!Source->Sumator().NotCalculatedExist()) {
        // A plain value of the user's: kept, not lost with the return it came from.
        if (Source->Sumator().Count() > 0 || !FieldHoldsUserData(Source))
            return;
        auto* from = NodeCast<TPFKwotowe>(static_cast<TFormNode*>(Source));
        auto* to = NodeCast<TPFKwotowe>(static_cast<TFormNode*>(Target));
        if (!from || !to)
            return;
        if (!Target->Sumator().NotCalculatedExist()) {
            to->SetValue(to->Empty() ? from->Value() : to->Value() + from->Value());
            return;
        }
    }
    std::vector<TSumatorTextEntry> entries = UserEntries(Target);
    for (TSumatorTextEntry& e : UserEntries(Source))
        entries.push_back(std::move(e));
    Target->Sumator().SetValue(TSumator::EncodeText(entries));
}

TFormNode* FindByClass(TFormNode* Root, std::u16string_view AClassName) {
    if (!Root)
        return nullptr;
    if (Root->ClassName() == AClassName)
        return Root;
    for (int32_t i = 0; i < Root->ChildCount(); ++i) {
        TFormNode* child = Root->GetChilds(i);
        if (child->IsFormularz())
            continue;
        if (TFormNode* found = FindByClass(child, AClassName))
            return found;
    }
    return nullptr;
}

std::pair<TFormulKogoData*, TFormulKogoData*> PersonColumns(TFormNode* ASection) {
    std::vector<TFormulKogoData*> columns;
    if (ASection)
        for (int32_t i = 0; i < ASection->ChildCount(); ++i)
            if (auto* c = NodeCast<TFormulKogoData>(ASection->GetChilds(i)))
                columns.push_back(c);
    // Other children of the section are ignored, but there must be exactly two columns of one
    // class, as their contents are copied across each other. One or three columns give the null
    // pair.
    if (columns.size() != 2 || columns[0]->ClassName() != columns[1]->ClassName())
        return {nullptr, nullptr};
    return {columns[0], columns[1]};
}

// Chooses by position alone, whoever the column's data belong to; KolumnaOsoby asks the column
// itself. Both give nullptr when the section has no column pair.
TFormulKogoData* Kolumna(TFormNode* ASection, TKogoDane AKogo) {
    auto [first, second] = PersonColumns(ASection);
    return AKogo == kdPod ? first : second;
}

TFormulKogoData* KolumnaOsoby(TFormNode* ASection, TKogoDane AKogo) {
    auto [first, second] = PersonColumns(ASection);
    return first && first->KogoDane() == AKogo ? first : second;
}

namespace {

// Walks the target tree and looks up the partner of each section in the source. Once a pair is
// crossed over the walk goes no deeper there, since each column copy already takes the whole
// column.
void ExchangeSections(TFormNode* ASource, TFormNode* ATarget, int32_t AOffset,
                      pugi::xml_document& ADoc) {
    auto [t1, t2] = PersonColumns(ATarget);
    if (t1) {
        auto [s1, s2] = PersonColumns(ASource);
        if (s1) {
            CopyNodeViaXML(s1, t2, ADoc);
            CopyNodeViaXML(s2, t1, ADoc);
            return;
        }
    }
    for (int32_t i = 0; i < ATarget->ChildCount(); ++i) {
        TFormNode* child = ATarget->GetChilds(i);
        if (child->IsFormularz())
            continue;
        // AOffset is source minus target identifier at the top of the walk: with 500 and 300 it is
        // 200, so target child 305 is matched with source node 505. A child without a partner is
        // skipped.
        if (TFormNode* source = ASource->FindNodeById(child->ID() + AOffset))
            ExchangeSections(source, child, AOffset, ADoc);
    }
}

} // namespace

void CopyWithPersonsExchanged(TFormNode* Source, TFormNode* Target, pugi::xml_document& Doc) {
    if (!Source || !Target)
        return;
    // The straight copy has to come first: it brings over everything outside the columns but also
    // puts the columns on their old sides. Run after the exchange, it would load them uncrossed
    // again.
    CopyNodeViaXML(Source, Target, Doc);
    ExchangeSections(Source, Target, Source->ID() - Target->ID(), Doc);
}

} // namespace vimo::settlement
