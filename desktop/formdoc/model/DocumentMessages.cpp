/*
 * Flattens the errors of documents and their fields into rows for display. ListDocumentMessages
 * appends one document's rows to the caller's vector: its own errors in list order, then those of
 * its fields ordered by position. ListedMessagesOf calls it for the current document and then for
 * its related ones, so rows are sorted within a document but not across documents. The rows hold
 * plain pointers to documents and fields and must not be used after those are gone.
 */
#include "desktop/formdoc/model/DocumentMessages.h"

#include "desktop/formdoc/model/ErrorList.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/FormulUtils.h"

#include <algorithm>
#include <utility>

namespace vimo::formdoc {

namespace {

// Only the low seven bits choose the weight: a code of 0x85 is weighed as 0x05.
TErrorMsgType weightOf(TFormulError code) {
    return ErrorWeight(static_cast<TFormulError>(code & 0x7F));
}

// The position as every place that lists a message names it.
std::u16string positionOf(const TFormulField& f) {
    return f.MessagePosition();
}

} // namespace

void ListDocumentMessages(TFormulData& d, std::u16string_view caption,
                          std::vector<TListedMessage>& out) {
    const std::u16string label =
        caption.empty() ? std::u16string() : u"[" + std::u16string(caption) + u"]";
    for (int32_t i = 0; i < d.Err.Count(); ++i) {
        const TErrorRec& e = d.Err.Error(i);
        if (e.err == fe_none)
            continue;
        // The number in the id is the index in the error list, so a skipped fe_none entry leaves a
        // gap: ids may end in _0 and _2.
        out.push_back(
            {d.ID() + u"_" + IntToText(i), label + u" " + e.errTx, weightOf(e.err), &d, nullptr});
    }
    std::vector<TFormulField*> fields;
    size_t longest = 0;
    for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
        TFormulField* f = d.FieldList.FormulField(i);
        if (f->Error() == fe_none && f->ExtErrors.Count() == 0)
            continue;
        fields.push_back(f);
        const TFormulField* owner = f->MainField() ? f->MainField() : f;
        longest = std::max({longest, owner->ExtSymbol().size(), positionOf(*f).size()});
    }
    // Keys padded on the left to one length sort position numbers by value.
    std::vector<std::pair<std::u16string, TFormulField*>> sorted;
    for (TFormulField* f : fields) {
        std::u16string key = positionOf(*f);
        // With longest at 2, "9" becomes " 9" and "12" stays as it is. The padding is used for
        // sorting only; the text shown takes the position afresh.
        if (key.size() < longest)
            key.insert(0, longest - key.size(), u' ');
        sorted.emplace_back(std::move(key), f);
    }
    // Stable, so fields with the same position keep their order from the field list.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return CompareNoCase(a.first, b.first) < 0;
    });
    for (const auto& entry : sorted) {
        TFormulField* f = entry.second;
        const std::u16string id = d.ID() + u"/" + f->LongSymbol() + u"/";
        const std::u16string fieldLabel = label + u"(Poz." + positionOf(*f) + u") ";
        const std::u16string ownText = f->ErrorText();
        if (f->Error() != fe_none)
            out.push_back({id, fieldLabel + ownText, weightOf(f->Error()), &d, f});
        for (int32_t j = 0; j < f->ExtErrors.Count(); ++j) {
            const TErrorRec& e = f->ExtErrors.Error(j);
            if (e.errTx == ownText)
                continue;
            // Numbered from 1, since the id without a number belongs to the field's own error.
            out.push_back({id + IntToText(j + 1), fieldLabel + e.errTx, weightOf(e.err), &d, f});
        }
    }
}

std::vector<TListedMessage> ListedMessagesOf(TFormulData* d) {
    std::vector<TListedMessage> out;
    if (!d)
        return out;
    const auto list = [&out](TFormulData* x) {
        if (x)
            ListDocumentMessages(*x, x->GetShortCaption(true), out);
    };
    ListDocumentMessages(*d, {}, out);
    for (int32_t i = 0; i < d->MainDataCount(); ++i) {
        TFormulData* main = d->MainData(i);
        list(main);
        // The null test stands in the loop condition because list accepts a null document but
        // SubDataCount needs a real one. The current document is an annex of its main document too
        // and is left out here, as its rows are already first.
        for (int32_t j = 0; main && j < main->SubDataCount(); ++j)
            if (main->SubData(j) != d)
                list(main->SubData(j));
    }
    for (int32_t i = 0; i < d->SubDataCount(); ++i)
        list(d->SubData(i));
    for (int32_t i = 0; i < d->LinkedDataCount(); ++i)
        list(d->LinkedData(i));
    return out;
}

} // namespace vimo::formdoc
