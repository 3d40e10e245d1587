/*
 * Checks which elements of a saved form are gathered as annexes, and in what order. The helper
 * parses a text, runs the collector from the root element and turns each node found into a name
 * and id pair that is easy to compare.
 */
#include "engine/core/AnnexCollector.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace vimo;

namespace {

// Returns strings rather than nodes, because pugixml nodes are only handles into the document,
// which ends with this function.
std::vector<std::string> collected(const char* xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml));
    std::vector<pugi::xml_node> list;
    CollectZalacznikNodes(document.document_element(), list);
    std::vector<std::string> names;
    for (const pugi::xml_node& node : list)
        names.push_back(std::string(node.name()) + ":" + node.attribute("id").as_string());
    return names;
}

TEST(AnnexCollector, GathersAnnexesInDocumentOrder) {
    const char* xml = R"(
        <TPITSkala kogodata="kdPod">
          <Sekcja><Pole/></Sekcja>
          <VimoO>
            <TPITO id="1"><Pole/></TPITO>
            <tpito id="lower"><TPITB id="inside-lower"/></tpito>
            <TPITO id="2"><TPITZ id="nested"/></TPITO>
          </VimoO>
          <VimoD><TPITD id="3"/></VimoD>
          text <!-- comment -->
        </TPITSkala>)";
    // The TPITZ inside the second TPITO is left out: the search does not go below an annex it has
    // found. The lower-case tpito is no annex, so it is searched like a plain element and yields
    // its TPITB.
    EXPECT_EQ(collected(xml),
              (std::vector<std::string>{"TPITO:1", "TPITB:inside-lower", "TPITO:2", "TPITD:3"}));
}

TEST(AnnexCollector, FormWithoutAnnexesGivesNothing) {
    EXPECT_TRUE(collected("<TPIT28><Sekcja><Pole/></Sekcja></TPIT28>").empty());
    EXPECT_TRUE(collected("<TPIT28/>").empty());
    std::vector<pugi::xml_node> list;
    // A null node is accepted and leaves the list as it was.
    CollectZalacznikNodes(pugi::xml_node(), list);
    EXPECT_TRUE(list.empty());
}

TEST(AnnexCollector, EveryAnnexClassIsKnown) {
    for (const char* name : {"TPIT28A", "TPIT28B", "TPIT2K", "TPITB", "TPITD", "TPITM", "TPITO",
                             "TPITZ", "TPITZG", "TSPRMT", "TORDZU", "TUSP1", "TUSP2", "TUSP4",
                             "TSSER", "TSSEA", "TSSERA", "TPITDS", "TPITBR"})
        EXPECT_TRUE(IsZalacznikElementName(name)) << name;
    // Saved PIT/DS and PIT/BR annexes are found again, not lost on reload.
    for (const char* name : {"tpito", "TPITSkala", "TPIT28", "TUSPW", ""})
        EXPECT_FALSE(IsZalacznikElementName(name)) << name;
}

} // namespace
