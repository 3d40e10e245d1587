// The checks made when a saved set is opened see the figures the program carries: a PIT-37
// with its PIT/O claiming the child relief, typed through the window, saved and opened again,
// shows the deductions it carries from the PIT/O without a message of a typed deduction, while
// a deduction the person typed over the carried one keeps its messages.

#include "base/formats/tests/TempFolder.h"
#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

using namespace vimo;
using namespace vimo::app;

namespace {

class OpenedSetChecks : public vimo::app::test::PanelWindowTest {
protected:
    // A new PIT-37 with its PIT/O: revenue and advances typed, two children born after 2000
    // claimed for the whole year, each month ticked.
    void typeReturnWithTwoChildren(vimo::app::test::TWindowDriver& driver) {
        ASSERT_TRUE(driver.newSet({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}},
                                  {.Podatnika = true}));
        ASSERT_TRUE(driver.enter(u"PIT37_23", u"37", u"60000"_qs));
        ASSERT_TRUE(driver.enter(u"PIT37_23", u"41", u"6000"_qs));
        const struct {
            const char16_t *name, *firstName, *pesel, *months;
            QString nameTyped, firstNameTyped, peselTyped;
        } children[] = {
            {u"151", u"152", u"153", u"157", u"Kowalska"_qs, u"Anna"_qs, u"10231501232"_qs},
            {u"161", u"162", u"163", u"167", u"Kowalski"_qs, u"Piotr"_qs, u"12270402464"_qs}};
        for (const auto& child : children) {
            ASSERT_TRUE(driver.enter(u"PITO_Z1", child.name, child.nameTyped));
            ASSERT_TRUE(driver.enter(u"PITO_Z1", child.firstName, child.firstNameTyped));
            ASSERT_TRUE(driver.enter(u"PITO_Z1", child.pesel, child.peselTyped));
            for (int month = 1; month <= 12; ++month)
                ASSERT_TRUE(driver.click(u"PITO_Z1", child.months, formdoc::IntToText(month)))
                    << month;
        }
        driver.frame().StopEdit();
        QApplication::processEvents();
    }

    // The sample's data text with its lines changed (each pair: the line, what replaces it)
    // opened through Plik > Otwórz's road; the line of `key` in the PIT-37, 0 when
    // it has none.
    int32_t
    openSampleText(const std::vector<std::pair<std::u16string, std::u16string>>& changes = {},
                   std::u16string_view key = u"37=") {
        std::string out;
        int32_t lineOfKey = 0, n = 0;
        for (std::u16string line : vimo::app::test::SampleDataText()) {
            for (const auto& [from, to] : changes)
                if (line == from)
                    line = to;
            ++n;
            if (!lineOfKey && line.starts_with(key))
                lineOfKey = n;
            out += utf16ToCp1250(line) + "\r\n";
        }
        const std::filesystem::path file = savedSets.path() / "zeznanie.dtx";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
        window->LoadFormul(utf8ToUtf16(file.string()));
        QApplication::processEvents();
        ticks.Advance(10);
        return lineOfKey;
    }

    // "Przelicz dokument" from the menu.
    void recalculate() {
        window->FormulWindowFrame->Action(u"menu_CalcDoc")->trigger();
        QApplication::processEvents();
    }

    formdoc::TFormulData* pit37() {
        auto& list = window->FormulWindowFrame->FormulDataList;
        for (int32_t i = 0; i < list.Count(); ++i)
            if (list.FormulData(i)->ProjectSymbol() == u"PIT37_23")
                return list.FormulData(i);
        return nullptr;
    }

    // The boxes "UWAGA !" shown, one text each.
    static std::vector<std::string> boxes(const RecordingUiServices& ui) {
        std::vector<std::string> texts;
        for (const auto& e : ui.entries)
            if (!e.question && e.caption == u"UWAGA !")
                texts.push_back(utf16ToUtf8(e.text));
        return texts;
    }

    // The lines of the ledger's check in the document's error list.
    static std::vector<std::string> ledgerLines(const formdoc::TFormulData& d) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < d.Err.Count(); ++i)
            if (d.Err.Error(i).SenderID == formdoc::kReadLedgerSender)
                lines.push_back(utf16ToUtf8(d.Err.ErrorText(i)));
        return lines;
    }
};

} // namespace

TEST_F(OpenedSetChecks, TheCarriedChildReliefOpensWithoutAMessageOfATypedDeduction) {
    window->FormulWindowFrame->SetCalcAllErrors(true);
    vimo::app::test::TWindowDriver driver(*window, ticks);
    typeReturnWithTwoChildren(driver);
    if (HasFatalFailure())
        return;
    // 2 x 1 112,04.
    ASSERT_EQ(driver.shown(u"PIT37_23", u"120"), u"2 224,08");
    const auto redBefore = vimo::app::test::RedMessagesOf(driver.frame());

    ASSERT_TRUE(saveAndOpenAgain());
    if (HasFatalFailure())
        return;
    EXPECT_EQ(driver.shown(u"PIT37_23", u"120"), u"2 224,08");
    formdoc::TFormulField* deductions = driver.document(u"PIT37_23")->GetField_(u"120", u"");
    ASSERT_NE(deductions, nullptr);
    const std::u16string said = vimo::app::test::FieldMessagesOf(*deductions);
    EXPECT_EQ(said.find(u"Do poz. 120"), std::u16string::npos) << utf16ToUtf8(said);
    EXPECT_EQ(vimo::app::test::RedMessagesOf(driver.frame()), redBefore);
}

// A deduction the person typed over the carried one is a typed figure still when the set is
// opened again: it stands with the message of a value unlike the computed one and the message
// that the amount comes from the PIT/O.
TEST_F(OpenedSetChecks, ADeductionTypedOverTheCarriedOneKeepsItsMessages) {
    window->FormulWindowFrame->SetCalcAllErrors(true);
    vimo::app::test::TWindowDriver driver(*window, ticks);
    typeReturnWithTwoChildren(driver);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(driver.enter(u"PIT37_23", u"120", u"500"_qs));
    driver.frame().StopEdit();
    QApplication::processEvents();
    ASSERT_EQ(driver.shown(u"PIT37_23", u"120"), u"500,00");

    ASSERT_TRUE(saveAndOpenAgain());
    if (HasFatalFailure())
        return;
    EXPECT_EQ(driver.shown(u"PIT37_23", u"120"), u"500,00");
    formdoc::TFormulField* deductions = driver.document(u"PIT37_23")->GetField_(u"120", u"");
    ASSERT_NE(deductions, nullptr);
    const std::u16string said = vimo::app::test::FieldMessagesOf(*deductions);
    EXPECT_NE(said.find(u16("W poz. 120 wartość jest niezgodna z obliczoną.")),
              std::u16string::npos)
        << utf16ToUtf8(said);
    EXPECT_NE(said.find(u"Do poz. 120"), std::u16string::npos) << utf16ToUtf8(said);
}

// Plik > Otwórz loads a data text without calculating it, and the set's first calculation
// comes later: a value that calculation changes is checked against what the text gave as the
// load itself is. A stand-in for a faulty step of the calculation (the PIT-37 calculator's own
// hook after its run) puts another figure in the income (37): the first "Przelicz dokument"
// says it in a box naming the document, field, line and both values and keeps it in the error
// list; the set stays open. The ledger belongs to the load: a second calculation says nothing.
TEST_F(OpenedSetChecks, TheFirstCalculationOfAnOpenedTextIsCheckedAgainstWhatItRead) {
    const int32_t line = openSampleText();
    ASSERT_GT(line, 0);
    formdoc::TFormulData* d = pit37();
    ASSERT_NE(d, nullptr);
    calc::TCustomFormulCalc* fc = window->FormulWindowFrame->CalcManager().FormulCalcByData(d);
    ASSERT_NE(fc, nullptr);
    fc->OnAfterCalc = [d](calc::TCustomFormulCalc*) {
        d->GetField_(u"37", u"")->SetValueText(u"61 000,00");
    };
    RecordingUiServices ui;
    recalculate();
    const std::string said = "PIT37_23, poz. 37, wiersz " + std::to_string(line) +
                             ": podaną wartość \"60000.00\" zmieniono bez żadnego komunikatu na "
                             "\"61000.00\"";
    const std::vector<std::string> shown = boxes(ui);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(said), std::string::npos) << shown[0];
    const std::vector<std::string> listed = ledgerLines(*d);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].find(said.substr(said.find("poz. "))), std::string::npos) << listed[0];
    EXPECT_EQ(window->FormulWindowFrame->FormulDataList.Count(), 2);

    ui.entries.clear();
    recalculate();
    EXPECT_TRUE(boxes(ui).empty());
    EXPECT_EQ(ledgerLines(*d).size(), 1u);
    fc->OnAfterCalc = nullptr;
}

// The sample opened and calculated says nothing of what it read; nor does a value the person
// types before the first calculation (the calculation it starts is the first): it is the
// person's, not the load's, and so are the figures the form computes from it (a saved set holds
// them: the income, the tax and what follows move with the value typed).
TEST_F(OpenedSetChecks, TheSampleAndATypedValueAreNoDifference) {
    {
        SCOPED_TRACE("the sample");
        openSampleText();
        RecordingUiServices ui;
        recalculate();
        EXPECT_TRUE(boxes(ui).empty()) << boxes(ui).front();
        ASSERT_NE(pit37(), nullptr);
        EXPECT_TRUE(ledgerLines(*pit37()).empty());
    }
    {
        SCOPED_TRACE("a value typed");
        openSampleText();
        RecordingUiServices ui;
        vimo::app::test::TWindowDriver driver(*window, ticks);
        ASSERT_TRUE(driver.enter(u"PIT37_23", u"37", u"70000"_qs));
        driver.frame().StopEdit();
        QApplication::processEvents();
        ASSERT_EQ(driver.shown(u"PIT37_23", u"37"), u"70 000,00");
        EXPECT_TRUE(boxes(ui).empty()) << boxes(ui).front();
        EXPECT_TRUE(ledgerLines(*pit37()).empty());
    }
    // A position the saved set gave (the wages, 37), and one it did not (the revenue of work done
    // in person, 47).
    for (const char16_t* typed : {u"37", u"47"}) {
        SCOPED_TRACE("a value typed into a saved set, position " + utf16ToUtf8(typed));
        openSampleText();
        recalculate();
        ASSERT_TRUE(saveAndOpenAgain());
        RecordingUiServices ui;
        vimo::app::test::TWindowDriver driver(*window, ticks);
        ASSERT_EQ(driver.shown(u"PIT37_23", u"126"), u"4 523,00");
        ASSERT_TRUE(driver.enter(u"PIT37_23", typed, u"5000"_qs));
        driver.frame().StopEdit();
        QApplication::processEvents();
        ASSERT_NE(driver.shown(u"PIT37_23", u"126"), u"4 523,00");
        EXPECT_TRUE(boxes(ui).empty()) << boxes(ui).front();
        std::vector<std::string> listed;
        for (formdoc::TFormulData* d : {pit37(), driver.document(u"PITO_Z1")})
            if (d)
                for (const std::string& line : ledgerLines(*d))
                    listed.push_back(line);
        EXPECT_TRUE(listed.empty()) << listed.front();
    }
}

// A box the calculation unticks for the data given is said as one that cannot be ticked for
// them, not as a value changed without a word: the sample's PIT/O ticks the halves of the common
// child relief (2041) of a taxpayer who settles alone. Filling the engine at the opening unticks
// it already: the opening's box says so, and the PIT/O's error list keeps it.
TEST_F(OpenedSetChecks, ABoxTheCalculationUnticksIsSaidAsOneThatCannotBeTicked) {
    RecordingUiServices ui;
    // The line after the PIT/O's 7, counted in the whole text.
    const int32_t line = openSampleText({{u"7=25600", u"7=25600\r\n2041=01"}}, u"7=25600") + 1;
    ASSERT_GT(line, 1);
    const std::string place = "PITO_22, poz. 2041, wiersz " + std::to_string(line) + ":";
    const std::string said = ": tej kratki nie można zaznaczyć dla tych danych, program ją "
                             "odznaczył (podano \"01\")";
    const std::vector<std::string> shown = boxes(ui);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(place), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find(said), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find("bez żadnego komunikatu"), std::string::npos) << shown[0];
    auto& list = window->FormulWindowFrame->FormulDataList;
    ASSERT_EQ(list.Count(), 2);
    const formdoc::TFormulData* pito =
        list.FormulData(0) == pit37() ? list.FormulData(1) : list.FormulData(0);
    const std::vector<std::string> listed = ledgerLines(*pito);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].find(said), std::string::npos) << listed[0];

    // Said once: the first calculation takes it as said.
    ui.entries.clear();
    recalculate();
    EXPECT_TRUE(boxes(ui).empty());
    EXPECT_EQ(ledgerLines(*pito).size(), 1u);
}

// A text of three documents (the sample's PIT-37 and PIT/O, and a PIT-38) with the faulty line
// in the third: every message the window shows of a read line names the line as the text counts
// it, as the batch road does, not as the third document's block counts it. The reading's
// rounding, a value refused, the load's check of a value, and the ledger's line of an amount
// given with its part otherwise (said once the opened set is first calculated).
TEST_F(OpenedSetChecks, EveryLineOfTheThirdDocumentIsNamedAsTheTextCountsIt) {
    const struct {
        const char* what;
        std::vector<std::u16string> given; // the PIT-38's lines after its identifier
        std::u16string key;                // the line named
        std::string said;                  // after "wiersz <line>"
    } cases[] = {
        {"a value rounded",
         {u"22=100.005"},
         u"22=",
         ": W tym polu kwotę podaje się z dokładnością do grosza. Podaną kwotę 100,005 zł "
         "zapisano jako 100,01 zł."},
        {"a value refused",
         {u"22=12ab"},
         u"22=",
         ": wartość \"12ab\" nie mieści się w polu: Wprowadzony tekst nie jest prawidłową liczbą"},
        {"a value the load's check refuses",
         {u"22=-100.00"},
         u"22=",
         ": Kwota nie może być ujemna."},
        {"an amount given otherwise than its part",
         {u"1022=100.00", u"22=70.00"},
         u"22=",
         ": pozycję oblicza program: podaną wartość \"70.00\" zastąpiono obliczoną \"100.00\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::u16string> text = vimo::app::test::SampleDataText();
        const size_t third = text.size();
        for (std::u16string line :
             {u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT38_11A",
              u"ProjectFileName=P38_11A.ZrDEF", u"[PARAM]", u"ID=TRZECI-PIT38", u"ALIAS=PIT38_11A",
              u"SysValues=1", u"[FormulData]", u"65535=1", u"1=\"70020112359\""})
            text.push_back(line);
        text.insert(text.end(), c.given.begin(), c.given.end());
        text.push_back(u"[ENDDATA]");
        int32_t line = 0;
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (i >= third && text[i].starts_with(c.key))
                line = static_cast<int32_t>(i) + 1;
            out += utf16ToCp1250(text[i]) + "\r\n";
        }
        ASSERT_GT(line, static_cast<int32_t>(third));
        const std::filesystem::path file = savedSets.path() / "trzy.dtx";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
        RecordingUiServices ui;
        window->LoadFormul(utf8ToUtf16(file.string()));
        QApplication::processEvents();
        ticks.Advance(10);
        recalculate();
        std::string told;
        for (const auto& e : ui.entries)
            told += utf16ToUtf8(e.text) + "\n";
        auto& list = window->FormulWindowFrame->FormulDataList;
        for (int32_t i = 0; i < list.Count(); ++i)
            for (const std::string& listed : ledgerLines(*list.FormulData(i)))
                told += listed + "\n";
        const std::string said = ", wiersz " + std::to_string(line) + c.said;
        EXPECT_NE(told.find(said), std::string::npos) << said << "\n" << told;
        // Not as the third document's block counts it.
        EXPECT_EQ(told.find("wiersz " + std::to_string(line - static_cast<int32_t>(third)) + ":"),
                  std::string::npos)
            << told;
    }
}
