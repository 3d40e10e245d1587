#include "desktop/docwindow/data/ReadLayouts.h"

#include "base/resources/TextResources.h"
#include "desktop/formdoc/model/PictureStore.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

// A page with a text and a picture of its own name, so that no other test's layout is the
// same bytes.
std::string readLayoutsText(const std::string& name) {
    return "[OPIS]\r\nsymbol=" + name +
           "\r\nopis=Formularz\r\n[Kartka]\r\np1.x=0\r\np1.y=0\r\nszer=2100\r\nwys=2970\r\n"
           "nrStr=1\r\n*\r\n[Napis]\r\nnapis=Zeznanie\r\np1.x=100\r\np1.y=100\r\nszer=900\r\n"
           "wys=50\r\nnrStr=1\r\n*\r\n[Rysunek]\r\nnazwa=" +
           name +
           "\r\nrodzaj=0\r\np1.x=150\r\np1.y=1400\r\nszer=400\r\nwys=400\r\ndane=0100090000"
           "032C00000001000800\r\nnrStr=1\r\n*\r\n";
}

// Counts the readings of bytes from its making.
struct ReadLayoutsCounter {
    size_t start = LayoutReadingCount();
    size_t calls() const { return LayoutReadingCount() - start; }
};

std::vector<std::u16string> readLayoutsKinds(const formdoc::TSourceElementList& list) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const formdoc::TSourceElement* e = list.Source(i);
        out.push_back(formdoc::IntToText(static_cast<int32_t>(e->Kind())) + u":" + e->Caption +
                      u":" + e->FontName + u":" + e->PictureName + u":" +
                      formdoc::IntToText(e->Fp1.X));
    }
    return out;
}

} // namespace

// A layout read once serves every later document: the drawing elements are shared with the
// kept reading, the sheet (which a document may resize) is each document's own, an element a
// document changes becomes its own first (so the change reaches no other document), and a
// picture stays in the store while any document or the kept reading still shows it.
TEST(ReadLayouts, ALayoutIsReadOnceAndEveryDocumentGetsItsOwnCopy) {
    const std::string bytes = readLayoutsText("READONCE1");
    ReadLayoutsCounter counter;

    auto first = std::make_unique<formdoc::TSourceElementList>();
    ReadLayoutElements(bytes, *first);
    auto second = std::make_unique<formdoc::TSourceElementList>();
    ReadLayoutElements(bytes, *second);
    EXPECT_EQ(counter.calls(), 1u);
    ASSERT_EQ(first->Count(), 4);
    EXPECT_EQ(readLayoutsKinds(*first), readLayoutsKinds(*second));
    EXPECT_EQ(first->PageCount(), second->PageCount());
    for (int32_t i = 0; i < first->Count(); ++i) {
        const bool own = formdoc::ChangedByDocument(first->Source(i)->Kind());
        EXPECT_EQ(first->Source(i) == second->Source(i), !own) << i;
        EXPECT_EQ(second->IsShared(i), !own) << i;
    }

    // A change to one document's element (the page view swaps fonts) is that document's alone.
    const auto expected = readLayoutsKinds(*second);
    for (int32_t i = 0; i < first->Count(); ++i)
        first->OwnSource(i)->FontName = u"Courier";
    EXPECT_EQ(first->Source(2)->FontName, u"Courier");
    EXPECT_EQ(readLayoutsKinds(*second), expected);
    first.reset();
    second.reset();
    ASSERT_NE(formdoc::PictureByName(u"READONCE1"), nullptr);

    formdoc::TSourceElementList third;
    ReadLayoutElements(bytes, third);
    EXPECT_EQ(counter.calls(), 1u);
    EXPECT_EQ(readLayoutsKinds(third), expected);
    EXPECT_NE(formdoc::PictureByName(u"READONCE1"), nullptr);
}

// Other bytes are another layout, and only the most recently used readings are kept.
TEST(ReadLayouts, OtherBytesAreReadAndTheOldestReadingGoes) {
    ReadLayoutsCounter counter;
    for (size_t i = 0; i <= kKeptLayouts; ++i) {
        formdoc::TSourceElementList list;
        ReadLayoutElements(readLayoutsText("KEPT" + std::to_string(i)), list);
    }
    EXPECT_EQ(counter.calls(), kKeptLayouts + 1);
    EXPECT_EQ(KeptLayoutCount(), kKeptLayouts);
    formdoc::TSourceElementList last;
    ReadLayoutElements(readLayoutsText("KEPT" + std::to_string(kKeptLayouts)), last);
    EXPECT_EQ(counter.calls(), kKeptLayouts + 1);
    formdoc::TSourceElementList oldest;
    ReadLayoutElements(readLayoutsText("KEPT0"), oldest);
    EXPECT_EQ(counter.calls(), kKeptLayouts + 2);
}

// A document that is never drawn reads its layout for the fields only: that reading is kept
// apart from the whole one, so neither kind of document gets the other's elements. It is kept
// from the second reading of its bytes on (a batch of one set reads each layout once).
TEST(ReadLayouts, AFieldsOnlyReadingIsKeptApartFromTheWholeOne) {
    const std::string bytes = readLayoutsText("SCOPES1");
    ReadLayoutsCounter counter;

    formdoc::TSourceElementList fieldsOnly;
    ReadLayoutElements(bytes, fieldsOnly, formdoc::TDigReadScope::FieldsOnly);
    formdoc::TSourceElementList whole;
    ReadLayoutElements(bytes, whole);
    formdoc::TSourceElementList fieldsAgain;
    ReadLayoutElements(bytes, fieldsAgain, formdoc::TDigReadScope::FieldsOnly);
    EXPECT_EQ(counter.calls(), 3u);
    formdoc::TSourceElementList fieldsThird;
    ReadLayoutElements(bytes, fieldsThird, formdoc::TDigReadScope::FieldsOnly);
    formdoc::TSourceElementList wholeAgain;
    ReadLayoutElements(bytes, wholeAgain);

    EXPECT_EQ(counter.calls(), 3u);
    EXPECT_LT(fieldsOnly.Count(), whole.Count()); // the text and the picture are drawing
    EXPECT_EQ(readLayoutsKinds(fieldsAgain), readLayoutsKinds(fieldsOnly));
    EXPECT_EQ(readLayoutsKinds(fieldsThird), readLayoutsKinds(fieldsOnly));
    EXPECT_EQ(readLayoutsKinds(wholeAgain), readLayoutsKinds(whole));
}

// Long layouts that differ only in the middle are found by more than their beginnings and
// ends: each keeps its own reading.
TEST(ReadLayouts, LongLayoutsDifferingInTheMiddleAreToldApart) {
    std::string padding;
    for (int i = 0; padding.size() < 6000; ++i)
        padding += "[Kreska]\r\np1.x=" + std::to_string(i) + "\r\np1.y=5\r\nszer=10\r\n";
    auto layout = [&](const char* caption) {
        return padding + "[Napis]\r\nnapis=" + caption + "\r\np1.x=1\r\n" + padding;
    };
    const std::string first = layout("PIERWSZY");
    const std::string second = layout("DRUGI....");
    ASSERT_EQ(first.size() + 1, second.size());
    const std::string third = layout("TRZECI..");
    ASSERT_EQ(first.size(), third.size());
    ReadLayoutsCounter counter;
    auto captions = [](const std::string& bytes) {
        formdoc::TSourceElementList list;
        ReadLayoutElements(bytes, list);
        std::u16string found;
        for (int32_t i = 0; i < list.Count(); ++i)
            found += list.Source(i)->Caption;
        return found;
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(captions(first), u"PIERWSZY");
        EXPECT_EQ(captions(second), u"DRUGI....");
        EXPECT_EQ(captions(third), u"TRZECI..");
    }
    EXPECT_EQ(counter.calls(), 3u);
}

// A field's texts are shared between the documents' copies of the kept reading until one is
// written: every way a document writes one (a text, a view of another text, another element's
// text, an empty text, its own text again, the whole copied block of another element) changes
// that document's field alone, never the other document's copy or the kept reading.
TEST(ReadLayouts, AWriteToOneDocumentsFieldTextReachesNoOtherCopy) {
    const std::string bytes =
        "[OPIS]\r\nsymbol=SHAREDTEXTS1\r\nopis=Zeznanie\r\nformatDaty=dd-mm-yyyy\r\n"
        "[Kartka]\r\np1.x=0\r\np1.y=0\r\nszer=2100\r\nwys=2970\r\nnrStr=1\r\n*\r\n"
        "[Pole]\r\nnrp=12\r\nnrTx=12a\r\ntypPola=4\r\nczcionka=Times New Roman\r\n"
        "p1.x=100\r\np1.y=200\r\nszer=300\r\nwys=50\r\nnrStr=1\r\n*\r\n";
    auto fieldOf = [](formdoc::TSourceElementList& list) -> formdoc::TSourceElement& {
        for (int32_t i = 0; i < list.Count(); ++i)
            if (list.Source(i)->Kind() == formdoc::TSourceKind::Field)
                return *list.OwnSource(i);
        throw std::logic_error("no field");
    };
    auto texts = [](const formdoc::TSourceElement& e) {
        return e.FSymbol.str() + u"|" + e.ExtSymbol + u"|" + e.FontName + u"|" + e.DateFormat +
               u"|" + e.DateFormatVisible + u"|" + e.Caption;
    };
    struct Case {
        const char* name;
        std::function<void(formdoc::TSourceElement&, const formdoc::TSourceElement&)> write;
        std::u16string written; // the written field's texts after the write
    };
    const Case cases[] = {
        {"a text", [](auto& e, auto&) { e.DateFormat = u"yyyy-MM-dd"; },
         u"12|12a|Times New Roman|yyyy-MM-dd|dd-mm-yyyy|"},
        {"a moved string", [](auto& e, auto&) { e.FSymbol = std::u16string(u"99"); },
         u"99|12a|Times New Roman|dd-mm-yyyy|dd-mm-yyyy|"},
        {"a view of another text",
         [](auto& e, auto&) { e.FontName = std::u16string_view(e.ExtSymbol.view()); },
         u"12|12a|12a|dd-mm-yyyy|dd-mm-yyyy|"},
        {"another element's text", [](auto& e, auto& other) { e.Caption = other.FontName; },
         u"12|12a|Times New Roman|dd-mm-yyyy|dd-mm-yyyy|Times New Roman"},
        {"an empty text", [](auto& e, auto&) { e.DateFormatVisible = std::u16string(); },
         u"12|12a|Times New Roman|dd-mm-yyyy||"},
        {"its own text again",
         [](auto& e, auto&) {
             e.ExtSymbol = e.ExtSymbol.str();
             e.ExtSymbol = e.ExtSymbol;
             e.DateFormat = e.DateFormat.view().substr(3);
         },
         u"12|12a|Times New Roman|mm-yyyy|dd-mm-yyyy|"},
        {"another element's block",
         [](auto& e, auto& other) {
             formdoc::TSourceElement source(formdoc::TSourceKind::Field, other);
             source.FontName = u"Arial";
             source.AssignTo(e);
         },
         u"12|12a|Arial|dd-mm-yyyy|dd-mm-yyyy|"},
    };
    formdoc::TSourceElementList kept;
    ReadLayoutElements(bytes, kept);
    const std::u16string read = texts(fieldOf(kept));
    ASSERT_EQ(read, u"12|12a|Times New Roman|dd-mm-yyyy|dd-mm-yyyy|");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        formdoc::TSourceElementList first, second;
        ReadLayoutElements(bytes, first);
        ReadLayoutElements(bytes, second);
        formdoc::TSourceElement& written = fieldOf(first);
        ASSERT_NE(&written, &fieldOf(second));
        c.write(written, fieldOf(second));
        EXPECT_EQ(texts(written), c.written);
        EXPECT_EQ(texts(fieldOf(second)), read);
        formdoc::TSourceElementList later;
        ReadLayoutElements(bytes, later);
        EXPECT_EQ(texts(fieldOf(later)), read);
    }
}
