// The pre-filled return of the tax administration (the PIT-37 or PIT-38 XML the service gives)
// read into a new set of the engine library (`TXMLRozliczenie`), as the tax-return window
// reads it; every form of the set made and each of its fields read back as text and amount.
#include "desktop/imports/prefilled/Core.h"
#include "desktop/imports/prefilled/XMLRozliczenie.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::imports;

namespace {

void readBack(IDataTransferForm& form, int depth) {
    const int32_t items = form.ItemCount();
    for (int32_t i = 0; i < items; ++i)
        if (auto item = ComPtr<IDataTransferItem>::attach(form.GetItem(i))) {
            BstrHolder shown(item->GetAsText());
            (void)item->GetAsCurr();
        }
    if (depth > 8)
        return;
    const int32_t children = form.ChildFormCount();
    for (int32_t i = 0; i < children; ++i)
        if (auto child = ComPtr<IDataTransferForm>::attach(form.GetChildFormIntf(i)))
            readBack(*child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static DynamicLibrary engine(fuzz::engineLibrary());
    CoreInstance().CalcModule().Create =
        engine.get<CreateDataTransferSetFn>("CreateDataTransferSet");
    // The program's country table and office directory, in small.
    auto& dict = CoreInstance().DictionaryModule();
    dict.ReadKraje = [] {
        return std::vector<TKrajeRecord>{{u"PL", u"POLSKA"}, {u"DE", u"NIEMCY"}};
    };
    dict.ReadUrzedySkarbowe = [] {
        return std::vector<TUrzedySkarboweRecord>{{u"1471", u"Urząd Skarbowy Warszawa-Ursynów"}};
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<TXMLRozliczenie> reader;
    try {
        reader = std::make_unique<TXMLRozliczenie>(utf8ToUtf16(fuzz::bytesOf(data, size)));
    } catch (const PolishError&) {
        return 0;
    }
    const ComPtr<IDataTransferSet>& set = reader->DataTramsferSet();
    if (!set)
        return 0;
    const int32_t forms = set->FormCount();
    for (int32_t i = 0; i < forms; ++i)
        if (auto form = ComPtr<IDataTransferForm>::attach(set->GetForms(i)))
            readBack(*form, 0);
    return 0;
}
