// The checks made when a saved set is opened see the figures the program carries: a PIT-37
// with its PIT/O claiming the child relief, typed through the window, saved and opened again,
// shows the deductions it carries from the PIT/O without a message of a typed deduction, while
// a deduction the person typed over the carried one keeps its messages.

#include "base/formats/W7QFile.h"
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

// Every warning of the reading that the batch road prints as an "Ostrzeżenie" line (a field or a
// group of boxes given again, a field the form does not have, a line of no field's symbol) is in
// the opened text's list in the reading's words, naming the text's line, and stays there after
// the first calculation; the amount rounded on reading is kept on its field. The sample gives
// none (its settlement way, 65535, is a field the program keeps itself).
TEST_F(OpenedSetChecks, EveryWarningOfTheReadingStaysInTheListNamingItsLine) {
    const struct {
        const char* what;
        std::u16string after; // the PIT-37's line the given lines follow
        std::vector<std::u16string> given;
        // The list's line, its "<line>" and "<earlier>" the given line's and the one before.
        std::string said;
    } cases[] = {
        {"a field given again",
         u"41=",
         {u"41=5000.00"},
         "Wczytane dane, poz. 41, wiersz <line>: pole podano ponownie (pierwszy raz w wierszu "
         "<earlier>); obowiązuje ostatnia wartość."},
        {"a group of boxes given again",
         u"10=",
         {u"10/2=1"},
         "Wczytane dane, poz. 10/2, wiersz <line>: grupę kratek poz. 10 podano ponownie "
         "(wcześniej w wierszu <earlier>); obowiązuje ostatnia wartość"},
        {"a field the form does not have",
         u"41=",
         {u"9999=OBCE"},
         "Wczytane dane, poz. 9999, wiersz <line>: pole nie występuje w formularzu; zachowano "
         "je jako pole nieokreślone."},
        {"a line of no field's symbol",
         u"41=",
         {u"A/=1"},
         "Wczytane dane, poz. A/, wiersz <line>: błędny symbol pola, wiersz pominięto."},
        {"an amount rounded on reading", u"41=", {u"47=100.001"}, "Podaną kwotę 100,001 zł"},
        {"the sample", u"41=", {}, ""},
    };
    auto warnings = [](const formdoc::TFormulData& d) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < d.Err.Count(); ++i)
            if (d.Err.Error(i).SenderID == docwindow::kReadWarningSender)
                lines.push_back(utf16ToUtf8(d.Err.ErrorText(i)));
        return lines;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string lines;
        std::u16string afterLine;
        for (const std::u16string& l : vimo::app::test::SampleDataText())
            if (l.starts_with(c.after) && afterLine.empty())
                afterLine = l;
        lines = afterLine;
        for (const std::u16string& l : c.given)
            lines += u"\r\n" + l;
        const int32_t earlier = openSampleText({{afterLine, lines}}, c.after);
        ASSERT_GT(earlier, 0);
        formdoc::TFormulData* d = pit37();
        ASSERT_NE(d, nullptr);
        std::string said = c.said;
        for (const auto& [mark, line] : {std::pair<std::string, int32_t>{"<line>", earlier + 1},
                                         std::pair<std::string, int32_t>{"<earlier>", earlier}})
            if (const size_t at = said.find(mark); at != std::string::npos)
                said.replace(at, mark.size(), std::to_string(line));
        for (const bool calculated : {false, true}) {
            SCOPED_TRACE(calculated ? "after the first calculation" : "opened");
            if (calculated)
                recalculate();
            const std::vector<std::string> listed = warnings(*d);
            const std::string all = utf16ToUtf8(vimo::app::test::AllMessagesOf(*d));
            if (said.empty()) {
                EXPECT_TRUE(listed.empty()) << listed.front();
            } else if (said.starts_with("Wczytane dane")) {
                ASSERT_EQ(listed.size(), 1u) << all;
                EXPECT_NE(listed[0].find(said), std::string::npos) << said << "\n" << listed[0];
            } else {
                EXPECT_TRUE(listed.empty()) << listed.front();
                EXPECT_NE(all.find(said), std::string::npos) << said << "\n" << all;
            }
        }
    }
}

// A saved set's value refused at its opening names its line as the block of the set file counts
// it, as the ledger's lines of a set file do: a negative advance, and a settlement box against
// the set's way (both lines).
TEST_F(OpenedSetChecks, ASetFilesRefusalNamesTheLineOfItsBlock) {
    const struct {
        const char* what;
        std::u16string line, with; // the sample's line and what replaces it
        std::string said;          // "<key=>": the line of the block that starts so
    } cases[] = {
        {"a negative advance", u"41=6000.00", u"41=-6000.00",
         "dokument PIT37_23 (ID=PRZYKLAD-PIT37), pole 41, wiersz <41=> bloku: Kwota nie może być "
         "ujemna."},
        {"a settlement box against the set's way", u"65535=1", u"65535=1\n6=001",
         "dokument PIT37_23 (ID=PRZYKLAD-PIT37), pole 6, wiersz <6=> bloku: wartość \"001\" nie "
         "zgadza się ze sposobem rozliczenia, który podaje pole 65535 w wierszu <65535=> bloku "
         "(\"1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The PIT-37's block as the set file holds it (the lines between "[BEGINDATA]" and
        // "[ENDDATA]", the program's dedication after "[Files]"), and the PIT/O's.
        std::vector<std::vector<std::u16string>> blocks;
        for (const std::u16string& l : vimo::app::test::SampleDataText()) {
            if (l == u"[BEGINDATA]") {
                blocks.emplace_back();
                continue;
            }
            if (l == u"[ENDDATA]" || blocks.empty())
                continue;
            if (l != c.line) {
                blocks.back().push_back(l);
            } else {
                std::u16string rest = c.with;
                for (size_t nl; (nl = rest.find(u'\n')) != std::u16string::npos;
                     rest.erase(0, nl + 1))
                    blocks.back().push_back(rest.substr(0, nl));
                blocks.back().push_back(rest);
            }
            if (l == u"[Files]")
                blocks.back().push_back(u"DedicationId=" +
                                        std::u16string(docwindow::kDedicationId));
        }
        ASSERT_EQ(blocks.size(), 2u);
        const std::filesystem::path file = savedSets.path() / "odmowa.VIMO2016NG";
        {
            TW7QFile w(utf8ToUtf16(file.string()), true);
            w.Clear();
            for (const auto& b : blocks)
                w.AddBlock(b, true, u"", false);
            w.Save();
        }
        std::string said = c.said;
        for (size_t at; (at = said.find('<')) != std::string::npos;) {
            const size_t end = said.find('>', at);
            const std::u16string key = utf8ToUtf16(said.substr(at + 1, end - at - 1));
            const auto& b = blocks[0];
            const auto it = std::find_if(
                b.begin(), b.end(), [&](const std::u16string& l) { return l.starts_with(key); });
            ASSERT_NE(it, b.end()) << utf16ToUtf8(key);
            said.replace(at, end - at + 1, std::to_string(it - b.begin() + 1));
        }
        RecordingUiServices ui;
        window->LoadFormul(utf8ToUtf16(file.string()));
        QApplication::processEvents();
        ticks.Advance(10);
        std::string told;
        for (const auto& e : ui.entries)
            told += utf16ToUtf8(e.text) + "\n";
        EXPECT_NE(told.find(said), std::string::npos) << said << "\n" << told;
    }
}
