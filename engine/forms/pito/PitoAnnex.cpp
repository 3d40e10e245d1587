/*
 * Runs the PIT/O annex and the list holding it: it creates the positions, finds the surrounding
 * return and set, and reports what concerns the annex as a whole. Positions find their annex by
 * walking up the tree, and the annex walks further up to learn which return it serves and whether
 * taxation is joint. These two answers come from reader nodes once they exist, and straight from
 * the return before that and during destruction. Only the annex numbered 1 meets the conditions
 * for calculation, so a change in the list also affects the annexes that remain.
 */
#include "engine/forms/pito/PitoAnnex.h"

#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoMainReturnReads.h"
#include "engine/forms/pito/PitoMessages.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "platform/PolishError.h"

namespace vimo::pito {

// ---- TVimoO ----

TFormNode* TVimoO::AddItem() {
    return AddPITO();
}

TPITO* TVimoO::AddPITO() {
    TPITO* annex = CreateItem<TPITO>(true, std::u16string(u"PIT/O"), KogoDane());
    annex->InvalidateBranch();
    return annex;
}

bool TVimoO::RemoveItem(int32_t Index) {
    // The base removal comes first, so the loop below meets only the annexes that stay. Taking out
    // the first of three moves the second to place 1, and with that number it becomes the one
    // WarunkiObliczen lets calculate.
    const bool result = TFormulDataList::RemoveItem(Index);
    // Every annex of the list, and whatever reads them in the set, takes its new place.
    if (auto* set = NodeParent<TCustomZestawFormularzy>(this))
        set->SetToCalculate(true);
    for (int32_t i = 0; i < static_cast<int32_t>(FList.size()); ++i)
        if (TPITO* annex = PITO(i))
            annex->InvalidateBranch();
    return result;
}

TPITO* TVimoO::PITO(int32_t Index) const noexcept {
    return NodeCast<TPITO>(GetItem(Index));
}

// ---- shared helpers ----

TPITO* PITOOf(const TFormNode* ANode) noexcept {
    // Only a form (a node that collects changes) can be the annex: the others are passed
    // without a cast.
    for (const TFormNode* n = ANode; n; n = n->Parent())
        if (n->HasRegisterChanges())
            if (auto* annex = NodeCast<const TPITO>(n))
                return const_cast<TPITO*>(annex);
    // Reached for a null ANode too. The walk starts at the node itself, so an annex passed in is
    // its own answer.
    return nullptr;
}

// Tells the column a position stands in: 1 or 2, or 0 when it belongs to neither. The nearest
// match on the way up decides, and meeting the annex ends the search with 0.
int32_t KolumnaPozycji(const TFormNode* ANode) noexcept {
    for (const TFormNode* n = ANode; n; n = n->Parent()) {
        if (n->HasRegisterChanges() && NodeCast<const TPITO>(n))
            return 0;
        // A column copy names its column itself, so it is asked before any person section further
        // up.
        if (auto* copy = NodeCast<const TPITO_KopiaKolumny>(n))
            return copy->KolumnaKopii();
        if (auto* column = NodeCast<const TFormulKogoData>(n)) {
            // The two-person containers are person sections too; only their columns count.
            if (NodeCast<const TFormulKogoData>(n->Parent()) ||
                NodeCast<const TPITO_KwotaDarowiznyMalzonkow>(n->Parent()))
                return column->PodatnikOnForm() ? 1 : 2;
        }
    }
    return 0;
}

// A tick box counts as filled only when ticked, so one that merely holds "no" is unfilled. Other
// fields count as soon as they are not empty.
bool Wypelnione(TFormNode* ANode) {
    if (auto* yesNo = NodeCast<TPFLogiczne>(ANode))
        return yesNo->Value();
    return !ANode->Empty();
}

// ---- TPITO ----

namespace {
// More positions than an annex makes: its numbers were not handed out one after another.
constexpr int64_t kNajwiecejPozycji = 4096;
} // namespace

TPITO::TPITO(TFormNode* AParent, bool AEnable, std::u16string ACaption, TKogoDane AKogoDane)
    : TZalacznikKogoData(AParent, nullptr, AEnable, std::move(ACaption), AKogoDane) {}

void TPITO::AfterConstruction() {
    TZalacznikKogoData::AfterConstruction();
    // One object per column, true for the first and false for the second. The annex owns both;
    // until this point PitPodatnik returns null.
    FPitPodatnik = std::make_unique<TPITOPodatnik>(this, true);
    FPitMalzonek = std::make_unique<TPITOPodatnik>(this, false);
}

void TPITO::BeforeDestruction() {
    // Only the pointers are dropped here. With them null, RodzajZeznania and OpodatkowanieWspolne
    // turn to the return itself, should a node still ask during destruction.
    FOdczytRodzaju = nullptr;
    FOdczytWspolnego = nullptr;
    FPitPodatnik.reset();
    FPitMalzonek.reset();
    TZalacznikKogoData::BeforeDestruction();
}

// Chooses by column of the form: kdPod gives the first, any other value the second. Podatnik is
// the variant that chooses by person.
TPITOPodatnik* TPITO::PitPodatnik(TKogoDane pKD) const noexcept {
    return pKD == kdPod ? FPitPodatnik.get() : FPitMalzonek.get();
}

TPITOPodatnik* TPITO::Podatnik(TKogoDane pKD) const noexcept {
    // The first column belongs to the person the annex is for, so on a spouse's annex the two
    // swap: kdMal gives the first column there and kdPod the second.
    if (KogoDane() == kdMal)
        pKD = pKD == kdPod ? kdMal : kdPod;
    return PitPodatnik(pKD);
}

void TPITO::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    // The annex's own number is the base from which the table of positions is counted further
    // down.
    FPierwszyNumer = ID();
    SetCaption(u"PIT/O");
    Version = u"22";
    DaneIdentyfikacyjne = CreateChild<TPITO_DaneIdentyfikacyjneMalzonkow>(
        true, std::u16string(u"Dane identyfikacyjne"));
    NieWypelniamDanychMalzonka = CreateChild<TPITO_NieWypelniamDanychMalzonkaNaPITO>(
        true, std::u16string(u"Nie wypełniam danych małżonka na PIT/O"));
    Rok = CreateChild<TPITO_Rok>(true, std::u16string(u"Rok"));
    NrZalacznika = CreateChild<TPITO_NrZalacznika>(true, std::u16string(u"Nr załącznika"));
    OdliczeniaOdDochodu = CreateChild<TOdliczeniaOdDochoduMalzonkow>(
        true, std::u16string(u"Odliczenia od dochodu (przychodu)"));
    InneUlgiOdDochodu_opis =
        CreateChild<TPITO_InneUlgiOdDochodu_opis>(true, std::u16string(u"Podać rodzaj:"));
    OdliczeniaOdPodatkuMalzonkow = CreateChild<TOdliczeniaOdPodatkuMalzonkow>(
        true, std::u16string(u"Odliczenia od podatku małżonków"));
    OdliczeniaOdPodatku =
        CreateChild<TPITO_OdliczeniaOdPodatku>(true, std::u16string(u"Odliczenia od podatku"));
    SposobObliczeniaUlgaArt27g =
        CreateChild<TPITO_ppSposobObliczeniaUlgaArt27g>(true, std::u16string());
    for (auto& block : Obdarowani)
        block = CreateChild<TPITO_InformacjaOObdarowanymIDarowiznie>(
            true, std::u16string(u"Informacja o obdarowanym i o darowiźnie"));
    for (size_t k = 0; k < Dzieci.size(); ++k) {
        const std::string caption = "E." + std::to_string(k + 1);
        // The caption, "E.1" for the first section, is plain ASCII, so widening it character by
        // character is enough.
        Dzieci[k] = CreateChild<TPITO_DaneIdentyfikacyjneDziecka>(
            true, std::u16string(caption.begin(), caption.end()));
    }
    UlgaNaDzieciObliczanaAutomatycznie = CreateChild<TPITO_UlgaNaDzieciObliczanaAutomatycznie>(
        true, std::u16string(u"PITO_UlgaNaDzieciObliczanaAutomatycznie"));
    // The gate's descriptions of the annex and the positions made so far, by number.
    const int64_t made = int64_t{GlobalSettings()->ObjID()} - FPierwszyNumer + 1;
    // With the annex at 100 and the counter at 350 the table gets 350 - 100 + 1 = 251 entries. A
    // count of zero or less, or one above the limit, leaves the table unsized.
    if (made > 0 && made <= kNajwiecejPozycji)
        FPozycjeWlasne.assign(static_cast<size_t>(made), {});
    // The readers of the main return follow the positions, at places of their own (nodes added
    // to the annex later come after them).
    using TCo = TPITO_OdczytZeznaniaGlownego::TCo;
    // Created after the count above, so the readers take no entry in the table. Until each is set,
    // its question goes to the return directly.
    FOdczytRodzaju = TPITO_OdczytZeznaniaGlownego::Utworz(*this, TCo::Rodzaj);
    FOdczytWspolnego = TPITO_OdczytZeznaniaGlownego::Utworz(*this, TCo::OpodatkowanieWspolne);
}

// The nearest ancestor that can act as the main return; the annex itself is not considered. Null
// when there is none, so callers have to test the result.
TPITOZeznanieGlowne* TPITO::ZeznanieGlowne() const noexcept {
    for (TFormNode* n = Parent(); n; n = n->Parent())
        if (auto* main = NodeCast<TPITOZeznanieGlowne>(n))
            return main;
    return nullptr;
}

TPITOZestaw* TPITO::Zestaw() const noexcept {
    for (TFormNode* n = Parent(); n; n = n->Parent())
        if (auto* set = NodeCast<TPITOZestaw>(n))
            return set;
    return nullptr;
}

bool TPITO::RozliczenieWspolne() const {
    // A TZestawFormularzy above the annex has the first say, and TPITOZestaw is asked only where
    // there is none. With neither, the answer is false.
    if (auto* set = NodeParent<TZestawFormularzy>(this))
        return set->_IsRodzajRozliczenia(rroMalzonkowRazem);
    TPITOZestaw* zestaw = Zestaw();
    return zestaw && zestaw->PITORozliczenieWspolne();
}

// Not the opposite of RozliczenieWspolne: without a set both are false.
bool TPITO::RozliczenieOsobne() const {
    if (auto* set = NodeParent<TZestawFormularzy>(this))
        return set->_IsRodzajRozliczenia(rroMalzonkowOsobno);
    TPITOZestaw* zestaw = Zestaw();
    return zestaw && zestaw->PITORozliczenieOsobne();
}

namespace {
// The person's return of the kind exists in the set and its PIT/O list is not empty.
bool HoldsPITO(TZestawFormularzy& ASet, TKogoDane AKogo, bool AScale) {
    for (TFormularzKogoData* form : ASet.KazdyFormularz()) {
        // A form of another person, of the other kind or with an empty list only moves the search
        // on; the first list with an item settles it.
        if (form->KogoDane() != AKogo)
            continue;
        const bool kind = AScale ? TZestawFormularzy::IsPITSkala(form)
                                 : form->ClassName() == std::u16string_view(u"TPIT28");
        TFormulDataList* list = kind ? form->ListaPITO() : nullptr;
        if (list && list->Count() > 0)
            return true;
    }
    return false;
}
} // namespace

bool TPITO::MaPITONaPITSkala(TKogoDane AKogo) const {
    if (auto* set = NodeParent<TZestawFormularzy>(this))
        return HoldsPITO(*set, AKogo, true);
    TPITOZestaw* zestaw = Zestaw();
    return zestaw && zestaw->PITOMaPITONaPITSkala(AKogo);
}

bool TPITO::MaPITONaPIT28(TKogoDane AKogo) const {
    if (auto* set = NodeParent<TZestawFormularzy>(this))
        return HoldsPITO(*set, AKogo, false);
    TPITOZestaw* zestaw = Zestaw();
    return zestaw && zestaw->PITOMaPITONaPIT28(AKogo);
}

TPITORodzajZeznania TPITO::RodzajZeznania() const {
    // Without its reader (the annex being built) the asking node reads the return itself.
    if (FOdczytRodzaju)
        return FOdczytRodzaju->Rodzaj();
    TPITOZeznanieGlowne* main = ZeznanieGlowne();
    // A missing main return counts as Inne, which makes JestPITSkala false and FormaNoty give
    // Other.
    return main ? main->PITORodzajZeznania() : TPITORodzajZeznania::Inne;
}

bool TPITO::JestPITSkala() const {
    const TPITORodzajZeznania kind = RodzajZeznania();
    return kind == TPITORodzajZeznania::PIT36 || kind == TPITORodzajZeznania::PIT37;
}

bool TPITO::OpodatkowanieWspolne() const {
    if (FOdczytWspolnego)
        return FOdczytWspolnego->OpodatkowanieWspolne();
    // JestPITSkala has to come first: with no readers it is true only if a main return was found,
    // and the pointer is dereferenced right after it.
    return JestPITSkala() && ZeznanieGlowne()->PITOOpodatkowanieWspolne();
}

TVimoO* TPITO::Lista() const noexcept {
    // Only a list that was found is remembered; a failed cast is tried again at the next call.
    // Once remembered, the list is not looked up again, so an annex must not move to another list.
    if (!FLista)
        FLista = NodeCast<TVimoO>(Parent());
    return FLista;
}

TPITO* TPITO::PierwszyZalacznik() const {
    TVimoO* list = Lista();
    // An annex outside a list, or with an empty one, is its own first annex.
    if (!list || list->Count() == 0)
        return const_cast<TPITO*>(this);
    return list->PITO(0);
}

int32_t TPITO::Numer() const {
    // This is the value in the field, which may have been typed in, and not the place in the list.
    return NrZalacznika->Value();
}

bool TPITO::WarunkiObliczen(TFormNode* pPole) {
    // All three must hold: the gate is open for the position, a main return exists and the annex
    // carries number 1. On annex 2 the result is false even with the gate open.
    return CzyWykonacObliczenia(pPole) && ZeznanieGlowne() && Numer() == 1;
}

DeductionMainForm TPITO::FormaNoty() const {
    switch (RodzajZeznania()) {
    case TPITORodzajZeznania::PIT28:
        return DeductionMainForm::PIT28;
    case TPITORodzajZeznania::PIT36:
        return DeductionMainForm::PIT36;
    case TPITORodzajZeznania::PIT37:
        return DeductionMainForm::PIT37;
    case TPITORodzajZeznania::Inne:
        break;
    }
    return DeductionMainForm::Other;
}

// Looks at amounts and reliefs in the person's column only: deductions from income, deductions
// from tax, donations and child relief. A child's name or PESEL alone does not count as data of
// either person.
bool TPITO::ZawieraDaneOsoby(TKogoDane pKogoDane) {
    if (!OdliczeniaOdDochodu->OdliczeniaOdDochoduOsoby(pKogoDane)->DeepNull())
        return true;
    if (!OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(pKogoDane)->DeepNull())
        return true;
    for (auto* block : Obdarowani)
        if (!block->KwotaDarowiznyMalzonkow->KwotaDarowiznyOsoby(pKogoDane)->DeepNull())
            return true;
    for (auto* section : Dzieci)
        if (!section->OdliczeniePIT->OdliczeniePITOsoby(pKogoDane)->DeepNull())
            return true;
    return false;
}

TPITO_DaneIdentyfikacyjneDziecka* TPITO::GetPITO_DaneIdentyfikacyjneDziecka(int32_t Index) const {
    // Index counts from 0 and the maximum itself is still allowed. Going outside throws, unlike
    // the accessors of single fields below, which count from 1 and return null.
    if (Index < 0 || Index > PITO_DaneIdentyfikacyjneDziecka_Max())
        throw PolishError(u"przekroczenie zakresu w GetPITO_DaneIdentyfikacyjneDziecka");
    return Dzieci[static_cast<size_t>(Index)];
}

void TPITO::ClearFields() {
    // Of the child sections only the identifying fields are emptied here; the rest is left to the
    // column objects.
    for (TPITO_DaneIdentyfikacyjneDziecka* section : Dzieci)
        for (TFormNode* field : std::initializer_list<TFormNode*>{
                 section->PESEL, section->Imie, section->Nazwisko, section->DataUr})
            field->SetEmpty(true);
    for (TPITOPodatnik* column : {FPitPodatnik.get(), FPitMalzonek.get()})
        if (column)
            column->ClearFields();
}

TPITO_PESELDziecka* TPITO::PITO_PESELDziecka(int32_t pIndex) const noexcept {
    // pIndex is the section number as in the captions: 1 reads Dzieci[0] and 6 reads Dzieci[5].
    // Anything else gives null.
    return pIndex >= 1 && pIndex <= 6 ? Dzieci[static_cast<size_t>(pIndex - 1)]->PESEL : nullptr;
}
TPITO_ImieDziecka* TPITO::PITO_ImieDziecka(int32_t pIndex) const noexcept {
    return pIndex >= 1 && pIndex <= 6 ? Dzieci[static_cast<size_t>(pIndex - 1)]->Imie : nullptr;
}
TPITO_NazwiskoDziecka* TPITO::PITO_NazwiskoDziecka(int32_t pIndex) const noexcept {
    return pIndex >= 1 && pIndex <= 6 ? Dzieci[static_cast<size_t>(pIndex - 1)]->Nazwisko : nullptr;
}
TPITO_DataUrDziecka* TPITO::PITO_DataUrDziecka(int32_t pIndex) const noexcept {
    return pIndex >= 1 && pIndex <= 6 ? Dzieci[static_cast<size_t>(pIndex - 1)]->DataUr : nullptr;
}

void TPITO::DoCalculate() {
    TZalacznikKogoData::DoCalculate();
    // Annex-wide findings are reported once, in the check pass.
    if (GlobalSettings()->Calculation() || !ZeznanieGlowne())
        return;
    // The two branches exclude each other, since JestPITSkala covers PIT-36 and PIT-37 only. A
    // return of kind Inne gets neither check.
    if (JestPITSkala() && !OpodatkowanieWspolne())
        SpouseChildReliefMessages();
    if (RodzajZeznania() == TPITORodzajZeznania::PIT28) {
        CzescENaPIT28();
        UlgaNaDzieciNaPIT28();
    }
}

void TPITO::SpouseChildReliefMessages() {
    // Without joint taxation the spouse claims the children on a return of their own.
    for (size_t k = 0; k < Dzieci.size(); ++k) {
        TPITO_OdliczeniePITOsoby* spouse = Dzieci[k]->OdliczeniePIT->Kolumna2;
        // Only the first ticked box of a section is marked, however many months are ticked. The
        // section number is a single digit built from k, so k = 2 gives "3".
        if (TPFLogiczne* box = spouse->FirstCheckedYearOrMonth())
            box->AddErr(errLow, Komunikat(komunikat::NiepotrzebnieZaznaczonoKwadratMalzonka),
                        {std::u16string(1, static_cast<char16_t>(u'1' + k))});
        // Both amounts are tested on their own, so one section can bring two of these messages
        // besides the one on the box.
        for (TPoleFormularza* amount : std::initializer_list<TPoleFormularza*>{
                 spouse->PrzyslugOdliczenie, spouse->PrzyslugOdliczenie->ppPrzyslug})
            if (!amount->Empty())
                amount->AddErr(errMid, Komunikat(komunikat::WPozNiepotrzebnieWpisanoOdliczenia),
                               {amount->NumerPola()});
    }
}

void TPITO::CzescENaPIT28() {
    // Part E is not for a PIT-28: the first filled field of the part carries the one message.
    for (TPITO_DaneIdentyfikacyjneDziecka* section : Dzieci) {
        // The order of this vector decides which field carries the message: the child's data, then
        // the tick boxes of both columns, then the amounts of both columns. That is why the
        // columns are gone through twice.
        std::vector<TFormNode*> fields{section->PESEL, section->Imie, section->Nazwisko,
                                       section->DataUr};
        for (TPITO_OdliczeniePITOsoby* column :
             {section->OdliczeniePIT->Kolumna1, section->OdliczeniePIT->Kolumna2}) {
            fields.push_back(column->OdliczenieCalyRok);
            fields.insert(fields.end(), column->OdliczenieMiesiacami->Miesiace.begin(),
                          column->OdliczenieMiesiacami->Miesiace.end());
        }
        for (TPITO_OdliczeniePITOsoby* column :
             {section->OdliczeniePIT->Kolumna1, section->OdliczeniePIT->Kolumna2}) {
            fields.push_back(column->PrzyslugOdliczenie);
            fields.push_back(column->PrzyslugOdliczenie->ppPrzyslug);
        }
        for (TFormNode* field : fields)
            if (Wypelnione(field)) {
                field->AddErr(errMid, Komunikat(komunikat::CzesciENieWypelniajaPodatnicy));
                // Leaves the whole method, so later sections add no second message.
                return;
            }
    }
}

void TPITO::UlgaNaDzieciNaPIT28() {
    // The child relief is a relief of the scale returns only.
    TPITO_OdliczeniaOdPodatku* shared = OdliczeniaOdPodatku;
    TOdliczeniaOdPodatku* own = OdliczeniaOdPodatkuMalzonkow->Kolumna1;
    TOdliczeniaOdPodatku* spouse = OdliczeniaOdPodatkuMalzonkow->Kolumna2;
    // Unlike part E, every filled position here gets its own message, in the order of this list.
    const std::initializer_list<TPoleFormularza*> positions{shared->LiczbaDzieci,
                                                            own->UlgaNaDzieci,
                                                            own->UlgaNaDzieci->ppUlgaNaDzieci,
                                                            shared->pp1UlgaNaDzieci->Pod,
                                                            shared->pp3UlgaNaDzieci->Pod,
                                                            shared->pp1UlgaNaDzieci->Mal,
                                                            shared->pp3UlgaNaDzieci->Mal,
                                                            spouse->UlgaNaDzieci,
                                                            spouse->UlgaNaDzieci->ppUlgaNaDzieci,
                                                            own->UlgaNaDzieci->pp2UlgaNaDzieci,
                                                            spouse->UlgaNaDzieci->pp2UlgaNaDzieci};
    for (TPoleFormularza* position : positions)
        if (Wypelnione(position))
            position->AddErr(errMid, Komunikat(komunikat::PozNieWypelniajaPodatnicySkladajacy),
                             {position->NumerPola()});
}

// Returns the field to mark when ASekcja repeats a child from an earlier section, or null when it
// does not. Sections are replayed in list order up to ASekcja, so the first occurrence stays
// unmarked and only later ones are reported.
TFormNode* TPITO::DuplikatDziecka(const TPITO_DaneIdentyfikacyjneDziecka* ASekcja) {
    if (!JestPITSkala())
        return nullptr;
    TVimoO* list = Lista();
    if (!list)
        return nullptr;
    // The first annex of the same person's list decides; only there are the sections compared.
    std::vector<TPITO_DaneIdentyfikacyjneDziecka*> seen;
    const int32_t count = list->Count();
    for (int32_t i = 0; i < count; ++i) {
        TPITO* annex = list->PITO(i);
        if (!annex || annex->KogoDane() != KogoDane())
            continue;
        for (TPITO_DaneIdentyfikacyjneDziecka* section : annex->Dzieci) {
            TFormNode* target = nullptr;
            const std::u16string pesel = section->PESEL->Value();
            // A section with a PESEL is compared by PESEL alone, even if the names differ. Without
            // one, both names and the birth date have to agree, and an earlier section may match
            // this way although it has a PESEL.
            if (!pesel.empty()) {
                for (auto* s : seen)
                    if (s->PESEL->Value() == pesel) {
                        target = section->PESEL;
                        break;
                    }
            } else if (!section->Imie->Empty() || !section->Nazwisko->Empty() ||
                       !section->DataUr->Empty()) {
                for (auto* s : seen)
                    if (s->Imie->Value() == section->Imie->Value() &&
                        s->Nazwisko->Value() == section->Nazwisko->Value() &&
                        s->DataUr->Empty() == section->DataUr->Empty() &&
                        s->DataUr->Value() == section->DataUr->Value()) {
                        // The mark goes on the first of the three fields that is filled; at least
                        // one is, because wholly blank sections do not get into this branch.
                        if (!section->Imie->Empty())
                            target = section->Imie;
                        else if (!section->Nazwisko->Empty())
                            target = section->Nazwisko;
                        else
                            target = section->DataUr;
                        break;
                    }
            }
            // The answer is known once the walk reaches the asking section; what follows it has no
            // influence.
            if (section == ASekcja)
                return target;
            // Repeats are not remembered, so later sections are compared with first occurrences
            // only.
            if (!target)
                seen.push_back(section);
        }
    }
    return nullptr;
}

// ---- TPITO_NrZalacznika ----

int32_t TPITO_NrZalacznika::ObliczonyNumer() const {
    TPITO* annex = PITOOf(this);
    if (!annex || !annex->ZeznanieGlowne())
        return 0;
    // The list comes from the main return, not from the annex's parent. A result of 0 means that
    // no place is known, and both callers then leave the number alone.
    TVimoO* list = annex->ZeznanieGlowne()->PITOLista();
    if (!list)
        return 0;
    return list->ItemIndex(annex) + 1;
}

void TPITO_NrZalacznika::DoCalculate() {
    TABSLiczba::DoCalculate();
    // Without a known place the field keeps what the base calculation left in it.
    if (const int32_t place = ObliczonyNumer(); place > 0)
        SetCalculatedValue(place);
}

void TPITO_NrZalacznika::CheckErrors() {
    TABSLiczba::CheckErrors();
    // An empty number is a low-weight finding, reported only when all errors are wanted, and it
    // ends the check so that no mismatch is added to it.
    if (Empty()) {
        if (CheckAllErrors())
            AddErr(errLow, Komunikat(komunikat::NiePodanoNumeruZalacznika));
        return;
    }
    // A whole-number field keeps a typed value without noting the difference itself.
    if (const int32_t place = ObliczonyNumer(); place > 0 && Value() != place)
        AddErr(ValueNotEqualMessage());
}

std::unique_ptr<TError> TPITO_NrZalacznika::ValueNotEqualMessage() {
    return std::make_unique<TError>(errMid, Komunikat(komunikat::ZawartoscPolaJestNiezgodnaZ));
}

} // namespace vimo::pito
