// The business amounts PIT/ZG takes over from PIT/B, and the parts of the other returns.

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/pitzg/PITZGMessages.h"
#include "engine/forms/pitzg/PitzgCommon.h"

namespace vimo {

using namespace pitzg;

namespace {

// An empty amount and 0,00 count as different here. Both sides are dereferenced only once the
// has_value test has shown that they agree, so two empty amounts compare as equal.
bool Rozne(const std::optional<Amount>& A, const std::optional<Amount>& B) {
    return A.has_value() != B.has_value() || (A && *A != *B);
}

// Climbs from the node to the nearest enclosing set and returns its Mirror flag. A return that
// stands alone, with no set above it, counts as not mirrored.
bool Lustro(const TFormNode* ANode) {
    for (const TFormNode* p = ANode; p; p = p->Parent())
        if (auto* set = dynamic_cast<const TZestawFormularzy*>(p))
            return set->Mirror;
    return false;
}

// Part of another return filled: one message, on the first filled position in the order given.
void CzescInnegoZeznania(std::initializer_list<TPFKwotowe*> APozycje, int AKomunikat) {
    for (TPFKwotowe* p : APozycje) {
        if (!p->Empty()) {
            p->AddErr(errHigh, Komunikat(AKomunikat));
            return;
        }
    }
}

// With every message on: the missing amounts of a part its return reads.
void BrakujaceKwoty(std::initializer_list<std::pair<TPFKwotowe*, int>> APozycje) {
    for (const auto& [field, message] : APozycje)
        if (field->CheckAllErrors() && field->Empty())
            field->AddErr(errLow, Komunikat(message));
}

} // namespace

// ---- amounts from PIT/B ----

struct TPITZG_KwotaZPITB::Decyzja {
    bool liczona = false; // the return's kind computes this position
    TVimoB* lista = nullptr;
    std::optional<Amount> w;  // the amounts of the rows of the annex's country
    std::optional<Amount> s;  // the amounts of every row
    int wypelnione = 0;       // rows with a foreign amount
    bool zagraniczny = false; // some filled row names a country abroad
};

// Gathers in one pass what both DoCalculate and CheckErrors decide from, so the two cannot judge
// the same PIT/B rows differently. It changes nothing in the tree. The kind of return decides
// first: the linear positions belong to PIT-36L, revenue to PIT-36 and PIT-37, costs to PIT-36
// alone.
TPITZG_KwotaZPITB::Decyzja TPITZG_KwotaZPITB::Rozpatrz() {
    Decyzja d;
    const std::optional<TPITZGRodzajZeznania> kind = Rodzaj(this);
    if (Liniowy())
        d.liczona = kind == TPITZGRodzajZeznania::PIT36L;
    else if (Przychod())
        d.liczona = kind == TPITZGRodzajZeznania::PIT36 || kind == TPITZGRodzajZeznania::PIT37;
    else
        d.liczona = kind == TPITZGRodzajZeznania::PIT36;
    auto* annex = FindParent<TPITZG>();
    if (!d.liczona || !annex)
        return d;
    TPITZGZeznanieGlowne* z = Zeznanie(this);
    d.lista = z->PITZGListaPITB(annex->KogoDane());
    // Both countries are compared after MaleLitery, so "Niemcy" on PIT/B matches "niemcy" on the
    // annex. An empty country becomes an empty string, so a row without a country matches an annex
    // without one.
    const std::u16string kraj =
        annex->Panstwo->Empty() ? std::u16string() : MaleLitery(annex->Panstwo->Value());
    // Without a PIT/B list the loop does not run, and both sums stay empty.
    for (int32_t i = 0; d.lista && i < d.lista->Count(); ++i) {
        for (TPITB_Wiersz* row : d.lista->Item(i)->Wiersze()) {
            TPFKwotowe* amount = Przychod() ? row->PrzychodZagr() : row->KosztyZagr();
            const std::u16string rowKraj =
                row->Kraj()->Empty() ? std::u16string() : MaleLitery(row->Kraj()->Value());
            // The sums start empty and turn into amounts with the first value found, so an annex
            // whose country matches no row gets an empty w, not 0,00. With rows Niemcy 1000 and
            // Czechy 300 and the annex on Niemcy, s is 1300 and w is 1000.
            if (auto v = Wartosc(amount)) {
                d.s = d.s.value_or(Amount()) + *v;
                if (rowKraj == kraj)
                    d.w = d.w.value_or(Amount()) + *v;
            }
            // The count rests on the row's own test and not on the amount summed above, so the
            // revenue and the costs position of one annex count the same rows.
            if (!row->MaKwotyZagraniczne())
                continue;
            ++d.wypelnione;
            if (!rowKraj.empty() && rowKraj != u"polska")
                d.zagraniczny = true;
        }
    }
    return d;
}

// The order matters: a mirror copy must leave before anything is written, and a position that the
// return's kind does not compute is emptied before the PIT/B amount is considered.
void TPITZG_KwotaZPITB::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // A mirror copy keeps the values copied into it.
    if (!Liniowy() && Lustro(this))
        return;
    const Decyzja d = Rozpatrz();
    if (!d.liczona) {
        SetEmpty(true);
        return;
    }
    // Obliczenie takes the computed amount next to the position itself. SetNullableValue leaves an
    // amount typed by the user in place, which is why the replacement below and the comparison in
    // CheckErrors are needed.
    Obliczenie->SetNullableValue(d.w);
    SetNullableValue(d.w);
    // One row abroad names the amount unambiguously: it replaces what the user has just typed.
    if (d.lista && d.lista->Count() > 0 && d.wypelnione == 1 && d.zagraniczny &&
        Rozne(d.w, NullableValue()) && !CalcLockByUser() && ShortLock()) {
        // The typed amount has to be reset first, or the set after it would not take hold. With
        // one row of 1000 for the annex's country, a typed 500 becomes 1000. If that row names
        // another country, w is empty and the typed amount goes.
        ResetValue();
        SetNullableValue(d.w);
    }
    if (!Liniowy() && Przychod())
        SetIsResultField(true);
}

// Speaks only when the position differs from w. The cases run from the most specific cause to the
// general one: no PIT/B at all, one row abroad, one row that names no country abroad, then a plain
// difference.
void TPITZG_KwotaZPITB::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!Liniowy() && Lustro(this))
        return;
    const Decyzja d = Rozpatrz();
    if (!d.liczona || !Rozne(d.w, NullableValue()))
        return;
    // The messages name the person whose annex this is; the linear positions get an empty suffix,
    // so their texts mention no person.
    auto* annex = FindParent<TPITZG>();
    const std::u16string suffix = Liniowy()                             ? u""
                                  : annex && annex->KogoDane() == kdPod ? u" podatnika"
                                                                        : u" małżonka";
    if (!d.lista || d.lista->Count() == 0) {
        AddErr(errHigh, Komunikat(komunikat::NieZalaczonoPITB),
               {suffix, NumerPola(), suffix, suffix});
        return;
    }
    // DoCalculate replaces the typed amount in this case unless a lock keeps it. Under a lock of
    // the user the core reports the difference through ValueNotEqualMessage, so a message here
    // would be a second one.
    if (d.wypelnione == 1 && d.zagraniczny)
        return;
    // The amount equals the sum of all rows but not w, so the amount is right and the country is
    // what fails to match. A row of 1000 without a country and a typed 1000 on an annex for Niemcy
    // end here; a typed 900 goes on to the general message.
    if (d.wypelnione == 1 && !Rozne(NullableValue(), d.s)) {
        AddErr(errHigh, Komunikat(komunikat::BrakKrajuNaPITB), {NumerPola()});
        return;
    }
    AddErr(errHigh,
           Komunikat(Przychod() ? komunikat::PrzeniesionyPrzychodPITB
                                : komunikat::PrzeniesionyKosztPITB),
           {NumerPola(), suffix, suffix});
}

// The annex explains a difference from PIT/B itself; only a lock of the user leaves it to the
// core.
std::unique_ptr<TError> TPITZG_KwotaZPITB::ValueNotEqualMessage() {
    return CalcLockByUser() ? TKwota2Nieujemna::ValueNotEqualMessage() : nullptr;
}

// ---- part C.2: PIT-36L ----

void TPITZG_DochodDGLin::InitializeChilds() {
    TPITZG_DochodZPary::InitializeChilds();
    PITZG_ppBPrzychDGLin = CreateChild<TPITZG_ppBPrzychDGLin>(true, u"Przychód");
    PITZG_ppBKosztyDGLin = CreateChild<TPITZG_ppBKosztyDGLin>(true, u"Koszty uzyskania przychodu");
    PITZG_ppBPrzychDGLinObliczenie = CreateChild<TPITZG_ppBPrzychDGLinObliczenie>();
    PITZG_ppBKosztyDGLinObliczenie = CreateChild<TPITZG_ppBKosztyDGLinObliczenie>();
    // DoCalculate writes through Obliczenie without a null test, so both links must be set before
    // the first calculation.
    PITZG_ppBPrzychDGLin->Obliczenie = PITZG_ppBPrzychDGLinObliczenie;
    PITZG_ppBKosztyDGLin->Obliczenie = PITZG_ppBKosztyDGLinObliczenie;
    // Przychod and Koszty tell the base TPITZG_DochodZPary which pair it takes the income from;
    // with revenue 80 and costs 100 the income is 0,00.
    Przychod = PITZG_ppBPrzychDGLin;
    Koszty = PITZG_ppBKosztyDGLin;
}

void TDochodyZG_PIT36L::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_DochodDGLin = CreateChild<TPITZG_DochodDGLin>(
        true, u"Dochód, o którym mowa w art. 30c ust. 4 i 5 ustawy");
    PITZG_PodatekDGLin = CreateChild<TPITZG_PodatekDGLin>(true, u"Podatek zapłacony za granicą");
}

void TDochodyZG_PIT36L::CheckErrors() {
    TFormNode::CheckErrors();
    const std::optional<TPITZGRodzajZeznania> kind = Rodzaj(this);
    if (!kind)
        return;
    // Only the tax is asked for, because revenue and costs come from PIT/B and carry their own
    // checks. Under another kind DoCalculate empties those two, so the C.2 message normally lands
    // on the tax.
    if (kind == TPITZGRodzajZeznania::PIT36L)
        BrakujaceKwoty({{PITZG_PodatekDGLin, komunikat::NiePodanoPodatku}});
    else
        CzescInnegoZeznania({PITZG_DochodDGLin->PITZG_ppBPrzychDGLin,
                             PITZG_DochodDGLin->PITZG_ppBKosztyDGLin, PITZG_PodatekDGLin},
                            komunikat::CzescC2);
}

// ---- part C.3: PIT-38 ----

void TPITZG_DochodPapiery::InitializeChilds() {
    TPITZG_DochodZPary::InitializeChilds();
    PITZG_ppBPrzychPapiery = CreateChild<TPITZG_ppBPrzychPapiery>(true, u"Przychód");
    PITZG_ppBKosztyPapiery =
        CreateChild<TPITZG_ppBKosztyPapiery>(true, u"Koszty uzyskania przychodu");
    // This pair has no Obliczenie, since part C.3 takes nothing from PIT/B.
    Przychod = PITZG_ppBPrzychPapiery;
    Koszty = PITZG_ppBKosztyPapiery;
}

void TDochodyZG_PIT38::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_DochodPapiery = CreateChild<TPITZG_DochodPapiery>(
        true, u"Dochód, o którym mowa w art. 30b ust. 5a i 5b ustawy");
    PITZG_PodatekPapiery =
        CreateChild<TPITZG_PodatekPapiery>(true, u"Podatek zapłacony za granicą");
}

void TDochodyZG_PIT38::CheckErrors() {
    TFormNode::CheckErrors();
    const std::optional<TPITZGRodzajZeznania> kind = Rodzaj(this);
    if (!kind)
        return;
    TPFKwotowe* przychod = PITZG_DochodPapiery->PITZG_ppBPrzychPapiery;
    TPFKwotowe* koszty = PITZG_DochodPapiery->PITZG_ppBKosztyPapiery;
    // Unlike in part C.2, revenue and costs are asked for as well, as they are not computed from
    // an annex.
    if (kind == TPITZGRodzajZeznania::PIT38)
        BrakujaceKwoty({{przychod, komunikat::NiePodanoPrzychoduZZagranicy},
                        {koszty, komunikat::NiePodanoKosztowZZagranicy},
                        {PITZG_PodatekPapiery, komunikat::NiePodanoPodatku}});
    else
        CzescInnegoZeznania({przychod, koszty, PITZG_PodatekPapiery}, komunikat::CzescC3);
}

// ---- part C.4: PIT-39 ----

void TPITZG_DochodNieruchomosci::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PITZG_ppBPrzychNieruchomosci = CreateChild<TPITZG_ppBPrzychNieruchomosci>(true, u"Przychód");
    PITZG_ppBKosztyNieruchomosci =
        CreateChild<TPITZG_ppBKosztyNieruchomosci>(true, u"Koszty uzyskania przychodu");
    PITZG_ppBSumaOdpisowAmort =
        CreateChild<TPITZG_ppBSumaOdpisowAmort>(true, u"Suma odpisów amortyzacyjnych");
}

// The income is revenue plus depreciation less costs, never below zero: 100 + 20 - 50 gives 70,
// and with costs of 150 it gives 0,00.
void TPITZG_DochodNieruchomosci::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // One filled position is enough for a result. With none filled the income must be empty rather
    // than 0,00, or an untouched part would look filled.
    if (!Wypelnione({PITZG_ppBPrzychNieruchomosci, PITZG_ppBKosztyNieruchomosci,
                     PITZG_ppBSumaOdpisowAmort})) {
        SetEmpty(true);
        return;
    }
    // A missing position counts as zero, so depreciation of 20 alone gives an income of 20.
    auto v = [](TPFKwotowe* AField) { return Wartosc(AField).value_or(Amount()); };
    SetValue(Max0(v(PITZG_ppBPrzychNieruchomosci) + v(PITZG_ppBSumaOdpisowAmort),
                  v(PITZG_ppBKosztyNieruchomosci)));
}

void TDochodyZG_PIT39::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_DochodNieruchomosci = CreateChild<TPITZG_DochodNieruchomosci>(
        true, u"Dochód, o którym mowa w art. 30e ust. 8 i 9 ustawy");
    PITZG_PodatekNieruchomosci =
        CreateChild<TPITZG_PodatekNieruchomosci>(true, u"Podatek zapłacony za granicą");
}

void TDochodyZG_PIT39::CheckErrors() {
    TFormNode::CheckErrors();
    const std::optional<TPITZGRodzajZeznania> kind = Rodzaj(this);
    if (!kind)
        return;
    TPITZG_DochodNieruchomosci* d = PITZG_DochodNieruchomosci;
    // Under PIT-39 each empty position gets its own message. Under another kind the order of the
    // list matters, as the single message goes to the first filled position.
    if (kind == TPITZGRodzajZeznania::PIT39)
        BrakujaceKwoty({{d->PITZG_ppBPrzychNieruchomosci, komunikat::NiePodanoPrzychoduZZagranicy},
                        {d->PITZG_ppBKosztyNieruchomosci, komunikat::NiePodanoKosztowZZagranicy},
                        {PITZG_PodatekNieruchomosci, komunikat::NiePodanoPodatku},
                        {d->PITZG_ppBSumaOdpisowAmort, komunikat::NiePodanoOdpisow}});
    else
        CzescInnegoZeznania({d->PITZG_ppBPrzychNieruchomosci, d->PITZG_ppBKosztyNieruchomosci,
                             d->PITZG_ppBSumaOdpisowAmort, PITZG_PodatekNieruchomosci},
                            komunikat::CzescC4);
}

} // namespace vimo
