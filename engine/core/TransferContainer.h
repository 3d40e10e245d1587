#pragma once

// The transfer container of a person (TCzapa) and the hooks through which the form families
// put their nodes into core nodes: the carrying of information returns into the returns reads
// fields of many form families, so its nodes live above them and are handed to the core here.

#include "engine/core/FormNode.h"

namespace vimo {

// Core nodes that take children from the families, each when its own children are built.
enum class TWezelRozbudowywany : uint8_t {
    wrCzapa,  // the transfer container of a person
    wrZestaw, // the set of forms (the choice synchronisers)
};

using TBudowniczyDzieci = void (*)(TFormNode* AParent);

// Sets the builder of one kind of node (a later one replaces it; nullptr removes it).
void RegisterBudowniczyDzieci(TWezelRozbudowywany AWezel, TBudowniczyDzieci ABudowniczy);
// Runs the builder registered for the kind, when there is one.
void ZbudujDzieci(TWezelRozbudowywany AWezel, TFormNode* AParent);

// The transfer container of one person: no value, no rule; its children carry and split the
// amounts of the person's information returns.
class TCzapa : public TFormNode {
    VIMO_CLASS_NAME(TCzapa)
    using TFormNode::TFormNode;
    void InitializeChilds() override;

    TFormNode* FPrzenoszenieDanych = nullptr;
    TFormNode* FPrzenSkladkiZus = nullptr;
    TFormNode* FPrzenOdlicz = nullptr;
    TFormNode* FPrzenSkladkiZdrow = nullptr;
};

} // namespace vimo
