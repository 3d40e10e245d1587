// Revenue per source and rate (20 to 37), totals per rate, art. 17 revenue and the shares of
// the rates in the whole revenue (38 to 67).

#include "engine/core/Rounding.h"
#include "engine/forms/pit28/PIT28Rules.h"

#include <algorithm>
#include <vector>

namespace vimo::pit28 {

namespace {

namespace komunikat {
// The numbers come in pairs for a typed amount that differs from the annexes: the first of a pair
// is used when no suitable annex is enabled, the second when there is one.
inline constexpr int NieZalaczonoPIT28A = 162;
inline constexpr int ZPIT28A = 163;
inline constexpr int NieZalaczonoPIT28B = 164;
inline constexpr int ZPIT28B = 165;
inline constexpr int NieZalaczonoPIT28AB = 166;
inline constexpr int ZPIT28AB = 167;
} // namespace komunikat

// Caption endings that tell the parts outside the exemption (pp1) from those covered by it (pp2).
const std::u16string kNieobjete = u"\r\nNIEOBJĘTE ZWOLNIENIEM";
const std::u16string kObjete = u"\r\nOBJĘTE ZWOLNIENIEM na podst. art. 21 ust. 6-13 ustawy";

// The position number is read when the caption is built, so the named position must exist before
// the add-back is created.
std::u16string DoliczeniaPodpis(TPoleFormularza* AWiersz) {
    return u"Doliczenia do przychodu z tytułów wymienionych w art. 21 ust. 2a ustawy (tj. "
           u"otrzymania zwrotu uprzednio odliczonych ...), uprzednio odliczone od przychodów "
           u"wymienionych dla poz. " +
           AWiersz->NumerPola() + u" na tym zeznaniu";
}

// Where a carried sub-position takes its amount from: a part of every enabled PIT-28/A, of
// every enabled PIT-28/B, or of both.
using ZPIT28A = std::function<TPFKwotowe*(TPIT28A&)>;
using ZPIT28B = std::function<TPFKwotowe*(TPIT28B&)>;

// A list that is missing or holds only disabled annexes counts as no annex.
bool MaWlaczone(TFormulDataList* AList) {
    return AList && AList->CountEnabled() > 0;
}

std::unique_ptr<TError> Blad(int ANumer, TPoleFormularza& APole) {
    const TFormatArgs args{APole.NumerPola()};
    return std::make_unique<TError>(errHigh, args, Msg(ANumer));
}

// A sub-position carried from the annexes. An amount typed over it stays while it differs
// from what the annexes give: the difference is reported on it and everything after it follows
// from the typed amount, whichever field changes next (the short lock of a typing ends with the
// next one, and the annexes' sum would otherwise take the place of the typed amount unasked).
// It gives way when it is emptied, or once the annexes come to it: from then on it follows
// them. A value counts as typed when it is filled and is not the sum this position last
// computed: so also a value loaded from a file, as a set opened afresh shows it.
class TPrzeniesionaZZalacznikow final : public TKwota {
public:
    using TKwota::TKwota;

    // Gives the annexes' sum, or nothing when no part is filled. It must be set before the first
    // calculation, because DoCalculate calls it without testing it.
    std::function<OptAmount()> Suma;

    // Decides between the typed amount and the annexes' sum. With 1000 from the annexes and 1200
    // typed, 1200 differs from the last computed sum and stays; when the annexes later reach 1200
    // the two agree, and from the next change the position follows them again.
    void DoCalculate() override {
        TKwota::DoCalculate();
        OptAmount suma = Suma();
        // The sum is brought to the field's own precision, and a negative one to zero, before it
        // is compared; otherwise a mere rounding difference would look like a typed amount. An
        // empty sum stays empty.
        if (suma)
            suma = RoundCurrency(RoundType(), std::max(*suma, Amount()), Digit());
        const OptAmount value = NullableValue();
        // While CalcLock holds, the value is not taken as typed and the code goes on to hand over
        // the annexes' sum.
        const bool wpisana = value && !CalcLock() && (!FPoliczona || value != FObliczona);
        FPoliczona = true;
        // The annexes' sum is remembered even when the typed amount stays. Storing the typed
        // amount instead would make it look computed at the next calculation, and the sum would
        // replace it.
        FObliczona = suma;
        // The flag asks for the difference to be reported. The result mark is taken off only in a
        // real calculation, so that a checking run does not change the state of the field.
        if (wpisana && value != suma) {
            FAddErrorValueNotEqual = true;
            if (!InCheckCalculation())
                SetIsResultField(false);
            return;
        }
        SetNullableValue(suma);
    }

private:
    bool FPoliczona = false;
    // The annexes' sum at the last calculation, not the value shown, which may be a typed one.
    OptAmount FObliczona;
};

// Creates a carried position and gives it its source. An empty AZA or AZB means that kind of annex
// does not feed the position; this decides both the sum and the message for a typed amount.
TKwota* Przeniesiona(TPIT28& F, TFormNode* ARow, std::u16string AName, std::u16string ACaption,
                     ZPIT28A AZA, ZPIT28B AZB) {
    auto* p = Utworz<TPrzeniesionaZZalacznikow>(ARow, std::move(AName), std::move(ACaption));
    TPIT28* f = &F;
    // The annex lists are walked at calculation time, so annexes added, removed or disabled later
    // are taken into account. The functions are captured by value because the rule outlives this
    // call.
    p->Suma = [f, AZA, AZB] {
        OptAmount sum;
        // Missing and empty parts are passed over, so the sum stays empty, not zero, when the
        // annexes have nothing to give.
        auto add = [&sum](TPFKwotowe* part) {
            if (part && !part->Empty())
                sum = sum.value_or(Amount()) + part->Value();
        };
        if (AZA)
            for (int32_t i = 0, n = f->PIT28_Vimo28A->Count(); i < n; ++i)
                if (TPIT28A* a = f->PIT28_Vimo28A->Item(i); a && a->Enabled())
                    add(AZA(*a));
        if (AZB)
            for (int32_t i = 0, n = f->PIT28_Vimo28B->Count(); i < n; ++i)
                if (TPIT28B* b = f->PIT28_Vimo28B->Item(i); b && b->Enabled())
                    add(AZB(*b));
        return sum;
    };
    const bool zA = static_cast<bool>(AZA), zB = static_cast<bool>(AZB);
    // The message depends on which annexes could feed the position and whether one is enabled now.
    // For a position fed by both kinds, a single enabled annex of either kind is enough to choose
    // the message that speaks of annexes present.
    p->Komunikat = [f, zA, zB](TKwota& self) {
        const bool a = MaWlaczone(f->PIT28_Vimo28A), b = MaWlaczone(f->PIT28_Vimo28B);
        if (zA && zB)
            return Blad(a || b ? komunikat::ZPIT28AB : komunikat::NieZalaczonoPIT28AB, self);
        if (zA)
            return Blad(a ? komunikat::ZPIT28A : komunikat::NieZalaczonoPIT28A, self);
        return Blad(b ? komunikat::ZPIT28B : komunikat::NieZalaczonoPIT28B, self);
    };
    return p;
}

// A row adds up its own children, looked up at calculation time. Its parts can therefore be
// created after it, and whatever amount position is placed under the row enters its sum without
// being listed.
TKwota* Wiersz(TFormNode* AParent, std::u16string AName, std::u16string ACaption) {
    auto* w = Utworz<TKwota>(AParent, std::move(AName), std::move(ACaption));
    w->Oblicz = [](TKwota& self) {
        OptAmount sum;
        // Children that are not amounts, are disabled or are empty do not count; with none left
        // the row is empty.
        for (int32_t i = 0; i < self.ChildCount(); ++i)
            if (auto* part = dynamic_cast<TPFKwotowe*>(self.GetChilds(i));
                part && part->Enabled() && !part->Empty())
                sum = sum.value_or(Amount()) + part->Value();
        self.SetNullableValue(sum);
    };
    return w;
}

// Unlike Wiersz, this sums a fixed list of positions that may lie anywhere in the tree. The list
// is copied into the rule, so its pointers must already be set when the function is called.
TKwota* SumaPozycji(TFormNode* AParent, std::u16string AName, std::u16string ACaption,
                    std::vector<TPFKwotowe*> AParts) {
    auto* s = Utworz<TKwota>(AParent, std::move(AName), std::move(ACaption));
    s->Oblicz = [AParts](TKwota& self) {
        self.SetNullableValue(ryczalt::SumaWypelnionych(AParts));
    };
    return s;
}

// An add-back gets no rule of calculation and no annex as its source. ANamed is the position
// quoted in the caption and need not be the row that holds it.
TKwota* Doliczenia(TFormNode* ARow, std::u16string AName, TPoleFormularza* ANamed) {
    return Utworz<TKwota>(ARow, std::move(AName), DoliczeniaPodpis(ANamed));
}

// The own-business (DG) or partnership (SP) rows of rates 3,0 % to 20 %.
void WierszeZrodla(TPIT28& F, bool ASpolka) {
    const std::u16string zrodlo = ASpolka ? u"SP" : u"DG";
    const std::u16string podpis =
        ASpolka ? u"Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w "
                  u"której(ych) podatnik jest wspólnikiem według stawki: "
                : u"Przychody z działalności prowadzonej na własne nazwisko według stawki: ";
    auto& rows = ASpolka ? F.PIT28_PrzychSP : F.PIT28_PrzychDG;
    // The order of the four parts is fixed by the index c: Poland and abroad outside the
    // exemption, then Poland and abroad under it. The annex rows and the totals per rate are read
    // with the same index.
    const std::u16string_view pp[] = {u"pp1", u"pp1", u"pp2", u"pp2"};
    const std::u16string_view kraj[] = {u"Polska", u"Zagranica", u"Polska", u"Zagranica"};
    // The 2,0 % slot of these rows is not filled, so code that reads them must start at 3,0 % too.
    for (size_t r = st30; r < kPIT28Stawki; ++r) {
        const std::u16string k = Str(kKlucz[r]), t = Str(kTekst[r]);
        TPIT28Wiersz& w = rows[r];
        w.wiersz = Wiersz(&F, u"TPIT28_Przych" + zrodlo + k, podpis + t);
        for (size_t c = 0; c < 4; ++c) {
            const std::u16string caption =
                (c % 2 == 0 ? u"Przychody z Polski podatnika objęte ryczałtem "
                            : u"Przychody z zagranicy podatnika objęte ryczałtem ") +
                t + (c < 2 ? kNieobjete : kObjete);
            const std::u16string name =
                u"TPIT28_" + Str(pp[c]) + u"Przych" + zrodlo + k + Str(kraj[c]);
            // These annex rows start at 3,0 %, so their index is shifted: 8,5 % is index 3 on the
            // return and 2 in the annex.
            const size_t dg = r - st30;
            if (ASpolka) {
                // Partnership revenue comes from PIT-28/B and own-business revenue from PIT-28/A;
                // the empty braces leave the other annex out of both sum and message.
                w.czesci[c] = Przeniesiona(
                    F, w.wiersz, name, caption, {}, [dg, c](TPIT28B& b) -> TPFKwotowe* {
                        return b.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki
                            ->PIT28B_RazemPrzychPodatnika[dg]
                            .czesci[c];
                    });
            } else {
                w.czesci[c] = Przeniesiona(
                    F, w.wiersz, name, caption,
                    [dg, c](TPIT28A& a) -> TPFKwotowe* { return a.PIT28A_PrzychDG[dg].czesci[c]; },
                    {});
            }
        }
        // The add-back is index 4, after the four carried parts. Lying under the row it enters the
        // row's sum, and the totals per rate pick it up by this index.
        w.czesci[4] = Doliczenia(w.wiersz, u"TPIT28_pp3Przych" + zrodlo + k, w.wiersz);
    }
}

// Rental (8,5 %) and processed products (2,0 %): Polska, Zagranica and the add-back.
TPIT28Wiersz WierszTrzyczesciowy(TPIT28& F, std::u16string AZrodlo, TPIT28Stawka AStawka,
                                 std::u16string ACaption,
                                 std::function<TPIT28AWiersz&(TPIT28A&)> AZA) {
    // These rows have no part under the exemption, so the add-back is index 2 here and not 4 as in
    // the rows of WierszeZrodla.
    TPIT28Wiersz w;
    const std::u16string k = Str(kKlucz[AStawka]), t = Str(kTekst[AStawka]);
    w.wiersz = Wiersz(&F, u"TPIT28_Przych" + AZrodlo + k, std::move(ACaption));
    const std::u16string_view kraj[] = {u"Polska", u"Zagranica"};
    for (size_t c = 0; c < 2; ++c) {
        const std::u16string caption =
            (c == 0 ? u"Przychody z Polski podatnika objęte ryczałtem "
                    : u"Przychody z zagranicy podatnika objęte ryczałtem ") +
            t + kNieobjete;
        // AZA picks the annex row and c the part within it. Both are captured by value, as the
        // function is called long after this loop ends.
        w.czesci[c] =
            Przeniesiona(F, w.wiersz, u"TPIT28_pp1Przych" + AZrodlo + k + Str(kraj[c]), caption,
                         [AZA, c](TPIT28A& a) -> TPFKwotowe* { return AZA(a).czesci[c]; }, {});
    }
    w.czesci[2] = Doliczenia(w.wiersz, u"TPIT28_pp2Przych" + AZrodlo + k, w.wiersz);
    return w;
}

} // namespace

// The blocks run in dependency order: source rows, their totals, totals per rate, art. 17 rows and
// then the shares. Each sum copies the pointers it needs when it is created, so a block moved
// ahead of its operands would copy pointers not yet set.
void UtworzPrzychody(TPIT28& F) {
    WierszeZrodla(F, false);
    std::vector<TPFKwotowe*> dg, sp;
    for (size_t r = st30; r < kPIT28Stawki; ++r)
        dg.push_back(F.PIT28_PrzychDG[r].wiersz);
    F.PIT28_OgolemPrzychodDG = SumaPozycji(
        &F, u"TPIT28_OgolemPrzychodDG",
        u"Przychody z działalności prowadzonej na własne nazwisko Ogółem przychody", dg);
    WierszeZrodla(F, true);
    for (size_t r = st30; r < kPIT28Stawki; ++r)
        sp.push_back(F.PIT28_PrzychSP[r].wiersz);
    F.PIT28_OgolemPrzychodSP =
        SumaPozycji(&F, u"TPIT28_OgolemPrzychodSP",
                    u"Przychody z działalności prowadzonej w formie spółki(ek) osób fizycznych, w "
                    u"której(ych) podatnik jest wspólnikiem Ogółem przychody",
                    sp);
    const std::u16string najem =
        u"najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze";
    F.PIT28_PrzychNajem85 =
        WierszTrzyczesciowy(F, u"Najem", st85, u"Przychody z " + najem + u" według stawki: 8,5%",
                            [](TPIT28A& a) -> TPIT28AWiersz& { return a.PIT28A_PrzychNajem85; });
    F.PIT28_OgolemPrzychodNajem =
        SumaPozycji(&F, u"TPIT28_OgolemPrzychodNajem",
                    u"Przychody z " + najem + u" Ogółem przychody", {F.PIT28_PrzychNajem85.wiersz});
    const std::u16string produkty = u"Przychody ze sprzedaży przetworzonych produktów roślinnych "
                                    u"i zwierzęcych";
    // The 2015 return has no parts of its 2,0 % rows: the row alone keeps what is typed.
    if (BezStawki20())
        F.PIT28_PrzychSprzedProdRosliZwierz20.wiersz =
            Wiersz(&F, u"TPIT28_PrzychSprzedProdRosliZwierz20", produkty + u" według stawki: 2,0%");
    else
        F.PIT28_PrzychSprzedProdRosliZwierz20 = WierszTrzyczesciowy(
            F, u"SprzedProdRosliZwierz", st20, produkty + u" według stawki: 2,0%",
            [](TPIT28A& a) -> TPIT28AWiersz& { return a.PIT28A_PrzychSprzedProdRosliZwierz20; });
    F.PIT28_OgolemPrzychodSprzedProdRosliZwierz = SumaPozycji(
        &F, u"TPIT28_OgolemPrzychodSprzedProdRosliZwierz", produkty + u" Ogółem przychody",
        {F.PIT28_PrzychSprzedProdRosliZwierz20.wiersz});

    // ---- totals per rate (38 to 44) ----
    const std::u16string_view pp[] = {u"pp1", u"pp1", u"pp2", u"pp2"};
    const std::u16string_view kraj[] = {u"Polska", u"Zagranica", u"Polska", u"Zagranica"};
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        const std::u16string k = Str(kKlucz[r]), t = Str(kTekst[r]);
        TPIT28Wiersz& w = F.PIT28_PrzychRazem[r];
        w.wiersz = Wiersz(&F, u"TPIT28_PrzychRazem" + k, u"według stawki: " + t);
        if (r == st30)
            F.SetHej(w.wiersz);
        // The number of parts per rate: four from 3,0 % up, two at 2,0 %, and none at 2,0 % on a
        // 2015 return, whose source row has no parts to add.
        const size_t parts = r != st20 ? 4 : BezStawki20() ? 0 : 2;
        for (size_t c = 0; c < parts; ++c) {
            std::vector<TPFKwotowe*> ops;
            if (r == st20) {
                const TPIT28Wiersz& p = F.PIT28_PrzychSprzedProdRosliZwierz20;
                // At 2,0 % the add-back, index 2, joins the Polish part, and the foreign part
                // stands alone.
                ops = c == 0 ? std::vector<TPFKwotowe*>{p.czesci[0], p.czesci[2]}
                             : std::vector<TPFKwotowe*>{p.czesci[1]};
            } else {
                ops = {F.PIT28_PrzychDG[r].czesci[c], F.PIT28_PrzychSP[r].czesci[c]};
                // Business and partnership add-backs have no country of their own and join the
                // Polish part outside the exemption. They must go into one part only, or the
                // rate's total would count them twice.
                if (c == czPp1Polska) {
                    ops.push_back(F.PIT28_PrzychDG[r].czesci[4]);
                    ops.push_back(F.PIT28_PrzychSP[r].czesci[4]);
                }
                // Rental revenue exists only at 8,5 % and only outside the exemption, so it joins
                // just the two pp1 parts, its add-back again on the Polish side.
                if (r == st85 && c == czPp1Polska) {
                    ops.push_back(F.PIT28_PrzychNajem85.czesci[0]);
                    ops.push_back(F.PIT28_PrzychNajem85.czesci[2]);
                }
                if (r == st85 && c == czPp1Zagranica)
                    ops.push_back(F.PIT28_PrzychNajem85.czesci[1]);
            }
            const std::u16string caption =
                (c % 2 == 0 ? u"Razem przychody z Polski podatnika objęte ryczałtem "
                            : u"Razem przychody z zagranicy podatnika objęte ryczałtem ") +
                t + (c < 2 ? kNieobjete : kObjete);
            w.czesci[c] =
                SumaPozycji(w.wiersz, u"TPIT28_" + Str(pp[c]) + u"PrzychRazem" + k + Str(kraj[c]),
                            caption, ops);
        }
    }
    // The grand total is built from the totals per source, not from the totals per rate, and
    // leaves out the 2,0 % source on a 2015 return.
    std::vector<TPFKwotowe*> ogolem{F.PIT28_OgolemPrzychodDG, F.PIT28_OgolemPrzychodSP,
                                    F.PIT28_OgolemPrzychodNajem};
    if (!BezStawki20())
        ogolem.push_back(F.PIT28_OgolemPrzychodSprzedProdRosliZwierz);
    F.PIT28_RazemOgolemPrzychody =
        SumaPozycji(&F, u"TPIT28_RazemOgolemPrzychody", u"Ogółem przychody", ogolem);

    // ---- art. 17 revenue (46 to 53) ----
    const std::u16string art17 =
        u"określony przez organ podatkowy na podstawie art. 17 ustawy według stawki ";
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        const std::u16string k = Str(kKlucz[r]), t = Str(kTekst[r]);
        TPIT28Wiersz& w = F.PIT28_Przychart17[r];
        const std::u16string base = u"TPIT28_pp1Przych" + k + u"art17";
        std::u16string rowCaption;
        if (r == st20)
            rowCaption = u"Przychód " + art17 + t +
                         u" ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych";
        else if (r == st85)
            rowCaption = u"Przychody określone przez organ podatkowy na podstawie art. 17 ustawy "
                         u"według stawki: 8,5%";
        else
            rowCaption = u"Przychód " + art17 + t + u" z działalności gospodarczej";
        w.wiersz = Wiersz(&F, u"TPIT28_Przych" + k + u"art17", rowCaption);
        // On a 2015 return the 2,0 % row is created without parts, as its counterpart among the
        // sources is.
        if (r == st20 && BezStawki20())
            continue;
        const size_t dg = r - st30; // valid for r >= 3,0 %
        // The 8,5 % row splits business from rental revenue and so has six parts: indexes 0 and 1
        // business, 2 and 3 rental, 4 and 5 the add-backs of each. The tax paid abroad reads
        // indexes 1 and 3.
        if (r == st85) {
            const std::u16string dgText = u" z działalności gospodarczej";
            const std::u16string najemText = u" z " + najem;
            // PIT-28/A finds its 8,5 % row under an index of its own. The lambdas below use a17
            // without capturing it, which compiles only while it is a compile-time constant.
            const size_t a17 = kPIT28AArt17Stawka85;
            auto zB = [dg](size_t c) {
                return [dg, c](TPIT28B& b) -> TPFKwotowe* {
                    return b.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki
                        ->PIT28B_RazemPrzychPodatnikaart17[dg]
                        .czesci[c];
                };
            };
            auto zA = [](size_t c) {
                return
                    [c](TPIT28A& a) -> TPFKwotowe* { return a.PIT28A_Przychart17[a17].czesci[c]; };
            };
            // The business parts add up both annexes, because one position takes in own business
            // and partnership together. The rental parts below have PIT-28/A as their single
            // source.
            w.czesci[0] = Przeniesiona(F, w.wiersz, u"TPIT28_ppPrzych85art17DGPolska",
                                       u"Przychód z Polski " + art17 + t + dgText, zA(0), zB(0));
            w.czesci[1] = Przeniesiona(F, w.wiersz, u"TPIT28_ppPrzych85art17DGZagranica",
                                       u"Przychód z zagranicy " + art17 + t + dgText, zA(1), zB(1));
            w.czesci[2] = Przeniesiona(F, w.wiersz, u"TPIT28_ppPrzych85art17NajemPolska",
                                       u"Przychód z Polski " + art17 + t + najemText, zA(2), {});
            w.czesci[3] = Przeniesiona(F, w.wiersz, u"TPIT28_ppPrzych85art17NajemZagranica",
                                       u"Przychód z zagranicy " + art17 + t + najemText, zA(3), {});
            // These add-backs quote the number of a part, not of the row, so the Polish parts at
            // indexes 0 and 2 must be created first.
            w.czesci[4] = Doliczenia(w.wiersz, u"TPIT28_ppPrzych85art17DoliczenDG", w.czesci[0]);
            w.czesci[5] = Doliczenia(w.wiersz, u"TPIT28_ppPrzych85art17DoliczenNajem", w.czesci[2]);
            continue;
        }
        for (size_t c = 0; c < 2; ++c) {
            const std::u16string caption =
                (c == 0 ? u"Przychód z Polski " : u"Przychód z zagranicy ") + art17 + t;
            // The annexes are indexed differently: at 10 %, r is 4 for PIT-28/A but dg is 3 for
            // PIT-28/B.
            ZPIT28A zA = [r, c](TPIT28A& a) -> TPFKwotowe* {
                return a.PIT28A_Przychart17[r].czesci[c];
            };
            ZPIT28B zB;
            // At 2,0 % zB stays empty: PIT-28/B has no such row here, and dg would have wrapped
            // round below zero.
            if (r != st20)
                zB = [dg, c](TPIT28B& b) -> TPFKwotowe* {
                    return b.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki
                        ->PIT28B_RazemPrzychPodatnikaart17[dg]
                        .czesci[c];
                };
            w.czesci[c] = Przeniesiona(F, w.wiersz, base + (c == 0 ? u"Polska" : u"Zagranica"),
                                       caption, zA, zB);
        }
        // The add-back is index 2 in these rows, so a reader of index 2 must first tell them from
        // the 8,5 % row, where it is rental revenue.
        w.czesci[2] = Doliczenia(w.wiersz, u"TPIT28_pp2Przych" + k + u"art17", w.wiersz);
    }
    std::vector<TPFKwotowe*> rows17;
    // Keeps the 2,0 % row of a 2015 return out of the total, and so out of the divisor of the
    // shares.
    for (size_t r = 0; r < kPIT28Stawki; ++r)
        if (Liczona(r))
            rows17.push_back(F.PIT28_Przychart17[r].wiersz);
    F.PIT28_Art17PrzychodyOgolem = SumaPozycji(
        &F, u"TPIT28_Art17PrzychodyOgolem",
        u"Przychody określone przez organ podatkowy na podstawie art. 17 ustawy Ogółem przychody",
        rows17);

    // ---- shares (54 to 67) ----
    const std::u16string razem = u" w sumie kwot z poz. Razem - Ogółem przychody i Określone "
                                 u"przez organ podatkowy na podst. art. 17 ustawy - Ogółem "
                                 u"przychody";
    TPIT28* f = &F;
    // Builds the rule for one share. The inner lambda copies its captures because it is kept by
    // the position after this function returns; a reference would dangle.
    auto udzial = [f](TPFKwotowe* ARow, bool AStawka20) {
        return [f, ARow, AStawka20](TProcent& self) {
            // An empty row gives an empty share. A filled one is divided by the two grand totals
            // together: 3000 with totals of 9000 and 1000 gives 30.
            if (!O(ARow)) {
                self.SetEmpty(true);
                return;
            }
            const Amount d = W(f->PIT28_RazemOgolemPrzychody) + W(f->PIT28_Art17PrzychodyOgolem);
            if (d != Amount()) {
                self.SetValue(ARow->Value().toExtended() / d.toExtended() * 100);
                return;
            }
            // Reached when the row is filled but the totals add up to zero, where no division is
            // possible: the 2,0 % share then shows 0 and the others stay empty.
            if (AStawka20)
                self.SetValue(0);
            else
                self.SetEmpty(true);
        };
    };
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        auto* u = Utworz<TProcent>(&F, u"TPIT28_UdzialProcentowyPrzychRazem" + Str(kKlucz[r]),
                                   u"Udział procentowy kwoty z poz. Razem - według stawki: " +
                                       Str(kTekst[r]) + razem);
        u->Oblicz = udzial(F.PIT28_PrzychRazem[r].wiersz, r == st20);
        F.PIT28_UdzialProcentowyPrzychRazem[r] = u;
    }
    for (size_t r = 0; r < kPIT28Stawki; ++r) {
        auto* u = Utworz<TProcent>(
            &F, u"TPIT28_UdzialProcentowyPrzych" + Str(kKlucz[r]) + u"art17",
            u"Udział procentowy kwoty z poz. Określone przez organ podatkowy na podstawie art. 17 "
            u"ustawy - według stawki: " +
                Str(kTekst[r]) + razem);
        // Same rule and same divisor as for the ordinary rates, so the shares of both groups are
        // parts of one whole.
        u->Oblicz = udzial(F.PIT28_Przychart17[r].wiersz, r == st20);
        F.PIT28_UdzialProcentowyPrzychart17[r] = u;
    }
}

} // namespace vimo::pit28
