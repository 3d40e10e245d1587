// PIT-36L annex lists: the order PIT/B before PIT/Z and PIT/BR, one PIT/Z, the last PIT/B kept,
// position 11 following the PIT/Z, the year of the exemption, and the rebuild of saved annexes.

#include "PIT36LTestSet.h"

#include "engine/core/NodeXml.h"

using namespace vimo;
using namespace vimo::pit36l_test;

namespace {

// The steps share one set and must keep their order: no annex, one PIT/B, one PIT/Z, an attempted
// removal, then a disabled PIT/Z. Each expectation reads the state left by the calls before it.
TEST(PIT36LLists, PITZNeedsAPITBAndIsOnlyOne) {
    Zestaw36L z;
    TPIT36L_VimoZ* lista = z.pit->PIT36L_VimoZ;
    // Has to run while the PIT/B list is still empty, since the missing PIT/B is what causes this
    // refusal.
    EXPECT_EQ(lista->AddPITZ(), nullptr);
    EXPECT_EQ(lista->LastError(), 2);
    EXPECT_EQ(lista->LastErrorMessage(),
              u"Przed dodaniem załącznika PIT/Z należy dodać załącznik PIT/B.");
    EXPECT_EQ(z.pit->PIT36L_VimoBR->AddPITBR(), nullptr);
    z.PITB(Zl(1000), Zl(0));
    TPITZ* pitz = lista->AddPITZ();
    ASSERT_NE(pitz, nullptr);
    // A successful add clears the error code, so the 2 left by the first refusal must be gone
    // here.
    EXPECT_EQ(lista->LastError(), 0);
    EXPECT_EQ(lista->AddPITZ(), nullptr);
    EXPECT_EQ(lista->LastErrorMessage(), u"Możliwe jest dodanie tylko jednego załącznika PIT/Z.");
    // The only PIT/B stays while the PIT/Z needs it.
    EXPECT_FALSE(z.pit->PIT36L_VimoB->RemoveItem(0));
    EXPECT_EQ(z.pit->PIT36L_VimoB->Count(), 1);
    EXPECT_EQ(z.pit->PIT36L_VimoB->LastErrorMessage(),
              u"Załącznik PIT/Z nie może istnieć bez załącznika PIT/B.");
    // A disabled PIT/Z ticks 11 too.
    pitz->SetEnabled(false);
    z.Run();
    EXPECT_TRUE(z.pit->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->Value());
    // Disabling the annex does not take it out of the count.
    EXPECT_EQ(z.pit->PIT36L_IloscPITZ->Value(), 1);
}

TEST(PIT36LLists, YearOfTheExemptionWithinFiveYears) {
    // 2011 and 2015 are the outermost accepted years, 2010 and 2016 the nearest refused ones. This
    // fits a return for 2016: 2011 + 5 = 2016, while 2010 + 5 ends at 2015.
    for (const auto& [rok, komunikat] : {std::pair{2010, true}, std::pair{2011, false},
                                         std::pair{2015, false}, std::pair{2016, true}}) {
        Zestaw36L z;
        z.All();
        z.pit->PIT36L_RokZwolnieniaArt44Ust7a->SetValue(rok);
        z.Run();
        // Comparing with the expected flag checks both that the message appears outside the range
        // and that it stays away inside it.
        EXPECT_EQ(HasMessage(*z.pit->PIT36L_RokZwolnieniaArt44Ust7a,
                             u"Zwolnienie, o którym mowa w art. 44 ust. 7a ustawy, można doliczać "
                             u"przez 5 lat następujących bezpośrednio po roku, w którym podatnik "
                             u"korzystał ze zwolnienia.",
                             errLow),
                  komunikat)
            << rok;
    }
}

TEST(PIT36LLists, SavedAnnexesComeBackWithPITDSAndPITBR) {
    // Registered before the load, which has to create the TPIT36L from the text alone.
    RejestrujPIT36L();
    Zestaw36L z;
    z.PITB(Zl(50000), Zl(10000));
    ASSERT_NE(z.pit->PIT36L_VimoBR->AddPITBR(), nullptr);
    ASSERT_NE(z.pit->VimoDS->AddPITDS(), nullptr);
    z.Run();
    const std::string xml = SaveBranchToXmlText(*z.set);

    // No form is added to this second set by hand, so whatever it holds after the load came from
    // the XML.
    NodePtr<TZestawFormularzy> wczytany =
        NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika);
    LoadBranchFromXmlText(*wczytany, xml);
    ASSERT_EQ(wczytany->Formularze().size(), 1u);
    auto* pit = dynamic_cast<TPIT36L*>(wczytany->Formularze()[0]);
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->PIT36L_VimoB->Count(), 1);
    EXPECT_EQ(pit->PIT36L_VimoBR->Count(), 1);
    EXPECT_EQ(pit->VimoDS->Count(), 1);
    // The counts above only show that the annexes exist. Recalculating to 50 000 - 10 000 = 40 000
    // shows that the PIT/B amounts came back too.
    wczytany->GlobalSettings()->PerformCalculations();
    EXPECT_EQ(pit->PIT36L_DochodDG->Value(), Zl(40000));
}

} // namespace

namespace {

// A PIT/ZG on a PIT-36L takes its business amounts from the return's PIT/B, and its part for
// PIT-38 is refused there.
TEST(PIT36LLists, PITZGReadsTheReturnsPITBAndRefusesThePIT38Part) {
    Zestaw36L z;
    z.All();
    z.PITB(Zl(1000), Zl(0), Zl(7000), Zl(2000));
    // The annex is created without amounts of its own, so the 7 000 and 2 000 expected below can
    // only come from the PIT/B.
    TPITZG* zg = z.PITZG(u"NIEMCY", std::nullopt, std::nullopt, std::nullopt);
    TPFKwotowe* koszty38 = zg->PIT38->PITZG_DochodPapiery->PITZG_ppBKosztyPapiery;
    koszty38->SetValue(Zl(100));
    z.Run();
    EXPECT_EQ(V(zg->PIT36L->PITZG_DochodDGLin->PITZG_ppBPrzychDGLin), Zl(7000));
    EXPECT_EQ(V(zg->PIT36L->PITZG_DochodDGLin->PITZG_ppBKosztyDGLin), Zl(2000));
    EXPECT_TRUE(HasMessage(*koszty38,
                           u"Jeśli wypełniono część C.3 na PIT/ZG, załącznik PIT/ZG dołącza się "
                           u"do zeznania PIT-38.",
                           errHigh));
}

} // namespace
