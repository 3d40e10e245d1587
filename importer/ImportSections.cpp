/*
 * Turns a set of tax forms into the import tree and answers callers' questions about it.
 * BuildImportTree makes the root, and TTreeBuilder::Place then handles each form: it finds the
 * conversion definition for the form's symbol, resolves the source paths to fields and files them
 * as lines in the node's data sections, then goes on to child forms and repeating parts. A section
 * must be attached to its node before lines are added, because the node's person decides the
 * section's person flags. Getters that return an interface pointer give the caller a reference of
 * its own to release.
 */
#include "importer/ImportSections.h"

#include "importer/ConvertDefFile.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <map>
#include <set>

namespace vimo::importer {

namespace {

// The values follow the member order of TYearTraits. The count must match the length of both text
// arrays, since FormKind checks a kind against it before Place uses that kind as an index.
const TYearTraits kYear2015{2015,
                            &dti2015::IID_IDataTransferForm_,
                            dti2015::kVimoCount,
                            dti2015::VimoSymbols,
                            dti2015::VimoCaptions,
                            &IID_IImportFormSectionOld,
                            &IID_IImportZestawPITOld};
const TYearTraits kYear2016{2016,
                            &dti::IID_IDataTransferForm_,
                            dti::kVimoCount,
                            dti::VimoSymbols,
                            dti::VimoCaptions,
                            &IID_IImportFormSectionNew,
                            &IID_IImportZestawPITNew};

template <class I, class T> I* withRef(const ComPtr<T>& p) {
    return HandOut<I>(p);
}

std::u16string decimalText(int64_t v) {
    return utf8ToUtf16(std::to_string(v));
}

} // namespace

const TYearTraits& Year2015() {
    return kYear2015;
}
const TYearTraits& Year2016() {
    return kYear2016;
}

// Asks for the year's own identifier, so a form that does not answer it yields false. The kind is
// written only on success.
bool FormKind(const TYearTraits& year, IDataTransferForm* form, uint8_t& kind) {
    if (!form)
        return false;
    void* p = nullptr;
    if (form->QueryInterface(*year.formIID, &p) != S_OK || !p)
        return false;
    // Both years' IDataTransferForm_ have one layout; the identifier tells the year.
    auto f = ComPtr<dti::IDataTransferForm_>::attach(static_cast<dti::IDataTransferForm_*>(p));
    dti::TVimo v{};
    // A kind at or past the count is refused because it would index beyond the symbol and caption
    // arrays.
    if (!f->IPIT(&v) || static_cast<int>(v) >= year.kindCount)
        return false;
    kind = static_cast<uint8_t>(v);
    return true;
}

// The position refers to the lowered copy. SetClassNameOld applies it to the original text, which
// relies on toLowerPl keeping the length.
size_t FindNoCase(std::u16string_view text, std::u16string_view what) {
    return toLowerPl(text).find(toLowerPl(what));
}

// With number 3, "a[n].b[n]" becomes "a[3].b[n]"; a path without the marker comes back unchanged.
std::u16string ReplaceN(std::u16string_view path, int number) {
    std::u16string r(path);
    const auto at = r.find(u"[n]");
    if (at != std::u16string::npos)
        r.replace(at, 3, u"[" + decimalText(number) + u"]");
    return r;
}

// ---- items ---------------------------------------------------------------------------------

void TFormDataSectionItem::SetClassNameOld(const char16_t* value) {
    FClassNameOld = bstrView(value);
    // The marker may stand anywhere and in any case: "hide:a.b" is stored as "a.b" with FHide set.
    // A hidden line also reports itself as checked. Setting a new name works the flag out afresh.
    const auto at = FindNoCase(FClassNameOld, u"hide:");
    FHide = at != std::u16string::npos;
    if (FHide)
        FClassNameOld.erase(at, 5);
}

IDataTransferItem* TFormDataSectionItem::GetItem(int32_t index) {
    if (index < 0 || index >= ItemsCount())
        return nullptr;
    return withRef<IDataTransferItem>(FItems[static_cast<size_t>(index)]);
}

// A line without fields counts as empty; one filled field is enough to make it not empty.
uint8_t TFormDataSectionItem::IsEmpty() {
    for (const auto& f : FItems)
        if (!f->GetIsEmpty())
            return 0;
    return 1;
}

// The words count only with a dot on both sides, so "a.malzonek.b" matches and "malzonek.b" does
// not. When both occur, podatnik wins.
TImportKogoDane TFormDataSectionItem::KogoDane() {
    const auto lower = toLowerPl(FClassNameOld);
    if (lower.find(u".podatnik.") != std::u16string::npos)
        return ikd_podatnika;
    if (lower.find(u".malzonek.") != std::u16string::npos)
        return ikd_malzonka;
    return ikd_default;
}

// The cast to the interface comes before the conversion to void*, because with two base classes
// the interface part may lie at another address than the object.
void* TFormDataSectionItem::interfaceFor(const TGUID& iid) {
    return iid == IID_IImportDataSectionItem ? static_cast<IImportDataSectionItem*>(this) : nullptr;
}

// ---- data sections -------------------------------------------------------------------------

IImportDataSectionItem* TFormDataSection::GetItems(int32_t index) {
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return withRef<IImportDataSectionItem>(FItems[static_cast<size_t>(index)]);
}

uint8_t TFormDataSection::IsEmpty() {
    for (const auto& i : FItems)
        if (!i->IsEmpty())
            return 0;
    return 1;
}

// One hidden line hides the whole section, whereas IsEmpty needs all of its lines to be empty.
uint8_t TFormDataSection::IsHide() {
    for (const auto& i : FItems)
        if (i->GetHide())
            return 1;
    return 0;
}

// Equal flags mean that no line has been added yet or that the lines concern both persons; either
// way the answer is the default.
TImportKogoDane TFormDataSection::KogoDane() {
    if (FKogoDane_podatnika == FKogoDane_malzonka)
        return ikd_default;
    return FKogoDane_podatnika ? ikd_podatnika : ikd_malzonka;
}

TFormDataSectionItem& TFormDataSection::Add(std::u16string_view source, std::u16string_view target,
                                            FieldList fields, int32_t maxNew) {
    // Each added line replaces the section's limit, so the last one counts. This is how the
    // sections Place creates with 0 get the definition's value; one left at 0 reports 1.
    FMaxDataSectionInForm = maxNew;
    auto item = MakeObject<TFormDataSectionItem>();
    const std::u16string s(source), t(target);
    item->SetClassNameOld(BstrHolder(s).get());
    item->SetClassNameNew(BstrHolder(t).get());
    for (auto& f : fields)
        item->AddItem(std::move(f));
    // A section without an owner is treated as the taxpayer's.
    const auto owner = FFormSection ? FFormSection->KogoFormularz() : ikf_podatnika;
    if (owner == ikf_podatnika)
        FKogoDane_podatnika = true;
    else if (owner == ikf_malzonka)
        FKogoDane_malzonka = true;
    else {
        // In a joint node the line's own path decides. A path naming neither person gives
        // ikd_default and sets both flags, while one with ".malzonek." sets only
        // FKogoDane_malzonka. Flags only accumulate, so later lines cannot clear them. The source
        // name has to be set on the item before this point, as KogoDane reads it.
        const auto kd = item->KogoDane();
        FKogoDane_podatnika = FKogoDane_podatnika || kd != ikd_malzonka;
        FKogoDane_malzonka = FKogoDane_malzonka || kd != ikd_podatnika;
    }
    FItems.push_back(item);
    return *item;
}

void* TFormDataSection::interfaceFor(const TGUID& iid) {
    return iid == IID_IImportDataSection ? static_cast<IImportDataSection*>(this) : nullptr;
}

// ---- nodes ---------------------------------------------------------------------------------

TCustomFormSection::TCustomFormSection(const TYearTraits& year, ComPtr<IDataTransferForm> form,
                                       std::u16string caption, bool joint)
    : FYear(year), FForm(std::move(form)), FCaption(std::move(caption)), FJoint(joint) {}

// Marks the node as root, which makes interfaceFor answer the year's root identifier. The set and
// the forms passed in stay referenced for as long as the root lives.
void TCustomFormSection::SetRoot(ComPtr<IInterface> set, TRodzajRozliczeniaPIT kind,
                                 std::vector<ComPtr<IDataTransferForm>> keep) {
    FIsRoot = true;
    FZestaw = std::move(set);
    FKeptForms = std::move(keep);
    FRodzaj = kind;
}

IImportDataSection* TCustomFormSection::GetDataSection(int32_t index) {
    if (index < 0 || index >= DataSectionCount())
        return nullptr;
    return withRef<IImportDataSection>(FFormSection[static_cast<size_t>(index)]);
}

IImportFormSection* TCustomFormSection::GetFormSection(int32_t index) {
    if (index < 0 || index >= FormSectionCount())
        return nullptr;
    return withRef<IImportZestawPITOld>(FSubSekcje[static_cast<size_t>(index)]);
}

// Looks through the whole subtree; a node with neither sections nor children is empty.
uint8_t TCustomFormSection::IsEmpty() {
    for (const auto& s : FFormSection)
        if (!s->IsEmpty())
            return 0;
    for (const auto& c : FSubSekcje)
        if (!c->IsEmpty())
            return 0;
    return 1;
}

// The joint flag outranks the person of the form. A node without a form, such as the root, counts
// as the taxpayer's.
TImportKogoFormularz TCustomFormSection::KogoFormularz() {
    if (FJoint)
        return ikf_wspolny;
    return FForm && FForm->KogoForm() == dti::kdtMal ? ikf_malzonka : ikf_podatnika;
}

IDataTransferForm* TCustomFormSection::GetMainForm() {
    return withRef<IDataTransferForm>(FForm);
}

// Gives 0 both for kind 0 and when no kind can be read, so the root, having no form, reports 0.
// Place builds its node keys from this value.
uint8_t TCustomFormSection::GetPIT() {
    uint8_t kind = 0;
    return FormKind(FYear, FForm.get(), kind) ? kind : 0;
}

// Searches the sections of the nodes below, not this node's own. From the root, to which the
// builder gives no sections, that covers the whole tree. Fields are matched by pointer identity,
// not by path or value.
void TCustomFormSection::Collect(IDataTransferItem* item,
                                 std::vector<ComPtr<TFormDataSectionItem>>& out) {
    for (const auto& child : FSubSekcje) {
        for (const auto& section : child->Sections())
            for (const auto& line : section->Items()) {
                bool carries = false;
                for (const auto& f : line->Fields())
                    carries = carries || f.get() == item;
                // The break leaves the loop over lines, so a section contributes at most its first
                // matching line.
                if (carries) {
                    out.push_back(line);
                    break;
                }
            }
        child->Collect(item, out);
    }
}

// The result is cleared before the search, so a call that finds nothing returns 0 with a null
// array and a zero count.
uint8_t TCustomFormSection::FindAllImportItem(IDataTransferItem* item,
                                              TImportDataSectionItems* found) {
    if (!found)
        return 0;
    *found = {};
    std::vector<ComPtr<TFormDataSectionItem>> lines;
    Collect(item, lines);
    if (lines.empty())
        return 0;
    // The array comes from malloc and each entry carries its own reference, so the receiver has to
    // release the entries and then free the array.
    found->items = static_cast<IImportDataSectionItem**>(
        std::malloc(sizeof(IImportDataSectionItem*) * lines.size()));
    if (!found->items)
        return 0;
    for (const auto& l : lines)
        found->items[found->count++] = withRef<IImportDataSectionItem>(l);
    return 1;
}

TFormDataSection& TCustomFormSection::NewDataSection(std::u16string caption, int32_t /*ordinal*/,
                                                     int32_t maxNew) {
    auto s = MakeObject<TFormDataSection>(std::move(caption), maxNew);
    Add(s);
    return *s;
}

void TCustomFormSection::Add(const ComPtr<TFormDataSection>& section) {
    FFormSection.push_back(section);
    // Numbered after the push, so the first section gets 1.
    section->SetLP(DataSectionCount());
    // The pointer back to the node is not counted: the node already holds the section, and a
    // counted pointer would form a cycle that keeps both alive.
    section->SetOwner(this);
}

// The returned reference is to the counted object, not to a vector slot, so it stays valid when
// more children are added. The builder's node pointers depend on this.
TCustomFormSection& TCustomFormSection::NewFormSection(int32_t level,
                                                       ComPtr<IDataTransferForm> form, bool joint,
                                                       std::u16string caption) {
    auto child = MakeObject<TCustomFormSection>(FYear, std::move(form), std::move(caption), joint);
    child->SetID(level);
    FSubSekcje.push_back(child);
    return *child;
}

// The private identifier yields the address of the object itself, the others that of its interface
// part, so a caller must cast back to the matching type. Only a root answers the year's root
// identifier.
void* TCustomFormSection::interfaceFor(const TGUID& iid) {
    if (iid == IID_TCustomFormSectionImpl)
        return this;
    if (iid == IID_IImportFormSection || iid == *FYear.nodeIID ||
        (FIsRoot && iid == *FYear.rootIID))
        return static_cast<IImportZestawPITOld*>(this);
    return nullptr;
}

// ---- building ------------------------------------------------------------------------------

FieldList ResolveSourcePath(std::u16string_view source, IDataTransferForm* form,
                            dti::ICustomDataTransferSet* set) {
    FieldList out;
    // For "hide:a.b+c.d" the prefix goes first, then "a.b" and "c.d" are looked up in turn.
    // Dropping the prefix here lets callers pass the same source text on to SetClassNameOld, which
    // reads the marker.
    const auto colon = source.find(u':');
    if (colon != std::u16string_view::npos)
        source.remove_prefix(colon + 1);
    while (true) {
        const auto plus = source.find(u'+');
        const std::u16string path(source.substr(0, plus));
        // Empty pieces, as in "a++b" or after a trailing "+", are skipped.
        if (!path.empty()) {
            auto item =
                ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(BstrHolder(path).get()));
            // The form's own field comes first; the whole set is tried only when the form has none
            // and a set was given.
            if (item)
                out.push_back(std::move(item));
            else if (set && FindNoCase(path, u"allforms.") == 0) {
                // 9 is the length of "allforms.", so the set is asked for the path without that
                // prefix.
                const std::u16string rest = path.substr(9);
                dti::TDataTransferItems found;
                if (set->FindAllItemsByAnalytic(BstrHolder(rest).get(), &found))
                    for (auto& f : dti::takeItems(found))
                        out.push_back(std::move(f));
                else
                    dti::takeItems(found);
            }
        }
        if (plus == std::u16string_view::npos)
            break;
        source.remove_prefix(plus + 1);
    }
    return out;
}

namespace {

// Holds the state of one build. It keeps the set, the definitions and the year without owning
// them, so they must outlive it.
class TTreeBuilder {
public:
    TTreeBuilder(const TYearTraits& year, dti::ICustomDataTransferSet* set, uint8_t setKind,
                 const TConvertDefFile& defs)
        : year(year), set(set), setKind(setKind), defs(defs) {}

    void Place(const ComPtr<IDataTransferForm>& form, uint8_t kind, TCustomFormSection& parent,
               int level);

private:
    // Only these four symbols become joint, and only when the couple settles together; other forms
    // in such a set still belong to one person.
    bool isJointKind(uint8_t kind) const {
        const std::u16string_view s = year.symbols[kind];
        return setKind == dti::rrMalzonkowRazem &&
               (s == u"PIT36" || s == u"PIT37" || s == u"PITD" || s == u"PITO");
    }

    const TYearTraits& year;
    dti::ICustomDataTransferSet* set;
    uint8_t setKind;
    const TConvertDefFile& defs;
    // Used for identity only; no reference is held.
    std::set<IDataTransferForm*> visited;
    // Holds form nodes and repeating-part nodes under differently built keys. The nodes themselves
    // are owned by the tree.
    std::map<std::u16string, TCustomFormSection*> nodes;
};

void TTreeBuilder::Place(const ComPtr<IDataTransferForm>& form, uint8_t kind,
                         TCustomFormSection& parent, int level) {
    // A form reachable both from the set and as a child is placed once, under the parent that gets
    // to it first. This also stops the recursion if forms refer to each other in a circle.
    if (!visited.insert(form.get()).second)
        return;
    const std::u16string symbol = year.symbols[kind];
    auto def = defs.GetSectionValues(symbol);
    if (!def)
        def = defs.GetSectionValues(symbol + u".next");
    const std::u16string person = decimalText(static_cast<int>(form->KogoForm()));
    // Parent kind, symbol and person: a PIT37 directly under the root, with person value 1, gets
    // "0_PIT37_1".
    const std::u16string key = decimalText(parent.GetPIT()) + u"_" + symbol + u"_" + person;
    const std::u16string sectionsName = symbol + u".sections";
    // With neither links nor repeating parts defined the form gets no node, and its child forms
    // are not visited from here either.
    if (!def && !defs.SectionExists(sectionsName))
        return;
    const bool joint = isJointKind(kind);
    const std::u16string suffix = joint                             ? u" wspólny"
                                  : form->KogoForm() == dti::kdtMal ? u" małżonka"
                                                                    : u" podatnika";
    TCustomFormSection* node = nullptr;
    const auto registered = nodes.find(key);
    // A form with links gets a node of its own each time, and the key then points to the newest. A
    // form that has only repeating parts joins the node already registered under its key and is
    // kept in that node's buffer.
    if (def || registered == nodes.end()) {
        node = &parent.NewFormSection(level, form, joint, year.captions[kind] + suffix);
        // The sections must exist, in this order, before the links are read, because the lines are
        // sorted into them by index: 0 general, 1 taxpayer, 2 spouse.
        if (joint) {
            node->NewDataSection(u"Dane", 1, 0);
            node->NewDataSection(u"Dane podatnika", 2, 0);
            node->NewDataSection(u"Dane małżonka", 3, 0);
        } else
            node->NewDataSection(u"", 1, 0);
        if (def) {
            std::u16string source, target;
            while (def->NextLink(source, target)) {
                auto fields = ResolveSourcePath(source, form.get(), set);
                // A link whose paths lead to no field leaves no line. Fields that exist but are
                // empty are kept here, unlike in the repeating parts below.
                if (fields.empty())
                    continue;
                const auto& sections = node->Sections();
                TFormDataSection* into = sections.front().get();
                const auto lower = toLowerPl(source);
                if (joint && lower.find(u".podatnik.") != std::u16string::npos)
                    into = sections[1].get();
                else if (joint && lower.find(u".malzonek.") != std::u16string::npos)
                    into = sections[2].get();
                into->Add(source, target, std::move(fields), def->MaxNew());
            }
        }
        nodes[key] = node;
    } else {
        node = registered->second;
        node->AddFormToBuf(form);
    }

    // Children hang under this node, so its kind starts their keys. They get level 2 however deep
    // the nesting goes.
    for (int32_t i = 0; i < form->ChildFormCount(); ++i) {
        auto child = ComPtr<IDataTransferForm>::attach(form->GetChildFormIntf(i));
        uint8_t childKind = 0;
        if (child && FormKind(year, child.get(), childKind))
            Place(child, childKind, *node, 2);
    }

    for (const auto& line : defs.ReadSectionValues(sectionsName)) {
        // "part=Title" gives the name "part" and the caption "Title"; a line without "=" is all
        // name and has an empty caption.
        const auto eq = line.find(u'=');
        const std::u16string name = line.substr(0, eq);
        const std::u16string caption = eq == std::u16string::npos ? u"" : line.substr(eq + 1);
        auto part = defs.GetSectionValues(name);
        if (!part)
            continue;
        // Forms of the same kind and person under the same parent kind share this key, so their
        // repeated entries gather in one node, below the form that came first.
        const std::u16string key2 =
            decimalText(parent.GetPIT()) + u"_" + sectionsName + name + u"_" + person;
        TCustomFormSection* repeating = nullptr;
        if (auto it = nodes.find(key2); it != nodes.end())
            repeating = it->second;
        else {
            repeating =
                &node->NewFormSection(3, form, node->KogoFormularz() == ikf_wspolny, caption);
            nodes[key2] = repeating;
        }
        for (int32_t j = 1; j <= part->MaxOld(); ++j) {
            // The number runs on across forms while j restarts. With MaxOld 3 the first form fills
            // sections 1 to 3, and the second form's entry 1 becomes section 4. A section is
            // created even if no line ends up in it.
            const int32_t number = repeating->DataSectionCount() + 1;
            auto& section = repeating->NewDataSection(part->Caption() + decimalText(number), number,
                                                      part->MaxNew());
            // The links are read again for each entry; without the rewind the second pass would
            // start where the first one ended.
            part->Reset();
            std::u16string source, target;
            while (part->NextLink(source, target)) {
                // For j = 2 the path "a[n].b" reads the field "a[2].b", while the line added below
                // keeps the source with "[n]".
                auto fields = ResolveSourcePath(ReplaceN(source, j), form.get(), set);
                bool allEmpty = true;
                for (const auto& f : fields)
                    allEmpty = allEmpty && f->GetIsEmpty();
                // One filled field is enough to keep the line, and its empty fields then stay with
                // it.
                if (!fields.empty() && !allEmpty)
                    section.Add(source, target, std::move(fields), part->MaxNew());
            }
        }
    }
}

} // namespace

// A null set gives an empty pointer and leaves rootOut untouched.
ComPtr<TCustomFormSection> BuildImportTree(const TYearTraits& year,
                                           dti::ICustomDataTransferSet* set, uint8_t setKind,
                                           const TConvertDefFile& defs,
                                           ComPtr<TCustomFormSection>* rootOut,
                                           const std::vector<ComPtr<IDataTransferForm>>& keep) {
    if (!set)
        return {};
    // Any value other than 1, 2 or 3 counts as spouses settling separately.
    const TRodzajRozliczeniaPIT kind = setKind == 1   ? rrp_podatnika
                                       : setKind == 2 ? rrp_osobySamotnieWychDzieci
                                       : setKind == 3 ? rrp_malzonkowRazem
                                                      : rrp_malzonkowOsobno;
    auto root = MakeObject<TCustomFormSection>(year, nullptr, u"Import Formularzy", false);
    root->SetRoot(ComPtr<IInterface>(set), kind, keep);
    // Handed out before the forms are placed: a failure below leaves the tree built so far.
    if (rootOut)
        *rootOut = root;
    TTreeBuilder builder(year, set, setKind, defs);
    // Forms that do not report a kind of this year are passed over. The set's order matters, since
    // the first form to reach a key creates the node that others may join.
    for (int32_t i = 0; i < set->FormCount(); ++i) {
        auto form = ComPtr<IDataTransferForm>::attach(set->GetForms(i));
        uint8_t k = 0;
        if (form && FormKind(year, form.get(), k))
            builder.Place(form, k, *root, 1);
    }
    return root;
}

} // namespace vimo::importer
