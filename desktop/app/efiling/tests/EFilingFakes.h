/*
 * Replaces the tax-return window and the engine's sender with in-memory objects that a test fills,
 * runs and then inspects. An engine form here is just the address of a document in the window's
 * vector, cast to the interface type; both classes cast it back to find the document, and calling
 * a method on such a pointer is undefined. Add the documents before taking form pointers or
 * references, because a growing vector moves them. A test sets the sender's script and results
 * first, lets the command run, and reads the recorded hand-overs and counters afterwards.
 */
#pragma once

// Stand-ins for the e-filing command's tests: a tax-return window of a few documents, the
// engine's sender driven by a script, and a print module that writes what it was told.

#include "desktop/app/efiling/EFilingTarget.h"
#include "desktop/docwindow/print/FormZOQModuleIntf.h"
#include "platform/Bstr.h"

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vimo::app::test {

// One document's state, which tests may change directly between calls.
struct TFakeDocument {
    std::u16string id, firstMainId, symbol, alias, shortCaption, userCaption;
    bool formCalculator = true;
    uint16_t tag = 0;
    std::map<std::u16string, std::u16string> fields;
    // Holds nothing until SetReferenceNumber is called, so a test can tell "not written" from
    // "written empty".
    std::optional<std::u16string> referenceNumber;
    std::optional<std::u16string> error; // the error notice of its checks
};

// Answers from the vector by index without a range check, so an index must lie between 0 and
// DocumentCount() - 1.
class TFakeWindow final : public IEFilingTarget {
public:
    std::vector<TFakeDocument> docs;
    // Switches that tests set to steer the saving; saveSucceeds = false plays a cancelled or
    // failed save.
    bool hasFileName = true, modified = false, saveSucceeds = true;
    int32_t saves = 0, senderRequests = 0, recalculations = 0;
    // Null unless a test sets it, which plays an engine that offers no sender.
    ComPtr<efiling::ICustomSendToEDeklaracje> sender;

    // A main document and its annexes, in frame order.
    TFakeDocument& Add(std::u16string id, std::u16string symbol, std::u16string alias,
                       std::u16string mainId = {}) {
        // An empty mainId makes a main document. The returned reference holds only until the next
        // Add, which may move the documents.
        TFakeDocument d;
        d.id = std::move(id);
        d.symbol = std::move(symbol);
        d.alias = std::move(alias);
        d.firstMainId = std::move(mainId);
        // Taken from d.alias, because the parameter has been moved from by now.
        d.shortCaption = d.alias;
        d.userCaption = u"Jan Nowak";
        docs.push_back(std::move(d));
        return docs.back();
    }
    // Finds the first document with the ID; an unknown ID throws, so a mistyped one stops the test
    // at once.
    TFakeDocument& Doc(std::u16string_view id) {
        for (auto& d : docs)
            if (d.id == id)
                return d;
        throw std::out_of_range("no document");
    }
    dti::IDataTransferForm* FormOf(std::u16string_view id) {
        return reinterpret_cast<dti::IDataTransferForm*>(&Doc(id));
    }
    // Valid only for pointers that came from FormOf or EngineForm of this window and whose
    // document has not moved since.
    TFakeDocument& DocOf(dti::IDataTransferForm* form) {
        return *reinterpret_cast<TFakeDocument*>(form);
    }

    bool StopEdit() override { return true; }
    int32_t DocumentCount() override { return static_cast<int32_t>(docs.size()); }
    bool IsMain(int32_t i) override { return docs[i].firstMainId.empty(); }
    std::u16string ID(int32_t i) override { return docs[i].id; }
    std::u16string FirstMainID(int32_t i) override { return docs[i].firstMainId; }
    std::u16string ProjectSymbol(int32_t i) override { return docs[i].symbol; }
    std::u16string ShortCaption(int32_t i) override { return docs[i].shortCaption; }
    std::u16string UserCaption(int32_t i) override { return docs[i].userCaption; }
    bool HasFormCalculator(int32_t i) override { return docs[i].formCalculator; }
    std::u16string AliasSymbol(int32_t i) override { return docs[i].alias; }
    dti::IDataTransferForm* EngineForm(int32_t i) override {
        return reinterpret_cast<dti::IDataTransferForm*>(&docs[i]);
    }
    void SaveAnyValues(int32_t) override {}
    uint16_t TagOf(dti::IDataTransferForm* form) override { return DocOf(form).tag; }
    void SetTag(dti::IDataTransferForm* form, uint16_t tag) override { DocOf(form).tag = tag; }
    std::optional<std::u16string> FieldValue(int32_t i, std::u16string_view name) override {
        auto it = docs[i].fields.find(std::u16string(name));
        // A missing field gives nothing, while a field that exists but is empty gives an empty
        // string, as the interface distinguishes them.
        if (it == docs[i].fields.end())
            return std::nullopt;
        return it->second;
    }
    void SetHiddenField(int32_t i, std::u16string_view name, std::u16string_view value) override {
        docs[i].fields[std::u16string(name)] = value;
    }
    void SetReferenceNumber(int32_t i, std::u16string_view value) override {
        docs[i].referenceNumber = value;
    }
    // Only counts the call and returns the prepared notice; the document's fields stay as they
    // are.
    std::optional<std::u16string> RecalculateForSending(int32_t i) override {
        ++recalculations;
        return docs[i].error;
    }
    void RecalculateAfterSending() override {}
    bool Modified() override { return modified; }
    void SetModified(bool value) override { modified = value; }
    bool HasDataFileName() override { return hasFileName; }
    bool Save() override {
        // Counted before the outcome is known, so failed attempts are included. A successful save
        // also gives the set a file name, but the modified flag is left to SetModified.
        ++saves;
        if (saveSucceeds)
            hasFileName = true;
        return saveSucceeds;
    }
    ComPtr<efiling::ICustomSendToEDeklaracje> Sender() override {
        ++senderRequests;
        return sender;
    }
    uint64_t WindowHandle() override { return 42; }
};

// The engine's sender: records the forms handed over (by the window's documents) and runs
// the script as its wizard.
class TFakeSender final : public efiling::ICustomSendToEDeklaracje {
public:
    explicit TFakeSender(TFakeWindow& window) : FWindow(window) {}

    // Texts and tag are copied at the moment of the call, so later changes to the document do not
    // alter the record.
    struct THandOver {
        std::u16string id, symbol, alias, caption, extra; // extra: UPOData, or the main's id
        uint16_t tag = 0;
    };
    std::vector<THandOver> handedOver;
    // Affects main forms only; AddChildForm accepts its form whatever this says.
    bool acceptForms = true;
    // While set, GetLastError reports this text with errorCode; otherwise it gives code 0, a null
    // text and false.
    std::optional<std::u16string> error;
    int32_t errorCode = 11; // the engine's number for a form's missing definition
    // Runs inside SendToEDeklaracje and receives the sender, so a script can call the callbacks
    // stored below just as the wizard would.
    std::function<void(TFakeSender&)> wizard;
    std::map<std::u16string, std::pair<std::u16string, std::u16string>> results; // id -> status, nr
    // The callbacks are borrowed without _AddRef and stay null until registered, so a script must
    // not use one that was not set or whose object is gone.
    efiling::IEFormZOQLibUPOPrint* upoPrint = nullptr;
    efiling::IEFormZOQLibGetKwotaPop* kwota = nullptr;
    efiling::ISendToEdeklaracje_OnSaveData* onSave = nullptr;

    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs; }
    // Only counts and does not delete at zero, so whoever created the sender also has to destroy
    // it.
    int32_t _Release() override { return --refs; }
    uint8_t AddForm(dti::IDataTransferForm* form, const char16_t* symbol, const char16_t* alias,
                    const char16_t* caption, const char16_t* upoData) override {
        auto& d = FWindow.DocOf(form);
        // Recorded even when the form is then refused, so a test can see the attempt.
        handedOver.push_back({d.id, t(symbol), t(alias), t(caption), t(upoData), d.tag});
        return acceptForms;
    }
    // The extra slot takes the main document's ID, which lets a test check which main form the
    // annex was attached to.
    uint8_t AddChildForm(dti::IDataTransferForm* main, dti::IDataTransferForm* child,
                         const char16_t* symbol, const char16_t* alias,
                         const char16_t* caption) override {
        auto& d = FWindow.DocOf(child);
        handedOver.push_back(
            {d.id, t(symbol), t(alias), t(caption), FWindow.DocOf(main).id, d.tag});
        return 1;
    }
    // Reports success with or without a script; a test plays a failure through the error member.
    uint8_t SendToEDeklaracje(uint64_t) override {
        if (wizard)
            wizard(*this);
        return 1;
    }
    BSTR rOdaStatus(dti::IDataTransferForm* form) override {
        // A form without a prepared result gives an empty status, not a null one.
        auto it = results.find(FWindow.DocOf(form).id);
        return allocBstr(it == results.end() ? u"" : it->second.first);
    }
    BSTR rOdaNrRef(dti::IDataTransferForm* form) override {
        auto it = results.find(FWindow.DocOf(form).id);
        return allocBstr(it == results.end() ? u"" : it->second.second);
    }
    BSTR rOdaUPOData(dti::IDataTransferForm*) override { return nullptr; }
    uint8_t GetLastError(int32_t* code, BSTR* text) override {
        *code = error ? errorCode : 0;
        *text = error ? allocBstr(*error) : nullptr;
        return error.has_value();
    }
    void Clear() override {}
    void SetUPOPrint(efiling::IEFormZOQLibUPOPrint* p) override { upoPrint = p; }
    void SetGetKwotaPop(efiling::IEFormZOQLibGetKwotaPop* p) override { kwota = p; }
    void SetOnSaveData(efiling::ISendToEdeklaracje_OnSaveData* p) override { onSave = p; }
    efiling::IEFormZOQLibMainExIntf* Intf() override { return nullptr; }
    BSTR GetDIGX(void*, const char16_t*) override { return nullptr; }
    efiling::TReadStatus GetReadStatusProc() override { return nullptr; }

    // Starts at 1 for the creator, so a count back at 1 shows that the other references were
    // returned.
    int32_t refs = 1;

private:
    static std::u16string t(const char16_t* p) { return std::u16string(bstrView(p)); }
    // The window must exist for as long as forms are passed to the sender, since its documents are
    // looked up on each hand-over and status query.
    TFakeWindow& FWindow;
};

} // namespace vimo::app::test
