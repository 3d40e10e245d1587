/*
 * Computes the tax on a two-bracket scale and decides which variant of it a return gets. The
 * functions in pitskala work on integer amounts and a given scale, without touching the form.
 * TPIT36PIT37_ObliczonyPodatek::DoCalculate reads the scale and the base, then tries its cases in
 * a fixed order, and the first that fits stores the tax. Unless the settlement is individual, the
 * tax on the base is doubled.
 */
#include "engine/forms/pitskala/ScaleTax.h"

#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/TaxComputation.h"

namespace pitskala {

namespace {

// Products of two scaled integers are formed in 128 bits, so that they do not overflow before the
// division brings them back to size.
__extension__ typedef __int128 Wide;

// num / den rounded to the nearest unit, halves away from zero (den > 0).
Kwota divRound(Wide num, Wide den) {
    // Division truncates towards zero and the remainder takes the sign of num, hence the absolute
    // value below. For -7 / 2, q is -3 and r is -1; twice 1 reaches 2, so the result is -4.
    const Wide q = num / den;
    const Wide r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        return static_cast<Kwota>(num < 0 ? q - 1 : q + 1);
    return static_cast<Kwota>(q);
}

// rate per cent of an amount, as an amount.
Kwota percentOf(Kwota amount, Kwota rate) {
    // The rate is itself held as an amount, 12 per cent being 12 * kZlotyUnits, so the divisor
    // removes that scale together with the hundred.
    return divRound(Wide(amount) * rate, Wide(100) * kZlotyUnits);
}

// The tax of the brackets before any floor: may be negative in the first bracket.
Kwota bracketTax(Kwota base, const Skala& s) {
    // A base equal to the threshold still belongs to the first bracket. With a threshold of 1000,
    // rates of 10 and 20 and a reduction of 50, a base of 400 gives -10 and a base of 1500 gives
    // 100 - 50 + 100 = 150.
    if (base <= s.prog)
        return percentOf(base, s.r1) - s.kwotaZmniejszajaca;
    return (percentOf(s.prog, s.r1) - s.kwotaZmniejszajaca) + percentOf(base - s.prog, s.r2);
}

Kwota finish(Kwota t, bool doubled) {
    // Doubling comes before rounding, so a fraction of a grosz is doubled and not lost: 10.004
    // becomes 20.008 first.
    return roundToGrosz(doubled ? 2 * t : t);
}

} // namespace

Kwota scaleTax(Kwota base, const Skala& s, bool doubled) {
    const Kwota t = bracketTax(base, s);
    if (base <= s.prog && t <= 0)
        return 0;
    return finish(t, doubled);
}

Kwota scaleTaxWithFloor(Kwota base, const Skala& s, bool doubled) {
    const Kwota t = bracketTax(base, s);
    if (base <= s.prog && t <= 0)
        return 0;
    // The floor is a fifth of the threshold: 200 for a threshold of 1000. It concerns a single
    // base, so it is applied before any doubling.
    const Kwota floorExact = divRound(Wide(s.prog) * 2, 10);
    const Kwota floor = roundToGrosz(floorExact);
    const Kwota left = base - t;
    Kwota result = t;
    if (left <= floor) {
        // Lowers the tax until what is left equals the exact floor. With a floor of 200, a base of
        // 210 and a tax of 30 leave 180, so the tax drops by 20 to 10; a reduction that uses up
        // the tax gives 0.
        result = t - (floorExact - left);
        if (result <= 0)
            return 0;
    }
    return finish(result, doubled);
}

Kwota hypotheticalTax(Kwota incomeForRate, const Skala& s) {
    // May be negative, as no zero cut is made here; progressionRate turns such a tax into a rate
    // of 0.
    return roundToGrosz(bracketTax(incomeForRate, s));
}

Kwota progressionRate(Kwota incomeForRate, const Skala& s) {
    const Kwota t = hypotheticalTax(incomeForRate, s);
    if (t <= 0 || incomeForRate <= 0)
        return 0;
    // t / d * 100 to two decimals, held in hundredths of a per cent.
    return divRound(Wide(t) * 10000, incomeForRate);
}

Kwota progressionTax(Kwota base, Kwota incomeForRate, const Skala& s, bool doubled) {
    const Kwota rate = progressionRate(incomeForRate, s);
    if (rate == 0)
        return 0;
    // Uses the rate already rounded to two decimals. A tax of 1947 on an income of 10000 gives the
    // rate 1947, that is 19.47 %, and a base of 5000 then gives 973.50.
    const Kwota t = divRound(Wide(base) * rate, 10000);
    return finish(t, doubled);
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;

namespace {

constexpr int32_t kSkalaPierwszyPrzedzial = 20;
constexpr int32_t kSkalaDrugiPrzedzial = 21;
constexpr int32_t kPierwszyProgPodatkowy = 22;
constexpr int32_t kKwotaZmniejszajacaPodatek = 23;

pitskala::Skala SkalaRoku(const TFormNode* ANode) {
    pitskala::Skala s;
    // Rates, threshold and reduction are all read through Limit, so none of their values is fixed
    // in the code.
    s.r1 = Limit(ANode, kSkalaPierwszyPrzedzial);
    s.r2 = Limit(ANode, kSkalaDrugiPrzedzial);
    s.prog = Limit(ANode, kPierwszyProgPodatkowy);
    s.kwotaZmniejszajaca = Limit(ANode, kKwotaZmniejszajacaPodatek);
    return s;
}

bool NonZero(TPFKwotowe* AField) {
    // A null field counts as zero, which lets callers pass absent sections.
    return AField && AField->Value() != Amount();
}

bool NonZeroFilled(TPFKwotowe* AField) {
    return AField && !AField->Empty() && AField->Value() != Amount();
}

// Any revenue of the sources of one column that makes the ordinary scale apply.
bool RevenueInColumn(TPITSkala* AForm, TKogoDane AKolumna) {
    auto* sp = AForm->DochodyStosunekPracy->GetDochody(AKolumna);
    auto* inne = AForm->DochodyInneZrodla->GetDochody(AKolumna)->PIT36PIT37_PrzychInneZrodla;
    // An absent section has no revenue.
    auto* dg = AForm->CzytajDochodyDG();
    auto* dspr = AForm->CzytajDochodyDSPR();
    auto* najem = AForm->CzytajDochodyNajem();
    // The E1 and E3 amounts read by ForeignPensions are left out on purpose of this list's test:
    // listed here, they would send a return with such pensions to the ordinary scale before the
    // floor is considered.
    TPFKwotowe* fields[] = {
        sp->PIT36PIT37_PrzychSP,
        sp->PIT36PIT37_PrzychSP50ProcKoszty,
        AForm->DochodyEmerytura->GetDochody(AKolumna)->PIT36PIT37_PrzychEmer,
        dg ? dg->GetDochody(AKolumna)->PIT36_PrzychDG : nullptr,
        dspr ? dspr->GetDochody(AKolumna)->PIT36_PrzychDSPR : nullptr,
        AForm->DochodyDzialOsob->GetDochody(AKolumna)->PIT36PIT37_PrzychDzialOsob,
        najem ? najem->GetDochody(AKolumna)->PIT36_PrzychNajem : nullptr,
        AForm->DochodyPrawa->GetDochody(AKolumna)->PIT36PIT37_PrzychPrawa,
        AForm->DochodyPrawa->GetDochody(AKolumna)->PIT36PIT37_PrzychPrawa50ProcKoszty,
        inne->PIT36_ppE2PrzychInneZrodla,
        inne->PIT36PIT37_ppKrajPrzychInneZrodla,
        inne->PIT36_ppZagrPrzychInneZrodla,
        AForm->DochodyOdplatZbycInnychRzeczy->GetDochody(AKolumna)
            ->PIT36_PrzychOdplatZbycInnychRzeczy,
        inne->PIT36_ppE4PrzychInneZrodla,
    };
    for (TPFKwotowe* f : fields)
        if (NonZero(f))
            return true;
    return false;
}

// Half of an amount at four decimals, ties to the even digit.
pitskala::Kwota HalfToEven(pitskala::Kwota v) {
    // Halving 5 gives 2, since 2 is even; halving 7 gives 3, which is odd and moves to 4. Negative
    // values mirror this.
    const pitskala::Kwota q = v / 2;
    if (v % 2 == 0 || q % 2 == 0)
        return q;
    return v > 0 ? q + 1 : q - 1;
}

pitskala::Kwota ForeignPensions(TPIT36PIT37_InneZrodla* AInne) {
    auto* p = AInne->PIT36PIT37_PrzychInneZrodla;
    return p->PIT36_ppE1PrzychInneZrodla->Value().raw + p->PIT36_ppE3PrzychInneZrodla->Value().raw;
}

} // namespace

void TPIT36PIT37_ObliczonyPodatek::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Clearing the value and the rate first means that an early return, or no matching case at the
    // end, leaves nothing from the previous calculation.
    SetEmpty(true);
    FStopaProcentowa.reset();
    TPITSkala* form = Form(this);
    auto* section = dynamic_cast<TObliczeniePodatku*>(Parent());
    if (!form || !section)
        return;
    TPITSkala_CzymJestem* kind = form->PITSkala_CzymJestem;
    if (kind->JestemPIT36->Value())
        SetCaption(u"Obliczony podatek - zgodnie z art. 27 ust. 1-8 ustawy (w przypadku uzyskania "
                   u"dochodów wymienionych w poz.: Dochody osiągnięte za granicą, o które "
                   u"zwiększona jest podstawa obliczenia podatku do ustalenia stopy procentowej "
                   u"należy obliczyć podatek z zastosowaniem stopy procentowej)");
    else if (kind->JestemPIT37->Value())
        SetCaption(u"Obliczony podatek - zgodnie z art. 27 ust. 1 ustawy");

    TPIT36PIT37_SposOpodatkowania* sposob = form->PIT36PIT37_SposOpodatkowania;
    // A settlement method not yet chosen counts as not individual, so the tax is doubled.
    const bool individual = !sposob->Empty() && sposob->OpodatkowIndywidualne->Value();
    const pitskala::Skala skala = SkalaRoku(this);
    const pitskala::Kwota base = section->PIT36PIT37_PodstawaObliczeniaPodatku->Value().raw;
    auto store = [this](pitskala::Kwota AValue) { SetValue(Amount::fromRaw(AValue)); };

    // A PIT-37 ends here and never reaches the cases for foreign income, pensions or minors.
    if (kind->JestemPIT37->Value()) {
        store(pitskala::scaleTax(base, skala, !individual));
        return;
    }

    auto* foreign = form->ObliczeniePodatkuMalzonkow;
    auto foreignOf = [foreign](TKogoDane AKogo) {
        return foreign->ObliczeniePodatkuOsoby(AKogo)->PIT36_DochodyOsiagnieteZaGranica;
    };
    if (NonZeroFilled(foreignOf(kdPod)) || NonZeroFilled(foreignOf(kdMal))) {
        // The income for the rate starts from the taxable income, while the tax itself is taken on
        // base. In a non-individual settlement it is half of the whole: 60000 with 20000 and 10000
        // from abroad gives 45000.
        const pitskala::Kwota taxable = section->PIT36_DochodDoOpodatkowania->Value().raw;
        pitskala::Kwota d = 0;
        if (individual) {
            d = taxable +
                foreign->GetObliczeniePodatku(kdPod)->PIT36_DochodyOsiagnieteZaGranica->Value().raw;
        } else {
            const pitskala::Kwota sum =
                taxable + foreignOf(kdPod)->Value().raw + foreignOf(kdMal)->Value().raw;
            d = HalfToEven(sum);
        }
        // The rate is kept in hundredths of a per cent; as an amount 19.47 % reads 19.47. No
        // rate is formed when the tax on the income for the rate is nothing.
        if (const pitskala::Kwota rate = pitskala::progressionRate(d, skala); rate > 0)
            FStopaProcentowa = Amount::fromRaw(rate * 100);
        // progressionTax forms the rate again from the same d and scale, so the tax agrees with
        // the rate kept in FStopaProcentowa.
        store(pitskala::progressionTax(base, d, skala, !individual));
        return;
    }

    // Tested before the pensions: revenue from one of these sources in either column rules out the
    // floor.
    if (RevenueInColumn(form, kdPod) || RevenueInColumn(form, kdMal)) {
        store(pitskala::scaleTax(base, skala, !individual));
        return;
    }

    // Differs from individual for a single parent, whose tax is doubled although only the first
    // column's pensions are read.
    const bool ownColumnOnly =
        individual || (!sposob->Empty() && sposob->OpodatkowJakoOsSamotnieWychowDzieci->Value());
    // On a return filed by the spouse the filer's own pensions stand in the first column too.
    const pitskala::Kwota pensions =
        ownColumnOnly ? ForeignPensions(form->DochodyInneZrodla->GetDochody(kdPod))
                      : ForeignPensions(form->DochodyInneZrodla->DochodyOsoby(kdPod)) +
                            ForeignPensions(form->DochodyInneZrodla->DochodyOsoby(kdMal));
    if (pensions > 0) {
        store(pitskala::scaleTaxWithFloor(base, skala, !individual));
        return;
    }

    // An absent section has no income.
    auto* minors = form->CzytajDochodMaloletnichDzieci();
    auto minorsOf = [minors](TKogoDane AKogo) {
        return minors ? minors->DochodyOsoby(AKogo)->PIT36_DochodMaloletnichDzieci : nullptr;
    };
    // A non-zero base is enough by itself. With a base of 0 and no income of minors the field
    // stays empty and does not show 0.
    if (NonZeroFilled(minorsOf(kdPod)) || NonZeroFilled(minorsOf(kdMal)) || base != 0)
        store(pitskala::scaleTax(base, skala, !individual));
}

} // namespace vimo
