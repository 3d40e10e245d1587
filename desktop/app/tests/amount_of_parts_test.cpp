// An amount given together with lines of its amount sub-fields is the sum of its parts: given
// equal to it, no line is said; given otherwise, the sum takes its place and the run says so
// as a computed position, naming both. Every amount with amount sub-fields of PIT-36, PIT-37,
// PIT-28, PIT-36L and PIT-38, in a data text of several sets, on the saved-set road and in the
// window's opening. The spouse's amounts of a return taxed individually (PIT-36's 95, 110, 197,
// PIT-37's 69, 117), which the engine leaves as given, were refused as changed without a word.

#include "desktop/app/BatchWindow.h"
#include "desktop/app/tests/RoadSetUp.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;
using namespace vimo::app::test;

namespace {

struct PartsForm {
    const char16_t* symbol;
    const char16_t* file;
    // The spouse's amounts of the return, which the engine does not compute when it is taxed
    // individually.
    std::vector<int> spouse;
};

const PartsForm kPartsForms[] = {
    {u"PIT36_23", u"PIT36_23.ZrDEF", {95, 110, 197}},
    {u"PIT37_23", u"PIT37_23.ZrDEF", {69, 117}},
    {u"P28_19A", u"P28_19A.ZrDEF", {}},
    {u"P36L_12", u"P36L_12.ZrDEF", {}},
    {u"PIT38_11A", u"P38_11A.ZrDEF", {}},
};

// A document of the form taxed individually, its field lines given, among system values.
std::vector<std::u16string> partsDocument(const PartsForm& form, const std::u16string& id,
                                          const std::vector<std::u16string>& fields) {
    std::vector<std::u16string> lines = {u"[BEGINDATA]",
                                         u"[Files]",
                                         u"ProjectSymbol=" + std::u16string(form.symbol),
                                         u"ProjectFileName=" + std::u16string(form.file),
                                         u"[PARAM]",
                                         u"ID=" + id,
                                         u"SysValues=1",
                                         u"[FormulData]",
                                         u"65535=1"};
    lines.insert(lines.end(), fields.begin(), fields.end());
    lines.push_back(u"[ENDDATA]");
    return lines;
}

std::u16string keyNumber(int n) {
    return utf8ToUtf16(std::to_string(n));
}

// The 1-based line of the text that is the one given, after the line "ID=" of the document.
int32_t givenLineOf(const std::vector<std::u16string>& text, const std::u16string& id,
                    const std::u16string& line) {
    const auto from = std::find(text.begin(), text.end(), u"ID=" + id);
    const auto it = std::find(from, text.end(), line);
    return it == text.end() ? 0 : static_cast<int32_t>(it - text.begin()) + 1;
}

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class AmountOfParts : public RoadTest {
protected:
    // Each amount of the form with amount sub-fields, by the first of them, as an empty
    // document's output names them ("1069=v=,dt=1,..." is the first part of 69).
    std::map<int, int> amountsWithParts(const PartsForm& form) {
        std::vector<std::u16string> output;
        EXPECT_EQ(
            runBatchRoad(EncodedDataText(partsDocument(form, u"EMPTY", {}), Encoding::Windows1250),
                         output),
            0)
            << said();
        std::map<int, int> parts;
        for (const std::u16string& line : output) {
            const size_t eq = line.find(u'=');
            if (eq == std::u16string::npos || line.find(u",dt=1,", eq) == std::u16string::npos)
                continue;
            const int key = std::stoi(utf16ToUtf8(line.substr(0, eq)));
            if (key > 1000)
                parts.emplace(key % 1000, key); // the first part of each
        }
        return parts;
    }
};

} // namespace

// Two sets of each form in one data text: every amount given with its first part, equal to it,
// and every amount given otherwise. The spouse's amounts come out as their parts' sum, said only
// where given otherwise; no amount is refused and every line said of one is a computed
// position's.
TEST_F(AmountOfParts, AnAmountGivenWithItsPartsIsTheirSumInEverySetOfADataText) {
    std::vector<std::u16string> text;
    std::vector<std::pair<const PartsForm*, std::u16string>> sets;
    for (const PartsForm& form : kPartsForms) {
        const std::map<int, int> parts = amountsWithParts(form);
        ASSERT_FALSE(parts.empty());
        for (const char16_t* given : {u"100.00", u"70.00"}) {
            std::vector<std::u16string> fields;
            for (const auto& [amount, part] : parts) {
                fields.push_back(keyNumber(amount) + u"=" + given);
                fields.push_back(keyNumber(part) + u"=100.00");
            }
            const std::u16string id =
                std::u16string(form.symbol) + (given[0] == u'1' ? u"-EQUAL" : u"-OTHER");
            const std::vector<std::u16string> lines = partsDocument(form, id, fields);
            text.insert(text.end(), lines.begin(), lines.end());
            sets.emplace_back(&form, id);
        }
    }
    ui.entries.clear();
    std::vector<std::u16string> output;
    EXPECT_EQ(runBatchRoad(EncodedDataText(text, Encoding::Windows1250), output), 0) << said();
    const std::string told = said();
    EXPECT_FALSE(mentions(told, "bez żadnego komunikatu")) << told;
    for (const auto& entry : ui.entries) {
        const std::string line = utf16ToUtf8(entry.text);
        if (mentions(line, ", pole ")) {
            EXPECT_TRUE(mentions(line, ": pozycję oblicza program: podaną wartość ")) << line;
        }
    }
    for (const auto& [form, id] : sets) {
        const bool equal = id.ends_with(u"-EQUAL");
        const auto from = std::find(output.begin(), output.end(), u"ID=" + id);
        ASSERT_NE(from, output.end()) << utf16ToUtf8(id);
        for (int amount : form->spouse) {
            SCOPED_TRACE(utf16ToUtf8(id) + ", " + std::to_string(amount));
            EXPECT_NE(std::find(from, output.end(), keyNumber(amount) + u"=100.00"), output.end());
            const std::string where = "dokument " + utf16ToUtf8(form->symbol) +
                                      " (ID=" + utf16ToUtf8(id) + "), pole " +
                                      std::to_string(amount) + ", wiersz ";
            if (equal) {
                EXPECT_FALSE(mentions(told, where)) << told;
                continue;
            }
            const int32_t line = givenLineOf(text, id, keyNumber(amount) + u"=70.00");
            EXPECT_TRUE(mentions(told, "Ostrzeżenie: " + where + std::to_string(line) +
                                           ": pozycję oblicza program: podaną wartość \"70.00\" "
                                           "zastąpiono obliczoną \"100.00\"."))
                << told;
        }
    }
}

// The saved-set road and the window's opening of the set file take the same rule: a return taxed
// individually whose spouse's amounts are given with their parts, one of them otherwise.
TEST_F(AmountOfParts, TheSavedSetAndTheWindowTakeTheSumOfTheParts) {
    const PartsForm& pit37 = kPartsForms[1];
    const std::vector<std::u16string> lines = partsDocument(
        pit37, u"PARTS", {u"69=100.00", u"1069=100.00", u"117=70.00", u"1117=100.00"});
    const std::filesystem::path file = folder.path() / "set.VIMO2016NG";
    WriteSetFile(file, lines);
    // Both name the line as the block of the set file counts it (117 is its twelfth: the
    // writer puts the edition's line after "[Files]").
    const std::string changed =
        ", wiersz 12 bloku: pozycję oblicza program: podaną wartość \"70.00\" zastąpiono "
        "obliczoną \"100.00\"";
    auto check = [&](TBatchFormWindow& window, const std::string& place) {
        const std::string told = said();
        EXPECT_FALSE(mentions(told, "bez żadnego komunikatu")) << told;
        EXPECT_TRUE(mentions(told, place + changed)) << told;
        EXPECT_FALSE(mentions(told, " 69, wiersz")) << told;
        formdoc::TFormulData* d = window.Documents().DataByID(u"PARTS");
        ASSERT_NE(d, nullptr);
        for (const char16_t* amount : {u"69", u"117"})
            EXPECT_EQ(d->GetField_(amount, u"")->AsCurrency(), 1000000) << utf16ToUtf8(amount);
    };
    {
        SCOPED_TRACE("the saved-set road");
        ui.entries.clear();
        TBatchFormWindow window;
        EXPECT_TRUE(LoadBatchDataFile(window, utf8ToUtf16(file.string()), true)) << said();
        check(window, "pole 117");
    }
    {
        SCOPED_TRACE("the window opens the set file");
        ui.entries.clear();
        TBatchFormWindow window;
        ASSERT_TRUE(window.Data().LoadData(utf8ToUtf16(file.string()), false, nullptr, true, true,
                                           true, false))
            << said();
        check(window, "poz. 117");
    }
}
