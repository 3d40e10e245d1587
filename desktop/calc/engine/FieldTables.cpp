// The field tables of engine-backed documents (numbers, navigation and calculation order,
// subfields, editor frames, value snapshots), derived from the bound engine form and from the
// program's form resources.
#include "base/formats/Md5.h"
#include "base/program/UiServices.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/OneLineText.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace vimo::calc {

using namespace dti;

namespace {

std::u16string str(BSTR b) {
    return BstrHolder(b).str();
}

// attach takes over the reference that GetItem hands out, so the pointer releases it once and adds
// none of its own.
ComPtr<IDataTransferItem> itemAt(IDataTransferForm* form, int32_t i) {
    return ComPtr<IDataTransferItem>::attach(form->GetItem(i));
}

ComPtr<IDataTransferItem> itemOfAnalytic(IDataTransferForm* form, std::u16string_view path) {
    BstrHolder p(path);
    return ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(p.get()));
}

bool hasParent(IDataTransferItem* item) {
    return ComPtr<IDataTransferItem>::attach(item->GetParentItem()) != nullptr;
}

std::u16string trimmedSpacesAndTabs(std::u16string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t'))
        --b;
    return std::u16string(s.substr(a, b - a));
}

std::u16string withoutSuffix(std::u16string s, std::u16string_view suffix) {
    if (s.size() >= suffix.size() &&
        s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
        s.resize(s.size() - suffix.size());
    return s;
}

const ResourceModule* moduleOr(const ResourceModule* m) {
    return m ? m : &programResources();
}

// The analytic paths a navigation key of a module's resources stands for, trimmed and without
// their braces; null when the resource is missing or empty. Every document of a form version
// asks for the same keys, so each is read once per process (a module's table does not change
// once looked up in), and kept as the text the engine's look-up takes.
using TNavigationPaths = std::shared_ptr<const std::vector<BstrHolder>>;

// Turns a resource name into its stored key and reads the paths under it. The two suffixes are
// removed in a fixed order: "x.fo_fo" becomes "X", but "x_fo.fo" loses only ".FO" and becomes
// "X_FO".
TNavigationPaths navigationPaths(std::u16string_view name, const ResourceModule* module) {
    struct Key {
        const RcDataEntry* entries;
        std::u16string name;
        // The entries pointers may belong to unrelated arrays, where a plain < gives no dependable
        // order; std::less gives the total order that the map needs.
        bool operator<(const Key& o) const {
            return entries != o.entries ? std::less<>()(entries, o.entries) : name < o.name;
        }
    };
    static std::map<Key, TNavigationPaths> kept;
    Key k{module->entries, std::u16string(name)};
    if (const auto it = kept.find(k); it != kept.end())
        return it->second;
    std::u16string key = withoutSuffix(toUpperPl(name), u"_FO");
    key = withoutSuffix(std::move(key), u".FO");
    std::vector<std::u16string> lines;
    TNavigationPaths paths;
    // Missing or empty alike: the reading answers both.
    if (LoadResourceToStrings(FormResourceName(key), lines, module)) {
        // A resource that was read but holds only blank lines gives an empty list and not null, so
        // the caller does not report it as missing.
        auto list = std::make_shared<std::vector<BstrHolder>>();
        // Blanks go first, so that the braces are at the ends when they are looked for: "  {A.B} "
        // becomes "A.B". A line of "{}" ends up empty and is dropped.
        for (const std::u16string& raw : lines) {
            std::u16string path = trimmedSpacesAndTabs(raw);
            if (!path.empty() && path.front() == u'{')
                path.erase(0, 1);
            if (!path.empty() && path.back() == u'}')
                path.pop_back();
            if (!path.empty())
                list->emplace_back(std::u16string_view(path));
        }
        paths = std::move(list);
    }
    // A null result is kept too, so a missing resource is looked for once per name and module.
    kept.emplace(std::move(k), paths);
    return paths;
}

// Tables kept for the process: a few dozen at most in practice, and never more than this.
constexpr size_t kMostKeptFormTables = 256;

std::map<std::pair<std::u16string, std::vector<uint16_t>>, TPolaFormulVimoCalc::TSubFieldTable>&
keptSubFieldTables() {
    static std::map<std::pair<std::u16string, std::vector<uint16_t>>,
                    TPolaFormulVimoCalc::TSubFieldTable>
        kept;
    return kept;
}

// A form's navigation symbols by what it was made as, the resource names, the resources and
// whether only its own person's positions are walked.
using TNavigationKey = std::tuple<std::u16string, std::u16string, const ResourceModule*, bool>;

std::map<TNavigationKey, std::vector<std::u16string>>& keptNavigationSymbols() {
    static std::map<TNavigationKey, std::vector<std::u16string>> kept;
    return kept;
}

} // namespace

// Upper-cases the key before hashing its UTF-8 bytes, so spellings that differ only in case lead
// to the same resource.
std::u16string FormResourceName(std::u16string_view key) {
    return u"MD5" + utf8ToUtf16(Md5HexUpper(utf16ToUtf8(toUpperPl(key))));
}

std::vector<uint16_t> TPolaFormulVimoCalc::TworzTabNumerowPol(const std::vector<TRangeWord>& ranges,
                                                              const std::vector<uint16_t>& exclude,
                                                              const std::vector<uint16_t>& include,
                                                              uint8_t flags) {
    return numbersOfForm(MainForm(), ranges, exclude, include, flags);
}

// Works in two ways. Without ranges it walks the form's items and answers their numbers in item
// order. With ranges it asks the form for every number of each range in turn, so the answer
// follows the order of the ranges, and a number lying in two ranges comes out twice. A null form
// gives an empty list.
std::vector<uint16_t> TPolaFormulVimoCalc::numbersOfForm(IDataTransferForm* form,
                                                         const std::vector<TRangeWord>& ranges,
                                                         const std::vector<uint16_t>& exclude,
                                                         const std::vector<uint16_t>& include,
                                                         uint8_t flags) const {
    std::vector<uint16_t> out;
    if (!form)
        return out;
    // Exclusion wins over inclusion: include is looked at only in the person test below, so a
    // number in both lists is left out.
    std::vector<uint16_t> excluded = exclude;
    excluded.insert(excluded.end(), FTablicaWykluczenDef.begin(), FTablicaWykluczenDef.end());
    auto contains = [](const std::vector<uint16_t>& v, uint16_t n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    // The person whose form this is not. An item marked with neither of the two persons passes the
    // test below.
    const TKogoDane_transfer other = form->KogoForm() == kdtMal ? kdtPod : kdtMal;
    auto passesPerson = [&](IDataTransferItem* item, uint16_t nr) {
        // include only lifts the person test for a number already being considered; it brings in
        // no number from outside the ranges.
        return !(flags & tnp_OtherPersonOnlyIncluded) || item->KogoDane() != other ||
               contains(include, nr);
    };
    if (ranges.empty()) {
        // Items numbered 0 are left out here, and sub-fields come in only when tnp_WithSubfields
        // is set.
        for (int32_t i = 0; i < form->ItemCount(); ++i) {
            auto item = itemAt(form, i);
            if (!item || (!(flags & tnp_WithSubfields) && hasParent(item.get())))
                continue;
            uint16_t nr = item->GetnrPola();
            if (nr != 0 && !contains(excluded, nr) && passesPerson(item.get(), nr))
                out.push_back(nr);
        }
        return out;
    }
    // The counter is 32 bits wide because a range may end at 65535, where a 16-bit counter would
    // wrap to 0 and the loop would not end.
    for (const TRangeWord& r : ranges)
        for (uint32_t nr = r.Lo(); nr <= r.Hi(); ++nr) {
            const auto n = static_cast<uint16_t>(nr);
            if (contains(excluded, n))
                continue;
            auto item = ComPtr<IDataTransferItem>::attach(form->FindItem(n));
            if (item && passesPerson(item.get(), n) &&
                ((flags & tnp_WithSubfields) || !hasParent(item.get())))
                out.push_back(n);
        }
    return out;
}

std::vector<uint16_t>
TPolaFormulVimoCalc::TworzTabNumerowPol2(const std::vector<TRangeWord>& ranges,
                                         const std::vector<TRangeWord>& exclude,
                                         const std::vector<TRangeWord>& include, uint8_t flags) {
    return TworzTabNumerowPol(ranges, RangesToNumbers(exclude), RangesToNumbers(include), flags);
}

bool TPolaFormulVimoCalc::NrPolaExistsInTab(uint16_t nrPola,
                                            const std::vector<TRangeWord>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const TRangeWord& r) { return nrPola >= r.Lo() && nrPola <= r.Hi(); });
}

// Keeps the order and the repeats of the ranges: 5-7 and 7-8 give 5, 6, 7, 7, 8. A range whose low
// end is above its high end adds nothing.
std::vector<uint16_t> TPolaFormulVimoCalc::RangesToNumbers(const std::vector<TRangeWord>& ranges) {
    std::vector<uint16_t> out;
    for (const TRangeWord& r : ranges)
        for (uint32_t n = r.Lo(); n <= r.Hi(); ++n)
            out.push_back(static_cast<uint16_t>(n));
    return out;
}

// Only a is searched, not the growing result, so a number repeated in b and absent from a is added
// each time: {1, 2} with {2, 3, 3} gives {1, 2, 3, 3}.
std::vector<uint16_t> TPolaFormulVimoCalc::AppendMissingNumbers(const std::vector<uint16_t>& a,
                                                                const std::vector<uint16_t>& b) {
    std::vector<uint16_t> out = a;
    for (uint16_t n : b)
        if (std::find(a.begin(), a.end(), n) == a.end())
            out.push_back(n);
    return out;
}

// Gets the list of symbols from the nearest of three places: the list this object used last, the
// table kept for the process, or a walk over the resource paths. TworzTabKolejnosci2 then makes
// the answer from that list, whichever way it came.
TInfoAnswer TPolaFormulVimoCalc::TworzTabKolejnosci(std::u16string_view resName) {
    IDataTransferForm* form = MainForm();
    // The person setting is compared as well as the name, because it decides which items are left
    // out of the list.
    if (resName != FLastTabKolPorName || FNavigationOwnPersonOnly != FLastTabKolPorOwnPersonOnly) {
        if (!form)
            return {};
        FLastTabKolPor.clear();
        const ResourceModule* module = moduleOr(FormResources);
        // A form of a set as the engine made it has the symbols of every form made as it was.
        std::optional<TNavigationKey> key;
        // An empty text means that the form may not share its list; the key then stays unset, and
        // the process table is neither read nor filled.
        if (std::u16string asMade = asMadeFormKey(form); !asMade.empty())
            key.emplace(std::move(asMade), std::u16string(resName), module,
                        FNavigationOwnPersonOnly);
        auto& kept = keptNavigationSymbols();
        const auto known = key ? kept.find(*key) : kept.end();
        if (known != kept.end()) {
            FLastTabKolPor = known->second;
            FLastTabKolPorName = resName;
            FLastTabKolPorOwnPersonOnly = FNavigationOwnPersonOnly;
            return TworzTabKolejnosci2(FLastTabKolPor);
        }
        bool complete = true;
        const TKogoDane_transfer other = form->KogoForm() == kdtMal ? kdtPod : kdtMal;
        std::vector<std::u16string> names;
        std::u16string line;
        // resName may hold several names, one to a line. In "A\r\nB" the CR ends A and the LF
        // meets an empty line, which adds no name, so the result is A and B.
        for (char16_t c : resName) {
            if (c == u'\r' || c == u'\n') {
                if (!line.empty())
                    names.push_back(std::move(line));
                // A moved-from string has no promised content, so it is emptied before the next
                // name is gathered.
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty())
            names.push_back(std::move(line));
        for (const std::u16string& name : names) {
            const TNavigationPaths paths = navigationPaths(name, module);
            if (!paths) {
                complete = false;
                uiServices().message(kApplicationTitle,
                                     u"Brak zasobów tabeli kolejności poruszania dla: " +
                                         ClassName());
                continue;
            }
            for (const BstrHolder& path : *paths) {
                auto item = ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(path.get()));
                if (!item || (FNavigationOwnPersonOnly && item->KogoDane() == other))
                    continue;
                std::u16string symbol = str(item->GetSymbol());
                // Only neighbouring repeats are joined: paths leading to A, A, B, A give A, B, A,
                // so navigation may come back to a field later on.
                if (!symbol.empty() && (FLastTabKolPor.empty() || FLastTabKolPor.back() != symbol))
                    FLastTabKolPor.push_back(std::move(symbol));
            }
        }
        // Set even when a resource was missing: asked again for the same name, this object uses
        // the shortened list and does not repeat the message. Only the process table refuses such
        // lists.
        FLastTabKolPorName = resName;
        FLastTabKolPorOwnPersonOnly = FNavigationOwnPersonOnly;
        // A list a missing resource cut short is made again, so its message is given again.
        if (key && complete && kept.size() < kMostKeptFormTables)
            kept.emplace(std::move(*key), FLastTabKolPor);
    }
    // Needed again here, since an unchanged name skips the check above.
    if (!form)
        return {};
    return TworzTabKolejnosci2(FLastTabKolPor);
}

// Refills the calculation queue in the order of the paths. The same list as last time returns at
// once and leaves the queue as it stands. A path that the set does not find, or whose symbol has
// no field, is passed over without a message.
void TPolaFormulVimoCalc::TworzKolOblByAnalytic(const std::vector<std::u16string>& paths) {
    if (paths == FLastKolOblAnalyticList)
        return;
    Queue().Clear();
    FLastKolOblAnalyticList = paths;
    TZestawVimoCalc* set = ZestawVimoCalc();
    if (!set || !set->zestaw || !FormulData())
        return;
    for (const std::u16string& path : paths) {
        BstrHolder p(path), symbol, formClass;
        if (!set->zestaw->FindByAnalytic(p.get(), symbol.put(), formClass.put()))
            continue;
        if (TFormulField* f = FormulData()->GetField_(symbol.view(), u""))
            Queue().Add(f, f->Symbol());
    }
}

// Makes one row for each direct sub-field of the items that are not excluded. The rows hold bare
// pointers into table.texts, so they are valid only while that store lives and does not grow. The
// store is itself held by pointer, so moving the table leaves its characters where they are.
TPolaFormulVimoCalc::TSubFieldTable
TPolaFormulVimoCalc::BuildTabPodpolFromForm(IDataTransferForm* form,
                                            const std::vector<uint16_t>& excluded) {
    TSubFieldTable table;
    if (!form)
        return table;
    // The texts go one after another into one store, each ended by a NUL; the rows are given
    // their places once the store has stopped growing.
    struct TextsOfRow {
        size_t nrTx, o, bitsTx;
    };
    constexpr size_t kNone = std::u16string::npos;
    std::vector<TextsOfRow> places;
    // Room for the texts of a form's sub-fields at once (a form's items take about 30 to 60
    // characters each), so that the store seldom grows and copies what it holds.
    table.texts->reserve(static_cast<size_t>(form->ItemCount()) * 64);
    // Answers an offset and not a pointer, because a growing store may move its characters. If
    // "12a" is written at offset 0, its NUL is at 3 and the next text starts at 4.
    auto keep = [&texts = *table.texts](std::u16string_view text) {
        const size_t at = texts.size();
        AppendOneLine(texts, text);
        texts += u'\0';
        return at;
    };
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = itemAt(form, i);
        // The number tested is that of the parent item, so excluding it drops all its sub-fields;
        // their own numbers are not compared with the list.
        if (!item ||
            std::find(excluded.begin(), excluded.end(), item->GetnrPola()) != excluded.end())
            continue;
        for (int32_t j = 0; j < item->SubfieldCount(); ++j) {
            auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(j));
            if (!sub)
                continue;
            formdoc::TRTabPodpol r;
            TextsOfRow at{kNone, kNone, kNone};
            r.p = item->GetnrPola();
            r.pp = sub->GetnrPola();
            at.nrTx = keep(BstrHolder(sub->GetUserSymbol()).view());
            const BstrHolder caption(sub->Caption());
            at.o = keep(caption.view());
            // A duplicate whose source cannot be had keeps the row's default source number.
            if (sub->GetIsDuplikat())
                if (auto source = ComPtr<IDataTransferItem>::attach(sub->GetSourceItem()))
                    r.nrPolaSource = source->GetnrPola();
            r.param = 1;
            switch (sub->DataType()) {
            case dtt_Text:
                r.typ = formdoc::tp_tekst;
                break;
            case dtt_Integer:
                r.typ = formdoc::tp_numer;
                break;
            case dtt_Float:
                r.typ = formdoc::tp_procent;
                break;
            case dtt_Currency:
                r.typ = formdoc::tp_kwota;
                break;
            case dtt_DateTime:
                r.typ = formdoc::tp_data;
                break;
            // The captions of all the bits travel as one comma text. Without the bits interface
            // the list is empty, but the row still gets a text.
            case dtt_Bits: {
                r.typ = formdoc::tp_przelZalezne;
                std::vector<std::u16string> captions;
                if (auto bits = sub.query<IDataTransferBits>(IID_IDataTransferBits))
                    for (int32_t b = 0; b < bits->BitsCount(); ++b)
                        captions.push_back(str(bits->GetBitsCaption(b)));
                at.bitsTx = keep(formdoc::MakeCommaText(captions));
                r.typParam = 1;
                break;
            }
            // A yes/no sub-field is given as a list of one choice, named by its own caption.
            case dtt_Bool:
                r.typ = formdoc::tp_przelNiezalezne;
                at.bitsTx = keep(formdoc::MakeCommaText({caption.str()}));
                r.typParam = 1;
                break;
            }
            table.rows.push_back(r);
            places.push_back(at);
        }
    }
    const char16_t* store = table.texts->data();
    for (size_t k = 0; k < table.rows.size(); ++k) {
        formdoc::TRTabPodpol& r = table.rows[k];
        r.nrTx = store + places[k].nrTx;
        r.o = store + places[k].o;
        // Rows of the other types have no choices, and their pointer stays at its default.
        if (places[k].bitsTx != kNone)
            r.bitsTx = store + places[k].bitsTx;
    }
    return table;
}

// Joins all that tells forms of untouched sets apart into one text. An empty answer means "do not
// share": the form, set or formula data is absent, or the set no longer counts as made. With
// project P, parent project R and form F the text begins "P|R|F|"; without a parent it begins
// "P||F|", so the later parts keep their places.
std::u16string TPolaFormulVimoCalc::asMadeFormKey(IDataTransferForm* form) {
    TZestawVimoCalc* set = ZestawVimoCalc();
    if (!form || !set || !set->AsMade() || !FormulData())
        return {};
    std::u16string key = FormulData()->ProjectSymbol();
    key += u'|';
    if (FParentCalc && FParentCalc->FormulData())
        key += FParentCalc->FormulData()->ProjectSymbol();
    key += u'|';
    key += str(form->GetFormSymbol());
    // The bar before each number keeps neighbours apart: 1 and 12 give "|1|12", while 11 and 2
    // give "|11|2".
    for (const int64_t n : {int64_t{set->RR()}, int64_t{form->KogoForm()}, int64_t{FAnnexIndex},
                            int64_t{form->GetFormIndex()}, int64_t{form->ItemCount()}}) {
        key += u'|';
        key += formdoc::IntToText(n);
    }
    return key;
}

// Destroys the tables that SubFieldTable hands out by pointer, so no such pointer may be used
// after this call. The paths kept by navigationPaths stay.
void TPolaFormulVimoCalc::ForgetKeptFormTables() {
    keptSubFieldTables().clear();
    keptNavigationSymbols().clear();
    forgetKeptItemLabels();
}

// The answer points either into made or into the process table, so the caller must keep made alive
// as long as it uses the pointer, and should read the rows through the pointer: after a table is
// put away, made has been moved from. Null means that there is no form.
const formdoc::TDynTabPodpol*
TPolaFormulVimoCalc::SubFieldTable(const std::vector<uint16_t>& excluded, TSubFieldTable& made) {
    IDataTransferForm* form = MainForm();
    if (!form)
        return nullptr;
    std::u16string asMade = asMadeFormKey(form);
    if (asMade.empty()) {
        made = BuildTabPodpolFromForm(form, excluded);
        return &made.rows;
    }
    auto& kept = keptSubFieldTables();
    auto key = std::make_pair(std::move(asMade), excluded);
    if (auto it = kept.find(key); it != kept.end())
        return &it->second.rows;
    made = BuildTabPodpolFromForm(form, excluded);
    // With the process table full, the new table stays with the caller and is built again on the
    // next request.
    if (kept.size() >= kMostKeptFormTables)
        return &made.rows;
    // Later insertions do not move a std::map's elements, so pointers given out earlier stay good.
    return &kept.emplace(std::move(key), std::move(made)).first->second.rows;
}

// Offers a frame only for a field whose analytic path has a form resource. Null covers every other
// case alike: no item, no resource, no factory, or a standard exception thrown on the way,
// including by the factory.
void* TPolaFormulVimoCalc::GetEditFrame(TFormulField* field, void* formulWindow, void* editManager,
                                        void* frameExisting) {
    try {
        if (!field || !ZestawVimoCalc() || !MainForm())
            return nullptr;
        const int32_t nr = field->SymbolAsInteger();
        // FindItem takes 16 bits; without this check 65537 would be cut down to 1 and find another
        // field.
        if (nr <= 0 || nr > 65535)
            return nullptr;
        auto item =
            ComPtr<IDataTransferItem>::attach(MainForm()->FindItem(static_cast<uint16_t>(nr)));
        if (!item)
            return nullptr;
        const std::u16string res = FormResourceName(toUpperPl(str(item->GetAnalytic())));
        if (!ResourceExists(res, moduleOr(FormResources)))
            return nullptr;
        const TEditFrameFactory& make = CurrentEditFrameFactory();
        if (!make)
            return nullptr;
        return make(this, field, formulWindow, editManager, frameExisting, res);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// False does not tell an unticked field from a missing one or from one of another type.
bool TPolaFormulVimoCalc::GetBoolByAnalytic(IDataTransferForm* form, std::u16string_view analytic) {
    if (!form)
        return false;
    auto item = itemOfAnalytic(form, analytic);
    return item && item->DataType() == dtt_Bool && item->GetAsBool() != 0;
}

namespace {

// Records the sub-fields before the item itself, so the values come deepest first, and
// SetFormValues writes them back in that order. Items at depths 0 to 16 are recorded; the limit
// ends the descent if items refer to each other in a circle.
void snapshot(IDataTransferItem* item, TFormValues& out, int depth) {
    if (depth > 16)
        return;
    for (int32_t j = 0; j < item->SubfieldCount(); ++j) {
        auto sub = ComPtr<IDataTransferItem>::attach(item->GetSubField(j));
        // An item that lists itself as its own sub-field is not entered again.
        if (sub && sub.get() != item)
            snapshot(sub.get(), out, depth + 1);
    }
    TRFormValue v;
    v.DataType = item->DataType();
    v.analitics = str(item->GetAnalytic());
    v.nrPola = item->GetnrPola();
    v.IsEmpty = item->GetIsEmpty() != 0;
    // Only the member that belongs to the data type is filled, so a reader must look at DataType
    // first.
    switch (v.DataType) {
    case dtt_Text:
        v.AsString = str(item->GetAsString());
        break;
    case dtt_Integer:
        v.AsInt = item->GetAsInt();
        break;
    case dtt_Float:
        v.AsFloat = item->GetAsFloat();
        break;
    case dtt_Currency:
        v.AsCurr = item->GetAsCurr();
        break;
    case dtt_DateTime:
        v.AsDate = item->GetAsDate();
        break;
    case dtt_Bits:
        v.AsBits = item->GetAsBits();
        break;
    case dtt_Bool:
        v.AsBool = item->GetAsBool() != 0;
        break;
    }
    out.push_back(std::move(v));
}

} // namespace

// Starts a walk from each item the form lists. A sub-field that the form also lists as an item of
// its own is therefore recorded both times.
TFormValues TPolaFormulVimoCalc::GetFormValues(IDataTransferForm* form) {
    TFormValues out;
    if (!form)
        return out;
    for (int32_t i = 0; i < form->ItemCount(); ++i)
        if (auto item = itemAt(form, i))
            snapshot(item.get(), out, 0);
    return out;
}

// Finds each item by its analytic path and not by its number, so values can go to a form with
// other numbering. Paths the form lacks and items whose type has changed are skipped silently.
// Without onlyNotEmpty an entry marked empty is written too, with whatever value was recorded for
// it.
void TPolaFormulVimoCalc::SetFormValues(IDataTransferForm* form, const TFormValues& values,
                                        bool onlyNotEmpty) {
    if (!form)
        return;
    for (const TRFormValue& v : values) {
        if (onlyNotEmpty && v.IsEmpty)
            continue;
        auto item = itemOfAnalytic(form, v.analitics);
        if (!item || item->DataType() != v.DataType)
            continue;
        switch (v.DataType) {
        case dtt_Text: {
            // The holder has to outlive the call, since the setter is given its bare pointer.
            BstrHolder s(v.AsString);
            item->SetAsString(s.get());
            break;
        }
        case dtt_Integer:
            item->SetAsInt(v.AsInt);
            break;
        case dtt_Float:
            item->SetAsFloat(v.AsFloat);
            break;
        case dtt_Currency:
            item->SetAsCurr(v.AsCurr);
            break;
        case dtt_DateTime:
            item->SetAsDate(v.AsDate);
            break;
        case dtt_Bits:
            item->SetAsBits(v.AsBits);
            break;
        case dtt_Bool:
            item->SetAsBool(v.AsBool ? 1 : 0);
            break;
        }
    }
}

} // namespace vimo::calc
