/*
 * Checks how the program finds its engine and legal-basis functions at start, and how help texts
 * are prepared from them. Each binding test fills a scratch program folder with fake or real
 * libraries, starts the binding with a lookup for the program's own exports, and inspects the
 * global record or the Engine wrappers that read it. That record is shared by the whole process,
 * so it has to be torn down between tests. The static assertions at the end tie the record's
 * pointer types to the engine's declarations.
 */
#include "base/program/UiServices.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/HelpTexts.h"
#include "desktop/calc/engine/tests/TestPaths.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

// Stands for a program that exports nothing, so each entry has to come from a library in the
// folder.
void* nothingOwn(const char*) {
    return nullptr;
}

// Never called here; it has the signature of the engine's entry, and only its address is compared.
dti::IDataTransferSet* ownCreateSet(uint8_t) {
    return nullptr;
}

class EngineBinding : public ::testing::Test {
protected:
    // Runs after failed starts too, and before the folder member is destroyed, so the binding is
    // finished while the library files still exist.
    void TearDown() override { FinishVimoUtils(); }
    ProgramFolder folder;
};

} // namespace

// The folder is empty, so the engine lookup fails first. The reporting variant turns that into a
// false result and exactly one message for the user.
TEST_F(EngineBinding, WithoutTheEngineTheStartStopsWithTheQuotedPath) {
    RecordingUiServices ui;
    EXPECT_FALSE(StartVimoUtilsReporting(folder.path, ProgramOwnExport));
    // Fatal on purpose, since the next line reads the first entry.
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Nie znaleziono modułu obliczeń \"" + utf8ToUtf16(folder.path) +
                                      u"/libVimoCalc2016ZOQ.so\"!");
    EXPECT_FALSE(VimoUtilsStarted());
}

TEST_F(EngineBinding, InBatchModeTheStartErrorGoesToStderr) {
    // Having no UI services is what makes the report go to stderr. The previous services are put
    // back before the check, so later tests find them whatever the outcome.
    UiServices* previous = setUiServices(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartVimoUtilsReporting(folder.path, ProgramOwnExport));
    std::string err = testing::internal::GetCapturedStderr();
    setUiServices(previous);
    // Searches instead of comparing whole texts, so other output on stderr does no harm. Both
    // sides are UTF-8.
    EXPECT_NE(
        err.find("Nie znaleziono modułu obliczeń \"" + folder.path + "/libVimoCalc2016ZOQ.so\"!"),
        std::string::npos)
        << err;
}

// Entries the library lacks must stay null in the record, and the wrappers must cope with that
// rather than call through them.
TEST_F(EngineBinding, AnEngineWithoutExternalTablesStartsAndGetsNoDictionary) {
    folder.put(fakeEngineNoExports(), kEngineLibraryName);
    StartVimoUtils(folder.path, ProgramOwnExport);
    const TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    EXPECT_TRUE(rec.lib.isLoaded());
    EXPECT_NE(rec.CreateDataTransferSet, nullptr);
    EXPECT_EQ(rec.ExternalTables, nullptr);
    EXPECT_EQ(rec.ConvertAnalyticToFieldNumber, nullptr);
    EXPECT_EQ(EngineLimitPodatkowyAsText(u"KwotaWolna"), u"1 000 zł");
    // Missing entries give their empty answers.
    std::u16string message = u"stare";
    // message starts with old text, so finding it empty proves that the wrapper clears it even
    // without an entry to call.
    EXPECT_FALSE(EngineCheckConvertRodzajRozliczenia(nullptr, dti::rrPodatnika, message));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(EngineTransformZestawToRodzajRozliczenia(nullptr, dti::rrPodatnika), nullptr);
    EXPECT_TRUE(EngineConvertAnalyticToFieldNumber(u"PIT37.X").empty());
    // The built program answers empty legal-basis texts from its own exports.
    EXPECT_FALSE(rec.libPP.isLoaded());
    EXPECT_NE(rec.GetPodstawaPrawna, nullptr);
    EXPECT_TRUE(EngineGetPodstawaPrawna(u"PIT37.X", nullptr).empty());
    EXPECT_TRUE(EngineGetPlikiPomocy(u"PIT37.X", nullptr).empty());
}

// With nothing in the program itself the legal-basis library is loaded. It has just one of the two
// entries, which is enough to start.
TEST_F(EngineBinding, OneLegalBasisExportIsEnoughAndTheOtherKindStaysEmpty) {
    folder.put(fakeEngineNoExports(), kEngineLibraryName);
    folder.put(fakeLegvo(), kLegalBasisLibraryName);
    StartVimoUtils(folder.path, nothingOwn);
    const TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    EXPECT_TRUE(rec.libPP.isLoaded());
    EXPECT_NE(rec.GetPodstawaPrawna, nullptr);
    EXPECT_EQ(rec.GetPlikiPomocy, nullptr);
    EXPECT_EQ(EngineGetPodstawaPrawna(u"PIT37.X", nullptr), u"Podstawa: PIT37.X");
    EXPECT_TRUE(EngineGetPlikiPomocy(u"PIT37.X", nullptr).empty());
}

// The engine is found here, so the start fails only at its second step. It must then count as not
// started, although an engine library was available.
TEST_F(EngineBinding, WithoutAnyLegalBasisEntryTheStartStops) {
    folder.put(fakeEngineNoExports(), kEngineLibraryName);
    try {
        StartVimoUtils(folder.path, nothingOwn);
        // Leaves the test function by returning, not by throwing, so the handler below cannot
        // swallow the failure.
        FAIL() << "started";
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"Nie znaleziono modułu podstawy prawnej i plików pomocy \"" +
                                utf8ToUtf16(folder.path) + u"/libLegvo2016.so\"!");
    }
    EXPECT_FALSE(VimoUtilsStarted());
}

TEST_F(EngineBinding, TheRealEngineStartsWithTheProgramsBuiltInTexts) {
    // The link lets the start find the built engine under the file name it looks for in the
    // program folder.
    std::filesystem::create_symlink(VIMO_ENGINE_LIB,
                                    std::filesystem::path(folder.path) / kEngineLibraryName);
    StartVimoUtils(folder.path, ProgramOwnExport);
    const TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    EXPECT_NE(rec.ExternalTables, nullptr);
    EXPECT_NE(rec.ConvertAnalyticToFieldNumber, nullptr);
    auto set = EngineCreateDataTransferSet(dti::rrPodatnika);
    // Fatal, because the set is used on the next line.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRodzajRozliczenia(), dti::rrPodatnika);
    EXPECT_TRUE(EngineConvertAnalyticToFieldNumber(u"Nie.Ma.Takiej.Sciezki").empty());
}

TEST_F(EngineBinding, AnEngineInTheProgramItselfLoadsNoLibrary) {
    // The folder holds an engine too; the own module's entry wins and nothing is loaded.
    folder.put(fakeEngineNoExports(), kEngineLibraryName);
    // Has no captures, so it fits wherever the plain function nothingOwn does.
    auto own = [](const char* name) -> void* {
        if (std::strcmp(name, "CreateDataTransferSet") == 0)
            return reinterpret_cast<void*>(&ownCreateSet);
        // A non-fatal failure is needed, as the fatal form returns without a value and would not
        // compile in a lambda returning a pointer. The lookup then carries on.
        if (std::strcmp(name, "ExternalTables") == 0)
            ADD_FAILURE() << "ExternalTables is never looked up in the program";
        // Other names fall through to the real program exports, which supply the legal-basis entry
        // the start insists on.
        return ProgramOwnExport(name);
    };
    StartVimoUtils(folder.path, own);
    const TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    EXPECT_FALSE(rec.lib.isLoaded());
    EXPECT_EQ(rec.CreateDataTransferSet, &ownCreateSet);
    EXPECT_EQ(rec.ExternalTables, nullptr);
}

// Two answers are kept apart: handled says whether the address is a legal-basis link at all, and
// the return value says whether there was text for it.
TEST_F(EngineBinding, LegalBasisLinksOfTheHtmlViews) {
    folder.put(fakeEngineNoExports(), kEngineLibraryName);
    folder.put(fakeLegvo(), kLegalBasisLibraryName);
    StartVimoUtils(folder.path, nothingOwn);
    std::string stream;
    bool handled = false;
    // The address is passed on with its braces, as the text that comes back shows, and the stream
    // is written in code page 1250.
    EXPECT_TRUE(GetPodstawaPrawnaHTMLData(u"{art. 27}", stream, handled));
    EXPECT_TRUE(handled);
    EXPECT_EQ(cp1250ToUtf16(stream), u"Podstawa: {art. 27}");
    // Emptied so that the check below proves nothing was written for the empty link, which is
    // still recognised as a link.
    stream.clear();
    EXPECT_FALSE(GetPodstawaPrawnaHTMLData(u"{}", stream, handled));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(stream.empty());
    // A link needs both braces; a half-open one and an ordinary address are left to others.
    // handled is preset to true to prove that the call resets it.
    for (const char16_t* url : {u"{art. 27", u"art. 27}", u"http://x"}) {
        handled = true;
        EXPECT_FALSE(GetPodstawaPrawnaHTMLData(url, stream, handled));
        EXPECT_FALSE(handled);
    }
}

TEST(HelpText, TagsLinksAndYears) {
    THelpTextServices services;
    // Knows a single path; an unknown one gives empty text.
    services.ConvertAnalyticToFieldNumber = [](std::u16string_view a) -> std::u16string {
        return a == u"PIT37.Podatek" ? u"125" : u"";
    };
    // Answers two names with the same amount, one for the tag form and one for the brace form of a
    // limit.
    services.LimitPodatkowyAsText = [](std::u16string_view n) -> std::u16string {
        return n == u"KwotaWolna" || n == u"LimitUlgi" ? u"3 091 zł" : u"";
    };
    // The year tag takes an offset, so -1 turns 2016 into 2015, while unknown content leaves the
    // tag as written. A doubled "zł" shrinks to one in lower case. In a link the {PP12} mark and
    // the href value change places; without a quoted href the mark is just dropped.
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"w <rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r.", u"w 2016 r."},
        {u"<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie-1</rok>", u"2015"},
        {u"<rok>0</rok>", u"<rok>0</rok>"},
        {u"kwota 5 zł zł i 6 ZŁ Zł", u"kwota 5 zł i 6 zł"},
        {u"&lt;b&gt;x&lt;/b&gt;", u"<b>x</b>"},
        {u"<a href=\"art. 27\">{PP12}</a>", u"<a href=\"{PP12}\">art. 27</a>"},
        {u"bez cudzysłowu >{PP12}</a> dalej", u"bez cudzysłowu ></a> dalej"},
        {u"poz. <nr_pola>PIT37.Podatek</nr_pola>", u"poz. 125"},
        {u"<limit>KwotaWolna</limit> i {LimitUlgi}", u"3 091 zł i 3 091 zł"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.in));
        EXPECT_EQ(PrepareHelpText(c.in, services), c.out);
    }
    // Without the number export the tag stays.
    EXPECT_EQ(PrepareHelpText(u"<nr_pola>X</nr_pola>", {}), u"<nr_pola>X</nr_pola>");
}

// The program calls every engine entry through a pointer of the type the engine's own
// declaration has: a call through another type (a dictionary interface of the program's own for
// the engine's) is undefined, and clang's sanitizer stops the program at its start.
static_assert(
    std::is_same_v<decltype(TVimoUtilsGlobalRec::ExternalTables), decltype(&::ExternalTables)>);
// The leading :: selects the engine's global declaration, even where a namespace opened above has
// the same name.
static_assert(std::is_same_v<decltype(TVimoUtilsGlobalRec::GetSendToEDeklaracje),
                             decltype(&::GetSendToEDeklaracje)>);
static_assert(std::is_same_v<decltype(TVimoUtilsGlobalRec::CreateDataTransferSet),
                             decltype(&::CreateDataTransferSet)>);
static_assert(std::is_same_v<decltype(TVimoUtilsGlobalRec::CheckConvertRodzajRozliczenia),
                             decltype(&::CheckConvertRodzajRozliczenia)>);
static_assert(std::is_same_v<decltype(TVimoUtilsGlobalRec::TransformZestawToRodzajRozliczenia),
                             decltype(&::TransformZestawToRodzajRozliczenia)>);
static_assert(std::is_same_v<decltype(TVimoUtilsGlobalRec::ConvertAnalyticToFieldNumber),
                             decltype(&::ConvertAnalyticToFieldNumber)>);
// The legal-basis pointers have no line here, as they are looked up in the program or its own
// library and not in the engine.
static_assert(
    std::is_same_v<decltype(TVimoUtilsGlobalRec::LimitPodatkowy), decltype(&::LimitPodatkowy)>);
static_assert(std::is_same_v<decltype(TVimoUtilsGlobalRec::LimitPodatkowyAsText),
                             decltype(&::LimitPodatkowyAsText)>);
