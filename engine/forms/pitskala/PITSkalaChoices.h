#pragma once

// Choice fields declared with the PIT-36/PIT-37 return: which of the two returns a form is, and
// the way of taxation.

#include "engine/core/FormFieldsBasic.h"

namespace vimo {

class TJestemPIT37 : public TEnumItem {
    VIMO_CLASS_NAME(TJestemPIT37)
    using TEnumItem::TEnumItem;
};

class TJestemPIT36 : public TEnumItem {
    VIMO_CLASS_NAME(TJestemPIT36)
    using TEnumItem::TEnumItem;
};

class TPITSkala_CzymJestem : public TPFEnum {
    VIMO_CLASS_NAME(TPITSkala_CzymJestem)
    using TPFEnum::TPFEnum;

    TJestemPIT37* JestemPIT37 = nullptr;
    TJestemPIT36* JestemPIT36 = nullptr;

    void InitializeChilds() override;
    // The choice never counts as data of the user and survives emptying the form.
    bool BrakDanychUzytkownika() override { return true; }
    void SetDeepEmpty(bool Value) override {}
    // Switching between the two returns enables the parts that only one of them has (and makes
    // the PIT-36 ones a return made as a PIT-37 left for later).
    void SetValue(uint8_t Value) override;
    void SetEmpty(bool Value) override;
};

class TOpodatkowIndywidualne : public TEnumItem {
    VIMO_CLASS_NAME(TOpodatkowIndywidualne)
    using TEnumItem::TEnumItem;
};
class TOpodatkowWspolnieZMalzonkiemZyjacym : public TEnumItem {
    VIMO_CLASS_NAME(TOpodatkowWspolnieZMalzonkiemZyjacym)
    using TEnumItem::TEnumItem;
};
class TOpodatkowWspolnieZMalzonkiemZmarlym : public TEnumItem {
    VIMO_CLASS_NAME(TOpodatkowWspolnieZMalzonkiemZmarlym)
    using TEnumItem::TEnumItem;
};
class TOpodatkowJakoOsSamotnieWychowDzieci : public TEnumItem {
    VIMO_CLASS_NAME(TOpodatkowJakoOsSamotnieWychowDzieci)
    using TEnumItem::TEnumItem;
};

class TPIT36PIT37_SposOpodatkowania : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36PIT37_SposOpodatkowania)
    using TPFEnum::TPFEnum;

    TOpodatkowIndywidualne* OpodatkowIndywidualne = nullptr;
    TOpodatkowWspolnieZMalzonkiemZyjacym* OpodatkowWspolnieZMalzonkiemZyjacym = nullptr;
    TOpodatkowWspolnieZMalzonkiemZmarlym* OpodatkowWspolnieZMalzonkiemZmarlym = nullptr;
    TOpodatkowJakoOsSamotnieWychowDzieci* OpodatkowJakoOsSamotnieWychowDzieci = nullptr;

    void InitializeChilds() override;
    // Joint taxation with a living or a deceased spouse.
    bool Wspolnie();
};

} // namespace vimo
