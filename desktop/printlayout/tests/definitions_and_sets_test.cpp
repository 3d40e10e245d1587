// Print definitions with their page lists, the manager's look-ups, documents bound to their
// definitions and the empty data document.

#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2TextElements.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// Several FDEF and DOCDATA elements may stand side by side in the body, so a single LoadFromText
// call can bring in definitions together with their documents.
std::u16string wrapDefinition(const std::u16string& body) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + body + u"</root>";
}

// The page count is odd on purpose, because the filler page depends on it. The symbol and version
// go into the attributes unescaped, so they must hold no quotes or markup characters.
std::u16string threePages(const std::u16string& symbol, const std::u16string& version) {
    return u"<FDEF SYMBOL=\"" + symbol + u"\" VERSION=\"" + version +
           u"\"><GRAPHICS><PAGEDEF ID=\"11\"/><PAGEDEF ID=\"12\"/><PAGEDEF ID=\"13\"/>"
           u"<FIELDSDEF><SF ID=\"1\" S=\"name\"><GID>5</GID></SF>"
           u"<BIF ID=\"2\" S=\"box\"><BI>3,4</BI></BIF></FIELDSDEF></GRAPHICS></FDEF>";
}

TEST(Definitions, DefaultPagesFillOddCountWithEmptyPage) {
    TZerf2Formuls m;
    ASSERT_TRUE(m.LoadFromText(wrapDefinition(threePages(u"X", u"1"))));
    TZerf2FormulDefinition* d = m.FormulDefinitionBySymbol(u"X", u"1");
    ASSERT_NE(d, nullptr);

    // The flag is read when pages are asked for, not while loading: setting it on a loaded
    // definition turns three pages into four at once.
    d->UzupelnijNieparzysteStrony = true;
    ASSERT_EQ(d->DefaultPageCount(), 4);
    for (int32_t i = 0; i < 3; ++i) {
        const TRDefaultPage p = d->GetDefaultPage(i);
        EXPECT_EQ(p.PageDefID, 11 + i);
        EXPECT_EQ(p.PageNumber, i + 1);
        EXPECT_FALSE(p.EmptyPage);
    }
    // The filler has no page definition behind it, hence the ID 0, while its number runs on to 4.
    // Code that looks pages up by PageDefID has to check EmptyPage first.
    const TRDefaultPage filler = d->GetDefaultPage(3);
    EXPECT_EQ(filler.PageDefID, 0);
    EXPECT_EQ(filler.PageNumber, 4);
    EXPECT_TRUE(filler.EmptyPage);
    // These are the nearest indexes on either side of the valid range 0 to 3. ADD_FAILURE is
    // reached only when no exception came, and it reports which index was let through.
    for (int32_t bad : {-1, 4})
        try {
            d->GetDefaultPage(bad);
            ADD_FAILURE() << bad;
        } catch (const PolishError& e) {
            EXPECT_EQ(e.text(), u"Przekroczenie zakresu.");
        }

    d->UzupelnijNieparzysteStrony = false;
    EXPECT_EQ(d->DefaultPageCount(), 3);
    // Index 3 was the filler a moment ago; with the flag off it is past the end and throws.
    EXPECT_THROW(d->GetDefaultPage(3), PolishError);

    // Sheets of two-pages printing are only what the definition names.
    EXPECT_EQ(d->DualPagesCount(), 0);
    // With a count of 0 there is no valid index, so even 0 throws.
    EXPECT_THROW(d->GetDualPages(0), PolishError);
}

TEST(Definitions, NumbersAreUniqueAndStay) {
    TZerf2FormulDefinition a, b;
    const int32_t first = a.ID();
    EXPECT_GT(first, 0);
    EXPECT_NE(b.ID(), first);
    // The first object is asked again after the second has received its number, so a number that
    // changed between calls would show here.
    EXPECT_EQ(a.ID(), first);
}

TEST(Definitions, FoundBySymbolAndVersion) {
    TZerf2Formuls m;
    // The versions are loaded as 9, 23, 22, neither sorted nor in one letter case, so that load
    // order and key order give different answers below.
    ASSERT_TRUE(m.LoadFromText(wrapDefinition(
        threePages(u"pit37", u"9") + threePages(u"PIT37", u"23") + threePages(u"PIT37", u"22"))));
    ASSERT_EQ(m.DefinitionCount(), 3);
    // Without a version: the first in key order whose symbol is exactly the one asked.
    TZerf2FormulDefinition* any = m.FormulDefinitionBySymbol(u"PIT37", u"");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->Symbol, u"PIT37");
    // Version 23 was loaded before 22, so load order does not decide. The lower-case pit37 with
    // version 9 is passed over because its symbol is not exactly the one asked.
    EXPECT_EQ(any->Version, u"22");
    // With a version the case is ignored.
    TZerf2FormulDefinition* v23 = m.FormulDefinitionBySymbol(u"pit37", u"23");
    ASSERT_NE(v23, nullptr);
    // The answer carries the definition's own spelling, not the lower case used in the question.
    // The version must match as well, so pit37 version 9 is no candidate.
    EXPECT_EQ(v23->Symbol, u"PIT37");
    EXPECT_EQ(v23->Version, u"23");
    EXPECT_EQ(m.FormulDefinitionBySymbol(u"PIT37", u"24"), nullptr);
    // Without a version, a difference in letter case alone is enough to find nothing.
    EXPECT_EQ(m.FormulDefinitionBySymbol(u"Pit37", u""), nullptr);
}

TEST(Documents, AbsentDefinitionIsReportedAndGivesNoTexts) {
    TZerf2Formuls m;
    // A document whose definition cannot be found does not make loading fail. The document is
    // kept, and the message goes to its own error list.
    ASSERT_TRUE(m.LoadFromText(wrapDefinition(u"<DOCDATA ID=\"d\"><FDS>PIT99</FDS><FDV>7</FDV>"
                                              u"<S S=\"name\"><V>\"Jan\"</V></S></DOCDATA>")));
    TZerf2FormulData* doc = m.DocumentByID(u"d");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->ErrorsList(), TStrings{u"Nie znaleziono definicji formularza PIT99 ver.7"});
    EXPECT_EQ(doc->Definition(), nullptr);
    // Both output arguments start with leftovers, to show that a failed look-up clears them
    // instead of leaving the caller with the previous field's text and colour.
    std::u16string text = u"old";
    TRParamForFieldData param;
    param.DataColor = 5;
    EXPECT_FALSE(m.GetTextAndParamForField(u"d", u"missing", 0, text, param));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(param.DataColor, 0u);
}

TEST(Documents, TextsFoundByDocumentIDWhateverTheOrder) {
    TZerf2Formuls m;
    // Document z is loaded before a, so the load order is the reverse of the order by ID. A
    // look-up that mixed up the two positions would return the other document's name.
    ASSERT_TRUE(m.LoadFromText(
        wrapDefinition(threePages(u"X", u"1") +
                       u"<DOCDATA ID=\"z\"><FDS>X</FDS><FDV>1</FDV><S S=\"name\"><V>\"Zet\"</V></S>"
                       u"<B S=\"box\"><V>01</V></B></DOCDATA>"
                       u"<DOCDATA ID=\"a\"><FDS>X</FDS><FDV>1</FDV><S S=\"name\"><V>\"A\"</V></S>"
                       u"</DOCDATA>")));
    std::u16string text;
    TRParamForFieldData param;
    ASSERT_TRUE(m.GetTextAndParamForField(u"a", u"name", 0, text, param));
    EXPECT_EQ(text, u"A");
    ASSERT_TRUE(m.GetTextAndParamForField(u"z", u"name", 0, text, param));
    EXPECT_EQ(text, u"Zet");
    // For a bits value the index counts boxes from 1, so index 2 of "01" is its second character,
    // "1". Index 0 means the whole value.
    ASSERT_TRUE(m.GetTextAndParamForField(u"z", u"box", 2, text, param));
    EXPECT_EQ(text, u"1");
    // Binding gave the second document a bits value of its own, empty.
    ASSERT_TRUE(m.GetTextAndParamForField(u"a", u"box", 0, text, param));
    EXPECT_EQ(text, u"");
}

TEST(Documents, RemovingReleasesOneUseOfTheDefinition) {
    TZerf2Formuls m;
    int32_t asked = 0;
    // The test goes on reading this object after the manager has dropped it, so it needs a
    // reference of its own until the last line.
    TZerf2FormulDefinition* offered = new TZerf2FormulDefinition;
    Zerf2AddRef(offered); // the main manager's hold in the program
    offered->Symbol = u"X";
    offered->Version = u"1";
    // The handler answers through a reference to the pointer. It captures the locals by reference,
    // so they have to stay alive for as long as the manager may call it.
    m.OnGetFormulDefinition = [&](const std::u16string&, const std::u16string&,
                                  TZerf2FormulDefinition*& def) {
        ++asked;
        def = offered;
    };
    ASSERT_TRUE(
        m.LoadFromText(wrapDefinition(u"<DOCDATA ID=\"a\"><FDS>X</FDS><FDV>1</FDV></DOCDATA>"
                                      u"<DOCDATA ID=\"b\"><FDS>X</FDS><FDV>1</FDV></DOCDATA>")));
    // Two documents name the same symbol and version, yet the handler is asked once: the second
    // document is bound to the definition the first one brought in.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(m.DefinitionCount(), 1);
    EXPECT_EQ(m.DefinitionUses(0), 2);
    // The count is taken after both documents are bound and compared only as a difference, so the
    // test does not depend on how many references the manager itself holds.
    const int16_t refs = offered->RefCount();

    EXPECT_TRUE(m.FormulDataRemove(u"a"));
    // Removing an ID that is already gone returns false and must not release a second use; the
    // count of 1 below would otherwise be 0.
    EXPECT_FALSE(m.FormulDataRemove(u"a"));
    ASSERT_EQ(m.DefinitionCount(), 1);
    EXPECT_EQ(m.DefinitionUses(0), 1);
    EXPECT_EQ(offered->RefCount(), refs - 1); // the document's own reference

    EXPECT_TRUE(m.FormulDataRemove(u"b"));
    // When the last use goes, the manager drops the definition too. It can no longer be found by
    // symbol, and only the reference taken at the start is left.
    EXPECT_EQ(m.DefinitionCount(), 0);
    EXPECT_EQ(m.FormulDefinitionBySymbol(u"X", u"1"), nullptr);
    EXPECT_EQ(offered->RefCount(), 1);
    // This gives back that reference, and must stay last because the object is not to be touched
    // afterwards.
    Zerf2ReleaseRef(offered, true);
}

TEST(Documents, EmptyDocumentKeepsBlankSeparatorInItsRole) {
    TZerf2Formuls m;
    ASSERT_TRUE(m.LoadFromText(wrapDefinition(u"<DOCDATA ID=\"d\"><FDS>PIT37</FDS><FDV>23</FDV>"
                                              u"<DC>\",\"</DC><TC>\" \"</TC><DTF>dd-mm-yyyy</DTF>"
                                              u"</DOCDATA>")));
    // The source text uses the short keys DC and TC, while the generated text uses long element
    // names. The quotes around the values mark where the blank separator begins and ends.
    const std::u16string text = EmptyDocDataFor(m.DocumentByID(u"d"));
    EXPECT_NE(text.find(u"<DECIMALCHAR>\",\"</DECIMALCHAR>"), std::u16string::npos) << text.size();
    EXPECT_NE(text.find(u"<THOUSANDCHAR>\" \"</THOUSANDCHAR>"), std::u16string::npos);
    EXPECT_EQ(EmptyDocDataFor(nullptr), u"");

    // A fresh manager reads the generated text, so nothing can be left over from the first load.
    // It must understand the long names and take the quotes off again.
    TZerf2Formuls back;
    ASSERT_TRUE(back.LoadFromText(text));
    ASSERT_EQ(back.DocumentCount(), 1);
    TRDefaultParams p;
    back.Documents(0)->GetDefaultParams(p);
    EXPECT_EQ(p.DecimalChar, u",");
    EXPECT_EQ(p.ThousandChar, u" ");
    EXPECT_EQ(p.DateFormat, u"dd-mm-yyyy");
    EXPECT_EQ(back.Documents(0)->FormDefSymbol(), u"PIT37");
    EXPECT_EQ(back.Documents(0)->FormDefVersion(), u"23");
}

TEST(Facade, AsksForDefinitionsAndSetsTheFooterForEveryone) {
    TZerf2FormulDefinition* offered = nullptr;
    TZerf2VCLFormuls one, two;
    int32_t asked = 0;
    // The handler leaves the pointer null here. Loading still succeeds, because a missing
    // definition is not a loading failure.
    one.OnGetFormulDefinition = [&](const std::u16string& symbol, const std::u16string&,
                                    TZerf2FormulDefinition*& def) {
        ++asked;
        EXPECT_EQ(symbol, u"Q");
        def = offered;
    };
    EXPECT_TRUE(one.LoadFromStrings({wrapDefinition(u"<DOCDATA ID=\"d\"><FDS>Q</FDS></DOCDATA>")}));
    EXPECT_EQ(asked, 1);
    // Badly nested XML is the case that makes loading return false, and the reason is kept in the
    // error list of the inner manager.
    EXPECT_FALSE(one.LoadFromStrings({u"<root><unclosed></root>"}));
    EXPECT_FALSE(one.Formuls().ErrorsList().empty());

    // The footer is set through one object and cleared through the other, which shows that both
    // work on the same shared state. Clearing it also keeps the text from reaching later tests in
    // the process.
    two.SetFooterText(u"Biuro");
    EXPECT_TRUE(Zerf2Footer().IsFooterText);
    EXPECT_EQ(Zerf2Footer().FooterText, u"Biuro");
    one.SetFooterText(u"");
    EXPECT_FALSE(Zerf2Footer().IsFooterText);
}

} // namespace
} // namespace vimo::zerf2
