// A saved set of forms (the XML text of a return set) loaded into a new set of the engine and
// calculated, as a data file's set is when it is opened.
#include "engine/core/NodeXml.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/exports/EngineRegistration.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"

using namespace vimo;

namespace {

// Runs the passes and takes every changed object out, as the data-transfer layer does after
// every change.
void drain(TFormNode& node, int depth = 0) {
    while (TFormNode* n = node.GetNextModifedObject())
        if (n != &node && n->HasRegisterChanges() && depth < 64)
            drain(*n, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RejestrujRozszerzeniaSilnika();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(fuzz::bytesOf(data, size));
    auto set = NewRoot<TZestawFormularzy>(rroPodatnika);
    try {
        LoadBranchFromXmlText(*set, xml);
    } catch (const PolishError&) {
        return 0;
    }
    drain(*set);
    (void)SaveBranchToXmlText(*set);
    return 0;
}
