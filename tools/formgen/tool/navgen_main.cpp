// vimo-navgen: writes the navigation-order resources of the forms whose description has a
// navigation table beside it (<symbol>.nav next to <symbol>.xml), reading the analytic paths of
// the positions from the built engine library.
//
//   vimo-navgen <engine library> <resource source> <navigation table>...

#include "base/formats/Md5.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "tools/formgen/FormOutputs.h"
#include "tools/formgen/NavigationOrder.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>

int main(int argc, char** argv) {
    using namespace vimo;
    using namespace vimo::formgen;
    if (argc < 3) {
        std::fprintf(stderr,
                     "użycie: %s <biblioteka obliczeń> <źródło zasobów> <tabela kolejności>...\n",
                     argv[0]);
        return 2;
    }
    try {
        EngineLibrary engine(argv[1]);
        std::map<std::string, std::string> resources;
        for (int i = 3; i < argc; ++i) {
            const NavigationTable table = ReadNavigationTable(argv[i]);
            // A table names its engine form when its form has no description yet.
            const std::string description =
                std::filesystem::path(argv[i]).replace_extension(".xml").string();
            FormDescription d;
            if (table.engine.kind.empty() || std::filesystem::exists(description))
                d = ReadFormDescription(description);
            if (!table.engine.kind.empty()) {
                d.engineKind = table.engine.kind;
                d.engineParent = table.engine.parent;
                if (d.symbol.empty())
                    d.symbol = utf8ToUtf16(std::filesystem::path(argv[i]).stem().string());
            }
            const std::vector<EngineItem> items = engine.FormItems({d.engineKind, d.engineParent});
            for (const NavigationKey& k : table.keys) {
                std::string upper = utf16ToUtf8(k.key);
                for (char& c : upper)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                const std::string name = "MD5" + calc::Md5HexUpper(upper);
                const std::string text = NavigationResourceText(d, k, items);
                auto [it, added] = resources.emplace(name, text);
                if (!added && it->second != text)
                    throw PolishError(u"Klucz " + k.key + u" ma dwie różne treści");
            }
        }
        WriteIfChanged(argv[2], ResourceTableSource({resources.begin(), resources.end()},
                                                    "navigationResources"));
    } catch (const PolishError& e) {
        std::fprintf(stderr, "vimo-navgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
