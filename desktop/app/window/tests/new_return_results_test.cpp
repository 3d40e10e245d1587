// A new lump-sum or capital-gains return typed as a person does: a result that reads as the
// amount to pay is computed from everything it needs, or the missing input is said without
// asking for every message.

#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "platform/TextCodec.h"

#include <QLineEdit>

using namespace vimo;
using namespace vimo::app;

namespace {

class NewReturnResults : public vimo::app::test::PanelWindowTest {
protected:
    void settle() {
        QApplication::processEvents();
        ticks.Advance(300);
        QApplication::processEvents();
    }
    int64_t amount(std::u16string_view alias, std::u16string_view symbol) {
        return driver().document(alias)->GetField_(symbol, u"")->AsCurrency();
    }
    std::string listed() {
        std::string out;
        for (const std::u16string& t : driver().frame().ErrPanel->ErrListBox()->DisplayedTexts())
            out += utf16ToUtf8(t) + "\n";
        return out;
    }
};

} // namespace

// Gains typed into a new PIT-38 are taxed at once: the return starts with the year's rate.
TEST_F(NewReturnResults, ANewCapitalGainsReturnTaxesTheGainsTyped) {
    ASSERT_TRUE(driver().newSet({{u"PIT38_11A", u"PIT38_11A"}}, {.Podatnika = true}));
    EXPECT_EQ(driver().document(u"PIT38_11A")->GetField_(u"30", u"")->AsFloat(), 19);
    ASSERT_TRUE(driver().enter(u"PIT38_11A", u"20", QStringLiteral("30000")));
    ASSERT_TRUE(driver().enter(u"PIT38_11A", u"21", QStringLiteral("0")));
    settle();
    EXPECT_EQ(amount(u"PIT38_11A", u"29"), 300'000'000);
    EXPECT_EQ(amount(u"PIT38_11A", u"31"), 57'000'000);
    EXPECT_EQ(amount(u"PIT38_11A", u"42"), 57'000'000) << "KWOTA DO ZAPŁATY";
    driver().frame().SetNoSave(true);
}

// A new PIT-28 with revenue and no answer in 117 leaves the amount to pay empty: the missing
// answer is listed in the default checking.
TEST_F(NewReturnResults, ANewLumpSumReturnWithRevenueAsksForTheExemptionAnswer) {
    ASSERT_TRUE(driver().newSet({{u"P28_19A", u"P28_19A"}}, {.Podatnika = true}));
    settle();
    const std::string unchosen = "Nie zaznaczono żadnego z kwadratów w poz. 117.";
    EXPECT_EQ(listed().find(unchosen), std::string::npos) << "nothing typed, nothing asked";
    ASSERT_TRUE(driver().click(u"P28_19A", u"21"));
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    box->selectAll();
    vimo::app::test::TWindowDriver::type(QStringLiteral("90035"));
    vimo::app::test::TWindowDriver::key(Qt::Key_Return);
    settle();
    driver().frame().StopEdit();
    settle();
    EXPECT_GT(amount(u"P28_19A", u"114"), 0);
    EXPECT_TRUE(driver().document(u"P28_19A")->GetField_(u"119", u"")->ValueText().empty());
    EXPECT_NE(listed().find(unchosen), std::string::npos) << listed();
    driver().frame().SetNoSave(true);
}
