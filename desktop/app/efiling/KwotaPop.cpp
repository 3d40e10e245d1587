/*
 * Turns previous-year returns into an HTML page of income amounts, and a clicked link's parameter
 * back into a number. The file-name overload gathers blocks of name=value lines from the files and
 * hands them to the block overload, which renders them one by one and in order. A block counts
 * only when its project symbol stands in the table, whose row tells which numbered fields hold the
 * person and the amounts. Amounts stay text until KwotaFromLink, so the link format written by
 * AmountLink and the parser must agree.
 */
#include "desktop/app/efiling/KwotaPop.h"

#include "base/containers/SortedList.h"
#include "base/formats/W7QFile.h"
#include "platform/TextCodec.h"

#include <array>
#include <utility>

namespace vimo::app {
namespace {

// The returns of the previous year that carry an income amount, and where it stands.
struct TKwotaForm {
    // Must be in upper case: Paragraph compares it exactly with the upper-cased symbol of the
    // block.
    std::u16string_view symbol;
    // An empty joint title means that field 6 cannot change the heading of this return.
    std::u16string_view taxpayerTitle, jointTitle, spouseTitle;
    // Field numbers in the order in which their texts are printed, not in numeric order.
    std::array<std::u16string_view, 3> person;
    std::array<std::u16string_view, 2> amounts; // the second may be empty
    std::array<std::u16string_view, 3> spouse;  // empty when the return has no spouse
    std::u16string_view spouseAmount;
};

constexpr TKwotaForm kForms[] = {
    {u"PIT37_22",
     u"PIT-37 podatnika",
     u"PIT-37 wspólny",
     u"PIT-37 małżonka",
     {u"1", u"12", u"11"},
     {u"64", u""},
     {u"2", u"25", u"24"},
     u"95"},
    {u"PIT36_22",
     u"PIT-36 podatnika",
     u"PIT-36 wspólny",
     u"PIT-36 małżonka",
     {u"1", u"12", u"11"},
     {u"90", u""},
     {u"2", u"25", u"24"},
     u"141"},
    {u"P36L_11",
     u"PIT-36L podatnika",
     u"",
     u"PIT-36L małżonka",
     {u"1", u"8", u"7"},
     {u"13", u"18"},
     {},
     u""},
    {u"PIT38_11",
     u"PIT-38 podatnika",
     u"",
     u"PIT-38 małżonka",
     {u"1", u"8", u"7"},
     {u"24", u""},
     {},
     u""},
    {u"PIT39_7",
     u"PIT-39 podatnika",
     u"",
     u"PIT-39 małżonka",
     {u"1", u"8", u"7"},
     {u"20", u""},
     {},
     u""},
    {u"P28_19",
     u"PIT-28 podatnika",
     u"",
     u"PIT-28 małżonka",
     {u"1", u"8", u"7"},
     {u"45", u""},
     {},
     u""},
};

// Reads one document's lines by name. It keeps only a reference, so the lines must outlive it.
class TBlock {
public:
    explicit TBlock(const std::vector<std::u16string>& lines) : FLines(lines) {}

    // The value of the first line of that name (letter case ignored).
    std::u16string Value(std::u16string_view name) const {
        const std::u16string wanted = toUpperPl(name);
        for (const std::u16string& line : FLines) {
            const size_t eq = line.find(u'=');
            if (eq != std::u16string::npos && toUpperPl(line.substr(0, eq)) == wanted)
                return line.substr(eq + 1);
        }
        // A missing line and a line with an empty value look the same to the callers.
        return {};
    }
    // A field's text: the first item of its line's comma text (the value, quoted when it
    // holds a comma or a blank, then the field's state).
    std::u16string Field(std::u16string_view number) const {
        // Without this check an empty number, as the table uses for "no such field", would match a
        // line that starts with "=".
        if (number.empty())
            return {};
        const std::vector<std::u16string> items = SplitCommaText(Value(number));
        return items.empty() ? std::u16string() : items.front();
    }

private:
    const std::vector<std::u16string>& FLines;
};

// The link drops blanks and turns the comma into a dot while the visible text stays as it was: "1
// 234,50" is shown, "1234.50" goes into the parameter.
std::u16string AmountLink(const std::u16string& shown, bool spaceInBold) {
    std::u16string link;
    for (char16_t c : shown)
        if (c != u' ')
            link += c == u',' ? u'.' : c;
    return u"<a href=\"cmd:KwotaPrzychodu?" + link + u"\"><b>" + shown +
           (spaceInBold ? u" </b>" : u"</b>") + u" </a> zł";
}

// A return without an amount still gets a link, one that yields zero.
std::u16string Shown(const std::u16string& text) {
    return text.empty() ? u"0,00" : text;
}

std::u16string Entry(const TBlock& block, const std::array<std::u16string_view, 3>& person,
                     std::u16string_view first, std::u16string_view second) {
    std::u16string entry = u"<li>";
    for (std::u16string_view f : person)
        entry += block.Field(f) + u" ";
    std::u16string amount = block.Field(first);
    std::u16string other = block.Field(second);
    // With only the second amount filled, it moves into first place and leaves the other empty, so
    // the entry shows neither "0,00" nor a "lub" part.
    if (amount.empty() && !other.empty())
        amount = std::exchange(other, u"");
    entry += u": " + AmountLink(Shown(amount), false);
    if (!other.empty())
        entry += u"lub " + AmountLink(other, true);
    return entry + u"</li>";
}

std::u16string Paragraph(const std::vector<std::u16string>& lines) {
    const TBlock block(lines);
    const std::u16string symbol = toUpperPl(block.Value(u"ProjectSymbol"));
    // The alias tells whose return it is: for PIT37_22 the same or no alias means the taxpayer,
    // PIT37_22_M the spouse, and a block with another alias is dropped.
    std::u16string alias = toUpperPl(block.Value(u"alias"));
    if (alias.empty())
        alias = symbol;
    for (const TKwotaForm& form : kForms) {
        if (symbol != form.symbol)
            continue;
        std::u16string_view title;
        if (alias == symbol) {
            const std::u16string way = block.Field(u"6");
            title = !form.jointTitle.empty() && (way == u"001" || way == u"0001")
                        ? form.jointTitle
                        : form.taxpayerTitle;
        } else if (alias == symbol + u"_M") {
            title = form.spouseTitle;
        } else {
            return {};
        }
        std::u16string html = u"<p><b>" + std::u16string(title) + u"</b><br>";
        html += Entry(block, form.person, form.amounts[0], form.amounts[1]);
        // The spouse's entry depends on the first spouse field, for PIT37_22 field 2; rows without
        // spouse fields stop at the first test.
        if (!form.spouse[0].empty() && !block.Field(form.spouse[0]).empty())
            html += Entry(block, form.spouse, form.spouseAmount, u"");
        return html + u"</p>";
    }
    return {};
}

} // namespace

std::u16string BuildKwotaPopHtml(const std::vector<std::vector<std::u16string>>& blocks) {
    std::u16string html;
    for (const auto& block : blocks)
        html += Paragraph(block);
    return html;
}

std::u16string BuildKwotaPopHtml(const std::vector<std::u16string>& fileNames) {
    std::vector<std::vector<std::u16string>> blocks;
    for (const std::u16string& name : fileNames) {
        try {
            // Opened inside the try, so a file that cannot be opened is passed over and the next
            // one is still read.
            TW7QFile file(name, false);
            while (!file.Eof()) {
                std::vector<std::u16string> lines;
                file.LoadBlock(lines);
                blocks.push_back(std::move(lines));
            }
        } catch (const std::exception&) {
            // The blocks read so far stay; the rest of this file is skipped.
        }
    }
    return BuildKwotaPopHtml(blocks);
}

int64_t KwotaFromLink(std::u16string_view param) {
    // Whole złote, then up to two decimals; anything else makes the amount unreadable.
    size_t i = 0;
    bool negative = false;
    // The sign is kept aside and applied last, so rounding works on the magnitude: "-0.005"
    // becomes -100, one whole grosz.
    if (i < param.size() && (param[i] == u'-' || param[i] == u'+'))
        negative = param[i++] == u'-';
    int64_t whole = 0;
    size_t digits = 0;
    for (; i < param.size() && param[i] >= u'0' && param[i] <= u'9'; ++i, ++digits) {
        if (whole > 99'999'999'999'999)
            return 0;
        whole = whole * 10 + (param[i] - u'0');
    }
    int64_t grosze = 0;
    size_t decimals = 0;
    if (i < param.size() && param[i] == u'.') {
        // The third decimal decides the rounding and later ones are only skipped: "12.345" gives
        // 35 grosze. A carry needs no extra step, as "0.999" gives 100 grosze, which the sum below
        // counts as 1 zł.
        for (++i; i < param.size() && param[i] >= u'0' && param[i] <= u'9'; ++i, ++decimals)
            if (decimals < 2)
                grosze = grosze * 10 + (param[i] - u'0');
            else if (decimals == 2 && param[i] >= u'5')
                ++grosze; // half up
        // A single decimal means tens of grosze: "12.5" is 50 grosze, not 5.
        if (decimals == 1)
            grosze *= 10;
    }
    // Leftover characters, such as a comma, or a text without a digit give 0; "5." still counts as
    // 5.
    if (i != param.size() || digits + decimals == 0)
        return 0;
    // First to grosze, then to 1/10,000 zł: "12.5" becomes 1250 and then 125000.
    const int64_t amount = (whole * 100 + grosze) * 100;
    return negative ? -amount : amount;
}

} // namespace vimo::app
