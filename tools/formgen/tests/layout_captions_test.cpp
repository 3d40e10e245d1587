// Every box of every generated screen layout and print definition says what it holds: no two
// boxes of one section show the same caption, a shortened caption keeps in sight the words
// where it parts from the others of its section (the column, the rate, the month, the person),
// and the screen gives a shortened caption whole as its box's hint.

#include "GeneratedForms.h"

#include "desktop/formdoc/model/DigLayout.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

using namespace vimo;
using namespace vimo::formgen;
using namespace vimo::formgen::test;
using vimo::formdoc::TSourceKind;

namespace {

struct Rect {
    int32_t page = 0, x = 0, y = 0, w = 0, h = 0;
    bool holds(int32_t p, int32_t px, int32_t py) const {
        return p == page && px >= x && px <= x + w && py >= y && py <= y + h;
    }
};

struct Text {
    Rect r;
    std::u16string text;
};

// The caption a box shows: the texts in its upper part right of its number, top to bottom.
// `unit` is the layout unit in tenths of a millimetre's units of the format (1 or 10).
std::u16string shownIn(const Rect& cell, const std::vector<Text>& texts, int32_t unit) {
    std::multimap<int32_t, std::u16string> lines;
    for (const Text& t : texts)
        if (cell.holds(t.r.page, t.r.x, t.r.y) && t.r.x >= cell.x + 70 * unit &&
            t.r.y < cell.y + 50 * unit)
            lines.emplace(t.r.y, t.text);
    std::u16string shown;
    for (const auto& [y, line] : lines)
        shown += (shown.empty() ? u"" : u" ") + line;
    return shown;
}

struct Box {
    std::u16string full;   // the print definition's caption of the field
    std::u16string screen; // shown on the screen layout
    std::u16string print;  // shown in the print definition
    std::u16string hint;   // the screen layout's hidden description of the field
};

// The boxes of a version by position number.
std::map<std::u16string, Box> boxesOf(const GeneratedVersion& v) {
    std::map<std::u16string, Box> boxes;
    // The screen layout.
    formdoc::TSourceElementList list;
    formdoc::ReadDigLayoutText(v.digText.substr(v.digText.find(u'\n') + 1), list, 1);
    std::vector<Rect> cells;
    std::vector<Text> texts;
    std::map<std::u16string, Rect> firstBox;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const formdoc::TSourceElement* e = list.Source(i);
        const Rect r{e->PageNum, e->p1().X, e->p1().Y, e->Width(), e->Height()};
        switch (e->Kind()) {
        case TSourceKind::Rectangle:
            cells.push_back(r);
            break;
        case TSourceKind::Text:
            if (e->Hidden) {
                for (const std::u16string& f : e->Fields)
                    boxes[f].hint = e->Caption;
                break;
            }
            texts.push_back({r, e->Caption});
            break;
        case TSourceKind::Field:
        case TSourceKind::CheckBox:
            firstBox.emplace(e->Symbol(), r);
            break;
        default:
            break;
        }
    }
    for (const auto& [symbol, box] : firstBox)
        for (const Rect& cell : cells)
            if (cell.holds(box.page, box.x, box.y)) {
                boxes[symbol].screen = shownIn(cell, texts, 1);
                break;
            }
    // The print definition, in hundredths of a millimetre.
    pugi::xml_document doc;
    if (!doc.load_buffer(v.zerfText.data(), v.zerfText.size()))
        return boxes;
    const pugi::xml_node fdef = doc.child("root").child("FDEF");
    for (pugi::xml_node page : fdef.child("GRAPHICS").children("PAGEDEF")) {
        const int32_t p = page.attribute("ID").as_int();
        std::vector<Text> lines;
        std::vector<std::pair<std::u16string, Rect>> frames;
        auto rectOf = [p](pugi::xml_node n) {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            std::sscanf(n.child_value("R"), "%d,%d,%d,%d", &x1, &y1, &x2, &y2);
            return Rect{p, x1, y1, x2 - x1, y2 - y1};
        };
        auto unquoted = [](std::string s) {
            if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
                s = s.substr(1, s.size() - 2);
            return utf8ToUtf16(s);
        };
        for (pugi::xml_node n : page.children("LL"))
            lines.push_back({rectOf(n), unquoted(n.child_value("TX"))});
        for (pugi::xml_node n : page.children("FRC"))
            frames.emplace_back(unquoted(n.child_value("FS")), rectOf(n));
        for (const auto& [symbol, cell] : frames)
            boxes[symbol].print = shownIn(cell, lines, 10);
    }
    for (pugi::xml_node f : fdef.child("GRAPHICS").child("FIELDSDEF").children()) {
        if (!f.attribute("S") || std::string(f.name()) == "BF")
            continue;
        std::string cp = f.child_value("CP");
        if (cp.size() >= 2)
            cp = cp.substr(1, cp.size() - 2);
        size_t at = 0;
        while ((at = cp.find("\"\"", at)) != std::string::npos)
            cp.erase(at++, 1);
        boxes[utf8ToUtf16(f.attribute("S").value())].full = utf8ToUtf16(cp);
    }
    return boxes;
}

std::vector<std::u16string> wordsOf(std::u16string_view s) {
    std::vector<std::u16string> w;
    std::u16string word;
    for (char16_t c : s) {
        if (c == u' ') {
            if (!word.empty())
                w.push_back(std::exchange(word, {}));
            continue;
        }
        word += c;
    }
    if (!word.empty())
        w.push_back(word);
    return w;
}

// The words where `a` parts from `b` (after the words both start with, before those both end
// with); empty when they start differently.
std::vector<std::u16string> partingWords(std::u16string_view a, std::u16string_view b) {
    const std::vector<std::u16string> x = wordsOf(a), y = wordsOf(b);
    size_t p = 0;
    while (p < x.size() && p < y.size() && x[p] == y[p])
        ++p;
    if (p == 0)
        return {};
    size_t s = 0;
    while (s < x.size() - p && s < y.size() - p && x[x.size() - 1 - s] == y[y.size() - 1 - s])
        ++s;
    return {x.begin() + static_cast<ptrdiff_t>(p), x.end() - static_cast<ptrdiff_t>(s)};
}

std::u16string joined(const std::vector<std::u16string>& w) {
    std::u16string s;
    for (const std::u16string& x : w)
        s += (s.empty() ? u"" : u" ") + x;
    return s;
}

bool showsWord(const std::u16string& shown, const std::u16string& word) {
    for (const std::u16string& w : wordsOf(shown))
        if (w == word || w == word + u"\u2026")
            return true;
    return false;
}

// The faults of one section: shown captions read twice, parting words out of sight, and a
// shortened caption without its hint.
std::vector<std::string> sectionFaults(const std::map<uint16_t, const Box*>& section) {
    std::vector<std::string> faults;
    for (const bool screen : {true, false}) {
        const char* where = screen ? "screen" : "print";
        std::map<std::u16string, std::vector<uint16_t>> readers;
        for (const auto& [nr, box] : section)
            readers[screen ? box->screen : box->print].push_back(nr);
        for (const auto& [shown, nrs] : readers)
            if (nrs.size() > 1) {
                std::ostringstream s;
                s << where << ": positions";
                for (uint16_t nr : nrs)
                    s << ' ' << nr;
                s << " read the same: " << utf16ToUtf8(shown);
                faults.push_back(s.str());
            }
        for (const auto& [nr, box] : section) {
            const std::u16string& shown = screen ? box->screen : box->print;
            if (shown == box->full)
                continue;
            for (const auto& [otherNr, other] : section) {
                if (otherNr == nr || other->full == box->full)
                    continue;
                const std::vector<std::u16string> parting = partingWords(box->full, other->full);
                if (parting.empty())
                    continue;
                // A short part is the column, rate, month or person: all of it in sight. A long
                // one shows where the two part, its first word.
                const bool seen = parting.size() <= 4
                                      ? shown.find(joined(parting)) != std::u16string::npos
                                      : showsWord(shown, parting.front());
                if (!seen)
                    faults.push_back(std::string(where) + ": position " + std::to_string(nr) +
                                     " hides \"" + utf16ToUtf8(joined(parting)) +
                                     "\" that tells it from " + std::to_string(otherNr) + ": " +
                                     utf16ToUtf8(shown));
            }
            if (screen && box->hint != box->full)
                faults.push_back(
                    "screen: position " + std::to_string(nr) +
                    " is shortened without its whole caption as hint: " + utf16ToUtf8(shown));
        }
    }
    return faults;
}

} // namespace

TEST(GeneratedCaptions, EveryBoxOfASectionReadsDifferentlyAndKeepsWhatTellsItApart) {
    size_t sections = 0;
    std::vector<std::string> faults;
    for (const GeneratedVersion& v : GeneratedVersions()) {
        if (!v.description.hasLayout)
            continue;
        const std::map<std::u16string, Box> boxes = boxesOf(v);
        for (const SectionSpec& s : v.description.sections) {
            std::map<uint16_t, const Box*> section;
            for (const RowSpec& row : s.rows)
                for (uint16_t nr : row.fields) {
                    const auto b = boxes.find(utf8ToUtf16(std::to_string(nr)));
                    if (b == boxes.end())
                        continue;
                    EXPECT_FALSE(b->second.screen.empty())
                        << utf16ToUtf8(v.description.symbol) << " " << nr;
                    section[nr] = &b->second;
                }
            ++sections;
            for (const std::string& f : sectionFaults(section))
                faults.push_back(utf16ToUtf8(v.description.symbol) + " " + utf16ToUtf8(s.letter) +
                                 ": " + f);
        }
    }
    EXPECT_GT(sections, 100u);
    std::string list;
    for (size_t i = 0; i < faults.size() && i < 40; ++i)
        list += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << list;
}

// The check itself: a section whose boxes read alike, or whose rate is cut off, fails it.
TEST(GeneratedCaptions, TheCheckFindsAlikeBoxesAndACutRate) {
    const std::u16string row = u"Przychody z działalności prowadzonej na własne nazwisko według "
                               u"stawki: ";
    Box a{row + u"3,0%", u"Przychody z działalności… według stawki: 3,0%",
          u"Przychody z działalności… według stawki: 3,0%", row + u"3,0%"};
    Box b{row + u"8,5%", u"Przychody z działalności… według stawki: 8,5%",
          u"Przychody z działalności… według stawki: 8,5%", row + u"8,5%"};
    EXPECT_TRUE(sectionFaults({{20, &a}, {22, &b}}).empty());
    b.screen = u"Przychody z działalności prowadzonej na własne nazwisko według…";
    const std::vector<std::string> cut = sectionFaults({{20, &a}, {22, &b}});
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut.front().find("hides \"8,5%\""), std::string::npos) << cut.front();
    b = a;
    const std::vector<std::string> alike = sectionFaults({{20, &a}, {22, &b}});
    ASSERT_EQ(alike.size(), 2u);
    EXPECT_NE(alike.front().find("20 22 read the same"), std::string::npos) << alike.front();
    a.hint.clear();
    b = Box{row + u"8,5%", a.screen, a.print, {}};
    b.screen = u"Przychody z działalności… 8,5%";
    b.print = b.screen;
    EXPECT_EQ(sectionFaults({{20, &a}, {22, &b}}).size(), 2u); // two hints missing
}

// A box names its row: the income of pensions is not a bare "Dochód", and PIT-38's first row
// says that it takes the amounts of the PIT-8C information. The whole caption is the print
// definition's; the screen shows the row's first words and the column.
TEST(GeneratedCaptions, BoxesNameTheirRow) {
    const struct {
        const char16_t* version;
        const char* position;
        const char16_t* row;
        const char16_t* column;
    } cases[] = {
        {u"PIT37_23", "45", u"Emerytury - renty", u"dochód"},
        {u"PIT37_23", "76", u"Emerytury - renty", u"dochód"},
        {u"PIT36_23", "51", u"Emerytury - renty", u"dochód"},
        {u"PIT36_23", "102", u"Emerytury - renty", u"dochód"},
        {u"PIT38_11A", "20", u"Przychody wykazane w informacji PIT-8C", u"przychód"},
        {u"PIT38_11A", "21", u"Przychody wykazane w informacji PIT-8C",
         u"koszty uzyskania przychodów"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.version) + " " + c.position);
        const std::map<std::u16string, Box> boxes = boxesOf(Version(c.version));
        const auto b = boxes.find(utf8ToUtf16(c.position));
        ASSERT_NE(b, boxes.end());
        for (const std::u16string* shown : {&b->second.full, &b->second.screen, &b->second.print}) {
            EXPECT_TRUE(shown->starts_with(c.row)) << utf16ToUtf8(*shown);
            EXPECT_TRUE(shown->ends_with(c.column)) << utf16ToUtf8(*shown);
        }
    }
}

// The months under each child of PIT/O keep their numbers, October's "10." as well.
TEST(GeneratedCaptions, EveryMonthBoxOfPITOKeepsItsNumber) {
    const GeneratedVersion& v = Version(u"PITO_22");
    formdoc::TSourceElementList list;
    formdoc::ReadDigLayoutText(v.digText.substr(v.digText.find(u'\n') + 1), list, 1);
    std::map<std::u16string, int> shown;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const formdoc::TSourceElement* e = list.Source(i);
            e->Kind() == TSourceKind::Text && !e->Hidden)
            ++shown[e->Caption];
    const char16_t* const months[] = {u"1. styczeń",  u"2. luty",      u"3. marzec",
                                      u"4. kwiecień", u"5. maj",       u"6. czerwiec",
                                      u"7. lipiec",   u"8. sierpień",  u"9. wrzesień",
                                      u"10. paźdz.",  u"11. listopad", u"12. grudzień"};
    // Each child's row shows the twelve alike.
    for (const char16_t* m : months)
        EXPECT_EQ(shown[m], shown[months[0]]) << utf16ToUtf8(m);
    EXPECT_GE(shown[months[0]], 6);
    EXPECT_EQ(shown[u"październik"] + shown[u"paźdz."], 0);
}
