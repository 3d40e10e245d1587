#pragma once

// Node messages: the severity weights (TErrorWeight), the catalogue record (TUserMsg), the
// message class TError with its ready-made subclasses, the per-node list TErrors, and the
// Format-style text builder with its "%s", "%d", "%f", "%m" and "%%" placeholders.

#include "engine/core/Amount.h"
#include "engine/core/MainInterfacedObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vimo {

class TPoleFormularza;

enum class TErrorWeight : uint8_t {
    errUndef,
    errInfo,
    errLow,
    errMid,
    errHigh,
    errHigh2,
    errInfoForNullChild,
    errLowForNullChild,
    errMidForNullChild,
    errHighForNullChild,
    errInfoForNotNullChild,
    errLowForNotNullChild,
    errMidForNotNullChild,
    errHighForNotNullChild,
    errSys
};
using enum TErrorWeight;

// The weight a message has once it is on a node.
TErrorWeight NormalizeWeight(TErrorWeight w) noexcept;

// A catalogue record: the default text and the wizard-view text (empty: the default serves).
struct TUserMsg {
    std::u16string Def;
    std::u16string Tul;
};

// One argument of a message text.
using TFormatArg = std::variant<std::u16string, int64_t, Extended, Amount>;
using TFormatArgs = std::vector<TFormatArg>;

// Delphi-style Format over the engine's number format: %s, %d, %u, %x, %f, %n, %m, %e, %g and
// %% with optional "-", width and ".precision". Missing or mismatched arguments become PolishError.
std::u16string FormatText(std::u16string_view format, std::span<const TFormatArg> args);

class TError : public TMainInterfacedObject {
public:
    TError() = default;
    TError(TErrorWeight AWeight, TUserMsg AMessage);
    // Def formatted with the arguments when there are any; Tul is never formatted.
    TError(TErrorWeight AWeight, std::span<const TFormatArg> AArgs, const TUserMsg& AMessage);

    const std::u16string& Text() const noexcept { return FUserMessage.Def; }
    const std::u16string& TextTulmer() const noexcept {
        return FUserMessage.Tul.empty() ? FUserMessage.Def : FUserMessage.Tul;
    }
    TErrorWeight Weight() const noexcept { return FWeight; }
    const TUserMsg& UserMessage() const noexcept { return FUserMessage; }
    std::unique_ptr<TError> Duplicate() const;
    virtual std::u16string_view ClassName() const { return u"TError"; }

    // Used when the message is added to a node.
    void NormalizeWeight() noexcept { FWeight = vimo::NormalizeWeight(FWeight); }

protected:
    TUserMsg FUserMessage;
    TErrorWeight FWeight = errUndef;
};

class TErrValueNotEqual : public TError {
public:
    explicit TErrValueNotEqual(const std::u16string& ANumerPola);
    std::u16string_view ClassName() const override { return u"TErrValueNotEqual"; }
};

class TErrValueNotEqual2 : public TError {
public:
    TErrValueNotEqual2(const TPoleFormularza* APoleFormularza, const std::u16string& ANumerPola);
    std::u16string_view ClassName() const override { return u"TErrValueNotEqual2"; }
};

class TErrSelectionNotEqual : public TError {
public:
    explicit TErrSelectionNotEqual(const std::u16string& ANumerPola);
    std::u16string_view ClassName() const override { return u"TErrSelectionNotEqual"; }
};

class TErrDataRequired : public TError {
public:
    explicit TErrDataRequired(const std::u16string& AFieldCaption);
    std::u16string_view ClassName() const override { return u"TErrDataRequired"; }
};

// The messages of one node in the order added; owns them. A message with the text and weight
// of one already held is dropped.
class TErrors : public TMainInterfacedObject {
public:
    void Add(std::unique_ptr<TError> AError);
    void Clear() { items_.clear(); }
    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
    // nullptr outside 0 .. Count-1.
    TError* GetError(int32_t Index) const noexcept;

private:
    std::vector<std::unique_ptr<TError>> items_;
};

} // namespace vimo
