// The PIT-16A form: its monthly positions, the checks of its amounts, of the purpose with an
// ORD-ZU, of the tax office and the signature, and its ORD-ZU coming back with a saved form.

#include "engine/forms/pit16a/PIT16A.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace vimo {
namespace {

using namespace pitskala_test;

// A fresh set holding one PIT-16A. The set must stay declared before the form, because members are
// initialised in that order and the form is added through the set. The constructor already
// calculates once, so a test can read the messages of an untouched form without calling Run.
struct Z16A {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPIT16A* form = set->AddForm<TPIT16A>(kdPod);
    explicit Z16A(bool ACheckAll = true) {
        set->SetCheckAllErrors(ACheckAll);
        Calculate(set.get());
    }
    // Call this after changing a field and before reading its messages, so that the checks see the
    // new value.
    void Run() const { Calculate(set.get()); }
};

// Both the weight and the whole text must match, so a message with the right words but another
// severity does not count.
bool Has(TFormNode* ANode, TErrorWeight AWeight, std::u16string_view AText) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        if (e->Weight() == AWeight && e->Text() == AText)
            return true;
    }
    return false;
}

// The expected text carries the field's own position number, taken from the field so that it is
// not fixed in the test. The cast is unchecked: APole must really be a TPoleFormularza.
std::u16string WiekszaOdOdliczonych(TFormNode* APole) {
    return u"Kwota z poz. " + static_cast<TPoleFormularza*>(APole)->NumerPola() +
           u" jest większa od sumy odliczonych kwot składek z całego roku podatkowego.";
}

TEST(Pit16aForm, TwelveMonthsOfPaidAndDeductedContributions) {
    Z16A z;
    const char16_t* miesiace[] = {u"I",   u"II",   u"III", u"IV", u"V",  u"VI",
                                  u"VII", u"VIII", u"IX",  u"X",  u"XI", u"XII"};
    // The form's months count from 1 and the local table from 0, hence m - 1.
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(z.form->PIT16A_ZaplaconaKwotaSkladki[m]->Caption(),
                  std::u16string(u"Zapłacona kwota składki ") + miesiace[m - 1]);
        EXPECT_EQ(z.form->PIT16A_OdliczonaKwotaSkladki[m]->Caption(),
                  std::u16string(u"Odliczona kwota składki ") + miesiace[m - 1]);
    }
    EXPECT_EQ(z.form->Caption(), u"PIT-16A");
    EXPECT_EQ(z.form->Version, u"9");
    EXPECT_EQ(z.form->CelZlozenia->ZlozenieZeznania->Caption(), u"Złożenie deklaracji");
    EXPECT_EQ(z.form->CelZlozenia->KorektaZeznania->Caption(), u"Korekta deklaracji");
    // The saved data number the paid months, then 34, then the deducted months.
    EXPECT_LT(z.form->PIT16A_ZaplaconaKwotaSkladki[12]->ID(),
              z.form->PIT16A_SkladkaArt27bUst1Pkt2->ID());
    // Together with the check above, this pins position 34 between the last paid month and the
    // first deducted one. Creating the fields in another order would break it.
    EXPECT_LT(z.form->PIT16A_SkladkaArt27bUst1Pkt2->ID(),
              z.form->PIT16A_OdliczonaKwotaSkladki[1]->ID());
}

TEST(Pit16aForm, ANegativeAmountIsReportedWhateverTheMode) {
    for (bool checkAll : {true, false}) {
        SCOPED_TRACE(checkAll);
        Z16A z(checkAll);
        // The values sit on both sides of the limit: -1 is reported, 0 is not. Month 2 stays empty
        // and shows that an untouched field gets no message.
        Type(z.form->PIT16A_ZaplaconaKwotaSkladki[3], -1);
        Type(z.form->PIT16A_OdliczonaKwotaSkladki[3], 0);
        z.Run();
        EXPECT_TRUE(
            Has(z.form->PIT16A_ZaplaconaKwotaSkladki[3], errMid, u"Kwota nie może być ujemna."));
        EXPECT_EQ(z.form->PIT16A_OdliczonaKwotaSkladki[3]->ErrorCount(), 0);
        EXPECT_EQ(z.form->PIT16A_ZaplaconaKwotaSkladki[2]->ErrorCount(), 0);
    }
}

TEST(Pit16aForm, TheContributionPaidAbroadIsAtMostTheDeductedOnes) {
    struct Case {
        const char* name;
        int64_t zloty, grosze;
        bool checkAll;
        bool reported;
    };
    // Twelve months of 100 make a ceiling of 1200.00. The first case meets it exactly, the second
    // exceeds it by one grosz, and the third repeats that excess with the mode that silences the
    // check.
    const Case cases[] = {
        {"equal to the deducted", 1200, 0, true, false},
        {"above the deducted", 1200, 1, true, true},
        {"above, all errors off", 1200, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Z16A z(c.checkAll);
        for (int m = 1; m <= 12; ++m)
            Type(z.form->PIT16A_OdliczonaKwotaSkladki[m], 100);
        Type(z.form->PIT16A_SkladkaArt27bUst1Pkt2, c.zloty, c.grosze);
        z.Run();
        TPIT16A_SkladkaArt27bUst1Pkt2* p34 = z.form->PIT16A_SkladkaArt27bUst1Pkt2;
        EXPECT_EQ(Has(p34, errLow, WiekszaOdOdliczonych(p34)), c.reported);
        // The count also proves that no other message lands on the field, which Has alone would
        // not show.
        EXPECT_EQ(p34->ErrorCount(), c.reported ? 1 : 0);
    }
}

TEST(Pit16aForm, AnOrdZuAsksForACorrection) {
    const std::u16string ordzu =
        u"Załączono ORD-ZU a nie określono korekty jako celu złożenia formularza.";
    // No Run is needed before the first expectation, because the fixture has already calculated
    // the form with no purpose chosen.
    Z16A z;
    TPIT16A_CelZlozeniaFormularza* cel = z.form->CelZlozenia;
    EXPECT_TRUE(Has(cel, errLow, u"Nie podano celu złożenia formularza."));
    cel->ZlozenieZeznania->SetValue(true);
    z.Run();
    EXPECT_EQ(cel->ErrorCount(), 0);
    // The purpose was accepted a moment ago as a plain filing. Adding the annex is the only
    // change, so the message that follows comes from the annex.
    ASSERT_NE(z.form->ORDZUy->AddORDZU(), nullptr);
    z.Run();
    EXPECT_TRUE(Has(cel, errLow, ordzu));
    EXPECT_FALSE(z.form->IsKorekta());
    cel->KorektaZeznania->SetValue(true);
    z.Run();
    EXPECT_FALSE(Has(cel, errLow, ordzu));
    EXPECT_TRUE(z.form->IsKorekta());

    // The ORD-ZU is still attached while the plain filing is chosen again. With all-errors
    // checking off, the purpose field is expected to stay without messages.
    z.set->SetCheckAllErrors(false);
    cel->ZlozenieZeznania->SetValue(true);
    z.Run();
    EXPECT_EQ(cel->ErrorCount(), 0);
}

TEST(Pit16aForm, TheTaxOfficeOfADeclarationAndTheSignature) {
    const std::u16string deklaracja = u"Nie podano urzędu, do którego adresowana jest deklaracja.";
    // Only the tax office message follows the switch. The signature message is expected in both
    // passes, which shows that it does not depend on the identification messages.
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        Z16A z;
        z.set->SetKomunikatyDanychIdentyfikacyjnychAktywne(active);
        z.form->PodpisPodatnika->SetValue(u"Jan Kowalski");
        z.Run();
        TPIT16A_US* us = z.form->UrzadSkarbowy;
        EXPECT_EQ(Has(us, errLow, deklaracja), active);
        EXPECT_EQ(us->ErrorCount(), active ? 1 : 0);
        EXPECT_FALSE(us->Synchronization());
        EXPECT_TRUE(Has(z.form->PodpisPodatnika, errMid,
                        u"Na formularzu papierowym podatnik powinien złożyć własnoręczny "
                        u"podpis."));
    }
}

TEST(Pit16aForm, ItsOrdZuComesBackWithTheSavedFormAndASecondOneIsLeftOut) {
    // The document is declared outside the inner block because it must outlive the form that is
    // saved into it. The first set is gone before the second one loads, so nothing can carry over
    // except through the XML.
    pugi::xml_document doc;
    {
        Z16A z;
        Type(z.form->PIT16A_ZaplaconaKwotaSkladki[5], 321);
        ASSERT_NE(z.form->ORDZUy->AddORDZU(), nullptr);
        z.Run();
        z.form->SaveToNode(doc, nullptr, true);
    }
    pugi::xml_node root = doc.document_element();
    ASSERT_TRUE(root);
    // A second ORD-ZU written into the saved form by hand: the list holds only one.
    pugi::xml_node first = root.find_node(
        [](const pugi::xml_node& n) { return std::string_view(n.name()) == "TORDZU"; });
    ASSERT_TRUE(first);
    // The copy becomes a sibling of the original under the same parent, so the loader meets two
    // elements of the same name.
    first.parent().append_copy(first);

    auto set = NewSet(Rodzaj::Podatnika);
    // Passing the saved root makes the form load from it instead of starting empty.
    auto* form = set->AddForm<TPIT16A>(kdPod, &root);
    Calculate(set.get());
    // The amount shows that ordinary fields survive the round trip as well, so the annex count
    // below is not read from a form that failed to load.
    EXPECT_EQ(form->PIT16A_ZaplaconaKwotaSkladki[5]->NullableValue(), Zl(321));
    EXPECT_EQ(form->ORDZUy->Count(), 1);
}

} // namespace
} // namespace vimo
