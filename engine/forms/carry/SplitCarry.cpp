// The three splits of a person's input-form totals between the returns: the shares are
// computed (automatic split) or taken as the user typed them, and carried into each return the
// person files.

#include "engine/core/IdentificationSync.h"
#include "engine/core/InputSplitRules.h"
#include "engine/core/NodeCast.h"
#include "engine/core/Persons.h"
#include "engine/core/SumList.h"
#include "engine/forms/carry/CarrySteps.h"
#include "engine/forms/carry/InputTransfer.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PastYearLosses.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"

#include <array>

namespace vimo {

using namespace carry;

namespace {

// One row of a split: a share, the field that receives it and the description its item gets there.
// The rows are matched to the computed shares by position, so a list must start with the
// PIT-36/PIT-37 row, then PIT-28, then PIT-36L if it has one.
struct TCel {
    TPFKwotowe* Czesc;    // the share in the person's section
    TPoleFormularza* Cel; // where it is carried (nullptr: nowhere)
    std::u16string_view Opis;
};

// A share the user typed and then cleared does not count, because a value must still be there.
bool UstawionaPrzezUzytkownika(TPFKwotowe* ACzesc) {
    return ACzesc->LastUpdateBy() == lubExternal && !ACzesc->Empty();
}

// Typed shares survive this; only what an earlier calculation wrote is removed.
void OproznijObliczone(const std::vector<TCel>& ACele) {
    for (const TCel& c : ACele)
        if (c.Czesc->LastUpdateBy() == lubCalculations)
            c.Czesc->SetEmpty(true);
}

// Nothing is filtered here: a row without a target or with an empty share is handed to Dodaj as it
// is.
void Przenies(const std::vector<TCel>& ACele) {
    for (const TCel& c : ACele)
        Dodaj(c.Cel, c.Czesc->NullableValue(), c.Opis);
}

// The protocol shared by the three splits: automatic or typed shares, carried into the
// returns the person files.
template <class F>
void Podziel(TPodzialPITWejsc* ASekcja, bool AComputuj, const std::vector<TCel>& ACele, F AOblicz) {
    // An empty total and a total of zero are different cases: zero is split and carried like any
    // other amount.
    const std::optional<Amount> r = ASekcja->Razem->NullableValue();
    const bool autom = ASekcja->ObliczAuto->Value();
    bool uzytkownika = false;
    // Read before the branches below, since they empty or overwrite the very shares it looks at.
    for (const TCel& c : ACele)
        uzytkownika = uzytkownika || UstawionaPrzezUzytkownika(c.Czesc);
    // Without a total nothing is carried. Typed shares are wiped only while the automatic split is
    // on; with the switch off they stay, so that parts given without a total can still be reported
    // to the user.
    if (!r) {
        if (!uzytkownika)
            OproznijObliczone(ACele);
        else if (autom)
            for (const TCel& c : ACele)
                c.Czesc->SetEmpty(true);
    } else if (!AComputuj) {
        // There is a total but no return to take it, so shares left from an earlier calculation
        // must go.
        OproznijObliczone(ACele);
    } else if (autom) {
        // This is the only call of AOblicz, so the capacities are worked out only for an automatic
        // split with a total and at least one possible receiver.
        const TUdzialy u = AOblicz(*r);
        // The targets in the order PIT-36/PIT-37, PIT-28 and, for health contributions, PIT-36L.
        const std::array<std::optional<Amount>, 3> udzialy{u.X36, u.X28, u.X36L};
        // Both bounds are needed: social insurance and deductions have two rows and leave X36L
        // unread, health contributions use all three.
        for (size_t i = 0; i < ACele.size() && i < udzialy.size(); ++i)
            ACele[i].Czesc->SetNullableValue(udzialy[i]);
        // Carries what the shares hold now, so it has to come after they are written.
        Przenies(ACele);
    } else {
        // Calculated leftovers go first, otherwise they would be carried beside the typed shares.
        // If 3000 was given to the scale return automatically and the user then types 100 for
        // PIT-28, only the 100 is carried.
        OproznijObliczone(ACele);
        if (uzytkownika)
            Przenies(ACele);
    }
    // With the switch off the shares are the user's to type, whichever branch ran above, even when
    // there is no total yet.
    if (!autom)
        for (const TCel& c : ACele)
            c.Czesc->SetIsResultField(false);
}

// The scale return object alone is not enough for the splits; one of the two forms must also be
// present, so callers test both.
bool MaSkale(TPodatnik* P) {
    return P->PIT36Istnieje() || P->PIT37Istnieje();
}

// For capacity sums only, where an empty field counts as zero. Shares and totals are read with
// NullableValue instead, because there empty has its own meaning.
Amount Wartosc(TPFKwotowe* APole) {
    return APole->NullableValue().value_or(Amount());
}

// The person's PIT/O of a list (the first one), when the list holds the built annex.
pito::TOdliczeniaOdDochodu* KolumnaPITO(TFormulDataList* ALista, TKogoDane AKogo) {
    // A missing list, an empty one and a first item of another type all end as nullptr, and the
    // caller then falls back on the figures of the return itself.
    if (!ALista || ALista->Count() == 0)
        return nullptr;
    auto* annex = NodeCast<pito::TPITO>(ALista->GetItem(0));
    return annex ? annex->OdliczeniaOdDochodu->OdliczeniaOdDochoduOsoby(AKogo) : nullptr;
}

// What the annex can still take: its maximum less the deductions already on it. K must not be
// null. Of the refunded benefits only items that were not calculated are counted, because the
// split puts its own share into that same field and would otherwise shrink its own capacity at the
// next calculation.
Amount PojemnoscPITO(pito::TOdliczeniaOdDochodu* K) {
    Amount zajete = Wartosc(K->DarowiznaLimitowanaPozytekPubliczny) +
                    Wartosc(K->DarowiznaLimitowanaKultReligijny) +
                    Wartosc(K->DarowiznaLimitowanaKrwiodawstwo) +
                    Wartosc(K->DarowiznaOdrebneUstawy) + Wartosc(K->Rehabilitacyjne);
    zajete += K->ZwrotSwiadczen->Kwota()->Sumator().SumNotCalculated().ToAmount();
    return PojemnoscNieujemna(Wartosc(K->MaxKwOdliczeniaOdDochodu) - zajete);
}

// Revenue less losses of past years, not cut at zero: losses above the revenue give a negative
// result, which callers must expect. F must not be null.
Amount PojemnoscPrzychodowPIT28(TPIT28* F) {
    return Wartosc(F->PIT28_RazemOgolemPrzychody) + Wartosc(F->PIT28_Art17PrzychodyOgolem) -
           Wartosc(F->PIT28_StratyZLatUbieglych);
}

// The person's column of the return's deductions from income (nullptr without a return).
TOdliczeniaOdDochoduStratOsoby* KolumnaStrat(TPITSkala* S, TKogoDane AKogo) {
    return S ? pitskala_nodes::StratyOsoby(S, AKogo) : nullptr;
}

// The person's health-contribution row of the return, by person or by column.
TPIT36PIT37_SkladkaZdrowotna* ZdrowotnaOsoby(TPITSkala* S, TKogoDane AKogo) {
    return S && S->OdliczeniaOdPodatkuMalzonkow
               ? S->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(AKogo)
                     ->PIT36PIT37_SkladkaZdrowotna
               : nullptr;
}

// A missing return or a missing section gives nullptr, which the joint split counts as zero
// contributions.
TPIT36PIT37_SkladkaZdrowotna* ZdrowotnaKolumny(TPITSkala* S, TKogoDane AKolumna) {
    return S && S->OdliczeniaOdPodatkuMalzonkow
               ? S->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna)
                     ->PIT36PIT37_SkladkaZdrowotna
               : nullptr;
}

// The tax of the return before its deductions from tax: what the contributions reduce.
Amount PodatekSkali(TPITSkala* S) {
    return S && S->ObliczeniePodatku ? Wartosc(S->ObliczeniePodatku->PIT36PIT37_Podatek) : Amount();
}

// What the scale return can still take of the social-insurance contributions: the person's
// income less what it deducts before them and the contributions typed on it.
Amount PojemnoscSkaliZUS(TPITSkala* S, TKogoDane AKogo) {
    // Without the person's column or income there is nothing to deduct from, so the capacity is
    // zero.
    TOdliczeniaOdDochoduStratOsoby* straty = KolumnaStrat(S, AKogo);
    TPFKwotowe* razem = pitskala_nodes::RazemDochodOsoby(S, AKogo);
    if (!straty || !razem)
        return Amount();
    TPIT36PIT37_ppSkladkaZUS* wpisane = straty->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS;
    if (!S->JestemPIT36())
        return Wartosc(razem) - Wartosc(wpisane);
    // PIT-36 also counts the income of minors, when the person has such a field, and takes off
    // exempt income and past losses. Income 5000, minors 1000, exempt 500, losses 1500 and 200
    // typed leave 3800.
    TPFKwotowe* maloletnich = pitskala_nodes::DochodMaloletnichOsoby(S, AKogo);
    return Wartosc(razem) + (maloletnich ? Wartosc(maloletnich) : Amount()) -
           Wartosc(straty->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a) -
           Wartosc(straty->PIT36_StratyZLatUbieglych) - wpisane->NoInFormsValue();
}

} // namespace

// The base calculation runs first, and the split is skipped when PoczatekPrzeniesienia returns no
// taxpayer. The two other split nodes below follow the same pattern.
void TPrzenSkladkiZus::DoCalculate() {
    TFormNode::DoCalculate();
    if (TPodatnik* P = PoczatekPrzeniesienia(this))
        PodzielSkladkiZus(this, P);
}

// Finds the person's returns, pairs each share with its field and leaves the rest to Podziel. A
// return that is not there gives a null target, so its share has nowhere to go.
void PodzielSkladkiZus(TFormNode*, TPodatnik* P) {
    auto* sekcja = P->PodzialSkladekZUSRazemPITWejsc;
    auto* S = NodeCast<TPITSkala>(P->PITSkala());
    auto* pit28 = NodeCast<TPIT28>(P->PIT28());
    const TKogoDane kd = P->KogoDane();
    const bool ma36 = S && MaSkale(P);
    TOdliczeniaOdDochoduStratOsoby* straty = ma36 ? KolumnaStrat(S, kd) : nullptr;
    const std::vector<TCel> cele = {
        {sekcja->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37,
         straty ? straty->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS : nullptr,
         kKwotaZFormularzyWejsciowych},
        {sekcja->KwSkladekZUSPITWejscZTegoOdliczNaPIT28,
         pit28 ? pit28->PIT28_ppSkladkiZUS : nullptr, kKwotaZFormularzyWejsciowych}};
    // The capacities are passed as functions and not as numbers: the second one dereferences
    // pit28, so it may run only when that return exists. With 3000 to split, room for 1000 on the
    // scale return and 10000 on PIT-28, the shares are 1000 and 2000.
    Podziel(sekcja, ma36 || pit28, cele, [&](Amount R) {
        return PodzialSkladekZUS(
            R, ma36, pit28 != nullptr, [&] { return PojemnoscSkaliZUS(S, kd); },
            [&] {
                // Calculated items are left out, as the share carried by this split lands in the
                // same field and must not lower its own limit.
                return PojemnoscPrzychodowPIT28(pit28) -
                       pit28->PIT28_ppSkladkiZUS->Sumator().SumNotCalculated().ToAmount();
            });
    });
}

void TPrzenOdlicz::DoCalculate() {
    TFormNode::DoCalculate();
    if (TPodatnik* P = PoczatekPrzeniesienia(this))
        PodzielOdliczenia(this, P);
}

// Works like the social-insurance split, but the receiving fields are in the PIT/O annexes of the
// returns, not in the returns themselves.
void PodzielOdliczenia(TFormNode*, TPodatnik* P) {
    auto* sekcja = P->PodzialOdliczOdDochPrzychRazemPITWejsc;
    auto* S = NodeCast<TPITSkala>(P->PITSkala());
    auto* pit28 = NodeCast<TPIT28>(P->PIT28());
    const TKogoDane kd = P->KogoDane();
    const bool ma36 = S && MaSkale(P);
    pito::TOdliczeniaOdDochodu* o36 = S ? KolumnaPITO(S->ListaPITO(), kd) : nullptr;
    pito::TOdliczeniaOdDochodu* o28 = pit28 ? KolumnaPITO(pit28->PIT28_VimoO, kd) : nullptr;
    auto cel = [](pito::TOdliczeniaOdDochodu* K) -> TPoleFormularza* {
        return K ? K->ZwrotSwiadczen->Kwota() : nullptr;
    };
    // Without an annex the share is still computed and shown, but it has no target.
    const std::vector<TCel> cele = {
        {sekcja->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37, cel(o36), kDanePIT40A11A},
        {sekcja->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28, cel(o28), kDanePIT40A11A}};
    Podziel(sekcja, o36 || o28 || ma36 || pit28, cele, [&](Amount R) {
        return PodzialOdliczen(
            R, ma36, pit28 != nullptr,
            [&] {
                // Without the annex, what the return has left after its deductions (as it is).
                if (o36)
                    return PojemnoscPITO(o36);
                // A scale return without the person's column has no room at all.
                TOdliczeniaOdDochoduStratOsoby* straty = KolumnaStrat(S, kd);
                return straty ? Wartosc(straty->PIT36PIT37_DochodPoOdliczeniach) : Amount();
            },
            [&] {
                // The contributions are taken off only when there is no annex, since the annex has
                // its own maximum. Revenue 10000, losses 2000 and contributions 500 leave 7500.
                return o28 ? PojemnoscPITO(o28)
                           : PojemnoscNieujemna(PojemnoscPrzychodowPIT28(pit28) -
                                                Wartosc(pit28->PIT28_SkladkiZUS));
            });
    });
}

void TPrzenSkladkiZdrow::DoCalculate() {
    TFormNode::DoCalculate();
    if (TPodatnik* P = PoczatekPrzeniesienia(this))
        PodzielSkladkiZdrowotne(this, P);
}

// Separate filing splits by what the tax of each return can absorb. Joint filing shares one common
// tax between two people, so the taxpayer and the spouse are computed by different rules.
void PodzielSkladkiZdrowotne(TFormNode* ANode, TPodatnik* P) {
    auto* sekcja = P->PodzialSkladekZdrowotnychRazemPITWejsc;
    auto* S = NodeCast<TPITSkala>(P->PITSkala());
    auto* pit28 = NodeCast<TPIT28>(P->PIT28());
    auto* pit36l = NodeCast<TPIT36L>(P->PIT36L());
    const TKogoDane kd = P->KogoDane();
    const bool ma36 = S && MaSkale(P);
    TPIT36PIT37_SkladkaZdrowotna* zdrow36 = ma36 ? ZdrowotnaOsoby(S, kd) : nullptr;
    const std::vector<TCel> cele = {
        {sekcja->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37,
         zdrow36 ? zdrow36->PIT36PIT37_ppSkladkaZdrowotna : nullptr, kKwotaZFormularzyWejsciowych},
        {sekcja->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28,
         pit28 ? pit28->PIT28_ppSkladkaZdrowotna : nullptr, kKwotaZFormularzyWejsciowych},
        {sekcja->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L,
         pit36l ? pit36l->PIT36L_ppSkladkaZdrowotna : nullptr, kKwotaZFormularzyWejsciowych}};
    const bool razem = JointSettlement(ANode);
    Podziel(sekcja, ma36 || pit28 || pit36l, cele, [&](Amount R) -> TUdzialy {
        if (!razem) {
            TPodatkiZdrowotne p;
            p.Ma36 = ma36;
            p.Ma28 = pit28 != nullptr;
            p.Ma36L = pit36l != nullptr;
            // What the scale return can take counts only beside another return: alone it takes
            // everything.
            if (zdrow36 && (pit28 || pit36l))
                p.C36 = PodatekSkali(S) - Wartosc(zdrow36->PIT36PIT37_ppSkladkaZdrowotna);
            if (pit28)
                p.C28 = Wartosc(pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych) -
                        Wartosc(pit28->PIT28_ppSkladkaZdrowotna);
            if (pit36l)
                p.C36L = Wartosc(pit36l->PIT36L_Podatek) -
                         pit36l->PIT36L_ppSkladkaZdrowotna->Sumator().SumNotCalculated().ToAmount();
            return PodzialSkladekZdrowotnychOsobno(R, p);
        }
        // The joint cases that need no capacity come first. Past them both the scale return and
        // PIT-28 exist, which the code below relies on when it dereferences pit28.
        TUdzialy u;
        if (!ma36) {
            if (pit28)
                u.X28 = R;
            return u;
        }
        if (!pit28) {
            u.X36 = R;
            return u;
        }
        // Joint filing: the taxpayer's contributions go first into the common tax.
        TPodatnik* malzonek = P->MalzonekPodatnika();
        auto* zdrowMal = malzonek ? malzonek->PodzialSkladekZdrowotnychRazemPITWejsc : nullptr;
        // The other person's return (the same joint return, as the persons find it).
        auto* SMal = malzonek ? NodeCast<TPITSkala>(malzonek->PITSkala()) : nullptr;
        // A missing row counts as zero. Amounts brought in from the input forms are left out, as
        // they are what is being split.
        auto wpisane = [](TPIT36PIT37_SkladkaZdrowotna* AWiersz) {
            return AWiersz ? AWiersz->PIT36PIT37_ppSkladkaZdrowotna->NoInFormsValue() : Amount();
        };
        // The spouse's total is passed along so that room is kept for it in the common tax. With
        // 2000 of the taxpayer, 1000 of the spouse, a common tax of 2500 and a lump-sum tax of
        // 3000, the taxpayer gets 1500 on the scale return and 500 on PIT-28.
        if (kd == kdPod) {
            const Amount rMal = zdrowMal ? Wartosc(zdrowMal->Razem) : Amount();
            return PodzialSkladekZdrowotnychRazemPodatnik(
                R, rMal,
                PodatekSkali(S) - wpisane(ZdrowotnaKolumny(S, kdPod)) -
                    wpisane(ZdrowotnaKolumny(SMal, kdMal)),
                Wartosc(pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych) -
                    pit28->PIT28_ppSkladkaZdrowotna->NoInFormsValue());
        }
        // The spouse: what the taxpayer's contributions left of the common tax.
        TPIT36PIT37_SkladkaZdrowotna* podatnika = ZdrowotnaKolumny(SMal ? SMal : S, kdPod);
        // The taxpayer's row must already hold the carried share, or the spouse would be offered
        // the whole tax. Continuing the example, 2500 less 1500 leaves room for the spouse's full
        // 1000.
        return PodzialSkladekZdrowotnychRazemMalzonek(
            R, PodatekSkali(S) - (podatnika ? Wartosc(podatnika) : Amount()) -
                   wpisane(ZdrowotnaKolumny(S, kdMal)));
    });
}

} // namespace vimo
