// The HTML page of the register's list, as the chooser window shows it.
#include "desktop/imports/opp/SpisOPP.h"

#include "base/containers/SortedList.h"
#include "base/html/HtmlGenerator.h"
#include "base/text/StringRoutines.h"
#include "platform/TextCodec.h"

namespace vimo {

namespace {

// Register texts go into the page as text, never as markup.
std::u16string esc(std::u16string_view text) {
    // Escaping is done with a default set of attributes, so the text gets no formatting of its
    // own.
    TZOQHTMLActualAttributes none;
    return THTMLEscapedText(text).GetText(none);
}

std::u16string number(int n) {
    // The digits and the minus sign are ASCII, so widening them character by character is correct.
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// Only the target is escaped here. The text is inserted as markup, so callers pass finished HTML
// and escape register values beforehand.
std::u16string link(std::u16string_view target, std::u16string_view text) {
    return u"<a href=\"" + esc(target) + u"\">" + std::u16string(text) + u"</a>";
}

std::u16string webTarget(std::u16string_view address) {
    if (toUpperPl(address.substr(0, 5)) == u"HTTP:")
        return std::u16string(address);
    return u"http://" + std::u16string(address);
}

std::u16string removeFontSizes(std::u16string_view text) {
    // Just these three exact spellings are removed; another size, or one without quotes, stays.
    return RemoveTexts(text, {u"size=\"5\"", u"size=\"4\"", u"size=\"6\""});
}

std::u16string pager(int page, int count) {
    // Rounds up: if a page held 10 entries, 21 would need (21 + 9) / 10 = 3 pages. With one page
    // or none there is no pager at all.
    const int pages = (count + OPPPageSize - 1) / OPPPageSize;
    if (pages <= 1)
        return {};
    std::u16string s = u"<table align=\"center\" cellspacing=\"6\"><tr><td>";
    // At the first page this is plain text instead of a link, so the table keeps its shape; the
    // last page treats "Następna" alike.
    s += page >= 2 ? link(u"cmd://page?" + number(page - 1), u"&lt;&lt;Poprzednia")
                   : std::u16string(u"&lt;&lt;Poprzednia");
    s += u"</td>";
    for (int p = 1; p <= pages; ++p) {
        s += u"<td>";
        s += p == page ? u"<b><big>" + number(p) + u"</big></b>"
                       : link(u"cmd://page?" + number(p), number(p));
        s += u"</td>";
    }
    s += u"<td>";
    s += page < pages ? link(u"cmd://page?" + number(page + 1), u16("Następna&gt;&gt;"))
                      : u16("Następna&gt;&gt;");
    s += u"</td></tr></table>";
    return s;
}

} // namespace

// Builds the whole page as one string. A non-empty krs limits it to that organisation and leaves
// out the pagers, and bezWyboru leaves out the links for choosing one.
std::u16string TSpisOPP::BuildOPPListPage(int APageNum, std::u16string_view krs,
                                          bool bezWyboru) const {
    const std::u16string choose = u"<big><strong><u>Wybierz do zeznania</u></big></strong>";
    const std::u16string more = u16("<big><strong><u>Więcej informacji ...</u></strong></big>");

    // The page declares windows-1250, so whoever writes it out or displays it has to encode the
    // text that way.
    std::u16string s = u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                       u"charset=windows-1250\">\r\n"
                       u"<link rel=\"stylesheet\" href=\"SPISOPP.CSS\" type=\"text/css\">\r\n"
                       u"</head><body bgcolor=\"#FFFFFF\"><big>";
    if (!krs.empty())
        s += u16("<h1 align=\"center\">Organizacja Pożytku Publicznego</h1>");
    else if (bezWyboru)
        s += u16("<p align=\"center\"><b>Spis wybranych Organizacji Pożytku Publicznego</b></p>");
    else
        s += u16("<h1 align=\"center\">Wybrane Organizacje Pożytku Publicznego</h1>");
    if (krs.empty())
        s += pager(APageNum, Count());
    if (!bezWyboru)
        s += u16("<b>Aby wybrać OPP, kliknij na jej nazwie.</b>");
    else if (krs.empty())
        s += u16("<p align=\"center\">Spis jest także dostępny w wypełnianej deklaracji w polu na "
                 "nazwę OPP.</p>");

    s += u"<table align=\"center\" border=\"1\" cellspacing=\"1\" cellpadding=\"3\">";
    int shown = 0;
    // Page 0 or a negative one is treated as the first, and a page past the end gives an empty
    // table. The offset applies with a krs too: page 1 searches the whole register, while a later
    // page passes over the entries before it.
    for (int i = (std::max(APageNum, 1) - 1) * OPPPageSize; i < Count() && shown < OPPPageSize;
         ++i) {
        const std::vector<std::u16string> f = SplitCommaText(GetItems(i));
        // An item may have fewer fields than expected; a field that isn't there reads as empty.
        auto field = [&](int n) {
            return n < static_cast<int>(f.size()) ? f[n] : std::u16string();
        };
        // Compared exactly, letter case included. Items passed over here don't use up the page's
        // places, since shown grows only afterwards.
        if (!krs.empty() && field(OPPFieldKRS) != krs)
            continue;
        ++shown;
        const std::u16string id = field(OPPFieldId);
        const std::u16string banner = field(OPPFieldBanner);
        int64_t bannerWidth = 0;
        TryStrToIntVal(field(OPPFieldBannerWidth), bannerWidth);
        // A banner 250 wide stands beside the address, while one of 251 gets a row of its own
        // below.
        const bool smallBanner = !banner.empty() && bannerWidth < 251;
        const std::u16string bannerImg = u"<img src=\"" + esc(u"res://" + banner) + u"\">";

        s += u"<tr><td><table border=\"0\" cellspacing=\"1\" cellpadding=\"5\" width=\"100%\">";
        s += u"<tr><td width=\"40%\">";
        // Opens an inner table that must be closed under the same condition after the address, or
        // the rest of the entry would fall inside it.
        if (smallBanner)
            s += u"<table><tr><td>" + bannerImg + u"</td><td>";
        // Escaped before the tags are put round it, because link inserts its text unchanged.
        const std::u16string name = esc(field(OPPFieldName));
        s += bezWyboru ? u"<b>" + name + u"</b><br>"
                       : link(u"cmd://idOPP." + id, u"<u>" + name + u"</u><br>");
        s += esc(field(OPPFieldStreet)) + u"<br>" + esc(field(OPPFieldPostCode)) + u" " +
             esc(field(OPPFieldTown));
        if (smallBanner)
            s += u"</td></tr></table>";
        s += u"</td><td><b>KRS:</b> " + esc(field(OPPFieldKRS));
        if (!field(OPPFieldPhone).empty())
            s += u"<br><b>tel.:</b> " + esc(field(OPPFieldPhone));
        if (!field(OPPFieldFax).empty())
            s += u"<br><b>fax:</b> " + esc(field(OPPFieldFax));
        if (const std::u16string web = field(OPPFieldWeb); !web.empty())
            s += u"<br>" +
                 link(webTarget(web), esc(ShortenText(RemoveTexts(web, {u"http://"}), 25, u"...")));
        if (const std::u16string mail = field(OPPFieldMail); !mail.empty())
            s += u"<br>" + link(u"mailto:" + mail, esc(ShortenText(mail, 25, u"...")));
        // Without an archive the link for choosing stands here. With one it goes into the last
        // row, next to the link for more information, so it appears once in either case.
        const bool noArchive = field(OPPFieldArchive).empty();
        if (noArchive && !bezWyboru)
            s += u"<br>" + link(u"cmd://idOPP." + id, choose);
        s += u"</td></tr>";
        if (!banner.empty() && !smallBanner)
            s += u"<tr><td colspan=\"2\" align=\"center\">" + bannerImg + u"</td></tr>";
        // i is the index in the whole register, the same one GetItems was given, and not the
        // position on the page.
        if (!field(OPPFieldTextId).empty())
            s += u"<tr><td colspan=\"2\">" + removeFontSizes(DajTextOPP(i)) + u"</td></tr>";
        if (!noArchive) {
            // Descriptions found by HTAExists are opened by a command carrying the KRS; otherwise
            // the link leads to the page named in the register.
            const std::u16string target = HTAExists(field(OPPFieldKRS))
                                              ? u"cmd://OpenHTA." + field(OPPFieldKRS)
                                              : field(OPPFieldPage);
            s += u"<tr><td colspan=\"2\">";
            // A list without choosing has this single link, so no bullet list is needed.
            s += bezWyboru ? link(target, more)
                           : u"<ul><li>" + link(target, more) + u"</li><li>" +
                                 link(u"cmd://idOPP." + id, choose) + u"</li></ul>";
            s += u"</td></tr>";
        }
        s += u"</table></td></tr>";
    }
    s += u"</table>";
    if (krs.empty())
        s += pager(APageNum, Count());
    s += u"</big></body></html>";
    return s;
}

} // namespace vimo
