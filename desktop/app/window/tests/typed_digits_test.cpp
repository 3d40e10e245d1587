// Digits typed into a position whose panel takes no amount, as a person types them after a
// click on the position: every return's amount whose panel holds only the answer of a question
// (PIT-28's 118 holds only 118a, PIT-36L's 51 only 51a) says so once for the digits typed, and
// where the amount goes when the form says; the digits change nothing.

#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/calculators/TypedDigitsNotice.h"
#include "platform/TextCodec.h"

#include <QLineEdit>

#include <set>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

// Named, not anonymous: the tests of this folder are compiled together.
namespace typed_digits {

// An amount position whose other sub-fields are only the boxes of a question: its panel has no
// box that takes typing.
bool onlyAnswersItsQuestion(formdoc::TFormulField& f) {
    if (f.DataType != formdoc::dt_Currency || (f.MainField() && f.MainField() != &f) || !f.Source)
        return false;
    bool question = false;
    for (int32_t i = 0; i < f.SubFieldCount(); ++i) {
        const formdoc::TFormulField* s = f.SubField(i);
        if (!s || s == &f || s->Symbol() == f.Symbol())
            continue;
        if (s->DataType != formdoc::dt_Boolean && s->DataType != formdoc::dt_Bits)
            return false;
        question = true;
    }
    return question;
}

class TypedDigits : public vimo::app::test::PanelWindowTest {};

} // namespace typed_digits

using typed_digits::TypedDigits;

TEST_F(TypedDigits, AnAmountWhosePanelOnlyAnswersItsQuestionSaysWhereTheAmountGoes) {
    const char16_t* const returns[] = {u"P28_19A",   u"P36L_12",  u"PIT36_23", u"PIT37_23",
                                       u"PIT38_11A", u"PIT39_7A", u"PIT16A_9", u"PIT19A_8"};
    std::set<std::string> told;
    for (const char16_t* form : returns) {
        SCOPED_TRACE(utf16ToUtf8(form));
        driver().frame().SetNoSave(true);
        ASSERT_TRUE(driver().newSet({{form, form}}, {.Podatnika = true}));
        formdoc::TFormulData* d = driver().document(form);
        ASSERT_NE(d, nullptr);
        std::vector<std::u16string> positions;
        for (int32_t i = 0; i < d->FieldList.Count(); ++i)
            if (typed_digits::onlyAnswersItsQuestion(*d->FieldList.FormulField(i)))
                positions.push_back(d->FieldList.FormulField(i)->Symbol());
        for (const std::u16string& position : positions) {
            SCOPED_TRACE(utf16ToUtf8(position));
            const std::u16string before = driver().shown(form, position);
            ASSERT_TRUE(driver().click(form, position));
            ui.entries.clear();
            test::TWindowDriver::type(QStringLiteral("5000"));
            ASSERT_EQ(ui.entries.size(), 1u) << "told once for the digits typed in a row";
            EXPECT_EQ(ui.entries[0].text, calc::TypedDigitsNotice(form, position));
            ASSERT_TRUE(driver().frame().StopEdit());
            driver().settle();
            EXPECT_EQ(driver().shown(form, position), before);
            told.insert(utf16ToUtf8(form) + " " + utf16ToUtf8(position));
        }
    }
    // The two the form says where their amounts go are among them.
    EXPECT_TRUE(told.count("P28_19A 118"));
    EXPECT_TRUE(told.count("P36L_12 51"));
}
