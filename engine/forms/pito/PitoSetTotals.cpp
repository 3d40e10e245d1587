/*
 * Adds up, for each spouse, the IKZE payments and the internet relief entered across the returns
 * of one set, and checks each total against the person's limit. Extension functions hang the total
 * nodes under the set, each with one column per spouse. A total finds its person from the
 * enclosing column, walks the set's forms, and ends with a sum or an empty value. Its CheckErrors
 * then works on that stored value, so it has to run after DoCalculate. Two further nodes hold no
 * total: they copy child-relief choices between the returns of spouses who file separately.
 */
#include "engine/forms/pito/PitoSetTotals.h"

#include "engine/core/IdentificationSync.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/TaxLimits.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoJointChildRelief.h"
#include "engine/forms/pito/PitoLimits.h"
#include "engine/forms/pito/PitoMainReturn.h"
#include "engine/forms/pito/PitoMessages.h"
#include "engine/forms/pito/PitoTaxDeductions.h"

#include <functional>

namespace vimo::pito {
namespace {

// Limit kinds handed to LimitKwotowy, which may find no amount for them; the checks then raise no
// message about the limit.
constexpr int32_t kLimitIKZE = 3;
constexpr int32_t kLimitInternet = 14;

// The exact class name is compared, so a class reporting another name does not count as a PIT-28.
bool JestPIT28(const TFormNode* AForm) {
    return AForm->ClassName() == std::u16string_view(u"TPIT28");
}

// Gives nullptr for a form that is neither a PIT-28 nor a PIT-36/PIT-37, so callers must test the
// result before they use the list.
TVimoO* ListaPITO(TFormularzKogoData* AForm) {
    if (!JestPIT28(AForm) && !TZestawFormularzy::IsPITSkala(AForm))
        return nullptr;
    return NodeCast<TVimoO>(AForm->ListaPITO());
}

// Calls AFn for every PIT/O annex of the set that may hold the person's deductions: those of
// the person's PIT-28 returns and of every PIT-36/PIT-37 return, in set order.
void DlaKazdegoPITO(TZestawFormularzy& ASet, TKogoDane AKogo,
                    const std::function<void(TPITO&)>& AFn) {
    for (TFormularzKogoData* form : ASet.KazdyFormularz()) {
        TVimoO* list = ListaPITO(form);
        // A PIT-28 counts for its owner alone. An annex of a PIT-36/PIT-37 has a column for each
        // spouse, so it is visited whoever owns the return, and AFn must pick the person's column
        // itself.
        if (!list || (JestPIT28(form) && form->KogoDane() != AKogo))
            continue;
        for (int32_t i = 0; i < list->Count(); ++i)
            if (TPITO* annex = list->PITO(i))
                AFn(*annex);
    }
}

// The person has a non-empty PIT/O list on a PIT-28 of their own, or on a PIT-36/PIT-37 of
// their own (of anyone when the spouses settle jointly).
bool OsobaMaPITO(TZestawFormularzy& ASet, TKogoDane AKogo) {
    const bool razem = ASet._IsRodzajRozliczenia(rroMalzonkowRazem);
    for (TFormularzKogoData* form : ASet.KazdyFormularz()) {
        TVimoO* list = ListaPITO(form);
        if (!list || list->Count() == 0)
            continue;
        // With joint filing, a PIT-36/PIT-37 held by kdPod also answers true for kdMal; with
        // separate filing it does not. A PIT-28 never counts for the other spouse.
        if (form->KogoDane() == AKogo || (!JestPIT28(form) && razem))
            return true;
    }
    return false;
}

// The person is not stored in the total itself but read from the enclosing column; a node outside
// any column yields kdUndef.
TKogoDane OsobaKolumny(const TFormNode* ANode) {
    auto* column = ANode->FindParent<TFormulKogoData>();
    return column ? column->KogoDane() : kdUndef;
}

// First name and surname of the person from the synchronised identification fields.
std::u16string ImieNazwiskoOsoby(TFormNode& ANode, TKogoDane AKogo) {
    const std::u16string context = KogoDaneContext(AKogo);
    auto part = [&](std::u16string_view AType) {
        std::vector<TFormNode*> found;
        ANode.GlobalSettings()->GetSychroObjects(std::u16string(AType), found);
        TFormNode* any = nullptr;
        // The first matching field without a calculation lock wins at once. A locked one is only
        // remembered, and the first of these serves when no unlocked field exists; with no match
        // the part is an empty string.
        for (TFormNode* n : found) {
            if (!dynamic_cast<TPoleFormularza*>(n) || n->GetContextData() != context)
                continue;
            if (!n->CalcLock())
                return n->AsText();
            if (!any)
                any = n;
        }
        return any ? any->AsText() : std::u16string();
    };
    return part(SynchroKey::PierwszeImie) + u" " + part(SynchroKey::Nazwisko);
}

int32_t Rok(TDateTime ADate) {
    int y = 0, m = 0, d = 0;
    DecodeDate(ADate, y, m, d);
    return y;
}

// Searches direct children only and returns the first of the wanted type, so a set should hold one
// node of each type.
template <class T> T* Dziecko(TZestawFormularzy& ASet) {
    for (int32_t i = 0; i < ASet.ChildCount(); ++i)
        if (auto* node = dynamic_cast<T*>(ASet.GetChilds(i)))
            return node;
    return nullptr;
}

// The lookup functions at the end find these nodes by type, not by caption, which is why the
// captions can stay empty.
void UtworzSumy(TZestawFormularzy& ASet) {
    ASet.CreateChild<TWplatyNaIKZEOgolemMalzonkow>(true, std::u16string());
    ASet.CreateChild<TUlgaInternetowaDoOdliczeniaOgolemMalzonkow>(true, std::u16string());
    ASet.CreateChild<TPITO_KwWspolnaUlgaNaDzieci>(true, std::u16string());
    ASet.CreateChild<TIndywidualnaKwUlgiNaDzieciMalzonkow>(true, std::u16string());
}

// These nodes are kept apart from the sums because they write into the annexes instead of holding
// a result.
void UtworzSynchronizacjeUlgiNaDzieci(TZestawFormularzy& ASet) {
    ASet.CreateChild<TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym>(
            true, std::u16string())
        ->SetSysObject(true);
    ASet.CreateChild<TSynchronizacjaPITO_pp2UlgaNaDzieci>(true, std::u16string())
        ->SetSysObject(true);
}

// What the IKZE total found of the person in the set.
struct TDaneIKZE {
    // Tells "nothing to add up" from "adds up to zero": the total becomes empty in the first case
    // and 0 in the second.
    bool Zrodla = false;
    Amount Suma;
    std::optional<TDateTime> DataUrodzenia;
};

TDaneIKZE ZbierzIKZE(TZestawFormularzy& ASet, TKogoDane AKogo) {
    TDaneIKZE data;
    const bool razem = ASet._IsRodzajRozliczenia(rroMalzonkowRazem);
    // Missing, empty and non-positive dates are ignored. Each later usable date replaces the
    // earlier one, so the last in set order stays.
    auto date = [&](TPFData* AField) {
        if (AField && !AField->Empty() && AField->Value() > 0)
            data.DataUrodzenia = AField->Value();
    };
    for (TFormularzKogoData* form : ASet.KazdyFormularz()) {
        // A PIT-36L offers its payment directly and has no annex list, so it is handled here and
        // skips the annex part below.
        if (auto* pit36l = NodeCast<TPITOZrodloIKZE>(form)) {
            if (form->KogoDane() != AKogo)
                continue;
            data.Zrodla = true;
            // The return already counts as a source, even if it gives no payment field.
            if (TPFKwotowe* field = pit36l->PITOWplatyNaIKZE())
                data.Suma += field->Value();
            date(pit36l->PITODataUrodzenia());
            continue;
        }
        TVimoO* list = ListaPITO(form);
        if (!list || (JestPIT28(form) && form->KogoDane() != AKogo))
            continue;
        // The source flag is stricter than the loop below: the other spouse's PIT-36/PIT-37 sets
        // it only with joint filing, although the person's column is read there in either case.
        if (list->Count() > 0 && (form->KogoDane() == AKogo || (!JestPIT28(form) && razem)))
            data.Zrodla = true;
        for (int32_t i = 0; i < list->Count(); ++i) {
            TPITO* annex = list->PITO(i);
            if (!annex)
                continue;
            data.Suma +=
                annex->OdliczeniaOdDochodu->OdliczeniaOdDochoduOsoby(AKogo)->WplatyNaIKZE->Value();
            date(annex->DaneIdentyfikacyjne->DaneIdentyfikacyjneOsoby(AKogo)->DataUrodzenia);
        }
    }
    return data;
}

} // namespace

// ---- IKZE ----

void TWplatyNaIKZEOgolem::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* set = FindParent<TZestawFormularzy>();
    if (!set)
        return;
    // The set is read before the ToCalculate test, so the inputs are read even when that test ends
    // the rule without writing a value.
    const TDaneIKZE data = ZbierzIKZE(*set, OsobaKolumny(this));
    if (ToCalculate())
        return;
    if (data.Zrodla)
        SetValue(data.Suma);
    else
        SetEmpty(true);
}

void TWplatyNaIKZEOgolem::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* set = FindParent<TZestawFormularzy>();
    if (!set || Empty())
        return;
    const TKogoDane kogo = OsobaKolumny(this);
    // Collected again only for the date of birth; the amount checked is the stored Value(), not
    // this sum.
    const TDaneIKZE data = ZbierzIKZE(*set, kogo);
    const std::optional<Amount> limit = LimitKwotowy(*this, kLimitIKZE);
    // A payment exactly equal to the limit passes.
    auto aboveLimit = [&] {
        if (limit && Value() > *limit)
            set->AddErr(errMid, Komunikat(komunikat::SumaWplatNaIndywidualneKontoZabezpieczenia),
                        {ImieNazwiskoOsoby(*this, kogo), LimitJakoTekst(*this, kLimitIKZE)});
    };
    // Born in 2002 or later: a minor, whose payments are capped by the income from work.
    const bool minor = data.DataUrodzenia && Rok(*data.DataUrodzenia) + 15 > TaxYear();
    // A person with no known date of birth also takes this path, so only the limit is tested.
    if (!minor) {
        aboveLimit();
        return;
    }
    if (auto* main = dynamic_cast<TPITOZeznanieGlowne*>(
            set->PITSkalaWKtorymPodatnikWykazujeSwojeDane(kogo))) {
        // A position the return does not have counts as zero.
        auto value = [&](TPITOPozycjaZeznania APos) {
            TPFKwotowe* field = main->PITOPozycja(APos, kogo);
            return field ? field->Value() : Amount{};
        };
        const Amount revenue = value(TPITOPozycjaZeznania::PrzychodSP);
        const Amount costs = value(TPITOPozycjaZeznania::KosztySP);
        const Amount income = revenue - costs;
        // When income reaches the limit, the limit is the tighter cap. With a limit of 5000,
        // revenue of 10000 and costs of 1000, income is 9000 and only payments above 5000 are
        // reported.
        if (costs <= revenue && limit && income >= *limit) {
            aboveLimit();
            return;
        }
        // With revenue of 4000 and costs of 1000, a payment of 3500 exceeds the income of 3000 and
        // is reported. When costs exceed revenue there is no income to pay from, so any positive
        // payment is.
        const bool above = costs <= revenue ? Value() > income : Value() > Amount{};
        if (CheckAllErrors() && above)
            set->AddErr(errMid, Komunikat(komunikat::WplatyDokonywanePrzezMaloletniego),
                        {ImieNazwiskoOsoby(*this, kogo)});
        return;
    }
    // No main return was found, so there is no income to compare with; any positive payment gives
    // only an information message.
    if (CheckAllErrors() && Value() > Amount{})
        set->AddErr(errInfo, Komunikat(komunikat::WplatyDokonywanePrzezMaloletniegoNa),
                    {ImieNazwiskoOsoby(*this, kogo)});
}

void TWplatyNaIKZEOgolemOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    WplatyNaIKZEOgolem = CreateChild<TWplatyNaIKZEOgolem>(
        true, std::u16string(u"Suma wpłat na indywidualne konto zabezpieczenia emerytalnego "
                             u"(IKZE) - ze wszystkich formularzy danej osoby fizycznej"));
}

void TWplatyNaIKZEOgolemMalzonkow::InitializeChilds() {
    TFormNode::InitializeChilds();
    // The person given to each column is the one OsobaKolumny reads back for the total inside it.
    Podatnik =
        CreateChild<TWplatyNaIKZEOgolemOsoby>(true, std::u16string(u"Dane podatnika"), true, kdPod);
    Malzonek =
        CreateChild<TWplatyNaIKZEOgolemOsoby>(true, std::u16string(u"Dane małżonka"), false, kdMal);
}

TWplatyNaIKZEOgolemOsoby*
TWplatyNaIKZEOgolemMalzonkow::GetWplatyNaIKZEOgolem(TKogoDane AKogo) const {
    // Everything except kdMal, kdUndef included, leads to the taxpayer's column.
    return AKogo == kdMal ? Malzonek : Podatnik;
}

// ---- internet ----

void TUlgaInternetowaDoOdliczeniaOgolem::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* set = FindParent<TZestawFormularzy>();
    if (!set)
        return;
    const TKogoDane kogo = OsobaKolumny(this);
    const bool sources = OsobaMaPITO(*set, kogo);
    Amount sum;
    // Without a source the annexes are not read at all, and the field ends up empty instead of 0.
    if (sources)
        DlaKazdegoPITO(*set, kogo, [&](TPITO& AAnnex) {
            sum += AAnnex.OdliczeniaOdDochodu->OdliczeniaOdDochoduOsoby(kogo)
                       ->UlgaInternetowa->Value();
        });
    if (ToCalculate())
        return;
    if (sources)
        SetValue(sum);
    else
        SetEmpty(true);
}

void TUlgaInternetowaDoOdliczeniaOgolem::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* set = FindParent<TZestawFormularzy>();
    const std::optional<Amount> limit = LimitKwotowy(*this, kLimitInternet);
    // An empty total, a missing limit and a sum equal to the limit all pass without a message.
    if (!set || Empty() || !limit || Value() <= *limit)
        return;
    set->AddErr(errMid, Komunikat(komunikat::SumaKwotDoOdliczeniaWydatkowZTytulu),
                {ImieNazwiskoOsoby(*this, OsobaKolumny(this)), limit->toExtended()});
}

// The same context string by which ImieNazwiskoOsoby matches a person's identification fields.
std::u16string TUlgaInternetowaDoOdliczeniaOgolem::GetContextData() {
    return KogoDaneContext(OsobaKolumny(this));
}

void TUlgaInternetowaDoOdliczeniaOgolemOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    UlgaInternetowaDoOdliczeniaOgolem = CreateChild<TUlgaInternetowaDoOdliczeniaOgolem>(
        true, std::u16string(u"Suma kwot do odliczenia wydatków z tytułu użytkowania sieci "
                             u"Internet - ze wszystkich formularzy danej osoby fizycznej"));
}

void TUlgaInternetowaDoOdliczeniaOgolemMalzonkow::InitializeChilds() {
    TFormNode::InitializeChilds();
    Podatnik = CreateChild<TUlgaInternetowaDoOdliczeniaOgolemOsoby>(
        true, std::u16string(u"Dane podatnika"), true, kdPod);
    Malzonek = CreateChild<TUlgaInternetowaDoOdliczeniaOgolemOsoby>(
        true, std::u16string(u"Dane małżonka"), false, kdMal);
}

TUlgaInternetowaDoOdliczeniaOgolemOsoby*
TUlgaInternetowaDoOdliczeniaOgolemMalzonkow::GetUlgaInternetowaDoOdliczeniaOgolem(
    TKogoDane AKogo) const {
    return AKogo == kdMal ? Malzonek : Podatnik;
}

// ---- individual child relief ----

void TIndywidualnaKwUlgiNaDzieci::DoCalculate() {
    // A field with value providers is left alone too; it is emptied only when it has neither those
    // nor an outside value.
    TKwota2Nieujemna::DoCalculate();
    // The set's joint child relief writes the amount after this rule: a value it wrote stays.
    if (LastUpdateBy() != lubExternal && ValueProviders().empty() && !ToCalculate())
        SetEmpty(true);
}

void TIndywidualnaKwUlgiNaDzieciOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    IndywidualnaKwUlgiNaDzieci = CreateChild<TIndywidualnaKwUlgiNaDzieci>(true, std::u16string());
}

void TIndywidualnaKwUlgiNaDzieciMalzonkow::InitializeChilds() {
    TFormNode::InitializeChilds();
    Podatnik = CreateChild<TIndywidualnaKwUlgiNaDzieciOsoby>(
        true, std::u16string(u"Dane podatnika"), true, kdPod);
    Malzonek = CreateChild<TIndywidualnaKwUlgiNaDzieciOsoby>(true, std::u16string(u"Dane małżonka"),
                                                             false, kdMal);
}

TIndywidualnaKwUlgiNaDzieciOsoby*
TIndywidualnaKwUlgiNaDzieciMalzonkow::GetIndywidualnaKwUlgiNaDzieci(TKogoDane AKogo) const {
    return AKogo == kdMal ? Malzonek : Podatnik;
}

// ---- child-relief method of spouses filing separately ----

namespace {

// The first PIT/O of the person's PIT-36/PIT-37 (a person has at most one such return).
TPITO* PierwszyPITOZeznaniaSkali(TZestawFormularzy& ASet, TKogoDane AKogo) {
    for (TFormularzKogoData* form : ASet.KazdyFormularz()) {
        if (form->KogoDane() != AKogo || !TZestawFormularzy::IsPITSkala(form))
            continue;
        // A return with an empty list does not end the search; the next form is tried.
        auto* list = NodeCast<TVimoO>(form->ListaPITO());
        if (list && list->Count() > 0)
            return list->PITO(0);
    }
    return nullptr;
}

} // namespace

void TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym::DoCalculate() {
    TFormNode::DoCalculate();
    auto* set = FindParent<TZestawFormularzy>();
    if (!set || !GlobalSettings()->Calculation() || !set->_IsRodzajRozliczenia(rroMalzonkowOsobno))
        return;
    // Both spouses need a first annex, otherwise there is nothing to keep in step.
    TPITO* a = PierwszyPITOZeznaniaSkali(*set, kdPod);
    TPITO* b = PierwszyPITOZeznaniaSkali(*set, kdMal);
    if (!a || !b)
        return;
    // Reading both methods ties the synchronisation to each of them.
    TPITO_pp1UlgaNaDzieci* methodA = a->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
    TPITO_pp1UlgaNaDzieci* methodB = b->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
    methodA->Metoda();
    methodB->Metoda();
    // The taxpayer's annex is the source whenever its method is locked, even if the spouse's is
    // locked as well; in every other case the spouse's annex is.
    TPITO* source = methodA->DeepShortLock() ? a : b;
    TPITO* target = source == a ? b : a;
    TPITO_pp1UlgaNaDzieci_pod* from = source->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
    TPITO_pp1UlgaNaDzieci_pod* to = target->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod;
    // Only WszystkiePITZnane is tied between the returns. If the source has it, the target gets
    // it; if the source has another method, a target still on it moves to PrzezProgram, and any
    // other choice on the target stays.
    if (from->Metoda() == TMetodaUlgiNaDzieci::WszystkiePITZnane)
        to->UstawMetode(TMetodaUlgiNaDzieci::WszystkiePITZnane);
    else if (to->Metoda() == TMetodaUlgiNaDzieci::WszystkiePITZnane)
        to->UstawMetode(TMetodaUlgiNaDzieci::PrzezProgram);
}

// ---- half-split switch of spouses filing separately ----

void TSynchronizacjaPITO_pp2UlgaNaDzieci::DoCalculate() {
    TFormNode::DoCalculate();
    auto* set = FindParent<TZestawFormularzy>();
    if (!set || !GlobalSettings()->Calculation() || !set->_IsRodzajRozliczenia(rroMalzonkowOsobno))
        return;
    TPFLogiczne* source = nullptr;
    TPFLogiczne* target = nullptr;
    for (TFormularzKogoData* form : set->KazdyFormularz()) {
        if (!TZestawFormularzy::IsPITSkala(form))
            continue;
        auto* list = NodeCast<TVimoO>(form->ListaPITO());
        TPITO* first = list ? list->PITO(0) : nullptr;
        // A PIT-36/PIT-37 without a first annex ends the walk, so nothing is copied unless both
        // boxes were found before it.
        if (!first)
            break;
        TPFLogiczne* box =
            first->OdliczeniaOdPodatkuMalzonkow->Kolumna1->UlgaNaDzieci->pp2UlgaNaDzieci;
        // Reading every answer ties the synchronisation to each of them.
        box->Value();
        // The first locked box becomes the source and the first remaining one the target, in
        // either order. If both are locked, the earlier return wins; if neither is, there is no
        // source and nothing changes.
        if (!source && box->ShortLock())
            source = box;
        else if (!target)
            target = box;
    }
    if (!source || !target || !target->Enabled())
        return;
    // Written only on a difference, so an answer already in step is not set again.
    if (target->Value() != source->Value())
        target->SetValue(source->Value());
    // Cleared even when the values already agreed, so the copied answer does not stay marked as a
    // result.
    if (target->IsResultField())
        target->SetIsResultField(false);
}

// ---- the set ----

TWplatyNaIKZEOgolemMalzonkow* WplatyNaIKZEOgolem(TZestawFormularzy& ASet) {
    return Dziecko<TWplatyNaIKZEOgolemMalzonkow>(ASet);
}

TUlgaInternetowaDoOdliczeniaOgolemMalzonkow*
UlgaInternetowaDoOdliczeniaOgolem(TZestawFormularzy& ASet) {
    return Dziecko<TUlgaInternetowaDoOdliczeniaOgolemMalzonkow>(ASet);
}

TIndywidualnaKwUlgiNaDzieciMalzonkow* IndywidualnaKwUlgiNaDzieci(TZestawFormularzy& ASet) {
    return Dziecko<TIndywidualnaKwUlgiNaDzieciMalzonkow>(ASet);
}

TPITO_KwWspolnaUlgaNaDzieci* KwWspolnaUlgaNaDzieci(TZestawFormularzy& ASet) {
    return Dziecko<TPITO_KwWspolnaUlgaNaDzieci>(ASet);
}

// Nothing is created here: the set calls the two functions back with itself, sums and
// synchronisers at separate extension points.
void RejestrujSumyZestawuPITO() {
    RegisterRozszerzenieZestawu(TMiejsceRozszerzenia::mrSumy, &UtworzSumy);
    RegisterRozszerzenieZestawu(TMiejsceRozszerzenia::mrSynchronizatory,
                                &UtworzSynchronizacjeUlgiNaDzieci);
}

} // namespace vimo::pito
