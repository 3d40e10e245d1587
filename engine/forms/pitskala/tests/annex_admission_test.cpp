/*
 * Calls the admission functions with plain arguments, no form tree or set being built. They take
 * the person's context, or bare counts and flags, and return an Admission whose code and exact
 * Polish message are compared. In the table below, code 0 comes with an empty message, 1 with a
 * choice not made yet and 2 with a refusal by rule. The last test turns to removal, where an annex
 * must stay while others depend on it.
 */
#include "engine/forms/pitskala/AnnexAdmission.h"

#include <gtest/gtest.h>

using namespace pitskala;

namespace {

struct Case {
    const char* name;
    PersonListContext ctx;
    int code;
    std::u16string message;
};

TEST(AnnexAdmission, PitbFollowsFormTypeAndSettlement) {
    const Case cases[] = {
        {"no form type",
         {FormType::NotChosen, false, Settlement::Joint},
         1,
         u"Nie określono typu formularza"},
        {"spouse list, separate settlement",
         {FormType::PIT36, true, Settlement::Other},
         2,
         u"Tworzenie załączników małżonka dozwolone tylko przy rozliczeniu wspólnym małżonków."},
        {"spouse list, no settlement",
         {FormType::PIT36, true, Settlement::NotChosen},
         1,
         u"Nie określono rodzaju rozliczenia."},
        {"PIT-37",
         {FormType::PIT37, false, Settlement::Other},
         2,
         u"Do formularza PIT37 nie można załączać formularza PIT/B"},
        {"PIT-36 taxpayer", {FormType::PIT36, false, Settlement::NotChosen}, 0, u""},
        {"PIT-36 spouse, joint", {FormType::PIT36, true, Settlement::Joint}, 0, u""},
    };
    // The settlement matters only to the spouse's list: PIT36 with NotChosen is refused with code
    // 1 when the flag is true, and admitted when it is false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Admission a = admitPITBOrZG(c.ctx, ForeignOrPartnershipAnnex::PITB);
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.message, c.message);
    }
    // PIT/ZG goes through the same function, and the second argument decides which annex the
    // message names.
    EXPECT_EQ(
        admitPITBOrZG({FormType::PIT37, false, Settlement::Joint}, ForeignOrPartnershipAnnex::PITZG)
            .message,
        u"Do formularza PIT37 nie można załączać formularza PIT/ZG");
}

TEST(AnnexAdmission, PitzNeedsPitbAndIsSingle) {
    const PersonListContext pit36{FormType::PIT36, false, Settlement::Other};
    // After the context come the PIT/B count and the PIT/Z count: 0, 0 lacks a PIT/B, 1, 0 is
    // admitted, 1, 1 would be a second PIT/Z.
    EXPECT_EQ(admitPITZ(pit36, 0, 0).message,
              u"Przed dodaniem załącznika PIT/Z należy dodać załącznik PIT/B.");
    EXPECT_TRUE(admitPITZ(pit36, 1, 0).accepted());
    EXPECT_EQ(admitPITZ(pit36, 1, 1).message,
              u"Możliwe jest dodanie tylko jednego załącznika PIT/Z.");
    // A count already past the limit is refused too, so a test for exactly one would not be
    // enough.
    EXPECT_EQ(admitPITZ(pit36, 1, 2).code, 2);
    // The counts 1, 0 pass on a PIT-36, so this refusal comes from the form type.
    EXPECT_EQ(admitPITZ({FormType::PIT37, false, Settlement::Other}, 1, 0).message,
              u"Do formularza PIT37 nie można załączać formularza PIT/Z.");
}

TEST(AnnexAdmission, PitmOnePerPerson) {
    const PersonListContext pit36{FormType::PIT36, false, Settlement::Other};
    EXPECT_TRUE(admitPITM(pit36, 0).accepted());
    EXPECT_EQ(admitPITM(pit36, 1).message,
              u"Dla każdego z podatników można dołączyć maksymalnie 1 załącznik PIT/M.");
    EXPECT_EQ(admitPITM({FormType::PIT37, false, Settlement::Other}, 0).message,
              u"Do formularza PIT37 nie można załączać formularza PIT/M.");
}

TEST(AnnexAdmission, PitdAndPit2kAreOnePerSet) {
    EXPECT_TRUE(admitPITD(false).accepted());
    const Admission d = admitPITD(true);
    EXPECT_EQ(d.code, 2);
    EXPECT_EQ(d.message, u"Do rozliczenia można dołączyć tylko jednen załącznik PIT/D");

    EXPECT_EQ(admitPIT2K(true, 1, false).message,
              u"Do rozliczenia można dołączyć tylko jednen załącznik PIT-2K.");
    EXPECT_TRUE(admitPIT2K(false, 1, false).accepted());
    // With no PIT/D in this return the last flag picks the message: true points to the return that
    // has the PIT/D, false asks for a PIT/D first.
    EXPECT_EQ(admitPIT2K(false, 0, true).message,
              u"Załącznik PIT-2K należy dodać do tego samego zeznania do którego załączono PIT/D.");
    EXPECT_EQ(admitPIT2K(false, 0, false).message,
              u"Przed dodaniem załącznika PIT-2K należy dodać załącznik PIT/D.");
}

TEST(AnnexAdmission, RemovalKeepsDependentAnnexesValid) {
    EXPECT_EQ(admitRemovePITB(1, 1, 0).message,
              u"Załącznik PIT/Z nie może istnieć bez załącznika PIT/B.");
    EXPECT_EQ(admitRemovePITB(1, 0, 1).message,
              u"Załącznik PIT/BR nie może istnieć bez załącznika PIT/B.");
    // Of two PIT/B one remains after the removal, which is enough for both the PIT/Z and the
    // PIT/BR.
    EXPECT_TRUE(admitRemovePITB(2, 1, 1).accepted());
    EXPECT_TRUE(admitRemovePITB(1, 0, 0).accepted());
    EXPECT_EQ(admitRemovePITD(1, 1).message,
              u"Załącznik PIT-2K nie może istnieć bez załącznika PIT/D.");
    EXPECT_TRUE(admitRemovePITD(1, 0).accepted());
}

} // namespace
