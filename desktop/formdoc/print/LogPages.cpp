/*
 * Turns a page-layout text into sheets with placed pages, and back. SetText cleans the text with
 * Normalised, splits it at commas into sheets and at semicolons into pages, and stores each page
 * in FPagesList under an id that its sheet keeps in IdPages. Text follows those ids back to page
 * numbers, so both lists are filled and cleared together. A placed page passes its angle, position
 * and selection on to an attached panel.
 */
#include "desktop/formdoc/print/LogPages.h"

#include "platform/CommaText.h"

#include <cmath>
#include <optional>

namespace vimo::formdoc {
namespace {

// A character of this value in the input becomes a blank in Normalised's mapping loop, so the
// erase after it takes out only the marks set there.
constexpr char16_t kRemoved = u'\x01';

// The searched text must not be empty, or the search would match without end. Scanning resumes
// behind each replacement, so one pass leaves four blanks as two.
bool ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    bool changed = false;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::u16string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
        changed = true;
    }
    return changed;
}

// An empty token counts as 0, a blank page, so a lone "S" gives a waiting blank sheet. Testing the
// limit after each digit keeps the 64-bit value from overflowing.
std::optional<int32_t> WholeNumber(std::u16string_view token) {
    if (token.empty())
        return 0;
    size_t i = 0;
    bool negative = false;
    if (token[0] == u'-' || token[0] == u'+') {
        negative = token[0] == u'-';
        i = 1;
    }
    if (i == token.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < u'0' || token[i] > u'9')
            return std::nullopt;
        value = value * 10 + (token[i] - u'0');
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::optional<double> AngleOf(std::u16string_view text) {
    if (text.empty())
        return std::nullopt;
    std::string digits;
    for (char16_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        digits += static_cast<char>(c);
    }
    // stod throws when it finds no number, but stops quietly at trailing text; comparing the used
    // length turns down "90x".
    try {
        size_t used = 0;
        const double v = std::stod(digits, &used);
        return used == digits.size() ? std::optional<double>(v) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// Steps 1 to 3 of reading: blanks normalised, every character mapped, separators tidied.
std::u16string Normalised(std::u16string_view AText) {
    std::u16string t(AText);
    bool changed = true;
    while (changed) {
        changed = false;
        changed |= ReplaceAll(t, u"  ", u" ");
        changed |= ReplaceAll(t, u", ", u",");
        changed |= ReplaceAll(t, u" ,", u",");
        changed |= ReplaceAll(t, u"[ ", u"[");
    }
    ReplaceAll(t, u"][", u"],[");

    // "1,S [2,3],[0,4]" becomes "1,S[2;3],[0;4]": separators inside a group turn into semicolons,
    // which leaves commas to part the sheets, and the one right after an S is removed to keep the
    // S with its sheet.
    bool afterS = false, inGroup = false;
    for (char16_t& c : t) {
        if (c == u'A' || c == u'=' || (c >= u'0' && c <= u'9')) {
            afterS = false;
        } else if (c == u'S') {
            afterS = true;
        } else if (c == u'[' || c == u'(' || c == u'{') {
            c = u'[';
            inGroup = true;
        } else if (c == u']' || c == u')' || c == u'}') {
            c = u']';
            inGroup = false;
        } else if (c == u' ' || c == u',') {
            if (afterS) {
                c = kRemoved;
                afterS = false;
            } else {
                c = inGroup ? u';' : u',';
            }
        } else {
            c = u' ';
        }
    }

    std::erase(t, kRemoved);
    ReplaceAll(t, u", ", u",");
    ReplaceAll(t, u" ,", u",");
    // A group that opens with a separator starts with a blank page: "[,4]" is "[;4]" by now and
    // ends as "[0;4]".
    ReplaceAll(t, u"[;", u"[0;");
    ReplaceAll(t, u"[ ", u"[");
    ReplaceAll(t, u";;", u";");
    if (!t.empty() && t.back() == u',')
        t.pop_back();
    return t;
}

} // namespace

// ---- placed pages ----------------------------------------------------------------------------

void TPagesRec::SetAngle(double AValue) {
    // fmod keeps the sign of its argument: 450 gives 90, while -90 stays -90 and is lifted to 270.
    double a = std::fmod(AValue, 360.0);
    if (a < 0)
        a += 360.0;
    FAngle = a;
    if (FPanel)
        FPanel->SetAngle(AValue);
}

void TPagesRec::SetPanel(TPagePanelLink* AValue) {
    if (AValue == FPanel)
        return;
    FPanel = AValue;
    if (FPanel) {
        FPanel->SetAngle(FAngle);
        FPanel->MoveTo(Position);
    }
}

bool TPagesRec::Selected() const {
    return FPanel ? FPanel->Selected() : FSelected;
}

void TPagesRec::SetSelected(bool AValue) {
    FSelected = AValue;
    if (FPanel)
        FPanel->SetSelected(AValue);
}

TPagesRec* TPagesList::GetItemsById(int32_t AId) const {
    for (const auto& p : FItems)
        if (p->Id == AId)
            return p.get();
    return nullptr;
}

// Each page is a heap object of its own, so the returned pointer stays valid while the list grows,
// until Clear.
TPagesRec* TPagesList::Add(int32_t AId, int32_t ANum) {
    FItems.push_back(std::make_unique<TPagesRec>(AId, ANum));
    return FItems.back().get();
}

// ---- sheets ----------------------------------------------------------------------------------

void TLogPagesRec::AddAction(TLogPagesAction AAction) {
    // Width and height adjustment may stand together, but both give way to lpa_AdjWH or
    // lpa_AdjWOrH, which also exclude each other. Opposite margins replace each other; the two
    // direction actions displace nothing.
    switch (AAction) {
    case lpa_AdjWidth:
    case lpa_AdjHeight:
        Actions.exclude(lpa_AdjWH);
        Actions.exclude(lpa_AdjWOrH);
        break;
    case lpa_AdjWH:
        Actions.exclude(lpa_AdjWidth);
        Actions.exclude(lpa_AdjHeight);
        Actions.exclude(lpa_AdjWOrH);
        break;
    case lpa_AdjWOrH:
        Actions.exclude(lpa_AdjWidth);
        Actions.exclude(lpa_AdjHeight);
        Actions.exclude(lpa_AdjWH);
        break;
    case lpa_ToLeftMarg:
        Actions.exclude(lpa_ToRightMarg);
        break;
    case lpa_ToRightMarg:
        Actions.exclude(lpa_ToLeftMarg);
        break;
    case lpa_ToTopMarg:
        Actions.exclude(lpa_ToBottomMarg);
        break;
    case lpa_ToBottomMarg:
        Actions.exclude(lpa_ToTopMarg);
        break;
    case lpa_LeftToRight:
    case lpa_UpToDown:
        break;
    }
    Actions.include(AAction);
}

TLogPagesRec* TLogPagesList::FindLogPageRec(int32_t ALogNum) const {
    for (const auto& s : FItems)
        if (s->LogNum == ALogNum)
            return s.get();
    return nullptr;
}

void TLogPagesList::Clear() {
    FPagesList.Clear();
    FItems.clear();
    // Without this, SetText with the earlier text would return early after a SetPageCount and
    // leave the sheets unchanged.
    FText.clear();
}

void TLogPagesList::SetPageCount(int32_t N) {
    Clear();
    for (int32_t i = 1; i <= N; ++i) {
        FPagesList.Add(i, i);
        FItems.push_back(std::make_unique<TLogPagesRec>(i, TIntegers{i}));
    }
}

std::u16string TLogPagesList::Text() const {
    std::u16string text;
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TLogPagesRec& sheet = *FItems[i];
        if (sheet.IdPages.empty())
            continue;
        if (i > 0)
            text += u',';
        if (sheet.Wait)
            text += u"S ";
        const bool group = sheet.IdPages.size() > 1;
        if (group)
            text += u'[';
        for (size_t k = 0; k < sheet.IdPages.size(); ++k) {
            if (k > 0)
                text += u',';
            const TPagesRec* page = FPagesList.GetItemsById(sheet.IdPages[k]);
            const int32_t num = page ? page->Num : 0;
            for (char c : std::to_string(num))
                text += char16_t(c);
        }
        if (group)
            text += u']';
    }
    return text;
}

void TLogPagesList::SetText(std::u16string_view AText) {
    if (AText.empty() || AText == FText)
        return;
    const std::u16string normalised = Normalised(AText);
    Clear();
    // Ids run on across the sheets, so "2,2" places page 2 twice, under ids 1 and 2.
    int32_t lastId = 0;
    double angle = 0;
    bool wait = false;
    const std::vector<std::u16string> items = SplitCommaText(normalised);
    for (size_t i = 0; i < items.size(); ++i) {
        TIntegers ids;
        for (std::u16string token : SplitDelimitedText(items[i], u';')) {
            // The S goes first, as it stands before the bracket in "S[2"; the brackets must be
            // gone before the A= test, since a group may open with "[A=90".
            if (!token.empty() && token.front() == u'S') {
                wait = true;
                token.erase(0, 1);
            }
            while (!token.empty() && token.front() == u'[')
                token.erase(0, 1);
            while (!token.empty() && token.back() == u']')
                token.pop_back();
            if (token.starts_with(u"A=")) {
                angle = AngleOf(std::u16string_view(token).substr(2)).value_or(0);
                continue;
            }
            if (const auto num = WholeNumber(token)) {
                TPagesRec* page = FPagesList.Add(++lastId, *num);
                if (angle != 0)
                    page->SetAngle(angle);
                ids.push_back(page->Id);
            }
            // An angle turns only the next page: in "[A=90,2,3]" page 2 gets 90 and page 3 none. A
            // token that is no number uses it up too.
            angle = 0;
        }
        auto sheet = std::make_unique<TLogPagesRec>(static_cast<int32_t>(i + 1), std::move(ids));
        sheet->Wait = wait;
        wait = false;
        FItems.push_back(std::move(sheet));
    }
    FText = std::u16string(AText);
}

} // namespace vimo::formdoc
