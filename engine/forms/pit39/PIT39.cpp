/*
 * Builds the tree of positions of a PIT-39 return and calculates it from the entered amounts and
 * the enabled PIT/ZG annexes. Domestic and foreign parts are summed into revenue, costs and
 * depreciation; these give income or loss, then the exemption, the tax base, the tax, the credit
 * for tax paid abroad and the tax due. The tax due meets the results of the shared flat-tax block
 * in the amount to pay and the overpayment. A position reaches the others through the form above
 * it and reads what they hold at that moment, so its inputs must be calculated first. Empty and
 * zero are kept apart along the way.
 */
#include "engine/forms/pit39/PIT39.h"

#include "engine/core/AnnexCollector.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/Rounding.h"
#include "engine/core/ZestawFormularzy.h"

#include <pugixml.hpp>

namespace vimo {

namespace {

namespace komunikat {
// Catalogue numbers for UserMsgObliczen. The last three are not used by the positions here; they
// reach the shared block through kWariant.
inline constexpr int PodpisPodatnika = 7;
inline constexpr int PrzychodBezKosztow = 10;
inline constexpr int KosztyBezPrzychodu = 13;
inline constexpr int OdpisyBezPrzychodu = 50;
inline constexpr int BrakPITZG = 51;
inline constexpr int PrzychodZPITZG = 52;
inline constexpr int KosztyZPITZG = 53;
inline constexpr int OdpisyZPITZG = 54;
inline constexpr int PodatekZPITZG = 55;
inline constexpr int LiczbaPITZGNiezgodna = 56;
inline constexpr int LiczbaPITZGBezZalacznika = 57;
inline constexpr int WydatkiMieszkaniowe = 58;
inline constexpr int PodatekBezPrzychoduZagranica = 59;
inline constexpr int Przypis3 = 60;
inline constexpr int KorektaU9a = 61;
inline constexpr int KorektaU9b = 62;
} // namespace komunikat

using OptAmount = std::optional<Amount>;

// A position that does not exist reads the same as an empty one, so callers can pass a pointer
// without testing it.
OptAmount Opt(TPFKwotowe* AField) {
    return AField ? AField->NullableValue() : std::nullopt;
}
// Here an empty position counts as zero. Where emptiness decides the result, the callers test Opt
// first and use this for the arithmetic after it.
Amount W(TPFKwotowe* AField) {
    return Opt(AField).value_or(Amount());
}
// Empty parts are skipped, and the sum is empty when no part is filled. So {empty, 5} gives 5,
// {empty, 0} gives 0 and {empty, empty} stays empty, which lets a position with no data remain
// blank instead of showing 0.
OptAmount Suma(std::initializer_list<OptAmount> ACzesci) {
    OptAmount s;
    for (const OptAmount& c : ACzesci)
        if (c)
            s = s.value_or(Amount()) + *c;
    return s;
}
// The result is null for a node with no TPIT39 above it. The calculations test for that and
// return, leaving the field as the base class calculated it.
TPIT39* Form(const TFormNode* ANode) {
    return ANode->FindParent<TPIT39>();
}
std::unique_ptr<TError> Blad(TErrorWeight AWeight, int ANumer, TFormatArgs AArgs = {}) {
    return std::make_unique<TError>(AWeight, AArgs, UserMsgObliczen(ANumer));
}

// ZryczWariant hands out a reference to this object, so it has to outlive the forms; the two paths
// are views of literals, which last as long as the program. With these flags a correction of U9 is
// reported on its row, a W at or below 0 is kept, and a locked N is left alone.
const TZryczWariant kWariant{
    .Przypis = 3,
    .KomunikatPrzypisu = komunikat::Przypis3,
    .KomunikatKorektyU9a = komunikat::KorektaU9a,
    .KomunikatKorektyU9b = komunikat::KorektaU9b,
    .KorektaNaU9 = false,
    .PrzypisWObliczeniu = false,
    .CzyscWynik = false,
    .NotaMimoBlokady = false,
    .SciezkaD1 = u"PIT39.PIT39_RoznicaPomZryczPodAPodZaplZaGranica.Kwota",
    .SciezkaD2 = u"PIT39.PIT39_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota",
};

// The order is fixed by TPIT39::InitializeChilds: entry 0 captions the whole position, entry 1 its
// row a and entry 2 its row b. The texts stop after "poz. " because the position numbers are
// appended there.
constexpr std::u16string_view kZryczPoczatek[] = {
    u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy, jeżeli podatek "
    u"ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ",
    u"Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy, jeżeli "
    u"podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ",
    u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z WYJĄTKIEM art. 30a "
    u"ust. 1 pkt 1-3) ustawy, jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem "
    u"podatku wykazanego w poz. ",
};

} // namespace

// ---- revenue, costs and depreciation ----

void TPIT39_CzescKrajowa::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT39* f = Form(this);
    // A message is drawn by an empty field whose counterpart is filled, so a filled field has
    // nothing to report. Filled means present: an entered 0 counts, because Opt tests presence and
    // not the amount.
    if (!f || !CheckAllErrors() || !Empty())
        return;
    TPFKwotowe* koszty = f->PIT39_Koszty->PIT39_ppKoszty;
    TPFKwotowe* przychod = f->PIT39_Przychod->PIT39_ppPrzychod;
    // One class serves several domestic parts, so the field finds out which one it is by comparing
    // itself with the form's members. A field that is neither the revenue nor the costs adds no
    // message.
    if (this == przychod) {
        // Costs are tested before depreciation, so an empty revenue draws one message even when
        // both of them are filled.
        if (Opt(koszty))
            AddErr(errLow, UserMsgObliczen(komunikat::KosztyBezPrzychodu));
        else if (Opt(f->PIT39_SumaOdpisowAmortyzacyjnych->PIT39_ppSumaOdpisowAmortyzacyjnych))
            AddErr(errLow, UserMsgObliczen(komunikat::OdpisyBezPrzychodu));
    } else if (this == koszty && Opt(przychod)) {
        AddErr(errLow, UserMsgObliczen(komunikat::PrzychodBezKosztow));
    }
}

// Sums one field over the enabled annexes; the derived class picks the field through
// PoleZalacznika. The result is empty when there is no enabled annex or when none of them fills
// the field. Two annexes holding 100 and nothing give 100.
void TPIT39_CzescZPITZG::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    OptAmount suma;
    bool jest = false;
    for (TPITZG* zg : f->WlaczonePITZG()) {
        jest = true;
        suma = Suma({suma, Opt(PoleZalacznika(*zg))});
    }
    SetNullableValue(jest ? suma : std::nullopt);
}

// Picks the message by whether an enabled annex exists: with one, the number specific to the
// position, without one, the shared BrakPITZG. A field outside a form is treated as having no
// annex. The position number travels as the argument in both cases.
std::unique_ptr<TError> TPIT39_CzescZPITZG::ValueNotEqualMessage() {
    TPIT39* f = Form(this);
    const bool zZalacznikiem = f && !f->WlaczonePITZG().empty();
    return Blad(errHigh, zZalacznikiem ? KomunikatZZalacznikiem() : komunikat::BrakPITZG,
                {NumerPola()});
}

// The foreign parts differ in two hooks, the annex field to sum and the message number, while
// TPIT39_CzescZPITZG does the work. The returned pointer still belongs to the annex, and the annex
// must already have its children when this is called.
TPFKwotowe* TPIT39_ppPrzychodZZagranicy::PoleZalacznika(TPITZG& AZG) const {
    return AZG.PIT39->PITZG_DochodNieruchomosci->PITZG_ppBPrzychNieruchomosci;
}
int TPIT39_ppPrzychodZZagranicy::KomunikatZZalacznikiem() const {
    return komunikat::PrzychodZPITZG;
}
TPFKwotowe* TPIT39_ppKosztyZZagranicy::PoleZalacznika(TPITZG& AZG) const {
    return AZG.PIT39->PITZG_DochodNieruchomosci->PITZG_ppBKosztyNieruchomosci;
}
int TPIT39_ppKosztyZZagranicy::KomunikatZZalacznikiem() const {
    return komunikat::KosztyZPITZG;
}
TPFKwotowe* TPIT39_ppSumaOdpisowAmortyzacyjnychZagranica::PoleZalacznika(TPITZG& AZG) const {
    return AZG.PIT39->PITZG_DochodNieruchomosci->PITZG_ppBSumaOdpisowAmort;
}
int TPIT39_ppSumaOdpisowAmortyzacyjnychZagranica::KomunikatZZalacznikiem() const {
    return komunikat::OdpisyZPITZG;
}
TPFKwotowe* TPIT39_pp1PodatekZaplZaGranicaArt30eUst8i9::PoleZalacznika(TPITZG& AZG) const {
    return AZG.PIT39->PITZG_PodatekNieruchomosci;
}
int TPIT39_pp1PodatekZaplZaGranicaArt30eUst8i9::KomunikatZZalacznikiem() const {
    return komunikat::PodatekZPITZG;
}

// The parts are found by walking the children, not by name, and children that are not amounts are
// passed over. A domestic part of 1000 with an empty foreign part gives 1000; with both empty the
// sum is empty too.
void TPIT39_SumaCzesci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    OptAmount suma;
    for (int32_t i = 0; i < ChildCount(); ++i)
        if (auto* czesc = dynamic_cast<TPFKwotowe*>(GetChilds(i)))
            suma = Suma({suma, Opt(czesc)});
    SetNullableValue(suma);
}

// Being a child is what puts a part into the total in TPIT39_SumaCzesci::DoCalculate. Another
// amount created here would be added to the revenue with no further change.
void TPIT39_Przychod::InitializeChilds() {
    TPIT39_SumaCzesci::InitializeChilds();
    PIT39_ppPrzychod = CreateChild<TPIT39_ppPrzychod>(true, u"Przychód (uzyskany w Polsce)");
    PIT39_ppPrzychodZZagranicy = CreateChild<TPIT39_ppPrzychodZZagranicy>(
        true, u"Przychód uzyskany z zagranicy, o którym mowa w art. 30e ust. 8 i 9 ustawy "
              u"wykazany w informacji PIT/ZG");
}

void TPIT39_Koszty::InitializeChilds() {
    TPIT39_SumaCzesci::InitializeChilds();
    PIT39_ppKoszty = CreateChild<TPIT39_ppKoszty>(true, u"Koszty uzyskania przychodów (w Polsce)");
    PIT39_ppKosztyZZagranicy = CreateChild<TPIT39_ppKosztyZZagranicy>(
        true, u"Koszty uzyskania przychodów z zagranicy, o których mowa w art. 30e ust. 8 i 9 "
              u"ustawy wykazanych w informacji PIT/ZG");
}

void TPIT39_SumaOdpisowAmortyzacyjnych::InitializeChilds() {
    TPIT39_SumaCzesci::InitializeChilds();
    PIT39_ppSumaOdpisowAmortyzacyjnych = CreateChild<TPIT39_ppSumaOdpisowAmortyzacyjnych>(
        true, u"Suma odpisów amortyzacyjnych (ze źródeł w Polsce)");
    PIT39_ppSumaOdpisowAmortyzacyjnychZagranica =
        CreateChild<TPIT39_ppSumaOdpisowAmortyzacyjnychZagranica>(
            true, u"Suma odpisów amortyzacyjnych od źródła przychodu z zagranicy wykazana w "
                  u"informacji PIT/ZG");
}

// ---- income, exemption and tax ----

void TPIT39_Dochod::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    const OptAmount przychod = Opt(f->PIT39_Przychod);
    const OptAmount koszty = Opt(f->PIT39_Koszty);
    const OptAmount odpisy = Opt(f->PIT39_SumaOdpisowAmortyzacyjnych);
    // With no input at all the position stays blank. One filled input is enough to go on, and the
    // missing ones then count as zero.
    if (!przychod && !koszty && !odpisy) {
        SetEmpty(true);
        return;
    }
    // Depreciation is added back to the difference: revenue 100000, costs 80000 and depreciation
    // 5000 give an income of 25000.
    const Amount wynik = W(f->PIT39_Przychod) - W(f->PIT39_Koszty) + odpisy.value_or(Amount());
    // A negative result leaves the income empty, while a result of exactly 0 is written as 0.
    // Later positions see the difference: the tax base tests whether the income is present.
    SetNullableValue(wynik >= Amount() ? OptAmount(wynik) : std::nullopt);
}

void TPIT39_Strata::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    if (!Opt(f->PIT39_Przychod) && !Opt(f->PIT39_Koszty)) {
        SetEmpty(true);
        return;
    }
    const Amount wynik = W(f->PIT39_Koszty) - W(f->PIT39_Przychod);
    SetNullableValue(wynik >= Amount() ? OptAmount(wynik) : std::nullopt);
}

void TPIT39_DochodZwolnionyArt21Ust1Pkt131::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT39_ppWlasneCeleMieszkaniowe = CreateChild<TPIT39_ppWlasneCeleMieszkaniowe>(
        true, u"Wydatki poniesione na własne cele mieszkaniowe od dnia odpłatnego zbycia, nie "
              u"później niż w okresie dwóch lat od końca roku podatkowego, w którym nastąpiło "
              u"odpłatne zbycie (wydatki za kwotę przychodu uzyskanego ze zbycia tej "
              u"nieruchomości lub tego prawa majątkowego)");
}

// The exempt income is the income times the housing expenses divided by the revenue. The branches
// before that formula handle the cases where the proportion would exceed the income or could not
// be worked out. Without entered expenses there is no exemption, and the field is empty, not 0.
void TPIT39_DochodZwolnionyArt21Ust1Pkt131::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    const OptAmount wydatki = Opt(PIT39_ppWlasneCeleMieszkaniowe);
    if (!wydatki) {
        SetEmpty(true);
        return;
    }
    const Amount dochod = W(f->PIT39_Dochod);
    const Amount przychod = W(f->PIT39_Przychod);
    // The information is attached to the expenses, the field the user typed, and not to this
    // calculated one. It is added when there is no income to exempt and when the expenses exceed
    // the revenue.
    auto info = [this] {
        PIT39_ppWlasneCeleMieszkaniowe->AddInfo(UserMsgObliczen(komunikat::WydatkiMieszkaniowe));
    };
    // An empty income, as after a loss, reads as zero here and also ends in this branch.
    if (dochod <= Amount()) {
        SetValue(Amount());
        info();
    } else if (*wydatki > przychod) {
        // Expenses above the revenue would push the proportion over 1, so the exemption stops at
        // the whole income.
        SetValue(dochod);
        info();
    } else if (przychod == Amount()) {
        // This keeps the division below from having a zero divisor. Income above 0 with no revenue
        // can arise when depreciation exceeds the costs.
        SetValue(Amount());
    } else {
        // Income 50000, expenses 60000 and revenue 200000 give 15000 exempt. The product and the
        // quotient are worked out in Extended and turned into an Amount once, so no intermediate
        // result is rounded to an Amount.
        SetValue(Amount::fromExtended(dochod.toExtended() * wydatki->toExtended() /
                                      przychod.toExtended()));
    }
}

void TPIT39_PodstawaObliczeniaPodatku::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    const OptAmount dochod = Opt(f->PIT39_Dochod);
    const OptAmount zwolniony = Opt(f->PIT39_DochodZwolnionyArt21Ust1Pkt131);
    // Either input is enough for a base. An exemption of 0 beside an empty income therefore gives
    // a base of 0, not a blank one.
    if (!dochod && !zwolniony) {
        SetEmpty(true);
        return;
    }
    // The calculated exemption does not exceed the income, so the calculated base does not fall
    // below zero. Income 50000 less 15000 exempt leaves 35000.
    SetValue(dochod.value_or(Amount()) - zwolniony.value_or(Amount()));
}

void TPIT39_PodatekOdDochArt30e::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    const OptAmount podstawa = Opt(f->PIT39_PodstawaObliczeniaPodatku);
    if (!podstawa) {
        SetEmpty(true);
        return;
    }
    // The rate is 19 per cent: a base of 35000 gives 6650. A base of 0 gives a tax of 0, while an
    // empty base has already left the tax empty above.
    SetValue(Amount::fromExtended(podstawa->toExtended() * 0.19L));
}

void TPIT39_PodatekZaplZaGranicaArt30eUst8i9::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9 =
        CreateChild<TPIT39_pp1PodatekZaplZaGranicaArt30eUst8i9>(
            true, u"Podatek zapłacony za granicą przeliczony na złote (art. 30e ust. 8 i 9 "
                  u"ustawy)");
}

// The child holds the tax paid abroad in full; this position holds the part that may be credited,
// which is limited to the share of the tax that falls on foreign income.
void TPIT39_PodatekZaplZaGranicaArt30eUst8i9::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    const OptAmount podatek = Opt(PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9);
    if (!podatek) {
        SetEmpty(true);
        return;
    }
    TPFKwotowe* p20b = f->PIT39_Przychod->PIT39_ppPrzychodZZagranicy;
    TPFKwotowe* p21b = f->PIT39_Koszty->PIT39_ppKosztyZZagranicy;
    TPFKwotowe* p22b =
        f->PIT39_SumaOdpisowAmortyzacyjnych->PIT39_ppSumaOdpisowAmortyzacyjnychZagranica;
    // Tax paid abroad needs some foreign figure to relate to. With all three parts empty the
    // credit is 0 and the error goes to the child, where the amount stands. A part holding 0 is
    // present and passes this test, and the credit then comes out as 0 below without the error.
    if (!Opt(p20b) && !Opt(p21b) && !Opt(p22b)) {
        SetValue(Amount());
        PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9->AddErr(
            errHigh, UserMsgObliczen(komunikat::PodatekBezPrzychoduZagranica));
        return;
    }
    const Amount zagranica = W(p20b) - W(p21b) + W(p22b);
    const Amount dochod = W(f->PIT39_Dochod);
    // Both incomes must be positive. A foreign loss earns no credit, and the total income is the
    // divisor of the limit.
    if (zagranica > Amount() && dochod > Amount()) {
        // Foreign income 20000 out of a total of 50000 with a tax of 6650 gives a limit of 2660.
        // Tax paid abroad of 3000 is cut to 2660, while 2000 is credited whole.
        const Extended limit = zagranica.toExtended() *
                               W(f->PIT39_PodatekOdDochArt30e).toExtended() / dochod.toExtended();
        // The comparison uses the unrounded limit, and the limit is turned into an Amount when it
        // is the value taken. A paid tax within the limit is passed on unchanged.
        SetValue(podatek->toExtended() <= limit ? *podatek : Amount::fromExtended(limit));
    } else {
        SetValue(Amount());
    }
}

void TPIT39_PodatekNalezny::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    const OptAmount podatek = Opt(f->PIT39_PodatekOdDochArt30e);
    const OptAmount zagranica = Opt(f->PIT39_PodatekZaplZaGranicaArt30eUst8i9);
    if (!podatek && !zagranica) {
        SetEmpty(true);
        return;
    }
    // Tax less credit: 6650 less 2660 leaves 3990. One missing side counts as zero, and with both
    // missing the position was emptied above.
    SetValue(podatek.value_or(Amount()) - zagranica.value_or(Amount()));
}

// ---- the flat-tax block's rows ----

#define VIMO_PIT39_ROWS_INIT(Name, RowA, RowB, CaptionA, CaptionB)                                 \
    void Name::InitializeChilds() {                                                                \
        TFormNode::InitializeChilds();                                                             \
        A = CreateChild<RowA>(true, std::u16string(CaptionA));                                     \
        B = CreateChild<RowB>(true, std::u16string(CaptionB));                                     \
    }
// Each use of the macro defines InitializeChilds for one position, creating row a as A and row b
// as B, the members FBlok later points to. The captions of this first pair are set at the end of
// TPIT39::InitializeChilds, because they quote the numbers of positions created later.
VIMO_PIT39_ROWS_INIT(TPIT39_ZryczPodDochArt29_30_30a, TPIT39_pp1ZryczPodDochArt29_30_30a,
                     TPIT39_pp2ZryczPodDochArt29_30_30a, u"", u"")
VIMO_PIT39_ROWS_INIT(
    TPIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5, TPIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5,
    TPIT39_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5,
    u"Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a ust. 1 "
    u"pkt 1-3 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej",
    u"Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a ust. 1 "
    u"pkt 1-5 (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, uzyskanych poza granicami "
    u"Rzeczypospolitej Polskiej")
VIMO_PIT39_ROWS_INIT(
    TPIT39_PodatekZaplZaGranicaArt30aUst9, TPIT39_pp1PodatekZaplZaGranicaArt30aUst9,
    TPIT39_pp2PodatekZaplZaGranicaArt30aUst9,
    u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) "
    u"dotyczący przychodów (dochodów) wymienionych w art. 30a ust. 1 pkt 1-3 ustawy",
    u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) "
    u"dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 ustawy")
VIMO_PIT39_ROWS_INIT(
    TPIT39_PodatekZaplZaGranicaArt30aUst10, TPIT39_pp1PodatekZaplZaGranicaArt30aUst10,
    TPIT39_pp2PodatekZaplZaGranicaArt30aUst10,
    u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 ustawy (przeliczony na "
    u"złote) dotyczący przychodów (dochodów) wymienionych w art. 30a ust. 1 pkt 1-3 ustawy",
    u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 ustawy (przeliczony na "
    u"złote) dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 "
    u"ustawy")
#undef VIMO_PIT39_ROWS_INIT

// ---- settlement and closing positions ----

void TPIT39_KwotaDoZaplaty::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    // The tax due, the flat taxes not withheld and the first difference are owed, and the second
    // difference works against them. Owing 3990 and 100 against 500 leaves 3590 to pay.
    const OptAmount plus =
        Suma({Opt(f->PIT39_PodatekNalezny), Opt(f->PIT39_ZryczPodDochArt29_30_30a),
              Opt(f->PIT39_RoznicaPomZryczPodAPodZaplZaGranica)});
    const OptAmount minus = Opt(f->PIT39_RoznicaPomPodZaplZaGranicaAZryczPod);
    if (!plus && !minus) {
        SetEmpty(true);
        return;
    }
    const Amount wynik = plus.value_or(Amount()) - minus.value_or(Amount());
    // A surplus on the payer's side shows as 0 here; TPIT39_Nadplata works out the same difference
    // with the sign turned.
    SetValue(wynik < Amount() ? Amount() : wynik);
}

void TPIT39_Nadplata::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    // This mirrors the amount to pay, so for the same inputs at most one of the two is above zero:
    // 500 against 200 owed gives an overpayment of 300 and nothing to pay. Empty inputs count as
    // zero and there is no test for emptiness, so a blank return gets 0 here while the amount to
    // pay stays empty.
    const Amount wynik = W(f->PIT39_RoznicaPomPodZaplZaGranicaAZryczPod) -
                         (W(f->PIT39_PodatekNalezny) + W(f->PIT39_ZryczPodDochArt29_30_30a) +
                          W(f->PIT39_RoznicaPomZryczPodAPodZaplZaGranica));
    SetValue(wynik < Amount() ? Amount() : wynik);
}

void TPIT39_ZryczPodDochArt44Ust1b::InitializeChilds() {
    TFormNode::InitializeChilds();
    for (size_t m = 0; m < Miesiace.size(); ++m) {
        std::u16string podpis = u"Miesiąc ";
        // The number is ASCII digits, so each char can be widened to UTF-16 directly. Index 0 gets
        // the caption of month 1.
        for (char c : std::to_string(m + 1))
            podpis += static_cast<char16_t>(c);
        Miesiace[m] = CreateChild<TPIT39_PodatekMiesieczny>(true, podpis);
    }
}

// Months count from 1, so month 1 is Miesiace[0] and month 12 is Miesiace[11]. Outside 1 to 12 the
// result is null, which the caller has to test.
TPFKwotowe* TPIT39_ZryczPodDochArt44Ust1b::GetKwotyWMiesiacach(int32_t miesiac) const {
    return miesiac >= 1 && miesiac <= 12 ? Miesiace[static_cast<size_t>(miesiac - 1)] : nullptr;
}

void TPIT39_IloscPITZG::DoCalculate() {
    TABSLiczba::DoCalculate();
    TPIT39* f = Form(this);
    if (!f)
        return;
    // Annexes that are switched off are not counted: three annexes with one disabled give 2. With
    // none enabled the field is emptied instead of showing 0.
    const auto n = static_cast<int32_t>(f->WlaczonePITZG().size());
    if (n == 0)
        SetEmpty(true);
    else
        SetValue(n);
}

// Tells two mismatches apart: enabled annexes whose number differs from the entered one, and a
// positive number entered with no enabled annex. An empty or zero field without annexes returns
// null, so no message is built.
std::unique_ptr<TError> TPIT39_IloscPITZG::ValueNotEqualMessage() {
    TPIT39* f = Form(this);
    if (f && !f->WlaczonePITZG().empty())
        return Blad(errHigh, komunikat::LiczbaPITZGNiezgodna);
    if (!Empty() && Value() > 0)
        return Blad(errHigh, komunikat::LiczbaPITZGBezZalacznika);
    return nullptr;
}

void TPIT39_PodpisPodatnika::CheckErrors() {
    TPFTekst240::CheckErrors();
    if (!Empty())
        AddErr(errMid, UserMsgObliczen(komunikat::PodpisPodatnika));
}

// ---- the form ----

void TPIT39::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"PIT-39");
    Version = u"7a";
    NrDokumentu = CreateChild<TPFTekst>(true, std::u16string(u"Nr dokumentu"));
    PIT39_Rok = CreateChild<TPIT39_Rok>(true, std::u16string(u"Rok"));
    PIT39_Rok->SetRequired(true);
    UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(true, std::u16string(u"Urząd ..."));
    CelZlozenia =
        CreateChild<TCelZlozeniaFormularza>(true, std::u16string(u"Cel złożenia formularza"));
    DaneIdentyfikacyjneIAdres = CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(
        true, u"Dane identyfikacyjne i aktualny adres zamieszkania", true, KogoDane());
    DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
    PIT39_Przychod = CreateChild<TPIT39_Przychod>(true, std::u16string(u"Przychód"));
    PIT39_Koszty = CreateChild<TPIT39_Koszty>(true, std::u16string(u"Koszty uzyskania przychodów"));
    PIT39_SumaOdpisowAmortyzacyjnych = CreateChild<TPIT39_SumaOdpisowAmortyzacyjnych>(
        true, std::u16string(u"Suma odpisów amortyzacyjnych"));
    PIT39_Dochod = CreateChild<TPIT39_Dochod>(true, std::u16string(u"Dochód"));
    PIT39_Strata = CreateChild<TPIT39_Strata>(true, std::u16string(u"Strata"));
    VimoZG = CreateChild<TVimoZG>(true, std::u16string(u"PIT/ZG"));
    PIT39_DochodZwolnionyArt21Ust1Pkt131 = CreateChild<TPIT39_DochodZwolnionyArt21Ust1Pkt131>(
        true, std::u16string(u"Kwota dochodu zwolnionego na podstawie art. 21 ust. 1 pkt 131 "
                             u"ustawy"));
    PIT39_PodstawaObliczeniaPodatku = CreateChild<TPIT39_PodstawaObliczeniaPodatku>(
        true, std::u16string(u"Podstawa obliczenia podatku"));
    PIT39_PodatekOdDochArt30e = CreateChild<TPIT39_PodatekOdDochArt30e>(
        true, std::u16string(u"Podatek od dochodów, o których mowa w art. 30e ustawy"));
    PIT39_PodatekZaplZaGranicaArt30eUst8i9 = CreateChild<TPIT39_PodatekZaplZaGranicaArt30eUst8i9>(
        true, std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30e ust. 8 i 9 "
                             u"ustawy"));
    PIT39_PodatekNalezny =
        CreateChild<TPIT39_PodatekNalezny>(true, std::u16string(u"Podatek należny"));
    PIT39_ZryczPodDochArt29_30_30a =
        CreateChild<TPIT39_ZryczPodDochArt29_30_30a>(true, std::u16string());
    PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5 =
        CreateChild<TPIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5>(
            true,
            std::u16string(u"Zryczałtowany podatek obliczony od przychodów (dochodów), o których "
                           u"mowa w art. 30a ust. 1 pkt 1-5 ustawy, uzyskanych poza granicami "
                           u"Rzeczypospolitej Polskiej"));
    PIT39_PodatekZaplZaGranicaArt30aUst9 = CreateChild<TPIT39_PodatekZaplZaGranicaArt30aUst9>(
        true, std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 "
                             u"ustawy - możliwy do odliczenia przeliczony na złote"));
    PIT39_PodatekZaplZaGranicaArt30aUst10 = CreateChild<TPIT39_PodatekZaplZaGranicaArt30aUst10>(
        true, std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 "
                             u"ustawy"));
    PIT39_RoznicaPomZryczPodAPodZaplZaGranica =
        CreateChild<TPIT39_RoznicaPomZryczPodAPodZaplZaGranica>(
            true, std::u16string(u"Różnica pomiędzy zryczałtowanym podatkiem a podatkiem "
                                 u"zapłaconym za granicą"));
    PIT39_RoznicaPomPodZaplZaGranicaAZryczPod =
        CreateChild<TPIT39_RoznicaPomPodZaplZaGranicaAZryczPod>(
            true, std::u16string(u"Różnica pomiędzy podatkiem zapłaconym za granicą a "
                                 u"zryczałtowanym podatkiem"));
    PIT39_KwotaDoZaplaty =
        CreateChild<TPIT39_KwotaDoZaplaty>(true, std::u16string(u"KWOTA DO ZAPŁATY"));
    PIT39_Nadplata = CreateChild<TPIT39_Nadplata>(true, std::u16string(u"NADPŁATA"));
    PIT39_ZryczPodDochArt44Ust1b = CreateChild<TPIT39_ZryczPodDochArt44Ust1b>(
        true, std::u16string(u"Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b "
                             u"ustawy"));
    PIT39_DochPrzychWykazNaPodstArt45Ust3c = CreateChild<TPIT39_DochPrzychWykazNaPodstArt45Ust3c>(
        true, std::u16string(u"Kwota dochodów (przychodów)"));
    OPP = CreateChild<TOPP>(true, std::u16string(u"OPP"));
    PIT39_InneInformacje = CreateChild<TPIT39_InneInformacje>(
        true, std::u16string(u"... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem "
                             u"(telefon, e-mail)"));
    PIT39_IloscPITZG = CreateChild<TPIT39_IloscPITZG>(true, std::u16string(u"PIT/ZG"));
    ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    USPW1y = CreateChild<TUSPW1y>(true, std::u16string(u"USPW1y"));
    USPW2y = CreateChild<TUSPW2y>(true, std::u16string(u"USPW2y"));
    USPW4y = CreateChild<TUSPW4y>(true, std::u16string(u"USPW4y"));
    PIT39_PodpisPodatnika =
        CreateChild<TPIT39_PodpisPodatnika>(true, std::u16string(u"Podpis podatnika"));
    PIT39_ImieINazwiskoPelnomocnika = CreateChild<TPIT39_ImieINazwiskoPelnomocnika>(
        true, std::u16string(u"Imię i nazwisko oraz podpis pełnomocnika"));
    PIT39_ppWynikRoznicaPomZryczPodAPodZaplZaGranica =
        CreateChild<TPIT39_ppWynikRoznicaPomZryczPodAPodZaplZaGranica>(true, std::u16string());
    PIT39_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod =
        CreateChild<TPIT39_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod>(true, std::u16string());

    // The shared algorithms see this form through these pointers alone, so a wrong pairing here
    // would move amounts between positions. The block does not own them, and it is filled after
    // the positions and their rows exist because it copies the pointers. C++ requires designated
    // initialisers to keep the order of the struct's members.
    FBlok = TZryczBlok{
        .F = PIT39_ZryczPodDochArt29_30_30a,
        .Fa = PIT39_ZryczPodDochArt29_30_30a->A,
        .Fb = PIT39_ZryczPodDochArt29_30_30a->B,
        .Z = PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5,
        .Za = PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->A,
        .Zb = PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->B,
        .U9 = PIT39_PodatekZaplZaGranicaArt30aUst9,
        .U9a = PIT39_PodatekZaplZaGranicaArt30aUst9->A,
        .U9b = PIT39_PodatekZaplZaGranicaArt30aUst9->B,
        .U10 = PIT39_PodatekZaplZaGranicaArt30aUst10,
        .U10a = PIT39_PodatekZaplZaGranicaArt30aUst10->A,
        .U10b = PIT39_PodatekZaplZaGranicaArt30aUst10->B,
        .D1 = PIT39_RoznicaPomZryczPodAPodZaplZaGranica,
        .D2 = PIT39_RoznicaPomPodZaplZaGranicaAZryczPod,
        .W1 = PIT39_ppWynikRoznicaPomZryczPodAPodZaplZaGranica,
        .W2 = PIT39_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod,
        .N = PIT39_InneInformacje,
    };

    // The captions of 30, 30a and 30b name the positions of the flat taxes they leave out.
    const std::u16string numery = PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->NumerPola() + u", " +
                                  PIT39_PodatekZaplZaGranicaArt30aUst9->NumerPola() + u", " +
                                  PIT39_PodatekZaplZaGranicaArt30aUst10->NumerPola() +
                                  u" oraz w części F";
    // This has to wait until here: the position is created before the three whose numbers its
    // caption quotes. The text and the numbers must be set together, since SetCaption receives the
    // whole caption.
    PIT39_ZryczPodDochArt29_30_30a->SetCaption(std::u16string(kZryczPoczatek[0]) + numery);
    PIT39_ZryczPodDochArt29_30_30a->A->SetCaption(std::u16string(kZryczPoczatek[1]) + numery);
    PIT39_ZryczPodDochArt29_30_30a->B->SetCaption(std::u16string(kZryczPoczatek[2]) + numery);
}

const TZryczWariant& TPIT39::ZryczWariant() const {
    return kWariant;
}

// Both pointers are tested before the value, so the answer is false while the purpose of the form
// has no correction field yet.
bool TPIT39::IsKorekta() {
    return CelZlozenia && CelZlozenia->KorektaZeznania && CelZlozenia->KorektaZeznania->Value();
}

Amount TPIT39::PodatekNaleznyOPP() {
    return PIT39_PodatekNalezny ? PIT39_PodatekNalezny->Value() : Amount();
}

// The sums of the foreign parts, the annex count and the choice of messages all start from this
// list, so disabling an annex takes it out of them together. The list is built anew on each call
// and keeps the order of the collection; the annexes remain the property of the form.
std::vector<TPITZG*> TPIT39::WlaczonePITZG() const {
    std::vector<TPITZG*> out;
    for (int32_t i = 0, n = VimoZG ? VimoZG->Count() : 0; i < n; ++i)
        if (TPITZG* zg = VimoZG->Item(i); zg && zg->Enabled())
            out.push_back(zg);
    return out;
}

// The annex collections must exist already, because the callback adds to them. It maps the name of
// a saved element to the collection that creates the annex, so TUSP2 goes to USPW2y. A new kind of
// annex needs a branch here, or its name ends at the nullptr below and nothing is created for it.
void TPIT39::RecreateZalaczniki() {
    TFormularzKogoData::RecreateZalaczniki();
    const std::vector<pugi::xml_node> saved = SavedZalacznikNodes(pugi::xml_node(FNode));
    LoadSavedAnnexes(saved, [this](const pugi::xml_node& el) -> TFormNode* {
        // The view makes the comparisons below compare text and not pointers. In pugixml a null
        // node has an empty name and not a null one, so the view can be built from any node.
        const std::string_view name = el.name();
        if (name == "TPITZG")
            return VimoZG->AddPITZG();
        if (name == "TORDZU")
            return ORDZUy->AddORDZU();
        if (name == "TUSP1")
            return USPW1y->AddUSPW();
        if (name == "TUSP2")
            return USPW2y->AddUSPW();
        if (name == "TUSP4")
            return USPW4y->AddUSPW();
        return nullptr;
    });
}

// Registration is an ordinary call and not a static initialiser, so it takes place when the
// program asks for it and does not depend on the order in which units are initialised.
void RejestrujPIT39() {
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT39>());
}

} // namespace vimo
