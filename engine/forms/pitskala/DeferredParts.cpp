#include "engine/forms/pitskala/DeferredParts.h"

#include "engine/core/FormFields.h"
#include "engine/core/NodeCast.h"
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexCounts.h"
#include "engine/forms/pitskala/BaseIncreases.h"
#include "engine/forms/pitskala/LossesDescription.h"
#include "engine/forms/pitskala/MonthlyTables.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "platform/PolishError.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace vimo {

namespace pitskala_parts {

namespace {

using TMaker = TFormNode* (*)(TPITSkala&);

template <class T> TFormNode* make(TPITSkala& AForm) {
    return AForm.CreateChild<T>();
}

// The named sections: each made as the return makes it, and put in its member.
TFormNode* makeDodatkoweInformacje(TPITSkala& AForm) {
    return AForm.DodatkoweInformacje = AForm.CreateChild<TDodatkoweInformacjeMalzonkow>(
               true, std::u16string(u"Dodatkowe informacje"), true, AForm.KogoDane());
}
TFormNode* makeDochodyDG(TPITSkala& AForm) {
    return AForm.DochodyDG = AForm.CreateChild<TPIT36_DGMalzonkow>(true, std::u16string(), true,
                                                                   AForm.KogoDane());
}
TFormNode* makeDochodyDSPR(TPITSkala& AForm) {
    return AForm.DochodyDSPR = AForm.CreateChild<TPIT36_DSPRMalzonkow>(true, std::u16string(), true,
                                                                       AForm.KogoDane());
}
TFormNode* makeDochodyNajem(TPITSkala& AForm) {
    return AForm.DochodyNajem = AForm.CreateChild<TPIT36_NajemMalzonkow>(true, std::u16string(),
                                                                         true, AForm.KogoDane());
}
TFormNode* makeDochodMaloletnichDzieci(TPITSkala& AForm) {
    return AForm.DochodMaloletnichDzieciMalzonkow =
               AForm.CreateChild<TPIT36_DochodMaloletnichDzieciMalzonkow>();
}
TFormNode* makeStratyZLatUbieglychOpis(TPITSkala& AForm) {
    return AForm.PIT36_StratyZLatUbieglychOpis = AForm.CreateChild<TPIT36_StratyZLatUbieglychOpis>(
               true, std::u16string(u"Straty z lat ubiegłych (wymienić źródła):"));
}
TFormNode* makeIloscPITB(TPITSkala& AForm) {
    return AForm.PIT36_IloscPITB = AForm.CreateChild<TPIT36_IloscPITB>(
               true, std::u16string(u"PIT/B\r\n... należy podać liczbę załączników"));
}

constexpr std::array<TMaker, static_cast<size_t>(TOdkladana::Count)> kMakers = {
    &makeDodatkoweInformacje,
    &makeDochodyDG,
    &makeDochodyDSPR,
    &makeDochodyNajem,
    &makeDochodMaloletnichDzieci,
    &makeStratyZLatUbieglychOpis,
    &make<TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow>,
    &make<TPIT36_ZryczPodDochArt44Ust1bMalzonkow>,
    &make<TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow>,
    &make<TPIT36_NalezneZalArt44Ust1Malzonkow>,
    &make<TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow>,
    &makeIloscPITB,
};

// Every part of a kind is made of the same nodes; the count is what the placeholder keeps numbers
// for. The counts of the parts as they are made now are known from the start, so that the first
// return of a process leaves its parts for later too; every part made whole puts the count it
// took in their place (the test of the parts checks the two agree). Returns are made on more
// than one thread, so the counts are shared atomically.
constexpr size_t kRodzaje = static_cast<size_t>(TOdkladana::Count);
constexpr std::array<int32_t, kRodzaje> kZnaneLiczby = {13, 33, 19, 21, 7,  6,
                                                        31, 27, 27, 27, 27, 1};

template <size_t... I>
std::array<std::atomic<int32_t>, kRodzaje> poczatkoweLiczby(std::index_sequence<I...>) {
    return {kZnaneLiczby[I]...};
}
std::array<std::atomic<int32_t>, kRodzaje> gLiczby =
    poczatkoweLiczby(std::make_index_sequence<kRodzaje>());

// The result fields of each part after the first choice of a new return (a test compares them
// with the parts of returns made whole, for every person and kind of settlement).
constexpr uint16_t kWynikiDSPR[] = {2, 5, 6, 7, 16};
constexpr uint16_t kWynikiNajem[] = {2, 4, 5, 7, 8, 12, 14, 15, 17, 18};
constexpr uint16_t kWynikiSamejCzesci[] = {0};
constexpr uint16_t kWynikiDG[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 14, 18, 19, 21, 23, 24, 25, 27, 30};
constexpr uint16_t kWynikiMaloletnich[] = {2, 3, 5, 6};
// The business income exempt under a PIT/Z, of both persons.
constexpr uint16_t kObliczoneDG[] = {12, 28};
constexpr std::array<std::span<const uint16_t>, kRodzaje> kWyniki = {
    std::span<const uint16_t>(),
    kWynikiDG,
    kWynikiDSPR,
    kWynikiNajem,
    kWynikiMaloletnich,
    kWynikiSamejCzesci,
    std::span<const uint16_t>(),
    std::span<const uint16_t>(),
    std::span<const uint16_t>(),
    std::span<const uint16_t>(),
    std::span<const uint16_t>(),
    kWynikiSamejCzesci,
};

} // namespace

bool WynikiBezObliczen(TOdkladana APart) noexcept {
    return APart == TOdkladana::DochodyDG || APart == TOdkladana::DochodMaloletnichDzieci;
}

std::span<const uint16_t> ZnaneWynikiPierwszegoWyboru(TOdkladana APart) noexcept {
    return kWyniki[static_cast<size_t>(APart)];
}

namespace {

// Calls AMark for each field of AMade at the positions AAt of its walk (ascending).
template <class Mark>
void OznaczPola(TFormNode& AMade, std::span<const uint16_t> AAt, Mark&& AMark) {
    if (AAt.empty())
        return;
    size_t next = 0;
    uint16_t at = 0;
    AMade.ForEachInBranch([&](TFormNode* ANode) {
        if (next < AAt.size() && AAt[next] == at) {
            ++next;
            if (auto* field = NodeCast<TPoleFormularza>(ANode))
                AMark(*field);
        }
        ++at;
    });
}

} // namespace

std::span<const uint16_t> ZnaneWynikiObliczenia(TOdkladana APart) noexcept {
    if (APart == TOdkladana::DochodyDG)
        return kObliczoneDG;
    return {};
}

void OznaczWynikiObliczenia(TFormNode& AMade, TOdkladana APart) {
    OznaczPola(AMade, ZnaneWynikiObliczenia(APart), [](TPoleFormularza& AField) {
        AField.SetIsResultField(true);
        AField.SetLastUpdateBy(lubCalculations);
    });
}

void OznaczWynikiPierwszegoWyboru(TFormNode& AMade, TOdkladana APart) {
    OznaczPola(AMade, ZnaneWynikiPierwszegoWyboru(APart), [](TPoleFormularza& AField) {
        AField.SetIsResultField(true);
        AField.SetLastUpdateBy(lubCalculations);
    });
}

TFormNode* Utworz(TPITSkala& AForm, TOdkladana APart) {
    return kMakers[static_cast<size_t>(APart)](AForm);
}

int32_t ZnanaLiczbaWezlow(TOdkladana APart) noexcept {
    return kZnaneLiczby[static_cast<size_t>(APart)];
}

int32_t LiczbaWezlow(TOdkladana APart) noexcept {
    return gLiczby[static_cast<size_t>(APart)].load(std::memory_order_relaxed);
}

void ZapamietajLiczbeWezlow(TOdkladana APart, int32_t ACount) noexcept {
    gLiczby[static_cast<size_t>(APart)].store(ACount, std::memory_order_relaxed);
}

} // namespace pitskala_parts

// ---- the request to make a PIT-37 ----

namespace {
thread_local bool tJakoPIT37 = false;
} // namespace

TPITSkalaJakoPIT37::TPITSkalaJakoPIT37() noexcept : FPrevious(tJakoPIT37) {
    tJakoPIT37 = true;
}

TPITSkalaJakoPIT37::~TPITSkalaJakoPIT37() {
    tJakoPIT37 = FPrevious;
}

bool TPITSkalaJakoPIT37::Take() noexcept {
    const bool asked = tJakoPIT37;
    tJakoPIT37 = false;
    return asked;
}

// ---- the parts left for later ----

void TPITSkala::UtworzOdlozoneCzesci() {
    if (FOdlozone.empty())
        return;
    std::vector<TOdlozonaCzesc> parts;
    parts.swap(FOdlozone);
    FMiejsceSekcji = nullptr;
    // What the switch of the parts makes of them: on for a PIT-36 (also while nothing is chosen).
    const bool pit36 = !PITSkala_CzymJestem || PITSkala_CzymJestem->Empty() ||
                       !PITSkala_CzymJestem->JestemPIT37->Value();
    TGlobalSettings* context = GlobalSettings();
    for (const TOdlozonaCzesc& part : parts) {
        const int32_t last = context->ExchangeObjID(part.PierwszyNumer - 1);
        const auto kind = static_cast<pitskala_parts::TOdkladana>(part.Rodzaj);
        TFormNode* made = pitskala_parts::Utworz(*this, kind);
        if (FOznaczWyniki || pitskala_parts::WynikiBezObliczen(kind))
            pitskala_parts::OznaczWynikiPierwszegoWyboru(*made, kind);
        if (static_cast<const TPITSkalaMiejsceCzesci*>(part.Miejsce)->Obliczone())
            pitskala_parts::OznaczWynikiObliczenia(*made, kind);
        const int32_t used = context->ExchangeObjID(last) - (part.PierwszyNumer - 1);
        if (used != part.LiczbaWezlow)
            throw PolishError(u"Wewnętrzny błąd formularza: część zeznania utworzona później ma "
                              u"inną liczbę pól niż zachowana dla niej.");
        // The part takes the placeholder's place among the children (it was appended last) and
        // among the closing parts; the placeholder goes.
        const auto place = std::find_if(FChilds.begin(), FChilds.end(), [&](const auto& AChild) {
            return AChild.get() == part.Miejsce;
        });
        if (place == FChilds.end() || FChilds.back().get() != made)
            throw PolishError(u"Wewnętrzny błąd formularza: brak miejsca części zeznania "
                              u"utworzonej później.");
        place->swap(FChilds.back());
        std::replace(PozostaleCzesci.begin(), PozostaleCzesci.end(), part.Miejsce, made);
        // What read the absent section reads the part now: it calculates and checks again.
        part.Miejsce->InvalidateValueLinks();
        FChilds.pop_back();
        if (made->Enabled() != pit36)
            made->SetEnabled(pit36);
    }
}

void TPITSkala::PowiazCzytajacegoZMiejscem() const {
    if (FMiejsceSekcji && FMiejsceSekcji->CalculationRunning())
        FMiejsceSekcji->PrepareRead();
}

void TPITSkala::WybranoCzesciPIT36() {
    if (FZbudowany)
        UtworzOdlozoneCzesci();
}

pugi::xml_node TPITSkala::CreateNode(pugi::xml_document& pDocument, pugi::xml_node* pNode) {
    UtworzOdlozoneCzesci();
    return TFormularzKogoData::CreateNode(pDocument, pNode);
}

void TPITSkala::LoadChilds(const pugi::xml_node& pNode, int32_t pOfset) {
    UtworzOdlozoneCzesci();
    TFormularzKogoData::LoadChilds(pNode, pOfset);
}

void TPITSkala::CheckLoadChilds(const pugi::xml_node& pNode, int32_t pOfset) {
    UtworzOdlozoneCzesci();
    TFormularzKogoData::CheckLoadChilds(pNode, pOfset);
}

} // namespace vimo
