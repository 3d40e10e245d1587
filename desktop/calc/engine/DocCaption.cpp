/*
 * Makes a document's caption by running its alias, or for some rules its project symbol, through
 * an ordered table of rules. A matching rule supplies an ordinal, a form name and a suffix telling
 * whose document it is, and the captions of the parent documents are added at the end. The whole
 * table is walked each time and the last match wins, so the order of the rules matters.
 */
#include "desktop/calc/engine/DocCaption.h"

#include "desktop/calc/engine/AliasPatterns.h"
#include "platform/TextCodec.h"

#include <vector>

namespace vimo::calc {

namespace {

// Starts with the word for 2, since the first document gets no ordinal. The trailing blanks are
// part of the words, because the caption is joined without separators.
constexpr const char16_t* kWordsM[] = {
    u"drugi ",       u"trzeci ",     u"czwarty ",       u"piąty ",     u"szósty ",
    u"siódmy ",      u"ósmy ",       u"dziewiąty ",     u"dziesiąty ", u"jedenasty ",
    u"dwunasty ",    u"trzynasty ",  u"czternasty ",    u"piętnasty ", u"szesnasty ",
    u"siedemnasty ", u"osiemnasty ", u"dziewiętnasty ", u"dwudziesty "};
// Feminine forms, used by the rules whose text begins with "Wpłata". The length and order must
// match the masculine list, as both are indexed alike.
constexpr const char16_t* kWordsF[] = {
    u"druga ",       u"trzecia ",    u"czwarta ",       u"piąta ",     u"szósta ",
    u"siódma ",      u"ósma ",       u"dziewiąta ",     u"dziesiąta ", u"jedenasta ",
    u"dwunasta ",    u"trzynasta ",  u"czternasta ",    u"piętnasta ", u"szesnasta ",
    u"siedemnasta ", u"osiemnasta ", u"dziewiętnasta ", u"dwudziesta "};

// Entry n - 2 serves 2 to 20: n = 2 takes words[0] and n = 20 takes words[18], the last one. 21
// gives "21 ", and anything below 2 gives an empty text.
std::u16string ordinal(int n, const char16_t* const* words) {
    if (n <= 1)
        return {};
    if (n <= 20)
        return words[n - 2];
    return utf8ToUtf16(std::to_string(n)) + u" ";
}

// Which suffix a rule adds.
enum class Suffix { None, T, S, TA, SA };
// Which ordinal a numbered rule puts in front.
enum class Ord { None, M, F };

// With maxN 0 the aliases are compared literally, so a "%n" in them would not be expanded.
// Otherwise each alias is a pattern and maxN is the highest number accepted.
struct Rule {
    std::vector<const char16_t*> aliases; // fixed texts or patterns with %n
    int maxN;                             // 0: fixed texts
    Ord ord;
    const char16_t* text;
    Suffix suffix;
    // Compares the project symbol instead of the alias.
    bool byProjectSymbol = false;
};

// The rules in the order they are tested; a later match replaces an earlier one.
const std::vector<Rule>& rules() {
    // Built once, on the first call. A rule's place also decides where the SPR/MT case in
    // MakeDocCaption is tested, because that case hangs on the PITD_M entry.
    static const std::vector<Rule> kRules = {
        {{u"PIT36_23"}, 0, Ord::None, u"PIT-36", Suffix::T},
        {{u"PIT37_23"}, 0, Ord::None, u"PIT-37", Suffix::T},
        {{u"PIT38_11A"}, 0, Ord::None, u"PIT-38", Suffix::T},
        {{u"PIT39_7A"}, 0, Ord::None, u"PIT-39", Suffix::T},
        {{u"P36L_12"}, 0, Ord::None, u"PIT-36L", Suffix::T},
        {{u"P28_19A"}, 0, Ord::None, u"PIT-28", Suffix::T},
        {{u"PIT16A_9"}, 0, Ord::None, u"PIT-16A", Suffix::T},
        {{u"PIT19A_8"}, 0, Ord::None, u"PIT-19A", Suffix::T},
        {{u"PCFC_2_Z%n"}, 10, Ord::M, u"PIT-CFC", Suffix::T},
        {{u"ZAP3"}, 0, Ord::None, u"ZAP-3", Suffix::T},
        {{u"PIT36_23_M"}, 0, Ord::None, u"PIT-36", Suffix::S},
        {{u"PIT37_23_M"}, 0, Ord::None, u"PIT-37", Suffix::S},
        {{u"PIT38_11A_M"}, 0, Ord::None, u"PIT-38", Suffix::S},
        {{u"PIT39_7A_M"}, 0, Ord::None, u"PIT-39", Suffix::S},
        {{u"P36L_12_M"}, 0, Ord::None, u"PIT-36L", Suffix::S},
        {{u"P28_19A_M"}, 0, Ord::None, u"PIT-28", Suffix::S},
        {{u"PIT16A_9_M"}, 0, Ord::None, u"PIT-16A", Suffix::S},
        {{u"PIT19A_8_M"}, 0, Ord::None, u"PIT-19A", Suffix::S},
        {{u"PCFC_2_M_Z%n"}, 10, Ord::M, u"PIT-CFC", Suffix::S},
        {{u"ZAP3_MAL"}, 0, Ord::None, u"ZAP-3", Suffix::S},
        {{u"PITD"}, 0, Ord::None, u"PIT/D", Suffix::None},
        {{u"PIT2K"}, 0, Ord::None, u"PIT-2K", Suffix::None},
        {{u"PITZ"}, 0, Ord::None, u"PIT/Z", Suffix::TA},
        {{u"PITBR_Z%n"}, 5, Ord::M, u"PIT/BR", Suffix::TA},
        {{u"SSER"}, 0, Ord::None, u"SSE-R", Suffix::TA},
        {{u"SERA_Z%n"}, 5, Ord::M, u"SSE-R/A", Suffix::TA},
        {{u"SSEA_Z%n"}, 5, Ord::M, u"SSE/A", Suffix::TA},
        {{u"PITB_Z%n"}, 15, Ord::M, u"PIT/B", Suffix::TA},
        {{u"PITDS_Z%n"}, 5, Ord::M, u"PIT/DS", Suffix::TA},
        {{u"PITO_Z%n", u"PITO_28_Z%n"}, 20, Ord::M, u"PIT/O", Suffix::None},
        {{u"PIT28A_Z%n"}, 4, Ord::M, u"PIT-28/A", Suffix::TA},
        {{u"PIT28B_Z%n"}, 3, Ord::M, u"PIT-28/B", Suffix::TA},
        {{u"PITM_Z%n"}, 5, Ord::M, u"PIT/M", Suffix::TA},
        {{u"PITZG_Z%n", u"PITZG36L_Z%n", u"PITZG38_Z%n", u"PITZG39_Z%n"},
         50,
         Ord::M,
         u"PIT/ZG",
         Suffix::TA},
        {{u"USPW", u"USPW_28", u"USPW_36", u"USPW_38", u"USPW_39"},
         0,
         Ord::None,
         u"Zapłata podatku",
         Suffix::None},
        {{u"USPW_CFC_M%N"}, 10, Ord::None, u"Zapłata podatku", Suffix::None},
        {{u"UPL1"}, 0, Ord::None, u"UPL-1", Suffix::None},
        {{u"BPW_%n", u"BPW_28_%n"}, 3, Ord::F, u"Wpłata dla O.P.P.", Suffix::None},
        {{u"ORZU_2B"}, 0, Ord::None, u"ORD-ZU", Suffix::None, true},
        {{u"UPOA_4"}, 0, Ord::None, u"UPO", Suffix::None, true},
        // SPROF_1 is handled apart (its suffix depends on the alias).
        {{u"PITD_M"}, 0, Ord::None, u"PIT/D", Suffix::None},
        {{u"PIT2K_M"}, 0, Ord::None, u"PIT-2K", Suffix::None},
        {{u"PITZ_M"}, 0, Ord::None, u"PIT/Z", Suffix::SA},
        {{u"PITBR_M_Z%n"}, 5, Ord::M, u"PIT/BR", Suffix::SA},
        {{u"SSER_MAL"}, 0, Ord::None, u"SSE-R", Suffix::SA},
        {{u"SERA_MAL_Z%n"}, 5, Ord::M, u"SSE-R/A", Suffix::SA},
        {{u"SSEA_MAL_Z%n"}, 5, Ord::M, u"SSE/A", Suffix::SA},
        {{u"PITB_M_Z%n"}, 15, Ord::M, u"PIT/B", Suffix::SA},
        {{u"PITDS_M_Z%n"}, 5, Ord::M, u"PIT/DS", Suffix::SA},
        {{u"PITO_M_Z%n", u"PITO_28_MAL_Z%n"}, 20, Ord::M, u"PIT/O", Suffix::None},
        {{u"PIT28A_MAL_Z%n"}, 4, Ord::M, u"PIT-28/A", Suffix::SA},
        {{u"PIT28B_MAL_Z%n"}, 3, Ord::M, u"PIT-28/B", Suffix::SA},
        {{u"PITM_M_Z%n"}, 5, Ord::M, u"PIT/M", Suffix::SA},
        {{u"PITZG_M_Z%n", u"PITZG36L_M_Z%n", u"PITZG38_M_Z%n", u"PITZG39_M_Z%n"},
         50,
         Ord::M,
         u"PIT/ZG",
         Suffix::SA},
        {{u"USPW_M", u"USPW_28_M", u"USPW_36L_M", u"USPW_38_M", u"USPW_39_M"},
         0,
         Ord::None,
         u"Zapłata podatku",
         Suffix::None},
        {{u"USPW_CFC_M_M%N"}, 10, Ord::None, u"Zapłata podatku", Suffix::None},
        {{u"BPW_%n_M", u"BPW_28_%n_M"}, 3, Ord::F, u"Wpłata dla O.P.P.", Suffix::None},
    };
    return kRules;
}

// T and S mark main forms, TA and SA their annexes. The annex suffixes look only at joint; the
// main ones also look at separately. Each text begins with a blank, so it can be appended
// directly.
std::u16string suffixText(Suffix s, bool joint, bool separately) {
    switch (s) {
    case Suffix::T:
        // A joint filing alone adds nothing here; only separate filing names the husband.
        return separately ? u" męża" : u"";
    case Suffix::S:
        // Joint is tested first and wins if both flags are set.
        if (joint)
            return u" małżonka";
        return separately ? u" żony" : u"";
    case Suffix::TA:
        return joint ? u" podatnika" : u"";
    case Suffix::SA:
        return joint ? u" małżonka" : u"";
    case Suffix::None:
        break;
    }
    return {};
}

} // namespace

std::u16string OrdinalWordM(int n) {
    return ordinal(n, kWordsM);
}
std::u16string OrdinalWordF(int n) {
    return ordinal(n, kWordsF);
}
std::u16string FormatAlias(std::u16string_view pattern, int n) {
    return FormatAliasPattern(pattern, n);
}

// Example: alias "PITB_Z2" with joint filing matches "PITB_Z%n" with n = 2 and gives "drugi PIT/B
// podatnika"; with the parent caption "PIT-36" it becomes "drugi PIT/B podatnika do: PIT-36".
std::u16string MakeDocCaption(std::u16string_view projectSymbol, std::u16string_view alias,
                              std::u16string_view parentCaptions, bool joint, bool separately) {
    std::u16string caption;
    // Replaces the whole caption, including any parent part from an earlier match, so " do: " is
    // added once at most.
    auto hit = [&](std::u16string text) {
        caption = std::move(text);
        if (!parentCaptions.empty())
            caption += u" do: " + std::u16string(parentCaptions);
    };
    // There is no early exit: stopping at the first match would change the result wherever a later
    // rule also fits.
    for (size_t r = 0; r < rules().size(); ++r) {
        // The SPR/MT case fires when the loop reaches the rule whose first alias is PITD_M.
        // Renaming or removing that rule would silently drop the SPR/MT captions, and moving it
        // would change which rules can override them.
        const Rule& rule = rules()[r];
        // SPR/MT sits between the form-version rules and the spouse's annexes.
        if (rule.aliases.front() == std::u16string_view(u"PITD_M") && projectSymbol == u"SPROF_1")
            hit(alias == u"SPROFPIT36_M_Z1" ? u"SPR/MT" + suffixText(Suffix::SA, joint, separately)
                                            : std::u16string(u"SPR/MT"));
        const std::u16string_view subject = rule.byProjectSymbol ? projectSymbol : alias;
        for (const char16_t* pattern : rule.aliases) {
            if (rule.maxN == 0) {
                if (subject == pattern)
                    hit(rule.text + suffixText(rule.suffix, joint, separately));
                continue;
            }
            // A number above maxN is no match: "PITB_Z16" exceeds the limit of 15 and gets no
            // caption from this rule. Text left beside the digits also fails, so "BPW_2_M" does
            // not match "BPW_%n" and is left to "BPW_%n_M". The patterns written with "%N" work
            // too, since the placeholder is found in either case.
            if (const int n = AliasPatternNumber(pattern, subject, rule.maxN); n > 0) {
                // A numbered rule with Ord::None drops the number, so "USPW_CFC_M3" reads just
                // "Zapłata podatku".
                std::u16string ord = rule.ord == Ord::M   ? OrdinalWordM(n)
                                     : rule.ord == Ord::F ? OrdinalWordF(n)
                                                          : std::u16string{};
                hit(ord + rule.text + suffixText(rule.suffix, joint, separately));
            }
        }
    }
    // Still empty if nothing matched; the parent captions alone never make a caption.
    return caption;
}

} // namespace vimo::calc
