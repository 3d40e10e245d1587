// An amount typed with more places than its position keeps is rounded once, to the position's
// own places: where the layout keeps grosze and the calculation whole złoty, 1 234,496 is
// 1 234,00. Typed into a position the set's calculation had not yet written, the editor rounded
// it to the layout's 1 234,50 and the calculation that again to 1 235,00, each with its line.

#include "base/program/UiServices.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <QString>

#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

// Named, not anonymous: the tests of this folder are compiled together.
namespace typed_amount_rounded_once {

class TypedAmountRoundedOnce : public vimo::app::test::EngineWindowTest {
protected:
    // The lines that tell a rounding: the boxes shown and the notes on the document's fields.
    std::vector<std::string> roundings(const formdoc::TFormulData& d) const {
        std::vector<std::string> out;
        auto take = [&out](const std::u16string& text) {
            if (text.find(u"zapisano jako") != std::u16string::npos)
                out.push_back(utf16ToUtf8(text));
        };
        for (const auto& e : ui.entries)
            take(e.text);
        for (int32_t i = 0; i < d.FieldList.Count(); ++i)
            for (const auto& e : d.FieldList.FormulField(i)->ExtErrors.List)
                take(e.errTx);
        return out;
    }
};

struct Typed {
    const char16_t* form;  // the return of a new set, its alias the same
    const char16_t* field; // a position of whole złoty whose layout keeps grosze
    const char16_t* text;  // what the person types
    const char16_t* kept;  // what the field shows
    const char* said;      // the one line of the rounding
};

const Typed kTyped[] = {
    {u"PIT37_23", u"41", u"1234,496", u"1 234,00",
     "W tym polu kwotę podaje się w pełnych złotych. Wpisaną kwotę 1 234,496 zł zapisano jako "
     "1 234,00 zł."},
    {u"PIT36_23", u"47", u"1234,4951", u"1 234,00",
     "W tym polu kwotę podaje się w pełnych złotych. Wpisaną kwotę 1 234,4951 zł zapisano jako "
     "1 234,00 zł."},
    {u"P28_19A", u"116", u"1234,496", u"1 234,00",
     "W tym polu kwotę podaje się w pełnych złotych. Wpisaną kwotę 1 234,496 zł zapisano jako "
     "1 234,00 zł."},
    // A half the layout's grosze keep is rounded once all the same.
    {u"PIT37_23", u"41", u"1234,5", u"1 235,00",
     "W tym polu kwotę podaje się w pełnych złotych. Wpisaną kwotę 1 234,50 zł zapisano jako "
     "1 235,00 zł."},
};

TEST_F(TypedAmountRoundedOnce, InTheEditorOfANewSet) {
    for (const Typed& t : kTyped) {
        SCOPED_TRACE(utf16ToUtf8(t.form) + " " + utf16ToUtf8(t.field) + ": " + utf16ToUtf8(t.text));
        driver().frame().SetNoSave(true);
        ASSERT_TRUE(driver().newSet({{t.form, t.form}}, {.Podatnika = true}));
        formdoc::TFormulData* d = driver().document(t.form);
        ASSERT_NE(d, nullptr);
        ui.entries.clear();
        ASSERT_TRUE(driver().enter(t.form, t.field, QString::fromStdU16String(t.text)));
        ASSERT_TRUE(driver().frame().StopEdit());
        driver().settle();
        EXPECT_EQ(driver().shown(t.form, t.field), t.kept);
        const std::vector<std::string> said = roundings(*d);
        ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
        EXPECT_EQ(said[0], t.said);
    }
}

} // namespace typed_amount_rounded_once
