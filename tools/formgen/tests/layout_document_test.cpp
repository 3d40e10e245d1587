// A document built from each generated layout: identity, captions, check-box groups, alias
// table, and a page geometry that keeps every element on the sheet and the boxes apart.

#include "GeneratedForms.h"

#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace vimo;
using namespace vimo::formgen;
using namespace vimo::formgen::test;
using namespace vimo::formdoc;

// Loads each generated layout into a fresh document and compares what the document reports with
// the description the layout was generated from. The form's identity must survive the trip through
// the text format, and each check-box group must arrive as a bit-field rather than as loose boxes.
TEST(GeneratedLayoutDocument, TakesSymbolCaptionAndOneBitsFieldPerGroup) {
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        // A version with no layout must have an empty container. This keeps the skip honest: a
        // container that was built while hasLayout is false fails here.
        if (!v.description.hasLayout) {
            EXPECT_TRUE(v.container.empty());
            continue;
        }
        TFormulData doc;
        doc.LoadProject(LayoutLines(v.digText), fft_DIG, 1);
        EXPECT_EQ(doc.ProjectSymbol(), v.description.symbol);
        EXPECT_EQ(doc.Caption, v.description.caption);
        EXPECT_EQ(doc.ShortCaption, v.description.shortCaption);
        // Bits and Enum items both become one dt_Bits field in the document, so the two kinds are
        // counted together. Each comparison yields 0 or 1, which the sum adds up. Only the totals
        // are compared, so a failure tells that a group was lost or split but not which one.
        size_t groups = 0;
        for (const EngineItem& e : EngineItemsOf(v))
            groups += e.kind == ValueKind::Bits || e.kind == ValueKind::Enum;
        size_t bitsFields = 0;
        for (int32_t i = 0; i < doc.FieldList.Count(); ++i)
            bitsFields += doc.FieldList.FormulField(i)->DataType == dt_Bits;
        EXPECT_EQ(bitsFields, groups);
    }
}

// The form's help ("Pomoc do dokumentu", F1 in its fields) is its own page of the program's
// help, and that page is written.
TEST(GeneratedLayoutDocument, ItsHelpIsAPageOfTheProgramsHelpThatExists) {
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        if (!v.description.hasLayout)
            continue;
        TFormulData doc;
        doc.LoadProject(LayoutLines(v.digText), fft_DIG, 1);
        EXPECT_EQ(doc.HelpFileName, u"Vimo2016NG.hta");
        // ASSERT rather than EXPECT: with an empty name the path below would end at the directory
        // itself, and the failure would say nothing useful. It also leaves the whole test, so
        // versions later in the list are not checked after this failure.
        ASSERT_FALSE(doc.HelpIndexFileName.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VIMO_RESOURCES_DIR) /
                                                     "help" / "program" /
                                                     utf16ToUtf8(doc.HelpIndexFileName)))
            << utf16ToUtf8(doc.HelpIndexFileName);
    }
}

// Checks the alias table in both directions: from an alias to its form symbol and caption, and
// from the form symbol back to its aliases. Numbers run from 1 to 20 for each of the two persons,
// so Z20 answers PITO_22 while Z21 answers an empty string.
TEST(GeneratedLayoutDocument, Pit37AliasTableNamesEveryPitoOfBothPersons) {
    TFormulData doc;
    doc.LoadProject(LayoutLines(Version(u"PIT37_23").digText), fft_DIG, 1);
    TAliases& aliases = doc.Aliases();
    EXPECT_EQ(aliases.GetProjectSymbol(u"PITO_Z1"), u"PITO_22");
    EXPECT_EQ(aliases.GetCaption(u"PITO_Z1"), u16("PIT/O(22)(za 2016) pierwszy"));
    EXPECT_EQ(aliases.GetProjectSymbol(u"PITO_M_Z20"), u"PITO_22");
    EXPECT_EQ(aliases.GetProjectSymbol(u"PITO_Z21"), u"");
    TStrings pito;
    aliases.GetAliases(u"PITO_22", &pito);
    // Twenty PITO_Z aliases and twenty PITO_M_Z ones make 40. The size is asserted before the loop
    // because the loop indexes the list directly.
    ASSERT_EQ(pito.size(), 40u);
    // The order matters as well as the content: entry 0 must be PITO_Z1 and entry 19 PITO_Z20, so
    // the first person's aliases come first, in rising number.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(pito[static_cast<size_t>(n - 1)], u"PITO_Z" + u16(std::to_string(n)));
    EXPECT_EQ(aliases.GetProjectSymbol(u"UPOA_M"), u"UPOA_4");
}

TEST(GeneratedLayoutDocument, ElementsStayOnTheSheetAndFieldBoxesDoNotOverlap) {
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        if (!v.description.hasLayout) {
            EXPECT_TRUE(v.container.empty());
            continue;
        }
        TSourceElementList list;
        // The reader gets the text without its first line. If there were no line break, find would
        // return npos, npos + 1 wraps to 0, and the whole text would be passed.
        ReadDigLayoutText(v.digText.substr(v.digText.find(u'\n') + 1), list, 1);
        // These pointers are borrowed from list, which must stay alive and unchanged until the
        // pair comparison below is done.
        std::vector<const TSourceElement*> boxes;
        for (int32_t i = 0; i < list.Count(); ++i) {
            // Data and Colors elements are left out because the sheet limits are meant for
            // elements that have a place on the page.
            const TSourceElement* e = list.Source(i);
            if (e->Kind() == TSourceKind::Data || e->Kind() == TSourceKind::Colors)
                continue;
            EXPECT_GE(e->p1().X, 0);
            EXPECT_GE(e->p1().Y, 0);
            // Coordinates are in tenths of a millimetre, so an A4 sheet is 2100 by 2970. The
            // limits are exclusive: a right edge at 2099 passes and one at 2100 fails.
            EXPECT_LT(e->p2().X, 2100);
            EXPECT_LT(e->p2().Y, 2970);
            // Labels and other elements may lie under or across a box, so just the elements a user
            // fills in or ticks take part in the overlap check.
            if (e->Kind() == TSourceKind::Field || e->Kind() == TSourceKind::CheckBox)
                boxes.push_back(e);
        }
        // Starting b at a + 1 compares each pair once and never a box with itself, which would
        // count as an overlap.
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const TSourceElement& x = *boxes[a];
                const TSourceElement& y = *boxes[b];
                // Two boxes are apart if they are on different pages or if one ends before the
                // other begins on either axis. The comparisons are strict, so touching counts as
                // overlapping: a box ending at X 500 beside one starting at 500 fails, while a
                // start at 501 passes.
                const bool apart = x.PageNum != y.PageNum || x.p2().X < y.p1().X ||
                                   y.p2().X < x.p1().X || x.p2().Y < y.p1().Y ||
                                   y.p2().Y < x.p1().Y;
                EXPECT_TRUE(apart) << utf16ToUtf8(x.Symbol()) << " / " << utf16ToUtf8(y.Symbol());
            }
    }
}

// Checks the link symbols of chosen identification fields in three forms. The last row is the
// counter-example: field 37 of PIT37_23 exists but must have an empty link.
TEST(GeneratedLayoutDocument, IdentificationFieldsCarryTheirLinkSymbols) {
    struct Case {
        const char16_t* symbol;
        const char16_t* field;
        const char16_t* link;
    } cases[] = {{u"PIT37_23", u"1", u"NIP_PESEL"}, {u"PIT37_23", u"12", u"imie1"},
                 {u"PIT37_23", u"24", u"nazwisko"}, {u"PIT37_23", u"9", u"urzad_nazwa"},
                 {u"PIT36_23", u"25", u"imie1"},    {u"PITO_22", u"5", u"nazwisko"},
                 {u"PITO_22", u"162", u"imie1"},    {u"PIT37_23", u"37", u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.symbol) + " " + utf16ToUtf8(c.field));
        TFormulData doc;
        doc.LoadProject(LayoutLines(Version(c.symbol).digText), fft_DIG, 1);
        const TFormulField* f = doc.FieldList.FieldBySymbol(c.field);
        // A missing field must stop the test here, since the next line dereferences the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->LinkSymbols, c.link);
    }
}

// The wizard attaches to each return outside the tax scale the annexes of its own page rows,
// for either person: every such alias answers its form, and a count past the row's maximum
// answers nothing.
TEST(GeneratedLayoutDocument, ReturnsOutsideTheScaleListTheAliasesTheWizardAttaches) {
    struct Case {
        const char16_t* symbol;
        const char16_t* alias;
        const char16_t* form; // empty: not in the table
    } cases[] = {
        {u"P36L_12", u"PITB_Z15", u"PITB_14A"},
        {u"P36L_12", u"PITB_M_Z1", u"PITB_14A"},
        {u"P36L_12", u"PITB_Z16", u""},
        {u"P36L_12", u"PITZ_M", u"PITZ_6A"},
        {u"P36L_12", u"PITBR_Z5", u"PITBR_1"},
        {u"P36L_12", u"PITDS_M_Z5", u"PITDS_1"},
        {u"P36L_12", u"PITZG36L_Z50", u"PITZG_5B"},
        {u"P36L_12", u"PITZG36L_M_Z1", u"PITZG_5B"},
        {u"P36L_12", u"PITZG_Z1", u""},
        {u"P36L_12", u"SPROFPIT36L_Z1", u"SPROF_1"},
        {u"P36L_12", u"USPW_36", u"USP1_3"},
        {u"P36L_12", u"USPW_36L_M", u"USP1_3"},
        {u"P36L_12", u"UPOA_P36L_M", u"UPOA_4"},
        {u"P36L_12", u"ORDZUPIT36L", u"ORZU_2B"},
        {u"P28_19A", u"PITD_M", u"PITD_26"},
        {u"P28_19A", u"PIT2K", u"PIT2K_8B"},
        {u"P28_19A", u"PITO_28_Z20", u"PITO_22"},
        {u"P28_19A", u"PITO_28_MAL_Z1", u"PITO_22"},
        {u"P28_19A", u"PITO_Z1", u""},
        {u"P28_19A", u"PIT28A_Z4", u"P28A_16A"},
        {u"P28_19A", u"PIT28A_Z5", u""},
        {u"P28_19A", u"PIT28A_MAL_Z1", u"P28A_16A"},
        {u"P28_19A", u"PIT28B_MAL_Z3", u"P28B_14"},
        {u"P28_19A", u"PIT28B_Z4", u""},
        {u"P28_19A", u"SPROFPIT28_M_Z1", u"SPROF_1"},
        {u"P28_19A", u"USPW_28", u"USP1_3"},
        {u"P28_19A", u"UPOA_P28_M", u"UPOA_4"},
        {u"P28_19A", u"ORDZUPIT28", u"ORZU_2B"},
        {u"PIT16A_9", u"UPOA_P16A_M", u"UPOA_4"},
        {u"PIT16A_9", u"ORDZUPIT16A", u"ORZU_2B"},
        {u"PIT16A_9", u"USPW", u""},
        {u"PIT19A_8", u"UPOA_P19A", u"UPOA_4"},
        {u"PIT19A_8", u"ORDZUPIT19A_M", u"ORZU_2B"},
        {u"PIT38_11A", u"PITZG38_Z50", u"PITZG_5B"},
        {u"PIT38_11A", u"PITZG38_M_Z1", u"PITZG_5B"},
        {u"PIT38_11A", u"USPW_38_M", u"USP1_3"},
        {u"PIT38_11A", u"UPOA_P38", u"UPOA_4"},
        {u"PIT38_11A", u"ORDZUPIT38_M", u"ORZU_2B"},
        {u"PIT39_7A", u"PITZG39_Z20", u"PITZG_5B"},
        {u"PIT39_7A", u"PITZG39_Z21", u""},
        {u"PIT39_7A", u"USPW_39", u"USP1_3"},
        {u"PIT39_7A", u"UPOA_P39_M", u"UPOA_4"},
        {u"PIT39_7A", u"ORDZUPIT39", u"ORZU_2B"},
    };
    // The layout is loaded anew for each row, so no row depends on what an earlier lookup did.
    // EXPECT lets the remaining rows run after a mismatch, and the trace names the form and alias
    // that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.symbol) + " " + utf16ToUtf8(c.alias));
        TFormulData doc;
        doc.LoadProject(LayoutLines(Version(c.symbol).digText), fft_DIG, 1);
        // An unknown alias is expected to give an empty string. For P36L_12, PITB_Z15 answers
        // PITB_14A, while PITB_Z16 is past the last number and must compare equal to the empty
        // form in its row.
        EXPECT_EQ(doc.Aliases().GetProjectSymbol(c.alias), c.form);
    }
}
