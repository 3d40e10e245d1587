/*
 * Ties nodes to one of the two persons and carries that tie through interface queries, captions
 * and saved XML. A node either receives its person explicitly or takes it from an ancestor that
 * answers IKogoDane. Saved children are named by number, so loading first works out how far those
 * numbers lie from the IDs of the live children. A form loads itself in AfterConstruction from an
 * element remembered by its constructor, while an annex loads when LoadFromNode is called; both
 * rebuild their own annexes last.
 */
#include "engine/core/PersonNodes.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/NodeCast.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <pugixml.hpp>

namespace vimo {
namespace {

TKogoDane kogoDaneOfAncestor(const TFormNode* ANode) {
    TFormNode* p = FindSupportingParent(ANode, IID_IKogoDane);
    auto* k = NodeCast<IKogoDane>(p);
    // No person is assumed by default: a node built outside a person-bound branch fails during its
    // construction.
    if (!k)
        throw PolishError(u"Nie odnaleziono obiektu przeznaczenie IKogoDane");
    return k->GetKogoDane();
}

HRESULT queryKogoDane(IKogoDane* self, const TGUID& iid, void** obj) {
    if (iid == IID_IKogoDane) {
        *obj = self;
        // The caller receives a counted reference and has to release it.
        self->_AddRef();
        return S_OK;
    }
    // The output pointer is left untouched here, so the caller can go on to ask its base class.
    return E_NOINTERFACE;
}

std::u16string spousesSuffix(const TFormNode* ANode, TKogoDane AKogo) {
    auto* set = NodeParent<TCustomZestawFormularzy>(ANode);
    // A set without a settlement kind is treated like one not settled by spouses: the caption
    // stays plain.
    if (!set || !set->RodzajRozliczenia || !set->RodzajRozliczenia->RozliczenieMalzonkow())
        return {};
    if (AKogo == kdPod)
        return u" (podatnik: współmałżonek A)";
    if (AKogo == kdMal)
        return u" (podatnik: współmałżonek B)";
    return {};
}

pugi::xml_node personElement(const TFormNode& ANode, TKogoDane AKogo, pugi::xml_document& pDocument,
                             pugi::xml_node* pNode) {
    const std::string name = utf16ToUtf8(ANode.ClassName());
    // With a parent node the element goes under it, otherwise directly under the document.
    pugi::xml_node el =
        pNode ? pNode->append_child(name.c_str()) : pDocument.append_child(name.c_str());
    // The person is stored as an attribute, apart from the numbered children. A failed append
    // yields an empty handle, which is returned as it is.
    if (el)
        el.append_attribute("kogodata") = utf16ToUtf8(KogoDaneToStr(AKogo)).c_str();
    return el;
}

} // namespace

int32_t PersonBoundOffset(const TFormNode& ANodeObj, const pugi::xml_node& AElement) {
    // Text and comments in front of the first real element are skipped.
    pugi::xml_node first =
        AElement.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    // With nothing saved or no children to fill there is nothing to shift.
    if (!first || ANodeObj.ChildCount() == 0)
        return 0;
    std::string_view name = first.name();
    auto bad = [&] {
        return PolishError(u"Uszkodzone dane formularza: element \"" + utf8ToUtf16(name) +
                           u"\" nie jest elementem węzła (oczekiwano \"node\" i numeru).");
    };
    // At most ten digits may follow the prefix. The largest sum is then 9999999999, which fits the
    // 64-bit accumulator, so the range test after the loop can be trusted to see the true number.
    if (name.size() <= 4 || name.substr(0, 4) != "node" || name.size() > 14)
        throw bad();
    int64_t number = 0;
    for (char c : name.substr(4)) {
        if (c < '0' || c > '9')
            throw bad();
        number = number * 10 + (c - '0');
    }
    // node2147483647 still passes, node2147483648 does not.
    if (number > INT32_MAX)
        throw bad();
    // For example, a saved node120 against a first child with ID 45 gives 75. The offset is
    // negative when the saved numbers are the lower ones.
    return static_cast<int32_t>(number) - ANodeObj.GetChilds(0)->ID();
}

// ---- TFormulKogoData ----

// The caption goes straight to its member, as a field's does (see TPoleFormularza).
TFormulKogoData::TFormulKogoData(TFormNode* AParent, bool AEnabled, std::u16string ACaption)
    : TFormNode(AParent, AEnabled) {
    if (!ACaption.empty())
        FCaption = std::move(ACaption);
    // FPodatnikOnForm keeps its false default on this path, so PodatnikCaption answers with the
    // spouse's words.
    FKogoDane = kogoDaneOfAncestor(this);
}

// The person is given, so no ancestor is searched and the node may stand where nothing above it
// answers IKogoDane.
TFormulKogoData::TFormulKogoData(TFormNode* AParent, bool AEnable, std::u16string ACaption,
                                 bool APodatnikOnForm, TKogoDane AKogoDane)
    : TFormNode(AParent, AEnable), FKogoDane(AKogoDane), FPodatnikOnForm(APodatnikOnForm) {
    if (!ACaption.empty())
        FCaption = std::move(ACaption);
}

HRESULT TFormulKogoData::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    // The person interface is tried first; any other one is left to the base node.
    if (queryKogoDane(this, iid, obj) == S_OK)
        return S_OK;
    return TFormNode::QueryInterface(iid, obj);
}

std::u16string TFormulKogoData::PodatnikCaption(TDeklinacja ADeklinacja) const {
    static const char16_t* const pod[] = {u"podatnik",  u"podatnika",   u"podatnikowi",
                                          u"podatnika", u"podatnikiem", u"podatniku",
                                          u"podatniku"};
    static const char16_t* const mal[] = {u"małżonek",   u"małżonka", u"małżonkowi", u"małżonka",
                                          u"małżonkiem", u"małżonku", u"małżonku"};
    // The enumerator serves directly as an index, so its order must match both tables and its
    // value must lie in 0..6.
    const auto i = static_cast<size_t>(ADeklinacja);
    // The wording follows the on-form flag, not FKogoDane; SetKogoDane therefore does not change
    // it.
    return FPodatnikOnForm ? pod[i] : mal[i];
}

// ---- TCustomFormularzKogoData ----

TCustomFormularzKogoData::TCustomFormularzKogoData(TFormNode* AParent, bool AEnabled,
                                                   std::u16string ACaption)
    : TFormularz(AParent, AEnabled, std::move(ACaption)) {
    FKogoDane = kogoDaneOfAncestor(this);
}

// Only the internal pointer of the element is kept, not a copy, and a null ANode means a new form
// with nothing to load.
TCustomFormularzKogoData::TCustomFormularzKogoData(TFormNode* AParent, const pugi::xml_node* ANode,
                                                   bool AEnable, std::u16string ACaption,
                                                   TKogoDane AKogoDane)
    : TFormularz(AParent, AEnable, std::move(ACaption)), FKogoDane(AKogoDane),
      FNode(ANode ? ANode->internal_object() : nullptr) {}

HRESULT TCustomFormularzKogoData::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    if (queryKogoDane(this, iid, obj) == S_OK)
        return S_OK;
    return TFormularz::QueryInterface(iid, obj);
}

void TCustomFormularzKogoData::AfterConstruction() {
    // Loading waits until construction is complete because it needs the form's children.
    TFormularz::AfterConstruction();
    // The saved element is let go only after the annexes were rebuilt, so that a form can
    // still read it in RecreateZalaczniki.
    auto release = ScopeGuard([this] { FNode = nullptr; });
    pugi::xml_node node(FNode);
    // A null pointer makes an empty node, which tests false. The guard clears FNode on this early
    // return too, and when a later step throws.
    if (!node || ChildCount() == 0 || !node.first_child())
        return;
    const int32_t ofs = PersonBoundOffset(*this, node);
    // The check runs over the saved children before any of them is loaded; should it throw,
    // LoadChilds is not reached.
    CheckLoadChilds(node, ofs);
    LoadChilds(node, ofs);
    RecreateZalaczniki();
}

std::u16string TCustomFormularzKogoData::Description() {
    return Caption() + spousesSuffix(this, FKogoDane);
}

pugi::xml_node TCustomFormularzKogoData::CreateNode(pugi::xml_document& pDocument,
                                                    pugi::xml_node* pNode) {
    return personElement(*this, FKogoDane, pDocument, pNode);
}

// ---- TCustomZalacznikKogoData ----

TCustomZalacznikKogoData::TCustomZalacznikKogoData(TFormNode* AParent, bool AEnabled,
                                                   std::u16string ACaption)
    : TZalacznik(AParent, AEnabled, std::move(ACaption)) {
    FKogoDane = kogoDaneOfAncestor(this);
}

// The element is ignored here: an annex gets its values through LoadFromNode.
TCustomZalacznikKogoData::TCustomZalacznikKogoData(TFormNode* AParent, const pugi::xml_node*,
                                                   bool AEnable, std::u16string ACaption,
                                                   TKogoDane AKogoDane)
    : TZalacznik(AParent, AEnable, std::move(ACaption)), FKogoDane(AKogoDane) {}

HRESULT TCustomZalacznikKogoData::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    if (queryKogoDane(this, iid, obj) == S_OK)
        return S_OK;
    return TZalacznik::QueryInterface(iid, obj);
}

std::u16string TCustomZalacznikKogoData::Description() {
    auto* set = NodeCast<TCustomZestawFormularzy>(FParent);
    // Only an annex of the set has a number among the set's items.
    if (!set)
        return Caption() + spousesSuffix(this, FKogoDane);
    int32_t position = 0;
    // The loop has no count and relies on GetItem giving null past the end.
    for (int32_t i = 0; set->GetItem(i); ++i)
        if (set->GetItem(i) == this) {
            // People count from one: the item at index 2 is shown as number 3. An annex not found
            // in the set would keep 0.
            position = i + 1;
            break;
        }
    return Caption() + u" nr " + IntToText(position) + spousesSuffix(this, FKogoDane);
}

pugi::xml_node TCustomZalacznikKogoData::CreateNode(pugi::xml_document& pDocument,
                                                    pugi::xml_node* pNode) {
    return personElement(*this, FKogoDane, pDocument, pNode);
}

void TCustomZalacznikKogoData::CheckLoadFromNode(const pugi::xml_node& pNode, int32_t) {
    // The offset passed by the caller is dropped. It belongs to the outer numbering, while this
    // element's children have their own, so the shift is taken from the element itself.
    CheckLoadChilds(pNode, PersonBoundOffset(*this, pNode));
}

void TCustomZalacznikKogoData::LoadFromNode(const pugi::xml_node& pNode, int32_t) {
    LoadChilds(pNode, PersonBoundOffset(*this, pNode));
    // The annexes come after the annex's own fields and read the same element, so no pointer to it
    // has to be kept.
    RecreateZalaczniki(pNode);
}

} // namespace vimo
