#include "engine/transfer/AnalyticPaths.h"

#include "engine/core/NumberFormat.h"
#include "engine/transfer/BitsItem.h"
#include "engine/transfer/Messages.h"
#include "engine/transfer/TransferSet.h"
#include "engine/transfer/TypedItems.h"

#include "platform/TextCodec.h"

namespace vimo::transfer {
namespace {

std::u16string key(std::u16string_view path) {
    return toUpperPl(path);
}

} // namespace

AnalyticNumberList& AnalyticNumberList::instance() {
    static AnalyticNumberList list;
    return list;
}

std::u16string AnalyticNumberList::numberOf(std::u16string_view analytic) {
    if (FList.empty()) {
        try {
            build();
        } catch (...) {
            // Nothing is reported; the next call builds again.
        }
    }
    if (analytic.empty())
        return {};
    auto it = FList.find(key(analytic));
    return it == FList.end() ? std::u16string() : it->second;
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
        FList.emplace(key(item->getAnalytic()), AnalyticNumberText(*item));
    }
}

void AnalyticNumberList::build() {
    // One throw-away set in which every mapped kind is made once; spouses filing separately
    // allow every return of either person.
    ComPtr<IDataTransferSet> hold(new TDataTransferSet(rrMalzonkowOsobno));
    auto& set = static_cast<TDataTransferSet&>(*hold.get());
    std::vector<ComPtr<IDataTransferForm>> keep;
    auto list = [&](TDataTransferForm_* w) {
        if (!w)
            return;
        keep.emplace_back(w->intf());
        addForm(*w);
    };
    TDataTransferForm_* pit36 = set.getPITSkala(0, true, rp_PIT36);
    list(pit36);
    auto* skala = static_cast<TDataTransferPITForm*>(pit36);
    TDataTransferForm_* sser = nullptr;
    if (skala) {
        for (FormKind k : {FormKind::PITB, FormKind::PITDS, FormKind::PITZ, FormKind::PITZG,
                           FormKind::PITBR, FormKind::PITM, FormKind::SPRMT, FormKind::SSER}) {
            TDataTransferForm_* w = skala->annex(k, 0, 0, true);
            list(w);
            if (k == FormKind::SSER)
                sser = w;
        }
        if (auto* s = static_cast<TDataTransferPITForm*>(sser)) {
            list(s->annex(FormKind::SSEA, -1, 0, true));
            list(s->annex(FormKind::SSERA, -1, 0, true));
        }
        for (FormKind k :
             {FormKind::PITD, FormKind::PIT2K, FormKind::PITO, FormKind::ORDZU, FormKind::USP1})
            list(skala->annex(k, -1, 0, true));
    }
    list(set.getPITSkala(1, true, rp_PIT37));
    for (FormKind k : {FormKind::PIT36L, FormKind::PIT38, FormKind::PIT39})
        list(set.getSingle(k, 0, true));
    TDataTransferForm_* pit28 = set.getSingle(FormKind::PIT28, 0, true);
    list(pit28);
    if (auto* r = static_cast<TDataTransferPITForm*>(pit28)) {
        list(r->annex(FormKind::PIT28A, -1, 0, true));
        list(r->annex(FormKind::PIT28B, -1, 0, true));
    }
    list(set.getListed(FormKind::PITCFC, 0, 0, true));
    for (FormKind k : {FormKind::ZAP3, FormKind::PIT16A, FormKind::PIT19A})
        list(set.getSingle(k, 0, true));
    for (FormKind k : {FormKind::PIT11, FormKind::PITR, FormKind::PIT40A11A, FormKind::PIT8C})
        list(set.getListed(k, 0, 0, true));
    keep.clear();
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
