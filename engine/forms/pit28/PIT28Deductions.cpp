// Losses, contributions, deductions carried from PIT/O and PIT/D, their spread over the rates
// and the tax bases (68 to 95).

#include "engine/forms/pit28/PIT28Rules.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"

#include <vector>

namespace vimo::pit28 {

namespace {

namespace komunikat {
inline constexpr int StratySkorygowaneDoSumyPrzychodow = 168;
inline constexpr int StratyDGSkorygowane = 169;
inline constexpr int StratyNajemSkorygowane = 170;
inline constexpr int SkladkiSkorygowane = 171;
inline constexpr int SkladkiZagraniczne = 172;
// The deduction notes for st30 and the rates after it add r - st30 to this number, so the order of
// the rate indices must match the order of the messages. The next number in use is 180, which
// leaves room for offsets 0 to 6.
inline constexpr int OdliczenieSkorygowane30 = 173; // 3,0 % to 20 % in turn
inline constexpr int SumaOdliczenWieksza = 180;
inline constexpr int NieZalaczonoPITO = 181;
inline constexpr int ZPITO = 182;
inline constexpr int PITOSkorygowane = 183;
inline constexpr int ZPITD = 185;
inline constexpr int StratySPPRiZSkorygowane = 235;
inline constexpr int StratySPPRiZW2016 = 236;
inline constexpr int OdliczenieSkorygowane20 = 237;
inline constexpr int KwotaNieWiekszaNiz = 718;
inline constexpr int KwoteWpisujeSieNaPITD = 719;
} // namespace komunikat

// The field numbers go out in the order of the list, which is the order the message text receives
// its arguments. Every pointer is dereferenced, so a field that may not exist for the year must
// not be passed.
TFormatArgs Numery(std::initializer_list<TPoleFormularza*> AFields) {
    TFormatArgs args;
    for (TPoleFormularza* f : AFields)
        args.emplace_back(f->NumerPola());
    return args;
}

// An empty year reads as 0 and therefore falls on the early side of the comparisons with 2016
// below.
int32_t Rok(TPIT28& F) {
    return F.PIT28_Rok->Empty() ? 0 : F.PIT28_Rok->Value();
}

// A working field of the losses: the typed loss capped by the revenue of its source.
void StrataDoPrzychodu(TKwota& self, TPFKwotowe* AStrata, Amount APrzychod, int AKomunikat,
                       bool AKwotaJakoLiczba) {
    // An empty loss leaves the working field empty rather than zero, so an untyped loss stays
    // distinguishable from a typed 0.
    if (!O(AStrata)) {
        self.SetEmpty(true);
        return;
    }
    const Amount strata = AStrata->Value();
    if (strata <= APrzychod) {
        self.SetValue(strata);
        return;
    }
    // Reached only when the loss exceeds the revenue. A loss of 5000 against revenue of 3000 gives
    // 3000; against revenue of -200 it gives 0, so the working field never takes over a negative
    // revenue. The typed field keeps its amount and only receives the note.
    self.SetValue(APrzychod > Amount() ? APrzychod : Amount());
    auto* pole = static_cast<TPoleFormularza*>(AStrata);
    // The flag changes only the type of the message argument, a plain extended number or an
    // Amount; the capped value is the same either way.
    if (AKwotaJakoLiczba)
        pole->AddInfo(Msg(AKomunikat), {strata.toExtended()});
    else
        pole->AddInfo(Msg(AKomunikat), {strata});
}

// A PIT/D applies to the return (its own list, or the one the choices of 144 and 145 name).
bool PITDDotyczy(TPIT28& F) {
    // Tolerates a null list, because the other forms of the set are asked for theirs without
    // knowing whether they have one.
    auto hasItems = [](TFormulDataList* l) { return l && l->Count() > 0; };
    // An own PIT/D settles the question before the choices of 144 and 145 are looked at.
    if (hasItems(F.PIT28_VimoD))
        return true;
    auto* set = F.FindParent<TZestawFormularzy>();
    if (!set)
        return false;
    TPIT28_KodFormularzaDlaPITD* kod = F.PIT28_KodFormularzaDlaPITD;
    const bool skala = Wybrano(kod->PIT36) || Wybrano(kod->PIT37);
    // Searches the set for a form of the given person with a non-empty PIT/D list. The flag
    // selects which forms qualify: PIT-28 by its class name, or the forms IsPITSkala accepts.
    auto held = [&](TKogoDane AKogo, bool APIT28) {
        for (TFormularzKogoData* form : set->KazdyFormularz()) {
            if (form->KogoDane() != AKogo)
                continue;
            const bool jest28 = form->ClassName() == u"TPIT28";
            if (APIT28 ? jest28 : TZestawFormularzy::IsPITSkala(form))
                if (hasItems(form->ListaPITD()))
                    return true;
        }
        return false;
    };
    const TKogoDane inny = TZestawFormularzy::Malzonek(F.KogoDane());
    // For the taxpayer only the PIT-36 and PIT-37 choices matter, since this return's own list was
    // already found empty above.
    if (Wybrano(F.PIT28_ZalacznikPITDDolacza->Podatnik))
        return skala && held(F.KogoDane(), false);
    // The spouse's PIT/D may hang on a PIT-28 or on a scale return, so both searches are open,
    // each only when the matching form was chosen.
    if (Wybrano(F.PIT28_ZalacznikPITDDolacza->Malzonek))
        return (Wybrano(kod->PIT28) && held(inny, true)) || (skala && held(inny, false));
    return false;
}

} // namespace

// The message of a position carried from PIT/D (73, 75, 111).
std::unique_ptr<TError> KomunikatPITD(TPIT28& F, TPoleFormularza& APole) {
    // A null result means there is no message: without a PIT/D that applies, the position may be
    // typed by hand and is checked by SprawdzBezPITD instead.
    if (!PITDDotyczy(F))
        return nullptr;
    const TFormatArgs args{APole.NumerPola()};
    return std::make_unique<TError>(errHigh, args, Msg(komunikat::ZPITD));
}

// The check of a PIT/D position typed without a PIT/D (73, 75, 111).
void SprawdzBezPITD(TPIT28& F, TPoleFormularza& APole, std::u16string_view ACo) {
    if (APole.Empty() || F.PIT28_VimoD->Count() > 0)
        return;
    // A non-zero choice of whose return holds the PIT/D is enough to accept the amount here.
    // Unlike PITDDotyczy, this does not look into the set for the attachment.
    if (!F.PIT28_ZalacznikPITDDolacza->Empty() && F.PIT28_ZalacznikPITDDolacza->Value() != 0)
        return;
    APole.AddErr(errMid, Msg(komunikat::KwoteWpisujeSieNaPITD),
                 {Str(ACo), F.PIT28_ZalacznikPITDDolacza->NumerPola()});
}

// The message of a position carried from PIT/O (71, 110).
std::unique_ptr<TError> KomunikatPITO(TPIT28& F, TPoleFormularza& APole) {
    // Unlike KomunikatPITD this always gives a message; only its number depends on whether a PIT/O
    // is attached.
    const int n = F.PIT28_VimoO->Count() == 0 ? komunikat::NieZalaczonoPITO : komunikat::ZPITO;
    const TFormatArgs args{APole.NumerPola()};
    return std::make_unique<TError>(errHigh, args, Msg(n));
}

// Creates the fields and hangs their calculations on them; nothing is computed here. The values
// run as a chain: 68, 69 and 71 each take what the revenue still allows after the ones before, 72
// is the rest, 73 to 77 add the housing part, 78 sums the deductions, 79 to 86 spread them over
// the rates, and 87 to 95 are the bases. The lambdas hold raw pointers to the return and to
// sibling fields, so these must outlive them, and a sibling has to be created before the lambda
// that captures it.
void UtworzOdliczenia(TPIT28& F) {
    TPIT28* f = &F;
    // ---- 68 losses ----
    auto* straty = Utworz<TKwota>(&F, u"TPIT28_StratyZLatUbieglych",
                                  u"Straty z lat ubiegłych - w wysokości nieprzekraczającej "
                                  u"przychodu");
    F.PIT28_StratyZLatUbieglych = straty;
    const std::u16string produkty = u"ze sprzedaży przetworzonych produktów roślinnych i "
                                    u"zwierzęcych";
    const std::u16string najem =
        u"z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze";
    const std::u16string limit = u" - w wysokości nieprzekraczającej przychodu z tego źródła";
    // The 2015 return has no losses of processed products.
    TKwota* w1 = nullptr;
    TKwota* s68c = nullptr;
    // When this branch is skipped both pointers stay null, and so do the matching members of the
    // return. Any new use of w1 or s68c has to allow for that.
    if (!BezStawki20()) {
        w1 = Utworz<TKwota>(straty, u"TPIT28_pp1StratyZLatUbieglychSPPRiZ",
                            u"Straty z lat ubiegłych " + produkty + limit);
        s68c = Utworz<TKwota>(straty, u"TPIT28_pp2StratyZLatUbieglychSPPRiZ",
                              u"Straty z lat ubiegłych " + produkty);
    }
    auto* w2 =
        Utworz<TKwota>(straty, u"TPIT28_pp1StratyZLatUbieglychDG",
                       u"Straty z lat ubiegłych z pozarolniczej działalności gospodarczej" + limit);
    auto* s68a =
        Utworz<TKwota>(straty, u"TPIT28_pp2StratyZLatUbieglychDG",
                       u"Straty z lat ubiegłych z pozarolniczej działalności gospodarczej");
    auto* w3 = Utworz<TKwota>(straty, u"TPIT28_pp1StratyZLatUbieglychNajem",
                              u"Straty z lat ubiegłych " + najem + limit);
    auto* s68b = Utworz<TKwota>(straty, u"TPIT28_pp2StratyZLatUbieglychNajem",
                                u"Straty z lat ubiegłych " + najem);
    for (TKwota* w : {w1, w2, w3})
        if (w)
            w->Zmienna = true;
    F.PIT28_pp1StratyZLatUbieglychSPPRiZ = w1;
    F.PIT28_pp2StratyZLatUbieglychSPPRiZ = s68c;
    F.PIT28_pp1StratyZLatUbieglychDG = w2;
    F.PIT28_pp2StratyZLatUbieglychDG = s68a;
    F.PIT28_pp1StratyZLatUbieglychNajem = w3;
    F.PIT28_pp2StratyZLatUbieglychNajem = s68b;
    // The business loss is measured against business revenue only. The art. 17 row of the 8,5 %
    // rate mixes sources, so its parts are divided: 0, 1 and 4 count here, 2, 3 and 5 count for
    // rental below. Moving a part means changing both lambdas, or revenue would be counted twice
    // or dropped.
    w2->Oblicz = [f, s68a](TKwota& self) {
        const auto& a17 = f->PIT28_Przychart17;
        const Amount r = W(f->PIT28_OgolemPrzychodDG) + W(f->PIT28_OgolemPrzychodSP) +
                         W(a17[st30].wiersz) + W(a17[st55].wiersz) + W(a17[st85].czesci[0]) +
                         W(a17[st85].czesci[1]) + W(a17[st85].czesci[4]) + W(a17[st100].wiersz) +
                         W(a17[st170].wiersz) + W(a17[st200].wiersz);
        StrataDoPrzychodu(self, s68a, r, komunikat::StratyDGSkorygowane, false);
    };
    w3->Oblicz = [f, s68b](TKwota& self) {
        const auto& a17 = f->PIT28_Przychart17;
        const Amount r = W(f->PIT28_OgolemPrzychodNajem) + W(a17[st85].czesci[2]) +
                         W(a17[st85].czesci[3]) + W(a17[st85].czesci[5]);
        StrataDoPrzychodu(self, s68b, r, komunikat::StratyNajemSkorygowane, false);
    };
    if (w1)
        w1->Oblicz = [f, s68c](TKwota& self) {
            const int32_t rok = Rok(*f);
            // An empty year (0) lands here too. The capped loss is emptied for every year up to
            // 2016, but the error is raised only for exactly 2016 and only when a loss was typed.
            if (rok <= 2016) {
                self.SetEmpty(true);
                if (rok == 2016 && O(s68c))
                    s68c->AddErr(errHigh, Msg(komunikat::StratySPPRiZW2016), {s68c->NumerPola()});
                return;
            }
            const Amount r = W(f->PIT28_OgolemPrzychodSprzedProdRosliZwierz) +
                             W(f->PIT28_Przychart17[st20].wiersz);
            StrataDoPrzychodu(self, s68c, r, komunikat::StratySPPRiZSkorygowane, true);
        };
    straty->Oblicz = [f, w1, w2, w3, s68a, s68b, s68c](TKwota& self) {
        const bool pozniej = Rok(*f) > 2016;
        // A loss of processed products counts as filled only after 2016. Typed alone in an earlier
        // year it leaves 68 empty, in step with w1, which is empty for those years.
        if (!O(s68a) && !O(s68b) && (!pozniej || !O(s68c))) {
            self.SetEmpty(true);
            return;
        }
        const Amount l = W(f->PIT28_RazemOgolemPrzychody) + W(f->PIT28_Art17PrzychodyOgolem);
        // Adds the losses already capped by source, not the typed ones. The second cap is the
        // total revenue: capped losses of 300 and 200 with a total of 450 give 450 in 68.
        const Amount sum = W(w1) + W(w2) + W(w3);
        if (l >= sum) {
            self.SetValue(sum);
            return;
        }
        self.SetValue(l);
        // The note goes to the first filled loss only, in this order, so that one cut of the
        // common sum is not reported several times.
        for (TKwota* s : {s68a, s68b, s68c})
            if (O(s)) {
                s->AddInfo(Msg(komunikat::StratySkorygowaneDoSumyPrzychodow),
                           Numery({f->PIT28_RazemOgolemPrzychody, f->PIT28_Art17PrzychodyOgolem}));
                break;
            }
    };

    // ---- 69, 70 contributions ----
    auto* zus = Utworz<TKwota>(&F, u"TPIT28_SkladkiZUS",
                               u"Składki na ubezpieczenia społeczne - w wysokości "
                               u"nieprzekraczającej przychodu pomniejszonego o straty z lat "
                               u"ubiegłych");
    auto* zus69a =
        Utworz<TKwota>(zus, u"TPIT28_ppSkladkiZUS", u"Składki na ubezpieczenia społeczne");
    F.PIT28_SkladkiZUS = zus;
    F.PIT28_ppSkladkiZUS = zus69a;
    zus->Oblicz = [f, zus69a](TKwota& self) {
        if (!O(zus69a)) {
            self.SetEmpty(true);
            return;
        }
        // Losses are taken off first, so 68 must be computed before 69. With revenue of 10000,
        // losses of 4000 and typed contributions of 7000, the limit is 6000; 69 becomes 6000 and
        // the typed field gets the note.
        const Amount l = W(f->PIT28_RazemOgolemPrzychody) + W(f->PIT28_Art17PrzychodyOgolem) -
                         W(f->PIT28_StratyZLatUbieglych);
        if (zus69a->Value() <= l) {
            self.SetValue(zus69a->Value());
            return;
        }
        self.SetValue(l);
        zus69a->AddInfo(Msg(komunikat::SkladkiSkorygowane),
                        {zus69a->Value(), f->PIT28_StratyZLatUbieglych->NumerPola()});
    };
    auto* w70 = Utworz<TKwota>(&F, u"TPIT28_WtymSkladki",
                               u"w tym składki, o których mowa w art. 26 ust. 1 pkt 2a ustawy o "
                               u"podatku dochodowym w związku z art. 11 ustawy");
    F.PIT28_WtymSkladki = w70;
    w70->Sprawdz = [f](TKwota& self) {
        // The comparison is with 69 after its cap, so an amount that fits the typed contributions
        // can still be too high once 69 has been reduced. The last argument of the message is the
        // excess over 69.
        if (!self.CheckAllErrors() || !O(&self) || W(f->PIT28_SkladkiZUS) >= self.Value())
            return;
        self.AddErr(errHigh, Msg(komunikat::SkladkiZagraniczne),
                    {self.NumerPola(), f->PIT28_SkladkiZUS->NumerPola(),
                     self.Value() - W(f->PIT28_SkladkiZUS)});
    };

    // ---- 71 deductions from PIT/O ----
    auto* p71 = Utworz<TKwota>(&F, u"TPIT28_OdliczeniaPITOprzychodu",
                               u"Odliczenia od przychodów - wykazane w części odliczenia od "
                               u"dochodu (przychodu) załącznika PIT/O");
    F.PIT28_OdliczeniaPITOprzychodu = p71;
    p71->Oblicz = [f](TKwota& self) {
        // Without a selected PIT/O the position is empty, not zero. Otherwise only the total of
        // the kdPod column is taken over.
        pito::TPITO* o = f->WybranyPITO();
        if (!o) {
            self.SetEmpty(true);
            return;
        }
        const Amount t =
            W(o->OdliczeniaOdDochodu->GetOdliczeniaOdDochodu(kdPod)->RazemOdliczeniaOdDochodu);
        // What losses and contributions leave of the revenue. Both are read after their own caps,
        // so their order before 71 decides which deduction gives way when revenue runs short.
        const Amount l = W(f->PIT28_RazemOgolemPrzychody) + W(f->PIT28_Art17PrzychodyOgolem) -
                         (W(f->PIT28_StratyZLatUbieglych) + W(f->PIT28_SkladkiZUS));
        if (t <= l) {
            self.SetValue(t);
            return;
        }
        self.SetValue(l);
        // The note sits on 71 itself, because the amount comes from the attachment and there is no
        // typed field beside it to carry the note.
        self.AddInfo(Msg(komunikat::PITOSkorygowane),
                     Numery({&self, f->PIT28_RazemOgolemPrzychody, f->PIT28_Art17PrzychodyOgolem,
                             f->PIT28_StratyZLatUbieglych, f->PIT28_SkladkiZUS}));
    };
    p71->Komunikat = [f](TKwota& self) { return KomunikatPITO(*f, self); };

    // ---- 72 revenue after deductions ----
    auto* p72 = Utworz<TKwota>(&F, u"TPIT28_PrzychodPoOdliczeniach", u"Przychód po odliczeniach");
    // Keeps the signed difference that 72 cannot show. Revenue of 1000 with deductions of 1200
    // stores -200 here, while 72 shows 0 with a note.
    auto* p72w = Utworz<TKwotaZnak>(p72, u"TPIT28_PrzychodPoOdliczeniachPrzedLimitem", u"");
    p72w->Zmienna = true;
    F.PIT28_PrzychodPoOdliczeniach = p72;
    F.PIT28_PrzychodPoOdliczeniachPrzedLimitem = p72w;
    p72->Oblicz = [f, p72w](TKwota& self) {
        // The result of Suma is only tested, to tell a blank return from one whose amounts cancel
        // out; the value itself is the difference below. Both fields are emptied together so that
        // no old difference remains.
        if (!Suma({f->PIT28_Art17PrzychodyOgolem, f->PIT28_RazemOgolemPrzychody,
                   f->PIT28_StratyZLatUbieglych, f->PIT28_SkladkiZUS,
                   f->PIT28_OdliczeniaPITOprzychodu})) {
            self.SetEmpty(true);
            p72w->SetEmpty(true);
            return;
        }
        const Amount d = W(f->PIT28_Art17PrzychodyOgolem) + W(f->PIT28_RazemOgolemPrzychody) -
                         (W(f->PIT28_StratyZLatUbieglych) + W(f->PIT28_SkladkiZUS) +
                          W(f->PIT28_OdliczeniaPITOprzychodu));
        p72w->SetValue(d);
        if (d >= Amount()) {
            self.SetValue(d);
            return;
        }
        self.SetValue(Amount());
        self.AddInfo(Msg(komunikat::SumaOdliczenWieksza),
                     Numery({f->PIT28_RazemOgolemPrzychody, f->PIT28_Art17PrzychodyOgolem}));
    };

    // ---- 73 to 77 housing, from PIT/D ----
    auto pitd = [f](TKwota* APole, std::u16string ACo) {
        // Both inner lambdas copy the return pointer and the text, since this helper and its
        // arguments are gone by the time they are called.
        APole->Komunikat = [f](TKwota& self) { return KomunikatPITD(*f, self); };
        APole->Sprawdz = [f, ACo](TKwota& self) { SprawdzBezPITD(*f, self, ACo); };
    };
    auto* p73 = Utworz<TKwota>(&F, u"TPIT28_UlgaOdsetkowa",
                               u"Ulga odsetkowa z tytułu spłaty odsetek od kredytu (pożyczki) "
                               u"zaciągniętego na cele mieszkaniowe wykazana w załączniku PIT/D");
    F.PIT28_UlgaOdsetkowa = p73;
    pitd(p73, u"ulgi");
    // Takes the check that pitd has just installed before the next statement replaces it. This has
    // to stay after the pitd call and before the assignment, or the PIT/D check would be lost.
    auto sprawdz73 = p73->Sprawdz;
    p73->Sprawdz = [f, sprawdz73](TKwota& self) {
        // An amount above 72 is reported at the low level but not reduced. The comparison depends
        // on CheckAllErrors, whereas the PIT/D check after it runs in any case.
        if (self.CheckAllErrors() && W(f->PIT28_PrzychodPoOdliczeniach) < W(&self))
            self.AddErr(errLow, Msg(komunikat::KwotaNieWiekszaNiz),
                        Numery({&self, f->PIT28_PrzychodPoOdliczeniach}));
        sprawdz73(self);
    };
    auto* p74 = Utworz<TKwota>(&F, u"TPIT28_PrzychodPoOdliczeniuOdsetekMiesz",
                               u"Przychód po odliczeniu odsetek");
    F.PIT28_PrzychodPoOdliczeniuOdsetekMiesz = p74;
    p74->Oblicz = [f](TKwota& self) {
        if (!Suma({f->PIT28_PrzychodPoOdliczeniach, f->PIT28_UlgaOdsetkowa})) {
            self.SetEmpty(true);
            return;
        }
        self.SetValue(W(f->PIT28_PrzychodPoOdliczeniach) - W(f->PIT28_UlgaOdsetkowa));
    };
    auto* p75 = Utworz<TKwota>(&F, u"TPIT28_OdliczeniaMieszkanioweOdPrzychodu",
                               u"Odliczenia od przychodów wydatków mieszkaniowych wykazane w "
                               u"części: kwota przypadająca do odliczenia od dochodu (przychodu) "
                               u"w roku podatkowym załącznika PIT/D");
    F.PIT28_OdliczeniaMieszkanioweOdPrzychodu = p75;
    pitd(p75, u"odliczeń mieszkaniowych od przychodu");
    auto* p76 = Utworz<TKwota>(&F, u"TPIT28_WydatkiMieszkDoOdliczeniaOdDochodu",
                               u"Wydatki mieszkaniowe do odliczenia w roku podatkowym");
    F.PIT28_WydatkiMieszkDoOdliczeniaOdDochodu = p76;
    p76->Oblicz = [f, p75](TKwota& self) {
        if (!O(p75)) {
            self.SetEmpty(true);
            return;
        }
        // Takes the smaller of 74 and 75. With 74 at 5000 and 75 at 8000, 5000 is deducted this
        // year and 77 carries the other 3000 forward.
        const Amount p74v = W(f->PIT28_PrzychodPoOdliczeniuOdsetekMiesz);
        self.SetValue(p74v < p75->Value() ? p74v : p75->Value());
    };
    auto* p77 = Utworz<TKwota>(&F, u"TPIT28_WydatkiMieszkDoOdliczOdDochWLatachNast",
                               u"Wydatki mieszkaniowe do odliczenia w latach następnych");
    F.PIT28_WydatkiMieszkDoOdliczOdDochWLatachNast = p77;
    p77->Oblicz = [p75, p76](TKwota& self) {
        if (!O(p75)) {
            self.SetEmpty(true);
            return;
        }
        self.SetValue(p75->Value() - W(p76));
    };

    // ---- 78 to 86 deductions spread by shares ----
    auto* p78 = Utworz<TKwota>(&F, u"TPIT28_OdliczeniaOgolem", u"Odliczenia ogółem");
    F.PIT28_OdliczeniaOgolem = p78;
    // Uses 76 rather than 75, so the housing expenses left for later years do not enter this
    // year's total.
    p78->Oblicz = [f](TKwota& self) {
        self.SetNullableValue(Suma({f->PIT28_StratyZLatUbieglych, f->PIT28_SkladkiZUS,
                                    f->PIT28_OdliczeniaPITOprzychodu, f->PIT28_UlgaOdsetkowa,
                                    f->PIT28_WydatkiMieszkDoOdliczeniaOdDochodu}));
    };
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        const std::u16string k = Str(kKlucz[r]), t = Str(kTekst[r]);
        auto* p = Utworz<TKwota>(&F, u"TPIT28_OdliczenieOd" + k,
                                 u"Kwota wydatków podlegająca odliczeniu od przychodów "
                                 u"opodatkowanych stawką ryczałtu: " +
                                     t);
        // Holds the share before the cap, so that the amount cut off stays visible beside the
        // position. The calculation of its parent fills it; it has none of its own.
        auto* bez = Utworz<TKwota>(p, u"TPIT28_OdliczenieOd" + k + u"BezLimitu",
                                   t + u" (przed przycięciem do limitu)");
        bez->Zmienna = true;
        F.PIT28_OdliczenieOd[r] = p;
        F.PIT28_OdliczenieOdBezLimitu[r] = bez;
        p->Oblicz = [f, r, bez](TKwota& self) {
            TPFProcent* s = f->PIT28_UdzialProcentowyPrzychRazem[r];
            if (!O(f->PIT28_OdliczeniaOgolem) || s->Empty()) {
                self.SetEmpty(true);
                bez->SetEmpty(true);
                return;
            }
            // The total of 78 is split by the rate's percentage and then capped by the rate's own
            // revenue. A total of 1000 and a share of 25 % give 250; with revenue of 200 the
            // position becomes 200 while the working field keeps 250. The excess is not moved to
            // another rate.
            const Amount uncapped = ProcentKwoty(f->PIT28_OdliczeniaOgolem->Value(), s->Value());
            bez->SetValue(uncapped);
            TPFKwotowe* t = f->PIT28_PrzychRazem[r].wiersz;
            if (W(t) < uncapped) {
                self.SetValue(W(t));
                // The 2 % rate has a message outside the consecutive run that starts at st30, so
                // it must be handled before the offset is computed.
                if (r == st20)
                    self.AddInfo(Msg(komunikat::OdliczenieSkorygowane20),
                                 {uncapped.toExtended(), t->NumerPola()});
                else
                    self.AddInfo(
                        Msg(komunikat::OdliczenieSkorygowane30 + static_cast<int>(r - st30)),
                        {uncapped, t->NumerPola()});
                return;
            }
            self.SetValue(uncapped);
        };
    }
    auto* p86 = Utworz<TKwota>(&F, u"TPIT28_OdliczenieOdArt17",
                               u"Kwota wydatków podlegająca odliczeniu od przychodów określonych "
                               u"przez organ podatkowy na podstawie art. 17 ustawy");
    F.PIT28_OdliczenieOdArt17 = p86;
    // These working fields have no calculation of their own. The one of 86 fills or empties all of
    // them in a single pass, and the base in 94 reads them later.
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        auto* bez = Utworz<TKwota>(
            p86, u"TPIT28_OdliczenieOd" + Str(kKlucz[r]) + u"Art17BezLimitu",
            u"Kwota wydatków podlegająca odliczeniu od przychodów określonych przez organ "
            u"podatkowy na podstawie art. 17 ustawy i opodatkowanych stawką " +
                Str(kTekst[r]) + u" (przed przycięciem do limitu)");
        bez->Zmienna = true;
        F.PIT28_OdliczenieOdArt17BezLimitu[r] = bez;
    }
    p86->Oblicz = [f](TKwota& self) {
        bool anyShare = false;
        // Only rates accepted by Liczona can make the position count as filled; a share left on
        // any other rate is ignored.
        for (size_t r = 0; r < kPIT28Stawki; ++r)
            anyShare =
                anyShare || (Liczona(r) && !f->PIT28_UdzialProcentowyPrzychart17[r]->Empty());
        if (!O(f->PIT28_OdliczeniaOgolem) || !anyShare) {
            self.SetEmpty(true);
            for (TKwota2Nieujemna* b : f->PIT28_OdliczenieOdArt17BezLimitu)
                b->SetEmpty(true);
            return;
        }
        Amount sum;
        for (size_t r = 0; r < kPIT28Stawki; ++r) {
            if (!Liczona(r)) {
                f->PIT28_OdliczenieOdArt17BezLimitu[r]->SetEmpty(true);
                continue;
            }
            TPFProcent* s = f->PIT28_UdzialProcentowyPrzychart17[r];
            // At least one share is known to exist here, so a missing one simply counts as 0 % and
            // gives a zero part.
            const Amount uncapped =
                ProcentKwoty(f->PIT28_OdliczeniaOgolem->Value(), s->Empty() ? 0 : s->Value());
            f->PIT28_OdliczenieOdArt17BezLimitu[r]->SetValue(uncapped);
            TPFKwotowe* rev = f->PIT28_Przychart17[r].wiersz;
            // The cap works rate by rate before adding. A total of 1000 with shares of 10 % and 20
            // % gives 100 and 200; against revenues of 80 and 500 the sum is 80 + 200 = 280,
            // although the revenues together would cover 300.
            if (W(rev) < uncapped) {
                sum += W(rev);
                self.AddInfo(Msg(komunikat::OdliczenieSkorygowane30), {uncapped, rev->NumerPola()});
            } else {
                sum += uncapped;
            }
        }
        self.SetValue(sum);
    };

    // ---- 87 to 95 tax bases ----
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        auto* p = Utworz<TKwotaC>(&F, u"TPIT28_PodstawaOpodatkowania" + Str(kKlucz[r]),
                                  u"Kwota przychodów po odliczeniach, opodatkowanych stawką "
                                  u"ryczałtu: " +
                                      Str(kTekst[r]));
        F.PIT28_PodstawaOpodatkowania[r] = p;
        p->Oblicz = [f, r](TKwotaC& self) {
            TPFKwotowe* t = f->PIT28_PrzychRazem[r].wiersz;
            TPFKwotowe* d = f->PIT28_OdliczenieOd[r];
            if (!Suma({t, d})) {
                self.SetEmpty(true);
                return;
            }
            // The deduction was already capped by this same revenue row, so the difference does
            // not fall below zero as long as the deduction was computed first.
            self.SetValue(DoZlotych(W(t) - W(d)));
        };
    }
    auto* p94 = Utworz<TKwotaC>(&F, u"TPIT28_PodstawaOpodatkowaniaArt17",
                                u"Kwota przychodów określonych przez organ podatkowy na podstawie "
                                u"art. 17 ustawy - po odliczeniach");
    F.PIT28_PodstawaOpodatkowaniaArt17 = p94;
    // One part of the base for each rate, filled only by the calculation of 94 below.
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        auto* c = Utworz<TKwotaC>(p94, u"TPIT28_PodstawaOpodatkowania" + Str(kKlucz[r]) + u"Art17",
                                  u"Kwota przychodów określonych przez organ podatkowy na "
                                  u"podstawie art. 17 ustawy opodatkowanych stawką " +
                                      Str(kTekst[r]) + u" - po odliczeniach");
        c->Zmienna = true;
        F.PIT28_PodstawaOpodatkowaniaArt17Czesci[r] = c;
    }
    p94->Oblicz = [f](TKwotaC& self) {
        // Only the calculation pass moves the base; other reads keep what it holds.
        if (!self.GlobalSettings()->Calculation())
            return;
        bool any = false;
        // A revenue that is filled in with zero still counts, because the test is for presence and
        // not for amount.
        for (size_t r = 0; r < kPIT28Stawki; ++r)
            any = any || (Liczona(r) && O(f->PIT28_Przychart17[r].wiersz).has_value());
        if (!any) {
            self.SetEmpty(true);
            return;
        }
        Amount sum;
        for (size_t r = 0; r < kPIT28Stawki; ++r) {
            if (!Liczona(r)) {
                f->PIT28_PodstawaOpodatkowaniaArt17Czesci[r]->SetEmpty(true);
                continue;
            }
            const Amount rev = W(f->PIT28_Przychart17[r].wiersz);
            // 86 holds only the sum of the rates, so the part of one rate has to come from its
            // uncapped field, and the cap is applied again in the next step. Therefore 86 must be
            // computed before 94.
            const Amount uncapped = W(f->PIT28_OdliczenieOdArt17BezLimitu[r]);
            // Revenue of 80 against a deduction of 100 gives 0, and 500 against 200 gives 300.
            // DoZlotych is applied to each rate before adding, so 94 always equals the sum of its
            // parts.
            const Amount part = rev < uncapped ? Amount() : DoZlotych(rev - uncapped);
            f->PIT28_PodstawaOpodatkowaniaArt17Czesci[r]->SetValue(part);
            sum += part;
        }
        self.SetValue(sum);
    };
    auto* p95 = Utworz<TKwotaC>(&F, u"TPIT28_PrzychodPoOdliczeniachLacznie",
                                u"Łączna kwota przychodów po odliczeniach");
    F.PIT28_PrzychodPoOdliczeniachLacznie = p95;
    // Adds the bases of the counted rates and the art. 17 base, which is already a sum over rates;
    // its parts must not be added again.
    p95->Oblicz = [f](TKwotaC& self) {
        std::vector<TPFKwotowe*> parts;
        for (size_t r = 0; r < kPIT28Stawki; ++r)
            if (Liczona(r))
                parts.push_back(f->PIT28_PodstawaOpodatkowania[r]);
        parts.push_back(f->PIT28_PodstawaOpodatkowaniaArt17);
        self.SetNullableValue(ryczalt::SumaWypelnionych(parts));
    };
}

} // namespace vimo::pit28
