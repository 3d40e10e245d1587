/*
 * Reads XML text into form definitions and documents, joins the two, and answers which text a
 * graphic element shows for a document. Each child of ROOT goes through readChild: definitions are
 * filed by symbol and version, and a document looks its definition up there or asks
 * OnGetFormulDefinition for it. BindFieldData then links the documents' values to the field
 * definitions. The manager keeps a use count per definition beside the object's reference count,
 * and the text provider it puts on the graphics must be cleared before it lets a definition go.
 * Saving writes definitions, not documents.
 */
#include "desktop/printlayout/Zerf2Formuls.h"

#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2TextElements.h"

#include "base/containers/UniqueId.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "desktop/printlayout/Zerf2XML.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <sstream>

namespace vimo::zerf2 {

namespace {

std::string formulU8(const std::u16string& s) {
    return utf16ToUtf8(s);
}

// Text that cannot be read as a number counts as 0, so callers cannot tell it from a written zero.
int32_t formulIntOf(const std::u16string& s) {
    int32_t v = 0;
    return TryStrToIntOrHexText(s, v) ? v : 0;
}

std::vector<std::u16string> splitAt(const std::u16string& s, char16_t sep) {
    // Starting with one empty part gives one part more than there are separators: "57,1" gives
    // two, "57," gives "57" and an empty part, and empty text gives one empty part.
    std::vector<std::u16string> parts(1);
    for (char16_t c : s) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::u16string firstString(const TVariants* v) {
    return v && !v->empty() ? (*v)[0].AsString() : std::u16string();
}

} // namespace

// ---- field values

const TZerf2Class& TZerf2Data::StaticClass() {
    static const TZerf2Class c{u"TZerf2Data", &TZerf2CustomFieldData::StaticClass(), {}};
    return c;
}

// SYMBOL goes to the field's symbol and not to the parameter store. Other keys must be accepted by
// the store first; a refused key changes nothing here. An empty value list counts as handled,
// which is why values[0] may be read below.
bool TZerf2Data::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (values.empty())
        return true;
    if (symbol == u"SYMBOL") {
        SetSymbol(values[0].AsString());
        return true;
    }
    if (!storeParam(*this, DataClassesRegister(), symbol, values))
        return false;
    const std::u16string text = values[0].AsString();
    // Choosing by the registered ID and not by the name lets different registered names of one key
    // reach the same setter. Index 0 is the one VisibleTextFor asks for when the field is not a
    // box of another field.
    switch (DataClassesRegister().ValueIDByName(FKind, symbol)) {
    case 1:
        SetValue(0, TVariant::String(text));
        break;
    case 2:
        SetValueVisible(0, text);
        break;
    case 3:
        SetFormula(0, text);
        break;
    default:
        break;
    }
    return true;
}

bool TZerf2Data::LoadFromNode(TZerf2XMLParser&, pugi::xml_node actualNode) {
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            LoadParamsFromNode(c, DataClassesRegister());
    // Presence decides, not content: an S attribute wins over SYMBOL even when it is empty. The
    // attribute is applied after the children, so it also overrides a SYMBOL child element.
    bool present = false;
    std::u16string symbol = AttributeText(actualNode, "S", &present);
    if (!present)
        symbol = AttributeText(actualNode, "SYMBOL", &present);
    if (present)
        SetSymbol(symbol);
    // Comes last, so that what loading has set does not count as a modification.
    ClearModified();
    return true;
}

// ---- documents

const TZerf2Class& TZerf2FormulData::StaticClass() {
    static const TZerf2Class c{u"TZerf2FormulData", &TZerf2CustomFormulData::StaticClass(),
                               [] { return static_cast<TZerf2Basic*>(new TZerf2FormulData); }};
    return c;
}

TZerf2FormulData::~TZerf2FormulData() {
    SetDefinition(nullptr);
}

void TZerf2FormulData::SetDefinition(TZerf2FormulDefinition* def) {
    if (def == FDefinition)
        return;
    // The new definition is referenced before the old one is released, so that freeing the old one
    // cannot take the new one with it. Either pointer may be null, as the destructor passes null
    // to give the reference back.
    Zerf2AddRef(def);
    Zerf2ReleaseRef(FDefinition, true);
    FDefinition = def;
}

bool TZerf2FormulData::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    return values.empty() || storeParam(*this, DocumentClassesRegister(), symbol, values);
}

std::u16string TZerf2FormulData::ParamString(const std::u16string& name) const {
    return firstString(Param(*this, DocumentClassesRegister(), name));
}

void TZerf2FormulData::GetDefaultParams(TRDefaultParams& params) const {
    // Filled by position, so the order of the keys must follow the members of TRDefaultParams. All
    // four members are replaced, and a missing key gives an empty text; GetDesignDefaultParams
    // instead leaves a member alone when its key is empty.
    params = {ParamString(u"DC"), ParamString(u"TC"), ParamString(u"DTC"), ParamString(u"DTF")};
}

bool TZerf2FormulData::LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) {
    const std::u16string id = AttributeText(actualNode, "ID");
    // The manager files documents by ID, so one that comes without an ID gets a new unique one;
    // otherwise two such documents would replace each other.
    SetDocID(id.empty() ? CreateUniqueID(true) : id);
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const std::u16string name = NodeNameOf(c);
        // A child is tried as a field value first and as a document parameter only when no data
        // class has that name. The value is tied to this document before it is read and joins the
        // list afterwards, when its symbol is set.
        if (TZerf2Basic* obj = DataClassesRegister().CreateByKeyName(name)) {
            auto* value = static_cast<TZerf2Data*>(obj);
            value->SetFormulData(this);
            value->LoadFromNode(parser, c);
            FValues.Add(value);
            continue;
        }
        // An unknown element is noted in the document's errors and reading goes on.
        if (!LoadParamsFromNode(c, DocumentClassesRegister()))
            AddErr(u"Nieznany element o nazwie " + name + u".");
    }
    return true;
}

// ---- definitions

const TZerf2Class& TZerf2FormulDefinition::StaticClass() {
    static const TZerf2Class c{
        u"TZerf2FormulDefinition", &TZerf2CustomFormulDefinition::StaticClass(),
        [] { return static_cast<TZerf2Basic*>(new TZerf2FormulDefinition); }};
    return c;
}

TZerf2FormulDefinition::TZerf2FormulDefinition() = default;

TZerf2FormulDefinition::~TZerf2FormulDefinition() {
    // The callback captures this object, and another holder may keep the graphics alive longer, so
    // it is cleared before the reference is released.
    if (FGraphics)
        FGraphics->OnGetDefaultParams = nullptr;
    Zerf2ReleaseRef(FGraphics, true);
}

int32_t TZerf2FormulDefinition::ID() {
    // Definition numbers are unique within the program's run.
    static int32_t counter = 0;
    // The number is drawn on the first request: 0 means not numbered yet, and an ID set earlier is
    // kept.
    if (TZerf2IDBasic::ID() == 0)
        SetID(++counter);
    return TZerf2IDBasic::ID();
}

TZerf2DefaultPage TZerf2FormulDefinition::GetDefaultPage(int32_t index) {
    // Asked before DefaultPages is read, because the count is what fills an empty list from the
    // graphics.
    const int32_t count = DefaultPageCount();
    if (index < 0 || index >= count)
        throw PolishError(u"Przekroczenie zakresu.");
    if (static_cast<size_t>(index) < DefaultPages.size())
        return DefaultPages[static_cast<size_t>(index)];
    // Only the filler page is left here. With 3 stored pages and UzupelnijNieparzysteStrony on,
    // index 3 answers page ID 0, number 4 and true.
    return {0, static_cast<int32_t>(DefaultPages.size()) + 1, true};
}

int32_t TZerf2FormulDefinition::DefaultPageCount() {
    // Without pages from a DP key, the pages of the graphics are taken in their own order,
    // numbered from 1. The result is kept, so later calls do not rebuild the list while it has
    // entries.
    if (DefaultPages.empty() && FGraphics) {
        TZerf2BasicGraphList& pages = FGraphics->Pages();
        for (int32_t i = 0; i < pages.Count(); ++i)
            DefaultPages.push_back({pages.GetItems(i)->ID(), i + 1, false});
    }
    const auto n = static_cast<int32_t>(DefaultPages.size());
    // The filler is counted but not stored: 3 pages count as 4, while 4 stay 4.
    return UzupelnijNieparzysteStrony && n % 2 != 0 ? n + 1 : n;
}

TZerf2DualPage TZerf2FormulDefinition::GetDualPages(int32_t index) {
    const int32_t count = DualPagesCount();
    if (index < 0 || index >= count)
        throw PolishError(u"Przekroczenie zakresu.");
    if (static_cast<size_t>(index) < DualPagesList.size())
        return DualPagesList[static_cast<size_t>(index)];
    // The filler sheet follows the stored ones: with 3 of them it is sheet 4, with both page IDs
    // 0.
    return {static_cast<int32_t>(DualPagesList.size()) + 1, 0, 0, true};
}

int32_t TZerf2FormulDefinition::DualPagesCount() {
    const auto n = static_cast<int32_t>(DualPagesList.size());
    return UzupelnijNieparzysteStrony && n % 2 != 0 ? n + 1 : n;
}

int32_t TZerf2FormulDefinition::ClonePageDefinition(int32_t sourcePageDefID, int32_t clonePageDefID,
                                                    bool seq) {
    if (!FGraphics || sourcePageDefID == 0)
        return 0;
    // A negative index puts the clone at the end. With seq it goes right behind its source, so a
    // source at position 2 gives index 3.
    int32_t index = -1;
    if (seq)
        if (TZerf2BasicGraph* source = FGraphics->Pages().ItemByID(sourcePageDefID))
            index = FGraphics->Pages().IndexOf(source) + 1;
    return FGraphics->ClonePageDefinition(sourcePageDefID, clonePageDefID, index);
}

bool TZerf2FormulDefinition::DeletePageDefinition(int32_t pageDefID) {
    return FGraphics && FGraphics->DeletePageDefinition(pageDefID);
}

void TZerf2FormulDefinition::GetDesignDefaultParams(TRDefaultParams& params) const {
    // Only texts that are not empty overwrite the target, so what the caller put into params
    // beforehand remains as the fallback.
    auto give = [](std::u16string& target, const std::u16string& value) {
        if (!value.empty())
            target = value;
    };
    give(params.DecimalChar, ParamString(u"DC"));
    give(params.ThousandChar, ParamString(u"TC"));
    give(params.DateFormat, ParamString(u"DTF"));
    give(params.DateChar, ParamString(u"DTC"));
}

void TZerf2FormulDefinition::CalcMaxID() {
    // The numbering follows the graphics: when its NewID answers 58, the highest ID here becomes
    // 57.
    FMaxID = FGraphics ? FGraphics->NewID() - 1 : 0;
}

std::u16string TZerf2FormulDefinition::ParamString(const std::u16string& name) const {
    return firstString(Param(*this, DocumentClassesRegister(), name));
}

bool TZerf2FormulDefinition::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    if (values.empty())
        return true;
    // The values are stored as read for each accepted key; V, DP and DPL are then also unpacked
    // into members. WriteTo writes the stored values, so changing only the members does not change
    // what is saved.
    if (!storeParam(*this, DocumentClassesRegister(), symbol, values))
        return false;
    // Going from name to ID and back turns any registered name of the key into a single one, so
    // the comparisons below need to test just that spelling.
    const std::u16string key = DocumentClassesRegister().ValueNameByID(
        StaticClass(), DocumentClassesRegister().ValueIDByName(StaticClass(), symbol));
    if (key == u"V") {
        Version = values[0].AsString();
    } else if (key == u"DP") {
        // A key given again replaces the earlier list instead of adding to it.
        DefaultPages.clear();
        for (const TVariant& v : values) {
            const auto parts = splitAt(v.AsString(), u',');
            TZerf2DefaultPage p;
            // "57,1" gives page ID 57 with number 1. A value without exactly two parts still adds
            // a default entry, so entries and values keep the same positions.
            if (parts.size() == 2)
                p = {formulIntOf(parts[0]), formulIntOf(parts[1]), false};
            DefaultPages.push_back(p);
        }
    } else if (key == u"DPL") {
        DualPagesList.clear();
        for (const TVariant& v : values) {
            const std::u16string s = v.AsString();
            const size_t eq = s.find(u'=');
            TZerf2DualPage d;
            // "2=57,58" gives sheet 2 with IDs 57 and 58. Without "=", find answers npos and
            // substr takes the whole text as the sheet number, leaving the IDs at their defaults.
            d.Sheet = formulIntOf(s.substr(0, eq));
            if (eq != std::u16string::npos) {
                const auto parts = splitAt(s.substr(eq + 1), u',');
                if (parts.size() == 2) {
                    d.FirstID = formulIntOf(parts[0]);
                    d.SecondID = formulIntOf(parts[1]);
                }
            }
            DualPagesList.push_back(d);
        }
    }
    return true;
}

bool TZerf2FormulDefinition::GetParamValues(int32_t index, std::u16string& symbol,
                                            TVariants& values, bool& isNull) {
    return storedParam(*this, DocumentClassesRegister(), index, symbol, values, isNull);
}

bool TZerf2FormulDefinition::LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) {
    // Taken before any check, so a definition refused below has its text too. A later load into
    // the same object keeps the first text.
    if (LoadedText.empty()) {
        std::ostringstream s;
        actualNode.print(s, "", pugi::format_raw);
        LoadedText = utf8ToUtf16(s.str());
    }
    Symbol = AttributeText(actualNode, "SYMBOL");
    // The symbol is half of the key the manager files definitions under, so reading stops without
    // one. On false, readChild copies the errors and deletes the object.
    if (Symbol.empty()) {
        AddErr(u"Brak symbolu strony w definicji NodeName=" + NodeNameOf(actualNode) +
               u" w zbiorze XML");
        return false;
    }
    Version = AttributeText(actualNode, "VERSION");
    for (pugi::xml_node c = actualNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const std::u16string name = NodeNameOf(c);
        TZerf2Basic* obj = DocumentClassesRegister().CreateByKeyName(name);
        // Comparing addresses is enough to recognise a class, as StaticClass answers the same
        // static object on every call.
        if (obj && &obj->ClassType() == &TZerf2FormulDesign::StaticClass()) {
            auto* g = static_cast<TZerf2FormulDesign*>(obj);
            // A second graphics element replaces the first. The new object gets its reference
            // before the old one is released.
            Zerf2AddRef(g);
            Zerf2ReleaseRef(FGraphics, true);
            FGraphics = g;
            // Symbol and version are copied because the graphics compares them with the user's
            // correction sets to find those that apply.
            g->Symbol = Symbol;
            g->Version = Version;
            g->OnGetDefaultParams = [this](int32_t, const std::u16string&, TRDefaultParams& p) {
                GetDesignDefaultParams(p);
            };
            g->LoadFromNode(parser, c);
            RegisterID(g->ID());
            continue;
        }
        // The lookup has already created an object of a class that does not belong here. It was
        // given no reference, so it is deleted directly.
        if (obj) {
            AddErr(u"Nieprawidłowe miejsce elementu " + name + u".");
            delete obj;
            continue;
        }
        if (!LoadParamsFromNode(c, DocumentClassesRegister()))
            AddErr(u"Nieznany element o nazwie " + name + u".");
    }
    return true;
}

void TZerf2FormulDefinition::WriteTo(pugi::xml_node parent) const {
    const std::u16string key = DocumentClassesRegister().KeyNameByClass(StaticClass());
    pugi::xml_node d = parent.append_child(formulU8(key).c_str());
    // LoadFromNode reads both back from these attributes; an empty one is left out.
    if (!Symbol.empty())
        d.append_attribute("SYMBOL").set_value(formulU8(Symbol).c_str());
    if (!Version.empty())
        d.append_attribute("VERSION").set_value(formulU8(Version).c_str());
    // The cast is needed because WriteParams takes a node that is not const.
    WriteParams(const_cast<TZerf2FormulDefinition&>(*this), d);
    if (FGraphics)
        FGraphics->WriteTo(d);
}

// ---- the manager

const TZerf2Class& TZerf2Formuls::StaticClass() {
    static const TZerf2Class c{u"TZerf2Formuls", &TZerf2BasicManager::StaticClass(),
                               [] { return static_cast<TZerf2Basic*>(new TZerf2Formuls); }};
    return c;
}

TZerf2Formuls::~TZerf2Formuls() {
    // Documents go before definitions, since each document holds a reference on its definition.
    // Both lists are released from the newest entry to the oldest.
    for (auto it = FDocuments.rbegin(); it != FDocuments.rend(); ++it)
        Zerf2ReleaseRef(*it, true);
    for (auto it = FDefinitions.rbegin(); it != FDefinitions.rend(); ++it) {
        // A definition another holder keeps must not ask this manager for texts any more.
        if (TZerf2FormulDesign* g = it->Def->Graphics())
            g->TextProvider = nullptr;
        Zerf2ReleaseRef(it->Def, true);
    }
}

TZerf2FormulDefinition* TZerf2Formuls::FindDefinition(const std::u16string& symbol,
                                                      const std::u16string& version) const {
    const size_t i = findDefinition(symbol, version);
    return i == SIZE_MAX ? nullptr : FDefinitions[i].Def;
}

// Answers a position in FDefinitions, or SIZE_MAX for none. Positions hold only until a definition
// is erased, so a result must not be kept across releaseUse.
size_t TZerf2Formuls::findDefinition(const std::u16string& symbol,
                                     const std::u16string& version) const {
    if (!version.empty()) {
        // Keys are held in upper case, so with a version given, symbol and version match in any
        // case.
        auto it = FDefinitionKeys.find(toUpperPl(symbol + u"_" + version));
        return it == FDefinitionKeys.end() ? SIZE_MAX : it->second;
    }
    // Any version: the first of that symbol (in exact case) in key order.
    const std::u16string prefix = toUpperPl(symbol + u"_");
    // Keys with the same prefix lie side by side in the ordered map. Comparing the symbol itself
    // also rejects longer ones: for symbol "A" the prefix "A_" covers the key "A_B_1", which
    // belongs to symbol "A_B".
    for (auto it = FDefinitionKeys.lower_bound(prefix);
         it != FDefinitionKeys.end() && it->first.starts_with(prefix); ++it)
        if (FDefinitions[it->second].Def->Symbol == symbol)
            return it->second;
    return SIZE_MAX;
}

TZerf2FormulData* TZerf2Formuls::DocumentByID(const std::u16string& id) const {
    auto it = FDocumentIDs.find(id);
    return it == FDocumentIDs.end() ? nullptr : it->second;
}

void TZerf2Formuls::addDefinition(TZerf2FormulDefinition* def) {
    Zerf2AddRef(def);
    const std::u16string key = toUpperPl(def->Symbol + u"_" + def->Version);
    FDefinitionKeys.emplace(key, FDefinitions.size());
    // The count starts at 1 for the definition element or the document that brought the definition
    // in.
    FDefinitions.push_back({def, 1});
    // The provider holds this manager and a bare pointer to the definition, so releaseUse and the
    // destructor both have to clear it.
    if (TZerf2FormulDesign* g = def->Graphics())
        g->TextProvider = [this, def](int32_t elementID, const std::u16string& documentID,
                                      std::u16string& text, TRParamForFieldData&) {
            return VisibleTextFor(*def, elementID, documentID, text);
        };
}

bool TZerf2Formuls::VisibleTextFor(TZerf2FormulDefinition& def, int32_t elementID,
                                   const std::u16string& documentID, std::u16string& text) const {
    TZerf2FormulDesign* g = def.Graphics();
    if (!g || !g->FieldsDef())
        return false;
    // No field shows the element, the document is not held, or it belongs to another definition:
    // each of these answers false and leaves text untouched.
    TZerf2FieldDefinition* field = g->FieldsDef()->FieldByGraphicID(elementID);
    TZerf2FormulData* doc = DocumentByID(documentID);
    if (!field || !doc || doc->Definition() != &def)
        return false;
    // A yes/no box is asked as its main field's value at the box's 1-based position.
    int32_t subField = 0;
    if (field->MainFieldID() != 0) {
        auto* main = static_cast<TZerf2FieldDefinition*>(
            g->FieldsDef()->Fields().ItemByID(field->MainFieldID()));
        if (!main)
            return false;
        // The third box has index 2 and asks for 3. A box its main field does not know has index
        // -1 and so asks for 0, the same as a plain field.
        subField = main->IndexOfSubField(field->ID()) + 1;
        field = main;
    }
    TZerf2CustomFieldData* value = doc->Values().ItemBySymbol(field->Symbol());
    if (!value)
        return false;
    text = value->GetValueVisible(subField);
    return true;
}

void TZerf2Formuls::releaseUse(TZerf2FormulDefinition* def) {
    for (size_t i = 0; i < FDefinitions.size(); ++i) {
        if (FDefinitions[i].Def != def)
            continue;
        // Only the last use drops the definition: with 2 uses, the first call leaves 1 and returns
        // here.
        if (--FDefinitions[i].Uses > 0)
            return;
        if (TZerf2FormulDesign* g = def->Graphics())
            g->TextProvider = nullptr;
        FDefinitions.erase(FDefinitions.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing moves all later definitions down by one, so the stored positions no longer fit
        // and the whole key map is built again.
        FDefinitionKeys.clear();
        for (size_t k = 0; k < FDefinitions.size(); ++k)
            FDefinitionKeys.emplace(
                toUpperPl(FDefinitions[k].Def->Symbol + u"_" + FDefinitions[k].Def->Version), k);
        // Released last, because def is still needed above to reach its graphics. Documents that
        // hold a reference of their own keep the object alive.
        Zerf2ReleaseRef(def, true);
        return;
    }
}

bool TZerf2Formuls::FormulDataRemove(const std::u16string& documentID) {
    TZerf2FormulData* doc = DocumentByID(documentID);
    if (!doc)
        return false;
    // The list and the ID map must both forget the document before it is released, or they would
    // keep a pointer to a freed object.
    FDocuments.erase(std::find(FDocuments.begin(), FDocuments.end(), doc));
    FDocumentIDs.erase(doc->DocID());
    // The document keeps its own reference until it is freed below.
    if (TZerf2FormulDefinition* def = doc->Definition())
        releaseUse(def);
    Zerf2ReleaseRef(doc, true);
    return true;
}

bool TZerf2Formuls::GetTextAndParamForField(const std::u16string& documentID,
                                            const std::u16string& dataSymbol, int32_t subFieldID,
                                            std::u16string& text,
                                            TRParamForFieldData& param) const {
    // Both outputs are reset first, so a missing document or value leaves them empty and not with
    // an earlier answer.
    text.clear();
    param = {};
    TZerf2FormulData* doc = DocumentByID(documentID);
    TZerf2CustomFieldData* value = doc ? doc->Values().ItemBySymbol(dataSymbol) : nullptr;
    if (!value)
        return false;
    text = value->GetValueVisible(subFieldID);
    param = value->ParamForFieldData;
    return true;
}

void TZerf2Formuls::readChild(TZerf2XMLParser& parser, pugi::xml_node node) {
    const std::u16string upper = toUpperPl(NodeNameOf(node));
    const TZerf2Class* cls = DocumentClassesRegister().ClassByKeyName(upper);
    if (cls == &TZerf2FormulDefinition::StaticClass()) {
        const std::u16string symbol = AttributeText(node, "SYMBOL");
        if (symbol.empty())
            return;
        const std::u16string version = AttributeText(node, "VERSION");
        // A definition held already is not read again and only gains a use. With an empty version,
        // any held version of that symbol counts.
        if (const size_t held = findDefinition(symbol, version); held != SIZE_MAX) {
            ++FDefinitions[held].Uses;
            return;
        }
        auto* def = new TZerf2FormulDefinition;
        if (!def->LoadFromNode(parser, node)) {
            // The errors are copied into the manager's list before the object that owns them is
            // deleted.
            for (const auto& e : def->ErrorsList())
                AddErr(e);
            delete def;
            return;
        }
        addDefinition(def);
        return;
    }
    if (cls == &TZerf2FormulData::StaticClass()) {
        auto* doc = new TZerf2FormulData;
        // This is the manager's own reference, given back when the document is removed, replaced
        // or the manager is destroyed.
        Zerf2AddRef(doc);
        doc->LoadFromNode(parser, node);
        const std::u16string symbol = doc->FormDefSymbol(), version = doc->FormDefVersion();
        TZerf2FormulDefinition* def = nullptr;
        if (const size_t held = findDefinition(symbol, version); held != SIZE_MAX) {
            def = FDefinitions[held].Def;
            ++FDefinitions[held].Uses;
        } else if (OnGetFormulDefinition) {
            // The handler leaves def null when it has nothing to offer. A definition it gives is
            // filed by addDefinition, which counts this document as the first use.
            OnGetFormulDefinition(symbol, version, def);
            if (def)
                addDefinition(def);
        }
        // The document is kept without a definition. The error goes to its own list, and later
        // steps that need a definition pass it over.
        if (!def)
            doc->AddErr(u"Nie znaleziono definicji formularza " + symbol + u" ver." + version);
        doc->SetDefinition(def);
        // A document read again replaces the held one, which gives back its use.
        TZerf2FormulData* replaced = DocumentByID(doc->DocID());
        FDocuments.push_back(doc);
        // Overwrites the map entry of a document with the same ID, which is why the replaced one
        // had to be looked up before.
        FDocumentIDs[doc->DocID()] = doc;
        if (replaced) {
            FDocuments.erase(std::find(FDocuments.begin(), FDocuments.end(), replaced));
            // The new document has already counted its use, so a definition shared by both
            // survives: its uses go from 1 to 2 and back to 1 instead of falling to 0.
            if (TZerf2FormulDefinition* d = replaced->Definition())
                releaseUse(d);
            Zerf2ReleaseRef(replaced, true);
        }
        return;
    }
    AddErr(u"Nie zidentyfikowana wartość o NodeName=" + upper + u" w zbiorze XML");
}

void TZerf2Formuls::BindFieldData() {
    // Goes over every held document, not only those just read, so values from earlier loads are
    // linked again.
    for (TZerf2FormulData* doc : FDocuments) {
        TZerf2FormulDefinition* def = doc->Definition();
        if (!def || !def->Graphics() || !def->Graphics()->FieldsDef())
            continue;
        TZerf2DataFieldList& fields = def->Graphics()->FieldsDef()->Fields();
        for (int32_t i = 0; i < fields.Count(); ++i) {
            auto* field = static_cast<TZerf2FieldDefinition*>(fields.GetItems(i));
            if (TZerf2CustomFieldData* value = doc->Values().ItemBySymbol(field->Symbol())) {
                value->SetFieldDef(field);
                continue;
            }
            // A field the document gives no value for gets one made by its own definition. A field
            // of another class, or one whose CreateDataField answers null, stays without a value.
            if (auto* typed = dynamic_cast<TZerf2FieldDef*>(field))
                if (TZerf2Data* value = typed->CreateDataField(doc))
                    doc->Values().Add(value);
        }
    }
}

bool TZerf2Formuls::LoadFromText(const std::u16string& text) {
    return LoadFromStrings(TStrings{text});
}

bool TZerf2Formuls::LoadFromStrings(const TStrings& strings) {
    // An exception from parsing or reading becomes an error entry and false. What was read before
    // it stays held, but BindFieldData is then not reached.
    try {
        TZerf2XMLParser parser;
        parser.CheckXML(strings);
        pugi::xml_node root = parser.FindNode(u"ROOT");
        if (!root)
            throw PolishError(u"Brak ROOT");
        // Children are read in the order of the text, so a definition has to stand before the
        // documents that use it unless OnGetFormulDefinition supplies it.
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                readChild(parser, c);
        BindFieldData();
        // True means that the text was read through; unknown elements may still have left entries
        // in the error list.
        return true;
    } catch (const std::exception& e) {
        AddErr(u"XML Parser: Błąd w pliku XML: \r\n\r\n" + ExceptionText(e));
        return false;
    }
}

void TZerf2Formuls::SaveToStrings(TStrings& strings, bool formulsDefinitions, bool) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = doc.append_child("root");
    if (formulsDefinitions)
        for (const Held& h : FDefinitions)
            h.Def->WriteTo(root);
    std::ostringstream s;
    // The flag only stops pugixml from adding a default declaration; the one appended above is
    // still written.
    doc.save(s, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // The whole document is added as a single string, line breaks included, behind whatever the
    // list holds already.
    strings.push_back(utf8ToUtf16(s.str()));
}

std::u16string MakeEmptyDocData(const std::u16string& id, const std::u16string& symbol,
                                const std::u16string& version, const std::u16string& decimalChar,
                                const std::u16string& thousandChar, const std::u16string& dateChar,
                                const std::u16string& dateFormat) {
    // Each value in double quotes, so that a blank thousands separator survives the comma-text
    // rule; quotes inside doubled, then the whole escaped for XML.
    auto v = [](const std::u16string& s) {
        // A single blank becomes a blank between two quotes, and a"b becomes "a""b" before the XML
        // escaping.
        std::u16string q = u"\"";
        for (char16_t c : s) {
            q += c;
            if (c == u'"')
                q += u'"';
        }
        return XmlEscaped(q + u"\"");
    };
    // The ID stands in an attribute and so takes a different escaping argument than the element
    // texts.
    return u"<?xml version=\"1.0\" encoding=\"UNICODE\"?><root><DOCDATA ID=\"" +
           XmlEscaped(id, true) + u"\"><FORMDEFSYMBOL>" + v(symbol) +
           u"</FORMDEFSYMBOL><FORMDEFVERSION>" + v(version) + u"</FORMDEFVERSION><DECIMALCHAR>" +
           v(decimalChar) + u"</DECIMALCHAR><THOUSANDCHAR>" + v(thousandChar) +
           u"</THOUSANDCHAR><DATECHAR>" + v(dateChar) + u"</DATECHAR><DATEFORMAT>" + v(dateFormat) +
           u"</DATEFORMAT></DOCDATA></root>";
}

TZerf2VCLFormuls::TZerf2VCLFormuls() : FFormuls(std::make_unique<TZerf2Formuls>()) {
    // The inner handler looks up this object's OnGetFormulDefinition at each call, so it may be
    // set or changed after construction. Clearing def first makes a missing handler mean that
    // nothing was found.
    FFormuls->OnGetFormulDefinition = [this](const std::u16string& symbol,
                                             const std::u16string& version,
                                             TZerf2FormulDefinition*& def) {
        def = nullptr;
        if (OnGetFormulDefinition)
            OnGetFormulDefinition(symbol, version, def);
    };
}

TZerf2VCLFormuls::~TZerf2VCLFormuls() = default;

bool TZerf2VCLFormuls::LoadFromStrings(const TStrings& strings) {
    return FFormuls->LoadFromStrings(strings);
}

void TZerf2VCLFormuls::SaveToStrings(TStrings& strings) {
    FFormuls->SaveToStrings(strings, true, true);
}

void TZerf2VCLFormuls::Clear() {
    // The manager is replaced as a whole, so the handler has to be attached again. Documents and
    // definitions that nobody else references are freed with the old one.
    FFormuls = std::make_unique<TZerf2Formuls>();
    FFormuls->OnGetFormulDefinition = [this](const std::u16string& symbol,
                                             const std::u16string& version,
                                             TZerf2FormulDefinition*& def) {
        def = nullptr;
        if (OnGetFormulDefinition)
            OnGetFormulDefinition(symbol, version, def);
    };
}

void TZerf2VCLFormuls::SetFooterText(const std::u16string& text) {
    FIsFooterText = !text.empty();
    FFooterText = text;
    // The footer is also put where Zerf2Footer() refers to, outside this object, so a later call
    // replaces it there. Empty text switches it off.
    Zerf2Footer() = {FIsFooterText, FFooterText};
}

std::u16string EmptyDocDataFor(const TZerf2FormulData* formulData) {
    if (!formulData)
        return {};
    TRDefaultParams p;
    formulData->GetDefaultParams(p);
    // With the empty ID, a document read back from this text gets a new unique ID in LoadFromNode,
    // while symbol, version and separators are carried over.
    return MakeEmptyDocData({}, formulData->FormDefSymbol(), formulData->FormDefVersion(),
                            p.DecimalChar, p.ThousandChar, p.DateChar, p.DateFormat);
}

} // namespace vimo::zerf2
