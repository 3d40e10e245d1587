/*
 * Supplies the default behaviour of graph nodes, the node lists, and the storage of a document's
 * field values. A node with an ID gets its text by asking its design for the current document, and
 * remembers which documents had none. Field values keep a raw value, a visible text and a formula
 * side by side, with state bits deciding which one is answered. Shared objects are reference
 * counted, and the setters take the new reference before giving up the old one. The design must be
 * known to a node before its ID is set, because setting the ID is what registers it there.
 */
#include "desktop/printlayout/Zerf2GraphicClasses.h"

#include "base/containers/UniqueId.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "desktop/printlayout/Zerf2XML.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::zerf2 {

TZerf2CustomCanvas* TPaintParams::Canvas() const {
    // A canvas set explicitly wins over the one of the metafile. With neither present the result
    // is null, so callers have to check it.
    if (FCanvas)
        return FCanvas;
    return MetaGraphic ? MetaGraphic->Canvas() : nullptr;
}

// ---- TZerf2BasicGraph

const TZerf2Class& TZerf2BasicGraph::StaticClass() {
    static const TZerf2Class c{u"TZerf2BasicGraph", &TZerf2IDBasic::StaticClass(), {}};
    return c;
}

void TZerf2BasicGraph::SetID(int32_t id) {
    TZerf2IDBasic::SetID(id);
    // Registration happens only here, so a node that receives its design after its ID is not
    // registered until SetID runs again.
    if (FFormulDesign)
        FFormulDesign->RegisterID(id);
}

bool TZerf2BasicGraph::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    // Done before the symbol is looked at, so the transformed mark is dropped even when the
    // parameter turns out to be unknown.
    Exclude(bgs_transform);
    // An empty list counts as handled for every symbol, not just for ID, and leaves the node's ID
    // as it was.
    if (values.empty())
        return true;
    // False reports that the symbol was not recognised at this level. Case does not matter, so
    // "id" is accepted too.
    if (toUpperPl(symbol) != u"ID")
        return false;
    SetID(values[0].AsInteger());
    return true;
}

bool TZerf2BasicGraph::GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                      bool& isNull) {
    values.clear();
    // isNull is not written on this path, so a caller that reads it after a false result must have
    // initialised it.
    if (index != 0)
        return false;
    symbol = u"ID";
    // 0 stands for "no ID". The parameter exists but has no value, which isNull tells apart from
    // an index past the end.
    if (ID() == 0) {
        isNull = true;
        return false;
    }
    isNull = false;
    values.push_back(TVariant::Integer(ID()));
    return true;
}

// ID, design and FShowsFieldText survive. Emptying the set lets documents that had no text be
// asked again, for instance after their data was filled in.
void TZerf2BasicGraph::Clear() {
    FState = 0;
    FNoTextDocuments.clear();
}

// These defaults describe a leaf: no elements, no text, and changes that have no effect. Container
// and text nodes override what they need.
void TZerf2BasicGraph::SetElements(int32_t, TZerf2BasicGraph*) {}
TZerf2BasicGraph* TZerf2BasicGraph::GetElements(int32_t) const {
    return nullptr;
}
std::u16string TZerf2BasicGraph::GetText() const {
    return {};
}
void TZerf2BasicGraph::SetText(const std::u16string&) {}
TZerf2BasicGraph* TZerf2BasicGraph::ElementByID(int32_t) const {
    return nullptr;
}
int32_t TZerf2BasicGraph::ElementCount() const {
    return 0;
}
bool TZerf2BasicGraph::ElementRemove(TZerf2BasicGraph*) {
    return false;
}

// Carries over the class, design and ID only. State bits and the fields of derived classes are not
// copied here, so overrides have to add their own.
TZerf2BasicGraph* TZerf2BasicGraph::GetDuplicate(bool copy) {
    if (!copy)
        return this;
    const TZerf2Class& cls = ClassType();
    // A class registered without a factory cannot be duplicated; callers must be ready for null.
    if (!cls.Create)
        return nullptr;
    auto* dup = static_cast<TZerf2BasicGraph*>(cls.Create());
    // Has to precede SetID, which registers the ID with the design only if one is already set.
    dup->FFormulDesign = FFormulDesign;
    dup->SetID(ID());
    dup->Exclude(bgs_transform);
    return dup;
}

// Nodes keep no link to their parent, so it is searched for on each call: figures first, then
// pages. The cost grows with the size of the design, and a deeper node is found only if a
// container's IndexOfElement reports it.
TZerf2BasicGraph* TZerf2BasicGraph::GetParentElement() const {
    if (!FFormulDesign)
        return nullptr;
    for (int32_t i = 0; i < FFormulDesign->Figures().Count(); ++i) {
        TZerf2BasicGraph* f = FFormulDesign->Figures().GetItems(i);
        if (f->IndexOfElement(this) != -1)
            return f;
    }
    for (int32_t i = 0; i < FFormulDesign->Pages().Count(); ++i) {
        TZerf2BasicGraph* p = FFormulDesign->Pages().GetItems(i);
        if (p->IndexOfElement(this) != -1)
            return p;
    }
    return nullptr;
}

int32_t TZerf2BasicGraph::IndexOfElement(const TZerf2BasicGraph*) const {
    return -1;
}

// Tests the cheap rectangle first and goes on to elements or outline only for points inside it.
bool TZerf2BasicGraph::PtIn(TPaintParams& params, TPoint point) {
    TRect r;
    GetRect(params, true, r);
    // Left and top edges belong to the rectangle, right and bottom do not: with Left 10 and Right
    // 20, X = 10 passes and X = 20 fails. Neighbours sharing an edge therefore do not both claim a
    // point.
    if (point.X < r.Left || point.Y < r.Top || point.X >= r.Right || point.Y >= r.Bottom)
        return false;
    const int32_t n = ElementCount();
    // A node with elements is hit only through them. A point in a gap between the elements is a
    // miss even though it lies inside the node's rectangle.
    if (n > 0) {
        for (int32_t i = 0; i < n; ++i)
            if (TZerf2BasicGraph* e = GetElements(i); e && e->PtIn(params, point))
                return true;
        return false;
    }
    TPoints points;
    // The last argument asks for the rectangle's outline only. The points follow the
    // transformation, so a rotated node is tested along its turned edges rather than its upright
    // bounds.
    GetPoints(params, true, points, true);
    return !points.empty() && PointInPolygon(point, points);
}

bool TZerf2BasicGraph::Transform(TPaintParams&) {
    return true;
}

void TZerf2BasicGraph::UpdateDefaultParams(const std::u16string&) {}

// Example: document A has a text and B has none. A shows its text; B is noted in FNoTextDocuments
// and blanks the node; going back to A asks the design again and restores the text.
void TZerf2BasicGraph::UpdateTextAndParam(TPaintParams& params) {
    if (ID() == 0 || !FFormulDesign)
        return;
    // Already known to have no text, so the design is not searched again; the blanking is repeated
    // because another document's text may have been shown since.
    if (FNoTextDocuments.count(params.FormulDataID)) {
        if (FShowsFieldText)
            SetText({});
        return;
    }
    std::u16string text;
    TRParamForFieldData param;
    if (FFormulDesign->GetVisibleTextAndParamForElement(ID(), params.FormulDataID, text, param)) {
        Exclude(bgs_NoTextChange);
        // From now on a document without text blanks this node. Before the first hit the node's
        // own caption is left in place.
        FShowsFieldText = true;
        SetText(text);
        return;
    }
    // No text for this document: show none rather than another document's, and ask again
    // for any other document. An element that never showed a field's text (a caption with an
    // ID) keeps its own.
    Include(bgs_NoTextChange);
    FNoTextDocuments.insert(params.FormulDataID);
    if (FShowsFieldText)
        SetText({});
}

int32_t TZerf2BasicGraph::ValueIDByName(const std::u16string& name) const {
    // Looks up by the dynamic class, so a derived node finds the value names registered for its
    // own class.
    return GraphicClassesRegister().ValueIDByName(ClassType(), name);
}

std::u16string TZerf2BasicGraph::ValueNameByID(int32_t id) const {
    return GraphicClassesRegister().ValueNameByID(ClassType(), id);
}

const TZerf2Class& TZerf2BasicGraphNoAbstract::StaticClass() {
    static const TZerf2Class c{u"TZerf2BasicGraphNoAbstract", &TZerf2BasicGraph::StaticClass(), {}};
    return c;
}

const TZerf2Class& TZerf2GraphicAttribute::StaticClass() {
    static const TZerf2Class c{u"TZerf2GraphicAttribute", &TZerf2BasicGraph::StaticClass(), {}};
    return c;
}

// Reads each child element as a parameter, then the ID attribute. The result is false if one of
// the children was not accepted.
bool TZerf2GraphicAttribute::LoadFromNode(TZerf2XMLParser&, pugi::xml_node actualNode) {
    bool all = true;
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            all = LoadParamsFromNode(c, GraphicClassesRegister()) && all;
    if (pugi::xml_attribute a = actualNode.attribute("ID")) {
        int32_t v = 0;
        // Read after the children, so the attribute overrides an ID given as a child element. Text
        // that is not a number gives 0, meaning no ID.
        SetID(TryStrToIntOrHexText(utf8ToUtf16(a.value()), v) ? v : 0);
    }
    return all;
}

// ---- lists

int32_t TZerf2BasicGraphList::Add(TZerf2IDBasic* node) {
    return TZerf2IDBasicList::Add(node);
}

void TZerf2BasicGraphList::Insert(int32_t index, TZerf2BasicGraph* node) {
    const int32_t count = Count();
    // A negative index becomes 0 and one beyond the end appends. The count is taken before the
    // node is added, so it equals the position the new node gets.
    index = std::clamp(index, 0, count);
    // The qualified call bypasses overrides of Add. One that replaces an existing entry would not
    // leave the new node last, which moveLastTo relies on.
    TZerf2IDBasicList::Add(node);
    moveLastTo(index);
}

// Each pass takes one reference from every shared node and deletes those with fewer than two. A
// node with count 3 falls to 2, then 1, and goes in the third pass. Other holders must not touch
// or release their pointers afterwards.
void TZerf2BasicGraphList::ReleaseAll() {
    while (Count() > 0) {
        // Runs backwards so that a deletion does not shift entries still to be visited.
        for (int32_t i = Count() - 1; i >= 0; --i) {
            TZerf2IDBasic* n = TZerf2IDBasicList::GetItems(i);
            if (!n || n->RefCount() < 2)
                Delete(i);
            else
                n->_ReleaseRef();
        }
    }
}

// An attribute of a class already present takes over that entry's position, so a second pen
// replaces the first instead of following it. Returns the position used, or -1 for null.
int32_t TZerf2ActualAttributesList::Add(TZerf2IDBasic* attribute) {
    if (!attribute)
        return -1;
    const std::u16string& name = attribute->ClassType().Name;
    for (int32_t i = 0; i < Count(); ++i) {
        TZerf2IDBasic* a = TZerf2IDBasicList::GetItems(i);
        if (a && a->ClassType().Name == name) {
            SetItems(i, attribute);
            return i;
        }
    }
    return TZerf2BasicGraphList::Add(attribute);
}

TZerf2BasicGraph* TZerf2ActualAttributesList::ItemByClass(const TZerf2Class& cls) const {
    // Compares the exact class name; an entry of a derived class is not found by asking for its
    // base.
    for (int32_t i = 0; i < Count(); ++i)
        if (GetItems(i) && GetItems(i)->ClassType().Name == cls.Name)
            return GetItems(i);
    return nullptr;
}

// ---- field values

const TZerf2Class& TZerf2CustomFieldData::StaticClass() {
    static const TZerf2Class c{u"TZerf2CustomFieldData", nullptr, {}};
    return c;
}

TZerf2CustomFieldData::TZerf2CustomFieldData(TZerf2BasicGraph* fieldDef,
                                             TZerf2CustomFormulData* formulData)
    : FFormulData(formulData) {
    SetFieldDef(fieldDef);
}

TZerf2CustomFieldData::~TZerf2CustomFieldData() {
    Zerf2ReleaseRef(FFieldDef, true);
}

void TZerf2CustomFieldData::SetFieldDef(TZerf2BasicGraph* def) {
    if (def == FFieldDef)
        return;
    // Referencing the new definition first keeps it alive should releasing the old one drop the
    // last other hold on it.
    Zerf2AddRef(def);
    Zerf2ReleaseRef(FFieldDef, true);
    FFieldDef = def;
}

TVariant TZerf2CustomFieldData::GetValue(int32_t) const {
    return FValue;
}

namespace {
// Variant comparison: numbers by value (1 equals 1.0), texts by text.
bool sameValue(const TVariant& a, const TVariant& b) {
    // Currency is held as an integer in ten-thousandths, so Int 15000 becomes 1.5 and equals a
    // double 1.5. Mixed or non-numeric pairs go to the variant's own comparison.
    if (a.IsNumber() && b.IsNumber()) {
        auto num = [](const TVariant& v) {
            return v.Type == vtSingle || v.Type == vtDouble ? v.Real
                   : v.Type == vtCurrency                   ? static_cast<double>(v.Int) / 10000.0
                                                            : static_cast<double>(v.Int);
        };
        return num(a) == num(b);
    }
    return a == b;
}
} // namespace

std::u16string TZerf2CustomFieldData::GetValueVisible(int32_t) const {
    if (HasState(ds_SetValueVisible))
        return FValueVisible;
    return FormatValueVisible(FValue);
}

// Setting 1.0 over a held 1 neither marks the value modified nor changes its stored type. The
// visible text is dropped in both cases, so a custom one must be set after the value, not before.
void TZerf2CustomFieldData::SetValue(int32_t, const TVariant& value) {
    if (!sameValue(value, FValue)) {
        FValue = value;
        include(ds_Modified);
    }
    exclude(ds_SetValueVisible);
    FValueVisible.clear();
}

void TZerf2CustomFieldData::SetValueVisible(int32_t, const std::u16string& text) {
    if (text == FValueVisible)
        return;
    FValueVisible = text;
    // Makes this text win over formatting until the next SetValue; the second bit separately
    // records that the visible side was changed.
    include(ds_SetValueVisible);
    include(ds_ModifiedVisible);
}

std::u16string TZerf2CustomFieldData::FormatValueVisible(const TVariant&) const {
    return FValue.AsString();
}

std::u16string TZerf2CustomFieldData::GetFormula(int32_t index) const {
    // A formula takes precedence while its bit is set, even an empty one; otherwise the visible
    // text stands in for it.
    return HasState(ds_SetFormula) ? FFormula : GetValueVisible(index);
}

void TZerf2CustomFieldData::SetFormula(int32_t, const std::u16string& text) {
    FFormula = text;
    include(ds_SetFormula);
}

// Only the two change marks are reset; a custom visible text or formula stays in force.
void TZerf2CustomFieldData::ClearModified() noexcept {
    exclude(ds_Modified);
    exclude(ds_ModifiedVisible);
}

// Takes ownership. The value must not be null, and its symbol must be set beforehand: the key is
// computed once, and a later SetSymbol does not move the entry.
int32_t TZerf2DataList::Add(TZerf2CustomFieldData* value) {
    FList.push_back(value);
    const std::u16string key = toUpperPl(value->Symbol());
    // Using lower_bound as the hint places a new value ahead of earlier ones with an equal key.
    FSorted.emplace_hint(FSorted.lower_bound(key), key, value);
    return static_cast<int32_t>(FList.size()) - 1;
}

void TZerf2DataList::Clear() {
    std::vector<TZerf2CustomFieldData*> items;
    // The list is emptied before the destructors run, so code reached from them sees no
    // half-deleted entries. Values go in reverse order of adding.
    items.swap(FList);
    FSorted.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        delete *it;
}

TZerf2CustomFieldData* TZerf2DataList::ItemBySymbol(const std::u16string& symbol) const {
    auto it = FSorted.find(toUpperPl(symbol));
    return it == FSorted.end() ? nullptr : it->second;
}

// ---- documents

const TZerf2Class& TZerf2CustomExternalData::StaticClass() {
    static const TZerf2Class c{u"TZerf2CustomExternalData", nullptr, {}};
    return c;
}

void* TZerf2CustomExternalData::GetObjects(const std::u16string& name) const {
    // Names are matched exactly, case included, unlike the symbols of the value list.
    auto it = FObjects.find(name);
    return it == FObjects.end() ? nullptr : it->second;
}

void TZerf2CustomExternalData::SetObjects(const std::u16string& name, void* object) {
    // An existing name is overwritten; the former object is not freed, as the map does not own
    // what it points to.
    FObjects[name] = object;
}

const TZerf2Class& TZerf2CustomFormulData::StaticClass() {
    static const TZerf2Class c{u"TZerf2CustomFormulData", &TZerf2BasicManager::StaticClass(), {}};
    return c;
}

TZerf2CustomFormulData::TZerf2CustomFormulData(TZerf2BasicComponent* owner)
    : TZerf2BasicManager(owner) {
    // Every document starts with external data of its own, and the reference taken next keeps it
    // until it is replaced or the document ends.
    FExternalData = new TZerf2CustomExternalData;
    Zerf2AddRef(FExternalData);
}

TZerf2CustomFormulData::~TZerf2CustomFormulData() {
    Zerf2ReleaseRef(FExternalData, true);
}

const std::u16string& TZerf2CustomFormulData::DocID() {
    // Setting an empty ID therefore makes the next read generate a new one.
    if (FID.empty())
        FID = CreateUniqueID(true);
    return FID;
}

void TZerf2CustomFormulData::SetExternalData(TZerf2CustomExternalData* data) {
    if (data == FExternalData)
        return;
    Zerf2AddRef(data);
    Zerf2ReleaseRef(FExternalData, true);
    FExternalData = data;
}

const TZerf2Class& TZerf2CustomFormulCalculate::StaticClass() {
    static const TZerf2Class c{
        u"TZerf2CustomFormulCalculate", &TZerf2BasicComponent::StaticClass(), {}};
    return c;
}

const TZerf2Class& TZerf2CustomFormulDefinition::StaticClass() {
    static const TZerf2Class c{
        u"TZerf2CustomFormulDefinition", &TZerf2BasicManager::StaticClass(), {}};
    return c;
}

} // namespace vimo::zerf2
