// The exemption under art. 21 ust. 6-13: the exempt part of the due lump-sum (114a) and the
// checks of 115 to 117.

#include "engine/core/Rounding.h"
#include "engine/forms/pit28/PIT28Rules.h"

namespace vimo::pit28 {

namespace {

namespace komunikat {
inline constexpr int NiePodanoRoku = 204;
inline constexpr int NiePodanoKwoty20Procent = 205;
inline constexpr int WykazanoPrzychodZwolnionyIKwadrat3 = 227;
inline constexpr int PodanoKwote20ProcentIKwadrat12 = 228;
inline constexpr int PodanoRokIKwadrat12 = 229;
inline constexpr int NieZaznaczonoKwadratu = 230;
inline constexpr int ZaznaczonoKwadrat2BezPrzychodu = 231;
} // namespace komunikat

} // namespace

// Hangs rules on positions the form has already created. The static_casts below are unchecked, so
// 114a and 116 must really have been created as TKwotaC and 115 as TPozycja of TPFNumeryczne;
// another class there would be undefined behaviour.
void RegulyZwolnienia(TPIT28& F) {
    TPIT28* f = &F;
    auto* p114a = static_cast<TKwotaC*>(F.PIT28_ppKwotaNaleznegoRyczaltu);
    p114a->Oblicz = [f](TKwotaC& self) {
        // Without exempt revenue 114a is left empty, not set to zero.
        if (!f->PrzychodyZwolnioneWypelnione()) {
            self.SetEmpty(true);
            return;
        }
        Amount a;
        // The loop starts at 3,0 %, so the 2,0 % rate adds nothing to the exempt part.
        for (size_t r = st30; r < kPIT28Stawki; ++r) {
            const TPIT28Wiersz& w = f->PIT28_PrzychRazem[r];
            const OptAmount zwolnione = Suma({w.czesci[czPp2Zagranica], w.czesci[czPp2Polska]});
            // A total of zero or less is skipped because it is the divisor below.
            const Amount t = W(w.wiersz);
            if (!zwolnione || t <= Amount())
                continue;
            // The rate's tax base is split in the proportion of exempt to total revenue: 4000
            // exempt of 10000 with a base of 9000 gives 3600.
            const Extended e = zwolnione->toExtended() / t.toExtended() *
                               W(f->PIT28_PodstawaOpodatkowania[r]).toExtended();
            // The exempt base is rounded to a whole unit per rate, before the rate is applied:
            // 3600 at 8,5 % adds 306 to a.
            const Amount eZl = RoundCurrency(rtNearest, Amount::fromExtended(e), 1);
            a += RazyStawka(eZl, kStawka[r]);
        }
        const Amount ryczalt = W(f->PIT28_Ryczalt);
        // The exempt share is taken to two decimals before it is applied: the program's rule
        // for 114a, kept on purpose (engine/forms/README.md says why).
        const Extended s =
            ryczalt > Amount()
                ? RoundFloat(rtNearest, static_cast<double>(a.toExtended() / ryczalt.toExtended()),
                             0.01)
                : 0;
        // Any one of these amounts makes the lump-sum due differ from the plain sum over the
        // rates, so the exempt part must then be a share of the due amount. An addition to the
        // lump-sum counts here as well as the deductions.
        const bool reductions = W(f->PIT28_UlgiMieszkDoOdliczeniaOdPodatku) > Amount() ||
                                W(f->PIT28_SkladkaZdrowotna) > Amount() ||
                                W(f->PIT28_DoliczeniaDoRyczaltu) > Amount() ||
                                W(f->PIT28_OdliczeniaRyczaltuPITO) > Amount() ||
                                W(f->PIT28_PodatekZaplaconyZaGranica) > Amount();
        // With nothing deducted or added the sum a is used directly, so the rounding of s to two
        // decimals does not touch it.
        if (!reductions) {
            self.SetValue(DoZlotych(a));
            return;
        }
        // With a of 306 and a lump-sum of 920 the share 0.3326 becomes 0.33, and a due amount of
        // 800 gives 264. A lump-sum of zero made s zero, so the result is then zero.
        self.SetValue(
            DoZlotych(Amount::fromExtended(W(f->PIT28_KwotaNaleznegoRyczaltu).toExtended() * s)));
    };

    auto* p115 = static_cast<TPozycja<TPFNumeryczne>*>(F.PIT28_RokZaciagnieciaKredytuPodatkowego);
    auto* p116 = static_cast<TKwotaC*>(F.PIT28_KwotaSplatyKredytuPodatkowego);
    // 115 and 116 belong together under the "nie" box: this rule reports an empty 115 when 116 is
    // filled. Both empty or both filled pass.
    p115->Sprawdz = [f, p116](TPozycja<TPFNumeryczne>& self) {
        if (self.CheckAllErrors() &&
            Wybrano(f->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal) && self.Empty() &&
            !p116->Empty())
            self.AddErr(errLow, Msg(komunikat::NiePodanoRoku), {p116->NumerPola()});
    };
    // The mirror of the rule on 115. The conditions exclude each other, so one missing value gives
    // one message, placed on the empty position.
    p116->Sprawdz = [f, p115](TKwotaC& self) {
        if (self.CheckAllErrors() &&
            Wybrano(f->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal) && self.Empty() &&
            !p115->Empty())
            self.AddErr(errLow, Msg(komunikat::NiePodanoKwoty20Procent), {p115->NumerPola()});
    };
}

} // namespace vimo::pit28

namespace vimo {

using namespace pit28;

// The three item pointers set here are what CheckErrors and the rules of 115 and 116 read through
// Wybrano.
void TPIT28_CzyZwolnienie::InitializeChilds() {
    TPFEnum::InitializeChilds();
    TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal =
        AddEnum<TTakKorzystZwolnienieOdCalosciPrzychPrzyRyczal>();
    TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal->SetCaption(u"tak, od całości przychodów");
    TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal =
        AddEnum<TTakKorzystZwolnienieOdCzesciPrzychPrzyRyczal>();
    TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal->SetCaption(u"tak, od części przychodów");
    NieKorzystZwolnieniePrzychPrzyRyczal = AddEnum<TNieKorzystZwolnieniePrzychPrzyRyczal>();
    NieKorzystZwolnieniePrzychPrzyRyczal->SetCaption(u"nie");
}

// The checks run from the missing choice to the box-specific ones and return early, so a later
// block may rely on what the earlier ones ruled out.
void TPIT28_CzyZwolnienie::CheckErrors() {
    TPFEnum::CheckErrors();
    auto* f = FindParent<TPIT28>();
    if (!f)
        return;
    const TFormatArgs me{NumerPola()};
    const bool k1 = Wybrano(TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal);
    const bool k2 = Wybrano(TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal);
    const bool k3 = Wybrano(NieKorzystZwolnieniePrzychPrzyRyczal);
    if (!k1 && !k2 && !k3) {
        // Without a box the amount to pay and the overpayment stay empty: with revenue on the
        // return that reads as nothing to pay, so the missing choice is said in every check.
        const bool revenue = W(f->PIT28_RazemOgolemPrzychody) > Amount() ||
                             W(f->PIT28_Art17PrzychodyOgolem) > Amount();
        // Revenue in either total reports the missing box at once; a return without revenue gets
        // the message only when all errors are asked for.
        if (revenue || CheckAllErrors())
            AddErr(errMid, Msg(komunikat::NieZaznaczonoKwadratu), me);
        return;
    }
    if (!CheckAllErrors())
        return;
    // Under "nie" the positions 115 and 116 may be filled, so this branch returns before the
    // checks that want them empty.
    if (k3) {
        if (f->PrzychodyZwolnioneWypelnione())
            AddErr(errLow, Msg(komunikat::WykazanoPrzychodZwolnionyIKwadrat3), me);
        return;
    }
    // Only the partial exemption is tested for missing exempt revenue; the first box passes
    // without it.
    if (k2 && !f->PrzychodyZwolnioneWypelnione())
        AddErr(errMid, Msg(komunikat::ZaznaczonoKwadrat2BezPrzychodu), me);
    // Reached only with one of the two "tak" boxes chosen. The year and the amount are tested
    // separately, so a return with both filled gets two messages.
    if (!f->PIT28_RokZaciagnieciaKredytuPodatkowego->Empty())
        AddErr(errLow, Msg(komunikat::PodanoRokIKwadrat12),
               {f->PIT28_RokZaciagnieciaKredytuPodatkowego->NumerPola(), NumerPola()});
    if (!f->PIT28_KwotaSplatyKredytuPodatkowego->Empty())
        AddErr(errLow, Msg(komunikat::PodanoKwote20ProcentIKwadrat12),
               {f->PIT28_KwotaSplatyKredytuPodatkowego->NumerPola(), NumerPola()});
}

} // namespace vimo
