// Draws one page of a print definition, filled from a data text, to a PNG or PDF file: for
// checking the generated print definitions and for screenshots.
//
//   vimo-print-render DEFINITION [--data DATA.txt] [--page N] [--dpi D] OUT.png|OUT.pdf
//
// DEFINITION is a ".ZERF2" file or the name of a generated definition ("PIT37_23_ZERF2").

#include "base/resources/ResourceMan.h"
#include "desktop/printlayout/Zerf2DataText.h"
#include "desktop/printlayout/qt/Zerf2PageRender.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace vimo;
using namespace vimo::zerf2;

namespace {

// Returns false only when the file cannot be opened. An empty file gives true with empty bytes.
bool readFile(const std::string& name, std::string& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

int usage() {
    std::fprintf(stderr, "użycie: vimo-print-render DEFINICJA [--data DANE.txt] [--page N] "
                         "[--dpi D] WYNIK.png|WYNIK.pdf\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string definition, data, out;
    int page = 1, dpi = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--page" && i + 1 < argc)
            page = std::atoi(argv[++i]);
        else if (a == "--dpi" && i + 1 < argc)
            dpi = std::atoi(argv[++i]);
        else if (definition.empty())
            definition = a;
        else if (out.empty())
            out = a;
        else
            return usage();
    }
    // atoi gives 0 for text that is not a number, so "--page x" or "--dpi x" is rejected here by
    // the lower bounds.
    if (definition.empty() || out.empty() || page < 1 || dpi < 10 || dpi > 1200)
        return usage();
    // Created once the arguments are accepted, so a usage error needs no display platform; Qt
    // needs it before fonts and painting are used.
    QGuiApplication app(argc, argv);

    std::string bytes;
    // The name is tried as a path first and as a built-in resource only if that fails, so a file
    // on disk wins over a generated definition of the same name.
    if (!readFile(definition, bytes) &&
        !LoadResourceToStream(utf8ToUtf16(definition), bytes, &formResources())) {
        std::fprintf(stderr, "Nie znaleziono definicji wydruku %s.\n", definition.c_str());
        return 1;
    }
    TZerf2Formuls formuls;
    // The count check also guards Definitions(0) below: a text that loads but holds no definition
    // ends here.
    if (!formuls.LoadFromText(utf8ToUtf16(bytes)) || formuls.DefinitionCount() == 0) {
        std::fprintf(stderr, "Nie udało się odczytać definicji wydruku %s.\n", definition.c_str());
        for (const auto& e : formuls.ErrorsList())
            std::fprintf(stderr, "%s\n", utf16ToUtf8(e).c_str());
        return 1;
    }
    TZerf2FormulDefinition& def = *formuls.Definitions(0);
    // Adds an empty document "doc" carrying the definition's own symbol and version. The fill and
    // both render calls find it by that ID, so the name must match in all of them. def is used
    // after this second load, which must therefore leave the loaded definitions in place.
    formuls.LoadFromText(MakeEmptyDocData(u"doc", def.Symbol, def.Version, {}, {}, {}, {}));
    if (!data.empty()) {
        std::string text;
        if (!readFile(data, text)) {
            std::fprintf(stderr, "Nie można odczytać pliku danych %s.\n", data.c_str());
            return 1;
        }
        const int32_t set = FillFromDataText(*formuls.DocumentByID(u"doc"), utf8ToUtf16(text));
        std::fprintf(stderr, "Wypełniono pól: %d\n", set);
    }
    const QString file = QString::fromStdString(out);
    bool ok = false;
    // The page number is 1-based on the command line and 0-based for the renderer, so "--page 1"
    // draws index 0. The dpi applies to images only. For any name not ending in .pdf, QImage picks
    // the format from the suffix.
    if (file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        ok = RenderPagePdf(def, page - 1, u"doc", file);
    } else {
        const QImage image = RenderPageImage(def, page - 1, u"doc", dpi);
        ok = !image.isNull() && image.save(file);
    }
    if (!ok) {
        std::fprintf(stderr, "Nie udało się zapisać strony %d do pliku %s.\n", page, out.c_str());
        return 1;
    }
    return 0;
}
