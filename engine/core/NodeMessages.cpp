/*
 * Turns catalogue texts and arguments into finished node messages and keeps each node's list of
 * them. FormatText walks a pattern once, hands each placeholder the next argument, and converts
 * that argument as number, decimal or text through the helpers above it, using the separators and
 * currency of EngineFormatSettings. TError stores the resulting text with a weight, and its
 * subclasses build their own fixed sentences instead of going through a pattern. TErrors then owns
 * the finished messages and filters repeats by text and weight. A bad pattern, a lack of arguments
 * or text that is no number ends in PolishError.
 */
#include "engine/core/NodeMessages.h"

#include "engine/core/DecimalText.h"
#include "engine/core/FormFields.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SumList.h"
#include "platform/PolishError.h"

#include <cmath>

namespace vimo {

// Folds the ForNullChild and ForNotNullChild variants into their plain weight, so
// errMidForNullChild becomes errMid. An undefined weight counts as errHigh, so a message whose
// weight was not set ranks as a serious one. The plain weights, errHigh2 and errSys pass through
// unchanged.
TErrorWeight NormalizeWeight(TErrorWeight w) noexcept {
    switch (w) {
    case errUndef:
        return errHigh;
    case errInfoForNullChild:
    case errInfoForNotNullChild:
        return errInfo;
    case errLowForNullChild:
    case errLowForNotNullChild:
        return errLow;
    case errMidForNullChild:
    case errMidForNotNullChild:
        return errMid;
    case errHighForNullChild:
    case errHighForNotNullChild:
        return errHigh;
    default:
        return w;
    }
}

namespace {

Extended argAsNumber(const TFormatArg& a) {
    if (auto* i = std::get_if<int64_t>(&a))
        return static_cast<Extended>(*i);
    if (auto* e = std::get_if<Extended>(&a))
        return *e;
    if (auto* m = std::get_if<Amount>(&a))
        return m->toExtended();
    // The three numeric alternatives are ruled out by now, so the variant holds text here; text
    // that does not parse as a number throws.
    auto f = TextToFloatLenient(std::get<std::u16string>(a));
    if (!f)
        throw PolishError(u"Niepoprawny argument komunikatu: \"" + std::get<std::u16string>(a) +
                          u"\".");
    return *f;
}

// Amounts and integers become decimals from their scaled integers, without a detour through
// floating point: a raw Amount of 12345 with 4 decimal places is 1.2345. Floating values and text
// go through argAsNumber first.
dec::Decimal argAsDecimal(const TFormatArg& a) {
    if (auto* m = std::get_if<Amount>(&a))
        return dec::fromScaled(m->raw, 4);
    if (auto* i = std::get_if<int64_t>(&a))
        return dec::fromScaled(*i, 0);
    return dec::fromExtended(argAsNumber(a), 15);
}

// Groups the integer part from the right, so an insertion does not shift the positions still to be
// visited. With a space as separator, "-1234567,89" becomes "-1234 567,89" and then "-1 234
// 567,89". The start index skips the minus sign, which keeps "-123" from turning into "- 123".
std::u16string withThousands(std::u16string fixed, char16_t decSep, char16_t thouSep) {
    size_t start = (!fixed.empty() && fixed[0] == u'-') ? 1 : 0;
    size_t end = fixed.find(decSep);
    if (end == std::u16string::npos)
        end = fixed.size();
    for (size_t pos = end; pos > start + 3;) {
        pos -= 3;
        fixed.insert(pos, 1, thouSep);
    }
    return fixed;
}

std::u16string argAsText(const TFormatArg& a) {
    if (auto* s = std::get_if<std::u16string>(&a))
        return *s;
    if (auto* i = std::get_if<int64_t>(&a))
        return IntToText(*i);
    if (auto* m = std::get_if<Amount>(&a))
        return amountToText(*m, EngineFormatSettings().DecimalSeparator);
    return FloatToTextDecimals(std::get<Extended>(a), 15);
}

} // namespace

// Arguments are consumed strictly left to right, and surplus ones are ignored without an error.
// "%%" takes no argument, and only when the two signs are adjacent.
std::u16string FormatText(std::u16string_view format, std::span<const TFormatArg> args) {
    const TFormatSettings& fs = EngineFormatSettings();
    std::u16string out;
    size_t argIndex = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char16_t c = format[i];
        if (c != u'%') {
            out.push_back(c);
            continue;
        }
        size_t j = i + 1;
        if (j < format.size() && format[j] == u'%') {
            out.push_back(u'%');
            i = j;
            continue;
        }
        bool left = false;
        if (j < format.size() && format[j] == u'-') {
            left = true;
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j] >= u'0' && format[j] <= u'9')
            width = width * 10 + (format[j++] - u'0');
        // -1 marks a precision that was not given, which differs from ".0": "%f" then uses 2
        // places, while "%.0f" uses none.
        int prec = -1;
        if (j < format.size() && format[j] == u'.') {
            prec = 0;
            ++j;
            while (j < format.size() && format[j] >= u'0' && format[j] <= u'9')
                prec = prec * 10 + (format[j++] - u'0');
        }
        if (j >= format.size())
            throw PolishError(u"Niepoprawny format komunikatu: \"" + std::u16string(format) +
                              u"\".");
        // Setting bit 0x20 lowers an ASCII letter, so "%D" works as "%d".
        char16_t type = static_cast<char16_t>(format[j] | 0x20);
        if (argIndex >= args.size())
            throw PolishError(u"Za mało argumentów komunikatu: \"" + std::u16string(format) +
                              u"\".");
        const TFormatArg& a = args[argIndex++];
        std::u16string chunk;
        switch (type) {
        case u'd':
        case u'u': {
            // The fraction is cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Precision here
            // means a minimum of digits, with zeros placed after the sign: "%.3d" of -7 gives
            // "-007".
            chunk = IntToText(static_cast<int64_t>(std::trunc(argAsNumber(a))));
            if (prec > 0) {
                bool neg = !chunk.empty() && chunk[0] == u'-';
                size_t digits = chunk.size() - (neg ? 1 : 0);
                if (digits < static_cast<size_t>(prec))
                    chunk.insert(neg ? 1 : 0, static_cast<size_t>(prec) - digits, u'0');
            }
            break;
        }
        case u'x': {
            auto v = static_cast<uint64_t>(static_cast<int64_t>(argAsNumber(a)));
            static const char16_t hex[] = u"0123456789ABCDEF";
            // The lowest digit comes first, hence the insertion at the front. The body runs at
            // least once so that zero prints as "0"; a negative value shows its 64-bit two's
            // complement form.
            do {
                chunk.insert(chunk.begin(), hex[v & 15]);
                v >>= 4;
            } while (v);
            break;
        }
        case u's':
            chunk = argAsText(a);
            // For text the precision is a maximum length in UTF-16 units: "%.3s" of "abcdef" gives
            // "abc".
            if (prec >= 0 && chunk.size() > static_cast<size_t>(prec))
                chunk.resize(static_cast<size_t>(prec));
            break;
        case u'f':
        case u'e':
        // All three letters give fixed notation; "%e" and "%g" do not produce an exponent here.
        case u'g': {
            int p = prec < 0 ? 2 : prec;
            chunk = dec::toFixed(argAsDecimal(a), p, p, fs.DecimalSeparator);
            break;
        }
        case u'n': {
            int p = prec < 0 ? 2 : prec;
            chunk = withThousands(dec::toFixed(argAsDecimal(a), p, p, fs.DecimalSeparator),
                                  fs.DecimalSeparator, fs.ThousandSeparator);
            break;
        }
        case u'm': {
            int p = prec < 0 ? 2 : prec;
            chunk = withThousands(dec::toFixed(argAsDecimal(a), p, p, fs.DecimalSeparator),
                                  fs.DecimalSeparator, fs.ThousandSeparator) +
                    u" " + fs.CurrencyString;
            break;
        }
        default:
            throw PolishError(u"Niepoprawny format komunikatu: \"" + std::u16string(format) +
                              u"\".");
        }
        // Width is only a minimum: shorter text is padded with spaces, on the right after "-" and
        // otherwise on the left, and longer text is kept whole.
        if (static_cast<int>(chunk.size()) < width) {
            std::u16string pad(static_cast<size_t>(width) - chunk.size(), u' ');
            chunk = left ? chunk + pad : pad + chunk;
        }
        out += chunk;
        // Leaves i on the conversion letter; the loop's own increment then steps past it.
        i = j;
    }
    return out;
}

TError::TError(TErrorWeight AWeight, TUserMsg AMessage)
    : FUserMessage(std::move(AMessage)), FWeight(AWeight) {}

TError::TError(TErrorWeight AWeight, std::span<const TFormatArg> AArgs, const TUserMsg& AMessage)
    : FUserMessage(AMessage), FWeight(AWeight) {
    // Without arguments the text is taken as stored, so a "%%" in it stays doubled.
    if (!AArgs.empty())
        FUserMessage.Def = FormatText(AMessage.Def, AArgs);
}

// The copy is a plain TError even when made from a subclass, so its ClassName is "TError". Its
// text is already built and is not formatted again.
std::unique_ptr<TError> TError::Duplicate() const {
    return std::make_unique<TError>(FWeight, FUserMessage);
}

TErrValueNotEqual::TErrValueNotEqual(const std::u16string& ANumerPola) {
    FWeight = errHigh;
    FUserMessage.Def = ANumerPola.empty()
                           ? std::u16string(u"Wartość jest niezgodna z obliczoną.")
                           : u"W poz. " + ANumerPola + u" wartość jest niezgodna z obliczoną.";
    FUserMessage.Tul = u"Wartość jest niezgodna z obliczoną.";
}

TErrValueNotEqual2::TErrValueNotEqual2(const TPoleFormularza* APoleFormularza,
                                       const std::u16string& ANumerPola) {
    FWeight = errHigh;
    std::u16string p;
    // The field may be null. Otherwise the first summed item with a description is quoted in front
    // of the text, and items without one are skipped.
    if (APoleFormularza) {
        const TSumator& s = APoleFormularza->Sumator();
        for (int32_t i = 0; i < s.Count(); ++i) {
            const TSumatorItem* item = s.GetItem(i);
            if (!item->Description.empty()) {
                p = u"\"" + item->Description + u"\" ";
                break;
            }
        }
    }
    FUserMessage.Def = ANumerPola.empty() ? p + u"Chcesz obliczeń? Usuń wartości sumatora!"
                                          : p + u"Chcesz obliczeń w polu " + ANumerPola +
                                                u"? Usuń wartości sumatora!";
    FUserMessage.Tul = p + u"Chcesz obliczeń? Usuń wartości sumatora!";
}

// Tul stays empty, so TextTulmer falls back to Def, field number included.
TErrSelectionNotEqual::TErrSelectionNotEqual(const std::u16string& ANumerPola) {
    FWeight = errHigh;
    FUserMessage.Def =
        ANumerPola.empty()
            ? std::u16string(u"Wartość jest niezgodna z proponowaną przez program.")
            : u"W poz. " + ANumerPola + u" wartość jest niezgodna z proponowaną przez program.";
}

TErrDataRequired::TErrDataRequired(const std::u16string& AFieldCaption) {
    FWeight = errLow;
    FUserMessage.Def = AFieldCaption.empty()
                           ? std::u16string(u"Wymagane wypełnienie.")
                           : u"Wymagane wypełnienie poz.\"" + AFieldCaption + u"\".";
}

// Takes ownership; a null or repeated message is discarded. Only Def and the weight as it stands
// are compared, so errHigh and errHighForNullChild with one text both stay unless the weights were
// normalised beforehand.
void TErrors::Add(std::unique_ptr<TError> AError) {
    if (!AError)
        return;
    for (const auto& e : items_)
        if (e->Text() == AError->Text() && e->Weight() == AError->Weight())
            return;
    items_.push_back(std::move(AError));
}

// The list keeps ownership. The pointer survives later additions, because only the owning pointers
// move when the vector grows, but not Clear.
TError* TErrors::GetError(int32_t Index) const noexcept {
    if (Index < 0 || Index >= Count())
        return nullptr;
    return items_[static_cast<size_t>(Index)].get();
}

} // namespace vimo
