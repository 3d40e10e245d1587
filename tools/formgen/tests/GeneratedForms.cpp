/*
 * Reads each .xml form description of the source directory, joins it with the layout container and
 * print text stored under its names in the compiled resources, and keeps the results for the whole
 * run. The list is built on the first request, and a lookup by symbol scans it. Engine positions
 * are fetched separately, one form at a time, so asking only for the descriptions and their
 * resources does not load the engine library. The references handed out point into function-local
 * statics and stay valid until the program ends.
 */
#include "GeneratedForms.h"

#include "base/formats/W7QFile.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace vimo::formgen::test {

const EngineLibrary& Engine() {
    static const EngineLibrary engine(VIMO_ENGINE_LIB);
    return engine;
}

namespace {

std::string resource(const std::u16string& name) {
    std::string bytes;
    LoadResourceToStream(name, bytes, &formResources());
    return bytes;
}

GeneratedVersion load(const std::string& path) {
    GeneratedVersion v;
    v.description = ReadFormDescription(path);
    v.container = resource(v.description.resource + u"_ZrDEF");
    v.zerfText = resource(v.description.printName);
    // A form with no container keeps blockCount 0 and an empty digText; its print text is already
    // filled in.
    if (v.container.empty())
        return v;
    TW7QFile file(&v.container, false);
    file.First();
    std::string block;
    // The call returns the block's id and puts its text in block, so the conversion from code page
    // 1250 has to come after it.
    v.blockId = utf16ToUtf8(file.LoadBlock(block));
    v.blockCount = file.BlockCount();
    v.digText = cp1250ToUtf16(block);
    return v;
}

} // namespace

const std::vector<EngineItem>& EngineItemsOf(const GeneratedVersion& v) {
    static std::map<std::u16string, std::vector<EngineItem>> cache;
    // added is true only for a symbol's first request. A form without an engine kind keeps an
    // empty list, and growing a std::map does not move the lists already handed out.
    auto [it, added] = cache.try_emplace(v.description.symbol);
    if (added && !v.description.engineKind.empty())
        it->second = Engine().FormItems({v.description.engineKind, v.description.engineParent});
    return it->second;
}

const std::vector<GeneratedVersion>& GeneratedVersions() {
    static const std::vector<GeneratedVersion> all = [] {
        std::vector<std::string> paths;
        for (const auto& e : std::filesystem::directory_iterator(formsSourceDir()))
            if (e.path().extension() == ".xml")
                paths.push_back(e.path().string());
        // Directory iteration has no fixed order; sorting gives every run the same sequence.
        std::sort(paths.begin(), paths.end());
        std::vector<GeneratedVersion> r;
        for (const std::string& p : paths)
            r.push_back(load(p));
        return r;
    }();
    return all;
}

const GeneratedVersion& Version(std::u16string_view symbol) {
    for (const GeneratedVersion& v : GeneratedVersions())
        if (v.description.symbol == symbol)
            return v;
    throw std::runtime_error("no description of " + utf16ToUtf8(symbol));
}

formdoc::TStrings LayoutLines(const std::u16string& digText) {
    formdoc::TStrings lines;
    // A text without any line break has only the first line, so start becomes its size and the
    // result is empty.
    size_t start = digText.find(u'\n');
    start = start == std::u16string::npos ? digText.size() : start + 1;
    while (start < digText.size()) {
        size_t end = digText.find(u'\n', start);
        if (end == std::u16string::npos)
            end = digText.size();
        std::u16string line = digText.substr(start, end - start);
        // "head\r\nA\r\n\r\nB" gives "A", "" and "B"; a break at the very end adds no empty line.
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace vimo::formgen::test
