#include "desktop/docwindow/edit/AdderItems.h"

#include "desktop/formdoc/model/FormulTypes.h"
#include "desktop/lib/MathExpression.h"

namespace vimo::docwindow {

long double AdderAmount(std::u16string_view text, bool& error) {
    error = false;
    std::u16string clean;
    for (char16_t c : text)
        if (c != u' ' && c != u'\u00A0')
            clean += c == u',' ? u'.' : c;
    if (clean.empty())
        return 0;
    const TMathResult r = EvaluateMathExpression(clean, u'.');
    if (!r.Ok) {
        error = true;
        return 0;
    }
    return r.Value;
}

std::vector<TAdderRow> LoadAddends(std::u16string_view text) {
    std::vector<TAdderRow> rows(kAdderRows);
    if (text.empty())
        return rows;
    const std::vector<std::u16string> items = formdoc::ParseCommaText(text);
    for (size_t i = 0; i < items.size() && i < rows.size(); ++i) {
        const size_t eq = items[i].find(u'=');
        if (eq == std::u16string::npos) {
            rows[i].Amount = items[i];
            continue;
        }
        rows[i].Amount = items[i].substr(0, eq);
        rows[i].Description = items[i].substr(eq + 1);
    }
    return rows;
}

std::u16string AddendsText(const std::vector<TAdderRow>& rows) {
    std::vector<std::u16string> items;
    for (const TAdderRow& r : rows)
        if (!r.Amount.empty() || !r.Description.empty())
            items.push_back(r.Amount + u"=" + r.Description);
    return formdoc::MakeCommaText(items);
}

long double AdderSum(const std::vector<TAdderRow>& rows) {
    long double sum = 0;
    for (const TAdderRow& r : rows) {
        bool error = false;
        sum += AdderAmount(r.Amount, error);
    }
    return sum;
}

std::u16string AdderAmountMessage(std::u16string_view text) {
    return u"Kwota: " + std::u16string(text) + u" jest nieprawidłowa. Należy poprawić lub usunąć !";
}

} // namespace vimo::docwindow
