/*
 * Provides the PIT/DS attachment of a PIT-36 or PIT-36L return, together with the table of
 * department numbers its choice fields offer. GetMainForm reaches the engine form through the
 * parent return, and on the way sets FToJestPITDS and FIndex. CreateLinks later turns that flag
 * into the link prefix, so it depends on GetMainForm having run before. Registration ties the
 * table and the formatting rules to field numbers.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

const TTabWyboruDyn& DepartmentTable() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The codes are text, which keeps the leading zero of 01 to 08. They have gaps, so a row's
    // position is not its code: after the heading in row 0 and codes 01 to 08 in rows 1 to 8, code
    // 21 stands in row 9.
    static const TTabWyboruDyn table{
        {u"", u"Numer działu", 2},
        {u"01", u"Szklarnie ogrzewane, Rośliny ozdobne", 0},
        {u"02", u"Szklarnie ogrzewane, Rośliny pozostałe", 0},
        {u"03", u"Szklarnie nieogrzewane", 0},
        {u"04", u"Tunele foliowe ogrzewane, Rośliny ozdobne", 0},
        {u"05", u"Tunele foliowe ogrzewane, Rośliny pozostałe", 0},
        {u"06", u"Uprawa grzybów i ich grzybni (powierzchnia uprawowa)", 0},
        {u"07", u"Uprawy roślin in vitro (powierzchnia półek)", 0},
        {u"08", u"Hodowla entomofagów (powierzchnia upraw żywicielskich)", 0},
        {u"21", u"Krowy", 0},
        {u"22", u"Cielęta", 0},
        {u"23", u"Pozostałe bydło rzeźne, z wyjątkiem opasów", 0},
        {u"31", u"Owce - chów i hodowla", 0},
        {u"32", u"Owce - tucz", 0},
        {u"33", u"Konie rzeźne", 0},
        {u"34", u"Konie hodowlane", 0},
        {u"41", u"Tuczniki", 0},
        {u"42", u"Prosięta i warchlaki", 0},
        {u"51", u"Drób rzeźny, Kurczęta", 0},
        {u"52", u"Drób rzeźny, Gęsi", 0},
        {u"53", u"Drób rzeźny, Kaczki", 0},
        {u"54", u"Drób rzeźny, Indyki", 0},
        {u"55", u"Drób nieśny (stado reprodukcyjne), Kury nieśne", 0},
        {u"56", u"Drób nieśny (stado reprodukcyjne), Kury mięsne", 0},
        {u"57", u"Drób nieśny (stado reprodukcyjne), Gęsi", 0},
        {u"58", u"Drób nieśny (stado reprodukcyjne), Kaczki", 0},
        {u"59", u"Drób nieśny (stado reprodukcyjne), Indyki", 0},
        {u"60", u"Drób nieśny - kury (produkcja jaj konsumpcyjnych)", 0},
        {u"61", u"Wylęgarnie drobiu, Kurczęta", 0},
        {u"62", u"Wylęgarnie drobiu, Gęsi", 0},
        {u"63", u"Wylęgarnie drobiu, Kaczki", 0},
        {u"64", u"Wylęgarnie drobiu, Indyki", 0},
        {u"71", u"Zwierzęta futerkowe, Lisy", 0},
        {u"72", u"Zwierzęta futerkowe, Jenoty", 0},
        {u"73", u"Zwierzęta futerkowe, Norki", 0},
        {u"74", u"Zwierzęta futerkowe, Tchórze", 0},
        {u"75", u"Zwierzęta futerkowe, Szynszyle", 0},
        {u"76", u"Zwierzęta futerkowe, Nutrie", 0},
        {u"77", u"Zwierzęta futerkowe, Króliki", 0},
        {u"78", u"Zwierzęta laboratoryjne, Szczury białe", 0},
        {u"79", u"Zwierzęta laboratoryjne, Myszy białe", 0},
        {u"80", u"Jedwabniki (produkcja kokonów)", 0},
        {u"81", u"Pasieki", 0},
        {u"82", u"Hodowla dżdżownic (powierzchnia łoża hodowlanego)", 0},
        {u"83", u"Pozostała hodowla poza gospodarstwem rolnym, Ryby akwariowe", 0},
        {u"84", u"Pozostała hodowla poza gospodarstwem rolnym, Psy rasowe", 0},
    };
    return table;
}

ComPtr<IDataTransferForm> TPolaFormulPITDS_1::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent,
                                                          int32_t indexZal) {
    // A negative index or a missing parent ends the call before any member is changed.
    if (indexZal < 0 || !parent)
        return {};
    // The index counts from 0 and the alias from 1: index 2 is compared with the pattern filled
    // with 3.
    const bool own = AliasIs(this, FormatFirstNumberPattern(u"PITDS_Z%n", indexZal + 1));
    ComPtr<IDataTransferForm> result;
    if (dynamic_cast<TPolaFormulPIT36*>(parent)) {
        auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
        // The flag is raised only once the parent's form is there and the alias matches. The
        // branch for the other person leaves the flag as it was, and an alias that fits neither
        // pattern gives an empty result.
        if (form && own) {
            result = AsForm(form->GetDataTransferPITDS(kogo_podatnika, indexZal, 1));
            FToJestPITDS = true;
        } else if (form && AliasIs(this, FormatFirstNumberPattern(u"PITDS_M_Z%n", indexZal + 1))) {
            result = AsForm(form->GetDataTransferPITDS(kogo_malzonka, indexZal, 1));
        }
    } else if (dynamic_cast<TPolaFormulPIT36L*>(parent)) {
        if (auto form = ParentFormAs<IDataTransferPIT36L>(parent, IID_IDataTransferPIT36L))
            result = AsForm(form->GetDataTransferPITDS(indexZal, 1));
        // PIT-36L passes no person to the engine, so the alias alone sets the flag, even when the
        // parent has no form.
        FToJestPITDS = own;
    } else {
        return {};
    }
    // Both supported parents arrive here, with or without a form; an unsupported parent has
    // already returned and leaves FIndex untouched.
    FIndex = indexZal;
    return result;
}

void TPolaFormulPITDS_1::CreateLinks() {
    // Existing links are kept, so a flag changed after the first call no longer alters the prefix.
    if (Links().Count() != 0)
        return;
    AddLinks(std::vector<int32_t>{1, 4, 5, 6}, FToJestPITDS ? u"1" : u"2");
}

void TPolaFormulPITDS_1::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"C92AA924-0AF5-4523-A240-8FDA56F47E63");
}

void RegisterPITDS_1() {
    TModuleSpec spec;
    spec.unit = u"PITDS_1";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT/DS - 2016, liczba zał. " + c->GetTekst(3) + u" " + c->GetTekst(4) + u" " +
               c->GetTekst(5);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) -> TInfoAnswer {
        // Department fields come in two groups of three: 9, 19 and 29 are 10 apart, while 46, 66
        // and 86 are 20 apart.
        const bool department = nr == 9 || nr == 19 || nr == 29 || nr == 46 || nr == 66 || nr == 86;
        return department ? c->TworzTabWyboru(DepartmentTable()) : TInfoAnswer();
    };
    // Field 1 is stored without separators. The fields with two decimals each follow a department
    // field by two numbers: 48 after 46, 68 after 66, 88 after 86.
    RegisterCalcModule<TPolaFormulPITDS_1>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(1)));
        else if (nr == 48 || nr == 68 || nr == 88)
            FormatTwoDecimals(c, nr);
    });
}

} // namespace vimo::calc::modules
