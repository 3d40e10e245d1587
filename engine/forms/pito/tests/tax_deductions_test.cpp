/*
 * Checks how deductions from tax share the room left by the tax after health contributions. Rows
 * take from that room in order, with the taxpayer's column before the spouse's in the same row,
 * and the child relief comes last. An amount that no longer fits is cut, and a message on the
 * typed field tells the amount before the cut and the earlier positions that used the room. Most
 * tests start from the joint return Wspolne, type amounts, run it and compare results and full
 * message texts.
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// Amounts in the messages separate thousands with this character, as in 12 000,00. An ordinary
// space looks the same in the source but would fail the comparison, so it is spliced in by name.
const std::u16string kNoBreakSpace = u"\u00A0";

// A joint PIT-37 with tax 10 000,00 and the taxpayer's health contribution 500,00.
struct Wspolne : Zeznanie {
    // The return is calculated once here, so a test starts with a room of 10000 - 500 = 9500.
    // Values changed afterwards need another run.
    Wspolne() : Zeznanie(TPITORodzajZeznania::PIT37) {
        form->Wspolne->SetValue(true);
        form->RozliczenieWspolne = true;
        form->Podatek->SetValue(zl(10000));
        form->SkladkaZdrowotna[0]->SetValue(zl(500));
        run();
    }
};

TEST(TaxDeductionsTest, RoomIsTheTaxLessTheHealthContributionsOfTheWayOfTaxation) {
    Wspolne z;
    z.form->SkladkaZdrowotna[1]->SetValue(zl(300));
    z.run();
    // Taxed jointly, both contributions count: 10000 - 500 - 300 = 9200.
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->MaxKwOdliczeniaOdPodatku->Value(), zl(9200));
    // Taxed individually only the filer's own contribution counts.
    z.form->Wspolne->SetValue(false);
    z.run();
    // The spouse's 300 is still typed but no longer subtracted: 10000 - 500 = 9500.
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->MaxKwOdliczeniaOdPodatku->Value(), zl(9500));

    Zeznanie pit28(TPITORodzajZeznania::PIT28);
    pit28.form->PIT28[4]->SetValue(zl(3000));
    pit28.form->PIT28[5]->SetValue(zl(800));
    pit28.run();
    // The PIT-28 takes its tax and contribution from its own fields: 3000 - 800 = 2200.
    EXPECT_EQ(pit28.annex->OdliczeniaOdPodatku->MaxKwOdliczeniaOdPodatku->Value(), zl(2200));
}

TEST(TaxDeductionsTest, SpouseRowGivesWayToTheTaxpayersWithTheLongMessage) {
    Wspolne z;
    auto* a36 = z.kol(1)->UlgaZaWyszkolenieUczniow;
    auto* a37 = z.kol(2)->UlgaZaWyszkolenieUczniow;
    a36->Kwota()->SetValue(zl(6000));
    a37->Kwota()->SetValue(zl(5000));
    z.run();
    EXPECT_EQ(a36->Value(), zl(6000));
    // The taxpayer's 6000 is taken first and leaves 9500 - 6000 = 3500, so the spouse's 5000 is
    // cut to that.
    EXPECT_EQ(a37->Value(), zl(3500));
    EXPECT_EQ(z.kol(1)->RazemOdliczeniaOdPodatku->Value(), zl(6000));
    EXPECT_EQ(z.kol(2)->RazemOdliczeniaOdPodatku->Value(), zl(3500));
    // The row that fits stays without a message. The explanation belongs to the field whose amount
    // was cut.
    EXPECT_EQ(Texts(*a36->Kwota()), std::vector<std::u16string>{});
    EXPECT_EQ(Texts(*a37->Kwota()),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia małżonka z tytułu ulgi za wyszkolenie uczniów "
                  u"(tj. kwotę 5" +
                  kNoBreakSpace +
                  u"000,00 zł) do wysokości podatku po odjęciu składek na ubezpieczenie zdrowotne "
                  u"wykazanych w zeznaniu PIT-37 pomniejszonego o inne odliczenia z poz. " +
                  a36->NumerPola() + u"."});
    EXPECT_EQ(a37->Kwota()->Errors().GetError(0)->Weight(), errInfo);
}

TEST(TaxDeductionsTest, SpouseRowAloneIsComparedWithTheWholeRoom) {
    Wspolne z;
    auto* a37 = z.kol(2)->UlgaZaWyszkolenieUczniow;
    a37->Kwota()->SetValue(zl(12000));
    z.run();
    EXPECT_TRUE(z.kol(1)->UlgaZaWyszkolenieUczniow->Empty());
    // Nothing precedes this row, so 12000 is cut to the full 9500 and the message ends without the
    // part about other deductions.
    EXPECT_EQ(a37->Value(), zl(9500));
    EXPECT_EQ(Texts(*a37->Kwota()),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia małżonka z tytułu ulgi za wyszkolenie uczniów "
                  u"(tj. kwotę 12" +
                  kNoBreakSpace +
                  u"000,00 zł) do wysokości podatku po odjęciu składek na ubezpieczenie zdrowotne "
                  u"wykazanych w zeznaniu PIT-37."});
}

TEST(TaxDeductionsTest, RowsConsumeTheRoomInOrderAcrossBothColumns) {
    Wspolne z;
    // Row 2 of the taxpayer gives way to row 1 of both columns; row 4 to rows 1 and 2.
    z.kol(1)->UlgaZaWyszkolenieUczniow->Kwota()->SetValue(zl(2000));
    z.kol(2)->UlgaZaWyszkolenieUczniow->Kwota()->SetValue(zl(3000));
    auto* b38 = z.kol(1)->SkladkiZUSAktywiz;
    b38->Kwota()->SetValue(zl(4000));
    auto* c43 = z.kol(1)->UlgaArt27g;
    c43->Kwota()->SetValue(zl(1000));
    auto* d46 = z.kol(1)->InneUlgiOdPodatku;
    d46->Kwota()->SetValue(zl(100));
    z.run();
    // Row 1 uses 2000 + 3000 of the 9500 and leaves 4500. The 4000 fits, the next row gets 500 of
    // its 1000, and nothing remains for the last 100.
    EXPECT_EQ(b38->Value(), zl(4000));
    EXPECT_EQ(c43->Value(), zl(500));
    EXPECT_EQ(d46->Value(), zl(0));
    // A row cut down to nothing holds a zero and is not empty, unlike a row that was never filled.
    EXPECT_FALSE(d46->Empty());
    // The message lists the positions of the earlier rows in both columns, row by row. The
    // spouse's field of row 2 is named although nothing was typed there.
    const std::vector<std::u16string> before = {z.kol(1)->UlgaZaWyszkolenieUczniow->NumerPola(),
                                                z.kol(2)->UlgaZaWyszkolenieUczniow->NumerPola(),
                                                b38->NumerPola(),
                                                z.kol(2)->SkladkiZUSAktywiz->NumerPola()};
    EXPECT_TRUE(HasMessage(*c43->Kwota(),
                           u"Skorygowano kwotę odliczenia podatnika z tytułu ulgi, o której mowa w "
                           u"art. 27g ustawy (tj. kwotę 1" +
                               kNoBreakSpace +
                               u"000,00 zł) do wysokości podatku po odjęciu składek na "
                               u"ubezpieczenie zdrowotne wykazanych w zeznaniu PIT-37 "
                               u"pomniejszonego o odliczenia z poz. " +
                               ListaNumerow(before) + u".",
                           errInfo));
    EXPECT_EQ(d46->Kwota()->ErrorCount(), 1);
}

TEST(TaxDeductionsTest, ChildReliefComesLastAndATypedZeroCountsAsAnEarlierRow) {
    // Individually: the relief is the annex's own (jointly the set shares it).
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.form->Podatek->SetValue(zl(1000));
    z.form->SkladkaZdrowotna[0]->SetValue(zl(500));
    z.caly(1);
    z.run();
    auto* child = z.kol(1)->UlgaNaDzieci;
    // The room is 1000 - 500 = 500, so the relief of 1112,04 is cut to 500.
    EXPECT_EQ(child->Value(), zl(500));
    EXPECT_EQ(Texts(*child->ppUlgaNaDzieci),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia podatnika z tytułu ulgi na dzieci (tj. kwotę 1" +
                  kNoBreakSpace +
                  u"112,04 zł) do wysokości podatku po odjęciu składek na ubezpieczenie zdrowotne "
                  u"wykazanych w zeznaniu PIT-37."});

    // A typed zero takes no room, so the relief stays at 500. It still makes the row an earlier
    // deduction, and the message now refers to its position.
    z.kol(1)->UlgaZaWyszkolenieUczniow->Kwota()->SetValue(zl(0));
    z.run();
    EXPECT_EQ(child->Value(), zl(500));
    // An assertion and not an expectation, because the next line indexes the first text.
    ASSERT_EQ(child->ppUlgaNaDzieci->ErrorCount(), 1);
    EXPECT_NE(Texts(*child->ppUlgaNaDzieci)[0].find(u"pomniejszonego o odliczenia z poz. "),
              std::u16string::npos);
}

TEST(TaxDeductionsTest, LaterAnnexCarriesNoDeductionsFromTax) {
    Wspolne z;
    TPITO* second = z.form->Lista->AddPITO();
    auto* row = second->OdliczeniaOdPodatkuMalzonkow->Kolumna1->UlgaZaWyszkolenieUczniow;
    row->Kwota()->SetValue(zl(100));
    z.run();
    // The 100 would fit easily into the room, so the row is empty because of the annex it stands
    // on and not because of a cut.
    EXPECT_TRUE(row->Empty());
    EXPECT_TRUE(second->OdliczeniaOdPodatkuMalzonkow->Kolumna1->RazemOdliczeniaOdPodatku->Empty());
}

TEST(TaxDeductionsTest, OtherReliefsNeedTheirKindAndAmount) {
    Wspolne z;
    z.form->SetCheckAllErrors(true);
    auto* opis = z.annex->OdliczeniaOdPodatku->InneUlgiOdPodatku_opis;
    // The amount is in the spouse's column, yet the missing kind is reported on the one
    // description field that serves both columns.
    z.kol(2)->InneUlgiOdPodatku->Kwota()->SetValue(zl(100));
    z.run();
    EXPECT_TRUE(HasMessage(*opis, u"Nie podano rodzaju ulgi.", errMid));

    // Now the opposite case, a kind without an amount. The field is emptied rather than set to
    // zero, since a typed zero counts as an entry elsewhere in these rules.
    z.kol(2)->InneUlgiOdPodatku->Kwota()->SetEmpty(true);
    opis->SetValue(u"ulga");
    z.run();
    auto* a46 = z.kol(1)->InneUlgiOdPodatku->Kwota();
    // Either column could hold the missing amount, so the text names both positions while the
    // message itself is placed on the taxpayer's field.
    EXPECT_TRUE(HasMessage(*a46,
                           u"Nie podano kwoty ulgi w poz. " + a46->NumerPola() + u" lub/i " +
                               z.kol(2)->InneUlgiOdPodatku->Kwota()->NumerPola() + u".",
                           errMid));
}

} // namespace
