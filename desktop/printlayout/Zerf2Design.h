#pragma once

// The graphics of one print definition (GRAPHICS): figures and pages of graphic elements, the
// attributes they carry, the field definitions of FIELDSDEF and the sets of position
// corrections, with their reader and their complete writer.

#include "desktop/printlayout/Zerf2GraphicClasses.h"
#include "desktop/printlayout/Zerf2ParamStore.h"

#include <functional>
#include <map>
#include <set>

namespace vimo::zerf2 {

class TZerf2FormulDesign;
class TZerf2PagePainter;

// Shared by the nodes that keep their keys as read: the parameter store and its writer view.
class TZerf2ParamNode {
protected:
    bool storeParam(const TZerf2Basic& self, const TZerf2ClassesRegister& reg,
                    const std::u16string& symbol, const TVariants& values);
    bool storedParam(const TZerf2Basic& self, const TZerf2ClassesRegister& reg, int32_t index,
                     std::u16string& symbol, TVariants& values, bool& isNull) const;

public:
    TZerf2ParamStore Params;
    // The values of a key by any of its registered names.
    const TVariants* Param(const TZerf2Basic& self, const TZerf2ClassesRegister& reg,
                           const std::u16string& name) const;
};

// One drawable element. The element kinds share this class until their own drawing is built;
// each kind is its own registered class.
class TZerf2GraphicElement : public TZerf2BasicGraph, public TZerf2ParamNode {
public:
    TZerf2GraphicElement(const TZerf2Class& kind, bool wholeText)
        : FKind(kind), FWholeText(wholeText) {}
    ~TZerf2GraphicElement() override;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return FKind; }

    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    bool IsWholeTextKey(const std::u16string& upperName) const override;
    void AddErr(const std::u16string& errText) override;

    std::u16string GetText() const override { return FText; }
    void SetText(const std::u16string& text) override { FText = text; }
    bool CheckPaint(TPaintParams& params) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;
    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;
    void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) override;
    // Move, rotate and scale the element's own points and rectangles.
    void MovePosition(TPoint offset) override;
    void Paint(TPaintParams& params) override;
    void Rotate(TPoint rotatePoint, int32_t angle) override;
    void ScaleSize(const TZerf2Scaler& scaler) override;

    TZerf2ActualAttributesList& Attributes() noexcept { return FAttributes; }

protected:
    const TVariants* param(const char16_t* name) const {
        return Param(*this, GraphicClassesRegister(), name);
    }
    int32_t paramInt(const char16_t* name, int32_t fallback = 0) const;
    // The values of a key taken two at a time as points; replaced the same way.
    TPoints paramPoints(const char16_t* name) const;
    void setParamPoints(const char16_t* name, const TPoints& points);
    // The width of the element's pen, 0 without one.
    int32_t penWidth() const;

private:
    void changePoints(const std::function<void(TPoint&)>& change);

    const TZerf2Class& FKind;
    bool FWholeText;
    std::u16string FText;
    TZerf2ActualAttributesList FAttributes;
};

// A reusable figure: elements drawn together; pages are figures with page keys.
class TZerf2FigureDefinition : public TZerf2BasicGraph {
public:
    ~TZerf2FigureDefinition() override;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }

    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    void AddErr(const std::u16string& errText) override;
    bool CheckPaint(TPaintParams&) override { return !HasState(bgs_hide); }
    void SetElements(int32_t index, TZerf2BasicGraph* node) override;
    TZerf2BasicGraph* GetElements(int32_t index) const override;
    TZerf2BasicGraph* ElementByID(int32_t id) const override { return FElements.ItemByID(id); }
    int32_t ElementCount() const override { return FElements.Count(); }
    bool ElementRemove(TZerf2BasicGraph* node) override { return FElements.Remove(node) >= 0; }
    int32_t IndexOfElement(const TZerf2BasicGraph* node) const override {
        return FElements.IndexOf(node);
    }
    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;
    void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) override;
    // Forwarded to every element in order.
    void MovePosition(TPoint offset) override;
    void Paint(TPaintParams& params) override;
    void Rotate(TPoint rotatePoint, int32_t angle) override;
    void ScaleSize(const TZerf2Scaler& scaler) override;
    void Clear() override;
    // With copy, a new figure of the same class holding copies of the elements.
    TZerf2BasicGraph* GetDuplicate(bool copy) override;

    TZerf2BasicGraphList& Elements() noexcept { return FElements; }

protected:
    TZerf2BasicGraphList FElements;
};

class TZerf2PageDefinition : public TZerf2FigureDefinition, public TZerf2ParamNode {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;
    // A rectangle the definition gives is answered as given; otherwise the elements' union as
    // they lie now (a page follows elements that moved).
    void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) override;
    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;

    // How many clones of this page may exist: 0 none, a negative number any number.
    int32_t CloneMax = 0;
    TRect DefaultPrintMargins{};
    TRect DefaultPrintMarginsForDualMode{};
    int32_t DefaultPrintRotateAngle = 0;
    int32_t DefaultPrintRotateAngleForDualMode = 0;
    // The page rectangle given by the definition (two points), empty when not given.
    TPoints PageRect;
};

// An extra page showing another page's content under its own ID.
class TZerf2ClonePageDefinition : public TZerf2PageDefinition {
public:
    ~TZerf2ClonePageDefinition() override;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }

    TZerf2PageDefinition* SourcePageDefinition() const noexcept { return FSource; }
    // A clone of a clone shows the first clone's source.
    void SetSourcePageDefinition(TZerf2PageDefinition* page);

    TZerf2BasicGraph* GetElements(int32_t index) const override;
    TZerf2BasicGraph* ElementByID(int32_t id) const override;
    int32_t ElementCount() const override;
    void Clear() override;
    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;
    void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) override;
    TZerf2BasicGraph* GetDuplicate(bool copy) override;

private:
    TZerf2PageDefinition* FSource = nullptr;
};

// One field definition of FIELDSDEF (string, amount, number, date, yes/no and bits fields
// share this class until their own behaviour is built; each kind is its own class).
class TZerf2FieldDefinition : public TZerf2BasicGraphNoAbstract, public TZerf2ParamNode {
public:
    explicit TZerf2FieldDefinition(const TZerf2Class& kind) : FKind(kind) {}
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return FKind; }
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    void AddErr(const std::u16string& errText) override;

    const std::u16string& Symbol() const noexcept { return FSymbol; }
    std::vector<int32_t> GraphicIDs() const;

    // Fields with parts (a bits field and its yes/no boxes) answer these.
    virtual int32_t SubFieldCount() const { return 0; }
    virtual int32_t GetSubFieldID(int32_t) const { return 0; }
    virtual int32_t MainFieldID() const { return 0; }
    virtual int32_t IndexOfSubField(int32_t) const { return -1; }

private:
    const TZerf2Class& FKind;
    std::u16string FSymbol;
};

class TZerf2DataFieldsDefinitions : public TZerf2BasicGraphNoAbstract {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    TZerf2DataFieldList& Fields() noexcept { return FFields; }
    TZerf2FieldDefinition* FieldBySymbol(const std::u16string& symbol) const;
    TZerf2FieldDefinition* FieldByGraphicID(int32_t graphicID) const;

private:
    TZerf2DataFieldList FFields;
    // Graphic element ID to its field, built when asked after the fields changed.
    mutable std::map<int32_t, TZerf2FieldDefinition*> FByGraphicID;
    mutable int32_t FIndexedCount = -1;
};

class TZerf2CustomFieldCorrect : public TZerf2BasicGraphNoAbstract {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    // Copies the symbol and the area into another correction.
    void AssignTo(TZerf2CustomFieldCorrect& destination) const;
    std::u16string FieldSymbol;
    // Where the field is to be printed (RectNew).
    TRect Rect;
};

// A set of position corrections: its text ID and title, and corrections by field.
class TZerf2CustomFieldsCorrect : public TZerf2BasicGraphNoAbstract {
public:
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    // The set's own lines: "<FSC ...>", one "<FC ...>" per correction, "</FSC>".
    void SaveToStrings(TStrings& strings, bool, bool) override;
    void WriteTo(pugi::xml_node parent) const;

    std::u16string TextID, Title;
    TZerf2BasicGraphList& Corrections() noexcept { return FCorrections; }

    // The stored ID, or without one the title with "_" for every blank.
    std::u16string CorrectionID() const;
    // Refused with -1 for no correction, an empty symbol or a symbol the set corrects already.
    int32_t Add(TZerf2CustomFieldCorrect* correction);
    int32_t Count() const noexcept { return FCorrections.Count(); }
    TZerf2CustomFieldCorrect* GetFieldCorrect(int32_t index) const;
    // The first correction of that symbol (case counts).
    TZerf2CustomFieldCorrect* FieldCorrectByFieldSymbol(const std::u16string& symbol) const;
    bool RemoveFieldCorect(TZerf2CustomFieldCorrect* correction);
    // The ID, title and copies of the corrections into another set.
    void AssignTo(TZerf2CustomFieldsCorrect& destination) const;
    // The symbol and version of the print definition the set belongs to.
    std::u16string FormulSymbol() const;
    std::u16string FormulVersion() const;

private:
    TZerf2BasicGraphList FCorrections;
};

// What a document gives for one element: its visible text and display parameters; false when
// the element shows no field of that document.
using TZerf2TextProvider = std::function<bool(int32_t elementID, const std::u16string& documentID,
                                              std::u16string& text, TRParamForFieldData& params)>;

class TZerf2FormulDesign : public TZerf2BasicManager {
public:
    TZerf2FormulDesign();
    ~TZerf2FormulDesign() override;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }

    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    void Clear() override;

    TZerf2BasicGraphList& Figures() noexcept { return FFigures; }
    TZerf2BasicGraphList& Pages() noexcept { return FPages; }
    TZerf2BasicGraphList& AttributesRead() noexcept { return FAttributes; }
    TZerf2ActualAttributesList& ActualAttributes() noexcept { return FActualAttributes; }
    TZerf2DataFieldsDefinitions* FieldsDef() const noexcept { return FFieldsDef; }
    TZerf2BasicGraphList& CorrectionSets() noexcept { return FCorrectionSets; }
    TZerf2BasicGraph* FigureByID(int32_t id) const { return FFigures.ItemByID(id); }
    // An element of any figure, then of any page.
    TZerf2BasicGraph* GraphicElementByID(int32_t id) const;

    // Adds a clone of a page (under cloneID, or a new ID for 0) at index, or at the end for a
    // negative index; 0 when the page is missing, allows no clones or has all it may have.
    int32_t ClonePageDefinition(int32_t sourcePageDefID, int32_t clonePageDefID, int32_t index);
    // A painter of a page (null for an unknown page), kept until the graphics are cleared or
    // the painter is freed.
    TZerf2PagePainter* NewPagePainter(int32_t pageDefID);
    int32_t PagePainterCount() const noexcept { return static_cast<int32_t>(FPainters.size()); }
    void Notification(TZerf2BasicComponent* component, TOperation operation) override;
    // Texts a view gives an element for one document on one panel, in place of the field's.
    void SetTempTextForElement(int32_t elementID, const std::u16string& documentID,
                               const std::u16string& text, int32_t panelID);
    bool GetTempTextForElement(int32_t elementID, const std::u16string& documentID,
                               std::u16string& text, int32_t panelID) const;
    int32_t ClonePageDefCount(int32_t sourcePageDefID) const;
    bool DeletePageDefinition(int32_t pageDefID);

    // The sets that apply: the definition's own, then the user's sets of this symbol and
    // version, in their list's order.
    int32_t FieldsCorrectCount() const;
    TZerf2CustomFieldsCorrect* GetFieldsCorrect(int32_t index) const;
    TZerf2CustomFieldsCorrect* FieldsCorrectByID(const std::u16string& id) const;

    bool GetVisibleTextAndParamForElement(int32_t elementID, const std::u16string& documentID,
                                          std::u16string& text, TRParamForFieldData& params) const;
    TZerf2TextProvider TextProvider;
    // The separators and date format the print definition gives a field of a document; what
    // it leaves empty falls back to the fixed number settings.
    std::function<void(int32_t fieldID, const std::u16string& documentID, TRDefaultParams&)>
        OnGetDefaultParams;
    TRDefaultParams GetDefaultParams(int32_t fieldID, const std::u16string& documentID) const {
        TRDefaultParams p;
        if (OnGetDefaultParams)
            OnGetDefaultParams(fieldID, documentID, p);
        return p;
    }
    std::u16string Symbol, Version;

    // Reading of page and figure children (they share the graphics' active attributes).
    void ReadFigureChildren(TZerf2XMLParser& parser, pugi::xml_node node,
                            TZerf2FigureDefinition& target, int depth);
    // The complete writer: figures, pages (each element after the attributes that change),
    // field definitions and correction sets, under the shortest names.
    void WriteTo(pugi::xml_node parent) const;

protected:
    void CalcMaxID() override;

private:
    void readAttribute(TZerf2XMLParser& parser, pugi::xml_node node, TZerf2GraphicAttribute* attr);

    TZerf2BasicGraphList FFigures;
    TZerf2BasicGraphList FPages;
    TZerf2BasicGraphList FAttributes;
    TZerf2ActualAttributesList FActualAttributes;
    TZerf2DataFieldsDefinitions* FFieldsDef = nullptr;
    TZerf2BasicGraphList FCorrectionSets;
    std::vector<TZerf2PagePainter*> FPainters;
    std::map<std::u16string, std::u16string> FTempTexts;
};

// Deepest nesting of figures inside pages and figures that the reader follows.
inline constexpr int kMaxFigureDepth = 32;

// Writes one node's parameters (from index 1 on, nulls left out) as child elements.
void WriteParams(TZerf2Basic& node, pugi::xml_node element);
// The element text of parameter values: comma text, or the whole text of a text key.
std::u16string ParamText(const TVariants& values, bool wholeText);

} // namespace vimo::zerf2
