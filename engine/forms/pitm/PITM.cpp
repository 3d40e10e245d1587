/*
 * Builds the PIT/M annex as two parts of four source rows, the pension row first in each, and
 * computes what follows from the typed revenue, costs and advances. A computed field passes its
 * own pointer to the annex and gets its value back, while an input asks which row it belongs to
 * and checks its neighbours there. Part totals read the row fields, the halves read the totals of
 * the second part, and the closing amounts read both. Along this chain an amount that nobody
 * filled stays empty instead of turning into zero.
 */
#include "engine/forms/pitm/PITM.h"

#include "engine/core/RuleFieldHelpers.h"
#include "engine/core/RuleHelpers.h"

namespace vimo {

namespace {

constexpr std::u16string_view kCRLF = u"\r\n";
constexpr std::u16string_view kPrzychod = u"Przychód";
constexpr std::u16string_view kKoszty = u"Koszty uzyskania przychodów";
constexpr std::u16string_view kDochod = u"Dochód";
constexpr std::u16string_view kStrata = u"Strata";
constexpr std::u16string_view kZaliczka =
    u"Należna zaliczka, w tym zaliczka pobrana przez płatnika";

// Source names in the order of the rows, so AIndex is also the index into Wiersze and
// WierszeObojRodz: 0 is pensions, 3 the remaining sources. The index is not checked and has to lie
// in 0 to 3.
const std::u16string& Zrodlo(size_t AIndex) {
    static const std::array<std::u16string, 4> kZrodla = {
        u"Renty krajowe i zagraniczne", u"Najem lub dzierżawa", u"Prawa majątkowe",
        u"Inne źródła, niewymienione w wierszach:\r\n- Renty krajowe i zagraniczne,\r\n- Najem "
        u"lub dzierżawa,\r\n- Prawa majątkowe"};
    return kZrodla[AIndex];
}

// Source and column are separated by a line break: source 1 with kDochod gives "Najem lub
// dzierżawa" and, on the next line, "Dochód".
std::u16string Podpis(size_t AZrodlo, std::u16string_view AKolumna) {
    return Zrodlo(AZrodlo) + std::u16string(kCRLF) + std::u16string(AKolumna);
}

// Adds no separator, so AKoniec has to bring its own: a space in the first part, a line break in
// the second.
std::u16string Razem(std::u16string_view AKolumna, std::u16string_view AKoniec) {
    return std::u16string(AKolumna) + std::u16string(AKoniec);
}

TPITM* AnnexOf(const TFormNode* ANode) {
    return ANode->FindParent<TPITM>();
}

// Adds up the filled fields and skips the empty ones. The result is empty when no field has a
// value, while a single filled zero already makes it zero. The pointers are dereferenced
// unchecked, so the missing costs of a pension row must not be passed.
std::optional<Amount> Suma(std::initializer_list<TPFKwotowe*> APola) {
    std::optional<Amount> wynik;
    for (TPFKwotowe* pole : APola) {
        if (auto v = pole->NullableValue())
            wynik = wynik.value_or(Amount()) + *v;
    }
    return wynik;
}

// Half of an amount, to the grosz half away from zero.
std::optional<Amount> Polowa(std::optional<Amount> AKwota) {
    if (!AKwota)
        return std::nullopt;
    // raw counts hundredths of a grosz. Adding 1 before halving rounds an odd count up: 1000.01 is
    // 100001 grosze, 100002 / 2 = 50001, i.e. 500.01; 101.00 gives 10101 / 2 = 5050, i.e. 50.50.
    const int64_t grosze = AKwota->raw / 100;
    return Amount::fromRaw(((grosze + 1) / 2) * 100);
}

// The income of a row (revenue above costs) or its loss.
std::optional<Amount> DochodWiersza(const TPITMWiersz& W) {
    // A pension row has no costs field, so its revenue is its income as it stands.
    if (!W.koszty)
        return W.przych->NullableValue();
    return ComputeIncome(W.przych->NullableValue(), W.koszty->NullableValue());
}

// The arguments are swapped against the income: costs of 12000 and revenue of 10000 leave the
// income empty and give a loss of 2000. W.koszty must not be null, which holds because a pension
// row has no loss field to ask for this.
std::optional<Amount> StrataWiersza(const TPITMWiersz& W) {
    return ComputeLoss(W.koszty->NullableValue(), W.przych->NullableValue());
}

// Each field gets a class of its own from the template arguments. AZrodlo has to match the place
// the row takes in its array, or the captions would name another source.
template <class TPrzych, class TKoszty, class TDochod, class TStrata, class TZal>
TPITMWiersz Wiersz(TPITM* AAnnex, size_t AZrodlo) {
    TPITMWiersz w;
    w.przych = AAnnex->CreateChild<TPrzych>(true, Podpis(AZrodlo, kPrzychod));
    w.koszty = AAnnex->CreateChild<TKoszty>(true, Podpis(AZrodlo, kKoszty));
    w.dochod = AAnnex->CreateChild<TDochod>(true, Podpis(AZrodlo, kDochod));
    w.strata = AAnnex->CreateChild<TStrata>(true, Podpis(AZrodlo, kStrata));
    w.zal = AAnnex->CreateChild<TZal>(true, Podpis(AZrodlo, kZaliczka));
    return w;
}

// The row of source 0. Its koszty and strata stay null, and the checks and the income calculation
// recognise a pension row by the null koszty.
template <class TPrzych, class TDochod, class TZal> TPITMWiersz Renty(TPITM* AAnnex) {
    TPITMWiersz w;
    w.przych = AAnnex->CreateChild<TPrzych>(true, Podpis(0, kPrzychod));
    w.dochod = AAnnex->CreateChild<TDochod>(true, Podpis(0, kDochod));
    w.zal = AAnnex->CreateChild<TZal>(true, Podpis(0, kZaliczka));
    return w;
}

} // namespace

// ---- inputs and their checks ----

void TPITM_Wejscie::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITM* annex = AnnexOf(this);
    // The row tells which role this field plays. Outside an annex or a row only the base checks
    // apply.
    const TPITMWiersz* w = annex ? annex->WierszPola(this) : nullptr;
    if (!w)
        return;
    const bool check = CheckAllErrors();
    // Decides whether a message speaks of the advance due or of the one the payer collected, so
    // the return is asked only when all errors are wanted.
    const bool platnik = check && annex->ZaliczkaPobranaPrzezPlatnika();
    if (this == w->przych) {
        if (w->koszty)
            CheckRevenueGiven(check, platnik, w->przych, w->zal, w->koszty);
        else
            CheckPensionRevenueGiven(check, platnik, w->przych, w->zal);
        return;
    }
    // Only revenue and costs fields use this class, so this is the costs field of its row and
    // w->koszty is not null.
    CheckCostsGiven(check, w->koszty, w->przych);
}

void TPITM_Zaliczka::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
    TPITM* annex = AnnexOf(this);
    const TPITMWiersz* w = annex ? annex->WierszPola(this) : nullptr;
    if (!w || !CheckAllErrors())
        return;
    // The early return above has already ruled out the case without all errors, hence the literal
    // true.
    CheckAdvanceGiven(true, annex->ZaliczkaPobranaPrzezPlatnika(), w->zal, w->przych);
}

// ---- computed positions ----

void TPITM_Wynik::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Set after the base calculation so that the annex's result is the one that stays. An empty
    // result empties the field, as happens to an income once the costs exceed the revenue.
    if (TPITM* annex = AnnexOf(this))
        SetNullableValue(annex->Wynik(this));
}

void TPITM_WynikC::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    if (TPITM* annex = AnnexOf(this))
        SetNullableValue(annex->Wynik(this));
}

// Compares pointers through both parts. APole must not be null, since that would match the missing
// costs of the first pension row. The result points into the annex's own arrays.
const TPITMWiersz* TPITM::WierszPola(const TFormNode* APole) const {
    for (const auto* wiersze : {&Wiersze, &WierszeObojRodz})
        for (const TPITMWiersz& w : *wiersze)
            if (APole == w.przych || APole == w.koszty || APole == w.dochod || APole == w.strata ||
                APole == w.zal)
                return &w;
    return nullptr;
}

std::optional<Amount> TPITM::Wynik(const TFormNode* APole) const {
    // Of a row's fields only income and loss are computed, so whatever is not the income is
    // answered with the loss.
    if (const TPITMWiersz* w = WierszPola(APole))
        return APole == w->dochod ? DochodWiersza(*w) : StrataWiersza(*w);
    const auto& A = Wiersze;
    const auto& B = WierszeObojRodz;
    if (APole == PITM_RazemKwotaPrzych)
        return Suma({A[0].przych, A[1].przych, A[2].przych, A[3].przych});
    // Starts at row 1 because koszty of the pension row is null and Suma would dereference it.
    if (APole == PITM_RazemKwotaKoszty)
        return Suma({A[1].koszty, A[2].koszty, A[3].koszty});
    // Losses are not set off: an income of 500 in row 0 and a loss of 2000 in row 1 give a total
    // of 500.
    if (APole == PITM_RazemKwotaDochod)
        return Suma({A[0].dochod, A[1].dochod, A[2].dochod, A[3].dochod});
    if (APole == PITM_RazemKwotaZal)
        return Suma({A[0].zal, A[1].zal, A[2].zal, A[3].zal});
    if (APole == PITM_RazemKwotaPrzychPrawObojRodz)
        return Suma({B[0].przych, B[1].przych, B[2].przych, B[3].przych});
    if (APole == PITM_RazemKwotaKosztyPrawObojRodz)
        return Suma({B[1].koszty, B[2].koszty, B[3].koszty});
    if (APole == PITM_RazemKwotaDochodCalyPrawObojRodz)
        return Suma({B[0].dochod, B[1].dochod, B[2].dochod, B[3].dochod});
    if (APole == PITM_RazemKwotaZalCalyPrawObojRodz)
        return Suma({B[0].zal, B[1].zal, B[2].zal, B[3].zal});
    // The total is halved, not each row, which matters for rounding: two rows of 0.01 make 0.02
    // and a half of 0.01, while halves rounded row by row would add up to 0.02.
    if (APole == PITM_RazemKwotaDochodPolPrawObojRodz)
        return Polowa(PITM_RazemKwotaDochodCalyPrawObojRodz->NullableValue());
    if (APole == PITM_RazemKwotaZalPolPrawObojRodz)
        return Polowa(PITM_RazemKwotaZalCalyPrawObojRodz->NullableValue());
    // The first part counts in full and the second by its half, e.g. 2000 + 500.01 = 2500.01.
    if (APole == PITM_RazemDochod)
        return Suma({PITM_RazemKwotaDochod, PITM_RazemKwotaDochodPolPrawObojRodz});
    if (APole == PITM_RazemZal)
        return Suma({PITM_RazemKwotaZal, PITM_RazemKwotaZalPolPrawObojRodz});
    return std::nullopt;
}

bool TPITM::ZaliczkaPobranaPrzezPlatnika() {
    // Without a main form, or with one of another type, the answer is false and messages speak of
    // the advance due.
    auto* zwrot = dynamic_cast<TFormularzKogoData*>(FormularzGlowny());
    return zwrot && zwrot->WybranoPIT37();
}

// ---- the annex ----

void TPITM::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    Version = u"7a";
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, std::u16string(u"Dane identyfikacyjne"));
    DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
    Rok = CreateChild<TPITM_Rok>(true, std::u16string(u"Rok"));

    // Each array index equals the source index behind the captions, and Wynik relies on row 0
    // being the pension row in both parts.
    Wiersze[0] = Renty<TPITM_PrzychRenty, TPITM_DochodRenty, TPITM_ZalRenty>(this);
    Wiersze[1] = Wiersz<TPITM_PrzychNajem, TPITM_KosztyNajem, TPITM_DochodNajem, TPITM_StrataNajem,
                        TPITM_ZalNajem>(this, 1);
    Wiersze[2] = Wiersz<TPITM_PrzychPrawa, TPITM_KosztyPrawa, TPITM_DochodPrawa, TPITM_StrataPrawa,
                        TPITM_ZalPrawa>(this, 2);
    Wiersze[3] = Wiersz<TPITM_PrzychInneZrodla, TPITM_KosztyInneZrodla, TPITM_DochodInneZrodla,
                        TPITM_StrataInneZrodla, TPITM_ZalInneZrodla>(this, 3);
    PITM_RazemKwotaPrzych = CreateChild<TPITM_RazemKwotaPrzych>(true, u"Przychód RAZEM");
    PITM_RazemKwotaKoszty =
        CreateChild<TPITM_RazemKwotaKoszty>(true, u"Koszty uzyskania przychodów RAZEM");
    PITM_RazemKwotaDochod = CreateChild<TPITM_RazemKwotaDochod>(true, u"Dochód RAZEM");
    PITM_RazemKwotaZal = CreateChild<TPITM_RazemKwotaZal>(true, Razem(kZaliczka, u" RAZEM"));

    WierszeObojRodz[0] = Renty<TPITM_PrzychRentyPrawObojRodz, TPITM_DochodRentyPrawObojRodz,
                               TPITM_ZalRentyPrawObojRodz>(this);
    WierszeObojRodz[1] = Wiersz<TPITM_PrzychNajemPrawObojRodz, TPITM_KosztyNajemPrawObojRodz,
                                TPITM_DochodNajemPrawObojRodz, TPITM_StrataNajemPrawObojRodz,
                                TPITM_ZalNajemPrawObojRodz>(this, 1);
    WierszeObojRodz[2] = Wiersz<TPITM_PrzychPrawaPrawObojRodz, TPITM_KosztyPrawaPrawObojRodz,
                                TPITM_DochodPrawaPrawObojRodz, TPITM_StrataPrawaPrawObojRodz,
                                TPITM_ZalPrawaPrawObojRodz>(this, 2);
    WierszeObojRodz[3] =
        Wiersz<TPITM_PrzychInneZrodlaPrawObojRodz, TPITM_KosztyInneZrodlaPrawObojRodz,
               TPITM_DochodInneZrodlaPrawObojRodz, TPITM_StrataInneZrodlaPrawObojRodz,
               TPITM_ZalInneZrodlaPrawObojRodz>(this, 3);
    const std::u16string razem = std::u16string(kCRLF) + u"RAZEM";
    const std::u16string polowa = std::u16string(kCRLF) + u"Połowa kwoty";
    PITM_RazemKwotaPrzychPrawObojRodz =
        CreateChild<TPITM_RazemKwotaPrzychPrawObojRodz>(true, Razem(kPrzychod, razem));
    PITM_RazemKwotaKosztyPrawObojRodz =
        CreateChild<TPITM_RazemKwotaKosztyPrawObojRodz>(true, Razem(kKoszty, razem));
    PITM_RazemKwotaDochodCalyPrawObojRodz =
        CreateChild<TPITM_RazemKwotaDochodCalyPrawObojRodz>(true, Razem(kDochod, razem));
    PITM_RazemKwotaDochodPolPrawObojRodz =
        CreateChild<TPITM_RazemKwotaDochodPolPrawObojRodz>(true, Razem(kDochod, polowa));
    PITM_RazemKwotaZalCalyPrawObojRodz =
        CreateChild<TPITM_RazemKwotaZalCalyPrawObojRodz>(true, Razem(kZaliczka, razem));
    PITM_RazemKwotaZalPolPrawObojRodz =
        CreateChild<TPITM_RazemKwotaZalPolPrawObojRodz>(true, Razem(kZaliczka, polowa));
    PITM_RazemDochod = CreateChild<TPITM_RazemDochod>(true, std::u16string(u"Kwota dochodu"));
    PITM_RazemZal = CreateChild<TPITM_RazemZal>(true, std::u16string(u"Kwota zaliczki"));
}

// A PIT/M is bound to the list's own person.
TPITM* TVimoM::AddPITM() {
    TPITM* annex = CreateItem<TPITM>(nullptr, true, std::u16string(u"PIT/M"), KogoDane());
    // A null from CreateItem is handed on, so callers have to expect it.
    if (annex)
        annex->InvalidateBranch();
    return annex;
}

} // namespace vimo
