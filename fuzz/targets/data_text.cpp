// The "number;value" data text of a return, through the engine library's exports as a host
// drives them: the library is loaded by file, a PIT-37 set is made, each line's field (found by
// its number, or else by its symbol) takes the value as typed text, the set is calculated and
// every field of the return is read back as text and as an amount.
#include "engine/transfer/include/DataTransferIntf.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/Interface.h"
#include "platform/TextCodec.h"

#include <charconv>

using namespace vimo;
using namespace vimo::dti;

namespace {

constexpr size_t kMaxLines = 400;

CreateDataTransferSetFn gCreateSet = nullptr;

ComPtr<IDataTransferItem> itemOf(IDataTransferForm& form, std::string_view field) {
    unsigned number = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (ec == std::errc() && end == field.data() + field.size() && number > 0 && number <= 65535)
        return ComPtr<IDataTransferItem>::attach(form.FindItem(static_cast<uint16_t>(number)));
    BstrHolder symbol(utf8ToUtf16(field));
    return ComPtr<IDataTransferItem>::attach(form.FindItem(symbol.get()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static DynamicLibrary engine(fuzz::engineLibrary());
    gCreateSet = engine.get<CreateDataTransferSetFn>("CreateDataTransferSet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto set = ComPtr<IDataTransferSet>::attach(gCreateSet(rrPodatnika));
    auto pit37 =
        ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    if (!pit37)
        __builtin_trap();

    const std::string_view text = fuzz::bytesOf(data, size);
    size_t lines = 0;
    for (size_t start = 0; start < text.size() && lines < kMaxLines; ++lines) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto sep = line.find(';');
        if (line.empty() || line[0] == '#' || sep == std::string_view::npos)
            continue;
        if (auto item = itemOf(*pit37, line.substr(0, sep))) {
            BstrHolder value(utf8ToUtf16(line.substr(sep + 1)));
            item->SetAsText(value.get());
        }
    }
    set->Calculate();

    const int32_t count = pit37->ItemCount();
    for (int32_t i = 0; i < count; ++i)
        if (auto item = ComPtr<IDataTransferItem>::attach(pit37->GetItem(i))) {
            BstrHolder shown(item->GetAsText());
            (void)item->GetAsCurr();
        }
    return 0;
}
