// The captions of every generated sub-field panel read as Polish text: no engine placeholder
// of a position, no engine class name cut into words ("Kraj przych DG", "Leki01",
// "BKoszty SPIlosc SP", "pp1 ...").

#include "base/fmx/FMXReader.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vimo;

namespace {

// The nine Polish capitals lie outside A to Z and are looked up in a list of their own, as are the
// small letters below. A character in neither set counts as no letter and so ends a word for the
// checks that follow.
bool captionUpper(char16_t c) {
    return (c >= u'A' && c <= u'Z') ||
           std::u16string_view(u"ĄĆĘŁŃÓŚŹŻ").find(c) != std::u16string_view::npos;
}
bool captionLower(char16_t c) {
    return (c >= u'a' && c <= u'z') ||
           std::u16string_view(u"ąćęłńóśźż").find(c) != std::u16string_view::npos;
}
bool captionLetter(char16_t c) {
    return captionUpper(c) || captionLower(c);
}
bool captionDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A class name of an analytic path cut into words the way the engine's fallback captions are
// ("PITB_ppKrajPrzychDG" -> "kraj przych dg", "PITZG_ppAKosztySPIloscSP" -> "akoszty spilosc
// sp"), lower-cased, without the subfield marker.
std::u16string classWords(std::u16string_view part) {
    // The index goes first, "PITB_Dane[2]" to "PITB_Dane", then everything up to the first
    // underscore, leaving "Dane". A segment without an underscore, such as
    // "ZJednegoStosunkuPrawnego", is kept whole.
    if (const size_t bracket = part.find(u'['); bracket != std::u16string_view::npos)
        part = part.substr(0, bracket);
    if (const size_t underscore = part.find(u'_'); underscore != std::u16string_view::npos)
        part.remove_prefix(underscore + 1);
    // The marker may carry a number, so the digits right after "pp" go with it.
    if (part.starts_with(u"pp")) {
        part.remove_prefix(2);
        while (!part.empty() && captionDigit(part.front()))
            part.remove_prefix(1);
    }
    auto upper = [](char16_t c) { return c >= u'A' && c <= u'Z'; };
    std::u16string out;
    for (size_t i = 0; i < part.size(); ++i) {
        const char16_t c = part[i];
        if (c == u'_') {
            out += u' ';
            continue;
        }
        // A capital opens a new word only after a character that is no capital, so a run of
        // capitals stays together. A digit opens none: "Leki01" stays "leki01".
        if (upper(c) && i > 0 && !upper(part[i - 1]) && part[i - 1] != u'_' && !out.empty() &&
            out.back() != u' ')
            out += u' ';
        out += upper(c) ? char16_t(c - u'A' + u'a') : c;
    }
    return out;
}

// ASCII is enough here: the caption compared has been found to be plain ASCII, and classWords
// lowers the same range.
std::u16string lowerAscii(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return text;
}

// What is wrong with a caption shown in a panel whose controls are bound to paths; empty when
// nothing is.
std::string captionFault(std::u16string caption, const std::vector<std::u16string>& paths) {
    // The checks run in a fixed order and the first one that matches gives the answer, so a
    // caption is reported for one reason even if several apply.
    if (caption.find(u"poz_") != std::u16string::npos)
        return "engine placeholder";
    // The number the panel adds after a row's caption is the form's own.
    if (const size_t at = caption.rfind(u" (poz. "); at != std::u16string::npos)
        caption.erase(at);
    // Looks at neighbouring pairs: "kA" is a small letter followed by a capital. Text wholly in
    // capitals, as in "JEDNEGO", has no such pair.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        const char16_t a = caption[i], b = caption[i + 1];
        if (captionLower(a) && captionUpper(b))
            return "capital inside a word";
        // One capital glued to a capitalised word, as in "BKoszty": two capitals and a small
        // letter, counted only at the start of a word. In "SPInfo" the pair before the small
        // letter stands inside the word, so this check passes it.
        if (captionUpper(a) && captionUpper(b) && i + 2 < caption.size() &&
            captionLower(caption[i + 2]) && (i == 0 || !captionLetter(caption[i - 1])))
            return "capital inside a word";
        // Only the order letter, digit counts. "Leki01" and "podatnika85" match, while "27g" has
        // the digit first and "PIT-36L" has a hyphen in between.
        if (captionLetter(a) && captionDigit(b))
            return "digit glued to letters";
    }
    // Every "pp" is examined, not just the first. It is a marker at the start of a word when a
    // blank, a digit, a capital or the end of the caption follows; before a small letter it is
    // taken as part of an ordinary word.
    for (size_t at = caption.find(u"pp"); at != std::u16string::npos;
         at = caption.find(u"pp", at + 1)) {
        const bool wordStart = at == 0 || !captionLetter(caption[at - 1]);
        const char16_t next = at + 2 < caption.size() ? caption[at + 2] : u' ';
        if (wordStart && (next == u' ' || captionDigit(next) || captionUpper(next)))
            return "subfield marker";
    }
    // A plain ASCII text of several words spelling a class name of the panel's items.
    const bool ascii =
        std::all_of(caption.begin(), caption.end(), [](char16_t c) { return c < 128; });
    // Single words are exempt, since a one-word class name can be a proper Polish caption too. A
    // letter outside ASCII also ends the matter.
    if (ascii && caption.find(u' ') != std::u16string::npos) {
        const std::u16string lower = lowerAscii(caption);
        for (std::u16string_view path : paths) {
            // starts_with and ends_with count as 0 or 1 here, so the braces are cut only where
            // present: "{A.B}" has five characters and gives substr(1, 3), "A.B".
            path = path.substr(path.starts_with(u'{'),
                               path.size() - path.starts_with(u'{') - path.ends_with(u'}'));
            // Each segment between dots is compared on its own. The last one has no dot after it,
            // so dot is set to the path's size and the step past it ends the loop.
            for (size_t start = 0; start < path.size();) {
                size_t dot = path.find(u'.', start);
                if (dot == std::u16string_view::npos)
                    dot = path.size();
                if (classWords(path.substr(start, dot - start)) == lower)
                    return "engine class name";
                start = dot + 1;
            }
        }
    }
    return {};
}

TEST(EditorPanelCaptions, TheCheckTellsClassNamesFromPolishCaptions) {
    const std::vector<std::u16string> paths = {
        u"{PITB.PITB_Dane[2].PITB_PrzychDG.PITB_ppKrajPrzychDG.Kwota}",
        u"{PITO.Podatnik.PITO_Leki.PITO_Leki01.Kwota}",
        u"{PIT37.Podatnik.PIT36_ppDochodyOsiagnieteZaGranica.ZJednegoStosunkuPrawnego.Logiczny}"};
    struct Case {
        std::u16string caption;
        bool fault;
    };
    // "Kraj przych DG" equals the words of PITB_ppKrajPrzychDG, and "Dochody osiagniete za
    // granica" those of PIT36_ppDochodyOsiagnieteZaGranica. "Z JEDNEGO stosunku prawnego" passes
    // because its class is cut into "zjednego stosunku prawnego", with no blank after the "z". "pp
    // koszty SPInfo dojazd" is caught by its marker.
    const Case cases[] = {
        {u"Kraj przych DG (poz. 16a)", true},
        {u"Leki01 (poz. 19a)", true},
        {u"BKoszty SPIlosc SP (poz. 9c)", true},
        {u"Przych podatnika85 zagranica (poz. 55d)", true},
        {u"pp koszty SPInfo dojazd", true},
        {u"Czy przenieść do poz. (poz_TPIT28_Suma_id438) sumę?", true},
        {u"Przychody z Polski podatnika objęte ryczałtem 8,5% (poz. 41a)", false},
        {u"Z JEDNEGO stosunku prawnego", false},
        {u"Składki wykazane w zeznaniu PIT-36L (poz. 130c)", false},
        {u"Ulga z art. 27g ustawy (poz. 45b)", false},
        {u"Wydatki na leki w styczniu (poz. 19a)", false},
        {u"Tak", false},
        {u"Z JEDNEGO stosunku prawnego", false},
        {u"Dochody osiagniete za granica (poz. 188a)", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!captionFault(c.caption, paths).empty(), c.fault) << utf16ToUtf8(c.caption);
}

TEST(EditorPanelCaptions, EveryGeneratedPanelCaptionReadsAsPolish) {
    int panels = 0;
    std::vector<std::string> faults;
    // The table ends at the entry with a null name. Panels are the entries whose names start with
    // "MD5"; the other resources are passed over.
    for (const RcDataEntry* e = formResources().entries; e->name; ++e) {
        if (!std::string_view(e->name).starts_with("MD5"))
            continue;
        ++panels;
        const std::string text(reinterpret_cast<const char*>(e->data), e->size);
        const std::unique_ptr<fmx::TFMXComponent> root = fmx::ReadFMXLayoutText(utf8ToUtf16(text));
        // The paths of the whole panel are gathered before any caption is checked, because a row's
        // caption is a control without a path and has to be compared with those of the others.
        std::vector<std::u16string> paths;
        const std::vector<std::u16string> noPaths;
        for (const auto& c : root->AsControl()->FChildControls)
            if (!c->AnalysisClassName.empty())
                paths.push_back(c->AnalysisClassName);
        // The heading may keep a class name that reads as Polish ("Wydatki mieszkaniowe").
        bool heading = true;
        // exchange returns true for the first control only. That heading is checked against an
        // empty path list, which switches off the class-name comparison and leaves the other
        // checks in force. Controls without text pass.
        for (const auto& c : root->AsControl()->FChildControls)
            if (const std::string fault =
                    captionFault(c->Text, std::exchange(heading, false) ? noPaths : paths);
                !fault.empty())
                faults.push_back(std::string(e->name) + ": " + fault + ": " + utf16ToUtf8(c->Text));
    }
    // Without this, a resource table that holds no panels would let the test pass with nothing
    // checked.
    EXPECT_GT(panels, 0);
    EXPECT_TRUE(faults.empty()) << faults.size() << " captions, the first:\n"
                                << [&] {
                                       std::string list;
                                       for (size_t i = 0; i < faults.size() && i < 40; ++i)
                                           list += faults[i] + "\n";
                                       return list;
                                   }();
}

// Two rows of one panel never read the same: the parts of a lump-sum row (from Poland, from
// abroad, outside and inside the exemption) each say which they are.
TEST(EditorPanelCaptions, TheRowsOfAPanelReadDifferently) {
    std::vector<std::string> repeated;
    for (const RcDataEntry* e = formResources().entries; e->name; ++e) {
        if (!std::string_view(e->name).starts_with("MD5"))
            continue;
        const std::string text(reinterpret_cast<const char*>(e->data), e->size);
        const std::unique_ptr<fmx::TFMXComponent> root = fmx::ReadFMXLayoutText(utf8ToUtf16(text));
        // The set starts anew with each panel: the same caption in two different panels is
        // allowed.
        std::set<std::u16string> seen;
        bool heading = true;
        for (const auto& c : root->AsControl()->FChildControls) {
            // The class is tested first, so the flag is used up by the first label, not by
            // whichever control comes first.
            if (c->ClassName() != u"TFMXEditorLabel" || std::exchange(heading, false))
                continue;
            // The position is cut off before comparing. With "(poz. 16a)" and "(poz. 16b)" left
            // on, two rows with the same words would count as different.
            std::u16string caption = c->Text;
            if (const size_t at = caption.rfind(u" (poz. "); at != std::u16string::npos)
                caption.erase(at);
            if (!seen.insert(caption).second)
                repeated.push_back(std::string(e->name) + ": " + utf16ToUtf8(caption));
        }
    }
    EXPECT_TRUE(repeated.empty()) << repeated.size() << " repeated, the first: "
                                  << (repeated.empty() ? std::string() : repeated.front());
}

// A row's caption fits the four lines its label may take (the panel estimates six layout units
// a letter): a longer one would be cut off in the panel.
TEST(EditorPanelCaptions, EveryRowCaptionFitsItsFourLines) {
    std::vector<std::string> tooLong;
    for (const RcDataEntry* e = formResources().entries; e->name; ++e) {
        if (!std::string_view(e->name).starts_with("MD5"))
            continue;
        const std::string text(reinterpret_cast<const char*>(e->data), e->size);
        const std::unique_ptr<fmx::TFMXComponent> root = fmx::ReadFMXLayoutText(utf8ToUtf16(text));
        bool heading = true;
        for (const auto& c : root->AsControl()->FChildControls) {
            if (c->ClassName() != u"TFMXEditorLabel" || std::exchange(heading, false))
                continue;
            // A label 300 units wide takes 50 letters a line, so 200 in four lines. Widths under
            // six units still count as one letter, and the added position number is part of the
            // length measured.
            const size_t perLine = size_t(std::max(1.0, double(c->Size.Width) / 6));
            if (c->Text.size() > 4 * perLine)
                tooLong.push_back(std::string(e->name) + ": " + utf16ToUtf8(c->Text));
        }
    }
    EXPECT_TRUE(tooLong.empty()) << tooLong.size() << " too long:\n"
                                 << [&] {
                                        std::string all;
                                        for (const std::string& t : tooLong)
                                            all += t + "\n";
                                        return all;
                                    }();
}

} // namespace
