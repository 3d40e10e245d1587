// The XML form of a node tree: writing a branch (full and converted forms) and loading it back,
// all or nothing (every element is checked before anything is written into the tree).
#include "engine/core/NodeXml.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/FormStructure.h"
#include "engine/core/NodeCast.h"
#include "engine/core/SumList.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <pugixml.hpp>

#include <sstream>
#include <unordered_map>

namespace vimo {
namespace {

std::string u8(std::u16string_view s) {
    return utf16ToUtf8(s);
}
std::u16string u16of(const char* s) {
    return utf8ToUtf16(s ? s : "");
}

// Saving and loading must build this name alike: the node with ID 12 is written as "node12", and
// loading looks children up under the same prefix.
std::string elementName(const TFormNode& n) {
    return "node" + std::to_string(n.ID());
}

PolishError damaged(const pugi::xml_node& el, const std::u16string& what) {
    return PolishError(u"Uszkodzone dane w elemencie \"" + u16of(el.name()) + u"\": " + what);
}

// Child elements by name: a saved node may have hundreds of children.
class ChildIndex {
public:
    // Text and comments between the elements are skipped. When siblings share a name, emplace
    // keeps the first and the later ones are ignored.
    explicit ChildIndex(const pugi::xml_node& el) {
        for (pugi::xml_node c = el.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                byName_.emplace(c.name(), c);
    }
    bool empty() const { return byName_.empty(); }
    // An unknown name gives a null handle, which callers test as false.
    pugi::xml_node find(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? pugi::xml_node() : it->second;
    }

private:
    std::unordered_map<std::string, pugi::xml_node> byName_;
};

// A missing attribute and an empty one count the same here. Loading a field's value has to tell
// them apart, so it looks at the attribute itself.
bool hasNonEmpty(const pugi::xml_node& el, const char* attr) {
    pugi::xml_attribute a = el.attribute(attr);
    return a && *a.value();
}

} // namespace

// ---- writing ----

pugi::xml_node TFormNode::CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode) {
    // Without a parent element the new one becomes the root of the document.
    const std::string name = elementName(*this);
    if (pNode)
        return pNode->append_child(name.c_str());
    return pDocument.append_child(name.c_str());
}

// A plain node has no value to write; field kinds override this.
void TFormNode::SaveValue(pugi::xml_node&) {}

void TFormNode::SaveValueConvert(pugi::xml_node& pNode) {
    SaveValue(pNode);
}

void TFormNode::SaveChilds(pugi::xml_document& pDocument, pugi::xml_node& pNode,
                           bool pSaveAttachments) {
    for (size_t i = 0; i < FChilds.size(); ++i) {
        TFormNode* c = FChilds[i].get();
        // The test is made on children only, so a form that is itself the start of the saved
        // branch is still written. A skipped child takes its whole subtree with it.
        if (!pSaveAttachments && c->IsFormularz())
            continue;
        c->SaveToNode(pDocument, &pNode, pSaveAttachments);
    }
}

void TFormNode::SaveToNode(pugi::xml_document& pDocument, pugi::xml_node* pNode,
                           bool pSaveAttachments) {
    pugi::xml_node el = CreateNode(pDocument, pNode);
    if (!el)
        return;
    if (CalcLockByUser())
        el.append_attribute("locked") = "true";
    // A disabled or empty node still gets its element, but without value attributes. Loading such
    // an element leaves most field kinds as they were, while TPFLogiczne takes the missing value
    // as empty.
    if (FStates.Contains(s_Enabled) && !FStates.Contains(s_IsEmpty))
        SaveValue(el);
    SaveChilds(pDocument, el, pSaveAttachments);
}

void TFormNode::SaveChildsConvert(pugi::xml_document& pDocument, pugi::xml_node& pNode,
                                  bool pSaveAttachments) {
    for (size_t i = 0; i < FChilds.size(); ++i) {
        TFormNode* c = FChilds[i].get();
        if (!pSaveAttachments && c->IsFormularz())
            continue;
        c->SaveToNodeConvert(pDocument, &pNode, pSaveAttachments);
    }
}

void TFormNode::SaveToNodeConvert(pugi::xml_document& pDocument, pugi::xml_node* pNode,
                                  bool pSaveAttachments) {
    pugi::xml_node el = CreateNode(pDocument, pNode);
    if (!el)
        return;
    if (CalcLockByUser())
        el.append_attribute("locked") = "true";
    // Fields are not tested for being enabled or empty here, unlike in SaveToNode;
    // SaveValueConvert deals with emptiness itself.
    if (auto* field = NodeCast<TPoleFormularza>(this)) {
        if (field->LastUpdateBy() == lubCalculations)
            el.append_attribute("calculated") = "true";
        // A result field writes its value only while its calculation is locked by the user.
        // Otherwise just the element and the marks above are saved.
        if (!field->IsResultField() || CalcLockByUser())
            SaveValueConvert(el);
    } else if (FStates.Contains(s_Enabled) && !FStates.Contains(s_IsEmpty)) {
        SaveValue(el);
    }
    SaveChildsConvert(pDocument, el, pSaveAttachments);
}

void TFormNode::SaveToFile(const std::string& pFileName) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    SaveToNode(doc, nullptr, true);
    // The file is opened in text mode, so its line ends follow the platform.
    if (!doc.save_file(pFileName.c_str(), "  ", pugi::format_indent | pugi::format_save_file_text,
                       pugi::encoding_utf8))
        throw PolishError(u"Nie można zapisać pliku " + utf8ToUtf16(pFileName) + u".");
}

void TPoleFormularza::SaveValue(pugi::xml_node& pNode) {
    // A field that has no list object yet writes the encoding of an empty list, and none is
    // created just for saving.
    const std::u16string sumator = FSumator ? FSumator->Value() : TSumator::EncodeText({});
    pNode.append_attribute("sumator") = u8(sumator).c_str();
    pNode.append_attribute("lastupdateby") = static_cast<int>(FLastUpdateBy);
    // For an amount with a list text the list stands in for the value, so "value" is left out. The
    // check and the load skip "value" under the same condition, and the three must stay in step.
    if (IsAmountKind() && !sumator.empty())
        return;
    pNode.append_attribute("value") = u8(SavedValueText()).c_str();
}

void TPoleFormularza::SaveValueConvert(pugi::xml_node& pNode) {
    // The empty attribute is written on purpose: loading reads it as an order to empty the field,
    // whereas a missing one would leave the old value standing.
    if (RawEmpty()) {
        pNode.append_attribute("value") = "";
        return;
    }
    SaveValue(pNode);
}

void TPFTekst::SaveValueConvert(pugi::xml_node& pNode) {
    // An empty text field still writes its stored text, where the base version would write an
    // empty attribute.
    if (RawEmpty()) {
        pNode.append_attribute("value") = u8(FValue).c_str();
        return;
    }
    TPoleFormularza::SaveValueConvert(pNode);
}

void TPFKwotowe::SaveValue(pugi::xml_node& pNode) {
    TPoleFormularza::SaveValue(pNode);
}

// ---- checking before loading ----

void TFormNode::CheckLoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    // The checking pass walks the same elements as LoadFromNode but only reads. Whatever loading
    // interprets should be tested here, because an error found later would leave the tree half
    // written.
    if (hasNonEmpty(pNode, "locked") && !TextToBool(u16of(pNode.attribute("locked").value())))
        throw damaged(pNode, u"atrybut \"locked\" nie jest wartością logiczną.");
    CheckLoadChilds(pNode, pOfset);
}

void TFormNode::CheckLoadChilds(const pugi::xml_node& pNode, int32_t pOfset) {
    if (FChilds.empty())
        return;
    ChildIndex index(pNode);
    if (index.empty())
        return;
    // The tree drives the walk, not the document: elements matching no child are ignored, and a
    // child without an element is passed over.
    for (size_t i = 0; i < FChilds.size(); ++i) {
        TFormNode* c = FChilds[i].get();
        // The sum is made in 64 bits so that a large offset cannot overflow. With an offset of
        // 1000, child 12 is read from "node1012".
        pugi::xml_node el = index.find("node" + std::to_string(int64_t{pOfset} + c->ID()));
        if (el)
            c->CheckLoadFromNode(el, pOfset);
    }
}

void TPoleFormularza::CheckLoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    const bool sumatorGiven = hasNonEmpty(pNode, "sumator");
    pugi::xml_attribute value = pNode.attribute("value");
    // The value is tested only where loading would parse it: an empty one means an empty field,
    // and an amount with a list takes the list instead.
    if (value && *value.value() && !(IsAmountKind() && sumatorGiven)) {
        if (!IsSavedValueTextValid(u16of(value.value())))
            throw damaged(pNode, u"niepoprawna wartość \"" + u16of(value.value()) + u"\".");
    }
    if (sumatorGiven) {
        // This is a trial decoding whose result is dropped. The error is raised again with the
        // element's name added, so the message tells where the damage is.
        try {
            TSumator::DecodeText(u16of(pNode.attribute("sumator").value()));
        } catch (const PolishError& e) {
            throw damaged(pNode, e.text());
        }
    }
    if (hasNonEmpty(pNode, "lastupdateby")) {
        auto v = TextToInt(u16of(pNode.attribute("lastupdateby").value()));
        // LoadFromNode casts this number to the enumeration, so only 0, 1 and 2 may pass.
        if (!v || *v < 0 || *v > 2)
            throw damaged(pNode, u"niepoprawny atrybut \"lastupdateby\".");
    }
    TFormNode::CheckLoadFromNode(pNode, pOfset);
}

void TPFKwotowe::CheckLoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    TPoleFormularza::CheckLoadFromNode(pNode, pOfset);
}

// ---- loading ----

void TFormNode::LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    if (hasNonEmpty(pNode, "locked")) {
        // Unreadable text is skipped without an error at this stage; reporting it is the job of
        // the checking pass.
        if (auto b = TextToBool(u16of(pNode.attribute("locked").value())))
            SetCalcLockByUser(*b);
    }
    if (auto* field = NodeCast<TPoleFormularza>(this)) {
        pugi::xml_attribute calculated = pNode.attribute("calculated");
        // A field's own LoadFromNode calls this base version last, so a true "calculated"
        // overrides what "lastupdateby" has set.
        if (calculated && TextToBool(u16of(calculated.value())).value_or(false))
            field->SetLastUpdateBy(lubCalculations);
    }
    LoadChilds(pNode, pOfset);
}

void TFormNode::LoadChilds(const pugi::xml_node& pNode, int32_t pOfset) {
    if (FChilds.empty())
        return;
    ChildIndex index(pNode);
    if (index.empty())
        return;
    for (size_t i = 0; i < FChilds.size(); ++i) {
        TFormNode* c = FChilds[i].get();
        pugi::xml_node el = index.find("node" + std::to_string(int64_t{pOfset} + c->ID()));
        if (el)
            c->LoadFromNode(el, pOfset);
    }
}

void TFormNode::LoadBranchFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    // The whole branch is checked before the first write, which is what makes loading all or
    // nothing. Calling LoadFromNode directly skips that guarantee. The name of the given element
    // is not compared with this node's ID.
    CheckLoadFromNode(pNode, pOfset);
    LoadFromNode(pNode, pOfset);
}

void TPoleFormularza::LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    const bool sumatorGiven = hasNonEmpty(pNode, "sumator");
    pugi::xml_attribute value = pNode.attribute("value");
    // Three cases: no attribute leaves the field alone, an empty one empties it, and other text is
    // parsed as a saved value.
    if (value && !(IsAmountKind() && sumatorGiven)) {
        const std::u16string text = u16of(value.value());
        if (text.empty())
            SetEmpty(true);
        else
            LoadSavedValueText(text);
    }
    if (sumatorGiven)
        Sumator().SetValue(u16of(pNode.attribute("sumator").value()));
    // This is set after the value and the list, so the saved origin stands whatever those two
    // steps did to it.
    if (hasNonEmpty(pNode, "lastupdateby")) {
        if (auto v = TextToInt(u16of(pNode.attribute("lastupdateby").value()));
            v && *v >= 0 && *v <= 2)
            FLastUpdateBy = static_cast<TEnumLastUpdateBy>(*v);
    }
    TFormNode::LoadFromNode(pNode, pOfset);
}

void TPFKwotowe::LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    TPoleFormularza::LoadFromNode(pNode, pOfset);
}

void TPFLogiczne::LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    // A missing value would leave the old state in the base version, so a logical field is emptied
    // first.
    if (!pNode.attribute("value"))
        SetEmpty(true);
    TPoleFormularza::LoadFromNode(pNode, pOfset);
}

// ---- whole-branch helpers ----

namespace {
struct StringWriter : pugi::xml_writer {
    std::string out;
    // The library may deliver the document in several pieces, so each is appended.
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

std::string saveDocument(pugi::xml_document& doc) {
    StringWriter w;
    doc.save(w, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(w.out);
}

pugi::xml_document newDocument() {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    return doc;
}

void loadParsed(TFormNode& ANode, const pugi::xml_document& doc, const pugi::xml_parse_result& r,
                int32_t pOfset) {
    // A parse error is raised before the tree is touched, with the offset at which the parser
    // stopped.
    if (!r)
        throw PolishError(u"Uszkodzony dokument XML drzewa formularza: " +
                          utf8ToUtf16(r.description()) + u" (pozycja " + IntToText(r.offset) +
                          u").");
    pugi::xml_node root = doc.document_element();
    if (!root)
        throw PolishError(u"Dokument XML drzewa formularza jest pusty.");
    ANode.LoadBranchFromNode(root, pOfset);
}
} // namespace

std::string SaveBranchToXmlText(TFormNode& ANode, bool pSaveAttachments) {
    pugi::xml_document doc = newDocument();
    ANode.SaveToNode(doc, nullptr, pSaveAttachments);
    return saveDocument(doc);
}

std::string SaveBranchToXmlTextConvert(TFormNode& ANode, bool pSaveAttachments) {
    pugi::xml_document doc = newDocument();
    ANode.SaveToNodeConvert(doc, nullptr, pSaveAttachments);
    return saveDocument(doc);
}

void LoadBranchFromXmlText(TFormNode& ANode, const std::string& AXmlText, int32_t pOfset) {
    pugi::xml_document doc;
    auto r =
        doc.load_buffer(AXmlText.data(), AXmlText.size(), pugi::parse_default, pugi::encoding_utf8);
    loadParsed(ANode, doc, r, pOfset);
}

void LoadBranchFromFile(TFormNode& ANode, const std::string& pFileName, int32_t pOfset) {
    pugi::xml_document doc;
    auto r = doc.load_file(pFileName.c_str(), pugi::parse_default, pugi::encoding_utf8);
    // Missing and unreadable files get their own message here; otherwise loadParsed would report
    // them as a damaged document.
    if (r.status == pugi::status_file_not_found || r.status == pugi::status_io_error)
        throw PolishError(u"Nie można odczytać pliku " + utf8ToUtf16(pFileName) + u".");
    loadParsed(ANode, doc, r, pOfset);
}

} // namespace vimo
