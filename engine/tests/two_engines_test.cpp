// The engines of both years in one process, as the previous-year importer loads them: each
// binds only to its own code and answers for its own year.

#include "engine/transfer/include/DataTransferIntf2015.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

using namespace vimo;

namespace {

using GetRokPodatkowyFn = int32_t (*)();

std::string engine2015Path() {
    return std::string(VIMO_LIB_DIR) + "/libVimoCalc2015ZOQ.so";
}

// Two tests rest on these lists: one looks each name up in the loaded engines, the other compares
// the libraries' whole symbol tables with them. An export added to an engine must therefore be
// added here or to the list below.
const char* const kBothYearsExports[] = {"CreateDataTransferSet",
                                         "ConvertAnalyticToFieldNumber",
                                         "ConvertErrorText",
                                         "SetDateFormatSettings",
                                         "CheckConvertRodzajRozliczenia",
                                         "TransformZestawToRodzajRozliczenia",
                                         "ExtractCurrentUPO",
                                         "ExternalTables",
                                         "LimitPodatkowy",
                                         "LimitPodatkowyAsText",
                                         "GetRokPodatkowy",
                                         "ExportsOutOfMemory"};
const char* const kCurrentYearOnlyExports[] = {"LimitPodatkowyEx", "LimitPodatkowyAsTextEx",
                                               "GetSendToEDeklaracje", "GetSendToEDeklaracjeInt",
                                               "CreateVarFieldsTree"};

// Runs nm on the library file and collects the last word of each output line: "0000000000001a20 T
// GetRokPodatkowy" gives "GetRokPodatkowy". If nm cannot be started the set is empty, and the
// caller's comparison fails.
std::set<std::string> dynamicSymbols(const std::string& library) {
    const std::string command = "nm -D --defined-only " + library;
    std::set<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string s(line);
        // The line end has to go first, or it would become part of the name and no entry would
        // match the expected list.
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        // Where a line has no space, rfind gives npos, and adding one wraps to 0, so the whole
        // line is taken.
        names.insert(s.substr(s.rfind(' ') + 1));
    }
    // A non-zero exit, such as for a file that cannot be read, fails the test even though names
    // may already have been collected.
    EXPECT_EQ(pclose(pipe), 0);
    return names;
}

// Both loaded for the whole test program: objects of an engine never outlive its code.
struct TwoEngines {
    DynamicLibrary current;
    DynamicLibrary previous;

    // Loads the current engine first and the previous one second, once per process, and never
    // deletes the pair. Load failures are left for the fixture's SetUp to report.
    static TwoEngines& get() {
        static TwoEngines* engines = [] {
            auto* e = new TwoEngines;
            e->current.tryLoad(VIMO_ENGINE_LIB);
            e->previous.tryLoad(engine2015Path());
            return e;
        }();
        return *engines;
    }
};

class TwoEnginesInOneProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engines().current.isLoaded()) << engines().current.lastError();
        ASSERT_TRUE(engines().previous.isLoaded()) << engines().previous.lastError();
    }
    static TwoEngines& engines() { return TwoEngines::get(); }
};

TEST_F(TwoEnginesInOneProcess, EachAnswersItsOwnTaxYear) {
    // The export has the same name in both libraries. Were the second library's symbols bound to
    // the first one's code, both calls would give one year, so two different answers show the
    // separation.
    EXPECT_EQ(engines().current.get<GetRokPodatkowyFn>("GetRokPodatkowy")(), 2016);
    EXPECT_EQ(engines().previous.get<GetRokPodatkowyFn>("GetRokPodatkowy")(), 2015);
}

// The first list must be found in both engines. The second must be found in the current one and be
// missing from the previous one, so a misspelled name fails on the current engine instead of
// passing as absent.
TEST_F(TwoEnginesInOneProcess, ThePreviousYearLacksTheCurrentYearOnlyExports) {
    for (const char* name : kBothYearsExports) {
        EXPECT_NE(engines().current.findSymbol(name), nullptr) << name;
        EXPECT_NE(engines().previous.findSymbol(name), nullptr) << name;
    }
    for (const char* name : kCurrentYearOnlyExports) {
        EXPECT_NE(engines().current.findSymbol(name), nullptr) << name;
        EXPECT_EQ(engines().previous.findSymbol(name), nullptr) << name;
    }
}

// The sets are compared as wholes, so this fails for a missing export and equally for an internal
// symbol that became visible.
TEST_F(TwoEnginesInOneProcess, DynamicTablesHoldOnlyTheExports) {
    std::set<std::string> previous(std::begin(kBothYearsExports), std::end(kBothYearsExports));
    std::set<std::string> current = previous;
    current.insert(std::begin(kCurrentYearOnlyExports), std::end(kCurrentYearOnlyExports));
    EXPECT_EQ(dynamicSymbols(VIMO_ENGINE_LIB), current);
    EXPECT_EQ(dynamicSymbols(engine2015Path()), previous);
}

// A PIT-37 of each year with its revenue and costs typed: the income of one follows only what
// was typed into it, whatever the other engine calculates in between.
TEST_F(TwoEnginesInOneProcess, ACalculationInOneNeverChangesTheOther) {
    auto create2016 = engines().current.get<dti::CreateDataTransferSetFn>("CreateDataTransferSet");
    auto create2015 =
        engines().previous.get<dti2015::CreateDataTransferSetFn>("CreateDataTransferSet");
    auto set2016 = ComPtr<dti::IDataTransferSet>::attach(create2016(dti::rrPodatnika));
    auto set2015 = ComPtr<dti2015::IDataTransferSet>::attach(create2015(dti2015::rrPodatnika));
    ASSERT_TRUE(set2016);
    ASSERT_TRUE(set2015);
    auto pit2016 = ComPtr<dti::IDataTransferPITSkala>::attach(
        set2016->GetPITSkala(dti::kogo_podatnika, 1, dti::rp_PIT37));
    auto pit2015 = ComPtr<dti2015::IDataTransferPITSkala>::attach(
        set2015->GetPITSkala(dti2015::kogo_podatnika, 1, dti2015::rp_PIT37));
    ASSERT_TRUE(pit2016);
    ASSERT_TRUE(pit2015);

    // One helper serves both years because the forms of both convert to the same base form
    // interface. The ASSERT leaves only the lambda, so after a missing field the test goes on to
    // the checks below.
    auto typeAmount = [](dti::IDataTransferForm* form, uint16_t nr, std::u16string_view text) {
        auto item = ComPtr<dti::IDataTransferItem>::attach(form->FindItem(nr));
        ASSERT_TRUE(item) << nr;
        BstrHolder arg(text);
        item->SetAsText(arg.get());
    };
    // A missing field reads as -1, which equals none of the expected incomes, so it shows up as a
    // failed check and not as a crash.
    auto income = [](dti::IDataTransferForm* form) {
        auto item = ComPtr<dti::IDataTransferItem>::attach(form->FindItem(uint16_t{39}));
        return item ? item->GetAsCurr() : int64_t{-1};
    };
    // Currency values carry four decimal places: an income of 58665.00 reads as 586650000.
    constexpr int64_t kZl = 10000;

    // 60000 of revenue less 1335 of costs leaves the 58665 expected below.
    typeAmount(pit2016.get(), 37, u"60000,00");
    typeAmount(pit2016.get(), 1038, u"1335,00");
    set2016->Calculate();
    EXPECT_EQ(income(pit2016.get()), 58665 * kZl);

    typeAmount(pit2015.get(), 37, u"40000,00");
    typeAmount(pit2015.get(), 1038, u"1335,00");
    set2015->Calculate();
    EXPECT_EQ(income(pit2015.get()), 38665 * kZl);
    // Read again without recalculating: the other engine's calculation, which gave 40000 - 1335 =
    // 38665, must have left this form's result alone.
    EXPECT_EQ(income(pit2016.get()), 58665 * kZl);

    // The same check the other way round. The costs typed earlier still apply, so the income
    // becomes 70000 - 1335 = 68665, and the 2015 set, recalculated with no new input, must stay at
    // 38665.
    typeAmount(pit2016.get(), 37, u"70000,00");
    set2016->Calculate();
    EXPECT_EQ(income(pit2016.get()), 68665 * kZl);
    set2015->Calculate();
    EXPECT_EQ(income(pit2015.get()), 38665 * kZl);
}

} // namespace
