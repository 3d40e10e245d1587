/*
 * Rebuilds the full and short captions of a list of documents. Base captions come first, from each
 * document's clipboard or its calculator; four passes then read the captions back, number equal
 * ones if asked, and store the results. The later passes build on what the earlier ones stored, so
 * their order matters.
 */
#include "desktop/docwindow/data/DocumentCaptions.h"

#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vimo::docwindow {

using formdoc::TFormulData;

namespace {

// Equal texts (without regard to case) get "[n] " in front, n counting from 1 in the order
// of the documents.
void numberEqual(std::vector<std::pair<std::u16string, TFormulData*>>& entries) {
    // Sorting puts equal texts side by side for the scan below, and its stability keeps them in
    // document order: "PIT/O", "VAT", "pit/o" end as "[1] PIT/O", "[2] pit/o", "VAT".
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return formdoc::CompareNoCase(a.first, b.first) < 0;
    });
    for (size_t i = 0; i < entries.size();) {
        size_t end = i + 1;
        while (end < entries.size() &&
               formdoc::CompareNoCase(entries[i].first, entries[end].first) == 0)
            ++end;
        if (end - i > 1)
            for (size_t k = i; k < end; ++k)
                entries[k].first =
                    u"[" + formdoc::IntToText(int64_t(k - i + 1)) + u"] " + entries[k].first;
        i = end;
    }
}

} // namespace

void UpdateUserCaptions(formdoc::TFormulDataList& documents, calc::TFormulCalcManager& calcs,
                        bool numbered) {
    const int32_t count = documents.Count();
    for (int32_t i = 0; i < count; ++i) {
        TFormulData* d = documents.FormulData(i);
        // Starting again from the clipboard drops numbers stored by an earlier call.
        d->UserCaption = formdoc::VarToText(d->GetClipboard(u"UserCaption"));
        d->UserShortCaption = formdoc::VarToText(d->GetClipboard(u"ShortUserCaption"));
        if (calc::TCustomFormulCalc* fc = calcs.FormulCalcByData(d))
            if (std::u16string def = fc->GetDefCaption(); !def.empty())
                d->UserCaption = std::move(def);
    }
    // Odd passes set short captions, even ones full; 1 and 2 skip documents that have a main
    // document but no annexes, 3 and 4 take all.
    for (int pass = 1; pass <= 4; ++pass) {
        const bool shortCaptions = pass % 2 == 1;
        std::vector<std::pair<std::u16string, TFormulData*>> entries;
        for (int32_t i = 0; i < count; ++i) {
            TFormulData* d = documents.FormulData(i);
            if (pass <= 2 && d->MainDataCount() > 0 && d->SubDataCount() == 0)
                continue;
            entries.emplace_back(shortCaptions ? d->GetShortCaption(true) : d->GetCaption(true), d);
        }
        if (numbered)
            numberEqual(entries);
        // Written only after every text is gathered, so no caption in a pass sees another's new
        // number.
        for (auto& [text, d] : entries)
            (shortCaptions ? d->UserShortCaption : d->UserCaption) = std::move(text);
    }
}

} // namespace vimo::docwindow
