#pragma once

// Print definitions (FDEF) and filled documents (DOCDATA) read from ZERF2 texts, the manager
// that holds them, and the writers: the complete definition writer and the empty data
// document.

#include "desktop/printlayout/Zerf2Design.h"

#include <functional>
#include <map>

namespace vimo::zerf2 {

class TZerf2FormulDefinition;

// One field value of a document (string, bits, number, amount, date: each kind its own class).
class TZerf2Data : public TZerf2CustomFieldData, public TZerf2ParamNode {
public:
    explicit TZerf2Data(const TZerf2Class& kind) : FKind(kind) {}
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return FKind; }
    bool IsFieldValue() const override { return true; }
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;

private:
    const TZerf2Class& FKind;
};

class TZerf2FormulData : public TZerf2CustomFormulData, public TZerf2ParamNode {
public:
    TZerf2FormulData() = default;
    ~TZerf2FormulData() override;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }

    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;
    void GetDefaultParams(TRDefaultParams& params) const override;

    std::u16string ParamString(const std::u16string& name) const;
    std::u16string FormDefSymbol() const { return ParamString(u"FDS"); }
    std::u16string FormDefVersion() const { return ParamString(u"FDV"); }
    TZerf2DataList& Values() noexcept { return FValues; }
    TZerf2FormulDefinition* Definition() const noexcept { return FDefinition; }
    void SetDefinition(TZerf2FormulDefinition* def);

private:
    TZerf2DataList FValues;
    TZerf2FormulDefinition* FDefinition = nullptr;
};

struct TZerf2DefaultPage {
    int32_t PageDefID = 0;
    int32_t PageNumber = 0;
    bool EmptyPage = false;
};
struct TZerf2DualPage {
    int32_t Sheet = 0;
    int32_t FirstID = 0;
    int32_t SecondID = 0;
    bool EmptyPage = false;
};
using TRDefaultPage = TZerf2DefaultPage;
using TRDualPages = TZerf2DualPage;

class TZerf2FormulDefinition : public TZerf2CustomFormulDefinition, public TZerf2ParamNode {
public:
    TZerf2FormulDefinition();
    ~TZerf2FormulDefinition() override;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }

    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                        bool& isNull) override;
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;

    TZerf2FormulDesign* Graphics() const noexcept { return FGraphics; }
    std::u16string ParamString(const std::u16string& name) const;
    std::u16string Symbol, Version;
    std::u16string LoadedText;
    std::vector<TZerf2DefaultPage> DefaultPages;
    std::vector<TZerf2DualPage> DualPagesList;
    // Fill an odd page count up to even with an empty page.
    bool UzupelnijNieparzysteStrony = false;

    // The definition's number: taken from a process-wide counter when first asked.
    int32_t ID();
    // The pages in print order (built from the page definitions when the definition names none)
    // and, past them when filling, the empty filler page; "Przekroczenie zakresu." outside.
    TZerf2DefaultPage GetDefaultPage(int32_t index);
    int32_t DefaultPageCount();
    // The sheets of two-pages printing, as named by the definition, and the filler sheet.
    TZerf2DualPage GetDualPages(int32_t index);
    int32_t DualPagesCount();
    // Adds a page repeating another page's content under cloneID, right after the source page
    // when seq is set (at the end otherwise); answers the clone's ID, 0 when none was made.
    int32_t ClonePageDefinition(int32_t sourcePageDefID, int32_t clonePageDefID, bool seq);
    bool DeletePageDefinition(int32_t pageDefID);
    // What the definition gives its fields when their values and documents give nothing.
    void GetDesignDefaultParams(TRDefaultParams& params) const;

    // The complete writer: every key the reader takes, under its shortest name.
    void WriteTo(pugi::xml_node parent) const;

protected:
    void CalcMaxID() override;

private:
    TZerf2FormulDesign* FGraphics = nullptr;
};

using TZerf2GetFormulDefinition = std::function<void(
    const std::u16string& symbol, const std::u16string& version, TZerf2FormulDefinition*& def)>;

class TZerf2Formuls : public TZerf2BasicManager {
public:
    TZerf2Formuls() = default;
    ~TZerf2Formuls() override;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }

    bool LoadFromStrings(const TStrings& strings) override;
    bool LoadFromText(const std::u16string& text);
    // The definitions (when asked) wrapped in one root; documents write nothing of their own.
    void SaveToStrings(TStrings& strings, bool formulsDefinitions, bool formulData) override;

    int32_t DefinitionCount() const noexcept { return static_cast<int32_t>(FDefinitions.size()); }
    TZerf2FormulDefinition* Definitions(int32_t i) const {
        return FDefinitions.at(static_cast<size_t>(i)).Def;
    }
    int32_t DefinitionUses(int32_t i) const { return FDefinitions.at(static_cast<size_t>(i)).Uses; }
    TZerf2FormulDefinition* FindDefinition(const std::u16string& symbol,
                                           const std::u16string& version) const;
    int32_t DocumentCount() const noexcept { return static_cast<int32_t>(FDocuments.size()); }
    TZerf2FormulData* Documents(int32_t i) const { return FDocuments.at(static_cast<size_t>(i)); }
    TZerf2FormulData* DocumentByID(const std::u16string& id) const;
    TZerf2FormulDefinition* FormulDefinitionBySymbol(const std::u16string& symbol,
                                                     const std::u16string& version) const {
        return FindDefinition(symbol, version);
    }
    // Removes a document and releases its use of its definition (the definition leaves this
    // manager with its last use); false when no document has that ID.
    bool FormulDataRemove(const std::u16string& documentID);
    // The text of a document's field (subField 0 the whole field, n the n-th box of a bits
    // field) and its print parameters; false, with both emptied, for a missing document or
    // field.
    bool GetTextAndParamForField(const std::u16string& documentID, const std::u16string& dataSymbol,
                                 int32_t subFieldID, std::u16string& text,
                                 TRParamForFieldData& param) const;

    TZerf2GetFormulDefinition OnGetFormulDefinition;

    // The visible text of a graphic element in a document: the value of the field bound to it.
    bool VisibleTextFor(TZerf2FormulDefinition& def, int32_t elementID,
                        const std::u16string& documentID, std::u16string& text) const;

private:
    struct Held {
        TZerf2FormulDefinition* Def;
        int32_t Uses;
    };
    void readChild(TZerf2XMLParser& parser, pugi::xml_node node);
    size_t findDefinition(const std::u16string& symbol, const std::u16string& version) const;
    void addDefinition(TZerf2FormulDefinition* def);
    void releaseUse(TZerf2FormulDefinition* def);
    void BindFieldData();
    std::vector<Held> FDefinitions;
    // Upper-case "symbol_version" to the position in FDefinitions.
    std::map<std::u16string, size_t> FDefinitionKeys;
    std::vector<TZerf2FormulData*> FDocuments;
    std::map<std::u16string, TZerf2FormulData*> FDocumentIDs;
};

// What the views and the print module hold: a manager (owned), the definitions it asks for,
// and the footer every page prints afterwards.
class TZerf2VCLFormuls {
public:
    TZerf2VCLFormuls();
    ~TZerf2VCLFormuls();
    TZerf2VCLFormuls(const TZerf2VCLFormuls&) = delete;
    TZerf2VCLFormuls& operator=(const TZerf2VCLFormuls&) = delete;

    TZerf2Formuls& Formuls() noexcept { return *FFormuls; }
    // Reading errors stay in the manager's error list; nothing is raised.
    bool LoadFromStrings(const TStrings& strings);
    void SaveToStrings(TStrings& strings);
    void Clear();
    // Sets the footer of every print from now on (an empty text switches it off).
    void SetFooterText(const std::u16string& text);
    bool IsFooterText() const noexcept { return FIsFooterText; }

    TZerf2GetFormulDefinition OnGetFormulDefinition;

private:
    std::unique_ptr<TZerf2Formuls> FFormuls;
    std::u16string FFooterText;
    bool FIsFooterText = false;
};

// The empty data document of a definition, as its senders compose it (values escaped so that
// each reads back as written).
std::u16string MakeEmptyDocData(const std::u16string& id, const std::u16string& symbol,
                                const std::u16string& version, const std::u16string& decimalChar,
                                const std::u16string& thousandChar, const std::u16string& dateChar,
                                const std::u16string& dateFormat);
// The empty data document of a document's definition with the document's own separators and
// date format (empty for no document).
std::u16string EmptyDocDataFor(const TZerf2FormulData* formulData);

} // namespace vimo::zerf2
