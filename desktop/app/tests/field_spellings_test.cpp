// Every field of every form of the sets a road reads, in the spellings a data text may give it:
// what the road writes back is what it read, or a line says why. The fields come from the loaded
// forms (their kind, places, boxes, sub-fields), not from a list; a seeded generator gives each
// field a spelling of its kind (numbers with separators, signs, exponents, grouping; dates in
// other orders and as system days; box strings; texts; keys with blanks, zeros and signs) in an
// encoding and with or without system values, a handful of fields a run so that each line a run
// says names its own field. The judge is the input line, the output line and what the road said:
// (a) the value written back is the value meant, in the field's own terms; (b) a warning naming
// the field and both values (amounts, numbers) says it was rounded; (c) the run is refused naming
// the document, the field and the line. Anything else fails with both lines, unless its class is
// among the known failures below (each with why), which are counted and printed.

#include "base/formats/tests/FileText.h"
#include "desktop/app/BatchRoad.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/app/tests/RoadSetUp.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace field_spellings_test {

using namespace vimo;
namespace fs = std::filesystem;

// The kinds of field a data text gives, as the loaded form says them.
enum class Kind { Amount, Number, Date, Text, Boxes };

struct Field {
    std::string key; // the field's key in a data text
    Kind kind = Kind::Text;
    int decimals = 2;     // Amount, Number: the places kept
    int boxes = 0;        // Boxes: how many
    bool several = false; // Boxes: several may be ticked
    bool computed = false;
};

// What a line means, in the field's own terms.
struct Meaning {
    int64_t amount = 0;   // Amount, Number: scaled by 10,000
    double day = 0;       // Date: the system day
    std::string text;     // Text, as stored (UTF-8)
    std::set<int> ticked; // Boxes: the numbers of the boxes ticked (1 the first)
};

struct Case {
    size_t field;      // index into its document's fields
    std::string label; // the spelling's class, as the known failures name it
    std::string key;   // the key as written (blanks, zeros, a sign)
    std::string value; // the value part as written (UTF-8)
    Meaning meaning;
};

// A document of a set: its form, its ID and its base lines after "[FormulData]".
struct Document {
    std::string symbol, project, id, main, alias;
    std::vector<std::string> base;
};

struct SetOf {
    const char* name;
    std::vector<Document> documents;
};

// The sets: the shipped sample's documents, and one of each other kind with only its kind given.
std::vector<SetOf> sets() {
    std::vector<SetOf> out;
    SetOf sample{"the shipped sample", {}};
    {
        const std::string bytes =
            ReadWholeFile(fs::path(vimo::app::test::samplesDir()) / "PIT37_przyklad.dtx");
        Document* d = nullptr;
        bool data = false;
        for (const std::u16string& l16 : splitLines(cp1250ToUtf16(bytes))) {
            const std::string l = utf16ToUtf8(l16);
            if (l == "[BEGINDATA]") {
                sample.documents.push_back({});
                d = &sample.documents.back();
                data = false;
            } else if (!d || l == "[ENDDATA]") {
                data = false;
            } else if (l == "[FormulData]") {
                data = true;
            } else if (data) {
                d->base.push_back(l);
            } else if (l.starts_with("ProjectSymbol=")) {
                d->symbol = l.substr(14);
            } else if (l.starts_with("ProjectFileName=")) {
                d->project = l.substr(16, l.size() - 16 - 6);
            } else if (l.starts_with("ID=")) {
                d->id = l.substr(3);
            } else if (l.starts_with("MDID1=")) {
                d->main = l.substr(6);
            } else if (l.starts_with("ALIAS=")) {
                d->alias = l.substr(6);
            }
        }
    }
    out.push_back(sample);
    out.push_back({"a PIT-36 with its PIT/B",
                   {{"PIT36_23", "PIT36_23", "S-36", "", "PIT36_23", {"65535=1"}},
                    {"PITB_14A", "PITB_14A", "S-36-B", "S-36", "PITB_Z1", {}}}});
    out.push_back({"a PIT-28 with its PIT-28/A",
                   {{"P28_19A", "P28_19A", "S-28", "", "P28_19A", {"65535=1"}},
                    {"P28A_16A", "P28A_16A", "S-28-A", "S-28", "PIT28A_Z1", {}}}});
    out.push_back({"a PIT-38", {{"PIT38_11A", "P38_11A", "S-38", "", "PIT38_11A", {"65535=1"}}}});
    out.push_back({"a PIT-36L with its PIT/B",
                   {{"P36L_12", "P36L_12", "S-36L", "", "P36L_12", {"65535=1"}},
                    {"PITB_14A", "PITB_14A", "S-36L-B", "S-36L", "PITB_Z1", {}}}});
    return out;
}

// The fields a person gives a value of, as the form loaded without a window shows them. The
// set's kind (65535) is the set's own choice and is not varied; the boxes of a group are given
// by their group's field.
std::vector<Field> fieldsOf(const std::string& project) {
    std::vector<Field> out;
    docwindow::TPlainDocuments docs;
    docwindow::TFormulWindowData data{docs};
    formdoc::TFormulData* d =
        data.LoadProject(u"", utf8ToUtf16(project + ".ZrDEF"), nullptr, false, false, false);
    if (!d)
        return out;
    for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
        const formdoc::TFormulField& f = *d->FieldList.FormulField(i);
        if (f.Hidden || f.NoSave || f.DataType == formdoc::dt_Boolean)
            continue;
        Field x;
        x.key = utf16ToUtf8(f.LongSymbol());
        if (x.key.empty() || x.key == "65535")
            continue;
        x.decimals = f.Decimal;
        x.computed = f.NoEdit() || f.Calculate() || f.IsCalculated() || f.IsResultField();
        switch (f.DataType) {
        case formdoc::dt_Currency:
            x.kind = Kind::Amount;
            break;
        case formdoc::dt_Number:
            x.kind = Kind::Number;
            x.decimals = 0;
            break;
        case formdoc::dt_Percent:
        case formdoc::dt_Float:
            x.kind = Kind::Number;
            break;
        case formdoc::dt_Date:
            x.kind = Kind::Date;
            break;
        case formdoc::dt_Bits:
            x.kind = Kind::Boxes;
            x.boxes = f.BoolFieldCount();
            x.several = utf16ToUtf8(f.BoxesText()).find("kilka") != std::string::npos;
            if (x.boxes == 0)
                continue;
            break;
        default:
            x.kind = Kind::Text;
        }
        out.push_back(x);
    }
    return out;
}

// The day a date is in the system form: days from 30 December 1899.
int64_t dayOf(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;
}

std::string two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// An amount scaled by 10,000 as a plain number with the given places and decimal separator.
std::string plain(int64_t amount, int places, char sep, const std::string& group = "") {
    const bool negative = amount < 0;
    const int64_t a = negative ? -amount : amount;
    std::string whole = std::to_string(a / 10000);
    if (!group.empty())
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(static_cast<size_t>(i), group);
    std::string frac = std::to_string(10000 + a % 10000).substr(1, static_cast<size_t>(places));
    return (negative ? "-" : "") + whole + (places > 0 ? std::string(1, sep) + frac : "");
}

// A seeded generator of the spellings of a field's kind (its own arithmetic on the engine's
// numbers, so that every library gives the same cases).
class Spellings {
public:
    explicit Spellings(uint32_t seed) : rng(seed) {}
    uint32_t pick(uint32_t n) { return static_cast<uint32_t>(rng() % n); }

    Case make(const Field& f, size_t index, bool system) {
        forced.reset();
        return spelt(f, index, system, true);
    }
    // The spelling of the class named, its key as the field's own; its label empty when the
    // field's kind has no such class.
    Case makeOf(const Field& f, size_t index, bool system, const std::string& label) {
        for (uint32_t which = 0; which < 11; ++which) {
            forced = which;
            Case c = spelt(f, index, system, false);
            if (c.label == label)
                return c;
        }
        return {index, "", f.key, "", {}};
    }

private:
    Case spelt(const Field& f, size_t index, bool system, bool keyVariants) {
        Case c{index, "", f.key, "", {}};
        switch (f.kind) {
        case Kind::Amount:
        case Kind::Number:
            number(f, system, c);
            break;
        case Kind::Date:
            date(system, c);
            break;
        case Kind::Text:
            text(c);
            break;
        case Kind::Boxes:
            boxes(f, c);
            break;
        }
        // Now and then the key as a person may write it.
        static const char* const keys[][2] = {{"key: blank before", " "},
                                              {"key: blank after", ""},
                                              {"key: leading zero", "0"},
                                              {"key: plus", "+"},
                                              {"key: no-break space", ""}};
        if (keyVariants && pick(8) == 0) {
            const uint32_t k = pick(5);
            c.label = keys[k][0];
            c.key = keys[k][1] + f.key;
            if (k == 1)
                c.key += " ";
            if (k == 4)
                c.key += "\xC2\xA0";
        }
        return c;
    }

    // The class of spelling: the one asked for, else drawn.
    uint32_t spelling(uint32_t n) { return forced ? *forced % n : pick(n); }

    void number(const Field& f, bool system, Case& c) {
        const int places = std::min(f.decimals, 4);
        const int64_t unit = places >= 4 ? 1 : static_cast<int64_t>(std::pow(10, 4 - places));
        int64_t v = (static_cast<int64_t>(pick(900000)) + 1000) * 100; // 10.00 .. 9,009.99
        v -= v % unit;
        const char sep = system ? '.' : ',';
        c.meaning.amount = v;
        switch (spelling(11)) {
        case 0:
            c.label = "number: plain";
            c.value = plain(v, places, sep);
            break;
        case 1:
            c.label = "number: grouped";
            c.value = "\"" + plain(v, places, sep, " ") + "\"";
            break;
        case 2:
            c.label = "number: grouped with no-break spaces";
            c.value = "\"" + plain(v, places, sep, "\xC2\xA0") + "\"";
            break;
        case 3:
            c.label = "number: plus sign";
            c.value = "+" + plain(v, places, sep);
            break;
        case 4:
            c.label = "number: minus sign";
            c.meaning.amount = -v;
            c.value = plain(-v, places, sep);
            break;
        case 5:
            c.label = "number: exponent";
            c.value = plain(v, 4, sep);
            while (c.value.back() == '0')
                c.value.pop_back();
            {
                // 1234.5 as 1.2345e3
                const size_t dot = c.value.find(sep);
                const std::string digits = c.value.substr(0, dot) + c.value.substr(dot + 1);
                const size_t e = dot - 1;
                c.value = digits.substr(0, 1) + sep + digits.substr(1) + "e" + std::to_string(e);
                if (c.value.back() == sep)
                    c.value.pop_back();
            }
            break;
        case 6:
            c.label = "number: small exponent";
            c.meaning.amount = 60; // 0.006
            c.value = "6e-3";
            break;
        case 7:
            c.label = "number: a place more than kept";
            c.meaning.amount = v + (places >= 4 ? 0 : unit / 2);
            c.value = plain(c.meaning.amount, std::min(places + 1, 4), sep);
            break;
        case 8:
            c.label = "number: leading zeros";
            c.value = "00" + plain(v, places, sep);
            break;
        case 9:
            c.label = "number: trailing zeros";
            c.value = plain(v, std::min(places + 2, 4), sep);
            break;
        default:
            c.label = "number: thousands with dots";
            c.value = system ? plain(v, places, sep) : "\"" + plain(v, places, sep, ".") + "\"";
            if (system)
                c.label = "number: plain";
        }
        // Among display values a comma outside quotes divides the line: a person's amount is
        // quoted, as the program writes it, but for one spelling that is not.
        if (!system && c.label != "number: plain" && c.value.front() != '"' &&
            c.value.find(',') != std::string::npos)
            c.value = "\"" + c.value + "\"";
    }

    void date(bool system, Case& c) {
        const int y = 1950 + static_cast<int>(pick(66)), m = 1 + static_cast<int>(pick(12)),
                  d = 13 + static_cast<int>(pick(16));
        const int64_t day = dayOf(y, m, d);
        const std::string yy = std::to_string(y);
        c.meaning.day = static_cast<double>(day);
        switch (spelling(system ? 9 : 7)) {
        case 0:
            c.label = "date: day-month-year";
            c.value = two(d) + "-" + two(m) + "-" + yy;
            break;
        case 1:
            c.label = "date: with dots";
            c.value = two(d) + "." + two(m) + "." + yy;
            break;
        case 2:
            c.label = "date: year-month-day";
            c.value = yy + "-" + two(m) + "-" + two(d);
            break;
        case 3:
            c.label = "date: month/day/year";
            c.value = two(m) + "/" + two(d) + "/" + yy;
            break;
        case 4:
            c.label = "date: day/month/year";
            c.value = two(d) + "/" + two(m) + "/" + yy;
            break;
        case 5:
            c.label = "date: quoted";
            c.value = "\"" + two(d) + "-" + two(m) + "-" + yy + "\"";
            break;
        case 6:
            c.label = "date: digits year first";
            c.value = yy + two(m) + two(d);
            break;
        case 7:
            c.label = "date: system day";
            c.value = std::to_string(day);
            break;
        default:
            c.label = "date: system day with a fraction";
            c.meaning.day = static_cast<double>(day) + 0.5;
            c.value = std::to_string(day) + ".5";
        }
    }

    void text(Case& c) {
        static const char* const texts[][2] = {{"\"ABC\"", "ABC"},
                                               {"ABC", "ABC"},
                                               {"\"ŻÓŁW\"", "ŻÓŁW"},
                                               {"\"A, B\"", "A, B"},
                                               {"\"12\"", "12"}};
        const uint32_t k = spelling(5);
        c.label = k == 2 ? "text: Polish letters" : k == 3 ? "text: a comma" : "text";
        c.value = texts[k][0];
        c.meaning.text = texts[k][1];
    }

    static std::string bits(const std::set<int>& ticked) {
        std::string s = "0";
        for (int b : ticked) {
            if (static_cast<int>(s.size()) <= b)
                s.resize(static_cast<size_t>(b) + 1, '0');
            s[static_cast<size_t>(b)] = '1';
        }
        return s;
    }

    void boxes(const Field& f, Case& c) {
        const int k = 1 + static_cast<int>(pick(static_cast<uint32_t>(f.boxes)));
        c.meaning.ticked = {k};
        switch (spelling(6)) {
        case 0:
            c.label = "boxes: one";
            break;
        case 1:
            c.label = "boxes: trailing zero";
            c.value = bits({k}) + "0";
            return;
        case 2:
            c.label = "boxes: quoted";
            c.value = "\"" + bits({k}) + "\"";
            return;
        case 3:
            c.label = "boxes: past the last";
            c.meaning.ticked = {f.boxes + 1};
            break;
        case 4:
            c.label = "boxes: without the leading zero";
            c.value = bits({k}).substr(1);
            return;
        default:
            if (f.boxes > 1) {
                c.label = "boxes: two";
                c.meaning.ticked = {1, f.boxes};
            } else {
                c.label = "boxes: one";
            }
        }
        c.value = bits(c.meaning.ticked);
    }

    std::mt19937 rng;
    std::optional<uint32_t> forced;
};

// The value part of an output line, before its attributes, without its quotes.
std::string valueOf(const std::string& line, size_t from) {
    if (from < line.size() && line[from] == '"') {
        const size_t end = line.find('"', from + 1);
        return line.substr(from + 1, end == std::string::npos ? std::string::npos : end - from - 1);
    }
    const size_t end = line.find(',', from);
    return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// A number as the output writes it, scaled by 10,000 (false: none).
bool scaled(const std::string& written, int64_t& out) {
    std::string v;
    for (char ch : written)
        if (ch != ' ' && ch != '\xC2' && ch != '\xA0')
            v += ch == ',' ? '.' : ch;
    if (v.empty())
        return false;
    char* end = nullptr;
    const long double x = std::strtold(v.c_str(), &end);
    if (end != v.c_str() + v.size())
        return false;
    out = static_cast<int64_t>(std::llround(x * 10000));
    return true;
}

// The value written back is the value meant, in the field's own terms.
bool asMeant(const Field& f, const Meaning& m, bool present, const std::string& v) {
    switch (f.kind) {
    case Kind::Amount:
    case Kind::Number: {
        int64_t a = 0;
        return present && scaled(v, a) && a == m.amount;
    }
    case Kind::Date:
        return present && !v.empty() && std::strtod(v.c_str(), nullptr) == m.day;
    case Kind::Text:
        return present && v == m.text;
    case Kind::Boxes: {
        std::set<int> t;
        for (size_t i = 0; present && i < v.size(); ++i)
            if (v[i] == '1')
                t.insert(static_cast<int>(i));
        return t == m.ticked;
    }
    }
    return false;
}

// An amount as the messages give it: "1 234,50".
std::string polish(int64_t amount) {
    return plain(amount, 2, ',', " ");
}

// What became of a value changed without a line, for the known failures to name.
std::string outcomeOf(const Field& f, const Meaning& m, bool present, const std::string& v) {
    if (!present || v.empty())
        return "emptied";
    int64_t a = 0;
    if ((f.kind == Kind::Amount || f.kind == Kind::Number) && scaled(v, a)) {
        const auto near = [&](int64_t unit) {
            return std::llabs(a - m.amount) <= unit / 2 && a % unit == 0;
        };
        if (near(10000))
            return "rounded to whole złoty";
        if (a % 1000 == 0 && std::llabs(a - m.amount) < 1000)
            return "rounded to ten grosze";
        if (near(100))
            return "rounded to grosze";
    }
    return "changed";
}

// A known failure: a class of spelling (on a road, or every road) that a door not yet closed
// changes without a line; the lead routes each, and it is judged again once its door is closed.
struct Known {
    const char* road;    // "" every road
    const char* label;   // the spelling's class, or its start
    const char* outcome; // what became of the value; "" any
    const char* why;
};

// None now: every class the table held is said or taken on every road (every field on every
// road, four seeds each). A class found again goes here with why until its door is closed.
const std::vector<Known> kKnownFailures = {};

// Spellings a road once changed without a line, each on a position it was seen on: the walks
// draw a class only now and then, and a door once closed stays closed on every road.
struct Seen {
    const char* set;
    size_t document;
    const char* field;
    const char* label;
    bool system;
};
const Seen kSeen[] = {
    // A system date with a fraction lost it on the saved set and in the window.
    {"a PIT-36 with its PIT/B", 0, "13", "date: system day with a fraction", true},
    {"a PIT-36 with its PIT/B", 1, "6", "date: system day with a fraction", true},
    {"the shipped sample", 1, "154", "date: system day with a fraction", true},
    // An exponent in a whole-number position was read as the digits before it.
    {"a PIT-36 with its PIT/B", 0, "335", "number: exponent", true},
    {"a PIT-36 with its PIT/B", 0, "340", "number: small exponent", true},
    {"a PIT-36 with its PIT/B", 0, "345", "number: exponent", false},
    {"a PIT-36 with its PIT/B", 1, "3", "number: exponent", true},
    {"a PIT-38", 0, "62", "number: exponent", true},
    {"a PIT-38", 0, "62", "number: small exponent", false},
    {"a PIT-36L with its PIT/B", 0, "102", "number: exponent", false},
    {"a PIT-36L with its PIT/B", 0, "103", "number: small exponent", true},
    // An amount or a number of two places in exponent form, rounded: said as its plain form is.
    {"the shipped sample", 0, "57", "number: small exponent", true},
    {"a PIT-36L with its PIT/B", 1, "42", "number: small exponent", true},
};

const Known* known(const std::string& road, const std::string& label, const std::string& outcome) {
    for (const Known& k : kKnownFailures)
        if ((!*k.road || road == k.road) && label.starts_with(k.label) &&
            (!*k.outcome || outcome == k.outcome))
            return &k;
    return nullptr;
}

enum class Road { DataText, SavedSet, Window };

struct Tally {
    size_t runs = 0, cases = 0, taken = 0, rounded = 0, refused = 0, computed = 0, known = 0;
    std::map<const Known*, size_t> knownByEntry; // the cases each known failure matched
    std::vector<std::string> failures;
};

// A run's documents: each of the set's documents with the cases of the run in its lines.
struct Probe {
    const SetOf* set;
    size_t document; // the document the cases are in
    const std::vector<Field>* fields;
    std::vector<Case> cases;
    bool system = true;
    int encoding = 0; // 0 Windows-1250, 1 UTF-8, 2 UTF-16
};

class FieldSpellings : public vimo::app::test::RoadTest {
protected:
    // The run's text, and the number (1-based) of each case's line.
    std::vector<std::u16string> lines(const Probe& r, std::vector<size_t>& at) const {
        std::vector<std::string> out;
        at.assign(r.cases.size(), 0);
        for (size_t i = 0; i < r.set->documents.size(); ++i) {
            const Document& d = r.set->documents[i];
            out.insert(out.end(),
                       {"[BEGINDATA]", "[Files]", "ProjectSymbol=" + d.symbol,
                        "ProjectFileName=" + d.project + ".ZrDEF", "[PARAM]", "ID=" + d.id});
            if (!d.main.empty())
                out.push_back("MDID1=" + d.main);
            out.push_back("ALIAS=" + d.alias);
            if (r.system)
                out.push_back("SysValues=1");
            out.push_back("[FormulData]");
            std::set<std::string> given;
            if (i == r.document)
                for (const Case& c : r.cases)
                    given.insert((*r.fields)[c.field].key);
            for (const std::string& b : d.base)
                if (!given.count(b.substr(0, b.find('='))))
                    out.push_back(b);
            if (i == r.document)
                for (size_t k = 0; k < r.cases.size(); ++k) {
                    out.push_back(r.cases[k].key + "=" + r.cases[k].value);
                    at[k] = out.size();
                }
            out.push_back("[ENDDATA]");
        }
        std::vector<std::u16string> u;
        for (const std::string& l : out)
            u.push_back(utf8ToUtf16(l));
        return u;
    }

    // One run on the road: false when refused (then `refusal` holds what was said), else the
    // output's lines.
    bool road(Road road, const Probe& r, const std::vector<std::u16string>& text,
              std::vector<std::u16string>& output, std::string& refusal) {
        ui.entries.clear();
        output.clear();
        refusal.clear();
        fieldLines.clear();
        TBatchFormWindow window;
        if (road == Road::DataText) {
            using vimo::app::test::Encoding;
            constexpr Encoding encodings[] = {Encoding::Windows1250, Encoding::Utf8,
                                              Encoding::Utf16LE};
            if (runBatchRoad(window, vimo::app::test::EncodedDataText(text, encodings[r.encoding]),
                             output) != 0) {
                refusal = said();
                return false;
            }
            return true;
        }
        if (road == Road::SavedSet) {
            const fs::path file = folder.path() / "set.VIMO2016NG";
            vimo::app::test::WriteSetFile(file, text);
            if (!LoadBatchDataFile(window, utf8ToUtf16(file.string()), true)) {
                refusal = said();
                return false;
            }
            window.Data().SaveData(&output, true, true, false, false);
            return true;
        }
        TDataTextScan scan(u"dane.txt");
        for (size_t i = 0; i < text.size(); ++i)
            scan.Line(text[i], static_cast<int32_t>(i + 1));
        scan.End(static_cast<int32_t>(text.size()));
        const bool loaded = window.Data().LoadData(u"", false, &text, false, true, true, false);
        refusal = utf16ToUtf8(FirstRefusedDataTextValue(window.Documents(), scan.Documents()));
        if (!loaded && refusal.empty())
            refusal = said();
        if (!refusal.empty())
            return false;
        window.Data().SaveData(&output, true, true, false, false);
        // The window tells a rounding in a box or on its field: the field's lines as said.
        if (const formdoc::TFormulData* d =
                window.Documents().DataByID(utf8ToUtf16(r.set->documents[r.document].id)))
            for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
                const formdoc::TFormulField& f = *d->FieldList.FormulField(i);
                for (const auto& e : f.ExtErrors.List)
                    fieldLines +=
                        "pole " + utf16ToUtf8(f.LongSymbol()) + ": " + utf16ToUtf8(e.errTx) + "\n";
            }
        return true;
    }

    // The run's cases judged on the road, refused ones taken out and the rest run again.
    void judge(Road which, const char* roadName, Probe r, Tally& tally) {
        while (!r.cases.empty()) {
            std::vector<size_t> at;
            const std::vector<std::u16string> text = lines(r, at);
            std::vector<std::u16string> output;
            std::string refusal;
            ++tally.runs;
            const Document& doc = r.set->documents[r.document];
            const std::string where =
                std::string(roadName) + ", " + r.set->name + ", " + doc.symbol +
                (r.system ? ", system values" : "") +
                (which == Road::DataText ? std::string(", ") + (r.encoding == 0   ? "Windows-1250"
                                                                : r.encoding == 1 ? "UTF-8"
                                                                                  : "UTF-16")
                                         : "");
            if (!road(which, r, text, output, refusal)) {
                // The case the refusal names: by its line, or (the set file) by its field.
                size_t hit = r.cases.size();
                for (size_t k = 0; k < r.cases.size() && hit == r.cases.size(); ++k) {
                    const std::string field = (*r.fields)[r.cases[k].field].key;
                    const bool names =
                        (refusal.find("pole " + field) != std::string::npos ||
                         refusal.find("pole " + r.cases[k].key) != std::string::npos) &&
                        refusal.find(doc.id) != std::string::npos;
                    const bool line =
                        which == Road::SavedSet ||
                        refusal.find("wiersz " + std::to_string(at[k])) != std::string::npos;
                    if (names && line)
                        hit = k;
                }
                if (hit == r.cases.size()) {
                    // Said of no case's line: every case of the run is unjudged.
                    std::string cases;
                    for (const Case& c : r.cases)
                        cases += "  " + c.key + "=" + c.value + " (" + c.label + ")\n";
                    tally.failures.push_back(where + ": refused naming none of its lines:\n" +
                                             refusal + cases);
                    return;
                }
                ++tally.cases;
                ++tally.refused;
                r.cases.erase(r.cases.begin() + static_cast<std::ptrdiff_t>(hit));
                continue;
            }
            // The document's output lines.
            std::vector<std::string> block;
            {
                std::vector<std::string> cur;
                for (const auto& l16 : output) {
                    cur.push_back(utf16ToUtf8(l16));
                    if (cur.back() != "[ENDDATA]")
                        continue;
                    for (const std::string& l : cur)
                        if (l == "ID=" + doc.id)
                            block = cur;
                    cur.clear();
                }
            }
            const std::string said = this->said() + fieldLines;
            for (size_t k = 0; k < r.cases.size(); ++k) {
                const Case& c = r.cases[k];
                const Field& f = (*r.fields)[c.field];
                ++tally.cases;
                bool present = false;
                std::string v, outLine = "(none)";
                for (const std::string& l : block)
                    if (l.starts_with(f.key + "=")) {
                        present = true;
                        outLine = l;
                        v = valueOf(l, f.key.size() + 1);
                    }
                if (asMeant(f, c.meaning, present, v)) {
                    ++tally.taken;
                    continue;
                }
                // A warning naming the field (and, on the data text, its line) and both amounts,
                // or for a number of other places the one given and the one kept.
                bool warned = false;
                int64_t a = 0;
                if ((f.kind == Kind::Amount || f.kind == Kind::Number) && present && scaled(v, a)) {
                    const std::string place =
                        "pole " + f.key +
                        (which == Road::DataText ? ", wiersz " + std::to_string(at[k]) : "");
                    const std::string kept =
                        "zapisano jako " + plain(a, std::min(f.decimals, 4), ',', " ");
                    size_t from = 0;
                    for (size_t end = said.find('\n'); end != std::string::npos;
                         from = end + 1, end = said.find('\n', from)) {
                        const std::string l = said.substr(from, end - from);
                        if (l.find(place) == std::string::npos)
                            continue;
                        if (f.kind == Kind::Amount)
                            warned = warned || (l.find(polish(a) + " zł") != std::string::npos &&
                                                l.find(" zł") != l.rfind(" zł"));
                        else
                            warned = warned || (l.find("Podaną liczbę ") != std::string::npos &&
                                                l.find(kept) != std::string::npos);
                    }
                }
                if (warned) {
                    ++tally.rounded;
                    continue;
                }
                if (f.computed || computed[doc.id].count(f.key)) {
                    ++tally.computed;
                    continue;
                }
                const std::string outcome = outcomeOf(f, c.meaning, present, v);
                if (const Known* kn = known(roadName, c.label, outcome)) {
                    ++tally.known;
                    ++tally.knownByEntry[kn];
                    continue;
                }
                std::string near;
                for (size_t from = 0, end = said.find('\n'); end != std::string::npos;
                     from = end + 1, end = said.find('\n', from))
                    if (said.compare(from, end - from, "pole " + f.key) == 0 ||
                        said.substr(from, end - from).find("pole " + f.key + ",") !=
                            std::string::npos ||
                        said.substr(from, end - from).find("pole " + f.key + ":") !=
                            std::string::npos)
                        near += "  said: " + said.substr(from, end - from) + "\n";
                tally.failures.push_back(
                    where + ": " + c.label + ", " + outcome + "\n  in:  " + c.key + "=" + c.value +
                    " (line " + std::to_string(at[k]) + ")\n  out: " + outLine + "\n" + near);
            }
            return;
        }
    }

    // The positions the calculation writes in the document: every field given a plain value of
    // its own on the data text, those written back otherwise. A value refused here is left out.
    void probeComputed(const SetOf& s, size_t d, const std::vector<Field>& fields) {
        if (computed.count(s.documents[d].id))
            return;
        std::set<std::string>& out = computed[s.documents[d].id];
        Probe r{&s, d, &fields, {}, true, 0};
        for (size_t i = 0; i < fields.size(); ++i) {
            const Field& f = fields[i];
            Case c{i, "probe", f.key, "", {}};
            switch (f.kind) {
            case Kind::Amount:
            case Kind::Number:
                c.meaning.amount = static_cast<int64_t>(i + 11) * 10000;
                c.value = plain(c.meaning.amount, 0, '.');
                break;
            case Kind::Date:
                c.meaning.day = 36000 + static_cast<double>(i);
                c.value = std::to_string(36000 + i);
                break;
            case Kind::Text:
                c.meaning.text = "P" + std::to_string(i);
                c.value = "\"" + c.meaning.text + "\"";
                break;
            case Kind::Boxes:
                c.meaning.ticked = {1};
                c.value = "01";
                break;
            }
            r.cases.push_back(c);
        }
        for (int tries = 0; tries < 200 && !r.cases.empty(); ++tries) {
            std::vector<size_t> at;
            std::vector<std::u16string> output;
            std::string refusal;
            if (!road(Road::DataText, r, lines(r, at), output, refusal)) {
                size_t hit = r.cases.size();
                for (size_t k = 0; k < r.cases.size(); ++k)
                    if (refusal.find("wiersz " + std::to_string(at[k]) + ":") != std::string::npos)
                        hit = k;
                ASSERT_LT(hit, r.cases.size()) << refusal;
                r.cases.erase(r.cases.begin() + static_cast<std::ptrdiff_t>(hit));
                continue;
            }
            std::map<std::string, std::string> back;
            std::vector<std::string> cur;
            for (const auto& l16 : output) {
                cur.push_back(utf16ToUtf8(l16));
                if (cur.back() != "[ENDDATA]")
                    continue;
                if (std::find(cur.begin(), cur.end(), "ID=" + s.documents[d].id) != cur.end())
                    for (const std::string& l : cur)
                        if (const size_t eq = l.find('='); eq != std::string::npos)
                            back[l.substr(0, eq)] = valueOf(l, eq + 1);
                cur.clear();
            }
            for (const Case& c : r.cases) {
                const Field& f = fields[c.field];
                const auto b = back.find(f.key);
                if (!asMeant(f, c.meaning, b != back.end(), b == back.end() ? "" : b->second))
                    out.insert(f.key);
            }
            return;
        }
    }

    // Every field of every document of every set, a handful a run, on the road: each field
    // once, its spelling, encoding and system values or not drawn by the seed.
    void everyField(Road which, const char* roadName, uint32_t seed, size_t perRun,
                    size_t share = 1) {
        const auto start = std::chrono::steady_clock::now();
        // Other spellings for a run by hand: VIMO_SPELLING_SEED moves every road's seed.
        if (const char* moved = std::getenv("VIMO_SPELLING_SEED"))
            seed += static_cast<uint32_t>(std::strtoul(moved, nullptr, 10));
        Spellings gen(seed);
        Tally tally;
        std::map<std::string, std::vector<Field>> forms;
        const std::vector<SetOf> all = sets();
        for (const SetOf& s : all)
            for (size_t d = 0; d < s.documents.size(); ++d) {
                auto& fields = forms[s.documents[d].project];
                if (fields.empty())
                    fields = fieldsOf(s.documents[d].project);
                ASSERT_FALSE(fields.empty()) << s.documents[d].project;
                probeComputed(s, d, fields);
                // The road's share of the fields, from a place the seed draws (every field with
                // VIMO_EVERY_FIELD set, for a run by hand).
                if (std::getenv("VIMO_EVERY_FIELD"))
                    share = 1;
                std::vector<size_t> taken;
                for (size_t i = gen.pick(static_cast<uint32_t>(share)); i < fields.size();
                     i += share)
                    taken.push_back(i);
                for (size_t from = 0; from < taken.size(); from += perRun) {
                    Probe r{&s,
                            d,
                            &fields,
                            {},
                            gen.pick(2) == 0,
                            which == Road::DataText ? static_cast<int>(gen.pick(3)) : 0};
                    for (size_t i = from; i < std::min(taken.size(), from + perRun); ++i)
                        r.cases.push_back(gen.make(fields[taken[i]], taken[i], r.system));
                    judge(which, roadName, r, tally);
                }
            }
        report(roadName, tally, start);
    }

    // The table of spellings once changed without a line, on the road: a run for each document
    // and way of writing values.
    void seenSpellings(Road which, const char* roadName) {
        const auto start = std::chrono::steady_clock::now();
        Spellings gen(2019);
        Tally tally;
        const std::vector<SetOf> all = sets();
        std::map<std::string, std::vector<Field>> forms;
        for (const SetOf& s : all)
            for (size_t d = 0; d < s.documents.size(); ++d)
                for (const bool system : {true, false}) {
                    auto& fields = forms[s.documents[d].project];
                    Probe r{&s, d, &fields, {}, system, 0};
                    for (const Seen& seen : kSeen) {
                        if (s.name != std::string(seen.set) || seen.document != d ||
                            seen.system != system)
                            continue;
                        if (fields.empty())
                            fields = fieldsOf(s.documents[d].project);
                        const auto f = std::find_if(fields.begin(), fields.end(),
                                                    [&](auto& x) { return x.key == seen.field; });
                        ASSERT_NE(f, fields.end()) << seen.set << ": " << seen.field;
                        const size_t index = static_cast<size_t>(f - fields.begin());
                        r.cases.push_back(gen.makeOf(*f, index, system, seen.label));
                        ASSERT_EQ(r.cases.back().label, seen.label)
                            << seen.set << ": " << seen.field;
                    }
                    if (r.cases.empty())
                        continue;
                    probeComputed(s, d, fields);
                    judge(which, roadName, r, tally);
                }
        EXPECT_EQ(tally.cases, std::size(kSeen));
        report(roadName, tally, start);
    }

    static void report(const char* roadName, const Tally& tally,
                       std::chrono::steady_clock::time_point start) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %zu runs, %zu cases: %zu taken, %zu rounded with a line, %zu refused, "
                    "%zu computed (skipped), %zu known failures, %zu failures; %.1f s\n",
                    roadName, tally.runs, tally.cases, tally.taken, tally.rounded, tally.refused,
                    tally.computed, tally.known, tally.failures.size(), seconds);
        for (const auto& [k, n] : tally.knownByEntry)
            std::printf("  known: %zu x [%s] %s%s%s: %s\n", n, *k->road ? k->road : "every road",
                        k->label, *k->outcome ? ", " : "", k->outcome, k->why);
        std::string failures;
        for (size_t i = 0; i < tally.failures.size() && i < 40; ++i)
            failures += tally.failures[i];
        EXPECT_TRUE(tally.failures.empty()) << tally.failures.size() << " failures:\n" << failures;
    }

    // Given values of one document's fields judged on every road, with and without system
    // values as each value says: the tally of each road, no case matched by a known failure.
    struct Given {
        const char* key;
        const char* value; // as written
        int64_t amount;    // what it means, scaled by 10,000
        bool system;       // among system values
    };
    std::map<Road, Tally> onEveryRoad(const char* setName, const std::vector<Given>& given) {
        static const std::vector<SetOf> all = sets();
        std::map<Road, Tally> out;
        const auto set = std::find_if(
            all.begin(), all.end(), [&](const SetOf& s) { return std::string(s.name) == setName; });
        if (set == all.end()) {
            ADD_FAILURE() << setName;
            return out;
        }
        const std::vector<Field> fields = fieldsOf(set->documents[0].project);
        for (const auto& [road, name] : {std::pair{Road::DataText, "data text"},
                                         {Road::SavedSet, "saved set"},
                                         {Road::Window, "window"}})
            for (const bool system : {true, false}) {
                Probe r{&*set, 0, &fields, {}, system, 0};
                for (const Given& g : given) {
                    if (g.system != system)
                        continue;
                    const auto f = std::find_if(fields.begin(), fields.end(),
                                                [&](const Field& x) { return x.key == g.key; });
                    if (f == fields.end()) {
                        ADD_FAILURE() << "no field " << g.key;
                        continue;
                    }
                    Case c{static_cast<size_t>(f - fields.begin()), "given", g.key, g.value, {}};
                    c.meaning.amount = g.amount;
                    // A text means itself without its quotes.
                    c.meaning.text = g.value;
                    if (c.meaning.text.size() >= 2 && c.meaning.text.front() == '"')
                        c.meaning.text = c.meaning.text.substr(1, c.meaning.text.size() - 2);
                    r.cases.push_back(c);
                }
                if (!r.cases.empty())
                    judge(road, name, r, out[road]);
            }
        for (const auto& [road, tally] : out)
            EXPECT_EQ(tally.known, 0U);
        return out;
    }
    std::string fieldLines; // the window's lines on its fields after the last run
    // The positions the calculation writes, by document ID.
    std::map<std::string, std::set<std::string>> computed;
};

} // namespace field_spellings_test

using namespace field_spellings_test;

TEST_F(FieldSpellings, TheDataTextRoadWritesBackEveryFieldAsReadOrSaysWhy) {
    everyField(Road::DataText, "data text", 2016, 24, 3);
}

TEST_F(FieldSpellings, TheSavedSetRoadWritesBackEveryFieldAsReadOrSaysWhy) {
    everyField(Road::SavedSet, "saved set", 2017, 24, 6);
}

TEST_F(FieldSpellings, TheWindowWritesBackEveryFieldAsReadOrSaysWhy) {
    everyField(Road::Window, "window", 2018, 24, 6);
}

TEST_F(FieldSpellings, SpellingsOnceChangedWithoutALineAreReadOrSaidOnEveryRoad) {
    seenSpellings(Road::DataText, "data text");
    seenSpellings(Road::SavedSet, "saved set");
    seenSpellings(Road::Window, "window");
}

// The positions the calculation cuts down to ten grosze (the 1% for a public benefit
// organisation) cut a given amount with grosze without a line, where the note the calculation
// made named the amount rounded to the nearest ten grosze (1 234,56 zł "zapisano jako
// 1 234,60 zł", kept 1 234,50): among system values the warning names the amount kept, among
// display values the value is refused as one with more places than the position keeps, as
// grosze in a position of whole złoty are.
TEST_F(FieldSpellings, APositionOfTenGroszeSaysTheAmountItCutsOnEveryRoad) {
    const struct {
        const char* set;
        const char* key;
    } positions[] = {{"a PIT-38", "58"},
                     {"a PIT-28 with its PIT-28/A", "135"},
                     {"a PIT-36L with its PIT/B", "98"}};
    for (const auto& p : positions) {
        SCOPED_TRACE(p.key);
        std::map<Road, Tally> tally = onEveryRoad(
            p.set, {{p.key, "1234.56", 12345600, true}, {p.key, "\"1 234,56\"", 12345600, false}});
        ASSERT_EQ(tally.size(), 3U);
        for (auto& [road, t] : tally) {
            EXPECT_TRUE(t.failures.empty()) << t.failures.front();
            EXPECT_EQ(t.rounded + t.refused, 2U);
            // The window tells the display value's cut on its field, as it tells grosze in a
            // position of whole złoty.
            if (road != Road::Window) {
                EXPECT_EQ(t.refused, 1U);
            }
        }
    }
}

// A system value with a place more than its position keeps is rounded by the reading, which the
// window told only in its box: its list had no line on the field, and a field the checking puts
// its own line on (PIT-36 111 given without a spouse) showed only that one. The
// rounding now stays on its field beside the checking's line, after the load and after the
// window calculates the set again, on every road its judge is the same.
TEST_F(FieldSpellings, TheWindowKeepsTheReadingsRoundingOnItsFieldBesideTheCheckingsLine) {
    const struct {
        const char* set;
        const char* key;
        const char* value;
        int64_t amount;
    } cases[] = {
        {"a PIT-36 with its PIT/B", "111", "4538.245", 45382450},
        {"a PIT-36 with its PIT/B", "136", "2387.415", 23874150},
        {"the shipped sample", "59", "6036.225", 60362250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        for (auto& [road, t] : onEveryRoad(c.set, {{c.key, c.value, c.amount, true}})) {
            EXPECT_TRUE(t.failures.empty()) << t.failures.front();
            EXPECT_EQ(t.rounded, 1U);
        }
    }
    // The window's list after "Przelicz": the set calculated again and checked.
    const std::vector<SetOf> all = sets();
    const SetOf& set = all[1];
    const std::vector<Field> fields = fieldsOf(set.documents[0].project);
    Probe r{&set, 0, &fields, {}, true, 0};
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].key == "111")
            r.cases.push_back({i, "given", "111", "4538.245", {}});
    ASSERT_EQ(r.cases.size(), 1U);
    std::vector<size_t> at;
    const std::vector<std::u16string> text = lines(r, at);
    TBatchFormWindow window;
    ASSERT_TRUE(window.Data().LoadData(u"", false, &text, false, true, true, false)) << said();
    const auto fieldLinesOf = [&] {
        std::vector<std::string> out;
        const formdoc::TFormulData* d = window.Documents().DataByID(u"S-36");
        const formdoc::TFormulField* f = d ? d->FieldList.FieldByLongSymbol(u"111") : nullptr;
        if (f)
            for (const auto& e : f->ExtErrors.List)
                out.push_back(utf16ToUtf8(e.errTx));
        return out;
    };
    const std::string rounding = utf16ToUtf8(u"W tym polu kwotę podaje się z dokładnością do "
                                             u"grosza. Podaną kwotę 4 538,245 zł zapisano jako "
                                             u"4 538,25 zł.");
    const std::string checking = utf16ToUtf8(u"Wpisano dane małżonka w poz. 111. Należy zaznaczyć "
                                             u"kwadrat 2 lub 3 w poz. 6 lub usunąć dane małżonka.");
    for (const char* when : {"loaded", "calculated again"}) {
        SCOPED_TRACE(when);
        if (std::string(when) != "loaded") {
            window.CalcManager().ReCalcAll();
            window.CalcManager().TestAll(false);
        }
        const std::vector<std::string> listed = fieldLinesOf();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), rounding), 1)
            << ::testing::PrintToString(listed);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), checking), 1)
            << ::testing::PrintToString(listed);
    }
}

// A text given in a position the calculation fills with a number (a year's comb) is kept as
// given on every road, where the window wrote back 0 without a line: the engine is told it is
// no number, and the text stays for the person to mend.
TEST_F(FieldSpellings, ATextInAPositionOfANumberIsKeptOnEveryRoad) {
    const struct {
        const char* set;
        const char* key;
    } cases[] = {{"a PIT-36 with its PIT/B", "41"},
                 {"a PIT-28 with its PIT-28/A", "115"},
                 {"a PIT-36L with its PIT/B", "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        for (auto& [road, t] :
             onEveryRoad(c.set, {{c.key, "\"AB 12\"", 0, true}, {c.key, "\"AB 12\"", 0, false}})) {
            EXPECT_TRUE(t.failures.empty()) << t.failures.front();
            EXPECT_EQ(t.taken, 2U);
        }
    }
}
