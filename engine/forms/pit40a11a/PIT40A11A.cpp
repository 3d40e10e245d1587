/*
 * Builds the PIT-40A/11A form, keeps its two title strikes consistent and derives its annual
 * computation. The strikes choose the mode, and the mode decides whether the computed positions
 * are filled or emptied. In annual mode each such position asks the form for Oblicz, which passes
 * four amounts to ObliczRocznie, and picks its own result from the answer. CheckErrors then looks
 * at the strikes and at rows filled only in part. Fields reach each other through the form, so all
 * children must exist before the first calculation.
 */
#include "engine/forms/pit40a11a/PIT40A11A.h"

namespace vimo {

namespace {

// Passes an empty field on as an empty optional and not as 0, so the calculation can tell an
// amount not given from a zero.
OptAmount Kwota(TPFKwotowe& AField) {
    auto v = AField.NullableValue();
    return v ? OptAmount{v->raw} : std::nullopt;
}

} // namespace

namespace pit40a11a {

using upit::Msg;
namespace komunikat = upit::komunikat;

// Clears this strike in favour of the other one, which must be struck and hold its short lock,
// while this field must be free of a calculation lock. Otherwise nothing changes, so both titles
// can stay struck, and CheckErrors reports that.
void TSkreslenieTytulu::WykluczWzgledem(TPFLogiczne& AOther) {
    // Reading both first keeps the value this field holds when the other one was not typed.
    const bool mine = Value();
    const bool other = AOther.Value();
    if ((mine || other) && other && AOther.ShortLock() && !CalcLock()) {
        SetValue(false);
        // Set after the value, so the flag ends as false whatever SetValue does to it.
        SetIsResultField(false);
    }
}

// The base calculation comes first, so the exclusion works on its outcome. TSkresleniePIT11A
// mirrors this, and each of the two changes only its own value.
void TSkresleniePIT40A::DoCalculate() {
    TSkreslenieTytulu::DoCalculate();
    WykluczWzgledem(*FindParent<TPIT40A11A>()->SkresleniePIT11A);
}

void TSkresleniePIT11A::DoCalculate() {
    TSkreslenieTytulu::DoCalculate();
    WykluczWzgledem(*FindParent<TPIT40A11A>()->SkresleniePIT40A);
}

void TSkreslenieRoczneObliczPodatku::DoCalculate() {
    TPFLogiczne::DoCalculate();
    auto* form = FindParent<TPIT40A11A>();
    // Struck only when PIT-40A alone is struck, the opposite of the annual mode. With both titles
    // struck or neither, this heading and the next are both left unstruck.
    SetValue(form->SkresleniePIT40A->Value() && !form->SkresleniePIT11A->Value());
}

void TSkreslenieInforOdOrgRentowego::DoCalculate() {
    TPFLogiczne::DoCalculate();
    SetValue(FindParent<TPIT40A11A>()->TrybRocznegoObliczenia());
}

void TPozycjaRocznegoObliczenia::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    auto* form = FindParent<TPIT40A11A>();
    if (!form->TrybRocznegoObliczenia()) {
        // Leaving the annual mode empties the position, so no result of an earlier calculation
        // remains on the form.
        SetNullableValue(std::nullopt);
        return;
    }
    // Each position runs the whole computation again and takes one value from it. Nothing is
    // cached, so these positions need no order among themselves. An empty result empties the
    // field.
    const OptAmount value = Wybierz(form->Oblicz());
    SetNullableValue(value ? std::optional<Amount>{Amount::fromRaw(*value)} : std::nullopt);
}

void TPodatekNalezny::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    // The tax due is an input of Oblicz and not one of its results: in annual mode the value
    // present is kept, outside it the field is emptied.
    if (!FindParent<TPIT40A11A>()->TrybRocznegoObliczenia()) {
        SetNullableValue(std::nullopt);
        return;
    }
    // Reported from the calculation step on purpose: the authority always states the tax in
    // its annual computation, so the message does not wait for the full check.
    if (Empty())
        AddErr(errLow, Msg(komunikat::NiePodanoKwotyPodatkuNaleznego));
}

} // namespace pit40a11a

using namespace pit40a11a;
using upit::Msg;
namespace komunikat = upit::komunikat;

TPIT40A11A::TPIT40A11A(TFormNode* AParent, const pugi::xml_node* ANode, bool AEnable,
                       std::u16string ACaption, TKogoDane AKogoDane)
    : TFormularzKogoData(AParent, ANode, AEnable, std::move(ACaption), AKogoDane),
      FPierwszyFormularzWejsciowy(
          upit::WlaczPodzialDlaPierwszegoFormularzaWejsciowego(AParent, AKogoDane)) {}

void TPIT40A11A::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    // Replaces whatever caption the constructor passed to the base.
    SetCaption(u"PIT-40A/11A");
    Version = u"18";
    // The strikes read each other when calculated, and this one is created before its partner;
    // creation must therefore finish before calculation starts.
    SkresleniePIT40A = CreateChild<TSkresleniePIT40A>(true, u"Skreśl \"PIT-40A\"");
    SkresleniePIT11A = CreateChild<TSkresleniePIT11A>(true, u"Skreśl \"PIT-11A\"");
    SkreslenieRoczneObliczPodatku = CreateChild<TSkreslenieRoczneObliczPodatku>(
        true, u"Skreśl \"ROCZNE OBLICZENIE PODATKU PRZEZ ORGAN RENTOWY\"");
    SkreslenieInforOdOrgRentowego = CreateChild<TSkreslenieInforOdOrgRentowego>(
        true, u"Skreśl: \"INFORMACJA O DOCHODACH UZYSKANYCH OD ORGANU RENTOWEGO\"");
    RokPodatkowy = CreateChild<upit::TRokPodatkowy>(true, u"Rok");
    NazwaOpisPlatnika = CreateChild<upit::TNazwaOpisPlatnika>(
        true, u"Dane skrótowe (opis) płatnika (np. nazwa organu rentowego, nazwa skrócona, REGON)");
    DaneIdentOsFiz = CreateChild<upit::TDaneIdentOsFiz>(true, std::u16string());
    PrzychodEmerytKraj = CreateChild<TPrzychodEmerytKraj>(
        true, u"Emerytury - renty oraz inne krajowe świadczenia, o których mowa w art. 34 ust. 7 "
              u"ustawy - Przychód (Dochód)");
    ZaliczkaEmerytKraj = CreateChild<TZaliczkaEmerytKraj>(
        true, u"Emerytury - renty oraz inne krajowe świadczenia, o których mowa w art. 34 ust. 7 "
              u"ustawy - Zaliczka na podatek pobrana i odprowadzona przez płatnika");
    PrzychodZasilekPieniezny = CreateChild<TPrzychodZasilekPieniezny>(
        true, u"Zasiłki pieniężne z ubezpieczenia społecznego - Przychód (Dochód)");
    ZaliczkaZasilekPieniezny = CreateChild<TZaliczkaZasilekPieniezny>(
        true, u"Zasiłki pieniężne z ubezpieczenia społecznego - Zaliczka na podatek pobrana i "
              u"odprowadzona przez płatnika");
    ZwrotPotracenieArt34Ust10Ust10b = CreateChild<TZwrotPotracenieArt34Ust10Ust10b>(
        true, u"Kwota dokonanego w roku podatkowym zwrotu (potrącenia), o którym mowa w art. 34 "
              u"ust. 10-10b ustawy, nieuwzględniona przy poborze zaliczek przez organ rentowy - "
              u"odliczenie od dochodu");
    SkladkaZdrowotna = CreateChild<TSkladkaZdrowotna>(
        true, u"Kwota składki na ubezpieczenie zdrowotne, o której mowa w art. 27b ustawy, tj. do "
              u"wysokości 7,75% podstawy jej wymiaru - odliczenie od podatku");
    ZwrotSkladkaZdrowotna = CreateChild<TZwrotSkladkaZdrowotna>(
        true, u"Zwrot uprzednio zapłaconej i odliczonej składki na ubezpieczenie zdrowotne, "
              u"otrzymany bezpośrednio od organu rentowego - doliczenie do podatku");
    PrzychodZwolArt21Ust1Pkt2Pkt75Pkt100 = CreateChild<TPrzychodZwolArt21Ust1Pkt2Pkt75Pkt100>(
        true, u"Przychód zwolniony od podatku na podstawie art. 21 ust. 1 pkt 2, 75 i 100 ustawy, "
              u"np. renty przyznane na podstawie odrębnych przepisów o zaopatrzeniu inwalidów "
              u"wojennych i wojskowych oraz ich rodzin, renty wypłacane osobom represjonowanym i "
              u"członkom ich rodzin");
    PodstObliczPodatku = CreateChild<TPodstObliczPodatku>(true, u"Podstawa obliczenia podatku");
    PodatekNalezny = CreateChild<TPodatekNalezny>(true, u"Podatek należny");
    RoznicaPodatekNalAZaliczka = CreateChild<TRoznicaPodatekNalAZaliczka>(
        true, u"Różnica pomiędzy podatkiem należnym a sumą pobranych zaliczek, DO ZAPŁATY");
    RoznicaZaliczkaAPodatekNal = CreateChild<TRoznicaZaliczkaAPodatekNal>(
        true, u"Różnica pomiędzy sumą pobranych zaliczek a podatkiem należnym, NADPŁATA");
    ZaliczkaNaPodatekZNadplZapl = CreateChild<TZaliczkaNaPodatekZNadplZapl>(
        true, u"Kwota zaliczki na podatek od emerytur - rent oraz innych krajowych świadczeń, o "
              u"których mowa w art. 34 ust. 7 ustawy, uwzględniająca rozliczenie kwoty do zapłaty "
              u"(nadpłaty)");
}

// True means that the title was crossed out, so striking PIT-11A leaves PIT-40A, the annual
// computation. With both struck or neither there is no annual mode.
bool TPIT40A11A::TrybRocznegoObliczenia() {
    return SkresleniePIT11A->Value() && !SkresleniePIT40A->Value();
}

// The arguments go by position: income, advance, refund or deduction, tax due. They have the same
// type, so the compiler would not notice a swap.
RoczneObliczeniePIT40A TPIT40A11A::Oblicz() {
    return ObliczRocznie(Kwota(*PrzychodEmerytKraj), Kwota(*ZaliczkaEmerytKraj),
                         Kwota(*ZwrotPotracenieArt34Ust10Ust10b), Kwota(*PodatekNalezny));
}

void TPIT40A11A::CheckErrors() {
    TFormularzKogoData::CheckErrors();
    const bool struck40A = SkresleniePIT40A->Value();
    const bool struck11A = SkresleniePIT11A->Value();
    // Both messages about the strikes are put on the PIT-40A field, even when the PIT-11A one is
    // the one to change.
    if (!struck40A && !struck11A)
        SkresleniePIT40A->AddErr(errLow, Msg(komunikat::NieSkreslonoZadnejMozliwosciPIT));
    if (struck40A && struck11A)
        SkresleniePIT40A->AddErr(errMid, Msg(komunikat::SkreslonoJednoczesniePIT40AIPIT));

    const TUserMsg brakPrzychodu = Msg(komunikat::NiePodanoKwotyPrzychoduDochodu);
    const TUserMsg brakZaliczki = Msg(komunikat::NiePodanoKwotyZaliczkiPobranejI);
    // A missing income waits for the full check, while a missing advance in the same row is
    // reported at once.
    if (CheckAllErrors() && !ZaliczkaEmerytKraj->Empty() && PrzychodEmerytKraj->Empty())
        PrzychodEmerytKraj->AddErr(errLow, brakPrzychodu);
    if (!PrzychodEmerytKraj->Empty() && ZaliczkaEmerytKraj->Empty())
        ZaliczkaEmerytKraj->AddErr(errLow, brakZaliczki);

    const bool zasilek = !PrzychodZasilekPieniezny->Empty();
    const bool zaliczkaZasilku = !ZaliczkaZasilekPieniezny->Empty();
    // The annual computation has no use for the benefits row, so in this mode an amount there is
    // itself the error, and the checks for a half-filled row below are skipped.
    if (TrybRocznegoObliczenia()) {
        if (!zasilek && !zaliczkaZasilku)
            return;
        // The message goes on the income if it is filled, otherwise on the advance, so it always
        // lands on a field with an amount. The casts give the conditional expression one common
        // pointer type.
        TFormNode* on = zasilek ? static_cast<TFormNode*>(PrzychodZasilekPieniezny)
                                : static_cast<TFormNode*>(ZaliczkaZasilekPieniezny);
        on->AddErr(errMid, Msg(komunikat::NiepotrzebniePodanoDaneWWierszu),
                   {SkresleniePIT11A->NumerPola()});
        return;
    }
    if (!CheckAllErrors())
        return;
    // Income and advance of the benefits row need each other. The message goes on the empty one; a
    // row left wholly empty is accepted.
    if (zaliczkaZasilku && !zasilek)
        PrzychodZasilekPieniezny->AddErr(errLow, brakPrzychodu);
    if (zasilek && !zaliczkaZasilku)
        ZaliczkaZasilekPieniezny->AddErr(errLow, brakZaliczki);
}

} // namespace vimo

namespace vimo {

// Answers for this title alone. Both titles can be struck at once, so code that needs the mode
// should ask TrybRocznegoObliczenia.
bool TPIT40A11A::SkreslonyPIT40A() {
    return SkresleniePIT40A->Value();
}

bool TPIT40A11A::SkreslonyPIT11A() {
    return SkresleniePIT11A->Value();
}

} // namespace vimo
