/*
 * Evaluates typed arithmetic by recursive descent, computing the value while reading, with no tree
 * built. Blanks are stripped first, then Run drives expr, term, factor and number, each looser
 * level calling the tighter one. They share pos, the index of the next unread character. A syntax
 * error travels as a thrown ParseError, which EvaluateMathExpression turns into a message.
 */
#include "base/formula/MathExpression.h"

#include <cmath>
#include <stdexcept>

namespace vimo {

namespace {

struct ParseError {
    std::u16string message;
};

class Parser {
public:
    Parser(std::u16string text, char16_t sep) : s(std::move(text)), sep(sep) {}

    long double Run() {
        if (s.empty())
            throw ParseError{u"Brak liczby w wyrażeniu."};
        const long double v = expr(0);
        // expr stops at the first character it cannot use, so leftovers such as the bracket in
        // "2(3)" are refused here; there is no implicit multiplication.
        if (pos < s.size())
            throw unexpected();
        return v;
    }

private:
    // Parentheses nest at most this deep; a deeper text is refused, not a stack overflow.
    static constexpr int kMaxDepth = 64;

    // Names the character at pos, so callers must leave pos on the offending one; at the end of
    // the text the expression is reported as incomplete.
    ParseError unexpected() const {
        if (pos >= s.size())
            return ParseError{u"Niepełne wyrażenie."};
        return ParseError{u"Niedozwolony znak \u201E" + std::u16string(1, s[pos]) +
                          u"\u201D w wyrażeniu."};
    }

    // The loop folds from the left: 10-4-3 gives 6, then 3.
    long double expr(int depth) {
        long double v = term(depth);
        while (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
            const char16_t op = s[pos++];
            const long double r = term(depth);
            v = op == u'+' ? v + r : v - r;
        }
        return v;
    }

    long double term(int depth) {
        long double v = factor(depth);
        while (pos < s.size() && (s[pos] == u'*' || s[pos] == u'/')) {
            const char16_t op = s[pos++];
            const long double r = factor(depth);
            if (op == u'*') {
                v *= r;
            } else {
                // Only an exact zero is caught here; a quotient too large for the type becomes
                // infinite and is handled after Run.
                if (r == 0)
                    throw ParseError{u"Dzielenie przez zero."};
                v /= r;
            }
        }
        return v;
    }

    // Signs are read at this level, so "2*-3" is accepted. Each sign adds to the depth just as a
    // bracket does, which bounds the recursion for a long run of minuses too.
    long double factor(int depth) {
        if (depth > kMaxDepth)
            throw ParseError{u"Zbyt wiele nawiasów w wyrażeniu."};
        if (pos >= s.size())
            throw unexpected();
        const char16_t c = s[pos];
        if (c == u'+' || c == u'-') {
            ++pos;
            const long double v = factor(depth + 1);
            return c == u'-' ? -v : v;
        }
        if (c == u'(') {
            ++pos;
            const long double v = expr(depth + 1);
            if (pos >= s.size() || s[pos] != u')')
                throw ParseError{u"Brak nawiasu zamykającego."};
            ++pos;
            return v;
        }
        return number();
    }

    // Digits may be missing on one side of the separator but not both. With a comma, "12,5" builds
    // 1, then 12, then adds 0.1 * 5.
    long double number() {
        const size_t start = pos;
        long double v = 0;
        bool digits = false;
        while (pos < s.size() && s[pos] >= u'0' && s[pos] <= u'9') {
            v = v * 10 + (s[pos++] - u'0');
            digits = true;
        }
        if (pos < s.size() && s[pos] == sep) {
            ++pos;
            long double scale = 1;
            while (pos < s.size() && s[pos] >= u'0' && s[pos] <= u'9') {
                scale /= 10;
                v += scale * (s[pos++] - u'0');
                digits = true;
            }
        }
        if (!digits) {
            // Goes back over a lone separator so that the message names it and not whatever
            // follows.
            pos = start;
            throw unexpected();
        }
        return v;
    }

    std::u16string s;
    char16_t sep;
    size_t pos = 0;
};

std::u16string withoutBlanks(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\u00A0' && c != u'\r' && c != u'\n')
            out.push_back(c);
    return out;
}

} // namespace

TMathResult EvaluateMathExpression(std::u16string_view text, char16_t decSeparator) {
    TMathResult r;
    try {
        Parser p(withoutBlanks(text), decSeparator ? decSeparator : u',');
        r.Value = p.Run();
        // Overflow leaves Ok false, and Value keeps the non-finite result; after a ParseError
        // Value is still 0.
        if (!std::isfinite(r.Value)) {
            r.Message = u"Wynik wyrażenia jest poza zakresem.";
            r.Overflow = true;
            return r;
        }
        r.Ok = true;
    } catch (const ParseError& e) {
        r.Message = e.message;
    }
    return r;
}

} // namespace vimo
