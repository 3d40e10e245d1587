// Every generated layout in the on-screen page view: each page builds and paints, and the
// point at the centre of each field box finds that field, so no box hides another one.

#include "GeneratedForms.h"

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/DeviceScaler.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QImage>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formgen;
using namespace vimo::formgen::test;
using namespace vimo::formdoc;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "formgen_tests";
    static char* argv[] = {name, nullptr};
    static auto* a = new QApplication(argc, argv);
    return *a;
}

// 1600 x 1200 pixels on 400 x 300 mm: 4 pixels a millimetre, so a layout unit of 0.1 mm is
// 0.4 pixel and the A4 sheet 840 x 1188 pixels.
constexpr TDeviceCaps kScreen{400, 300, 1600, 1200, 36, 36, true};

struct ScreenOverride {
    ScreenOverride() {
        app();
        SetScreenCapsOverride(&kScreen);
    }
    ~ScreenOverride() { SetScreenCapsOverride(nullptr); }
};

} // namespace

TEST(GeneratedLayoutPageView, EveryPageBuildsAndEachFieldIsFoundAtItsBoxCentre) {
    ScreenOverride screen;
    const std::unique_ptr<TScaler> scaler = CreateDeviceScaler(kScreen, true, 100);
    for (const GeneratedVersion& v : GeneratedVersions()) {
        if (!v.description.hasLayout)
            continue;
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        TFormulData doc;
        doc.LoadProject(LayoutLines(v.digText), fft_DIG, 1);
        doc.SetActive(true);
        ASSERT_GE(doc.PageCount(), 1);

        const QImage first = RenderPageToImage(doc, 1, *scaler);
        EXPECT_EQ(first.width(), 840);
        EXPECT_EQ(first.height(), 1188);

        TFormulPanel panel;
        panel.SetScaler(scaler.get());
        panel.CreateFull = true;
        panel.SetFormulData(&doc);
        int32_t checked = 0;
        for (int32_t page = 1; page <= doc.PageCount(); ++page) {
            panel.SetActivePage(page);
            for (int32_t i = 0; i < doc.ElementList().Count(); ++i) {
                const TSourceElement* e = doc.ElementList().Source(i);
                if (e->Kind() != TSourceKind::Field || e->PageNum != page)
                    continue;
                QRect r;
                ASSERT_TRUE(panel.GetElementRect(e, r)) << utf16ToUtf8(e->Symbol());
                EXPECT_TRUE(panel.rect().contains(r)) << utf16ToUtf8(e->Symbol());
                const TFormulField* f = panel.FieldByPoint(r.center(), 0, 0);
                ASSERT_NE(f, nullptr) << utf16ToUtf8(e->Symbol());
                EXPECT_EQ(f->Symbol(), e->Symbol());
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
    }
}

TEST(GeneratedLayoutPageView, Pit36ValuesStandInsideTheirBoxes) {
    ScreenOverride screen;
    const std::unique_ptr<TScaler> scaler = CreateDeviceScaler(kScreen, true, 100);
    TFormulData doc;
    doc.LoadProject(LayoutLines(Version(u"PIT36_23").digText), fft_DIG, 1);
    doc.SetActive(true);
    const QImage empty = RenderPageToImage(doc, 1, *scaler);
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.CreateFull = true;
    panel.SetFormulData(&doc);

    // A text, a comb and a date of page 1: every pixel the value changes lies inside its box.
    struct Case {
        const char16_t* symbol;
        const char16_t* value;
    } cases[] = {{u"11", u"KOWALSKI"}, {u"1", u"12345678903"}, {u"13", u"01-02-1970"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.symbol));
        TFormulField* field = doc.GetField_(c.symbol, u"");
        ASSERT_NE(field, nullptr);
        field->SetValueText(c.value);
        const QImage filled = RenderPageToImage(doc, 1, *scaler);
        field->SetValueText(u"");
        QRect changed;
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x)
                if (filled.pixel(x, y) != empty.pixel(x, y))
                    changed = changed.united(QRect(x, y, 1, 1));
        const TSourceElement* e = doc.ElementList().ElementBySymbol(c.symbol);
        ASSERT_NE(e, nullptr);
        QRect box;
        ASSERT_TRUE(panel.GetElementRect(e, box));
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_TRUE(box.contains(changed))
            << changed.x() << "," << changed.y() << " " << changed.width() << "x"
            << changed.height() << " in " << box.x() << "," << box.y() << " " << box.width() << "x"
            << box.height();
        EXPECT_EQ(panel.FieldByPoint(box.center(), 0, 0), field);
    }
}

// The ORD-ZU's justification, a box four rows tall: a short text stands on one line in the
// box's own line height, and a long one (the 3500 characters the form allows) is broken at the
// box's width into lines that fill the box, all of them inside it.
TEST(GeneratedLayoutPageView, OrdZuJustificationIsWrittenInLinesOfItsBox) {
    ScreenOverride screen;
    const std::unique_ptr<TScaler> scaler = CreateDeviceScaler(kScreen, true, 100);
    TFormulData doc;
    doc.LoadProject(LayoutLines(Version(u"ORZU_2B").digText), fft_DIG, 1);
    doc.SetActive(true);
    const TSourceElement* e = doc.ElementList().ElementBySymbol(u"13");
    ASSERT_NE(e, nullptr);
    EXPECT_GT(e->LineCount, 1);
    TFormulField* field = doc.GetField_(u"13", u"");
    ASSERT_NE(field, nullptr);
    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.CreateFull = true;
    panel.SetFormulData(&doc);
    panel.SetActivePage(e->PageNum);
    QRect box;
    ASSERT_TRUE(panel.GetElementRect(e, box));
    const int lineHeight = box.height() / std::max(e->LineCount, 1);
    const QImage empty = RenderPageToImage(doc, e->PageNum, *scaler);

    struct Drawn {
        QRect changed;
        int lines = 0; // runs of rows with changed pixels
    };
    const auto draw = [&](const std::u16string& value) {
        field->SetValueText(value);
        const QImage filled = RenderPageToImage(doc, e->PageNum, *scaler);
        field->SetValueText(u"");
        Drawn d;
        bool inLine = false;
        for (int y = 0; y < filled.height(); ++y) {
            bool row = false;
            for (int x = 0; x < filled.width(); ++x)
                if (filled.pixel(x, y) != empty.pixel(x, y)) {
                    d.changed = d.changed.united(QRect(x, y, 1, 1));
                    row = true;
                }
            d.lines += row && !inLine;
            inLine = row;
        }
        return d;
    };

    const Drawn oneLine = draw(u"Korekta wynika z bledu w kwocie przychodu.");
    ASSERT_FALSE(oneLine.changed.isEmpty());
    EXPECT_TRUE(box.contains(oneLine.changed));
    EXPECT_EQ(oneLine.lines, 1);
    EXPECT_LE(oneLine.changed.height(), lineHeight + 2);

    // In capitals, as a document that writes its texts so shows it: wider than the box holds
    // at its own size, so the text is made smaller to stay in it.
    std::u16string longText;
    while (longText.size() < 3500)
        longText += u"PRZYCHÓD WYKAZANO W KWOCIE ZAWYŻONEJ O PREMIĘ WYPŁACONĄ W STYCZNIU. ";
    longText.resize(3500);
    const Drawn many = draw(longText);
    ASSERT_FALSE(many.changed.isEmpty());
    EXPECT_TRUE(box.contains(many.changed))
        << many.changed.x() << "," << many.changed.y() << " " << many.changed.width() << "x"
        << many.changed.height() << " in " << box.x() << "," << box.y() << " " << box.width() << "x"
        << box.height();
    // Lines across the box and down more than half of it (its lines of capitals and Polish
    // marks touch one another at this size, so they are not counted).
    EXPECT_GT(many.changed.width(), box.width() * 8 / 10);
    EXPECT_GT(many.changed.height(), box.height() / 2);
}

// A caption shortened to fit its box is the field's hint in full, from a hidden label that
// draws nothing: the page looks the same without those labels.
TEST(GeneratedLayoutPageView, AShortenedCaptionIsTheFieldsHintAndIsNotDrawnTwice) {
    ScreenOverride screen;
    const std::unique_ptr<TScaler> scaler = CreateDeviceScaler(kScreen, true, 100);
    const std::u16string& text = Version(u"PIT36_23").digText;
    TFormulData doc;
    doc.LoadProject(LayoutLines(text), fft_DIG, 1);
    doc.SetActive(true);
    TFormulField* shortened = doc.GetField_(u"216", u"");
    ASSERT_NE(shortened, nullptr);
    EXPECT_EQ(shortened->Hint(),
              u"Zryczałtowany podatek dochodowy (art. 29, 30 i 30a ustawy), niepobrany przez "
              u"płatnika, z wyjątkiem podatku wykazanego w poz. 218, 220, 222 i w części L – "
              u"podatnik");
    TFormulField* whole = doc.GetField_(u"53", u"");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Hint(), u"");

    // The same layout without its hidden labels draws the same page.
    TStrings lines = LayoutLines(text);
    TStrings withoutHints;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == u"[NAPIS]") {
            size_t end = i;
            bool hidden = false;
            for (; end < lines.size() && lines[end] != u"*"; ++end)
                hidden = hidden || lines[end] == u"ukryte=1";
            if (hidden) {
                i = end;
                continue;
            }
        }
        withoutHints.push_back(lines[i]);
    }
    ASSERT_LT(withoutHints.size(), lines.size());
    TFormulData plain;
    plain.LoadProject(withoutHints, fft_DIG, 1);
    plain.SetActive(true);
    const int32_t page = doc.ElementList().ElementBySymbol(u"216")->PageNum;
    EXPECT_TRUE(RenderPageToImage(doc, page, *scaler) == RenderPageToImage(plain, page, *scaler));
}

// Page 1 of a PIT-37 read from a data text: every value stands inside the box of its own field
// (each pixel the values change lies in the box of a filled field, and each filled box
// changed), and the centre of each box finds its field. The fixture has no one-character
// value: under the documents' default strike-out rule such a value (other than "X") is drawn
// as a cross over the box, not as text.
TEST(GeneratedLayoutPageView, Pit37DataTextValuesStandInTheirOwnBoxes) {
    ScreenOverride screen;
    const std::unique_ptr<TScaler> scaler = CreateDeviceScaler(kScreen, true, 100);
    TFormulData doc;
    doc.LoadProject(LayoutLines(Version(u"PIT37_23").digText), fft_DIG, 1);
    doc.SetActive(true);
    const QImage empty = RenderPageToImage(doc, 1, *scaler);

    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/PIT37_23_page1.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    DataLoadText(doc, utf8ToUtf16(text), true, false, false);
    const QImage filled = RenderPageToImage(doc, 1, *scaler);

    TFormulPanel panel;
    panel.SetScaler(scaler.get());
    panel.CreateFull = true;
    panel.SetFormulData(&doc);
    std::vector<std::pair<QRect, std::u16string>> boxes;
    for (int32_t i = 0; i < doc.ElementList().Count(); ++i) {
        const TSourceElement* e = doc.ElementList().Source(i);
        if (e->Kind() != TSourceKind::Field || e->PageNum != 1)
            continue;
        const TFormulField* f = doc.GetField_(e->Symbol(), u"");
        ASSERT_NE(f, nullptr);
        if (f->ValueText().empty())
            continue;
        QRect r;
        ASSERT_TRUE(panel.GetElementRect(e, r));
        EXPECT_EQ(panel.FieldByPoint(r.center(), 0, 0), f) << utf16ToUtf8(e->Symbol());
        boxes.emplace_back(r, e->Symbol());
    }
    ASSERT_EQ(boxes.size(), 31u); // every field of page 1 has a value in the fixture

    std::vector<int> changedIn(boxes.size(), 0);
    int outside = 0;
    for (int y = 0; y < filled.height(); ++y)
        for (int x = 0; x < filled.width(); ++x) {
            if (filled.pixel(x, y) == empty.pixel(x, y))
                continue;
            bool in = false;
            for (size_t b = 0; b < boxes.size(); ++b)
                if (boxes[b].first.contains(x, y)) {
                    ++changedIn[b];
                    in = true;
                }
            outside += !in;
        }
    EXPECT_EQ(outside, 0);
    for (size_t b = 0; b < boxes.size(); ++b)
        EXPECT_GT(changedIn[b], 0) << utf16ToUtf8(boxes[b].second);
}
