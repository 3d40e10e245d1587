// Tax paid abroad (106 with 106a to 106n): each rate's tax counts up to the part of the rate's
// lump-sum that falls on its foreign revenue, the whole up to the lump-sum plus additions.

#include "engine/forms/pit28/PIT28Rules.h"

#include "engine/core/Rounding.h"

#include <cmath>
#include <vector>

namespace vimo::pit28 {

namespace {

namespace komunikat {
inline constexpr int PodatekSkorygowany = 187;
inline constexpr int BrakPrzychoduZagranica20 = 188; // 106a; 106b to 106n follow in turn
} // namespace komunikat

// What the tax of one position is measured against: the lump-sum of the rate, the whole revenue of
// the rate and the foreign parts of that revenue.
struct Wiersz {
    TPFKwotowe* ryczalt = nullptr;
    TPFKwotowe* przychod = nullptr;
    std::vector<TPFKwotowe*> zagranica;
};

// Maps the index of 106a to 106n to its row: the first kPIT28Stawki indexes are the ordinary
// rates, the rest the art. 17 rates in the same order. With seven rates, index 10 is art. 17 at
// 8,5 %.
Wiersz WierszPodatku(TPIT28& F, size_t AWiersz) {
    if (AWiersz < kPIT28Stawki) {
        const TPIT28Wiersz& t = F.PIT28_PrzychRazem[AWiersz];
        std::vector<TPFKwotowe*> z{t.czesci[czPp1Zagranica]};
        // The 2,0 % total is built without parts covered by the exemption, so it has one foreign
        // part.
        if (AWiersz != st20)
            z.push_back(t.czesci[czPp2Zagranica]);
        return {F.PIT28_RyczaltStawki[AWiersz], t.wiersz, z};
    }
    const size_t r = AWiersz - kPIT28Stawki;
    const TPIT28Wiersz& t = F.PIT28_Przychart17[r];
    std::vector<TPFKwotowe*> z{t.czesci[1]};
    // At 8,5 % the art. 17 row keeps business and rental revenue apart, and index 3 is the rental
    // part from abroad. In the other rows index 1 is the one foreign part.
    if (r == st85)
        z.push_back(t.czesci[3]);
    return {F.PIT28_RyczaltArt17Stawki[r], t.wiersz, z};
}

} // namespace

void UtworzPodatekZaGranica(TPIT28& F) {
    TPIT28* f = &F;
    auto* p106 = Utworz<TKwota>(&F, u"TPIT28_PodatekZaplaconyZaGranica",
                                u"Podatek zapłacony za granicą - zgodnie z art. 27 ust. 9 i 9a "
                                u"ustawy o podatku dochodowym w związku z art. 12 ust. 12 ustawy "
                                u"- możliwy do odliczenia ogółem");
    F.PIT28_PodatekZaplaconyZaGranica = p106;
    const std::u16string start =
        u"Podatek zapłacony za granicą przeliczony na złote (od przychodów ";
    // The index i is shared by the array of inputs, WierszPodatku and the message numbers, so a
    // skipped rate must not shift the ones after it.
    for (size_t i = 0; i < 2 * kPIT28Stawki; ++i) {
        const size_t r = i % kPIT28Stawki;
        // The 2015 return takes no tax paid abroad at 2,0 %.
        if (!Liczona(r))
            continue;
        const bool art17 = i >= kPIT28Stawki;
        const std::u16string caption =
            start +
            (art17 ? u"określonych przez organ podatkowy na podstawie art. 17 ustawy objętych "
                     u"ryczałtem według stawki "
                   : u"objętych ryczałtem według stawki ") +
            Str(kTekst[r]) + u")";
        F.PIT28_ppPodatekZaplaconyZaGranicaPrzych[i] = Utworz<TKwota>(
            p106,
            u"TPIT28_ppPodatekZaplaconyZaGranicaPrzych" + Str(kKlucz[r]) + (art17 ? u"art17" : u""),
            caption);
    }
    auto* suma = Utworz<TKwota>(p106, u"TPIT28_ppPodatekZaplaconyZaGranica",
                                u"Podatek zapłacony za granicą - zgodnie z art. 27 ust. 9 i 9a "
                                u"ustawy o podatku dochodowym w związku z art. 12 ust. 12 ustawy "
                                u"- razem po przycięciu do limitów wynikających z ustawy");
    suma->Zmienna = true;
    F.PIT28_ppPodatekZaplaconyZaGranica = suma;
    // Sums the tax counted per rate. It stays empty until some rate counts, which 106 tells apart
    // from a sum of zero.
    suma->Oblicz = [f](TKwota& self) {
        OptAmount sum;
        for (size_t i = 0; i < 2 * kPIT28Stawki; ++i) {
            TKwota2Nieujemna* input = f->PIT28_ppPodatekZaplaconyZaGranicaPrzych[i];
            const OptAmount tax = O(input);
            if (!tax)
                continue;
            const Wiersz w = WierszPodatku(*f, i);
            const OptAmount foreign = ryczalt::SumaWypelnionych(w.zagranica);
            // Tax without foreign revenue at its rate is not counted at all. The message number
            // follows the index: i = 7, the first art. 17 rate, gives 195.
            if (!foreign) {
                if (self.CheckAllErrors())
                    input->AddErr(errMid,
                                  Msg(komunikat::BrakPrzychoduZagranica20 + static_cast<int>(i)));
                continue;
            }
            // A zero total is the divisor of the limit, so that rate is passed over without a
            // message.
            const Amount total = W(w.przychod);
            if (total == Amount())
                continue;
            // The limit kept to four decimals.
            const Extended limit =
                W(w.ryczalt).toExtended() * foreign->toExtended() / total.toExtended();
            // Rounding to four decimals before the cut keeps a product such as 254.99999999 from
            // ending below 255. A lump-sum of 850 with 3000 of 10000 from abroad gives a cap of
            // 255, so tax of 300 counts as 255 and tax of 200 in full.
            const Amount cap = TruncToCurrency(std::round(limit * 10000) / 10000);
            const Amount counted = RoundCurrency(rtNearest, *tax <= cap ? *tax : cap, 0.01);
            sum = sum.value_or(Amount()) + counted;
        }
        self.SetNullableValue(sum);
    };
    // Applies the second limit, over the whole return: a sum of 500 against a lump-sum of 400 plus
    // additions of 20 gives 420. An empty sum leaves 106 empty.
    p106->Oblicz = [f, suma](TKwota& self) {
        const OptAmount s = O(suma);
        if (!s) {
            self.SetEmpty(true);
            return;
        }
        const Amount l = W(f->PIT28_Ryczalt) + W(f->PIT28_DoliczeniaDoRyczaltu);
        if (*s <= l) {
            self.SetValue(*s);
            return;
        }
        self.SetValue(l);
        // The cut concerns the whole sum, so it is told once, on the first filled input.
        for (TKwota2Nieujemna* input : f->PIT28_ppPodatekZaplaconyZaGranicaPrzych)
            if (O(input)) {
                input->AddInfo(Msg(komunikat::PodatekSkorygowany),
                               {self.NumerPola(), f->PIT28_Ryczalt->NumerPola(),
                                f->PIT28_DoliczeniaDoRyczaltu->NumerPola()});
                break;
            }
    };
}

} // namespace vimo::pit28
