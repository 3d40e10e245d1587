// vimo-formgen: writes the screen layouts (DIG containers "<base>_ZrDEF") and the print
// definitions ("<base>_ZERF2") of the form descriptions, reading each version's positions from
// the built engine library through its exports.
//
//   vimo-formgen <engine library> <output folder> <resource source> <description>...
//   vimo-formgen --list <engine library> <engine form> [<return>]   (positions, for writing a
//                                                                  description)
//
// The output folder gets the resources in rc/ and, for tests and review, the plain layout
// texts (Windows-1250) and caption review lists in text/.

#include "base/formats/Md5.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "tools/formgen/FormOutputs.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>

namespace {

int listPositions(const char* engineFile, const char* kind, const char* parent) {
    using namespace vimo;
    using namespace vimo::formgen;
    EngineLibrary engine(engineFile);
    for (const EngineItem& e : engine.FormItems({utf8ToUtf16(kind), utf8ToUtf16(parent)})) {
        std::printf("%u|%s|%s|%zu|%s%s\n", e.number, utf16ToUtf8(e.userSymbol).c_str(),
                    utf16ToUtf8(e.analytic).c_str(), e.bits.size(), utf16ToUtf8(e.caption).c_str(),
                    e.listsItself ? "|lists itself" : "");
        // The subfields, edited in the position's panel.
        for (const EngineSubfield& f : e.subfieldItems)
            std::printf("  %u|%s|%s|%zu|%s\n", f.number, utf16ToUtf8(f.userSymbol).c_str(),
                        utf16ToUtf8(f.analytic).c_str(), f.bits.size(),
                        utf16ToUtf8(f.caption).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vimo;
    using namespace vimo::formgen;
    if (argc >= 4 && std::string_view(argv[1]) == "--list") {
        try {
            return listPositions(argv[2], argv[3], argc > 4 ? argv[4] : "");
        } catch (const PolishError& e) {
            std::fprintf(stderr, "vimo-formgen: %s\n", e.what());
            return 1;
        }
    }
    if (argc < 5) {
        std::fprintf(stderr,
                     "użycie: %s <biblioteka obliczeń> <folder wyjściowy> <źródło zasobów> "
                     "<opis formularza>...\n",
                     argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out / "rc");
        std::filesystem::create_directories(out / "text");
        EngineLibrary engine(argv[1]);
        std::vector<std::pair<std::string, std::string>> resources;
        // Editor panels by resource name: an annex read under several returns gives the same
        // position the same panel.
        std::map<std::string, std::string> editors;
        for (int i = 4; i < argc; ++i) {
            const FormDescription d = ReadFormDescription(argv[i]);
            const GeneratedForm g = GenerateForm(d, engine);
            const std::string base = utf16ToUtf8(d.resource);
            if (d.hasLayout) {
                const std::string container = (out / "rc" / (base + "_ZrDEF")).string();
                WriteDigContainer(container, g.digText);
                resources.emplace_back(base + "_ZrDEF", ReadWholeFile(container));
                WriteIfChanged((out / "text" / (utf16ToUtf8(d.symbol) + ".dig")).string(),
                               utf16ToCp1250(g.digText));
            }
            const std::string printName = utf16ToUtf8(d.printName);
            WriteIfChanged((out / "rc" / printName).string(), g.zerfText);
            resources.emplace_back(printName, g.zerfText);
            const std::string symbol = utf16ToUtf8(d.symbol);
            std::string review = g.titleToReview ? "title\n" : "";
            for (const std::u16string& letter : g.sectionsToReview)
                review += "section " + utf16ToUtf8(letter) + "\n";
            for (uint16_t nr : g.captionsToReview)
                review += std::to_string(nr) + "\n";
            WriteIfChanged((out / "text" / (symbol + ".review")).string(), review);
            for (const EditorLayout& l : g.editorLayouts)
                editors.emplace("MD5" + calc::Md5HexUpper(utf16ToUtf8(l.key)), l.text);
        }
        for (auto& [name, text] : editors)
            resources.emplace_back(name, std::move(text));
        WriteIfChanged(argv[3], ResourceTableSource(std::move(resources), "formResources"));
    } catch (const PolishError& e) {
        std::fprintf(stderr, "vimo-formgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
