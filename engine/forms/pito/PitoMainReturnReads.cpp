#include "engine/forms/pito/PitoMainReturnReads.h"

#include "engine/core/GlobalSettings.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "platform/ScopeGuard.h"

#include <pugixml.hpp>

#include <atomic>
#include <limits>

namespace vimo::pito {
namespace {

// Numbers far below those of any tree and below the offsets a copy of a return adds to them;
// no two nodes of one tree get the same one until a thousand million of these nodes were made.
int32_t NumerPozaDrzewem() {
    static std::atomic<uint32_t> next{0};
    constexpr int32_t kPierwszy = std::numeric_limits<int32_t>::min() + 1024;
    constexpr uint32_t kIle = 1u << 30;
    return kPierwszy + static_cast<int32_t>(next.fetch_add(1, std::memory_order_relaxed) % kIle);
}

} // namespace

TPITO_OdczytZeznaniaGlownego::TPITO_OdczytZeznaniaGlownego(TFormNode* AParent, bool AEnable,
                                                           std::u16string ACaption, TCo ACo)
    : TFormNode(AParent, AEnable, std::move(ACaption)), FCo(ACo) {}

TPITO_OdczytZeznaniaGlownego* TPITO_OdczytZeznaniaGlownego::Utworz(TPITO& AAnnex, TCo ACo) {
    TGlobalSettings* context = AAnnex.GlobalSettings();
    const int32_t last = context->ExchangeObjID(NumerPozaDrzewem() - 1);
    auto restore = ScopeGuard([context, last] { context->ExchangeObjID(last); });
    return NewNode<TPITO_OdczytZeznaniaGlownego>(&AAnnex, true, std::u16string(), ACo);
}

pugi::xml_node TPITO_OdczytZeznaniaGlownego::CreateNode(pugi::xml_document&, pugi::xml_node*) {
    return {};
}

uint8_t TPITO_OdczytZeznaniaGlownego::Odczytaj() {
    auto* annex = static_cast<TPITO*>(Parent());
    TPITOZeznanieGlowne* main = annex->ZeznanieGlowne();
    if (FCo == TCo::Rodzaj)
        return static_cast<uint8_t>(main ? main->PITORodzajZeznania() : TPITORodzajZeznania::Inne);
    return annex->JestPITSkala() && main->PITOOpodatkowanieWspolne() ? 1 : 0;
}

void TPITO_OdczytZeznaniaGlownego::DoCalculate() {
    FLiczy = true;
    auto reading = ScopeGuard([this] { FLiczy = false; });
    FWartosc = Odczytaj();
    FPoliczona = true;
}

uint8_t TPITO_OdczytZeznaniaGlownego::Wartosc() {
    // Asked while it reads (a rule of the return it reads asks the annex): the asking node reads
    // the return itself, as every position did.
    if (FLiczy)
        return Odczytaj();
    PrepareRead();
    // Not calculated by the read (while data is loaded, with calculations off, in a check pass
    // before it was calculated again): the asking node reads the return itself as well.
    if (!FPoliczona || ToCalculate())
        return Odczytaj();
    return FWartosc;
}

TPITORodzajZeznania TPITO_OdczytZeznaniaGlownego::Rodzaj() {
    return static_cast<TPITORodzajZeznania>(Wartosc());
}

bool TPITO_OdczytZeznaniaGlownego::OpodatkowanieWspolne() {
    return Wartosc() != 0;
}

} // namespace vimo::pito
