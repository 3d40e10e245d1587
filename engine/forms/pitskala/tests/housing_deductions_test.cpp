// Housing expenses deducted from income: the part the income of the year takes, the part left
// for later years, and the spouses' shares on a PIT-36.

#include "engine/forms/pitskala/tests/DeductionsTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The income left is the ceiling for the year: of the 5000 declared, 3000 fits under it and is
// deducted now, and 5000 - 3000 = 2000 passes to the later years.
TEST(HousingDeductions, Pit37KeepsWhatTheIncomeCannotTakeForLaterYears) {
    Deductions d(true);
    SetIndywidualnie(d.form);
    d.calculate();
    TypeOver(d.set.get(), d.straty()->PIT36PIT37_DochodPoOdliczeniach, 3000);
    TypeOver(d.set.get(), d.zwrot()->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, 5000);
    // Read with no calculate() in between: TypeOver, unlike Type, is handed the set, and the
    // results have to be up to date when it returns.
    EXPECT_EQ(d.zwrot()->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu->NullableValue(), Zl(3000));
    EXPECT_EQ(d.zwrot()->PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych->NullableValue(),
              Zl(2000));

    // Without the declared amount both are empty.
    d.zwrot()->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu->SetCalcLockByUser(false);
    d.zwrot()->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu->SetEmpty(true);
    d.calculate();
    EXPECT_TRUE(d.zwrot()->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu->Empty());
    EXPECT_TRUE(d.zwrot()->PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych->Empty());
}

// Interest of 1000 is split in proportion to the income left: 60000 of 100000 gives 600 and 400.
// Where neither spouse has any there is no proportion to take, so the taxpayer gets zero and the
// spouse the whole, which keeps the sum of the shares at 1000. On an individual return the
// taxpayer takes it all and the spouse's share is empty, not zero.
TEST(HousingDeductions, TheInterestIsSharedByTheIncomeEachSpouseHasLeft) {
    struct Case {
        const char* name;
        bool joint;
        int64_t pod, mal;
        std::optional<Amount> sharePod, shareMal;
    };
    const Case cases[] = {
        {"joint", true, 60000, 40000, Zl(600), Zl(400)},
        {"joint without income", true, 0, 0, Zl(0), Zl(1000)},
        {"individual", false, 60000, 40000, Zl(1000), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set is made alike for all the cases, so the individual one also gets 40000 in the
        // spouse's column and shows that it has no influence.
        Deductions d(false, Rodzaj::Razem);
        if (c.joint)
            SetWspolnie(d.form);
        else
            SetIndywidualnie(d.form);
        d.calculate();
        TypeOver(d.set.get(), d.straty(kdPod)->PIT36PIT37_DochodPoOdliczeniach, c.pod);
        TypeOver(d.set.get(), d.straty(kdMal)->PIT36PIT37_DochodPoOdliczeniach, c.mal);
        Type(d.zwrot()->PIT36PIT37_OdsetkiOdKredytu, 1000);
        d.calculate();
        EXPECT_EQ(d.odliczenia(kdPod)->PIT36_ppOdsetkiOdKredytu->NullableValue(), c.sharePod);
        EXPECT_EQ(d.odliczenia(kdMal)->PIT36_ppOdsetkiOdKredytu->NullableValue(), c.shareMal);
    }
}

TEST(HousingDeductions, ATypedInterestAboveTheIncomeLeftIsReported) {
    Deductions d(true);
    SetIndywidualnie(d.form);
    d.calculate();
    TypeOver(d.set.get(), d.straty()->PIT36PIT37_DochodPoOdliczeniach, 500);
    // 800 typed against 500 left is 300 too much, the amount the message has to name.
    Type(d.zwrot()->PIT36PIT37_OdsetkiOdKredytu, 800);
    d.calculate();
    // The field may carry other messages too, so only those with this opening are checked. Without
    // the flag the loop would pass when there is none.
    bool found = false;
    for (const Message& m : MessagesOn(d.zwrot()->PIT36PIT37_OdsetkiOdKredytu))
        if (std::u16string_view(m.text).starts_with(u"Odliczenie z poz. ")) {
            found = true;
            EXPECT_EQ(m.weight, errMid);
            EXPECT_NE(m.text.find(u" o 300,00 zł. Należy skorygować kwotę odliczenia."),
                      std::u16string::npos)
                << Utf8(m.text);
        }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace vimo
