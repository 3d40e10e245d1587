/*
 * Checks the SSE-R form and its SSE/A and SSE-R/A attachments by filling in fields, running the
 * calculation and reading back values and message texts. A fixture builds a taxpayer's set with a
 * PIT-36 and one SSE-R inside it, and the tests reach everything through its pointers. Typed input
 * has an effect on derived fields and messages only after the next run, so the tests alternate
 * between typing and running. The first group covers amounts, taxes and captions, and the second
 * covers numbering, counts, limits and messages of the attachments.
 */
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/sser/SSER.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Collects the messages of one node in the order they were reported, without those of its child
// nodes. A node with no messages gives an empty vector, so a comparison with a full vector also
// proves that nothing else was reported there.
std::vector<std::u16string> Texts(TFormNode* ANode) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        out.push_back(ANode->Errors().GetError(i)->Text());
    return out;
}

// The set owns the forms and the raw pointers only look into it, so they are valid no longer than
// the fixture lives. Tests that need a clean form build a new fixture instead of resetting this
// one.
struct Sser {
    Sser() : set(NewSet(Rodzaj::Podatnika)) {
        // The full check is on by default because several expected messages, such as the one on
        // capped losses, disappear without it.
        set->SetCheckAllErrors(true);
        pit = set.AddPITSkala(kdPod);
        // PIT-36 has to be chosen before the SSE-R is added: the list answers nullptr when the
        // form is a PIT-37.
        pit->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
        lista = pit->SSERy->SSERyOsoby(kdPod);
        f = lista->AddSSER();
        Run();
    }
    // Recalculates the whole set, not just the SSE-R. Call it after typing and before reading a
    // derived value or a message.
    void Run() { Calculate(set.get()); }
    // Chooses the item of a choice field by its place.
    static void Wybierz(TPFEnum* APole, int AIndex) {
        // The cast is unchecked, so the index must be that of an existing child which is a
        // TEnumItem.
        static_cast<TEnumItem*>(APole->GetChilds(AIndex))->SetValue(true);
    }
    TestSet set;
    TPITSkala* pit = nullptr;
    TSSERy* lista = nullptr;
    TSSER* f = nullptr;
};

TEST(SseR, OnlyAPit36TakesIt) {
    Sser s;
    ASSERT_NE(s.f, nullptr);
    EXPECT_EQ(s.f->Caption(), u"SSE-R");
    EXPECT_EQ(s.f->GetVersion(), u"5");
    // Switching to PIT-37 blocks both ways of adding, but the SSE-R already in the list stays,
    // hence the count of 1.
    SetPIT37(s.pit);
    s.Run();
    EXPECT_EQ(s.lista->AddSSER(), nullptr);
    EXPECT_EQ(s.lista->AddItem(), nullptr);
    EXPECT_EQ(s.lista->Count(), 1);
}

TEST(SseR, AidIntensity) {
    Sser s;
    // With nothing typed the intensity is a real 0, not an empty field.
    EXPECT_FALSE(s.f->SSER_IntensywnoscPomocy->Empty());
    EXPECT_EQ(s.f->SSER_IntensywnoscPomocy->Value(), 0);

    // Aid is 1000 + 500 = 1500 and cost is 3000, so the intensity is 1500 / 3000 = 50 %. The total
    // for the year of filing has no input and stays empty instead of becoming 0.
    Type(s.f->SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo, 1000);
    Type(s.f->SSER_InnaPomocRokPodatkowy, 500);
    Type(s.f->SSER_KosztZakupSrodkowTrwalych, 3000);
    s.Run();
    EXPECT_EQ(s.f->SSER_LacznaWartoscPomocyWOkresieOdDo->NullableValue(), Zl(1000));
    EXPECT_EQ(s.f->SSER_LacznaWartoscPomocyRokPodatkowy->NullableValue(), Zl(500));
    EXPECT_TRUE(s.f->SSER_LacznaWartoscPomocyRokZlozeniaInformacji->Empty());
    EXPECT_EQ(s.f->SSER_LacznaWartoscKosztow->NullableValue(), Zl(3000));
    EXPECT_EQ(s.f->SSER_IntensywnoscPomocy->Value(), 50);

    // A cost of 0 would be the divisor, and the result expected here is 0 even though the aid is
    // still 1500.
    Type(s.f->SSER_KosztZakupSrodkowTrwalych, 0);
    s.Run();
    EXPECT_FALSE(s.f->SSER_IntensywnoscPomocy->Empty());
    EXPECT_EQ(s.f->SSER_IntensywnoscPomocy->Value(), 0);
}

TEST(SseR, TaxOnTheIncomeAfterLosses) {
    struct Case {
        const char* name;
        int item; // 0 scale, 1 19 %, 2 legal person
        int64_t dochod;
        // An empty optional means that the tax field must be empty, which differs from a tax of 0.
        std::optional<Amount> podatek;
    };
    // Scale figures follow 18 % less 556.02 up to 85528, and 32 % above it. So 85528 gives
    // 15395.04 - 556.02 = 14839.02; 3000 gives 540 - 556.02, which is below zero and becomes 0;
    // 100000 gives 14839.02 + 32 % of 14472 = 19470.06.
    const Case cases[] = {
        {"scale at the threshold: first bracket", 0, 85528, Zl(14839, 2)},
        {"scale below the reducing amount: 0", 0, 3000, Zl(0)},
        {"scale above the threshold", 0, 100000, Zl(19470, 6)},
        {"19 %", 1, 1000, Zl(190)},
        {"legal person: empty", 2, 1000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form per case keeps the choice and income of the previous case from leaking in.
        Sser s;
        Sser::Wybierz(s.f->SSER_pp1PodatekOdDochodu, c.item);
        Type(s.f->SSER_DochodSSENaPodstZezwolenia, c.dochod);
        s.Run();
        EXPECT_EQ(s.f->SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty->NullableValue(),
                  Zl(c.dochod));
        EXPECT_EQ(s.f->SSER_PodatekOdDochodu->NullableValue(), c.podatek);
    }
}

TEST(SseR, ScaleIsProposedOnPit36) {
    Sser s;
    // Nothing is chosen by the test here, so both ticks come from the calculation itself.
    auto* skala = static_cast<TEnumItem*>(s.f->SSER_pp1PodatekOdDochodu->GetChilds(0));
    EXPECT_TRUE(skala->Value());
    EXPECT_TRUE(s.f->SSER_InformacjaOSkaladajacym->Fizycznych->Value());
}

TEST(SseR, LegalPersonLeavesTheTaxEmptyAndTheAidWhole) {
    Sser s;
    // Without a tax to compare with, the aid of 500 is not cut down, and the two taxes derived
    // further on are 0 and not empty.
    Sser::Wybierz(s.f->SSER_pp1PodatekOdDochodu, 2);
    Type(s.f->SSER_DochodSSENaPodstZezwolenia, 1000);
    Type(s.f->SSER_WartoscPomocyDoWykorzystania, 500);
    s.Run();
    EXPECT_TRUE(s.f->SSER_PodatekOdDochodu->Empty());
    EXPECT_EQ(s.f->SSER_DopuszczalnaPomoc->NullableValue(), Zl(500));
    EXPECT_EQ(s.f->SSER_PodatekPrzekrIntensywnoscPomocy->NullableValue(), Zl(0));
    EXPECT_EQ(s.f->SSER_PodatekOdDochoduZwolnionego->NullableValue(), Zl(0));
    // 39 > 0: the whole income of 35 is exempt.
    EXPECT_EQ(s.f->SSER_DochodZwolniony->NullableValue(), Zl(1000));

    // Income is still 1000; only the available aid drops to 0, and that alone removes the
    // exemption.
    Type(s.f->SSER_WartoscPomocyDoWykorzystania, 0);
    s.Run();
    EXPECT_EQ(s.f->SSER_DochodZwolniony->NullableValue(), Zl(0));
}

TEST(SseR, PastLossesAreCappedAtTheIncome) {
    Sser s;
    // Losses of 50 against an income of 35 are cut to 35, leaving 0. The message quotes the typed
    // 50,00, not the reduced amount.
    Type(s.f->SSER_DochodSSENaPodstZezwolenia, 35);
    Type(s.f->SSER_ppPoniesioneStratyNieodliczoneWSSER, 50);
    s.Run();
    EXPECT_EQ(s.f->SSER_PoniesioneStratyNieodliczoneWSSER->NullableValue(), Zl(35));
    EXPECT_EQ(Texts(s.f->SSER_PoniesioneStratyNieodliczoneWSSER),
              std::vector<std::u16string>{
                  u"Równowartość strat poniesionych na tej działalności nieodliczonych w "
                  u"informacjach SSE-R składanych za poprzednie lata podatkowe (tj. kwota 50,00 "
                  u"zł) została ograniczona do wartości wykazanej w poz. " +
                  s.f->SSER_DochodSSENaPodstZezwolenia->NumerPola() + u"."});
    EXPECT_EQ(s.f->SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty->NullableValue(), Zl(0));

    // The cap belongs to the calculation and the message to the full check: turning the check off
    // drops the text but keeps 35.
    s.set->SetCheckAllErrors(false);
    s.Run();
    EXPECT_EQ(s.f->SSER_PoniesioneStratyNieodliczoneWSSER->NullableValue(), Zl(35));
    EXPECT_TRUE(Texts(s.f->SSER_PoniesioneStratyNieodliczoneWSSER).empty());
}

TEST(SseR, TaxBaseInWholeZlotyAndItsTax) {
    Sser s;
    // 53 = 300 from a loss of other activity; 52 = 0.
    Type(s.f->SSER_StrataInnaDzialalnosc, 300);
    // 500 - 300 leaves a base of 200. With 200 typed below, 200 - 300 would be negative and the
    // base stops at 0.
    Type(s.f->SSER_KwotaZwiekszajacaPodstOpodatkowania, 500);
    s.Run();
    EXPECT_EQ(s.f->SSER_Dochod->NullableValue(), Zl(0));
    EXPECT_EQ(s.f->SSER_StrataPrzedZmniejszeniamiZwiekszeniami->NullableValue(), Zl(300));
    EXPECT_EQ(s.f->SSER_PodstawaOpodatkowania->NullableValue(), Zl(200));
    Type(s.f->SSER_KwotaZwiekszajacaPodstOpodatkowania, 200);
    s.Run();
    EXPECT_EQ(s.f->SSER_PodstawaOpodatkowania->NullableValue(), Zl(0));

    Sser t;
    Sser::Wybierz(t.f->SSER_pp1Podatek, 1);
    // 19 % of 1001 is 190.19, and the tax is expected in whole zloty, 190.
    Type(t.f->SSER_DochodInnaDzialalnosc, 1001);
    t.Run();
    EXPECT_EQ(t.f->SSER_PodstawaOpodatkowania->NullableValue(), Zl(1001));
    EXPECT_EQ(t.f->SSER_Podatek->NullableValue(), Zl(190));
}

TEST(SseR, CaptionsOfTheTaxesNamePositions) {
    Sser s;
    // Position numbers are read from the fields, so the expected captions follow any renumbering.
    EXPECT_EQ(s.f->SSER_PodatekOdDochodu->Caption(),
              u"Podatek od dochodu wykazanego w poz. " +
                  s.f->SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty->NumerPola() +
                  u" wyliczony w celu ustalenia wielkości pomocy publicznej");
    EXPECT_EQ(s.f->SSER_Podatek->Caption(), u"Podatek obliczony od podstawy opodatkowania z poz. " +
                                                s.f->SSER_PodstawaOpodatkowania->NumerPola());
}

// ---- attachments ----

TEST(SseRAttachments, NumberedInTheirLists) {
    Sser s;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(s.f->SSEAy->AddSSEA(), nullptr);
    s.Run();
    const std::u16string expected[] = {u"01/03", u"02/03", u"03/03"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.f->SSEAy->Item(i)->SSEA_NrZalacznika->Value(), expected[i]);
    // The count is filled in from the list when there are attachments; with none it stays empty,
    // not 0.
    EXPECT_EQ(s.f->SSER_IloscSSEA->Value(), 3);
    EXPECT_TRUE(s.f->SSER_IloscSSERA->Empty());

    TSSEA_NrZalacznika* first = s.f->SSEAy->Item(0)->SSEA_NrZalacznika;
    // The typed number replaces the proposed one and survives the run. The test searches for one
    // text because other messages may stand beside it.
    first->SetValue(u"1/3");
    s.Run();
    const std::vector<std::u16string> texts = Texts(first);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        u"Podano liczbę składanych załączników SSE/A niezgodną z ilością "
                        u"faktycznie załączonych."),
              texts.end());
}

TEST(SseRAttachments, TypedCountAgainstTheAttachments) {
    Sser s;
    // A typed count without a single attachment has its own text, different from the one for a
    // count that merely disagrees, as with 2 typed and 1 attached below.
    s.f->SSER_IloscSSEA->SetValue(2);
    s.Run();
    EXPECT_EQ(Texts(s.f->SSER_IloscSSEA),
              std::vector<std::u16string>{u"Podano liczbę załączników SSE/A a faktycznie nie "
                                          u"załączono do zestawu żadnego załącznika SSE/A."});

    Sser t;
    t.f->SSEAy->AddSSEA();
    t.Run();
    EXPECT_TRUE(Texts(t.f->SSER_IloscSSEA).empty());
    t.f->SSER_IloscSSEA->SetValue(2);
    t.Run();
    EXPECT_EQ(Texts(t.f->SSER_IloscSSEA),
              std::vector<std::u16string>{u"Podano liczbę załączników niezgodną z ilością "
                                          u"faktycznie załączonych SSE/A do tego SSE-R."});
}

TEST(SseRAttachments, ListsRefuseTheHundredth) {
    Sser s;
    for (int i = 0; i < 99; ++i) {
        ASSERT_NE(s.f->SSEAy->AddSSEA(), nullptr) << i;
        ASSERT_NE(s.f->SSERAy->AddSSERA(), nullptr) << i;
    }
    // 99 is also the highest number the two-digit XX/YY form can hold. The second list is tried
    // through the general AddItem, so the limit must hold there too.
    EXPECT_EQ(s.f->SSEAy->AddSSEA(), nullptr);
    EXPECT_EQ(s.f->SSERAy->AddItem(), nullptr);
    EXPECT_EQ(s.f->SSEAy->Count(), 99);
    EXPECT_EQ(s.f->SSERAy->Count(), 99);
}

TEST(SseRAttachments, NumberFormat) {
    const std::u16string format =
        u"Nieprawidłowy format danych - należy podać kolejny numer załącznika w ogólnej liczbie "
        u"składanych załączników SSE/A, tj. XX/YY.";
    for (const char16_t* numer : {u"1/12", u"001/12", u"01/12"}) {
        Sser s;
        TSSEA_NrZalacznika* nr = s.f->SSEAy->AddSSEA()->SSEA_NrZalacznika;
        nr->SetValue(numer);
        s.Run();
        const std::vector<std::u16string> texts = Texts(nr);
        // Only the format text is looked for, since 01/12 does not match the single attachment and
        // may bring other messages.
        const bool reported = std::find(texts.begin(), texts.end(), format) != texts.end();
        EXPECT_EQ(reported, std::u16string(numer) != u"01/12") << Utf8(numer);
    }
}

TEST(SseRAttachments, CostMonthOutsideTheYear) {
    for (bool checkAll : {true, false}) {
        // 0 and 13 are the nearest values outside 1 to 12. The month is reported in both modes.
        for (int month : {0, 13}) {
            Sser s;
            s.set->SetCheckAllErrors(checkAll);
            auto* koszt =
                s.f->SSERAy->AddSSERA()->SSERA_RozliczenieZdyskontowanejWartosciKosztow[0];
            koszt->SSERA_OkresObjeciaPomocaMiesiac->SetValue(month);
            s.Run();
            EXPECT_EQ(Texts(koszt->SSERA_OkresObjeciaPomocaMiesiac),
                      std::vector<std::u16string>{u"Wprowadzony miesiąc nie jest prawidłowy."});
            // The rest of the section is asked for only in the full check.
            EXPECT_EQ(Texts(koszt->SSERA_RodzajKosztu).size(), checkAll ? 1u : 0u);
        }
    }
}

TEST(SseRAttachments, SmallAndMediumBusinessesTakeNoSseRA) {
    const std::u16string msp = u"Załącznik SSE-R/A nie dotyczy małych i średnich przedsiębiorców.";
    // -1 leaves the business size unchosen, which must not trigger the message. Items 0 and 1 do,
    // and item 2 does not. The text sits on the attachment itself, and the attachment is added
    // regardless.
    for (int wybor : {-1, 0, 1, 2}) {
        SCOPED_TRACE(wybor);
        Sser s;
        TSSERA* a = s.f->SSERAy->AddSSERA();
        if (wybor >= 0)
            Sser::Wybierz(s.f->SSER_InformacjaOPrzedsiebiorcy, wybor);
        s.Run();
        const bool expected = wybor == 0 || wybor == 1;
        EXPECT_EQ(Texts(a),
                  expected ? std::vector<std::u16string>{msp} : std::vector<std::u16string>{});
    }
}

TEST(SseRAttachments, PartnershipSectionAsksForTheRestOnceStarted) {
    Sser s;
    TSSEA* a = s.f->SSEAy->AddSSEA();
    TSSEA_DaneSpolkiIAdresSiedziby* sekcja = a->SSEA_DaneSpolkiIAdresSiedziby[0];
    s.Run();
    EXPECT_TRUE(Texts(sekcja->SSEA_NIPSpolki).empty());
    // One filled field starts the section: the share of 150 brings its own message and makes the
    // missing NIP and address count as errors. The second section is untouched and stays silent.
    sekcja->SSEA_Udzial->SetValue(150);
    s.Run();
    EXPECT_EQ(Texts(sekcja->SSEA_Udzial),
              std::vector<std::u16string>{u"Wpisany procent udziału przekracza 100."});
    EXPECT_EQ(Texts(sekcja->SSEA_NIPSpolki),
              std::vector<std::u16string>{u"Nie podano identyfikatora podatkowego NIP spółki."});
    EXPECT_EQ(Texts(sekcja->SSEA_AdresSiedzibySpolki),
              std::vector<std::u16string>{u"Nie podano adresu siedziby spółki."});
    EXPECT_TRUE(Texts(a->SSEA_DaneSpolkiIAdresSiedziby[1]->SSEA_NIPSpolki).empty());
}

} // namespace
} // namespace vimo
