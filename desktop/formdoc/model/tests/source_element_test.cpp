/*
 * Checks that copying a form element loses and mixes up nothing. Elements come from two sources, a
 * layout file read from the test data and a set built here with the listed texts filled in. Each
 * one is turned into a single line of text by the dump, so comparing two elements is comparing two
 * strings, and a failure shows which value differs. The test first clones every element, then
 * copies a whole list, and last assigns only the copied block. That last part overwrites the built
 * elements, so it has to come after the clones are checked.
 */
#include "desktop/formdoc/model/DigLayout.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

using TextOf = std::function<TElementText&(TSourceElement&)>;

// Every text of an element, the copied block's and its own.
const std::vector<TextOf>& elementTexts() {
    // Built once and shared by the dump, the filling and the overwriting of a copy, so a text
    // added here is covered by all three. Position counts too: the filling numbers its texts by
    // their place in this list.
    static const std::vector<TextOf> texts = {
        [](TSourceElement& e) -> TElementText& { return e.FSymbol; },
        [](TSourceElement& e) -> TElementText& { return e.Id; },
        [](TSourceElement& e) -> TElementText& { return e.Caption; },
        [](TSourceElement& e) -> TElementText& { return e.FontName; },
        [](TSourceElement& e) -> TElementText& { return e.ExtSymbol; },
        [](TSourceElement& e) -> TElementText& { return e.SubSymbol; },
        [](TSourceElement& e) -> TElementText& { return e.DateFormat; },
        [](TSourceElement& e) -> TElementText& { return e.DateFormatVisible; },
        [](TSourceElement& e) -> TElementText& { return e.TimeFormat; },
        [](TSourceElement& e) -> TElementText& { return e.TimeFormatVisible; },
        [](TSourceElement& e) -> TElementText& { return e.Mask; },
        [](TSourceElement& e) -> TElementText& { return e.ExcludeChars; },
        [](TSourceElement& e) -> TElementText& { return e.AcceptChars; },
        [](TSourceElement& e) -> TElementText& { return e.LinkSection; },
        [](TSourceElement& e) -> TElementText& { return e.LinkSymbol; },
        [](TSourceElement& e) -> TElementText& { return e.LinkVariantId; },
        [](TSourceElement& e) -> TElementText& { return e.LinkVariantType; },
        [](TSourceElement& e) -> TElementText& { return e.LayerName; },
        [](TSourceElement& e) -> TElementText& { return e.Author; },
        [](TSourceElement& e) -> TElementText& { return e.FormulSymbol; },
        [](TSourceElement& e) -> TElementText& { return e.FormulCaption; },
        [](TSourceElement& e) -> TElementText& { return e.FormulShortCaption; },
        [](TSourceElement& e) -> TElementText& { return e.FormulShortCaption2; },
        [](TSourceElement& e) -> TElementText& { return e.TestVersion; },
        [](TSourceElement& e) -> TElementText& { return e.IntVersion; },
        [](TSourceElement& e) -> TElementText& { return e.Cataloque; },
        [](TSourceElement& e) -> TElementText& { return e.HelpFileName; },
        [](TSourceElement& e) -> TElementText& { return e.HelpIndexFileName; },
        [](TSourceElement& e) -> TElementText& { return e.HelpHomeLink; },
        [](TSourceElement& e) -> TElementText& { return e.FieldConditionSymbol; },
        [](TSourceElement& e) -> TElementText& { return e.FieldConditionSubSymbol; },
        [](TSourceElement& e) -> TElementText& { return e.PictureName; },
        [](TSourceElement& e) -> TElementText& { return e.IdAkapitu; },
        [](TSourceElement& e) -> TElementText& { return e.IdGR; },
    };
    return texts;
}

// Flags and the other integer members convert to int64_t implicitly, so a true flag prints as 1.
std::u16string num(int64_t v) {
    return IntToText(v);
}

// The mark after each item keeps an empty list, "[]", apart from a list holding one empty text,
// "[;]".
std::u16string listText(const TStrings& list) {
    std::u16string out = u"[";
    for (const auto& s : list)
        out += s + u";";
    return out + u"]";
}

// Everything an element holds, its texts by length and content (a text copied into the
// wrong member or cut shows), its numbers, flags, lists and owned parts.
std::u16string elementDump(const TSourceElement& element) {
    // The accessors take a non-const element because the tests also write through them. The dump
    // only reads, so a const element stays as it was.
    auto& e = const_cast<TSourceElement&>(element);
    std::u16string out = u"kind=" + num(static_cast<int>(e.Kind()));
    for (const TextOf& text : elementTexts()) {
        const std::u16string& t = text(e);
        // The length in front keeps neighbouring texts apart: "ab" followed by an empty text gives
        // "2:ab 0:", while "a" followed by "b" gives "1:a 1:b".
        out += u" " + num(static_cast<int64_t>(t.size())) + u":" + t;
    }
    // The numbers are printed in a fixed order under group names such as "org=" and "draw=", so a
    // differing value can be traced to its member. Round is scaled before the cut to an integer,
    // so 0.5 shows as 500; a difference smaller than a thousandth may not show.
    out += u" type=" + num(e.FieldType()) + u" p=" + num(e.Fp1.X) + u"," + num(e.Fp1.Y) + u"," +
           num(e.Fp2.X) + u"," + num(e.Fp2.Y) + u" org=" + num(e.OrgP1.X) + u"," + num(e.OrgP1.Y) +
           u"," + num(e.OrgP2.X) + u"," + num(e.OrgP2.Y) + u" page=" + num(e.PageNum) + u" draw=" +
           num(e.FontWeight) + u"," + num(e.PenWidth) + u"," + num(e.PenColor) + u"," +
           num(e.BrushColor) + u"," + num(e.FontColor) + u"," + num(e.BrushStyle) + u"," +
           num(e.PenStyle) + u"," + num(e.Align) + u"," + num(e.angle) + u"," + num(e.NrOdPola) +
           u"," + num(e.NrDoPola) + u"," + num(e.Italic) + u"," + num(e.CharSet) + u"," +
           num(e.IsLabelField) + u" field=" + num(e.TabIndex) + u"," + num(e.SubTabIndex) + u"," +
           num(e.LeftMargin) + u"," + num(e.RightMargin) + u"," + num(e.FieldSubType) + u"," +
           num(e.DateSeparator) + u"," + num(e.TimeSeparator) + u"," + num(e.Decimal) + u"," +
           num(e.DecTrunc) + u"," + num(e.DecSeparator) + u"," + num(e.ThSeparator) + u"," +
           num(e.CurrFormat) + u"," + num(e.NegCurrFormat) + u"," +
           num(static_cast<int64_t>(e.Round * 1000)) + u"," + num(e.LineCount) + u"," +
           num(e.MaxChars) + u"," + num(e.DefFontHeight) + u"," + num(e.FrameWidth) + u"," +
           num(e.EqualSpansChar) + u"," + num(e.NoStretchEqualSpansChar) + u"," + num(e.Hidden) +
           u"," + num(e.NoEdit) + u"," + num(e.NoTab) + u"," + num(e.NullVisible) + u"," +
           num(e.NumNullVisible) + u" layout=" + num(e.LayerId) + u"," + num(e.ProjectBuild) +
           u"," + num(e.isBackround) + u"," + num(e.IsFieldValue) + u"," +
           VarToText(e.VisibleCondition) + u"," + num(e.FieldConditionPosition) + u" colors=";
    for (TColor c : e.ColorTable)
        out += num(c) + u";";
    // An owned list that is absent prints as "-" and an empty one as "[]", so a copy that turns
    // one into the other is noticed.
    out += u" help=" + listText(e.HelpIndex.List()) + u" aliases=" +
           (e.Aliases ? listText(e.Aliases->List()) : u"-") + u" correct=" +
           (e.CorrectList ? listText(*e.CorrectList) : u"-") + u" fields=" + listText(e.Fields) +
           u" own=" + num(e.PustePolaPrzekreslone) + num(e.PictureRegistered) + num(e.DrawingOnly);
    return out;
}

std::string layoutFileBytes(const std::string& name) {
    // Binary mode keeps the bytes as stored, with no line-end translation before they are decoded.
    // If the file can't be opened the result is just an empty string; the test's check on the
    // element count is there to stop it from passing on no data.
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An element of every kind with every text given: short ones, long ones (past what a text
// keeps without an allocation) and Polish letters, each text its own so that a text copied
// into another member shows.
std::vector<std::unique_ptr<TSourceElement>> filledElements() {
    std::vector<std::unique_ptr<TSourceElement>> out;
    // Relies on the kinds being numbered from 0 without gaps and on Picture being the last; a kind
    // added after it would not be covered.
    for (int kind = 0; kind <= static_cast<int>(TSourceKind::Picture); ++kind) {
        auto e = std::make_unique<TSourceElement>(static_cast<TSourceKind>(kind));
        int32_t i = 0;
        for (const TextOf& text : elementTexts()) {
            ++i;
            // For kind 2 the fourth text is "t42", while the third is the long one with number 3.
            // The number i differs for each text, so no two texts of one element are equal.
            text(*e) = i % 3 == 0 ? u16("długi tekst pola numer ") + num(i) + u16(" żółw")
                                  : u"t" + num(i * 10 + kind);
        }
        e->SetFieldType(dt_Currency);
        // The kind shifts one coordinate of each point: kind 3 gets (13, 20) and (300, 403).
        e->SetP1({10 + kind, 20});
        e->SetP2({300, 400 + kind});
        e->PageNum = 2;
        e->TabIndex = 7 + kind;
        e->Round = 0.5;
        e->Hidden = true;
        e->ColorTable = {1, 2, 3};
        e->HelpIndex.Add(u"12=CA");
        e->VisibleCondition = TextVar(u"12>0");
        e->Aliases = std::make_unique<TAliases>();
        e->CorrectList = std::make_unique<TStrings>(TStrings{u"KOR=1", u"KOR2=2"});
        e->Fields = {u"12", u"13/1"};
        e->PustePolaPrzekreslone = true;
        // Set only for odd kinds, so both values of the flag go through the copying.
        e->DrawingOnly = kind % 2 == 1;
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace

// A copy of an element (each document's own field, check box and sheet are copies of the kept
// reading's) holds everything the element holds, whether read from a layout or given whole,
// with texts empty or not; so does an assignment of the copied block, in either direction
// between a filled and an empty element, and a cleared block is a new element's.
TEST(SourceElement, ACopyHoldsEverythingTheElementHolds) {
    TSourceElementList read;
    ReadDigLayoutText(cp1250ToUtf16(layoutFileBytes("example.dig")), read, 1);
    // Without enough elements read, the loops over them would pass while checking little or
    // nothing.
    ASSERT_GT(read.Count(), 10);
    std::vector<std::unique_ptr<TSourceElement>> filled = filledElements();

    // Plain pointers into the two lists above, which keep ownership and must outlive this one.
    std::vector<const TSourceElement*> originals;
    for (int32_t i = 0; i < read.Count(); ++i)
        originals.push_back(read.Source(i));
    for (const auto& e : filled)
        originals.push_back(e.get());
    for (const TSourceElement* e : originals) {
        SCOPED_TRACE(utf16ToUtf8(elementDump(*e)));
        const auto copy = e->Clone();
        EXPECT_EQ(elementDump(*copy), elementDump(*e));
        // The copy is its own: the original's texts stay when the copy's change.
        for (const TextOf& text : elementTexts())
            text(*copy) = u"inna";
        // If the two shared their texts, the original would now read "inna" as well and the dumps
        // would still match.
        EXPECT_NE(elementDump(*copy), elementDump(*e));
    }
    TSourceElementList copies;
    copies.AddCopiesOf(read);
    ASSERT_EQ(copies.Count(), read.Count());
    // Compared by index, so the list copy must keep the order as well as the contents.
    for (int32_t i = 0; i < read.Count(); ++i)
        EXPECT_EQ(elementDump(*copies.Source(i)), elementDump(*read.Source(i)));

    // The copied block alone: every text but those outside it comes over, in either direction.
    auto instanceOnly = [](const TSourceElement& e) {
        // Assigning into a new element of the same kind filters the dump: what the assignment
        // doesn't carry over keeps its new-element value, so only the copied block can make two
        // results differ.
        TSourceElement bare(e.Kind());
        e.AssignTo(bare);
        return elementDump(bare);
    };
    for (const auto& e : filled) {
        TSourceElement empty(e->Kind());
        e->AssignTo(empty);
        EXPECT_EQ(elementDump(empty), instanceOnly(*e));
        // Both sides of the comparison above come out of AssignTo, so this one ties the result to
        // the filled element itself.
        EXPECT_EQ(empty.Caption, e->Caption);
        const TSourceElement blank(e->Kind());
        // The other direction: blank values must replace filled ones, not be skipped as empty.
        // Members outside the block may still be filled afterwards, which is why the element is
        // compared through the filter and not dumped directly.
        blank.AssignTo(*e);
        EXPECT_EQ(instanceOnly(*e), elementDump(blank));
        e->ClearInstance();
        EXPECT_EQ(instanceOnly(*e), elementDump(blank));
    }
}
