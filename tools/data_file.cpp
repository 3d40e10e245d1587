// Writes a set's data file from its data text, as the program saves it (used for the sample
// set in resources/samples):
//
//   vimo-data-file SET.dtx SET.VIMO2016NG

#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/lib/ResourceMan.h"
#include "platform/TextCodec.h"
#include "resources/formgen/FormResources.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace vimo;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "użycie: vimo-data-file ZESTAW.dtx ZESTAW.VIMO2016NG\n");
        return 2;
    }
    docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    docwindow::TPlainDocuments documents;
    docwindow::TFormulWindowData data(documents);
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && bytes.empty()) {
        std::fprintf(stderr, "Brak pliku: %s\n", argv[1]);
        return 1;
    }
    formdoc::TStrings text;
    std::u16string line;
    for (char16_t c : cp1250ToUtf16(bytes)) {
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            text.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        text.push_back(line);
    if (!data.LoadData(u"", false, &text, false, false, false, false))
        return 1;
    data.BackupD7Q = false;
    data.SetDataFileName(utf8ToUtf16(argv[2]));
    return data.SaveData(nullptr, false, false, false, false) ? 0 : 1;
}
