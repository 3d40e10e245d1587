// The form families link one way: the libraries their CMake lists name never make a circle, and
// no rule source includes a header of a family that links the source's own family (such a header
// declares members kept in an archive the linker has already passed). What the annex families
// and the returns listing them share lies in a family below both (annexbase), so no exception
// is needed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vimo {
namespace family_links {

namespace fs = std::filesystem;

fs::path FormsRoot() {
    return fs::path(VIMO_RESOURCES_DIR) / ".." / "engine" / "forms";
}

std::string FileText(const fs::path& APath) {
    std::ifstream in(APath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A CMake list without its comments.
std::string WithoutComments(const std::string& AText) {
    return std::regex_replace(AText, std::regex("#[^\n]*"), "");
}

std::set<std::string> LibraryNames(const std::string& AText) {
    std::set<std::string> names;
    const std::regex name(R"(\bvimo_\w+)");
    for (auto it = std::sregex_iterator(AText.begin(), AText.end(), name);
         it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

struct Family {
    std::string Folder; // relative to engine/forms, e.g. "pit11"
    std::string Library;
    std::set<std::string> Links;
};

// Every family library of engine/forms with the libraries it links (its DEPS and any
// target_link_libraries of it; the tests' libraries left out).
std::map<std::string, Family> Families() {
    std::map<std::string, Family> families;
    const std::regex declaration(R"(vimo_(?:form_family|component)\(\s*(\w+)([^)]*)\))");
    for (const auto& entry : fs::recursive_directory_iterator(FormsRoot())) {
        if (!entry.is_regular_file() || entry.path().filename() != "CMakeLists.txt" ||
            entry.path().parent_path() == FormsRoot())
            continue;
        const std::string text = WithoutComments(FileText(entry.path()));
        std::smatch m;
        if (!std::regex_search(text, m, declaration))
            continue;
        Family family;
        family.Folder = entry.path().parent_path().lexically_relative(FormsRoot()).generic_string();
        family.Library = m[1];
        std::string deps = m[2];
        deps = deps.substr(0, deps.find("TEST_DEPS"));
        family.Links = LibraryNames(deps);
        const std::regex more("target_link_libraries\\(\\s*" + family.Library +
                              R"(\s+\w+([^)]*)\))");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), more);
             it != std::sregex_iterator(); ++it) {
            const std::set<std::string> extra = LibraryNames((*it)[1]);
            family.Links.insert(extra.begin(), extra.end());
        }
        families[family.Library] = family;
    }
    return families;
}

// The libraries ALibrary reaches through its links (itself only through a circle).
std::set<std::string> Reached(const std::map<std::string, Family>& AFamilies,
                              const std::string& ALibrary) {
    std::set<std::string> seen;
    std::function<void(const std::string&)> visit = [&](const std::string& AName) {
        const auto it = AFamilies.find(AName);
        if (it == AFamilies.end())
            return;
        for (const std::string& next : it->second.Links)
            if (seen.insert(next).second)
                visit(next);
    };
    visit(ALibrary);
    return seen;
}

TEST(FormFamilyLinks, NoFamilyReachesItselfThroughItsLinks) {
    const std::map<std::string, Family> families = Families();
    // The return families are all there, read from their lists.
    ASSERT_TRUE(families.count("vimo_forms_pitskala"));
    ASSERT_TRUE(families.count("vimo_forms_pit28"));
    ASSERT_TRUE(families.count("vimo_forms_pit36l"));
    ASSERT_TRUE(families.count("vimo_forms_annexbase"));
    EXPECT_TRUE(families.at("vimo_forms_pitb").Links.count("vimo_forms_annexbase"));
    EXPECT_TRUE(families.at("vimo_forms_pitskala").Links.count("vimo_forms_pitb"));
    for (const auto& [library, family] : families)
        EXPECT_FALSE(Reached(families, library).count(library))
            << library << " (" << family.Folder << ") links itself through its links";
}

TEST(FormFamilyLinks, NoSourceIncludesAFamilyThatLinksItsOwn) {
    const std::map<std::string, Family> families = Families();
    std::map<std::string, std::string> libraryOfFolder;
    for (const auto& [library, family] : families)
        libraryOfFolder[family.Folder] = library;
    const std::regex include(R"re(#include "engine/forms/([\w/]+)/(\w+\.h)")re");
    int checked = 0;
    for (const auto& [library, family] : families) {
        for (const auto& entry : fs::directory_iterator(FormsRoot() / family.Folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            const std::string text = FileText(path);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
                 it != std::sregex_iterator(); ++it) {
                const std::string folder = (*it)[1];
                const auto other = libraryOfFolder.find(folder);
                if (other == libraryOfFolder.end() || other->second == library)
                    continue;
                ++checked;
                EXPECT_FALSE(Reached(families, other->second).count(library))
                    << family.Folder << "/" << path.filename().string() << " includes " << folder
                    << "/" << (*it)[2] << ", whose family links " << library;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace family_links
} // namespace vimo
