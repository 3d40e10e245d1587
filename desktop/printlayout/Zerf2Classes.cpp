/*
 * Gives the document classes their common base: class descriptors, loading from XML, reference
 * counting, an owner tree, ID lists and registers that map key names to classes. LoadFromStrings
 * parses a text and hands the first element under ROOT to the virtual LoadFromNode.
 * LoadParamsFromNode turns one element into typed values, using a register to recognise value
 * names and types, and delivers them through AddParamValues. Lists hold counted references,
 * whereas a component deletes the components it owns. Classes must be registered before their
 * values, and before any lookup by name.
 */
#include "desktop/printlayout/Zerf2Classes.h"

#include "desktop/printlayout/Zerf2Params.h"
#include "desktop/printlayout/Zerf2XML.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::zerf2 {

// Walks the parent chain and compares addresses, not names, so each class needs exactly one
// descriptor object. A class counts as inheriting from itself.
bool TZerf2Class::InheritsFrom(const TZerf2Class& other) const noexcept {
    for (const TZerf2Class* c = this; c; c = c->Parent)
        if (c == &other)
            return true;
    return false;
}

// Does nothing here, so load errors vanish unless a derived class overrides it.
void TZerf2Basic::AddErr(const std::u16string&) {}

bool TZerf2Basic::AddParamValues(const std::u16string&, const TVariants&) {
    return true;
}

void TZerf2Basic::Clear() {}

bool TZerf2Basic::GetParamValues(int32_t, std::u16string&, TVariants& values, bool&) {
    values.clear();
    return true;
}

bool TZerf2Basic::LoadFromNode(TZerf2XMLParser&, pugi::xml_node) {
    return true;
}

bool TZerf2Basic::LoadFromStrings(const TStrings& strings) {
    try {
        TZerf2XMLParser parser;
        parser.CheckXML(strings);
        pugi::xml_node root = parser.FindNode(u"ROOT");
        if (!root)
            throw PolishError(u"Brak elementu ROOT");
        pugi::xml_node first = root.first_child();
        // Text and comments may precede the first element and are skipped. Only this one element
        // is loaded; its siblings are ignored.
        while (first && first.type() != pugi::node_element)
            first = first.next_sibling();
        // An empty ROOT gives false without a message, unlike a parse error, which goes to AddErr.
        if (!first)
            return false;
        return LoadFromNode(parser, first);
    } catch (const std::exception& e) {
        AddErr(u"XML Parser: Błąd w pliku XML: \r\n\r\n" + ExceptionText(e));
        return false;
    }
}

bool TZerf2Basic::LoadParamsFromNode(pugi::xml_node node, const TZerf2ClassesRegister& reg) {
    if (!node || node.type() != pugi::node_element)
        return false;
    std::u16string text;
    if (!NodeValue(node, text))
        return false;
    try {
        const std::u16string name = utf8ToUtf16(node.name());
        const std::u16string upper = toUpperPl(name);
        TVariants values;
        // Such keys keep their text as a single value, so commas inside it do not split it.
        if (IsWholeTextKey(upper)) {
            values.push_back(TVariant::String(WholeText(text)));
            AddParamValues(name, values);
            return true;
        }
        const std::vector<std::u16string> items = SplitCommaText(text);
        const TZerf2Class& cls = ClassType();
        // The ID test ignores case because it uses the upper-cased name, while the SYMBOL test
        // needs the name written exactly in capitals.
        const bool exemptId = upper == u"ID";
        const bool exemptSymbol = name == u"SYMBOL" && IsFieldValue();
        for (const std::u16string& item : items) {
            // A registered value name is kept as text and skips conversion. Zero means "not
            // found", so a name registered under code 0 would be converted like plain data.
            if (reg.ValueIDByName(cls, item) != 0) {
                values.push_back(TVariant::String(item));
                continue;
            }
            if (exemptId) {
                int32_t v = 0;
                // An unreadable ID becomes 0 instead of an error.
                values.push_back(TVariant::Integer(TryStrToIntOrHexText(item, v) ? v : 0));
                continue;
            }
            if (exemptSymbol) {
                values.push_back(TVariant::String(item));
                continue;
            }
            TVariant value;
            std::u16string err;
            // The type is looked up by the element's name, whereas the check above looks up the
            // item itself; both search the same class entry.
            ConvertParamValue(item, reg.ValueTypeByName(cls, name), name, value, err);
            if (!err.empty())
                AddErr(err);
            // The value is added even after a reported error, so the items that follow keep their
            // positions.
            values.push_back(std::move(value));
        }
        // The result is not passed on: true means the element was read, not that its values were
        // accepted.
        AddParamValues(name, values);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TZerf2Basic::SaveToStrings(TStrings&, bool, bool) {}

bool TZerf2Basic::IsWholeTextKey(const std::u16string&) const {
    return false;
}

bool TZerf2Basic::IsFieldValue() const {
    return false;
}

void Zerf2AddRef(TZerf2Basic* obj) {
    if (obj)
        obj->_AddRef();
}

// Returns null once the object is gone, so a caller can write the result back over its pointer.
// With freeIt false the count still drops, but the object stays and is returned.
TZerf2Basic* Zerf2ReleaseRef(TZerf2Basic* obj, bool freeIt) {
    if (!obj)
        return nullptr;
    // An object whose count was never raised falls below zero and is deleted too.
    if (obj->_ReleaseRef() <= 0 && freeIt) {
        delete obj;
        return nullptr;
    }
    return obj;
}

// ---- TZerf2IDBasic

const TZerf2Class& TZerf2IDBasic::StaticClass() {
    static const TZerf2Class c{u"TZerf2IDBasic", nullptr, {}};
    return c;
}

void TZerf2IDBasic::SetID(int32_t id) {
    FID = id;
}

bool TZerf2IDBasic::LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) {
    const bool result = TZerf2Basic::LoadFromNode(parser, actualNode);
    // Without the attribute the present ID stays; an unreadable one sets it to 0. The return value
    // depends on the base class alone.
    if (pugi::xml_attribute a = actualNode.attribute("ID")) {
        int32_t v = 0;
        SetID(TryStrToIntOrHexText(utf8ToUtf16(a.value()), v) ? v : 0);
    }
    return result;
}

// ---- TZerf2BasicComponent

const TZerf2Class& TZerf2BasicComponent::StaticClass() {
    // The initialiser calls the parent's StaticClass, so the parent descriptor exists first,
    // whatever the order of static initialisation.
    static const TZerf2Class c{u"TZerf2BasicComponent", &TZerf2IDBasic::StaticClass(), {}};
    return c;
}

TZerf2BasicComponent::TZerf2BasicComponent(TZerf2BasicComponent* owner) : FOwner(owner) {
    if (owner)
        owner->FComponents.push_back(this);
}

TZerf2BasicComponent::~TZerf2BasicComponent() {
    FComponentState |= csDestroying;
    if (FOwner)
        FOwner->Notification(this, TOperation::opRemove);
    std::vector<TZerf2BasicComponent*> notifies;
    // The list is moved out before the calls, because a listener may call RemoveFreeNotification
    // on this object, which would otherwise upset the running loop. The latest listener is told
    // first.
    notifies.swap(FFreeNotifies);
    for (auto it = notifies.rbegin(); it != notifies.rend(); ++it)
        (*it)->Notification(this, TOperation::opRemove);
    while (!FComponents.empty()) {
        TZerf2BasicComponent* child = FComponents.back();
        // The child's destructor already notifies this object as its owner; leaving the child's
        // list avoids a second call for the same removal.
        child->RemoveFreeNotification(this);
        delete child; // leaves our list in its destructor
    }
    if (FOwner) {
        auto& list = FOwner->FComponents;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TZerf2BasicComponent::Notification(TZerf2BasicComponent* component, TOperation operation) {
    // The handler runs before any pointer is cleared, so it still sees the state from before the
    // removal. For other operations it is the only thing that happens.
    if (OnNotification)
        OnNotification(this, component, operation);
    if (operation != TOperation::opRemove)
        return;
    if (component == FOwner)
        FOwner = nullptr;
    RemoveFreeNotification(component);
}

// Null and repeated entries are ignored, so a listener is told once. Only a raw pointer is kept: a
// listener destroyed before this object must call RemoveFreeNotification first.
void TZerf2BasicComponent::FreeNotification(TZerf2BasicComponent* component) {
    if (component &&
        std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
}

void TZerf2BasicComponent::RemoveFreeNotification(TZerf2BasicComponent* component) {
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), component),
                        FFreeNotifies.end());
}

// ---- TZerf2BasicManager

const TZerf2Class& TZerf2BasicManager::StaticClass() {
    static const TZerf2Class c{u"TZerf2BasicManager", &TZerf2BasicComponent::StaticClass(), {}};
    return c;
}

int32_t TZerf2BasicManager::NewID() {
    // Zero means the maximum is not known yet. Once RegisterID(5) has raised it, the next call
    // returns 6 without a calculation.
    if (FMaxID == 0)
        CalcMaxID();
    return ++FMaxID;
}

// Only ever raises the maximum, so registering IDs in any order keeps NewID above them.
void TZerf2BasicManager::RegisterID(int32_t id) {
    if (id > FMaxID)
        FMaxID = id;
}

// ---- TZerf2IDBasicList

namespace {
// Keys are decimal text, so the order is that of strings: "10" comes before "9". A null item
// counts as ID 0.
std::u16string idText(const TZerf2IDBasic* item) {
    return utf8ToUtf16(std::to_string(item ? item->ID() : 0));
}
} // namespace

TZerf2IDBasicList::~TZerf2IDBasicList() {
    Clear();
}

// The key is fixed at insertion. TZerf2IDBasic::SetID does not move the entry, so give an item its
// ID before adding it, or ItemByID will look under the old one.
void TZerf2IDBasicList::sortedInsert(TZerf2IDBasic* item) {
    const std::u16string key = idText(item);
    FIDSortedList.emplace_hint(FIDSortedList.lower_bound(key), key, item);
}

// Searches by pointer, not by key, so it works even when the ID changed after insertion. It
// removes one entry, which suits an item that was added twice.
void TZerf2IDBasicList::sortedErase(const TZerf2IDBasic* item) {
    for (auto it = FIDSortedList.begin(); it != FIDSortedList.end(); ++it)
        if (it->second == item) {
            FIDSortedList.erase(it);
            return;
        }
}

// Moves the last item to index and shifts the rest back: [a,b,c,d] with index 1 becomes [a,d,b,c].
// An index out of range changes nothing.
void TZerf2IDBasicList::moveLastTo(int32_t index) {
    if (index >= 0 && index < Count())
        std::rotate(FIDList.begin() + index, FIDList.end() - 1, FIDList.end());
}

// Takes one reference per call, so an item added twice is counted twice. Null is accepted.
int32_t TZerf2IDBasicList::Add(TZerf2IDBasic* item) {
    FIDList.push_back(item);
    sortedInsert(item);
    Zerf2AddRef(item);
    return static_cast<int32_t>(FIDList.size()) - 1;
}

void TZerf2IDBasicList::SetItems(int32_t index, TZerf2IDBasic* item) {
    TZerf2IDBasic*& slot = FIDList.at(static_cast<size_t>(index));
    if (slot == item)
        return;
    TZerf2IDBasic* old = slot;
    sortedErase(old);
    slot = item;
    sortedInsert(item);
    // The new item is referenced before the old one is released, because releasing may delete the
    // old one and whatever it alone kept alive.
    Zerf2AddRef(item);
    Zerf2ReleaseRef(old, true);
}

void TZerf2IDBasicList::Clear() {
    std::vector<TZerf2IDBasic*> items;
    // The list is empty before any release, so a destructor that looks at it finds no half-deleted
    // items. Release runs from last to first.
    items.swap(FIDList);
    FIDSortedList.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        Zerf2ReleaseRef(*it, true);
}

void TZerf2IDBasicList::Delete(int32_t index) {
    // at() throws for a bad index, and a negative one becomes a huge size_t, so the iterator
    // arithmetic below gets only valid positions.
    TZerf2IDBasic* item = FIDList.at(static_cast<size_t>(index));
    sortedErase(item);
    FIDList.erase(FIDList.begin() + index);
    Zerf2ReleaseRef(item, true);
}

int32_t TZerf2IDBasicList::IndexOf(const TZerf2IDBasic* item) const {
    auto it = std::find(FIDList.begin(), FIDList.end(), item);
    return it == FIDList.end() ? -1 : static_cast<int32_t>(it - FIDList.begin());
}

TZerf2IDBasic* TZerf2IDBasicList::ItemByID(int32_t id) const {
    auto it = FIDSortedList.find(utf8ToUtf16(std::to_string(id)));
    return it == FIDSortedList.end() ? nullptr : it->second;
}

// Drops the first occurrence and returns its former index, or -1 if absent. The item may be
// deleted by then, so the caller must not use the pointer without a reference of its own.
int32_t TZerf2IDBasicList::Remove(TZerf2IDBasic* item) {
    const int32_t index = IndexOf(item);
    if (index < 0)
        return -1;
    sortedErase(item);
    FIDList.erase(FIDList.begin() + index);
    Zerf2ReleaseRef(item, true);
    return index;
}

// ---- TZerf2ClassesRegister

namespace {
std::vector<std::u16string> upperAll(const std::vector<std::u16string>& names) {
    std::vector<std::u16string> out;
    out.reserve(names.size());
    for (const auto& n : names)
        out.push_back(toUpperPl(n));
    return out;
}
// Expects upper to be upper-cased already; the stored names were converted at registration, which
// makes lookups ignore case.
bool holds(const std::vector<std::u16string>& names, const std::u16string& upper) {
    return std::find(names.begin(), names.end(), upper) != names.end();
}
} // namespace

void TZerf2ClassesRegister::RegisterClass(const TZerf2Class& basicClass,
                                          const std::vector<std::u16string>& keyNames,
                                          bool duplicate) {
    // A class may be registered once, and a key name must be new to this whole register. Both
    // checks precede the push, so a throw leaves the register as it was.
    if (entryOf(basicClass))
        throw PolishError(u"Classes Register: Ta klasa jest już zarejestrowana!");
    const std::vector<std::u16string> upper = upperAll(keyNames);
    for (const auto& name : upper)
        for (const auto& entry : FList)
            if (holds(entry.KeyNames, name))
                throw PolishError(u"Classes Register: Wartość klucza '" + name +
                                  u"' powtarza się!");
    FList.push_back({upper, &basicClass, {}, duplicate});
}

void TZerf2ClassesRegister::RegisterValuesKey(const TZerf2Class& basicClass, int32_t valueKeyCode,
                                              uint16_t valueType,
                                              const std::vector<std::u16string>& valueKeyNames) {
    auto it = std::find_if(FList.begin(), FList.end(),
                           [&](const auto& e) { return e.BasicClass == &basicClass; });
    // Values for a class that is not registered are dropped without an error, so RegisterClass has
    // to come first.
    if (it == FList.end())
        return;
    const std::vector<std::u16string> upper = upperAll(valueKeyNames);
    // Names must be unique within one class only; another class may use the same name. Value codes
    // are not compared, and ValueNameByID takes the first match.
    for (const auto& name : upper)
        for (const auto& v : it->RegisteredValues)
            if (holds(v.ValueKeyNames, name))
                throw PolishError(u"Classes Register: Wartość klucza '" + name +
                                  u"' powtarza się!");
    it->RegisteredValues.push_back({upper, valueKeyCode, valueType});
}

// Matches this exact class and does not climb to its parent, so a derived class does not see
// values registered for its base.
const TRegisteredClasses* TZerf2ClassesRegister::entryOf(const TZerf2Class& basicClass) const {
    for (const auto& e : FList)
        if (e.BasicClass == &basicClass)
            return &e;
    return nullptr;
}

const TZerf2Class* TZerf2ClassesRegister::ClassByKeyName(const std::u16string& keyName) const {
    const std::u16string upper = toUpperPl(keyName);
    for (const auto& e : FList)
        if (holds(e.KeyNames, upper))
            return e.BasicClass;
    return nullptr;
}

TZerf2Basic* TZerf2ClassesRegister::CreateByKeyName(const std::u16string& keyName) const {
    const TZerf2Class* c = ClassByKeyName(keyName);
    // Null covers both an unknown name and a class without a factory.
    if (!c || !c->Create)
        return nullptr;
    return c->Create();
}

bool TZerf2ClassesRegister::DuplicateByKeyName(const std::u16string& keyName) const {
    const std::u16string upper = toUpperPl(keyName);
    for (const auto& e : FList)
        if (holds(e.KeyNames, upper))
            return e.Duplicate;
    return false;
}

std::u16string TZerf2ClassesRegister::KeyNameByClass(const TZerf2Class& basicClass) const {
    const TRegisteredClasses* e = entryOf(basicClass);
    return e ? GetShortestName(e->KeyNames) : std::u16string();
}

// Names of 100 characters or more are passed over, and among equally short ones the first
// registered wins: WIDTH, W, S gives W. If none qualifies the result is empty.
std::u16string TZerf2ClassesRegister::GetShortestName(const std::vector<std::u16string>& names) {
    const std::u16string* best = nullptr;
    for (const auto& n : names)
        if (n.size() < 100 && (!best || n.size() < best->size()))
            best = &n;
    return best ? *best : std::u16string();
}

// Returns 0 both for an unknown class and for an unknown name, and LoadParamsFromNode relies on
// this to tell value names from data.
int32_t TZerf2ClassesRegister::ValueIDByName(const TZerf2Class& basicClass,
                                             const std::u16string& valueKeyName) const {
    const TRegisteredClasses* e = entryOf(basicClass);
    if (!e)
        return 0;
    const std::u16string upper = toUpperPl(valueKeyName);
    for (const auto& v : e->RegisteredValues)
        if (holds(v.ValueKeyNames, upper))
            return v.ValueKeyCode;
    return 0;
}

std::u16string TZerf2ClassesRegister::ValueNameByID(const TZerf2Class& basicClass,
                                                    int32_t valueKeyCode) const {
    const TRegisteredClasses* e = entryOf(basicClass);
    if (!e)
        return {};
    for (const auto& v : e->RegisteredValues)
        if (v.ValueKeyCode == valueKeyCode)
            return GetShortestName(v.ValueKeyNames);
    return {};
}

uint16_t TZerf2ClassesRegister::ValueTypeByName(const TZerf2Class& basicClass,
                                                const std::u16string& valueKeyName) const {
    const TRegisteredClasses* e = entryOf(basicClass);
    if (!e)
        return 0;
    const std::u16string upper = toUpperPl(valueKeyName);
    for (const auto& v : e->RegisteredValues)
        if (holds(v.ValueKeyNames, upper))
            return v.ValueType;
    return 0;
}

// Built on the first call, so static initialisers in other source files can register in any order.
// The three registers are separate, and equal key names in two of them do not clash.
TZerf2ClassesRegister& rawDocumentClassesRegister() {
    static TZerf2ClassesRegister r;
    return r;
}
TZerf2ClassesRegister& rawGraphicClassesRegister() {
    static TZerf2ClassesRegister r;
    return r;
}
TZerf2ClassesRegister& rawDataClassesRegister() {
    static TZerf2ClassesRegister r;
    return r;
}

} // namespace vimo::zerf2
