/*
 * Builds the two persons of a set and answers which forms each of them has. The persons own no
 * forms: every question climbs to the set, takes a list of its items and filters them by class
 * name, person and sometimes a condition. A joint settlement lifts the person test for TPITSkala,
 * so both spouses find the same return. The search methods come in two kinds, one giving a form or
 * a yes, the other also gathering the matches into a list.
 */
#include "engine/core/Persons.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/EngineYear.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"

#include <array>
#include <span>
#include <vector>

namespace vimo {

// ---- person ----

void TPodatnik::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // A person of the 2015 set keeps no identification, tax office or joint-office flag.
    if (TaxYear() != 2015) {
        DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjnePodatnika>(true, std::u16string());
        UrzadSkarbowy = CreateChild<TUrzadSkarbowyPodatnika>(true, std::u16string());
        Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków =
            CreateChild<TPFLogiczne>(true, std::u16string());
    }
    LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj =
        CreateChild<TKwota2Nieujemna>(true, std::u16string());
    LaczneKoszty50ProcPrAutorKraj =
        CreateChild<TLaczneKoszty50ProcPrAutorKraj>(true, std::u16string());
    Laczne50ProcSPKraj = CreateChild<TLaczne50ProcSPKraj>(true, std::u16string());
    LacznaKwWyplStypendiumArt21Ust1Pkt40b = CreateChild<TLacznaKwWyplStypendiumArt21Ust1Pkt40b>(
        true, u"Łączna kwota wypłaconego stypendium");
    IloscPlatnikowStypendiumArt21Ust1Pkt40b =
        CreateChild<TIloscPlatnikowStypendiumArt21Ust1Pkt40b>(true, std::u16string());
    PodzialOdliczOdDochPrzychRazemPITWejsc =
        CreateChild<TPodzialOdliczOdDochPrzychRazemPITWejsc>(true, std::u16string());
    PodzialSkladekZUSRazemPITWejsc =
        CreateChild<TPodzialSkladekZUSRazemPITWejsc>(true, std::u16string());
    PodzialSkladekZdrowotnychRazemPITWejsc =
        CreateChild<TPodzialSkladekZdrowotnychRazemPITWejsc>(true, std::u16string());
    // In other years FPrzenoszenieDanych is not created here, so its users must allow for that.
    if (EngineYear().hasPersonTransferContainer)
        FPrzenoszenieDanych = CreateChild<TCzapa>(true, std::u16string());
    // This must follow the three split nodes above, because it dereferences them.
    WlaczPodzialAutomatyczny();
}

void TPodatnik::WlaczPodzialAutomatyczny() {
    // The casts give the list one element type; the three pointers are of different classes.
    for (TPodzialPITWejsc* podzial :
         {static_cast<TPodzialPITWejsc*>(PodzialOdliczOdDochPrzychRazemPITWejsc),
          static_cast<TPodzialPITWejsc*>(PodzialSkladekZUSRazemPITWejsc),
          static_cast<TPodzialPITWejsc*>(PodzialSkladekZdrowotnychRazemPITWejsc)}) {
        podzial->ObliczAuto->SetValue(true);
        // The switch starts as an ordinary answer rather than a calculated result, so it can be
        // changed.
        podzial->ObliczAuto->SetIsResultField(false);
    }
}

TCustomZestawFormularzy* TPodatnik::Zestaw() const {
    return NodeParent<TCustomZestawFormularzy>(this);
}

TPodatnik* TPodatnik::MalzonekPodatnika() const {
    auto* podatnicy = NodeParent<TPodatnicy>(this);
    // A person standing outside TPodatnicy has no counterpart to return.
    if (!podatnicy)
        return nullptr;
    return podatnicy->GetPodatnik(KogoDane() == kdPod ? kdMal : kdPod);
}

std::u16string TPodatnik::Opis(TDeklinacja ADeklinacja) const {
    const bool pod = KogoDane() == kdPod;
    switch (ADeklinacja) {
    case dekMianKtoCo:
        return pod ? u"podatnik" : u"małżonka";
    case dekDopKogoCzego:
    case dekBierKogoCo:
        return pod ? u"podatnika" : u"małżonka";
    case dekCelKomuCzemu:
        return pod ? u"podatnikowi" : u"małżonkowi";
    case dekNarzZKimZCzym:
        return pod ? u"podatnikiem" : u"małżonkiem";
    case dekMiejOKimOCzym:
    case dekWolacz:
        return pod ? u"podatniku" : u"małżonku";
    }
    // Reached only by a value outside the cases above.
    return {};
}

// Lists all items of the set, those of the other person and the annexes included; IsMine does the
// filtering. The vector is the caller's own, but the nodes still belong to the set.
std::vector<TFormNode*> TPodatnik::Formularze() const {
    std::vector<TFormNode*> forms;
    TCustomZestawFormularzy* set = Zestaw();
    if (!set)
        return forms;
    // A count below zero would turn into a huge size when converted, hence the test in the
    // reservation.
    const int32_t n = set->Count();
    // The carry rules ask this of every person on every run.
    forms.reserve(static_cast<size_t>(n > 0 ? n : 0));
    for (int32_t i = 0; i < n; ++i)
        forms.push_back(set->GetItem(i));
    return forms;
}

bool TPodatnik::IsMine(const TFormNode* AForm) const {
    // An item that is not a person-bound form belongs to nobody here, so annexes placed directly
    // in the set never match.
    auto* form = NodeCast<const TCustomFormularzKogoData>(AForm);
    return form && form->KogoDane() == KogoDane();
}

namespace {

// Class names of the forms the persons look for; the forms live in the families above the core.
constexpr std::u16string_view kPITSkala = u"TPITSkala";
constexpr std::u16string_view kPIT28 = u"TPIT28";
constexpr std::u16string_view kPIT36L = u"TPIT36L";
constexpr std::u16string_view kPIT38 = u"TPIT38";
constexpr std::u16string_view kPIT11 = u"TPIT11";
constexpr std::u16string_view kPIT8C = u"TPIT8C";
constexpr std::u16string_view kPIT40A11A = u"TPIT40A11A";
constexpr std::u16string_view kPITR = u"TPITR";

// The forms of a person's set in their order, as Formularze() lists them when the loop begins,
// kept in place for a set of a usual size (the searches below run on every calculation of the
// carry rules).
class FormsOf {
public:
    explicit FormsOf(const TPodatnik& APerson) {
        TCustomZestawFormularzy* set = APerson.Zestaw();
        const int32_t n = set ? set->Count() : 0;
        // Without a set or items the span stays empty and a loop over it simply does not run.
        if (n <= 0)
            return;
        const auto count = static_cast<size_t>(n);
        TFormNode** forms = FInPlace.data();
        // Sixteen forms still fit in place; the seventeenth moves the whole list to the vector.
        if (count > FInPlace.size()) {
            FMore.resize(count);
            forms = FMore.data();
        }
        for (int32_t i = 0; i < n; ++i)
            forms[i] = set->GetItem(i);
        FForms = std::span<TFormNode* const>(forms, count);
    }
    // The span may point into this object's own array, so a copied span would go on pointing into
    // the source object.
    FormsOf(const FormsOf&) = delete;
    FormsOf& operator=(const FormsOf&) = delete;
    auto begin() const { return FForms.begin(); }
    auto end() const { return FForms.end(); }

private:
    std::array<TFormNode*, 16> FInPlace{};
    std::vector<TFormNode*> FMore;
    // Views whichever storage was filled, and is valid only as long as this object lives.
    std::span<TFormNode* const> FForms;
};

// The node as a form of the class named, or nullptr.
TFormularzKogoData* FormOf(TFormNode* ANode, std::u16string_view AClass) {
    return IsFormOfClass(ANode, AClass) ? NodeCast<TFormularzKogoData>(ANode) : nullptr;
}

} // namespace

TFormularzKogoData* TPodatnik::PierwszyFormularz(std::u16string_view AClass, bool AJoint) const {
    // The temporary is itself the loop's range, so it lives until the loop ends. With AJoint any
    // person's form will do; otherwise it must be this person's. The earliest match in the set
    // wins.
    for (TFormNode* f : FormsOf(*this))
        if (auto* p = FormOf(f, AClass); p && (AJoint || IsMine(p)))
            return p;
    return nullptr;
}

bool TPodatnik::IstniejeFormularz(std::u16string_view AClass, bool AJoint,
                                  bool (*AWarunek)(TFormularzKogoData*)) const {
    // The condition is called last, on a form whose class and person already fit.
    for (TFormNode* f : FormsOf(*this))
        if (auto* p = FormOf(f, AClass); p && (AJoint || IsMine(p)) && AWarunek(p))
            return true;
    return false;
}

TCustomFormularzKogoData* TPodatnik::PITSkala() {
    // In a joint settlement the spouse thus finds the return even if it is recorded under the
    // taxpayer.
    return PierwszyFormularz(kPITSkala, JointSettlement(this));
}

TCustomFormularzKogoData* TPodatnik::PIT28() {
    return PierwszyFormularz(kPIT28, false);
}

TCustomFormularzKogoData* TPodatnik::PIT36L() {
    return PierwszyFormularz(kPIT36L, false);
}

bool TPodatnik::PIT36Istnieje() {
    // PIT-36 and PIT-37 share one form class, so the class name alone cannot tell them apart; the
    // form's selection decides.
    return IstniejeFormularz(kPITSkala, JointSettlement(this),
                             [](TFormularzKogoData* f) { return f->WybranoPIT36(); });
}

bool TPodatnik::PIT37Istnieje() {
    return IstniejeFormularz(kPITSkala, JointSettlement(this),
                             [](TFormularzKogoData* f) { return f->WybranoPIT37(); });
}

bool TPodatnik::PIT11Istnieje() {
    // Stricter than PIT11Exists: a PIT-11 counts here only when ZakresUproszczony is true for it.
    // PITRGlownyIstnieje and PITRGlownyExists differ in the same way.
    return IstniejeFormularz(kPIT11, false,
                             [](TFormularzKogoData* f) { return f->ZakresUproszczony(); });
}

bool TPodatnik::PITRGlownyIstnieje() {
    return IstniejeFormularz(kPITR, false,
                             [](TFormularzKogoData* f) { return f->ZakresUproszczony(); });
}

bool TPodatnik::PIT40A11AIstnieje() {
    // A null list makes this a plain existence question.
    return PIT40A11AExists(nullptr);
}

bool TPodatnik::PIT40AIstnieje() {
    return IstniejeFormularz(kPIT40A11A, false, [](TFormularzKogoData* f) {
        // One class serves both designations, and the one not struck out is in force. A form with
        // both or neither struck out counts as neither PIT-40A nor PIT-11A, though
        // PIT40A11AIstnieje still finds it.
        return f->SkreslonyPIT11A() && !f->SkreslonyPIT40A();
    });
}

bool TPodatnik::PIT11AIstnieje() {
    return IstniejeFormularz(kPIT40A11A, false, [](TFormularzKogoData* f) {
        return f->SkreslonyPIT40A() && !f->SkreslonyPIT11A();
    });
}

bool TPodatnik::Collect(std::u16string_view AClass, TObjectList* AList) {
    bool found = false;
    for (TFormNode* f : FormsOf(*this)) {
        if (!FormOf(f, AClass) || !IsMine(f))
            continue;
        // With no list to fill the first match settles the answer.
        if (!AList)
            return true;
        // Matches are added after whatever the list already holds; it is never cleared here, so a
        // caller can gather several kinds in turn.
        AList->push_back(f);
        found = true;
    }
    return found;
}

bool TPodatnik::PIT11Exists(TObjectList* AList) {
    return Collect(kPIT11, AList);
}
bool TPodatnik::PIT38Exists(TObjectList* AList) {
    return Collect(kPIT38, AList);
}
bool TPodatnik::PIT8CExists(TObjectList* AList) {
    return Collect(kPIT8C, AList);
}
bool TPodatnik::PIT40A11AExists(TObjectList* AList) {
    return Collect(kPIT40A11A, AList);
}
bool TPodatnik::PITRGlownyExists(TObjectList* AList) {
    return Collect(kPITR, AList);
}

namespace {

// Appends the PIT-R forms attached to a PIT-11; answers whether it held any.
bool CollectAnnexes(TFormularzKogoData* APit11, TPodatnik::TObjectList* AList) {
    TFormulDataList* list = APit11->ListaPITR();
    const int32_t n = list ? list->Count() : 0;
    // A PIT-11 without a list of annexes is treated like one with an empty list.
    if (n == 0)
        return false;
    if (AList)
        for (int32_t i = 0; i < n; ++i)
            AList->push_back(list->GetItem(i));
    return true;
}

} // namespace

bool TPodatnik::PITRZalacznikExists(TObjectList* AList) {
    bool found = false;
    for (TFormNode* f : FormsOf(*this)) {
        auto* pit11 = FormOf(f, kPIT11);
        // CollectAnnexes has to be the last operand, since it also appends: run before the person
        // test, it would add the other spouse's annexes.
        if (!pit11 || !IsMine(pit11) || !CollectAnnexes(pit11, AList))
            continue;
        if (!AList)
            return true;
        found = true;
    }
    return found;
}

bool TPodatnik::PITRGlownyZalacznikExists(TObjectList* AList) {
    bool found = false;
    // A single pass keeps the order of the set. For a PIT-11 with two annexes followed by a
    // separate PIT-R, the list receives the two annexes and then the PIT-R; calling the two
    // narrower methods in turn would group them by kind instead.
    for (TFormNode* f : FormsOf(*this)) {
        if (!IsMine(f))
            continue;
        bool hit = false;
        if (FormOf(f, kPITR)) {
            if (AList)
                AList->push_back(f);
            hit = true;
        } else if (auto* pit11 = FormOf(f, kPIT11)) {
            // The helper does the appending itself and copes with a null list.
            hit = CollectAnnexes(pit11, AList);
        }
        // Stops early only when nobody wants the list; otherwise later forms still have to be
        // added.
        if (hit && !AList)
            return true;
        found = found || hit;
    }
    return found;
}

void TPodatnik::UstawSynchronizacjeDanychIdentyfikacyjnych(bool Value) {
    auto* d = DaneIdentyfikacyjne;
    // A 2015 person has no block. The tax office is created together with the block, so this one
    // test covers both.
    if (!d)
        return;
    // The list names every field of the block plus the tax office. A field added to the block must
    // be added here as well, or it will not follow the switch. The explicit element type is needed
    // because the pointers differ in class.
    for (TFormNode* field : std::initializer_list<TFormNode*>{
             d->NrIdent, d->DataUrodzenia, d->Nazwisko, d->PierwszeImie, d->Kraj, d->Wojewodztwo,
             d->Powiat, d->Gmina, d->Ulica, d->NrDomu, d->NrLokalu, d->Miejscowosc, d->KodPocztowy,
             d->Poczta, UrzadSkarbowy})
        field->SetSynchronization(Value);
}

// ---- both persons ----

void TPodatnicy::InitializeChilds() {
    TFormNode::InitializeChilds();
    // Index 0 is the taxpayer and index 1 the spouse; GetPodatnik and DoCalculate rely on this
    // order. The flag before the person sets which wording PodatnikCaption uses.
    FPodatnicy[0] = CreateChild<TPodatnik>(true, u"Dane podatnika", true, kdPod);
    FPodatnicy[1] = CreateChild<TPodatnik>(true, u"Dane małżonka", false, kdMal);
}

TPodatnik* TPodatnicy::GetPodatnik(TKogoDane AKogoDane) const {
    // Any value other than kdMal, kdUndef included, leads to the taxpayer.
    return AKogoDane == kdMal ? FPodatnicy[1] : FPodatnicy[0];
}

void TPodatnicy::DoCalculate() {
    TFormNode::DoCalculate();
    // At most one person keeps a True that the user typed; the taxpayer's wins.
    TPFLogiczne* pod = FPodatnicy[0]->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków;
    TPFLogiczne* mal = FPodatnicy[1]->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków;
    // In a 2015 set neither person has this flag, so there is nothing to reconcile.
    if (!pod || !mal)
        return;
    TPFLogiczne* loser = nullptr;
    // The order of the tests settles a tie: with True typed for both, the spouse's flag is
    // cleared. If only the spouse typed it, the taxpayer's is cleared, and if neither did, both
    // stay as they are.
    if (pod->Value() && pod->ShortLock())
        loser = mal;
    else if (mal->Value() && mal->ShortLock())
        loser = pod;
    if (!loser)
        return;
    // The loser is emptied rather than set to False, and is not left marked as a calculated
    // result.
    loser->SetEmpty(true);
    loser->SetIsResultField(false);
}

TPodatnicy* PodatnicyZestawu(const TCustomZestawFormularzy* AZestaw) {
    if (!AZestaw)
        return nullptr;
    // Only direct children of the set are looked at, and the first TPodatnicy is returned.
    for (int32_t i = 0; i < AZestaw->ChildCount(); ++i)
        if (auto* p = NodeCast<TPodatnicy>(AZestaw->GetChilds(i)))
            return p;
    return nullptr;
}

} // namespace vimo
