// A previous-year data file (the 2015 program's container, one block per document) read both
// ways the program reads it: by the previous-year importer, old and new (`TZestawOldVimoZOQ`
// into a set of the 2015 engine, its import tree built with the shipped conversion
// definitions and every part ticked, copied by `TZestawNew` into a 2016 set and written as
// its data text), and by the import dialog's own reading (`TPreviousYearReader::ReadFile`:
// link data, housing amounts, the matching 2016 documents).
#include "desktop/imports/previous/PreviousYearData.h"
#include "engine/transfer/include/DataTransferIntf.h"
#include "engine/transfer/include/DataTransferIntf2015.h"
#include "fuzz/FuzzSupport.h"
#include "importer/ConvertDefFile.h"
#include "importer/ImportSections.h"
#include "importer/ZestawNew.h"
#include "importer/ZestawOld.h"
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>

using namespace vimo;
using namespace vimo::importer;

namespace {

dti2015::CreateDataTransferSetFn gCreate2015 = nullptr;
dti::CreateDataTransferSetFn gCreate2016 = nullptr;

void tickAll(TCustomFormSection& node, int depth = 0) {
    node.SetChecked(1);
    for (const auto& s : node.Sections()) {
        s->SetChecked(1);
        for (const auto& i : s->Items())
            i->SetChecked(1);
    }
    if (depth < 16)
        for (const auto& c : node.Children())
            tickAll(*c, depth + 1);
}

void importWithTheImporter(const std::u16string& file) {
    TZestawOldVimoZOQ reader(gCreate2015);
    reader.OpenDefinitions(fuzz::importerDefinitions());
    ComPtr<dti2015::IDataTransferSet> old;
    if (!reader.LoadZestaw(file, old))
        return;
    // A set that says it was read holds its documents, a truncated one says why.
    if (!old || (reader.Truncated() && reader.ErrorList().empty()))
        __builtin_trap();
    ComPtr<TCustomFormSection> root;
    reader.LoadImportDataFromZestaw(root);
    if (!root)
        return;
    tickAll(*root);
    auto target = ComPtr<dti::IDataTransferSet>::attach(
        gCreate2016(static_cast<dti::TDataTransfer_RodzajRozliczenia>(
            std::clamp<int>(old->GetRodzajRozliczenia(), 1, 4))));
    if (!target)
        return;
    auto copier = MakeObject<TZestawNew>(target, false);
    copier->SaveImportDataToZestaw(*root);
    copier->StampForms();
    std::u16string text;
    (void)TransferZestawToText(target.get(), false, text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static DynamicLibrary engine2015(fuzz::engine2015Library());
    static DynamicLibrary engine2016(fuzz::engineLibrary());
    gCreate2015 = engine2015.get<dti2015::CreateDataTransferSetFn>("CreateDataTransferSet");
    gCreate2016 = engine2016.get<dti::CreateDataTransferSetFn>("CreateDataTransferSet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::scratchFolder() + "/zestaw.Vimo2015NG";
    fuzz::putFile(path, fuzz::bytesOf(data, size));
    const std::u16string file = utf8ToUtf16(path);
    try {
        importWithTheImporter(file);
    } catch (const PolishError&) {
    }
    calc::modules::TForm_Import2015 dialog;
    imports::TPreviousYearReader reader(dialog);
    try {
        reader.ReadFile(file);
    } catch (const PolishError&) {
    }
    return 0;
}
