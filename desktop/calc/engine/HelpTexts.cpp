/*
 * Rewrites raw help text in passes whose order matters, and answers the brace URLs that the
 * rewritten links can carry. Entities are decoded first because the later passes search for
 * literal angle brackets. Field numbers and limits come from optional services; a pass whose
 * service is absent is skipped and its tags stay in the text.
 */
#include "desktop/calc/engine/HelpTexts.h"

#include "base/fmx/TextScan.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "platform/TextCodec.h"

namespace vimo::calc {

namespace {

constexpr size_t npos = std::u16string::npos;

// The search resumes behind the inserted text, so a replacement is not scanned again. The pattern
// must not be empty: it would match at every position and the loop would not end.
std::u16string replaceAll(std::u16string s, std::u16string_view what, std::u16string_view with) {
    for (size_t at = s.find(what); at != npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

// A link written with a plain target and a brace label becomes one whose target is the brace
// expression and whose label is the former target.
std::u16string moveBraceLinks(std::u16string s) {
    size_t from = 0;
    for (;;) {
        size_t gt = s.find(u">{", from);
        if (gt == npos)
            return s;
        size_t p = gt + 1;
        size_t end = s.find(u"}<", p);
        if (end == npos)
            return s;
        std::u16string brace = s.substr(p, end + 1 - p);
        // For <a href="T">{X}</a> the brace part {X} is cut out, and the two nearest quotes before
        // it delimit T. The result is <a href="{X}">T</a>.
        s.erase(p, brace.size());
        size_t q1 = p == 0 ? npos : s.rfind(u'"', p - 1);
        size_t q2 = (q1 == npos || q1 == 0) ? npos : s.rfind(u'"', q1 - 1);
        if (q2 == npos) { // fewer than two quotes: the brace expression is dropped
            from = p;
            continue;
        }
        std::u16string target = s.substr(q2 + 1, q1 - q2 - 1);
        // Inserting at the later position first keeps q2 valid for the two edits that follow. The
        // search then goes on just past the new label.
        s.insert(p, target);
        s.erase(q2 + 1, target.size());
        s.insert(q2 + 1, brace);
        from = p + brace.size();
    }
}

template <class F>
std::u16string replaceTags(std::u16string s, std::u16string_view open, std::u16string_view close,
                           F value) {
    size_t from = 0;
    for (;;) {
        size_t a = s.find(open, from);
        if (a == npos)
            return s;
        size_t b = s.find(close, a + open.size());
        if (b == npos)
            return s;
        std::u16string inner = s.substr(a + open.size(), b - a - open.size());
        std::u16string v;
        // A refused value leaves the tag and its content as they were, and the search moves on
        // behind it. An opening tag with no closing one ends the whole pass.
        if (!value(inner, v)) {
            from = b + close.size();
            continue;
        }
        s.replace(a, b + close.size() - a, v);
        from = a + v.size();
    }
}

} // namespace

std::u16string PrepareHelpText(std::u16string_view text, const THelpTextServices& services) {
    std::u16string s = replaceAll(std::u16string(text), u"&lt;", u"<");
    s = replaceAll(std::move(s), u"&gt;", u">");
    s = moveBraceLinks(std::move(s));
    if (services.ConvertAnalyticToFieldNumber)
        s = replaceTags(std::move(s), u"<nr_pola>", u"</nr_pola>",
                        [&](const std::u16string& x, std::u16string& v) {
                            v = services.ConvertAnalyticToFieldNumber(x);
                            return true;
                        });
    if (services.LimitPodatkowyAsText) {
        s = replaceTags(std::move(s), u"<limit>", u"</limit>",
                        [&](const std::u16string& x, std::u16string& v) {
                            v = services.LimitPodatkowyAsText(x);
                            return true;
                        });
        s = replaceTags(std::move(s), u"{Limit", u"}",
                        [&](const std::u16string& x, std::u16string& v) {
                            // The opening marker swallowed the word Limit, so it is put back:
                            // {LimitA} gives the inner text A and asks for LimitA.
                            v = services.LimitPodatkowyAsText(u"Limit" + x);
                            return true;
                        });
    }
    // Has to follow the limits: a limit text ending in zł, put before a zł already in the text,
    // would show the unit twice.
    s = fmx::ReplaceAllNoCase(s, u"zł zł", u"zł");
    s = replaceTags(std::move(s), u"<rok>", u"</rok>",
                    [](const std::u16string& x, std::u16string& v) {
                        if (x.empty())
                            return false;
                        int64_t year = fmx::EvaluateYearExpression(x);
                        // Zero counts as no year, so the tag stays in place instead of showing 0.
                        if (year == 0)
                            return false;
                        v = utf8ToUtf16(std::to_string(year));
                        return true;
                    });
    return s;
}

THelpTextServices BoundHelpTextServices() {
    THelpTextServices s;
    // Only bound exports get a function; an empty one is how PrepareHelpText knows to skip the
    // pass. The binding is tested when this runs, so an export bound later needs a new call.
    if (VimoUtilsGlobalRec().ConvertAnalyticToFieldNumber)
        s.ConvertAnalyticToFieldNumber = [](std::u16string_view a) {
            return EngineConvertAnalyticToFieldNumber(a);
        };
    if (VimoUtilsGlobalRec().LimitPodatkowyAsText)
        s.LimitPodatkowyAsText = [](std::u16string_view n) {
            return EngineLimitPodatkowyAsText(n);
        };
    return s;
}

bool GetPodstawaPrawnaHTMLData(std::u16string_view url, std::string& stream, bool& handled) {
    if (url.size() < 2 || url.front() != u'{' || url.back() != u'}') {
        handled = false;
        return false;
    }
    // Set before the lookup, so a code without text is still handled although the result is false.
    // The braces stay in the code passed on, and the text is appended to whatever the stream
    // already holds.
    handled = true;
    std::u16string text = EngineGetPodstawaPrawna(url, nullptr);
    stream += utf16ToCp1250(text);
    return !text.empty();
}

} // namespace vimo::calc
