// The lump-sum per rate and on art. 17 revenue, the reductions, the due lump-sum and the
// advances with the amount to pay or the overpayment (96 to 133).

#include "engine/forms/pit28/PIT28Rules.h"
#include "engine/forms/pito/PitoTaxDeductions.h"

#include <vector>

namespace vimo::pit28 {

namespace {

namespace komunikat {
// These numbers are handed to Msg, which supplies the text, so changing one changes which message
// the user reads. The arguments given in braces at each call have to fit the text of that number.
inline constexpr int PITOOdRyczaltuSkorygowane = 186;
inline constexpr int SkladkaZdrowotnaSkorygowana = 202;
inline constexpr int SkladkaZdrowotnaZagraniczna = 203;
inline constexpr int PrzeniesionoKwote = 206;
inline constexpr int NieWpisanoKwotyWplaconegoRyczaltu = 223;
inline constexpr int ZaznaczonoKwadrat1 = 224;
inline constexpr int WCzesciLNieWpisanoZaliczekNiezwolnionej = 225;
inline constexpr int WCzesciLNieWpisanoZaliczek = 226;
inline constexpr int NieZaznaczonoZadnegoKwadratu = 234;
} // namespace komunikat

// Index m stands for month m + 1, and the third, sixth and ninth entries double as quarter ends.
// The array sets both the captions and the number of advance fields built below, so its length
// must fit PIT28_Zaliczka. December is left out because 133 is built on its own.
const std::array<std::u16string_view, 11> kMiesiace = {
    u"I",   u"II",   u"III / I kwartał",  u"IV", u"V", u"VI / II kwartał",
    u"VII", u"VIII", u"IX / III kwartał", u"X",  u"XI"};

// The three predicates read the boxes of 117 at the moment of the call: exemption of all revenue,
// of part of it, or none. All three are false while nothing is chosen, so callers have to handle
// that fourth state too.
bool Pozycja1(TPIT28& F) {
    return Wybrano(F.PIT28_CzyZwolnienie->TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal);
}
bool Pozycja2(TPIT28& F) {
    return Wybrano(F.PIT28_CzyZwolnienie->TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal);
}
bool Pozycja3(TPIT28& F) {
    return Wybrano(F.PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal);
}

// A typed advance while box 1 of 117 is chosen.
void KomunikatKwadratu1(TPIT28& F, TPoleFormularza& APole) {
    if (Pozycja1(F) && !APole.Empty())
        APole.AddErr(errLow, Msg(komunikat::ZaznaczonoKwadrat1),
                     {F.PIT28_CzyZwolnienie->NumerPola()});
}

// The art. 17 lump-sum of one rate: the smaller of 75 % of the revenue and the multiplier of
// the revenue after its share of the deductions.
void RyczaltArt17Stawki(TPIT28& F, size_t r) {
    // An empty share counts as 0, so the rate then bears no deductions and its base is the full
    // revenue.
    TPFProcent* share = F.PIT28_UdzialProcentowyPrzychart17[r];
    const Amount w = ProcentKwoty(W(F.PIT28_OdliczeniaOgolem), share->Empty() ? 0 : share->Value());
    F.PIT28_WydatkiPodlOdliczeniuArt17Ryczalt[r]->SetValue(w);
    const Amount p = W(F.PIT28_Przychart17[r].wiersz);
    // Deductions above the revenue leave the base and the lump-sum of the rate empty instead of
    // negative, while the deduction written above stays visible. Equal amounts pass this test and
    // give a base of 0.
    if (p < w) {
        F.PIT28_PrzychodPoOdliczeniachArt17Ryczalt[r]->SetEmpty(true);
        F.PIT28_RyczaltArt17Stawki[r]->SetEmpty(true);
        return;
    }
    // The base is rounded to złoty before the multiplier is applied, whereas the 75 % limit below
    // is taken from the revenue before deductions.
    const Amount b = DoZlotych(p - w);
    F.PIT28_PrzychodPoOdliczeniachArt17Ryczalt[r]->SetValue(b);
    const Amount c = RazyStawka(p, 0.75L);
    const Amount d = RazyStawka(b, kMnoznikArt17[r]);
    // With p = 10 000 and w = 400 the limit c is 7 500 and b is 9 600, so the limit takes effect
    // only for a multiplier above 0.78125. Below that the multiplied base d is written.
    F.PIT28_RyczaltArt17Stawki[r]->SetValue(c >= d ? d : c);
}

} // namespace

// Creates the fields in the order of their positions, stores them in F and attaches their rules as
// lambdas. The lambdas hold a plain pointer to F and look fields up when they run, so a rule may
// refer to a field created further down (118 reads 132). This also means that no rule may run
// before the function has finished, and that the form must outlive its fields' rules.
void UtworzRyczaltIZaliczki(TPIT28& F) {
    TPIT28* f = &F;
    // ---- 96 to 104 ----
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        const std::u16string t = Str(kTekst[r]);
        auto* p = Utworz<TKwota>(&F, u"TPIT28_Ryczalt" + Str(kKlucz[r]),
                                 t +
                                     u" kwoty przychodów po odliczeniach, opodatkowanych stawką "
                                     u"ryczałtu " +
                                     t);
        F.PIT28_RyczaltStawki[r] = p;
        // The rate index is captured by value because the rule runs long after the loop has ended.
        // An empty base gives an empty lump-sum, not zero; a base of 10 000 at 8,5 % gives 850.
        p->Oblicz = [f, r](TKwota& self) {
            if (OptAmount base = O(f->PIT28_PodstawaOpodatkowania[r]))
                self.SetValue(RazyStawka(*base, kStawka[r]));
            else
                self.SetEmpty(true);
        };
    }
    auto* p103 = Utworz<TKwota>(&F, u"TPIT28_RyczaltArt17",
                                u"Ryczałt od przychodów określonych przez organ podatkowy na "
                                u"podstawie art. 17 ustawy");
    F.PIT28_RyczaltArt17 = p103;
    // Three loops build the working fields of 103, grouped by kind and not by rate. They get no
    // rule of their own here: the rule of 103 fills or clears them as a side effect, so they are
    // meaningful only after it has run.
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        auto* c =
            Utworz<TKwota>(p103, u"TPIT28_WydatkiPodlOdliczeniuArt17Ryczalt" + Str(kKlucz[r]), u"");
        c->Zmienna = true;
        F.PIT28_WydatkiPodlOdliczeniuArt17Ryczalt[r] = c;
    }
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        auto* c = Utworz<TKwotaC>(
            p103, u"TPIT28_PrzychodPoOdliczeniachArt17Ryczalt" + Str(kKlucz[r]), u"");
        c->Zmienna = true;
        F.PIT28_PrzychodPoOdliczeniachArt17Ryczalt[r] = c;
    }
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        auto* c = Utworz<TKwota>(p103, u"TPIT28_Ryczalt" + Str(kKlucz[r]) + u"Art17", u"");
        c->Zmienna = true;
        F.PIT28_RyczaltArt17Stawki[r] = c;
    }
    p103->Oblicz = [f](TKwota& self) {
        if (!O(f->PIT28_PodstawaOpodatkowaniaArt17)) {
            self.SetEmpty(true);
            return;
        }
        for (size_t r = 0; r < kPIT28Stawki; ++r) {
            if (Liczona(r)) {
                RyczaltArt17Stawki(*f, r);
                continue;
            }
            // A rate that is not counted must have its working fields cleared, because the sum
            // below runs over the whole array and would otherwise pick up a lump-sum left from an
            // earlier pass.
            f->PIT28_WydatkiPodlOdliczeniuArt17Ryczalt[r]->SetEmpty(true);
            f->PIT28_PrzychodPoOdliczeniachArt17Ryczalt[r]->SetEmpty(true);
            f->PIT28_RyczaltArt17Stawki[r]->SetEmpty(true);
        }
        self.SetNullableValue(ryczalt::SumaWypelnionych(f->PIT28_RyczaltArt17Stawki));
    };
    auto* p104 = Utworz<TKwota>(&F, u"TPIT28_Ryczalt", u"Ryczałt od przychodów ewidencjonowanych");
    F.PIT28_Ryczalt = p104;
    // Adds up the lump-sums of the rates accepted by Liczona and the art. 17 lump-sum, which is
    // appended whatever the rates are. The same Liczona test is used in the rule of 103, so both
    // totals cover the same set of rates.
    p104->Oblicz = [f](TKwota& self) {
        std::vector<TPFKwotowe*> parts;
        for (size_t r = 0; r < kPIT28Stawki; ++r)
            if (Liczona(r))
                parts.push_back(f->PIT28_RyczaltStawki[r]);
        parts.push_back(f->PIT28_RyczaltArt17);
        self.SetNullableValue(ryczalt::SumaWypelnionych(parts));
    };
    F.PIT28_DoliczeniaDoRyczaltu =
        Utworz<TKwota>(&F, u"TPIT28_DoliczeniaDoRyczaltu", u"Doliczenia do ryczałtu");

    // ---- 106 ----
    UtworzPodatekZaGranica(F);

    // ---- 107 to 114 ----
    auto* p107 = Utworz<TKwota>(&F, u"TPIT28_RyczaltOdPrzychodowEwidencjonowanych",
                                u"Ryczałt od przychodów ewidencjonowanych");
    F.PIT28_RyczaltOdPrzychodowEwidencjonowanych = p107;
    // The field stays empty when its three components give no sum at all; after that an empty
    // component counts as zero.
    p107->Oblicz = [f](TKwota& self) {
        if (!Suma({f->PIT28_Ryczalt, f->PIT28_DoliczeniaDoRyczaltu,
                   f->PIT28_PodatekZaplaconyZaGranica})) {
            self.SetEmpty(true);
            return;
        }
        const Amount v = W(f->PIT28_Ryczalt) + W(f->PIT28_DoliczeniaDoRyczaltu) -
                         W(f->PIT28_PodatekZaplaconyZaGranica);
        // The foreign tax can bring the result down to zero but not below. A lump-sum of 850 with
        // 340 of foreign tax gives 510. The later reductions use this amount as their ceiling, so
        // a negative value here would spread through 108 to 114.
        self.SetValue(v < Amount() ? Amount() : v);
    };
    auto* p108 = Utworz<TKwota>(&F, u"TPIT28_SkladkaZdrowotna",
                                u"Składka na ubezpieczenie zdrowotne - w wysokości "
                                u"nieprzekraczajacej kwoty ryczałtu");
    auto* p108a = Utworz<TKwota>(
        p108, u"TPIT28_ppSkladkaZdrowotna",
        u"Składka na ubezpieczenie zdrowotne\r\nKwota składki na ubezpieczenie zdrowotne, o "
        u"którą zmniejsza się podatek, nie może przekroczyć 7,75% podstawy wymiaru tej "
        u"składki.");
    F.PIT28_SkladkaZdrowotna = p108;
    F.PIT28_ppSkladkaZdrowotna = p108a;
    // The contribution is entered in the child field 108a, and 108 takes the smaller of it and
    // 107. The entry itself is left unchanged: 900 entered against 850 gives 108 = 850, and the
    // notice is attached to 108a, where the user can see the amount that was cut.
    p108->Oblicz = [f, p108a](TKwota& self) {
        if (!O(p108a)) {
            self.SetEmpty(true);
            return;
        }
        const Amount l = W(f->PIT28_RyczaltOdPrzychodowEwidencjonowanych);
        if (p108a->Value() <= l) {
            self.SetValue(p108a->Value());
            return;
        }
        self.SetValue(l);
        p108a->AddInfo(
            Msg(komunikat::SkladkaZdrowotnaSkorygowana),
            {p108a->Value(), f->PIT28_RyczaltOdPrzychodowEwidencjonowanych->NumerPola()});
    };
    auto* p109 = Utworz<TKwota>(&F, u"TPIT28_WtymSkladkaZdrowotnaZagraniczna",
                                u"w tym składka, o której mowa w art. 27b ust. 1 pkt 2 ustawy o "
                                u"podatku dochodowym w związku z art. 13 ustawy");
    F.PIT28_WtymSkladkaZdrowotnaZagraniczna = p109;
    // Part of the contribution cannot exceed the whole, which is compared with 108 after its limit
    // and not with the entry in 108a. Equal amounts pass. The last argument is the excess: 120
    // against 100 reports 20.
    p109->Sprawdz = [f](TKwota& self) {
        if (!self.CheckAllErrors() || !O(&self) || W(f->PIT28_SkladkaZdrowotna) >= self.Value())
            return;
        self.AddErr(errHigh, Msg(komunikat::SkladkaZdrowotnaZagraniczna),
                    {self.NumerPola(), f->PIT28_SkladkaZdrowotna->NumerPola(),
                     self.Value() - W(f->PIT28_SkladkaZdrowotna)});
    };
    auto* p110 = Utworz<TKwota>(&F, u"TPIT28_OdliczeniaRyczaltuPITO",
                                u"Odliczenia od ryczałtu - wykazane w części: odliczenia od "
                                u"podatku załącznika PIT/O");
    F.PIT28_OdliczeniaRyczaltuPITO = p110;
    // Takes the taxpayer's total from the chosen PIT/O, limited to what 108 has left of 107. With
    // 107 = 850 and 108 = 100 the limit is 750, so a total of 800 is cut to 750 and a notice names
    // the positions involved. Without a chosen annex the field is empty.
    p110->Oblicz = [f](TKwota& self) {
        pito::TPITO* o = f->WybranyPITO();
        if (!o) {
            self.SetEmpty(true);
            return;
        }
        const Amount t = W(o->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(kdPod)
                               ->RazemOdliczeniaOdPodatku);
        const Amount l =
            W(f->PIT28_RyczaltOdPrzychodowEwidencjonowanych) - W(f->PIT28_SkladkaZdrowotna);
        if (t <= l) {
            self.SetValue(t);
            return;
        }
        self.SetValue(l);
        self.AddInfo(Msg(komunikat::PITOOdRyczaltuSkorygowane),
                     {self.NumerPola(), f->PIT28_RyczaltOdPrzychodowEwidencjonowanych->NumerPola(),
                      f->PIT28_SkladkaZdrowotna->NumerPola()});
    };
    p110->Komunikat = [f](TKwota& self) { return KomunikatPITO(*f, self); };
    auto* p111 = Utworz<TKwota>(&F, u"TPIT28_OdliczeniaMieszkanioweOdRyczaltu",
                                u"Odliczenia od ryczałtu z tytułu poniesienia wydatków "
                                u"mieszkaniowych - wykazane w części: kwota przypadająca do "
                                u"odliczenia od podatku w roku podatkowym załącznika PIT/D");
    F.PIT28_OdliczeniaMieszkanioweOdRyczaltu = p111;
    p111->Komunikat = [f](TKwota& self) { return KomunikatPITD(*f, self); };
    p111->Sprawdz = [f](TKwota& self) {
        SprawdzBezPITD(*f, self, u"odliczeń mieszkaniowych od ryczałtu");
    };
    auto* p112 = Utworz<TKwota>(&F, u"TPIT28_UlgiMieszkDoOdliczeniaOdPodatku",
                                u"Ulgi mieszkaniowe do odliczenia w roku podatkowym");
    F.PIT28_UlgiMieszkDoOdliczeniaOdPodatku = p112;
    // Housing relief comes last in the order of reductions, so it gets only what 108 and 110
    // leave. With 107 = 850, 108 = 100, 110 = 50 and 111 = 1 000, the room is 700 and 112 becomes
    // 700.
    p112->Oblicz = [f, p111](TKwota& self) {
        if (!O(p111)) {
            self.SetEmpty(true);
            return;
        }
        Amount l = W(f->PIT28_RyczaltOdPrzychodowEwidencjonowanych) - W(f->PIT28_SkladkaZdrowotna) -
                   W(f->PIT28_OdliczeniaRyczaltuPITO);
        // Without this floor a room below zero would be written as a negative relief, which 114
        // would then add to the due lump-sum and 113 to the amount carried forward.
        if (l < Amount())
            l = Amount();
        self.SetValue(p111->Value() <= l ? p111->Value() : l);
    };
    auto* p113 = Utworz<TKwota>(&F, u"TPIT28_UlgiMieszkDoOdliczOdPodWLatachNast",
                                u"Ulgi mieszkaniowe do odliczenia w latach następnych");
    F.PIT28_UlgiMieszkDoOdliczOdPodWLatachNast = p113;
    // Whatever part of 111 did not fit into 112 moves to later years, so the two always add up to
    // 111: 1 000 with 700 used leaves 300. The rule relies on 112 having been calculated already.
    p113->Oblicz = [p111, p112](TKwota& self) {
        if (!O(p111)) {
            self.SetEmpty(true);
            return;
        }
        self.SetValue(p111->Value() - W(p112));
    };
    auto* p114 = Utworz<TKwotaC>(&F, u"TPIT28_KwotaNaleznegoRyczaltu",
                                 u"Kwota należnego ryczałtu po zmniejszeniu");
    F.PIT28_KwotaNaleznegoRyczaltu = p114;
    // Unlike the fields above, this one is never left empty: a return without any lump-sum gets 0.
    // Rounding to złoty is done once, after all reductions, so 90 035 of revenue at 8,5 %, a
    // little under 7 653, comes out as 7 653.
    p114->Oblicz = [f](TKwotaC& self) {
        const Amount v = W(f->PIT28_RyczaltOdPrzychodowEwidencjonowanych) -
                         (W(f->PIT28_SkladkaZdrowotna) + W(f->PIT28_OdliczeniaRyczaltuPITO) +
                          W(f->PIT28_UlgiMieszkDoOdliczeniaOdPodatku));
        self.SetValue(v < Amount() ? Amount() : DoZlotych(v));
    };
    F.PIT28_ppKwotaNaleznegoRyczaltu = Utworz<TKwotaC>(
        p114, u"TPIT28_ppKwotaNaleznegoRyczaltu",
        u"W tym kwota należnego ryczałtu OBJĘTEGO ZWOLNIENIEM na podst. art. 21 ust. 6-13 "
        u"ustawy");

    // ---- 115 to 117: the exemption ----
    F.PIT28_RokZaciagnieciaKredytuPodatkowego = Utworz<TPozycja<TPFNumeryczne>>(
        &F, u"TPIT28_RokZaciagnieciaKredytuPodatkowego",
        u"\"Rok\" - podatkowy, w którym podatnik korzystał ze zwolnienia, o kórym mowa w art. 21 "
        u"ust. 6-13 ustawy");
    F.PIT28_KwotaSplatyKredytuPodatkowego = Utworz<TKwotaC>(
        &F, u"TPIT28_KwotaSplatyKredytuPodatkowego",
        u"20% należnego ryczałtu wykazanego w zeznaniu składanym za rok podatkowy objęty "
        u"zwolnieniem, o którym mowa w art. 21 ust. 6-13 ustawy");
    F.PIT28_CzyZwolnienie = F.CreateChild<TPIT28_CzyZwolnienie>(
        true, Str(u"Podatnik korzysta ze zwolnienia w roku podatkowym, za który składane jest "
                  u"zeznanie podatkowe"));
    // Called when 114a and 115 to 117 are already stored in F but 118 to 133 are not. Rules
    // attached there may therefore reach the advances only when they run, not while they are being
    // attached.
    RegulyZwolnienia(F);

    // ---- 118 to 133: advances ----
    auto* p118 = Utworz<TKwotaC>(&F, u"TPIT28_SumaZaliczekWplaconych",
                                 u"Kwota wpłaconego ryczałtu za miesiące od stycznia do listopada "
                                 u"roku podatkowego lub za I, II i III kwartał roku podatkowego");
    F.PIT28_SumaZaliczekWplaconych = p118;
    auto* p118a =
        p118->CreateChild<TPIT28_SumaZaliczekWplaconych_DodatkDzialan>(true, std::u16string());
    F.PIT28_SumaZaliczekWplaconych_DodatkDzialan = p118a;
    // With the answer Yes the total of 132 is copied into 118, and an empty 132 empties 118 as
    // well. With any other answer the field belongs to the user, and a typed amount must survive
    // the recalculation.
    p118->Oblicz = [f, p118a](TKwotaC& self) {
        const bool tak = Wybrano(p118a->Tak);
        if (tak) {
            self.SetNullableValue(O(f->PIT28_SumaZaliczek));
            if (self.CheckAllErrors())
                self.AddInfo(Msg(komunikat::PrzeniesionoKwote),
                             {f->PIT28_SumaZaliczek->NumerPola(), self.NumerPola()});
        } else if (self.IsResultField() &&
                   self.LastUpdateBy() == TEnumLastUpdateBy::lubCalculations) {
            // Reached when the answer is no longer Yes but the field still holds the copied total.
            // Both conditions are needed: the field was a result in the previous pass, and
            // calculations were the last to write it.
            self.SetEmpty(true);
        }
        // Set last, because the branch above has to see the flag as the previous pass left it.
        // Moving this line up would keep a stale copy of 132 in the field after the answer
        // changes.
        self.SetIsResultField(tak);
    };
    // Reports an empty 118 only if advances are listed in 132 and the user answered No, since Yes
    // fills the field and a missing answer is reported by the question itself in CheckErrors. The
    // box 1 message does not depend on the full checking.
    p118->Sprawdz = [f, p118a](TKwotaC& self) {
        const bool p23 = Pozycja2(*f) || Pozycja3(*f);
        if (self.CheckAllErrors() && self.Empty() && O(f->PIT28_SumaZaliczek) && p23 &&
            Wybrano(p118a->Nie))
            self.AddErr(errHigh, Msg(komunikat::NieWpisanoKwotyWplaconegoRyczaltu));
        KomunikatKwadratu1(*f, self);
    };
    auto* p119 = Utworz<TKwotaC>(&F, u"TPIT28_KwotaDoZaplaty", u"KWOTA DO ZAPŁATY");
    auto* p120 = Utworz<TKwotaC>(&F, u"TPIT28_Nadplata", u"NADPŁATA");
    F.PIT28_KwotaDoZaplaty = p119;
    F.PIT28_Nadplata = p120;
    // Builds one rule for both results; the flag turns the sign of the same difference, so at most
    // one of 119 and 120 is above zero. Inside, p114 and p118 are amounts that hide the field
    // pointers of the same names.
    auto rozliczenie = [f](bool ADoZaplaty) {
        return [f, ADoZaplaty](TKwotaC& self) {
            const Amount p114 = W(f->PIT28_KwotaNaleznegoRyczaltu);
            const Amount p118 = W(f->PIT28_SumaZaliczekWplaconych);
            if (Pozycja1(*f)) {
                self.SetEmpty(true);
                if (!self.Empty())
                    self.AddErr(errLow, Msg(komunikat::ZaznaczonoKwadrat1),
                                {f->PIT28_CzyZwolnienie->NumerPola()});
                return;
            }
            Amount v;
            if (Pozycja2(*f)) {
                // Box 2 cannot be settled until exempt revenue is filled in, so both results stay
                // empty instead of showing an amount without the exemption.
                if (!f->PrzychodyZwolnioneWypelnione()) {
                    self.SetEmpty(true);
                    return;
                }
                const Amount p114a = W(f->PIT28_ppKwotaNaleznegoRyczaltu);
                // The exempt part lowers what is due. With 114 = 850, 114a = 340 and 118 = 100 the
                // amount to pay is 410, and the overpayment side gets -410, which ends as 0.
                v = ADoZaplaty ? p114 - p114a - p118 : p118 + p114a - p114;
            } else if (Pozycja3(*f)) {
                const Amount p116 = W(f->PIT28_KwotaSplatyKredytuPodatkowego);
                // Under box 3 the repayment in 116 is added to the due lump-sum. With 114 = 850,
                // 116 = 50 and 118 = 1 000 the amount to pay is 0 and the overpayment 100.
                v = ADoZaplaty ? p114 + p116 - p118 : p118 - (p116 + p114);
            } else {
                self.SetEmpty(true);
                return;
            }
            // Once a box 2 or box 3 settlement has been made, the side with nothing to show gets
            // an explicit 0; empty is kept for the cases where no settlement was possible.
            self.SetValue(v > Amount() ? DoZlotych(v) : Amount());
        };
    };
    p119->Oblicz = rozliczenie(true);
    p120->Oblicz = rozliczenie(false);
    const std::u16string zaliczkaPodpis =
        u"Kwoty ryczałtu od przychodów ewidencjonowanych, obliczone i wykazane przez podatnika w "
        u"ewidencji przychodów w poszczególnych miesiącach (kwartałach), a także obliczone przez "
        u"podatnika, o którym mowa w art. 15 ust. 3 ustawy (po dokonanych odliczeniach)\r\n";
    for (size_t m = 0; m < kMiesiace.size(); ++m) {
        // Two digits are built by hand: m = 0 gives 01, m = 9 gives 10 and m = 10 gives 11. This
        // holds up to 99 and lines up with the separately created 12.
        const std::u16string nr = {static_cast<char16_t>(u'0' + (m + 1) / 10),
                                   static_cast<char16_t>(u'0' + (m + 1) % 10)};
        auto* z = Utworz<TKwotaC>(&F, u"TPIT28_Zaliczka" + nr,
                                  zaliczkaPodpis + Str(kMiesiace[m]) + u"\r\nKwota ryczałtu");
        z->Sprawdz = [f](TKwotaC& self) { KomunikatKwadratu1(*f, self); };
        F.PIT28_Zaliczka[m] = z;
    }
    auto* p132 = Utworz<TKwotaC>(&F, u"TPIT28_SumaZaliczek",
                                 u"Łączna kwota ryczałtu od stycznia do listopada (lub za I, II i "
                                 u"III kwartał)");
    F.PIT28_SumaZaliczek = p132;
    // The total exists only under box 2 or 3; box 1 or no choice empties it, and with Yes in 118a
    // that empties 118 too. December in 133 is not part of the sum.
    p132->Oblicz = [f](TKwotaC& self) {
        if (Pozycja1(*f) || (!Pozycja2(*f) && !Pozycja3(*f))) {
            self.SetEmpty(true);
            return;
        }
        self.SetNullableValue(ryczalt::SumaWypelnionych(f->PIT28_Zaliczka));
    };
    auto* p133 = Utworz<TKwotaC>(&F, u"TPIT28_Zaliczka12",
                                 u"Za grudzień (lub za IV kwartał)\r\nKwota ryczałtu");
    F.PIT28_Zaliczka12 = p133;
    // An empty December is reported only when 132 is empty as well, that is when no advance has
    // been entered at all. The box decides the wording, and with no box chosen there is no message
    // about missing advances.
    p133->Sprawdz = [f](TKwotaC& self) {
        if (self.CheckAllErrors() && self.Empty() && !O(f->PIT28_SumaZaliczek)) {
            if (Pozycja2(*f))
                self.AddErr(errHigh, Msg(komunikat::WCzesciLNieWpisanoZaliczekNiezwolnionej));
            else if (Pozycja3(*f))
                self.AddErr(errHigh, Msg(komunikat::WCzesciLNieWpisanoZaliczek));
        }
        KomunikatKwadratu1(*f, self);
    };
}

} // namespace vimo::pit28

namespace vimo {

using namespace pit28;

// Complements the check of 118: there the answer is No, here no answer has been given although 132
// holds a total. The inherited checks run first, and a question that has no PIT-28 above it stops
// after them.
void TPIT28_SumaZaliczekWplaconych_DodatkDzialan::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    auto* f = FindParent<TPIT28>();
    if (!f)
        return;
    const bool p23 = Pozycja2(*f) || Pozycja3(*f);
    if (CheckAllErrors() && Empty() && O(f->PIT28_SumaZaliczek) && p23)
        AddErr(errLow, Msg(komunikat::NieZaznaczonoZadnegoKwadratu), {NumerPola()});
    // An answer given under box 1 is reported even without the full checking, in the same way as
    // typed advances.
    if (Pozycja1(*f) && !Empty())
        AddErr(errLow, Msg(komunikat::ZaznaczonoKwadrat1), {f->PIT28_CzyZwolnienie->NumerPola()});
}

} // namespace vimo
