/*
 * Puts the roundings noted while a document was read onto the fields concerned. For each rounded
 * issue it finds the ledger entry of the same line and symbol, goes from there to the field, and
 * adds the text only if the field still holds the value read. LoadIssues and ReadLedger must come
 * from the same reading.
 */
#include "desktop/formdoc/model/ReadRoundingNotes.h"

#include "base/text/NumberFormat.h"
#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/ReadLedger.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::formdoc {

std::u16string RoundedValueLine(TFormulData& d, const TFormulData::TDataLoadIssue& issue) {
    TFormulField* f = d.GetField_(issue.Symbol, u"");
    const std::u16string_view given = u"Podaną kwotę ", kept = u" zł zapisano jako ";
    const size_t from = issue.Text.find(given);
    const size_t to = from == std::u16string::npos ? from : issue.Text.find(kept, from);
    if (!f || f->DataType != dt_Currency || to == std::u16string::npos)
        return issue.Text;
    const std::u16string now = AmountText(f->AsCurrency(), f->DecSeparator()) + u16(" zł");
    if (issue.Text.substr(to + kept.size()) == now)
        return issue.Text;
    // Keeps the amount given and replaces what surrounds it: with 600,00 now held, "Podaną kwotę
    // 600.005 zł zapisano jako 600,01 zł" ends in "600,00 zł" and is preceded by the field's
    // PrecisionText.
    return f->PrecisionText() + u" " + issue.Text.substr(from, to + kept.size() - from) + now;
}

void PutReadRoundingNotes(TFormulData& d) {
    if (std::any_of(d.LoadIssues.begin(), d.LoadIssues.end(),
                    [](const TFormulData::TDataLoadIssue& issue) { return issue.Fatal; }))
        return;
    for (const TFormulData::TDataLoadIssue& issue : d.LoadIssues) {
        if (!issue.Rounded)
            continue;
        // The field as its line read it, and whether it still holds that value.
        const auto entry =
            std::find_if(d.ReadLedger.rbegin(), d.ReadLedger.rend(), [&](const TReadEntry& e) {
                return e.Line == issue.Line && SameText(e.Symbol, issue.Symbol);
            });
        TFormulField* f = entry == d.ReadLedger.rend() ? nullptr : ReadEntryField(d, *entry);
        if (!f || ReadLedgerValue(*f) != entry->Value)
            continue;
        // The full stop comes last because RoundedValueLine compares the end of the issue's text
        // with the bare amount.
        f->ExtErrors.Add(RoundedValueLine(d, issue) + u".", fe_UserTextError1, kReadRoundingSender);
    }
}

} // namespace vimo::formdoc
