/*
 * Works out the child relief in column 1 and column 2 of the annex, along with the child count and
 * the income test that applies to exactly one child. The child sections are counted first; that
 * count decides whether an income is gathered from the person's returns and compared with a limit.
 * The sections' amounts are then summed into the column, unless the spouses share the relief, when
 * the sum is mostly left to the joint calculation of the set. Values are computed for annex no. 1
 * of a PIT-36/PIT-37, and the free functions are the shared rules that both the calculating and
 * the checking methods ask.
 */
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/core/NodeCast.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoJointChildRelief.h"
#include "engine/forms/pito/PitoLimits.h"
#include "engine/forms/pito/PitoMessages.h"
#include "engine/forms/pito/PitoSetTotals.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "platform/TextCodec.h"

namespace vimo::pito {
namespace {

// Both constants are kinds handed to LimitKwotowy and LimitJakoTekst, which look up the limit;
// they are not amounts themselves.
constexpr int32_t kLimitDochodZwiazekMal = 15;
constexpr int32_t kLimitDochodBezZwiazkuMal = 16;

// Every compared field has to agree, including whether the section counts (Liczy). Blank fields
// are compared like filled ones, as nothing here demands that a section be filled in.
bool TenSamoDziecko(TPITO_DaneIdentyfikacyjneDziecka* A, TPITO_DaneIdentyfikacyjneDziecka* B) {
    return sameTextAscii(A->Nazwisko->Value(), B->Nazwisko->Value()) &&
           sameTextAscii(A->Imie->Value(), B->Imie->Value()) &&
           A->PESEL->Value() == B->PESEL->Value() && A->DataUr->Empty() == B->DataUr->Empty() &&
           A->DataUr->Value() == B->DataUr->Value() && A->Liczy() == B->Liczy();
}

// The PIT/O lists of the person's PIT-36/PIT-37 returns in set order.
std::vector<TVimoO*> ListyOsoby(TPITO* AAnnex, TKogoDane AKogo) {
    std::vector<TVimoO*> lists;
    auto* set = FormParent<TZestawFormularzy>(AAnnex);
    // Outside a set there are no other returns to search, so the list stays empty and the lookups
    // built on it end in nullptr.
    if (!set)
        return lists;
    for (TFormularzKogoData* form : set->KazdyFormularz())
        if (form->KogoDane() == AKogo && TZestawFormularzy::IsPITSkala(form))
            if (auto* list = NodeCast<TVimoO>(form->ListaPITO()))
                lists.push_back(list);
    return lists;
}

// The spouse is taken relative to the person whose return holds the annex, not relative to a
// column.
std::vector<TVimoO*> ListyMalzonka(TPITO* AAnnex) {
    return ListyOsoby(AAnnex, TZestawFormularzy::Malzonek(AAnnex->KogoDane()));
}

TPITO_UlgaNaDzieci* Wiersz3(TPITO* AFirst, int32_t AKolumna) {
    TOdliczeniaOdPodatkuMalzonkow* both = AFirst->OdliczeniaOdPodatkuMalzonkow;
    return (AKolumna == 2 ? both->Kolumna2 : both->Kolumna1)->UlgaNaDzieci;
}

Amount Dochod(TPITO* AFirst, int32_t AKolumna) {
    return Wiersz3(AFirst, AKolumna)->DochodWarunkujacy->Value();
}

} // namespace

// ---- shared ----

TEnumRodzajRozliczenia RodzajRozliczeniaPITO(TPITO* AAnnex) {
    // The set decides when there is one. Otherwise the annex is asked, joint before separate, and
    // a return that is neither counts as a single taxpayer's.
    if (auto* set = FormParent<TZestawFormularzy>(AAnnex))
        return set->_RodzajRozliczenia();
    if (AAnnex->RozliczenieWspolne())
        return rroMalzonkowRazem;
    if (AAnnex->RozliczenieOsobne())
        return rroMalzonkowOsobno;
    return rroPodatnika;
}

// True when the relief is one amount shared by both spouses. Separate filing qualifies only if
// both persons have a PIT/O on a PIT-36/PIT-37; with just one of them the column is summed on its
// own. An undefined settlement is treated like a joint one.
bool UlgaWspolnaZestawu(TPITO* AAnnex) {
    switch (RodzajRozliczeniaPITO(AAnnex)) {
    case rroMalzonkowRazem:
    case rroUndefined:
        return true;
    case rroMalzonkowOsobno:
        return AAnnex->MaPITONaPITSkala(kdPod) && AAnnex->MaPITONaPITSkala(kdMal);
    default:
        return false;
    }
}

// For separately filing spouses this is the exact opposite of UlgaWspolnaZestawu. For joint or
// undefined settlement both the owners' annexes are irrelevant and the answer is false.
bool PITOJednejOsoby(TPITO* AAnnex) {
    switch (RodzajRozliczeniaPITO(AAnnex)) {
    case rroPodatnika:
    case rroOsobySamotnieWychowujacejDziecko:
    case rroMalzonkowOsobno:
        return !(AAnnex->MaPITONaPITSkala(kdPod) && AAnnex->MaPITONaPITSkala(kdMal));
    default:
        return false;
    }
}

bool Automatyczna(TPITO* AAnnex) {
    return AAnnex->UlgaNaDzieciObliczanaAutomatycznie->Value();
}

// Counts the sections afresh instead of reading the field's value, so the result depends neither
// on calculation order nor on a number typed into the field.
int32_t LiczbaDzieciPITO(TPITO* AFirst) {
    return AFirst->OdliczeniaOdPodatku->LiczbaDzieci->Obliczona();
}

// The limit matters for exactly one child, so 0 or 2 children pass at once. An unchosen criterion
// or an unavailable limit also passes: true means that no exceeded limit was found, not that a
// test took place.
bool KryteriumDochodoweSpelnione(TPITO* AFirst, int32_t AKolumna) {
    if (LiczbaDzieciPITO(AFirst) != 1)
        return true;
    const std::optional<int32_t> criterion =
        AFirst->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Kryterium();
    if (!criterion)
        return true;
    auto limit = [&](int32_t AKind) { return LimitKwotowy(*AFirst, AKind); };
    switch (*criterion) {
    // Criterion 0 adds both columns, so AKolumna has no effect. With a limit of 100, incomes of 60
    // and 40 pass because the limit itself is allowed, while 60 and 41 fail for both columns.
    case 0: {
        const auto l = limit(kLimitDochodZwiazekMal);
        return !l || Dochod(AFirst, 1) + Dochod(AFirst, 2) <= *l;
    }
    // Same limit as criterion 0, but compared with this column's income alone.
    case 1: {
        const auto l = limit(kLimitDochodZwiazekMal);
        return !l || Dochod(AFirst, AKolumna) <= *l;
    }
    default: {
        const auto l = limit(kLimitDochodBezZwiazkuMal);
        return !l || Dochod(AFirst, AKolumna) <= *l;
    }
    }
}

void KomunikatyKryteriumDochodowego(TPITO* AFirst, int32_t AKolumna) {
    if (LiczbaDzieciPITO(AFirst) != 1)
        return;
    TPITO_pp3UlgaNaDzieci* shared = AFirst->OdliczeniaOdPodatku->pp3UlgaNaDzieci;
    const std::optional<int32_t> criterion = shared->Kryterium();
    if (!criterion) {
        // The criterion is shared by both columns and this function runs once per column, so only
        // column 1 reports the missing choice; otherwise the message would be added twice.
        if (AKolumna != 1)
            return;
        const TUserMsg& msg = Komunikat(komunikat::NieZaznaczonoKwadratuWPozProgram);
        shared->AddErr(errLow, msg, {shared->NumerPola()});
        // Each person's copy of the choice gets the message only if the gate lets that copy take
        // part.
        for (TPITO_pp3UlgaNaDzieci_pod* copy :
             {shared->Pod, static_cast<TPITO_pp3UlgaNaDzieci_pod*>(shared->Mal)})
            if (AFirst->CzyWykonacObliczenia(copy))
                copy->AddErr(errLow, msg, {copy->NumerPola()});
        return;
    }
    if (KryteriumDochodoweSpelnione(AFirst, AKolumna))
        return;
    TPITO_UlgaNaDzieci* row = Wiersz3(AFirst, AKolumna);
    // The limit quoted in each message must be of the same kind that KryteriumDochodoweSpelnione
    // compared for that criterion; change the two switches together.
    switch (*criterion) {
    case 0:
        row->AddInfo(Komunikat(komunikat::PoniewazKwotaDochodowRodzicowOpiekunow),
                     {LimitJakoTekst(*row, kLimitDochodZwiazekMal)});
        break;
    case 1:
        row->AddInfo(Komunikat(komunikat::PoniewazKwotaDochodowOsobySamotnie),
                     {LimitJakoTekst(*row, kLimitDochodZwiazekMal)});
        break;
    default:
        row->AddInfo(Komunikat(komunikat::PoniewazKwotaDochodowWykazanaNa),
                     {LimitJakoTekst(*row, kLimitDochodBezZwiazkuMal)});
        break;
    }
}

// Searches all annexes of the spouse's PIT-36/PIT-37 returns, not just the first, and gives the
// first matching section in set order, or nullptr.
TPITO_DaneIdentyfikacyjneDziecka*
TenSamoDzieckoMalzonka(TPITO* AAnnex, TPITO_DaneIdentyfikacyjneDziecka* ASekcja) {
    for (TVimoO* list : ListyMalzonka(AAnnex))
        for (int32_t i = 0; i < list->Count(); ++i)
            if (TPITO* annex = list->PITO(i))
                for (TPITO_DaneIdentyfikacyjneDziecka* section : annex->Dzieci)
                    if (TenSamoDziecko(ASekcja, section))
                        return section;
    return nullptr;
}

TPITO* PierwszyPITOOsoby(TPITO* AAnnex, TKogoDane AKogo) {
    // Returns with an empty annex list are passed over, so the result may come from a later return
    // of the same person.
    for (TVimoO* list : ListyOsoby(AAnnex, AKogo))
        if (list->Count() > 0)
            return list->PITO(0);
    return nullptr;
}

TPITO* PierwszyPITOMalzonka(TPITO* AAnnex) {
    return PierwszyPITOOsoby(AAnnex, TZestawFormularzy::Malzonek(AAnnex->KogoDane()));
}

void UstawDostepnoscUlgiNaDzieci(TPITO_UlgaNaDzieci* ARow) {
    TPITO* annex = PITOOf(ARow);
    auto* column = NodeParent<TOdliczeniaOdPodatku>(ARow);
    if (!annex || !column)
        return;
    const bool first = annex->JestPITSkala() && annex->Numer() == 1 && Automatyczna(annex);
    // The income is needed only for the one-child test, so the field opens at exactly one child
    // and closes again when a second is added.
    ARow->DochodWarunkujacy->SetEnabled(first && LiczbaDzieciPITO(annex) == 1);

    // Halves are a choice only when both spouses filing separately have the program compute a
    // common amount of the relief.
    bool halves = first && annex->RozliczenieOsobne();
    if (halves) {
        auto* set = FormParent<TZestawFormularzy>(annex);
        TPITO_KwWspolnaUlgaNaDzieci* common = set ? KwWspolnaUlgaNaDzieci(*set) : nullptr;
        // The other person is the spouse of this column's person, and the relief must be automatic
        // on that person's first annex too.
        TPITO* other = PierwszyPITOOsoby(annex, TZestawFormularzy::Malzonek(column->KogoDane()));
        halves = common && common->Value() > Amount{} && other && Automatyczna(other);
    }
    TPITO_pp2UlgaNaDzieci* box = ARow->pp2UlgaNaDzieci;
    // The tick has to be cleared before the box is disabled: the condition asks for an enabled
    // box, so after SetEnabled(false) the old tick would remain.
    if (!halves && box->Enabled() && box->Value()) {
        box->SetValue(false);
        box->SetIsResultField(false);
    }
    box->SetEnabled(halves);
}

// ---- 41d / 42d ----

int32_t TPITO_ppUlgaNaDzieci::NrKolumny() const {
    // Column 2 is the one whose person is not the form's own taxpayer; a position found outside
    // any column counts as column 1.
    auto* column = NodeParent<TOdliczeniaOdPodatku>(this);
    return column && !column->PodatnikOnForm() ? 2 : 1;
}

void TPITO_ppUlgaNaDzieci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // With the gate closed, only an amount marked as a result is emptied; any other amount stays.
    // The next test makes no such distinction.
    if (!annex->CzyWykonacObliczenia(this)) {
        if (IsResultField())
            if (!ToCalculate())
                SetEmpty(true);
        return;
    }
    if (!annex->JestPITSkala() || annex->Numer() != 1 || LiczbaDzieciPITO(annex) == 0) {
        if (!ToCalculate())
            SetEmpty(true);
        return;
    }
    const int32_t col = NrKolumny();
    const auto sections = SekcjeDzieci(annex);
    // Keeps "nothing entered" apart from zero: empty, 100 and 50 give 150, a single entered 0
    // gives 0, and all empty gives no value.
    auto userSum = [&] {
        std::optional<Amount> sum;
        for (TPITO_DaneIdentyfikacyjneDziecka* s : sections)
            if (auto v = s->OdliczeniePIT->Kolumna(col)->PrzyslugOdliczenie->NullableValue())
                sum = sum.value_or(Amount{}) + *v;
        return sum;
    };
    const TMetodaUlgiNaDzieci method = MetodaUlgiNaDzieci(annex);
    if (UlgaWspolnaZestawu(annex)) {
        // Even under a shared relief the column takes the users' amounts when the spouses are
        // taxed jointly, the automatic calculation is off and the method is Samodzielnie. This
        // holds inside a set as well.
        const bool own = annex->RozliczenieWspolne() && !Automatyczna(annex) &&
                         method == TMetodaUlgiNaDzieci::Samodzielnie;
        const std::optional<Amount> sum = own ? userSum() : std::nullopt;
        if (ToCalculate())
            return;
        if (own)
            SetNullableValue(sum);
        else if (!FormParent<TZestawFormularzy>(annex))
            SetEmpty(true);
        // In a set, the set's joint child relief writes the amount.
        return;
    }
    if (Automatyczna(annex)) {
        // The entitled amounts of part E hold the program's values.
        std::optional<Amount> sum;
        for (TPITO_DaneIdentyfikacyjneDziecka* s : sections) {
            TPITO_OdliczeniePITOsoby* column = s->OdliczeniePIT->Kolumna(col);
            // A section without a maximum for this column contributes nothing, even if it holds an
            // amount. If every section is skipped, the sum has no value rather than being zero.
            if (column->MaxKwUlgiNaDzieckoZSekcji->Empty())
                continue;
            sum = sum.value_or(Amount{}) + column->PrzyslugOdliczenie->Value();
        }
        if (!ToCalculate())
            SetNullableValue(sum);
    } else if (method == TMetodaUlgiNaDzieci::Samodzielnie) {
        // Under any other manual method neither branch runs, and the amount is left as it stands.
        const std::optional<Amount> sum = userSum();
        if (!ToCalculate())
            SetNullableValue(sum);
    }
}

void TPITO_ppUlgaNaDzieci::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->CzyWykonacObliczenia(this) || !annex->JestPITSkala() ||
        annex->Numer() != 1)
        return;
    if (auto* row = NodeCast<TPITO_UlgaNaDzieci>(Parent()))
        row->DodajNote();
    if (Automatyczna(annex))
        KomunikatyKryteriumDochodowego(annex, NrKolumny());
}

// ---- income of the one-child test ----

void TPITO_DochodWarunkujacyOdliczUlgiNaDzieci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITO* annex = PITOOf(this);
    auto* column = NodeParent<TOdliczeniaOdPodatku>(this);
    if (!annex || !column)
        return;
    TPITOZeznanieGlowne* main = annex->ZeznanieGlowne();
    // The income is kept only while the one-child test applies. A second counted child, or
    // switching off the automatic calculation, empties it.
    if (!main || !annex->JestPITSkala() || annex->Numer() != 1 || !Automatyczna(annex) ||
        LiczbaDzieciPITO(annex) != 1) {
        if (!ToCalculate())
            SetEmpty(true);
        return;
    }
    const TKogoDane kogo = column->KogoDane();
    // The person's first return of each kind in the set (outside a set, the annex's own).
    TPITOZeznanieGlowne* scale = main;
    TPITOZrodloDochodu* pit36l = nullptr;
    TPITOZrodloDochodu* pit38 = nullptr;
    if (auto* set = FormParent<TZestawFormularzy>(this)) {
        // Inside a set the search starts over, so the annex's own return is not preferred: the
        // first fitting form in set order wins. Under joint settlement the PIT-36/PIT-37 may
        // belong to either person, and PITOPozycja then picks the figures of kogo.
        scale = nullptr;
        const bool razem = set->_IsRodzajRozliczenia(rroMalzonkowRazem);
        for (TFormularzKogoData* form : set->KazdyFormularz()) {
            const bool own = form->KogoDane() == kogo;
            if (!scale && TZestawFormularzy::IsPITSkala(form) && (own || razem))
                scale = NodeCast<TPITOZeznanieGlowne>(form);
            else if (!pit36l && own && form->ClassName() == std::u16string_view(u"TPIT36L"))
                pit36l = NodeCast<TPITOZrodloDochodu>(form);
            else if (!pit38 && own && form->ClassName() == std::u16string_view(u"TPIT38"))
                pit38 = NodeCast<TPITOZrodloDochodu>(form);
        }
    }
    // A missing return or position counts as zero, so the sums below need no further tests for
    // absent forms.
    auto value = [&](TPITOPozycjaZeznania APos) {
        TPFKwotowe* field = scale ? scale->PITOPozycja(APos, kogo) : nullptr;
        return field ? field->Value() : Amount{};
    };
    auto other = [](TPITOZrodloDochodu* AForm, TPITOPozycjaDochodu APos) {
        TPFKwotowe* field = AForm ? AForm->PITOPozycjaDochodu(APos) : nullptr;
        return field ? field->Value() : Amount{};
    };
    auto notNegative = [](Amount A) { return A < Amount{} ? Amount{} : A; };
    Amount income;
    // The two PIT-36L incomes are added before the floor at zero, so a loss in one reduces the
    // other but not income from other returns. Incomes of -300 and 100 give 0; with 200 from
    // PIT-38, 500 from the scale return and contributions of 150 and 50, the result is 500.
    if (pit36l)
        income += notNegative(other(pit36l, TPITOPozycjaDochodu::PIT36L_DochodDG) +
                              other(pit36l, TPITOPozycjaDochodu::PIT36L_DochodDSPR));
    if (pit38)
        income += other(pit38, TPITOPozycjaDochodu::PIT38_RazemDochod);
    if (scale) {
        income += notNegative(value(TPITOPozycjaZeznania::RazemDochod));
        if (scale->PITORodzajZeznania() == TPITORodzajZeznania::PIT36)
            income += value(TPITOPozycjaZeznania::DochodyZaGranica);
        income -= value(TPITOPozycjaZeznania::SkladkaZUS);
    }
    // Contributions come off the running total after the floors, so they can reduce income of
    // another return; the last floor keeps the result from going below zero.
    if (pit36l)
        income -= other(pit36l, TPITOPozycjaDochodu::PIT36L_pp1SkladkiZUS);
    if (!ToCalculate())
        SetValue(notNegative(income));
}

// ---- 41b / 42b ----

void TPITO_pp2UlgaNaDzieci::CheckErrors() {
    TPFLogiczne::CheckErrors();
    // Called for its side effect: the gate adds its messages to this position, and the answer is
    // not needed.
    if (TPITO* annex = PITOOf(this))
        annex->CzyWykonacObliczenia(this);
}

// ---- 40 ----

int32_t TPITO_LiczbaDzieci::Obliczona() {
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->JestPITSkala())
        return 0;
    int32_t count = 0;
    for (TPITO_DaneIdentyfikacyjneDziecka* section : SekcjeDzieci(annex))
        if (section->Liczy())
            ++count;
    return count;
}

void TPITO_LiczbaDzieci::DoCalculate() {
    TABSLiczba::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex || annex->Numer() != 1)
        return;
    const int32_t count = Obliczona();
    if (ToCalculate())
        return;
    // No children is shown as an empty field, not as 0, which is why CheckErrors handles the empty
    // field separately.
    if (count == 0)
        SetEmpty(true);
    else
        SetCalculatedValue(count);
}

void TPITO_LiczbaDzieci::CheckErrors() {
    TABSLiczba::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || annex->Numer() != 1 || !annex->JestPITSkala())
        return;
    // A filled field is only compared with the fresh count, without asking the gate; the checks
    // below concern a missing number.
    if (!Empty()) {
        if (Value() != Obliczona())
            AddErr(ValueNotEqualMessage());
        return;
    }
    if (!annex->CzyWykonacObliczenia(this))
        return;
    TOdliczeniaOdPodatkuMalzonkow* both = annex->OdliczeniaOdPodatkuMalzonkow;
    const bool own = both->Kolumna1->UlgaNaDzieci->ppUlgaNaDzieci->Value() > Amount{};
    const bool other = both->Kolumna2->UlgaNaDzieci->ppUlgaNaDzieci->Value() > Amount{};
    // An empty count is an error once relief is claimed. Under joint taxation either column is
    // enough; otherwise only column 1 counts, and only with individual taxation. Relief of 100 in
    // column 2 alone is therefore reported just in the joint case.
    if (annex->OpodatkowanieWspolne()
            ? (own || other)
            : (annex->ZeznanieGlowne()->PITOOpodatkowanieIndywidualne() && own))
        AddErr(errMid, Komunikat(komunikat::NieWpisanoLiczbyDzieciIloscDzieci));
}

std::unique_ptr<TError> TPITO_LiczbaDzieci::ValueNotEqualMessage() {
    return std::make_unique<TError>(errMid,
                                    Komunikat(komunikat::LiczbaDzieciJestObliczanaNaPodstawie));
}

} // namespace vimo::pito
