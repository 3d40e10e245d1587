/*
 * Ties each form version to the calculator of its form family: a class here derives from that
 * family calculator through TModuleCalc, which also points it at the merged module resources, and
 * overrides only what differs for the version. DoFieldsOrder supplies the section keys that
 * AnswerFieldsOrder joins into the tab-order answer, and CreateLinks is overridden, emptied or
 * left inherited from class to class. RegisterCalcModule creates a calculator with make_unique and
 * no arguments, so a class registered that way must stay default-constructible and any per-form
 * state, such as an index, has to be set after creation.
 */
#pragma once

// The calculator classes of the form-version modules not declared in their own header; each
// is defined in the source file named after its module.

#include "desktop/calc/modules/ModuleProtocol.h"

namespace vimo::calc::modules {

// The stringized class name joins the empty u"" literal and so becomes UTF-16 text. For the
// classes below it equals the calcClass text of the module's table row, so renaming a class
// without its row makes the two disagree. GetMainForm is only declared here: a class that uses the
// macro must define it in its own source.
#define VIMO_MODULE_CALC_COMMON(Cls)                                                               \
    ComPtr<dti::IDataTransferForm> GetMainForm(                                                    \
        dti::IDataTransferSet* zestaw, TPITFormulCalc* parentCalc, int32_t indexZal) override;     \
    std::u16string ClassName() const override {                                                    \
        return u"" #Cls;                                                                           \
    }

class TPolaFormulPIT16A_9 : public TModuleCalc<TPolaFormulPIT16A> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPIT16A_9)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulPIT19A_8 : public TModuleCalc<TPolaFormulPIT19A> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPIT19A_8)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulPIT28_19A : public TModuleCalc<TPolaFormulPIT28> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPIT28_19A)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
    // Decided from the calculator's alias at the time of the call, so there is no stored flag to
    // keep in step.
    bool OrgToJestPIT28() const { return CzyWlasnyAlias(u"P28_19A"); }
};

class TPolaformulP28A_16A : public TModuleCalc<TPolaFormulPIT28A> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaformulP28A_16A)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
    // The index counts from 0 and the number from 1: the default FIndex 0 gives 1, and FIndex 2
    // gives 3.
    int32_t nrPIT28A() const noexcept { return FIndex + 1; }
    int32_t FIndex = 0;
};

class TPolaformulP28B_14 : public TModuleCalc<TPolaFormulPIT28B> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaformulP28B_14)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
    // Same shift as in the P28A_16A class: the stored index is zero-based, the number returned
    // starts at 1.
    int32_t nrPIT28B() const noexcept { return FIndex + 1; }
    int32_t FIndex = 0;
};

class TPolaFormulPIT36L_12 : public TModuleCalc<TPolaFormulPIT36L> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPIT36L_12)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
    TPITBRCollectionPtr PITBRCollection() override;
};

class TPolaFormulPIT38_11A : public TModuleCalc<TPolaFormulPIT38> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPIT38_11A)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulPIT39_7A : public TModuleCalc<TPolaFormulPIT39> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPIT39_7A)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

// CreateLinks is not overridden, so a call runs the version inherited from the base. That differs
// from the classes below that give it an empty body.
class TPolaFormulPITCFC_2 : public TModuleCalc<TPolaFormulPITCFC> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPITCFC_2)
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulPITD_26 : public TModuleCalc<TPolaFormulPITD> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPITD_26)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
    bool StayCreateLinks = false;
};

// The empty CreateLinks is deliberate in effect: it replaces the inherited one, so a call does
// nothing here. Removing the override would bring the base behaviour back.
class TPolaformulPIT2K_8B : public TModuleCalc<TPolaFormulPIT2K> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaformulPIT2K_8B)
    void CreateLinks() override {}
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulPITZG_5B : public TModuleCalc<TPolaFormulPITZG> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPITZG_5B)
    void CreateLinks() override {}
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulPITB_14A : public TModuleCalc<TPolaFormulPITB> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPITB_14A)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
    int32_t nrPITB() const noexcept { return FIndex + 1; }
    int32_t FIndex = 0;
    bool FToJestPITB = false;
};

class TPolaFormulPITZ_6A : public TModuleCalc<TPolaFormulPITZ> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPITZ_6A)
    void CreateLinks() override {}
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

// Built on the PITB calculator, so a dynamic_cast to TPolaFormulPITB succeeds for this class as
// well as for TPolaFormulPITB_14A. Code that must tell them apart needs the concrete class or
// another test.
class TPolaFormulSSER_5 : public TModuleCalc<TPolaFormulPITB> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulSSER_5)
    void CreateLinks() override {}
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

// This class, TPolaFormulSERA_3 and TPolaFormulPITDS_1 share the TPolaFormulPITDS base, so a cast
// to that base does not separate them.
class TPolaFormulSSEA_2 : public TModuleCalc<TPolaFormulPITDS> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulSSEA_2)
    void CreateLinks() override {}
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulSERA_3 : public TModuleCalc<TPolaFormulPITDS> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulSERA_3)
    void CreateLinks() override {}
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulPITM_7A : public TModuleCalc<TPolaFormulPITM> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPITM_7A)
    void CreateLinks() override {}
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulPITDS_1 : public TModuleCalc<TPolaFormulPITDS> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPITDS_1)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
    int32_t FIndex = 0;
    bool FToJestPITDS = false;
};

class TPolaFormulPITBR_1 : public TModuleCalc<TPolaFormulPITBR> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulPITBR_1)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
    int32_t FIndex = 0;
    // Carries the same name as the flag in TPolaFormulPITDS_1, but it is a separate member:
    // setting one has no effect on the other.
    bool FToJestPITDS = false;
};

class TPolaFormulZap3_3 : public TModuleCalc<TPolaFormulZAP3> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulZap3_3)
    void CreateLinks() override;
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

class TPolaFormulORDZU_2B : public TModuleCalc<TPolaFormulORDZU> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulORDZU_2B)
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

// DoFieldsOrder is not overridden, so the empty body from TModuleCalc applies and the key list
// stays as it was passed in.
class TPolaFormulUPOA_4 : public TModuleCalc<TPolaFormulUPOA> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulUPOA_4)
    void CreateLinks() override;
    // A byte string, unlike the UTF-16 texts used elsewhere in these classes, so it needs a
    // conversion before it can go into a field text.
    std::string FUPOData;
};

class TPolaFormulSPROF_1 : public TModuleCalc<TPolaFormulSPRMT> {
public:
    VIMO_MODULE_CALC_COMMON(TPolaFormulSPROF_1)
    void DoFieldsOrder(std::vector<std::u16string>& list) override;
};

#undef VIMO_MODULE_CALC_COMMON

// The department list of the special agricultural production, header first.
const TTabWyboruDyn& DepartmentTable();
// The country dictionary of the business annexes, header first: by name or by code.
const TTabWyboruDyn& CountryDictionary(bool byCode);

// One registration function per module, in the order of the module table.
void RegisterP16A_9();
void RegisterP19A_8();
void RegisterP28_19A();
void RegisterP28A_16A();
void RegisterP28B_14();
void RegisterPITD_26();
void RegisterPIT2K_8B();
void RegisterP36l_12();
void RegisterPIT38_11A();
void RegisterPIT39_7A();
void RegisterPcfc_2();
void RegisterPITZG_5B();
void RegisterPITb_14A();
void RegisterPITZ_6A();
void RegisterSSER_5();
void RegisterSSEA_2();
void RegisterSERA_3();
void RegisterPITM_7A();
void RegisterPITDS_1();
void RegisterPITBR_1();
void RegisterZap3_3();
void RegisterOrzu_2b();
void RegisterUPOA_4();
// This module has no calculator class: its row leaves calcClass empty and is InfoOnly, so
// RegisterModule passes on just the calculation, format and info procedures.
void RegisterUPOB_4();
void RegisterSprof_1();

} // namespace vimo::calc::modules
