#pragma once

// The calculation-tree view: the branches of a set's calculation tree that lead to form
// variables (working fields without a printed position), with their values, user locks and
// messages read live from the calculation nodes.

#include "engine/core/NodeLife.h"
#include "engine/transfer/MainInterfacedObject.h"
#include "platform/Export.h"

#include <memory>
#include <vector>

namespace vimo {
class TFormNode;
} // namespace vimo

namespace vimo::transfer {

class TVarFieldMessages final : public TMainInterfacedObject,
                                public InterfaceFace<IVarFieldMessages, TVarFieldMessages> {
public:
    explicit TVarFieldMessages(TFormNode* node);
    BSTR GetItem(int32_t pIdx) override;
    int32_t Count() override;
    void* findInterface(const TGUID& iid) noexcept override;

private:
    TFormNode* live() const noexcept;

    TFormNode* FFormNode;
    TNodeLifeToken FLife;
};

// A node of the view. The view keeps no calculation node alive: a node that went answers
// empty values and takes no writes.
class TVarFieldTreeNode : public TMainInterfacedObject {
public:
    explicit TVarFieldTreeNode(TFormNode* calcNode);

    bool HasVarFields();
    BSTR nazwaKlasy();
    BSTR nazwaObiektu();
    bool isField();
    bool isVarField();
    TVarValue value();
    void setValue(const TVarValue* value);
    bool locked();
    void setLocked(bool value);
    IVarFieldTreeNode* item(int32_t index);
    IVarFieldMessages* usrMessages();
    int32_t fid();
    int32_t itemCount() const { return static_cast<int32_t>(FChilds.size()); }

protected:
    // Builds and keeps the view children of the node's calculation children that lead to a
    // form variable.
    void build(TFormNode* calcNode);
    void setCalcNode(TFormNode* calcNode);
    TFormNode* live() const noexcept;
    void beforeDestruction() noexcept override;

private:
    void recalculate();

    std::vector<ComPtr<IVarFieldTreeNode>> FChilds;
    TFormNode* FCalcNode = nullptr;
    TNodeLifeToken FLife;
};

// The slots of a node interface over a TVarFieldTreeNode.
template <class Intf, class Self> class VarNodeFace : public InterfaceFace<Intf, Self> {
    TVarFieldTreeNode& node() { return static_cast<TVarFieldTreeNode&>(this->self()); }

public:
    BSTR GetNazwaKlasy() override {
        return guardExport(BSTR(nullptr), [&] { return node().nazwaKlasy(); });
    }
    BSTR GetNazwaObiektu() override {
        return guardExport(BSTR(nullptr), [&] { return node().nazwaObiektu(); });
    }
    uint8_t GetIsField() override {
        return guardExport(uint8_t{0}, [&] { return uint8_t(node().isField() ? 1 : 0); });
    }
    uint8_t GetIsVarField() override {
        return guardExport(uint8_t{0}, [&] { return uint8_t(node().isVarField() ? 1 : 0); });
    }
    TVarValue GetValue() override {
        return guardExport(TVarValue{}, [&] { return node().value(); });
    }
    void SetValue(const TVarValue* value) override {
        guardExportVoid([&] { node().setValue(value); });
    }
    uint8_t GetLocked() override {
        return guardExport(uint8_t{0}, [&] { return uint8_t(node().locked() ? 1 : 0); });
    }
    void SetLocked(uint8_t value) override {
        guardExportVoid([&] { node().setLocked(value != 0); });
    }
    IVarFieldTreeNode* GetItem(int32_t index) override {
        return guardExport(static_cast<IVarFieldTreeNode*>(nullptr),
                           [&] { return node().item(index); });
    }
    IVarFieldMessages* GetUsrMessages() override {
        return guardExport(static_cast<IVarFieldMessages*>(nullptr),
                           [&] { return node().usrMessages(); });
    }
    int32_t GetFID() override {
        return guardExport(int32_t{0}, [&] { return node().fid(); });
    }
    int32_t ItemCount() override { return node().itemCount(); }
};

class TVarFieldTreeNodeImpl final : public TVarFieldTreeNode,
                                    public VarNodeFace<IVarFieldTreeNode, TVarFieldTreeNodeImpl> {
public:
    explicit TVarFieldTreeNodeImpl(TFormNode* calcNode) : TVarFieldTreeNode(calcNode) {}
    void* findInterface(const TGUID& iid) noexcept override;
};

// The root: over the calculation set of a return set made by this engine.
class TVarFieldTree final : public TVarFieldTreeNode,
                            public VarNodeFace<IVarFieldTree, TVarFieldTree> {
public:
    TVarFieldTree() : TVarFieldTreeNode(nullptr) {}
    // A set this engine did not make (or none) leaves the view empty.
    void Update(IDataTransferSet* pZestaw) override;
    void* findInterface(const TGUID& iid) noexcept override;
};

// A new view over the set (as the set's GetVarFieldTree and the engine's export make it).
IVarFieldTree* CreateVarFieldTree(IDataTransferSet* set);

} // namespace vimo::transfer
