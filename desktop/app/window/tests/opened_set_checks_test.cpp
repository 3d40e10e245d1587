// The checks made when a saved set is opened see the figures the program carries: a PIT-37
// with its PIT/O claiming the child relief, typed through the window, saved and opened again,
// shows the deductions it carries from the PIT/O without a message of a typed deduction, while
// a deduction the person typed over the carried one keeps its messages.

#include "base/formats/tests/TempFolder.h"
#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "platform/TextCodec.h"

using namespace vimo;
using namespace vimo::app;

namespace {

class OpenedSetChecks : public vimo::app::test::PanelWindowTest {
protected:
    // A new PIT-37 with its PIT/O: revenue and advances typed, two children born after 2000
    // claimed for the whole year, each month ticked.
    void typeReturnWithTwoChildren(vimo::app::test::TWindowDriver& driver) {
        ASSERT_TRUE(driver.newSet({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}},
                                  {.Podatnika = true}));
        ASSERT_TRUE(driver.enter(u"PIT37_23", u"37", u"60000"_qs));
        ASSERT_TRUE(driver.enter(u"PIT37_23", u"41", u"6000"_qs));
        const struct {
            const char16_t *name, *firstName, *pesel, *months;
            QString nameTyped, firstNameTyped, peselTyped;
        } children[] = {
            {u"151", u"152", u"153", u"157", u"Kowalska"_qs, u"Anna"_qs, u"10231501232"_qs},
            {u"161", u"162", u"163", u"167", u"Kowalski"_qs, u"Piotr"_qs, u"12270402464"_qs}};
        for (const auto& child : children) {
            ASSERT_TRUE(driver.enter(u"PITO_Z1", child.name, child.nameTyped));
            ASSERT_TRUE(driver.enter(u"PITO_Z1", child.firstName, child.firstNameTyped));
            ASSERT_TRUE(driver.enter(u"PITO_Z1", child.pesel, child.peselTyped));
            for (int month = 1; month <= 12; ++month)
                ASSERT_TRUE(driver.click(u"PITO_Z1", child.months, formdoc::IntToText(month)))
                    << month;
        }
        driver.frame().StopEdit();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(OpenedSetChecks, TheCarriedChildReliefOpensWithoutAMessageOfATypedDeduction) {
    window->FormulWindowFrame->SetCalcAllErrors(true);
    vimo::app::test::TWindowDriver driver(*window, ticks);
    typeReturnWithTwoChildren(driver);
    if (HasFatalFailure())
        return;
    // 2 x 1 112,04.
    ASSERT_EQ(driver.shown(u"PIT37_23", u"120"), u"2 224,08");
    const auto redBefore = vimo::app::test::RedMessagesOf(driver.frame());

    ASSERT_TRUE(saveAndOpenAgain());
    if (HasFatalFailure())
        return;
    EXPECT_EQ(driver.shown(u"PIT37_23", u"120"), u"2 224,08");
    formdoc::TFormulField* deductions = driver.document(u"PIT37_23")->GetField_(u"120", u"");
    ASSERT_NE(deductions, nullptr);
    const std::u16string said = vimo::app::test::FieldMessagesOf(*deductions);
    EXPECT_EQ(said.find(u"Do poz. 120"), std::u16string::npos) << utf16ToUtf8(said);
    EXPECT_EQ(vimo::app::test::RedMessagesOf(driver.frame()), redBefore);
}

// A deduction the person typed over the carried one is a typed figure still when the set is
// opened again: it stands with the message of a value unlike the computed one and the message
// that the amount comes from the PIT/O.
TEST_F(OpenedSetChecks, ADeductionTypedOverTheCarriedOneKeepsItsMessages) {
    window->FormulWindowFrame->SetCalcAllErrors(true);
    vimo::app::test::TWindowDriver driver(*window, ticks);
    typeReturnWithTwoChildren(driver);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(driver.enter(u"PIT37_23", u"120", u"500"_qs));
    driver.frame().StopEdit();
    QApplication::processEvents();
    ASSERT_EQ(driver.shown(u"PIT37_23", u"120"), u"500,00");

    ASSERT_TRUE(saveAndOpenAgain());
    if (HasFatalFailure())
        return;
    EXPECT_EQ(driver.shown(u"PIT37_23", u"120"), u"500,00");
    formdoc::TFormulField* deductions = driver.document(u"PIT37_23")->GetField_(u"120", u"");
    ASSERT_NE(deductions, nullptr);
    const std::u16string said = vimo::app::test::FieldMessagesOf(*deductions);
    EXPECT_NE(said.find(u16("W poz. 120 wartość jest niezgodna z obliczoną.")),
              std::u16string::npos)
        << utf16ToUtf8(said);
    EXPECT_NE(said.find(u"Do poz. 120"), std::u16string::npos) << utf16ToUtf8(said);
}
