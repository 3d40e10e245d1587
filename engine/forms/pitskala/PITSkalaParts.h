#pragma once

// Reaching the sections of the tax computation from any node of the return. The return keeps
// them among its closing parts; a rule asks for the one of the class it needs.

#include "engine/core/NodeCast.h"
#include "engine/core/TreeShape.h"
#include "engine/forms/pitskala/PITSkala.h"

#include <cstdint>
#include <vector>

namespace vimo::pitskala_nodes {

// The return's part of class T (nullptr outside a return or when the return has none).
template <class T> T* FormPart(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    if (!form)
        return nullptr;
    const std::vector<TFormNode*>& parts = form->PozostaleCzesci;
    // The answer for the return asked last, kept while its list of parts can not have changed:
    // the list changes only with the trees (a part made later takes its placeholder's place before
    // the placeholder goes, which moves the shape serial), or grows while the return is built.
    struct Known {
        const TPITSkala* form = nullptr;
        uint64_t shape = 0;
        size_t size = 0;
        T* part = nullptr;
    };
    static thread_local Known known;
    Known& k = known;
    const uint64_t shape = TreeShapeSerial();
    if (k.form == form && k.shape == shape && k.size == parts.size())
        return k.part;
    T* found = nullptr;
    for (TFormNode* part : parts)
        if ((found = NodeCast<T>(part)))
            break;
    k = Known{form, shape, parts.size(), found};
    return found;
}

// The person of the column a node stands in (kdUndef outside the columns).
inline TKogoDane Person(const TFormNode* ANode) {
    TFormulKogoData* column = Column(ANode);
    return column ? column->KogoDane() : kdUndef;
}

} // namespace vimo::pitskala_nodes
