// The batch road keeps the documents of a set's forms for the next set and empties them when it
// hands them out: an emptied document must hold exactly what a document freshly built from the
// same project holds, whatever the set before read into it and calculated.

#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/BatchRoad.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/tests/RoadSetUp.h"
#include "desktop/calc/calculators/CalcQueue.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vimo::app::test {
const char* samplesDir();
} // namespace vimo::app::test

using namespace vimo;
using namespace vimo::app;

namespace {

// The form projects the program's resources ship, by the file name a data text gives.
std::vector<std::u16string> shippedProjects() {
    std::set<std::u16string> names;
    for (const ResourceModule* m : {&programResources(), &formResources()})
        for (const RcDataEntry* e = m->entries; e->name; ++e) {
            std::string name = e->name;
            std::string up = name;
            std::transform(up.begin(), up.end(), up.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (up.size() > 6 && up.ends_with("_ZRDEF"))
                names.insert(utf8ToUtf16(name.substr(0, name.size() - 6)) + u".ZrDEF");
        }
    return {names.begin(), names.end()};
}

// A value of the field's kind, as a data text gives it.
std::u16string valueOfKind(const formdoc::TFormulField& f) {
    switch (f.DataType) {
    case formdoc::dt_Text:
        return u"\"AB 12\"";
    case formdoc::dt_Currency:
        return u"1234.00"; // whole złoty: some positions take no grosze
    case formdoc::dt_Percent:
        return u"7";
    case formdoc::dt_Number:
        return u"3";
    case formdoc::dt_Date:
        // 17 May 2016 as its day number, which a date field of any format reads ("2016-05-17"
        // is no date for a field written day first, which now refuses the set).
        return u"42507";
    case formdoc::dt_Float:
        return u"2.5";
    case formdoc::dt_Bits:
        return u"01"; // the first box of the group
    case formdoc::dt_Boolean:
        return u"1";
    }
    return u"1";
}

// Everything the document holds, but the list it is in (a kept document is out of the window).
std::u16string stateOf(formdoc::TFormulData& d) {
    std::u16string s = d.DumpState();
    const size_t at = s.find(u"FFormulDataList=");
    if (at != std::u16string::npos)
        s.erase(at, s.find(u'\n', at) - at);
    return s;
}

// The first line the two states differ in, with its neighbours.
std::string firstDifference(const std::u16string& a, const std::u16string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const size_t from = a.rfind(u"\nfield ", i) == std::u16string::npos ? a.rfind(u'\n', i)
                                                                        : a.rfind(u"\nfield ", i);
    const size_t start = from == std::u16string::npos ? 0 : from;
    auto piece = [&](const std::u16string& t) {
        const size_t end = std::min(t.size(), t.find(u'\n', std::min(i, t.size())));
        return utf16ToUtf8(
            t.substr(start, end == std::u16string::npos ? t.size() - start : end - start));
    };
    return "fresh:\n" + piece(a) + "\nemptied:\n" + piece(b);
}

// What a run said of the set "K-2", the numbers of the text's lines less the lines before the
// set: the line a message is of ("wiersz 158") and the earlier line a field or group given again
// names ("w wierszu 150") are both the text's.
std::string secondSetSaid(const std::string& said, size_t linesBefore) {
    static const std::regex numbered("(, wiersz |z wiersza | w wierszu )([0-9]+)");
    std::string out;
    size_t from = 0;
    while (from < said.size()) {
        const size_t end = std::min(said.find('\n', from), said.size());
        const std::string line = said.substr(from, end - from);
        from = end + 1;
        if (line.find("(ID=K-2)") == std::string::npos)
            continue;
        std::string shifted;
        auto at = line.cbegin();
        for (std::sregex_iterator m(line.begin(), line.end(), numbered), last; m != last; ++m) {
            shifted.append(at, (*m)[2].first);
            shifted += std::to_string(std::stoul((*m)[2].str()) - linesBefore);
            at = (*m)[2].second;
        }
        shifted.append(at, line.cend());
        out += shifted + "\n";
    }
    return out;
}

// The last block of an output from its "[Files]" line on: what a set of one block wrote, the
// header of the file (which names every set's forms) left out.
static std::string lastBlock(const std::string& output) {
    const size_t at = output.rfind("\r\n[Files]\r\n");
    return at == std::string::npos ? output : output.substr(at);
}

class KeptDocuments : public vimo::app::test::RoadTest {
protected:
    // A document built from the project as the batch road builds one, in a window of its own.
    struct Fresh {
        TBatchFormWindow window;
        formdoc::TFormulData* document = nullptr;
    };
    std::unique_ptr<Fresh> fresh(const std::u16string& project) {
        auto f = std::make_unique<Fresh>();
        f->document = f->window.CreateNewFormul(false);
        f->document->SetActive(false);
        f->window.Data().LoadProject(u"", project, f->document, false, false, false);
        // The calculator the window made for it goes, as a kept document's went with its set;
        // its hook on the document's writes stays behind, and a kept document drops it.
        f->window.CalcManager().DocumentRemoved(f->document);
        f->document->OnJestZapisDoPola = nullptr;
        return f;
    }

    // One set of a single block of the project, every field of the document given a value of
    // its kind, and the lines added.
    static std::vector<std::u16string> setText(const formdoc::TFormulData& d,
                                               const std::u16string& project,
                                               const std::u16string& id,
                                               const std::vector<std::u16string>& added) {
        std::vector<std::u16string> l = {u"[BEGINDATA]",
                                         u"[Files]",
                                         u"ProjectSymbol=" + d.ProjectSymbol(),
                                         u"ProjectFileName=" + project,
                                         u"[PARAM]",
                                         u"ID=" + id,
                                         u"[FormulData]",
                                         u"65535=1"};
        for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
            const formdoc::TFormulField& f = *d.FieldList.FormulField(i);
            if (f.LongSymbol().empty() || f.LongSymbol() == u"65535")
                continue;
            // A scale return's settlement box agrees with the way above, or the set is refused:
            // the group is given the taxpayer's box, its boxes on their own lines none.
            const bool scale = d.ProjectSymbol() == u"PIT36_23" || d.ProjectSymbol() == u"PIT37_23";
            const formdoc::TFormulField* group = f.BitsField();
            if (scale && group && group != &f && group->LongSymbol() == kSettlementBoxField)
                continue;
            const bool box = scale && f.LongSymbol() == kSettlementBoxField;
            l.push_back(f.LongSymbol() + u"=" + (box ? std::u16string(u"01") : valueOfKind(f)));
        }
        l.insert(l.end(), added.begin(), added.end());
        l.push_back(u"[ENDDATA]");
        return l;
    }

    // Loads and calculates the lines as a set of the batch road, another set to follow.
    static bool loadSet(TBatchFormWindow& window, std::vector<std::u16string> lines) {
        window.ClearSet();
        window.KeepBuiltDocuments = true;
        return window.Data().LoadData(u"", false, &lines, false, false, true, false);
    }

    // What the run said, a line a message.
    std::string said() const {
        std::string t;
        for (const auto& e : ui.entries)
            t += utf16ToUtf8(e.text) + "\n";
        return t;
    }
};

// Every form version the program ships, filled (its sub-fields by their own lines too, and a line
// the form lacks), calculated in a set and emptied: what it holds is what a fresh build holds,
// after one set and after a second set read into the document handed out.
TEST_F(KeptDocuments, EveryShippedFormVersionIsEmptiedToItsFreshBuild) {
    const std::vector<std::u16string> projects = shippedProjects();
    ASSERT_FALSE(projects.empty());
    for (const std::u16string& project : projects) {
        SCOPED_TRACE(utf16ToUtf8(project));
        const std::unique_ptr<Fresh> f = fresh(project);
        ASSERT_FALSE(f->document->IsEmpty());
        const std::u16string built = stateOf(*f->document);

        // The sub-fields a set makes, each given by a line of its own in the second set.
        std::vector<std::u16string> subLines;
        {
            TBatchFormWindow probe;
            ASSERT_TRUE(loadSet(probe, setText(*f->document, project, u"K-1", {})));
            ASSERT_EQ(probe.Documents().Count(), 1);
            formdoc::TFormulData& d = *probe.Documents().FormulData(0);
            for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
                const formdoc::TFormulField& sub = *d.FieldList.FormulField(i);
                // A sub-field of a table holds an amount; a field of the layout that a table
                // made a sub-field already has its line.
                if (sub.MainField() && !sub.LongSymbol().empty() &&
                    !f->document->GetField_(sub.LongSymbol(), u""))
                    subLines.push_back(sub.LongSymbol() + u"=12.00,dt=1");
            }
        }
        subLines.push_back(u"99999=\"NIEZNANE\"");

        const std::vector<std::u16string> first = setText(*f->document, project, u"K-1", {});
        const std::vector<std::u16string> second = setText(*f->document, project, u"K-2", subLines);
        // The second set read into the documents the first one left says and gives what it
        // says and gives alone, in fresh builds, to its lines' numbers.
        auto run = [&](TBatchFormWindow& window, const std::vector<std::u16string>& lines) {
            std::string bytes;
            for (const std::u16string& l : lines)
                bytes += utf16ToUtf8(l) + "\r\n";
            std::ofstream(folder.path() / "in.dtx", std::ios::binary | std::ios::trunc) << bytes;
            std::filesystem::remove(folder.path() / "out.dtx");
            ui.entries.clear();
            TBatchRoadRequest request;
            request.Input = utf8ToUtf16((folder.path() / "in.dtx").string());
            request.Output = utf8ToUtf16((folder.path() / "out.dtx").string());
            request.Calculate = true;
            return RunBatchRoad(window, request);
        };
        auto output = [&] {
            std::ifstream in(folder.path() / "out.dtx", std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        TBatchFormWindow aloneWindow;
        const int32_t aloneCode = run(aloneWindow, second);
        const std::string aloneSaid = secondSetSaid(said(), 0);
        const std::string aloneOutput = lastBlock(output());
        std::vector<std::u16string> text = first;
        text.insert(text.end(), second.begin(), second.end());
        TBatchFormWindow window;
        const int32_t code = run(window, text);
        EXPECT_EQ(code, aloneCode) << said();
        EXPECT_EQ(secondSetSaid(said(), first.size()), aloneSaid);
        EXPECT_EQ(lastBlock(output()), aloneOutput);
        // A set refused stays in the window until the next one: then its documents are kept.
        window.ClearSet();
        std::unique_ptr<formdoc::TFormulData::TBuiltState> state;
        std::unique_ptr<formdoc::TFormulData> kept =
            window.TakeKeptDocument(project, u"K-3", state);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->ID(), u"K-3");
        const std::u16string emptied = stateOf(*kept);
        EXPECT_TRUE(emptied == built) << firstDifference(built, emptied);
    }
}

// The order the default calculation queue and tab order were built in: every field keyed by its
// symbol padded with blanks to the longest symbol of the document, then its sub-symbol, the keys
// upper-cased and sorted stably (the calculation queue with the whole-document entry " " first).
static std::vector<const formdoc::TFormulField*> paddedKeyOrder(formdoc::TFormulData& d,
                                                                bool tabs) {
    size_t width = 0;
    for (int32_t i = 0; i < d.FieldList.Count(); ++i)
        width = std::max(width, d.FieldList.FormulField(i)->Symbol().size());
    std::vector<std::pair<std::u16string, const formdoc::TFormulField*>> keyed;
    if (!tabs)
        keyed.emplace_back(u" ", nullptr);
    for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
        const formdoc::TFormulField* f = d.FieldList.FormulField(i);
        if (tabs ? f->BoolFieldCount() != 0 : f->BitsField() != nullptr)
            continue;
        if (std::u16string key = calc::QueueKey(*f, width); !key.empty())
            keyed.emplace_back(formdoc::UpperText(key), f);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const formdoc::TFormulField*> order;
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

// The default calculation queue and tab order of every form version the program ships, its
// sub-fields made by a set of the batch road, come in the order the padded keys gave them: the
// queue that no longer makes those keys visits the fields of every real form as before. Their
// names lie well within the limit of a field name in data.
TEST_F(KeptDocuments, EveryShippedFormVersionKeepsItsDefaultQueueOrder) {
    const std::vector<std::u16string> projects = shippedProjects();
    ASSERT_FALSE(projects.empty());
    size_t longest = 0;
    for (const std::u16string& project : projects) {
        SCOPED_TRACE(utf16ToUtf8(project));
        const std::unique_ptr<Fresh> f = fresh(project);
        TBatchFormWindow window;
        ASSERT_TRUE(loadSet(window, setText(*f->document, project, u"Q-1", {})));
        ASSERT_EQ(window.Documents().Count(), 1);
        formdoc::TFormulData& d = *window.Documents().FormulData(0);
        calc::TCustomFormulCalc* c = window.CalcManager().FormulCalcByData(&d);
        ASSERT_NE(c, nullptr);
        for (int32_t i = 0; i < d.FieldList.Count(); ++i)
            longest = std::max(longest, d.FieldList.FormulField(i)->Symbol().size() +
                                            d.FieldList.FormulField(i)->SubSymbol().size());

        c->BuildCalcQueue();
        std::vector<const formdoc::TFormulField*> queue;
        for (int32_t i = 0; i < c->Queue().Count(); ++i)
            queue.push_back(c->Queue().GetField(i));
        EXPECT_EQ(queue, paddedKeyOrder(d, false));

        c->BuildTabsQueue();
        const std::vector<const formdoc::TFormulField*> tabs = paddedKeyOrder(d, true);
        ASSERT_EQ(d.TabsQueueCount(), static_cast<int32_t>(tabs.size()));
        for (size_t i = 0; i < tabs.size(); ++i) {
            const auto at = static_cast<int32_t>(i);
            EXPECT_EQ(d.FindIndexTabsQueue(tabs[i]->Symbol(), tabs[i]->SubSymbol(), at, at), at)
                << utf16ToUtf8(tabs[i]->Symbol()) << "|" << utf16ToUtf8(tabs[i]->SubSymbol());
        }
    }
    // The limit of a field name in data refuses no name a real form has.
    EXPECT_LE(longest, formdoc::kFieldNameLimit);
}

// Memory running out while a set of the batch road was loaded used to end the run with
// "std::bad_alloc": it ends with 1 in the program's words, and what the load made goes again.
TEST_F(KeptDocuments, MemoryRunningOutInASetEndsTheRunInTheProgramsWords) {
    std::filesystem::copy_file(std::filesystem::path(test::samplesDir()) / "PIT37_przyklad.dtx",
                               folder.path() / "in.dtx");
    TBatchFormWindow window;
    window.Data().OnDocumentsLoaded = [](const std::vector<formdoc::TFormulData*>&) {
        throw std::bad_alloc();
    };
    TBatchRoadRequest request;
    request.Input = utf8ToUtf16((folder.path() / "in.dtx").string());
    request.Output = utf8ToUtf16((folder.path() / "out.dtx").string());
    request.Calculate = true;
    EXPECT_EQ(RunBatchRoad(window, request), 1);
    ASSERT_EQ(ui.entries.size(), 1u) << said();
    EXPECT_EQ(ui.entries.back().text, docwindow::OutOfMemoryMessage(u""));
    EXPECT_EQ(window.Documents().Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.dtx"));
}

// The text of the blocks, as a file of the test.
static void writeText(const std::filesystem::path& file,
                      const std::vector<std::vector<std::u16string>>& blocks) {
    std::string bytes;
    for (const auto& b : blocks)
        for (const std::u16string& l : b)
            bytes += utf16ToUtf8(l) + "\r\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every form version, a set of it filled whole with one settlement way and then a sparse set of
// it with another: the second set, which gets the document the first one left, writes what it
// writes alone, in a fresh build. The ways change the sub-field tables the engine's forms give.
TEST_F(KeptDocuments, ASetAfterAnotherOfItsFormWritesWhatItWritesAlone) {
    const struct {
        const char* first;
        const char* second;
    } ways[] = {{"3", "1"}, {"1", "3"}, {"4", "2"}};
    const std::vector<std::u16string> projects = shippedProjects();
    ASSERT_FALSE(projects.empty());
    int compared = 0;
    for (const std::u16string& project : projects) {
        const std::unique_ptr<Fresh> f = fresh(project);
        for (const auto& w : ways) {
            SCOPED_TRACE(utf16ToUtf8(project) + ", ways " + w.first + " then " + w.second);
            std::vector<std::u16string> full = setText(*f->document, project, u"F-1", {});
            std::replace(full.begin(), full.end(), std::u16string(u"65535=1"),
                         u"65535=" + utf8ToUtf16(w.first));
            // A few of the form's own fields, the first ones of its list.
            std::vector<std::u16string> sparse = {u"[BEGINDATA]",
                                                  u"[Files]",
                                                  u"ProjectSymbol=" + f->document->ProjectSymbol(),
                                                  u"ProjectFileName=" + project,
                                                  u"[PARAM]",
                                                  u"ID=S-2",
                                                  u"[FormulData]",
                                                  u"65535=" + utf8ToUtf16(w.second)};
            for (int32_t i = 0, n = 0; i < f->document->FieldList.Count() && n < 6; ++i) {
                const formdoc::TFormulField& field = *f->document->FieldList.FormulField(i);
                if (field.LongSymbol().empty() || field.LongSymbol() == u"65535" || field.Hidden)
                    continue;
                sparse.push_back(field.LongSymbol() + u"=" + valueOfKind(field));
                ++n;
            }
            sparse.push_back(u"[ENDDATA]");

            auto run = [&](const std::vector<std::vector<std::u16string>>& blocks,
                           std::string& output) {
                writeText(folder.path() / "in.dtx", blocks);
                std::filesystem::remove(folder.path() / "out.dtx");
                TBatchFormWindow window;
                TBatchRoadRequest request;
                request.Input = utf8ToUtf16((folder.path() / "in.dtx").string());
                request.Output = utf8ToUtf16((folder.path() / "out.dtx").string());
                request.Calculate = true;
                const int32_t code = RunBatchRoad(window, request);
                std::ifstream in(folder.path() / "out.dtx", std::ios::binary);
                output.assign(std::istreambuf_iterator<char>(in), {});
                return code;
            };
            std::string alone, after;
            const int32_t aloneCode = run({sparse}, alone);
            const int32_t afterCode = run({full, sparse}, after);
            if (afterCode != 0) // the whole fill refused in this way: nothing to compare
                continue;
            ASSERT_EQ(aloneCode, 0) << said();
            EXPECT_EQ(lastBlock(after), lastBlock(alone));
            ++compared;
        }
    }
    // Most versions take every way: the comparison must not pass by refusing.
    EXPECT_GT(compared, static_cast<int>(projects.size()));
}

// A block whose project holds another form than its symbol names is refused after a set before
// left a document of that project: the document handed out goes, and no kept document is handed
// out any more (a document that goes deletes its form's help pages, which the kept ones list).
TEST_F(KeptDocuments, AKeptDocumentWhoseLoadFailsGoesAndNoneIsHandedOutAfter) {
    auto block = [](const std::u16string& symbol, const std::u16string& project,
                    const std::u16string& id, const std::u16string& main,
                    const std::vector<std::u16string>& values) {
        std::vector<std::u16string> l = {u"[BEGINDATA]",
                                         u"[Files]",
                                         u"ProjectSymbol=" + symbol,
                                         u"ProjectFileName=" + project,
                                         u"[PARAM]",
                                         u"ID=" + id,
                                         u"[FormulData]"};
        if (!main.empty())
            l.insert(l.end() - 1, u"MDID1=" + main);
        l.insert(l.end(), values.begin(), values.end());
        l.push_back(u"[ENDDATA]");
        return l;
    };
    std::vector<std::vector<std::u16string>> blocks = {
        block(u"PIT36_23", u"PIT36_23.ZrDEF", u"A-36", u"", {u"65535=1", u"11=\"NOWAK\""}),
        block(u"PIT37_23", u"PIT37_23.ZrDEF", u"B-37", u"", {u"65535=1", u"37=45000.00"}),
        block(u"PIT37_23", u"PIT37_23.ZrDEF", u"C-37", u"", {u"65535=1", u"37=46000.00"}),
        block(u"PITO_22", u"PIT36_23.ZrDEF", u"D-O", u"C-37", {u"1=\"70020112359\""}),
    };
    std::string bytes;
    for (const auto& b : blocks)
        for (const std::u16string& l : b)
            bytes += utf16ToUtf8(l) + "\r\n";
    std::ofstream(folder.path() / "in.dtx", std::ios::binary | std::ios::trunc) << bytes;
    TBatchFormWindow window;
    TBatchRoadRequest request;
    request.Input = utf8ToUtf16((folder.path() / "in.dtx").string());
    request.Calculate = true;
    ASSERT_EQ(RunBatchRoad(window, request), 1) << said();
    ASSERT_FALSE(ui.entries.empty());
    EXPECT_NE(ui.entries.back().text.find(u"dokument nie został wczytany"), std::u16string::npos)
        << said();
    // The run stopped in the set of the refused block, its annex's main return still there.
    ASSERT_EQ(window.Documents().Count(), 1);
    EXPECT_EQ(window.Documents().FormulData(0)->ID(), u"C-37");
    std::unique_ptr<formdoc::TFormulData::TBuiltState> state;
    EXPECT_EQ(window.TakeKeptDocument(u"PIT37_23.ZrDEF", u"X", state), nullptr);
    EXPECT_EQ(window.TakeKeptDocument(u"PIT36_23.ZrDEF", u"X", state), nullptr);
    window.ClearSet();
    EXPECT_EQ(window.TakeKeptDocument(u"PIT37_23.ZrDEF", u"X", state), nullptr);
}

} // namespace
