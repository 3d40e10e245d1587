#pragma once

// The base family of every print-layout engine object: its own reference count, errors,
// parameters read from element texts, numeric IDs, a light owner/free-notification model, the
// ordered ID list, and the three class registers by which element names make objects.

#include "desktop/printlayout/Zerf2Variant.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimo::zerf2 {

using TStrings = std::vector<std::u16string>;

class TZerf2Basic;
class TZerf2XMLParser;
class TZerf2ClassesRegister;

// A class reference: what the registers store and what KeyNameByClass is asked with. Classes
// are compared by identity of this record; InheritsFrom walks the parents.
struct TZerf2Class {
    std::u16string Name;
    const TZerf2Class* Parent = nullptr;
    // The parameterless virtual constructor; empty for abstract classes.
    std::function<TZerf2Basic*()> Create;

    bool InheritsFrom(const TZerf2Class& other) const noexcept;
};

class TZerf2Basic {
public:
    TZerf2Basic() = default;
    TZerf2Basic(const TZerf2Basic&) = delete;
    TZerf2Basic& operator=(const TZerf2Basic&) = delete;
    virtual ~TZerf2Basic() = default;

    virtual const TZerf2Class& ClassType() const = 0;
    bool InheritsFrom(const TZerf2Class& c) const noexcept { return ClassType().InheritsFrom(c); }

    virtual void AddErr(const std::u16string& errText);
    virtual bool AddParamValues(const std::u16string& symbol, const TVariants& values);
    virtual void Clear();
    virtual bool GetParamValues(int32_t index, std::u16string& symbol, TVariants& values,
                                bool& isNull);
    virtual bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode);
    virtual bool LoadFromStrings(const TStrings& strings);
    virtual bool LoadParamsFromNode(pugi::xml_node node, const TZerf2ClassesRegister& registerList);
    virtual void SaveToStrings(TStrings& strings, bool formulsDefinitions, bool formulData);
    // Text keys whose element text is taken whole (commas included) instead of as comma text.
    virtual bool IsWholeTextKey(const std::u16string& upperName) const;
    // Field values keep a SYMBOL element as text without conversion.
    virtual bool IsFieldValue() const;

    int16_t RefCount() const noexcept { return FRef; }
    int16_t _AddRef() noexcept { return ++FRef; }
    int16_t _ReleaseRef() noexcept { return --FRef; }

private:
    int16_t FRef = 0;
};

// Shared reference handling of every list of engine objects.
void Zerf2AddRef(TZerf2Basic* obj);
// Drops one reference; with freeIt and no reference left the object is deleted and nullptr
// answered.
TZerf2Basic* Zerf2ReleaseRef(TZerf2Basic* obj, bool freeIt);

class TZerf2IDBasic : public TZerf2Basic {
public:
    static const TZerf2Class& StaticClass();
    int32_t ID() const noexcept { return FID; }
    virtual void SetID(int32_t id);
    bool LoadFromNode(TZerf2XMLParser& parser, pugi::xml_node actualNode) override;

private:
    int32_t FID = 0;
};

enum class TOperation : uint8_t { opInsert, opRemove };
enum TComponentStateBit : uint8_t { csLoading = 1, csDestroying = 2 };

class TZerf2BasicComponent;
using TZerf2NotificationEvent =
    std::function<void(void* sender, TZerf2BasicComponent* component, TOperation operation)>;

class TZerf2BasicComponent : public TZerf2IDBasic {
public:
    explicit TZerf2BasicComponent(TZerf2BasicComponent* owner = nullptr);
    ~TZerf2BasicComponent() override;
    static const TZerf2Class& StaticClass();

    virtual void Notification(TZerf2BasicComponent* component, TOperation operation);
    void FreeNotification(TZerf2BasicComponent* component);
    void RemoveFreeNotification(TZerf2BasicComponent* component);
    TZerf2BasicComponent* Owner() const noexcept { return FOwner; }
    int32_t ComponentCount() const noexcept { return static_cast<int32_t>(FComponents.size()); }
    TZerf2BasicComponent* Components(int32_t i) const {
        return FComponents.at(static_cast<size_t>(i));
    }
    uint8_t ComponentState() const noexcept { return FComponentState; }
    TZerf2NotificationEvent OnNotification;

private:
    std::vector<TZerf2BasicComponent*> FComponents;
    uint8_t FComponentState = 0;
    std::vector<TZerf2BasicComponent*> FFreeNotifies;
    TZerf2BasicComponent* FOwner = nullptr;
};

class TZerf2BasicManager : public TZerf2BasicComponent {
public:
    explicit TZerf2BasicManager(TZerf2BasicComponent* owner = nullptr)
        : TZerf2BasicComponent(owner) {}
    static const TZerf2Class& StaticClass();

    void AddErr(const std::u16string& errText) override { FErrors.push_back(errText); }
    TStrings& ErrorsList() noexcept { return FErrors; }
    const TStrings& ErrorsList() const noexcept { return FErrors; }
    int32_t NewID();
    void RegisterID(int32_t id);

protected:
    virtual void CalcMaxID() {}
    int32_t FMaxID = 0;

private:
    TStrings FErrors;
};

// An ordered list of ID-carrying objects with an index by ID; holds one reference on each.
class TZerf2IDBasicList {
public:
    TZerf2IDBasicList() = default;
    TZerf2IDBasicList(const TZerf2IDBasicList&) = delete;
    TZerf2IDBasicList& operator=(const TZerf2IDBasicList&) = delete;
    virtual ~TZerf2IDBasicList();

    virtual int32_t Add(TZerf2IDBasic* item);
    virtual void Clear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FIDList.size()); }
    void Delete(int32_t index);
    int32_t IndexOf(const TZerf2IDBasic* item) const;
    TZerf2IDBasic* ItemByID(int32_t id) const;
    int32_t Remove(TZerf2IDBasic* item);
    TZerf2IDBasic* GetItems(int32_t index) const { return FIDList.at(static_cast<size_t>(index)); }
    void SetItems(int32_t index, TZerf2IDBasic* item);

protected:
    void moveLastTo(int32_t index);
    void sortedInsert(TZerf2IDBasic* item);
    void sortedErase(const TZerf2IDBasic* item);

    std::vector<TZerf2IDBasic*> FIDList;
    // By ID text; a new entry goes in front of equal ones, so the latest is found first.
    std::multimap<std::u16string, TZerf2IDBasic*> FIDSortedList;
};

struct TRegisteredVal {
    std::vector<std::u16string> ValueKeyNames;
    int32_t ValueKeyCode = 0;
    uint16_t ValueType = 0;
};

struct TRegisteredClasses {
    std::vector<std::u16string> KeyNames;
    const TZerf2Class* BasicClass = nullptr;
    std::vector<TRegisteredVal> RegisteredValues;
    bool Duplicate = false;
};

class TZerf2ClassesRegister {
public:
    void RegisterClass(const TZerf2Class& basicClass, const std::vector<std::u16string>& keyNames,
                       bool duplicate = false);
    void RegisterValuesKey(const TZerf2Class& basicClass, int32_t valueKeyCode, uint16_t valueType,
                           const std::vector<std::u16string>& valueKeyNames);

    const TZerf2Class* ClassByKeyName(const std::u16string& keyName) const;
    TZerf2Basic* CreateByKeyName(const std::u16string& keyName) const;
    bool DuplicateByKeyName(const std::u16string& keyName) const;
    std::u16string KeyNameByClass(const TZerf2Class& basicClass) const;
    static std::u16string GetShortestName(const std::vector<std::u16string>& names);
    int32_t ValueIDByName(const TZerf2Class& basicClass, const std::u16string& valueKeyName) const;
    std::u16string ValueNameByID(const TZerf2Class& basicClass, int32_t valueKeyCode) const;
    uint16_t ValueTypeByName(const TZerf2Class& basicClass,
                             const std::u16string& valueKeyName) const;

    const std::vector<TRegisteredClasses>& RegisteredClassesList() const noexcept { return FList; }

private:
    const TRegisteredClasses* entryOf(const TZerf2Class& basicClass) const;
    std::vector<TRegisteredClasses> FList;
};

// The three process-wide registers, filled with every class of the engine on first use.
TZerf2ClassesRegister& DocumentClassesRegister();
TZerf2ClassesRegister& GraphicClassesRegister();
TZerf2ClassesRegister& DataClassesRegister();

// The raw registers without the engine's registrations (the registration code fills them).
TZerf2ClassesRegister& rawDocumentClassesRegister();
TZerf2ClassesRegister& rawGraphicClassesRegister();
TZerf2ClassesRegister& rawDataClassesRegister();

} // namespace vimo::zerf2
