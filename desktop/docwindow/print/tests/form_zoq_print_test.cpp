// The print command's hand-over to the form print module, against the fake module of the
// test tree: which forms go, in what order, with what titles and field texts, and what the
// user is told when the set cannot be printed.

#include "desktop/docwindow/print/FormZOQPrint.h"
#include "desktop/docwindow/print/PrintModule.h"

#include "base/program/UiServices.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <sstream>

const char* fakePrintModuleDir();
const char* printModuleTestFormsDir();

namespace vimo::docwindow {
namespace {

using formdoc::TFormulData;
using formdoc::TFormulField;

formdoc::TStrings Layout(const char* symbol) {
    std::ifstream in(std::string(printModuleTestFormsDir()) + "/text/" + symbol + ".dig",
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return splitLines(cp1250ToUtf16(ss.str()));
}

// What the fake module was told, one call a line.
std::vector<std::u16string> ModuleLog(std::u16string_view prefix = {}) {
    void* lib = dlopen((std::string(fakePrintModuleDir()) + "libPrintZOQModule.so").c_str(),
                       RTLD_NOW | RTLD_NOLOAD);
    if (!lib)
        return {};
    auto get = reinterpret_cast<const char16_t* (*)()>(dlsym(lib, "FakePrintModuleLog"));
    std::vector<std::u16string> lines;
    for (auto& line : splitLines(get()))
        if (!line.empty() && line.starts_with(prefix))
            lines.push_back(line);
    dlclose(lib);
    return lines;
}

void Refuse(const std::u16string& symbol) {
    if (void* lib = dlopen((std::string(fakePrintModuleDir()) + "libPrintZOQModule.so").c_str(),
                           RTLD_NOW | RTLD_NOLOAD)) {
        reinterpret_cast<void (*)(const char16_t*)>(dlsym(lib, "FakePrintModuleRefuse"))(
            symbol.c_str());
        dlclose(lib);
    }
}

void ClearModuleLog() {
    if (void* lib = dlopen((std::string(fakePrintModuleDir()) + "libPrintZOQModule.so").c_str(),
                           RTLD_NOW | RTLD_NOLOAD)) {
        reinterpret_cast<void (*)()>(dlsym(lib, "FakePrintModuleClearLog"))();
        dlclose(lib);
    }
}

class ModulePrint : public ::testing::Test {
protected:
    void SetUp() override {
        SetPrintModuleFolder(fakePrintModuleDir());
        module_ = GetPrintModule();
        ASSERT_TRUE(module_);
        ClearModuleLog();
        pit37_.LoadProject(Layout("PIT37_23"), formdoc::fft_DIG, 1);
        pito_.LoadProject(Layout("PITO_22"), formdoc::fft_DIG, 1);
        pitd_.LoadProject(Layout("PITD_26"), formdoc::fft_DIG, 1);
        pit37_.UserCaption = u"PIT-37 Jana Kowalskiego";
        pito_.UserCaption = u"PIT/O Jana";
        pit37_.AddSubData(&pito_);
        pit37_.AddSubData(&pitd_);
    }
    void TearDown() override {
        pitd_.RemoveSubData(&pito_);
        pit37_.RemoveSubData(&pitd_);
        pit37_.RemoveSubData(&pito_);
        module_ = nullptr;
        SetPrintModuleFolder({});
    }

    ComPtr<IMain_ver1_0> module_;
    TFormulData pit37_, pito_, pitd_;
    RecordingUiServices ui_;
};

TEST_F(ModulePrint, TheKitGoesOnceEachInOrderWithTitlesAndThePrintWindowOpens) {
    pitd_.AddSubData(&pito_); // the annex is reachable a second time through PIT/D
    TModulePrintOptions options;
    options.DefaultAction = 2;
    EXPECT_EQ(PrintThroughModule(*module_, pit37_, options), 1);
    // The main form, then its annexes in the order the set keeps them, each once.
    ASSERT_EQ(pit37_.SubDataCount(), 2);
    EXPECT_EQ(ModuleLog(u"NewForm"),
              (std::vector<std::u16string>{u"NewForm " + pit37_.ProjectSymbol(),
                                           u"NewForm " + pit37_.SubData(0)->ProjectSymbol(),
                                           u"NewForm " + pit37_.SubData(1)->ProjectSymbol()}));
    // The main form keeps its caption; annexes print without one.
    EXPECT_EQ(ModuleLog(u"Title"), (std::vector<std::u16string>{u"Title PIT-37 Jana Kowalskiego",
                                                                u"Title ", u"Title "}));
    EXPECT_EQ(ModuleLog(u"PrintTitle"),
              (std::vector<std::u16string>{u"PrintTitle PIT-37 Jana Kowalskiego"}));
    EXPECT_EQ(ModuleLog(u"DefaultAction"), (std::vector<std::u16string>{u"DefaultAction 2"}));
    EXPECT_EQ(ModuleLog(u"Show"), (std::vector<std::u16string>{u"Show modal"}));
    EXPECT_TRUE(ModuleLog(u"Bad").empty());
    EXPECT_TRUE(ui_.entries.empty());
}

TEST_F(ModulePrint, ErrorsAskWhetherToGoBackAndYesPrintsNothing) {
    TModulePrintOptions options;
    options.CanOpenPrint = [&](TFormulData& d) -> std::u16string {
        if (&d == &pit37_)
            return u"Brak numeru PESEL";
        return u"Nie wypełniono pola 12"; // the same text twice is listed once
    };
    ui_.answers = {true, false};
    EXPECT_EQ(PrintThroughModule(*module_, pit37_, options), 0);
    ASSERT_EQ(ui_.entries.size(), 1u);
    EXPECT_EQ(ui_.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui_.entries[0].text, u"UWAGA!\n\n- Brak numeru PESEL,\n- nie wypełniono pola 12."
                                   u"\n\nAby powrócić i naprawić błędy, naciśnij Tak.");
    EXPECT_TRUE(ModuleLog(u"NewPrintWindow").empty());
    // No: printed as it is.
    EXPECT_EQ(PrintThroughModule(*module_, pit37_, options), 1);
    EXPECT_EQ(ModuleLog(u"NewPrintWindow").size(), 1u);
}

TEST_F(ModulePrint, AFormWithoutDefinitionIsReportedNotSwallowed) {
    Refuse(pitd_.ProjectSymbol());
    EXPECT_EQ(PrintThroughModule(*module_, pit37_, {}), 0);
    Refuse(u"");
    ASSERT_EQ(ui_.entries.size(), 1u);
    EXPECT_EQ(ui_.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui_.entries[0].text,
              u"Brak nowej definicji formularza o symbolu: " + pitd_.ProjectSymbol());
    EXPECT_TRUE(ModuleLog(u"NewPrintWindow").empty());
    // Hidden (PDF made without showing the window): prepared, not shown.
    TModulePrintOptions hidden;
    hidden.hide = true;
    EXPECT_EQ(PrintThroughModule(*module_, pit37_, hidden), 1);
    EXPECT_TRUE(ModuleLog(u"Show").empty());
}

TEST(ModulePrintText, FieldTextsFollowTheStrikeRulesAndCapitals) {
    struct Case {
        formdoc::TDataType type;
        formdoc::TStrikeOutField rule;
        formdoc::TStrikeOutType mark;
        const char16_t* value;
        bool upper;
        bool hasText;
        const char16_t* printed;
    };
    using namespace formdoc;
    const Case cases[] = {
        {dt_Text, sof_ByChar, sot_Cross, u"x", false, true, u"!!X"},
        {dt_Text, sof_ByChar, sot_UpLeftDownRightLine, u"X", false, true, u"!!\\"},
        {dt_Text, sof_ByNullAndChar, sot_HorzLine, u"", false, true, u"!!-"},
        {dt_Text, sof_OnlyNull, sot_Cross, u"x", false, true, u"x"},
        {dt_Text, sof_ByChar, sot_None, u"x", false, true, u""},
        {dt_Text, sof_None, sot_Cross, u"zółć", true, true, u"ZÓŁĆ"},
        {dt_Boolean, sof_None, sot_Cross, u"1", false, false, u""},
    };
    for (const Case& c : cases) {
        TFormulData doc;
        doc.UpperCaseDoc = c.upper;
        TFormulField field;
        field.DataType = c.type;
        field.SetStrikeOut(c.rule);
        field.SetStrikeOutType(c.mark);
        field.SetValueVisible(c.value);
        bool hasText = false;
        EXPECT_EQ(PrintedFieldText(field, doc, hasText), c.printed) << utf16ToUtf8(c.value);
        EXPECT_EQ(hasText, c.hasText);
    }
    // The boxes of a group print from its bits field, which is hidden on screen (the boxes
    // are shown there); any other hidden field prints nothing.
    const struct {
        TDataType type;
        const char16_t* visible;
        bool hasText;
        const char16_t* printed;
    } hiddenCases[] = {{dt_Bits, u"0101", true, u"101"}, {dt_Text, u"x", false, u""}};
    for (const auto& c : hiddenCases) {
        TFormulData doc;
        TFormulField field;
        field.DataType = c.type;
        field.Hidden = true;
        field.SetValueVisible(c.visible);
        bool hasText = false;
        EXPECT_EQ(PrintedFieldText(field, doc, hasText), c.printed) << utf16ToUtf8(c.visible);
        EXPECT_EQ(hasText, c.hasText);
    }
}

// A comb whose layout has separator cells (a postal code's "2-3", a date's "2-2-4") prints every
// text in the cells its digits take, the separator in its own cell: a letter or digit never
// lands in the dash's cell. A text too long for the cells, and a comb without separators, print
// as they are.
TEST(ModulePrintText, ACombWithSeparatorCellsPrintsEveryTextInTheCellsItsDigitsTake) {
    formdoc::TStrings layout;
    for (const char* line :
         {"[OPIS]",       "symbol=T",     "[Pole]",     "nrp=22",     "nrStr=1", "maxZnakow=6",
          "grKratki=2",   "czyRowno=1",   "podz=2-3",   "[Pole]",     "nrp=13",  "nrStr=1",
          "maxZnakow=10", "grKratki=2",   "czyRowno=1", "podz=2-2-4", "[Pole]",  "nrp=1",
          "nrStr=1",      "maxZnakow=11", "grKratki=2", "czyRowno=1"})
        layout.push_back(utf8ToUtf16(line));
    TFormulData doc;
    doc.LoadProject(layout, formdoc::fft_DIG, 1);
    const struct {
        const char16_t* symbol;
        const char16_t* value;
        const char16_t* printed;
    } cases[] = {{u"22", u"00-238", u"00-238"},       {u"22", u"00238", u"00-238"},
                 {u"22", u"AB-CDE", u"AB-CDE"},       {u"22", u"ABCDE", u"AB-CDE"},
                 {u"22", u"AB CDE", u"AB-CDE"},       {u"22", u"A1B", u"A1-B"},
                 {u"22", u"1234567", u"1234567"},     {u"13", u"25-08-1900", u"25-08-1900"},
                 {u"13", u"25081900", u"25-08-1900"}, {u"13", u"AB.CD.EFGH", u"AB-CD-EFGH"},
                 {u"1", u"ABC12", u"ABC12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.symbol) + " " + utf16ToUtf8(c.value));
        TFormulField* field = doc.GetField_(c.symbol, u"");
        ASSERT_NE(field, nullptr);
        field->SetValueVisible(c.value);
        bool hasText = false;
        EXPECT_EQ(utf16ToUtf8(PrintedFieldText(*field, doc, hasText)), utf16ToUtf8(c.printed));
    }
}

} // namespace
} // namespace vimo::docwindow
