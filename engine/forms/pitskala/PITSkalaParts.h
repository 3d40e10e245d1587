#pragma once

// Reaching the sections of the tax computation from any node of the return. The return keeps
// them among its closing parts; a rule asks for the one of the class it needs.

#include "engine/core/NodeCast.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo::pitskala_nodes {

// The return's part of class T (nullptr outside a return or when the return has none).
template <class T> T* FormPart(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    if (!form)
        return nullptr;
    for (TFormNode* part : form->PozostaleCzesci) {
        if (auto* found = NodeCast<T>(part))
            return found;
    }
    return nullptr;
}

// The person of the column a node stands in (kdUndef outside the columns).
inline TKogoDane Person(const TFormNode* ANode) {
    TFormulKogoData* column = Column(ANode);
    return column ? column->KogoDane() : kdUndef;
}

} // namespace vimo::pitskala_nodes
