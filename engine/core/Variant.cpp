/*
 * Converts a loosely typed value into the type a caller needs and compares two values of different
 * kinds. ToExtended is the common route: ToInt, ToAmount and ToDate first handle the kinds they
 * can convert directly and fall back to it for the rest. An unassigned value converts to false,
 * zero or an empty text. A text that cannot be parsed raises PolishError, which the equality
 * operator catches to compare the texts instead.
 */
#include "engine/core/Variant.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace vimo {
namespace {

[[noreturn]] void conversionError(const TVariant& v) {
    throw PolishError(u"Nie można przekształcić wartości \"" + v.ToText() + u"\" na liczbę.");
}

// Merges the lambdas into one callable for std::visit. An exact parameter type for each
// alternative matters, because bool, uint8_t and int32_t convert into one another and a missing
// branch could be taken by a neighbour.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

// Goes by the stored kind alone: booleans and dates count as numbers, a text does not, even when
// it reads as one.
bool TVariant::IsNumber() const noexcept {
    return std::holds_alternative<int32_t>(v_) || std::holds_alternative<uint8_t>(v_) ||
           std::holds_alternative<double>(v_) || std::holds_alternative<Amount>(v_) ||
           std::holds_alternative<bool>(v_) || std::holds_alternative<VDate>(v_);
}

bool TVariant::ToBool() const {
    return std::visit(Overloaded{[](std::monostate) { return false; }, [](bool b) { return b; },
                                 [](int32_t i) { return i != 0; }, [](uint8_t i) { return i != 0; },
                                 [](double d) { return d != 0; },
                                 [](Amount a) { return a.raw != 0; },
                                 [](const std::u16string& s) {
                                     auto b = TextToBool(s);
                                     if (!b)
                                         throw PolishError(u"Nie można przekształcić \"" + s +
                                                           u"\" na wartość logiczną.");
                                     return *b;
                                 },
                                 [](VDate d) { return d.days != 0; }},
                      v_);
}

// True converts to -1, not 1, so a true value equals the integer -1 in a comparison and differs
// from 1.
Extended TVariant::ToExtended() const {
    return std::visit(Overloaded{[](std::monostate) -> Extended { return 0; },
                                 [](bool b) -> Extended { return b ? -1 : 0; },
                                 [](int32_t i) -> Extended { return i; },
                                 [](uint8_t i) -> Extended { return i; },
                                 [](double d) -> Extended { return d; },
                                 [](Amount a) -> Extended { return a.toExtended(); },
                                 [this](const std::u16string& s) -> Extended {
                                     auto f = TextToFloatLenient(s);
                                     if (!f)
                                         conversionError(*this);
                                     return *f;
                                 },
                                 [](VDate d) -> Extended { return d.days; }},
                      v_);
}

int32_t TVariant::ToInt() const {
    if (auto* i = std::get_if<int32_t>(&v_))
        return *i;
    if (auto* s = std::get_if<std::u16string>(&v_)) {
        // A text that is no plain integer goes on to ToExtended and is rounded like any other
        // number.
        if (auto i = TextToInt(*s))
            return *i;
    }
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    Extended e = ToExtended();
    // Variant conversion to Integer rounds (halves to even).
    Extended r = std::nearbyint(e);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well. The check must precede the cast, which is undefined for a value out of
    // range.
    if (!(r >= -2147483648.0L && r <= 2147483647.0L))
        conversionError(*this);
    return static_cast<int32_t>(r);
}

Amount TVariant::ToAmount() const {
    if (auto* a = std::get_if<Amount>(&v_))
        return *a;
    // Integers are converted as whole units, without the detour through floating point.
    if (auto* i = std::get_if<int32_t>(&v_))
        return Amount::fromUnits(*i);
    if (auto* s = std::get_if<std::u16string>(&v_)) {
        auto a = TextToAmountLenient(*s);
        if (!a)
            conversionError(*this);
        return *a;
    }
    return Amount::fromExtended(ToExtended());
}

TDateTime TVariant::ToDate() const {
    if (auto* d = std::get_if<VDate>(&v_))
        return d->days;
    if (auto* s = std::get_if<std::u16string>(&v_)) {
        // A text has to read as a date; a day count written as text is refused, although a numeric
        // value is accepted as one below.
        if (auto d = TextToDate(*s))
            return *d;
        conversionError(*this);
    }
    return static_cast<TDateTime>(ToExtended());
}

std::u16string TVariant::ToText() const {
    const char16_t sep = EngineFormatSettings().DecimalSeparator;
    return std::visit(Overloaded{[](std::monostate) { return std::u16string(); },
                                 [](bool b) { return std::u16string(b ? u"True" : u"False"); },
                                 [](int32_t i) { return IntToText(i); },
                                 [](uint8_t i) { return IntToText(i); },
                                 [](double d) { return FloatToTextDecimals(d, 15); },
                                 [sep](Amount a) { return amountToText(a, sep); },
                                 [](const std::u16string& s) { return s; },
                                 [](VDate d) { return DateToText(d.days); }},
                      v_);
}

bool operator==(const TVariant& a, const TVariant& b) {
    // An empty value equals only another empty one. Without this step it would convert to 0 and
    // equal a zero.
    if (a.IsUnassigned() || b.IsUnassigned())
        return a.IsUnassigned() && b.IsUnassigned();
    // Values of one kind are compared as stored, so two texts must match character for character
    // and "1" differs from "01".
    if (a.v_.index() == b.v_.index())
        return a.v_ == b.v_;
    if (a.IsString() || b.IsString()) {
        // A text against another kind is compared as a number if it parses, so "5" equals the
        // integer 5. Otherwise the text forms decide, and the comparison does not fail.
        try {
            if (a.IsString() && b.IsString())
                return a.ToText() == b.ToText();
            return a.ToExtended() == b.ToExtended();
        } catch (const PolishError&) {
            return a.ToText() == b.ToText();
        }
    }
    // One amount is enough to compare both sides as amounts, which brings the other value to the
    // precision of Amount first.
    if (a.IsAmount() || b.IsAmount())
        return a.ToAmount() == b.ToAmount();
    return a.ToExtended() == b.ToExtended();
}

} // namespace vimo
