// The data text of a document (Windows-1250) read by DataLoadText into a document with a small
// layout: a field of each kind, a comb, a multi-line text and boxes (a group with one answer, one
// box, a group with several answers). The first byte picks
// the reading's switches. What the document then saves must load into a fresh document and save
// again to the same text: data read once is not lost on the next save and load. No field
// keeps a name beyond the limit of a name. A value read without a refusal or a word of rounding
// reads back as given from the system values the batch road writes, and a group's bits are the
// boxes it shows; the ledger of the reading finds no value changed without a word, and its
// values read back as taken (fuzz/ReadBack.h).
#include "base/formats/TextLines.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ReadBack.h"
#include "platform/TextCodec.h"

#include <cstdio>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

constexpr std::u16string_view kLayout = u"[KOLORYDEF]\n1=1\n2=0\n[OPIS]\nsymbol=PIT37_23\n"
                                        u"[PARAM]\nFormatDaty=dd-mm-yyyy\n"
                                        u"[Kartka]\nszer=2100\nwys=2970\nnrStr=1\n*\n"
                                        u"[Pole]\nnrp=140\ntypPola=0\nnrStr=1\n*\n"
                                        u"[Pole]\nnrp=141\ntypPola=1\ndokl=2\nnrStr=1\n*\n"
                                        u"[Pole]\nnrp=144\ntypPola=2\ndokl=2\nnrStr=1\n*\n"
                                        u"[Pole]\nnrp=142\ntypPola=3\ndokl=2\nzaokr=0.01\n"
                                        u"nrStr=1\n*\n"
                                        u"[Pole]\nnrp=145\ntypPola=4\nnrStr=1\n*\n"
                                        u"[Pole]\nnrp=143\nnrTx=12a\ntypPola=0\nmaxZnakow=4\n"
                                        u"czyRowno=1\ngrKratki=2\nszer=400\nwys=40\nnrStr=1\n*\n"
                                        u"[Pole]\nnrp=147\ntypPola=0\nmaxLinii=3\nnrStr=1\n*\n"
                                        u"[Przelacznik]\ntyp=0\nnrp=146\nnrPrzel=1\nszer=30\n"
                                        u"wys=30\nnrStr=1\n*\n"
                                        u"[Przelacznik]\ntyp=0\nnrp=146\nnrPrzel=2\nszer=30\n"
                                        u"wys=30\nnrStr=1\n*\n"
                                        u"[Przelacznik]\ntyp=1\nnrp=148\nnrPrzel=1\nszer=30\n"
                                        u"wys=30\nnrStr=1\n*\n"
                                        u"[Przelacznik]\ntyp=1\nnrp=149\nnrPrzel=1\nszer=30\n"
                                        u"wys=30\nnrStr=1\n*\n"
                                        u"[Przelacznik]\ntyp=1\nnrp=149\nnrPrzel=2\nszer=30\n"
                                        u"wys=30\nnrStr=1\n*\n";

std::unique_ptr<TFormulData> newDocument() {
    static const TStrings layoutLines = splitLines(kLayout);
    auto doc = std::make_unique<TFormulData>();
    doc->LoadProject(layoutLines, fft_DIG, 1);
    return doc;
}

TStrings saved(TFormulData& doc, bool sysValues) {
    TStrings text;
    doc.DataSave(&text, true, sysValues, false, true);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    const bool clearFields = switches & 1;
    const bool add = switches & 2;
    const bool sysValues = switches & 4;
    const std::u16string text = cp1250ToUtf16(fuzz::bytesOf(data + 1, size - 1));

    auto doc = newDocument();
    doc->AcceptUndefinedField = !(switches & 8);
    const int32_t read = DataLoadText(*doc, text, true, clearFields, add);
    if (read < 0 || doc->IsDisableChange())
        __builtin_trap();
    // A name beyond the limit is refused with its line, never kept as a field.
    for (int32_t i = 0; i < doc->FieldList.Count(); ++i)
        if (doc->FieldList.FormulField(i)->LongSymbol().size() > kFieldNameLimit)
            __builtin_trap();
    // What was read without a word reads back as given from what the batch road would write.
    {
        TStrings written = saved(*doc, true);
        auto back = newDocument();
        back->DataLoad(&written, true, false, false);
        fuzz::checkReadBack(*doc, *back);
        fuzz::checkLedger(*doc, back.get());
    }

    // Values in the display form must come back exactly. In the system form a whole-number
    // field keeps only the digits of a text that stops being a number ("12abc" reads as 12),
    // so there the text must be settled after one more save and load.
    TStrings before = saved(*doc, sysValues);
    auto again = newDocument();
    again->DataLoad(&before, true, false, false);
    TStrings after = saved(*again, sysValues);
    if (sysValues) {
        before = after;
        auto third = newDocument();
        third->DataLoad(&before, true, false, false);
        after = saved(*third, sysValues);
    }
    if (after != before) {
        // Where the two texts part, for whoever looks at the finding.
        size_t i = 0;
        while (i < before.size() && i < after.size() && before[i] == after[i])
            ++i;
        std::fprintf(stderr, "saved:    %s\nreloaded: %s\n",
                     i < before.size() ? utf16ToUtf8(before[i]).c_str() : "(end)",
                     i < after.size() ? utf16ToUtf8(after[i]).c_str() : "(end)");
        __builtin_trap();
    }
    return 0;
}
