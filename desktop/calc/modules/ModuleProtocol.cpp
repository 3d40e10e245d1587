/*
 * Answers the questions the program puts to a form module and carries the rules its field
 * formatting shares. RegisterModule finds the module's table row, sets two global flags from it
 * and hands the procedures on; later calls arrive in AnswerInfo, CommonWindowProc and
 * CommonObliczenia. The calculator comes in as the general TPITFormulCalc, and steps that need the
 * engine-backed one cast it and answer nil or do nothing when the cast fails. The format functions
 * read a field with GetTekst and give their result through SetWynikTekst.
 */
#include "desktop/calc/modules/ModuleProtocol.h"

#include "base/text/DateText.h"
#include "desktop/calc/calculators/PITTax.h"
#include "desktop/calc/engine/CountryChoice.h"
#include "desktop/calc/engine/OPPDesignation.h"
#include "desktop/calc/modules/OutsideLinks.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/Bstr.h"
#include "platform/TextTrim.h"
#include "resources/compiled/FormResources.h"
#include "resources/compiled/NavigationResources.h"

#include <algorithm>
#include <cstring>

namespace vimo::calc::modules {

namespace {

// The break goes in only once some text exists, so a leading empty key leaves no line while a
// later one leaves a blank line: "A", "", "B" gives A, an empty line, B.
std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (const std::u16string& l : lines) {
        if (!out.empty())
            out += u"\r\n";
        out += l;
    }
    return out;
}

} // namespace

TInfoAnswer AnswerFieldsOrder(TPITFormulCalc* calc) {
    auto* v = dynamic_cast<TPolaFormulVimoCalc*>(calc);
    // IFieldsOrder is not a base of TPITFormulCalc, so this cast works across the object and needs
    // the real class to implement both. A null calculator gives null in both casts and so a nil
    // answer.
    auto* order = dynamic_cast<IFieldsOrder*>(calc);
    if (!v || !order)
        return {};
    std::vector<std::u16string> keys;
    order->DoFieldsOrder(keys);
    return v->TworzTabKolejnosci(joinLines(keys));
}

TInfoAnswer AnswerSubfields(TPITFormulCalc* calc, const std::vector<uint16_t>& excluded) {
    auto* v = dynamic_cast<TPolaFormulVimoCalc*>(calc);
    if (!v || !v->MainForm())
        return {};
    // The sub-fields take copies of the table's texts: a table made for the answer alone goes
    // with it.
    TPolaFormulVimoCalc::TSubFieldTable made;
    // The result may point into made, which therefore has to live until TworzTabPodpol has
    // returned.
    const formdoc::TDynTabPodpol* rows = v->SubFieldTable(excluded, made);
    if (!rows || rows->empty())
        return {};
    // The second argument is the last index, not the count: 5 rows pass 4. The empty check above
    // keeps it from becoming -1.
    return v->TworzTabPodpol(rows->data(), static_cast<int32_t>(rows->size()) - 1);
}

TInfoAnswer AnswerInfo(const TModuleSpec& spec, uint8_t code, TPITFormulCalc* calc,
                       uint16_t nrPola) {
    // The row is needed before any code is looked at, so an unknown unit answers nil even for
    // codes served by the hooks alone.
    const TModuleRow* row = ModuleRow(spec.unit);
    if (!row)
        return {};
    // An empty table text means "none" and becomes a nil answer rather than an empty text.
    auto text = [](std::u16string_view t) {
        return t.empty() ? TInfoAnswer() : TInfoAnswer::FromText(std::u16string(t));
    };
    switch (code) {
    case info::ProjectSymbol:
        return text(row->code1);
    case info::FileName:
        return text(row->code201);
    case info::ShortCaption2:
        return text(row->code202);
    case info::Name:
        return text(row->code2);
    case info::Aktualnosc:
        return TInfoAnswer::FromNumber(row->code14);
    case info::DocCaption:
        return text(row->code4);
    case info::TopicGroup:
        return TInfoAnswer::FromText(std::u16string(
            row->registration == TRegistration::WithSymbol ? kTopicGroupUSPW : kTopicGroupUS));
    case info::TopicSubgroup:
        return text(row->code13);
    case info::ValidFrom:
        return TInfoAnswer::FromNumber(row->code36);
    case info::ValidTo:
        // A constant: the table has no column for an end date.
        return TInfoAnswer::FromNumber(0);
    case info::DefCaption:
        if (!calc || !spec.description)
            return {};
        {
            // The description ends at the first line break of any kind.
            std::u16string d = spec.description(calc);
            if (const size_t end = d.find_first_of(u"\r\n"); end != std::u16string::npos)
                d.resize(end);
            return TInfoAnswer::FromText(calc->TworzOpis(d));
        }
    case info::CalcQueue:
        return calc && spec.calcQueue ? spec.calcQueue(calc) : TInfoAnswer();
    case info::TabOrder:
        return calc && spec.answersOrder ? AnswerFieldsOrder(calc) : TInfoAnswer();
    case info::SelectList:
        return calc && spec.selectList ? spec.selectList(calc, nrPola) : TInfoAnswer();
    case info::Subfields:
        if (!calc || !spec.answersSubfields)
            return {};
        // Without an exclusion hook nothing is left out of the table.
        return AnswerSubfields(calc, spec.subfieldExclusions ? spec.subfieldExclusions(calc)
                                                             : std::vector<uint16_t>{});
    case info::FieldFunction: {
        if (!calc || !spec.fieldFunction)
            return {};
        return text(spec.fieldFunction(calc, nrPola));
    }
    default:
        return {};
    }
}

void* NoEditor() {
    // The value 1 only serves to differ from null and from a real object; it must be compared,
    // never dereferenced.
    return reinterpret_cast<void*>(intptr_t(1));
}

void* OkAnswer() {
    // Static storage keeps the address valid after the return. The const is cast away only to fit
    // void*, so a receiver must not write to it.
    static const char16_t ok[] = u"ok";
    return const_cast<char16_t*>(ok);
}

void* CommonWindowProc(int32_t id, void* formulWindow, void* formulCalc, void* editManager,
                       TFormulField* field, TOPPFields opp) {
    // The static_cast does not adjust the address, so the caller must have turned a TPITFormulCalc
    // pointer itself into void*. Module calculators have several bases, and a pointer to another
    // base part would be misread.
    auto* calc = dynamic_cast<TPolaFormulVimoCalc*>(static_cast<TPITFormulCalc*>(formulCalc));
    if (!calc || !field)
        return nullptr;
    const int32_t nr = field->SymbolAsInteger();
    // A zero KRS number switches the OPP handling off, so the default TOPPFields matches no field.
    const bool oppField = opp.krs != 0 && (nr == opp.krs || nr == opp.name);
    switch (id) {
    case 1:
        return calc->GetEditFrame(field, formulWindow, editManager, nullptr);
    case 22:
        return oppField ? OkAnswer() : nullptr;
    case 122: {
        if (!oppField)
            return nullptr;
        std::u16string name, krs;
        // When the chooser returns false the fields stay untouched, yet the id still counts as
        // handled. On success both texts are written before the one recalculation, so it sees a
        // matching pair.
        if (ChooseOPP(formulWindow, name, krs)) {
            calc->SetTekst(opp.name, name);
            calc->SetTekst(opp.krs, krs);
            calc->CalcAll(field, false, false, false, false);
        }
        return OkAnswer();
    }
    case 322:
        return calc->GetTabPomocyEx(field);
    default:
        return nullptr;
    }
}

std::u16string IdentifierWithoutSeparators(std::u16string_view text) {
    std::u16string t = trimmed(text);
    // Every hyphen goes, wherever it stands: "123-456-78-90" becomes "1234567890".
    std::erase(t, u'-');
    return t;
}

void FormatIdentifierWhenNip(TPITFormulCalc* calc, uint16_t nrPola) {
    const std::u16string t = calc->GetTekst(nrPola);
    // The kind is tested on the text as entered, before trimming; any other shape gets no result
    // from here.
    if (IdentifierKind(t) == TIdentifierKind::NipShape)
        calc->SetWynikTekst(IdentifierWithoutSeparators(t));
}

void FormatIdentifierWhenFilled(TPITFormulCalc* calc, uint16_t nrPola) {
    const std::u16string t = calc->GetTekst(nrPola);
    if (!t.empty())
        calc->SetWynikTekst(IdentifierWithoutSeparators(t));
}

void FormatTextUnchanged(TPITFormulCalc* calc, uint16_t nrPola) {
    const std::u16string t = calc->GetTekst(nrPola);
    if (!t.empty())
        calc->SetWynikTekst(t);
}

std::u16string TextWithBreak(std::u16string_view text) {
    std::u16string t(text);
    // Lengths count UTF-16 units: 16 stay as they are, while 17 become 18 with the break before
    // the last one.
    if (t.size() <= 16 || t.find_first_of(u"\r\n") != std::u16string::npos)
        return t;
    t.insert(16, u"\n");
    return t;
}

void FormatTextWithBreak(TPITFormulCalc* calc, uint16_t nrPola) {
    if (calc->GetPuste(nrPola))
        return;
    // Set before the text is read, and not switched back here.
    calc->SetOrgValue(true);
    const std::u16string t = calc->GetTekst(nrPola);
    if (!t.empty())
        calc->SetWynikTekst(TextWithBreak(t));
}

int32_t ItemNumber(dti::IDataTransferItem* item) {
    if (!item)
        return 0;
    BstrHolder symbol(item->GetSymbol());
    int32_t n = 0;
    for (const char16_t* p = symbol.get(); p && *p; ++p) {
        // The limit is tested before the next digit is added, which keeps n far from overflow:
        // "1000009" still passes, but "1000010" has reached 100001 by its last digit and gives 0.
        // A null or empty symbol gives 0 too.
        if (*p < u'0' || *p > u'9' || n > 100000)
            return 0;
        n = n * 10 + (*p - u'0');
    }
    return n;
}

std::u16string OPPFieldFunction(TPITFormulCalc* calc, uint16_t nr, const TOPPFieldNumbers& f) {
    // Zero marks an absent field in f, so a field number of 0 would otherwise match it.
    if (nr == 0)
        return {};
    if (nr == f.krs || nr == f.amount || nr == f.name || nr == f.further)
        return OPPDesignation().Exclusivity ? std::u16string() : std::u16string(u"PytanieOPP");
    if (nr == f.purpose && !OPPDesignation().CelSzczegolowy.empty() &&
        calc->GetKwota(f.amount) > 10 * 10000)
        return u"InfoCelSzczegolowyProc";
    return {};
}

TInfoAnswer TaxOfficeList(TPITFormulCalc* calc) {
    const TTabWyboruDyn* table = TaxOfficeNameTable();
    return table ? calc->TworzTabWyboru(*table) : TInfoAnswer();
}

TInfoAnswer CountryList(TPITFormulCalc* calc, bool withoutPoland) {
    return calc->TworzTabWyboru(GetCountryChoiceTable(withoutPoland));
}

// "12" becomes "12,00" and "12,5" becomes "12,50", while "12,345" keeps its digits. The length
// limit wins over the padding: with maxLength 6, "1234" grows to "1234,00" and is cut to "1234,0".
std::u16string TwoDecimalsText(std::u16string_view text, size_t maxLength) {
    std::u16string t(text);
    if (maxLength && t.size() > maxLength)
        t.resize(maxLength);
    if (t.empty())
        return t;
    const size_t comma = t.find(u',');
    if (comma == std::u16string::npos) {
        t += u",00";
    } else {
        while (t.size() - comma - 1 < 2)
            t += u'0';
    }
    if (maxLength && t.size() > maxLength)
        t.resize(maxLength);
    return t;
}

void FormatTwoDecimals(TPITFormulCalc* calc, uint16_t nrPola, size_t maxLength) {
    const std::u16string t = calc->GetTekst(nrPola);
    if (t.empty()) {
        calc->SetWynikTekst(u"");
        return;
    }
    const std::u16string r = TwoDecimalsText(t, maxLength);
    // A text already in shape sets no result; an empty one, unlike in the identifier rules,
    // explicitly sets an empty result.
    if (r != t)
        calc->SetWynikTekst(r);
}

std::u16string DecimalText(int32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string TwoDigits(int32_t n) {
    // 7 gives "07" and 12 gives "12"; a negative number is not padded.
    return (n >= 0 && n < 10 ? u"0" : u"") + DecimalText(n);
}

void AddDefaultFieldParams(std::u16string_view projectSymbol, std::u16string_view fieldSymbol,
                           const std::vector<formdoc::TParamRec>& params) {
    formdoc::TDefFields& defaults = formdoc::DefFields();
    const formdoc::TParamsFields* known = defaults.GetParams(projectSymbol);
    if (known && known->GetParamsBySymbol(fieldSymbol, u""))
        return;
    defaults.Add(projectSymbol, fieldSymbol, u"", params);
}

bool AliasIs(const TPITFormulCalc* calc, std::u16string_view alias) {
    return calc && calc->CzyWlasnyAlias(alias);
}

dti::TKogoDanePIT KogoOfAlias(const TPITFormulCalc* calc, std::u16string_view taxpayerAlias) {
    // Anything but the taxpayer's alias, a null calculator included, falls to kogo_malzonka.
    return AliasIs(calc, taxpayerAlias) ? dti::kogo_podatnika : dti::kogo_malzonka;
}

std::u16string YearText(TPITFormulCalc* calc, uint16_t nrPola) {
    if (calc->GetPuste(nrPola))
        return u"0";
    // A "Rok" box holds the year alone, as its digits: that is the year.
    formdoc::TFormulField* field = calc->GetDajPole(nrPola);
    if (field == nullptr)
        return u"0";
    if (field->DataType != formdoc::dt_Date) {
        std::u16string text = calc->GetTekst(nrPola);
        std::erase(text, u' ');
        if (text.empty() || text.size() > 4)
            return u"0";
        int32_t year = 0;
        for (char16_t c : text) {
            if (c < u'0' || c > u'9')
                return u"0";
            year = year * 10 + (c - u'0');
        }
        // Going through the number drops leading zeros: "2 016" gives "2016" and "0016" gives
        // "16".
        const std::string s = std::to_string(year);
        return std::u16string(s.begin(), s.end());
    }
    const TDateTime d = calc->GetDataCzas(nrPola);
    if (d == 0)
        return u"0";
    int32_t y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    const std::string s = std::to_string(y);
    return std::u16string(s.begin(), s.end());
}

void RegisterModule(std::u16string_view unit, TObliczeniaProc obliczenia,
                    TFormatowanieProc formatowanie, TInfoProcOld info, formdoc::TInfoProc window,
                    TFormulCalcClass calcClass) {
    const TModuleRow* row = ModuleRow(unit);
    if (!row)
        return;
    // Both flags are assigned for each module, false as well as true, so no value carries over
    // from the module registered before. They are set ahead of the registration call.
    RegAutoWchodzenieWPodpola = row->autoWchodzenie;
    RegOdstepPrzedGroszami = row->odstepPrzedGroszami;
    switch (row->registration) {
    case TRegistration::WithSymbol:
        RegisterPITUnitWithSymbol(row->code1, std::move(obliczenia), std::move(formatowanie),
                                  std::move(info), std::move(window), std::move(calcClass));
        break;
    case TRegistration::InfoOnly:
        RegisterPITInfoUnit(std::move(obliczenia), std::move(formatowanie), std::move(info));
        break;
    case TRegistration::Plain:
        RegisterPITUnit(std::move(obliczenia), std::move(formatowanie), std::move(info),
                        std::move(window), std::move(calcClass));
        break;
    }
}

void CommonObliczenia(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* calc) {
    if (auto* v = dynamic_cast<TPolaFormulVimoCalc*>(calc))
        v->Obliczenia(nrPola, nrPolaZmienianego);
}

const ResourceModule& ModuleResources() {
    // Both tables end with a null name; the navigation orders come first.
    static const std::vector<RcDataEntry> entries = [] {
        std::vector<RcDataEntry> all;
        for (const ResourceModule* m : {&navigationResources(), &formResources()})
            for (const RcDataEntry* e = m->entries; e && e->name; ++e)
                all.push_back(*e);
        // The end markers of the two source tables are not copied, so the merged one needs its own
        // or a walk over it would run past the end.
        all.push_back({nullptr, nullptr, 0});
        return all;
    }();
    // Points into the vector's buffer, so entries must be built first, live as long and never grow
    // afterwards.
    static const ResourceModule module{entries.data()};
    return module;
}

} // namespace vimo::calc::modules
