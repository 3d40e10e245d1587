/*
 * Works out, for each person of a return, the contributions carried over from the other returns of
 * the same set, adds them up and warns where they are lacking. A part looks up its source return
 * through ZeZrodla and takes its value, takes 0, or is left open for typing. The total adds the
 * parts that hold a value, and the yes/no question below it decides whether the parts are filled
 * at all. Both checks and the total depend on whether either column has a difference left. The
 * last section gives one person's column a flat view that yields null where the section is absent.
 */
#include "engine/forms/pitskala/CarriedContributions.h"
#include "engine/core/EngineYear.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit16a/PIT16A.h"
#include "engine/forms/pit19a/PIT19A.h"
#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/TaxDeductions.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Null for a node that does not sit under the refund section; Osoby passes that null on, and its
// callers then stop.
TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* SekcjaZwrotu(const TFormNode* ANode) {
    return ANode->FindParent<TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci>();
}

// Climbs from a part, the total or the question to the section and comes down to the node holding
// both columns, so that one column's field can read the other column too.
TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow* Osoby(const TFormNode* ANode) {
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = SekcjaZwrotu(ANode);
    return s ? s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow : nullptr;
}

// A difference of the child relief is left to refund in either column.
bool JestRoznica(TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow* AOsoby) {
    // One column above zero is enough, and a difference of exactly 0 does not count. AOsoby is
    // dereferenced unchecked, so callers test it for null first.
    for (TKogoDane k : {kdPod, kdMal})
        if (AOsoby->GetDodatkowyZwrotZTytuluUlgiNaDzieci(k)
                ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Value() > Amount())
            return true;
    return false;
}

// Hands a part back to the host: what the program put there is emptied, while a value whose last
// update was external stays as it is.
void Zwolnij(TPoleFormularza* AField) {
    if (AField->LastUpdateBy() != lubExternal)
        AField->SetEmpty(true);
    // Done in both cases, since a host types only into fields that are not result fields.
    AField->SetIsResultField(false);
}

// The first form of the class filed by the person (the first of the class at all when
// AKtokolwiek).
TFormularzKogoData* PierwszyFormularz(TPITSkala* AForm, std::u16string_view AKlasa, TKogoDane AKogo,
                                      bool AKtokolwiek = false) {
    // A return outside a set can only find itself, and only when its own class is asked for and
    // the person matches or does not matter.
    TZestawFormularzy* set = AForm->Zestaw();
    if (!set)
        return AKlasa == u"TPITSkala" && (AKtokolwiek || AForm->KogoDane() == AKogo) ? AForm
                                                                                     : nullptr;
    // The set's list walked in place, as Formularze() reads it (no read of the list, which has
    // no empty places), without making a list of the forms first.
    for (int32_t i = 0; TFormNode* item = set->GetItem(i); ++i) {
        // The class is tested by name, so the caller still has to cast the result to the class it
        // needs.
        if (!IsFormOfClass(item, AKlasa))
            continue;
        // The first match in the order of the set wins; a second return of the same class and
        // person is not looked at.
        if (auto* f = NodeCast<TFormularzKogoData>(item);
            f && (AKtokolwiek || f->KogoDane() == AKogo))
            return f;
    }
    // Null means that the set has no such return, which ZeZrodla turns into "nothing" rather than
    // into 0.
    return nullptr;
}

// The contributions of the kind a source return shows less those it deducted; nothing without
// the return.
std::optional<Amount> NieodliczoneZeZwrotu(TFormularzKogoData* AZrodlo, TRodzajSkladek ARodzaj) {
    return AZrodlo ? AZrodlo->SkladkiNieodliczone(ARodzaj) : std::nullopt;
}

// Only selects which limit to look up; the per cent that enters the share is what LimitPodatkowy
// returns for the year.
constexpr int32_t kLimitProcentSkladkiNaUbezpZdrowotne = 25;

// The health contributions of a declaration paid and not deducted from the lump-sum tax: of each
// month or quarter the share 7,75 / L of the contribution paid (L the per cent of the limit),
// less what was deducted. The periods are summed unrounded, the sum is taken to four decimals
// once, and a sum below 0 carries nothing.
template <class TZaplacone, class TOdliczone>
Amount NieodliczoneSkladkiZdrowotne(TPITSkala* AForm, const TZaplacone& AZaplacone,
                                    const TOdliczone& AOdliczone) {
    // With a limit of 10, for example, the share is 7.75 / 10 = 0.775, so 400 paid and 200
    // deducted leave 310 - 200 = 110.
    const Extended limit =
        AForm->GlobalSettings()->LimitPodatkowy(kLimitProcentSkladkiNaUbezpZdrowotne, TaxYear());
    // Without a limit of the year no part of the contribution counts.
    const Extended udzial = limit > 0 ? 7.75L / limit : 0;
    Extended suma = 0;
    // The two lists are walked in step, so AOdliczone must have at least as many periods as
    // AZaplacone, in the same order.
    auto odliczona = AOdliczone.begin();
    for (auto* zaplacona : AZaplacone) {
        // A period may go below zero and then lowers the others: at a share of 0.775, 100 paid and
        // 90 deducted give -12.5. Only the final sum is cut off at 0.
        suma += zaplacona->Value().toExtended() * udzial - (*odliczona)->Value().toExtended();
        ++odliczona;
    }
    return suma > 0 ? Amount::fromExtended(suma) : Amount();
}

// The part's value from its source return, or nothing when the set has no such return.
std::optional<Amount> ZeZrodla(TSkladkaZInnegoZeznania* APart, TPITSkala* AForm, TKogoDane AKogo) {
    // The caller relies on the difference between an empty result (no source return) and 0 (a
    // return with nothing left to carry), so the two must not be merged.
    switch (APart->Zrodlo()) {
    // PIT-28 and PIT-36L answer for themselves: the families build on this one.
    case TZrodloSkladki::SpoleczPIT28:
    case TZrodloSkladki::ZdrowPIT28:
        return NieodliczoneZeZwrotu(PierwszyFormularz(AForm, u"TPIT28", AKogo),
                                    APart->Zrodlo() == TZrodloSkladki::SpoleczPIT28
                                        ? TRodzajSkladek::Spoleczne
                                        : TRodzajSkladek::Zdrowotne);
    // The source may be AForm itself, as it is of the class searched for.
    case TZrodloSkladki::SpoleczPIT36PIT37:
    case TZrodloSkladki::ZdrowPIT36PIT37: {
        TZestawFormularzy* set = AForm->Zestaw();
        // Spouses settling together share one return, which may be held under the other spouse.
        // The search then ignores the owner, and AKogo still picks the person's own figures inside
        // the return found.
        const bool razem =
            set && set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowRazem);
        auto* source =
            dynamic_cast<TPITSkala*>(PierwszyFormularz(AForm, u"TPITSkala", AKogo, razem));
        if (!source)
            return std::nullopt;
        // Here the contribution shown on the return is taken as it stands, with no deduction
        // subtracted, unlike the other sources.
        if (APart->Zrodlo() == TZrodloSkladki::SpoleczPIT36PIT37) {
            // A return without this person's deductions node gives 0 and not "nothing", because
            // the return does exist.
            TOdliczeniaOdDochoduStratOsoby* straty = StratyOsoby(source, AKogo);
            return straty ? straty->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS->Value()
                          : Amount();
        }
        return source->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(AKogo)
            ->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna->Value();
    }
    case TZrodloSkladki::ZdrowPIT36L:
        return NieodliczoneZeZwrotu(PierwszyFormularz(AForm, u"TPIT36L", AKogo),
                                    TRodzajSkladek::Zdrowotne);
    case TZrodloSkladki::ZdrowPIT16A: {
        auto* pit16a = dynamic_cast<TPIT16A*>(PierwszyFormularz(AForm, u"TPIT16A", AKogo));
        if (!pit16a)
            return std::nullopt;
        // This return keeps no ready remainder, so it is computed here from its lists of paid and
        // deducted amounts.
        return NieodliczoneSkladkiZdrowotne(AForm, pit16a->PIT16A_ZaplaconaKwotaSkladki,
                                            pit16a->PIT16A_OdliczonaKwotaSkladki);
    }
    case TZrodloSkladki::ZdrowPIT19A: {
        auto* pit19a = dynamic_cast<TPIT19A*>(PierwszyFormularz(AForm, u"TPIT19A", AKogo));
        if (!pit19a)
            return std::nullopt;
        // The same computation as for PIT-16A, with the lists coming from the quarter accessors.
        return NieodliczoneSkladkiZdrowotne(AForm, pit19a->ZaplaconeKwartaly(),
                                            pit19a->OdliczoneKwartaly());
    }
    case TZrodloSkladki::SpoleczPIT36L:
        return NieodliczoneZeZwrotu(PierwszyFormularz(AForm, u"TPIT36L", AKogo),
                                    TRodzajSkladek::Spoleczne);
    }
    // Every source of the enum returns above; a new one without a case of its own would end here
    // and look like a missing return.
    return std::nullopt;
}

} // namespace

// Settles the part in a fixed order: a "no" to the question comes first, then the source return,
// then the rule for a missing return.
void TSkladkaZInnegoZeznania::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    // The part has to be a direct child of the total, because the question that governs it is read
    // from there.
    auto* total = dynamic_cast<TPIT36PIT37_SkladNaUbezpSpoleczIZdrow*>(Parent());
    if (!form || !column || !total)
        return;
    // Only an explicit "no" stops the program from filling the part; an unanswered question lets
    // the calculation go on.
    TPoleLogiczneTakNie* y = total->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow;
    if (!y->Empty() && !y->Tak->Value()) {
        Zwolnij(this);
        return;
    }
    // A carried 0 is stored as a value too, so the part then counts as filled.
    if (const std::optional<Amount> v = ZeZrodla(this, form, column->KogoDane())) {
        SetValue(*v);
        return;
    }
    // Without a source return the part becomes 0 only when this condition holds for the form;
    // otherwise it is left open, so that an amount typed by the host can stand.
    if (UlgaNaDzieciWszystkiePITZnane(form))
        SetValue(Amount());
    else
        Zwolnij(this);
}

// The total's sum and the question's check both go through this list, so a part missing from it
// would be neither added nor noticed. The pointers are null until InitializeChilds has run.
std::array<TSkladkaZInnegoZeznania*, 8> TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::Czesci() const {
    return {PIT36PIT37_ppSkladNaUbezpSpoleczPIT28,    PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37,
            PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L,   PIT36PIT37_ppSkladNaUbezpZdrowPIT16A,
            PIT36PIT37_ppSkladNaUbezpZdrowPIT19A,     PIT36PIT37_ppSkladNaUbezpZdrowPIT28,
            PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37, PIT36PIT37_ppSkladNaUbezpZdrowPIT36L};
}

// Each part's class fixes its source in its constructor, so only the captions are given here. The
// question's caption takes in the total's field number at the moment of creation.
void TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow = CreateChild<TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow>(
        true, u"Czy program ma obliczyć wartości w podpolach poz. " + NumerPola() +
                  u" (na podstawie utworzonych formularzy w tym rozliczeniu)?");
    PIT36PIT37_ppSkladNaUbezpSpoleczPIT28 = CreateChild<TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28>(
        true, std::u16string(u"Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-28 "
                             u"pomniejszone o składki odliczone"));
    PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37 =
        CreateChild<TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37>(
            true, std::u16string(
                      u"Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-36 / PIT-37"));
    PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L = CreateChild<TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L>(
        true, std::u16string(u"Składki na ubezpieczenia społeczne wykazane w zeznaniu PIT-36L "
                             u"pomniejszone o składki odliczone"));
    PIT36PIT37_ppSkladNaUbezpZdrowPIT16A = CreateChild<TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A>(
        true, std::u16string(u"Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-16A "
                             u"pomniejszone o składki wykazane jako odliczone"));
    PIT36PIT37_ppSkladNaUbezpZdrowPIT19A = CreateChild<TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A>(
        true, std::u16string(u"Składki na ubezpieczenie zdrowotne (dot. PIT-19A) zapłacone a "
                             u"nieodliczone od ryczałtu"));
    PIT36PIT37_ppSkladNaUbezpZdrowPIT28 = CreateChild<TPIT36PIT37_ppSkladNaUbezpZdrowPIT28>(
        true, std::u16string(u"Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-28 "
                             u"pomniejszone o składki odliczone"));
    PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37 =
        CreateChild<TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37>(
            true, std::u16string(
                      u"Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-36 / PIT-37"));
    PIT36PIT37_ppSkladNaUbezpZdrowPIT36L = CreateChild<TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L>(
        true, std::u16string(u"Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-36L "
                             u"pomniejszone o składki odliczone"));
}

void TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* osoby = Osoby(this);
    if (!osoby)
        return;
    // When the program makes the choice and neither column has a difference, the total is emptied
    // whatever the parts hold. With any other choice the parts are summed regardless of a
    // difference.
    if (osoby->Wybor()->PrzezProgram() && !JestRoznica(osoby)) {
        SetEmpty(true);
        return;
    }
    // Stays without a value until a part has one: parts of nothing, 0 and 120.50 give 120.50, a
    // lone 0 gives 0, and eight empty parts leave the total empty. CheckErrors relies on that
    // emptiness.
    std::optional<Amount> sum;
    for (TSkladkaZInnegoZeznania* part : Czesci())
        if (const auto v = part->NullableValue())
            sum = sum.value_or(Amount()) + *v;
    SetNullableValue(sum);
}

void TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* osoby = Osoby(this);
    TFormulKogoData* column = Column(this);
    // A difference in either column is enough to go on, so a person can be warned because of the
    // other one's difference.
    if (!osoby || !column || !CheckAllErrors() || !JestRoznica(osoby))
        return;
    // Each total checks the column of its own person, so both columns are covered on either
    // spouse's return.
    const TKogoDane kolumna = column->KogoDane() == kdPod ? kdPod : kdMal;
    TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* total =
        osoby->GetDodatkowyZwrotZTytuluUlgiNaDzieci(kolumna)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow;
    // A total of 0 is not empty and passes; the warning is for a column in which no amount was
    // given.
    if (!total->Empty())
        return;
    // The warning is attached to the PIT-36 / PIT-37 part and not to the total, which is only a
    // sum; the wording depends on the column.
    if (kolumna == kdPod)
        total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37->AddErr(
            errLow, Msg(komunikat::NiePodanoKwotySkladekNaUbezpieczenia));
    else
        total->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37->AddErr(
            errLow, Msg(komunikat::NiePodanoKwotySkladekNaUbezpieczeniaSpoleczne));
}

void TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    auto* osoby = Osoby(this);
    TFormulKogoData* column = Column(this);
    auto* total = dynamic_cast<TPIT36PIT37_SkladNaUbezpSpoleczIZdrow*>(Parent());
    TPITSkala* form = Form(this);
    // An answer of either kind ends the check, as only an unanswered question can be reported.
    if (!osoby || !column || !total || !form || !CheckAllErrors() || !Empty())
        return;
    // Tells whether this column belongs to the person the form treats as the taxpayer; it decides
    // both the conditions below and the wording of the message.
    const bool first = column->PodatnikOnForm();
    if (osoby->Wybor()->PrzezProgram()) {
        if (!JestRoznica(osoby))
            return;
        // The other person's column is reported only in a set settled by spouses, jointly or
        // separately; without a set it is passed over.
        if (!first) {
            TZestawFormularzy* set = form->Zestaw();
            if (!set || !(set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowRazem) ||
                          set->_IsRodzajRozliczenia(TEnumRodzajRozliczenia::rroMalzonkowOsobno)))
                return;
        }
    } else {
        // When the program does not make the choice, the open question matters only once at least
        // one part holds something, a 0 included.
        bool filled = false;
        for (TSkladkaZInnegoZeznania* part : total->Czesci())
            filled = filled || !part->Empty();
        if (!filled)
            return;
    }
    if (first)
        AddErr(errLow, Msg(komunikat::NieDokonanoWyboruWPoz), {NumerPola()});
    else
        AddErr(errLow, Msg(komunikat::NieDokonanoWyboruWPozPatrzPrzypisy), {NumerPola()});
}

} // namespace vimo

namespace vimo {

// ---- the per-column view of the refund section ----

TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* TPITSkalaPodatnik::Kolumna() const {
    // Null when the return has no refund section; the accessors below pass the null on, so their
    // callers have to test for it.
    TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci* s = FPIT->DodatkowyZwrotZTytuluUlgiNaDzieci;
    return s ? s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
                   ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(FKogoDane)
             : nullptr;
}

TPIT36PIT37_SkladNaUbezpSpoleczIZdrow*
TPITSkalaPodatnik::PIT36PIT37_SkladNaUbezpSpoleczIZdrow() const {
    auto* k = Kolumna();
    return k ? k->PIT36PIT37_SkladNaUbezpSpoleczIZdrow : nullptr;
}

// Defines one accessor per field of the total. The field's name without its leading T must equal
// the accessor's name, since the return type is built by putting T in front of it.
#define VIMO_POLE_SKLADEK(Name)                                                                    \
    T##Name* TPITSkalaPodatnik::Name() const {                                                     \
        auto* total = PIT36PIT37_SkladNaUbezpSpoleczIZdrow();                                      \
        return total ? total->Name : nullptr;                                                      \
    }
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow)
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpSpoleczPIT28)
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37)
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L)
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpZdrowPIT16A)
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpZdrowPIT19A)
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpZdrowPIT28)
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37)
VIMO_POLE_SKLADEK(PIT36PIT37_ppSkladNaUbezpZdrowPIT36L)
#undef VIMO_POLE_SKLADEK

TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod*
TPITSkalaPodatnik::PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod() const {
    auto* k = Kolumna();
    return k ? k->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod : nullptr;
}

TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci*
TPITSkalaPodatnik::PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci() const {
    // The second question hangs under the difference field and not under the total, hence the
    // separate path.
    auto* d = PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod();
    return d ? d->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci : nullptr;
}

void TPITSkalaPodatnik::ClearFields() {
    // Covers this person's column only: the total, its question and eight parts, then the
    // difference and its question. The fixed size has to grow with the list.
    const std::array<TFormNode*, 12> fields = {PIT36PIT37_SkladNaUbezpSpoleczIZdrow(),
                                               PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow(),
                                               PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37(),
                                               PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L(),
                                               PIT36PIT37_ppSkladNaUbezpSpoleczPIT28(),
                                               PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37(),
                                               PIT36PIT37_ppSkladNaUbezpZdrowPIT36L(),
                                               PIT36PIT37_ppSkladNaUbezpZdrowPIT28(),
                                               PIT36PIT37_ppSkladNaUbezpZdrowPIT16A(),
                                               PIT36PIT37_ppSkladNaUbezpZdrowPIT19A(),
                                               PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod(),
                                               PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci()};
    // Unlike Zwolnij, this empties a field whoever wrote it last, typed amounts included, and
    // leaves the result-field mark alone. Null entries come from a missing section.
    for (TFormNode* field : fields)
        if (field)
            field->SetEmpty(true);
}

} // namespace vimo
