#pragma once

// One base class per family of government forms over the engine-backed calculator, so that
// code can ask which form a calculator computes without knowing its version; the collection
// of a return's PIT/BR annexes; the field functions of the 1 % designation.

#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "platform/Interface.h"

#include <functional>
#include <memory>
#include <vector>

namespace vimo::calc {

class TPolaFormulPITBR;

// Calculators in insertion order; not owned.
class IFormulCollection {
public:
    virtual ~IFormulCollection() = default;
    virtual int32_t Count() const = 0;
    virtual void Add(TPolaFormulVimoCalc* formulItem) = 0;
    virtual TPolaFormulVimoCalc* GetFormulItem(int32_t index) const = 0;
};

class TPITBRCollection : public IFormulCollection {
public:
    // Null for an index out of range or an item that is not a PIT/BR calculator.
    virtual TPolaFormulPITBR* GetPITBR(int32_t index) const = 0;
};

class TFormulCollection : public virtual IFormulCollection {
public:
    int32_t Count() const override { return static_cast<int32_t>(FList.size()); }
    void Add(TPolaFormulVimoCalc* formulItem) override { FList.push_back(formulItem); }
    TPolaFormulVimoCalc* GetFormulItem(int32_t index) const override;

protected:
    std::vector<TPolaFormulVimoCalc*> FList;
};

class TPITBRCollection_Impl : public TPITBRCollection {
public:
    int32_t Count() const override { return FItems.Count(); }
    void Add(TPolaFormulVimoCalc* formulItem) override { FItems.Add(formulItem); }
    TPolaFormulVimoCalc* GetFormulItem(int32_t index) const override {
        return FItems.GetFormulItem(index);
    }
    TPolaFormulPITBR* GetPITBR(int32_t index) const override;

private:
    TFormulCollection FItems;
};

using TPITBRCollectionPtr = std::shared_ptr<TPITBRCollection>;

// Family bases (no fields of their own).
class TPolaFormulPIT36 : public TPolaFormulVimoCalc {
public:
    virtual TPITBRCollectionPtr PITBRCollection() = 0;
};
class TPolaFormulPIT36L : public TPolaFormulVimoCalc {
public:
    virtual TPITBRCollectionPtr PITBRCollection() = 0;
};
class TPolaFormulPIT37 : public TPolaFormulVimoCalc {};
class TPolaFormulPIT16A : public TPolaFormulVimoCalc {};
class TPolaFormulPIT19A : public TPolaFormulVimoCalc {};
class TPolaFormulPIT28 : public TPolaFormulVimoCalc {};
class TPolaFormulPIT28A : public TPolaFormulVimoCalc {};
class TPolaFormulPIT28B : public TPolaFormulVimoCalc {};
class TPolaFormulPIT38 : public TPolaFormulVimoCalc {};
class TPolaFormulPIT39 : public TPolaFormulVimoCalc {};
class TPolaFormulPITCFC : public TPolaFormulVimoCalc {};
class TPolaFormulPITO : public TPolaFormulVimoCalc {};
class TPolaFormulPITD : public TPolaFormulVimoCalc {};
class TPolaFormulPIT2K : public TPolaFormulVimoCalc {};
class TPolaFormulPITB : public TPolaFormulVimoCalc {};
class TPolaFormulPITBR : public TPolaFormulVimoCalc {};
class TPolaFormulPITDS : public TPolaFormulVimoCalc {};
class TPolaFormulPITZ : public TPolaFormulVimoCalc {};
class TPolaFormulPITZG : public TPolaFormulVimoCalc {};
class TPolaFormulPITM : public TPolaFormulVimoCalc {};
class TPolaFormulORDZU : public TPolaFormulVimoCalc {};
class TPolaFormulUPOA : public TPolaFormulVimoCalc {};
class TPolaFormulSPRMT : public TPolaFormulVimoCalc {};
class TPolaFormulZAP3 : public TPolaFormulVimoCalc {};
class TPolaFormulUSPW : public TPolaFormulVimoCalc {};

// The field functions of the form modules (the program exports them by name too).
void PytanieOPP(TFieldFunctionAsk ask, int32_t id, int32_t nrPola, TPITFormulCalc* method,
                int32_t reserved);
void InfoCelSzczegolowyProc(TFieldFunctionAsk ask, int32_t id, int32_t nrPola,
                            TPITFormulCalc* method, int32_t reserved);
// Puts both into the program's table of field functions.
void RegisterFormFamilyFunctions();

// How a web page is opened with the system's handler; the program installs it.
void SetOpenWebPage(std::function<void(std::u16string_view url)> open);
inline constexpr std::u16string_view kOPPInfoPage = u"https://www.gov.pl/web/pozytek/wykaz-opp";

// A no-op formatting hook of the OPP field group.
inline void FormatujPolaOPP(TPITFormulCalc*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                            uint16_t, uint16_t, uint16_t) {}

} // namespace vimo::calc
