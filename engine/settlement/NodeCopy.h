#pragma once

// The small tools every copier of the conversion uses: the node copy through an XML document,
// the test whether a node holds what the user entered, the merge of the sum lists of the
// additions-to-tax field, and finding sections and person columns by class.

#include "engine/core/KogoDane.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

namespace vimo {
class TFormNode;
class TFormulKogoData;
class TPoleFormularza;
} // namespace vimo

namespace vimo::settlement {

// A fresh document (version "1.0") for the node copies of one copier.
pugi::xml_document NewCopyDocument();

// Copies what the user may have entered in Source onto Target, a node of the same class:
// Source is written in its reduced form (computed values of result fields left out) and
// Target reads it back with the offset of their identifiers, so each descendant lands on the
// node at the same relative position. Annexes below Source are not part of the copy.
void CopyNodeViaXML(TFormNode* Source, TFormNode* Target, pugi::xml_document& Doc);

// Whether the node or the form fields directly under it (and their own field children) hold
// data the user entered: a ticked yes/no or a filled field that is either not a result field
// or locked against the calculation.
bool NodeHasUserData(TFormNode* Node);
// The same for a whole branch: any field under the node, in sections of its own too (forms
// and annexes under it not entered).
bool BranchHasUserData(TFormNode* Node);

// Merges the user's sum-list entries of Source into Target: Target's own entries first, then
// Source's. A plain value without entries travels as one entry without description when the
// target keeps entries, else it is added to the target's value.
void MergeTaxAdditions(TPoleFormularza* Source, TPoleFormularza* Target);

// The first node of the class in the branch below Root (Root included), depth first, without
// entering annexes; nullptr when there is none.
TFormNode* FindByClass(TFormNode* Root, std::u16string_view AClassName);
template <class T> T* FindNode(TFormNode* Root, std::u16string_view AClassName) {
    return dynamic_cast<T*>(FindByClass(Root, AClassName));
}

// The two person columns directly under a two-person section, in their order; both nullptr
// when the node is no such section.
std::pair<TFormulKogoData*, TFormulKogoData*> PersonColumns(TFormNode* ASection);
// Column 1 for kdPod, column 2 for anything else.
TFormulKogoData* Kolumna(TFormNode* ASection, TKogoDane AKogo);
// The column that holds the person's data, else column 2.
TFormulKogoData* KolumnaOsoby(TFormNode* ASection, TKogoDane AKogo);

// Copies every two-person section of Source onto the same section of Target with the columns
// exchanged (column 1 onto column 2 and back): an annex moved to the other person.
void CopyWithPersonsExchanged(TFormNode* Source, TFormNode* Target, pugi::xml_document& Doc);

} // namespace vimo::settlement
