// The cost limits of PIT-36 that hold for the domestic and the foreign costs together: no
// single section sees both.

#include "engine/core/EngineYear.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/GeneratorMessages.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/generator/Returns.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/ForeignIncomeMethods.h"
#include "engine/forms/pitskala/ForeignIncomeProgression.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/SectionFields.h"
#include "engine/forms/pitskala/TaxComputation.h"

#include <vector>

namespace vimo {

using namespace generator;

namespace {

// A return is left out only when it is marked as PIT-37, so one with no kind chosen yet is checked
// as well.
std::vector<TPITSkala*> PIT36Zestawu(TZestawFormularzy* ASet) {
    std::vector<TPITSkala*> out;
    for (TFormularzKogoData* f : ASet->KazdyFormularz())
        if (auto* r = NodeCast<TPITSkala>(f); r && !r->PITSkala_CzymJestem->JestemPIT37->Value())
            out.push_back(r);
    return out;
}

// The spouse's column is checked only where the return allows it to be filled in. The limits are
// personal, so callers sum each column on its own and never across the two.
std::vector<TKogoDane> Kolumny(TPITSkala* R) {
    if (R->WypelnianiePolMalzonkaDozwolone())
        return {kdPod, kdMal};
    return {kdPod};
}

// The word goes into a message, already in the grammatical case its sentence needs.
std::u16string SlowoOsoby(TKogoDane AKolumna) {
    return AKolumna == kdMal ? u"małżonka" : u"podatnika";
}

// The income abroad taxed by exclusion with progression of the column.
TFormNode* Zagranica(TPITSkala* R, TKogoDane AKolumna) {
    auto* column = R->ObliczeniePodatkuMalzonkow
                       ? R->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(AKolumna)
                       : nullptr;
    return column ? column->PIT36_DochodyOsiagnieteZaGranica : nullptr;
}

// Reads a missing field as zero, so a section that is absent on one side doesn't stop the sum.
Amount Kw(TPFKwotowe* AField) {
    return AField ? AField->Value() : Amount{};
}

// Looks the field up by its type below the given node, which spares the callers the path through
// the nested sections.
template <class T> Amount KwPotomka(TFormNode* ARoot) {
    return Kw(Potomek<T>(ARoot));
}

// Costs equal to the limit still pass; only a larger sum is reported. The limit is looked up by
// kind for the current tax year.
bool Limit(const TFormNode* ANode, int32_t AKind, Amount ASum) {
    const Extended limit = ANode->GlobalSettings()->LimitPodatkowy(AKind, TaxYear());
    return ASum.toExtended() > limit;
}

// Uses the same kind and year as Limit, so the message quotes the limit that was compared.
std::u16string LimitText(const TFormNode* ANode, int32_t AKind) {
    return ANode->GlobalSettings()->LimitPodatkowyAsText(AKind, TaxYear());
}

// These are kinds to look a limit up by, not amounts.
constexpr int32_t kLimitDzialOsob = 2;
constexpr int32_t kLimitAutorskie = 5;

// Checks one point of personal activity. The template arguments name the domestic and the foreign
// cost field, whose sum is compared for each person. With a limit of 3000, say, 2000 at home and
// 2000 abroad would each pass alone but fail together.
template <class TDomestic, class TForeign>
void SprawdzPunkt(TZestawFormularzy* ASet, int AKomunikat) {
    for (TPITSkala* R : PIT36Zestawu(ASet)) {
        for (TKogoDane c : Kolumny(R)) {
            Amount sum = KwPotomka<TDomestic>(R->DochodyDzialOsob->GetDochody(c));
            sum += KwPotomka<TForeign>(Zagranica(R, c));
            if (Limit(R, kLimitDzialOsob, sum))
                R->AddErr(errHigh2, UserMsgObliczen(AKomunikat),
                          {LimitText(R, kLimitDzialOsob), SlowoOsoby(c)});
        }
    }
}

} // namespace

// The three points share one kind of limit but are checked separately, so costs under point 5
// don't use up the limit of point 7 or 9. Outside a full check nothing is examined.
void TMiniGenerator::SprawdzLimityKosztowDzialOsob() {
    if (!SprawdzanieWszystkiego())
        return;
    TZestawFormularzy* set = Zestaw();
    SprawdzPunkt<TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt5Kw,
                 TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres>(
        set, komunikat::LimitArt13Pkt5);
    SprawdzPunkt<TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt7Kw,
                 TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres>(
        set, komunikat::LimitArt13Pkt7);
    SprawdzPunkt<TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt9Kw,
                 TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres>(
        set, komunikat::LimitArt13Pkt9);
}

// Here one limit spans four amounts for each person: the 50 percent costs of employment and of
// authors' rights, both at home and abroad.
void TMiniGenerator::SprawdzLimitKosztowAutorskich() {
    if (!SprawdzanieWszystkiego())
        return;
    for (TPITSkala* R : PIT36Zestawu(Zestaw())) {
        for (TKogoDane c : Kolumny(R)) {
            TFormNode* F = Zagranica(R, c);
            Amount sum = KwPotomka<TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres>(F);
            sum += KwPotomka<TPIT36_Zagranica50ProcKosztySPMetProgres>(F);
            sum += Kw(R->DochodyStosunekPracy->GetDochody(c)->PIT36PIT37_KosztySP50Proc);
            sum += Kw(R->DochodyPrawa->GetDochody(c)->PIT36PIT37_KosztyPrawa50Proc);
            if (Limit(R, kLimitAutorskie, sum))
                R->AddErr(errLow, UserMsgObliczen(komunikat::LimitKosztowAutorskich),
                          {SlowoOsoby(c), LimitText(R, kLimitAutorskie)});
        }
    }
}

void TMiniGenerator::SprawdzLimitKosztowSP() {
    if (!SprawdzanieWszystkiego())
        return;
    for (TPITSkala* R : PIT36Zestawu(Zestaw())) {
        for (TKogoDane c : Kolumny(R)) {
            TPIT36PIT37_KosztySP* kraj =
                R->DochodyStosunekPracy->GetDochody(c)->PIT36PIT37_KosztySP;
            auto* zagr = Potomek<TPIT36_ZagranicaSPBezAutors50ProcMetProgres>(Zagranica(R, c));
            if (!kraj)
                continue;
            const Amount costs = Kw(kraj->PIT36PIT37_ppKosztySPKw) +
                                 KwPotomka<TPIT36_ZagranicaKosztySPKwMetProgres>(zagr);
            const Amount tickets = Kw(kraj->PIT36PIT37_ppKosztySPBilety) +
                                   KwPotomka<TPIT36_ZagranicaKosztySPBiletyMetProgres>(zagr);
            // Costs that don't exceed the tickets are accounted for by the tickets alone and
            // aren't held to the flat limits. Costs of 5000 with tickets of 5000 end here; 5001
            // would go on.
            if (!(costs > tickets))
                continue;
            auto chosen = [](TEnumItem* AItem) { return AItem && AItem->Value(); };
            // The answers at home and abroad are combined: one side reporting several employments,
            // or commuting, is enough to pick the limit for the joined costs.
            const bool several =
                chosen(Potomek<TZWieluSP>(kraj->PIT36PIT37_ppKosztySPBezAutorskDodatkInf)) ||
                chosen(Potomek<TZWieluSP>(
                    Potomek<TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres>(zagr)));
            const bool commuting =
                chosen(Potomek<TZDojazdem>(kraj->PIT36PIT37_ppKosztySPBezAutorskDodatkInf)) ||
                chosen(Potomek<TZDojazdem>(
                    Potomek<TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres>(zagr)));
            // The amounts compared are those each section has already capped by itself. Each can
            // be within its limit while their sum isn't, and that is what this check finds.
            const Amount capped = Kw(kraj->PIT36PIT37_ppKosztySPKwPoLimicie) +
                                  KwPotomka<TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres>(zagr);
            struct Row {
                int32_t kind;
                TErrorWeight weight;
                int message;
            };
            // The two answers select the limit, the weight and the message together. Several
            // employments with commuting, for example, give kind 6 and errHigh, while a single one
            // without commuting gives kind 9 and only errLow.
            const Row row = several ? (commuting ? Row{6, errHigh, komunikat::LimitWieleSPZDojazdem}
                                                 : Row{8, errHigh, komunikat::LimitWieleSP})
                                    : (commuting ? Row{7, errLow, komunikat::LimitJedenSPZDojazdem}
                                                 : Row{9, errLow, komunikat::LimitJedenSP});
            if (Limit(R, row.kind, capped))
                R->AddErr(row.weight, UserMsgObliczen(row.message),
                          {LimitText(R, row.kind), SlowoOsoby(c)});
        }
    }
}

} // namespace vimo
