/*
 * Checks how a value written into one field is copied to its partners, the matching fields on
 * other forms of the same person. The fixture holds two forms of one person and one of the spouse;
 * tests write on one form and read the others, draining the set before they look at messages.
 * Locks and the set's global settings decide whether a copy takes place.
 */
#include "person_set.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::test;

namespace {

class FieldSyncTest : public testing::Test {
protected:
    void SetUp() override {
        set = NewRoot<TZestawTestowy>(true, u"Zestaw");
        a = set->DodajFormularz(kdPod);
        b = set->DodajFormularz(kdPod);
        spouse = set->DodajFormularz(kdMal);
        Drain(*set);
    }
    NodePtr<TZestawTestowy> set;
    TFormularzOsoby* a = nullptr;
    TFormularzOsoby* b = nullptr;
    TFormularzOsoby* spouse = nullptr;
};

// The copy arrives during SetValue, before any Drain. The field typed into holds the short lock,
// while the receiver is marked as updated from outside and stays unlocked.
TEST_F(FieldSyncTest, TypingIntoOnePartnerCopiesIntoTheOther) {
    a->Pesel->SetValue(u"44051401458");
    EXPECT_EQ(b->Pesel->Value(), u"44051401458");
    EXPECT_EQ(b->Pesel->LastUpdateBy(), lubExternal);
    EXPECT_FALSE(b->Pesel->ShortLock());
    EXPECT_TRUE(a->Pesel->ShortLock());
    EXPECT_EQ(spouse->Pesel->Value(), u"");
    Drain(*set);
    EXPECT_EQ(b->Pesel->ErrorCount(), 0);
}

TEST_F(FieldSyncTest, LockedPartnerKeepsItsValueReportsItAndTakesTheValueWhenUnlocked) {
    a->Pesel->SetValue(u"111");
    b->Pesel->SetCalcLockByUser(true);
    a->Pesel->SetValue(u"222");
    Drain(*set);
    EXPECT_EQ(b->Pesel->Value(), u"111");
    EXPECT_FALSE(b->Pesel->Synchronized());
    EXPECT_TRUE(HasMessage(*b->Pesel, u"Wartość niezgodna z pozostałymi.", errLow));

    // Removing the lock is enough: the next Drain brings in 222 and withdraws the mismatch
    // message, with no new write to the partner.
    b->Pesel->SetCalcLockByUser(false);
    Drain(*set);
    EXPECT_EQ(b->Pesel->Value(), u"222");
    EXPECT_TRUE(b->Pesel->Synchronized());
    EXPECT_EQ(b->Pesel->ErrorCount(), 0);
}

TEST_F(FieldSyncTest, PartnerOfTheOtherPersonIsNeverASource) {
    spouse->Pesel->SetValue(u"999");
    EXPECT_EQ(a->Pesel->Value(), u"");
    EXPECT_EQ(b->Pesel->Value(), u"");
    a->Pesel->SetValue(u"123");
    EXPECT_EQ(spouse->Pesel->Value(), u"999");
    // A field switched on later copies its nearest partner of the same person.
    auto* late = set->DodajFormularz(kdMal);
    EXPECT_EQ(late->Pesel->Value(), u"999");
    auto* latePod = set->DodajFormularz(kdPod);
    EXPECT_EQ(latePod->Pesel->Value(), u"123");
}

TEST_F(FieldSyncTest, NothingIsCopiedWhileDisabledOrLoading) {
    set->SetSynchronizationEnabled(false);
    a->Pesel->SetValue(u"1");
    EXPECT_EQ(b->Pesel->Value(), u"");
    set->SetSynchronizationEnabled(true);
    set->GlobalSettings()->Loading = true;
    a->Pesel->SetValue(u"2");
    EXPECT_EQ(b->Pesel->Value(), u"");
    set->GlobalSettings()->Loading = false;
    // The 2 written during loading was not passed on; after loading ends it takes a fresh write to
    // reach the partner.
    a->Pesel->SetValue(u"3");
    EXPECT_EQ(b->Pesel->Value(), u"3");
}

TEST_F(FieldSyncTest, SwitchingSynchronisationOnReleasesAllShortLocksButTheNewest) {
    // With automatic clearing off, both writes keep their short lock, which gives the two locks
    // that the switch must reduce to the later one.
    set->GlobalSettings()->AutoClearShortLock = false;
    a->Sekcja->Kwota->SetValue(zl(1));
    b->Sekcja->Kwota->SetValue(zl(2));
    EXPECT_EQ(set->GlobalSettings()->ShortLockFieldCount(), 2);
    set->GlobalSettings()->AutoClearShortLock = true;
    set->SetSynchronizationEnabled(true);
    EXPECT_EQ(set->GlobalSettings()->ShortLockFieldCount(), 1);
    EXPECT_EQ(set->GlobalSettings()->ShortLockField(), b->Sekcja->Kwota);
}

} // namespace
