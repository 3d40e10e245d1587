/*
 * Creates the fields of the PIT-2K annex and reports what is missing or contradictory in them.
 * TPIT2K::InitializeChilds builds the tree, then each field's CheckErrors runs its base class
 * check and adds its own messages, reaching sibling fields through the annex that AnnexOf finds.
 * Missing-value and comparison messages appear only while CheckAllErrors is on, whereas the
 * signature messages do not depend on it. Whether the building years are required hangs on the
 * kind of investment chosen.
 */
#include "engine/forms/pit2k/PIT2K.h"

#include "engine/forms/pit2k/PIT2KMessages.h"

namespace vimo {

using namespace pit2k;

namespace {

// Both ends are inclusive: 2002 and 2006 pass, 2001 and 2007 are reported. The message shown to
// the user names the same range in words, so the two have to change together.
constexpr int32_t kPierwszyRokKredytu = 2002;
constexpr int32_t kOstatniRokKredytu = 2006;

// Callers treat a null result as a field outside any annex and skip the rules that need its
// siblings.
TPIT2K* AnnexOf(const TFormNode* ANode) {
    return ANode->FindParent<TPIT2K>();
}

// Tests CheckAllErrors itself, so callers may use it without a guard. A filled field gets no
// message.
void Brak(TFormNode* ANode, int AKomunikat) {
    if (ANode->CheckAllErrors() && ANode->Empty())
        ANode->AddErr(errLow, UserMsgObliczen(AKomunikat));
}

// Both building years are asked for: a building or an extension was chosen.
bool BudowaWybrana(const TFormNode* ANode) {
    TPIT2K* annex = AnnexOf(ANode);
    return annex && annex->PIT2K_RodzajInwestycji->Budowa();
}

} // namespace

// ---- identification and signatures ----

void TPIT2K_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
    // The same condition as in CheckErrors: the filer's section is calculated even while empty,
    // the other spouse's only once it holds something.
    if (PodatnikOnForm() || !DeepEmpty())
        CalculateIdentification();
}

void TPIT2K_DaneIdentyfikacyjneOsobyFizycznej::CheckErrors() {
    TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckErrors();
    // The other spouse's section stays unchecked until something is typed into it.
    if (PodatnikOnForm() || !DeepEmpty())
        CheckIdentification();
}

void TPIT2K_DaneIdentyfikacyjneMalzonkow::InitializeChilds() {
    TPIT2K_Para::InitializeChilds();
    // FKolumny is filled by the base call above, so this loop has to stay after it; before that
    // both pointers are null.
    for (TPIT2K_DaneIdentyfikacyjneOsobyFizycznej* kolumna : FKolumny) {
        kolumna->NrIdent->SetNIPEnabled(true);
        kolumna->NrIdent->SetPESELEnabled(true);
    }
}

void TPIT2K_PodpisOsobyFizycznej::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    PIT2K_Podpis = CreateChild<TPIT2K_Podpis>(true, std::u16string(u"Podpis"));
}

// A typed signature brings a message that the paper form needs a handwritten one. CheckAllErrors
// is not consulted, and an empty signature is silent.
void TPIT2K_Podpis::CheckErrors() {
    TPFTekst::CheckErrors();
    if (Empty())
        return;
    // The message follows the person of the section, not its column.
    auto* sekcja = dynamic_cast<TFormulKogoData*>(Parent());
    // In an annex that belongs to the spouse the first column holds kdMal and gets the spouse's
    // message. A parent of another type falls back to the taxpayer's message.
    const bool malzonek = sekcja && sekcja->KogoDane() == kdMal;
    AddErr(errMid,
           UserMsgObliczen(malzonek ? komunikat::PodpisMalzonka : komunikat::PodpisPodatnika));
}

// ---- the investment ----

void TPIT2K_RodzajInwestycji::InitializeChilds() {
    TPFEnum::InitializeChilds();
    // A caption that is already set is kept; this one is only the default.
    if (Caption().empty())
        SetCaption(u"Rodzaj inwestycji");
    BudowaBudynkuMieszkaln = AddEnum<TBudowaBudynkuMieszkaln>();
    BudowaBudynkuMieszkaln->SetCaption(u"Budowa budynku mieszkalnego");
    WniesienieWkladuBudowlanegoLubMieszkaniow =
        AddEnum<TWniesienieWkladuBudowlanegoLubMieszkaniow>();
    WniesienieWkladuBudowlanegoLubMieszkaniow->SetCaption(
        u"Wniesienie wkładu budowlanego lub mieszkaniowego do spółdzielni mieszkaniowej na nabycie "
        u"prawa do nowo budowanego budynku mieszkalnego albo lokalu mieszkalnego w takim budynku");
    ZakupNowoWybudowBudynMieszkLubLokMieszk = AddEnum<TZakupNowoWybudowBudynMieszkLubLokMieszk>();
    ZakupNowoWybudowBudynMieszkLubLokMieszk->SetCaption(
        u"Zakup nowo wybudowanego budynku mieszkalnego lub lokalu mieszkalnego w takim budynku od "
        u"gminy albo od osoby, która wybudowała ten budynek w wykonywaniu działalności "
        u"gospodarczej");
    NadbudLubRozbudBudynNaCeleMieszkLubPrzebud =
        AddEnum<TNadbudLubRozbudBudynNaCeleMieszkLubPrzebud>();
    NadbudLubRozbudBudynNaCeleMieszkLubPrzebud->SetCaption(
        u"Nadbudowa lub rozbudowa budynku na cele mieszkalne, lub przebudowa (przystosowanie) "
        u"budynku niemieszkalnego, jego części lub pomieszczenia niemieszkalnego na cele "
        u"mieszkalne, w wyniku których powstanie samodzielne mieszkanie spełniające wymagania "
        u"określone w przepisach prawa budowlanego");
}

// Reads the items directly, so InitializeChilds must have run. Choosing the contribution or the
// purchase leaves the result false.
bool TPIT2K_RodzajInwestycji::Budowa() {
    return BudowaBudynkuMieszkaln->Value() || NadbudLubRozbudBudynNaCeleMieszkLubPrzebud->Value();
}

void TPIT2K_RodzajInwestycji::CheckErrors() {
    TPFEnum::CheckErrors();
    Brak(this, komunikat::NieOkreslonoRodzajuInwestycji);
}

void TPIT2K_PoniesioneWydatki::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    Brak(this, komunikat::NiePodanoLacznychWydatkow);
}

void TPIT2K_PoniesioneWydatkiVAT::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT2K* annex = AnnexOf(this);
    // A missing total is reported by the total's own field. Comparing against it here would add a
    // second message about the same gap.
    if (!annex || !CheckAllErrors() || Empty() || annex->PIT2K_PoniesioneWydatki->Empty())
        return;
    // Equal amounts pass: 100000.00 of 100000.00 is accepted, 100000.01 is reported.
    if (Value() > annex->PIT2K_PoniesioneWydatki->Value())
        AddErr(errLow, UserMsgObliczen(komunikat::WydatkiVATWiekszeOdLacznych));
}

void TPIT2K_RokRozpoczeciaBudowy::CheckErrors() {
    TABSRok::CheckErrors();
    // Only the absence of the year is judged here; its order against the year of completion is
    // checked in the completion field, so the user gets one message and not two.
    if (BudowaWybrana(this))
        Brak(this, komunikat::NiePodanoRokuRozpoczecia);
}

void TPIT2K_RokZakonczeniaBudowy::CheckErrors() {
    TABSRok::CheckErrors();
    TPIT2K* annex = AnnexOf(this);
    if (!annex || !CheckAllErrors())
        return;
    // Both years must be filled before they are compared. A start in 2005 with an end in 2004 is
    // reported on the end year, while 2005 with 2005 passes.
    if (!Empty() && !annex->PIT2K_RokRozpoczeciaBudowy->Empty() &&
        Value() < annex->PIT2K_RokRozpoczeciaBudowy->Value())
        AddErr(errLow, UserMsgObliczen(komunikat::ZakonczeniePrzedRozpoczeciem));
    // Cannot coincide with the message above, which needs a filled year where this one needs an
    // empty one.
    if (BudowaWybrana(this))
        Brak(this, komunikat::NiePodanoRokuZakonczenia);
}

void TPIT2K_RokKredytu::CheckErrors() {
    TABSRok::CheckErrors();
    if (!CheckAllErrors())
        return;
    Brak(this, komunikat::NiePodanoRokuKredytu);
    // An empty year has just been reported as missing, so the range is tested only on a typed
    // value.
    if (!Empty() && (Value() < kPierwszyRokKredytu || Value() > kOstatniRokKredytu))
        AddErr(errLow, UserMsgObliczen(komunikat::RokKredytuPozaPrzedzialem));
}

void TPIT2K_KwotaKredytu::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    Brak(this, komunikat::NiePodanoKwotyKredytu);
}

// ---- the annex ----

void TPIT2K::InitializeChilds() {
    // The checks above dereference the annex's fields without testing them for null, so a field
    // that a check reads has to be created in this method.
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"PIT-2K");
    Version = u"8b";
    DaneIdentyfikacyjne = CreateChild<TPIT2K_DaneIdentyfikacyjneMalzonkow>(true, std::u16string());
    PIT2K_RodzajInwestycji = CreateChild<TPIT2K_RodzajInwestycji>(true, std::u16string());
    PIT2K_PoniesioneWydatki =
        CreateChild<TPIT2K_PoniesioneWydatki>(true, std::u16string(u"Łączne wydatki"));
    PIT2K_PoniesioneWydatkiVAT = CreateChild<TPIT2K_PoniesioneWydatkiVAT>(
        true, std::u16string(u"Wydatki udokumentowane fakturami wystawionymi przez podatników "
                             u"podatku od towarów i usług, niekorzystających ze zwolnienia od "
                             u"tego podatku"));
    PIT2K_RokRozpoczeciaBudowy =
        CreateChild<TPIT2K_RokRozpoczeciaBudowy>(true, std::u16string(u"Rok rozpoczęcia budowy"));
    PIT2K_RokZakonczeniaBudowy =
        CreateChild<TPIT2K_RokZakonczeniaBudowy>(true, std::u16string(u"Rok zakończenia budowy"));
    PIT2K_RokKredytu = CreateChild<TPIT2K_RokKredytu>(
        true, std::u16string(u"Rok udzielenia kredytu mieszkaniowego na realizację inwestycji"));
    PIT2K_KwotaKredytu = CreateChild<TPIT2K_KwotaKredytu>(
        true, std::u16string(u"Kwota kredytu mieszkaniowego udzielonego na realizację inwestycji"));
    PIT2K_PodpisyMalzonkow = CreateChild<TPIT2K_PodpisyMalzonkow>(true, std::u16string());
    PIT2K_ImieNazwiskoPelnomocnika = CreateChild<TPIT2K_ImieNazwiskoPelnomocnika>(
        true, std::u16string(u"Imię i nazwisko oraz podpis pełnomocnika"));
}

TPIT2K* TVimo2K::AddPIT2K() {
    TPIT2K* annex = CreateItem<TPIT2K>(true, std::u16string(u"PIT/2K"));
    // CreateItem can give null, which is handed on to the caller; only a created annex has its
    // branch invalidated.
    if (annex)
        annex->InvalidateBranch();
    return annex;
}

} // namespace vimo
