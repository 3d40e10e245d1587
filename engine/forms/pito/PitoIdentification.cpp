/*
 * Fills and checks the identification columns of the annex, the switch that leaves out the
 * spouse's data, and the year. In a calculation pass a column asks the annex's gate about its six
 * fields, keeps the answers in FBrama, proposes defaults and then empties the spouse's fields if
 * the switch is on. The check pass works from those kept answers, so it depends on a calculation
 * pass having run before it. Which person a column holds is settled once, when the pair of columns
 * creates its children.
 */
#include "engine/forms/pito/PitoIdentification.h"

#include "engine/core/TaxLimits.h"
#include "engine/forms/pito/PitoAnnex.h"

namespace vimo::pito {
namespace {

// Empties a field behind the spouse switch unless the user holds it.
void ClearUnlessHeld(TPoleFormularza* AField) {
    // Either lock is enough to leave the field alone, content and result mark alike.
    if (AField->CalcLockByUser() || AField->ShortLock())
        return;
    AField->SetEmpty(true);
    AField->SetIsResultField(false);
}

} // namespace

// DoCalculate and CheckErrors address these fields and FBrama by position (1 and 2 strike-outs, 3
// surname, 4 first name, 5 date of birth), so a change of order here has to be made there too.
std::array<TPoleFormularza*, 6> TPITO_DaneIdentyfikacyjneOsobyFizycznej::Pola() const {
    return {NrIdent->NumerIdentyfikacyjnyOsobyFizycznej,
            NrIdent->SkreslenieNIP,
            NrIdent->SkresleniePESEL,
            Nazwisko,
            PierwszeImie,
            DataUrodzenia};
}

void TPITO_DaneIdentyfikacyjneOsobyFizycznej::InitializeChilds() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::InitializeChilds();
    NrIdent->SetNIPEnabled(true);
    NrIdent->SetPESELEnabled(true);
}

void TPITO_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    if (!GlobalSettings()->Calculation()) {
        // The check pass keeps what the calculation pass found (asking the gate for a field
        // again would repeat its messages); the identifier's own calculation does not ask the
        // gate, so its messages come from here.
        annex->CzyWykonacObliczenia(NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
        return;
    }
    const auto pola = Pola();
    // Every answer is stored, refusals included, so nothing from an earlier pass survives in
    // FBrama.
    for (size_t i = 0; i < pola.size(); ++i)
        FBrama[i] = annex->CzyWykonacObliczenia(pola[i]);
    // One call proposes the strike-outs, so a refusal for either of them holds it back.
    if (FBrama[1] && FBrama[2])
        NrIdent->SetDefaultSkreslenia();
    if (annex->Numer() == 1 && FBrama[5])
        SetDefaultDataUrodzenia();
    // Comes after the defaults, so that a value just proposed for the spouse is emptied as well.
    // The taxpayer's column leaves here whatever the switch says.
    if (PodatnikOnForm() || !annex->NieWypelniamDanychMalzonka->Value())
        return;
    for (TPoleFormularza* field : pola)
        ClearUnlessHeld(field);
}

void TPITO_DaneIdentyfikacyjneOsobyFizycznej::CheckErrors() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    const auto pola = Pola();
    if (!PodatnikOnForm()) {
        // The switch is read from the first annex, so a later annex follows the setting made
        // there.
        TPITO* first = annex->PierwszyZalacznik();
        if (first && first->NieWypelniamDanychMalzonka->Value())
            return;
        // No spouse data at all: nothing to judge.
        bool data = false;
        for (size_t i = 0; i < pola.size(); ++i) {
            // The strike-outs are logical fields and count by their value: an unticked one is not
            // data, even if the field is not empty.
            const bool flag = i == 1 || i == 2;
            const bool given =
                flag ? static_cast<TPFLogiczne*>(pola[i])->Value() : !pola[i]->Empty();
            // Content in a field that the gate refused does not count, so it cannot set off the
            // checks below by itself.
            data = data || (given && FBrama[i]);
        }
        if (!data)
            return;
    }
    // The taxpayer's column gets here even when it is empty, because the test for data above
    // applies to the spouse only.
    NrIdent->CheckNumerIdentyfikacyjny();
    if (FBrama[3])
        CheckNazwisko();
    if (FBrama[4])
        CheckPierwszeImie();
    if (FBrama[5])
        CheckDataUrodzenia();
}

void TPITO_DaneIdentyfikacyjneMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // Column 1 belongs to the person whose annex this is. On an annex of kdMal, column 1 holds
    // kdMal and column 2 kdPod, while the captions stay the same. Any value other than kdPod is
    // treated as kdMal.
    const TKogoDane own = KogoDane() == kdPod ? kdPod : kdMal;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    Kolumna1 = CreateChild<TPITO_DaneIdentyfikacyjneOsobyFizycznej>(
        true, std::u16string(u"Dane podatnika"), true, own);
    Kolumna2 = CreateChild<TPITO_DaneIdentyfikacyjneOsobyFizycznej>(
        true, std::u16string(u"Dane małżonka"), false, other);
}

TPITO_DaneIdentyfikacyjneOsobyFizycznej*
TPITO_DaneIdentyfikacyjneMalzonkow::GetDaneIdentyfikacyjne(TKogoDane AKogo) const {
    return AKogo == kdPod ? Kolumna1 : Kolumna2;
}

TPITO_DaneIdentyfikacyjneOsobyFizycznej*
TPITO_DaneIdentyfikacyjneMalzonkow::DaneIdentyfikacyjneOsoby(TKogoDane pKogoDane) const {
    // Compares persons, not positions: on an annex of kdMal, asking for kdPod gives column 2,
    // whereas GetDaneIdentyfikacyjne(kdPod) gives column 1.
    return Kolumna1->KogoDane() == pKogoDane ? Kolumna1 : Kolumna2;
}

// ---- switch 8a ----

std::u16string TPITO_NieWypelniamDanychMalzonkaNaPITO::SynchroTypes() {
    return u"{4C2B8E61-7D0A-4F3B-9E15-2A6C8D9B3F70}";
}

// Ties the synchronized value to the person of the annex. A person other than the two spouses gets
// an empty context.
std::u16string TPITO_NieWypelniamDanychMalzonkaNaPITO::GetContextData() {
    TPITO* annex = PITOOf(this);
    if (!annex)
        return {};
    const TKogoDane kogo = annex->KogoDane();
    if (kogo != kdPod && kogo != kdMal)
        return {};
    return KogoDaneContext(kogo);
}

void TPITO_NieWypelniamDanychMalzonkaNaPITO::DoCalculate() {
    TPFLogiczne::DoCalculate();
    TPITO* annex = PITOOf(this);
    if (!annex)
        return;
    // The first annexes of one person keep one value of the switch, unless the spouses settle
    // jointly (then the switch has no place at all).
    const bool first = annex->PierwszyZalacznik() == annex;
    // Set in both directions on each pass, so synchronization ends again once the annex is no
    // longer the first or the spouses change to joint settlement.
    SetSynchronization(first && !annex->RozliczenieWspolne());
}

void TPITO_NieWypelniamDanychMalzonkaNaPITO::CheckErrors() {
    TPFLogiczne::CheckErrors();
    TPITO* annex = PITOOf(this);
    if (!annex || !Value() || !annex->CzyWykonacObliczenia(this))
        return;
    if (annex->RozliczenieWspolne()) {
        // One spouse's PIT/O on a scale return is enough for the error, but with PIT-28 both
        // spouses must have one. A PIT/O on a single PIT-28 is therefore not reported.
        const bool onScale = annex->MaPITONaPITSkala(kdPod) || annex->MaPITONaPITSkala(kdMal);
        const bool onBoth28 = annex->MaPITONaPIT28(kdPod) && annex->MaPITONaPIT28(kdMal);
        if (onScale || onBoth28)
            AddErr(errMid,
                   TUserMsg{u"Wybrano rodzaj rozliczenia \"Rozliczenie małżonków RAZEM\" gdzie "
                            u"PIT/O dołączono do PIT-36/PIT-37 lub/i odrębne PIT/O dołączono do "
                            u"dwóch PIT-28 - w takim przypadku nie zaznacza się przełącznika "
                            u"\"Nie wypełniam danych małżonka\".",
                            {}});
    } else if (annex->RozliczenieOsobne()) {
        // Either kind of return counts for a spouse: PIT/O on the taxpayer's PIT-37 and on the
        // spouse's PIT-28 gives the error, PIT/O for only one of them does not.
        auto has = [&](TKogoDane k) {
            return annex->MaPITONaPITSkala(k) || annex->MaPITONaPIT28(k);
        };
        if (has(kdPod) && has(kdMal))
            AddErr(errMid,
                   TUserMsg{u"Jeżeli małżonkowie rozliczają się indywidualnie i każdy z nich "
                            u"korzysta z odliczeń, załącznik PIT/O wypełnia i dołącza do swojego "
                            u"zeznania każdy z małżonków, podając w nim dane identyfikacyjne "
                            u"obojga małżonków - odznacz przełącznik \"Nie wypełniam danych "
                            u"małżonka\".",
                            {}});
    }
}

// ---- year ----

void TPITO_Rok::DoCalculate() {
    TPFNumeryczne::DoCalculate();
    if (TPITO* annex = PITOOf(this); annex && annex->CzyWykonacObliczenia(this))
        SetCalculatedValue(kTaxYear);
}

void TPITO_Rok::CheckErrors() {
    TPITO* annex = PITOOf(this);
    // A refusal by the gate also skips the inherited checks; without an annex they still run.
    if (annex && !annex->CzyWykonacObliczenia(this))
        return;
    TPFNumeryczne::CheckErrors();
}

} // namespace vimo::pito
