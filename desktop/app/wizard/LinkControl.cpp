/*
 * Turns the wizard's pressed buttons into the list of documents to create. Entries are registered
 * with Add, EnabledButtons settles which buttons can be pressed, and CollectDocuments then walks
 * the entries in order. Each document added leaves its list position in its entry's ID, and
 * CollectMainIDs reads those positions for the entries attached to it. An entry therefore has to
 * be registered after the mains it hangs on.
 */
#include "desktop/app/wizard/LinkControl.h"

#include "desktop/calc/engine/AliasPatterns.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>

namespace vimo::app {
namespace {

constexpr std::u16string_view kUspPattern = u"USP%s_%s";
constexpr std::u16string_view kPerMainMark = u"_M%N";

char16_t upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

// Each comma-separated part replaces the next "%s" (either case) of the symbol.
std::u16string fillSymbol(std::u16string symbol, std::u16string_view parts) {
    size_t from = 0;
    while (!parts.empty()) {
        const size_t comma = parts.find(u',');
        const std::u16string_view part = parts.substr(0, comma);
        parts =
            comma == std::u16string_view::npos ? std::u16string_view() : parts.substr(comma + 1);
        size_t at = from;
        while (at + 1 < symbol.size() && !(symbol[at] == u'%' && upper(symbol[at + 1]) == u'S')) {
            ++at;
        }
        if (at + 1 >= symbol.size()) {
            break;
        }
        symbol.replace(at, 2, part);
        // The search goes on behind the inserted text, so a part is never itself searched for
        // marks.
        from = at + part.size();
    }
    return symbol;
}

} // namespace

bool IsButtonChosen(const TToggleButton* button) {
    if (button == nullptr) {
        return false;
    }
    // A button that is down still doesn't count while it is disabled or its parent is hidden or
    // disabled; one without a parent needs only its own state.
    const bool parentShown =
        button->Parent == nullptr || (button->Parent->Visible && button->Parent->Enabled);
    return parentShown && button->Down && button->Enabled;
}

// An empty list gives false, so callers for whom no buttons means no condition test for empty
// first.
bool AnyButtonChosen(const TButtons& buttons) {
    return std::any_of(buttons.begin(), buttons.end(), IsButtonChosen);
}

std::u16string UspSymbolParts(int32_t index) {
    switch (index) {
    case 0:
        return u"1,3";
    case 1:
        return u"5,3";
    default:
        return {};
    }
}

// For the pattern "X_M%N" the mark is at 1 and p is 2, so "X_M2" matches: "X_" agrees and alias[3]
// is a digit. A "%" in that place is accepted too, which lets the pattern match itself.
bool MatchesPerMainAlias(std::u16string_view pattern, std::u16string_view alias) {
    const size_t at = pattern.find(kPerMainMark);
    if (at == std::u16string_view::npos) {
        return false;
    }
    // p counts from 1 and ends on the "_"; the copy number follows "_M".
    const size_t p = at + 1;
    if (alias.size() < p + 2 || pattern.substr(0, p) != alias.substr(0, p)) {
        return false;
    }
    const char16_t c = alias[p + 1];
    return (c >= u'0' && c <= u'9') || c == u'%';
}

int32_t TRLinkControl::Count() const {
    if (CountControl == nullptr) {
        return 1;
    }
    // Rounds to the nearest whole number, so 2.6 gives 3. Zero is passed on, and AddItemDocuments
    // deals with it.
    return int32_t(std::lround(CountControl->Value));
}

void TRLinkControl::SetCount(int32_t value) {
    if (CountControl != nullptr) {
        CountControl->Value = value;
    }
}

std::u16string TRLinkControl::SymbolChar() const {
    if (SymbolCharControl == nullptr || Symbol != kUspPattern) {
        return {};
    }
    return UspSymbolParts(SymbolCharControl->ItemIndex);
}

// Index 0 of the combo gives "USP1_3" and index 1 "USP5_3"; with another index there are no parts
// and the marks stay in the symbol.
std::u16string TRLinkControl::ResolvedSymbol() const {
    if (SymbolCharControl == nullptr || Symbol != kUspPattern) {
        return Symbol;
    }
    return fillSymbol(Symbol, SymbolChar());
}

// Fills the symbol for the given index instead of the combo's own. Without a combo the result is
// empty, where ResolvedSymbol gives the plain symbol, and the combo must itself stand on a known
// index before anything is filled.
std::u16string TRLinkControl::ResolvedSymbolAt(int32_t index) const {
    if (SymbolCharControl == nullptr) {
        return {};
    }
    if (Symbol != kUspPattern || SymbolChar().empty()) {
        return Symbol;
    }
    return fillSymbol(Symbol, UspSymbolParts(index));
}

// The controls are borrowed and must outlive the entry.
void TLinkControl::Add(bool main, TToggleButton* button, std::u16string symbol,
                       std::u16string alias, TButtons mainButtons, TCountField* countControl,
                       TVariantCombo* symbolCharControl, TButtons excludeButtons,
                       TButtons excludeButtons2) {
    auto entry = std::make_unique<TRLinkControl>();
    entry->Main = main;
    entry->Button = button;
    entry->Symbol = std::move(symbol);
    entry->Alias = std::move(alias);
    entry->MainButtons = std::move(mainButtons);
    entry->CountControl = countControl;
    entry->SymbolCharControl = symbolCharControl;
    entry->ExcludeButtons = std::move(excludeButtons);
    entry->ExcludeButtons2 = std::move(excludeButtons2);
    FItems.push_back(std::move(entry));
}

void TLinkControl::EnabledButtons() {
    // Releasing a button can take away the main of another, so the state is worked out again from
    // what the pass before left. The first pass looks at mains only; exclusions join from the
    // second, so a button held back by one may come up in pass 1 and be released again in pass 2.
    for (int pass = 1; pass <= 3; ++pass) {
        std::vector<TToggleButton*> available;
        for (const auto& e : FItems) {
            if (e->MainButtons.empty() || AnyButtonChosen(e->MainButtons)) {
                available.push_back(e->Button);
            }
        }
        if (pass > 1) {
            for (const auto& e : FItems) {
                if (!e->ExcludeButtons.empty() && AnyButtonChosen(e->ExcludeButtons)) {
                    auto it = std::find(available.begin(), available.end(), e->Button);
                    if (it != available.end()) {
                        // Removes one occurrence, while a button shared by several entries may be
                        // listed more than once.
                        available.erase(it);
                    }
                }
                if (!e->ExcludeButtons2.empty()) {
                    // The second exclusion list switches off the entry and leaves its button
                    // alone; a disabled entry yields no documents.
                    e->SetEnabled(!AnyButtonChosen(e->ExcludeButtons2));
                }
            }
        }
        for (const auto& e : FItems) {
            if (e->Button == nullptr) {
                continue;
            }
            TToggleButton& b = *e->Button;
            b.Enabled = std::find(available.begin(), available.end(), &b) != available.end();
            // A button released because it became unavailable is marked, and is pressed again once
            // it is available. The user's choice thus survives switching a main off and on.
            if (!b.Enabled && b.Down) {
                b.Down = false;
                b.ReleasedWithMain = true;
            } else if (b.Enabled && b.ReleasedWithMain) {
                b.Down = true;
                b.ReleasedWithMain = false;
            }
        }
    }
}

TRLinkControl* TLinkControl::ItemByButton(const TToggleButton* button) const {
    for (const auto& e : FItems) {
        if (e->Button == button) {
            return e.get();
        }
    }
    return nullptr;
}

// A direct or per-main match returns at once. For counted entries the alias is formatted with each
// value the count field allows, and an entry whose button is enabled wins; otherwise the last such
// match is the fallback, unless a later entry matches directly.
TRLinkControl* TLinkControl::ItemByAlias(std::u16string_view alias) const {
    TRLinkControl* remembered = nullptr;
    for (const auto& e : FItems) {
        if (sameTextAscii(e->Alias, alias) || MatchesPerMainAlias(e->Alias, alias)) {
            return e.get();
        }
        if (e->CountControl != nullptr) {
            for (int32_t v = e->CountControl->MinValue; v <= e->CountControl->MaxValue; ++v) {
                if (sameTextAscii(calc::FormatAliasPattern(e->Alias, v), alias)) {
                    remembered = e.get();
                    if (e->Button != nullptr && e->Button->Enabled) {
                        return e.get();
                    }
                }
            }
        }
    }
    return remembered;
}

// Gathers the positions of the documents an entry is attached to. If C hangs on annex B and B on
// main A at position 0, C gets 0, because an annex that is not itself a main is followed up to its
// own mains. These links must not run in a circle, or the recursion would not end.
bool TLinkControl::CollectMainIDs(TRLinkControl& entry, TIntegers& ids) const {
    bool found = false;
    for (TToggleButton* b : entry.MainButtons) {
        if (!entry.Enabled()) {
            break;
        }
        TRLinkControl* m = ItemByButton(b);
        if (m == nullptr) {
            continue;
        }
        if (!(m->MainButtons.empty() || (AnyButtonChosen(m->MainButtons) && m->Enabled()))) {
            continue;
        }
        if (!m->MainButtons.empty() && !m->Main) {
            // The call stands before found, so that it still runs when an earlier button has given
            // positions.
            found = CollectMainIDs(*m, ids) || found;
        } else if (!m->ID.empty()) {
            ids.insert(ids.end(), m->ID.begin(), m->ID.end());
            found = true;
        }
    }
    return found;
}

void TLinkControl::AddItemDocuments(TRLinkControl& entry, const TIntegers& mains,
                                    TDocumentList& documents) {
    if (!IsButtonChosen(entry.Button) || !entry.Enabled()) {
        return;
    }
    int32_t n = entry.Count();
    // A pressed button with a count of zero still gives one document.
    if (n == 0) {
        n = 1;
    }
    const bool perMain = entry.Alias.find(kPerMainMark) != std::u16string::npos;
    for (int32_t k = 1; k <= n; ++k) {
        if (!perMain) {
            entry.AddID(documents.Add(calc::FormatAliasPattern(entry.Alias, k),
                                      entry.ResolvedSymbol(), mains));
            continue;
        }
        // A per-main alias is numbered by the main's place, not by the copy. Mains {0, 2} give one
        // document formatted with 1 and attached to 0, and one formatted with 2 and attached to 2;
        // without mains there is none.
        for (size_t i = 0; i < mains.size(); ++i) {
            entry.AddID(documents.Add(calc::FormatAliasPattern(entry.Alias, int(i + 1)),
                                      entry.ResolvedSymbol(), TIntegers{mains[i]}));
        }
    }
}

void TLinkControl::CollectDocuments(TDocumentList& documents) {
    for (const auto& e : FItems) {
        if (e->MainButtons.empty() || e->Main) {
            AddItemDocuments(*e, {}, documents);
            continue;
        }
        TIntegers ids;
        // An attached entry is left out when no main of it has produced a document, even if its
        // button is down.
        if (CollectMainIDs(*e, ids)) {
            AddItemDocuments(*e, ids, documents);
        }
    }
}

} // namespace vimo::app
