// The generated print definitions of every form version: each reads without a message, binds
// a document filled from the PIT-37 sample data, and prints its first page with every field's
// text inside that field's rectangle.

#include "base/resources/ResourceMan.h"
#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2DataText.h"
#include "desktop/printlayout/Zerf2GraphicElements.h"
#include "desktop/printlayout/Zerf2TextElements.h"
#include "desktop/printlayout/qt/Zerf2PageRender.h"
#include "desktop/printlayout/tests/GuiApp.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vimo::zerf2 {
namespace {

// Qt needs its application object before fonts and text can be used for painting; the instance
// comes from the shared test helper.
QGuiApplication& app() {
    return test::guiApp();
}

// Binary mode keeps line ends as they are in the file. A file that cannot be opened is reported by
// name, but the function still returns, with an empty text.
std::u16string fileText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return utf8ToUtf16(s.str());
}

// Touching edges count as inside, so a text may fill its frame exactly.
bool inside(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// The field rectangles of a page by field symbol (their union when a field has several).
std::map<std::u16string, TRect> fieldRectangles(TZerf2BasicGraph& page) {
    std::map<std::u16string, TRect> out;
    TPaintParams params;
    for (int32_t i = 0; i < page.ElementCount(); ++i) {
        auto* frc = dynamic_cast<TZerf2FieldRectangle*>(page.GetElements(i));
        if (!frc)
            continue;
        TRect r;
        frc->GetRect(params, false, r);
        // The emplace call keeps an existing entry and reports that nothing was added; the
        // rectangle is then widened. For example, (0,0,10,10) and (20,5,30,15) become (0,0,30,15).
        // The gap between them belongs to the union as well, so the check is looser for such
        // fields.
        auto [it, added] = out.emplace(frc->FieldSymbol(), r);
        if (!added)
            it->second = {std::min(it->second.Left, r.Left), std::min(it->second.Top, r.Top),
                          std::max(it->second.Right, r.Right),
                          std::max(it->second.Bottom, r.Bottom)};
    }
    return out;
}

TEST(GeneratedPrint, EveryDefinitionBindsAndPrintsItsFirstPageInsideTheFields) {
    // This has to run before the first page is rendered.
    app();
    // The line break between the two texts keeps the last line of the first from running into the
    // first line of the second.
    const std::u16string data =
        fileText(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.txt") + u"\n" +
        fileText(std::string(VIMO_TEST_DATA_DIR) + "/PIT37_strona1.txt");
    int32_t definitions = 0, checkedTexts = 0;
    // The table has no count; an entry with a null name ends it.
    for (const RcDataEntry* e = formResources().entries; e->name; ++e) {
        const std::string name = e->name;
        if (!name.ends_with("_ZERF2"))
            continue;
        // Failures inside the loop then name the definition they belong to. A failed ASSERT ends
        // the whole test, so the definitions after it are not checked.
        SCOPED_TRACE(name);
        ++definitions;
        TZerf2Formuls m;
        ASSERT_TRUE(m.LoadFromText(
            utf8ToUtf16(std::string(reinterpret_cast<const char*>(e->data), e->size))));
        ASSERT_EQ(m.DefinitionCount(), 1);
        TZerf2FormulDefinition& def = *m.Definitions(0);
        EXPECT_TRUE(m.ErrorsList().empty());
        EXPECT_TRUE(def.ErrorsList().empty());
        ASSERT_NE(def.Graphics(), nullptr);
        EXPECT_TRUE(def.Graphics()->ErrorsList().empty());

        // The document goes into the manager that already holds the definition, so it is bound by
        // symbol and version without any handler.
        ASSERT_TRUE(
            m.LoadFromText(MakeEmptyDocData(u"doc", def.Symbol, def.Version, {}, {}, {}, {})));
        TZerf2FormulData* doc = m.DocumentByID(u"doc");
        ASSERT_NE(doc, nullptr);
        // Comparing addresses shows that the second load kept the loaded definition instead of
        // replacing it, so the reference def is still good.
        EXPECT_EQ(doc->Definition(), &def);
        EXPECT_TRUE(doc->ErrorsList().empty());
        EXPECT_GT(doc->Values().Count(), 0);
        // The sample data goes in before the page is rendered, so that the page is drawn with
        // filled fields.
        FillFromDataText(*doc, data);

        const QImage image = RenderPageImage(def, 0, u"doc", 40);
        ASSERT_FALSE(image.isNull());

        // Every text element that shows a field's value on page 1 lies in the field's frame.
        TZerf2BasicGraph* page = def.Graphics()->Pages().ItemByID(def.GetDefaultPage(0).PageDefID);
        ASSERT_NE(page, nullptr);
        const auto frames = fieldRectangles(*page);
        TZerf2DataFieldsDefinitions& fields = *def.Graphics()->FieldsDef();
        TPaintParams params;
        for (int32_t i = 0; i < page->ElementCount(); ++i) {
            auto* text = dynamic_cast<TZerf2TextElement*>(page->GetElements(i));
            // Elements that are not texts, or that have ID 0, cannot be traced to a field and are
            // left out.
            if (!text || text->ID() == 0)
                continue;
            TZerf2FieldDefinition* field = fields.FieldByGraphicID(text->ID());
            if (!field)
                continue;
            const auto frame = frames.find(field->Symbol());
            // This must stop the test, because the iterator is dereferenced below. It also demands
            // that a field with a text on this page has a rectangle on the same page.
            ASSERT_NE(frame, frames.end()) << utf16ToUtf8(field->Symbol());
            TRect r;
            text->GetRect(params, false, r);
            EXPECT_TRUE(inside(r, frame->second)) << utf16ToUtf8(field->Symbol());
            ++checkedTexts;
        }
    }
    // The two totals guard against a loop that checks nothing: a changed name suffix or a look-up
    // that stopped matching would otherwise pass unnoticed. Adding or removing a definition means
    // changing the 31.
    EXPECT_EQ(definitions, 31);
    EXPECT_GT(checkedTexts, 100);
}

} // namespace
} // namespace vimo::zerf2
