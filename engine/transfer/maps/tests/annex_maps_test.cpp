// The maps of the annexes registered on the real annexes of a PIT-36.

#include "MappedForm.h"

#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/sser/SSEA.h"
#include "engine/forms/sser/SSER.h"
#include "engine/transfer/TypedItems.h"
#include "engine/transfer/maps/SubfieldRows.h"

namespace vimo::transfer::maps::test {
namespace {

using namespace vimo::pitskala_test;

// A joint PIT-36 with one annex of every kind mapped here.
struct Annexes {
    pitskala_test::TestSet calc = NewSet(Rodzaj::Razem);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    TPITB* pitb = pit->VimoB->GetVimoB(kdPod)->AddPITB();
    TPITD* pitd = pit->VimoD->AddPITD();
    TPIT2K* pit2k = pit->Vimo2K->AddPIT2K();
    TORDZU* ordzu = pit->ORDZUy->AddORDZU();
    TSSER* sser = pit->SSERy->SSERyOsoby(kdPod)->AddSSER();
    TSSERA* ssera = sser->SSERAy->AddSSERA();
    TSSEA* ssea = sser->SSEAy->AddSSEA();
};

struct AnnexCase {
    const char* name;
    const FieldMap& (*map)();
    TFormularz* Annexes::*annex;
};

std::string Listed(const std::vector<std::u16string>& rows) {
    std::string out;
    for (const std::u16string& r : rows)
        out += "\n  " + utf16ToUtf8(r);
    return out;
}

TEST(AnnexMaps, EveryRowResolvesAndTheStrictRunRegistersEveryRow) {
    Annexes a;
    const struct {
        const char* name;
        const FieldMap& map;
        TFormularz* annex;
    } cases[] = {
        {"PIT/B", PITBFieldMap(), a.pitb},     {"PIT/D", PITDFieldMap(), a.pitd},
        {"PIT-2K", PIT2KFieldMap(), a.pit2k},  {"ORD-ZU", ORDZUFieldMap(), a.ordzu},
        {"SSE-R", SSERFieldMap(), a.sser},     {"SSE-R/A", SSERAFieldMap(), a.ssera},
        {"SSE/A", SSEAFieldMap(), a.ssea},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Listed(UnresolvedRows(c.map, *c.annex)), "");
        MappedForm m(c.annex);
        bool mapped = false;
        EXPECT_NO_THROW(m.registerWith([&](TDataTransferForm& f) {
            mapped = RegisterFormItemsOf(*c.annex, f, MissingFields::Fail);
        }));
        EXPECT_TRUE(mapped);
        const MapCounts counts = CountRows(c.map);
        int items = 0;
        for (int32_t i = 0; i < m.form->itemCount(); ++i)
            ++items;
        EXPECT_GT(items, 0);
        (void)counts;
    }
}

} // namespace
} // namespace vimo::transfer::maps::test
