/*
 * Checks the identity of the PIT-28, its lists of annexes and its closing part on a real set of
 * forms. Each test builds its own set, types values or adds annexes, recalculates where a result
 * is needed, and then reads fields or messages. A refused annex shows up as a null pointer or
 * false, with the reason left in the last error of the list that refused.
 */
#include "PIT28TestSet.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"

#include <pugixml.hpp>

using namespace vimo;
using namespace vimo::pit28_test;

namespace {

TEST(PIT28FormTest, CaptionVersionAndCorrection) {
    Zestaw z;
    EXPECT_EQ(z.pit->Caption(), u"PIT-28");
    EXPECT_EQ(z.pit->Version, u"19");
    EXPECT_EQ(z.pit->SymbolFormularza(), u"PIT-28");
    EXPECT_FALSE(z.pit->IsKorekta());
    // The correction flag follows the box at once; no calculation pass is needed in between.
    z.pit->CelZlozenia->KorektaZeznania->SetValue(true);
    EXPECT_TRUE(z.pit->IsKorekta());
    // The question of 118a names the positions it carries.
    const std::u16string q = z.pit->PIT28_SumaZaliczekWplaconych_DodatkDzialan->Caption();
    EXPECT_NE(q.find(z.pit->PIT28_SumaZaliczekWplaconych->NumerPola()), std::u16string::npos);
    EXPECT_NE(q.find(z.pit->PIT28_Zaliczka[10]->NumerPola()), std::u16string::npos);
}

// Two PIT-28/A annexes with different amounts are added around a PIT/O, so a swapped order or a
// lost annex would be visible after loading. The first set is destroyed at the end of the inner
// block, and only the XML document carries data over.
TEST(PIT28FormTest, ReloadRebuildsTheSavedAnnexesInOrder) {
    pugi::xml_document doc;
    {
        Zestaw z;
        z.A()->PIT28A_PrzychDG[0].czesci[0]->SetValue(Zl(100));
        z.pit->PIT28_VimoO->AddPITO();
        z.A()->PIT28A_PrzychDG[0].czesci[0]->SetValue(Zl(200));
        z.Run();
        z.pit->SaveToNode(doc, nullptr, true);
    }
    pugi::xml_node root = doc.document_element();
    ASSERT_TRUE(root);
    // An element without content is added to the saved return by hand; loading must still succeed
    // and restore the saved annexes.
    root.append_child("TPITZG");
    auto set = NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    auto* loaded = set->AddForm<TPIT28>(kdPod, &root);
    ASSERT_NE(loaded, nullptr);
    set->GlobalSettings()->PerformCalculations();
    ASSERT_EQ(loaded->PIT28_Vimo28A->Count(), 2);
    EXPECT_EQ(loaded->PIT28_Vimo28A->Item(0)->PIT28A_PrzychDG[0].czesci[0]->Value(), Zl(100));
    EXPECT_EQ(loaded->PIT28_Vimo28A->Item(1)->PIT28A_PrzychDG[0].czesci[0]->Value(), Zl(200));
    EXPECT_EQ(loaded->PIT28_VimoO->Count(), 1);
    // The row on the form is the sum over both annexes, 100 + 200, so it also proves that the
    // reloaded annexes take part in the calculation.
    EXPECT_EQ(loaded->PIT28_PrzychDG[st30].wiersz->Value(), Zl(300));
}

// The steps depend on their order. First there is no PIT/D anywhere, then one on the spouse's
// return, and each state gives a different reason for refusing the PIT-2K. That same PIT/D then
// blocks another one on this return.
TEST(PIT28FormTest, PITDAndPIT2KLists) {
    Zestaw z(TEnumRodzajRozliczenia::rroMalzonkowOsobno);
    TPIT28_Vimo2K* k2 = z.pit->PIT28_Vimo2K;
    EXPECT_EQ(k2->AddPIT2K(), nullptr);
    EXPECT_EQ(k2->LastError(), 2);
    EXPECT_EQ(k2->LastErrorMessage(),
              u16("Przed dodaniem załącznika PIT-2K należy dodać załącznik PIT/D."));

    // The PIT/D on another return of the set.
    auto* skala = z.set->AddForm<TPITSkala>(kdMal);
    ASSERT_NE(skala, nullptr);
    ASSERT_NE(skala->VimoD->AddPITD(), nullptr);
    EXPECT_EQ(k2->AddPIT2K(), nullptr);
    EXPECT_EQ(k2->LastErrorMessage(),
              u16("Załącznik PIT-2K należy dodać do tego samego zeznania do którego załączono "
                  "PIT/D."));
    // A second PIT/D anywhere in the set is refused.
    EXPECT_EQ(z.pit->PIT28_VimoD->AddPITD(), nullptr);
    EXPECT_EQ(z.pit->PIT28_VimoD->LastError(), 2);
    EXPECT_EQ(z.pit->PIT28_VimoD->LastErrorMessage(),
              u16("Do rozliczenia można dołączyć tylko jednen załącznik PIT/D"));
}

// The PIT-2K has to go first: removing the PIT/D fails while it exists and succeeds right after it
// is gone.
TEST(PIT28FormTest, PITDIsNotRemovedUnderAPIT2K) {
    Zestaw z;
    ASSERT_NE(z.pit->PIT28_VimoD->AddPITD(), nullptr);
    ASSERT_NE(z.pit->PIT28_Vimo2K->AddPIT2K(), nullptr);
    EXPECT_FALSE(z.pit->PIT28_VimoD->RemoveItem(0));
    EXPECT_EQ(z.pit->PIT28_VimoD->LastErrorMessage(),
              u16("Załącznik PIT-2K nie może istnieć bez załącznika PIT/D."));
    EXPECT_TRUE(z.pit->PIT28_Vimo2K->RemoveItem(0));
    EXPECT_TRUE(z.pit->PIT28_VimoD->RemoveItem(0));
}

TEST(PIT28ClosingTest, PITOCountAgainstTheList) {
    Zestaw z;
    z.pit->PIT28_VimoO->AddPITO();
    z.pit->PIT28_VimoO->AddPITO();
    // The third annex is disabled and must not be counted, so the calculated number is 2. The
    // typed 3 then survives the next pass and is reported, although three annexes are in the list.
    z.pit->PIT28_VimoO->AddPITO()->SetEnabled(false);
    z.Run();
    EXPECT_EQ(z.pit->PIT28_IloscPITO->Value(), 2);
    z.pit->PIT28_IloscPITO->SetValue(3);
    z.Run();
    EXPECT_TRUE(HasMessage(*z.pit->PIT28_IloscPITO,
                           u16("Podano liczbę załączników niezgodną z ilością faktycznie "
                               "załączonych PIT/O do tego PIT-28."),
                           errHigh));
}

// Both messages must appear with the default checking, since the full checking is not switched on
// here. The typed identifier is too short for a NIP or a PESEL number.
TEST(PIT28ClosingTest, SpouseIdentifierAndSignature) {
    Zestaw z;
    z.pit->PIT28_ppNumerIDMalzonka->SetValue(u"123");
    z.pit->PIT28_PodpisPodatnika->SetValue(u"Jan Kowalski");
    z.Run();
    EXPECT_TRUE(HasMessage(*z.pit->PIT28_ppNumerIDMalzonka,
                           u16("Identyfikator podatkowy wpisany w poz. ") +
                               z.pit->PIT28_ppNumerIDMalzonka->NumerPola() +
                               u16(" nie został rozpoznany jako NIP lub numer PESEL."),
                           errLow));
    EXPECT_TRUE(HasMessage(*z.pit->PIT28_PodpisPodatnika,
                           u16("Na formularzu papierowym podatnik powinien złożyć własnoręczny "
                               "podpis."),
                           errMid));
}

// The annex array starts at st30, hence the subtraction in the index. Revenue of 5 000 at 20 %
// gives 1 000, and both the form and its OPP block must report that amount.
TEST(PIT28ClosingTest, OneInHundredBlockTakesTheDueLumpSum) {
    Zestaw z;
    z.A()->PIT28A_PrzychDG[st200 - st30].czesci[0]->SetValue(Zl(5000));
    z.Run();
    EXPECT_EQ(z.pit->PodatekNaleznyOPP(), Zl(1000));
    EXPECT_EQ(z.pit->OPP->PodatekNalezny(), Zl(1000));
}

// The first pass fills the period from the return. The second pass must keep the typed period and
// report the mismatch instead of overwriting it.
TEST(PIT28ClosingTest, PaymentFormNamesTheReturnForATypedPeriod) {
    Zestaw z;
    TUSP1* usp = z.pit->USPW1y->AddUSPW();
    z.Run();
    EXPECT_EQ(usp->USPW_Okres->Value(), u"16R");
    usp->USPW_Okres->SetValue(u"16M01");
    z.Run();
    EXPECT_TRUE(HasMessage(*usp->USPW_Okres,
                           u16("Wpis w poz. ") + usp->USPW_Okres->NumerPola() +
                               u16(" jest niezgodny z danymi pochodzącymi z zeznania PIT-28."),
                           errHigh));
}

} // namespace
