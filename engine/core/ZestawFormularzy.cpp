/*
 * Keeps the root set of forms of one settlement: how it is built, which forms may join it, how it
 * is read back from XML, and the questions that rules ask across its forms. Form families register
 * their classes and extension functions in process-wide lists beforehand. InitializeChilds builds
 * the set's own children in a fixed order, AfterConstruction may then load a file, and
 * LoadFromNode re-creates saved forms through AddForm, which checks person, kind of settlement and
 * duplicates. DoCalculate enables or disables forms by the kind of settlement. The queries walk
 * the list in order, so the first match wins.
 */
#include "engine/core/ZestawFormularzy.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/NodeCast.h"
#include "engine/core/PITGlobalSettings.h"
#include "engine/core/Persons.h"
#include "engine/core/TransferContainer.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <typeinfo>
#include <unordered_map>

namespace vimo {

namespace {

// The list is created on the first call, so a family may register from a static initialiser
// whatever the order in which the modules are initialised.
std::vector<TFormularzKogoDataClass>& formClasses() {
    static std::vector<TFormularzKogoDataClass> classes;
    return classes;
}

// Forms of which a person may have several.
constexpr std::u16string_view kManyPerPerson[] = {u"TPITSkala",  u"TPITCFC", u"TPIT11",
                                                  u"TPIT40A11A", u"TPITR",   u"TPIT8C"};
// Forms not allowed to a single parent or to spouses filing jointly.
constexpr std::u16string_view kNotForJointOrSingleParent[] = {u"TPIT16A", u"TPIT19A", u"TPIT36L"};
// Forms a saved set holds directly (information returns are not re-created from a file).
constexpr std::u16string_view kSavedForms[] = {u"TPIT28",  u"TPITSkala", u"TPIT36L",
                                               u"TPIT38",  u"TPIT39",    u"TPIT16A",
                                               u"TPIT19A", u"TPITCFC",   u"TZAP3"};

template <size_t N> bool oneOf(std::u16string_view name, const std::u16string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// A missing item counts as not chosen.
bool chosen(TEnumItem* item) {
    return item && item->Value();
}

const char* const kJedenFormularzNaOsobe =
    "W rozliczeniu może istnieć tylko jeden formularz tego typu dla danego podatnika";

} // namespace

void RegisterFormularzClass(const TFormularzKogoDataClass& AClass) {
    auto& classes = formClasses();
    for (auto& known : classes)
        if (known.Name == AClass.Name) {
            known = AClass;
            return;
        }
    classes.push_back(AClass);
}

void UnregisterFormularzClass(std::u16string_view AName) {
    auto& classes = formClasses();
    std::erase_if(classes, [&](const TFormularzKogoDataClass& c) { return c.Name == AName; });
}

// The pointer leads into the registry's vector, so a later registration or removal may invalidate
// it; copy the value to keep it longer.
const TFormularzKogoDataClass* FindFormularzClass(std::u16string_view AName) {
    for (const auto& known : formClasses())
        if (known.Name == AName)
            return &known;
    return nullptr;
}

namespace {

// Equal texts, compared as bytes (the comparison of char16_t texts goes a character at a time).
bool SameText(std::u16string_view A, std::u16string_view B) noexcept {
    return A.size() == B.size() &&
           (A.empty() || std::memcmp(A.data(), B.data(), A.size() * sizeof(char16_t)) == 0);
}

} // namespace

// Goes from the cheapest test to the dearest: the node's own class name, the table of recent
// answers, the map of known answers, and last the registered class's IsInstance, which also
// accepts derived classes.
bool IsFormOfClass(const TFormNode* ANode, std::u16string_view AName) {
    if (!ANode)
        return false;
    if (SameText(ANode->ClassName(), AName))
        return true;
    // The carry rules ask this of every form of a set on every calculation; the answer for a
    // class of node and a name does not change, so it is kept after the first time.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view s) const noexcept {
            return std::hash<std::u16string_view>{}(s);
        }
    };
    using Answers = std::vector<std::pair<const std::type_info*, bool>>;
    // Both caches are per thread and so need no lock. The transparent hash and std::equal_to<> let
    // the map be searched with a view; a string is built only when a name is first stored.
    static thread_local std::unordered_map<std::u16string, Answers, NameHash, std::equal_to<>>
        known;
    // The callers name a few classes through constants and ask of the same few forms again and
    // again: a small table of recent answers, picked by the addresses of the class and the name,
    // spares hashing the name. An entry views the name kept as a key of the map above, whose
    // nodes never move, and it is compared by its text, so a name at a reused address is safe.
    struct Recent {
        const std::type_info* type = nullptr;
        std::u16string_view name;
        bool answer = false;
    };
    static thread_local std::array<Recent, 64> recent;
    const std::type_info* type = &typeid(*ANode);
    // The multiplication carries the mixed bits upwards and the shift by 58 keeps the top 6, an
    // index from 0 to 63. The shift and the table's size of 64 must change together.
    const uint64_t mix = (reinterpret_cast<uintptr_t>(type) ^
                          (reinterpret_cast<uintptr_t>(AName.data()) << 7) ^ AName.size()) *
                         0x9E3779B97F4A7C15ull;
    Recent& slot = recent[static_cast<size_t>(mix >> 58)];
    // An unused slot has a null type and matches no node. Two keys that share a slot merely
    // overwrite each other, as the map still holds both answers.
    if (slot.type == type && SameText(slot.name, AName))
        return slot.answer;
    auto it = known.find(AName);
    if (it == known.end())
        it = known.emplace(std::u16string(AName), Answers{}).first;
    for (const auto& [t, answer] : it->second)
        if (t == type) {
            slot = {type, it->first, answer};
            return answer;
        }
    // A name without a registered class answers false. Its map entry stays empty, so the registry
    // is searched again on the next call.
    const TFormularzKogoDataClass* formClass = FindFormularzClass(AName);
    const bool answer = formClass && formClass->IsInstance && formClass->IsInstance(ANode);
    // A class registered later may change the answer of a name not yet known.
    if (formClass) {
        it->second.emplace_back(type, answer);
        slot = {type, it->first, answer};
    }
    return answer;
}

TZestawFormularzy::TZestawFormularzy(TFormNode* AParent, TEnumRodzajRozliczenia ARodzajRozliczenia,
                                     bool AEnabled, std::u16string ACaption)
    : TCustomZestawFormularzy(AParent, AEnabled, std::move(ACaption)),
      FRodzajRozliczenia(ARodzajRozliczenia) {
    // Only a root set installs new global settings; a set created under a parent leaves the
    // current ones in place.
    if (!AParent)
        ReplaceGlobalSettings(std::make_unique<TPITGlobalSettings>());
    SetHasRegisterChanges(true);
}

TZestawFormularzy::TZestawFormularzy(TFormNode* AParent, TEnumRodzajRozliczenia ARodzajRozliczenia,
                                     bool AEnabled, std::u16string ACaption, std::string pFileName)
    : TZestawFormularzy(AParent, ARodzajRozliczenia, AEnabled, std::move(ACaption)) {
    // The delegated constructor has already installed the settings of a root set, so the flag
    // lands on the new object. Set any earlier, it would be lost with the replaced one.
    GlobalSettings()->CalcEnabled = false;
    FFileName = std::move(pFileName);
}

void TZestawFormularzy::AfterConstruction() {
    TCustomZestawFormularzy::AfterConstruction();
    Mirror = false;
    // With an error code the file test answers false instead of throwing, so an empty name or a
    // missing file leaves the set as newly built. A file that exists but cannot be parsed raises
    // PolishError.
    std::error_code ignored;
    if (FFileName.empty() || !std::filesystem::is_regular_file(FFileName, ignored))
        return;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(FFileName.c_str());
    if (!result)
        throw PolishError("Nie można wczytać zestawu formularzy z pliku " + FFileName + ": " +
                          result.description());
    LoadFromNode(document.document_element(), 0);
}

namespace {
// Equals the number of places in TMiejsceRozszerzenia. A new place must raise it, because the
// place indexes the array without a check.
constexpr size_t kMiejscRozszerzen = 3;
std::vector<TRozszerzenieZestawu>& RozszerzeniaZestawu(TMiejsceRozszerzenia AMiejsce) {
    static std::array<std::vector<TRozszerzenieZestawu>, kMiejscRozszerzen> factories;
    return factories[static_cast<size_t>(AMiejsce)];
}

// The loop runs over the live list, so a factory must not register another one for the same place:
// growth of the vector would invalidate the iteration.
void UtworzRozszerzenia(TMiejsceRozszerzenia AMiejsce, TZestawFormularzy& ASet) {
    for (TRozszerzenieZestawu factory : RozszerzeniaZestawu(AMiejsce))
        factory(ASet);
}
} // namespace

void RegisterRozszerzenieZestawu(TMiejsceRozszerzenia AMiejsce, TRozszerzenieZestawu AFactory) {
    auto& factories = RozszerzeniaZestawu(AMiejsce);
    // Null is refused here because UtworzRozszerzenia calls each entry without a test.
    if (AFactory && std::find(factories.begin(), factories.end(), AFactory) == factories.end())
        factories.push_back(AFactory);
}

// The order of the children gives their node numbers, and saved sets refer to those: a change
// of order needs the table of the earlier order beside the loading (SavedSetNumbering.cpp).
void TZestawFormularzy::InitializeChilds() {
    TCustomZestawFormularzy::InitializeChilds();
    UtworzRozszerzenia(TMiejsceRozszerzenia::mrGeneratory, *this);
    // The flags are written directly and not through their setters, so no branch is invalidated
    // while the children are still being made.
    FBuforDanychIdentyfikacyjnychAktywny = false;
    FKomunikatyDanychIdentyfikacyjnychAktywne = true;
    FKomunikatyNaZakladcePodsumowaniaAktywne = false;
    FTulmerAktywny = false;
    RodzajRozliczenia = CreateChild<TRodzajRozliczenia>(true, u"Rodzaj rozliczenia");
    UtworzRozszerzenia(TMiejsceRozszerzenia::mrSumy, *this);
    RodzajRozliczenia->SetValue(static_cast<uint8_t>(FRodzajRozliczenia));
    UtworzRozszerzenia(TMiejsceRozszerzenia::mrSynchronizatory, *this);
    ZbudujDzieci(TWezelRozbudowywany::wrZestaw, this);
    OPP_DefaultKRS = CreateChild<TPFTekst>(true, std::u16string());
    OPP_DefaultName = CreateChild<TPFTekst>(true, std::u16string());
    Podatnicy = CreateChild<TPodatnicy>(true, std::u16string());
}

void TZestawFormularzy::DoCalculate() {
    TCustomZestawFormularzy::DoCalculate();
    // With calculation off the forms keep the enabled state they have.
    if (!GlobalSettings()->Calculation())
        return;
    TRodzajRozliczenia* rr = RodzajRozliczeniaPola();
    const bool razem = chosen(rr->RozliczenieMalzonkowRazem);
    const bool osobno = chosen(rr->RozliczenieMalzonkowOsobno);
    const bool samotnie = chosen(rr->RozliczenieOsobySamotnieWychowujacejDziecko);
    // The order of the two tests matters, as a form may meet both. With joint filing a spouse's
    // TPIT36L is enabled by the first and then disabled by the second, which has the last word. A
    // filer's form outside kNotForJointOrSingleParent is touched by neither.
    for (TFormularzKogoData* form : KazdyFormularz()) {
        if (form->KogoDane() == kdMal)
            form->SetEnabled(razem || osobno);
        if (oneOf(form->ClassName(), kNotForJointOrSingleParent))
            form->SetEnabled(!razem && !samotnie);
    }
}

pugi::xml_node TZestawFormularzy::CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode) {
    const std::string name = utf16ToUtf8(ClassName());
    // Both a null pointer and an empty node handle mean there is no parent element; the set then
    // becomes the root of the document.
    pugi::xml_node el =
        pNode && *pNode ? pNode->append_child(name.c_str()) : pDocument.append_child(name.c_str());
    OznaczNumeracje(el);
    return el;
}

void TZestawFormularzy::LoadFromNode(const pugi::xml_node& pNode, int32_t pOfset) {
    // The guard is made before the flag is raised, so Loading is lowered on every way out, also
    // when a form's loading throws.
    auto loading = ScopeGuard([settings = GlobalSettings()] { settings->Loading = false; });
    GlobalSettings()->Loading = true;

    // AddForm judges a form by the kind of settlement the set holds at that moment, so the base's
    // loading comes before the forms.
    TCustomZestawFormularzy::LoadFromNode(pNode, pOfset);
    for (pugi::xml_node child : pNode.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // An element whose name is not in kSavedForms, or whose class is not registered, is passed
        // over without an error. A missing kogodata attribute reaches StrToKogoDane as an empty
        // text.
        const std::u16string name = utf8ToUtf16(child.name());
        if (!oneOf(name, kSavedForms))
            continue;
        const TFormularzKogoDataClass* formClass = FindFormularzClass(name);
        if (!formClass)
            continue;
        // A refused form is skipped; its reason stays in LastError.
        AddForm(*formClass, StrToKogoDane(utf8ToUtf16(child.attribute("kogodata").value())),
                &child);
    }
}

void TZestawFormularzy::SetBuforDanychIdentyfikacyjnychAktywny(bool Value) {
    if (Value == FBuforDanychIdentyfikacyjnychAktywny)
        return;
    // The value is stored even while Podatnicy is still null, which lasts until the end of
    // InitializeChilds.
    FBuforDanychIdentyfikacyjnychAktywny = Value;
    // The persons' copies take part in the synchronisation exactly while the buffer is on.
    if (!Podatnicy)
        return;
    for (TKogoDane kd : {kdPod, kdMal})
        Podatnicy->GetPodatnik(kd)->UstawSynchronizacjeDanychIdentyfikacyjnych(Value);
}

void TZestawFormularzy::SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) {
    if (Value == FKomunikatyDanychIdentyfikacyjnychAktywne)
        return;
    // Only a real change gets this far, so setting the current value again does not invalidate the
    // branch.
    FKomunikatyDanychIdentyfikacyjnychAktywne = Value;
    InvalidateBranch();
}

void TZestawFormularzy::SetKomunikatyNaZakladcePodsumowaniaAktywne(bool Value) {
    if (Value == FKomunikatyNaZakladcePodsumowaniaAktywne)
        return;
    FKomunikatyNaZakladcePodsumowaniaAktywne = Value;
    InvalidateBranch();
}

// Each check returns before anything is created, so a refusal leaves the list unchanged. The order
// of the checks decides the reason reported: a second TPIT36L for one person under joint filing
// gives 3, not 2. The form returned belongs to the set.
TFormularzKogoData* TZestawFormularzy::AddForm(const TFormularzKogoDataClass& pForm,
                                               TKogoDane pKogoDane, const pugi::xml_node* pNode) {
    // Cleared on every call, so LastError speaks only of the latest attempt; a caller adding
    // several forms has to look at it after each one.
    SetLastError(0, {});
    if (pKogoDane == kdUndef) {
        SetLastError(1, u"Informacja o przeznaczeniu formularza wymagana!");
        return nullptr;
    }
    TRodzajRozliczenia* rr = RodzajRozliczeniaPola();
    if (pKogoDane == kdMal && (chosen(rr->RozliczeniePodatnika) ||
                               chosen(rr->RozliczenieOsobySamotnieWychowujacejDziecko))) {
        SetLastError(2, u16("Niedozwolone tworzenie formularzy małżonka w rozliczeniu tego "
                            "rodzaju"));
        return nullptr;
    }
    // Compares the exact class name, so a form of a derived class with a name of its own does not
    // count as a duplicate.
    const auto samePerson = [&](std::u16string_view name) {
        return ZnajdzFormularz([&](TFormularzKogoData* f) {
                   return f->ClassName() == name && f->KogoDane() == pKogoDane;
               }) != nullptr;
    };
    if (!oneOf(pForm.Name, kManyPerPerson) && samePerson(pForm.Name)) {
        SetLastError(3, u16(kJedenFormularzNaOsobe));
        return nullptr;
    }
    // TPITSkala is listed in kManyPerPerson and so skips the general check, but it has a stricter
    // rule here. Spouses filing separately may have one each; with any other kind the whole set
    // holds one. If the filer's exists under joint filing, own is false and any is true for the
    // spouse, so the request is refused with the longer text.
    if (pForm.Name == u"TPITSkala") {
        const bool own = samePerson(u"TPITSkala");
        const bool any = ZnajdzFormularz(IsPITSkala) != nullptr;
        if (own || (any && !chosen(rr->RozliczenieMalzonkowOsobno))) {
            SetLastError(3, own ? u16(kJedenFormularzNaOsobe)
                                : u16(kJedenFormularzNaOsobe) +
                                      u16(", podatnik ten występuje już jako małżonek na "
                                          "formularzu małżonka"));
            return nullptr;
        }
    }
    if (oneOf(pForm.Name, kNotForJointOrSingleParent) &&
        (chosen(rr->RozliczenieOsobySamotnieWychowujacejDziecko) ||
         chosen(rr->RozliczenieMalzonkowRazem))) {
        SetLastError(2, u"Niedozwolone przy danym rodzaju rozliczenia");
        return nullptr;
    }
    // The form enters the list only after it has been created, and its branch is invalidated once
    // it is part of the set.
    TFormularzKogoData* form = pForm.Create(this, pNode, pKogoDane);
    AddItem(form);
    form->InvalidateBranch();
    return form;
}

std::vector<TFormularzKogoData*> TZestawFormularzy::Formularze() const {
    std::vector<TFormularzKogoData*> forms;
    for (TFormularzKogoData* form : KazdyFormularz())
        forms.push_back(form);
    return forms;
}

bool TZestawFormularzy::IsPITSkala(const TFormNode* ANode) {
    return ANode && ANode->ClassName() == u"TPITSkala";
}

// Reads the kind from the items and not from FRodzajRozliczenia, which holds only the kind given
// at construction. An item's index is taken as the enumerator's value, so the items and
// TEnumRodzajRozliczenia must keep the same order. With no item set the answer is rroUndefined.
TEnumRodzajRozliczenia TZestawFormularzy::_RodzajRozliczenia() {
    TRodzajRozliczenia* rr = RodzajRozliczeniaPola();
    for (int32_t i = 0; i < rr->EnumCount(); ++i)
        if (rr->GetItems(i)->Value())
            return static_cast<TEnumRodzajRozliczenia>(i);
    return rroUndefined;
}

namespace {
// Covers both a form that has no such list and a list that is still empty.
bool hasItems(TFormulDataList* list) {
    return list && list->Count() > 0;
}

} // namespace

bool TZestawFormularzy::PITDExist() {
    return DajPierwszyPITD() != nullptr;
}

bool TZestawFormularzy::PIT2KExist() {
    return ZnajdzFormularz([](TFormularzKogoData* form) {
               return (IsPITSkala(form) || form->ClassName() == u"TPIT28") &&
                      hasItems(form->ListaPIT2K());
           }) != nullptr;
}

TFormNode* TZestawFormularzy::DajPierwszyPITD() {
    TFormularzKogoData* form = ZnajdzFormularz([](TFormularzKogoData* f) {
        return (IsPITSkala(f) || f->ClassName() == u"TPIT28") && hasItems(f->ListaPITD());
    });
    // The search accepted the form only with a list that has items, so the list exists and item 0
    // is there.
    return form ? form->ListaPITD()->GetItem(0) : nullptr;
}

// Goes by IsInstance, so derived classes count too. It is called without a null test: AClass must
// carry the function, as one made by Of<T>() does.
TFormularzKogoData* TZestawFormularzy::DajFormularzOsoby(const TFormularzKogoDataClass& AClass,
                                                         TKogoDane AKogoDane) {
    return ZnajdzFormularz([&](TFormularzKogoData* form) {
        return AClass.IsInstance(form) && form->KogoDane() == AKogoDane;
    });
}

bool TZestawFormularzy::IstniejaDwaFormularzePITSkala() {
    int32_t count = 0;
    for (TFormularzKogoData* form : KazdyFormularz())
        if (IsPITSkala(form) && ++count > 1)
            return true;
    return false;
}

TFormularzKogoData* TZestawFormularzy::PITSkalaWKtorymPodatnikJestPodatnikiem(TKogoDane pKogoDane) {
    return ZnajdzFormularz([&](TFormularzKogoData* form) {
        return IsPITSkala(form) && form->KogoDane() == pKogoDane;
    });
}

// With joint filing the first TPITSkala answers for either person. If the only one is the filer's,
// asking for kdMal returns it, whereas PITSkalaWKtorymPodatnikJestPodatnikiem gives nullptr.
TFormularzKogoData*
TZestawFormularzy::PITSkalaWKtorymPodatnikWykazujeSwojeDane(TKogoDane pKogoDane) {
    const bool razem = chosen(RodzajRozliczeniaPola()->RozliczenieMalzonkowRazem);
    return ZnajdzFormularz([&](TFormularzKogoData* form) {
        return IsPITSkala(form) && (razem || form->KogoDane() == pKogoDane);
    });
}

// Each form is tested for both conditions before the next, so position in the list decides. Asked
// for kdMal, a joint TPITSkala of the filer standing before the spouse's own TPIT38 is the one
// returned.
TFormularzKogoData* TZestawFormularzy::FormularzZDanymiOsoby(TKogoDane pKD) {
    for (TFormularzKogoData* form : KazdyFormularz()) {
        if (form->KogoDane() == pKD)
            return form;
        if (!IsPITSkala(form))
            continue;
        // The field may be null, and the count is checked because item 2 is read below.
        TPFEnum* sposob = form->PoleSposobuOpodatkowania();
        // Items 1 and 2: jointly with a living or with a deceased spouse.
        if (sposob && sposob->EnumCount() > 2 &&
            (sposob->GetItems(1)->Value() || sposob->GetItems(2)->Value()))
            return form;
    }
    return nullptr;
}

bool TZestawFormularzy::ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow() {
    bool podatnika = false;
    bool innej = false;
    for (TFormularzKogoData* form : KazdyFormularz()) {
        if (!IsPITSkala(form) || !hasItems(form->ListaPITO()))
            continue;
        (form->KogoDane() == kdPod ? podatnika : innej) = true;
    }
    // True when exactly one side has such annexes; both sides or neither give false.
    return podatnika != innej;
}

// Unlike the query above, a TPIT28 with a filled PIT/O list makes the answer false at once,
// whoever owns it. Several TPITSkala forms with such lists are accepted as long as they belong to
// the same person.
bool TZestawFormularzy::ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow() {
    bool any = false;
    TKogoDane owner = kdUndef;
    for (TFormularzKogoData* form : KazdyFormularz()) {
        if (form->ClassName() == u"TPIT28" && hasItems(form->ListaPITO()))
            return false;
        if (!IsPITSkala(form) || !hasItems(form->ListaPITO()))
            continue;
        // Until a first match sets any, owner is only the placeholder kdUndef and must not be
        // compared.
        if (any && form->KogoDane() != owner)
            return false;
        any = true;
        owner = form->KogoDane();
    }
    return any;
}

} // namespace vimo
