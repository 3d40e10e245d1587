// The spouses' request of the PIT/D annex: each share of the reliefs divided between the two
// spouses, the second amount completed as the remainder of the first, and the checks that keep
// the amounts within their totals.

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitd/PITDMessages.h"

#include <algorithm>

namespace vimo {

using namespace pitd;

namespace {

// Where the messages of a pair go.
enum Cel : uint8_t { kKolumnaKdMal = 1, kPoleB = 2 };

// Ties one pair to its messages and to the fields that may carry them. The entries of kPary are
// filled by position, so {255, 254, 0} means 255 for a sum above the total and 254 for missing
// amounts. cel is a bit mask of Cel, and CheckErrors reads the bits with &. A zero in razem turns
// off both the joint-taxation message and the rule that joint taxation silences the missing-amount
// one.
struct OpisPary {
    KomunikatyPary komunikaty;
    uint8_t cel;
    bool nadwyzkaPonadGrosz; // the excess must be above 0.0001 zł
};

// Pairs 13/14, 15/16, 23/24, 25/26, 32/33, 34/35 in creation order.
constexpr std::array<OpisPary, kPITDPary> kPary = {{
    {{242, 243, 0}, kKolumnaKdMal | kPoleB, true},
    {{244, 245, 246}, kKolumnaKdMal, false},
    {{248, 249, 0}, kPoleB, false},
    {{250, 251, 252}, kKolumnaKdMal, false},
    {{255, 254, 0}, kPoleB, false},
    {{256, 257, 258}, kKolumnaKdMal | kPoleB, false},
}};

// Reads the kind of settlement from the enclosing set. A node outside a set counts as not taxed
// jointly.
bool Razem(const TFormNode* ANode) {
    auto* set = ANode->FindParent<TZestawFormularzy>();
    return set && set->_IsRodzajRozliczenia(rroMalzonkowRazem);
}

// The return holding the annex is taxed jointly with a living or a deceased spouse.
TPFEnum* SposobWspolny(TPITD* P) {
    // The main form may be of another type or have no such field. Either case ends as nullptr,
    // which the caller takes as "no message".
    auto* zwrot = dynamic_cast<TFormularzKogoData*>(P->FormularzGlowny());
    TPFEnum* sposob = zwrot ? zwrot->PoleSposobuOpodatkowania() : nullptr;
    // Items 1 and 2 are read below, so a list with two items or fewer has to be turned away first.
    if (!sposob || sposob->EnumCount() <= 2)
        return nullptr;
    // The || binds tighter than the ?:, so the field is returned when either of the two items is
    // chosen.
    return sposob->GetItems(1)->Value() || sposob->GetItems(2)->Value() ? sposob : nullptr;
}

} // namespace

// ---- the annex's view of the pairs ----

TPFKwotowe* TPITD::SumaPary(size_t APara) const {
    // The case numbers must follow the order of Kwoty() and of kPary, because one index selects
    // the total, the two amounts and the messages. The default branch serves pair 5 and does not
    // catch a wrong index.
    switch (APara) {
    case 0:
        return PITD_OdliczOdDoch_Odsetki_PIT28;
    case 1:
        return PITD_OdliczOdDoch_Odsetki_PIT36PIT37;
    case 2:
        return PITD_OdliczOdDoch_PrawaNabyte_PIT28;
    case 3:
        return PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37;
    case 4:
        return PITD_OdliczOdPod_PIT28;
    default:
        return PITD_OdliczOdPod_PIT36PIT37;
    }
}

// APara goes straight into a std::array without a range check, so it must stay below kPITDPary.
// The column is looked up by whose data it holds, not by its place on the form.
TPITD_KwotaWniosku* TPITD::KwotaPary(size_t APara, TKogoDane AKolumna) const {
    return PITD_DaneMalzonkow->GetDaneOsobyFizycznej(AKolumna)->Kwoty()[APara];
}

// Completes one amount of the pair as the total less the other. With a total of 2 000, a typed 500
// gives 1 500. A typed 2 500 gives 0 instead of -500, so the pair then exceeds its total by 500
// and CheckErrors can report it.
void TPITD::PodzielPare(size_t APara, bool ANiewyliczone) {
    TPITD_KwotaWniosku* A = KwotaPary(APara, kdPod);
    TPITD_KwotaWniosku* B = KwotaPary(APara, kdMal);
    // The pairs of the remainders are split only right after the user typed one of them; the
    // first and the last pair whenever either is filled.
    const bool zawsze = APara == 0 || APara == kPITDPary - 1;
    // Leaving here keeps both amounts and their result flags as they were.
    if (zawsze ? (A->Empty() && B->Empty()) : (!A->ShortLock() && !B->ShortLock()))
        return;
    const Amount suma = SumaPary(APara)->Value();
    // An empty source blanks the other amount as well, so clearing one field does not leave a
    // stale remainder behind.
    auto uzupelnij = [&](TPITD_KwotaWniosku* AWpisana, TPITD_KwotaWniosku* AReszta) {
        if (AWpisana->Empty())
            AReszta->SetEmpty(true);
        else
            AReszta->SetValue(std::max(Amount(), suma - AWpisana->Value()));
    };
    // B is the source only when it alone carries the lock. With both locked, or with neither
    // (possible in the first and the last pair), A decides.
    if (A->ShortLock() || !B->ShortLock())
        uzupelnij(A, B);
    else
        uzupelnij(B, A);
    if (ANiewyliczone) {
        A->SetIsResultField(false);
        B->SetIsResultField(false);
    }
}

// ---- the two columns ----

void TPITD_DaneOsobyFizycznej::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // The six amounts alternate between PIT-28 and PIT-36/PIT-37. Kwoty() lists them in this same
    // order.
    PITD_KwotaOdliczOdDoch_Odsetki_PIT28 = CreateChild<TPITD_KwotaOdliczOdDoch_Odsetki_PIT28>(
        true,
        std::u16string(u"Kwota wydatków mieszkaniowych - do odliczenia od przychodu w PIT-28"));
    PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37 =
        CreateChild<TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37>(
            true, std::u16string(u"Kwota wydatków mieszkaniowych - do odliczenia od dochodu w "
                                 u"PIT-36 lub w PIT-37"));
    PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28 =
        CreateChild<TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28>(
            true,
            std::u16string(u"Kwota wydatków mieszkaniowych - do odliczenia od przychodu w PIT-28"));
    PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37 =
        CreateChild<TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37>(
            true, std::u16string(u"Kwota wydatków mieszkaniowych - do odliczenia od dochodu w "
                                 u"PIT-36 lub w PIT-37"));
    PITD_KwotaOdliczOdPod_PIT28 = CreateChild<TPITD_KwotaOdliczOdPod_PIT28>(
        true, std::u16string(u"Kwota wydatków mieszkaniowych - do odliczenia od podatku w PIT-28"));
    PITD_KwotaOdliczOdPod_PIT36PIT37 = CreateChild<TPITD_KwotaOdliczOdPod_PIT36PIT37>(
        true, std::u16string(u"Kwota wydatków mieszkaniowych - do odliczenia od podatku w PIT-36 "
                             u"lub w PIT-37"));
}

// Fixes the pair index used throughout this code: even for PIT-28, odd for PIT-36/PIT-37.
// CheckErrors relies on that when it treats 1, 3 and 5 apart, so a reorder here must be carried
// into SumaPary and kPary.
std::array<TPITD_KwotaWniosku*, kPITDPary> TPITD_DaneOsobyFizycznej::Kwoty() const {
    return {PITD_KwotaOdliczOdDoch_Odsetki_PIT28,
            PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37,
            PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28,
            PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37,
            PITD_KwotaOdliczOdPod_PIT28,
            PITD_KwotaOdliczOdPod_PIT36PIT37};
}

void TPITD_DaneOsobyFizycznej::DoCalculate() {
    TFormulKogoData::DoCalculate();
    // Splits only the last pair, and acts on both columns whichever of them is being calculated.
    // Passing false leaves the result flags alone.
    if (TPITD* P = PITDOf(this))
        P->PodzielPare(kPITDPary - 1, false);
}

void TPITD_DaneMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // The first column belongs to the person this node describes and the second to the other
    // spouse. When that person is kdMal, the column captioned "Dane podatnika" holds kdMal, which
    // is why lookups go by TKogoDane.
    const TKogoDane own = KogoDane() == kdMal ? kdMal : kdPod;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    FKolumny[0] = CreateChild<TPITD_DaneOsobyFizycznej>(true, u"Dane podatnika", true, own);
    FKolumny[1] = CreateChild<TPITD_DaneOsobyFizycznej>(true, u"Dane małżonka", false, other);
}

// Asks whether a field is empty, not whether its amount is above zero.
bool TPITD_DaneMalzonkow::WypelnionoKwoty() const {
    for (TPITD_DaneOsobyFizycznej* kolumna : FKolumny)
        for (TPITD_KwotaWniosku* kwota : kolumna->Kwoty())
            if (!kwota->Empty())
                return true;
    return false;
}

// ---- checks of one amount ----

void TPITD_KwotaWniosku::CheckErrors() {
    // Runs on every amount of both columns, so the code below first finds the pair of this field
    // and then decides whether this field is the one to report.
    TKwota2Nieujemna::CheckErrors();
    TPITD* P = PITDOf(this);
    auto* kolumna = dynamic_cast<TPITD_DaneOsobyFizycznej*>(Parent());
    if (!P || !kolumna)
        return;
    const auto kwoty = kolumna->Kwoty();
    // The search compares pointers. A field not in the list yields kPITDPary, which the next test
    // turns away.
    const size_t para =
        static_cast<size_t>(std::find(kwoty.begin(), kwoty.end(), this) - kwoty.begin());
    if (para >= kPITDPary)
        return;
    TPITD_KwotaWniosku* A = P->KwotaPary(para, kdPod);
    TPITD_KwotaWniosku* B = P->KwotaPary(para, kdMal);
    TPFKwotowe* T = P->SumaPary(para);
    const OpisPary& opis = kPary[para];

    // The first filled of 15, 16, 25, 26, 34, 35 on a return taxed jointly.
    if (para == 1 || para == 3 || para == 5) {
        // Pairs are scanned in order and kdPod before kdMal, so one field alone carries the
        // message. With 16 and 25 filled, it is 16.
        TPITD_KwotaWniosku* pierwsza = nullptr;
        for (size_t p : {size_t{1}, size_t{3}, size_t{5}}) {
            for (TKogoDane k : {kdPod, kdMal}) {
                if (!pierwsza && !P->KwotaPary(p, k)->Empty())
                    pierwsza = P->KwotaPary(p, k);
            }
        }
        if (pierwsza == this) {
            if (TPFEnum* sposob = SposobWspolny(P))
                AddErr(errHigh, Komunikat(komunikat::WniosekPrzyRozliczeniuWspolnym),
                       {sposob->NumerPola()});
        }
    }

    // The two targets are joined by "or", so a pair with both bits set still gets its messages
    // once from a given field.
    const bool celKdMal = (opis.cel & kKolumnaKdMal) && kolumna->KogoDane() == kdMal;
    const bool celB = (opis.cel & kPoleB) && this == B;
    if (!celKdMal && !celB)
        return;
    const bool wypelniono = !A->Empty() || !B->Empty();
    const bool razem = Razem(this);
    if (wypelniono) {
        // Amounts of 500 and 1 600 against a total of 2 000 leave an excess of 100, which is also
        // passed to the message. In the first pair an excess of exactly one raw unit is tolerated.
        const Amount nadwyzka = A->Value() + B->Value() - T->Value();
        const Amount prog = opis.nadwyzkaPonadGrosz ? Amount::fromRaw(1) : Amount();
        if (nadwyzka > prog)
            AddErr(errMid, Komunikat(opis.komunikaty.suma),
                   {A->NumerPola(), B->NumerPola(), T->NumerPola(), nadwyzka});
        if (opis.komunikaty.razem != 0 && razem)
            AddErr(errMid, Komunikat(opis.komunikaty.razem), {A->NumerPola(), B->NumerPola()});
        return;
    }
    // A pair left blank is questioned only in the mode that checks all errors. Where joint
    // taxation has its own message, a joint return is not asked to fill the pair.
    if (!CheckAllErrors() || (opis.komunikaty.razem != 0 && razem))
        return;
    // Blank amounts matter only if there is something to divide and someone to divide it with: a
    // total above zero, spouse's data given and no separation.
    if (!P->Separacja() && P->PodanoDaneMalzonka() && !T->Empty() && T->Value() > Amount())
        AddErr(errMid, Komunikat(opis.komunikaty.brak),
               {T->NumerPola(), A->NumerPola(), B->NumerPola()});
}

} // namespace vimo
