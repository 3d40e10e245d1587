#include "engine/core/tests/FakeQelmar.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::testkit;

namespace {

using ExternalTablesFn = void (*)(IQelmarDictionary*);

TEST(ExternalTablesExport, TakesTheHostDictionary) {
    DynamicLibrary engine(VIMO_ENGINE_LIB);
    auto externalTables = engine.get<ExternalTablesFn>("ExternalTables");
    auto log = std::make_shared<FakeQelmarLog>();
    ComPtr<FakeDictionary> dictionary(new FakeDictionary(
        {{u"US A", u"ul. A 1", u"", u"1"}, {u"US B", u"ul. B 2", u"", u"2"}}, log));

    externalTables(nullptr);
    EXPECT_EQ(log->opened, 0);

    externalTables(dictionary.get());
    EXPECT_EQ(log->opened, 2);
    EXPECT_EQ(log->rowsRead, 2);
    EXPECT_EQ(log->tablesAlive, 1);   // kept by the engine
    EXPECT_EQ(dictionary->refs(), 1); // the engine held the dictionary only for the call

    externalTables(dictionary.get());
    EXPECT_EQ(log->opened, 4);
    EXPECT_EQ(log->tablesAlive, 1); // the earlier kept table was released
}

} // namespace
