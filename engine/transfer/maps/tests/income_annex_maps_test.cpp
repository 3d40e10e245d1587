// The maps of PIT/ZG, PIT/DS and PIT/BR on the real annexes of a joint scale return.

#include "MappedForm.h"

#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitbr/PITBR.h"
#include "engine/forms/pitds/PITDS.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/transfer/BitsItem.h"
#include "platform/TextCodec.h"

#include <string>
#include <vector>

namespace vimo::transfer::maps::test {
namespace {

using namespace vimo::pitskala_test;

// ---- PIT/ZG ----

struct ZGAnnex {
    // calc has to stay declared before pit, because members are initialized in declaration order
    // and pit is taken from calc.
    pitskala_test::TestSet calc = NewSet(Rodzaj::Razem);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    // Goes through the ZG list of the return for kdPod. Calling it again adds another annex to the
    // same return, which lets one test map a first annex and then try a second.
    TPITZG* add() { return pit->VimoZG->GetVimoZG(kdPod)->AddPITZG(); }
};

// The fourteen answers a new annex of a PIT-36 starts with, as calc nodes.
std::vector<TPFLogiczne*> PIT36Answers(TPITZG* zg) {
    // The order must follow kPIT36AnswerSymbols entry by entry, since the test pairs the two by
    // index: three answers each for A and B under StosunekPracy, three each for A and B under
    // DzialOsob, then two single boxes, so 6 + 6 + 2 = 14.
    std::vector<TPFLogiczne*> out;
    // The casts bring the A and the B node to one base pointer type, because a braced list in a
    // range-for needs a single element type.
    for (TPITZG_DochodSP* sp :
         {static_cast<TPITZG_DochodSP*>(zg->PIT36->StosunekPracy->PITZG_ADochodSP),
          static_cast<TPITZG_DochodSP*>(zg->PIT36->StosunekPracy->PITZG_BDochodSP)}) {
        TPITZG_KosztySPDodatkInf* inf = sp->Grupa->DodatkInf;
        out.push_back(inf->KosztySPIloscSP->ZJednegoSP);
        out.push_back(inf->KosztySPInfoDojazd->BezDojazdu);
        out.push_back(inf->KosztySPDodatekZaRozlake->NieBylWyplDodatekZaRozlake);
    }
    for (TPITZG_DochodDzialOsob* d :
         {static_cast<TPITZG_DochodDzialOsob*>(zg->PIT36->DzialOsob->PITZG_ADochodDzialOsob),
          static_cast<TPITZG_DochodDzialOsob*>(zg->PIT36->DzialOsob->PITZG_BDochodDzialOsob)})
        for (TPITZG_KosztyArt13* k : {d->Pkt5, d->Pkt7, d->Pkt9})
            out.push_back(k->Wybor->ZJednegoStosunkuPrawnego);
    // The last two answers are boxes of their own and not items of a choice, so their symbols,
    // 5021 and 1022, carry no bit suffix.
    auto* whole = zg->PIT36->Prawa->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn;
    out.push_back(whole->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod);
    out.push_back(whole->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek);
    return out;
}

// A symbol packs the subfield letter into the thousands and the entry into the rest: 5021 is 21e
// and 1022 is 22a. A suffix such as "_1" names one bit of that subfield, so 3008_1 is the first
// bit of 8c.
const char16_t* const kPIT36AnswerSymbols[] = {
    u"3008_1", u"4008_1", u"5008_1", u"3009_1", u"4009_1", u"5009_1", u"3014_1",
    u"5014_1", u"7014_1", u"3015_1", u"5015_1", u"7015_1", u"5021",   u"1022"};

TEST(PITZGMap, ANewAnnexOfAPIT36StartsWithItsFourteenAnswers) {
    ZGAnnex a;
    // The kind of return is set before the annex is added and mapped, because the starting answers
    // depend on it; the PIT-37 test below shows the other outcome.
    a.pit->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    TPITZG* zg = a.add();
    ASSERT_NE(zg, nullptr);
    Mapped m(zg);
    const auto answers = PIT36Answers(zg);
    // Guards the loop, which uses one index for both lists; a missing answer would otherwise shift
    // the later pairs or read past the end of the symbols.
    ASSERT_EQ(answers.size(), std::size(kPIT36AnswerSymbols));
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(utf16ToUtf8(kPIT36AnswerSymbols[i]));
        TDataTransferItem* item = m.item(kPIT36AnswerSymbols[i]);
        ASSERT_NE(item, nullptr);
        // Binding and value are checked separately: the item must lead to exactly this node, and
        // the node itself must already hold true without any test having written it.
        EXPECT_EQ(m.nodeOf(item), answers[i]);
        EXPECT_TRUE(answers[i]->Value());
    }
    // The other answers of the same choices stay empty.
    EXPECT_FALSE(zg->PIT36->StosunekPracy->PITZG_ADochodSP->Grupa->DodatkInf->KosztySPIloscSP
                     ->ZWieluSP->Value());
    // The empty answer still has its item, so 3008_2 leads to the very node whose value was just
    // found to be false.
    EXPECT_EQ(
        m.nodeOf(m.item(u"3008_2")),
        zg->PIT36->StosunekPracy->PITZG_ADochodSP->Grupa->DodatkInf->KosztySPIloscSP->ZWieluSP);
    // The number without a suffix gives the bit set that holds 3008_1 and 3008_2.
    EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(3008)), nullptr);
}

TEST(PITZGMap, AnAnnexOfAPIT37StartsWithNoAnswer) {
    // The annex is made while the return is a PIT-36, which the list asks for, and mapped after
    // the return became a PIT-37.
    ZGAnnex a;
    TPITZG* zg = a.add();
    ASSERT_NE(zg, nullptr);
    // This has to come after add() and before Mapped: the annex already exists, and the
    // registration then sees a PIT-37.
    SetPIT37(a.pit);
    Mapped m(zg);
    for (TPFLogiczne* answer : PIT36Answers(zg))
        EXPECT_FALSE(answer->Value());
    // The kind of return decides just the starting values. The items are registered all the same,
    // both a single box (5021) and a bit of a choice (3008_1).
    EXPECT_NE(m.item(5021), nullptr);
    EXPECT_NE(m.item(u"3008_1"), nullptr);
}

TEST(PITZGMap, NumbersBindingAndParts) {
    ZGAnnex a;
    TPITZG* zg = a.add();
    Mapped m(zg);
    // The null results at 7 and 35 matter as much as the hits: 7 is a gap between 6 and 8, and 35
    // lies just past 34, the highest entry checked.
    EXPECT_EQ(m.item(7), nullptr);
    for (int nr : {1, 6, 8, 28, 29, 30, 31, 32, 33, 34})
        EXPECT_NE(m.item(static_cast<uint16_t>(nr)), nullptr) << nr;
    EXPECT_EQ(m.item(35), nullptr);
    EXPECT_EQ(m.item(u"101_1")->getUserSymbol(), u"skr.1/1");
    EXPECT_EQ(m.nodeOf(m.item(u"102_1")), zg->DaneIdentyfikacyjne->NrIdent->SkresleniePESEL);
    EXPECT_EQ(m.nodeOf(m.item(2)), zg->RokPodatkowy);
    EXPECT_EQ(m.nodeOf(m.item(6)), zg->Panstwo);

    // 8a names PITZG_ppAPrzychSP; its node is the revenue of the group without the 50 % costs.
    TDataTransferItem* revenue = m.item(1008);
    ASSERT_NE(revenue, nullptr);
    // The analytic path keeps the name used by the map even where the bound node has another name,
    // so path and node are checked apart from each other.
    EXPECT_TRUE(revenue->getAnalytic().ends_with(u"PITZG_ppAPrzychSP.Kwota"));
    auto* sp = zg->PIT36->StosunekPracy;
    EXPECT_EQ(m.nodeOf(revenue), sp->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc->PrzychSP);
    EXPECT_EQ(m.nodeOf(m.item(9009)),
              sp->PITZG_BDochodSP->PITZG_ppBSPZAutors50Proc->KosztySP50Proc);

    // 21e and 22a are the two boxes beside 21, not inside it.
    auto* whole = zg->PIT36->Prawa->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn;
    EXPECT_EQ(m.nodeOf(m.item(5021)),
              whole->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod);
    // The item tree and the form tree differ here: as an item 21e is a child of 21, while its node
    // sits under the node that also holds 22a.
    EXPECT_EQ(m.item(5021)->ParentItem(), m.item(21));
    EXPECT_EQ(m.item(5021)->getUserSymbol(), u"21e");
    EXPECT_EQ(m.nodeOf(m.item(1022)),
              whole->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek);
    // For contrast, 21f has its node inside PITZG_BDochodPrawa, so subfields of one entry may lead
    // to different branches of the form.
    EXPECT_EQ(m.nodeOf(m.item(6021)),
              zg->PIT36->Prawa->PITZG_BDochodPrawa->PITZG_ppBPrzychPrawa->WTym);
    EXPECT_EQ(m.nodeOf(m.item(3033)),
              zg->PIT39->PITZG_DochodNieruchomosci->PITZG_ppBSumaOdpisowAmort);
    EXPECT_EQ(m.nodeOf(m.item(2029)), zg->PIT36L->PITZG_DochodDGLin->PITZG_ppBKosztyDGLin);
}

// The parts whose nodes have no class of their own are found by their place.
TEST(PITZGMap, PartsWithoutAClassOfTheirOwnAreTheRightNodes) {
    ZGAnnex a;
    TPITZG* zg = a.add();
    Mapped m(zg);
    struct Case {
        int nr;
        // A pointer to the common base lets nodes of many types share one table; the comparison is
        // by identity, so an equal-looking node in the other column does not pass.
        const TFormNode* node;
    };
    auto* dzA = zg->PIT36->DzialOsob->PITZG_ADochodDzialOsob;
    auto* dzB = zg->PIT36->DzialOsob->PITZG_BDochodDzialOsob;
    auto* najemA = zg->PIT36->Najem->PITZG_ADochodNajem;
    auto* najemB = zg->PIT36->Najem->PITZG_BDochodNajem;
    auto* prawaA = zg->PIT36->Prawa->PITZG_ADochodPrawa;
    auto* inneA = zg->PIT36->InneZrodla->PITZG_ADochodInneZrodlaIEmer;
    auto* inneB = zg->PIT36->InneZrodla->PITZG_BDochodInneZrodlaIEmer;
    auto* podatek = zg->PIT36->InneZrodla->PITZG_PodatekInneZrodlaIEmer;
    // Rows for A and B sit in neighbouring entries with matching subfields, for example 1014 and
    // 1015. Listing both sides makes a swapped column fail under its own number.
    const Case cases[] = {
        {1014, dzA->PITZG_ppAPrzychDzialOsob},
        {2014, dzA->PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw},
        {3014, dzA->PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm},
        {4014, dzA->PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw},
        {5014, dzA->PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm},
        {6014, dzA->PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw},
        {7014, dzA->PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm},
        {8014, dzA->PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw},
        {1015, dzB->PITZG_ppBPrzychDzialOsob},
        {2015, dzB->PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw},
        {7015, dzB->PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm},
        {8015, dzB->PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw},
        {1017, najemA->PITZG_ppAPrzychNajem},
        {2017, najemA->PITZG_ppAKosztyNajem},
        {1018, najemB->PITZG_ppBPrzychNajem},
        {2018, najemB->PITZG_ppBKosztyNajem},
        {1020, prawaA->PITZG_ppAPrzychPrawa},
        {2020, prawaA->PITZG_ppAKosztyPrawa},
        {3020, prawaA->PITZG_ppAPrzychPrawa50ProcKoszty},
        {4020, prawaA->PITZG_ppAKosztyPrawa50Proc},
        {1023, inneA->PITZG_pp1APrzychEmer},
        {5023, inneA->PITZG_pp7AInneZrodla},
        {1024, inneB->PITZG_pp1BPrzychEmer},
        {2024, inneB->PITZG_pp2BPrzychEmer},
        {6024, inneB->PITZG_pp8BInneZrodla},
        {1025, podatek->PITZG_pp1PodatekEmerytury},
        {3025, podatek->PITZG_pp3PodatekInneZrodla},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr);
        TDataTransferItem* item = m.item(static_cast<uint16_t>(c.nr));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(m.nodeOf(item), c.node);
    }
    // The second bit of 15e must reach the second item of the same choice whose first item belongs
    // to the fourteen starting answers.
    EXPECT_EQ(m.nodeOf(m.item(u"5015_2")),
              dzB->PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm->ZKilkuStosunkowPrawnych);
}

TEST(PITZGMap, TheFormStopsInitializingAfterRegistrationAlsoWhenItThrows) {
    ZGAnnex a;
    TPITZG* zg = a.add();
    {
        Mapped m(zg);
        // A form left in its initializing state after registration would fail here, before the
        // throwing case is tried on another annex.
        EXPECT_FALSE(zg->GetInitializing());
    }
    // A symbol registered before makes the map stop at its first row.
    TPITZG* other = a.add();
    // MappedForm is used instead of Mapped because an item has to be put into the transfer form
    // before the map runs.
    MappedForm strict(other);
    strict.form->add(u"101_1", dtt_Text, u"PITZG.Zajete.Tekst");
    // The exception leaves the registration half done, so the check after it proves that the
    // initializing state is ended on the way out as well as on a normal return.
    EXPECT_THROW(strict.registerWith([&](TDataTransferForm& f) {
        RegisterPITZGItems(*other, f, MissingFields::Fail);
    }),
                 AssertionFailure);
    EXPECT_FALSE(other->GetInitializing());
}

// ---- PIT/DS, PIT/BR ----

struct IncomeAnnexes {
    // The order of these members matters: pit comes from calc, and the three annexes come from
    // pit.
    pitskala_test::TestSet calc = NewSet(Rodzaj::Razem);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    TPITB* pitb = pit->VimoB->GetVimoB(kdPod)->AddPITB();
    TPITDS* pitds = pit->VimoDS->GetVimoDS(kdPod)->AddPITDS();
    TPITBR* pitbr = pit->VimoBR->GetVimoBR(kdPod)->AddPITBR();
};

TEST(PITDSMap, RowsCarryTheirElementInTheUserSymbolAndLeaveTheGapsEmpty) {
    IncomeAnnexes a;
    Mapped m(a.pitds);
    TDataTransferItem* place = m.item(64);
    ASSERT_NE(place, nullptr);
    // The user symbol reads section, element, printed entry. Element 2 of C begins at 64 with
    // printed entry 14; element 3 begins at 84, so 88 is four further on and reads C.3.18.
    EXPECT_EQ(place->getUserSymbol(), u"C.2.14");
    EXPECT_EQ(m.nodeOf(place),
              a.pitds->PITDS_DaneDotyczaceDSPRWspolLubSp_2->PITDS_MiejsceProwadzeniaDSPRWspolLubSp);
    EXPECT_EQ(m.nodeOf(m.item(88)),
              a.pitds->PITDS_DaneDotyczaceDSPRWspolLubSp_3->PITDS_UdzialDSPRWspolLubSp);
    EXPECT_EQ(m.item(88)->getUserSymbol(), u"C.3.18");
    EXPECT_EQ(m.nodeOf(m.item(33)),
              a.pitds->PITDS_DaneDotyczaceDSPRIndywid_3->PITDS_DochodStrataDSPRIndywid);
    EXPECT_EQ(m.item(33)->getUserSymbol(), u"B.3.13");
    EXPECT_EQ(m.item(108)->getUserSymbol(), u"D.28");
    EXPECT_EQ(m.nodeOf(m.item(108)), a.pitds->PITDS_LacznaStrata);
    EXPECT_EQ(m.nodeOf(m.item(2)), a.pitds->PITDS_Rok);
    EXPECT_EQ(m.item(1)->getUserSymbol(), u"1");
    // Both ends of a range are included. The first pair is written with its type so that the
    // element type of the list can be deduced; the others follow it.
    for (auto [from, to] :
         {std::pair{14, 16}, {24, 26}, {34, 43}, {55, 63}, {75, 83}, {95, 104}, {109, 120}})
        for (int nr = from; nr <= to; ++nr)
            EXPECT_EQ(m.item(static_cast<uint16_t>(nr)), nullptr) << nr;
    // The count agrees with the gaps: numbers run to 108, and the six ranges below that leave out
    // 3 + 3 + 10 + 9 + 9 + 10 = 44, which gives 64.
    EXPECT_EQ(m.form->itemCount(), 64);
}

TEST(PITBRMap, ExtraActivityBitsResearchUnitsAndGaps) {
    IncomeAnnexes a;
    Mapped m(a.pitbr);
    TDataTransferItem* post = m.item(72);
    ASSERT_NE(post, nullptr);
    // Research units lie 20 numbers apart but repeat the same printed entries: 43 is 23 + 20 in
    // unit 2, and 72 is 32 + 40 in unit 3.
    EXPECT_EQ(post->getUserSymbol(), u"D.3.32");
    EXPECT_EQ(
        m.nodeOf(post),
        a.pitbr->PITBR_DaneJednostkiNaukowej_3->PITBR_AdresSiedzibyJednostkiNaukowej->PITBR_Poczta);
    EXPECT_EQ(
        m.nodeOf(m.item(43)),
        a.pitbr->PITBR_DaneJednostkiNaukowej_2->PITBR_AdresSiedzibyJednostkiNaukowej->PITBR_Kraj);
    EXPECT_EQ(m.item(43)->getUserSymbol(), u"D.2.23");
    EXPECT_EQ(m.nodeOf(m.item(22)),
              a.pitbr->PITBR_DaneJednostkiNaukowej_1->PITBR_NazwaPelnaJednostkiNaukowej);

    const struct {
        int entry;
        TPITBR_DodatkDzialan* choice;
    } extras[] = {
        {9, a.pitbr->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1
                ->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan},
        {15, a.pitbr->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2
                 ->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan},
    };
    for (const auto& e : extras) {
        SCOPED_TRACE(e.entry);
        // The subfield number comes from the entry: 9 gives 1009 with user symbol 9a, and 15 gives
        // 1015 with 15a.
        TDataTransferItem* sub = m.item(static_cast<uint16_t>(1000 + e.entry));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->getUserSymbol(), decimal(e.entry) + u"a");
        EXPECT_EQ(sub->ParentItem(), m.item(static_cast<uint16_t>(e.entry)));
        EXPECT_EQ(m.nodeOf(sub), e.choice);
        const std::u16string bits = decimal(1000 + e.entry);
        EXPECT_EQ(m.nodeOf(m.item(bits + u"_1")), e.choice->Tak);
        EXPECT_EQ(m.nodeOf(m.item(bits + u"_2")), e.choice->Nie);
    }
    EXPECT_EQ(m.nodeOf(m.item(u"7_2")), a.pitbr->PITBR_PodatnikMikroprzedsiebiorMalySredni->Nie);
    EXPECT_EQ(m.nodeOf(m.item(u"21_3")), a.pitbr->PITBR_RodzajBadanNaukowych->BadaniaPrzemyslowe);
    EXPECT_EQ(m.nodeOf(m.item(17)), a.pitbr->PITBR_KwKosztKwalifikPodlegOdlicz);
    // 17 and 18 lead to fields whose names share a long beginning, so both are checked to catch a
    // swap.
    EXPECT_EQ(m.nodeOf(m.item(18)), a.pitbr->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG);
    EXPECT_EQ(m.nodeOf(m.item(1)),
              a.pitbr->PITBR_DaneIdentyfikacyjne->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
    EXPECT_EQ(m.nodeOf(m.item(5)), a.pitbr->PITBR_DaneIdentyfikacyjne->PierwszeImie);
    for (auto [from, to] : {std::pair{33, 41}, {53, 61}, {73, 80}})
        for (int nr = from; nr <= to; ++nr)
            EXPECT_EQ(m.item(static_cast<uint16_t>(nr)), nullptr) << nr;
    // The yes/no entries make their bit sets; the bits of 9a and 15a join those subfields.
    for (uint16_t set : {7, 19, 20, 21, 1009, 1015})
        EXPECT_NE(dynamic_cast<TDataTransferBits*>(m.item(set)), nullptr) << set;
    // The 4 stands for the sets of 7, 19, 20 and 21, which come into being with their bits. 1009
    // and 1015 are subfields already counted in the 65.
    EXPECT_EQ(m.form->itemCount(), 65 + 4);
}

} // namespace
} // namespace vimo::transfer::maps::test
