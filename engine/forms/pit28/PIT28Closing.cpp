// The 1 % block, the annex counts, where the PIT/D lies, the spouse's details and the
// signature (134 to 149).

#include "engine/core/IdentifierChecks.h"
#include "engine/forms/pit28/PIT28Rules.h"

namespace vimo::pit28 {

namespace {

namespace komunikat {
inline constexpr int PodpisPodatnika = 7;
// The Niezgodna and Rozna numbers are used while the list has items. The BezZalacznika numbers are
// for a positive count with nothing in the list.
inline constexpr int LiczbaPITONiezgodna = 208;
inline constexpr int LiczbaPITOBezZalacznika = 207;
inline constexpr int LiczbaPITDBezZalacznika = 209;
inline constexpr int LiczbaPITDRozna = 210;
inline constexpr int LiczbaPIT2KBezZalacznika = 211;
inline constexpr int LiczbaPIT2KRozna = 212;
inline constexpr int NiePodanoLiczbyPITD = 213;
inline constexpr int LiczbaPIT28ANiezgodna = 214;
inline constexpr int LiczbaPIT28ABezZalacznika = 215;
inline constexpr int LiczbaPIT28BNiezgodna = 216;
inline constexpr int LiczbaPIT28BBezZalacznika = 217;
inline constexpr int LiczbaSPRMTBezZalacznika = 232;
inline constexpr int LiczbaSPRMTNiezgodna = 233;
inline constexpr int NiePodanoIdentyfikatoraMalzonka = 700;
inline constexpr int NiepotrzebnieIdentyfikatorMalzonka = 701;
inline constexpr int NiePodanoNazwiskaMalzonka = 702;
inline constexpr int NiepotrzebnieNazwiskoMalzonka = 703;
inline constexpr int NiePodanoUrzeduMalzonka = 704;
inline constexpr int NiepotrzebnieUrzadMalzonka = 705;
inline constexpr int ZaznaczonoJedenZKwadratow = 723;
inline constexpr int IdentyfikatorNierozpoznany = 830;
} // namespace komunikat

// The line break separates the form's symbol from the instruction inside one caption.
std::u16string IloscPodpis(std::u16string_view AForm) {
    return Str(AForm) + u"\r\n... należy podać liczbę dołączonych załączników";
}

// A count the form computes from a list: the enabled items (or all items), empty for none.
TLiczba* Ilosc(TPIT28& F, std::u16string AName, std::u16string ACaption,
               std::function<TFormulDataList*()> AList, bool AEnabledOnly, int ANiezgodna,
               int ABezZalacznika, TErrorWeight AWeight, bool AOnlyAllErrors) {
    auto* p = Utworz<TLiczba>(&F, std::move(AName), std::move(ACaption));
    // The list is looked up again at each calculation, because it does not exist yet when the
    // position is created. With three annexes, one of them disabled, the count is 2 if only
    // enabled ones matter and 3 otherwise. Without any the position is left empty and does not
    // show 0.
    p->Oblicz = [AList, AEnabledOnly](TLiczba& self) {
        TFormulDataList* l = AList();
        const int32_t n = !l ? 0 : AEnabledOnly ? l->CountEnabled() : l->Count();
        if (n == 0)
            self.SetEmpty(true);
        else
            self.SetValue(n);
    };
    // Chooses the text by the state of the list and does not itself compare the typed count with
    // n. The settings are captured by value because the rule outlives this call.
    p->Komunikat = [AList, AEnabledOnly, ANiezgodna, ABezZalacznika, AWeight,
                    AOnlyAllErrors](TLiczba& self) -> std::unique_ptr<TError> {
        // For counts marked this way the message appears only while the set reports every message.
        if (AOnlyAllErrors && !self.CheckAllErrors())
            return nullptr;
        TFormulDataList* l = AList();
        const int32_t n = !l ? 0 : AEnabledOnly ? l->CountEnabled() : l->Count();
        if (n > 0)
            return std::make_unique<TError>(AWeight, Msg(ANiezgodna));
        // A positive count needs at least one annex behind it, while a blank or a zero is
        // accepted.
        if (!self.Empty() && self.Value() > 0)
            return std::make_unique<TError>(AWeight, Msg(ABezZalacznika));
        return nullptr;
    };
    return p;
}

// A count the set generator writes (PIT/D, PIT-2K): 1 when the list has an item.
TLiczba* IloscZGeneratora(TPIT28& F, std::u16string AName, std::u16string ACaption,
                          std::function<TFormulDataList*()> AList, int ARozna, int ABezZalacznika) {
    // No calculation is attached, so the form never fills this count in by itself. The message
    // looks at all items of the list, disabled ones included.
    auto* p = Utworz<TLiczba>(&F, std::move(AName), std::move(ACaption));
    p->Komunikat = [AList, ARozna, ABezZalacznika](TLiczba& self) -> std::unique_ptr<TError> {
        TFormulDataList* l = AList();
        if (l && l->Count() > 0) {
            // The text of this message takes the number of the position as its argument.
            const TFormatArgs args{self.NumerPola()};
            return std::make_unique<TError>(errMid, args, Msg(ARozna));
        }
        if (!self.Empty() && self.Value() > 0)
            return std::make_unique<TError>(errMid, Msg(ABezZalacznika));
        return nullptr;
    };
    return p;
}

TTekst* Tekst(TFormNode* AParent, std::u16string AName, std::u16string ACaption) {
    return Utworz<TTekst>(AParent, std::move(AName), std::move(ACaption));
}

} // namespace

// Runs before the annex lists are created, which is why each count receives a function that
// fetches its list and not the list pointer, which would still be null. The rules keep a pointer
// to the form, so they can be used only while it lives.
void UtworzZakonczenie(TPIT28& F) {
    TPIT28* f = &F;
    F.OPP = F.CreateChild<TOPP>(true, Str(u"OPP"));
    F.PIT28_TelFaxEmail = Tekst(&F, u"TPIT28_TelFaxEmail",
                                u"... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem "
                                u"(telefon, e-mail)");
    F.PIT28_IloscPITO = Ilosc(
        F, u"TPIT28_IloscPITO", IloscPodpis(u"PIT/O"), [f] { return f->PIT28_VimoO; }, true,
        komunikat::LiczbaPITONiezgodna, komunikat::LiczbaPITOBezZalacznika, errHigh, false);
    F.PIT28_IloscPITD = IloscZGeneratora(
        F, u"TPIT28_IloscPITD", IloscPodpis(u"PIT/D"), [f] { return f->PIT28_VimoD; },
        komunikat::LiczbaPITDRozna, komunikat::LiczbaPITDBezZalacznika);
    auto* p141 = IloscZGeneratora(
        F, u"TPIT28_IloscPIT2K", IloscPodpis(u"PIT-2K"), [f] { return f->PIT28_Vimo2K; },
        komunikat::LiczbaPIT2KRozna, komunikat::LiczbaPIT2KBezZalacznika);
    F.PIT28_IloscPIT2K = p141;
    // A PIT-2K, whether attached or only declared by a typed count, requires the PIT/D count to be
    // filled in. For example, a typed 1 here with the PIT/D count blank is reported. The lists are
    // used without a null test, so the check relies on the form being fully built.
    p141->Sprawdz = [f](TLiczba& self) {
        const bool k2 = f->PIT28_Vimo2K->Count() > 0 || (!self.Empty() && self.Value() > 0);
        if (self.CheckAllErrors() && k2 && f->PIT28_IloscPITD->Empty())
            self.AddErr(errLow, Msg(komunikat::NiePodanoLiczbyPITD));
    };
    F.PIT28_IloscPIT28A = Ilosc(
        F, u"TPIT28_IloscPIT28A", IloscPodpis(u"PIT-28/A"), [f] { return f->PIT28_Vimo28A; }, true,
        komunikat::LiczbaPIT28ANiezgodna, komunikat::LiczbaPIT28ABezZalacznika, errHigh, false);
    F.PIT28_IloscPIT28B = Ilosc(
        F, u"TPIT28_IloscPIT28B", IloscPodpis(u"PIT-28/B"), [f] { return f->PIT28_Vimo28B; }, true,
        komunikat::LiczbaPIT28BNiezgodna, komunikat::LiczbaPIT28BBezZalacznika, errHigh, false);
    F.PIT28_ZalacznikPITDDolacza = F.CreateChild<TPIT28_ZalacznikPITDDolacza>(
        true, Str(u"Załącznik PIT/D dołącza do swojego zeznania"));
    F.PIT28_KodFormularzaDlaPITD = F.CreateChild<TPIT28_KodFormularzaDlaPITD>(
        true, Str(u"Kod formularza, do którego został dołączony załącznik PIT/D"));

    // This position is the parent of the three spouse details created below, so they hang under it
    // and not directly under the form.
    auto* p146 = Tekst(&F, u"TPIT28_InforOZalacznikachDaneMalzonka",
                       u"Identyfikator podatkowy, nazwisko i imię małżonka oraz urząd, do którego "
                       u"został złożony załącznik PIT/D");
    F.PIT28_InforOZalacznikachDaneMalzonka = p146;
    // Asks for the current choice each time a check runs, since the user can change it after the
    // form is built.
    auto malzonek = [f] { return Wybrano(f->PIT28_ZalacznikPITDDolacza->Malzonek); };
    // Makes the check shared by the three spouse details. With the spouse chosen a blank is
    // reported with the first message, and without the spouse any content is reported with the
    // second. The other two combinations are silent. The inner function holds copies of everything
    // it uses, because these locals end with the enclosing call.
    auto sprawdzMalzonka = [malzonek](int ABrak, int ANiepotrzebnie) {
        return [malzonek, ABrak, ANiepotrzebnie](TTekst& self) {
            if (!self.CheckAllErrors())
                return;
            if (malzonek() && self.Empty())
                self.AddErr(errLow, Msg(ABrak));
            else if (!malzonek() && !self.Empty())
                self.AddErr(errLow, Msg(ANiepotrzebnie));
        };
    };
    auto* p146a = Tekst(p146, u"TPIT28_ppNumerIDMalzonka", u"Identyfikator podatkowy małżonka");
    // Tests the kind of identifier first and then whether it should be there at all. Passing
    // either the PESEL or the NIP check is enough, and a blank is left to the second test. An
    // unrecognised identifier typed without the spouse being chosen therefore gets both messages
    // when all messages are on. The first test does not depend on that setting.
    p146a->Sprawdz =
        [check = sprawdzMalzonka(komunikat::NiePodanoIdentyfikatoraMalzonka,
                                 komunikat::NiepotrzebnieIdentyfikatorMalzonka)](TTekst& self) {
            // The 2015 return does not check what kind of identifier it is.
            if (TaxYear() != 2015 && !self.Empty() && !CheckPESEL(self.Value()) &&
                !CheckNIP(self.Value()))
                self.AddErr(errLow, Msg(komunikat::IdentyfikatorNierozpoznany), {self.NumerPola()});
            check(self);
        };
    auto* p146b = Tekst(p146, u"TPIT28_ppImieNazwiskoMalzonka", u"Nazwisko i imię małżonka");
    p146b->Sprawdz = sprawdzMalzonka(komunikat::NiePodanoNazwiskaMalzonka,
                                     komunikat::NiepotrzebnieNazwiskoMalzonka);
    auto* p146c =
        Tekst(p146, u"TPIT28_ppUSMalzonka", u"Urząd, do którego został złożony załącznik PIT/D");
    p146c->Sprawdz =
        sprawdzMalzonka(komunikat::NiePodanoUrzeduMalzonka, komunikat::NiepotrzebnieUrzadMalzonka);
    F.PIT28_ppNumerIDMalzonka = p146a;
    F.PIT28_ppImieNazwiskoMalzonka = p146b;
    F.PIT28_ppUSMalzonka = p146c;

    // Unlike the other computed counts, this one includes disabled items, and its message has the
    // low weight and appears only while every message is reported.
    F.PIT28_IloscSprOUstalaniuCeny = Ilosc(
        F, u"TPIT28_IloscSprOUstalaniuCeny",
        u"Sprawozdanie o realizacji uznanej metody ustalania ceny transakcyjnej\r\n... należy "
        u"podać liczbę dołączonych załączników",
        [f] { return f->PIT28_SPRMTy; }, false, komunikat::LiczbaSPRMTNiezgodna,
        komunikat::LiczbaSPRMTBezZalacznika, errLow, true);
    auto* p148 = Tekst(&F, u"TPIT28_PodpisPodatnika", u"Podpis podatnika");
    // Content in the signature position is what gets reported, and a blank is accepted. There is
    // no test of the message setting, so the message appears in both modes.
    p148->Sprawdz = [](TTekst& self) {
        if (!self.Empty())
            self.AddErr(errMid, Msg(komunikat::PodpisPodatnika));
    };
    F.PIT28_PodpisPodatnika = p148;
    F.PIT28_ImieNazwiskoPelnomocnika =
        Tekst(&F, u"TPIT28_ImieNazwiskoPelnomocnika", u"Imię i nazwisko oraz podpis pełnomocnika");
}

} // namespace vimo::pit28

namespace vimo {

using namespace pit28;

void TPIT28_ZalacznikPITDDolacza::InitializeChilds() {
    TPFEnum::InitializeChilds();
    Podatnik = AddEnum<TPIT28_Podatnik>();
    Podatnik->SetCaption(u"podatnik");
    Malzonek = AddEnum<TPIT28_Malzonek>();
    Malzonek->SetCaption(u"małżonek");
}

// Works as a pair with the check of the form code below. This side reports a form code chosen
// without saying whose return it is, and the other side reports the reverse. At most one of them
// speaks: nothing is said when both or neither are filled in. A PIT/D attached to this return
// silences both.
void TPIT28_ZalacznikPITDDolacza::CheckErrors() {
    TPFEnum::CheckErrors();
    auto* f = FindParent<TPIT28>();
    if (!f || !CheckAllErrors() || f->PIT28_VimoD->Count() > 0)
        return;
    TPIT28_KodFormularzaDlaPITD* kod = f->PIT28_KodFormularzaDlaPITD;
    const bool kodWybrany = Wybrano(kod->PIT28) || Wybrano(kod->PIT36) || Wybrano(kod->PIT37);
    // The position already filled in is named first, then this one, which still needs a choice.
    if (kodWybrany && !Wybrano(Podatnik) && !Wybrano(Malzonek))
        AddErr(errLow, Msg(komunikat::ZaznaczonoJedenZKwadratow), {kod->NumerPola(), NumerPola()});
}

void TPIT28_KodFormularzaDlaPITD::InitializeChilds() {
    TPFEnum::InitializeChilds();
    PIT28 = AddEnum<TPIT28EnumItem>();
    PIT28->SetCaption(u"PIT-28");
    PIT36 = AddEnum<TPIT36EnumItem>();
    PIT36->SetCaption(u"PIT-36");
    PIT37 = AddEnum<TPIT37EnumItem>();
    PIT37->SetCaption(u"PIT-37");
}

// The mirror of the check above: it speaks when the taxpayer or the spouse is chosen but none of
// the three forms is. The message is the same one, with the two position numbers again in the
// order filled, then missing.
void TPIT28_KodFormularzaDlaPITD::CheckErrors() {
    TPFEnum::CheckErrors();
    auto* f = FindParent<TPIT28>();
    if (!f || !CheckAllErrors() || f->PIT28_VimoD->Count() > 0)
        return;
    TPIT28_ZalacznikPITDDolacza* kto = f->PIT28_ZalacznikPITDDolacza;
    const bool ktoWybrany = Wybrano(kto->Podatnik) || Wybrano(kto->Malzonek);
    if (ktoWybrany && !Wybrano(PIT28) && !Wybrano(PIT36) && !Wybrano(PIT37))
        AddErr(errLow, Msg(komunikat::ZaznaczonoJedenZKwadratow), {kto->NumerPola(), NumerPola()});
}

} // namespace vimo
