#include "engine/transfer/AnalyticPaths.h"

#include "engine/core/NumberFormat.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/FieldMaps.h"
#include "engine/transfer/Messages.h"
#include "engine/transfer/TransferSet.h"
#include "engine/transfer/TypedItems.h"
#include "engine/transfer/maps/FieldMap.h"
#include "engine/transfer/maps/FormMaps.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::transfer {
namespace {

// Whether two paths of the same length are the same regardless of letter case, compared
// from their ends.
bool sameFromEnd(std::u16string_view a, std::u16string_view b) {
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i]))
            return false;
    return true;
}

// The lines ordered by the length of their paths, lines of one length in their order (a
// counting sort: the lengths are a few hundred at most).
void orderByPathLength(std::vector<maps::PathLine>& lines) {
    size_t longest = 0;
    for (const maps::PathLine& line : lines)
        longest = std::max(longest, line.path.size());
    std::vector<uint32_t> start(longest + 2, 0);
    for (const maps::PathLine& line : lines)
        ++start[line.path.size() + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<maps::PathLine> ordered(lines.size());
    for (const maps::PathLine& line : lines)
        ordered[start[line.path.size()]++] = line;
    lines.swap(ordered);
}

// The value words that end the paths of the positions.
constexpr std::u16string_view kValueWords[] = {u"Tekst", u"Liczba",       u"Kwota",
                                               u"Data",  u"Wyliczeniowy", u"Logiczny"};

// The annexes listed beside a PIT-36, each one of its own.
bool isPIT36Annex(FormKind k) {
    switch (k) {
    case FormKind::PITB:
    case FormKind::PITDS:
    case FormKind::PITZ:
    case FormKind::PITZG:
    case FormKind::PITBR:
    case FormKind::PITM:
    case FormKind::SPRMT:
    case FormKind::SSER:
    case FormKind::SSEA:
    case FormKind::SSERA:
    case FormKind::PITD:
    case FormKind::PIT2K:
    case FormKind::PITO:
    case FormKind::ORDZU:
    case FormKind::USP1:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<FormKind> KindOfAnalyticPath(std::u16string_view analytic) {
    const std::u16string_view first = analytic.substr(0, analytic.find(u'.'));
    // The three kinds of payment order share one map, whose paths begin with "USPW"; the
    // first kind is the one listed.
    if (CaseFoldEqual{}(first, std::u16string_view(u"USPW")))
        return FormKind::USP1;
    for (int i = 0; i < kFormKindCount; ++i) {
        const auto kind = static_cast<FormKind>(i);
        if (CaseFoldEqual{}(first, kindSymbol(kind)))
            return kind;
    }
    return std::nullopt;
}

bool EndsInValueWord(std::u16string_view analytic) {
    const size_t dot = analytic.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return false;
    const std::u16string_view last = analytic.substr(dot + 1);
    for (std::u16string_view word : kValueWords)
        if (CaseFoldEqual{}(last, word))
            return true;
    return false;
}

AnalyticNumberList& AnalyticNumberList::instance() {
    static AnalyticNumberList list;
    return list;
}

std::u16string AnalyticNumberList::numberOf(std::u16string_view analytic) {
    // Listing a kind makes forms whose rules may ask in turn: they get no number.
    if (analytic.empty() || FListing)
        return {};
    const std::optional<FormKind> kind = KindOfAnalyticPath(analytic);
    // The forms of the other year's engine only are not numbered here.
    if (!kind || !KindInEngineYear(*kind))
        return {};
    const auto k = static_cast<size_t>(*kind);
    if (!FListed[k]) {
        // A kind without a map of its own lists nothing else.
        if (!maps::HasOwnFieldMap(*kind) && !EndsInValueWord(analytic))
            return {};
        if (const maps::FieldMap* map = maps::OwnFieldMapOf(*kind)) {
            // A kind with a map of its own is listed from the map's rows: nothing is made.
            maps::PathLines lines = maps::PathLinesOf(*map);
            orderByPathLength(lines.lines);
            FPending.push_back(TRowListing{std::move(lines)});
            FListed[k] = true;
            return find(analytic);
        }
        // Lines listed later are hashed after those listed now.
        mergePending();
        FListing = true;
        try {
            listKind(*kind);
            FListed[k] = true;
        } catch (...) {
            // Nothing is reported; the next question lists the kind again.
        }
        FListing = false;
    }
    return find(analytic);
}

std::u16string AnalyticNumberList::find(std::u16string_view analytic) {
    if (!FList.empty())
        if (auto it = FList.find(analytic); it != FList.end())
            return it->second;
    if (FPending.empty())
        return {};
    // Every pending line was listed after every line of FList, so the first one found here is
    // the first listed.
    for (const TRowListing& listing : FPending) {
        const auto& lines = listing.lines.lines;
        auto it = std::lower_bound(
            lines.begin(), lines.end(), analytic.size(),
            [](const maps::PathLine& line, size_t size) { return line.path.size() < size; });
        for (; it != lines.end() && it->path.size() == analytic.size(); ++it)
            if (sameFromEnd(it->path, analytic))
                return std::u16string(it->text);
    }
    return {};
}

void AnalyticNumberList::mergePending() {
    size_t count = 0;
    for (const TRowListing& listing : FPending)
        count += listing.lines.lines.size();
    // The case-blind hash is not kept with the keys, so growing the list step by step would
    // hash every path again at each step.
    FList.reserve(FList.size() + count);
    // Lines of one path have one length and keep their order, so the first listed is kept.
    for (const TRowListing& listing : FPending)
        for (const maps::PathLine& line : listing.lines.lines)
            FList.try_emplace(std::u16string(line.path), line.text);
    FPending.clear();
}

std::u16string AnalyticNumberText(TDataTransferItem& item) {
    std::u16string user = item.getUserSymbol();
    if (!user.empty()) {
        if (auto* b = dynamic_cast<TDataTransferBool*>(&item);
            b && b->BitsItem() && user.find(u'_') != std::u16string::npos)
            return b->BitsItem()->getUserSymbol();
        return user;
    }
    if (!item.Symbol().empty())
        return item.Symbol();
    return utf8ToUtf16(std::to_string(item.nrPola()));
}

void AnalyticNumberList::addForm(TDataTransferForm& form) {
    for (int32_t i = 0; i < form.itemCount(); ++i) {
        TDataTransferItem* item = form.getItem(i);
        if (!item || item->getAnalytic().empty())
            continue;
        if (!FList.contains(item->getAnalytic()))
            FList.emplace(item->getAnalytic(), AnalyticNumberText(*item));
    }
}

void AnalyticNumberList::listKind(FormKind kind) {
    // Spouses filing separately allow every return of either person; an annex is made under
    // the return that holds it.
    // The returns and annexes with maps of their own are answered from the maps' rows: here
    // they only hold the annexes listed.
    const TOwnMapsLeftOut leftOut;
    ComPtr<IDataTransferSet> hold(new TDataTransferSet(rrMalzonkowOsobno));
    auto& set = static_cast<TDataTransferSet&>(*hold.get());
    std::vector<ComPtr<IDataTransferForm>> keep;
    auto list = [&](TDataTransferForm_* w) {
        if (!w)
            return w;
        keep.emplace_back(w->intf());
        addForm(*w);
        return w;
    };
    if (kind == FormKind::PIT36 || isPIT36Annex(kind)) {
        auto* skala = static_cast<TDataTransferPITForm*>(list(set.getPITSkala(0, true, rp_PIT36)));
        if (!skala)
            return;
        switch (kind) {
        case FormKind::SSEA:
        case FormKind::SSERA:
            if (auto* s = static_cast<TDataTransferPITForm*>(
                    list(skala->annex(FormKind::SSER, 0, 0, true))))
                list(s->annex(kind, -1, 0, true));
            return;
        case FormKind::PITD:
        case FormKind::PIT2K:
        case FormKind::PITO:
        case FormKind::ORDZU:
        case FormKind::USP1:
            list(skala->annex(kind, -1, 0, true));
            return;
        case FormKind::PITZ:
            // It follows a PIT/B of the same person.
            list(skala->annex(FormKind::PITB, 0, 0, true));
            list(skala->annex(kind, 0, 0, true));
            return;
        default:
            list(skala->annex(kind, 0, 0, true));
            return;
        }
    }
    switch (kind) {
    case FormKind::PIT37:
        list(set.getPITSkala(1, true, rp_PIT37));
        return;
    case FormKind::PIT28A:
    case FormKind::PIT28B:
        if (auto* r =
                static_cast<TDataTransferPITForm*>(list(set.getSingle(FormKind::PIT28, 0, true))))
            list(r->annex(kind, -1, 0, true));
        return;
    case FormKind::PIT36L:
    case FormKind::PIT38:
    case FormKind::PIT39:
    case FormKind::PIT28:
    case FormKind::ZAP3:
    case FormKind::PIT16A:
    case FormKind::PIT19A:
        list(set.getSingle(kind, 0, true));
        return;
    case FormKind::PITCFC:
    case FormKind::PIT11:
    case FormKind::PITR:
    case FormKind::PIT40A11A:
    case FormKind::PIT8C:
        list(set.getListed(kind, 0, 0, true));
        return;
    default:
        // Kinds that no path list holds (receipts, the forms without a calculation form).
        return;
    }
}

std::u16string ConvertErrorTextOf(IDataTransferSet* set, std::u16string text) {
    if (!set)
        return text;
    void* impl = nullptr;
    if (set->QueryInterface(IID_TDataTransferSetImpl, &impl) != S_OK || !impl)
        return text;
    ComPtr<IDataTransferSet> hold =
        ComPtr<IDataTransferSet>::attach(static_cast<IDataTransferSet*>(impl));
    auto* own = static_cast<TDataTransferSet*>(hold.get());
    return ExpandPozPlaceholders(own, nullptr, nullptr, true, std::move(text));
}

void SetEngineDateFormat(char16_t separator, std::u16string_view shortDateFormat) {
    TFormatSettings& fs = EngineFormatSettings();
    fs.DateSeparator = separator;
    fs.ShortDateFormat = std::u16string(shortDateFormat);
}

} // namespace vimo::transfer
