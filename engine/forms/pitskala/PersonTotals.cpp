/*
 * Adds up one person's revenue, costs, income and advances over the income sections of the return.
 * Wiersze picks the fields for a kind of total and a form, Suma folds them into one nullable
 * amount, and each DoCalculate stores the result in its own field. Sections are reached through
 * DochodyOsoby, so the figures follow the person and not the column. The advances total builds its
 * own lists instead of using Wiersze, so a new income section has to be added in both places.
 */
#include "engine/forms/pitskala/PersonTotals.h"

#include "engine/forms/pitskala/AdvancesBySource.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/RuleCaptions.h"

#include <vector>

namespace vimo {

using namespace pitskala_nodes;
using pitskala::KwotaOpt;

namespace {

// The person's rows of one kind, in the order of the form.
std::vector<TPFKwotowe*> Wiersze(TPITSkala* AForm, TKogoDane AKogo, TRodzajSumy ARodzaj,
                                 bool APit36) {
    // These sections are used without a null check, so they must exist on both forms. Only the
    // three obtained through the Czytaj calls below may be absent.
    auto* sp = AForm->DochodyStosunekPracy->DochodyOsoby(AKogo);
    auto* emer = AForm->DochodyEmerytura->DochodyOsoby(AKogo);
    auto* dzial = AForm->DochodyDzialOsob->DochodyOsoby(AKogo);
    // Business, rent and special branches count on a PIT-36 alone; an absent section reads as
    // empty.
    auto* dgSection = APit36 ? AForm->CzytajDochodyDG() : nullptr;
    auto* dg = dgSection ? dgSection->DochodyOsoby(AKogo) : nullptr;
    auto* dsprSection = APit36 ? AForm->CzytajDochodyDSPR() : nullptr;
    auto* najemSection = APit36 ? AForm->CzytajDochodyNajem() : nullptr;
    auto* dspr = dsprSection ? dsprSection->DochodyOsoby(AKogo) : nullptr;
    auto* najem = najemSection ? najemSection->DochodyOsoby(AKogo) : nullptr;
    auto* prawa = AForm->DochodyPrawa->DochodyOsoby(AKogo);
    auto* zbycie = AForm->DochodyOdplatZbycInnychRzeczy->DochodyOsoby(AKogo);
    auto* inne = AForm->DochodyInneZrodla->DochodyOsoby(AKogo);
    switch (ARodzaj) {
    case TRodzajSumy::rsPrzychod:
        // The PIT-37 list leaves out business, special branches, rent and the zbycie section. That
        // last one is fetched above for either form but used only in the PIT-36 lists.
        if (!APit36)
            return {sp->PIT36PIT37_PrzychSP,          sp->PIT36PIT37_PrzychSP50ProcKoszty,
                    emer->PIT36PIT37_PrzychEmer,      dzial->PIT36PIT37_PrzychDzialOsob,
                    prawa->PIT36PIT37_PrzychPrawa,    prawa->PIT36PIT37_PrzychPrawa50ProcKoszty,
                    inne->PIT36PIT37_PrzychInneZrodla};
        // A null entry stands for an absent section. It keeps its place in the list and adds
        // nothing to the sum.
        return {sp->PIT36PIT37_PrzychSP,
                sp->PIT36PIT37_PrzychSP50ProcKoszty,
                emer->PIT36PIT37_PrzychEmer,
                dg ? dg->PIT36_PrzychDG : nullptr,
                dspr ? dspr->PIT36_PrzychDSPR : nullptr,
                dzial->PIT36PIT37_PrzychDzialOsob,
                najem ? najem->PIT36_PrzychNajem : nullptr,
                prawa->PIT36PIT37_PrzychPrawa,
                prawa->PIT36PIT37_PrzychPrawa50ProcKoszty,
                zbycie->PIT36_PrzychOdplatZbycInnychRzeczy,
                inne->PIT36PIT37_PrzychInneZrodla};
    // Pensions have no costs field, so these lists are one section shorter than those for revenue.
    case TRodzajSumy::rsKoszty:
        if (!APit36)
            return {sp->PIT36PIT37_KosztySP,
                    sp->PIT36PIT37_KosztySP50Proc,
                    dzial->PIT36PIT37_KosztyDzialOsob,
                    prawa->PIT36PIT37_KosztyPrawa,
                    prawa->PIT36PIT37_KosztyPrawa50Proc,
                    inne->PIT36PIT37_KosztyInneZrodla};
        return {sp->PIT36PIT37_KosztySP,
                sp->PIT36PIT37_KosztySP50Proc,
                dg ? dg->PIT36_KosztyDG : nullptr,
                dspr ? dspr->PIT36_KosztyDSPR : nullptr,
                dzial->PIT36PIT37_KosztyDzialOsob,
                najem ? najem->PIT36_KosztyNajem : nullptr,
                prawa->PIT36PIT37_KosztyPrawa,
                prawa->PIT36PIT37_KosztyPrawa50Proc,
                zbycie->PIT36_KosztyOdplatZbycInnychRzeczy,
                inne->PIT36PIT37_KosztyInneZrodla};
    // Only income fields are listed, never the loss fields, so losses are not netted. With 10000
    // of employment income and a business loss of 4000, the total stays 10000.
    case TRodzajSumy::rsDochod:
        if (!APit36)
            return {sp->PIT36PIT37_DochodSP, emer->PIT36PIT37_DochodEmer,
                    dzial->PIT36PIT37_DochodDzialOsob, prawa->PIT36PIT37_DochodPrawa,
                    inne->PIT36PIT37_DochodInneZrodla};
        return {sp->PIT36PIT37_DochodSP,           emer->PIT36PIT37_DochodEmer,
                dg ? dg->PIT36_DochodDG : nullptr, dspr ? dspr->PIT36_DochodDSPR : nullptr,
                dzial->PIT36PIT37_DochodDzialOsob, najem ? najem->PIT36_DochodNajem : nullptr,
                prawa->PIT36PIT37_DochodPrawa,     zbycie->PIT36_DochodOdplatZbycInnychRzeczy,
                inne->PIT36PIT37_DochodInneZrodla};
    }
    // Reached only if ARodzaj is none of the three enumerators; the sum of an empty list is then
    // absent.
    return {};
}

// Starts absent rather than at zero, and absent fields are passed over. For 1000, absent and 250
// the sum goes from absent to 1000, stays 1000, then becomes 1250.
KwotaOpt Suma(const std::vector<TPFKwotowe*>& AFields) {
    KwotaOpt sum;
    for (TPFKwotowe* field : AFields)
        sum = pitskala::variantSum({sum, K(field)});
    return sum;
}

} // namespace

void TSumaOsoby::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    // Outside the calculation pass the total keeps the value it has, because nothing is stored
    // after the base call.
    if (!form || !GlobalSettings()->Calculation())
        return;
    SetNullableValue(A(Suma(Wiersze(form, Person(this), Rodzaj(), form->JestemPIT36()))));
}

// Sets the caption for a given kind of form without touching the amount. DoCalculate may replace
// it later with the words from OpisZaliczki.
void TPIT36PIT37_RazemZal::UstawOpisRodzaju(bool APit37) {
    UstawOpis(*this, {u"RAZEM\r\n", SlowaZaliczki(APit37)});
}

void TPIT36PIT37_RazemZal::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form)
        return;
    // Empty words mean there is no caption to apply, so the present one is left as it is.
    if (const std::u16string_view words = OpisZaliczki(this); !words.empty())
        UstawOpis(*this, {u"RAZEM\r\n", words});
    const TKogoDane kogo = Person(this);
    auto* sp = form->DochodyStosunekPracy->DochodyOsoby(kogo);
    auto* emer = form->DochodyEmerytura->DochodyOsoby(kogo);
    auto* dzial = form->DochodyDzialOsob->DochodyOsoby(kogo);
    auto* prawa = form->DochodyPrawa->DochodyOsoby(kogo);
    auto* inne = form->DochodyInneZrodla->DochodyOsoby(kogo);
    // The form is tested here with Pit37, whereas TSumaOsoby asks JestemPIT36. There is also no
    // check of Calculation() in this method, so the advances are summed whenever it runs on a
    // form.
    const bool pit37 = Pit37(form);
    std::vector<TPFKwotowe*> advances;
    if (pit37)
        advances = {sp->PIT36PIT37_ZalSP, emer->PIT36PIT37_ZalEmer, dzial->PIT36PIT37_ZalDzialOsob,
                    prawa->PIT36PIT37_ZalPrawa, inne->PIT36PIT37_ZalInneZrodla};
    else {
        // An absent section has no advance.
        auto* dg = form->CzytajDochodyDG();
        auto* dspr = form->CzytajDochodyDSPR();
        auto* najem = form->CzytajDochodyNajem();
        // Same idea as in Wiersze, with null for an absent section. The zbycie section contributes
        // no advance to either list.
        advances = {sp->PIT36PIT37_ZalSP,
                    emer->PIT36PIT37_ZalEmer,
                    dg ? dg->DochodyOsoby(kogo)->PIT36_ZalDG : nullptr,
                    dspr ? dspr->DochodyOsoby(kogo)->PIT36_ZalDSPR : nullptr,
                    dzial->PIT36PIT37_ZalDzialOsob,
                    najem ? najem->DochodyOsoby(kogo)->PIT36_ZalNajem : nullptr,
                    prawa->PIT36PIT37_ZalPrawa,
                    inne->PIT36PIT37_ZalInneZrodla};
    }
    SetNullableValue(A(Suma(advances)));
}

} // namespace vimo
