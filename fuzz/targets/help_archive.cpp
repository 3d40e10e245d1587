// The help-text archive reader, over a plain archive or a W7Q container holding one: the load,
// then every document of its index and a few names that take the lookup's other roads.
#include "base/formats/W7QFile.h"
#include "base/resources/HTAFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"

using namespace vimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(fuzz::bytesOf(data, size));
    tHTAFile hta;
    try {
        hta.LoadFromStream(&bytes);
    } catch (const PolishError&) {
        return 0;
    }
    // An archive served out of a container came from a block that reads without damage.
    if (bytes.compare(0, 6, "\xFF\xFF\xFFW7Q") == 0) {
        TW7QFile container(&bytes, false);
        std::string block;
        container.LoadBlock(block);
        if (container.Err() != w7qOk)
            __builtin_trap();
    }
    std::vector<std::u16string> names;
    for (const auto& line : hta.index())
        names.push_back(line.substr(0, line.find(u'=')));
    for (const char16_t* name : {u"index.htm", u"pages/Index%20A.HTM", u"\u00c5\u0082.htm"})
        names.push_back(name);
    for (const auto& name : names) {
        std::string out;
        try {
            hta.CopyToStream(&out, name);
        } catch (const PolishError&) {
        }
    }
    const std::string extra = "dopisany";
    hta.AddFromStream(&extra, u"nowy.htm");
    std::string out;
    hta.CopyToStream(&out, u"nowy.htm");
    return 0;
}
