// Digits typed into a position whose panel asks a question, as a person types them after a
// click on the position: where the amount has a box of its own below the answers (PIT-28's 118
// below 118a, PIT-36L's 51 below 51a and 29 below 29a) the digits are the amount; where it has
// none, or the answer makes the program compute it ("Tak" in 118a, the child relief's return
// set by the program in PIT-37's 132), the position says so once for the digits typed, and
// where the amount goes when the form says; the digits change nothing then.

#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/calculators/TypedDigitsNotice.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <set>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

// Named, not anonymous: the tests of this folder are compiled together.
namespace typed_digits {

class TypedDigits : public vimo::app::test::PanelWindowTest {};

} // namespace typed_digits

using typed_digits::TypedDigits;

TEST_F(TypedDigits, AnAmountWhosePanelOnlyAnswersItsQuestionSaysWhereTheAmountGoes) {
    const char16_t* const returns[] = {u"P28_19A",   u"P36L_12",  u"PIT36_23", u"PIT37_23",
                                       u"PIT38_11A", u"PIT39_7A", u"PIT16A_9", u"PIT19A_8"};
    std::set<std::string> told, landed;
    for (const char16_t* form : returns) {
        SCOPED_TRACE(utf16ToUtf8(form));
        driver().frame().SetNoSave(true);
        ASSERT_TRUE(driver().newSet({{form, form}}, {.Podatnika = true}));
        formdoc::TFormulData* d = driver().document(form);
        ASSERT_NE(d, nullptr);
        for (const std::u16string& position : vimo::app::test::AnswerOnlyPositions(*d)) {
            SCOPED_TRACE(utf16ToUtf8(position));
            const std::u16string before = driver().shown(form, position);
            ASSERT_TRUE(driver().click(form, position));
            // The amount's own box below the answers, where the panel has one: the digits are
            // the amount unless the answer makes the program compute it.
            const auto* own =
                driver().frame().findChild<QLineEdit*>(QStringLiteral("S_") + ToQString(position));
            const bool computed = own && own->isReadOnly();
            ui.entries.clear();
            test::TWindowDriver::type(QStringLiteral("5000"));
            if (own && !computed) {
                EXPECT_TRUE(ui.entries.empty());
                ASSERT_TRUE(driver().frame().StopEdit());
                driver().settle();
                EXPECT_EQ(driver().shown(form, position), u"5 000,00");
                landed.insert(utf16ToUtf8(form) + " " + utf16ToUtf8(position));
                continue;
            }
            ASSERT_EQ(ui.entries.size(), 1u) << "told once for the digits typed in a row";
            EXPECT_EQ(ui.entries[0].text, calc::TypedDigitsNotice(form, position, computed));
            ASSERT_TRUE(driver().frame().StopEdit());
            driver().settle();
            EXPECT_EQ(driver().shown(form, position), before);
            told.insert(utf16ToUtf8(form) + " " + utf16ToUtf8(position));
        }
    }
    // The amounts whose panels have their own boxes take the digits; the rest say so.
    EXPECT_TRUE(landed.count("P28_19A 118"));
    EXPECT_TRUE(landed.count("P36L_12 51"));
    EXPECT_TRUE(landed.count("P36L_12 29"));
    EXPECT_TRUE(landed.count("PIT36_23 163"));
    EXPECT_TRUE(told.count("PIT37_23 132"));
}

// "Tak" makes the program carry the amount: its box only shows it, and digits typed there say
// where it comes from.
TEST_F(TypedDigits, AnAmountTheAnswerMakesComputedSaysWhereItComesFrom) {
    const struct {
        const char16_t* form;
        const char16_t* position;
    } cases[] = {{u"P28_19A", u"118"}, {u"P36L_12", u"51"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(std::u16string(c.form) + u" " + c.position));
        driver().frame().SetNoSave(true);
        ASSERT_TRUE(driver().newSet({{c.form, c.form}}, {.Podatnika = true}));
        ASSERT_TRUE(driver().click(c.form, c.position));
        QAbstractButton* yes = nullptr;
        for (QAbstractButton* b : driver().frame().findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("Tak") && b->isVisible())
                yes = b;
        ASSERT_NE(yes, nullptr);
        QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(6, yes->height() / 2));
        driver().settle();
        auto* own =
            driver().frame().findChild<QLineEdit*>(QStringLiteral("S_") + ToQString(c.position));
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->isReadOnly());
        const std::u16string before = driver().shown(c.form, c.position);
        QTest::mouseClick(own, Qt::LeftButton);
        ui.entries.clear();
        test::TWindowDriver::type(QStringLiteral("5000"));
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].text, calc::TypedDigitsNotice(c.form, c.position, true));
        ASSERT_TRUE(driver().frame().StopEdit());
        driver().settle();
        EXPECT_EQ(driver().shown(c.form, c.position), before);
    }
}
