/*
 * Checks which parts of the annex may be filled in beside a PIT-28, and how the annex tells whose
 * data it holds. With a PIT-28 the spouse's column, part E, the child relief and the new
 * technologies row are reported on the fields that were filled. The later tests look up columns in
 * two ways, by person and by place on the return, which differ when the return is the spouse's.
 * They also cover clearing the annex and what a later annex may hold. Messages and calculated
 * values are refreshed by run(), so it is called between a change and its check.
 */
#include "pito_fixture.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

TEST(PIT28AnnexTest, SpouseColumnIsNeverCalculatedAndItsInputsAreReported) {
    Zeznanie z(TPITORodzajZeznania::PIT28);
    z.form->PIT28[0]->SetValue(zl(50000));
    auto* leki = z.col(2)->Rehabilitacyjne->Kwota()->Leki[0];
    // The taxpayer's revenue is set, so the empty results below come from the column being the
    // spouse's and not from a lack of revenue.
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
    // A total typed by hand draws a different message from the single positions: it sends the
    // spouse to a separate PIT/O.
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
    // PIT-37 is the control: the same fields filled there must draw no such message.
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
        // Holds for both kinds, since on a PIT-28 the surname of an earlier child has already
        // taken the single message.
        EXPECT_FALSE(HasMessage(*pesel, czescE, errMid));
        // Emptied, the next filled field takes the message.
        surname->SetEmpty(true);
        // The message moves only with a new calculation.
        z.run();
        EXPECT_EQ(HasMessage(*pesel, czescE, errMid), pit28);
        EXPECT_FALSE(HasMessage(*surname, czescE, errMid));
    }
}

TEST(PIT28AnnexTest, PartEIsWalkedSectionBySectionThroughBoxesAndAmounts) {
    const std::u16string czescE =
        u"Części E nie wypełniają podatnicy składający załącznik PIT/O wraz z zeznaniem PIT-28.";
    Zeznanie z(TPITORodzajZeznania::PIT28);
    // claim() counts children from 1 and takes the column second, so this is the spouse's claim
    // for Dzieci[0], while the PESEL below belongs to the next child.
    auto* box = z.claim(1, 2)->OdliczenieCalyRok;
    auto* pesel = z.annex->Dzieci[1]->PESEL;
    box->SetValue(true);
    pesel->SetValue(u"44051401359");
    z.run();
    // The walk finishes the first child's section, claims included, before it reaches the second
    // child. Had it gone through the identity fields of all children first, the PESEL would have
    // taken the message.
    EXPECT_TRUE(HasMessage(*box, czescE, errMid));
    EXPECT_FALSE(HasMessage(*pesel, czescE, errMid));
    // An amount of the spouse is the last field of its section and still comes first.
    box->SetValue(false);
    auto* amount = z.claim(1, 2)->PrzyslugOdliczenie->ppPrzyslug;
    amount->SetValue(zl(10));
    z.run();
    EXPECT_TRUE(HasMessage(*amount, czescE, errMid));
    EXPECT_FALSE(HasMessage(*pesel, czescE, errMid));
}

TEST(PIT28AnnexTest, ChildReliefPositionsAreNotForPIT28) {
    Zeznanie z(TPITORodzajZeznania::PIT28);
    auto* shared = z.annex->OdliczeniaOdPodatku;
    auto* max = z.kol(1)->UlgaNaDzieci->ppUlgaNaDzieci;
    auto* spouse = z.kol(2)->UlgaNaDzieci;
    // A computed position keeps a typed value when the user locks it.
    shared->LiczbaDzieci->SetValue(1);
    shared->LiczbaDzieci->SetCalcLockByUser(true);
    max->SetValue(zl(100));
    spouse->SetValue(zl(50));
    // The choice of method is reported as well, on the spouse's half of the position.
    shared->pp1UlgaNaDzieci->Mal->UstawMetode(TMetodaUlgiNaDzieci::Samodzielnie);
    z.run();
    // The element type is spelled out because the four positions are of different classes; the
    // class name streamed below tells which one failed.
    for (TPoleFormularza* position : std::initializer_list<TPoleFormularza*>{
             shared->LiczbaDzieci, max, spouse, shared->pp1UlgaNaDzieci->Mal})
        EXPECT_TRUE(HasMessage(*position,
                               u"Poz. " + position->NumerPola() +
                                   u" nie wypełniają podatnicy składający załącznik PIT/O wraz z "
                                   u"zeznaniem PIT-28.",
                               errMid))
            << utf16ToUtf8(position->ClassName());
    // The relief is not computed on a PIT-28.
    EXPECT_TRUE(z.kol(1)->UlgaNaDzieci->Empty());
}

TEST(PIT28AnnexTest, NewTechnologiesAreNotForPIT28) {
    Zeznanie z(TPITORodzajZeznania::PIT28);
    z.form->PIT28[0]->SetValue(zl(50000));
    auto* x = z.col(1)->Technologie->Kwota();
    x->SetValue(zl(100));
    z.run();
    // Unlike the child relief above, this row is still calculated: the message does not hold back
    // the deduction of 100.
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
    // One amount in column 2 of any block makes the annex hold the spouse's data, and it must not
    // count for the taxpayer.
    second->Obdarowani[1]->KwotaDarowiznyMalzonkow->Kolumna2->KwotaDarowizny->Rodzaj(3)->SetValue(
        zl(20));
    z.run();
    EXPECT_TRUE(second->ZawieraDaneOsoby(kdMal));
    EXPECT_FALSE(second->ZawieraDaneOsoby(kdPod));
}

TEST(PersonDataTest, AChildClaimedByAPersonIsDataOfThatPerson) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.form->Wspolne->SetValue(true);
    // A single ticked month is enough, even though the child's name and PESEL are not filled in.
    z.claim(2, 2)->OdliczenieMiesiacami->GetMiesiac(4)->SetValue(true);
    z.run();
    EXPECT_TRUE(z.annex->ZawieraDaneOsoby(kdMal));
    EXPECT_FALSE(z.annex->ZawieraDaneOsoby(kdPod));
}

TEST(PersonDataTest, ColumnAccessorsReachTheChildReliefOfTheirColumn) {
    Zeznanie z(TPITORodzajZeznania::PIT37, kdMal);
    // Podatnik() looks up by person and PitPodatnik() by place on the return. With the spouse as
    // the filer, kdMal in the first call and kdPod in the second both lead to column 1.
    TPITOPodatnik* own = z.annex->Podatnik(kdMal);
    TPITOPodatnik* other = z.annex->Podatnik(kdPod);
    // On the spouse's return column 1 is the spouse's.
    EXPECT_EQ(own, z.annex->PitPodatnik(kdPod));
    EXPECT_EQ(other, z.annex->PitPodatnik(kdMal));
    auto* shared = z.annex->OdliczeniaOdPodatku;
    // Pod and Mal of the shared positions go with the columns and not with the persons: the filing
    // spouse gets Pod.
    EXPECT_EQ(own->PITO_pp1UlgaNaDzieci(), shared->pp1UlgaNaDzieci->Pod);
    EXPECT_EQ(other->PITO_pp1UlgaNaDzieci(), shared->pp1UlgaNaDzieci->Mal);
    EXPECT_EQ(other->DochodOsNiePozostajacejWZwiazku(),
              shared->pp3UlgaNaDzieci->Mal->DochodOsNiePozostajacejWZwiazku);
    EXPECT_EQ(own->PITO_OdliczenieCalyRok(6), z.claim(6, 1)->OdliczenieCalyRok);
    EXPECT_EQ(other->PITO_OdliczenieMiesiac(2, 12),
              z.claim(2, 2)->OdliczenieMiesiacami->GetMiesiac(12));
    EXPECT_EQ(own->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci(3), z.claim(3, 1)->PrzyslugOdliczenie);
    // Children are numbered 1 to 6 and months 1 to 12. Numbers outside those ranges give a null
    // pointer, so a caller has to check before using the result.
    EXPECT_EQ(own->PITO_OdliczenieCalyRok(0), nullptr);
    EXPECT_EQ(own->PITO_OdliczenieCalyRok(7), nullptr);
    EXPECT_EQ(own->PITO_OdliczenieMiesiac(1, 13), nullptr);

    // From here the annex gets a claim of several sorts: a whole year, a single month, a method,
    // an amount and a claim in column 2. Clearing has to reach them all.
    z.caly(1);
    z.claim(2, 1)->OdliczenieMiesiacami->GetMiesiac(5)->SetValue(true);
    shared->pp1UlgaNaDzieci->Pod->UstawMetode(TMetodaUlgiNaDzieci::Samodzielnie);
    z.claim(3, 1)->PrzyslugOdliczenie->SetValue(zl(100));
    z.claim(3, 2)->OdliczenieCalyRok->SetValue(true);
    z.run();
    z.annex->ClearFields();
    // Run again after the clearing, to show that the calculation does not bring the old values
    // back.
    z.run();
    EXPECT_TRUE(z.annex->Dzieci[0]->Imie->Empty());
    EXPECT_FALSE(z.claim(1, 1)->OdliczenieCalyRok->Value());
    EXPECT_FALSE(z.claim(2, 1)->OdliczenieMiesiacami->GetMiesiac(5)->Value());
    EXPECT_TRUE(z.claim(3, 1)->PrzyslugOdliczenie->Empty());
    EXPECT_FALSE(z.claim(3, 2)->OdliczenieCalyRok->Value());
    EXPECT_EQ(shared->pp1UlgaNaDzieci->Pod->Metoda(), TMetodaUlgiNaDzieci::Brak);
}

TEST(PersonDataTest, ColumnsFollowThePersonOnTheSpousesReturn) {
    Zeznanie z(TPITORodzajZeznania::PIT37, kdMal);
    auto* both = z.annex->OdliczeniaOdDochodu;
    EXPECT_EQ(both->Kolumna1->KogoDane(), kdMal);
    // The same kdMal leads to different columns: the first accessor asks for the person, the
    // second for the place on the return.
    EXPECT_EQ(both->OdliczeniaOdDochoduOsoby(kdMal), both->Kolumna1);
    EXPECT_EQ(both->GetOdliczeniaOdDochodu(kdMal), both->Kolumna2);
    // The caption speaks of the taxpayer although the column holds the spouse's data, because it
    // follows the place on the return.
    EXPECT_EQ(both->Kolumna1->UlgaInternetowa->Kwota()->Caption(),
              u"Wydatki podatnika z tytułu użytkowania sieci Internet");
}

TEST(LaterAnnexTest, PeriodAndDescriptionsBelongOnAnnexOne) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    auto* period = z.col(1, second)->OkresKorzystZUlgiInternet;
    period->ZaRokUbiegly->SetValue(true);
    // Both fields are filled on the second annex, but they are reported at different levels: the
    // period as errLow, the description as errMid with a pointer to annex 1.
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
