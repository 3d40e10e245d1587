/*
 * Tests which identification fields are shared between a tax return, its annexes and the person
 * records of the set, and when that sharing is switched off. Fields pair up by a type key and by
 * the person they belong to, so data of the taxpayer must not reach the spouse's columns. Tests
 * choose the kind of settlement first, add forms, write a value and, where rules are involved, run
 * Calculate before reading the other forms. The Synchronization switch of a field tells whether it
 * takes part, and it changes with the settlement and with boxes ticked on the annexes.
 */
#include "IdentTestSet.h"

#include "engine/forms/pit16a/PIT16A.h"
#include "engine/forms/pit19a/PIT19A.h"
#include "engine/forms/pitcfc/PITCFC.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/zap3/ZAP3.h"

#include <gtest/gtest.h>

namespace vimo::testkit {
namespace {

// The PIT-37 of the taxpayer with a PIT/O and a PIT/D, in the real set with its persons.
class SynchronisedIdentification : public ::testing::Test {
protected:
    // The kind of settlement is chosen before the return is added, and the annexes are created
    // through the return's own lists. The final Calculate settles the switches the tests read.
    void SetUp() override {
        set = NewSet();
        set->Choose(set->Rodzaj()->RozliczeniePodatnika);
        pit37 = set->Add<TPITSkala>(kdPod);
        pito = pit37->VimoO->AddPITO();
        pitd = pit37->VimoD->AddPITD();
        set->Calculate();
    }
    TCustomNumerIdenyfikacyjnyOsobyFizycznej* Nr37() {
        return pit37->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdPod)->NrIdent;
    }
    // Gives the same person's block on whichever form is asked for. Any form other than the two
    // annexes falls through to the PIT-37, so a new form in these tests needs its own branch here.
    TCustomDaneIdentyfikacyjneOsobyFizycznej* Blok(TFormNode* form, TKogoDane kolumna) {
        if (form == pito)
            return pito->GetDaneIdentyfikacyjne(kolumna);
        if (form == pitd)
            return pitd->GetDaneIdentyfikacyjne(kolumna);
        return pit37->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kolumna);
    }

    NodePtr<TTestZestaw> set;
    TPITSkala* pit37 = nullptr;
    pito::TPITO* pito = nullptr;
    TPITD* pitd = nullptr;
};

// The strike-out is copied on the write itself, without Calculate. It reaches the taxpayer's
// column on both annexes, while the spouse's columns and the PESEL box stay empty.
TEST_F(SynchronisedIdentification, NipStrikeOutReachesThePersonsAnnexes) {
    Nr37()->SkreslenieNIP->SetValue(true);
    // The casts give the list a single element type, which the braced range needs; the annexes are
    // of different classes.
    for (TFormNode* annex : {static_cast<TFormNode*>(pito), static_cast<TFormNode*>(pitd)}) {
        SCOPED_TRACE(std::string(annex->ClassName().begin(), annex->ClassName().end()));
        EXPECT_TRUE(Blok(annex, kdPod)->NrIdent->SkreslenieNIP->Value());
        EXPECT_TRUE(Blok(annex, kdMal)->NrIdent->SkreslenieNIP->Empty());
        EXPECT_TRUE(Blok(annex, kdPod)->NrIdent->SkresleniePESEL->Empty());
    }
    EXPECT_TRUE(Blok(pit37, kdMal)->NrIdent->SkreslenieNIP->Empty());
}

// One valid PESEL typed on the return leaves each of the three forms with the number, the NIP
// label struck and no message. The copied number and the strike-outs derived from it must agree on
// each form.
TEST_F(SynchronisedIdentification, IdentifierAndItsStrikeOutsAgreeAcrossForms) {
    Nr37()->NumerIdentyfikacyjnyOsobyFizycznej->SetValue(u"44051401359");
    set->Calculate();
    for (TFormNode* form : {static_cast<TFormNode*>(pit37), static_cast<TFormNode*>(pito),
                            static_cast<TFormNode*>(pitd)}) {
        SCOPED_TRACE(std::string(form->ClassName().begin(), form->ClassName().end()));
        auto* nr = Blok(form, kdPod)->NrIdent;
        EXPECT_EQ(nr->NumerIdentyfikacyjnyOsobyFizycznej->Value(), u"44051401359");
        EXPECT_TRUE(nr->SkreslenieNIP->Value());
        EXPECT_FALSE(nr->SkresleniePESEL->Value());
        EXPECT_EQ(nr->NumerIdentyfikacyjnyOsobyFizycznej->ErrorCount(), 0);
        EXPECT_TRUE(Blok(form, kdMal)->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Empty());
    }
}

TEST_F(SynchronisedIdentification, SurnameFromThePersonCopyFillsThePersonsForms) {
    // Connects the person records with the forms; with this left at its default, as in the next
    // test, the surname stays in the record.
    set->SetBuforDanychIdentyfikacyjnychAktywny(true);
    set->Pod()->DaneIdentyfikacyjne->Nazwisko->SetValue(u"Kowalski");
    set->Calculate();
    for (TFormNode* form : {static_cast<TFormNode*>(pit37), static_cast<TFormNode*>(pito),
                            static_cast<TFormNode*>(pitd)}) {
        EXPECT_EQ(Blok(form, kdPod)->Nazwisko->Value(), u"Kowalski");
        EXPECT_TRUE(Blok(form, kdMal)->Nazwisko->Empty());
    }
    // The spouse's record is checked too, because the surname key is the same for both persons and
    // the context is what keeps them apart.
    EXPECT_TRUE(set->Mal()->DaneIdentyfikacyjne->Nazwisko->Empty());
}

TEST_F(SynchronisedIdentification, WithoutTheBufferThePersonCopyStaysApart) {
    set->Pod()->DaneIdentyfikacyjne->Nazwisko->SetValue(u"Kowalski");
    set->Calculate();
    EXPECT_TRUE(Blok(pit37, kdPod)->Nazwisko->Empty());
}

// Two fields are partners when their type keys match and their contexts name the same person. The
// two strike-out boxes therefore need different keys, while the surname on the return and the one
// in the person record must share a key. Changing a key breaks that pairing.
TEST_F(SynchronisedIdentification, KeysOfTheFields) {
    auto* pod = Blok(pit37, kdPod);
    auto* mal = Blok(pit37, kdMal);
    EXPECT_EQ(pod->Nazwisko->GetContextData(), kKontekstPodatnika);
    EXPECT_EQ(mal->Nazwisko->GetContextData(), kKontekstMalzonka);
    EXPECT_EQ(set->Mal()->DaneIdentyfikacyjne->Nazwisko->GetContextData(), kKontekstMalzonka);
    EXPECT_EQ(pod->NrIdent->SkreslenieNIP->SynchroTypes(),
              u"{17D9CF06-4D29-4D9E-AFC2-DC4EA5A76ABE}");
    EXPECT_EQ(pod->NrIdent->SkresleniePESEL->SynchroTypes(),
              u"{9DAE5DEF-7C03-451B-ADDE-823F85C66AF2}");
    EXPECT_EQ(pod->Nazwisko->SynchroTypes(),
              set->Pod()->DaneIdentyfikacyjne->Nazwisko->SynchroTypes());
    EXPECT_EQ(pit37->UrzadSkarbowy->SynchroTypes(), set->Pod()->UrzadSkarbowy->SynchroTypes());
    // A flag outside any person answers an empty context.
    auto* loose = set->CreateChild<TSkreslenieNIP>(true, u"");
    EXPECT_EQ(loose->GetContextData(), u"");
}

// In an individual settlement the taxpayer's surname, identifier and strike-out take part, as does
// the tax office; the spouse's fields on the same return are switched off.
TEST_F(SynchronisedIdentification, SwitchesOfTheReturnAndItsAnnexes) {
    auto* spouse37 = Blok(pit37, kdMal);
    EXPECT_TRUE(Blok(pit37, kdPod)->Nazwisko->Synchronization());
    EXPECT_TRUE(Blok(pit37, kdPod)->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());
    EXPECT_TRUE(Blok(pit37, kdPod)->NrIdent->SkreslenieNIP->Synchronization());
    // An individual return keeps the spouse's columns out.
    EXPECT_FALSE(spouse37->Nazwisko->Synchronization());
    EXPECT_FALSE(spouse37->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());
    EXPECT_TRUE(pit37->UrzadSkarbowy->Synchronization());
}

// Joint settlement: the return is taxed jointly, so both columns synchronise, and the tax office
// comes from the person whose office the joint return shows.
TEST(SynchronisedIdentificationJoint, SwitchesOfTheReturnAndItsAnnexes) {
    auto set = NewSet();
    set->Choose(set->Rodzaj()->RozliczenieMalzonkowRazem);
    auto* pit37 = set->Add<TPITSkala>(kdPod);
    auto* pito = pit37->VimoO->AddPITO();
    auto* pitd = pit37->VimoD->AddPITD();
    set->Calculate();
    auto* spouse37 = pit37->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdMal);
    // Precondition for what follows: if the return did not allow the spouse's fields, the switches
    // below would be off for a different reason.
    ASSERT_TRUE(pit37->WypelnianiePolMalzonkaDozwolone());
    EXPECT_TRUE(spouse37->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());
    EXPECT_TRUE(spouse37->Nazwisko->Synchronization());
    // No person's office is chosen for the joint return: the office stays synchronised.
    EXPECT_TRUE(pit37->UrzadSkarbowy->Synchronization());

    // The spouse's data on the PIT/O leave when the first annex says they are not filled in.
    auto* spouseO = pito->GetDaneIdentyfikacyjne(kdMal);
    EXPECT_TRUE(spouseO->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());
    // Ticking the box switches off the spouse's column after the next Calculate; the taxpayer's
    // column on the same annex is checked to stay on.
    pito->NieWypelniamDanychMalzonka->SetValue(true);
    set->Calculate();
    EXPECT_FALSE(spouseO->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());
    EXPECT_TRUE(pito->GetDaneIdentyfikacyjne(kdPod)
                    ->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());

    // ... and on the PIT/D when a separation ruling is ticked.
    EXPECT_TRUE(pitd->GetDaneIdentyfikacyjne(kdMal)->Nazwisko->Synchronization());
    // The PIT/D has its own condition, independent of the PIT/O box ticked above.
    pitd->PITD_OrzeczenieSeparacji->SetValue(true);
    set->Calculate();
    EXPECT_FALSE(pitd->GetDaneIdentyfikacyjne(kdMal)->Nazwisko->Synchronization());
    EXPECT_TRUE(pitd->GetDaneIdentyfikacyjne(kdPod)->Nazwisko->Synchronization());
}

// A joint return shows the office of the person chosen for it, and a text typed on the return
// goes back to that person; without a joint settlement the persons' choice does nothing.
TEST(JointReturnTaxOffice, FollowsThePersonChosenForIt) {
    auto set = NewSet();
    set->Choose(set->Rodzaj()->RozliczenieMalzonkowRazem);
    auto* pit37 = set->Add<TPITSkala>(kdPod);
    set->Pod()->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Warszawa-Mokotów");
    set->Mal()->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Kraków-Podgórze");
    // The choice is made on the spouse's record although the return was added for kdPod, so the
    // result cannot come from the form's own person.
    set->Mal()->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->SetValue(true);
    set->Calculate();
    // With a person chosen, the office is fetched by a rule, so ordinary synchronisation has to be
    // off; otherwise the return could also take the other person's office. The field still accepts
    // typing, hence no result field.
    EXPECT_FALSE(pit37->UrzadSkarbowy->Synchronization());
    EXPECT_EQ(pit37->UrzadSkarbowy->Value(), u"Urząd Skarbowy Kraków-Podgórze");
    EXPECT_FALSE(pit37->UrzadSkarbowy->IsResultField());

    // The typed text travels back to the chosen person's record, and the other person's office
    // stays as it was.
    pit37->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Kraków-Krowodrza");
    set->Calculate();
    EXPECT_EQ(set->Mal()->UrzadSkarbowy->Value(), u"Urząd Skarbowy Kraków-Krowodrza");
    EXPECT_EQ(set->Pod()->UrzadSkarbowy->Value(), u"Urząd Skarbowy Warszawa-Mokotów");

    // The spouse's choice is still ticked, but without a joint settlement it has no effect and
    // ordinary synchronisation returns.
    set->Choose(set->Rodzaj()->RozliczenieMalzonkowOsobno);
    set->Calculate();
    EXPECT_TRUE(pit37->UrzadSkarbowy->Synchronization());
}

// The switch belongs to the role an address plays on its form and not to the address type: on
// ZAP-3 the home address takes part while the correspondence address does not.
TEST(SynchronisationSwitches, AddressesOfOtherForms) {
    auto set = NewSet();
    auto* zap3 = set->Add<TZAP3>(kdPod);
    auto* pit19a = set->Add<TPIT19A>(kdPod);
    auto* pit16a = set->Add<TPIT16A>(kdPod);
    auto* cfc = set->Add<TPITCFC>(kdPod);
    set->Calculate();
    EXPECT_TRUE(zap3->DaneIdentyfikacyjneIAdres->AdresZamieszkania->Powiat->Synchronization());
    EXPECT_FALSE(zap3->ZAP3_AdresDoKorespondencji->Powiat->Synchronization());
    // PIT-19A holds the address of the pastoral function, never the person's home address.
    EXPECT_FALSE(
        pit19a->PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim->Ulica->Synchronization());
    EXPECT_TRUE(pit19a->DaneIdentyfikacyjne->Nazwisko->Synchronization());
    // PIT-16A identifies the person without an address.
    EXPECT_TRUE(pit16a->DaneIdentyfikacyjneIAdres->Nazwisko->Synchronization());
    // The tax office on this form stays out, although the surname next to it is shared.
    EXPECT_FALSE(pit16a->UrzadSkarbowy->Synchronization());
    EXPECT_TRUE(cfc->DaneIdentyfikacyjne->AdresZamieszkania->Ulica->Synchronization());
    // The controlled company's address on PIT/CFC is its own.
    EXPECT_FALSE(cfc->PITCFC_ZagrSpolkaKontrolowana->Ulica->Synchronization());
    EXPECT_FALSE(cfc->PITCFC_ZagrSpolkaKontrolowana->Miejscowosc->Synchronization());
}

TEST(TaxOfficeHead, MissingHeadIsReportedOnlyWithCheckAllErrors) {
    for (bool checkAll : {true, false}) {
        SCOPED_TRACE(checkAll);
        // A new set for each pass, because the flag is given when the set is created and no
        // messages may carry over.
        auto set = NewSet(checkAll);
        auto* zap3 = set->Add<TZAP3>(kdPod);
        set->Calculate();
        const auto expected =
            checkAll ? std::vector<Msg>{{errLow, u"Nie podano naczelnika urzędu skarbowego, do "
                                                 u"którego jest adresowane zgłoszenie."}}
                     : std::vector<Msg>{};
        // The whole list is compared, so the pass without the flag also proves that no other
        // message appears on the field.
        EXPECT_EQ(Messages(zap3->NaczelnikAdresowaniaZgloszenia), expected);
        // Once a head is entered the field must be free of messages in both passes.
        zap3->NaczelnikAdresowaniaZgloszenia->SetValue(u"Naczelnik Pierwszego Urzędu Skarbowego");
        set->Calculate();
        EXPECT_EQ(zap3->NaczelnikAdresowaniaZgloszenia->ErrorCount(), 0);
    }
}

} // namespace
} // namespace vimo::testkit
