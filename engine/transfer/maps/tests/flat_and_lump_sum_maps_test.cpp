// The maps of PIT-28 with PIT-28/A and PIT-28/B, PIT-36L with its PIT/Z, PIT-38 and PIT-39 on
// the real forms of a set.

#include "MappedForm.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit28a/PIT28A.h"
#include "engine/forms/pit28b/PIT28B.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit39/PIT39.h"
#include "engine/forms/pitb/PITB.h"
#include "engine/forms/pitz/PITZ.h"
#include "engine/transfer/BitsItem.h"
#include "platform/TextCodec.h"

#include <string>
#include <vector>

namespace vimo::transfer::maps::test {
namespace {

std::string Utf8(std::u16string_view s) {
    return utf16ToUtf8(s);
}

struct Forms {
    NodePtr<TZestawFormularzy> set = NewRoot<TZestawFormularzy>(rroPodatnika);
    TPIT28* pit28 = set->AddForm<TPIT28>(kdPod);
    TPIT36L* pit36l = set->AddForm<TPIT36L>(kdPod);
    TPIT38* pit38 = set->AddForm<TPIT38>(kdPod);
    TPIT39* pit39 = set->AddForm<TPIT39>(kdPod);
    TPIT28A* pit28a = pit28->PIT28_Vimo28A->AddPIT28A();
    TPIT28B* pit28b = pit28->PIT28_Vimo28B->AddPIT28B();
    TPITB* pitb = pit36l->PIT36L_VimoB->AddPITB();
    TPITZ* pitz = pit36l->PIT36L_VimoZ->AddPITZ();
};

struct Mapped : MappedForm {
    explicit Mapped(TFormularz* calc) : MappedForm(calc) {
        registerWith([&](TDataTransferForm& f) {
            EXPECT_TRUE(RegisterFormItemsOf(*calc, f, MissingFields::Fail));
        });
    }
};

TEST(FlatAndLumpSumMaps, EveryRowFindsItsField) {
    Forms f;
    const struct {
        const FieldMap& map;
        TFormularz* calc;
    } cases[] = {
        {PIT28FieldMap(), f.pit28},   {PIT28AFieldMap(), f.pit28a}, {PIT28BFieldMap(), f.pit28b},
        {PIT36LFieldMap(), f.pit36l}, {PIT38FieldMap(), f.pit38},   {PIT39FieldMap(), f.pit39},
        {PITZFieldMap(), f.pitz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.map.name));
        ASSERT_NE(c.calc, nullptr);
        for (const std::u16string& path : UnresolvedRows(c.map, *c.calc))
            ADD_FAILURE() << Utf8(path);
    }
}

} // namespace
} // namespace vimo::transfer::maps::test
namespace vimo::transfer::maps::test {
namespace {
void dump(TFormNode* n, int depth, int maxDepth, std::string ind) {
    for (int32_t i = 0; i < n->ChildCount(); ++i) {
        TFormNode* c = n->GetChilds(i);
        std::printf("%s*%d %s\n", ind.c_str(), i + 1, Utf8(c->ClassName()).c_str());
        if (depth < maxDepth)
            dump(c, depth + 1, maxDepth, ind + "  ");
    }
}
TEST(FlatAndLumpSumMapsDump, Tree) {
    Forms f;
    for (TFormNode* n : std::initializer_list<TFormNode*>{f.pit28, f.pit28a, f.pit28b, f.pit36l, f.pit38, f.pit39}) {
        std::printf("==== %s\n", Utf8(n->ClassName()).c_str());
        dump(n, 1, 3, "");
    }
}
} // namespace
} // namespace vimo::transfer::maps::test
