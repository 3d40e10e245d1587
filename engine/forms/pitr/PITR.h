#pragma once

// Stand-in of the PIT-R information return until it is built: its scope, stand-alone or
// attached to a PIT-11.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/PersonNodes.h"

namespace vimo {

class TZakresPIT : public TPFEnum {
    VIMO_CLASS_NAME(TZakresPIT)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override {
        TPFEnum::InitializeChilds();
        Uproszczony = AddEnum<TEnumItem>();
        Rozszerzony = AddEnum<TEnumItem>();
    }
    TEnumItem* Uproszczony = nullptr;
    TEnumItem* Rozszerzony = nullptr;
};

class TPITR : public TCustomFormularzKogoData {
    VIMO_CLASS_NAME(TPITR)
    using TCustomFormularzKogoData::TCustomFormularzKogoData;
    void InitializeChilds() override {
        TCustomFormularzKogoData::InitializeChilds();
        Zakres = CreateChild<TZakresPIT>(true, u"Zakres");
    }
    std::u16string SymbolFormularza() override { return u"PIT-R"; }
    TZakresPIT* Zakres = nullptr;
};

class TVimoR : public TFormulDataList {
    VIMO_CLASS_NAME(TVimoR)
    using TFormulDataList::TFormulDataList;
    TFormNode* AddItem() override { return AddPITR(); }
    TPITR* AddPITR() { return CreateItem<TPITR>(true, u"PIT-R"); }
};

} // namespace vimo
