/*
 * Declares the node interface that figures, pages and attributes share, and the storage classes
 * for the values of a filled document. Painting passes one TPaintParams through the tree; its
 * document ID tells each node whose text to fetch from the design. Node lists hold counted
 * references, whereas the value list owns its entries outright and deletes them. A field value
 * refers to its definition by counted reference and to its document by plain pointer. Both nodes
 * and values pack their states into a byte addressed by enum ordinals.
 */
#pragma once

// The graphic tree's common node, the paint context, the node lists, and the abstract bases of
// a filled document and of one field value.

#include "desktop/printlayout/Zerf2Canvas.h"
#include "desktop/printlayout/Zerf2Classes.h"

#include <map>
#include <set>
#include <string>

namespace vimo::zerf2 {

class TZerf2FormulDesign;
class TZerf2MetaGraphic;
class TZerf2IDBasicList;

// Bit positions, not masks: bgs_transform is mask 1 and bgs_modified mask 16. FState is a single
// byte, so there is room for eight states at most.
enum TZerf2BasicGraphState : uint8_t {
    bgs_transform,
    bgs_hide,
    bgs_noSave,
    bgs_NoTextChange,
    bgs_modified,
};

// Owns nothing it points to; whoever fills it in must keep the canvas, metafile, scaler and list
// alive while the painting runs.
class TPaintParams {
public:
    TZerf2CustomCanvas* Canvas() const;
    // Passing null goes back to the metafile's canvas.
    void SetCanvas(TZerf2CustomCanvas* canvas) noexcept { FCanvas = canvas; }

    TZerf2IDBasicList* CorrectPositionsList = nullptr;
    // Identifies the document being painted. Nodes use it to request their text and to remember
    // that a document had none.
    std::u16string FormulDataID;
    TZerf2MetaGraphic* MetaGraphic = nullptr;
    int32_t PanelID = 0;
    // Null by default, so users of the context have to check it before scaling.
    TZerf2Scaler* Scaler = nullptr;

private:
    TZerf2CustomCanvas* FCanvas = nullptr;
};

// Display parameters handed to a page together with a field's text.
struct TRParamForFieldData {
    TColor DataColor = 0;
    std::u16string FontName;
    uint8_t FontStyles = 0;
};

// A concrete node must supply geometry, movement, scaling and painting; element access, text and
// hit testing have defaults suited to a leaf. The design pointer is a plain back reference and
// must outlive its use by the node.
class TZerf2BasicGraph : public TZerf2IDBasic {
public:
    static const TZerf2Class& StaticClass();

    TZerf2FormulDesign* FormulDesign() const noexcept { return FFormulDesign; }
    // Does not register an ID the node already has, so call this before SetID.
    void SetFormulDesign(TZerf2FormulDesign* design) noexcept { FFormulDesign = design; }
    bool HasState(TZerf2BasicGraphState s) const noexcept { return (FState >> s) & 1u; }
    void Include(TZerf2BasicGraphState s) noexcept { FState |= static_cast<uint8_t>(1u << s); }
    void Exclude(TZerf2BasicGraphState s) noexcept { FState &= static_cast<uint8_t>(~(1u << s)); }
    uint8_t State() const noexcept { return FState; }
    // Replaces all bits at once; use Include and Exclude to change one and keep the others.
    void SetState(uint8_t state) noexcept { FState = state; }
    std::u16string Text() const { return GetText(); }

    void SetID(int32_t id) override;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    void Clear() override;

    virtual void SetElements(int32_t index, TZerf2BasicGraph* node);
    // May return null, as the default does; hit testing skips such entries.
    virtual TZerf2BasicGraph* GetElements(int32_t index) const;
    virtual std::u16string GetText() const;
    virtual void SetText(const std::u16string& text);
    virtual bool CheckPaint(TPaintParams& params) = 0;
    virtual TZerf2BasicGraph* ElementByID(int32_t id) const;
    // A count above 0 changes how PtIn works: the elements decide and the node's own outline is no
    // longer consulted.
    virtual int32_t ElementCount() const;
    virtual bool ElementRemove(TZerf2BasicGraph* node);
    // With copy false the node itself; otherwise a new node of the same class (the caller
    // takes it with no reference yet).
    virtual TZerf2BasicGraph* GetDuplicate(bool copy);
    virtual TZerf2BasicGraph* GetParentElement() const;
    // Leaving points empty makes a node without elements impossible to hit.
    virtual void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                           bool onlyRect) = 0;
    // PtIn rejects every point outside this rectangle before it looks further, so a container's
    // rectangle has to enclose its elements or their outer parts cannot be hit.
    virtual void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) = 0;
    // Containers have to override this for GetParentElement to find them; -1 means the node is not
    // among their elements.
    virtual int32_t IndexOfElement(const TZerf2BasicGraph* node) const;
    virtual void MovePosition(TPoint offset) = 0;
    virtual void Paint(TPaintParams& params) = 0;
    virtual bool PtIn(TPaintParams& params, TPoint point);
    virtual void Rotate(TPoint rotatePoint, int32_t angle) = 0;
    virtual void ScaleSize(const TZerf2Scaler& scaler) = 0;
    virtual bool Transform(TPaintParams& params);
    virtual void UpdateDefaultParams(const std::u16string& documentID);
    // Works only for a node that has both an ID and a design; otherwise the text is left as it is.
    virtual void UpdateTextAndParam(TPaintParams& params);

    // The shortest registered name of a value code of this class, and the code of a name.
    int32_t ValueIDByName(const std::u16string& name) const;
    std::u16string ValueNameByID(int32_t id) const;

private:
    TZerf2FormulDesign* FFormulDesign = nullptr;
    uint8_t FState = 0;
    // The documents whose text for this node was not found: they are answered with no text
    // until Clear, while every other document is still asked.
    std::set<std::u16string> FNoTextDocuments;
    // Set when a field's text is first found, and kept through Clear. It separates field elements,
    // which are blanked when a document has no text, from fixed captions, which are not.
    bool FShowsFieldText = false;
};

// Fills in the pure methods with neutral bodies, so a derived class overrides just what it needs.
// CheckPaint answers false here, so a class that is to be painted must override it.
class TZerf2BasicGraphNoAbstract : public TZerf2BasicGraph {
public:
    static const TZerf2Class& StaticClass();
    bool CheckPaint(TPaintParams&) override { return false; }
    void GetPoints(TPaintParams&, bool, TPoints& points, bool) override { points.clear(); }
    void GetRect(TPaintParams&, bool, TRect& rect) override { rect = {}; }
    void MovePosition(TPoint) override {}
    void Paint(TPaintParams&) override {}
    void Rotate(TPoint, int32_t) override {}
    void ScaleSize(const TZerf2Scaler&) override {}
};

// An attribute has no extent: it ignores text, movement and rotation and reports no points.
// CheckPaint answers true because there is no area to test for visibility. Paint remains pure and
// is where a concrete attribute does its work.
class TZerf2GraphicAttribute : public TZerf2BasicGraph {
public:
    static const TZerf2Class& StaticClass();
    void SetText(const std::u16string&) override {}
    bool CheckPaint(TPaintParams&) override { return true; }
    TZerf2BasicGraph* ElementByID(int32_t) const override { return nullptr; }
    void GetPoints(TPaintParams&, bool, TPoints& points, bool) override { points.clear(); }
    void GetRect(TPaintParams&, bool, TRect& rect) override { rect = {}; }
    void MovePosition(TPoint) override {}
    void Rotate(TPoint, int32_t) override {}
    void ScaleSize(const TZerf2Scaler&) override {}
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
};

// Nodes in insertion order with an index by ID; one reference held on each.
class TZerf2BasicGraphList : public TZerf2IDBasicList {
public:
    int32_t Add(TZerf2IDBasic* node) override;
    // Out-of-range positions are clamped rather than refused.
    virtual void Insert(int32_t index, TZerf2BasicGraph* node);
    TZerf2BasicGraph* GetItems(int32_t index) const {
        // The cast is unchecked. Add accepts the wider TZerf2IDBasic type, so callers must put
        // only graph nodes into this list.
        return static_cast<TZerf2BasicGraph*>(TZerf2IDBasicList::GetItems(index));
    }
    TZerf2BasicGraph* ItemByID(int32_t id) const {
        return static_cast<TZerf2BasicGraph*>(TZerf2IDBasicList::ItemByID(id));
    }
    // Frees every node even when other holders kept references.
    void ReleaseAll();
};

// At most one attribute per class (by class name).
class TZerf2ActualAttributesList : public TZerf2BasicGraphList {
public:
    // Replaces the entry of the same class, if there is one, instead of appending.
    int32_t Add(TZerf2IDBasic* attribute) override;
    TZerf2BasicGraph* ItemByClass(const TZerf2Class& cls) const;
};

// The field definitions of FIELDSDEF by ID.
class TZerf2DataFieldList : public TZerf2IDBasicList {
public:
    TZerf2BasicGraph* GetItems(int32_t index) const {
        return static_cast<TZerf2BasicGraph*>(TZerf2IDBasicList::GetItems(index));
    }
    TZerf2BasicGraph* ItemByID(int32_t id) const {
        return static_cast<TZerf2BasicGraph*>(TZerf2IDBasicList::ItemByID(id));
    }
};

class TZerf2CustomFormulData;

// Bit positions in the value's state byte. The "Set" states choose which text is answered; the
// "Modified" states only record changes.
enum TDataState : uint8_t {
    ds_SetValueVisible,
    ds_SetFormula,
    ds_Modified,
    ds_ModifiedVisible,
    ds_Calculated,
};

// One value in three layers: the raw variant, the text shown for it, and a formula that can stand
// in for that text. The base holds a single value and ignores the index arguments; derived classes
// may give them a meaning.
class TZerf2CustomFieldData : public TZerf2Basic {
public:
    TZerf2CustomFieldData(TZerf2BasicGraph* fieldDef = nullptr,
                          TZerf2CustomFormulData* formulData = nullptr);
    ~TZerf2CustomFieldData() override;
    static const TZerf2Class& StaticClass();

    virtual TVariant GetValue(int32_t index) const;
    virtual std::u16string GetValueVisible(int32_t index) const;
    virtual void SetValue(int32_t index, const TVariant& value);
    virtual void SetValueVisible(int32_t index, const std::u16string& text);
    virtual std::u16string FormatValueVisible(const TVariant& value) const;
    std::u16string GetFormula(int32_t index) const;
    void SetFormula(int32_t index, const std::u16string& text);
    // The value prints as its own visible text again.
    void ClearFormula() noexcept { exclude(ds_SetFormula); }

    TZerf2BasicGraph* FieldDef() const noexcept { return FFieldDef; }
    void SetFieldDef(TZerf2BasicGraph* def);
    // Not reference counted, so the document must outlive the value or be cleared from it first.
    TZerf2CustomFormulData* FormulData() const noexcept { return FFormulData; }
    void SetFormulData(TZerf2CustomFormulData* data) noexcept { FFormulData = data; }
    const std::u16string& Symbol() const noexcept { return FSymbol; }
    void SetSymbol(const std::u16string& s) { FSymbol = s; }
    bool HasState(TDataState s) const noexcept { return (FState >> s) & 1u; }
    // Setting or clearing a formula does not count as a modification.
    bool Modified() const noexcept { return HasState(ds_Modified) || HasState(ds_ModifiedVisible); }
    void ClearModified() noexcept;
    const std::u16string& ErrTx() const noexcept { return FErrTx; }
    // Keeps the last text only; a new error replaces the one before.
    void AddErr(const std::u16string& errText) override { FErrTx = errText; }
    TRParamForFieldData ParamForFieldData;

protected:
    // Const, with a mutable state byte, so that const getters can record a cached text.
    void include(TDataState s) const noexcept { FState |= static_cast<uint8_t>(1u << s); }
    void exclude(TDataState s) const noexcept { FState &= static_cast<uint8_t>(~(1u << s)); }
    // For the typed values: the held value as stored, and its replacement (marked modified).
    const TVariant& heldValue() const noexcept { return FValue; }
    // Marks the value modified without comparing, unlike SetValue, and leaves the visible text
    // alone. Call dropVisible as well, or a cached text of the old value would still be shown.
    void storeValue(const TVariant& value) {
        FValue = value;
        include(ds_Modified);
    }
    const std::u16string& heldVisible() const noexcept { return FValueVisible; }
    // The printed text is computed once until the value changes.
    void cacheVisible(const std::u16string& text) const {
        FValueVisible = text;
        // ds_ModifiedVisible is left untouched, so merely computing the text for output does not
        // make the value look edited.
        include(ds_SetValueVisible);
    }
    // A text given through SetValueVisible lives in the same field and is lost here too.
    void dropVisible() const noexcept {
        exclude(ds_SetValueVisible);
        FValueVisible.clear();
    }

private:
    std::u16string FErrTx;
    TZerf2CustomFormulData* FFormulData = nullptr;
    // Holds a counted reference, taken in SetFieldDef and released in the destructor.
    TZerf2BasicGraph* FFieldDef = nullptr;
    std::u16string FFormula;
    mutable uint8_t FState = 0;
    std::u16string FSymbol;
    TVariant FValue;
    mutable std::u16string FValueVisible;
};

// The values of one document by symbol (compared without regard to case); owns them.
class TZerf2DataList {
public:
    TZerf2DataList() = default;
    // Copying is forbidden because two lists would delete the same values.
    TZerf2DataList(const TZerf2DataList&) = delete;
    TZerf2DataList& operator=(const TZerf2DataList&) = delete;
    // During destruction this resolves to the Clear of this class; an override in a derived class
    // needs a call from its own destructor.
    virtual ~TZerf2DataList() { Clear(); }
    virtual int32_t Add(TZerf2CustomFieldData* value);
    virtual void Clear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FList.size()); }
    // Throws std::out_of_range for a bad position; a negative one becomes a huge size_t and fails
    // the same check.
    TZerf2CustomFieldData* GetItems(int32_t i) const { return FList.at(static_cast<size_t>(i)); }
    TZerf2CustomFieldData* ItemBySymbol(const std::u16string& symbol) const;

private:
    // Order of adding, and the list from which the values are deleted. FSorted refers to the same
    // objects, so both have to change together.
    std::vector<TZerf2CustomFieldData*> FList;
    std::multimap<std::u16string, TZerf2CustomFieldData*> FSorted;
};

// A shared bag of named untyped pointers. The caller has to know the real type behind a name and
// keep the object alive while it is registered.
class TZerf2CustomExternalData : public TZerf2Basic {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    void* GetObjects(const std::u16string& name) const;
    void SetObjects(const std::u16string& name, void* object);

private:
    std::map<std::u16string, void*> FObjects;
};

struct TRDefaultParams {
    std::u16string DecimalChar, ThousandChar, DateChar, DateFormat;
};

class TZerf2CustomFormulData : public TZerf2BasicManager {
public:
    explicit TZerf2CustomFormulData(TZerf2BasicComponent* owner = nullptr);
    ~TZerf2CustomFormulData() override;
    static const TZerf2Class& StaticClass();

    virtual void GetDefaultParams(TRDefaultParams& params) const = 0;
    // Made on the first read when none was set, and kept.
    const std::u16string& DocID();
    void SetDocID(const std::u16string& id) { FID = id; }
    // Still owned by the document; a caller that keeps it longer must take its own reference.
    TZerf2CustomExternalData* ExternalData() const noexcept { return FExternalData; }
    void SetExternalData(TZerf2CustomExternalData* data);
    std::u16string Title, TitleShort;

private:
    TZerf2CustomExternalData* FExternalData = nullptr;
    std::u16string FID;
};

class TZerf2CustomFormulCalculate : public TZerf2BasicComponent {
public:
    using TZerf2BasicComponent::TZerf2BasicComponent;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
};

class TZerf2CustomFormulDefinition : public TZerf2BasicManager {
public:
    using TZerf2BasicManager::TZerf2BasicManager;
    static const TZerf2Class& StaticClass();
    // Null until a derived class has filled the protected member.
    TZerf2CustomFormulCalculate* FormulCalculate() const noexcept { return FFormulCalculate.get(); }

protected:
    std::unique_ptr<TZerf2CustomFormulCalculate> FFormulCalculate;
};

} // namespace vimo::zerf2
