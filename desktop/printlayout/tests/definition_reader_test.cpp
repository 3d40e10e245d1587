// Reading ZERF2 texts into definitions and documents, the messages of the reader, the
// generated print definitions of the forms, and the writers reading back as written.

#include "base/resources/ResourceMan.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// A missing resource is reported with its name but does not stop the test here; the caller's own
// load check has to do that.
std::u16string definitionText(const char16_t* name) {
    std::string bytes;
    EXPECT_TRUE(LoadResourceToStream(name, bytes, &formResources())) << utf16ToUtf8(name);
    return utf8ToUtf16(bytes);
}

// The root name can be chosen because one test checks that the reader takes different ones.
std::u16string wrap(const std::u16string& body, const std::u16string& root = u"root") {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + u">" + body + u"</" + root +
           u">";
}

// The order matters: font 5 and pen 6 stand before label 10, which picks them up as its
// attributes. Field 101 is tied to that label through its GID, and correction set k1 moves the
// same field. The text in TX is quoted and the one in FS is not, so that the treatment of commas
// can be compared.
const std::u16string kSmallDef =
    u"<FDEF SYMBOL=\"X\" VERSION=\"A\"><C>\"Form, one\"</C><GRAPHICS><PAGEDEF ID=\"1\">"
    u"<FN ID=\"5\"><S>I</S><N>\"Arial CE\"</N></FN><PN ID=\"6\"><S>SOLID</S><W>20</W></PN>"
    u"<LL ID=\"10\"><R>0,0,100,100</R><TX>\"a, b\"</TX></LL>"
    u"<FRC ID=\"11\"><R>0,0,10,10</R><FS>a, b</FS></FRC>"
    u"</PAGEDEF><FSC ID=\"k1\" T=\"t\"><FC S=\"101\"><XY>5,6</XY></FC></FSC>"
    u"<FIELDSDEF><SF ID=\"1\" S=\"101\"><GID>10</GID></SF></FIELDSDEF>"
    u"</GRAPHICS></FDEF>";

// Messages are kept by the object that met the problem, so the manager, the definitions, their
// graphics and the documents all have to be asked. A definition may have no graphics, hence the
// check.
std::vector<std::u16string> allErrors(TZerf2Formuls& m) {
    std::vector<std::u16string> out = m.ErrorsList();
    for (int32_t i = 0; i < m.DefinitionCount(); ++i) {
        for (const auto& e : m.Definitions(i)->ErrorsList())
            out.push_back(e);
        if (m.Definitions(i)->Graphics())
            for (const auto& e : m.Definitions(i)->Graphics()->ErrorsList())
                out.push_back(e);
    }
    for (int32_t i = 0; i < m.DocumentCount(); ++i)
        for (const auto& e : m.Documents(i)->ErrorsList())
            out.push_back(e);
    return out;
}

TEST(DefinitionReader, SameSymbolAndVersionIsReadOnceAndCounted) {
    TZerf2Formuls m;
    // The same definition twice within one text gives one entry with two uses; the second half
    // gets the same result from two separate loads.
    ASSERT_TRUE(m.LoadFromText(wrap(kSmallDef + kSmallDef)));
    ASSERT_EQ(m.DefinitionCount(), 1);
    EXPECT_EQ(m.DefinitionUses(0), 2);

    TZerf2Formuls twice;
    ASSERT_TRUE(twice.LoadFromText(wrap(kSmallDef)));
    ASSERT_TRUE(twice.LoadFromText(wrap(kSmallDef)));
    ASSERT_EQ(twice.DefinitionCount(), 1);
    EXPECT_EQ(twice.DefinitionUses(0), 2);
    EXPECT_TRUE(allErrors(twice).empty());
}

TEST(DefinitionReader, DefinitionWithoutSymbolIsSkippedSilently) {
    TZerf2Formuls m;
    // Covers both a missing symbol and an empty one.
    ASSERT_TRUE(m.LoadFromText(wrap(u"<FDEF VERSION=\"A\"><GRAPHICS/></FDEF><FDEF SYMBOL=\"\"/>")));
    EXPECT_EQ(m.DefinitionCount(), 0);
    EXPECT_TRUE(allErrors(m).empty());
}

TEST(DefinitionReader, DocumentsBindAndReplaceByID) {
    TZerf2Formuls m;
    // Version B is placed before the small definition's version A, so the document with an empty
    // version is seen to bind to A and not simply to the first definition held.
    const std::u16string b = u"<FDEF SYMBOL=\"X\" VERSION=\"B\"><GRAPHICS/></FDEF>";
    ASSERT_TRUE(m.LoadFromText(wrap(b + kSmallDef +
                                    u"<DOCDATA ID=\"d1\"><FDS>X</FDS><FDV></FDV>"
                                    u"<S S=\"101\"><V>\"first\"</V></S></DOCDATA>")));
    ASSERT_EQ(m.DocumentCount(), 1);
    ASSERT_NE(m.Documents(0)->Definition(), nullptr);
    EXPECT_EQ(m.Documents(0)->Definition()->Version, u"A");

    // The same ID again replaces the document: the count stays 1, and the version named this time
    // is the one bound.
    ASSERT_TRUE(m.LoadFromText(wrap(u"<DOCDATA ID=\"d1\"><FDS>X</FDS><FDV>B</FDV></DOCDATA>")));
    ASSERT_EQ(m.DocumentCount(), 1);
    EXPECT_EQ(m.Documents(0)->Definition()->Version, u"B");

    // Documents without an ID get a made-up one that differs each time. Loading the same text
    // twice therefore adds two documents, from 1 to 3, instead of replacing one.
    const std::u16string anonymous = wrap(u"<DOCDATA><FDS>X</FDS></DOCDATA>");
    ASSERT_TRUE(m.LoadFromText(anonymous));
    ASSERT_TRUE(m.LoadFromText(anonymous));
    ASSERT_EQ(m.DocumentCount(), 3);
    EXPECT_FALSE(m.Documents(1)->DocID().empty());
    EXPECT_NE(m.Documents(1)->DocID(), m.Documents(2)->DocID());

    // A document whose definition can't be found is still kept, and the message naming symbol and
    // version lies with the document, not the manager.
    ASSERT_TRUE(m.LoadFromText(wrap(u"<DOCDATA ID=\"d9\"><FDS>NOPE</FDS><FDV>1</FDV></DOCDATA>")));
    ASSERT_EQ(m.DocumentCount(), 4);
    EXPECT_EQ(m.Documents(3)->ErrorsList(),
              TStrings{u"Nie znaleziono definicji formularza NOPE ver.1"});
}

TEST(DefinitionReader, DefinitionAskedForWhenNotHeld) {
    TZerf2Formuls m;
    // The handler passes a new object back through the reference. The count of 1 and the equal
    // pointers below show that the manager takes that very object into its list.
    m.OnGetFormulDefinition = [](const std::u16string& symbol, const std::u16string&,
                                 TZerf2FormulDefinition*& def) {
        TZerf2Formuls source;
        def = new TZerf2FormulDefinition;
        def->Symbol = symbol;
    };
    ASSERT_TRUE(m.LoadFromText(wrap(u"<DOCDATA ID=\"q\"><FDS>Q</FDS></DOCDATA>")));
    EXPECT_EQ(m.DefinitionCount(), 1);
    EXPECT_EQ(m.Documents(0)->Definition(), m.Definitions(0));
}

TEST(DefinitionReader, RootNamesAndMisplacedElements) {
    // The name of the root does not matter as long as it holds a definition.
    for (const char16_t* root : {u"ROOT", u"Root", u"root", u"anything"}) {
        SCOPED_TRACE(utf16ToUtf8(root));
        TZerf2Formuls m;
        ASSERT_TRUE(m.LoadFromText(wrap(kSmallDef, root)));
        EXPECT_EQ(m.DefinitionCount(), 1);
    }
    TZerf2Formuls m;
    // The element is written in lower case but named in upper case in the message. It stands
    // directly under the root instead of inside a definition, and the load as a whole still
    // succeeds.
    ASSERT_TRUE(m.LoadFromText(wrap(u"<graphics/>")));
    EXPECT_EQ(m.ErrorsList(),
              TStrings{u"Nie zidentyfikowana wartość o NodeName=GRAPHICS w zbiorze XML"});
}

TEST(DefinitionReader, TextsWithoutRootOrThatDoNotParse) {
    TZerf2Formuls m;
    // Unlike the accepted root "anything", this element has neither a declaration nor content, and
    // it is reported as a missing root, just as an empty text is.
    EXPECT_FALSE(m.LoadFromText(u"<other/>"));
    EXPECT_EQ(m.ErrorsList(), TStrings{u"XML Parser: Błąd w pliku XML: \r\n\r\nBrak ROOT"});
    TZerf2Formuls empty;
    EXPECT_FALSE(empty.LoadFromText(u""));
    EXPECT_EQ(empty.ErrorsList(), TStrings{u"XML Parser: Błąd w pliku XML: \r\n\r\nBrak ROOT"});
    TZerf2Formuls broken;
    // The definition itself is complete; the stray bracket after the root is enough to fail the
    // load.
    EXPECT_FALSE(broken.LoadFromText(wrap(kSmallDef) + u"<"));
    ASSERT_EQ(broken.ErrorsList().size(), 1u);
    EXPECT_TRUE(broken.ErrorsList()[0].starts_with(u"XML Parser: Błąd w pliku XML: \r\n\r\n"));
    // The fixed beginning is 34 characters long, so more than 40 shows that a description of the
    // error follows it.
    EXPECT_GT(broken.ErrorsList()[0].size(), 40u);
}

TEST(DefinitionReader, ValuesOfElementsAndAttributes) {
    TZerf2Formuls m;
    ASSERT_TRUE(m.LoadFromText(wrap(kSmallDef)));
    TZerf2FormulDesign* g = m.Definitions(0)->Graphics();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Pages().Count(), 1);
    TZerf2BasicGraph* page = g->Pages().GetItems(0);
    auto* label = static_cast<TZerf2GraphicElement*>(page->ElementByID(10));
    ASSERT_NE(label, nullptr);
    // Quotes keep a value together: the comma stays part of one text, and the quotes themselves
    // are gone.
    EXPECT_EQ(label->Text(), u"a, b");
    auto* frc = static_cast<TZerf2GraphicElement*>(page->ElementByID(11));
    const TVariants* fs = frc->Param(*frc, GraphicClassesRegister(), u"FS");
    ASSERT_NE(fs, nullptr);
    // Without quotes the same "a, b" is split at the comma into two values.
    EXPECT_EQ(fs->size(), 2u);

    auto* font =
        static_cast<TZerf2Font*>(label->Attributes().ItemByClass(TZerf2Font::StaticClass()));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasStyle(fsItalic));
    // The definition says "Arial CE"; the reader gives the face without the suffix.
    EXPECT_EQ(font->FontName(), u"Arial");
    auto* pen = static_cast<TZerf2Pen*>(label->Attributes().ItemByClass(TZerf2Pen::StaticClass()));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->Style, (TZerf2PenStyles{psSolid}));
    EXPECT_EQ(pen->Width, 20);

    ASSERT_EQ(g->CorrectionSets().Count(), 1);
    auto* set = static_cast<TZerf2CustomFieldsCorrect*>(g->CorrectionSets().GetItems(0));
    EXPECT_EQ(set->TextID, u"k1");
    auto* fc = static_cast<TZerf2CustomFieldCorrect*>(set->Corrections().GetItems(0));
    EXPECT_EQ(fc->FieldSymbol, u"101");
    // XY supplies two numbers, which fill the first two places of the rectangle; the others stay
    // 0.
    EXPECT_EQ(fc->Rect, (TRect{5, 6, 0, 0}));
    EXPECT_TRUE(allErrors(m).empty());
}

TEST(DefinitionReader, AttributeWithAKnownIDIsActivatedAgain) {
    TZerf2Formuls m;
    // Pen 3 is defined with width 5, then pen 4 with width 7. The second pen 3 does not redefine
    // anything: its width 99 is ignored and the first pen 3 becomes current again. Element 21 asks
    // for pen 4 through its A value and gets 7, while element 22 takes the current pen and gets 5.
    ASSERT_TRUE(m.LoadFromText(
        wrap(u"<FDEF SYMBOL=\"Y\"><GRAPHICS><PD ID=\"1\"><PN ID=\"3\"><W>5</W></PN>"
             u"<PL ID=\"20\"><XY>0,0,1,1</XY></PL><PN ID=\"4\"><W>7</W></PN>"
             u"<PN ID=\"3\"><W>99</W></PN><PL ID=\"21\"><XY>0,0,1,1</XY><A>4</A></PL>"
             u"<PL ID=\"22\"><XY>0,0,1,1</XY></PL><BOGUS>1</BOGUS><FSC/></PD></GRAPHICS></FDEF>")));
    TZerf2BasicGraph* page = m.Definitions(0)->Graphics()->Pages().GetItems(0);
    // Looks the pen up through the element, since the page's order of attributes decides which one
    // an element holds.
    auto penOf = [&](int32_t id) {
        auto* e = static_cast<TZerf2GraphicElement*>(page->ElementByID(id));
        return static_cast<TZerf2Pen*>(e->Attributes().ItemByClass(TZerf2Pen::StaticClass()))
            ->Width;
    };
    EXPECT_EQ(penOf(20), 5);
    EXPECT_EQ(penOf(21), 7);
    EXPECT_EQ(penOf(22), 5);
    // Both problems lie inside the page, yet the graphics object holds their messages, in the
    // order of the text.
    EXPECT_EQ(m.Definitions(0)->Graphics()->ErrorsList(),
              (TStrings{u"Nie zdefiniowany typ parametru o KeyName=BOGUS",
                        u"Niewłaściwe miejsce elementu FSC."}));
}

TEST(GeneratedDefinitions, EveryFormReadsWithoutAMessage) {
    // These are the definitions built into the program, so a message here points to a fault in a
    // generated form and not in a test text.
    for (const char16_t* name : {u"PIT37_23_ZERF2", u"PITO_22_ZERF2", u"PIT36_23_ZERF2",
                                 u"BPW5_1_ZERF2", u"UPOB_4_ZERF2"}) {
        SCOPED_TRACE(utf16ToUtf8(name));
        TZerf2Formuls m;
        ASSERT_TRUE(m.LoadFromText(definitionText(name)));
        ASSERT_EQ(m.DefinitionCount(), 1);
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the messages.
        EXPECT_EQ(allErrors(m), std::vector<std::u16string>{});
        TZerf2FormulDesign* g = m.Definitions(0)->Graphics();
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->Pages().Count(), 0);
        ASSERT_NE(g->FieldsDef(), nullptr);
        EXPECT_GT(g->FieldsDef()->Fields().Count(), 0);
    }
}

TEST(GeneratedDefinitions, PitoPagesAndFields) {
    TZerf2Formuls m;
    ASSERT_TRUE(m.LoadFromText(definitionText(u"PITO_22_ZERF2")));
    TZerf2FormulDefinition* d = m.Definitions(0);
    EXPECT_EQ(d->Symbol, u"PITO_22");
    EXPECT_EQ(d->Version, u"FORMUL3");
    EXPECT_EQ(d->ParamString(u"FFSC"), u"PIT/O");
    // The sizes are asserted before entries are read by index, so a shorter list ends the test
    // instead of reading past its end.
    ASSERT_EQ(d->DefaultPages.size(), 3u);
    EXPECT_EQ(d->DefaultPages[2].PageDefID, 3);
    EXPECT_EQ(d->DefaultPages[2].PageNumber, 3);
    ASSERT_EQ(d->DualPagesList.size(), 2u);
    // Three pages need two sheets. The second sheet has page 3 as its first side and 0 where there
    // is no second page.
    EXPECT_EQ(d->DualPagesList[1].Sheet, 2);
    EXPECT_EQ(d->DualPagesList[1].FirstID, 3);
    EXPECT_EQ(d->DualPagesList[1].SecondID, 0);
    EXPECT_EQ(d->Graphics()->Pages().Count(), 3);
    EXPECT_EQ(d->Graphics()->Figures().Count(), 1);
}

TEST(GeneratedDefinitions, DocumentValuesReachTheirElements) {
    TZerf2Formuls m;
    ASSERT_TRUE(m.LoadFromText(definitionText(u"PIT37_23_ZERF2")));
    TZerf2FormulDesign* g = m.Definitions(0)->Graphics();
    // The first string field with a graphic element.
    TZerf2FieldDefinition* field = nullptr;
    // The search ends at the first field that is of the SF class and is tied to at least one
    // element; the later GraphicIDs()[0] relies on that.
    for (int32_t i = 0; i < g->FieldsDef()->Fields().Count() && !field; ++i) {
        auto* f = static_cast<TZerf2FieldDefinition*>(g->FieldsDef()->Fields().GetItems(i));
        if (GraphicClassesRegister().KeyNameByClass(f->ClassType()) == u"SF" &&
            !f->GraphicIDs().empty())
            field = f;
    }
    ASSERT_NE(field, nullptr);
    // The document goes into the manager that already holds the definition, so that it can bind to
    // it. The symbol is escaped because it stands in an attribute, and the value is quoted because
    // of its comma.
    ASSERT_TRUE(m.LoadFromText(wrap(u"<DOCDATA ID=\"doc\"><FDS>PIT37_23</FDS><S S=\"" +
                                    XmlEscaped(field->Symbol()) +
                                    u"\"><V>\"Kowalski, Jan\"</V></S></DOCDATA>")));
    std::u16string text;
    // Goes the way a drawing would: from an element's ID, over the field tied to it, to the value
    // in the document named "doc".
    EXPECT_TRUE(m.VisibleTextFor(*m.Definitions(0), field->GraphicIDs()[0], u"doc", text));
    EXPECT_EQ(text, u"Kowalski, Jan");
    // Every field of the definition has a value in the document after binding, except the
    // yes/no boxes, whose states are positions of their bits fields' values.
    int32_t boxes = 0;
    for (int32_t i = 0; i < g->FieldsDef()->Fields().Count(); ++i)
        if (GraphicClassesRegister().KeyNameByClass(
                g->FieldsDef()->Fields().GetItems(i)->ClassType()) == u"BF")
            ++boxes;
    // Without a single box the subtraction below would prove nothing about them.
    EXPECT_GT(boxes, 0);
    // Only one value was given in the text, so the other entries must have been added while
    // binding.
    EXPECT_EQ(m.Documents(0)->Values().Count(), g->FieldsDef()->Fields().Count() - boxes);
}

// The expectation does not stop the test, so an empty result is returned as an empty text instead
// of reading an entry that isn't there.
std::u16string written(TZerf2Formuls& m) {
    TStrings out;
    m.SaveToStrings(out, true, true);
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? std::u16string() : out[0];
}

TEST(DefinitionWriter, WrittenDefinitionReadsBackTheSame) {
    for (const char16_t* name : {u"PIT37_23_ZERF2", u"PITO_22_ZERF2"}) {
        SCOPED_TRACE(utf16ToUtf8(name));
        TZerf2Formuls first;
        ASSERT_TRUE(first.LoadFromText(definitionText(name)));
        // The first save is the yardstick, not the resource text, whose spelling and spacing may
        // differ from the writer's.
        const std::u16string text = written(first);
        TZerf2Formuls second;
        ASSERT_TRUE(second.LoadFromText(text));
        EXPECT_TRUE(allErrors(second).empty());
        // Saving what was read back must give the same text again, character for character.
        EXPECT_EQ(written(second), text);
        // Equal texts would not reveal something lost already in the first save, so the counts are
        // compared with the definition read from the resource.
        TZerf2FormulDesign* a = first.Definitions(0)->Graphics();
        TZerf2FormulDesign* b = second.Definitions(0)->Graphics();
        EXPECT_EQ(b->Pages().Count(), a->Pages().Count());
        EXPECT_EQ(b->FieldsDef()->Fields().Count(), a->FieldsDef()->Fields().Count());
        EXPECT_EQ(b->Pages().GetItems(0)->ElementCount(), a->Pages().GetItems(0)->ElementCount());
        EXPECT_EQ(second.Definitions(0)->DefaultPages.size(),
                  first.Definitions(0)->DefaultPages.size());
    }
}

// The first font of the first page of a definition read from the text.
uint8_t fontStylesOf(const std::u16string& text) {
    // Reads the text in a fresh manager, so nothing from an earlier round can influence the
    // result.
    TZerf2Formuls m;
    EXPECT_TRUE(m.LoadFromText(text));
    EXPECT_TRUE(allErrors(m).empty());
    // The four styles use bits up to 8, so 0xFF can't be mistaken for a real result and fails the
    // caller's comparison.
    if (m.DefinitionCount() == 0 || !m.Definitions(0)->Graphics())
        return 0xFF;
    TZerf2BasicGraph* page = m.Definitions(0)->Graphics()->Pages().GetItems(0);
    auto* label = static_cast<TZerf2GraphicElement*>(page->ElementByID(2));
    auto* font =
        static_cast<TZerf2Font*>(label->Attributes().ItemByClass(TZerf2Font::StaticClass()));
    uint8_t styles = 0;
    // Each style becomes the bit of its position: bold 1, italic 2, underline 4, strikeout 8. Bold
    // with underline thus gives 5.
    for (int s = fsBold; s <= fsStrikeOut; ++s)
        if (font->HasStyle(static_cast<TFontStyle>(s)))
            styles |= static_cast<uint8_t>(1u << s);
    return styles;
}

// The label needs ID 2, because fontStylesOf looks for that element, and must follow the font to
// receive it.
std::u16string definitionWithFontStyle(const std::u16string& style) {
    return u"<FDEF SYMBOL=\"X\" VERSION=\"1\"><GRAPHICS><PD ID=\"1\"><FN ID=\"1\"><S>" + style +
           u"</S></FN><LL ID=\"2\"><R>0,0,9,9</R></LL></PD></GRAPHICS></FDEF>";
}

TEST(DefinitionWriter, FontStylesKeepThroughEverySaveAndLoad) {
    const std::u16string declaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Styles may be given by letters or by position numbers: "2,3" is underline and strikeout, 4 +
    // 8 = 12, the same bits that "U" and "SO" stand for. An empty style gives no bits.
    const struct {
        const char16_t* style;
        uint8_t expected;
    } cases[] = {
        {u"B", 1},         {u"I", 2}, {u"U", 4}, {u"SO", 8},   {u"B,U", 5},
        {u"B,I,U,SO", 15}, {u"0", 1}, {u"1", 2}, {u"2,3", 12}, {u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.style));
        std::u16string text = wrap(definitionWithFontStyle(c.style));
        // Each round reads what the previous one wrote, so a style that shifts a little with every
        // save shows up even if the first round still looks right.
        for (int round = 0; round < 4; ++round) {
            EXPECT_EQ(fontStylesOf(text), c.expected) << "round " << round;
            TZerf2Formuls m;
            ASSERT_TRUE(m.LoadFromText(text));
            text = written(m);
            // One declaration, at the start: a strict parser refuses a second one.
            EXPECT_TRUE(text.starts_with(declaration));
            // The search starts at 1 to pass over the declaration that is expected at the very
            // beginning.
            EXPECT_EQ(text.find(u"<?xml", 1), std::u16string::npos);
        }
    }
}

TEST(DefinitionReader, FontStyleOfTheEarlierWriterIsItsBitMask) {
    // The earlier writer put two declarations before the root and stored the style as one bit
    // mask; a text with one declaration (or none) holds the styles' ordinals.
    const std::u16string twice = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>";
    // The same digit means different things: "3" is bold and italic, 1 + 2, in the earlier form,
    // but position 3, strikeout with bit 8, in the present one. "B" is a name and reads alike in
    // both.
    const struct {
        const char16_t* style;
        uint8_t fromEarlierWriter;
        uint8_t asOrdinals;
    } cases[] = {
        {u"1", 1, 2}, {u"2", 2, 4}, {u"3", 3, 8}, {u"5", 5, 0}, {u"15", 15, 0}, {u"B", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.style));
        const std::u16string def = definitionWithFontStyle(c.style);
        EXPECT_EQ(fontStylesOf(twice + def + u"</root>"), c.fromEarlierWriter);
        // A 0 in the last column marks numbers that are not positions of a style, such as 5 and
        // 15; these are checked in the earlier form only.
        if (c.asOrdinals) {
            EXPECT_EQ(fontStylesOf(wrap(def)), c.asOrdinals);
        }
    }
}

TEST(DefinitionWriter, TextsWithQuotesAmpersandsAndBracketsReadBackAsWritten) {
    // Holds the characters that XML reserves and also a comma, which would split an unquoted
    // value.
    const std::u16string title = u"Zestaw \"A\" & <B>, pierwszy";
    TZerf2Formuls m;
    ASSERT_TRUE(m.LoadFromText(wrap(kSmallDef)));
    TZerf2FormulDefinition* d = m.Definitions(0);
    // The title is put into three places that are written differently: a parameter of the
    // definition, the attribute of a correction set and the text of a label.
    d->Params.Set(1, {TVariant::String(title)});
    auto* set =
        static_cast<TZerf2CustomFieldsCorrect*>(d->Graphics()->CorrectionSets().GetItems(0));
    set->Title = title;
    auto* label =
        static_cast<TZerf2GraphicElement*>(d->Graphics()->Pages().GetItems(0)->ElementByID(10));
    label->Params.Set(2, {TVariant::String(title)});

    TZerf2Formuls back;
    ASSERT_TRUE(back.LoadFromText(written(m)));
    EXPECT_TRUE(allErrors(back).empty());
    TZerf2FormulDefinition* r = back.Definitions(0);
    // The parameter set by its position 1 is read here by its key name, which also checks that the
    // two belong together.
    EXPECT_EQ(r->ParamString(u"C"), title);
    auto* rset =
        static_cast<TZerf2CustomFieldsCorrect*>(r->Graphics()->CorrectionSets().GetItems(0));
    EXPECT_EQ(rset->Title, title);
    EXPECT_EQ(r->Graphics()->Pages().GetItems(0)->ElementByID(10)->Text(), title);

    TStrings lines;
    // Saved by itself, the set gives one line for its opening tag, one for its correction and one
    // for its closing tag.
    set->SaveToStrings(lines, false, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"<FSC ID=\"k1\" T=\"Zestaw &quot;A&quot; &amp; &lt;B&gt;, pierwszy\">");
    TZerf2Formuls fromLines;
    std::u16string joined;
    for (const auto& l : lines)
        joined += l;
    // The lines must also be readable outside the definition they came from, so they are joined
    // and placed in a new one.
    ASSERT_TRUE(fromLines.LoadFromText(
        wrap(u"<FDEF SYMBOL=\"Z\"><GRAPHICS>" + joined + u"</GRAPHICS></FDEF>")));
    auto* again = static_cast<TZerf2CustomFieldsCorrect*>(
        fromLines.Definitions(0)->Graphics()->CorrectionSets().GetItems(0));
    EXPECT_EQ(again->Title, title);
    // The correction was read from "5,6" but is written with all four numbers of its rectangle.
    EXPECT_EQ(lines[1], u"<FC S=\"101\"><XY>5,6,0,0</XY></FC>");
    EXPECT_EQ(lines[2], u"</FSC>");
}

TEST(EmptyDocData, ValuesReadBackAsGiven) {
    // The symbol carries a quote, an ampersand and a bracket, and the ID an ampersand, so both
    // have to be escaped when the text is made and restored when it is read.
    const std::u16string odd = u"a\"b&c<d";
    TZerf2Formuls m;
    ASSERT_TRUE(
        m.LoadFromText(MakeEmptyDocData(u"id&1", odd, u"1", u",", u" ", u"-", u"dd-mm-yyyy")));
    ASSERT_EQ(m.DocumentCount(), 1);
    TZerf2FormulData* d = m.Documents(0);
    EXPECT_EQ(d->DocID(), u"id&1");
    EXPECT_EQ(d->FormDefSymbol(), odd);
    TRDefaultParams p;
    d->GetDefaultParams(p);
    // The decimal character is passed before the thousands character; different values for the two
    // would reveal a swap.
    EXPECT_EQ(p.ThousandChar, u" ");
    EXPECT_EQ(p.DecimalChar, u",");
    EXPECT_EQ(p.DateFormat, u"dd-mm-yyyy");
    // Fixes the exact beginning of the text, including the encoding name in the declaration and
    // the quotes around the symbol.
    EXPECT_TRUE(
        MakeEmptyDocData(u"I", u"S", u"V", u",", u" ", u"-", u"F")
            .starts_with(u"<?xml version=\"1.0\" encoding=\"UNICODE\"?><root><DOCDATA ID=\"I\">"
                         u"<FORMDEFSYMBOL>\"S\"</FORMDEFSYMBOL>"));
}

} // namespace
} // namespace vimo::zerf2
