#pragma once

// A form description (resources/forms/<symbol>.xml): identity, captions, parts and sections
// with their rows of positions, per-position overrides and the alias table of a main form.
// Numbers, kinds and order of the positions come from the engine; a description only places
// them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vimo::formgen {

// Overrides of one subfield of a position in its editor panel, by the subfield's place among
// the position's subfields (1 for the first).
struct SubfieldSpec {
    std::u16string caption;
    std::vector<std::u16string> boxes; // captions of its choices
};

// Overrides of one position; empty members keep what the engine gives.
struct FieldSpec {
    std::u16string label;                      // printed position label
    std::u16string caption;                    // caption beside the number
    // The part of the caption that tells the box from the others of its section (a column, a
    // rate, a month); it stays in sight when the caption is shortened to fit.
    std::u16string key;
    int32_t cells = 0;                         // comb of this many cells
    std::u16string grouping;                   // comb grouping ("3-3-2-2")
    std::u16string align;                      // "left", "right", "center"
    std::vector<std::u16string> boxes;         // captions of check boxes
    bool independent = false;                  // boxes ticked independently of each other
    int32_t span = 1;                          // columns the position takes in its row
    std::u16string link;                       // link symbol (SYMBOL1)
    int32_t lines = 1;                         // height in rows
    std::u16string kind;                       // value kind of a document-only position
    bool review = false;                       // caption not yet compared with the official form
    std::map<int32_t, SubfieldSpec> subfields; // <subfield index="n" caption="" boxes=""/>
};

struct RowSpec {
    std::vector<uint16_t> fields;
    int32_t columns = 0; // 0: as many as the row lists
};

struct SectionSpec {
    std::u16string letter;
    std::u16string heading;
    bool newPage = false;
    std::vector<RowSpec> rows;
    bool review = false; // heading not yet compared with the official form
};

struct AliasSpec {
    std::u16string alias;   // may hold "%n"
    std::u16string form;    // form symbol
    std::u16string caption; // "%n" pattern captions get the ordinal after it
    int32_t max = 0;        // count maximum for "%n"
};

struct FormDescription {
    std::u16string symbol;       // project symbol
    std::u16string resource;     // resource base (code 201)
    std::u16string printName;    // resource name of the print definition
    std::u16string family;       // "PIT-37"
    std::u16string familySymbol; // "PIT37"
    int32_t version = 0;         // 23
    std::u16string date;         // yyyy-mm-dd of the layout
    std::u16string caption;      // code 4
    std::u16string shortCaption;
    std::u16string title;               // heading of the first page
    bool titleReview = false;           // title not yet compared with the official form
    std::u16string engineKind;          // engine form ("PIT37")
    std::u16string engineParent;        // return the annex is made under
    std::vector<uint16_t> documentOnly; // fields a module names and the map lacks
    bool hasLayout = true;              // false: a print definition only (UPO-B)
    std::vector<SectionSpec> sections;
    std::map<uint16_t, FieldSpec> fields;
    std::vector<AliasSpec> aliases;
};

// Reads a description; throws PolishError naming the file and what is wrong.
FormDescription ReadFormDescription(const std::string& path);

// "11-23 37 38" -> 11..23, 37, 38 (commas or blanks between items).
std::vector<uint16_t> ParseFieldList(std::u16string_view text);

} // namespace vimo::formgen
