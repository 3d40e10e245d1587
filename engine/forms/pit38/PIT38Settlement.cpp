// The second half of PIT-38: the unwithheld lump-sum taxes with their foreign credits and the
// note of the rounding footnote, the amount to pay or the overpayment, the monthly flat tax,
// the PIT/ZG count and the signature.

#include "engine/core/GlobalSettings.h"
#include "engine/core/PositionNumbers.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit38/PIT38Messages.h"
#include "engine/forms/pit38/PIT38Values.h"

namespace vimo {

using namespace pit38;

namespace {

// Plain text that repeats the names of the form and its fields, so the compiler does not notice
// when a rename leaves a path behind.
constexpr std::u16string_view kSciezka40 = u"PIT38.PIT38_RoznicaPomZryczPodAPodZaplZaGranica.Kwota";
constexpr std::u16string_view kSciezka41 = u"PIT38.PIT38_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota";

struct Czesci {
    // Separates a form with nothing typed from a difference that comes out at zero, since d1 and
    // d2 are zero in both cases.
    bool wypelnione = false; // some of the six inputs is filled
    Amount d1;               // the grosze part
    Amount d2;               // the whole-złoty part
};

// The two parts of the difference of 40 (or of 41, AOdwrotna).
Czesci CzesciRoznicy(TPIT38* AForm, bool AOdwrotna) {
    // In the names below, z is the tax, u the ust. 9 credit and v the ust. 10 credit; 1 marks the
    // income of pkt 1-3 and 2 the rest.
    auto* z = AForm->PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5;
    auto* u = AForm->PIT38_PodatekZaplZaGranicaArt30aUst9;
    auto* v = AForm->PIT38_PodatekZaplZaGranicaArt30aUst10;
    TPFKwotowe* z1 = z->PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5;
    TPFKwotowe* z2 = z->PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5;
    // The typed parts are read here, not the limited total that
    // TPIT38_PodatekZaplZaGranicaArt30aUst9 calculates.
    TPFKwotowe* u1 = u->PIT38_pp1PodatekZaplZaGranicaArt30aUst9;
    TPFKwotowe* u2 = u->PIT38_pp2PodatekZaplZaGranicaArt30aUst9;
    TPFKwotowe* v1 = v->PIT38_pp1PodatekZaplZaGranicaArt30aUst10;
    TPFKwotowe* v2 = v->PIT38_pp2PodatekZaplZaGranicaArt30aUst10;
    Czesci c;
    // One filled amount of the three is enough for the part to count, so a credit typed without a
    // tax also takes part.
    const bool pierwsza = !z1->Empty() || !u1->Empty() || !v1->Empty();
    const bool druga = !z2->Empty() || !u2->Empty() || !v2->Empty();
    c.wypelnione = pierwsza || druga;
    if (pierwsza)
        c.d1 = DoGrosza(CzescRoznicy(z1, u1, v1, AOdwrotna));
    // Each part is rounded by its own rule before the two are added. With 12.34 in the first part
    // and a second that rounds to 57, the difference is 69.34; rounding the sum instead would lose
    // the grosze.
    if (druga)
        c.d2 = DoZlotego(CzescRoznicy(z2, u2, v2, AOdwrotna));
    return c;
}

// The position number is looked up, not written into the text. Old notes are found by exact match,
// so a changed wording would leave notes already stored in a return in place.
std::u16string Nota(std::u16string_view ASciezka) {
    return FormatText(u"Kwotę w poz. %s obliczono z zastosowaniem przypisu 5).",
                      TFormatArgs{NumerPolaWgSciezki(ASciezka)});
}

void UsunWszystkie(std::u16string& AText, const std::u16string& ANota) {
    // An empty search text is found at every position and erasing it removes nothing, so without
    // this exit the loop would never end.
    if (ANota.empty())
        return;
    // The search resumes at the same index because the rest of the text has moved there, which
    // also catches two copies standing side by side.
    for (std::size_t at = AText.find(ANota); at != std::u16string::npos; at = AText.find(ANota, at))
        AText.erase(at, ANota.size());
}

} // namespace

// ---- the lump-sum taxes and their foreign credits ----

void TPIT38_SumaDwochCzesci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // FA and FB are null until the derived InitializeChilds has run.
    if (FA && FB)
        SetNullableValue(Suma({FA, FB}));
}

void TPIT38_ZryczPodDochArt29_30_30a::InitializeChilds() {
    TPIT38_SumaDwochCzesci::InitializeChilds();
    PIT38_pp1ZryczPodDochArt29_30_30a = CreateChild<TPIT38_pp1ZryczPodDochArt29_30_30a>();
    PIT38_pp2ZryczPodDochArt29_30_30a = CreateChild<TPIT38_pp2ZryczPodDochArt29_30_30a>();
    FA = PIT38_pp1ZryczPodDochArt29_30_30a;
    FB = PIT38_pp2ZryczPodDochArt29_30_30a;
}

void TPIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5::InitializeChilds() {
    TPIT38_SumaDwochCzesci::InitializeChilds();
    // The shared beginning of both descriptions; the two parts differ only in the points of art.
    // 30a ust. 1 they cover.
    const std::u16string z = u"Zryczałtowany podatek obliczony od przychodów (dochodów), o których "
                             u"mowa w art. 30a ust. 1 pkt ";
    PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5 =
        CreateChild<TPIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5>(
            true, z + u"1-3 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej");
    PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5 =
        CreateChild<TPIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5>(
            true, z + u"1-5 (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, uzyskanych poza "
                      u"granicami Rzeczypospolitej Polskiej");
    FA = PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5;
    FB = PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5;
}

void TPIT38_PodatekZaplZaGranicaArt30aUst9::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    const std::u16string n = u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 "
                             u"ustawy (przeliczony na złote) dotyczący przychodów (dochodów) ";
    PIT38_pp1PodatekZaplZaGranicaArt30aUst9 = CreateChild<TPIT38_pp1PodatekZaplZaGranicaArt30aUst9>(
        true, n + u"wymienionych w art. 30a ust. 1 pkt 1-3 ustawy");
    PIT38_pp2PodatekZaplZaGranicaArt30aUst9 = CreateChild<TPIT38_pp2PodatekZaplZaGranicaArt30aUst9>(
        true, n + u"INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 ustawy");
}

// Limits each part by its own tax and then adds them. With credits of 30 and 5 against taxes of 20
// and 50 the result is 20 + 5 = 25; a single limit on the totals, 35 against 70, would let the
// excess of the first part through.
void TPIT38_PodatekZaplZaGranicaArt30aUst9::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    TPFKwotowe* u1 = PIT38_pp1PodatekZaplZaGranicaArt30aUst9;
    TPFKwotowe* u2 = PIT38_pp2PodatekZaplZaGranicaArt30aUst9;
    // Leaves the total blank instead of writing a zero when neither part is typed.
    if (u1->Empty() && u2->Empty()) {
        SetEmpty(true);
        return;
    }
    auto* z = f->PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5;
    auto czesc = [this](TPFKwotowe* AU, TPFKwotowe* AZ, int AKomunikat) {
        if (AU->Empty())
            return Amount();
        // A credit equal to the tax still fits and draws no message.
        if (AU->Value() <= AZ->Value())
            return AU->Value();
        // The note is attached to the typed part, not to the total, and only when all errors are
        // being checked.
        if (CheckAllErrors())
            AU->AddErr(errInfo, Msg(AKomunikat),
                       {NumerPola(), AU->NumerPola(), AU->Value(), AZ->NumerPola(), AZ->Value()});
        // Only the share in the total is cut; the typed amount stays as it was.
        return AZ->Value();
    };
    SetValue(
        czesc(u1, z->PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5, komunikat::SkorygowanoCzesc1) +
        czesc(u2, z->PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5, komunikat::SkorygowanoCzesc2));
}

void TPIT38_PodatekZaplZaGranicaArt30aUst10::InitializeChilds() {
    TPIT38_SumaDwochCzesci::InitializeChilds();
    const std::u16string n = u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 "
                             u"ustawy (przeliczony na złote) dotyczący przychodów (dochodów) ";
    PIT38_pp1PodatekZaplZaGranicaArt30aUst10 =
        CreateChild<TPIT38_pp1PodatekZaplZaGranicaArt30aUst10>(
            true, n + u"wymienionych w art. 30a ust. 1 pkt 1-3 ustawy");
    PIT38_pp2PodatekZaplZaGranicaArt30aUst10 =
        CreateChild<TPIT38_pp2PodatekZaplZaGranicaArt30aUst10>(
            true, n + u"INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 ustawy");
    FA = PIT38_pp1PodatekZaplZaGranicaArt30aUst10;
    FB = PIT38_pp2PodatekZaplZaGranicaArt30aUst10;
}

// ---- the two differences ----

void TPIT38_WynikRoznicy::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    // The direction of the subtraction comes from the parent.
    auto* roznica = dynamic_cast<TPIT38_Roznica*>(Parent());
    if (!f || !roznica)
        return;
    // Works from the typed inputs, not from the parts stored in the form, so it does not depend on
    // TPIT38_Roznica having been calculated first.
    const Czesci c = CzesciRoznicy(f, roznica->Odwrotna());
    // With nothing typed there is no result to keep.
    if (!c.wypelnione)
        SetEmpty(true);
    else
        SetValue(c.d1 + c.d2);
}

void TPIT38_Roznica::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    const Czesci c = CzesciRoznicy(f, Odwrotna());
    // References, so that the assignments below change the members of the form and not local
    // copies.
    Amount& pp1 = Odwrotna() ? f->PIT38_pp1RoznicaPomPodZaplZaGranicaAZryczPod
                             : f->PIT38_pp1RoznicaPomZryczPodAPodZaplZaGranica;
    Amount& pp2 = Odwrotna() ? f->PIT38_pp2RoznicaPomPodZaplZaGranicaAZryczPod
                             : f->PIT38_pp2RoznicaPomZryczPodAPodZaplZaGranica;
    // Stored even when nothing is filled, so that zeros replace the parts of an earlier
    // calculation.
    pp1 = c.d1;
    pp2 = c.d2;
    // Without any input the hidden child is not consulted and zero is used.
    const Amount wynik = c.wypelnione ? Wynik->Value() : Amount();
    // A difference in the other direction becomes zero here and appears in the sister field
    // instead.
    SetValue(wynik > Amount() ? wynik : Amount());
}

void TPIT38_Roznica::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT38* f = FormOf(this);
    if (!f || !CheckAllErrors() || Empty())
        return;
    // Reads the parts stored by DoCalculate, so it reflects the last calculation and needs one to
    // have run.
    const Amount suma = Odwrotna() ? f->PIT38_pp1RoznicaPomPodZaplZaGranicaAZryczPod +
                                         f->PIT38_pp2RoznicaPomPodZaplZaGranicaAZryczPod
                                   : f->PIT38_pp1RoznicaPomZryczPodAPodZaplZaGranica +
                                         f->PIT38_pp2RoznicaPomZryczPodAPodZaplZaGranica;
    // The note concerns only a positive result with grosze: 69.34 draws it, 69.00 does not.
    if (suma > Amount() && !CalychZlotych(Value()))
        AddErr(errInfo, Msg(komunikat::Przypis5));
}

void TPIT38_RoznicaPomZryczPodAPodZaplZaGranica::InitializeChilds() {
    TPIT38_Roznica::InitializeChilds();
    PIT38_ppWynikRoznicaPomZryczPodAPodZaplZaGranica =
        CreateChild<TPIT38_ppWynikRoznicaPomZryczPodAPodZaplZaGranica>();
    // The base class reaches the hidden child through this pointer.
    Wynik = PIT38_ppWynikRoznicaPomZryczPodAPodZaplZaGranica;
}

void TPIT38_RoznicaPomPodZaplZaGranicaAZryczPod::InitializeChilds() {
    TPIT38_Roznica::InitializeChilds();
    PIT38_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod =
        CreateChild<TPIT38_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod>();
    Wynik = PIT38_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod;
}

// ---- settlement ----

void TPIT38_KwotaDoZaplaty::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (TPIT38* f = FormOf(this))
        SetValue(Max0(f->PIT38_PodatekNalezny->Value() +
                          f->PIT38_ZryczPodDochArt29_30_30a->Value() +
                          f->PIT38_RoznicaPomZryczPodAPodZaplZaGranica->Value(),
                      f->PIT38_RoznicaPomPodZaplZaGranicaAZryczPod->Value() +
                          f->PIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b->Value()));
}

// The same two sums in reverse order, so the example with 80 to pay gives no overpayment. A term
// added to one of the two calculations belongs in the other as well, or both could come out
// positive.
void TPIT38_Nadplata::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (TPIT38* f = FormOf(this))
        SetValue(Max0(f->PIT38_RoznicaPomPodZaplZaGranicaAZryczPod->Value() +
                          f->PIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b->Value(),
                      f->PIT38_PodatekNalezny->Value() +
                          f->PIT38_ZryczPodDochArt29_30_30a->Value() +
                          f->PIT38_RoznicaPomZryczPodAPodZaplZaGranica->Value()));
}

void TPIT38_ZryczPodDochodArt44ust1b::InitializeChilds() {
    TFormNode::InitializeChilds();
    // Has to hold as many entries as FMiesiace, because the loop runs to the size of that array
    // and reads this table by the same index.
    static constexpr std::u16string_view kMiesiace[] = {
        u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX", u"X", u"XI", u"XII"};
    for (std::size_t i = 0; i < FMiesiace.size(); ++i)
        FMiesiace[i] = CreateChild<TKwotaCNieujemna>(
            true, u"Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy - "
                  u"Kwota podatku " +
                      std::u16string(kMiesiace[i]));
}

// Month 1 reads index 0 and month 12 index 11, while 0 and 13 give nullptr.
TKwotaCNieujemna* TPIT38_ZryczPodDochodArt44ust1b::GetKwotyWMiesiacach(int32_t miesiac) const {
    if (miesiac < 1 || miesiac > static_cast<int32_t>(FMiesiace.size()))
        return nullptr;
    return FMiesiace[static_cast<std::size_t>(miesiac - 1)];
}

// ---- other information: the note of the footnote ----

void TPIT38_InneInformacje::DoCalculate() {
    TPFTekst240::DoCalculate();
    TPIT38* f = FormOf(this);
    // While calculation is off or a lock is held, the text is left exactly as it is.
    if (!f || !GlobalSettings()->Calculation() || CalcLock() || ShortLock())
        return;
    const std::u16string nota40 = Nota(kSciezka40);
    const std::u16string nota41 = Nota(kSciezka41);
    // Starts from the present content, so what the user typed survives around the note.
    std::u16string text = Empty() ? std::u16string() : Value();
    // Both notes are taken out first, since the result may have moved from 40 to 41, or become
    // whole, since the last calculation.
    UsunWszystkie(text, nota40);
    UsunWszystkie(text, nota41);
    auto dopisz = [&text](TPIT38_Roznica* ARoznica, const std::u16string& ANota) {
        // A whole amount needs no note; one removed above then stays removed.
        if (CalychZlotych(ARoznica->Value()))
            return;
        if (text.empty())
            text = ANota;
        // A blank the removal of the note left behind is reused, so that a repeated
        // calculation leaves the text as it was.
        else if (text.back() == u' ')
            text += ANota;
        else
            text += u" " + ANota;
    };
    // At most one note is added, and 40 is looked at before 41.
    if (f->PIT38_RoznicaPomZryczPodAPodZaplZaGranica->Wynik->Value() > Amount())
        dopisz(f->PIT38_RoznicaPomZryczPodAPodZaplZaGranica, nota40);
    else if (f->PIT38_RoznicaPomPodZaplZaGranicaAZryczPod->Wynik->Value() > Amount())
        dopisz(f->PIT38_RoznicaPomPodZaplZaGranicaAZryczPod, nota41);
    // When the note was the only content, the field goes back to empty instead of keeping an empty
    // text.
    if (text.empty()) {
        if (!Empty())
            SetEmpty(true);
    } else if (Empty() || text != Value()) {
        // Written only when the text has really changed.
        SetValue(text);
    }
    // The text stays the user's: typing over it never draws a value-differs message.
    SetIsResultField(false);
    FAddErrorValueNotEqual = false;
}

// ---- closing positions ----

void TPIT38_IloscPITZG::DoCalculate() {
    TABSLiczba::DoCalculate();
    TPIT38* f = FormOf(this);
    if (!f)
        return;
    // Annexes that are attached but not enabled do not count.
    const int32_t ile = f->VimoZG()->CountEnabled();
    if (ile == 0)
        SetEmpty(true);
    else
        SetValue(ile);
}

// With enabled annexes the message speaks of a differing count; without them, of a count given
// with no annex behind it.
std::unique_ptr<TError> TPIT38_IloscPITZG::ValueNotEqualMessage() {
    TPIT38* f = FormOf(this);
    if (f && f->VimoZG()->CountEnabled() > 0)
        return std::make_unique<TError>(errHigh, Msg(komunikat::IloscPITZGNiezgodna));
    // With no enabled annexes, a blank field and a typed zero both agree with the facts, so there
    // is nothing to report.
    if (Empty() || Value() == 0)
        return nullptr;
    return std::make_unique<TError>(errHigh, Msg(komunikat::IloscPITZGBezZalacznikow));
}

// The message appears when the field is filled; an empty one passes.
void TPIT38_PodpisPodatnika::CheckErrors() {
    TPFTekst240::CheckErrors();
    if (!Empty())
        AddErr(errMid, Msg(komunikat::PodpisPodatnika));
}

} // namespace vimo
