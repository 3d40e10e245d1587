/*
 * Provides the PIT/BR attachment of a PIT-36 or PIT-36L return, and the country table its choice
 * fields use. GetMainForm finds the engine form through the parent return and records in
 * FToJestPITDS whose attachment this is. CreateLinks reads that flag, so GetMainForm has to run
 * first. The field order depends on the parent's collection of PIT/BR attachments, since one
 * section is shown just once per person.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/engine/CountryChoice.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

namespace {

// Capital letters; the abbreviation points of the dictionary's names carry no blank after
// them.
std::u16string dictionaryName(std::u16string_view name) {
    std::u16string upper = formdoc::UpperText(name);
    std::u16string out;
    // Skips one blank after a point: "ST. LUCIA" becomes "ST.LUCIA", because at the point the next
    // character is a blank and the index steps over it. The bound check keeps a point at the very
    // end from reading past the text.
    for (size_t i = 0; i < upper.size(); ++i) {
        out += upper[i];
        if (upper[i] == u'.' && i + 1 < upper.size() && upper[i + 1] == u' ')
            ++i;
    }
    return out;
}

} // namespace

const TTabWyboruDyn& CountryDictionary(bool byCode) {
    static const auto build = [](bool codes) {
        // Row order follows the code list, not the choice table; each code entry holds the index
        // of its row there, and at() throws if that index is out of range.
        const TTabWyboruDyn& all = GetCountryChoiceTable(false);
        const std::vector<TRKodowPanstw>& kody = GetCountryCodes(false);
        TTabWyboruDyn table{{u"", u"Słownik krajów", 2}};
        // Every country of the choice table but its last (the Emirates).
        for (size_t i = 0; i + 1 < kody.size(); ++i) {
            const std::u16string name = dictionaryName(all.at(size_t(kody[i].itabWyboruPanstw)).o);
            table.push_back({codes ? kody[i].KOD : name, name, 0});
        }
        return table;
    };
    // Both tables are built on the first call, whichever one is asked for, and live until the
    // program ends, so the returned reference stays valid.
    static const TTabWyboruDyn byName = build(false);
    static const TTabWyboruDyn byCodes = build(true);
    return byCode ? byCodes : byName;
}

ComPtr<IDataTransferForm> TPolaFormulPITBR_1::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent,
                                                          int32_t indexZal) {
    if (indexZal < 0 || !parent)
        return {};
    // Alias numbers start at 1 while indexZal starts at 0, so index 0 is compared with number 1.
    const bool own = AliasIs(this, FormatFirstNumberPattern(u"PITBR_Z%n", indexZal + 1));
    ComPtr<IDataTransferForm> result;
    // The type of the parent decides the route. PIT-36 covers two persons, so its form is asked
    // with a person argument chosen by alias; PIT-36L takes only the index.
    if (dynamic_cast<TPolaFormulPIT36*>(parent)) {
        auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
        if (form && own) {
            result = AsForm(form->GetDataTransferPITBR(kogo_podatnika, indexZal, 1));
            FToJestPITDS = true;
        } else if (form && AliasIs(this, FormatFirstNumberPattern(u"PITBR_M_Z%n", indexZal + 1))) {
            result = AsForm(form->GetDataTransferPITBR(kogo_malzonka, indexZal, 1));
        }
    } else if (dynamic_cast<TPolaFormulPIT36L*>(parent)) {
        if (auto form = ParentFormAs<IDataTransferPIT36L>(parent, IID_IDataTransferPIT36L))
            result = AsForm(form->GetDataTransferPITBR(indexZal, 1));
        FToJestPITDS = own;
    } else {
        return {};
    }
    // Reached for both supported parents even if no form was found, so the index is kept while the
    // result may be empty.
    FIndex = indexZal;
    return result;
}

void TPolaFormulPITBR_1::CreateLinks() {
    if (Links().Count() != 0)
        return;
    AddLinks(std::vector<int32_t>{1, 4, 5, 6}, FToJestPITDS ? u"1" : u"2");
}

void TPolaFormulPITBR_1::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"E888362C-DAB4-4c49-BF1B-A9935FD9CCA1");
    // The middle section belongs to the first PIT/BR of each person.
    TPITBRCollectionPtr collection;
    if (auto* p36 = dynamic_cast<TPolaFormulPIT36*>(ParentCalc()))
        collection = p36->PITBRCollection();
    else if (auto* p36l = dynamic_cast<TPolaFormulPIT36L*>(ParentCalc()))
        collection = p36l->PITBRCollection();
    bool first = false;
    if (collection) {
        // The first item with the same Kogo() settles the question, and the loop stops there. With
        // items of persons A, A, B, the first and third get the middle section and the second does
        // not. Null items are skipped, and without a collection the section is left out.
        for (int32_t i = 0; i < collection->Count(); ++i) {
            TPolaFormulVimoCalc* c = collection->GetFormulItem(i);
            if (c && c->Kogo() == Kogo()) {
                first = c == this;
                break;
            }
        }
    }
    if (first)
        list.emplace_back(u"B0A6539D-FBF9-49d9-982B-1407A79DA364");
    list.emplace_back(u"DF62EE6C-F8FB-48d4-98CB-CAD76A4EB842");
}

void RegisterPITBR_1() {
    TModuleSpec spec;
    spec.unit = u"PITBR_1";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT-BR - 2016, " + c->GetTekst(4) + u" " + c->GetTekst(5) + u" NIP " +
               c->GetTekst(1);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) -> TInfoAnswer {
        // The three country fields lie 20 apart. They use the table by name, whose first column
        // repeats the name instead of the code.
        const bool country = nr == 23 || nr == 43 || nr == 63;
        return country ? c->TworzTabWyboru(CountryDictionary(false)) : TInfoAnswer();
    };
    RegisterCalcModule<TPolaFormulPITBR_1>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(1)));
    });
}

} // namespace vimo::calc::modules
