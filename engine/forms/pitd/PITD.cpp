/*
 * Builds the positions of the PIT/D annex with their captions and applies the rules for its two
 * identity columns. The first column belongs to the annex's own person and the second to the
 * spouse. DoCalculate fills or clears the columns, CheckErrors reports what is missing, and both
 * reach the annex through PITDOf to learn which column they are in and whether the couple is
 * separated. Amounts entered for the spouses also count: they call for spouse data, or contradict
 * a separation.
 */
#include "engine/forms/pitd/PITD.h"

#include "engine/core/EngineYear.h"
#include "engine/core/StrikeOutFlags.h"
#include "engine/core/TaxLimits.h"
#include "engine/forms/pitd/PITDMessages.h"
#include "engine/forms/pitd/PITDTexts.h"

namespace vimo {

using namespace pitd;

// ---- identification ----

bool TPITD_DaneIdentyfikacyjneOsobyFizycznej::PodanoDane() {
    // Strike-out marks are not counted as data. The error check adds them itself where they
    // matter.
    return !NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Empty() || !Nazwisko->Empty() ||
           !PierwszeImie->Empty() || !DataUrodzenia->Empty();
}

void TPITD_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
    TPITD* annex = PITDOf(this);
    // The column is recognized by its pointer, not by its person, because the second column holds
    // the taxpayer when the annex belongs to the spouse. Without an annex the node is treated as a
    // first column.
    const bool kolumnaB = annex && annex->PITD_DaneIdentyfikacyjne->Malzonek == this;
    if (kolumnaB && annex->Separacja()) {
        // A separated spouse files alone: what the set proposes for the spouse is taken back,
        // what the user typed stays (and is reported).
        for (TPoleFormularza* pole : std::initializer_list<TPoleFormularza*>{
                 NrIdent->NumerIdentyfikacyjnyOsobyFizycznej, NrIdent->SkreslenieNIP,
                 NrIdent->SkresleniePESEL, Nazwisko, PierwszeImie, DataUrodzenia}) {
            // Locked fields hold the user's own entry and are skipped, so only proposed values are
            // cleared.
            if (pole->CalcLockByUser() || pole->ShortLock())
                continue;
            pole->SetEmpty(true);
            // An emptied field must not go on being marked as a calculated result.
            pole->SetIsResultField(false);
        }
        // Leaves before the identification is calculated, which could propose again the values
        // just cleared.
        return;
    }
    // The first column is always calculated. The second is calculated only once something in it is
    // filled, so an untouched spouse column stays blank.
    if (!kolumnaB || !DeepEmpty())
        CalculateIdentification();
}

void TPITD_DaneIdentyfikacyjneOsobyFizycznej::CheckErrors() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckErrors();
    TPITD* annex = PITDOf(this);
    // The first column, or a node outside an annex, is checked in full even when blank.
    if (!annex || annex->PITD_DaneIdentyfikacyjne->Malzonek != this) {
        CheckIdentification();
        return;
    }
    // Data left in the column of a separated spouse is reported once, by the separation position.
    if (annex->Separacja())
        return;
    // A strike-out mark alone is enough to have the column checked, while a wholly blank column is
    // accepted here.
    const bool cosPodano =
        PodanoDane() || NrIdent->SkreslenieNIP->Value() || NrIdent->SkresleniePESEL->Value();
    if (cosPodano)
        CheckIdentification();
    // Asks for data and not for marks: spouse amounts with only a strike-out mark present still
    // bring the warning. It has low weight and is shown at the birth date, one of the fields that
    // would satisfy it.
    if (CheckAllErrors() && !PodanoDane() && annex->PITD_DaneMalzonkow->WypelnionoKwoty())
        DataUrodzenia->AddErr(errLow, Komunikat(komunikat::WniosekBezDanychMalzonka));
}

void TPITD_DaneIdentyfikacyjneMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // Anyone other than kdMal counts as kdPod, so the two columns always get opposite persons. For
    // an annex of kdMal the first column is kdMal and the second kdPod, although the captions stay
    // the same.
    const TKogoDane own = KogoDane() == kdMal ? kdMal : kdPod;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    Podatnik =
        CreateChild<TPITD_DaneIdentyfikacyjneOsobyFizycznej>(true, u"Dane podatnika", true, own);
    Malzonek =
        CreateChild<TPITD_DaneIdentyfikacyjneOsobyFizycznej>(true, u"Dane małżonka", false, other);
    // Either identifier may be used in both columns, so NIP and PESEL are enabled in each.
    for (auto* kolumna : {Podatnik, Malzonek}) {
        kolumna->NrIdent->SetNIPEnabled(true);
        kolumna->NrIdent->SetPESELEnabled(true);
    }
}

TPITD_DaneIdentyfikacyjneOsobyFizycznej*
TPITD_DaneIdentyfikacyjneMalzonkow::DaneIdentyfikacyjneOsoby(TKogoDane pKogoDane) const {
    // Goes by the person, not by the column's name. Whatever does not match the first column
    // yields the second, so the result says nothing about whether the person was valid.
    return Podatnik->KogoDane() == pKogoDane ? Podatnik : Malzonek;
}

void TPITD_OrzeczenieSeparacji::CheckErrors() {
    TPFLogiczne::CheckErrors();
    TPITD* annex = PITDOf(this);
    // Nothing to contradict when separation is not marked.
    if (!annex || !Value())
        return;
    // Either identity data or amounts of the spouse are enough for the error. Strike-out marks
    // alone are not.
    if (annex->PodanoDaneMalzonka() || annex->PITD_DaneMalzonkow->WypelnionoKwoty())
        AddErr(errHigh, Komunikat(komunikat::Separacja));
}

// ---- the annex ----

bool TPITD::PodanoDaneMalzonka() {
    // Needs the identification columns to exist, so it can be called only after InitializeChilds.
    return PITD_DaneIdentyfikacyjne->Malzonek->PodanoDane();
}

void TPITD::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    Version = u"25";
    PITD_DaneIdentyfikacyjne = CreateChild<TPITD_DaneIdentyfikacyjneMalzonkow>(
        true, std::u16string(u"Dane identyfikacyjne"));
    PITD_Rok = CreateChild<TRok>(true, std::u16string(u"Rok"));
    // For 2015 the position is not created, so code that reads the pointer must allow for its
    // absence.
    if (TaxYear() != 2015)
        PITD_OrzeczenieSeparacji = CreateChild<TPITD_OrzeczenieSeparacji>(
            true, std::u16string(u"W stosunku do małżonków została orzeczona separacja (trwająca "
                                 u"w roku podatkowym)"));
    // The interest deduction is one amount followed by its split: a part for revenue in PIT-28 and
    // a part for income in PIT-36 or PIT-37. The later deductions are split the same way.
    PITD_OdliczOdDoch_Odsetki = CreateChild<TPITD_OdliczOdDoch_Odsetki>(
        true, std::u16string(u"Wydatki poniesione na spłatę odsetek od kredytu (pożyczki), "
                             u"przypadające do odliczenia w roku podatkowym"));
    PITD_OdliczOdDoch_Odsetki_PIT28 = CreateChild<TPITD_OdliczOdDoch_Odsetki_PIT28>(
        true, std::u16string(u"Kwota wydatków przypadająca do odliczenia od przychodu w PIT-28"));
    PITD_OdliczOdDoch_Odsetki_PIT36PIT37 = CreateChild<TPITD_OdliczOdDoch_Odsetki_PIT36PIT37>(
        true, std::u16string(u"Kwota przypadająca do odliczenia od dochodu w PIT-36 lub w PIT-37"));
    PITD_WydatkiMieszkaniowe_opis = CreateChild<TPITD_WydatkiMieszkaniowe_opis>(
        true, std::u16string(u"Wydatki mieszkaniowe poniesione w roku podatkowym - \"Podać "
                             u"rodzaj\""));
    // The caption carries the tax year of the annex, so it is put together here and not kept as a
    // constant.
    PITD_WydatkiMieszkaniowe = CreateChild<TPITD_WydatkiMieszkaniowe>(
        true, u"Kwota wydatków mieszkaniowych poniesionych w " + RokTekst(TaxYear()) +
                  u" r.\r\nOGRANICZONA DO PRZYSŁUGUJĄCEGO LIMITU");
    PITD_OdliczBezPokryciaWDochodzie = CreateChild<TPITD_OdliczBezPokryciaWDochodzie>(
        true, std::u16string(u"Odliczenia, które nie znalazły pokrycia w dochodzie (przychodzie) "
                             u"za lata ubiegłe"));
    // The deduction from tax further down has a total with the very same caption. Tell the two
    // apart by type or member, never by caption.
    PITD_OgolemDoOdliczeniaOdDochodu = CreateChild<TPITD_OgolemDoOdliczeniaOdDochodu>(
        true, std::u16string(u"Ogółem do odliczenia w roku podatkowym"));
    PITD_OdliczOdDoch_PrawaNabyte_PIT28 = CreateChild<TPITD_OdliczOdDoch_PrawaNabyte_PIT28>(
        true, std::u16string(u"Kwota przypadająca do odliczenia od przychodu w PIT-28"));
    PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37 =
        CreateChild<TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37>(
            true,
            std::u16string(u"Kwota przypadająca do odliczenia od dochodu w PIT-36 lub w PIT-37"));
    PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa =
        CreateChild<TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa>(
            true, std::u16string(
                      u"Kwota przysługującego odliczenia z tytułu systematycznego gromadzenia w "
                      u"roku podatkowym oszczędności na jednym rachunku oszczędnościowo-kredytowym "
                      u"i w jednym banku prowadzącym kasę mieszkaniową"));
    PITD_KwotaOdliczBezPokryciaWLatachUbieglych =
        CreateChild<TPITD_KwotaOdliczBezPokryciaWLatachUbieglych>(
            true, std::u16string(u"Kwota odliczenia"));
    PITD_OgolemDoOdliczeniaOdPodatku = CreateChild<TPITD_OgolemDoOdliczeniaOdPodatku>(
        true, std::u16string(u"Ogółem do odliczenia w roku podatkowym"));
    PITD_OdliczOdPod_PIT28 = CreateChild<TPITD_OdliczOdPod_PIT28>(
        true, std::u16string(u"Kwota przypadająca do odliczenia od podatku w PIT-28"));
    PITD_OdliczOdPod_PIT36PIT37 = CreateChild<TPITD_OdliczOdPod_PIT36PIT37>(
        true, std::u16string(u"Kwota przypadająca do odliczenia od podatku w PIT-36 lub w PIT-37"));
    PITD_DaneMalzonkow = CreateChild<TPITD_DaneMalzonkow>(true, std::u16string(u"Dane małżonków"));

    // The position of 27c names 18c, whose number exists only once both are created.
    PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa->PITD_ppKwotaSplaconychOdsetek_KasaMieszk
        ->SetCaption(PodpisPoz27c(
            PITD_WydatkiMieszkaniowe->PITD_ppPoniesioneWydatkiMieszkaniowe->NumerPola()));
}

// Returns null when no annex could be created, so callers have to check. A new annex has its whole
// branch invalidated before it is handed over.
TPITD* TVimoD::AddPITD() {
    TPITD* annex = CreateItem<TPITD>(true, u"PIT/D");
    if (annex)
        annex->InvalidateBranch();
    return annex;
}

} // namespace vimo
