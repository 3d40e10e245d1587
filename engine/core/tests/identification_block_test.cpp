/*
 * Tests the identification block of a PIT-38: recognising a tax identifier as NIP or PESEL,
 * striking out the label that does not apply, and taking the birth date from a PESEL. A test
 * writes the identifier, runs Calculate on the set so the rules fire, and then reads the
 * strike-out boxes, the date and the messages. Messages that mention a field position are compared
 * with the number the form gives that field, not with a fixed one.
 */
#include "IdentTestSet.h"

#include "engine/core/NumberFormat.h"
#include "engine/forms/pit38/PIT38.h"

#include <gtest/gtest.h>

namespace vimo::testkit {
namespace {

class IdentifierBlock : public ::testing::Test {
protected:
    void SetUp() override {
        set = NewSet();
        form = set->Add<TPIT38>(kdPod);
        block = form->DaneIdentyfikacyjneIAdres;
        nr = block->NrIdent;
        set->Calculate();
    }
    TNumerIdentyfikacyjny* Id() { return nr->NumerIdentyfikacyjnyOsobyFizycznej; }
    std::u16string Position() { return Id()->NumerPola(); }

    NodePtr<TTestZestaw> set;
    TPIT38* form = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* block = nullptr;
    TCustomNumerIdenyfikacyjnyOsobyFizycznej* nr = nullptr;
};

// Ten digits are treated as a NIP even when the check digit fails, so the PESEL label is still
// struck. Here the weighted sum is 230, which leaves 10 modulo 11, a remainder no single check
// digit can match.
TEST_F(IdentifierBlock, FailingNipIsReportedAndStrikesOutPesel) {
    Id()->SetValue(u"1234567890");
    set->Calculate();
    EXPECT_TRUE(HasMessage(Id(), u"Wpisano błędny NIP."));
    EXPECT_EQ(Messages(Id()).front().weight, errMid);
    EXPECT_TRUE(nr->SkresleniePESEL->Value());
    // The strike-out was set by a rule, yet the box must stay an ordinary input and not become a
    // result field.
    EXPECT_FALSE(nr->SkresleniePESEL->IsResultField());
    EXPECT_FALSE(nr->SkreslenieNIP->Value());
}

struct IdCase {
    const char* name;
    const char16_t* identifier;
    bool strikeNip;
    bool strikePesel;
    // The expected message; "%s" stands for the position of the identifier field.
    const char16_t* message;
};

// Deriving from the fixture gives each table row a freshly built set and form.
class IdentifierMessages : public IdentifierBlock, public ::testing::WithParamInterface<IdCase> {};

TEST_P(IdentifierMessages, OneMessageOnTheIdentifier) {
    const IdCase& c = GetParam();
    // Every box the user ticks keeps its short lock, as when each is typed at once.
    set->SetAutoClearShortLock(false);
    Id()->SetValue(c.identifier);
    if (c.strikeNip)
        nr->SkreslenieNIP->SetValue(true);
    if (c.strikePesel)
        nr->SkresleniePESEL->SetValue(true);
    set->Calculate();
    std::u16string expected = c.message;
    if (auto at = expected.find(u"%s"); at != std::u16string::npos)
        expected.replace(at, 2, Position());
    // An empty text in the table means that no message is expected, so the case ends here.
    if (expected.empty()) {
        EXPECT_EQ(Id()->ErrorCount(), 0);
        return;
    }
    // Fatal on purpose: the next line takes the first message, which must exist.
    ASSERT_EQ(Id()->ErrorCount(), 1);
    EXPECT_EQ(Messages(Id()).front(), (Msg{errMid, expected}));
}

// The valid numbers satisfy their checksums. For PESEL 44051401359 the weighted sum is 101, so the
// check digit is 10 - 1 = 9, and the variant ending in 8 fails. For NIP 1234563218 the sum is 118,
// which leaves 8 modulo 11, its last digit. Twelve characters fit neither length, and striking
// both labels changes which message appears.
const IdCase kIdCases[] = {
    {"valid PESEL with PESEL struck", u"44051401359", false, true,
     u"Przekreślono napis \"numer PESEL\" chociaż w poz. %s wpisano numer PESEL."},
    {"valid NIP with NIP struck", u"1234563218", true, false,
     u"Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."},
    {"twelve characters", u"123456789012", false, false,
     u"Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."},
    {"twelve characters, both struck", u"123456789012", true, true,
     u"Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer PESEL\"."},
    {"bad PESEL", u"44051401358", false, false, u"Wpisano błędny numer PESEL."},
    {"valid PESEL", u"44051401359", false, false, u""},
    {"valid dashed NIP", u"123-456-32-18", false, false, u""},
};

INSTANTIATE_TEST_SUITE_P(Table, IdentifierMessages, ::testing::ValuesIn(kIdCases),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in test
                             // names, so spaces and commas are replaced; row names must stay
                             // distinct after that. The cast keeps a negative char out of isalnum,
                             // where it would be undefined behaviour.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// The strike-outs follow the identifier: the box set for the NIP has to be cleared again, or both
// labels would end up struck.
TEST_F(IdentifierBlock, ChangingNipToPeselSwapsTheStrikeOuts) {
    Id()->SetValue(u"1234563218");
    set->Calculate();
    ASSERT_TRUE(nr->SkresleniePESEL->Value());
    Id()->SetValue(u"44051401359");
    set->Calculate();
    EXPECT_TRUE(nr->SkreslenieNIP->Value());
    EXPECT_FALSE(nr->SkresleniePESEL->Value());
}

TEST_F(IdentifierBlock, MissingIdentifierIsAnIdentificationMessage) {
    set->Calculate();
    EXPECT_EQ(
        Messages(Id()),
        (std::vector<Msg>{{errLow, u"Nie podano identyfikatora podatkowego NIP / numer PESEL."}}));
    set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
    set->Calculate();
    EXPECT_EQ(Id()->ErrorCount(), 0);
}

// The first six digits, 440514, are year, month and day, and a month of 05 without an offset
// places the year in the 1900s. The derived date stays an editable field.
TEST_F(IdentifierBlock, BirthDateIsTakenFromAValidPesel) {
    Id()->SetValue(u"44051401359");
    set->Calculate();
    EXPECT_FALSE(block->DataUrodzenia->Empty());
    EXPECT_EQ(block->DataUrodzenia->Value(), EncodeDate(1944, 5, 14));
    EXPECT_FALSE(block->DataUrodzenia->IsResultField());
    EXPECT_EQ(block->DataUrodzenia->ErrorCount(), 0);
}

TEST_F(IdentifierBlock, BirthDateDifferingFromPeselIsReported) {
    Id()->SetValue(u"44051401359");
    set->Calculate();
    // One day later than the 14 May 1944 encoded in the PESEL. The typed date is kept and the
    // disagreement is reported on the date field.
    block->DataUrodzenia->SetValue(EncodeDate(1944, 5, 15));
    set->Calculate();
    EXPECT_EQ(Messages(block->DataUrodzenia),
              (std::vector<Msg>{{errLow, u"Data urodzenia i numer PESEL podany w poz. " +
                                             Position() + u" są niezgodne."}}));
}

TEST_F(IdentifierBlock, NipOrAnInvalidPeselLeavesTheBirthDateEmpty) {
    // A valid NIP, a PESEL with a wrong check digit and one with a letter in place of the last
    // digit. The block is shared by the three passes, so a date derived in one would show up in
    // the next.
    for (const char16_t* id : {u"1234563218", u"44051401358", u"4405140135a"}) {
        SCOPED_TRACE(std::string(id, id + 11));
        Id()->SetValue(id);
        set->Calculate();
        EXPECT_TRUE(block->DataUrodzenia->Empty());
    }
}

TEST_F(IdentifierBlock, CaptionFollowsTheAllowedIdentifiers) {
    // Starts with neither identifier allowed, hence the empty caption. The strike-out boxes become
    // enabled when both kinds are allowed, since with a single kind there is nothing to choose
    // between.
    auto* other = form->CreateChild<TCustomNumerIdenyfikacyjnyOsobyFizycznej>(true, u"");
    EXPECT_EQ(other->Caption(), u"");
    other->SetNIPEnabled(true);
    EXPECT_EQ(other->Caption(), u"Numer podatkowy NIP");
    EXPECT_FALSE(other->SkreslenieNIP->Enabled());
    other->SetPESELEnabled(true);
    EXPECT_EQ(other->Caption(), u"Numer podatkowy NIP / numer PESEL");
    EXPECT_TRUE(other->SkreslenieNIP->Enabled());
    EXPECT_TRUE(other->SkresleniePESEL->Enabled());
    other->SetNIPEnabled(false);
    EXPECT_EQ(other->Caption(), u"Numer PESEL");
    EXPECT_EQ(nr->Caption(), u"Numer identyfikacji podatkowej");
}

} // namespace
} // namespace vimo::testkit
