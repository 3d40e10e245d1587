/*
 * Copies the ticked parts of a 2015 section tree into a 2016 set and turns a set into the desktop
 * program's data text. A copy starts in SaveImportDataToZestaw and goes down through forms,
 * annexes and repeating sections to copyItem, which finds the target field by its analytic path.
 * FRoot holds the tree for that time, because shared must search the whole of it. The swap flag
 * exchanges taxpayer and spouse on the way. Stamping and writing walk the forms the set holds by
 * then, so they belong after the copy.
 */
#include "importer/ZestawNew.h"

#include "base/containers/UniqueId.h"
#include "base/setdocs/SetDocs.h"
#include "importer/ConvertDefFile.h"
#include "importer/DocumentNames.h"
#include "platform/TextCodec.h"

#include <set>

namespace vimo::importer {

namespace {

std::u16string decimal(int64_t v) {
    return utf8ToUtf16(std::to_string(v));
}

ComPtr<dti::IDataTransferPITForm> pitFormOf(IDataTransferForm* form) {
    void* p = nullptr;
    if (!form || form->QueryInterface(dti::IID_IDataTransferPITForm, &p) != S_OK || !p)
        return {};
    return ComPtr<dti::IDataTransferPITForm>::attach(static_cast<dti::IDataTransferPITForm*>(p));
}

dti::TKogoDanePIT other(dti::TKogoDanePIT p) {
    return p == dti::kogo_podatnika ? dti::kogo_malzonka : dti::kogo_podatnika;
}

} // namespace

// The years are matched by symbol text and not by number, since a kind may stand elsewhere in the
// 2016 table. A number past the 2015 table or a name unknown to 2016 gives 0.
uint8_t NewKindOf(uint8_t kind15) {
    if (kind15 >= dti2015::kVimoCount)
        return 0;
    const std::u16string_view name = dti2015::VimoSymbols[kind15];
    for (int k = 0; k < dti::kVimoCount; ++k)
        if (name == dti::VimoSymbols[k])
            return static_cast<uint8_t>(k);
    return 0;
}

TZestawNew::TZestawNew(ComPtr<dti::IDataTransferSet> set, bool swap)
    : FZamianaMalzonkow(swap), FZestaw(std::move(set)) {}

TZestawNew::~TZestawNew() = default;

dti::IDataTransferSet* TZestawNew::GetZestaw() {
    return HandOut<dti::IDataTransferSet>(FZestaw);
}

IImportZestawPITNew* TZestawNew::LoadImportDataFromZestaw() {
    try {
        if (!ConvertDefFile)
            ConvertDefFile = std::make_unique<TConvertDefFile>(ConvertDefFileName());
        ComPtr<TCustomFormSection> root;
        BuildImportTree(Year2016(), FZestaw.get(), FZestaw ? FZestaw->GetRodzajRozliczenia() : 0,
                        *ConvertDefFile, &root);
        return reinterpret_cast<IImportZestawPITNew*>(HandOut<IImportZestawPITOld>(root));
    } catch (...) {
        return nullptr;
    }
}

uint8_t TZestawNew::TransferZestawNewToVimoZOQString(dti::IDataTransferSet* set, BSTR* text) {
    if (!text)
        return 0;
    // The old string is released first, so *text must be null or a valid BSTR on entry. Setting it
    // to null at once keeps a later exception from leaving the caller a pointer to freed memory.
    SysFreeString(*text);
    *text = nullptr;
    try {
        std::u16string t;
        // A false ok does not mean an empty text: a set without document lines still yields the
        // [EXTDATA] line, which is handed out with the 0.
        const bool ok = TransferZestawToText(set, FZamianaMalzonkow, t);
        *text = allocBstr(t);
        return ok;
    } catch (...) {
        return 0;
    }
}

// ---- swap rules ----------------------------------------------------------------------------

bool TZestawNew::swapPersons() const {
    // The flag takes effect in the two settlement kinds for couples, joint and separate; otherwise
    // nobody is exchanged.
    if (!FZamianaMalzonkow || !FZestaw)
        return false;
    const auto kind = FZestaw->GetRodzajRozliczenia();
    return kind == dti::rrMalzonkowRazem || kind == dti::rrMalzonkowOsobno;
}

dti::TKogoDanePIT TZestawNew::person(dti::TKogoDanePIT p) const {
    return swapPersons() ? other(p) : p;
}

std::u16string TZestawNew::targetPath(const std::u16string& path) const {
    // Paths change in a joint settlement; in a separate one the exchange is made by person alone,
    // through the owner of the form. The second search runs only if the first found nothing, or a
    // path just turned to the spouse would be turned back: "a.Podatnik.b" ends as "a.Malzonek.b".
    if (!FZamianaMalzonkow || !FZestaw || FZestaw->GetRodzajRozliczenia() != dti::rrMalzonkowRazem)
        return path;
    std::u16string r = path;
    if (auto at = FindNoCase(r, u".podatnik."); at != std::u16string::npos)
        r.replace(at, 10, u".Malzonek.");
    else if (auto at2 = FindNoCase(r, u".malzonek."); at2 != std::u16string::npos)
        r.replace(at2, 10, u".Podatnik.");
    return r;
}

// ---- copying -------------------------------------------------------------------------------

void TZestawNew::SaveImportDataToZestaw(TCustomFormSection& root) {
    if (!FZestaw)
        return;
    FRoot = &root;
    for (const auto& child : root.Children()) {
        if (!child->GetChecked())
            continue;
        const auto p =
            child->KogoFormularz() == ikf_malzonka ? dti::kogo_malzonka : dti::kogo_podatnika;
        copyForm(*child, child->GetPIT(), p);
    }
    FRoot = nullptr;
}

// The new forms are held by the set alone: they live as long as the set does.
void TZestawNew::copyForm(TCustomFormSection& node, uint8_t kind15, dti::TKogoDanePIT p) {
    // The counters live for one main form: annex nodes of the same kind under it share one
    // numbering, and the next main form starts again from 0.
    Counters counters;
    const auto k16 = static_cast<dti::TVimo>(NewKindOf(kind15));
    const auto who = person(p);
    // With 0 as the last argument GetPIT looks for a form, with 1 it makes one. The loop stops at
    // the first free index: with forms at 0 and 1 the copy goes to 2.
    int32_t i = 0;
    while (ComPtr<IDataTransferForm>::attach(FZestaw->GetPIT(k16, who, i, 0)))
        ++i;
    auto form = ComPtr<IDataTransferForm>::attach(FZestaw->GetPIT(k16, who, i, 1));
    if (!form)
        return;
    // This reference outlives the call; without it the form could go with the local pointer, and
    // the values copied below with it.
    FForms.push_back(form);
    for (const auto& s : node.Sections())
        copySection(*s, form.get(), 0);
    for (const auto& child : node.Children())
        if (child->GetChecked() && child->GetID() == 2)
            copyAnnex(*child, child->GetPIT(), form.get(), p, counters);
    for (const auto& child : node.Children())
        if (child->GetChecked() && !child->IsEmpty() && child->GetID() == 3)
            copyRepeating(*child, kind15, form.get(), p, counters);
}

// Makes a new annex under form, fills it and goes down into its own annexes. top must be the owner
// as the source tree has it: person is applied again at each level, and an owner already exchanged
// would be turned back.
void TZestawNew::copyAnnex(TCustomFormSection& node, uint8_t kind15, IDataTransferForm* form,
                           dti::TKogoDanePIT top, Counters& counters) {
    auto pitForm = pitFormOf(form);
    if (!pitForm)
        return;
    const auto k16 = static_cast<dti::TVimo>(NewKindOf(kind15));
    const auto who = person(top);
    int32_t i = 0;
    while (ComPtr<IDataTransferForm>::attach(pitForm->GetPIT(k16, who, i, 0)))
        ++i;
    auto annex = ComPtr<IDataTransferForm>::attach(pitForm->GetPIT(k16, who, i, 1));
    if (!annex)
        return;
    FForms.push_back(annex);
    for (const auto& s : node.Sections())
        copySection(*s, annex.get(), 0);
    for (const auto& child : node.Children())
        if (child->GetChecked() && !child->IsEmpty() && child->GetID() == 2)
            copyAnnex(*child, child->GetPIT(), annex.get(), top, counters);
    // These sections get form, the parent, and not the annex just made: copyRepeating looks up
    // annexes of this kind by index under the parent, finds the new one there and adds others
    // beside it when they are needed.
    for (const auto& child : node.Children())
        if (child->GetChecked() && !child->IsEmpty() && child->GetID() == 3)
            copyRepeating(*child, kind15, form, top, counters);
}

// Spreads repeating sections over as many annexes as they need. count is how many were placed
// under the same key; count / max picks the annex and count % max + 1 the place in it. With max 2,
// the third section (count 2) goes to annex 1, place 1.
void TZestawNew::copyRepeating(TCustomFormSection& node, uint8_t kind15, IDataTransferForm* into,
                               dti::TKogoDanePIT top, Counters& counters) {
    auto pitForm = pitFormOf(into);
    if (!pitForm)
        return;
    const auto k16 = static_cast<dti::TVimo>(NewKindOf(kind15));
    uint8_t own = 0;
    const uint8_t dk = FormKind(Year2016(), into, own) ? own : static_cast<uint8_t>(k16);
    int q = into->KogoForm();
    // 3 - q exchanges 1 and 2. The form was made for the exchanged owner, so the key returns to
    // the owner in the source.
    if (swapPersons() && (q == 1 || q == 2))
        q = 3 - q;
    const std::u16string key = decimal(dk) + u"_" + decimal(k16) + u"_" + decimal(q);
    int32_t count = counters.contains(key) ? counters[key] : 0;
    const auto who = person(top);
    for (const auto& s : node.Sections()) {
        if (!s->GetChecked())
            continue;
        const int32_t max = std::max(1, s->GetMaxDataSectionInForm());
        const int32_t h = count / max;
        auto annex = ComPtr<IDataTransferForm>::attach(pitForm->GetPIT(k16, who, h, 0));
        if (!annex)
            annex = ComPtr<IDataTransferForm>::attach(pitForm->GetPIT(k16, who, h, 1));
        // A section whose annex the engine does not give is dropped; the others go on.
        if (!annex)
            continue;
        FForms.push_back(annex);
        copySection(*s, annex.get(), count % max + 1);
        // Counted after the copy, so an unticked or dropped section uses up no number and the
        // places are filled without gaps.
        ++count;
    }
    counters[key] = count;
}

void TZestawNew::copySection(TFormDataSection& section, IDataTransferForm* into, int32_t number) {
    for (const auto& item : section.Items()) {
        if (!item->GetChecked())
            continue;
        if (number <= 0) {
            copyItem(*item, into);
            continue;
        }
        // copyItem reads the path from the item, so the numbered path is put there for one copy.
        // The unnumbered one must go back, as another copy of the tree starts from it.
        const std::u16string saved = item->ClassNameNew();
        item->SetTarget(ReplaceN(saved, number));
        copyItem(*item, into);
        item->SetTarget(saved);
    }
}

// Tells whether copyItem may take a field through this item, judged by the items of the tree that
// carry it. A single carrier is enough. With several, another ticked one is needed besides this
// item: of two carriers, one ticked gives false, both ticked give true. Outside a copy the answer
// is yes.
bool TZestawNew::shared(IDataTransferItem* field, TFormDataSectionItem& item) {
    if (!FRoot)
        return true;
    std::vector<ComPtr<TFormDataSectionItem>> carriers;
    FRoot->Collect(field, carriers);
    if (carriers.empty())
        return false;
    if (carriers.size() == 1)
        return true;
    for (const auto& c : carriers)
        if (c.get() != &item && c->GetChecked())
            return true;
    return false;
}

// Gathers the fields of one item into one target field. The first field of the target's type that
// shared admits replaces the old value, later ones are added to it; other types are passed over,
// not converted.
void TZestawNew::copyItem(TFormDataSectionItem& item, IDataTransferForm* into) {
    const std::u16string path = targetPath(item.ClassNameNew());
    auto target =
        ComPtr<IDataTransferItem>::attach(into->FindItemByAnalytic(BstrHolder(path).get()));
    if (!target)
        return;
    const auto type = target->DataType();
    bool first = true;
    bool haveDate = false;
    for (const auto& f : item.Fields()) {
        if (f->DataType() != type || !shared(f.get(), item))
            continue;
        const bool empty = f->GetIsEmpty();
        if (first) {
            first = false;
            switch (type) {
            case dti::dtt_Text:
                target->SetAsString(BstrHolder(f->GetAsString()).get());
                break;
            case dti::dtt_Integer:
                target->SetAsInt(f->GetAsInt());
                break;
            case dti::dtt_Float:
                target->SetAsFloat(f->GetAsFloat());
                break;
            case dti::dtt_Currency:
                target->SetAsCurr(f->GetAsCurr());
                break;
            case dti::dtt_DateTime:
                target->SetAsDate(f->GetAsDate());
                haveDate = !empty;
                break;
            case dti::dtt_Bits:
                target->SetAsBits(f->GetAsBits());
                break;
            case dti::dtt_Bool:
                target->SetAsBool(f->GetAsBool());
                break;
            }
            // Marked after the setter has run, so that an empty source leaves an empty target and
            // not an entered 0.
            if (empty)
                target->SetIsEmpty(1);
            continue;
        }
        switch (type) {
        case dti::dtt_Text: {
            const auto joined =
                BstrHolder(target->GetAsString()).str() + BstrHolder(f->GetAsString()).str();
            target->SetAsString(BstrHolder(joined).get());
            break;
        }
        case dti::dtt_Integer:
            target->SetAsInt(target->GetAsInt() + f->GetAsInt());
            break;
        case dti::dtt_Float:
            target->SetAsFloat(target->GetAsFloat() + f->GetAsFloat());
            break;
        case dti::dtt_Currency:
            // Amounts are whole ten-thousandths, so the sum is exact: 12.50 and 0.50 are 125000
            // and 5000, together 130000.
            target->SetAsCurr(target->GetAsCurr() + f->GetAsCurr());
            break;
        case dti::dtt_DateTime:
            // Several dates in one line: the first non-empty one stands.
            if (!haveDate && !empty) {
                target->SetAsDate(f->GetAsDate());
                haveDate = true;
            }
            break;
        case dti::dtt_Bits: {
            auto bits = target->GetAsBits();
            const auto more = f->GetAsBits();
            for (size_t b = 0; b < sizeof bits.bytes; ++b)
                bits.bytes[b] = static_cast<uint8_t>(bits.bytes[b] | more.bytes[b]);
            target->SetAsBits(bits);
            break;
        }
        // The first yes/no value stands.
        case dti::dtt_Bool:
            break;
        }
    }
}

// ---- stamping and the data text ------------------------------------------------------------

namespace {

// visited keeps a form reached twice from being stamped again and ends the recursion if forms
// refer to one another. A form of unknown kind is left unstamped together with its children. Form
// indexes start at 0, alias numbers at 1.
void stampForm(IDataTransferForm* form, int mainKind, std::set<IDataTransferForm*>& visited) {
    if (!visited.insert(form).second)
        return;
    uint8_t kind = 0;
    if (!FormKind(Year2016(), form, kind))
        return;
    form->SetFormSymbol(BstrHolder(DocumentSymbol(kind)).get());
    form->SetAlias(
        BstrHolder(DocumentAlias(kind, form->KogoForm(), form->GetFormIndex() + 1, mainKind))
            .get());
    for (int32_t i = 0; i < form->ChildFormCount(); ++i) {
        auto child = ComPtr<IDataTransferForm>::attach(form->GetChildFormIntf(i));
        if (child)
            stampForm(child.get(), kind, visited);
    }
}

// Collects a document per form in docs and the identification values in ident. The documents are
// freed with the writer, so lines must be called before it goes.
class TTextWriter {
public:
    TTextWriter(dti::IDataTransferSet* set, bool swap) : set(set), swap(swap) {}
    ~TTextWriter() { docs.FreeDocs(); }

    void writeForm(IDataTransferForm* form, app::TDoc* main, int mainKind);
    std::vector<std::u16string> lines() {
        std::vector<std::u16string> out;
        docs.SaveToStrings(out);
        return out;
    }
    std::vector<std::pair<std::u16string, std::u16string>> ident;

private:
    void writeItem(IDataTransferItem* item, IDataTransferForm* form, app::TDoc& doc);

    dti::IDataTransferSet* set;
    bool swap;
    app::TSetDocs docs;
    std::set<IDataTransferForm*> visited;
};

void TTextWriter::writeForm(IDataTransferForm* form, app::TDoc* main, int mainKind) {
    if (!visited.insert(form).second)
        return;
    uint8_t kind = 0;
    if (!FormKind(Year2016(), form, kind))
        return;
    auto* doc = new app::TDoc;
    docs.Add(doc);
    doc->SetSysValues(true);
    doc->SetSymbol(DocumentSymbol(kind));
    doc->SetProjectFileName(ProjectFileName(kind));
    doc->SetAlias(
        DocumentAlias(kind, form->KogoForm(), form->GetFormIndex() + 1, main ? mainKind : -1));
    // The id must be set before the links are made: the annex names its main document by it, and
    // the main document lists the annex.
    doc->SetId(CreateUniqueID(true));
    if (main) {
        doc->AddMDID(main->Id());
        main->AddLDID(doc->Id());
    }
    const auto setKind = set->GetRodzajRozliczenia();
    if (setKind >= 1 && setKind <= 4)
        doc->SetTekst(65535, decimal(setKind));
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = ComPtr<IDataTransferItem>::attach(form->GetItem(i));
        if (item)
            writeItem(item.get(), form, *doc);
    }
    for (int32_t i = 0; i < form->ChildFormCount(); ++i) {
        auto child = ComPtr<IDataTransferForm>::attach(form->GetChildFormIntf(i));
        if (child)
            writeForm(child.get(), doc, kind);
    }
}

void TTextWriter::writeItem(IDataTransferItem* item, IDataTransferForm* form, app::TDoc& doc) {
    if (item->GetIsEmpty())
        return;
    const uint16_t nr = item->GetnrPola();
    switch (item->DataType()) {
    case dti::dtt_Text:
        doc.SetTekst(nr, BstrHolder(item->GetAsString()).view());
        break;
    case dti::dtt_Integer:
        doc.SetNumer(nr, item->GetAsInt());
        break;
    case dti::dtt_Float:
        doc.SetFloat(nr, item->GetAsFloat());
        break;
    case dti::dtt_Currency:
        doc.SetKwota(nr, item->GetAsCurr());
        break;
    case dti::dtt_DateTime:
        doc.SetAsDateTime(nr, item->GetAsDate());
        break;
    case dti::dtt_Bits: {
        // The engine counts the boxes of a set from 0, the document from 1 (its bit 0 is no
        // box): the first box, a "Tak" of a yes/no question, is the document's bit 1.
        const auto bits = item->GetAsBits();
        app::TBits set;
        // Engine bit 254 goes to 255, the last one written; bit 255 would land on 256 and is left
        // out.
        for (int b = 0; b + 1 < 256; ++b)
            set[static_cast<size_t>(b + 1)] = bits.contains(b);
        doc.SetTak(nr, set);
        break;
    }
    case dti::dtt_Bool:
        // A box of a set has no number of its own and travels with its set; a yes/no field
        // with a number of its own is written as a check box.
        if (nr != 0)
            doc.SetTekst(nr, item->GetAsBool() ? u"1" : u"0");
        break;
    }
    if (item->AliasCount() <= 0 || item->DataType() != dti::dtt_Text)
        return;
    const std::u16string text = BstrHolder(item->GetAsString()).str();
    if (text.empty())
        return;
    // In a spouse's form podatnika means the spouse, so the data goes under Malzonka. In other
    // forms the swap flag turns malzonka into Podatnika; 9 and 8 are the lengths of the words
    // replaced.
    const bool spouseForm = form->KogoForm() == dti::kdtMal;
    for (int32_t a = 0; a < item->AliasCount(); ++a) {
        std::u16string name = BstrHolder(item->GetAlias(a)).str();
        if (spouseForm) {
            if (auto at = FindNoCase(name, u"podatnika"); at != std::u16string::npos)
                name.replace(at, 9, u"Malzonka");
        } else if (swap) {
            if (auto at = FindNoCase(name, u"malzonka"); at != std::u16string::npos)
                name.replace(at, 8, u"Podatnika");
        }
        // Aliases that are no identification data are not written.
        const std::u16string key = IdentificationKey(name);
        if (key.empty())
            continue;
        // A key met again keeps its place in the list and takes the later text.
        bool replaced = false;
        for (auto& [k, v] : ident)
            if (k == key) {
                v = text;
                replaced = true;
            }
        if (!replaced)
            ident.emplace_back(key, text);
    }
}

} // namespace

void TZestawNew::StampForms() {
    if (!FZestaw)
        return;
    std::set<IDataTransferForm*> visited;
    for (int32_t i = 0; i < FZestaw->FormCount(); ++i) {
        auto form = ComPtr<IDataTransferForm>::attach(FZestaw->GetForms(i));
        if (form)
            stampForm(form.get(), -1, visited);
    }
}

bool TransferZestawToText(dti::IDataTransferSet* set, bool swap, std::u16string& text) {
    text.clear();
    if (!set)
        return false;
    TTextWriter writer(set, swap);
    // The top forms are held until the writing is over, because the writer knows forms by address:
    // a freed address used again would pass for one already written.
    std::vector<ComPtr<IDataTransferForm>> forms;
    for (int32_t i = 0; i < set->FormCount(); ++i)
        forms.push_back(ComPtr<IDataTransferForm>::attach(set->GetForms(i)));
    for (const auto& f : forms)
        if (f)
            writer.writeForm(f.get(), nullptr, -1);
    auto lines = writer.lines();
    // Taken before [EXTDATA] is added; after that the list is not empty even for a set without
    // documents.
    const bool result = !lines.empty();
    lines.emplace_back(u"[EXTDATA]");
    for (const auto& [k, v] : writer.ident)
        lines.push_back(k + u"=" + v);
    for (const auto& l : lines)
        text += l + u"\r\n";
    return result;
}

} // namespace vimo::importer
