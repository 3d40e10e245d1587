/*
 * Builds the PIT/BR annex and computes and checks its fields. Figures flow from the entered costs
 * to percentage caps, from there to the two deductions, then to their total with the amount left
 * from earlier years, and last to that total limited by the income of the person's first PIT/B.
 * Each field class finds its siblings by climbing to the annex and reads their stored values, so a
 * source must be calculated before the fields that use it. The first annex in the list carries the
 * calculations and messages; in later ones PITBRLiczy switches off the fields that ask it, except
 * the tax identifier and the research units. InitializeChilds of the annex must have wired Zrodlo,
 * Procent and Koszty before the caps and questions do any work.
 */
#include "engine/forms/pitbr/PITBR.h"

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/NodeCast.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitb/PitbMainReturn.h"

#include <cmath>
#include <initializer_list>

namespace vimo {

namespace {

namespace komunikat {
// clang-format off
inline constexpr int PodanoLiczbeZalacznikowNiezgodna = 592;
// These numbers are keys for Komunikat and have to agree with the message catalogue. The general
// address messages come from komunikat_ogolny through UserMsgCore, a separate lookup, so numbers
// of the two sets must not be swapped.
inline constexpr int NiePodanoLacznejLiczbyZalacznikow = 593;
inline constexpr int WKolejnychNieWypelniac = 591;
inline constexpr int NieOkreslonoMikroprzedsiebiorcy = 594;
inline constexpr int NieDokonanoWyboruPkt1 = 595;
inline constexpr int ObliczonoMax30 = 596;
inline constexpr int NiePodanoKwotyPkt1 = 597;
inline constexpr int PrzekroczonoLimit30 = 598;
inline constexpr int NieDokonanoWyboruPkt2 = 599;
inline constexpr int ObliczonoMax20 = 600;
inline constexpr int ObliczonoMax10 = 601;
inline constexpr int ObliczonoMax10BezOdpowiedzi = 602;
inline constexpr int NiePodanoKwotyPkt2 = 603;
inline constexpr int PrzekroczonoLimit20 = 604;
inline constexpr int PrzekroczonoLimit10 = 605;
// Unlike its two neighbours, this message is given three arguments: the number of the costs field,
// the cap, and the number of the field whose answer is missing.
inline constexpr int PrzekroczonoLimit10BezOdpowiedzi = 606;
inline constexpr int NieZalaczonoPITB = 607;
inline constexpr int NieOkreslonoBadanNaukowych = 608;
inline constexpr int NieOkreslonoPracRozwojowych = 609;
inline constexpr int NieOkreslonoRodzajuBadan = 610;
inline constexpr int RodzajBadanTylkoDlaBadan = 611;
inline constexpr int NieWybranoBadanPodstawowych = 612;
inline constexpr int NiePodanoNazwyPelnej = 613;
inline constexpr int NiePodanoAdresuJednostki = 614;
// clang-format on
} // namespace komunikat

const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

// A null pointer and an empty field both give nullopt, so callers can tell "nothing entered" from
// an entered zero.
std::optional<Amount> Wartosc(TPFKwotowe* AField) {
    return AField && !AField->Empty() ? std::optional<Amount>(AField->Value()) : std::nullopt;
}

// Drops the difference between empty and zero. It suits comparisons and percentages; where a
// result has to stay empty, the code passes NullableValue or Suma instead.
Amount Zero(TPFKwotowe* AField) {
    return Wartosc(AField).value_or(Amount());
}

// The sum comes into being with the first filled part. Parts of empty, 100, empty and 50 give 150,
// while four empty parts give nullopt, so the total stays empty instead of showing 0.
std::optional<Amount> Suma(std::initializer_list<TPFKwotowe*> AParts) {
    std::optional<Amount> sum;
    for (TPFKwotowe* p : AParts)
        if (auto v = Wartosc(p))
            sum = sum.value_or(Amount()) + *v;
    return sum;
}

// The const_cast is needed because FindParent is called on a non-const node; the result is null
// for a node that stands outside an annex, and callers test for that.
TPITBR* Annex(const TFormNode* ANode) {
    return const_cast<TFormNode*>(ANode)->FindParent<TPITBR>();
}

// Climbs the parent chain, starting with the node itself, to the nearest main return; null when
// the chain ends without one.
pitb::TPITBZeznanieGlowne* Zeznanie(const TFormNode* ANode) {
    for (const TFormNode* p = ANode; p; p = p->Parent())
        if (auto* z = dynamic_cast<pitb::TPITBZeznanieGlowne*>(const_cast<TFormNode*>(p)))
            return z;
    return nullptr;
}

// The answer of 7: small business, not, or unanswered.
enum class Mikro { Tak, Nie, Brak };
Mikro Odpowiedz(TPoleLogiczneTakNie* AField) {
    // Emptiness is tested first so that an unanswered question comes out as Brak and is not taken
    // for a No.
    if (AField->Empty())
        return Mikro::Brak;
    return AField->Tak->Value() ? Mikro::Tak : Mikro::Nie;
}

// The deduction a question computes: the cap when asked, else the user's own amount.
void Odliczenie(TKwota2Nieujemna* AField, TPFKwotowe* AKoszty, TPITBR_DodatkDzialan* APytanie,
                TPFKwotowe* ALimit) {
    // With no costs there is nothing to deduct from: the amount and its result flag stay as they
    // were, even when the question is ticked.
    if (AKoszty->Empty())
        return;
    if (APytanie->Zaznaczono()) {
        // The cap is copied as it stands, so the limit field must already hold its current value.
        // The result flag goes on together with the amount, and the branch below takes it off
        // again.
        AField->SetNullableValue(ALimit->NullableValue());
        AField->SetIsResultField(true);
        return;
    }
    // When the question is no longer ticked, an amount last written by the calculation is cleared,
    // since otherwise the old cap would pass for the user's own figure. An amount the user typed
    // has another LastUpdateBy and survives.
    if (AField->LastUpdateBy() == lubCalculations)
        AField->SetEmpty(true);
    AField->SetIsResultField(false);
}

} // namespace

// The common gate for calculations and messages. A field without an annex above it is let through;
// otherwise the annex decides by its place in the list and by the field asking.
bool PITBRLiczy(const TFormNode* AField) {
    TPITBR* annex = Annex(AField);
    return !annex || annex->CzyWykonywacObliczeniaIKomunikaty(AField);
}

// ---- the deductions ----

void TPITBR_Limit::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Zrodlo is set by the annex after this field has been created, so until then the calculation
    // does nothing.
    if (!PITBRLiczy(this) || !Zrodlo)
        return;
    // Multiplies first and divides by 100 afterwards, on the raw integer, so the only rounding is
    // the last step. A raw amount of 1005 at 30 percent gives 30150, then 301.5, and llround takes
    // halves away from zero, giving 302. An empty source counts as zero and yields a cap of 0, not
    // an empty one.
    const int64_t raw = (Zero(Zrodlo) * Procent).raw;
    SetValue(Amount::fromRaw(static_cast<int64_t>(std::llround(raw / 100.0L))));
}

void TPITBR_DodatkDzialan::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    if (!PITBRLiczy(this) || !Koszty)
        return;
    // The question matters only once costs are given: an unanswered question beside empty costs is
    // no error. Koszty is the costs field the annex assigned to this question.
    if (CheckAllErrors() && Empty() && !Koszty->Empty()) {
        // Both questions share this check, and the node's own class picks the message. Any class
        // other than the Pkt1 question gets the Pkt2 text, so a third question would need a case
        // of its own.
        const bool pkt1 = NodeCast<TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan>(this);
        AddErr(
            errLow,
            Komunikat(pkt1 ? komunikat::NieDokonanoWyboruPkt1 : komunikat::NieDokonanoWyboruPkt2),
            {NumerPola()});
    }
}

// The question is a child of the amount it controls, not of the annex, which is why other code
// reaches it through this field. It still finds the annex by climbing its parents.
void TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan =
        CreateChild<TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan>();
}

void TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITBR* annex = Annex(this);
    if (!PITBRLiczy(this) || !annex)
        return;
    // Passes costs, question and the 30 percent cap. With costs of 1000 and the question ticked
    // the field becomes 300; with it unticked the user's own amount is kept.
    Odliczenie(this, annex->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1,
               PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan,
               annex->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc);
}

void TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITBR* annex = Annex(this);
    if (!PITBRLiczy(this) || !annex)
        return;
    TPFKwotowe* koszty = annex->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1;
    TPFKwotowe* limit = annex->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc;
    // These two messages depend on CheckAllErrors, while the limit test below runs without it.
    // Zaznaczono is false for a No as well as for no answer, so an unanswered question with an
    // empty amount brings this message in addition to the question's own.
    if (!koszty->Empty() && CheckAllErrors()) {
        if (PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan->Zaznaczono())
            AddErr(errInfo, Komunikat(komunikat::ObliczonoMax30), {koszty->NumerPola()});
        else if (Empty())
            AddErr(errLow, Komunikat(komunikat::NiePodanoKwotyPkt1), {koszty->NumerPola()});
    }
    // Strictly greater, so an amount equal to the cap passes: with costs of 1000, 300 is accepted
    // and 300.01 reported. An empty cap counts as 0. A ticked question copies the cap into the
    // field, so after a fresh calculation it does not trip this test.
    if (!Empty() && Value() > Zero(limit))
        AddErr(errHigh, Komunikat(komunikat::PrzekroczonoLimit30),
               {koszty->NumerPola(), Zero(limit)});
}

void TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITBR* a = Annex(this);
    if (!PITBRLiczy(this) || !a)
        return;
    // Goes through Suma, so the total is empty when all four costs are empty. That emptiness
    // matters further on: the second deduction and its checks test this total with Empty() to
    // decide whether there is anything to do.
    SetNullableValue(Suma({a->PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2,
                           a->PITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3,
                           a->PITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4,
                           a->PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3}));
}

void TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan =
        CreateChild<TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan>();
}

void TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITBR* a = Annex(this);
    if (!PITBRLiczy(this) || !a)
        return;
    // Only a Yes selects the 20 percent cap; a No and a missing answer both fall to 10 percent.
    // For costs of 1000 that means 200 or 100. CheckErrors must keep the same split, or it would
    // report amounts computed here.
    const bool tak = Odpowiedz(a->PITBR_PodatnikMikroprzedsiebiorMalySredni) == Mikro::Tak;
    Odliczenie(this, a->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3,
               PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan,
               tak ? static_cast<TPFKwotowe*>(
                         a->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc)
                   : a->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc);
}

void TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITBR* a = Annex(this);
    if (!PITBRLiczy(this) || !a)
        return;
    TPFKwotowe* koszty = a->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3;
    // The costs here are the calculated total, and every message below refers to it, so without a
    // total none of them is raised.
    if (koszty->Empty())
        return;
    TPoleLogiczneTakNie* mikro = a->PITBR_PodatnikMikroprzedsiebiorMalySredni;
    const Mikro odpowiedz = Odpowiedz(mikro);
    // Without a tick the amount has to come from the user. If it is missing, the method ends here
    // whether or not the message is shown, because there is no amount to hold against a cap.
    if (!PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan->Zaznaczono()) {
        if (Empty()) {
            if (CheckAllErrors())
                AddErr(errLow, Komunikat(komunikat::NiePodanoKwotyPkt2), {koszty->NumerPola()});
            return;
        }
    } else if (CheckAllErrors()) {
        // Tells the user which cap was applied. Without an answer the 10 percent cap was used, and
        // the message also names the field that would settle the rate.
        if (odpowiedz == Mikro::Tak)
            AddErr(errInfo, Komunikat(komunikat::ObliczonoMax20), {koszty->NumerPola()});
        else if (odpowiedz == Mikro::Nie)
            AddErr(errInfo, Komunikat(komunikat::ObliczonoMax10), {koszty->NumerPola()});
        else
            AddErr(errInfo, Komunikat(komunikat::ObliczonoMax10BezOdpowiedzi),
                   {koszty->NumerPola(), mikro->NumerPola()});
    }
    // Reached with an empty amount when the question is ticked but the field has not been filled;
    // the limit tests need a value.
    if (Empty())
        return;
    // Same choice of cap as in DoCalculate. With costs of 1000 an entry of 150 passes after a Yes
    // (cap 200), but is reported after a No or with no answer (cap 100), each of these with its
    // own message.
    if (odpowiedz == Mikro::Tak) {
        const Amount cap = Zero(a->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc);
        if (Value() > cap)
            AddErr(errHigh, Komunikat(komunikat::PrzekroczonoLimit20), {koszty->NumerPola(), cap});
        return;
    }
    const Amount cap = Zero(a->PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc);
    if (Value() <= cap)
        return;
    if (odpowiedz == Mikro::Nie)
        AddErr(errHigh, Komunikat(komunikat::PrzekroczonoLimit10), {koszty->NumerPola(), cap});
    else
        AddErr(errHigh, Komunikat(komunikat::PrzekroczonoLimit10BezOdpowiedzi),
               {koszty->NumerPola(), cap, mikro->NumerPola()});
}

void TPITBR_KwKosztKwalifikPodlegOdlicz::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITBR* a = Annex(this);
    if (!PITBRLiczy(this) || !a)
        return;
    // Adds the amounts as they stand in the fields. A typed deduction above its cap is reported by
    // its own field but not cut down here, so the excess goes into this total.
    SetNullableValue(Suma({a->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1,
                           a->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2,
                           a->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8}));
}

namespace {

// The person's first PIT/B; nullptr when there is none.
TPITB* PierwszyPITB(const TFormNode* ANode) {
    // The annex tells whose data it belongs to, and that picks the matching PIT/B list in the main
    // return. Any link missing on the way, or an empty list, gives nullptr.
    TPITBR* annex = Annex(ANode);
    pitb::TPITBZeznanieGlowne* z = Zeznanie(ANode);
    TVimoB* list = annex && z ? z->PITBLista(annex->KogoDane()) : nullptr;
    return list && list->Count() > 0 ? list->Item(0) : nullptr;
}

} // namespace

void TPITBR_KwDochZZalaczPITB::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!PITBRLiczy(this))
        return;
    // Takes the total income of the first PIT/B only. Without one the field is emptied, not set to
    // 0, so that income from a PIT/B since removed does not linger.
    TPITB* pitb = PierwszyPITB(this);
    SetNullableValue(pitb ? pitb->PITB_LaczneKwoty->PITB_LacznyDochod->NullableValue()
                          : std::nullopt);
}

void TPITBR_KwDochZZalaczPITB::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // Does not depend on CheckAllErrors or on any amount being entered: the first PIT/BR is
    // reported whenever the person has no PIT/B.
    if (PITBRLiczy(this) && !PierwszyPITB(this))
        AddErr(errHigh, Komunikat(komunikat::NieZalaczonoPITB));
}

void TPITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITBR* a = Annex(this);
    if (!PITBRLiczy(this) || !a)
        return;
    TPFKwotowe* dochod = a->PITBR_KwDochZZalaczPITB;
    TPFKwotowe* odliczenie = a->PITBR_KwKosztKwalifikPodlegOdlicz;
    // Compares with empty taken as zero, but stores the chosen field's own nullable value. Income
    // 300 against a deduction of 500 gives 300; income 800 gives 500. With empty income and a
    // deduction of 500 the result is empty, not 0. Equal amounts take the deduction.
    SetNullableValue(Zero(dochod) < Zero(odliczenie) ? dochod->NullableValue()
                                                     : odliczenie->NullableValue());
}

// ---- the answers ----

void TPITBR_PodatnikMikroprzedsiebiorMalySredni::CheckErrors() {
    // A missing answer does not stop the calculation, which then works with the 10 percent cap.
    TPoleLogiczneTakNie::CheckErrors();
    if (PITBRLiczy(this) && CheckAllErrors() && Empty())
        AddErr(errMid, Komunikat(komunikat::NieOkreslonoMikroprzedsiebiorcy));
}

void TPITBR_BadaniaNaukowe::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    if (PITBRLiczy(this) && CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NieOkreslonoBadanNaukowych));
}

void TPITBR_PraceRozwojowe::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    if (PITBRLiczy(this) && CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NieOkreslonoPracRozwojowych));
}

void TPITBR_RodzajBadanNaukowych::InitializeChilds() {
    TPFEnum::InitializeChilds();
    BadaniaPodstawowe = AddEnum<TItemBadaniaPodstawowe>();
    BadaniaPodstawowe->SetCaption(u"badania podstawowe");
    BadaniaStosowane = AddEnum<TItemBadaniaStosowane>();
    BadaniaStosowane->SetCaption(u"badania stosowane");
    BadaniaPrzemyslowe = AddEnum<TItemBadaniaPrzemyslowe>();
    BadaniaPrzemyslowe->SetCaption(u"badania przemysłowe");
}

void TPITBR_RodzajBadanNaukowych::CheckErrors() {
    TPFEnum::CheckErrors();
    TPITBR* a = Annex(this);
    if (!PITBRLiczy(this) || !a)
        return;
    TPITBR_BadaniaNaukowe* badania = a->PITBR_BadaniaNaukowe;
    const bool tak = !badania->Empty() && badania->Tak->Value();
    // A kind of research contradicts only an explicit No. While the question about scientific
    // research is unanswered, neither this message nor the next one appears. This one is raised
    // regardless of CheckAllErrors.
    if (!Empty() && !badania->Empty() && !tak)
        AddErr(errMid, Komunikat(komunikat::RodzajBadanTylkoDlaBadan));
    if (Empty() && tak && CheckAllErrors())
        AddErr(errLow, Komunikat(komunikat::NieOkreslonoRodzajuBadan));
}

// ---- research units ----

void TPITBR_AdresSiedzibyJednostkiNaukowej::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITBR_Kraj = CreateChild<TKraj_JN>(true, u"Kraj");
    PITBR_Wojewodztwo = CreateChild<TWojewodztwo_JN>(true, u"Województwo");
    PITBR_Powiat = CreateChild<TPowiat_JN>(true, u"Powiat");
    PITBR_Gmina = CreateChild<TGmina_JN>(true, u"Gmina");
    PITBR_Ulica = CreateChild<TUlica_JN>(true, u"Ulica");
    PITBR_NrDomu = CreateChild<TNrDomu_JN>(true, u"Nr domu");
    PITBR_NrLokalu = CreateChild<TNrLokalu_JN>(true, u"Nr lokalu");
    PITBR_Miejscowosc = CreateChild<TMiejscowosc_JN>(true, u"Miejscowość");
    PITBR_KodPocztowy = CreateChild<TKodPocztowy_JN>(true, u"Kod pocztowy");
    PITBR_Poczta = CreateChild<TPoczta_JN>(true, u"Poczta");
}

void TPITBR_DaneJednostkiNaukowej::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITBR_NazwaPelnaJednostkiNaukowej =
        CreateChild<TPITBR_NazwaPelnaJednostkiNaukowej>(true, u"Nazwa pełna");
    PITBR_AdresSiedzibyJednostkiNaukowej = CreateChild<TPITBR_AdresSiedzibyJednostkiNaukowej>();
}

// Does not ask PITBRLiczy, because the annex answers true for anything inside a research unit,
// whichever its place in the list.
void TPITBR_DaneJednostkiNaukowej::CheckErrors() {
    TFormNode::CheckErrors();
    TPITBR* a = Annex(this);
    if (!a)
        return;
    TPITBR_AdresSiedzibyJednostkiNaukowej* adr = PITBR_AdresSiedzibyJednostkiNaukowej;
    // Every address field belongs in this array. One left out would not count as a given address
    // when it is the only one filled.
    TPFTekst* const adres[] = {adr->PITBR_Kraj,     adr->PITBR_Wojewodztwo, adr->PITBR_Powiat,
                               adr->PITBR_Gmina,    adr->PITBR_Ulica,       adr->PITBR_NrDomu,
                               adr->PITBR_NrLokalu, adr->PITBR_Miejscowosc, adr->PITBR_KodPocztowy,
                               adr->PITBR_Poczta};
    // Serves two purposes: it tells whether any address field is filled, and it is the field that
    // carries the message when the name is empty.
    TPFTekst* pierwszyAdres = nullptr;
    for (TPFTekst* p : adres)
        if (!p->Empty()) {
            pierwszyAdres = p;
            break;
        }
    TPFTekst* nazwa = PITBR_NazwaPelnaJednostkiNaukowej;
    // Units are given only for basic research, as the first annex states it.
    if (!a->Pierwszy()->PITBR_RodzajBadanNaukowych->Podstawowe()) {
        // One message per unit, attached to something the user did fill in: the name if present,
        // else the first filled address field. A blank unit gets none.
        if (TPFTekst* at = !nazwa->Empty() ? nazwa : pierwszyAdres)
            at->AddErr(errLow, Komunikat(komunikat::NieWybranoBadanPodstawowych));
    }
    if (!a->PITBR_RodzajBadanNaukowych->Podstawowe() || !CheckAllErrors())
        return;
    // Name and address require each other. With a name alone the message goes to the country field
    // and the detailed checks below are skipped, so the user is not given one message per address
    // field. A unit with neither stays silent.
    if (nazwa->Empty() && pierwszyAdres)
        nazwa->AddErr(errLow, Komunikat(komunikat::NiePodanoNazwyPelnej));
    if (!nazwa->Empty() && !pierwszyAdres)
        adr->PITBR_Kraj->AddErr(errLow, Komunikat(komunikat::NiePodanoAdresuJednostki));
    if (!pierwszyAdres)
        return;
    std::u16string kraj = adr->PITBR_Kraj->Empty() ? u"" : adr->PITBR_Kraj->Value();
    // Upper-cases only a to z, which is enough for the comparison below: "Polska" and "polska"
    // both become "POLSKA". Letters with diacritics are left unchanged.
    for (char16_t& c : kraj)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    const bool polska = kraj == u"POLSKA";
    // Reports a missing field on the field itself, with a message from the general catalogue.
    auto brak = [](TPFTekst* AField, int ANumer) {
        if (AField->Empty())
            AField->AddErr(errLow, UserMsgCore(ANumer));
    };
    brak(adr->PITBR_Kraj, komunikat_ogolny::NiePodanoKraju);
    // Province, district and commune are demanded for Polish addresses only. Street and flat
    // number are not demanded for any country.
    if (polska) {
        brak(adr->PITBR_Wojewodztwo, komunikat_ogolny::NiePodanoWojewodztwa);
        brak(adr->PITBR_Powiat, komunikat_ogolny::NiePodanoPowiatu);
        brak(adr->PITBR_Gmina, komunikat_ogolny::NiePodanoGminy);
    }
    brak(adr->PITBR_NrDomu, komunikat_ogolny::NiePodanoNumeruDomu);
    brak(adr->PITBR_Miejscowosc, komunikat_ogolny::NiePodanoMiejscowosci);
    brak(adr->PITBR_KodPocztowy, komunikat_ogolny::NiePodanoKoduPocztowego);
    // The format is tested for Poland alone, and only on a filled field, since the missing code
    // has just been reported above.
    if (polska && !adr->PITBR_KodPocztowy->Empty() &&
        !CheckPostalCode(adr->PITBR_KodPocztowy->Value()))
        adr->PITBR_KodPocztowy->AddErr(
            errMid, UserMsgCore(komunikat_ogolny::WpisanoNiepoprawnyKodPocztowy));
    brak(adr->PITBR_Poczta, komunikat_ogolny::NiePodanoPoczty);
}

// ---- the count ----

// A later annex neither proposes the year nor asks for it.
void TPITBR_Rok::DoCalculate() {
    // Steps over TRok and calls the more basic TABSRok directly. Calling TRok here would fill a
    // year into a later annex. CheckErrors makes the same choice, and the two have to stay in
    // step.
    if (!PITBRLiczy(this)) {
        TABSRok::DoCalculate();
        return;
    }
    TRok::DoCalculate();
}

void TPITBR_Rok::CheckErrors() {
    if (!PITBRLiczy(this)) {
        TABSRok::CheckErrors();
        return;
    }
    TRok::CheckErrors();
}

// This and the two checks below pass the field itself to the gate, so in a later annex the base
// check for a missing or wrong entry is not run. The tax identifier has no such override and keeps
// its base check in every annex.
void TPITBR_DaneIdentyfikacyjneOsobyFizycznej::CheckNazwisko() {
    if (PITBRLiczy(Nazwisko))
        TDaneIdentyfikacyjneOsobyFizycznej::CheckNazwisko();
}

void TPITBR_DaneIdentyfikacyjneOsobyFizycznej::CheckPierwszeImie() {
    if (PITBRLiczy(PierwszeImie))
        TDaneIdentyfikacyjneOsobyFizycznej::CheckPierwszeImie();
}

void TPITBR_DaneIdentyfikacyjneOsobyFizycznej::CheckDataUrodzenia() {
    if (PITBRLiczy(DataUrodzenia))
        TDaneIdentyfikacyjneOsobyFizycznej::CheckDataUrodzenia();
}

void TPITBR_LacznaLiczbaPITBR::DoCalculate() {
    TABSLiczba::DoCalculate();
    TPITBR* a = Annex(this);
    if (!PITBRLiczy(this) || !a)
        return;
    // Overwrites the field with the size of the list on each calculation: three annexes give 3 in
    // the first one. An annex standing outside a list has nothing to count, and its field is left
    // alone.
    if (TVimoBR* list = a->Lista())
        SetValue(list->Count());
}

// Has to give the same answer as the gate in DoCalculate: true in the first annex, false in later
// ones, where no total is written.
bool TPITBR_LacznaLiczbaPITBR::Liczona() {
    return PITBRLiczy(this);
}

TUserMsg TPITBR_LacznaLiczbaPITBR::NiePodano() const {
    return Komunikat(komunikat::NiePodanoLacznejLiczbyZalacznikow);
}

TUserMsg TPITBR_LacznaLiczbaPITBR::Niezgodna() const {
    return Komunikat(komunikat::PodanoLiczbeZalacznikowNiezgodna);
}

// ---- the annex ----

void TPITBR::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"PIT/BR");
    Version = u"1";
    // KogoDane() hands over whose data the block shows; PierwszyPITB uses the same value to choose
    // the PIT/B list, so both refer to one person.
    PITBR_DaneIdentyfikacyjne =
        CreateChild<TPITBR_DaneIdentyfikacyjneOsobyFizycznej>(true, u"", true, KogoDane());
    PITBR_DaneIdentyfikacyjne->NrIdent->SetCaption(u"Identyfikator podatkowy NIP podatnika");
    // The identifier is limited to NIP; PESEL is switched off to match the caption.
    PITBR_DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    PITBR_DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
    PITBR_Rok = CreateChild<TPITBR_Rok>(true, u"Rok");
    PITBR_LacznaLiczbaPITBR =
        CreateChild<TPITBR_LacznaLiczbaPITBR>(true, u"Łączna liczba składanych załączników PIT/BR");
    PITBR_PodatnikMikroprzedsiebiorMalySredni =
        CreateChild<TPITBR_PodatnikMikroprzedsiebiorMalySredni>(
            true, u"Podatnik jest mikroprzedsiębiorcą, małym lub średnim przedsiębiorcą w "
                  u"rozumieniu przepisów o swobodzie działalności gospodarczej");
    PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1 =
        CreateChild<TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1>(
            true, u"Koszty kwalifikowane dotyczące należności i składek, o których mowa w art. "
                  u"26e ust. 2 pkt 1 ustawy");
    PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc =
        CreateChild<TPITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc>();
    // The cap holds a plain pointer to its source, so the costs field has to be created first.
    // Procent is a whole percentage, since the calculation divides by 100.
    PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc->Zrodlo =
        PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1;
    PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1Limit30Proc->Procent = 30;
    PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1 =
        CreateChild<TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1>(
            true, u"Kwota podlegająca odliczeniu na podstawie art. 26e ust. 7 pkt 1 ustawy");
    // The question already exists at this point, because the amount field creates it in its own
    // InitializeChilds.
    auto* pytanie1 = PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1
                         ->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan;
    const std::u16string uwaga =
        u"\r\nUwaga: sprawdź WYŁĄCZENIA wymienione w art. 26e ustawy dotyczące podlegania "
        u"odliczeniu.";
    // The field number is read from the costs field, so that field must exist before the caption
    // is put together.
    pytanie1->SetCaption(u"Czy program ma obliczyć maksymalną kwotę (30% kwoty z poz. " +
                         PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->NumerPola() + u")?" +
                         uwaga);
    // Without this link the question's CheckErrors returns early and an unanswered question goes
    // unreported.
    pytanie1->Koszty = PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1;
    PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2 =
        CreateChild<TPITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2>(
            true, u"Koszty kwalifikowane dotyczące nabycia materiałów i surowców, o których mowa "
                  u"w art. 26e ust. 2 pkt 2 ustawy");
    PITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3 =
        CreateChild<TPITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3>(
            true, u"Koszty kwalifikowane dotyczące m.in. ekspertyz, opinii, usług doradczych, o "
                  u"których mowa w art. 26e ust. 2 pkt 3 ustawy");
    PITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4 =
        CreateChild<TPITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4>(
            true, u"Koszty kwalifikowane dotyczące odpłatnego korzystania z aparatury "
                  u"naukowo-badawczej, o których mowa w art. 26e ust. 2 pkt 4 ustawy");
    PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3 =
        CreateChild<TPITBR_KosztKwalifikOdpisowAmortyzArt26eUst3>(
            true, u"Koszty kwalifikowane dotyczące odpisów amortyzacyjnych, o których mowa w art. "
                  u"26e ust. 3 ustawy");
    PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3 =
        CreateChild<TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3>(
            true, u"Razem koszty kwalifikowane, o których mowa w art. 26e ust. 2 pkt 2–4 i ust. 3 "
                  u"ustawy");
    // Both caps, 20 and 10 percent, are kept for the same total and calculated side by side; the
    // deduction picks one by the answer about the size of the business.
    PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc =
        CreateChild<TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc>();
    PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc->Zrodlo =
        PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3;
    PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit20Proc->Procent = 20;
    PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc =
        CreateChild<TPITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc>();
    PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc->Zrodlo =
        PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3;
    PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3Limit10Proc->Procent = 10;
    PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2 =
        CreateChild<TPITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2>();
    auto* pytanie2 = PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2
                         ->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan;
    // The caption is joined without blanks, as the form prints it.
    pytanie2->SetCaption(u"Czy program ma obliczyć maksymalną kwotę (20% lub 10% kwoty zpoz. " +
                         PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3->NumerPola() +
                         u" - w zależności od zaznaczonego kwadratu w" + u"poz. " +
                         PITBR_PodatnikMikroprzedsiebiorMalySredni->NumerPola() + u")?" + uwaga);
    pytanie2->Koszty = PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3;
    PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8 =
        CreateChild<TPITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8>(
            true, u"Kwota kosztów kwalifikowanych pozostała do odliczenia z poprzednich lat, na "
                  u"podstawie art. 26e ust. 8 ustawy");
    PITBR_KwKosztKwalifikPodlegOdlicz = CreateChild<TPITBR_KwKosztKwalifikPodlegOdlicz>(
        true, u"Kwota kosztów kwalifikowanych podlegająca odliczeniu");
    PITBR_KwDochZZalaczPITB = CreateChild<TPITBR_KwDochZZalaczPITB>();
    PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG =
        CreateChild<TPITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG>(
            true, u"Kwota kosztów kwalifikowanych podlegająca odliczeniu, ograniczona do "
                  u"wysokości kwoty dochodu z działalności gospodarczej");
    PITBR_BadaniaNaukowe = CreateChild<TPITBR_BadaniaNaukowe>(true, u"Badania naukowe");
    PITBR_PraceRozwojowe = CreateChild<TPITBR_PraceRozwojowe>(true, u"Prace rozwojowe");
    PITBR_RodzajBadanNaukowych =
        CreateChild<TPITBR_RodzajBadanNaukowych>(true, u"Rodzaj badań naukowych");
    // The three units are of the same class and are checked independently, so filling the second
    // while the first is blank raises no message of its own.
    PITBR_DaneJednostkiNaukowej_1 =
        CreateChild<TPITBR_DaneJednostkiNaukowej>(true, u"Dane jednostki naukowej");
    PITBR_DaneJednostkiNaukowej_2 =
        CreateChild<TPITBR_DaneJednostkiNaukowej>(true, u"Dane jednostki naukowej");
    PITBR_DaneJednostkiNaukowej_3 =
        CreateChild<TPITBR_DaneJednostkiNaukowej>(true, u"Dane jednostki naukowej");
}

void TPITBR::DoCalculate() {
    TZalacznikKogoData::DoCalculate();
}

// A later annex adds research units only: whatever else it holds is reported.
void TPITBR::CheckErrors() {
    TZalacznikKogoData::CheckErrors();
    if (CzyJestToPierwszyZalacznik())
        return;
    // Tax identifier and research units are left out because a later annex may hold them. A new
    // field on the form that belongs to the first annex only has to be added here, or entries in
    // later ones pass unreported.
    TPoleFormularza* const pola[] = {
        PITBR_Rok,
        PITBR_LacznaLiczbaPITBR,
        PITBR_DaneIdentyfikacyjne->Nazwisko,
        PITBR_DaneIdentyfikacyjne->PierwszeImie,
        PITBR_DaneIdentyfikacyjne->DataUrodzenia,
        PITBR_PodatnikMikroprzedsiebiorMalySredni,
        PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1,
        PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1
            ->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan,
        PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1,
        PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2,
        PITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3,
        PITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4,
        PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3,
        PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3,
        PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2
            ->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan,
        PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2,
        PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8,
        PITBR_KwKosztKwalifikPodlegOdlicz,
        PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG,
        PITBR_BadaniaNaukowe,
        PITBR_PraceRozwojowe,
        PITBR_RodzajBadanNaukowych,
    };
    // A value the program proposed (the year) is not the user's entry.
    for (TPoleFormularza* p : pola)
        if (p && !p->Empty() && p->LastUpdateBy() != lubCalculations)
            p->AddErr(errLow, Komunikat(komunikat::WKolejnychNieWypelniac), {p->NumerPola()});
}

TVimoBR* TPITBR::Lista() const {
    return dynamic_cast<TVimoBR*>(Parent());
}

// An annex with no list above it counts as the first, so it calculates and reports as usual. If
// its parent list is still empty, the answer is false.
bool TPITBR::CzyJestToPierwszyZalacznik() const {
    TVimoBR* list = Lista();
    return !list || (list->Count() > 0 && list->GetItem(0) == this);
}

// Unlike the test above, falls back to this annex for an empty list too, so the result is never
// null for a list that holds its items, and callers use it without a check.
TPITBR* TPITBR::Pierwszy() const {
    TVimoBR* list = Lista();
    return list && list->Count() > 0 ? list->Item(0) : const_cast<TPITBR*>(this);
}

bool TPITBR::CzyWykonywacObliczeniaIKomunikaty(const TFormNode* AField) const {
    if (CzyJestToPierwszyZalacznik())
        return true;
    // Climbs from the field towards the annex and stops there. A postal code, for example, passes
    // through its address to the research unit and gets true, while a cost field reaches the annex
    // at once and gets false.
    for (const TFormNode* p = AField; p && p != this; p = p->Parent())
        if (p == PITBR_DaneIdentyfikacyjne->NrIdent ||
            dynamic_cast<const TPITBR_DaneJednostkiNaukowej*>(p))
            return true;
    return false;
}

// The position in the list decides the role: the annex at index 0 carries the amounts, and those
// after it add research units.
TPITBR* TVimoBR::AddPITBR() {
    return CreateItem<TPITBR>(true, std::u16string(u"PIT/BR"));
}

} // namespace vimo
