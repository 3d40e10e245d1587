#include "engine/forms/pitskala/DeferredParts.h"

#include "engine/forms/pitskala/BaseIncreases.h"
#include "engine/forms/pitskala/MonthlyTables.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "platform/PolishError.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

namespace vimo {

namespace pitskala_parts {

namespace {

using TMaker = TFormNode* (*)(TPITSkala&);

template <class T> TFormNode* make(TPITSkala& AForm) {
    return AForm.CreateChild<T>();
}

constexpr std::array<TMaker, static_cast<size_t>(TOdkladana::Count)> kMakers = {
    &make<TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow>,
    &make<TPIT36_ZryczPodDochArt44Ust1bMalzonkow>,
    &make<TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow>,
    &make<TPIT36_NalezneZalArt44Ust1Malzonkow>,
    &make<TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow>,
};

// Every part of a kind is made of the same nodes; the count is what the stand-in keeps numbers
// for. The counts of the parts as they are made now are known from the start, so that the first
// return of a process leaves its parts for later too; every part made whole puts the count it
// took in their place (the test of the parts checks the two agree). Returns are made on more
// than one thread, so the counts are shared atomically.
constexpr std::array<int32_t, static_cast<size_t>(TOdkladana::Count)> kZnaneLiczby = {31, 27, 27,
                                                                                      27, 27};
static_assert(kZnaneLiczby.size() == 5, "a count for every part, in gLiczby too");
std::array<std::atomic<int32_t>, static_cast<size_t>(TOdkladana::Count)> gLiczby = {
    kZnaneLiczby[0], kZnaneLiczby[1], kZnaneLiczby[2], kZnaneLiczby[3], kZnaneLiczby[4]};

} // namespace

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
    // What the switch of the parts makes of them: on for a PIT-36 (also while nothing is chosen).
    const bool pit36 = !PITSkala_CzymJestem || PITSkala_CzymJestem->Empty() ||
                       !PITSkala_CzymJestem->JestemPIT37->Value();
    TGlobalSettings* context = GlobalSettings();
    for (const TOdlozonaCzesc& part : parts) {
        const int32_t last = context->ExchangeObjID(part.PierwszyNumer - 1);
        TFormNode* made =
            pitskala_parts::Utworz(*this, static_cast<pitskala_parts::TOdkladana>(part.Rodzaj));
        const int32_t used = context->ExchangeObjID(last) - (part.PierwszyNumer - 1);
        if (used != part.LiczbaWezlow)
            throw PolishError(u"Wewnętrzny błąd formularza: część zeznania utworzona później ma "
                              u"inną liczbę pól niż zachowana dla niej.");
        // The part takes the stand-in's place among the children (it was appended last) and
        // among the closing parts; the stand-in goes.
        const auto place = std::find_if(FChilds.begin(), FChilds.end(), [&](const auto& AChild) {
            return AChild.get() == part.Miejsce;
        });
        if (place == FChilds.end() || FChilds.back().get() != made)
            throw PolishError(u"Wewnętrzny błąd formularza: brak miejsca części zeznania "
                              u"utworzonej później.");
        place->swap(FChilds.back());
        std::replace(PozostaleCzesci.begin(), PozostaleCzesci.end(), part.Miejsce, made);
        FChilds.pop_back();
        if (made->Enabled() != pit36)
            made->SetEnabled(pit36);
    }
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
