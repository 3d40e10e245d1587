// The link tables of the four choice pages, compared row by row with the page tables kept
// as fixtures in the form the wizard's design gives them (one row per entry or per pair of
// husband's and wife's entries).

#include "desktop/app/wizard/PageLinkTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace vimo::app {
namespace {

// Reads the fixture tables and checks that the program's link rows agree with them field by field.
// readRows() cuts each table line into cells, entry() turns the cells into an Entry, and
// expectedTables() spreads the entries over the four pages and sorts them by position. A line can
// yield two entries, one for each spouse or one each for the taxpayer and single-parent pages.
// Button lists are kept as comma-separated text, the form in which TLinkRow is compared.
struct Entry {
    int pos = 0;
    bool main = false;
    std::string button, symbol, alias, count, combo, needs, removed, disabled;
    int countMax = 0;
    bool countHidden = false;
};

std::vector<std::vector<std::string>> readRows(const std::string& name) {
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| Pos", 0) == 0 || line.rfind("|---", 0) == 0 || line.empty()) {
            continue;
        }
        std::vector<std::string> cells;
        // Starting at 1 steps over the leading bar, and text after the last bar is dropped. The
        // line "| 1 | x |" gives the cells "1" and "x".
        size_t at = 1;
        while (true) {
            const size_t bar = line.find('|', at);
            if (bar == std::string::npos) {
                break;
            }
            std::string cell = line.substr(at, bar - at);
            // A cell of spaces ends up empty: the first erase removes everything, and in the
            // second npos + 1 wraps to 0.
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
            at = bar + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

// Splits a cell at a slash with a space on both sides, so "12 / 13" gives "12" and "13" while
// "PIT/O" stays whole. A cell without the separator stands for both halves, which lets a shared
// value be written once.
std::pair<std::string, std::string> split2(const std::string& cell) {
    const size_t at = cell.find(" / ");
    if (at == std::string::npos) {
        return {cell, cell};
    }
    return {cell.substr(0, at), cell.substr(at + 3)};
}

std::vector<std::string> names(const std::string& cell) {
    std::vector<std::string> out;
    static const std::regex re("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), re), end; it != end; ++it) {
        out.push_back((*it)[1]);
    }
    return out;
}

// Returns the text between the first two double quotes. Without any quotes the unsigned arithmetic
// wraps round and the whole cell is returned.
std::string quoted(const std::string& cell) {
    const size_t a = cell.find('"');
    return cell.substr(a + 1, cell.find('"', a + 1) - a - 1);
}

// Lists the backquoted names of a cell, exchanging the ending from for to where a name has it.
// With "_op" and "_om", b_PITD_op becomes b_PITD_om; names with another ending pass unchanged.
std::string joined(const std::string& cell, const std::string& from = {},
                   const std::string& to = {}) {
    std::string out;
    for (std::string n : names(cell)) {
        if (!from.empty() && n.size() > from.size() &&
            n.compare(n.size() - from.size(), from.size(), from) == 0) {
            n.replace(n.size() - from.size(), from.size(), to);
        }
        out += (out.empty() ? "" : ",") + n;
    }
    return out;
}

// A cell holds a dash for nothing, a name starting with c_ for a combo, or a count field. A range
// such as (1-20) gives a countMax of 20; a field without a range must be marked hidden.
void setCount(Entry& e, const std::string& cell) {
    if (cell == "–") {
        return;
    }
    const std::string n = names(cell).at(0);
    if (n.rfind("c_", 0) == 0) {
        e.combo = n;
        return;
    }
    e.count = n;
    std::smatch m;
    if (std::regex_search(cell, m, std::regex(R"(\((\d+)-(\d+)\))"))) {
        e.countMax = std::stoi(m[2]);
    } else {
        // ASSERT is possible because setCount() returns void. It leaves this function alone, so
        // the caller goes on with an entry whose countMax is still 0.
        ASSERT_NE(cell.find("hidden"), std::string::npos) << cell;
        e.countHidden = true;
        e.countMax = 2; // shown as 1, raised to 2 at most by a restored set
    }
}

// Button, alias and count come as separate arguments because they may differ between the two
// entries of a line. The other values are read from the shared cells, with from and to adapting
// the button names.
Entry entry(int pos, const std::vector<std::string>& r, const std::string& button,
            const std::string& alias, const std::string& count, const std::string& from,
            const std::string& to, bool withExclusions) {
    Entry e;
    e.pos = pos;
    e.main = r[5] == "yes";
    e.button = names(button).at(0);
    e.symbol = quoted(r[3]);
    e.alias = quoted(alias);
    setCount(e, count);
    e.needs = joined(r[7], from, to);
    if (withExclusions) {
        e.removed = joined(r[8], from, to);
        e.disabled = joined(r[9], from, to);
    }
    return e;
}

std::map<TWizardPage, std::vector<Entry>> expectedTables() {
    std::map<TWizardPage, std::vector<Entry>> out;
    for (const auto& r : readRows("links_podatnik.md")) {
        const auto [a, b] = split2(r[0]);
        // A dash in either half means that the page has no such entry. Single-parent entries are
        // built without exclusions, so that page's rows are expected to have both exclusion lists
        // empty.
        if (a != "–") {
            out[TWizardPage::Podatnik].push_back(
                entry(std::stoi(a), r, r[1], r[4], r[6], {}, {}, true));
        }
        if (b != "–") {
            out[TWizardPage::Samotna].push_back(
                entry(std::stoi(b), r, r[1], r[4], r[6], {}, {}, false));
        }
    }
    for (const auto& r : readRows("links_malzonkowie_o.md")) {
        const auto [a, b] = split2(r[0]);
        const auto [bh, bw] = split2(r[1]);
        const auto [ah, aw] = split2(r[4]);
        const auto [ch, cw] = split2(r[6]);
        out[TWizardPage::MalzonkowieO].push_back(entry(std::stoi(a), r, bh, ah, ch, {}, {}, true));
        // The shared cells are written with the husband's button names, so the wife's entry needs
        // their endings changed to hers.
        out[TWizardPage::MalzonkowieO].push_back(
            entry(std::stoi(b), r, bw, aw, cw, "_op", "_om", true));
    }
    for (const auto& r : readRows("links_malzonkowie_r.md")) {
        const auto [a, b] = split2(r[0]);
        const auto [bh, bw] = split2(r[1]);
        const auto [ah, aw] = split2(r[4]);
        const auto [ch, cw] = split2(r[6]);
        out[TWizardPage::MalzonkowieR].push_back(entry(std::stoi(a), r, bh, ah, ch, {}, {}, true));
        // Equal positions mean one entry shared by both spouses, which must be added once.
        if (a != b) {
            out[TWizardPage::MalzonkowieR].push_back(
                entry(std::stoi(b), r, bw, aw, cw, "_p", "_m", true));
        }
    }
    // One line may hold two positions that lie apart in the page's table, so file order cannot be
    // relied on.
    for (auto& [page, entries] : out) {
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& x, const Entry& y) { return x.pos < y.pos; });
    }
    return out;
}

std::string narrow(std::u16string_view s) {
    return std::string(s.begin(), s.end());
}

TEST(PageLinkTables, EveryPageHoldsTheRowsOfItsTableInPositionOrder) {
    const auto expected = expectedTables();
    const std::map<TWizardPage, size_t> sizes = {{TWizardPage::Podatnik, 59},
                                                 {TWizardPage::Samotna, 41},
                                                 {TWizardPage::MalzonkowieO, 116},
                                                 {TWizardPage::MalzonkowieR, 71}};
    for (const auto& [page, entries] : expected) {
        const auto rows = LinkRowsOfPage(page);
        // The fixed sizes catch a row lost from both the fixture and the program. Both checks must
        // stop the test, since the loop below indexes the two lists together.
        ASSERT_EQ(entries.size(), sizes.at(page));
        ASSERT_EQ(rows.size(), entries.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Entry& e = entries[i];
            const TLinkRow& row = rows[i];
            SCOPED_TRACE(testing::Message() << "page " << int(page) << " position " << e.pos);
            // After sorting, a gap or a repeated position shows up here, because the numbers must
            // run from 1 without a break.
            EXPECT_EQ(e.pos, int(i + 1));
            EXPECT_EQ(row.Main, e.main);
            EXPECT_EQ(row.Button, e.button);
            EXPECT_EQ(narrow(row.Symbol), e.symbol);
            EXPECT_EQ(narrow(row.Alias), e.alias);
            EXPECT_EQ(row.CountField, e.count);
            EXPECT_EQ(row.CountMax, e.countMax);
            EXPECT_EQ(row.CountHidden, e.countHidden);
            EXPECT_EQ(row.Combo, e.combo);
            EXPECT_EQ(row.MainButtons, e.needs);
            EXPECT_EQ(row.ExcludeButtons, e.removed);
            EXPECT_EQ(row.ExcludeButtons2, e.disabled);
        }
    }
}

} // namespace
} // namespace vimo::app
