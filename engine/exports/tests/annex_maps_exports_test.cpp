// The annexes' maps through the exports: filled by field number, calculated, read back.

#include "EngineSetLib.h"

#include <cstdint>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class AnnexMapsExports : public EngineSetTest {
protected:
    static int64_t amount(IDataTransferForm* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        EXPECT_TRUE(item) << nr;
        return item ? item->GetAsCurr() : -1;
    }
    static std::u16string text(IDataTransferForm* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        EXPECT_TRUE(item) << nr;
        return item ? str(item->GetAsText()) : u"";
    }
};

// Business run alone and a half share in a partnership, part of each abroad; the PIT-36 takes
// the domestic totals of the first PIT/B of each person.
TEST_F(AnnexMapsExports, PITBTotalsReachTheJointPIT36) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    auto pitb = own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 1));
    auto spouses = own(pit36->GetDataTransferPITB(kogo_malzonka, 0, 1));
    ASSERT_TRUE(pitb);
    ASSERT_TRUE(spouses);
    type(pitb.get(), 1010, u"100000,00");
    type(pitb.get(), 2010, u"20000,00");
    type(pitb.get(), 1011, u"40000,00");
    type(pitb.get(), 2011, u"5000,00");
    type(pitb.get(), 3011, u"Niemcy");
    type(pitb.get(), 20, u"50");
    type(pitb.get(), 1024, u"10000,00");
    type(pitb.get(), 1026, u"4000,00");
    type(pitb.get(), 3027, u"Czechy");
    type(spouses.get(), 1016, u"30000,00");
    set->Calculate();

    EXPECT_EQ(amount(pitb.get(), 10), zl(120000));
    EXPECT_EQ(amount(pitb.get(), 11), zl(45000));
    EXPECT_EQ(amount(pitb.get(), 12), zl(75000));
    // The taxpayer's half of the partnership.
    EXPECT_EQ(amount(pitb.get(), 1025), zl(5000));
    EXPECT_EQ(amount(pitb.get(), 1027), zl(2000));
    EXPECT_EQ(amount(pitb.get(), 1052), zl(105000));
    EXPECT_EQ(amount(pitb.get(), 2052), zl(20000));
    EXPECT_EQ(amount(pitb.get(), 52), zl(125000));
    EXPECT_EQ(amount(pitb.get(), 1053), zl(42000));
    EXPECT_EQ(amount(pitb.get(), 53), zl(47000));
    EXPECT_EQ(amount(pitb.get(), 54), zl(78000));
    // A country typed under the costs is the revenue's country; one typed under any of the
    // partnership's amounts is the taxpayer's revenue country.
    EXPECT_EQ(text(pitb.get(), 3010), u"Niemcy");
    EXPECT_EQ(text(pitb.get(), 3024), u"Czechy");
    EXPECT_EQ(text(pitb.get(), 3025), u"Czechy");
    auto dup = own(pitb->FindItem(uint16_t{3027}));
    EXPECT_EQ(dup->GetIsDuplikat(), 1);
    EXPECT_EQ(own(dup->GetSourceItem()).get(), own(pitb->FindItem(uint16_t{3024})).get());
    EXPECT_EQ(str(dup->GetUserSymbol()), u"27c");

    EXPECT_EQ(amount(pit36.get(), 1053), zl(105000));
    EXPECT_EQ(amount(pit36.get(), 1054), zl(42000));
    EXPECT_EQ(amount(pit36.get(), 1104), zl(30000));
    EXPECT_EQ(amount(spouses.get(), 1052), zl(30000));
}

TEST_F(AnnexMapsExports, PITDAndPIT2KByFieldNumber) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    ASSERT_TRUE(pit37);
    auto pit2k = own(pit37->GetDataTransferPIT2K(0, 1));
    ASSERT_TRUE(pit2k);
    auto pitd = own(pit37->GetDataTransferPITD(0, 0));
    ASSERT_TRUE(pitd);
    type(pitd.get(), 1010, u"2010");
    type(pitd.get(), 6010, u"1234,00");
    type(pitd.get(), 2027, u"1000,00");
    own(pitd->FindItem(uint16_t{1007}))->SetAsBool(1);
    own(pit2k->FindItem(Arg(u"9_2")))->SetAsBool(1);
    type(pit2k.get(), 12, u"2005");
    type(pit2k.get(), 10, u"80000,00");
    set->Calculate();

    EXPECT_EQ(text(pitd.get(), 1010), u"2010");
    // The relief the taxpayer computed is the deduction.
    EXPECT_EQ(amount(pitd.get(), 10), zl(1234));
    // 30 % of the further expenses of the housing savings account.
    EXPECT_EQ(amount(pitd.get(), 27), zl(300));
    EXPECT_EQ(amount(pitd.get(), 29), zl(300));
    EXPECT_EQ(own(pitd->FindItem(uint16_t{1007}))->GetAsBool(), 1);

    auto kinds = own(pit2k->FindItem(uint16_t{9}));
    ASSERT_TRUE(kinds);
    const TSetOfByte bits = kinds->GetAsBits();
    EXPECT_TRUE(bits.contains(1));
    EXPECT_FALSE(bits.contains(0));
    EXPECT_EQ(own(pit2k->FindItem(Arg(u"9_1")))->GetAsBool(), 0);
    EXPECT_EQ(text(pit2k.get(), 12), u"2005");
    EXPECT_EQ(amount(pit2k.get(), 10), zl(80000));
}

TEST_F(AnnexMapsExports, SSERWithItsAnnexesByFieldNumber) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    auto sser = own(pit36->GetDataTransferSSER(kogo_podatnika, 0, 1));
    ASSERT_TRUE(sser);
    auto ssera = own(sser->GetDataTransferSSERA(0, 1));
    auto ssea = own(sser->GetDataTransferSSEA(0, 1));
    ASSERT_TRUE(ssera);
    ASSERT_TRUE(ssea);
    // The person's surname is the one the return gives.
    type(pit36.get(), 11, u"Kowalski");
    type(sser.get(), 26, u"3000,00");
    type(sser.get(), 27, u"1000,00");
    type(sser.get(), 35, u"50000,00");
    type(sser.get(), 1036, u"10000,00");
    type(ssera.get(), 163, u"maszyny");
    type(ssera.get(), 161, u"2500,00");
    type(ssea.get(), 40, u"ul. Długa 1");
    set->Calculate();

    EXPECT_EQ(text(sser.get(), 106), u"Kowalski");
    EXPECT_EQ(str(own(sser->FindItem(uint16_t{106}))->GetUserSymbol()), u"6a nazwisko");
    EXPECT_EQ(amount(sser.get(), 30), zl(4000));
    EXPECT_EQ(amount(sser.get(), 37), zl(40000));
    EXPECT_EQ(own(sser->FindItem(uint16_t{73}))->GetAsInt(), 1);
    EXPECT_EQ(own(sser->FindItem(uint16_t{74}))->GetAsInt(), 1);
    EXPECT_EQ(text(ssera.get(), 163), u"maszyny");
    EXPECT_EQ(amount(ssera.get(), 161), zl(2500));
    EXPECT_EQ(text(ssea.get(), 40), u"ul. Długa 1");
    for (IDataTransferForm* form :
         {static_cast<IDataTransferForm*>(sser.get()), static_cast<IDataTransferForm*>(ssera.get()),
          static_cast<IDataTransferForm*>(ssea.get())}) {
        auto document = own(form->FindItem(uint16_t{600}));
        ASSERT_TRUE(document);
        EXPECT_EQ(str(document->GetUserSymbol()), u"2. Nr dok");
        EXPECT_EQ(own(form->GetItem(1)).get(), document.get());
    }
}

TEST_F(AnnexMapsExports, ORDZUByFieldNumber) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    auto ordzu = own(pit36->GetDataTransferORDZU(0, 1));
    ASSERT_TRUE(ordzu);
    EXPECT_FALSE(own(ordzu->FindItem(uint16_t{3})));
    type(ordzu.get(), 13, u"Korekta przychodu.");
    // The spouse's surname is the one the return gives.
    type(pit36.get(), 24, u"Nowak");
    own(ordzu->FindItem(Arg(u"201_1")))->SetAsBool(1);
    set->Calculate();
    EXPECT_EQ(text(ordzu.get(), 13), u"Korekta przychodu.");
    EXPECT_EQ(text(ordzu.get(), 9), u"Nowak");
    EXPECT_EQ(own(ordzu->FindItem(Arg(u"201_1")))->GetAsBool(), 1);
    EXPECT_EQ(own(ordzu->FindItem(Arg(u"101_1")))->GetAsBool(), 0);
}

// The PIT-36 quotes the PIT/BR positions by their paths; the PIT/BR map numbers them.
TEST_F(AnnexMapsExports, PIT36CaptionsQuoteThePITBRPositions) {
    EXPECT_EQ(str(engine().analyticToNumber(Arg(u"PITBR.PITBR_KwKosztKwalifikPodlegOdlicz.Kwota"))),
              u"17");
    EXPECT_EQ(str(engine().analyticToNumber(
                  Arg(u"PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG.Kwota"))),
              u"18");
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    set->Calculate();
    for (uint16_t nr : {uint16_t{161}, uint16_t{162}}) {
        auto shown = own(pit36->FindItem(nr));
        ASSERT_TRUE(shown) << nr;
        EXPECT_EQ(str(shown->Caption()),
                  u"Kwota kosztów kwalifikowanych wykazana w poz. 18 załącznika PIT/BR");
    }
    auto question = own(pit36->FindItem(uint16_t{1165}));
    ASSERT_TRUE(question);
    const std::u16string caption = str(question->Caption());
    const std::u16string first = u"Czy program ma obliczyć kwotę w poz. 165 jako różnicę kwot z "
                                 u"poz. 17 z PIT/BR podatnika i poz. 163 z PIT-36?\r\nUwaga: ";
    EXPECT_EQ(caption.substr(0, first.size()), first);
}

// A joint PIT-36 with a PIT/B and a PIT/BR of the taxpayer and a PIT/ZG of the spouse, filled by
// field number: the annexes compute as they do on the calc forms.
TEST_F(AnnexMapsExports, PITBPITBRAndPITZGOfAJointPIT36ByFieldNumber) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    auto pitb = own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 1));
    ASSERT_TRUE(pitb);
    auto pitbr = own(pit36->GetDataTransferPITBR(kogo_podatnika, 0, 1));
    ASSERT_TRUE(pitbr);
    // The host fills the new annex with its default values.
    set->SetinitializingValues(1);
    auto pitzg = own(pit36->GetDataTransferPITZG(kogo_malzonka, 0, 1));
    set->SetinitializingValues(0);
    ASSERT_TRUE(pitzg);

    // The business income of the PIT/B caps the costs carried from earlier years.
    type(pitb.get(), 1010, u"5000,00");
    type(pitb.get(), 1011, u"0,00");
    type(pitbr.get(), 16, u"8000,00");
    // 30 % of the social security costs, asked for through 9a.
    type(pitbr.get(), 8, u"10000,00");
    own(pitbr->FindItem(Arg(u"1009_1")))->SetAsBool(1);

    // The annex of a PIT-36 starts with one employer and no commuting: the lowest cost limit.
    EXPECT_EQ(own(pitzg->FindItem(Arg(u"3008_1")))->GetAsBool(), 1);
    EXPECT_EQ(own(pitzg->FindItem(Arg(u"4008_1")))->GetAsBool(), 1);
    EXPECT_EQ(own(pitzg->FindItem(uint16_t{5021}))->GetAsBool(), 1);
    type(pitzg.get(), 1008, u"10000,00");
    type(pitzg.get(), 2008, u"5000,00");
    type(pitzg.get(), 6008, u"4000,00");
    type(pitzg.get(), 1017, u"300,00");
    type(pitzg.get(), 1011, u"200,00");
    type(pitzg.get(), 2011, u"50,00");
    set->Calculate();

    EXPECT_EQ(amount(pitb.get(), 12), zl(5000));
    EXPECT_EQ(amount(pitbr.get(), 9), zl(3000));
    EXPECT_EQ(amount(pitbr.get(), 18), zl(5000));
    // Tickets above the limit are deducted in full.
    EXPECT_EQ(amount(pitzg.get(), 8), zl(6000));
    EXPECT_EQ(amount(pitzg.get(), 17), zl(300));
    EXPECT_EQ(amount(pitzg.get(), 11), zl(150));
    EXPECT_EQ(amount(pitzg.get(), 26), zl(6450));
    // The PIT-36 shows the taxpayer's qualified costs of the PIT/BR.
    EXPECT_EQ(amount(pit36.get(), 161), zl(5000));
}

} // namespace
