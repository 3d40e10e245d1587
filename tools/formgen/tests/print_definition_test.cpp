// The generated print definitions: the shape every definition resource has, identifiers that
// resolve inside the definition, and one field definition of the matching type for every
// field of the screen layout.

#include "GeneratedForms.h"

#include "base/resources/ResourceMan.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <set>

using namespace vimo;
using namespace vimo::formgen;
using namespace vimo::formgen::test;

namespace {

// Reads a comma-separated list of numbers from the node's text into a set, so repeated ids
// collapse and an empty text gives an empty set. For "12,15" the first pass stores 12 and steps
// over the comma, the second stores 15 and stops at the terminator.
std::set<long> idsOf(const pugi::xml_node& n) {
    std::set<long> r;
    for (const char* part = n.text().get(); *part;) {
        char* end = nullptr;
        // The value is stored before the stop position is examined, so text that does not start
        // with a number adds 0. In the GID check that 0 must then match a graphic element like any
        // other id.
        r.insert(std::strtol(part, &end, 10));
        part = *end == ',' ? end + 1 : end;
        // After a comma, part is already past end and the loop goes on. When parsing stopped at
        // some other character the two are equal, and without this break the next pass would start
        // at that same character and never advance. "12;15" therefore gives just 12.
        if (end == part && *end)
            break;
    }
    return r;
}

// The field definition element a screen position needs.
const char* expectedElement(const EngineItem& e) {
    // The names returned here are what the field-by-field test compares with the element names in
    // the definition, so a new value kind that prints differently needs its own case; otherwise it
    // falls to SF.
    switch (e.kind) {
    case ValueKind::Amount:
        return "CF";
    case ValueKind::Number:
        // The number of decimals decides the element: 2 decimals expect FF, 0 decimals expect OF.
        return e.decimals > 0 ? "FF" : "OF";
    case ValueKind::Year:
        return "SF"; // four digits, never grouped
    case ValueKind::Date:
        return "DF";
    // Both kinds expect one BIF for the whole group. The separate options are BF elements, which
    // the test checks on its own.
    case ValueKind::Bits:
    case ValueKind::Enum:
        return "BIF";
    default:
        return "SF";
    }
}

} // namespace

TEST(GeneratedPrintDefinitions, AreRegisteredXmlOfTheirSymbol) {
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        // Asserted first because the substr calls below start at offset 3, after the UTF-8 byte
        // order mark, and substr throws if the offset is beyond the end.
        ASSERT_GT(v.zerfText.size(), 3u);
        EXPECT_EQ(v.zerfText.substr(0, 3), "\xEF\xBB\xBF");
        // The XML declaration is 38 characters long and must follow the mark directly, with no
        // white space between.
        EXPECT_EQ(v.zerfText.substr(3, 38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(v.zerfText.data(), v.zerfText.size()));
        const pugi::xml_node root = doc.child("root");
        // Exactly one FDEF may stand under the root, so that root.child on the next line picks the
        // definition without ambiguity.
        ASSERT_EQ(std::distance(root.children("FDEF").begin(), root.children("FDEF").end()), 1);
        const pugi::xml_node fdef = root.child("FDEF");
        EXPECT_EQ(u16(fdef.attribute("SYMBOL").value()), v.description.symbol);
        EXPECT_STREQ(fdef.attribute("VERSION").value(), "FORMUL3");

        // Layers of the system's definitions, and every GID naming a graphic element here.
        std::set<std::string> layers;
        std::set<long> graphicIds;
        // Ids are collected from the direct children of the PAGEDEF elements. They must be
        // complete before the GID loop below looks them up.
        for (pugi::xpath_node n : fdef.select_nodes(".//PAGEDEF/*[@ID]"))
            graphicIds.insert(n.node().attribute("ID").as_int());
        for (pugi::xpath_node n : fdef.select_nodes(".//LY/S"))
            layers.insert(n.node().text().get());
        // Comparing whole sets catches a missing layer as well as an extra one, while the number
        // of times a layer is used does not matter.
        EXPECT_EQ(layers, (std::set<std::string>{"bg", "cf", "dt", "im"}));
        for (pugi::xpath_node n : fdef.select_nodes(".//FIELDSDEF/*/GID"))
            for (long id : idsOf(n.node()))
                EXPECT_TRUE(graphicIds.count(id)) << "GID " << id;
    }
}

TEST(GeneratedPrintDefinitions, NameEveryLayoutFieldOnceWithItsType) {
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(v.zerfText.data(), v.zerfText.size()));
        // A list of names per symbol, rather than a single name, keeps duplicates visible: a
        // symbol defined twice gives a list of two and fails the size check.
        std::map<std::string, std::vector<std::string>> defs; // symbol -> element names
        std::map<long, std::string> bitsIds;
        for (pugi::xml_node f : doc.select_node("//FIELDSDEF").node().children()) {
            defs[f.attribute("S").value()].push_back(f.name());
            if (std::string(f.name()) == "BIF")
                bitsIds[f.attribute("ID").as_int()] = f.attribute("S").value();
        }
        for (const EngineItem& e : EngineItemsOf(v)) {
            const std::string symbol = utf16ToUtf8(e.symbol);
            SCOPED_TRACE(symbol);
            // Indexing the map with an absent symbol creates an empty list, so a field without a
            // definition shows up as size 0. The assertion also guards the [0] below.
            ASSERT_EQ(defs[symbol].size(), 1u);
            EXPECT_EQ(defs[symbol][0], expectedElement(e));
            // Options are numbered from 1: a group "24" with two bits needs "24_1" and "24_2".
            // Comparing with a one-element list checks the type and that there is just one
            // definition.
            for (size_t b = 1; b <= e.bits.size(); ++b)
                EXPECT_EQ(defs[symbol + "_" + std::to_string(b)], std::vector<std::string>{"BF"});
        }
        // Each option points to its group through BI, which must hold the ID of a BIF collected
        // above.
        for (pugi::xpath_node n : doc.select_nodes("//FIELDSDEF/BF"))
            EXPECT_TRUE(bitsIds.count(n.node().child("BI").text().as_int()));
    }
}

// Follows one amount field from its definition to the graphic element that prints it, since the
// format is split between the two: decimals and rounding on the field, alignment and display
// format on the ML. A field that is not found reads as empty strings in pugixml, so the
// comparisons fail instead of crashing.
TEST(GeneratedPrintDefinitions, AmountsAndDatesCarryTheirFormats) {
    pugi::xml_document doc;
    const std::string& text = Version(u"PIT37_23").zerfText;
    ASSERT_TRUE(doc.load_buffer(text.data(), text.size()));
    const pugi::xml_node cf = doc.select_node("//FIELDSDEF/CF[@S='37']").node();
    EXPECT_STREQ(cf.child_value("D"), "2");
    EXPECT_STREQ(cf.child_value("R"), "0.01");
    EXPECT_STREQ(doc.select_node("//FIELDSDEF/DF[@S='13']").node().child_value("F"), "dd-mm-yyyy");
    // GID is inserted into the query as it stands, so this lookup relies on the field naming a
    // single graphic element.
    const pugi::xml_node amount =
        doc.select_node(("//ML[@ID='" + std::string(cf.child_value("GID")) + "']").c_str()).node();
    EXPECT_STREQ(amount.child_value("AL"), "Decimal");
    EXPECT_STREQ(amount.child_value("HF"), "\"!!X,!!x,!!-,!!\\,!!/\"");
}

// The ORD-ZU's justification prints in the lines of its box, as the page shows it: without a
// line count its one line would take the whole box's height.
TEST(GeneratedPrintDefinitions, TextBoxesOfSeveralRowsPrintInTheirLines) {
    pugi::xml_document doc;
    const std::string& text = Version(u"ORZU_2B").zerfText;
    ASSERT_TRUE(doc.load_buffer(text.data(), text.size()));
    const pugi::xml_node justification = doc.select_node("//FIELDSDEF/SF[@S='13']").node();
    ASSERT_TRUE(justification);
    const pugi::xml_node memo =
        doc.select_node(
               ("//ML[@ID='" + std::string(justification.child_value("GID")) + "']").c_str())
            .node();
    EXPECT_STREQ(memo.child_value("LC"), "17");
    // Field 5 is the counterpart: a one-line box must have no LC element at all.
    const pugi::xml_node name = doc.select_node("//FIELDSDEF/SF[@S='5']").node();
    ASSERT_TRUE(name);
    EXPECT_FALSE(
        doc.select_node(("//ML[@ID='" + std::string(name.child_value("GID")) + "']").c_str())
            .node()
            .child("LC"));
}

TEST(GeneratedPrintDefinitions, ReceiptsHoldTheReceiptFields) {
    for (const GeneratedVersion& v : GeneratedVersions()) {
        // Searching backwards from position 0 can match just at the start, so this tests for the
        // prefix: UPOA_4 is examined, a symbol with UPO further in is not.
        if (v.description.symbol.rfind(u"UPO", 0) != 0)
            continue;
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(v.zerfText.data(), v.zerfText.size()));
        // Numbers 14 to 20 are not required. The query accepts any element type, so presence is
        // checked here and the type is left to the test that compares layout fields.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 21, 22, 23, 24, 25})
            EXPECT_TRUE(doc.select_node(("//FIELDSDEF/*[@S='" + std::to_string(n) + "']").c_str()))
                << n;
    }
}

// The layouts go by their resource base, while the print definitions of PIT-16A and PIT-19A go
// by the project symbol; a program looking either up under the other name finds nothing.
TEST(GeneratedPrintDefinitions, ResourceNamesOfTheReturnsOutsideTheScale) {
    // Each name is paired with whether it must be found. The false rows matter as much as the true
    // ones: P38_11A serves both resources of its form, and the layout must not also answer to
    // PIT38_11A.
    const std::pair<const char16_t*, bool> names[] = {
        {u"P36L_12_ZrDEF", true},   {u"P36L_12_ZERF2", true},    {u"P38_11A_ZrDEF", true},
        {u"P38_11A_ZERF2", true},   {u"PIT38_11A_ZrDEF", false}, {u"PIT39_7A_ZrDEF", true},
        {u"PIT39_7A_ZERF2", true},  {u"P28_19A_ZrDEF", true},    {u"P28_19A_ZERF2", true},
        {u"P16A_9_ZrDEF", true},    {u"PIT16A_9_ZERF2", true},   {u"P16A_9_ZERF2", false},
        {u"PIT16A_9_ZrDEF", false}, {u"P19A_8_ZrDEF", true},     {u"PIT19A_8_ZERF2", true},
        {u"P19A_8_ZERF2", false},
    };
    for (const auto& [name, present] : names) {
        std::string bytes;
        // The result of the lookup is compared with the expected presence, so an absent name must
        // be reported by returning false.
        EXPECT_EQ(LoadResourceToStream(name, bytes, &formResources()), present)
            << utf16ToUtf8(name);
    }
}
