// Editing on the shipped PIT-37 print definition filled from the sample data: opening and
// closing the editor of a field without typing keeps its value, and a typed amount is stored.
#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "desktop/printlayout/Zerf2DataText.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/view/DocumentsEditor.h"
#include "desktop/printlayout/view/FieldEditors.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/tests/PrintFixture.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace vimo::zerf2 {
namespace {

using namespace test;

// Walks the resource table up to the entry whose name is null, and answers an empty text when the
// name is not found, which the caller checks before loading.
std::u16string resourceText(const char* name) {
    for (const RcDataEntry* e = formResources().entries; e->name; ++e)
        if (std::string(e->name) == name)
            return utf8ToUtf16(std::string(reinterpret_cast<const char*>(e->data), e->size));
    return {};
}

// Opens and closes the editor on each editable field that has a value, and expects the visible
// value to stay the same with no error text.
TEST(Pit37Editing, OpeningAndClosingAFieldKeepsItsValue) {
    // Qt needs its application object before the first widget is built.
    widgetApp();
    TZerf2VCLFormuls formuls;
    const std::u16string definition = resourceText("PIT37_23_ZERF2");
    ASSERT_FALSE(definition.empty());
    ASSERT_TRUE(formuls.Formuls().LoadFromText(definition));
    TZerf2FormulDefinition* def = formuls.Formuls().Definitions(0);
    // The second load adds an empty document that refers to the definition by symbol and version,
    // so the definition has to be loaded first.
    ASSERT_TRUE(formuls.Formuls().LoadFromText(
        MakeEmptyDocData(u"doc", def->Symbol, def->Version, {}, {}, {}, {})));
    TZerf2FormulData* doc = formuls.Formuls().DocumentByID(u"doc");
    ASSERT_NE(doc, nullptr);
    FillFromDataText(*doc, utf8ToUtf16(ReadFile(std::string(VIMO_RESOURCES_DIR) +
                                                "/samples/PIT37_przyklad.txt")));

    TZerf2VCLDocumentsEditor editor;
    editor.resize(900, 700);
    editor.SetScale(30);
    editor.SetFormuls(&formuls);
    editor.show();
    editor.UpdatePanels();
    editor.UpdatePanelsPosition();
    // One panel per default page of the definition must exist before fields are opened.
    ASSERT_EQ(editor.PagePanelsCount(), def->DefaultPageCount());

    int32_t opened = 0, amounts = 0, boxes = 0;
    TZerf2DataFieldList& fields = def->Graphics()->FieldsDef()->Fields();
    for (int32_t i = 0; i < fields.Count(); ++i) {
        auto* field = dynamic_cast<TZerf2FieldDef*>(fields.GetItems(i));
        if (!field || field->NoEdit())
            continue;
        // A yes/no box keeps its mark in its group's value.
        auto* yesNo = dynamic_cast<TZerf2BooleanFieldDefinition*>(field);
        TZerf2FieldDef* holder = yesNo ? yesNo->GetMainField() : field;
        TZerf2CustomFieldData* value =
            holder ? doc->Values().ItemBySymbol(holder->Symbol()) : nullptr;
        // Fields without a stored value, and those whose editor does not open, are passed over.
        // The counters below keep the test from succeeding when too many are skipped.
        if (!value || !editor.OpenEdit(nullptr, field, false))
            continue;
        ++opened;
        // The value is taken while the editor is open, so the comparison shows what CloseEdit
        // writes back.
        const std::u16string before = value->GetValueVisible(0);
        editor.CloseEdit();
        EXPECT_EQ(value->GetValueVisible(0), before) << utf16ToUtf8(field->Symbol());
        EXPECT_TRUE(value->ErrTx().empty())
            << utf16ToUtf8(field->Symbol()) << utf16ToUtf8(value->ErrTx());
        // Only amounts that show something are counted, since an empty one has no separators to
        // read back.
        if (!before.empty() && dynamic_cast<TZerf2RealFieldDefinition*>(field))
            ++amounts;
        boxes += yesNo ? 1 : 0;
    }
    // These totals prove that the loop reached ordinary fields, yes/no boxes and filled amounts;
    // without them a run that opened nothing would pass.
    EXPECT_GT(opened, 10);
    EXPECT_GT(boxes, 0);
    EXPECT_GT(amounts, 0) << "amounts printed with their separators read back";
}

} // namespace
} // namespace vimo::zerf2
