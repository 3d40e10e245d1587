/*
 * Finds an office in the engine's directory by a linear search and reads its account from the
 * matching record; the directory is fetched anew on each call and its cursor is moved by the
 * search.
 */
#include "engine/forms/uspw/TaxOfficeAccount.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/core/TaxOfficeTable.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

namespace vimo::uspw {

namespace {

std::u16string Tekst(BSTR AOwned) {
    return BstrHolder(AOwned).str();
}

} // namespace

bool RowneBezWielkosciLiterLacinskich(std::u16string_view A, std::u16string_view B) {
    return sameTextAscii(A, B);
}

bool KatalogUrzedowDostepny() {
    return static_cast<bool>(TaxOfficeTable());
}

std::u16string RachunekPITUrzedu(std::u16string_view ANazwa) {
    const ComPtr<IQelmarTable> table = TaxOfficeTable();
    if (!table)
        return {};
    const int32_t count = table->RecordCount();
    table->First();
    for (int32_t i = 0; i < count && !table->Eof(); ++i, table->Next()) {
        if (!RowneBezWielkosciLiterLacinskich(Tekst(table->Adres()), ANazwa) &&
            !RowneBezWielkosciLiterLacinskich(Tekst(table->Nazwa()), ANazwa))
            continue;
        // The first matching record decides: even when it has no account at all, later records are
        // not tried.
        const std::u16string bazowy = trimmedSpaces(Tekst(table->RachDoch()));
        if (!bazowy.empty())
            return TaxAccountNumber(bazowy, u"PIT", true);
        // Only a base account that is blank after trimming leads here; this text is returned
        // untrimmed.
        return Tekst(table->RachPit());
    }
    return {};
}

} // namespace vimo::uspw
