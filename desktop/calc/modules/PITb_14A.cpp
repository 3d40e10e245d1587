/*
 * Provides the PIT/B attachment of a PIT-36 or PIT-36L return. GetMainForm obtains the engine form
 * from the parent and sets FToJestPITB and FIndex; CreateLinks then uses the flag as link prefix,
 * so it has to come second. Each attachment links two blocks of _DG data and three of _SPDG data,
 * numbered on from one attachment to the next.
 */
#include "desktop/calc/engine/AliasPatterns.h"
#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

using namespace vimo::dti;

ComPtr<IDataTransferForm>
TPolaFormulPITB_14A::GetMainForm(IDataTransferSet*, TPITFormulCalc* parent, int32_t indexZal) {
    if (indexZal < 0 || !parent)
        return {};
    const bool own = AliasIs(this, FormatFirstNumberPattern(u"PITB_Z%n", indexZal + 1));
    ComPtr<IDataTransferForm> result;
    // Under PIT-36 the flag is only ever raised, and only for a matching alias with a form
    // present; under PIT-36L it takes the result of the alias test directly.
    if (dynamic_cast<TPolaFormulPIT36*>(parent)) {
        auto form = ParentFormAs<IDataTransferPITSkala>(parent, IID_IDataTransferPITSkala);
        if (form && own) {
            result = AsForm(form->GetDataTransferPITB(kogo_podatnika, indexZal, 1));
            FToJestPITB = true;
        } else if (form && AliasIs(this, FormatFirstNumberPattern(u"PITB_M_Z%n", indexZal + 1))) {
            result = AsForm(form->GetDataTransferPITB(kogo_malzonka, indexZal, 1));
        }
    } else if (dynamic_cast<TPolaFormulPIT36L*>(parent)) {
        if (auto form = ParentFormAs<IDataTransferPIT36L>(parent, IID_IDataTransferPIT36L))
            result = AsForm(form->GetDataTransferPITB(indexZal, 1));
        FToJestPITB = own;
    } else {
        return {};
    }
    FIndex = indexZal;
    return result;
}

void TPolaFormulPITB_14A::CreateLinks() {
    if (Links().Count() != 0)
        return;
    const std::u16string p = FToJestPITB ? u"1" : u"2";
    // The number n sets which entries this attachment shows. For n = 1 they are _DG 1 and 2 and
    // _SPDG 1 to 3; for n = 2 they are _DG 3 and 4 and _SPDG 4 to 6. Consecutive numbers therefore
    // neither overlap nor leave gaps.
    const int32_t n = nrPITB();
    AddLinksEx(std::vector<int32_t>{1}, p, {u"NIP_PESEL"}, true);
    AddLinks(std::vector<int32_t>{2, 4, 5, 6}, p);
    AddLinks(std::vector<int32_t>{7, 8, 9}, p + u"_DG" + TwoDigits(2 * n - 1));
    AddLinks(std::vector<int32_t>{13, 14, 15}, p + u"_DG" + TwoDigits(2 * n));
    AddLinks(std::vector<int32_t>{19, 21, 22, 23}, p + u"_SPDG" + TwoDigits(3 * n - 2));
    AddLinks(std::vector<int32_t>{30, 32, 33, 34}, p + u"_SPDG" + TwoDigits(3 * n - 1));
    AddLinks(std::vector<int32_t>{41, 43, 44, 45}, p + u"_SPDG" + TwoDigits(3 * n));
}

void TPolaFormulPITB_14A::DoFieldsOrder(std::vector<std::u16string>& list) {
    list.emplace_back(u"96E432C6-1D26-45eb-A669-DE4B4ECDEB0A");
}

void RegisterPITb_14A() {
    TModuleSpec spec;
    spec.unit = u"PITb_14A";
    spec.description = [](TPITFormulCalc* c) {
        return u"PIT/B - liczba zał. " + c->GetTekst(3) + u" " + c->GetTekst(4) + u" " +
               c->GetTekst(5);
    };
    spec.selectList = [](TPITFormulCalc* c, uint16_t nr) -> TInfoAnswer {
        // The last three ranges hold four fields each and start 11 apart (3024, 3035, 3046), the
        // same step as between the _SPDG blocks at 19, 30 and 41.
        const bool country = nr == 3010 || nr == 3011 || nr == 3016 || nr == 3017 ||
                             (nr >= 3024 && nr <= 3027) || (nr >= 3035 && nr <= 3038) ||
                             (nr >= 3046 && nr <= 3049);
        return country ? CountryList(c, false) : TInfoAnswer();
    };
    // The same step of 11 links the fields handled alike: 21, 32 and 43 lose their separators, and
    // 20, 31 and 42 get two decimals.
    RegisterCalcModule<TPolaFormulPITB_14A>(spec, [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 1)
            FormatIdentifierWhenFilled(c, nr);
        else if (nr == 21 || nr == 32 || nr == 43)
            c->SetWynikTekst(IdentifierWithoutSeparators(c->GetTekst(nr)));
        else if (nr == 20 || nr == 31 || nr == 42)
            FormatTwoDecimals(c, nr, 30);
    });
}

} // namespace vimo::calc::modules
