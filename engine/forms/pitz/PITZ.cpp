/*
 * Builds the PIT/Z annex, computes its positions and checks them against the return it hangs
 * under. InitializeChilds creates the tree; UstawPozycje then gathers pointers to the positions,
 * which UstawPodpisy uses for captions and PowiazWyniki for giving result fields their operands.
 * When calculated, a field finds its annex through AnnexOf and asks it for the return's kind,
 * flags and PIT/B list, looked up anew through Zeznanie() at each call. Part B belongs to the
 * exemption year and part C to the five years; the return's flags decide which part applies.
 */
#include "engine/forms/pitz/PITZ.h"
#include "engine/core/EngineYear.h"

#include "engine/core/GlobalSettings.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitz/PITZMessages.h"

namespace vimo {

using namespace pitz;

namespace {

const TUserMsg& Msg(int ANumer) {
    return UserMsgObliczen(ANumer);
}

// Keeps an empty field apart from one holding 0, a difference the calculations below depend on. A
// null pointer reads as empty, so an operation may leave its second operand unset.
std::optional<Amount> Wartosc(TPFKwotowe* AField) {
    return AField && !AField->Empty() ? std::optional<Amount>(AField->Value()) : std::nullopt;
}

TPITZ* AnnexOf(const TFormNode* ANode) {
    return ANode->FindParent<TPITZ>();
}

// Maps a position to the matching total in a PIT/B. Callers dereference the result without testing
// it, so a new TPolePITB value needs its own case here; falling out of the switch gives null.
TPFKwotowe* KwotaPITB(TPITB* APITB, TPolePITB APole) {
    TPITB_LaczneKwoty* l = APITB->PITB_LaczneKwoty;
    switch (APole) {
    case TPolePITB::PrzychKraj:
        return l->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych;
    case TPolePITB::PrzychZagr:
        return l->PITB_LacznyPrzych->PITB_ppZagrLacznyPrzych;
    case TPolePITB::KosztyKraj:
        return l->PITB_LaczneKoszty->PITB_ppKrajLaczneKoszty;
    case TPolePITB::KosztyZagr:
        return l->PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty;
    case TPolePITB::Dochod:
        return l->PITB_LacznyDochod;
    case TPolePITB::Strata:
        return l->PITB_LacznaStrata;
    }
    return nullptr;
}

// The domestic and the foreign amount share one message; the position number that
// ValueNotEqualMessage passes as argument tells them apart.
int KomunikatPITB(TPolePITB APole) {
    switch (APole) {
    case TPolePITB::PrzychKraj:
    case TPolePITB::PrzychZagr:
        return komunikat::PrzychodZPITB;
    case TPolePITB::KosztyKraj:
    case TPolePITB::KosztyZagr:
        return komunikat::KosztyZPITB;
    case TPolePITB::Dochod:
        return komunikat::DochodZPITB;
    case TPolePITB::Strata:
        return komunikat::StrataZPITB;
    }
    return komunikat::PrzychodZPITB;
}

// Income and loss are single totals without a domestic and a foreign sub-field. TPITZ_KwotaZPITB
// treats them separately, both when it calculates and when it looks for the source of a mismatch.
bool Laczna(TPolePITB APole) {
    return APole == TPolePITB::Dochod || APole == TPolePITB::Strata;
}

// The part's flag is set on a return that fills the part from PIT/B: the exemption year on a
// PIT-36 for part B; the five years on a PIT-36 or a PIT-36L for part C.
bool CzescZPITB(TPITZ* AAnnex, bool ACzescC) {
    // Rodzaj() returns an optional. With no return above the annex it is empty and compares
    // unequal to each kind, so neither part counts as filled from PIT/B.
    const auto rodzaj = AAnnex->Rodzaj();
    if (!ACzescC)
        return rodzaj == TPITZRodzajZeznania::PIT36 && AAnnex->FlagaRokuZwolnienia();
    return (rodzaj == TPITZRodzajZeznania::PIT36 || rodzaj == TPITZRodzajZeznania::PIT36L) &&
           AAnnex->FlagaPieciuLat();
}

// 0 stands for an absent list as well as an empty one, so a positive result means that ListaPITB()
// is not null.
int32_t LiczbaPITB(TPITZ* AAnnex) {
    TVimoB* lista = AAnnex->ListaPITB();
    return lista ? lista->Count() : 0;
}

// The first filled position of a part, walking its sections and in each its positions.
TFormNode* PierwszaWypelniona(TFormNode* ACzesc) {
    // Looks exactly two levels down: a position has to be a direct child of a section, and a
    // section a direct child of the part. A position made of sub-fields is judged by its own
    // Empty().
    for (int32_t s = 0; s < ACzesc->ChildCount(); ++s) {
        TFormNode* sekcja = ACzesc->GetChilds(s);
        for (int32_t p = 0; p < sekcja->ChildCount(); ++p)
            if (!sekcja->GetChilds(p)->Empty())
                return sekcja->GetChilds(p);
    }
    return nullptr;
}

} // namespace

// ---- amounts from PIT/B ----

void TPITZ_KwotaZPITB::DoCalculate() {
    // After the base calculation a revenue or cost amount has three outcomes. On a PIT-36 with the
    // part's flag set it takes the amount of the first PIT/B; with the flag clear it is emptied;
    // on a PIT-37 it is left alone.
    TKwota2Nieujemna::DoCalculate();
    TPITZ* annex = AnnexOf(this);
    if (!annex)
        return;
    const auto rodzaj = annex->Rodzaj();
    const bool zwrotZPITB = CzescZPITB(annex, CzescC());
    // Income and loss are settled before the kind of return is examined, so without a flagged
    // matching return they are emptied, even on a PIT-37 where revenue and costs stay as typed.
    // They use DajPierwszyPITB, which on a PIT-36L also yields nothing when no PIT/B is enabled.
    if (Laczna(PolePITB())) {
        TPITB* pitb = zwrotZPITB ? annex->DajPierwszyPITB() : nullptr;
        SetNullableValue(pitb ? KwotaPITB(pitb, PolePITB())->NullableValue() : std::nullopt);
        return;
    }
    // Part B is filled from PIT/B only on a PIT-36; part C on a PIT-36 and a PIT-36L. Any other
    // return leaves the amount as typed.
    const bool wlasciwyZwrot =
        CzescC() ? (rodzaj == TPITZRodzajZeznania::PIT36 || rodzaj == TPITZRodzajZeznania::PIT36L)
                 : rodzaj == TPITZRodzajZeznania::PIT36;
    if (!wlasciwyZwrot)
        return;
    // The return is of the right kind but its flag is clear: an amount copied while the flag was
    // still set must not remain.
    if (!zwrotZPITB) {
        SetEmpty(true);
        return;
    }
    // With the flag set but no PIT/B in the list the field keeps its value, whereas income and
    // loss above become empty. The list itself may be null.
    TVimoB* lista = annex->ListaPITB();
    if (lista && lista->Count() > 0)
        SetNullableValue(KwotaPITB(lista->Item(0), PolePITB())->NullableValue());
}

// Chooses the error for a mismatch in this field. The general message stands when the part is not
// filled from PIT/B; without a source the error says that no PIT/B is attached; otherwise it names
// the kind of PIT/B amount. The source is picked by the same split as in DoCalculate, and the two
// must be changed together.
std::unique_ptr<TError> TPITZ_KwotaZPITB::ValueNotEqualMessage() {
    TPITZ* annex = AnnexOf(this);
    if (!annex || !CzescZPITB(annex, CzescC()))
        return TKwota2Nieujemna::ValueNotEqualMessage();
    const TFormatArgs args{NumerPola()};
    TPITB* zrodlo = nullptr;
    if (Laczna(PolePITB())) {
        zrodlo = annex->DajPierwszyPITB();
    } else if (LiczbaPITB(annex) > 0) {
        // LiczbaPITB has just returned a positive count, so the list exists and has a first item.
        zrodlo = annex->ListaPITB()->Item(0);
        // A typed value equal to the PIT/B's is not named as coming from it.
        if (Wartosc(this) == Wartosc(KwotaPITB(zrodlo, PolePITB())))
            return TKwota2Nieujemna::ValueNotEqualMessage();
    }
    // An income or loss field arrives here without a source not just when the list is empty, but
    // also on a PIT-36L where all the PIT/B annexes are disabled.
    if (!zrodlo)
        return std::make_unique<TError>(errHigh, args, Msg(komunikat::NieZalaczonoPITB));
    return std::make_unique<TError>(errHigh, args, Msg(KomunikatPITB(PolePITB())));
}

// ---- totals and differences ----

void TPITZ_SumaCzesci::DoCalculate() {
    // An empty operand counts as 0 as long as the other is filled: 300 and empty give 300. Two
    // empty operands give an empty total and not 0. Until both pointers are set, the field keeps
    // what the base calculation left.
    TKwota2Nieujemna::DoCalculate();
    if (!FA || !FB)
        return;
    const auto a = Wartosc(FA);
    const auto b = Wartosc(FB);
    if (!a && !b)
        SetEmpty(true);
    else
        SetValue(a.value_or(Amount()) + b.value_or(Amount()));
}

void TPITZ_Wynik::DoCalculate() {
    // One class serves copies, differences and sums; PowiazWyniki supplies the operation and the
    // operands. For a = 100 and b = 150, Kopia gives 100, Nadwyzka leaves the field empty, Max0
    // gives 0 and Suma gives 250. With both operands empty the result is empty in each of them.
    TKwota2Nieujemna::DoCalculate();
    if (!FA)
        return;
    const auto a = Wartosc(FA);
    const auto b = Wartosc(FB);
    const Amount va = a.value_or(Amount());
    const Amount vb = b.value_or(Amount());
    switch (FDzialanie) {
    case Dzialanie::Kopia:
        // The optional is passed on as it is, so an empty source empties the copy where the
        // unwrapped va would write 0.
        SetNullableValue(a);
        return;
    case Dzialanie::Nadwyzka:
        // Used in pairs with the operands swapped, for income and for loss. Revenue 100 and costs
        // 150 leave the income empty and put 50 in the loss; equal amounts put 0 in both.
        if ((!a && !b) || va < vb)
            SetEmpty(true);
        else
            SetValue(va - vb);
        return;
    case Dzialanie::Max0:
        // Differs from Nadwyzka in one case: when b exceeds a the field shows 0 and does not
        // become empty.
        if (!a && !b)
            SetEmpty(true);
        else
            SetValue(vb <= va ? va - vb : Amount());
        return;
    case Dzialanie::Suma:
        if (!a && !b)
            SetEmpty(true);
        else
            SetValue(va + vb);
        return;
    }
}

// ---- the year of the exemption ----

void TPITZ_RokObjetyZwolnieniem::DoCalculate() {
    // The year is held both here and in the return, and this step brings the two into line. With
    // ShortLock() set the year here goes up to the return; otherwise the return's year comes down.
    // This happens only in a calculation and only while the five-year flag is set.
    TPFNumeryczne::DoCalculate();
    TPITZ* annex = AnnexOf(this);
    if (annex && GlobalSettings()->Calculation() && annex->FlagaPieciuLat()) {
        // Not null at this point, because FlagaPieciuLat() is true only if a return was found. The
        // year field it hands out may still be null and is tested below.
        TPITZZeznanieGlowne* zeznanie = annex->Zeznanie();
        TPFNumeryczne* rok = zeznanie->PITZRokZwolnienia(annex->KogoDane());
        const auto rodzaj = annex->Rodzaj();
        if (rok && rodzaj == TPITZRodzajZeznania::PIT36L) {
            // On a PIT-36L an empty year is not passed on in either direction. A locked but empty
            // year here goes to the other branch and takes the return's year, and an empty year in
            // the return leaves this one untouched.
            if (ShortLock() && !Empty()) {
                // The return's own lock wins over the value from here. Writing only on a
                // difference means that a repeated pass changes nothing.
                if (!rok->CalcLock() && (rok->Empty() || rok->Value() != Value()))
                    rok->SetValue(Value());
            } else if (!rok->Empty() && (Empty() || rok->Value() != Value())) {
                SetValue(rok->Value());
            }
        } else if (rok && rodzaj == TPITZRodzajZeznania::PIT36) {
            // On a PIT-36 emptiness travels like a value. A locked empty year here clears a 2019
            // in the return, and an empty year in the return clears a 2019 here when neither
            // ShortLock() nor CalcLock() holds it.
            if (ShortLock()) {
                if (!rok->CalcLock()) {
                    // Value() is compared only once both fields are known to be filled; the
                    // combinations with an empty side are sorted out first.
                    if (Empty() && !rok->Empty())
                        rok->SetEmpty(true);
                    else if (!Empty() && (rok->Empty() || rok->Value() != Value()))
                        rok->SetValue(Value());
                }
            } else if (!CalcLock()) {
                if (rok->Empty() && !Empty())
                    SetEmpty(true);
                else if (!rok->Empty() && (Empty() || rok->Value() != Value()))
                    SetValue(rok->Value());
            }
        }
    }
    // The year is an input shared with the return and not a computed result. The mark is cleared
    // here and once more after the base AfterCalculate, so it stays off after either step.
    SetIsResultField(false);
}

void TPITZ_RokObjetyZwolnieniem::AfterCalculate() {
    TPFNumeryczne::AfterCalculate();
    SetIsResultField(false);
}

// ---- sections ----

void TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy::
    InitializeChilds() {
    // The base call comes first in each of these overrides. The positions are created as direct
    // children of their section, the depth at which PierwszaWypelniona looks, and the pointers
    // stored here are read later by UstawPozycje.
    TFormNode::InitializeChilds();
    PITZ_WszystkiePrzychody = CreateChild<TPITZ_WszystkiePrzychody>(true, u"Przychody");
    PITZ_WszystkieKoszty = CreateChild<TPITZ_WszystkieKoszty>(true, u"Koszty uzyskania przychodów");
    PITZ_WszystkieDochody = CreateChild<TPITZ_WszystkieDochody>(true, u"Dochód");
    PITZ_WszystkieStraty = CreateChild<TPITZ_WszystkieStraty>(true, u"Strata");
}

void TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy::
    InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZ_PrzychodyNiezwolnione = CreateChild<TPITZ_PrzychodyNiezwolnione>(true, u"Przychód");
    PITZ_KosztyNiezwolnione =
        CreateChild<TPITZ_KosztyNiezwolnione>(true, u"Koszty uzyskania przychodu");
    PITZ_DochodyNiezwolnione = CreateChild<TPITZ_DochodyNiezwolnione>(true, u"Dochód");
    PITZ_StratyNiezwolnione = CreateChild<TPITZ_StratyNiezwolnione>(true, u"Strata");
}

void TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy::
    InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZ_PrzychodyZwolnione = CreateChild<TPITZ_PrzychodyZwolnione>(true, u"Przychód");
    PITZ_KosztyZwolnione = CreateChild<TPITZ_KosztyZwolnione>(true, u"Koszty uzyskania przychodu");
    PITZ_DochodyZwolnione = CreateChild<TPITZ_DochodyZwolnione>(true, u"Dochód");
    PITZ_StratyZwolnione = CreateChild<TPITZ_StratyZwolnione>(true, u"Strata");
}

void TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy::
    InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZ_LacznyPrzych = CreateChild<TPITZ_LacznyPrzych>(true, u"Przychody");
    PITZ_LaczneKoszty = CreateChild<TPITZ_LaczneKoszty>(true, u"Koszty uzyskania przychodów");
    PITZ_LacznyDochod = CreateChild<TPITZ_LacznyDochod>(true, u"Dochód");
    // Exempt income has a position of its own next to the remaining income. The loss has no such
    // split: PowiazWyniki adds the exempt and the non-exempt loss into the single field below.
    PITZ_LacznyDochodObjetyZwolnieniem =
        CreateChild<TPITZ_LacznyDochodObjetyZwolnieniem>(true, u"Dochód objęty zwolnieniem");
    PITZ_LacznaStrata = CreateChild<TPITZ_LacznaStrata>(true, u"Strata");
}

void TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej::InitializeChilds() {
    TFormNode::InitializeChilds();
    // The four sections of part B. UstawPozycje dereferences each of them and their positions, so
    // they all have to exist before it runs.
    PITZ_LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy =
        CreateChild<
            TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy>(
            true, u"Łączny przychód, koszty, dochód lub strata podatnika z działalności "
                  u"gospodarczej, w tym objętej zwolnieniem na podstawie art. 44 ust. 7a ustawy");
    PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy =
        CreateChild<
            TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy>(
            true, u"Przychód, koszty, dochód lub strata podatnika z działalności gospodarczej "
                  u"nieobjętej zwolnieniem na podstawie art. 44 ust. 7a ustawy");
    PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy =
        CreateChild<
            TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy>(
            true, u"Przychód, koszty, dochód lub strata podatnika z działalności gospodarczej "
                  u"objętej zwolnieniem na podstawie art. 44 ust. 7a ustawy");
    LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy =
        CreateChild<
            TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy>(
            true, u"Łączny przychód, koszty, dochód lub strata podatnika z działalności "
                  u"gospodarczej, z wyodrębnieniem dochodu z działalności gospodarczej objętej "
                  u"zwolnieniem na podstawie art. 44 ust. 7a ustawy");
}

void TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej::InitializeChilds() {
    TFormNode::InitializeChilds();
    // Revenue and costs have a domestic and a foreign sub-field, while income and loss are single
    // amounts. This is the same division that Laczna() makes.
    PITZ_PrzychodZPITB = CreateChild<TPITZ_PrzychodZPITB>(true, u"Przychody");
    PITZ_KosztyZPITB = CreateChild<TPITZ_KosztyZPITB>(true, u"Koszty uzyskania przychodu");
    PITZ_DochodZPITB = CreateChild<TPITZ_DochodZPITB>(true, u"Dochód");
    PITZ_StrataZPITB = CreateChild<TPITZ_StrataZPITB>(true, u"Strata");
}

void TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy::
    InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZ_RokObjetyZwolnieniem = CreateChild<TPITZ_RokObjetyZwolnieniem>(
        true, u"Rok (w którym podatnik korzystał ze zwolnienia na podstawie art. 44 ust. 7a "
              u"ustawy)");
    // PowiazWyniki uses this amount as an operand only: it reduces the loss taken from PIT/B, and
    // whatever exceeds that loss is added to the income.
    PITZ_KwotaSplatyKredytuPodatkowego = CreateChild<TPITZ_KwotaSplatyKredytuPodatkowego>(
        true, u"20% kwoty dochodu wykazanego w zeznaniu PIT-36 składanym za rok podatkowy objęty "
              u"zwolnieniem, o którym mowa w art. 44 ust. 7a ustawy");
    PITZ_StrataDGArt44Ust7f = CreateChild<TPITZ_StrataDGArt44Ust7f>(
        true, u"Strata z działalności gospodarczej po doliczeniu na podstawie art. 44 ust. 7f "
              u"ustawy");
    PITZ_DochPodlegajacyDolDoDGArt44ust7f = CreateChild<TPITZ_DochPodlegajacyDolDoDGArt44ust7f>(
        true, u"Dochód podlegający doliczeniu do dochodu z działalności gospodarczej na podstawie "
              u"art. 44 ust. 7f ustawy");
    PITZ_DochDGPoDoliczeniuArt44Ust7f = CreateChild<TPITZ_DochDGPoDoliczeniuArt44Ust7f>(
        true, u"Dochód z działalności gospodarczej po doliczeniu na podstawie art. 44 ust. 7f "
              u"ustawy");
}

void TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy::
    InitializeChilds() {
    TFormNode::InitializeChilds();
    // Nothing new is worked out in this section. PowiazWyniki turns the domestic and foreign
    // sub-fields, the income and the loss into copies of positions from the two sections before
    // it.
    PITZ_LacznyPrzychArt44Ust7f = CreateChild<TPITZ_LacznyPrzychArt44Ust7f>(true, u"Przychody");
    PITZ_LaczneKosztyArt44Ust7f =
        CreateChild<TPITZ_LaczneKosztyArt44Ust7f>(true, u"Koszty uzyskania przychodu");
    PITZ_LacznyDochodArt44Ust7f = CreateChild<TPITZ_LacznyDochodArt44Ust7f>(true, u"Dochód");
    PITZ_LacznaStrataArt44Ust7f = CreateChild<TPITZ_LacznaStrataArt44Ust7f>(true, u"Strata");
}

void TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy::InitializeChilds() {
    TFormNode::InitializeChilds();
    PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej =
        CreateChild<TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej>(
            true, u"Przychód, koszty, dochód lub strata podatnika z działalności gospodarczej");
    KwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy =
        CreateChild<
            TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy>(
            true, u"Kwoty zwiększające dochód/zmniejszające stratę z działalności gospodarczej na "
                  u"podstawie art. 44 ust. 7f ustawy");
    LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy =
        CreateChild<
            TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy>(
            true, u"Łączny przychód, koszty, dochód lub strata podatnika z działalności "
                  u"gospodarczej na podstawie art. 44 ust. 7f ustawy");
}

// ---- the annex ----

void TPITZ::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"PIT/Z");
    Version = u"6a";
    Rok = CreateChild<TPITZ_Rok>(true, u"Rok");
    DaneIdentyfikacyjneOsobyFizycznej = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, u"Dane identyfikacyjne", true, KogoDane());
    // The annex accepts a NIP and no PESEL, so the caption of the shared identification field is
    // changed to name the NIP.
    DaneIdentyfikacyjneOsobyFizycznej->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjneOsobyFizycznej->NrIdent->SetPESELEnabled(false);
    DaneIdentyfikacyjneOsobyFizycznej->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(
        u"Identyfikator podatkowy NIP");
    PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej =
        CreateChild<TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej>(
            true, u"Dane dotyczące pozarolniczej działalności gospodarczej, zwanej dalej "
                  u"\"działalnością gospodarczą\"");
    PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy =
        CreateChild<TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy>(
            true, u"Dane dotyczące doliczenia na podstawie art. 44 ust. 7f ustawy");
    // The order matters: UstawPozycje needs both parts created above, and the two calls after it
    // dereference the pointers it stores.
    UstawPozycje();
    UstawPodpisy();
    PowiazWyniki();
}

// Gives the annex direct pointers to positions that lie several levels down; they are aliases of
// the nodes in the tree, not further nodes. b1 to b4 are the sections of part B in the order of
// their creation. A position added to a section needs its alias here before PowiazWyniki or
// CheckErrors can use it.
void TPITZ::UstawPozycje() {
    auto* b = PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej;
    auto* b1 =
        b->PITZ_LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy;
    auto* b2 =
        b->PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy;
    auto* b3 =
        b->PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy;
    auto* b4 =
        b->LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy;
    PITZ_WszystkiePrzychody = b1->PITZ_WszystkiePrzychody;
    PITZ_ppKrajWszystkiePrzychody = PITZ_WszystkiePrzychody->PITZ_ppKrajWszystkiePrzychody;
    PITZ_ppZagrWszystkiePrzychody = PITZ_WszystkiePrzychody->PITZ_ppZagrWszystkiePrzychody;
    PITZ_WszystkieKoszty = b1->PITZ_WszystkieKoszty;
    PITZ_ppKrajWszystkieKoszty = PITZ_WszystkieKoszty->PITZ_ppKrajWszystkieKoszty;
    PITZ_ppZagrWszystkieKoszty = PITZ_WszystkieKoszty->PITZ_ppZagrWszystkieKoszty;
    PITZ_WszystkieDochody = b1->PITZ_WszystkieDochody;
    PITZ_WszystkieStraty = b1->PITZ_WszystkieStraty;
    PITZ_PrzychodyNiezwolnione = b2->PITZ_PrzychodyNiezwolnione;
    PITZ_KosztyNiezwolnione = b2->PITZ_KosztyNiezwolnione;
    PITZ_DochodyNiezwolnione = b2->PITZ_DochodyNiezwolnione;
    PITZ_StratyNiezwolnione = b2->PITZ_StratyNiezwolnione;
    PITZ_PrzychodyZwolnione = b3->PITZ_PrzychodyZwolnione;
    PITZ_KosztyZwolnione = b3->PITZ_KosztyZwolnione;
    PITZ_DochodyZwolnione = b3->PITZ_DochodyZwolnione;
    PITZ_StratyZwolnione = b3->PITZ_StratyZwolnione;
    PITZ_LacznyPrzych = b4->PITZ_LacznyPrzych;
    PITZ_ppKrajLacznyPrzych = PITZ_LacznyPrzych->PITZ_ppKrajLacznyPrzych;
    PITZ_ppZagrLacznyPrzych = PITZ_LacznyPrzych->PITZ_ppZagrLacznyPrzych;
    PITZ_LaczneKoszty = b4->PITZ_LaczneKoszty;
    PITZ_ppKrajLaczneKoszty = PITZ_LaczneKoszty->PITZ_ppKrajLaczneKoszty;
    PITZ_ppZagrLaczneKoszty = PITZ_LaczneKoszty->PITZ_ppZagrLaczneKoszty;
    PITZ_LacznyDochod = b4->PITZ_LacznyDochod;
    PITZ_LacznyDochodObjetyZwolnieniem = b4->PITZ_LacznyDochodObjetyZwolnieniem;
    PITZ_LacznaStrata = b4->PITZ_LacznaStrata;

    // Part C runs from the amounts taken from PIT/B (c1) through the addition for the exemption
    // year (c2) to the final totals (c3).
    auto* c = PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy;
    auto* c1 = c->PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej;
    auto* c2 =
        c->KwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy;
    auto* c3 =
        c->LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy;
    PITZ_PrzychodZPITB = c1->PITZ_PrzychodZPITB;
    PITZ_ppKrajPrzychodZPITB = PITZ_PrzychodZPITB->PITZ_ppKrajPrzychodZPITB;
    PITZ_ppZagrPrzychodZPITB = PITZ_PrzychodZPITB->PITZ_ppZagrPrzychodZPITB;
    PITZ_KosztyZPITB = c1->PITZ_KosztyZPITB;
    PITZ_ppKrajKosztyZPITB = PITZ_KosztyZPITB->PITZ_ppKrajKosztyZPITB;
    PITZ_ppZagrKosztyZPITB = PITZ_KosztyZPITB->PITZ_ppZagrKosztyZPITB;
    PITZ_DochodZPITB = c1->PITZ_DochodZPITB;
    PITZ_StrataZPITB = c1->PITZ_StrataZPITB;
    PITZ_RokObjetyZwolnieniem = c2->PITZ_RokObjetyZwolnieniem;
    PITZ_KwotaSplatyKredytuPodatkowego = c2->PITZ_KwotaSplatyKredytuPodatkowego;
    PITZ_StrataDGArt44Ust7f = c2->PITZ_StrataDGArt44Ust7f;
    PITZ_DochPodlegajacyDolDoDGArt44ust7f = c2->PITZ_DochPodlegajacyDolDoDGArt44ust7f;
    PITZ_DochDGPoDoliczeniuArt44Ust7f = c2->PITZ_DochDGPoDoliczeniuArt44Ust7f;
    PITZ_LacznyPrzychArt44Ust7f = c3->PITZ_LacznyPrzychArt44Ust7f;
    PITZ_ppKrajLacznyPrzychArt44Ust7f =
        PITZ_LacznyPrzychArt44Ust7f->PITZ_ppKrajLacznyPrzychArt44Ust7f;
    PITZ_ppZagrLacznyPrzychArt44Ust7f =
        PITZ_LacznyPrzychArt44Ust7f->PITZ_ppZagrLacznyPrzychArt44Ust7f;
    PITZ_LaczneKosztyArt44Ust7f = c3->PITZ_LaczneKosztyArt44Ust7f;
    PITZ_ppKrajLaczneKosztyArt44Ust7f =
        PITZ_LaczneKosztyArt44Ust7f->PITZ_ppKrajLaczneKosztyArt44Ust7f;
    PITZ_ppZagrLaczneKosztyArt44Ust7f =
        PITZ_LaczneKosztyArt44Ust7f->PITZ_ppZagrLaczneKosztyArt44Ust7f;
    PITZ_LacznyDochodArt44Ust7f = c3->PITZ_LacznyDochodArt44Ust7f;
    PITZ_LacznaStrataArt44Ust7f = c3->PITZ_LacznaStrataArt44Ust7f;
}

void TPITZ::UstawPodpisy() {
    // The foreign amounts name the article of the return the annex is made for.
    const auto rodzaj = Rodzaj();
    // The kind is read while the annex is being built, so the annex must already be linked to the
    // collectors above it. If no return is found, skala is false and the captions come out as for
    // a return outside the scale.
    const bool skala = rodzaj == TPITZRodzajZeznania::PIT36 || rodzaj == TPITZRodzajZeznania::PIT37;
    const std::u16string krajPrzych = u"Przychody uzyskane na terytorium RP";
    const std::u16string krajKoszty = u"Kwota kosztów uzyskania przychodu - poniesionych w celu "
                                      u"osiągnięcia przychodów uzyskanych na terytorium RP";
    const std::u16string art279Przych = u"Przychody uzyskane z zagranicy, o których mowa w art. 27 "
                                        u"ust. 9 i 9a ustawy (wykazane także w informacji PIT/ZG)";
    const std::u16string art279Koszty =
        u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów, o "
        u"którym mowa w art. 27 ust. 9 i 9a ustawy (wykazanych także w informacji PIT/ZG)";
    // Outside the scale returns the foreign captions of part B are blank. On a PIT-36L that part
    // does not apply at all, and CheckErrors reports it when filled.
    const std::u16string zagrPrzychB = skala ? art279Przych : std::u16string();
    const std::u16string zagrKosztyB = skala ? art279Koszty : std::u16string();
    // Part C is used on a PIT-36 as well as a PIT-36L, so its foreign amounts need a wording for
    // each.
    const std::u16string zagrPrzychC =
        skala ? art279Przych
              : u"Przychody uzyskane z zagranicy, o których mowa w art. 30c ust. 4 i 5 ustawy "
                u"(wykazane także w informacji PIT/ZG)";
    const std::u16string zagrKosztyC =
        skala ? art279Koszty
              : u"Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów, "
                u"o którym mowa w art. 30c ust. 4 i 5 ustawy (wykazanych także w informacji "
                u"PIT/ZG)";
    // The casts give the braced list a single element type; from different pointer classes the
    // loop could not deduce one.
    for (TFormNode* p : {static_cast<TFormNode*>(PITZ_ppKrajWszystkiePrzychody),
                         static_cast<TFormNode*>(PITZ_ppKrajLacznyPrzych),
                         static_cast<TFormNode*>(PITZ_ppKrajPrzychodZPITB),
                         static_cast<TFormNode*>(PITZ_ppKrajLacznyPrzychArt44Ust7f)})
        p->SetCaption(krajPrzych);
    for (TFormNode* p : {static_cast<TFormNode*>(PITZ_ppKrajWszystkieKoszty),
                         static_cast<TFormNode*>(PITZ_ppKrajLaczneKoszty),
                         static_cast<TFormNode*>(PITZ_ppKrajKosztyZPITB),
                         static_cast<TFormNode*>(PITZ_ppKrajLaczneKosztyArt44Ust7f)})
        p->SetCaption(krajKoszty);
    PITZ_ppZagrWszystkiePrzychody->SetCaption(zagrPrzychB);
    PITZ_ppZagrLacznyPrzych->SetCaption(zagrPrzychB);
    PITZ_ppZagrWszystkieKoszty->SetCaption(zagrKosztyB);
    PITZ_ppZagrLaczneKoszty->SetCaption(zagrKosztyB);
    PITZ_ppZagrPrzychodZPITB->SetCaption(zagrPrzychC);
    PITZ_ppZagrLacznyPrzychArt44Ust7f->SetCaption(zagrPrzychC);
    PITZ_ppZagrKosztyZPITB->SetCaption(zagrKosztyC);
    PITZ_ppZagrLaczneKosztyArt44Ust7f->SetCaption(zagrKosztyC);
}

void TPITZ::PowiazWyniki() {
    using D = TPITZ_Wynik::Dzialanie;
    // Stores plain pointers to the operands, which must outlive the result field. AB is left null
    // for a copy, and Wartosc reads null as empty.
    auto ustaw = [](TPITZ_Wynik* AWynik, D ADzialanie, TPFKwotowe* AA, TPFKwotowe* AB = nullptr) {
        AWynik->FDzialanie = ADzialanie;
        AWynik->FA = AA;
        AWynik->FB = AB;
    };
    // Income and loss share the same two operands in opposite order, and Nadwyzka leaves the
    // negative side empty. Exchanging the operands in one of the two calls would show a loss as
    // income.
    ustaw(PITZ_DochodyNiezwolnione, D::Nadwyzka, PITZ_PrzychodyNiezwolnione,
          PITZ_KosztyNiezwolnione);
    ustaw(PITZ_StratyNiezwolnione, D::Nadwyzka, PITZ_KosztyNiezwolnione,
          PITZ_PrzychodyNiezwolnione);
    ustaw(PITZ_DochodyZwolnione, D::Nadwyzka, PITZ_PrzychodyZwolnione, PITZ_KosztyZwolnione);
    ustaw(PITZ_StratyZwolnione, D::Nadwyzka, PITZ_KosztyZwolnione, PITZ_PrzychodyZwolnione);
    ustaw(PITZ_ppKrajLacznyPrzych, D::Kopia, PITZ_ppKrajWszystkiePrzychody);
    ustaw(PITZ_ppZagrLacznyPrzych, D::Kopia, PITZ_ppZagrWszystkiePrzychody);
    ustaw(PITZ_ppKrajLaczneKoszty, D::Kopia, PITZ_ppKrajWszystkieKoszty);
    ustaw(PITZ_ppZagrLaczneKoszty, D::Kopia, PITZ_ppZagrWszystkieKoszty);
    ustaw(PITZ_LacznyDochod, D::Kopia, PITZ_DochodyNiezwolnione);
    ustaw(PITZ_LacznyDochodObjetyZwolnieniem, D::Kopia, PITZ_DochodyZwolnione);
    // Exempt and non-exempt losses end in one field: 200 and 300 give 500, and if only one of them
    // is filled its amount is taken alone.
    ustaw(PITZ_LacznaStrata, D::Suma, PITZ_StratyZwolnione, PITZ_StratyNiezwolnione);
    // The repayment is set against the loss first. A loss of 1000 and a repayment of 400 leave a
    // loss of 600 and 0 to add; with a repayment of 1500 the loss becomes 0 and 500 remains, which
    // is then added to the income from PIT/B.
    ustaw(PITZ_StrataDGArt44Ust7f, D::Max0, PITZ_StrataZPITB, PITZ_KwotaSplatyKredytuPodatkowego);
    ustaw(PITZ_DochPodlegajacyDolDoDGArt44ust7f, D::Max0, PITZ_KwotaSplatyKredytuPodatkowego,
          PITZ_StrataZPITB);
    ustaw(PITZ_DochDGPoDoliczeniuArt44Ust7f, D::Suma, PITZ_DochPodlegajacyDolDoDGArt44ust7f,
          PITZ_DochodZPITB);
    ustaw(PITZ_ppKrajLacznyPrzychArt44Ust7f, D::Kopia, PITZ_ppKrajPrzychodZPITB);
    ustaw(PITZ_ppZagrLacznyPrzychArt44Ust7f, D::Kopia, PITZ_ppZagrPrzychodZPITB);
    ustaw(PITZ_ppKrajLaczneKosztyArt44Ust7f, D::Kopia, PITZ_ppKrajKosztyZPITB);
    ustaw(PITZ_ppZagrLaczneKosztyArt44Ust7f, D::Kopia, PITZ_ppZagrKosztyZPITB);
    // The ends of the chain: they copy fields that are results themselves, so they are right only
    // after those have been calculated.
    ustaw(PITZ_LacznyDochodArt44Ust7f, D::Kopia, PITZ_DochDGPoDoliczeniuArt44Ust7f);
    ustaw(PITZ_LacznaStrataArt44Ust7f, D::Kopia, PITZ_StrataDGArt44Ust7f);
}

// Returns the nearest collector above that implements the return's interface, or null when the
// annex stands under none. The search is repeated at each call and nothing is cached, so callers
// have to allow for null every time.
TPITZZeznanieGlowne* TPITZ::Zeznanie() const {
    // The return is a form, so only the collectors above the annex can be it.
    for (TFormNode* p = CollectorAbove(); p; p = p->CollectorAbove())
        if (auto* z = dynamic_cast<TPITZZeznanieGlowne*>(p))
            return z;
    return nullptr;
}

// An empty optional means that there is no return above. Comparing it with a kind is then simply
// false, so callers need no separate test.
std::optional<TPITZRodzajZeznania> TPITZ::Rodzaj() const {
    TPITZZeznanieGlowne* z = Zeznanie();
    return z ? std::optional(z->PITZRodzajZeznania()) : std::nullopt;
}

// False covers three cases: no return, a return that offers no such flag for this person, and a
// flag that is not set.
bool TPITZ::FlagaRokuZwolnienia() const {
    TPITZZeznanieGlowne* z = Zeznanie();
    TPFLogiczne* flaga = z ? z->PITZFlagaRokuZwolnienia(KogoDane()) : nullptr;
    return flaga && flaga->Value();
}

bool TPITZ::FlagaPieciuLat() const {
    TPITZZeznanieGlowne* z = Zeznanie();
    TPFLogiczne* flaga = z ? z->PITZFlagaPieciuLat(KogoDane()) : nullptr;
    return flaga && flaga->Value();
}

// Null both without a return and when the return hands out no list for this person, so callers
// test the pointer before they count.
TVimoB* TPITZ::ListaPITB() const {
    TPITZZeznanieGlowne* z = Zeznanie();
    return z ? z->PITZListaPITB(KogoDane()) : nullptr;
}

// Gives the first PIT/B in list order, or null when there is none to use. On a PIT-36L a list
// without an enabled annex counts as empty; on other returns the enabled state is not looked at.
TPITB* TPITZ::DajPierwszyPITB() const {
    TVimoB* lista = ListaPITB();
    if (!lista || lista->Count() == 0)
        return nullptr;
    if (Rodzaj() == TPITZRodzajZeznania::PIT36L && lista->CountEnabled() == 0)
        return nullptr;
    return lista->Item(0);
}

void TPITZ::CheckErrors() {
    TZalacznikKogoData::CheckErrors();
    TPITZZeznanieGlowne* z = Zeznanie();
    // Without a return there is no kind and no flag to check against; the general checks of the
    // base class have already run.
    if (!z)
        return;
    const TPITZRodzajZeznania rodzaj = z->PITZRodzajZeznania();
    const bool pit36 = rodzaj == TPITZRodzajZeznania::PIT36;
    const bool skala = pit36 || rodzaj == TPITZRodzajZeznania::PIT37;
    const bool flagaY = FlagaRokuZwolnienia();
    const bool flagaF = FlagaPieciuLat();

    // A part the return's flags leave out: one message, on its first filled position.
    auto zlaCzesc = [](TFormNode* ACzesc, int AKomunikat, TPFLogiczne* AFlaga) {
        // However many positions of the part are filled, it gets one message at most. AFlaga is
        // null for part B on a PIT-36L and also when the return has no flag field; the message
        // then carries no position number.
        if (ACzesc->DeepEmpty())
            return;
        if (TFormNode* pierwsza = PierwszaWypelniona(ACzesc)) {
            if (AFlaga)
                pierwsza->AddErr(errMid, Msg(AKomunikat), {AFlaga->NumerPola()});
            else
                pierwsza->AddErr(errMid, Msg(AKomunikat));
        }
    };
    auto* czescB = PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej;
    auto* czescC = PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy;
    // Part B on a PIT-36L is reported whatever the flag says, on a PIT-36 only while the flag is
    // clear. On a PIT-37 neither part is reported by these conditions.
    if (rodzaj == TPITZRodzajZeznania::PIT36L)
        zlaCzesc(czescB, komunikat::CzescBNaPIT36L, nullptr);
    else if (pit36 && !flagaY)
        zlaCzesc(czescB, komunikat::CzescBBezKwadratuPIT36, z->PITZFlagaRokuZwolnienia(KogoDane()));
    if (rodzaj == TPITZRodzajZeznania::PIT36L && !flagaF)
        zlaCzesc(czescC, komunikat::CzescCBezKwadratuPIT36L, z->PITZFlagaPieciuLat(KogoDane()));
    else if (pit36 && !flagaF)
        zlaCzesc(czescC, komunikat::CzescCBezKwadratuPIT36, z->PITZFlagaPieciuLat(KogoDane()));

    if (CheckAllErrors() && pit36 && flagaY) {
        auto para = [](TPFKwotowe* APrzychod, TPFKwotowe* AKoszty) {
            // Revenue and costs are expected together, and the message goes to the empty one of
            // the two. A pair that is empty on both sides is accepted.
            if (APrzychod->Empty() && !AKoszty->Empty())
                APrzychod->AddErr(errLow, Msg(komunikat::BrakPrzychodu));
            if (AKoszty->Empty() && !APrzychod->Empty())
                AKoszty->AddErr(errLow, Msg(komunikat::BrakKosztow));
        };
        para(PITZ_PrzychodyNiezwolnione, PITZ_KosztyNiezwolnione);
        para(PITZ_PrzychodyZwolnione, PITZ_KosztyZwolnione);
    }
    if (CheckAllErrors() && skala && flagaY) {
        auto suma = [](TPFKwotowe* AA, TPFKwotowe* AB, TPFKwotowe* ARazem, int AKomunikat) {
            // The message is attached to the first addend but names all three positions. For
            // example, 600 and 500 against a total of 1000 give one message, on the 600.
            if (ARazem->Value() != AA->Value() + AB->Value())
                AA->AddErr(errMid, Msg(AKomunikat),
                           {AA->NumerPola(), AB->NumerPola(), ARazem->NumerPola()});
        };
        suma(PITZ_PrzychodyNiezwolnione, PITZ_PrzychodyZwolnione, PITZ_WszystkiePrzychody,
             komunikat::SumaPrzychodowNierowna);
        suma(PITZ_KosztyNiezwolnione, PITZ_KosztyZwolnione, PITZ_WszystkieKoszty,
             komunikat::SumaKosztowNierowna);
    }
    if (CheckAllErrors() && flagaF) {
        TPITZ_RokObjetyZwolnieniem* rok = PITZ_RokObjetyZwolnieniem;
        // Emptiness is tested first, so a missing year gets its own message and is not also
        // reported as out of range. For the tax year 2021 the years 2016 to 2020 are accepted,
        // while 2015 and 2021 are reported.
        if (rok->Empty())
            rok->AddErr(errLow, Msg(komunikat::NiePodanoRokuZwolnienia));
        else if (rok->Value() < TaxYear() - 5 || rok->Value() > TaxYear() - 1)
            rok->AddErr(errLow, Msg(komunikat::PiecLatPoZwolnieniu));
    }
}

TPITZ* TVimoZ::AddPITZ() {
    return CreateItem<TPITZ>(true, std::u16string(u"PIT/Z"));
}

} // namespace vimo
