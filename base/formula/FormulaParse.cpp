/*
 * Evaluates a formula text to a list of values. Calculate starts a FormulaLevel, whose parse cuts
 * the text into tokens and then runs passes over that one list: numbers, names, products, sum,
 * comparisons. Bracket groups and text literals call parse again with the same running position,
 * so their values are ready when the outer passes start. An error is recorded by SetError, which
 * throws FormulaAbort to leave all levels at once. Results are worked out on the first request and
 * kept until SetFormula.
 */
#include "base/formula/FormulaParse.h"

#include "base/formula/MathFunctions.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace vimo {
namespace {

// Thrown by SetError; Calculate catches it and keeps the recorded error.
struct FormulaAbort {};

// Any other failure inside an evaluation: Calculate ends it with no values and no code.
struct FormulaFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bracket groups nest by recursion; a formula nested deeper than any real one is refused before
// it can exhaust the stack (the year expressions of the help texts nest a few levels at most).
constexpr int kMaxBracketDepth = 100;

using Token = TSkladnikWzoru;
using Tokens = std::vector<std::unique_ptr<Token>>;

// Operators are single characters, and ":" divides like "/". "1<=2" therefore gives two operator
// tokens and ends in compare with fpe_WrongTypes.
bool isOperatorChar(char16_t c) {
    return c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u':' || c == u'<' ||
           c == u'=' || c == u'>';
}

char16_t closingBracketOf(char16_t open) {
    switch (open) {
    case u'(':
        return u')';
    case u'[':
        return u']';
    default:
        return u'}';
    }
}

bool isOperator(const Token& t) {
    return t.typ == sw_ZnakMatematyczny;
}
// Looks at the text alone, so a caller must also check isOperator before it treats the token as an
// operator.
char16_t operatorOf(const Token& t) {
    return t.Tekst.empty() ? 0 : t.Tekst[0];
}
bool isNumberToken(const Token& t) {
    return t.typ == sw_LiczbaCalkowita || t.typ == sw_LiczbaZmiennoprzecinkowa;
}
bool isPlusMinus(char16_t c) {
    return c == u'+' || c == u'-';
}
bool isMulDiv(char16_t c) {
    return c == u'*' || c == u'/' || c == u':';
}

// The passes mark used tokens as sw_nil and remove them here at the end, so indexes stay valid
// while a pass runs.
void removeConsumed(Tokens& toks) {
    std::erase_if(toks, [](const std::unique_ptr<Token>& t) { return t->typ == sw_nil; });
}

std::u16string withoutChar(const std::u16string& s, char16_t c) {
    if (c == 0)
        return s;
    std::u16string out;
    for (char16_t ch : s)
        if (ch != c)
            out += ch;
    return out;
}

// Two integers multiply as wrapping 64-bit integers, anything else as floats.
TValue product(const TValue& a, const TValue& b) {
    if (a.isInteger() && b.isInteger())
        return TValue(static_cast<int64_t>(static_cast<uint64_t>(a.asInt64()) *
                                           static_cast<uint64_t>(b.asInt64())));
    return TValue(a.asFloat() * b.asFloat());
}

// Returns the first value even if there are more. An empty list, such as a handler's empty answer
// used in a product, ends the evaluation without values or error code.
const TValue& onlyValue(const Token& t) {
    if (t.Values.empty())
        throw FormulaFailure("token without a value");
    return t.Values.front();
}

template <typename T> int compareOrdered(const T& a, const T& b) {
    if (a < b)
        return -1;
    return b < a ? 1 : 0;
}

} // namespace

// One level of a formula: the whole text, one item of a bracket group or a text literal.
class FormulaLevel {
public:
    // s_ refers to the parser's own formula text and len_ is taken once, so the formula must not
    // change while a level is at work.
    explicit FormulaLevel(TKuvoLIBFormulaParse& parser)
        : p_(parser), s_(parser.FFormula), len_(static_cast<int32_t>(s_.size())) {}

    // pos counts from 1 and is shared by all nested calls. closing holds the awaited end character
    // and comes back as 0 once it was found. state 4 on return means that the item ended at a
    // semicolon.
    void parse(int32_t& pos, int32_t startPos, TValueDynArray& values, uint8_t& state,
               char16_t& closing);

private:
    // May be marked noreturn because SetError always throws.
    [[noreturn]] void fail(TKuvoLIBFormulaParseError code, int32_t position,
                           const std::u16string& arg = {}, const std::u16string& arg2 = {}) {
        p_.SetError(code, FormulaErrorMessage(code, arg, arg2), position);
    }

    void tokenize(Tokens& toks, int32_t& pos, uint8_t& state, char16_t& closing);
    void readTextLiteral(Tokens& toks, int32_t& pos, uint8_t& state, bool& cutShort);
    void readBracketGroup(Tokens& toks, int32_t& pos, uint8_t& state, char16_t open);
    int consumeSigns(Tokens& toks, size_t i, char16_t* znakMat);
    void makeNumbers(Tokens& toks);
    void resolveNames(Tokens& toks);
    void multiplyAndDivide(Tokens& toks);
    void sum(Tokens& toks, TValueDynArray& values);
    void compare(Tokens& toks, TValueDynArray& values);
    void absorb(Tokens& toks, size_t into, size_t from);

    TKuvoLIBFormulaParse& p_;
    const std::u16string& s_;
    const int32_t len_;
    // One object serves the whole recursion, so this counts the brackets open at the moment across
    // nested parse calls.
    int depth_ = 0;
};

// The order of the passes matters. Signs are folded into numbers first, names take the bracket
// after them as arguments before that bracket could be multiplied, and compare runs last because
// it replaces the total that sum stored.
void FormulaLevel::parse(int32_t& pos, int32_t startPos, TValueDynArray& values, uint8_t& state,
                         char16_t& closing) {
    Tokens toks;
    tokenize(toks, pos, state, closing);
    makeNumbers(toks);
    resolveNames(toks);
    multiplyAndDivide(toks);
    sum(toks, values);
    compare(toks, values);
}

// state says what cur holds: 0 nothing, 1 an integer, 2 a name, 3 a text literal, 6 a number with
// a decimal separator; 4 marks an end at a semicolon. Separators above 0xFF count as not set.
void FormulaLevel::tokenize(Tokens& toks, int32_t& pos, uint8_t& state, char16_t& closing) {
    std::u16string cur;
    bool endedAtSemicolon = false;
    const char16_t dec = p_.FS.DecimalSeparator <= 0xFF ? p_.FS.DecimalSeparator : 0;
    const char16_t thousands = p_.FS.ThousandSeparator <= 0xFF ? p_.FS.ThousandSeparator : 0;

    // Turns the collected characters into a token and starts afresh. txPos is the position where
    // the token ended, not where it began.
    auto flush = [&] {
        std::u16string text = trimmed(cur);
        TTypSkladnikaWzoru typ = sw_nil;
        switch (state) {
        case 1:
            typ = sw_LiczbaCalkowita;
            break;
        case 2:
            // A name made only of control characters is no name at all.
            typ = text.empty() ? sw_nil : sw_Funkcja;
            break;
        case 3:
            typ = sw_Tekst;
            break;
        case 6:
            typ = sw_LiczbaZmiennoprzecinkowa;
            break;
        default:
            break;
        }
        if (typ != sw_nil) {
            auto t = std::make_unique<Token>();
            t->Tekst = text;
            t->typ = typ;
            t->txPos = pos;
            if (typ == sw_Tekst)
                t->Values.emplace_back(text);
            toks.push_back(std::move(t));
        }
        cur.clear();
        state = 0;
    };

    while (pos <= len_) {
        const char16_t ch = s_[pos - 1];
        // Tested before anything else, so the awaited character ends the level. pos stays on it,
        // and the caller steps past it.
        if (closing != 0 && ch == closing) {
            flush();
            closing = 0;
            break;
        }
        // A semicolon ends the level even inside a text literal. closing then keeps its value,
        // which is how readTextLiteral learns that the literal was cut short. At the top level the
        // rest of the formula is not read.
        if (ch == u';') {
            flush();
            state = 4;
            endedAtSemicolon = true;
            break;
        }
        if (closing == u'"') {
            state = 3;
            cur += ch;
            ++pos;
            continue;
        }
        if (dec != 0 && ch == dec) {
            cur += ch;
            // Inside a name the separator is just another character. A second one in a number is
            // collected too and refused in makeNumbers.
            if (state == 0 || state == 1)
                state = 6;
        } else if (thousands != 0 && ch == thousands) {
            if (cur.empty())
                fail(fpe_ThousandSeparatorInWrongPlace, pos, s_);
            cur += ch;
        } else if (ch == u' ' || ch == u'\u201E') {
            // Leading spaces are dropped and inner ones kept, so a name may consist of several
            // words. "1 2" is collected as one integer and fails in makeNumbers, unless the space
            // is the thousand separator.
            if (!cur.empty())
                cur += ch;
        } else if (ch == u'"') {
            flush();
            bool cutShort = false;
            readTextLiteral(toks, pos, state, cutShort);
            if (cutShort)
                continue; // the ";" that cut the literal short ends this level too
        } else if (ch == u'(' || ch == u'[' || ch == u'{') {
            flush();
            readBracketGroup(toks, pos, state, ch);
        } else if (ch == u')' || ch == u']' || ch == u'}') {
            fail(fpe_UnexpectedChar, pos, std::u16string(1, ch));
        } else if (isOperatorChar(ch)) {
            flush();
            auto t = std::make_unique<Token>();
            t->Tekst = std::u16string(1, ch);
            t->typ = sw_ZnakMatematyczny;
            t->txPos = pos;
            toks.push_back(std::move(t));
        } else if (ch >= u'0' && ch <= u'9') {
            // A digit starts a number only when nothing is pending; in "A1" it continues the name.
            if (cur.empty() && state == 0)
                state = 1;
            cur += ch;
        } else {
            // "2a" becomes the integer 2 and the name a, which multiplyAndDivide joins into a
            // product.
            if (!cur.empty() && state == 1)
                flush();
            state = 2;
            cur += ch;
        }
        ++pos;
    }
    if (endedAtSemicolon)
        return;
    // The text ran out with a bracket or quote still open; pos is now one past the last character.
    if (closing != 0)
        fail(fpe_bracketInExpectedEndOff, pos, std::u16string(1, closing));
    flush();
}

// Reads a literal in pieces, each with its own parse call that ends at a quote. For "a""b" the
// first piece stops at position 3, position 4 holds another quote, so a quote is added and reading
// goes on at 5; the value is a"b.
void FormulaLevel::readTextLiteral(Tokens& toks, int32_t& pos, uint8_t& state, bool& cutShort) {
    const int32_t start = pos;
    auto runLevel = [&](std::u16string& into) {
        char16_t closing = u'"';
        // State 3 makes an empty literal produce a text token too.
        state = 3;
        TValueDynArray inner;
        parse(pos, start, inner, state, closing);
        if (!inner.empty() && inner.front().isText())
            into += inner.front().asText();
        return closing == 0;
    };
    std::u16string value;
    ++pos;
    bool closed = runLevel(value);
    // A doubled quote stands for one quote inside the literal.
    while (closed && pos < len_ && s_[pos] == u'"') {
        pos += 2;
        value += u'"';
        closed = runLevel(value);
    }
    auto t = std::make_unique<Token>();
    t->Tekst = s_.substr(start - 1, pos - start + 1);
    t->typ = sw_Tekst;
    t->Values.emplace_back(std::move(value));
    t->txPos = pos;
    toks.push_back(std::move(t));
    cutShort = !closed;
    if (closed)
        state = 0;
}

// Reads the items between brackets into one flat list: "(1;2)" gives 1 and 2, and "((1;2);3)"
// gives three values. An empty item adds one empty value, because sum always stores something.
void FormulaLevel::readBracketGroup(Tokens& toks, int32_t& pos, uint8_t& state, char16_t open) {
    const int32_t start = pos;
    // A hundred open brackets are accepted; the next one is reported as an unexpected character.
    if (depth_ >= kMaxBracketDepth)
        fail(fpe_UnexpectedChar, pos, std::u16string(1, open));
    ++depth_;
    TValueDynArray groupValues;
    do {
        // Steps over the opening bracket the first time and over the semicolon after that.
        ++pos;
        state = 0;
        char16_t closing = closingBracketOf(open);
        TValueDynArray item;
        parse(pos, start, item, state, closing);
        groupValues.insert(groupValues.end(), item.begin(), item.end());
    } while (state == 4);
    --depth_;
    auto t = std::make_unique<Token>();
    t->Tekst = s_.substr(start - 1, pos - start + 1);
    t->typ = sw_Nawias;
    t->Values = std::move(groupValues);
    t->txPos = pos;
    toks.push_back(std::move(t));
    state = 0;
}

// Folds a run of operators before an operand into its sign: the operator right beside the
// operand stays unless a "*", "/" or ":" stands before it; farther "+" and "-" are consumed.
int FormulaLevel::consumeSigns(Tokens& toks, size_t i, char16_t* znakMat) {
    // In "2--3" the first minus is consumed and the 3 becomes -3, which leaves 2 - -3 = 5. In
    // "2*-3" the minus beside the 3 is consumed as well, so that the "*" gets a number as its
    // neighbour. For "-3" alone nothing is consumed and sum applies the minus.
    int sign = 1;
    if (i == 0 || !isOperator(*toks[i - 1]))
        return sign;
    Token& beside = *toks[i - 1];
    auto take = [&](Token& op) {
        if (operatorOf(op) == u'-')
            sign = -sign;
        op.typ = sw_nil;
        if (znakMat)
            *znakMat = sign < 0 ? u'-' : u'+';
    };
    for (size_t k = i - 1; k-- > 0;) {
        Token& t = *toks[k];
        if (!isOperator(t))
            break;
        const char16_t op = operatorOf(t);
        if (isPlusMinus(op)) {
            take(t);
            continue;
        }
        if (isMulDiv(op) && isPlusMinus(operatorOf(beside)))
            take(beside);
        break;
    }
    return sign;
}

// Converts number tokens with from_chars, which ignores the locale and expects a point, so the
// decimal separator is swapped for one first.
void FormulaLevel::makeNumbers(Tokens& toks) {
    const char16_t thousands = p_.FS.ThousandSeparator <= 0xFF ? p_.FS.ThousandSeparator : 0;
    const char16_t dec = p_.FS.DecimalSeparator;
    for (size_t i = 0; i < toks.size(); ++i) {
        Token& t = *toks[i];
        if (t.typ == sw_Tekst) {
            // The literal's value already stands at the front; the raw text goes behind it, and
            // sum and compare read just the front.
            t.Values.emplace_back(t.Tekst);
            continue;
        }
        if (!isNumberToken(t))
            continue;
        const int sign = consumeSigns(toks, i, &t.znakMat);
        const std::u16string digits = withoutChar(t.Tekst, thousands);
        std::string ascii;
        bool plain = true;
        for (char16_t c : digits) {
            if (t.typ == sw_LiczbaZmiennoprzecinkowa && c == dec)
                c = u'.';
            // Narrowing could turn a wide character into a valid digit, so a non-ASCII one fails
            // the number whatever the conversion says.
            if (c > 0x7F)
                plain = false;
            ascii += static_cast<char>(c);
        }
        const char* b = ascii.data();
        const char* e = b + ascii.size();
        if (t.typ == sw_LiczbaCalkowita) {
            int64_t v = 0;
            auto [ptr, ec] = std::from_chars(b, e, v);
            // The whole text must be used up and fit 64 bits: 9223372036854775808 is refused with
            // fpe_FloatError.
            if (!plain || ascii.empty() || ec != std::errc() || ptr != e || ascii[0] == '-')
                fail(fpe_FloatError, t.txPos, t.Tekst);
            t.Values = {TValue(v).timesSign(sign)};
            continue;
        }
        long double f = 0;
        auto [ptr, ec] = std::from_chars(b, e, f, std::chars_format::fixed);
        if (!plain || ascii.empty() || ec != std::errc() || ptr != e || ascii[0] == '-') {
            // "1.2.3" stops at the second point. digits still holds the original separators, so
            // they can be counted to choose the clearer message.
            if (std::count(digits.begin(), digits.end(), dec) > 1)
                fail(fpe_TooManyDecimalSeparators, t.txPos, t.Tekst);
            fail(fpe_FloatError, t.txPos, t.Tekst);
        }
        t.Values = {TValue(f).timesSign(sign)};
    }
    removeConsumed(toks);
}

// Gives each name its values. The caller's handler is asked first, and a name it does not handle
// is looked up among the registered functions. A bracket group right after the name holds the
// arguments and is consumed with it.
void FormulaLevel::resolveNames(Tokens& toks) {
    for (size_t i = 0; i < toks.size(); ++i) {
        Token& t = *toks[i];
        if (t.typ != sw_Funkcja)
            continue;
        const int sign = consumeSigns(toks, i, nullptr);
        Token* group =
            (i + 1 < toks.size() && toks[i + 1]->typ == sw_Nawias) ? toks[i + 1].get() : nullptr;
        const std::u16string groupText = group ? group->Tekst : std::u16string();
        auto signed_ = [sign](TValueDynArray values) {
            for (auto& v : values)
                v = v.timesSign(sign);
            return values;
        };

        bool handled = false;
        if (p_.FOnGetValueExt || p_.FOnGetValue) {
            const TValueDynArray params = group ? group->Values : TValueDynArray();
            TValueDynArray answer;
            try {
                if (p_.FOnGetValueExt) {
                    p_.FOnGetValueExt(p_, t.Tekst, params, answer, handled);
                } else {
                    TValue one;
                    p_.FOnGetValue(p_, t.Tekst, params, one, handled);
                    answer = {one};
                }
            } catch (const FormulaAbort&) {
                // An error already recorded through SetError passes unchanged; other exceptions
                // from the handler become fpe_MathFunctionErr.
                throw;
            } catch (...) {
                fail(fpe_MathFunctionErr, t.txPos, t.Tekst + groupText);
            }
            if (handled) {
                t.Values = signed_(std::move(answer));
                if (group)
                    group->typ = sw_nil;
                continue;
            }
        }

        TKuvoLIBMathFunction* fn = FindMathFunction(t.Tekst);
        // txPos lies after the name, so its length is taken off to point at the start: for "abc" 4
        // - 3 = 1.
        if (!fn)
            fail(fpe_unknownSymbol, t.txPos - static_cast<int32_t>(t.Tekst.size()), t.Tekst);
        if (group) {
            fn->SetParams(group->Values);
            group->typ = sw_nil;
        }
        TValueDynArray result;
        try {
            result = fn->ResultArray();
        } catch (...) {
            fail(fpe_MathFunctionErr, t.txPos, t.Tekst + groupText);
        }
        // A function can also report an error without throwing; its own code and text are passed
        // on.
        if (fn->ErrorCode() != 0)
            p_.SetError(static_cast<TKuvoLIBFormulaParseError>(fn->ErrorCode()), fn->ErrorText(),
                        t.txPos);
        t.Values = signed_(std::move(result));
    }
    removeConsumed(toks);
}

// Multiplies the neighbour at `from` into the token at `into`, which becomes a bracket group.
void FormulaLevel::absorb(Tokens& toks, size_t into, size_t from) {
    // The operands keep their left-to-right order in the product and in the text used for
    // messages. Tokens live on the heap, so references to the others stay valid when one is erased
    // from the vector.
    Token& a = *toks[into];
    const Token& b = *toks[from];
    a.Values = {from < into ? product(onlyValue(b), onlyValue(a))
                            : product(onlyValue(a), onlyValue(b))};
    a.Tekst = from < into ? b.Tekst + a.Tekst : a.Tekst + b.Tekst;
    a.typ = sw_Nawias;
    toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(from));
}

// Works from left to right and joins neighbours without an operator as products. In "8/2(2)" the
// division comes first and gives 4, then the bracket is multiplied in: 8.
void FormulaLevel::multiplyAndDivide(Tokens& toks) {
    size_t i = 0;
    while (i < toks.size()) {
        Token& t = *toks[i];
        Token* next = i + 1 < toks.size() ? toks[i + 1].get() : nullptr;
        Token* prev = i > 0 ? toks[i - 1].get() : nullptr;
        if (t.typ == sw_Nawias || isNumberToken(t)) {
            const bool group = t.typ == sw_Nawias;
            if (next && next->znakMat == 0 &&
                (next->typ == sw_Funkcja || next->typ == sw_Nawias ||
                 (group && isNumberToken(*next))))
                absorb(toks, i, i + 1);
            if (prev && prev->znakMat == 0 &&
                (prev->typ == sw_Nawias || (group && isNumberToken(*prev)))) {
                absorb(toks, i, i - 1);
                continue; // i is now the token after the product
            }
            ++i;
            continue;
        }
        if (t.typ == sw_Funkcja) {
            if (prev && prev->znakMat == 0 && (isNumberToken(*prev) || prev->typ == sw_Nawias)) {
                absorb(toks, i, i - 1);
                continue;
            }
            ++i;
            continue;
        }
        const char16_t op = operatorOf(t);
        if (!isOperator(t) || !isMulDiv(op)) {
            ++i;
            continue;
        }
        if (!prev || !next)
            fail(fpe_WrongPlaceMark, t.txPos, t.Tekst);
        // Each side must be exactly one number, so a text or a group with several values is
        // refused.
        for (const Token* side : {prev, next})
            if (side->Values.size() != 1 || !side->Values[0].isNumber())
                fail(fpe_WrongType, side->txPos, side->Tekst);
        const TValue& a = prev->Values[0];
        const TValue& b = next->Values[0];
        TValue result;
        if (op == u'*') {
            result = product(a, b);
        } else {
            // Division always yields a float, even for 6/2, while two integers multiply to an
            // integer.
            if (b.asFloat() == 0)
                fail(fpe_divideByZero, t.txPos);
            result = TValue(a.asFloat() / b.asFloat());
        }
        // The result takes the operator's place and the right operand's type, so the next operator
        // finds an ordinary operand: in "8/4/2" the 2 from 8/4 is divided again, giving 1.
        t.Values = {result};
        t.typ = next->typ;
        t.znakMat = 0;
        t.Tekst = prev->Tekst + t.Tekst + next->Tekst;
        // The later neighbour goes first, so that the index of the earlier one still holds.
        toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(i + 1));
        toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(i - 1));
        // the token after the result is now at index i
    }
}

// Adds the operands left over from the products. Each minus flips the sign and each operand resets
// it, so "5--(2)" gives 7. Texts are joined with plus and cannot be subtracted. Comparison signs
// are skipped here; compare handles them afterwards.
void FormulaLevel::sum(Tokens& toks, TValueDynArray& values) {
    TValue acc;
    int sign = 1;
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token& t = *toks[i];
        if (isOperator(t)) {
            if (operatorOf(t) == u'-')
                sign = -sign;
            continue;
        }
        if (t.typ == sw_Tekst) {
            const std::u16string& text = onlyValue(t).asText();
            if (acc.isEmpty())
                acc = TValue(text);
            else if (!acc.isText())
                fail(fpe_WrongTypes, t.txPos);
            else if (sign < 0)
                fail(fpe_SubtractText, t.txPos);
            else
                acc = TValue(acc.asText() + text);
            sign = 1;
            continue;
        }
        if (t.Values.size() == 1) {
            const TValue& v = t.Values[0];
            if (acc.isEmpty()) {
                if (v.isNumber())
                    acc = v.timesSign(sign);
            } else if (acc.isInteger() && v.isInteger()) {
                // Adds as unsigned, because overflow of signed integers is undefined; the total
                // wraps instead.
                acc = TValue(
                    static_cast<int64_t>(static_cast<uint64_t>(acc.asInt64()) +
                                         static_cast<uint64_t>(v.timesSign(sign).asInt64())));
            } else if (acc.isFloat() || v.isFloat()) {
                acc = TValue(acc.asFloat() + sign * v.asFloat());
            } else {
                fail(fpe_WrongTypes, t.txPos);
            }
            sign = 1;
            continue;
        }
        if (t.Values.size() > 1) {
            // A list that is the whole level passes through with all its values, which is how
            // "(1;2)" can return two results.
            if (toks.size() == 1) {
                values = t.Values;
                return;
            }
            if (i != 0)
                fail(fpe_WrongTypes, t.txPos);
        }
    }
    values = {acc};
}

// Replaces an operator and its two neighbours with a boolean and stores that as the level's value:
// for "1<2" sum left 3, and true takes its place. In "1<2<3" the boolean then meets an integer,
// which fails with fpe_WrongTypes.
void FormulaLevel::compare(Tokens& toks, TValueDynArray& values) {
    size_t i = 0;
    while (i < toks.size()) {
        Token& t = *toks[i];
        const char16_t op = operatorOf(t);
        if (!isOperator(t) || (op != u'<' && op != u'=' && op != u'>')) {
            ++i;
            continue;
        }
        if (i == 0 || i + 1 == toks.size())
            fail(fpe_WrongPlaceMark, t.txPos, t.Tekst);
        const Token& l = *toks[i - 1];
        const Token& r = *toks[i + 1];
        if (l.Values.empty() || l.Values[0].isEmpty() || r.Values.empty() || r.Values[0].isEmpty())
            fail(fpe_WrongTypes, t.txPos);
        const TValue& a = l.Values[0];
        const TValue& b = r.Values[0];
        int c = 0;
        // Two integers are compared exactly and mixed numbers as floats. Texts compare by code
        // unit, not by Polish alphabetical order.
        if (a.isInteger() && b.isInteger())
            c = compareOrdered(a.asInt64(), b.asInt64());
        else if (a.isNumber() && b.isNumber())
            c = compareOrdered(a.asFloat(), b.asFloat());
        else if (a.isText() && b.isText())
            c = compareOrdered(a.asText(), b.asText());
        else if (a.isBoolean() && b.isBoolean())
            c = compareOrdered(a.asBoolean(), b.asBoolean());
        else
            fail(fpe_WrongTypes, t.txPos);
        const bool result = op == u'<' ? c < 0 : op == u'=' ? c == 0 : c > 0;
        t.Values = {TValue(result)};
        t.typ = sw_Boolean;
        values = {TValue(result)};
        toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(i + 1));
        toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
}

// arg is the offending piece of the formula, and arg2 is used just for the function name in
// fpe_WrongTypeOfParameters. A code outside the list gives an empty text.
std::u16string FormulaErrorMessage(TKuvoLIBFormulaParseError code, const std::u16string& arg,
                                   const std::u16string& arg2) {
    const std::u16string q = u"\"";
    switch (code) {
    case fpe_none:
        return {};
    case fpe_divideByZero:
        return u"Wystąpiło dzielenie przez zero.";
    case fpe_WrongType:
        return u"Składnik " + q + arg + q + u" jest niewłaściwego typu - oczekiwano liczby.";
    case fpe_WrongTypes:
        return u"Wystąpiły różne typy składników.";
    case fpe_WrongPlaceMark:
        return u"Znak " + q + arg + q + u" jest na niewłaściwym miejscu";
    case fpe_UnexpectedChar:
        return u"Wystąpił nieoczekiwany znak " + q + arg + q + u".";
    case fpe_FloatError:
        return u"Zbyt duża liczba " + q + arg + q + u".";
    case fpe_SubtractText:
        return u"Tekstów nie można odejmować.";
    case fpe_MathFunctionErr:
        return u"Błąd obliczeń w " + q + arg + q + u".";
    case fpe_bracketInExpectedEndOff:
        return u"Nie wystąpił oczekiwany znak " + q + arg + q + u".";
    case fpe_TooManyDecimalSeparators:
        return u"W liczbie " + arg + u" wpisano zbyt dużo znaków dziesiętnych.";
    case fpe_ThousandSeparatorInWrongPlace:
        return u"W tekście " + arg + u" znak separatora tysięcy jest na niewłaściwym miejscu.";
    case fpe_WrongNamberOfParameters:
        return {};
    case fpe_WrongTypeOfParameters:
        return u"Parametr " + arg + u" funkcji " + q + arg2 + q + u" jest niewłaściwego typu.";
    case fpe_unknownSymbol:
        return u"Wystąpił nieznany symbol " + q + arg + q + u".";
    case fpe_ResultWrongType:
        return u"Niewłaściwy typ wyniku.";
    }
    return {};
}

TKuvoLIBFormulaParse::TKuvoLIBFormulaParse() {
    // Functions registered before the first parser was made are kept; the two built-in ones are
    // added only when there is no registry yet.
    if (!MathFunctionRegistryExists())
        RegisterMathFunctions(
            {mathFunctionClass<TKuvoLIB_sqrt>(), mathFunctionClass<TKuvoLIB_sqr>()});
}

// Drops the old result and error, so the next getter evaluates the new text.
void TKuvoLIBFormulaParse::SetFormula(const std::u16string& formula) {
    FFormula = formula;
    FCalculated = false;
    FErrorCode = fpe_none;
    FErrorText.clear();
    FErrorPos = 0;
    ResultValues.clear();
}

void TKuvoLIBFormulaParse::ensureCalculated() {
    if (!FCalculated)
        Calculate();
}

// Returns the first value, or 0 if there is none. A result that is not a number sets an error
// here, after the calculation, so ErrorCode can give fpe_none before this call and
// fpe_ResultWrongType after it.
long double TKuvoLIBFormulaParse::ResultValue() {
    ensureCalculated();
    if (ResultValues.empty())
        return 0;
    if (ResultValues.front().isNumber())
        return ResultValues.front().asFloat();
    FErrorCode = fpe_ResultWrongType;
    FErrorText = FormulaErrorMessage(fpe_ResultWrongType);
    FErrorPos = 0;
    return 0;
}

const TValueDynArray& TKuvoLIBFormulaParse::Results() {
    ensureCalculated();
    return ResultValues;
}

TKuvoLIBFormulaParseError TKuvoLIBFormulaParse::ErrorCode() {
    ensureCalculated();
    return FErrorCode;
}

const std::u16string& TKuvoLIBFormulaParse::ErrorText() {
    ensureCalculated();
    return FErrorText;
}

void TKuvoLIBFormulaParse::Calculate() {
    // Set before the work starts, so a handler that asks this parser for a result does not start
    // the calculation again, and a failed formula is not retried.
    FCalculated = true;
    if (FFormula.empty())
        return;
    try {
        int32_t pos = 1;
        uint8_t state = 0;
        char16_t closing = 0;
        TValueDynArray values;
        FormulaLevel(*this).parse(pos, 1, values, state, closing);
        // Stored only after the whole formula succeeded, so no partial result is seen.
        ResultValues = std::move(values);
    } catch (const FormulaAbort&) {
        ResultValues.clear();
    } catch (...) {
        FErrorCode = fpe_none;
        FErrorText.clear();
        FErrorPos = 0;
        ResultValues.clear();
    }
}

// Must run inside Calculate, which catches the exception and keeps the three fields set here.
void TKuvoLIBFormulaParse::SetError(TKuvoLIBFormulaParseError code, const std::u16string& text,
                                    int32_t position) {
    FErrorCode = code;
    FErrorText = text;
    FErrorPos = position;
    throw FormulaAbort{};
}

// One parser for the whole program, set up on first use with a point as decimal separator and no
// thousand separator. Formula, handler and results are shared, so uses must not overlap.
TKuvoLIBFormulaParse& GetSharedFormulaParse() {
    static TKuvoLIBFormulaParse* shared = [] {
        static TKuvoLIBFormulaParse parser;
        parser.FormatSettings().DecimalSeparator = u'.';
        parser.FormatSettings().ThousandSeparator = 0;
        return &parser;
    }();
    return *shared;
}

// Returns 0 for a failed formula as well as for a true zero. The handler is removed before
// returning, so whatever it captured from the caller is not used later.
long double EvaluateFormula(const std::u16string& text, TKuvoLIBGetValueEvent event) {
    TKuvoLIBFormulaParse& parser = GetSharedFormulaParse();
    parser.SetOnGetValue(std::move(event));
    parser.SetFormula(text);
    long double result = 0;
    try {
        result = parser.ResultValue();
    } catch (...) {
        result = 0;
    }
    parser.SetOnGetValue(nullptr);
    return result;
}

} // namespace vimo
