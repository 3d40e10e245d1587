#pragma once

// The callback object the print module is given when the document window binds it: stored
// data of the module in the settings section "PrinterParams_<DataType>", and the print
// definitions of a form symbol, from a file beside the program or from the program's
// resources.

#include "base/containers/InterfacedObject.h"
#include "desktop/docwindow/print/FormZOQModuleIntf.h"

#include <string>
#include <vector>

namespace vimo::docwindow {

class TFormZOQFeedBack : public TKuvoLibInterfacedObject, public IFeedBack {
public:
    TFormZOQFeedBack();

    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        return TKuvoLibInterfacedObject::QueryInterface(iid, obj);
    }
    int32_t _AddRef() override { return TKuvoLibInterfacedObject::_AddRef(); }
    int32_t _Release() override { return TKuvoLibInterfacedObject::_Release(); }

    int16_t LoadData(const TOleVariant* DataID, int32_t DataType, TOleVariant* Data) override;
    int16_t SaveData(const TOleVariant* DataID, int32_t DataType, const TOleVariant* Data) override;
    HRESULT DeleteData(const TOleVariant* DataID, int32_t DataType) override;
    HRESULT RegisterFormDefinition(IMain_ver1_1* Main, const TOleVariant* FormSymbol) override;

    // The folder definition files are looked for in (with a trailing "/"); the program's.
    std::string ProgramFolder;

protected:
    ~TFormZOQFeedBack() override = default;
    void* interfaceFor(const TGUID& iid) override;
    // The module definitions are handed to: the one the document window bound.
    virtual ComPtr<IMain_ver1_0> Module();
    // Registers the definitions of a symbol with the module; the number registered.
    int32_t RegisterDefinitions(const std::u16string& symbol);
};

// The settings section of a kind of stored data.
std::u16string PrinterParamsSection(int32_t DataType);

// Registers a definition text with a module: leading empty lines dropped, a first line holding
// a "UTF-8" declaration cut to start at "<ROOT>" (or dropped when it holds none). The number of
// definitions registered.
int32_t RegisterDefinitionText(IMain_ver1_0& Main, std::vector<std::u16string> lines);

} // namespace vimo::docwindow
