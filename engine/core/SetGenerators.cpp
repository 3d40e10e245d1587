/*
 * Flags the two generator classes among the direct children of the set around a node for
 * recalculation; a null node or one without such a set changes nothing.
 */
#include "engine/core/SetGenerators.h"

#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"

namespace vimo {

void PrzeliczGeneratorZestawu(TFormNode* ANode) {
    auto* set = ANode ? NodeParent<TZestawFormularzy>(ANode) : nullptr;
    if (!set)
        return;
    for (int32_t i = 0; i < set->ChildCount(); ++i) {
        TFormNode* child = set->GetChilds(i);
        const std::u16string_view name = child->ClassName();
        if (name == u"TMiniGenerator" || name == u"TMiniGenerator2")
            child->SetToCalculate(true);
    }
}

} // namespace vimo
