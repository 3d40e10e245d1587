// Which return the PIT/D stands behind, as the other returns of the set say it, and the
// housing deductions a PIT-28 takes from it.

#include "engine/forms/generator/tests/GeneratorTestSet.h"
#include "engine/forms/pit28a/PIT28A.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/SpouseIdentification.h"

namespace vimo {
namespace {

using namespace generator_test;

constexpr char16_t kUrzad[] = u"Drugi Urząd Skarbowy Warszawa-Mokotów";

// The spouse attaches the PIT/D to her PIT-37; the taxpayer files a PIT-28.
struct SpouseAttaches {
    TestSet set = NewSet(Rodzaj::Osobno);
    TPIT28* pit28 = AddPIT28(set, kdPod);
    TPITSkala* pit37 = set.AddPITSkala(kdMal);
    TPITD* pitd = nullptr;
    SpouseAttaches() {
        SetPIT37(pit37);
        SetIndywidualnie(pit37);
        set->SetCheckAllErrors(true);
        pitd = pit37->VimoD->AddPITD();
        Calculate(set.get());
        Osoba(pitd->PITD_DaneIdentyfikacyjne->Podatnik, u"Kowalska", u"Anna", kPesel);
        pit37->UrzadSkarbowy->SetValue(kUrzad);
        Calculate(set.get());
    }
};

TEST(PitdLinks, ASetWithoutTheReturnsRunsQuietly) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    EXPECT_TRUE(Messages(set.get()).empty());
}

TEST(PitdLinks, ThePit28OfTheTaxpayerNamesTheSpousesPit37) {
    SpouseAttaches s;
    TPIT28* r = s.pit28;
    EXPECT_TRUE(r->PIT28_ZalacznikPITDDolacza->Malzonek->Value());
    EXPECT_FALSE(r->PIT28_ZalacznikPITDDolacza->Podatnik->Value());
    EXPECT_TRUE(r->PIT28_KodFormularzaDlaPITD->PIT37->Value());
    EXPECT_EQ(Utf8(Text(r->PIT28_ppNumerIDMalzonka)), Utf8(kPesel));
    EXPECT_EQ(Utf8(Text(r->PIT28_ppImieNazwiskoMalzonka)), "Kowalska Anna");
    EXPECT_EQ(Utf8(Text(r->PIT28_ppUSMalzonka)), Utf8(kUrzad));
    EXPECT_EQ(r->PIT28_IloscPITD->Empty(), true);
    EXPECT_EQ(generator::Potomek<TPIT36PIT37_IloscPITD>(s.pit37)->Value(), 1);
    EXPECT_TRUE(Own(r->PIT28_KodFormularzaDlaPITD).empty());

    // A locked box 1 contradicts the set: the PIT-37 wording names the form-code field.
    r->PIT28_KodFormularzaDlaPITD->SetValue(uint8_t{0});
    r->PIT28_KodFormularzaDlaPITD->SetCalcLockByUser(true);
    Calculate(s.set.get());
    // The core adds its own note that the locked value differs from the computed one.
    const auto msgs = MessagesStartingWith(r->PIT28_KodFormularzaDlaPITD,
                                           u"W poz. " + r->PIT28_KodFormularzaDlaPITD->NumerPola() +
                                               u" zaznaczono");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errLow);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"W poz. " + r->PIT28_KodFormularzaDlaPITD->NumerPola() +
                   u" zaznaczono inny kwadrat niż nr 3 a z wprowadzonych danych wynika, że "
                   u"załącznik PIT/D dołączono do zeznania PIT-37."));
}

TEST(PitdLinks, APit36OfTheTaxpayerGetsTheSpousesData) {
    TestSet set = NewSet(Rodzaj::Osobno);
    TPITSkala* pit36 = set.AddPITSkala(kdPod);
    pit36->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    SetIndywidualnie(pit36);
    TPITSkala* pit37 = set.AddPITSkala(kdMal);
    SetPIT37(pit37);
    SetIndywidualnie(pit37);
    TPITD* pitd = pit37->VimoD->AddPITD();
    Calculate(set.get());
    Osoba(pitd->PITD_DaneIdentyfikacyjne->Podatnik, u"Kowalska", u"Anna", kPesel);
    pit37->UrzadSkarbowy->SetValue(kUrzad);
    Calculate(set.get());
    auto* data = pitskala_nodes::FormPart<TPIT36PIT37_InforOZalacznikachDaneMalzonka>(pit36);
    EXPECT_EQ(Utf8(Text(data->PIT36PIT37_NumerIDMalzonka)), Utf8(kPesel));
    EXPECT_EQ(Utf8(Text(data->PIT36PIT37_ppImieNazwiskoMalzonka)), "Kowalska Anna");
    EXPECT_EQ(Utf8(Text(data->PIT36PIT37_ppUSMalzonka)), Utf8(kUrzad));
    // The taxpayer's forms come first: the spouse's own return, with its PIT/D, ticks nothing.
    EXPECT_FALSE(
        pitskala_nodes::FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(pit37)->Malzonek->Value());
}

TEST(PitdLinks, RemovingTheLastPitdClearsWhatTheProgramMade) {
    SpouseAttaches s;
    TPIT28* r = s.pit28;
    ASSERT_TRUE(s.pit37->VimoD->RemoveItem(0));
    Calculate(s.set.get());
    EXPECT_FALSE(r->PIT28_ZalacznikPITDDolacza->Malzonek->Value());
    EXPECT_TRUE(r->PIT28_KodFormularzaDlaPITD->Empty());
    EXPECT_TRUE(r->PIT28_ppNumerIDMalzonka->Empty());
    EXPECT_TRUE(r->PIT28_ppImieNazwiskoMalzonka->Empty());
    EXPECT_TRUE(r->PIT28_ppUSMalzonka->Empty());
    EXPECT_TRUE(generator::Potomek<TPIT36PIT37_IloscPITD>(s.pit37)->Empty());

    // What the user types stays.
    r->PIT28_ppUSMalzonka->SetValue(kUrzad);
    Calculate(s.set.get());
    EXPECT_EQ(Utf8(Text(r->PIT28_ppUSMalzonka)), Utf8(kUrzad));
}

TEST(PitdLinks, AReturnWithItsOwnPitdTicksNoBox) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    set->SetCheckAllErrors(true);
    TPIT28* r = AddPIT28(set, kdPod);
    ASSERT_NE(r->PIT28_VimoD->AddPITD(), nullptr);
    r->PIT28_ZalacznikPITDDolacza->Podatnik->SetValue(true);
    Calculate(set.get());
    EXPECT_EQ(r->PIT28_IloscPITD->Value(), 1);
    const auto msgs = Own(r->PIT28_ZalacznikPITDDolacza);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Poz. " + r->PIT28_ZalacznikPITDDolacza->NumerPola() +
                   u" wypełniają podatnicy, którzy załącznik PIT/D dołączyli do innego niż "
                   u"składane zeznanie."));
}

// Without any PIT/D in the set, a PIT-28 whose spouse is marked as attaching it takes the
// spouse's identifier and name from the spouse's own forms, and gives them up when they go.
TEST(PitdLinks, WithoutPitdThePit28FindsTheSpouseThroughHerIdentification) {
    TestSet set = NewSet(Rodzaj::Osobno);
    TPIT28* r = AddPIT28(set, kdPod);
    TPITSkala* pit37 = set.AddPITSkala(kdMal);
    SetPIT37(pit37);
    SetIndywidualnie(pit37);
    Calculate(set.get());
    // The first column of a return is its filer's: here the spouse's.
    auto* spouse = pit37->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdPod);
    Osoba(spouse, u"Kowalska", u"Anna", kPesel);
    // The taxpayer's own name is no answer.
    Osoba(r->DaneIdentyfikacyjneIAdres, u"Kowalski", u"Jan", u"");
    r->PIT28_ZalacznikPITDDolacza->Malzonek->SetValue(true);
    Calculate(set.get());
    EXPECT_EQ(Utf8(Text(r->PIT28_ppNumerIDMalzonka)), Utf8(kPesel));
    EXPECT_EQ(Utf8(Text(r->PIT28_ppImieNazwiskoMalzonka)), "Kowalska Anna");
    EXPECT_TRUE(r->PIT28_ppUSMalzonka->Empty());

    spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetEmpty(true);
    spouse->Nazwisko->SetEmpty(true);
    spouse->PierwszeImie->SetEmpty(true);
    Calculate(set.get());
    EXPECT_TRUE(r->PIT28_ppNumerIDMalzonka->Empty());
    EXPECT_TRUE(r->PIT28_ppImieNazwiskoMalzonka->Empty());
}

// A spouse's name typed over the program's (the position locked) stays when the program has no
// name to give any more, and is no longer told as differing from a computed one: the set
// calculated anew from scratch says the same.
TEST(PitdLinks, ATypedSpouseNameOutlivesTheNameThePit28NoLongerFinds) {
    TestSet set = NewSet(Rodzaj::Osobno);
    TPIT28* r = AddPIT28(set, kdPod);
    TPITSkala* pit37 = set.AddPITSkala(kdMal);
    SetPIT37(pit37);
    SetIndywidualnie(pit37);
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    auto* spouse = pit37->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdPod);
    Osoba(spouse, u"Kowalska", u"Anna", kPesel);
    r->PIT28_ZalacznikPITDDolacza->Malzonek->SetValue(true);
    Calculate(set.get());
    TPFTekst* name = r->PIT28_ppImieNazwiskoMalzonka;
    ASSERT_EQ(Utf8(Text(name)), "Kowalska Anna");
    const std::u16string differs =
        u"W poz. " + name->NumerPola() + u" wartość jest niezgodna z obliczoną.";

    name->SetValue(std::u16string(u"Nowak Ewa"));
    name->SetCalcLockByUser(true);
    Calculate(set.get());
    // Against the name the program finds, the typed one is told.
    EXPECT_EQ(MessagesStartingWith(name, differs).size(), 1u);

    spouse->Nazwisko->SetEmpty(true);
    spouse->PierwszeImie->SetEmpty(true);
    Calculate(set.get());
    EXPECT_EQ(Utf8(Text(name)), "Nowak Ewa");
    EXPECT_TRUE(MessagesStartingWith(name, differs).empty());

    set->SetCheckAllErrors(false);
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    EXPECT_EQ(Utf8(Text(name)), "Nowak Ewa");
    EXPECT_TRUE(MessagesStartingWith(name, differs).empty());
}

// The spouse's name the PIT-28 took from its PIT/O, typed over, until the PIT/O's box says the
// spouse's data are not given there: the PIT-28 has no name any more, keeps the typed one and
// does not tell it as differing.
TEST(PitdLinks, ATypedSpouseNameOutlivesTheNameThePitoNoLongerGives) {
    TestSet set = NewSet(Rodzaj::Osobno);
    TPIT28* r = AddPIT28(set, kdPod);
    pito::TPITO* o = r->PITOLista()->AddPITO();
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    Osoba(o->GetDaneIdentyfikacyjne(kdMal), u"Kowalska", u"Anna", kPesel);
    r->PIT28_ZalacznikPITDDolacza->Malzonek->SetValue(true);
    Calculate(set.get());
    TPFTekst* name = r->PIT28_ppImieNazwiskoMalzonka;
    name->SetValue(std::u16string(u"Nowak Ewa"));
    name->SetCalcLockByUser(true);
    Calculate(set.get());
    const std::u16string differs =
        u"W poz. " + name->NumerPola() + u" wartość jest niezgodna z obliczoną.";
    EXPECT_EQ(MessagesStartingWith(name, differs).size(), 1u);

    o->NieWypelniamDanychMalzonka->SetValue(true);
    Calculate(set.get());
    EXPECT_EQ(Utf8(Text(name)), "Nowak Ewa");
    EXPECT_TRUE(MessagesStartingWith(name, differs).empty());
}

// Revenue of the PIT-28 through a PIT-28/A row at 8,5 %.
void Przychod(TPIT28* AForm, int64_t AZloty) {
    TPIT28A* a = AForm->PIT28_Vimo28A->AddPIT28A();
    Type(a->PIT28A_PrzychDG[2].czesci[0], AZloty);
}

TEST(PitdHousing, Pit28TakesItsOwnPitdWithTheInterestCapped) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    set->SetCheckAllErrors(true);
    TPIT28* r = AddPIT28(set, kdPod);
    TPITD* pitd = r->PIT28_VimoD->AddPITD();
    Przychod(r, 1000);
    Calculate(set.get());
    Type(pitd->PITD_OdliczOdDoch_Odsetki_PIT28, 400);
    Type(pitd->PITD_OdliczOdDoch_PrawaNabyte_PIT28, 300);
    Type(pitd->PITD_OdliczOdPod_PIT28, 200);
    Calculate(set.get());
    EXPECT_EQ(r->PIT28_UlgaOdsetkowa->NullableValue(), Zl(400));
    EXPECT_EQ(r->PIT28_OdliczeniaMieszkanioweOdPrzychodu->NullableValue(), Zl(300));
    EXPECT_EQ(r->PIT28_OdliczeniaMieszkanioweOdRyczaltu->NullableValue(), Zl(200));
    EXPECT_TRUE(r->PIT28_UlgaOdsetkowa->IsResultField());

    // Interest above the revenue after deductions is cut to it, with a note.
    Type(pitd->PITD_OdliczOdDoch_Odsetki_PIT28, 5000);
    Calculate(set.get());
    const Amount revenue = r->PIT28_PrzychodPoOdliczeniach->Value();
    ASSERT_LT(revenue, Amount::fromUnits(5000));
    EXPECT_EQ(r->PIT28_UlgaOdsetkowa->Value(), revenue);
    const auto notes = Own(r->PIT28_UlgaOdsetkowa);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].weight, errInfo);
    EXPECT_EQ(Utf8(notes[0].text),
              Utf8(u"Skorygowano kwotę w poz. " + r->PIT28_UlgaOdsetkowa->NumerPola() +
                   u" do wysokości kwoty z poz. " + r->PIT28_PrzychodPoOdliczeniach->NumerPola() +
                   u"."));

    // Without the annex the carried amounts go.
    ASSERT_TRUE(r->PIT28_VimoD->RemoveItem(0));
    Calculate(set.get());
    EXPECT_TRUE(r->PIT28_UlgaOdsetkowa->Empty());
    EXPECT_TRUE(r->PIT28_OdliczeniaMieszkanioweOdPrzychodu->Empty());
    EXPECT_FALSE(r->PIT28_UlgaOdsetkowa->IsResultField());
}

TEST(PitdHousing, TheSpousesPitdWithoutTheSplitGivesThePit28Nothing) {
    SpouseAttaches s;
    Type(s.pitd->PITD_OdliczOdDoch_Odsetki_PIT28, 400);
    Calculate(s.set.get());
    EXPECT_TRUE(s.pit28->PIT28_ZalacznikPITDDolacza->Malzonek->Value());
    EXPECT_TRUE(s.pit28->PIT28_UlgaOdsetkowa->Empty());
}

} // namespace
} // namespace vimo
