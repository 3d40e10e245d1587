/*
 * Turns the rows of the adding machine into stored text, sums and a printable page, without
 * touching any window. The stored form is comma text with one "amount=description" item per used
 * row; LoadAddends and AddendsText convert between it and the rows. AdderAmount is the single
 * place where an amount text becomes a number, so the sum, the drawn cells and the printed list
 * agree on what a text is worth.
 */
#include "desktop/docwindow/edit/AdderItems.h"

#include "base/formula/MathExpression.h"
#include "base/html/HtmlGenerator.h"
#include "base/text/NumberFormat.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "platform/TextCodec.h"

namespace vimo::docwindow {

// Spaces and no-break spaces are dropped and commas become points before evaluation, so "1 200,50"
// is evaluated as "1200.50". Text that is empty or only spaces is 0 without an error; text that
// fails is 0 with `error` set, so callers that need the difference must look at the flag.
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

// The result has kAdderRows rows whatever the input, so callers can index it freely; items beyond
// that number are dropped.
std::vector<TAdderRow> LoadAddends(std::u16string_view text) {
    std::vector<TAdderRow> rows(kAdderRows);
    if (text.empty())
        return rows;
    const std::vector<std::u16string> items = formdoc::ParseCommaText(text);
    for (size_t i = 0; i < items.size() && i < rows.size(); ++i) {
        // The first "=" divides the item, so "100=a=b" gives the amount "100" and the description
        // "a=b". An item without one is all amount.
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

// Empty rows are skipped, so gaps are not kept: entries in rows 1 and 3 come back in rows 1 and 2.
// A row with only a description is stored as "=description".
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
        // The error flag is ignored on purpose of the sum: a wrong amount counts as 0.
        sum += AdderAmount(r.Amount, error);
    }
    return sum;
}

std::u16string AdderAmountMessage(std::u16string_view text) {
    return u"Kwota: " + std::u16string(text) + u" jest nieprawidłowa. Należy poprawić lub usunąć !";
}

std::u16string AdderAmountText(long double amount, int decimals) {
    return FormatNumberGrouped(amount, decimals);
}

// Cuts the folder and the last extension: "C:/druki/faktura.v2.frm" gives "faktura.v2". The folder
// goes first, so a dot in a folder name does no harm. If nothing is left, as with ".frm", the
// whole name is returned.
std::u16string AdderDocumentName(std::u16string_view formulName) {
    const size_t slash = formulName.find_last_of(u"/\\:");
    std::u16string_view file =
        slash == std::u16string_view::npos ? formulName : formulName.substr(slash + 1);
    const size_t dot = file.find_last_of(u'.');
    if (dot != std::u16string_view::npos)
        file = file.substr(0, dot);
    if (file.empty() || file == u" ")
        return std::u16string(formulName);
    return std::u16string(file);
}

namespace {

// 0xF0F0F0: the three bytes are equal, so the order of red and blue does not matter.
constexpr int32_t kGrey = 15790320;

template <typename Tag> Tag* addCell(TZOQHTMLTag* row, HtmlAttributes attrs, TZOQHTMLTag* content) {
    auto* cell = row->AddTag(std::make_unique<Tag>(std::move(attrs)));
    cell->AddTag(content);
    return cell;
}

// Builds a new set for each cell, because addCell moves the attributes into the cell it creates.
HtmlAttributes grey() {
    return htmlAttrs(std::make_unique<THTMLBgColor>(kGrey));
}

} // namespace

// Builds the page as a tree of tags and lets the generator write it out. The head declares
// windows-1250 while the result is UTF-16 text, so saving it as bytes has to use that encoding.
std::u16string AdderPrintHtml(const std::vector<TAdderRow>& rows, int decimals,
                              std::u16string_view extSymbol, std::u16string_view formulName) {
    TZOQHTMLGenerator g;
    auto* html = g.Add(std::make_unique<THTMLhtml>());
    auto* head = html->AddTag(std::make_unique<THTMLHead>());
    head->AddTag(std::make_unique<THTMLMeta>(
        htmlAttrs(std::make_unique<THTMLEquiv>(u"Content-Type"),
                  std::make_unique<THTMLContent>(u"text/html", u"windows-1250"))));
    head->AddTag(std::make_unique<THTMLText>(
        u"<link rel=\"stylesheet\" href=\"ZOQ.CSS\" type=\"text/css\">"));
    head->AddTag(std::make_unique<THTMLTitle>(u"Wydruk sumatora"));
    auto* body = html->AddTag(
        std::make_unique<THTMLBody>(htmlAttrs(std::make_unique<THTMLBgColor>(16777215))));
    auto* big = body->AddTag(std::make_unique<THTMLBig>());

    auto* heading = big->AddTag(std::make_unique<THTMLParagraph>(HtmlAttributes{}, u"p"));
    heading->AddTag(new THTMLText(u"\""));
    // Names and descriptions come from outside this function and go in as escaped text; THTMLText
    // is used for markup such as the line break and for text made here.
    heading->AddTag(new THTMLEscapedText(AdderDocumentName(formulName)));
    heading->AddTag(new THTMLText(u"\"<br>poz. "));
    heading->AddTag(new THTMLEscapedText(extSymbol));

    auto* table = big->AddTag(std::make_unique<THTMLTable>(
        htmlAttrs(std::make_unique<THTMLBorder>(1), std::make_unique<THTMLCellSpacing>(0),
                  std::make_unique<THTMLCellPadding>(5))));
    auto* head_row = table->AddTag(std::make_unique<THTMLTableRow>());
    for (const char16_t* title : {u"Lp.", u"Opis", u"Kwota"})
        addCell<THTMLTableCell>(head_row, grey(), new THTMLText(title));
    long double sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TAdderRow& r = rows[i];
        if (r.Amount.empty() && r.Description.empty())
            continue;
        bool error = false;
        const long double amount = AdderAmount(r.Amount, error);
        // Rows skipped above hold no amount, so this total equals AdderSum over the same rows.
        sum += amount;
        auto* row = table->AddTag(std::make_unique<THTMLTableRow>());
        // The number is the row's place in the grid, not a count of printed rows: with rows 1 and
        // 3 filled the list shows 1 and 3, as on the screen.
        addCell<THTMLTableCell>(row, grey(), new THTMLText(u16(std::to_string(i + 1))));
        addCell<THTMLTableCell>(row, {}, new THTMLEscapedText(r.Description));
        addCell<THTMLTableCell>(row, htmlAttrs(std::make_unique<THTMLAlign>(u"right")),
                                new THTMLText(AdderAmountText(amount, decimals)));
    }
    auto* sum_row = table->AddTag(std::make_unique<THTMLTableRow>());
    // The sum fills one cell across all three columns of the heading row.
    addCell<THTMLTableCell>(sum_row,
                            htmlAttrs(std::make_unique<THTMLColSpan>(3),
                                      std::make_unique<THTMLBgColor>(kGrey),
                                      std::make_unique<THTMLAlign>(u"right")),
                            new THTMLText(u"Suma: " + AdderAmountText(sum, decimals)));
    return g.GetText();
}

} // namespace vimo::docwindow
