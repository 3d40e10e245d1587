/*
 * Computes, for one person on a PIT-36, how much flat tax on foreign income is left after the tax
 * paid abroad, and the same difference with the opposite sign. Pairs of sub-fields feed the
 * totals: three are plain sums, while the tax abroad under ust. 9 is capped part by part. The
 * differences bypass those totals: their Wynik child climbs to the person's container, reads the
 * sub-fields of the sibling totals and passes them to flatTaxDifference, and the parent field then
 * copies the result. The whole container must therefore be built before the first calculation.
 */
#include "engine/forms/pitskala/FlatTaxes.h"

#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"

namespace pitskala {

namespace {

// Halves away from zero, to whole złoty.
Kwota roundToZloty(Kwota v) {
    // Division truncates towards zero and the remainder takes the sign of the amount, so negative
    // amounts need their own branch. For 2.50 the quotient is 2 and the remainder 0.50, giving 3;
    // for -2.50 they are -2 and -0.50, giving -3. Because of this symmetry, changing the sign
    // before or after rounding gives the same złoty amount.
    const Kwota q = v / kZlotyUnits;
    const Kwota r = v % kZlotyUnits;
    if (r >= kZlotyUnits / 2)
        return (q + 1) * kZlotyUnits;
    if (r <= -kZlotyUnits / 2)
        return (q - 1) * kZlotyUnits;
    return q * kZlotyUnits;
}

} // namespace

Kwota flatTaxDifferencePart(KwotaOpt flat, KwotaOpt abroad, KwotaOpt ust10, bool opposite) {
    if (!flat && !abroad && !ust10)
        return 0;
    // Tax abroad counts only up to the flat tax of the same part, so for non-negative amounts only
    // ust10 can push the difference below zero. With flat 100, abroad 130 and ust10 0 the result
    // is 0; with abroad 30 and ust10 20 it is 100 - (20 + 30) = 50, or -50 when opposite.
    const Kwota x = plain(flat) < plain(abroad) ? plain(flat) : plain(abroad);
    const Kwota d = plain(flat) - (plain(ust10) + x);
    return opposite ? -d : d;
}

Kwota flatTaxDifference(KwotaOpt z1, KwotaOpt n1, KwotaOpt m1, KwotaOpt z2, KwotaOpt n2,
                        KwotaOpt m2, bool opposite) {
    // Each part is rounded by its own rule before adding; rounding the sum would lose the grosze
    // of the first part. Parts of 10.25 and 7.50 give 10.25 + 8 = 18.25.
    return roundToGrosz(flatTaxDifferencePart(z1, n1, m1, opposite)) +
           roundToZloty(flatTaxDifferencePart(z2, n2, m2, opposite));
}

} // namespace pitskala

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Gives null for a field that does not sit under a person's container; the calculations below then
// stop without setting a value.
TPIT36_KwotaDoZaplatyOsoby* Osoba(const TFormNode* ANode) {
    return ANode->FindParent<TPIT36_KwotaDoZaplatyOsoby>();
}

bool IsWhole(Amount AValue) {
    return AValue.raw % pitskala::kZlotyUnits == 0;
}

} // namespace

// Works on FA and FB, which the derived class has to point at its own sub-fields in
// InitializeChilds before the first calculation. On other forms the method adds nothing to what
// the base calculation did.
void TZryczSumaPodpol::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Pit36(this))
        return;
    SetNullableValue(A(pitskala::variantSum({K(FA), K(FB)})));
}

void TPIT36_ZryczPodDochArt29_30_30a::InitializeChilds() {
    TZryczSumaPodpol::InitializeChilds();
    PIT36_pp1ZryczPodDochArt29_30_30a = CreateChild<TPIT36_pp1ZryczPodDochArt29_30_30a>();
    PIT36_pp2ZryczPodDochArt29_30_30a = CreateChild<TPIT36_pp2ZryczPodDochArt29_30_30a>();
    FA = PIT36_pp1ZryczPodDochArt29_30_30a;
    FB = PIT36_pp2ZryczPodDochArt29_30_30a;
}

void TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5::InitializeChilds() {
    TZryczSumaPodpol::InitializeChilds();
    const std::u16string z = u"Zryczałtowany podatek obliczony od przychodów (dochodów), o których "
                             u"mowa w art. 30a ust. 1 pkt ";
    PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 =
        CreateChild<TPIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5>(
            true, z + u"1-3 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej");
    PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 =
        CreateChild<TPIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5>(
            true, z + u"1-5 (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, uzyskanych poza "
                      u"granicami Rzeczypospolitej Polskiej");
    // The base class sums through these two pointers; the typed members stay for readers that need
    // a particular part, such as the cap on the tax abroad.
    FA = PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
    FB = PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
}

void TPIT36_PodZaplaconyZaGranicaArt30aUst9::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    const std::u16string p = PersonWord(this);
    const std::u16string n = u"Podatek zapłacony za granicą przez " + p +
                             u", o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) "
                             u"dotyczący przychodów (dochodów) ";
    PIT36_pp1PodZaplaconyZaGranicaArt30aUst9 =
        CreateChild<TPIT36_pp1PodZaplaconyZaGranicaArt30aUst9>(
            true, n + u"wymienionych w art. 30a ust. 1 pkt 1-3 ustawy");
    PIT36_pp2PodZaplaconyZaGranicaArt30aUst9 =
        CreateChild<TPIT36_pp2PodZaplaconyZaGranicaArt30aUst9>(
            true, n + u"INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 ustawy");
}

// Caps each sub-field by the matching flat tax part and adds the results, so spare room in one
// part cannot absorb an excess in the other. With taxes abroad of 120 and 30 against flat taxes of
// 100 and 50 the total is 100 + 30 = 130, although both sums are 150.
void TPIT36_PodZaplaconyZaGranicaArt30aUst9::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36_KwotaDoZaplatyOsoby* o = Osoba(this);
    if (!o || !Pit36(this))
        return;
    TPFKwotowe* n1 = PIT36_pp1PodZaplaconyZaGranicaArt30aUst9;
    TPFKwotowe* n2 = PIT36_pp2PodZaplaconyZaGranicaArt30aUst9;
    // Two empty parts leave the total empty, which differs from a total of zero.
    if (n1->Empty() && n2->Empty()) {
        SetEmpty(true);
        return;
    }
    auto* z = o->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
    auto part = [this](TPFKwotowe* N, TPFKwotowe* Z) {
        if (N->Empty())
            return Amount();
        if (N->Value() <= Z->Value())
            return N->Value();
        // The notice goes on the sub-field that was cut, not on the total, and quotes both
        // amounts. The sub-field keeps its value; only its share in the total is lowered.
        if (CheckAllErrors())
            N->AddErr(errInfo, Msg(komunikat::PrzyObliczaniuWartosciWPozSkorygowano),
                      {NumerPola(), N->NumerPola(), N->Value(), Z->NumerPola(), Z->Value()});
        return Z->Value();
    };
    const Amount c1 = part(n1, z->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5);
    const Amount c2 = part(n2, z->PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5);
    SetValue(c1 + c2);
}

void TPIT36_PodZaplaconyZaGranicaArt30aUst10::InitializeChilds() {
    TZryczSumaPodpol::InitializeChilds();
    const std::u16string n = u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 "
                             u"ustawy (przeliczony na złote) dotyczący przychodów (dochodów) ";
    PIT36_pp1PodZaplaconyZaGranicaArt30aUst10 =
        CreateChild<TPIT36_pp1PodZaplaconyZaGranicaArt30aUst10>(
            true, n + u"wymienionych w art. 30a ust. 1 pkt 1-3 ustawy");
    PIT36_pp2PodZaplaconyZaGranicaArt30aUst10 =
        CreateChild<TPIT36_pp2PodZaplaconyZaGranicaArt30aUst10>(
            true, n + u"INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 ustawy");
    FA = PIT36_pp1PodZaplaconyZaGranicaArt30aUst10;
    FB = PIT36_pp2PodZaplaconyZaGranicaArt30aUst10;
}

// Finds the direction of the subtraction in its parent, so one class serves both differences. It
// must be a direct child of a TRoznicaZryczZagr; anywhere else it sets nothing.
void TWynikRoznicyZryczZagr::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* roznica = dynamic_cast<TRoznicaZryczZagr*>(Parent());
    TPIT36_KwotaDoZaplatyOsoby* o = Osoba(this);
    if (!roznica || !o || !Pit36(this))
        return;
    if (!ColumnAllowed(this)) {
        SetEmpty(true);
        return;
    }
    auto* z = o->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
    auto* n = o->PIT36_PodZaplaconyZaGranicaArt30aUst9;
    auto* m = o->PIT36_PodZaplaconyZaGranicaArt30aUst10;
    // The uncapped sub-fields under ust. 9 are passed on purpose of the split by parts:
    // flatTaxDifferencePart applies the same cap itself. The argument order is flat tax, ust. 9,
    // ust. 10 for the first part, then the same for the second, and all six share one type, so a
    // swap would compile.
    SetValue(Amount::fromRaw(pitskala::flatTaxDifference(
        K(z->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5),
        K(n->PIT36_pp1PodZaplaconyZaGranicaArt30aUst9),
        K(m->PIT36_pp1PodZaplaconyZaGranicaArt30aUst10),
        K(z->PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5),
        K(n->PIT36_pp2PodZaplaconyZaGranicaArt30aUst9),
        K(m->PIT36_pp2PodZaplaconyZaGranicaArt30aUst10), roznica->Odwrotna())));
}

void TRoznicaZryczZagr::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Osoba(this) || !Pit36(this))
        return;
    if (!ColumnAllowed(this)) {
        SetEmpty(true);
        return;
    }
    // The value is taken over from the child, so Wynik has to be set by the derived class and
    // calculated before this line runs.
    SetValue(Wynik->Value());
}

void TRoznicaZryczZagr::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!CheckAllErrors() || !Pit36(this) || Empty())
        return;
    // Only the first part can bring grosze into the result, so the notice appears for 18.25 but
    // not for 18.00.
    if (Wynik->Value() > Amount() && !IsWhole(Value()))
        AddErr(errInfo, Msg(komunikat::KwotaZostalaObliczonaZUwzglednieniem));
}

void TPIT36_RoznicaPomZryczPodAPodZaplZaGranica::InitializeChilds() {
    TRoznicaZryczZagr::InitializeChilds();
    PIT36_ppWynikRoznicaPomZryczPodAPodZaplZaGranica =
        CreateChild<TPIT36_ppWynikRoznicaPomZryczPodAPodZaplZaGranica>();
    // The base class knows the result field only through Wynik and uses it without a null test.
    Wynik = PIT36_ppWynikRoznicaPomZryczPodAPodZaplZaGranica;
}

void TPIT36_RoznicaPomPodZaplZaGranicaAZryczPod::InitializeChilds() {
    TRoznicaZryczZagr::InitializeChilds();
    PIT36_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod =
        CreateChild<TPIT36_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod>();
    Wynik = PIT36_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod;
}

// Builds the six fields of one person. The results inside the two differences follow the pointers
// to the three foreign tax totals unchecked, so removing or delaying one of those would break both
// differences.
void TPIT36_KwotaDoZaplatyOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT36_ZryczPodDochArt29_30_30a = CreateChild<TPIT36_ZryczPodDochArt29_30_30a>();
    PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 =
        CreateChild<TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5>(
            true, std::u16string(u"Zryczałtowany podatek obliczony od przychodów (dochodów), o "
                                 u"których mowa w art. 30a ust. 1 pkt 1-5 ustawy, uzyskanych poza "
                                 u"granicami Rzeczypospolitej Polskiej"));
    PIT36_PodZaplaconyZaGranicaArt30aUst9 = CreateChild<TPIT36_PodZaplaconyZaGranicaArt30aUst9>(
        true, u"Podatek zapłacony za granicą przez " +
                  std::u16string(PodatnikOnForm() ? u"podatnika" : u"małżonka") +
                  u", o którym mowa w art. 30a ust. 9 ustawy - możliwy do odliczenia przeliczony "
                  u"na złote");
    PIT36_PodZaplaconyZaGranicaArt30aUst10 = CreateChild<TPIT36_PodZaplaconyZaGranicaArt30aUst10>(
        true, std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 "
                             u"ustawy (przeliczony na złote)"));
    PIT36_RoznicaPomZryczPodAPodZaplZaGranica =
        CreateChild<TPIT36_RoznicaPomZryczPodAPodZaplZaGranica>(
            true, std::u16string(u"Różnica pomiędzy zryczałtowanym podatkiem a podatkiem "
                                 u"zapłaconym za granicą"));
    PIT36_RoznicaPomPodZaplZaGranicaAZryczPod =
        CreateChild<TPIT36_RoznicaPomPodZaplZaGranicaAZryczPod>(
            true, std::u16string(u"Różnica pomiędzy podatkiem zapłaconym za granicą a "
                                 u"zryczałtowanym podatkiem"));
}

} // namespace vimo
