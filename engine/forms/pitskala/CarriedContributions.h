#pragma once

// The social and health contributions of a person that cap the extra child-relief refund: a
// total of eight parts, each carried from one of the person's other returns in the set, and the
// question whether the program fills the parts.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsNumeric.h"

namespace vimo {

class TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow : public TPoleLogiczneTakNie {
    VIMO_CLASS_NAME(TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow)
    using TPoleLogiczneTakNie::TPoleLogiczneTakNie;
    void CheckErrors() override;
};

// Where a part is carried from.
enum class TZrodloSkladki : uint8_t {
    SpoleczPIT28,
    SpoleczPIT36PIT37,
    SpoleczPIT36L,
    ZdrowPIT16A,
    ZdrowPIT19A,
    ZdrowPIT28,
    ZdrowPIT36PIT37,
    ZdrowPIT36L
};

// One part: the contribution shown on the source return less what was deducted there.
class TSkladkaZInnegoZeznania : public TKwota2Nieujemna {
public:
    TSkladkaZInnegoZeznania(TFormNode* AParent, bool AEnabled, std::u16string ACaption,
                            TZrodloSkladki AZrodlo)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FZrodlo(AZrodlo) {}
    void DoCalculate() override;
    TZrodloSkladki Zrodlo() const noexcept { return FZrodlo; }

private:
    TZrodloSkladki FZrodlo;
};

#define VIMO_SKLADKA_CZESC(Name, Zrodlo)                                                           \
    class Name : public TSkladkaZInnegoZeznania {                                                  \
        VIMO_CLASS_NAME(Name)                                                                      \
        Name(TFormNode* AParent, bool AEnabled = true, std::u16string ACaption = {})               \
            : TSkladkaZInnegoZeznania(AParent, AEnabled, std::move(ACaption), Zrodlo) {}           \
    };
VIMO_SKLADKA_CZESC(TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28, TZrodloSkladki::SpoleczPIT28)
VIMO_SKLADKA_CZESC(TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37, TZrodloSkladki::SpoleczPIT36PIT37)
VIMO_SKLADKA_CZESC(TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L, TZrodloSkladki::SpoleczPIT36L)
VIMO_SKLADKA_CZESC(TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A, TZrodloSkladki::ZdrowPIT16A)
VIMO_SKLADKA_CZESC(TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A, TZrodloSkladki::ZdrowPIT19A)
VIMO_SKLADKA_CZESC(TPIT36PIT37_ppSkladNaUbezpZdrowPIT28, TZrodloSkladki::ZdrowPIT28)
VIMO_SKLADKA_CZESC(TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37, TZrodloSkladki::ZdrowPIT36PIT37)
VIMO_SKLADKA_CZESC(TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L, TZrodloSkladki::ZdrowPIT36L)
#undef VIMO_SKLADKA_CZESC

// The person's contributions total C: the sum of the eight parts.
class TPIT36PIT37_SkladNaUbezpSpoleczIZdrow : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_SkladNaUbezpSpoleczIZdrow)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow* PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow = nullptr;
    TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28* PIT36PIT37_ppSkladNaUbezpSpoleczPIT28 = nullptr;
    TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37 =
        nullptr;
    TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L = nullptr;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A* PIT36PIT37_ppSkladNaUbezpZdrowPIT16A = nullptr;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A* PIT36PIT37_ppSkladNaUbezpZdrowPIT19A = nullptr;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT28* PIT36PIT37_ppSkladNaUbezpZdrowPIT28 = nullptr;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37* PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37 = nullptr;
    TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L* PIT36PIT37_ppSkladNaUbezpZdrowPIT36L = nullptr;
    // The eight parts in the order they add up.
    std::array<TSkladkaZInnegoZeznania*, 8> Czesci() const;
};

} // namespace vimo
