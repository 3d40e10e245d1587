#pragma once

// Small helpers of the form document unit: number lists, text replacement, dates packed into
// integers, the pick list of a form module and the program-wide values the views share.

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vimo::formdoc {

uint16_t LoWordOf(uint32_t v);
uint16_t HiWordOf(uint32_t v);
std::u16string FirstExistingFile(const TStrings& files);
std::u16string PadLeftWithZeros(std::u16string_view text, int32_t len);
// Replaces left to right; a replacement is never searched again.
std::u16string ReplaceAllText(std::u16string_view text, std::u16string_view oldText,
                              std::u16string_view newText);
// "1,3..5, 9" -> 1, 3, 4, 5, 9; ranges may count down; 0 is never added.
void ParseNumberList(std::u16string_view text, TStrings& list);
std::u16string LastDocScaleKey(std::u16string_view projectSymbol);
void BeforeDocumentSave();
int32_t PackDate(int32_t year, int32_t month, int32_t day);

// The pick list a form module hands to the field editor.
class TSelectList {
public:
    void Clear();
    const std::u16string& Caption() const noexcept { return FCaption; }
    void SetCaption(std::u16string_view c) { FCaption = c; }
    int32_t DefaultIndex() const noexcept { return FDefaultIndex; }
    void SetDefaultIndex(int32_t i) { FDefaultIndex = i; }
    const TStrings& List() const noexcept { return FList; }
    void SetList(const TStrings* list);

private:
    int32_t FDefaultIndex = 0;
    std::u16string FCaption;
    TStrings FList;
};

// Program-wide values shared by the page views and the document window.
struct TFormulUtilsValues {
    double ScreenAspectRatio = 100.0;
    double PrinterAspectRatio = 100.0;
    bool StrikeoutNoScreenFlag = false;
    std::u16string DefinitionExt = u".ZrDEF";
    std::u16string DocumentExt = u".ZrDOC";
    std::u16string CorrectionsExt = u".ZrCOR";
    std::u16string DefinitionBackupExt = u".~ZrDEF";
    std::u16string DocumentBackupExt = u".~ZrDOC";
    std::u16string DocumentsFolderWord = u"Dokumenty Zerf";
    std::u16string OpenFilter, SaveFilter, DataFileWord, WebAddress1, WebAddress2;
    std::u16string ProgramName;
    std::u16string ProductName;
};
TFormulUtilsValues& FormulUtilsValues();

} // namespace vimo::formdoc

namespace vimo::formdoc {

// Relays the notifications of a component to a handler; tells of its own removal when it
// goes.
class TNotificationMan {
public:
    enum TOperation : uint8_t { opInsert, opRemove };
    using TNotificationEvent = std::function<void(const void* component, TOperation operation)>;
    ~TNotificationMan();
    void Notification(const void* component, TOperation operation);
    TNotificationEvent OnNotification;
};

} // namespace vimo::formdoc
