// What a road reads is what it writes back after the calculation, or it says why. For every kind
// of field of the sample's forms (an amount, an amount of whole złoty, a date, a text, one box, a
// group of boxes with one answer and with several, a choice of a sub-field) and each spelling a
// data text may give it, on each road that reads one: the data text in every encoding the batch
// road reads, the set file of the saved-set road, and the window's loader opening either. A value
// taken comes back in the field's own form; a system value the field keeps fewer places of comes
// back rounded with a line naming both amounts; any other is refused with a line naming the
// document, the field and the line (the window shows it on its field, with why).

#include "desktop/app/BatchRoad.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/app/tests/RoadSetUp.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;
using namespace vimo::app::test;

namespace {

enum class Outcome { Taken, Rounded, Refused };

// One spelling of a value: the line the sample's document (0: the PIT-37, 1: its PIT/O) gives
// the field, among system values or display values, and what comes of it.
struct Spelling {
    int document;
    const char* field;
    const char* written; // the value part of the line
    bool system;
    Outcome outcome;
    const char* back; // Taken and Rounded: the output's line of the field (before its attributes)
    const char* said; // Rounded and Refused: part of what the road says
};

constexpr const char* kGrosze = "W tym polu kwotę podaje się z dokładnością do grosza.";
constexpr const char* kWhole = "W tym polu kwotę podaje się w pełnych złotych.";
constexpr const char* kBoxes = "Pole wyboru przyjmuje tylko znaki 0 i 1";

const Spelling kSpellings[] = {
    // An amount of grosze, a sub-field's amount.
    {0, "37", "60000.00", true, Outcome::Taken, "37=60000.00", ""},
    {0, "37", "60000", true, Outcome::Taken, "37=60000.00", ""},
    {0, "37", "\"60 000.00\"", true, Outcome::Taken, "37=60000.00", ""},
    {0, "37", "\"60 000,50\"", false, Outcome::Taken, "37=60000.50", ""},
    {0, "37", "60000.50", false, Outcome::Taken, "37=60000.50", ""},
    {0, "37", "600.001", true, Outcome::Rounded, "37=600.00",
     "W tym polu kwotę podaje się z dokładnością do grosza. Podaną kwotę 600,001 zł zapisano "
     "jako 600,00 zł"},
    {0, "37", "\"600,001\"", false, Outcome::Refused, nullptr, kGrosze},
    {0, "37", "\"60 000,005\"", false, Outcome::Refused, nullptr, kGrosze},
    {0, "1038", "1335.00", true, Outcome::Taken, "1038=1335.00", ""},
    {0, "1038", "\"1 335,00\"", false, Outcome::Taken, "1038=1335.00", ""},
    {0, "1038", "1335.005", true, Outcome::Rounded, "1038=1335.01",
     "Podaną kwotę 1 335,005 zł zapisano jako 1 335,01 zł"},
    {0, "1038", "\"1 335,005\"", false, Outcome::Refused, nullptr, kGrosze},
    // An amount in exponent form among system values, as the same amount with its decimals.
    {0, "37", "6e4", true, Outcome::Taken, "37=60000.00", ""},
    {0, "37", "6.0000006e4", true, Outcome::Rounded, "37=60000.01",
     "Podaną kwotę 60 000,006 zł zapisano jako 60 000,01 zł"},
    {0, "1038", "1.335005E3", true, Outcome::Rounded, "1038=1335.01",
     "Podaną kwotę 1 335,005 zł zapisano jako 1 335,01 zł"},
    // An amount of whole złoty (the advance): the calculation's position keeps no grosze.
    {0, "41", "6000.00", true, Outcome::Taken, "41=6000.00", ""},
    {0, "41", "\"6 000\"", false, Outcome::Taken, "41=6000.00", ""},
    {0, "41", "6000.50", true, Outcome::Rounded, "41=6001.00",
     "W tym polu kwotę podaje się w pełnych złotych. Wpisaną kwotę 6 000,50 zł zapisano jako "
     "6 001,00 zł"},
    {0, "41", "\"6000,50\"", false, Outcome::Refused, nullptr, kWhole},
    {0, "41", "\"0,005\"", false, Outcome::Refused, nullptr, kGrosze},
    // A date.
    {0, "13", "25600", true, Outcome::Taken, "13=2.56e+04", ""},
    {0, "13", "01-02-1970", true, Outcome::Taken, "13=2.56e+04", ""},
    {0, "13", "01-02-1970", false, Outcome::Taken, "13=2.56e+04", ""},
    {0, "13", "1.2.1970", false, Outcome::Taken, "13=2.56e+04", ""},
    {0, "13", "31-02-1970", false, Outcome::Refused, nullptr,
     "Wprowadzona data nie jest prawidłowa."},
    // A system date is a whole day within the years a date shows.
    {0, "13", "20160301", true, Outcome::Refused, nullptr, "Czy chodziło o 01-03-2016 (42430)?"},
    {0, "13", "25600.5", true, Outcome::Refused, nullptr, "numerem dnia, liczbą całkowitą"},
    // A text.
    {0, "11", "\"KOWALSKI\"", true, Outcome::Taken, "11=KOWALSKI", ""},
    {0, "11", "\"Nowak, Jr\"", false, Outcome::Taken, "11=\"Nowak, Jr\"", ""},
    // One box.
    {0, "7", "01", true, Outcome::Taken, "7=01", ""},
    {0, "140", "01", false, Outcome::Taken, "140=01", ""},
    {0, "7", "1", true, Outcome::Refused, nullptr, "to pole ma jedną kratkę: 01 – zaznaczona"},
    {0, "140", "1", false, Outcome::Refused, nullptr, "to pole ma jedną kratkę"},
    {0, "7", "001", true, Outcome::Refused, nullptr, "to pole ma jedną kratkę"},
    // A group with one answer.
    {0, "10", "01", true, Outcome::Taken, "10=01", ""},
    {0, "10", "001", false, Outcome::Taken, "10=001", ""},
    {0, "6", "01", true, Outcome::Taken, "6=01", ""},
    {0, "10", "1", true, Outcome::Refused, nullptr,
     "to pole ma 2 kratki, z których zaznacza się najwyżej jedną: 01 – kratka 1, 001 – kratka 2"},
    {0, "10", "011", false, Outcome::Refused, nullptr, "zaznacza się najwyżej jedną"},
    {0, "10", "0001", true, Outcome::Refused, nullptr, kBoxes},
    // A group with several answers (the months of the PIT/O).
    {1, "157", "011", true, Outcome::Taken, "157=011", ""},
    {1, "157", "0000000000001", false, Outcome::Taken, "157=0000000000001", ""},
    {1, "157", "00000000000001", true, Outcome::Refused, nullptr,
     "to pole ma 12 kratek, z których można zaznaczyć kilka"},
    {1, "157", "1", false, Outcome::Refused, nullptr, "można zaznaczyć kilka"},
    // A choice of a sub-field.
    {0, "1132", "001", true, Outcome::Taken, "1132=001", ""},
    {0, "1132", "01", false, Outcome::Taken, "1132=01", ""},
    {0, "1132", "011", true, Outcome::Refused, nullptr, "zaznacza się najwyżej jedną"},
    {0, "1132", "1", false, Outcome::Refused, nullptr, kBoxes},
};

// The messages other than the "Błąd" lines of the documents' default checking, which the roads
// say as a window's list shows them.
size_t notListed(const RecordingUiServices& ui) {
    return static_cast<size_t>(std::count_if(ui.entries.begin(), ui.entries.end(),
                                             [](const auto& e) { return e.caption != u"Błąd"; }));
}

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A line of what was said begins with the place and holds the words.
bool saysAt(const std::string& told, const std::string& place, const std::string& words) {
    for (size_t from = 0; from < told.size();) {
        const size_t end = told.find('\n', from);
        const std::string line = told.substr(from, end - from);
        if (line.starts_with(place) && holds(line, words))
            return true;
        from = end == std::string::npos ? told.size() : end + 1;
    }
    return false;
}

// The sample's lines.
std::vector<std::u16string> sampleLines() {
    const std::string bytes =
        ReadWholeFile(std::filesystem::path(test::samplesDir()) / "PIT37_przyklad.dtx");
    std::vector<std::u16string> lines;
    std::u16string line;
    for (char16_t c : cp1250ToUtf16(bytes)) {
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

// One set of the sample: its two documents with IDs of their own, the documents' values system
// values or not, and the spellings' lines in place of the sample's or added; where each line is.
struct Set {
    std::vector<std::u16string> lines;
    bool system = true;
    std::vector<const Spelling*> spellings;
    std::vector<size_t> at; // the index of each spelling's line
    std::u16string id(int document) const { return document == 0 ? ids[0] : ids[1]; }
    std::u16string ids[2];
};

Set makeSet(int number, bool system, const std::vector<const Spelling*>& spellings) {
    Set set;
    set.system = system;
    set.spellings = spellings;
    const std::u16string n = utf8ToUtf16(std::to_string(number));
    set.ids[0] = u"RB-" + n + u"-PIT37";
    set.ids[1] = u"RB-" + n + u"-PITO";
    int document = -1;
    for (std::u16string line : sampleLines()) {
        if (line == u"[BEGINDATA]")
            ++document;
        if (line == u"SysValues=1" && !system)
            continue;
        if (line == u"ID=PRZYKLAD-PIT37" || line == u"MDID1=PRZYKLAD-PIT37")
            line = line.substr(0, line.find(u'=') + 1) + set.ids[0];
        if (line == u"ID=PRZYKLAD-PITO")
            line = u"ID=" + set.ids[1];
        set.lines.push_back(line);
    }
    set.at.assign(spellings.size(), 0);
    for (size_t k = 0; k < spellings.size(); ++k) {
        const Spelling& s = *spellings[k];
        const std::u16string key = utf8ToUtf16(s.field) + u"=";
        const std::u16string line = key + utf8ToUtf16(s.written);
        // The document's block, and the field's line in it or its end.
        int doc = -1;
        size_t end = 0, found = 0;
        for (size_t i = 0; i < set.lines.size(); ++i) {
            if (set.lines[i] == u"[BEGINDATA]")
                ++doc;
            if (doc != s.document)
                continue;
            if (set.lines[i].starts_with(key))
                found = i;
            if (set.lines[i] == u"[ENDDATA]" && end == 0)
                end = i;
        }
        if (found != 0) {
            set.lines[found] = line;
            set.at[k] = found;
            continue;
        }
        set.lines.insert(set.lines.begin() + static_cast<std::ptrdiff_t>(end), line);
        for (size_t j = 0; j < k; ++j)
            if (set.at[j] >= end)
                ++set.at[j];
        set.at[k] = end;
    }
    return set;
}

// The spellings taken (or rounded) in as few sets as hold them: a field once in a set, the
// values of a set all of one form.
std::vector<Set> takenSets() {
    std::vector<std::pair<bool, std::vector<const Spelling*>>> groups;
    for (const Spelling& s : kSpellings) {
        if (s.outcome == Outcome::Refused)
            continue;
        auto fits = [&](const std::pair<bool, std::vector<const Spelling*>>& g) {
            return g.first == s.system &&
                   std::none_of(g.second.begin(), g.second.end(), [&](const Spelling* o) {
                       return o->document == s.document && std::string(o->field) == s.field;
                   });
        };
        auto g = std::find_if(groups.begin(), groups.end(), fits);
        if (g == groups.end())
            groups.push_back({s.system, {&s}});
        else
            g->second.push_back(&s);
    }
    std::vector<Set> sets;
    for (const auto& [system, spellings] : groups)
        sets.push_back(makeSet(static_cast<int>(sets.size()) + 1, system, spellings));
    return sets;
}

// The documents of an output, each by its ID: its lines.
std::map<std::u16string, std::vector<std::u16string>>
documentsOf(const std::vector<std::u16string>& lines) {
    std::map<std::u16string, std::vector<std::u16string>> out;
    std::vector<std::u16string> block;
    for (const auto& l : lines) {
        block.push_back(l);
        if (l != u"[ENDDATA]")
            continue;
        for (const auto& b : block)
            if (b.starts_with(u"ID="))
                out[b.substr(3)] = block;
        block.clear();
    }
    return out;
}

// The document's line of the field, as written back: the value before the field's attributes.
bool writtenBack(const std::vector<std::u16string>& document, const Spelling& s) {
    const std::u16string back = utf8ToUtf16(s.back);
    return std::any_of(document.begin(), document.end(), [&](const std::u16string& l) {
        return l == back || l.starts_with(back + u",");
    });
}

// The document's field of the line's key: a group's bits field, not one of its boxes.
const formdoc::TFormulField* fieldOf(const formdoc::TFormulData* d, const char* key) {
    if (!d)
        return nullptr;
    const formdoc::TFormulField* f = nullptr;
    for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
        const formdoc::TFormulField* x = d->FieldList.FormulField(i);
        if (x->Symbol() == utf8ToUtf16(key) && x->SubSymbol().empty() &&
            x->DataType != formdoc::dt_Boolean)
            f = x;
    }
    return f;
}

std::string named(const Spelling& s) {
    return std::string(s.field) + "=" + s.written + (s.system ? " (system)" : " (display)");
}

class ReadBack : public RoadTest {
protected:
    // The batch road over the lines in the encoding: its exit code, and the output's lines.
    int32_t batch(const std::vector<std::u16string>& lines, Encoding e,
                  std::vector<std::u16string>& output) {
        return runBatchRoad(EncodedDataText(lines, e), output);
    }

    // The saved-set road: the set file loaded and calculated without a window, written back.
    bool savedSet(const std::vector<std::u16string>& lines, std::vector<std::u16string>& output) {
        const std::filesystem::path file = folder.path() / "set.VIMO2016NG";
        WriteSetFile(file, lines);
        TBatchFormWindow window;
        output.clear();
        if (!LoadBatchDataFile(window, utf8ToUtf16(file.string()), true))
            return false;
        window.Data().SaveData(&output, true, true, false, false);
        return true;
    }
};

const Encoding kEncodings[] = {Encoding::Windows1250, Encoding::Utf8, Encoding::Utf8WithoutMark,
                               Encoding::Utf16LE, Encoding::Utf16BE};
const char* const kEncodingNames[] = {"Windows-1250", "UTF-8", "UTF-8 without its mark",
                                      "UTF-16 LE", "UTF-16 BE"};

// "dokument PIT37_23 (ID=RB-1-PIT37), pole 37, wiersz 26" as the batch road names a line.
std::string whereInText(const Set& set, size_t k, size_t firstLine) {
    const Spelling& s = *set.spellings[k];
    return std::string("dokument ") + (s.document == 0 ? "PIT37_23" : "PITO_22") +
           " (ID=" + utf16ToUtf8(set.id(s.document)) + "), pole " + s.field + ", wiersz " +
           std::to_string(firstLine + set.at[k]);
}

} // namespace

// The data text in every encoding the batch road reads.
TEST_F(ReadBack, TheDataTextRoadWritesBackWhatItReadOrSaysWhy) {
    const std::vector<Set> sets = takenSets();
    std::vector<std::u16string> all;
    std::vector<size_t> firstLine;
    for (const Set& set : sets) {
        firstLine.push_back(all.size() + 1);
        all.insert(all.end(), set.lines.begin(), set.lines.end());
    }
    for (size_t e = 0; e < std::size(kEncodings); ++e) {
        SCOPED_TRACE(kEncodingNames[e]);
        ui.entries.clear();
        std::vector<std::u16string> output;
        ASSERT_EQ(batch(all, kEncodings[e], output), 0) << said();
        const auto documents = documentsOf(output);
        const std::string told = said();
        size_t warnings = 0;
        for (size_t i = 0; i < sets.size(); ++i)
            for (size_t k = 0; k < sets[i].spellings.size(); ++k) {
                const Spelling& s = *sets[i].spellings[k];
                SCOPED_TRACE(named(s));
                const auto d = documents.find(sets[i].id(s.document));
                ASSERT_NE(d, documents.end());
                EXPECT_TRUE(writtenBack(d->second, s));
                if (s.outcome != Outcome::Rounded)
                    continue;
                ++warnings;
                EXPECT_TRUE(saysAt(
                    told, "Ostrzeżenie: " + whereInText(sets[i], k, firstLine[i]) + ": ", s.said))
                    << told;
            }
        // Nothing else is said but the default checking's errors of the documents.
        EXPECT_EQ(notListed(ui), warnings) << told;
    }
    for (const Spelling& s : kSpellings) {
        if (s.outcome != Outcome::Refused)
            continue;
        SCOPED_TRACE(named(s));
        const Set set = makeSet(1, s.system, {&s});
        for (size_t e = 0; e < std::size(kEncodings); ++e) {
            SCOPED_TRACE(kEncodingNames[e]);
            ui.entries.clear();
            std::vector<std::u16string> output;
            EXPECT_EQ(batch(set.lines, kEncodings[e], output), 1);
            EXPECT_TRUE(output.empty());
            ASSERT_EQ(ui.entries.size(), 1u) << said();
            const std::string told = said();
            EXPECT_TRUE(holds(told, "Błędne dane: " + whereInText(set, 0, 1) + ": wartość \""))
                << told;
            EXPECT_TRUE(holds(told, s.said)) << told;
        }
    }
}

// The set file of the saved-set road, and the window's loader opening the set file or the data
// text: a value refused on the batch road stays on its field as written, with why, for the
// person to mend (or the text is refused naming the line); a rounded one is told.
TEST_F(ReadBack, TheSavedSetAndTheWindowWriteBackWhatTheyReadOrSayWhy) {
    for (const Set& set : takenSets()) {
        ui.entries.clear();
        std::vector<std::u16string> output;
        ASSERT_TRUE(savedSet(set.lines, output)) << said();
        const auto documents = documentsOf(output);
        const std::string told = said();
        size_t warnings = 0;
        for (size_t k = 0; k < set.spellings.size(); ++k) {
            const Spelling& s = *set.spellings[k];
            SCOPED_TRACE(named(s));
            const auto d = documents.find(set.id(s.document));
            ASSERT_NE(d, documents.end());
            EXPECT_TRUE(writtenBack(d->second, s));
            if (s.outcome != Outcome::Rounded)
                continue;
            ++warnings;
            EXPECT_TRUE(holds(told, std::string("pole ") + s.field)) << told;
            EXPECT_TRUE(holds(told, s.said)) << told;
        }
        EXPECT_EQ(notListed(ui), warnings) << told;

        // The window: both the set file and the text, every value taken as read.
        const std::filesystem::path file = folder.path() / "set.VIMO2016NG";
        for (const bool text : {false, true}) {
            SCOPED_TRACE(text ? "the window opens the text" : "the window opens the set file");
            ui.entries.clear();
            TBatchFormWindow window;
            const std::vector<std::u16string> lines = set.lines;
            ASSERT_TRUE(text ? window.Data().LoadData(u"", false, &lines, false, true, true, false)
                             : window.Data().LoadData(utf8ToUtf16(file.string()), false, nullptr,
                                                      true, true, true, false))
                << said();
            output.clear();
            window.Data().SaveData(&output, true, true, false, false);
            const auto shown = documentsOf(output);
            for (const Spelling* s : set.spellings) {
                SCOPED_TRACE(named(*s));
                EXPECT_TRUE(writtenBack(shown.at(set.id(s->document)), *s));
                if (s->outcome != Outcome::Rounded)
                    continue;
                // Told in a box, or (taken rounded by the calculation) on the field.
                std::string told = said();
                if (const formdoc::TFormulField* f =
                        fieldOf(window.Documents().DataByID(set.id(s->document)), s->field))
                    for (const auto& e : f->ExtErrors.List)
                        told += utf16ToUtf8(e.errTx) + "\n";
                EXPECT_TRUE(holds(told, s->said)) << told;
            }
        }
    }
    for (const Spelling& s : kSpellings) {
        if (s.outcome != Outcome::Refused)
            continue;
        SCOPED_TRACE(named(s));
        const Set set = makeSet(1, s.system, {&s});
        ui.entries.clear();
        std::vector<std::u16string> output;
        EXPECT_FALSE(savedSet(set.lines, output));
        ASSERT_EQ(ui.entries.size(), 1u) << said();
        const std::string told = said();
        EXPECT_TRUE(holds(told, "Błędne dane w pliku ")) << told;
        EXPECT_TRUE(holds(told, std::string("ID=") + utf16ToUtf8(set.id(s.document)))) << told;
        EXPECT_TRUE(holds(told, std::string("pole ") + s.field)) << told;
        EXPECT_TRUE(holds(told, s.said)) << told;

        // The window refuses the text naming the line, as the batch road does.
        {
            TBatchFormWindow window;
            TDataTextScan scan(u"dane.txt");
            for (size_t i = 0; i < set.lines.size(); ++i)
                ASSERT_TRUE(scan.Line(set.lines[i], static_cast<int32_t>(i + 1)));
            ASSERT_TRUE(scan.End(static_cast<int32_t>(set.lines.size())));
            const std::vector<std::u16string> lines = set.lines;
            window.Data().LoadData(u"", false, &lines, false, true, true, false);
            const std::string refused =
                utf16ToUtf8(FirstRefusedDataTextValue(window.Documents(), scan.Documents()));
            // A value the calculation took rounded is told on its field (below).
            if (s.outcome == Outcome::Refused && std::string(s.said) != kWhole) {
                EXPECT_TRUE(holds(refused, "Błędne dane: " + whereInText(set, 0, 1))) << refused;
                EXPECT_TRUE(holds(refused, s.said)) << refused;
            }
        }

        // The window opens the set file and shows the value as written on its field, with why.
        ui.entries.clear();
        TBatchFormWindow window;
        const std::filesystem::path file = folder.path() / "set.VIMO2016NG";
        ASSERT_TRUE(window.Data().LoadData(utf8ToUtf16(file.string()), false, nullptr, true, true,
                                           true, false))
            << said();
        const formdoc::TFormulField* f =
            fieldOf(window.Documents().DataByID(set.id(s.document)), s.field);
        ASSERT_NE(f, nullptr);
        std::u16string written = utf8ToUtf16(s.written);
        if (written.size() > 1 && written.front() == u'"')
            written = written.substr(1, written.size() - 2);
        const std::string why = utf16ToUtf8(f->ErrorText());
        bool onTheField = f->ValueText() == written && holds(why, s.said);
        // An amount of whole złoty is taken rounded by the calculation: the field says so.
        for (const auto& e : f->ExtErrors.List)
            onTheField = onTheField || holds(utf16ToUtf8(e.errTx), s.said);
        EXPECT_TRUE(onTheField) << utf16ToUtf8(f->ValueText()) << " | " << why;
    }
}

// What the ledger's check is for: a value a person types that the documents hold otherwise than
// it was read, with no line said of it, is reported on every road. A stand-in for a faulty step
// of the load (the window data's OnAfterLoadData, which every road's load runs) puts another
// figure in the PIT-37's income (37) after it was read: the batch road ends 1 naming the
// document, the field, the line and both values, the earlier output kept; the saved-set road
// refuses the set; the window tells it in a box and keeps it in the document's error list.
TEST_F(ReadBack, EveryRoadReportsAValueChangedWithoutAWord) {
    const Set set = makeSet(1, true, {});
    auto inject = [](TBatchFormWindow& window) {
        window.Data().OnAfterLoadData = [&window] {
            if (formdoc::TFormulData* d = window.Documents().DataByID(u"RB-1-PIT37"))
                d->GetField_(u"37", u"")->SetValueText(u"61 000,00");
        };
    };
    const std::string change =
        "podaną wartość \"60000.00\" zmieniono bez żadnego komunikatu na \"61000.00\"";
    {
        SCOPED_TRACE("the batch road");
        const std::filesystem::path in = folder.path() / "in.dtx", out = folder.path() / "out.dtx";
        std::ofstream(in, std::ios::binary | std::ios::trunc)
            << EncodedDataText(set.lines, Encoding::Windows1250);
        std::ofstream(out, std::ios::binary | std::ios::trunc) << "wcześniejszy wynik";
        ui.entries.clear();
        TBatchFormWindow window;
        inject(window);
        TBatchRoadRequest request;
        request.Input = utf8ToUtf16(in.string());
        request.Output = utf8ToUtf16(out.string());
        request.Calculate = true;
        EXPECT_EQ(RunBatchRoad(window, request), 1);
        EXPECT_EQ(ReadWholeFile(out), "wcześniejszy wynik");
        const std::string told = said();
        EXPECT_TRUE(saysAt(
            told,
            "UWAGA!: Błędne dane: dokument PIT37_23 (ID=RB-1-PIT37), pole 37, wiersz 26: ", change))
            << told;
    }
    {
        SCOPED_TRACE("the saved-set road");
        const std::filesystem::path file = folder.path() / "set.VIMO2016NG";
        WriteSetFile(file, set.lines);
        ui.entries.clear();
        TBatchFormWindow window;
        inject(window);
        EXPECT_FALSE(LoadBatchDataFile(window, utf8ToUtf16(file.string()), true));
        const std::string told = said();
        EXPECT_TRUE(holds(told, "Błędne dane w pliku ")) << told;
        EXPECT_TRUE(holds(told, "dokument PIT37_23 (ID=RB-1-PIT37), pole 37, wiersz ")) << told;
        EXPECT_TRUE(holds(told, change)) << told;
    }
    {
        SCOPED_TRACE("the window");
        ui.entries.clear();
        TBatchFormWindow window;
        inject(window);
        const std::vector<std::u16string> lines = set.lines;
        ASSERT_TRUE(window.Data().LoadData(u"", false, &lines, false, true, true, false)) << said();
        const std::string told = said();
        EXPECT_TRUE(saysAt(told, "UWAGA !: ", "PIT37_23, poz. 37, wiersz 26: " + change)) << told;
        const formdoc::TFormulData* d = window.Documents().DataByID(u"RB-1-PIT37");
        ASSERT_NE(d, nullptr);
        bool listed = false;
        for (int32_t i = 0; i < d->Err.Count(); ++i)
            listed =
                listed || holds(utf16ToUtf8(d->Err.ErrorText(i)), "poz. 37, wiersz 26: " + change);
        EXPECT_TRUE(listed);
    }
}

namespace {

// The index of the set's line, -1 when it has none.
ptrdiff_t lineAt(const std::vector<std::u16string>& lines, std::u16string_view line) {
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : it - lines.begin();
}

} // namespace

// A line whose value the reading would lose without a word: a key that differs from a field's
// only by blanks around it or its "=", a no-break space, a sign or zeros was kept as a field the
// form lacks (field 37 empty, the tax 0, exit 0), and a sub-field named by its number (1038 for
// 38a, as the program writes it) in "[PARAM]", "[Files]" or another writer's section was
// skipped, its tables made only after the reading. Each is refused naming its line on the batch
// road, the saved set's and in the window (the text and the set file), the open set kept.
TEST_F(ReadBack, ALineWhoseValueTheReadingWouldLoseIsRefusedOnEveryRoad) {
    const struct {
        const char* what;
        const char* line; // the line given, in place of the sample's own of its field
        const char* instead;
        const char* before; // null: in the place of that line; else moved before this one
        const char* field;  // as the line names it
        const char* said;
    } cases[] = {
        {"a blank before the key", " 37=60000.00", "37=60000.00", nullptr, " 37",
         "klucz \" 37\" nie jest symbolem pola, a bez odstępów wokół klucza lub znaku \"=\" byłby "
         "symbolem pola 37: czy chodziło o pole 37?"},
        {"a blank before \"=\"", "37 =60000.00", "37=60000.00", nullptr, "37 ",
         "czy chodziło o pole 37?"},
        {"zeros before the number", "037=60000.00", "37=60000.00", nullptr, "037",
         "bez zer na początku numeru byłby symbolem pola 37"},
        {"a sign", "+37=60000.00", "37=60000.00", nullptr, "+37", "czy chodziło o pole 37?"},
        {"a no-break space", "\u00A037=60000.00", "37=60000.00", nullptr, "\u00A037",
         "bez twardej spacji byłby symbolem pola 37"},
        {"a sub-field's number given with zeros", "01038=1335.00", "1038=1335.00", nullptr, "01038",
         "czy chodziło o pole 1038?"},
        {"a sub-field's number in the settings", "1038=1335.00", "1038=1335.00", "ALIAS=PIT37_23",
         "1038", "wiersz stoi w sekcji [PARAM], a pola dokumentu czyta się tylko z sekcji"},
        {"a sub-field's number in the writer's files", "1038=1335.00", "1038=1335.00", "[PARAM]",
         "1038", "wiersz stoi w sekcji [Files], a pola"},
        {"a sub-field's number in another writer's section", "1038=1335.00", "1038=1335.00",
         "41=6000.00", "1038", "wiersz stoi w sekcji [Uwagi], której program nie zna"},
    };
    const std::filesystem::path file = folder.path() / "set.VIMO2016NG";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set set = makeSet(1, true, {});
        std::vector<std::u16string>& lines = set.lines;
        const ptrdiff_t own = lineAt(lines, utf8ToUtf16(c.instead));
        ASSERT_GE(own, 0);
        ptrdiff_t at = own;
        if (!c.before) {
            lines[size_t(own)] = utf8ToUtf16(c.line);
        } else {
            lines.erase(lines.begin() + own);
            at = lineAt(lines, utf8ToUtf16(c.before));
            ASSERT_GE(at, 0);
            std::vector<std::u16string> added = {utf8ToUtf16(c.line)};
            if (std::string(c.before) == "41=6000.00") {
                // At the end of the return's block, after a section of another writer.
                at = lineAt(lines, u"[ENDDATA]");
                added.insert(added.begin(), u"[Uwagi]");
            }
            lines.insert(lines.begin() + at, added.begin(), added.end());
            at += static_cast<ptrdiff_t>(added.size()) - 1;
        }
        const std::string where = "dokument PIT37_23 (ID=RB-1-PIT37), pole " +
                                  std::string(c.field) + ", wiersz " + std::to_string(at + 1) +
                                  ": ";
        for (size_t e = 0; e < std::size(kEncodings); ++e) {
            SCOPED_TRACE(kEncodingNames[e]);
            ui.entries.clear();
            std::vector<std::u16string> output;
            EXPECT_EQ(batch(lines, kEncodings[e], output), 1);
            EXPECT_TRUE(output.empty());
            ASSERT_EQ(ui.entries.size(), 1u) << said();
            EXPECT_TRUE(holds(said(), "Błędne dane: " + where)) << said();
            EXPECT_TRUE(holds(said(), c.said)) << said();
        }
        ui.entries.clear();
        std::vector<std::u16string> output;
        EXPECT_FALSE(savedSet(lines, output));
        ASSERT_EQ(ui.entries.size(), 1u) << said();
        EXPECT_TRUE(holds(said(), std::string("pole ") + c.field + ", wiersz ")) << said();
        EXPECT_TRUE(holds(said(), c.said)) << said();
        for (const bool text : {true, false}) {
            SCOPED_TRACE(text ? "the window opens the text" : "the window opens the set file");
            ui.entries.clear();
            TBatchFormWindow window;
            EXPECT_FALSE(text ? window.Data().LoadData(u"", false, &lines, false, true, true, false)
                              : window.Data().LoadData(utf8ToUtf16(file.string()), false, nullptr,
                                                       true, true, true, false));
            ASSERT_EQ(ui.entries.size(), 1u) << said();
            if (text) {
                EXPECT_TRUE(holds(said(), "Błędne dane: " + where)) << said();
            }
            EXPECT_TRUE(holds(said(), c.said)) << said();
            EXPECT_EQ(window.Documents().Count(), 0);
        }
    }
}

// A Windows-1250 text whose only Polish letters happen to form UTF-8 ("GÓŁKA": Ó Ł are the bytes
// D3 A3, the Cyrillic U+04E3 in UTF-8) was read as UTF-8 and refused for a letter no one wrote.
// A text without a mark is UTF-8 only when that reading holds no letter Windows-1250 lacks: the
// batch road and the window's reading of a data text take it as written.
TEST_F(ReadBack, AWindows1250TextWhoseLettersFormUtf8IsReadAsWritten) {
    Set set = makeSet(1, true, {});
    const ptrdiff_t at = lineAt(set.lines, u"11=\"KOWALSKI\"");
    ASSERT_GE(at, 0);
    set.lines[size_t(at)] = u16("11=\"GÓŁKA\"");
    std::vector<std::u16string> output;
    ASSERT_EQ(batch(set.lines, Encoding::Windows1250, output), 0) << said();
    EXPECT_EQ(notListed(ui), 0u) << said();
    EXPECT_EQ(lineAt(output, u16("11=GÓŁKA")) >= 0, true);
    // The window reads a data text file by the same reading.
    std::vector<std::u16string> lines;
    std::vector<TDataTextDocument> documents;
    std::u16string damage;
    ASSERT_TRUE(ReadCheckedDataText((folder.path() / "in.dtx").string(), u"in.dtx", lines,
                                    documents, damage))
        << utf16ToUtf8(damage);
    EXPECT_GE(lineAt(lines, u16("11=\"GÓŁKA\"")), 0);
}
