#include "engine/transfer/FormKinds.h"

namespace vimo::transfer {

std::u16string kindSymbol(FormKind kind) {
    static constexpr const char16_t* kSymbols[kFormKindCount] = {
        u"PIT16A", u"PIT19A", u"PIT28",  u"PIT36",     u"PIT36L", u"PIT37", u"PIT38", u"PIT39",
        u"PITCFC", u"PIT28A", u"PIT28B", u"PIT2K",     u"PITB",   u"PITBR", u"PITD",  u"PITDS",
        u"PITM",   u"PITO",   u"PITZ",   u"PITZG",     u"ORDZU",  u"SPRMT", u"SSER",  u"SSERA",
        u"SSEA",   u"PIT11",  u"PITR",   u"PIT40A11A", u"PIT8C",  u"UPOA",  u"USP1",  u"USP2",
        u"ZAP3",   u"USP4",   u"PITOP",  u"PITWZ"};
    const auto k = static_cast<size_t>(kind);
    return k < static_cast<size_t>(kFormKindCount) ? kSymbols[k] : u"";
}

} // namespace vimo::transfer
