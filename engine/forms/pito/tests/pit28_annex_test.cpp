#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

TEST(PIT28AnnexTest, SpouseColumnIsNeverCalculatedAndItsInputsAreReported) {
    Zeznanie z(TPITORodzajZeznania::PIT28);
    z.form->PIT28[0]->SetValue(zl(50000));
    auto* leki = z.col(2)->Rehabilitacyjne->Kwota()->Leki[0];
    leki->SetValue(zl(300));
    auto* period = z.col(2)->OkresKorzystZUlgiInternet;
    period->ZaRokUbiegly->SetValue(true);
    z.run();
    EXPECT_TRUE(z.col(2)->Rehabilitacyjne->Kwota()->LekiDoOdliczenia[0]->Empty());
    EXPECT_TRUE(z.col(2)->Rehabilitacyjne->Empty());
    EXPECT_TRUE(HasMessage(
        *leki, u"W poz. " + leki->NumerPola() + u" niepotrzebnie wpisano odliczenia małżonka.",
        errMid));
    EXPECT_TRUE(HasMessage(*period,
                           u"W poz. " + period->NumerPola() +
                               u" niepotrzebnie określono dodatkowe informacje dotyczące "
                               u"odliczeń małżonka.",
                           errMid));

    auto* total = z.col(2)->RazemOdliczeniaOdDochodu;
    total->SetValue(zl(10));
    z.run();
    EXPECT_TRUE(HasMessage(*total,
                           u"Nie należy wpisywać odliczeń małżonka, jeśli jest wypełniany PIT-28! "
                           u"Osobny PIT/O należy dołączyć do oddzielnego zeznania małżonka PIT-28, "
                           u"PIT-36 lub PIT-37!",
                           errMid));
}

TEST(PIT28AnnexTest, PartEDrawsOneMessageOnItsFirstFilledField) {
    const std::u16string czescE =
        u"Części E nie wypełniają podatnicy składający załącznik PIT/O wraz z zeznaniem PIT-28.";
    for (const TPITORodzajZeznania kind :
         {TPITORodzajZeznania::PIT28, TPITORodzajZeznania::PIT37}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Zeznanie z(kind);
        auto* surname = z.annex->Dzieci[1]->Nazwisko;
        auto* pesel = z.annex->Dzieci[3]->PESEL;
        surname->SetValue(u"Kowalska");
        pesel->SetValue(u"44051401359");
        z.run();
        const bool pit28 = kind == TPITORodzajZeznania::PIT28;
        EXPECT_EQ(HasMessage(*surname, czescE, errMid), pit28);
        EXPECT_FALSE(HasMessage(*pesel, czescE, errMid));
        // Emptied, the next filled field takes the message.
        surname->SetEmpty(true);
        z.run();
        EXPECT_EQ(HasMessage(*pesel, czescE, errMid), pit28);
        EXPECT_FALSE(HasMessage(*surname, czescE, errMid));
    }
}

TEST(PIT28AnnexTest, NewTechnologiesAreNotForPIT28) {
    Zeznanie z(TPITORodzajZeznania::PIT28);
    z.form->PIT28[0]->SetValue(zl(50000));
    auto* x = z.col(1)->Technologie->Kwota();
    x->SetValue(zl(100));
    z.run();
    EXPECT_EQ(z.col(1)->Technologie->Value(), zl(100));
    EXPECT_TRUE(HasMessage(*x,
                           u"Poz. " + x->NumerPola() +
                               u" nie wypełniają podatnicy składający załącznik PIT/O wraz z "
                               u"zeznaniem PIT-28.",
                           errMid));
}

TEST(PersonDataTest, AnnexTellsWhetherItHoldsDataOfAPerson) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    z.run();
    // Later annexes compute nothing of part B: without typed data they hold nobody's data.
    EXPECT_FALSE(second->ZawieraDaneOsoby(kdPod));
    EXPECT_FALSE(second->ZawieraDaneOsoby(kdMal));
    second->Obdarowani[1]->KwotaDarowiznyMalzonkow->Kolumna2->KwotaDarowizny->Rodzaj(3)->SetValue(
        zl(20));
    z.run();
    EXPECT_TRUE(second->ZawieraDaneOsoby(kdMal));
    EXPECT_FALSE(second->ZawieraDaneOsoby(kdPod));
}

TEST(PersonDataTest, ColumnsFollowThePersonOnTheSpousesReturn) {
    Zeznanie z(TPITORodzajZeznania::PIT37, kdMal);
    auto* both = z.annex->OdliczeniaOdDochodu;
    EXPECT_EQ(both->Kolumna1->KogoDane(), kdMal);
    EXPECT_EQ(both->OdliczeniaOdDochoduOsoby(kdMal), both->Kolumna1);
    EXPECT_EQ(both->GetOdliczeniaOdDochodu(kdMal), both->Kolumna2);
    EXPECT_EQ(both->Kolumna1->UlgaInternetowa->Kwota()->Caption(),
              u"Wydatki podatnika z tytułu użytkowania sieci Internet");
}

TEST(LaterAnnexTest, PeriodAndDescriptionsBelongOnAnnexOne) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    auto* period = z.col(1, second)->OkresKorzystZUlgiInternet;
    period->ZaRokUbiegly->SetValue(true);
    second->InneUlgiOdDochodu_opis->SetValue(u"ulga");
    z.run();
    EXPECT_TRUE(HasMessage(*period,
                           u"W kolejnych załącznikach PIT/O nie należy wypełniać poz. " +
                               period->NumerPola() + u".",
                           errLow));
    EXPECT_TRUE(HasMessage(*second->InneUlgiOdDochodu_opis,
                           u"Rodzaj odliczenia należy wpisać w załączniku PIT/O nr 1.", errMid));
}

} // namespace
