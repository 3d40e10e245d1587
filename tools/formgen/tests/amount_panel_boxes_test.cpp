// An amount the engine lists among its own subfields, or one whose panel only asks a question,
// is typed in its panel: every such position's generated panel has a box that takes typing,
// its own row where every other row only answers a question (PIT-28's 118 beside 118a, PIT-36L's
// 51 beside 51a, the child relief's "wpisuję samodzielnie" in PIT-37's 132, and PIT-36L's 29
// and 30 and PIT-36's 163 to 166, whose question "Czy program ma obliczyć kwotę…" the engine
// does not list the amount beside), the rows of its parts otherwise.

#include "base/fmx/FMXReader.h"
#include "base/formats/Md5.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"
#include "tools/formgen/EditorLayouts.h"
#include "tools/formgen/tests/GeneratedForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::formgen;
using namespace vimo::formgen::test;

// Named, not anonymous: the tests of this folder are compiled together.
namespace amount_panel_boxes {

struct PanelBoxes {
    bool found = false;
    std::set<std::u16string> edits; // the paths the panel's edit boxes are bound to
};

PanelBoxes boxesOfPanel(const EngineItem& e) {
    PanelBoxes out;
    const std::string name = "MD5" + calc::Md5HexUpper(utf16ToUtf8(EditorLayoutOf(e).key));
    for (const RcDataEntry* r = formResources().entries; r->name; ++r) {
        if (name != r->name)
            continue;
        out.found = true;
        const std::string text(reinterpret_cast<const char*>(r->data), r->size);
        const auto root = fmx::ReadFMXLayoutText(utf8ToUtf16(text));
        for (const auto& c : root->AsControl()->FChildControls)
            if (c->ClassName() == u"TFMXEditorEdit") {
                std::u16string path = c->AnalysisClassName;
                if (path.starts_with(u'{') && path.ends_with(u'}'))
                    path = path.substr(1, path.size() - 2);
                out.edits.insert(path);
            }
    }
    return out;
}

} // namespace amount_panel_boxes

TEST(AmountPanelBoxes, NoPanelOfAnAmountThatListsItselfOrOnlyAsksLacksABoxForIt) {
    std::set<std::string> ownRows;
    std::vector<std::string> faults;
    for (const GeneratedVersion& v : GeneratedVersions()) {
        if (!v.description.hasLayout)
            continue;
        for (const EngineItem& e : EngineItemsOf(v)) {
            if (e.kind != ValueKind::Amount || e.subfieldItems.empty())
                continue;
            // Its own box exactly where every other row only answers a question: an amount
            // the engine does not list beside its rows is typed only beside a yes/no question
            // alone (the form of taxation of SSE-R's tax is no question of who gives it).
            std::vector<const EngineSubfield*> rows;
            for (const EngineSubfield& f : e.subfieldItems)
                if (f.analytic != e.analytic)
                    rows.push_back(&f);
            const bool onlyAnswers =
                std::all_of(rows.begin(), rows.end(), [](auto* f) { return IsAnswerRow(*f); });
            if (!e.listsItself && !(rows.size() == 1 && IsYesNoQuestion(*rows.front())))
                continue;
            const std::string where = utf16ToUtf8(v.description.symbol + u" " + e.symbol);
            const amount_panel_boxes::PanelBoxes panel = amount_panel_boxes::boxesOfPanel(e);
            if (!panel.found) {
                faults.push_back(where + ": no panel");
                continue;
            }
            if (panel.edits.empty())
                faults.push_back(where + ": no box takes its amount");
            if (panel.edits.count(e.analytic) != (onlyAnswers ? 1u : 0u))
                faults.push_back(where + (onlyAnswers ? ": no box of its own"
                                                      : ": a box of its own beside its parts"));
            if (panel.edits.count(e.analytic))
                ownRows.insert(where);
        }
    }
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const std::string& f : faults)
            all += f + "\n";
        return all;
    }();
    // The positions the rule finds, among them those a person meets every year.
    for (const char* p : {"P28_19A 118", "P36L_12 51", "PIT37_23 132", "PIT36_23 212", "P36L_12 29",
                          "P36L_12 30", "PIT36_23 163", "PIT36_23 164", "PIT36_23 165",
                          "PIT36_23 166", "PITBR_1 9", "PITBR_1 15"})
        EXPECT_TRUE(ownRows.count(p)) << p;
}
