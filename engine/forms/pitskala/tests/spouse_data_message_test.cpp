/*
 * Exercises how a PIT-36 or PIT-37 form treats the spouse's data under the two ways of taxation:
 * filled spouse fields are reported on an individual return, and the spouse's identification is
 * required on a joint one. Each test builds a return in a TestSet, chooses the taxation, enters
 * values and runs Calculate, then reads the messages and the Required() flags from the nodes.
 * Calculate has to follow a change before its effect is read, because both are left there by the
 * last pass.
 */
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

const std::u16string kSpouseData = u"Wpisano dane małżonka w poz. ";

// The form pointer is obtained from set, so set must stay declared before form: members are
// initialised in declaration order.
struct Fixture {
    TestSet set;
    TPITSkala* form;
    explicit Fixture(bool pit37, Rodzaj ARodzaj = Rodzaj::Podatnika)
        : set(NewSet(ARodzaj)), form(set.AddPITSkala(kdPod)) {
        if (pit37)
            SetPIT37(form);
        // Individual taxation is chosen whatever ARodzaj says, so a test that wants joint taxation
        // must switch to it afterwards.
        SetIndywidualnie(form);
        Calculate(set.get());
    }
};

TEST(SpouseDataMessage, OneMessagePerFilledSpouseFieldOnAnIndividualReturn) {
    for (bool pit37 : {false, true}) {
        SCOPED_TRACE(pit37 ? "PIT-37" : "PIT-36");
        Fixture f(pit37);
        TDochodyStosunekPracy* spouse = f.form->DochodyStosunekPracy->GetDochody(kdMal);
        Type(spouse->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, 1000);
        Type(spouse->PIT36PIT37_ZalSP, 100);
        TPIT36PIT37_Prawa* prawa = f.form->DochodyPrawa->GetDochody(kdMal);
        Type(prawa->PIT36PIT37_PrzychPrawa->PIT36PIT37_ppKrajPrzychPrawa, 500);
        Calculate(f.set.get());

        const auto msgs = MessagesStartingWith(f.form, kSpouseData);
        // typed sub-fields and the advance; the composites and results hold computed values
        std::vector<TFormNode*> nodes;
        for (const Message& m : msgs) {
            EXPECT_EQ(m.weight, errMid);
            nodes.push_back(m.node);
        }
        // Each typed field is counted on its own, so a duplicate on one field cannot hide a
        // missing message on another. The total of 3 below then rules out messages on computed
        // composites such as PIT36PIT37_PrzychSP.
        EXPECT_EQ(std::count(nodes.begin(), nodes.end(),
                             spouse->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj),
                  1);
        EXPECT_EQ(std::count(nodes.begin(), nodes.end(), spouse->PIT36PIT37_ZalSP), 1);
        EXPECT_EQ(std::count(nodes.begin(), nodes.end(),
                             prawa->PIT36PIT37_PrzychPrawa->PIT36PIT37_ppKrajPrzychPrawa),
                  1);
        EXPECT_EQ(msgs.size(), 3u);
        for (const Message& m : msgs) {
            auto* field = dynamic_cast<TPoleFormularza*>(m.node);
            // ASSERT and not EXPECT: the expected text calls NumerPola() through this pointer. A
            // failure leaves the whole test, including a PIT-37 round still to come.
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(m.text, u"Wpisano dane małżonka w poz. " + field->NumerPola() +
                                  u". Należy zaznaczyć kwadrat 2 lub 3 w poz. " +
                                  f.form->PIT36PIT37_SposOpodatkowania->NumerPola() +
                                  u" lub usunąć dane małżonka.");
        }
    }
}

TEST(SpouseDataMessage, NoMessageInTheCalculationPassOrWithJointTaxation) {
    Fixture f(true, Rodzaj::Razem);
    TDochodyStosunekPracy* spouse = f.form->DochodyStosunekPracy->GetDochody(kdMal);
    auto* kraj = spouse->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
    // The return is still individual at this point and the field is filled, so the direct call
    // below meets the other conditions for a message and the count stays at 0 because of the pass
    // alone.
    Type(kraj, 1000);
    // outside the check pass nothing is reported
    f.form->AddSpouseDataMessage(kraj);
    EXPECT_EQ(kraj->ErrorCount(), 0);

    // The 1000 typed above is still in the spouse's field; it is the joint choice that must
    // silence the message.
    f.form->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
    Calculate(f.set.get());
    EXPECT_TRUE(MessagesStartingWith(f.form, kSpouseData).empty());
}

TEST(SpouseDataMessage, AnUntickedBoxIsNoSpouseData) {
    Fixture f(false);
    TDodatkoweInformacjePodatnika* info =
        f.form->DodatkoweInformacje->GetDodatkoweInformacje(kdMal);
    // A false written explicitly must count as no data. A check that asked merely whether the box
    // had been set would report it.
    info->PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1->SetValue(false);
    Calculate(f.set.get());
    EXPECT_TRUE(MessagesStartingWith(f.form, kSpouseData).empty());

    info->PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1->SetValue(true);
    Calculate(f.set.get());
    const auto msgs = MessagesStartingWith(f.form, kSpouseData);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, info->PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1);
}

TEST(SpouseDataMessage, SpouseIdentificationRequiredOnlyForJointFiling) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    form->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
    Calculate(set.get());
    auto* spouse = form->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdMal);
    auto* adres = spouse->AdresZamieszkania;
    // Held as TFormNode* so that one list serves twice: required under joint taxation, and no
    // longer required after the switch to individual.
    TFormNode* required[] = {spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej,
                             spouse->PierwszeImie,
                             spouse->Nazwisko,
                             spouse->DataUrodzenia,
                             adres->Kraj,
                             adres->NrDomu,
                             adres->Miejscowosc,
                             adres->KodPocztowy};
    for (TFormNode* n : required)
        EXPECT_TRUE(n->Required()) << Utf8(n->ClassName());
    // Nobody's street or flat number is asked; the province only with the checks of a Polish
    // address, which a deceased spouse's address does not get.
    for (TFormNode* n :
         {static_cast<TFormNode*>(adres->Ulica), static_cast<TFormNode*>(adres->NrLokalu),
          static_cast<TFormNode*>(adres->Wojewodztwo)})
        EXPECT_FALSE(n->Required()) << Utf8(n->ClassName());
    // The joint choice makes the spouse's data required; the taxpayer's own surname is not
    // affected by it.
    EXPECT_FALSE(form->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdPod)
                     ->Nazwisko->Required());

    // individual taxation clears them and reports what is left there
    spouse->Nazwisko->SetValue(u"Kowalska");
    SetIndywidualnie(form);
    Calculate(set.get());
    for (TFormNode* n : required)
        EXPECT_FALSE(n->Required()) << Utf8(n->ClassName());
    // Of the spouse's identification only the surname was given a value, so one message is
    // expected and it must sit on that node.
    const auto msgs = MessagesStartingWith(form, kSpouseData);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, spouse->Nazwisko);
}

} // namespace
} // namespace vimo
