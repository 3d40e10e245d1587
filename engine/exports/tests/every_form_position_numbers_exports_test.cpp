// The position-number lookup over a set that holds a form of every kind with a field map, made
// in the order the lookup's own listing makes them (spouses filing separately, so that every
// return of either person is allowed).

#include "EngineSetLib.h"

#include <set>
#include <string>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

std::string narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

std::u16string upper(std::u16string s) {
    for (auto& ch : s)
        if (ch >= u'a' && ch <= u'z')
            ch = static_cast<char16_t>(ch - u'a' + u'A');
    return s;
}

class EveryFormPositionNumbers : public EngineSetTest {
protected:
    // Every item of the form answers, by its path, the number text it carries (its user
    // symbol, else its symbol, else its number); a bit of a bit set answers its set's symbol,
    // so only its being listed is asked. A path an earlier form listed is asked once.
    void expectListed(IDataTransferForm* form, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(form);
        ++forms_;
        for (int32_t i = 0; i < form->ItemCount(); ++i) {
            auto item = own(form->GetItem(i));
            const std::u16string path = str(item->GetAnalytic());
            if (path.empty() || !seen_.insert(upper(path)).second)
                continue;
            std::u16string expected = str(item->GetUserSymbol());
            if (expected.empty())
                expected = str(item->GetSymbol());
            const std::u16string answer = str(engine().analyticToNumber(Arg(path)));
            if (expected.find(u'_') != std::u16string::npos)
                EXPECT_FALSE(answer.empty()) << narrow(path);
            else
                EXPECT_EQ(answer, expected) << narrow(path);
        }
    }

    std::set<std::u16string> seen_;
    int forms_ = 0;
};

TEST_F(EveryFormPositionNumbers, EveryRegisteredPathOfTheListingsFormsAnswers) {
    auto set = engine().newSet(rrMalzonkowOsobno);
    set->SetNoRemoveForms(1);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    expectListed(pit36.get(), "PIT-36");
    expectListed(own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 1)).get(), "PIT/B");
    expectListed(own(pit36->GetDataTransferPITDS(kogo_podatnika, 0, 1)).get(), "PIT/DS");
    expectListed(own(pit36->GetDataTransferPITZ(kogo_podatnika, 0, 1)).get(), "PIT/Z");
    expectListed(own(pit36->GetDataTransferPITZG(kogo_podatnika, 0, 1)).get(), "PIT/ZG");
    expectListed(own(pit36->GetDataTransferPITBR(kogo_podatnika, 0, 1)).get(), "PIT/BR");
    expectListed(own(pit36->GetDataTransferPITM(kogo_podatnika, 0, 1)).get(), "PIT/M");
    expectListed(own(pit36->GetDataTransferSPRMT(kogo_podatnika, 0, 1)).get(), "SPR/MT");
    auto sser = own(pit36->GetDataTransferSSER(kogo_podatnika, 0, 1));
    expectListed(sser.get(), "SSE-R");
    expectListed(own(sser->GetDataTransferSSEA(0, 1)).get(), "SSE/A");
    expectListed(own(sser->GetDataTransferSSERA(0, 1)).get(), "SSE-R/A");
    expectListed(own(pit36->GetDataTransferPITD(0, 1)).get(), "PIT/D");
    expectListed(own(pit36->GetDataTransferPIT2K(0, 1)).get(), "PIT-2K");
    expectListed(own(pit36->GetDataTransferPITO(0, 1)).get(), "PIT/O");
    expectListed(own(pit36->GetDataTransferORDZU(0, 1)).get(), "ORD-ZU");
    expectListed(own(pit36->GetDataTransferUSP1(0, 1)).get(), "USP1");
    expectListed(own(set->GetPITSkala(kogo_malzonka, 1, rp_PIT37)).get(), "PIT-37");
    expectListed(own(set->GetPIT36L(kogo_podatnika, 1)).get(), "PIT-36L");
    expectListed(own(set->GetPIT38(kogo_podatnika, 1)).get(), "PIT-38");
    expectListed(own(set->GetPIT39(kogo_podatnika, 1)).get(), "PIT-39");
    auto pit28 = own(set->GetPIT28(kogo_podatnika, 1));
    expectListed(pit28.get(), "PIT-28");
    expectListed(own(pit28->GetDataTransferPIT28A(0, 1)).get(), "PIT-28/A");
    expectListed(own(pit28->GetDataTransferPIT28B(0, 1)).get(), "PIT-28/B");
    expectListed(own(set->GetPITCFC(kogo_podatnika, 0, 1)).get(), "PIT/CFC");
    expectListed(own(set->GetZAP3(kogo_podatnika, 1)).get(), "ZAP-3");
    expectListed(own(set->GetPIT16A(kogo_podatnika, 1)).get(), "PIT-16A");
    expectListed(own(set->GetPIT19A(kogo_podatnika, 1)).get(), "PIT-19A");
    expectListed(own(set->GetPIT11(kogo_podatnika, 0, 1)).get(), "PIT-11");
    expectListed(own(set->GetPITR(kogo_podatnika, 0, 1)).get(), "PIT-R");
    expectListed(own(set->GetPIT40A11A(kogo_podatnika, 0, 1)).get(), "PIT-40A/11A");
    expectListed(own(set->GetPIT8C(kogo_podatnika, 0, 1)).get(), "PIT-8C");
    EXPECT_EQ(forms_, 31);
}

// The payment orders of the other two kinds share the first kind's map and its paths.
TEST_F(EveryFormPositionNumbers, PaymentOrderPathsAnswerTheirPrintedNumbers) {
    EXPECT_EQ(str(engine().analyticToNumber(Arg(u"USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst"))),
              u"06");
    EXPECT_EQ(str(engine().analyticToNumber(
                  Arg(u"USPW.USPW_PieczecDataPodpisZobowiazanego.USPW_ppPodpis.Tekst"))),
              u"14b");
    EXPECT_EQ(str(engine().analyticToNumber(Arg(u"uspw.uspw_kwota.uspw_ppzapiskwotyslownie"))),
              u"05b");
    EXPECT_EQ(str(engine().analyticToNumber(
                  Arg(u"SPRMT.SPRMT_WielkSprzedTowIUs\u0142ugObjetDecyz.Tekst"))),
              u"28");
    EXPECT_EQ(str(engine().analyticToNumber(Arg(u"ZAP3.ZAP3_KodSWIFT.Tekst"))), u"35a");
    EXPECT_EQ(str(engine().analyticToNumber(Arg(u"PITCFC.CelZlozenia.KorektaZeznania.Logiczny"))),
              u"7");
}

} // namespace
