/*
 * Checks how form documents find one another: through an alias table, through a list searched by
 * ID, alias or symbol, and through the links between returns and annexes. The documents are loaded
 * from a few lines of layout text and owned by the tests, while the lists and links work with
 * plain pointers to them. Several tests therefore destroy a document and then look at what its
 * neighbours still report.
 */
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

TStrings linksLines(std::initializer_list<const char*> ls) {
    TStrings out;
    for (const char* l : ls)
        out.push_back(u16(l));
    return out;
}

// The extra lines follow the symbol, so they belong to [OPIS] until one of them opens a section of
// its own, as "[ZESTAW]" does in a later test.
std::unique_ptr<TFormulData> document(const char* symbol,
                                      std::initializer_list<const char*> extra = {}) {
    auto d = std::make_unique<TFormulData>();
    TStrings text = linksLines({"[OPIS]"});
    text.push_back(u"symbol=" + u16(symbol));
    for (const char* l : extra)
        text.push_back(u16(l));
    text.push_back(u"[Pole]");
    text.push_back(u"nrp=1");
    d->LoadProject(text, fft_DIG, 1);
    return d;
}

} // namespace

TEST(AliasTable, CaptionsSymbolsAndSequence) {
    TAliases a;
    a.Add(u"a_PITO_Z1=PITO_22");
    a.Add(u"opis_PITO_Z1=PIT/O(22)(za 2016) pierwszy");
    a.Add(u"a_PITD_26=PITD_26");
    EXPECT_EQ(a.GetCaption(u"PITO_Z1"), u"PIT/O(22)(za 2016) pierwszy");
    EXPECT_EQ(a.GetCaption(u"pito_z1"), u"PIT/O(22)(za 2016) pierwszy");
    EXPECT_EQ(a.GetProjectSymbol(u"PITO_Z1"), u"PITO_22");
    // The a_ and opis_ lines of PITO_Z1 make one entry, so the third line added gives alias number
    // 2. Zero is left to mean an unknown alias.
    EXPECT_EQ(a.SeqAlias(u"PITD_26"), 2);
    EXPECT_EQ(a.SeqAlias(u"NONE"), 0);
    EXPECT_EQ(a.GetCaption(u"PITD_26"), u"");
    EXPECT_EQ(a.Count(), 2);
    EXPECT_TRUE(a.IsProjectSymbol(u"pitd_26"));
    TStrings aliases;
    a.GetAliases(u"PITO_22", &aliases);
    EXPECT_EQ(aliases, TStrings{u"PITO_Z1"});
}

TEST(DocumentList, DuplicateIdIsRefusedAndRemovalKeepsTheListedOne) {
    TFormulDataList set;
    auto first = document("PIT37_23");
    auto second = document("PITO_22");
    set.Add(first.get());
    second->SetID(first->ID());
    EXPECT_EQ(set.Add(second.get()), 0);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.DataByID(first->ID()), first.get());
    EXPECT_EQ(second->FormulDataList(), nullptr);
    // The refused document still carries the ID of the listed one, so removal must go by the
    // object; going by the ID would drop the wrong document.
    set.RemoveData(second.get());
    EXPECT_EQ(set.DataByID(first->ID()), first.get());
    second.reset();
    EXPECT_EQ(set.DataByID(first->ID()), first.get());
    set.RemoveData(first.get());
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(first->FormulDataList(), nullptr);
}

TEST(DocumentList, FindsByAliasAndSymbol) {
    TFormulDataList set;
    auto ret = document("PIT37_23");
    auto annex = document("PITO_22");
    set.Add(ret.get());
    set.Add(annex.get());
    // No alias was set on this document, so its symbol answers for it.
    EXPECT_EQ(set.DataByAlias(u"pit37_23"), ret.get());
    annex->SetAliasSymbol(u"PITO_Z1");
    EXPECT_EQ(set.DataByAlias(u"PITO_Z1"), annex.get());
    EXPECT_EQ(set.DataBySymbol(u"PITO_22"), annex.get());
    EXPECT_EQ(set.DataBySymbolAlias(u"PITO_22", u"PITO_Z1"), annex.get());
    TTempFormulList temp;
    EXPECT_EQ(temp.Add(ret.get()), 0);
    EXPECT_EQ(temp.Add(ret.get()), -1);
    EXPECT_EQ(temp.Count(), 1);
    annex.reset();
    EXPECT_EQ(set.Count(), 1);
}

TEST(DocumentLinks, ReduceTriangleToChain) {
    auto a = document("A");
    auto b = document("B");
    auto c = document("C");
    a->AddLinkedData(b.get());
    b->AddLinkedData(c.get());
    c->AddLinkedData(a.get());
    EXPECT_EQ(a->LinkedDataCount(), 2);
    // Links are mutual, so the three calls made a triangle with two neighbours for each document.
    // Reducing from a drops a-c and keeps a-b and b-c, and c can still be reached through b.
    a->ReduceLinkedData();
    EXPECT_EQ(a->LinkedDataCount(), 1);
    EXPECT_EQ(a->LinkedData(0), b.get());
    EXPECT_EQ(b->LinkedDataCount(), 2);
    EXPECT_EQ(c->LinkedDataCount(), 1);
    EXPECT_EQ(c->LinkedData(0), b.get());
    EXPECT_EQ(b->LinkedDataByAlias(u"C"), c.get());
    c.reset();
    EXPECT_EQ(b->LinkedDataCount(), 1);
}

TEST(DocumentLinks, AnnexCaptionsAndAliasChange) {
    TFormulDataList set;
    auto ret1 = document(
        "PIT37_23", {"[ZESTAW]", "a_PITO_Z1=PITO_22", "opis_PITO_Z1=PIT/O(22)(za 2016) pierwszy"});
    ret1->ShortCaption = u"PIT-37";
    auto annex = document("PITO_22");
    annex->ShortCaption = u"PIT/O";
    annex->SetAliasSymbol(u"PITO_Z1");
    set.Add(ret1.get());
    set.Add(annex.get());
    annex->AddMainData(ret1.get());
    EXPECT_EQ(ret1->SubDataByAlias(u"PITO_Z1", false), annex.get());
    EXPECT_EQ(annex->GetShortCaption(false), u"PIT/O(22)(za 2016) pierwszy");
    auto ret2 = document("PIT36_24");
    set.Add(ret2.get());
    // A second return in the list, not even linked yet, is enough for the annex caption to name
    // the return it belongs to.
    EXPECT_EQ(annex->GetShortCaption(false), u"PIT/O(22)(za 2016) pierwszy do: PIT-37");
    annex->SetAliasSymbol(u"PITO_Z2");
    EXPECT_EQ(annex->MainData(0), ret1.get());
    EXPECT_EQ(ret1->SubDataByAlias(u"PITO_Z2", false), annex.get());
    EXPECT_EQ(ret1->SubDataByAlias(u"PITO_Z1", false), nullptr);
    annex->AddMainData(ret2.get());
    // The two returns share nothing but the annex, and the look-up with true gets from one to the
    // other through it.
    EXPECT_EQ(ret1->SubDataByAlias(u"PIT36_24", true), ret2.get());
    annex.reset();
    EXPECT_EQ(ret1->SubDataCount(), 0);
}

TEST(DocumentLinks, PrintedMarks) {
    auto ret = document("PIT37_23");
    auto annex = document("PITO_22");
    annex->AddMainData(ret.get());
    EXPECT_FALSE(annex->IsReadOnly());
    ret->SetPrinted(true);
    const TDateTime first = ret->PrintedDateTime;
    ret->SetPrinted(true);
    EXPECT_EQ(ret->PrintedDateTime, first);
    EXPECT_GE(ret->PrintedDateTimeLast, first);
    // The annex is locked by its printed main document and not by a mark of its own, so clearing
    // the mark of the return frees it again.
    EXPECT_TRUE(annex->IsReadOnly());
    EXPECT_FALSE(annex->Printed());
    annex->SetPrintedAll(true, false);
    EXPECT_FALSE(ret->Printed());
    EXPECT_FALSE(annex->IsReadOnly());
}

TEST(DocumentList, IdTakenByAnotherDocumentTakesTheRenamedOneOut) {
    TFormulDataList set;
    auto first = document("A");
    auto second = document("B");
    set.Add(first.get());
    set.Add(second.get());
    second->SetID(u"X-1");
    EXPECT_EQ(set.DataByID(u"x-1"), second.get());
    // Taking an ID that is already listed costs the renamed document its place; the earlier holder
    // stays.
    second->SetID(first->ID());
    EXPECT_EQ(second->FormulDataList(), nullptr);
    EXPECT_EQ(set.DataByID(first->ID()), first.get());
    EXPECT_EQ(set.Count(), 1);
}
