/*
 * Builds the twelve captioned month fields of a Part O table and checks the table of advances due
 * against the advances entered elsewhere in the return. Caption lines come from the derived table
 * through virtual calls. The check compares the sum of the months with the business and rental
 * advances of the same person, and skips that comparison when a second business amount is filled
 * or a flag in the additional information is set.
 */
#include "engine/forms/pitskala/MonthlyTables.h"

#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"

namespace vimo {

using namespace pitskala_nodes;
using pitskala::Kwota;
using pitskala::KwotaOpt;
using pitskala::plain;

namespace {

constexpr const char16_t* kMiesiace[12] = {u"I",   u"II",   u"III", u"IV", u"V",  u"VI",
                                           u"VII", u"VIII", u"IX",  u"X",  u"XI", u"XII"};
constexpr const char16_t* kKwartaly[4] = {u"I", u"II", u"III", u"IV"};

} // namespace

void TTabelaMiesieczna::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    for (int32_t m = 0; m < 12; ++m) {
        std::u16string label = kMiesiace[m];
        // m counts from 0, so remainder 2 marks the last month of a quarter: m = 5 is VI, and 5 /
        // 3 = 1 gives "VI / II kwartał".
        if (Kwartaly() && m % 3 == 2)
            label += u" / " + std::u16string(kKwartaly[m / 3]) + u" kwartał";
        FMiesiace[m] = CreateChild<TKwotaCNieujemna>(true, PierwszaLinia() + label + u"\r\n" +
                                                               OstatniaLinia());
    }
}

TKwotaCNieujemna* TTabelaMiesieczna::GetKwotyWMiesiacach(int32_t AMiesiac) const noexcept {
    if (AMiesiac < 1 || AMiesiac > 12)
        return nullptr;
    return FMiesiace[AMiesiac - 1];
}

void TPIT36_NalezneZalArt44Ust1Osoby::CheckErrors() {
    TTabelaMiesieczna::CheckErrors();
    TPITSkala* form = Form(this);
    if (!form || !CheckAllErrors() || !Pit36(this))
        return;
    // The section is a column itself: the spouse's one is checked only while it may be filled.
    if (!PodatnikOnForm() && !form->WypelnianiePolMalzonkaDozwolone())
        return;
    const TKogoDane kogo = KogoDane();
    const bool first = PodatnikOnForm();
    const std::u16string p = first ? u"podatnika" : u"małżonka";
    const std::u16string o = first ? u"O.1" : u"O.2";
    auto* zal = form->DochodyDG->DochodyOsoby(kogo)->PIT36_ZalDG;
    TPFKwotowe* z1 = zal->PIT36_pp1ZalDG;
    TPFKwotowe* z2 = zal->PIT36_pp2ZalDG;
    TPFKwotowe* n = form->DochodyNajem->DochodyOsoby(kogo)->PIT36_ZalNajem;
    const bool r = form->DodatkoweInformacje->DochodyOsoby(kogo)
                       ->PIT36_InfDodat_RokZwolnienieArt44Ust7a->Value();
    TKwotaCNieujemna* target = FMiesiace[0];
    // With neither advance entered there is no sum to compare. A filled table is still reported,
    // unless z2 is filled or the flag is set.
    if (z1->Empty() && n->Empty()) {
        if (!DeepEmpty() && z2->Empty() && !r)
            target->AddErr(errMid, Msg(komunikat::WykazanoNalezneZaliczkiWCzesci),
                           {p, o, z1->NumerPola(), n->NumerPola()});
        return;
    }
    if (DeepEmpty()) {
        target->AddErr(errLow, Msg(komunikat::NieWypelnionoCzesciNaleznychZaliczek), {o});
        return;
    }
    if (!z2->Empty() || r)
        return;
    Kwota months = 0;
    for (TKwotaCNieujemna* month : FMiesiace)
        months += plain(K(month));
    // An empty advance counts as 0: rental 300 zł with an empty business field needs months that
    // add up to exactly 300 zł.
    if (plain(K(n)) + plain(K(z1)) != months)
        target->AddErr(errMid, Msg(komunikat::SumaNaleznychZaliczekZCzesciRozni),
                       {p, o, z1->NumerPola(), n->NumerPola()});
}

} // namespace vimo
