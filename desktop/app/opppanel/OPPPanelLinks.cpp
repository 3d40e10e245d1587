/*
 * Turns the links of the information panel into commands and fills an organisation list into a
 * page. ClassifyInfoTopLink works on the link's text alone; the count it returns can be handed to
 * FillOPPListPage, where 0 means no limit. FillOPPListPage puts the items of OPPListItems in place
 * of the placeholder, and those items carry description links which ClassifyInfoTopLink recognises
 * in turn.
 */
#include "desktop/app/opppanel/OPPPanelLinks.h"

#include "base/html/HtmlGenerator.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <charconv>

namespace vimo::app {
namespace {

constexpr std::u16string_view kDescription = u"cmd:spisopp.krs";
constexpr std::u16string_view kList = u"cmd:spisopp";
constexpr std::u16string_view kMakeList = u"cmd:tworzspis?";
constexpr std::u16string_view kPlaceholder = u"%spisopp%";

std::u16string Escaped(std::u16string_view text) {
    TZOQHTMLActualAttributes none;
    return THTMLEscapedText(text).GetText(none);
}

// The whole text must be a number once trimmed: " 12 " gives 12, while "trzy", "3x", "-1", an
// empty text and a value too large for int give 0.
int WholeNumber(std::u16string_view text) {
    const std::string ascii = utf16ToUtf8(trimmedSpaces(text));
    int value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size() || value < 0)
        return 0;
    return value;
}

} // namespace

TInfoTopLink ClassifyInfoTopLink(std::u16string_view url) {
    const std::u16string lower = toLowerPl(url);
    TInfoTopLink link;
    if (lower.starts_with(kDescription)) {
        link.kind = TInfoTopLink::Kind::Description;
        // Cut from the link as given, not from the lower-case copy that count and file are read
        // from.
        link.krs = std::u16string(url.substr(kDescription.size()));
    } else if (lower == kList) {
        link.kind = TInfoTopLink::Kind::List;
    } else if (lower.starts_with(kMakeList)) {
        // The view is made first because lower.substr would return a temporary string and leave
        // rest dangling.
        std::u16string_view rest = std::u16string_view(lower).substr(kMakeList.size());
        while (!rest.empty()) {
            const size_t comma = rest.find(u',');
            const std::u16string_view pair = rest.substr(0, comma);
            // At npos, comma + 1 wraps to 0, so without this case the last pair would be read
            // again without end.
            rest =
                comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
            const size_t eq = pair.find(u'=');
            if (eq == std::u16string_view::npos)
                continue;
            const std::u16string name = trimmedSpaces(pair.substr(0, eq));
            if (name == u"count")
                link.count = WholeNumber(pair.substr(eq + 1));
            else if (name == u"file")
                link.file = trimmedSpaces(pair.substr(eq + 1));
        }
        if (!link.file.empty())
            link.kind = TInfoTopLink::Kind::MakeList;
    }
    return link;
}

std::u16string OPPListItems(const TSpisOPP& spis, int count, std::u16string_view page) {
    std::u16string items;
    int added = 0;
    // The limit counts items added, not entries passed: with count 3 and the second entry skipped,
    // entries 1, 3 and 4 are listed.
    for (int i = 0; i < spis.Count() && (count == 0 || added < count); ++i) {
        const std::u16string krs = spis.DajKRSOPP(i);
        const std::u16string name = spis.TworzNazweOPP(i);
        // An empty text is found in any page, so without the empty checks an entry lacking a KRS
        // or a name would always be skipped.
        if ((!krs.empty() && page.find(krs) != std::u16string_view::npos) ||
            (!name.empty() && page.find(name) != std::u16string_view::npos))
            continue;
        items +=
            u"<li><a href=\"cmd:spisopp.krs" + Escaped(krs) + u"\">" + Escaped(name) + u"</a></li>";
        ++added;
    }
    return items;
}

std::u16string FillOPPListPage(std::u16string_view page, const TSpisOPP& spis, int count) {
    std::u16string text(page);
    const size_t at = text.find(kPlaceholder);
    if (at != std::u16string::npos)
        text.replace(at, kPlaceholder.size(), OPPListItems(spis, count, page));
    return text;
}

} // namespace vimo::app
