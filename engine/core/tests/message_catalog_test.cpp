#include "engine/core/MessageCatalog.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

TEST(MessageCatalog, GeneralCatalogueHasOneWizardText) {
    ASSERT_EQ(UKomunikatyCore().size(), 30u);
    for (int n = 1; n <= kKomunikatyCoreCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(KomunikatCore(n).Def.empty());
        EXPECT_EQ(KomunikatCore(n).Tul.empty(), n != 29);
    }
    EXPECT_EQ(KomunikatCore(29).Def,
              u16("Data urodzenia i numer PESEL podany w poz. %s są niezgodne."));
    EXPECT_EQ(KomunikatCore(29).Tul, u16("Data urodzenia i numer PESEL są niezgodne."));
    EXPECT_EQ(KomunikatCore(1).Def, u16("Błędny numer rachunku."));
    EXPECT_EQ(KomunikatCore(22).Def,
              u16("Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."));
    EXPECT_EQ(KomunikatCore(30).Def,
              u16("Wpisano nieprawidłowy udział w procentach - powinien być nie większy niż "
                  "100,00 i dodatni."));
}

TEST(MessageCatalog, CalculationCatalogueKeepsTextsAsStored) {
    ASSERT_EQ(UKomunikatyObliczen().size(), 860u);
    for (const CatalogText& message : UKomunikatyObliczen()) {
        EXPECT_FALSE(message.Def.empty());
        EXPECT_TRUE(message.Tul.empty());
    }
    EXPECT_EQ(KomunikatObliczen(1).Def,
              u16("Wykorzystaj prawo do wskazania organizacji pożytku publicznego, której Urząd "
                  "Skarbowy przekaże 1%% podatku! Dla OPP możesz przeznaczyć %m!"));
    EXPECT_EQ(KomunikatObliczen(860).Def,
              u16("Dane dot. dochodów/przychodów %s uległy zmianie w wyniku czego uległ również "
                  "zmianie podział odliczeń wykazanych na PIT-40A/11A w poz. %s. Przejdź do "
                  "Tulmera aby program mógł zaktualizować istnienie odpowiednich formularzy na "
                  "rozliczeniu."));
    // Inner quotes, a stray quote, "!!!", a blank before ";" and doubled blanks stay.
    EXPECT_EQ(KomunikatObliczen(4).Def,
              u16("Zaznaczono \"Wyrażam zgodę\" (na przekazanie OPP danych), a nie wpisano "
                  "wnioskowanej kwoty dla OPP."));
    EXPECT_NE(KomunikatObliczen(845).Def.find(u16("przysługują\" z więcej")), std::u16string::npos);
    EXPECT_TRUE(KomunikatObliczen(832).Def.ends_with(u"!!!"));
    EXPECT_NE(KomunikatObliczen(859).Def.find(u16("%s ; program")), std::u16string::npos);
    EXPECT_NE(KomunikatObliczen(730).Def.find(u16("poz. %s  na PIT/O")), std::u16string::npos);
    EXPECT_EQ(KomunikatObliczen(6).Def,
              u16("Podano dane dotyczące wniosku o przekazanie 1% podatku należnego na rzecz OPP "
                  "pomimo niewystąpienia 1% podatku należnego."));
}

// A text is either formatted (it has placeholders, and a percent sign is written "%%") or
// shown as stored (a bare percent sign is just that). No text may mix the two.
TEST(MessageCatalog, BarePercentOnlyInTextsWithoutPlaceholders) {
    for (size_t i = 0; i < UKomunikatyObliczen().size(); ++i) {
        const std::u16string_view text = UKomunikatyObliczen()[i].Def;
        bool placeholder = false;
        bool bare = false;
        for (size_t p = 0; p < text.size(); ++p) {
            if (text[p] != u'%')
                continue;
            const char16_t next = p + 1 < text.size() ? text[p + 1] : u'\0';
            if (next == u's' || next == u'd' || next == u'f' || next == u'm' || next == u'%') {
                placeholder = true;
                ++p;
            } else {
                bare = true;
            }
        }
        EXPECT_FALSE(placeholder && bare) << "message " << i + 1;
    }
}

TEST(MessageCatalog, LookupByNumber) {
    EXPECT_THROW(KomunikatCore(0), PolishError);
    EXPECT_THROW(KomunikatCore(31), PolishError);
    EXPECT_THROW(KomunikatObliczen(861), PolishError);
    // Messages 36 and 37 share their text: only the number tells them apart.
    ASSERT_EQ(KomunikatObliczen(36).Def, KomunikatObliczen(37).Def);
    EXPECT_NE(&KomunikatObliczen(36), &KomunikatObliczen(37));
    EXPECT_EQ(KomunikatObliczen(32).Def, u16("Nie podano stawki podatku."));
}

} // namespace

namespace {

// How the texts come out when rules raise them.
TEST(MessageCatalog, RaisedTexts) {
    // Formatted: "%%" becomes one percent sign, the placeholders take the arguments.
    const TError formatted(errInfo, TFormatArgs{Amount::fromUnits(12)}, UserMsgObliczen(1));
    EXPECT_NE(formatted.Text().find(u16("przekaże 1% podatku!")), std::u16string::npos);
    EXPECT_EQ(formatted.Text().find(u"%"), formatted.Text().find(u"1% podatku") + 1);
    EXPECT_EQ(formatted.Text().find(u"%m"), std::u16string::npos);

    // Raised without arguments: shown as stored, bare percent signs and all.
    const TError plain(errInfo, UserMsgObliczen(6));
    EXPECT_EQ(plain.Text(), KomunikatObliczen(6).Def);
    EXPECT_EQ(plain.TextTulmer(), KomunikatObliczen(6).Def);

    // The wizard view has its own text for message 29 of the general catalogue.
    const TError pesel(errMid, TFormatArgs{std::u16string(u"12")}, UserMsgCore(29));
    EXPECT_EQ(pesel.Text(), u16("Data urodzenia i numer PESEL podany w poz. 12 są niezgodne."));
    EXPECT_EQ(pesel.TextTulmer(), u16("Data urodzenia i numer PESEL są niezgodne."));

    EXPECT_EQ(UserMsgObliczen(860).Def, KomunikatObliczen(860).Def);
    EXPECT_THROW(UserMsgCore(31), PolishError);
}

// A calculation message's record is made when first asked, from the year's wording, and the
// same record answers every later ask; numbers outside the catalogue are refused.
TEST(MessageCatalog, CalculationRecordsAnswerTheCatalogueTexts) {
    for (int round = 0; round < 2; ++round) {
        for (int number = kKomunikatyObliczenCount; number >= 1; number -= 37) {
            const TUserMsg& record = UserMsgObliczen(number);
            EXPECT_EQ(record.Def, KomunikatObliczen(number).Def) << number;
            EXPECT_EQ(record.Tul, KomunikatObliczen(number).Tul) << number;
            EXPECT_EQ(&UserMsgObliczen(number), &record) << number;
        }
    }
    for (int number : {0, -1, kKomunikatyObliczenCount + 1})
        EXPECT_THROW(UserMsgObliczen(number), PolishError) << number;
}

} // namespace
