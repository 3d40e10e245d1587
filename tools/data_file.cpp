// Writes a set's data file from its data text, as the program saves it (used for the sample
// set in resources/samples):
//
//   vimo-data-file SET.dtx SET.VIMO2016NG

#include "base/resources/ResourceMan.h"
#include "desktop/app/CommandLineFiles.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <cstdio>

using namespace vimo;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "użycie: vimo-data-file ZESTAW.dtx ZESTAW.VIMO2016NG\n");
        return 2;
    }
    docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    docwindow::TPlainDocuments documents;
    docwindow::TFormulWindowData data(documents);
    // The text is read as the batch road reads a data text.
    formdoc::TStrings text;
    if (!app::ReadTextFileLines(argv[1], text)) {
        std::fprintf(stderr, "Brak pliku: %s\n", argv[1]);
        return 1;
    }
    if (!data.LoadData(u"", false, &text, false, false, false, false))
        return 1;
    data.BackupD7Q = false;
    data.SetDataFileName(utf8ToUtf16(argv[2]));
    return data.SaveData(nullptr, false, false, false, false) ? 0 : 1;
}
