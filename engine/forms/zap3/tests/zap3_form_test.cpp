/*
 * Drives a ZAP-3 form inside a real set and compares the messages left on single fields with their
 * full Polish texts. Each test fills fields through the Zap3 fixture, runs the calculations and
 * then reads values or messages, so an edit shows its effect only after the next Run. The set's
 * CheckAllErrors switch is part of what is tested: some messages appear only with it on, others in
 * both states. Where a test compares the whole list from Texts, an additional message on that
 * field fails it too.
 */
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/zap3/ZAP3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo {
namespace {

// Collects the texts in the order the node holds them, so a comparison with a vector checks
// number, order and wording at once.
std::vector<std::u16string> Texts(TFormNode* ANode) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        out.push_back(ANode->Errors().GetError(i)->Text());
    return out;
}

// Looser than comparing Texts: other messages on the node do not matter. It suits fields where
// several checks may speak together.
bool Has(TFormNode* ANode, const std::u16string& AText) {
    for (const auto& t : Texts(ANode))
        if (t == AText)
            return true;
    return false;
}

// The set is held by NodePtr and form is a bare pointer to the form added to it, so form must not
// be used once the fixture is gone.
struct Zap3 {
    // Calculates once before the test types anything, so the later runs start from a form that has
    // already been calculated. ACheckAll is applied before the form is added.
    explicit Zap3(bool ACheckAll = true) : set(NewRoot<TZestawFormularzy>(rroPodatnika)) {
        set->SetCheckAllErrors(ACheckAll);
        form = set->AddForm<TZAP3>(kdPod);
        Run();
    }
    void Run() { set->GlobalSettings()->PerformCalculations(); }
    NodePtr<TZestawFormularzy> set;
    TZAP3* form = nullptr;
};

const std::u16string kZlyRachunek = u"Pełny numer rachunku wydaje się niepoprawny.";

// The first two digits of a Polish account number are its check digits. The second number differs
// from the first only there, 62 instead of 61, so the checksum alone makes it wrong. Its blanks
// and dash must survive, while the valid one is reduced to 26 digits.
TEST(Zap3Account, ValidNumberLosesBlanksAndDashesWrongOneStaysAsTyped) {
    Zap3 z;
    z.form->ZAP3_NumerIBAN->SetValue(u"61 1090-1014 0000 0712 1981 2874");
    z.Run();
    EXPECT_EQ(z.form->ZAP3_NumerIBAN->Value(), u"61109010140000071219812874");
    EXPECT_FALSE(Has(z.form->ZAP3_NumerIBAN, kZlyRachunek));

    const std::u16string zly = u"62 1090-1014 0000 0712 1981 2874";
    z.form->ZAP3_NumerIBAN->SetValue(zly);
    z.Run();
    EXPECT_EQ(z.form->ZAP3_NumerIBAN->Value(), zly);
    EXPECT_TRUE(Has(z.form->ZAP3_NumerIBAN, kZlyRachunek));
    // Not only with CheckAllErrors.
    z.set->SetCheckAllErrors(false);
    z.Run();
    EXPECT_EQ(Texts(z.form->ZAP3_NumerIBAN), std::vector<std::u16string>{kZlyRachunek});
}

// The first number is the German account without its country code and check digits. With a foreign
// bank country it is not reported as a wrong number, but the code and SWIFT are asked for.
// Prefixing DE89 and giving a SWIFT code clears both fields.
TEST(Zap3Account, ForeignAccountAsksForSwiftAndCountryCode) {
    Zap3 z;
    z.form->ZAP3_KrajSiedzibyBanku->SetValue(u"Niemcy");
    z.form->ZAP3_NumerIBAN->SetValue(u"370400440532013000");
    z.Run();
    EXPECT_FALSE(Has(z.form->ZAP3_NumerIBAN, kZlyRachunek));
    EXPECT_EQ(Texts(z.form->ZAP3_KodSWIFT),
              std::vector<std::u16string>{
                  u"W przypadku rachunku zagranicznego numer rachunku powinien zawierać kod "
                  u"SWIFT."});
    EXPECT_TRUE(Has(z.form->ZAP3_NumerIBAN, u"Numer rachunku w poz. " +
                                                z.form->ZAP3_NumerIBAN->NumerPola() +
                                                u" powinien zaczynać się od dwuliterowego kodu "
                                                u"kraju."));

    z.form->ZAP3_NumerIBAN->SetValue(u"DE89370400440532013000");
    z.form->ZAP3_KodSWIFT->SetValue(u"COBADEFFXXX");
    z.Run();
    EXPECT_TRUE(Texts(z.form->ZAP3_KodSWIFT).empty());
    EXPECT_TRUE(Texts(z.form->ZAP3_NumerIBAN).empty());
}

// The country belongs only to accounts held abroad, so Poland is reported however it is written.
// Each spelling gets a new fixture, which keeps the switched-off CheckAllErrors of one pass from
// reaching the next.
TEST(Zap3Account, PolandIsNoBankCountryInAnyCase) {
    for (const char16_t* kraj : {u"polska", u"POLSKA", u"Polska"}) {
        Zap3 z;
        z.form->ZAP3_KrajSiedzibyBanku->SetValue(kraj);
        z.Run();
        EXPECT_EQ(Texts(z.form->ZAP3_KrajSiedzibyBanku),
                  std::vector<std::u16string>{
                      u"Kraj siedziby banku (oddziału) podać, gdy rachunek jest prowadzony za "
                      u"granicą - popraw wprowadzone dane."});
        // Unlike the wrong account number, this message goes away when CheckAllErrors is off.
        z.set->SetCheckAllErrors(false);
        z.Run();
        EXPECT_TRUE(Texts(z.form->ZAP3_KrajSiedzibyBanku).empty());
    }
}

// 1234563218 passes the NIP check: the weighted sum of its first nine digits is 118, and 118 mod
// 11 gives the last digit, 8. The form therefore strikes out the PESEL caption by itself and
// leaves the NIP one empty.
TEST(Zap3Representative, ValidNipStrikesPeselUntilCleared) {
    Zap3 z;
    // True here means that the representative signs, which is what makes the identifier required
    // at the end of the test.
    z.form->ZAP3_SkresleniePodpisSkladajacego->SetValue(true);
    z.form->ZAP3_NumerIDOsReprezentujacej->SetValue(u"1234563218");
    z.Run();
    EXPECT_TRUE(z.form->ZAP3_SkresleniePESELOsReprezentujacej->Value());
    EXPECT_TRUE(z.form->ZAP3_SkreslenieNIPOsReprezentujacej->Empty());
    EXPECT_TRUE(Texts(z.form->ZAP3_NumerIDOsReprezentujacej).empty());

    // The strike-out was set by the calculation, so it has to disappear together with the number
    // it was derived from.
    z.form->ZAP3_NumerIDOsReprezentujacej->SetEmpty(true);
    z.Run();
    EXPECT_FALSE(z.form->ZAP3_SkresleniePESELOsReprezentujacej->Value());
    EXPECT_EQ(Texts(z.form->ZAP3_NumerIDOsReprezentujacej),
              std::vector<std::u16string>{u"Nie podano identyfikatora podatkowego NIP / numer "
                                          u"PESEL osoby reprezentującej składającego."});
}

// Nine digits fit neither the ten of a NIP nor the eleven of a PESEL. In 44051401358 the length
// fits, but the weighted sum is 101, which calls for the check digit 9 instead of 8. The message
// then concerns the struck-out caption, not an unrecognised number.
TEST(Zap3Representative, IdentifierNeitherNipNorPesel) {
    Zap3 z;
    z.form->ZAP3_SkresleniePodpisSkladajacego->SetValue(true);
    auto* id = z.form->ZAP3_NumerIDOsReprezentujacej;
    id->SetValue(u"123456789");
    z.Run();
    EXPECT_EQ(Texts(id), std::vector<std::u16string>{u"Wpisany identyfikator podatkowy nie "
                                                     u"został rozpoznany jako NIP lub numer "
                                                     u"PESEL."});
    // An 11-digit identifier failing the PESEL check keeps the strike-out the user set.
    id->SetValue(u"44051401358");
    z.form->ZAP3_SkresleniePESELOsReprezentujacej->SetValue(true);
    z.Run();
    EXPECT_EQ(Texts(id), std::vector<std::u16string>{u"Przekreślono napis \"numer PESEL\" "
                                                     u"chociaż w poz. " +
                                                     id->NumerPola() + u" wpisano numer PESEL."});
}

// The columns say who signs, while the fields they fill say whose caption is struck out:
// reprezentant goes to the filer's strike-out and skladajacy to the representative's. With neither
// set, the message names both.
TEST(Zap3Signature, TypedSignatureNamesWhoShouldSign) {
    struct Case {
        bool reprezentant, skladajacy;
        std::u16string expected;
    };
    const Case cases[] = {
        {false, true, u"Na formularzu papierowym składający powinien złożyć własnoręczny podpis."},
        {true, false,
         u"Na formularzu papierowym osoba reprezentująca składającego powinna złożyć własnoręczny "
         u"podpis."},
        {false, false,
         u"Na formularzu papierowym składający / osoba reprezentująca składającego powinna złożyć "
         u"własnoręczny podpis."},
    };
    for (const Case& c : cases) {
        // CheckAllErrors is off, so these messages are shown to have no need of it.
        Zap3 z(false);
        z.form->ZAP3_Podpis->SetValue(u"Jan Kowalski");
        z.form->ZAP3_SkresleniePodpisSkladajacego->SetValue(c.reprezentant);
        z.form->ZAP3_SkresleniePodpisOsReprezentujSklad->SetValue(c.skladajacy);
        z.Run();
        EXPECT_EQ(Texts(z.form->ZAP3_Podpis), std::vector<std::u16string>{c.expected});
    }
}

// The two addresses differ only in the letter case of the town, which must still count as equal. A
// flat number added to one of them is enough to make them different and to clear the message.
TEST(Zap3Address, CorrespondenceEqualToHomeIsReportedOnItsPostOffice) {
    Zap3 z;
    TAdresZKrajem* dom = z.form->DaneIdentyfikacyjneIAdres->AdresZamieszkania;
    TAdresZKrajem* kor = z.form->ZAP3_AdresDoKorespondencji;
    auto wpisz = [](TAdresZKrajem* A, const std::u16string& AMiejscowosc) {
        A->Kraj->SetValue(u"Polska");
        A->Wojewodztwo->SetValue(u"mazowieckie");
        A->Powiat->SetValue(u"Warszawa");
        A->Gmina->SetValue(u"Warszawa");
        A->NrDomu->SetValue(u"5");
        A->Miejscowosc->SetValue(AMiejscowosc);
        A->KodPocztowy->SetValue(u"00-950");
        A->Poczta->SetValue(u"Warszawa");
    };
    wpisz(dom, u"Warszawa");
    wpisz(kor, u"WARSZAWA");
    z.Run();
    const std::u16string taki = u"Adres do korespondencji jest taki sam jak adres miejsca "
                                u"zamieszkania - w takim przypadku nie wypełnia się części na "
                                u"adres do korespondencji.";
    EXPECT_EQ(Texts(kor->Poczta), std::vector<std::u16string>{taki});
    // The correspondence address stays out of the synchronisation.
    EXPECT_FALSE(kor->Powiat->Synchronization());

    kor->NrLokalu->SetValue(u"2");
    z.Run();
    EXPECT_TRUE(Texts(kor->Poczta).empty());
}

// The filer is identified by PESEL alone: the NIP choice and the date of birth are disabled.
TEST(Zap3Form, CaptionVersionAndIdentifier) {
    Zap3 z;
    EXPECT_EQ(z.form->Caption(), u"ZAP-3");
    EXPECT_EQ(z.form->GetVersion(), u"3");
    EXPECT_EQ(z.form->SymbolFormularza(), u"ZAP-3");
    auto* nr = z.form->DaneIdentyfikacyjneIAdres->NrIdent;
    EXPECT_TRUE(nr->PESELEnabled());
    EXPECT_FALSE(nr->NIPEnabled());
    EXPECT_FALSE(z.form->DaneIdentyfikacyjneIAdres->DataUrodzenia->Enabled());
}

} // namespace
} // namespace vimo
