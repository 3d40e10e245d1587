/*
 * Works out the child relief that spouses hold in common and divides it between them, writing into
 * the child sections and relief totals of their PIT/O annexes. DoCalculate settles the field's own
 * amount first and then hands over to TPodzial, which has one route for spouses filing separately
 * and another for joint filing. On both routes a total is added up from the shares of the single
 * children, so the shares have to be worked out before it. Where both spouses' shares of a joint
 * amount are computed together, the second is what the first leaves, so rounding neither loses nor
 * adds a grosz.
 */
#include "engine/forms/pito/PitoJointChildRelief.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoMessages.h"
#include "engine/forms/pito/PitoSetTotals.h"
#include "engine/forms/pito/PitoTaxDeductions.h"

#include <cmath>

namespace vimo::pito {
namespace {

using TSekcja = TPITO_DaneIdentyfikacyjneDziecka;

// J / 2 to the grosz, halves away from zero.
Amount Polowa(Amount J) {
    // Raw amounts hold 100 units per grosz. 5 gr gives (5 + 1) / 2 = 3 gr, 4 gr gives 5 / 2 = 2
    // gr, and -5 gr gives -3 gr.
    const int64_t grosze = J.raw / 100;
    return Amount::fromRaw((grosze >= 0 ? (grosze + 1) / 2 : (grosze - 1) / 2) * 100);
}

// Rounds to the nearest grosz: 1.01 zł at a share of 0.75 is 75.75 gr, which becomes 0.76 zł.
Amount CzescDoGrosza(Amount J, long double AUdzial) {
    const long double grosze = static_cast<long double>(J.raw / 100) * AUdzial;
    return Amount::fromRaw(static_cast<int64_t>(std::llround(grosze)) * 100);
}

// The shared split of the set for the spouses' PIT-36/PIT-37 returns and their PIT/O annexes.
class TPodzial {
public:
    TPodzial(TPITO_KwWspolnaUlgaNaDzieci& AField, TZestawFormularzy& ASet)
        : F(AField), Set(ASet), Check(!ASet.GlobalSettings()->Calculation()) {}

    // Without a person the returns of both spouses come back. The order of the set is kept, and
    // callers that take the first or the last return depend on it.
    std::vector<TFormularzKogoData*> Skale(std::optional<TKogoDane> AKogo = {}) const {
        std::vector<TFormularzKogoData*> forms;
        for (TFormularzKogoData* form : Set.KazdyFormularz())
            if (TZestawFormularzy::IsPITSkala(form) && (!AKogo || form->KogoDane() == *AKogo))
                forms.push_back(form);
        return forms;
    }
    static std::vector<TPITO*> Zalaczniki(TFormularzKogoData* AForm) {
        std::vector<TPITO*> annexes;
        if (auto* list = NodeCast<TVimoO>(AForm->ListaPITO()))
            for (int32_t i = 0; i < list->Count(); ++i)
                if (TPITO* annex = list->PITO(i))
                    annexes.push_back(annex);
        return annexes;
    }
    bool MaPITO(TKogoDane AKogo) const {
        for (TFormularzKogoData* form : Skale(AKogo))
            if (!Zalaczniki(form).empty())
                return true;
        return false;
    }
    // The first PIT/O of the person's first PIT-36/PIT-37 that has one.
    TPITO* PierwszyPITO(TKogoDane AKogo) const {
        // Returns without an annex are passed over, so this need not be an annex of the person's
        // first return.
        for (TFormularzKogoData* form : Skale(AKogo))
            if (auto annexes = Zalaczniki(form); !annexes.empty())
                return annexes.front();
        return nullptr;
    }
    std::vector<TSekcja*> Sekcje(TKogoDane AKogo) const {
        std::vector<TSekcja*> sections;
        for (TFormularzKogoData* form : Skale(AKogo))
            for (TPITO* annex : Zalaczniki(form))
                sections.insert(sections.end(), annex->Dzieci.begin(), annex->Dzieci.end());
        return sections;
    }
    // Values are written in the calculation pass; the check pass only adds the messages.
    void Zapisz(TPFKwotowe* AField, std::optional<Amount> AValue) const {
        // An equal value is not written again, because a write into another node makes this field
        // stale.
        if (!Check && AField->NullableValue() != AValue)
            AField->SetNullableValue(AValue);
    }
    static Amount J(TSekcja* S) { return S->MaxKwUlgiNaDzieckoWspolna->Value(); }
    static TPITO_OdliczeniePITOsoby* Kol(TSekcja* S, TKogoDane AKogo) {
        return S->OdliczeniePIT->OdliczeniePITOsoby(AKogo);
    }
    // The whole maximum of one spouse for the child. It includes the joint part J, so M - J is
    // what that spouse holds alone.
    static Amount M(TSekcja* S, TKogoDane AKogo) {
        return Kol(S, AKogo)->MaxKwUlgiNaDzieckoZSekcji->Value();
    }
    static TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* D(TSekcja* S, TKogoDane AKogo) {
        return Kol(S, AKogo)->PrzyslugOdliczenie;
    }
    static TPITO_ppUlgaNaDzieci* Max(TPITO* AAnnex, TKogoDane AKogo) {
        return AAnnex->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(AKogo)
            ->UlgaNaDzieci->ppUlgaNaDzieci;
    }

    // D := M - J + half(J), or half of J when J is the whole of M.
    static Amount Udzial(Amount AM, Amount AJ) {
        // With M = 100 and J = 60 the spouse gets 40 alone plus 30 of the joint part, 70 in all.
        return AJ != AM ? AM - AJ + Polowa(AJ) : Polowa(AJ);
    }

    // Adds up the shares already stored in the sections, so it must run after they are written.
    // Only one return is served: the first whose leading annex has children. The total goes into
    // that leading annex.
    void SumaWlasna(TKogoDane AKogo) {
        for (TFormularzKogoData* form : Skale(AKogo)) {
            auto annexes = Zalaczniki(form);
            if (annexes.empty() || LiczbaDzieciPITO(annexes.front()) == 0)
                continue;
            // Stays empty when no section has a share, which clears the total instead of setting
            // it to zero.
            std::optional<Amount> sum;
            for (TPITO* annex : annexes)
                for (TSekcja* s : annex->Dzieci)
                    if (auto v = D(s, AKogo)->NullableValue())
                        sum = sum.value_or(Amount{}) + *v;
            Zapisz(Max(annexes.front(), AKogo), sum);
            return;
        }
    }

    // Refuses the relief with visible zeros: a section with a maximum gets 0, a section without
    // one is emptied, and the total becomes 0 only if at least one maximum was filled.
    void Wyzeruj(TKogoDane AKogo) {
        TPITO* first = PierwszyPITO(AKogo);
        bool any = false;
        for (TSekcja* s : Sekcje(AKogo)) {
            const bool filled = !Kol(s, AKogo)->MaxKwUlgiNaDzieckoZSekcji->Empty();
            Zapisz(D(s, AKogo), filled ? std::optional<Amount>(Amount{}) : std::nullopt);
            any = any || filled;
        }
        if (any && first)
            Zapisz(Max(first, AKogo), Amount{});
    }

    // Computes one spouse independently of the other: the part held alone plus half of the joint
    // part for each child with a positive maximum.
    void RozdzialWlasny(TKogoDane AKogo) {
        TPITO* first = PierwszyPITO(AKogo);
        if (!first || first->OdliczeniaOdPodatku->LiczbaDzieci->Empty())
            return;
        // The income criterion is tested only for a single child; with more children the relief is
        // computed regardless of it.
        if (LiczbaDzieciPITO(first) == 1 && !KryteriumDochodoweSpelnione(first, 1)) {
            Wyzeruj(AKogo);
            return;
        }
        bool computed = false;
        for (TSekcja* s : Sekcje(AKogo)) {
            const Amount m = M(s, AKogo);
            if (m <= Amount{})
                continue;
            const Amount j = J(s);
            Zapisz(D(s, AKogo), Udzial(m, j));
            computed = true;
            if (Check && j > Amount{})
                D(s, AKogo)->AddInfo(
                    TUserMsg{u"W ramach wspólnej kwoty ulgi w kwocie %f zł os. fizycznej "
                             u"przypisano %f zł. Ponieważ drugi z małżonków oblicza ulgę "
                             u"samodzielnie należy pilnować aby nie odliczył on większej kwoty niż "
                             u"kwota pozostała do odliczenia z części wspólnej na to dziecko.",
                             {}},
                    {j, Polowa(j)});
        }
        // Without a computed section the total keeps its present value.
        if (computed)
            SumaWlasna(AKogo);
    }

    // Gives the person the full maximum of each child, joint part included and not halved. It is
    // used when the other spouse's relief is zeroed, so nothing has to be shared.
    void BierzeMaksima(TKogoDane AKogo) {
        for (TSekcja* s : Sekcje(AKogo))
            Zapisz(D(s, AKogo), Kol(s, AKogo)->MaxKwUlgiNaDzieckoZSekcji->NullableValue());
        SumaWlasna(AKogo);
    }

    // The room of the person's first PIT/O left for the child relief.
    Amount Miejsce(TKogoDane AKogo, Amount AIndywidualna) const {
        TPITO* first = PierwszyPITO(AKogo);
        if (!first)
            return {};
        TOdliczeniaOdPodatku* own = first->OdliczeniaOdPodatkuMalzonkow->Kolumna1;
        // Room is the annex limit less rows 1, 2, 4 and 5 of the first column and less the relief
        // already assigned to the person. It is cut off at zero, so the ratio in PodzialWlasciwy
        // never sees a negative side.
        Amount room = first->OdliczeniaOdPodatku->MaxKwOdliczeniaOdPodatku->Value();
        for (int32_t w : {1, 2, 4, 5})
            room -= own->Wiersz(w)->Value();
        room -= AIndywidualna;
        return room < Amount{} ? Amount{} : room;
    }

    // Works in two rounds: first the amounts each spouse holds alone, then the joint amounts child
    // by child. The first round must be complete for both spouses, because the room for joint
    // amounts depends on it.
    void PodzialWlasciwy() {
        Amount indywidualna[2];
        for (TKogoDane kogo : {kdPod, kdMal}) {
            Amount& sum = indywidualna[kogo == kdMal ? 1 : 0];
            for (TSekcja* s : Sekcje(kogo)) {
                const Amount m = M(s, kogo);
                const Amount j = J(s);
                if (m > Amount{} && j < m)
                    sum += m - j;
                // A child without a joint part is finished here with its full maximum. Shares of
                // joint children are emptied and stay so if the second round stops early.
                Zapisz(D(s, kogo),
                       j == Amount{} && m > Amount{} ? std::optional<Amount>(m) : std::nullopt);
            }
        }
        bool first = true;
        for (TSekcja* s : Sekcje(kdPod)) {
            const Amount j = J(s);
            if (j <= Amount{})
                continue;
            // The spouse's section for the same child; it may be null, and then only this side is
            // written.
            TSekcja* same = TenSamoDzieckoMalzonka(PITOOf(s), s);
            TPITO* ownAnnex = PierwszyPITO(kdPod);
            TPITO* otherAnnex = PierwszyPITO(kdMal);
            auto* halvesOwn =
                ownAnnex->OdliczeniaOdPodatkuMalzonkow->Kolumna1->UlgaNaDzieci->pp2UlgaNaDzieci;
            const bool halves = halvesOwn->Value();
            // Both spouses must have made the same choice between halves and a proportional split.
            // It is compared once, at the first joint child; a missing annex counts as not
            // choosing halves.
            if (first) {
                first = false;
                const bool other = otherAnnex && otherAnnex->OdliczeniaOdPodatkuMalzonkow->Kolumna1
                                                     ->UlgaNaDzieci->pp2UlgaNaDzieci->Value();
                if (halves != other) {
                    if (Check)
                        Set.AddErr(errMid, Komunikat(komunikat::AbyProgramMoglPoprawnieObliczyc),
                                   {halvesOwn->NumerPola()});
                    // Leaves only the loop: the totals below are still formed, from the children
                    // that have no joint part.
                    break;
                }
            }
            Amount r;
            if (halves) {
                r = Polowa(j);
            } else {
                const Amount a = Miejsce(kdPod, indywidualna[0]);
                const Amount b = Miejsce(kdMal, indywidualna[1]);
                const Amount both = a + b;
                // Shares follow the room left. With J = 100 and rooms of 300 and 100 the share is
                // 0.75, so the taxpayer's side gets 75 and the other 25. When neither has room the
                // split is even, which also avoids dividing by zero.
                const long double share =
                    both == Amount{} ? 0.5L : a.toExtended() / both.toExtended();
                r = CzescDoGrosza(j, share);
            }
            Zapisz(D(s, kdPod), M(s, kdPod) - j + r);
            // Counting r as used lowers the room for the next child: after 75 and 25 the rooms of
            // 300 and 100 become 225 and 75.
            indywidualna[0] += r;
            if (same) {
                // The other spouse's maximum contains the joint part too, so taking off r leaves
                // the part held alone plus the rest of J.
                Zapisz(D(same, kdMal), M(same, kdMal) - r);
                indywidualna[1] += J(same) - r;
            }
        }
        if (auto* totals = IndywidualnaKwUlgiNaDzieci(Set)) {
            Zapisz(totals->Podatnik->IndywidualnaKwUlgiNaDzieci, indywidualna[0]);
            Zapisz(totals->Malzonek->IndywidualnaKwUlgiNaDzieci, indywidualna[1]);
        }
        SumaWlasna(kdPod);
        SumaWlasna(kdMal);
    }

    void PodzialWspolny() {
        TPITO* pod = PierwszyPITO(kdPod);
        TPITO* mal = PierwszyPITO(kdMal);
        const bool c1 = pod && LiczbaDzieciPITO(pod) == 1;
        const bool c2 = mal && LiczbaDzieciPITO(mal) == 1;
        // A spouse without an annex counts as meeting the criterion and so does not block the
        // split.
        const bool a1 = !pod || KryteriumDochodoweSpelnione(pod, 1);
        const bool a2 = !mal || KryteriumDochodoweSpelnione(mal, 1);
        // A spouse who fails the criterion is zeroed and the other takes the full maxima; if both
        // fail, both are zeroed. The callers pass at least one true, since with two false nothing
        // would be written.
        auto split = [&](bool AZeroPod, bool AZeroMal) {
            if (AZeroPod)
                Wyzeruj(kdPod);
            else if (AZeroMal)
                BierzeMaksima(kdPod);
            if (AZeroMal)
                Wyzeruj(kdMal);
            else if (AZeroPod)
                BierzeMaksima(kdMal);
        };
        if (c1 && !c2) {
            if (a1)
                PodzialWlasciwy();
            else
                split(true, false);
        } else if (c1 && c2) {
            if (a1 && a2)
                PodzialWlasciwy();
            else
                split(!a1, !a2);
        } else if (c2 && !a2) {
            // Here the first spouse does not have exactly one child, so only the second spouse's
            // criterion can decide.
            split(false, true);
        } else {
            PodzialWlasciwy();
        }
    }

    void RozliczenieOsobne() {
        TPITO* pod = PierwszyPITO(kdPod);
        TPITO* mal = PierwszyPITO(kdMal);
        const bool a1 = pod && Automatyczna(pod);
        const bool a2 = mal && Automatyczna(mal);
        const bool c1 = pod && MetodaUlgiNaDzieci(pod) == TMetodaUlgiNaDzieci::Samodzielnie;
        const bool c2 = mal && MetodaUlgiNaDzieci(mal) == TMetodaUlgiNaDzieci::Samodzielnie;
        if (a1 && a2) {
            // Reads the amount DoCalculate has just stored in the field, so this must not run
            // before that write. Without a joint amount each spouse is computed alone.
            if (F.Value() > Amount{}) {
                PodzialWspolny();
            } else {
                RozdzialWlasny(kdPod);
                RozdzialWlasny(kdMal);
            }
        } else if (a1) {
            RozdzialWlasny(kdPod);
            if (c2)
                SumaWlasna(kdMal);
        } else if (a2) {
            if (c1)
                SumaWlasna(kdPod);
            RozdzialWlasny(kdMal);
        } else {
            // With no automatic side, shares are left as entered, and a total is formed only for a
            // spouse whose method is Samodzielnie.
            if (c1)
                SumaWlasna(kdPod);
            if (c2)
                SumaWlasna(kdMal);
        }
    }

    void RozliczenieWspolne() {
        const auto forms = Skale();
        // In the calculation pass the amounts this field wrote are taken back first.
        if (!Check)
            for (TFormularzKogoData* form : forms)
                for (TPITO* annex : Zalaczniki(form))
                    for (TSekcja* s : annex->Dzieci)
                        for (int32_t col : {1, 2})
                            if (auto* d = s->OdliczeniePIT->Kolumna(col)->PrzyslugOdliczenie;
                                d->IsResultField() && !d->Empty())
                                d->SetEmpty(true);
        TPITO* decides = nullptr;
        // There is no break, so the first annex of the last return that has one decides.
        for (TFormularzKogoData* form : forms)
            if (auto annexes = Zalaczniki(form); !annexes.empty())
                decides = annexes.front();
        if (!decides || !Automatyczna(decides) || LiczbaDzieciPITO(decides) == 0)
            return;
        for (TFormularzKogoData* form : forms) {
            auto annexes = Zalaczniki(form);
            if (annexes.empty() || LiczbaDzieciPITO(annexes.front()) != 1)
                continue;
            // One failure in either column ends the whole computation before a share is written,
            // for the other returns as well.
            if (!KryteriumDochodoweSpelnione(annexes.front(), 1) ||
                !KryteriumDochodoweSpelnione(annexes.front(), 2))
                return;
        }
        for (TFormularzKogoData* form : forms) {
            auto annexes = Zalaczniki(form);
            if (annexes.empty())
                continue;
            std::optional<Amount> sums[2];
            for (TPITO* annex : annexes)
                for (TSekcja* s : annex->Dzieci) {
                    const Amount j = J(s);
                    for (int32_t col : {1, 2}) {
                        TPITO_OdliczeniePITOsoby* column = s->OdliczeniePIT->Kolumna(col);
                        const Amount m = column->MaxKwUlgiNaDzieckoZSekcji->Value();
                        if (m <= Amount{}) {
                            Zapisz(column->PrzyslugOdliczenie, std::nullopt);
                            continue;
                        }
                        // Column 1 takes the rounded half and column 2 the rest. With m = 150.01
                        // and j = 100.01 in both columns, column 1 gets 50 + 50.01 = 100.01 and
                        // column 2 gets 150.01 - 50.01 = 100.00.
                        const Amount d =
                            col == 1 ? Udzial(m, j) : (j != m ? m - Polowa(j) : j - Polowa(j));
                        Zapisz(column->PrzyslugOdliczenie, d);
                        auto& sum = sums[col - 1];
                        sum = sum.value_or(Amount{}) + d;
                    }
                }
            TOdliczeniaOdPodatkuMalzonkow* both = annexes.front()->OdliczeniaOdPodatkuMalzonkow;
            Zapisz(both->Kolumna1->UlgaNaDzieci->ppUlgaNaDzieci, sums[0]);
            Zapisz(both->Kolumna2->UlgaNaDzieci->ppUlgaNaDzieci, sums[1]);
        }
    }

    TPITO_KwWspolnaUlgaNaDzieci& F;
    TZestawFormularzy& Set;
    bool Check;
};

} // namespace

void TPITO_KwWspolnaUlgaNaDzieci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* set = FindParent<TZestawFormularzy>();
    if (!set)
        return;
    TPodzial split(*this, *set);
    std::optional<Amount> value;
    // Filing separately needs an annex on both sides, while joint filing needs just one. If
    // neither case holds, the value stays empty and the annexes are not touched.
    const bool osobno =
        set->_IsRodzajRozliczenia(rroMalzonkowOsobno) && split.MaPITO(kdPod) && split.MaPITO(kdMal);
    const bool razem = set->_IsRodzajRozliczenia(rroMalzonkowRazem) &&
                       (split.MaPITO(kdPod) || split.MaPITO(kdMal));
    if (osobno) {
        // Only one spouse's sections are added, because a joint child also stands in the other
        // spouse's annex and would count twice.
        for (TPITO_DaneIdentyfikacyjneDziecka* s : split.Sekcje(kdPod))
            if (auto j = s->MaxKwUlgiNaDzieckoWspolna->NullableValue())
                value = value.value_or(Amount{}) + *j;
    } else if (razem) {
        for (TFormularzKogoData* form : split.Skale())
            for (TPITO* annex : TPodzial::Zalaczniki(form))
                if (auto j = annex->Dzieci[0]->MaxKwUlgiNaDzieckoWspolna->NullableValue())
                    value = value.value_or(Amount{}) + *j;
    }
    // The field takes its own value before it writes into the annexes: a write into another
    // node makes the writer stale, and a stale node may not write itself.
    if (ToCalculate())
        return;
    if (NullableValue() != value)
        SetNullableValue(value);
    if (osobno)
        split.RozliczenieOsobne();
    else if (razem)
        split.RozliczenieWspolne();
}

} // namespace vimo::pito
