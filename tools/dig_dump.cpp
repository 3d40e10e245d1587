// vimo-dig-dump: prints the element list of a form layout text (Windows-1250, with or
// without its ".DIG_" first line) in the canonical one-line-per-element form.

#include "desktop/formdoc/model/DigLayout.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    using namespace vimo;
    if (argc != 2) {
        std::cerr << "usage: vimo-dig-dump <layout text>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "Nie można otworzyć pliku: " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::u16string text = cp1250ToUtf16(bytes.str());
    if (text.rfind(u".DIG_", 0) == 0) {
        const size_t eol = text.find(u'\n');
        text.erase(0, eol == std::u16string::npos ? text.size() : eol + 1);
    }
    try {
        formdoc::TSourceElementList list;
        formdoc::ReadDigLayoutText(text, list, 1);
        std::cout << utf16ToUtf8(formdoc::DumpElementList(list));
    } catch (const PolishError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
