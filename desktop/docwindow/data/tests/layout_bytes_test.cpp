// The layout reader over a block's bytes against the reading of the same text split into lines
// first: every element, every value of it, in both scopes. The byte reader passes over the
// lines of drawing sections without converting them, so a wrong skip shows here.

#include "base/formats/W7QFile.h"
#include "base/resources/TextResources.h"
#include "desktop/formdoc/model/DigLayout.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::formdoc;

namespace layout_bytes_test {

std::u16string num(long long n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string joined(const TStrings& list) {
    std::u16string out;
    for (const auto& s : list)
        out += s + u"|";
    return out;
}

// Every value of an element, one per line.
std::u16string everyValue(const TSourceElement& e) {
    std::u16string o;
    auto put = [&o](const char16_t* name, const std::u16string& value) {
        o += name;
        o += u"=";
        o += value;
        o += u"\n";
    };
    auto point = [](TPoint p) { return num(p.X) + u"," + num(p.Y); };
    put(u"kind", num(static_cast<int>(e.Kind())));
    put(u"type", num(e.FFieldType));
    put(u"symbol", e.FSymbol);
    put(u"p1", point(e.Fp1));
    put(u"p2", point(e.Fp2));
    put(u"id", e.Id);
    put(u"org", point(e.OrgP1) + u";" + point(e.OrgP2));
    put(u"page", num(e.PageNum));
    put(u"font", num(e.FontWeight) + u";" + e.FontName + u";" + num(e.FontColor) + u";" +
                     num(e.Italic) + u";" + num(e.CharSet));
    put(u"pen", num(e.PenWidth) + u";" + num(e.PenColor) + u";" + num(e.PenStyle));
    put(u"brush", num(e.BrushColor) + u";" + num(e.BrushStyle));
    put(u"caption", e.Caption);
    put(u"align", num(e.Align) + u";" + num(e.angle));
    put(u"range", num(e.NrOdPola) + u";" + num(e.NrDoPola) + u";" + num(e.IsLabelField));
    put(u"ext",
        e.ExtSymbol + u";" + e.SubSymbol + u";" + num(e.TabIndex) + u";" + num(e.SubTabIndex));
    put(u"margins", num(e.LeftMargin) + u";" + num(e.RightMargin));
    put(u"subtype", num(e.FieldSubType));
    put(u"date", e.DateFormat + u";" + e.DateFormatVisible + u";" + num(e.DateSeparator));
    put(u"time", e.TimeFormat + u";" + e.TimeFormatVisible + u";" + num(e.TimeSeparator));
    put(u"mask", e.Mask + u";" + e.ExcludeChars + u";" + e.AcceptChars);
    put(u"link",
        e.LinkSection + u";" + e.LinkSymbol + u";" + e.LinkVariantId + u";" + e.LinkVariantType);
    put(u"number", num(e.Decimal) + u";" + num(e.DecTrunc) + u";" + num(e.DecSeparator) + u";" +
                       num(e.ThSeparator) + u";" + num(e.CurrFormat) + u";" + num(e.NegCurrFormat) +
                       u";" + num(static_cast<long long>(e.Round * 1e6)));
    put(u"sizes", num(e.LineCount) + u";" + num(e.MaxChars) + u";" + num(e.DefFontHeight) + u";" +
                      num(e.FrameWidth));
    put(u"flags", num(e.EqualSpansChar) + num(e.NoStretchEqualSpansChar) + num(e.Hidden) +
                      num(e.NoEdit) + num(e.NoTab) + num(e.NullVisible) + num(e.NumNullVisible) +
                      num(e.isBackround) + num(e.IsFieldValue) + num(e.FieldConditionPosition) +
                      num(e.PustePolaPrzekreslone) + num(e.PictureRegistered));
    std::u16string colours;
    for (TColor c : e.ColorTable)
        colours += num(c) + u",";
    put(u"colours", colours);
    put(u"layer", num(e.LayerId) + u";" + e.LayerName);
    put(u"form", e.Author + u";" + e.FormulSymbol + u";" + e.FormulCaption + u";" +
                     e.FormulShortCaption + u";" + e.FormulShortCaption2 + u";" +
                     num(e.ProjectBuild) + u";" + e.TestVersion + u";" + e.IntVersion + u";" +
                     e.Cataloque);
    put(u"help", joined(e.HelpIndex.List()) + u";" + e.HelpFileName + u";" + e.HelpIndexFileName +
                     u";" + e.HelpHomeLink);
    put(u"condition", VarToText(e.VisibleCondition) + u";" + e.FieldConditionSymbol + u";" +
                          e.FieldConditionSubSymbol);
    put(u"picture", e.PictureName);
    put(u"aliases", e.Aliases ? joined(e.Aliases->List()) : u"-");
    put(u"corrections", e.CorrectList ? joined(*e.CorrectList) : u"-");
    put(u"fields", joined(e.Fields));
    put(u"paragraph", e.IdAkapitu + u";" + e.IdGR);
    return o;
}

std::vector<std::u16string> everyElement(const TSourceElementList& list) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.push_back(everyValue(*list.Source(i)));
    return out;
}

// The reading of the text split into lines first, as layouts were always read.
std::vector<std::u16string> readAsLines(std::string_view bytes, TDigReadScope scope) {
    const std::u16string text =
        bytes.starts_with("\xEF\xBB\xBF") ? utf8ToUtf16(bytes.substr(3)) : cp1250ToUtf16(bytes);
    const TStrings lines = splitAtLineFeeds(text);
    TSourceElementList list;
    ReadDigLayout(&lines, &list, 1, scope);
    return everyElement(list);
}

std::vector<std::u16string> readAsBytes(std::string_view bytes, TDigReadScope scope) {
    TSourceElementList list;
    ReadDigLayoutBytes(bytes, list, 1, scope);
    return everyElement(list);
}

void expectSameReadings(std::string_view bytes, size_t* fieldsOnlyCount = nullptr) {
    for (const TDigReadScope scope : {TDigReadScope::Whole, TDigReadScope::FieldsOnly}) {
        SCOPED_TRACE(scope == TDigReadScope::Whole ? "whole" : "fields only");
        const auto expected = readAsLines(bytes, scope);
        const auto actual = readAsBytes(bytes, scope);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("element " + std::to_string(i));
            EXPECT_EQ(utf16ToUtf8(actual[i]), utf16ToUtf8(expected[i]));
        }
        if (fieldsOnlyCount && scope == TDigReadScope::FieldsOnly)
            *fieldsOnlyCount = actual.size();
    }
}

// The layout texts of every form version the program ships (the blocks after their header).
std::vector<std::pair<std::string, std::string>> shippedLayouts() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const RcDataEntry* e = formResources().entries; e && e->name; ++e) {
        const std::string name(e->name);
        if (!name.ends_with("_ZrDEF"))
            continue;
        const std::string stream(reinterpret_cast<const char*>(e->data), e->size);
        TW7QFile container(&stream, false);
        container.First();
        while (!container.Eof()) {
            std::string block;
            container.LoadBlock(block);
            if (!block.starts_with(".DIG_"))
                continue;
            const size_t lf = block.find('\n');
            out.emplace_back(name, lf == std::string::npos ? std::string() : block.substr(lf + 1));
        }
    }
    return out;
}

} // namespace layout_bytes_test

using namespace layout_bytes_test;

TEST(LayoutBytes, EveryShippedLayoutReadsTheSameAsItsLines) {
    const auto layouts = shippedLayouts();
    ASSERT_FALSE(layouts.empty());
    for (const auto& [name, bytes] : layouts) {
        SCOPED_TRACE(name);
        size_t fieldsOnly = 0;
        expectSameReadings(bytes, &fieldsOnly);
        // The same text in UTF-8 after a byte-order mark.
        expectSameReadings("\xEF\xBB\xBF" + utf16ToUtf8(cp1250ToUtf16(bytes)));
        // With line feeds alone.
        std::string lf;
        for (char c : bytes)
            if (c != '\r')
                lf += c;
        expectSameReadings(lf);
        EXPECT_GT(fieldsOnly, 0u);
    }
}

// Carriage returns wherever they stand, section heads in any case, a correction line inside a
// skipped section, the last line without its line feed, broken UTF-8 next to line ends: the
// byte reader sees the lines the split text has.
TEST(LayoutBytes, OddLineEndsAndHeadsReadTheSameAsTheSplitText) {
    const std::string field = "nrp=7\r\np1.x=10\r\np1.y=20\r\nszer=100\r\nwys=40\r\nnrStr=1\r\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a head after returns", "[Napis]\r\nnapis=a\r\n\r\r[Pole]\r\n" + field},
        {"a head after a return in a drawing section", "[KRESKA]\r\np1.x=1\n\r[POLE]\n" + field},
        {"a return inside a key", "[Pole]\r\nnr\rp=8\r\np1.\rx=5\r\n"},
        {"returns alone between lines", "[Pole]\r\n\r\r\r\n" + field + "\r\r"},
        {"a lower-case head ends a skipped section", "[napis]\nnapis=x\n[pole]\n" + field},
        {"a correction line inside a drawing section",
         "[Rysunek]\r\n[KOREKTA_1]\r\nnazwa=r\r\n[Pole]\r\n" + field},
        {"a drawing section to the end", "[Pole]\r\n" + field + "[Obszar]\r\np1.x=3\r\np1.y=4"},
        {"the last line without a line feed", "[Pole]\r\n" + field + "maxZnakow=5"},
        {"a head with blanks", " [Pole]\r\n[Napis] \r\nnapis=y\r\n[Pole]\r\n" + field},
        {"Windows-1250 letters", "[OPIS]\r\nopis=Zeznanie o wysoko\xB6"
                                 "ci\r\n[Napis]\r\nnapis=\xA3\xF3"
                                 "d\xBC\r\n"
                                 "[Pole]\r\n" +
                                     field + "nSekcji=\xA5\r\n"},
        {"broken UTF-8 next to line ends",
         "\xEF\xBB\xBF[OPIS]\r\nopis=a\xC3\r\n[Napis]\r\nnapis=\xE2\x82\r\xAC\r\n[Pole]\r\n" +
             field + "nSekcji=\xC5\x81\xC3\n"},
        {"brackets inside the values of a drawing section",
         "[Napis]\r\nnapis=[a] [b\r\n x[\r\n\r[\r\n[KOREKTA_2]\r\n\r\r[Pole]\r\n" + field},
        {"a bracket first in the text after a drawing head", "[Kreska]\n[Pole]\n" + field},
        {"a bracket after a line feed and returns at the end", "[Kreska]\r\nx=1\r\n\r\r["},
        {"a byte-order mark alone", "\xEF\xBB\xBF"},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectSameReadings(c.bytes);
    }
}

// Keys and heads of every shape, in each code: upper, lower and mixed case, blanks and control
// characters around a key, letters of another alphabet in a key or a head, keys longer than any
// key word, lines without "=" or with nothing before it, "=" inside a value, values in
// Windows-1250 and in UTF-8 (broken next to the "="), correction lines and heads inside kept
// sections, lines before any section, and the sections whose lines are not keys (colours,
// aliases, help, corrections): the bytes read give the elements the split text gives.
TEST(LayoutBytes, KeysAndHeadsOfEveryShapeReadTheSameAsTheSplitText) {
    const std::string field = "nrp=7\r\np1.x=10\r\np1.y=20\r\nszer=100\r\nwys=40\r\nnrStr=1\r\n";
    const struct {
        const char* what;
        std::string lines;
    } cases[] = {
        {"keys in any case", "[Pole]\r\nNRP=3\r\nP1.X=11\r\np1.Y=12\r\nSzEr=50\r\nWYS=9\r\n"},
        {"blanks and control characters around keys",
         "[Pole]\r\n nrp =4\r\n\tp1.x\t=13\r\n\x01p1.y\x1f=14\r\n szer=60 \r\nwys  =  8\r\n"},
        {"a NUL before the equals sign", std::string("[Pole]\r\nnrp\0=5\r\n", 17) + field},
        {"letters of another alphabet in keys",
         "[Pole]\r\n" + field + "wysoko\xB6\xE6=5\r\nnrp\xB1=6\r\n\xA3=1\r\np1.\xF3x=3\r\n"},
        {"a key longer than every key word",
         "[Pole]\r\n" + field + "pustepolaprzekreslonexyz=1\r\npustepolaprzekr=1\r\n"},
        {"lines without an equals sign or a key",
         "[Pole]\r\n" + field + "*\r\nnrp\r\n=5\r\n==\r\n   \r\n\t\r\n"},
        {"equals signs inside values",
         "[Pole]\r\n" + field + "nrTx=a=b=\r\nsymbol1==x\r\nsymbol2=\r\n"},
        {"values in Windows-1250", "[Pole]\r\n" + field +
                                       "nrTx=\xA3\xF3"
                                       "d\xBC \xB9\xEA\r\nsymbol1=\xA5\x8C\r\n"},
        {"values in UTF-8, whole and broken", "\xEF\xBB\xBF[Pole]\r\n" + field +
                                                  "nrTx=\xC5\x81\xC3\xB3"
                                                  "d\xC5\xBA\r\nsymbol1=\xC3\r\n"
                                                  "symbol2=\x80\xC5=\r\nnSekcji=\xE2\x82\r\n"},
        {"a UTF-8 key", "\xEF\xBB\xBF[Pole]\r\n" + field + "n\xC5\x81p=4\r\n\xC3=1\r\n"},
        // The decoder takes overlong forms of ASCII letters: a carriage return, "[", "=" and
        // "_" written so must read as they read in the text.
        {"overlong UTF-8 in values", "\xEF\xBB\xBF[Pole]\r\n" + field +
                                         "symbol1=A\xC0\x8D"
                                         "B\r\nsymbol=X\xE0\x80\x8DY\r\nnrTx=a\xC0\xBD"
                                         "b\xC1\x9F"
                                         "c\r\n"},
        {"overlong UTF-8 heads and keys",
         "\xEF\xBB\xBF\xC1\x9BPOLE]\r\n" + field + "[OPIS]\r\n\xC1\x9BPole]\r\n" + field +
             "n\xC1\x92p=6\r\n[FORMULARZ]\r\n\xC1\x9BPOLE]\r\n" + field},
        {"correction lines inside a kept section",
         "[Pole]\r\n" + field + "[KOREKTA_1]\r\n[korekta_2]=5\r\n[Korekta_]\r\nnrp=9\r\n"},
        {"heads with blanks, in lower case and unknown",
         "[pole] \t\r\n" + field +
             "[NAPIS]\x01\r\nnapis=a\r\n[Przelacznik]\r\nnrp=2\r\n"
             "[Nieznana]\r\nnrp=3\r\n[Pole\xB1]\r\nnrp=4\r\n[\r\n[]\r\n[Pole]\r\n" +
             field},
        {"keys before any section", "nrp=5\r\np1.x=3\r\n[Pole]\r\n" + field},
        {"drawing heads repeated, in other cases and with blanks",
         "[NAPIS]\r\nnapis=a\r\n[NAPIS]\r\n[NAPIS]\r\nnapis=b\r\n[Napis]\r\n[NAPIS] \r\n"
         "[NAPIS]\r\n[KRESKA]\r\n[NAPIS]\r\n[Pole]\r\n" +
             field + "[NAPIS]\r\n[Pole]\r\n" + field +
             "[RYSUNEK_BIN]\r\n[RYSUNEK_BIN]\r\n"
             "nazwa=r\r\n[POLE]\r\n" +
             field},
        {"keys of the form's data",
         "[OPIS]\r\nopis=Zeznanie\r\nautor=x\r\nbuild=12\r\nsymbol=PIT-37\r\n[PARAM]\r\n"
         "formatDaty=yyyy-MM-dd\r\nkatalog=k\r\n[Pole]\r\n" +
             field},
        {"colours, default colours, aliases, help and corrections",
         "[KOLORY]\r\n1=255\r\n 2 = 65280\r\n[KOLORYDEF]\r\n1=2\r\n 2=1\r\n[ZESTAW]\r\nA=B\r\n"
         "x\r\n[HELPINDEX]\r\nnpl=pomoc.npl\r\nzakdom=start\r\nP_1,P_2=a\r\n[KOREKTY]\r\n"
         "k=1\r\n[Pole]\r\n" +
             field},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectSameReadings(c.lines);
        // The same with line feeds alone.
        std::string lf;
        for (char ch : c.lines)
            if (ch != '\r')
                lf += ch;
        expectSameReadings(lf);
        // A text in Windows-1250 again in UTF-8 after a byte-order mark.
        if (!c.lines.starts_with("\xEF\xBB\xBF"))
            expectSameReadings("\xEF\xBB\xBF" + utf16ToUtf8(cp1250ToUtf16(c.lines)));
    }
}

// A number that does not read stops the reading and leaves the list as it was, whether it
// stands in a kept section or one that is passed over is then no matter.
TEST(LayoutBytes, ADamagedNumberThrowsAndLeavesTheListAsItWas) {
    TSourceElementList list;
    ReadDigLayoutBytes("[Pole]\r\nnrp=1\r\n", list, 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_THROW(ReadDigLayoutBytes("[Pole]\r\nnrp=2\r\np1.x=1O\r\n", list, 1), PolishError);
    EXPECT_EQ(list.Count(), 1);
    // In a drawing section the fields-only reading never looks at the number.
    ReadDigLayoutBytes("[Kreska]\r\np1.x=1O\r\n[Pole]\r\nnrp=3\r\n", list, 1,
                       TDigReadScope::FieldsOnly);
    EXPECT_EQ(list.Count(), 2);
}

// A document shown later is loaded with its fields only and takes its drawing from a whole
// reading when first drawn: every shipped layout then holds what the whole reading holds, element
// for element in drawing order, and the elements the fields were built from are the same objects
// still. A whole reading of another layout is refused and changes nothing.
TEST(LayoutBytes, EveryShippedLayoutsDrawingJoinsItsFieldsInTheWholeReadingsOrder) {
    const auto layouts = shippedLayouts();
    ASSERT_GT(layouts.size(), 1u);
    for (size_t k = 0; k < layouts.size(); ++k) {
        const auto& [name, bytes] = layouts[k];
        SCOPED_TRACE(name);
        TSourceElementList whole, loaded;
        ReadDigLayoutBytes(bytes, whole, 1);
        ReadDigLayoutBytes(bytes, loaded, 1, TDigReadScope::FieldsOnly);
        ASSERT_LT(loaded.Count(), whole.Count());
        // A document whose drawing waits is paged, printed and exported by this count before
        // anything reads its drawing.
        EXPECT_EQ(loaded.PageCount(), whole.PageCount());
        std::vector<const TSourceElement*> own;
        for (int32_t i = 0; i < loaded.Count(); ++i)
            own.push_back(loaded.Source(i));

        // The next layout whose fields differ from these (two forms may share their fields).
        const std::u16string fields = DumpElementList(loaded);
        for (size_t j = (k + 1) % layouts.size(); j != k; j = (j + 1) % layouts.size()) {
            TSourceElementList otherFields, other;
            ReadDigLayoutBytes(layouts[j].second, otherFields, 1, TDigReadScope::FieldsOnly);
            if (DumpElementList(otherFields) == fields)
                continue;
            ReadDigLayoutBytes(layouts[j].second, other, 1);
            EXPECT_FALSE(loaded.AddDrawingOf(other)) << layouts[j].first;
            ASSERT_EQ(loaded.Count(), static_cast<int32_t>(own.size()));
            break;
        }

        ASSERT_TRUE(loaded.AddDrawingOf(whole));
        ASSERT_EQ(everyElement(loaded), everyElement(whole));
        EXPECT_EQ(loaded.PageCount(), whole.PageCount());
        size_t next = 0;
        for (int32_t i = 0; i < loaded.Count(); ++i) {
            const TSourceElement* e = loaded.Source(i);
            if (next < own.size() && e == own[next])
                ++next;
            else
                EXPECT_TRUE(e == whole.Source(i) && e->DrawingOnly) << i;
        }
        EXPECT_EQ(next, own.size());
    }
}
