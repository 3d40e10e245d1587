#include "EngineSetLib.h"

#include <set>
#include <string>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

std::u16string asUpper(std::u16string s) {
    for (auto& ch : s)
        if (ch >= u'a' && ch <= u'z')
            ch = static_cast<char16_t>(ch - u'a' + u'A');
    return s;
}

std::u16string decimal(uint16_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

class PositionNumbers : public EngineSetTest {
protected:
    std::u16string number(std::u16string_view path) {
        return str(engine().analyticToNumber(Arg(path)));
    }

    // Every item of the form answers, by its path, the number text it carries (its user
    // symbol, else its symbol, else its number), unless an earlier form listed the path; a
    // bit of a bit set answers its set's symbol, so only its being listed is asked. The paths
    // of every item of a form begin with the same word.
    void expectListed(IDataTransferForm* form, const char* name, bool ownMap) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(form);
        std::u16string firstWord;
        for (int32_t i = 0; i < form->ItemCount(); ++i) {
            auto item = own(form->GetItem(i));
            const std::u16string path = str(item->GetAnalytic());
            if (path.empty())
                continue;
            const std::u16string word = path.substr(0, path.find(u'.'));
            if (firstWord.empty())
                firstWord = word;
            EXPECT_EQ(word, firstWord) << std::string(path.begin(), path.end());
            // A form without a map of its own ends every path in the kind of its value.
            if (!ownMap) {
                const std::u16string last = path.substr(path.rfind(u'.') + 1);
                EXPECT_TRUE(last == u"Tekst" || last == u"Liczba" || last == u"Kwota" ||
                            last == u"Data" || last == u"Wyliczeniowy" || last == u"Logiczny")
                    << std::string(path.begin(), path.end());
            }
            if (!seen_.insert(asUpper(path)).second)
                continue;
            std::u16string expected = str(item->GetUserSymbol());
            if (expected.empty())
                expected = str(item->GetSymbol());
            if (expected.empty())
                expected = decimal(item->GetnrPola());
            const std::u16string answer = number(path);
            if (expected.find(u'_') != std::u16string::npos)
                EXPECT_FALSE(answer.empty()) << std::string(path.begin(), path.end());
            else
                EXPECT_EQ(answer, expected) << std::string(path.begin(), path.end());
        }
    }

    std::set<std::u16string> seen_;
};

TEST_F(PositionNumbers, EveryPathOfEveryMappedKindAnswersItsItemsNumber) {
    auto set = engine().newSet(rrMalzonkowOsobno);
    // The PIT/B stays after its listing, so the PIT/BR that follows it may be added.
    set->SetNoRemoveForms(1);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    expectListed(pit36.get(), "PIT-36", true);
    expectListed(own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 1)).get(), "PIT/B", true);
    expectListed(own(pit36->GetDataTransferPITBR(kogo_podatnika, 0, 1)).get(), "PIT/BR", true);
    expectListed(own(pit36->GetDataTransferPITZG(kogo_podatnika, 0, 1)).get(), "PIT/ZG", true);
    expectListed(own(pit36->GetDataTransferPITDS(kogo_podatnika, 0, 1)).get(), "PIT/DS", true);
    // The PIT-2K joins the PIT/D the host holds.
    auto pitd = own(pit36->GetDataTransferPITD(0, 1));
    expectListed(pitd.get(), "PIT/D", true);
    expectListed(own(pit36->GetDataTransferPIT2K(0, 1)).get(), "PIT-2K", true);
    expectListed(own(pit36->GetDataTransferORDZU(0, 1)).get(), "ORD-ZU", true);
    auto sser = own(pit36->GetDataTransferSSER(kogo_podatnika, 0, 1));
    expectListed(sser.get(), "SSE-R", true);
    expectListed(own(sser->GetDataTransferSSERA(0, 1)).get(), "SSE-R/A", true);
    expectListed(own(sser->GetDataTransferSSEA(0, 1)).get(), "SSE/A", true);
    expectListed(own(pit36->GetDataTransferPITO(0, 1)).get(), "PIT/O", true);
    auto pit37 = own(set->GetPITSkala(kogo_malzonka, 1, rp_PIT37));
    expectListed(pit37.get(), "PIT-37", true);
    expectListed(own(set->GetPIT38(kogo_podatnika, 1)).get(), "PIT-38", true);
    auto pit39 = own(set->GetPIT39(kogo_podatnika, 1));
    expectListed(pit39.get(), "PIT-39", true);
    auto pit36l = own(set->GetPIT36L(kogo_malzonka, 1));
    expectListed(pit36l.get(), "PIT-36L", true);
    expectListed(own(pit36l->GetDataTransferPITB(0, 1)).get(), "PIT/B of PIT-36L", true);
    expectListed(own(pit36l->GetDataTransferPITZ(0, 1)).get(), "PIT/Z", true);
    auto pit28 = own(set->GetPIT28(kogo_malzonka, 1));
    expectListed(pit28.get(), "PIT-28", true);
    expectListed(own(pit28->GetDataTransferPIT28A(0, 1)).get(), "PIT-28/A", true);
    expectListed(own(pit28->GetDataTransferPIT28B(0, 1)).get(), "PIT-28/B", true);
    expectListed(own(set->GetPIT11(kogo_podatnika, 0, 1)).get(), "PIT-11", true);
    expectListed(own(set->GetPITR(kogo_podatnika, 0, 1)).get(), "PIT-R", true);
    expectListed(own(set->GetPIT40A11A(kogo_podatnika, 0, 1)).get(), "PIT-40A/11A", true);
    expectListed(own(set->GetPIT8C(kogo_podatnika, 0, 1)).get(), "PIT-8C", true);
}

TEST_F(PositionNumbers, PathsNoFormListsAnswerNothing) {
    // A path without the value word its map's path ends in, one its map lacks, a kind no form
    // has, a path that is only a form's word.
    for (const char16_t* path : {u"PITZ.PITZ_WszystkiePrzychody",
                                 u"PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG",
                                 u"PITXX.Pole.Kwota", u"PIT11", u"PIT37.", u"."}) {
        SCOPED_TRACE(std::string(path, path + std::char_traits<char16_t>::length(path)));
        EXPECT_EQ(number(path), u"");
    }
}

} // namespace
